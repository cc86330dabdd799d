/*
 * Runs the attendance-record store against a temporary database: writing, loading, replacing and
 * removing records, and the group figures used to judge absences. The fixture supplies an open
 * fiscal year, a fixed clock and one employee's key, and tests put rows in directly before calling
 * the store. Failures are provoked with SQLite triggers, and changes from elsewhere with a second
 * connection or direct SQL. The recurring rule is all or nothing: when a date fails or the fiscal
 * year refuses it, the rows stand as they did before the call.
 */
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "records/AttendanceRecordStore.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using namespace AttendanceRecordStore;

namespace {

// Day number of a date in 2026, the fiscal year the fixture opens.
qint32 D(int m, int d) {
    return DateSerial(2026, m, d);
}

class RecordStore : public ::testing::Test {
protected:
    // The writes check their dates against the fiscal-year row, so it has to exist and cover the
    // dates used here. The clock is fixed because the time written into each record is compared to
    // the second.
    void SetUp() override {
        Rows::FiscalYear(db.Db(), "2026", D(1, 1), D(12, 31));
        platform.clock->Set(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)));
    }

    // A row as it would already be stored, for the same employee as the key below, so that the
    // store's lookups find it.
    Rows::RecordRow Spec(const QString& category, qint32 date) const {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.groupName = "Desk";
        r.familyName = "Smith";
        r.firstName = "Ann";
        r.employeeId = "S1";
        r.category = category;
        r.date = date;
        return r;
    }
    // The record handed to the store. Its total is the entered time multiplied by the factor, the
    // comment holds characters that would break SQL built by pasting text, and the date is absent
    // because WriteRecords takes the dates separately.
    NewRecord Record() const {
        NewRecord r;
        r.fiscalYear = "2026";
        r.department = "Sales";
        r.groupName = "Desk";
        r.category = "Vacation";
        r.constitutesAnAbsence = true;
        r.familyName = "Smith";
        r.firstName = "Ann";
        r.employeeId = "S1";
        r.comment = "Dentist <3 \"quoted\"";
        r.timeEntered = 7.5f;
        r.timeMultiplicator = 1.33f;
        r.totalTime = 7.5f * 1.33f;
        r.wholeDay = false;
        r.justified = true;
        r.startTime = 0.354167f;
        r.endTime = 0.708333f;
        r.systemRestricted = false;
        return r;
    }
    int Count() { return db.Scalar("SELECT count(*) FROM AttendanceRecords WHERE FamilyName = 'Smith'").toInt(); }
    // Makes the insert for one date fail while the other dates still pass, so a batch breaks
    // partway. The date is placed in the SQL text because SQLite does not allow bound parameters
    // inside a trigger. The word in RAISE becomes the error text that a later test expects back.
    void FailInsertOn(qint32 date) {
        db.Db().Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AttendanceRecords WHEN NEW.RecordDate "
                                       "= %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                            .arg(date));
    }

    EmployeeKey ann{"2026", "Sales", "Smith", "Ann", "S1"};
    TempDatabase db;
    FakePlatform platform;
};

TEST_F(RecordStore, WritesOneRowPerDateFieldByField) {
    // The dates are deliberately out of order: the rows must get their record numbers in the order
    // of the list, not of the calendar.
    WriteRecords(db.Db(), Record(), {D(3, 9), D(3, 5)});
    const DatabaseResult r = db.Db().Query(
        "SELECT FiscalYear, Department, GroupName, Category, ConstitutesAnAbsence, FamilyName, FirstName, EmployeeID, "
        "RecordDate, Comment, TimeEntered, TimeMultiplicator, TotalTime, WholeDay, Justified, StartTime, EndTime, "
        "RecordDateTime, SystemRestricted FROM AttendanceRecords WHERE FamilyName = 'Smith' ORDER BY RecordNumber");
    // An assertion that stops the test, since the lines below index into both rows.
    ASSERT_EQ(r.rows.size(), 2u);
    const DatabaseRow& row = r.rows[0];
    EXPECT_EQ(row[0].toString(), "2026");
    EXPECT_EQ(row[1].toString(), "Sales");
    EXPECT_EQ(row[2].toString(), "Desk");
    EXPECT_EQ(row[3].toString(), "Vacation");
    EXPECT_EQ(row[4].toInt(), 1);
    EXPECT_EQ(row[5].toString(), "Smith");
    EXPECT_EQ(row[6].toString(), "Ann");
    EXPECT_EQ(row[7].toString(), "S1");
    EXPECT_EQ(row[8].toInt(), D(3, 9));  // in the order of the picked list
    EXPECT_EQ(r.rows[1][8].toInt(), D(3, 5));
    EXPECT_EQ(row[9].toString(), QStringLiteral("Dentist <3 \"quoted\""));
    EXPECT_FLOAT_EQ(row[10].toFloat(), 7.5f);
    EXPECT_FLOAT_EQ(row[11].toFloat(), 1.33f);
    EXPECT_FLOAT_EQ(row[12].toFloat(), 7.5f * 1.33f);
    EXPECT_EQ(row[13].toInt(), 0);
    EXPECT_EQ(row[14].toInt(), 1);
    EXPECT_FLOAT_EQ(row[15].toFloat(), 0.354167f);
    EXPECT_FLOAT_EQ(row[16].toFloat(), 0.708333f);
    EXPECT_EQ(row[17].toString(), "2026-03-02 10:15:30");
    EXPECT_EQ(row[18].toInt(), 0);
}

