/*
 * Drives ConnectionManager over FakeStreamSocket tick by tick. Tests set the socket's state, call
 * connectionTick, keepAliveTick and syncWatchdogTick by hand, feed server text and read back what
 * the manager sent with takeSent. They cover reconnection pacing, cut detection and dating, the
 * keep-alive time-out, login and password-change answers, the audit trail, and the synchronisation
 * handshake that fills the variable table before normal records update it. SynchronisedLink starts
 * from three synchronised rows so the parser can be tested against split, garbled and oversized
 * input. SeparatorSettings shows configured separators reshaping the frames.
 */
#include "ConnectionManagerFixture.h"

#include <QSignalSpy>

#include <random>

namespace qarn {

namespace {

using State = StreamSocket::State;

// A synchronisation record: id, name, value and 5, then 30 empty fields, all joined by '#' between
// #VAR# markers.
QString fullRecord(int id, const QString& name, const QString& value = "1") {
    QStringList e{QString::number(id), name, value, "5"};
    for (int i = 2; i < 32; ++i)
        e << QString();
    return "#VAR#" + e.join('#') + "#VAR#";
}

class ConnectionManagerTest : public ConnectionManagerFixture {
protected:
    // Keep-alive settings of 5 and 3, which the keep-alive tests below depend on.
    ConnectionSettings connectionSettings() const override { return settingsWith(5, 3); }

    static ConnectionSettings settingsWith(int seconds, int retries) {
        ConnectionSettings s;
        s.serverAddress = "127.0.0.1";
        s.keepAliveSeconds = seconds;
        s.keepAliveRetries = retries;
        return s;
    }

