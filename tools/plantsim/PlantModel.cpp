/*
 * Holds the simulated plant state and moves it forward step by step. Each variable keeps its 31
 * text fields next to a numeric current value, and setValue keeps the value, driver value, date
 * and status fields in line with that number. step() computes each moving variable's next value
 * from a snapshot of all values taken before the step. With a per-step rate set, stepInTurn
 * instead moves a fixed share of the moving variables round-robin. Names are looked up
 * case-insensitively through byName_, which maps them to indexes into variables_, and write()
 * applies a name.field reference to one slot.
 */
#include "PlantModel.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plantsim {

namespace {
// These are the slot names as the station addresses them, indexed by slot. nullptr marks a slot
// with no station name, for which fieldName answers empty.
const char* const kFieldNames[31] = {"value",
                                     "status",
                                     "ValueOnDriver",
                                     "Date",
                                     nullptr,
                                     "dirfisica",
                                     nullptr,
                                     "operacion",
                                     "OperacionE",
                                     "desc",
                                     "hiscantlectpromediar",
                                     "hisdesvioultivalorhis",
                                     "hisgrabacionportiempo",
                                     "valdefecto",
                                     "alarmhabilitada",
                                     "bandamuerta",
                                     "categoria",
                                     nullptr,
                                     "funcion",
                                     "hha",
                                     "ha",
                                     "la",
                                     "lla",
                                     "EsAlarmaDigital",
                                     "EsActivaEnOff",
                                     nullptr,
                                     nullptr,
                                     "HabilitoSms",
                                     "AvisarEnEstadoOK",
                                     "TextoSms",
                                     "grupo"};
// Names for the slots the station cannot address, so a plant file can still fill them.
const char* const kExtraNames[31] = {
    nullptr, nullptr,      nullptr,  nullptr, "tipo",  nullptr, "servidor", nullptr,
    nullptr, nullptr,      nullptr,  nullptr, nullptr, nullptr, nullptr,    nullptr,
    nullptr, "ubicacion",  nullptr,  nullptr, nullptr, nullptr, nullptr,    nullptr,
    nullptr, "avisaruser", "slot26", nullptr, nullptr, nullptr, nullptr};
} // namespace

// Only the random walk draws from this generator, so equal seeds and equal steps give equal walks.
PlantModel::PlantModel(quint32 seed) : random_(seed) {}

