/*
 * Drives the plant simulator's session protocol and plant model directly, without sockets.
 * ServerSession takes text piece by piece through receive, answers through a callback the fixture
 * collects into `sent` (take() returns and clears it), and logs through another into `log`. A
 * session must log in before synchronisation or writes take effect, and it publishes updates only
 * once synchronised. The remaining tests cover PlantModel stepping and update rates, the
 * plant-file and CSV parsers, and integrate variables whose rate is an expression over other
 * variables.
 */
#include "ServerSession.h"
#include "PlantFile.h"

#include "link/QtPrinting.h"

#include <gtest/gtest.h>

using namespace plantsim;

namespace {

class ServerSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        plant.setDeterministic(true);
        plant.addDefaultUsers();
        plant.generate(3);
        session.setResendAfterMs(0);
    }
    QString take() { return std::exchange(sent, QString()); }

    PlantModel plant;
    QString sent;
    QStringList log;
    ServerSession session{
        plant, {}, [this](const QString& t) { sent += t; }, [this](const QString& l) { log << l; }};
};

TEST_F(ServerSessionTest, SynchronisationIsOneFullRecordPerStep) {
    // Before login, a synchronisation request gets no answer.
    session.receive("#Sincronizar#");
    EXPECT_EQ(take(), ""); // nobody logged in yet
    session.receive("#[SolicitoLogin]OPERADOR/1234[FinSolicitoLogin]#");
    EXPECT_EQ(take(), "#[LoginOK]OPERADOR[FinLoginOK][Zonas][Sala1][2][Patio][1][FinZonas]#");
    session.receive("#Sincronizar#");
    const QString first = take();
    ASSERT_TRUE(first.startsWith("#VAR#0#V0001#"));
    EXPECT_TRUE(first.endsWith("#VAR#"));
    // mid(5, size - 10) strips the leading and trailing "#VAR#", five characters each; what is
    // left splits on '#' into 34 parts.
    EXPECT_EQ(first.mid(5, first.size() - 10).split('#').size(), 34);
    // Until "#Sinc_Var_OK#" arrives, the session stays on the same variable.
    session.receive("#Sincronizar#"); // asked again: the same record
    EXPECT_EQ(take(), first);
    session.receive("#Sinc_Var_OK#");
    EXPECT_TRUE(take().startsWith("#VAR#1#V0002#"));
    // Two acknowledgements arrive in one piece: the third record goes out, then "#Sinc_Complete#"
    // for this three-variable plant.
    session.receive("#Sinc_Var_OK##Sinc_Var_OK#");
    EXPECT_TRUE(take().endsWith("#Sinc_Complete#"));
    EXPECT_TRUE(session.synchronised());
}

TEST_F(ServerSessionTest, WrongPasswordIsRefused) {
    session.receive("#[SolicitoLogin]operador/nope[FinSolicitoLogin]#");
    EXPECT_EQ(take(), "#Acceso Denegado#");
    EXPECT_FALSE(session.loggedIn());
}

TEST_F(ServerSessionTest, WritesAreAppliedAndEchoedAsUpdates) {
    session.receive("#[SolicitoLogin]operador/1234[FinSolicitoLogin]#");
    take();
    // The name matches regardless of case, and the echo uses the plant's spelling with a
    // lower-case field suffix. A value write echoes more fields than a limit write.
    session.receive("Write#v0002.VALUE#55.5#FinWrite#");
    EXPECT_EQ(take(), "#VAR#1#V0002.value#55.5#5#55.5#01/01/2026 00:00:00##VAR#");
    session.receive("Write#V0002.hha#77#FinWrite#");
    EXPECT_EQ(take(), "#VAR#1#V0002.hha#77#5##VAR#");
    // A write to an unknown variable and a write to .tipo both produce no echo.
    session.receive("Write#nada.value#1#FinWrite#Write#V0002.tipo#1#FinWrite#");
    EXPECT_EQ(take(), "");
}

TEST_F(ServerSessionTest, FramesCutAnywhereAndGarbageInBetweenAreHandled) {
    const QString stream = "junk#[SolicitoLogin]operador/1234[FinSolicitoLogin]#more junk"
                           "[EXECUTE]Arranque(1)[/EXECUTE]#KeepAlive_DesdeCliente#";
    // Fed one character at a time, so each frame is split at every point and the junk between
    // frames must be skipped.
    for (const QChar c : stream)
        session.receive(QString(c));
    EXPECT_TRUE(session.loggedIn());
    EXPECT_TRUE(log.contains("EXECUTE Arranque(1)"));
    // The keep-alive is answered by sending it back.
    EXPECT_TRUE(take().endsWith("#KeepAlive_DesdeCliente#"));
}

