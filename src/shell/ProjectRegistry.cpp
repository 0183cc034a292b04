/*
 * Keeps the screen registry of the open project and runs the sequences that open, reload and close
 * it. prepare sizes the name and path tables and the window slots from the project file.
 * Levantar_PANTALLA builds each display into the next free slot, and SHOW_PANTALLA runs the open
 * actions of the initial display and the sequence. Loading lets events run, so each sequence notes
 * generation_ beforehand and stops when it has moved. Descargar_Pantallas_And_Vector and any new
 * Levantar_PROYECTO move it. Any service left null makes its step be skipped.
 */
#include "shell/ProjectRegistry.h"

#include "core/AuditTrail.h"
#include "core/Configuracion.h"
#include "core/EventLog.h"
#include "core/Paths.h"
#include "core/ProjectCheck.h"
#include "core/ProjectFile.h"
#include "platform/SystemNotice.h"
#include "shell/AlarmMonitorHandle.h"
#include "shell/ErrorListHandle.h"
#include "shell/LoginWindowHandle.h"
#include "shell/OperatorDialogs.h"
#include "shell/ProjectScriptHost.h"

#include <utility>

namespace qarn {

namespace {

const QString kAtencion = QStringLiteral("Atencion");
const QString kRouteError =
    QStringLiteral("Error de Ruta, en alguna de las pantallas!!, imposible seguir la ejecucion");
const QString kDefaultMissing =
    QStringLiteral("Error al Iniciar aplicacion predeterminada, no existe o no esta establecida");

// Stands in while no wait window is wired: loading still works, unseen.
class SilentWait : public WaitWindow {
public:
    void SetWaitMessage(const QString&, const QString&) override {}
    void AdvanceWait() override {}
    void ShowWaitWindow() override {}
    void SetWaitMaximum(double) override {}
    void CloseWaitWindow() override {}
};

// Clamps first to 0 and stops at the row's size, so bounds out of range clear nothing instead of
// indexing past the end; e.g. first -2, end 10 on a 3-entry row clears entries 0..2.
void clearFrom(QStringList& row, int first, int end) {
    for (int i = std::max(first, 0); i < end && i < row.size(); ++i)
        row[i].clear();
}

// Trims from the back or pads with empty strings until the row has exactly size entries.
void resizeRow(QStringList& row, int size) {
    while (row.size() > size)
        row.removeLast();
    while (row.size() < size)
        row.append(QString());
}

} // namespace

ProjectRegistry::ProjectRegistry(Services services) : services_(std::move(services)) {}

ProjectRegistry::~ProjectRegistry() = default;

WaitWindow& ProjectRegistry::wait() {
    // A single no-op instance serves every registry that has no wait window.
    static SilentWait silent;
    return services_.wait ? *services_.wait : silent;
}

void ProjectRegistry::closeWait() {
    wait().CloseWaitWindow();
}

void ProjectRegistry::setStaleBanner(const QString& text) {
    // Kept so that windows created later by Levantar_PANTALLA and Unload_PANTALLA get the banner
    // too.
    staleBanner_ = text;
    for (DisplayWindowHandle* w : windows())
        w->setStaleBanner(text);
}

DisplayWindowHandle* ProjectRegistry::window(int slot) const {
    // A slot inside the range can still answer null when its window was closed or never built.
    if (slot < 0 || slot >= int(windows_.size())) return nullptr;
    return windows_[size_t(slot)].get();
}

std::vector<DisplayWindowHandle*> ProjectRegistry::windows() const {
    std::vector<DisplayWindowHandle*> loaded;
    for (const auto& w : windows_) {
        // Empty slots are skipped, so positions in the result stop matching slot numbers once a
        // slot is empty.
        if (w) loaded.push_back(w.get());
    }
    return loaded;
}

void ProjectRegistry::Redimencionar_Vectores_Tratamiento_Pantallas(int lower, int upper) {
    // One column more than the upper bound: upper 3 gives columns 0..3, with column 3 left empty
    // as the scan terminator.
    const int size = std::max(upper, 0) + 1;
    for (QStringList* row :
         {&available_.names, &available_.paths, &sequence_.names, &sequence_.paths, &titles_}) {
        resizeRow(*row, size);
        // Through the last column too: a smaller project must not inherit the
        // previous one's entry there, or the scans would not stop at it.
        clearFrom(*row, lower, size);
    }
}

// Rows keep their size; only columns before upperBound_ are cleared, and the terminator column at
// upperBound_ is already empty.
void ProjectRegistry::LimpiarVectores(int first) {
    for (QStringList* row :
         {&available_.names, &available_.paths, &sequence_.names, &sequence_.paths, &titles_})
        clearFrom(*row, first, upperBound_);
}

bool ProjectRegistry::Ya_EXISTE_Pantalla(const QString& screenName) const {
    // Only names registered so far count: the empty entries of slots not yet
    // filled would otherwise make a display without a screen name "ambiguous".
    const int end = std::min<int>(std::min(titleCount_, upperBound_), int(titles_.size()));
    for (int i = 0; i < end; ++i) {
        if (titles_[i] == screenName) return true;
    }
    return false;
}

QString
ProjectRegistry::DevolverRuta_dePantalla_En_VectorPantallasDisponibles(const QString& name) const {
    QString path;
    for (qsizetype i = 0; i < available_.names.size(); ++i) {
        // Keeps the last match, so a name listed twice gives the later path; an unknown name gives
        // an empty path.
        if (available_.names[i] == name) path = available_.paths[i];
    }
    return path;
}

bool ProjectRegistry::Agregar_Pantalla_AVector(const QString& screenName) {
    if (!Ya_EXISTE_Pantalla(screenName)) {
        // Titles normally have upperBound_ + 1 entries from prepare; the list grows only past
        // that.
        if (titleCount_ >= titles_.size()) titles_.resize(titleCount_ + 1);
        titles_[titleCount_++] = screenName;
        return true;
    }
    // On a duplicate, the wait window is closed before the critical box, then the runtime is told
    // to terminate; false is returned if terminate is null or returns.
    closeWait();
    if (services_.dialogs) {
        services_.dialogs->critical(
            kAtencion,
            QStringLiteral("Atencion, Ambiguedad de nombres de pantalla: \n") + screenName);
    }
    if (services_.terminate) services_.terminate(ExitCode::AmbiguousScreenNames);
    return false;
}

bool ProjectRegistry::prepare(const ProjectFile& project) {
    // Resets the counters and fills available_ only for displays whose entry file exists. A
    // missing file leaves its column empty and makes the result false. The .dis object counts are
    // summed to size the wait bar.
    const int n = project.displayCount;
    bool allPresent = true;
    projectLoaded_ = false;
    // Every opening fills the slots and the titles from the start.
    titleCount_ = 0;
    nextFreeSlot_ = 0;
    // Slots are only ever added here, never removed; leftovers from a larger project are closed
    // when a later load reaches that slot.
    if (int(windows_.size()) < n + 1) windows_.resize(size_t(n) + 1);
    upperBound_ = n;
    Redimencionar_Vectores_Tratamiento_Pantallas(0, n);
    currentProjectPath_ = project.path;
    totalObjectCount_ = 0;
    for (int i = 0; i < n; ++i) {
        const QString& name = project.displays[i];
        const QString entry = project.displayEntry(name);
        // Indexes project.displays from 0 to displayCount - 1, so the list must hold at least that
        // many names.
        if (FileExists(entry)) {
            available_.names[i] = name;
            available_.paths[i] = entry;
            if (services_.displays)
                totalObjectCount_ +=
                    services_.displays->objectCount(entry + QStringLiteral(".dis"));
        } else {
            allPresent = false;
        }
    }
    return allPresent;
}

void ProjectRegistry::reportOpenFailure(const QString& name, const QString& problem) {
    const QString text =
        QStringLiteral("No se pudo abrir el display ") + name + QStringLiteral(": ") + problem;
    // The wait window is closed before the box, and the text goes to the event log even when no
    // dialogs are wired.
    closeWait();
    WriteEventLog(text);
    if (services_.dialogs) services_.dialogs->critical(kAtencion, text);
}

ProjectRegistry::Loaded ProjectRegistry::Levantar_PANTALLA(const QString& displayFile,
                                                           const QString& name) {
    // Slots fill in load order; with n displays the usable slots are 0..n-1, so a slot at
    // upperBound_ gives NotLoaded.
    const int slot = nextFreeSlot_;
    if (slot >= upperBound_ || !services_.displays) return Loaded::NotLoaded;
    const quint64 generation = generation_;
    // Held here while it reads: the slot is only filled by a display that was built.
    std::unique_ptr<DisplayWindowHandle> created = services_.displays->create(slot);
    created->hide();
    if (!staleBanner_.isEmpty()) created->setStaleBanner(staleBanner_);
    const QString problem = created->Abrir_Formulario(displayFile, wait());
    // Another sequence has taken over: the new window is discarded without touching windows_,
    // whose contents now belong to that sequence.
    if (generation != generation_) {
        created->close();
        return Loaded::Interrupted;
    }
    if (!problem.isEmpty()) {
        created->close();
        reportOpenFailure(name, problem);
        return Loaded::Failed;
    }
    created->setDisplayName(name);
    created->hide();
    DisplayWindowHandle* loaded = created.get();
    // The built window takes the slot and the previous occupant, e.g. one left there by an
    // interrupted opening, is closed.
    if (auto occupant = std::exchange(windows_[size_t(slot)], std::move(created)))
        occupant->close();
    // On a duplicate screen name the window stays in its slot but nextFreeSlot_ does not advance;
    // the caller's abandonOpening closes it.
    if (!Agregar_Pantalla_AVector(loaded->screenName())) return Loaded::Failed;
    ++nextFreeSlot_;
    return Loaded::Yes;
}

// Undoes a failed opening without moving generation_; the project path and object total set by
// prepare stay as they were.
void ProjectRegistry::abandonOpening() {
    for (auto& w : windows_) {
        if (auto closing = std::move(w)) closing->close();
    }
    LimpiarVectores(0);
    titleCount_ = 0;
    nextFreeSlot_ = 0;
    closeWait();
}

bool ProjectRegistry::Levantar_PROYECTO(const QString& projectPath) {
    // An opening started from inside another one (events run while displays
    // load) takes over; the outer one stops at its next step.
    ++generation_;
    // Audited before the file is read, so an opening that fails is audited too.
    WriteAudit({.event = AuditEvent::ProjectOpen, .target = projectPath});
    const ProjectFile project = ProjectFile::read(projectPath);
    const bool allPresent = prepare(project);

    // The wait window appears even on the failing paths, each of which closes it before returning.
    wait().ShowWaitWindow();
    wait().SetWaitMaximum(totalObjectCount_);
    if (!allPresent) {
        closeWait();
        if (services_.dialogs) services_.dialogs->critical(kAtencion, kRouteError);
        WriteEventLog(kRouteError);
        return false;
    }

    initialName_ = project.initialDisplay;
    initialPath_ = project.folder + initialName_;

    // The initial display was checked at start-up; the others may have been
    // replaced since.
    QStringList incompatible;
    // Stops at the first empty path, which marks the end of the displays present.
    for (qsizetype i = 0; i < available_.paths.size() && !available_.paths[i].isEmpty(); ++i) {
        if (available_.names[i] != initialName_ &&
            !checkear_versiones_de_pantallas(available_.paths[i] + QStringLiteral(".dis")))
            incompatible.append(u'[' + available_.names[i] + u']');
    }
    if (!incompatible.isEmpty()) {
        closeWait();
        SendSystemNotice(QStringLiteral("Display's incompatibles con la versión:") +
                         incompatible.join(QString()));
        if (services_.terminate) services_.terminate(ExitCode::DisplaysIncompatible);
        return false;
    }

    // NotLoaded counts as success, so the remaining displays still load. Failed undoes the whole
    // opening. Interrupted only closes the wait window, since the registry now belongs to the
    // newer sequence.
    auto load = [this](const QString& displayFile, const QString& name) {
        switch (Levantar_PANTALLA(displayFile, name)) {
        case Loaded::Yes:
        case Loaded::NotLoaded:
            return true;
        case Loaded::Failed:
            abandonOpening();
            return false;
        case Loaded::Interrupted:
            closeWait();
            return false;
        }
        return false;
    };
    // The initial display loads first so that it takes slot 0, the one brought to the front at the
    // end.
    if (!load(initialPath_ + QStringLiteral(".dis"), initialName_)) return false;
    for (qsizetype i = 0; i < available_.paths.size() && !available_.paths[i].isEmpty(); ++i) {
        if (available_.names[i] != initialName_ &&
            !load(available_.paths[i] + QStringLiteral(".dis"), available_.names[i]))
            return false;
    }

    // Taken after loading because linking the scripts and the open actions below can also run
    // events.
    const quint64 generation = generation_;
    if (services_.scripts) services_.scripts->Relacionar_SCRIPT();
    SHOW_PANTALLA(initialName_);
    for (qsizetype j = 0; j < project.sequence.size() && generation == generation_; ++j) {
        const QString& name = project.sequence[j];
        // The sequence may list more names than the table has columns; those
        // are shown all the same.
        if (j < sequence_.names.size()) {
            sequence_.names[j] = name;
            // Empty when the name is not a display of the project.
            sequence_.paths[j] = DevolverRuta_dePantalla_En_VectorPantallasDisponibles(name);
        }
        SHOW_PANTALLA(name);
    }
    if (generation != generation_) {
        closeWait();
        return false;
    }

    if (DisplayWindowHandle* first = window(0)) first->bringToFront();
    projectLoaded_ = true;
    closeWait();
    // The login window goes behind once the project is shown, after the wait window has closed.
    if (services_.login) services_.login->sendToBack();
    return true;
}

void ProjectRegistry::SHOW_PANTALLA(const QString& name) {
    // By index each time: an open action runs display code, which may let
    // events run that close the project.
    for (int slot = 0; slot < nextFreeSlot_; ++slot) {
        DisplayWindowHandle* w = window(slot);
        if (w && w->displayName() == name) w->AutoOpenAction();
    }
}

void ProjectRegistry::Inciar_Aplicacion_Predeterminada() {
    // Each outcome goes to the login window, when wired, and to the event log.
    auto tell = [this](const QString& loginText, const QString& logText) {
        if (services_.login) services_.login->mostrarEvento(loginText);
        WriteEventLog(logText);
    };
    const QString path =
        Configuracion::ReadDefaultProjectSetting(QStringLiteral("RutaProyecto"), QString());
    if (FileExists(path)) {
        if (Levantar_PROYECTO(path)) {
            const QString started = QStringLiteral("Aplicacion Predeterminada iniciada");
            tell(started, started);
            if (services_.login) services_.login->hide();
        } else {
            tell(QStringLiteral("Error al Levantar Aplicacion Predeterminada"),
                 QStringLiteral("Error al levantar Aplicacion Predeterminada"));
        }
    } else {
        tell(kDefaultMissing, kDefaultMissing);
    }
    // The alarm monitor and the user titles are refreshed whether or not the project opened.
    if (services_.alarms) {
        services_.alarms->loadAndShow();
        services_.alarms->setTopMost(true);
    }
    if (services_.refreshTitles) services_.refreshTitles();
}

void ProjectRegistry::Inciar_OtraAplicacion() {
    if (!services_.dialogs) return;
    const QString path = services_.dialogs->chooseFile(
        QStringLiteral(" Seleccione el Proyecto a abrir "), QStringLiteral("QPX (*.qpx)"));
    // The current project is unloaded only after a valid pick; cancelling or a vanished file
    // leaves it running.
    if (path.isEmpty() || !FileExists(path)) return;
    Descargar_Pantallas_And_Vector();
    Levantar_PROYECTO(path);
}

void ProjectRegistry::Descargar_Pantallas_And_Vector() {
    // Moved first so that an opening under way stops at its next check. A close is audited only
    // when a project was fully loaded.
    ++generation_;
    if (projectLoaded_)
        WriteAudit({.event = AuditEvent::ProjectClose, .target = currentProjectPath_});
    if (services_.errorList) services_.errorList->close();
    for (auto& w : windows_) {
        if (auto closing = std::move(w)) closing->close();
    }
    // Script declarations are cleared only after every window has been closed.
    if (services_.scripts) services_.scripts->clear();
    LimpiarVectores(0);
    nextFreeSlot_ = 0;
    projectLoaded_ = false;
    if (services_.alarms) services_.alarms->close();
}

void ProjectRegistry::ReLoad() {
    WriteAudit({.event = AuditEvent::ProjectReload, .target = currentProjectPath_});
    Descargar_Pantallas_And_Vector();
    // Reopens the default project from the settings, which is not necessarily the one that was
    // open.
    Inciar_Aplicacion_Predeterminada();
}

void ProjectRegistry::Unload_PANTALLA(int slot) {
    DisplayWindowHandle* old = window(slot);
    if (!old || !services_.displays) return;
    // File and name are copied out before the old handle is destroyed.
    const QString displayFile = old->displayFile();
    const QString name = old->displayName();
    wait().ShowWaitWindow();
    wait().SetWaitMaximum(old->objectCount());
    // The old window is closed and released before the new one is built, so the slot is empty
    // while loading and stays empty if loading fails or is interrupted.
    std::unique_ptr<DisplayWindowHandle> closing = std::move(windows_[size_t(slot)]);
    closing->close();
    closing.reset();

    const quint64 generation = generation_;
    std::unique_ptr<DisplayWindowHandle> fresh = services_.displays->create(slot);
    if (!staleBanner_.isEmpty()) fresh->setStaleBanner(staleBanner_);
    const QString problem = fresh->Abrir_Formulario(displayFile, wait());
    if (generation != generation_) {
        fresh->close();
        closeWait();
        return;
    }
    if (!problem.isEmpty()) {
        fresh->close();
        reportOpenFailure(name, problem);
        return;
    }
    fresh->setDisplayName(name);
    // Named objects are registered again and the scripts relinked before the open action runs.
    fresh->reRegisterNamedObjects();
    DisplayWindowHandle* rebuilt = fresh.get();
    windows_[size_t(slot)] = std::move(fresh);
    if (services_.scripts) services_.scripts->Relacionar_SCRIPT();
    closeWait();
    // Checked again because linking the scripts can let events run; the action runs only if no
    // other sequence took over.
    if (generation == generation_) rebuilt->AutoOpenAction();
}

void ProjectRegistry::ponerVariables_a_0() {
    for (DisplayWindowHandle* w : windows())
        w->executeStatement(w->screenName() + QStringLiteral("_id_de_lineas_scripts=0"));
}

} // namespace qarn
