/*
 * Fills a display's script hosts with objects and code. Cargar_CLIENTE_OPC_En_Script puts into the
 * context's host the station's runtime objects, the user name, the Acceso function, the default
 * functions file and the status constants. Once the board exists, declareObjects,
 * declareMetaObjects and declareFunctions add the board's named controls, one extra host per named
 * meta group, and the display's own functions. Named declarations go through Agregar_Obj_Script,
 * which also writes them to the context's declaration log unless they are hidden. Timer objects
 * get their control from DisplayTimers, so a timer without a slot from its setUp is skipped.
 */
#include "script/window/DisplayScriptAssembly.h"

#include "core/ProgramFolder.h"
#include "core/Windows1252.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "script/QtHostObject.h"
#include "script/ScriptControlObject.h"
#include "script/ScriptLiteral.h"
#include "script/window/DisplayErrorReporting.h"
#include "script/window/DisplayObjectLookup.h"
#include "script/window/DisplayScriptContext.h"
#include "script/window/DisplayTimers.h"
#include "script/window/FrmErrores.h"
#include "script/window/Printers.h"
#include "vbscript/ScriptHost.h"

#include <QFile>

namespace qarn {

namespace {

// The whole file is decoded as Windows-1252. A file that cannot be opened gives an empty string,
// which the caller still adds as code.
QString readWholeText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Windows1252::decode(file.readAll());
}

} // namespace

DisplayScriptAssembly::DisplayScriptAssembly(DisplayScriptContext& context,
                                             const DisplayTimers& timers, QObject* owner)
    : context_(context), timers_(timers), owner_(owner) {}

// Each entry becomes one line ending in CR LF. The result is a block of ten assignments,
// "stBad=0\r\nstLL=1\r\n…stError=13\r\n", which the host runs as ordinary code.
QString DisplayScriptAssembly::statusConstants() {
    static const char* const kLines[] = {"stBad=0",       "stLL=1",           "stL=2",
                                         "stH=3",         "stHH=4",           "stOK=5",
                                         "stBADConect=7", "stBadXDefoult=10", "stErrorDriver=12",
                                         "stError=13"};
    QString text;
    for (const char* line : kLines)
        text += QLatin1String(line) + kCrLf;
    return text;
}

bool DisplayScriptAssembly::Agregar_Obj_Script(vbs::ScriptHost& Scrt,
                                               std::shared_ptr<vbs::HostObject> Objeto,
                                               const QString& nom, const QString& Cod_AlHELP,
                                               const QString& CodAuto_AlHELP, bool OBJETOOculto) {
    // The checks short-circuit, so a null object or an empty name is refused before the host is
    // asked. Objeto is only moved into addObject once both checks pass.
    if (!Objeto || nom.isEmpty() || !Scrt.addObject(utf8(nom), std::move(Objeto))) return false;
    // Hidden objects are still declared, but they stay out of the declaration log the console
    // shows.
    if (!OBJETOOculto)
        context_.log.Agregar_AL_HELP_Consola({}, nom,
                                             DeclarationLog::codeEntry(Cod_AlHELP, CodAuto_AlHELP));
    return true;
}

void DisplayScriptAssembly::Cargar_CLIENTE_OPC_En_Script() {
    const ScriptServices& services = context_.services;
    vbs::ScriptHost& obj = *context_.host;
    // Null services are skipped, so a station without, for example, Visor_Alarmas simply has no
    // such name. addObject's result is ignored here, and none of these runtime objects is logged.
    auto declare = [&obj](const char* name, QObject* object) {
        if (object) obj.addObject(name, wrapQObject(object));
    };
    declare("Func", services.Func);
    // User is set by running an assignment, not declared as an object. scriptLiteral turns the
    // name into a literal, and when there is no userName callback the literal of an empty QString
    // is used.
    obj.addCode(utf8(QStringLiteral("User= ") +
                     scriptLiteral(services.userName ? services.userName() : QString())));
    declare("FrmErrores", &FrmErrores::defaultInstance());
    // Each call makes a new reporting instance, parented to owner_.
    declare("ObjFormularioErrores", FrmErrores::newReportingInstance(owner_));
    declare("Visor_Alarmas", services.Visor_Alarmas);
    QObject* printers = services.Printers;
    QObject* printer = services.Printer;
    // When the station gives no printer objects, the ones made here are kept in ownPrinters_ and
    // ownPrinter_ and reused on later calls rather than made again. Their parent is owner_.
    if (!printers)
        printers = ownPrinters_ ? ownPrinters_
                                : (ownPrinters_ = new Printers(PrinterList::system(), owner_));
    if (!printer)
        printer = ownPrinter_ ? ownPrinter_ : (ownPrinter_ = new Printer(QString(), owner_));
    declare("Printers", printers);
    declare("Printer", printer);
    declare("Visor_ConexionesVars", services.Visor_ConexionesVars);
    const QString acceso = QStringLiteral("Function Acceso(Zona)") + kCrLf +
                           QStringLiteral("   Acceso=modulo.acceso(zona) ") + kCrLf +
                           QStringLiteral("End Function");
    obj.addCode(utf8(acceso));
    // Only the function text is logged, so console users see Acceso's definition.
    context_.log.Agregar_AL_HELP_Consola({}, {}, {}, acceso);
    declare("MODULO", services.MODULO);
    // Installed with the program; a station without it still gets the rest.
    obj.addCode(utf8(readWholeText(ProgramFolder::file(QStringLiteral("KORAXQarn")))));
    // The status constants go in after the defaults file.
    obj.addCode(utf8(statusConstants()));
    // Discards any error left by the code added above, such as a faulty defaults file, so the next
    // step does not find it.
    obj.clearError();
}

