#pragma once

#include <QString>

namespace qarn {

// Texts and colours of the connection window's status labels.
struct ConnectionLabels {
    QString lblIP;
    QString lblConexion;
    QString lblTiempoParaConectar;
    QString lblSegundosKeepALive;
    QString lblReintentosKeepALive;
    bool sincronizando = false; // lblSincronizando green, else red
    bool sincronizado = false;  // lblSincronizado green, else red
};

} // namespace qarn
