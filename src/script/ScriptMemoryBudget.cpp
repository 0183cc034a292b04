/*
 * Turns the megabytes setting into bytes: read supplies the stored text and fromSetting checks it.
 */
#include "script/ScriptMemoryBudget.h"

#include "core/Configuracion.h"

namespace qarn {

namespace ScriptMemoryBudget {

size_t fromSetting(const QString& text) {
    bool ok = false;
    const qlonglong megabytes = text.trimmed().toLongLong(&ok);
    // Non-numbers, zero, negatives and anything above 1048576 MB fall back to the default; 512
    // gives 512 << 20 = 536870912 bytes.
    if (!ok || megabytes <= 0 || megabytes > (qlonglong{1} << 20))
        return size_t(kDefaultMegabytes) << 20;
    return size_t(megabytes) << 20;
}

size_t read() {
    return fromSetting(Configuracion::ReadDisplaySetting(QString::fromLatin1(kSettingKey),
                                                         QString::number(kDefaultMegabytes)));
}

} // namespace ScriptMemoryBudget

} // namespace qarn
