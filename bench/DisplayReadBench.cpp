// Reading a display of 10,000 objects of mixed kinds, in each layout. The
// displays are generated into a temporary folder, with a few code files that
// many objects share, as real displays do.
#include "display/DisplayReader.h"

#include "core/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qarn;

namespace {

// Objects per generated display, also used for items processed.
constexpr int kObjects = 10000;
// Field separator of version-2 lines, as in tagged() below.
const QString kSep = QString::fromUtf16(u"\u00C4\u00A7\u00E6\u00E3");
// The eleven object kinds; object i is of kind i % 11 in both layouts.
const char* const kKinds[] = {"ObjetoLinea",    "ObjetoPoligono", "ObjetoTexto",     "ObjetoTxtBox",
                              "ObjetoImagen",   "ObjetoBoton",    "ObjetoAnimacion", "ObjetoTimer",
                              "ObjetoComboBox", "ObjetoDataGrid", "ObjetoGrafica"};

// Truncates and writes text as Windows-1252, aborting if the file cannot be opened.
void write(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(Windows1252::encode(text));
}

using Pairs = std::vector<std::pair<QString, QString>>;

// Appends b to a copy of a.
Pairs operator+(Pairs a, const Pairs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The fields of object i of a kind, under the keys of a layout.
Pairs fields(const QString& kind, int i, bool v1) {
    // Picks the version-1 or version-2 key for the same field.
    auto k = [v1](const char* one, const char* two) { return QString::fromLatin1(v1 ? one : two); };
    // Every tenth object points at one of the seven shared code files: i = 30 gives click2.txt, i
    // = 70 gives click0.txt. All other objects have empty code.
    const QString code = i % 10 == 0 ? QStringLiteral("click%1.txt").arg(i % 7) : QString();
    Pairs p{{"Nombre", QStringLiteral("%1_%2").arg(kind).arg(i)}};
    // Timers get only their name and four timer fields.
    if (kind == "ObjetoTimer")
        return p + Pairs{{"Habilitado", "1"},
                         {k("CantIntervalo", "CantIntervalos"), "2"},
                         {"BaseTiempoIntervalo", "500"},
                         {k("RutCodEvento", "Codigo"), code}};
    p.insert(p.end(), {{"ColorBorde", "255"},
                       {k("GrozorBorde", "GrosorLinea"), "2"},
                       {"EstiloBorde", "1"},
                       {k("Visible", "VisibleUser"), "1"},
                       {"Habilitado", "1"},
                       {k("ToolTipText", "TextoToolTipText"), "Tag " + QString::number(i)},
                       {"TipEvento", "1"},
                       {k("RutCodEvento", "Codigo"), code},
                       {k("RutAutoCodEvento", "AutoEvent"), ""},
                       {k("X1", "Px1"), QString::number(15 * (i % 800))},
                       {k("Y1", "Py1"), QString::number(15 * (i % 600))},
                       {k("X2", "Px2"), "1500"},
                       {k("Y2", "Py2"), "450"}});
    // Every kind but lines also gets fill, text and font fields.
    if (kind != "ObjetoLinea")
        p.insert(p.end(), {{"ColorFondo", "16777215"},
                           {"EstiloFondo", "1"},
                           {"Apariencia", "1"},
                           {k("Contenido", "Texto"), "Valor de proceso " + QString::number(i)},
                           {"ColorTexto", "0"},
                           {k("Fuente", "FontNombre"), "Arial"},
                           {k("FuenteTamaño", "FontTamaño"), "10"},
                           {k("Negrita", "FontNegrita"), "0"},
                           {k("Cursiva", "FontCursiba"), "0"},
                           {k("Subrayado", "FontSubrayado"), "0"},
                           {"Alineacion", "1"},
                           {k("Tag", "ValorTag"), "T"}});
    // Graphs get ten pens, each with a color and a variable. Version 1 writes "PEN1.Color",
    // version 2 "PEN1Color".
    if (kind == "ObjetoGrafica")
        for (int pen = 1; pen <= 10; ++pen)
            p.insert(p.end(),
                     {{QString::fromLatin1(v1 ? "PEN%1.Color" : "PEN%1Color").arg(pen), "255"},
                      {QString::fromLatin1(v1 ? "PEN%1.Variable" : "PEN%1Variable").arg(pen),
                       "LT10" + QString::number(pen)}});
    return p;
}

// Version 1 is INI-like: one numbered section per object with its kind, a per-kind Id and its
// fields. Num_Obj is objects - 1, while version 2's CANT_OBJETOS is objects.
QString version1(int objects) {
    QStringList out{"[Config_Formulario]",  "ES_PIZARRA=ES_PIZARRA",
                    "NomCarpetaObj=Grande", "Nombre_Pizarra=GRANDE",
                    "[Config_Obj]",         QStringLiteral("Num_Obj=%1").arg(objects - 1)};
    // Per-kind counters indexed like kKinds, so the first object of each kind gets Id=1.
    int ids[11] = {};
    for (int i = 0; i < objects; ++i) {
        const int kind = i % 11;
        out << QStringLiteral("[%1]").arg(i) << QStringLiteral("TipoObj=%1").arg(kKinds[kind])
            << QStringLiteral("Id=%1").arg(++ids[kind]);
        for (const auto& [key, value] : fields(kKinds[kind], i, true))
            out << key + u'=' + value;
    }
    // 100 z-order entries naming ObjetoTexto_{2 + 11k}. Since (2 + 11k) % 11 == 2, each names a
    // text object: k = 1 gives ObjetoTexto_13, k = 100 gives ObjetoTexto_1102.
    out << "[HACIA_ATRAS_ADELANTE]"
        << "Cantidad=100";
    for (int k = 1; k <= 100; ++k)
        out << QStringLiteral("%1_Tipo=-5").arg(k)
            << QStringLiteral("%1_Nombre=ObjetoTexto_%2").arg(k).arg(2 + 11 * k);
    return out.join("\r\n") + "\r\n";
}

// Version 2 has one tagged line per object, headed by its kind, after the same header shape as the
// opening benchmark.
QString version2(int objects) {
    auto tagged = [](const QString& head, const Pairs& pairs) {
        QString line = head;
        for (const auto& [key, value] : pairs)
            line += kSep + key + u':' + value;
        return line + kSep;
    };
    QStringList out{
        "VERSION 2",
        "ES_PIZARRA",
        tagged("", {{"MeWidth", "9000"}, {"MeHeight", "6000"}, {"BoxPizarraWidth", "12000"}}),
        tagged("", {{"MeLblTitulo", "Grande"}}),
        tagged("", {{"Nombre_Pizarra", "GRANDE"}, {"NomCarpetaObj", "Grande"}}),
        "",
        "",
        "",
        "",
        "",
        tagged("", {{"CANT_OBJETOS", QString::number(objects)}})};
    for (int i = 0; i < objects; ++i)
        out << tagged(kKinds[i % 11], fields(kKinds[i % 11], i, false));
    for (int k = 1; k <= 100; ++k)
        out << tagged(
            "HACIA_ATRAS_ADELANTE",
            {{"Nombre", QStringLiteral("ObjetoTexto_%1").arg(2 + 11 * k)}, {"Tipo", "-5"}});
    return out.join("\r\n") + "\r\n";
}

struct Fixture {
    QTemporaryDir dir;
    QString v1Path, v2Path;
    Fixture() {
        // The folder the code files live in, named as NomCarpetaObj in both layouts.
        QDir(dir.path()).mkdir("Grande");
        // Seven code files, matching i % 7 in fields().
        for (int c = 0; c < 7; ++c)
            write(dir.path() + QStringLiteral("/Grande/click%1.txt").arg(c),
                  "If leer_var(\"LT101\") > 5 Then\r\n  MsgBox 1\r\nEnd If\r\n");
        v1Path = dir.path() + "/Grande.dis";
        write(v1Path, version1(kObjects));
        v2Path = dir.path() + "/Grande2.dis";
        write(v2Path, version2(kObjects));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// An iteration fails unless the file yields a display of the expected layout with no reported
// problems. DoNotOptimize keeps the result from being discarded.
void read(benchmark::State& state, const QString& path, DisplayLayout layout) {
    for (auto _ : state) {
        DisplayReadResult r = DisplayReader::readFile(path);
        if (!r.display || r.display->layout != layout || !r.problems.empty()) {
            state.SkipWithError("the generated display did not read cleanly");
            break;
        }
        benchmark::DoNotOptimize(r);
    }
    // Items are objects, so the rate reads as objects read per second.
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_ReadVersion1_10000Objects(benchmark::State& state) {
    read(state, fixture().v1Path, DisplayLayout::Version1);
}
void BM_ReadVersion2_10000Objects(benchmark::State& state) {
    read(state, fixture().v2Path, DisplayLayout::Version2);
}

BENCHMARK(BM_ReadVersion1_10000Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadVersion2_10000Objects)->Unit(benchmark::kMillisecond);

} // namespace

// Provides main for this benchmark program.
BENCHMARK_MAIN();
