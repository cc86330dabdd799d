#pragma once

#include <QComboBox>

// A selection box whose drop-down list opens at least as wide as its longest entry, so entries that
// begin alike (the employees of one family) can be told apart; the box itself keeps its width.
class SelectionComboBox : public QComboBox {
public:
    explicit SelectionComboBox(QWidget* parent = nullptr);

    // The width the list needs to show every entry whole, in pixels.
    int ListWidthNeeded() const;

    void showPopup() override;
};
