#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <random>
#include <vector>

namespace plantsim {

// The simulated plant: operators with passwords and zones, and process
// variables with the 31 fields the station keeps, moved by simple process
// models. Time is counted in simulation steps, so a run with the same seed and
// the same steps is the same run.
class PlantModel {
public:
    enum class Kind { Constant, Ramp, Sine, RandomWalk, Toggle, Integrate };

    // One term of an integrating variable's rate: the factor times the value
    // of another variable, or the factor alone when no variable is named.
    struct RateTerm {
        double factor = 1;
        QString variable;
    };

    struct User {
        QString name;
        QString password;
        QString zones; // "[Sala1][2][Patio][0]"
    };

    struct Variable {
        qint64 id = 0;
        QString name;
        std::array<QString, 31> fields;
        Kind kind = Kind::Constant;
        double minimum = 0;
        double maximum = 100;
        double periodSteps = 100; // steps per ramp or sine period; toggle every period/2
        double current = 0;
        // Integrate: what is added to the value each step, from the values the
        // variables had before the step; the result stays within min..max.
        std::vector<RateTerm> rate;
    };

    explicit PlantModel(quint32 seed = 1);

    // Field slot of a field name as the station addresses it (any case), or -1.
    static int slotOf(const QString& field);
    // The name the station addresses a slot by; empty for slots it cannot address.
    static QString fieldName(int slot);
    static std::optional<Kind> kindFromName(const QString& name);
    // "1.5*Valvula1 -0.8*Bomba1 -0.1": blank-separated terms, each a number,
    // a variable name, or number*name, with an optional sign. nullopt when a
    // term is none of these.
    static std::optional<std::vector<RateTerm>> parseRate(const QString& text);

    void addUser(User user);
    Variable& addVariable(const QString& name, Kind kind, double minimum, double maximum,
                          double periodSteps);
    // n variables "V0001" ... of every kind in turn.
    void generate(int count);
    void addDefaultUsers();

    const std::vector<User>& users() const { return users_; }
    std::vector<Variable>& variables() { return variables_; }
    const std::vector<Variable>& variables() const { return variables_; }
    Variable* find(const QString& name);
    User* findUser(const QString& name);

    // One simulation step: the value of every moving variable is recomputed;
    // answers the indexes of the variables that changed.
    std::vector<size_t> step();
    // A set rate instead: each step moves only the next `perStep` moving
    // variables in turn (fractions carry over to the next steps), and each of
    // them is sent, changed or not, so that a big table gives a known load.
    // 0 goes back to moving every variable.
    void setUpdatesPerStep(double perStep) { updatesPerStep_ = perStep; }
    qint64 steps() const { return steps_; }

    // Applies a written field; answers false for an unknown variable or field.
    bool write(const QString& reference, const QString& value, Variable** written = nullptr,
               int* slot = nullptr);

    // The date text of the current step (fixed start, one second per step in
    // deterministic runs, the clock otherwise).
    void setDeterministic(bool on) { deterministic_ = on; }
    QString dateText() const;
    QDateTime dateTime() const;

    static QString number(double v);

private:
    void setValue(Variable& v, double value);
    // The value variable `i` takes at this step, from the values before it.
    double nextValue(size_t i, const std::vector<double>& before);
    std::vector<size_t> stepInTurn();

    std::vector<User> users_;
    std::vector<Variable> variables_;
    QHash<QString, size_t> byName_; // case-folded
    std::mt19937 random_;
    qint64 steps_ = 0;
    bool deterministic_ = false;
    double updatesPerStep_ = 0;
    double updatesOwed_ = 0; // the fraction of an update carried to the next step
    size_t nextInTurn_ = 0;
};

} // namespace plantsim
