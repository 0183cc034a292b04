#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace qarn {

class FrmConsola;
class ScriptConsoleTarget;

// F10 on a display window asks for the console's access code (input box
// "Clave: ", title "Consola") and opens a console for that display when the
// code is right; anything else, or cancelling, does nothing. The display
// installs it on itself: F10 that its controls leave unhandled reaches it.
class ConsoleKey : public QObject {
    Q_OBJECT
public:
    // Asks for the code; nothing when cancelled.
    using AskCode = std::function<std::optional<QString>(QWidget* display)>;

    ConsoleKey(ScriptConsoleTarget& target, QWidget* display);

    // The input box; tests answer it themselves.
    void setAskCode(AskCode ask) { ask_ = std::move(ask); }

    // What F10 does.
    void askAndOpen();

    // The default input box: centred on the screen, the code not echoed.
    static std::optional<QString> inputBox(QWidget* display);

signals:
    void consoleOpened(FrmConsola* console);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScriptConsoleTarget& target_;
    QPointer<QWidget> display_;
    AskCode ask_;
    bool asking_ = false;
};

} // namespace qarn
