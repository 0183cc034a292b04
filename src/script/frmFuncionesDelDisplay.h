#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace qarn {

class VariableService;
struct LinkState;

// "MODULO" to display scripts: process variables, the session, the server's
// functions, INI files and format patterns. Holds no state of its own; every
// operation passes on what the service it wraps does.
class frmFuncionesDelDisplay : public QObject {
    Q_OBJECT
public:
    // How the login window is put into a mode and shown (modeless).
    struct LoginWindowCalls {
        std::function<void()> cambioDeUsuario;
        std::function<void()> cambioDeContrasena;
    };

    frmFuncionesDelDisplay(VariableService& variables, const LinkState& session,
                           LoginWindowCalls loginWindow, QObject* parent = nullptr);

    Q_INVOKABLE QVariant leer_var(const QString& nom);
    Q_INVOKABLE QVariant escribir_var(const QString& nom, const QVariant& Valor);
    Q_INVOKABLE double acceso(const QString& nom);
    Q_INVOKABLE QVariant login();
    Q_INVOKABLE QVariant cambiar_pass();
    Q_INVOKABLE QString user() const;
    Q_INVOKABLE QString zonas() const;
    Q_INVOKABLE QVariant ejec(const QString& Funcion);
    Q_INVOKABLE QString RINI(const QString& ruINI, const QString& scc, const QString& Keyini,
                             const QString& sDef);
    Q_INVOKABLE void WINI(const QString& ruINI, const QString& scc, const QString& Keyini,
                          const QString& Val);
    Q_INVOKABLE QString FORMATO(const QVariant& Texto, const QString& FORMATO_TEXTO);
    // Whether the link to the main server is up, and since when it is down
    // after a cut (Empty while it is up): what a display shows is frozen
    // from then on.
    Q_INVOKABLE bool EnlaceActivo() const;
    Q_INVOKABLE QVariant EnlaceCaidoDesde() const;

private:
    VariableService& variables_;
    const LinkState& session_;
    LoginWindowCalls loginWindow_;
};

} // namespace qarn
