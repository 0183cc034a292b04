/*
 * Holds an INI file as its raw bytes plus a line index, so reads search the index and edits change
 * only the bytes they must. `parse` stores the bytes and calls `index`, which classes each line as
 * a section header, comment, key or other, and maps each section name to its first header. Every
 * edit goes through `splice`, which rewrites the text and indexes it again, so comments, blank
 * lines and line ends that an edit does not touch come back from `serialize` byte for byte. Names
 * and values pass to and from the text through Windows-1252.
 */
#include "core/IniDocument.h"

#include "core/Windows1252.h"

#include <QVarLengthArray>

namespace qarn {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed, so a bare CR at a line's end stays in its text.
QByteArrayView trimBlanks(QByteArrayView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

// A section or key name in the file's code page, without the blanks around
// it; line breaks become blanks, as in values. Short names, the usual ones,
// need no allocation: look-ups are the hot path of reading a display file.
class EncodedName {
public:
    // Each character maps to one byte, so the buffer is sized to the name; CR and LF become blanks
    // before the trim, so "Dia 3\n" looks up "Dia 3".
    explicit EncodedName(QStringView name) {
        bytes_.resize(name.size());
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char c = Windows1252::encode(name[i]);
            bytes_[i] = (c == '\r' || c == '\n') ? ' ' : c;
        }
    }
    QByteArrayView view() const {
        return trimBlanks(QByteArrayView(bytes_.constData(), bytes_.size()));
    }
    QByteArray bytes() const { return view().toByteArray(); }

private:
    QVarLengthArray<char, 128> bytes_;
};

// Line breaks become blanks, so a written value never spans more than one line of the file.
QByteArray encodedValue(const QString& value) {
    QByteArray bytes = Windows1252::encode(value);
    bytes.replace('\r', ' ');
    bytes.replace('\n', ' ');
    return bytes;
}

} // namespace

IniDocument IniDocument::parse(const QByteArray& bytes) {
    IniDocument doc;
    doc.text_ = bytes;
    doc.index();
    return doc;
}

void IniDocument::index() {
    lines_.clear();
    sections_.clear();
    const QByteArrayView all(text_);
    // One line per LF, plus one for a last line without it.
    lines_.reserve(all.count('\n') + 1);
    SectionRange* current = nullptr;
    qsizetype start = 0;
    while (start < all.size()) {
        Line line;
        line.start = qint32(start);
        const qsizetype nl = all.indexOf('\n', start);
        if (nl < 0) {
            line.length = qint32(all.size() - start);
        } else {
            // A CR just before the LF belongs to the line end, so CR LF counts as two bytes; the
            // last line with no LF gets no end length, which `closingEnd` checks for.
            line.endLength = nl > start && all[nl - 1] == '\r' ? 2 : 1;
            line.length = qint32(nl + 1 - start - line.endLength);
        }
        start += line.length + line.endLength;

        const QByteArrayView text = all.sliced(line.start, line.length);
        const QByteArrayView body = trimBlanks(text);
        const auto setName = [&](QByteArrayView name) {
            const QByteArrayView trimmed = trimBlanks(name);
            // Name offsets are kept relative to the line's start, so the name can be sliced back
            // out of the line text.
            line.nameStart = qint32(trimmed.data() - text.data());
            line.nameLength = qint32(trimmed.size());
        };
        if (body.startsWith('[')) {
            // Text after the closing bracket is ignored, so "[Dia 3] x" is section "Dia 3"; a "["
            // with no "]" leaves the line unclassed.
            if (const qsizetype close = body.indexOf(']'); close > 0) {
                line.kind = LineKind::Section;
                setName(body.sliced(1, close - 1));
            }
        } else if (body.startsWith(';')) {
            line.kind = LineKind::Comment;
        } else if (const qsizetype eq = text.indexOf('=');
                   eq >= 0 && !trimBlanks(text.first(eq)).isEmpty()) {
            line.kind = LineKind::Key;
            setName(text.first(eq));
        }

        const qsizetype i = qsizetype(lines_.size());
        lines_.push_back(line);
        if (line.kind == LineKind::Section) {
            const NameKey key{lineName(line)};
            // A later section of the same name is invisible to reads and writes.
            current =
                sections_.contains(key) ? nullptr : &*sections_.insert(key, SectionRange{i, i, {}});
        } else if (current && !body.isEmpty()) {
            // A section ends at its last non-blank line, comments included, so trailing blank
            // lines fall outside it and keys added later go in before them; lines before the first
            // header belong to no section.
            current->last = i;
        }
    }
}

const IniDocument::SectionRange* IniDocument::findSection(QByteArrayView section) const {
    auto it = sections_.constFind(NameKey{section});
    return it == sections_.constEnd() ? nullptr : &*it;
}

qsizetype IniDocument::findKey(const SectionRange& range, QByteArrayView key) const {
    // Sections spanning more than 32 lines get a key table, built on the first search and dropped
    // with sections_ at the next index; only the first line of a repeated key enters it, just as
    // the scan stops at the first match.
    constexpr qsizetype kScanLimit = 32;
    if (range.last - range.header > kScanLimit) {
        if (!range.keys) {
            range.keys = std::make_shared<QHash<NameKey, qsizetype>>();
            for (qsizetype i = range.header + 1; i <= range.last; ++i) {
                const NameKey name{lineName(lines_[i])};
                if (lines_[i].kind == LineKind::Key && !range.keys->contains(name))
                    range.keys->insert(name, i);
            }
        }
        return range.keys->value(NameKey{key}, -1);
    }
    for (qsizetype i = range.header + 1; i <= range.last; ++i) {
        if (lines_[i].kind == LineKind::Key &&
            Windows1252::equalIgnoringCase(lineName(lines_[i]), key))
            return i;
    }
    return -1;
}

