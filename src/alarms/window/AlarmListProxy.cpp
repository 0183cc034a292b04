/*
 * Sorts, filters and paints the alarm list for the alarm window. Sorting uses the list's SortRole.
 * Filtering matches the quick text against Variable and description. Foreground and background are
 * worked out on each request from the row's ColourRole, the list background and the flash phase,
 * so a change of background or phase only has to announce a dataChanged over every cell.
 */
#include "alarms/window/AlarmListProxy.h"

#include "alarms/LstViewAlarmas.h"

#include <QColor>

namespace qarn {

// The low byte is red and the high byte blue: 0x000000FF gives (255, 0, 0) and 0x00FF0000 gives
// (0, 0, 255).
QColor colourFromBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 bgrFromColour(const QColor& colour) {
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

AlarmListProxy::AlarmListProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(LstViewAlarmas::SortRole);
    // A row whose state changed moves to its sorted place at once.
    setDynamicSortFilter(true);
}

QVariant AlarmListProxy::data(const QModelIndex& index, int role) const {
    if (role != Qt::ForegroundRole && role != Qt::BackgroundRole)
        return QSortFilterProxyModel::data(index, role);
    const quint32 colour = QSortFilterProxyModel::data(index, LstViewAlarmas::ColourRole).toUInt();
    const bool inverted =
        flashOn_ && QSortFilterProxyModel::data(index, LstViewAlarmas::FlashingRole).toBool();
    const bool foreground = role == Qt::ForegroundRole;
    // Normally the text takes the state colour and the fill takes the list background. In the "on"
    // phase a flashing row has inverted true, which swaps them: the text takes background_ and the
    // fill takes the state colour.
    return colourFromBgr(foreground != inverted ? colour : background_);
}

void AlarmListProxy::setQuickFilter(const QString& text) {
    // An unchanged text skips refiltering every row.
    if (text == quickFilter_) return;
    quickFilter_ = text;
    invalidateRowsFilter();
}

void AlarmListProxy::setBackground(quint32 bgr) {
    background_ = bgr;
    // On an empty proxy index(0, 0) is invalid, so no change is announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

void AlarmListProxy::setFlashPhase(bool on) {
    if (on == flashOn_) return;
    flashOn_ = on;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

bool AlarmListProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // Surrounding spaces are ignored, and a blank text accepts every row.
    const QString text = quickFilter_.trimmed();
    if (text.isEmpty()) return true;
    for (int column : {LstViewAlarmas::VariableColumn, LstViewAlarmas::DescriptionColumn}) {
        const QModelIndex cell = sourceModel()->index(sourceRow, column, sourceParent);
        if (cell.data().toString().contains(text, Qt::CaseInsensitive)) return true;
    }
    return false;
}

} // namespace qarn