    // Drops the request from the sent text and feeds the matching acceptance, leaving the manager
    // logged in. The acceptance also sends #Sincronizar#, which callers drop when they check
    // sends.
    void logIn(const QString& user = "ana", const QString& zones = "[Sala1][2]") {
        link->soicitarLogin(user, "pw");
        socket.takeSent();
        socket.feed("#[LoginOK]" + user + "[FinLoginOK][Zonas]" + zones + "[FinZonas]#");
    }
};

// Every connect lands Closed. The manager then lets three ticks pass per attempt, so nine ticks
// give attempts at ticks 1, 4 and 7. The interval is the connection base time in milliseconds,
// 3000 by default, and the default port shown is 1300.
TEST_F(ConnectionManagerTest, AServerThatNeverAnswersGetsOneAttemptEveryThirdTick) {
    socket.connectLeadsTo = State::Closed;
    socket.connectCalls = 0;
    std::vector<int> attempts;
    for (int tick = 1; tick <= 9; ++tick) {
        link->connectionTick();
        attempts.push_back(socket.connectCalls);
    }
    EXPECT_EQ(attempts, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(link->labels().lblConexion, "No conectado");
    EXPECT_EQ(link->labels().lblTiempoParaConectar, "Intentar en: 0/2");
    EXPECT_EQ(link->labels().lblIP, "127.0.0.1/1300");
    EXPECT_EQ(link->connectionInterval(), 3000);
}

TEST_F(ConnectionManagerTest, SettingsAreReadAgainOnEveryTick) {
    // Written to the program folder, not to the settings the manager was built with; the next tick
    // uses them anyway. 1.5 seconds gives a 1500 ms interval.
    writeSettings("IP_Del_Servidor=10.0.0.9\r\nPuerto_del_Servidor=1400\r\nBase_Tiempo_Conexion_"
                  "Segundos=1.5\r\n");
    socket.connectLeadsTo = State::Closed;
    link->connectionTick();
    EXPECT_EQ(socket.lastHost, "10.0.0.9");
    EXPECT_EQ(socket.lastPort, 1400);
    EXPECT_EQ(link->connectionInterval(), 1500);
    EXPECT_EQ(link->labels().lblIP, "10.0.0.9/1400");
}

// Two connected ticks send #Sincronizar# once, emit one event and log the link once.
TEST_F(ConnectionManagerTest, ConnectedTickLogsTheLinkAndAsksForSynchronisationOnce) {
    QSignalSpy events(link.get(), &ConnectionManager::mostrarEvento);
    socket.setState(State::Connected);
    link->connectionTick();
    link->connectionTick();
    EXPECT_EQ(socket.takeSent(), "#Sincronizar#");
    EXPECT_TRUE(link->state().conectadoAlServidor);
    EXPECT_TRUE(link->state().sincronizacionSolicitada);
    EXPECT_EQ(link->labels().lblConexion, "Conectado OK");
    EXPECT_EQ(link->labels().lblTiempoParaConectar, "");
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][0].toString(), "--> Servidor Encontrado");
    EXPECT_EQ(eventLog().count("Enlace Establecido con Servidor Principal"), 1);
}

TEST_F(ConnectionManagerTest, ACutResetsTheSessionAndShowsTheLoginWindow) {
    linkUp();
    logIn();
    ASSERT_TRUE(link->state().logueado);
    QSignalSpy show(link.get(), &ConnectionManager::loginWindowShowRequested);
    QSignalSpy reconnecting(link.get(), &ConnectionManager::reconnecting);
    // The link drops, and the next connect only reaches Connecting, so one tick both sees the cut
    // and starts an attempt.
    socket.setState(State::Closed);
    socket.connectLeadsTo = State::Connecting;
    link->connectionTick();
    EXPECT_EQ(show.size(), 1);
    EXPECT_FALSE(link->state().conectadoAlServidor);
    EXPECT_FALSE(link->state().logueado);
    EXPECT_TRUE(link->state().User_Logueado.isEmpty());
    EXPECT_TRUE(link->state().Zonas_Habilitadas.isEmpty());
    EXPECT_EQ(reconnecting.size(), 1); // the reconnection unloads the displays
    EXPECT_TRUE(eventLog().contains("Desconexion con Servidor Principal"));
    // While connecting: a later tick logs the attempt only after a link was up.
    link->connectionTick();
    EXPECT_EQ(link->labels().lblConexion, "Conectando...");
}

// What the station shows is frozen from the first sign of a cut until the
// link is up again; a link that was never up froze nothing.
TEST_F(ConnectionManagerTest, ACutIsDatedOnceAndEndsWhenTheLinkIsBack) {
    QSignalSpy lost(link.get(), &ConnectionManager::linkLost);
    QSignalSpy restored(link.get(), &ConnectionManager::linkRestored);
    link->connectionTick(); // connecting, never connected yet
    EXPECT_EQ(lost.size(), 0);
    linkUp();
    EXPECT_EQ(restored.size(), 0);

    // The loss time is taken when the cut is first seen, so it is no earlier than before, and the
    // signal carries the same value.
    const QDateTime before = QDateTime::currentDateTime();
    socket.setState(State::Closed);
    link->connectionTick();
    ASSERT_EQ(lost.size(), 1);
    EXPECT_GE(link->state().linkLostAt, before);
    EXPECT_EQ(lost[0][0].toDateTime(), link->state().linkLostAt);
    link->connectionTick(); // still down: the same cut
    link->connectionTick();
    EXPECT_EQ(lost.size(), 1);

    socket.setState(State::Connected);
    link->connectionTick();
    EXPECT_EQ(restored.size(), 1);
    EXPECT_FALSE(link->state().linkLostAt.isValid());

    // A keep-alive time-out is a cut too.
    for (int tick = 0; tick < 30 && socket.state() == State::Connected; ++tick)
        link->keepAliveTick();
    // The keep-alive loop above stops once the manager closes the socket, so its time-out counts
    // as the second cut.
    EXPECT_EQ(lost.size(), 2);
}

TEST_F(ConnectionManagerTest, ALinkFoundConnectingAgainIsLoggedAsAnAttempt) {
    linkUp();
    QSignalSpy show(link.get(), &ConnectionManager::loginWindowShowRequested);
    // Finding the socket Connecting after the link was up is handled as a cut: the login window is
    // requested, the attempt is logged and the synchronisation request is cleared.
    socket.setState(State::Connecting);
    link->connectionTick();
    EXPECT_TRUE(eventLog().contains("Intentando conectar con Servidor Principal"));
    EXPECT_EQ(show.size(), 1);
    EXPECT_EQ(link->labels().lblConexion, "Conectando...");
    EXPECT_FALSE(link->state().sincronizacionSolicitada);
}

TEST_F(ConnectionManagerTest, ASilentServerIsCutAtTheFourthKeepAlive) {
    linkUp();
    int keepAlives = 0;
    int ticks = 0;
    // A silent server gets exactly 4 keep-alives over 24 ticks before the manager closes the
    // socket, and the retry label then shows 0.
    while (socket.state() == State::Connected && ticks < 100) {
        link->keepAliveTick();
        ++ticks;
        keepAlives += socket.takeSent().count("#KeepAlive_DesdeCliente#");
    }
    EXPECT_EQ(keepAlives, 4);
    EXPECT_EQ(ticks, 24);
    EXPECT_TRUE(eventLog().contains("Corte de conexion por TimeOut de keepalive"));
    EXPECT_EQ(link->labels().lblReintentosKeepALive, "Reintentos: 0");
}

TEST_F(ConnectionManagerTest, AnyReceivedDataKeepsTheLinkWithoutKeepAlives) {
    linkUp();
    // Data every fifth tick (i = 4, 9, ...) keeps the link alive, so no keep-alive is sent in 60
    // ticks. The fed #KeepAlive# frames are consumed, leaving the buffer empty.
    for (int i = 0; i < 60; ++i) {
        link->keepAliveTick();
        if (i % 5 == 4) socket.feed("#KeepAlive#");
    }
    EXPECT_EQ(socket.takeSent(), "");
    EXPECT_EQ(socket.state(), State::Connected);
    EXPECT_EQ(link->receiveBuffer(), "");
}

TEST_F(ConnectionManagerTest, ServerKeepAliveIsEchoedAndClientEchoRemoved) {
    linkUp();
    // The server's keep-alive is echoed back verbatim, and the client's own keep-alive coming back
    // is swallowed.
    socket.feed("#KeepAlive_DesdeServidor##KeepAlive_DesdeCliente#");
    EXPECT_EQ(socket.takeSent(), "#KeepAlive_DesdeServidor#");
    EXPECT_EQ(link->receiveBuffer(), "");
}

TEST_F(ConnectionManagerTest, LoginAcceptedStoresTheSessionAndAsksForSynchronisation) {
    linkUp();
    QSignalSpy ok(link.get(), &ConnectionManager::recibiConfirmacionDeOK);
    QSignalSpy user(link.get(), &ConnectionManager::loggedInUserChanged);
    // The request carries user/password between markers. The acceptance names the user in another
    // case and is still taken, and the user is stored as the server spelled it.
    link->soicitarLogin("Ana", "secret");
    EXPECT_EQ(socket.takeSent(), "#[SolicitoLogin]Ana/secret[FinSolicitoLogin]#");
    socket.feed("#[LoginOK]ana[FinLoginOK][Zonas][Sala1][2][FinZonas]#");
    EXPECT_TRUE(link->state().logueado);
    EXPECT_EQ(link->state().User_Logueado, "ana");
    EXPECT_EQ(link->state().sessionPassword, "secret");
    EXPECT_EQ(link->state().Zonas_Habilitadas, "[Sala1][2]");
    EXPECT_EQ(ok.size(), 1);
    EXPECT_EQ(user.size(), 1);
    // A successful login leads straight to a synchronisation request.
    EXPECT_EQ(socket.takeSent(), "#Sincronizar#");
    EXPECT_EQ(link->receiveBuffer(), "");
    EXPECT_TRUE(eventLog().contains("Login OK User:ana Zonas: [Sala1][2]"));
    // A second acceptance is a reconfirmation.
    socket.feed("#[LoginOK]ana[FinLoginOK][Zonas][Sala1][3][FinZonas]#");
    EXPECT_TRUE(eventLog().contains("Reconfirmacion de Login OK User:ana Zonas: [Sala1][3]"));
}

TEST_F(ConnectionManagerTest, AnAcceptanceForAnotherUserIsIgnored) {
    linkUp();
    link->soicitarLogin("ana", "pw");
    socket.feed("#[LoginOK]bob[FinLoginOK][Zonas][A][1][FinZonas]#");
    EXPECT_FALSE(link->state().logueado);
    EXPECT_TRUE(link->state().User_Logueado.isEmpty());
}

TEST_F(ConnectionManagerTest, LoginRefusedIsLoggedWithTheUserBox) {
    linkUp();
    // The refusal's log entry takes the user from this callback.
    link->setUserBoxText([] { return QStringLiteral("intruso"); });
    QSignalSpy bad(link.get(), &ConnectionManager::recibi_UnaRespuestaBAD);
    link->soicitarLogin("intruso", "x");
    // A refusal sets respuestaLoginRecibida but not logueado, and the frame is consumed.
    socket.feed("#Acceso Denegado#");
    EXPECT_EQ(bad.size(), 1);
    EXPECT_TRUE(link->state().respuestaLoginRecibida);
    EXPECT_FALSE(link->state().logueado);
    EXPECT_EQ(link->receiveBuffer(), "");
    EXPECT_TRUE(eventLog().contains("Acceso Denegado User:intruso"));
}

TEST_F(ConnectionManagerTest, SynchronisationStepsThenCompletion) {
    QSignalSpy completed(link.get(), &ConnectionManager::synchronisationCompleted);
    linkUp();
    logIn();
    // Drops the #Sincronizar# sent on login, so the next check sees only the record's
    // acknowledgement.
    socket.takeSent();
    socket.feed(fullRecord(0, "tank1", "10"));
    // Each complete synchronisation record is acknowledged with #Sinc_Var_OK#.
    EXPECT_EQ(socket.takeSent(), "#Sinc_Var_OK#");
    EXPECT_TRUE(link->state().llegaronDatosDeSincronizacion);
    // A record split in two arrivals: the first half asks again, the whole is handled.
    const QString second = fullRecord(1, "pump1", "3");
    // The first 17 characters are "#VAR#1#pump1#3#5#": id, name, value and 5, with the 30 empty
    // fields still missing.
    socket.feed(second.left(17));
    EXPECT_EQ(socket.takeSent(), "#Sincronizar#");
    socket.feed(second.mid(17));
    EXPECT_EQ(socket.takeSent(), "#Sinc_Var_OK#");
    socket.feed("#Sinc_Complete#");
    EXPECT_TRUE(link->state().sincronizado);
    EXPECT_FALSE(link->state().sincronizacionSolicitada);
    EXPECT_FALSE(link->syncWatchdogEnabled());
    EXPECT_EQ(completed.size(), 1);
    EXPECT_TRUE(eventLog().contains("Sincronizacion de variables OK"));
    // The record's lower-case name is found when looked up in upper case.
    EXPECT_EQ(link->table().mapa1().lookUp("PUMP1"), 1);
    // Normal mode from here on.
    socket.feed("#VAR#1#pump1.value#4#5#VAR##VAR#0#tank1.hha#90#5#VAR#");
    EXPECT_EQ(link->table().row(1)->fields[0], "4");
    EXPECT_EQ(link->table().row(0)->fields[19], "90");
    EXPECT_EQ(socket.takeSent(), "");
}

TEST_F(ConnectionManagerTest, WatchdogAsksAgainOnlyWhenNoSynchronisationDataCame) {
    linkUp();
    logIn();
    socket.takeSent();
    // Right after login no record has come, so the watchdog asks again.
    link->syncWatchdogTick();
    EXPECT_EQ(socket.takeSent(), "#Sincronizar#");
    socket.feed(fullRecord(0, "a"));
    socket.takeSent();
    // The record since the last tick holds back one request; the next tick, with no new record,
    // asks again.
    link->syncWatchdogTick();
    EXPECT_EQ(socket.takeSent(), "");
    link->syncWatchdogTick();
    EXPECT_EQ(socket.takeSent(), "#Sincronizar#");
}

TEST_F(ConnectionManagerTest, RecordsBeforeLoginWaitAndAreTakenAfterIt) {
    linkUp();
    link->soicitarLogin("ana", "pw");
    socket.feed("#[LoginOK]ana[FinLoginOK][Zonas][A][1][FinZonas]#" + fullRecord(0, "x"));
    // The login answer is handled first when nobody is logged in; the record
    // is handled on the next arrival.
    EXPECT_TRUE(link->state().logueado);
    socket.takeSent();
    // Any later arrival, even a bare keep-alive, lets the waiting record through and acknowledges
    // it.
    socket.feed("#KeepAlive#");
    EXPECT_EQ(socket.takeSent(), "#Sinc_Var_OK#");
    EXPECT_EQ(link->table().mapa1().lookUp("x"), 0);
}

TEST_F(ConnectionManagerTest, PasswordChangeAnswers) {
    linkUp();
    logIn();
    QSignalSpy ok(link.get(), &ConnectionManager::recibiConfirmacionDeOK);
    QSignalSpy bad(link.get(), &ConnectionManager::recibi_UnaRespuestaBAD);
    socket.takeSent();
    // The request carries user, old and new password. A refusal keeps the old session password,
    // and an OK replaces it.
    link->soicitarCambioContrasena("ana", "pw", "nueva");
    EXPECT_EQ(socket.takeSent(), "#[SolicitoCambioPass]ana/pw/nueva[FinSolicitoCambioPass]#");
    socket.feed("#[CambioPass]DENEGADO[FinCambioPass]#");
    EXPECT_EQ(bad.size(), 1);
    EXPECT_EQ(link->state().sessionPassword, "pw");
    socket.feed("#[CambioPass]OK[FinCambioPass]#");
    EXPECT_EQ(ok.size(), 1);
    EXPECT_EQ(link->state().sessionPassword, "nueva");
    EXPECT_EQ(link->receiveBuffer(), "");
    const QString log = eventLog();
    EXPECT_TRUE(log.contains(QString::fromUtf8("Cambio de Contraseña Rechazado")));
    EXPECT_TRUE(log.contains(QString::fromUtf8("Cambio de Contraseña OK")));
}

// The session's story in the audit trail, without a password anywhere.
TEST_F(ConnectionManagerTest, SessionEventsAreAudited) {
    linkUp();
    link->setUserBoxText([] { return QStringLiteral("intruso"); });
    link->soicitarLogin("intruso", "guess");
    socket.feed("#Acceso Denegado#");
    link->soicitarLogin("Ana", "secret");
    socket.feed("#[LoginOK]ana[FinLoginOK][Zonas][Sala1][2][FinZonas]#");
    link->soicitarCambioContrasena("ana", "secret", "nueva");
    socket.feed("#[CambioPass]DENEGADO[FinCambioPass]#");
    link->clearUser();
    link->clearUser(); // nobody left to log off
    DrainAudit();      // the entries are synced off this thread

    QStringList story;
    // Each entry becomes "event user detail", and every field of it is checked for the three
    // passwords used above.
    for (const QJsonObject& e : audit()) {
        story << e["event"].toString() + " " + e["user"].toString() + " " + e["detail"].toString();
        for (const QString& key : e.keys())
            EXPECT_FALSE(e[key].toString().contains("secret") ||
                         e[key].toString().contains("nueva") || e[key].toString().contains("guess"))
                << key.toStdString();
    }
    // Four entries: the refused login by the typed user, the login, the refused password change
    // with its DENEGADO answer, and one logoff.
    EXPECT_EQ(story, (QStringList{"login-failed intruso ", "login ana ",
                                  "password-change ana DENEGADO", "logoff ana "}));
}

TEST_F(ConnectionManagerTest, NothingIsSentWhileNotConnected) {
    // With the socket never connected, none of these five calls may write anything.
    link->soicitarLogin("a", "b");
    link->enviarTramaEscritura("x.value", "1");
    link->enviarTramaDeEjecutarFuncion("f");
    link->keepAliveTick();
    link->syncWatchdogTick();
    EXPECT_EQ(socket.takeSent(), "");
}

TEST_F(ConnectionManagerTest, WriteAndExecuteFrames) {
    linkUp();
    link->enviarTramaEscritura("tank1.VALUE", "12.5");
    link->enviarTramaDeEjecutarFuncion("Arrancar");
    // Write frames wrap item and value as Write#...#FinWrite, execute frames use [EXECUTE] tags,
    // and both go out back to back.
    EXPECT_EQ(socket.takeSent(), "Write#tank1.VALUE#12.5#FinWrite#[EXECUTE]Arrancar[/EXECUTE]");
}

class SynchronisedLink : public ConnectionManagerTest {
protected:
    // Three records (v0, v1, v2 at rows 0 to 2) and #Sinc_Complete# leave the link synchronised
    // with nothing pending to send.
    void SetUp() override {
        ConnectionManagerTest::SetUp();
        linkUp();
        logIn();
        for (int id = 0; id < 3; ++id)
            socket.feed(fullRecord(id, QStringLiteral("v%1").arg(id)));
        socket.feed("#Sinc_Complete#");
        socket.takeSent();
        ASSERT_TRUE(link->state().sincronizado);
    }
};

TEST_F(SynchronisedLink, AStreamCutAtEveryPointGivesTheSameTable) {
    // Two records, a keep-alive and a third. Record 1 carries extra fields, so field 2 gets 1.1 as
    // well as the value.
    const QString stream = "#VAR#0#v0.value#10#5#VAR##VAR#1#v1.value#11#5#1.1#d1#VAR#"
                           "#KeepAlive#"
                           "#VAR#2#v2.hha#99#3#VAR#";
    for (qsizetype cut = 1; cut < stream.size(); ++cut) {
        // Each round first zeroes the fields checked, so a value left from an earlier round cannot
        // pass.
        socket.feed("#VAR#0#v0.value#0#0#VAR##VAR#1#v1.value#0#0#0#0#VAR##VAR#2#v2.hha#0#0#VAR#");
        ASSERT_EQ(link->table().row(2)->fields[19], "0");
        socket.feed(stream.left(cut));
        socket.feed(stream.mid(cut));
        // A further arrival after the second piece.
        socket.feed("#KeepAlive#");
        const auto* r0 = link->table().row(0);
        const auto* r1 = link->table().row(1);
        const auto* r2 = link->table().row(2);
        EXPECT_EQ(r0->fields[0], "10") << "cut at " << cut;
        EXPECT_EQ(r1->fields[2], "1.1") << "cut at " << cut;
        EXPECT_EQ(r2->fields[19], "99") << "cut at " << cut;
    }
}

TEST_F(SynchronisedLink, GarbageLosesNoRecordAfterIt) {
    socket.feed("garbage without end \x01\x02 [LoginOK");
    socket.feed("#VAR#0#v0.value#7#5#VAR#");
    EXPECT_EQ(link->table().row(0)->fields[0], "7");
    socket.feed("#VAR#1#v1.value#8#5#VAR#junk-in-the-middle#VAR#2#v2.value#9#5#VAR#");
    EXPECT_EQ(link->table().row(1)->fields[0], "8");
    EXPECT_EQ(link->table().row(2)->fields[0], "9");
    // Junk before and between records costs none of the records after it; only the final #VAR# is
    // left in the buffer.
    EXPECT_EQ(link->receiveBuffer(), "#VAR#");
}

TEST_F(SynchronisedLink, RandomTextNeverStopsTheNextRecord) {
    // Pieces of frames, markers and bytes of every value, in a fixed random order.
    const QStringList pieces{"#",          "#VAR#",
                             "VAR",        "#KeepAlive#",
                             "[LoginOK]",  "[FinZonas]#",
                             "#Sinc_",     "Acceso Den",
                             "[Camb",      "0#v0.value#",
                             "\r\n",       "##",
                             "#VAR##",     "[FinCambioPass]#",
                             "1#v1",       "\xff\x80",
                             "Sincronizar"};
    std::mt19937 random(42);
    for (int round = 0; round < 300; ++round) {
        QString junk;
        // Up to seven parts per round, each a raw code unit from 0 to 255 one time in three, else
        // a piece from the list. The fixed seed makes any failure repeat.
        const int parts = int(random() % 8);
        for (int i = 0; i < parts; ++i) {
            if (random() % 3 == 0)
                junk += QChar(char16_t(random() % 256));
            else
                junk += pieces[int(random() % pieces.size())];
        }
        // Junk ending in the first letters of a separator ("#VA") would merge
        // with the separator that opens the record: nothing can tell them apart.
        socket.feed(junk + u'x');
        socket.feed(QStringLiteral("#VAR#2#v2.value#%1#5#VAR#").arg(round));
        socket.feed("#KeepAlive#");
        ASSERT_EQ(link->table().row(2)->fields[0], QString::number(round))
            << "after " << junk.toStdString();
        // The buffer must stay under 200 characters, so junk never piles up across rounds.
        ASSERT_LT(link->receiveBuffer().size(), 200);
    }
}

TEST_F(SynchronisedLink, AnOversizedBufferIsTrimmedAndLogged) {
    // With a 4096 limit, a 10000-character record that never ends is cut to at most 4096 and
    // logged.
    link->setBufferLimit(4096);
    socket.feed("#VAR#0#v0.value#" + QString(10000, 'x'));
    EXPECT_LE(link->receiveBuffer().size(), 4096);
    EXPECT_TRUE(eventLog().contains("Buffer de recepcion excedido"));
    socket.feed("#VAR#1#v1.value#5#5#VAR#");
    socket.feed("#VAR#1#v1.value#6#5#VAR#");
    // Only the later of the two records after the trim is checked.
    EXPECT_EQ(link->table().row(1)->fields[0], "6");
}

// A flood that fills the buffer, and records right behind it in the same
// arrival: the flood goes, the records are applied.
TEST_F(SynchronisedLink, RecordsBehindAFloodInTheSameArrivalAreKept) {
    link->setBufferLimit(4096);
    // 4096 x's fill the limit exactly, and two records in the same arrival must survive the trim.
    socket.feed(QString(4096, 'x') + "#VAR#1#v1.value#7#5#VAR##VAR#2#v2.value#8#5#VAR#");
    EXPECT_TRUE(eventLog().contains("Buffer de recepcion excedido"));
    EXPECT_EQ(link->table().row(1)->fields[0], "7");
    EXPECT_EQ(link->table().row(2)->fields[0], "8");
}

TEST_F(SynchronisedLink, ALoginAnswerAndRecordsInOneArrivalAreBothHandled) {
    link->soicitarLogin("ana", "pw");
    // The records come first, then a login answer in the same arrival. Both are applied, and the
    // new zones replace those from SetUp.
    socket.feed("#VAR#1#v1.value#21#5#VAR##[LoginOK]ana[FinLoginOK][Zonas][B][1][FinZonas]#");
    EXPECT_EQ(link->table().row(1)->fields[0], "21");
    EXPECT_EQ(link->state().Zonas_Habilitadas, "[B][1]");
}

TEST_F(SynchronisedLink, AReconnectionResynchronises) {
    socket.setState(State::Closed);
    link->connectionTick(); // sees the cut, attempts at once
    EXPECT_FALSE(link->state().sincronizado);
    socket.setState(State::Connected);
    link->connectionTick();
    // Only the next connected tick asks for synchronisation again.
    EXPECT_EQ(socket.takeSent(), "#Sincronizar#");
    EXPECT_TRUE(link->state().sincronizacionSolicitada);
    // The names are still known: a resynchronisation finds the same rows.
    EXPECT_EQ(link->table().mapa1().lookUp("v2"), 2);
}

} // namespace

