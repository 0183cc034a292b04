/*
 * Turns alarm records and plant values into rows for HistoryWriter. open must run first: it opens
 * the data source, chooses the sampled columns, makes the tables and starts the sample timer.
 * record writes one history row per alarm, and sample writes the columns' current values, both at
 * the plant's time. backfill invents past rows for both tables. open and backfill return their
 * error text, while record and sample log it.
 */
#include "HistoryKeeper.h"

#include "alarms/AlarmSettings.h"

#include <QRegularExpression>

#include <cmath>

namespace plantsim {

namespace {

// The station's default texts of the states and of the acknowledgement, as
// its alarm list shows them.
const qarn::AlarmTexts& stationTexts() {
    // Built once, on first use.
    static const qarn::AlarmTexts texts;
    return texts;
}

QString stateText(int state) {
    // A state outside the texts' range gives an empty text.
    return state >= 0 && state < stationTexts().statusTexts.size()
               ? stationTexts().statusText(qint16(state))
               : QString();
}

QString acknowledgementText(int reconocida) {
    return stationTexts().acknowledgementText(qint16(reconocida));
}

// A variable's name as a column name: only letters, digits and "_".
bool usableAsColumn(const QString& name) {
    // Must start with a letter: "T_101" passes, while "101T" and "Nivel-1" do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

} // namespace

HistoryKeeper::HistoryKeeper(PlantModel& plant, Options options,
                             std::function<void(const QString&)> log, QObject* parent)
    : QObject(parent), plant_(plant), options_(std::move(options)), log_(std::move(log)) {
    connect(&sampleTimer_, &QTimer::timeout, this, &HistoryKeeper::sample);
}

QString HistoryKeeper::open() {
    if (QString error = writer_.open(options_.dataSource); !error.isEmpty()) return error;
    QStringList wanted = options_.trendVariables;
    // The first twenty are taken before filtering, so fewer than twenty columns can result.
    if (wanted.isEmpty())
        for (const PlantModel::Variable& v : plant_.variables())
            if (wanted.size() < 20) wanted << v.name;
    // Cleared so that a repeated open does not duplicate columns.
    columns_.clear();
    for (const QString& name : wanted)
        if (plant_.find(name) && usableAsColumn(name)) columns_ << plant_.find(name)->name;
    if (QString error = writer_.createHistoryTable(options_.historyTable); !error.isEmpty())
        return error;
    // With no columns there is no trend table and no sampling.
    if (!columns_.isEmpty()) {
        if (QString error = writer_.createTrendTable(options_.trendTable, columns_);
            !error.isEmpty())
            return error;
        if (options_.sampleMs > 0) {
            sampleTimer_.setInterval(options_.sampleMs);
            sampleTimer_.start();
        }
    }
    return {};
}

HistoryRow HistoryKeeper::rowOf(const Alarm& a, const QDateTime& at) {
    HistoryRow r;
    r.fechaHora = at;
    r.variable = a.Variable;
    r.valor = a.Valor;
    r.varDesc = a.Desc;
    r.estado = a.Activa;
    r.estadoDesc = stateText(a.Activa);
    r.reconocida = a.Reconocida;
    r.reconocidaDesc = acknowledgementText(a.Reconocida);
    r.hrAct = a.Hr_Activacion;
    r.hrDesAct = a.Hr_DesActivacion;
    r.hrReconocimiento = a.Hr_Reconocida;
    r.users = a.User_Que_Reconocio;
    r.usersDestino = a.USERS_Destino;
    r.funcion = a.Funcion;
    r.categoria = a.Categoria;
    r.ubicacion = a.Ubicacion;
    return r;
}

void HistoryKeeper::record(const QList<Alarm>& alarms) {
    QList<HistoryRow> rows;
    // Every row of one call shares the same time.
    const QDateTime at = plant_.dateTime();
    for (const Alarm& a : alarms)
        rows << rowOf(a, at);
    if (const QString error = writer_.writeHistory(options_.historyTable, rows); !error.isEmpty())
        log_(QStringLiteral("history: ") + error);
}

void HistoryKeeper::sample() {
    QList<double> values;
    for (const QString& name : columns_) {
        const PlantModel::Variable* v = plant_.find(name);
        // A variable no longer found samples as 0.0.
        values << (v ? v->current : 0.0);
    }
    if (const QString error =
            writer_.writeSample(options_.trendTable, columns_, plant_.dateTime(), values);
        !error.isEmpty())
        log_(QStringLiteral("history: ") + error);
}

QString HistoryKeeper::backfill(int days, const QDateTime& end) {
    const QDateTime start = end.addDays(-days);
    QList<HistoryRow> rows;
    // Each sampled variable goes into alarm every few hours, stays a quarter of
    // an hour, and is acknowledged on the way.
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        // Not checked for null: columns_ holds only names open found in the plant.
        const PlantModel::Variable* v = plant_.find(columns_.at(i));
        // Variable i first goes into alarm 10·(i+1) minutes after start, then every three hours.
        // Each cycle writes three rows: activation, acknowledgement five minutes later, and
        // clearing at fifteen minutes.
        for (QDateTime t = start.addSecs(600 * (i + 1)); t < end; t = t.addSecs(3600 * 3)) {
            Alarm a;
            a.Variable = v->name;
            a.Desc = v->fields[9]; // the description field
            a.Funcion = QStringLiteral("Proceso");
            a.Categoria = i % 2 ? QStringLiteral("Nivel") : QStringLiteral("Temperatura");
            a.Ubicacion = QStringLiteral("Planta %1").arg(i % 3 + 1);
            a.Activa = 3;
            a.Reconocida = Alarm::kNotAcknowledged;
            // The value sits at the maximum while in alarm and at the midpoint once cleared.
            a.Valor = PlantModel::number(v->maximum);
            a.Hr_Activacion = t;
            rows << rowOf(a, t);
            a.Reconocida = Alarm::kAcknowledged;
            a.User_Que_Reconocio = QStringLiteral("operador,");
            a.Hr_Reconocida = t.addSecs(300);
            rows << rowOf(a, a.Hr_Reconocida);
            a.Activa = Alarm::kNotActive;
            a.Hr_DesActivacion = t.addSecs(900);
            a.Valor = PlantModel::number((v->minimum + v->maximum) / 2);
            rows << rowOf(a, a.Hr_DesActivacion);
        }
    }
    // All history rows are written in one call, before any sample.
    if (QString error = writer_.writeHistory(options_.historyTable, rows); !error.isEmpty())
        return error;
    if (columns_.isEmpty()) return {};
    // A sample a minute, each variable on a slow wave of its own.
    QSqlDatabase db = writer_.database();
    // The samples share one transaction that is rolled back at the first error. History rows
    // already written stay.
    db.transaction();
    qint64 minute = 0;
    for (QDateTime t = start; t < end; t = t.addSecs(60), ++minute) {
        QList<double> values;
        for (qsizetype i = 0; i < columns_.size(); ++i) {
            const PlantModel::Variable* v = plant_.find(columns_.at(i));
            const double mid = (v->minimum + v->maximum) / 2;
            const double half = (v->maximum - v->minimum) / 2;
            // Each value swings between the variable's minimum and maximum with a period of
            // 2π·(90+17i) minutes, about 565 minutes for i=0 and 672 for i=1.
            values << mid + half * std::sin(double(minute) / (90.0 + 17.0 * double(i)));
        }
        if (QString error = writer_.writeSample(options_.trendTable, columns_, t, values);
            !error.isEmpty()) {
            db.rollback();
            return error;
        }
    }
    db.commit();
    return {};
}

} // namespace plantsim
