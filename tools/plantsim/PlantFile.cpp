/*
 * Loads a plant into a PlantModel from two text formats: a line-based description of users and
 * variables, and a semicolon-separated table with one variable per line. Each parser adds to the
 * model as it goes and stops at the first bad line. It answers an error text that starts with that
 * line's number, so after a failed load the entries before that line stay in the model. The
 * description parser checks that rate terms name existing variables only after all lines are read,
 * because a rate may name a variable declared further down. The two file readers only open the
 * path, decode it as UTF-8 and pass the text on.
 */
#include "PlantFile.h"

#include <QFile>

namespace plantsim {

namespace {
// Splits a line at blanks; a double-quoted part may hold blanks.
QStringList tokens(const QString& line) {
    QStringList out;
    QString current;
    bool quoted = false;
    // `any` records that a token has started, so an empty quoted pair "" still yields one empty
    // token, while a run of blanks yields none.
    bool any = false;
    for (const QChar c : line) {
        // The quote characters are not kept, and an unclosed quote keeps blanks inside the last
        // token up to the end of the line. Example: a "b c" d gives the tokens a, b c and d.
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (c.isSpace() && !quoted) {
            if (any) out << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) out << current;
    return out;
}
} // namespace

QString ParsePlantText(const QString& text, PlantModel& plant) {
    const QStringList lines = text.split(u'\n');
    // Rates may name variables further down the file: checked once all are read.
    QList<QPair<int, QString>> rated; // line number, variable
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        // The line is trimmed and not empty, so it has a non-blank character and tokens() answers
        // at least one token, which makes t[0] valid.
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList t = tokens(line);
        // Error texts count lines from 1, while n counts from 0.
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        if (t[0] == u"user") {
            if (t.size() != 4) return where + QStringLiteral("expected: user NAME PASSWORD ZONES");
            // A zones value that holds blanks must be quoted to stay one of the three arguments.
            plant.addUser({t[1], t[2], t[3]});
        } else if (t[0] == u"var") {
            if (t.size() < 3)
                return where + QStringLiteral("expected: var NAME KIND [key=value ...]");
            const auto kind = PlantModel::kindFromName(t[2]);
            if (!kind) return where + QStringLiteral("unknown kind ") + t[2];
            // A dot is refused because write() splits a reference at its first dot. A repeat is
            // detected case-insensitively, because find() folds case.
            if (t[1].contains(u'.') || t[1].contains(u'#') || plant.find(t[1]))
                return where + QStringLiteral("bad or repeated variable name ") + t[1];
            // These are the defaults when no key overrides them: range 0..1 for toggles, 0..100
            // otherwise, and 60 steps per period.
            double min = 0, max = *kind == PlantModel::Kind::Toggle ? 1 : 100, period = 60;
            QList<QPair<int, QString>> fields;
            std::vector<PlantModel::RateTerm> rate;
            for (int i = 3; i < t.size(); ++i) {
                const qsizetype eq = t[i].indexOf(u'=');
                // eq <= 0 rejects both a token without = and one that starts with =, so every key
                // is non-empty.
                if (eq <= 0) return where + QStringLiteral("expected key=value: ") + t[i];
                const QString key = t[i].left(eq);
                const QString value = t[i].mid(eq + 1);
                bool ok = true;
                if (key == u"min")
                    min = value.toDouble(&ok);
                else if (key == u"max")
                    max = value.toDouble(&ok);
                else if (key == u"period")
                    period = value.toDouble(&ok);
                else if (key == u"rate") {
                    if (*kind != PlantModel::Kind::Integrate)
                        return where + QStringLiteral("only integrate variables have a rate");
                    const auto terms = PlantModel::parseRate(value);
                    if (!terms) return where + QStringLiteral("bad rate: ") + value;
                    rate = *terms;
                } else if (const int slot = PlantModel::slotOf(key); slot >= 0)
                    fields.append({slot, value});
                else
                    return where + QStringLiteral("unknown field ") + key;
                // ok stays true for rate and field keys, so only min, max and period can fail this
                // check.
                if (!ok) return where + QStringLiteral("not a number: ") + t[i];
            }
            // addVariable sets the starting value (min, or the midpoint for sine) before the
            // collected fields are applied.
            PlantModel::Variable& v = plant.addVariable(t[1], *kind, min, max, period);
            v.rate = std::move(rate);
            // Only variables with a rate are queued for the check after the loop, together with
            // their line number for the message.
            if (!v.rate.empty()) rated.append({n + 1, v.name});
            for (const auto& [slot, value] : fields) {
                // Slot 0 goes through write(), so a numeric value also updates the current value,
                // status and date. That status uses the limit slots set so far, so field order on
                // the line matters. Other slots are stored as plain text.
                if (slot == 0)
                    plant.write(v.name, value);
                else
                    v.fields[size_t(slot)] = value;
            }
        } else {
            return where + QStringLiteral("unknown entry ") + t[0];
        }
    }
    // Every variable has been read by now, so a forward reference resolves. Each name in rated was
    // added above, so find() answers non-null for it.
    for (const auto& [line, name] : rated) {
        for (const PlantModel::RateTerm& term : plant.find(name)->rate)
            if (!term.variable.isEmpty() && !plant.find(term.variable))
                return QStringLiteral("line %1: the rate names an unknown variable %2")
                    .arg(line)
                    .arg(term.variable);
    }
    return {};
}

QString ReadPlantFile(const QString& path, PlantModel& plant) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + path;
    // The whole file is read at once and decoded as UTF-8.
    return ParsePlantText(QString::fromUtf8(f.readAll()), plant);
}

