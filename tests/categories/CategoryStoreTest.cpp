/*
 * Runs the category commands against a temporary database and reads the tables back with plain
 * SQL. The base fixture seeds a year before each test, and the edit fixture extends it with a
 * monitored category whose edits go from the current row to a plan and then to the store. Failures
 * are provoked with temporary triggers, and a snapshot taken before the command is compared with
 * one taken after it to show that nothing was kept. Rows of a second year are there to reveal a
 * command that reaches beyond its own year.
 */
#include <gtest/gtest.h>

#include "categories/CategoryStore.h"
#include "categories/TimeBank.h"
#include "core/ProgramState.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using namespace CategoryStore;
using CategoryRules::Entry;
using CategoryRules::Kind;

namespace {

// A small year: three active employees, one deactivated, one of another year; the four standard
// categories (vacation shown as "Holidays"), one category of the user's.
class CategoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Database& db = t.Db();
        Rows::FiscalYear(db, "FY2026", 46023, 46387);
        // The last argument leaves this year closed to changes, which the YearClosed refusal
        // relies on.
        Rows::FiscalYear(db, "FY2025", 45658, 46022, false);
        Rows::Employee(db, "FY2026", "Sales", "Adams", "Ann", "1");
        Rows::Employee(db, "FY2026", "Sales", "Brown", "Bob", "2");
        Rows::Employee(db, "FY2026", "Plant", "Clark", "Cy", "3");
        // The deactivated employee must not receive entitlement rows: the expected count for a
        // standard category is three, not four.
        Rows::EmployeeRow gone;
        gone.year = "FY2026";
        gone.department = "Plant";
        gone.familyName = "Dunn";
        gone.firstName = "Di";
        gone.employeeId = "4";
        gone.active = false;
        Rows::Employee(db, gone);
        // The same person exists in both years, so a query that forgets the year would find her
        // twice.
        Rows::Employee(db, "FY2025", "Sales", "Adams", "Ann", "1");
        Rows::Category(db, "FY2026", "Vacation", "Holidays");
        Rows::Category(db, "FY2026", "Sick", "Sick");
        Rows::Category(db, "FY2026", "Doctor appointments", "Doctor appointments");
        Rows::Category(db, "FY2026", "Personal time", "Personal time");
        // Inserted last on purpose: the creation test picks out new categories as those whose
        // rowid is above that of this row.
        Rows::Category(db, "FY2026", "Meetings");
    }

    // Unlike a bare Entry, this one always has a carry-over answer, and the answer is no unless
    // asked otherwise.
    Entry Make(const QString& name, Kind kind, const QString& hours = {}, bool carryYes = false) {
        Entry e;
        e.name = name;
        e.kind = kind;
        e.hoursText = hours;
        e.carryYes = carryYes;
        e.carryNo = !carryYes;
        return e;
    }

    QVariant Scalar(const QString& sql, const QVariantList& p = {}) { return t.Scalar(sql, p); }
    // Counts entitlement rows of FY2026 only. The name is also that of the Rows namespace, but
    // lookup before :: ignores functions, so Rows::Category and the like still reach the namespace
    // inside this class.
    int Rows(const QString& category) {
        return Scalar("SELECT count(*) FROM EmployeeCategories WHERE FiscalYear = 'FY2026' AND Category = ?",
                      {category})
            .toInt();
    }
    // Every row of the tables a command may write, to compare before and after a failure.
    QString Snapshot() {
        // Ordering by rowid makes two snapshots comparable, and a row deleted and inserted again
        // under another rowid can show up as moved. Null and empty text look alike here, and
        // attendance records are not covered, so a test may add records between two snapshots.
        QString all;
        for (const char* table : {"Categories", "EmployeeCategories"}) {
            for (const DatabaseRow& r : t.Db().Query(QString("SELECT * FROM %1 ORDER BY rowid").arg(table)).rows) {
                for (const QVariant& v : r) {
                    all += v.toString() + "|";
                }
                all += "\n";
            }
        }
        return all;
    }
    // The date stays the same whatever year is passed, so in these tests it is the year column
    // that ties a record to its year.
    void Record(const QString& category, const QString& year = "FY2026", bool systemRestricted = false) {
        Rows::RecordRow r;
        r.year = year;
        r.department = "Sales";
        r.familyName = "Adams";
        r.firstName = "Ann";
        r.employeeId = "1";
        r.category = category;
        r.date = 46100;
        r.systemRestricted = systemRestricted;
        Rows::Record(t.Db(), r);
    }
    // Fails the k-th insert into a table (1-based), as a full disk would.
    void FailInsertAt(const char* table, int k) {
        // The trigger fires once per row and adds a line to this counter before testing it. With k
        // = 2 the first row counts 1 and passes, the second counts 2 and aborts. ABORT undoes only
        // the failing statement, so rows written by earlier statements stay until the command
        // rolls back its own transaction.
        t.Db().Execute(QString("CREATE TEMP TABLE IF NOT EXISTS seen (n INTEGER)"));
        t.Db().Execute(QString("CREATE TEMP TRIGGER fail_%1 BEFORE INSERT ON %1 BEGIN "
                               "INSERT INTO seen VALUES (1); "
                               "SELECT RAISE(ABORT, 'disk full') WHERE (SELECT count(*) FROM seen) >= %2; END")
                           .arg(table)
                           .arg(k));
    }

    // The test framework builds a new fixture object for each test, so no row or temporary trigger
    // passes from one test to the next.
    TempDatabase t;
};

