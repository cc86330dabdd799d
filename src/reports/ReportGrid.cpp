#include "reports/ReportGrid.h"

#include <algorithm>
#include <type_traits>

namespace {

ReportRow EmptyRow(int cols) {
    ReportRow row;
    row.cells.resize(static_cast<size_t>(cols));
    row.height = ReportGrid::kDefaultRowHeight;
    return row;
}

ReportColumn DefaultColumn() {
    ReportColumn column;
    column.width = ReportGrid::kDefaultColumnWidth;
    return column;
}

}  // namespace

ReportGridError::ReportGridError(int code, const char* text)
    : ProgramError(QStringLiteral("Report grid"), code, QString::fromLatin1(text)) {}

ReportGridError ReportGridError::InvalidRow() {
    return ReportGridError(kInvalidRow, kInvalidRowText);
}

ReportGridError ReportGridError::InvalidCol() {
    return ReportGridError(kInvalidCol, kInvalidColText);
}

namespace {

// Whether a text holds a TAB, CR or LF. Every cell of every report passes here, so the whole text is
// read in one branch-free pass (short texts cost less so than by stopping at the first find).
bool HoldsSeparator(const QString& text) {
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    unsigned found = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = chars[i].unicode();
        found |=
            static_cast<unsigned>(u == u'\t') | static_cast<unsigned>(u == u'\r') | static_cast<unsigned>(u == u'\n');
    }
    return found != 0;
}

QString Cleaned(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}

}  // namespace

// Most texts hold none of them and are shared or moved as they are, not copied.
QString ReportCellText(const QString& text) {
    return HoldsSeparator(text) ? Cleaned(text) : text;
}

QString ReportCellText(QString&& text) {
    return HoldsSeparator(text) ? Cleaned(std::move(text)) : std::move(text);
}

// A fresh grid is one empty row of one empty column: the state a generator's preparation starts from.
ReportGrid::ReportGrid() : mRows{EmptyRow(1)}, mColumns{DefaultColumn()} {}

// ---- The grid ----

int ReportGrid::Rows() const {
    return static_cast<int>(mRows.size());
}

int ReportGrid::Cols() const {
    return static_cast<int>(mColumns.size());
}

void ReportGrid::SetRows(int rows) {
    if (rows < 0) {
        throw ReportGridError::InvalidRow();
    }
    mRows.resize(static_cast<size_t>(rows), EmptyRow(Cols()));
    mFixedRows = std::min(mFixedRows, rows);
    mRow = std::clamp(mRow, 0, std::max(0, rows - 1));
    DiscardIfPrepared();
}

void ReportGrid::SetCols(int cols) {
    if (cols < 0) {
        throw ReportGridError::InvalidCol();
    }
    mColumns.resize(static_cast<size_t>(cols), DefaultColumn());
    for (ReportRow& row : mRows) {
        row.cells.resize(static_cast<size_t>(cols));
    }
    mFixedCols = std::min(mFixedCols, cols);
    mCol = std::clamp(mCol, 0, std::max(0, cols - 1));
    DiscardIfPrepared();
}

// A generator starts by bringing the grid down to one row and one column; what that last cell, its
// row and its column still held belongs to the previous report, so they start afresh too.
void ReportGrid::DiscardIfPrepared() {
    if (Rows() == 1 && Cols() == 1) {
        mRows[0] = EmptyRow(1);
        mColumns[0] = DefaultColumn();
    }
}

void ReportGrid::SetFixedRows(int rows) {
    if (rows < 0 || rows > Rows()) {
        throw ReportGridError::InvalidRow();
    }
    mFixedRows = rows;
}

void ReportGrid::SetFixedCols(int cols) {
    if (cols < 0 || cols > Cols()) {
        throw ReportGridError::InvalidCol();
    }
    mFixedCols = cols;
}

// ---- Rows and columns ----

void ReportGrid::AddItem(const QString& text, int index) {
    if (index < 0 || index > Rows()) {
        throw ReportGridError::InvalidRow();
    }
    ReportRow row = EmptyRow(Cols());
    if (!text.contains(QLatin1Char('\t'))) {
        // One text, the commonest row (an empty data row or a merged row's label): no list to split.
        if (Cols() > 0) {
            row.cells[0].text = ReportCellText(text);
        }
    } else {
        const QStringList texts = text.split(QLatin1Char('\t'));
        const int filled = std::min(static_cast<int>(texts.size()), Cols());
        for (int c = 0; c < filled; ++c) {
            row.cells[static_cast<size_t>(c)].text = ReportCellText(texts[c]);
        }
    }
    mRows.insert(mRows.begin() + index, std::move(row));
}

