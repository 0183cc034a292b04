/*
 * Builds the link settings and the frame separators from the Display section, falling back to
 * built-in values wherever the file's text cannot be used.
 */
#include "core/ConnectionSettings.h"

#include "core/Configuracion.h"

namespace qarn {

namespace {
// The default goes in as text so the Display reader can write it back; a value that is not an
// integer after trimming, such as "5s", yields the default rather than 0.
int readNumber(const QString& key, int defaultValue) {
    bool ok = false;
    const int value =
        Configuracion::ReadDisplaySetting(key, QString::number(defaultValue)).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}
} // namespace

ConnectionSettings ConnectionSettings::read() {
    ConnectionSettings s;
    s.serverAddress = Configuracion::ReadDisplaySetting(QStringLiteral("IP_Del_Servidor"),
                                                        QStringLiteral("127.0.0.1"));
    s.serverPort = Configuracion::ReadDisplaySetting(QStringLiteral("Puerto_del_Servidor"),
                                                     QStringLiteral("1300"));
    s.keepAliveSeconds = readNumber(QStringLiteral("Segundos_KeepALive"), 5);
    s.keepAliveRetries = readNumber(QStringLiteral("Reintentos_KeepALive"), 3);
    return s;
}

FrameSeparators FrameSeparators::read() {
    FrameSeparators s;
    // The member initialisers "#" and "#VAR#" serve as the defaults, so a new file gets them
    // written back; a key set empty in the file is not rewritten there and is replaced only in
    // memory below.
    s.field =
        Configuracion::ReadDisplaySetting(QStringLiteral("Desde Servidor Separador 1"), s.field);
    s.variables = Configuracion::ReadDisplaySetting(
        QStringLiteral("Desde Servidor Separador Variables"), s.variables);
    // An empty separator would cut every frame at every character.
    if (s.field.isEmpty()) s.field = FrameSeparators().field;
    if (s.variables.isEmpty()) s.variables = FrameSeparators().variables;
    return s;
}

} // namespace qarn
