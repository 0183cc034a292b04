#pragma once

#include "display/DisplayDocument.h"
#include "script/DeclarationLog.h"
#include "script/ScriptServices.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vbs {
class ScriptHost;
} // namespace vbs

namespace qarn {

class DisplayErrorReporting;
class FrmPizarra;

// A meta object's own host, where its items and functions are declared.
struct MetaHost {
    std::shared_ptr<vbs::ScriptHost> host;
    std::shared_ptr<DisplayErrorReporting> reporting;
    int group = 0; // 1-based, as the window numbers them
};

// What the parts of one display's script layer share: the window, the
// display's host `obj` and the meta objects' hosts, the display's objects as
// the file gave them with the code scripts replaced since, the declaration
// log and the events-suspended flag.
//
// Code run from here may replace the host (a display rebuilt from a script)
// or the tables while it runs: event, timer and automatic-event code runs
// from copies of the shared pointers and of the code text.
struct DisplayScriptContext {
    DisplayScriptContext(FrmPizarra& window, ScriptServices services);
    ~DisplayScriptContext();

    FrmPizarra& window;
    ScriptServices services;
    std::shared_ptr<vbs::ScriptHost> host;
    std::shared_ptr<DisplayErrorReporting> reporting;
    std::vector<MetaHost> metaHosts;
    DeclarationLog log;

    ObjectTables objects;
    ObjectTables metaObjects;
    std::vector<MetaGroup> metaGroups;
    QString screenName;
    // The name the project lists the display under, which names it in the
    // audit trail (the file's own screen name when the project gave none).
    QString listedName;
    QString auditName() const { return listedName.isEmpty() ? screenName : listedName; }
    CodeText functions, autoOpen, autoClose;

    bool eventsSuspended = true;
    uint64_t stepBudget = 0;
    std::chrono::milliseconds timeBudget{0};

    // A host with the display's budgets and dialogs.
    std::shared_ptr<vbs::ScriptHost> newHost() const;
    // A fresh `obj` with its own error reporting (the display was rebuilt).
    void replaceHost();
    // Copies what the window's display file gave (empty when it has none).
    void takeDisplay();
    const MetaGroup& groupOf(const MetaHost& meta) const {
        return metaGroups[size_t(meta.group - 1)];
    }

    // Runs `code` in `host` and reports an error of it under `origin`.
    static bool runPlain(vbs::ScriptHost& host, DisplayErrorReporting& reporting,
                         const QString& code, const QString& origin);
    // Code that moves or shows objects may have moved a polygon, whose
    // overlay label must follow it.
    void replaceLabelsAfter(const QString& code, bool withVisible) const;
    // A failure outside script code, listed as script errors are.
    static void reportFixedOrigin(const QString& origin, const QString& description);
    // Lets the station's events run, as the display's code expects between steps.
    static void pump(int times);
};

// Text as the engine takes it.
inline std::string utf8(const QString& text) {
    return text.toStdString();
}

inline const QString kCrLf = QStringLiteral("\r\n");

} // namespace qarn
