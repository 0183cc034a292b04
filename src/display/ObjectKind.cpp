/*
 * Maps each display object kind to the name a display file gives it and, for the seven kinds that
 * can be meta items, to its meta item name, in both directions through one table. It also decides
 * which kind codes a z-order entry may carry.
 */
#include "display/ObjectKind.h"

namespace qarn {

namespace {

struct KindNames {
    ObjectKind kind;
    const char16_t* name;
    const char16_t* metaName; // empty: no meta item of this kind
};

constexpr KindNames kNames[] = {
    {ObjectKind::Linea, u"ObjetoLinea", u"MetaObjetoLinea"},
    {ObjectKind::Poligono, u"ObjetoPoligono", u"MetaObjetoPoligono"},
    {ObjectKind::Imagen, u"ObjetoImagen", u"MetaObjetoImagen"},
    {ObjectKind::Boton, u"ObjetoBoton", u"MetaObjetoBoton"},
    {ObjectKind::Texto, u"ObjetoTexto", u"MetaObjetoTexto"},
    {ObjectKind::TxtBox, u"ObjetoTxtBox", u"MetaObjetoTxtBox"},
    {ObjectKind::Animacion, u"ObjetoAnimacion", u"MetaObjetoAnimacion"},
    {ObjectKind::Timer, u"ObjetoTimer", u""},
    {ObjectKind::DataGrid, u"ObjetoDataGrid", u""},
    {ObjectKind::ComboBox, u"ObjetoComboBox", u""},
    {ObjectKind::Grafica, u"ObjetoGrafica", u""},
};

const KindNames& entry(ObjectKind kind) {
    for (const KindNames& k : kNames) {
        if (k.kind == kind) return k;
    }
    // Reached only by a value cast from an int that no row lists; that value then gets the first
    // row's names.
    return kNames[0];
}

} // namespace

QString kindName(ObjectKind kind) {
    return QString::fromUtf16(entry(kind).name);
}

std::optional<ObjectKind> kindFromName(QStringView name) {
    for (const KindNames& k : kNames) {
        if (name == QStringView(k.name)) return k.kind;
    }
    return std::nullopt;
}

QString metaKindName(ObjectKind kind) {
    return QString::fromUtf16(entry(kind).metaName);
}

std::optional<ObjectKind> metaKindFromName(QStringView name) {
    // Four rows have an empty meta name, so without this check an empty name would match the first
    // of them and answer Timer.
    if (name.isEmpty()) return std::nullopt;
    for (const KindNames& k : kNames) {
        if (name == QStringView(k.metaName)) return k.kind;
    }
    return std::nullopt;
}

std::optional<ObjectKind> zOrderKindFromCode(int code) {
    switch (code) {
    case -1:
    case -2:
    case -3:
    case -4:
    case -5:
    case -7:
    case -12:
        // Each accepted code is an enumerator's value, so the cast is exact; -8, -9, -11, -13 and
        // every other code give nullopt.
        return static_cast<ObjectKind>(code);
    default:
        return std::nullopt;
    }
}

} // namespace qarn
