#pragma once

#include <QString>

namespace qarn {

// Text handed to scripts inside double quotes: a quote in it is doubled, so
// an outside value can never end the literal and add code of its own.
inline QString scriptLiteral(const QString& text) {
    QString inner = text;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

} // namespace qarn