qsizetype IniDocument::findKey(const QString& section, const QString& key) const {
    const SectionRange* s = findSection(EncodedName(section).view());
    return s ? findKey(*s, EncodedName(key).view()) : -1;
}

IniDocument::Section IniDocument::section(const QString& name) const {
    Section s;
    s.range_ = findSection(EncodedName(name).view());
    return s;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    return value(this->section(section), key);
}

std::optional<QString> IniDocument::value(Section section, const QString& key) const {
    const qsizetype index = section.range_ ? findKey(*section.range_, EncodedName(key).view()) : -1;
    if (index < 0) return std::nullopt;
    const Line& line = lines_[index];
    const QByteArrayView text = lineText(line);
    // The value starts after the first "=" that follows the name.
    const qsizetype eq = text.indexOf('=', line.nameStart + line.nameLength);
    QByteArrayView v = trimBlanks(text.sliced(eq + 1));
    // One pair of matching quotes is stripped: 'a b' gives a b, while a mismatched pair or a lone
    // quote stays as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return Windows1252::decode(v.data(), v.size());
}

QString IniDocument::readValue(const QString& section, const QString& key,
                               const QString& defaultValue) const {
    return readValue(this->section(section), key, defaultValue);
}

QString IniDocument::readValue(Section section, const QString& key,
                               const QString& defaultValue) const {
    const std::optional<QString> v = value(section, key);
    // The default is cut to kMaxValueLength as well as a value that was read.
    return (v ? *v : defaultValue).left(kMaxValueLength);
}

QStringList IniDocument::sectionNames() const {
    QStringList names;
    for (const Line& line : lines_) {
        // Every header is listed, so a repeated section name appears once per header even though
        // only the first can be read.
        if (line.kind == LineKind::Section)
            names.append(Windows1252::decode(lineName(line).data(), line.nameLength));
    }
    return names;
}

QStringList IniDocument::keyNames(const QString& section) const {
    QStringList names;
    const SectionRange* s = findSection(EncodedName(section).view());
    if (!s) return names;
    for (qsizetype i = s->header + 1; i <= s->last; ++i) {
        const Line& line = lines_[i];
        // A key repeated in the section is listed once, at its first line, which is the one reads
        // find.
        if (line.kind == LineKind::Key && findKey(*s, lineName(line)) == i)
            names.append(Windows1252::decode(lineName(line).data(), line.nameLength));
    }
    return names;
}

QByteArray IniDocument::closingEnd(const Line& line, const QByteArray& end) const {
    // Only the file's last line can lack an end, so every other line needs nothing added.
    if (line.endLength > 0) return {};
    // A last line ending in a bare CR would take an LF added after it as the
    // end of a CR LF pair, and its value would lose that CR: it gets a pair of
    // its own.
    const QByteArrayView text = lineText(line);
    return !text.isEmpty() && text.back() == '\r' ? QByteArrayLiteral("\r\n") : end;
}

QByteArray IniDocument::lineEnd() const {
    for (const Line& line : lines_) {
        // New lines copy the file's first line end, CR LF or LF; a file without any line end gets
        // CR LF.
        if (line.endLength > 0) return text_.mid(line.start + line.length, line.endLength);
    }
    return QByteArrayLiteral("\r\n");
}

void IniDocument::splice(qsizetype position, qsizetype length, const QByteArray& replacement) {
    // Re-indexing clears sections_, so every SectionRange pointer, key table and Section handle
    // taken before a splice is stale after it; callers return right after splicing.
    QByteArray text = text_;
    text.replace(position, length, replacement);
    text_ = std::move(text);
    index();
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QByteArray sectionName = EncodedName(section).bytes();
    const QByteArray keyName = EncodedName(key).bytes();
    const QByteArray keyLine = keyName + '=' + encodedValue(value);
    const QByteArray end = lineEnd();

    const SectionRange* s = findSection(sectionName);
    if (!s) {
        const QByteArray close = lines_.empty() ? QByteArray() : closingEnd(lines_.back(), end);
        // A missing section is appended at the end of the file; for example, an empty file becomes
        // "[S]\r\nk=v\r\n".
        splice(text_.size(), 0, close + '[' + sectionName + ']' + end + keyLine + end);
        return;
    }
    if (const qsizetype index = findKey(*s, keyName); index >= 0) {
        const Line line = lines_[index];
        // Only the line's text is replaced and its end is kept; the key keeps its name as the file
        // spells it, without indentation or the blanks around it.
        splice(line.start, line.length, lineName(line).toByteArray() + '=' + encodedValue(value));
        return;
    }
    const Line after = lines_[s->last];
    // A missing key goes right after the section's last non-blank line, which first gets a line
    // end if it is the file's last line.
    splice(after.start + after.length + after.endLength, 0, closingEnd(after, end) + keyLine + end);
}

QString IniDocument::addValue(const QString& section, const QString& key, const QString& value) {
    QString candidate = key;
    // With "k" and "k (2)" present, the loop tries "k (3)", finds it free and writes under that
    // name.
    for (int n = 2; findKey(section, candidate) >= 0; ++n)
        candidate = QStringLiteral("%1 (%2)").arg(key).arg(n);
    setValue(section, candidate, value);
    return candidate;
}

QByteArray IniDocument::serialize() const {
    return text_;
}

} // namespace qarn
