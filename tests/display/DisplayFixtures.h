#pragma once

// Builders for small display files of both layouts, written the way the design
// tool writes them: Windows-1252 text with CR LF line ends.
#include "core/Windows1252.h"

#include "support/TestFiles.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace qarn {

namespace fixtures {

inline const QString kSep = QString::fromUtf16(u"\u00C4\u00A7\u00E6\u00E3");

using Pairs = std::vector<std::pair<QString, QString>>;

// head, then separator + key + ":" + value for each pair, then the final separator.
inline QString tagged(const QString& head, const Pairs& pairs) {
    QString line = head;
    for (const auto& [key, value] : pairs)
        line += kSep + key + u':' + value;
    return line + kSep;
}

inline QByteArray lines(const QStringList& all) {
    return Windows1252::encode(all.join(QStringLiteral("\r\n")) + "\r\n");
}

// A version 2 file: the eleven header lines, the object lines, then the rest.
struct Version2 {
    Pairs line3{{"MeWidth", "9000"},          {"MeHeight", "6000"}, {"BoxPizarraWidth", "12000"},
                {"BoxPizarraHeight", "8000"}, {"MeTop", "150"},     {"MeLeft", "300"}};
    Pairs line4{{"MeLblTitulo", "Bombas"}, {"MeLblTitulo_S_N", "SI"}, {"MeWindowState", "2"}};
    Pairs line5{{"Nombre_Pizarra", "PANTALLA_BOMBAS"},
                {"Posicion_LEFT_Al_inicio_EN_EJECUCION", "450"},
                {"Posicion_TOP_Al_inicio_EN_EJECUCION", "600"},
                {"BoxPizarraBackColor", "16777215"},
                {"NomCarpetaObj", "Carpeta"}};
    Pairs line6, line7, line8;
    QStringList objects;
    QStringList tail;
    QString count; // "CANT_OBJETOS"; the number of object lines when empty

    QByteArray bytes() const {
        QStringList all{"VERSION 2",
                        "ES_PIZARRA",
                        tagged("", line3),
                        tagged("", line4),
                        tagged("", line5),
                        tagged("", line6),
                        tagged("", line7),
                        tagged("", line8),
                        "",
                        "",
                        tagged("", {{"CANT_OBJETOS",
                                     count.isEmpty() ? QString::number(objects.size()) : count}})};
        all += objects;
        all += tail;
        return lines(all);
    }
};

// A version 1 key file from sections of key = value lines.
struct Version1 {
    std::vector<std::pair<QString, Pairs>> sections;

    Version1& section(const QString& name, const Pairs& pairs) {
        sections.emplace_back(name, pairs);
        return *this;
    }
    QByteArray bytes() const {
        QStringList all;
        for (const auto& [name, pairs] : sections) {
            all += u'[' + name + u']';
            for (const auto& [key, value] : pairs)
                all += key + u'=' + value;
        }
        return lines(all);
    }
};

inline void writeText(const QString& path, const QString& text) {
    testfiles::write(path, Windows1252::encode(text));
}

} // namespace fixtures

} // namespace qarn
