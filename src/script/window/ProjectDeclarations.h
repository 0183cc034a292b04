#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vbs {
class HostObject;
class ScriptHost;
} // namespace vbs

namespace qarn {

// What the project made known to one display's host (the other displays by
// name, "ObjGlobal", project-wide code), kept so that a host made anew for a
// rebuilt display gets the same again.
class ProjectDeclarations {
public:
    // Relating the project again declares the same names again: the first stays.
    void declare(vbs::ScriptHost& host, const QString& name,
                 std::shared_ptr<vbs::HostObject> object);
    void addCode(vbs::ScriptHost& host, const QString& code);
    // Everything declared so far, into a fresh host.
    void replay(vbs::ScriptHost& host) const;

private:
    std::vector<std::pair<QString, std::shared_ptr<vbs::HostObject>>> objects_;
    std::vector<QString> code_;
};

} // namespace qarn
