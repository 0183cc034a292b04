#include "display/DisplayJson.h"

#include "display/ChartFields.h"

#include <QJsonValue>

namespace qarn {

namespace {

template <class T> QJsonValue optional(const std::optional<T>& v) {
    return v ? QJsonValue(double(*v)) : QJsonValue();
}

QJsonObject code(const CodeText& c) {
    return {{"file", c.file},
            {"text", c.text},
            {"numberedFile", c.numberedFile},
            {"numberedText", c.numberedText}};
}

void addBox(QJsonObject& o, const Box& b, const QString& prefix = QString()) {
    o.insert(prefix + "X1", b.x1);
    o.insert(prefix + "Y1", b.y1);
    o.insert(prefix + "X2", b.x2);
    o.insert(prefix + "Y2", b.y2);
}

QJsonObject common(int index, const DisplayObject& o, bool withBox = true) {
    QJsonObject j{{"index", index},
                  {"Id", o.id},
                  {"Nombre", o.nombre},
                  {"Habilitado", o.habilitado},
                  {"eventCode", code(o.evento)},
                  {"abandoned", o.abandoned},
                  {"origin", o.origin}};
    if (withBox) {
        j.insert("Visible", o.visible);
        j.insert("Oculto", o.oculto);
        j.insert("TipEvento", o.tipEvento);
        j.insert("ToolTipText", o.toolTipText);
        j.insert("autoEventCode", code(o.autoEvento));
        addBox(j, o.box);
    }
    return j;
}

void addMouse(QJsonObject& j, const MouseCodes& m) {
    j.insert("mouseMoveCode", code(m.mouseMove));
    j.insert("mouseDownCode", code(m.mouseDown));
    j.insert("mouseUpCode", code(m.mouseUp));
}

void addFont(QJsonObject& j, const FontSettings& f) {
    j.insert("Fuente", f.fuente);
    j.insert("FuenteTamaño", f.fuenteTamano);
    j.insert("Negrita", f.negrita);
    j.insert("Cursiva", f.cursiva);
    j.insert("Subrayado", f.subrayado);
}

void addTextStyle(QJsonObject& j, const TextStyle& t) {
    j.insert("Apariencia", t.apariencia);
    j.insert("EstiloBorde", t.estiloBorde);
    j.insert("EstiloFondo", t.estiloFondo);
    j.insert("Alineacion", t.alineacion);
    j.insert("ColorFondo", t.colorFondo);
    j.insert("ColorTexto", t.colorTexto);
    j.insert("Contenido", t.contenido);
    j.insert("Tag", t.tag);
    addFont(j, t.font);
}

QJsonObject toJson(int i, const Linea& o) {
    QJsonObject j = common(i, o);
    j.insert("ColorBorde", o.colorBorde);
    j.insert("EstiloBorde", o.estiloBorde);
    j.insert("GrozorBorde", o.grozorBorde);
    return j;
}

QJsonObject toJson(int i, const Poligono& o) {
    QJsonObject j = common(i, o);
    j.insert("ColorFondo", o.colorFondo);
    j.insert("ColorBorde", o.colorBorde);
    j.insert("EstiloFondo", o.estiloFondo);
    j.insert("EstiloBorde", o.estiloBorde);
    j.insert("GrozorBorde", o.grozorBorde);
    j.insert("TipoPoligono", o.tipoPoligono);
    addMouse(j, o);
    return j;
}

QJsonObject toJson(int i, const Texto& o) {
    QJsonObject j = common(i, o);
    addTextStyle(j, o);
    addMouse(j, o);
    return j;
}

QJsonObject toJson(int i, const TxtBox& o) {
    QJsonObject j = common(i, o);
    addTextStyle(j, o);
    j.insert("Bloqueado", o.bloqueado);
    j.insert("LargoCaracteres", o.largoCaracteres);
    j.insert("CaracterDePassWord", o.caracterDePassWord);
    return j;
}

QJsonObject toJson(int i, const Imagen& o) {
    QJsonObject j = common(i, o);
    j.insert("EstiloBorde", o.estiloBorde);
    j.insert("Apariencia", o.apariencia);
    j.insert("RutPicture", o.pictureFile);
    j.insert("picturePath", o.picturePath);
    addMouse(j, o);
    return j;
}

QJsonObject toJson(int i, const Boton& o) {
    QJsonObject j = common(i, o);
    j.insert("Caption", o.caption);
    j.insert("Apariencia", o.apariencia);
    j.insert("ColorFondo", o.colorFondo);
    addFont(j, o.font);
    return j;
}

QJsonObject toJson(int i, const Animacion& o) {
    QJsonObject j = common(i, o);
    j.insert("RutaAnimacion", o.rutaAnimacion);
    j.insert("AutoRun", o.autoRun);
    j.insert("NumAnimacion", o.numAnimacion);
    addBox(j, o.aux, "Aux");
    return j;
}

QJsonObject toJson(int i, const Timer& o) {
    QJsonObject j = common(i, o, false);
    j.insert("CantIntervalo", o.cantIntervalo);
    j.insert("BaseTiempoIntervalo", o.baseTiempoIntervalo);
    return j;
}

QJsonObject toJson(int i, const ComboBox& o) {
    QJsonObject j = common(i, o);
    j.insert("Contenido", o.contenido);
    addFont(j, o.font);
    QJsonArray items;
    for (const ComboItem& item : o.items)
        items.append(QJsonObject{{"text", item.text}, {"data", item.data}});
    j.insert("items", items);
    return j;
}

QJsonObject toJson(int i, const DataGrid& o) {
    QJsonObject j = common(i, o);
    addBox(j, o.aux, "Aux");
    return j;
}

template <class Record, class Member>
void insertMember(QJsonObject& j, const QString& key, const Record& r, Member member) {
    const auto& v = r.*member;
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>)
        j.insert(key, v);
    else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>)
        j.insert(key, v);
    else
        j.insert(key, double(v));
}

