/*
 * Runs the employee store against a temporary database and reads the result back with SQL. The
 * first fixture sets up two fiscal years, so that a test can show a change in one leaving the
 * other alone; the second adds an employee with entitlements, records and accounts for the edit
 * tests. Failures are forced by triggers, by identities that match no row, or by closing the year
 * through a second connection. The tests then check that nothing was left half written.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/DayNumbers.h"
#include "core/FiscalYearGuard.h"
#include "organisation/EmployeeStore.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using namespace EmployeeStore;

namespace {

qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

class EmployeeStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both years start open. A test that needs a closed one sets Active to 0 itself, since the
        // store refuses writes into a closed year.
        Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::FiscalYear(t.Db(), "FY2025", D(2025, 1, 1), D(2025, 12, 31));
    }

    // The identity is given in the order family name, first name, ID, department. The days begin
    // with Sunday, so the row stored from them has Sunday 0 and Monday 1.
    static NewEmployee Jane() {
        NewEmployee e;
        e.identity = {"Doe", "Jane", "17", "Sales"};
        e.groupName = "Cashiers";
        e.hoursPerWorkingDay = 7.5f;
        e.hourlyRate = 12.5;
        e.days = {false, true, true, true, true, true, false};
        return e;
    }

    // A monitored category of FY2026. A shown name of "N/A" means there is none and the category's
    // own name is used; a standard of 0 marks an entitlement that is settled for each person
    // individually.
    Rows::CategoryRow Monitored(const QString& category, const QString& shown, float standard, bool carryOver) {
        Rows::CategoryRow c;
        c.year = "FY2026";
        c.category = category;
        c.userDefinedName = shown;
        c.requireMonitoring = true;
        c.standardEntitlement = standard;
        c.carryOver = carryOver;
        return c;
    }

    // GoogleTest builds a new fixture object for each test, so rows and triggers do not carry over
    // to the next one.
    TempDatabase t;
};

TEST_F(EmployeeStoreTest, CreationWritesTheEmployeeAndHisStandardEntitlements) {
    Rows::Category(t.Db(), Monitored("Vacation", "Holidays", 75, true));
    Rows::Category(t.Db(), Monitored("Training", "N/A", 0, false));  // individual: no row
    Rows::CategoryRow unmonitored = Monitored("Sick", "N/A", 40, false);
    unmonitored.requireMonitoring = false;
    Rows::Category(t.Db(), unmonitored);
    Rows::Category(t.Db(), Monitored("Study", "N/A", 10, false));
    // The result counts the entitlement rows written. Of the four categories Vacation and Study
    // qualify, Training has no standard amount and Sick is not monitored, which leaves 2.
    EXPECT_EQ(CreateEmployee(t.Db(), "FY2026", Jane()), 2);

    const DatabaseResult row = t.Db().Query(
        "SELECT FamilyName, Department, GroupName, HoursPerWorkingDay, HourlyRate, Active, Sunday, Monday FROM "
        "Employees WHERE FiscalYear = 'FY2026'");
    ASSERT_EQ(row.rows.size(), 1u);
    EXPECT_EQ(row.rows[0][2].toString(), "Cashiers");
    EXPECT_FLOAT_EQ(row.rows[0][3].toFloat(), 7.5f);
    EXPECT_DOUBLE_EQ(row.rows[0][4].toDouble(), 12.5);
    EXPECT_EQ(row.rows[0][5].toInt(), 1);
    EXPECT_EQ(row.rows[0][6].toInt(), 0);
    EXPECT_EQ(row.rows[0][7].toInt(), 1);

    // Ordering by rowid returns the rows as they were inserted, so the first belongs to Vacation
    // and the second to Study.
    const DatabaseResult rows = t.Db().Query(
        "SELECT Category, AnnualEntitlement, CarriedForward, TotalEntitlement, CarryOverAtYearEnd, Department FROM "
        "EmployeeCategories WHERE FiscalYear = 'FY2026' ORDER BY rowid");
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0][0].toString(), "Holidays");  // the shown name
    EXPECT_FLOAT_EQ(rows.rows[0][1].toFloat(), 75);
    EXPECT_FLOAT_EQ(rows.rows[0][2].toFloat(), 0);
    // The total is the annual amount plus what was carried forward: 75 + 0 for a new employee.
    EXPECT_FLOAT_EQ(rows.rows[0][3].toFloat(), 75);
    EXPECT_EQ(rows.rows[0][4].toInt(), 1);
    EXPECT_EQ(rows.rows[1][0].toString(), "Study");
    EXPECT_EQ(IndividualCategories(t.Db(), "FY2026"), std::vector<QString>{"Training"});
}

TEST_F(EmployeeStoreTest, AFailedCreationStoresNothing) {
    // The standard must not be 0. Otherwise no entitlement row would be inserted and the trigger
    // below would not fire.
    Rows::Category(t.Db(), Monitored("Vacation", "N/A", 75, true));
    // RAISE(ABORT) undoes just the failing statement and leaves an open transaction standing. The
    // count of 0 employees therefore depends on the creation rolling back as a whole.
    t.Db().Execute("CREATE TRIGGER fail BEFORE INSERT ON EmployeeCategories BEGIN SELECT RAISE(ABORT, 'full'); END");
    EXPECT_THROW(CreateEmployee(t.Db(), "FY2026", Jane()), DatabaseError);
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Employees WHERE FiscalYear = 'FY2026'").toInt(), 0);
}

TEST_F(EmployeeStoreTest, TheSamePersonIsFoundByNamesAndIdCaseAndBlanksAside) {
    Rows::Employee(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17");
    // Differs from the first row in capitals and in a blank before the ID, yet counts as the same
    // person. The search with a loaded employee further down finds it under "Shipping".
    Rows::Employee(t.Db(), "FY2026", "Shipping", "DOE", "jane", " 17");
    Rows::Employee(t.Db(), "FY2025", "Stock", "Doe", "Jane", "17");
    struct Case {
        Identity typed;
        bool inDepartment;
        QString other;
    };
    const Case cases[] = {
        {{" doe ", "JANE", "17", "Sales"}, true, ""},
        {{"Doe", "Jane", "17", "Retail"}, false, "Sales"},
        {{"Doe", "Jane", "18", "Retail"}, false, ""},
        {{"Doe", "Jane", "17", "sales"}, false, "Sales"},  // the department is compared exactly
    };
    for (const Case& c : cases) {
        // With nullptr no employee is loaded, so no row is exempt. A match in the typed department
        // leaves otherDepartment empty even though Shipping has one too; the row in FY2025 is not
        // considered.
        const SamePerson found = FindSamePerson(t.Db(), "FY2026", c.typed, nullptr);
        EXPECT_EQ(found.inDepartment, c.inDepartment) << c.typed.department.toStdString();
        EXPECT_EQ(found.otherDepartment, c.other) << c.typed.department.toStdString();
    }
    // The loaded employee himself is no duplicate, and his own department is not "another".
    const Identity loaded{"Doe", "Jane", "17", "Sales"};
    // The loaded identity exempts the Sales row although "doe" is typed in small letters, which
    // leaves the Shipping row as the one to report.
    const SamePerson himself = FindSamePerson(t.Db(), "FY2026", {"doe", "Jane", "17", "Sales"}, &loaded);
    EXPECT_FALSE(himself.inDepartment);
    EXPECT_EQ(himself.otherDepartment, "Shipping");
    const SamePerson moving = FindSamePerson(t.Db(), "FY2026", {"Doe", "Jane", "17", "Retail"}, &loaded);
    EXPECT_EQ(moving.otherDepartment, "");
}

TEST_F(EmployeeStoreTest, RemovalTakesHisRowsAndHisAccountUnlessAnotherYearKeepsHim) {
    Rows::Employee(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17");
    Rows::Employee(t.Db(), "FY2026", "Sales", "Roe", "Rick", "18");
    Rows::Employee(t.Db(), "FY2025", "Sales", "Roe", "Rick", "18");
    Rows::Entitlement(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17", "Vacation", 75);
    // An entitlement left in another year does not keep the account. What counts is a row in
    // Employees, which Rick has in FY2025 and Jane has not.
    Rows::Entitlement(t.Db(), "FY2025", "Sales", "Doe", "Jane", "17", "Vacation", 75);
    // Accounts hold the names in capitals while Employees has "Doe", so the removal has to match
    // the two regardless of case.
    Rows::User(t.Db(), "JDOE", "x", "DOE", "JANE", "17", "SALES");
    Rows::User(t.Db(), "RROE", "x", "ROE", "RICK", "18", "SALES");
    RemoveEmployee(t.Db(), "FY2026", {"Doe", "Jane", "17", "Sales"}, "ADMIN");
    RemoveEmployee(t.Db(), "FY2026", {"Roe", "Rick", "18", "Sales"}, "ADMIN");
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Employees WHERE FiscalYear = 'FY2026'").toInt(), 0);
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM EmployeeCategories WHERE FiscalYear = 'FY2026'").toInt(), 0);
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM EmployeeCategories WHERE FiscalYear = 'FY2025'").toInt(), 1);
    // Scalar returns an invalid value when the query finds no row, which is how the deleted
    // account is recognised.
    EXPECT_FALSE(t.Scalar("SELECT 1 FROM Security WHERE Username = 'JDOE'").isValid());
    EXPECT_TRUE(t.Scalar("SELECT 1 FROM Security WHERE Username = 'RROE'").isValid());  // still in FY2025

    // Gone since the pick, or a failure part-way: nothing is deleted.
    EXPECT_THROW(RemoveEmployee(t.Db(), "FY2026", {"Doe", "Jane", "17", "Sales"}, "ADMIN"), DatabaseError);
    Rows::Employee(t.Db(), "FY2026", "Sales", "Poe", "Ed", "19");
    // The trigger runs per deleted row, so without this entitlement the removal would meet no
    // obstacle and succeed.
    Rows::Entitlement(t.Db(), "FY2026", "Sales", "Poe", "Ed", "19", "Vacation", 75);
    t.Db().Execute("CREATE TRIGGER fail BEFORE DELETE ON EmployeeCategories BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_THROW(RemoveEmployee(t.Db(), "FY2026", {"Poe", "Ed", "19", "Sales"}, "ADMIN"), DatabaseError);
    // The employee must still be there after the entitlement delete failed: both deletes stand or
    // fall together.
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Employees WHERE FamilyName = 'Poe'").toInt(), 1);
}

TEST_F(EmployeeStoreTest, RecordsAndTheActiveFlagFollowTheExactIdentityOfTheYear) {
    Rows::Employee(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17");
    Rows::RecordRow r;
    r.year = "FY2026";
    r.department = "Sales";
    r.familyName = "Doe";
    r.firstName = "Jane";
    r.employeeId = "17";
    r.date = D(2026, 2, 2);
    Rows::Record(t.Db(), r);
    // The same record again in the other year. The count below must stay at 1, which shows that
    // the year is part of the match.
    r.year = "FY2025";
    Rows::Record(t.Db(), r);
    EXPECT_EQ(CountRecords(t.Db(), "FY2026", {"Doe", "Jane", "17", "Sales"}), 1);
    SetActive(t.Db(), "FY2026", {"Doe", "Jane", "17", "Sales"}, false);
    EXPECT_EQ(t.Scalar("SELECT Active FROM Employees WHERE FiscalYear = 'FY2026'").toInt(), 0);
    // Unlike the search for the same person, this match is exact: "DOE" finds no row, and an
    // update that hits nobody is reported as an error instead of passing silently.
    EXPECT_THROW(SetActive(t.Db(), "FY2026", {"DOE", "Jane", "17", "Sales"}, true), DatabaseError);
}

}  // namespace

namespace {

class EmployeeEditTest : public EmployeeStoreTest {
protected:
    void SetUp() override {
        // The base class has to run first, because it creates the fiscal years used here and
        // GoogleTest calls just the overriding SetUp.
        EmployeeStoreTest::SetUp();
        Rows::EmployeeRow e;
        e.year = "FY2026";
        e.department = "Sales";
        e.familyName = "Doe";
        e.firstName = "Jane";
        e.employeeId = "17";
        e.groupName = "G";
        Rows::Employee(t.Db(), e);
        e.year = "FY2025";
        Rows::Employee(t.Db(), e);
        Rows::Entitlement(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17", "Vacation", 75);
        Rows::Entitlement(t.Db(), "FY2025", "Sales", "Doe", "Jane", "17", "Vacation", 75);
        Rows::User(t.Db(), "JDOE", "x", "DOE", "JANE", "17", "SALES");
        // This account carries the very same identity as JDOE. It shows that an edit spares the
        // administrator's account by its user name, not by the person behind it.
        Rows::User(t.Db(), "ADMIN", "x", "Doe", "Jane", "17", "Sales");
        // Two records in the employee's stored group and one in another, so that a group change
        // can be seen to pass over the third.
        for (const char* group : {"G", "G", "H"}) {
            Rows::RecordRow r;
            r.year = "FY2026";
            r.department = "Sales";
            r.groupName = group;
            r.familyName = "Doe";
            r.firstName = "Jane";
            r.employeeId = "17";
            r.date = D(2026, 3, 3);
            Rows::Record(t.Db(), r);
        }
    }

    // An edit that keeps the identity; the tests then alter the part they are about. The old
    // identity finds the rows, updated holds the new values, and recordsGroup names the group
    // whose records a group change rewrites.
    Edit Base() {
        Edit edit;
        edit.old = {"Doe", "Jane", "17", "Sales"};
        edit.updated = Jane();
        // Jane() comes with "Cashiers". Emptied here, the edit stores no group unless a test sets
        // one.
        edit.updated.groupName.clear();
        edit.recordsGroup = "G";
        edit.administratorId = "ADMIN";
        return edit;
    }

    // Returns one string per row with the values joined by '|', which makes whole tables
    // comparable; NULL and empty text look alike in it. The function shares its name with the
    // namespace, but Rows:: in SetUp still finds the namespace, since lookup before :: ignores
    // functions.
    QStringList Rows(const QString& sql) {
        QStringList out;
        for (const DatabaseRow& row : t.Db().Query(sql).rows) {
            QStringList v;
            for (const QVariant& value : row) {
                v << value.toString();
            }
            out << v.join('|');
        }
        return out;
    }
};

TEST_F(EmployeeEditTest, AGroupChangeRewritesOnlyTheRecordsOfHisStoredGroup) {
    Edit edit = Base();
    edit.updated.groupName = "K";
    // The records are rewritten on this flag: those in "G" become "K", and the one in "H" stays.
    edit.groupChanged = true;
    CommitEdit(t.Db(), "FY2026", edit);
    EXPECT_EQ(Rows("SELECT GroupName FROM AttendanceRecords WHERE FiscalYear = 'FY2026' ORDER BY rowid"),
              (QStringList{"K", "K", "H"}));
    EXPECT_EQ(Rows("SELECT GroupName, HourlyRate FROM Employees WHERE FiscalYear = 'FY2026'"), QStringList{"K|12.5"});
    EXPECT_EQ(Rows("SELECT GroupName FROM Employees WHERE FiscalYear = 'FY2025'"), QStringList{"G"});
}

TEST_F(EmployeeEditTest, ADepartmentChangeCarriesRecordsEntitlementsAndTheAccount) {
    Edit edit = Base();
    // Family name and department change together while groupChanged is left alone. The records
    // must move all the same, including the one in group "H", hence the single distinct department
    // below.
    edit.updated.identity = {"Doe-Smith", "Jane", "17", "Retail"};
    CommitEdit(t.Db(), "FY2026", edit);
    EXPECT_EQ(Rows("SELECT FamilyName, Department, coalesce(GroupName, '') FROM Employees WHERE FiscalYear = "
                   "'FY2026'"),
              QStringList{"Doe-Smith|Retail|"});
    EXPECT_EQ(Rows("SELECT DISTINCT Department FROM AttendanceRecords WHERE FiscalYear = 'FY2026'"),
              QStringList{"Retail"});
    // Sorted by year, FY2025 comes first with the old identity untouched and FY2026 follows with
    // the new one.
    EXPECT_EQ(Rows("SELECT FamilyName, Department FROM EmployeeCategories WHERE FiscalYear <> '%%%%%' ORDER BY "
                   "FiscalYear"),
              (QStringList{"Doe|Sales", "Doe-Smith|Retail"}));
    // The new names are put in capitals for the account, in keeping with how it was stored.
    EXPECT_EQ(Rows("SELECT FamilyName, Department FROM Security WHERE Username = 'JDOE'"),
              QStringList{"DOE-SMITH|RETAIL"});
    EXPECT_EQ(Rows("SELECT FamilyName, Department FROM Security WHERE Username = 'ADMIN'"), QStringList{"Doe|Sales"});
}

TEST_F(EmployeeEditTest, AFailedEditWritesNothing) {
    const QStringList before = Rows("SELECT * FROM Employees") + Rows("SELECT * FROM EmployeeCategories") +
                               Rows("SELECT * FROM AttendanceRecords") + Rows("SELECT * FROM Security");
    // Blocks the update of the account, one part of a change that also touches the employee, his
    // entitlements and his records. The four tables read before and after show whether those were
    // rolled back.
    t.Db().Execute("CREATE TRIGGER fail BEFORE UPDATE ON Security BEGIN SELECT RAISE(ABORT, 'locked'); END");
    Edit edit = Base();
    // The department has to change, so that the account needs an update and the trigger is
    // reached.
    edit.updated.identity.department = "Retail";
    edit.groupChanged = true;
    EXPECT_THROW(CommitEdit(t.Db(), "FY2026", edit), DatabaseError);
    const QStringList after = Rows("SELECT * FROM Employees") + Rows("SELECT * FROM EmployeeCategories") +
                              Rows("SELECT * FROM AttendanceRecords") + Rows("SELECT * FROM Security");
    EXPECT_EQ(after, before);
    // No employee bears this name, so the edit has nothing to change and must fail instead of
    // ending quietly.
    edit.old.familyName = "Gone";
    EXPECT_THROW(CommitEdit(t.Db(), "FY2026", edit), DatabaseError);
}

TEST_F(EmployeeEditTest, EveryWriteIntoAYearAnotherWorkstationClosedIsRefusedWithNothingWritten) {
    // A second connection to the same file stands for the other workstation. The year is closed
    // after the first connection was opened, so the store has to look at the state in the database
    // when it writes.
    std::shared_ptr<Database> other = Database::Open(t.Path(), TempDatabase::Key());
    other->Execute("UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = 'FY2026'");
    // Taken after the year was closed, so that this change itself does not show up as a
    // difference.
    const QStringList before = t.Contents();
    NewEmployee john = Jane();
    // A person not yet in the database, so that a clash with Jane's row cannot be what stops the
    // creation.
    john.identity = {"Roe", "John", "18", "Sales"};
    EXPECT_THROW(CreateEmployee(t.Db(), "FY2026", john), FiscalYearGuard::Refused);
    EXPECT_THROW(CommitEdit(t.Db(), "FY2026", Base()), FiscalYearGuard::Refused);
    EXPECT_THROW(SetActive(t.Db(), "FY2026", Base().old, false), FiscalYearGuard::Refused);
    EXPECT_EQ(t.Contents(), before);
    // Without his records, only the closed year stops his removal.
    t.Db().Execute("DELETE FROM AttendanceRecords");
    // The earlier snapshot no longer fits, because the records were deleted in between.
    const QStringList withoutRecords = t.Contents();
    EXPECT_THROW(RemoveEmployee(t.Db(), "FY2026", Base().old, "ADMIN"), FiscalYearGuard::Refused);
    EXPECT_EQ(t.Contents(), withoutRecords);
    // The other year, still open, takes them.
    EXPECT_NO_THROW(SetActive(t.Db(), "FY2025", Base().old, false));
}

}  // namespace
