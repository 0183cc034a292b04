// A display's script layer: what its host holds after assembly, the
// declaration log, and how the controls' events reach the objects' code.
#include "ScriptFixture.h"

#include "display/window/DisplayControls.h"
#include "script/DisplaySound.h"
#include "script/window/ConsoleFrame.h"
#include "script/window/ProjectScript.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <QPushButton>

#include <functional>

namespace qarn {

namespace {

using fixtures::tagged;
using scriptfixture::OpenDisplay;
using scriptfixture::ScriptTest;

// A line needs every number of its record to be built.
QString line(const QString& name, const QString& codeFile) {
    return tagged("ObjetoLinea", {{"Nombre", name},
                                  {"ColorBorde", "0"},
                                  {"GrosorLinea", "1"},
                                  {"EstiloBorde", "1"},
                                  {"VisibleUser", "1"},
                                  {"Habilitado", "1"},
                                  {"TipEvento", "0"},
                                  {"Px1", "15"},
                                  {"Py1", "15"},
                                  {"Px2", "300"},
                                  {"Py2", "300"},
                                  {"Codigo", codeFile}});
}

class AssemblyTest : public ScriptTest {};

TEST_F(AssemblyTest, RuntimeNamesFunctionsFileAndStatusConstantsComeFirst) {
    fixtures::writeText(dir.path() + "/KORAXQarn",
                        "Function KORAXRead(n)\r\nKORAXRead = \"k\" & n\r\nEnd Function\r\n");
    ScriptServices services = scriptfixture::quietServices();
    QObject principal, modulo, alarmas, conexion;
    principal.setObjectName("principal");
    modulo.setObjectName("modulo");
    alarmas.setObjectName("alarmas");
    conexion.setObjectName("conexion");
    services.Func = &principal;
    services.MODULO = &modulo;
    services.Visor_Alarmas = &alarmas;
    services.Visor_ConexionesVars = &conexion;
    // A quote in the operator's name stays inside the text.
    services.userName = [] { return QStringLiteral("jefe \"turno\" : x = 1"); };
    OpenDisplay& d = open({}, "Prueba", services);
    EXPECT_EQ(d.eval("User"), "jefe \"turno\" : x = 1");
    EXPECT_EQ(d.eval("IsEmpty(x)"), "True");
    EXPECT_EQ(d.eval("KORAXRead(7)"), "k7");
    const std::pair<const char*, const char*> constants[] = {
        {"stBad", "0"},          {"stLL", "1"},    {"stL", "2"},         {"stH", "3"},
        {"stHH", "4"},           {"stOK", "5"},    {"stBADConect", "7"}, {"stBadXDefoult", "10"},
        {"stErrorDriver", "12"}, {"stError", "13"}};
    for (const auto& [name, value] : constants)
        EXPECT_EQ(d.eval(name), value) << name;
    EXPECT_EQ(d.eval("TypeName(Printers.Count)"), "Long");
    EXPECT_EQ(d.eval("IsObject(ObjFormularioErrores)"), "True");
    const std::pair<const char*, const char*> objects[] = {
        {"Func.objectName", "principal"},
        {"MODULO.objectName", "modulo"},
        {"Visor_Alarmas.objectName", "alarmas"},
        {"Visor_ConexionesVars.objectName", "conexion"}};
    for (const auto& [expression, value] : objects)
        EXPECT_EQ(d.eval(expression), value) << expression;
}

TEST_F(AssemblyTest, WithoutTheFunctionsFileTheRestIsStillDeclared) {
    OpenDisplay& d = open({});
    EXPECT_EQ(d.eval("stOK"), "5");
    EXPECT_EQ(d.eval("User"), "operador");
}

TEST_F(AssemblyTest, DeclarationLogInOrderWithDuplicateAndEmptyNames) {
    code("l.txt", "a = 1");
    code("p.txt", "x=1\r\n\r\n\r\ny=2");
    code("pa.txt", "z=3");
    code("b.txt", "b = 2");
    code("blank.txt", "  \r\n \r\n");
    fixtures::Version2 file;
    file.objects = {
        tagged("ObjetoBoton", {{"Nombre", "Dup"}, {"Codigo", "b.txt"}}),
        tagged("ObjetoBoton", {{"Nombre", ""}, {"Codigo", "b.txt"}}),
        tagged("ObjetoTexto", {{"Nombre", "T1"}, {"AutoEvent", "blank.txt"}}),
        tagged("ObjetoPoligono", {{"Nombre", "P1"}, {"Codigo", "p.txt"}, {"AutoEvent", "pa.txt"}}),
        line("Dup", "l.txt"),
    };
    OpenDisplay& d = open(file);
    const QString expected = "0 - Se Declaro Codigo: Function Acceso(Zona)\r\n   "
                             "Acceso=modulo.acceso(zona) \r\nEnd Function\r\n"
                             "1 - \r\n(+) DECLARACION DE OBJETOS AL SCRIPT: \r\n"
                             "2 - Se Declaro Control: Dup\r\nCodigo/Funcion : \r\na = 1\r\n\r\n"
                             "3 - Se Declaro Control: P1\r\nCodigo/Funcion : "
                             "\r\nx=1\r\ny=2\r\nAutoEvento : \r\nz=3\r\n\r\n"
                             "4 - Se Declaro Control: T1SIN CODIGO\r\n\r\n"
                             "5 - (+) AGREGO LA FUNCION DEL DISPLAY: \r\n"
                             "6 -       *** No hay funciones en el Display ***\r\n"
                             "7 - (+) DECLARACION DE AUTOEVENTOS DEL SCRIPT: \r\n\r\n"
                             "8 - Se Declaro Control: P1_AutoEvent\r\nAutoEvento : \r\nz=3\r\n\r\n";
    EXPECT_EQ(d.script->declarationLog().toStdString(), expected.toStdString());
    // Lines are declared before buttons: the name stays with the line.
    EXPECT_EQ(d.eval("TypeName(Dup.X1)"), "Double");
    // Only blanks and line ends: no automatic event.
    EXPECT_EQ(d.script->autoEventCount(), 1);
    // The unnamed button still runs its code.
    d.script->AutoOpenAction();
    d.click(2, -4);
    EXPECT_EQ(d.eval("b"), "2");
}

TEST_F(AssemblyTest, NumberedFunctionsRunButThePlainTextIsLogged) {
    code("f.txt", "Function F()\r\nF = \"plain\"\r\nEnd Function");
    code("fn.txt", "PANTALLA_BOMBAS_id_de_lineas_scripts=1\r\nFunction F()\r\nF = "
                   "\"numbered\"\r\nEnd Function");
    fixtures::Version2 file;
    file.line6 = {{"Funciones_Pizarra", "f.txt"}, {"FuncionesNumerado_Pizarra", "fn.txt"}};
    OpenDisplay& d = open(file);
    EXPECT_EQ(d.eval("F()"), "numbered");
    EXPECT_TRUE(d.script->declarationLog().contains(
        "Se Declaro Codigo: Function F()\r\nF = \"plain\"\r\nEnd Function\r\n"));
}

TEST_F(AssemblyTest, BrokenFunctionsAreReportedAndTheDisplayStillRuns) {
    code("f.txt", "Function F(\r\nEnd Function");
    code("b.txt", "ok = 1");
    fixtures::Version2 file;
    file.line6 = {{"Funciones_Pizarra", "f.txt"}};
    file.objects = {tagged("ObjetoBoton", {{"Nombre", "B"}, {"Codigo", "b.txt"}})};
    OpenDisplay& d = open(file);
    ASSERT_EQ(errorCount(), 1);
    EXPECT_TRUE(errorOrigin(0).startsWith("FUNCIONES DEL DISPLAY - "))
        << errorOrigin(0).toStdString();
    d.script->AutoOpenAction();
    d.click(1, -4);
    EXPECT_EQ(d.eval("ok"), "1");
}

// --- Dispatch ---------------------------------------------------------------

class DispatchTest : public ScriptTest {
protected:
    // One object of every kind that raises events, each adding its tag.
    OpenDisplay& openAllKinds() {
        const char* const tags[] = {"line",    "poly", "image", "button", "text",
                                    "textbox", "anim", "timer", "combo"};
        for (const char* tag : tags)
            code(QString(tag) + ".txt", QStringLiteral("hits = hits & \"%1,\"").arg(tag));
        fixtures::Version2 file;
        file.objects = {
            line("L", "line.txt"),
            tagged("ObjetoPoligono", {{"Nombre", "P"}, {"Codigo", "poly.txt"}}),
            tagged("ObjetoImagen", {{"Nombre", "I"}, {"Codigo", "image.txt"}}),
            tagged("ObjetoBoton", {{"Nombre", "B"}, {"Habilitado", "1"}, {"Codigo", "button.txt"}}),
            tagged("ObjetoTexto", {{"Nombre", "T"}, {"Codigo", "text.txt"}}),
            tagged("ObjetoTxtBox", {{"Nombre", "X"}, {"Codigo", "textbox.txt"}}),
            tagged("ObjetoAnimacion", {{"Nombre", "A"}, {"Codigo", "anim.txt"}}),
            tagged("ObjetoTimer", {{"Nombre", "Tm"},
                                   {"Habilitado", "1"},
                                   {"CantIntervalos", "1"},
                                   {"BaseTiempoIntervalo", "1000"},
                                   {"Codigo", "timer.txt"}}),
            tagged("ObjetoComboBox", {{"Nombre", "C"}, {"Codigo", "combo.txt"}}),
        };
        return open(file);
    }
};

TEST_F(DispatchTest, EachControlEventRunsItsObjectsCode) {
    OpenDisplay& d = openAllKinds();
    d.script->AutoOpenAction();
    DisplayBoard& b = d.board();
    struct Case {
        const char* event;
        std::function<void()> fire;
        const char* adds; // empty: runs nothing
    };
    const Case cases[] = {
        {"line overlay click", [&] { emit b.LblFormaLinea.at(1)->Click(); }, "line,"},
        {"polygon overlay click", [&] { emit b.LblPoligono.at(1)->Click(); }, "poly,"},
        {"image click", [&] { emit b.ControlImagen.at(1)->Click(); }, "image,"},
        {"button click", [&] { b.Boton.at(1)->button()->click(); }, "button,"},
        {"text click", [&] { emit b.lblTextos.at(1)->Click(); }, "text,"},
        {"text box change", [&] { b.TxtBox.at(1)->setText("nuevo"); }, "textbox,"},
        {"text box Enter", [&] { emit b.TxtBox.at(1)->KeyPress(13); }, "textbox,"},
        {"text box other key", [&] { emit b.TxtBox.at(1)->KeyPress('a'); }, ""},
        {"animation event", [&] { emit b.CtrlAnimaciones.at(1)->Click(); }, "anim,"},
        {"timer tick", [&] { emit d.script->timerElementOf(1)->Timer(); }, "timer,"},
        {"combo box click", [&] { emit b.ControlComboBox.at(1)->Click(); }, "combo,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        d.host().addCode("hits = \"\"");
        c.fire();
        EXPECT_EQ(d.eval("hits"), c.adds);
    }
}

TEST_F(DispatchTest, KindCodesSelectTheTableAndUnknownCodesRunNothing) {
    OpenDisplay& d = openAllKinds();
    d.script->AutoOpenAction();
    const std::pair<int, const char*> cases[] = {{-1, "line,"},   {-2, "poly,"},  {-3, "image,"},
                                                 {-4, "button,"}, {-5, "text,"},  {-7, "textbox,"},
                                                 {-8, "anim,"},   {-9, "timer,"}, {-12, "combo,"},
                                                 {-11, ""},       {-13, ""},      {-6, ""}};
    for (const auto& [kind, adds] : cases) {
        SCOPED_TRACE(kind);
        d.host().addCode("hits = \"\"");
        d.click(1, kind);
        EXPECT_EQ(d.eval("hits"), adds);
        d.host().addCode("hits = \"\"");
        d.click(2, kind); // past the end of the table
        EXPECT_EQ(d.eval("hits"), "");
    }
}

TEST_F(DispatchTest, EventsRunOnlyBetweenOpenAndCloseActions) {
    code("open.txt", "opened = True");
    code("close.txt", "closed = True");
    code("b.txt", "n = n + 1");
    fixtures::Version2 file;
    file.line7 = {{"AutoOpenAction_Pizarra", "open.txt"}};
    file.line8 = {{"AutoCloseAction_Pizarra", "close.txt"}};
    file.objects = {tagged("ObjetoBoton", {{"Nombre", "B"}, {"Codigo", "b.txt"}})};
    OpenDisplay& d = open(file);
    d.click(1, -4);
    EXPECT_EQ(d.eval("n"), "");
    d.script->AutoOpenAction();
    EXPECT_EQ(d.eval("opened"), "True");
    d.click(1, -4);
    EXPECT_EQ(d.eval("n"), "1");
    d.script->AutoCloseAction();
    EXPECT_EQ(d.eval("closed"), "True");
    d.click(1, -4);
    emit d.board().Boton.at(1)->Click();
    EXPECT_EQ(d.eval("n"), "1");
}

TEST_F(DispatchTest, PlainCodeErrorIsListedUnderTheObjectsName) {
    code("b.txt", "before = 1\r\nx = 1 / 0\r\nafter = 1");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoBoton", {{"Nombre", "Bomba"}, {"Codigo", "b.txt"}})};
    OpenDisplay& d = open(file);
    d.script->AutoOpenAction();
    d.click(1, -4);
    ASSERT_EQ(errorCount(), 1);
    EXPECT_TRUE(errorOrigin(0).startsWith("Bomba - ")) << errorOrigin(0).toStdString();
    EXPECT_TRUE(errorOrigin(0).endsWith("Linea de Script con error: 2"))
        << errorOrigin(0).toStdString();
    EXPECT_EQ(d.host().lastError().number, 0);
}

TEST_F(DispatchTest, NumberedCodeRunsInsteadOfThePlainAndItsErrorIsListed) {
    code("b.txt", "ran = \"plain\"");
    code("bn.txt", "Bomba_id_de_lineas_scripts_cod_click=1\r\nran = \"numbered\"\r\n"
                   "Bomba_id_de_lineas_scripts_cod_click=2\r\nx = 1 / 0\r\n");
    fixtures::Version2 file;
    file.objects = {tagged(
        "ObjetoBoton", {{"Nombre", "Bomba"}, {"Codigo", "b.txt"}, {"CodigoNumerado", "bn.txt"}})};
    OpenDisplay& d = open(file);
    d.script->AutoOpenAction();
    d.click(1, -4);
    EXPECT_EQ(d.eval("ran"), "numbered");
    EXPECT_EQ(d.eval("Bomba_id_de_lineas_scripts_cod_click"), "2");
    EXPECT_EQ(errorCount(), 1);
    EXPECT_EQ(d.host().lastError().number, 0);
}

TEST_F(DispatchTest, NumberedErrorNamesTheDisplayFunctionOnlyWhenItStoppedThere) {
    code("f.txt", "Function Bien()\r\nBien = 1\r\nEnd Function\r\nFunction Mal()\r\nMal = 1 / "
                  "0\r\nEnd Function");
    code("fn.txt", "PANTALLA_BOMBAS_id_de_lineas_scripts=1\r\nFunction Bien()\r\n"
                   "PANTALLA_BOMBAS_id_de_lineas_scripts=2\r\nBien = 1\r\nEnd Function\r\n"
                   "PANTALLA_BOMBAS_id_de_lineas_scripts=4\r\nFunction Mal()\r\n"
                   "PANTALLA_BOMBAS_id_de_lineas_scripts=5\r\nMal = 1 / 0\r\nEnd Function\r\n");
    // The first button calls a function that returns, then fails on its own
    // line; the second fails inside a function.
    code("a.txt", "v = Bien()\r\nx = 1 / 0");
    code(
        "an.txt",
        "A_id_de_lineas_scripts_cod_click=1\r\nv = Bien()\r\nA_id_de_lineas_scripts_cod_click=2\r\n"
        "x = 1 / 0\r\n");
    code("b.txt", "v = Mal()");
    code("bn.txt", "B_id_de_lineas_scripts_cod_click=1\r\nv = Mal()\r\n");
    fixtures::Version2 file;
    file.line6 = {{"Funciones_Pizarra", "f.txt"}, {"FuncionesNumerado_Pizarra", "fn.txt"}};
    file.objects = {
        tagged("ObjetoBoton", {{"Nombre", "A"}, {"Codigo", "a.txt"}, {"CodigoNumerado", "an.txt"}}),
        tagged("ObjetoBoton",
               {{"Nombre", "B"}, {"Codigo", "b.txt"}, {"CodigoNumerado", "bn.txt"}})};
    OpenDisplay& d = open(file);
    d.script->AutoOpenAction();
    d.click(1, -4);
    d.click(2, -4);
    const auto* list = FrmErrores::reporting().findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const int auxiliaryCode = 6;
    EXPECT_EQ(list->topLevelItem(0)->text(auxiliaryCode), "")
        << "the error was in the click code itself";
    EXPECT_TRUE(list->topLevelItem(1)->text(auxiliaryCode).contains("Mal = 1 / 0"))
        << list->topLevelItem(1)->text(auxiliaryCode).toStdString();
}

TEST_F(DispatchTest, AnAutomaticEventPassDoesNotStartInsideTheOneStillRunning) {
    code("a.txt", "pasadas = pasadas + 1\r\nIf pasadas = 1 Then MsgBox \"abierto\"");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoTexto", {{"Nombre", "T"}, {"AutoEvent", "a.txt"}})};
    ScriptServices services = scriptfixture::quietServices();
    DisplayScript* script = nullptr;
    // While the operator has not answered the box, the next tick comes.
    services.dialogs.msgBox = [&script](const std::string&, int, const std::string&) {
        script->TimerAutoEvent_Timer();
        return 1;
    };
    OpenDisplay& d = open(file, QStringLiteral("Prueba"), services);
    script = d.script.get();
    d.script->AutoOpenAction();
    d.script->TimerAutoEvent_Timer();
    EXPECT_EQ(d.eval("pasadas"), "1");
    d.script->TimerAutoEvent_Timer();
    EXPECT_EQ(d.eval("pasadas"), "2") << "the next tick after the pass runs again";
}

TEST_F(DispatchTest, AnErrorInOneAutomaticEventDoesNotStopTheOthers) {
    code("a1.txt", "primero = primero + 1\r\nx = 1 / 0");
    code("a2.txt", "segundo = segundo + 1");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoTexto", {{"Nombre", "T1"}, {"AutoEvent", "a1.txt"}}),
                    tagged("ObjetoTexto", {{"Nombre", "T2"}, {"AutoEvent", "a2.txt"}})};
    OpenDisplay& d = open(file);
    ASSERT_EQ(d.script->autoEventCount(), 2);
    emit d.script->autoEventTimer(0)->Timer(); // still suspended: nothing
    EXPECT_EQ(d.eval("segundo"), "");
    d.script->AutoOpenAction();
    EXPECT_TRUE(d.script->autoEventTimer(0)->Enabled());
    EXPECT_EQ(d.script->autoEventTimer(0)->Interval(), 500);
    emit d.script->autoEventTimer(0)->Timer();
    emit d.script->autoEventTimer(0)->Timer();
    EXPECT_EQ(d.eval("primero"), "2");
    EXPECT_EQ(d.eval("segundo"), "2");
    ASSERT_EQ(errorCount(), 1); // the same failure is listed once
    EXPECT_TRUE(errorOrigin(0).startsWith("T1Accion automatica - "))
        << errorOrigin(0).toStdString();
    // Scripts reach the timers by name.
    d.host().addCode("T2_AutoEvent.Enabled = False");
    EXPECT_FALSE(d.script->autoEventTimer(1)->Enabled());
}

TEST_F(DispatchTest, TimerCodeRunsEveryIntervalCountTicks) {
    code("t.txt", "runs = runs + 1");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoTimer", {{"Nombre", "Tm"},
                                           {"Habilitado", "1"},
                                           {"CantIntervalos", "3"},
                                           {"BaseTiempoIntervalo", "1000"},
                                           {"Codigo", "t.txt"}})};
    OpenDisplay& d = open(file);
    TimerControl* element = d.script->timerElementOf(1);
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->Enabled());
    d.script->AutoOpenAction();
    EXPECT_TRUE(element->Enabled());
    EXPECT_EQ(element->Interval(), 1000);
    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i)
            emit element->Timer();
    };
    tick(2);
    EXPECT_EQ(d.eval("runs"), "");
    tick(1);
    EXPECT_EQ(d.eval("runs"), "1");
    tick(4);
    EXPECT_EQ(d.eval("runs"), "2");
    // One tick since the last run; a count of 1 runs it on the next tick.
    EXPECT_EQ(d.script->Timer_CantIntervalos(1), 3);
    EXPECT_EQ(d.script->Timer_CantIntervalos(1, 1), 1);
    tick(1);
    EXPECT_EQ(d.eval("runs"), "3");
    tick(1);
    EXPECT_EQ(d.eval("runs"), "4");
    d.script->Timer_Reset_0Seg(1);
    EXPECT_TRUE(d.script->Timer_Habilitado(1));
    EXPECT_FALSE(d.script->Timer_Habilitado(1, 0));
    EXPECT_FALSE(d.script->Timer_Habilitado(1, 7));
    EXPECT_TRUE(d.script->Timer_Borrar(1, 1));
    EXPECT_TRUE(d.script->Timer_Borrar(1));
}

