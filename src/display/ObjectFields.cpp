#include "display/ObjectFields.h"

#include "display/ChartFields.h"
#include "display/ValueConversion.h"

namespace qarn {

namespace {

bool isVersion1(const FieldSource& f) {
    return f.layout() == DisplayLayout::Version1;
}

void readName(FieldSource& f, DisplayObject& o, ObjectKind kind, QStringView version1Default = {}) {
    f.text(u"Nombre", o.nombre, version1Default);
    f.setSubject(kind, o.nombre);
}

// "Visible" and "Habilitado"; buttons, animations and combo boxes default to 1.
void readVisibility(FieldSource& f, DisplayObject& o, QStringView version1Default = {}) {
    f.int16({u"Visible", u"VisibleUser"}, o.visible, version1Default);
    f.int16(u"Habilitado", o.habilitado, version1Default);
}

void readToolTipAndEvent(FieldSource& f, DisplayObject& o,
                         FieldKey toolTip = {u"ToolTipText", u"TextoToolTipText"}) {
    f.text(toolTip, o.toolTipText);
    f.int16(u"TipEvento", o.tipEvento);
}

// Version 1 files may write the event code inline ("CodEvento"); a code file,
// when named, replaces it. Version 2 code comes from files only.
void readEventCode(FieldSource& f, DisplayObject& o, bool inlineCode) {
    if (inlineCode && isVersion1(f)) f.text(u"CodEvento", o.evento.text);
    if (isVersion1(f)) {
        CodeText fromFile;
        f.codeFile(u"RutCodEvento", fromFile);
        if (!fromFile.file.isEmpty()) o.evento = fromFile;
    } else {
        f.codePair(u"Codigo", u"CodigoNumerado", o.evento);
    }
}

void readAutoEventCode(FieldSource& f, DisplayObject& o) {
    f.codePair({u"RutAutoCodEvento", u"AutoEvent"}, u"AutoEventNumerado", o.autoEvento);
}

void readBox(FieldSource& f, Box& b, QStringView version1Default = {}) {
    f.coordinate({u"X1", u"Px1"}, b.x1, version1Default);
    f.coordinate({u"Y1", u"Py1"}, b.y1, version1Default);
    f.coordinate({u"X2", u"Px2"}, b.x2, version1Default);
    f.coordinate({u"Y2", u"Py2"}, b.y2, version1Default);
}

void readAuxBox(FieldSource& f, Box& b) {
    f.coordinate({u"AuxX1", u"Pos_AuxPx1"}, b.x1);
    f.coordinate({u"AuxY1", u"Pos_AuxPy1"}, b.y1);
    f.coordinate({u"AuxX2", u"Pos_AuxPx2"}, b.x2);
    f.coordinate({u"AuxY2", u"Pos_AuxPy2"}, b.y2);
}

void readFont(FieldSource& f, FontSettings& font) {
    f.int16({u"Cursiva", u"FontCursiba"}, font.cursiva);
    f.int16({u"Negrita", u"FontNegrita"}, font.negrita);
    f.text({u"Fuente", u"FontNombre"}, font.fuente);
    f.int16({u"Subrayado", u"FontSubrayado"}, font.subrayado);
    f.int16({u"FuenteTamaño", u"FontTamaño"}, font.fuenteTamano);
}

void readMouseCodes(FieldSource& f, MouseCodes& m) {
    f.codeFile({u"RutCodOnMouseMove", u"OnMouseMove"}, m.mouseMove);
    f.codeFile({u"RutCodOnMousedown", u"OnMousedown"}, m.mouseDown); // texts write "OnMouseDOWN"
    f.codeFile({u"RutCodOnMouseup", u"OnMouseup"}, m.mouseUp);
}

void readTextStyle(FieldSource& f, TextStyle& t) {
    f.int16(u"Apariencia", t.apariencia);
    f.int16(u"EstiloBorde", t.estiloBorde);
    f.int32(u"ColorFondo", t.colorFondo);
    f.int16(u"EstiloFondo", t.estiloFondo);
    f.text({u"Contenido", u"Texto"}, t.contenido);
    f.int32(u"ColorTexto", t.colorTexto);
}

void readTextTail(FieldSource& f, TextStyle& t) {
    readFont(f, t.font);
    f.int16(u"Alineacion", t.alineacion);
    f.text({u"Tag", u"ValorTag"}, t.tag);
}

void reportItemsDropped(FieldSource& f, qsizetype written) {
    f.report(DisplayProblem::Kind::TooManyItems,
             QStringLiteral("%1 list items; only the first %2 are kept")
                 .arg(written)
                 .arg(ComboBox::kMaxItems));
}

// "PEN1Color" ... "PEN10VariableType" (version 1: "PEN1.Color" ...), pen by
// pen in the order of chartPenFields(), built once.
const std::vector<QString>& chartPenKeys(bool version1) {
    static const auto build = [](bool v1) {
        std::vector<QString> keys;
        for (int n = 1; n <= 10; ++n) {
            for (const ChartPenField& field : chartPenFields())
                keys.push_back((v1 ? QStringLiteral("PEN%1.") : QStringLiteral("PEN%1")).arg(n) +
                               QString::fromUtf16(field.suffix));
        }
        return keys;
    };
    static const std::vector<QString> v1Keys = build(true);
    static const std::vector<QString> v2Keys = build(false);
    return version1 ? v1Keys : v2Keys;
}

void readComboItemsVersion1(FieldSource& f, ComboBox& o) {
    qint16 count = 0;
    f.int16(u"Cantidad_ITEM", count, u"0");
    // Items past the last slot are neither stored nor shown, so they are not read.
    for (int i = 0; i < count && i < ComboBox::kMaxItems; ++i) {
        const QString textKey = QStringLiteral("Item_%1").arg(i);
        const QString dataKey = QStringLiteral("ItemData_%1").arg(i);
        ComboItem item;
        f.text(FieldKey(textKey), item.text);
        qint16 data = 0;
        f.int16(FieldKey(dataKey), data);
        item.data = data;
        o.items.push_back(std::move(item));
    }
    if (count > ComboBox::kMaxItems) reportItemsDropped(f, count);
}

// After "CantItem" n the line holds item text, item data, item text, ... each
// ended by a separator, and pairs 0 ... n are taken. When n is the item count,
// pair n is the nothing after the final separator and is not added; when n is
// the highest item index, pair n is the last item written. Either way the list
// holds exactly the items written.
void readComboItemsVersion2(FieldSource& f, ComboBox& o, const TaggedLine& line) {
    qint32 n = 0;
    f.int32(u"CantItem", n);
    if (n <= 0 || f.abandoned()) return;
    const std::vector<QStringView> pieces = line.piecesAfter(u"CantItem");
    auto piece = [&](qsizetype i) {
        return i < qsizetype(pieces.size()) ? pieces[i] : QStringView();
    };
    qsizetype pairs = qsizetype(n) + 1;
    const qsizetype last = qsizetype(n);
    if (piece(2 * last).isEmpty() && piece(2 * last + 1).isEmpty()) --pairs;
    for (qsizetype k = 0; k < pairs && k < ComboBox::kMaxItems; ++k) {
        ComboItem item{piece(2 * k).toString(), 0};
        const QStringView data = piece(2 * k + 1);
        if (const std::optional<qint32> d = ValueConversion::toInt32(data))
            item.data = *d;
        else if (!data.trimmed().isEmpty())
            f.reportNotANumber(QStringLiteral("ItemData of item %1").arg(k), data);
        o.items.push_back(std::move(item));
    }
    if (pairs > ComboBox::kMaxItems) reportItemsDropped(f, pairs);
}

} // namespace

namespace ObjectFields {

void read(FieldSource& f, Linea& o) {
    readName(f, o, ObjectKind::Linea);
    f.int32(u"ColorBorde", o.colorBorde);
    f.int16({u"GrozorBorde", u"GrosorLinea"}, o.grozorBorde);
    f.int16(u"EstiloBorde", o.estiloBorde);
    readVisibility(f, o);
    readToolTipAndEvent(f, o);
    readEventCode(f, o, false);
    readAutoEventCode(f, o);
    readBox(f, o.box);
}

void read(FieldSource& f, Poligono& o) {
    readName(f, o, ObjectKind::Poligono);
    f.int32(u"ColorBorde", o.colorBorde);
    f.int16(u"EstiloBorde", o.estiloBorde);
    f.int16({u"GrozorBorde", u"GrosorLinea"}, o.grozorBorde);
    f.int32(u"ColorFondo", o.colorFondo);
    f.int16(u"EstiloFondo", o.estiloFondo);
    f.int16({u"TipoPoligono", u"TipoShape"}, o.tipoPoligono);
    readVisibility(f, o);
    readToolTipAndEvent(f, o);
    readEventCode(f, o, false);
    readMouseCodes(f, o);
    readAutoEventCode(f, o);
    readBox(f, o.box);
}

void read(FieldSource& f, Texto& o) {
    readName(f, o, ObjectKind::Texto);
    readTextStyle(f, o);
    readVisibility(f, o);
    readToolTipAndEvent(f, o);
    readEventCode(f, o, true);
    readAutoEventCode(f, o);
    readMouseCodes(f, o);
    readTextTail(f, o);
    readBox(f, o.box);
}

void read(FieldSource& f, TxtBox& o) {
    readName(f, o, ObjectKind::TxtBox);
    readTextStyle(f, o);
    readVisibility(f, o);
    readToolTipAndEvent(f, o);
    readEventCode(f, o, true);
    readAutoEventCode(f, o);
    f.int16(u"Bloqueado", o.bloqueado);
    f.int16(u"LargoCaracteres", o.largoCaracteres);
    f.text(u"CaracterDePassWord", o.caracterDePassWord);
    readTextTail(f, o);
    readBox(f, o.box);
}

void read(FieldSource& f, Imagen& o) {
    readName(f, o, ObjectKind::Imagen);
    readBox(f, o.box);
    f.int16(u"EstiloBorde", o.estiloBorde);
    readVisibility(f, o);
    readToolTipAndEvent(f, o);
    f.pictureFile({u"RutPicture", u"RutImg"}, o.pictureFile, o.picturePath);
    readEventCode(f, o, true);
    readAutoEventCode(f, o);
    readMouseCodes(f, o);
}

void read(FieldSource& f, Boton& o) {
    readName(f, o, ObjectKind::Boton, u"Boton");
    readBox(f, o.box);
    readVisibility(f, o, u"1");
    readToolTipAndEvent(f, o);
    readEventCode(f, o, true);
    readAutoEventCode(f, o);
    readFont(f, o.font);
    f.text({u"Caption", u"Texto"}, o.caption, u" ");
}

void read(FieldSource& f, Animacion& o) {
    readName(f, o, ObjectKind::Animacion);
    f.text(u"RutaAnimacion", o.rutaAnimacion);
    f.int16(u"AutoRun", o.autoRun);
    f.int16(u"NumAnimacion", o.numAnimacion);
    readVisibility(f, o, u"1");
    readToolTipAndEvent(f, o, {u"ToolTipText", u"ToolTipText"});
    readEventCode(f, o, true);
    readAutoEventCode(f, o);
    readBox(f, o.box);
    readAuxBox(f, o.aux);
}

void read(FieldSource& f, Timer& o) {
    readName(f, o, ObjectKind::Timer);
    f.int16(u"Habilitado", o.habilitado);
    f.int32({u"CantIntervalo", u"CantIntervalos"}, o.cantIntervalo, u"1");
    const FieldKey baseKey(u"BaseTiempoIntervalo");
    if (const std::optional<double> base = f.number(baseKey, u"1000")) {
        if (*base > 0 && *base <= 60000)
            o.baseTiempoIntervalo = *base;
        else
            f.report(
                DisplayProblem::Kind::TimerInterval,
                QStringLiteral("\"BaseTiempoIntervalo\" is %1 ms, outside 0 < interval <= 60000; "
                               "the timer keeps %2 ms")
                    .arg(*base)
                    .arg(o.baseTiempoIntervalo));
    }
    readEventCode(f, o, false);
}

void read(FieldSource& f, ComboBox& o) {
    readName(f, o, ObjectKind::ComboBox);
    f.text({u"Contenido", u"Texto"}, o.contenido);
    readVisibility(f, o, u"1");
    readToolTipAndEvent(f, o);
    readEventCode(f, o, true);
    readFont(f, o.font);
    readAutoEventCode(f, o);
    if (f.line())
        readComboItemsVersion2(f, o, *f.line());
    else
        readComboItemsVersion1(f, o);
    readBox(f, o.box, u"100");
}

void read(FieldSource& f, DataGrid& o) {
    readName(f, o, ObjectKind::DataGrid);
    readVisibility(f, o);
    readToolTipAndEvent(f, o);
    readEventCode(f, o, true);
    readAutoEventCode(f, o);
    readBox(f, o.box);
    readAuxBox(f, o.aux);
}

void read(FieldSource& f, Grafica& o) {
    readName(f, o, ObjectKind::Grafica);
    readVisibility(f, o);
    readToolTipAndEvent(f, o);
    readEventCode(f, o, true);
    readAutoEventCode(f, o);
    readBox(f, o.box);
    readAuxBox(f, o.aux);

    const bool v1 = isVersion1(f);
    for (const ChartField& field : chartFields()) {
        if (v1 && !field.version1) continue;
        const FieldKey key{field.key};
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(o.*member)>;
                if constexpr (std::is_same_v<T, double>)
                    f.real(key, o.*member);
                else if constexpr (std::is_same_v<T, bool>)
                    f.boolean(key, o.*member);
                else if constexpr (std::is_same_v<T, qint16>)
                    f.int16(key, o.*member);
                else
                    f.text(key, o.*member);
            },
            field.member);
    }
    if (!v1) {
        o.verLeyenda = f.text(u"VerLeyenda").trimmed() == u"1";
        f.pictureFile(u"RutaLogoReporte", o.rutaLogoReporte, o.logoPath);
    }
    const std::vector<QString>& penKeys = chartPenKeys(v1);
    const std::span<const ChartPenField> penFields = chartPenFields();
    for (int n = 1; n <= int(o.pens.size()); ++n) {
        ChartPen& pen = o.pens[n - 1];
        for (qsizetype i = 0; i < qsizetype(penFields.size()); ++i) {
            const ChartPenField& field = penFields[i];
            if (v1 && n > field.version1Pens) continue;
            const FieldKey key(penKeys[(n - 1) * penFields.size() + i]);
            std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(pen.*member)>;
                    if constexpr (std::is_same_v<T, double>)
                        f.real(key, pen.*member);
                    else
                        f.text(key, pen.*member);
                },
                field.member);
        }
    }
}

} // namespace ObjectFields

} // namespace qarn
