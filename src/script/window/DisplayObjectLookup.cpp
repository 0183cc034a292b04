/*
 * Maps the event kind codes to object kinds, and finds an object, its drag codes or its control by
 * kind and index. The object tables are reached through their visit call, which hands the lambda
 * the table of one kind. Controls come from the board's per-kind lists, and meta items have their
 * own lists whose names start with m.
 */
#include "script/window/DisplayObjectLookup.h"

#include "display/window/DisplayBoard.h"

#include <type_traits>

namespace qarn {

// The codes are not contiguous: -6, -10, -11 and any other value give no kind.
std::optional<ObjectKind> eventKindOf(int code) {
    switch (code) {
    case -1:
        return ObjectKind::Linea;
    case -2:
        return ObjectKind::Poligono;
    case -3:
        return ObjectKind::Imagen;
    case -4:
        return ObjectKind::Boton;
    case -5:
        return ObjectKind::Texto;
    case -7:
        return ObjectKind::TxtBox;
    case -8:
        return ObjectKind::Animacion;
    case -9:
        return ObjectKind::Timer;
    case -12:
        return ObjectKind::ComboBox;
    default:
        return std::nullopt;
    }
}

DisplayObject* objectAt(ObjectTables& tables, ObjectKind kind, int index) {
    DisplayObject* found = nullptr;
    // found stays null if visit does not call the lambda for this kind. Otherwise the result is
    // whatever the table's at gives for index.
    tables.visit(kind, [&](auto& table) { found = table.at(index); });
    return found;
}

MouseCodes* mouseCodesAt(ObjectTables& tables, ObjectKind kind, int index) {
    MouseCodes* found = nullptr;
    tables.visit(kind, [&](auto& table) {
        using Record = typename std::decay_t<decltype(table)>::value_type;
        // This test is decided at compile time. Only tables whose records derive from MouseCodes
        // set found, so for any other kind the result stays null.
        if constexpr (std::is_base_of_v<MouseCodes, Record>) found = table.at(index);
    });
    return found;
}

QObject* controlOf(const DisplayBoard& board, ObjectKind kind, int i, bool meta) {
    switch (kind) {
    case ObjectKind::Linea:
        return meta ? board.mLinea.at(i) : board.Linea.at(i);
    case ObjectKind::Poligono:
        return meta ? board.mFormaPoligono.at(i) : board.FormaPoligono.at(i);
    case ObjectKind::Texto:
        return meta ? board.mlblTextos.at(i) : board.lblTextos.at(i);
    case ObjectKind::TxtBox:
        return meta ? board.mTxtBox.at(i) : board.TxtBox.at(i);
    case ObjectKind::Imagen:
        return meta ? board.mControlImagen.at(i) : board.ControlImagen.at(i);
    case ObjectKind::Boton:
        return meta ? board.mBoton.at(i) : board.Boton.at(i);
    case ObjectKind::Animacion:
        return meta ? board.mCtrlAnimaciones.at(i) : board.CtrlAnimaciones.at(i);
    // Data grids, combo boxes, charts and timers have no meta list, so a meta lookup of them gives
    // null.
    case ObjectKind::DataGrid:
        return meta ? nullptr : board.CtrlDataGrid.at(i);
    case ObjectKind::ComboBox:
        return meta ? nullptr : board.ControlComboBox.at(i);
    case ObjectKind::Grafica:
        return meta ? nullptr : board.GraficaBD.at(i);
    case ObjectKind::Timer:
        return meta ? nullptr : board.CtrlTimer.at(i);
    }
    return nullptr;
}

// Carriage returns and line feeds are removed before trimming, so text such as "\r\n  \r\n" counts
// as blank.
bool isBlankCode(const QString& code) {
    QString flat = code;
    flat.remove(u'\r');
    flat.remove(u'\n');
    return flat.trimmed().isEmpty();
}

} // namespace qarn
