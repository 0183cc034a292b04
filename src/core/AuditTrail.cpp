#include "core/AuditTrail.h"

#include "core/EventLog.h"
#include "core/ProgramFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

#include <unistd.h>

namespace qarn {

AuditTrail::AuditTrail(QString folder, QString executableName, Clock clock)
    : folder_(std::move(folder)), executableName_(std::move(executableName)),
      clock_(std::move(clock)) {}

QString AuditTrail::fileFor(const QDate& date) const {
    return folder_ + QStringLiteral("/Audit_") + executableName_ + date.toString(u"_yyyy_MM") +
           QStringLiteral(".jsonl");
}

namespace {
// A JSON string, quotes included, escaped by Qt's own writer.
QByteArray jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
} // namespace

QByteArray AuditTrail::line(const AuditEntry& entry, const QDateTime& moment) {
    // Keys in a fixed order (QJsonObject would sort them), empty ones left
    // out, so that lines read well with grep as much as with a JSON reader.
    const QString time = moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODateWithMs);
    const std::pair<const char*, const QString*> fields[] = {
        {"time", &time},           {"event", &entry.event},
        {"user", &entry.user},     {"display", &entry.display},
        {"target", &entry.target}, {"old", &entry.oldValue},
        {"new", &entry.newValue},  {"detail", &entry.detail},
    };
    QByteArray out = "{";
    for (const auto& [key, value] : fields) {
        if (value->isEmpty()) continue;
        if (out.size() > 1) out += ',';
        out += '"' + QByteArray(key) + "\":" + jsonString(*value);
    }
    return out + '}';
}

bool AuditTrail::openFor(const QDate& date) {
    const QString name = fileFor(date);
    if (file_.isOpen() && file_.fileName() == name) return true;
    file_.close();
    if (!QFileInfo::exists(folder_)) QDir().mkpath(folder_);
    file_.setFileName(name);
    return file_.open(QIODevice::WriteOnly | QIODevice::Append);
}

bool AuditTrail::append(const AuditEntry& entry) {
    const QDateTime now = clock_();
    if (!openFor(now.date())) return false;
    const QByteArray text = line(entry, now) + '\n';
    const bool written =
        file_.write(text) == text.size() && file_.flush() && ::fdatasync(file_.handle()) == 0;
    // A file that failed once is reopened for the next entry: the folder may
    // have come back.
    if (!written) file_.close();
    return written;
}

namespace {
struct RuntimeTrail {
    std::unique_ptr<AuditTrail> trail;
    QString folder;
    bool failing = false;
    std::function<void(const QString&)> notice;
};

RuntimeTrail& runtimeTrail() {
    static RuntimeTrail t;
    return t;
}

QString& currentOrigin() {
    static QString origin;
    return origin;
}
} // namespace

bool WriteAudit(const AuditEntry& entry) {
    RuntimeTrail& t = runtimeTrail();
    const QString folder =
        EventLog(ProgramFolder::path(), ProgramFolder::executableName()).folder();
    if (!t.trail || t.folder != folder) {
        t.trail = std::make_unique<AuditTrail>(folder, ProgramFolder::executableName());
        t.folder = folder;
    }
    const bool written = t.trail->append(entry);
    if (!written && !t.failing) {
        const QString text = QStringLiteral("No se pudo escribir el registro de auditoria en ") +
                             t.trail->fileFor(QDate::currentDate());
        WriteEventLog(text);
        if (t.notice) t.notice(text);
    }
    t.failing = !written;
    return written;
}

void SetAuditFailureNotice(std::function<void(const QString&)> notice) {
    runtimeTrail().notice = std::move(notice);
}

AuditOrigin::AuditOrigin(const QString& display) : previous_(currentOrigin()) {
    currentOrigin() = display;
}

AuditOrigin::~AuditOrigin() {
    currentOrigin() = previous_;
}

QString AuditOrigin::current() {
    return currentOrigin();
}

} // namespace qarn
