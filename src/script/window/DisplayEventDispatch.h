#pragma once

#include "display/ObjectKind.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <vector>

namespace qarn {

class DisplayControl;
class DisplaySound;
struct DisplayObject;
struct DisplayScriptContext;

// Running the objects' code when their controls' events fire: clicks, text
// box changes and Enter, drags of polygons, images and texts (with MouseX and
// MouseY), and the meta items' clicks in their meta object's host. Event code
// runs whole each time; every failure goes to the error list and the
// dispatch ends normally. After an event a sound that was cut off plays on.
//
// Scripts may replace an object's code while the display runs (CodEvento_*):
// the replacement is what the next event runs.
class DisplayEventDispatch : public QObject {
    Q_OBJECT
public:
    DisplayEventDispatch(DisplayScriptContext& context, DisplaySound& sound);

    // The controls of the board, as built now, to their objects' code.
    void connectControls();
    void disconnectControls();

    // The object the next EJECUTAR_Codigo (or drag dispatcher) runs.
    void setCurrentObject(int index, int kindCode);
    void setCurrentMetaItem(int index, int kindCode);
    void EJECUTAR_Codigo();
    void EJECUTAR_MetaCodigo();
    // Drag code; X and Y in twips relative to the control, as its mouse
    // events give them.
    void EJECUTAR_Codigo_ON_Down(double X, double Y);
    void EJECUTAR_Codigo_ON_MOVE(double X, double Y);
    void EJECUTAR_Codigo_ON_Up(double X, double Y);
    // A button pressed, moved or released over a polygon (-2), image (-3) or text (-5).
    void mouseDown(int kindCode, int index, int button, double x, double y);
    void mouseMove(int kindCode, int index, int button, double x, double y);
    void mouseUp(int kindCode, int index, int button, double x, double y);

    // An object's plain click code (move code for codEventoMove), first
    // replaced by `COd` when that is given and not empty.
    QString codEvento(ObjectKind kind, int index, const QString& COd);
    QString codEventoMove(ObjectKind kind, int index, const QString& COd);

private:
    enum class Drag { Down, Move, Up };
    void runDrag(Drag which, double X, double Y);
    DisplayControl* dragControl(int kindCode, int index) const;
    DisplayObject* currentObject(int kindCode, int index, ObjectKind& kind);

    DisplayScriptContext& context_;
    DisplaySound& sound_;
    std::vector<QMetaObject::Connection> connections_;
    int currentIndex_ = 0;
    int currentKind_ = 0;
    int currentMetaIndex_ = 0;
    int currentMetaKind_ = 0;
    double buttonDownX_ = 0;
    double buttonDownY_ = 0;
};

} // namespace qarn
