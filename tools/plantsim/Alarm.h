#pragma once

#include <QDateTime>
#include <QString>

namespace plantsim {

// One alarm as the alarm server sends it: the alarm state of one variable.
struct Alarm {
    // Activa carries the variable's status code; this one means "not active".
    static constexpr int kNotActive = 5;
    // Reconocida: acknowledged, and the state of an alarm nobody acknowledged.
    static constexpr int kAcknowledged = 1;
    static constexpr int kNotAcknowledged = 3;

    QString USERS_Destino; // empty: every station shows it
    QString Variable;
    QString Desc;
    QString Funcion;
    QString Categoria;
    QString Ubicacion;
    int Activa = kNotActive;
    int Reconocida = kNotAcknowledged;
    QString Valor;
    QDateTime Hr_Activacion; // null: sent as an empty field
    QDateTime Hr_DesActivacion;
    QDateTime Hr_Reconocida;
    QString User_Que_Reconocio; // each user followed by ","

    bool active() const { return Activa != kNotActive; }
    // Whether `user` is one of the comma-separated names, letter case included.
    bool acknowledgedBy(const QString& user) const;

    // The record on the wire: the 13 fields in the order the station reads
    // them, each followed by "|". A "|" inside a field would shift every field
    // after it, so it is sent as "/".
    QString line() const;

    static constexpr auto kTimeFormat = "yyyy-MM-dd HH:mm:ss";

    friend bool operator==(const Alarm&, const Alarm&) = default;
};

} // namespace plantsim
