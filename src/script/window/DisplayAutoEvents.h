#pragma once

#include <QObject>
#include <QString>

#include <vector>

namespace qarn {

struct DisplayScriptContext;
class DisplayScriptAssembly;
class TimerControl;

// The automatic events of a display: every object's automatic-event code, run
// in turn every 500 ms in the display's host while the display is open, and
// those of the meta objects, each on its own timer in its meta object's host.
// Each named object's timer is declared to scripts as "<name>_AutoEvent".
class DisplayAutoEvents : public QObject {
    Q_OBJECT
public:
    DisplayAutoEvents(DisplayScriptContext& context, DisplayScriptAssembly& assembly);

    // The automatic-event table and its timers, then the meta objects' ones.
    void LevantarAutoEvent();
    void LevantarMetaAutoEvent();
    // Drops both tables; their timers go once a tick running now ends.
    void clear();
    // At the open action: the display's first automatic-event timer, which
    // runs the whole table, and every meta object's timer start at 500 ms.
    void start();
    void HabilitarAutoEvent(bool Enabled);

    // One tick of the automatic events: every code of the table in turn.
    void TimerAutoEvent_Timer();
    // One tick of the automatic event k of the meta objects.
    void mTimerAutoEvent_Timer(int k);

    int count() const { return int(entries_.size()); }
    TimerControl* timer(int k) const;
    int metaCount() const { return int(metaEntries_.size()); }

private:
    struct Entry {
        QString code; // what runs: the numbered form when there is one
        bool numbered = false;
        QString owner;
    };
    struct MetaEntry {
        QString code;
        QString owner;
        int host = -1; // element of the context's meta hosts
    };
    void retire(std::vector<TimerControl*>& timers);

    DisplayScriptContext& context_;
    DisplayScriptAssembly& assembly_;
    std::vector<Entry> entries_;
    // Every code of the table in one text, for the label re-placing test.
    QString combinedText_;
    std::vector<TimerControl*> TimerAutoEvent_;
    std::vector<MetaEntry> metaEntries_;
    std::vector<TimerControl*> mTimerAutoEvent_;
    // A pass is running: code that lets events run (a message box the
    // operator has not answered yet) must not start the next pass inside it,
    // or passes pile up every tick.
    bool passRunning_ = false;
};

} // namespace qarn
