/*
 * Builds the operator station as one owned bundle: the main window, the server link wired to it,
 * the script and alarm services that both take the link, and the display-window factory given the
 * combined script services. Members are built in declaration order, so each part exists before any
 * part that takes it by reference. Teardown removes the display windows first. start() comes after
 * construction and shows the main window before loading the link's windows.
 */
#include "shell/Station.h"

#include "link/ConnectionManager.h"
#include "display/window/ChartComponent.h"
#include "link/window/frmConexion.h"
#include "objects/window/TrendChart.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/MdiDisplayWindowHandle.h"
#include "shell/ServerLink.h"
#include "shell/StationAlarms.h"
#include "shell/StationScripts.h"

#include <QMdiArea>

namespace qarn {

namespace {

// Copies the scripts' services and adds the alarm monitor as Visor_Alarmas, so every display
// window gets one set holding both.
ScriptServices withAlarmMonitor(ScriptServices services, const StationAlarms& alarms) {
    services.Visor_Alarmas = alarms.scriptObject();
    return services;
}

// A variable's number now, for trend charts: "name" (its value) or
// "name.field"; nothing for an unknown variable or a field that holds no number.
std::optional<double> numberOf(const DotFields& table, const QString& reference) {
    const qsizetype dot = reference.indexOf(u'.');
    // Without a dot the whole reference is the variable and its value field is read; with one,
    // "Tank1.Level" looks up "Tank1" in mapa1 and "Level" in mapaDotField.
    const double id = table.mapa1().lookUp(dot < 0 ? reference : reference.left(dot));
    const double slot =
        dot < 0 ? double(VariableFields::kValue) : table.mapaDotField().lookUp(reference.mid(dot + 1));
    // A lookup below zero, for either the name or the field, gives nothing.
    if (id < 0 || slot < 0) return std::nullopt;
    const VariableRecord* row = table.row(qint64(id));
    if (!row || slot >= double(row->fields.size())) return std::nullopt;
    bool ok = false;
    // The text is trimmed first, so " 12.5 " gives 12.5; text that does not parse gives nothing
    // rather than zero.
    const double v = row->fields[size_t(slot)].trimmed().toDouble(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

} // namespace

struct Station::Parts {
    Parts()
        : serverLink(mainWindow), scripts(mainWindow, serverLink), alarms(mainWindow, serverLink),
          scriptServices(withAlarmMonitor(scripts.services(), alarms)),
          displays(mainWindow, &scriptServices) {
        mainWindow.setDisplayFactory(&displays);
        // The table is fetched through the server link on every read, so charts see the table the
        // link holds at that moment.
        useTrendCharts([this](const QString& variable) {
            return numberOf(serverLink.conexion().link().table(), variable);
        });
        // The alarm monitor's mnuHistoricos opens the main window's history.
        alarms.setHistoryOpener([this] { mainWindow.openHistory(); });
        mainWindow.setHistoryVariableNames([this] {
            const DotFields& table = serverLink.conexion().link().table();
            QStringList names;
            // Ids run from 1 up to rowCount, so row 0 is never offered; missing rows and rows with
            // no list name are skipped.
            for (qint64 id = 1; id < table.rowCount(); ++id)
                if (const VariableRecord* row = table.row(id); row && !row->listName.isEmpty())
                    names << row->listName;
            return names;
        });
    }
    ~Parts() {
        // Display windows live inside the main window but lean on the parts
        // below: they go first.
        mainWindow.setDisplayFactory(nullptr);
        mainWindow.mdiArea()->closeAllSubWindows();
        // Deletes whatever subwindows remain after closing, so no display window outlives the
        // factory and services destroyed after this body.
        qDeleteAll(mainWindow.mdiArea()->subWindowList());
        setChartComponentMaker(nullptr);
    }

    MDIFormPrincipal mainWindow;
    ServerLink serverLink;
    StationScripts scripts;
    StationAlarms alarms;
    const ScriptServices scriptServices;
    MdiDisplayWindowFactory displays;
};

Station::Station() : parts_(std::make_unique<Parts>()) {}
Station::~Station() = default;

void Station::start() {
    parts_->mainWindow.show();
    parts_->serverLink.load();
}

MDIFormPrincipal& Station::mainWindow() {
    return parts_->mainWindow;
}
ServerLink& Station::serverLink() {
    return parts_->serverLink;
}
StationAlarms& Station::alarms() {
    return parts_->alarms;
}

} // namespace qarn
