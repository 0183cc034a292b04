#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace qarn {

// What the alarm windows ask the operator. On screen they are the usual
// boxes and the platform's colour dialog; tests answer them instead.
struct AlarmWindowDialogs {
    // A Yes/No question; true for Yes.
    std::function<bool(const QString& title, const QString& question)> confirm;
    // An information box, modal to the application; an empty title means the
    // application's name.
    std::function<void(const QString& title, const QString& text)> inform;
    // The colour picker opened on a colour; an invalid colour when cancelled.
    std::function<QColor(const QColor& initial)> chooseColour;

    static AlarmWindowDialogs onScreen(QWidget* parent);
};

} // namespace qarn
