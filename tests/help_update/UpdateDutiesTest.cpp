/*
 * Runs the update from the version check to the replaced program, with real FTP transfers on the
 * loopback address. CheckForNewerVersion reads Upgrade.inf, offers a newer version, fetches the
 * gzip package and its signature, and leaves the unpacked NewVersn.exe; InstallNewVersion, called
 * later on the same UpdateDuties, puts it in place and restarts. The fixture supplies temporary
 * folders, a signing key pair and recorders for file names, restarts and the progress line, while
 * scripted answers take the place of the user. Outcomes also travel through the global state
 * behind G(), so tests that run several checks reset its flags between them.
 */
#include <gtest/gtest.h>
#include <sodium.h>
#include <zlib.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "core/ProgramState.h"
#include "help_update/UpdateDuties.h"
#include "help_update/UpdatePackage.h"
#include "platform/InstallLock.h"
#include "support/Fakes.h"
#include "support/StandInCalendar.h"

namespace {

// One constant serves the server's login, the client's settings and the search for leaks, so the
// three can't differ.
const QString kPassword = QStringLiteral("s3cret-pass");

// The fixture's FTP server on 127.0.0.1, on the port it picked; it stops with the test.
class FtpServer {
public:
    // Blocks until the server has printed its port, so a test can connect as soon as the
    // constructor returns. A line "port 40213" gives 40213, the text from index 5 on.
    explicit FtpServer(const QString& folder, const QStringList& options = {}) {
        mProcess.setProgram(QStringLiteral("/usr/bin/python3"));
        // TOLVANE_SOURCE_PATH has to be a string literal, because it is joined to the rest of the
        // path by literal concatenation.
        mProcess.setArguments(QStringList{QStringLiteral(TOLVANE_SOURCE_PATH "/tests/fixtures/update/ftp_server.py"),
                                          folder, QStringLiteral("updates"), kPassword} +
                              options);
        // Error output goes straight to the test's own, which leaves standard output to the port
        // line.
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start();
        // An incomplete line sends the loop round to wait for more. When ten seconds pass without
        // output, or the process ends, the wait fails and port stays 0.
        while (mProcess.waitForReadyRead(10000)) {
            if (mProcess.canReadLine()) {
                const QByteArray line = mProcess.readLine().trimmed();
                if (line.startsWith("port ")) {
                    port = line.mid(5).toInt();
                }
                break;
            }
        }
    }
    ~FtpServer() {
        // Closing the server's input asks it to stop. If it is still running after five seconds it
        // is killed, and the second wait lets the process end before QProcess is destroyed.
        mProcess.closeWriteChannel();
        if (!mProcess.waitForFinished(5000)) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }
    // Stays 0 when the server didn't start, which is why the tests assert on it before they go on.
    int port = 0;

private:
    QProcess mProcess;
};

// The real transfer, with the names of the files asked for.
class RecordingServer : public UpdateServer {
public:
    FetchResult Fetch(const UpdateServerSettings& settings, const QString& fileName, qint64 limit,
                      const QByteArray& already, const std::function<bool(qint64)>& goOn) override {
        // Noted before the transfer, so an attempt that fails is listed too.
        fetched << fileName;
        return mReal->Fetch(settings, fileName, limit, already, goOn);
    }
    QStringList fetched;

protected:
    std::unique_ptr<UpdateServer> mReal = Platform::MakeRealUpdateServer();
};

// The first transfer of the package breaks off halfway, as a lost connection does.
class BreakingServer : public RecordingServer {
public:
    FetchResult Fetch(const UpdateServerSettings& settings, const QString& fileName, qint64 limit,
                      const QByteArray& already, const std::function<bool(qint64)>& goOn) override {
        // The real transfer runs to its end and only its result is cut, so the break comes at the
        // same byte whatever the timing. Only the first fetch of the package is affected; the
        // resumed one passes through unchanged.
        FetchResult r = RecordingServer::Fetch(settings, fileName, limit, already, goOn);
        if (fileName == QLatin1String("NewVersn.ex_") && !mBroken) {
            mBroken = true;
            r.status = FetchResult::Status::Short;
            r.data.truncate(r.data.size() / 2);
        }
        // Gets an entry for each fetch, whichever file it is for, so the first belongs to
        // Upgrade.inf and not to the package.
        resumedFrom << already.size();
        return r;
    }
    QList<qsizetype> resumedFrom;

private:
    bool mBroken = false;
};

// The main window's progress line and window state, as the duties leave them.
class WatchedCalendar : public StandInCalendar {
public:
    void ShowProgress(const QString& text) override {
        // The height in force is written in front of the text, as in "780 Decompressing version
        // 1.0.4...". A line shown before the height was raised would begin with 465 and fail the
        // comparison.
        progress << QStringLiteral("%1 %2").arg(height).arg(text);
        shown = true;
    }
    void HideProgress() override { shown = false; }
    void SetProgressHeight(int twips) override { height = twips; }
    // Latches: once the window has been disabled this stays true, although the window may be
    // enabled again before the test looks.
    void SetMainWindowEnabled(bool enabled) override { disabledDuringWork |= !enabled; }
    QStringList progress;
    int height = 465;
    bool shown = false;
    bool disabledDuringWork = false;
};

QByteArray Gzip(const QByteArray& data) {
    z_stream z{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own format.
    EXPECT_EQ(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the largest size the output can reach, so one call with Z_FINISH is
    // enough and must return Z_STREAM_END.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(data.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer to the bytes written; the zeros left behind them would otherwise become part
    // of the package.
    out.truncate(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

struct KeyPair {
    KeyPair() {
        // sodium_init returns 1 when the library is already initialised, as it is for the second
        // key pair in a process, so only a negative result is a failure.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    // The signed text is built from the version, the platform and the program's bytes, by the same
    // UpdatePackage function the program provides. The result is what NewVersn.sig holds: the
    // detached signature in base64, ended by a newline.
    QByteArray Sign(const QString& version, const QByteArray& program) const {
        const QByteArray text = UpdatePackage::SignedText(version, UpdatePackage::BuildPlatform(), program);
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(text.constData()),
                             static_cast<unsigned long long>(text.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature.toBase64() + "\n";
    }
    // Both buffers get their full size here, before the constructor's body runs, because libsodium
    // writes the keys into them without being told a length.
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
};

// The literal is split after \x7f because a hex escape takes in all the hex digits that follow it,
// and the E of ELF is one.
const QByteArray kOldProgram =
    "\x7f"
    "ELF old program";
const QByteArray kNewProgram = QByteArray(
                                   "\x7f"
                                   "ELF new program ") +
                               QByteArray(5000, 'n');

// GoogleTest builds a new fixture object for each test, so the keys, folders and recorders start
// afresh. G() is global and outlives them, hence the reset in SetUp.
class UpdateDutiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        G() = ProgramState{};
        G().gsLanguage = QStringLiteral("English");
        G().gsProgramVersion = QStringLiteral("1.0.3");
        // The server offers 1.0.4 while the running program is 1.0.3, so a test that changes
        // nothing gets an offer.
        Put("Upgrade.inf", "1.0.4   0000100  0005016\r\n");
        Put("NewVersn.ex_", Gzip(kNewProgram));
        Put("NewVersn.sig", maker.Sign("1.0.4", kNewProgram));
        QFile program(ProgramPath());
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(kOldProgram);
    }
    void Put(const char* name, const QByteArray& bytes) {
        QFile f(QDir(serverFolder.path()).filePath(QLatin1String(name)));
        // A failed assertion leaves Put only, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QString ProgramPath() const { return QDir(programFolder.path()).filePath(QStringLiteral("Tolvane")); }
    QString InFolder(const char* name) const { return QDir(programFolder.path()).filePath(QLatin1String(name)); }
    // Gives settings with which a check succeeds; tests then spoil or shorten the one value they
    // are about. The two question intervals, two minutes and 45 seconds, are long enough that a
    // loopback transfer normally ends before the user would be asked whether to go on.
    UpdateSetup Setup(int port) const {
        UpdateSetup s;
        s.server.host = QStringLiteral("127.0.0.1:%1").arg(port);
        s.server.login = QStringLiteral("updates");
        s.server.password = kPassword;
        s.server.deadlineMs = 20000;
        s.server.allowPlainFtp = true;  // the fixture's server offers no TLS
        s.publicKey = QString::fromLatin1(maker.publicKey.toBase64());
        s.downloadQuestionMs = 120000;
        s.expansionQuestionMs = 45000;
        s.programFolder = programFolder.path();
        s.programPath = ProgramPath();
        return s;
    }
    // A missing file reads as an empty array, just like an empty one, so tests that need a file to
    // be absent ask QFile::exists instead.
    QByteArray Read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The password appears in no file of the program folder and in no message.
    void ExpectPasswordNowhere(const ScriptedAnswerer& answers) const {
        // Hidden files and subfolders are searched as well, so a lock file or a leftover of the
        // download would be caught too.
        QDirIterator it(programFolder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            EXPECT_FALSE(Read(it.next()).contains(kPassword.toUtf8())) << it.filePath().toStdString();
        }
        for (const ShownMessage& m : answers.messages) {
            EXPECT_FALSE(m.text.contains(kPassword) || m.title.contains(kPassword));
        }
    }

    KeyPair maker;
    QTemporaryDir serverFolder;
    QTemporaryDir programFolder;
    RecordingServer server;
    FakeProcessLauncher launcher;
    WatchedCalendar calendar;
};

TEST_F(UpdateDutiesTest, ANewerVersionIsOfferedDownloadedVerifiedAndInstalled) {
    FtpServer ftp(serverFolder.path());
    ASSERT_NE(ftp.port, 0);
    UpdateDuties duties(server, launcher, Setup(ftp.port));
    ScriptedAnswerer answers;
    // Answers are given in the order of the messages: Yes to the offer, OK to the completion.
    answers.Click(QStringLiteral("Yes")).Click(QStringLiteral("OK"));
    // Set to -1 beforehand so that the check's effect can be seen: it goes back to 0 when the
    // program carries on, and is still -1 after a successful download, when the program is about
    // to end.
    calendar.miExitAllProcedures() = -1;
    duties.CheckForNewerVersion(calendar);

    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "For your information!...");
    EXPECT_EQ(answers.messages[0].buttons, 4);
    EXPECT_EQ(answers.messages[0].picture, kPictureInforming);
    EXPECT_TRUE(answers.messages[0].text.endsWith("Note: This could take a few minutes."));
    EXPECT_EQ(answers.messages[1].title, "Operation completed!...");
    EXPECT_EQ(answers.messages[1].picture, kPictureCongratulating);
    EXPECT_EQ(answers.messages[1].text, QString::fromUtf8("Version 1.0.4 of «Tolvane» was successfully downloaded and "
                                                          "installed.\n\n«Tolvane» will now be restarted..."));
    EXPECT_EQ(calendar.progress,
              QStringList({QString::fromUtf8("780 Accessing the Internet to see if a more recent version of «Tolvane» "
                                             "is now available!..."),
                           QString::fromUtf8("780 Downloading version 1.0.4 of «Tolvane»..."),
                           QString::fromUtf8("780 Decompressing version 1.0.4...")}));
    EXPECT_FALSE(calendar.shown);
    EXPECT_EQ(calendar.height, 465);
    EXPECT_TRUE(calendar.disabledDuringWork);
    // The order matters as well as the names: the version comes first, and the package and
    // signature are fetched only after the Yes.
    EXPECT_EQ(server.fetched, QStringList({"Upgrade.inf", "NewVersn.ex_", "NewVersn.sig"}));
    EXPECT_EQ(G().gsNewVersion, "1.0.4");
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_EQ(G().giInstallNewVersion, -1);
    EXPECT_EQ(calendar.miExitAllProcedures(), -1) << "the program only ends now";
    // At this point the new program lies unpacked beside the old one and nothing has been
    // restarted; the replacement waits for InstallNewVersion.
    EXPECT_EQ(Read(InFolder("NewVersn.exe")), kNewProgram);
    EXPECT_TRUE(launcher.restarts.isEmpty());
    ExpectPasswordNowhere(answers);

    // The running program is kept as OldTolvane.exe, NewVersn.exe takes its place and so
    // disappears under its own name, and one restart is requested.
    duties.InstallNewVersion(calendar);
    EXPECT_EQ(Read(InFolder("OldTolvane.exe")), kOldProgram);
    EXPECT_EQ(Read(ProgramPath()), kNewProgram);
    EXPECT_FALSE(QFile::exists(InFolder("NewVersn.exe")));
    EXPECT_EQ(launcher.restarts.size(), 1);
    EXPECT_TRUE(answers.Done());
}

TEST_F(UpdateDutiesTest, OfTwoInstancesAcceptingTheSameVersionOneInstallsAndTheOtherGivesUp) {
    FtpServer ftp(serverFolder.path());
    ASSERT_NE(ftp.port, 0);
    // Three instances started from the same folder, before any of them installed anything.
    UpdateDuties first(server, launcher, Setup(ftp.port));
    UpdateDuties second(server, launcher, Setup(ftp.port));
    UpdateDuties late(server, launcher, Setup(ftp.port));
    // A lost race and a replaced program are both reported with this same text, so the user isn't
    // told which of them it was.
    const QString interrupted = QString::fromUtf8(
        "The upgrading of «Tolvane» to version 1.0.4 has been interrupted! Version 1.0.3 will remain in use.");
    // Plays one user who says Yes and then OK, and returns the text of the second message, or an
    // empty one if there weren't exactly two. The flags are cleared first because the instances
    // share one G() here, and values left by one would be taken for the next one's result.
    auto accept = [&](UpdateDuties& duties) {
        G().giExitProgram = 0;
        G().giInstallNewVersion = 0;
        ScriptedAnswerer answers;
        answers.Click(QStringLiteral("Yes")).Click(QStringLiteral("OK"));
        calendar.miExitAllProcedures() = -1;
        duties.CheckForNewerVersion(calendar);
        EXPECT_TRUE(answers.Done());
        return answers.messages.size() == 2 ? answers.messages[1].text : QString();
    };

    EXPECT_TRUE(accept(first).startsWith(QString::fromUtf8("Version 1.0.4 of «Tolvane» was successfully")));
    const auto written = InstallLock::IdentityOf(InFolder("NewVersn.exe"));
    // Without this, two empty results would compare equal further down and prove nothing.
    ASSERT_TRUE(written);

    // The first holds the folder until its hand-over: the second writes nothing and stays as it is.
    EXPECT_EQ(accept(second), interrupted);
    EXPECT_EQ(G().giInstallNewVersion, 0);
    EXPECT_EQ(G().giExitProgram, 0);
    EXPECT_EQ(calendar.miExitAllProcedures(), 0);
    // Identity is compared rather than content, since both instances download the same bytes and a
    // rewritten file would look the same.
    EXPECT_EQ(InstallLock::IdentityOf(InFolder("NewVersn.exe")), written) << "the first one's file, untouched";
    // Called although this instance has nothing to install: it must neither replace the program
    // nor use the first one's NewVersn.exe.
    second.InstallNewVersion(calendar);
    EXPECT_EQ(Read(ProgramPath()), kOldProgram);
    EXPECT_TRUE(launcher.restarts.isEmpty());

    first.InstallNewVersion(calendar);
    EXPECT_EQ(Read(ProgramPath()), kNewProgram);
    EXPECT_EQ(Read(InFolder("OldTolvane.exe")), kOldProgram);
    EXPECT_EQ(launcher.restarts.size(), 1);
    // The lock taken here is a temporary that goes at the end of the statement, so it can't stand
    // in the way of the late instance.
    EXPECT_TRUE(InstallLock::Take(programFolder.path())) << "the lock ends with the hand-over";

    // One that finishes its download after the installation finds its program replaced: it installs
    // nothing again, and the copy of the previous program stays the previous program.
    EXPECT_EQ(accept(late), interrupted);
    late.InstallNewVersion(calendar);
    EXPECT_EQ(Read(ProgramPath()), kNewProgram);
    EXPECT_EQ(Read(InFolder("OldTolvane.exe")), kOldProgram);
    EXPECT_FALSE(QFile::exists(InFolder("NewVersn.exe")));
    EXPECT_EQ(launcher.restarts.size(), 1);
}

TEST_F(UpdateDutiesTest, ALockHeldOnTheFolderStopsTheInstallationBeforeItWritesAnything) {
    FtpServer ftp(serverFolder.path());
    ASSERT_NE(ftp.port, 0);
    // Held in a variable to the end of the test, so the folder is still locked during both the
    // check and the call to install.
    const std::unique_ptr<InstallLock> other = InstallLock::Take(programFolder.path());
    ASSERT_TRUE(other);
    UpdateDuties duties(server, launcher, Setup(ftp.port));
    ScriptedAnswerer answers;
    answers.Click(QStringLiteral("Yes")).Click(QStringLiteral("OK"));
    duties.CheckForNewerVersion(calendar);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[1].text.startsWith(QString::fromUtf8("The upgrading of «Tolvane» to version 1.0.4")));
    // The lock file comes from the lock taken above. Anything else beside the program would mean
    // that something had been written before the lock was tried.
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"NewVersn.lck", "Tolvane"}));
    EXPECT_EQ(G().giInstallNewVersion, 0);
    duties.InstallNewVersion(calendar);
    EXPECT_EQ(Read(ProgramPath()), kOldProgram);
    EXPECT_TRUE(launcher.restarts.isEmpty());
}

TEST_F(UpdateDutiesTest, TheFrenchCompletionAndANoToTheOffer) {
    FtpServer ftp(serverFolder.path());
    ASSERT_NE(ftp.port, 0);
    G().gsLanguage = QStringLiteral("French");
    {
        // The inner block ends the first instance and its scripted answers before the second pair
        // is created, so the Non can't reach the later offer.
        UpdateDuties duties(server, launcher, Setup(ftp.port));
        ScriptedAnswerer answers;
        answers.Click(QStringLiteral("Non"));
        calendar.miExitAllProcedures() = -1;
        duties.CheckForNewerVersion(calendar);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].buttons, 9);
        EXPECT_EQ(calendar.miExitAllProcedures(), 0);
        // After a refusal only the version file has been fetched.
        EXPECT_EQ(server.fetched, QStringList({"Upgrade.inf"}));
    }
    UpdateDuties duties(server, launcher, Setup(ftp.port));
    ScriptedAnswerer answers;
    answers.Click(QStringLiteral("Oui")).Click(QStringLiteral("OK"));
    duties.CheckForNewerVersion(calendar);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, QString::fromUtf8("Opération complétée!..."));
    EXPECT_EQ(answers.messages[1].text,
              QString::fromUtf8("La version 1.0.4 de «Tolvane» a été téléchargée et installée avec succès.\n\n"
                                "«Tolvane» va maintenant redémarrer..."));
}

