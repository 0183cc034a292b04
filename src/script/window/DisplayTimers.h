#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <vector>

namespace qarn {

class DisplayEventDispatch;
struct DisplayScriptContext;
class TimerControl;

// The display's timer objects: each named one gets a timer element whose
// ticks are counted; when the count reaches the object's interval count its
// code runs as the object's event and the count starts again. Unnamed timer
// objects never run: they get no element of their own.
class DisplayTimers : public QObject {
    Q_OBJECT
public:
    DisplayTimers(DisplayScriptContext& context, DisplayEventDispatch& dispatch);
    ~DisplayTimers() override;

    // One element per named timer object of the display, stopped until the
    // display opens.
    void setUp();
    // The elements' ticks reach the objects' code only once the display's
    // host is assembled, as the controls' events do.
    void connectTicks();
    void disconnectTicks();
    // At the open action: the elements of the enabled timer objects start.
    void start();

    // The timer element of timer object `index`, or null when it has none.
    TimerControl* elementOf(int index) const;

    // The operations scripts call through the display.
    int Timer_CantIntervalos(int Ide_Obj, int CantIntervalos);
    void Timer_Reset_0Seg(int Ide_Obj);
    // 1 sets the flag, 0 clears it, anything else leaves it; answers the flag.
    bool Timer_Habilitado(int i, int Habilita);
    bool Timer_Borrar(int i, int Borrar);

    // One tick of a timer element.
    void CtrlTimer_Timer(TimerControl* element);

private:
    struct Slot {
        QPointer<TimerControl> element;
        int object = 0;     // index in the timer table
        qint16 elapsed = 0; // ticks since its code last ran
        bool borrado = false;
    };
    Slot* slotOf(int index);
    void stopAll();

    DisplayScriptContext& context_;
    DisplayEventDispatch& dispatch_;
    std::vector<Slot> slots_;
    std::vector<QMetaObject::Connection> ticks_;
};

} // namespace qarn