QString ParseVariablesCsv(const QString& text, PlantModel& plant) {
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        // A header is skipped only on the first line and only when it starts with name; in any
        // case.
        if (line.isEmpty() ||
            (n == 0 && line.startsWith(QStringLiteral("name;"), Qt::CaseInsensitive)))
            continue;
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        const QStringList c = line.split(u';');
        // 32 columns are the name plus slots 0 to 30; an optional 33rd column names the kind.
        if (c.size() != 32 && c.size() != 33)
            return where + QStringLiteral("expected the name, 31 fields and optionally the kind");
        const QString& name = c[0];
        if (name.isEmpty() || name.contains(u'.') || name.contains(u'#') || plant.find(name))
            return where + QStringLiteral("bad or repeated variable name ") + name;
        const auto kind =
            c.size() == 33 ? PlantModel::kindFromName(c[32]) : PlantModel::Kind::Constant;
        if (!kind) return where + QStringLiteral("unknown kind ") + c[32];
        bool lowOk = false, highOk = false;
        // The range comes from slot 22 (lla) and slot 19 (hha); c is offset by one for the name. A
        // column that is not a number falls back to 0 for low, and a high not above low falls back
        // to 100. Example: lla 5 and hha 3 give the range 5..100.
        const double low = c[1 + 22].toDouble(&lowOk);
        const double high = c[1 + 19].toDouble(&highOk);
        PlantModel::Variable& v =
            plant.addVariable(name, *kind, lowOk ? low : 0, highOk && high > low ? high : 100, 60);
        // Slots 1 to 30 replace the defaults from addVariable, including the limit slots, so the
        // write below picks its status from the table's own limits.
        for (int slot = 1; slot < 31; ++slot)
            v.fields[size_t(slot)] = c[1 + slot];
        // The value is written last through write(), so a numeric value sets the current value and
        // date, and any other text is stored as it is.
        plant.write(name, c[1]);
    }
    return {};
}

QString ReadVariablesCsv(const QString& path, PlantModel& plant) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + path;
    return ParseVariablesCsv(QString::fromUtf8(f.readAll()), plant);
}

} // namespace plantsim