TEST_F(ServerSessionTest, PasswordChangeNeedsTheCurrentPassword) {
    session.receive("#[SolicitoLogin]operador/1234[FinSolicitoLogin]#");
    take();
    session.receive("#[SolicitoCambioPass]operador/bad/x[FinSolicitoCambioPass]#");
    EXPECT_EQ(take(), "#[CambioPass]DENEGADO[FinCambioPass]#");
    session.receive("#[SolicitoCambioPass]operador/1234/nueva[FinSolicitoCambioPass]#");
    EXPECT_EQ(take(), "#[CambioPass]OK[FinCambioPass]#");
    EXPECT_EQ(plant.findUser("operador")->password, "nueva");
}

TEST_F(ServerSessionTest, UpdatesOnlyAfterSynchronisation) {
    // Nobody has logged in, so publishing indexes 0 and 1 sends nothing.
    session.publish({0, 1});
    EXPECT_EQ(take(), "");
}

// Two plants with seed 7 must give identical values over 50 steps.
TEST(PlantModelSteps, TheSameSeedGivesTheSameRun) {
    auto run = [] {
        PlantModel p(7);
        p.setDeterministic(true);
        p.generate(10);
        QStringList values;
        for (int i = 0; i < 50; ++i) {
            p.step();
            for (const auto& v : p.variables())
                values << v.fields[0];
        }
        return values;
    };
    EXPECT_EQ(run(), run());
}

// A set rate sends exactly that many records a second whatever the table's
// size: the moving variables in turn, fractions carried, constants never.
TEST(PlantModelSteps, ASetRateSendsThatManyRecordsTakingTheMovingVariablesInTurn) {
    PlantModel p;
    p.setDeterministic(true);
    p.generate(10); // every fifth variable is a constant
    // At 2.5 records a step, the carried half makes steps alternate between 2 and 3, so eight
    // steps send 20. With variables 4 and 9 constant, the turn runs 0,1,2,3,5,6,7,8 and then
    // wraps.
    p.setUpdatesPerStep(2.5);
    std::vector<size_t> sent;
    for (int i = 0; i < 8; ++i) {
        const std::vector<size_t> step = p.step();
        EXPECT_EQ(step.size(), i % 2 == 0 ? 2u : 3u) << "step " << i;
        sent.insert(sent.end(), step.begin(), step.end());
    }
    const std::vector<size_t> expected{0, 1, 2, 3, 5, 6, 7, 8, 0, 1, 2, 3, 5, 6, 7, 8, 0, 1, 2, 3};
    EXPECT_EQ(sent, expected);
    // Variable 0 was last sent in the seventh step (i = 6).
    EXPECT_EQ(p.variables()[0].fields[3], "01/01/2026 00:00:07") << "sent with the step's date";
}

TEST(PlantFile, ReadsUsersAndVariables) {
    PlantModel p;
    // Errors come back as text naming the line, and an empty string means success. Variable and
    // user lookups ignore case.
    const QString error =
        ParsePlantText("# a small plant\n"
                       "user ana secreta [Sala1][2]\n"
                       "var Tanque1 sine min=0 max=5 period=30 desc=\"Nivel del tanque\" hha=4.5\n"
                       "var Bomba1 toggle\n",
                       p);
    EXPECT_EQ(error, "");
    ASSERT_EQ(p.variables().size(), 2u);
    EXPECT_EQ(p.find("tanque1")->fields[9], "Nivel del tanque");
    EXPECT_EQ(p.find("tanque1")->fields[19], "4.5");
    EXPECT_EQ(p.findUser("ANA")->zones, "[Sala1][2]");
    EXPECT_EQ(ParsePlantText("var x spin\n", p), "line 1: unknown kind spin");
    EXPECT_EQ(ParsePlantText("var y ramp colour=red\n", p), "line 1: unknown field colour");
    // p already holds Tanque1, so parsing it again is refused.
    EXPECT_EQ(ParsePlantText("var Tanque1 ramp\n", p),
              "line 1: bad or repeated variable name Tanque1");
}

