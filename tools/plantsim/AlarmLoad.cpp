/*
 * Fills an AlarmModel with generated alarms, then changes random ones of them. raiseAll must run
 * first: churn looks up each name it picks in the model and skips names it cannot find. Both share
 * one seeded mt19937, so the same seed and call order give the same alarms and changes.
 */
#include "AlarmLoad.h"

namespace plantsim {

AlarmLoad::AlarmLoad(AlarmModel& alarms, int count, quint32 seed)
    : alarms_(alarms), count_(count), random_(seed) {}

QString AlarmLoad::nameOf(int index) {
    // Zero-padded to five digits from 1: index 0 gives ALARMA00001.
    return QStringLiteral("ALARMA%1").arg(index + 1, 5, 10, QLatin1Char('0'));
}

void AlarmLoad::raiseAll() {
    // Never 5, the not-active code, so every generated alarm starts active.
    std::uniform_int_distribution<int> status(1, 4);
    for (int i = 0; i < count_; ++i) {
        Alarm a;
        a.Variable = nameOf(i);
        a.Desc = QStringLiteral("Alarma de carga %1").arg(i + 1);
        a.Funcion = QStringLiteral("Carga");
        a.Categoria = QString::number(1 + i % 3);
        a.Ubicacion = QStringLiteral("Sector %1").arg(1 + i % 10);
        a.Activa = status(random_);
        a.Valor = QString::number(i % 100);
        alarms_.raise(a);
    }
}

QList<Alarm> AlarmLoad::churn(int changes) {
    QList<Alarm> changed;
    // Guards the pick range: with no alarms, 0..count_-1 would be empty.
    if (count_ <= 0) return changed;
    std::uniform_int_distribution<int> pick(0, count_ - 1);
    std::uniform_int_distribution<int> status(1, 5);
    std::uniform_int_distribution<int> value(0, 999);
    for (int i = 0; i < changes; ++i) {
        const QString name = nameOf(pick(random_));
        const Alarm* now = alarms_.find(name);
        if (!now) continue;
        // Status 5 clears the alarm; 1..4 raise it or change how bad it is.
        // Never the status it has, so every change is a record.
        int next = status(random_);
        // Moves a repeat to the next code, wrapping 5 to 1: 3 becomes 4, and 5 becomes 1.
        if (next == now->Activa) next = next % 5 + 1;
        // The value is 0 to 99.9 in tenths. Only a change the model reports back is added to the
        // result.
        if (auto a = alarms_.setStatus(name, next, QString::number(value(random_) / 10.0)))
            changed << *a;
    }
    return changed;
}

} // namespace plantsim
