/*
 * Puts hand-built and generated reports into the report window and checks what reaches the screen,
 * from captions, geometry and spans down to painted pixels, and how the window is left. A test
 * fills a ReportGrid, hands it to ShowGrid and reads the child widgets by object name; what no
 * widget tells comes through ReportsProbe. The language is shared program state that a window
 * reads as it loads, so it has to be set before the window is built. Painting is checked in two
 * ways: by measuring the coloured pixels of a text, and by comparing the screen after a move with
 * the same place fully repainted. The last test drives a ReportRun on the calendar window, with no
 * report window at all.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "reports/ReportCellDelegate.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/ReportTableModel.h"
#include "reports/generators/ListOfUsers.h"
#include "reports/generators/ReportInputs.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/ReportsProbe.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/WindowDriver.h"
#include "ui/WindowsToolkit.h"

namespace {

// A small report as a generator leaves it: titles, a department heading, two data rows (one at the
// default height, one at 270 twips) and a total over the first two of three columns.
void FillSmallReport(ReportGrid& grid) {
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetCols(1);
    // One empty row is kept at the bottom while the report is built, and new rows go in above it.
    // The count runs 1, then 2 with the titles, 3 with the heading, 5 with the data rows and 6
    // with the total; removing the spare row at the end leaves 5.
    grid.SetRows(1);
    grid.SetCols(3);
    grid.AddItem("Employee\tTime taken\tTime booked", 0);
    grid.SetRowHeight(0, 700);
    grid.SetColWidth(0, 1500);
    grid.SetColWidth(1, 900);
    grid.SetColWidth(2, 1200);
    grid.SetRow(0);
    for (int c = 0; c < 3; ++c) {
        grid.SetCol(c);
        // The alignment goes to the current cell, so the row and column are set first. Code 5 is
        // bottom centre, which the header is later checked for.
        grid.SetCellAlignment(5);
    }
    // The heading spans 3 columns at 12 points and is 400 twips high. The colour number has red in
    // its lowest byte, so 255 is pure red on screen.
    AddMergedRow(grid, MergedRowParameters{"SALES", 3, 12, -1, 0, 255, 400});
    grid.AddItem("Doe, Jane\t07:30\t01:00", grid.Rows() - 1);
    grid.AddItem("Roe, Rick\t03:00\t00:00", grid.Rows() - 1);
    // The last row is the spare one, so the row just added is at Rows() - 2: with 5 rows here that
    // is row 3, "Roe, Rick".
    grid.SetRowHeight(grid.Rows() - 2, 270);
    AddMergedRow(grid, MergedRowParameters{"Total", 2, 8, -1, 0, 0, 300});
    grid.SetRow(grid.Rows() - 2);
    // Column 2 lies outside the label's two columns, so the total row can hold a figure of its own
    // there.
    grid.SetCol(2);
    grid.SetText("01:00");
    grid.title = QStringLiteral("Global year-to-date statistics");
    grid.subTitle = QStringLiteral("Fiscal year 2026");
    grid.SetFixedRows(1);
    // The spare row goes last, because every insertion above counted on it.
    grid.RemoveItem(grid.Rows() - 1);
}

// Shows a main window at a known place and size, since a report window opens at its corner. Each
// test loads its own report window, so it can choose the language first.
class ReportsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        main.move(120, 80);
        main.resize(400, 300);
        main.show();
    }

    // The main window is the Qt parent, but the pointer owns the report window. A test's local
    // pointer is destroyed before the fixture's main window, so the parent finds no child left to
    // delete a second time.
    std::unique_ptr<Reports> Load() { return std::make_unique<Reports>(&main); }

    template <typename T>
    static T* Control(const Reports& w, const char* name) {
        auto* c = w.findChild<T*>(QString::fromLatin1(name));
        // EXPECT is used because ASSERT needs a function returning void. A wrong name is reported
        // here and null goes back to the caller.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    QMainWindow main;
};

}  // namespace

TEST_F(ReportsWindowTest, CaptionsFollowTheLanguageAtLoad) {
    struct Case {
        const char* language;
        QString exit, print, exportResults, orientation, customize;
    };
    const Case cases[] = {
        {"English", "Exit", "Print report", "Export results", "Suggested paper orientation for the report",
         "You may specify your own title and sub-title for the report."},
        {"French", "Quitter", "Imprimer rapport", QStringLiteral("Exporter résultats"),
         QStringLiteral("Orientation du papier suggérée pour le rapport imprimé"),
         QStringLiteral("Vous pouvez spécifier vos propres titres et sous-titres pour le rapport.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before Load: the captions are chosen while the window is built.
        G().gsLanguage = QString::fromLatin1(c.language);
        auto w = Load();
        EXPECT_EQ(Control<QPushButton>(*w, "cmdExit")->text(), c.exit);
        EXPECT_EQ(Control<QPushButton>(*w, "cmdPrintReport")->text(), c.print);
        EXPECT_EQ(Control<QPushButton>(*w, "cmdExportResults")->text(), c.exportResults);
        EXPECT_EQ(Control<QLabel>(*w, "lblSuggestedPaperOrientation")->text(), c.orientation);
        EXPECT_EQ(Control<QLabel>(*w, "lblCustomizeTitles")->text(), c.customize);
    }
}

TEST_F(ReportsWindowTest, OpensAtTheMainWindowsCornerWithItsSizeColoursAndPlaces) {
    auto w = Load();
    w->show();
    EXPECT_EQ(w->pos(), main.pos());
    // Sizes are given in twips, 15 to a pixel at the usual 96 dots per inch, so 9495 by 6435 is
    // 633 by 429 pixels.
    EXPECT_EQ(w->size(), QSize(Px(9495), Px(6435)));
    // The title bar offers no close button, yet a close request still has to unload the window, as
    // a later test checks.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 192, 0));
    auto* title = Control<QLineEdit>(*w, "txtTitle");
    EXPECT_EQ(title->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->geometry(), TwipsRect(45, 45, 9375, 375));
    EXPECT_EQ(Control<QLineEdit>(*w, "txtSubTitle")->geometry(), TwipsRect(45, 450, 4830, 375));
    EXPECT_EQ(Control<QTableView>(*w, "flxgrdReport")->geometry(), TwipsRect(45, 990, 9375, 4470));
    EXPECT_EQ(Control<QPushButton>(*w, "cmdExit")->geometry(), TwipsRect(6210, 6120, 2535, 285));
    auto* hint = Control<QLabel>(*w, "lblSuggestedPaperOrientation");
    EXPECT_TRUE(hint->alignment() & Qt::AlignRight);
    EXPECT_TRUE(hint->font().italic());
    for (const char* picture : {"imgCustomizeTitles", "imgPrintSettings"}) {
        SCOPED_TRACE(picture);
        EXPECT_FALSE(Control<QLabel>(*w, picture)->pixmap().isNull());
    }
}

// The orientation is the model's alone: a generator that sets only the model's gets its picture.
TEST_F(ReportsWindowTest, OrientationPictureStandsForAPortraitModelAndLiesOtherwise) {
    struct Case {
        bool portrait;
        int width, height;
    };
    // At 15 twips a pixel the portrait picture is 32 by 39 pixels, taller than wide; the other one
    // is wider than tall. Both have the same top left corner.
    for (const Case& c : {Case{true, 480, 585}, Case{false, 685, 480}}) {
        SCOPED_TRACE(c.portrait);
        auto w = Load();
        ReportGrid grid;
        grid.portrait = c.portrait;
        w->ShowGrid(std::move(grid));
        auto* picture = Control<QLabel>(*w, "imgOrientation");
        EXPECT_EQ(picture->geometry(), TwipsRect(7560, 5490, c.width, c.height));
        EXPECT_FALSE(picture->pixmap().isNull());
        // The picture is as large as the label's inside, measured without the screen's scaling, so
        // it is neither cut nor surrounded by a gap.
        EXPECT_EQ(picture->pixmap().deviceIndependentSize().toSize(), picture->contentsRect().size());
    }
}

TEST_F(ReportsWindowTest, TitleBoxesShowTheModelsTitlesAndWriteTheUsersBack) {
    auto w = Load();
    ReportGrid grid;
    grid.title = QStringLiteral("Global absenteism cost report");
    grid.subTitle = QStringLiteral("Fiscal year 2026");
    // The grid is moved into the window, so from here on the titles are read from the window's
    // grid through the probe.
    w->ShowGrid(std::move(grid));
    auto* title = Control<QLineEdit>(*w, "txtTitle");
    auto* subTitle = Control<QLineEdit>(*w, "txtSubTitle");
    EXPECT_EQ(title->text(), "Global absenteism cost report");
    EXPECT_EQ(subTitle->text(), "Fiscal year 2026");

    // A child widget counts as visible only once its window is shown, so this comes before the
    // visibility checks.
    w->show();
    for (const char* hint : {"imgCustomizeTitles", "lblCustomizeTitles"}) {
        EXPECT_TRUE(Control<QLabel>(*w, hint)->isVisible()) << hint;
    }
    EXPECT_TRUE(subTitle->isVisible());
    for (QLineEdit* box : {title, subTitle}) {
        box->setFocus();
        // With the old text selected, typing replaces it, so the model must end up with exactly
        // the typed text, accents included.
        box->selectAll();
        TypeText(box, QStringLiteral("Coûts - été"));
    }
    EXPECT_EQ(ReportsProbe(*w).Grid().title, QStringLiteral("Coûts - été"));
    EXPECT_EQ(ReportsProbe(*w).Grid().subTitle, QStringLiteral("Coûts - été"));
}

TEST_F(ReportsWindowTest, ShowsTheTitleRowAsAFixedHeaderAndMergedRowsAsSpans) {
    auto w = Load();
    ReportGrid grid;
    FillSmallReport(grid);
    // The window is shown before it gets its grid, so the heights and spans are applied to a view
    // that is already on screen.
    w->show();
    w->ShowGrid(grid);
    auto* view = Control<QTableView>(*w, "flxgrdReport");
    // The pointer is fetched once and used again after the second ShowGrid below, so the test also
    // relies on the window refilling the same model.
    QAbstractItemModel* model = view->model();

    // The grid has five rows and the fixed one has become the header, so grid row 1 is model row
    // 0.
    ASSERT_EQ(model->rowCount(), 4);
    ASSERT_EQ(model->columnCount(), 3);
    QHeaderView* header = view->horizontalHeader();
    EXPECT_FALSE(header->isHidden());
    EXPECT_TRUE(view->verticalHeader()->isHidden());
    EXPECT_EQ(header->height(), Px(700));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Time taken");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignHCenter | Qt::AlignBottom));
    // The last column also gets the room its text's margins take (see the scrolled-right test).
    const int widths[] = {1500, 900, 1200};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(header->sectionSize(c), Px(widths[c]) + (c == 2 ? ReportCellDelegate::TextMargins(view) : 0)) << c;
    }

    // "Doe, Jane" was given no height and shows the default of 240 twips; the other rows have
    // heights of their own.
    const struct {
        QString firstCell;
        int height;
        int firstSpan;
    } rows[] = {{"SALES", 400, 3}, {"Doe, Jane", 240, 1}, {"Roe, Rick", 270, 1}, {"Total", 300, 2}};
    // Each row stands where the rows above it end: the heights are set before the view places them.
    int top = 0;
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(model->index(r, 0).data().toString(), rows[r].firstCell);
        EXPECT_EQ(view->rowHeight(r), Px(rows[r].height));
        EXPECT_EQ(view->rowViewportPosition(r), top);
        EXPECT_EQ(view->columnSpan(r, 0), rows[r].firstSpan);
        // Each height is turned into whole pixels before it is added, as the view stacks rounded
        // rows; converting the sum once could differ by a pixel.
        top += Px(rows[r].height);
    }
    EXPECT_EQ(model->index(3, 2).data().toString(), "01:00");
    const QFont heading = model->index(0, 0).data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(heading.bold());
    EXPECT_DOUBLE_EQ(heading.pointSizeF(), 12);
    EXPECT_EQ(model->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(model->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0));

    // Without a fixed row the titles are an ordinary first row and no header shows.
    grid.SetFixedRows(0);
    w->ShowGrid(grid);
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_TRUE(header->isHidden());
    EXPECT_EQ(model->index(0, 0).data().toString(), "Employee");
    EXPECT_EQ(view->columnSpan(1, 0), 3);
}

namespace {

// Where a widget painted pixels that `ink` picks, inside `area`: the leftmost and rightmost columns,
// or an empty range when none.
struct InkRange {
    int left = 0, right = -1;
    // Both ends are inclusive, hence the 1. The default range, 0 to -1, has a width of 0.
    int Width() const { return right - left + 1; }
};
InkRange FindInk(const QImage& image, const QRect& area, const std::function<bool(QColor)>& ink) {
    // Left starts just past the area and right before it, so the first matching pixel sets both.
    // With no match the width stays zero or less, which fails the tests' width checks: an area
    // ending at 99 gives -1 - 100 + 1 = -100.
    InkRange range{area.right() + 1, -1};
    // Clipping keeps the loop inside the image, because pixelColor must not be asked for a point
    // outside it.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (ink(image.pixelColor(x, y))) {
                range.left = std::min(range.left, x);
                range.right = std::max(range.right, x);
            }
        }
    }
    return range;
}
bool RedInk(QColor c) {
    // Accepts the paler edge pixels of smoothed red text but not white or black. For instance
    // (255, 128, 128) passes with a difference of 127, while (255, 210, 210) fails on its green.
    return c.red() > 150 && c.green() < 200 && c.red() - c.green() > 50;
}
bool BlackInk(QColor c) {
    // Takes smoothed grey edges as well. Pure red has a grey value of 87 and passes too, so this
    // test of a pixel suits only areas without red text.
    return qGray(c.rgb()) < 200;
}
int InkWidth(const QFont& font, const QString& text) {
    // The bounding box is the width of the drawn text, not its advance. The callers allow one
    // pixel less, as a faint edge pixel may miss the colour test.
    return QFontMetrics(font).boundingRect(text).width();
}

}  // namespace

// A report wider than the window, as the record lists are: headings over all columns, a total label
// over all but the last, and a last column exactly as wide as its widest text. Scrolled fully right,
// every heading and label is still painted, whole, in the part of its row that shows, and the last
// column's title and texts show to their last character.
TEST_F(ReportsWindowTest, ScrolledToItsLastColumnAWideReportStillShowsItsHeadingsAndLastTexts) {
    const QString entered = QStringLiteral("2026-01-01 08:00:00");
    const QFont cellFont = ProgramFont(QStringLiteral("MS Sans Serif"), ReportGrid::kDefaultFontSize);
    const int cols = 8;
    ReportGrid grid;
    grid.SetCols(cols);
    grid.SetRows(1);
    QStringList titles, cells;
    for (int c = 0; c < cols - 1; ++c) {
        titles << QStringLiteral("Column %1").arg(c);
        cells << QStringLiteral("cell %1").arg(c);
        grid.SetColWidth(c, 1800);
    }
    titles << QStringLiteral("Date entered");
    cells << entered;
    // One pixel more than the text: the column the report asks for is just wide enough.
    grid.SetColWidth(cols - 1, (QFontMetrics(cellFont).horizontalAdvance(entered) + 1) * 15);
    grid.AddItem(titles.join(QLatin1Char('\t')), 0);
    grid.SetRowHeight(0, 700);
    grid.SetRow(0);
    for (int c = 0; c < cols; ++c) {
        grid.SetCol(c);
        // Bold titles are wider than the same text in the cell font, so the last title is a harder
        // fit than plain text would be.
        grid.SetCellFontBold(true);
    }
    AddMergedRow(grid, MergedRowParameters{"SALES", cols, 12, -1, 0, 255, 400});
    AddMergedRow(grid, MergedRowParameters{"Doe, Jane", cols, 10, -1, -1, 255, 300});
    grid.AddItem(cells.join(QLatin1Char('\t')), grid.Rows() - 1);
    // This label leaves the last column free, so "1 days" can stand beside it in a cell of its
    // own.
    AddMergedRow(grid, MergedRowParameters{"TOTAL", cols - 1, 8, -1, 0, 0, 300});
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(cols - 1);
    grid.SetText(QStringLiteral("1 days"));
    grid.RemoveItem(grid.Rows() - 1);
    grid.SetFixedRows(1);

    auto w = Load();
    w->ShowGrid(grid);
    w->show();
    auto* view = Control<QTableView>(*w, "flxgrdReport");
    QScrollBar* bar = view->horizontalScrollBar();
    // The pending layout has to run first, because the scroll bar's maximum depends on the
    // laid-out column widths.
    QApplication::processEvents();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    QAbstractItemModel* model = view->model();
    // The headings' own first column is out of sight.
    ASSERT_LE(view->columnViewportPosition(0) + view->columnWidth(0), 0);
    const QImage shot = view->viewport()->grab().toImage();
    // At a ratio of 1 the widget coordinates used below are also pixel positions in the image.
    ASSERT_EQ(shot.devicePixelRatio(), 1.0);

    const struct {
        int row;
        bool red;
    } merged[] = {{0, true}, {1, true}, {3, false}};
    for (const auto& m : merged) {
        const QModelIndex cell = model->index(m.row, 0);
        const QString text = cell.data().toString();
        SCOPED_TRACE(text.toStdString());
        // The rectangle of a merged cell covers the whole span and starts left of the viewport, so
        // it is cut down to the part in view.
        const QRect shown = view->visualRect(cell).intersected(view->viewport()->rect());
        ASSERT_FALSE(shown.isEmpty());
        const InkRange ink = FindInk(shot, shown, m.red ? RedInk : BlackInk);
        // Ink as wide as the whole text means that no letter was cut off at either side.
        EXPECT_GE(ink.Width(), InkWidth(cell.data(Qt::FontRole).value<QFont>(), text) - 1);
        EXPECT_GE(ink.left, shown.left());
    }

    const int last = cols - 1;
    const QModelIndex lastCell = model->index(2, last);
    const QRect lastRect = view->visualRect(lastCell);
    // The last column must end inside the viewport, or missing characters could be due to the
    // scroll position.
    ASSERT_LE(lastRect.right(), view->viewport()->width() - 1);
    EXPECT_GE(FindInk(shot, lastRect, BlackInk).Width(), InkWidth(cellFont, entered) - 1);

    QHeaderView* header = view->horizontalHeader();
    const QImage titleShot = header->grab().toImage();
    // Section positions already take the scroll offset into account, so this rectangle fits the
    // grabbed header as it stands.
    const QRect titleRect(header->sectionViewportPosition(last), 0, header->sectionSize(last), header->height());
    const QFont titleFont = model->headerData(last, Qt::Horizontal, Qt::FontRole).value<QFont>();
    const InkRange titleInk = FindInk(titleShot, titleRect, BlackInk);
    EXPECT_GE(titleInk.Width(), InkWidth(titleFont, QStringLiteral("Date entered")) - 1);
    EXPECT_LT(titleInk.right, header->width());
}

namespace {

// A report wider than the window: ten columns, a department heading and an employee heading over
// all of them, a total label and a centred label over all but the last, and data rows.
ReportGrid WideReportWithHeadings() {
    const int cols = 10;
    ReportGrid grid;
    grid.SetCols(cols);
    // The single starting row stays at the bottom as a spare until the report is complete;
    // everything after the titles goes in above it.
    grid.SetRows(1);
    QStringList titles;
    for (int c = 0; c < cols; ++c) {
        titles << QStringLiteral("Column %1").arg(c);
        grid.SetColWidth(c, 1800);
    }
    grid.AddItem(titles.join(QLatin1Char('\t')), 0);
    grid.SetRowHeight(0, 700);
    auto addData = [&grid, cols](int n) {
        for (int i = 0; i < n; ++i) {
            QStringList cells;
            for (int c = 0; c < cols; ++c) {
                // The first arg fills the column number and the second the row number, so column 3
                // of row 1 reads "3 days 01:00". Neighbouring cells differ, and pixels left in the
                // wrong place show up in a comparison.
                cells << QStringLiteral("%1 days 0%2:00").arg(c).arg(i);
            }
            grid.AddItem(cells.join(QLatin1Char('\t')), grid.Rows() - 1);
        }
    };
    AddMergedRow(grid, MergedRowParameters{"ADMINISTRATION ... NIGHT SHIFT OF THE NORTHERN WAREHOUSE", cols, 12, -1, 0,
                                           255, 400});
    AddMergedRow(
        grid, MergedRowParameters{"Desjardins-Lefebvre, Marie-Christine (overtime leave)", cols, 10, -1, -1, 255, 300});
    addData(3);
    AddMergedRow(grid,
                 MergedRowParameters{"Total of the days taken over the whole fiscal year", cols - 1, 8, -1, 0, 0, 300});
    // At this point there are 8 rows: titles, two headings, three data rows, the total and the
    // spare. Row 6 is therefore the total.
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(cols - 1);
    grid.SetText(QStringLiteral("12 days"));
    // Centred over all columns but the last: scrolled fully right, its span ends in view.
    AddMergedRow(grid, MergedRowParameters{"A CENTRED LABEL", cols - 1, 10, -1, 0, 255, 300});
    addData(2);
    for (int c = 0; c < cols - 1; ++c) {
        // Now there are 11 rows, so this is row 7, the centred label: below it come two data rows
        // and the spare. Code 4 centres both ways and is set on every cell the label covers.
        grid.SetRow(grid.Rows() - 4);
        grid.SetCol(c);
        grid.SetCellAlignment(4);
    }
    // Removing the spare row comes after the last use of a position counted from the end.
    grid.RemoveItem(grid.Rows() - 1);
    grid.SetFixedRows(1);
    return grid;
}

// The viewport as the screen holds it: the window's backing store, where a scroll moves the pixels
// already painted. grab() would paint the widget afresh and hide what a scroll left behind.
QImage OnScreen(QWidget* widget) {
    QWidget* window = widget->window();
    // The grab is taken from the top-level window, so the widget's corner has to be expressed in
    // that window's coordinates.
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        // Images of different sizes cannot be compared point by point, so the first one's whole
        // area counts as different.
        return a.width() * a.height();
    }
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// Rebuilds by hand the description a style needs to lay out the scroll bar, because QScrollBar's
// own initStyleOption is protected.
QStyleOptionSlider ScrollBarOption(const QScrollBar& bar) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    // Position and value are both passed on: they can differ while a slider is dragged without
    // tracking.
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = false;
    if (bar.orientation() == Qt::Horizontal) {
        // Styles read the direction from this flag as well as from the orientation, so a
        // horizontal bar needs both.
        option.state |= QStyle::State_Horizontal;
    }
    return option;
}

// The rectangle is in the bar's own coordinates and can be used directly as a mouse position. It
// describes the bar as it is now, so the slider's part must be asked for again after the bar has
// moved.
QRect ScrollBarPart(const QScrollBar& bar, QStyle::SubControl part) {
    const QStyleOptionSlider option = ScrollBarOption(bar);
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

}  // namespace

// Whatever moves the grid sideways (a click on the scroll bar's arrow, a drag of its slider, the
// arrow keys, a column made wider or narrower) leaves the viewport as a full repaint at that place
// draws it: every heading and total label that shows reads whole, none keeps the pixels of where it
// stood before.
TEST_F(ReportsWindowTest, MovedSidewaysTheGridShowsWhatAFullRepaintShows) {
    struct Case {
        const char* name;
        std::function<void(QTableView&)> move;
    };
    const Case cases[] = {
        {"one step of the scroll bar",
         [](QTableView& view) {
             QScrollBar* bar = view.horizontalScrollBar();
             bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             EXPECT_EQ(bar->value(), bar->minimum() + bar->singleStep());
         }},
        {"clicks on the arrow, one step each",
         [](QTableView& view) {
             QScrollBar* bar = view.horizontalScrollBar();
             for (int i = 1; i <= 2; ++i) {
                 // Press and release follow at once, so the button's auto-repeat adds no step and
                 // the value after click i is exactly i single steps from the minimum.
                 QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(*bar, QStyle::SC_ScrollBarAddLine).center());
                 QApplication::processEvents();
                 EXPECT_EQ(bar->value(), bar->minimum() + i * bar->singleStep());
             }
         }},
        {"a drag of the slider",
         [](QTableView& view) {
             QScrollBar* bar = view.horizontalScrollBar();
             const QPoint from = ScrollBarPart(*bar, QStyle::SC_ScrollBarSlider).center();
             const QRect groove = ScrollBarPart(*bar, QStyle::SC_ScrollBarGroove);
             QTest::mousePress(bar, Qt::LeftButton, {}, from);
             for (int step = 1; step <= 4; ++step) {
                 // Each move goes a tenth of the groove further from the starting point: with a
                 // groove of 600 pixels that is 60, 120, 180 and 240. The events run between
                 // moves, so the grid scrolls in several stages.
                 QTest::mouseMove(bar, from + QPoint(step * groove.width() / 10, 0));
                 QApplication::processEvents();
             }
             QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(4 * groove.width() / 10, 0));
             EXPECT_GT(bar->value(), bar->minimum());
             // The drag has to stop between the ends, where the merged rows are cut on both sides.
             EXPECT_LT(bar->value(), bar->maximum());
         }},
        {"the arrow keys",
         [](QTableView& view) {
             view.setFocus();
             // Model row 2 is the first data row. Its cells are not merged, so each press of Right
             // goes one column on.
             view.setCurrentIndex(view.model()->index(2, 0));
             QApplication::processEvents();
             QScrollBar* bar = view.horizontalScrollBar();
             // Six presses end in column 6. Seven columns of 1800 twips are 840 pixels, more than
             // the 625 of the whole grid, so the view has to scroll to keep the current cell in
             // sight.
             for (int c = 0; c < 6; ++c) {
                 QTest::keyClick(&view, Qt::Key_Right);
                 QApplication::processEvents();
             }
             EXPECT_GT(bar->value(), bar->minimum());
         }},
        {"a column widened by its title's border",
         [](QTableView& view) {
             // Scrolled fully right, the headings end in view; the column in the middle of the view
             // is widened by 40 pixels, its title's right border dragged.
             view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
             QApplication::processEvents();
             QHeaderView* header = view.horizontalHeader();
             // A column from the middle has neighbours on both sides, so widening it pushes
             // visible columns and merged texts along.
             const int c = header->logicalIndexAt(header->width() / 2);
             const int before = header->sectionSize(c);
             // The last pixel of a section lies within the header's grip for resizing; a press in
             // the middle of the title would not start a resize.
             const QPoint border(header->sectionViewportPosition(c) + before - 1, header->height() / 2);
             QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
             QTest::mouseMove(header->viewport(), border + QPoint(20, 0));
             QTest::mouseMove(header->viewport(), border + QPoint(40, 0));
             QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
             EXPECT_EQ(header->sectionSize(c), before + 40);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = Load();
        w->ShowGrid(WideReportWithHeadings());
        w->show();
        // The screen can be read only once the window is really exposed; before that there may be
        // nothing painted to compare.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        auto* view = Control<QTableView>(*w, "flxgrdReport");
        QApplication::processEvents();
        // At a ratio of 1 the column drag's 40 pixels and the grabbed pixels use the same unit.
        ASSERT_EQ(w->devicePixelRatio(), 1.0);

        c.move(*view);
        QApplication::processEvents();
        // The headings' first column has gone out of sight: what shows of them is their middle.
        ASSERT_LT(view->columnViewportPosition(0), 0);
        // Taken before the update below, while the viewport still holds what the move itself left
        // there.
        const QImage moved = OnScreen(view->viewport());

        // Asks for the entire viewport to be painted again at the same scroll position, which
        // gives the picture the moved one has to equal.
        view->viewport()->update();
        QApplication::processEvents();
        const QImage repainted = OnScreen(view->viewport());
        // Two null images have the same size and no pixels, so they would count as equal; this
        // rules that out.
        ASSERT_FALSE(repainted.isNull());
        EXPECT_EQ(DifferingPixels(moved, repainted), 0);
    }
}

// Columns carry codes meant for paper: Date and Excused? are centred there (code 2), which on screen
// sets the bottom. The rows below the titles keep each code's side but share one vertical place.
TEST_F(ReportsWindowTest, EachRowsTextsShareOneVerticalPlace) {
    ReportGrid grid;
    FillSmallReport(grid);
    // The three codes stand for bottom left, top left and bottom right. All have to end up
    // vertically centred, while the side of each is kept.
    grid.SetColAlignment(0, 2);
    grid.SetColAlignment(1, 0);
    grid.SetColAlignment(2, 8);
    auto w = Load();
    w->ShowGrid(grid);
    QAbstractItemModel* model = Control<QTableView>(*w, "flxgrdReport")->model();
    const Qt::Alignment sides[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight};
    // The merged rows are part of the loop, so headings and totals obey the same rule as the data
    // rows.
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const auto placed = Qt::Alignment(model->index(r, c).data(Qt::TextAlignmentRole).toInt());
            EXPECT_EQ(placed & Qt::AlignVertical_Mask, Qt::AlignVCenter) << r << " " << c;
            EXPECT_EQ(placed & Qt::AlignHorizontal_Mask, sides[c]) << r << " " << c;
        }
    }
    // The column titles keep the code's place: bottom centre.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignHCenter | Qt::AlignBottom));
}

TEST(ReportScreenAlignment, CodesPlaceTextAsTheGridDoes) {
    struct Case {
        qint16 code;
        const char* text;
        Qt::Alignment expected;
    };
    // Below 9 the listed codes are three times the side plus the height: 5 is 3 * 1 + 2, centre
    // and bottom. Code 9 looks at the text and sends "12.5" right but "Doe" left. Codes 1 and 12
    // keep "12" on the left, so being a number is not enough.
    const Case cases[] = {
        {0, "Doe", Qt::AlignLeft | Qt::AlignTop},     {1, "12", Qt::AlignLeft | Qt::AlignVCenter},
        {2, "x", Qt::AlignLeft | Qt::AlignBottom},    {4, "x", Qt::AlignHCenter | Qt::AlignVCenter},
        {5, "x", Qt::AlignHCenter | Qt::AlignBottom}, {6, "x", Qt::AlignRight | Qt::AlignTop},
        {8, "x", Qt::AlignRight | Qt::AlignBottom},   {9, "12.5", Qt::AlignRight | Qt::AlignVCenter},
        {9, "Doe", Qt::AlignLeft | Qt::AlignVCenter}, {12, "12", Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportTableModel::ScreenAlignment(c.code, QString::fromLatin1(c.text)), c.expected)
            << c.code << " " << c.text;
    }
}

TEST_F(ReportsWindowTest, ExitEscapeAndTheWindowManagersCloseUnloadTheWindow) {
    struct Case {
        const char* name;
        std::function<void(Reports&)> leave;
    };
    const Case cases[] = {
        {"Exit", [](Reports& w) { Click(w, "cmdExit"); }},
        {"Escape", [](Reports& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close", [](Reports& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = Load();
        w->show();
        // Checked before leaving as well, so that the state found afterwards is due to the way out
        // under test.
        ASSERT_FALSE(ReportsProbe(*w).IsUnloaded());
        c.leave(*w);
        // Unloading does not delete the window: the test's pointer still owns it, so the probe can
        // read it here.
        EXPECT_TRUE(ReportsProbe(*w).IsUnloaded());
        EXPECT_FALSE(w->isVisible());
    }
}

// The one path through a real modal loop: a window opened from the disabled main window shows
// enabled, filled from the model with its orientation, and Exit ends the modal show.
TEST_F(ReportsWindowTest, ModalShowFillsTheViewOnceAndReturnsAtExit) {
    auto w = Load();
    main.setEnabled(false);
    ReportGrid grid;
    FillSmallReport(grid);
    grid.portrait = true;
    w->ShowGrid(std::move(grid));

    bool wasEnabled = false;
    bool exitWorked = false;
    int rowsShown = -1;
    QString titleShown;
    QRect orientationShown;
    // The timer is set before ShowModal blocks and fires inside its event loop. The lambda only
    // records, and the checks follow after the loop; the locals it refers to outlive it because
    // the modal show returns first.
    QTimer::singleShot(0, w.get(), [&] {
        // Read before the click on Exit, while the window is still open and filled.
        orientationShown = Control<QLabel>(*w, "imgOrientation")->geometry();
        wasEnabled = w->isEnabled() && w->isVisible();
        rowsShown = Control<QTableView>(*w, "flxgrdReport")->model()->rowCount();
        titleShown = Control<QLineEdit>(*w, "txtTitle")->text();
        Click(*w, "cmdExit");
        exitWorked = !w->isVisible();
        if (!exitWorked) {
            w->close();  // ends the modal loop all the same, so the failure shows
        }
    });
    // Comes back only when the window has been left, so the lambda has run by the next line.
    w->ShowModal();

    EXPECT_TRUE(wasEnabled);
    EXPECT_TRUE(exitWorked);
    EXPECT_EQ(rowsShown, 4);
    EXPECT_EQ(titleShown, "Global year-to-date statistics");
    EXPECT_TRUE(ReportsProbe(*w).IsUnloaded());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(orientationShown, TwipsRect(7560, 5490, 480, 585)) << "portrait, as the model says";
    EXPECT_TRUE(ReportsProbe(*w).Grid().portrait);
    // The modal count must be back at zero, or later code would believe a window is still open.
    EXPECT_EQ(Modal::OpenCount(), 0);
}

TEST_F(ReportsWindowTest, AMergedRowUnderMergeModeZeroIsNotMergedOnScreen) {
    ReportGrid grid;
    FillSmallReport(grid);
    // The row keeps its own merge flag; setting the grid's mode to 0 is what turns merging off.
    // Model row 0 below is this grid row 1, because the titles are fixed.
    ASSERT_TRUE(grid.MergeRow(1));
    grid.SetMergeCells(0);
    auto w = Load();
    w->show();
    w->ShowGrid(grid);
    auto* view = Control<QTableView>(*w, "flxgrdReport");
    ASSERT_EQ(view->model()->index(0, 0).data().toString(), "SALES");
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(view->columnSpan(0, c), 1) << c;
        // A merged row holds its text in every cell it covers, so without spans "SALES" appears
        // three times.
        EXPECT_EQ(view->model()->index(0, c).data().toString(), "SALES") << "each cell shows its own text";
    }
    // The total label, merged over two columns in the grid, must lose its span as well.
    EXPECT_EQ(view->columnSpan(3, 0), 1);
}

// What a generator builds with no window is what the window shows: every cell, the titles, the
// hidden sub-title and hint, the orientation.
TEST_F(ReportsWindowTest, ShowsTheListOfUsersFromTheModelAlone) {
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
    G().gsLanguage = QStringLiteral("English");  // a fresh database resets the program state
    Rows::User(db.Db(), "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    Rows::User(db.Db(), "ATREMBLAY", HashPassword("ABCD"), "Tremblay", "Anne", "E-1", "Sales");
    ReportRun run(services);
    ReportInputs in;
    in.letterXWidthTwips = 105;
    ASSERT_EQ(ListOfUsers(run, db.Db(), in), "");
    // A copy for the comparison, made before TakeGrid hands the run's own grid to the window.
    const ReportGrid built = run.Grid();

    auto w = Load();
    w->ShowGrid(run.TakeGrid());
    w->show();
    EXPECT_EQ(Control<QLineEdit>(*w, "txtTitle")->text(), built.title);
    // Tested on a shown window, so being invisible means that the box itself was hidden.
    EXPECT_FALSE(Control<QLineEdit>(*w, "txtSubTitle")->isVisible());
    EXPECT_FALSE(Control<QLabel>(*w, "imgCustomizeTitles")->isVisible());
    EXPECT_FALSE(Control<QLabel>(*w, "lblCustomizeTitles")->isVisible());
    EXPECT_EQ(Control<QLabel>(*w, "imgOrientation")->geometry(), TwipsRect(7560, 5490, 480, 585));

    auto* view = Control<QTableView>(*w, "flxgrdReport");
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), built.Rows() - 1) << "the title row is the header";
    ASSERT_EQ(model->columnCount(), built.Cols());
    for (int c = 0; c < built.Cols(); ++c) {
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), built.CellAt(0, c).text);
        // The last column also gets the room its text's margins take.
        const int margins = c == built.Cols() - 1 ? ReportCellDelegate::TextMargins(view) : 0;
        EXPECT_EQ(view->horizontalHeader()->sectionSize(c), Px(built.ColWidth(c)) + margins);
        for (int r = 1; r < built.Rows(); ++r) {
            // Grid row r is model row r - 1, since row 0 went to the header. The loop starts at 1
            // for the same reason.
            EXPECT_EQ(model->index(r - 1, c).data().toString(), built.CellAt(r, c).text) << r << "," << c;
            EXPECT_EQ(view->rowHeight(r - 1), Px(built.RowHeight(r)));
        }
    }
}

// Fixture for a run started from the calendar window. The fakes are members, so they outlive the
// calendar and the run that the test creates as locals.
class MainWindowReports : public ::testing::Test {
protected:
    void SetUp() override { G().gsLanguage = QStringLiteral("English"); }
    FakePlatform platform;
    ScriptedAnswerer answers;
};

TEST_F(MainWindowReports, ARunWorksOnItsOwnStorageAndGridAndPutsTheMainWindowBack) {
    Calendar calendar;
    ReportRun run(calendar);
    // A reference to the run's own grid, so the row added through the run below shows up in it.
    ReportGrid& grid = run.Grid();
    grid.SetCols(2);
    grid.AddItem("Employee\tCost", 0);
    run.AddMergedRow(MergedRowParameters{"SALES", 2, 12, -1, 0, 255, 400});
    // A new grid starts with one row; the titles and the heading make it three, and the heading is
    // row 1, above the starting row.
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.CellAt(1, 1).text, "SALES");
    EXPECT_EQ(grid.KindForPrinting(1), ReportRowKind::Heading);

    run.ws().msDepartment[0] = QStringLiteral("Sales");
    run.ws().miEmployeeIndex = 1;
    // Clears texts and resets indexes, so a value left by one report does not carry over to the
    // next.
    run.ResetVariables();
    EXPECT_TRUE(run.ws().msDepartment[0].isEmpty());
    EXPECT_EQ(run.ws().miEmployeeIndex, 0);

    calendar.show();
    run.Begin();
    // The calendar is locked while the run works, so the user cannot change anything under it.
    EXPECT_FALSE(calendar.isEnabled());
    Services(calendar).ShowProgress(QStringLiteral("Compiling statistics for Jane Doe..."));
    // The answer must be waiting before CannotGenerate is called, because that call shows the
    // message and returns once it is answered.
    answers.Click(0);
    run.CannotGenerate(QStringLiteral("«No employee hourly rate specified»"));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.endsWith(QStringLiteral("\r\n\r\n«No employee hourly rate specified»")));
    // CannotGenerate also undoes what Begin and the progress text did: the calendar is enabled
    // again, no waiting cursor is left and the progress box is hidden. The test makes no separate
    // call to end the run.
    EXPECT_TRUE(calendar.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(calendar.findChild<QPlainTextEdit*>(QStringLiteral("txtProgress"))->isVisible());
}
