/*
 * Checks how fiscal years are written to the database: creating one, copying the preceding year
 * into it, renaming, removing, and the lookups that go with these. A copy runs in two steps.
 * Collect reads the source rows into a YearCopy without writing, and CreateFiscalYear then stores
 * the year and those rows together. The failure tests dump the year tables before and after a call
 * to show that an error leaves them unchanged. Year names are matched by exact letter case almost
 * throughout, so the fixture also holds rows for "fy2024" that have to stay out of the way.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/FiscalYearRules.h"
#include "fiscal_years/FiscalYearStore.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using namespace FiscalYearStore;

namespace {

// The rules test has a helper of the same name. The unnamed namespace keeps the two apart when
// both are linked into one program.
qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

// The tables whose rows name a fiscal year. The dumps and the rename and removal tests walk this
// list, so a new table of that kind goes unchecked until it is added here.
const char* const kYearTables[] = {"FiscalYear", "Departments",        "Employees",
                                   "Categories", "EmployeeCategories", "AttendanceRecords"};

// The previous year with what the copy must take and what it must leave: an inactive department and
// employee, a Null group, a carried balance, and rows of a year whose name differs only by case.
class FiscalYearStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Database& db = t.Db();
        // Stored as closed. The open-year test relies on this, and so does the edit test, which
        // expects the year to be open afterwards.
        Rows::FiscalYear(db, "FY2024", D(2024, 1, 1), D(2024, 12, 31), false);
        Rows::Department(db, "FY2024", "Sales", {"North", "South"}, {2, 1});
        Rows::Department(db, "FY2024", "Closed dept");
        // Deactivated after the insert, so the year has two departments of which one is active.
        db.Execute("UPDATE Departments SET Active = 0 WHERE Department = 'Closed dept'");
        Rows::Department(db, "fy2024", "Other year");
        Rows::CategoryRow c;
        c.year = "FY2024";
        c.category = "Vacation";
        c.userDefinedName = "Holidays";
        c.requireMonitoring = true;
        c.standardEntitlement = 37.5f;
        c.carryOver = true;
        c.absence = false;
        c.systemRestricted = true;
        Rows::Category(db, c);
        Rows::Category(db, "FY2024", "Sick");
        Rows::EmployeeRow e;
        e.year = "FY2024";
        e.department = "Sales";
        e.familyName = "Doe";
        e.firstName = "Jane";
        e.employeeId = "17";
        e.groupName = "North";
        e.hoursPerWorkingDay = 7.25f;
        e.hourlyRate = 21.5;
        // The days count from Sunday as 0. Working on Sunday but not on Wednesday is an unusual
        // week, so a copy that mixed up the day columns would show.
        e.days[0] = true;
        e.days[3] = false;
        Rows::Employee(db, e);
        Rows::Employee(db, "FY2024", "Sales", "Roe", "Rick", "18");
        db.Execute("UPDATE Employees SET GroupName = NULL WHERE FamilyName = 'Roe'");
        Rows::Employee(db, "FY2024", "Sales", "Gone", "Gary", "19");
        db.Execute("UPDATE Employees SET Active = 0 WHERE FamilyName = 'Gone'");
        // The carried 12.5 must not reach the new year: after the copy, the carried amount is 0
        // and the total is the annual 75.
        Rows::Entitlement(db, "FY2024", "Sales", "Doe", "Jane", "17", "Holidays", 75.0f, 12.5f);
        Rows::Entitlement(db, "FY2024", "Sales", "Gone", "Gary", "19", "Holidays", 37.5f, -3.0f);
        Rows::Entitlement(db, "fy2024", "Sales", "Doe", "Jane", "17", "Holidays", 1.0f);
    }

    // Counts the rows for one exact name. The binary collation keeps FY2024 and fy2024 apart
    // whatever collation the column has. A table name cannot be a bound parameter, so it is put
    // into the text, while the year is bound.
    int RowsOf(const char* table, const QString& year) {
        return t
            .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE FiscalYear = ? COLLATE BINARY").arg(table), {year})
            .toInt();
    }

    // Every row of the year tables, for comparing the database before and after a failure.
    QStringList Dump() {
        QStringList out;
        for (const char* table : kYearTables) {
            // Without a fixed order, two dumps of the same rows could differ.
            for (const DatabaseRow& row :
                 t.Db().Query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)).rows) {
                QStringList cells;
                for (const QVariant& v : row) {
                    // A Null converts to an empty string, so without the marker a change from one
                    // to the other would not show in the dump.
                    cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                }
                out << QString::fromLatin1(table) + ": " + cells.join('|');
            }
        }
        return out;
    }

    // Declared before the database, so it is built first and destroyed last.
    FakePlatform platform;
    TempDatabase t;
};

TEST_F(FiscalYearStoreTest, CreationWithoutCopyWritesOnlyTheYear) {
    // The name is trimmed before it is stored, and the stored form is returned, so a caller can go
    // on with the name that is really in the table.
    const QString stored = CreateFiscalYear(t.Db(), "  FY2025 ", D(2025, 1, 1), D(2025, 12, 31));
    EXPECT_EQ(stored, "FY2025");
    const DatabaseResult r =
        t.Db().Query("SELECT StartDate, EndDate, Active FROM FiscalYear WHERE FiscalYear = 'FY2025' COLLATE BINARY");
    // Stops before the row is indexed if none or several were found.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), D(2025, 1, 1));
    EXPECT_EQ(r.rows[0][1].toInt(), D(2025, 12, 31));
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    for (const char* table : {"Departments", "Employees", "Categories", "EmployeeCategories"}) {
        EXPECT_EQ(RowsOf(table, "FY2025"), 0) << table;
    }
}

TEST_F(FiscalYearStoreTest, CopyTakesTheFrameOfThePrecedingYearMarkedAsCloned) {
    YearCopy copy("FY2024", "FY2025");
    // The empty callback means that no progress is shown. Collecting must work without one.
    copy.Collect(t.Db(), {});
    // The rows are looked up below under the trimmed name, so the trailing blank here must not
    // separate the year from its copied rows.
    CreateFiscalYear(t.Db(), "FY2025 ", D(2025, 1, 1), D(2025, 12, 31), &copy);

    // Departments: the active one with its groups; Null groups become empty names.
    DatabaseResult r = t.Db().Query(
        "SELECT Department, Group1, Group2, Group3, MinimumGroup1, MinimumGroup2, MinimumGroup3, Active, "
        "RecordWasCloned "
        "FROM Departments WHERE FiscalYear = 'FY2025' COLLATE BINARY");
    // One row out of three candidates: the closed department and the one belonging to fy2024 are
    // left behind.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), "Sales");
    EXPECT_EQ(r.rows[0][1].toString(), "North");
    EXPECT_EQ(r.rows[0][2].toString(), "South");
    // Tested separately because a Null would also read as an empty string on the next line.
    EXPECT_FALSE(r.rows[0][3].isNull());
    EXPECT_EQ(r.rows[0][3].toString(), "");
    EXPECT_EQ(r.rows[0][4].toInt(), 2);
    EXPECT_EQ(r.rows[0][5].toInt(), 1);
    EXPECT_EQ(r.rows[0][6].toInt(), 0);
    EXPECT_EQ(r.rows[0][7].toInt(), 1);
    EXPECT_EQ(r.rows[0][8].toInt(), 1);

    // Categories keep every flag and the standard entitlement.
    r = t.Db().Query(
        "SELECT Category, UserDefinedName, RequireMonitoring, StandardEntitlement, CarryOverAtYearEnd, "
        "ConstitutesAnAbsence, SystemRestricted, RecordWasCloned FROM Categories "
        "WHERE FiscalYear = 'FY2025' COLLATE BINARY ORDER BY rowid");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toString(), "Vacation");
    EXPECT_EQ(r.rows[0][1].toString(), "Holidays");
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    EXPECT_FLOAT_EQ(r.rows[0][3].toFloat(), 37.5f);
    EXPECT_EQ(r.rows[0][4].toInt(), 1);
    // This flag is off between two that are on, so values written to the wrong column would be
    // noticed.
    EXPECT_EQ(r.rows[0][5].toInt(), 0);
    EXPECT_EQ(r.rows[0][6].toInt(), 1);
    EXPECT_EQ(r.rows[0][7].toInt(), 1);
    EXPECT_EQ(r.rows[1][0].toString(), "Sick");

    // Employees: the active ones with their working pattern; a Null group becomes empty.
    r = t.Db().Query(
        "SELECT FamilyName, GroupName, HoursPerWorkingDay, HourlyRate, Sunday, Wednesday, Monday, Active, "
        "RecordWasCloned FROM Employees WHERE FiscalYear = 'FY2025' COLLATE BINARY ORDER BY rowid");
    // Three employees were stored, but Gary Gone is inactive and stays behind.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toString(), "Doe");
    EXPECT_EQ(r.rows[0][1].toString(), "North");
    EXPECT_FLOAT_EQ(r.rows[0][2].toFloat(), 7.25f);
    EXPECT_DOUBLE_EQ(r.rows[0][3].toDouble(), 21.5);
    EXPECT_EQ(r.rows[0][4].toInt(), 1);
    EXPECT_EQ(r.rows[0][5].toInt(), 0);
    EXPECT_EQ(r.rows[0][6].toInt(), 1);
    EXPECT_EQ(r.rows[0][7].toInt(), 1);
    EXPECT_EQ(r.rows[0][8].toInt(), 1);
    EXPECT_EQ(r.rows[1][0].toString(), "Roe");
    EXPECT_FALSE(r.rows[1][1].isNull());
    EXPECT_EQ(r.rows[1][1].toString(), "");

    // Entitlements: every row, the deactivated employee's too, without the carried balance.
    r = t.Db().Query(
        "SELECT FamilyName, AnnualEntitlement, CarriedForward, TotalEntitlement, RecordWasCloned "
        "FROM EmployeeCategories WHERE FiscalYear = 'FY2025' COLLATE BINARY ORDER BY rowid");
    // Gary's entitlement comes along although his employee row does not. The fy2024 row with an
    // entitlement of 1 must be missing.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toString(), "Doe");
    EXPECT_FLOAT_EQ(r.rows[0][1].toFloat(), 75.0f);
    EXPECT_FLOAT_EQ(r.rows[0][2].toFloat(), 0.0f);
    EXPECT_FLOAT_EQ(r.rows[0][3].toFloat(), 75.0f);
    EXPECT_EQ(r.rows[0][4].toInt(), 1);
    EXPECT_EQ(r.rows[1][0].toString(), "Gone");
    // His carried -3 is dropped as well, so the total is the full annual 37.5 and not 34.5.
    EXPECT_FLOAT_EQ(r.rows[1][3].toFloat(), 37.5f);

    // The previous year is untouched.
    EXPECT_EQ(RowsOf("Departments", "FY2024"), 2);
    EXPECT_EQ(RowsOf("EmployeeCategories", "FY2024"), 2);
}

TEST_F(FiscalYearStoreTest, CopyHasNoCapOnRows) {
    // More rows than a small fixed-size buffer would take. With Sales that makes 131 active
    // departments; the closed one is not counted.
    for (int i = 0; i < 130; ++i) {
        Rows::Department(t.Db(), "FY2024", QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0')));
    }
    YearCopy copy("FY2024", "FY2025");
    copy.Collect(t.Db(), {});
    EXPECT_EQ(copy.DepartmentCount(), 131);
    CreateFiscalYear(t.Db(), "FY2025", D(2025, 1, 1), D(2025, 12, 31), &copy);
    EXPECT_EQ(RowsOf("Departments", "FY2025"), 131);
}

TEST_F(FiscalYearStoreTest, EveryCopiedRowIsShownAndPaced) {
    // The pause per copied row. The fake clock records the waits, so the test can check their
    // length and number.
    AppSettings().cloneRowPauseMs = 350;
    QStringList shown;
    YearCopy copy("FY2024", "FY2025");
    // Joins the heading and the row text, so that one string shows both which list is being copied
    // and which row.
    copy.Collect(t.Db(), [&](const QString& header, const QString& line) { shown << header + line; });
    // The lists come in a fixed order: departments, categories, employees, entitlements. Inactive
    // departments and employees are not announced, but Gary's entitlement is, and it shows the
    // user-defined category name.
    const QStringList expected = {
        "Reproducing list of departments from fiscal year FY2024:\r\n\r\n - Sales\r\n",
        "Reproducing list of categories from fiscal year FY2024:\r\n\r\n - Vacation\r\n",
        "Reproducing list of categories from fiscal year FY2024:\r\n\r\n - Sick\r\n",
        "Reproducing list of employees from fiscal year FY2024:\r\n\r\n - Jane Doe, 17\r\n",
        "Reproducing list of employees from fiscal year FY2024:\r\n\r\n - Rick Roe, 18\r\n",
        "Reproducing employee entitlement records from fiscal year FY2024:\r\n\r\n - Jane Doe, 17 ... Holidays\r\n",
        "Reproducing employee entitlement records from fiscal year FY2024:\r\n\r\n - Gary Gone, 19 ... Holidays\r\n",
    };
    EXPECT_EQ(shown, expected);
    // Seven waits of 350, one for each row shown: 1 department, 2 categories, 2 employees and 2
    // entitlements. The parentheses matter, since braces would make a list of the two numbers 7
    // and 350.
    EXPECT_EQ(platform.clock->waits, QList<int>(7, 350));
    EXPECT_EQ(RowsOf("Departments", "FY2025"), 0);  // nothing is written while gathering
}

// A failure at any point of the writing leaves the database exactly as it was.
TEST_F(FiscalYearStoreTest, FailedCreationLeavesNothingWritten) {
    // Two tables, so that the failure strikes at different points of the writing.
    for (const char* table : {"EmployeeCategories", "FiscalYear"}) {
        SCOPED_TRACE(table);
        const QStringList before = Dump();
        // In SQLite, ABORT undoes the failing statement but keeps earlier ones and leaves the
        // transaction open. Rows already written disappear only if CreateFiscalYear rolls back
        // itself.
        t.Db().Execute(QStringLiteral("CREATE TRIGGER fail_insert BEFORE INSERT ON %1 BEGIN "
                                      "SELECT RAISE(ABORT, 'disk full'); END")
                           .arg(table));
        YearCopy copy("FY2024", "FY2025");
        copy.Collect(t.Db(), {});
        EXPECT_THROW(CreateFiscalYear(t.Db(), "FY2025", D(2025, 1, 1), D(2025, 12, 31), &copy), DatabaseError);
        // The second pass creates a trigger with the same name, which would fail if this one were
        // still there.
        t.Db().Execute("DROP TRIGGER fail_insert");
        EXPECT_EQ(Dump(), before);
        // Equal dumps alone would not reveal a transaction left open, and SQLite refuses to begin
        // another inside it.
        EXPECT_FALSE(t.Db().InTransaction());
    }
}

TEST_F(FiscalYearStoreTest, EditRenamesTheYearInEveryTable) {
    Database& db = t.Db();
    Rows::FiscalYear(db, "fy2024", D(2023, 1, 1), D(2023, 12, 31));  // another year, same letters
    Rows::RecordRow rec;
    rec.year = "FY2024";
    rec.date = D(2024, 5, 1);
    Rows::Record(db, rec);
    // The leading blank is kept in the new name, whereas CreateFiscalYear trims what it is given.
    // The dates change in the same call.
    EditFiscalYear(db, "FY2024", " Year 2024", D(2024, 2, 1), D(2025, 1, 31));

    for (const char* table : kYearTables) {
        SCOPED_TRACE(table);
        EXPECT_EQ(RowsOf(table, "FY2024"), 0);
    }
    EXPECT_EQ(RowsOf("FiscalYear", " Year 2024"), 1);
    EXPECT_EQ(RowsOf("Departments", " Year 2024"), 2);
    // The rename takes inactive rows too: all three employees move, and both departments above.
    EXPECT_EQ(RowsOf("Employees", " Year 2024"), 3);
    EXPECT_EQ(RowsOf("Categories", " Year 2024"), 2);
    EXPECT_EQ(RowsOf("EmployeeCategories", " Year 2024"), 2);
    EXPECT_EQ(RowsOf("AttendanceRecords", " Year 2024"), 1);
    // The year that differs by case keeps its rows. A rename that ignored case would merge the two
    // years, and they could not be told apart again.
    EXPECT_EQ(RowsOf("Departments", "fy2024"), 1);
    EXPECT_EQ(RowsOf("FiscalYear", "fy2024"), 1);
    const DatabaseResult r =
        db.Query("SELECT StartDate, EndDate, Active FROM FiscalYear WHERE FiscalYear = ' Year 2024' COLLATE BINARY");
    EXPECT_EQ(r.rows[0][0].toInt(), D(2024, 2, 1));
    EXPECT_EQ(r.rows[0][1].toInt(), D(2025, 1, 31));
    // SetUp stored this year as closed, so the 1 shows that an edit opens it.
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
}

TEST_F(FiscalYearStoreTest, EditOfAMissingYearOrAFailedRenameWritesNothing) {
    const QStringList before = Dump();
    // A name that matches no year must raise an error, not pass as an update of zero rows.
    EXPECT_THROW(EditFiscalYear(t.Db(), "FY2099", "X", D(2024, 1, 1), D(2024, 12, 31)), DatabaseError);
    EXPECT_EQ(Dump(), before);
    t.Db().Execute(
        "CREATE TRIGGER fail_update BEFORE UPDATE ON AttendanceRecords BEGIN "
        "SELECT RAISE(ABORT, 'locked'); END");
    // The trigger fires per updated row. Without an attendance record for FY2024 the rename would
    // touch nothing in that table and would succeed.
    Rows::RecordRow rec;
    rec.year = "FY2024";
    rec.date = D(2024, 5, 1);
    Rows::Record(t.Db(), rec);
    // Taken again because the record just added is not in the first dump.
    const QStringList withRecord = Dump();
    EXPECT_THROW(EditFiscalYear(t.Db(), "FY2024", "Renamed", D(2024, 1, 1), D(2024, 12, 31)), DatabaseError);
    EXPECT_EQ(Dump(), withRecord);
}

TEST_F(FiscalYearStoreTest, RemovalDeletesEveryRowNamingTheYear) {
    Rows::FiscalYear(t.Db(), "fy2024", D(2023, 1, 1), D(2023, 12, 31));
    RemoveFiscalYear(t.Db(), "FY2024");
    for (const char* table : kYearTables) {
        SCOPED_TRACE(table);
        EXPECT_EQ(RowsOf(table, "FY2024"), 0);
    }
    EXPECT_EQ(RowsOf("FiscalYear", "fy2024"), 1);
    EXPECT_EQ(RowsOf("Departments", "fy2024"), 1);
    // The template year and its department must survive the removal of a real year.
    EXPECT_EQ(RowsOf("FiscalYear", FiscalYearRules::kTemplateKey), 1);
    EXPECT_EQ(RowsOf("Departments", FiscalYearRules::kTemplateKey), 1);

    const QStringList before = Dump();
    // The year is already gone, so a second removal has to fail and change nothing.
    EXPECT_THROW(RemoveFiscalYear(t.Db(), "FY2024"), DatabaseError);
    EXPECT_EQ(Dump(), before);
}

TEST_F(FiscalYearStoreTest, CountsForTheRefusals) {
    Database& db = t.Db();
    Rows::RecordRow rec;
    rec.year = "Another";  // counted by its date alone
    rec.date = D(2024, 12, 31);
    Rows::Record(db, rec);
    // The same record is stored again a day later, just outside 2024, to test the end of the
    // range.
    rec.date = D(2025, 1, 1);
    Rows::Record(db, rec);
    // Both ends of the range count: the record of December 31 is found when the range ends that
    // day, and the one of January 1 joins it when the range ends a day later.
    EXPECT_EQ(CountRecordsBetween(db, D(2024, 1, 1), D(2024, 12, 31)), 1);
    EXPECT_EQ(CountRecordsBetween(db, D(2024, 1, 1), D(2025, 1, 1)), 2);
    EXPECT_EQ(CountRecordsBetween(db, D(2023, 1, 1), D(2023, 12, 31)), 0);
    // One of the two departments and two of the three employees are active. These counts skip
    // inactive rows, unlike CountYearContents, where a deactivated employee still counts.
    EXPECT_EQ(CountActiveDepartments(db, "FY2024"), 1);
    EXPECT_EQ(CountActiveEmployees(db, "FY2024"), 2);
    EXPECT_EQ(CountCategories(db, "FY2024"), 2);
    // Neither FY2024 nor fy2024 matches this spelling, so the name is compared exactly.
    EXPECT_EQ(CountCategories(db, "Fy2024"), 0);
}

TEST_F(FiscalYearStoreTest, OpenYearIsAnyOpenRowButTheTemplate) {
    EXPECT_FALSE(OpenFiscalYearExists(t.Db()));  // FY2024 is closed, the template never counts
    // The percent signs are plain characters here because the comparison is an equality and not
    // LIKE. The template must be ignored even when it is marked open.
    t.Db().Execute("UPDATE FiscalYear SET Active = 1 WHERE FiscalYear = '%%%%%'");
    EXPECT_FALSE(OpenFiscalYearExists(t.Db()));
    Rows::FiscalYear(t.Db(), "FY2025", D(2025, 1, 1), D(2025, 12, 31));
    EXPECT_TRUE(OpenFiscalYearExists(t.Db()));
}

TEST_F(FiscalYearStoreTest, AYearsSpanIsFoundByItsNameLetterCaseAside) {
    // Unlike the counts above, this lookup ignores letter case. The fixture has no FiscalYear row
    // for "fy2024", just other rows under that name, so the span found is that of FY2024.
    const std::optional<YearSpan> span = FindYearSpan(t.Db(), "fy2024");
    ASSERT_TRUE(span);
    EXPECT_EQ(span->startDate, D(2024, 1, 1));
    EXPECT_EQ(span->endDate, D(2024, 12, 31));
    // An unknown name gives an empty result and not an error, unlike editing or removing a missing
    // year.
    EXPECT_FALSE(FindYearSpan(t.Db(), "FY2030"));
}

}  // namespace
