#pragma once

#include <QSortFilterProxyModel>

namespace qarn {

// The alarm list as the alarm window shows it: sorted by any column, narrowed
// by a quick text over Variable and description, and painted: each row's text
// in its state's colour on the list background, and an active alarm that
// waits for acknowledgement flashing between the two (inverted in the "on"
// half of the flash).
class AlarmListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit AlarmListProxy(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Text that Variable or description must contain, in any letter case.
    void setQuickFilter(const QString& text);
    const QString& quickFilter() const { return quickFilter_; }

    // The list background (0x00BBGGRR).
    void setBackground(quint32 bgr);
    // The half of the flash: true paints flashing rows inverted.
    void setFlashPhase(bool on);
    bool flashPhase() const { return flashOn_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString quickFilter_;
    quint32 background_ = 0xFFFFFF;
    bool flashOn_ = false;
};

// 0x00BBGGRR as a colour.
QColor colourFromBgr(quint32 bgr);
quint32 bgrFromColour(const QColor& colour);

} // namespace qarn