namespace {

class SeparatorSettings : public ProgramFolderFixture {};

TEST_F(SeparatorSettings, ConfiguredSeparatorsShapeEveryFrameAndEmptyOnesFallBack) {
    // Separator 1 becomes the field separator '|', while the empty variables setting falls back to
    // #VAR#.
    writeSettings("Desde Servidor Separador 1=|\r\nDesde Servidor Separador Variables=\r\n");
    const FrameSeparators s = FrameSeparators::read();
    EXPECT_EQ(s.field, "|");
    EXPECT_EQ(s.variables, "#VAR#");
    FakeStreamSocket socket;
    ConnectionManager link(&socket, s, ConnectionSettings{});
    link.setPump([] {});
    link.load(false);
    socket.setState(StreamSocket::State::Connected);
    link.connectionTick();
    // Commands are framed by the field separator, so synchronisation is asked as |Sincronizar|.
    EXPECT_EQ(socket.takeSent(), "|Sincronizar|");
    link.soicitarLogin("ana", "pw");
    socket.feed("|[LoginOK]ana[FinLoginOK][Zonas][A][1][FinZonas]|");
    EXPECT_TRUE(link.state().logueado);
    socket.takeSent();
    QStringList e{"4", "bomba", "1", "5"};
    for (int i = 2; i < 32; ++i)
        e << QString();
    // Within a record the fields are split by '|' while #VAR# still marks its ends.
    socket.feed("#VAR#" + e.join('|') + "#VAR#");
    EXPECT_EQ(socket.takeSent(), "|Sinc_Var_OK|");
    // Completion and a normal record arrive together; the record sets row 4's value field.
    socket.feed("|Sinc_Complete|#VAR#4|bomba.value|2|5|#VAR#");
    EXPECT_EQ(link.table().row(4)->fields[0], "2");
}

} // namespace

} // namespace qarn