TEST_F(UpdateDutiesTest, TheSameOrAnOlderVersionIsNotOfferedAndNothingIsFetched) {
    FtpServer ftp(serverFolder.path());
    ASSERT_NE(ftp.port, 0);
    // 1.0.10 shows that versions are compared number by number: as text it sorts before 1.0.4,
    // because 1 comes before 4, and the older version would be offered.
    for (const char* running : {"1.0.4", "1.0.10", "2.0.0"}) {
        // The recorder belongs to the fixture and would otherwise still hold the name from the
        // previous round.
        server.fetched.clear();
        G().gsProgramVersion = QLatin1String(running);
        UpdateDuties duties(server, launcher, Setup(ftp.port));
        ScriptedAnswerer answers;
        calendar.miExitAllProcedures() = -1;
        duties.CheckForNewerVersion(calendar);
        EXPECT_TRUE(answers.messages.isEmpty()) << running;
        EXPECT_EQ(server.fetched, QStringList({"Upgrade.inf"})) << running;
        EXPECT_EQ(calendar.miExitAllProcedures(), 0);
        EXPECT_FALSE(calendar.shown);
    }
}

TEST_F(UpdateDutiesTest, WithoutSettingsOrJustUpgradedThereIsNoConnection) {
    struct Case {
        const char* what;
        std::function<void(UpdateSetup&)> change;
    };
    const Case cases[] = {
        {"just upgraded", [](UpdateSetup&) { G().giJustUpgraded = -1; }},
        {"no host", [](UpdateSetup& s) { s.server.host.clear(); }},
        {"no key", [](UpdateSetup& s) { s.publicKey.clear(); }},
        {"malformed key", [](UpdateSetup& s) { s.publicKey = QStringLiteral("c2hvcnQ="); }},
        {"no folder to write", [](UpdateSetup& s) { s.programFolder = QStringLiteral("/nonexistent/tolvane"); }},
    };
    for (const Case& c : cases) {
        // Undoes the first case, whose flag would otherwise stop the check by itself in all the
        // cases after it and hide what they test.
        G().giJustUpgraded = 0;
        // No server is started: an attempt to connect would already show as a name in
        // server.fetched.
        UpdateSetup setup = Setup(1);
        c.change(setup);
        UpdateDuties duties(server, launcher, setup);
        ScriptedAnswerer answers;
        calendar.miExitAllProcedures() = -1;
        duties.CheckForNewerVersion(calendar);
        EXPECT_TRUE(server.fetched.isEmpty()) << c.what;
        // Not even the line about accessing the Internet appears, so the settings are judged
        // before any work is shown.
        EXPECT_TRUE(calendar.progress.isEmpty()) << c.what;
        EXPECT_EQ(calendar.miExitAllProcedures(), 0) << c.what;
    }
}

