/*
 * Builds, stacks, scales and removes the widgets that show one display's objects on a board
 * surface. build stores the document, walks its build order so that each object gets its controls
 * from the matching ControlArray through load, and pushes the object's recorded properties into
 * them with applyPropertySteps. It then builds the meta groups (a delimiter shape per group plus
 * member controls in the "m" arrays) and replays the document's z-order entries. The stored
 * document pointer is read again later by scaling, by re-placing meta members and by timer
 * creation, so those need build first. Up_ActiveF_TodasMATRICES goes the other way, reading meta
 * controls back into tables.
 */
#include "display/window/DisplayBoard.h"

#include "display/window/BgrColor.h"
#include "display/window/BoardBuildOrder.h"
#include "display/window/ChartComponent.h"
#include "display/window/ControlApplySteps.h"
#include "display/window/DisplayScaling.h"

#include <QDir>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace qarn {

namespace {

// A handler holding only spaces or line breaks counts as no code, so it does not earn the hand
// cursor.
bool hasText(const CodeText& code) {
    return !code.text.trimmed().isEmpty();
}

// Objects with code to run on the mouse show the hand; the rest the arrow.
void setMousePointer(QWidget* control, const DisplayObject& o, const MouseCodes* mouse) {
    // mouse may be null; then only the object's own evento text decides.
    const bool active =
        hasText(o.evento) || (mouse && (hasText(mouse->mouseMove) || hasText(mouse->mouseDown) ||
                                        hasText(mouse->mouseUp)));
    // Only ever sets the hand; an inactive object's widget keeps the cursor it already had.
    if (active) control->setCursor(Qt::PointingHandCursor);
}

// Every overlay label of a line or polygon, regular or meta, gets back style 0 and border style 0
// before its property steps run.
void makeOverlay(LabelControl* label) {
    label->setBackStyle(0);
    label->setBorderStyle(0);
}

// Only loaded elements are touched. Horizontal values use fx and vertical ones fy, e.g. left 300
// and width 1200 with fx 1.5 become 450 and 1800.
template <class Control> void scaleBox(const ControlArray<Control>& array, double fx, double fy) {
    array.forEachLoaded([&](int, Control* c) {
        c->setLeft(c->Left() * fx);
        c->setTop(c->Top() * fy);
        c->setWidth(c->Width() * fx);
        c->setHeight(c->Height() * fy);
    });
}

// Font sizes follow the horizontal factor only: 10 with fx 1.2 becomes 12, whatever fy is.
template <class Control> void scaleFont(const ControlArray<Control>& array, double fx) {
    array.forEachLoaded([&](int, Control* c) { c->setFontSize(c->FontSize() * fx); });
}

// Both endpoints scale per axis, and the border width goes through scaledBorderWidth with fx.
void scaleLines(const ControlArray<LineControl>& array, double fx, double fy) {
    array.forEachLoaded([&](int, LineControl* l) {
        l->setX1(l->X1() * fx);
        l->setX2(l->X2() * fx);
        l->setY1(l->Y1() * fy);
        l->setY2(l->Y2() * fy);
        l->setBorderWidth(scaledBorderWidth(l->BorderWidth(), fx));
    });
}

} // namespace

// Every array gets this board as parent. The timer array is given a plain QObject parent, the
// chart array the makeChartComponent factory. zOrder_ starts with one blank entry, the trailing
// slot that InsertOrden fills.
DisplayBoard::DisplayBoard(QWidget* parent) : QWidget(parent) {
    Linea.create(this);
    LblFormaLinea.create(this);
    FormaPoligono.create(this);
    LblPoligono.create(this);
    lblTextos.create(this);
    TxtBox.create(this);
    ControlImagen.create(this);
    Boton.create(this);
    CtrlAnimaciones.create(this);
    CtrlTimer.create(static_cast<QObject*>(this));
    ControlComboBox.create(this);
    CtrlDataGrid.create(this);
    GraficaBD.create(this, makeChartComponent);
    ShapeActiveF.create(this);
    mLinea.create(this);
    mLblFormaLinea.create(this);
    mFormaPoligono.create(this);
    mLblPoligono.create(this);
    mlblTextos.create(this);
    mTxtBox.create(this);
    mControlImagen.create(this);
    mBoton.create(this);
    mCtrlAnimaciones.create(this);
    zOrder_.assign(1, OrderEntry{});
}

