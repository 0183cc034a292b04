#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace qarn {

// The eleven kinds of display object. The value of each is its kind code: the
// z-order list, event dispatch and meta-object membership (code × 100) name
// kinds by it.
enum class ObjectKind : int {
    Linea = -1,
    Poligono = -2,
    Imagen = -3,
    Boton = -4,
    Texto = -5,
    TxtBox = -7,
    Animacion = -8,
    Timer = -9,
    DataGrid = -11,
    ComboBox = -12,
    Grafica = -13,
};

inline constexpr std::array<ObjectKind, 11> kAllObjectKinds = {
    ObjectKind::Linea,  ObjectKind::Poligono, ObjectKind::Texto,     ObjectKind::TxtBox,
    ObjectKind::Imagen, ObjectKind::Boton,    ObjectKind::Animacion, ObjectKind::DataGrid,
    ObjectKind::Timer,  ObjectKind::ComboBox, ObjectKind::Grafica,
};

// The seven kinds that can be items of a meta object.
inline constexpr std::array<ObjectKind, 7> kMetaItemKinds = {
    ObjectKind::Linea, ObjectKind::Poligono,  ObjectKind::Imagen, ObjectKind::Boton,
    ObjectKind::Texto, ObjectKind::Animacion, ObjectKind::TxtBox,
};

inline int kindCode(ObjectKind kind) {
    return static_cast<int>(kind);
}

// "ObjetoLinea", "ObjetoPoligono", ...
QString kindName(ObjectKind kind);
// Exact comparison: the design tool writes the names in this letter case.
std::optional<ObjectKind> kindFromName(QStringView name);

// "MetaObjetoLinea", ...; only the seven meta item kinds have one.
QString metaKindName(ObjectKind kind);
std::optional<ObjectKind> metaKindFromName(QStringView name);
// -100 line, -200 polygon, ... -700 text box.
inline int metaMemberCode(ObjectKind kind) {
    return kindCode(kind) * 100;
}

// The kind of a z-order entry of a display file: only lines, polygons, images,
// buttons, texts, text boxes and combo boxes are accepted there.
std::optional<ObjectKind> zOrderKindFromCode(int code);

} // namespace qarn
