#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <compare>
#include <map>
#include <span>
#include <vector>

#include "core/ProgramError.h"

// The model of one report: the grid of text cells that every generator fills and that the report
// window shows, printing prints and the text export writes. Nothing reads a row's height or a cell's
// style back from a view: they live here.
//
// The operations take the names of the grid's attributes (Rows, Cols, FixedRows, RowHeight,
// MergeRow, ColWidth, ColAlignment, the current cell Row/Col with its Cell... attributes, AddItem,
// RemoveItem), so a generator reads as its steps are written. Sizes are twips; colours are
// &H00BBGGRR values (255 pure red, 0 black).
//
// The kinds of rows are told apart only by their attributes: row 0 holds the column titles; a
// merged row (merge flag set, at least 300 twips high) is a heading when its first cell's colour is
// 255 and a total row otherwise; every other row is a data row, lower than 299 twips.

// A row or column outside the grid. It carries the grid's own numbers and texts and is a
// ProgramError, so a report's error path shows it as it shows a failing query: number and text.
class ReportGridError : public ProgramError {
public:
    static constexpr int kInvalidRow = 30009;
    static constexpr int kInvalidCol = 30010;
    static inline const char* kInvalidRowText = "Invalid Row value";
    static inline const char* kInvalidColText = "Invalid Col value";

    static ReportGridError InvalidRow();
    static ReportGridError InvalidCol();

private:
    ReportGridError(int code, const char* text);
};

// Text style of a cell.
enum class CellTextStyle : qint16 { Flat = 0, Raised = 1 };

// A cell's own attributes, as the grid hands them out (a copy: the grid keeps its cells packed).
// Unset attributes take the grid's defaults (kDefault... below).
struct ReportCell {
    QString text;
    bool bold = false;
    bool italic = false;
    float fontSize = 0;     // points; 0: the grid's default font size
    qint32 foreColor = -1;  // &H00BBGGRR; -1: the grid's default text colour
    qint16 alignment = -1;  // alignment code; -1: the column's
    CellTextStyle textStyle = CellTextStyle::Flat;
};

// A row's own attributes; its cells are read with CellAt.
struct ReportRow {
    int height = 0;       // twips
    bool merged = false;  // the row's merge flag
};

struct ReportColumn {
    int width = 0;         // twips
    qint16 alignment = 0;  // alignment code
};

struct MergedRowParameters;

// How printing and the text export see a row.
enum class ReportRowKind { ColumnTitles, Heading, Total, Data };

class ReportGrid {
public:
    static constexpr int kDefaultRowHeight = 240;        // twips: a data row nobody sized
    static constexpr int kDefaultColumnWidth = 960;      // twips
    static constexpr float kDefaultFontSize = 8.25f;     // points
    static constexpr qint32 kDefaultForeColor = 0;       // black
    static constexpr int kMergedRowMinimumHeight = 300;  // merged rows are at least this high
    static constexpr qint32 kHeadingColor = 255;         // a heading's first cell is red

    // A text the grid already holds, cleaned and numbered once: a generator that formats each
    // distinct text once keeps its id beside it and fills rows of ids, with no cleaning and no
    // look-up per cell. The default id is the empty text. An id stands for its text until the grid
    // is next discarded (brought down to one row and one column).
    class TextId {
    public:
        TextId() = default;
        bool operator==(const TextId&) const = default;

    private:
        friend class ReportGrid;
        explicit TextId(quint32 number) : mNumber(number) {}
        quint32 mNumber = 0;
    };

    // A fresh grid: one empty row of one empty column, nothing fixed, merge mode 0.
    ReportGrid();

