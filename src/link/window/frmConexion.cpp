/*
 * Builds the connection window, which owns the link to the server (a TCP socket inside a
 * ConnectionManager), the VariableService over it and the list model over the link's variable
 * table. The link's labelsChanged and bufferShown signals refresh the status labels and the
 * diagnostic text box; double-clicking a list row opens one shared write dialog filled with that
 * row's name and value. Salir only hides the window, and any close is refused and logged until
 * allowClose.
 */
#include "link/window/frmConexion.h"

#include "core/ConnectionSettings.h"
#include "core/EventLog.h"
#include "core/Idiomas.h"
#include "link/ConnectionManager.h"
#include "link/VariableListModel.h"
#include "link/VariableService.h"
#include "link/window/FrmEscribirVariable.h"
#include "platform/TcpStreamSocket.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace qarn {

namespace {
// The diagnostic box shows the end of the buffer: enough to read the last
// frames, never megabytes.
constexpr qsizetype kShownBufferTail = 64 * 1024;

QLabel* namedLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Green when the flag is set, red otherwise, painted as the label's background.
void colourIndicator(QLabel* label, bool green) {
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, green ? QColor(0, 255, 0) : QColor(255, 0, 0));
    label->setPalette(p);
}
} // namespace

frmConexion::frmConexion(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmConexion"));
    setWindowTitle(QStringLiteral("Conexion con Servidor Principal"));
    // Socket and link are children of the window and go with it; the service holds a reference to
    // the link, so it is made after it.
    auto* socket = new TcpStreamSocket(this);
    link_ =
        new ConnectionManager(socket, FrameSeparators::read(), ConnectionSettings::read(), this);
    service_ = std::make_unique<VariableService>(*link_);
    model_ = new VariableListModel(link_->table(), this);

    lblIP_ = namedLabel("lblIP", this);
    lblConexion_ = namedLabel("lblConexion", this);
    lblTiempoParaConectar_ = namedLabel("lblTiempoParaConectar", this);
    lblSegundosKeepALive_ = namedLabel("lblSegundosKeepALive", this);
    lblReintentosKeepALive_ = namedLabel("lblReintentosKeepALive", this);
    lblSincronizando_ = namedLabel("lblSincronizando", this);
    lblSincronizando_->setText(QStringLiteral("Sincronizando"));
    lblSincronizado_ = namedLabel("lblSincronizado", this);
    lblSincronizado_->setText(QStringLiteral("Sincronizado"));
    text2_ = new QPlainTextEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    // Keeps at most 2000 blocks, dropping the oldest first.
    text2_->setMaximumBlockCount(2000);
    listVariables_ = new QTableView(this);
    listVariables_->setObjectName(QStringLiteral("listVariables"));
    listVariables_->setModel(model_);
    listVariables_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With editing off, a double-click reaches the write dialog instead of opening an in-cell
    // editor.
    listVariables_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listVariables_->verticalHeader()->hide();
    btnSalir_ = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir_->setObjectName(QStringLiteral("BtnSalir"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblIP_, 0, 0);
    grid->addWidget(lblConexion_, 0, 1);
    grid->addWidget(lblTiempoParaConectar_, 0, 2);
    grid->addWidget(lblSegundosKeepALive_, 1, 0);
    grid->addWidget(lblReintentosKeepALive_, 1, 1);
    grid->addWidget(lblSincronizando_, 1, 2);
    grid->addWidget(lblSincronizado_, 1, 3);
    grid->addWidget(text2_, 2, 0, 1, 4);
    grid->addWidget(listVariables_, 3, 0, 1, 4);
    grid->addWidget(btnSalir_, 4, 3);
    resize(900, 600);

    connect(link_, &ConnectionManager::labelsChanged, this, &frmConexion::refreshLabels);
    connect(link_, &ConnectionManager::bufferShown, this, [this](const QString& buffer) {
        // Skipped while the window is hidden; otherwise only the last 65536 characters of the
        // buffer are shown.
        if (isVisible()) text2_->setPlainText(buffer.right(kShownBufferTail));
    });
    connect(listVariables_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openWriteDialog(index.row()); });
    // Salir hides rather than closes, since the window lives for the whole process.
    connect(btnSalir_, &QPushButton::clicked, this, &QWidget::hide);
    refreshLabels();
    AplicarIdioma(this);
}

frmConexion::~frmConexion() {
    // The list model watches the link's variable table; as a child made after
    // the link it would otherwise outlive the table it unhooks itself from.
    delete model_;
}

void frmConexion::load() {
    link_->load();
    // Lets queued events run six times before returning, so work posted during the link's load is
    // handled first.
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

void frmConexion::refreshLabels() {
    const ConnectionLabels& l = link_->labels();
    lblIP_->setText(l.lblIP);
    lblConexion_->setText(l.lblConexion);
    lblTiempoParaConectar_->setText(l.lblTiempoParaConectar);
    lblSegundosKeepALive_->setText(l.lblSegundosKeepALive);
    lblReintentosKeepALive_->setText(l.lblReintentosKeepALive);
    colourIndicator(lblSincronizando_, l.sincronizando);
    colourIndicator(lblSincronizado_, l.sincronizado);
}

FrmEscribirVariable* frmConexion::writeDialog() const {
    return writeDialog_.data();
}

void frmConexion::openWriteDialog(int row) {
    // Column 1 holds the name and column 2 the value; they become the dialog's defaults.
    const QString name = model_->index(row, 1).data().toString();
    const QString value = model_->index(row, 2).data().toString();
    // One write dialog: a second double-click refills it.
    if (!writeDialog_) {
        writeDialog_ = new FrmEscribirVariable(*service_, name, value, this);
        // Deleted on close; the QPointer then reads null, so the next double-click builds a new
        // dialog.
        writeDialog_->setAttribute(Qt::WA_DeleteOnClose);
        // A top-level window of its own rather than a widget drawn inside its parent.
        writeDialog_->setWindowFlag(Qt::Window);
    } else {
        writeDialog_->txtVariable()->setText(name);
        writeDialog_->txtValor()->setText(value);
    }
    // raise brings a dialog that is already open behind other windows to the front.
    writeDialog_->show();
    writeDialog_->raise();
}

void frmConexion::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // A refused close is logged, so attempts to unload the window show in the event log.
    event->ignore();
    WriteEventLog(QStringLiteral("Intento de Unload de FrmConexiones"));
}

} // namespace qarn