TEST_F(UpdateDutiesTest, BadPackagesShowTheInterruptionAndLeaveTheProgramUnchanged) {
    KeyPair other;
    QByteArray tampered = kNewProgram;
    // Index 20 lies in the run of n's, past the 17 bytes of the opening text, so one byte changes
    // and the length stays the same.
    tampered[20] = 'X';
    struct Case {
        const char* what;
        QByteArray package;
        QByteArray signature;  // empty: no signature file on the server
    };
    // Each package fails for a reason of its own. The tampered one is sound gzip with a genuine
    // signature, but for other bytes; the one with another key is signed correctly by the wrong
    // maker. Losing 20 bytes costs the gzip its 8-byte trailer and some data before it. The zeros
    // expand to one byte over the limit although they compress to very little, so the download's
    // size doesn't give them away. The last signature has 32 bytes instead of 64.
    const Case cases[] = {
        {"tampered", Gzip(tampered), maker.Sign("1.0.4", kNewProgram)},
        {"unsigned", Gzip(kNewProgram), {}},
        {"another key", Gzip(kNewProgram), other.Sign("1.0.4", kNewProgram)},
        {"truncated gzip", Gzip(kNewProgram).chopped(20), maker.Sign("1.0.4", kNewProgram)},
        {"zeros past the limit", Gzip(QByteArray(UpdatePackage::kMaxBytes + 1, '\0')),
         maker.Sign("1.0.4", kNewProgram)},
        {"a short signature", Gzip(kNewProgram), QByteArray(32, 'A').toBase64()},
    };
    FtpServer ftp(serverFolder.path());
    ASSERT_NE(ftp.port, 0);
    for (const Case& c : cases) {
        Put("NewVersn.ex_", c.package);
        // Removes the signature left by SetUp or by the previous case; the unsigned case would
        // otherwise find one.
        QFile::remove(QDir(serverFolder.path()).filePath("NewVersn.sig"));
        if (!c.signature.isEmpty()) {
            Put("NewVersn.sig", c.signature);
        }
        G().giExitProgram = 0;
        G().giInstallNewVersion = 0;
        UpdateDuties duties(server, launcher, Setup(ftp.port));
        ScriptedAnswerer answers;
        answers.Click(QStringLiteral("Yes")).Click(QStringLiteral("OK"));
        calendar.miExitAllProcedures() = -1;
        duties.CheckForNewerVersion(calendar);
        ASSERT_EQ(answers.messages.size(), 2) << c.what;
        EXPECT_EQ(answers.messages[1].text,
                  QString::fromUtf8("The upgrading of «Tolvane» to version 1.0.4 has been interrupted! Version 1.0.3 "
                                    "will remain in use."))
            << c.what;
        EXPECT_EQ(answers.messages[1].picture, kPictureWarning);
        EXPECT_FALSE(QFile::exists(InFolder("NewVersn.exe"))) << c.what;
        EXPECT_EQ(G().giInstallNewVersion, 0) << c.what;
        EXPECT_EQ(G().giExitProgram, 0) << c.what;
        EXPECT_EQ(calendar.miExitAllProcedures(), 0) << c.what;
        EXPECT_FALSE(calendar.shown) << c.what;
        // Installing is tried even after the failure, to show that a refused package can't reach
        // the program by this way either.
        duties.InstallNewVersion(calendar);
        EXPECT_EQ(Read(ProgramPath()), kOldProgram) << c.what;
        EXPECT_TRUE(launcher.restarts.isEmpty()) << c.what;
    }
}

