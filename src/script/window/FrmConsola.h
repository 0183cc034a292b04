#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace qarn {

class ScriptConsoleTarget;

// The code console window of one display: code typed here is added to that
// display's script host; errors go to the error list with origin "Consola de
// Codigo". Any number may be open, one per request; each closes with its
// display.
class FrmConsola : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kOrigin = "Consola de Codigo";

    explicit FrmConsola(ScriptConsoleTarget& target, QWidget* parent = nullptr);

    // A new console for `target`, captioned "Consola - Display:" + its screen
    // name, shown in front. `display` (may be null) is the display window; the
    // console is its own window but goes when the display goes.
    static FrmConsola* Mostrar_Consola(ScriptConsoleTarget& target, QWidget* display = nullptr);

    void BtnPruebaDeCodigo_Click();
    void BtnLimpiarConsola_Click();
    void BtnHelpPrueba_Click();
    void BtnSeleccionarTodo_Click();
    void Command1_Click();

    QTextEdit* RichTextBox1() const { return RichTextBox1_; }

private:
    bool targetAlive() const;

    ScriptConsoleTarget& target_;
    // Set when the target is a QObject: its end closes the console.
    QPointer<QObject> targetObject_;
    bool targetIsObject_ = false;
    QTextEdit* RichTextBox1_;
};

} // namespace qarn
