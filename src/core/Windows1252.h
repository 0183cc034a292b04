#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qarn {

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
char encode(QChar c);

// Names in settings and display files compare without regard to case, on the
// file's own bytes: every letter of the code page has its lower case ("ñ"/"Ñ").
bool equalIgnoringCase(QByteArrayView a, QByteArrayView b);
size_t hashIgnoringCase(QByteArrayView name, size_t seed);

} // namespace Windows1252

} // namespace qarn