TEST_F(RecordStore, AFailingFourthInsertLeavesNoRowAndASecondTryWritesEachDateOnce) {
    const std::vector<qint32> dates{D(3, 2), D(3, 3), D(3, 4), D(3, 5), D(3, 6), D(3, 9)};
    // 5 March is the fourth of the six dates, so three inserts have already succeeded when this
    // one is refused, and they must be undone too.
    FailInsertOn(D(3, 5));
    EXPECT_THROW(WriteRecords(db.Db(), Record(), dates), DatabaseError);
    EXPECT_EQ(Count(), 0);
    db.Db().Execute("DROP TRIGGER refuse");
    WriteRecords(db.Db(), Record(), dates);
    EXPECT_EQ(Count(), 6);
    // Six rows and six distinct dates together show that the second try doubled nothing; either
    // count alone would not prove it.
    EXPECT_EQ(db.Scalar("SELECT count(DISTINCT RecordDate) FROM AttendanceRecords WHERE FamilyName = 'Smith'").toInt(),
              6);
}

TEST_F(RecordStore, LoadsTheLowestRecordNumberMatchingThroughTheCollation) {
    const qint64 first = Rows::Record(db.Db(), Spec("Vacation", D(3, 5)));
    // A second row with the same employee, category and date, to make the choice of the lowest
    // number visible.
    Rows::Record(db.Db(), Spec("Vacation", D(3, 5)));
    Rows::Record(db.Db(), Spec("Sick", D(3, 5)));
    // The key and the category differ from the stored spelling in case only, so the match depends
    // on the collation of the columns.
    const auto loaded = LoadRecord(db.Db(), EmployeeKey{"2026", "SALES", "smith", "ann", "s1"}, "vacation", D(3, 5));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->recordNumber, first);
    EXPECT_FALSE(LoadRecord(db.Db(), ann, "Vacation", D(3, 6)).has_value());
}

TEST_F(RecordStore, ReplacingGivesANewRecordNumberUnderTheCurrentCategory) {
    const qint64 old = Rows::Record(db.Db(), Spec("Time borrowed", D(3, 5)));
    NewRecord r = Record();
    r.category = "Time claimed";
    // The category the row is stored under is passed apart from the new record's own, because the
    // two differ when the category has changed since the record was loaded.
    const Replacement done = ReplaceRecord(db.Db(), old, D(3, 5), ann, "Time borrowed", r);
    ASSERT_EQ(done.result, Replacement::Result::Replaced);
    // A replacement is a new row with a higher number, not an update in place; the count of one
    // shows that the old row went.
    EXPECT_GT(done.newRecordNumber, old);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(
        db.Scalar("SELECT Category FROM AttendanceRecords WHERE RecordNumber = ?", {done.newRecordNumber}).toString(),
        "Time claimed");
}

