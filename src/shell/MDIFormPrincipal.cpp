#include "shell/MDIFormPrincipal.h"

#include "core/ProgramFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>

MDIFormPrincipal::MDIFormPrincipal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIFormPrincipal"));
    setWindowTitle(QStringLiteral("Qarn"));
    mdiArea_ = new QMdiArea(this);
    setCentralWidget(mdiArea_);

    programsMenu_ = menuBar()->addMenu(QStringLiteral("Programas"));
    programsMenu_->setObjectName(QStringLiteral("MnuPrograms"));
    addProgramItem()->setVisible(false); // the design-time item 0
    BuildProgramsMenu();
}

QAction* MDIFormPrincipal::addProgramItem() {
    const auto index = programItems_.size();
    QAction* item = programsMenu_->addAction(QString());
    item->setObjectName(QStringLiteral("MnuProgramsPrograma"));
    item->setProperty("index", index);
    connect(item, &QAction::triggered, this, [this, index] {
        if (index < programEntries_.size())
            emit programChosen(programEntries_[index]);
    });
    programItems_.append(item);
    return item;
}

void MDIFormPrincipal::BuildProgramsMenu() {
    programEntries_ = readProgramEntries(ProgramFolder::file(QStringLiteral("Config_StartUp.ini")),
                                         ProgramFolder::executableName());
    for (qsizetype i = 0; i < programEntries_.size(); ++i) {
        QAction* item = programItems_[i];
        item->setText(programEntries_[i].titulo);
        item->setVisible(true);
        addProgramItem()->setVisible(false);
    }
}

void MDIFormPrincipal::closeEvent(QCloseEvent* event) {
    // The frame's close box does nothing: operators leave through the exit commands.
    event->ignore();
}
