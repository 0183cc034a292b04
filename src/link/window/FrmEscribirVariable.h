#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace qarn {

class VariableService;

// The operator's hand write of one variable, opened from the variable list.
class FrmEscribirVariable : public QDialog {
    Q_OBJECT
public:
    FrmEscribirVariable(VariableService& service, const QString& variable, const QString& value,
                        QWidget* parent = nullptr);

    QLineEdit* txtVariable() const { return txtVariable_; }
    QLineEdit* txtValor() const { return txtValor_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* command1() const { return command1_; }

    // How an error is shown; a critical message box by default.
    void setMessenger(std::function<void(const QString&)> messenger) {
        messenger_ = std::move(messenger);
    }

private:
    void btnOK_Click();

    VariableService& service_;
    QLineEdit* txtVariable_;
    QLineEdit* txtValor_;
    QPushButton* btnOK_;
    QPushButton* command1_;
    std::function<void(const QString&)> messenger_;
};

} // namespace qarn
