#include "ConnectionManagerFixture.h"
#include "core/Configuracion.h"
#include "link/AutoLoginStore.h"
#include "link/LegacyPasswordCode.h"
#include "link/LoginController.h"
#include "link/ZoneCheck.h"
#include "support/CaseName.h"

#include <QFile>
#include <QSignalSpy>

namespace qarn {

namespace {

using State = StreamSocket::State;

// ---- stored credential ----

class AutoLoginStoreTest : public ProgramFolderFixture {};

TEST_F(AutoLoginStoreTest, PasswordIsStoredEncryptedUnderAnOwnerOnlyKey) {
    AutoLoginStore store;
    store.save("ana", "s3cret/ñ");
    EXPECT_FALSE(settings().contains("s3cret"));
    EXPECT_TRUE(settings().contains("Ultimo_Login_Ok=ana"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_TRUE(QFile::permissions(store.keyFile()) & QFileDevice::ReadOwner);
    EXPECT_FALSE(QFile::permissions(store.keyFile()) & others);
    const AutoLoginStore::Credentials c = store.read();
    EXPECT_EQ(c.user, "ana");
    EXPECT_EQ(c.password, QString::fromUtf8("s3cret/ñ"));
    EXPECT_FALSE(c.damaged);
    // Two seals of one password differ (fresh nonce each time).
    EXPECT_NE(store.seal("x"), store.seal("x"));
    EXPECT_EQ(store.seal(""), "");
}

TEST_F(AutoLoginStoreTest, OldDigitFormIsReadAndRewrittenEncrypted) {
    const QString old = LegacyPasswordCode::encode("ab1", [] { return 7; });
    EXPECT_EQ(old, "097709870497");
    writeSettings("Ultimo_Login_Ok=ana\r\nUltimo_Login_Ok_Contrase\xf1"
                  "a=" +
                  old.toLatin1() + "\r\n");
    AutoLoginStore store;
    EXPECT_EQ(store.read().password, "ab1");
    EXPECT_FALSE(settings().contains(old));
    EXPECT_EQ(store.read().password, "ab1");
}

TEST_F(AutoLoginStoreTest, ADamagedValueOrAnotherKeyReadsAsDamaged) {
    AutoLoginStore store;
    store.save("ana", "pw");
    QFile::remove(store.keyFile());
    const AutoLoginStore::Credentials c = store.read();
    EXPECT_TRUE(c.damaged);
    EXPECT_EQ(c.password, "");
    EXPECT_FALSE(AutoLoginStore().open("sodium1:@@@").has_value());
}

TEST(LegacyPasswordCode, DecodesGroupsOfFourTheLastMayBeShort) {
    EXPECT_EQ(LegacyPasswordCode::decode("09710982"), "ab");
    EXPECT_EQ(LegacyPasswordCode::decode("0971098"), "ab");
    EXPECT_EQ(LegacyPasswordCode::decode(""), "");
    EXPECT_FALSE(LegacyPasswordCode::decode("9991").has_value());
}

// ---- zones ----

struct ZoneCase {
    std::string name;
    QString zones;
    QString zone;
    double result;
    bool logged;
    friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }
};

class ZoneCheckTest : public ProgramFolderFixture,
                      public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneCheckTest, GivesTheLevelOrACode) {
    const ZoneCase& c = GetParam();
    EXPECT_EQ(consultarZona(c.zone, "ana", c.zones), c.result);
    EXPECT_EQ(eventLog().contains("Error de tipo de dato, al consultar zona: "), c.logged);
}

INSTANTIATE_TEST_SUITE_P(, ZoneCheckTest,
                         ::testing::Values(ZoneCase{"level", "[A][3][B][]", "A", 3, false},
                                           ZoneCase{"any_case", "[Sala1][2]", "sala1", 2, false},
                                           ZoneCase{"empty_level", "[A][3][B][]", "B", 1000, false},
                                           ZoneCase{"absent", "[A][3][B][]", "C", 1001, true},
                                           ZoneCase{"not_numeric", "[A][x]", "A", 1002, true},
                                           ZoneCase{"no_zones", "", "A", 1001, true}),
                         CaseName());

TEST_F(ProgramFolderFixture, ZoneCheckLogLineNamesEverything) {
    consultarZona("C", "ana", "[A][3]");
    EXPECT_TRUE(eventLog().contains(
        "1001Error de tipo de dato, al consultar zona: C User_Logueado: ana Zonas "
        "Habilitadas: [A][3] Valor de retorno: 1001"));
}

// ---- login window logic ----

class LoginTest : public ConnectionManagerFixture {
protected:
    void start() {
        login = std::make_unique<LoginController>(*link);
        login->load(false);
    }

