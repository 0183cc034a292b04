// Every chart property from a display file of either layout to the chart
// component, and from scripts by name.
#include "display/ChartFields.h"
#include "display/ChartProperties.h"
#include "display/DisplayFixtures.h"
#include "display/window/ChartComponent.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "objects/window/TrendChart.h"
#include "script/QtHostObject.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using fixtures::Pairs;

// A value of the property's type that no other property has: numbers and
// 16-bit integers from its place in the list, flags alternating, texts named.
QString fileValue(const QByteArray& name, int place) {
    // The property's type is taken from its value in default settings. For example, place 4 gives
    // "0" for a flag, "t4" for a text, "5.5" for a double and "5" for another number.
    const QVariant kind = chartProperty(ChartSettings{}, name);
    switch (kind.metaType().id()) {
    case QMetaType::Bool:
        return place % 2 ? "1" : "0";
    case QMetaType::QString:
        return "t" + QString::number(place);
    default:
        return QString::number(place + 1) + (kind.metaType().id() == QMetaType::Double ? ".5" : "");
    }
}

// The file's keys of a version 1 file: same names, a dot after the pen's
// number; version 2 only keys and aliases of pens 5 to 10 are not there.
std::optional<QString> version1Key(const QByteArray& name) {
    // A non-pen name is written to a version 1 file only if its field says version 1 has it; names
    // with no field are not written.
    if (!name.startsWith("PEN")) {
        for (const ChartField& f : chartFields())
            if (QString::fromUtf16(f.key) == QString::fromLatin1(name))
                return f.version1 ? std::optional(QString::fromLatin1(name)) : std::nullopt;
        return std::nullopt; // VerLeyenda, RutaLogoReporte
    }
    // The digits after "PEN" give the pen number. For "PEN10Alias" they end at index 5, giving pen
    // 10 and suffix "Alias", and the key is "PEN10.Alias" only if pen 10 is within the suffix's
    // version 1 pens.
    int digits = 3;
    while (digits < name.size() && std::isdigit(name[digits]))
        ++digits;
    const int pen = name.mid(3, digits - 3).toInt();
    const QString suffix = QString::fromLatin1(name.mid(digits));
    for (const ChartPenField& f : chartPenFields())
        if (QString::fromUtf16(f.suffix) == suffix)
            return pen <= f.version1Pens
                       ? std::optional(QStringLiteral("PEN%1.%2").arg(pen).arg(suffix))
                       : std::nullopt;
    return std::nullopt;
}

// Each test opens a display file in its own temporary folder through a real window.
class ChartPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Charts are built by the trend chart component with an empty live value lookup.
        useTrendCharts({});
    }
    // Clearing the maker keeps later tests from building charts with this one.
    void TearDown() override { setChartComponentMaker(nullptr); }

    // Writes the bytes as the display file and opens it. EXPECT is used instead of ASSERT because
    // ASSERT cannot return from a function that returns a value; the caller checks for null.
    TrendChart* openChart(const QByteArray& bytes) {
        const QString path = dir.path() + "/Graficas.dis";
        testfiles::write(path, bytes);
        const QString failure = window.Abrir_Formulario(path);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        auto* chart = qobject_cast<TrendChart*>(window.board()->GraficaBD.at(1));
        EXPECT_NE(chart, nullptr) << "the board builds charts with the component it was given";
        return chart;
    }

    // What each property should hold: the value the file gave, or the default.
    void expectProperties(const TrendChart& chart, const std::map<QByteArray, QString>& given) {
        // Expected settings start from defaults and take each given text, so properties the file
        // did not give must still equal their defaults.
        ChartSettings want;
        for (const auto& [name, text] : given)
            ASSERT_TRUE(setChartProperty(want, name, text)) << name.constData();
        for (const QByteArray& name : chartPropertyNames())
            EXPECT_EQ(chart.property(name.constData()), chartProperty(want, name))
                << name.constData();
    }

    QTemporaryDir dir;
    FrmPizarra window;
};

// Every property but RutaLogoReporte is given under its own key with a distinct value. VerLeyenda
// is written as "1" and expected to read back as "true".
TEST_F(ChartPropertiesTest, Version2FilesGiveEveryPropertyUnderItsKey) {
    Pairs pairs{{"Nombre", "G"}, {"Px1", "150"}, {"Py1", "300"}, {"Px2", "6000"}, {"Py2", "4500"}};
    std::map<QByteArray, QString> given;
    int place = 0;
    for (const QByteArray& name : chartPropertyNames()) {
        if (name == "RutaLogoReporte") continue; // a file of the objects folder: below
        const QString value = name == "VerLeyenda" ? "1" : fileValue(name, place++);
        pairs.push_back({QString::fromLatin1(name), value});
        given[name] = name == "VerLeyenda" ? "true" : value;
    }
    fixtures::Version2 file;
    file.objects = {fixtures::tagged("ObjetoGrafica", pairs)};
    TrendChart* chart = openChart(file.bytes());
    ASSERT_NE(chart, nullptr);
    expectProperties(*chart, given);
    // Each coordinate is the file's value divided by 15: 150 to 10, 300 to 20, 6000 to 400 and
    // 4500 to 300.
    EXPECT_EQ(chart->geometry(), QRect(10, 20, 400, 300));
    EXPECT_TRUE(chart->view().settings().verLeyenda) << "the apply operation took them in";
    // pens[9] is PEN10.
    EXPECT_EQ(chart->view().settings().pens[9].alias, given["PEN10Alias"]);
}

