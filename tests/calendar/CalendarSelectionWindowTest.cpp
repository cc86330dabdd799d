/*
 * Works the calendar window's department, employee and category boxes, its icons, date cells and
 * record buttons as a user would, and checks that the marks, the total, the buttons and the global
 * state follow. The usual path is to store rows, call Load, choose or click, then compare
 * MarkedCells, the total's text and G(). Two recording classes take the place of the zoomed views
 * and the departments window, so that a test can see which of them was called and with what.
 * Messages are answered from a queue that must be filled before the action that asks.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "calendar/CalendarTexts.h"
#include "calendar/SelectionController.h"
#include "core/DayNumbers.h"
#include "core/ErrorTexts.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "organisation/OrganisationMenu.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/WindowDriver.h"
#include "ui/ClickLabel.h"
#include "ui/OutlineShape.h"
#include "ui/WindowsToolkit.h"
#include "views/ZoomedViews.h"

namespace {

// Dates are day numbers both in the stored rows and in the grid, so adding 30 to one gives the
// date thirty days later.
qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// The window with two departments (Sales: Smith; Admin: Adams), two categories and three of Smith's
// vacation records in March.
class SelectionWindow : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Database& d = db.Db();
        Rows::FiscalYear(d, "2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::Department(d, "2026", "Sales");
        Rows::Department(d, "2026", "Admin");
        // The last argument is the length of the working day in hours; the totals below divide by
        // it once an employee is chosen.
        Rows::Employee(d, "2026", "Sales", "Smith", "Ann", "S1", 7.5f);
        Rows::Employee(d, "2026", "Admin", "Adams", "Al", "A1", 7.5f);
        Rows::Category(d, "2026", "Vacation", "Vacation");
        Rows::Category(d, "2026", "Sick");
        // Two full days and a half day: 7.5 + 7.5 + 3.75 = 18.75 hours. The totals in the tests
        // are all worked out from this sum.
        for (int day : {5, 6, 9}) {
            Rows::RecordRow r;
            r.year = "2026";
            r.department = "Sales";
            r.familyName = "Smith";
            r.firstName = "Ann";
            r.employeeId = "S1";
            r.category = "Vacation";
            r.date = D(2026, 3, day);
            r.timeEntered = day == 9 ? 3.75f : 7.5f;
            Rows::Record(d, r);
        }
    }

    // The window belongs to the test body, so it is destroyed before the fixture's database,
    // platform and answers. Rows added after this call are not in the lists until something
    // reloads them.
    std::unique_ptr<Calendar> Load() {
        auto w = std::make_unique<Calendar>();
        w->Form_Load();
        return w;
    }

    // Chooses a row as the user does: Qt shows it, then reports the activation.
    static void Choose(QComboBox* box, const QString& row) {
        // findText gives -1 for an entry that is not in the list. The assertion leaves only this
        // helper, so the calling test goes on after such a failure.
        const int index = box->findText(row);
        ASSERT_GE(index, 0) << row.toStdString();
        box->setCurrentIndex(index);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit box->activated(index);
    }

    // A mark exists only as the cell's background colour, so the colour is what is compared.
    static bool Marked(const Calendar& w, int cell) {
        return DateCell(w, cell)->palette().color(QPalette::Window) == ProgramColor(0x80FF80);
    }
    // The cells come in ascending order, so expected lists must be written in date order too.
    static std::vector<int> MarkedCells(const Calendar& w) {
        std::vector<int> cells;
        for (int i = 0; i < YearGrid::kCells; ++i) {
            if (Marked(w, i)) {
                cells.push_back(i);
            }
        }
        return cells;
    }
    // Looks the cell up in the window's own grid, so that no test depends on where a date falls in
    // the layout.
    static int Cell(const Calendar& w, qint32 date) { return CalendarProbe(w).Grid().FirstCellOf(date); }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
};

TEST_F(SelectionWindow, ChoosingAnEmployeeAndACategoryShowsTheMarksAndTheTotal) {
    auto w = Load();
    EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->currentText(), QStringLiteral("(All departments)"));
    EXPECT_EQ(Box(*w, "cboEMPLOYEES")->currentText(), QStringLiteral("(All employees)"));
    // Nothing chosen yet: everybody's records of every category, without working days.
    EXPECT_EQ(MarkedCells(*w).size(), 3u);
    // 18.75 hours written as hours and minutes. With no employee chosen there is no working day to
    // divide by.
    EXPECT_EQ(CalendarProbe(*w).TotalText(), QStringLiteral("18:45"));
    EXPECT_FALSE(Button(*w, "cmdCREATE_RECORDS")->isEnabled());

    // The choice also works backwards: the department follows from the employee, and the employee
    // list is then cut down to that department.
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->currentText(), QStringLiteral("Sales"));
    EXPECT_EQ(Box(*w, "cboEMPLOYEES")->currentText(), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    EXPECT_EQ(Box(*w, "cboEMPLOYEES")->count(), 1);  // Sales has him alone
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Vacation"));

    EXPECT_EQ(G().gsCategory, QStringLiteral("Vacation"));
    EXPECT_EQ(MarkedCells(*w),
              (std::vector<int>{Cell(*w, D(2026, 3, 5)), Cell(*w, D(2026, 3, 6)), Cell(*w, D(2026, 3, 9))}));
    // Smith's day is 7.5 hours: 18.75 holds two whole days, 15 hours, and the 3.75 left over are
    // shown as 03:45.
    EXPECT_EQ(CalendarProbe(*w).TotalText(), QStringLiteral("2 days 03:45"));
    EXPECT_TRUE(Button(*w, "cmdCREATE_RECORDS")->isEnabled());
    EXPECT_TRUE(Button(*w, "cmdMODIFY_RECORDS")->isEnabled());
    EXPECT_TRUE(Button(*w, "cmdREMOVE_RECORDS")->isEnabled());

    // Another category without records takes the marks away.
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Sick"));
    EXPECT_TRUE(MarkedCells(*w).empty());
    // Dashes stand for no records at all. Creating needs only an employee and a category and so
    // stays possible, while modifying and removing need at least one mark.
    EXPECT_EQ(CalendarProbe(*w).TotalText(), QStringLiteral("   -------"));
    EXPECT_TRUE(Button(*w, "cmdCREATE_RECORDS")->isEnabled());
    EXPECT_FALSE(Button(*w, "cmdMODIFY_RECORDS")->isEnabled());
    EXPECT_FALSE(Button(*w, "cmdREMOVE_RECORDS")->isEnabled());
}

TEST_F(SelectionWindow, TypingIntoTheEmployeeBoxRevertsToTheChosenEntry) {
    auto w = Load();
    w->show();
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Adams", "Al", "A1"));
    // The box has a line edit but keeps no free text, unlike the departments box, where a typed
    // name stays until the box is left.
    TypeText(Box(*w, "cboEMPLOYEES")->lineEdit(), QString::fromUtf8("é"));
    EXPECT_EQ(Box(*w, "cboEMPLOYEES")->currentText(), SelectionController::EmployeeEntry("Adams", "Al", "A1"));
    EXPECT_EQ(G().gsFamilyName, QStringLiteral("Adams"));
}

TEST_F(SelectionWindow, TheVacationIconChoosesItsCategory) {
    auto w = Load();
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    // The icon must do all that choosing from the list does: set the box and draw the marks.
    Click(*w, "imgVACATION");
    EXPECT_EQ(Box(*w, "cboCATEGORIES")->currentText(), QStringLiteral("Vacation"));
    EXPECT_EQ(MarkedCells(*w).size(), 3u);
    MoveOver(*w, "imgSICK");
    // The window is never shown in this test, so isVisible would be false for every child.
    // isVisibleTo asks whether the outline would show if the window did.
    EXPECT_TRUE(Control<QWidget>(*w, "shpOUTLINE_IMAGE")->isVisibleTo(w.get()));
    EXPECT_EQ(Control<QWidget>(*w, "shpOUTLINE_IMAGE")->pos(), Control<QLabel>(*w, "imgSICK")->pos());
}

TEST_F(SelectionWindow, WhileEveryProcedureIsHeldACategoryChoiceAndAnIconClickDoNothing) {
    auto w = Load();
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    // Sick has no records, so a choice of Vacation that slipped through would show at once as
    // three marks and a new total.
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Sick"));
    const std::vector<int> marks = MarkedCells(*w);
    const QString total = CalendarProbe(*w).TotalText();

    // While this is -1 the handlers are to return without doing anything. Choose moves the box's
    // row itself before the handler runs, so the checks read the category in G() and not the box's
    // text.
    VariablesForTest(*w).miExitAllProcedures = -1;
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Vacation"));
    Click(*w, "imgVACATION");
    Click(*w, "imgSICK");
    EXPECT_EQ(G().gsCategory, QStringLiteral("Sick"));
    EXPECT_EQ(MarkedCells(*w), marks);
    EXPECT_EQ(CalendarProbe(*w).TotalText(), total);
    EXPECT_TRUE(answers.messages.isEmpty());

    // Released, the same icon click chooses its category.
    VariablesForTest(*w).miExitAllProcedures = 0;
    Click(*w, "imgVACATION");
    EXPECT_EQ(G().gsCategory, QStringLiteral("Vacation"));
    EXPECT_EQ(MarkedCells(*w).size(), 3u);
}

TEST_F(SelectionWindow, EachSelectionListOpensAtLeastAsWideAsItsLongestEntry) {
    Database& d = db.Db();
    // The long entries are stored before Load, which fills the lists; one is needed for each of
    // the three boxes.
    Rows::Department(d, "2026", "Administration and finances of the head office");
    Rows::Employee(d, "2026", "Sales", "Desjardins", QString::fromUtf8("Benoît-Alexandre"), "10007", 7.5f);
    Rows::Employee(d, "2026", "Sales", "Desjardins", QString::fromUtf8("Bernadette-Éléonore"), "10008", 7.5f);
    Rows::Category(d, "2026", "Long-term disability leave without pay");
    auto w = Load();
    w->show();
    for (QComboBox* box : {Box(*w, "cboDEPARTMENTS"), Box(*w, "cboEMPLOYEES"), Box(*w, "cboCATEGORIES")}) {
        SCOPED_TRACE(box->objectName().toStdString());
        int longest = 0;
        for (int i = 0; i < box->count(); ++i) {
            // Measured with the font of the list's view, since that is what draws the entries of
            // the open list.
            longest = std::max(longest, box->view()->fontMetrics().horizontalAdvance(box->itemText(i)));
        }
        // If the entries fitted into the box, the list would be wide enough without any widening
        // and the check below would prove nothing.
        ASSERT_GT(longest, box->width()) << "the fixture's entries are longer than the box";
        box->showPopup();
        // The viewport is the area left for the entries, without frame or scroll bar, so an entry
        // that fits it is not cut off.
        EXPECT_GE(box->view()->viewport()->width(), longest);
        EXPECT_EQ(box->width(), box->geometry().width()) << "the box keeps its own width";
        box->hidePopup();
    }
}

TEST_F(SelectionWindow, PickedDatesAreDrawnRedBoldAndItalicAndListedInOrder) {
    auto w = Load();
    // Sets the mode directly. With no employee or category chosen the create button is disabled
    // and could not lead here.
    ModeForTest(*w, CalendarMode::CreateRecords);
    const int march5 = Cell(*w, D(2026, 3, 5));
    const int feb2 = Cell(*w, D(2026, 2, 2));
    // The later date is clicked first, so the order found in glSelectedDates comes from sorting
    // and not from the clicks.
    Click(*w, DateCellName(march5));
    Click(*w, DateCellName(feb2));
    const QLabel* cell = DateCell(*w, march5);
    EXPECT_TRUE(cell->font().italic());
    EXPECT_TRUE(cell->font().bold());
    // The colour value has red in its low byte, so 0x0000FF is red, not blue.
    EXPECT_EQ(cell->palette().color(QPalette::WindowText), ProgramColor(0x0000FF));
    EXPECT_EQ(G().glSelectedDates[0], D(2026, 2, 2));
    EXPECT_EQ(G().glSelectedDates[1], D(2026, 3, 5));
    // Unused places in the array hold 0, which marks the end of the dates.
    EXPECT_EQ(G().glSelectedDates[2], 0);
    // A second click takes the date back: the font returns to normal and the array shrinks to the
    // February date alone.
    Click(*w, DateCellName(march5));
    EXPECT_FALSE(cell->font().italic());
    EXPECT_EQ(G().glSelectedDates[1], 0);
}

TEST_F(SelectionWindow, RemoveModeCoversAMarkedDateUntilTheCoverIsClicked) {
    auto w = Load();
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Vacation"));
    Click(*w, "cmdREMOVE_RECORDS");
    const int march6 = Cell(*w, D(2026, 3, 6));
    // Only a date with a record can be picked for removal, so this click must neither cover the
    // cell nor raise the count.
    Click(*w, DateCellName(Cell(*w, D(2026, 3, 7))));  // not marked
    EXPECT_EQ(CalendarProbe(*w).Variables().miRemoveMarks, 0);
    Click(*w, DateCellName(march6));
    // The cover's name counts from 1 while cells count from 0: cell 70 would have picREMOVE_71.
    auto* cover = w->findChild<ClickLabel*>(QStringLiteral("picREMOVE_%1").arg(march6 + 1));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->geometry(), DateCell(*w, march6)->geometry());
    // The cover takes the cell's exact place, and the cell is disabled under it, so the next click
    // belongs to the cover.
    EXPECT_FALSE(DateCell(*w, march6)->isEnabled());
    EXPECT_EQ(CalendarProbe(*w).Variables().miRemoveMarks, 1);
    Click(*w, cover->objectName());
    // findChild also finds hidden children, so a null result means that the cover is really gone
    // and not just out of sight.
    EXPECT_EQ(w->findChild<ClickLabel*>(QStringLiteral("picREMOVE_%1").arg(march6 + 1)), nullptr);
    EXPECT_TRUE(DateCell(*w, march6)->isEnabled());
    EXPECT_EQ(CalendarProbe(*w).Variables().miRemoveMarks, 0);
}

TEST_F(SelectionWindow, APlainClickMovesTheOutlineAndTheSelectedDate) {
    auto w = Load();
    const int cell = Cell(*w, D(2026, 8, 14));
    // No mode is set, so the click only selects: date, cell number and outline have to move
    // together.
    Click(*w, DateCellName(cell));
    EXPECT_EQ(G().glSelectedDate, D(2026, 8, 14));
    EXPECT_EQ(G().giSelectedCell, cell);
    EXPECT_EQ(Control<QWidget>(*w, "shpOUTLINE_DATE")->pos(), DateCell(*w, cell)->pos());
}

TEST_F(SelectionWindow, ARestrictedUserNeverGetsARecordButtonFromTheMarks) {
    ProgramState& g = G();
    // The restriction and the user's own employee are set before Load, since the window has to
    // start with both boxes locked on him.
    g.giRestrictWithPassword = -1;
    g.gsUsername = QStringLiteral("SMITHA");
    g.gsDepartment = QStringLiteral("Sales");
    g.gsFamilyName = QStringLiteral("Smith");
    g.gsFirstName = QStringLiteral("Ann");
    g.gsEmployeeID = QStringLiteral("S1");
    auto w = Load();
    EXPECT_FALSE(Box(*w, "cboDEPARTMENTS")->isEnabled());
    EXPECT_FALSE(Box(*w, "cboEMPLOYEES")->isEnabled());
    EXPECT_EQ(Box(*w, "cboEMPLOYEES")->currentText(), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Vacation"));
    // The same selection and the same three marks enable all three buttons for an unrestricted
    // user, so only the restriction can keep them off here.
    EXPECT_EQ(MarkedCells(*w).size(), 3u);
    EXPECT_FALSE(Button(*w, "cmdCREATE_RECORDS")->isEnabled());
    EXPECT_FALSE(Button(*w, "cmdMODIFY_RECORDS")->isEnabled());
    EXPECT_FALSE(Button(*w, "cmdREMOVE_RECORDS")->isEnabled());
    EXPECT_FALSE(Button(*w, "cmdCANCEL")->isEnabled());
    // Without marks an unrestricted user could still create records; that way has to be closed as
    // well.
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Sick"));
    EXPECT_FALSE(Button(*w, "cmdCREATE_RECORDS")->isEnabled());
}

TEST_F(SelectionWindow, AFailedReadOfTheRecordsIsReportedAndShowsNoTotal) {
    auto w = Load();
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Vacation"));
    // The marks must be there first, otherwise their absence after the failed read would show
    // nothing.
    ASSERT_EQ(MarkedCells(*w).size(), 3u);
    // Dropping the table makes the next read fail. The load is then called directly, with the
    // selection unchanged.
    db.Db().Execute(QStringLiteral("DROP TABLE AttendanceRecords"));
    answers.Click(0);
    Services(*w).LoadAttendanceRecords();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, ErrorTexts::ErrorMessageTitle(true));
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("reading the attendance records")));
    // After a failure the old marks and total must not stay, as they would pass for the result of
    // the new read.
    EXPECT_TRUE(MarkedCells(*w).empty());
    EXPECT_EQ(CalendarProbe(*w).TotalText(), QStringLiteral("   -------"));
    EXPECT_FALSE(Button(*w, "cmdMODIFY_RECORDS")->isEnabled());
}

// Tells which zoomed view the selection redrew.
class RecordingZoom : public ZoomedViews {
public:
    // Keeps pointers to the test's own variables, so a value changed between two choices is seen
    // at the next call.
    RecordingZoom(QStringList* log, const bool* weekShown, const qint32* first)
        : mLog(log), mWeekShown(weekShown), mFirst(first) {}
    bool WeekViewShown() const override { return *mWeekShown; }
    // A first day of 0 means that no month is zoomed. Otherwise the last day is 30 days later: 1
    // March gives 31 March, which is right for the month used here.
    ZoomedMonthBounds ZoomedMonth() const override { return {*mFirst, *mFirst == 0 ? 0 : *mFirst + 30, {}}; }
    void LoadMonthlyAttendanceRecords() override { *mLog << QStringLiteral("month"); }
    void LoadWeeklyAttendanceRecords() override { *mLog << QStringLiteral("week"); }

private:
    QStringList* mLog;
    const bool* mWeekShown;
    const qint32* mFirst;
};

TEST_F(SelectionWindow, AChoiceRedrawsTheViewThatIsShown) {
    auto w = Load();
    QStringList log;
    bool weekShown = false;
    qint32 first = D(2026, 3, 1);
    // The window takes ownership; the test goes on steering the views through the three local
    // variables.
    w->SetZoomedViews(std::make_unique<RecordingZoom>(&log, &weekShown, &first));
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Vacation"));
    weekShown = true;
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Sick"));
    EXPECT_EQ(log, (QStringList{"month", "week"}));
    // The year view's marks were left alone meanwhile.
    EXPECT_EQ(MarkedCells(*w).size(), 3u);
    EXPECT_EQ(CalendarProbe(*w).TotalText(), QStringLiteral("18:45"));

    // weekShown is still true here: with no zoomed month the choice goes to the year view all the
    // same, and nothing more is logged. Vacation gives the total already on display, so it is the
    // change to Sick below that proves the redraw.
    first = 0;
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Vacation"));
    EXPECT_EQ(log.size(), 2);
    EXPECT_EQ(CalendarProbe(*w).TotalText(), QStringLiteral("18:45"));
    Choose(Box(*w, "cboCATEGORIES"), QStringLiteral("Sick"));
    EXPECT_TRUE(MarkedCells(*w).empty());
}

// The switch reloads the lists and clears the employee of an unrestricted user: the entitlements
// item then follows what the reloaded employee list chose, as after any other reload of that list.
TEST_F(SelectionWindow, AfterALanguageSwitchTheEntitlementsItemFollowsTheEmployeeSelection) {
    const QString smith = SelectionController::EmployeeEntry("Smith", "Ann", "S1");
    struct Case {
        const char* name;
        bool onlySmith;    // the year has Smith alone: the reloaded list chooses him again
        bool chooseFirst;  // an employee is chosen before the switch
        bool enabledAfter;
    };
    // The employee survives a switch only when he is the sole entry, because the reloaded list
    // then chooses him by itself.
    const Case cases[] = {
        {"chosen, two employees", false, true, false},
        {"none chosen, two employees", false, false, false},
        {"chosen, one employee", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G().gsLanguage = QStringLiteral("English");
        // The database is shared by all rounds and Adams is not put back, so the case with Smith
        // alone has to stay last.
        if (c.onlySmith) {
            db.Db().Execute(QStringLiteral("DELETE FROM Employees WHERE FamilyName = 'Adams'"));
        }
        auto w = Load();
        QAction* entitlements = w->MenuAction(QStringLiteral("mnuFileUpdateEmployeeEntitlements"));
        // With one employee the list has already chosen him on loading, and there is nothing left
        // to choose.
        if (c.chooseFirst && Box(*w, "cboEMPLOYEES")->currentText() != smith) {
            Choose(Box(*w, "cboEMPLOYEES"), smith);
        }
        EXPECT_EQ(entitlements->isEnabled(), c.chooseFirst || c.onlySmith);

        // To French and back: each switch leaves the item as the selection it ends with.
        answers.Click(QStringLiteral("OK"));
        ASSERT_TRUE(Trigger(*w, QStringLiteral("mnuViewSwitchLanguages")));
        ASSERT_EQ(G().gsLanguage, QStringLiteral("French"));
        // An empty family name and a disabled item go together: both tell that the reload left
        // nobody chosen.
        EXPECT_EQ(G().gsFamilyName.isEmpty(), !c.enabledAfter);
        EXPECT_EQ(entitlements->isEnabled(), c.enabledAfter);
        // Chooses Smith again, so that the switch back to English also has a selection to clear.
        if (c.chooseFirst && !c.onlySmith) {
            Choose(Box(*w, "cboEMPLOYEES"), smith);
            EXPECT_TRUE(entitlements->isEnabled());
        }
        ASSERT_TRUE(Trigger(*w, QStringLiteral("mnuViewSwitchLanguages")));
        ASSERT_EQ(G().gsLanguage, QStringLiteral("English"));
        EXPECT_EQ(entitlements->isEnabled(), c.enabledAfter);
    }
}

TEST(DateCellClicks, ADoubleClickIsOneClickThenTheDoubleClick) {
    ClickLabel cell;
    cell.resize(40, 20);
    cell.show();
    QStringList events;
    QObject::connect(&cell, &ClickLabel::clicked, [&events] { events << QStringLiteral("click"); });
    QObject::connect(&cell, &ClickLabel::doubleClicked, [&events] { events << QStringLiteral("double"); });
    // A double click reaches the widget as a click, then the double click and its release.
    QTest::mouseClick(&cell, Qt::LeftButton);
    QTest::mouseDClick(&cell, Qt::LeftButton);
    EXPECT_EQ(events, (QStringList{"click", "double"}));
    // The release that ends a double click does not count as a click of its own. Whatever holds it
    // back must not swallow the next single click either.
    events.clear();
    QTest::mouseClick(&cell, Qt::LeftButton);
    EXPECT_EQ(events, QStringList{"click"});
}

}  // namespace

namespace {

// Stands in for the departments window: it notes the name it was opened with, then runs onShow,
// where a test does what the user would have done in that window.
class RecordingDepartmentsDoor : public DepartmentsDoor {
public:
    void ShowDepartments(MainWindowServices&, QWidget*, const QString& typedName) override {
        calls << typedName;
        if (onShow) {
            onShow();
        }
    }
    QStringList calls;
    std::function<void()> onShow;
};

// Delivers the focus event straight to the box, so the reason can be chosen freely and no real
// focus has to move. sendEvent returns after the handlers have run and leaves the event to its
// owner, so it may live on the stack.
void LeaveBox(QComboBox* box, Qt::FocusReason reason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(box, &out);
}

TEST_F(SelectionWindow, ATypedDepartmentIsLookedUpWhenTheBoxIsLeft) {
    auto w = Load();
    auto door = std::make_unique<RecordingDepartmentsDoor>();
    // The door is about to be moved away; this pointer stays usable until the previous door is put
    // back.
    RecordingDepartmentsDoor* departments = door.get();
    auto previous = InstallDepartmentsDoor(std::move(door));
    // Puts the earlier door back even when an assertion leaves the test halfway, so that later
    // tests do not meet this one.
    const ScopeExit restore([&] { InstallDepartmentsDoor(std::move(previous)); });

    QLineEdit* edit = Box(*w, "cboDEPARTMENTS")->lineEdit();
    edit->selectAll();
    // The key filter turns the apostrophe into a back-quote and drops the double quote, per-cent
    // sign, bar and ampersand.
    TypeText(edit, "o'neil\"%|&#");
    EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->currentText(), QStringLiteral("o`neil#"));  // the hash passes here
    // -1 notes that the text was typed and not chosen; it is cleared once the name has been dealt
    // with.
    EXPECT_EQ(CalendarProbe(*w).Variables().miDepartmentTyped, -1);

    // Opening the list, a menu or another window is not leaving the box.
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::MenuBarFocusReason, Qt::ActiveWindowFocusReason}) {
        LeaveBox(Box(*w, "cboDEPARTMENTS"), reason);
    }
    EXPECT_TRUE(answers.messages.isEmpty());

    // Leaving it: the question, then the departments window with the name, which creates it.
    departments->onShow = [this] {
        Rows::Department(db.Db(), "2026", "o`neil#");
        G().giDepartmentsChanged = -1;
    };
    answers.Click("Yes");
    LeaveBox(Box(*w, "cboDEPARTMENTS"), Qt::TabFocusReason);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(departments->calls, QStringList{"o`neil#"});
    EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->currentText(), QStringLiteral("o`neil#"));
    EXPECT_EQ(G().gsDepartment, QStringLiteral("o`neil#"));
    EXPECT_GE(Box(*w, "cboDEPARTMENTS")->findText(QStringLiteral("o`neil#")), 0);  // the list was reloaded
    EXPECT_EQ(CalendarProbe(*w).Variables().miDepartmentTyped, 0);
    EXPECT_EQ(G().giDepartmentsChanged, 0);

    // A known name in another case: selected in its stored form, nothing asked.
    edit->selectAll();
    // Differs from the stored "Admin" in case and by a trailing space, and must still count as
    // known.
    TypeText(edit, "ADMIN ");
    LeaveBox(Box(*w, "cboDEPARTMENTS"), Qt::MouseFocusReason);
    EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->currentText(), QStringLiteral("Admin"));
    // Still the one message from the question above: a known name asks nothing.
    EXPECT_EQ(answers.messages.size(), 1);
}

// Names another program or an older file stored may hold what the boxes' key filters keep out of a
// typed name. Chosen from the lists they are taken as stored, and a per-cent sign or an underscore
// stands for itself: "Sales%" and "Sales_" never reach Sales or SalesX.
TEST_F(SelectionWindow, StoredNamesTheKeyFiltersWouldChangeAreChosenAsStored) {
    Database& d = db.Db();
    // In an SQL LIKE pattern both "Sales%" and "Sales_" would match SalesX, so its employee would
    // turn up in their lists.
    Rows::Department(d, "2026", "SalesX");
    Rows::Employee(d, "2026", "SalesX", "Decoy", "Dan", "X1");
    // Each name holds something with a meaning in SQL: an apostrophe ends a string, per cent and
    // underscore are wildcards, and two hyphens begin a comment. The last one combines them all.
    const char* const names[] = {"O'Neil", "Sales%", "Sales_", "Sales -- East", "d'Arcy 50%_--"};
    int n = 0;
    for (const char* name : names) {
        const QString id = QStringLiteral("N%1").arg(++n);
        Rows::Department(d, "2026", name);
        Rows::Employee(d, "2026", name, name, "Pat", id);
        Rows::Category(d, "2026", name);
        Rows::RecordRow r;
        r.year = "2026";
        r.department = name;
        r.familyName = name;
        r.firstName = "Pat";
        r.employeeId = id;
        r.category = name;
        // n has already been raised, so the five names get 1 to 5 April, one day each; a mark on
        // another day would betray a mix-up of names.
        r.date = D(2026, 4, n);
        Rows::Record(d, r);
    }
    auto w = Load();
    w->show();

    // Counts again from the start, so that the number and the day match those stored for the same
    // name above.
    n = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString stored = QString::fromUtf8(name);
        const QString entry = SelectionController::EmployeeEntry(stored, "Pat", QStringLiteral("N%1").arg(++n));
        ASSERT_TRUE(Pick(*w, "cboDEPARTMENTS", stored));
        EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->currentText(), stored);
        EXPECT_EQ(G().gsDepartment, stored);
        // Leaving the box must not bring up the offer to create a department; the empty message
        // list at the end of the round confirms it.
        LeaveBox(Box(*w, "cboDEPARTMENTS"), Qt::TabFocusReason);  // a listed name: nothing to offer
        QStringList employees;
        for (int i = 0; i < Box(*w, "cboEMPLOYEES")->count(); ++i) {
            employees << Box(*w, "cboEMPLOYEES")->itemText(i);
        }
        EXPECT_EQ(employees, QStringList{entry}) << "only the department's own employee";

        ASSERT_TRUE(Pick(*w, "cboEMPLOYEES", entry));
        EXPECT_EQ(G().gsFamilyName, stored);
        ASSERT_TRUE(Pick(*w, "cboCATEGORIES", stored));
        EXPECT_EQ(Box(*w, "cboCATEGORIES")->currentText(), stored);
        EXPECT_EQ(G().gsCategory, stored);
        LeaveBox(Box(*w, "cboCATEGORIES"), Qt::TabFocusReason);
        // Exactly one mark, on this name's own day: neither a missed record nor one belonging to a
        // similar name.
        EXPECT_EQ(MarkedCells(*w), std::vector<int>{Cell(*w, D(2026, 4, n))});
        // The record and the employee keep the row builders' default hours, which come to exactly
        // one working day. The text says "days" even for one.
        EXPECT_EQ(CalendarProbe(*w).TotalText(), QStringLiteral("1 days 00:00"));
        EXPECT_TRUE(answers.messages.isEmpty());
    }
}

}  // namespace