// Negative sizes clamp to 0, and the widget is resized to the rounded values, e.g. 100.5 becomes
// 101 pixels. Both setters resize with both stored dimensions, so changing one keeps the other.
void DisplayBoard::setBoardWidth(double w) {
    width_ = qMax(0.0, w);
    resize(int(std::lround(width_)), int(std::lround(height_)));
}

void DisplayBoard::setBoardHeight(double h) {
    height_ = qMax(0.0, h);
    resize(int(std::lround(width_)), int(std::lround(height_)));
}

// update schedules a repaint; paintEvent fills only the exposed rectangle with this colour.
void DisplayBoard::setBackColor(int bgr) {
    backColor_ = bgr;
    update();
}

void DisplayBoard::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), colorFromBgr(backColor_));
}

// display_ must be set before the loop because buildObject reads the layout and tables through it.
// It is also kept afterwards for scaling, meta re-placing and timers.
void DisplayBoard::build(const DisplayDocument& display,
                         const std::function<void()>& afterEachObject) {
    display_ = &display;
    for (const BuildStep& step : boardBuildOrder(display)) {
        buildObject(step.kind, step.index);
        if (afterEachObject) afterEachObject();
    }
    buildMetaObjects();
    // Entries with a negative index or no tipo are skipped, and
    // realizar_ENVIAR_ADELANTE_FISICAMENTE ignores tipo values outside its list.
    for (const ZOrderEntry& entry : display.zOrder) {
        if (entry.index >= 0 && entry.tipo)
            realizar_ENVIAR_ADELANTE_FISICAMENTE(entry.index, *entry.tipo);
    }
}

