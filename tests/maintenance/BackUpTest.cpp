/*
 * Runs the database backup from its menu handler down to single copy steps, and the reminder about
 * an old backup, against a temporary database. A test first queues the path the file dialog will
 * give and the answers to the message boxes, then starts the backup and afterwards reads the
 * recorded messages, the folders and the stored LastBackUpDate. Failures and mid-copy observations
 * come in through the fault hook of DatabaseCopier, which is shared by the whole process and
 * therefore has to be removed after use. One test starts this same program again as a child
 * process, to have a copy that is killed and another that is still running. The language and user
 * globals reached through G() outlive a test, so tests set the ones they depend on.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

#include "core/Database.h"
#include "core/DatabaseCopier.h"
#include "core/DatabaseError.h"
#include "core/ProgramState.h"
#include "maintenance/BackUp.h"
#include "maintenance/MaintenanceMenu.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/ScopedUmask.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"

namespace {

// The main window as the backup sees it: its progress texts in order, and whether it is enabled.
class WatchedCalendar : public StandInCalendar {
public:
    void ShowProgress(const QString& text) override {
        progress << text;
        progressShown = true;
    }
    void HideProgress() override { progressShown = false; }
    // Remembers a disabling in wasDisabled as well, because a finished backup has enabled the
    // window again and enabled alone could not show that it was ever off.
    void SetMainWindowEnabled(bool enabled) override {
        this->enabled = enabled;
        if (!enabled) {
            wasDisabled = true;
        }
    }
    QStringList progress;
    bool progressShown = false;
    bool enabled = true;
    bool wasDisabled = false;
};

// Faults are removed at the end of every test, whatever it installed.
struct FaultHookReset {
    // The hook is static and the tests' lambdas capture local variables by reference, so one left
    // installed would touch dead variables in the next test that copies.
    ~FaultHookReset() { DatabaseCopier::SetFaultHook({}); }
};

class BackUp : public ::testing::Test {
protected:
    // Gives LastBackUpDate the marker 40000, which differs from the fake clock's day. A test can
    // then tell an untouched date (still 40000) from a recorded one (equal to Today()).
    void SetUp() override {
        G().gsLanguage = "English";
        Rows::SetConfiguration(db.Db(), "English", "No");
        Rows::FiscalYear(db.Db(), "2026", 46023, 46387);
        Rows::Employee(db.Db(), "2026", "Sales", "Tremblay", "Anne", "E-1");
        db.Db().Execute("UPDATE Configuration SET LastBackUpDate = 40000");
    }

    QString Target(const QString& name = "Tolvane.mdb") const { return QDir(out.path()).filePath(name); }
    qint32 LastBackUp() { return db.Scalar("SELECT LastBackUpDate FROM Configuration").toInt(); }
    // Temporary copies left in a folder.
    static QStringList Leftovers(const QString& folder) {
        // The names begin with a dot, so without QDir::Hidden the list would leave them out. The
        // pattern also matches a copy's journal, which has the same name followed by "-journal".
        return QDir(folder).entryList({".Tolvane-copy-*"}, QDir::Files | QDir::Hidden);
    }
    // Reads as many bytes as the SQLite file header string takes, its closing zero included. A
    // file that cannot be opened gives an empty array, so a caller looking for a missing header
    // must also prove that the file is there.
    static QByteArray Head(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
    }
    static QByteArray Contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // WriteOnly empties an existing file first. A failed assertion leaves only this helper and
    // marks the test as failed; the calling test goes on.
    void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The state after a backup that was cancelled, refused or failed: the date still holds the
    // marker, no temporary copy lies in the target or the database's folder, and the window is
    // usable. It looks for leftovers only, so tests check the target file themselves. It cannot be
    // used after a successful backup in the same test, as that changes the date.
    void ExpectNothingChanged() {
        EXPECT_EQ(LastBackUp(), 40000);
        EXPECT_TRUE(Leftovers(out.path()).isEmpty());
        EXPECT_TRUE(Leftovers(db.Folder()).isEmpty());
        EXPECT_TRUE(calendar.enabled);
        EXPECT_FALSE(calendar.progressShown);
        EXPECT_EQ(calendar.miOperationInProgress(), 0);
    }

    TempDatabase db;
    FakePlatform platform;
    WatchedCalendar calendar;
    QTemporaryDir out;
    // Declared last and so destroyed first: the hook is gone before the folder, the window and the
    // database are taken down.
    FaultHookReset resetFaults;
};

const QString kSuccessTitle = "Backup procedure completed!...";

}  // namespace

TEST_F(BackUp, MakesAKeyedVerifiedCopyAndRecordsToday) {
    platform.dialog->files.push_back(Target());
    // The answers must be queued before the call, since the message boxes are answered while the
    // backup runs.
    ScriptedAnswerer answers;
    answers.Click("OK");
    mnuDatabaseBackUp_Click(calendar, nullptr);

    // Asserted rather than expected, because indexing messages[0] in an empty list would bring
    // down the whole run.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, kSuccessTitle);
    EXPECT_EQ(answers.messages[0].picture, kPictureCongratulating);
    EXPECT_EQ(platform.dialog->titles, QStringList{"Specify the directory for the back up"});
    // Compares the whole list, so a missing, repeated or reordered progress text fails too.
    EXPECT_EQ(calendar.progress,
              QStringList({"Creating temporary directory for the database transfer...",
                           "Copying the database in temporary directory...", "Creating backup copy..."}));
    EXPECT_TRUE(calendar.wasDisabled);
    EXPECT_TRUE(calendar.enabled);
    EXPECT_FALSE(calendar.progressShown);
    EXPECT_EQ(calendar.miOperationInProgress(), 0);
    EXPECT_EQ(LastBackUp(), platform.clock->Today());

    // Keyed: no plain header, no opening without the key; with it, the same rows.
    EXPECT_FALSE(Head(Target()).startsWith("SQLite format 3"));
    // Shows that the key matters: a file that opened with any key would pass the header check
    // above if its header merely looked different. The opening with the right key below also
    // proves that the file exists.
    EXPECT_THROW(Database::Open(Target(), "another key"), DatabaseOpenError);
    std::shared_ptr<Database> copy = Database::Open(Target(), TempDatabase::Key());
    for (const char* table : {"FiscalYear", "Employees", "Configuration", "Help", "Security"}) {
        // A table name cannot be bound as an SQL parameter, so it is put into the text; the names
        // come from the fixed list above.
        const QString sql = QString("SELECT count(*) FROM %1").arg(table);
        EXPECT_EQ(copy->Query(sql).rows[0][0].toInt(), db.Scalar(sql).toInt()) << table;
    }
    EXPECT_EQ(copy->Query("PRAGMA integrity_check").rows[0][0].toString(), "ok");
    EXPECT_TRUE(Leftovers(out.path()).isEmpty());
}

// What is refused is the database file itself, not its folder, although the refusal's text speaks
// of the same directory. A different name beside the live file is a valid target.
TEST_F(BackUp, AnotherNameInTheDatabasesOwnFolderIsAccepted) {
    platform.dialog->files.push_back(QDir(db.Folder()).filePath("Copy of Tolvane.mdb"));
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeBackUp(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, kSuccessTitle);
    EXPECT_NO_THROW(Database::Open(QDir(db.Folder()).filePath("Copy of Tolvane.mdb"), TempDatabase::Key()));
}

TEST_F(BackUp, CancelAndEmptyNamesDoNothing) {
    // The dialog can report "no file" in two ways, no value or an empty string, and both must end
    // the backup silently. No answer is queued, as no message may appear.
    platform.dialog->files.push_back(std::nullopt);
    platform.dialog->files.push_back(QString());
    ScriptedAnswerer answers;
    MakeBackUp(calendar);
    MakeBackUp(calendar);
    EXPECT_TRUE(answers.messages.isEmpty());
    ExpectNothingChanged();
}

TEST_F(BackUp, TheDatabaseItselfUnderAnyNameIsRefused) {
    const QString live = db.Path();
    const QString symlink = Target("Link.mdb");
    // Made in the database's own folder because a hard link cannot cross file systems, and the
    // output folder may lie on another one.
    const QString hardLink = QDir(db.Folder()).filePath("Hard.mdb");
    ASSERT_TRUE(QFile::link(live, symlink));
    ASSERT_EQ(::link(QFile::encodeName(live).constData(), QFile::encodeName(hardLink).constData()), 0);
    // This file is not created. Where the file system tells upper from lower case, the refusal
    // must therefore come from comparing names without regard to case, while the two links have
    // different names and must be recognised as the same file.
    const QString otherCase = QDir(db.Folder()).filePath("TOLVANE.MDB");

    for (const QString& path : {live, otherCase, symlink, hardLink}) {
        SCOPED_TRACE(path.toStdString());
        // Read again for each name, so that a damaged database is reported under the name that
        // caused it.
        const QByteArray before = Contents(live);
        platform.dialog->files.push_back(path);
        ScriptedAnswerer answers;
        answers.Click("OK");
        MakeBackUp(calendar);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
        EXPECT_TRUE(answers.messages[0].text.startsWith("A back up copy of a file cannot be in the same directory"));
        EXPECT_EQ(Contents(live), before);
        ExpectNothingChanged();
    }
}

TEST_F(BackUp, AnExistingFileIsReplacedOnlyAfterYes) {
    struct Case {
        ScriptedAnswer answer;
        bool replaced;
    };
    ScriptedAnswer yes;
    yes.caption = "Yes";
    ScriptedAnswer no;
    no.caption = "No";
    ScriptedAnswer closed;
    // No button was chosen: the box was closed. This must count as No, or closing the question
    // would cost the user the old backup.
    closed.buttonIndex = -1;
    // Yes comes last because it records today's date, after which ExpectNothingChanged would fail
    // for the declined cases. The old file is written anew in each round.
    for (const Case& c : {Case{no, false}, Case{closed, false}, Case{yes, true}}) {
        WriteFile(Target(), "the old backup");
        platform.dialog->files.push_back(Target());
        ScriptedAnswerer answers;
        answers.Answer(c.answer);
        // Only a backup that goes ahead shows a second message, the one of success, which needs
        // its own answer.
        if (c.replaced) {
            answers.Click("OK");
        }
        MakeBackUp(calendar);
        ASSERT_GE(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Warning!...");
        EXPECT_EQ(answers.messages[0].text,
                  Target() + "\r\n\r\nThis file already exists!\r\n\r\nReplace existing file?");
        EXPECT_EQ(answers.messages[0].captions, QStringList({"Yes", "No"}));
        if (c.replaced) {
            EXPECT_NO_THROW(Database::Open(Target(), TempDatabase::Key()));
            EXPECT_EQ(LastBackUp(), platform.clock->Today());
        } else {
            EXPECT_EQ(answers.messages.size(), 1);
            EXPECT_EQ(Contents(Target()), "the old backup");
            ExpectNothingChanged();
        }
    }
}

// The backup is the user's file: whoever the user's umask lets read a new file reads it. Until it is
// whole and checked, its temporary file is the owner's alone.
TEST_F(BackUp, TheCopyTakesTheUmasksPermissionsOnlyOnceItIsWhole) {
    struct Case {
        mode_t umask;
        mode_t expected;
    };
    // A new file gets 0666 without the bits of the umask: 022 leaves 0644, 077 leaves 0600 and 002
    // leaves 0664.
    for (const Case& c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}}) {
        SCOPED_TRACE(c.umask);
        // Without this the second round would find the first round's backup and ask whether to
        // replace it, a question for which no answer is queued.
        QFile::remove(Target());
        ScopedUmask mask(c.umask);
        QList<mode_t> temporaryModes;
        // Called at every step of the copy, it notes the temporary file's mode each time. The
        // journal is passed over, since the rule concerns the copy itself.
        DatabaseCopier::SetFaultHook([&](CopyStep) {
            for (const QString& name : Leftovers(out.path())) {
                if (!name.endsWith("-journal")) {
                    // A mode that cannot be read is noted as 0, which fails the comparison with
                    // 0600 instead of going unnoticed.
                    temporaryModes << PermissionBits(QDir(out.path()).filePath(name)).value_or(0);
                }
            }
        });
        platform.dialog->files.push_back(Target());
        ScriptedAnswerer answers;
        answers.Click("OK");
        MakeBackUp(calendar);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, kSuccessTitle);
        EXPECT_EQ(PermissionBits(Target()), c.expected);
        // Seen at the lock, after each chunk, at the check and just before the placing.
        EXPECT_GE(temporaryModes.size(), 4);
        // Compares with a list of the same length filled with 0600, so a single wider mode at any
        // step fails. The size check before it keeps an empty list from passing.
        EXPECT_EQ(temporaryModes, QList<mode_t>(temporaryModes.size(), 0600));
        EXPECT_NO_THROW(Database::Open(Target(), TempDatabase::Key()));
    }
}

TEST_F(BackUp, AFolderAsTargetShowsTheSystemsError) {
    ASSERT_TRUE(QDir(out.path()).mkdir("Tolvane.mdb"));
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    // An existing folder counts as an existing file for the replace question, so Yes comes first
    // and OK then closes the error. Error 21 is the system's EISDIR.
    answers.Click("Yes").Click("OK");
    MakeBackUp(calendar);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].text, "The following error has occurred:\r\n\r\n21: Is a directory");
    EXPECT_TRUE(QFileInfo(Target()).isDir());
    ExpectNothingChanged();
}

TEST_F(BackUp, AnotherConnectionsWriteWaitsForTheCopyAndLandsInTheSourceOnly) {
    std::shared_ptr<Database> other = Database::Open(db.Path(), TempDatabase::Key());
    // The write is tried inside the hook, on the thread that is copying. Waiting there could not
    // help, since the lock cannot be released until the hook returns; with a timeout of 0 the
    // refusal comes at once.
    other->Execute("PRAGMA busy_timeout = 0");
    int refused = 0;
    DatabaseCopier::SetFaultHook([&](CopyStep step) {
        if (step == CopyStep::Chunk) {
            try {
                other->Execute("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES ('Mid-copy', 46100)");
            } catch (const DatabaseError& e) {
                // The low byte holds SQLite's primary code and the higher bits an extended one:
                // 261 & 0xff is 5, so the variants of busy are accepted as well.
                EXPECT_EQ(e.Code() & 0xff, 5);  // busy: the copy holds the write lock
                ++refused;
            }
        }
    });
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeBackUp(calendar);
    // Guards against a test that proves nothing: with no chunk step, or a write that was let
    // through, the count would stay 0.
    EXPECT_GE(refused, 1);

    // Succeeds only if the backup has released its lock on the source, as this connection still
    // does not wait.
    other->Execute("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES ('After', 46101)");
    std::shared_ptr<Database> copy = Database::Open(Target(), TempDatabase::Key());
    EXPECT_EQ(
        copy->Query("SELECT count(*) FROM Holidays WHERE HolidayName IN ('Mid-copy', 'After')").rows[0][0].toInt(), 0);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Holidays WHERE HolidayName = 'After'").toInt(), 1);
}

TEST_F(BackUp, AFailedRecordOfTheDayShowsTheErrorAndKeepsTheBackup) {
    // Makes just the recording of the date fail, after SetUp has already written the marker. The
    // copy is placed before the date is recorded, so the user sees an error and yet has a complete
    // backup.
    db.Db().Execute(
        "CREATE TRIGGER NoDay BEFORE UPDATE OF LastBackUpDate ON Configuration "
        "BEGIN SELECT RAISE(ABORT, 'the day cannot be written'); END");
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeBackUp(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
    EXPECT_TRUE(answers.messages[0].text.endsWith("the day cannot be written"));
    EXPECT_NO_THROW(Database::Open(Target(), TempDatabase::Key()));
    EXPECT_EQ(LastBackUp(), 40000);
    EXPECT_TRUE(calendar.enabled);
}

TEST_F(BackUp, FrenchTextsAndAnOrdinaryUserIsRefused) {
    Rows::SetConfiguration(db.Db(), "French", "Yes");
    G().gsLanguage = "French";
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeBackUp(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QString::fromUtf8("Opération complétée!..."));
    EXPECT_EQ(platform.dialog->titles.back(), "Sauvegarder copie de réserve dans:");
    EXPECT_EQ(calendar.progress.front(),
              QString::fromUtf8("Création d'un répertoire temporaire pour le transfert de la base de données..."));

    // With -1 here and a user name other than ADMIN the menu handler must refuse. The count of
    // dialog titles stays at the 1 from the first backup, which shows that the refusal comes
    // before a file is asked for.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "TREMBLAY";
    ScriptedAnswerer refusal;
    refusal.Click("OK");
    mnuDatabaseBackUp_Click(calendar, nullptr);
    ASSERT_EQ(refusal.messages.size(), 1);
    EXPECT_EQ(platform.dialog->titles.size(), 1);
}

TEST(BackUpReminder, ShowsForNoBackupAndAWeekOldOneToThoseItConcerns) {
    struct Case {
        const char* name;
        QVariant last;  // LastBackUpDate, as a difference from today, or 0 / NULL
        bool fromToday;
        bool restrictedUser;
        const char* expected;  // the text's beginning, or nullptr for no message
    };
    // The limit lies between six and seven days: today - 6 stays silent and today - 7 warns. A
    // date in the future is silent too. The expected text spells out a weekday and a date, so it
    // holds only while the fake clock stands on its fixed day.
    const Case cases[] = {
        {"never", 0, false, false, "You have not made a backup copy of your database since you started"},
        {"six days ago", -6, true, false, nullptr},
        {"seven days ago", -7, true, false,
         "You haven't made a backup copy of your database since Monday, "
         "December 14, 2026! Isn't it time you made a new backup?"},
        {"in the future", 3, true, false, nullptr},
        {"never, an ordinary user", 0, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database and clock for each case, so no date is carried over from the one before.
        TempDatabase db;
        FakePlatform platform;
        StandInCalendar calendar;
        G().gsLanguage = "English";
        // A relative case is turned into a day number, for instance Today() - 7; otherwise the
        // value is stored as it stands, and 0 means that no backup was ever made.
        const QVariant last = c.fromToday ? QVariant(platform.clock->Today() + c.last.toInt()) : c.last;
        db.Db().Execute("UPDATE Configuration SET LastBackUpDate = ?", {last});
        G().giRestrictWithPassword = -1;
        G().gsUsername = c.restrictedUser ? "TREMBLAY" : "ADMIN";
        ScriptedAnswerer answers;
        if (c.expected != nullptr) {
            answers.Click("OK");
        }
        WhenWasLastBackUp(calendar);
        if (c.expected == nullptr) {
            EXPECT_TRUE(answers.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Warning!...");
        EXPECT_TRUE(answers.messages[0].text.startsWith(QString::fromUtf8(c.expected)))
            << answers.messages[0].text.toStdString();
        EXPECT_EQ(answers.messages[0].picture, kPictureWarning);
    }
}

TEST(BackUpReminder, AFailedReadShowsTheErrorAndReturns) {
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar calendar;
    G().gsLanguage = "French";
    // With no row left, reading the date fails. The message is still in French because the
    // language comes from the global and not from the emptied table.
    db.Db().Execute("DELETE FROM Configuration");
    ScriptedAnswerer answers;
    answers.Click("OK");
    WhenWasLastBackUp(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Une erreur est survenue!...");
    EXPECT_TRUE(answers.messages[0].text.contains("3021: No current record."));
}

TEST_F(BackUp, AMissingFolderShowsTheSystemsErrorAndWritesNothing) {
    platform.dialog->files.push_back(QDir(out.path()).filePath("No such folder/Tolvane.mdb"));
    ScriptedAnswerer answers;
    answers.Click("OK");
    mnuDatabaseBackUp_Click(calendar, nullptr);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
    EXPECT_EQ(answers.messages[0].text, "The following error has occurred:\r\n\r\n2: No such file or directory");
    EXPECT_EQ(answers.messages[0].picture, kPicturePaniquing);
    // The backup must report the missing folder, not create it. Error 2 is the system's ENOENT.
    EXPECT_FALSE(QFileInfo::exists(QDir(out.path()).filePath("No such folder")));
    ExpectNothingChanged();
}

// The engine's write fails as on a full disk, and the failed rollback leaves the copy's journal
// beside it: the error shows, and neither file stays.
TEST_F(BackUp, AWriteRefusedForAFullDiskShowsTheErrorAndLeavesNoJournal) {
    bool journalMade = false;
    DatabaseCopier::SetFaultHook([&](CopyStep step) {
        if (step != CopyStep::Chunk) {
            return;
        }
        const QStringList copies = Leftovers(out.path());
        // Inside the lambda a failed assertion returns from the hook alone, so nothing would be
        // thrown. journalMade would then stay false and the check after the backup would report
        // it.
        ASSERT_EQ(copies.size(), 1);
        QFile journal(QDir(out.path()).filePath(copies.front() + "-journal"));
        // The journal is planted by hand, because an exception thrown from the hook does not make
        // the engine leave one. The error then takes the path of a real write failure, with code
        // 13, SQLite's "full".
        journalMade = journal.open(QIODevice::WriteOnly) && journal.write(QByteArray(1536, 'j')) == 1536;
        throw DatabaseError("Copying the database", 13, "database or disk is full");
    });
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeBackUp(calendar);
    EXPECT_TRUE(journalMade);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, "The following error has occurred:\r\n\r\n13: database or disk is full");
    // Lists hidden entries as well, so it proves that the folder is empty: no target, no temporary
    // copy and no journal.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    ExpectNothingChanged();
}

// A real full file system: a small memory file system mounted for the test, where the machine lets
// the test mount one.
TEST_F(BackUp, AFullDiskShowsTheEnginesErrorAndLeavesNothing) {
    const QString full = QDir(out.path()).filePath("full");
    ASSERT_TRUE(QDir(out.path()).mkdir("full"));
    const QByteArray mountPoint = QFile::encodeName(full);
    // Mounting needs rights that an ordinary user usually lacks, hence the skip instead of a
    // failure. The 24k must stay smaller than the test database, or the copy would fit and
    // succeed.
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=24k") != 0) {
        GTEST_SKIP() << "no small file system can be mounted here: " << std::strerror(errno);
    }
    // Unmounts on every way out of the test, failed assertions included, and before the fixture
    // deletes the folder that holds the mount point. MNT_DETACH lets it go even if something still
    // has a file open there.
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{mountPoint};
    platform.dialog->files.push_back(QDir(full).filePath("Tolvane.mdb"));
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeBackUp(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
    EXPECT_EQ(answers.messages[0].text, "The following error has occurred:\r\n\r\n13: database or disk is full");
    // The shared check looks only into the outer folder, so the mounted one is examined here.
    EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    ExpectNothingChanged();
}

// The other process of the leftover test: copies a database of its own into the folder named in the
// environment, and either is killed part-way through the copy ("kill") or says "holding" and stays in
// the copy until its input closes ("hold"). Skipped unless the leftover test started it.
TEST(BackUpCopyChild, CopiesIntoTheFolderOfTheEnvironment) {
    const QString folder = qEnvironmentVariable("TOLVANE_COPY_CHILD_FOLDER");
    const QString mode = qEnvironmentVariable("TOLVANE_COPY_CHILD_MODE");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "runs only as the leftover test's child";
    }
    TempDatabase source;
    if (mode == "kill") {
        // More pages than one chunk, so the kill falls inside the copy's write, its journal open.
        Transaction t(source.Db());
        // 4500 rows of 1000 characters make at least 4.5 million bytes, written in one transaction
        // so that the filling stays quick.
        const QString name(1000, QLatin1Char('h'));
        for (int i = 0; i < 4500; ++i) {
            source.Db().Execute("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES (?, ?)", {name, i});
        }
        t.Commit();
    }
    DatabaseCopier::SetFaultHook([&](CopyStep step) {
        if (step != CopyStep::Chunk) {
            return;
        }
        if (mode == "kill") {
            // SIGKILL cannot be caught and no destructor runs, so the temporary file and its
            // journal stay on the disk just as after a real crash.
            std::raise(SIGKILL);
        }
        // The parent waits for this word. Output into a pipe is buffered, so without the flush of
        // endl the parent would wait in vain.
        std::cout << "holding" << std::endl;
        std::string line;
        // Blocks inside the copy, with the temporary file still held, until the parent closes the
        // input. The exception then ends the copy through its ordinary failure path, and the
        // EXPECT_THROW below receives it.
        std::getline(std::cin, line);
        throw DatabaseError("Copying the database", 0, "the test is over");
    });
    DatabaseCopier copier(source.Db(), TempDatabase::Key());
    // The order is that of a real backup: the temporary file is made beside the target, the source
    // is locked, and only then are the pages copied.
    copier.CreateTemporary(QDir(folder).filePath("Tolvane.mdb"));
    copier.LockSource();
    EXPECT_THROW(copier.Copy([] {}), DatabaseError);
    // This test has no fixture that would remove the hook.
    DatabaseCopier::SetFaultHook({});
}

TEST_F(BackUp, AKilledCopysLeftoversGoWhileACopyInProgressAndTheUsersOwnFilesStay) {
    auto child = [&](QProcess& p, const char* mode) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOLVANE_COPY_CHILD_FOLDER", out.path());
        env.insert("TOLVANE_COPY_CHILD_MODE", mode);
        p.setProcessEnvironment(env);
        // Starts this very test program with a filter that lets only the child test run; the two
        // variables tell it where to copy and how to end.
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=BackUpCopyChild.CopiesIntoTheFolderOfTheEnvironment"});
    };
    // A copy in progress in another process, holding its temporary file.
    QProcess holder;
    child(holder, "hold");
    QByteArray said;
    // The word may arrive in pieces and after the test framework's own output, so everything is
    // collected. The loop also ends when the child stops or stays silent for 60 seconds, and the
    // assertion below then shows what was said.
    while (!said.contains("holding") && holder.waitForReadyRead(60000)) {
        said += holder.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("holding")) << said.toStdString();
    const QStringList inProgress = Leftovers(out.path());
    ASSERT_EQ(inProgress.size(), 1);

    // A copy killed in the middle of its write: its file and journal stay behind it.
    QProcess killed;
    child(killed, "kill");
    ASSERT_TRUE(killed.waitForFinished(60000));
    EXPECT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAll().toStdString();
    QStringList left = Leftovers(out.path());
    // What remains after taking out the running copy's file is what the killed child left: the
    // copy and its journal.
    for (const QString& name : inProgress) {
        left.removeAll(name);
    }
    ASSERT_EQ(left.size(), 2) << left.join(", ").toStdString();
    // Finds the name with exactly six characters after the prefix and expects its journal beside
    // it. If no name fits, value(0) is empty and the check fails.
    EXPECT_TRUE(left.contains(left.filter(QRegularExpression("^\\.Tolvane-copy-\\w{6}$")).value(0) + "-journal"));
    // A journal whose copy is gone, as a run killed between its two deletions leaves it.
    WriteFile(QDir(out.path()).filePath(".Tolvane-copy-Zz9Yy8-journal"), QByteArray(512, 'j'));

    // The user's own files, named like a copy but not as the program names its copies.
    const QStringList own = {".Tolvane-copy-notes.txt",  "Tolvane-copy-ABC123",  ".Tolvane-copy-ABC12",
                             ".Tolvane-copy-ABC123.bak", ".tolvane-copy-ABC123", ".Tolvane-copy-ABC1234"};
    // Each of these names misses the pattern in one respect, such as the leading dot, the case, a
    // suffix, or five or seven characters instead of six. Each file contains its own name, so a
    // later comparison shows whether it was altered.
    for (const QString& name : own) {
        WriteFile(QDir(out.path()).filePath(name), name.toUtf8());
    }
    // Named as a copy, but not a copy's file: a folder, a link, a file of no whole number of pages.
    ASSERT_TRUE(QDir(out.path()).mkdir(".Tolvane-copy-DIR123"));
    // The link leads to a real database, whose contents would pass for a copy; only its being a
    // link keeps it from removal.
    ASSERT_TRUE(QFile::link(db.Path(), QDir(out.path()).filePath(".Tolvane-copy-LNK123")));
    // Eight bytes, while the smallest SQLite page has 512.
    WriteFile(QDir(out.path()).filePath(".Tolvane-copy-TXT123"), "my notes");

    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeBackUp(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, kSuccessTitle);

    // Absent from this list, and so expected to be gone, are the killed copy, its journal and the
    // journal without a copy.
    QStringList expected = own + inProgress;
    expected << ".Tolvane-copy-DIR123"
             << ".Tolvane-copy-LNK123"
             << ".Tolvane-copy-TXT123"
             << "Tolvane.mdb";
    // The folder is listed in order of name, so the expected names must be sorted before the two
    // lists can be equal.
    expected.sort();
    EXPECT_EQ(
        QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
        expected);
    for (const QString& name : own) {
        EXPECT_EQ(Contents(QDir(out.path()).filePath(name)), name.toUtf8());
    }
    EXPECT_NO_THROW(Database::Open(Target(), TempDatabase::Key()));

    // The copy in progress goes on unharmed and removes its own file when it ends.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(holder.exitCode(), 0) << holder.readAll().toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(out.path()).filePath(inProgress.front())));
}

// As the user meets it: the menu item of the main window, a folder that does not exist and then a
// disk that fills during the copy; each failure shows its error and gives the window back.
TEST_F(BackUp, FromTheMenuAFailedBackupShowsItsErrorAndGivesTheWindowBack) {
    Calendar w;
    w.Form_Load();
    w.show();
    struct Case {
        const char* name;
        QString path;
        bool fillDisk;
        const char* text;
    };
    const Case cases[] = {
        {"a missing folder", QDir(out.path()).filePath("Gone/Tolvane.mdb"), false,
         "The following error has occurred:\r\n\r\n2: No such file or directory"},
        {"a full disk", Target(), true, "The following error has occurred:\r\n\r\n13: database or disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed anew in each round. For the missing folder it does nothing, so that error is
        // the system's own; for the full disk it throws at the first chunk. Capturing c by
        // reference works because the cases array outlives the loop.
        DatabaseCopier::SetFaultHook([&c](CopyStep step) {
            if (c.fillDisk && step == CopyStep::Chunk) {
                throw DatabaseError("Copying the database", 13, "database or disk is full");
            }
        });
        platform.dialog->files.push_back(c.path);
        ScriptedAnswerer answers;
        answers.Click("OK");
        // Goes through the real window's menu item, so the connection from the item to the backup
        // is tested along with the handler.
        ASSERT_TRUE(Trigger(w, "mnuDatabaseBackUp"));
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
        EXPECT_EQ(answers.messages[0].text, c.text);
        EXPECT_TRUE(w.isEnabled());
        // Both failures must leave the folder empty, which also shows that the folder Gone was not
        // created. The second round relies on this, since a file at Target() would bring up the
        // replace question.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(LastBackUp(), 40000);
    }
}
