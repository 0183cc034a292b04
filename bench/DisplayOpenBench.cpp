// Opening a generated display of 5,000 visible objects into its window: read,
// controls built and applied, z-order list applied. Also counts the memory the
// open window holds per object.
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"

#include "core/Windows1252.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace qarn;

namespace {

// Object count of the generated display, also the divisor for bytes per object and items
// processed.
constexpr int kObjects = 5000;
// Separator placed between the fields of a version-2 line.
const QString kSep = QString::fromUtf16(u"\u00C4\u00A7\u00E6\u00E3");

using Pairs = std::vector<std::pair<QString, QString>>;

// Builds head, then kSep plus "key:value" for each pair, and ends with kSep. Empty pairs give head
// + kSep.
QString tagged(const QString& head, const Pairs& pairs) {
    QString line = head;
    for (const auto& [key, value] : pairs)
        line += kSep + key + u':' + value;
    return line + kSep;
}

// A plant display's mix: mostly texts, shapes and lines, some inputs.
QString objectLine(int i) {
    // Spreads objects over the board: for i = 1, x = 15 * 37 = 555 and y = 15 * 53 = 795. Every
    // coordinate is a multiple of 15.
    const QString x = QString::number(15 * (i * 37 % 1800)),
                  y = QString::number(15 * (i * 53 % 1000));
    // Fields shared by every object; with() puts them before each kind's own fields.
    const Pairs common{{"Nombre", QStringLiteral("O%1").arg(i)},
                       {"VisibleUser", "1"},
                       {"Habilitado", "1"},
                       {"TextoToolTipText", "tip"},
                       {"TipEvento", "0"}};
    auto with = [&](Pairs p) {
        p.insert(p.begin(), common.begin(), common.end());
        return p;
    };
    // i % 10 sets the mix: 0–1 lines, 2–4 polygons, 5–7 texts, 8 a text box and 9 a button, i.e.
    // 20/30/30/10/10 percent.
    switch (i % 10) {
    case 0:
    case 1:
        return tagged("ObjetoLinea", with({{"ColorBorde", "255"},
                                           {"GrosorLinea", "2"},
                                           {"EstiloBorde", "1"},
                                           {"Px1", x},
                                           {"Py1", y},
                                           {"Px2", "1500"},
                                           {"Py2", "900"}}));
    case 2:
    case 3:
    case 4:
        return tagged("ObjetoPoligono", with({{"ColorBorde", "0"},
                                              {"EstiloBorde", "1"},
                                              {"GrosorLinea", "1"},
                                              {"ColorFondo", "65280"},
                                              {"EstiloFondo", "1"},
                                              {"TipoShape", "0"},
                                              {"Px1", x},
                                              {"Py1", y},
                                              {"Px2", "900"},
                                              {"Py2", "600"}}));
    case 5:
    case 6:
    case 7:
        return tagged("ObjetoTexto", with({{"Apariencia", "0"},
                                           {"EstiloBorde", "0"},
                                           {"ColorFondo", "16777215"},
                                           {"ColorTexto", "0"},
                                           {"EstiloFondo", "0"},
                                           {"Texto", QStringLiteral("%1 m3/h").arg(i)},
                                           {"FontNombre", "Arial"},
                                           {"FontTamaño", "10"},
                                           {"Alineacion", "0"},
                                           {"Px1", x},
                                           {"Py1", y},
                                           {"Px2", "1200"},
                                           {"Py2", "300"}}));
    case 8:
        return tagged("ObjetoTxtBox", with({{"Texto", "0"},
                                            {"FontTamaño", "9"},
                                            {"Px1", x},
                                            {"Py1", y},
                                            {"Px2", "1200"},
                                            {"Py2", "300"}}));
    default:
        return tagged("ObjetoBoton", with({{"Texto", "Marcha"},
                                           {"FontTamaño", "9"},
                                           {"Px1", x},
                                           {"Py1", y},
                                           {"Px2", "1200"},
                                           {"Py2", "450"}}));
    }
}

struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture() {
        // Header of a version-2 display: the version and kind lines, three tagged property lines,
        // five empty lines, then the object count that the object lines follow.
        QStringList out{
            "VERSION 2",
            "ES_PIZARRA",
            tagged("", {{"MeWidth", "15000"},
                        {"MeHeight", "12000"},
                        {"BoxPizarraWidth", "30000"},
                        {"BoxPizarraHeight", "16500"}}),
            tagged("", {{"MeLblTitulo", "Grande"}, {"MeLblTitulo_S_N", "SI"}}),
            tagged("", {{"Nombre_Pizarra", "GRANDE"}, {"BoxPizarraBackColor", "12632256"}}),
            "",
            "",
            "",
            "",
            "",
            tagged("", {{"CANT_OBJETOS", QString::number(kObjects)}})};
        for (int i = 0; i < kObjects; ++i)
            out << objectLine(i);
        // 100 z-order entries naming O12, O22, … O1002. Each index 10k + 2 has i % 10 == 2, so
        // each names a polygon that exists.
        for (int k = 1; k <= 100; ++k)
            out << tagged("HACIA_ATRAS_ADELANTE",
                          {{"Nombre", QStringLiteral("O%1").arg(10 * k + 2)}, {"Tipo", "-2"}});
        path = dir.path() + "/Grande.dis";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        // Lines are joined with CRLF, a final CRLF is added, and the text is written as
        // Windows-1252.
        f.write(Windows1252::encode(out.join("\r\n") + "\r\n"));
    }
};

// Static, so the file is generated once and shared by every iteration.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Heap bytes in use: what the open window holds, without the allocator's
// reuse of freed pages hiding it.
double heapBytes() {
    // glibc's mallinfo2 uordblks: bytes currently allocated on the heap.
    return double(mallinfo2().uordblks);
}

void BM_OpenDisplayIntoWindow_5000Objects(benchmark::State& state) {
    const QString path = fixture().path;
    double perObject = 0;
    for (auto _ : state) {
        // Measured in each iteration; the reported bytes_per_object is the last iteration's
        // figure.
        const double before = heapBytes();
        auto* window = new FrmPizarra;
        const QString failure = window->Abrir_Formulario(path);
        // A non-empty message means the open failed; the window is freed and the benchmark stops
        // with that error.
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            delete window;
            break;
        }
        perObject = (heapBytes() - before) / kObjects;
        // Deleting the window is left out of the timed part, so only opening is measured.
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
    state.counters["bytes_per_object"] = perObject;
    // Items are objects, so the rate reads as objects opened per second.
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// MinTime(3) keeps iterating for at least 3 seconds.
BENCHMARK(BM_OpenDisplayIntoWindow_5000Objects)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
