/*
 * Exercises the report grid, the helper that adds merged heading and total rows, and the functions
 * that clean cell texts and word failures. A prepared grid holds a title row and an empty spare
 * row at the end; new rows usually go in at Rows() - 1, which keeps the spare last and leaves the
 * newest row at Rows() - 2. SetRow and SetCol choose the current cell that SetText and the cell
 * style setters then work on, so they have to come first. No grid is shared between tests, but
 * inside a test the steps build on each other.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "reports/ReportGrid.h"
#include "reports/ReportProcedures.h"

namespace {

// A grid as a generator prepares it: the n column titles as row 0 (700 twips) and the spare row.
ReportGrid Prepared(const QStringList& titles) {
    ReportGrid grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    // Going down to one row and one column discards earlier contents. The single empty row left
    // here becomes the spare row once the titles are inserted above it.
    grid.SetCols(1);
    grid.SetRows(1);
    // The columns must exist before the titles go in, because AddItem drops texts beyond the last
    // column: with one column only "Category" would remain.
    grid.SetCols(static_cast<int>(titles.size()));
    // AddItem cuts the string at each TAB, one piece per cell. Inserting at 0 pushes the empty row
    // down to index 1, so the result has two rows.
    grid.AddItem(titles.join(QLatin1Char('\t')), 0);
    grid.SetRowHeight(0, 700);
    return grid;
}

ReportGrid FourColumns() {
    return Prepared({"Category", "Taken", "Rate", "Cost"});
}

// Colour 255 is what makes both outputs take the row for a heading rather than a total, and height
// 400 is enough for the export not to take it for data.
MergedRowParameters Heading(const QString& text, int columns) {
    return MergedRowParameters{text, columns, 12, -1, 0, 255, 400};
}

// Colour 0 keeps the row from counting as a heading, while height 300 is still enough for the
// export to see a total; a row of 270 counts as data. Callers usually pass one column fewer than
// the grid has, so the last cell stays free for the value.
MergedRowParameters Total(const QString& text, int columns) {
    return MergedRowParameters{text, columns, 8, -1, 0, 0, 300};
}

// Size 0 and colour or alignment -1 mean that the cell has no setting of its own. Colour 0 is
// therefore a style (black), not the absence of one.
void ExpectUnstyled(const ReportCell& cell) {
    EXPECT_FALSE(cell.bold);
    EXPECT_FALSE(cell.italic);
    EXPECT_EQ(cell.fontSize, 0);
    EXPECT_EQ(cell.foreColor, -1);
    EXPECT_EQ(cell.alignment, -1);
    EXPECT_EQ(cell.textStyle, CellTextStyle::Flat);
}

// Lets EXPECT_STREQ report a mismatch as "total" against "data" instead of bare enum values.
const char* KindName(ReportRowKind kind) {
    switch (kind) {
        case ReportRowKind::ColumnTitles:
            return "titles";
        case ReportRowKind::Heading:
            return "heading";
        case ReportRowKind::Total:
            return "total";
        case ReportRowKind::Data:
            return "data";
    }
    // Reached only by a value that no case names. Without a default label, compilers can warn when
    // a new kind has no case here.
    return "?";
}

}  // namespace

// A column count of 0 still adds a row: the text goes once into cell 0 and the size and colour
// from Heading are not applied, but the height of 400, the merge flag and merge mode 2 are.
TEST(AddMergedRow, WithNoMergedColumnsInsertsTheWholeTextInTheFirstCellUnstyledAsRowOne) {
    ReportGrid grid = FourColumns();
    AddMergedRow(grid, Heading("SALES\tEAST", 0));

    // Titles at 0, the new row at 1, the spare row at 2. AddMergedRow leaves the current row on
    // the row it added, which callers can use to go on writing there.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.CellAt(0, 0).text, "Category");
    // The text stays in one cell: its TAB became a blank instead of spreading it over the next cell.
    EXPECT_EQ(grid.CellAt(1, 0).text, "SALES EAST");
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        ExpectUnstyled(grid.CellAt(1, c));
        EXPECT_EQ(grid.CellAt(1, c).text.isEmpty(), c > 0);
        EXPECT_TRUE(grid.CellAt(2, c).text.isEmpty());
    }
    EXPECT_EQ(grid.RowHeight(1), 400);
    EXPECT_TRUE(grid.MergeRow(1));
    EXPECT_EQ(grid.MergeCells(), 2);
    // The spare row is pushed down, not reused, so it must take over neither the merge flag nor
    // the height of the new row.
    EXPECT_FALSE(grid.MergeRow(2));
    EXPECT_EQ(grid.RowHeight(2), ReportGrid::kDefaultRowHeight);
}

TEST(AddMergedRow, HeadingOverEveryColumnIsStyledRaisedAndShowsAsOneCell) {
    ReportGrid grid = FourColumns();
    AddMergedRow(grid, MergedRowParameters{"Jane Doe", 4, 10, -1, -1, 255, 300});

    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const ReportCell& cell = grid.CellAt(1, c);
        EXPECT_EQ(cell.text, "Jane Doe");
        EXPECT_TRUE(cell.bold);
        EXPECT_TRUE(cell.italic);
        EXPECT_EQ(cell.fontSize, 10);
        EXPECT_EQ(cell.foreColor, 255);
        EXPECT_EQ(cell.textStyle, CellTextStyle::Raised);
        // The first cell of a merged run reports its width and the cells it covers report 0, so
        // the four columns give 4, 0, 0, 0.
        EXPECT_EQ(grid.MergedSpan(1, c), c == 0 ? 4 : 0);
    }
    EXPECT_EQ(grid.KindForPrinting(1), ReportRowKind::Heading);
    EXPECT_EQ(grid.KindForExport(1), ReportRowKind::Heading);
}

TEST(AddMergedRow, TotalOfFourColumnsCarriesTheLabelInThreeAndTheValueInTheLast) {
    ReportGrid grid = FourColumns();
    grid.AddItem("Vacation\t7.5\t20\t150", grid.Rows() - 1);
    // Cols() - 1 is 3, so columns 0 to 2 get the label and its style and column 3 is left
    // untouched for the value.
    AddMergedRow(grid, Total("Total", grid.Cols() - 1));
    // The generator writes the value into the last cell of the new row.
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(grid.Cols() - 1);
    grid.SetText("150");

    // The rows are now titles 0, Vacation 1, total 2 and spare 3, which is why Rows() - 2 reached
    // the total above.
    const int row = 2;
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Row(), row);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid.CellAt(row, c).text, "Total");
        EXPECT_EQ(grid.CellAt(row, c).fontSize, 8);
        EXPECT_EQ(grid.CellAt(row, c).foreColor, 0);
        EXPECT_EQ(grid.CellAt(row, c).textStyle, CellTextStyle::Raised);
    }
    EXPECT_EQ(grid.CellAt(row, 3).text, "150");
    // SetText changes only the text, so the value cell keeps the plain style of a cell outside the
    // merged columns.
    ExpectUnstyled(grid.CellAt(row, 3));
    EXPECT_EQ(grid.MergedSpan(row, 0), 3);
    EXPECT_EQ(grid.MergedSpan(row, 1), 0);
    EXPECT_EQ(grid.MergedSpan(row, 2), 0);
    EXPECT_EQ(grid.MergedSpan(row, 3), 1);
    // The data row above is not merged, whatever its texts.
    EXPECT_EQ(grid.MergedSpan(1, 0), 1);
    EXPECT_EQ(grid.KindForPrinting(row), ReportRowKind::Total);
    EXPECT_EQ(grid.KindForExport(row), ReportRowKind::Total);
}

// A report laid out as the generators make it: both outputs tell every row's kind alike.
TEST(ReportRowKinds, PrintingAndExportAgreeOnEveryGeneratorMadeRow) {
    ReportGrid grid = FourColumns();
    // Grows by one entry with each row added below, so that index r means the same row in the
    // vector and in the grid.
    std::vector<ReportRowKind> expected = {ReportRowKind::ColumnTitles};
    AddMergedRow(grid, Heading("SALES ... EAST", 4));
    expected.push_back(ReportRowKind::Heading);
    AddMergedRow(grid, MergedRowParameters{"Jane Doe", 4, 10, -1, -1, 255, 300});
    expected.push_back(ReportRowKind::Heading);
    grid.AddItem("Vacation\t7.5\t20\t150", grid.Rows() - 1);
    expected.push_back(ReportRowKind::Data);
    grid.AddItem("Sick\t1\t20\t20", grid.Rows() - 1);
    // Rows() - 2 is the row just added. A data row may have a height of its own as long as it
    // stays below what the export reads as a heading or total; 270 does.
    grid.SetRowHeight(grid.Rows() - 2, 270);
    expected.push_back(ReportRowKind::Data);
    AddMergedRow(grid, Total("Total", 3));
    expected.push_back(ReportRowKind::Total);
    AddMergedRow(grid, MergedRowParameters{"HR", 4, 12, -1, 0, 255, 300});  // the time-bank report's heading
    expected.push_back(ReportRowKind::Heading);
    grid.SetFixedRows(1);
    // Removes the spare row, which has no entry in expected: 2 prepared rows plus 6 added, less 1,
    // gives the 7 kinds listed.
    grid.RemoveItem(grid.Rows() - 1);

    ASSERT_EQ(grid.Rows(), static_cast<int>(expected.size()));
    for (int r = 0; r < grid.Rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_STREQ(KindName(grid.KindForPrinting(r)), KindName(expected[static_cast<size_t>(r)]));
        EXPECT_STREQ(KindName(grid.KindForExport(r)), KindName(expected[static_cast<size_t>(r)]));
    }
}

// Rows no generator makes show which attribute each output reads: printing the merge flag under
// merge mode 2, the export the height.
TEST(ReportRowKinds, PrintingReadsTheMergeFlagAndTheExportTheHeight) {
    struct Case {
        const char* name;
        int height;
        bool merged;
        int mergeMode;
        qint32 color;
        ReportRowKind printing, exported;
    };
    // In the first case height 320 and colour 255 make a heading for the export, but without the
    // merge flag printing sees data. The second is the reverse: flag and mode 2 with colour 0
    // print as a total, while 240 is too low for the export.
    const Case cases[] = {
        {"high red row without merge flag", 320, false, 2, 255, ReportRowKind::Data, ReportRowKind::Heading},
        {"low merged black row", 240, true, 2, 0, ReportRowKind::Total, ReportRowKind::Data},
        {"merged red row with merging off", 400, true, 0, 255, ReportRowKind::Data, ReportRowKind::Heading},
        {"high merged row in the default colour", 300, true, 2, -1, ReportRowKind::Total, ReportRowKind::Total},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportGrid grid = Prepared({"A", "B"});
        grid.AddItem("x\ty", 1);
        grid.SetRowHeight(1, c.height);
        grid.SetMergeRow(1, c.merged);
        grid.SetMergeCells(c.mergeMode);
        grid.SetRow(1);
        grid.SetCol(0);
        // Only the first cell gets the colour, so both outputs have to tell the kind from column
        // 0.
        grid.SetCellForeColor(c.color);
        EXPECT_STREQ(KindName(grid.KindForPrinting(1)), KindName(c.printing));
        EXPECT_STREQ(KindName(grid.KindForExport(1)), KindName(c.exported));
    }
    // Row 0 is the column titles whatever its attributes.
    ReportGrid grid = Prepared({"A", "B"});
    // With the flag, mode 2 and the title height of 700, row 0 would pass for a total under either
    // rule. Its index has to be checked before its attributes.
    grid.SetMergeRow(0, true);
    grid.SetMergeCells(2);
    EXPECT_EQ(grid.KindForPrinting(0), ReportRowKind::ColumnTitles);
    EXPECT_EQ(grid.KindForExport(0), ReportRowKind::ColumnTitles);
}

// Each of the three characters becomes one blank and nothing is collapsed or trimmed, so the
// length stays the same: "\r\n" gives two blanks.
TEST(ReportCellTexts, TabCarriageReturnAndLineFeedBecomeBlanks) {
    const std::pair<QString, QString> cases[] = {
        {"Doe, Jane", "Doe, Jane"},
        {"a\tb", "a b"},
        {"first\r\nsecond", "first  second"},
        {"\n\t\r", "   "},
        {QString::fromUtf8("Été\n"), QString::fromUtf8("Été ")},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ReportCellText(text), expected) << text.toStdString();
        // The rvalue call may take the string's storage, so it gets a copy; text is still needed
        // for the failure message.
        QString moved = text;
        EXPECT_EQ(ReportCellText(std::move(moved)), expected) << text.toStdString();
    }
}

TEST(ReportCellTexts, ARowOfTextsFillsItsCellsCleanedWhetherCopiedOrMoved) {
    ReportGrid grid = Prepared({"A", "B", "C"});
    // Four texts for three columns: the fourth is dropped, and the null string has to give an
    // empty cell.
    const std::array<QString, 4> copied{"a\tb", "c", QString(), "dropped"};
    grid.AddItem(copied, 1);
    // Two texts for three columns leave the third cell empty. AddItemFrom may empty this array, so
    // only the grid is checked for it, whereas copied must still hold its TAB afterwards.
    std::array<QString, 2> moved{"x", "y\r\nz"};
    grid.AddItemFrom(moved, 2);
    for (const int row : {1, 2}) {
        EXPECT_EQ(grid.RowHeight(row), ReportGrid::kDefaultRowHeight);
        EXPECT_FALSE(grid.MergeRow(row));
    }
    EXPECT_EQ(grid.CellAt(1, 0).text, "a b");
    EXPECT_EQ(grid.CellAt(1, 1).text, "c");
    EXPECT_EQ(grid.CellAt(1, 2).text, "");
    EXPECT_EQ(copied[0], "a\tb");
    EXPECT_EQ(grid.CellAt(2, 0).text, "x");
    EXPECT_EQ(grid.CellAt(2, 1).text, "y  z");
    EXPECT_TRUE(grid.CellAt(2, 2).text.isEmpty());
    // The strings may already be moved out here; only the index counts, which lies one beyond
    // Rows().
    EXPECT_THROW(grid.AddItemFrom(moved, grid.Rows() + 1), ReportGridError);
}

TEST(ReportCellTexts, AddItemSplitsOnTabsFirstAndSetTextCleansTheText) {
    ReportGrid grid = Prepared({"A", "B", "C"});
    // The order matters: were the text cleaned before the split, its TABs would be blanks and all
    // of it would land in cell 0. Split first, the middle piece "b\r\nc" is cleaned to "b  c" and
    // the fourth piece is dropped.
    grid.AddItem("a\tb\r\nc\td\tdropped", 1);
    EXPECT_EQ(grid.CellAt(1, 0).text, "a");
    EXPECT_EQ(grid.CellAt(1, 1).text, "b  c");
    EXPECT_EQ(grid.CellAt(1, 2).text, "d");

    grid.AddItem("only", 2);
    EXPECT_EQ(grid.CellAt(2, 0).text, "only");
    EXPECT_TRUE(grid.CellAt(2, 1).text.isEmpty());

    grid.SetRow(2);
    grid.SetCol(2);
    // SetText writes a single cell and never splits, so here a TAB turns into a blank.
    grid.SetText("x\ty\nz");
    EXPECT_EQ(grid.Text(), "x y z");
}

namespace {

// A cell as a test expects it: its text and whether it is bold.
struct ExpectedCell {
    QString text;
    bool bold = false;
    // QString compares null and empty as equal, so an expected "" also matches a cell that was
    // never written.
    bool operator==(const ExpectedCell&) const = default;
};
using ExpectedRows = std::vector<std::vector<ExpectedCell>>;

ExpectedRows Contents(const ReportGrid& grid) {
    ExpectedRows rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        std::vector<ExpectedCell>& row = rows.emplace_back();
        for (int c = 0; c < grid.Cols(); ++c) {
            row.push_back({grid.CellAt(r, c).text, grid.CellAt(r, c).bold});
        }
    }
    return rows;
}

// Makes a failed comparison readable, one line per row with * after bold texts: "a1|a2|a3*|".
std::string Shown(const ExpectedRows& rows) {
    std::string shown;
    for (const auto& row : rows) {
        for (const ExpectedCell& cell : row) {
            shown += cell.text.toStdString() + (cell.bold ? "*" : "") + "|";
        }
        shown += "\n";
    }
    return shown;
}

}  // namespace

// Each step changes the grid and a plain table of rows the same way; every cell must stay in its row
// and column with its own text and style, whatever moved around it.
TEST(ReportGridCells, EveryCellKeepsItsTextAndStyleThroughRowsAndColumnsChanging) {
    ReportGrid grid = Prepared({"A", "B", "C"});
    grid.AddItem("a1\ta2\ta3", 1);
    grid.AddItem("b1\tb2\tb3", 2);
    grid.SetRow(1);
    grid.SetCol(2);
    // One bold cell in the middle of the grid shows whether styles move along with their texts or
    // stay behind at the old position.
    grid.SetCellFontBold(true);
    ExpectedRows expected = {
        {{"A"}, {"B"}, {"C"}}, {{"a1"}, {"a2"}, {"a3", true}}, {{"b1"}, {"b2"}, {"b3"}}, {{""}, {""}, {""}}};
    ASSERT_EQ(Contents(grid), expected);

    // The steps are cumulative: each one works on the grid the previous ones left, so moving or
    // removing one changes what the fixed indexes in the later ones refer to.
    const struct {
        const char* what;
        std::function<void(ReportGrid&)> change;
        std::function<void(ExpectedRows&)> same;
    } steps[] = {
        {"a row inserted between two", [](ReportGrid& g) { g.AddItem("m1\tm2", 2); },
         [](ExpectedRows& e) {
             e.insert(e.begin() + 2, {{"m1"}, {"m2"}, {""}});
         }},
        {"a row removed above others", [](ReportGrid& g) { g.RemoveItem(1); },
         [](ExpectedRows& e) { e.erase(e.begin() + 1); }},
        {"a column added", [](ReportGrid& g) { g.SetCols(4); },
         [](ExpectedRows& e) {
             for (auto& row : e) {
                 row.push_back({""});
             }
         }},
        {"a cell written in the new column",
         [](ReportGrid& g) {
             // Row 2 is the "b" row again by now: the insertion moved it to 3 and the removal
             // above it moved it back.
             g.SetRow(2);
             g.SetCol(3);
             g.SetText("b4");
             g.SetCellFontBold(true);
         },
         [](ExpectedRows& e) {
             e[2][3] = {"b4", true};
         }},
        {"two columns dropped", [](ReportGrid& g) { g.SetCols(2); },
         [](ExpectedRows& e) {
             for (auto& row : e) {
                 row.resize(2);
             }
         }},
        {"rows added at the end", [](ReportGrid& g) { g.SetRows(g.Rows() + 2); },
         [](ExpectedRows& e) {
             e.resize(e.size() + 2, {{""}, {""}});
         }},
        {"the first row removed", [](ReportGrid& g) { g.RemoveItem(0); }, [](ExpectedRows& e) { e.erase(e.begin()); }},
    };
    for (const auto& step : steps) {
        step.change(grid);
        step.same(expected);
        // ASSERT ends the test at the first difference, because each later step would start from a
        // wrong state and fail too.
        ASSERT_EQ(Contents(grid), expected) << step.what << "\n" << Shown(Contents(grid));
    }
}

// Three cells start with an identical style. Changing two of them must not reach the third, which
// would happen if cells of equal style shared one record that is edited in place.
TEST(ReportGridCells, RestylingOneCellLeavesTheCellsOfTheSameStyleAsTheyWere) {
    ReportGrid grid = Prepared({"A", "B", "C"});
    grid.SetRow(0);
    for (int c = 0; c < 3; ++c) {
        grid.SetCol(c);
        grid.SetCellFontBold(true);
        grid.SetCellFontSize(12);
    }
    grid.SetCol(0);
    grid.SetCellFontItalic(true);
    grid.SetCol(1);
    // Taking back bold and size 12 brings the cell to the unstyled state, where size 0 makes
    // EffectiveFontSize fall back to the default size.
    grid.SetCellFontBold(false);
    grid.SetCellFontSize(0);

    const ReportCell italic = grid.CellAt(0, 0);
    EXPECT_TRUE(italic.bold && italic.italic);
    EXPECT_EQ(italic.fontSize, 12);
    ExpectUnstyled(grid.CellAt(0, 1));
    const ReportCell untouched = grid.CellAt(0, 2);
    EXPECT_TRUE(untouched.bold);
    EXPECT_FALSE(untouched.italic);
    EXPECT_EQ(untouched.fontSize, 12);
    EXPECT_EQ(grid.EffectiveFontSize(0, 1), ReportGrid::kDefaultFontSize);
    EXPECT_EQ(grid.EffectiveFontSize(0, 2), 12);
}

// Cells merge and share their storage only when their texts are the same in every character: case,
// accents and blanks count, whether a text came in its own cell or as the one above it.
TEST(ReportGridCells, OnlyTextsEqualInEveryCharacterMergeOrShareARow) {
    const struct {
        QString left, right;
        int leftSpan, rightSpan;
    } cases[] = {
        {"Total", "Total", 2, 0},  {"Total", "TOTAL", 1, 1}, {QString::fromUtf8("Été"), "Ete", 1, 1},
        {"Total", "Total ", 1, 1}, {"", "", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left.toStdString() + "|" + c.right.toStdString());
        ReportGrid grid = Prepared({"A", "B"});
        // The row above holds the same two texts swapped, so each text is already known to the
        // grid, in the other column, before the row under test is added. A loose comparison would
        // then return "TOTAL" where "Total" was given.
        const std::array<QString, 2> above{c.right, c.left};
        grid.AddItem(above, 1);
        const std::array<QString, 2> texts{c.left, c.right};
        grid.AddItem(texts, 2);
        grid.SetMergeRow(2, true);
        grid.SetMergeCells(2);
        // The texts are checked before the spans, since two texts wrongly stored as one would also
        // merge.
        EXPECT_EQ(grid.CellText(2, 0), c.left);
        EXPECT_EQ(grid.CellText(2, 1), c.right);
        EXPECT_EQ(grid.MergedSpan(2, 0), c.leftSpan);
        EXPECT_EQ(grid.MergedSpan(2, 1), c.rightSpan);
    }
}

// A row filled from interned ids holds the cells the same texts give: cleaned once, beyond the last
// column dropped, equal texts (within a row, from the row above, or added as texts) one text, so
// merged rows span alike.
TEST(ReportGridCells, RowsAddedByIdsEqualRowsAddedByTexts) {
    // The rows cover texts that are equal only after cleaning ("a\tb" and "a b"), more and fewer
    // texts than columns, an empty row, and equal neighbours that merge. The single text of the
    // last row fits in column 0 and stays there as "dropped ".
    const std::vector<std::vector<QString>> rows = {
        {"Doe, Jane", "a\tb", "x\r\ny"},
        {"Doe, Jane", "a b", "x  y", "dropped", "dropped too"},
        {"", "Total", "Total"},
        {"Total", "Total"},
        {QString::fromUtf8("Été\n"), "\t"},
        {},
        {"dropped\t"},
    };
    ReportGrid byTexts = Prepared({"A", "B", "C"});
    ReportGrid byIds = Prepared({"A", "B", "C"});
    for (size_t r = 0; r < rows.size(); ++r) {
        // Both grids grow by one row per pass, so the index taken from one is also the place
        // before the spare row in the other.
        const int index = byTexts.Rows() - 1;
        byTexts.AddItem(std::span<const QString>(rows[r]), index);
        // Every other row goes in as texts, so ids and texts must share the grid's numbers.
        if (r % 2 == 1) {
            byIds.AddItem(std::span<const QString>(rows[r]), index);
        } else {
            std::vector<ReportGrid::TextId> ids;
            for (const QString& text : rows[r]) {
                // Ids are numbers of the grid that issued them, so they are interned in byIds, the
                // same grid they are added to.
                ids.push_back(byIds.Intern(text));
            }
            byIds.AddItemFromIds(ids, index);
        }
        // Merging every row makes the spans depend on which neighbouring texts count as equal, so
        // two ids for one text would show up below.
        byTexts.SetMergeRow(index, true);
        byIds.SetMergeRow(index, true);
    }
    byTexts.SetMergeCells(2);
    byIds.SetMergeCells(2);
    ASSERT_EQ(Shown(Contents(byIds)), Shown(Contents(byTexts)));
    for (int r = 0; r < byTexts.Rows(); ++r) {
        EXPECT_EQ(byIds.RowHeight(r), byTexts.RowHeight(r)) << r;
        for (int c = 0; c < byTexts.Cols(); ++c) {
            EXPECT_EQ(byIds.MergedSpan(r, c), byTexts.MergedSpan(r, c)) << r << "," << c;
        }
    }
    // Interning cleans the text first, so both spellings get one id.
    EXPECT_EQ(byIds.Intern("a\tb"), byIds.Intern("a b"));
    // A value-initialised id stands for the empty text, and a null string has to give that same
    // id.
    EXPECT_EQ(byIds.Intern(QString()), ReportGrid::TextId());
    // The id is valid, so the exception can only come from the row index.
    const std::array<ReportGrid::TextId, 1> one{byIds.Intern("x")};
    EXPECT_THROW(byIds.AddItemFromIds(one, byIds.Rows() + 1), ReportGridError);
}

// Leaves traces of every sort first: texts, a merged row, a column width and alignment, a cell
// alignment and fixed rows and columns. After the preparing calls none may reappear.
TEST(ReportGridPreparation, OneRowAndOneColumnDiscardAPreviousReport) {
    ReportGrid grid = FourColumns();
    AddMergedRow(grid, Heading("SALES", 4));
    grid.AddItem("Vacation\t7.5\t20\t150", grid.Rows() - 1);
    grid.SetColWidth(2, 2000);
    grid.SetColAlignment(2, 1);
    grid.SetRow(2);
    grid.SetCol(3);
    grid.SetCellAlignment(7);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);

    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    // One row and one column must clear even the cell that remains: (0,0) held "Category" in a row
    // 700 high, and is expected empty at the default height below.
    grid.SetCols(1);
    grid.SetRows(1);
    // Growing again creates new columns and rows, so column 2 must not return with its width of
    // 2000 or its alignment of 1.
    grid.SetCols(4);
    grid.SetRows(3);

    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.FixedCols(), 0);
    ASSERT_EQ(grid.Rows(), 3);
    ASSERT_EQ(grid.Cols(), 4);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(grid.RowHeight(r), ReportGrid::kDefaultRowHeight);
        EXPECT_FALSE(grid.MergeRow(r));
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(r).arg(c).toStdString());
            EXPECT_TRUE(grid.CellAt(r, c).text.isEmpty());
            ExpectUnstyled(grid.CellAt(r, c));
        }
    }
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid.ColWidth(c), ReportGrid::kDefaultColumnWidth);
        EXPECT_EQ(grid.ColAlignment(c), 0);
    }
}

// Shrinking adjusts instead of failing: with 3 rows cut to 1, the current row goes from 2 to 0 and
// the fixed rows from 2 to 1; with 4 columns cut to 2, the current column goes from 3 to 1.
TEST(ReportGridPreparation, ShrinkingBelowTheCurrentCellAndTheFixedRowKeepsThemInside) {
    ReportGrid grid = FourColumns();
    grid.AddItem("a", 1);
    grid.SetFixedRows(2);
    grid.SetRow(2);
    grid.SetCol(3);
    grid.SetRows(1);
    grid.SetCols(2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 1);
    // Writing proves that the adjusted position is a real cell; a stale current cell would make
    // SetText throw.
    grid.SetText("still a cell");
    EXPECT_EQ(grid.CellAt(0, 1).text, "still a cell");
}

// Outside the grid every operation fails with the grid's number and text, as a failing query does.
TEST(ReportGridErrors, RowsAndColumnsOutsideTheGridFailWithTheGridsNumbers) {
    struct Case {
        const char* name;
        std::function<void(ReportGrid&)> step;
        int code;
        const char* reason;
    };
    // Each step runs on a fresh grid of 2 rows and 4 columns. A bad row index or count gives 30009
    // and a bad column 30010, so the merged row over 5 columns fails with the column number.
    const Case cases[] = {
        {"current row past the end", [](ReportGrid& g) { g.SetRow(g.Rows()); }, 30009, "30009: Invalid Row value"},
        {"current row -1", [](ReportGrid& g) { g.SetRow(-1); }, 30009, "30009: Invalid Row value"},
        {"current column past the end", [](ReportGrid& g) { g.SetCol(g.Cols()); }, 30010, "30010: Invalid Col value"},
        {"insertion past the end", [](ReportGrid& g) { g.AddItem("x", g.Rows() + 1); }, 30009,
         "30009: Invalid Row value"},
        {"removal past the end", [](ReportGrid& g) { g.RemoveItem(g.Rows()); }, 30009, "30009: Invalid Row value"},
        {"height of a missing row", [](ReportGrid& g) { g.SetRowHeight(g.Rows(), 300); }, 30009,
         "30009: Invalid Row value"},
        {"width of column -1", [](ReportGrid& g) { g.SetColWidth(-1, 900); }, 30010, "30010: Invalid Col value"},
        {"reading a missing cell", [](ReportGrid& g) { (void)g.CellAt(0, g.Cols()); }, 30010,
         "30010: Invalid Col value"},
        {"more fixed rows than rows", [](ReportGrid& g) { g.SetFixedRows(g.Rows() + 1); }, 30009,
         "30009: Invalid Row value"},
        {"negative row count", [](ReportGrid& g) { g.SetRows(-1); }, 30009, "30009: Invalid Row value"},
        {"merged row over more columns than the grid has",
         [](ReportGrid& g) { AddMergedRow(g, Total("Total", g.Cols() + 1)); }, 30010, "30010: Invalid Col value"},
        {"merged row on a grid without rows",
         [](ReportGrid& g) {
             g.SetRows(0);
             AddMergedRow(g, Total("Total", 1));
         },
         30009, "30009: Invalid Row value"},
        {"current cell of a grid without rows",
         [](ReportGrid& g) {
             // The columns are still there, so the missing row decides the number.
             g.SetRows(0);
             g.SetText("x");
         },
         30009, "30009: Invalid Row value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportGrid grid = FourColumns();
        try {
            c.step(grid);
            // ADD_FAILURE records the miss without throwing by default, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const ProgramError& e) {
            // Catching the base type checks that grid errors can be handled like the program's
            // other errors, with the number in Code() and the number and text joined by
            // ReportFailureReason.
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_EQ(ReportFailureReason(e), c.reason);
        }
    }
}