int PlantModel::slotOf(const QString& field) {
    // Both tables are searched in slot order, case-insensitively, and the first slot that matches
    // either name wins. Example: "HHA" gives 19 and "tipo" gives 4.
    for (int i = 0; i < 31; ++i) {
        if (kFieldNames[i] &&
            field.compare(QLatin1String(kFieldNames[i]), Qt::CaseInsensitive) == 0)
            return i;
        if (kExtraNames[i] &&
            field.compare(QLatin1String(kExtraNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString PlantModel::fieldName(int slot) {
    // Only the main table counts here, so a slot that has just an extra name answers empty.
    return slot >= 0 && slot < 31 && kFieldNames[slot] ? QString::fromLatin1(kFieldNames[slot])
                                                       : QString();
}

std::optional<PlantModel::Kind> PlantModel::kindFromName(const QString& name) {
    // Matching ignores case; const and constant both give Constant, and walk gives RandomWalk.
    const QString n = name.toLower();
    if (n == u"const" || n == u"constant") return Kind::Constant;
    if (n == u"ramp") return Kind::Ramp;
    if (n == u"sine") return Kind::Sine;
    if (n == u"walk") return Kind::RandomWalk;
    if (n == u"toggle") return Kind::Toggle;
    if (n == u"integrate") return Kind::Integrate;
    return std::nullopt;
}

std::optional<std::vector<PlantModel::RateTerm>> PlantModel::parseRate(const QString& text) {
    std::vector<RateTerm> terms;
    // Terms are split on spaces only. Each may start with one sign, which is stripped here and
    // applied to the factor at the end. Example: "-0.8*Bomba1" gives factor -0.8 with variable
    // Bomba1, "-0.1" gives factor -0.1 with no variable, and "Valvula1" gives factor 1.
    for (QString term : text.split(u' ', Qt::SkipEmptyParts)) {
        double sign = 1;
        if (term.startsWith(u'-') || term.startsWith(u'+')) {
            sign = term.startsWith(u'-') ? -1 : 1;
            term.remove(0, 1);
        }
        RateTerm t;
        const qsizetype star = term.indexOf(u'*');
        bool numeric = false;
        // With a star, the left side must be a number and the right side must not be empty, so
        // "*x" and "2*" are refused.
        if (star >= 0) {
            t.factor = term.left(star).toDouble(&numeric);
            t.variable = term.mid(star + 1);
            if (!numeric || t.variable.isEmpty()) return std::nullopt;
        } else if (const double v = term.toDouble(&numeric); numeric) {
            t.factor = v;
        } else {
            t.variable = term;
        }
        // A term that was only a sign is now empty and is refused. So are names holding a dot or
        // star, or starting with a second sign. Example: "--x" leaves "-x", which fails.
        if (term.isEmpty() || t.variable.contains(u'.') || t.variable.contains(u'*') ||
            t.variable.startsWith(u'-') || t.variable.startsWith(u'+'))
            return std::nullopt;
        t.factor *= sign;
        terms.push_back(std::move(t));
    }
    // Empty or all-blank text gives an empty list, not nullopt.
    return terms;
}

QString PlantModel::number(double v) {
    // Values within 1e-9 of a whole number print as integers, so 3.0000000001 gives 3. Other
    // values are rounded to three decimals, so 2.34567 gives 2.346.
    if (std::fabs(v - std::round(v)) < 1e-9) return QString::number(qint64(std::llround(v)));
    return QString::number(std::round(v * 1000) / 1000, 'g', 12);
}

void PlantModel::addUser(User user) {
    users_.push_back(std::move(user));
}

void PlantModel::addDefaultUsers() {
    addUser({"operador", "1234", "[Sala1][2][Patio][1]"});
    addUser({"supervisor", "5678", "[Sala1][3][Patio][3][Ingenieria][3]"});
}

PlantModel::User* PlantModel::findUser(const QString& name) {
    for (User& u : users_)
        if (u.name.compare(name, Qt::CaseInsensitive) == 0) return &u;
    return nullptr;
}

PlantModel::Variable& PlantModel::addVariable(const QString& name, Kind kind, double minimum,
                                              double maximum, double periodSteps) {
    Variable v;
    // The id equals the position the variable takes in variables_, which byName_ also records.
    v.id = qint64(variables_.size());
    v.name = name;
    v.kind = kind;
    v.minimum = minimum;
    v.maximum = maximum;
    // A period of 1 or less is raised to 2. That keeps the phase division defined and gives a
    // toggle at least one step at each end.
    v.periodSteps = periodSteps > 1 ? periodSteps : 2;
    const bool digital = kind == Kind::Toggle;
    const double span = maximum - minimum;
    v.fields[4] = digital ? QStringLiteral("Digital") : QStringLiteral("Analogica");
    v.fields[5] = QStringLiteral("SIM:%1").arg(v.id);
    v.fields[6] = QStringLiteral("plantsim");
    v.fields[7] = QStringLiteral("R");
    v.fields[8] = QStringLiteral("W");
    v.fields[9] = name;
    v.fields[10] = QStringLiteral("1");
    v.fields[11] = QStringLiteral("0");
    v.fields[12] = QStringLiteral("60");
    v.fields[13] = number(minimum);
    v.fields[14] = QStringLiteral("1");
    v.fields[15] = QStringLiteral("0");
    v.fields[16] = QStringLiteral("1");
    v.fields[17] = QStringLiteral("Planta");
    v.fields[18] = QString();
    // The limits sit at 90, 80, 20 and 10 percent of the span in slots 19 to 22, and setValue
    // reads them back to pick the status. Example: range 0..100 gives 90, 80, 20 and 10.
    v.fields[19] = number(minimum + span * 0.9);
    v.fields[20] = number(minimum + span * 0.8);
    v.fields[21] = number(minimum + span * 0.2);
    v.fields[22] = number(minimum + span * 0.1);
    v.fields[23] = digital ? QStringLiteral("1") : QStringLiteral("0");
    v.fields[24] = QStringLiteral("0");
    v.fields[25] = QStringLiteral("0");
    v.fields[26] = QStringLiteral("0");
    v.fields[27] = QStringLiteral("0");
    v.fields[28] = QStringLiteral("0");
    v.fields[29] = QString();
    v.fields[30] = QStringLiteral("General");
    // The key is case-folded to match find(). Inserting replaces any earlier entry for the same
    // folded name, so callers refuse repeats before calling this.
    byName_.insert(name.toCaseFolded(), variables_.size());
    variables_.push_back(v);
    // The reference stays valid only until the next push_back into variables_, which may
    // reallocate.
    Variable& added = variables_.back();
    // A sine starts at its midpoint, matching sin(0) in nextValue; other kinds start at min.
    setValue(added, kind == Kind::Sine ? (minimum + maximum) / 2 : minimum);
    return added;
}

void PlantModel::generate(int count) {
    static const Kind kinds[] = {Kind::Ramp, Kind::Sine, Kind::RandomWalk, Kind::Toggle,
                                 Kind::Constant};
    for (int i = 0; i < count; ++i) {
        // Kinds cycle every five variables, and periods cycle through 20, 30 ... 80 every seven.
        // Example: i = 8 gives a toggle V0009 with range 0..1 and period 30.
        const Kind kind = kinds[i % 5];
        addVariable(QStringLiteral("V%1").arg(i + 1, 4, 10, QLatin1Char('0')), kind, 0,
                    kind == Kind::Toggle ? 1 : 100, 20 + (i % 7) * 10);
    }
}

PlantModel::Variable* PlantModel::find(const QString& name) {
    const auto it = byName_.constFind(name.toCaseFolded());
    return it == byName_.cend() ? nullptr : &variables_[*it];
}

QDateTime PlantModel::dateTime() const {
    static const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
    // In deterministic runs the time moves one second per step from a fixed start; otherwise the
    // wall clock is read.
    return deterministic_ ? start.addSecs(steps_) : QDateTime::currentDateTime();
}

QString PlantModel::dateText() const {
    return dateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void PlantModel::setValue(Variable& v, double value) {
    // Slots 0 and 2 both take the printed value and slot 3 the date text, so every value change
    // also restamps the date.
    v.current = value;
    v.fields[0] = number(value);
    v.fields[2] = v.fields[0];
    v.fields[3] = dateText();
    if (v.kind == Kind::Toggle) {
        // A toggle's status depends only on whether the value is non-zero, not on the limits.
        v.fields[1] = value != 0 ? QStringLiteral("9") : QStringLiteral("8");
        return;
    }
    const auto limit = [&](int slot) { return v.fields[size_t(slot)].toDouble(); };
    // Limits are read back from the text slots, so a limit written through write() takes effect at
    // the next value. High limits are checked first, then low ones: at or above slot 19 gives 4,
    // at or above slot 20 gives 3, at or below slot 22 gives 1, at or below slot 21 gives 2, and
    // anything else gives 5. Example: range 0..100 with value 85 gives 3.
    if (value >= limit(19))
        v.fields[1] = QStringLiteral("4");
    else if (value >= limit(20))
        v.fields[1] = QStringLiteral("3");
    else if (value <= limit(22))
        v.fields[1] = QStringLiteral("1");
    else if (value <= limit(21))
        v.fields[1] = QStringLiteral("2");
    else
        v.fields[1] = QStringLiteral("5");
}

double PlantModel::nextValue(size_t i, const std::vector<double>& before) {
    Variable& v = variables_[i];
    const double span = v.maximum - v.minimum;
    // The phase is the fraction of the current period, from 0 up to just below 1. Example: period
    // 60 at step 75 gives phase 0.25, so a ramp on 0..100 reads 25.
    const double phase = std::fmod(double(steps_), v.periodSteps) / v.periodSteps;
    switch (v.kind) {
    case Kind::Constant:
        // A constant leaves the switch and keeps its current value.
        break;
    case Kind::Ramp:
        return v.minimum + span * phase;
    case Kind::Sine:
        // The sine is at its midpoint at phase 0 and peaks a quarter period later.
        return v.minimum + span * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * phase));
    case Kind::RandomWalk: {
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        // A walk moves at most 2 percent of the span per step and is clamped to the range.
        return std::clamp(v.current + unit(random_) * span * 0.02, v.minimum, v.maximum);
    }
    case Kind::Toggle:
        // A toggle holds min during the first half of each period and max during the second.
        return phase < 0.5 ? v.minimum : v.maximum;
    case Kind::Integrate: {
        double delta = 0;
        for (const RateTerm& t : v.rate) {
            // A term without a variable adds its factor every step, and a name that is not found
            // adds nothing.
            if (t.variable.isEmpty()) {
                delta += t.factor;
            } else if (const auto it = byName_.constFind(t.variable.toCaseFolded());
                       it != byName_.cend()) {
                // before is indexed like variables_, so the index from byName_ reads the value
                // from before this step. Example: rate "2*A -1" with A at 3 adds 5 per step, then
                // the result is clamped.
                delta += t.factor * before[*it];
            }
        }
        return std::clamp(v.current + delta, v.minimum, v.maximum);
    }
    }
    return v.current;
}

std::vector<size_t> PlantModel::step() {
    // The counter advances first, so the phase and date already belong to the new step.
    ++steps_;
    if (updatesPerStep_ > 0) return stepInTurn();
    std::vector<size_t> changed;
    // Integrating variables read the values from before the step, so the
    // order of the variables in the file does not change the run.
    std::vector<double> before(variables_.size());
    for (size_t i = 0; i < variables_.size(); ++i)
        before[i] = variables_[i].current;
    for (size_t i = 0; i < variables_.size(); ++i) {
        Variable& v = variables_[i];
        // Constants are skipped, so only write() changes them.
        if (v.kind == Kind::Constant) continue;
        const double next = nextValue(i, before);
        // A change is judged on the printed text, so a move smaller than number() can show is
        // neither stored nor reported.
        if (number(next) == v.fields[0]) continue;
        setValue(v, next);
        changed.push_back(i);
    }
    return changed;
}

std::vector<size_t> PlantModel::stepInTurn() {
    // The moving list is rebuilt on each call, so variables added between steps join the turn.
    std::vector<size_t> moving;
    for (size_t i = 0; i < variables_.size(); ++i)
        if (variables_[i].kind != Kind::Constant) moving.push_back(i);
    std::vector<size_t> sent;
    if (moving.empty()) return sent;
    // Whole updates are taken from what is owed and the fraction carries over. Example: 2.5 per
    // step sends 2, then 3, then 2. The count is capped at the number of moving variables, and any
    // excess over that cap is not carried.
    updatesOwed_ += updatesPerStep_;
    const size_t count = std::min(size_t(updatesOwed_), moving.size());
    updatesOwed_ -= double(size_t(updatesOwed_));
    std::vector<double> before(variables_.size());
    for (size_t i = 0; i < variables_.size(); ++i)
        before[i] = variables_[i].current;
    for (size_t k = 0; k < count; ++k) {
        // nextInTurn_ keeps counting across steps, so each turn resumes where the last one
        // stopped. Every chosen variable is set and reported even if its value is unchanged.
        const size_t i = moving[nextInTurn_++ % moving.size()];
        setValue(variables_[i], nextValue(i, before));
        sent.push_back(i);
    }
    return sent;
}

bool PlantModel::write(const QString& reference, const QString& value, Variable** written,
                       int* slotOut) {
    // A reference without a dot addresses the value slot; otherwise the text after the first dot
    // names the field. Example: "Bomba1.hha" writes slot 19.
    const qsizetype dot = reference.indexOf(u'.');
    const QString name = dot < 0 ? reference : reference.left(dot);
    const QString field = dot < 0 ? QStringLiteral("value") : reference.mid(dot + 1);
    Variable* v = find(name);
    const int slot = slotOf(field);
    if (!v || slot < 0) return false;
    if (slot == 0) {
        bool numeric = false;
        const double d = value.toDouble(&numeric);
        // A numeric value goes through setValue and so refreshes the status. Any other text is
        // stored in slots 0 and 2 with a new date, and the current value and status stay as they
        // were.
        if (numeric) {
            setValue(*v, d);
        } else {
            v->fields[0] = value;
            v->fields[2] = value;
            v->fields[3] = dateText();
        }
    } else {
        // Other slots are stored as given, unchecked; a new limit affects the status only at the
        // next setValue.
        v->fields[size_t(slot)] = value;
    }
    // The out parameters are optional and are set only on success.
    if (written) *written = v;
    if (slotOut) *slotOut = slot;
    return true;
}

} // namespace plantsim
