/*
 * Checks the encrypted database from the file upwards: opening it and telling bad files apart,
 * what a new one holds, the key, the command line tool, transactions, bound values, column types,
 * rows and errors. Most tests work on a TempDatabase of their own, so they can run in any order. A
 * failed opening throws DatabaseOpenError with the kind of failure, and a failed statement throws
 * DatabaseError with the engine's number and text. Where a lock matters, a second connection to
 * the same file plays the other workstation.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "core/Database.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

namespace {

// Turns the outcome of an opening into a value that can be compared, None when it succeeds. The
// opened database is not kept, so its connection does not linger into the next check.
OpenFailure FailureOpening(const QString& path, const QString& key) {
    try {
        Database::Open(path, key);
    } catch (const DatabaseOpenError& e) {
        return e.Failure();
    }
    return OpenFailure::None;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// A file made before some of the shipped indexes gets them at its next opening, its rows untouched.
// While another workstation is writing to it, it opens at once without them (no wait for the lock,
// no failure), and gets them at the opening after.
TEST(DatabaseOpening, AFileLackingShippedIndexesGetsThemOnceItCanBeWritten) {
    TempDatabase t;
    Rows::Employee(t.Db(), "2026", "Sales", "Roy", "Marc", "E-2");
    const QStringList shipped = TempDatabase::IndexNames(t.Db());
    ASSERT_GE(shipped.size(), 2);
    // Opened before the indexes are dropped, since an opening after that would put them back.
    std::shared_ptr<Database> other = Database::Open(t.Path(), TempDatabase::Key());
    for (const QString& name : shipped) {
        t.Db().Execute(QString("DROP INDEX %1").arg(name));
    }
    // Taken after the drop, to show later that adding the indexes changes no row.
    const QStringList contents = t.Contents();

    // Takes the write lock at once, while others may still read. The opening on the next line must
    // therefore succeed and find no indexes.
    other->Execute("BEGIN IMMEDIATE");
    EXPECT_TRUE(TempDatabase::IndexNames(*Database::Open(t.Path(), TempDatabase::Key())).isEmpty());
    // Frees the lock, so the next opening can write the indexes.
    other->Execute("ROLLBACK");

    EXPECT_EQ(TempDatabase::IndexNames(*Database::Open(t.Path(), TempDatabase::Key())), shipped);
    EXPECT_EQ(t.Contents(), contents);
    EXPECT_TRUE(t.IntegrityOk());
}

TEST(DatabaseOpening, BadFilesAreToldApartAndNothingIsCreated) {
    TempDatabase t;
    const QString dir = t.Folder();
    const QString missing = QDir(dir).filePath("missing.mdb");
    const QString empty = QDir(dir).filePath("empty.mdb");
    const QString text = QDir(dir).filePath("text.mdb");
    const QString truncated = QDir(dir).filePath("truncated.mdb");
    WriteFile(empty, {});
    WriteFile(text, QByteArray("this is not a database at all, just some text\n").repeated(100));
    {
        QFile whole(t.Path());
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        // The first 700 bytes are those of a real database, so only the missing rest gives the
        // file away.
        WriteFile(truncated, whole.read(700));
    }

    EXPECT_EQ(FailureOpening(missing, TempDatabase::Key()), OpenFailure::NotFound);
    // SQLite can create a file that is not there; a mistyped path must not leave a new, empty
    // database behind.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(FailureOpening(empty, TempDatabase::Key()), OpenFailure::NotADatabase);
    // SQLite takes a file of zero bytes for a new database, so this one has to be refused, and
    // without anything being written into it.
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_EQ(FailureOpening(text, TempDatabase::Key()), OpenFailure::NotADatabase);
    EXPECT_EQ(FailureOpening(truncated, TempDatabase::Key()), OpenFailure::NotADatabase);
    // With a wrong key the content decrypts to noise, so this cannot be told from a file that is
    // no database.
    EXPECT_EQ(FailureOpening(t.Path(), "another-key"), OpenFailure::NotADatabase);
    // The same file still opens with its own key after the failed attempt.
    EXPECT_EQ(FailureOpening(t.Path(), TempDatabase::Key()), OpenFailure::None);
}

TEST(DatabaseOpening, TheErrorTextNeverCarriesTheKey) {
    TempDatabase t;
    const QString secret = "s3cret-key-value";
    try {
        Database::Open(t.Path(), secret);
        FAIL() << "opened with the wrong key";
    } catch (const DatabaseOpenError& e) {
        // The text and what() are checked apart, as either may end up in a message or a log.
        EXPECT_FALSE(e.Text().contains(secret));
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(secret));
    }
}

TEST(NewDatabase, HoldsTheTemplateRowsConfigurationAndHelp) {
    TempDatabase t;
    EXPECT_EQ(t.Scalar("PRAGMA user_version").toInt(), 1);
    EXPECT_TRUE(t.IntegrityOk());
    for (const char* table : {"FiscalYear", "Departments", "Employees", "Categories", "EmployeeCategories",
                              "AttendanceRecords", "ArchivedAttendanceRecords"}) {
        SCOPED_TRACE(table);
        // One row, and its FiscalYear is the template mark: together the two checks show that the
        // table holds the template row and nothing else.
        EXPECT_EQ(t.Scalar(QString("SELECT count(*) FROM %1").arg(table)).toInt(), 1);
        EXPECT_EQ(t.Scalar(QString("SELECT FiscalYear FROM %1").arg(table)).toString(), "%%%%%");
    }
    EXPECT_EQ(t.Scalar("SELECT Category FROM Categories").toString(), "%%%%%");
    EXPECT_EQ(
        t.Scalar("SELECT count(*) FROM FiscalYear WHERE Active = 0 AND StartDate = 99999 AND EndDate = 99999").toInt(),
        1);
    EXPECT_EQ(t.Scalar("SELECT Active FROM Employees").toInt(), 0);
    EXPECT_EQ(t.Scalar("SELECT HolidayName FROM Holidays").toString(), "%%%%%");
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Security WHERE Username = '%%%%%' AND Password = '' AND FamilyName = ''")
                  .toInt(),
              1);
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Configuration").toInt(), 1);
    EXPECT_EQ(t.Scalar("SELECT Language FROM Configuration").toString(), "");
    EXPECT_EQ(t.Scalar("SELECT RestrictWithPassword FROM Configuration").toString(), "");
    EXPECT_EQ(t.Scalar("SELECT Background FROM Configuration").toLongLong(), 0x00C0FFFF);
    EXPECT_EQ(t.Scalar("SELECT Foreground FROM Configuration").toLongLong(), 128);
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Help").toInt(), 2);
    // No fiscal year, department, employee, category, user or holiday beyond the template rows.
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM FiscalYear WHERE FiscalYear <> '%%%%%'").toInt(), 0);
}

TEST(DatabaseKey, TheCommandLineClientNeedsTheKey) {
    TempDatabase t;
    // Feeds the script to the client's standard input. Closing the write channel tells the client
    // that the input has ended, so it can exit; otherwise the wait would last its full 30 seconds.
    // Both output streams are joined, because errors may come on the second.
    auto run = [&](const QString& script) {
        QProcess p;
        p.start("sqlcipher", {t.Path()});
        p.write(script.toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    };
    const QString without = run("SELECT count(*) FROM sqlite_master;\n");
    // Either wording of the refusal will do.
    EXPECT_TRUE(without.contains("not a database") || without.contains("encrypted")) << without.toStdString();
    // The key must be set before the first statement that reads the file. The prefix tells the
    // count from whatever else the client prints, and the name filter leaves out the engine's own
    // tables.
    const QString with = run(QString("PRAGMA key = '%1';\nSELECT 'tables:' || count(*) FROM sqlite_master WHERE type = "
                                     "'table' AND name NOT LIKE 'sqlite%';\n")
                                 .arg(TempDatabase::Key()));
    // Holidays and the ten tables listed in the column type test below make 11; a table added to
    // the schema changes this number.
    EXPECT_TRUE(with.contains("tables:11")) << with.toStdString();
}

TEST(DatabaseTool, InitKeepsExistingFilesAndRunsStatements) {
    QTemporaryDir dir;
    const QString tool = QStringLiteral(TOLVANE_TOOL_PATH);
    const QString keyFile = QDir(dir.path()).filePath("default.key");
    // The key file ends with a line feed, yet the database opens below with the bare key, so the
    // tool must not take the line end as part of it.
    WriteFile(keyFile, "tool-test-key\n");
    const QString folder = QDir(dir.path()).filePath("Tolvane");
    ASSERT_EQ(QProcess::execute(tool, {"init", folder, keyFile}), 0);
    const QString ini = QDir(folder).filePath("Tolvane.ini");
    const QString db = QDir(folder).filePath("Tolvane.mdb");
    ASSERT_TRUE(QFile::exists(ini));
    ASSERT_TRUE(QFile::exists(db));
    // The ini may be read or written by its owner alone: no such right for the group or for
    // others.
    EXPECT_EQ(QFile::permissions(ini) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              0);

    // A second set-up keeps both files.
    {
        // The block closes this connection before the tool runs again. The language serves as a
        // mark: it is empty in a new database, so finding English at the end shows that the second
        // set-up did not make the file anew.
        auto opened = Database::Open(db, "tool-test-key");
        opened->Execute("UPDATE Configuration SET Language = 'English'");
    }
    QFile iniFile(ini);
    ASSERT_TRUE(iniFile.open(QIODevice::ReadOnly));
    const QByteArray before = iniFile.readAll();
    iniFile.close();
    ASSERT_EQ(QProcess::execute(tool, {"init", folder, keyFile}), 0);
    ASSERT_TRUE(iniFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(iniFile.readAll(), before);

    QProcess p;
    // No key is passed here, only the database and the ini.
    p.start(tool, {"sql", db, ini, "SELECT Language FROM Configuration"});
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "English");
    EXPECT_EQ(QProcess::execute(tool, {"check", db, ini}), 0);
}

TEST(Transactions, AFailurePartWayLeavesNothing) {
    TempDatabase t;
    try {
        // Without a Commit, the transaction is undone when tx is destroyed, which happens as the
        // exception leaves the block. By the time the handler runs, both rows are gone.
        Transaction tx(t.Db());
        Rows::FiscalYear(t.Db(), "2026", 46023, 46387);
        Rows::Department(t.Db(), "2026", "Sales");
        // The two inserts before this one succeed, so there is something to undo.
        t.Db().Execute("INSERT INTO NoSuchTable VALUES (1)");
        tx.Commit();
        FAIL() << "the faulty statement did not fail";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.Text().contains("NoSuchTable"));
    }
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM FiscalYear WHERE FiscalYear = '2026'").toInt(), 0);
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Departments WHERE FiscalYear = '2026'").toInt(), 0);

    {
        // A new transaction on the same connection also shows that the failed one is no longer
        // open.
        Transaction tx(t.Db());
        Rows::FiscalYear(t.Db(), "2026", 46023, 46387);
        tx.Commit();
    }
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM FiscalYear WHERE FiscalYear = '2026'").toInt(), 1);
}

TEST(DatabaseBinding, ValuesThatDoNotMatchTheMarksFailInsteadOfFindingNothing) {
    TempDatabase t;
    Rows::Holiday(t.Db(), "New Year", 46023);
    const QString count = "SELECT count(*) FROM Holidays WHERE HolidayName = ? AND HolidayDate = ?";
    const QString remove = "DELETE FROM Holidays WHERE HolidayName = ? AND HolidayDate = ?";
    // None, one missing, one extra: an extra value once went unbound while the statement still ran.
    for (const QVariantList& params : {QVariantList{}, QVariantList{"New Year"}, QVariantList{"New Year", 46023, 1}}) {
        SCOPED_TRACE(params.size());
        // Reading and writing are tried separately, so both Query and Execute have to make the
        // check.
        for (const bool write : {false, true}) {
            try {
                if (write) {
                    t.Db().Execute(remove, params);
                } else {
                    t.Db().Query(count, params);
                }
                ADD_FAILURE() << "ran with the wrong number of values, write " << write;
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.Code(), 25);  // SQLITE_RANGE
                // The message names both counts. With one value given, it says 2 for the
                // statement's marks and 1 for the values.
                EXPECT_TRUE(e.Text().contains("statement: 2;")) << e.Text().toStdString();
                EXPECT_TRUE(e.Text().contains(QString("given: %1.").arg(params.size()))) << e.Text().toStdString();
            }
        }
    }
    // With two values the row is found, so none of the refused deletes removed it.
    EXPECT_EQ(t.Scalar(count, {"New Year", 46023}).toInt(), 1);
}

TEST(DatabaseColumnTypes, AListHandedOutStaysValidWhileOtherTablesAreLookedUp) {
    TempDatabase t;
    // Kept as a reference on purpose, with a copy beside it: the address shows whether the list
    // moved, the copy whether its content changed.
    const Database::Columns& holidays = t.Db().ColumnTypes("Holidays");
    const Database::Columns before = holidays;
    for (const char* table :
         {"Configuration", "FiscalYear", "Departments", "Employees", "Categories", "EmployeeCategories",
          "AttendanceRecords", "ArchivedAttendanceRecords", "Security", "Help"}) {
        // Ten more lookups make any store of these lists grow, which would move its elements if
        // they were not held at a fixed place.
        t.Db().ColumnTypes(table);
    }
    // The same list, found again in any case, not a copy that moved.
    ASSERT_EQ(&t.Db().ColumnTypes("HOLIDAYS"), &holidays);
    EXPECT_EQ(holidays, before);
    ASSERT_EQ(holidays.size(), 2u);
    // The type is given as the table declares it, in full, not reduced to the engine's storage
    // class.
    EXPECT_EQ(holidays[1], std::make_pair(QString("HolidayDate"), QString("DAYNUMBER INTEGER")));
}

// Rows give each value as the engine stores it, whether a column's text repeats the row before's
// or not: equal bytes, bytes of the same length that differ, a text after a Null, a number and its
// text, an empty text after a Null, accents; both ways of reading a statement agree.
TEST(DatabaseRows, RepeatedTextsReadAsStoredInBothWays) {
    TempDatabase t;
    // The column v has no declared type, so the engine converts nothing: the number 1 and the text
    // "1" stay different values.
    t.Db().Execute("CREATE TABLE Scratch (n INTEGER, v)");
    const QVariantList values = {QString("ab"),
                                 QString("ab"),
                                 QString("ac"),
                                 QVariant(),
                                 QString("ac"),
                                 qlonglong(1),
                                 QString("1"),
                                 QString("1"),
                                 QVariant(),
                                 QString(""),
                                 QString(""),
                                 QString::fromUtf8("Émond"),
                                 QString::fromUtf8("Émond"),
                                 QString::fromUtf8("Emond")};
    for (int i = 0; i < values.size(); ++i) {
        t.Db().Execute("INSERT INTO Scratch VALUES (?, ?)", {i, values[i]});
    }
    // The column v is read twice with n between, so a text reused from the row before must be
    // tracked for each column on its own.
    const QString sql = "SELECT v, n, v FROM Scratch ORDER BY n";
    const DatabaseResult result = t.Db().Query(sql);
    std::vector<DatabaseRow> streamed;
    // Each row is copied, so it can be compared after the walk has ended.
    t.Db().ForEachRow(sql, {}, [&streamed](const DatabaseRow& row) { streamed.push_back(row); });
    ASSERT_EQ(result.rows.size(), static_cast<size_t>(values.size()));
    ASSERT_EQ(streamed.size(), result.rows.size());
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        for (const DatabaseRow* row : std::initializer_list<const DatabaseRow*>{&result.rows[i], &streamed[i]}) {
            for (size_t c : {size_t{0}, size_t{2}}) {
                // The type is compared as well, to tell the number 1 from the text "1"; the null
                // check below tells an empty text from a Null.
                EXPECT_EQ((*row)[c].typeId(), values[i].typeId());
                EXPECT_EQ((*row)[c], values[i]);
                EXPECT_EQ((*row)[c].isNull(), values[i].isNull());
            }
        }
    }
}

// A refused write carries the engine's own cause, which the messages that show a number and a text
// pass on to the user: a file that may only be read, one another workstation holds, a full disk.
TEST(DatabaseErrors, ARefusedWriteCarriesTheEnginesCause) {
    struct Case {
        const char* name;
        // The second connection is handed back through the reference. If it were local to prepare,
        // it would close there and drop its lock before the write is tried.
        std::function<void(TempDatabase&, std::shared_ptr<Database>&)> prepare;
        std::function<void(Database&)> write;
        int code;
        const char* text;
    };
    const auto insertHoliday = [](Database& db) {
        // The text is long enough to need new pages: at 4096 bytes a page, 20000 letters take
        // about five.
        db.Execute("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES (?, 1)", {QString(20000, QChar('h'))});
    };
    // Two of the writes only construct a Transaction, so the refusal must come as it begins,
    // before any statement runs in it.
    const Case cases[] = {
        {"read only", [](TempDatabase& t, auto&) { t.Db().Execute("PRAGMA query_only = 1"); },
         [](Database& db) { Transaction t(db); }, 8, "attempt to write a readonly database"},
        {"held by another connection",
         [](TempDatabase& t, std::shared_ptr<Database>& other) {
             other = Database::Open(t.Path(), TempDatabase::Key());
             other->Execute("BEGIN IMMEDIATE");
             // Without a wait for the lock, the refusal comes at once.
             t.Db().Execute("PRAGMA busy_timeout = 0");
         },
         [](Database& db) { Transaction t(db); }, 5, "database is locked"},
        {"full",
         [](TempDatabase& t, auto&) {
             const int pages = t.Scalar("PRAGMA page_count").toInt();
             // The limit is set to the present size, so the file cannot grow by a single page.
             t.Db().Query(QString("PRAGMA max_page_count = %1").arg(pages));
         },
         insertHoliday, 13, "database or disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDatabase t;
        // Declared after t, so it is destroyed first and its lock is gone before the database
        // itself is.
        std::shared_ptr<Database> other;
        c.prepare(t, other);
        try {
            c.write(t.Db());
            ADD_FAILURE() << "the write was not refused";
        } catch (const DatabaseError& e) {
            // The low byte holds SQLite's primary code and the higher bits refine it: 261, a form
            // of busy, gives 261 & 0xff = 5.
            EXPECT_EQ(e.Code() & 0xff, c.code);
            EXPECT_EQ(e.Text(), c.text);
        }
    }
}
