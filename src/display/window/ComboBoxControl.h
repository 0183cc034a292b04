/*
 * Editable combo-box control whose Text, ListIndex and list calls go straight to a QComboBox. The
 * Q_INVOKABLE methods can be reached by name from scripts, while addItem, which takes the item's
 * data, and combo() are for C++ callers.
 */
#pragma once

#include "display/window/FontControl.h"

class QComboBox;

namespace qarn {

class ComboBoxControl : public FontControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
public:
    explicit ComboBoxControl(QWidget* parent = nullptr);
    QString Text() const;
    void setText(const QString& t);
    int ListIndex() const;
    void setListIndex(int i);
    int ListCount() const;
    Q_INVOKABLE void AddItem(const QString& text);
    Q_INVOKABLE void Clear();
    Q_INVOKABLE int ItemData(int index) const;
    Q_INVOKABLE void SetItemData(int index, int data);
    Q_INVOKABLE QString List(int index) const;
    void addItem(const QString& text, int data);
    QComboBox* combo() const { return combo_; }

protected:
    void styleChanged() override;
    void resizeEvent(QResizeEvent*) override;

private:
    QComboBox* combo_;
};

} // namespace qarn
