/*
 * Runs the attendance and time-bank lists against a temporary database and compares the finished
 * grid, cell by cell, with the expected text. A test writes categories, employees and records
 * first, then calls Run, which passes the database and the inputs to AttendanceList and keeps the
 * resulting grid in the fixture. An empty reason means that the list was built; other text is the
 * message for the user, and a failing read arrives as a DatabaseError. Body flattens the grid into
 * strings, so one comparison covers row kinds, order and cell text. The time-bank fixture builds
 * on the first one but replaces its restricted category, so that its tests choose the language in
 * which the names are stored.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/generators/AttendanceLists.h"
#include "reports/generators/ReportInputs.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"

// Readable failures.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The year is fixed to the fiscal year the rows use. The weekdays expected in the lists depend on
// it: 2 March 2026 is a Monday.
qint32 Day(int month, int day) {
    return DayNumber(QDate(2026, month, day));
}

// Enough for a global list, since no employee is selected. The letter width is handed over as a
// plain number rather than measured.
ReportInputs Inputs(bool english = true) {
    ReportInputs in;
    in.fiscalYear = QStringLiteral("2026");
    in.english = english;
    in.letterXWidthTwips = 100;
    return in;
}

// Inputs for an individual list. The hours per day come from the caller, not from the employee's
// row, so a test has to pass the same figure to both if they are to agree. The group stays unset
// unless the test fills it in.
ReportInputs Selected(const QString& department, const QString& family, const QString& first, const QString& id,
                      float hours) {
    ReportInputs in = Inputs();
    in.department = department;
    in.familyName = family;
    in.firstName = first;
    in.employeeID = id;
    in.hoursPerWorkingDay = hours;
    return in;
}

// Only builds the row; Rows::Record writes it. Group, multiplicator, excused flag and restriction
// keep the builder's defaults, so a test changes the returned row before writing it. An untouched
// row is listed as excused, with "Yes" in the sixth column.
Rows::RecordRow Record(const QString& department, const QString& family, const QString& first, const QString& id,
                       const QString& category, qint32 date, float hours) {
    Rows::RecordRow r;
    r.year = QStringLiteral("2026");
    r.department = department;
    r.familyName = family;
    r.firstName = first;
    r.employeeId = id;
    r.category = category;
    r.date = date;
    r.timeEntered = hours;
    return r;
}

// The grid's rows below the titles, each "kind|cell 0|...", merged rows by their first cell and
// the total's value in the last column.
QStringList Body(const ReportGrid& grid) {
    QStringList rows;
    // Row 0 holds the column titles, so a grid without any listed record gives an empty list here.
    for (int r = 1; r < grid.Rows(); ++r) {
        switch (grid.KindForPrinting(r)) {
            case ReportRowKind::Heading:
                rows << QStringLiteral("H|") + grid.CellAt(r, 0).text;
                break;
            case ReportRowKind::Total:
                // The label is repeated in the cells it spans, so only the first and the last cell
                // are taken; joining them all would repeat the label.
                rows << QStringLiteral("T|") + grid.CellAt(r, 0).text + QLatin1Char('|') +
                            grid.CellAt(r, grid.Cols() - 1).text;
                break;
            // Every column is kept. The cells after the first carry their own leading blank, which
            // is why the expected strings read "| Monday| 08:00".
            default: {
                QStringList cells;
                for (int c = 0; c < grid.Cols(); ++c) {
                    cells << grid.CellAt(r, c).text;
                }
                rows << QStringLiteral("D|") + cells.join(QLatin1Char('|'));
            }
        }
    }
    return rows;
}

// GoogleTest builds a new fixture for each test, so the database starts empty and a test sees only
// the rows of SetUp and its own.
class AttendanceListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Rows::Category(db.Db(), "2026", "Sick leave");
        // The key is "Vacation", the shown name "Holidays", and records carry the shown name.
        // Sorting by key puts this category after "Sick leave", sorting by shown name would put it
        // before, so the expected block order tells the two apart.
        Rows::Category(db.Db(), "2026", "Vacation", "Holidays");
        Rows::CategoryRow bank;
        bank.year = "2026";
        bank.category = "Time accumulated";
        // A restricted category is one the ordinary lists must leave out; the time-bank lists are
        // the ones that show it.
        bank.systemRestricted = true;
        Rows::Category(db.Db(), bank);
    }
    // The hours per day decide how a total is shown: 8 turns 8 hours into one day, 0 leaves the
    // total in hours. An inactive employee can own records but is not listed.
    void Employee(const QString& department, const QString& group, const QString& family, const QString& first,
                  const QString& id, float hours, bool active = true) {
        Rows::EmployeeRow e;
        e.year = "2026";
        e.department = department;
        e.groupName = group;
        e.familyName = family;
        e.firstName = first;
        e.employeeId = id;
        e.hoursPerWorkingDay = hours;
        e.active = active;
        Rows::Employee(db.Db(), e);
    }
    QString Run(const AttendanceListMember& member, const ReportInputs& in = Inputs()) {
        ReportRun run(services);
        const QString reason = AttendanceList(run, db.Db(), in, member);
        // Taken whether or not there is a reason, so a test can also look at the grid after a
        // refusal. The run is local, so the grid has to leave it here; if AttendanceList throws,
        // the fixture keeps the grid of the call before.
        grid = run.TakeGrid();
        return reason;
    }
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
    ReportGrid grid;
};

}  // namespace

// Headings stand only over listed rows; blocks come in the order of the categories' keys under
// their shown names; records match the employee whatever group they were written under.
TEST_F(AttendanceListsTest, GlobalListHeadsOnlyWhatItListsAndKeepsTheKeysOrder) {
    Employee("Sales", "", "Abel", "Zed", "E-5", 8);  // no record: his heading is dropped
    Employee("Sales", "East", "Roy", "Marc", "E-2", 8);
    // With 0 hours per day there is no day length to divide by, so her 16.5 hours stay 16:30 in
    // the total.
    Employee("Sales", "East", "Tremblay", "Anne", "E-1", 0);
    Employee("Accounts", "", "Nobody", "Ned", "E-9", 8);  // no record either
    // Written first but listed second: the blocks do not follow the order of writing.
    Rows::Record(db.Db(), Record("Sales", "Roy", "Marc", "E-2", "Holidays", Day(3, 2), 8));
    Rows::Record(db.Db(), Record("Sales", "Roy", "Marc", "E-2", "Sick leave", Day(2, 10), 7.5f));
    Rows::RecordRow old = Record("Sales", "Tremblay", "Anne", "E-1", "Sick leave", Day(1, 5), 16.5f);
    // The employee belongs to East while her record says West. It must still be listed, under the
    // East heading.
    old.groupName = "West";
    Rows::Record(db.Db(), old);
    // A restricted record of a listed employee: it may neither open a block nor add to a total.
    Rows::RecordRow bank = Record("Sales", "Roy", "Marc", "E-2", "Time accumulated", Day(1, 6), 2);
    bank.systemRestricted = true;
    Rows::Record(db.Db(), bank);

    ASSERT_EQ(Run(GlobalListAll()), "");
    // Marc's 7.5 hours are less than his 8-hour day and stay 07:30, while his 8 holiday hours make
    // exactly one day with 00:00 left. Anne follows under the same department heading, which is
    // not repeated.
    EXPECT_EQ(Body(grid), (QStringList{
                              "H|SALES ... East",
                              "H|Roy, Marc .... Sick leave",
                              "D|2026/02/10| Tuesday| 07:30| ---- | ---- |  Yes| -----",
                              "T|TOTAL  -  SICK LEAVE:|07:30",
                              "H|Roy, Marc .... Holidays",
                              "D|2026/03/02| Monday| 08:00| ---- | ---- |  Yes| -----",
                              "T|TOTAL  -  HOLIDAYS:|1 days 00:00",
                              "H|Tremblay, Anne .... Sick leave",
                              "D|2026/01/05| Monday| 16:30| ---- | ---- |  Yes| -----",
                              "T|TOTAL  -  SICK LEAVE:|16:30",
                          }));
    EXPECT_EQ(grid.title, "Global list of ALL attendance records");
    EXPECT_EQ(grid.subTitle, "Fiscal year 2026");
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_TRUE(grid.portrait);
}

TEST_F(AttendanceListsTest, TotalsShowDaysByEachEmployeesOwnHours) {
    // One record per case, so its hours are also the total of the block.
    struct Case {
        float hoursPerDay;
        float total;
        bool english;
        const char* shown;
    };
    // With 8 hours a day, 16.5 hours are two days and half an hour, 8 hours are one full day, and
    // 7.5 hours stay below a day and keep the plain form. With 0 hours a day nothing is converted.
    // The language changes the word for days only, and one day still reads "1 days".
    const Case cases[] = {
        {8, 16.5f, true, "2 days 00:30"},   {8, 8, true, "1 days 00:00"}, {8, 7.5f, true, "07:30"},
        {0, 16.5f, true, "16:30"},          {0, 8, true, "08:00"},        {8, 16.5f, false, "2 jours 00:30"},
        {7.5f, 7.5f, true, "1 days 00:00"},
    };
    for (const Case& c : cases) {
        // A new database for each case; in a shared one the records of earlier cases would add up
        // in the same block.
        TempDatabase fresh;
        Rows::Category(fresh.Db(), "2026", "Sick leave");
        Rows::Employee(fresh.Db(), "2026", "Sales", "Roy", "Marc", "E-2", c.hoursPerDay);
        Rows::Record(fresh.Db(), Record("Sales", "Roy", "Marc", "E-2", "Sick leave", Day(3, 2), c.total));
        ReportRun run(services);
        ASSERT_EQ(AttendanceList(run, fresh.Db(), Inputs(c.english), GlobalListAll()), "");
        // The grid is read from the run itself, because the fixture's Run would query the
        // fixture's own database instead of this one.
        const QStringList body = Body(run.Grid());
        ASSERT_EQ(body.size(), 4) << "heading, block, record, total";
        // The row reads "T|label|value", so the section from index 2 on is the value alone.
        EXPECT_EQ(body[3].section(QLatin1Char('|'), 2), U(c.shown)) << c.hoursPerDay << " " << c.total;
    }
}

TEST_F(AttendanceListsTest, CellsOfARecord) {
    Employee("Sales", "", "Roy", "Marc", "E-2", 8);
    Rows::RecordRow r = Record("Sales", "Roy", "Marc", "E-2", "Sick leave", Day(3, 2), 0);
    r.justified = false;
    // "Back", the TAB, "late" and the blank make 10 characters, so a cut at 45 leaves 35 of the 50
    // letters.
    r.comment = QStringLiteral("Back\tlate ") + QString(50, QLatin1Char('x'));
    const qint64 id = Rows::Record(db.Db(), r);
    // Times are stored as fractions of a day: 8/24 is 08:00 and 15.5/24 is 15:30. The division is
    // done in single precision and then widened, so the stored values carry that rounding and must
    // still be shown as the exact minute.
    db.Db().Execute("UPDATE AttendanceRecords SET StartTime = ?, EndTime = ? WHERE rowid = ?",
                    {static_cast<double>(8.0f / 24), static_cast<double>(15.5f / 24), id});
    Rows::RecordRow unset = Record("Sales", "Roy", "Marc", "E-2", "Sick leave", Day(3, 3), 0);
    unset.justified = false;
    const qint64 second = Rows::Record(db.Db(), unset);
    // Only the end is set, to noon. Without a start the row shows dashes in both time columns.
    db.Db().Execute("UPDATE AttendanceRecords SET EndTime = 0.5 WHERE rowid = ?", {second});

    ASSERT_EQ(Run(GlobalListAll()), "");
    const QStringList body = Body(grid);
    // Asserted before the rows are indexed, since a shorter list would make body[3] an access out
    // of range.
    ASSERT_EQ(body.size(), 4) << "no total: the block adds up to 0";
    EXPECT_EQ(body[2], "D|2026/03/02| Monday| 00:00| 08:00| 15:30|  No| Back late " + QString(35, 'x'))
        << "the TAB a blank in its own cell, the comment cut at 45";
    EXPECT_EQ(body[3], "D|2026/03/03| Tuesday| 00:00| ---- | ---- |  No| -----");
}

TEST(AttendanceListTexts, DatesTimesAndComments) {
    EXPECT_EQ(ListDateText(DayNumber(QDate(2026, 3, 2)), "-"), "2026-03-02");
    EXPECT_EQ(ListDateText(DayNumber(QDate(2026, 12, 31)), "/"), "2026/12/31");
    EXPECT_EQ(ListShortTime(8.0f / 24), "08:00");
    EXPECT_EQ(ListShortTime(15.5f / 24), "15:30");
    // Zero is midnight to this function; the dashes for a time that was not set are the list's own
    // choice.
    EXPECT_EQ(ListShortTime(0), "00:00");
    // 23.9999 hours is 23:59:59.64, which rounds up to 24:00:00 and so wraps to midnight.
    EXPECT_EQ(ListShortTime(23.9999f / 24), "00:00") << "to the nearest second, past midnight";
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two code units
    // 43 letters and the pair's two code units make exactly 45, so the pair stays and the "b"
    // goes.
    EXPECT_EQ(ListComment(QString(43, 'a') + pair + "b"), QString(43, 'a') + pair);
    // Here the pair takes units 45 and 46, and a cut at 45 would split it. The whole character is
    // dropped, leaving 44.
    EXPECT_EQ(ListComment(QString(44, 'a') + pair), QString(44, 'a')) << "never half a pair";
    EXPECT_EQ(ListComment(QString(60, 'c')), QString(45, 'c'));
}

TEST_F(AttendanceListsTest, EachMemberGivesItsNoDataReason) {
    Employee("Sales", "", "Roy", "Marc", "E-2", 8);
    // A time-bank record alone is no data for the ordinary lists, so the first three runs must
    // still give their reasons.
    Rows::RecordRow bank = Record("Sales", "Roy", "Marc", "E-2", "Time accumulated", Day(1, 6), 2);
    bank.systemRestricted = true;
    Rows::Record(db.Db(), bank);
    const ReportInputs roy = Selected("Sales", "Roy", "Marc", "E-2", 8);
    EXPECT_EQ(Run(GlobalListAll()), U("«There are no attendance records in your database!»"));
    EXPECT_EQ(Run(GlobalListAll(), Inputs(false)),
              U("«Il n'y a aucune entrée d'absentéisme dans votre base de données!»"));
    EXPECT_EQ(Run(IndividualListAll(), roy), U("«No attendance records were found for this employee!»"));

    // From here on there is a record to list, but not for the lists of absences not excused, whose
    // reason now says that all are excused.
    Rows::Record(db.Db(), Record("Sales", "Roy", "Marc", "E-2", "Sick leave", Day(1, 7), 2));  // excused
    EXPECT_EQ(Run(GlobalAbsencesNotExcused()), U("«All absences listed in your database are excused!»"));
    EXPECT_EQ(Run(IndividualAbsencesNotExcused(), roy), U("«All attendance records for this employee are excused!»"));
    // Same department and names as the record, with only the ID changed.
    EXPECT_EQ(Run(IndividualListAll(), Selected("Sales", "Roy", "Marc", "E-3", 8)),
              U("«No attendance records were found for this employee!»"))
        << "the ID counts";
    EXPECT_EQ(grid.Rows(), 1) << "a reason leaves the grid untouched";
}

TEST_F(AttendanceListsTest, IndividualListOfRecordsNotExcused) {
    Employee("Sales", "East", "Roy", "Marc", "E-2", 8);
    Rows::RecordRow a = Record("Sales", "Roy", "Marc", "E-2", "Holidays", Day(3, 2), 8);
    // The only one of the three records not excused. The next one shares its category, so an
    // unfiltered block would hold two rows and a total of two days.
    a.justified = false;
    Rows::Record(db.Db(), a);
    Rows::Record(db.Db(), Record("Sales", "Roy", "Marc", "E-2", "Holidays", Day(3, 3), 8));
    Rows::Record(db.Db(), Record("Sales", "Roy", "Marc", "E-2", "Sick leave", Day(3, 4), 8));
    ReportInputs in = Selected("Sales", "Roy", "Marc", "E-2", 8);
    // The records are written without a group, yet the selection by East still finds them.
    in.groupName = "East";
    ASSERT_EQ(Run(IndividualAbsencesNotExcused(), in), "");
    // An individual list has no department heading, and its block headings name the category
    // alone, since the title names the employee. The sick leave is excused and leaves no empty
    // block behind.
    EXPECT_EQ(Body(grid), (QStringList{"H|Holidays", "D|2026/03/02| Monday| 08:00| ---- | ---- |  No| -----",
                                       "T|TOTAL  -  HOLIDAYS:|1 days 00:00"}));
    EXPECT_EQ(grid.title, "Individual list  -  Absences not excused  -  Marc Roy (SALES)");
    EXPECT_EQ(grid.ColWidth(0), 1800);
    EXPECT_EQ(grid.ColWidth(6), 2600);
}

TEST_F(AttendanceListsTest, RecordsOnlyOfInactiveEmployeesLeaveTheColumnTitlesAlone) {
    Employee("Sales", "", "Roy", "Marc", "E-2", 8);
    // His record is enough to pass the check for data, so no reason is given, but only active
    // employees are walked and the list ends up empty. Roy is needed because a year without any
    // active employee is an error instead.
    Employee("Sales", "", "Gone", "Old", "E-7", 8, /*active=*/false);
    Rows::Record(db.Db(), Record("Sales", "Gone", "Old", "E-7", "Sick leave", Day(3, 2), 8));
    ASSERT_EQ(Run(GlobalListAll()), "");
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.CellAt(0, 6).text, "Comment");
}