TEST_F(DispatchTest, UnnamedTimersNeverRunAndNamedOnesMapToTheirOwnObject) {
    code("t1.txt", "a = a + 1");
    code("t2.txt", "b = b + 1");
    fixtures::Version2 file;
    auto timer = [](const QString& name, const QString& codeFile) {
        return tagged("ObjetoTimer", {{"Nombre", name},
                                      {"Habilitado", "1"},
                                      {"CantIntervalos", "1"},
                                      {"BaseTiempoIntervalo", "500"},
                                      {"Codigo", codeFile}});
    };
    file.objects = {timer("", "t1.txt"), timer("T2", "t2.txt")};
    OpenDisplay& d = open(file);
    d.script->AutoOpenAction();
    EXPECT_EQ(d.script->timerElementOf(1), nullptr);
    ASSERT_NE(d.script->timerElementOf(2), nullptr);
    ASSERT_NE(d.board().CtrlTimer.at(1), nullptr);
    EXPECT_FALSE(d.board().CtrlTimer.at(1)->Enabled());
    emit d.script->timerElementOf(2)->Timer();
    EXPECT_EQ(d.eval("a"), "");
    EXPECT_EQ(d.eval("b"), "1");
}

TEST_F(DispatchTest, PolygonLabelsFollowCodeThatMovesObjectsInAnyLetterCase) {
    code("f.txt", "Sub Mover()\r\nP.Left = 77\r\nEnd Sub");
    fixtures::Version2 file;
    file.line6 = {{"Funciones_Pizarra", "f.txt"}};
    file.objects = {tagged("ObjetoPoligono", {{"Nombre", "P"},
                                              {"Px1", "150"},
                                              {"Py1", "150"},
                                              {"Px2", "300"},
                                              {"Py2", "300"},
                                              {"VisibleUser", "1"}}),
                    tagged("ObjetoBoton", {{"Nombre", "B"}})};
    OpenDisplay& d = open(file);
    d.script->AutoOpenAction();
    LabelControl* label = d.board().LblPoligono.at(1);
    struct Case {
        const char* code;
        bool replaces;
    };
    const Case cases[] = {{"Mover", false},
                          {"P.LEFT = 40", true},
                          {"p.top = 41 : Mover", true},
                          {"P.wIdTh = 30", true},
                          {"Mover : Dim v : v = p.VISIBLE", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        d.board().FormaPoligono.at(1)->setLeft(10);
        label->setLeft(3); // off its shape until re-placed
        d.script->CodEvento_Boton(1, c.code);
        d.click(1, -4);
        EXPECT_EQ(label->Left() == d.board().FormaPoligono.at(1)->Left(), c.replaces);
        EXPECT_EQ(label->Left() == 3, !c.replaces);
    }
}

TEST_F(DispatchTest, CodeCanBeReplacedAtRunTime) {
    code("b.txt", "v = \"old\"");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoBoton", {{"Nombre", "B"}, {"Codigo", "b.txt"}})};
    OpenDisplay& d = open(file);
    d.script->AutoOpenAction();
    EXPECT_EQ(d.script->CodEvento_Boton(1), "v = \"old\"");
    EXPECT_EQ(d.script->CodEvento_Boton(1, "v = \"new\""), "v = \"new\"");
    EXPECT_EQ(d.script->CodEvento_Boton(1, ""), "v = \"new\"");
    d.click(1, -4);
    EXPECT_EQ(d.eval("v"), "new");
}

TEST_F(DispatchTest, AnEndlessLoopIsStoppedReportedAndTheDisplayGoesOn) {
    code("loop.txt", "Do\r\nn = n + 1\r\nLoop");
    code("ok.txt", "listo = True");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoBoton", {{"Nombre", "Lazo"}, {"Codigo", "loop.txt"}}),
                    tagged("ObjetoBoton", {{"Nombre", "Sigue"}, {"Codigo", "ok.txt"}})};
    OpenDisplay& d = open(file);
    d.script->setRunBudget(20000, std::chrono::milliseconds(0));
    d.script->AutoOpenAction();
    d.click(1, -4);
    ASSERT_EQ(errorCount(), 1);
    EXPECT_TRUE(errorOrigin(0).startsWith("Lazo - ")) << errorOrigin(0).toStdString();
    d.click(2, -4);
    EXPECT_EQ(d.eval("listo"), "True");
}

