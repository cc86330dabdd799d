/*
 * Draws the report's column titles as wrapped header text and repaints rows holding
 * column-spanning cells when their place on screen changes. The constructor installs the header
 * and connects its resize signal to the same repaint that sideways scrolling triggers. That
 * repaint finds the rows and columns in view and queues updates for the viewport; the painting
 * itself follows later.
 */
#include "reports/ReportGridView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

namespace {

// The column-title row as the header of the view: each title word-wrapped in its 700-twip height,
// with the title cell's font, colour and alignment.
class ReportHeaderView : public QHeaderView {
public:
    explicit ReportHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setSectionsClickable(false);
        setHighlightSections(false);
        // Without this the style's own minimum would keep a narrow or zero-width column wider than
        // the report sets it.
        setMinimumSectionSize(0);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid() || model() == nullptr) {
            return;
        }
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        // With the text emptied, the style paints only the section's background and frame; the
        // title is drawn once, below, with wrapping.
        option.text.clear();
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

        const QVariant font = model()->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole);
        const QVariant brush = model()->headerData(logicalIndex, Qt::Horizontal, Qt::ForegroundRole);
        const QVariant alignment = model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
        painter->save();
        if (font.isValid()) {
            painter->setFont(font.value<QFont>());
        }
        if (brush.isValid()) {
            painter->setPen(brush.value<QBrush>().color());
        }
        const int flags = (alignment.isValid() ? alignment.toInt() : int(Qt::AlignCenter)) | Qt::TextWordWrap;
        painter->drawText(rect.adjusted(2, 1, -2, -1), flags,
                          model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString());
        painter->restore();
    }
};

}  // namespace

ReportGridView::ReportGridView(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new ReportHeaderView(this));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &ReportGridView::RepaintSpannedRowsInView);
}

void ReportGridView::scrollContentsBy(int dx, int dy) {
    // The base class moves the painted pixels first, so the rows are then looked up at their new
    // positions.
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0) {
        RepaintSpannedRowsInView();
    }
}

void ReportGridView::RepaintSpannedRowsInView() {
    // A hidden view paints whole when it shows; while the window fills it, columns are sized one by
    // one and nothing needs to be looked at.
    if (!isVisible() || model() == nullptr) {
        return;
    }
    const QRect area = viewport()->rect();
    const int firstRow = rowAt(area.top());
    if (firstRow < 0) {
        return;
    }
    int lastRow = rowAt(area.bottom());
    // -1 here means the rows end above the viewport's bottom edge, so the last row is in view.
    if (lastRow < 0) {
        lastRow = model()->rowCount() - 1;
    }
    const int firstColumn = std::max(columnAt(area.left()), 0);
    int lastColumn = columnAt(area.right());
    if (lastColumn < 0) {
        lastColumn = model()->columnCount() - 1;
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            // A covered cell reports its whole span too: with columns 0 to 4 spanned and column 3
            // leftmost in view, this gives 5, so the row is still found.
            if (columnSpan(r, c) > 1) {
                viewport()->update(QRect(area.left(), rowViewportPosition(r), area.width(), rowHeight(r)));
                break;
            }
        }
    }
}
