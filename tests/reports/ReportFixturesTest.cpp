// Generated report grids compared with reviewed files (tests/fixtures/reports/<case>.txt), rendered
// as text cell by cell. A test run only compares: the files are written only on request, by
// scripts/update-report-fixtures.sh, and then reviewed like code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <functional>
#include <map>
#include <tuple>

#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "reports/ReportExport.h"
#include "reports/ReportRun.h"
#include "reports/generators/AbsenteeismCost.h"
#include "reports/generators/AttendanceLists.h"
#include "reports/generators/ListOfUsers.h"
#include "reports/generators/RecordsExtract.h"
#include "reports/generators/ReportInputs.h"
#include "reports/generators/TimeBankStatistics.h"
#include "reports/generators/YearToDate.h"
#include "support/Fakes.h"
#include "support/ReportGridText.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

// TOLVANE_SOURCE_PATH has to be a string literal, since it is joined to the rest of the path at
// compile time. The folder lies in the source tree, so an update changes the reviewed files in
// place.
QString FixtureFolder() {
    return QStringLiteral(TOLVANE_SOURCE_PATH "/tests/fixtures/reports");
}

// Every case builds its report on a fresh database, with no window; it gives the finished grid.
using FixtureCase = std::function<ReportGrid(TempDatabase&, StandInCalendar&)>;

