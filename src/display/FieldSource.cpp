#include "display/FieldSource.h"

#include "display/ValueConversion.h"

namespace qarn {

FieldSource::FieldSource(ReadState& state, const IniDocument& document, QString section,
                         double unitFactor, bool stopsAtBadNumber)
    : state_(state), document_(&document), section_(document.section(section)),
      unitFactor_(unitFactor), stopsAtBadNumber_(stopsAtBadNumber),
      where_(QStringLiteral("section [%1]").arg(section)) {}

FieldSource::FieldSource(ReadState& state, const TaggedLine& line, int lineNumber,
                         double unitFactor, bool stopsAtBadNumber)
    : state_(state), line_(&line), unitFactor_(unitFactor), stopsAtBadNumber_(stopsAtBadNumber),
      where_(QStringLiteral("line %1").arg(lineNumber)) {}

QStringView FieldSource::keyName(FieldKey key) const {
    return line_ ? key.v2 : key.v1;
}

namespace {
// The key and default texts outlive each look-up, so they are lent, not copied.
QString borrowed(QStringView text) {
    return QString::fromRawData(text.data(), text.size());
}
} // namespace

std::optional<QString> FieldSource::raw(FieldKey key, QStringView version1Default) {
    if (abandoned_) return std::nullopt;
    if (line_) return line_->value(key.v2).toString();
    return document_->readValue(section_, borrowed(key.v1), borrowed(version1Default));
}

QString FieldSource::describe() const {
    if (subjectKind_ && subjectName_.isEmpty())
        return kindName(*subjectKind_) + QStringLiteral(": ");
    if (subjectKind_)
        return QStringLiteral("%1 \"%2\": ").arg(kindName(*subjectKind_), subjectName_);
    return subject_.isEmpty() ? QString() : subject_ + QStringLiteral(": ");
}

void FieldSource::badNumber(QStringView key, const QString& value) {
    const QString what =
        value.trimmed().isEmpty()
            ? QStringLiteral("\"%1\" is missing or empty where a number is expected").arg(key)
            : QStringLiteral("\"%1\" holds \"%2\", which is not a number").arg(key, value);
    const QString consequence =
        stopsAtBadNumber_
            ? QStringLiteral("; the rest of the object is not read and it is not shown")
            : QStringLiteral("; the field keeps its previous value");
    state_.report(DisplayProblem::Kind::NotANumber, where_, describe() + what + consequence);
    if (stopsAtBadNumber_) abandoned_ = true;
}

void FieldSource::reportNotANumber(QStringView key, QStringView value) {
    if (!abandoned_) badNumber(key, value.toString());
}

void FieldSource::report(DisplayProblem::Kind kind, const QString& message) {
    state_.report(kind, where_, describe() + message);
}

QString FieldSource::text(FieldKey key, QStringView version1Default) {
    return raw(key, version1Default).value_or(QString());
}

void FieldSource::text(FieldKey key, QString& out, QStringView version1Default) {
    if (std::optional<QString> v = raw(key, version1Default)) out = std::move(*v);
}

template <class T, class Convert>
bool FieldSource::convertInto(FieldKey key, QStringView version1Default, T& out, Convert convert) {
    const std::optional<QString> v = raw(key, version1Default);
    if (!v) return false;
    if (const auto n = convert(*v)) {
        out = *n;
        return true;
    }
    // An absent value counts only where it ends the object: elsewhere a missing
    // key simply leaves the field at its default.
    if (stopsAtBadNumber_ || !v->trimmed().isEmpty()) badNumber(keyName(key), *v);
    return false;
}

std::optional<double> FieldSource::number(FieldKey key, QStringView version1Default) {
    double n = 0;
    if (convertInto(key, version1Default, n, ValueConversion::toDouble)) return n;
    return std::nullopt;
}

bool FieldSource::int16(FieldKey key, qint16& out, QStringView version1Default) {
    return convertInto(key, version1Default, out, ValueConversion::toInt16);
}

bool FieldSource::int32(FieldKey key, qint32& out, QStringView version1Default) {
    return convertInto(key, version1Default, out, ValueConversion::toInt32);
}

bool FieldSource::real(FieldKey key, double& out, QStringView version1Default) {
    return convertInto(key, version1Default, out, ValueConversion::toDouble);
}

bool FieldSource::boolean(FieldKey key, bool& out, QStringView version1Default) {
    return convertInto(key, version1Default, out, ValueConversion::toBool);
}

bool FieldSource::coordinate(FieldKey key, double& out, QStringView version1Default) {
    const std::optional<double> n = number(key, version1Default);
    if (n) out = *n / unitFactor_;
    return n.has_value();
}

void FieldSource::loadCode(const QString& fileName, QStringView key, QString& text) {
    if (std::optional<QString> content = state_.files.read(fileName)) {
        text = std::move(*content);
        return;
    }
    text.clear();
    state_.report(DisplayProblem::Kind::MissingFile, where_,
                  describe() +
                      QStringLiteral("code file \"%1\" named by \"%2\" cannot be read (%3)")
                          .arg(fileName, key, state_.files.pathOf(fileName)));
}

void FieldSource::codeFile(FieldKey key, CodeText& out) {
    const std::optional<QString> name = raw(key, {});
    if (!name || name->isEmpty()) return;
    out.file = *name;
    loadCode(out.file, keyName(key), out.text);
}

void FieldSource::codePair(FieldKey plain, QStringView numberedVersion2Key, CodeText& out) {
    const std::optional<QString> name = raw(plain, {});
    if (!name || name->isEmpty()) return;
    if (line_) {
        const QString numbered = line_->value(numberedVersion2Key).toString();
        if (!numbered.isEmpty()) {
            out.numberedFile = numbered;
            loadCode(numbered, numberedVersion2Key, out.numberedText);
        }
    }
    out.file = *name;
    loadCode(out.file, keyName(plain), out.text);
}

void FieldSource::pictureFile(FieldKey key, QString& file, QString& path) {
    const std::optional<QString> name = raw(key, {});
    if (!name || name->isEmpty()) return;
    file = *name;
    path = state_.files.pathOf(file);
    if (!state_.files.exists(file))
        state_.report(DisplayProblem::Kind::MissingFile, where_,
                      describe() +
                          QStringLiteral("picture file \"%1\" named by \"%2\" does not exist (%3)")
                              .arg(file, keyName(key), path));
}

} // namespace qarn