void DisplayBoard::buildObject(ObjectKind kind, int i) {
    // The layout decides which controls are raised as they are created. In the Version1 layout
    // buttons are raised, while in other layouts line labels are raised.
    const bool version1 = display_->layout == DisplayLayout::Version1;
    const ObjectTables& t = display_->objects;
    switch (kind) {
    case ObjectKind::Linea: {
        // The table entry for i must exist, since it is dereferenced without a check, as in the
        // other cases.
        const qarn::Linea& o = *t.lineas.at(i);
        // Abandoned lines get no controls at all, so controlsOf later returns nothing for them.
        if (o.abandoned) return;
        LineControl* line = Linea.load(i);
        LabelControl* label = LblFormaLinea.load(i);
        makeOverlay(label);
        line->show();
        if (!version1) label->raise();
        applyPropertySteps(VolcarLinea_EnPIZARRA(o), line, label, OnRejected::Stop);
        return;
    }
    case ObjectKind::Poligono: {
        const Poligono& o = *t.poligonos.at(i);
        ShapeControl* shape = FormaPoligono.load(i);
        LabelControl* label = LblPoligono.load(i);
        makeOverlay(label);
        label->show();
        setMousePointer(label, o, &o);
        shape->show();
        label->raise();
        shape->raise();
        applyPropertySteps(VolcarPoligono_EnPIZARRA(o), shape, label, OnRejected::Stop);
        return;
    }
    case ObjectKind::Texto: {
        const Texto& o = *t.textos.at(i);
        LabelControl* label = lblTextos.load(i);
        label->show();
        label->raise();
        // Texto serves both as the object and as its mouse codes.
        setMousePointer(label, o, &o);
        applyPropertySteps(Volcar_TextoEnPIZARRA(o), label, nullptr, OnRejected::Skip);
        return;
    }
    case ObjectKind::TxtBox: {
        TextBoxControl* box = TxtBox.load(i);
        box->show();
        box->raise();
        applyPropertySteps(Volcar_TxtBox_EnPizarra(*t.txtBoxes.at(i)), box, nullptr,
                           OnRejected::Skip);
        return;
    }
    case ObjectKind::Imagen: {
        const Imagen& o = *t.imagenes.at(i);
        ImageControl* image = ControlImagen.load(i);
        image->setPicture(o.picturePath);
        image->raise();
        image->show();
        setMousePointer(image, o, &o);
        applyPropertySteps(Volcar_CtrImagenEnPizarra(o), image, nullptr, OnRejected::Stop);
        return;
    }
    case ObjectKind::Boton: {
        ButtonControl* button = Boton.load(i);
        button->show();
        if (version1) button->raise();
        applyPropertySteps(Volcar_BotonEnPizarra(*t.botones.at(i)), button, nullptr,
                           OnRejected::Stop);
        return;
    }
    case ObjectKind::Animacion: {
        const Animacion& o = *t.animaciones.at(i);
        AnimationControl* animation = CtrlAnimaciones.load(i);
        applyPropertySteps(Volcar_CtrlAnimacionEnPizarra(o), animation, nullptr, OnRejected::Stop);
        // Property steps run before the path is resolved and set. A relative path is joined to
        // objectsFolderPath with '/', while empty and absolute paths are kept as they are.
        QString path = o.rutaAnimacion;
        if (!path.isEmpty() && QDir::isRelativePath(path))
            path = display_->objectsFolderPath + u'/' + path;
        animation->setAutoRun(o.autoRun != 0);
        animation->setRutaAnimacion(path);
        return;
    }
    case ObjectKind::ComboBox: {
        const ComboBox& o = *t.comboBoxes.at(i);
        ComboBoxControl* combo = ControlComboBox.load(i);
        combo->show();
        // Clearing first keeps a rebuilt combo from repeating its items.
        combo->Clear();
        for (const ComboItem& item : o.items)
            combo->addItem(item.text, item.data);
        // Only the Version1 layout preselects the first item, and only when there is one.
        if (version1 && combo->ListCount() > 0) combo->setListIndex(0);
        // The apply step places only the top-left corner; the box's size is
        // the designer's in both layouts.
        combo->setLeft(o.box.x1);
        combo->setTop(o.box.y1);
        // box.x2 and box.y2 are taken as width and height here, not as a second corner.
        combo->setWidth(o.box.x2);
        combo->setHeight(o.box.y2);
        applyPropertySteps(Volcar_OBJ_ComboBox_EnPIZARRA(o), combo, nullptr, OnRejected::Stop);
        return;
    }
    case ObjectKind::DataGrid: {
        DataGridControl* grid = CtrlDataGrid.load(i);
        applyPropertySteps(Volcar_CtrlDataGRIDEnPizarra(*t.dataGrids.at(i)), grid, nullptr,
                           OnRejected::Stop);
        return;
    }
    case ObjectKind::Grafica: {
        const qarn::Grafica& o = *t.graficas.at(i);
        DisplayControl* chart = GraficaBD.load(i);
        // A placeholder stands in for the chart and shows the object's name as its caption.
        if (auto* placeholder = qobject_cast<PlaceholderControl*>(chart))
            placeholder->setCaption(o.nombre);
        applyPropertySteps(Volcar_OBJ_Grafica_EnPIZARRA(o), chart, nullptr, OnRejected::Skip);
        // Apply is invoked only when the loaded control's meta-object declares it, and after the
        // property steps so that it sees them.
        if (chart->metaObject()->indexOfMethod("Apply()") >= 0)
            QMetaObject::invokeMethod(chart, "Apply");
        return;
    }
    case ObjectKind::Timer:
        return; // timers get their control when the display is registered
    }
}