// A row of one text per cell, copied from const texts and moved from the others.
template <typename Item>
void ReportGrid::InsertFilledRow(std::span<Item> texts, int index) {
    if (index < 0 || index > Rows()) {
        throw ReportGridError::InvalidRow();
    }
    ReportRow row = EmptyRow(Cols());
    const size_t filled = std::min(texts.size(), row.cells.size());
    for (size_t c = 0; c < filled; ++c) {
        if constexpr (std::is_const_v<Item>) {
            row.cells[c].text = ReportCellText(texts[c]);
        } else {
            row.cells[c].text = ReportCellText(std::move(texts[c]));
        }
    }
    mRows.insert(mRows.begin() + index, std::move(row));
}

void ReportGrid::AddItem(std::span<const QString> texts, int index) {
    InsertFilledRow(texts, index);
}

void ReportGrid::AddItemFrom(std::span<QString> texts, int index) {
    InsertFilledRow(texts, index);
}

void ReportGrid::ReserveRows(int rows) {
    mRows.reserve(static_cast<size_t>(std::max(rows, 0)));
}

void ReportGrid::RemoveItem(int index) {
    CheckRow(index);
    mRows.erase(mRows.begin() + index);
    mFixedRows = std::min(mFixedRows, Rows());
    mRow = std::clamp(mRow, 0, std::max(0, Rows() - 1));
}

int ReportGrid::RowHeight(int row) const {
    CheckRow(row);
    return mRows[static_cast<size_t>(row)].height;
}

// A negative height puts the default back, as the grid does.
void ReportGrid::SetRowHeight(int row, int twips) {
    CheckRow(row);
    mRows[static_cast<size_t>(row)].height = twips < 0 ? kDefaultRowHeight : twips;
}

bool ReportGrid::MergeRow(int row) const {
    CheckRow(row);
    return mRows[static_cast<size_t>(row)].merged;
}

void ReportGrid::SetMergeRow(int row, bool merged) {
    CheckRow(row);
    mRows[static_cast<size_t>(row)].merged = merged;
}

int ReportGrid::ColWidth(int col) const {
    CheckCol(col);
    return mColumns[static_cast<size_t>(col)].width;
}

void ReportGrid::SetColWidth(int col, int twips) {
    CheckCol(col);
    mColumns[static_cast<size_t>(col)].width = twips < 0 ? kDefaultColumnWidth : twips;
}

qint16 ReportGrid::ColAlignment(int col) const {
    CheckCol(col);
    return mColumns[static_cast<size_t>(col)].alignment;
}

void ReportGrid::SetColAlignment(int col, qint16 code) {
    CheckCol(col);
    mColumns[static_cast<size_t>(col)].alignment = code;
}

// ---- The current cell ----

void ReportGrid::SetRow(int row) {
    CheckRow(row);
    mRow = row;
}

void ReportGrid::SetCol(int col) {
    CheckCol(col);
    mCol = col;
}

QString ReportGrid::Text() const {
    return Current().text;
}

void ReportGrid::SetText(const QString& text) {
    Current().text = ReportCellText(text);
}

void ReportGrid::SetCellForeColor(qint32 color) {
    Current().foreColor = color;
}

void ReportGrid::SetCellFontBold(bool bold) {
    Current().bold = bold;
}

void ReportGrid::SetCellFontItalic(bool italic) {
    Current().italic = italic;
}

void ReportGrid::SetCellFontSize(float points) {
    Current().fontSize = points;
}

void ReportGrid::SetCellAlignment(qint16 code) {
    Current().alignment = code;
}

void ReportGrid::SetCellTextStyle(CellTextStyle style) {
    Current().textStyle = style;
}

// ---- Direct reading ----

const ReportRow& ReportGrid::RowAt(int row) const {
    CheckRow(row);
    return mRows[static_cast<size_t>(row)];
}

