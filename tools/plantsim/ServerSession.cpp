/*
 * Speaks the station protocol over one connection. Text arrives in pieces and is buffered, and
 * complete frames are cut out one at a time, earliest first. Handlers answer through the send
 * callback: login and password changes check the plant's users, writes go to the plant and come
 * back as update records, and synchronisation sends one full record per acknowledgement until
 * Sinc_Complete. Only after that does publish() send update records for what each step changed.
 * The session keeps the logged-in user and the sync progress, while the plant is the one passed in
 * by reference.
 */
#include "ServerSession.h"

namespace plantsim {

namespace {
struct Found {
    qsizetype at = -1;
    qsizetype end = -1; // one past the frame
    // Holds one of the Kind values below, or -1 while nothing has been found.
    int kind = -1;
    QString body;
};

enum Kind { Sync, SyncAck, ClientKeepAlive, EchoKeepAlive, Login, ChangePassword, Write, Execute };
} // namespace

ServerSession::ServerSession(PlantModel& plant, Separators separators, Send send, Log log)
    : plant_(plant), seps_(std::move(separators)), send_(std::move(send)), log_(std::move(log)) {}

void ServerSession::receive(const QString& text) {
    buffer_ += text;
    // Frames are taken until none is complete; the rest waits for the next call.
    while (takeNextFrame()) {
    }
    // The limit applies to what remains after parsing, such as a frame whose end has not arrived
    // yet. Once the limit is passed, the whole buffer is dropped.
    if (buffer_.size() > kBufferLimit) {
        if (log_)
            log_(QStringLiteral("receive buffer over limit, %1 characters dropped")
                     .arg(buffer_.size()));
        buffer_.clear();
    }
}

// Finds the complete frame that starts first in the buffer, handles it and
// drops it together with anything in front of it.
bool ServerSession::takeNextFrame() {
    const QString& s = seps_.field;
    Found best;
    // The earliest start wins. On equal starts, the kind considered first keeps its place, because
    // only a strictly earlier start replaces it.
    auto consider = [&](int kind, qsizetype at, qsizetype end, const QString& body = {}) {
        if (at < 0 || end < 0) return;
        if (best.at < 0 || at < best.at) best = Found{at, end, kind, body};
    };
    auto fixed = [&](int kind, const QString& word) {
        const QString frame = framed(word);
        const qsizetype at = buffer_.indexOf(frame, 0, Qt::CaseInsensitive);
        consider(kind, at, at < 0 ? -1 : at + frame.size());
    };
    auto bracketed = [&](int kind, const QString& open, const QString& close, const QString& before,
                         const QString& after) {
        // A frame needs `before` directly in front of its opening and `after` directly behind its
        // closing, and the body between them is kept. Only the first opening is tried, so one that
        // has no closing yet hides this kind for this round.
        const qsizetype at = buffer_.indexOf(before + open, 0, Qt::CaseInsensitive);
        if (at < 0) return;
        const qsizetype bodyStart = at + before.size() + open.size();
        const qsizetype closeAt = buffer_.indexOf(close + after, bodyStart, Qt::CaseInsensitive);
        if (closeAt < 0) return;
        consider(kind, at, closeAt + close.size() + after.size(),
                 buffer_.mid(bodyStart, closeAt - bodyStart));
    };
    fixed(Sync, QStringLiteral("Sincronizar"));
    fixed(SyncAck, QStringLiteral("Sinc_Var_OK"));
    fixed(ClientKeepAlive, QStringLiteral("KeepAlive_DesdeCliente"));
    fixed(EchoKeepAlive, QStringLiteral("KeepAlive_DesdeServidor"));
    bracketed(Login, QStringLiteral("[SolicitoLogin]"), QStringLiteral("[FinSolicitoLogin]"), s, s);
    bracketed(ChangePassword, QStringLiteral("[SolicitoCambioPass]"),
              QStringLiteral("[FinSolicitoCambioPass]"), s, s);
    // This matches Write, separator, body, separator, FinWrite, separator; handleWrite splits the
    // body again at the field separator.
    bracketed(Write, QStringLiteral("Write") + s, s + QStringLiteral("FinWrite"), QString(), s);
    bracketed(Execute, QStringLiteral("[EXECUTE]"), QStringLiteral("[/EXECUTE]"), QString(),
              QString());
    if (best.at < 0) return false;
    // Text in front of the frame is logged and removed together with the frame.
    if (best.at > 0 && log_) log_(QStringLiteral("ignored: ") + buffer_.left(best.at));
    buffer_.remove(0, best.end);

    switch (best.kind) {
    case Sync:
        if (!loggedIn() || synchronised_)
            break; // records only mean something to a logged-in station, once
        // The first Sync starts at record 0. A repeated Sync resends the current record only once
        // resendAfterMs_ has passed since it was sent.
        if (!syncing_) {
            syncing_ = true;
            syncIndex_ = 0;
        } else if (recordSent_.isValid() && recordSent_.elapsed() < resendAfterMs_) {
            break;
        }
        sendSyncRecord();
        break;
    case SyncAck:
        // Each acknowledgement moves on to the next record, and acknowledgements outside a sync
        // are ignored.
        if (!syncing_) break;
        ++syncIndex_;
        sendSyncRecord();
        break;
    case ClientKeepAlive:
        // A client keep-alive is echoed back in the same words.
        send_(framed(QStringLiteral("KeepAlive_DesdeCliente")));
        break;
    case EchoKeepAlive:
        // The server's own keep-alive coming back needs no answer.
        break;
    case Login:
        handleLogin(best.body);
        break;
    case ChangePassword:
        handleChangePassword(best.body);
        break;
    case Write:
        handleWrite(best.body);
        break;
    case Execute:
        if (log_) log_(QStringLiteral("EXECUTE ") + best.body);
        break;
    }
    return true;
}

void ServerSession::sendSyncRecord() {
    const auto& vars = plant_.variables();
    // syncIndex_ indexes variables() as it stands at each call, so a variable added during a sync
    // is sent if the index has not yet passed it.
    if (syncIndex_ < vars.size()) {
        send_(seps_.variables + fullRecord(vars[syncIndex_]) + seps_.variables);
        recordSent_.start();
        return;
    }
    // Past the last variable the sync ends; with no variables this happens at the first Sync.
    syncing_ = false;
    synchronised_ = true;
    send_(framed(QStringLiteral("Sinc_Complete")));
    if (log_) log_(QStringLiteral("synchronised %1 variables").arg(vars.size()));
}

QString ServerSession::fullRecord(const PlantModel::Variable& v) const {
    // The record is the id, the name and the 31 slots in order, plus an empty element, so the
    // joined text ends with a field separator.
    QStringList e{QString::number(v.id), v.name};
    for (const QString& f : v.fields)
        e << f;
    e << QString(); // the element after the last separator
    return e.join(seps_.field);
}

QString ServerSession::updateRecord(const PlantModel::Variable& v, int slot) const {
    const QString field = PlantModel::fieldName(slot);
    // Slots without a station name give an empty record, which handleWrite does not send. publish
    // asks only for slot 0, which has a name.
    if (field.isEmpty()) return {};
    // The record holds the id, name.field, the slot's value and the status; for the value slot,
    // slot 2 and the date follow.
    QStringList e{QString::number(v.id), v.name + u'.' + field, v.fields[size_t(slot)],
                  v.fields[1]};
    if (slot == 0) e << v.fields[2] << v.fields[3];
    e << QString(); // the element after the closing separator
    return e.join(seps_.field);
}

void ServerSession::publish(const std::vector<size_t>& variables) {
    // Nothing goes out before synchronisation ends or when nothing changed, and a whole step goes
    // out in one send.
    if (!synchronised_ || variables.empty()) return;
    QString out;
    for (size_t i : variables)
        out += seps_.variables + updateRecord(plant_.variables()[i], 0) + seps_.variables;
    send_(out);
}

void ServerSession::sendIdleMarker() {
    send_(framed(QStringLiteral("KeepAlive")));
}
void ServerSession::sendServerKeepAlive() {
    send_(framed(QStringLiteral("KeepAlive_DesdeServidor")));
}

void ServerSession::handleLogin(const QString& body) {
    // The body is name/password, split at the first slash; without a slash the password is empty.
    const qsizetype slash = body.indexOf(u'/');
    const QString name = slash < 0 ? body : body.left(slash);
    const QString password = slash < 0 ? QString() : body.mid(slash + 1);
    const PlantModel::User* u = plant_.findUser(name);
    // The name matches in any case, but the password must match exactly.
    if (!u || u->password != password) {
        if (log_) log_(QStringLiteral("login refused: ") + name);
        send_(framed(QStringLiteral("Acceso Denegado")));
        return;
    }
    // The stored name is recorded, while the reply echoes the name as the station sent it.
    user_ = u->name;
    if (log_) log_(QStringLiteral("login ") + u->name);
    send_(seps_.field + QStringLiteral("[LoginOK]") + name + QStringLiteral("[FinLoginOK][Zonas]") +
          u->zones + QStringLiteral("[FinZonas]") + seps_.field);
}

void ServerSession::handleChangePassword(const QString& body) {
    const QStringList parts = body.split(u'/');
    PlantModel::User* u = parts.size() == 3 ? plant_.findUser(parts[0]) : nullptr;
    // A change needs exactly two slashes, a logged-in session for that same user, the right old
    // password and a non-empty new one.
    const bool ok =
        u && loggedIn() && u->name == user_ && u->password == parts[1] && !parts[2].isEmpty();
    if (ok) u->password = parts[2];
    send_(seps_.field + QStringLiteral("[CambioPass]") +
          (ok ? QStringLiteral("OK") : QStringLiteral("DENEGADO")) +
          QStringLiteral("[FinCambioPass]") + seps_.field);
}

void ServerSession::handleWrite(const QString& body) {
    const qsizetype split = body.indexOf(seps_.field);
    // A body without a field separator is dropped with no reply and no log.
    if (split < 0) return;
    const QString reference = body.left(split);
    const QString value = body.mid(split + seps_.field.size());
    PlantModel::Variable* v = nullptr;
    int slot = -1;
    // write() refuses an unknown variable or field, and no reply goes out for it.
    if (!plant_.write(reference, value, &v, &slot)) {
        if (log_) log_(QStringLiteral("write refused: ") + reference);
        return;
    }
    if (log_) log_(QStringLiteral("write ") + reference + QStringLiteral(" = ") + value);
    // The new value comes back as an update, which is how the station learns it.
    const QString record = updateRecord(*v, slot);
    // The write is applied whatever the login state. Only the echo needs a login and a field the
    // station can address.
    if (loggedIn() && !record.isEmpty()) send_(seps_.variables + record + seps_.variables);
}

} // namespace plantsim
