// The alarm window offscreen, over a monitor with a scripted socket: what the
// operator sees (colours, flashing, order, quick filter) and what the
// operator's clicks send.
#include "alarms/window/FrmClienteAlarmas.h"
#include "../AlarmWire.h"
#include "alarms/AlarmLink.h"
#include "alarms/AlarmMonitor.h"
#include "alarms/AlarmTable.h"
#include "alarms/LstViewAlarmas.h"
#include "alarms/window/AlarmListProxy.h"
#include "alarms/window/FrmSetearColores.h"
#include "core/Configuracion.h"
#include "core/IniFile.h"
#include "link/ProgramFolderFixture.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeStreamSocket.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// Builds a monitor, logged in as ana, over a FakeStreamSocket that connects at once and a fake
// media player. The window itself is made in open, so a test can change things before it exists.
class FrmClienteAlarmasTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // The project folder sits inside the base fixture's program folder; the last test reads
        // the colours file back from here.
        project = folder() + "/plant/";
        QDir().mkpath(project);
        auto fake = std::make_unique<FakeStreamSocket>();
        // The raw pointer is taken before ownership moves into the monitor and stays valid while
        // the monitor lives.
        socket = fake.get();
        socket->connectLeadsTo = StreamSocket::State::Connected;
        monitor = std::make_unique<AlarmMonitor>(std::move(fake),
                                                 std::make_unique<FakeMediaPlayer>(player));
        monitor->setUser("ana");
    }

    // Order: load the project, connect, then discard what connecting sent, so tests see only what
    // their own actions send. The window is built afterwards over the same monitor.
    void open() {
        monitor->load(project, false);
        monitor->link().reconnect();
        socket->takeSent();
        window = std::make_unique<FrmClienteAlarmas>(*monitor);
        AlarmWindowDialogs dialogs;
        // The dialogs are lambdas, so no modal window blocks the test. confirm records the
        // question and returns answerYes, inform records the text, and chooseColour returns
        // pickedColour.
        dialogs.confirm = [this](const QString& title, const QString& question) {
            asked << title + ": " + question;
            return answerYes;
        };
        dialogs.inform = [this](const QString&, const QString& text) { told << text; };
        dialogs.chooseColour = [this](const QColor&) { return pickedColour; };
        window->setDialogs(dialogs);
        window->InicioDelFormulario();
        window->show();
        // Waiting for exposure gives the view a real layout, so visualRect and the mouse events
        // later hit cells.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Sends one record as the server would; the defaults give status 4, not acknowledged. A
    // Reconocida starting with '1' also fills acknowledgedBy with ana, and a description replaces
    // the default "<variable> alto" text.
    void arrive(const QString& variable, const char* activa = "4", const char* reconocida = "3",
                const char* activation = "2026-12-13 07:30:00", const char* description = "") {
        WireRecord w;
        w.variable = variable;
        w.activa = QString::fromLatin1(activa);
        w.reconocida = QString::fromLatin1(reconocida);
        w.activation = QString::fromLatin1(activation);
        if (reconocida[0] == '1') w.acknowledgedBy = "ana,";
        QString text = w.text();
        if (*description) text.replace(variable + " alto", QString::fromLatin1(description));
        socket->feed(text);
    }

    // Searches the proxy rather than the model, so rows are counted as shown after sorting and
    // filtering; returns -1 when the variable is not shown.
    int viewRowOf(const QString& variable) const {
        for (int row = 0; row < window->proxy()->rowCount(); ++row)
            if (window->proxy()->index(row, 0).data().toString() == variable) return row;
        return -1;
    }
    // A variable that is not shown gives row -1, an invalid index, and so an invalid colour.
    QColor cell(const QString& variable, int role) const {
        return window->proxy()->index(viewRowOf(variable), 0).data(role).value<QColor>();
    }
    QStringList shownVariables() const {
        QStringList names;
        for (int row = 0; row < window->proxy()->rowCount(); ++row)
            names << window->proxy()->index(row, 0).data().toString();
        return names;
    }

    QString project;
    FakeStreamSocket* socket = nullptr;
    FakeMediaPlayerState player;
    std::unique_ptr<AlarmMonitor> monitor;
    std::unique_ptr<FrmClienteAlarmas> window;
    QStringList asked;
    QStringList told;
    bool answerYes = false;
    QColor pickedColour;
};

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

