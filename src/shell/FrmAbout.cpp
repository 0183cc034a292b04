#include "shell/FrmAbout.h"

#include "core/Idiomas.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qarn {

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("Acerca de Qarn"));
    auto* layout = new QVBoxLayout(this);
    auto* text =
        new QLabel(QStringLiteral("<b>Qarn</b> %1<br>Estación de operador para plantas HMI/SCADA")
                       .arg(QCoreApplication::applicationVersion()),
                   this);
    text->setObjectName(QStringLiteral("LblVersion"));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    AplicarIdioma(this);
}

} // namespace qarn
