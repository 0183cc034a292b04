/*
 * Checks whether a user is in an alarm's acknowledger list, and formats the alarm as one
 * "|"-separated wire record.
 */
#include "Alarm.h"

#include <QStringList>

namespace plantsim {

bool Alarm::acknowledgedBy(const QString& user) const {
    // SkipEmptyParts drops the empty piece after the trailing comma: "a,b," gives a and b.
    return User_Que_Reconocio.split(u',', Qt::SkipEmptyParts).contains(user);
}

QString Alarm::line() const {
    const auto time = [](const QDateTime& t) {
        // A null or invalid time becomes an empty field.
        return t.isValid() ? t.toString(QLatin1String(kTimeFormat)) : QString();
    };
    const QString fields[] = {
        USERS_Destino,
        Variable,
        Desc,
        Funcion,
        Categoria,
        Ubicacion,
        QString::number(Activa),
        QString::number(Reconocida),
        Valor,
        time(Hr_Activacion),
        time(Hr_DesActivacion),
        time(Hr_Reconocida),
        User_Que_Reconocio,
    };
    QString text;
    // Taken by value, so replace edits only the copy.
    for (QString field : fields) {
        field.replace(u'|', u'/');
        text += field + u'|';
    }
    return text;
}

} // namespace plantsim
