#pragma once

#include "alarms/window/AlarmWindowDialogs.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qarn {

class AlarmMonitor;

// The alarm monitor's settings window: the six colours (a click on a colour
// opens the colour picker), the list's two filters (applied as soon as a box
// is clicked) and the alarm server's address. Closing it makes the colours
// current and saves them with the address, which the running link takes at once.
class FrmSetearColores : public QDialog {
    Q_OBJECT
public:
    FrmSetearColores(AlarmMonitor& monitor, AlarmWindowDialogs dialogs, QWidget* parent = nullptr);

    // Clicking a colour label: the picker opens on its colour (DevolverColor)
    // and the chosen colour goes on the label.
    void pickColour(QLabel* label);
    QColor labelColour(const QLabel* label) const;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addColour(const char* name, const QString& text, quint32 bgr);
    void setLabelColour(QLabel* label, const QColor& colour);

    AlarmMonitor& monitor_;
    AlarmWindowDialogs dialogs_;
    QList<QLabel*> labels_; // in the order of the colours file
    QCheckBox* onlyActive_ = nullptr;
    QCheckBox* disconnected_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    bool saved_ = false;
};

} // namespace qarn
