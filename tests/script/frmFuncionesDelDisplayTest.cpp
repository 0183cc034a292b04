/*
 * Checks frmFuncionesDelDisplay, the object display scripts call as MODULO, over a link from
 * ConnectionManagerFixture. It covers reading variables from the link table, sending writes and
 * execute orders over the socket, access levels drawn from the session's zones, INI files,
 * formatting, and the login window callbacks. SetUp fills the table, wires a VariableService to a
 * recording reporter, marks the socket connected and registers the module in host. Each test then
 * drives MODULO from script code and checks the socket, the reporter, the session or the returned
 * value.
 */
#include "script/frmFuncionesDelDisplay.h"

#include "link/ConnectionManagerFixture.h"
#include "link/ErrorReporter.h"
#include "link/LinkState.h"
#include "link/VariableService.h"
#include "script/QtHostObject.h"
#include "script/VariantConversion.h"
#include "vbscript/ScriptHost.h"

namespace qarn {

namespace {

// Keeps each reported error as "origin|description" and ignores the third argument.
struct RecordingReporter : ErrorReporter {
    void reportError(const QString& origin, const QString& description, const QString&) override {
        entries << origin + "|" + description;
    }
    QStringList entries;
};

// MODULO as display scripts see it: a connection over a scripted socket with
// a small variable table, a session, and login window calls that are counted.
class ModuloTest : public ConnectionManagerFixture {
protected:
    void SetUp() override {
        ConnectionManagerFixture::SetUp();
        // Loads three variables, two in sync mode and tank1.hha in normal mode; the tests read
        // them back as 12.5, "OPEN" and 90.
        link->table().desglozarVariable_ModoSincronizar("0#tank1.value#12.5#5#");
        link->table().desglozarVariable_ModoSincronizar("1#valve.value#OPEN#5#");
        link->table().desglozarVariable_ModoNormal("0#tank1.hha#90#5#");
        service = std::make_unique<VariableService>(*link);
        service->setErrorReporter(&reporter);
        // While connected, writes and execute orders reach the socket; the write test later closes
        // it to check that nothing is sent.
        socket.setState(StreamSocket::State::Connected);
        session.User_Logueado = "oper1";
        // The zones give the levels checked below: A is 3, B with empty brackets is 1000, a zone
        // not listed is 1001, and C with a non-numeric level is 1002.
        session.Zonas_Habilitadas = "[A][3][B][][C][x]";
        // The two callbacks record "usuario" and "contrasena", so the login test can see which
        // window call ran and in what order.
        modulo = std::make_unique<frmFuncionesDelDisplay>(
            *service, session,
            frmFuncionesDelDisplay::LoginWindowCalls{[this] { calls << "usuario"; },
                                                     [this] { calls << "contrasena"; }});
        ASSERT_TRUE(host.addObject("MODULO", wrapQObject(modulo.get())));
    }

    QVariant eval(const char* expression) {
        vbs::Variant result;
        EXPECT_TRUE(host.eval(expression, result))
            << expression << ": " << host.lastError().description;
        // A variable that does not exist comes back here as an invalid QVariant.
        return toQVariant(result);
    }
    void run(const char* code) {
        EXPECT_TRUE(host.addCode(code)) << code << ": " << host.lastError().description;
    }

    std::unique_ptr<VariableService> service;
    RecordingReporter reporter;
    LinkState session;
    QStringList calls;
    std::unique_ptr<frmFuncionesDelDisplay> modulo;
    // Declared last, so host is destroyed before modulo and the service it uses.
    vbs::ScriptHost host;
};

TEST_F(ModuloTest, ScriptsAskWhetherTheLinkIsUpAndSinceWhenItIsDown) {
    session.conectadoAlServidor = true;
    EXPECT_EQ(eval("MODULO.EnlaceActivo()"), QVariant(true));
    // EnlaceCaidoDesde is Empty while the link is up; once it is down it gives linkLostAt as a
    // date the script can format.
    EXPECT_EQ(eval("IsEmpty(MODULO.EnlaceCaidoDesde())"), QVariant(true));
    session.conectadoAlServidor = false;
    session.linkLostAt = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 30));
    EXPECT_EQ(eval("MODULO.EnlaceActivo()"), QVariant(false));
    EXPECT_EQ(eval("FormatDateTime(MODULO.EnlaceCaidoDesde(), 4) & \":\" & "
                   "Second(MODULO.EnlaceCaidoDesde())"),
              QVariant(QString("09:05:30")));
}

TEST_F(ModuloTest, ReadsVariablesAsTheServiceDoes) {
    // A bare name reads its ".value" entry, and the method name matches in any case. Only the
    // unknown name "nada" is reported, once, with origin "Error Funcion: Leer Variable".
    EXPECT_EQ(eval("MODULO.leer_var(\"tank1\")"), QVariant(12.5));
    EXPECT_EQ(eval("MODULO.LEER_VAR(\"tank1.VALUE\") + 1"), QVariant(13.5));
    EXPECT_EQ(eval("MODULO.leer_var(\"tank1.hha\")"), QVariant(90.0));
    EXPECT_EQ(eval("MODULO.leer_var(\"valve\")"), QVariant(QString("OPEN")));
    EXPECT_FALSE(eval("MODULO.leer_var(\"nada\")").isValid());
    EXPECT_EQ(reporter.entries,
              QStringList{"Error Funcion: Leer Variable|No existe la variable nada"});
}

