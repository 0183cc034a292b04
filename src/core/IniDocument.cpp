#include "core/IniDocument.h"

#include "core/Windows1252.h"

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin);
}

QString fold(QStringView s) { return trimBlanks(s).toString().toCaseFolded(); }

QString withoutLineBreaks(QString value) {
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

IniDocument IniDocument::parse(const QByteArray& bytes) {
    IniDocument doc;
    const QString text = Windows1252::decode(bytes);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype nl = text.indexOf(u'\n', start);
        if (nl < 0) {
            doc.lines_.push_back(classify(text.mid(start), {}));
            break;
        }
        const bool crlf = nl > start && text[nl - 1] == u'\r';
        const qsizetype contentEnd = crlf ? nl - 1 : nl;
        doc.lines_.push_back(
            classify(text.mid(start, contentEnd - start), crlf ? QByteArray("\r\n") : QByteArray("\n")));
        start = nl + 1;
    }
    doc.reindex();
    return doc;
}

IniDocument::Line IniDocument::classify(QString text, QByteArray end) {
    Line line;
    line.end = std::move(end);
    const QStringView body = trimBlanks(text);
    if (body.startsWith(u'[')) {
        const qsizetype close = body.indexOf(u']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(body.mid(1, close - 1)).toString();
        }
    } else if (body.startsWith(u';')) {
        line.kind = LineKind::Comment;
    } else {
        const qsizetype eq = text.indexOf(u'=');
        if (eq >= 0) {
            const QStringView key = trimBlanks(QStringView(text).left(eq));
            if (!key.isEmpty()) {
                line.kind = LineKind::Key;
                line.name = key.toString();
                line.valueStart = eq + 1;
            }
        }
    }
    line.text = std::move(text);
    return line;
}

void IniDocument::reindex() {
    sections_.clear();
    SectionIndex* current = nullptr;
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Section) {
            const QString key = fold(line.name);
            auto it = sections_.find(key);
            if (it == sections_.end()) {
                it = sections_.insert(key, SectionIndex{});
                it->header = i;
                it->last = i;
                current = &*it;
            } else {
                // A later section of the same name is invisible to reads and writes.
                current = nullptr;
            }
            continue;
        }
        if (!current)
            continue;
        if (!trimBlanks(line.text).isEmpty())
            current->last = i;
        if (line.kind == LineKind::Key) {
            const QString key = fold(line.name);
            if (!current->keys.contains(key))
                current->keys.insert(key, i);
        }
    }
}

const IniDocument::SectionIndex* IniDocument::findSection(const QString& section) const {
    auto it = sections_.constFind(fold(section));
    return it == sections_.constEnd() ? nullptr : &*it;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const SectionIndex* s = findSection(section);
    if (!s)
        return std::nullopt;
    auto it = s->keys.constFind(fold(key));
    if (it == s->keys.constEnd())
        return std::nullopt;
    const Line& line = lines_[*it];
    QStringView v = trimBlanks(QStringView(line.text).mid(line.valueStart));
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

QString IniDocument::readValue(const QString& section, const QString& key,
                               const QString& defaultValue) const {
    const std::optional<QString> v = value(section, key);
    return (v ? *v : defaultValue).left(kMaxValueLength);
}

QStringList IniDocument::sectionNames() const {
    QStringList names;
    for (const Line& line : lines_) {
        if (line.kind == LineKind::Section)
            names.append(line.name);
    }
    return names;
}

QStringList IniDocument::keyNames(const QString& section) const {
    QStringList names;
    const SectionIndex* s = findSection(section);
    if (!s)
        return names;
    for (qsizetype i = s->header + 1; i <= s->last; ++i) {
        if (lines_[i].kind == LineKind::Key && s->keys.value(fold(lines_[i].name)) == i)
            names.append(lines_[i].name);
    }
    return names;
}

QByteArray IniDocument::newLineEnd() const {
    for (const Line& line : lines_) {
        if (!line.end.isEmpty())
            return line.end;
    }
    return QByteArrayLiteral("\r\n");
}

void IniDocument::terminateLine(qsizetype index) {
    if (index >= 0 && lines_[index].end.isEmpty())
        lines_[index].end = newLineEnd();
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QString clean = withoutLineBreaks(value);
    const QString sectionName = trimBlanks(withoutLineBreaks(section)).toString();
    const QString keyName = trimBlanks(withoutLineBreaks(key)).toString();
    const QByteArray end = newLineEnd();

    if (const SectionIndex* s = findSection(sectionName)) {
        auto it = s->keys.constFind(fold(keyName));
        if (it != s->keys.constEnd()) {
            Line& line = lines_[*it];
            line.text = line.name + u'=' + clean;
            line.valueStart = line.name.size() + 1;
            return;
        }
        const qsizetype after = s->last;
        terminateLine(after);
        lines_.insert(lines_.begin() + after + 1, classify(keyName + u'=' + clean, end));
    } else {
        terminateLine(qsizetype(lines_.size()) - 1);
        lines_.push_back(classify(u'[' + sectionName + u']', end));
        lines_.push_back(classify(keyName + u'=' + clean, end));
    }
    reindex();
}

QString IniDocument::addValue(const QString& section, const QString& key, const QString& value) {
    QString candidate = key;
    for (int n = 2; this->value(section, candidate).has_value(); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(key).arg(n);
    setValue(section, candidate, value);
    return candidate;
}

QByteArray IniDocument::serialize() const {
    QByteArray out;
    for (const Line& line : lines_) {
        out += Windows1252::encode(line.text);
        out += line.end;
    }
    return out;
}