TEST_F(FrmClienteAlarmasTest, WaitingAlarmsFlashUntilAcknowledged) {
    open();
    arrive("waiting");
    arrive("seen", "3", "1");
    ASSERT_EQ(window->proxy()->rowCount(), 2);
    EXPECT_TRUE(window->flashTimer().isActive());
    // Half period 500 ms, so one on-off cycle takes a second.
    EXPECT_EQ(window->flashTimer().interval() * 2, 1000) << "about 1 Hz";

    // Each half of the flash: the waiting row swaps its colour and the
    // background; the acknowledged one keeps its own.
    QStringList halves;
    // flashTick is called by hand, so the phases are checked without waiting for the timer; the
    // first tick turns the phase on.
    for (int half = 0; half < 4; ++half) {
        window->flashTick();
        halves << QStringLiteral("%1/%2 %3/%4")
                      .arg(cell("waiting", Qt::ForegroundRole).name(),
                           cell("waiting", Qt::BackgroundRole).name(),
                           cell("seen", Qt::ForegroundRole).name(),
                           cell("seen", Qt::BackgroundRole).name());
    }
    // On: the waiting row is white on red, its colour and the background swapped. Off: red on
    // white. The acknowledged row stays blue on white in both.
    const QString on = kWhite.name() + "/" + kRed.name() + " " + kBlue.name() + "/" + kWhite.name();
    const QString off =
        kRed.name() + "/" + kWhite.name() + " " + kBlue.name() + "/" + kWhite.name();
    EXPECT_EQ(halves, (QStringList{on, off, on, off}));

    // Once acknowledged, the row stops swapping: with the phase on, it still shows blue on white.
    arrive("waiting", "4", "1");
    window->flashTick();
    EXPECT_EQ(window->proxy()->flashPhase(), true);
    EXPECT_EQ(cell("waiting", Qt::ForegroundRole), kBlue) << "acknowledged: no longer flashing";
    EXPECT_EQ(cell("waiting", Qt::BackgroundRole), kWhite);
}

TEST_F(FrmClienteAlarmasTest, DoubleClickAcknowledgesThatRow) {
    open();
    arrive("T1", "4", "3", "2026-12-13 07:00:00");
    arrive("T2", "2", "3", "2026-12-13 07:10:00");
    QTableView* view = window->view();
    const int row = viewRowOf("T1");
    ASSERT_GE(row, 0);
    // visualRect is invalid for a row scrolled out of view; column 1 is used so the click lands
    // inside that row's cell.
    const QRect cellRect = view->visualRect(window->proxy()->index(row, 1));
    ASSERT_TRUE(cellRect.isValid()) << "the row is not on screen";
    // The press of a double click lands first, as the operator's does.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellRect.center());
    EXPECT_EQ(socket->takeSent(), "") << "one click acknowledges nothing";
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellRect.center());
    DrainAudit(); // the frame goes once its audit entry is on disk
    // The acknowledgement goes out as the variable and the user, each followed by a bar.
    EXPECT_EQ(socket->takeSent(), "T1|ana|");

    // Twice by the same user: the server's answer says so, and nothing is sent.
    arrive("T1", "4", "1");
    window->acknowledgeRow(viewRowOf("T1"));
    DrainAudit();
    EXPECT_EQ(socket->takeSent(), "");
    EXPECT_EQ(told, QStringList{"Ya reconocida por usted"});
}

