#pragma once

#include <QDateTime>
#include <QString>

namespace qarn {

// The link and session state the whole program reads: the connection window
// owns it, the login window, the main window and the script functions read it.
struct LinkState {
    bool conectadoAlServidor = false;
    bool sincronizacionSolicitada = false;
    bool sincronizado = false;
    bool respuestaLoginRecibida = false;
    bool respuestaCambioPassRecibida = false;
    bool llegaronDatosDeSincronizacion = false;
    bool logueado = false;
    QString User_Logueado;
    QString sessionPassword;
    QString Zonas_Habilitadas;
    // The last session's user, kept through a cut (the console is still
    // theirs, and orders refused meanwhile are theirs) until a log-off.
    QString lastUser;
    // Since when the link is down after a cut; invalid while it is up, and
    // before the first connection (nothing was shown that could be stale).
    QDateTime linkLostAt;

    double segundosKeepAlive = 5;
    double contadorSegundosKeepAlive = 0;
    double reintentosKeepAlive = 3;
    double contadorReintentosKeepAlive = 0;
    double contadorIntervalosConexion = 0;
    double cantIntervalosParaPedirConexion = 2;
};

} // namespace qarn
