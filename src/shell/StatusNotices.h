#pragma once

#include <QDateTime>
#include <QObject>

class QLabel;
class QMainWindow;

namespace qarn {

class ConnectionManager;
class ProjectRegistry;

// What the station tells the operator beyond the Parts' own messages, in the
// main window's status bar: while the link to the main server is cut, since
// when the values on screen are frozen (every display says it too, over its
// dimmed board); an order refused meanwhile; an audit trail that cannot be
// written. Texts come from the language table.
class StatusNotices : public QObject {
    Q_OBJECT
public:
    StatusNotices(ConnectionManager& link, QMainWindow& mainWindow, ProjectRegistry& registry);
    ~StatusNotices() override;

    static QString frozenText(const QDateTime& since);
    static QString refusedOrderText();
    // How long a passing notice stays, in milliseconds.
    static constexpr int kNoticeMs = 15000;

    // The frozen-values text while the link is cut; empty while it is up.
    QString frozenNotice() const;

private:
    void linkLost(const QDateTime& since);
    void linkRestored();

    QMainWindow& mainWindow_;
    ProjectRegistry& registry_;
    QLabel* frozen_;
};

} // namespace qarn
