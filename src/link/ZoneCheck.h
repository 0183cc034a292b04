#pragma once

#include <QString>

namespace qarn {

// The access level the logged-in user has in a zone, from the zone string of
// the login answer ("[Sala1][2][Patio][0]"): the level's number; 1000 when the
// level is empty; 1001 when the user lacks the zone; 1002 when the level is not
// a number. Results of 1001 and above are written to the event log.
double consultarZona(const QString& zona, const QString& user, const QString& zonasHabilitadas);

struct LinkState;
// The same for the session of the link.
double consultarZona(const QString& zona, const LinkState& session);

} // namespace qarn
