/*
 * Runs the program's start-up against temporary folders and real database files, then checks which
 * file was opened, what the user was told and which flags were left behind. A typical test lays
 * out a program folder, queues answers for the open dialog in platform.dialog->files and calls
 * Start, which runs the splash window and reports whether the main window was loaded. Results are
 * read from the global G(), from notices and from the folder itself. These outlive a single Start,
 * so a test that starts several times must reset what it checks between runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/Cursor.h"
#include "core/Database.h"
#include "core/DatabasePathFile.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "startup/SplashScreen.h"
#include "startup/StartUp.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"
#include "ui/PlainNotice.h"
#include "ui/WindowsToolkit.h"

namespace {

struct Notice {
    QString title, text;
};

// Stores each notice instead of showing a window. The start-up window takes ownership of this
// object and destroys it with itself, so the notices go through a pointer into a vector owned by
// the fixture, which must outlive the window.
class RecordingNotices : public StartUpNotices {
public:
    explicit RecordingNotices(std::vector<Notice>* out) : mOut(out) {}
    void ShowNotice(const QString& title, const QString& text) override { mOut->push_back({title, text}); }

private:
    std::vector<Notice>* mOut;
};

// The return type must stay void because ASSERT_TRUE leaves the function with a plain return. A
// failed open therefore marks the test as failed but does not stop the caller. Existing contents
// are replaced, and the bytes are flushed when f goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A missing file and an empty one both give an empty array, so tests that need to know a file was
// not created ask QFile::exists instead.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A configured database: language and security answered, an open fiscal year with its vacation
// category, so nothing of the first run is due.
void Configure(Database& db, const QString& language = "English", const QString& restrict = "No") {
    // With restrict at "No" no log-in appears. A test that passes "Yes" also has to script the
    // log-in answers.
    Rows::SetConfiguration(db, language, restrict);
    Rows::FiscalYear(db, "2026", 46023, 46387, true);
    Rows::Category(db, "2026", "Vacation");
}

// The start-up in a program folder of the test's own. The TempDatabase provides the settings, the
// program state reset and a database file; each test decides where that file is found.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The start-up opens the database itself.
        G().goDatabase.reset();
        G().gsDatabasePath.clear();
        // Must agree with the wait of 5000 that the first test expects from the fake clock.
        AppSettings().startUpPauseMs = 5000;
    }

    // Runs the start-up with the program folder given; true when the main window was loaded.
    bool Start(const QString& programFolder) {
        // The callback below can only set the flag to true, so a second Start in the same test
        // would otherwise inherit the first one's success.
        loaded = false;
        SplashScreen splash(
            programFolder, [this] { loaded = true; }, std::make_unique<RecordingNotices>(&notices));
        splash.Form_Load();
        // The text is copied out here because the label is destroyed with splash when this method
        // returns.
        versionLabel = splash.findChild<QLabel*>("lblVersion")->text();
        EXPECT_FALSE(splash.isVisible()) << "the start-up window is closed in every outcome";
        // The callback and the window's own answer are two reports of the same outcome and must
        // agree, whether the start-up succeeded or ended the program.
        EXPECT_EQ(loaded, splash.MainWindowLoaded());
        return loaded;
    }

    // Gives an empty string when no database is open, so a failed start shows up as a path
    // mismatch rather than a null dereference.
    QString OpenedPath() const { return G().goDatabase ? G().goDatabase->Path() : QString(); }
    QString PathFile(const QString& folder) const { return QDir(folder).filePath("DatabasePath.txt"); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    TempDatabase db;  // Tolvane.mdb in db.Folder()
    FakePlatform platform;
    std::vector<Notice> notices;
    bool loaded = false;
    QString versionLabel;
};

}  // namespace

TEST_F(StartUpTest, TheProgramFoldersDatabaseOpensWithoutADialogOrAFileWritten) {
    Configure(db.Db());
    EXPECT_TRUE(Start(db.Folder()));
    EXPECT_EQ(OpenedPath(), db.Path());
    EXPECT_EQ(G().gsDatabasePath, db.Path());
    // The fake dialog records a title each time it is opened, so an empty list shows that the user
    // was not asked.
    EXPECT_TRUE(platform.dialog->titles.isEmpty());
    EXPECT_TRUE(notices.empty());
    // The path file is written only after a choice in the dialog; finding the database in the
    // program folder must not create one.
    EXPECT_FALSE(QFile::exists(PathFile(db.Folder())));
    EXPECT_EQ(G().gsProgramVersion, "1.0.3");
    EXPECT_EQ(versionLabel, "Version 1.0.3");
    // The flags in the program state hold -1 for yes and 0 for no. Comparing one with 1 would fail
    // even when it is set.
    EXPECT_EQ(G().giExitProgram, 0);
    EXPECT_EQ(G().giInitialConfiguration, 0);
    EXPECT_EQ(platform.clock->waits, QList<int>({5000})) << "the start-up pause, through the clock";
}

TEST_F(StartUpTest, DatabasePathTxtNamesADatabaseElsewhereQuotedOrWithACommaInItsPath) {
    QTemporaryDir shared;
    // The comma is the point of this folder name: a reader that splits the line at commas would
    // stop at "Payroll" and look for a file that does not exist.
    const QString folder = QDir(shared.path()).filePath("Payroll, 2026");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("Tolvane.mdb");
    Database::CreateNew(path, TempDatabase::Key());
    // The first form wraps the path in quotes and the second leaves it bare. Both must give the
    // same path, with the quotes and the line ending removed.
    for (const QByteArray& line : {"\"" + path.toUtf8() + "\"\r\n", path.toUtf8() + "\r\n"}) {
        // Drops the database opened in the previous round, so that OpenedPath cannot pass on a
        // leftover.
        G().goDatabase.reset();
        WriteFile(PathFile(db.Folder()), line);
        EXPECT_TRUE(Start(db.Folder()));
        EXPECT_EQ(OpenedPath(), path) << line.toStdString();
        EXPECT_EQ(G().gsDatabasePath, path);
        EXPECT_EQ(ReadFile(PathFile(db.Folder())), line) << "the file is left as it was";
    }
}

TEST_F(StartUpTest, ARelativePathInThePathFileMeansTheProgramsFolder) {
    const QString sub = QDir(db.Folder()).filePath("Data");
    ASSERT_TRUE(QDir().mkpath(sub));
    Database::CreateNew(QDir(sub).filePath("Tolvane.mdb"), TempDatabase::Key());
    // The start-up has to join this to the program folder. Resolved against the process's working
    // directory, it would normally point somewhere else.
    WriteFile(PathFile(db.Folder()), "Data/Tolvane.mdb\r\n");
    EXPECT_TRUE(Start(db.Folder()));
    // Canonical paths are compared because the joined path may be spelled differently, for
    // instance through a symbolic link in the temporary folder. A file that does not exist has an
    // empty canonical path, so failing to open anything still fails here.
    EXPECT_EQ(QFileInfo(OpenedPath()).canonicalFilePath(),
              QFileInfo(QDir(sub).filePath("Tolvane.mdb")).canonicalFilePath());
}

TEST_F(StartUpTest, APathFileThatLeadsNowhereFallsBackToTheProgramFolderSilently) {
    QTemporaryDir other;
    const QString notADatabase = QDir(other.path()).filePath("Tolvane.mdb");
    WriteFile(notADatabase, "This is not a database at all");
    const QString otherKey = QDir(other.path()).filePath("Keyed.mdb");
    Database::CreateNew(otherKey, "another-installations-key");
    const QString truncated = QDir(other.path()).filePath("Truncated.mdb");
    // Keeps no more than the first 2048 bytes, so the file begins like a real database but is cut
    // short.
    WriteFile(truncated, ReadFile(db.Path()).left(2048));
    // Each entry is the whole content of DatabasePath.txt. The binary one passes its length, 4
    // bytes plus the 8 of " garbage", because without it the leading zero byte would end the
    // string at once and leave an empty array.
    const QByteArray lines[] = {
        "/nowhere/Tolvane.mdb\r\n",
        truncated.toUtf8() + "\r\n",
        notADatabase.toUtf8() + "\r\n",
        otherKey.toUtf8() + "\r\n",
        other.path().toUtf8() + "\r\n",  // a folder
        QByteArray("\x00\x01\xff\xfe garbage", 12),
        "",
    };
    for (const QByteArray& line : lines) {
        G().goDatabase.reset();
        WriteFile(PathFile(db.Folder()), line);
        EXPECT_TRUE(Start(db.Folder()));
        EXPECT_EQ(OpenedPath(), db.Path()) << line.toStdString();
        // A bad path file alone is not reported. The user hears of a problem only when the program
        // folder's database does not open either.
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(ReadFile(PathFile(db.Folder())), line) << "DatabasePath.txt is not changed";
    }
}

TEST_F(StartUpTest, NeitherWayOpensSoTheUserLocatesTheFileWhichIsWrittenBack) {
    QTemporaryDir programFolder;
    QTemporaryDir data;
    // The name is accepted although it has letters before "Tolvane.mdb", whereas a later test
    // shows "tolvane.mdb" being refused for its case.
    const QString chosen = QDir(data.path()).filePath("MyTolvane.mdb");
    Database::CreateNew(chosen, TempDatabase::Key());
    // Queues the answer for the one time the dialog opens. It has to be in place before Start,
    // which runs the dialog to its end.
    platform.dialog->files.push_back(chosen);
    EXPECT_TRUE(Start(programFolder.path()));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "Base de données introuvable / Database not found");
    EXPECT_TRUE(notices[0].text.startsWith(QString::fromUtf8("La base de données du système «Tolvane» n'a pu")));
    EXPECT_TRUE(notices[0].text.contains(QString::fromUtf8("Tolvane.mdb.\r\n\r\n«Tolvane»'s database could not")));
    EXPECT_EQ(platform.dialog->titles, QStringList{"Specify the directory where the database was installed"});
    EXPECT_EQ(OpenedPath(), chosen);
    EXPECT_EQ(G().gsDatabasePath, chosen);
    // The choice is stored as a bare UTF-8 path with one CR LF, so the next start can find it
    // without asking.
    EXPECT_EQ(ReadFile(PathFile(programFolder.path())), chosen.toUtf8() + "\r\n");
    EXPECT_EQ(G().giExitProgram, 0);
    // The unconfigured file starts the first run from the main window's timer.
    EXPECT_EQ(G().giInitialConfiguration, -1);
}

TEST_F(StartUpTest, ACommaPathFileNamingAMissingFileLeadsToTheDialogAndTheChoiceIsWrittenInFull) {
    QTemporaryDir programFolder;
    QTemporaryDir data;
    const QString folder = QDir(data.path()).filePath("Site, North");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString chosen = QDir(folder).filePath("Tolvane.mdb");
    Database::CreateNew(chosen, TempDatabase::Key());
    // The folder exists but "Moved.mdb" does not, and the program folder holds no database either,
    // so both places fail and the dialog is reached.
    WriteFile(PathFile(programFolder.path()), QDir(folder).filePath("Moved.mdb").toUtf8() + "\r\n");
    platform.dialog->files.push_back(chosen);
    EXPECT_TRUE(Start(programFolder.path()));
    EXPECT_EQ(OpenedPath(), chosen);
    // Read back through the program's own reader, so this checks the round trip: the comma in
    // "Site, North" must survive both writing and reading, whichever form the line has.
    EXPECT_EQ(ReadDatabasePathFile(programFolder.path()), chosen);
}

TEST_F(StartUpTest, CancelOrAWronglyNamedFileEndsTheProgramAfterTheShutDownNotice) {
    QTemporaryDir data;
    // This name and the next differ only in case, so they are two separate files only on a
    // case-sensitive file system.
    const QString lower = QDir(data.path()).filePath("tolvane.mdb");
    const QString upper = QDir(data.path()).filePath("TOLVANE.MDB");
    const QString backup = QDir(data.path()).filePath("Tolvane.bak");
    for (const QString& p : {lower, upper, backup}) {
        // All three are real databases made with the right key, so the name alone can be the
        // reason they are refused.
        Database::CreateNew(p, TempDatabase::Key());
    }
    // std::nullopt stands for cancelling the dialog. The wrongly named files must end in exactly
    // the same way.
    const std::optional<QString> choices[] = {std::nullopt, lower, upper, backup};
    for (const std::optional<QString>& choice : choices) {
        // A new folder each round, so a path file written by mistake in one round cannot influence
        // the next.
        QTemporaryDir programFolder;
        // Cleared by hand, since a -1 left from the previous round would satisfy the check below
        // without this start having set it.
        G().giExitProgram = 0;
        G().goDatabase.reset();
        notices.clear();
        platform.dialog->files.push_back(choice);
        EXPECT_FALSE(Start(programFolder.path()));
        EXPECT_EQ(G().giExitProgram, -1);
        // The first notice says the database was not found and comes before the dialog. The second
        // follows the refused choice and announces the shut-down.
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[1].title, "Base de données introuvable / Database not found");
        EXPECT_EQ(notices[1].text, QString::fromUtf8("Vous n'avez pas spécifié où se trouve la base de données "
                                                     "Tolvane.mdb!\r\n\r\n«Tolvane» ne pourra par conséquent pas être "
                                                     "utilisé!\r\n\r\nYou did not specify the location of the "
                                                     "Tolvane.mdb database!\r\n\r\n«Tolvane» will now be shut down!"));
        EXPECT_FALSE(QFile::exists(PathFile(programFolder.path())));
        EXPECT_FALSE(G().goDatabase);
        // The list of waits is not cleared between rounds, so this covers every start made so far
        // in the test.
        EXPECT_TRUE(platform.clock->waits.isEmpty()) << "no start-up pause when the program ends";
    }
}

TEST_F(StartUpTest, ARightNamedFileThatDoesNotOpenIsNeverWrittenAndTheDialogComesAgain) {
    QTemporaryDir programFolder;
    QTemporaryDir data;
    // The bad files carry the accepted name and sit in folders of their own, so they pass the name
    // check and fail only on being opened.
    const QString empty = QDir(data.path()).filePath("Empty/Tolvane.mdb");
    ASSERT_TRUE(QDir().mkpath(QDir(data.path()).filePath("Empty")));
    WriteFile(empty, "");
    const QString keyed = QDir(data.path()).filePath("OtherKey/Tolvane.mdb");
    ASSERT_TRUE(QDir().mkpath(QDir(data.path()).filePath("OtherKey")));
    Database::CreateNew(keyed, "another-installations-key");
    const QString good = QDir(data.path()).filePath("Tolvane.mdb");
    Database::CreateNew(good, TempDatabase::Key());

    // The answers are used up in this order, one for each time the dialog opens.
    platform.dialog->files = {empty, keyed, good};
    EXPECT_TRUE(Start(programFolder.path()));
    // One notice that the database was not found, then one for each of the two files that did not
    // open: 1 + 2 = 3. The good file adds none.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[1].text, notices[2].text);
    EXPECT_TRUE(notices[1].text.startsWith(QString::fromUtf8("Le fichier spécifié ne peut être ouvert")));
    EXPECT_TRUE(notices[1].text.endsWith("it was made with another password!"));
    EXPECT_EQ(platform.dialog->titles.size(), 3);
    EXPECT_EQ(OpenedPath(), good);
    // Only the file that opened is remembered. Had "Empty/Tolvane.mdb" been written when it was
    // chosen, the next start would look there first.
    EXPECT_EQ(ReadDatabasePathFile(programFolder.path()), good);

    // Giving up after such a file ends as for Cancel.
    QTemporaryDir again;
    notices.clear();
    G().goDatabase.reset();
    platform.dialog->files = {keyed, std::nullopt};
    EXPECT_FALSE(Start(again.path()));
    EXPECT_EQ(G().giExitProgram, -1);
    // Not found, then unopenable for the keyed file, then the shut-down after cancelling.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_TRUE(notices[2].text.endsWith("will now be shut down!"));
    EXPECT_FALSE(QFile::exists(PathFile(again.path())));
}

// A file where the start-up looks that does not open has not been moved: the first notice says it
// cannot be opened, as the open dialog's check says of a chosen file, and the dialog follows. Only
// when no file is at either place is the database reported as not located.
TEST_F(StartUpTest, AFileWhereTheStartUpLooksThatDoesNotOpenIsReportedAsUnopenableNotAsMoved) {
    QTemporaryDir sources;
    const QString zero = QDir(sources.path()).filePath("zero.mdb");
    WriteFile(zero, "");
    const QString truncated = QDir(sources.path()).filePath("truncated.mdb");
    WriteFile(truncated, ReadFile(db.Path()).left(2048));
    // A plain database file of the engine, as another program makes one.
    const QString foreign = QDir(sources.path()).filePath("foreign.mdb");
    QProcess python;
    // With -c, Python puts "-c" in sys.argv[0], so the path passed last arrives as sys.argv[1].
    // The test needs an interpreter at this exact path.
    python.start("/usr/bin/python3", {"-c",
                                      "import sqlite3, sys\n"
                                      "c = sqlite3.connect(sys.argv[1])\n"
                                      "c.execute('CREATE TABLE Payroll (Name TEXT, Hours REAL)')\n"
                                      "c.execute(\"INSERT INTO Payroll VALUES ('Anne', 7.5)\")\n"
                                      "c.commit()\n",
                                      foreign});
    // Also false when the process could not be started, so a machine without Python fails here and
    // not later with a misleading message.
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The readable header confirms that this is a valid, unencrypted database, so it is refused
    // for being foreign and not for being damaged.
    ASSERT_TRUE(ReadFile(foreign).startsWith("SQLite format 3"));
    const QString otherKey = QDir(sources.path()).filePath("otherkey.mdb");
    Database::CreateNew(otherKey, "another-installations-key");
    QTemporaryDir data;
    const QString good = QDir(data.path()).filePath("Tolvane.mdb");
    Database::CreateNew(good, TempDatabase::Key());

    // The last value covers two layouts. With a file, DatabasePath.txt names a missing file and
    // the bad copy lies in the program folder; without one, DatabasePath.txt names an existing
    // folder.
    enum class Place { ProgramFolder, PathFile, PathFileAndMissingElsewhere };
    struct Case {
        const char* what;
        QString file;  // copied to where the start-up looks; empty for none
        Place place;
        // Selects the expected first notice: true when a file exists at either place but does not
        // open, false when there is no file at either.
        bool cannotOpen;
    };
    const Case cases[] = {
        {"zero bytes in the program folder", zero, Place::ProgramFolder, true},
        {"truncated in the program folder", truncated, Place::ProgramFolder, true},
        {"a foreign file in the program folder", foreign, Place::ProgramFolder, true},
        {"another key in the program folder", otherKey, Place::ProgramFolder, true},
        {"zero bytes where DatabasePath.txt points", zero, Place::PathFile, true},
        {"another key where DatabasePath.txt points", otherKey, Place::PathFile, true},
        {"DatabasePath.txt names a missing file, a truncated one in the program folder", truncated,
         Place::PathFileAndMissingElsewhere, true},
        {"nothing at all", QString(), Place::ProgramFolder, false},
        {"DatabasePath.txt names a missing file", QString(), Place::PathFile, false},
        {"DatabasePath.txt names a folder", QString(), Place::PathFileAndMissingElsewhere, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are new for each case, so a bad copy or a path file from an earlier case
        // cannot decide this one.
        QTemporaryDir programFolder;
        QTemporaryDir shared;
        const QString inProgramFolder = QDir(programFolder.path()).filePath("Tolvane.mdb");
        const QString onShare = QDir(shared.path()).filePath("Tolvane.mdb");
        switch (c.place) {
            case Place::ProgramFolder:
                if (!c.file.isEmpty()) {
                    ASSERT_TRUE(QFile::copy(c.file, inProgramFolder));
                }
                break;
            case Place::PathFile:
                WriteFile(PathFile(programFolder.path()), onShare.toUtf8() + "\r\n");
                if (!c.file.isEmpty()) {
                    ASSERT_TRUE(QFile::copy(c.file, onShare));
                }
                break;
            case Place::PathFileAndMissingElsewhere:
                if (c.file.isEmpty()) {
                    // The path names the shared folder itself. Something exists there, but it is
                    // not a file, so the case still counts as not found.
                    WriteFile(PathFile(programFolder.path()), shared.path().toUtf8() + "\r\n");
                } else {
                    WriteFile(PathFile(programFolder.path()), onShare.toUtf8() + "\r\n");
                    ASSERT_TRUE(QFile::copy(c.file, inProgramFolder));
                }
                break;
        }
        G().goDatabase.reset();
        notices.clear();
        platform.dialog->titles.clear();
        // Replaces the queue instead of adding to it, so exactly one answer is available. The good
        // file ends each case with a successful start, whatever the first notice was.
        platform.dialog->files = {good};

        EXPECT_TRUE(Start(programFolder.path()));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].title, "Base de données introuvable / Database not found");
        EXPECT_EQ(notices[0].text, c.cannotOpen ? DatabaseCannotOpenText() : DatabaseNotFoundText());
        EXPECT_EQ(platform.dialog->titles, QStringList{"Specify the directory where the database was installed"})
            << "the open dialog follows as before";
        EXPECT_EQ(OpenedPath(), good);
        EXPECT_EQ(ReadDatabasePathFile(programFolder.path()), good);
    }
    // The texts as the open dialog's check gives them, French first.
    EXPECT_EQ(DatabaseCannotOpenText(),
              QString::fromUtf8("Le fichier spécifié ne peut être ouvert: il ne s'agit pas d'une base de données "
                                "«Tolvane» ou elle a été créée avec un autre mot-de-passe!\r\n\r\nThe file you "
                                "specified cannot be opened: it is not a «Tolvane» database or it was made with "
                                "another password!"));
}

TEST_F(StartUpTest, TheConfigurationDecidesTheFlagsAndWhetherTheFirstRunIsDue) {
    // The first run is due as soon as one of four things is missing: a language, an answer on
    // security, an open fiscal year or its vacation category. "Deutsch" counts as a language
    // because any text is kept. With no open year, categoriesExist is 0 although a Vacation
    // category is stored for 2026.
    struct Case {
        const char* what;
        QString language, restrict;
        bool activeYear;
        QString category;
        QString expectedLanguage;
        qint16 configured, restricted, activeExists, categoriesExist, firstRun;
    };
    const Case cases[] = {
        {"all answered", "English", "No", true, "Vacation", "English", -1, 0, -1, -1, 0},
        {"French standard category", "French", "No", true, "Vacances", "French", -1, 0, -1, -1, 0},
        {"an unknown language is kept", "Deutsch", "No", true, "Vacation", "Deutsch", -1, 0, -1, -1, 0},
        {"no language", "", "No", true, "Vacation", "", -1, 0, -1, -1, -1},
        {"security unanswered", "English", "", true, "Vacation", "English", 0, 0, -1, -1, -1},
        {"lower-case yes answers but leaves security off", "English", "yes", true, "Vacation", "English", -1, 0, -1, -1,
         0},
        {"no open fiscal year", "English", "No", false, "Vacation", "English", -1, 0, 0, 0, -1},
        {"only a lower-case vacation", "English", "No", true, "vacation", "English", -1, 0, -1, 0, -1},
    };
    for (const Case& c : cases) {
        // A database of its own for each case, so configuration, year and category rows do not
        // pile up from one case to the next.
        TempDatabase fresh;
        G().goDatabase.reset();
        // Set again after the new TempDatabase, which provides the settings.
        AppSettings().startUpPauseMs = 0;
        Rows::SetConfiguration(fresh.Db(), c.language, c.restrict);
        Rows::FiscalYear(fresh.Db(), "2026", 46023, 46387, c.activeYear);
        Rows::Category(fresh.Db(), "2026", c.category);
        EXPECT_TRUE(Start(fresh.Folder())) << c.what;
        const ProgramState& g = G();
        EXPECT_EQ(g.gsLanguage, c.expectedLanguage) << c.what;
        EXPECT_EQ(g.giSecurityConfigured, c.configured) << c.what;
        EXPECT_EQ(g.giRestrictWithPassword, c.restricted) << c.what;
        EXPECT_EQ(g.giActiveFiscalYearExists, c.activeExists) << c.what;
        EXPECT_EQ(g.giDefaultCategoriesExist, c.categoriesExist) << c.what;
        EXPECT_EQ(g.giInitialConfiguration, c.firstRun) << c.what;
        EXPECT_EQ(g.gsUsername, "") << "nobody logs in while security is off";
    }
}

TEST_F(StartUpTest, OtherConfigurationFieldsAndAnUnreadableConfiguration) {
    Configure(db.Db());
    // The column stores 1 for yes while the program state uses -1, so the value must be converted
    // on reading and not copied.
    db.Db().Execute("UPDATE Configuration SET AlternateDatabasePath = ?, DisplayAttendanceRecords = 1",
                    {"/srv/other/Tolvane.mdb"});
    EXPECT_TRUE(Start(db.Folder()));
    EXPECT_EQ(G().gsAlternateDatabasePath, "/srv/other/Tolvane.mdb");
    EXPECT_EQ(G().giDisplayAttendanceRecords, -1);

    // Without a readable row every field counts as unreadable; the main window still loads.
    G().Reset();
    db.Db().Execute("DELETE FROM Configuration");
    // Opens the file directly instead of going through Start, so that ReadConfiguration can be
    // checked on its own.
    std::shared_ptr<Database> opened = OpenVerifiedDatabase(db.Path());
    ASSERT_TRUE(opened);
    Cursor cursor(opened);
    ReadConfiguration(&cursor);
    // The fallbacks differ by field: language and security count as unanswered, which makes the
    // first run due, while attendance records count as displayed.
    EXPECT_EQ(G().gsLanguage, "");
    EXPECT_EQ(G().giSecurityConfigured, 0);
    EXPECT_EQ(G().giRestrictWithPassword, 0);
    EXPECT_EQ(G().giDisplayAttendanceRecords, -1);
    EXPECT_EQ(G().giInitialConfiguration, -1);

    // Unreadable fiscal years and categories count as found.
    G().Reset();
    opened->Execute("DROP TABLE FiscalYear");
    opened->Execute("DROP TABLE Categories");
    // A new cursor on the same connection that dropped the tables, so the lookups run into the
    // missing tables themselves.
    Cursor fresh(opened);
    LookForActiveFiscalYear(&fresh);
    LookForDefaultCategories(&fresh);
    EXPECT_EQ(G().giActiveFiscalYearExists, -1);
    EXPECT_EQ(G().giDefaultCategoriesExist, -1);
    // A table that cannot be read differs from one with no match: an unreadable fiscal year must
    // not send an existing installation into the first run, while a readable table without an open
    // year does.
    EXPECT_EQ(G().giInitialConfiguration, 0);
}

TEST_F(StartUpTest, SecurityOnLogsTheUserInFirstAlsoWhenTheFirstRunIsDue) {
    // The empty language makes the first run due, and "Yes" turns security on. The log-in must
    // still come first.
    Rows::SetConfiguration(db.Db(), "", "Yes");
    Rows::User(db.Db(), "ADMIN", HashPassword("INITIAL123"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    ScriptedAnswerer answers;
    // Three log-ins with two message boxes between them: a wrong password, then an empty user
    // name, then success. "admin" and "initial123" are accepted for data stored in capitals, so
    // the case of the typed text does not matter.
    answers.LogIn("admin", "wrong").Click("OK").LogIn("", "initial123").Click("OK").LogIn("admin", "initial123");
    EXPECT_TRUE(Start(db.Folder()));
    EXPECT_EQ(G().giInitialConfiguration, -1);
    EXPECT_EQ(G().giRestrictWithPassword, -1);
    // Log-in windows and message boxes are counted together: 0, 2 and 4 are the log-ins, 1 and 3
    // the refusals. Index 3 below is therefore the complaint about the empty user name.
    ASSERT_EQ(answers.messages.size(), 5);
    // No language yet: the log-in speaks French.
    EXPECT_EQ(answers.messages[0].title, QString::fromUtf8("Procédure d'accès au système"));
    EXPECT_EQ(answers.messages[3].text, QString::fromUtf8("Vous devez spécifier votre nom d'utilisateur!"));
    EXPECT_EQ(G().gsFamilyName, "ADMIN");
    EXPECT_EQ(G().gsDepartment, "");
    // The password is not kept in the program state after a successful log-in.
    EXPECT_EQ(G().gsPassword, "");
}

TEST_F(StartUpTest, CancellingTheLogInEndsTheProgram) {
    Configure(db.Db(), "English", "Yes");
    ScriptedAnswerer answers;
    answers.CancelLogIn();
    // The database itself opens without trouble here; cancelling the log-in is enough to keep the
    // main window from loading.
    EXPECT_FALSE(Start(db.Folder()));
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_TRUE(platform.clock->waits.isEmpty());
}

TEST_F(StartUpTest, TheUpdatesLeftoversRaiseTheirFlags) {
    // Files fall into two groups, each with its own flag, and one file from a group is enough.
    // "Start.txt" with "Expand.exe" raises both. "OldTolvane.exe" belongs to the upgrade group and
    // also marks the program as just upgraded.
    struct Case {
        QStringList files;
        qint16 upgrade, download, justUpgraded;
    };
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{"Upgrade.bat"}, -1, 0, 0},
        {{"Upgrade.inf"}, -1, 0, 0},
        {{"GetUpgrd.ftc"}, -1, 0, 0},
        {{"Stop.txt"}, -1, 0, 0},
        {{"NewVersn.ex_"}, 0, -1, 0},
        {{"NewVersn.exe"}, 0, -1, 0},
        {{"Expand.exe"}, 0, -1, 0},
        {{"OldTolvane.exe"}, -1, 0, -1},
        {{"Start.txt", "Expand.exe"}, -1, -1, 0},
        // A user's own .inf file is not the update's.
        {{"Notes.inf", "Readme.txt"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        for (const QString& name : c.files) {
            WriteFile(QDir(folder.path()).filePath(name), "x");
        }
        // The flags are only compared afterwards, so without this reset a case could pass on a
        // value raised by the one before it.
        G().Reset();
        NoteUpdateLeftovers(folder.path());
        const QString what = c.files.join(",");
        EXPECT_EQ(G().giDeleteUpgradeFiles, c.upgrade) << what.toStdString();
        EXPECT_EQ(G().giDeleteDownloadFiles, c.download) << what.toStdString();
        EXPECT_EQ(G().giJustUpgraded, c.justUpgraded) << what.toStdString();
        for (const QString& name : c.files) {
            // This step only notes what it found; the files must still be there afterwards.
            EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(name))) << "nothing is deleted";
        }
    }
    // Noted during the start-up too.
    Configure(db.Db());
    WriteFile(QDir(db.Folder()).filePath("OldTolvane.exe"), "x");
    EXPECT_TRUE(Start(db.Folder()));
    EXPECT_EQ(G().giJustUpgraded, -1);
    EXPECT_EQ(G().giDeleteUpgradeFiles, -1);
}

TEST_F(StartUpTest, TheStartUpWindowShowsItsTextsInItsColours) {
    // Form_Load is not called, so the size, colours and texts checked here have to be set up by
    // the constructor.
    SplashScreen splash(
        db.Folder(), [] {}, std::make_unique<RecordingNotices>(&notices));
    EXPECT_EQ(splash.size(), QSize(Px(8700), Px(5040)));
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(255, 255, 192));
    auto* product = splash.findChild<QLabel*>("lblProductName");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->text(), "Tolvane");
    // family() returns the name that was asked for, not the font the system substituted, so this
    // holds on machines without Times New Roman.
    EXPECT_EQ(product->font().family(), "Times New Roman");
    EXPECT_EQ(product->font().pointSizeF(), 36);
    EXPECT_TRUE(product->font().bold() && product->font().italic());
    EXPECT_EQ(product->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    auto* english = splash.findChild<QLabel*>("lblDescription");
    auto* french = splash.findChild<QLabel*>("lblDescriptionFrench");
    ASSERT_TRUE(english && french);
    EXPECT_EQ(english->text(), "The employee attendance and time bank management program");
    EXPECT_EQ(french->text(), QString::fromUtf8("Le système de gestion de l'absentéisme et des banques de temps"));
    EXPECT_EQ(french->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    EXPECT_EQ(english->font().family(), "MS Serif");
    auto* version = splash.findChild<QLabel*>("lblVersion");
    ASSERT_NE(version, nullptr);
    // 14.25 is exact in binary floating point, so a plain equality check is enough.
    EXPECT_EQ(version->font().pointSizeF(), 14.25);
    // Masked so that the vertical alignment, which shares the same set of flags, does not affect
    // the result.
    EXPECT_EQ(version->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST(PlainNoticeWindow, ShowsTheTextPlainlyAndClosesOnOk) {
    QString shownTitle, shownText;
    // ShowNotice blocks until the window is closed, so the inspection is queued first and runs
    // inside the notice's own event loop. The texts are copied into the outer strings because they
    // are compared after the window has closed.
    QTimer::singleShot(0, qApp, [&] {
        QWidget* notice = QApplication::activeModalWidget();
        ASSERT_NE(notice, nullptr);
        shownTitle = notice->windowTitle();
        shownText = notice->findChild<QLabel*>("lblText")->text();
        // With automatic detection the label would treat the <b> in the text as formatting and
        // hide the tags.
        EXPECT_EQ(notice->findChild<QLabel*>("lblText")->textFormat(), Qt::PlainText);
        Click(notice, "cmdOK");
    });
    // Each CR LF becomes a single line feed in the label, so the blank line between the two parts
    // is kept as two line feeds.
    MakePlainStartUpNotices()->ShowNotice(DatabaseNoticeTitle(), "<b>Premier</b>\r\n\r\nSecond");
    EXPECT_EQ(shownTitle, "Base de données introuvable / Database not found");
    EXPECT_EQ(shownText, "<b>Premier</b>\n\nSecond");
    // Clicking OK must also take the notice off the count of open modal windows.
    EXPECT_EQ(Modal::OpenCount(), 0);
}
