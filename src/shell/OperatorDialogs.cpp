/*
 * Shows the operator's boxes and file dialogs with real Qt widgets over the stored parent. Each
 * message box runs its own event loop in exec and is application-modal, so the call returns only
 * once the operator has answered. File dialogs return the chosen path, or an empty string when
 * cancelled.
 */
#include "shell/OperatorDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace qarn {

namespace {
// The station's boxes must be answered before anything else of the runtime.
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
} // namespace

bool MessageBoxDialogs::confirm(const QString& title, const QString& text) {
    // No is the default button, so pressing Enter without choosing declines; only an explicit Yes
    // returns true.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::critical(const QString& title, const QString& text) {
    showBox(parent_, QMessageBox::Critical, title, text);
}

void MessageBoxDialogs::warning(const QString& title, const QString& text) {
    showBox(parent_, QMessageBox::Warning, title, text);
}

void MessageBoxDialogs::information(const QString& title, const QString& text) {
    showBox(parent_, QMessageBox::Information, title, text);
}

QString MessageBoxDialogs::chooseFile(const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, title, QString(), filter);
}

QString MessageBoxDialogs::chooseSaveFile(const QString& title, const QString& filter,
                                          const QString& proposedName) {
    // The proposed name in the operator's documents folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // QDir::filePath joins the documents folder with the proposed name, e.g.
    // "<documents>/report.csv"; an absolute proposed name is kept as given.
    return QFileDialog::getSaveFileName(parent_, title, QDir(folder).filePath(proposedName),
                                        filter);
}

} // namespace qarn
