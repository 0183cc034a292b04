/*
 * Keeps the automatic login's user and password in the display settings, with the password sealed
 * by libsodium's secretbox. The key lives in a separate key file. key() reads that file or, when
 * it is missing, makes a random key and writes it atomically with owner-only permissions; seal and
 * open both depend on it and fail without it. read() accepts the legacy form once and rewrites it
 * sealed. Otherwise it opens the sealed form and flags the credentials as damaged when that fails.
 */
#include "link/AutoLoginStore.h"

#include "core/Configuracion.h"
#include "core/ProgramFolder.h"
#include "link/LegacyPasswordCode.h"

#include <QFile>
#include <QSaveFile>

#include <sodium.h>

namespace qarn {

namespace {
// Only values that start with this prefix are ever opened; anything else is rejected as
// unreadable.
const QString kSealedPrefix = QStringLiteral("sodium1:");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool sodiumReady() {
    // A function-local static runs sodium_init once per process, and C++ makes that first call
    // thread-safe.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

AutoLoginStore::AutoLoginStore(QString keyFile)
    : keyFile_(keyFile.isEmpty() ? ProgramFolder::file(QStringLiteral("Qarn_AutoLogin.key"))
                                 : std::move(keyFile)) {}

QString AutoLoginStore::passwordKey() {
    return QStringLiteral("Ultimo_Login_Ok_Contraseña");
}

QByteArray AutoLoginStore::key() const {
    if (!sodiumReady()) return {};
    QFile existing(keyFile_);
    if (existing.exists()) {
        // Whoever widened the permissions is overruled.
        if (existing.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
            existing.setPermissions(kOwnerOnly);
        if (!existing.open(QIODevice::ReadOnly)) return {};
        const QByteArray k = existing.readAll();
        // A key of the wrong length yields an empty key and is not replaced. Existing sealed
        // values are then reported damaged rather than resealed under a new key.
        return k.size() == crypto_secretbox_KEYBYTES ? k : QByteArray();
    }
    QByteArray k(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(k.data()));
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write never
    // leaves a partial key file.
    QSaveFile out(keyFile_);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.setPermissions(kOwnerOnly);
    out.write(k);
    if (!out.commit()) return {};
    // Permissions are set again on the committed file, whose name was only created by the rename.
    QFile::setPermissions(keyFile_, kOwnerOnly);
    return k;
}

QString AutoLoginStore::seal(const QString& password) const {
    if (password.isEmpty()) return {};
    const QByteArray k = key();
    if (k.isEmpty()) return {}; // never fall back to storing the password in clear
    const QByteArray plain = password.toUtf8();
    // The layout is the nonce, then the MAC and ciphertext. An 8-byte UTF-8 password takes 24 + 16
    // + 8 = 48 bytes, which is 64 Base64 characters after the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh random nonce on each seal means the same password seals to a different text each
    // time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          reinterpret_cast<const unsigned char*>(k.data()));
    return kSealedPrefix + QString::fromLatin1(box.toBase64());
}

std::optional<QString> AutoLoginStore::open(const QString& stored) const {
    // An empty stored value is an empty password, not a failure.
    if (stored.isEmpty()) return QString();
    if (!stored.startsWith(kSealedPrefix)) return std::nullopt;
    const QByteArray box = QByteArray::fromBase64(stored.mid(kSealedPrefix.size()).toLatin1());
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    const QByteArray k = key();
    // Anything shorter than nonce plus MAC, 40 bytes, is rejected before any decryption.
    if (k.isEmpty() || box.size() < overhead) return std::nullopt;
    QByteArray plain(box.size() - overhead, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    // Decryption fails when the MAC does not match, whether from a different key or from altered
    // bytes.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(k.data())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

AutoLoginStore::Credentials AutoLoginStore::read() const {
    Credentials c;
    c.user = Configuracion::ReadDisplaySetting(QString::fromLatin1(kUserKey), QString());
    const QString stored = Configuracion::ReadDisplaySetting(passwordKey(), QString());
    // A value that looks legacy but does not decode falls through to open(). It has no prefix, so
    // the credentials are flagged damaged.
    if (LegacyPasswordCode::looksLegacy(stored)) {
        if (const auto old = LegacyPasswordCode::decode(stored)) {
            c.password = *old;
            // Moved to the encrypted form the first time it is read.
            const QString sealed = seal(c.password);
            // If sealing fails, for example because there is no key, the legacy value is left as
            // it was.
            if (!sealed.isEmpty()) Configuracion::WriteDisplaySetting(passwordKey(), sealed);
            return c;
        }
    }
    if (const auto opened = open(stored))
        c.password = *opened;
    else
        c.damaged = true;
    return c;
}

void AutoLoginStore::save(const QString& user, const QString& password) const {
    Configuracion::WriteDisplaySetting(QString::fromLatin1(kUserKey), user);
    // seal() returns empty for an empty password or a missing key, so in both cases the stored
    // password is cleared.
    Configuracion::WriteDisplaySetting(passwordKey(), seal(password));
}

} // namespace qarn
