/*
 * Stores a new text or row before running its handler, so that a handler reading the box sees the
 * new value.
 */
#include "core/SelectionBox.h"

SelectionBox::~SelectionBox() = default;

void SelectionBox::SetText(const QString& text) {
    // Stops a Change handler that puts back the text already shown from running itself again.
    if (text == Text()) {
        return;
    }
    StoreText(text);
    RunChange();
}

void SelectionBox::SetListIndex(int index) {
    if (index < 0 || index >= ListCount()) {
        return;
    }
    StoreListIndex(index);
    RunClick();
}

void SelectionBox::RunChange() const {
    if (onChange) {
        onChange();
    }
}

void SelectionBox::RunClick() const {
    if (onClick) {
        onClick();
    }
}

void SelectionBoxModel::Clear() {
    mRows.clear();
    mText.clear();
}

void SelectionBoxModel::RemoveItem(int index) {
    if (index >= 0 && index < mRows.size()) {
        mRows.removeAt(index);
    }
}

// Unlike SetText, this runs Change even when the text stays the same.
void SelectionBoxModel::Type(const QString& text) {
    mText = text;
    RunChange();
}

void SelectionBoxModel::Choose(int index) {
    if (index < 0 || index >= mRows.size()) {
        return;
    }
    mText = mRows.at(index);
    RunClick();
}
