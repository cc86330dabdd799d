#include <gtest/gtest.h>

#include <QStringList>

#include "reports/ReportPrinting.h"
#include "support/RecordingPageSink.h"

// The fixed measurer of the recording sink: 100 twips a character at 8 pt (175 at 14 pt, 150 at
// 12 pt), a line of 200 twips at 8 pt (350 at 14 pt, 300 at 12 pt). Letter paper: W 11440, H 15040.

namespace {

constexpr double kPaperWidth = 12240;
constexpr double kPaperHeight = 15840;

// A grid with its column titles in row 0 and the spare empty last row that generators leave.
ReportGrid MakeGrid(const QStringList& titles) {
    ReportGrid grid;
    grid.SetCols(static_cast<int>(titles.size()));
    grid.SetRows(2);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.SetRow(0);
        grid.SetCol(c);
        grid.SetText(titles[c]);
        grid.SetColWidth(c, 1000);
    }
    return grid;
}

void AddData(ReportGrid& grid, const QStringList& cells) {
    grid.AddItem(cells.join(QLatin1Char('\t')), grid.Rows() - 1);
}

void AddMerged(ReportGrid& grid, const QString& text, bool heading, int columns = -1) {
    MergedRowParameters p;
    p.msMergedRowText = text;
    p.miMergedColumns = columns < 0 ? grid.Cols() : columns;
    p.miMergedFontSize = 8;
    p.miMergedBold = -1;
    p.mlMergedForeColor = heading ? ReportGrid::kHeadingColor : 0;
    p.miMergedRowHeight = 300;
    AddMergedRow(grid, p);
}

void AddHeading(ReportGrid& grid, const QString& text) {
    AddMerged(grid, text, true);
}

RecordingPageSink Print(const ReportGrid& grid, double paperWidth = kPaperWidth, double paperHeight = kPaperHeight,
                        const QString& subTitle = QStringLiteral("Sub")) {
    RecordingPageSink sink(paperWidth, paperHeight);
    ReportPrinting printing(grid, QStringLiteral("Report"), subTitle, QStringLiteral("07-Mar-2026"), sink);
    printing.PrintReport();
    return sink;
}

// Segment and box rectangles start at the left margin; the title frame does not.
std::vector<const DrawnItem*> TableRectangles(const RecordingPageSink& sink, int page) {
    std::vector<const DrawnItem*> found;
    for (const DrawnItem* item : sink.Items(page, DrawnItem::Kind::Rectangle)) {
        if (item->x1 == 180) {
            found.push_back(item);
        }
    }
    return found;
}

std::vector<const DrawnItem*> Rules(const RecordingPageSink& sink, int page) {
    std::vector<const DrawnItem*> found;
    for (const DrawnItem* item : sink.Items(page, DrawnItem::Kind::Line)) {
        if (item->y1 == item->y2) {
            found.push_back(item);
        }
    }
    return found;
}

int PageOf(const RecordingPageSink& sink, const QString& text) {
    for (int page = 0; page < static_cast<int>(sink.pages.size()); ++page) {
        if (sink.FindText(page, text)) {
            return page;
        }
    }
    return -1;
}

// ---- The printed columns ----

struct ColumnCase {
    const char* name;
    QStringList titles;
    std::vector<int> dataLengths;  // characters of each column's one data text
    std::vector<int> gridWidths;
    double paperWidth;
    std::vector<long> widths;
    std::vector<long> lefts;
    long printWidth;
};

class PrintedColumns : public testing::TestWithParam<ColumnCase> {};

