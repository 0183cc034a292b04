// Reading of the line layout (version 2).
#include "display/DisplayReader.h"

#include "display/FieldSource.h"
#include "display/ObjectFields.h"
#include "display/TaggedLine.h"
#include "display/ValueConversion.h"

#include <array>

namespace qarn {

namespace {

// The z-order lines are told from other trailing lines by this word alone.
const QString kZOrderMark = QStringLiteral("HACIA_ATRAS_ADELANTE");
constexpr int kHeaderLines = 11;

// Lines end with CR LF; a lone LF or CR is taken as a line end too.
std::vector<QStringView> splitLines(const QString& text) {
    std::vector<QStringView> lines;
    const QStringView all(text);
    qsizetype start = 0;
    const qsizetype n = all.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = all[i];
        if (c != u'\r' && c != u'\n') continue;
        // Each line end closes one line. The views point into text, so text must outlive the
        // vector.
        lines.push_back(all.mid(start, i - start));
        // CR LF counts as one end, while LF CR or CR CR each leave an empty line between them.
        if (c == u'\r' && i + 1 < n && all[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // A final line with no end is kept, and a trailing end adds no empty line: "a\r\nb" gives "a"
    // and "b", while "a\r\n" gives only "a".
    if (start < n) lines.push_back(all.mid(start));
    return lines;
}

// Keeps unknown kind names in messages to 40 characters plus "...".
QString shortened(QStringView text) {
    return text.size() > 40 ? text.left(40).toString() + QStringLiteral("...") : text.toString();
}

class Version2Reader {
public:
    Version2Reader(const QString& text, const QString& path) : lines_(splitLines(text)) {
        state_.layout = DisplayLayout::Version2;
        d_.layout = DisplayLayout::Version2;
        d_.filePath = path;
        // Object coordinates in this layout are always taken with factor 15, which goes to each
        // object's FieldSource.
        d_.unitFactor = 15;
    }

    DisplayReadResult read() {
        // Only the second line is tested; the first may hold anything.
        if (lines_.size() < 2 || !lines_[1].contains(u"ES_PIZARRA")) {
            DisplayReadResult result;
            // The message names which of the three cases failed: empty, a single line, or no
            // marker.
            const QString found = lines_.empty() ? QStringLiteral("this file is empty")
                                  : lines_.size() < 2
                                      ? QStringLiteral("this file has a single line")
                                      : QStringLiteral("this file's second line lacks it");
            result.failure =
                QStringLiteral("not a display file: a display file is either a key file "
                               "whose section [Config_Formulario] holds the line "
                               "ES_PIZARRA=ES_PIZARRA, or a line file whose second line "
                               "holds the word ES_PIZARRA (its first line is free); %1")
                    .arg(found);
            return result;
        }
        readHeader();
        readObjects();
        readZOrder();
        return {std::move(d_), QString(), std::move(state_.problems)};
    }

private:
    // Header line `number` (1-based), or nullptr when the file ends before it.
    const QStringView* headerLine(int number) {
        // number is 1-based, so line n is lines_[n - 1].
        if (number <= int(lines_.size())) return &lines_[number - 1];
        // EarlyEnd is reported once, however many header lines are missing; later calls just
        // return nullptr.
        if (!reportedEarlyEnd_) {
            state_.report(DisplayProblem::Kind::EarlyEnd, QString(),
                          QStringLiteral("the file ends after line %1, within the %2 header lines; "
                                         "the settings of the missing lines are not given")
                              .arg(lines_.size())
                              .arg(kHeaderLines));
            reportedEarlyEnd_ = true;
        }
        return nullptr;
    }

    void readHeader() {
        DisplayWindowSettings& w = d_.window;
        if (const QStringView* text = headerLine(3)) {
            const TaggedLine line(*text);
            // Header fields are read at factor 1, so the window sizes stay as written.
            FieldSource f(state_, line, 3, 1.0, false);
            double n = 0;
            if (f.real(u"MeWidth", n)) w.width = n;
            if (f.real(u"MeHeight", n)) w.height = n;
            // Some files write the board width without its leading separator.
            QString boardWidth = f.text(u"BoxPizarraWidth");
            // untaggedValue finds the key written without its separator. A value that is not a
            // number is reported only when it is not blank, so an absent width goes unreported.
            if (boardWidth.isEmpty())
                boardWidth = line.untaggedValue(u"BoxPizarraWidth").toString();
            if (const std::optional<double> v = ValueConversion::toDouble(boardWidth))
                w.boardWidth = *v;
            else if (!boardWidth.trimmed().isEmpty())
                f.reportNotANumber(u"BoxPizarraWidth", boardWidth);
            if (f.real(u"BoxPizarraHeight", n)) w.boardHeight = n;
            if (f.real(u"MeTop", n)) w.top = n / 15;
            if (f.real(u"MeLeft", n)) w.left = n / 15;
        }
        if (const QStringView* text = headerLine(4)) {
            const TaggedLine line(*text);
            FieldSource f(state_, line, 4, 1.0, false);
            w.titleText = f.text(u"MeLblTitulo");
            w.titleMode = f.text(u"MeLblTitulo_S_N");
            qint16 state = 0;
            if (f.int16(u"MeWindowState", state)) w.state = state;
        }
        QString nomCarpetaObj;
        if (const QStringView* text = headerLine(5)) {
            const TaggedLine line(*text);
            FieldSource f(state_, line, 5, 1.0, false);
            d_.screenName = f.text(u"Nombre_Pizarra");
            // Applied after line 3's position, in twips as they stand.
            double n = 0;
            if (f.real(u"Posicion_LEFT_Al_inicio_EN_EJECUCION", n)) w.left = n;
            if (f.real(u"Posicion_TOP_Al_inicio_EN_EJECUCION", n)) w.top = n;
            qint32 color = 0;
            if (f.int32(u"BoxPizarraBackColor", color)) w.backColor = color;
            nomCarpetaObj = f.text(u"NomCarpetaObj");
        }

        const DisplayLocation location = DisplayLocation::of(d_.filePath);
        d_.name = location.name;
        d_.directory = location.directory;
        // Unlike version 1, the display's own code and its objects share the one resolved folder.
        d_.objectsFolderName = location.resolveObjectsFolder(nomCarpetaObj);
        d_.objectsFolderPath = location.folderPath(d_.objectsFolderName);
        d_.codeFolderPath = d_.objectsFolderPath;
        state_.files.setFolder(d_.objectsFolderPath);

        struct CodeLine {
            int number;
            const char16_t* plain;
            const char16_t* numbered;
            CodeText DisplayDocument::*code;
        };
        static const CodeLine codeLines[] = {
            {6, u"Funciones_Pizarra", u"FuncionesNumerado_Pizarra", &DisplayDocument::functions},
            {7, u"AutoOpenAction_Pizarra", u"AutoOpenActionNumerado_Pizarra",
             &DisplayDocument::autoOpen},
            {8, u"AutoCloseAction_Pizarra", u"AutoCloseActionNumerado_Pizarra",
             &DisplayDocument::autoClose},
        };
        for (const CodeLine& c : codeLines) {
            const QStringView* text = headerLine(c.number);
            if (!text) continue;
            const TaggedLine line(*text);
            FieldSource f(state_, line, c.number, 1.0, false);
            // Each of the display's own files is read when named, numbered or not.
            CodeText& code = d_.*(c.code);
            f.codeFile(FieldKey(QStringView(c.plain)), code);
            // The numbered file is read into a scratch CodeText, and only its file and text are
            // copied into the numbered fields.
            CodeText numbered;
            f.codeFile(FieldKey(QStringView(c.numbered)), numbered);
            code.numberedFile = numbered.file;
            code.numberedText = numbered.text;
        }

        if (const QStringView* text = headerLine(kHeaderLines)) {
            const TaggedLine line(*text);
            FieldSource f(state_, line, kHeaderLines, 1.0, false);
            // The result of real is not checked, so a bad value is only reported and
            // declaredObjects keeps whatever it held.
            f.real(u"CANT_OBJETOS", d_.declaredObjects);
        }
    }

    // The record's number comes from the per-kind counter. It advances even for an abandoned
    // record, so later objects of the kind keep their file order.
    template <class Record> void build(ObjectTable<Record>& table, int& counter, FieldSource& f) {
        Record record;
        record.id = qint16(counter);
        record.origin = f.where();
        ObjectFields::read(f, record);
        record.abandoned = f.abandoned();
        table.place(counter, std::move(record));
        ++counter;
    }

    void readObjects() {
        // Objects are numbered per kind in file order, from 1.
        std::array<int, 11> counters;
        // One counter per kind, in kAllObjectKinds order, each starting at 1.
        counters.fill(1);
        next_ = kHeaderLines;
        int read = 0;
        while (read < d_.declaredObjects && next_ < qsizetype(lines_.size())) {
            // The 1-based file line, used in origins and messages.
            const int number = int(next_) + 1;
            const TaggedLine line(lines_[next_++]);
            const QStringView name = line.head();
            if (const std::optional<ObjectKind> kind = kindFromName(name)) {
                // The kind's position in kAllObjectKinds selects its counter.
                const auto slot = std::find(kAllObjectKinds.begin(), kAllObjectKinds.end(), *kind) -
                                  kAllObjectKinds.begin();
                FieldSource f(state_, line, number, d_.unitFactor,
                              ObjectFields::stopsAtBadNumber(*kind));
                // The same FieldSource reads the line's fields and records where reading stopped.
                d_.objects.visit(*kind, [&](auto& table) { build(table, counters[slot], f); });
            } else {
                state_.report(
                    DisplayProblem::Kind::UnknownKind, QStringLiteral("line %1").arg(number),
                    name.isEmpty() && line.text().isEmpty()
                        ? QStringLiteral(
                              "empty line where an object was expected; it counts as one")
                        : QStringLiteral(
                              "object of unknown kind \"%1\" is skipped (it counts as one)")
                              .arg(shortened(name)));
            }
            ++read; // unknown kinds count too
        }
        // A short file is reported once, with both the announced and the read counts.
        if (read < d_.declaredObjects)
            state_.report(
                DisplayProblem::Kind::EarlyEnd, QString(),
                QStringLiteral("\"CANT_OBJETOS\" announces %1 objects but the file ends after %2")
                    .arg(d_.declaredObjects)
                    .arg(read));
    }

    void readZOrder() {
        // Every remaining line is scanned, and only lines holding the mark become entries.
        for (; next_ < qsizetype(lines_.size()); ++next_) {
            const QStringView text = lines_[next_];
            const QString where = QStringLiteral("line %1").arg(next_ + 1);
            const TaggedLine line(text);
            if (!text.contains(kZOrderMark)) {
                // A line that looks like an object, with a known kind and a separator, is reported
                // as extra; any other line is passed over unreported.
                if (kindFromName(line.head()) && text.contains(TaggedLine::kSeparator))
                    state_.report(
                        DisplayProblem::Kind::ExtraObject, where,
                        QStringLiteral("%1 \"%2\" lies beyond the %3 objects \"CANT_OBJETOS\" "
                                       "announces; it is not read")
                            .arg(line.head().toString(), line.value(u"Nombre").toString())
                            .arg(d_.declaredObjects));
                continue;
            }
            ZOrderEntry entry;
            entry.origin = where;
            entry.nombre = line.value(u"Nombre").toString();
            const QStringView tipo = line.value(u"Tipo");
            // A Tipo that is not a number keeps the entry in the list without an index; the
            // FieldSource is built here only to report it.
            if (const std::optional<qint16> t = ValueConversion::toInt16(tipo)) {
                entry.tipo = *t;
                entry.index = d_.devolver_ID(entry.nombre, *t);
            } else {
                FieldSource f(state_, line, int(next_) + 1, 1.0, false);
                f.reportNotANumber(u"Tipo", tipo);
            }
            d_.zOrder.push_back(std::move(entry));
        }
    }

    // Views into the caller's text, valid only while read() runs.
    std::vector<QStringView> lines_;
    ReadState state_;
    DisplayDocument d_;
    // Index into lines_ of the next unread line. readObjects leaves it where readZOrder starts.
    qsizetype next_ = 0;
    bool reportedEarlyEnd_ = false;
};

} // namespace

namespace DisplayReader {

DisplayReadResult readVersion2(const QString& text, const QString& path) {
    // Each reader serves one file, so it is built and read in a single expression.
    return Version2Reader(text, path).read();
}

} // namespace DisplayReader

} // namespace qarn
