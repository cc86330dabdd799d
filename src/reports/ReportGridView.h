#pragma once

#include <QTableView>

// The report window's grid on screen: the column titles as its header, and a view that keeps its
// merged headings and total labels readable wherever it is scrolled.
//
// A spanned cell is drawn over the part of its span that is in view (ReportCellDelegate), so where
// its text stands depends on the first column in view and on the widths of the spanned columns. A
// sideways scroll moves the pixels already painted and paints only the strip it uncovers, and a
// column resize repaints from that column on: either would leave such a text partly at its old
// place. Both repaint the rows with spans that are in view, whole, as a first paint at that place
// draws them.
class ReportGridView : public QTableView {
public:
    explicit ReportGridView(QWidget* parent);

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    // Asks for the rows in view that hold a span across columns in view to be painted afresh.
    void RepaintSpannedRowsInView();
};
