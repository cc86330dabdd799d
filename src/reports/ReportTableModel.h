#pragma once

#include <QAbstractTableModel>

#include "reports/ReportGrid.h"

// The report grid as the report window's view reads it: read-only, and read again only on Reload()
// (one model reset once the generator has filled the grid), never row by row while it is filled.
//
// While the grid has a fixed row, its row 0 (the column titles) is the view's horizontal header,
// which does not scroll, and view row r is grid row r + 1; without one every grid row is a view row.
class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportTableModel(const ReportGrid& grid, QObject* parent = nullptr);

    // Takes the grid's size and fixed row as they are now (a model reset).
    void Reload();
    bool HasHeaderRow() const { return mHeaderRows == 1; }
    int GridRow(int viewRow) const { return viewRow + mHeaderRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // How the screen places a cell's text by its alignment code: 0 to 2 left, 3 to 5 centred, 6 to 8
    // right, each top, centre or bottom in turn; 9 (general) text left and numbers right, centred
    // vertically. Other codes show left, centred vertically. The column titles are placed so; the
    // rows below them take the code's side only and are all centred vertically.
    static Qt::Alignment ScreenAlignment(qint16 code, const QString& text);

private:
    QVariant CellData(int gridRow, int col, int role) const;

    const ReportGrid& mGrid;
    int mRows = 0;
    int mCols = 0;
    int mHeaderRows = 0;
};
