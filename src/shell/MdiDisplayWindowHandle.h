#pragma once

#include "shell/DisplayWindowHandle.h"

#include <memory>

namespace qarn {

class FrmPizarra;
class MDIFormPrincipal;
class DisplayScript;
struct ScriptServices;

// The registry's handle on a real display window: a FrmPizarra inside the
// main window's document area, with its script layer when the station gives
// one (without, statements for the display's host are dropped).
class MdiDisplayWindowHandle : public DisplayWindowHandle {
public:
    MdiDisplayWindowHandle(MDIFormPrincipal& main, int slot,
                           const ScriptServices* scripts = nullptr);
    ~MdiDisplayWindowHandle() override;

    QString Abrir_Formulario(const QString& displayFile, WaitProgress& wait) override;
    QString displayFile() const override { return file_; }
    QString displayName() const override { return name_; }
    void setDisplayName(const QString& name) override;
    QString screenName() const override;
    double objectCount() const override;
    void AutoOpenAction() override;
    void hide() override;
    void bringToFront() override;
    QString titleSwitch() const override;
    QString titleText() const override;
    void setWindowTitle(const QString& title) override;
    void setStaleBanner(const QString& text) override;
    void executeStatement(const QString& statement) override;
    void reRegisterNamedObjects() override;
    void close() override;

    FrmPizarra* window() const;
    DisplayScript* script() const;

private:
    // Guarded pointers to the widgets, which the document area may delete first.
    struct Widgets;
    std::unique_ptr<Widgets> widgets_;
    QString file_;
    QString name_;
};

class MdiDisplayWindowFactory : public DisplayWindowFactory {
public:
    // Windows get a script layer when `scripts` is given; it must outlive them.
    explicit MdiDisplayWindowFactory(MDIFormPrincipal& main,
                                     const ScriptServices* scripts = nullptr)
        : main_(main), scripts_(scripts) {}
    std::unique_ptr<DisplayWindowHandle> create(int slot) override;
    double objectCount(const QString& displayFile) override;

private:
    MDIFormPrincipal& main_;
    const ScriptServices* scripts_;
};

} // namespace qarn