// The menu action asks through confirm first. On No nothing is sent; on Yes both alarms are
// acknowledged, T1 then T2.
TEST_F(FrmClienteAlarmasTest, AcknowledgeAllAsksFirst) {
    open();
    arrive("T1");
    arrive("T2");
    answerYes = false;
    window->findChild<QAction*>("MnuReconocer")->trigger();
    EXPECT_EQ(asked, QStringList{"Atencion: Desea reconocer todo?"});
    EXPECT_EQ(socket->takeSent(), "") << "answered No";
    answerYes = true;
    window->findChild<QAction*>("MnuReconocer")->trigger();
    DrainAudit();
    EXPECT_EQ(socket->takeSent(), "T1|ana|T2|ana|");
}

// Activation times 07:05, 07:20 and 07:10 put TEMP first, then TK2_NIVEL, then TK1_NIVEL.
TEST_F(FrmClienteAlarmasTest, SortsByAnyColumnAndFiltersByText) {
    open();
    arrive("TK1_NIVEL", "4", "3", "2026-12-13 07:05:00", "Nivel tanque T-1");
    arrive("TEMP", "3", "3", "2026-12-13 07:20:00", "Temperatura T-2");
    arrive("TK2_NIVEL", "1", "3", "2026-12-13 07:10:00", "Nivel tanque T-2");
    // Newest first when it opens; times sort as times, not as text.
    EXPECT_EQ(shownVariables(), (QStringList{"TEMP", "TK2_NIVEL", "TK1_NIVEL"}));
    window->view()->horizontalHeader()->setSortIndicator(LstViewAlarmas::VariableColumn,
                                                         Qt::AscendingOrder);
    EXPECT_EQ(shownVariables(), (QStringList{"TEMP", "TK1_NIVEL", "TK2_NIVEL"}));
    window->view()->horizontalHeader()->setSortIndicator(LstViewAlarmas::StatusColumn,
                                                         Qt::AscendingOrder);
    // By status ascending: 1, 3, 4.
    EXPECT_EQ(shownVariables(), (QStringList{"TK2_NIVEL", "TEMP", "TK1_NIVEL"}));

    // "t-2" appears in two descriptions, so both rows stay, in the current status order.
    QTest::keyClicks(window->quickFilter(), "t-2");
    EXPECT_EQ(shownVariables(), (QStringList{"TK2_NIVEL", "TEMP"})) << "by description";
    window->quickFilter()->setText("tk1");
    EXPECT_EQ(shownVariables(), QStringList{"TK1_NIVEL"}) << "by Variable, any case";
    // A row arriving while the filter is set is filtered too: TK1_B matches "tk1" and is shown
    // after TK1_NIVEL.
    arrive("TK1_B", "4");
    EXPECT_EQ(shownVariables(), (QStringList{"TK1_NIVEL", "TK1_B"})) << "new rows too";
    window->quickFilter()->clear();
    EXPECT_EQ(window->proxy()->rowCount(), 4);
}

// The save timer runs every 15 s. Calling its slot directly writes the four Display keys without
// waiting.
TEST_F(FrmClienteAlarmasTest, PlaceIsSavedAndTakenBack) {
    open();
    EXPECT_EQ(window->savePositionsTimer().interval(), 15000);
    EXPECT_TRUE(window->savePositionsTimer().isActive());
    window->move(120, 90);
    window->resize(700, 260);
    window->Timer_guardar_psiciones_Timer();
    for (const auto& [key, value] : {std::pair{"VisorAlarmas_Left", "120"},
                                     {"VisorAlarmas_Top", "90"},
                                     {"VisorAlarmas_Width", "700"},
                                     {"VisorAlarmas_Height", "260"}})
        EXPECT_EQ(Configuracion::ReadDisplaySetting(key, "?"), value) << key;

    // A second window over the same monitor reads the saved place back in InicioDelFormulario.
    FrmClienteAlarmas again(*monitor);
    again.InicioDelFormulario();
    EXPECT_EQ(again.pos(), QPoint(120, 90));
    EXPECT_EQ(again.size(), QSize(700, 260));
}

TEST_F(FrmClienteAlarmasTest, NeverSavedPlaceIsOnTheScreen) {
    open();
    // With no saved place, the whole frame, borders included, must fit the screen's available
    // area.
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << "inside the screen";
    EXPECT_GE(window->width(), 200);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << "ConfigSiempreVisible is 1 by default";
}