TEST_F(UpdateDutiesTest, NoAtTheDownloadQuestionAbortsAndLeavesNothing) {
    // Random bytes hardly compress, so the package stays near 400,000 bytes and the throttled
    // transfer outlasts several questions. The fixed seed gives the same bytes on each run, and
    // fillRange counts 32-bit words, hence the division by 4.
    QByteArray noise(400000, '\0');
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    Put("NewVersn.ex_", Gzip(noise));
    FtpServer ftp(serverFolder.path(), {QStringLiteral("--throttle"), QStringLiteral("50000")});
    ASSERT_NE(ftp.port, 0);
    UpdateSetup setup = Setup(ftp.port);
    setup.downloadQuestionMs = 300;
    UpdateDuties duties(server, launcher, setup);
    ScriptedAnswerer answers;
    // Yes accepts the offer, the second Yes lets the download go on at the first question, No
    // stops it at the next, and OK closes the message about the interruption.
    answers.Click(QStringLiteral("Yes"))
        .Click(QStringLiteral("Yes"))
        .Click(QStringLiteral("No"))
        .Click(QStringLiteral("OK"));
    calendar.miExitAllProcedures() = -1;
    duties.CheckForNewerVersion(calendar);
    ASSERT_EQ(answers.messages.size(), 4);
    EXPECT_EQ(answers.messages[1].title, "Warning!...");
    EXPECT_TRUE(answers.messages[1].text.startsWith(
        QString::fromUtf8("The downloading of version 1.0.4 of «Tolvane» is still not completed.")));
    EXPECT_TRUE(answers.messages[3].text.startsWith(QString::fromUtf8("The upgrading of «Tolvane» to version 1.0.4")));
    EXPECT_EQ(server.fetched, QStringList({"Upgrade.inf", "NewVersn.ex_"})) << "stopped, never resumed";
    // Neither a partial download nor a lock file stays behind.
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Tolvane"}));
    EXPECT_EQ(G().giInstallNewVersion, 0);
    EXPECT_EQ(calendar.miExitAllProcedures(), 0);
    EXPECT_TRUE(answers.Done());
}