TEST_F(DispatchTest, RunawayGrowthIsStoppedReportedAndTheDisplayGoesOn) {
    code("grow.txt", "s = \"x\"\r\nDo\r\ns = s & s\r\nLoop");
    code("ok.txt", "listo = Len(Space(1000000))");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoBoton", {{"Nombre", "Crece"}, {"Codigo", "grow.txt"}}),
                    tagged("ObjetoBoton", {{"Nombre", "Sigue"}, {"Codigo", "ok.txt"}})};
    ScriptServices services = scriptfixture::quietServices();
    services.memoryBudget = size_t{4} << 20;
    OpenDisplay& d = open(file, QStringLiteral("Prueba"), services);
    d.script->AutoOpenAction();
    d.click(1, -4);
    ASSERT_EQ(errorCount(), 1);
    EXPECT_TRUE(errorOrigin(0).startsWith("Crece - Out of memory")) << errorOrigin(0).toStdString();
    d.click(2, -4);
    EXPECT_EQ(d.eval("listo"), "1000000");
}

TEST_F(DispatchTest, TheDefaultBoundStopsAnEndlessLoop) {
    code("loop.txt", "Do\r\nLoop");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoBoton", {{"Nombre", "Lazo"}, {"Codigo", "loop.txt"}})};
    OpenDisplay& d = open(file);
    d.script->AutoOpenAction();
    d.click(1, -4);
    ASSERT_EQ(errorCount(), 1);
    EXPECT_TRUE(errorOrigin(0).startsWith("Lazo - ")) << errorOrigin(0).toStdString();
}