TEST_F(AttendanceListsTest, NoActiveEmployeeNoCategoryOrAFailingReadTakesTheErrorPath) {
    // The record passes the check for data, so the run gets as far as reading the employees and
    // finds none.
    Rows::Record(db.Db(), Record("Sales", "Gone", "Old", "E-7", "Sick leave", Day(3, 2), 8));
    try {
        Run(GlobalListAll());
        FAIL() << "no active employee";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.Code(), DatabaseError::kNoCurrentRecord);
    }
    // Now there is an active employee, so the next failure can come from the missing categories.
    // Only the restricted one survives the deletion, and the ordinary list does not use it.
    Employee("Sales", "", "Gone", "Old", "E-7", 8);
    db.Db().Execute("DELETE FROM Categories WHERE SystemRestricted = 0");
    EXPECT_THROW(Run(GlobalListAll()), DatabaseError) << "no category to list";
    // Now the check for data itself cannot read its table. That has to surface as an exception,
    // not as the "no records" reason.
    db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Elsewhere");
    EXPECT_THROW(Run(GlobalListAll()), DatabaseError) << "a failing check is no missing data";
}

TEST_F(AttendanceListsTest, NeverTouchesTheHoursPerWorkingDayNorWrites) {
    Employee("Sales", "", "Roy", "Marc", "E-2", 8);
    Rows::Record(db.Db(), Record("Sales", "Roy", "Marc", "E-2", "Sick leave", Day(3, 2), 8));
    // A value unlike the employee's 8 hours, so that a list storing its own figure here would be
    // noticed.
    G().gsngHoursPerWorkingDay = 6.25f;
    // Taken after the test's own rows are written, so that any later difference comes from the two
    // runs.
    const QStringList before = db.Contents();
    Run(GlobalListAll());
    Run(IndividualListAll(), Selected("Sales", "Roy", "Marc", "E-2", 8));
    EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.25f);
    EXPECT_EQ(db.Contents(), before) << "nothing written";
}

