#include "ui/SelectionComboBox.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>

SelectionComboBox::SelectionComboBox(QWidget* parent) : QComboBox(parent) {}

int SelectionComboBox::ListWidthNeeded() const {
    QAbstractItemView* list = view();
    // The delegate's own size hints carry its margins and the room of its check mark.
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems()) {
        width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    }
    return width;
}

void SelectionComboBox::showPopup() {
    // Entries change between openings, so the width is taken anew each time the list opens.
    view()->setMinimumWidth(ListWidthNeeded());
    QComboBox::showPopup();
}
