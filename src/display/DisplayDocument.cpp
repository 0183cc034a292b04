#include "display/DisplayDocument.h"

namespace qarn {

const DisplayObject* ObjectTables::object(ObjectKind kind, int index) const {
    const DisplayObject* found = nullptr;
    visit(kind, [&](const auto& table) { found = table.at(index); });
    return found;
}

int ObjectTables::indexOf(ObjectKind kind, const QString& nombre) const {
    int found = -1;
    visit(kind, [&](const auto& table) { found = table.indexOf(nombre); });
    return found;
}

int DisplayDocument::devolver_ID(const QString& nombre, int tipo) const {
    const std::optional<ObjectKind> kind = zOrderKindFromCode(tipo);
    return kind ? objects.indexOf(*kind, nombre) : -1;
}

} // namespace qarn
