#pragma once

#include <QString>

#include <memory>

class QObject;
namespace vbs {
class HostObject;
class ScriptHost;
} // namespace vbs

namespace qarn {

class DisplayTimers;
struct DisplayScriptContext;

// Filling a display's hosts, in the order display code relies on: first the
// runtime objects, the access function, the default functions file and the
// status constants (at window load, before the display is read); once the
// board is built, the named objects, the meta objects in hosts of their own,
// and the display's functions. The declarations display authors make use of
// (objects, functions, the access function) are written to the declaration
// log the console shows.
class DisplayScriptAssembly {
public:
    DisplayScriptAssembly(DisplayScriptContext& context, const DisplayTimers& timers,
                          QObject* owner);

    void Cargar_CLIENTE_OPC_En_Script();
    // The display's objects, meta objects and functions, once it is built.
    void declareObjects();
    void declareMetaObjects();
    void declareFunctions();

    // Declares `Objeto` into `Scrt` as `nom` and logs it with its codes; false,
    // and no log entry, when the host refuses the name.
    bool Agregar_Obj_Script(vbs::ScriptHost& Scrt, std::shared_ptr<vbs::HostObject> Objeto,
                            const QString& nom, const QString& Cod_AlHELP,
                            const QString& CodAuto_AlHELP, bool OBJETOOculto = false);

    // The variable status codes as the block of constants scripts get.
    static QString statusConstants();

private:
    DisplayScriptContext& context_;
    const DisplayTimers& timers_;
    // Parent of the printer objects made when the station gives none.
    QObject* owner_;
    QObject* ownPrinters_ = nullptr;
    QObject* ownPrinter_ = nullptr;
};

} // namespace qarn