namespace {

// A time-bank record of Marc Roy. The list shows the hours entered, the multiplicator and their
// product: 4 hours at 1.5 appear as 04:00, x 1.50 and 06:00.
Rows::RecordRow Bank(const QString& category, qint32 date, float entered, float multiplicator = 1) {
    Rows::RecordRow r = Record("Sales", "Roy", "Marc", "E-2", category, date, entered);
    r.multiplicator = multiplicator;
    r.systemRestricted = true;
    return r;
}

class TimeBankListsTest : public AttendanceListsTest {
protected:
    void SetUp() override {
        AttendanceListsTest::SetUp();
        // Removes the English category the base fixture wrote. Until a test calls StoredIn, the
        // year has no time-bank category at all.
        db.Db().Execute("DELETE FROM Categories WHERE SystemRestricted <> 0");
    }
    // Writes the four names in one language as the year's categories. This is separate from the
    // language of the report's texts, which the inputs choose.
    void StoredIn(bool english) {
        for (const QString& name :
             (english ? QStringList{"Time accumulated", "Time borrowed", "Time claimed", "Time paid"}
                      : QStringList{U("Temps accumulé"), U("Temps emprunté"), U("Temps réclâmé"), U("Temps payé")})) {
            Rows::CategoryRow c;
            c.year = "2026";
            c.category = name;
            c.systemRestricted = true;
            Rows::Category(db.Db(), c);
        }
    }
};

}  // namespace

