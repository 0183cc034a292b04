/*
 * Forwards each MODULO call a script makes: variable reads, writes and server functions to
 * VariableService, zone checks to consultarZona with the session, login and password changes to
 * the optional login-window callbacks, and INI and format calls to ScriptFunctions. Session values
 * are read from the referenced LinkState at the moment of each call, so scripts see its current
 * contents. The service and the session are held by reference and must outlive this object.
 */
#include "script/frmFuncionesDelDisplay.h"

#include "link/LinkState.h"
#include "link/VariableService.h"
#include "link/ZoneCheck.h"
#include "script/ScriptFunctions.h"

namespace qarn {

frmFuncionesDelDisplay::frmFuncionesDelDisplay(VariableService& variables, const LinkState& session,
                                               LoginWindowCalls loginWindow, QObject* parent)
    : QObject(parent), variables_(variables), session_(session),
      loginWindow_(std::move(loginWindow)) {
    setObjectName(QStringLiteral("frmFuncionesDelDisplay"));
}

QVariant frmFuncionesDelDisplay::leer_var(const QString& nom) {
    return variables_.leerVariable(nom);
}

QVariant frmFuncionesDelDisplay::escribir_var(const QString& nom, const QVariant& Valor) {
    variables_.escribirVariable(nom, Valor);
    // Scripts receive Empty; the write's outcome is not passed back.
    return {};
}

double frmFuncionesDelDisplay::acceso(const QString& nom) {
    // The zone name and the current session go to consultarZona, whose number is returned as is.
    return consultarZona(nom, session_);
}

QVariant frmFuncionesDelDisplay::login() {
    // An unset callback makes the call do nothing, still answering Empty.
    if (loginWindow_.cambioDeUsuario) loginWindow_.cambioDeUsuario();
    return {};
}

QVariant frmFuncionesDelDisplay::cambiar_pass() {
    // As with login, an unset callback is skipped and Empty comes back.
    if (loginWindow_.cambioDeContrasena) loginWindow_.cambioDeContrasena();
    return {};
}

QString frmFuncionesDelDisplay::user() const {
    return session_.User_Logueado;
}

QString frmFuncionesDelDisplay::zonas() const {
    return session_.Zonas_Habilitadas;
}

QVariant frmFuncionesDelDisplay::ejec(const QString& Funcion) {
    // The server function is asked for by name only; scripts get Empty whatever it does.
    variables_.ejecutarFuncion(Funcion);
    return {};
}

QString frmFuncionesDelDisplay::RINI(const QString& ruINI, const QString& scc,
                                     const QString& Keyini, const QString& sDef) {
    return ScriptFunctions::RINI(ruINI, scc, Keyini, sDef);
}

void frmFuncionesDelDisplay::WINI(const QString& ruINI, const QString& scc, const QString& Keyini,
                                  const QString& Val) {
    ScriptFunctions::WINI(ruINI, scc, Keyini, Val);
}

QString frmFuncionesDelDisplay::FORMATO(const QVariant& Texto, const QString& FORMATO_TEXTO) {
    return ScriptFunctions::FORMATO(Texto, FORMATO_TEXTO);
}

bool frmFuncionesDelDisplay::EnlaceActivo() const {
    return session_.conectadoAlServidor;
}

QVariant frmFuncionesDelDisplay::EnlaceCaidoDesde() const {
    // An invalid linkLostAt answers an invalid QVariant, Empty to scripts, rather than an invalid
    // date and time.
    return session_.linkLostAt.isValid() ? QVariant(session_.linkLostAt) : QVariant();
}

} // namespace qarn
