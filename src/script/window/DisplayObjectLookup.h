#pragma once

#include "display/DisplayDocument.h"

#include <optional>

class QObject;

namespace qarn {

class DisplayBoard;

// Finding a display's objects and their controls by kind and index, as the
// script layer's parts name them.

// The order kinds are declared to the display's host in (a name taken by an
// earlier kind stays with it) and their automatic events are listed in.
inline constexpr ObjectKind kScriptKindOrder[] = {
    ObjectKind::Linea,    ObjectKind::Grafica,  ObjectKind::Poligono,  ObjectKind::TxtBox,
    ObjectKind::Texto,    ObjectKind::Boton,    ObjectKind::Animacion, ObjectKind::Imagen,
    ObjectKind::DataGrid, ObjectKind::ComboBox, ObjectKind::Timer,
};

// The kind of an event's kind code (-1 line … -12 combo box); none for the
// codes that carry no event code.
std::optional<ObjectKind> eventKindOf(int kindCode);

DisplayObject* objectAt(ObjectTables& tables, ObjectKind kind, int index);
// The drag codes of an object whose kind has them, or null.
MouseCodes* mouseCodesAt(ObjectTables& tables, ObjectKind kind, int index);
// The control of object `index` (or of meta item `index`), or null.
QObject* controlOf(const DisplayBoard& board, ObjectKind kind, int index, bool meta);

// A record the design tool marked as unused carries 65535 as its index.
inline bool inUse(const DisplayObject& o) {
    return quint16(o.id) != 65535;
}

// Code that is only line breaks and blanks runs nothing.
bool isBlankCode(const QString& code);

} // namespace qarn
