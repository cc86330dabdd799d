#include <gtest/gtest.h>

#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "maintenance/Archive.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

class WatchedCalendar : public StandInCalendar {
public:
    void ShowProgress(const QString& text) override { progress << text; }
    void SetMainWindowEnabled(bool on) override { enabled = on; }
    QStringList progress;
    bool enabled = true;
};

qint64 RecordOf(Database& db, const QString& year, qint32 date) {
    Rows::RecordRow r;
    r.year = year;
    r.department = "Sales";
    r.groupName = "Day shift";
    r.familyName = "Tremblay";
    r.firstName = "Anne";
    r.employeeId = "E-1";
    r.category = "Vacation";
    r.date = date;
    return Rows::Record(db, r);
}

class Archive : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = "English";
        Rows::SetConfiguration(db.Db(), "English", "No");
    }
    int Count(const QString& sql, const QVariantList& params = {}) { return db.Scalar(sql, params).toInt(); }
    qint32 Today() { return platform.clock->Today(); }

    TempDatabase db;
    FakePlatform platform;
    WatchedCalendar calendar;
};

}  // namespace

TEST_F(Archive, TheYearTakenAndTheQuestionFollowTheFiscalYears) {
    // Today is 21 December 2026.
    struct Year {
        const char* name;
        qint32 start, end;
        bool active;
        bool records;
    };
    struct Case {
        const char* name;
        std::vector<Year> years;
        const char* expected;  // nullptr: nothing to archive
        qint32 reference;
        bool warns;
    };
    const qint32 y2023 = DateSerial(2023, 1, 1), y2024 = DateSerial(2024, 1, 1), y2025 = DateSerial(2025, 1, 1),
                 y2026 = DateSerial(2026, 1, 1);
    const Case cases[] = {
        {"the oldest closed year with records, passing over one without",
         {{"2022", DateSerial(2022, 1, 1), DateSerial(2022, 12, 31), false, false},
          {"2024", y2024, DateSerial(2024, 12, 31), false, true},
          {"2023", y2023, DateSerial(2023, 12, 31), false, true},
          {"2026", y2026, DateSerial(2026, 12, 31), true, true}},
         "2023",
         y2026,
         false},
        {"366 days before the reference: the warning",
         {{"A", y2026 - 366, y2026 - 1, false, true}, {"B", y2026, DateSerial(2026, 12, 31), true, false}},
         "A",
         y2026,
         true},
        {"367 days: the confirmation",
         {{"A", y2026 - 367, y2026 - 1, false, true}, {"B", y2026, DateSerial(2026, 12, 31), true, false}},
         "A",
         y2026,
         false},
        {"a reference starting before the archived year: the warning",
         {{"Late", y2026 + 10, y2026 + 20, false, true}, {"Now", y2026, DateSerial(2026, 12, 31), false, false}},
         "Late",
         y2026,
         true},
        {"today inside the archived year: the open year with the latest start",
         {{"Closed early", y2026, DateSerial(2026, 12, 31), false, true},
          {"Open 2024", y2024, DateSerial(2024, 12, 31), true, false},
          {"Open 2025", y2025, DateSerial(2025, 12, 31), true, false}},
         "Closed early",
         y2025,
         true},
        {"no open year and none other holding today",
         {{"2025", y2025, DateSerial(2025, 12, 31), false, true}},
         nullptr,
         0,
         false},
        {"only open years hold records", {{"2026", y2026, DateSerial(2026, 12, 31), true, true}}, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDatabase fresh;
        for (const Year& y : c.years) {
            Rows::FiscalYear(fresh.Db(), y.name, y.start, y.end, y.active);
            if (y.records) {
                RecordOf(fresh.Db(), y.name, y.start);
            }
        }
        const std::optional<ArchivePlan> plan = FindYearToArchive(fresh.Db(), Today());
        if (c.expected == nullptr) {
            EXPECT_FALSE(plan.has_value());
            continue;
        }
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->fiscalYear, c.expected);
        EXPECT_EQ(plan->referenceStartDate, c.reference);
        EXPECT_EQ(plan->Warns(), c.warns);
    }
}

