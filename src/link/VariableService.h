#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace qarn {

class ConnectionManager;
class ErrorReporter;
struct AuditEntry;

// Reading and writing process variables by reference text ("tank1",
// "tank1.hha"). Reads come from the variable table; writes go to the server as
// write frames and change the table only when the server sends the value back.
// Every order (write, execute) is audited before it goes out, so it goes out a
// moment after it is asked, from the message loop; while the link is down an
// order is refused, audited as such and told to the operator.
class VariableService {
public:
    explicit VariableService(ConnectionManager& link) : link_(link) {}

    void setErrorReporter(ErrorReporter* reporter) { reporter_ = reporter; }

    // The field's content: a non-empty number as a double, anything else as
    // the stored text; empty (an invalid QVariant) for an empty reference or
    // an error, which is reported.
    QVariant leerVariable(const QString& referencia);
    void escribirVariable(const QString& referencia, const QVariant& valor);
    void ejecutarFuncion(const QString& funcion);

    // The text a value travels as: numbers in the invariant format.
    static QString valueText(const QVariant& value);

private:
    struct Resolved {
        QString reference; // completed with ".VALUE"
        qint64 id = -1;
        int slot = -1;
        QString error;
    };
    Resolved resolve(const QString& referencia, bool forWrite) const;
    void report(const QString& title, const QString& error);
    // Audits the order and has `send` run once the entry is on disk; while
    // the link is down, refuses it instead.
    void admitOrder(AuditEntry& entry, const QString& order, std::function<void()> send);

    ConnectionManager& link_;
    ErrorReporter* reporter_ = nullptr;
};

} // namespace qarn
