#include "script/window/ConsoleKey.h"

#include "script/ConsoleAccessCode.h"
#include "script/window/FrmConsola.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace qarn {

ConsoleKey::ConsoleKey(ScriptConsoleTarget& target, QWidget* display)
    : QObject(display), target_(target), display_(display), ask_(&ConsoleKey::inputBox) {
    if (display) display->installEventFilter(this);
}

std::optional<QString> ConsoleKey::inputBox(QWidget* display) {
    QInputDialog box(display);
    box.setWindowTitle(QStringLiteral("Consola"));
    box.setLabelText(QStringLiteral("Clave: "));
    box.setTextValue(QString());
    // The code is typed where others may be watching the screen.
    box.setTextEchoMode(QLineEdit::Password);
    box.adjustSize();
    if (QScreen* screen = display ? display->screen() : QGuiApplication::primaryScreen())
        box.move(screen->geometry().center() - box.rect().center());
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

void ConsoleKey::askAndOpen() {
    // The box pumps the message loop; a second F10 meanwhile asks nothing more.
    if (asking_ || !ask_) return;
    asking_ = true;
    const QPointer<ConsoleKey> self(this);
    const std::optional<QString> code = ask_(display_);
    // The display may have been unloaded while the box was open.
    if (!self || !display_) return;
    asking_ = false;
    if (!code || !ConsoleAccessCode::accepts(*code)) return;
    emit consoleOpened(FrmConsola::Mostrar_Consola(target_, display_));
}

bool ConsoleKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F10 &&
        watched == display_) {
        askAndOpen();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qarn
