#include "display/TaggedLine.h"

namespace qarn {

const QString TaggedLine::kSeparator = QString::fromUtf16(u"\u00C4\u00A7\u00E6\u00E3");

namespace {

// The separator's first character is rare in text; look for it and check the
// other three, which is far cheaper than a general substring search.
qsizetype findSeparator(QStringView line, qsizetype from) {
    const QString& sep = TaggedLine::kSeparator;
    const char16_t* data = line.utf16();
    const qsizetype n = line.size();
    for (qsizetype i = from; i + 3 < n; ++i) {
        if (data[i] == sep[0].unicode() && data[i + 1] == sep[1].unicode() &&
            data[i + 2] == sep[2].unicode() && data[i + 3] == sep[3].unicode())
            return i;
    }
    return -1;
}

char16_t folded(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}

bool sameKey(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && folded(a[i].unicode()) != folded(b[i].unicode())) return false;
    }
    return true;
}

} // namespace

size_t qHash(const TaggedLine::KeyView& key, size_t seed) {
    // Setting bit 5 folds the letters of ASCII and Latin-1; keys that differ
    // otherwise but meet here are told apart by the comparison.
    size_t h = seed ^ size_t(key.text.size());
    for (QChar c : key.text)
        h = (h ^ (c.unicode() | 0x20u)) * 0x100000001b3ull;
    return h;
}

bool operator==(const TaggedLine::KeyView& a, const TaggedLine::KeyView& b) {
    return sameKey(a.text, b.text);
}

TaggedLine::TaggedLine(QStringView line) : line_(line) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype sep = findSeparator(line_, start);
        const qsizetype end = sep < 0 ? line_.size() : sep;
        const qsizetype colon = line_.mid(start, end - start).indexOf(u':');
        pieces_.push_back({start, end - start, colon});
        if (sep < 0) break;
        start = sep + kSeparator.size();
    }
    // Long lines (a trend chart has hundreds of values) are looked up through a
    // hash; for short ones a scan is cheaper.
    if (pieces_.size() > kScanLimit) {
        index_.reserve(qsizetype(pieces_.size()));
        for (qsizetype i = 1; i < qsizetype(pieces_.size()); ++i) {
            const Piece& p = pieces_[i];
            if (p.colon < 0) continue;
            const KeyView key{line_.mid(p.start, p.colon)};
            if (!index_.contains(key)) index_.insert(key, i);
        }
    }
}

qsizetype TaggedLine::find(QStringView key) const {
    if (!index_.isEmpty()) return index_.value(KeyView{key}, -1);
    for (qsizetype i = 1; i < qsizetype(pieces_.size()); ++i) {
        const Piece& p = pieces_[i];
        if (p.colon == key.size() && sameKey(line_.mid(p.start, p.colon), key)) return i;
    }
    return -1;
}

QStringView TaggedLine::value(QStringView key) const {
    const qsizetype i = find(key);
    if (i < 0) return {};
    const Piece& p = pieces_[i];
    return line_.mid(p.start + p.colon + 1, p.size - p.colon - 1);
}

QStringView TaggedLine::untaggedValue(QStringView key) const {
    const QString pattern = key.toString() + u':';
    const qsizetype at = line_.indexOf(pattern, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype start = at + pattern.size();
    const qsizetype next = findSeparator(line_, at + 1);
    // A value running past its end (no separator after it) reaches the line's end.
    const qsizetype end = next < start ? line_.size() : next;
    return line_.mid(start, end - start);
}

std::vector<QStringView> TaggedLine::piecesAfter(QStringView key) const {
    std::vector<QStringView> out;
    const qsizetype i = find(key);
    if (i < 0) return out;
    for (qsizetype j = i + 1; j < qsizetype(pieces_.size()); ++j)
        out.push_back(pieceText(pieces_[j]));
    return out;
}

QString obtener_Valor_DesntroDeLinea(QStringView linea, QStringView clave) {
    return TaggedLine(linea).value(clave).toString();
}

QString obtener_Valor_DesntroDeLinea_EXEPCION_A_ERROR(QStringView linea, QStringView clave) {
    return TaggedLine(linea).untaggedValue(clave).toString();
}

} // namespace qarn