QJsonObject toJson(int i, const Grafica& o) {
    QJsonObject j = common(i, o);
    addBox(j, o.aux, "Aux");
    for (const ChartField& field : chartFields())
        std::visit(
            [&](auto member) {
                insertMember(j, QString::fromUtf16(field.key), static_cast<const ChartSettings&>(o),
                             member);
            },
            field.member);
    j.insert("VerLeyenda", o.verLeyenda);
    j.insert("RutaLogoReporte", o.rutaLogoReporte);
    j.insert("logoPath", o.logoPath);
    QJsonArray pens;
    for (const ChartPen& pen : o.pens) {
        QJsonObject p;
        for (const ChartPenField& field : chartPenFields())
            std::visit(
                [&](auto member) {
                    insertMember(p, QString::fromUtf16(field.suffix), pen, member);
                },
                field.member);
        pens.append(p);
    }
    j.insert("pens", pens);
    return j;
}

QJsonObject tables(const ObjectTables& t, bool meta) {
    QJsonObject j;
    for (ObjectKind kind : kAllObjectKinds) {
        if (meta && metaKindName(kind).isEmpty()) continue;
        QJsonArray list;
        t.visit(kind, [&](const auto& table) {
            table.forEach(
                [&](int index, const auto& record) { list.append(toJson(index, record)); });
        });
        j.insert(meta ? metaKindName(kind) : kindName(kind), list);
    }
    return j;
}

QJsonObject boxObject(const Box& b) {
    return {{"Left", b.x1}, {"Top", b.y1}, {"Width", b.x2}, {"Height", b.y2}};
}

QJsonObject metaObjects(const DisplayDocument& d) {
    QJsonArray groups;
    for (qsizetype g = 0; g < qsizetype(d.metaGroups.size()); ++g) {
        const MetaGroup& group = d.metaGroups[g];
        QJsonArray members;
        for (const MetaMember& m : group.members) {
            const DisplayObject* item = d.metaObjects.object(m.kind, m.index);
            members.append(QJsonObject{{"code", m.code()},
                                       {"kind", metaKindName(m.kind)},
                                       {"index", m.index},
                                       {"Nombre", item ? item->nombre : QString()}});
        }
        groups.append(QJsonObject{{"index", int(g + 1)},
                                  {"ID", group.id},
                                  {"Nombre", group.nombre},
                                  {"Delimitador", boxObject(group.delimitador)},
                                  {"Aux", boxObject(group.aux)},
                                  {"Nombre_Carpeta", group.nombreCarpeta},
                                  {"flag", group.flag},
                                  {"autoEventCode", code(group.autoEvento)},
                                  {"functionCode", code(group.funcion)},
                                  {"members", members},
                                  {"origin", group.origin}});
    }
    return {{"groups", groups}, {"items", tables(d.metaObjects, true)}};
}

} // namespace

namespace DisplayJson {

QJsonObject display(const DisplayDocument& d) {
    const DisplayWindowSettings& w = d.window;
    const QJsonObject window{{"width", optional(w.width)},
                             {"height", optional(w.height)},
                             {"boardWidth", optional(w.boardWidth)},
                             {"boardHeight", optional(w.boardHeight)},
                             {"state", optional(w.state)},
                             {"left", optional(w.left)},
                             {"top", optional(w.top)},
                             {"backColor", optional(w.backColor)},
                             {"titleText", w.titleText},
                             {"titleMode", w.titleMode}};
    const QJsonObject settings{{"layout", int(d.layout)},
                               {"filePath", d.filePath},
                               {"name", d.name},
                               {"directory", d.directory},
                               {"codeFolderPath", d.codeFolderPath},
                               {"objectsFolderName", d.objectsFolderName},
                               {"objectsFolderPath", d.objectsFolderPath},
                               {"unitFactor", d.unitFactor},
                               {"screenName", d.screenName},
                               {"declaredObjects", d.declaredObjects},
                               {"window", window},
                               {"functionsCode", code(d.functions)},
                               {"autoOpenCode", code(d.autoOpen)},
                               {"autoCloseCode", code(d.autoClose)}};
    QJsonArray zOrder;
    for (const ZOrderEntry& e : d.zOrder)
        zOrder.append(QJsonObject{{"Nombre", e.nombre},
                                  {"Tipo", optional(e.tipo)},
                                  {"index", e.index},
                                  {"origin", e.origin}});
    return {{"display", settings},
            {"objects", tables(d.objects, false)},
            {"zOrder", zOrder},
            {"metaObjects", metaObjects(d)}};
}

QJsonArray problems(const std::vector<DisplayProblem>& problems) {
    QJsonArray list;
    for (const DisplayProblem& p : problems)
        list.append(QJsonObject{
            {"kind", problemKindName(p.kind)}, {"where", p.where}, {"message", p.message}});
    return list;
}

} // namespace DisplayJson

} // namespace qarn
