/*
 * Builds a movable console panel: a caption label, a code editor and four buttons, laid out top to
 * bottom. Run passes the editor's text to the ScriptConsoleTarget under the fixed origin,
 * Declarations replaces the text with the target's declaration log, Clear empties it and Window
 * calls the callback given at construction. The frame is dragged by its caption: an event filter
 * on the label follows left-button press, move and release and shifts the frame by the mouse's
 * global movement.
 */
#include "script/window/ConsoleFrame.h"

#include "script/ScriptConsoleTarget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace qarn {

ConsoleFrame::ConsoleFrame(ScriptConsoleTarget& target, std::function<void()> mostrarConsola,
                           QWidget* parent)
    : QFrame(parent), target_(target), mostrarConsola_(std::move(mostrarConsola)) {
    setObjectName(QStringLiteral("FrameConsola"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    LblConsola_ = new QLabel(QStringLiteral("Consola"), this);
    LblConsola_->setObjectName(QStringLiteral("LblConsola"));
    LblConsola_->setCursor(Qt::SizeAllCursor);
    // The filter on the label makes the caption a drag handle; eventFilter passes every other
    // watched object straight on.
    LblConsola_->installEventFilter(this);

    TxtPruebaDeCodigo_ = new QPlainTextEdit(this);
    TxtPruebaDeCodigo_->setObjectName(QStringLiteral("TxtPruebaDeCodigo"));
    // No wrapping, so each line of code shows as one line.
    TxtPruebaDeCodigo_->setLineWrapMode(QPlainTextEdit::NoWrap);

    // Creates a button owned by the frame, names it and connects its click to the given member.
    const auto button = [this](const char* name, const QString& text,
                               void (ConsoleFrame::*click)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("BtnPruebaDeCodigo", QStringLiteral("Ejecutar"),
                              &ConsoleFrame::BtnPruebaDeCodigo_Click));
    buttons->addWidget(button("BtnLimpiarConsola", QStringLiteral("Limpiar"),
                              &ConsoleFrame::BtnLimpiarConsola_Click));
    buttons->addWidget(button("BtnHelpPrueba", QStringLiteral("Declaraciones"),
                              &ConsoleFrame::BtnHelpPrueba_Click));
    buttons->addWidget(button("BtnOcultarConsola", QStringLiteral("Ventana"),
                              &ConsoleFrame::BtnOcultarConsola_Click));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblConsola_);
    layout->addWidget(TxtPruebaDeCodigo_);
    layout->addLayout(buttons);
    resize(420, 220);
}

void ConsoleFrame::BtnPruebaDeCodigo_Click() {
    const QString code = TxtPruebaDeCodigo_->toPlainText();
    // Blank or whitespace-only text is not sent, so nothing reaches the target.
    if (!code.trimmed().isEmpty()) target_.runConsoleCode(code, QString::fromLatin1(kOrigin));
}

void ConsoleFrame::BtnLimpiarConsola_Click() {
    TxtPruebaDeCodigo_->clear();
}

void ConsoleFrame::BtnHelpPrueba_Click() {
    TxtPruebaDeCodigo_->setPlainText(target_.declarationLog());
    // The cursor goes to the end so the last declarations are in view.
    TxtPruebaDeCodigo_->moveCursor(QTextCursor::End);
}

void ConsoleFrame::BtnOcultarConsola_Click() {
    // Without a callback the button does nothing.
    if (mostrarConsola_) mostrarConsola_();
}

bool ConsoleFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != LblConsola_) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        dragging_ = true;
        // Global positions are used because the label moves with the frame; its own coordinates
        // would shift under the mouse during the drag.
        dragFrom_ = mouse->globalPosition().toPoint();
        // Returning true consumes the press, so the label does not handle it too.
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves only while a drag began on the label and the left button is still down, so a
        // release seen elsewhere still stops the motion here.
        if (!dragging_ || !(mouse->buttons() & Qt::LeftButton)) break;
        const QPoint now = mouse->globalPosition().toPoint();
        // Example: a press at (100, 100) then a move to (130, 90) shifts the frame by (30, -10),
        // and the next move is measured from (130, 90).
        move(pos() + (now - dragFrom_));
        dragFrom_ = now;
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The release is not consumed; it goes on to the base filter.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) dragging_ = false;
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace qarn
