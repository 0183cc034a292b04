/*
 * Tests the link windows on the shared connection fixture. frmConexion shows the variable table
 * through its own list model, reuses one write dialog, and refuses to close until allowClose.
 * FrmEscribirVariable checks its fields and writes through VariableService. frmAccederAlSistema
 * mirrors its login controller, sends login requests, and shows itself again when the link drops.
 */
#include "link/ConnectionManagerFixture.h"
#include "link/VariableListModel.h"
#include "link/VariableService.h"
#include "link/window/FrmEscribirVariable.h"
#include "link/window/frmAccederAlSistema.h"
#include "link/window/frmConexion.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace qarn {

namespace {

// Sync record with the given value and status 5, padded with thirty empty elements.
QString full(int id, const QString& name, const QString& value) {
    QStringList e{QString::number(id), name, value, "5"};
    for (int i = 2; i < 32; ++i)
        e << QString();
    return e.join('#');
}

class WindowTest : public ConnectionManagerFixture {};

TEST_F(WindowTest, ConnectionWindowListsVariablesThroughItsModelAndRefusesToClose) {
    frmConexion window;
    auto* list = window.findChild<QTableView*>("listVariables");
    ASSERT_NE(list, nullptr);
    // The view must show the window's own model, so the tester watches the same model the user
    // sees.
    ASSERT_EQ(list->model(), window.listModel());
    QAbstractItemModelTester tester(window.listModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    window.link().table().desglozarVariable_ModoSincronizar(full(0, "tank1", "12"));
    // After this update, column 2 shows the value and column 3 the status description, "(4) HH".
    window.link().table().desglozarVariable_ModoNormal("0#tank1.value#13#4#");
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 2).data().toString(), "13");
    EXPECT_EQ(list->model()->index(0, 3).data().toString(), "(4) HH");

    // Row 0 prefills the dialog with the name and the current value; a second call returns the
    // same dialog rather than a new one.
    window.openWriteDialog(0);
    ASSERT_NE(window.writeDialog(), nullptr);
    EXPECT_EQ(window.writeDialog()->txtVariable()->text(), "tank1");
    EXPECT_EQ(window.writeDialog()->txtValor()->text(), "13");
    FrmEscribirVariable* first = window.writeDialog();
    window.openWriteDialog(0);
    EXPECT_EQ(window.writeDialog(), first);
    first->command1()->click();

    window.show();
    // A plain close is refused and logged, BtnSalir only hides the window, and the window closes
    // only after allowClose.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(eventLog().contains("Intento de Unload de FrmConexiones"));
    window.findChild<QPushButton*>("BtnSalir")->click();
    EXPECT_FALSE(window.isVisible()); // the exit button only hides it
    window.allowClose();
    EXPECT_TRUE(window.close());
}

TEST_F(WindowTest, ConnectionLabelsShowTheManagersTexts) {
    frmConexion window;
    // A keep-alive tick pushes the manager's counters into the labels, both zero on a fresh link.
    window.link().keepAliveTick();
    EXPECT_EQ(window.findChild<QLabel*>("lblSegundosKeepALive")->text(), "Segundos: 0");
    EXPECT_EQ(window.findChild<QLabel*>("lblReintentosKeepALive")->text(), "Reintentos: 0");
}

TEST_F(WindowTest, WriteDialogRefusesEmptyFieldsAndWritesNumbers) {
    link->table().desglozarVariable_ModoSincronizar(full(0, "tank1", "12"));
    socket.setState(StreamSocket::State::Connected);
    VariableService service(*link);
    QStringList messages;
    {
        FrmEscribirVariable dialog(service, "tank1", "");
        dialog.setMessenger([&](const QString& m) { messages << m; });
        // With the value empty the messenger gets "Error, Campos Vacios" and the dialog stays
        // unaccepted, result 0.
        dialog.btnOK()->click();
        EXPECT_EQ(messages, QStringList{"Error, Campos Vacios"});
        EXPECT_EQ(dialog.result(), 0);
        // "12.50" is sent as 12.5, so numeric text is reformatted, while "ABIERTO" below goes out
        // as text.
        dialog.txtValor()->setText("12.50");
        dialog.btnOK()->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    {
        FrmEscribirVariable dialog(service, "tank1", "ABIERTO");
        dialog.btnOK()->click();
    }
    DrainAudit(); // each order goes once its audit entry is on disk
    EXPECT_EQ(socket.takeSent(),
              "Write#tank1.VALUE#12.5#FinWrite#Write#tank1.VALUE#ABIERTO#FinWrite#");
}

TEST_F(WindowTest, LoginWindowMirrorsItsControllerAndClosesOnlyWithTheProgram) {
    frmAccederAlSistema window(*link);
    bool closed = false;
    // The closer replaces ending the program with a flag, so BtnSalir can be tested.
    window.setProgramCloser([&] { closed = true; });
    QStringList messages;
    window.setMessenger([&](const QString& text, bool, bool) { messages << text; });
    window.load(false);
    window.show();
    // Before any connection the state label reads Buscando, and BtnMasInfo toggles between "+" and
    // "-".
    EXPECT_EQ(window.findChild<QLabel*>("lblEstado")->text(), "Buscando");
    auto* more = window.findChild<QPushButton*>("BtnMasInfo");
    EXPECT_EQ(more->text(), "+");
    more->click();
    EXPECT_EQ(more->text(), "-");

    // Typing reaches the request.
    socket.setState(StreamSocket::State::Connected);
    link->connectionTick();
    // Drops the frames sent on connecting, so only the login request is compared below.
    socket.takeSent();
    window.controller().Timer1_Timer(false);
    QTest::keyClicks(window.findChild<QLineEdit*>("txtUsuario"), "ana");
    QTest::keyClicks(window.findChild<QLineEdit*>("txtPassword"), "pw");
    window.findChild<QPushButton*>("bntEntrar")->click();
    // User and password are joined by a slash inside the login tags, and Entrar stays disabled
    // until an answer comes.
    EXPECT_EQ(socket.takeSent(), "#[SolicitoLogin]ana/pw[FinSolicitoLogin]#");
    EXPECT_FALSE(window.findChild<QPushButton*>("bntEntrar")->isEnabled());

    // The password-change mode shows the new-password box.
    socket.feed("#[LoginOK]ana[FinLoginOK][Zonas][A][1][FinZonas]#");
    // Change-password mode shows the new-password box and hides Entrar; asking for the change with
    // no current password only gives a message.
    window.controller().habilitar_ControlesPorCambioDeContrasena();
    EXPECT_TRUE(window.findChild<QLineEdit*>("txtPasswordNew")->isVisible());
    EXPECT_FALSE(window.findChild<QPushButton*>("bntEntrar")->isVisible());
    window.findChild<QPushButton*>(QString::fromUtf8("BtnCambiarContraseña"))->click();
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Debe ingresar contraseña actual")});

    // Closing works only after BtnSalir has called the program closer and allowClose has been
    // given.
    EXPECT_FALSE(window.close());
    window.findChild<QPushButton*>("BtnSalir")->click();
    EXPECT_TRUE(closed);
    window.allowClose();
    EXPECT_TRUE(window.close());
}

TEST_F(WindowTest, LoginWindowComesBackWhenTheLinkIsCut) {
    frmAccederAlSistema window(*link);
    window.load(false);
    socket.setState(StreamSocket::State::Connected);
    link->connectionTick();
    window.hide();
    // The tick after the socket closes sees the cut, and the hidden login window shows again.
    socket.setState(StreamSocket::State::Closed);
    link->connectionTick();
    EXPECT_TRUE(window.isVisible());
}

} // namespace

} // namespace qarn
