/*
 * Reads back the first worksheet of an xlsx package for tests, with no spreadsheet library. The
 * zip members come from testzip::readAll. Three QXmlStreamReader passes then fill the shared
 * strings, map each cellXfs style index to a font, and walk sheet1.xml for column widths, cell
 * values and the odd-page footer. Cells are keyed by reference, so asking for an absent cell
 * yields a default Cell. read turns true only once sheet1.xml has been walked, so a test can tell
 * a missing workbook from an empty sheet.
 */
#pragma once

#include "support/ZipReader.h"

#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

// The first sheet of a workbook as a test reads it back: cell texts (shared
// or inline strings, or the number as written), each cell's font, the column
// widths and the footer.
struct WorkbookSheet {
    // These defaults stand for a cell whose style has no font entry.
    struct Font {
        bool bold = false;
        double size = 11;
    };
    // style is the c element's s attribute, 0 when absent. isNumber is set only for a v with no t
    // attribute or t="n".
    struct Cell {
        QString text;
        bool isNumber = false;
        int style = 0;
    };
    QMap<QString, Cell> cells; // by reference: "A1"
    QMap<int, double> widths;  // by column number, 1 = A
    QString footer;
    std::vector<Font> fontOfStyle; // cellXfs index → font
    QMap<QString, QString> numberFormatOfStyle;
    bool read = false;

    // An absent cell gets style 0 from the default Cell and so reads as the first cellXfs font. A
    // style past the list gives the default Font.
    Font font(const QString& ref) const {
        const int s = cells.value(ref).style;
        return s >= 0 && size_t(s) < fontOfStyle.size() ? fontOfStyle[size_t(s)] : Font{};
    }
    QString text(const QString& ref) const { return cells.value(ref).text; }

    static WorkbookSheet load(const QString& path) {
        WorkbookSheet sheet;
        const auto members = testzip::readAll(path);
        // Without the sheet member nothing is filled and read stays false.
        if (!members.contains(QStringLiteral("xl/worksheets/sheet1.xml"))) return sheet;
        QStringList shared;
        {
            // A missing sharedStrings.xml gives the reader empty input, so shared stays empty.
            // Each si's text joins the text of its runs, so rich strings come back as plain text.
            QXmlStreamReader x(members.value(QStringLiteral("xl/sharedStrings.xml")));
            while (!x.atEnd())
                if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
                    shared << x.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        {
            std::vector<Font> fonts;
            QXmlStreamReader x(members.value(QStringLiteral("xl/styles.xml")));
            // The flags confine matching to the fonts and cellXfs lists. styles.xml also has xf
            // elements under cellStyleXfs and font elements under dxfs, and those must not count.
            bool inFonts = false, inXfs = false;
            while (!x.atEnd()) {
                const auto t = x.readNext();
                if (t == QXmlStreamReader::StartElement) {
                    // b and sz apply to the font most recently opened inside fonts.
                    if (x.name() == u"fonts")
                        inFonts = true;
                    else if (x.name() == u"cellXfs")
                        inXfs = true;
                    else if (inFonts && x.name() == u"font")
                        fonts.push_back({});
                    else if (inFonts && x.name() == u"b")
                        fonts.back().bold = true;
                    else if (inFonts && x.name() == u"sz")
                        fonts.back().size = x.attributes().value(QLatin1String("val")).toDouble();
                    else if (inXfs && x.name() == u"xf") {
                        // fontId indexes the fonts read so far, and each xf pushed takes the next
                        // style number. An out-of-range id gives the default Font, and a missing
                        // id reads as 0.
                        const int f = x.attributes().value(QLatin1String("fontId")).toInt();
                        sheet.fontOfStyle.push_back(size_t(f) < fonts.size() ? fonts[size_t(f)]
                                                                             : Font{});
                    }
                } else if (t == QXmlStreamReader::EndElement) {
                    if (x.name() == u"fonts") inFonts = false;
                    if (x.name() == u"cellXfs") inXfs = false;
                }
            }
        }
        QXmlStreamReader x(members.value(QStringLiteral("xl/worksheets/sheet1.xml")));
        // ref, type and style carry the last opened c element's attributes into its v or is child.
        QString ref, type;
        int style = 0;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement) continue;
            if (x.name() == u"col") {
                // A col element covers columns min through max. For example, min=2 max=4 gives B,
                // C and D the same width.
                const int min = x.attributes().value(QLatin1String("min")).toInt();
                const int max = x.attributes().value(QLatin1String("max")).toInt();
                for (int c = min; c <= max; ++c)
                    sheet.widths[c] = x.attributes().value(QLatin1String("width")).toDouble();
            } else if (x.name() == u"c") {
                ref = x.attributes().value(QLatin1String("r")).toString();
                type = x.attributes().value(QLatin1String("t")).toString();
                style = x.attributes().value(QLatin1String("s")).toInt();
                // Recorded here so a styled cell with no value still appears in cells.
                sheet.cells[ref].style = style;
            } else if (x.name() == u"v") {
                const QString v = x.readElementText();
                Cell& cell = sheet.cells[ref];
                // A t="s" value indexes the shared strings; an index out of range gives empty
                // text.
                if (type == u"s")
                    cell.text = shared.value(v.toInt());
                else {
                    cell.text = v;
                    // Other types, such as str, b or e, keep the raw text and are not numbers.
                    cell.isNumber = type.isEmpty() || type == u"n";
                }
            } else if (x.name() == u"is") {
                // An inline string keeps the text of all its children, runs included.
                sheet.cells[ref].text = x.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (x.name() == u"oddFooter") {
                // Only the odd-page footer is taken, as raw text with any header/footer codes left
                // in.
                sheet.footer = x.readElementText();
            }
        }
        // Set only on this path, after the sheet was walked.
        sheet.read = true;
        return sheet;
    }
};
