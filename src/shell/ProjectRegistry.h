#pragma once

#include "shell/DisplayWindowHandle.h"
#include "shell/ExitCode.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qarn {

class AlarmMonitorHandle;
class ErrorListHandle;
class LoginWindowHandle;
class OperatorDialogs;
class ProjectScriptHost;
struct ProjectFile;

// The screen registry: which displays the open project has, which window
// holds each, and the sequences that open, close and reload a project. No
// widget here: windows are reached through their handles, so every sequence
// runs in tests against fakes.
class ProjectRegistry {
public:
    // A pair of rows indexed by column: display names and their paths
    // (project folder + name, no extension). The last column stays empty and
    // ends every scan.
    struct Table {
        QStringList names;
        QStringList paths;
    };

    // Who the registry works with. Windows of parts not present yet may be
    // null; the steps that need them are skipped.
    struct Services {
        DisplayWindowFactory* displays = nullptr;
        WaitWindow* wait = nullptr;
        OperatorDialogs* dialogs = nullptr;
        ProjectScriptHost* scripts = nullptr;
        LoginWindowHandle* login = nullptr;
        AlarmMonitorHandle* alarms = nullptr;
        ErrorListHandle* errorList = nullptr;
        // Ends the runtime where a project cannot be run (production: EndProcess).
        std::function<void(ExitCode)> terminate;
        // Rewrites the titles that show the logged-in user.
        std::function<void()> refreshTitles;
    };

    explicit ProjectRegistry(Services services);
    ~ProjectRegistry();
    ProjectRegistry(const ProjectRegistry&) = delete;
    ProjectRegistry& operator=(const ProjectRegistry&) = delete;

    Services& services() { return services_; }

    // Opens the default project after login and synchronisation.
    void Inciar_Aplicacion_Predeterminada();
    // Lets the operator pick another project file and opens it (not as default).
    void Inciar_OtraAplicacion();
    bool Levantar_PROYECTO(const QString& projectPath);
    void Descargar_Pantallas_And_Vector();
    void ReLoad();
    // Rebuilds the display window of the slot from its file, in place.
    void Unload_PANTALLA(int slot);
    void SHOW_PANTALLA(const QString& name);

    bool Ya_EXISTE_Pantalla(const QString& screenName) const;
    QString DevolverRuta_dePantalla_En_VectorPantallasDisponibles(const QString& name) const;
    void Redimencionar_Vectores_Tratamiento_Pantallas(int lower, int upper);
    void LimpiarVectores(int first);

    // Runs "<screen name>_id_de_lineas_scripts=0" in every display's host.
    void ponerVariables_a_0();

    bool projectLoaded() const { return projectLoaded_; }
    const QString& currentProjectPath() const { return currentProjectPath_; }
    const QString& initialDisplayName() const { return initialName_; }
    const QString& initialDisplayPath() const { return initialPath_; }
    const Table& pantallasDisponibles() const { return available_; }
    const Table& sequence() const { return sequence_; }
    const QStringList& titles() const { return titles_; }
    int titleCount() const { return titleCount_; }
    int nextFreeSlot() const { return nextFreeSlot_; }
    int displayUpperBound() const { return upperBound_; }
    double totalObjectCount() const { return totalObjectCount_; }
    // Values frozen (the link is cut): every display shows `text` over its
    // dimmed board, and so do displays opened until it is taken away (empty).
    void setStaleBanner(const QString& text);
    const QString& staleBanner() const { return staleBanner_; }

    // The window of a slot; null for an empty slot or one out of range.
    DisplayWindowHandle* window(int slot) const;
    // Every loaded window in slot order.
    std::vector<DisplayWindowHandle*> windows() const;

private:
    enum class Loaded {
        Yes,
        NotLoaded,   // no free slot, or no display engine
        Failed,      // told to the operator already
        Interrupted, // the project was closed while the display loaded
    };

    bool prepare(const ProjectFile& project);
    Loaded Levantar_PANTALLA(const QString& displayFile, const QString& name);
    bool Agregar_Pantalla_AVector(const QString& screenName);
    void reportOpenFailure(const QString& name, const QString& problem);
    void abandonOpening();
    void closeWait();
    WaitWindow& wait();

    Services services_;
    QString currentProjectPath_;
    QString initialName_;
    QString initialPath_;
    Table available_;
    Table sequence_;
    QStringList titles_;
    int titleCount_ = 0;
    qint16 nextFreeSlot_ = 0;
    int upperBound_ = 0;
    std::vector<std::unique_ptr<DisplayWindowHandle>> windows_;
    bool projectLoaded_ = false;
    QString staleBanner_;
    double totalObjectCount_ = 0;
    // Grows each time a project is closed or an opening starts. Opening lets
    // events run between objects, and one of them may close the project (a
    // reconnection does) or open one: the opening under way then stops
    // instead of filling a registry that is no longer its own.
    quint64 generation_ = 0;
};

} // namespace qarn