TEST_F(RecordStore, AFailedReplacementLeavesTheStoredRowAsItWas) {
    const qint64 old = Rows::Record(db.Db(), Spec("Vacation", D(3, 5)));
    FailInsertOn(D(3, 5));
    const Replacement failed = ReplaceRecord(db.Db(), old, D(3, 5), ann, "Vacation", Record());
    // Unlike WriteRecords, which throws, a replacement reports a database error as a result and
    // carries its text. The old row is still found under its number afterwards, so its removal and
    // the insert stand or fall together.
    EXPECT_EQ(failed.result, Replacement::Result::WriteFailed);
    EXPECT_EQ(failed.text, QStringLiteral("refused"));
    EXPECT_EQ(db.Scalar("SELECT TimeEntered FROM AttendanceRecords WHERE RecordNumber = ?", {old}).toFloat(), 7.5f);

    // Deleted meanwhile by another workstation: not found, nothing written.
    db.Db().Execute("DROP TRIGGER refuse");
    db.Db().Execute("DELETE FROM AttendanceRecords WHERE RecordNumber = ?", {old});
    EXPECT_EQ(ReplaceRecord(db.Db(), old, D(3, 5), ann, "Vacation", Record()).result, Replacement::Result::NotFound);
    EXPECT_EQ(Count(), 0);
}

TEST_F(RecordStore, RemovalDeletesOneRowPerDateAndCountsDatesAlreadyEmptied) {
    const qint64 a = Rows::Record(db.Db(), Spec("Vacation", D(3, 5)));
    const qint64 b = Rows::Record(db.Db(), Spec("Vacation", D(3, 5)));
    const qint64 c = Rows::Record(db.Db(), Spec("Vacation", D(3, 6)));
    db.Db().Execute("DELETE FROM AttendanceRecords WHERE RecordNumber = ?", {c});  // another workstation
    // 5 March holds two rows and loses the lower-numbered one; 6 March has nothing left to delete.
    // The result is the number of rows deleted, 1, not the number of dates, and an empty date is
    // no error.
    EXPECT_EQ(RemoveOnePerDate(db.Db(), ann, "Vacation", {D(3, 5), D(3, 6)}), 1);
    EXPECT_FALSE(db.Scalar("SELECT 1 FROM AttendanceRecords WHERE RecordNumber = ?", {a}).isValid());
    EXPECT_TRUE(db.Scalar("SELECT 1 FROM AttendanceRecords WHERE RecordNumber = ?", {b}).isValid());
}

TEST_F(RecordStore, AFailedRemovalRollsEveryDeletionBack) {
    Rows::Record(db.Db(), Spec("Vacation", D(3, 5)));
    Rows::Record(db.Db(), Spec("Vacation", D(3, 6)));
    db.Db().Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON AttendanceRecords WHEN OLD.RecordDate = "
                                   "%1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(D(3, 6)));
    // The row of 5 March is deleted before the trigger refuses 6 March, so a count of two proves
    // that the first deletion was rolled back.
    EXPECT_THROW(RemoveOnePerDate(db.Db(), ann, "Vacation", {D(3, 5), D(3, 6)}), DatabaseError);
    EXPECT_EQ(Count(), 2);
    EXPECT_THROW(DeleteRecordsOnDate(db.Db(), ann, D(3, 6)), DatabaseError);
    EXPECT_EQ(Count(), 2);
}