TEST_F(CategoryStoreTest, ListIsByCategoryWithShownNamesAndLookupsFoldCase) {
    QStringList shown;
    // The order follows the category key, not the name shown: "Holidays" comes last because its
    // key is "Vacation".
    for (const StoredCategory& c : ReadCategories(t.Db(), "FY2026")) {
        shown << c.ShownName();
    }
    EXPECT_EQ(shown, (QStringList{"Doctor appointments", "Meetings", "Personal time", "Sick", "Holidays"}));
    const auto found = FindCategory(t.Db(), "FY2026", "holidays");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->category, "Vacation");
    EXPECT_FALSE(FindCategory(t.Db(), "FY2025", "Holidays"));
}

TEST_F(CategoryStoreTest, UniquenessOnTheStoredForm) {
    // Fills the full stored length, so that the 37 typed characters below, once cut to 35, collide
    // with this row.
    Rows::Category(t.Db(), "FY2026", QString(35, 'x'));
    struct Case {
        QString typed;
        bool used;
    } const cases[] = {
        {"  vacation ", true},  // the fixed key of a category shown under another name
        {"HOLIDAYS", true},
        {"n/a", true},  // a category of the user's stores "N/A"
        {QString(35, 'x') + "yz", true},
        {"Training", false},
        {QString::fromUtf8("Méetings"), false},  // accents count
    };
    for (const Case& c : cases) {
        // The check receives the stored form, so the caller has to cut and trim first; the blanks
        // around "vacation" are gone before the comparison.
        EXPECT_EQ(NameIsUsed(t.Db(), "FY2026", CategoryRules::StoredName(c.typed)), c.used) << c.typed.toStdString();
    }
}

TEST_F(CategoryStoreTest, CreationOfEachKind) {
    ASSERT_TRUE(CreateCategory(t.Db(), "FY2026", Make("  Training ", Kind::Standard, "40", true)).Done());
    ASSERT_TRUE(CreateCategory(t.Db(), "FY2026", Make("Courses", Kind::Individual)).Done());
    // Covers three things at once: 36 letters are stored as 35, the empty hours become 0, and the
    // cleared absence flag reaches its column.
    Entry none = Make(QString(36, 'n') + " ", Kind::None);
    none.absence = false;
    ASSERT_TRUE(CreateCategory(t.Db(), "FY2026", none).Done());

    const DatabaseResult r = t.Db().Query(
        "SELECT Category, UserDefinedName, RequireMonitoring, StandardEntitlement, CarryOverAtYearEnd, "
        "ConstitutesAnAbsence, SystemRestricted FROM Categories WHERE rowid > (SELECT rowid FROM Categories WHERE "
        "Category = 'Meetings') ORDER BY rowid");
    // The size is asserted because the loop below indexes three rows.
    ASSERT_EQ(r.rows.size(), 3u);
    const QString expected[] = {"Training|N/A|1|40|1|1|0", "Courses|N/A|1|0|0|1|0",
                                QString(35, 'n') + "|N/A|0|0|0|0|0"};
    for (int i = 0; i < 3; ++i) {
        QStringList fields;
        for (const QVariant& v : r.rows[i]) {
            fields << v.toString();
        }
        EXPECT_EQ(fields.join("|"), expected[i]);
    }
    // One row per active employee of the year, and only for the standard kind.
    const DatabaseResult rows = t.Db().Query(
        "SELECT FamilyName, AnnualEntitlement, CarriedForward, TotalEntitlement, CarryOverAtYearEnd "
        "FROM EmployeeCategories WHERE FiscalYear = 'FY2026' ORDER BY rowid");
    // Adams, Brown and Clark of FY2026. The deactivated employee and the row of the other year
    // would each have made it more.
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[2][0].toString(), "Clark");
    for (const DatabaseRow& row : rows.rows) {
        EXPECT_EQ(row[1].toFloat(), 40.0f);
        EXPECT_EQ(row[2].toFloat(), 0.0f);
        EXPECT_EQ(row[3].toFloat(), 40.0f);
        EXPECT_EQ(row[4].toInt(), 1);
    }
    // Equal to the total counted above, so none of these rows belongs to the individual category
    // or to the one without entitlement.
    EXPECT_EQ(Rows("Training"), 3);
}

