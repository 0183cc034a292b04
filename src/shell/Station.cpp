#include "shell/Station.h"

#include "link/ConnectionManager.h"
#include "link/window/frmConexion.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/MdiDisplayWindowHandle.h"
#include "shell/ServerLink.h"
#include "shell/StationAlarms.h"
#include "shell/StationScripts.h"

#include <QMdiArea>

namespace qarn {

namespace {

ScriptServices withAlarmMonitor(ScriptServices services, const StationAlarms& alarms) {
    services.Visor_Alarmas = alarms.scriptObject();
    return services;
}

} // namespace

struct Station::Parts {
    Parts()
        : serverLink(mainWindow), scripts(mainWindow, serverLink), alarms(mainWindow, serverLink),
          scriptServices(withAlarmMonitor(scripts.services(), alarms)),
          displays(mainWindow, &scriptServices) {
        mainWindow.setDisplayFactory(&displays);
        // The alarm monitor's mnuHistoricos opens the main window's history.
        alarms.setHistoryOpener([this] { mainWindow.openHistory(); });
        mainWindow.setHistoryVariableNames([this] {
            const DotFields& table = serverLink.conexion().link().table();
            QStringList names;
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
        qDeleteAll(mainWindow.mdiArea()->subWindowList());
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