TEST_F(Archive, MovesTheYearsRecordsWithTheirNumbersAndRunsYearAfterYear) {
    Rows::FiscalYear(db.Db(), "2024", DateSerial(2024, 1, 1), DateSerial(2024, 12, 31), false);
    Rows::FiscalYear(db.Db(), "2025", DateSerial(2025, 1, 1), DateSerial(2025, 12, 31), false);
    Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    const qint64 first = RecordOf(db.Db(), "2024", DateSerial(2024, 3, 4));
    const qint64 noGroup = RecordOf(db.Db(), "2024", DateSerial(2024, 3, 5));
    db.Db().Execute("UPDATE AttendanceRecords SET GroupName = NULL, Comment = 'flu' WHERE RecordNumber = ?", {noGroup});
    RecordOf(db.Db(), "2025", DateSerial(2025, 3, 4));
    RecordOf(db.Db(), "2026", DateSerial(2026, 3, 4));

    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    ArchiveOldRecords(calendar);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "Please confirm!...");
    EXPECT_TRUE(answers.messages[0].text.startsWith(
        "The attendance records which can be archived at this point are those from fiscal year 2024."));
    EXPECT_EQ(answers.messages[1].title, "Operation successful!...");
    EXPECT_EQ(answers.messages[1].text, "All attendance records from fiscal year 2024 have been archived!");
    EXPECT_EQ(calendar.progress.last(), "2 attendance records archived out of 2...");
    EXPECT_EQ(platform.clock->waits, QList<int>{0});
    EXPECT_TRUE(calendar.enabled);
    EXPECT_EQ(calendar.miOperationInProgress(), 0);

    EXPECT_EQ(Count("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = '2024'"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear IN ('2025', '2026')"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM FiscalYear WHERE FiscalYear = '2024' AND Active = 0"), 1);
    const DatabaseResult moved = db.Db().Query(
        "SELECT RecordNumber, FiscalYear, GroupName, Comment, RecordDate FROM ArchivedAttendanceRecords "
        "WHERE FiscalYear <> '%%%%%' ORDER BY RecordNumber");
    ASSERT_EQ(moved.rows.size(), 2u);
    EXPECT_EQ(moved.rows[0][0].toLongLong(), first);
    EXPECT_EQ(moved.rows[0][2].toString(), "Day shift");
    EXPECT_EQ(moved.rows[1][0].toLongLong(), noGroup);
    EXPECT_EQ(moved.rows[1][1].toString(), "2024");
    EXPECT_FALSE(moved.rows[1][2].isNull());
    EXPECT_EQ(moved.rows[1][2].toString(), "");
    EXPECT_EQ(moved.rows[1][3].toString(), "flu");
    EXPECT_EQ(moved.rows[1][4].toInt(), DateSerial(2024, 3, 5));

    // The next run takes 2025 (a year before the reference: the warning); the third finds nothing.
    answers.Click("Yes").Click("OK");
    ArchiveOldRecords(calendar);
    EXPECT_EQ(answers.messages[2].title, "Warning!...");
    EXPECT_EQ(answers.messages[3].text, "All attendance records from fiscal year 2025 have been archived!");
    answers.Click("OK");
    ArchiveOldRecords(calendar);
    EXPECT_EQ(answers.messages[4].title, "Unable to proceed!...");
    EXPECT_TRUE(answers.messages[4].text.startsWith("There are no attendance records ready to be archived"));
    EXPECT_EQ(Count("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = '2026'"), 1);
}

TEST_F(Archive, NoAClosedBoxOrAFailureMovesNothing) {
    Rows::FiscalYear(db.Db(), "2024", DateSerial(2024, 1, 1), DateSerial(2024, 12, 31), false);
    Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    for (int d = 1; d <= 5; ++d) {
        RecordOf(db.Db(), "2024", DateSerial(2024, 3, d));
    }
    auto unchanged = [&] {
        EXPECT_EQ(Count("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = '2024'"), 5);
        EXPECT_EQ(Count("SELECT count(*) FROM ArchivedAttendanceRecords WHERE FiscalYear = '2024'"), 0);
        EXPECT_TRUE(calendar.enabled);
        EXPECT_EQ(calendar.miOperationInProgress(), 0);
    };
    for (int answer : {1, -1}) {  // No, closed
        ScriptedAnswerer answers;
        answers.Click(answer);
        ArchiveOldRecords(calendar);
        EXPECT_EQ(answers.messages.size(), 1);
        unchanged();
    }

    // The fourth archive row fails: the whole year stays, and the count reads 0.
    db.Db().Execute(
        "CREATE TRIGGER FullArchive BEFORE INSERT ON ArchivedAttendanceRecords "
        "WHEN (SELECT count(*) FROM ArchivedAttendanceRecords) >= 4 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    ArchiveOldRecords(calendar);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "An error has occured!...");
    EXPECT_TRUE(answers.messages[1].text.startsWith(
        "The number of records which were successfully archived (0) is not equal to the number of records which "
        "should have been archived (5)!"));
    EXPECT_EQ(answers.messages[1].picture, kPicturePaniquing);
    unchanged();
}

TEST_F(Archive, AFailedReadGoesToTheCallersTrapAndTheWindowComesBack) {
    db.Db().Execute("DROP TABLE AttendanceRecords");
    ScriptedAnswerer answers;
    EXPECT_THROW(ArchiveOldRecords(calendar), DatabaseError);
    EXPECT_TRUE(calendar.enabled);
    EXPECT_EQ(calendar.miOperationInProgress(), 0);
}

TEST_F(Archive, FrenchTexts) {
    G().gsLanguage = "French";
    Rows::FiscalYear(db.Db(), "2024", DateSerial(2024, 1, 1), DateSerial(2024, 12, 31), false);
    Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    RecordOf(db.Db(), "2024", DateSerial(2024, 3, 4));
    ScriptedAnswerer answers;
    answers.Click("Oui").Click("OK");
    ArchiveOldRecords(calendar);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "Veuillez confirmer!...");
    EXPECT_EQ(answers.messages[1].text,
              QString::fromUtf8("Toutes les absences de l'année fiscale 2024 ont été archivées!"));
    EXPECT_EQ(calendar.progress.last(), QString::fromUtf8("1 absences archivées sur un total de 1 absences..."));
}
