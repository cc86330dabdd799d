/*
 * Checks the real update transfer against a scripted FTP server that each test starts as a child
 * process. The fixture fills a served folder with a short update description and a 300000-byte
 * package, and builds settings for the port the server printed. A test then fetches a file and
 * judges the FetchResult, in some tests together with the server's command log, which shows what
 * the client sent and not only what it returned.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/UpdateServer.h"

namespace {

// The fixture's FTP server on 127.0.0.1, on the port it picked; it stops with the test.
class FtpServer {
public:
    // Starts the script with the folder, login and password, then blocks until its first full line
    // of output. Settings repeats the same login and password, so the two places must change
    // together.
    explicit FtpServer(const QString& folder, const QStringList& options = {}) {
        mProcess.setProgram(QStringLiteral("/usr/bin/python3"));
        mProcess.setArguments(QStringList{QStringLiteral(TOLVANE_SOURCE_PATH "/tests/fixtures/update/ftp_server.py"),
                                          folder, QStringLiteral("updates"), QStringLiteral("s3cret-pass")} +
                              options);
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start();
        // Output can arrive in pieces, so a wake-up without a complete line goes back to waiting,
        // up to 10 seconds each time. Only the first complete line is looked at.
        while (mProcess.waitForReadyRead(10000)) {
            if (mProcess.canReadLine()) {
                const QByteArray line = mProcess.readLine().trimmed();
                if (line.startsWith("port ")) {
                    // Skips the five characters of the prefix: "port 40123" gives 40123.
                    port = line.mid(5).toInt();
                }
                break;
            }
        }
    }
    ~FtpServer() {
        // End of input tells the script to stop. After five seconds it is killed, and the second
        // wait makes sure it is gone before its QProcess is destroyed.
        mProcess.closeWriteChannel();
        if (!mProcess.waitForFinished(5000)) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }
    // Stays 0 when the server did not start or printed something else; the tests assert against
    // that before they fetch.
    int port = 0;

private:
    QProcess mProcess;
};

class UpdateTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        Put("Upgrade.inf", "1.0.4   0123456  2345678\r\n");
        Put("NewVersn.ex_", QByteArray(300000, 'p'));
    }
    void Put(const char* name, const QByteArray& bytes) {
        QFile f(QDir(serverFolder.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The installation's defaults: TLS required.
    UpdateServerSettings Settings(int port) const {
        UpdateServerSettings s;
        s.host = QStringLiteral("127.0.0.1:%1").arg(port);
        s.login = QStringLiteral("updates");
        s.password = QStringLiteral("s3cret-pass");
        s.deadlineMs = 20000;
        return s;
    }
    // A site whose server has no TLS and that said so.
    UpdateServerSettings PlainAllowed(int port) const {
        UpdateServerSettings s = Settings(port);
        s.allowPlainFtp = true;
        return s;
    }
    // The commands the fixture's server received, one name a line.
    QStringList Commands() const {
        QFile f(CommandLog());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }
    // Kept outside the served folder, so the log is not among the files being served.
    QString CommandLog() const { return QDir(logFolder.path()).filePath("commands.log"); }
    QTemporaryDir serverFolder;
    QTemporaryDir certificateFolder;
    QTemporaryDir logFolder;
    std::unique_ptr<UpdateServer> transfer = Platform::MakeRealUpdateServer();
};

TEST_F(UpdateTransfer, AServerWithoutTlsIsNeverSentTheLoginUnlessTheSiteAllowsIt) {
    FtpServer server(serverFolder.path(), {QStringLiteral("--log"), CommandLog()});
    ASSERT_NE(server.port, 0);
    const FetchResult refused = transfer->Fetch(Settings(server.port), "Upgrade.inf", 9999999);
    EXPECT_EQ(refused.status, FetchResult::Status::Failed);
    EXPECT_TRUE(refused.data.isEmpty());
    const QStringList asked = Commands();
    EXPECT_TRUE(asked.contains("AUTH")) << "the client reached the server and asked for TLS";
    EXPECT_FALSE(asked.contains("USER")) << asked.join(' ').toStdString();
    EXPECT_FALSE(asked.contains("PASS")) << asked.join(' ').toStdString();
    EXPECT_FALSE(asked.contains("RETR"));

    // Ties the PASS check below to the second fetch alone.
    QFile::remove(CommandLog());
    const FetchResult r = transfer->Fetch(PlainAllowed(server.port), "Upgrade.inf", 9999999);
    EXPECT_EQ(r.status, FetchResult::Status::Complete);
    EXPECT_EQ(r.data, "1.0.4   0123456  2345678\r\n");
    EXPECT_FALSE(r.encrypted) << "the server refused AUTH";
    EXPECT_TRUE(Commands().contains("PASS")) << "the plain transfer the site accepted";
}

TEST_F(UpdateTransfer, ARefusedLoginAMissingFileOrNoServerFail) {
    FtpServer server(serverFolder.path());
    ASSERT_NE(server.port, 0);
    // Plain FTP is allowed here, so each failure comes from the login, the name or the connection
    // and not from the missing TLS.
    UpdateServerSettings wrong = PlainAllowed(server.port);
    wrong.password = QStringLiteral("guess");
    EXPECT_EQ(transfer->Fetch(wrong, "Upgrade.inf", 9999999).status, FetchResult::Status::Failed);
    EXPECT_EQ(transfer->Fetch(PlainAllowed(server.port), "Missing.inf", 9999999).status, FetchResult::Status::Failed);
    EXPECT_EQ(transfer->Fetch(PlainAllowed(server.port), "../Upgrade.inf", 9999999).status,
              FetchResult::Status::Failed);
    // Nothing is expected to listen on port 1, so the connection itself fails; the cleared host
    // below covers settings without an address.
    UpdateServerSettings none = PlainAllowed(1);
    EXPECT_EQ(transfer->Fetch(none, "Upgrade.inf", 9999999).status, FetchResult::Status::Failed);
    none.host.clear();
    EXPECT_EQ(transfer->Fetch(none, "Upgrade.inf", 9999999).status, FetchResult::Status::Failed);
}

TEST_F(UpdateTransfer, MoreThanTheLimitIsAborted) {
    FtpServer server(serverFolder.path());
    ASSERT_NE(server.port, 0);
    // The package holds 300000 bytes against a limit of 1000. The transfer must end with a status
    // distinct from Failed and hand back at most those 1000 bytes.
    const FetchResult r = transfer->Fetch(PlainAllowed(server.port), "NewVersn.ex_", 1000);
    EXPECT_EQ(r.status, FetchResult::Status::TooLarge);
    EXPECT_LE(r.data.size(), 1000);
}

TEST_F(UpdateTransfer, TheLoginTravelsOverTlsWithATrustedCertificateAndAnUntrustedOneFails) {
    FtpServer server(serverFolder.path(),
                     {QStringLiteral("--tls"), certificateFolder.path(), QStringLiteral("--log"), CommandLog()});
    ASSERT_NE(server.port, 0);
    UpdateServerSettings s = Settings(server.port);
    // The server puts cert.pem into the folder it was given. Naming it here makes the client
    // accept that certificate, which Settings alone does not.
    s.trustedCertificate = QDir(certificateFolder.path()).filePath("cert.pem");
    const FetchResult r = transfer->Fetch(s, "Upgrade.inf", 9999999);
    EXPECT_EQ(r.status, FetchResult::Status::Complete);
    EXPECT_TRUE(r.encrypted);
    EXPECT_EQ(r.data, "1.0.4   0123456  2345678\r\n");
    const QStringList asked = Commands();
    EXPECT_LT(asked.indexOf("AUTH"), asked.indexOf("USER"));
    EXPECT_LT(asked.indexOf("PROT"), asked.indexOf("RETR")) << "the file itself comes over TLS too";

    // A certificate that does not verify is no server without TLS: even a site that allows plain FTP
    // never falls back to it.
    for (const UpdateServerSettings& untrustedBy : {Settings(server.port), PlainAllowed(server.port)}) {
        // Each round starts without a log, since the fetch with the accepted certificate did send
        // USER.
        QFile::remove(CommandLog());
        const FetchResult untrusted = transfer->Fetch(untrustedBy, "Upgrade.inf", 9999999);
        EXPECT_EQ(untrusted.status, FetchResult::Status::Failed) << untrustedBy.allowPlainFtp;
        EXPECT_TRUE(untrusted.data.isEmpty());
        EXPECT_FALSE(Commands().contains("USER")) << untrustedBy.allowPlainFtp;
    }
}

TEST_F(UpdateTransfer, TheCallerStopsATransferAndResumesItLater) {
    // Slowed down so that the callback gets its turn while the file is still incomplete.
    FtpServer server(serverFolder.path(), {QStringLiteral("--throttle"), QStringLiteral("50000")});
    ASSERT_NE(server.port, 0);
    // The callback receives the number of bytes held and returns whether to go on: true at 0,
    // false at the first report above 0. The empty fourth argument means there is nothing to
    // resume from.
    const FetchResult stopped =
        transfer->Fetch(PlainAllowed(server.port), "NewVersn.ex_", 9999999, {}, [](qint64 held) { return held == 0; });
    EXPECT_EQ(stopped.status, FetchResult::Status::Aborted);
    ASSERT_GT(stopped.data.size(), 0);
    ASSERT_LT(stopped.data.size(), 300000);

    // The bytes already held go in as the start of the file, and the result is the whole 300000
    // bytes rather than the remainder alone.
    const FetchResult resumed = transfer->Fetch(PlainAllowed(server.port), "NewVersn.ex_", 9999999, stopped.data);
    EXPECT_EQ(resumed.status, FetchResult::Status::Complete);
    EXPECT_EQ(resumed.data, QByteArray(300000, 'p'));
}

}  // namespace