// Blocks in the fixed order, eight columns, each listed employee closed by his balance summed over
// both names; an employee without time-bank records gets neither block nor balance.
TEST_F(TimeBankListsTest, GlobalListClosesEachListedEmployeeWithHisBalance) {
    StoredIn(true);
    Employee("Sales", "", "Abel", "Zed", "E-5", 8);
    Employee("Sales", "", "Roy", "Marc", "E-2", 7.5f);
    // Written first and dated last, while its block also comes after the accumulated time in the
    // fixed order.
    Rows::Record(db.Db(), Bank("Time claimed", Day(3, 2), 12));
    // Counts as 4 x 1.5 = 6 hours. With the 4 hours under the French name and the 12 claimed, the
    // balance is 6 + 4 - 12 = -2, shown as 02:00 owed.
    Rows::Record(db.Db(), Bank("Time accumulated", Day(2, 2), 4, 1.5f));
    Rows::Record(db.Db(), Bank(U("Temps accumulé"), Day(2, 3), 4));  // the other name: in the balance only
    // An ordinary record of the same employee, which must appear neither as a row nor in the
    // balance.
    Rows::Record(db.Db(), Record("Sales", "Roy", "Marc", "E-2", "Sick leave", Day(3, 5), 8));

    ASSERT_EQ(Run(GlobalAllTimeBankRecords()), "");
    ASSERT_EQ(grid.Cols(), 8);
    EXPECT_EQ(grid.CellAt(0, 4).text, "Time entered");
    EXPECT_EQ(grid.ColWidth(7), 1700);
    // At 7.5 hours a day, the 12 hours claimed are one day and 04:30. The accumulated total stays
    // at 06:00, because the record under the French name has no block here.
    EXPECT_EQ(Body(grid), (QStringList{
                              "H|SALES",
                              "H|Roy, Marc .... Time accumulated",
                              "D|2026/02/02| Monday| ---- | ---- | 04:00| x 1.50| 06:00| -----",
                              "T|TOTAL  -  TIME ACCUMULATED:|06:00",
                              "H|Roy, Marc .... Time claimed",
                              "D|2026/03/02| Monday| ---- | ---- | 12:00| x 1.00| 12:00| -----",
                              "T|TOTAL  -  TIME CLAIMED:|1 days 04:30",
                              "T|  >>> TOTAL TIME OWED BY MARC ROY:|02:00",
                          }))
        << "the total's value sits in the last column";
    // Row 8 is the eighth body row, the balance, as row 0 holds the titles.
    EXPECT_EQ(grid.CellAt(8, 6).text, "  >>> TOTAL TIME OWED BY MARC ROY:") << "the label over seven columns";
    EXPECT_EQ(grid.title, U("«Time Bank» details  -  All employees"));
}

