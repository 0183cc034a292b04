#pragma once

#include <QString>
#include <QtGlobal>

namespace qarn {

// The text the code console shows for a display: what was declared to its
// script host, in the order it was declared, with a running number per entry.
class DeclarationLog {
public:
    // One entry: the text, or "Se Declaro Control: " + control (+ its code
    // entry), or "Se Declaro Codigo: " + code; a title stands between rules
    // and takes no number.
    void Agregar_AL_HELP_Consola(const QString& Texto, const QString& NOMControl = {},
                                 const QString& CodigoControl = {}, const QString& Funciones = {},
                                 bool EsTitulo = false);

    // The control entry written for an object declared with its click code
    // and its automatic-event code.
    static QString codeEntry(QString clickCode, QString autoEventCode);

    const QString& text() const { return text_; }
    qint16 runningNumber() const { return number_; }
    void clear();

private:
    QString text_;
    qint16 number_ = 0;
};

} // namespace qarn