TEST_F(CategoryStoreTest, CreationChecksAgainInsideItsTransaction) {
    // Trimmed and compared without case, this is the existing "Meetings".
    EXPECT_EQ(CreateCategory(t.Db(), "FY2026", Make("meetings ", Kind::None)).refusal, Refusal::NameUsed);
    EXPECT_EQ(CreateCategory(t.Db(), "FY2025", Make("Training", Kind::None)).refusal, Refusal::YearClosed);
    const QString before = Snapshot();
    // The first employee's row is already written when the second fails, so an unchanged snapshot
    // proves that the whole creation was rolled back. Creation lets the database error out as an
    // exception, whereas an edit returns it in its outcome.
    FailInsertAt("EmployeeCategories", 2);
    EXPECT_THROW(CreateCategory(t.Db(), "FY2026", Make("Training", Kind::Standard, "40")), DatabaseError);
    EXPECT_EQ(Snapshot(), before);
}

// The edit on a category with rows for two of the three active employees.
class CategoryEditTest : public CategoryStoreTest {
protected:
    void SetUp() override {
        // Has to run first, since the rows added below belong to the year and employees it
        // creates.
        CategoryStoreTest::SetUp();
        Rows::CategoryRow c;
        c.year = "FY2026";
        c.category = "Training";
        c.requireMonitoring = true;
        c.standardEntitlement = stored.standardEntitlement;
        Rows::Category(t.Db(), c);
        // Adams carries -8 hours and Brown +4, so a changed entitlement must give them different
        // totals. Clark has no row, which lets the tests see whether missing rows are added.
        Rows::Entitlement(t.Db(), "FY2026", "Sales", "Adams", "Ann", "1", "Training", 80, -8);
        Rows::Entitlement(t.Db(), "FY2026", "Sales", "Brown", "Bob", "2", "Training", 80, 4);
        // A row of the other year under the same category name, which edits and removals in FY2026
        // must leave alone.
        Rows::Entitlement(t.Db(), "FY2025", "Sales", "Adams", "Ann", "1", "Training", 80, 0);
    }
    EditOutcome Edit(const Entry& entry) {
        // Read afresh so that a test can change the stored row by SQL and have the plan start from
        // it. The category must exist under this name, so a test that deletes it has to call the
        // store directly.
        const StoredCategory now = *FindCategory(t.Db(), "FY2026", "Training");
        // Without monitoring the category counts as having no rows, even if some are in the table.
        const bool rows = now.requireMonitoring && CountEntitlementRows(t.Db(), "FY2026", "Training") > 0;
        return EditCategory(t.Db(), "FY2026", "Training", false, false,
                            CategoryRules::PlanEdit(now, "Training", entry, rows));
    }
    QString Totals(const QString& category) {
        QStringList all;
        for (const DatabaseRow& r : t.Db()
                                        .Query("SELECT FamilyName, AnnualEntitlement, TotalEntitlement FROM "
                                               "EmployeeCategories WHERE FiscalYear = 'FY2026' AND Category = ? "
                                               "ORDER BY FamilyName",
                                               {category})
                                        .rows) {
            all << QString("%1 %2 %3").arg(r[0].toString()).arg(r[1].toFloat()).arg(r[2].toFloat());
        }
        return all.join(", ");
    }
    StoredCategory stored{"Training", "N/A", true, 80, false, true, false};
};

TEST_F(CategoryEditTest, NewStandardHoursKeepEachCarriedBalance) {
    ASSERT_TRUE(Edit(Make("Training", Kind::Standard, "120")).outcome.Done());
    // The total is the new entitlement plus the carried balance: 120 - 8 = 112 and 120 + 4 = 124.
    EXPECT_EQ(Totals("Training"), "Adams 120 112, Brown 120 124");
    EXPECT_FLOAT_EQ(Scalar("SELECT StandardEntitlement FROM Categories WHERE Category = 'Training'").toFloat(), 120);
}

