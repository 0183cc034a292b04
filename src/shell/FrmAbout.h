#pragma once

#include <QDialog>

namespace qarn {

// The about window: which runtime this is. Modeless, one instance.
class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);
};

} // namespace qarn
