/*
 * Paints the grid's cells, clipping a spanned one to the viewport before the base class places its
 * text.
 */
#include "reports/ReportCellDelegate.h"

#include <QStyle>
#include <QTableView>

ReportCellDelegate::ReportCellDelegate(QTableView* view) : QStyledItemDelegate(view), mView(view) {}

void ReportCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (mView->columnSpan(index.row(), index.column()) <= 1) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The option is const, so the narrowed rectangle goes in a copy.
    QStyleOptionViewItem shown = option;
    shown.rect = option.rect.intersected(mView->viewport()->rect());
    if (shown.rect.isEmpty()) {
        return;
    }
    QStyledItemDelegate::paint(painter, shown, index);
}

int ReportCellDelegate::TextMargins(const QTableView* view) {
    // The item views' common drawing keeps this margin on each side of a cell's text.
    const int textMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // With a frame margin of 2 and the grid shown, the result is 2 * 3 + 1 = 7 pixels.
    const int gridLine = view->showGrid() ? 1 : 0;
    return 2 * textMargin + gridLine;
}
