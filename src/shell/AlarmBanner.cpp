#include "shell/AlarmBanner.h"

#include "alarms/AlarmMonitor.h"

#include <QDateTime>

namespace qarn {

AlarmBanner::AlarmBanner(AlarmMonitor& monitor, QWidget* parent)
    : QPushButton(parent), monitor_(monitor) {
    setObjectName(QStringLiteral("AlarmBanner"));
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Abrir el Visor de Alarmas"));
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &AlarmBanner::refresh);
    // Started once per burst, not restarted by every record: a steady stream
    // of records must not keep the banner from ever looking.
    connect(&monitor_, &AlarmMonitor::alarmsChanged, &settle_, [this] {
        if (!settle_.isActive()) settle_.start();
    });
    connect(this, &QPushButton::clicked, &monitor_, &AlarmMonitor::Show);
    refresh();
}

QString AlarmBanner::bannerText(int count, const QString& newest, const QDateTime& time) {
    if (count == 0) return QStringLiteral("Sin alarmas por reconocer");
    QString text = count == 1 ? QStringLiteral("1 alarma sin reconocer")
                              : QStringLiteral("%1 alarmas sin reconocer").arg(count);
    text += QStringLiteral(" | Última: ") + newest;
    if (time.isValid()) text += QStringLiteral(" (") + time.toString("dd/MM/yyyy HH:mm:ss") + u')';
    return text;
}

void AlarmBanner::refresh() {
    const int count = monitor_.activeUnacknowledged();
    const AlarmMonitor::Newest newest = monitor_.newestUnacknowledged();
    setText(bannerText(count, newest.text, newest.time));
    // Red while alarms wait, as the list paints them; plain once all are seen.
    setStyleSheet(count > 0
                      ? QStringLiteral("QPushButton { background-color: #c62020; color: white; "
                                       "font-weight: bold; border: none; padding: 3px 12px; "
                                       "text-align: left; }")
                      : QStringLiteral("QPushButton { border: none; padding: 3px 12px; "
                                       "text-align: left; }"));
}

} // namespace qarn
