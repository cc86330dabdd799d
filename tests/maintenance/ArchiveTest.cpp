/*
 * Checks the move of a closed fiscal year's attendance records into the archive table.
 * FindYearToArchive is tested alone against tables of years; the other tests run ArchiveOldRecords
 * with scripted answers and compare rows, texts, progress and window state afterwards. Failures
 * are provoked in the database itself, with triggers, a dropped table and connections that cannot
 * write. Where the archiving is declined or fails, the year must stay whole in the live table.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <functional>
#include <iostream>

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

// Adds a record that differs from the others only in year and date, and returns its record number,
// by which a test can find the row again after the move.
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
    // The fake clock's day, so the choice of year does not depend on when the tests run.
    qint32 Today() { return platform.clock->Today(); }

    TempDatabase db;
    FakePlatform platform;
    WatchedCalendar calendar;
};

}  // namespace

// The year taken is the closed one with the earliest start that holds records. In these cases the
// reference is the year holding today or, when that is the archived year itself, the open year
// with the latest start; with neither there is no plan. The warning replaces the confirmation when
// the archived year starts at most 366 days before the reference, or after it.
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
    // Against 1 January 2026, the year 2023 starts 365 + 366 + 365 = 1096 days earlier and needs
    // no warning, while one starting 10 days later gives -10 and warns. The year closed early is
    // measured against 2025, which starts 365 days before it, so it warns as well. The first case
    // lists 2024 before 2023 to show that the start date decides, not the order of insertion.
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
        // Each case needs a database of its own, or the years of earlier cases would take part in
        // the choice.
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
    // A NULL group and a comment are set to follow them through the move; further down the group
    // arrives as an empty string and the comment unchanged.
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
    // A finished run records one wait, of 0; the refused writes on an unwritable file record none.
    EXPECT_EQ(platform.clock->waits, QList<int>{0});
    EXPECT_TRUE(calendar.enabled);
    EXPECT_EQ(calendar.miOperationInProgress(), 0);

    EXPECT_EQ(Count("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = '2024'"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear IN ('2025', '2026')"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM FiscalYear WHERE FiscalYear = '2024' AND Active = 0"), 1);
    // The archive table also holds a template row keyed '%%%%%', which is not a moved record; <>
    // takes the percent signs literally.
    const DatabaseResult moved = db.Db().Query(
        "SELECT RecordNumber, FiscalYear, GroupName, Comment, RecordDate FROM ArchivedAttendanceRecords "
        "WHERE FiscalYear <> '%%%%%' ORDER BY RecordNumber");
    ASSERT_EQ(moved.rows.size(), 2u);
    // Record numbers are kept and not handed out anew, so a number means the same record before
    // and after the move.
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
    // The same answerer keeps collecting, so the second run's boxes are 2 and 3 and the third's is
    // 4. 2025 starts 365 days before 2026, within the 366 that warn, while 2024 was 731 days away.
    EXPECT_EQ(answers.messages[2].title, "Warning!...");
    EXPECT_EQ(answers.messages[3].text, "All attendance records from fiscal year 2025 have been archived!");
    // Only 2026 still holds records and it is open, so a single box opens and there is no question
    // to answer.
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
    // What a refusal or failure must leave behind: five records in place, none in the archive, the
    // window enabled and no operation marked as running.
    auto unchanged = [&] {
        EXPECT_EQ(Count("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = '2024'"), 5);
        EXPECT_EQ(Count("SELECT count(*) FROM ArchivedAttendanceRecords WHERE FiscalYear = '2024'"), 0);
        EXPECT_TRUE(calendar.enabled);
        EXPECT_EQ(calendar.miOperationInProgress(), 0);
    };
    for (int answer : {1, -1}) {  // No, closed
        ScriptedAnswerer answers;
        // Answers by position: 1 is the second button, -1 a box closed without a choice. A single
        // message then means that no report follows.
        answers.Click(answer);
        ArchiveOldRecords(calendar);
        EXPECT_EQ(answers.messages.size(), 1);
        unchanged();
    }

    // From the fourth record on no archive row is written, without an error: the whole year stays, and
    // the count reads 0.
    db.Db().Execute(
        "CREATE TRIGGER LostArchive BEFORE INSERT ON ArchivedAttendanceRecords "
        "WHEN (SELECT count(*) FROM ArchivedAttendanceRecords) >= 4 "
        "BEGIN SELECT RAISE(IGNORE); END");
    {
        // The template row counts towards the trigger's 4: with it, three records fill the table
        // and the fourth insert is dropped. No error is raised, so only comparing the counts
        // reveals the loss. The three rows already written are taken back, hence 0 and not 3.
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

    // The fourth archive row is refused with a cause: the cause shows, no count, and the year stays.
    db.Db().Execute("DROP TRIGGER LostArchive");
    // RAISE(ABORT) fails the insert with an error, so the same fourth record now stops the run
    // with a message of its own. The 1811 shown is SQLite's extended code for a trigger
    // constraint, 19 + 7 * 256.
    db.Db().Execute(
        "CREATE TRIGGER FullArchive BEFORE INSERT ON ArchivedAttendanceRecords "
        "WHEN (SELECT count(*) FROM ArchivedAttendanceRecords) >= 4 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    ArchiveOldRecords(calendar);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "An error has occured!...");
    EXPECT_EQ(answers.messages[1].text,
              "The following error has occurred while archiving the attendance records of fiscal year 2024:\n\n"
              "1811: disk full\n\nPlease try again.");
    EXPECT_EQ(answers.messages[1].picture, kPicturePaniquing);
    unchanged();
}

// The ways a workstation meets a database file it cannot write. The engine then opens the file for
// reading only and refuses the first write with its own cause. Root writes through a file's mode, so
// the test makes the file immutable or its folder a read-only mount where the machine lets it, and
// always keeps the engine from writing through its own switch.
TEST_F(Archive, OnAFileThatCannotBeWrittenTheRefusedWriteShowsAndNothingIsCompared) {
    Rows::FiscalYear(db.Db(), "2024", DateSerial(2024, 1, 1), DateSerial(2024, 12, 31), false);
    Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    for (int d = 1; d <= 3; ++d) {
        RecordOf(db.Db(), "2024", DateSerial(2024, 3, d));
    }
    const QStringList before = db.Contents();
    const QByteArray file = QFile::encodeName(db.Path());
    // Lies inside the database's own folder, which is later bind-mounted onto it, so the same file
    // appears there under a second path.
    const QString readOnlyFolder = QDir(db.Folder()).filePath("read-only share");

    struct Way {
        const char* name;
        // The connection that cannot write, or nothing when the machine cannot make this way.
        std::function<std::shared_ptr<Database>()> open;
        // Lifts the obstacle again, so that the next way starts from an ordinary file.
        std::function<void()> undo;
    };
    // Reads the inode flags, changes the one bit and writes them back, so the others are kept.
    // Returns false where the file system has no such flags or the process lacks the right to set
    // them. The file is opened for reading because an immutable one cannot be opened for writing,
    // not even to clear the flag.
    auto setImmutable = [&](bool on) {
        const int fd = ::open(file.constData(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Skipped when the flags could not be read, as the variable would then hold only the
        // immutable bit or 0.
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        return done;
    };
    const Way ways[] = {
        {"the engine kept from writing",
         [&] {
             std::shared_ptr<Database> c = Database::Open(db.Path(), TempDatabase::Key());
             // Binds this connection only; the fixture's own can still write.
             c->Execute("PRAGMA query_only = 1");
             return c;
         },
         [] {}},
        {"an immutable file",
         [&]() -> std::shared_ptr<Database> {
             // The flag is set before the file is opened, so the connection meets an unwritable
             // file from the start.
             return setImmutable(true) ? Database::Open(db.Path(), TempDatabase::Key()) : nullptr;
         },
         [&] { setImmutable(false); }},
        {"a read-only share",
         [&]() -> std::shared_ptr<Database> {
             const QByteArray at = QFile::encodeName(readOnlyFolder);
             const QByteArray from = QFile::encodeName(db.Folder());
             if (!QDir().mkpath(readOnlyFolder) ||
                 ::mount(from.constData(), at.constData(), nullptr, MS_BIND, nullptr) != 0) {
                 return nullptr;
             }
             // A first bind mount ignores MS_RDONLY, so making it read-only takes this second
             // call. If that fails the mount is detached, since writes through it would succeed.
             if (::mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                 ::umount2(at.constData(), MNT_DETACH);
                 return nullptr;
             }
             return Database::Open(QDir(readOnlyFolder).filePath("Tolvane.mdb"), TempDatabase::Key());
         },
         [&] { ::umount2(QFile::encodeName(readOnlyFolder).constData(), MNT_DETACH); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::shared_ptr<Database> readOnly = way.open();
        if (!readOnly) {
            std::cout << "[ SKIPPED  ] " << way.name << ": this machine cannot make it\n";
            // undo runs here as well, because a way can fail after part of it took effect.
            way.undo();
            continue;
        }
        // ArchiveOldRecords is given no database, so this global is how the run gets the
        // unwritable connection.
        G().goDatabase = readOnly;
        ScriptedAnswerer answers;
        answers.Click("Yes").Click("OK");
        ArchiveOldRecords(calendar);
        // The order matters: the global lets go of the connection, the local reference is dropped,
        // and only then is the obstacle lifted. It all comes before the assertions, since a failed
        // ASSERT would otherwise leave the file immutable or the share mounted.
        G().goDatabase = db.Shared();
        readOnly.reset();
        way.undo();

        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[1].title, "An error has occured!...");
        // 8 is SQLite's read-only result code. The engine's own cause is shown, not the comparison
        // of counts used when rows go missing silently.
        EXPECT_EQ(answers.messages[1].text,
                  "The following error has occurred while archiving the attendance records of fiscal year 2024:\n\n"
                  "8: attempt to write a readonly database\n\nPlease try again.");
        EXPECT_EQ(answers.messages[1].picture, kPicturePaniquing);
        EXPECT_FALSE(calendar.progress.isEmpty());
        EXPECT_EQ(platform.clock->waits, QList<int>());
        EXPECT_TRUE(calendar.enabled);
        EXPECT_EQ(calendar.miOperationInProgress(), 0);
        EXPECT_EQ(db.Contents(), before);
    }
}

// With the table gone a read throws. ArchiveOldRecords lets the error pass to its caller, yet must
// enable the window and clear the running operation on the way out.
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
    // The answer is given by the button's caption, so it has to be the French one.
    answers.Click("Oui").Click("OK");
    ArchiveOldRecords(calendar);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "Veuillez confirmer!...");
    EXPECT_EQ(answers.messages[1].text,
              QString::fromUtf8("Toutes les absences de l'année fiscale 2024 ont été archivées!"));
    // The text is not inflected for the number: one record still reads "1 absences".
    EXPECT_EQ(calendar.progress.last(), QString::fromUtf8("1 absences archivées sur un total de 1 absences..."));
}
