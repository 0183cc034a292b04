#pragma once

#include <QString>

namespace qarn {

// Titles that show who is logged in at this station.
namespace UserTitles {

inline QString mainWindow(const QString& user) {
    return QStringLiteral("Qarn - User login: {") + user + u'}';
}

// For a display whose title mode is "SI".
inline QString displayWindow(const QString& titleText, const QString& user) {
    return titleText + QStringLiteral(" - User login: {") + user + u'}';
}

inline QString alarmMonitor(const QString& user) {
    return QStringLiteral("Visor de Alarmas - Conectado - User Login: {") + user + u'}';
}

} // namespace UserTitles

} // namespace qarn
