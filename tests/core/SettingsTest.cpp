/*
 * Checks how the settings file is created, completed and read back. WriteDefaultsIfMissing() makes
 * the file where there is none, adds the plain FTP switch to one that lacks it, and otherwise
 * leaves the contents as they are; Load() then turns the file into values. Each case works in its
 * own temporary folder, so no file is carried from one to the next.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Settings.h"

TEST(Settings, DefaultsAreWrittenOnceWithOwnerOnlyRights) {
    QTemporaryDir dir;
    ASSERT_TRUE(Settings::WriteDefaultsIfMissing(dir.path(), "the-default-key"));
    const QString path = QDir(dir.path()).filePath("Tolvane.ini");
    // The mask keeps the read bits of group and others, and both must be off; the owner's own bits
    // do not matter here.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), 0);
    const Settings s = Settings::Load(dir.path());
    EXPECT_EQ(s.databaseKey, "the-default-key");
    EXPECT_EQ(s.administratorId, "ADMIN");
    EXPECT_EQ(s.initialAdministratorPassword.size(), 10);
    EXPECT_EQ(s.startUpPauseMs, 5000);
    EXPECT_EQ(s.cloneRowPauseMs, 350);
    EXPECT_TRUE(s.updateHost.isEmpty());
    EXPECT_TRUE(s.supportAddress.isEmpty());

    // A second call keeps the file as it is.
    ASSERT_TRUE(Settings::WriteDefaultsIfMissing(dir.path(), "another-key"));
    const Settings again = Settings::Load(dir.path());
    // The second call was given a different key, so a file written anew would show it here.
    EXPECT_EQ(again.databaseKey, "the-default-key");
    EXPECT_EQ(again.initialAdministratorPassword, s.initialAdministratorPassword);
}

TEST(Settings, TheSetUpAddsAllowPlainFtpAsNoToAFileThatLacksItAndChangesNothingElse) {
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;  // empty: unchanged
    };
    // The added line takes the line ends of the file: CRLF in the first case, LF in the second.
    // Where the section exists, the line goes directly under its heading; where it does not, the
    // unfinished last line is ended first and a blank line set before the new section.
    const Case cases[] = {
        {"an [Update] section without the key",
         "; the site's own note\r\n[Database]\r\nKey=site-key\r\n\r\n[Update]\r\nHost=ftp.example.org:2121\r\n"
         "Login=updates\r\n",
         "; the site's own note\r\n[Database]\r\nKey=site-key\r\n\r\n[Update]\r\nAllowPlainFtp=No\r\n"
         "Host=ftp.example.org:2121\r\nLogin=updates\r\n"},
        {"no [Update] section, no final line end", "[Database]\nKey=site-key",
         "[Database]\nKey=site-key\n\n[Update]\nAllowPlainFtp=No\n"},
        {"a site that allows plain FTP", "[Database]\nKey=site-key\n[Update]\nAllowPlainFtp=Yes\n", {}},
        {"a site that refuses it", "[Database]\nKey=site-key\n[Update]\nAllowPlainFtp=No\n", {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("Tolvane.ini");
        {
            // The inner block closes the file, so its bytes are on disk before the settings code
            // opens the same path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.before);
        }
        ASSERT_TRUE(Settings::WriteDefaultsIfMissing(dir.path(), "the-default-key")) << c.what;
        // Run a second time to show that the line added by the first call is found again and not
        // added twice.
        ASSERT_TRUE(Settings::WriteDefaultsIfMissing(dir.path(), "the-default-key")) << c.what;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.after.isEmpty() ? c.before : c.after) << c.what;
        const Settings s = Settings::Load(dir.path());
        EXPECT_EQ(s.databaseKey, "site-key") << c.what;
        EXPECT_EQ(s.updateAllowPlainFtp, c.before.contains("AllowPlainFtp=Yes")) << c.what;
        // The rights are checked where the file was rewritten; the unchanged files keep those they
        // got when the test made them.
        if (!c.after.isEmpty()) {
            EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), 0) << c.what;
        }
    }
}

TEST(Settings, PlainFtpIsAllowedOnlyByYes) {
    // Letter case is ignored, but other ways of saying yes, such as "true" and "1", count as a
    // refusal.
    for (const auto& [value, allowed] : std::initializer_list<std::pair<const char*, bool>>{
             {"Yes", true}, {"yes", true}, {"No", false}, {"", false}, {"true", false}, {"1", false}}) {
        QTemporaryDir dir;
        QFile f(QDir(dir.path()).filePath("Tolvane.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Update]\nAllowPlainFtp=") + value + "\n");
        f.close();
        EXPECT_EQ(Settings::Load(dir.path()).updateAllowPlainFtp, allowed) << value;
    }
    QTemporaryDir fresh;
    ASSERT_TRUE(Settings::WriteDefaultsIfMissing(fresh.path(), "k"));
    QFile f(QDir(fresh.path()).filePath("Tolvane.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("AllowPlainFtp=No"));
    EXPECT_FALSE(Settings::Load(fresh.path()).updateAllowPlainFtp);
}