// From the two points tested, opacity falls as the slider rises: 1 gives fully opaque, 51 about
// half.
TEST_F(FrmClienteAlarmasTest, SliderSetsTheTransparency) {
    open();
    window->setTransparencySlider(51);
    EXPECT_NEAR(window->windowOpacity(), 0.5, 0.01);
    window->setTransparencySlider(1);
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
}

// Without an opener, the history entry only informs with kHistoryUnavailable. Once
// setHistoryOpener is given, the opener is called and nothing more is told.
TEST_F(FrmClienteAlarmasTest, HistoryEntryWaitsForTheHistoryWindow) {
    open();
    QAction* history = window->findChild<QAction*>("mnuHistoricos");
    ASSERT_NE(history, nullptr);
    history->trigger();
    EXPECT_EQ(told, QStringList{FrmClienteAlarmas::kHistoryUnavailable});
    int opened = 0;
    window->setHistoryOpener([&] { ++opened; });
    history->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(told.size(), 1);
}

// The filter checkbox writes VER_SOLO_ACTIVAS and refilters at once. A picked colour shows only on
// its label until accept, which stores the colours in the project file, repaints the list and
// moves the link to the new port.
TEST_F(FrmClienteAlarmasTest, SettingsWindowAppliesFiltersAtOnceAndColoursOnClosing) {
    open();
    arrive("on", "4");
    arrive("off", "5");
    ASSERT_EQ(window->proxy()->rowCount(), 1);
    window->findChild<QAction*>("MnuColores")->trigger();
    FrmSetearColores* settings = window->settingsWindow();
    ASSERT_NE(settings, nullptr);

    auto* onlyActive = settings->findChild<QCheckBox*>("chVerSoloAlarmasActias");
    ASSERT_TRUE(onlyActive->isChecked());
    QTest::mouseClick(onlyActive, Qt::LeftButton);
    EXPECT_EQ(Configuracion::ReadDisplaySetting("VER_SOLO_ACTIVAS", "?"), "0");
    EXPECT_EQ(window->proxy()->rowCount(), 2) << "applied without closing";

    auto* label = settings->findChild<QLabel*>("LblColor_Activa_NoReconocida");
    pickedColour = QColor(0x12, 0x34, 0x56);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(settings->labelColour(label), pickedColour);
    EXPECT_EQ(monitor->colours().activeUnacknowledged, 255u) << "not before closing";
    pickedColour = QColor(); // cancelled: the background stays
    QTest::mouseClick(settings->findChild<QLabel*>("LblFondo"), Qt::LeftButton);

    settings->findChild<QLineEdit*>("txtPuerto")->setText("2001");
    settings->accept();
    // QColor(0x12, 0x34, 0x56) is stored as 0x563412, with red in the low byte and blue in the
    // high one.
    const quint32 bgr = 0x563412;
    EXPECT_EQ(monitor->colours().activeUnacknowledged, bgr);
    const QString file = project + "Sis_ConfigClienteAlarma.ini";
    EXPECT_EQ(ReadIniValue(file, "Cliente_Qarn_Monitor_De_Alarmas",
                           "ConfigColores_Color_Activa_NoReconocida", ""),
              QString::number(bgr));
    EXPECT_EQ(
        ReadIniValue(file, "Cliente_Qarn_Monitor_De_Alarmas", "ConfigColores_Color_Fondo", ""),
        "16777215");
    // The flashing row is compared in its off phase, when it shows its own colour, so a tick is
    // given only if the phase is on.
    if (window->proxy()->flashPhase()) window->flashTick();
    EXPECT_EQ(cell("on", Qt::ForegroundRole), QColor(0x12, 0x34, 0x56)) << "the list repainted";
    // The link reconnecting with the accepted port is what changes lastPort.
    EXPECT_EQ(socket->lastPort, 2001) << "the running link moved to the new port";
}

} // namespace

} // namespace qarn
