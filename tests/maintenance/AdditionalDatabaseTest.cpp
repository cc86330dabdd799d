/*
 * Drives MakeAdditionalDatabase with scripted file dialogs and message boxes, then opens the
 * resulting file to check what was copied and what was emptied. The fixture sets up a source
 * database with organisation rows, a password restriction and the globals the code reads.
 * DatabaseCopier's fault hook lets a test look at or alter the hidden temporary copy between
 * steps. Tests that reach the copying also check, through ExpectSourceAtRest, that the source, the
 * global connection and the window are as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Database.h"
#include "core/DatabaseCopier.h"
#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "maintenance/AdditionalDatabase.h"
#include "maintenance/KeyedTables.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/ScopedUmask.h"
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

// The hook is set on the class and captures a test's locals by reference, so it must be gone
// before the next test. A destructor clears it even when an ASSERT leaves the test early.
struct FaultHookReset {
    ~FaultHookReset() { DatabaseCopier::SetFaultHook({}); }
};

class AdditionalDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = "English";
        Rows::SetConfiguration(db.Db(), "English", "Yes");
        // Distinctive values that the new database must carry over unchanged.
        db.Db().Execute("UPDATE Configuration SET Background = 12345, LastBackUpDate = 46000");
        Rows::OrganisationOfEveryKind(db.Db());
        Rows::User(db.Db(), "ADMIN", HashPassword("SECRET"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
        G().gsUsername = "ADMIN";
        G().giRestrictWithPassword = -1;
    }
    QString Target() const { return QDir(out.path()).filePath("Tolvane.mdb"); }
    int Count(Database& d, const QString& sql) { return d.Query(sql).rows[0][0].toInt(); }
    // The copier's temporary files begin with a dot, so they are listed only with QDir::Hidden.
    QStringList Hidden(const QString& folder) {
        return QDir(folder).entryList({".Tolvane-copy-*"}, QDir::Files | QDir::Hidden);
    }
    // The relocation marker must be down, and the three attendance rows show that the emptying hit
    // the copy and not the source. The program must also still use the source's connection, with
    // no temporary file left beside the target.
    void ExpectSourceAtRest() {
        EXPECT_EQ(db.Scalar("SELECT FileIsBeingRelocated FROM Configuration").toInt(), 0);
        EXPECT_EQ(db.Scalar("SELECT RestrictWithPassword FROM Configuration").toString(), "Yes");
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM AttendanceRecords").toInt(), 3);
        EXPECT_EQ(G().goDatabase, db.Shared());
        EXPECT_TRUE(calendar.enabled);
        EXPECT_EQ(calendar.miOperationInProgress(), 0);
        EXPECT_TRUE(Hidden(out.path()).isEmpty());
    }

    TempDatabase db;
    FakePlatform platform;
    WatchedCalendar calendar;
    QTemporaryDir out;
    // Declared last, so it is destroyed first and the hook goes while the other members still
    // exist.
    FaultHookReset resetFaults;
};

}  // namespace

TEST_F(AdditionalDatabase, MakesAKeyedEmptyCopyWithTheTemplateRowsAndTheConfiguration) {
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeAdditionalDatabase(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Operation successful!...");
    EXPECT_EQ(answers.messages[0].picture, kPictureCongratulating);
    EXPECT_EQ(calendar.progress,
              QStringList({"Creating temporary directory to store the new database...",
                           "Copying the database in temporary directory...", "Preparing the new database...",
                           "Installing new database in the specified directory..."}));

    QFile raw(Target());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // An unencrypted SQLite file starts with this text; its absence shows that the new file is
    // written with a key.
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));
    raw.close();
    std::shared_ptr<Database> made = Database::Open(Target(), TempDatabase::Key());
    for (const KeyedTable& t : kKeyedTables) {
        SCOPED_TRACE(t.table);
        EXPECT_EQ(Count(*made, QString("SELECT count(*) FROM %1").arg(t.table)), 1);
        // With = the percent signs are plain characters, not wildcards. Together with the count
        // above this shows that each keyed table holds its template row and nothing else.
        EXPECT_EQ(Count(*made, QString("SELECT count(*) FROM %1 WHERE %2 = '%%%%%'").arg(t.table, t.key)), 1);
    }
    const DatabaseResult config = made->Query(
        "SELECT Language, RestrictWithPassword, FileIsBeingRelocated, AlternateDatabasePath, Background, "
        "LastBackUpDate FROM Configuration");
    ASSERT_EQ(config.rows.size(), 1u);
    EXPECT_EQ(config.rows[0][0].toString(), "English");
    // The new database starts without the password restriction, though the source has Yes, and its
    // alternate path points back at the source.
    EXPECT_EQ(config.rows[0][1].toString(), "");
    EXPECT_EQ(config.rows[0][2].toInt(), 0);
    EXPECT_EQ(config.rows[0][3].toString(), db.Path());
    EXPECT_EQ(config.rows[0][4].toInt(), 12345);
    EXPECT_EQ(config.rows[0][5].toInt(), 46000);
    EXPECT_EQ(made->Query("SELECT * FROM Help ORDER BY rowid").rows,
              db.Db().Query("SELECT * FROM Help ORDER BY rowid").rows);
    // Rows deleted from an SQLite file can leave free pages behind; none here means the emptied
    // space is gone from the file too.
    EXPECT_EQ(Count(*made, "PRAGMA freelist_count"), 0);
    EXPECT_EQ(made->Query("PRAGMA integrity_check").rows[0][0].toString(), "ok");

    // The source keeps every row, its own path and its marker False.
    ExpectSourceAtRest();
    EXPECT_EQ(db.Scalar("SELECT AlternateDatabasePath FROM Configuration").toString(), db.Path());
}

// The new database is the user's file, with the permissions the user's umask gives a new one; its
// temporary file stays the owner's alone while it is emptied and checked.
TEST_F(AdditionalDatabase, TheNewDatabaseTakesTheUmasksPermissionsOnlyOnceItIsWhole) {
    struct Case {
        mode_t umask;
        mode_t expected;
    };
    // A new file asks for 0666 and loses the umask's bits: 022 leaves 0644 and 077 leaves 0600.
    for (const Case& c : {Case{022, 0644}, Case{077, 0600}}) {
        SCOPED_TRACE(c.umask);
        // The first round's file would otherwise make the second be refused, since an existing
        // target is not overwritten.
        QFile::remove(Target());
        ScopedUmask mask(c.umask);
        QList<mode_t> temporaryModes;
        DatabaseCopier::SetFaultHook([&](CopyStep) {
            for (const QString& name : Hidden(out.path())) {
                // SQLite's journal can appear beside the copy, so it is left out. A mode that
                // cannot be read counts as 0 and fails the comparison with 0600.
                if (!name.endsWith("-journal")) {
                    temporaryModes << PermissionBits(QDir(out.path()).filePath(name)).value_or(0);
                }
            }
        });
        platform.dialog->files.push_back(Target());
        ScriptedAnswerer answers;
        answers.Click("OK");
        MakeAdditionalDatabase(calendar);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Operation successful!...");
        EXPECT_EQ(PermissionBits(Target()), c.expected);
        // An empty list would equal the one built on the next line, so at least four samples are
        // required first.
        EXPECT_GE(temporaryModes.size(), 4);
        EXPECT_EQ(temporaryModes, QList<mode_t>(temporaryModes.size(), 0600));
        ExpectSourceAtRest();
    }
}

TEST_F(AdditionalDatabase, TheTargetsAreRefusedInOrder) {
    QTemporaryDir taken;
    const QString takenPath = QDir(taken.path()).filePath("Tolvane.mdb");
    QFile notADatabase(takenPath);
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write("not a database");
    notADatabase.close();
    const QString link = QDir(out.path()).filePath("Tolvane.mdb");
    struct Case {
        std::optional<QString> path;
        const char* title;  // nullptr: silent
    };
    // The link's path differs from the source's, but it leads to the same file.
    ASSERT_TRUE(QFile::link(db.Path(), link));
    // A cancelled dialog and an empty path end silently. The source's name in another letter case,
    // a link to the source and an existing file are all refused, and the file name must be
    // Tolvane.mdb as a whole: XTolvane.mdb fails although it ends that way.
    const Case cases[] = {
        {std::nullopt, nullptr},
        {QString(), nullptr},
        {QDir(db.Folder()).filePath("TOLVANE.mdb"), "Unable to proceed!..."},
        {link, "Unable to proceed!..."},
        {takenPath, "Unable to proceed!..."},
        {QDir(taken.path()).filePath("XTolvane.mdb"), "Operation denied!..."},
        {QDir(taken.path()).filePath("New.mdb"), "Operation denied!..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.value_or("(cancel)").toStdString());
        platform.dialog->files.push_back(c.path);
        ScriptedAnswerer answers;
        if (c.title != nullptr) {
            answers.Click("OK");
        }
        MakeAdditionalDatabase(calendar);
        if (c.title == nullptr) {
            EXPECT_TRUE(answers.messages.isEmpty());
        } else {
            ASSERT_EQ(answers.messages.size(), 1);
            EXPECT_EQ(answers.messages[0].title, c.title);
        }
        // Each refusal comes before the first progress text.
        EXPECT_TRUE(calendar.progress.isEmpty());
    }
    QFile again(takenPath);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "not a database");
    // Still blank; after a finished copy the source records its own path here.
    EXPECT_EQ(db.Scalar("SELECT AlternateDatabasePath FROM Configuration").toString(), "");
}

TEST_F(AdditionalDatabase, ACopyWithoutTheMarkerIsNotRecognised) {
    // The marker is gone from the copy by the time it is opened.
    DatabaseCopier::SetFaultHook([&](CopyStep step) {
        // Clears the marker inside the temporary copy just as it is about to be checked. The copy
        // still opens with the right key, so it is the missing marker that must turn it away.
        if (step == CopyStep::Check) {
            QDir folder(out.path());
            const QString copy = folder.filePath(folder.entryList({".Tolvane-copy-*"}, QDir::Files | QDir::Hidden)[0]);
            Database::Open(copy, TempDatabase::Key())->Execute("UPDATE Configuration SET FileIsBeingRelocated = 0");
        }
    });
    platform.dialog->files.push_back(Target());
    ScriptedAnswerer answers;
    answers.Click("OK");
    MakeAdditionalDatabase(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              "The following error has occurred:\r\n\r\nCould not connect to new instance of the database!");
    EXPECT_FALSE(QFileInfo::exists(Target()));
    ExpectSourceAtRest();
}

TEST_F(AdditionalDatabase, EmptyingKeepsNothingWhenATableCannotBeEmptied) {
    std::shared_ptr<Database> copy = db.Shared();
    // RAISE(IGNORE) skips each delete without an error, so the function has to notice for itself
    // that Holidays was not emptied. The intact records and configuration then show that no part
    // of the emptying was kept.
    db.Db().Execute("CREATE TRIGGER KeepHolidays BEFORE DELETE ON Holidays BEGIN SELECT RAISE(IGNORE); END");
    EXPECT_THROW(EmptyToTemplateRows(*copy), DatabaseError);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM AttendanceRecords").toInt(), 3);
    EXPECT_EQ(db.Scalar("SELECT RestrictWithPassword FROM Configuration").toString(), "Yes");
}
