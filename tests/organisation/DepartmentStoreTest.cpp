/*
 * Runs the department store on a temporary database that holds two fiscal years, so a statement
 * that forgot its year would show in the rows of the other one. Rows are planted directly, a store
 * function is called, and the result is read back with plain SQL. CommitEdit takes an Edit with
 * the old name, the new row and the group renames, and carries the change into Departments,
 * Employees, EmployeeCategories and Security as one unit. The failure tests therefore compare the
 * complete content before and after the call.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/DayNumbers.h"
#include "core/FiscalYearGuard.h"
#include "organisation/DepartmentStore.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using namespace DepartmentStore;
using DepartmentRules::Department;

namespace {

qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

// The family name doubles as the employee number, so employees with different names also have
// different numbers.
Rows::EmployeeRow Staff(const QString& year, const QString& department, const QString& familyName,
                        const QString& groupName = QString()) {
    Rows::EmployeeRow e;
    e.year = year;
    e.department = department;
    e.familyName = familyName;
    e.firstName = "X";
    e.employeeId = familyName;
    e.groupName = groupName;
    return e;
}

class DepartmentStoreTest : public ::testing::Test {
protected:
    // Both years are needed as rows, because the store refuses writes by the state of the year in
    // this table.
    void SetUp() override {
        Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::FiscalYear(t.Db(), "FY2025", D(2025, 1, 1), D(2025, 12, 31));
    }

    // Every row of the tables an edit touches, for before/after comparisons.
    QStringList Dump() {
        QStringList out;
        for (const char* table : {"Departments", "Employees", "EmployeeCategories", "Security"}) {
            // SQL takes no bound parameter for a table name, so it is put into the text, from the
            // fixed list above. Sorting by rowid keeps two dumps of unchanged tables equal line by
            // line.
            const DatabaseResult r = t.Db().Query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            for (const DatabaseRow& row : r.rows) {
                QStringList values;
                for (const QVariant& v : row) {
                    values << v.toString();
                }
                out << QString::fromLatin1(table) + ": " + values.join('|');
            }
        }
        return out;
    }

    QString GroupOf(const QString& familyName) {
        return t.Scalar("SELECT GroupName FROM Employees WHERE FamilyName = ? AND FiscalYear = 'FY2026'", {familyName})
            .toString();
    }

    // The old name is fixed to "Sales", so passing "Sales" again makes an edit of the groups
    // alone. The renames stay empty: the new row only changes the department's own groups, and a
    // test that wants employees to follow adds the pairs itself.
    Edit RenameTo(const QString& newName, const QStringList& groups = {}) {
        Edit e;
        e.fiscalYear = "FY2026";
        e.oldName = "Sales";
        e.newRow.name = newName;
        for (int k = 0; k < groups.size(); ++k) {
            e.newRow.groups[k] = groups[k];
            // Minimums run 1, 2, 3 by position, which lets a test see which row was stored.
            e.newRow.minimums[k] = static_cast<qint16>(k + 1);
        }
        e.administratorId = "ADMIN";
        return e;
    }

    TempDatabase t;
};

TEST_F(DepartmentStoreTest, ListsAndLoadsTheYearsDepartmentsOnly) {
    Rows::Department(t.Db(), "FY2026", "Sales", {"Cashiers", "Stock"}, {2, 1});
    // "Old" exists in the other year alone: it must be missing from the list, and loading it for
    // FY2026 must give nothing.
    Rows::Department(t.Db(), "FY2025", "Old");
    Rows::Department(t.Db(), "FY2026", "Shipping");
    EXPECT_EQ(ListDepartments(t.Db(), "FY2026"), (std::vector<QString>{"Sales", "Shipping"}));
    const auto d = LoadDepartment(t.Db(), "FY2026", "Sales");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->groups[1], "Stock");
    EXPECT_EQ(d->minimums[0], 2);
    EXPECT_FALSE(LoadDepartment(t.Db(), "FY2026", "SALES"));  // exact
    EXPECT_FALSE(LoadDepartment(t.Db(), "FY2026", "Old"));
}

TEST_F(DepartmentStoreTest, RecordsAreCountedByTheYearsDatesAndEmployeesByGroup) {
    Rows::RecordRow r;
    // The year text matches no fiscal year, yet the record is counted: the department and the date
    // decide.
    r.year = "anything";
    r.department = "Sales";
    r.familyName = "Doe";
    r.date = D(2026, 3, 1);
    Rows::Record(t.Db(), r);
    // One day before the range starts. The same row is stored a second time with nothing but the
    // date changed.
    r.date = D(2025, 12, 31);  // before the year
    Rows::Record(t.Db(), r);
    EXPECT_EQ(CountRecords(t.Db(), "Sales", D(2026, 1, 1), D(2026, 12, 31)), 1);
    EXPECT_EQ(CountRecords(t.Db(), "Shipping", D(2026, 1, 1), D(2026, 12, 31)), 0);

    Rows::EmployeeRow e = Staff("FY2026", "Sales", "Doe", "Cashiers");
    e.active = false;  // deactivated employees count
    Rows::Employee(t.Db(), e);
    Rows::Employee(t.Db(), "FY2026", "Sales", "Roe", "Rick", "2");
    Rows::Employee(t.Db(), "FY2025", "Sales", "Old", "Timer", "3");
    EXPECT_EQ(CountEmployees(t.Db(), "FY2026", "Sales"), 2);
    // Group names match without regard to case here, unlike the exact department name in
    // LoadDepartment.
    EXPECT_EQ(CountEmployees(t.Db(), "FY2026", "Sales", "cashiers"), 1);
}

TEST_F(DepartmentStoreTest, RemovalDeletesOnlyTheNamedRowAndReportsAMissingOne) {
    Rows::Department(t.Db(), "FY2026", "Sales");
    Rows::Department(t.Db(), "FY2025", "Sales");
    // The last two arguments are the date range searched for records. It is wide, but this test
    // stores no record, so nothing but the spelling "SALES" stands in the way.
    EXPECT_FALSE(RemoveDepartment(t.Db(), "FY2026", "SALES", 0, 99999).removed);
    EXPECT_TRUE(RemoveDepartment(t.Db(), "FY2026", "Sales", 0, 99999).removed);
    // The one row left is the FY2025 department of the same name.
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Departments WHERE Department = 'Sales'").toInt(), 1);
}

TEST_F(DepartmentStoreTest, ExchangedAndChainedGroupNamesMoveEveryoneOnce) {
    Rows::Department(t.Db(), "FY2026", "Sales", {"A", "B", "C"}, {1, 1, 1});
    // Cid's group is stored as a lower-case "c" and must still follow the rename of C.
    for (const auto& [name, group] : QList<std::pair<QString, QString>>{{"Ann", "A"}, {"Bob", "B"}, {"Cid", "c"}}) {
        Rows::Employee(t.Db(), Staff("FY2026", "Sales", name, group));
    }
    Rows::Employee(t.Db(), Staff("FY2025", "Sales", "Ann", "A"));

    // A and B exchange their names; C takes A's old name... chained through the snapshot.
    Edit e = RenameTo("Sales", {"B", "A", "D"});
    // Applied one after the other, the first pair would put Ann in B and the second would then
    // move Ann and Bob together to A. Each employee has to be moved by the group held before the
    // edit: Ann to B, Bob to A, Cid to D.
    e.renames = {{"A", "B"}, {"B", "A"}, {"C", "D"}};
    CommitEdit(t.Db(), e);
    EXPECT_EQ(GroupOf("Ann"), "B");
    EXPECT_EQ(GroupOf("Bob"), "A");
    EXPECT_EQ(GroupOf("Cid"), "D");
    EXPECT_EQ(t.Scalar("SELECT GroupName FROM Employees WHERE FiscalYear = 'FY2025'").toString(), "A");
    const auto d = LoadDepartment(t.Db(), "FY2026", "Sales");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->groups[0], "B");
    EXPECT_EQ(d->groups[2], "D");
    // The department was planted with 1 here. 3 is what RenameTo gives the third position, so the
    // minimums were replaced together with the names.
    EXPECT_EQ(d->minimums[2], 3);
}

TEST_F(DepartmentStoreTest, ARenameCarriesEmployeesEntitlementsAndAccounts) {
    Rows::Department(t.Db(), "FY2026", "Sales");
    Rows::Employee(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17");
    Rows::Employee(t.Db(), "FY2026", "Shipping", "Roe", "Rick", "18");
    Rows::Employee(t.Db(), "FY2025", "Sales", "Doe", "Jane", "17");
    Rows::Entitlement(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17", "Vacation", 75);
    Rows::Entitlement(t.Db(), "FY2025", "Sales", "Doe", "Jane", "17", "Vacation", 75);
    Rows::User(t.Db(), "JDOE", "x", " DOE", "jane", "17", "SALES");    // compared trimmed, case aside
    // Same person, number and department as JDOE's account: only the user name, passed as
    // administratorId, keeps this row out of the rename.
    Rows::User(t.Db(), "ADMIN", "x", "Doe", "Jane", "17", "SALES");    // never the administrator's
    Rows::User(t.Db(), "RROE", "x", "Roe", "Rick", "18", "SHIPPING");  // another department
    CommitEdit(t.Db(), RenameTo("Retail"));

    EXPECT_EQ(
        t.Scalar("SELECT Department FROM Employees WHERE FiscalYear = 'FY2026' AND FamilyName = 'Doe'").toString(),
        "Retail");
    EXPECT_EQ(t.Scalar("SELECT Department FROM Employees WHERE FiscalYear = 'FY2025'").toString(), "Sales");
    EXPECT_EQ(t.Scalar("SELECT Department FROM EmployeeCategories WHERE FiscalYear = 'FY2026'").toString(), "Retail");
    EXPECT_EQ(t.Scalar("SELECT Department FROM EmployeeCategories WHERE FiscalYear = 'FY2025'").toString(), "Sales");
    // Accounts hold the department in capitals, so "Retail" arrives here as "RETAIL" while the
    // other tables keep the spelling given.
    EXPECT_EQ(t.Scalar("SELECT Department FROM Security WHERE Username = 'JDOE'").toString(), "RETAIL");
    EXPECT_EQ(t.Scalar("SELECT Department FROM Security WHERE Username = 'ADMIN'").toString(), "SALES");
    EXPECT_EQ(t.Scalar("SELECT Department FROM Security WHERE Username = 'RROE'").toString(), "SHIPPING");
    EXPECT_EQ(t.Scalar("SELECT Department FROM Security WHERE Username = '%%%%%'").toString(), "");
    // The old row must be gone, not kept beside the new one.
    EXPECT_EQ(ListDepartments(t.Db(), "FY2026"), std::vector<QString>{"Retail"});
}

TEST_F(DepartmentStoreTest, AFailedCommitLeavesEveryTableAsItWas) {
    Rows::Department(t.Db(), "FY2026", "Sales", {"A"}, {1});
    Rows::EmployeeRow e = Staff("FY2026", "Sales", "Doe", "A");
    e.firstName = "Jane";
    e.employeeId = "17";
    Rows::Employee(t.Db(), e);
    Rows::Entitlement(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17", "Vacation", 75);
    Rows::User(t.Db(), "JDOE", "x", "Doe", "Jane", "17", "SALES");
    const QStringList before = Dump();
    // RAISE(ABORT) takes back just the failing statement and leaves the transaction open. Any
    // change CommitEdit made before this insert disappears only if it rolls the whole transaction
    // back.
    t.Db().Execute(
        "CREATE TRIGGER fail_insert BEFORE INSERT ON Departments BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Edit edit = RenameTo("Retail", {"B"});
    edit.renames = {{"A", "B"}};
    EXPECT_THROW(CommitEdit(t.Db(), edit), DatabaseError);
    EXPECT_EQ(Dump(), before);

    // The department renamed or removed elsewhere since the pick: nothing is written either.
    t.Db().Execute("DROP TRIGGER fail_insert");
    // The edit still names "Sales", which no row carries now. The trigger had to go first, or the
    // error could have come from it.
    t.Db().Execute("UPDATE Departments SET Department = 'Elsewhere'");
    const QStringList moved = Dump();
    EXPECT_THROW(CommitEdit(t.Db(), edit), DatabaseError);
    EXPECT_EQ(Dump(), moved);
}

TEST_F(DepartmentStoreTest, EveryWriteIntoAYearAnotherWorkstationClosedIsRefusedWithNothingWritten) {
    Rows::Department(t.Db(), "FY2026", "Sales", {"A"}, {1});
    std::shared_ptr<Database> other = Database::Open(t.Path(), TempDatabase::Key());
    // Closed through a second connection, so the store can learn of it only from the database
    // file.
    other->Execute("UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = 'FY2026'");
    // Taken after the closing, so that change is not counted as a difference.
    const QStringList before = t.Contents();
    Department retail;
    retail.name = "Retail";
    EXPECT_THROW(CreateDepartment(t.Db(), "FY2026", retail), FiscalYearGuard::Refused);
    EXPECT_THROW(RemoveDepartment(t.Db(), "FY2026", "Sales", D(2026, 1, 1), D(2026, 12, 31)), FiscalYearGuard::Refused);
    EXPECT_THROW(CommitEdit(t.Db(), RenameTo("Retail", {"B"})), FiscalYearGuard::Refused);
    EXPECT_EQ(t.Contents(), before);
    // The same department goes into the year that is still open, which shows that the refusal
    // depends on the year and not on the row.
    EXPECT_NO_THROW(CreateDepartment(t.Db(), "FY2025", retail));
    EXPECT_EQ(ListDepartments(t.Db(), "FY2025"), std::vector<QString>{"Retail"});
}

}  // namespace