    void accept(const QString& user) {
        socket.feed("#[LoginOK]" + user + "[FinLoginOK][Zonas][A][1][FinZonas]#");
    }

    std::unique_ptr<LoginController> login;
};

TEST_F(LoginTest, StatusTickFollowsTheLink) {
    start();
    EXPECT_EQ(login->form().lblEstado, "Buscando");
    EXPECT_FALSE(login->form().loginControlsEnabled);
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        login->Timer1_Timer(false);
        seen << login->form().lblEstado;
    }
    EXPECT_EQ(seen, (QStringList{"Buscando.", "Buscando..", "Buscando...", "Buscando."}));
    linkUp();
    login->Timer1_Timer(true);
    EXPECT_EQ(login->form().lblEstado, "Conexion OK");
    EXPECT_TRUE(login->form().loginControlsEnabled);
    EXPECT_TRUE(login->form().capsLockWarning);
    EXPECT_TRUE(login->form().txtEventos.contains("--> Servidor Encontrado"));
}

TEST_F(LoginTest, EnterSendsTheBoxesAndReportsASilentServer) {
    start();
    linkUp();
    login->setUsuario("ana");
    login->setPassword("pw");
    login->bntEntrar_Click();
    EXPECT_EQ(socket.takeSent(), "#[SolicitoLogin]ana/pw[FinSolicitoLogin]#");
    EXPECT_FALSE(login->form().bntEntrarEnabled);
    EXPECT_TRUE(login->entrarTimerActive());
    login->timerActivarBtnEntrar_Timer();
    EXPECT_TRUE(login->form().bntEntrarEnabled);
    EXPECT_TRUE(login->form().txtEventos.endsWith("Sin respuesta del servidor.\n"));
}

TEST_F(LoginTest, AutoLoginKeepsTheSessionPasswordThroughTheSynchronisationConfirmation) {
    start();
    linkUp();
    login->chAutoLogin_Click(true);
    login->setUsuario("ana");
    login->setPassword("pw");
    login->bntEntrar_Click();
    accept("ana");
    EXPECT_EQ(login->form().txtPassword, ""); // the box is emptied by the confirmation
    EXPECT_FALSE(login->entrarTimerActive());
    socket.feed("#Sinc_Complete#"); // confirms again, with the box empty
    const AutoLoginStore::Credentials c = AutoLoginStore().read();
    EXPECT_EQ(c.user, "ana");
    EXPECT_EQ(c.password, "pw");
    EXPECT_TRUE(settings().contains("Login_Automatico=1"));

    // After a cut the automatic login uses what was stored.
    socket.setState(State::Closed);
    link->connectionTick();
    socket.setState(State::Connected);
    link->connectionTick();
    socket.takeSent();
    login->Timer1_Timer(false);
    EXPECT_EQ(socket.takeSent(), "#[SolicitoLogin]ana/pw[FinSolicitoLogin]#");
    EXPECT_TRUE(eventLog().contains("Ejecucion de AutoLogin. Usuario: ana"));
}

TEST_F(LoginTest, AutoLoginWithoutStoredDataSendsNothing) {
    writeSettings("Login_Automatico=1\r\n");
    start();
    EXPECT_TRUE(login->autoLoginHabilitado());
    linkUp();
    login->Timer1_Timer(false);
    EXPECT_EQ(socket.takeSent(), "");
    EXPECT_TRUE(login->form().txtEventos.contains("Imposibl Ejecucion de AutoLogin. Usuario: "));
    EXPECT_TRUE(eventLog().contains("Imposible Ejecucion de AutoLogin. Usuario: "));
}

TEST_F(LoginTest, RefusedAutoLoginIsRetriedEveryTick) {
    writeSettings("Login_Automatico=1\r\n");
    AutoLoginStore().save("ana", "wrong");
    start();
    linkUp();
    for (int i = 0; i < 3; ++i) {
        login->Timer1_Timer(false);
        socket.feed("#Acceso Denegado#");
    }
    EXPECT_EQ(socket.takeSent().count("[SolicitoLogin]ana/wrong"), 3);
}

class PasswordChange : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        start();
        linkUp();
        login->setUsuario("ana");
        login->setPassword("pw");
        login->bntEntrar_Click();
        accept("ana");
        socket.takeSent();
        login->habilitar_ControlesPorCambioDeContrasena();
    }
};

