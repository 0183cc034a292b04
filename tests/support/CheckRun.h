#pragma once

// Runs one of the runtime's check commands as an author would: a process that
// prints JSON and ends with 0 (clean), 1 (problems) or 2 (not readable).
// Tests that use it define QARN_BINARY, the runtime's path.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace checkrun {

struct CheckRun {
    int exitCode = -1;
    QJsonObject json;
    QByteArray errors;
};

inline CheckRun runCheck(const QString& option, const QString& file) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QARN_BINARY), {option, file});
    CheckRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the check of " << file.toStdString() << " did not end by itself";
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError();
    QJsonParseError error;
    run.json = QJsonDocument::fromJson(process.readAllStandardOutput(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return run;
}

} // namespace checkrun
