#pragma once

#include <QString>

namespace qarn {

// Notices go to the companion notices program of the installation, which shows
// them to the operator.
namespace SystemNotice {

inline const QString kProgram = QStringLiteral("Didare rur Izorazi");
// Ends every notice, so the notices program knows where one ends.
inline const QString kEndMarker = QStringLiteral("«¤FinDeAviso#7¤»~!");
// The local socket the running notices program listens on.
inline const QString kSocketName = QStringLiteral("Didare rur Izorazi.FrmAviso");

} // namespace SystemNotice

// Hands the text to the running notices program over its local socket, or
// starts the program with the text (and end marker) as its argument. A notice
// that reaches neither is lost silently.
void SendSystemNotice(const QString& text);

} // namespace qarn