TEST_F(PasswordChange, ModeShowsTheNewPasswordBox) {
    const auto& f = login->form();
    EXPECT_TRUE(f.passwordNewVisible);
    EXPECT_FALSE(f.bntEntrarVisible);
    EXPECT_TRUE(f.cambiarVisible);
    EXPECT_TRUE(f.cancelarVisible);
    EXPECT_EQ(f.txtUsuario, "ana");
    login->BtnCancelar_Click();
    EXPECT_FALSE(login->form().passwordNewVisible);
    EXPECT_TRUE(login->form().bntEntrarVisible);
    EXPECT_FALSE(login->form().cancelarVisible);
}

TEST_F(PasswordChange, EmptyBoxesAreRefusedWithAMessage) {
    QSignalSpy messages(login.get(), &LoginController::messageRequested);
    login->BtnCambiarContrasena_Click();
    login->setPassword("pw");
    login->BtnCambiarContrasena_Click();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0][0].value<LoginController::Message>(),
              LoginController::Message::EnterCurrentPassword);
    EXPECT_EQ(messages[1][0].value<LoginController::Message>(),
              LoginController::Message::EnterNewPassword);
    EXPECT_EQ(socket.takeSent(), "");
}

TEST_F(PasswordChange, ThreeWrongCurrentPasswordsCloseTheProgram) {
    QSignalSpy messages(login.get(), &LoginController::messageRequested);
    QSignalSpy close(login.get(), &LoginController::closeProgramRequested);
    for (int i = 0; i < 3; ++i) {
        login->setPassword("bad");
        login->setPasswordNew("new");
        login->BtnCambiarContrasena_Click();
        EXPECT_EQ(login->form().txtPassword, "");
    }
    ASSERT_EQ(messages.size(), 3);
    EXPECT_FALSE(messages[1][1].toBool());
    EXPECT_TRUE(messages[2][1].toBool()); // the last one is system-modal
    EXPECT_EQ(close.size(), 1);
    EXPECT_EQ(socket.takeSent(), "");
}

TEST_F(PasswordChange, AcceptedChangeBecomesTheRememberedPassword) {
    login->chAutoLogin_Click(true);
    login->setPassword("pw");
    login->setPasswordNew("nueva");
    login->BtnCambiarContrasena_Click();
    EXPECT_EQ(socket.takeSent(), "#[SolicitoCambioPass]ana/pw/nueva[FinSolicitoCambioPass]#");
    EXPECT_FALSE(login->form().cambiarEnabled);
    socket.feed("#[CambioPass]OK[FinCambioPass]#");
    EXPECT_EQ(link->state().sessionPassword, "nueva");
    EXPECT_EQ(AutoLoginStore().read().password, "nueva");
    EXPECT_FALSE(login->form().passwordNewVisible);
    EXPECT_FALSE(login->cambiarTimerActive());
}

TEST_F(PasswordChange, RefusedChangeKeepsTheMode) {
    login->setPassword("pw");
    login->setPasswordNew("nueva");
    login->BtnCambiarContrasena_Click();
    socket.feed("#[CambioPass]DENEGADO[FinCambioPass]#");
    EXPECT_TRUE(login->form().cambiarVisible);
    EXPECT_TRUE(login->form().cambiarEnabled);
    EXPECT_EQ(link->state().sessionPassword, "pw");
}

TEST_F(LoginTest, EventBoxIsEmptiedBeyondItsLimit) {
    start();
    const QString line(1000, 'x');
    for (int i = 0; i < 40; ++i) {
        login->mostrarEvento(line);
        EXPECT_LE(login->form().txtEventos.size(),
                  LoginController::kEventBoxLimit + line.size() + 1);
    }
}

TEST_F(LoginTest, LeavingIsLogged) {
    start();
    QSignalSpy close(login.get(), &LoginController::closeProgramRequested);
    login->BtnSalir_Click();
    EXPECT_EQ(close.size(), 1);
    EXPECT_TRUE(
        eventLog().contains("Formulario Acceder al Sistema - Salir voluntario del Sistema"));
}

} // namespace

} // namespace qarn
