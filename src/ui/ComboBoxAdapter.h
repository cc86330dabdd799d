#pragma once

#include "core/SelectionBox.h"

class QComboBox;

// A selection box on screen. What the program puts into the combo box is shown with Qt's signals
// blocked, and the box's handlers then run from here, exactly where the program relies on them; the
// user's typing runs Change and his choice of a row runs Click. The combo box itself stays the place
// the text and rows live, so code that writes to it directly stays in step.
class ComboBoxAdapter : public SelectionBox {
public:
    explicit ComboBoxAdapter(QComboBox* box);

    void Clear() override;
    void AddItem(const QString& row) override;
    void RemoveItem(int index) override;
    int ListCount() const override;
    QString List(int index) const override;
    QString Text() const override;
    void SetEnabled(bool enabled) override;
    bool Enabled() const override;

    QComboBox* Box() const { return mBox; }

protected:
    void StoreText(const QString& text) override;
    void StoreListIndex(int index) override;

private:
    QComboBox* mBox;
};
