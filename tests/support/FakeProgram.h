#pragma once

#include "support/TestFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

// A companion program stand-in: a script that records its arguments, one per
// line, into "<its path>.args", so tests see exactly what it was started with.
namespace fakeprogram {

inline QString create(const QString& path) {
    testfiles::write(
        path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
              "mv \"$0.args.tmp\" \"$0.args\"\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

// The recorded arguments, waiting up to ten seconds for the program to run.
inline QByteArray waitForArguments(const QString& path) {
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(path + ".args") && !deadline.hasExpired())
        QThread::msleep(20);
    return testfiles::read(path + ".args");
}

} // namespace fakeprogram