// A tank level that follows its valves: what the demo plant's screens show moving.
TEST(PlantIntegrate, ALevelFollowsTheVariablesOfItsRateAndStaysWithinItsRange) {
    PlantModel p;
    // Each step adds the rate to Nivel, clamped to 0..10: 5 - 0.5 = 4.5, then 4.5 + 2 - 0.5 = 6,
    // then 6 + 2 - 3 - 0.5 = 4.5.
    ASSERT_EQ(
        ParsePlantText("var Nivel integrate min=0 max=10 value=5 rate=\"2*Entrada -Salida -0.5\"\n"
                       "var Entrada const value=0\n"
                       "var Salida const value=0\n",
                       p),
        "");
    const auto level = [&] { return p.find("Nivel")->fields[0]; };
    p.step();
    EXPECT_EQ(level(), "4.5") << "the constant term alone drains";
    p.write("Entrada", "1");
    p.step();
    EXPECT_EQ(level(), "6") << "2*1 - 0 - 0.5";
    p.write("Salida", "3");
    p.step();
    EXPECT_EQ(level(), "4.5");
    p.write("Salida", "0");
    // From 4.5, adding 1.5 a step passes 10 in the fourth step; every later step is held at the
    // maximum.
    for (int i = 0; i < 10; ++i)
        p.step();
    EXPECT_EQ(level(), "10") << "held at max";
    EXPECT_EQ(p.find("Nivel")->fields[1], "4") << "and its status is high-high";
    p.write("Entrada", "0");
    // A rate of 0 - 20 - 0.5 would take 10 below zero in a single step.
    p.write("Salida", "20");
    p.step();
    EXPECT_EQ(level(), "0") << "held at min";
}

TEST(PlantIntegrate, EveryRateReadsTheValuesFromBeforeTheStep) {
    // A moves B and B moves A: the file order must not change the result.
    for (const QString order :
         {"var A integrate value=10 rate=B\nvar B integrate value=20 rate=-A\n",
          "var B integrate value=20 rate=-A\nvar A integrate value=10 rate=B\n"}) {
        PlantModel p;
        ASSERT_EQ(ParsePlantText(order, p), "");
        // A = 10 + 20 = 30 and B = 20 - 10 = 10 only if both rates read the values from before the
        // step; reading the updated A would give B = 20 - 30 = -10.
        p.step();
        EXPECT_EQ(p.find("A")->fields[0], "30") << order.toStdString();
        EXPECT_EQ(p.find("B")->fields[0], "10") << order.toStdString();
    }
}

TEST(PlantIntegrate, FaultyRatesAreRefusedWithTheirLine) {
    // Each case is a plant text and the exact error it must produce, including the line number.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"var A const\nvar N integrate rate=\"A Nadie\"\n",
         "line 2: the rate names an unknown variable Nadie"},
        {"var N integrate rate=\"2*\"\n", "line 1: bad rate: 2*"},
        {"var N integrate rate=\"x*A\"\n", "line 1: bad rate: x*A"},
        {"var N integrate rate=\"A.value\"\n", "line 1: bad rate: A.value"},
        {"var N integrate rate=-\n", "line 1: bad rate: -"},
        {"var N ramp rate=1\n", "line 1: only integrate variables have a rate"},
    };
    for (const auto& c : cases) {
        PlantModel p;
        EXPECT_EQ(ParsePlantText(c.text, p), c.error) << c.text;
    }
}

// Builds rows of the name followed by 31 fields, with the kind "ramp" on the first row only; field
// 19 is expected to become the maximum, and a row without a kind is Constant.
TEST(VariablesCsv, ReadsAllThirtyOneFields) {
    PlantModel p;
    QStringList fields;
    for (int i = 0; i < 31; ++i)
        fields << QStringLiteral("f%1").arg(i);
    fields[0] = "12";
    fields[19] = "90";
    fields[22] = "10";
    const QString text = "name;value;status\nBomba;" + fields.join(';') + ";ramp\nValvula;" +
                         fields.join(';') + "\n";
    EXPECT_EQ(ParseVariablesCsv(text, p), "");
    ASSERT_EQ(p.variables().size(), 2u);
    EXPECT_EQ(p.find("bomba")->fields[30], "f30");
    EXPECT_EQ(p.find("bomba")->fields[0], "12");
    EXPECT_EQ(p.find("bomba")->maximum, 90);
    EXPECT_EQ(p.find("valvula")->kind, PlantModel::Kind::Constant);
    // A row must hold the name and 31 fields, with the kind as an optional extra; three entries
    // are refused.
    EXPECT_EQ(ParseVariablesCsv("x;1;2\n", p),
              "line 1: expected the name, 31 fields and optionally the kind");
}

} // namespace