// Delimiters sit at 1-based indices in ShapeActiveF: group 0 uses element 1, matching the g of
// REPOSICIONAR_DIFERENCIA_dentro_de_Delimitador.
void DisplayBoard::buildMetaObjects() {
    const ObjectTables& m = display_->metaObjects;
    for (size_t g = 0; g < display_->metaGroups.size(); ++g) {
        const MetaGroup& group = display_->metaGroups[g];
        ShapeControl* delimiter = ShapeActiveF.load(int(g) + 1);
        delimiter->setBorderStyle(0);
        delimiter->setBackStyle(0);
        // A temporary object carrying only the group's box lets boxSteps place the delimiter like
        // any other control.
        DisplayObject frame;
        frame.box = group.delimitador;
        applyPropertySteps(boxSteps(frame), delimiter, nullptr, OnRejected::Skip);
        delimiter->show();
        for (const MetaMember& member : group.members) {
            const int i = member.index;
            switch (member.kind) {
            case ObjectKind::Linea:
                // A member is skipped when its table slot is empty or its control is already
                // loaded, so an index listed twice, in one group or in several, is built once, by
                // its first listing.
                if (const qarn::Linea* o = m.lineas.at(i); o && !mLinea.at(i)) {
                    LineControl* line = mLinea.load(i);
                    LabelControl* label = mLblFormaLinea.load(i);
                    makeOverlay(label);
                    line->show();
                    line->raise();
                    label->raise();
                    applyPropertySteps(VolcarLinea_EnPIZARRA(*o), line, label, OnRejected::Skip);
                }
                break;
            case ObjectKind::Poligono:
                if (const Poligono* o = m.poligonos.at(i); o && !mFormaPoligono.at(i)) {
                    ShapeControl* shape = mFormaPoligono.load(i);
                    LabelControl* label = mLblPoligono.load(i);
                    makeOverlay(label);
                    shape->show();
                    label->show();
                    applyPropertySteps(VolcarPoligono_EnPIZARRA(*o), shape, label,
                                       OnRejected::Skip);
                }
                break;
            case ObjectKind::Texto:
                if (const Texto* o = m.textos.at(i); o && !mlblTextos.at(i)) {
                    mlblTextos.load(i)->show();
                    applyPropertySteps(Volcar_TextoEnPIZARRA(*o), mlblTextos.at(i), nullptr,
                                       OnRejected::Skip);
                }
                break;
            case ObjectKind::TxtBox:
                if (const qarn::TxtBox* o = m.txtBoxes.at(i); o && !mTxtBox.at(i)) {
                    mTxtBox.load(i)->show();
                    applyPropertySteps(Volcar_TxtBox_EnPizarra(*o), mTxtBox.at(i), nullptr,
                                       OnRejected::Skip);
                }
                break;
            case ObjectKind::Imagen:
                if (const Imagen* o = m.imagenes.at(i); o && !mControlImagen.at(i)) {
                    ImageControl* image = mControlImagen.load(i);
                    image->setPicture(o->picturePath);
                    image->show();
                    applyPropertySteps(Volcar_CtrImagenEnPizarra(*o), image, nullptr,
                                       OnRejected::Skip);
                }
                break;
            case ObjectKind::Boton:
                if (const qarn::Boton* o = m.botones.at(i); o && !mBoton.at(i)) {
                    mBoton.load(i)->show();
                    applyPropertySteps(Volcar_BotonEnPizarra(*o), mBoton.at(i), nullptr,
                                       OnRejected::Skip);
                }
                break;
            case ObjectKind::Animacion:
                if (const Animacion* o = m.animaciones.at(i); o && !mCtrlAnimaciones.at(i)) {
                    mCtrlAnimaciones.load(i)->show();
                    applyPropertySteps(Volcar_CtrlAnimacionEnPizarra(*o), mCtrlAnimaciones.at(i),
                                       nullptr, OnRejected::Skip);
                }
                break;
            // Combo boxes, data grids, charts and timers get no meta controls.
            default:
                break;
            }
        }
    }
}

// Unloaded elements are left out, so the result may be empty. For lines and polygons the shape
// comes first and the label second, the order that the raising and lowering loops rely on.
std::vector<QWidget*> DisplayBoard::controlsOf(ObjectKind kind, int i) const {
    std::vector<QWidget*> controls;
    auto add = [&](QWidget* w) {
        if (w) controls.push_back(w);
    };
    switch (kind) {
    case ObjectKind::Linea:
        add(Linea.at(i));
        add(LblFormaLinea.at(i));
        break;
    case ObjectKind::Poligono:
        add(FormaPoligono.at(i));
        add(LblPoligono.at(i));
        break;
    case ObjectKind::Imagen:
        add(ControlImagen.at(i));
        break;
    case ObjectKind::Boton:
        add(Boton.at(i));
        break;
    case ObjectKind::Texto:
        add(lblTextos.at(i));
        break;
    case ObjectKind::TxtBox:
        add(TxtBox.at(i));
        break;
    case ObjectKind::Animacion:
        add(CtrlAnimaciones.at(i));
        break;
    case ObjectKind::DataGrid:
        add(CtrlDataGrid.at(i));
        break;
    case ObjectKind::ComboBox:
        add(ControlComboBox.at(i));
        break;
    case ObjectKind::Grafica:
        add(GraficaBD.at(i));
        break;
    case ObjectKind::Timer:
        break;
    }
    return controls;
}

