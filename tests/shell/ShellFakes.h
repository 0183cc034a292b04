/*
 * Window, dialog, session and script-host fakes that implement the shell's interfaces. Each
 * appends one line to a Journal it holds by reference, so the Journal must outlive all of them.
 * FakeDisplayFactory owns the per-file DisplaySpec table and the onOpen hook; every
 * FakeDisplayWindow it creates keeps references to both. A test can therefore change specs or
 * onOpen after windows exist, and the next Abrir_Formulario sees the change. Other fakes expose
 * public fields that set their answers (answerYes, chosenFile, window) or record what they were
 * given (maximum, steps, title).
 */
#pragma once

// Stand-ins for the windows around the shell. Each records what was asked of
// it into one shared journal, so tests can check the order of a sequence.

#include "shell/AlarmMonitorHandle.h"
#include "shell/DisplayWindowHandle.h"
#include "shell/ErrorListHandle.h"
#include "shell/LoginWindowHandle.h"
#include "shell/OperatorDialogs.h"
#include "shell/ProjectScriptHost.h"
#include "shell/SessionAccess.h"

#include "core/Paths.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <ostream>

namespace qarn {

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace fakes {

using Journal = QStringList;

// How a display file behaves when a fake window opens it, by file name.
struct DisplaySpec {
    QString screenName;
    // Held as double to match objectCount on both the window and the factory; 0 when the file has
    // no spec.
    double objectCount = 0;
    // An empty problem makes the opening succeed.
    QString problem; // non-empty: opening fails with this text
    // Unless a test overrides it, titleSwitch reports "SI".
    QString titleSwitch = QStringLiteral("SI");
    QString titleText;
};

class FakeDisplayWindow : public DisplayWindowHandle {
public:
    // slot only appears in the journal's open line; it does not affect behaviour.
    FakeDisplayWindow(int slot, Journal& journal, const QHash<QString, DisplaySpec>& specs,
                      std::function<void()>& onOpen)
        : slot_(slot), journal_(journal), specs_(specs), onOpen_(onOpen) {}

    QString Abrir_Formulario(const QString& displayFile, WaitProgress& wait) override {
        file_ = displayFile;
        // Specs are keyed by bare file name, so two paths ending in the same file share one spec,
        // and an unknown file gets a default DisplaySpec that opens without error.
        spec_ = specs_.value(Paths::fileName(displayFile));
        // Produces lines such as "open Main.dis in 2".
        journal_ << QStringLiteral("open %1 in %2").arg(Paths::fileName(displayFile)).arg(slot_);
        wait.SetWaitMessage(QStringLiteral("Archivo: ") + Paths::fileName(displayFile),
                            spec_.screenName);
        // Exactly one wait step per opening, so steps counts the displays opened.
        wait.AdvanceWait();
        // onOpen runs after the journal line and the wait update, but before the result returns.
        if (onOpen_) onOpen_();
        return spec_.problem;
    }
    QString displayFile() const override { return file_; }
    // Empty until setDisplayName; show, front, banner and register lines all print this name.
    QString displayName() const override { return name_; }
    void setDisplayName(const QString& name) override { name_ = name; }
    QString screenName() const override { return spec_.screenName; }
    double objectCount() const override { return spec_.objectCount; }
    void AutoOpenAction() override { journal_ << QStringLiteral("show %1").arg(name_); }
    // Hiding leaves no journal line.
    void hide() override {}
    void bringToFront() override { journal_ << QStringLiteral("front %1").arg(name_); }
    QString titleSwitch() const override { return spec_.titleSwitch; }
    QString titleText() const override { return spec_.titleText; }
    // Kept in the public title_ field rather than the journal, so tests read it directly.
    void setWindowTitle(const QString& title) override { title_ = title; }
    void setStaleBanner(const QString& text) override {
        journal_ << QStringLiteral("banner %1: %2").arg(name_, text);
    }
    void executeStatement(const QString& statement) override {
        journal_ << QStringLiteral("exec ") + statement;
    }
    void reRegisterNamedObjects() override { journal_ << QStringLiteral("register %1").arg(name_); }
    void close() override {
        journal_
            << QStringLiteral("close %1").arg(name_.isEmpty() ? Paths::fileName(file_) : name_);
    }

    QString title_;

private:
    int slot_;
    Journal& journal_;
    const QHash<QString, DisplaySpec>& specs_;
    std::function<void()>& onOpen_;
    QString file_;
    QString name_;
    DisplaySpec spec_;
};

class FakeDisplayFactory : public DisplayWindowFactory {
public:
    explicit FakeDisplayFactory(Journal& journal) : journal_(journal) {}
    std::unique_ptr<DisplayWindowHandle> create(int slot) override {
        // Each window is bound to this factory's specs and onOpen, so the factory must outlive the
        // windows it creates.
        return std::make_unique<FakeDisplayWindow>(slot, journal_, specs, onOpen);
    }
    double objectCount(const QString& displayFile) override {
        // Answers without opening a window or touching the journal.
        return specs.value(Paths::fileName(displayFile)).objectCount;
    }

    QHash<QString, DisplaySpec> specs;
    // Runs inside every opening, where the real window lets events run.
    std::function<void()> onOpen;

private:
    Journal& journal_;
};

class FakeWait : public WaitWindow {
public:
    explicit FakeWait(Journal& journal) : journal_(journal) {}
    void ShowWaitWindow() override {
        // shown tracks visibility so CloseWaitWindow can tell whether a close line is due.
        shown = true;
        journal_ << QStringLiteral("wait show");
    }
    void SetWaitMaximum(double count) override { maximum = count; }
    void AdvanceWait() override { ++steps; }
    void SetWaitMessage(const QString& line1, const QString& line2) override {
        lines = {line1, line2};
    }
    // Only a close after a show is journaled, so repeated closes add a single line.
    void CloseWaitWindow() override {
        if (shown) journal_ << QStringLiteral("wait close");
        shown = false;
    }

    bool shown = false;
    // -1 shows that SetWaitMaximum was never called.
    double maximum = -1;
    int steps = 0;
    QStringList lines;

private:
    Journal& journal_;
};

class FakeDialogs : public OperatorDialogs {
public:
    explicit FakeDialogs(Journal& journal) : journal_(journal) {}
    bool confirm(const QString& title, const QString& text) override {
        journal_ << QStringLiteral("confirm %1 / %2").arg(title, text);
        // Answers yes unless a test clears answerYes.
        return answerYes;
    }
    void critical(const QString& title, const QString& text) override {
        journal_ << QStringLiteral("critical %1 / %2").arg(title, text);
    }
    void warning(const QString& title, const QString& text) override {
        journal_ << QStringLiteral("warning %1 / %2").arg(title, text);
    }
    void information(const QString& title, const QString& text) override {
        journal_ << QStringLiteral("information %1 / %2").arg(title, text);
    }
    QString chooseFile(const QString& title, const QString& filter) override {
        journal_ << QStringLiteral("choose %1 / %2").arg(title, filter);
        // Returns an empty path unless a test sets chosenFile.
        return chosenFile;
    }

    bool answerYes = true;
    QString chosenFile;

private:
    Journal& journal_;
};

// Writes no journal; by default it reports connected, logged in, with user operador1.
class FakeSession : public SessionAccess {
public:
    bool conectadoAlServidor() const override { return connected; }
    bool logueado() const override { return loggedIn; }
    QString User_Logueado() const override { return user; }
    // Only the user name is cleared; logueado still returns loggedIn.
    void clearUser() override { user.clear(); }

    bool connected = true;
    bool loggedIn = true;
    QString user = QStringLiteral("operador1");
};

class FakeLogin : public LoginWindowHandle {
public:
    explicit FakeLogin(Journal& journal) : journal_(journal) {}
    void habilitar_ControlesPorCambioDeUsuario() override {
        journal_ << QStringLiteral("login user-change mode");
    }
    void habilitar_ControlesPorCambioDeContrasena() override {
        journal_ << QStringLiteral("login password mode");
    }
    void mostrarEvento(const QString& text) override {
        journal_ << QStringLiteral("login event ") + text;
    }
    void show() override { journal_ << QStringLiteral("login show"); }
    void hide() override { journal_ << QStringLiteral("login hide"); }
    void sendToBack() override { journal_ << QStringLiteral("login back"); }

private:
    Journal& journal_;
};

class FakeAlarms : public AlarmMonitorHandle {
public:
    explicit FakeAlarms(Journal& journal) : journal_(journal) {}
    void loadAndShow() override { journal_ << QStringLiteral("alarms show"); }
    void setTopMost(bool topMost) override {
        journal_ << QStringLiteral("alarms topmost %1").arg(topMost);
    }
    void setTitle(const QString& t) override { title = t; }
    void setTransparencySlider(int value) override { slider = value; }
    void close() override { journal_ << QStringLiteral("alarms close"); }
    QWidget* windowOf(const QObject* object) override {
        // A null object never matches, even while scriptObject is still null.
        return object && object == scriptObject ? window : nullptr;
    }

    QString title;
    // -1 shows the slider was never set.
    int slider = -1;
    // What scripts see as "Visor_Alarmas", and the window behind it.
    const QObject* scriptObject = nullptr;
    QWidget* window = nullptr;

private:
    Journal& journal_;
};

class FakeErrorList : public ErrorListHandle {
public:
    explicit FakeErrorList(Journal& journal) : journal_(journal) {}
    void close() override { journal_ << QStringLiteral("errors close"); }

private:
    Journal& journal_;
};

class FakeScripts : public ProjectScriptHost {
public:
    explicit FakeScripts(Journal& journal) : journal_(journal) {}
    void Relacionar_SCRIPT() override { journal_ << QStringLiteral("relate scripts"); }
    void clear() override { journal_ << QStringLiteral("scripts clear"); }
    QWidget* evalWindow(const QString& expression) override {
        journal_ << QStringLiteral("eval ") + expression;
        // Returns nullptr unless a test sets window.
        return window;
    }

    QWidget* window = nullptr;

private:
    Journal& journal_;
};

} // namespace fakes

} // namespace qarn
