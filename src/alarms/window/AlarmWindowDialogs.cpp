/*
 * Builds the on-screen answers to the alarm windows' questions. Each function holds its parent
 * through a QPointer, so a box opened after the parent is gone gets a null parent rather than a
 * dangling one.
 */
#include "alarms/window/AlarmWindowDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPointer>

namespace qarn {

AlarmWindowDialogs AlarmWindowDialogs::onScreen(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    AlarmWindowDialogs d;
    d.confirm = [owner](const QString& title, const QString& question) {
        return QMessageBox::question(owner, title, question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    d.inform = [owner](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Information,
                        title.isEmpty() ? QApplication::applicationName() : title, text,
                        QMessageBox::Ok, owner);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    };
    d.chooseColour = [owner](const QColor& initial) {
        // A cancelled picker returns an invalid colour.
        return QColorDialog::getColor(initial, owner);
    };
    return d;
}

} // namespace qarn