// Only the listed tipo values go on. The cast then treats tipo as an ObjectKind value, and
// controlsOf picks the controls.
void DisplayBoard::realizar_ENVIAR_ADELANTE_FISICAMENTE(int id, int tipo) {
    switch (tipo) {
    case -1:
    case -2:
    case -3:
    case -4:
    case -5:
    case -7:
    case -12:
        break;
    default:
        return;
    }
    // Shape or line first, then its overlay label, which must stay on top to take the mouse.
    for (QWidget* w : controlsOf(static_cast<ObjectKind>(tipo), id))
        w->raise();
}

// The list always ends with a blank entry. The move overwrites it and a new blank is appended,
// e.g. [blank] after InsertOrden(3, -2, 0) becomes [{3, -2, 0, 0}, blank]. The move is recorded
// even for tipo values that move no controls, and idObj and tipo are stored in 16 bits.
void DisplayBoard::InsertOrden(int idObj, int tipo, int orden) {
    zOrder_.back() = OrderEntry{qint16(idObj), qint16(tipo), qint32(orden), 0};
    zOrder_.push_back(OrderEntry{});
    switch (tipo) {
    case -1:
    case -2:
    case -3:
    case -4:
    case -5:
    case -7:
    case -8:
    case -11:
    case -12:
    case -13:
        break;
    default:
        return;
    }
    std::vector<QWidget*> controls = controlsOf(static_cast<ObjectKind>(tipo), idObj);
    // Any orden other than 0 sends the controls to the back.
    if (orden == 0) {
        for (QWidget* w : controls)
            w->raise();
    } else {
        // To the back with the overlay label still just above its shape.
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            (*it)->lower();
    }
}

// zOrder_ and display_ are not reset here, so a later InsertOrden keeps appending to the same
// list.
void DisplayBoard::RemoverObjetos() {
    Linea.unload();
    LblFormaLinea.unload();
    FormaPoligono.unload();
    LblPoligono.unload();
    CtrlAnimaciones.unload();
    CtrlTimer.unload();
    lblTextos.unload();
    TxtBox.unload();
    ControlImagen.unload();
    Boton.unload();
    ControlComboBox.unload();
    CtrlDataGrid.unload();
    GraficaBD.unload();
    mLinea.unload();
    mLblFormaLinea.unload();
    mFormaPoligono.unload();
    mLblPoligono.unload();
    ShapeActiveF.unload();
    mCtrlAnimaciones.unload();
    mlblTextos.unload();
    mTxtBox.unload();
    mControlImagen.unload();
    mBoton.unload();
}

// Only polygons whose label is loaded are handled. Geometry setters run only where a value
// differs, while visibility is copied every time.
void DisplayBoard::reubicar_LebelsDePoligonos() {
    FormaPoligono.forEachLoaded([&](int i, ShapeControl* shape) {
        LabelControl* label = LblPoligono.at(i);
        if (!label) return;
        if (label->Left() != shape->Left()) label->setLeft(shape->Left());
        if (label->Top() != shape->Top()) label->setTop(shape->Top());
        if (label->Width() != shape->Width()) label->setWidth(shape->Width());
        if (label->Height() != shape->Height()) label->setHeight(shape->Height());
        label->setVisible(shape->Visible());
    });
}

void DisplayBoard::Apli_factores(double fx, double fy) {
    scale(fx, fy, false);
}
void DisplayBoard::deshacer_factores(double fx, double fy) {
    scale(fx, fy, true);
}