void DisplayScriptAssembly::declareObjects() {
    const DisplayBoard& board = *context_.window.board();
    for (ObjectKind kind : kScriptKindOrder) {
        // Events are let through once before the image objects are declared.
        if (kind == ObjectKind::Imagen) DisplayScriptContext::pump(1);
        context_.objects.visit(kind, [&](const auto& table) {
            table.forEach([&](int i, const DisplayObject& o) {
                // Unnamed objects cannot be declared, so they are skipped.
                if (o.nombre.isEmpty()) return;
                // A timer object is the element made for it.
                QObject* control = kind == ObjectKind::Timer ? timers_.elementOf(i)
                                                             : controlOf(board, kind, i, false);
                // An object with no control on the board is skipped without a report.
                if (!control) return;
                // The object's event and auto-event texts go to the declaration log next to its
                // name.
                Agregar_Obj_Script(*context_.host, wrapQObject(control), o.nombre, o.evento.text,
                                   o.autoEvento.text);
            });
        });
    }
}

void DisplayScriptAssembly::declareMetaObjects() {
    // Cleared first, so calling this again rebuilds the meta hosts instead of appending to them.
    context_.metaHosts.clear();
    const DisplayBoard& board = *context_.window.board();
    for (size_t g = 0; g < context_.metaGroups.size(); ++g) {
        const MetaGroup& group = context_.metaGroups[g];
        // Unnamed groups are skipped, but g still advances, so each MetaHost's number follows its
        // position in metaGroups.
        if (group.nombre.isEmpty()) continue;
        MetaHost meta;
        // Every meta group gets a fresh host with the display's budgets and dialogs, and error
        // reporting bound to that host.
        meta.host = context_.newHost();
        meta.reporting = std::make_shared<DisplayErrorReporting>(*meta.host);
        // The number is stored 1-based because groupOf subtracts one. For example, the group at
        // index 2 stores 3.
        meta.group = int(g) + 1;
        for (const MetaMember& member : group.members) {
            const DisplayObject* item = objectAt(context_.metaObjects, member.kind, member.index);
            QObject* control = controlOf(board, member.kind, member.index, true);
            // A member is declared only if it has a record in metaObjects, a control on the board
            // and a name.
            if (item && control && !item->nombre.isEmpty())
                Agregar_Obj_Script(*meta.host, wrapQObject(control), item->nombre,
                                   item->evento.text, item->autoEvento.text);
        }
        meta.host->addCode(utf8(group.funcion.text));
        // The result of addCode is not used; the host's last error number decides whether the
        // group's code is reported, under the group's name.
        if (meta.host->lastError().number != 0) {
            double n = meta.host->lastError().number;
            meta.reporting->ControlDeError_CODIGOUser(n, group.nombre, group.funcion.text);
        }
        // The group's delimiter shape, found at the same 1-based number, is exposed in the meta
        // host as Ref. This happens only after the group's code has been added.
        if (QObject* delimiter = board.ShapeActiveF.at(int(g) + 1))
            meta.host->addObject("Ref", wrapQObject(delimiter));
        // The meta host is wrapped as one object and declared into the display's host under the
        // group's name, so display code reaches the group's functions through that name.
        Agregar_Obj_Script(*context_.host, std::make_shared<ScriptControlObject>(meta.host),
                           group.nombre, group.funcion.text, group.autoEvento.text);
        context_.metaHosts.push_back(std::move(meta));
    }
}

void DisplayScriptAssembly::declareFunctions() {
    vbs::ScriptHost& obj = *context_.host;
    DisplayErrorReporting& reporting = *context_.reporting;
    const CodeText& functions = context_.functions;
    // The reporting learns the screen name and numbered text before the code runs, so an error
    // from it can be traced to that text.
    reporting.setDisplayFunctions(context_.screenName, functions.numberedText);
    // Clears any earlier error so a failure here is not mixed up with one left by earlier
    // declarations.
    obj.clearError();
    // The numbered form of the functions is preferred. The plain text is only run when no numbered
    // form exists.
    if (!functions.numberedText.isEmpty()) {
        if (!obj.addCode(utf8(functions.numberedText)))
            reporting.reportNumbered(QStringLiteral("FUNCIONES DEL DISPLAY - "),
                                     functions.numberedText,
                                     context_.screenName + QStringLiteral("_id_de_lineas_scripts"));
    } else if (!obj.addCode(utf8(functions.text))) {
        reporting.reportWithOriginPrefix(QStringLiteral("FUNCIONES DEL DISPLAY - "),
                                         functions.text);
    }
    // A failure has already been reported, so the error is cleared to keep it from the code that
    // follows.
    obj.clearError();
    context_.log.Agregar_AL_HELP_Consola(QStringLiteral("(+) AGREGO LA FUNCION DEL DISPLAY: "));
    // The log gets the header line, then either the no-functions notice or the functions' text.
    if (functions.text.isEmpty())
        context_.log.Agregar_AL_HELP_Consola(
            QStringLiteral("      *** No hay funciones en el Display ***"));
    else
        context_.log.Agregar_AL_HELP_Consola({}, {}, {}, functions.text);
    DisplayScriptContext::pump(1);
}

} // namespace qarn
