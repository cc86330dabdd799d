#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Database.h"
#include "core/DatabaseCopier.h"
#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "maintenance/AdditionalDatabase.h"
#include "maintenance/BackUp.h"
#include "maintenance/Relocate.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

// The backup, the relocation and the additional database all copy the open database into a folder
// the user picks, through the same copier. A failure at any step of that copy must leave everything
// as it was: the target, the source, the program's connection and the main window.

namespace {

// The main window as a copy sees it: whether it is enabled and its progress line shown.
class WatchedCalendar : public StandInCalendar {
public:
    void ShowProgress(const QString&) override { progressShown = true; }
    void HideProgress() override { progressShown = false; }
    void SetMainWindowEnabled(bool on) override { enabled = on; }
    bool progressShown = false;
    bool enabled = true;
};

struct FaultHookReset {
    ~FaultHookReset() { DatabaseCopier::SetFaultHook({}); }
};

// A command that copies the open database, and the message its failure shows.
struct CopyCommand {
    const char* name;
    void (*run)(MainWindowServices&);
    const char* failureTitle;
    const char* failureText;
};

const char* const kFullDisk = "The following error has occurred:\r\n\r\n13: database or disk is full";
const CopyCommand kBackUp{"backup", MakeBackUp, "Unable to proceed!...", kFullDisk};
const CopyCommand kRelocation{"relocation", RelocateDatabase, "Operation has failed!...",
                              "Your database has not been relocated in the specified directory!\r\n\r\nMake sure "
                              "there is sufficient disk space in the new directory and that the specified "
                              "drive/device allows file copying!"};
const CopyCommand kAdditionalDatabase{"additional database", MakeAdditionalDatabase, "Unable to proceed!...",
                                      kFullDisk};

const char* StepName(CopyStep step) {
    switch (step) {
        case CopyStep::Temporary:
            return "the temporary file";
        case CopyStep::Lock:
            return "the source's lock";
        case CopyStep::Chunk:
            return "a chunk of pages";
        case CopyStep::Check:
            return "the check of the copy";
        case CopyStep::Place:
            return "the placing";
    }
    return "?";
}

// What the target holds after the failure: the file that stood there before (which the user agreed
// to replace), or nothing.
enum class AtTarget { TheFileThatWasThere, Nothing };

// The same organisation for every command, with what each one could harm: the day of the last
// backup, the security switch, the path file, rows in every kind of table.
struct Organisation {
    Organisation() {
        G().gsLanguage = "English";
        Rows::SetConfiguration(db.Db(), "English", "Yes");
        db.Db().Execute("UPDATE Configuration SET LastBackUpDate = 40000");
        Rows::OrganisationOfEveryKind(db.Db());
        // Hashing a password takes a good part of a second: one hash serves every case.
        static const QString storedPassword = HashPassword("SECRET");
        Rows::User(db.Db(), "ADMIN", storedPassword, "ADMIN", "ADMIN", "ADMIN", "ADMIN");
        G().gsUsername = "ADMIN";
        G().giRestrictWithPassword = -1;
        QFile pathFile(QDir(db.Folder()).filePath("DatabasePath.txt"));
        EXPECT_TRUE(pathFile.open(QIODevice::WriteOnly));
        pathFile.write((db.Path() + "\r\n").toUtf8());
    }