TEST_F(CategoryEditTest, IndividualToStandardAddsTheMissingRowAndRenames) {
    // Zero hours with monitoring still on is what makes the category individual; the two employee
    // rows keep their 80 hours and their balances.
    t.Db().Execute("UPDATE Categories SET StandardEntitlement = 0 WHERE Category = 'Training'");
    ASSERT_TRUE(Edit(Make("Courses", Kind::Standard, "40", true)).outcome.Done());
    // The existing rows keep their balance (40 - 8 = 32, 40 + 4 = 44), while Clark's new row
    // starts with nothing carried over.
    EXPECT_EQ(Totals("Courses"), "Adams 40 32, Brown 40 44, Clark 40 40");
    EXPECT_EQ(Rows("Training"), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM EmployeeCategories WHERE FiscalYear = 'FY2025' AND Category = "
                     "'Training'")
                  .toInt(),
              1);
    // The new carry-over answer must reach the two converted rows as well as the added one.
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM EmployeeCategories WHERE Category = 'Courses' AND CarryOverAtYearEnd = 1").toInt(),
        3);
}

TEST_F(CategoryEditTest, IndividualToStandardWithoutRowsEndsUnderTheNewName) {
    t.Db().Execute("UPDATE Categories SET StandardEntitlement = 0 WHERE Category = 'Training'");
    // With no rows left in the year, the plan only adds missing ones. They have to be created
    // directly under the new name, as no rename of rows follows, and the old balances are gone, so
    // each total is a plain 40.
    t.Db().Execute("DELETE FROM EmployeeCategories WHERE FiscalYear = 'FY2026'");
    ASSERT_TRUE(Edit(Make("Courses", Kind::Standard, "40")).outcome.Done());
    EXPECT_EQ(Totals("Courses"), "Adams 40 40, Brown 40 40, Clark 40 40");
    EXPECT_EQ(Rows("Training"), 0);
}

TEST_F(CategoryEditTest, StandardToIndividualOrNonePurgesTheRows) {
    ASSERT_TRUE(Edit(Make("Courses", Kind::Individual)).outcome.Done());
    // The sum covers both names, so rows that were renamed instead of purged would be noticed.
    EXPECT_EQ(Rows("Training") + Rows("Courses"), 0);
    // Monitoring on with zero hours reads back as individual. The ".0" comes from SQLite turning a
    // real number into text inside the concatenation.
    EXPECT_EQ(Scalar("SELECT RequireMonitoring || '/' || StandardEntitlement FROM Categories WHERE Category = "
                     "'Courses'")
                  .toString(),
              "1/0.0");
}

TEST_F(CategoryEditTest, RenameIsRefusedInsideTheTransaction) {
    Record("Training");
    const QString before = Snapshot();
    // The hours stay at 80, so the name is all that changes, and the one attendance record is
    // enough to refuse it.
    const EditOutcome o = Edit(Make("Courses", Kind::Standard, "80"));
    EXPECT_EQ(o.outcome.refusal, Refusal::HasRecords);
    EXPECT_EQ(o.outcome.count, 1);
    // This name is also taken by another category, yet the records are reported: they are checked
    // before the name.
    EXPECT_EQ(Edit(Make("meetings", Kind::Standard, "80")).outcome.refusal, Refusal::HasRecords);
    EXPECT_EQ(Snapshot(), before);
    // Its hours can still change.
    EXPECT_TRUE(Edit(Make("Training", Kind::Standard, "100")).outcome.Done());
}

