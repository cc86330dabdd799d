#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Database.h"
#include "core/DatabaseCopier.h"
#include "core/DatabaseError.h"
#include "core/ProgramState.h"
#include "maintenance/BackUp.h"
#include "maintenance/MaintenanceMenu.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

// The main window as the backup sees it: its progress texts in order, and whether it is enabled.
class WatchedCalendar : public StandInCalendar {
public:
    void ShowProgress(const QString& text) override {
        progress << text;
        progressShown = true;
    }
    void HideProgress() override { progressShown = false; }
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
    ~FaultHookReset() { DatabaseCopier::SetFaultHook({}); }
};

class BackUp : public ::testing::Test {
protected:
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
        return QDir(folder).entryList({".Tolvane-copy-*"}, QDir::Files | QDir::Hidden);
    }
    static QByteArray Head(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
    }
    static QByteArray Contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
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
    FaultHookReset resetFaults;
};

const QString kSuccessTitle = "Backup procedure completed!...";

}  // namespace

TEST_F(BackUp, MakesAKeyedVerifiedCopyAndRecordsToday) {
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("OK");
    mnuDatabaseBackUp_Click(calendar, nullptr);

    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, kSuccessTitle);
    EXPECT_EQ(answers.messages[0].picture, kPictureCongratulating);
    EXPECT_EQ(platform.dialog->titles, QStringList{"Specify the directory for the back up"});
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
    EXPECT_THROW(Database::Open(Target(), "another key"), DatabaseOpenError);
    std::shared_ptr<Database> copy = Database::Open(Target(), TempDatabase::Key());
    for (const char* table : {"FiscalYear", "Employees", "Configuration", "Help", "Security"}) {
        const QString sql = QString("SELECT count(*) FROM %1").arg(table);
        EXPECT_EQ(copy->Query(sql).rows[0][0].toInt(), db.Scalar(sql).toInt()) << table;
    }
    EXPECT_EQ(copy->Query("PRAGMA integrity_check").rows[0][0].toString(), "ok");
    EXPECT_TRUE(Leftovers(out.path()).isEmpty());
}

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
    const QString hardLink = QDir(db.Folder()).filePath("Hard.mdb");
    ASSERT_TRUE(QFile::link(live, symlink));
    ASSERT_EQ(::link(QFile::encodeName(live).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString otherCase = QDir(db.Folder()).filePath("TOLVANE.MDB");

    for (const QString& path : {live, otherCase, symlink, hardLink}) {
        SCOPED_TRACE(path.toStdString());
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
    closed.buttonIndex = -1;
    for (const Case& c : {Case{no, false}, Case{closed, false}, Case{yes, true}}) {
        WriteFile(Target(), "the old backup");
        platform.dialog->files.push_back(Target());
        ScriptedAnswerer answers;
        answers.Answer(c.answer);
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

TEST_F(BackUp, AFailureAtAnyStepKeepsTheOldTargetAndLeavesNoTemporaryFile) {
    for (CopyStep failing : {CopyStep::Temporary, CopyStep::Lock, CopyStep::Chunk, CopyStep::Check, CopyStep::Place}) {
        SCOPED_TRACE(static_cast<int>(failing));
        WriteFile(Target(), "the old backup");
        DatabaseCopier::SetFaultHook([failing](CopyStep step) {
            if (step == failing) {
                throw DatabaseError("Copying the database", 13, "database or disk is full");
            }
        });
        platform.dialog->files.push_back(Target());
        ScriptedAnswerer answers;
        answers.Click("Yes").Click("OK");
        MakeBackUp(calendar);
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[1].title, "Unable to proceed!...");
        EXPECT_EQ(answers.messages[1].text, "The following error has occurred:\r\n\r\n13: database or disk is full");
        EXPECT_EQ(answers.messages[1].picture, kPicturePaniquing);
        EXPECT_EQ(Contents(Target()), "the old backup");
        ExpectNothingChanged();
        // The lock was let go: the source takes a write at once.
        EXPECT_NO_THROW(db.Db().Execute("UPDATE Configuration SET Background = Background"));
    }
}

TEST_F(BackUp, AFolderAsTargetShowsTheSystemsError) {
    ASSERT_TRUE(QDir(out.path()).mkdir("Tolvane.mdb"));
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    MakeBackUp(calendar);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].text, "The following error has occurred:\r\n\r\n21: Is a directory");
    EXPECT_TRUE(QFileInfo(Target()).isDir());
    ExpectNothingChanged();
}

TEST_F(BackUp, AnotherConnectionsWriteWaitsForTheCopyAndLandsInTheSourceOnly) {
    std::shared_ptr<Database> other = Database::Open(db.Path(), TempDatabase::Key());
    other->Execute("PRAGMA busy_timeout = 0");
    int refused = 0;
    DatabaseCopier::SetFaultHook([&](CopyStep step) {
        if (step == CopyStep::Chunk) {
            try {
                other->Execute("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES ('Mid-copy', 46100)");
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.Code() & 0xff, 5);  // busy: the copy holds the write lock
                ++refused;
            }
        }
    });
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeBackUp(calendar);
    EXPECT_GE(refused, 1);

    other->Execute("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES ('After', 46101)");
    std::shared_ptr<Database> copy = Database::Open(Target(), TempDatabase::Key());
    EXPECT_EQ(
        copy->Query("SELECT count(*) FROM Holidays WHERE HolidayName IN ('Mid-copy', 'After')").rows[0][0].toInt(), 0);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Holidays WHERE HolidayName = 'After'").toInt(), 1);
}

TEST_F(BackUp, AFailedRecordOfTheDayShowsTheErrorAndKeepsTheBackup) {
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
        TempDatabase db;
        FakePlatform platform;
        StandInCalendar calendar;
        G().gsLanguage = "English";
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
    db.Db().Execute("DELETE FROM Configuration");
    ScriptedAnswerer answers;
    answers.Click("OK");
    WhenWasLastBackUp(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Une erreur est survenue!...");
    EXPECT_TRUE(answers.messages[0].text.contains("3021: No current record."));
}