TEST_F(DispatchTest, CodeThatKeepsRaisingItsOwnEventIsStoppedAndReported) {
    code("b.txt", "X.Text = \"a\"\r\nafter = 1");
    // Each change changes the text again: without a bound this never ends.
    code("x.txt", "changed = changed + 1\r\nX.Text = X.Text & \"b\"");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoBoton", {{"Nombre", "B"}, {"Codigo", "b.txt"}}),
                    tagged("ObjetoTxtBox", {{"Nombre", "X"}, {"Codigo", "x.txt"}})};
    OpenDisplay& d = open(file);
    d.script->AutoOpenAction();
    d.click(1, -4);
    EXPECT_EQ(d.eval("after"), "1");
    EXPECT_EQ(d.eval("changed"), "63");
    ASSERT_EQ(errorCount(), 1);
    EXPECT_TRUE(errorOrigin(0).startsWith("X - Out of stack space"))
        << errorOrigin(0).toStdString();
    // The bound is on nesting only: the next event runs as usual.
    d.click(1, -7);
    EXPECT_EQ(d.eval("changed"), "127");
}

TEST_F(DispatchTest, DragCodeSeesWhereTheObjectWouldFollowThePointer) {
    code("down.txt", "downX = MouseX : downY = MouseY");
    code("move.txt", "moveX = MouseX : moveY = MouseY");
    code("up.txt", "upX = MouseX : upY = MouseY");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoTexto", {{"Nombre", "T"},
                                           {"Px1", "1500"},
                                           {"Py1", "750"},
                                           {"Px2", "600"},
                                           {"Py2", "300"},
                                           {"OnMousedown", "down.txt"},
                                           {"OnMouseMove", "move.txt"},
                                           {"OnMouseup", "up.txt"}})};
    OpenDisplay& d = open(file);
    d.script->AutoOpenAction();
    LabelControl* text = d.board().lblTextos.at(1);
    ASSERT_EQ(text->Left(), 100);
    ASSERT_EQ(text->Top(), 50);
    emit text->MouseDown(1, 10 * 15, 5 * 15);
    EXPECT_EQ(d.eval("downX & \",\" & downY"), "100,50");
    emit text->MouseMove(1, 30 * 15, 20 * 15);
    EXPECT_EQ(d.eval("moveX & \",\" & moveY"), "120,65");
    // Moves without the left button held run nothing.
    emit text->MouseMove(0, 50 * 15, 50 * 15);
    EXPECT_EQ(d.eval("moveX & \",\" & moveY"), "120,65");
    // A right press runs nothing and leaves MouseX and MouseY as they were.
    d.host().addCode("downX = Empty");
    emit text->MouseDown(2, 40 * 15, 40 * 15);
    EXPECT_EQ(d.eval("downX"), "");
    EXPECT_EQ(d.eval("MouseX & \",\" & MouseY"), "120,65");
    emit text->MouseUp(1, 12 * 15, 7 * 15);
    EXPECT_EQ(d.eval("upX & \",\" & upY"), "100,50");
}

