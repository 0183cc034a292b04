#pragma once

#include "alarms/AlarmRecord.h"

#include <QString>

namespace qarn {

// What the station checks and sends to acknowledge an alarm for its
// logged-in user. The alarm server applies the acknowledgement and sends the
// alarm back acknowledged.
namespace AlarmAcknowledgement {

enum class Verdict {
    Send,              // send the acknowledgement frame
    NotActive,         // "Alarma No activa"
    AlreadyByThisUser, // "Ya reconocida por usted"
};

inline constexpr auto kNotActiveMessage = "Alarma No activa";
inline constexpr auto kAlreadyAcknowledgedMessage = "Ya reconocida por usted";
inline constexpr auto kSendFailedMessage = "Error al enviar Reconocimiento";
inline constexpr auto kConfirmAllQuestion = "Desea reconocer todo?";

// Acknowledging one alarm (Enviar_Trama_Reconocimiento): an inactive alarm
// is refused first, then one the user already acknowledged.
Verdict check(const AlarmRecord& alarm, const QString& user);

// Whether "acknowledge all" includes the alarm: not acknowledged, and not by
// this user.
bool includedInAll(const AlarmRecord& alarm, const QString& user);

// The frame sent to the alarm server: Variable "|" user "|".
QString frame(const QString& variable, const QString& user);

} // namespace AlarmAcknowledgement

} // namespace qarn
