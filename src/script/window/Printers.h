#pragma once

#include <QObject>
#include <QString>

namespace qarn {

// One printer of the system, as scripts read it.
class Printer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DeviceName READ DeviceName)
public:
    // An empty name stands for the system's default printer.
    explicit Printer(const QString& deviceName = {}, QObject* parent = nullptr);
    QString DeviceName() const;

private:
    QString name_;
};

// The system's printers, as scripts walk them: Count, Item(i) from 0.
class Printers : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
public:
    explicit Printers(QObject* parent = nullptr);
    int Count() const;
    // Null past the end.
    Q_INVOKABLE QObject* Item(int i);
};

} // namespace qarn
