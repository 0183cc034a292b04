/*
 * Checks a code typed at a display's console against the configured setting, either by verifying
 * it against a libsodium argon2 password hash or by comparing plain text through fixed-size
 * digests.
 */
#include "script/ConsoleAccessCode.h"

#include "core/Configuracion.h"

#include <sodium.h>

namespace qarn {

namespace {

bool sodiumReady() {
    // The static local runs sodium_init once per process; if it fails, every later check refuses.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Compared as digests of one size: the time a refusal takes tells nothing
// about the code, neither where it differs nor how long it is.
bool sameText(const QByteArray& a, const QByteArray& b) {
    unsigned char da[crypto_generichash_BYTES];
    unsigned char db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.constData()),
                       static_cast<unsigned long long>(a.size()), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.constData()),
                       static_cast<unsigned long long>(b.size()), nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

} // namespace

QString ConsoleAccessCode::setting() {
    return Configuracion::ReadDisplaySetting(QString::fromLatin1(kSettingKey),
                                             QString::fromLatin1(kDefault));
}

bool ConsoleAccessCode::accepts(const QString& entered, const QString& setting) {
    // An empty setting refuses before the entered code is looked at, whatever was typed.
    if (setting.isEmpty() || !sodiumReady()) return false;
    const QByteArray code = entered.toUtf8();
    if (setting.startsWith(QLatin1String("$argon2"))) {
        const QByteArray hash = setting.toLatin1();
        // crypto_pwhash_str_verify expects a NUL-terminated string that fits in
        // crypto_pwhash_STRBYTES, so a longer setting is refused without verifying.
        if (hash.size() >= crypto_pwhash_STRBYTES) return false;
        return crypto_pwhash_str_verify(hash.constData(), code.constData(),
                                        static_cast<unsigned long long>(code.size())) == 0;
    }
    return sameText(code, setting.toUtf8());
}

} // namespace qarn
