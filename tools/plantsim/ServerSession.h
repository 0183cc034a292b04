#pragma once

#include "PlantModel.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace plantsim {

// The main server's side of the protocol for one connected station: it cuts
// the station's frames out of its own receive buffer and answers them. The
// transport is a callback, so tests drive a session with plain text.
class ServerSession {
public:
    struct Separators {
        QString field = QStringLiteral("#");
        QString variables = QStringLiteral("#VAR#");
    };
    using Send = std::function<void(const QString&)>;
    using Log = std::function<void(const QString&)>;

    ServerSession(PlantModel& plant, Separators separators, Send send, Log log = {});

    // Text from the station.
    void receive(const QString& text);

    // Update records for these variables, sent once the station is
    // synchronised (nothing is sent before).
    void publish(const std::vector<size_t>& variables);
    // The idle marker and the server keep-alive.
    void sendIdleMarker();
    void sendServerKeepAlive();

    // A repeated synchronisation request gets the current record again only
    // this long after it was sent: the station repeats its request after
    // every arrival that held no complete record, and answering each of those
    // would multiply the records in flight.
    void setResendAfterMs(int ms) { resendAfterMs_ = ms; }

    bool loggedIn() const { return !user_.isEmpty(); }
    bool synchronised() const { return synchronised_; }
    QString user() const { return user_; }
    qsizetype pendingBytes() const { return buffer_.size(); }

    // The receive buffer is bounded: a station that sends garbage without end
    // loses the garbage, not the server.
    static constexpr qsizetype kBufferLimit = 1 << 20;

    QString fullRecord(const PlantModel::Variable& v) const;
    QString updateRecord(const PlantModel::Variable& v, int slot) const;

private:
    bool takeNextFrame();
    void sendSyncRecord();
    void handleLogin(const QString& body);
    void handleChangePassword(const QString& body);
    void handleWrite(const QString& body);
    QString framed(const QString& word) const { return seps_.field + word + seps_.field; }

    PlantModel& plant_;
    Separators seps_;
    Send send_;
    Log log_;
    QString buffer_;
    QString user_;
    bool syncing_ = false;
    bool synchronised_ = false;
    size_t syncIndex_ = 0;
    int resendAfterMs_ = 1000;
    QElapsedTimer recordSent_;
};

} // namespace plantsim
