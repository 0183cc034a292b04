#pragma once

#include "alarms/AlarmSettings.h"
#include "alarms/AlarmTableObserver.h"

#include <QAbstractTableModel>
#include <QList>

namespace qarn {

class AlarmTable;
struct AlarmRecord;

// The alarm list: the alarms of the table that pass the two filters, one row
// each, in the order they entered the list. A record changes, adds or removes
// only its own row. Colours are given as 0x00BBGGRR numbers (ColourRole) so
// that the list stays free of the GUI; the window turns them into brushes.
class LstViewAlarmas : public QAbstractTableModel, private AlarmTableObserver {
    Q_OBJECT
public:
    enum Column {
        VariableColumn,
        DescriptionColumn,
        ValueColumn,
        StatusColumn,
        AcknowledgedColumn,
        ActivatedColumn,
        DeactivatedColumn,
        AcknowledgedTimeColumn,
        UserColumn,
        ColumnCount
    };
    enum Role {
        ColourRole = Qt::UserRole + 1, // quint32, the row's colour by state
        AlarmIdRole,                   // int, the alarm's row in the table (DevolverID)
        FlashingRole,                  // bool, active and not yet acknowledged
        SortRole,                      // what a column sorts by: times as times, codes as numbers
    };

    // Lists the alarms of `table`, which must outlive the list; the list
    // becomes the table's observer.
    explicit LstViewAlarmas(AlarmTable& table, QObject* parent = nullptr);
    ~LstViewAlarmas() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void setColours(const AlarmColours& colours);
    void setTexts(const AlarmTexts& texts);
    // "VER_SOLO_ACTIVAS" and "VER_VARIABLES_EN_ESTADO_DESCONEXION"; changing
    // them applies them to every alarm (SetearVisibilidadDeTodasLasAlarmas).
    void setFilters(bool onlyActive, bool showDisconnected);

    // Applies colour and the filters to one alarm of the table, or to all.
    void SetearVisibilidad(int id);
    void SetearVisibilidadDeTodasLasAlarmas();

    // The list row of an alarm of the table, or -1 when it is not listed.
    int listRowOf(int id) const;
    // The alarm of the table shown in a list row.
    int alarmIdAt(int listRow) const { return listed_.at(listRow); }

    // The row colour of an alarm by its state.
    quint32 colourOf(const AlarmRecord& alarm) const;
    // Whether an alarm passes the two filters.
    bool passesFilters(const AlarmRecord& alarm) const;

private:
    void alarmAboutToBeAdded(int row) override;
    void alarmAdded(int row) override;
    void alarmChanged(int row) override;
    void alarmsAboutToBeCleared() override;
    void alarmsCleared() override;
    void renumberFrom(int listRow);

    AlarmTable& table_;
    AlarmColours colours_;
    AlarmTexts texts_;
    bool onlyActive_ = true;
    bool showDisconnected_ = true;
    QList<int> listed_;      // table row of each list row
    QList<int> listRowOfId_; // list row of each table row, -1 when not listed
};

} // namespace qarn
