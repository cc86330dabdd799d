#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Settings.h"

TEST(Settings, DefaultsAreWrittenOnceWithOwnerOnlyRights) {
    QTemporaryDir dir;
    ASSERT_TRUE(Settings::WriteDefaultsIfMissing(dir.path(), "the-default-key"));
    const QString path = QDir(dir.path()).filePath("Tolvane.ini");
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
    EXPECT_EQ(again.databaseKey, "the-default-key");
    EXPECT_EQ(again.initialAdministratorPassword, s.initialAdministratorPassword);
}
