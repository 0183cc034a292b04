#include "link/VariableService.h"

#include "core/AuditTrail.h"
#include "core/EventLog.h"
#include "link/ConnectionManager.h"
#include "link/ErrorReporter.h"

#include <cmath>

namespace qarn {

VariableService::Resolved VariableService::resolve(const QString& referencia, bool forWrite) const {
    Resolved r;
    r.reference = referencia;
    if (!r.reference.contains(u'.')) r.reference += QStringLiteral(".VALUE");
    const QStringList parts = r.reference.split(u'.');
    if (parts.size() != 2) {
        r.error = QStringLiteral("No existe la variable, error en el nombre ") + r.reference;
        return r;
    }
    const DotFields& table = link_.table();
    const double id = table.mapa1().lookUp(parts[0]);
    if (id < 0) {
        r.error = QStringLiteral("No existe la variable ") + parts[0];
        return r;
    }
    const double slot = table.mapaDotField().lookUp(parts[1]);
    if (slot < 0) {
        r.error = QStringLiteral("Error al leer ") + parts[0] + u'\n' +
                  (forWrite ? QStringLiteral("Error en: .") : QStringLiteral("Error en: ")) +
                  parts[1];
        return r;
    }
    r.id = qint64(id);
    r.slot = int(slot);
    return r;
}

void VariableService::report(const QString& title, const QString& error) {
    if (reporter_)
        reporter_->reportError(title, error, QString());
    else
        WriteEventLog(title + QStringLiteral(": ") + error);
}

QVariant VariableService::leerVariable(const QString& referencia) {
    if (referencia.isEmpty()) return {};
    const Resolved r = resolve(referencia, false);
    if (!r.error.isEmpty()) {
        report(QStringLiteral("Error Funcion: Leer Variable"), r.error);
        return {};
    }
    const VariableRecord* row = link_.table().row(r.id);
    if (!row) return QString();
    const QString& content = row->fields[size_t(r.slot)];
    bool numeric = false;
    const double number = content.trimmed().toDouble(&numeric);
    if (!content.isEmpty() && numeric) return number;
    return content;
}

void VariableService::escribirVariable(const QString& referencia, const QVariant& valor) {
    if (referencia.isEmpty()) return;
    const Resolved r = resolve(referencia, true);
    if (!r.error.isEmpty()) {
        report(QStringLiteral("Error Funcion: Escribir Variable"), r.error);
        return;
    }
    const QString text = valueText(valor);
    const VariableRecord* row = link_.table().row(r.id);
    const QString old = row ? row->fields[size_t(r.slot)] : QString();
    // Limits and settings are only sent when they change; a value always
    // is, since writing it is a command to the plant.
    if (r.slot != VariableFields::kValue && row && old == text) return;
    AuditEntry entry{
        .event = AuditEvent::Write, .target = r.reference, .oldValue = old, .newValue = text};
    admitOrder(entry, r.reference + QStringLiteral(" = ") + text,
               [link = &link_, reference = r.reference, text] {
                   link->enviarTramaEscritura(reference, text);
               });
}

void VariableService::ejecutarFuncion(const QString& funcion) {
    AuditEntry entry{.event = AuditEvent::Execute, .target = funcion};
    admitOrder(entry, QStringLiteral("[EXECUTE]") + funcion,
               [link = &link_, funcion] { link->enviarTramaDeEjecutarFuncion(funcion); });
}

namespace {
// Never queued for later: replaying an old order to a plant when the link
// comes back is worse than not sending it.
void refuse(ConnectionManager& link, AuditEntry entry, const QString& order) {
    entry.detail = entry.event + QStringLiteral(": sin conexion");
    entry.event = AuditEvent::Refused;
    WriteAudit(entry);
    link.refuseOrder(order);
}
} // namespace

void VariableService::admitOrder(AuditEntry& entry, const QString& order,
                                 std::function<void()> send) {
    entry.user = link_.state().lastUser;
    entry.display = AuditOrigin::current();
    if (!link_.socketConnected()) {
        refuse(link_, entry, order);
        return;
    }
    // On disk before it is on the wire: the order goes once its entry is
    // synced, off this thread. One that cannot be audited still goes, since
    // the plant needs it more than the file does.
    WriteAuditThenSend(entry, &link_, [link = &link_, entry, order, send = std::move(send)] {
        // The link may have fallen in the moment the entry took: then the
        // order is refused after all, and the operator told so.
        if (link->socketConnected())
            send();
        else
            refuse(*link, entry, order);
    });
}

QString VariableService::valueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        // As the scripting language prints them.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace qarn
