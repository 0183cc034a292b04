#pragma once

#include <QByteArray>
#include <QString>

// Settings, project and display files and the socket carry 8-bit Windows-1252
// text. These two functions are the only place where that code page is known.
namespace Windows1252 {

// Every byte maps to one character; the five bytes the code page leaves
// undefined pass through as the C1 control of the same value.
QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);

// Characters outside the code page become '?', as the system's 8-bit
// conversion does.
QByteArray encode(const QString& text);

} // namespace Windows1252
