#pragma once

#include "core/ConnectionSettings.h"

#include <QString>

namespace qarn {

// Text of every frame the station sends to the main server, and the small text
// operations the receive side is built from. All marker comparisons of the
// protocol ignore letter case.
namespace Frames {

QString synchronisationRequest(const FrameSeparators& s); // SEP Sincronizar SEP
QString synchronisationStepAck(const FrameSeparators& s); // SEP Sinc_Var_OK SEP
QString clientKeepAlive(const FrameSeparators& s);        // SEP KeepAlive_DesdeCliente SEP
QString keepAliveEcho(const FrameSeparators& s);          // SEP KeepAlive_DesdeServidor SEP
QString loginRequest(const FrameSeparators& s, const QString& user, const QString& password);
QString passwordChangeRequest(const FrameSeparators& s, const QString& user, const QString& current,
                              const QString& newPassword);
QString writeVariable(const FrameSeparators& s, const QString& variable, const QString& value);
QString executeFunction(const QString& text);

// Markers of the frames the server sends.
QString synchronisationComplete(const FrameSeparators& s); // SEP Sinc_Complete SEP
QString serverIdle(const FrameSeparators& s);              // SEP KeepAlive SEP
QString loginRefused(const FrameSeparators& s);            // SEP Acceso Denegado SEP

// SEP before, SEP after.
QString framed(const FrameSeparators& s, const QString& word);

bool containsText(const QString& haystack, const QString& needle);
// Removes every occurrence; true when there was one.
bool removeEvery(QString& text, const QString& needle);

// Takes the text between "[tag]" and "[Fintag]" (first occurrences, any case)
// and removes the first "[tag]" text "[Fintag]" from the frame. Empty, with the
// frame unchanged, when either marker is missing.
QString obtener_y_remplazarPorVacio(QString& frame, const QString& tag);

// A frame reduced to the separators the server leaves around what was taken
// out of it counts as consumed.
bool isEmptyAfterRemovingDoubleSeparators(const QString& frame);

} // namespace Frames

} // namespace qarn
