#pragma once

#include <QFile>
#include <QProcess>
#include <QString>

// A long-sleeping process running under a name of the test's choosing (a copy
// of sleep), for tests that look processes up by name.
class NamedProcess {
public:
    NamedProcess(const QString& folder, const QString& name) {
        const QString path = folder + '/' + name;
        if (!QFile::exists(path)) QFile::copy("/bin/sleep", path);
        process_.start(path, {"60"});
        process_.waitForStarted(5000);
    }
    ~NamedProcess() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    NamedProcess(const NamedProcess&) = delete;
    NamedProcess& operator=(const NamedProcess&) = delete;

private:
    QProcess process_;
};
