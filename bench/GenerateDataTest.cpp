/*
 * Runs the generator program as a separate process, as a user would, then opens the databases it
 * wrote and checks their contents through SQL. Three tests share one tiny database, generated once
 * by the fixture, and only read it, each through its own call to open it. The other two generate
 * files of their own, to compare two runs of the same sizes and to check what the program refuses.
 * The expected counts follow from the sizes in TinySizes, so a change there must be carried into
 * the figures in the tests. Rows marked '%%%%%' are template rows, which most queries leave out.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "BenchDataGenerator.h"
#include "core/Database.h"
#include "core/DayNumbers.h"

namespace {

// Given to the generator and then used to open its output, so both sides must use this one value.
const QString kKey = QStringLiteral("bench-test-key");

// An exit code of -1 stands for a run that did not start, timed out or crashed; it matches none of
// the codes the tests expect (0, 1 and 2).
struct GeneratorRun {
    int exitCode = -1;
    QString errors;
};

// Runs the generator binary itself, as a user would, with its arguments passed straight (no shell).
GeneratorRun Generate(const QStringList& arguments) {
    QProcess p;
    // The path comes from the build as a macro and must be a string literal for QStringLiteral to
    // take it.
    p.start(QStringLiteral(TOLVANE_BENCH_DATA_PATH), arguments);
    GeneratorRun r;
    // The limit is in milliseconds, so two minutes. The wait also fails when the program could not
    // be started, and a crash shows in the exit status, not in the exit code.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        return r;
    }
    r.exitCode = p.exitCode();
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// With 5 employees, 3 years and 25 records each, the database holds 5 * 3 * 25 = 375 records.
// Passing the key keeps the generator from looking for a settings file beside the output.
QStringList TinySizes(const QString& output) {
    return {"--employees", "5",        "--departments", "2",     "--years", "3", "--records-per-employee",
            "25",          "--output", output,          "--key", kKey};
}

// Reads the first column of the first row, so the statement must always give a row; a bare
// count(*) does, with 0 when nothing matches. The params fill the ? marks in order.
qlonglong Count(Database& db, const QString& sql, const QVariantList& params = {}) {
    return db.Query(sql, params).rows.at(0).at(0).toLongLong();
}

// The file is made once for the suite, as generating it is the slow part, while SetUp opens it
// anew for each test. Tests must not write to it, or the result of one would depend on which ran
// before.
class GeneratedTinyOrganisation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sDir = new QTemporaryDir;
        sPath = QDir(sDir->path()).filePath("Tiny.mdb");
        const GeneratorRun r = Generate(TinySizes(sPath));
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    }
    static void TearDownTestSuite() {
        // Deleting the object removes the directory with the database in it. By now the fixture
        // objects are gone, and their mDb references with them.
        delete sDir;
        sDir = nullptr;
    }
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so without the file no test gets
        // to dereference an empty mDb.
        ASSERT_TRUE(QFile::exists(sPath));
        mDb = Database::Open(sPath, kKey);
    }

    static inline QTemporaryDir* sDir = nullptr;
    static inline QString sPath;
    std::shared_ptr<Database> mDb;
};

TEST_F(GeneratedTinyOrganisation, EveryTableHoldsTheRowsTheSizesAskFor) {
    Database& db = *mDb;
    const int last = BenchDataGenerator::kLastYear;
    struct Case {
        const char* what;
        QString sql;
        qlonglong expected;
    };
    // The '%%%%%' is compared with <>, not LIKE, so the percent signs are plain characters. The
    // check for exactly 25 records catches an uneven spread that the total of 375 would hide, such
    // as 24 for one employee and 26 for another; its LEFT JOIN keeps an employee with no records,
    // counted as 0. The time-bank query has no year filter, so it also requires that no template
    // category is restricted.
    const Case cases[] = {
        {"fiscal years", "SELECT count(*) FROM FiscalYear WHERE FiscalYear <> '%%%%%'", 3},
        {"departments", "SELECT count(*) FROM Departments WHERE FiscalYear <> '%%%%%'", 2 * 3},
        {"employees", "SELECT count(*) FROM Employees WHERE FiscalYear <> '%%%%%'", 5 * 3},
        {"categories", "SELECT count(*) FROM Categories WHERE FiscalYear <> '%%%%%'", 16 * 3},
        {"time-bank categories", "SELECT count(*) FROM Categories WHERE SystemRestricted = 1", 4 * 3},
        {"entitlements", "SELECT count(*) FROM EmployeeCategories WHERE FiscalYear <> '%%%%%'", 5 * 3 * 4},
        {"records", "SELECT count(*) FROM AttendanceRecords WHERE FiscalYear <> '%%%%%'", 5 * 3 * 25},
        {"employee-years without exactly 25 records",
         "SELECT count(*) FROM (SELECT 1 FROM Employees e LEFT JOIN AttendanceRecords r ON r.FiscalYear = e.FiscalYear"
         " AND r.Department = e.Department AND r.FamilyName = e.FamilyName AND r.FirstName = e.FirstName"
         " AND r.EmployeeID = e.EmployeeID WHERE e.FiscalYear <> '%%%%%'"
         " GROUP BY e.rowid HAVING count(r.RecordNumber) <> 25)",
         0},
        {"closed years", "SELECT count(*) FROM FiscalYear WHERE Active = 0 AND StartDate < 99999", 1},
        {"template rows left alone", "SELECT count(*) FROM Employees WHERE FiscalYear = '%%%%%' AND Active = 0", 1},
        {"archived records", "SELECT count(*) FROM ArchivedAttendanceRecords WHERE FiscalYear <> '%%%%%'", 0},
        {"users", "SELECT count(*) FROM Security WHERE Username <> '%%%%%'", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Count(db, c.sql), c.expected) << c.what;
    }

    // Each fiscal year is a calendar year; the last two are open, the one before closed.
    const DatabaseResult years = db.Query(
        "SELECT FiscalYear, StartDate, EndDate, Active FROM FiscalYear WHERE StartDate < 99999 ORDER BY StartDate");
    // Fatal, because the loop below indexes rows 0 to 2.
    ASSERT_EQ(years.rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const int y = last - 2 + i;
        EXPECT_EQ(years.rows[i][0].toString(), QString::number(y));
        EXPECT_EQ(years.rows[i][1].toInt(), DayNumber(QDate(y, 1, 1)));
        EXPECT_EQ(years.rows[i][2].toInt(), DayNumber(QDate(y, 12, 31)));
        EXPECT_EQ(years.rows[i][3].toInt(), i == 0 ? 0 : 1) << y;
    }

    // A configured database: the program would not run its first-run questions on it.
    const DatabaseResult conf = db.Query("SELECT Language, RestrictWithPassword FROM Configuration");
    ASSERT_EQ(conf.rows.size(), 1u);
    EXPECT_EQ(conf.rows[0][0].toString(), "English");
    EXPECT_EQ(conf.rows[0][1].toString(), "No");

    // A year of holidays, one per date, in the last year.
    const DatabaseResult h = db.Query("SELECT HolidayDate FROM Holidays WHERE HolidayName <> '%%%%%'");
    EXPECT_GE(h.rows.size(), 8u);
    std::set<int> dates;
    for (const DatabaseRow& row : h.rows) {
        EXPECT_EQ(YearOf(row[0].toInt()), last);
        dates.insert(row[0].toInt());
    }
    // A set drops duplicates, so equal sizes mean that no date occurs twice.
    EXPECT_EQ(dates.size(), h.rows.size());

    EXPECT_EQ(db.Query("PRAGMA integrity_check").rows.at(0).at(0).toString(), "ok");
}

TEST_F(GeneratedTinyOrganisation, CategoriesOfEveryYearFollowTheStandardAndTimeBankRules) {
    Database& db = *mDb;
    const DatabaseResult years = db.Query("SELECT FiscalYear FROM FiscalYear WHERE StartDate < 99999");
    // A category's shown name is its UserDefinedName, or Category when that is 'N/A'. Each year
    // must have 16 different shown names; as the first test finds 16 * 3 = 48 categories in all,
    // no year can hold a 17th that repeats a name. COLLATE BINARY makes the names match in exact
    // case, whatever collation the column has.
    for (const DatabaseRow& y : years.rows) {
        const QString fy = y[0].toString();
        for (const char* standard : {"Vacation", "Sick", "Doctor appointments", "Personal time"}) {
            EXPECT_EQ(Count(db,
                            "SELECT count(*) FROM Categories WHERE FiscalYear = ? AND Category = ? COLLATE BINARY"
                            " AND UserDefinedName <> 'N/A' AND UserDefinedName <> '' AND SystemRestricted = 0",
                            {fy, QString::fromUtf8(standard)}),
                      1)
                << fy.toStdString() << " " << standard;
        }
        for (const char* bank : {"Time accumulated", "Time borrowed", "Time claimed", "Time paid"}) {
            EXPECT_EQ(Count(db,
                            "SELECT count(*) FROM Categories WHERE FiscalYear = ? AND Category = ? COLLATE BINARY"
                            " AND UserDefinedName = 'N/A' AND SystemRestricted = 1 AND StandardEntitlement = 0"
                            " AND RequireMonitoring = 0",
                            {fy, QString::fromUtf8(bank)}),
                      1)
                << fy.toStdString() << " " << bank;
        }
        // No two categories of a year share a shown name.
        EXPECT_EQ(
            Count(db,
                  "SELECT count(DISTINCT CASE WHEN UserDefinedName = 'N/A' THEN Category ELSE UserDefinedName END)"
                  " FROM Categories WHERE FiscalYear = ?",
                  {fy}),
            16);
    }
    // Entitlements exist for monitored categories only, under the shown name, with Total = Annual + Carried.
    EXPECT_EQ(Count(db,
                    "SELECT count(*) FROM EmployeeCategories ec WHERE ec.FiscalYear <> '%%%%%' AND NOT EXISTS"
                    " (SELECT 1 FROM Categories c WHERE c.FiscalYear = ec.FiscalYear AND c.RequireMonitoring = 1"
                    " AND ec.Category = CASE WHEN c.UserDefinedName = 'N/A' THEN c.Category ELSE c.UserDefinedName END"
                    " AND ec.CarryOverAtYearEnd = c.CarryOverAtYearEnd)"),
              0);
    const DatabaseResult ent = db.Query(
        "SELECT AnnualEntitlement, CarriedForward, TotalEntitlement FROM EmployeeCategories WHERE FiscalYear <> "
        "'%%%%%'");
    for (const DatabaseRow& row : ent.rows) {
        EXPECT_GT(row[0].toFloat(), 0.0f);
        // Allows the last few bits to differ, as a sum of floats may be rounded.
        EXPECT_FLOAT_EQ(row[2].toFloat(), row[0].toFloat() + row[1].toFloat());
    }
}

TEST_F(GeneratedTinyOrganisation, RecordsAreConsistentAndFallOnTheEmployeesWorkingDays) {
    Database& db = *mDb;
    // Each employee-year: the working days (Sunday .. Saturday; none ticked means any weekday).
    std::map<QString, std::array<bool, 7>> days;
    const DatabaseResult emps = db.Query(
        "SELECT FiscalYear, Department, FamilyName, FirstName, EmployeeID, Sunday, Monday, Tuesday, Wednesday,"
        " Thursday, Friday, Saturday FROM Employees WHERE FiscalYear <> '%%%%%'");
    // The key is built from the first five columns, so both queries below and above must select
    // year, department, family name, first name and ID first and in this order.
    auto identity = [](const DatabaseRow& r) {
        return QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()}.join(
            u'|');
    };
    bool accents[3] = {};
    for (const DatabaseRow& r : emps.rows) {
        std::array<bool, 7> d{};
        bool any = false;
        for (int i = 0; i < 7; ++i) {
            // Columns 5 to 11 are Sunday to Saturday, so index 0 is Sunday.
            d[i] = r[5 + i].toInt() != 0;
            any = any || d[i];
        }
        if (!any) {
            // Monday to Friday, the meaning of no day ticked.
            d = {false, true, true, true, true, true, false};
        }
        days[identity(r)] = d;
        const QString names = r[2].toString() + r[3].toString();
        accents[0] = accents[0] || names.contains(QStringLiteral("é"));
        accents[1] = accents[1] || names.contains(QStringLiteral("è"));
        accents[2] = accents[2] || names.contains(QStringLiteral("ç"));
    }
    EXPECT_TRUE(accents[0] && accents[1] && accents[2]) << "names with é, è and ç";

    const DatabaseResult holidays = db.Query("SELECT HolidayDate FROM Holidays");
    std::set<int> holidayDates;
    for (const DatabaseRow& r : holidays.rows) {
        holidayDates.insert(r[0].toInt());
    }

    // The inner joins drop a record without its year or employee, and repeat one that matches two,
    // so the count of 375 below proves a match for each. Column 14 counts the categories of the
    // same year with the record's shown name and flags, and must be 1. Column 15 uses IS, which
    // gives 1 for two NULL groups where = would give NULL.
    const DatabaseResult recs = db.Query(
        "SELECT r.FiscalYear, r.Department, r.FamilyName, r.FirstName, r.EmployeeID, r.RecordDate, r.TimeEntered,"
        " r.TimeMultiplicator, r.TotalTime, r.WholeDay, r.Comment, r.RecordDateTime, f.StartDate, f.EndDate,"
        " (SELECT count(*) FROM Categories c WHERE c.FiscalYear = r.FiscalYear AND r.Category ="
        "   CASE WHEN c.UserDefinedName = 'N/A' THEN c.Category ELSE c.UserDefinedName END"
        "   AND c.ConstitutesAnAbsence = r.ConstitutesAnAbsence AND c.SystemRestricted = r.SystemRestricted),"
        " e.GroupName IS r.GroupName"
        " FROM AttendanceRecords r JOIN FiscalYear f ON f.FiscalYear = r.FiscalYear"
        " JOIN Employees e ON e.FiscalYear = r.FiscalYear AND e.Department = r.Department"
        "   AND e.FamilyName = r.FamilyName AND e.FirstName = r.FirstName AND e.EmployeeID = r.EmployeeID"
        " WHERE r.FiscalYear <> '%%%%%' ORDER BY r.RecordNumber");
    ASSERT_EQ(recs.rows.size(), 5u * 3u * 25u) << "every record belongs to an employee of its year";
    // Checks only the shape; parsing the text afterwards rejects impossible dates such as 31
    // February, which fit the pattern.
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    int commented = 0;
    for (const DatabaseRow& r : recs.rows) {
        const int date = r[5].toInt();
        const QString who = identity(r);
        EXPECT_GE(date, r[12].toInt());
        EXPECT_LE(date, r[13].toInt());
        // WeekdayOf counts from 1 for Sunday, hence the 1 taken off to index the array.
        EXPECT_TRUE(days.at(who)[WeekdayOf(date) - 1]) << who.toStdString() << " on day " << date;
        // Holidays exist for the last year only, so earlier years have nothing to compare with.
        if (YearOf(date) == BenchDataGenerator::kLastYear) {
            EXPECT_EQ(holidayDates.count(date), 0u) << "record on a holiday, day " << date;
        }
        const float entered = r[6].toFloat(), mult = r[7].toFloat();
        EXPECT_GT(entered, 0.0f);
        // Compared exactly: the stored total must be the float product itself, not a rounded
        // figure.
        EXPECT_EQ(r[8].toFloat(), entered * mult);
        if (r[9].toInt() != 0) {
            // With the check above, a whole-day record's total equals the time entered.
            EXPECT_EQ(mult, 1.0f);
        }
        const QString comment = r[10].toString();
        EXPECT_FALSE(comment.isEmpty());
        // "-----" is the text of a record without a comment. The two checks after the loop require
        // some records with a comment and some without.
        commented += comment == QLatin1String("-----") ? 0 : 1;
        const QString written = r[11].toString();
        EXPECT_TRUE(stamp.match(written).hasMatch()) << written.toStdString();
        EXPECT_TRUE(QDateTime::fromString(written, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
        EXPECT_EQ(r[14].toInt(), 1) << "the record's category and its flags";
        EXPECT_EQ(r[15].toInt(), 1) << "the record's group is the employee's";
    }
    EXPECT_GT(commented, 0);
    EXPECT_LT(commented, static_cast<int>(recs.rows.size()));
}

TEST(BenchDataGenerator, TheSameSizesGiveTheSameDatabase) {
    QTemporaryDir dir;
    const QString a = QDir(dir.path()).filePath("a.mdb");
    const QString b = QDir(dir.path()).filePath("b.mdb");
    ASSERT_EQ(Generate(TinySizes(a)).exitCode, 0);
    ASSERT_EQ(Generate(TinySizes(b)).exitCode, 0);
    auto da = Database::Open(a, kKey);
    auto db = Database::Open(b, kKey);
    // RecordDateTime is among the columns compared, so the generator must derive it from its input
    // and not from the clock. The ORDER BY makes the row order part of the comparison.
    for (const char* sql :
         {"SELECT * FROM AttendanceRecords ORDER BY RecordNumber", "SELECT * FROM Employees ORDER BY rowid",
          "SELECT * FROM Departments ORDER BY rowid", "SELECT * FROM EmployeeCategories ORDER BY rowid"}) {
        const DatabaseResult ra = da->Query(sql);
        const DatabaseResult rb = db->Query(sql);
        // One row could be the template row alone, which would make two unfilled tables compare
        // equal.
        EXPECT_GT(ra.rows.size(), 1u) << sql;
        EXPECT_TRUE(ra.rows == rb.rows) << sql;
    }
}

TEST(BenchDataGenerator, RefusesAnExistingFileAndImpossibleSizes) {
    QTemporaryDir dir;
    const QString existing = QDir(dir.path()).filePath("existing.mdb");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // The sizes are valid, so the refusal comes from the existing file: a database error, exit
    // code 1, where bad arguments give 2.
    const GeneratorRun r = Generate({"--employees", "2", "--years", "1", "--output", existing, "--key", kKey});
    EXPECT_EQ(r.exitCode, 1);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));

    const QString fresh = QDir(dir.path()).filePath("fresh.mdb");
    // The common options are appended after these. A lone "--employees" therefore takes "--output"
    // as its value and fails as not being a whole number, like "x". The zeros and the 100000 do
    // parse and are refused by the size check, and "--colour" is an unknown option.
    const QStringList bad[] = {
        {"--employees", "0"}, {"--years", "0"},     {"--departments", "x"}, {"--records-per-employee", "100000"},
        {"--employees"},      {"--colour", "blue"},
    };
    for (const QStringList& args : bad) {
        const GeneratorRun run = Generate(args + QStringList{"--output", fresh, "--key", kKey});
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        // Arguments are checked before the database is created, so a refused run must leave no
        // file behind.
        EXPECT_FALSE(QFile::exists(fresh)) << args.join(' ').toStdString();
    }
}

}  // namespace
