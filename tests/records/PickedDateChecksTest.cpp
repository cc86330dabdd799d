/*
 * Exercises the checks made when a date is picked in the year grid, using a temporary database and
 * message boxes with scripted answers. A test prepares rows and program state, queues the answers
 * in the order the boxes will appear, then calls Stops with one check and a date. Stops hands the
 * pick over through the fixture's own fields, to which the checks object holds references, and
 * reads the verdict back from stopProcess. The tests then compare the recorded messages and the
 * rows left in the database.
 */
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "records/PickedDateChecks.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "views/YearGrid.h"

namespace {

// The year is fixed to the fiscal year that SetUp creates. The weekdays expected in the messages,
// such as Thursday for March 5, depend on it.
qint32 D(int m, int d) {
    return DateSerial(2026, m, d);
}

// Ann Smith of Sales (group Desk), working Monday to Friday, picking dates under Vacation.
class PickedDate : public ::testing::Test {
protected:
    // Several tests switch the language, category or group through G(), so these are set again
    // before each test.
    void SetUp() override {
        ProgramState& g = G();
        g.gsLanguage = "English";
        g.gsFiscalYear = "2026";
        g.gsDepartment = "Sales";
        g.gsFamilyName = "Smith";
        g.gsFirstName = "Ann";
        g.gsEmployeeID = "S1";
        g.gsGroupName = "Desk";
        g.gsCategory = "Vacation";
        g.giConstitutesAnAbsence = -1;
        // The grid has to be laid before any pick, because Stops asks it for the cell of a date.
        grid.Lay(D(1, 1), D(12, 31));
        // The assignment overwrites the elements in place, so the seven pointers that checks
        // received at construction remain valid.
        worksOn = {0, -1, -1, -1, -1, -1, 0};
        // The removal tests depend on this row: records can be removed while the year is open, and
        // one test closes it by setting Active to 0.
        Rows::FiscalYear(db.Db(), "2026", D(1, 1), D(12, 31));
    }
    // Runs one check for a date and tells whether it stopped the pick.
    bool Stops(void (PickedDateChecks::*check)(), qint32 date) {
        // A check takes no date argument. It learns the date from the clicked cell, so the date is
        // first turned into a cell of the grid.
        clickedCell = static_cast<qint16>(grid.FirstCellOf(date));
        // Cleared before each run, since a test calls Stops several times and a stop from an
        // earlier pick would otherwise be read again.
        stopProcess = 0;
        (checks.*check)();
        // The flag is compared with -1, the value that stands for true in this state, not with
        // just any nonzero value.
        return stopProcess == -1;
    }
    // Another id makes the row belong to a colleague in the same group. The name stays Ann Smith,
    // so the ID alone tells the two apart.
    qint64 Record(const QString& category, qint32 date, float hours, bool wholeDay, const QString& id = "S1") {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.groupName = "Desk";
        r.familyName = "Smith";
        r.firstName = "Ann";
        r.employeeId = id;
        r.category = category;
        r.date = date;
        r.timeEntered = hours;
        r.wholeDay = wholeDay;
        return Rows::Record(db.Db(), r);
    }
    // Counts S1's rows in every category, so 0 means that the date was emptied completely.
    int RecordsOn(qint32 date) {
        return db.Scalar("SELECT count(*) FROM AttendanceRecords WHERE RecordDate = ? AND EmployeeID = 'S1'", {date})
            .toInt();
    }
    // Creates the group's minimum and the employees S1 up to the given size, so Group(5, 3) gives
    // S1 to S5 with a minimum of 3. S1 is the employee who picks the dates and counts as a member.
    void Group(int size, int minimum) {
        // The two lists run in parallel: the first minimum belongs to the first group and is the
        // MinimumGroup1 that a later test sets to 0.
        Rows::Department(db.Db(), "2026", "Sales", {"Desk"}, {minimum});
        for (int i = 1; i <= size; ++i) {
            Rows::EmployeeRow e;
            e.year = "2026";
            e.department = "Sales";
            e.groupName = "Desk";
            e.familyName = "Smith";
            e.firstName = "Ann";
            e.employeeId = QStringLiteral("S%1").arg(i);
            Rows::Employee(db.Db(), e);
        }
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    StandInCalendar services;
    YearGrid grid;
    // The pick as the main window keeps it.
    qint16 clickedCell = 0;
    std::array<qint16, 7> worksOn{};  // Sunday first
    qint16 stopProcess = 0;
    // Stops leaves this one alone, so a warning given at one pick is still remembered at the next.
    qint16 groupWarningShown = 0;
    // Declared last because members are built in order of declaration, and this one takes
    // references and pointers to those above it.
    PickedDateChecks checks{
        services,
        {grid,
         clickedCell,
         {&worksOn[0], &worksOn[1], &worksOn[2], &worksOn[3], &worksOn[4], &worksOn[5], &worksOn[6]},
         stopProcess,
         groupWarningShown}};
};

TEST_F(PickedDate, OtherRecordsAreListedAndRemovedOnRequest) {
    Record("Vacation", D(3, 5), 7.5f, true);
    // 2.5 hours are listed as 02:30, whereas the whole-day record shows words instead of its 7.5
    // hours.
    Record("Sick", D(3, 5), 2.5f, false);
    answers.Click("Remove those records");
    EXPECT_FALSE(Stops(&PickedDateChecks::AreThereOtherRecordsOnThisDate, D(3, 5)));
    // A removal that succeeds brings no second box.
    ASSERT_EQ(answers.messages.size(), 1);
    const ShownMessage& m = answers.messages[0];
    EXPECT_EQ(m.title, "Warning!...");
    EXPECT_EQ(m.text, QStringLiteral("The following attendance records have been found for Ann Smith on Thursday, "
                                     "March 5, 2026:\r\n\r\n -  Category:  Vacation ...... Duration:  Whole day\r\n"
                                     " -  Category:  Sick ...... Duration:  02:30\r\n\r\nSelect one of the following "
                                     "options:"));
    EXPECT_EQ(m.captions, (QStringList{"Remove those records", "Add record anyway", "Cancel operation"}));
    EXPECT_EQ(RecordsOn(D(3, 5)), 0);
}

TEST_F(PickedDate, OtherRecordsKeptByAddAnywayAndStoppedByCancelOrClosing) {
    Record("Sick", D(3, 5), 2.5f, false);
    // The three answers serve three picks of the same date, one each. -1 closes the box without a
    // button, which has the same effect as cancelling.
    answers.Click("Add record anyway").Click("Cancel operation").Click(-1);
    EXPECT_FALSE(Stops(&PickedDateChecks::AreThereOtherRecordsOnThisDate, D(3, 5)));
    EXPECT_TRUE(Stops(&PickedDateChecks::AreThereOtherRecordsOnThisDate, D(3, 5)));
    EXPECT_TRUE(Stops(&PickedDateChecks::AreThereOtherRecordsOnThisDate, D(3, 5)));
    EXPECT_EQ(RecordsOn(D(3, 5)), 1);
    // A date without records passes silently.
    EXPECT_FALSE(Stops(&PickedDateChecks::AreThereOtherRecordsOnThisDate, D(3, 6)));
    EXPECT_EQ(answers.messages.size(), 3);
}

TEST_F(PickedDate, FrenchLinesKeepWholeDayInEnglish) {
    G().gsLanguage = "Français";
    // The category is listed as it is stored, so the row itself has to carry the French name.
    Record("Vacances", D(3, 5), 7.5f, true);
    answers.Click(QString::fromUtf8("Créer entrée additionnelle"));
    EXPECT_FALSE(Stops(&PickedDateChecks::AreThereOtherRecordsOnThisDate, D(3, 5)));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(
        answers.messages[0].text.contains(QString::fromUtf8(" -  Catégorie:  Vacances ...... Durée:  Whole day\r\n")));
    EXPECT_EQ(answers.messages[0].title, "Mise en garde!...");
}

TEST_F(PickedDate, ARemovalIntoAYearAnotherWorkstationClosedIsRefusedAndStopsThePick) {
    Record("Sick", D(3, 5), 2.5f, false);
    // The year is closed over a second connection to the same file. Nothing in the program state
    // changes, so the refusal has to come from the table.
    std::shared_ptr<Database> other = Database::Open(db.Path(), TempDatabase::Key());
    other->Execute("UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = '2026'");
    // The second answer dismisses the refusal that follows the request to remove.
    answers.Click("Remove those records").Click("OK");
    EXPECT_TRUE(Stops(&PickedDateChecks::AreThereOtherRecordsOnThisDate, D(3, 5)));
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "Unable to proceed!...");
    EXPECT_EQ(answers.messages[1].text,
              "Fiscal year 2026 has been closed!\r\n\r\nYou can no longer add, modify or remove records under that "
              "fiscal year.");
    EXPECT_EQ(RecordsOn(D(3, 5)), 1);
}

TEST_F(PickedDate, ARemovalThatFailsIsReportedWithNoneRemovedAndTheDatePasses) {
    Record("Sick", D(3, 5), 2.5f, false);
    // The trigger makes the DELETE itself fail while reads still work, so the records are listed
    // as usual. Its text comes back as the end of the message.
    db.Db().Execute(
        "CREATE TRIGGER refuse BEFORE DELETE ON AttendanceRecords BEGIN SELECT RAISE(ABORT, 'locked'); END");
    answers.Click("Remove those records").Click("OK");
    // A failed removal lets the pick go on, unlike a closed year or a missing authorization, which
    // both stop it.
    EXPECT_FALSE(Stops(&PickedDateChecks::AreThereOtherRecordsOnThisDate, D(3, 5)));
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[1].text.startsWith(
        "The conflicting attendance records COULD NOT all be removed (0 removed out of 1)!"));
    EXPECT_TRUE(answers.messages[1].text.endsWith(" - locked"));
    EXPECT_EQ(RecordsOn(D(3, 5)), 1);
}

