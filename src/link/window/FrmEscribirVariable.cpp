/*
 * A small dialog where the operator types a variable reference and a value and sends them as one
 * write through VariableService; OK checks, converts and closes, while Cancelar only rejects.
 */
#include "link/window/FrmEscribirVariable.h"

#include "core/Idiomas.h"
#include "link/VariableService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace qarn {

FrmEscribirVariable::FrmEscribirVariable(VariableService& service, const QString& variable,
                                         const QString& value, QWidget* parent)
    : QDialog(parent), service_(service), txtVariable_(new QLineEdit(variable, this)),
      txtValor_(new QLineEdit(value, this)), btnOK_(new QPushButton(QStringLiteral("OK"), this)),
      command1_(new QPushButton(QStringLiteral("Cancelar"), this)) {
    setObjectName(QStringLiteral("FrmEscribirVariable"));
    setWindowTitle(QStringLiteral("Escribir Variable"));
    txtVariable_->setObjectName(QStringLiteral("txtVariable"));
    txtValor_->setObjectName(QStringLiteral("txtValor"));
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    command1_->setObjectName(QStringLiteral("Command1"));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Variable"), txtVariable_);
    form->addRow(QStringLiteral("Valor"), txtValor_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK_);
    buttons->addWidget(command1_);
    form->addRow(buttons);

    // Held as a replaceable function so that setMessenger can swap the message box for another way
    // of showing errors.
    messenger_ = [this](const QString& text) {
        QMessageBox::critical(this, QStringLiteral("Atencion"), text);
    };
    connect(btnOK_, &QPushButton::clicked, this, &FrmEscribirVariable::btnOK_Click);
    connect(command1_, &QPushButton::clicked, this, &QDialog::reject);
    AplicarIdioma(this);
}

void FrmEscribirVariable::btnOK_Click() {
    const QString reference = txtVariable_->text().trimmed();
    const QString value = txtValor_->text();
    if (reference.isEmpty() || value.isEmpty()) {
        messenger_(QStringLiteral("Error, Campos Vacios"));
        return;
    }
    bool numeric = false;
    // A value that parses as a number goes as a double, so valueText sends "5.0" as "5"; anything
    // else goes as typed, untrimmed.
    const double number = value.trimmed().toDouble(&numeric);
    service_.escribirVariable(reference, numeric ? QVariant(number) : QVariant(value));
    // Closes even when the write fails to resolve or is refused, since escribirVariable reports
    // those itself.
    accept();
}

} // namespace qarn
