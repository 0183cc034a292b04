/*
 * Turns the trend chart's text-valued settings into numbers, flags and instants. Small helpers
 * compare whole words without case, split lists and read finite numbers. Each parser builds on
 * these helpers and falls back to a default rather than failing on unreadable text. chartTimingOf
 * combines several settings: the refresh period, the sample period and type, where the history
 * starts relative to the given now, the span, and the startQueryX override.
 */
#include "objects/ChartTextSettings.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <cmath>

namespace qarn {

namespace {

// Compares the whole string, ignoring case, so "Dashed" does not match "Dash".
bool isAny(const QString& text, std::initializer_list<const char16_t*> words) {
    for (const char16_t* w : words)
        if (text.compare(QStringView(w), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A run of whitespace, commas, semicolons, plus signs or bars counts as one separator, and empty
// pieces are dropped, so " Dash, +2 " gives "Dash" and "2".
QStringList wordsOf(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s,;+|]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

// Trims the text first and rejects infinite or not-a-number results, so callers only see finite
// values.
std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Index i names the button at bit 1 << i of ChartButton; chartButtonName and enabledButtonsOf both
// rely on this order.
const char* const kButtonNames[] = {"Live",    "Pause", "ZoomIn", "ZoomOut", "Back", "Forward",
                                    "Ruler",   "Legend", "Pens",  "Csv",     "Png",  "Print"};

} // namespace

std::optional<qint64> durationMs(const QString& raw) {
    const QString text = raw.trimmed();
    if (text.isEmpty()) return std::nullopt;
    double seconds = 0;
    // Clock form: each part multiplies the total by 60 before adding, so "01:30:00" is 5400 s. Two
    // parts are hours and minutes, through the extra times 60 below: "01:30" first gives 90, then
    // 5400 s. Any part may have a fraction; a negative part fails.
    if (text.contains(u':')) {
        const QStringList parts = text.split(u':');
        if (parts.size() > 3) return std::nullopt;
        for (const QString& part : parts) {
            const std::optional<double> v = numberOf(part);
            if (!v || *v < 0) return std::nullopt;
            seconds = seconds * 60 + *v;
        }
        if (parts.size() == 2) seconds *= 60; // hh:mm
    } else {
        static const QRegularExpression part(
            QStringLiteral("^\\s*(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*(ms|min|sec|s|m|h|d)?"),
            QRegularExpression::CaseInsensitiveOption);
        QString rest = text;
        // Each pass takes one number with its optional unit, so "1h30m" is 3600 + 1800 = 5400 s.
        // No unit, "s" or "sec" keep the factor at 1. Leftover text that does not match ends the
        // parse with nothing.
        while (!rest.trimmed().isEmpty()) {
            const QRegularExpressionMatch m = part.match(rest);
            if (!m.hasMatch()) return std::nullopt;
            const double v = m.captured(1).toDouble();
            const QString unit = m.captured(2).toLower();
            double factor = 1;
            if (unit == u"ms") factor = 0.001;
            else if (unit == u"m" || unit == u"min") factor = 60;
            else if (unit == u"h") factor = 3600;
            else if (unit == u"d") factor = 86400;
            seconds += v * factor;
            rest = rest.mid(m.capturedLength(0));
        }
    }
    // Rounds to whole milliseconds, so "0.0004" becomes 0 and is rejected below, like an explicit
    // zero.
    const double ms = std::round(seconds * 1000);
    if (ms <= 0 || ms > 3.2e12) return std::nullopt; // beyond a century is a typing error
    return qint64(ms);
}

SampleType sampleTypeOf(const QString& text) {
    return isAny(text.trimmed(), {u"Change", u"Changes", u"OnChange"}) ? SampleType::Change
                                                                        : SampleType::Value;
}

const char* chartButtonName(ChartButton button) {
    // Matches single bits only, so AllButtons or any combination of bits gives the empty name.
    for (int i = 0; i < 12; ++i)
        if (button == (1u << i)) return kButtonNames[i];
    return "";
}

unsigned enabledButtonsOf(const QString& raw) {
    const QString text = raw.trimmed();
    // The all and none words are tested against the whole text first, so "1" and "0" never reach
    // the name loop.
    if (text.isEmpty() || isAny(text, {u"All", u"1", u"-1", u"True"})) return AllButtons;
    if (isAny(text, {u"None", u"0", u"False"})) return 0;
    unsigned buttons = 0;
    for (const QString& word : wordsOf(text))
        for (int i = 0; i < 12; ++i)
            if (word.compare(QLatin1String(kButtonNames[i]), Qt::CaseInsensitive) == 0)
                buttons |= 1u << i;
    return buttons;
}

PenStyle penStyleOf(const QString& text) {
    PenStyle s;
    for (const QString& word : wordsOf(text)) {
        if (const std::optional<double> n = numberOf(word)) {
            // Rounded and clamped: "2.6" gives 3, "0" gives 1 and "25" gives 10. A later number or
            // dash word overrides an earlier one. The step, point and hidden flags only ever turn
            // on.
            s.width = int(std::clamp(std::lround(*n), 1L, 10L));
        } else if (isAny(word, {u"Solid", u"Line"})) {
            s.dash = PenStyle::Solid;
        } else if (isAny(word, {u"Dash", u"Dashed"})) {
            s.dash = PenStyle::DashLine;
        } else if (isAny(word, {u"Dot", u"Dotted"})) {
            s.dash = PenStyle::DotLine;
        } else if (isAny(word, {u"DashDot"})) {
            s.dash = PenStyle::DashDotLine;
        } else if (isAny(word, {u"DashDotDot"})) {
            s.dash = PenStyle::DashDotDotLine;
        } else if (isAny(word, {u"Step", u"Steps"})) {
            s.steps = true;
        } else if (isAny(word, {u"Points", u"Point", u"Dots"})) {
            s.points = true;
        } else if (isAny(word, {u"None", u"Hidden"})) {
            s.hidden = true;
        }
    }
    return s;
}

ChartTiming chartTimingOf(const ChartSettings& s, const QDateTime& now) {
    ChartTiming t;
    // A non-finite or non-positive refresh time keeps the default of 1000 ms. Values below 100 are
    // read as seconds: 2 becomes 2000 ms and 500 stays 500 ms. 0.05 gives 50 ms, which the clamp
    // raises to 100.
    if (const double r = s.refreshTime; std::isfinite(r) && r > 0) {
        // Milliseconds; small values can only have meant seconds.
        const double ms = r < 100 ? r * 1000 : r;
        t.refreshMs = qint64(std::clamp(ms, 100.0, 3'600'000.0));
    }
    // An unreadable sample time follows the refresh period worked out just above, so this step
    // must come after it.
    t.sampleMs = durationMs(s.gridXSampleTime).value_or(t.refreshMs);
    t.sampleType = sampleTypeOf(s.gridXSampleType);

    // How far back the history starts.
    const double days = numberOf(s.gridXStartBeforeDays).value_or(0);
    const double hours = numberOf(s.gridXStartBeforeHours).value_or(0);
    const double minutes = numberOf(s.gridXStartBeforeMinutes).value_or(0);
    std::optional<QDateTime> from;
    const QString clockText = s.gridXStartBeforeTime.trimmed();
    QTime clock = QTime::fromString(clockText, QStringLiteral("H:mm:ss"));
    if (!clock.isValid()) clock = QTime::fromString(clockText, QStringLiteral("H:mm"));
    if (clock.isValid()) {
        // A clock time wins over hours and minutes. With now at 07:00, days 0 and "08:00", today's
        // 08:00 lies ahead, so the start moves back to yesterday's 08:00. Negative days count as
        // zero.
        from = QDateTime(now.date().addDays(-qint64(std::max(0.0, days))), clock);
        if (*from > now) from = from->addDays(-1);
    } else if (days > 0 || hours > 0 || minutes > 0) {
        // Without a clock time the parts add up: 1 day and 2 hours go 26 × 3,600,000 ms back from
        // now.
        from = now.addMSecs(-qint64(((days * 24 + hours) * 60 + minutes) * 60'000));
    }

    // An explicit span wins. Otherwise the span runs from the start to now, and is at least one
    // minute. With neither, the default width stays and the history starts one span before now.
    if (const std::optional<qint64> span = durationMs(s.gridXTimeSpan)) t.spanMs = *span;
    else if (from) t.spanMs = std::max<qint64>(60'000, from->msecsTo(now));
    if (!from) from = now.addMSecs(-t.spanMs);

    const QString startQuery = s.startQueryX.trimmed();
    // Any of these words turns the history off. Text that matches none of the patterns below
    // leaves the computed start as it is.
    if (isAny(startQuery, {u"None", u"0", u"No", u"False"})) {
        from.reset();
    } else if (!startQuery.isEmpty()) {
        for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
                                    "yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd HH:mm", "yyyy/MM/dd",
                                    "yyyy-MM-ddTHH:mm:ss"}) {
            const QDateTime at = QDateTime::fromString(startQuery, QLatin1String(pattern));
            if (at.isValid()) {
                from = at;
                break;
            }
        }
    }
    t.historyFrom = from;
    return t;
}

int titleAlignmentOf(const QString& raw) {
    const QString text = raw.trimmed();
    if (isAny(text, {u"Left", u"0"})) return Qt::AlignLeft;
    if (isAny(text, {u"Right", u"1"})) return Qt::AlignRight;
    return Qt::AlignHCenter;
}

int decimalsOf(const QString& format) {
    const qsizetype point = format.indexOf(u'.');
    // Without a point, an empty format gives 2 decimals and any other text gives 0. With a point,
    // the run of '0' and '#' after it is counted, so "#,##0.0#" gives 2.
    if (point < 0) return format.trimmed().isEmpty() ? 2 : 0;
    int n = 0;
    for (qsizetype i = point + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#');
         ++i)
        ++n;
    return std::min(n, 10);
}

QString timeLabelPatternOf(const QString& format, qint64 spanMs) {
    QString pattern = format.trimmed();
    if (!pattern.isEmpty()) return pattern.replace(QStringLiteral("nn"), QStringLiteral("mm"));
    // Spans up to ten minutes show seconds, spans up to a day show hours and minutes, and longer
    // spans add day and month.
    if (spanMs <= 10 * 60'000) return QStringLiteral("HH:mm:ss");
    if (spanMs <= 86'400'000) return QStringLiteral("HH:mm");
    return QStringLiteral("dd/MM HH:mm");
}

} // namespace qarn
