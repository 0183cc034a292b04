#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace qarn {

// The system's printers: their device names in the system's order and the
// default one. Tests give a list of their own, so no printer is needed.
struct PrinterList {
    std::function<QStringList()> names;
    std::function<QString()> defaultName;

    // The printers Qt finds on this machine.
    static PrinterList system();
};

// The station's current printer, and the printer operations of scripts'
// "Func". The current printer is the system's default until a script picks
// another; a bad index leaves it as it is, silently.
class PrinterChoice : public QObject {
    Q_OBJECT
public:
    explicit PrinterChoice(PrinterList printers = PrinterList::system(), QObject* parent = nullptr);

    const PrinterList& printers() const { return printers_; }
    QString current() const;

    // Fills a combo box of a display with the device name of every printer,
    // in list order, and selects the current one. Anything but a combo box is
    // left alone.
    Q_INVOKABLE void ImpresorasEnCombo(QObject* combo);
    // Printer number `index` (from 0) of the list becomes the current one.
    Q_INVOKABLE void SeleccionarImpresora(int index);

private:
    PrinterList printers_;
    QString chosen_;
};

// One printer of the system, as scripts read it: a named one (an empty name
// is the system's default), or the station's current printer (scripts'
// "Printer").
class Printer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DeviceName READ DeviceName)
public:
    explicit Printer(const QString& deviceName, QObject* parent = nullptr);
    explicit Printer(const PrinterChoice* current, QObject* parent = nullptr);
    QString DeviceName() const;

private:
    QString name_;
    const PrinterChoice* current_ = nullptr;
};

// The system's printers, as scripts walk them: Count, Item(i) from 0.
class Printers : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
public:
    explicit Printers(PrinterList printers = PrinterList::system(), QObject* parent = nullptr);
    int Count() const;
    // Null past the end.
    Q_INVOKABLE QObject* Item(int i);

private:
    PrinterList printers_;
};

} // namespace qarn