const ReportCell& ReportGrid::CellAt(int row, int col) const {
    CheckRow(row);
    CheckCol(col);
    return mRows[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
}

float ReportGrid::EffectiveFontSize(int row, int col) const {
    const float size = CellAt(row, col).fontSize;
    return size > 0 ? size : kDefaultFontSize;
}

qint32 ReportGrid::EffectiveForeColor(int row, int col) const {
    const qint32 color = CellAt(row, col).foreColor;
    return color >= 0 ? color : kDefaultForeColor;
}

qint16 ReportGrid::EffectiveAlignment(int row, int col) const {
    const qint16 code = CellAt(row, col).alignment;
    return code >= 0 ? code : ColAlignment(col);
}

// Equal texts merge whatever they hold, empty ones included: the cells after a row's merged
// columns run together as one empty cell, which shows the same as separate empty cells.
int ReportGrid::MergedSpan(int row, int col) const {
    const ReportCell& cell = CellAt(row, col);
    if (mMergeCells != 2 || !MergeRow(row)) {
        return 1;
    }
    const std::vector<ReportCell>& cells = mRows[static_cast<size_t>(row)].cells;
    if (col > 0 && cells[static_cast<size_t>(col - 1)].text == cell.text) {
        return 0;
    }
    int span = 1;
    while (col + span < Cols() && cells[static_cast<size_t>(col + span)].text == cell.text) {
        ++span;
    }
    return span;
}

namespace {

ReportRowKind MergedKind(qint32 firstCellColor) {
    return firstCellColor == ReportGrid::kHeadingColor ? ReportRowKind::Heading : ReportRowKind::Total;
}

}  // namespace

ReportRowKind ReportGrid::KindForPrinting(int row) const {
    CheckRow(row);
    if (row == 0) {
        return ReportRowKind::ColumnTitles;
    }
    if (mMergeCells != 2 || !MergeRow(row)) {
        return ReportRowKind::Data;
    }
    return MergedKind(Cols() > 0 ? EffectiveForeColor(row, 0) : kDefaultForeColor);
}

ReportRowKind ReportGrid::KindForExport(int row) const {
    CheckRow(row);
    if (row == 0) {
        return ReportRowKind::ColumnTitles;
    }
    if (RowHeight(row) < kMergedRowMinimumHeight) {
        return ReportRowKind::Data;
    }
    return MergedKind(Cols() > 0 ? EffectiveForeColor(row, 0) : kDefaultForeColor);
}

// ---- Checks ----

ReportCell& ReportGrid::Current() {
    CheckRow(mRow);
    CheckCol(mCol);
    return mRows[static_cast<size_t>(mRow)].cells[static_cast<size_t>(mCol)];
}

const ReportCell& ReportGrid::Current() const {
    return CellAt(mRow, mCol);
}

void ReportGrid::CheckRow(int row) const {
    if (row < 0 || row >= Rows()) {
        throw ReportGridError::InvalidRow();
    }
}

void ReportGrid::CheckCol(int col) const {
    if (col < 0 || col >= Cols()) {
        throw ReportGridError::InvalidCol();
    }
}

// ---- Merged rows ----

void AddMergedRow(ReportGrid& grid, const MergedRowParameters& p) {
    // The text goes in whole: a TAB in it must not spread it over the following cells.
    const QString text = ReportCellText(p.msMergedRowText);
    grid.AddItem(text, grid.Rows() - 1);
    const int row = grid.Rows() - 2;
    grid.SetRow(row);
    // The new row's cells are set directly, the text cleaned once for all of them.
    std::vector<ReportCell>& cells = grid.mRows[static_cast<size_t>(row)].cells;
    const int styled = std::min(p.miMergedColumns, grid.Cols());
    for (int c = 0; c < styled; ++c) {
        ReportCell& cell = cells[static_cast<size_t>(c)];
        cell.text = text;
        cell.bold = p.miMergedBold != 0;
        cell.fontSize = static_cast<float>(p.miMergedFontSize);
        cell.italic = p.miMergedItalic != 0;
        cell.foreColor = p.mlMergedForeColor;
        cell.textStyle = CellTextStyle::Raised;
    }
    if (styled > 0) {
        grid.mCol = styled - 1;
    }
    if (p.miMergedColumns > grid.Cols()) {
        // As setting a column beyond the last one would.
        throw ReportGridError::InvalidCol();
    }
    grid.SetRowHeight(row, p.miMergedRowHeight);
    grid.SetMergeRow(row, true);
    grid.SetMergeCells(2);
}