TEST_P(PrintedColumns, AreLaidOutFromTheWidestTextAndTheFirstElasticColumn) {
    const ColumnCase& test = GetParam();
    ReportGrid grid = MakeGrid(test.titles);
    QStringList cells;
    for (std::size_t c = 0; c < test.dataLengths.size(); ++c) {
        cells << QString(test.dataLengths[c], QLatin1Char('a'));
        grid.SetColWidth(static_cast<int>(c), test.gridWidths.empty() ? 1000 : test.gridWidths[c]);
    }
    AddData(grid, cells);
    // A heading wider than every column widens none.
    AddHeading(grid, QString(200, QLatin1Char('h')));

    RecordingPageSink sink(test.paperWidth, kPaperHeight);
    ReportPrinting printing(grid, QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("d"), sink);
    printing.BeginPrint();
    printing.SetColumnWidth();

    std::vector<long> widths;
    std::vector<long> lefts;
    for (const PrintedColumn& column : printing.Columns()) {
        widths.push_back(column.width);
        lefts.push_back(column.left);
    }
    EXPECT_EQ(widths, test.widths);
    EXPECT_EQ(lefts, test.lefts);
    EXPECT_EQ(printing.PrintWidth(), test.printWidth);
}

INSTANTIATE_TEST_SUITE_P(
    ReportPrinting, PrintedColumns,
    testing::Values(
        // Title of 900 and widest text 700: title + 400; widest 2000: text + 200. Far short of W
        // without an elastic title: the natural width.
        ColumnCase{"natural", {"ABCDEFGHI", "abcdefghi"}, {7, 20}, {}, kPaperWidth, {1300, 2200}, {180, 1480}, 3680},
        // 300 short of W: the comment column takes the 300.
        ColumnCase{"comment", {"Name", "Comment"}, {50, 30}, {}, 9680, {5200, 3500}, {180, 5380}, 8880},
        ColumnCase{"commentaire", {"Nom", "Commentaire"}, {50, 30}, {}, 9680, {5200, 3500}, {180, 5380}, 8880},
        // 1500 too wide: the description column gives it up and the column to its right moves.
        ColumnCase{"description",
                   {"Name", "Item description", "Amount"},
                   {50, 30, 10},
                   {},
                   9080,
                   {5200, 1700, 1200},
                   {180, 5380, 7080},
                   8280},
        // Two elastic titles: only the first changes.
        ColumnCase{"two elastic", {"Comment", "Distributor"}, {50, 30}, {}, 9680, {5500, 3200}, {180, 5680}, 8880},
        // 80 short of W: not stretched.
        ColumnCase{"80 short", {"Name", "Comment"}, {50, 30}, {}, 9460, {5200, 3200}, {180, 5380}, 8580},
        // 15 twips: not printed; 16: printed.
        ColumnCase{"narrow", {"A", "B", "C"}, {1, 1, 1}, {15, 16, 1000}, kPaperWidth, {500, 500}, {180, 680}, 1180},
        // 3580 too wide for W 6200, more than the comment column's 3200 can give: it keeps 400, the
        // amount column still passes W and is left off, and the comment column takes what that
        // leaves (420). Never a width below nothing, nor columns printed over one another.
        ColumnCase{"comment at its narrowest",
                   {"Name", "Comment", "Amount"},
                   {50, 30, 10},
                   {},
                   7000,
                   {5200, 820},
                   {180, 5380},
                   6200},
        // No elastic column: the columns that pass W are left off at the right.
        ColumnCase{"left off", {"Name", "Hours", "Total"}, {50, 10, 10}, {}, 7800, {5200, 1200}, {180, 5380}, 6580},
        // A first column wider than W by itself ends at W.
        ColumnCase{"first wider than W", {"Name", "Hours"}, {80, 10}, {}, 7800, {6820}, {180}, 7000}),
    [](const testing::TestParamInfo<ColumnCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// ---- Title block and footer ----

TEST(ReportPrintingPage, TitleBlockIsADoubleFrameCentredOnTheUsableWidth) {
    ReportGrid grid = MakeGrid({"Name"});
    AddData(grid, {"a"});
    for (const bool emptySubTitle : {false, true}) {
        SCOPED_TRACE(emptySubTitle);
        const RecordingPageSink sink =
            Print(grid, kPaperWidth, kPaperHeight, emptySubTitle ? QString() : QStringLiteral("Sub"));
        const DrawnItem* title = sink.FindText(0, QStringLiteral("Report"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->x1, 5195);  // 11440 / 2 - 1050 / 2
        EXPECT_EQ(title->y1, 500);
        EXPECT_EQ(title->font, (PageFont{QStringLiteral("Arial"), 14, true, false}));
        if (!emptySubTitle) {
            const DrawnItem* sub = sink.FindText(0, QStringLiteral("Sub"));
            ASSERT_NE(sub, nullptr);
            EXPECT_EQ(sub->x1, 5495);
            EXPECT_EQ(sub->y1, 850);
            EXPECT_EQ(sub->font.size, 12);
            EXPECT_TRUE(sub->font.bold);
        }
        // The frame fits the title either way (the sub-title's line still counts in its height).
        const auto rectangles = sink.Items(0, DrawnItem::Kind::Rectangle);
        ASSERT_GE(rectangles.size(), 3u);
        EXPECT_EQ(std::make_tuple(rectangles[0]->x1, rectangles[0]->y1, rectangles[0]->x2, rectangles[0]->y2),
                  std::make_tuple(4795.0, 300.0, 6645.0, 1350.0));
        EXPECT_EQ(std::make_tuple(rectangles[1]->x1, rectangles[1]->y1, rectangles[1]->x2, rectangles[1]->y2),
                  std::make_tuple(4820.0, 325.0, 6620.0, 1325.0));
        // Two empty 8 pt lines below the sub-title: the column-title box begins at 1550.
        EXPECT_EQ(rectangles[2]->y1, 1550);
        EXPECT_EQ(rectangles[2]->y2, 2150);
    }
}

// Titles the user made longer than the page are cut, whole letters, to what leaves their frame
// within 180 twips of either edge of W (11440): 10280 twips, 58 letters of the 14-point title, 68 of
// the 12-point sub-title; both are centred on W as ever.
TEST(ReportPrintingPage, TitlesLongerThanThePageAreCutSoThatTheirFrameStaysOnIt) {
    ReportGrid grid = MakeGrid({"Name"});
    AddData(grid, {"a"});
    RecordingPageSink sink(kPaperWidth, kPaperHeight);
    ReportPrinting printing(grid, QString(200, QLatin1Char('T')), QString(200, QLatin1Char('s')),
                            QStringLiteral("07-Mar-2026"), sink);
    printing.PrintReport();
    const DrawnItem* title = sink.FindText(0, QString(58, QLatin1Char('T')));
    const DrawnItem* subTitle = sink.FindText(0, QString(68, QLatin1Char('s')));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(subTitle, nullptr);
    EXPECT_EQ(title->x1, 5720 - 5075);
    EXPECT_EQ(subTitle->x1, 5720 - 5100);
    const auto rectangles = sink.Items(0, DrawnItem::Kind::Rectangle);
    ASSERT_GE(rectangles.size(), 2u);
    EXPECT_EQ(rectangles[0]->x1, 620 - 400);
    EXPECT_EQ(rectangles[0]->x2, 620 + 10200 + 400);
    for (const DrawnItem* frame : {rectangles[0], rectangles[1]}) {
        EXPECT_GE(frame->x1, 180);
        EXPECT_LE(frame->x2, 11440 - 180);
    }
}

TEST(ReportPrintingPage, AWideSubTitleWidensTheFrame) {
    ReportGrid grid = MakeGrid({"Name"});
    AddData(grid, {"a"});
    const RecordingPageSink sink = Print(grid, kPaperWidth, kPaperHeight, QString(20, QLatin1Char('s')));
    const auto rectangles = sink.Items(0, DrawnItem::Kind::Rectangle);
    // Sub-title 3000 wide at x 4220: the frame runs from 3820 to 7620.
    EXPECT_EQ(rectangles[0]->x1, 3820);
    EXPECT_EQ(rectangles[0]->x2, 7620);
}

TEST(ReportPrintingPage, EveryPageEndsWithItsFooterAndOnlyTheFirstHasTheTitleBlock) {
    ReportGrid grid = MakeGrid({"Name", "Hours"});
    for (int i = 1; i <= 150; ++i) {
        AddData(grid, {QStringLiteral("row%1").arg(i), QStringLiteral("1")});
    }
    const RecordingPageSink sink = Print(grid);
    ASSERT_EQ(sink.endedPages, 3);
    ASSERT_EQ(sink.pages.size(), 3u);
    const long printWidth = 180 + 800 + 900;  // "NAME" + 400; "HOURS" + 400
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const DrawnItem* number = sink.FindText(page, QStringLiteral("Page %1").arg(page + 1));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->x1, 180);
        EXPECT_EQ(number->y1, 15040 - 250);
        EXPECT_EQ(number->font, (PageFont{QStringLiteral("Arial"), 8, false, false}));
        const auto texts = sink.Texts(page);
        const DrawnItem* date = texts.back();
        EXPECT_EQ(date->text, QStringLiteral("07-Mar-2026"));
        EXPECT_EQ(date->x1 + 1100, printWidth);
        // The number ends where the date begins: no room is left for the footer's title.
        const auto titles = std::count_if(texts.begin(), texts.end(),
                                          [](const DrawnItem* t) { return t->text == QLatin1String("Report"); });
        EXPECT_EQ(titles, page == 0 ? 1 : 0);
        EXPECT_EQ(texts[texts.size() - 2], number);
        EXPECT_EQ(sink.FindText(page, QStringLiteral("Sub")) != nullptr, page == 0);
    }
    // Every row is printed once.
    for (int i = 1; i <= 150; ++i) {
        EXPECT_NE(PageOf(sink, QStringLiteral("row%1").arg(i)), -1) << i;
    }
}

// The footer's title is centred on half the table's right edge, not on W; only where it would reach
// "Page N" or the date (within a space) does it start a space after the number, cut a space before
// the date. Widths by the fixed measurer: one 40-letter column makes a table 4580 wide, so the number
// ends at 780 and the date begins at 3480.
TEST(ReportPrintingPage, FooterTitleIsCentredUnlessItWouldReachThePageNumberOrTheDate) {
    struct Case {
        const char* name;
        int titleLetters;
        long x;
        int printedLetters;
    };
    const Case cases[] = {
        {"short, centred", 6, 2290 - 300, 6},
        {"a space clear of the date, centred", 21, 2290 - 1050, 21},
        {"within a space of the date, moved whole", 22, 880, 22},
        {"moved and fills the room exactly", 25, 880, 25},
        {"moved and cut before the date", 40, 880, 25},
    };
    ReportGrid grid = MakeGrid({QString(40, QLatin1Char('T'))});
    AddData(grid, {"a"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString title;
        for (int i = 0; i < c.titleLetters; ++i) {
            title += QLatin1Char(char('a' + i % 26));
        }
        RecordingPageSink sink(kPaperWidth, kPaperHeight);
        ReportPrinting printing(grid, title, QStringLiteral("Sub"), QStringLiteral("07-Mar-2026"), sink);
        printing.PrintReport();
        ASSERT_EQ(printing.PrintWidth(), 4580);
        const auto texts = sink.Texts(0);
        ASSERT_GE(texts.size(), 3u);
        const DrawnItem* number = texts[texts.size() - 3];
        const DrawnItem* footerTitle = texts[texts.size() - 2];
        const DrawnItem* date = texts.back();
        EXPECT_EQ(number->text, QStringLiteral("Page 1"));
        EXPECT_EQ(date->x1, 3480);
        EXPECT_EQ(footerTitle->text, title.left(c.printedLetters));
        EXPECT_EQ(footerTitle->x1, c.x);
        EXPECT_EQ(footerTitle->y1, number->y1);
        // Never over the number nor the date.
        EXPECT_GE(footerTitle->x1, 780 + 100);
        EXPECT_LE(footerTitle->x1 + 100 * footerTitle->text.size(), 3480 - 100);
    }
}

// ---- The rows ----

TEST(ReportPrintingRows, RedRowsCloseSegmentsExceptInRowsOneAndTwoAndAfterAClosingOne) {
    ReportGrid grid = MakeGrid({"Name", "Hours"});
    AddHeading(grid, QStringLiteral("Department 1"));
    AddHeading(grid, QStringLiteral("Employee 1"));
    AddData(grid, {"a", "1"});
    AddData(grid, {"b", "2"});
    AddHeading(grid, QStringLiteral("Department 2"));
    AddHeading(grid, QStringLiteral("Employee 2"));
    AddData(grid, {"c", "3"});
    const RecordingPageSink sink = Print(grid);
    ASSERT_EQ(sink.pages.size(), 1u);
    const auto rectangles = TableRectangles(sink, 0);
    // The column-title box, the segment closed by "Department 2", and the last one.
    ASSERT_EQ(rectangles.size(), 3u);
    EXPECT_EQ(rectangles[1]->y1, 2150);            // from the box's bottom
    EXPECT_EQ(rectangles[1]->y2, 1950 + 4 * 200);  // to the top of "Department 2"
    EXPECT_EQ(rectangles[2]->y1, 2750 + 200);      // one line lower
    const DrawnItem* second = sink.FindText(0, QStringLiteral("Department 2"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->y1, 2950 + 200);  // one more line inside its rectangle
    EXPECT_EQ(second->x1, 205);
    EXPECT_TRUE(second->font.bold && second->font.italic);
    EXPECT_EQ(rectangles[2]->y2, 3150 + 4 * 200);
}

struct BreakCase {
    const char* name;
    double paperHeight;
    int dataRows;          // data rows after the heading in row 1
    int nextHeadingAfter;  // a second heading after this many data rows; 0: none
    QString lastOnFirstPage;
    QString firstOnSecondPage;  // empty: one page
};

class SegmentBreaks : public testing::TestWithParam<BreakCase> {};

// Rows start at y 1950 on the first page, 200 twips each; a later page's rows start at 900.
TEST_P(SegmentBreaks, MoveOrBreakTheSegmentThatDoesNotFit) {
    const BreakCase& test = GetParam();
    ReportGrid grid = MakeGrid({"Name"});
    AddHeading(grid, QStringLiteral("H1"));
    for (int i = 2; i <= test.dataRows + 1; ++i) {
        AddData(grid, {QStringLiteral("r%1").arg(i)});
        if (i - 1 == test.nextHeadingAfter) {
            AddHeading(grid, QStringLiteral("H2"));
        }
    }
    const RecordingPageSink sink = Print(grid, kPaperWidth, test.paperHeight);
    ASSERT_NE(sink.FindText(0, test.lastOnFirstPage), nullptr);
    if (test.firstOnSecondPage.isEmpty()) {
        EXPECT_EQ(sink.endedPages, 1);
        return;
    }
    ASSERT_EQ(sink.endedPages, 2);
    EXPECT_EQ(sink.FindText(0, test.firstOnSecondPage), nullptr);
    const DrawnItem* first = sink.FindText(1, test.firstOnSecondPage);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->y1, 900);
    // The column titles again at y 500, in their box from 500.
    const DrawnItem* columnTitle = sink.FindText(1, QStringLiteral("Name"));
    ASSERT_NE(columnTitle, nullptr);
    EXPECT_EQ(columnTitle->y1, 700);
    EXPECT_TRUE(columnTitle->font.bold && columnTitle->font.italic);
    EXPECT_EQ(TableRectangles(sink, 1).front()->y1, 500);
}

INSTANTIATE_TEST_SUITE_P(ReportPrinting, SegmentBreaks,
                         testing::Values(
                             // A second segment of 2200 whose end falls at 6750: moved whole when the limit is 6000...
                             BreakCase{"moved whole", 8300, 20, 10, "r11", "H2"},
                             // ...and left where it is when it ends exactly at the limit.
                             BreakCase{"ends at the limit", 9050, 20, 10, "r21", ""},
                             // A segment of 40 rows, limit 5950: broken after row 21, the first whose top reaches it.
                             BreakCase{"broken", 8250, 40, 0, "r21", "r22"},
                             // The break row is the grid's second-to-last row: no break.
                             BreakCase{"second to last", 8250, 20, 0, "r21", ""},
                             // The break row is the grid's last row: no break.
                             BreakCase{"last", 8251, 20, 0, "r21", ""},
                             // The break row two rows before the next heading: no break, the heading's segment moves.
                             BreakCase{"heading two rows on", 8250, 30, 21, "r22", "H2"}),
                         [](const testing::TestParamInfo<BreakCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (ch == ' ') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST(ReportPrintingRows, RulesRunUnderAHeadingAndItsDataUntilATotalBeforeAHeading) {
    ReportGrid grid = MakeGrid({"Name", "Hours"});
    grid.SetColAlignment(1, 1);
    AddHeading(grid, QStringLiteral("Employee 1"));
    AddData(grid, {"a", "1"});
    AddData(grid, {"b", "2"});
    AddData(grid, {"c", "3"});
    AddMerged(grid, QStringLiteral("Total"), false);
    AddHeading(grid, QStringLiteral("Employee 2"));
    AddData(grid, {"d", "4"});
    const RecordingPageSink sink = Print(grid);

    std::vector<double> ruled;
    for (const DrawnItem* rule : Rules(sink, 0)) {
        if (rule->x1 == 180) {
            ruled.push_back(rule->y1);
        }
    }
    // Under "Employee 1" and its three rows (bottoms 2150..2750), none under the total (2950); the
    // second segment's heading (3350..3550), its data row and the spare last row.
    EXPECT_EQ(ruled, (std::vector<double>{2150, 2350, 2550, 2750, 3550, 3750, 3950}));

    // The separators of the data rows start at the heading's bottom.
    std::vector<std::pair<double, double>> separators;
    for (const DrawnItem* line : sink.Items(0, DrawnItem::Kind::Line)) {
        if (line->x1 == line->x2 && line->y1 >= 2150) {
            separators.emplace_back(line->y1, line->y2);
        }
    }
    EXPECT_EQ(separators, (std::vector<std::pair<double, double>>{
                              {2150, 2350}, {2150, 2550}, {2150, 2750}, {3550, 3750}, {3550, 3950}}));
}

TEST(ReportPrintingRows, AReportWithoutMergedRowsHasNoRules) {
    ReportGrid grid = MakeGrid({"Name", "Hours"});
    AddData(grid, {"a", "1"});
    AddData(grid, {"b", "2"});
    const RecordingPageSink sink = Print(grid);
    EXPECT_TRUE(Rules(sink, 0).empty());
    // One segment rectangle; separators from the line below the column titles.
    EXPECT_EQ(TableRectangles(sink, 0).size(), 2u);
    const auto lines = sink.Items(0, DrawnItem::Kind::Line);
    ASSERT_EQ(lines.size(), 1u + 3u);  // the box's column line, then rows 1, 2 and the spare row
    EXPECT_EQ(lines[1]->y1, 1950);
    EXPECT_EQ(lines[3]->y1, 1950);
    EXPECT_EQ(lines[3]->y2, 2550);
}

TEST(ReportPrintingRows, ATotalPrintsItsLabelAcrossAndItsValueRightAlignedInTheLastColumn) {
    ReportGrid grid = MakeGrid({"A", "B", "C", "D"});
    grid.SetColAlignment(3, 1);
    AddData(grid, {"a", "b", "c", "12345678"});
    AddMerged(grid, QStringLiteral("Total"), false, 3);
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(3);
    grid.SetText(QStringLiteral("12.5"));
    const RecordingPageSink sink = Print(grid);
    const DrawnItem* label = sink.FindText(0, QStringLiteral("Total"));
    const DrawnItem* value = sink.FindText(0, QStringLiteral("12.5"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(label->x1, 205);
    // Column D: 180 + 3 × 500, width 1000; the value ends 25 before its right edge.
    EXPECT_EQ(value->x1, 1680 + 1000 - 400 - 25);
    EXPECT_EQ(value->y1, label->y1);
    EXPECT_TRUE(value->font.bold && value->font.italic);
    EXPECT_EQ(std::count_if(sink.pages[0].begin(), sink.pages[0].end(),
                            [](const DrawnItem& item) { return item.text == QLatin1String("Total"); }),
              1);
}

struct CutCase {
    const char* name;
    double paperWidth;
    QStringList printed;
};

class CutCells : public testing::TestWithParam<CutCase> {};

// A description column shrunk under its text "abcde" (500 wide) prints it letter by letter from
// x 205, each letter 90 further on, and stops once x reaches one letter before the column's edge.
TEST_P(CutCells, PrintLetterByLetterUpToOneLetterBeforeTheEdge) {
    const CutCase& test = GetParam();
    ReportGrid grid = MakeGrid({"Description", "Amount"});
    AddData(grid, {"abcde", "aaaaa"});
    const RecordingPageSink sink = Print(grid, test.paperWidth);
    QStringList printed;
    std::vector<double> xs;
    for (const DrawnItem* text : sink.Texts(0)) {
        if (text->y1 == 1950 && text->text != QLatin1String("aaaaa")) {
            printed << text->text;
            xs.push_back(text->x1);
        }
    }
    EXPECT_EQ(printed, test.printed);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(xs[i], 205 + 90.0 * static_cast<double>(i));
    }
}

INSTANTIATE_TEST_SUITE_P(ReportPrinting, CutCells,
                         testing::Values(
                             // 60 over a column of 440: four letters, the fourth reaching 520.
                             CutCase{"sixty_over", 2420, {"a", "b", "c", "d"}},
                             // 40 under a column of 540: still too wide, all five letter by letter.
                             CutCase{"forty_under", 2520, {"a", "b", "c", "d", "e"}},
                             // 60 under: printed whole.
                             CutCase{"sixty_under", 2540, {"abcde"}}),
                         [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// Shrunk to 440 twips, the description column's title (1100 wide) is cut like its texts, to 390:
// "Des", centred in its column, clear of the amount column's title.
TEST(ReportPrintingRows, AColumnTitleWiderThanItsShrunkenColumnIsCutToIt) {
    ReportGrid grid = MakeGrid({"Description", "Amount"});
    AddData(grid, {"abcde", "aaaaa"});
    const RecordingPageSink sink = Print(grid, 2420);
    std::vector<std::pair<QString, double>> titles;
    for (const DrawnItem* text : sink.Texts(0)) {
        if (text->font.bold && text->font.italic && text->font.size == 8) {
            titles.emplace_back(text->text, text->x1);
        }
    }
    EXPECT_EQ(titles, (std::vector<std::pair<QString, double>>{{"Des", 250}, {"Amount", 820}}));
}

// Measured with a "W" twice as wide as the other letters, a cut text whose fourth letter is a "W"
// stops before it: printed from x 475 it would end at 675, past the column's edge (620) and the
// 25 twips it keeps on its right. The rule of one letter before the edge alone would print it.
TEST(ReportPrintingRows, ACutTextStopsBeforeALetterThatWouldPassItsColumn) {
    ReportGrid grid = MakeGrid({"Description", "Amount"});
    AddData(grid, {"abcWe", "aaaaa"});
    RecordingPageSink sink(2420, kPaperHeight);
    sink.SetMeasurers(
        [](const PageFont& font, const QString& text) {
            double width = 0;
            for (const QChar ch : text) {
                width += (ch.toUpper() == QLatin1Char('W') ? 200.0 : 100.0) * font.size / 8.0;
            }
            return width;
        },
        [](const PageFont& font, const QString&) { return 25.0 * font.size; });
    ReportPrinting printing(grid, QStringLiteral("Report"), QStringLiteral("Sub"), QStringLiteral("07-Mar-2026"), sink);
    printing.PrintReport();
    ASSERT_EQ(printing.Columns().size(), 2u);
    ASSERT_EQ(printing.Columns()[0].width, 440);
    QStringList printed;
    for (const DrawnItem* text : sink.Texts(0)) {
        if (text->y1 == 1950 && text->x1 < 620) {
            printed << text->text;
        }
    }
    EXPECT_EQ(printed, (QStringList{"a", "b", "c"}));
}

// A heading runs across its row, never cut letter by letter; wider than the table (1880), it stops
// 25 twips short of the table's edge (16 letters from x 205). A total's label stops 25 twips short
// of the column holding its value (7 letters before 980), the value printed whole; without a value
// it runs on over the empty cell, to the table's edge.
TEST(ReportPrintingRows, HeadingsAndTotalLabelsStopShortOfTheTableEdgeAndOfTheValue) {
    ReportGrid grid = MakeGrid({"Name", "Hours"});
    AddHeading(grid, QString(30, QLatin1Char('h')));
    AddData(grid, {"a", "1"});
    AddMerged(grid, QStringLiteral("Total of everything"), false, 1);
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(1);
    grid.SetText(QStringLiteral("12"));
    AddMerged(grid, QStringLiteral("Total with no value at all"), false, 1);
    RecordingPageSink sink(kPaperWidth, kPaperHeight);
    ReportPrinting printing(grid, QStringLiteral("Report"), QStringLiteral("Sub"), QStringLiteral("07-Mar-2026"), sink);
    printing.PrintReport();
    ASSERT_EQ(printing.PrintWidth(), 1880);
    const DrawnItem* heading = sink.FindText(0, QString(16, QLatin1Char('h')));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->x1, 205);
    const DrawnItem* label = sink.FindText(0, QStringLiteral("Total o"));
    const DrawnItem* value = sink.FindText(0, QStringLiteral("12"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(label->x1, 205);
    EXPECT_EQ(value->x1, 1005);
    EXPECT_EQ(value->y1, label->y1);
    const DrawnItem* alone = sink.FindText(0, QStringLiteral("Total with no va"));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->x1, 205);
}

TEST(ReportPrintingRows, AReportOfOneRowOrEndingOnAHeadingPrintsOnePage) {
    for (const bool endsOnHeading : {false, true}) {
        SCOPED_TRACE(endsOnHeading);
        ReportGrid grid = MakeGrid({"Name", "Hours"});
        AddData(grid, {"a", "1"});
        if (endsOnHeading) {
            AddData(grid, {"b", "2"});
            AddData(grid, {"c", "3"});
            AddHeading(grid, QStringLiteral("Last"));
        }
        const RecordingPageSink sink = Print(grid);
        EXPECT_EQ(sink.endedPages, 1);
        EXPECT_NE(sink.FindText(0, QStringLiteral("a")), nullptr);
        EXPECT_EQ(TableRectangles(sink, 0).size(), endsOnHeading ? 3u : 2u);
        EXPECT_EQ(sink.FindText(0, QStringLiteral("Last")) != nullptr, endsOnHeading);
    }
}

}  // namespace
