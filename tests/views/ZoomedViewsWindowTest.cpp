/*
 * Drives the zoomed month and week views of the calendar window through its own controls and
 * checks what the user would then see. The fixture fills a temporary database, after which a test
 * loads the window, clicks a numbered icon to go from year to month or from month to week, and
 * reads back geometry, texts, colours and totals. Expected positions come from ZoomModel, so the
 * tests follow the layout instead of repeating its numbers. The views share their widgets, which
 * is why many checks ask whether a step back has undone what the step in had changed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "calendar/SelectionController.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"
#include "ui/ClickLabel.h"
#include "ui/OutlineShape.h"
#include "ui/WindowsToolkit.h"
#include "views/ZoomModel.h"
#include "views/ZoomedViews.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// 1 March 2026 is a Sunday: cell k of the March block (block 2) shows day k + 1.
constexpr int kMarch = 74;

// ZoomModel gives its rectangles in twips while geometry() is in pixels, so each expected
// rectangle passes through here before it is compared.
QRect Twips(const QRect& r) {
    return TwipsRect(r.x(), r.y(), r.width(), r.height());
}

// The year 2026 with Smith's and Adams's records in March and a holiday on the 17th.
class ZoomedWindow : public ::testing::Test {
protected:
    // The expected captions are English, so the language is set before a window loads. The three
    // records add up to 7.5 + 1.5 + 3.0 = 12 hours, the "12:00" of the unfiltered month. Two of
    // them fall on the same day so that a cell with several lines is covered. The holiday's angle
    // brackets show whether its name reaches the tooltip unchanged.
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Database& d = db.Db();
        Rows::FiscalYear(d, "2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::Department(d, "2026", "Sales");
        Rows::Department(d, "2026", "Admin");
        Rows::Employee(d, "2026", "Sales", "Smith", "Ann", "S1", 7.5f);
        Rows::Employee(d, "2026", "Admin", "Adams", "Al", "A1", 7.5f);
        Rows::Category(d, "2026", "Vacation", "Vacation");
        Rows::Category(d, "2026", "Sick");
        Record("Sales", "Smith", "Ann", "S1", "Vacation", 5, 7.5f);
        Record("Sales", "Smith", "Ann", "S1", "Sick", 5, 1.5f);
        Record("Admin", "Adams", "Al", "A1", "Vacation", 10, 3.0f);
        Rows::Holiday(d, "St <Patrick>", D(2026, 3, 17));
    }

    // The day is a day of March 2026, so the record for day 5 belongs to cell kMarch + 4.
    void Record(const char* dept, const char* family, const char* first, const char* id, const char* category, int day,
                float hours) {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = dept;
        r.familyName = family;
        r.firstName = first;
        r.employeeId = id;
        r.category = category;
        r.date = D(2026, 3, day);
        r.timeEntered = hours;
        Rows::Record(db.Db(), r);
    }

    // The window with its own zoomed views.
    std::unique_ptr<Calendar> Load() {
        auto w = std::make_unique<Calendar>();
        w->Form_Load();
        return w;
    }

    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand. If the row is missing, findText gives -1 and the ASSERT leaves
    // only this helper: the test is marked failed but runs on with the old selection.
    static void Choose(QComboBox* box, const QString& row) {
        const int index = box->findText(row);
        ASSERT_GE(index, 0) << row.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    static ClickLabel* Cell(Calendar& w, int index) { return Control<ClickLabel>(w, DateCellName(index)); }
    // The day number over column k of the week.
    static QLabel* DayNumber(Calendar& w, int k) { return Element<QLabel>(w, "lblDay", k); }
    static bool Green(const QWidget* w) { return w->palette().color(QPalette::Window) == ProgramColor(0x80FF80); }
    // Collects the holiday pictures whose names start with the prefix, leaving out the one
    // numbered 0, which is not counted as a holiday. The pointers are good only while those
    // pictures exist, so the list is fetched again after a change of view.
    static QList<QWidget*> Suns(Calendar& w, const char* prefix) {
        QList<QWidget*> suns;
        for (QWidget* child : w.centralWidget()->findChildren<QWidget*>()) {
            if (child->objectName().startsWith(QString::fromLatin1(prefix)) &&
                child->objectName() != QString::fromLatin1(prefix) + QStringLiteral("0")) {
                suns << child;
            }
        }
        return suns;
    }

    // The window is a local of each test body and so is destroyed before these members; the
    // database outlives it.
    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
};

// What a year cell looks like, taken before zooming and compared as a whole after the restore. A
// new property that zooming changes belongs here too, or its loss would go unnoticed.
struct CellLooks {
    QRect geometry;
    QString text;
    QColor background;
    bool visible;
    bool boxed;
    bool operator==(const CellLooks&) const = default;
};

// Runs the whole circle: year, March, year, April. April comes last because a second zoom would
// show anything the first restore had left out of place.
TEST_F(ZoomedWindow, ZoomingRestoringAndZoomingAnotherMonthGivesTheYearViewBackExactly) {
    auto w = Load();
    std::vector<CellLooks> before;
    for (int i = 0; i < YearGrid::kCells; ++i) {
        before.push_back({Cell(*w, i)->geometry(), Cell(*w, i)->text(), Cell(*w, i)->palette().color(QPalette::Window),
                          InSight(*Cell(*w, i)), Cell(*w, i)->Boxed()});
    }
    ASSERT_EQ(Suns(*w, "picSUN_").size(), 1);

    // Month icons count from 0, so icon 2 is March, whose cells start at 2 * 37 = 74.
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_2"));
    EXPECT_EQ(Services(*w).mlZoomFirstDate(), D(2026, 3, 1));
    EXPECT_EQ(Services(*w).ZoomedMonth().lastDate, D(2026, 3, 31));
    EXPECT_EQ(Services(*w).ZoomedMonth().caption, Element<QLabel>(*w, "lblMONTH", 2)->text());
    EXPECT_EQ(Control<QLabel>(*w, "lblZoomedMonth")->text(), Element<QLabel>(*w, "lblMONTH", 2)->text());
    // The flag is -1 while a month is zoomed and 0 again after the restore. The last test sets it
    // by hand to hold a month icon off.
    EXPECT_EQ(CalendarProbe(*w).Variables().miZoomDisabled, -1);
    EXPECT_FALSE(Button(*w, "cmdNEXT_YEAR")->isVisible());
    EXPECT_FALSE(w->MenuAction("mnuFileConnectToDatabase")->isEnabled());
    EXPECT_FALSE(InSight(*Cell(*w, 0)));
    // Cell 74 + 37 = 111 is the first of April's block, the nearest one that must be gone.
    EXPECT_FALSE(InSight(*Cell(*w, kMarch + 37)));
    for (int m = 0; m < 12; ++m) {
        EXPECT_FALSE(InSight(*Element<QLabel>(*w, "lblMONTH", m))) << m;
        EXPECT_FALSE(InSight(*Element<QWidget>(*w, "shpMONTH", m))) << m;
        EXPECT_FALSE(InSight(*WeekdayHeader(*w, 3, m))) << m;
    }
    // All 37 cells take part, not just the 31 with a day: cells 31 to 36 lie past the end of March
    // but still have their place in the grid.
    for (int j = 0; j < 37; ++j) {
        EXPECT_TRUE(InSight(*Cell(*w, kMarch + j))) << j;
        EXPECT_EQ(Cell(*w, kMarch + j)->geometry(), Twips(ZoomModel::MonthCellTwips(j))) << j;
        EXPECT_TRUE(Cell(*w, kMarch + j)->Boxed()) << j;
        // What the user points at in the month is the cell drawn there.
        EXPECT_EQ(w->centralWidget()->childAt(Twips(ZoomModel::MonthCellTwips(j)).center()), Cell(*w, kMarch + j)) << j;
    }
    // With no employee chosen, a cell lists one name per record under its day number, so Smith's
    // two records on the 5th give the same line twice.
    EXPECT_EQ(Cell(*w, kMarch + 4)->text(), "5\nA. Smith\nA. Smith");
    EXPECT_EQ(Cell(*w, kMarch + 9)->text(), "10\nA. Adams");
    EXPECT_TRUE(Green(Cell(*w, kMarch + 4)));
    EXPECT_FALSE(Green(Cell(*w, kMarch + 5)));
    EXPECT_EQ(Control<QLabel>(*w, "lblANNUAL_TOTAL")->text(), "Total for the month");
    EXPECT_EQ(CalendarProbe(*w).TotalText(), "12:00");
    // The year's suns gave way to the month's large one, in its cell's top-right corner.
    EXPECT_TRUE(Suns(*w, "picSUN_").isEmpty());
    const QList<QWidget*> large = Suns(*w, "picLargeSun_");
    ASSERT_EQ(large.size(), 1);
    EXPECT_EQ(large[0]->toolTip(), "St <Patrick>");
    // The sun reaches Px(10) beyond the right edge of its cell. Day 17 is cell 74 + 16.
    EXPECT_EQ(large[0]->geometry().right(), Cell(*w, kMarch + 16)->geometry().right() + Px(10));
    // Clear of the two-digit day number that heads its cell.
    const ClickLabel* holiday = Cell(*w, kMarch + 16);
    // itemTextRect gives the place of the digits within the label. Adding the label's position
    // brings it into the coordinates of the sun's geometry, without which the two could not be
    // compared.
    const QRect number = holiday->style()->itemTextRect(QFontMetrics(holiday->font()), holiday->contentsRect(),
                                                        holiday->alignment(), true, QStringLiteral("17"));
    EXPECT_FALSE(large[0]->geometry().intersects(number.translated(holiday->pos())));
    EXPECT_EQ(CalendarProbe(*w).Variables().miHolidayPictures, 1);
    // Icons 12 to 17 open the rows of the zoomed month. March 2026 starts on a Sunday, so its 31
    // days fill five rows, icons 12 to 16, and the sixth icon stays hidden.
    EXPECT_TRUE(w->findChild<QWidget*>("imgZoomOnMonth_16")->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>("imgZoomOnMonth_17")->isVisible());
    // The month icons do nothing while a month is zoomed.
    EXPECT_FALSE(w->findChild<QWidget*>("imgZoomOnMonth_3")->isVisible());

    ASSERT_TRUE(Click(*w, "imgRestoreCalendar"));
    for (int i = 0; i < YearGrid::kCells; ++i) {
        const CellLooks after{Cell(*w, i)->geometry(), Cell(*w, i)->text(),
                              Cell(*w, i)->palette().color(QPalette::Window), InSight(*Cell(*w, i)),
                              Cell(*w, i)->Boxed()};
        EXPECT_EQ(after, before[static_cast<size_t>(i)]) << i;
        // Every block takes the clicks over its own cells again, none over another's.
        if (i % 37 == 20) {
            EXPECT_EQ(w->centralWidget()->childAt(Cell(*w, i)->geometry().center()), Cell(*w, i)) << i;
        }
    }
    for (int m = 0; m < 12; ++m) {
        EXPECT_TRUE(InSight(*Element<QLabel>(*w, "lblMONTH", m))) << m;
        EXPECT_TRUE(InSight(*WeekdayHeader(*w, 3, m))) << m;
    }
    EXPECT_EQ(Services(*w).mlZoomFirstDate(), 0);
    EXPECT_EQ(Services(*w).ZoomedMonth().caption, "");
    EXPECT_EQ(Control<QLabel>(*w, "lblANNUAL_TOTAL")->text(), "Total for the year");
    EXPECT_TRUE(Suns(*w, "picLargeSun_").isEmpty());
    EXPECT_EQ(Suns(*w, "picSUN_").size(), 1);
    EXPECT_EQ(CalendarProbe(*w).Variables().miZoomDisabled, 0);
    EXPECT_TRUE(Button(*w, "cmdNEXT_YEAR")->isVisible());
    EXPECT_TRUE(w->MenuAction("mnuFileConnectToDatabase")->isEnabled());
    // The outline is shared with the week view, where a click fits it to a column, so its year
    // size has to be back here.
    EXPECT_EQ(Control<QWidget>(*w, "shpOUTLINE_DATE")->size(), QSize(Px(330), Px(240)));

    // April: its cells move, March's stay where the year view has them.
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_3"));
    EXPECT_EQ(Services(*w).mlZoomFirstDate(), D(2026, 4, 1));
    EXPECT_EQ(Cell(*w, 111 + 3)->geometry(), Twips(ZoomModel::MonthCellTwips(3)));
    EXPECT_EQ(Cell(*w, kMarch)->geometry(), before[kMarch].geometry);
    EXPECT_TRUE(Suns(*w, "picLargeSun_").isEmpty());
    // April has no records, and the total then shows dashes, not a zero.
    EXPECT_EQ(CalendarProbe(*w).TotalText(), "   -------");
}

// The lines in a cell depend on the selection: names with no employee chosen, categories with an
// employee, hours with an employee and a category. The create button needs both choices.
TEST_F(ZoomedWindow, MonthLinesTotalAndButtonsFollowTheSelectionAndTheUser) {
    auto w = Load();
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_2"));
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    EXPECT_EQ(Cell(*w, kMarch + 4)->text(), "5\nVacation\nSick");
    EXPECT_EQ(Cell(*w, kMarch + 9)->text(), "10");
    EXPECT_FALSE(Button(*w, "cmdCREATE_RECORDS")->isEnabled());
    Choose(Box(*w, "cboCATEGORIES"), "Vacation");
    EXPECT_EQ(Cell(*w, kMarch + 4)->text(), "5\n07:30");
    // Smith's day is 7.5 hours long, so her 7.5 hours of vacation count as one day and no
    // remainder.
    EXPECT_EQ(CalendarProbe(*w).TotalText(), "1 days 00:00");
    EXPECT_TRUE(Button(*w, "cmdCREATE_RECORDS")->isEnabled());
    EXPECT_TRUE(Button(*w, "cmdMODIFY_RECORDS")->isEnabled());
    Choose(Box(*w, "cboCATEGORIES"), "Sick");
    // Choosing the employee again must keep the category: the 5th shows only the 1.5 hours of
    // Sick, as 01:30.
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    EXPECT_EQ(Cell(*w, kMarch + 4)->text(), "5\n01:30");

    // A restricted user under security: the record buttons and Cancel are off.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JSMITH";
    // Cancel is switched on first, so that finding it off afterwards proves the reload did it.
    Button(*w, "cmdCANCEL")->setEnabled(true);
    w->Zoom().LoadMonthlyAttendanceRecords();
    EXPECT_FALSE(Button(*w, "cmdCREATE_RECORDS")->isEnabled());
    EXPECT_FALSE(Button(*w, "cmdMODIFY_RECORDS")->isEnabled());
    EXPECT_FALSE(Button(*w, "cmdCANCEL")->isEnabled());
}

TEST_F(ZoomedWindow, AFailedReadIsShownOnceAndLeavesTheCellsClean) {
    auto w = Load();
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_2"));
    // Renaming the table makes the next read fail while the month is already drawn with names and
    // green cells, which the reload must clear.
    db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Gone");
    // The answer is queued before the call that brings up the message.
    answers.Click("OK");
    w->Zoom().LoadMonthlyAttendanceRecords();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "An error has occured!...");
    EXPECT_EQ(Cell(*w, kMarch + 4)->text(), "5");
    EXPECT_FALSE(Green(Cell(*w, kMarch + 4)));
    EXPECT_EQ(CalendarProbe(*w).TotalText(), "   -------");
}

TEST_F(ZoomedWindow, TheWeekItsWeekendAndTheWayBackToTheMonth) {
    auto w = Load();
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_2"));
    // Row 2 of March: Sunday 15 to Saturday 21, the holiday on Tuesday.
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_14"));
    EXPECT_TRUE(w->Zoom().WeekViewShown());
    // The month's first date stays set during the week view; only the return to the year resets it
    // to 0.
    EXPECT_EQ(Services(*w).mlZoomFirstDate(), D(2026, 3, 1));
    EXPECT_EQ(Control<QLabel>(*w, "lblZoomedWeek")->text(), "Week of 15-Mar-2026 to 21-Mar-2026");
    EXPECT_FALSE(InSight(*Cell(*w, kMarch + 16)));
    EXPECT_FALSE(w->findChild<QWidget*>("imgRestoreCalendar")->isVisible());
    EXPECT_EQ(Control<QLabel>(*w, "lblHideWeekends")->text(), "Hide weekends?");
    QList<QWidget*> suns = Suns(*w, "picLargeSun_");
    ASSERT_EQ(suns.size(), 1);
    // The sun stands at the top right of its day, inside the column's border and off the next day's
    // number, the columns standing edge to edge.
    const auto sunInItsColumn = [&] {
        const QRect column = Element<QLabel>(*w, "lblWeeklySchedule", 2)->geometry();
        const QRect sun = suns[0]->geometry();
        EXPECT_TRUE(column.adjusted(1, 1, -1, -1).contains(sun));
        EXPECT_GE(sun.right(), column.right() - 3);
        EXPECT_FALSE(sun.intersects(DayNumber(*w, 3)->geometry()));
    };
    sunInItsColumn();
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", k)->geometry(), Twips(ZoomModel::WeekColumnTwips(k, false)))
            << k;
        EXPECT_EQ(DayNumber(*w, k)->text(), QString::number(15 + k));
    }

    ASSERT_TRUE(Click(*w, "lblHideWeekends"));
    EXPECT_EQ(Control<QLabel>(*w, "lblHideWeekends")->text(), "Show weekend?");
    EXPECT_FALSE(Element<QLabel>(*w, "lblWeeklySchedule", 0)->isVisible());
    EXPECT_FALSE(Element<QLabel>(*w, "lblZoomedDay", 6)->isVisible());
    // With columns 0 and 6 hidden, Monday to Friday are laid out afresh, and the headers must move
    // with their columns.
    for (int k = 1; k < 6; ++k) {
        EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", k)->geometry(), Twips(ZoomModel::WeekColumnTwips(k, true)));
        EXPECT_EQ(Element<QLabel>(*w, "lblZoomedDay", k)->geometry(), Twips(ZoomModel::WeekHeaderTwips(k, true)));
    }
    sunInItsColumn();
    ASSERT_TRUE(Click(*w, "lblHideWeekends"));
    EXPECT_EQ(Control<QLabel>(*w, "lblHideWeekends")->text(), "Hide weekend?");
    EXPECT_TRUE(Element<QLabel>(*w, "lblWeeklySchedule", 6)->isVisible());
    EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", 1)->geometry(), Twips(ZoomModel::WeekColumnTwips(1, false)));
    // Hides the weekend once more, so that the return to the month starts from the hidden state
    // and can be seen to reset the caption.
    ASSERT_TRUE(Click(*w, "lblHideWeekends"));

    // Back to the month with the weekend hidden; the month's marks come back.
    ASSERT_TRUE(Click(*w, "imgRestoreMonth"));
    EXPECT_FALSE(w->Zoom().WeekViewShown());
    EXPECT_EQ(Control<QLabel>(*w, "lblHideWeekends")->text(), "Hide weekend?");
    EXPECT_FALSE(Element<QLabel>(*w, "lblWeeklySchedule", 1)->isVisible());
    EXPECT_TRUE(InSight(*Cell(*w, kMarch + 4)));
    EXPECT_EQ(Cell(*w, kMarch + 4)->text(), "5\nA. Smith\nA. Smith");
    suns = Suns(*w, "picLargeSun_");
    ASSERT_EQ(suns.size(), 1);
    EXPECT_EQ(suns[0]->geometry().right(), Cell(*w, kMarch + 16)->geometry().right() + Px(10));
    EXPECT_EQ(CalendarProbe(*w).Variables().miHolidayPictures, 1);
    // The weekday headers serve both views, so they must return from the week's columns to the
    // month's.
    EXPECT_EQ(Element<QLabel>(*w, "lblZoomedDay", 0)->geometry(), Twips(ZoomModel::MonthHeaderTwips(0)));

    // The last week greys April's days, and the next week opened shows those columns plain again.
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_16"));  // 29 March to 4 April
    EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", 5)->palette().color(QPalette::Window), ProgramColor(0xE0E0E0));
    // Column 5 is 3 April. Its number is marked by colour and bold type as well as by the grey
    // column; column 2 is 31 March and stays plain.
    EXPECT_EQ(DayNumber(*w, 5)->palette().color(QPalette::WindowText), ProgramColor(0x0000FF));
    EXPECT_TRUE(DayNumber(*w, 5)->font().bold());
    EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", 2)->palette().color(QPalette::Window), ProgramColor(0x80000005));
    ASSERT_TRUE(Click(*w, "imgRestoreMonth"));

    // The first week opens with the weekend shown, the previous month's days greyed and listed.
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_12"));
    EXPECT_TRUE(Element<QLabel>(*w, "lblWeeklySchedule", 0)->isVisible());
    // The text is one line break, then for each record a line break, name, category and hours,
    // each ended by a line break. Thursday the 5th has two such groups; a day without records
    // keeps just the first line break.
    EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", 4)->text(),
              "\n\nAnn Smith\nVacation\n07:30\n\nAnn Smith\nSick\n01:30\n");
    EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", 4)->palette().color(QPalette::Window), ProgramColor(0x80000005));
    // Column 5 is now 6 March. It was grey in the week opened before, so the grey, the colour and
    // the bold type must all have been taken off again.
    EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", 5)->palette().color(QPalette::Window), ProgramColor(0x80000005));
    EXPECT_EQ(DayNumber(*w, 5)->palette().color(QPalette::WindowText), ProgramColor(0x000000));
    EXPECT_FALSE(DayNumber(*w, 5)->font().bold());
    EXPECT_TRUE(Suns(*w, "picLargeSun_").isEmpty());
    EXPECT_EQ(CalendarProbe(*w).Variables().miHolidayPictures, 0);
}

TEST_F(ZoomedWindow, WhileTheWeekIsShownTheSelectionAndTheLanguageRedrawTheWeekAndTheMonth) {
    auto w = Load();
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_2"));
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_13"));  // 8 to 14 March
    EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", 2)->text(), "\n\nAl Adams\nVacation\n03:00\n");
    Choose(Box(*w, "cboDEPARTMENTS"), "Sales");
    // Column 2 is Tuesday the 10th, where the only record is that of Adams from Admin, so choosing
    // Sales empties it.
    EXPECT_EQ(Element<QLabel>(*w, "lblWeeklySchedule", 2)->text(), "\n");
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    // The total still covers the month: Smith has nothing from the 8th to the 14th, but her 7.5 +
    // 1.5 = 9 hours make one day of 7.5 and 01:30 over.
    EXPECT_EQ(CalendarProbe(*w).TotalText(), "1 days 01:30");
    // Hidden before the language changes, so the new caption shows that the weekend's state was
    // kept.
    ASSERT_TRUE(Click(*w, "lblHideWeekends"));

    answers.Click("OK");
    EXPECT_TRUE(Trigger(*w, "mnuViewSwitchLanguages"));
    EXPECT_EQ(Control<QLabel>(*w, "lblZoomedWeek")->text(), "Semaine du 08-Mar-2026 au 14-Mar-2026");
    EXPECT_EQ(Control<QLabel>(*w, "lblZoomedMonth")->text(), Element<QLabel>(*w, "lblMONTH", 2)->text());
    EXPECT_EQ(Control<QLabel>(*w, "lblHideWeekends")->text(), "Montrer fin de semaine?");
    EXPECT_EQ(Control<QLabel>(*w, "lblANNUAL_TOTAL")->text(), "Total pour le mois");
    ASSERT_TRUE(Click(*w, "imgRestoreMonth"));
    EXPECT_EQ(Control<QLabel>(*w, "lblHideWeekends")->text(), "Cacher fin de semaine?");
}

// The column and the day number above it both take the click. The create button is enabled by
// hand, and the outline then stays on column 3 when day 5 is clicked.
TEST_F(ZoomedWindow, ADayClickOutlinesItsColumnUnlessCreateIsEnabled) {
    auto w = Load();
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_2"));
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_13"));
    EXPECT_FALSE(Control<QWidget>(*w, "shpOUTLINE_DATE")->isVisible());
    ASSERT_TRUE(Click(*w, "lblWeeklySchedule_3"));
    EXPECT_TRUE(Control<QWidget>(*w, "shpOUTLINE_DATE")->isVisible());
    EXPECT_EQ(Control<QWidget>(*w, "shpOUTLINE_DATE")->geometry(), Twips(ZoomModel::WeekColumnTwips(3, false)));
    Button(*w, "cmdCREATE_RECORDS")->setEnabled(true);
    ASSERT_TRUE(Click(*w, "lblDay_5"));
    EXPECT_EQ(Control<QWidget>(*w, "shpOUTLINE_DATE")->geometry(), Twips(ZoomModel::WeekColumnTwips(3, false)));
}

// Restoring the year while records are being created must end that mode and clear the zoom
// together.
TEST_F(ZoomedWindow, ARecordModeEndsWhenTheWeekOpensAndTheYearComesBackFirst) {
    auto w = Load();
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_2"));
    ModeForTest(*w, CalendarMode::CreateRecords);
    Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->show();
    ASSERT_TRUE(Click(*w, "imgRestoreCalendar"));
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    EXPECT_EQ(Services(*w).mlZoomFirstDate(), 0);
    // A month icon during a record operation does nothing.
    VariablesForTest(*w).miZoomDisabled = -1;
    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_2"));
    EXPECT_EQ(Services(*w).mlZoomFirstDate(), 0);
}

}  // namespace
