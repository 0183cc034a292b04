/*
 * Records what was declared to a script host so that replay can repeat it on a new host. declare
 * keeps the first object for each name, ignoring case, and only passes that first one to the host.
 * addCode passes every call to the host but records each distinct text once. replay adds the
 * objects, then the code, in recorded order.
 */
#include "script/window/ProjectDeclarations.h"

#include "vbscript/ScriptHost.h"

#include <algorithm>

namespace qarn {

void ProjectDeclarations::declare(vbs::ScriptHost& host, const QString& name,
                                  std::shared_ptr<vbs::HostObject> object) {
    for (const auto& known : objects_) {
        if (known.first.compare(name, Qt::CaseInsensitive) == 0) return;
    }
    objects_.emplace_back(name, object);
    host.addObject(name.toStdString(), std::move(object));
}

void ProjectDeclarations::addCode(vbs::ScriptHost& host, const QString& code) {
    // Only exact text matches count as repeats; the host gets the code either way.
    if (std::find(code_.begin(), code_.end(), code) == code_.end()) code_.push_back(code);
    host.addCode(code.toStdString());
    host.clearError();
}

void ProjectDeclarations::replay(vbs::ScriptHost& host) const {
    // Objects go in before any code, each in the order first recorded.
    for (const auto& [name, object] : objects_)
        host.addObject(name.toStdString(), object);
    for (const QString& code : code_)
        host.addCode(code.toStdString());
    host.clearError();
}

} // namespace qarn
