#pragma once

#include "shell/WaitWindow.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace qarn {

// The wait window shown while displays load: two message lines and a bar.
class FrmEspera : public QWidget {
    Q_OBJECT
public:
    explicit FrmEspera(QWidget* parent = nullptr);

    QLabel* message(int index) const { return LblMensajeEspera[index]; }
    QProgressBar* progressBar() const { return ProgressBar1; }

    // The first line names the display file: shown without its extension, in
    // capitals.
    static QString firstLine(const QString& text);

private:
    QLabel* LblMensajeEspera[2] = {};
    QProgressBar* ProgressBar1 = nullptr;
};

// The wait window routines: a new window for each opening.
class WaitWindowOnScreen : public WaitWindow {
public:
    WaitWindowOnScreen() = default;
    ~WaitWindowOnScreen() override;
    WaitWindowOnScreen(const WaitWindowOnScreen&) = delete;
    WaitWindowOnScreen& operator=(const WaitWindowOnScreen&) = delete;

    void ShowWaitWindow() override;
    void SetWaitMaximum(double count) override;
    void AdvanceWait() override;
    void SetWaitMessage(const QString& line1, const QString& line2) override;
    void CloseWaitWindow() override;

    // The window on screen, or null.
    FrmEspera* current() const { return window_; }

private:
    QPointer<FrmEspera> window_;
};

} // namespace qarn
