/*
 * Test helper that turns a few chosen field values into the bar-separated text read by the alarm
 * record cutter. The remaining fields are fixed: the description is the variable plus " alto",
 * followed by three constant texts, so each test sets only what it checks.
 */
#pragma once

#include <QString>
#include <QStringList>

// Builds alarm records as the alarm server writes them: 13 fields, each
// followed by "|".
struct WireRecord {
    QString users;
    QString variable;
    QString activa = QStringLiteral("1");
    QString reconocida = QStringLiteral("3");
    QString activation = QStringLiteral("2026-12-13 07:30:00");
    QString deactivation;
    QString acknowledged;
    QString value = QStringLiteral("97.5");
    QString acknowledgedBy;

    // The field order is fixed. join puts a bar between fields, and one more is added, so every
    // record ends with a bar even when acknowledgedBy is empty.
    QString text() const {
        const QStringList fields{users,
                                 variable,
                                 variable + QStringLiteral(" alto"),
                                 QStringLiteral("Nivel"),
                                 QStringLiteral("Proceso"),
                                 QStringLiteral("Planta 1"),
                                 activa,
                                 reconocida,
                                 value,
                                 activation,
                                 deactivation,
                                 acknowledged,
                                 acknowledgedBy};
        return fields.join(QLatin1Char('|')) + QLatin1Char('|');
    }
};
