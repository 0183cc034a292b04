#include "alarms/AlarmLinkPacing.h"

namespace qarn {

bool AlarmLinkPacing::tick(bool connected) {
    if (++count_ < intervals_) return false;
    count_ = 0;
    return !connected;
}

std::optional<AlarmLinkPacing::Target> AlarmLinkPacing::target(const AlarmLinkSettings& settings) {
    const QString port = settings.port.trimmed();
    if (port.isEmpty()) return std::nullopt;
    bool ok = false;
    const uint number = port.toUInt(&ok);
    if (!ok || number == 0 || number > 65535) return std::nullopt;
    return Target{settings.hostToConnect(), quint16(number)};
}

QString AlarmLinkPacing::caption(bool connected, const QString& user) {
    const QString title = QStringLiteral("Visor de Alarmas");
    if (!connected) return title + QStringLiteral(" - Conectando...");
    return title + QStringLiteral(" - Conectado - User Login: {") + user + QLatin1Char('}');
}

} // namespace qarn
