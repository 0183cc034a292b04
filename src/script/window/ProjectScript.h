#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vbs {
class ScriptHost;
}

namespace qarn {

class FrmPizarra;
class DisplayScript;

// The project-wide script host, `CtrlScript_Principal`: every display sees it
// as "ObjGlobal", and it sees every display by name. Relating the project's
// displays also lets each display see the others by name.
class ProjectScript : public QObject {
    Q_OBJECT
public:
    explicit ProjectScript(QObject* parent = nullptr);
    ~ProjectScript() override;

    vbs::ScriptHost& CtrlScript_Principal() const { return *host_; }
    std::shared_ptr<vbs::ScriptHost> hostPointer() const { return host_; }

    using DisplayList = std::vector<std::pair<QString, DisplayScript*>>;
    // The project-wide declarations once the project's displays are open, in
    // the order given; a failing declaration is passed over.
    void Relacionar_SCRIPT(const DisplayList& displays, const QString& projectFilePath);

    // Forgets all code and objects (the project's displays were unloaded).
    void clear();

    // The display window an expression of the project host stands for: a
    // display by name ("PANTALLA1"), its handle ("PANTALLA1.hWnd") or any
    // expression giving either. Null when it names none.
    FrmPizarra* evalWindow(const QString& expression) const;

private:
    std::shared_ptr<vbs::ScriptHost> host_;
};

} // namespace qarn
