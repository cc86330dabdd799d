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
    explicit FtpServer(const QString& folder, const QStringList& options = {}) {
        mProcess.setProgram(QStringLiteral("/usr/bin/python3"));
        mProcess.setArguments(QStringList{QStringLiteral(TOLVANE_SOURCE_PATH "/tests/fixtures/update/ftp_server.py"),
                                          folder, QStringLiteral("updates"), QStringLiteral("s3cret-pass")} +
                              options);
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start();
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
        mProcess.closeWriteChannel();
        if (!mProcess.waitForFinished(5000)) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }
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
    UpdateServerSettings Settings(int port) const {
        UpdateServerSettings s;
        s.host = QStringLiteral("127.0.0.1:%1").arg(port);
        s.login = QStringLiteral("updates");
        s.password = QStringLiteral("s3cret-pass");
        s.deadlineMs = 20000;
        return s;
    }
    QTemporaryDir serverFolder;
    QTemporaryDir certificateFolder;
    std::unique_ptr<UpdateServer> transfer = Platform::MakeRealUpdateServer();
};

TEST_F(UpdateTransfer, APlainServerHandsOverTheFileWithTheLogin) {
    FtpServer server(serverFolder.path());
    ASSERT_NE(server.port, 0);
    const FetchResult r = transfer->Fetch(Settings(server.port), "Upgrade.inf", 9999999);
    EXPECT_EQ(r.status, FetchResult::Status::Complete);
    EXPECT_EQ(r.data, "1.0.4   0123456  2345678\r\n");
    EXPECT_FALSE(r.encrypted) << "the server refused AUTH";
}

TEST_F(UpdateTransfer, ARefusedLoginAMissingFileOrNoServerFail) {
    FtpServer server(serverFolder.path());
    ASSERT_NE(server.port, 0);
    UpdateServerSettings wrong = Settings(server.port);
    wrong.password = QStringLiteral("guess");
    EXPECT_EQ(transfer->Fetch(wrong, "Upgrade.inf", 9999999).status, FetchResult::Status::Failed);
    EXPECT_EQ(transfer->Fetch(Settings(server.port), "Missing.inf", 9999999).status, FetchResult::Status::Failed);
    EXPECT_EQ(transfer->Fetch(Settings(server.port), "../Upgrade.inf", 9999999).status, FetchResult::Status::Failed);
    UpdateServerSettings none = Settings(1);
    EXPECT_EQ(transfer->Fetch(none, "Upgrade.inf", 9999999).status, FetchResult::Status::Failed);
    none.host.clear();
    EXPECT_EQ(transfer->Fetch(none, "Upgrade.inf", 9999999).status, FetchResult::Status::Failed);
}

TEST_F(UpdateTransfer, MoreThanTheLimitIsAborted) {
    FtpServer server(serverFolder.path());
    ASSERT_NE(server.port, 0);
    const FetchResult r = transfer->Fetch(Settings(server.port), "NewVersn.ex_", 1000);
    EXPECT_EQ(r.status, FetchResult::Status::TooLarge);
    EXPECT_LE(r.data.size(), 1000);
}

TEST_F(UpdateTransfer, TheLoginTravelsOverTlsWithATrustedCertificateAndAnUntrustedOneFails) {
    FtpServer server(serverFolder.path(), {QStringLiteral("--tls"), certificateFolder.path()});
    ASSERT_NE(server.port, 0);
    UpdateServerSettings s = Settings(server.port);
    s.trustedCertificate = QDir(certificateFolder.path()).filePath("cert.pem");
    const FetchResult r = transfer->Fetch(s, "Upgrade.inf", 9999999);
    EXPECT_EQ(r.status, FetchResult::Status::Complete);
    EXPECT_TRUE(r.encrypted);
    EXPECT_EQ(r.data, "1.0.4   0123456  2345678\r\n");

    const FetchResult untrusted = transfer->Fetch(Settings(server.port), "Upgrade.inf", 9999999);
    EXPECT_EQ(untrusted.status, FetchResult::Status::Failed) << "never falls back to plain FTP";
    EXPECT_TRUE(untrusted.data.isEmpty());
}

TEST_F(UpdateTransfer, TheCallerStopsATransferAndResumesItLater) {
    FtpServer server(serverFolder.path(), {QStringLiteral("--throttle"), QStringLiteral("50000")});
    ASSERT_NE(server.port, 0);
    const FetchResult stopped =
        transfer->Fetch(Settings(server.port), "NewVersn.ex_", 9999999, {}, [](qint64 held) { return held == 0; });
    EXPECT_EQ(stopped.status, FetchResult::Status::Aborted);
    ASSERT_GT(stopped.data.size(), 0);
    ASSERT_LT(stopped.data.size(), 300000);

    const FetchResult resumed = transfer->Fetch(Settings(server.port), "NewVersn.ex_", 9999999, stopped.data);
    EXPECT_EQ(resumed.status, FetchResult::Status::Complete);
    EXPECT_EQ(resumed.data, QByteArray(300000, 'p'));
}

}  // namespace
