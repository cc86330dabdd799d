/*
 * These tests drive the calendar's create, modify and remove commands by clicking the main
 * window's own controls against a temporary database. The fixture loads one employee with three
 * records, swaps the record window and the zoomed views for fakes, and then loads the form. A
 * first click on a command enters its mode, date clicks collect picks, and a second click commits
 * them. What comes back is read from the flags in the shared G() state, the scripted message
 * answers, the grid cells and the rows left in the table. Since a message takes its answer from
 * the script, the answer has to be queued before the click that raises it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "calendar/SelectionController.h"
#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "records/PickedDateChecks.h"
#include "records/RecordWindowDoor.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"
#include "ui/ClickLabel.h"
#include "ui/WindowsToolkit.h"
#include "views/ZoomedViews.h"

namespace {

// Dates are day serials, so plain arithmetic on them works: D(3, 1) + 30 is 31 March 2026.
qint32 D(int m, int d) {
    return DateSerial(2026, m, d);
}

// The record window as the commands see it: what it was opened with, and the flag it leaves.
class StandInRecordWindow : public RecordWindowDoor {
public:
    void ShowRecordWindow(MainWindowServices&, bool modify, const std::vector<qint32>& dates) override {
        // The opening is stored before the hook runs, so the call is on record whatever the hook
        // then does to the shared state.
        opened.push_back({modify, dates});
        // An empty std::function throws when called, so a test that sets no hook gets a window
        // that returns at once and leaves no flag.
        if (during) {
            during();
        }
    }
    struct Opening {
        bool modify;
        std::vector<qint32> dates;
    };
    std::vector<Opening> opened;
    std::function<void()> during;
};

// Lets a test decide what the calendar believes is on screen beside it, and counts the repaints
// the calendar asks for.
class StandInZoom : public ZoomedViews {
public:
    bool WeekViewShown() const override { return weekShown; }
    void LoadMonthlyAttendanceRecords() override { ++monthRepaints; }
    ZoomedMonthBounds ZoomedMonth() const override {
        // A first date of 0 gives bounds of 0 to 0, meaning no zoomed month. Any other value spans
        // 31 days, so 1 March gives 1 to 31 March.
        return {zoomFirstDate, zoomFirstDate == 0 ? 0 : zoomFirstDate + 30, {}};
    }
    bool weekShown = false;
    int monthRepaints = 0;
    qint32 zoomFirstDate = 0;
};

// The main window with Ann Smith of Sales and her vacation on 5, 6 and 9 March.
class RecordCommands : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = "English";
        Database& d = db.Db();
        Rows::FiscalYear(d, "2026", D(1, 1), D(12, 31));
        Rows::Department(d, "2026", "Sales");
        Rows::Employee(d, "2026", "Sales", "Smith", "Ann", "S1", 7.5f);
        Rows::Category(d, "2026", "Vacation", "Vacation");
        for (int day : {5, 6, 9}) {
            Record(D(3, day));
        }
        // The rows above are written before the calendar exists, and Form_Load comes last, once
        // both fakes and the date checks are in place.
        w = std::make_unique<Calendar>();
        auto door = std::make_unique<StandInRecordWindow>();
        // The raw pointer is taken before the move, which empties the unique_ptr. The calendar
        // owns the fake from then on, so the pointer is good only while w lives.
        window = door.get();
        w->SetRecordWindowDoor(std::move(door));
        auto zoomed = std::make_unique<StandInZoom>();
        zoom = zoomed.get();
        w->SetZoomedViews(std::move(zoomed));
        w->SetRecordChecks(std::make_unique<PickedDateChecks>(*w, w->PickState()));
        w->Form_Load();
    }
    // Writes straight to the table without telling the calendar, so a test can also use it from
    // the hook to play the part of a window that saves.
    qint64 Record(qint32 date) {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.familyName = "Smith";
        r.firstName = "Ann";
        r.employeeId = "S1";
        r.category = "Vacation";
        r.date = date;
        return Rows::Record(db.Db(), r);
    }
    void Choose(QComboBox* box, const QString& row) {
        const int index = box->findText(row);
        ASSERT_GE(index, 0) << row.toStdString();
        // Changing the index from code does not make Qt emit activated, which it keeps for a
        // user's choice, so the signal is sent by hand on the next line.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void SelectAnnAndVacation() {
        Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
        Choose(Box(*w, "cboCATEGORIES"), "Vacation");
    }
    // The cell is looked up from the grid by date, so the tests do not depend on where a month is
    // laid out.
    void ClickDate(qint32 date) { Click(*w, DateCellName(CalendarProbe(*w).Grid().FirstCellOf(date))); }
    bool Picked(qint32 date) {
        return CalendarProbe(*w).Grid().Cell(CalendarProbe(*w).Grid().FirstCellOf(date)).picked;
    }
    // Counts over all dates and categories. The fixture starts it at 3, and later expectations are
    // worked out from there.
    int Records() { return db.Scalar("SELECT count(*) FROM AttendanceRecords WHERE FamilyName = 'Smith'").toInt(); }

    // Members are destroyed in reverse order, so the calendar goes first and the answers, the
    // platform and the database outlive it. Keep db above w.
    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    std::unique_ptr<Calendar> w;
    StandInRecordWindow* window = nullptr;
    StandInZoom* zoom = nullptr;
};

TEST_F(RecordCommands, CreateWithoutAnEmployeeOrACategoryShowsTheMessageAndStartsNoMode) {
    G().gsFamilyName.clear();
    answers.Click("OK");
    ClickPastRules(*w, "cmdCREATE_RECORDS");  // past the disabled button: the command checks itself
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              QString::fromUtf8("You must first select an employee name from the «Employees» list!"));
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    // isVisibleTo asks whether the box would show if the calendar were shown, so the result does
    // not depend on the window being on screen.
    EXPECT_FALSE(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->isVisibleTo(w.get()));
    // With an employee chosen the command gets past its first check, and the missing category is
    // what stops it next.
    Choose(Box(*w, "cboEMPLOYEES"), SelectionController::EmployeeEntry("Smith", "Ann", "S1"));
    G().gsCategory.clear();
    answers.Click("OK");
    ClickPastRules(*w, "cmdCREATE_RECORDS");
    EXPECT_EQ(answers.messages[1].text,
              QString::fromUtf8("You must first select a category from the «Categories» list!"));
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
}

// Follows one create mode through three commits: with no date, with a window that asks for other
// dates, and with a window that has written records.
TEST_F(RecordCommands, CreatePicksUnderTheChecksAndReadsTheWindowsFlagsInOrder) {
    SelectAnnAndVacation();
    Click(*w, "cmdCREATE_RECORDS");
    ASSERT_EQ(CalendarProbe(*w).Mode(), CalendarMode::CreateRecords);
    EXPECT_TRUE(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")
                    ->toPlainText()
                    .startsWith("CLICK ON THE DATES WHERE ATTENDANCE RECORDS"));
    EXPECT_TRUE(Button(*w, "cmdCREATE_RECORDS")->isEnabled());
    EXPECT_FALSE(Button(*w, "cmdMODIFY_RECORDS")->isEnabled());
    EXPECT_FALSE(Box(*w, "cboEMPLOYEES")->isEnabled());
    // The flags hold -1 for true and 0 for false, so compare with -1 rather than 1.
    EXPECT_EQ(CalendarProbe(*w).Variables().miOperationInProgress, -1);

    // No date yet: the message, the mode goes on.
    answers.Click("OK");
    Click(*w, "cmdCREATE_RECORDS");
    EXPECT_EQ(answers.messages.back().text,
              "You must specify the dates under which attendance records are to be created!");
    EXPECT_TRUE(window->opened.empty());

    // Clicked as 11 then 10 March, yet the window is expected to receive 10 then 11: the dates are
    // handed over in date order, not click order.
    ClickDate(D(3, 11));
    ClickDate(D(3, 10));
    // Refusing here drops just this one date. The mode and the picks already made go on, as the
    // checks below show.
    answers.Click("Cancel operation");  // her vacation on the 9th
    ClickDate(D(3, 9));
    answers.Click("No");  // a Saturday
    ClickDate(D(3, 14));
    EXPECT_TRUE(Picked(D(3, 10)));
    EXPECT_FALSE(Picked(D(3, 9)));
    EXPECT_FALSE(Picked(D(3, 14)));

    // Re-select: the instructions again, the picks kept.
    window->during = [] { G().giChangeSelectedDates = -1; };
    Click(*w, "cmdCREATE_RECORDS");
    ASSERT_EQ(window->opened.size(), 1u);
    EXPECT_FALSE(window->opened[0].modify);
    EXPECT_EQ(window->opened[0].dates, (std::vector<qint32>{D(3, 10), D(3, 11)}));
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::CreateRecords);
    EXPECT_TRUE(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->isVisibleTo(w.get()));
    EXPECT_EQ(G().giChangeSelectedDates, 0);
    EXPECT_TRUE(Picked(D(3, 10)));

    // Written: the marks repainted, the picks cleared, the mode left.
    window->during = [this] {
        Record(D(3, 10));
        Record(D(3, 11));
        G().giRecordsCreated = -1;
    };
    Click(*w, "cmdCREATE_RECORDS");
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    EXPECT_FALSE(Picked(D(3, 10)));
    EXPECT_TRUE(CalendarProbe(*w).Grid().Cell(CalendarProbe(*w).Grid().FirstCellOf(D(3, 10))).marked);
    EXPECT_EQ(G().giRecordsCreated, 0);
    // A zero in the first slot means the list of selected dates is empty.
    EXPECT_EQ(G().glSelectedDates[0], 0);
    EXPECT_TRUE(Box(*w, "cboEMPLOYEES")->isEnabled());
    EXPECT_TRUE(answers.Done());
}

TEST_F(RecordCommands, ACancelledWindowResetsTheCalendarAndAZoomedMonthIsRepaintedAfterAWrite) {
    SelectAnnAndVacation();
    Click(*w, "cmdCREATE_RECORDS");
    ClickDate(D(3, 10));
    window->during = [] { G().giCancelOperation = -1; };
    Click(*w, "cmdCREATE_RECORDS");
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    EXPECT_EQ(G().giCancelOperation, 0);
    EXPECT_FALSE(Picked(D(3, 10)));

    // From here a zoomed month of 1 to 31 March is reported. The cancelled round ran with none,
    // and the final count of 1 shows it asked for no repaint.
    zoom->zoomFirstDate = D(3, 1);
    Click(*w, "cmdCREATE_RECORDS");
    ClickDate(D(3, 10));
    // No row is written here, so it is the flag alone that triggers the repaint.
    window->during = [] { G().giRecordsCreated = -1; };
    Click(*w, "cmdCREATE_RECORDS");
    EXPECT_EQ(zoom->monthRepaints, 1);
}

TEST_F(RecordCommands, TheWeekViewAndAClosedYearRefuseBothClicksAndLeaveTheModeAsItWas) {
    SelectAnnAndVacation();
    Click(*w, "cmdMODIFY_RECORDS");
    ASSERT_EQ(CalendarProbe(*w).Mode(), CalendarMode::ModifyRecords);
    // The mode is entered before the week view is switched on, so there is a running mode that the
    // refusals must leave alone.
    zoom->weekShown = true;
    answers.Click("OK").Click("OK");
    Click(*w, "cmdMODIFY_RECORDS");
    ClickPastRules(*w, "cmdREMOVE_RECORDS");  // past its disabled button while another mode runs
    EXPECT_EQ(answers.messages[0].title, "Sorry!...");
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::ModifyRecords);
    zoom->weekShown = false;
    // No date has been picked, yet the message is about the closed year: that check comes before
    // the one for missing dates.
    G().giFiscalYearActive = 0;
    answers.Click("OK");
    Click(*w, "cmdMODIFY_RECORDS");
    // Index 2, because the two week view refusals above already took 0 and 1.
    EXPECT_EQ(answers.messages[2].text,
              QStringLiteral("Fiscal year 2026 has been closed!\r\n\r\nYou can no longer add, "
                             "modify or remove records under that fiscal year."));
    EXPECT_TRUE(window->opened.empty());
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::ModifyRecords);
}

// Modify works on one record at a time, so a later pick replaces the earlier one instead of
// joining it.
TEST_F(RecordCommands, ModifyMovesItsSinglePickAndOpensTheWindowForIt) {
    SelectAnnAndVacation();
    Click(*w, "cmdMODIFY_RECORDS");
    EXPECT_EQ(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->toPlainText(),
              QString::fromUtf8("CLICK ON THE DATE OF THE RECORD TO BE MODIFIED AND THEN CLICK ON «MODIFY RECORD» "
                                "AGAIN.."));
    ClickDate(D(3, 10));  // not marked: nothing
    EXPECT_EQ(G().glSelectedDates[0], 0);
    ClickDate(D(3, 5));
    // Picking the 6th releases the 5th, and the window below receives the 6th alone.
    ClickDate(D(3, 6));
    EXPECT_FALSE(Picked(D(3, 5)));
    window->during = [] { G().giCancelOperation = -1; };
    Click(*w, "cmdMODIFY_RECORDS");
    ASSERT_EQ(window->opened.size(), 1u);
    EXPECT_TRUE(window->opened[0].modify);
    EXPECT_EQ(window->opened[0].dates, (std::vector<qint32>{D(3, 6)}));
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    EXPECT_TRUE(Button(*w, "cmdMODIFY_RECORDS")->isEnabled());
    EXPECT_TRUE(Button(*w, "cmdREMOVE_RECORDS")->isEnabled());
}

TEST_F(RecordCommands, RemoveCountsADateAnotherWorkstationEmptiedFirst) {
    // Switched on beforehand so that both halves can be seen: entering remove mode turns it off,
    // and leaving the mode brings back -1.
    G().giDisplayAttendanceRecords = -1;
    SelectAnnAndVacation();
    Click(*w, "cmdREMOVE_RECORDS");
    EXPECT_EQ(G().giDisplayAttendanceRecords, 0);
    answers.Click("OK");
    Click(*w, "cmdREMOVE_RECORDS");
    EXPECT_EQ(answers.messages[0].text, "You must select at least one attendance record to be removed!");
    ClickDate(D(3, 5));
    ClickDate(D(3, 9));
    // The remove icons are numbered from 1 while grid cells count from 0, hence the + 1.
    EXPECT_NE(
        w->findChild<QWidget*>(QStringLiteral("picREMOVE_%1").arg(CalendarProbe(*w).Grid().FirstCellOf(D(3, 9)) + 1)),
        nullptr);
    EXPECT_EQ(CalendarProbe(*w).Variables().miRemoveMarks, 2);
    // The row for 9 March vanishes after it was picked, so the calendar still holds two picks
    // while the table can give up just one.
    db.Db().Execute("DELETE FROM AttendanceRecords WHERE RecordDate = ?", {D(3, 9)});  // elsewhere, meanwhile
    answers.Click("Yes").Click("OK");
    Click(*w, "cmdREMOVE_RECORDS");
    ASSERT_EQ(answers.messages.size(), 3);
    // The date list keeps its separator after the last date, so the expected text ends in a comma
    // and a space.
    EXPECT_EQ(answers.messages[1].text, QStringLiteral("Remove the following record(s) from your database?\r\n\r\n"
                                                       "Employee: Ann Smith\r\nCategory: Vacation\r\nDate(s):  "
                                                       "05-Mar, 09-Mar, "));
    EXPECT_EQ(answers.messages[2].text, "1 records out of 2 have been removed!");
    // Of the three rows, one was deleted elsewhere and one by the command, which leaves 6 March.
    EXPECT_EQ(Records(), 1);
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    EXPECT_EQ(CalendarProbe(*w).Variables().miRemoveMarks, 0);
    EXPECT_FALSE(CalendarProbe(*w).Grid().Cell(CalendarProbe(*w).Grid().FirstCellOf(D(3, 5))).marked);
    EXPECT_EQ(G().giDisplayAttendanceRecords, -1);
}

// Two ways for a removal to come to nothing: the user declines it, or the database rejects it
// halfway through.
TEST_F(RecordCommands, RemoveAnsweredNoOrFailingDeletesNothing) {
    SelectAnnAndVacation();
    Click(*w, "cmdREMOVE_RECORDS");
    ClickDate(D(3, 5));
    answers.Click("No");
    Click(*w, "cmdREMOVE_RECORDS");
    EXPECT_EQ(Records(), 3);
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);

    // The trigger rejects 6 March alone. The date is written into the SQL text because SQLite
    // takes no bound parameters inside a trigger.
    db.Db().Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON AttendanceRecords WHEN OLD.RecordDate = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'locked'); END")
                        .arg(D(3, 6)));
    // Answering No left the mode, so this click enters it afresh instead of committing.
    Click(*w, "cmdREMOVE_RECORDS");
    ClickDate(D(3, 5));
    ClickDate(D(3, 6));
    answers.Click("Yes").Click("OK");
    Click(*w, "cmdREMOVE_RECORDS");
    EXPECT_EQ(answers.messages.back().picture, kPicturePaniquing);
    EXPECT_TRUE(answers.messages.back().text.contains("locked"));
    // The trigger would have let 5 March go, so a count still at 3 shows the removal is all or
    // nothing.
    EXPECT_EQ(Records(), 3);
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
}

// The year is changed through a second connection between picking and confirming, so the command
// must read it from the database at commit time and not rely on what the calendar loaded.
TEST_F(RecordCommands, RemoveFromAYearAnotherWorkstationClosedOrMovedDeletesNothing) {
    // A fourth record, early enough to fall outside the year once its start moves to February. The
    // count to keep is therefore 4.
    Record(D(1, 12));
    std::shared_ptr<Database> other = Database::Open(db.Path(), TempDatabase::Key());
    struct Case {
        const char* what;
        const char* sql;
        QString text;
    };
    // Adding 31 days moves 1 January to 1 February 2026 and 31 December to 31 January 2027. That
    // leaves 12 January outside and 5 March inside, yet neither may be deleted.
    const Case cases[] = {
        {"closed", "UPDATE FiscalYear SET Active = 0",
         "Fiscal year 2026 has been closed!\r\n\r\nYou can no longer add, modify or remove records under that "
         "fiscal year."},
        {"moved to February", "UPDATE FiscalYear SET StartDate = StartDate + 31, EndDate = EndDate + 31",
         "Fiscal year 2026 runs from 2026/02/01 to 2027/01/31!\r\n\r\n2026/01/12 lies outside that fiscal year: no "
         "attendance record can be added, modified or removed on that date under it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The calendar shows the year as it stood when it was laid out: open, from 1 January.
        SelectAnnAndVacation();
        Click(*w, "cmdREMOVE_RECORDS");
        ClickDate(D(1, 12));
        ClickDate(D(3, 5));
        other->Execute(c.sql);
        // Yes answers the confirmation, and OK closes the warning that follows it, so the refusal
        // is the second message.
        answers.Click("Yes").Click("OK");
        Click(*w, "cmdREMOVE_RECORDS");
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[1].title, "Unable to proceed!...");
        EXPECT_EQ(answers.messages[1].text, c.text);
        EXPECT_EQ(answers.messages[1].picture, kPictureWarning);
        // Emptied so that the size and index checks hold again for the next case.
        answers.messages.clear();
        EXPECT_EQ(Records(), 4);
        EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
        EXPECT_EQ(CalendarProbe(*w).Variables().miRemoveMarks, 0);
        // Puts the year back as the fixture made it, so the next case starts from an open year
        // beginning on 1 January.
        other->Execute("UPDATE FiscalYear SET Active = 1, StartDate = ?, EndDate = ?", {D(1, 1), D(12, 31)});
    }
}

// The restriction is switched on after a date is already picked, so remove is refused at its
// commit and not just on entry.
TEST_F(RecordCommands, ARestrictedUserIsRefusedAtEveryCommitEvenWhenCalledDirectly) {
    SelectAnnAndVacation();
    Click(*w, "cmdREMOVE_RECORDS");
    ClickDate(D(3, 5));
    G().giRestrictWithPassword = -1;
    G().gsUsername = "CLERK";
    answers.Click("OK").Click("OK").Click("OK");
    ClickPastRules(*w, "cmdREMOVE_RECORDS");
    ClickPastRules(*w, "cmdCREATE_RECORDS");
    ClickPastRules(*w, "cmdMODIFY_RECORDS");
    // Three clicks give exactly three messages, so remove is refused before its confirmation
    // question is asked.
    ASSERT_EQ(answers.messages.size(), 3);
    for (const ShownMessage& m : answers.messages) {
        EXPECT_EQ(m.title, "Action not authorized!...");
    }
    EXPECT_EQ(Records(), 3);
    EXPECT_TRUE(window->opened.empty());
}

TEST_F(RecordCommands, FrenchInstructionsAndMessages) {
    // The language is changed after the form has loaded, so the command has to look it up when it
    // builds the message.
    G().gsLanguage = QString::fromUtf8("Français");
    G().gsFamilyName.clear();
    answers.Click("OK");
    ClickPastRules(*w, "cmdCREATE_RECORDS");  // past the disabled button: the command checks itself
    EXPECT_EQ(answers.messages[0].title, "Mise en garde!...");
    EXPECT_EQ(answers.messages[0].text,
              QString::fromUtf8("Vous devez d'abord sélectionner un employé dans la liste des employés!"));
}

}  // namespace

namespace {

// The interface stays in English while the categories carry French names, so the icons must find
// their category under either language.
TEST_F(RecordCommands, TimeBankIconsSelectFrenchNamedCategoriesAndRestInertWhileDatesArePicked) {
    for (const char* name : {"Temps accumulé", "Temps emprunté", "Temps réclâmé", "Temps payé"}) {
        Rows::CategoryRow c;
        c.year = "2026";
        c.category = QString::fromUtf8(name);
        c.systemRestricted = true;
        c.absence = false;
        Rows::Category(db.Db(), c);
    }
    // The rows were added after Form_Load, so the list and the flag checked next are out of date
    // until the categories are loaded again.
    Services(*w).LoadCategories();
    ASSERT_EQ(G().giTimeBankCategoriesExist, -1);
    SelectAnnAndVacation();
    Click(*w, "imgTIME_CLAIMED");
    EXPECT_EQ(G().gsCategory, QString::fromUtf8("Temps réclâmé"));
    EXPECT_EQ(Box(*w, "cboCATEGORIES")->currentText(), QString::fromUtf8("Temps réclâmé"));
    EXPECT_EQ(CalendarProbe(*w).Variables().miCategoryTyped, 0);

    for (const char* enter : {"cmdCREATE_RECORDS", "cmdMODIFY_RECORDS", "cmdREMOVE_RECORDS", "imgUPDATE_HOLIDAYS"}) {
        ClickPastRules(*w, enter);
        ASSERT_NE(CalendarProbe(*w).Mode(), CalendarMode::None);
        // A different icon from the one clicked before the loop, so a selection that did get
        // through would change gsCategory and be noticed.
        Click(*w, "imgTIME_PAID");
        EXPECT_EQ(G().gsCategory, QString::fromUtf8("Temps réclâmé"));
        // Cancelling returns the calendar to no mode, which lets the next command in the list
        // enter its own.
        Click(*w, "cmdCANCEL");
    }
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(RecordCommands, WithoutTimeBankCategoriesTheIconsExplainThemWithTheirPicture) {
    SelectAnnAndVacation();
    // One answer for each of the next two clicks: No closes the first explanation, Yes the second.
    answers.Click("No").Click("Yes");
    Click(*w, "imgTIME_BORROWED");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(
        QString::fromUtf8("The category «Time borrowed» is one of the four special categories")));
    EXPECT_EQ(answers.messages[0].picture, kPictureAlternate);
    EXPECT_EQ(answers.messages[0].alternatePicture, Services(*w).IconPath("imgTIME_BORROWED"));
    EXPECT_EQ(G().gsCategory, "Vacation");
    // Yes, and no category added: nothing is selected; the next click explains again.
    Click(*w, "imgTIME_BORROWED");
    EXPECT_EQ(G().gsCategory, "Vacation");
    // The buttons are translated too, so the scripted answer must be the French label once the
    // language is switched.
    answers.Click("Non");
    G().gsLanguage = QString::fromUtf8("Français");
    Click(*w, "imgTIME_PAID");
    EXPECT_TRUE(answers.messages[2].text.startsWith(
        QString::fromUtf8("La catégorie «Temps payé» est l'une des quatre catégories")));
}

}  // namespace