TEST_F(UpdateDutiesTest, AShortTransferIsReportedAndYesResumesIt) {
    QByteArray noise(40000, '\0');
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    const QByteArray program = QByteArray(
                                   "\x7f"
                                   "ELF ") +
                               noise;
    const QByteArray package = Gzip(program);
    Put("NewVersn.ex_", package);
    Put("NewVersn.sig", maker.Sign("1.0.4", program));
    // The package's real size goes into the version file, padded on the left with blanks to seven
    // places.
    Put("Upgrade.inf", QStringLiteral("1.0.4   %1  0040004\r\n").arg(package.size(), 7).toLatin1());
    FtpServer ftp(serverFolder.path());
    ASSERT_NE(ftp.port, 0);
    UpdateSetup setup = Setup(ftp.port);
    setup.downloadQuestionMs = 1000;  // long beside a loopback transfer of 40 kB: one question, after the break
    BreakingServer breaking;
    UpdateDuties duties(breaking, launcher, setup);
    ScriptedAnswerer answers;
    // Yes accepts the offer, the second Yes resumes after the break, and OK closes the completion
    // message.
    answers.Click(QStringLiteral("Yes")).Click(QStringLiteral("Yes")).Click(QStringLiteral("OK"));
    duties.CheckForNewerVersion(calendar);
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[1].title, "Warning!...");
    EXPECT_EQ(answers.messages[2].title, "Operation completed!...");
    ASSERT_GE(calendar.progress.size(), 3);
    // Same integer arithmetic as the text on screen: a package of 40,001 bytes breaks at 20,000,
    // and 2,000,000 / 40,001 gives 49, while an even size gives 50.
    const qsizetype percent = package.size() / 2 * 100 / package.size();
    EXPECT_EQ(calendar.progress[2],
              QString::fromUtf8("780 Downloading version 1.0.4 of «Tolvane»...\n%1% downloaded").arg(percent));
    // Entry 0 belongs to Upgrade.inf, so the package's two fetches are entries 1 and 2: one from
    // the start, one from the half already held.
    EXPECT_EQ(breaking.resumedFrom.mid(1, 2), QList<qsizetype>({0, package.size() / 2}));
    // Shows that the two parts were joined without a gap or an overlap, since the signature covers
    // the whole program.
    EXPECT_EQ(Read(InFolder("NewVersn.exe")), program);
}

