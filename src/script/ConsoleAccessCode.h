#pragma once

#include <QString>

namespace qarn {

// The code that opens a display's code console. It is the "Display" setting
// "CLAVE_CONSOLA" (default "TELQOR"), so a site can change it. The setting
// may hold the code itself, or a password hash made with libsodium's
// crypto_pwhash_str (text starting with "$argon2") so that the code is not
// kept in the clear. Letter case counts. An empty setting opens nothing.
class ConsoleAccessCode {
public:
    static constexpr auto kSettingKey = "CLAVE_CONSOLA";
    static constexpr auto kDefault = "TELQOR";

    // The setting, read now (so a changed file applies at the next try).
    static QString setting();

    // Whether `entered` opens the console for the setting's value.
    static bool accepts(const QString& entered, const QString& setting);
    static bool accepts(const QString& entered) { return accepts(entered, setting()); }
};

} // namespace qarn
