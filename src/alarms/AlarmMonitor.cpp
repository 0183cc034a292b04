#include "alarms/AlarmMonitor.h"

#include "alarms/AlarmAcknowledgement.h"
#include "alarms/AlarmHorn.h"
#include "alarms/AlarmLink.h"
#include "alarms/AlarmRecordCutter.h"
#include "alarms/AlarmTable.h"
#include "alarms/LstViewAlarmas.h"
#include "core/AuditTrail.h"
#include "platform/MediaPlayer.h"
#include "platform/TcpStreamSocket.h"

namespace qarn {

namespace {

// A time given by a script: a date value, or text as the alarm server writes it.
QDateTime scriptTime(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate) return value.toDate().startOfDay();
    return AlarmRecordCutter::parseTime(value.toString()).value_or(QDateTime());
}

} // namespace

AlarmMonitor::AlarmMonitor(QObject* parent)
    : AlarmMonitor(std::make_unique<TcpStreamSocket>(), createMediaPlayer(), parent) {}

AlarmMonitor::AlarmMonitor(std::unique_ptr<StreamSocket> socket,
                           std::unique_ptr<MediaPlayer> player, QObject* parent)
    : QObject(parent), socket_(std::move(socket)), table_(std::make_unique<AlarmTable>()),
      list_(std::make_unique<LstViewAlarmas>(*table_)),
      link_(std::make_unique<AlarmLink>(socket_.get(), *table_, AlarmLinkSettings{})),
      horn_(std::make_unique<AlarmHorn>(std::move(player))) {
    setObjectName(QStringLiteral("Visor_Alarmas"));
    table_->addObserver(this);
    alerting_.fill(false, table_->size());
    connect(link_.get(), &AlarmLink::captionChanged, this, &AlarmMonitor::captionChanged);
    connect(link_.get(), &AlarmLink::noticeRequested, this, &AlarmMonitor::noticeRequested);
}

AlarmMonitor::~AlarmMonitor() {
    link_->stopTimers();
    table_->removeObserver(this);
}

void AlarmMonitor::load(const QString& projectFolder, bool runTimers) {
    // Loaded again without closing: the server must send every alarm anew
    // for the emptied table, so the connection starts again too.
    if (link_->loaded()) link_->unload();
    projectFolder_ = projectFolder;
    colours_ = AlarmColours::read(projectFolder);
    window_ = AlarmWindowSettings::read();
    list_->setColours(colours_);
    list_->setTexts(AlarmTexts::read());
    list_->setFilters(window_.onlyActive, window_.showDisconnected);
    horn_->setSoundFile(AlarmSound::read(projectFolder).path(projectFolder));
    table_->clear();
    link_->setSettings(AlarmLinkSettings::read());
    link_->load(runTimers);
    emit coloursChanged();
}

void AlarmMonitor::unload() {
    link_->unload();
    table_->clear();
}

bool AlarmMonitor::loaded() const {
    return link_->loaded();
}

void AlarmMonitor::setUser(const QString& user) {
    if (user == link_->user()) return;
    link_->setUser(user);
    table_->clear();
    if (link_->loaded()) link_->reconnect();
}

QString AlarmMonitor::user() const {
    return link_->user();
}

QString AlarmMonitor::caption() const {
    return link_->caption();
}

int AlarmMonitor::DevolverID(const QString& Variable) {
    return table_->DevolverID(Variable);
}

bool AlarmMonitor::Enviar_Trama_Reconocimiento(int id) {
    return link_->Enviar_Trama_Reconocimiento(id);
}

void AlarmMonitor::Actualizar_Alarma(
    const QString& Variable, const QString& Desc, const QString& Funcion, const QString& Categoria,
    const QString& Ubicacion, int Activa, int Reconocida, const QString& Valor,
    const QVariant& Hr_Activacion, const QVariant& Hr_DesActivacion, const QVariant& Hr_Reconocida,
    const QString& User_Que_Reconocio, const QString& USERS_Destino) {
    AlarmRecord r;
    r.Variable = Variable;
    r.Desc = Desc;
    r.Funcion = Funcion;
    r.Categoria = Categoria;
    r.Ubicacion = Ubicacion;
    r.Activa = qint16(Activa);
    r.Reconocida = qint16(Reconocida);
    r.Valor = Valor;
    r.Hr_Activacion = scriptTime(Hr_Activacion);
    r.Hr_DesActivacion = scriptTime(Hr_DesActivacion);
    r.Hr_Reconocida = scriptTime(Hr_Reconocida);
    r.User_Que_Reconocio = User_Que_Reconocio;
    r.USERS_Destino = USERS_Destino;
    table_->Actualizar_Alarma(r);
}

