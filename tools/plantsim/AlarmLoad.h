#pragma once

#include "AlarmModel.h"

#include <random>

namespace plantsim {

// Alarms of their own for load tests, beside the plant's: `count` alarms
// named ALARMA00001 … that all stand from the start, and a churn that
// changes some of them at a time (raised, changed status, cleared), the way a
// plant upset keeps an alarm server busy. Every station gets them.
class AlarmLoad {
public:
    AlarmLoad(AlarmModel& alarms, int count, quint32 seed);

    // Puts the standing alarms in the model; a station that connects gets
    // them with the plant's.
    void raiseAll();
    // Changes `changes` alarms picked at random and answers them.
    QList<Alarm> churn(int changes);

    static QString nameOf(int index);

private:
    AlarmModel& alarms_;
    int count_;
    std::mt19937 random_;
};

} // namespace plantsim
