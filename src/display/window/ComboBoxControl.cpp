/*
 * Wraps an editable QComboBox that fills the control, passes text, selection and item data through
 * to it, and hands the font down in styleChanged.
 */
#include "display/window/ComboBoxControl.h"

#include <QComboBox>

namespace qarn {

ComboBoxControl::ComboBoxControl(QWidget* parent)
    : FontControl(parent), combo_(new QComboBox(this)) {
    combo_->setEditable(true);
    // The box is editable, but typed text is never added to the list. Text reads and writes the
    // edit field only.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // The operator picking an entry is the combo box's click.
    connect(combo_, &QComboBox::activated, this, &DisplayControl::Click);
    // These are high-bit system colours with 5 and 8 in the low byte, which colorFromBgr maps to
    // the window background and the window text.
    backColor_ = int(0x80000005);
    foreColor_ = int(0x80000008);
}

QString ComboBoxControl::Text() const {
    return combo_->currentText();
}
void ComboBoxControl::setText(const QString& t) {
    combo_->setEditText(t);
}
int ComboBoxControl::ListIndex() const {
    // Answers -1 when nothing is selected or the list is empty.
    return combo_->currentIndex();
}
void ComboBoxControl::setListIndex(int i) {
    combo_->setCurrentIndex(i);
}
int ComboBoxControl::ListCount() const {
    return combo_->count();
}
void ComboBoxControl::AddItem(const QString& text) {
    // Stores 0 as the item's data, so ItemData reads 0 for entries added from scripts.
    combo_->addItem(text, 0);
}
void ComboBoxControl::addItem(const QString& text, int data) {
    combo_->addItem(text, data);
}
void ComboBoxControl::Clear() {
    combo_->clear();
}
int ComboBoxControl::ItemData(int index) const {
    // An index out of range gives an empty value, which reads as 0.
    return combo_->itemData(index).toInt();
}
void ComboBoxControl::SetItemData(int index, int data) {
    combo_->setItemData(index, data);
}
QString ComboBoxControl::List(int index) const {
    return combo_->itemText(index);
}

void ComboBoxControl::styleChanged() {
    combo_->setFont(font());
    // Its height follows the font, as a drop-down list's does; the width is the box's.
    if (Height() < combo_->sizeHint().height()) setHeight(combo_->sizeHint().height());
}

void ComboBoxControl::resizeEvent(QResizeEvent*) {
    combo_->setGeometry(rect());
}

} // namespace qarn