    QString Target() const { return QDir(out.path()).filePath("Tolvane.mdb"); }
    QString PathFile() const {
        QFile f(QDir(db.Folder()).filePath("DatabasePath.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("(none)");
    }
    // The copier's temporary files, and their journals, in a folder.
    static QStringList Temporaries(const QString& folder) {
        return QDir(folder).entryList({".Tolvane-copy-*"}, QDir::Files | QDir::Hidden);
    }
    // Every row but the configuration's: the additional database records its own path there before
    // it copies, and that one write stays.
    QStringList RowsButTheConfiguration() {
        QStringList rows = db.Contents();
        rows.removeIf([](const QString& row) { return row.startsWith("Configuration: "); });
        return rows;
    }

    TempDatabase db;
    FakePlatform platform;
    WatchedCalendar calendar;
    QTemporaryDir out;
    FaultHookReset resetFaults;
};

}  // namespace

TEST(CopyFailure, AFailureAtAnyStepOfTheCopyLeavesEverythingAsItWas) {
    struct Case {
        const CopyCommand& command;
        CopyStep failing;
        AtTarget left;
    };
    const Case cases[] = {
        {kBackUp, CopyStep::Temporary, AtTarget::TheFileThatWasThere},
        {kBackUp, CopyStep::Lock, AtTarget::TheFileThatWasThere},
        {kBackUp, CopyStep::Chunk, AtTarget::TheFileThatWasThere},
        {kBackUp, CopyStep::Check, AtTarget::TheFileThatWasThere},
        {kBackUp, CopyStep::Place, AtTarget::TheFileThatWasThere},
        {kRelocation, CopyStep::Temporary, AtTarget::Nothing},
        {kRelocation, CopyStep::Lock, AtTarget::Nothing},
        {kRelocation, CopyStep::Chunk, AtTarget::Nothing},
        {kRelocation, CopyStep::Check, AtTarget::Nothing},
        {kRelocation, CopyStep::Place, AtTarget::Nothing},
        {kAdditionalDatabase, CopyStep::Temporary, AtTarget::Nothing},
        {kAdditionalDatabase, CopyStep::Lock, AtTarget::Nothing},
        {kAdditionalDatabase, CopyStep::Chunk, AtTarget::Nothing},
        {kAdditionalDatabase, CopyStep::Check, AtTarget::Nothing},
        {kAdditionalDatabase, CopyStep::Place, AtTarget::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command.name << ", failing at " << StepName(c.failing));
        Organisation o;
        const bool fileThere = c.left == AtTarget::TheFileThatWasThere;
        if (fileThere) {
            QFile old(o.Target());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old file");
        }
        const QStringList rows = o.RowsButTheConfiguration();
        DatabaseCopier::SetFaultHook([&c](CopyStep step) {
            if (step == c.failing) {
                throw DatabaseError("Copying the database", 13, "database or disk is full");
            }
        });
        o.platform.dialog->files.push_back(o.Target());
        ScriptedAnswerer answers;
        if (fileThere) {
            answers.Click("Yes");  // replace the file there
        }
        answers.Click("OK");
        c.command.run(o.calendar);

        ASSERT_EQ(answers.messages.size(), fileThere ? 2 : 1);
        EXPECT_EQ(answers.messages.last().title, c.command.failureTitle);
        EXPECT_EQ(answers.messages.last().text, c.command.failureText);
        EXPECT_EQ(answers.messages.last().picture, kPicturePaniquing);

        // The target as it was, and no temporary copy beside it or beside the source.
        if (fileThere) {
            QFile old(o.Target());
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), "the old file");
        } else {
            EXPECT_FALSE(QFileInfo::exists(o.Target()));
        }
        EXPECT_EQ(Organisation::Temporaries(o.out.path()), QStringList());
        EXPECT_EQ(Organisation::Temporaries(o.db.Folder()), QStringList());

        // The source at rest with every row, and still the program's database.
        EXPECT_EQ(o.RowsButTheConfiguration(), rows);
        EXPECT_EQ(o.db.Scalar("SELECT FileIsBeingRelocated FROM Configuration").toInt(), 0);
        EXPECT_EQ(o.db.Scalar("SELECT RestrictWithPassword FROM Configuration").toString(), "Yes");
        EXPECT_EQ(o.db.Scalar("SELECT LastBackUpDate FROM Configuration").toInt(), 40000);
        EXPECT_EQ(G().goDatabase, o.db.Shared());
        EXPECT_EQ(G().gsDatabasePath, o.db.Path());
        EXPECT_EQ(o.PathFile(), o.db.Path() + "\r\n");

        // The main window given back.
        EXPECT_TRUE(o.calendar.enabled);
        EXPECT_FALSE(o.calendar.progressShown);
        EXPECT_EQ(o.calendar.miOperationInProgress(), 0);

        // The lock was let go: the source takes a write at once.
        EXPECT_NO_THROW(o.db.Db().Execute("UPDATE Configuration SET Background = Background"));
    }
}
