/*
 * Carries the program's reads and writes to a combo box that holds the rows and the text itself.
 * In an editable box the text is kept apart from the rows, so changing the list does not disturb
 * what was typed.
 */
#include "ui/ComboBoxAdapter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

ComboBoxAdapter::ComboBoxAdapter(QComboBox* box) : mBox(box) {}

void ComboBoxAdapter::Clear() {
    const QSignalBlocker block(mBox);
    mBox->clear();
    mBox->setEditText(QString());
}

void ComboBoxAdapter::AddItem(const QString& row) {
    const QSignalBlocker block(mBox);
    const QString keep = mBox->currentText();
    mBox->addItem(row);
    // Adding the first row would otherwise make it the box's text.
    if (mBox->isEditable()) {
        mBox->setEditText(keep);
    }
}

void ComboBoxAdapter::RemoveItem(int index) {
    const QSignalBlocker block(mBox);
    // Removing the current row makes Qt choose another and show its text, so the old text is saved
    // first.
    const QString keep = mBox->currentText();
    mBox->removeItem(index);
    if (mBox->isEditable()) {
        mBox->setEditText(keep);
    }
}

int ComboBoxAdapter::ListCount() const {
    return mBox->count();
}

QString ComboBoxAdapter::List(int index) const {
    // An index out of range, such as the -1 of no selection, gives an empty string.
    return index >= 0 && index < mBox->count() ? mBox->itemText(index) : QString();
}

QString ComboBoxAdapter::Text() const {
    return mBox->currentText();
}

void ComboBoxAdapter::SetEnabled(bool enabled) {
    mBox->setEnabled(enabled);
}

bool ComboBoxAdapter::Enabled() const {
    return mBox->isEnabled();
}

void ComboBoxAdapter::StoreText(const QString& text) {
    const QSignalBlocker block(mBox);
    if (mBox->isEditable()) {
        // The row that shows the text, if any, becomes the current one, so the list opens on it.
        const int row = mBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        mBox->setCurrentIndex(row);
        // Comes after setCurrentIndex, which empties the edit line when no row matched (-1).
        mBox->setEditText(text);
    } else {
        // Without an edit line, text that matches no row leaves nothing selected.
        mBox->setCurrentIndex(mBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void ComboBoxAdapter::StoreListIndex(int index) {
    const QSignalBlocker block(mBox);
    mBox->setCurrentIndex(index);
    if (mBox->isEditable()) {
        mBox->setEditText(mBox->itemText(index));
    }
}
