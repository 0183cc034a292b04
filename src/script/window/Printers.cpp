/*
 * Printer access for scripts, built on a PrinterList of two callbacks, so every call reads the
 * system anew. PrinterChoice keeps the chosen name, empty meaning the default; Printer reports a
 * fixed name or the choice's current one; Printers exposes the list by index, with one cached
 * Printer child per name.
 */
#include "script/window/Printers.h"

#include "display/window/ComboBoxControl.h"

#include <QPrinterInfo>

#include <utility>

namespace qarn {

PrinterList PrinterList::system() {
    return {[] { return QPrinterInfo::availablePrinterNames(); },
            [] { return QPrinterInfo::defaultPrinterName(); }};
}

PrinterChoice::PrinterChoice(PrinterList printers, QObject* parent)
    : QObject(parent), printers_(std::move(printers)) {}

QString PrinterChoice::current() const {
    // The name is kept, not the index, so reordering the system list keeps the choice.
    return chosen_.isEmpty() ? printers_.defaultName() : chosen_;
}

void PrinterChoice::ImpresorasEnCombo(QObject* combo) {
    auto* box = qobject_cast<ComboBoxControl*>(combo);
    if (!box) return;
    box->Clear();
    const QStringList names = printers_.names();
    for (const QString& name : names)
        box->AddItem(name);
    const QString selected = current();
    // Nothing is selected when the current name is not in the list.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i) == selected) {
            box->setListIndex(i);
            break;
        }
    }
}

void PrinterChoice::SeleccionarImpresora(int index) {
    // The list is read again, so the index refers to the list as it is now.
    const QStringList names = printers_.names();
    if (index < 0 || index >= names.size()) return;
    chosen_ = names.at(index);
}

Printer::Printer(const QString& deviceName, QObject* parent) : QObject(parent), name_(deviceName) {}

Printer::Printer(const PrinterChoice* current, QObject* parent)
    : QObject(parent), current_(current) {}

QString Printer::DeviceName() const {
    if (current_) return current_->current();
    return name_.isEmpty() ? QPrinterInfo::defaultPrinterName() : name_;
}

Printers::Printers(PrinterList printers, QObject* parent)
    : QObject(parent), printers_(std::move(printers)) {}

int Printers::Count() const {
    return int(printers_.names().size());
}

QObject* Printers::Item(int i) {
    const QStringList names = printers_.names();
    if (i < 0 || i >= names.size()) return nullptr;
    // One object per printer, however often scripts ask for it.
    const QString key = QStringLiteral("printer:") + names.at(i);
    if (auto* known = findChild<Printer*>(key, Qt::FindDirectChildrenOnly)) return known;
    auto* printer = new Printer(names.at(i), this);
    printer->setObjectName(key);
    return printer;
}

} // namespace qarn