    // ---- The grid ----
    int Rows() const;
    int Cols() const;
    // Setting a count resizes the grid: rows and columns beyond it are dropped, new ones are empty
    // with default attributes. Setting Rows to 1 and Cols to 1 discards a previous report entirely.
    void SetRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return mFixedRows; }
    int FixedCols() const { return mFixedCols; }
    void SetFixedRows(int rows);
    void SetFixedCols(int cols);
    // Merge mode: 2 merges adjacent cells of equal text, only within rows whose merge flag is set;
    // 0 merges nothing.
    int MergeCells() const { return mMergeCells; }
    void SetMergeCells(int mode) { mMergeCells = mode; }

    // ---- Rows and columns ----
    // Inserts a row at `index` (0..Rows()); TAB characters in `text` separate the texts of
    // consecutive cells from the first column on (texts beyond the last column are dropped). The new
    // row has the default height and no merge flag.
    void AddItem(const QString& text, int index);
    // Inserts a row at `index` with one text per cell from the first column on, each written as
    // SetText writes it (texts beyond the last column are dropped): a row of many cells without
    // moving the current cell from cell to cell.
    void AddItem(std::span<const QString> texts, int index);
    // The same row, the texts moved into its cells rather than copied (they are left empty): a
    // generator's own row of thousands.
    void AddItemFrom(std::span<QString> texts, int index);
    // The id of a text, cleaned as SetText cleans it.
    TextId Intern(const QString& text);
    // The same row from texts interned in this grid: the cell texts AddItem gives for those texts.
    void AddItemFromIds(std::span<const TextId> ids, int index);
    // Room for this many rows in all, so a generator that knows its size adds them without moving
    // the rows already there; the grid itself is unchanged.
    void ReserveRows(int rows);
    void RemoveItem(int index);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool merged);
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    qint16 ColAlignment(int col) const;
    void SetColAlignment(int col, qint16 code);

    // ---- The current cell ----
    int Row() const { return mRow; }
    int Col() const { return mCol; }
    void SetRow(int row);
    void SetCol(int col);
    QString Text() const;
    void SetText(const QString& text);
    void SetCellForeColor(qint32 color);
    void SetCellFontBold(bool bold);
    void SetCellFontItalic(bool italic);
    void SetCellFontSize(float points);
    void SetCellAlignment(qint16 code);

    // ---- Direct reading (views, printing, export) ----
    const ReportRow& RowAt(int row) const;
    ReportCell CellAt(int row, int col) const;
    // The cell's text alone, without copying its attributes out.
    const QString& CellText(int row, int col) const;
    // The text, style and colour as shown: a cell's own attribute, else the grid's default.
    float EffectiveFontSize(int row, int col) const;
    qint32 EffectiveForeColor(int row, int col) const;
    qint16 EffectiveAlignment(int row, int col) const;

    // How many columns the cell at (row, col) spans on screen: within a merged row under merge mode
    // 2, a run of adjacent cells with equal text shows as one cell starting at its first column.
    // 1 for a cell that starts no run; 0 for a cell covered by a run that started to its left.
    int MergedSpan(int row, int col) const;

    // Printing's view of a row: by its merge flag (under merge mode 2) and its first cell's colour.
    ReportRowKind KindForPrinting(int row) const;
    // The export's view: by its height (300 twips or more is merged) and its first cell's colour.
    ReportRowKind KindForExport(int row) const;

    // ---- The report around the grid ----
    // Everything the report window shows besides the grid lives here too, so the window, printing
    // and the export all read one model.
    QString title;
    QString subTitle;
    bool subTitleShown = true;
    // The hint beside the titles (picture and label) telling the user they may write their own.
    bool titlesCustomizable = true;
    // The suggested paper orientation; landscape until the generator asks for portrait.
    bool portrait = false;

private:
    friend void AddMergedRow(ReportGrid& grid, const MergedRowParameters& p);

    // A cell's attributes besides its text; reports use a handful of them.
    struct CellStyle {
        bool bold = false;
        bool italic = false;
        float fontSize = 0;
        qint32 foreColor = -1;
        qint16 alignment = -1;
        CellTextStyle textStyle = CellTextStyle::Flat;
        auto operator<=>(const CellStyle&) const = default;
    };
    // A cell as the grid keeps it: the number of its text among the grid's distinct texts and of its
    // style among its distinct styles (0: empty, and unstyled). A large report holds tens of thousands
    // of rows of a few distinct texts and styles each: eight bytes a cell instead of a text and its
    // attributes in every one.
    struct PackedCell {
        quint32 text = 0;
        quint32 style = 0;
    };

    template <typename Item>
    void InsertFilledRow(std::span<Item> texts, int index);
    void InsertEmptyRow(int index);
    PackedCell& Current();
    const PackedCell& Current() const;
    PackedCell& Packed(int row, int col);
    const PackedCell& Packed(int row, int col) const;
    const CellStyle& StyleAt(int row, int col) const;
    template <typename Change>
    void RestyleCurrent(Change change);
    // The number of a cleaned text, or of a style, adding it when the grid holds none equal to it.
    quint32 TextNumber(const QString& text);
    quint32 StyleNumber(const CellStyle& style);
    void CheckRow(int row) const;
    void CheckCol(int col) const;
    void DiscardIfPrepared();

    std::vector<ReportRow> mRows;
    std::vector<ReportColumn> mColumns;
    // Rows() x Cols() cells, row after row.
    std::vector<PackedCell> mCells;
    // The distinct texts and styles the cells have been given since the grid was last discarded (a
    // text overwritten stays until then); text 0 is the empty text, style 0 no style at all.
    std::vector<QString> mTexts;
    QHash<QString, quint32> mTextNumbers;
    std::vector<CellStyle> mStyles;
    std::map<CellStyle, quint32> mStyleNumbers;
    int mFixedRows = 0;
    int mFixedCols = 0;
    int mMergeCells = 0;
    int mRow = 0;
    int mCol = 0;
};

// Cell texts never hold TAB, CR or LF: each becomes a blank (the export separates cells by TAB and
// rows by CR LF).
QString ReportCellText(const QString& text);
QString ReportCellText(QString&& text);

// The parameters of one merged row, given to each AddMergedRow.
struct MergedRowParameters {
    QString msMergedRowText;
    int miMergedColumns = 0;
    int miMergedFontSize = 0;
    qint16 miMergedBold = 0;
    qint16 miMergedItalic = 0;
    qint32 mlMergedForeColor = 0;
    int miMergedRowHeight = 0;
};

// Appends one merged heading or total row just before the spare last row: the text in the first
// miMergedColumns cells with the given style (raised), the row's height and merge flag set, and the
// grid's merge mode set to 2. The new row is left current (Row() == Rows() - 2).
void AddMergedRow(ReportGrid& grid, const MergedRowParameters& p);