TEST_F(ScriptTest, MetaObjectsRunTheirCodeInTheirOwnHost) {
    code("fn.txt",
         "Function Estado()\r\nEstado = BT.Caption & \"/\" & TypeName(Ref.Left)\r\nEnd Function",
         "Obj");
    code("auto.txt", "cuenta = cuenta + 1", "Obj");
    code("bt.txt", "clicks = clicks + 1", "Obj");
    code("btauto.txt", "itemAuto = itemAuto + 1", "Obj");
    fixtures::Version1 file;
    file.section("Config_Formulario", {{"ES_PIZARRA", "ES_PIZARRA"}, {"NomCarpetaObj", "Obj"}})
        .section("Config_Obj", {{"TotalDE_Grupos_ActF", "2"}, {"Total_MItems_ActF", "1"}})
        .section("Actf0", {{"Nombre", "Bomba"},
                           {"Delimitador.Left", "100"},
                           {"Delimitador.Top", "50"},
                           {"Delimitador.Width", "80"},
                           {"Delimitador.Height", "40"},
                           {"RutCodFuncion", "fn.txt"},
                           {"RutAutoCodEvento", "auto.txt"}})
        .section("Actf1", {{"Nombre", ""}})
        .section("ItemActf0", {{"PertenecAlActF", "Bomba"},
                               {"TipoObj", "MetaObjetoTexto"},
                               {"Nombre", "BT"},
                               {"Contenido", "P-101"},
                               {"X1", "15"},
                               {"Y1", "30"},
                               {"X2", "40"},
                               {"Y2", "12"},
                               {"RutCodEvento", "bt.txt"},
                               {"RutAutoCodEvento", "btauto.txt"}});
    OpenDisplay& d = openBytes(file.bytes(), "Meta");
    ASSERT_EQ(d.script->metaHostCount(), 1); // the unnamed group gets none
    vbs::ScriptHost& meta = *d.script->metaHost(0);
    auto metaEval = [&](const char* expression) {
        vbs::Variant v;
        return meta.eval(expression, v) ? vbs::ToString(v) : "<error>";
    };
    // Display code reaches the group's functions through its name.
    EXPECT_EQ(d.eval("Bomba.Estado()"), "P-101/Double");
    EXPECT_TRUE(d.script->declarationLog().contains(
        "Se Declaro Control: Bomba\r\nCodigo/Funcion : \r\nFunction Estado()"));
    d.script->AutoOpenAction();
    emit d.board().mlblTextos.at(1)->Click();
    EXPECT_EQ(metaEval("clicks"), "1");
    EXPECT_EQ(d.eval("clicks"), "");
    ASSERT_EQ(d.script->metaAutoEventCount(), 2);
    d.script->mTimerAutoEvent_Timer(0);
    d.script->mTimerAutoEvent_Timer(1);
    EXPECT_EQ(metaEval("cuenta"), "1");
    EXPECT_EQ(metaEval("itemAuto"), "1");
}

