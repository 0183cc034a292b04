#pragma once

#include "display/DisplayDocument.h"
#include "display/window/ControlArray.h"
#include "display/window/DisplayControls.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace qarn {

// The board (`Picture1`): the surface that holds the controls of every object
// of one display, as control arrays indexed like the object tables. It builds
// the controls from a DisplayDocument, stacks them, removes them and scales
// them; the display window puts it under scroll bars.
class DisplayBoard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Width READ boardWidth WRITE setBoardWidth)
    Q_PROPERTY(double Height READ boardHeight WRITE setBoardHeight)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
public:
    explicit DisplayBoard(QWidget* parent = nullptr);

    // Builds every object of `display` (which must outlive the board: undoing
    // a fit reads font sizes back from its tables), calling `afterEachObject`
    // after each one, then the meta objects and the z-order list.
    void build(const DisplayDocument& display, const std::function<void()>& afterEachObject = {});

    double boardWidth() const { return width_; }
    double boardHeight() const { return height_; }
    void setBoardWidth(double w);
    void setBoardHeight(double h);
    int BackColor() const { return backColor_; }
    void setBackColor(int bgr);

    // Brings object `id` of z-order kind `tipo` to the front: lines, polygons,
    // images, buttons, texts, text boxes and combo boxes; other kinds stay.
    void realizar_ENVIAR_ADELANTE_FISICAMENTE(int id, int tipo);
    // Records the move in the z-order list and moves the object's controls to
    // the front (orden 0) or the back (orden 1), for every kind with controls.
    void InsertOrden(int idObj, int tipo, int orden);
    struct OrderEntry {
        qint16 idObj = 0;
        qint16 tipo = 0;
        qint32 orden = 0;
        qint16 flag = 0;
    };
    const std::vector<OrderEntry>& zOrderList() const { return zOrder_; }

    // Unloads the controls of objects, leaving the templates.
    void RemoverObjetos();
    // Moves each polygon's overlay label onto its shape and matches its visibility.
    void reubicar_LebelsDePoligonos();
    // Multiplies the board and every control; undoing restores text labels'
    // font sizes from the tables instead of multiplying them.
    void Apli_factores(double fx, double fy);
    void deshacer_factores(double fx, double fy);
    // Re-places the members of meta group g (1-based) at its delimiter's position.
    void REPOSICIONAR_DIFERENCIA_dentro_de_Delimitador(int g);
    // Reads every meta control's current state back into the meta tables, in
    // the order texts, lines, buttons, polygons, images, text boxes, animations.
    void Up_ActiveF_TodasMATRICES(ObjectTables& metaTables) const;
    // Creates one timer per timer object: interval rounded to whole milliseconds.
    void createTimers();

    // The controls of one object (the overlay label of lines and polygons as second).
    std::vector<QWidget*> controlsOf(ObjectKind kind, int index) const;

    ControlArray<LineControl> Linea, mLinea;
    ControlArray<LabelControl> LblFormaLinea, mLblFormaLinea;
    ControlArray<ShapeControl> FormaPoligono, mFormaPoligono, ShapeActiveF;
    ControlArray<LabelControl> LblPoligono, mLblPoligono;
    ControlArray<LabelControl> lblTextos, mlblTextos;
    ControlArray<TextBoxControl> TxtBox, mTxtBox;
    ControlArray<ImageControl> ControlImagen, mControlImagen;
    ControlArray<ButtonControl> Boton, mBoton;
    ControlArray<AnimationControl> CtrlAnimaciones, mCtrlAnimaciones;
    ControlArray<TimerControl> CtrlTimer;
    ControlArray<ComboBoxControl> ControlComboBox;
    ControlArray<DataGridControl> CtrlDataGrid;
    ControlArray<DisplayControl> GraficaBD; // the chart component (ChartComponent.h)

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void buildObject(ObjectKind kind, int index);
    void buildMetaObjects();
    void scale(double fx, double fy, bool undo);

    const DisplayDocument* display_ = nullptr;
    double width_ = 0, height_ = 0;
    int backColor_ = int(0x8000000F);
    std::vector<OrderEntry> zOrder_;
};

} // namespace qarn
