/*
 * Turns each kind of display object into an ordered list of (target, property name, value) steps
 * and sets them by name on a control and its overlay through Qt's meta-object system. Each Volcar
 * function keeps its own step order, including where the font and the box come. The helpers fix
 * how values are typed on the way: boxes as single-precision numbers, 16-bit flags as bools, and
 * colours and styles as ints. applyPropertySteps is where the steps meet a QObject.
 */
#include "display/window/ControlApplySteps.h"

#include "display/ChartProperties.h"

#include <QObject>

#include <algorithm>

namespace qarn {

namespace {

// Boxes reach the controls as singles, as the board always had them.
QVariant single(double v) {
    // Rounds through float and back, so 0.1 arrives as 0.100000001490116. Scripts reading Left or
    // Width see the single-precision value.
    return QVariant(double(float(v)));
}
bool flag(qint16 v) {
    // Any non-zero 16-bit value, such as -1 or 1, reads as true.
    return v != 0;
}

// Sends x2 and y2 as Width and Height, so a box given here holds its size in those fields, as
// lineOverlayBox builds it.
void addBox(PropertySteps& s, const Box& box, PropertyStep::Target target = PropertyStep::Main) {
    s.push_back({target, "Left", single(box.x1)});
    s.push_back({target, "Top", single(box.y1)});
    s.push_back({target, "Width", single(box.x2)});
    s.push_back({target, "Height", single(box.y2)});
}

// Bold goes before italic unless italicBeforeBold asks otherwise, and underline always comes last.
// This order matters when the steps stop at a rejected property.
void addFont(PropertySteps& s, const FontSettings& f, bool italicBeforeBold = false) {
    s.push_back({PropertyStep::Main, "FontName", f.fuente});
    s.push_back({PropertyStep::Main, "FontSize", double(f.fuenteTamano)});
    if (italicBeforeBold) {
        s.push_back({PropertyStep::Main, "FontItalic", flag(f.cursiva)});
        s.push_back({PropertyStep::Main, "FontBold", flag(f.negrita)});
    } else {
        s.push_back({PropertyStep::Main, "FontBold", flag(f.negrita)});
        s.push_back({PropertyStep::Main, "FontItalic", flag(f.cursiva)});
    }
    s.push_back({PropertyStep::Main, "FontUnderline", flag(f.subrayado)});
}

// Visible is the inverse of the oculto flag: oculto 0 gives true.
QVariant shown(const DisplayObject& o) {
    return !flag(o.oculto);
}

} // namespace

// An overlay box with a non-zero width or height is taken as it is; only a box with both zero is
// computed. For example, ends (100,50) and (40,80) give left 40, top 50, width 60 and height 30.
Box lineOverlayBox(const Linea& l) {
    const Box& given = l.overlay;
    if (given.x2 != 0 || given.y2 != 0) return given;
    const double left = std::min(l.box.x1, l.box.x2);
    const double top = std::min(l.box.y1, l.box.y2);
    return Box{left, top, std::abs(l.box.x2 - l.box.x1), std::abs(l.box.y2 - l.box.y1)};
}

// The line's ends go out as X1, Y1, X2 and Y2 on the control itself. The overlay label, which
// carries the tool tip, gets the enclosing box.
PropertySteps VolcarLinea_EnPIZARRA(const Linea& l) {
    PropertySteps s{{PropertyStep::Main, "Visible", shown(l)},
                    {PropertyStep::Main, "BorderColor", int(l.colorBorde)},
                    {PropertyStep::Main, "BorderStyle", int(l.estiloBorde)},
                    {PropertyStep::Main, "BorderWidth", int(l.grozorBorde)},
                    {PropertyStep::Main, "X1", single(l.box.x1)},
                    {PropertyStep::Main, "Y1", single(l.box.y1)},
                    {PropertyStep::Main, "X2", single(l.box.x2)},
                    {PropertyStep::Main, "Y2", single(l.box.y2)}};
    addBox(s, lineOverlayBox(l), PropertyStep::Overlay);
    s.push_back({PropertyStep::Overlay, "ToolTipText", l.toolTipText});
    return s;
}

PropertySteps VolcarPoligono_EnPIZARRA(const Poligono& p) {
    // The polygon and its overlay get the same visibility and box, so the overlay stays over the
    // shape it covers.
    PropertySteps s{{PropertyStep::Main, "Visible", shown(p)},
                    {PropertyStep::Overlay, "Visible", shown(p)},
                    {PropertyStep::Main, "BackColor", int(p.colorFondo)},
                    {PropertyStep::Main, "BackStyle", int(p.estiloFondo)},
                    {PropertyStep::Main, "BorderColor", int(p.colorBorde)},
                    {PropertyStep::Main, "BorderStyle", int(p.estiloBorde)},
                    {PropertyStep::Main, "BorderWidth", int(p.grozorBorde)},
                    {PropertyStep::Main, "Shape", int(p.tipoPoligono)}};
    addBox(s, p.box);
    addBox(s, p.box, PropertyStep::Overlay);
    s.push_back({PropertyStep::Overlay, "ToolTipText", p.toolTipText});
    return s;
}

PropertySteps Volcar_TextoEnPIZARRA(const Texto& t) {
    PropertySteps s{{PropertyStep::Main, "Visible", shown(t)},
                    {PropertyStep::Main, "Appearance", int(t.apariencia)},
                    {PropertyStep::Main, "BackStyle", int(t.estiloFondo)},
                    {PropertyStep::Main, "BorderStyle", int(t.estiloBorde)},
                    {PropertyStep::Main, "BackColor", int(t.colorFondo)},
                    {PropertyStep::Main, "Caption", t.contenido},
                    {PropertyStep::Main, "ForeColor", int(t.colorTexto)}};
    // The font steps come after Caption and ForeColor and before Alignment, Tag and the box.
    addFont(s, t.font);
    s.push_back({PropertyStep::Main, "Alignment", int(t.alineacion)});
    s.push_back({PropertyStep::Main, "Tag", t.tag});
    addBox(s, t.box);
    s.push_back({PropertyStep::Main, "ToolTipText", t.toolTipText});
    return s;
}

PropertySteps Volcar_TxtBox_EnPizarra(const TxtBox& t) {
    PropertySteps s{{PropertyStep::Main, "Visible", shown(t)},
                    {PropertyStep::Main, "Appearance", int(t.apariencia)},
                    {PropertyStep::Main, "BackColor", int(t.colorFondo)},
                    {PropertyStep::Main, "BorderStyle", int(t.estiloBorde)},
                    {PropertyStep::Main, "Text", t.contenido},
                    {PropertyStep::Main, "ForeColor", int(t.colorTexto)}};
    addFont(s, t.font);
    s.push_back({PropertyStep::Main, "Alignment", int(t.alineacion)});
    s.push_back({PropertyStep::Main, "Tag", t.tag});
    addBox(s, t.box);
    s.push_back({PropertyStep::Main, "ToolTipText", t.toolTipText});
    s.push_back({PropertyStep::Main, "Locked", flag(t.bloqueado)});
    s.push_back({PropertyStep::Main, "MaxLength", int(t.largoCaracteres)});
    // A second Visible step, taken from the visible field, follows the one taken from oculto. When
    // the steps are applied in order, the control is left with this later value.
    s.push_back({PropertyStep::Main, "Visible", flag(t.visible)});
    s.push_back({PropertyStep::Main, "PasswordChar", t.caracterDePassWord});
    return s;
}

PropertySteps Volcar_CtrImagenEnPizarra(const Imagen& i) {
    PropertySteps s{{PropertyStep::Main, "Visible", shown(i)},
                    {PropertyStep::Main, "Appearance", int(i.apariencia)},
                    {PropertyStep::Main, "BorderStyle", int(i.estiloBorde)}};
    addBox(s, i.box);
    s.push_back({PropertyStep::Main, "ToolTipText", i.toolTipText});
    s.push_back({PropertyStep::Main, "Visible", flag(i.visible)});
    return s;
}

PropertySteps Volcar_BotonEnPizarra(const Boton& b) {
    PropertySteps s{{PropertyStep::Main, "Visible", shown(b)},
                    {PropertyStep::Main, "Appearance", int(b.apariencia)},
                    {PropertyStep::Main, "BackColor", int(b.colorFondo)},
                    {PropertyStep::Main, "Caption", b.caption}};
    addFont(s, b.font, true);
    addBox(s, b.box);
    s.push_back({PropertyStep::Main, "ToolTipText", b.toolTipText});
    s.push_back({PropertyStep::Main, "Enabled", flag(b.habilitado)});
    s.push_back({PropertyStep::Main, "Visible", flag(b.visible)});
    return s;
}

PropertySteps Volcar_CtrlAnimacionEnPizarra(const Animacion& a) {
    PropertySteps s{{PropertyStep::Main, "Visible", shown(a)},
                    {PropertyStep::Main, "ToolTipText", a.toolTipText}};
    addBox(s, a.box);
    return s;
}

PropertySteps Volcar_OBJ_ComboBox_EnPIZARRA(const ComboBox& c) {
    // Visible comes from the visible field here rather than from oculto. Only Left and Top are
    // sent, from x1 and y1; the control's size is not among the steps.
    PropertySteps s{{PropertyStep::Main, "Visible", flag(c.visible)},
                    {PropertyStep::Main, "ToolTipText", c.toolTipText},
                    {PropertyStep::Main, "Left", single(c.box.x1)},
                    {PropertyStep::Main, "Top", single(c.box.y1)}};
    addFont(s, c.font);
    return s;
}

PropertySteps Volcar_CtrlDataGRIDEnPizarra(const DataGrid& g) {
    // Columns, rows and colours are the scripts' business, never the file's.
    PropertySteps s{{PropertyStep::Main, "Visible", shown(g)},
                    {PropertyStep::Main, "ToolTipText", g.toolTipText}};
    addBox(s, g.box);
    return s;
}

PropertySteps boxSteps(const DisplayObject& o) {
    PropertySteps s{{PropertyStep::Main, "Visible", shown(o)}};
    addBox(s, o.box);
    s.push_back({PropertyStep::Main, "ToolTipText", o.toolTipText});
    return s;
}

PropertySteps Volcar_OBJ_Grafica_EnPIZARRA(const Grafica& g) {
    PropertySteps s{{PropertyStep::Main, "Visible", shown(g)}};
    // Works on a copy of the object's chart settings, so the logo path can be swapped without
    // touching the document.
    ChartSettings settings = g;
    // The component takes the logo as a file it can open: the objects folder's.
    if (!g.logoPath.isEmpty()) settings.rutaLogoReporte = g.logoPath;
    // Adds one step for each name chartPropertyNames lists, each value read from the copied
    // settings by chartProperty. The box follows after all of them.
    for (const QByteArray& name : chartPropertyNames())
        s.push_back({PropertyStep::Main, name.constData(), chartProperty(settings, name)});
    addBox(s, g.box);
    return s;
}

// Walks the steps in order and sends each one to main or to overlay by its target. A null target
// counts as a rejection.
int applyPropertySteps(const PropertySteps& steps, QObject* main, QObject* overlay,
                       OnRejected onRejected) {
    int set = 0;
    for (const PropertyStep& step : steps) {
        QObject* target = step.target == PropertyStep::Main ? main : overlay;
        // Only declared properties count: setProperty on an unknown name would
        // quietly add a dynamic one.
        // A component that takes its properties by name (the chart) carries
        // them as dynamic properties from its construction on.
        const bool declared =
            target && (target->metaObject()->indexOfProperty(step.name) >= 0 ||
                       target->dynamicPropertyNames().contains(step.name));
        // For example, with Stop, if the second of three steps is rejected the loop ends there and
        // answers 1. With Skip it goes on to the third and answers 2 if that one is set.
        if (declared && target->setProperty(step.name, step.value)) {
            ++set;
        } else if (onRejected == OnRejected::Stop) {
            break;
        }
    }
    return set;
}

} // namespace qarn