TEST_F(ScriptTest, ConsoleCodeLandsInTheDisplaysHost) {
    OpenDisplay& d = open({});
    ASSERT_NE(d.script->consoleFrame(), nullptr);
    EXPECT_FALSE(d.script->consoleFrame()->isVisible());
    d.script->consoleFrame()->TxtPruebaDeCodigo()->setPlainText(
        "Function G()\nG = 3\nEnd Function");
    d.script->consoleFrame()->BtnPruebaDeCodigo_Click();
    EXPECT_EQ(d.eval("G()"), "3");
}

// --- Across displays --------------------------------------------------------

TEST_F(ScriptTest, DisplaysCallEachOthersFunctionsThroughTheProjectRelation) {
    code("fa.txt", "Function Doble(v)\r\nDoble = 2 * v\r\nEnd Function");
    fixtures::Version2 a;
    a.line6 = {{"Funciones_Pizarra", "fa.txt"}};
    OpenDisplay& da = open(a, "Uno");
    OpenDisplay& db = open({}, "Dos");
    ProjectScript project;
    project.Relacionar_SCRIPT({{"Uno", da.script.get()}, {"Dos", db.script.get()}},
                              dir.path() + "/planta.qpx");
    db.script->executeStatement("r = Uno.obj.CodeObject.Doble(21)");
    EXPECT_EQ(db.eval("r"), "42");
    EXPECT_EQ(db.eval("Path"), (dir.path() + "/").toStdString());
    // The display object answers its script operations and its window's members.
    db.script->executeStatement("Uno.Caption = \"Titulo\"");
    EXPECT_EQ(da.window.windowTitle(), "Titulo");
    db.script->executeStatement("Uno.SilentSound True");
    EXPECT_TRUE(da.script->sound().silenced());
    db.script->executeStatement("w = Uno.enabled"); // the window's own members last
    EXPECT_EQ(db.eval("w"), "True");
    EXPECT_EQ(errorCount(), 0);
    EXPECT_EQ(da.eval("ObjGlobal.Eval(\"stHH\")"), "4");
    da.script->executeStatement("ObjGlobal.AddCode \"compartido = 5\"");
    EXPECT_EQ(db.eval("ObjGlobal.Eval(\"compartido\")"), "5");
    // The main window finds a display window from an expression of its host.
    EXPECT_EQ(project.evalWindow("Uno.hWnd"), &da.window);
    EXPECT_EQ(project.evalWindow("Dos"), &db.window);
    EXPECT_EQ(project.evalWindow("Tres.hWnd"), nullptr);
    EXPECT_TRUE(db.script->declarationLog().contains(
        "\r\n ---------------------- \r\n(+) DECLARO PANTALLA \r\n6 - Se Declaro Control: Uno\r\n"
        "7 - Se Declaro Control: Dos\r\n"))
        << db.script->declarationLog().toStdString();
    project.clear();
    EXPECT_EQ(project.evalWindow("Uno"), nullptr);
}

