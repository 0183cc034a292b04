#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

namespace qarn {

// One line of a version 2 display file: the kind name (or a header's first
// text), then tagged values, each written as separator, key, ":", value and
// ended by the next separator. The separator is "Ä§æã" (bytes C4 A7 E6 E3 in
// Windows-1252) and never occurs inside a value.
//
// The line is cut at its separators once, so each look-up is a scan of short
// pieces instead of a search of the whole line.
class TaggedLine {
public:
    static const QString kSeparator;

    // The view must outlive the TaggedLine.
    explicit TaggedLine(QStringView line);

    QStringView text() const { return line_; }
    // The text before the first separator (the whole line when it has none).
    QStringView head() const { return line_.left(pieces_.front().size); }

    // The tagged value of `key`: the first value written as separator + key +
    // ":" (letter case ignored) up to the next separator, or to the end of the
    // line when the line ends without one. Empty when the tag is absent.
    QStringView value(QStringView key) const;
    bool has(QStringView key) const { return find(key) >= 0; }
    // The same search for key + ":" anywhere on the line, without the leading
    // separator: it also finds the key at the end of a longer key name.
    QStringView untaggedValue(QStringView key) const;
    // The pieces after the separator that ends the value of `key`, cut at every
    // separator (the text after the final separator included); empty when the
    // tag is absent.
    std::vector<QStringView> piecesAfter(QStringView key) const;

    // A key compared and hashed without regard to letter case.
    struct KeyView {
        QStringView text;
    };

private:
    static constexpr qsizetype kScanLimit = 32;
    struct Piece {
        qsizetype start; // first character after the separator (0 for the head)
        qsizetype size;
        qsizetype colon; // offset of the first ':' within the piece, or -1
    };
    qsizetype find(QStringView key) const;
    QStringView pieceText(const Piece& p) const { return line_.mid(p.start, p.size); }

    QStringView line_;
    std::vector<Piece> pieces_;       // pieces_[0] is the head
    QHash<KeyView, qsizetype> index_; // first piece of each key, for long lines
};

size_t qHash(const TaggedLine::KeyView& key, size_t seed);
bool operator==(const TaggedLine::KeyView& a, const TaggedLine::KeyView& b);

// The two look-ups under the names the display window has always used.
QString obtener_Valor_DesntroDeLinea(QStringView linea, QStringView clave);
QString obtener_Valor_DesntroDeLinea_EXEPCION_A_ERROR(QStringView linea, QStringView clave);

} // namespace qarn