void AlarmMonitor::SetearVisibilidad(int id) {
    list_->SetearVisibilidad(id);
}

void AlarmMonitor::SetearVisibilidadDeTodasLasAlarmas() {
    list_->SetearVisibilidadDeTodasLasAlarmas();
}

void AlarmMonitor::Actualizar_Valoreslista() {
    list_->setTexts(AlarmTexts::read());
}

int AlarmMonitor::acknowledgeAll() {
    const QString& user = link_->user();
    // The operator's one command; each alarm it acknowledges is audited too.
    WriteAudit(
        {.event = AuditEvent::AcknowledgeAll, .user = user, .display = AuditOrigin::current()});
    int sent = 0;
    bool refusedForTheLink = false;
    for (int id = 1; id < table_->size(); ++id) {
        if (list_->listRowOf(id) < 0) continue;
        const AlarmRecord& alarm = table_->at(id);
        if (!AlarmAcknowledgement::includedInAll(alarm, user)) continue;
        // An inactive alarm in the list would refuse with a box of its own,
        // one per alarm: "all" means all that can be acknowledged.
        if (AlarmAcknowledgement::check(alarm, user) != AlarmAcknowledgement::Verdict::Send)
            continue;
        if (!link_->connected()) {
            refusedForTheLink = true;
            break;
        }
        if (link_->Enviar_Trama_Reconocimiento(id)) ++sent;
    }
    // One notice for a link that is down, however many alarms wait.
    if (refusedForTheLink)
        emit noticeRequested(QString::fromLatin1(AlarmAcknowledgement::kSendFailedMessage),
                             QString());
    return sent;
}

void AlarmMonitor::silence() {
    horn_->silence();
}

void AlarmMonitor::Show() {
    emit showRequested();
}

void AlarmMonitor::Hide() {
    emit hideRequested();
}

AlarmMonitor::Newest AlarmMonitor::newestUnacknowledged() const {
    Newest newest;
    if (alertingCount_ == 0) return newest;
    for (int id = 1; id < table_->size(); ++id) {
        if (!alerting_.value(id)) continue;
        const AlarmRecord& a = table_->at(id);
        // The latest activation; among equal times the one that arrived last.
        if (newest.id == 0 || a.Hr_Activacion >= newest.time) {
            newest.id = id;
            newest.time = a.Hr_Activacion;
            newest.text =
                a.Desc.isEmpty() ? a.Variable : a.Variable + QStringLiteral(" - ") + a.Desc;
        }
    }
    return newest;
}

void AlarmMonitor::setColours(const AlarmColours& colours) {
    colours_.activeUnacknowledged = colours.activeUnacknowledged;
    colours_.activeAcknowledged = colours.activeAcknowledged;
    colours_.inactiveUnacknowledged = colours.inactiveUnacknowledged;
    colours_.inactiveAcknowledged = colours.inactiveAcknowledged;
    colours_.background = colours.background;
    colours_.neverActive = colours.neverActive;
    colours_.write(projectFolder_);
    list_->setColours(colours_);
    emit coloursChanged();
}

void AlarmMonitor::setFilters(bool onlyActive, bool showDisconnected) {
    window_.onlyActive = onlyActive;
    window_.showDisconnected = showDisconnected;
    window_.writeFilters();
    list_->setFilters(onlyActive, showDisconnected);
}

const AlarmLinkSettings& AlarmMonitor::linkSettings() const {
    return link_->settings();
}

void AlarmMonitor::setLinkSettings(const AlarmLinkSettings& settings) {
    settings.write();
    link_->setSettings(settings);
}

bool AlarmMonitor::isAlerting(int row) const {
    if (!table_->hasRecord(row)) return false;
    const AlarmRecord& a = table_->at(row);
    return !a.Variable.isEmpty() && a.isActive() && !a.isAcknowledged();
}

void AlarmMonitor::alarmAboutToBeAdded(int) {}

void AlarmMonitor::alarmAdded(int row) {
    if (row >= alerting_.size()) alerting_.resize(row + 1, false);
}

void AlarmMonitor::alarmChanged(int row) {
    if (row >= alerting_.size()) alerting_.resize(row + 1, false);
    const bool was = alerting_.at(row);
    const bool now = isAlerting(row);
    if (was == now) {
        if (now) emit alarmsChanged(); // its value or status text moved on
        return;
    }
    alerting_[row] = now;
    alertingCount_ += now ? 1 : -1;
    horn_->setAlerting(alertingCount_ > 0, now);
    emit alarmsChanged();
}

void AlarmMonitor::alarmsCleared() {
    alerting_.fill(false, table_->size());
    alertingCount_ = 0;
    horn_->setAlerting(false, false);
    emit alarmsChanged();
}

} // namespace qarn
