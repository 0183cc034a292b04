#pragma once

#include "Alarm.h"
#include "HistoryWriter.h"
#include "PlantModel.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace plantsim {

// The plant's history keeper: with a data source it records every alarm event
// the alarm server sends into the alarm history table, and samples chosen
// variables into a trend table, one row per sample time with a column per
// variable. It makes its tables when they are missing.
class HistoryKeeper : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString dataSource;
        QString historyTable = QStringLiteral("historyalarm");
        QString trendTable = QStringLiteral("Tendencias");
        // Names of the variables sampled; empty: the plant's first twenty.
        QStringList trendVariables;
        int sampleMs = 5000; // 0: no sampling
    };

    HistoryKeeper(PlantModel& plant, Options options, std::function<void(const QString&)> log,
                  QObject* parent = nullptr);

    // Opens the data source and makes the tables; the error text, or empty.
    QString open();
    // The variables sampled, as their columns are named.
    const QStringList& trendColumns() const { return columns_; }

    // One row per alarm event, at the plant's time.
    void record(const QList<Alarm>& alarms);
    // One sample of the chosen variables, at the plant's time.
    void sample();
    // Invented history for the `days` before `end`: alarm events of the
    // sampled variables and a sample a minute, so that a fresh database has
    // something to show.
    QString backfill(int days, const QDateTime& end);

    static HistoryRow rowOf(const Alarm& alarm, const QDateTime& at);

private:
    PlantModel& plant_;
    Options options_;
    std::function<void(const QString&)> log_;
    HistoryWriter writer_;
    QStringList columns_;
    QTimer sampleTimer_;
};

} // namespace plantsim
