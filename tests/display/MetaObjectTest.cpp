// Meta objects of version 1 displays: groups and the items that name them.
#include "display/DisplayReader.h"

#include "DisplayFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// Works like the key-file fixture, with the objects folder named Obj. Here hasProblem always needs
// a place to match.
class MetaObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file.section("Config_Formulario", {{"ES_PIZARRA", "ES_PIZARRA"}, {"NomCarpetaObj", "Obj"}});
    }
    const DisplayDocument& read() {
        testfiles::write(dir.path() + "/M.dis", file.bytes());
        result = DisplayReader::readFile(dir.path() + "/M.dis");
        if (!result.display) ADD_FAILURE() << result.failure.toStdString();
        static const DisplayDocument empty;
        return result.display ? *result.display : empty;
    }
    bool hasProblem(DisplayProblem::Kind kind, const QString& where) const {
        for (const DisplayProblem& p : result.problems) {
            if (p.kind == kind && p.where == where) return true;
        }
        return false;
    }

    QTemporaryDir dir;
    fixtures::Version1 file;
    DisplayReadResult result;
};

TEST_F(MetaObjectTest, GroupsTakeTheItemsThatNameThemWithUnscaledCoordinates) {
    // auto.txt goes into Obj, the folder named in Config_Formulario, where the group's
    // RutAutoCodEvento is looked up.
    fixtures::writeText(dir.path() + "/Obj/auto.txt", "group auto");
    // Two groups, Actf0 and Actf1, and four items, ItemActf0 to ItemActf3, are announced, and each
    // is read from its numbered section.
    file.section("Config_Obj", {{"TotalDE_Grupos_ActF", "2"}, {"Total_MItems_ActF", "4"}})
        .section("Actf0", {{"ID", "7"},
                           {"Nombre", "Bomba"},
                           {"Delimitador.Left", "100"},
                           {"Delimitador.Top", "50"},
                           {"Delimitador.Width", "80"},
                           {"Delimitador.Height", "40"},
                           {"Aux.Left", "1"},
                           {"Nombre_Carpeta", "carpeta"},
                           {"RutAutoCodEvento", "auto.txt"}})
        .section("Actf1", {{"Nombre", "Valvula"}})
        .section("ItemActf0",
                 {{"PertenecAlActF", "Valvula"}, {"TipoObj", "MetaObjetoBoton"}, {"Nombre", "VB"}})
        .section("ItemActf1", {{"PertenecAlActF", "Bomba"},
                               {"TipoObj", "MetaObjetoTexto"},
                               {"Nombre", "BT"},
                               {"X1", "15"},
                               {"Y1", "30"}})
        .section("ItemActf2", {{"PertenecAlActF", "Bomba"},
                               {"TipoObj", "MetaObjetoLinea"},
                               {"Nombre", "BL"},
                               {"ColorBorde", "1"},
                               {"GrozorBorde", "1"},
                               {"EstiloBorde", "1"},
                               {"Visible", "1"},
                               {"Habilitado", "1"},
                               {"TipEvento", "0"},
                               {"X1", "0"},
                               {"Y1", "0"},
                               {"X2", "10"},
                               {"Y2", "0"}})
        .section("ItemActf3", {{"PertenecAlActF", "Nadie"}, {"TipoObj", "MetaObjetoTexto"}});
    const DisplayDocument& d = read();
    ASSERT_EQ(d.metaGroups.size(), 2u);
    const MetaGroup& bomba = d.metaGroups[0];
    EXPECT_EQ(bomba.id, 7);
    EXPECT_EQ(bomba.delimitador.x1, 100);
    // Delimitador values are taken unscaled. y2 holds the Height value of 40, not Top plus Height.
    EXPECT_EQ(bomba.delimitador.y2, 40);
    EXPECT_EQ(bomba.aux.x1, 1);
    EXPECT_EQ(bomba.nombreCarpeta, "carpeta");
    EXPECT_EQ(bomba.autoEvento.text, "group auto");
    // A group's members follow item order: ItemActf1, the text, then ItemActf2, the line. The
    // button item goes to Valvula, which has no ID and so gets -1.
    ASSERT_EQ(bomba.members.size(), 2u);
    EXPECT_EQ(bomba.members[0].code(), -500);
    EXPECT_EQ(bomba.members[0].index, 1);
    EXPECT_EQ(bomba.members[1].code(), -100);
    const Texto* bt = d.metaObjects.textos.at(1);
    ASSERT_NE(bt, nullptr);
    EXPECT_EQ(bt->nombre, "BT");
    EXPECT_EQ(bt->box.x1, 15) << "item coordinates are not divided by the unit factor";
    EXPECT_EQ(d.metaGroups[1].id, -1);
    ASSERT_EQ(d.metaGroups[1].members.size(), 1u);
    EXPECT_EQ(d.metaGroups[1].members[0].code(), -400);
    EXPECT_EQ(d.metaObjects.botones.at(1)->nombre, "VB");
    // ItemActf3 names Nadie, which matches no group, and is reported as a MetaItem problem.
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::MetaItem, "section [ItemActf3]"));
}

TEST_F(MetaObjectTest, TwoGroupsOfOneNameEachReceiveEveryItem) {
    // Both groups are called G, so the single item is built once for each group: the first group
    // gets txt box 1 and the second gets txt box 2.
    file.section("Config_Obj", {{"TotalDE_Grupos_ActF", "2"}, {"Total_MItems_ActF", "1"}})
        .section("Actf0", {{"Nombre", "G"}})
        .section("Actf1", {{"Nombre", "G"}})
        .section("ItemActf0",
                 {{"PertenecAlActF", "G"}, {"TipoObj", "MetaObjetoTxtBox"}, {"Nombre", "X"}});
    const DisplayDocument& d = read();
    ASSERT_EQ(d.metaGroups.size(), 2u);
    EXPECT_EQ(d.metaGroups[0].members[0].index, 1);
    EXPECT_EQ(d.metaGroups[1].members[0].index, 2);
    EXPECT_EQ(d.metaObjects.txtBoxes.count(), 2);
}

TEST_F(MetaObjectTest, WithoutGroupsNoItemIsBuilt) {
    // With zero groups, the announced item is not built, since there is no group for it to join.
    file.section("Config_Obj", {{"TotalDE_Grupos_ActF", "0"}, {"Total_MItems_ActF", "1"}})
        .section("ItemActf0", {{"PertenecAlActF", "G"}, {"TipoObj", "MetaObjetoTexto"}});
    const DisplayDocument& d = read();
    EXPECT_TRUE(d.metaGroups.empty());
    EXPECT_TRUE(d.metaObjects.textos.isEmpty());
}

} // namespace

} // namespace qarn
