/*
 * Reads a user's access level for one zone out of the bracketed zone string and writes failed
 * lookups to the event log; the second overload only takes the user and zones from the link
 * session.
 */
#include "link/ZoneCheck.h"

#include "core/EventLog.h"
#include "link/LinkState.h"

namespace qarn {

double consultarZona(const QString& zona, const QString& user, const QString& zonas) {
    // Stays 1001 when the zone is not found, so absence falls through to the log below.
    double result = 1001;
    const qsizetype p = zonas.indexOf(u'[' + zona + u']', 0, Qt::CaseInsensitive);
    if (p >= 0) {
        // Skips the '[', the name, the ']' and the level's '['; for "[Sala1][2]" p is 0,
        // levelStart is 8 and close is 9, so the level read is "2".
        const qsizetype levelStart = p + zona.size() + 3;
        const qsizetype close = zonas.indexOf(u']', p + zona.size() + 2);
        // A name with no later ']' returns 1001 here without the detailed log below.
        if (close < 0 || close < levelStart) {
            WriteEventLog(QStringLiteral("Error al consultar zona: ") + zona +
                          QStringLiteral(" User_Logueado: ") + user);
            return result;
        }
        const QString level = zonas.mid(levelStart, close - levelStart);
        bool numeric = false;
        const double value = level.trimmed().toDouble(&numeric);
        if (level.isEmpty())
            result = 1000;
        else if (numeric)
            result = value;
        else
            result = 1002;
    }
    if (result >= 1001)
        WriteEventLog(QString::number(result) +
                      QStringLiteral("Error de tipo de dato, al consultar zona: ") + zona +
                      QStringLiteral(" User_Logueado: ") + user +
                      QStringLiteral(" Zonas Habilitadas: ") + zonas +
                      QStringLiteral(" Valor de retorno: ") + QString::number(result));
    return result;
}

double consultarZona(const QString& zona, const LinkState& session) {
    return consultarZona(zona, session.User_Logueado, session.Zonas_Habilitadas);
}

} // namespace qarn
