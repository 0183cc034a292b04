/*
 * Looks through the kernel's LED folders named with "capslock" and answers true at the first whose
 * brightness reads other than "0".
 */
#include "platform/CapsLock.h"

#include <QDir>
#include <QFile>

namespace qarn {

bool CapsLockOn() {
    const QDir leds(QStringLiteral("/sys/class/leds"));
    for (const QString& name :
         leds.entryList({QStringLiteral("*capslock*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        // Unreadable LEDs are skipped.
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed() != "0")
            return true;
    }
    return false;
}

} // namespace qarn
