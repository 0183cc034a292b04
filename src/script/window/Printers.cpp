#include "script/window/Printers.h"

#include <QPrinterInfo>

namespace qarn {

Printer::Printer(const QString& deviceName, QObject* parent) : QObject(parent), name_(deviceName) {}

QString Printer::DeviceName() const {
    return name_.isEmpty() ? QPrinterInfo::defaultPrinterName() : name_;
}

Printers::Printers(QObject* parent) : QObject(parent) {}

int Printers::Count() const {
    return int(QPrinterInfo::availablePrinterNames().size());
}

QObject* Printers::Item(int i) {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (i < 0 || i >= names.size()) return nullptr;
    // One object per printer, however often scripts ask for it.
    const QString key = QStringLiteral("printer:") + names.at(i);
    if (auto* known = findChild<Printer*>(key, Qt::FindDirectChildrenOnly)) return known;
    auto* printer = new Printer(names.at(i), this);
    printer->setObjectName(key);
    return printer;
}

} // namespace qarn
