#pragma once

#include <QDateTime>
#include <QString>

namespace qarn {

// One alarm as the alarm server describes it: the state of one alarm variable.
struct AlarmRecord {
    // Activa holds the variable's status code; this one means "not active".
    static constexpr qint16 kNotActive = 5;
    // Reconocida: 1 is acknowledged; 0 and 3 are the two unacknowledged states.
    static constexpr qint16 kAcknowledged = 1;

    QString Variable; // the key of the alarm
    QString Desc;
    QString Funcion;
    QString Categoria;
    QString Ubicacion;
    qint16 Activa = 0;
    qint16 Reconocida = 0;
    QString Valor;
    QDateTime Hr_Activacion; // null when the server sent no time
    QDateTime Hr_DesActivacion;
    QDateTime Hr_Reconocida;
    QString User_Que_Reconocio; // each user followed by ","
    QString USERS_Destino;      // empty: every user

    bool isActive() const { return Activa != kNotActive; }
    bool isAcknowledged() const { return Reconocida == kAcknowledged; }

    // The station lists the alarm when its destination is empty or names the
    // logged-in user anywhere in it, ignoring case ("op" matches "op1,op2,").
    bool isAddressedTo(const QString& user) const;

    // Whether `user` already acknowledged it: one of the comma-separated
    // names equals it, letter case included. Whole names, so that "ana" is
    // not taken for "anabel" or "mariana".
    bool isAcknowledgedBy(const QString& user) const;

    friend bool operator==(const AlarmRecord&, const AlarmRecord&) = default;
};

} // namespace qarn