TEST_F(RecordStore, EveryWriteRefusesAYearAnotherWorkstationClosedOrMovedAndWritesNothing) {
    const qint64 january = Rows::Record(db.Db(), Spec("Vacation", D(1, 12)));
    const qint64 march = Rows::Record(db.Db(), Spec("Vacation", D(3, 5)));
    struct Change {
        const char* what;
        const char* sql;
        FiscalYearGuard::Refusal refusal;
    };
    // The other workstation's own connection on the same file, as its fiscal-year window writes.
    const Change changes[] = {
        {"closed", "UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = '2026'", FiscalYearGuard::Refusal::YearClosed},
        {"moved to February",
         "UPDATE FiscalYear SET StartDate = StartDate + 31, EndDate = EndDate + 31 WHERE FiscalYear = '2026'",
         FiscalYearGuard::Refusal::DateOutside},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Opened on the same file, so the fixture's connection must see the change when it writes
        // and cannot rely on what it read earlier.
        std::shared_ptr<Database> other = Database::Open(db.Path(), TempDatabase::Key());
        // Puts the year back to open and January to December, because the previous case left it
        // closed.
        other->Execute("UPDATE FiscalYear SET Active = 1, StartDate = ?, EndDate = ? WHERE FiscalYear = '2026'",
                       {D(1, 1), D(12, 31)});
        other->Execute(c.sql);
        // Taken after the year was changed, so that any difference found later can come only from
        // the refused writes.
        const QStringList before = db.Contents();
        // A date that stays within a moved year passes with it: the refused one is January's.
        const std::vector<qint32> dates = {D(3, 9), D(1, 10)};
        try {
            // Caught by hand, not with EXPECT_THROW, because the reason inside the exception is
            // checked as well. Once the year has moved, 9 March still fits and 10 January does
            // not, and one refused date stops the whole list.
            WriteRecords(db.Db(), Record(), dates);
            ADD_FAILURE() << "written";
        } catch (const FiscalYearGuard::Refused& e) {
            EXPECT_EQ(e.TheVerdict().refusal, c.refusal);
        }
        EXPECT_THROW(RemoveOnePerDate(db.Db(), ann, "Vacation", {D(3, 5), D(1, 12)}), FiscalYearGuard::Refused);
        EXPECT_THROW(DeleteRecordsOnDate(db.Db(), ann, D(1, 12)), FiscalYearGuard::Refused);
        // A replacement hands the refusal back as a result with its verdict, where the other three
        // writes throw.
        const Replacement replaced = ReplaceRecord(db.Db(), january, D(1, 12), ann, "Vacation", Record());
        EXPECT_EQ(replaced.result, Replacement::Result::YearRefused);
        EXPECT_EQ(replaced.verdict.refusal, c.refusal);
        EXPECT_EQ(db.Contents(), before);
        // A refusal must also end its transaction; one left open would hold up later writes on
        // this connection.
        EXPECT_FALSE(db.Db().InTransaction());
    }
    // Within the moved year the writes go on.
    const Replacement replaced = ReplaceRecord(db.Db(), march, D(3, 5), ann, "Vacation", Record());
    EXPECT_EQ(replaced.result, Replacement::Result::Replaced);
    WriteRecords(db.Db(), Record(), {D(3, 9)});
    // The untouched January row, the replaced March row and the new one of 9 March.
    EXPECT_EQ(Count(), 3);
}

TEST_F(RecordStore, GroupMinimumHeadCountAndAbsentColleagues) {
    // The two lists run in parallel, so Desk appears twice, with minimums 2 and 3.
    Rows::Department(db.Db(), "2026", "Sales", {"Desk", "Floor", "Desk"}, {2, 4, 3});
    EXPECT_EQ(GroupMinimum(db.Db(), "2026", "Sales", "Desk"), 3);  // the later equal group wins
    EXPECT_EQ(GroupMinimum(db.Db(), "2026", "Sales", "Floor"), 4);
    EXPECT_FALSE(GroupMinimum(db.Db(), "2026", "Sales", "desk").has_value());  // the group's spelling counts
    EXPECT_FALSE(GroupMinimum(db.Db(), "2026", "Admin", "Desk").has_value());

    Rows::EmployeeRow e;
    e.year = "2026";
    e.department = "Sales";
    e.groupName = "Desk";
    // Three employees with the same names, told apart by number alone, so a head count that went
    // by name would give 1.
    for (const char* id : {"S1", "S2", "S3"}) {
        e.familyName = "Smith";
        e.firstName = "Ann";
        e.employeeId = id;
        // The wrappers compare the text; comparing the bare pointers would not.
        e.active = QLatin1String(id) != QLatin1String("S3");  // a deactivated employee counts too
        Rows::Employee(db.Db(), e);
    }
    EXPECT_EQ(GroupHeadCount(db.Db(), "2026", "Sales", "Desk"), 3);

    // Stores one record on 5 March; each call below varies one thing that decides whether it
    // counts.
    auto absence = [&](const char* id, const char* group, const char* dept, bool isAbsence) {
        Rows::RecordRow r = Spec("Vacation", D(3, 5));
        r.employeeId = id;
        r.groupName = group;
        r.department = dept;
        r.absence = isAbsence;
        Rows::Record(db.Db(), r);
    };
    absence("S1", "Desk", "Sales", true);   // the employee himself
    absence("S2", "Desk", "Sales", true);   // same names, another number: a colleague
    absence("S2", "Desk", "Sales", true);   // counted once
    absence("S3", "Desk", "Sales", false);  // no absence
    absence("S4", "Floor", "Sales", true);  // another group
    absence("S5", "Desk", "Admin", true);   // another department
    // Of the six records, S1 is the employee asked about, S2 counts once despite two rows, and S3,
    // S4 and S5 fall out by absence flag, group and department. That leaves 1.
    EXPECT_EQ(AbsentColleagues(db.Db(), ann, "Desk", D(3, 5)), 1);
    EXPECT_EQ(AbsentColleagues(db.Db(), ann, "Desk", D(3, 6)), 0);
}

}  // namespace