// The users go in sorted by neither username, name, department nor ID, so an order seen in the
// grid does not come from the insertion. One department starts with a small letter, two names and
// a department have accents, and one family name holds a TAB, the character that separates the
// cells of a row given to AddItem.
void FewUsers(Database& db) {
    Rows::User(db, "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    Rows::User(db, "MROY", HashPassword("WXYZ"), "Roy", "Marc", "E-2", "Sales");
    Rows::User(db, "ATREMBLAY", HashPassword("ABCD"), "Tremblay", "Anne", "E-1", "accounts");
    Rows::User(db, "EBELANGER", HashPassword("ABCD"), QString::fromUtf8("Bélanger"), QString::fromUtf8("Élise"), "E-4",
               QString::fromUtf8("Comptabilité"));
    Rows::User(db, "TAB", HashPassword("ABCD"), "Odd\tName", "Tab", "E-3", "Sales");
}

ReportGrid ListOfUsersCase(TempDatabase& db, StandInCalendar& services, bool english) {
    FewUsers(db.Db());
    ReportRun run(services);
    ReportInputs in;
    in.english = english;
    // A fixed letter width, the same 105 in every case that sets one, so that the grid does not
    // depend on a font measured on the machine running the test.
    in.letterXWidthTwips = 105;
    const QString reason = ListOfUsers(run, db.Db(), in);
    // A generator gives back the reason for having nothing to show, and an empty string when it
    // built its report. The check is an EXPECT here and in the other cases because an ASSERT can't
    // be used in a function that returns a value; after a failure the grid is still taken and
    // compared.
    EXPECT_EQ(reason, "");
    return run.TakeGrid();
}

// The frame's own rows: a department heading, an employee heading, data rows at two heights and a
// total over all but the last column, then the grid finished for showing.
ReportGrid MergedRowsCase(TempDatabase&, StandInCalendar& services) {
    ReportRun run(services);
    // These titles fix the number of columns at four, which the merged rows below read back
    // through Cols().
    run.PrepareGrid({"Category", "Taken", "Booked", "Balance"});
    run.SetColumnWidths({26, 28, 28, 26}, 105);
    ReportGrid& grid = run.Grid();
    run.AddMergedRow(MergedRowParameters{"SALES ... EAST", grid.Cols(), 12, -1, 0, ReportGrid::kHeadingColor, 400});
    run.AddMergedRow(MergedRowParameters{"Doe, Jane", grid.Cols(), 10, -1, -1, ReportGrid::kHeadingColor, 300});
    // Inserting at Rows() - 1 puts the row before the grid's last one, which stays last. The row
    // just added is therefore at Rows() - 2, as the height and the total's cell below rely on.
    grid.AddItem("Vacation\t1 day 00:00\t - \t4 days 00:00", grid.Rows() - 1);
    grid.AddItem("Sick leave\t - \t02:30\t - ", grid.Rows() - 1);
    // Applies to the Sick leave row alone; the Vacation row above it keeps the height it was
    // given, which makes the two heights of data row.
    grid.SetRowHeight(grid.Rows() - 2, 270);
    // The text covers three of the four columns. The balance then goes into column 3, the one left
    // out of the merge; a text merged over all four would leave no cell for it.
    run.AddMergedRow(MergedRowParameters{"Total", grid.Cols() - 1, 8, -1, 0, 0, 300});
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(grid.Cols() - 1);
    grid.SetText("4 days 00:00");
    grid.title = "Global year-to-date statistics";
    grid.subTitle = "Fiscal year 2026";
    run.FinishGrid();
    return run.TakeGrid();
}

// A small year: two departments, a group, an employee with irregular hours, a monitored category
// with and without entitlement rows, one not monitored, a built-in category under the user's name.
void SmallYear(Database& db) {
    // Records are dated by adding a number of days to this day number, so 0 would be 1 January.
    const qint32 start = DateSerial(2026, 1, 1);
    Rows::FiscalYear(db, "2026", start, DateSerial(2026, 12, 31));
    // "N/A" stands for a category without a name of the user's own. Personal is shown as Errands,
    // and its records below are filed under Errands, not under Personal, so a report has to match
    // records by the shown name where there is one.
    for (const auto& [key, shown, monitored] : {std::tuple{"Vacation", "N/A", true}, std::tuple{"Sick", "N/A", false},
                                                std::tuple{"Personal", "Errands", true}}) {
        Rows::CategoryRow c;
        c.year = "2026";
        c.category = key;
        c.userDefinedName = shown;
        c.requireMonitoring = monitored;
        Rows::Category(db, c);
    }
    struct Person {
        const char *department, *group, *family, *first, *id;
        float hours;
    };
    // Élise's 0 hours are the irregular case: there is no length of day by which her hours could
    // be divided into days.
    const Person people[] = {{"Sales", "Day shift", "Doe", "Jane", "E-1", 7.5f},
                             {"Sales", "Day shift", "Roy", "Marc", "E-2", 8.0f},
                             {"Comptabilité", "", "Bélanger", "Élise", "E-3", 0.0f}};
    for (const Person& p : people) {
        Rows::EmployeeRow e;
        e.year = "2026";
        e.department = QString::fromUtf8(p.department);
        e.groupName = p.group;
        e.familyName = QString::fromUtf8(p.family);
        e.firstName = QString::fromUtf8(p.first);
        e.employeeId = p.id;
        e.hoursPerWorkingDay = p.hours;
        Rows::Employee(db, e);
        // Vacation alone gets an entitlement row, which leaves Errands as the monitored category
        // without one. The last figure is negative for Élise and positive for the two others, so
        // both signs reach the reports.
        Rows::Entitlement(db, "2026", e.department, e.familyName, e.firstName, e.employeeId, "Vacation", 75.0f,
                          p.hours == 0 ? -4.0f : 7.5f);
        // Against the fixed today of 15 June used by these cases, days 20 and 40 (21 January and
        // 10 February) are past, while days 200 and 300 (20 July and 28 October) are still to
        // come. Each employee therefore has 7.5 hours of Vacation behind and 15 ahead, 22.5 in
        // all.
        for (const auto& [category, day, hours] : {std::tuple{"Vacation", 40, 7.5f}, std::tuple{"Vacation", 200, 15.0f},
                                                   std::tuple{"Sick", 20, 3.5f}, std::tuple{"Errands", 300, 2.25f}}) {
            Rows::RecordRow r;
            r.year = "2026";
            r.department = e.department;
            r.groupName = e.groupName;
            r.familyName = e.familyName;
            r.firstName = e.firstName;
            r.employeeId = e.employeeId;
            r.category = category;
            r.date = start + day;
            r.timeEntered = hours;
            Rows::Record(db, r);
        }
    }
}

// The inputs shared by the statistics and cost cases. The selected employee is Élise, the one with
// irregular hours; the global cases receive her too. The working hours are not set here, so a case
// that needs them sets them on the copy it gets back.
ReportInputs SmallYearInputs(bool english, const QString& caption) {
    ReportInputs in;
    in.fiscalYear = "2026";
    in.startDate = DateSerial(2026, 1, 1);
    in.endDate = DateSerial(2026, 12, 31);
    // A set day in place of the real one: otherwise records would move from the future to the past
    // as time goes by, and the reviewed files would stop matching.
    in.today = DateSerial(2026, 6, 15);
    in.english = english;
    in.department = QString::fromUtf8("Comptabilité");
    in.familyName = QString::fromUtf8("Bélanger");
    in.firstName = QString::fromUtf8("Élise");
    in.employeeID = "E-3";
    in.letterXWidthTwips = 105;
    in.reportCaption = caption;
    return in;
}

ReportGrid GlobalYearToDateCase(TempDatabase& db, StandInCalendar& services, bool english) {
    SmallYear(db.Db());
    ReportRun run(services);
    // The caption is worded here for each language because it is an input of its own, separate
    // from the language flag. Changing one without the other would mix two languages in one
    // reviewed file.
    EXPECT_EQ(GlobalYearToDate(run, db.Db(),
                               SmallYearInputs(english, english ? "Global year-to-date statistics"
                                                                : "Statistiques annuelles globales")),
              "");
    return run.TakeGrid();
}

ReportGrid IndividualYearToDateCase(TempDatabase& db, StandInCalendar& services, bool english, float hours) {
    SmallYear(db.Db());
    ReportRun run(services);
    ReportInputs in = SmallYearInputs(
        english, english ? "Individual year-to-date statistics" : "Statistiques annuelles individuelles");
    // Élise's row in the database says 0 in both cases; what changes is this input, 0 in the
    // English case and 7.5 in the French one. The two files thus cover a report with and without a
    // usable length of day over the same records.
    in.hoursPerWorkingDay = hours;
    EXPECT_EQ(IndividualYearToDate(run, db.Db(), in), "");
    return run.TakeGrid();
}

// The small year with time-bank records: under both language names, a balance owed to and one owed
// by the employee, irregular hours.
void SmallTimeBankYear(Database& db) {
    // The small year's own records stay in place beside the time-bank ones, so the time-bank
    // reports have to leave them out. The new ones differ by systemRestricted, and no category
    // rows are added for them.
    SmallYear(db);
    struct Entry {
        const char *department, *family, *first, *id, *category;
        float hours;
    };
    // Jane has 20 hours accumulated against 7.5 paid, 12.5 in her favour. Marc has 4 accumulated
    // against 6 borrowed, so he owes 2. His 4 hours are filed under the French name and the 6
    // under the English one: a report that knew the names of its own language alone would get his
    // balance wrong.
    const Entry entries[] = {{"Sales", "Doe", "Jane", "E-1", "Time accumulated", 20.0f},
                             {"Sales", "Doe", "Jane", "E-1", "Time paid", 7.5f},
                             {"Sales", "Roy", "Marc", "E-2", "Temps accumulé", 4.0f},
                             {"Sales", "Roy", "Marc", "E-2", "Time borrowed", 6.0f},
                             {"Comptabilité", "Bélanger", "Élise", "E-3", "Temps réclâmé", 2.5f}};
    for (const Entry& e : entries) {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = QString::fromUtf8(e.department);
        r.familyName = QString::fromUtf8(e.family);
        r.firstName = QString::fromUtf8(e.first);
        r.employeeId = e.id;
        r.category = QString::fromUtf8(e.category);
        r.date = DateSerial(2026, 3, 2);
        r.timeEntered = e.hours;
        r.systemRestricted = true;
        Rows::Record(db, r);
    }
}

ReportGrid GlobalTimeBankCase(TempDatabase& db, StandInCalendar& services, bool english) {
    SmallTimeBankYear(db.Db());
    ReportRun run(services);
    const QString caption = QString::fromUtf8(english ? "«Time Bank» statistics  -  All employees"
                                                      : "«Banques de temps»  -  Statistiques globales");
    EXPECT_EQ(GlobalTimeBankStatistics(run, db.Db(), SmallYearInputs(english, caption)), "");
    return run.TakeGrid();
}

ReportGrid IndividualTimeBankCase(TempDatabase& db, StandInCalendar& services, bool english) {
    SmallTimeBankYear(db.Db());
    ReportRun run(services);
    ReportInputs in =
        SmallYearInputs(english, QString::fromUtf8(english ? "Individual «Time Bank» statistics"
                                                           : "«Banque de temps»  -  Statistiques individuelles"));
    EXPECT_EQ(IndividualTimeBankStatistics(run, db.Db(), in), "");
    return run.TakeGrid();
}

// The small year priced: each employee's own rate (one of four decimals), a time-bank category that
// is an absence (never priced per employee) and one category that is no absence.
void SmallCostYear(Database& db) {
    // The employees have to exist before they are priced, since an UPDATE that finds no row
    // changes nothing and reports no error.
    SmallYear(db);
    db.Execute("UPDATE Employees SET HourlyRate = 10 WHERE FamilyName = 'Doe'");
    db.Execute("UPDATE Employees SET HourlyRate = 22.5 WHERE FamilyName = 'Roy'");
    // Four decimals bring rounding into play: 22.5 hours of Vacation at 18.1234 come to 407.7765,
    // which an amount with two decimals cannot hold.
    db.Execute("UPDATE Employees SET HourlyRate = 18.1234 WHERE EmployeeID = 'E-3'");
    // Neither Training nor Time borrowed has a record in this year. They test how the reports
    // treat the categories themselves, not how they add up hours.
    Rows::CategoryRow training;
    training.year = "2026";
    training.category = "Training";
    training.absence = false;
    Rows::Category(db, training);
    Rows::CategoryRow bank;
    bank.year = "2026";
    bank.category = "Time borrowed";
    bank.systemRestricted = true;
    Rows::Category(db, bank);
}

ReportGrid CostCase(TempDatabase& db, StandInCalendar& services, bool english, bool individual) {
    SmallCostYear(db.Db());
    ReportRun run(services);
    // The caption starts empty because it depends on the report, and is filled in by the branch
    // taken. Both branches run on the same priced year, so the global and individual files can be
    // checked against each other.
    ReportInputs in = SmallYearInputs(english, {});
    if (individual) {
        in.reportCaption = QString::fromUtf8(english ? "Individual absenteism cost report"
                                                     : "Rapport individuel des coûts de l'absentéisme");
        EXPECT_EQ(IndividualAbsenteeismCost(run, db.Db(), in), "");
    } else {
        in.reportCaption =
            QString::fromUtf8(english ? "Global absenteism cost report" : "Rapport global des coûts de l'absentéisme");
        EXPECT_EQ(GlobalAbsenteeismCost(run, db.Db(), in), "");
    }
    return run.TakeGrid();
}

ReportGrid CategoryCostCase(TempDatabase& db, StandInCalendar& services, bool english) {
    SmallCostYear(db.Db());
    ReportRun run(services);
    const ReportInputs in =
        SmallYearInputs(english, QString::fromUtf8(english ? "Global absenteism cost - Selected category"
                                                           : "Coût global de l'absentéisme  -  Catégorie spécifique"));
    // The category is an argument of its own here, not taken from the inputs as in the lists. Each
    // of the three employees has 22.5 hours of Vacation, 67.5 together, at three different rates.
    EXPECT_EQ(GlobalAbsenteeismCostOfCategory(run, db.Db(), in, QStringLiteral("Vacation")), "");
    return run.TakeGrid();
}

// The worked example of the export: a heading, two data rows and a total over two columns.
ReportGrid WorkedExportExample(TempDatabase&, StandInCalendar& services) {
    // The same rows as the worked example of the export's own tests, but built through a ReportRun
    // and finished by it, so the reviewed exports also cover what the run does to a grid.
    ReportRun run(services);
    run.PrepareGrid({"Category", "Hours", "Cost"});
    run.SetColumnWidths({26, 28, 26}, 105);
    ReportGrid& grid = run.Grid();
    run.AddMergedRow(MergedRowParameters{"SALES ... Day shift", 3, 12, -1, 0, ReportGrid::kHeadingColor, 400});
    grid.AddItem("Vacation\t12.00\t$240.00", grid.Rows() - 1);
    grid.AddItem("Sick\t3.50\t$70.00", grid.Rows() - 1);
    run.AddMergedRow(MergedRowParameters{"TOTAL :", 2, 8, -1, 0, 0, 300});
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(2);
    grid.SetText("$310.00");
    grid.title = "Cost report";
    grid.subTitle = "Fiscal year 2000";
    run.FinishGrid();
    return run.TakeGrid();
}

// Cells a spreadsheet must read back unchanged: quotes balanced and not, a leading "=", accents.
ReportGrid QuotedCellsExample(TempDatabase&, StandInCalendar& services) {
    ReportRun run(services);
    run.PrepareGrid({"Name", "Note", "Hours"});
    ReportGrid& grid = run.Grid();
    run.AddMergedRow(MergedRowParameters{"SALES ... \"Night\" shift", 3, 12, -1, 0, ReportGrid::kHeadingColor, 400});
    // A single quote mark, an accent, a cell that a spreadsheet could take for a formula and a
    // cell with a leading space, all in one row.
    grid.AddItem(QString::fromUtf8("O\"Brien, Zoé\t=SUM(A1)\t 1 days 00:00"), grid.Rows() - 1);
    // Here the quote marks are balanced, and the two TABs in a row leave the middle cell empty; it
    // has to stay in place or 07:30 would move one column to the left.
    grid.AddItem("\"Quoted\"\t\t 07:30", grid.Rows() - 1);
    // Quote marks and markup in the title, with no subtitle, show how the lines above the rows are
    // written.
    grid.title = "Report \"A\" <b>";
    grid.subTitle.clear();
    run.FinishGrid();
    return run.TakeGrid();
}

// A small organisation: two departments, a group, an employee without records, an inactive one
// with records, time-bank records under both names, a comment with a TAB and one too long.
void SmallOrganisation(Database& db) {
    const QString year = QStringLiteral("2026");
    Rows::Category(db, year, "Sick leave");
    // Vacation is shown as Holidays, and both its records and the category given to ListCase use
    // Holidays.
    Rows::Category(db, year, "Vacation", "Holidays");
    for (const char* name : {"Time accumulated", "Time borrowed", "Time claimed", "Time paid"}) {
        Rows::CategoryRow c;
        c.year = year;
        c.category = name;
        c.systemRestricted = true;
        Rows::Category(db, c);
    }
    auto employee = [&](const char* department, const char* group, const char* family, const char* first,
                        const char* id, float hours, bool active) {
        Rows::EmployeeRow e;
        e.year = year;
        e.department = QString::fromUtf8(department);
        e.groupName = QString::fromUtf8(group);
        e.familyName = QString::fromUtf8(family);
        e.firstName = QString::fromUtf8(first);
        e.employeeId = id;
        e.hoursPerWorkingDay = hours;
        e.active = active;
        Rows::Employee(db, e);
    };
    // Abel is the employee without records and has no group, while the two others in Sales are in
    // East. Tremblay has 0 working hours, so her 16.5 hours can't be turned into days.
    employee("Sales", "", "Abel", "Zed", "E-5", 8, true);
    employee("Sales", "East", "Roy", "Marc", "E-2", 8, true);
    employee("Sales", "East", "Tremblay", "Anne", "E-1", 0, true);
    employee("Comptabilité", "", "Bélanger", "Élise", "E-4", 7.5f, true);
    // The inactive employee; his unexcused absence of 9 January is in the database all the same.
    employee("Comptabilité", "", "Gone", "Old", "E-7", 7.5f, false);
    // Gives back the new record's row number, which the UPDATE below needs to reach that one
    // record. The comment defaults to the dashes, so a case names one only where its text matters.
    auto record = [&](const char* department, const char* family, const char* first, const char* id,
                      const char* category, int month, int day, float hours, bool justified, bool bank,
                      const QString& comment = QStringLiteral("-----")) {
        Rows::RecordRow r;
        r.year = year;
        r.department = QString::fromUtf8(department);
        r.familyName = QString::fromUtf8(family);
        r.firstName = QString::fromUtf8(first);
        r.employeeId = id;
        r.category = QString::fromUtf8(category);
        r.date = DayNumber(QDate(2026, month, day));
        r.timeEntered = hours;
        r.justified = justified;
        r.systemRestricted = bank;
        r.comment = comment;
        return Rows::Record(db, r);
    };
    // The records of 2 and 3 March are the only ones in the zoomed month, both Roy's and both
    // Holidays: 8 + 8.5 = 16.5 hours. A record added in March changes the file of every monthly
    // list that it fits.
    record("Sales", "Roy", "Marc", "E-2", "Holidays", 3, 2, 8, true, false);
    const qint64 late = record("Sales", "Roy", "Marc", "E-2", "Holidays", 3, 3, 8.5f, false, false,
                               QStringLiteral("Back\tlate, <b>not</b> bold; a comment far longer than the list shows"));
    // Times of day are stored as fractions of a day: 8 / 24 is 08:00 and 15.5 / 24 is 15:30. The
    // division is done in single precision and then widened, so the stored values carry
    // single-precision rounding that the list has to absorb when it shows the time.
    db.Execute(
        "UPDATE AttendanceRecords SET StartTime = ?, EndTime = ?"
        " WHERE rowid = ?",
        {static_cast<double>(8.0f / 24), static_cast<double>(15.5f / 24), late});
    record("Sales", "Roy", "Marc", "E-2", "Sick leave", 2, 10, 7.5f, false, false);
    record("Sales", "Tremblay", "Anne", "E-1", "Sick leave", 1, 5, 16.5f, true, false);
    record("Comptabilité", "Bélanger", "Élise", "E-4", "Holidays", 4, 1, 7.5f, true, false);
    record("Comptabilité", "Gone", "Old", "E-7", "Sick leave", 1, 9, 7.5f, false, false);
    // Roy's time bank: 10 hours under the English name and 2 under the French one make 12
    // accumulated, against 16.5 claimed.
    record("Sales", "Roy", "Marc", "E-2", "Time accumulated", 1, 12, 10, true, true);
    record("Sales", "Roy", "Marc", "E-2", "Temps accumulé", 1, 13, 2, true, true);
    record("Sales", "Roy", "Marc", "E-2", "Time claimed", 2, 20, 16.5f, true, true);
}

// The monthly lists have March zoomed; the category lists take `category`.
ReportGrid ListCase(TempDatabase& db, StandInCalendar& services, const AttendanceListMember& member, bool english,
                    const char* category = "") {
    SmallOrganisation(db.Db());
    ReportRun run(services);
    ReportInputs in;
    in.fiscalYear = QStringLiteral("2026");
    in.english = english;
    in.letterXWidthTwips = 105;
    in.category = QString::fromUtf8(category);
    // Set for every list, although only the monthly ones are about a month; a list of the whole
    // year must give its January and February records in spite of it.
    in.zoomFirstDate = DayNumber(QDate(2026, 3, 1));
    in.zoomLastDate = DayNumber(QDate(2026, 3, 31));
    in.zoomedMonthCaption = QStringLiteral("Mar 2026");
    // A global list runs without a selected employee. For an individual one the selection must
    // match Roy's row in SmallOrganisation, group included; he has the records that every
    // individual case needs.
    if (member.employees == ListEmployees::Selected) {
        in.department = QStringLiteral("Sales");
        in.groupName = QStringLiteral("East");
        in.familyName = QStringLiteral("Roy");
        in.firstName = QStringLiteral("Marc");
        in.employeeID = QStringLiteral("E-2");
        in.hoursPerWorkingDay = 8;
    }
    EXPECT_EQ(AttendanceList(run, db.Db(), in, member), "");
    return run.TakeGrid();
}

ReportGrid ExtractCase(TempDatabase& db, StandInCalendar& services) {
    SmallOrganisation(db.Db());
    ReportRun run(services);
    ReportInputs in;
    in.fiscalYear = QStringLiteral("2026");
    in.letterXWidthTwips = 105;
    EXPECT_EQ(RecordsExtract(run, db.Db(), in), "");
    return run.TakeGrid();
}

const std::map<QString, FixtureCase>& Cases() {
    // Each key is the reviewed file's name without .txt and also the value that picks the case, so
    // renaming one means renaming the file. The map is built on the first call and shared after
    // that, which lets a caller compare an iterator from one call with end() from another.
    static const std::map<QString, FixtureCase> cases = {
        {"list_of_users_english",
         [](TempDatabase& db, StandInCalendar& s) { return ListOfUsersCase(db, s, /*english=*/true); }},
        {"list_of_users_french",
         [](TempDatabase& db, StandInCalendar& s) { return ListOfUsersCase(db, s, /*english=*/false); }},
        {"merged_rows", MergedRowsCase},
        {"export_worked_example", WorkedExportExample},
        {"export_quoted_cells", QuotedCellsExample},
        {"global_ytd_english",
         [](TempDatabase& db, StandInCalendar& s) { return GlobalYearToDateCase(db, s, /*english=*/true); }},
        {"global_ytd_french",
         [](TempDatabase& db, StandInCalendar& s) { return GlobalYearToDateCase(db, s, /*english=*/false); }},
        {"individual_ytd_english",
         [](TempDatabase& db, StandInCalendar& s) { return IndividualYearToDateCase(db, s, true, 0.0f); }},
        {"individual_ytd_french_days",
         [](TempDatabase& db, StandInCalendar& s) { return IndividualYearToDateCase(db, s, false, 7.5f); }},
        {"global_timebank_english",
         [](TempDatabase& db, StandInCalendar& s) { return GlobalTimeBankCase(db, s, /*english=*/true); }},
        {"global_timebank_french",
         [](TempDatabase& db, StandInCalendar& s) { return GlobalTimeBankCase(db, s, /*english=*/false); }},
        {"individual_timebank_french",
         [](TempDatabase& db, StandInCalendar& s) { return IndividualTimeBankCase(db, s, /*english=*/false); }},
        {"list_all_global_english",
         [](TempDatabase& db, StandInCalendar& s) { return ListCase(db, s, GlobalListAll(), true); }},
        {"list_all_global_french",
         [](TempDatabase& db, StandInCalendar& s) { return ListCase(db, s, GlobalListAll(), false); }},
        {"list_not_excused_individual_english",
         [](TempDatabase& db, StandInCalendar& s) { return ListCase(db, s, IndividualAbsencesNotExcused(), true); }},
        {"list_time_bank_global_french",
         [](TempDatabase& db, StandInCalendar& s) { return ListCase(db, s, GlobalAllTimeBankRecords(), false); }},
        {"list_time_bank_individual_english",
         [](TempDatabase& db, StandInCalendar& s) { return ListCase(db, s, IndividualAllTimeBankRecords(), true); }},
        {"records_extract", ExtractCase},
        {"list_month_global_english",
         [](TempDatabase& db, StandInCalendar& s) { return ListCase(db, s, MonthlyListAllEmpl(), true); }},
        {"list_month_global_french",
         [](TempDatabase& db, StandInCalendar& s) { return ListCase(db, s, MonthlyListAllEmpl(), false); }},
        {"list_month_category_global_french",
         [](TempDatabase& db, StandInCalendar& s) {
             return ListCase(db, s, MtlyListAllEmplOneCateg(), false, "Holidays");
         }},
        {"list_category_global_english",
         [](TempDatabase& db, StandInCalendar& s) {
             return ListCase(db, s, SpecificCategoryALL(), true, "Sick leave");
         }},
        {"list_category_individual_french",
         [](TempDatabase& db, StandInCalendar& s) {
             return ListCase(db, s, SpecificCategoryEmployee(), false, "Time claimed");
         }},
        {"list_month_employee_category_english",
         [](TempDatabase& db, StandInCalendar& s) {
             return ListCase(db, s, MtlyListOneEmplOneCateg(), true, "Holidays");
         }},
        {"list_month_employee_category_french",
         [](TempDatabase& db, StandInCalendar& s) {
             return ListCase(db, s, MtlyListOneEmplOneCateg(), false, "Holidays");
         }},
        {"global_cost_english",
         [](TempDatabase& db, StandInCalendar& s) { return CostCase(db, s, /*english=*/true, false); }},
        {"global_cost_french",
         [](TempDatabase& db, StandInCalendar& s) { return CostCase(db, s, /*english=*/false, false); }},
        {"individual_cost_french",
         [](TempDatabase& db, StandInCalendar& s) { return CostCase(db, s, /*english=*/false, true); }},
        {"category_cost_english",
         [](TempDatabase& db, StandInCalendar& s) { return CategoryCostCase(db, s, /*english=*/true); }},
    };
    return cases;
}

// Exports kept as reviewed files, each with the day it is dated.
struct ExportCase {
    // Builds the grid again for the export, on a database of its own; the exports do not read the
    // reviewed grid files.
    FixtureCase build;
    // A set day number for the date line, which would otherwise differ from one day to the next.
    qint32 day;
};
const std::map<QString, ExportCase>& ExportCases() {
    static const std::map<QString, ExportCase> cases = {
        {"worked_example", {WorkedExportExample, DateSerial(2000, 6, 1)}},
        {"quoted_cells", {QuotedCellsExample, DateSerial(2026, 6, 15)}},
        {"global_ytd_french",
         {[](TempDatabase& db, StandInCalendar& s) { return GlobalYearToDateCase(db, s, /*english=*/false); },
          DateSerial(2026, 6, 15)}},
        {"global_cost_english",
         {[](TempDatabase& db, StandInCalendar& s) { return CostCase(db, s, /*english=*/true, false); },
          DateSerial(2026, 6, 15)}},
        {"records_extract", {ExtractCase, DateSerial(2026, 6, 15)}},
    };
    return cases;
}

// The suffix brings its own dot: worked_example with .prn gives exports/worked_example.prn. The
// subfolder keeps an export's .txt apart from the grid file of the same name, as with
// global_ytd_french.
QString ExportPath(const QString& name, const QString& suffix) {
    return FixtureFolder() + QStringLiteral("/exports/") + name + suffix;
}

// Both layouts of one export case: the .txt and .prn files' bytes.
std::map<QString, QByteArray> GeneratedExports(const ExportCase& c) {
    // The language is state of the whole program, and another test may have left its own there. It
    // is English for the French cases too; those get their language through the inputs.
    G().gsLanguage = QStringLiteral("English");
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
    // Both layouts come from this one grid, so a difference between the two files is a difference
    // of layout and not of data.
    const ReportGrid grid = c.build(db, services);
    const QString date = ExportDateLine(c.day, QStringLiteral("/"));
    return {{QStringLiteral(".txt"), TabSeparatedText(grid, date)},
            {QStringLiteral(".prn"), FixedWidthText(grid, date)}};
}

// Used by the comparison and by the update alike, so a file just written is what the next run
// compares with. A fresh database each time keeps one case's rows out of another's.
QString Generated(const FixtureCase& build) {
    G().gsLanguage = QStringLiteral("English");
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
    return ReportGridText(build(db, services));
}

QString FixturePath(const QString& name) {
    return FixtureFolder() + QLatin1Char('/') + name + QStringLiteral(".txt");
}

}  // namespace

