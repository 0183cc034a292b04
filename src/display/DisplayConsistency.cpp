#include "display/DisplayConsistency.h"

#include <QHash>
#include <QStringList>

namespace qarn {

namespace {

// The order in which a display declares its objects to its scripts: the first
// object declared under a name is the one scripts reach.
constexpr ObjectKind kDeclarationOrder[] = {
    ObjectKind::Linea,    ObjectKind::Grafica,  ObjectKind::Poligono,  ObjectKind::TxtBox,
    ObjectKind::Texto,    ObjectKind::Boton,    ObjectKind::Animacion, ObjectKind::Imagen,
    ObjectKind::DataGrid, ObjectKind::ComboBox, ObjectKind::Timer,
};

struct Holder {
    QString description;
    QString origin;
};

void findDuplicateNames(const DisplayDocument& d, std::vector<DisplayProblem>& problems) {
    QHash<QString, std::vector<Holder>> holders;
    QStringList order; // names in first-declaration order, for a stable report
    auto add = [&](const QString& nombre, Holder holder) {
        if (nombre.isEmpty()) return; // unnamed objects are not declared
        auto& list = holders[nombre];
        if (list.empty()) order.append(nombre);
        list.push_back(std::move(holder));
    };
    for (ObjectKind kind : kDeclarationOrder) {
        d.objects.visit(kind, [&](const auto& table) {
            table.forEach([&](int index, const DisplayObject& o) {
                add(o.nombre, {QStringLiteral("%1 %2").arg(kindName(kind)).arg(index), o.origin});
            });
        });
    }
    for (qsizetype g = 0; g < qsizetype(d.metaGroups.size()); ++g)
        add(d.metaGroups[g].nombre,
            {QStringLiteral("meta object %1").arg(g + 1), d.metaGroups[g].origin});

    for (const QString& nombre : order) {
        const std::vector<Holder>& list = holders[nombre];
        if (list.size() < 2) continue;
        QStringList all;
        for (const Holder& h : list)
            all.append(QStringLiteral("%1 (%2)").arg(h.description, h.origin));
        problems.push_back(
            {DisplayProblem::Kind::DuplicateName, list.front().origin,
             QStringLiteral("the name \"%1\" is used by %2; only %3 is reached by scripts and "
                            "by name")
                 .arg(nombre, all.join(QStringLiteral(", ")), list.front().description)});
    }
}

void findZOrderMisses(const DisplayDocument& d, std::vector<DisplayProblem>& problems) {
    for (const ZOrderEntry& e : d.zOrder) {
        if (e.index >= 0 || !e.tipo)
            continue; // found, or its kind code was already reported as not a number
        const std::optional<ObjectKind> kind = zOrderKindFromCode(*e.tipo);
        const QString message =
            kind ? QStringLiteral(
                       "z-order entry names %1 \"%2\", which does not exist; it does nothing")
                       .arg(kindName(*kind), e.nombre)
                 : QStringLiteral(
                       "z-order entry for \"%1\" has kind code %2, which the z-order list does not "
                       "accept; it does nothing")
                       .arg(e.nombre)
                       .arg(*e.tipo);
        problems.push_back({DisplayProblem::Kind::ZOrderNoObject, e.origin, message});
    }
}

} // namespace

std::vector<DisplayProblem> findConsistencyProblems(const DisplayDocument& display) {
    std::vector<DisplayProblem> problems;
    findDuplicateNames(display, problems);
    findZOrderMisses(display, problems);
    return problems;
}

} // namespace qarn