// Properties with a version 1 key are written dotted and expected. The rest are written under
// their own names, left out of `given`, and so must stay at their defaults.
TEST_F(ChartPropertiesTest, Version1FilesGiveTheirDottedPenKeysAndNoMore) {
    Pairs pairs{{"TipoObj", "ObjetoGrafica"}, {"Id", "1"}, {"Nombre", "G"}};
    std::map<QByteArray, QString> given;
    int place = 0;
    for (const QByteArray& name : chartPropertyNames()) {
        const QString value = fileValue(name, place++);
        if (const std::optional<QString> key = version1Key(name)) {
            pairs.push_back({*key, value});
            given[name] = value;
        } else {
            // Keys the layout does not have are passed over where they stand.
            pairs.push_back({QString::fromLatin1(name), value});
        }
    }
    // VerLeyenda and pen 5's alias are written again explicitly, and the checks below expect both
    // ignored.
    pairs.push_back({"VerLeyenda", "1"});
    pairs.push_back({"PEN5.Alias", "cinco"});
    fixtures::Version1 file;
    // The sections mark the file as a board, say it has its objects folder, and list the chart as
    // object "0".
    file.section("Config_Formulario", {{"ES_PIZARRA", "ES_PIZARRA"}, {"NomCarpetaObj", "Objetos"}})
        .section("Config_Obj", {{"Num_Obj", "0"}})
        .section("0", pairs);
    TrendChart* chart = openChart(file.bytes());
    ASSERT_NE(chart, nullptr);
    expectProperties(*chart, given);
    EXPECT_EQ(chart->property("PEN4Alias"), given["PEN4Alias"]);
    EXPECT_EQ(chart->property("PEN5Alias"), QString()) << "aliases stop at pen 4";
    EXPECT_EQ(chart->property("VerLeyenda"), false);
}

// Each value reopens a file in the same window; only the exact text "1" turns the legend on.
TEST_F(ChartPropertiesTest, VerLeyendaIsTrueOnlyForTheValueOne) {
    for (const auto& [text, want] : std::vector<std::pair<QString, bool>>{
             {"1", true}, {"2", false}, {"-1", false}, {"", false}, {"Si", false}}) {
        fixtures::Version2 file;
        file.objects = {fixtures::tagged("ObjetoGrafica", {{"Nombre", "G"}, {"VerLeyenda", text}})};
        TrendChart* chart = openChart(file.bytes());
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->property("VerLeyenda").toBool(), want) << text.toStdString();
    }
}

// Scripts reach the chart through its wrapper; a result number of 0 means the call succeeded. The
// name "pen3color" reads PEN3Color in lower case.
TEST_F(ChartPropertiesTest, ScriptsReadAndSetEveryPropertyByNameInAnyCase) {
    fixtures::Version2 file;
    file.objects = {fixtures::tagged("ObjetoGrafica", {{"Nombre", "G"}, {"PEN3Color", "255"}})};
    TrendChart* chart = openChart(file.bytes());
    ASSERT_NE(chart, nullptr);
    const std::shared_ptr<vbs::HostObject> object = wrapQObject(chart);
    vbs::Variant result;
    ASSERT_EQ(object->invoke("pen3color", vbs::Access::Get, {}, {}, result).number, 0);
    EXPECT_EQ(vbs::ToDouble(result), 255);

    const struct {
        const char* name;
        vbs::Variant value;
    } writes[] = {
        {"Title", vbs::Variant::string("Niveles")},
        {"PEN10Variable", vbs::Variant::string("TT201")},
        {"titlefontsize", vbs::Variant::double_(14.0)},
        {"VerLeyenda", vbs::Variant::boolean(true)},
        {"PEN2ValueOnTop", vbs::Variant::string("80.5")},
    };
    // Each write is read back and compared as text, so "80.5" given as a string must come back as
    // the same text.
    for (const auto& w : writes) {
        ASSERT_EQ(object->invoke(w.name, vbs::Access::Let, {}, w.value, result).number, 0)
            << w.name;
        ASSERT_EQ(object->invoke(w.name, vbs::Access::Get, {}, {}, result).number, 0) << w.name;
        EXPECT_EQ(vbs::ToString(result), vbs::ToString(w.value)) << w.name;
    }
    // Apply moves the properties into the view's settings; the checks after it read those
    // settings. pens[9] is pen 10 and pens[1] is pen 2.
    chart->Apply();
    EXPECT_EQ(chart->view().settings().title, "Niveles");
    EXPECT_EQ(chart->view().settings().pens[9].variable, "TT201");
    EXPECT_EQ(chart->view().settings().titleFontSize, 14);
    EXPECT_EQ(chart->view().settings().pens[1].valueOnTop, 80.5);
    // Text that is not a number is refused, and the property keeps its 16-bit 14.
    EXPECT_NE(object->invoke("TitleFontSize", vbs::Access::Let, {}, vbs::Variant::string("x"),
                             result)
                  .number,
              0)
        << "a value the property cannot hold is refused";
    EXPECT_EQ(chart->property("TitleFontSize"), QVariant::fromValue(qint16(14)));
}

} // namespace

} // namespace qarn
