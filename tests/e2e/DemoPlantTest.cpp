// The demo plant (examples/demo-plant) stays a valid sample: the runtime's
// check commands find nothing to fix in its project and displays, and its
// display code asks the simulated plant only for variables, fields and zones
// the plant has.
#include "PlantFile.h"
#include "PlantModel.h"

#include "core/Windows1252.h"
#include "support/CheckRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace qarn {

using namespace plantsim;

namespace {

const QString kPlant = QStringLiteral(DEMO_PLANT_DIR);

using checkrun::CheckRun;
using checkrun::runCheck;

std::string problems(const QJsonObject& report) {
    return QJsonDocument(report["problems"].toArray()).toJson().toStdString();
}

TEST(DemoPlant, TheProjectAndEachOfItsDisplaysCheckClean) {
    const CheckRun project = runCheck("--check-project", kPlant + "/Planta.qpx");
    EXPECT_EQ(project.exitCode, 0) << problems(project.json);
    const QJsonArray displays = project.json["displays"].toArray();
    ASSERT_GE(displays.size(), 2);

    QSet<int> layouts;
    for (const QJsonValue& entry : displays) {
        const QString file = entry["file"].toString();
        const CheckRun display = runCheck("--check-display", file);
        EXPECT_EQ(display.exitCode, 0) << file.toStdString() << "\n" << problems(display.json);
        layouts.insert(display.json["display"]["layout"].toInt());
    }
    EXPECT_EQ(layouts, (QSet<int>{1, 2})) << "the sample shows both display layouts";
}

// Every text file of the displays' objects folders, decoded as the runtime reads it.
QString allDisplayCode() {
    QString code;
    for (const QString& folder :
         {QStringLiteral("Tanques"), QStringLiteral("Bombeo"), QStringLiteral("Historial"),
          QStringLiteral("Tendencias")}) {
        const QDir dir(kPlant + u'/' + folder);
        const QStringList files = dir.entryList({"*.txt"}, QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << folder.toStdString();
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            code += Windows1252::decode(f.readAll()) + u'\n';
        }
    }
    return code;
}

TEST(DemoPlant, TheDisplayCodeNamesOnlyWhatThePlantHas) {
    PlantModel plant;
    ASSERT_EQ(ReadPlantFile(kPlant + "/planta.plant", plant), "");
    const QString code = allDisplayCode();

    // Variables reach the plant through MODULO and the displays' own helpers,
    // named by the first quoted text of the call: name or name.field. A field
    // alone (".status" after a name held in a variable) names no variable.
    static const QRegularExpression reference(
        QStringLiteral(
            R"re(\b(?:leer_var|escribir_var|LeerNumero|Ordenar|Conmutar|PintarTanque)\b[^"\n]*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    int references = 0;
    for (auto it = reference.globalMatch(code); it.hasNext();) {
        const QString ref = it.next().captured(1);
        if (ref.startsWith(u'.')) continue;
        ++references;
        const QString name = ref.section(u'.', 0, 0);
        const QString field = ref.contains(u'.') ? ref.section(u'.', 1) : QStringLiteral("value");
        EXPECT_NE(plant.find(name), nullptr)
            << "no variable " << ref.toStdString() << " in the plant";
        EXPECT_FALSE(PlantModel::fieldName(PlantModel::slotOf(field)).isEmpty())
            << "no field the station addresses in " << ref.toStdString();
    }
    EXPECT_GT(references, 10);

    // The demo user may do everything the displays guard.
    const PlantModel::User* demo = plant.findUser("demo");
    ASSERT_NE(demo, nullptr) << "scripts/demo logs in as demo";
    static const QRegularExpression zone(
        QStringLiteral(R"re(\b(?:Acceso|TieneNivel)\s*\(\s*"([^"]+)")re"),
        QRegularExpression::CaseInsensitiveOption);
    int zones = 0;
    for (auto it = zone.globalMatch(code); it.hasNext(); ++zones) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(demo->zones.contains(u'[' + name + u']', Qt::CaseInsensitive))
            << "demo has no zone " << name.toStdString();
    }
    EXPECT_GE(zones, 2);
}

} // namespace

} // namespace qarn