TEST_F(ScriptTest, ADisplayThatIsGoneAnswersOthersWithAnError) {
    OpenDisplay& db = open({}, "Dos");
    auto* window = new FrmPizarra;
    auto* gone =
        new DisplayScript(*window, scriptfixture::quietServices()); // belongs to its window
    gone->Cargar_CLIENTE_OPC_En_Script();
    ProjectScript project;
    project.Relacionar_SCRIPT({{"Uno", gone}, {"Dos", db.script.get()}}, dir.path() + "/p.qpx");
    db.script->executeStatement("antes = Uno.obj.CodeObject Is Nothing");
    EXPECT_EQ(db.eval("antes"), "False");
    delete window;
    const int before = errorCount();
    db.script->executeStatement("c = Uno.Caption");
    EXPECT_EQ(errorCount(), before + 1);
    EXPECT_EQ(project.evalWindow("Uno"), nullptr);
    EXPECT_EQ(project.evalWindow("Uno.hWnd"), nullptr);
}

// A station runs for months and reloads its project at every reconnection:
// whatever the displays' code kept (the other displays, itself, their code
// objects, the project's host), closing them must free every host, timer and
// window they made (the error list each display load makes included).
TEST_F(ScriptTest, ClosedDisplaysLeaveNoScriptHostTimerOrWindowBehind) {
    FrmErrores::defaultInstance();
    FrmErrores::newReportingInstance(); // as a station has one before any load
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    const int hostsBefore = vbs::ScriptHost::liveCount();
    const int timersBefore = TimerControl::liveCount();
    const int runningBefore = TimerControl::runningCount();
    code("t.txt", "Set yo = Uno.obj\r\nSet otro = Dos\r\nSet codigo = Dos.obj.CodeObject\r\n"
                  "Set g = ObjGlobal\r\nn = n + 1");
    code("a.txt", "Set d = CreateObject(\"Scripting.Dictionary\")\r\nd.Add \"uno\", Uno\r\n"
                  "Lbl.Caption = CStr(n)");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoTimer", {{"Nombre", "Tm"},
                                           {"Habilitado", "1"},
                                           {"CantIntervalos", "1"},
                                           {"BaseTiempoIntervalo", "100"},
                                           {"Codigo", "t.txt"}}),
                    tagged("ObjetoTexto", {{"Nombre", "Lbl"}, {"AutoEvent", "a.txt"}})};
    {
        ProjectScript project;
        OpenDisplay& one = open(file, "Uno");
        OpenDisplay& two = open(file, "Dos");
        project.Relacionar_SCRIPT({{"Uno", one.script.get()}, {"Dos", two.script.get()}},
                                  dir.path() + "/p.qpx");
        for (OpenDisplay* d : {&one, &two}) {
            d->script->AutoOpenAction();
            emit d->script->timerElementOf(1)->Timer();
            d->script->TimerAutoEvent_Timer();
            d->script->executeStatement("Set d2 = Dos");
        }
        ASSERT_EQ(one.eval("Lbl.Caption"), "1");
        ASSERT_EQ(errorCount(), 0);
        EXPECT_GT(vbs::ScriptHost::liveCount(), hostsBefore);
        EXPECT_GT(TimerControl::runningCount(), runningBefore);
        project.clear();
        displays.clear();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
    EXPECT_EQ(vbs::ScriptHost::liveCount(), hostsBefore);
    EXPECT_EQ(TimerControl::liveCount(), timersBefore);
    EXPECT_EQ(TimerControl::runningCount(), runningBefore);
}

TEST_F(ScriptTest, ARebuiltDisplayIsDeclaredAgainWithItsProjectNames) {
    code("b.txt", "n = n + 1");
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoBoton", {{"Nombre", "B"}, {"Codigo", "b.txt"}})};
    OpenDisplay& d = open(file);
    ProjectScript project;
    project.Relacionar_SCRIPT({{"Prueba", d.script.get()}}, "C:\\planta\\p.qpx");
    EXPECT_EQ(d.eval("Path"), "C:\\planta\\");
    d.script->AutoOpenAction();
    ASSERT_TRUE(d.window.Abrir_Formulario(dir.path() + "/Prueba.dis").isEmpty());
    d.script->reRegisterNamedObjects();
    EXPECT_EQ(d.eval("TypeName(B.Caption)"), "String");
    EXPECT_EQ(d.eval("Path"), "C:\\planta\\");
    EXPECT_EQ(d.eval("IsObject(Prueba)"), "True");
    emit d.board().Boton.at(1)->Click();
    EXPECT_EQ(d.eval("n"), "1");
}

} // namespace

} // namespace qarn