TEST_F(CategoryEditTest, AFailedStepLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        // The part of the trigger between its name and BEGIN, which decides the statement and the
        // row that fail.
        const char* trigger;
        Entry entry;
        EditStep step;
    };
    // Each trigger is narrow enough to hit one step. The rename case changes the hours too, but
    // its trigger watches the Category column, so the update of hours passes and the failure is
    // reported as Rename. Failing on Brown alone leaves room for Adams to have been changed
    // already, which the rollback must undo.
    const Case cases[] = {
        {"new hours", "BEFORE UPDATE OF AnnualEntitlement ON EmployeeCategories WHEN OLD.FamilyName = 'Brown'",
         Make("Training", Kind::Standard, "120"), EditStep::NewHours},
        {"purge", "BEFORE DELETE ON EmployeeCategories WHEN OLD.FamilyName = 'Brown'", Make("Training", Kind::None),
         EditStep::Purge},
        {"rename", "BEFORE UPDATE OF Category ON EmployeeCategories WHEN OLD.FamilyName = 'Brown'",
         Make("Courses", Kind::Standard, "120"), EditStep::Rename},
        {"category row", "BEFORE UPDATE ON Categories", Make("Training", Kind::Standard, "120"), EditStep::CategoryRow},
    };
    for (const Case& c : cases) {
        const QString before = Snapshot();
        t.Db().Execute(
            QString("CREATE TEMP TRIGGER fail_step %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(c.trigger));
        const EditOutcome o = Edit(c.entry);
        // A failed edit does not throw: it names the step that failed and hands on the engine's
        // own message, here exactly the text given to RAISE.
        EXPECT_EQ(o.failedStep, c.step) << c.what;
        EXPECT_EQ(o.engineText, "disk full") << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        // The next round creates a trigger of the same name, and this one left in place could also
        // stop a different step first.
        t.Db().Execute("DROP TRIGGER fail_step");
    }
}

TEST_F(CategoryEditTest, ACategoryGoneMeanwhileWritesNothing) {
    t.Db().Execute("DELETE FROM Categories WHERE Category = 'Training'");
    const QString before = Snapshot();
    // Planned from the fixture's copy, as a window opened before the deletion would do. The
    // entitlement rows are still there, so the new hours would have rows to change if the store
    // did not look for the category again.
    const EditOutcome o =
        EditCategory(t.Db(), "FY2026", "Training", false, false,
                     CategoryRules::PlanEdit(stored, "Training", Make("Training", Kind::Standard, "120"), true));
    EXPECT_EQ(o.outcome.refusal, Refusal::CategoryGone);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CategoryEditTest, RemovalTakesTheRowsOfTheYearOnly) {
    Record("Training", "FY2025");  // records of another year do not refuse
    ASSERT_TRUE(RemoveCategory(t.Db(), "FY2026", stored).Done());
    EXPECT_FALSE(FindCategory(t.Db(), "FY2026", "Training"));
    EXPECT_EQ(Rows("Training"), 0);
    // The one row left is that of FY2025.
    EXPECT_EQ(Scalar("SELECT count(*) FROM EmployeeCategories WHERE Category = 'Training'").toInt(), 1);
}

TEST_F(CategoryEditTest, RemovalRefusalsAndFailureWriteNothing) {
    const QString before = Snapshot();
    Record("Training");
    EXPECT_EQ(RemoveCategory(t.Db(), "FY2026", stored).count, 1);
    // Clears the reason for the refusal, so that the next removal gets as far as deleting rows and
    // meets the trigger.
    t.Db().Execute("DELETE FROM AttendanceRecords");
    t.Db().Execute(
        "CREATE TEMP TRIGGER fail_purge BEFORE DELETE ON EmployeeCategories WHEN OLD.FamilyName = "
        "'Brown' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(RemoveCategory(t.Db(), "FY2026", stored), DatabaseError);
    EXPECT_EQ(Snapshot(), before);
    // A standard category shows a name of its own: it is found by that name.
    StoredCategory builtIn{"Vacation", "Holidays", false, 0, false, true, false};
    builtIn.userDefinedName = "Gone";
    EXPECT_EQ(RemoveCategory(t.Db(), "FY2026", builtIn).refusal, Refusal::CategoryGone);
}

TEST_F(CategoryStoreTest, TimeBankAddedOnceAndRemovedTogether) {
    ASSERT_TRUE(AddTimeBank(t.Db(), "FY2026", false).Done());
    // Refused although the last argument differs: the time bank is recognised by its presence, not
    // by its settings.
    EXPECT_EQ(AddTimeBank(t.Db(), "FY2026", true).refusal, Refusal::TimeBankThere);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Categories WHERE SystemRestricted <> 0").toInt(), 4);

    const StoredCategory claimed = *FindCategory(t.Db(), "FY2026", QString::fromUtf8("Temps réclâmé"));
    // The record is under another category of the time bank than the one being removed, and still
    // blocks it: the group is checked as a whole.
    Record(QString::fromUtf8("Temps payé"), "FY2026", true);
    const Outcome refused = RemoveCategory(t.Db(), "FY2026", claimed);
    EXPECT_EQ(refused.refusal, Refusal::HasRecords);
    t.Db().Execute("DELETE FROM AttendanceRecords");
    // Removing one member takes all four away and leaves the five seeded categories.
    ASSERT_TRUE(RemoveCategory(t.Db(), "FY2026", claimed).Done());
    EXPECT_EQ(Scalar("SELECT count(*) FROM Categories WHERE SystemRestricted <> 0").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM Categories WHERE FiscalYear = 'FY2026'").toInt(), 5);

    const QString before = Snapshot();
    // The time bank is gone again, so adding it is allowed and stops at the third of its four
    // categories, with two already inserted.
    FailInsertAt("Categories", 3);
    EXPECT_THROW(AddTimeBank(t.Db(), "FY2026", true), DatabaseError);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
