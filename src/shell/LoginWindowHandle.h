#pragma once

#include <QString>

namespace qarn {

// The login window operations the main window and the registry call.
class LoginWindowHandle {
public:
    virtual ~LoginWindowHandle() = default;
    virtual void habilitar_ControlesPorCambioDeUsuario() = 0;
    virtual void habilitar_ControlesPorCambioDeContrasena() = 0;
    // Appends a line to the window's event box.
    virtual void mostrarEvento(const QString& text) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void sendToBack() = 0;
};

} // namespace qarn