// The board size is scaled first, through the setters that clamp and resize.
void DisplayBoard::scale(double fx, double fy, bool undo) {
    setBoardWidth(width_ * fx);
    setBoardHeight(height_ * fy);
    scaleBox(CtrlDataGrid, fx, fy);
    scaleBox(ControlComboBox, fx, fy);
    scaleBox(Boton, fx, fy);
    scaleBox(ControlImagen, fx, fy);
    scaleBox(lblTextos, fx, fy);
    // With undo every box, and every font other than the regular text labels', is still multiplied
    // by fx and fy. Only those labels take the table's fuenteTamano, e.g. a 10pt label scaled by 2
    // to 20 returns to 10 whatever factor comes with the undo. A label whose table slot is empty
    // keeps its scaled size.
    if (undo && display_) {
        // Text labels go back to their designed size exactly, not by an inverse factor.
        lblTextos.forEachLoaded([&](int i, LabelControl* label) {
            if (const Texto* t = display_->objects.textos.at(i))
                label->setFontSize(t->font.fuenteTamano);
        });
    } else {
        scaleFont(lblTextos, fx);
    }
    scaleBox(TxtBox, fx, fy);
    scaleFont(TxtBox, fx);
    scaleLines(Linea, fx, fy);
    scaleBox(CtrlAnimaciones, fx, fy);
    scaleBox(FormaPoligono, fx, fy);
    scaleBox(mFormaPoligono, fx, fy);
    scaleBox(ShapeActiveF, fx, fy);
    scaleBox(mLblPoligono, fx, fy);
    scaleBox(mBoton, fx, fy);
    scaleBox(mControlImagen, fx, fy);
    scaleBox(mlblTextos, fx, fy);
    scaleFont(mlblTextos, fx);
    scaleLines(mLinea, fx, fy);
    scaleBox(GraficaBD, fx, fy);
}

// g is 1-based and must name an existing group with a loaded delimiter; otherwise nothing moves.
void DisplayBoard::REPOSICIONAR_DIFERENCIA_dentro_de_Delimitador(int g) {
    if (!display_ || g < 1 || g > int(display_->metaGroups.size())) return;
    const ShapeControl* delimiter = ShapeActiveF.at(g);
    if (!delimiter) return;
    const double left = delimiter->Left(), top = delimiter->Top();
    const ObjectTables& m = display_->metaObjects;
    // Members placed through this helper are skipped when hidden (oculto nonzero). Their stored
    // box is an offset from the delimiter's corner: delimiter left 1000 and box.x1 150 give left
    // 1150. Only the position changes, not the size.
    auto place = [&](DisplayControl* c, const DisplayObject* o) {
        if (!c || !o || o->oculto != 0) return;
        c->setLeft(left + o->box.x1);
        c->setTop(top + o->box.y1);
    };
    for (const MetaMember& member : display_->metaGroups[size_t(g - 1)].members) {
        const int i = member.index;
        switch (member.kind) {
        case ObjectKind::Boton:
            place(mBoton.at(i), m.botones.at(i));
            break;
        case ObjectKind::TxtBox:
            place(mTxtBox.at(i), m.txtBoxes.at(i));
            break;
        case ObjectKind::Texto:
            place(mlblTextos.at(i), m.textos.at(i));
            break;
        case ObjectKind::Imagen:
            place(mControlImagen.at(i), m.imagenes.at(i));
            break;
        case ObjectKind::Linea:
            // Both endpoints shift by the delimiter's corner, so the line keeps its length and
            // slope.
            if (LineControl* line = mLinea.at(i); line && m.lineas.at(i)) {
                const Box& b = m.lineas.at(i)->box;
                line->setX1(left + b.x1);
                line->setX2(left + b.x2);
                line->setY1(top + b.y1);
                line->setY2(top + b.y2);
            }
            break;
        case ObjectKind::Poligono:
            // Shape and overlay label move to the same corner so they stay together.
            if (const Poligono* o = m.poligonos.at(i)) {
                if (ShapeControl* shape = mFormaPoligono.at(i)) {
                    shape->setLeft(left + o->box.x1);
                    shape->setTop(top + o->box.y1);
                }
                if (LabelControl* label = mLblPoligono.at(i)) {
                    label->setLeft(left + o->box.x1);
                    label->setTop(top + o->box.y1);
                }
            }
            break;
        default:
            break;
        }
    }
}

// Abandoned timers get no control. The interval is rounded, e.g. 999.6 becomes 1000, and a timer
// is enabled when habilitado is nonzero.
void DisplayBoard::createTimers() {
    if (!display_) return;
    display_->objects.timers.forEach([&](int i, const Timer& o) {
        if (o.abandoned) return;
        TimerControl* timer = CtrlTimer.load(i);
        timer->setInterval(int(std::lround(o.baseTiempoIntervalo)));
        timer->setEnabled(o.habilitado != 0);
    });
}

