/*
 * Sends alarm records through the Send callback and cuts "variable|user|" frames out of incoming
 * text, passing each to AlarmModel::acknowledge and any changed alarm to the Acknowledged
 * callback.
 */
#include "AlarmSession.h"

namespace plantsim {

AlarmSession::AlarmSession(AlarmModel& alarms, Send send, Acknowledged acknowledged, Log log)
    : alarms_(alarms), send_(std::move(send)), acknowledged_(std::move(acknowledged)),
      log_(std::move(log)) {}

void AlarmSession::start() {
    publish(alarms_.alarms());
}

void AlarmSession::publish(const QList<Alarm>& alarms) {
    QString text;
    for (const Alarm& a : alarms)
        text += a.line();
    // An empty list sends nothing.
    if (!text.isEmpty()) send_(text);
}

void AlarmSession::receive(const QString& text) {
    buffer_ += text;
    // A frame is two fields, each ended by "|"; a half frame waits for the rest.
    for (;;) {
        const qsizetype first = buffer_.indexOf(u'|');
        if (first < 0) break;
        const qsizetype second = buffer_.indexOf(u'|', first + 1);
        if (second < 0) break;
        const QString variable = buffer_.left(first).trimmed();
        const QString user = buffer_.mid(first + 1, second - first - 1).trimmed();
        // Removes through the second separator, e.g. "T1|op|T2|" leaves "T2|".
        buffer_.remove(0, second + 1);
        if (log_) log_(QStringLiteral("alarm acknowledgement: %1 by %2").arg(variable, user));
        if (const auto changed = alarms_.acknowledge(variable, user)) acknowledged_(*changed);
    }
    // The check runs after parsing, so only an unfinished tail over the limit is dropped.
    if (buffer_.size() > kBufferLimit) buffer_.clear();
}

} // namespace plantsim
