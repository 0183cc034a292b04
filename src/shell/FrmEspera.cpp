#include "shell/FrmEspera.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace qarn {

FrmEspera::FrmEspera(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("FrmEspera"));
    setWindowTitle(QStringLiteral("Qarn"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        LblMensajeEspera[i] = new QLabel(this);
        LblMensajeEspera[i]->setObjectName(QStringLiteral("LblMensajeEspera_%1").arg(i));
        layout->addWidget(LblMensajeEspera[i]);
    }
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(360);
}

QString FrmEspera::firstLine(const QString& text) {
    QString line = text;
    line.remove(QStringLiteral(".dis"), Qt::CaseInsensitive);
    return line.toUpper();
}

WaitWindowOnScreen::~WaitWindowOnScreen() {
    CloseWaitWindow();
}

void WaitWindowOnScreen::ShowWaitWindow() {
    CloseWaitWindow();
    window_ = new FrmEspera;
    window_->show();
}

void WaitWindowOnScreen::SetWaitMaximum(double count) {
    if (!window_) return;
    // The bar counts in int; a project of more objects than that still loads.
    const double bounded =
        std::clamp(std::floor(count), 0.0, double(std::numeric_limits<int>::max()));
    window_->progressBar()->setMaximum(int(bounded));
}

void WaitWindowOnScreen::AdvanceWait() {
    if (window_) {
        QProgressBar* bar = window_->progressBar();
        if (bar->value() + 1 <= bar->maximum())
            bar->setValue(bar->value() + 1);
        else
            bar->setValue(bar->minimum());
    }
    QCoreApplication::processEvents();
}

void WaitWindowOnScreen::SetWaitMessage(const QString& line1, const QString& line2) {
    if (!window_) return;
    const QString texts[2] = {FrmEspera::firstLine(line1), line2.toUpper()};
    for (int i = 0; i < 2; ++i) {
        window_->message(i)->setText(texts[i]);
        window_->message(i)->adjustSize();
    }
}

void WaitWindowOnScreen::CloseWaitWindow() {
    if (window_) window_->close();
    window_ = nullptr;
}

} // namespace qarn
