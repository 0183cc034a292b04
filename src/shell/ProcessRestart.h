#pragma once

#include <QString>
#include <QStringList>

namespace qarn {

// Starts `program` with `arguments` once the process `pid` has ended (and been
// reaped), giving up the wait after `maxWaitMs`. The runtime restarts itself
// this way: a successor started while it still ran would see it and refuse
// to start, as a second instance must.
//
// The waiter is a detached process forked here; it keeps no descriptor of
// ours and runs nothing but the wait and the program. Answers whether the
// waiter was started.
bool StartWhenProcessEnds(qint64 pid, const QString& program, const QStringList& arguments,
                          int maxWaitMs = 30000);

} // namespace qarn