namespace {

// Hidden is stored as -1 and shown as 0, the same -1/0 convention as the other flags read back
// here. isHidden looks only at the control itself, not at its parents.
qint16 withdrawnFlag(const QWidget* control) {
    return control->isHidden() ? qint16(-1) : qint16(0);
}

// The box is read back as left, top, width and height.
void readBox(const DisplayControl* c, DisplayObject& o) {
    o.oculto = withdrawnFlag(c);
    o.box = Box{c->Left(), c->Top(), c->Width(), c->Height()};
    o.toolTipText = c->ToolTipText();
}

void readFont(const FontControl* c, FontSettings& f) {
    f.fuente = c->FontName();
    // Fractional sizes are rounded half away from zero, e.g. 10.5 is stored as 11.
    f.fuenteTamano = qint16(std::lround(c->FontSize()));
    f.negrita = c->FontBold() ? -1 : 0;
    f.cursiva = c->FontItalic() ? -1 : 0;
    f.subrayado = c->FontUnderline() ? -1 : 0;
}

// Walks elements 0 ... count - 1 of a meta array, as the read-back always has;
// the template has no table entry and is passed over.
template <class Control, class Record, class F>
void readBack(const ControlArray<Control>& array, ObjectTable<Record>& table, F&& read) {
    for (int i = 0; i < array.count(); ++i) {
        Control* c = array.at(i);
        Record* o = table.at(i);
        if (c && o) read(c, *o);
    }
}

} // namespace

// Only the meta arrays are read, and only elements whose control and table slot both exist.
void DisplayBoard::Up_ActiveF_TodasMATRICES(ObjectTables& m) const {
    readBack(mlblTextos, m.textos, [](LabelControl* c, Texto& o) {
        readBox(c, o);
        o.contenido = c->Caption();
        o.colorTexto = c->ForeColor();
        o.colorFondo = c->BackColor();
        o.estiloFondo = qint16(c->BackStyle());
        o.estiloBorde = qint16(c->BorderStyle());
        o.alineacion = qint16(c->Alignment());
        readFont(c, o.font);
    });
    readBack(mLinea, m.lineas, [this](LineControl* c, qarn::Linea& o) {
        o.oculto = withdrawnFlag(c);
        o.colorBorde = c->BorderColor();
        o.estiloBorde = qint16(c->BorderStyle());
        o.grozorBorde = qint16(c->BorderWidth());
        // Unlike the other kinds, a line's box holds its two endpoints. The overlay label's
        // rectangle and tooltip are read from the label at the line's own Index.
        o.box = Box{c->X1(), c->Y1(), c->X2(), c->Y2()};
        if (const LabelControl* label = mLblFormaLinea.at(c->Index())) {
            o.overlay = Box{label->Left(), label->Top(), label->Width(), label->Height()};
            o.toolTipText = label->ToolTipText();
        }
    });
    readBack(mBoton, m.botones, [](ButtonControl* c, qarn::Boton& o) {
        readBox(c, o);
        o.caption = c->Caption();
        o.colorFondo = c->BackColor();
        o.habilitado = c->Enabled() ? -1 : 0;
        readFont(c, o.font);
    });
    readBack(mFormaPoligono, m.poligonos, [](ShapeControl* c, Poligono& o) {
        readBox(c, o);
        o.colorFondo = c->BackColor();
        o.estiloFondo = qint16(c->BackStyle());
        o.colorBorde = c->BorderColor();
        o.estiloBorde = qint16(c->BorderStyle());
        o.grozorBorde = qint16(c->BorderWidth());
        o.tipoPoligono = qint16(c->Shape());
    });
    // Images and animations give back only their box, hidden flag and tooltip.
    readBack(mControlImagen, m.imagenes, [](ImageControl* c, Imagen& o) { readBox(c, o); });
    readBack(mTxtBox, m.txtBoxes, [](TextBoxControl* c, qarn::TxtBox& o) {
        readBox(c, o);
        o.contenido = c->Text();
        o.colorTexto = c->ForeColor();
        o.colorFondo = c->BackColor();
        o.bloqueado = c->Locked() ? -1 : 0;
        o.largoCaracteres = qint16(c->MaxLength());
        o.caracterDePassWord = c->PasswordChar();
        readFont(c, o.font);
    });
    readBack(mCtrlAnimaciones, m.animaciones,
             [](AnimationControl* c, Animacion& o) { readBox(c, o); });
}

} // namespace qarn
