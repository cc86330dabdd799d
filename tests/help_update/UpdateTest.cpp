/*
 * Tests an update from the server's description line to the replaced program file. Tables of lines
 * and version pairs drive ReadUpgradeInfo and IsNewerVersion, while KeyPair and Gzip build the
 * signed packages that the refusal table spoils in different ways. The Installation fixture then
 * writes an unpacked version beside an old program and runs the hand-over with a fake launcher.
 * The signature is checked when a package is expanded and again at installation, because the file
 * may change in between.
 */
#include <gtest/gtest.h>

#include <sodium.h>
#include <zlib.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "help_update/UpdateInstallation.h"
#include "help_update/UpdatePackage.h"
#include "help_update/UpgradeInfo.h"
#include "support/Fakes.h"

namespace {

using namespace UpdatePackage;

// ---- Upgrade.inf ----

TEST(UpgradeInf, TheVersionAndTheTwoSizesAreReadAsTheLayoutSays) {
    // In a well-formed line, counting from 1, the sizes fill characters 9 to 15 and 18 to 24:
    // 1.0.4 and three spaces take eight, 0123456 ends at 15, and two spaces lead to 2345678.
    // Leading spaces and later lines do not count, and a size that is not a number reads as 0.
    struct Case {
        const char* line;
        const char* version;
        qint32 download, expanded;
    } cases[] = {
        {"1.0.4   0123456  2345678", "1.0.4", 123456, 2345678},
        {"   1.0.4   0123456  2345678\r\nsecond line", "1.0.4", 123456, 2345678},
        {"1.0.10  0123456  2345678", "1.0.10", 123456, 2345678},
        {"", "", 0, 0},
        {"1.0", "1.0", 0, 0},
        {"1.0.4.5 0123456  2345678", "1.0.4.5", 123456, 2345678},
        {"-1.0.4  0123456  2345678", "-1.0.4", 123456, 2345678},
        {"1.0.4,  0123456  2345678", "1.0.4", 0, 0},  // the field ends at the comma
        {"1.0.4   abcdefg  xyz1234", "1.0.4", 0, 0},
        {"1.0.4                   ", "1.0.4", 0, 0},
        {"1.0.4   0000042", "1.0.4", 42, 42},  // shorter than 16: the last seven twice
        {"1.0.4 x 12", "1.0.4", 0, 0},
    };
    for (const Case& c : cases) {
        const UpgradeInfo info = ReadUpgradeInfo(c.line);
        EXPECT_EQ(info.version, c.version) << c.line;
        EXPECT_EQ(info.downloadSize, c.download) << c.line;
        EXPECT_EQ(info.expandedSize, c.expanded) << c.line;
    }
    // Ten thousand nines follow the first size, but only seven digits are taken for the second,
    // hence 9999999 and no overflow of the 32-bit field.
    const UpgradeInfo longLine = ReadUpgradeInfo(QByteArray("1.2.3   0000100") + QByteArray(10000, '9'));
    EXPECT_EQ(longLine.version, "1.2.3");
    EXPECT_EQ(longLine.downloadSize, 100);
    EXPECT_EQ(longLine.expandedSize, 9999999);
}

// Parts compare as numbers, so 1.0.10 beats 1.0.9 although it sorts lower as text. An offered
// version needs exactly three numeric parts; a missing, extra, empty, negative or non-numeric one
// means no offer, and so does an empty running version.
TEST(UpgradeInf, OnlyAStrictlyNewerWellFormedVersionIsOffered) {
    struct Case {
        const char* offered;
        const char* running;
        bool offer;
    } cases[] = {
        {"1.0.4", "1.0.3", true},   {"1.0.10", "1.0.9", true},  {"2.0.0", "1.9.9", true}, {"1.0.3", "1.0.3", false},
        {"0.9.9", "1.0.3", false},  {"1.0.2", "1.0.10", false}, {"1.0", "1.0.3", false},  {"1.0.4.5", "1.0.3", false},
        {"-1.0.4", "1.0.3", false}, {"1.0.a", "1.0.3", false},  {"", "1.0.3", false},     {"1.0.4", "", false},
        {"1..4", "1.0.3", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewerVersion(c.offered, c.running), c.offer) << c.offered << " over " << c.running;
    }
}

// ---- Packages ----

QByteArray Gzip(const QByteArray& data) {
    z_stream z{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own. The
    // zeroed stream selects the default allocator.
    EXPECT_EQ(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound covers the worst case, so a single Z_FINISH call can end the stream; with too
    // little room deflate would not return Z_STREAM_END. The unused tail is cut off afterwards.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(data.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.truncate(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

// A fresh signing pair for each instance, so two of them can play the maker and a stranger. The
// member initialisers size both buffers before the constructor body fills them.
struct KeyPair {
    KeyPair() {
        // sodium_init returns 1 when it has already run, so a second pair passes too; only -1 is a
        // failure.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    // The signature file the server holds: one line of base64.
    QByteArray Sign(const QString& version, const QByteArray& program, const QString& platform = BuildPlatform()) {
        // The version and platform are part of the signed text, so a signature cannot be carried
        // over to another version or platform with the same bytes.
        const QByteArray text = SignedText(version, platform, program);
        QByteArray signature(crypto_sign_BYTES, '\0');
        // A detached signature always has 64 bytes, so its length is not asked for; base64 makes
        // it 88 characters before the newline.
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(text.constData()),
                             static_cast<unsigned long long>(text.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature.toBase64() + "\n";
    }
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
};

// The literal is split after \x7f because the E that follows is a hex digit and would be read into
// the escape. The whole is 17 + 5000 = 5017 bytes.
const QByteArray kProgram = QByteArray(
                                "\x7f"
                                "ELF new program ") +
                            QByteArray(5000, 'x');

TEST(UpdatePackageCheck, ASignedPackageExpandsToTheProgram) {
    KeyPair maker;
    const auto program = ExpandAndVerify(Gzip(kProgram), maker.Sign("1.0.4", kProgram), "1.0.4", maker.publicKey);
    ASSERT_TRUE(program.has_value());
    EXPECT_EQ(*program, kProgram);
}

TEST(UpdatePackageCheck, BadPackagesAreRefused) {
    KeyPair maker;
    KeyPair stranger;
    const QByteArray gz = Gzip(kProgram);
    const QByteArray good = maker.Sign("1.0.4", kProgram);
    QByteArray altered = kProgram;
    // Index 10 is the r of "program", so one byte differs and the length stays the same.
    altered[10] = 'X';
    // The gzip format lets members follow one another, but a package must be exactly one.
    QByteArray secondMember = gz + Gzip("more");
    // Decodes properly, but to 32 bytes where a signature has 64.
    const QByteArray shortSignature = QByteArray(32, 's').toBase64();
    struct Case {
        const char* what;
        QByteArray package, signature;
        QString version;
    } cases[] = {
        {"truncated gzip", gz.left(gz.size() / 2), good, "1.0.4"},
        {"not gzip at all", kProgram, good, "1.0.4"},
        {"expands beyond the limit", Gzip(QByteArray(kMaxBytes + 1, '\0')), good, "1.0.4"},
        {"data after the member", gz + "trailing", good, "1.0.4"},
        {"a second member", secondMember, good, "1.0.4"},
        {"signed with another key", gz, stranger.Sign("1.0.4", kProgram), "1.0.4"},
        {"altered and recompressed", Gzip(altered), good, "1.0.4"},
        {"relabelled as another version", gz, good, "1.0.5"},
        {"built for another platform", gz, maker.Sign("1.0.4", kProgram, "windows-i386"), "1.0.4"},
        {"signature of the wrong length", gz, shortSignature, "1.0.4"},
        {"no signature", gz, "", "1.0.4"},
        {"signature not base64", gz, "!!!!", "1.0.4"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ExpandAndVerify(c.package, c.signature, c.version, maker.publicKey).has_value()) << c.what;
    }
    EXPECT_TRUE(ExpandAndVerify(gz, good, "1.0.4", maker.publicKey).has_value()) << "the good one still holds";
}

TEST(UpdatePackageCheck, ThePublicKeyIsThirtyTwoBytesOfBase64) {
    KeyPair maker;
    EXPECT_EQ(DecodePublicKey(QString::fromLatin1(maker.publicKey.toBase64())), maker.publicKey);
    EXPECT_FALSE(DecodePublicKey("").has_value());
    EXPECT_FALSE(DecodePublicKey("not base64 !").has_value());
    // 31 bytes decode without trouble but are one short of a key.
    EXPECT_FALSE(DecodePublicKey(QString::fromLatin1(QByteArray(31, 'k').toBase64())).has_value());
}

TEST(UpdatePackageCheck, TheSizeLimitCountsTheExpandedBytes) {
    // Exactly kMaxBytes is accepted, while the refusal table holds the case one byte above. The
    // second argument below replaces that limit: three bytes against 2 fail.
    const QByteArray exact(kMaxBytes, 'a');
    const auto expanded = ExpandGzip(Gzip(exact));
    ASSERT_TRUE(expanded.has_value());
    EXPECT_EQ(expanded->size(), kMaxBytes);
    EXPECT_FALSE(ExpandGzip(Gzip("abc"), 2).has_value());
}

// ---- The hand-over ----

class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        program = QDir(dir.path()).filePath("Tolvane");
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOld);
    }
    // A missing or unreadable file reads as empty, which matches neither the old program nor the
    // new one.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString In(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }

    const QByteArray kOld = "old program bytes";
    QTemporaryDir dir;
    QString program;
    KeyPair maker;
    FakeProcessLauncher launcher;
};

TEST_F(Installation, TheVerifiedVersionReplacesTheProgramAndStartsOnce) {
    ASSERT_TRUE(UpdateInstallation::WriteNewVersion(dir.path(), kProgram));
    EXPECT_TRUE(QFileInfo(In("NewVersn.exe")).isExecutable());
    // Only the version and signature are handed to the installation; it has to take the program's
    // bytes from NewVersn.exe in the folder.
    const UpdateInstallation::VerifiedVersion verified{"1.0.4", maker.Sign("1.0.4", kProgram)};

    const auto r = UpdateInstallation::Install(dir.path(), program, verified, maker.publicKey, launcher);
    EXPECT_EQ(r.outcome, UpdateInstallation::Outcome::Installed) << r.error.toStdString();
    EXPECT_EQ(Read(In("OldTolvane.exe")), kOld);
    EXPECT_EQ(Read(program), kProgram);
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    EXPECT_FALSE(QFile::exists(In("NewVersn.exe")));
    EXPECT_EQ(launcher.restarts.size(), 1);
}

TEST_F(Installation, AFileChangedSinceItWasVerifiedIsNeverInstalled) {
    QByteArray swapped = kProgram;
    // Byte 20 lies in the run of x, so the file keeps its length and differs from the signed
    // program in one byte.
    swapped[20] = 'Z';
    ASSERT_TRUE(UpdateInstallation::WriteNewVersion(dir.path(), swapped));
    const UpdateInstallation::VerifiedVersion verified{"1.0.4", maker.Sign("1.0.4", kProgram)};

    const auto r = UpdateInstallation::Install(dir.path(), program, verified, maker.publicKey, launcher);
    EXPECT_EQ(r.outcome, UpdateInstallation::Outcome::NotInstalled);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(Read(program), kOld);
    // The old program was not moved aside, and the file that failed the check is deleted, so a
    // later run cannot pick it up.
    EXPECT_FALSE(QFile::exists(In("OldTolvane.exe")));
    EXPECT_FALSE(QFile::exists(In("NewVersn.exe")));
    EXPECT_TRUE(launcher.restarts.isEmpty());
}

TEST_F(Installation, NothingToInstallOrAFailedRestartIsReported) {
    const UpdateInstallation::VerifiedVersion verified{"1.0.4", maker.Sign("1.0.4", kProgram)};
    auto r = UpdateInstallation::Install(dir.path(), program, verified, maker.publicKey, launcher);
    EXPECT_EQ(r.outcome, UpdateInstallation::Outcome::NotInstalled) << "no NewVersn.exe";
    EXPECT_EQ(Read(program), kOld);

    ASSERT_TRUE(UpdateInstallation::WriteNewVersion(dir.path(), kProgram));
    launcher.succeed = false;
    r = UpdateInstallation::Install(dir.path(), program, verified, maker.publicKey, launcher);
    // The swap is finished before the restart is tried, and a failed restart does not undo it: the
    // new program stays, with the old one kept as OldTolvane.exe.
    EXPECT_EQ(r.outcome, UpdateInstallation::Outcome::RestartFailed);
    EXPECT_EQ(Read(program), kProgram);
    EXPECT_EQ(Read(In("OldTolvane.exe")), kOld);
}

}  // namespace
