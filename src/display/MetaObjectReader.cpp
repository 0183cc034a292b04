#include "display/MetaObjectReader.h"

#include "display/ObjectFields.h"

#include <QHash>
#include <QSet>

namespace qarn {

namespace {

const QString kConfigObj = QStringLiteral("Config_Obj");

void readGroup(FieldSource& f, MetaGroup& group) {
    f.int16(u"ID", group.id, u"-1");
    f.text(u"Nombre", group.nombre);
    f.setSubject(QStringLiteral("meta object \"%1\"").arg(group.nombre));
    f.real(u"Delimitador.Left", group.delimitador.x1, u"0");
    f.real(u"Delimitador.Top", group.delimitador.y1, u"0");
    f.real(u"Delimitador.Width", group.delimitador.x2, u"0");
    f.real(u"Delimitador.Height", group.delimitador.y2, u"0");
    f.real(u"Aux.Left", group.aux.x1, u"0");
    f.real(u"Aux.Top", group.aux.y1, u"0");
    f.real(u"Aux.Width", group.aux.x2, u"0");
    f.real(u"Aux.Height", group.aux.y2, u"0");
    f.text(u"Nombre_Carpeta", group.nombreCarpeta);
    f.codeFile(u"RutAutoCodEvento", group.autoEvento);
    f.codeFile(u"RutCodFuncion", group.funcion);
}

// Builds one item into its kind's meta table and the group's member list.
void buildItem(const IniDocument& document, ReadState& state, DisplayDocument& display,
               MetaGroup& group, const QString& section, ObjectKind kind) {
    FieldSource f(state, document, section, 1.0, ObjectFields::stopsAtBadNumber(kind));
    if (int(group.members.size()) >= MetaGroup::kMaxMembers) {
        f.report(
            DisplayProblem::Kind::TooManyItems,
            QStringLiteral("meta object \"%1\" already holds %2 members; this item is not built")
                .arg(group.nombre)
                .arg(MetaGroup::kMaxMembers));
        return;
    }
    display.metaObjects.visit(kind, [&](auto& table) {
        typename std::decay_t<decltype(table)>::value_type item;
        item.origin = f.where();
        ObjectFields::read(f, item);
        // An item whose reading stopped has no control, so its slot is taken by
        // the next item of its kind.
        if (f.abandoned()) return;
        item.id = qint16(table.upperBound() + 1);
        const int index = table.append(std::move(item));
        group.members.push_back({kind, index});
    });
}

} // namespace

void readMetaObjects(const IniDocument& document, ReadState& state, DisplayDocument& display) {
    FieldSource config(state, document, kConfigObj, 1.0, false);
    qint16 itemCount = 0;
    qint16 groupCount = 0;
    config.int16(u"Total_MItems_ActF", itemCount, u"0");
    config.int16(u"TotalDE_Grupos_ActF", groupCount, u"0");

    // Every group takes every item that names it, in item order; indexing the
    // items by group name once keeps that linear.
    struct Item {
        QString section;
        QString owner;
        QString kindName;
    };
    std::vector<Item> items;
    QHash<QString, std::vector<qsizetype>> itemsByGroup;
    for (int k = 0; k < itemCount; ++k) {
        Item item{QStringLiteral("ItemActf%1").arg(k), {}, {}};
        const std::optional<QString> owner =
            document.value(item.section, QStringLiteral("PertenecAlActF"));
        const std::optional<QString> kindName =
            document.value(item.section, QStringLiteral("TipoObj"));
        if (!owner && !kindName) continue;
        item.owner = document.readValue(item.section, QStringLiteral("PertenecAlActF"), QString());
        item.kindName = document.readValue(item.section, QStringLiteral("TipoObj"), QString());
        itemsByGroup[item.owner].push_back(qsizetype(items.size()));
        items.push_back(std::move(item));
    }

    QSet<QString> groupNames;
    for (int g = 0; g < groupCount; ++g) {
        MetaGroup group;
        FieldSource f(state, document, QStringLiteral("Actf%1").arg(g), 1.0, false);
        group.origin = f.where();
        readGroup(f, group);
        groupNames.insert(group.nombre);
        for (const qsizetype i : itemsByGroup.value(group.nombre)) {
            const Item& item = items[i];
            if (const std::optional<ObjectKind> kind = metaKindFromName(item.kindName)) {
                buildItem(document, state, display, group, item.section, *kind);
            } else {
                state.report(DisplayProblem::Kind::UnknownKind,
                             QStringLiteral("section [%1]").arg(item.section),
                             QStringLiteral("meta object item of unknown kind \"%1\" is skipped")
                                 .arg(item.kindName));
            }
        }
        display.metaGroups.push_back(std::move(group));
    }

    for (const Item& item : items) {
        if (!groupNames.contains(item.owner))
            state.report(
                DisplayProblem::Kind::MetaItem, QStringLiteral("section [%1]").arg(item.section),
                QStringLiteral(
                    "meta object item names group \"%1\", which does not exist; it is not built")
                    .arg(item.owner));
    }
}

} // namespace qarn
