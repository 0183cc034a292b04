#include "link/VariableService.h"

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
    if (r.slot != VariableFields::kValue) {
        // Limits and settings are only sent when they change; a value always
        // is, since writing it is a command to the plant.
        const VariableRecord* row = link_.table().row(r.id);
        if (row && row->fields[size_t(r.slot)] == text) return;
    }
    link_.enviarTramaEscritura(r.reference, text);
}

void VariableService::ejecutarFuncion(const QString& funcion) {
    link_.enviarTramaDeEjecutarFuncion(funcion);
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
