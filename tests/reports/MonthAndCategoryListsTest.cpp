// The monthly lists and the lists of one category: which records each keeps, its check, its titles,
// its no-data reason and its totals, on one small organisation.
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

namespace {

// Fixes the year at 2026, the fiscal year of the fixture, so expected weekdays such as Monday for
// 16 March hold.
qint32 Day(int month, int day) {
    return DayNumber(QDate(2026, month, day));
}

// The grid's rows below the titles: "H|heading", "T|label|amount", "D|cell|cell|...".
QStringList Body(const ReportGrid& grid) {
    // Flattening the grid to strings lets a whole report be compared in one assertion. Row 0 holds
    // the column titles and is skipped, so a grid with titles alone gives an empty list. Cell text
    // is kept exactly, including the leading space that data cells carry.
    QStringList rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        switch (grid.KindForPrinting(r)) {
            case ReportRowKind::Heading:
                rows << QStringLiteral("H|") + grid.CellAt(r, 0).text;
                break;
            case ReportRowKind::Total:
                // A total has its label in the first column and its amount in the last, so the
                // cells between them are left out of the comparison.
                rows << QStringLiteral("T|") + grid.CellAt(r, 0).text + QLatin1Char('|') +
                            grid.CellAt(r, grid.Cols() - 1).text;
                break;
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

// Which month is zoomed, which employee and category are selected.
struct Selection {
    // The field order matters: the cases fill this struct by position. {} means March, Holidays
    // and Roy; {2} changes the month alone; {3, "", false} selects neither a category nor an
    // employee.
    int month = 3;  // 0: the year view
    const char* category = "Holidays";
    bool roy = true;  // Marc Roy selected, else nobody
};

// Turns a Selection into the inputs a generator receives, without going through the main window.
// Whatever the selection leaves out keeps the default of ReportInputs: month 0 sets no dates and
// no caption, and without Roy the employee fields and hours per day stay unset.
ReportInputs InputsFor(const Selection& s, bool english) {
    ReportInputs in;
    in.fiscalYear = QStringLiteral("2026");
    in.english = english;
    in.letterXWidthTwips = 100;
    in.category = U(s.category);
    if (s.month != 0) {
        in.zoomFirstDate = Day(s.month, 1);
        // Stepping to the first of the next month and back one day gives the last day for any
        // month length: for February, 1 February becomes 1 March, then 28 February. The last day
        // is inclusive, as the record of 31 March in the expected rows shows.
        in.zoomLastDate = DayNumber(QDate(2026, s.month, 1).addMonths(1).addDays(-1));
        // The system's month name, whatever the program's language.
        in.zoomedMonthCaption = QDate(2026, s.month, 1).toString(QStringLiteral("MMM yyyy"));
    }
    if (s.roy) {
        in.department = QStringLiteral("Sales");
        in.groupName = QStringLiteral("East");
        in.familyName = QStringLiteral("Roy");
        in.firstName = QStringLiteral("Marc");
        in.employeeID = QStringLiteral("E-2");
        // The same figure as Roy's employee row in the fixture, so individual and global lists
        // split his totals into days alike.
        in.hoursPerWorkingDay = 7.5f;
    }
    return in;
}

class MonthAndCategoryListsTest : public ::testing::Test {
protected:
    // Categories: "Sick leave", "Vacation" shown as "Holidays", one time-bank category. Employees by
    // department and group: Accounts' Nobody (no record), Sales' Abel (0 h a day), Sales East's Roy
    // (7.5 h a day), and an inactive Gone. Roy's March: Holidays on the 1st, Sick leave on the 31st
    // (filed under an earlier group), a time-bank record on the 10th; his Holidays on 28 February and
    // 1 April lie a day outside it. Abel: Holidays on 16 March. Gone: Sick leave in January alone.
    void SetUp() override {
        // Program state outlives the fixture, so the language is set anew for each test. The
        // reports themselves follow the english flag of their inputs: the French cases run with
        // this setting still at English.
        G().gsLanguage = QStringLiteral("English");
        Rows::Category(db.Db(), "2026", "Sick leave");
        // The category is stored as Vacation but shown as Holidays, and both the records and the
        // selections use the shown name. In the expected rows Sick leave comes before Holidays
        // although Roy's Holidays record is the earlier one, so categories are not ordered by
        // their first date.
        Rows::Category(db.Db(), "2026", "Vacation", "Holidays");
        Rows::CategoryRow bank;
        bank.year = "2026";
        bank.category = "Time accumulated";
        // This flag marks the time-bank category. The record filed under it below carries the flag
        // too, and the monthly lists must leave that record out while the category lists of the
        // year accept it.
        bank.systemRestricted = true;
        Rows::Category(db.Db(), bank);
        Employee("Accounts", "", "Nobody", "Ned", "E-9", 8);
        // Zero hours per day means a total cannot be divided into days, so Abel's 8 hours must
        // print as 08:00 rather than as a day count.
        Employee("Sales", "", "Abel", "Zed", "E-5", 0);
        Employee("Sales", "East", "Roy", "Marc", "E-2", 7.5f);
        Employee("Sales", "", "Gone", "Old", "E-7", 8, /*active=*/false);
        Record("Roy", "Marc", "E-2", "Holidays", Day(3, 1), 3.5f);
        Rows::RecordRow sick = Row("Roy", "Marc", "E-2", "Sick leave", Day(3, 31), 7.5f);
        // Roy's employee row says East, yet this record must still be found and appear under the
        // East heading. That pins the heading to the employee's present group and keeps the
        // record's own group out of the matching.
        sick.groupName = "West";
        sick.justified = false;
        sick.comment = "Flu";
        const qint64 id = Rows::Record(db.Db(), sick);
        // Times of day are stored as fractions of a day: 8 / 24 prints as 08:00 and 15.5 / 24 as
        // 15:30. The row is updated after insertion through the id that Rows::Record returned.
        // Records without these times print dashes in both columns.
        db.Db().Execute("UPDATE AttendanceRecords SET StartTime = ?, EndTime = ? WHERE rowid = ?",
                        {static_cast<double>(8.0f / 24), static_cast<double>(15.5f / 24), id});
        Rows::RecordRow time = Row("Roy", "Marc", "E-2", "Time accumulated", Day(3, 10), 2);
        time.systemRestricted = true;
        Rows::Record(db.Db(), time);
        Record("Roy", "Marc", "E-2", "Holidays", Day(2, 28), 8);
        Record("Roy", "Marc", "E-2", "Holidays", Day(4, 1), 8);
        Record("Abel", "Zed", "E-5", "Holidays", Day(3, 16), 8);
        Record("Gone", "Old", "E-7", "Sick leave", Day(1, 9), 4);
    }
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
    // Builds a record without storing it, so a test can alter single fields before inserting it.
    // The department is fixed to Sales and the group follows the family name, East for Roy and
    // empty for others, so a record for anyone elsewhere needs those fields changed.
    static Rows::RecordRow Row(const QString& family, const QString& first, const QString& id, const QString& category,
                               qint32 date, float hours) {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.groupName = family == "Roy" ? "East" : "";
        r.familyName = family;
        r.firstName = first;
        r.employeeId = id;
        r.category = category;
        r.date = date;
        r.timeEntered = hours;
        return r;
    }
    void Record(const QString& family, const QString& first, const QString& id, const QString& category, qint32 date,
                float hours) {
        Rows::Record(db.Db(), Row(family, first, id, category, date, hours));
    }
    // Runs one list against the fixture's database in a new ReportRun, so no rows carry over from
    // an earlier call. The grid is moved into the fixture even when a reason is returned, which
    // lets tests inspect it afterwards. Each call replaces the previous grid; if AttendanceList
    // throws, the earlier grid stays in place.
    QString Run(const AttendanceListMember& member, const ReportInputs& in) {
        ReportRun run(services);
        const QString reason = AttendanceList(run, db.Db(), in, member);
        grid = run.TakeGrid();
        return reason;
    }
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
    ReportGrid grid;
};

}  // namespace

// The final rows, title and sub-title of every member in both languages: the first and last day
// of the month listed, a day outside left out; headings only over listed rows; totals by each
// employee's own hours; the category lists of the year taking a time-bank category.
TEST_F(MonthAndCategoryListsTest, FinalRowsOfEachMember) {
    // Holds one list, its inputs and everything it must show. The title and sub-title are plain
    // UTF-8 literals, converted with U only when compared.
    struct Case {
        const char* name;
        const AttendanceListMember& member;
        Selection selection;
        bool english;
        const char* title;
        const char* subTitle;
        QStringList body;
    };
    // Accounts has no heading because Nobody has no record, Roy's time-bank record of 10 March is
    // left out, and so are his Holidays of 28 February and 1 April. Roy's 7.5 hours of Sick leave
    // make exactly one of his days, hence 1 days 00:00, while 3.5 hours stay below a day and print
    // as 03:30.
    const QStringList monthGlobal = {
        "H|SALES",
        "H|Abel, Zed .... Holidays",
        "D|2026/03/16| Monday| 08:00| ---- | ---- |  Yes| -----",
        "T|TOTAL  -  HOLIDAYS:|08:00",
        "H|SALES ... East",
        "H|Roy, Marc .... Sick leave",
        "D|2026/03/31| Tuesday| 07:30| 08:00| 15:30|  No| Flu",
        "T|TOTAL  -  SICK LEAVE:|1 days 00:00",
        "H|Roy, Marc .... Holidays",
        "D|2026/03/01| Sunday| 03:30| ---- | ---- |  Yes| -----",
        "T|TOTAL  -  HOLIDAYS:|03:30",
    };
    // The French cases repeat the English data to show what is translated: titles, weekdays, Yes
    // and No, and the word for days. Category names and the TOTAL label stay as they are. For
    // February, 8 hours at 7.5 a day give 1 days 00:30. Over the year Roy's Holidays add up to 8 +
    // 3.5 + 8 = 19.5 hours, which is two days of 7.5 and 4.5 hours left, shown as 2 days 04:30.
    const Case cases[] = {
        {"monthly global",
         MonthlyListAllEmpl(),
         {},
         true,
         "Monthly attendance records list -  GLOBAL",
         "Month: Mar 2026",
         monthGlobal},
        {"monthly global, French",
         MonthlyListAllEmpl(),
         {},
         false,
         "Liste mensuelle globale de toutes les absences",
         "Mois: Mar 2026",
         {
             "H|SALES",
             "H|Abel, Zed .... Holidays",
             "D|2026/03/16| Lundi| 08:00| ---- | ---- |  Oui| -----",
             "T|TOTAL  -  HOLIDAYS:|08:00",
             "H|SALES ... East",
             "H|Roy, Marc .... Sick leave",
             "D|2026/03/31| Mardi| 07:30| 08:00| 15:30|  Non| Flu",
             "T|TOTAL  -  SICK LEAVE:|1 jours 00:00",
             "H|Roy, Marc .... Holidays",
             "D|2026/03/01| Dimanche| 03:30| ---- | ---- |  Oui| -----",
             "T|TOTAL  -  HOLIDAYS:|03:30",
         }},
        {"monthly global, another month",
         MonthlyListAllEmpl(),
         {2},
         true,
         "Monthly attendance records list -  GLOBAL",
         "Month: Feb 2026",
         {"H|SALES ... East", "H|Roy, Marc .... Holidays", "D|2026/02/28| Saturday| 08:00| ---- | ---- |  Yes| -----",
          "T|TOTAL  -  HOLIDAYS:|1 days 00:30"}},
        {"monthly individual",
         MonthlyListSpecificEmpl(),
         {},
         true,
         "Monthly attendance records list  -  Marc Roy (SALES)",
         "Month: Mar 2026",
         {"H|Sick leave", "D|2026/03/31| Tuesday| 07:30| 08:00| 15:30|  No| Flu",
          "T|TOTAL  -  SICK LEAVE:|1 days 00:00", "H|Holidays",
          "D|2026/03/01| Sunday| 03:30| ---- | ---- |  Yes| -----", "T|TOTAL  -  HOLIDAYS:|03:30"}},
        {"monthly individual, French",
         MonthlyListSpecificEmpl(),
         {},
         false,
         "Liste mensuelle des absences  -  Marc Roy (SALES)",
         "Mois: Mar 2026",
         {"H|Sick leave", "D|2026/03/31| Mardi| 07:30| 08:00| 15:30|  Non| Flu",
          "T|TOTAL  -  SICK LEAVE:|1 jours 00:00", "H|Holidays",
          "D|2026/03/01| Dimanche| 03:30| ---- | ---- |  Oui| -----", "T|TOTAL  -  HOLIDAYS:|03:30"}},
        {"monthly category",
         MtlyListAllEmplOneCateg(),
         {},
         true,
         "Monthly list - ALL employees - Selected category",
         "Month: Mar 2026",
         {"H|SALES", "H|Abel, Zed .... Holidays", "D|2026/03/16| Monday| 08:00| ---- | ---- |  Yes| -----",
          "T|TOTAL  -  HOLIDAYS:|08:00", "H|SALES ... East", "H|Roy, Marc .... Holidays",
          "D|2026/03/01| Sunday| 03:30| ---- | ---- |  Yes| -----", "T|TOTAL  -  HOLIDAYS:|03:30"}},
        {"monthly category, French",
         MtlyListAllEmplOneCateg(),
         {},
         false,
         "Liste mensuelle globale - Catégorie spécifique",
         "Mois: Mar 2026",
         {"H|SALES", "H|Abel, Zed .... Holidays", "D|2026/03/16| Lundi| 08:00| ---- | ---- |  Oui| -----",
          "T|TOTAL  -  HOLIDAYS:|08:00", "H|SALES ... East", "H|Roy, Marc .... Holidays",
          "D|2026/03/01| Dimanche| 03:30| ---- | ---- |  Oui| -----", "T|TOTAL  -  HOLIDAYS:|03:30"}},
        {"category of the year",
         SpecificCategoryALL(),
         {},
         true,
         "Global list of records - Selected category",
         "Fiscal year 2026",
         {"H|SALES", "H|Abel, Zed .... Holidays", "D|2026/03/16| Monday| 08:00| ---- | ---- |  Yes| -----",
          "T|TOTAL  -  HOLIDAYS:|08:00", "H|SALES ... East", "H|Roy, Marc .... Holidays",
          "D|2026/02/28| Saturday| 08:00| ---- | ---- |  Yes| -----",
          "D|2026/03/01| Sunday| 03:30| ---- | ---- |  Yes| -----",
          "D|2026/04/01| Wednesday| 08:00| ---- | ---- |  Yes| -----", "T|TOTAL  -  HOLIDAYS:|2 days 04:30"}},
        {"category of the year, French",
         SpecificCategoryALL(),
         {},
         false,
         "Liste globale des absences  -  Catégorie spécifique",
         "Année fiscale 2026",
         {"H|SALES", "H|Abel, Zed .... Holidays", "D|2026/03/16| Lundi| 08:00| ---- | ---- |  Oui| -----",
          "T|TOTAL  -  HOLIDAYS:|08:00", "H|SALES ... East", "H|Roy, Marc .... Holidays",
          "D|2026/02/28| Samedi| 08:00| ---- | ---- |  Oui| -----",
          "D|2026/03/01| Dimanche| 03:30| ---- | ---- |  Oui| -----",
          "D|2026/04/01| Mercredi| 08:00| ---- | ---- |  Oui| -----", "T|TOTAL  -  HOLIDAYS:|2 jours 04:30"}},
        {"time-bank category of the year",
         SpecificCategoryALL(),
         {3, "Time accumulated"},
         true,
         "Global list of records - Selected category",
         "Fiscal year 2026",
         {"H|SALES ... East", "H|Roy, Marc .... Time accumulated",
          "D|2026/03/10| Tuesday| 02:00| ---- | ---- |  Yes| -----", "T|TOTAL  -  TIME ACCUMULATED:|02:00"}},
        {"category of the year, individual",
         SpecificCategoryEmployee(),
         {},
         true,
         "Individual list of records - Selected category  -  Marc Roy (SALES)",
         "Fiscal year 2026",
         {"H|Holidays", "D|2026/02/28| Saturday| 08:00| ---- | ---- |  Yes| -----",
          "D|2026/03/01| Sunday| 03:30| ---- | ---- |  Yes| -----",
          "D|2026/04/01| Wednesday| 08:00| ---- | ---- |  Yes| -----", "T|TOTAL  -  HOLIDAYS:|2 days 04:30"}},
        {"category of the year, individual, French",
         SpecificCategoryEmployee(),
         {3, "Time accumulated"},
         false,
         "Liste individuelle des absences  -  Catégorie spécifique  -  Marc Roy (SALES)",
         "Année fiscale 2026",
         {"H|Time accumulated", "D|2026/03/10| Mardi| 02:00| ---- | ---- |  Oui| -----",
          "T|TOTAL  -  TIME ACCUMULATED:|02:00"}},
        {"monthly, one employee, one category",
         MtlyListOneEmplOneCateg(),
         {},
         true,
         "Monthly Holidays list -  Marc Roy (SALES)",
         "Month: Mar 2026",
         {"H|Holidays", "D|2026/03/01| Sunday| 03:30| ---- | ---- |  Yes| -----", "T|TOTAL  -  HOLIDAYS:|03:30"}},
        {"monthly, one employee, one category, French",
         MtlyListOneEmplOneCateg(),
         {3, "Sick leave"},
         false,
         "Liste mensuelle  -  Sick leave  -  Marc Roy (SALES)",
         "Mois: Mar 2026",
         {"H|Sick leave", "D|2026/03/31| Mardi| 07:30| 08:00| 15:30|  Non| Flu",
          "T|TOTAL  -  SICK LEAVE:|1 jours 00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty string means the list was built. The assertion is fatal because the checks
        // after it would describe an unfinished grid.
        ASSERT_EQ(Run(c.member, InputsFor(c.selection, c.english)), "");
        EXPECT_EQ(Body(grid), c.body);
        EXPECT_EQ(grid.title, U(c.title));
        EXPECT_EQ(grid.subTitle, U(c.subTitle));
        // Seven columns matter to Body as well: it reads a total's amount from the last one, index
        // 6.
        EXPECT_EQ(grid.Cols(), 7);
        EXPECT_EQ(grid.ColWidth(6), 2300);
        EXPECT_TRUE(grid.portrait);
        EXPECT_EQ(grid.FixedRows(), 1);
    }
}

// Each member's check and its reason in both languages: an empty month, the year view, a time-bank
// category refused by the monthly lists, a category renamed since it was selected, no selection.
TEST_F(MonthAndCategoryListsTest, EachMembersCheckAndNoDataReason) {
    // Holds one list with a selection that yields no records, and the reason expected in each
    // language. There are no expected rows, since a refused list fills none.
    struct Case {
        const char* name;
        const AttendanceListMember& member;
        Selection selection;
        const char* english;
        const char* french;
    };
    // In this array and those below, index 0 is the English reason and index 1 the French one. The
    // wording differs with the scope of the list, so a reason taken from another list would fail
    // the comparison.
    const char* const monthGlobal[] = {
        "«There are no attendance records in your database for the selected month!»",
        "«Il n'y a aucune entrée d'absentéisme dans votre base de données au cours du mois sélectionné!»"};
    const char* const monthIndividual[] = {
        "«There are no attendance records in your database for the selected employee during this month!»",
        "«Il n'y a aucune entrée d'absentéisme dans votre base de données pour cet employé au cours du mois "
        "sélectionné!»"};
    const char* const monthCategory[] = {
        "«There are no attendance records in your database under this category for the selected month!»",
        "«Il n'y a aucune entrée d'absentéisme dans votre base de données sous cette catégorie au cours du mois "
        "sélectionné!»"};
    const char* const yearCategory[] = {"«No attendance records were found under this category!»",
                                        "«Aucune entrée d'absentéisme n'a pu être trouvée sous cette catégorie!»"};
    const char* const yearCategoryEmployee[] = {
        "«No attendance records were found for this employee under this category!»",
        "«Aucune entrée d'absentéisme n'a pu être trouvée pour cet employé sous cette catégorie!»"};
    const char* const monthCategoryEmployee[] = {
        "«There are no attendance records under this category in your database for the selected employee during "
        "this month!»",
        "«Il n'y a aucune entrée d'absentéisme sous cette catégorie dans votre base de données pour cet employé au "
        "cours du mois sélectionné!»"};
    // May has no records at all, while January has only Gone's, which must not count for Roy.
    // Roy's April record is under Holidays, so asking for his Sick leave in April finds nothing.
    // The name Vacances matches no category and stands for one renamed after it was selected.
    // Month 0 leaves a monthly list without dates to search, which is reported as no data, not as
    // an error.
    const Case cases[] = {
        {"monthly global, empty month", MonthlyListAllEmpl(), {5}, monthGlobal[0], monthGlobal[1]},
        {"monthly global, year view", MonthlyListAllEmpl(), {0}, monthGlobal[0], monthGlobal[1]},
        {"monthly individual, year view", MonthlyListSpecificEmpl(), {0}, monthIndividual[0], monthIndividual[1]},
        {"monthly individual, nobody selected",
         MonthlyListSpecificEmpl(),
         {3, "", false},
         monthIndividual[0],
         monthIndividual[1]},
        {"monthly individual, only another's records",
         MonthlyListSpecificEmpl(),
         {1},
         monthIndividual[0],
         monthIndividual[1]},
        {"monthly category, time-bank category",
         MtlyListAllEmplOneCateg(),
         {3, "Time accumulated"},
         monthCategory[0],
         monthCategory[1]},
        {"monthly category, renamed since selected",
         MtlyListAllEmplOneCateg(),
         {3, "Vacances"},
         monthCategory[0],
         monthCategory[1]},
        {"monthly category, none selected", MtlyListAllEmplOneCateg(), {3, ""}, monthCategory[0], monthCategory[1]},
        {"monthly category, year view", MtlyListAllEmplOneCateg(), {0}, monthCategory[0], monthCategory[1]},
        {"category of the year, none selected", SpecificCategoryALL(), {3, ""}, yearCategory[0], yearCategory[1]},
        {"category of the year, unknown", SpecificCategoryALL(), {3, "Vacances"}, yearCategory[0], yearCategory[1]},
        {"category of the year, individual, nobody",
         SpecificCategoryEmployee(),
         {3, "Holidays", false},
         yearCategoryEmployee[0],
         yearCategoryEmployee[1]},
        {"category of the year, individual, none of his",
         SpecificCategoryEmployee(),
         {3, "Sick leave", false},
         yearCategoryEmployee[0],
         yearCategoryEmployee[1]},
        {"one employee one category, time-bank",
         MtlyListOneEmplOneCateg(),
         {3, "Time accumulated"},
         monthCategoryEmployee[0],
         monthCategoryEmployee[1]},
        {"one employee one category, another month",
         MtlyListOneEmplOneCateg(),
         {4, "Sick leave"},
         monthCategoryEmployee[0],
         monthCategoryEmployee[1]},
        {"one employee one category, year view",
         MtlyListOneEmplOneCateg(),
         {0},
         monthCategoryEmployee[0],
         monthCategoryEmployee[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.member, InputsFor(c.selection, true)), U(c.english));
        EXPECT_EQ(Run(c.member, InputsFor(c.selection, false)), U(c.french));
        // The grid examined here is the one from the French run, since each Run replaces it. One
        // row is what a grid has before a list fills it, so this shows that the check comes before
        // any row is added.
        EXPECT_EQ(grid.Rows(), 1) << "a reason leaves the grid untouched";
    }
}

// Records of the month only of employees no longer active pass the check; every heading drops and
// the column titles stand alone.
TEST_F(MonthAndCategoryListsTest, RecordsOnlyOfInactiveEmployeesLeaveTheColumnTitlesAlone) {
    // January holds a single record, Gone's Sick leave. The check looks at records without regard
    // to the employee's active state, so it passes and no reason is returned, but the listing
    // walks active employees and finds nothing to show.
    ASSERT_EQ(Run(MonthlyListAllEmpl(), InputsFor({1}, true)), "");
    EXPECT_EQ(grid.Rows(), 1);
    // The column title tells this grid apart from one that was refused: both have a single row,
    // but here the titles were written.
    EXPECT_EQ(grid.CellAt(0, 0).text, "Date");
    EXPECT_EQ(grid.subTitle, "Month: Jan 2026");
    ASSERT_EQ(Run(MtlyListAllEmplOneCateg(), InputsFor({1, "Sick leave"}, false)), "");
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.CellAt(0, 0).text, "Date");
}

// A record filed under another fiscal year but dated in the zoomed month is the month's; the
// template row, dated 0, never passes a check, even in the year view.
TEST_F(MonthAndCategoryListsTest, MonthlyListsChooseRecordsByDateAlone) {
    Rows::RecordRow other = Row("Abel", "Zed", "E-5", "Holidays", Day(3, 20), 4);
    // The fiscal year disagrees with the date on purpose: a monthly list that also filtered by
    // fiscal year would miss this record.
    other.year = "2025";
    Rows::Record(db.Db(), other);
    ASSERT_EQ(Run(MtlyListAllEmplOneCateg(), InputsFor({}, true)), "");
    // Skips the department heading and takes Abel's four rows. His two records come in date order,
    // and 8 + 4 hours print as 12:00 because he has no hours per day to divide by.
    EXPECT_EQ(Body(grid).mid(1, 4),
              (QStringList{"H|Abel, Zed .... Holidays", "D|2026/03/16| Monday| 08:00| ---- | ---- |  Yes| -----",
                           "D|2026/03/20| Friday| 04:00| ---- | ---- |  Yes| -----", "T|TOTAL  -  HOLIDAYS:|12:00"}));
    // SetUp does not insert this row; it comes with the temporary database. Counting it first
    // keeps the next expectation from passing merely because there was no such row to leave out.
    ASSERT_EQ(db.Db()
                  .Query("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = '%%%%%' AND RecordDate = 0"
                         " AND SystemRestricted = 0")
                  .rows[0][0]
                  .toInt(),
              1)
        << "the template row is there to be left out";
    EXPECT_EQ(Run(MonthlyListAllEmpl(), InputsFor({0}, true)),
              U("«There are no attendance records in your database for the selected month!»"));
}

// Totals split days off at each employee's own hours per working day, the individual lists at the
// selection's.
TEST_F(MonthAndCategoryListsTest, TotalsShowDaysByEachEmployeesOwnHours) {
    // The shown value is the total's amount and the record value is the hours cell of the single
    // data row. Both come from the same number of hours, so they differ just where the total is
    // split into days.
    struct Case {
        float hoursPerDay;
        float total;
        bool english;
        const char* shown;
        const char* record;
    };
    // At 7.5 hours a day, 16 hours are two days (15 hours) and one hour over, shown as 2 days
    // 01:00. Exactly 7.5 hours must already count as a full day. At 0 hours a day nothing is
    // split, so 40 hours remain 40:00.
    const Case cases[] = {
        {7.5f, 3.5f, true, "03:30", " 03:30"},      {7.5f, 7.5f, true, "1 days 00:00", " 07:30"},
        {7.5f, 16, true, "2 days 01:00", " 16:00"}, {7.5f, 16, false, "2 jours 01:00", " 16:00"},
        {0, 40, true, "40:00", " 40:00"},           {0, 7.5f, false, "07:30", " 07:30"},
    };
    for (const Case& c : cases) {
        // One list covers all employees and takes the hours from the employee row, the other
        // covers one employee and takes them from the inputs. Both sources are given the same
        // value below, so both lists must show the same total.
        for (const AttendanceListMember* member : {&MtlyListAllEmplOneCateg(), &MtlyListOneEmplOneCateg()}) {
            SCOPED_TRACE(testing::Message() << c.hoursPerDay << " h a day, " << c.total << " h");
            // A separate database for every combination keeps the fixture's records out of the
            // total and allows Roy to have different hours per day.
            TempDatabase fresh;
            Rows::Category(fresh.Db(), "2026", "Vacation", "Holidays");
            Rows::Employee(fresh.Db(), "2026", "Sales", "Roy", "Marc", "E-2", c.hoursPerDay);
            Rows::RecordRow r = Row("Roy", "Marc", "E-2", "Holidays", Day(3, 2), c.total);
            // Row files Roy under East, but the employee added here is given no group. The record
            // and the inputs are cleared to agree with that.
            r.groupName.clear();
            Rows::Record(fresh.Db(), r);
            ReportInputs in = InputsFor({}, c.english);
            in.groupName.clear();
            in.hoursPerWorkingDay = c.hoursPerDay;
            ReportRun run(services);
            ASSERT_EQ(AttendanceList(run, fresh.Db(), in, *member), "");
            const QStringList body = Body(run.Grid());
            ASSERT_FALSE(body.isEmpty());
            // Body writes a total as T|label|amount, so field 2 is the amount. In a data row field
            // 0 is the D, followed by date and weekday, which makes field 3 the hours.
            EXPECT_EQ(body.back().section(QLatin1Char('|'), 2), U(c.shown));
            EXPECT_EQ(body[body.size() - 2].section(QLatin1Char('|'), 3, 3), U(c.record)) << "never a day count";
        }
    }
}

// No active employee takes the error path, as does a failing check: neither is missing data.
TEST_F(MonthAndCategoryListsTest, NoActiveEmployeeOrAFailingCheckTakesTheErrorPath) {
    // The records stay in place, so an exception here is caused by the lack of active employees
    // alone. This differs from the January case, where other employees are still active and the
    // list ends with its titles.
    db.Db().Execute("UPDATE Employees SET Active = 0");
    for (const AttendanceListMember* member :
         {&MonthlyListAllEmpl(), &MtlyListAllEmplOneCateg(), &SpecificCategoryALL()}) {
        try {
            Run(*member, InputsFor({}, true));
            // Reached only when Run returns normally. Without it, a list that reported missing
            // data instead of throwing would pass unnoticed.
            ADD_FAILURE() << "no active employee: " << member->captionEnglish.toStdString();
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.Code(), DatabaseError::kNoCurrentRecord);
        }
    }
    // Renaming the table makes reading the records fail. The failure must reach the caller as an
    // exception, because a returned reason would tell the user that there are no records.
    db.Db().Execute("ALTER TABLE AttendanceRecords RENAME TO Elsewhere");
    EXPECT_THROW(Run(MtlyListOneEmplOneCateg(), InputsFor({}, true)), DatabaseError);
    EXPECT_THROW(Run(SpecificCategoryEmployee(), InputsFor({}, true)), DatabaseError);
}

TEST_F(MonthAndCategoryListsTest, NeverTouchesTheHoursPerWorkingDayNorWrites) {
    // None of the employees or inputs uses 6.25, so a list that stored its own hours per day here
    // would be noticed. The value is exact in binary, which makes the equality check below
    // reliable.
    G().gsngHoursPerWorkingDay = 6.25f;
    // Taken after SetUp has filled the database, so any difference later comes from the lists.
    const QStringList before = db.Contents();
    for (const AttendanceListMember* member :
         {&MonthlyListAllEmpl(), &MonthlyListSpecificEmpl(), &MtlyListAllEmplOneCateg(), &SpecificCategoryALL(),
          &SpecificCategoryEmployee(), &MtlyListOneEmplOneCateg()}) {
        // The March run takes each list through to its rows. The May run makes the monthly lists
        // stop at their check, while the lists of the year still find their records, so both
        // outcomes are covered for side effects. The returned reasons do not matter here.
        Run(*member, InputsFor({}, true));
        Run(*member, InputsFor({5}, false));
    }
    EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.25f);
    EXPECT_EQ(db.Contents(), before) << "nothing written";
}

// The generators take the zoomed month and the category from the main window as the report starts.
TEST_F(MonthAndCategoryListsTest, InputsCarryTheZoomedMonthAndTheSelectedCategory) {
    // The caption is French while the program's language is English, which shows that it is passed
    // on as received and not formatted again from the dates.
    services.zoomedMonth = {Day(3, 1), Day(3, 31), QStringLiteral("mars 2026")};
    G().gsCategory = QStringLiteral("Holidays");
    const ReportInputs in = CurrentReportInputs(services);
    EXPECT_EQ(in.zoomFirstDate, Day(3, 1));
    EXPECT_EQ(in.zoomLastDate, Day(3, 31));
    EXPECT_EQ(in.zoomedMonthCaption, "mars 2026");
    EXPECT_EQ(in.category, "Holidays");
    // The selected category belongs to program state that outlives this test, so it is emptied for
    // the tests that follow. The expectations above are non-fatal, so a mismatch does not skip
    // this line.
    G().gsCategory.clear();
}
