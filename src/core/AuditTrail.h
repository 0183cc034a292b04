#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

namespace qarn {

// One operator action the station accounts for. Only what the kind needs is
// filled; a password never is.
struct AuditEntry {
    QString event = {};    // one of the kinds in AuditEvent
    QString user = {};     // the logged-in user, or the name tried at a failed login
    QString display = {};  // where the order came from; empty for the station itself
    QString target = {};   // variable reference, function, alarm variable, project file
    QString oldValue = {}; // a write: the field as the variable table held it
    QString newValue = {}; // a write: the value sent
    QString detail = {};   // anything else worth a line (why an order was refused)
};

// The kinds of entries, as they stand in the file.
namespace AuditEvent {
inline constexpr auto Write = "write";
inline constexpr auto Execute = "execute";
inline constexpr auto Acknowledge = "acknowledge";
inline constexpr auto AcknowledgeAll = "acknowledge-all";
inline constexpr auto Login = "login";
inline constexpr auto Logoff = "logoff";
inline constexpr auto LoginFailed = "login-failed";
inline constexpr auto PasswordChange = "password-change";
inline constexpr auto ProjectOpen = "project-open";
inline constexpr auto ProjectClose = "project-close";
inline constexpr auto ProjectReload = "project-reload";
inline constexpr auto Refused = "refused";
} // namespace AuditEvent

// The audit trail: a monthly file of JSON lines ("Audit_<exe>_YYYY_MM.jsonl")
// beside the event log. Entries are only ever appended, and they are on disk
// (flushed and synced) before `append` returns, so that an order is accounted
// for before it goes on the wire.
class AuditTrail {
public:
    using Clock = std::function<QDateTime()>;
    struct Stamped {
        AuditEntry entry;
        QDateTime moment;
    };

    AuditTrail(QString folder, QString executableName, Clock clock = &QDateTime::currentDateTime);

    // False when the entry could not be put on disk; the caller goes on.
    bool append(const AuditEntry& entry);
    // Entries stamped earlier, in their order, with one sync for them all
    // (one per month file they fall in). False when any failed.
    bool appendGroup(const std::vector<Stamped>& entries);

    QString fileFor(const QDate& date) const;
    // The entry as its line in the file, without the line break.
    static QByteArray line(const AuditEntry& entry, const QDateTime& moment);

private:
    bool openFor(const QDate& date);

    QString folder_;
    QString executableName_;
    Clock clock_;
    QFile file_; // kept open for the month: an open per order costs more than the write
};

// The runtime's own trail, in the event log's folder, written by an
// AuditWriter. The first failure after a success is written to the event log
// and handed to the notice, once: a full disk must not flood the operator.
void WriteAudit(const AuditEntry& entry);
// The order guarded by the entry: `send` runs on this thread once the entry is
// on disk (or could not be put there), after the orders asked before it, and
// only while `receiver`, the link it sends through, still exists.
void WriteAuditThenSend(const AuditEntry& entry, const QObject* receiver,
                        std::function<void()> send);
// Waits for every entry to be on disk and every order guarded to be sent.
void DrainAudit();
void SetAuditFailureNotice(std::function<void(const QString&)> notice);

// The display whose code is running, for the entries its orders make. Scopes
// nest as events do; the innermost names the origin.
class AuditOrigin {
public:
    explicit AuditOrigin(const QString& display);
    ~AuditOrigin();
    AuditOrigin(const AuditOrigin&) = delete;
    AuditOrigin& operator=(const AuditOrigin&) = delete;

    static QString current();

private:
    QString previous_;
};

} // namespace qarn
