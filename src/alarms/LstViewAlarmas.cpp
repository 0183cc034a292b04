/*
 * Presents the alarm table as a Qt table model holding only the rows that pass the station's
 * filters. listed_ maps list rows to table rows and listRowOfId_ maps back, with -1 for unlisted
 * rows. Both maps must change together, inside the matching begin/end calls. As the table's
 * observer, the model re-evaluates one row on each alarmChanged, inserting, updating or removing
 * only that list row.
 */
#include "alarms/LstViewAlarmas.h"

#include "alarms/AlarmTable.h"

namespace qarn {

namespace {

QString timeText(const QDateTime& time) {
    return time.isNull() ? QString() : time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Bad value, device error and device disconnection.
bool disconnectionStatus(qint16 activa) {
    // Example: status 0 or 12 counts as disconnected; 5 or 99 does not.
    return activa == 0 || (activa >= 10 && activa <= 98);
}

} // namespace

LstViewAlarmas::LstViewAlarmas(AlarmTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    // Sized before registering, so every existing table row starts unlisted before being
    // evaluated.
    listRowOfId_.fill(-1, table_.size());
    table_.addObserver(this);
    for (int id = 0; id < table_.size(); ++id)
        SetearVisibilidad(id);
}

LstViewAlarmas::~LstViewAlarmas() {
    table_.removeObserver(this);
}

int LstViewAlarmas::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(listed_.size());
}

int LstViewAlarmas::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LstViewAlarmas::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    // The list row is turned into a table row id; every role reads from that row.
    const int id = listed_.at(index.row());
    const AlarmRecord& a = table_.at(id);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case VariableColumn:
            return a.Variable;
        case DescriptionColumn:
            return a.Desc;
        case ValueColumn:
            return a.Valor;
        case StatusColumn:
            return texts_.statusText(a.Activa);
        case AcknowledgedColumn:
            return texts_.acknowledgementText(a.Reconocida);
        case ActivatedColumn:
            return timeText(a.Hr_Activacion);
        case DeactivatedColumn:
            return timeText(a.Hr_DesActivacion);
        case AcknowledgedTimeColumn:
            return timeText(a.Hr_Reconocida);
        case UserColumn:
            return a.User_Que_Reconocio;
        }
        return {};
    case ColourRole:
        return colourOf(a);
    case AlarmIdRole:
        return id;
    case FlashingRole:
        return a.isActive() && !a.isAcknowledged();
    case SortRole:
        switch (index.column()) {
        case StatusColumn:
            return int(a.Activa);
        case AcknowledgedColumn:
            return int(a.Reconocida);
        case ActivatedColumn:
            return a.Hr_Activacion;
        case DeactivatedColumn:
            return a.Hr_DesActivacion;
        case AcknowledgedTimeColumn:
            return a.Hr_Reconocida;
        case ValueColumn: {
            bool number = false;
            // Numeric values sort as numbers, so "9" comes before "10". Non-numeric text sorts as
            // text.
            const double v = a.Valor.toDouble(&number);
            return number ? QVariant(v) : QVariant(a.Valor);
        }
        }
        // The remaining columns (variable, description, user) sort by their display text.
        return data(index, Qt::DisplayRole);
    }
    return {};
}

QVariant LstViewAlarmas::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const titles[ColumnCount] = {
        "Variable",  "Descripción",  "Valor",         "Estado",  "Reconocida",
        "Hr_Activa", "Hr_DesActiva", "Hr_Reconocida", "Usuario",
    };
    if (section < 0 || section >= ColumnCount) return {};
    return QString::fromUtf8(titles[section]);
}

quint32 LstViewAlarmas::colourOf(const AlarmRecord& a) const {
    // Acknowledgement states other than 1 (0, 3 or anything else the server
    // may send) count as not acknowledged, for inactive alarms as for active.
    if (a.isActive())
        return a.isAcknowledged() ? colours_.activeAcknowledged : colours_.activeUnacknowledged;
    return a.isAcknowledged() ? colours_.inactiveAcknowledged : colours_.inactiveUnacknowledged;
}

bool LstViewAlarmas::passesFilters(const AlarmRecord& a) const {
    if (onlyActive_ && !a.isActive()) return false;
    if (!showDisconnected_ && disconnectionStatus(a.Activa)) return false;
    return true;
}

int LstViewAlarmas::listRowOf(int id) const {
    return id >= 0 && id < listRowOfId_.size() ? listRowOfId_.at(id) : -1;
}

void LstViewAlarmas::SetearVisibilidad(int id) {
    if (!table_.contains(id)) return;
    const AlarmRecord& a = table_.at(id);
    // The starting row and rows made by a look-up alone are no alarms yet.
    const bool show = table_.hasRecord(id) && !a.Variable.isEmpty() && passesFilters(a);
    const int listRow = listRowOf(id);
    // Already listed and still shown: only that row's cells are reported changed.
    if (show && listRow >= 0) {
        emit dataChanged(index(listRow, 0), index(listRow, ColumnCount - 1));
    } else if (show) {
        // A newly shown alarm always goes at the end of the list, whatever its table row.
        const int at = int(listed_.size());
        beginInsertRows({}, at, at);
        listed_.append(id);
        listRowOfId_[id] = at;
        endInsertRows();
    } else if (listRow >= 0) {
        beginRemoveRows({}, listRow, listRow);
        listed_.remove(listRow);
        listRowOfId_[id] = -1;
        // Rows after the removed one move up. With listed_ [3,5,7], removing table row 5 leaves
        // [3,7], and table row 7 maps to list row 1.
        renumberFrom(listRow);
        endRemoveRows();
    }
}

void LstViewAlarmas::SetearVisibilidadDeTodasLasAlarmas() {
    for (int id = 0; id < table_.size(); ++id)
        SetearVisibilidad(id);
}

void LstViewAlarmas::renumberFrom(int listRow) {
    for (int row = listRow; row < listed_.size(); ++row)
        listRowOfId_[listed_.at(row)] = row;
}

void LstViewAlarmas::setColours(const AlarmColours& colours) {
    colours_ = colours;
    // Only the colour role is signalled, since the display text does not depend on colours.
    if (!listed_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {ColourRole});
}

void LstViewAlarmas::setTexts(const AlarmTexts& texts) {
    texts_ = texts;
    if (!listed_.isEmpty())
        emit dataChanged(index(0, StatusColumn), index(rowCount() - 1, AcknowledgedColumn),
                         {Qt::DisplayRole});
}

void LstViewAlarmas::setFilters(bool onlyActive, bool showDisconnected) {
    onlyActive_ = onlyActive;
    showDisconnected_ = showDisconnected;
    SetearVisibilidadDeTodasLasAlarmas();
}

// Nothing is done before an add; list rows change only in SetearVisibilidad.
void LstViewAlarmas::alarmAboutToBeAdded(int) {}

void LstViewAlarmas::alarmsAboutToBeCleared() {
    beginResetModel();
}

void LstViewAlarmas::alarmsCleared() {
    listed_.clear();
    // The table has already been cleared to row 0, so the reverse map shrinks to one unlisted
    // entry.
    listRowOfId_.fill(-1, table_.size());
    endResetModel();
}

void LstViewAlarmas::alarmAdded(int row) {
    // This only grows the reverse map with an unlisted entry. The row is listed once alarmChanged
    // finds a received record for it.
    if (row >= listRowOfId_.size()) listRowOfId_.resize(row + 1, -1);
}

void LstViewAlarmas::alarmChanged(int row) {
    SetearVisibilidad(row);
}

} // namespace qarn
