#include "reports/ReportTableModel.h"

#include <QBrush>
#include <QFont>
#include <QLocale>

#include "ui/WindowsToolkit.h"

namespace {

const QString kGridFontFamily = QStringLiteral("MS Sans Serif");

bool IsNumber(const QString& text) {
    bool number = false;
    QLocale().toDouble(text.trimmed(), &number);
    if (!number) {
        text.trimmed().toDouble(&number);
    }
    return number;
}

}  // namespace

ReportTableModel::ReportTableModel(const ReportGrid& grid, QObject* parent) : QAbstractTableModel(parent), mGrid(grid) {
    Reload();
}

void ReportTableModel::Reload() {
    beginResetModel();
    mHeaderRows = mGrid.FixedRows() > 0 && mGrid.Rows() > 0 ? 1 : 0;
    mRows = mGrid.Rows() - mHeaderRows;
    mCols = mGrid.Cols();
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mRows;
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mCols;
}

// The grid may have changed since the last Reload (a new grid handed to the window): a cell that is
// no longer there shows nothing.
QVariant ReportTableModel::CellData(int gridRow, int col, int role) const {
    if (gridRow < 0 || gridRow >= mGrid.Rows() || col < 0 || col >= mGrid.Cols()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return mGrid.CellText(gridRow, col);
        case Qt::FontRole: {
            const ReportCell cell = mGrid.CellAt(gridRow, col);
            return ProgramFont(kGridFontFamily, mGrid.EffectiveFontSize(gridRow, col), cell.bold, cell.italic);
        }
        case Qt::ForegroundRole:
            return QBrush(ProgramColor(static_cast<quint32>(mGrid.EffectiveForeColor(gridRow, col))));
        case Qt::TextAlignmentRole:
            return static_cast<int>(
                ScreenAlignment(mGrid.EffectiveAlignment(gridRow, col), mGrid.CellText(gridRow, col)));
        default:
            return {};
    }
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const QVariant value = CellData(GridRow(index.row()), index.column(), role);
    if (role == Qt::TextAlignmentRole && value.isValid()) {
        // Columns carry codes meant for paper (2 centres there, and sets the bottom here): the rows
        // below the titles keep each column's side but share one vertical place, so the texts of a
        // row stand on one line.
        return static_cast<int>((Qt::Alignment(value.toInt()) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    }
    return value;
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || !HasHeaderRow()) {
        return {};
    }
    return CellData(0, section, role);
}

Qt::ItemFlags ReportTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

Qt::Alignment ReportTableModel::ScreenAlignment(qint16 code, const QString& text) {
    if (code == 9) {
        return (IsNumber(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    if (code < 0 || code > 8) {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    static const Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return kHorizontal[code / 3] | kVertical[code % 3];
}
