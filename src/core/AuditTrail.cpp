#include "core/AuditTrail.h"

#include "core/AuditWriter.h"

#include "core/EventLog.h"
#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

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
    return appendGroup({{entry, clock_()}});
}

bool AuditTrail::appendGroup(const std::vector<Stamped>& entries) {
    bool written = true;
    bool unsynced = false;
    // Lines go through the file's buffer and are synced once: at the end, or
    // when the month turns within the group and the next file is opened.
    const auto sync = [&] {
        if (unsynced && file_.isOpen())
            written = file_.flush() && ::fdatasync(file_.handle()) == 0 && written;
        unsynced = false;
    };
    for (const Stamped& stamped : entries) {
        const QDate date = stamped.moment.date();
        if (file_.isOpen() && file_.fileName() != fileFor(date)) sync();
        if (!openFor(date)) {
            written = false;
            continue;
        }
        const QByteArray text = line(stamped.entry, stamped.moment) + '\n';
        written = file_.write(text) == text.size() && written;
        unsynced = true;
    }
    sync();
    // A file that failed once is reopened for the next entry: the folder may
    // have come back.
    if (!written) file_.close();
    return written;
}

namespace {
struct RuntimeTrail {
    // After main() the windows that showed notices are gone: what waits is
    // still written and sent, but told to no one.
    ~RuntimeTrail() {
        if (writer) writer->setOutcome({});
    }

    std::unique_ptr<AuditWriter> writer;
    QString folder;
    bool failing = false;
    std::function<void(const QString&)> notice;
    QPointer<QCoreApplication> drainsAtQuit;
};

RuntimeTrail& runtimeTrail() {
    static RuntimeTrail t;
    return t;
}

QString& currentOrigin() {
    static QString origin;
    return origin;
}

// Told on the GUI thread as each group comes back from the disk.
void noteOutcome(bool written) {
    RuntimeTrail& t = runtimeTrail();
    if (!written && !t.failing) {
        const QString text = QStringLiteral("No se pudo escribir el registro de auditoria en ") +
                             t.writer->fileFor(QDate::currentDate());
        WriteEventLog(text);
        if (t.notice) t.notice(text);
    }
    t.failing = !written;
}

AuditWriter& runtimeWriter() {
    RuntimeTrail& t = runtimeTrail();
    const QString folder =
        EventLog(ProgramFolder::path(), ProgramFolder::executableName()).folder();
    if (!t.writer || t.folder != folder) {
        // The old folder's entries and orders are settled before the new one starts.
        if (t.writer) t.writer->drain();
        t.writer = std::make_unique<AuditWriter>(folder, ProgramFolder::executableName());
        t.writer->setOutcome(&noteOutcome);
        t.folder = folder;
    }
    // The station's end sends what is still waiting, while the links live.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && t.drainsAtQuit != app) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &DrainAudit);
        t.drainsAtQuit = app;
    }
    return *t.writer;
}
} // namespace

void WriteAudit(const AuditEntry& entry) {
    runtimeWriter().write(entry);
}

void WriteAuditThenSend(const AuditEntry& entry, const QObject* receiver,
                        std::function<void()> send) {
    runtimeWriter().write(entry, receiver, std::move(send));
}

void DrainAudit() {
    if (AuditWriter* writer = runtimeTrail().writer.get()) writer->drain();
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