TEST_F(UpdateDutiesTest, ByDefaultAServerWithoutTlsEndsTheCheckSilentlyBeforeTheLogin) {
    QTemporaryDir logFolder;
    // Kept in a folder of its own, apart from the served files and the program folder.
    const QString log = QDir(logFolder.path()).filePath("commands.log");
    FtpServer ftp(serverFolder.path(), {QStringLiteral("--log"), log});
    ASSERT_NE(ftp.port, 0);
    UpdateSetup setup = Setup(ftp.port);
    // Takes the default from a fresh UpdateSetup instead of writing false, so the test fails if
    // that default is ever changed to allow plain FTP.
    setup.server.allowPlainFtp = UpdateSetup().server.allowPlainFtp;
    UpdateDuties duties(server, launcher, setup);
    ScriptedAnswerer answers;
    calendar.miExitAllProcedures() = -1;
    duties.CheckForNewerVersion(calendar);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(server.fetched, QStringList({"Upgrade.inf"}));
    EXPECT_TRUE(G().gsNewVersion.isEmpty());
    EXPECT_EQ(calendar.miExitAllProcedures(), 0);
    EXPECT_FALSE(calendar.shown);
    const QStringList asked = QString::fromLatin1(Read(log)).split('\n', Qt::SkipEmptyParts);
    // AUTH is the FTP command that asks for TLS. Finding it without USER or PASS shows that the
    // client tried for an encrypted connection and, when refused, gave up before sending name or
    // password.
    EXPECT_TRUE(asked.contains("AUTH"));
    EXPECT_FALSE(asked.contains("USER") || asked.contains("PASS")) << asked.join(' ').toStdString();
}