TEST_F(TimeBankListsTest, BlocksFollowTheStoredLanguageAndTheIndividualListAlwaysHasItsBalance) {
    StoredIn(false);
    Employee("Sales", "", "Roy", "Marc", "E-2", 7.5f);
    // No block is listed for it, but the balance counts it: 18.75 hours at 7.5 a day are 2 days
    // with 3.75 hours left, or 03:45.
    Rows::Record(db.Db(), Bank("Time accumulated", Day(2, 2), 18.75f));  // English name in a French year
    ReportInputs in = Selected("Sales", "Roy", "Marc", "E-2", 7.5f);
    in.english = false;
    ASSERT_EQ(Run(IndividualAllTimeBankRecords(), in), "");
    EXPECT_EQ(Body(grid), (QStringList{"T|  >>> TOTAL DISPONIBLE POUR MARC ROY:|2 jours 03:45"}));
    EXPECT_EQ(grid.title, U("«Banque de temps»  -  Liste individuelle détaillée  -  Marc Roy (SALES)"));

    // Paid time is subtracted, so 18.75 - 18.75 gives a balance of exactly zero; the figure has an
    // exact binary form and leaves no remainder.
    Rows::Record(db.Db(), Bank(U("Temps payé"), Day(2, 9), 18.75f));
    in.english = true;
    ASSERT_EQ(Run(IndividualAllTimeBankRecords(), in), "");
    EXPECT_EQ(Body(grid),
              (QStringList{"H|Temps payé", "D|2026/02/09| Monday| ---- | ---- | 18:45| x 1.00| 18:45| -----",
                           "T|TOTAL  -  TEMPS PAYÉ:|2 days 03:45", "T|  >>> TOTAL TIME AVAILABLE TO MARC ROY:|00:00"}))
        << "French blocks under English texts; a zero balance is available";
}

TEST_F(TimeBankListsTest, NoDataReasonsAndNoTimeBankCategory) {
    Employee("Sales", "", "Roy", "Marc", "E-2", 8);
    // An ordinary record does not count as time-bank data, so both lists still give their reasons.
    Rows::Record(db.Db(), Record("Sales", "Roy", "Marc", "E-2", "Sick leave", Day(3, 5), 8));
    EXPECT_TRUE(Run(GlobalAllTimeBankRecords()).startsWith(U("«No records involving one of the four TIME BANK")));
    EXPECT_TRUE(Run(IndividualAllTimeBankRecords(), Selected("Sales", "Roy", "Marc", "E-2", 8))
                    .endsWith(U("were found for this employee!»")));
    // With this record the check for data passes and the run goes on to look for categories, of
    // which the year has none.
    Rows::Record(db.Db(), Bank("Time accumulated", Day(2, 2), 2));
    EXPECT_THROW(Run(GlobalAllTimeBankRecords()), DatabaseError) << "records, but the year has no time-bank category";
}
