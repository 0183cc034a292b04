#pragma once

#include "alarms/AlarmSettings.h"
#include "alarms/AlarmTableObserver.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace qarn {

class AlarmHorn;
class AlarmLink;
class AlarmTable;
class LstViewAlarmas;
class MediaPlayer;
class StreamSocket;

// The alarm monitor without its window: its settings, its own link to the
// alarm server, the alarm table and the list, and the audible alarm. It lives
// as long as the station; the window comes and goes with the project
// (load, unload). Display scripts see it as "Visor_Alarmas": its
// Q_INVOKABLE operations are the ones they call by name.
class AlarmMonitor : public QObject, private AlarmTableObserver {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption NOTIFY captionChanged)
public:
    // The newest alarm still waiting for acknowledgement, for the banner.
    struct Newest {
        int id = 0; // 0: none
        QString text;
        QDateTime time;
    };

    // Over a real TCP socket and the desktop's media player.
    explicit AlarmMonitor(QObject* parent = nullptr);
    // Over the given socket and player (tests).
    AlarmMonitor(std::unique_ptr<StreamSocket> socket, std::unique_ptr<MediaPlayer> player,
                 QObject* parent = nullptr);
    ~AlarmMonitor() override;

    // The window's start: reads the settings (the colours file in the
    // project's folder, given with its trailing separator), starts from an
    // empty table and starts connecting. Tests pass false and drive the
    // link's ticks themselves.
    void load(const QString& projectFolder, bool runTimers = true);
    // The window closes with the project: the link stops, the horn falls quiet.
    void unload();
    bool loaded() const;
    const QString& projectFolder() const { return projectFolder_; }

    // The logged-in user: it selects the alarms and signs acknowledgements.
    // Another user's alarms are not this one's: the table starts again and
    // the link reconnects, so that the server sends every alarm anew.
    void setUser(const QString& user);
    Q_INVOKABLE QString user() const;

    QString caption() const;

    // What display scripts call.
    Q_INVOKABLE int DevolverID(const QString& Variable);
    Q_INVOKABLE bool Enviar_Trama_Reconocimiento(int id);
    Q_INVOKABLE void
    Actualizar_Alarma(const QString& Variable, const QString& Desc, const QString& Funcion,
                      const QString& Categoria, const QString& Ubicacion, int Activa,
                      int Reconocida, const QString& Valor, const QVariant& Hr_Activacion,
                      const QVariant& Hr_DesActivacion, const QVariant& Hr_Reconocida,
                      const QString& User_Que_Reconocio, const QString& USERS_Destino);
    Q_INVOKABLE void SetearVisibilidad(int id);
    Q_INVOKABLE void SetearVisibilidadDeTodasLasAlarmas();
    Q_INVOKABLE void Actualizar_Valoreslista();
    // Acknowledges every listed alarm that waits for it and that this user
    // has not acknowledged (the window asks the operator first). Returns how
    // many acknowledgements were sent.
    Q_INVOKABLE int acknowledgeAll();
    // Stops the alarm sound until the next new alarm.
    Q_INVOKABLE void silence();
    // Active alarms that wait for acknowledgement.
    Q_INVOKABLE int activeUnacknowledged() const { return alertingCount_; }
    // Shows and hides the window.
    Q_INVOKABLE void Show();
    Q_INVOKABLE void Hide();

    Newest newestUnacknowledged() const;

    // The settings window's changes: saved, and applied at once.
    const AlarmColours& colours() const { return colours_; }
    void setColours(const AlarmColours& colours);
    bool onlyActive() const { return window_.onlyActive; }
    bool showDisconnected() const { return window_.showDisconnected; }
    void setFilters(bool onlyActive, bool showDisconnected);
    const AlarmLinkSettings& linkSettings() const;
    void setLinkSettings(const AlarmLinkSettings& settings);

    AlarmTable& table() { return *table_; }
    LstViewAlarmas& list() { return *list_; }
    AlarmLink& link() { return *link_; }
    AlarmHorn& horn() { return *horn_; }

signals:
    void captionChanged(const QString& caption);
    // A message box for the operator (AlarmLink::noticeRequested).
    void noticeRequested(const QString& text, const QString& title);
    // An alarm went off, was acknowledged or cleared, or the table started
    // again: the banner looks again.
    void alarmsChanged();
    void coloursChanged();
    void showRequested();
    void hideRequested();

private:
    void alarmAboutToBeAdded(int row) override;
    void alarmAdded(int row) override;
    void alarmChanged(int row) override;
    void alarmsCleared() override;
    bool isAlerting(int row) const;

    std::unique_ptr<StreamSocket> socket_;
    std::unique_ptr<AlarmTable> table_;
    std::unique_ptr<LstViewAlarmas> list_;
    std::unique_ptr<AlarmLink> link_;
    std::unique_ptr<AlarmHorn> horn_;
    QString projectFolder_;
    AlarmColours colours_;
    AlarmWindowSettings window_;
    QList<bool> alerting_; // by table row
    int alertingCount_ = 0;
};

} // namespace qarn
