// The INI document on arbitrary bytes: read it, write a key back, and read the
// written document again.
//
// Input: section NUL key NUL value NUL document (missing parts are empty).
// The key is written as given, and the value also goes to the first key of the
// document's first section, so both the added line and the line rewritten in
// place are tried. Where the names can be written at all (a key with no "=",
// not opening with "[" or ";", not blank; a section name with no "]"), the
// written document must read back the value as the profile-string read gives
// it, and every other key must read as before.

#include "core/IniDocument.h"
#include "core/Windows1252.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

using namespace qarn;

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Only blanks and tabs count around names and values, as for the system's reader.
QString trimmedBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// A name as the file will hold it: in the code page, line breaks as blanks, trimmed.
QString storedName(const QString& name) {
    QString stored = Windows1252::decode(Windows1252::encode(name));
    stored.replace(u'\r', u' ').replace(u'\n', u' ');
    return trimmedBlanks(stored);
}

bool writableSection(const QString& section) {
    return !storedName(section).contains(u']');
}

bool writableKey(const QString& key) {
    const QString name = storedName(key);
    return !name.isEmpty() && !name.contains(u'=') && !name.startsWith(u'[') &&
           !name.startsWith(u';');
}

// What the profile-string read gives back for a written value: line breaks
// became blanks, blanks around it are dropped, and one pair of matching quotes.
QString readBack(const QString& value) {
    QString text = Windows1252::decode(Windows1252::encode(value));
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    text = trimmedBlanks(text);
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
        text.back() == text.front())
        text = text.sliced(1, text.size() - 2);
    return text;
}

struct Entry {
    QString section;
    QString key;
    std::optional<QString> value;
};

// Every key of every section as the document reads it, up to a bound that
// keeps each run short.
QList<Entry> entries(const IniDocument& document) {
    QList<Entry> all;
    for (const QString& section : document.sectionNames()) {
        for (const QString& key : document.keyNames(section)) {
            if (all.size() == 256) return all;
            all.append({section, key, document.value(section, key)});
        }
    }
    return all;
}

bool sameName(const QString& a, const QString& b) {
    return Windows1252::equalIgnoringCase(Windows1252::encode(storedName(a)),
                                          Windows1252::encode(storedName(b)));
}

// Writes one key and checks the document, and the document read again.
void writeAndCheck(IniDocument document, const QString& section, const QString& key,
                   const QString& value) {
    const QList<Entry> before = entries(document);
    document.setValue(section, key, value);
    const IniDocument reread = IniDocument::parse(document.serialize());
    // Names that cannot be written make lines of another kind (a section
    // header, another key): nothing can be promised of those.
    if (!writableSection(section) || !writableKey(key)) return;
    for (const IniDocument* d : {&std::as_const(document), &reread}) {
        require(d->value(section, key) == readBack(value));
        for (const Entry& e : before) {
            if (sameName(e.section, section) && sameName(e.key, key)) continue;
            require(d->value(e.section, e.key) == e.value);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype nul = input.indexOf('\0', start);
        if (nul < 0) break;
        parts.append(input.mid(start, nul - start));
        start = nul + 1;
    }
    while (parts.size() < 3)
        parts.append(QByteArray());
    const QString section = Windows1252::decode(parts[0]);
    const QString key = Windows1252::decode(parts[1]);
    const QString value = Windows1252::decode(parts[2]);
    const IniDocument document = IniDocument::parse(input.mid(start));

    (void)document.readValue(section, key, QStringLiteral("default"));
    writeAndCheck(document, section, key, value);
    const QStringList sections = document.sectionNames();
    if (!sections.isEmpty()) {
        const QStringList keys = document.keyNames(sections.front());
        if (!keys.isEmpty()) writeAndCheck(document, sections.front(), keys.front(), value);
    }
    (void)IniDocument(document).addValue(section, key, value);
    return 0;
}
