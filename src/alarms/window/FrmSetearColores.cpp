/*
 * Builds the settings dialog from the monitor's current values: one clickable label per colour,
 * two filter check boxes, and host and port fields. The dialog's event filter catches releases on
 * the colour labels and opens the picker. The filter boxes call setFilters on every click. The
 * colours and the address are written back to the monitor only in done, once per dialog.
 */
#include "alarms/window/FrmSetearColores.h"

#include "alarms/AlarmMonitor.h"
#include "alarms/window/AlarmListProxy.h"
#include "core/Idiomas.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace qarn {

FrmSetearColores::FrmSetearColores(AlarmMonitor& monitor, AlarmWindowDialogs dialogs,
                                   QWidget* parent)
    : QDialog(parent), monitor_(monitor), dialogs_(std::move(dialogs)) {
    setObjectName(QStringLiteral("FrmSetearColores"));
    setWindowTitle(QStringLiteral("Colores y filtros del Visor de Alarmas"));
    auto* layout = new QVBoxLayout(this);

    auto* colours = new QGroupBox(QStringLiteral("Colores (clic para cambiar)"), this);
    auto* colourForm = new QFormLayout(colours);
    layout->addWidget(colours);
    const AlarmColours& c = monitor_.colours();
    // This order must match the targets in done, which writes label i into targets[i].
    const struct {
        const char* name;
        const char* text;
        quint32 bgr;
    } entries[] = {
        {"LblColor_Activa_NoReconocida", "Activa, no reconocida", c.activeUnacknowledged},
        {"LblColor_Activa_Reconocida", "Activa, reconocida", c.activeAcknowledged},
        {"LblColor_NoActiva_NoReconocida", "No activa, no reconocida", c.inactiveUnacknowledged},
        {"LblColor_NoActiva_Reconocida", "No activa, reconocida", c.inactiveAcknowledged},
        {"LblFondo", "Fondo", c.background},
        {"LblColor_NuncaActiva", "Nunca activa", c.neverActive},
    };
    for (const auto& e : entries)
        colourForm->addRow(QString::fromUtf8(e.text), addColour(e.name, QString(), e.bgr));

    auto* filters = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* filterLayout = new QVBoxLayout(filters);
    layout->addWidget(filters);
    onlyActive_ = new QCheckBox(QStringLiteral("Ver solo alarmas activas"), filters);
    onlyActive_->setObjectName(QStringLiteral("chVerSoloAlarmasActias"));
    onlyActive_->setChecked(monitor_.onlyActive());
    disconnected_ =
        new QCheckBox(QStringLiteral("Ver variables en estado de desconexión"), filters);
    disconnected_->setObjectName(QStringLiteral("chVervariablesEnEstadoBAD"));
    disconnected_->setChecked(monitor_.showDisconnected());
    filterLayout->addWidget(onlyActive_);
    filterLayout->addWidget(disconnected_);
    // Both boxes are sent together each time, so the monitor always gets the pair as it is shown.
    const auto applyFilters = [this] {
        monitor_.setFilters(onlyActive_->isChecked(), disconnected_->isChecked());
    };
    // clicked fires only for the operator, not for the setChecked calls above.
    connect(onlyActive_, &QCheckBox::clicked, this, applyFilters);
    connect(disconnected_, &QCheckBox::clicked, this, applyFilters);

    auto* server = new QGroupBox(QStringLiteral("Servidor de alarmas"), this);
    auto* serverForm = new QFormLayout(server);
    layout->addWidget(server);
    host_ = new QLineEdit(monitor_.linkSettings().host, server);
    host_->setObjectName(QStringLiteral("txtHost"));
    // The port is kept as text and trimmed when it is saved.
    port_ = new QLineEdit(monitor_.linkSettings().port, server);
    port_->setObjectName(QStringLiteral("txtPuerto"));
    serverForm->addRow(QStringLiteral("Host"), host_);
    serverForm->addRow(QStringLiteral("Puerto"), port_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    connect(ok, &QPushButton::clicked, this, &FrmSetearColores::accept);
    layout->addWidget(buttons);
    AplicarIdioma(this);
}

QLabel* FrmSetearColores::addColour(const char* name, const QString& text, quint32 bgr) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumSize(80, 22);
    label->setFrameShape(QFrame::Box);
    // Without auto-fill, the Window colour in the palette would not be painted.
    label->setAutoFillBackground(true);
    label->setCursor(Qt::PointingHandCursor);
    // The dialog filters the label's events because QLabel has no clicked signal.
    label->installEventFilter(this);
    setLabelColour(label, colourFromBgr(bgr));
    labels_.append(label);
    return label;
}

void FrmSetearColores::setLabelColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
}

QColor FrmSetearColores::labelColour(const QLabel* label) const {
    return label->palette().color(QPalette::Window);
}

bool FrmSetearColores::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only colour labels are handled, and returning true consumes the release.
        if (auto* label = qobject_cast<QLabel*>(watched); label && labels_.contains(label)) {
            pickColour(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmSetearColores::pickColour(QLabel* label) {
    if (!dialogs_.chooseColour) return;
    const QColor chosen = dialogs_.chooseColour(labelColour(label));
    // A cancelled picker returns an invalid colour, which leaves the label as it was.
    if (chosen.isValid()) setLabelColour(label, chosen);
}

void FrmSetearColores::done(int result) {
    // However it closes, the colours on the labels become the monitor's.
    if (!saved_) {
        saved_ = true;
        // Starting from the monitor's colours keeps the fields that have no label, such as
        // alwaysOnTop.
        AlarmColours c = monitor_.colours();
        quint32* targets[] = {
            &c.activeUnacknowledged, &c.activeAcknowledged, &c.inactiveUnacknowledged,
            &c.inactiveAcknowledged, &c.background,         &c.neverActive};
        // The loop writes label i to targets[i]: six labels in the order of entries, and six
        // targets in the same order.
        for (qsizetype i = 0; i < labels_.size(); ++i)
            *targets[i] = bgrFromColour(labelColour(labels_.at(i)));
        monitor_.setColours(c);
        AlarmLinkSettings link = monitor_.linkSettings();
        // Host and port are saved trimmed of surrounding spaces.
        link.host = host_->text().trimmed();
        link.port = port_->text().trimmed();
        monitor_.setLinkSettings(link);
    }
    // The values are saved for any result, so Cancel, Escape or the close box save just as OK
    // does.
    QDialog::done(result);
}

} // namespace qarn
