/*
 * Implements the history dialogs for the desktop, parenting each box and dialog to the given
 * window. It uses QMessageBox for the boxes, Qt's save dialog limited to .xlsx files, and
 * QDesktopServices to open the saved workbook.
 */
#include "history/window/HistoryDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace qarn {

void DesktopHistoryDialogs::critical(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Atencion"), text, QMessageBox::Ok,
                    parent_);
    // Only the critical box is application-modal; the information box keeps the default modality.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void DesktopHistoryDialogs::information(const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Atencion"), text, QMessageBox::Ok,
                    parent_);
    box.exec();
}

QString DesktopHistoryDialogs::saveFile(const QString& proposed) {
    // Qt returns an empty string on cancel, which the export reads as "do nothing".
    return QFileDialog::getSaveFileName(parent_, QStringLiteral("Exportar a Excel"), proposed,
                                        QStringLiteral("Libro de Excel (*.xlsx)"));
}

void DesktopHistoryDialogs::open(const QString& path) {
    // Without an application for workbooks the file simply stays saved.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace qarn
