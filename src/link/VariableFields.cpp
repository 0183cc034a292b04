/*
 * Provides the named field slots, the 35 headers of the variable list and the texts of the status
 * codes. kNamedFields binds 26 names to slots. Slots 4, 6, 17, 25 and 26 have no name here.
 * descripcion_StatusDeVariables joins the raw status with its text. For example, "5" gives "(5)
 * OK", while "7" and "abc" both give only the code in parentheses followed by a space.
 */
#include "link/VariableFields.h"

namespace qarn {

namespace VariableFields {

const std::array<NamedField, 26> kNamedFields = {{
    {"value", 0},
    {"status", 1},
    {"ValueOnDriver", 2},
    {"Date", 3},
    {"dirfisica", 5},
    {"operacion", 7},
    {"OperacionE", 8},
    {"desc", 9},
    {"hiscantlectpromediar", 10},
    {"hisdesvioultivalorhis", 11},
    {"hisgrabacionportiempo", 12},
    {"valdefecto", 13},
    {"alarmhabilitada", 14},
    {"bandamuerta", 15},
    {"categoria", 16},
    {"funcion", 18},
    {"hha", 19},
    {"ha", 20},
    {"la", 21},
    {"lla", 22},
    {"EsAlarmaDigital", 23},
    {"EsActivaEnOff", 24},
    {"HabilitoSms", 27},
    {"AvisarEnEstadoOK", 28},
    {"TextoSms", 29},
    {"grupo", 30},
}};

// One header per list column, in column order, which is 35 entries matching kColumnCount. The last
// three are blank.
QStringList columnHeaders() {
    return {QStringLiteral("Id"),
            QStringLiteral("Nombre"),
            QStringLiteral("Value"),
            QStringLiteral("Estatus"),
            QStringLiteral("Valor en driver"),
            QStringLiteral("Fecha Hora"),
            QStringLiteral("Tipo"),
            QStringLiteral("Direccion"),
            QStringLiteral("Servidor"),
            QStringLiteral("Operacion (L)"),
            QStringLiteral("Operacion (E)"),
            QStringLiteral("Descripcion"),
            QStringLiteral("HisPromedio"),
            QStringLiteral("HisDesvio"),
            QStringLiteral("HistTiempo"),
            QStringLiteral("Valor Por Defecto"),
            QStringLiteral("Alarm Habilitada"),
            QStringLiteral("Banda Muerta"),
            QStringLiteral("Categoria"),
            QStringLiteral("Ubicacion"),
            QStringLiteral("Funcion"),
            QStringLiteral("HHA"),
            QStringLiteral("HA"),
            QStringLiteral("LA"),
            QStringLiteral("LLA"),
            QStringLiteral("Es Alarma digital"),
            QStringLiteral("Activa en OFF"),
            QStringLiteral("Avisar User"),
            QStringLiteral("Habilito SMS"),
            QStringLiteral("Avisar en Estado OK"),
            QStringLiteral("Texto SMS"),
            QStringLiteral("Grupo"),
            QString(),
            QString(),
            QString()};
}

// Codes 0 and 10 both read "BAD". Codes 6, 7 and 11, negative codes and codes above 13 give an
// empty text.
QString statusText(int code) {
    switch (code) {
    case 0:
        return QStringLiteral("BAD");
    case 1:
        return QStringLiteral("LL");
    case 2:
        return QStringLiteral("L");
    case 3:
        return QStringLiteral("H");
    case 4:
        return QStringLiteral("HH");
    case 5:
        return QStringLiteral("OK");
    case 8:
        return QStringLiteral("Activa OFF");
    case 9:
        return QStringLiteral("Activa ON");
    case 10:
        return QStringLiteral("BAD");
    case 12:
        return QStringLiteral("Error de dispositivo");
    case 13:
        return QStringLiteral("Desconexion con dispositivos");
    default:
        return {};
    }
}

// The code is parsed after trimming, but the untrimmed text is what appears inside the
// parentheses. A status that fails to parse gets no text.
QString descripcion_StatusDeVariables(const QString& estado) {
    bool ok = false;
    const int code = estado.trimmed().toInt(&ok);
    return u'(' + estado + QStringLiteral(") ") + (ok ? statusText(code) : QString());
}

} // namespace VariableFields

} // namespace qarn
