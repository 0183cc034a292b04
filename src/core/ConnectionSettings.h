#pragma once

#include <QString>

namespace qarn {

// The link settings read at start-up from section "Display" (each read writes
// its default back when missing). The connection manager reads address and
// port again before every attempt.
struct ConnectionSettings {
    QString serverAddress;    // "IP_Del_Servidor"
    QString serverPort;       // "Puerto_del_Servidor"
    int keepAliveSeconds = 5; // "Segundos_KeepALive"
    int keepAliveRetries = 3; // "Reintentos_KeepALive"

    static ConnectionSettings read();
};

// Separators of the server's frames: "Desde Servidor Separador 1" and
// "Desde Servidor Separador Variables".
struct FrameSeparators {
    QString field = QStringLiteral("#");
    QString variables = QStringLiteral("#VAR#");

    static FrameSeparators read();
};

} // namespace qarn
