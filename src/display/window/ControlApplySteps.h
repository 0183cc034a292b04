#pragma once

#include "display/DisplayObjects.h"

#include <QVariant>

#include <vector>

class QObject;

namespace qarn {

// What each apply step sets, in its order, as (control, property, value)
// steps. Kept apart from the widgets: the steps are plain data and are handed
// to any object with those properties.
struct PropertyStep {
    enum Target { Main, Overlay }; // the object's control, or its overlay label
    Target target = Main;
    const char* name = "";
    QVariant value;
};

using PropertySteps = std::vector<PropertyStep>;

PropertySteps VolcarLinea_EnPIZARRA(const Linea& linea);
PropertySteps VolcarPoligono_EnPIZARRA(const Poligono& poligono);
PropertySteps Volcar_TextoEnPIZARRA(const Texto& texto);
PropertySteps Volcar_TxtBox_EnPizarra(const TxtBox& txtBox);
PropertySteps Volcar_CtrImagenEnPizarra(const Imagen& imagen);
PropertySteps Volcar_BotonEnPizarra(const Boton& boton);
PropertySteps Volcar_CtrlAnimacionEnPizarra(const Animacion& animacion);
PropertySteps Volcar_OBJ_ComboBox_EnPIZARRA(const ComboBox& comboBox);
PropertySteps Volcar_CtrlDataGRIDEnPizarra(const DataGrid& dataGrid);
// A bare box: visibility, box and tool tip (the delimiters of meta objects).
PropertySteps boxSteps(const DisplayObject& object);
// A trend chart: visibility, every chart and pen property by name, the box;
// the board then calls the component's apply operation.
PropertySteps Volcar_OBJ_Grafica_EnPIZARRA(const Grafica& grafica);

// The box of a line's overlay label: the file gives none, so it encloses the
// two end points.
Box lineOverlayBox(const Linea& linea);

enum class OnRejected { Skip, Stop };
// Sets the steps in order; a property the control rejects is skipped or ends
// the step, as the kind's apply step does. Answers how many were set.
int applyPropertySteps(const PropertySteps& steps, QObject* main, QObject* overlay,
                       OnRejected onRejected);

} // namespace qarn