TEST_F(PickedDate, ARestrictedUserCannotRemoveTheListedRecords) {
    Record("Sick", D(3, 5), 2.5f, false);
    // -1 switches the restriction on. The records are still listed and the button is offered; the
    // refusal comes once it is clicked.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "CLERK";
    answers.Click("Remove those records").Click("OK");
    EXPECT_TRUE(Stops(&PickedDateChecks::AreThereOtherRecordsOnThisDate, D(3, 5)));
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "Action not authorized!...");
    EXPECT_EQ(RecordsOn(D(3, 5)), 1);
}

TEST_F(PickedDate, NonWorkingDaysAreAskedByTheirWeekday) {
    // The answers must match the button captions of their box, so the second is French, for the
    // pick made after the language changes.
    answers.Click("No").Click("Oui");
    EXPECT_TRUE(Stops(&PickedDateChecks::DoesEmployeeWorkOnThatDay, D(3, 7)));  // a Saturday
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("You are about to create an attendance record on a Saturday for Ann Smith. According to "
                             "your records, this employee doesn't work that day!\r\n\r\nProceed anyway?"));
    G().gsLanguage = "Français";
    EXPECT_FALSE(Stops(&PickedDateChecks::DoesEmployeeWorkOnThatDay, D(3, 8)));
    EXPECT_TRUE(
        answers.messages[1].text.startsWith(QString::fromUtf8("Vous vous apprêtez à créer une absence un "
                                                              "dimanche pour Ann Smith.")));
    EXPECT_EQ(answers.messages[1].buttons, 9);
    // A working day, and every day of an employee with irregular days, pass silently.
    EXPECT_FALSE(Stops(&PickedDateChecks::DoesEmployeeWorkOnThatDay, D(3, 9)));
    // With Sunday and Saturday added all seven flags are -1, so the Saturday that was questioned
    // above now passes.
    worksOn[0] = worksOn[6] = -1;
    EXPECT_FALSE(Stops(&PickedDateChecks::DoesEmployeeWorkOnThatDay, D(3, 7)));
    EXPECT_EQ(answers.messages.size(), 2);
}