TEST_F(UpdateDutiesTest, AServerThatNeverAnswersShowsNothingWithinTheDeadline) {
    // A listening socket that never speaks FTP.
    QProcess silent;
    silent.setProgram(QStringLiteral("/usr/bin/python3"));
    silent.setArguments(
        {QStringLiteral("-c"), QStringLiteral("import socket,sys\ns=socket.socket();s.bind(('127.0.0.1',0));s.listen();"
                                              "print('port',s.getsockname()[1],flush=True);sys.stdin.read()")});
    silent.start();
    // The work is in the condition: it waits until a whole line has arrived, or gives up after ten
    // seconds without output, in which case the port reads as 0.
    while (!silent.canReadLine() && silent.waitForReadyRead(10000)) {
    }
    const int port = silent.readLine().trimmed().mid(5).toInt();
    ASSERT_NE(port, 0);
    UpdateSetup setup = Setup(port);
    // Half a second instead of the fixture's twenty, so the test doesn't have to sit out the long
    // deadline.
    setup.server.deadlineMs = 500;
    UpdateDuties duties(server, launcher, setup);
    ScriptedAnswerer answers;
    calendar.miExitAllProcedures() = -1;
    duties.CheckForNewerVersion(calendar);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(server.fetched, QStringList({"Upgrade.inf"}));
    EXPECT_EQ(calendar.miExitAllProcedures(), 0);
    EXPECT_FALSE(calendar.shown);
    // Ends the script's read of its input, and with it the process.
    silent.closeWriteChannel();
    silent.waitForFinished(5000);
}

}  // namespace
