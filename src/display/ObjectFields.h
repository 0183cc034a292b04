#pragma once

#include "display/DisplayObjects.h"
#include "display/FieldSource.h"

namespace qarn {

// Reads one object's fields, in the order the files give them, from a version 1
// section or a version 2 line (the source knows which). The version 1 "Id" is
// read by the caller, which places the object. Lines and timers must be read
// from a source that stops at bad numbers.
namespace ObjectFields {

void read(FieldSource& f, Linea& o);
void read(FieldSource& f, Poligono& o);
void read(FieldSource& f, Texto& o);
void read(FieldSource& f, TxtBox& o);
void read(FieldSource& f, Imagen& o);
void read(FieldSource& f, Boton& o);
void read(FieldSource& f, Animacion& o);
void read(FieldSource& f, Timer& o);
void read(FieldSource& f, ComboBox& o);
void read(FieldSource& f, DataGrid& o);
void read(FieldSource& f, Grafica& o);

// Whether a kind's reading ends at its first bad number.
inline bool stopsAtBadNumber(ObjectKind kind) {
    return kind == ObjectKind::Linea || kind == ObjectKind::Timer;
}

} // namespace ObjectFields

} // namespace qarn