TEST_F(PickedDate, HolidaysAreAskedWithTheirName) {
    // The angle brackets show that the name reaches the message as it is, without being taken for
    // markup.
    Rows::Holiday(db.Db(), "Spring <day>", D(3, 9));
    answers.Click(-1).Click("Yes");
    EXPECT_TRUE(Stops(&PickedDateChecks::IsThisAHoliday, D(3, 9)));  // closed without a button: No
    EXPECT_FALSE(Stops(&PickedDateChecks::IsThisAHoliday, D(3, 9)));
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("You are about to create an attendance record on Monday, March 9, 2026 which is a "
                             "holiday (Spring <day>)!\r\n\r\nProceed anyway?"));
    EXPECT_FALSE(Stops(&PickedDateChecks::IsThisAHoliday, D(3, 10)));
    EXPECT_EQ(answers.messages.size(), 2);
}

TEST_F(PickedDate, AFailedReadShowsTheErrorAndStopsThePick) {
    // Without the table the query fails. The check must not take that for a day without a holiday,
    // so it stops the pick.
    db.Db().Execute("DROP TABLE Holidays");
    answers.Click("OK");
    EXPECT_TRUE(Stops(&PickedDateChecks::IsThisAHoliday, D(3, 9)));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].picture, kPicturePaniquing);
    EXPECT_TRUE(answers.messages[0].text.contains("Holidays"));
}

