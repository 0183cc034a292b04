#include "display/TaggedLine.h"

const QString TaggedLine::kSeparator = QString::fromUtf16(u"\u00C4\u00A7\u00E6\u00E3");

TaggedLine::TaggedLine(QStringView line) : line_(line) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype sep = line_.indexOf(kSeparator, start);
        const qsizetype end = sep < 0 ? line_.size() : sep;
        const qsizetype colon = line_.mid(start, end - start).indexOf(u':');
        pieces_.push_back({start, end - start, colon});
        if (sep < 0)
            break;
        start = sep + kSeparator.size();
    }
}

qsizetype TaggedLine::find(QStringView key) const {
    for (qsizetype i = 1; i < qsizetype(pieces_.size()); ++i) {
        const Piece& p = pieces_[i];
        if (p.colon == key.size() &&
            line_.mid(p.start, p.colon).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringView TaggedLine::value(QStringView key) const {
    const qsizetype i = find(key);
    if (i < 0)
        return {};
    const Piece& p = pieces_[i];
    return line_.mid(p.start + p.colon + 1, p.size - p.colon - 1);
}

QStringView TaggedLine::untaggedValue(QStringView key) const {
    const QString pattern = key.toString() + u':';
    const qsizetype at = line_.indexOf(pattern, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype start = at + pattern.size();
    const qsizetype next = line_.indexOf(kSeparator, at + 1);
    // A value running past its end (no separator after it) reaches the line's end.
    const qsizetype end = next < start ? line_.size() : next;
    return line_.mid(start, end - start);
}

std::vector<QStringView> TaggedLine::piecesAfter(QStringView key) const {
    std::vector<QStringView> out;
    const qsizetype i = find(key);
    if (i < 0)
        return out;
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
