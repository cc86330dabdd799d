/*
 * Moves a temporary database with RelocateDatabase and checks what is left on disk and in the
 * running program. A test queues the target path in platform.dialog->files and the button clicks
 * in a ScriptedAnswerer, then makes the call. Both have to be queued first, because the call goes
 * through its dialog and messages before it returns. Afterwards the test compares the messages,
 * the globals in G(), DatabasePath.txt and the files in the two folders. Tests that must look into
 * the copy while it runs use DatabaseCopier's static fault hook.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Database.h"
#include "core/DatabaseCopier.h"
#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "maintenance/Relocate.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/ScopedUmask.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

// Keeps every progress text but only the last enabled state, so a test can tell that the main
// window was not left disabled, whichever way the move ended.
class WatchedCalendar : public StandInCalendar {
public:
    void ShowProgress(const QString& text) override { progress << text; }
    void SetMainWindowEnabled(bool on) override { enabled = on; }
    QStringList progress;
    bool enabled = true;
};

// The hooks set in these tests capture locals of the test body by reference. A failed ASSERT
// returns early and skips any clearing at the end of the body, so the destructor does it;
// otherwise the next copy would call a lambda whose variables are gone.
struct FaultHookReset {
    ~FaultHookReset() { DatabaseCopier::SetFaultHook({}); }
};

class Relocate : public ::testing::Test {
protected:
    // The path file has to name the current database before any move, since ExpectNotMoved
    // compares its whole content with the old path.
    void SetUp() override {
        G().gsLanguage = "English";
        Rows::SetConfiguration(db.Db(), "English", "No");
        Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
        Rows::Holiday(db.Db(), "Christmas", DateSerial(2026, 12, 25));
        WritePathFile(db.Path());
    }
    QString NewPath(const QString& name = "Tolvane.mdb") const { return QDir(out.path()).filePath(name); }
    // Gives "(none)" when the file cannot be opened, so a missing path file is told apart from an
    // empty one.
    QString PathFile() {
        QFile f(QDir(db.Folder()).filePath("DatabasePath.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("(none)");
    }
    void WritePathFile(const QString& path) {
        QFile f(QDir(db.Folder()).filePath("DatabasePath.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((path + "\r\n").toUtf8());
    }
    // The names start with a dot, so QDir lists them on Unix only with the Hidden filter. The
    // trailing wildcard also catches a temporary file's "-journal" companion.
    QStringList Hidden(const QString& folder) {
        return QDir(folder).entryList({".Tolvane-copy-*"}, QDir::Files | QDir::Hidden);
    }
    // Nothing moved: the old file in use, at rest, and nothing new at the target.
    void ExpectNotMoved() {
        // Compares the pointers, not the paths: the program must still hold the very object it
        // started with.
        EXPECT_EQ(G().goDatabase, db.Shared());
        EXPECT_EQ(G().gsDatabasePath, db.Path());
        EXPECT_EQ(db.Scalar("SELECT FileIsBeingRelocated FROM Configuration").toInt(), 0);
        EXPECT_EQ(PathFile(), db.Path() + "\r\n");
        EXPECT_TRUE(Hidden(out.path()).isEmpty());
        EXPECT_TRUE(calendar.enabled);
        EXPECT_EQ(calendar.miOperationInProgress(), 0);
    }

    // Members are destroyed in reverse order, so the hook is cleared first and the database goes
    // last.
    TempDatabase db;
    FakePlatform platform;
    WatchedCalendar calendar;
    QTemporaryDir out;
    FaultHookReset resetFaults;
};

}  // namespace

TEST_F(Relocate, TheDatabaseMovesAndTheProgramAndThePathFileFollowIt) {
    // The capitals matter: the name is accepted in another letter case, and the checks below
    // expect the new path to keep the case that was chosen.
    platform.dialog->files.push_back(NewPath("TOLVANE.MDB"));
    ScriptedAnswerer answers;
    answers.Click("OK");
    RelocateDatabase(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Operation completed!...");
    EXPECT_EQ(answers.messages[0].text, "Your database was moved to the specified directory.");
    EXPECT_EQ(calendar.progress.size(), 4);

    const QString moved = NewPath("TOLVANE.MDB");
    EXPECT_FALSE(QFileInfo::exists(db.Path()));
    EXPECT_EQ(PathFile(), moved + "\r\n");
    EXPECT_EQ(G().gsDatabasePath, moved);
    ASSERT_TRUE(G().goDatabase);
    EXPECT_EQ(G().goDatabase->Path(), moved);
    QFile raw(moved);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with this text. Its absence shows that the copy was not written
    // out unencrypted.
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));
    EXPECT_EQ(G().goDatabase->Query("SELECT FileIsBeingRelocated FROM Configuration").rows[0][0].toInt(), 0);
    EXPECT_EQ(G().goDatabase->Query("SELECT count(*) FROM Holidays WHERE HolidayName = 'Christmas'").rows[0][0].toInt(),
              1);
    // A later write lands in the new file.
    calendar.datTolvane().Db().Execute("UPDATE Configuration SET Background = 777");
    // Reads through a second connection opened on the new path, so the value must have reached
    // that file and not just the program's own connection.
    EXPECT_EQ(
        Database::Open(moved, TempDatabase::Key())->Query("SELECT Background FROM Configuration").rows[0][0].toInt(),
        777);
    EXPECT_TRUE(Hidden(out.path()).isEmpty());
    EXPECT_TRUE(calendar.enabled);
    EXPECT_EQ(calendar.miOperationInProgress(), 0);
}

// The moved database is the same file for the same people: it keeps the source's permission bits,
// whatever the umask, so a file the other workstations' accounts could open still opens for them. Its
// temporary file stays the owner's alone until it is whole.
TEST_F(Relocate, TheMovedDatabaseKeepsTheSourcesPermissionsAndIsPrivateUntilWhole) {
    struct Case {
        mode_t umask;
        mode_t source;
        mode_t moved;
    };
    // Under umask 077 a file created with 0664 would get 0664 & ~0077 = 0600, so the 0664 expected
    // there needs the mode to be set explicitly. In the last row the source's 0444 gains the
    // owner's write bit: 0444 | 0200 = 0644.
    const Case cases[] = {
        {022, 0640, 0640},
        {077, 0640, 0640},
        {077, 0664, 0664},
        {022, 0600, 0600},
        // The moved file is the user's, who must still open it for writing at its new place.
        {022, 0444, 0644},
    };
    int moves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << "umask " << c.umask << ", source " << c.source);
        // Each move starts from where the last one left the database.
        const QString folder = NewPath(QString::number(++moves));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString from = G().gsDatabasePath;
        const QString to = QDir(folder).filePath("Tolvane.mdb");
        // chmod is not subject to the umask, so the source has exactly the bits of the case.
        ASSERT_EQ(::chmod(QFile::encodeName(from).constData(), c.source), 0);
        ScopedUmask mask(c.umask);
        QList<mode_t> temporaryModes;
        // Runs inside the copy and notes the mode of the temporary file at each step. Journals are
        // left out because only the database copy is measured. A mode that cannot be read is noted
        // as 0, which fails the comparison with 0600 below.
        DatabaseCopier::SetFaultHook([&](CopyStep) {
            for (const QString& name : Hidden(folder)) {
                if (!name.endsWith("-journal")) {
                    temporaryModes << PermissionBits(QDir(folder).filePath(name)).value_or(0);
                }
            }
        });
        platform.dialog->files.push_back(to);
        ScriptedAnswerer answers;
        answers.Click("OK");
        RelocateDatabase(calendar);
        ASSERT_EQ(answers.messages.size(), 1);
        ASSERT_EQ(answers.messages[0].title, "Operation completed!...") << answers.messages[0].text.toStdString();
        EXPECT_EQ(G().gsDatabasePath, to);
        EXPECT_EQ(PermissionBits(to), c.moved);
        // Without a minimum number of samples the next comparison would also hold for an empty
        // list, that is, if the hook had never seen a file.
        EXPECT_GE(temporaryModes.size(), 4);
        EXPECT_EQ(temporaryModes, QList<mode_t>(temporaryModes.size(), 0600));
        // folder and temporaryModes end with this round, so the hook that refers to them must go
        // before they do.
        DatabaseCopier::SetFaultHook({});
    }
}

TEST_F(Relocate, RefusalsChangeNothing) {
    QTemporaryDir linkParent;
    const QString folderLink = QDir(linkParent.path()).filePath("same");
    // The link gives the database's own folder a second name. A comparison of path texts alone
    // would take the last case for a different place.
    ASSERT_TRUE(QFile::link(db.Folder(), folderLink));
    struct Case {
        std::optional<QString> path;
        const char* title;
    };
    // A null title means that the move ends without a message: the dialog was cancelled or gave an
    // empty path. The next two rows have a wrong file name, and the last two lead back to the
    // folder the database is already in.
    const Case cases[] = {
        {std::nullopt, nullptr},
        {QString(), nullptr},
        {NewPath("XTolvane.mdb"), "Operation not allowed!..."},
        {NewPath("Tolvane.mdb.bak"), "Operation not allowed!..."},
        {QDir(db.Folder()).filePath("tolvane.mdb"), "Unable to proceed!..."},
        {QDir(folderLink).filePath("Tolvane.mdb"), "Unable to proceed!..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.value_or("(cancel)").toStdString());
        platform.dialog->files.push_back(c.path);
        ScriptedAnswerer answers;
        if (c.title != nullptr) {
            answers.Click("OK");
        }
        RelocateDatabase(calendar);
        if (c.title == nullptr) {
            EXPECT_TRUE(answers.messages.isEmpty());
        } else {
            ASSERT_EQ(answers.messages.size(), 1);
            EXPECT_EQ(answers.messages[0].title, c.title);
        }
        ExpectNotMoved();
        EXPECT_TRUE(QFileInfo::exists(db.Path()));
    }
}

TEST_F(Relocate, AnExistingFileIsReplacedOnlyAfterYes) {
    for (int answer : {1, -1}) {  // No, closed
        // Written anew in each round, so both answers are tried against the same content.
        QFile old(NewPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old file");
        old.close();
        platform.dialog->files.push_back(NewPath());
        ScriptedAnswerer answers;
        answers.Click(answer);
        RelocateDatabase(calendar);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Warning!...");
        ExpectNotMoved();
        QFile again(NewPath());
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), "old file");
    }
    platform.dialog->files.push_back(NewPath());
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    RelocateDatabase(calendar);
    EXPECT_EQ(answers.messages[1].title, "Operation completed!...");
    // "old file" is no database, so opening the target with the key works only if the file was
    // really replaced.
    EXPECT_NO_THROW(Database::Open(NewPath(), TempDatabase::Key()));
}

TEST_F(Relocate, APathFileThatCannotBeWrittenUndoesTheMove) {
    // A folder where the path file should be: the file cannot be replaced.
    QFile::remove(QDir(db.Folder()).filePath("DatabasePath.txt"));
    ASSERT_TRUE(QDir(db.Folder()).mkdir("DatabasePath.txt"));
    platform.dialog->files.push_back(NewPath());
    ScriptedAnswerer answers;
    answers.Click("OK");
    RelocateDatabase(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Operation has failed!...");
    // ExpectNotMoved cannot be used here: with a folder in place of DatabasePath.txt, PathFile()
    // gives "(none)" and not the old path.
    EXPECT_EQ(G().goDatabase, db.Shared());
    EXPECT_TRUE(QFileInfo::exists(db.Path()));
    EXPECT_FALSE(QFileInfo::exists(NewPath()));
    EXPECT_EQ(db.Scalar("SELECT FileIsBeingRelocated FROM Configuration").toInt(), 0);
}

TEST_F(Relocate, AnotherConnectionsWriteWaitsUntilTheOldFileIsGone) {
    std::shared_ptr<Database> other = Database::Open(db.Path(), TempDatabase::Key());
    // The hook writes on the same thread that is running the move. With a timeout it would wait
    // for a lock that cannot be released until the hook returns; with 0 it is refused at once.
    other->Execute("PRAGMA busy_timeout = 0");
    int refused = 0;
    DatabaseCopier::SetFaultHook([&](CopyStep step) {
        if (step == CopyStep::Chunk || step == CopyStep::Place) {
            try {
                other->Execute("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES ('Lost', 1)");
            } catch (const DatabaseError& e) {
                // SQLite keeps the primary code in the low byte of an extended one, and 5 is
                // SQLITE_BUSY. For example 261 & 0xff = 5.
                EXPECT_EQ(e.Code() & 0xff, 5);
                ++refused;
            }
        }
    });
    platform.dialog->files.push_back(NewPath());
    ScriptedAnswerer answers;
    answers.Click("OK");
    RelocateDatabase(calendar);
    EXPECT_GE(refused, 2);
    // Counts in the new file: an insert that slipped in during the copy could have been carried
    // over.
    EXPECT_EQ(G().goDatabase->Query("SELECT count(*) FROM Holidays WHERE HolidayName = 'Lost'").rows[0][0].toInt(), 0);
    // Once the lock is gone the old file is too: the other connection's writes, in a transaction or
    // single, are refused instead of landing in the deleted file.
    EXPECT_THROW(other->Execute("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES ('Lost', 1)"),
                 DatabaseMovedError);
    EXPECT_THROW({ Transaction t(*other); }, DatabaseMovedError);
    EXPECT_FALSE(other->InTransaction());
    EXPECT_FALSE(QFileInfo::exists(db.Path() + "-journal"));
}

TEST_F(Relocate, FrenchTexts) {
    G().gsLanguage = "French";
    // A refused name is enough to see both the dialog's title and a message in French, without a
    // move.
    platform.dialog->files.push_back(NewPath("Autre.mdb"));
    ScriptedAnswerer answers;
    answers.Click("OK");
    RelocateDatabase(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QString::fromUtf8("Opération refusée!..."));
    EXPECT_EQ(platform.dialog->titles.back(), QString::fromUtf8("Déplacer la base de données dans:"));
}