// One CTest entry per reviewed file runs this with TOLVANE_REPORT_FIXTURE naming the file.
TEST(ReportFixture, MatchesItsReviewedFile) {
    const QString name = qEnvironmentVariable("TOLVANE_REPORT_FIXTURE");
    // An unset variable reads as empty. The test then fails instead of passing without having
    // compared anything.
    ASSERT_FALSE(name.isEmpty()) << "run through CTest, which names the fixture";
    const auto found = Cases().find(name);
    // Catches a reviewed file whose case was removed or renamed; EveryCaseHasAReviewedFile below
    // catches the opposite, a case without its file.
    ASSERT_NE(found, Cases().end()) << "no case builds the reviewed file " << name.toStdString();
    QFile file(FixturePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString expected = QString::fromUtf8(file.readAll());
    // Compared as standard strings, which the test library prints as text with the lines that
    // differ.
    EXPECT_EQ(Generated(found->second).toStdString(), expected.toStdString())
        << "if the change is meant, run scripts/update-report-fixtures.sh and review the difference";
}

TEST(ReportFixtures, EveryCaseHasAReviewedFile) {
    for (const auto& [name, build] : Cases()) {
        EXPECT_TRUE(QFile::exists(FixturePath(name))) << name.toStdString();
    }
}

TEST(ReportFixtures, ExportsMatchTheirReviewedFilesByteForByte) {
    for (const auto& [name, c] : ExportCases()) {
        for (const auto& [suffix, bytes] : GeneratedExports(c)) {
            QFile file(ExportPath(name, suffix));
            // A missing file ends the test at once, so the exports after it in the map are not
            // compared in that run.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            // The bytes are compared without decoding, so the byte-order mark, the line ends and
            // the spaces that fill the last column all count.
            EXPECT_EQ(bytes.toStdString(), file.readAll().toStdString())
                << file.fileName().toStdString()
                << ": if the change is meant, run scripts/update-report-fixtures.sh and review the difference";
        }
    }
}

// Only scripts/update-report-fixtures.sh sets TOLVANE_UPDATE_REPORT_FIXTURES; CTest clears it.
TEST(ReportFixtures, WrittenOnlyOnRequest) {
    // Any value but exactly 1 skips the test, and the skip returns before a folder or a file is
    // touched.
    if (qEnvironmentVariable("TOLVANE_UPDATE_REPORT_FIXTURES") != QLatin1String("1")) {
        GTEST_SKIP() << "the reviewed files are written only on request";
    }
    QDir().mkpath(FixtureFolder());
    for (const auto& [name, build] : Cases()) {
        // QSaveFile writes beside the target and replaces it on commit, so a failure leaves the
        // earlier reviewed file whole. Files of cases that no longer exist are not deleted by an
        // update.
        QSaveFile file(FixturePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
        file.write(Generated(build).toUtf8());
        ASSERT_TRUE(file.commit()) << file.fileName().toStdString();
    }
    // A QSaveFile does not create folders, so the subfolder has to exist before the first export
    // is opened.
    QDir().mkpath(FixtureFolder() + QStringLiteral("/exports"));
    for (const auto& [name, c] : ExportCases()) {
        for (const auto& [suffix, bytes] : GeneratedExports(c)) {
            QSaveFile file(ExportPath(name, suffix));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
            file.write(bytes);
            // Without the commit the new contents would be dropped when the file object goes out
            // of scope, and the old file would stay.
            ASSERT_TRUE(file.commit()) << file.fileName().toStdString();
        }
    }
}
