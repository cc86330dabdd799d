#pragma once

#include <QStyledItemDelegate>

class QTableView;

// Draws the report grid's cells. A merged heading or total spans several columns and places its text
// in the span; once the grid is scrolled past the span's first column, that text would lie outside
// the viewport while its row still shows. So a spanned cell is drawn over the part of its span that
// is in view, and its text stays readable wherever the grid is scrolled. Other cells draw as usual.
class ReportCellDelegate : public QStyledItemDelegate {
public:
    explicit ReportCellDelegate(QTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The pixels a cell's text loses to the style's margins on both sides and to the grid line: the
    // last column is given them on screen, so that a text as wide as the column shows whole when the
    // grid is scrolled fully right.
    static int TextMargins(const QTableView* view);

private:
    QTableView* mView;
};