TEST_F(ModuloTest, WritesAndExecutesThroughTheLink) {
    run("MODULO.escribir_var \"tank1\", 20\n"
        "MODULO.escribir_var \"tank1.hha\", 90\n"
        "MODULO.Escribir_Var \"valve\", \"CLOSE\"\n"
        "MODULO.ejec \"ArrancarBomba\"");
    // The sent text shows writes with the ".VALUE" suffix and the execute order in EXECUTE tags;
    // no order for tank1.hha appears.
    DrainAudit(); // each order goes once its audit entry is on disk
    EXPECT_EQ(socket.takeSent(), "Write#tank1.VALUE#20#FinWrite#Write#valve.VALUE#CLOSE#FinWrite#"
                                 "[EXECUTE]ArrancarBomba[/EXECUTE]");
    // Writing does not change the local table; the old 12.5 stays until the server sends a new
    // value.
    EXPECT_EQ(eval("MODULO.leer_var(\"tank1\")"), QVariant(12.5))
        << "the table waits for the server";

    socket.setState(StreamSocket::State::Closed);
    // With the socket closed, nothing is sent and nothing is reported.
    run("MODULO.escribir_var \"tank1\", 21\nMODULO.ejec \"Parar\"");
    EXPECT_EQ(socket.takeSent(), "");
    EXPECT_TRUE(reporter.entries.isEmpty());
}

TEST_F(ModuloTest, AccessLevelsComeFromTheSessionZones) {
    struct Case {
        const char* zone;
        double level;
    };
    // Zone letters match in any case, and the missing zone Z also logs a type error naming it.
    const Case cases[] = {{"A", 3}, {"a", 3}, {"B", 1000}, {"Z", 1001}, {"C", 1002}};
    for (const auto& c : cases) {
        const QByteArray expression = QByteArray("MODULO.acceso(\"") + c.zone + "\")";
        EXPECT_EQ(eval(expression.constData()), QVariant(c.level)) << c.zone;
    }
    EXPECT_TRUE(eventLog().contains("Error de tipo de dato, al consultar zona: Z"));
    EXPECT_EQ(eval("MODULO.user()"), QVariant(QString("oper1")));
    EXPECT_EQ(eval("MODULO.zonas()"), QVariant(QString("[A][3][B][][C][x]")));
    session.User_Logueado.clear();
    EXPECT_EQ(eval("MODULO.user()"), QVariant(QString()));
}

TEST_F(ModuloTest, LoginAndPasswordChangeAskTheLoginWindow) {
    run("MODULO.login\nMODULO.cambiar_pass");
    EXPECT_EQ(calls, (QStringList{"usuario", "contrasena"}));
}

TEST_F(ModuloTest, IniValuesRoundTripAndRelativePathsStayInTheProgramFolder) {
    const QString file = folder() + "/sub/planta.ini";
    // The path is given with backslashes. The value holds a vbCrLf, which is read back as two
    // spaces in "En marcha  rapida".
    const QByteArray script = "MODULO.WINI \"" + QString(file).replace('/', '\\').toUtf8() +
                              "\", \"Bombas\", \"B1\", \"En marcha\" & vbCrLf & \"rapida\"\n"
                              "MODULO.wini \"local.ini\", \"S\", \"K\", \"v\"";
    // The sub folder is made before the script writes the INI file there.
    QDir().mkpath(folder() + "/sub");
    run(script.constData());
    EXPECT_EQ(modulo->RINI(file, "Bombas", "B1", "x"), "En marcha  rapida");
    EXPECT_EQ(eval("MODULO.RINI(\"local.ini\", \"S\", \"K\", \"x\")"), QVariant(QString("v")));
    // A relative file name lands in the program folder, here folder().
    EXPECT_TRUE(QFile::exists(folder() + "/local.ini"));
    EXPECT_EQ(eval("MODULO.RINI(\"local.ini\", \"S\", \"falta\", \"por defecto\")"),
              QVariant(QString("por defecto")));
    // An empty file name gives back the default.
    EXPECT_EQ(modulo->RINI("", "S", "K", "d"), "d");
}

TEST_F(ModuloTest, FormatoUsesTheRuntimePatterns) {
    EXPECT_EQ(eval("MODULO.FORMATO(DateSerial(2026, 12, 4) + TimeSerial(15, 7, 9), \"YYYY-MM-DD "
                   "HH:MM:SS\")"),
              QVariant(QString("2026-12-04 15:07:09")));
    // "12.5" with pattern "0" rounds to "13", "#,##0.00" gives "12.50", and text that is not a
    // number comes back unchanged.
    EXPECT_EQ(eval("MODULO.formato(\"12.5\", \"0\")"), QVariant(QString("13")));
    EXPECT_EQ(eval("MODULO.FORMATO(MODULO.leer_var(\"tank1\"), \"#,##0.00\")"),
              QVariant(QString("12.50")));
    EXPECT_EQ(eval("MODULO.FORMATO(\"OPEN\", \"0\")"), QVariant(QString("OPEN")));
}

} // namespace

} // namespace qarn
