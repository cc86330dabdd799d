#include "reports/ReportGrid.h"

#include <algorithm>
#include <type_traits>

namespace {

ReportRow EmptyRow() {
    ReportRow row;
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
ReportGrid::ReportGrid()
    : mRows{EmptyRow()}, mColumns{DefaultColumn()}, mCells(1), mTexts{QString()}, mStyles{CellStyle{}} {}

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
    mRows.resize(static_cast<size_t>(rows), EmptyRow());
    mCells.resize(static_cast<size_t>(rows) * mColumns.size());
    mFixedRows = std::min(mFixedRows, rows);
    mRow = std::clamp(mRow, 0, std::max(0, rows - 1));
    DiscardIfPrepared();
}

void ReportGrid::SetCols(int cols) {
    if (cols < 0) {
        throw ReportGridError::InvalidCol();
    }
    const size_t oldCols = mColumns.size();
    const size_t newCols = static_cast<size_t>(cols);
    if (newCols != oldCols) {
        std::vector<PackedCell> cells(mRows.size() * newCols);
        const size_t kept = std::min(oldCols, newCols);
        for (size_t r = 0; r < mRows.size(); ++r) {
            std::copy_n(mCells.begin() + static_cast<std::ptrdiff_t>(r * oldCols), kept,
                        cells.begin() + static_cast<std::ptrdiff_t>(r * newCols));
        }
        mCells = std::move(cells);
    }
    mColumns.resize(newCols, DefaultColumn());
    mFixedCols = std::min(mFixedCols, cols);
    mCol = std::clamp(mCol, 0, std::max(0, cols - 1));
    DiscardIfPrepared();
}

// A generator starts by bringing the grid down to one row and one column; what that last cell, its
// row and its column still held belongs to the previous report, so they start afresh too, and so do
// the texts and styles the previous report's cells held.
void ReportGrid::DiscardIfPrepared() {
    if (Rows() == 1 && Cols() == 1) {
        mRows[0] = EmptyRow();
        mColumns[0] = DefaultColumn();
        mCells.assign(1, PackedCell{});
        mTexts.assign(1, QString());
        mTextNumbers.clear();
        mStyles.assign(1, CellStyle{});
        mStyleNumbers.clear();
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

// ---- Texts and styles ----

// Equal texts are told apart by their own characters (case and accents count), so two cells hold
// the same number exactly when they show the same text.
quint32 ReportGrid::TextNumber(const QString& text) {
    if (text.isEmpty()) {
        return 0;
    }
    const auto found = mTextNumbers.constFind(text);
    if (found != mTextNumbers.constEnd()) {
        return *found;
    }
    const auto number = static_cast<quint32>(mTexts.size());
    mTexts.push_back(text);
    mTextNumbers.insert(text, number);
    return number;
}

quint32 ReportGrid::StyleNumber(const CellStyle& style) {
    if (style == CellStyle{}) {
        return 0;
    }
    const auto [found, added] = mStyleNumbers.try_emplace(style, static_cast<quint32>(mStyles.size()));
    if (added) {
        mStyles.push_back(style);
    }
    return found->second;
}

// ---- Rows and columns ----

void ReportGrid::InsertEmptyRow(int index) {
    if (index < 0 || index > Rows()) {
        throw ReportGridError::InvalidRow();
    }
    mRows.insert(mRows.begin() + index, EmptyRow());
    mCells.insert(mCells.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(index) * mColumns.size()),
                  mColumns.size(), PackedCell{});
}

void ReportGrid::AddItem(const QString& text, int index) {
    InsertEmptyRow(index);
    if (Cols() == 0) {
        return;
    }
    if (!text.contains(QLatin1Char('\t'))) {
        // One text, the commonest row (an empty data row or a merged row's label): no list to split.
        Packed(index, 0).text = TextNumber(ReportCellText(text));
    } else {
        const QStringList texts = text.split(QLatin1Char('\t'));
        const int filled = std::min(static_cast<int>(texts.size()), Cols());
        for (int c = 0; c < filled; ++c) {
            Packed(index, c).text = TextNumber(ReportCellText(texts[c]));
        }
    }
}

// A row of one text per cell, copied from const texts and moved from the others. Long reports repeat
// a column's text from one row to the next (a department, a name, a year): a text equal to the one
// above it takes that one's number without a look-up.
template <typename Item>
void ReportGrid::InsertFilledRow(std::span<Item> texts, int index) {
    InsertEmptyRow(index);
    const size_t filled = std::min(texts.size(), mColumns.size());
    for (size_t c = 0; c < filled; ++c) {
        QString text;
        if constexpr (std::is_const_v<Item>) {
            text = ReportCellText(texts[c]);
        } else {
            text = ReportCellText(std::move(texts[c]));
        }
        PackedCell& cell = Packed(index, static_cast<int>(c));
        if (index > 0) {
            const quint32 above = Packed(index - 1, static_cast<int>(c)).text;
            if (above != 0 && mTexts[above] == text) {
                cell.text = above;
                continue;
            }
        }
        cell.text = TextNumber(text);
    }
}

void ReportGrid::AddItem(std::span<const QString> texts, int index) {
    InsertFilledRow(texts, index);
}

void ReportGrid::AddItemFrom(std::span<QString> texts, int index) {
    InsertFilledRow(texts, index);
}

ReportGrid::TextId ReportGrid::Intern(const QString& text) {
    return TextId(TextNumber(ReportCellText(text)));
}

// Equal texts hold one number, so copying the numbers gives the cells AddItem would give.
void ReportGrid::AddItemFromIds(std::span<const TextId> ids, int index) {
    InsertEmptyRow(index);
    const size_t filled = std::min(ids.size(), mColumns.size());
    PackedCell* row = mCells.data() + static_cast<size_t>(index) * mColumns.size();
    for (size_t c = 0; c < filled; ++c) {
        Q_ASSERT(ids[c].mNumber < mTexts.size());
        row[c].text = ids[c].mNumber;
    }
}

void ReportGrid::ReserveRows(int rows) {
    const size_t count = static_cast<size_t>(std::max(rows, 0));
    mRows.reserve(count);
    mCells.reserve(count * mColumns.size());
    // A text a row at most, the commonest bound (a record's date, a cost, an employee's heading):
    // the table of texts then never rehashes all it holds as it grows.
    mTextNumbers.reserve(static_cast<qsizetype>(count));
}

void ReportGrid::RemoveItem(int index) {
    CheckRow(index);
    mRows.erase(mRows.begin() + index);
    const auto first = mCells.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(index) * mColumns.size());
    mCells.erase(first, first + static_cast<std::ptrdiff_t>(mColumns.size()));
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
    return mTexts[Current().text];
}

void ReportGrid::SetText(const QString& text) {
    PackedCell& cell = Current();
    cell.text = TextNumber(ReportCellText(text));
}

template <typename Change>
void ReportGrid::RestyleCurrent(Change change) {
    PackedCell& cell = Current();
    CellStyle style = mStyles[cell.style];
    change(style);
    cell.style = StyleNumber(style);
}

void ReportGrid::SetCellForeColor(qint32 color) {
    RestyleCurrent([color](CellStyle& s) { s.foreColor = color; });
}

void ReportGrid::SetCellFontBold(bool bold) {
    RestyleCurrent([bold](CellStyle& s) { s.bold = bold; });
}

void ReportGrid::SetCellFontItalic(bool italic) {
    RestyleCurrent([italic](CellStyle& s) { s.italic = italic; });
}

void ReportGrid::SetCellFontSize(float points) {
    RestyleCurrent([points](CellStyle& s) { s.fontSize = points; });
}

void ReportGrid::SetCellAlignment(qint16 code) {
    RestyleCurrent([code](CellStyle& s) { s.alignment = code; });
}

// ---- Direct reading ----

const ReportRow& ReportGrid::RowAt(int row) const {
    CheckRow(row);
    return mRows[static_cast<size_t>(row)];
}

ReportCell ReportGrid::CellAt(int row, int col) const {
    const PackedCell& packed = Packed(row, col);
    const CellStyle& style = mStyles[packed.style];
    ReportCell cell;
    cell.text = mTexts[packed.text];
    cell.bold = style.bold;
    cell.italic = style.italic;
    cell.fontSize = style.fontSize;
    cell.foreColor = style.foreColor;
    cell.alignment = style.alignment;
    cell.textStyle = style.textStyle;
    return cell;
}

const QString& ReportGrid::CellText(int row, int col) const {
    return mTexts[Packed(row, col).text];
}

const ReportGrid::CellStyle& ReportGrid::StyleAt(int row, int col) const {
    return mStyles[Packed(row, col).style];
}

float ReportGrid::EffectiveFontSize(int row, int col) const {
    const float size = StyleAt(row, col).fontSize;
    return size > 0 ? size : kDefaultFontSize;
}

qint32 ReportGrid::EffectiveForeColor(int row, int col) const {
    const qint32 color = StyleAt(row, col).foreColor;
    return color >= 0 ? color : kDefaultForeColor;
}

qint16 ReportGrid::EffectiveAlignment(int row, int col) const {
    const qint16 code = StyleAt(row, col).alignment;
    return code >= 0 ? code : ColAlignment(col);
}

// Equal texts merge whatever they hold, empty ones included: the cells after a row's merged
// columns run together as one empty cell, which shows the same as separate empty cells. Equal texts
// have equal numbers, so the run is found without comparing characters.
int ReportGrid::MergedSpan(int row, int col) const {
    const quint32 text = Packed(row, col).text;
    if (mMergeCells != 2 || !MergeRow(row)) {
        return 1;
    }
    if (col > 0 && Packed(row, col - 1).text == text) {
        return 0;
    }
    int span = 1;
    while (col + span < Cols() && Packed(row, col + span).text == text) {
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

ReportGrid::PackedCell& ReportGrid::Packed(int row, int col) {
    CheckRow(row);
    CheckCol(col);
    return mCells[static_cast<size_t>(row) * mColumns.size() + static_cast<size_t>(col)];
}

const ReportGrid::PackedCell& ReportGrid::Packed(int row, int col) const {
    CheckRow(row);
    CheckCol(col);
    return mCells[static_cast<size_t>(row) * mColumns.size() + static_cast<size_t>(col)];
}

ReportGrid::PackedCell& ReportGrid::Current() {
    return Packed(mRow, mCol);
}

const ReportGrid::PackedCell& ReportGrid::Current() const {
    return Packed(mRow, mCol);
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
    // The text goes in whole: a TAB in it must not spread it over the following cells. It is cleaned
    // and numbered once for all the cells it fills.
    const int row = grid.Rows() - 1;
    grid.InsertEmptyRow(row);
    grid.SetRow(row);
    const size_t columns = grid.mColumns.size();
    ReportGrid::PackedCell* cells = grid.mCells.data() + static_cast<size_t>(row) * columns;
    if (columns > 0) {
        cells[0].text = grid.TextNumber(ReportCellText(p.msMergedRowText));
    }
    const int styled = std::min(p.miMergedColumns, grid.Cols());
    if (styled > 0) {
        ReportGrid::CellStyle style;
        style.bold = p.miMergedBold != 0;
        style.fontSize = static_cast<float>(p.miMergedFontSize);
        style.italic = p.miMergedItalic != 0;
        style.foreColor = p.mlMergedForeColor;
        style.textStyle = CellTextStyle::Raised;
        const ReportGrid::PackedCell filled{cells[0].text, grid.StyleNumber(style)};
        std::fill_n(cells, styled, filled);
        grid.mCol = styled - 1;
    }
    if (p.miMergedColumns > grid.Cols()) {
        // As setting a column beyond the last one would.
        throw ReportGridError::InvalidCol();
    }
    ReportRow& added = grid.mRows[static_cast<size_t>(row)];
    added.height = p.miMergedRowHeight < 0 ? ReportGrid::kDefaultRowHeight : p.miMergedRowHeight;
    added.merged = true;
    grid.SetMergeCells(2);
}
