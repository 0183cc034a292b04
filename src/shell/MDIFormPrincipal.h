#pragma once

#include "core/ProgramEntries.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;

// The main window: the multiple-document frame that holds the display windows.
// It never closes by itself; leaving the runtime goes through its exit commands.
class MDIFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIFormPrincipal(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdiArea_; }
    const QList<ProgramEntry>& programEntries() const { return programEntries_; }
    // The Programs menu's items, "MnuProgramsPrograma" 0..n: one per program
    // entry, then one hidden spare.
    const QList<QAction*>& programItems() const { return programItems_; }

signals:
    // A program entry was chosen from the Programs menu.
    void programChosen(const ProgramEntry& entry);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildProgramsMenu();
    QAction* addProgramItem();

    QMdiArea* mdiArea_ = nullptr;
    QMenu* programsMenu_ = nullptr;
    QList<ProgramEntry> programEntries_;
    QList<QAction*> programItems_;
};
