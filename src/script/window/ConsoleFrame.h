#pragma once

#include <QFrame>
#include <QPoint>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace qarn {

class ScriptConsoleTarget;

// The code console inside a display window ("FrameConsola"): code typed in
// TxtPruebaDeCodigo runs in the display's host, errors are reported with
// origin "ControlPRUEBA". The frame is moved by dragging LblConsola, and
// BtnOcultarConsola opens the console as a window of its own.
class ConsoleFrame : public QFrame {
    Q_OBJECT
public:
    static constexpr auto kOrigin = "ControlPRUEBA";

    // `mostrarConsola`: the display's Mostrar_Consola.
    ConsoleFrame(ScriptConsoleTarget& target, std::function<void()> mostrarConsola,
                 QWidget* parent = nullptr);

    void BtnPruebaDeCodigo_Click();
    void BtnLimpiarConsola_Click();
    void BtnHelpPrueba_Click();
    void BtnOcultarConsola_Click();

    QPlainTextEdit* TxtPruebaDeCodigo() const { return TxtPruebaDeCodigo_; }
    QLabel* LblConsola() const { return LblConsola_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScriptConsoleTarget& target_;
    std::function<void()> mostrarConsola_;
    QPlainTextEdit* TxtPruebaDeCodigo_;
    QLabel* LblConsola_;
    bool dragging_ = false;
    QPoint dragFrom_;
};

} // namespace qarn
