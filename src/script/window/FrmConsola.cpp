/*
 * A console window for one display's script target. It has a plain-text editor and buttons that
 * run the text, clear it, show the declaration log, select all and open the connection window. The
 * window is deleted when closed. When the target is a QObject, its destruction closes the console,
 * and targetAlive guards each action that reaches the target.
 */
#include "script/window/FrmConsola.h"

#include "script/ScriptConsoleTarget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qarn {

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    // The object name lets the button be found by name.
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

FrmConsola::FrmConsola(ScriptConsoleTarget& target, QWidget* parent)
    : QWidget(parent, Qt::Window), target_(target) {
    setObjectName(QStringLiteral("FrmConsola"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Only a QObject target can be watched for destruction. For any other target, targetAlive
    // always answers true.
    if (auto* object = dynamic_cast<QObject*>(&target)) {
        targetObject_ = object;
        targetIsObject_ = true;
        connect(object, &QObject::destroyed, this, &QWidget::close);
    }

    RichTextBox1_ = new QTextEdit(this);
    RichTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1_->setAcceptRichText(false);
    // Plain text without wrapping keeps each script line on one line.
    RichTextBox1_->setLineWrapMode(QTextEdit::NoWrap);
    QFont code(QStringLiteral("Monospace"));
    code.setStyleHint(QFont::TypeWriter);
    RichTextBox1_->setFont(code);

    QPushButton* run = button(this, "BtnPruebaDeCodigo", QStringLiteral("Ejecutar"));
    QPushButton* clear = button(this, "BtnLimpiarConsola", QStringLiteral("Limpiar"));
    QPushButton* help = button(this, "BtnHelpPrueba", QStringLiteral("Declaraciones"));
    QPushButton* all = button(this, "BtnSeleccionarTodo", QStringLiteral("Seleccionar todo"));
    QPushButton* link = button(this, "Command1", QStringLiteral("Conexion"));
    connect(run, &QPushButton::clicked, this, &FrmConsola::BtnPruebaDeCodigo_Click);
    connect(clear, &QPushButton::clicked, this, &FrmConsola::BtnLimpiarConsola_Click);
    connect(help, &QPushButton::clicked, this, &FrmConsola::BtnHelpPrueba_Click);
    connect(all, &QPushButton::clicked, this, &FrmConsola::BtnSeleccionarTodo_Click);
    connect(link, &QPushButton::clicked, this, &FrmConsola::Command1_Click);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {run, clear, help, all})
        buttons->addWidget(b);
    // The stretch pushes the connection button to the right, away from the four editing buttons.
    buttons->addStretch();
    buttons->addWidget(link);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichTextBox1_);
    layout->addLayout(buttons);
    resize(640, 420);
}

FrmConsola* FrmConsola::Mostrar_Consola(ScriptConsoleTarget& target, QWidget* display) {
    // Parented to the display, so the console goes when the display goes.
    auto* console = new FrmConsola(target, display);
    console->setWindowTitle(QStringLiteral("Consola - Display:") + target.screenName());
    // Pending events are handled before the window is shown.
    QCoreApplication::processEvents();
    console->show();
    console->raise();
    console->activateWindow();
    return console;
}

bool FrmConsola::targetAlive() const {
    return !targetIsObject_ || targetObject_;
}

void FrmConsola::BtnPruebaDeCodigo_Click() {
    const QString code = RichTextBox1_->toPlainText();
    // Blank text, or a target that is gone, runs nothing. kOrigin is the origin under which errors
    // from console code are reported.
    if (code.trimmed().isEmpty() || !targetAlive()) return;
    target_.runConsoleCode(code, QString::fromLatin1(kOrigin));
}

void FrmConsola::BtnLimpiarConsola_Click() {
    RichTextBox1_->clear();
}

void FrmConsola::BtnHelpPrueba_Click() {
    // Replaces whatever is in the editor with the declaration log.
    if (targetAlive()) RichTextBox1_->setPlainText(target_.declarationLog());
}

void FrmConsola::BtnSeleccionarTodo_Click() {
    RichTextBox1_->setFocus();
    RichTextBox1_->selectAll();
}

void FrmConsola::Command1_Click() {
    if (targetAlive()) target_.showConnectionWindow();
}

} // namespace qarn
