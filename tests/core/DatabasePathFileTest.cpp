/*
 * Checks the small text file that names the database's path: parsing raw bytes, writing a path and
 * reading it back, and reading files that are missing, empty or full of odd bytes. Failure is told
 * by the result, std::nullopt from reading and false from writing. The helpers touch the file
 * directly, so the tests can read content the writer would not produce and compare the written
 * bytes exactly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/DatabasePathFile.h"

namespace {

void WriteRaw(const QString& folder, const QByteArray& bytes) {
    QFile f(QDir(folder).filePath("DatabasePath.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadRaw(const QString& folder) {
    QFile f(QDir(folder).filePath("DatabasePath.txt"));
    // ASSERT_TRUE cannot stand in a function that returns a value, so a file that does not open
    // gives empty bytes and the caller's comparison fails.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

}  // namespace

TEST(DatabasePathText, TheFirstLineNamesThePath) {
    struct Case {
        QByteArray content;
        std::optional<QString> path;
    };
    // Blanks before the path are skipped, a quoted path ends at its closing quote, and an unclosed
    // one ends with the line. When the first line is empty, a path on the second is not taken.
    const Case cases[] = {
        {"D:\\Data\\Tolvane.mdb\r\n", "D:\\Data\\Tolvane.mdb"},
        {"\"D:\\Data\\Tolvane.mdb\"\r\n", "D:\\Data\\Tolvane.mdb"},
        {"  \t\"D:\\Data\\Tolvane.mdb\" trailing\r\n", "D:\\Data\\Tolvane.mdb"},
        // A comma stays part of the path: the program writes such paths itself.
        {"/srv/Payroll, 2026/Tolvane.mdb\r\n", "/srv/Payroll, 2026/Tolvane.mdb"},
        {"\"/srv/a,b/Tolvane.mdb\"", "/srv/a,b/Tolvane.mdb"},
        {"   /srv/data/Tolvane.mdb\nsecond line\n", "/srv/data/Tolvane.mdb"},
        {"\"/srv/unclosed/Tolvane.mdb\r\n", "/srv/unclosed/Tolvane.mdb"},
        {"/srv/Équipe/Tolvane.mdb\r\n", QString::fromUtf8("/srv/Équipe/Tolvane.mdb")},
        {"\xEF\xBB\xBF/srv/bom/Tolvane.mdb\r\n", "/srv/bom/Tolvane.mdb"},
        // An 8-bit code page file from another workstation.
        {"C:\\\xC9quipe\\Tolvane.mdb\r\n", QString::fromUtf8("C:\\Équipe\\Tolvane.mdb")},
        {"", std::nullopt},
        {"\r\n/srv/second/Tolvane.mdb\r\n", std::nullopt},
        {"   \r\n", std::nullopt},
        {"\"\"\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDatabasePathText(c.content), c.path) << c.content.toStdString();
    }
}

TEST(DatabasePathFile, WritingGivesOneLineEndedByCrLfThatReadsBackWhole) {
    QTemporaryDir dir;
    // The reader skips blanks before a bare path, so the path with a leading blank comes back
    // whole only if the writer protects it.
    const QString paths[] = {"/srv/data/Tolvane.mdb", "/srv/Payroll, 2026/Tolvane.mdb",
                             QString::fromUtf8("/home/zoé/Tolvane.mdb"), " /leading blank/Tolvane.mdb",
                             "\"quoted/Tolvane.mdb"};
    for (const QString& path : paths) {
        if (path.startsWith('"')) {
            // A leading quote cannot be quoted again: nothing is written, the old file stays.
            ASSERT_TRUE(WriteDatabasePathFile(dir.path(), "/before/Tolvane.mdb"));
            EXPECT_FALSE(WriteDatabasePathFile(dir.path(), path));
            EXPECT_EQ(ReadDatabasePathFile(dir.path()), "/before/Tolvane.mdb");
            continue;
        }
        ASSERT_TRUE(WriteDatabasePathFile(dir.path(), path)) << path.toStdString();
        EXPECT_EQ(ReadDatabasePathFile(dir.path()), path);
    }
    ASSERT_TRUE(WriteDatabasePathFile(dir.path(), "/srv/data/Tolvane.mdb"));
    EXPECT_EQ(ReadRaw(dir.path()), "/srv/data/Tolvane.mdb\r\n");
    // A line break would cut the path short at the next reading.
    EXPECT_FALSE(WriteDatabasePathFile(dir.path(), "/two\nlines/Tolvane.mdb"));
    EXPECT_EQ(ReadRaw(dir.path()), "/srv/data/Tolvane.mdb\r\n") << "a refused path leaves the file as it was";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"DatabasePath.txt"}) << "no temporary left";
}

TEST(DatabasePathFile, AMissingEmptyOrFolderFileCountsAsMissing) {
    QTemporaryDir dir;
    EXPECT_EQ(ReadDatabasePathFile(dir.path()), std::nullopt);
    WriteRaw(dir.path(), "");
    EXPECT_EQ(ReadDatabasePathFile(dir.path()), std::nullopt);

    QTemporaryDir other;
    // A folder bearing the file's name can be neither read nor written as a file.
    ASSERT_TRUE(QDir(other.path()).mkdir("DatabasePath.txt"));
    EXPECT_EQ(ReadDatabasePathFile(other.path()), std::nullopt);
    EXPECT_FALSE(WriteDatabasePathFile(other.path(), "/srv/Tolvane.mdb"));
}

TEST(DatabasePathFile, AVeryLongOrBinaryFileIsReadWithoutHarm) {
    QTemporaryDir dir;
    WriteRaw(dir.path(), QByteArray(1 << 20, 'x'));
    const std::optional<QString> path = ReadDatabasePathFile(dir.path());
    ASSERT_TRUE(path.has_value());
    // The 1,048,576 letters have no line end; a path still comes back, cut to at most 65,536
    // characters.
    EXPECT_LE(path->size(), 64 * 1024);

    QByteArray blob;
    // As 37 is odd, 256 steps meet every byte value once. The first line feed comes at i = 83: 83
    // * 37 + 11 = 3082, and 3082 % 256 = 10.
    for (int i = 0; i < 4096; ++i) blob.append(static_cast<char>((i * 37 + 11) % 256));
    WriteRaw(dir.path(), blob);
    const std::optional<QString> read = ReadDatabasePathFile(dir.path());
    if (read) {
        EXPECT_FALSE(read->contains('\n') || read->contains('\r')) << "only the first line is taken";
    }
}