TEST_F(PickedDate, MinimumStaffAsksWhenTheGroupWouldFallUnderIt) {
    Group(5, 3);
    Record("Vacation", D(3, 5), 7.5f, true, "S2");
    EXPECT_FALSE(Stops(&PickedDateChecks::WillItAffectTheGroup, D(3, 5)));  // 5 - 1 = 4 is above 3
    EXPECT_TRUE(answers.messages.empty());
    // Two absences leave 5 - 2 = 3, just the minimum, and Ann's own would bring it down to 2. With
    // one absence she still left 3 behind, so nothing was asked.
    Record("Sick", D(3, 5), 7.5f, true, "S3");
    answers.Click("No");
    EXPECT_TRUE(Stops(&PickedDateChecks::WillItAffectTheGroup, D(3, 5)));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              QString::fromUtf8("2 employees from the group «Desk» are absent on Thursday, March 5, 2026!\r\n\r\nIf "
                                "you let Ann Smith take time off on that date, your minimum staff requirement (3 "
                                "employees) will not be met.\r\n\r\nProceed anyway?"));
    // Time paid and time accumulated are no absences of the group.
    G().gsCategory = "Time paid";
    // The same date and the same two absences pass now, because the category being recorded
    // decides whether the group is checked.
    EXPECT_FALSE(Stops(&PickedDateChecks::WillItAffectTheGroup, D(3, 5)));
    EXPECT_EQ(answers.messages.size(), 1);
}

TEST_F(PickedDate, ASmallGroupIsWarnedOncePerModeAndAMissingGroupAtEveryPick) {
    // Two members can't meet a minimum of 3 even with nobody absent. This is reported as a warning
    // to acknowledge and doesn't stop the pick.
    Group(2, 3);
    answers.Click("OK");
    EXPECT_FALSE(Stops(&PickedDateChecks::WillItAffectTheGroup, D(3, 5)));
    // Silent because the first pick set groupWarningShown to -1.
    EXPECT_FALSE(Stops(&PickedDateChecks::WillItAffectTheGroup, D(3, 6)));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(
        QString::fromUtf8("The minimum staff required for the group «Desk» is 3 employees. However, you have only "
                          "associated 2 employees to that group!")));
    EXPECT_EQ(groupWarningShown, -1);

    // No group of this name exists in the department. Its message ignores groupWarningShown, which
    // is still -1 here, so two picks add two messages to the first one.
    G().gsGroupName = "Gone";
    answers.Click("OK").Click("OK");
    EXPECT_FALSE(Stops(&PickedDateChecks::WillItAffectTheGroup, D(3, 5)));
    EXPECT_FALSE(Stops(&PickedDateChecks::WillItAffectTheGroup, D(3, 6)));
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_TRUE(answers.messages[2].text.startsWith("The group in which Ann Smith belongs (Gone) could not be found"));
}

TEST_F(PickedDate, AGroupAtItsMinimumAsksWithNobodyAbsentAndAZeroMinimumNever) {
    // The size equals the minimum, so the small-group warning doesn't apply, but Ann's absence
    // would leave 3 - 1 = 2.
    Group(3, 3);
    answers.Click("Yes");
    EXPECT_FALSE(Stops(&PickedDateChecks::WillItAffectTheGroup, D(3, 5)));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QString::fromUtf8("0 employees from the group «Desk»")));
    db.Db().Execute("UPDATE Departments SET MinimumGroup1 = 0");
    EXPECT_FALSE(Stops(&PickedDateChecks::WillItAffectTheGroup, D(3, 5)));
    EXPECT_EQ(answers.messages.size(), 1);
}

}  // namespace
