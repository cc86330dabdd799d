// tolvane-bench: the database queries the program makes most, timed on a realistic organisation.
//
// By default it measures a copy of the generated organisation (default key): 500 employees, or as
// many as TOLVANE_BENCH_EMPLOYEES says, in departments of 25 (BenchDataGenerator::BenchSizes), the
// generated file cached per size (BenchDataGenerator::CachedDatabase). With TOLVANE_BENCH_DATABASE
// set to a file it reads that file itself, keyed with the Tolvane.ini beside it when there is one,
// else with the shipped default key. Google Benchmark's own options
// (--benchmark_filter, --benchmark_repetitions, ...) apply.
//
// Each report's …RawSql benchmark runs exactly the statements its generator sends, with the same
// parameters, every row stepped and every column read as Database::Query gives it, and nothing
// more; its …Model twin fills the report's grid from them, so the ratio of the two is the
// generator's own cost.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchDataGenerator.h"
#include "PairedTiming.h"
#include "categories/TimeBank.h"
#include "core/Cursor.h"
#include "core/Database.h"
#include "core/Settings.h"
#include "reports/ReportExport.h"
#include "reports/ReportRun.h"
#include "reports/generators/AbsenteeismCost.h"
#include "reports/generators/ReportInputs.h"
#include "reports/generators/TimeBankStatistics.h"
#include "reports/generators/YearToDate.h"
#include "support/StandInCalendar.h"

#include <sys/resource.h>

namespace {

// What the benchmarks work on, found once before they run.
struct Subject {
    QString path;
    QString key;
    std::shared_ptr<Database> db;
    QString fiscalYear;
    QString category;
    QString familyName, firstName, employeeId;
};

Subject& TheSubject() {
    static Subject s;
    return s;
}

// The latest fiscal year, its busiest category, and the employee with the most records of it: the
// calendar of a real user on a real year.
void ChooseSubject(Subject& s) {
    Database& db = *s.db;
    const DatabaseResult y = db.Query(QStringLiteral(
        "SELECT FiscalYear FROM FiscalYear WHERE StartDate < 99999 ORDER BY StartDate DESC, rowid LIMIT 1"));
    if (y.rows.empty()) {
        throw DatabaseError(QStringLiteral("Choosing a fiscal year"), 0,
                            QStringLiteral("The database has no fiscal year."));
    }
    s.fiscalYear = y.rows[0][0].toString();
    const DatabaseResult c = db.Query(QStringLiteral("SELECT Category, count(*) AS n FROM AttendanceRecords"
                                                     " WHERE FiscalYear = ? GROUP BY Category ORDER BY n DESC LIMIT 1"),
                                      {s.fiscalYear});
    if (c.rows.empty()) {
        throw DatabaseError(QStringLiteral("Choosing a category"), 0, QStringLiteral("The year has no records."));
    }
    s.category = c.rows[0][0].toString();
    const DatabaseResult e =
        db.Query(QStringLiteral("SELECT FamilyName, FirstName, EmployeeID, count(*) AS n FROM AttendanceRecords"
                                " WHERE FiscalYear = ? AND Category = ? GROUP BY FamilyName, FirstName, EmployeeID"
                                " ORDER BY n DESC, min(RecordNumber) LIMIT 1"),
                 {s.fiscalYear, s.category});
    s.familyName = e.rows[0][0].toString();
    s.firstName = e.rows[0][1].toString();
    s.employeeId = e.rows[0][2].toString();
}

void BM_OpenAndVerify(benchmark::State& state) {
    const Subject& s = TheSubject();
    try {
        for (auto _ : state) {
            auto db = Database::Open(s.path, s.key);
            benchmark::DoNotOptimize(db.get());
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_OpenAndVerify)->Unit(benchmark::kMillisecond);

// The calendar's query: one employee's records of one category in one year, in date order.
void BM_EmployeeCategoryRecords(benchmark::State& state) {
    Subject& s = TheSubject();
    Cursor cursor(s.db);
    int rows = 0;
    try {
        for (auto _ : state) {
            cursor.SetTable(QStringLiteral("AttendanceRecords"),
                            QStringLiteral("FiscalYear = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ?"
                                           " AND Category = ?"),
                            {s.fiscalYear, s.familyName, s.firstName, s.employeeId, s.category},
                            QStringLiteral("RecordDate"));
            cursor.Refresh();
            rows = 0;
            float total = 0;
            for (bool any = cursor.MoveFirst(); any && !cursor.EndOfFile(); cursor.MoveNext()) {
                total += cursor.Single(QStringLiteral("TotalTime"));
                ++rows;
            }
            benchmark::DoNotOptimize(total);
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_EmployeeCategoryRecords)->Unit(benchmark::kMicrosecond);

// A report's figure: the total time of one category for every employee of the year.
void BM_SumCategoryPerEmployee(benchmark::State& state) {
    Subject& s = TheSubject();
    Cursor cursor(s.db);
    int rows = 0;
    try {
        for (auto _ : state) {
            cursor.SetQuery(
                QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, sum(TotalTime) AS Total"
                               " FROM AttendanceRecords WHERE FiscalYear = ? AND Category = ?"
                               " GROUP BY Department, FamilyName, FirstName, EmployeeID"),
                {s.fiscalYear, s.category});
            cursor.Refresh();
            rows = 0;
            double total = 0;
            for (bool any = cursor.MoveFirst(); any && !cursor.EndOfFile(); cursor.MoveNext()) {
                total += cursor.Field(QStringLiteral("Total")).toDouble();
                ++rows;
            }
            benchmark::DoNotOptimize(total);
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["employees"] = rows;
}
BENCHMARK(BM_SumCategoryPerEmployee)->Unit(benchmark::kMillisecond);

// Its twin: the same rows grouped on the same columns compared byte for byte, the engine's own
// comparison; the collation's cost is the difference between the two.
void BM_SumCategoryPerEmployeeBinary(benchmark::State& state) {
    Subject& s = TheSubject();
    Cursor cursor(s.db);
    int rows = 0;
    try {
        for (auto _ : state) {
            cursor.SetQuery(
                QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, sum(TotalTime) AS Total"
                               " FROM AttendanceRecords WHERE FiscalYear = ? AND Category = ?"
                               " GROUP BY Department COLLATE BINARY, FamilyName COLLATE BINARY,"
                               " FirstName COLLATE BINARY, EmployeeID COLLATE BINARY"),
                {s.fiscalYear, s.category});
            cursor.Refresh();
            rows = 0;
            double total = 0;
            for (bool any = cursor.MoveFirst(); any && !cursor.EndOfFile(); cursor.MoveNext()) {
                total += cursor.Field(QStringLiteral("Total")).toDouble();
                ++rows;
            }
            benchmark::DoNotOptimize(total);
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["employees"] = rows;
}
BENCHMARK(BM_SumCategoryPerEmployeeBinary)->Unit(benchmark::kMillisecond);

// The year-to-date report's inputs for the subject's year, today in its middle.
ReportInputs YearToDateInputs() {
    const Subject& s = TheSubject();
    const DatabaseResult y =
        s.db->Query(QStringLiteral("SELECT StartDate, EndDate FROM FiscalYear WHERE FiscalYear = ?"), {s.fiscalYear});
    ReportInputs in;
    in.fiscalYear = s.fiscalYear;
    in.startDate = y.rows.at(0)[0].toInt();
    in.endDate = y.rows.at(0)[1].toInt();
    in.today = (in.startDate + in.endDate) / 2;
    in.letterXWidthTwips = 105;
    in.reportCaption = QStringLiteral("Global year-to-date statistics");
    return in;
}

// The active employees as the whole-year reports load them, in report order; with the rate, only
// those whose hourly rate is set.
DatabaseResult ReadActiveEmployees(Database& db, const QString& fiscalYear, bool withHourlyRate) {
    return db.Query(QStringLiteral("SELECT Department, COALESCE(GroupName, '') AS GroupName, FamilyName, FirstName,"
                                   " EmployeeID, HoursPerWorkingDay, HourlyRate FROM Employees WHERE FiscalYear = ?"
                                   " AND Active <> 0") +
                        (withHourlyRate ? QStringLiteral(" AND COALESCE(HourlyRate, 0) <> 0") : QString()) +
                        QStringLiteral(" ORDER BY Department, COALESCE(GroupName, ''), FamilyName, FirstName"),
                    {fiscalYear});
}

// A report's statements alone, as its generator sends them; "rows" counts the rows read.
void RawStatements(benchmark::State& state, size_t (*statements)(Database&, const ReportInputs&)) {
    Subject& s = TheSubject();
    const ReportInputs in = YearToDateInputs();
    size_t rows = 0;
    try {
        for (auto _ : state) {
            rows = statements(*s.db, in);
            benchmark::DoNotOptimize(rows);
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// A statement's rows taken one at a time, each column read, as a report that never holds them all
// takes them. Returns the rows read.
size_t EachRow(Database& db, const QString& sql, const QVariantList& params) {
    size_t rows = 0;
    db.ForEachRow(sql, params, [&rows](const DatabaseRow& row) {
        benchmark::DoNotOptimize(row.data());
        ++rows;
    });
    return rows;
}

// The global year-to-date report's statements as its generator sends them, every row read: the
// active employees, the year's categories, the entitlement rows in table order, and the records'
// four sums by employee and category, used to today and scheduled after it, those last two taken one
// row at a time as the report takes them. Returns the rows read.
size_t GlobalYearToDateStatements(Database& db, const ReportInputs& in) {
    const qint32 usedTo = std::min(in.today, in.endDate);
    const qint32 scheduledFrom = std::max(in.today + 1, in.startDate);
    const DatabaseResult employees = ReadActiveEmployees(db, in.fiscalYear, /*withHourlyRate=*/false);
    const DatabaseResult categories =
        db.Query(QStringLiteral("SELECT Category, UserDefinedName, RequireMonitoring FROM Categories"
                                " WHERE FiscalYear = ? AND SystemRestricted = 0 ORDER BY Category"),
                 {in.fiscalYear});
    const size_t e =
        EachRow(db,
                QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category, AnnualEntitlement,"
                               " CarriedForward, TotalEntitlement FROM EmployeeCategories WHERE FiscalYear = ?"
                               " ORDER BY rowid"),
                {in.fiscalYear});
    const size_t r = EachRow(db,
                             QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category,"
                                            " sum(CASE WHEN RecordDate BETWEEN ? AND ? THEN 1 ELSE 0 END),"
                                            " sum(CASE WHEN RecordDate BETWEEN ? AND ? THEN TotalTime ELSE 0 END),"
                                            " sum(CASE WHEN RecordDate BETWEEN ? AND ? THEN 1 ELSE 0 END),"
                                            " sum(CASE WHEN RecordDate BETWEEN ? AND ? THEN TotalTime ELSE 0 END)"
                                            " FROM AttendanceRecords WHERE FiscalYear = ?"
                                            " GROUP BY Department, FamilyName, FirstName, EmployeeID, Category"),
                             {in.startDate, usedTo, in.startDate, usedTo, scheduledFrom, in.endDate, scheduledFrom,
                              in.endDate, in.fiscalYear});
    return employees.rows.size() + categories.rows.size() + e + r;
}

void BM_GlobalYearToDateRawSql(benchmark::State& state) {
    RawStatements(state, GlobalYearToDateStatements);
}
BENCHMARK(BM_GlobalYearToDateRawSql)->Unit(benchmark::kMillisecond);

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The global year-to-date report's model, filled with no window; with the export, both layouts.
void BM_GlobalYearToDateModel(benchmark::State& state) {
    Subject& s = TheSubject();
    const ReportInputs in = YearToDateInputs();
    const bool withExport = state.range(0) != 0;
    StandInCalendar services;
    int gridRows = 0;
    size_t bytes = 0;
    try {
        for (auto _ : state) {
            ReportRun run(services);
            const QString reason = GlobalYearToDate(run, *s.db, in);
            if (!reason.isEmpty()) {
                state.SkipWithError(qPrintable(reason));
                break;
            }
            gridRows = run.Grid().Rows();
            if (withExport) {
                bytes = TabSeparatedText(run.Grid(), QStringLiteral("Date: 2026/06/15")).size() +
                        FixedWidthText(run.Grid(), QStringLiteral("Date: 2026/06/15")).size();
            }
            run.End();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = gridRows;
    state.counters["export bytes"] = static_cast<double>(bytes);
    state.counters["peak MB"] = PeakMegabytes();
}
BENCHMARK(BM_GlobalYearToDateModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The global time-bank report's statements as its generator sends them, every row read: whether
// the year holds a time-bank record, the active employees, and the sums of the eight time-bank
// names by employee and category, in employee order, taken one row at a time. Returns the rows read.
size_t GlobalTimeBankStatements(Database& db, const ReportInputs& in) {
    QVariantList sumParams{in.fiscalYear};
    for (const TimeBank::Names* names : {&TimeBank::EnglishNames(), &TimeBank::FrenchNames()}) {
        for (const QString& name : names->InOrder()) {
            sumParams << name;
        }
    }
    const DatabaseResult any = db.Query(
        QStringLiteral("SELECT 1 FROM AttendanceRecords WHERE FiscalYear = ? AND SystemRestricted <> 0 LIMIT 1"),
        {in.fiscalYear});
    const DatabaseResult employees = ReadActiveEmployees(db, in.fiscalYear, /*withHourlyRate=*/false);
    const size_t r =
        EachRow(db,
                QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category COLLATE BINARY,"
                               " SUM(TotalTime) FROM AttendanceRecords WHERE FiscalYear = ?"
                               " AND Category COLLATE BINARY IN (?, ?, ?, ?, ?, ?, ?, ?)"
                               " GROUP BY Department, FamilyName, FirstName, EmployeeID, Category COLLATE BINARY"
                               " ORDER BY Department, FamilyName, FirstName, EmployeeID"),
                sumParams);
    return any.rows.size() + employees.rows.size() + r;
}

void BM_GlobalTimeBankRawSql(benchmark::State& state) {
    RawStatements(state, GlobalTimeBankStatements);
}
BENCHMARK(BM_GlobalTimeBankRawSql)->Unit(benchmark::kMillisecond);

// The global time-bank report's model, filled with no window.
void BM_GlobalTimeBankModel(benchmark::State& state) {
    Subject& s = TheSubject();
    const ReportInputs in = YearToDateInputs();
    StandInCalendar services;
    int gridRows = 0;
    try {
        for (auto _ : state) {
            ReportRun run(services);
            const QString reason = GlobalTimeBankStatistics(run, *s.db, in);
            if (!reason.isEmpty()) {
                state.SkipWithError(qPrintable(reason));
                break;
            }
            gridRows = run.Grid().Rows();
            run.End();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = gridRows;
    state.counters["peak MB"] = PeakMegabytes();
}
BENCHMARK(BM_GlobalTimeBankModel)->Unit(benchmark::kMillisecond);

// The global absenteeism cost report's statements as its generator sends them, every row read: the
// active employees with an hourly rate, the year's absence categories, and the records' sums by
// employee and category under those categories' shown names, taken one row at a time. Returns the
// rows read.
size_t GlobalAbsenteeismCostStatements(Database& db, const ReportInputs& in) {
    const DatabaseResult employees = ReadActiveEmployees(db, in.fiscalYear, /*withHourlyRate=*/true);
    const DatabaseResult categories =
        db.Query(QStringLiteral("SELECT Category, UserDefinedName FROM Categories WHERE FiscalYear = ?"
                                " AND SystemRestricted = 0 AND ConstitutesAnAbsence <> 0 ORDER BY Category"),
                 {in.fiscalYear});
    QVariantList params{in.fiscalYear};
    for (const DatabaseRow& c : categories.rows) {
        params << (c[1].toString() == QLatin1String("N/A") ? c[0] : c[1]);
    }
    const size_t r =
        EachRow(db,
                QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category, sum(TotalTime)"
                               " FROM AttendanceRecords WHERE FiscalYear = ? AND Category IN (?") +
                    QStringLiteral(", ?").repeated(params.size() - 2) +
                    QStringLiteral(") GROUP BY Department, FamilyName, FirstName, EmployeeID, Category"),
                params);
    return employees.rows.size() + categories.rows.size() + r;
}

void BM_GlobalAbsenteeismCostRawSql(benchmark::State& state) {
    RawStatements(state, GlobalAbsenteeismCostStatements);
}
BENCHMARK(BM_GlobalAbsenteeismCostRawSql)->Unit(benchmark::kMillisecond);

// The global absenteeism cost report's model, filled with no window.
void BM_GlobalAbsenteeismCostModel(benchmark::State& state) {
    Subject& s = TheSubject();
    ReportInputs in = YearToDateInputs();
    in.reportCaption = QStringLiteral("Global absenteism cost report");
    StandInCalendar services;
    int gridRows = 0;
    try {
        for (auto _ : state) {
            ReportRun run(services);
            const QString reason = GlobalAbsenteeismCost(run, *s.db, in);
            if (!reason.isEmpty()) {
                state.SkipWithError(qPrintable(reason));
                break;
            }
            gridRows = run.Grid().Rows();
            run.End();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = gridRows;
    state.counters["peak MB"] = PeakMegabytes();
}
BENCHMARK(BM_GlobalAbsenteeismCostModel)->Unit(benchmark::kMillisecond);

// Each whole-year report's model against its statements alone, in pairs (PairedTiming.h): the ratio
// that holds still on a machine whose speed drifts.
using Generator = QString (*)(ReportRun&, Database&, const ReportInputs&);

void ModelOverEngine(benchmark::State& state, size_t (*statements)(Database&, const ReportInputs&), Generator generator,
                     const QString& caption) {
    Subject& s = TheSubject();
    ReportInputs in = YearToDateInputs();
    in.reportCaption = caption;
    StandInCalendar services;
    QString reason;
    try {
        TimeModelOverEngine(
            state, [&] { benchmark::DoNotOptimize(statements(*s.db, in)); },
            [&] {
                ReportRun run(services);
                reason = generator(run, *s.db, in);
                benchmark::DoNotOptimize(run.Grid().Rows());
                run.End();
            });
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    if (!reason.isEmpty()) {
        state.SkipWithError(qPrintable(reason));
    }
}

void BM_GlobalYearToDateModelOverEngine(benchmark::State& state) {
    ModelOverEngine(state, GlobalYearToDateStatements, GlobalYearToDate,
                    QStringLiteral("Global year-to-date statistics"));
}
BENCHMARK(BM_GlobalYearToDateModelOverEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GlobalTimeBankModelOverEngine(benchmark::State& state) {
    ModelOverEngine(state, GlobalTimeBankStatements, GlobalTimeBankStatistics,
                    QStringLiteral("Global year-to-date statistics"));
}
BENCHMARK(BM_GlobalTimeBankModelOverEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GlobalAbsenteeismCostModelOverEngine(benchmark::State& state) {
    ModelOverEngine(state, GlobalAbsenteeismCostStatements, GlobalAbsenteeismCost,
                    QStringLiteral("Global absenteism cost report"));
}
BENCHMARK(BM_GlobalAbsenteeismCostModelOverEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

QString KeyFor(const QString& databasePath) {
    const QString folder = QFileInfo(databasePath).absolutePath();
    if (QFileInfo::exists(QDir(folder).filePath(Settings::FileName()))) {
        return Settings::Load(folder).databaseKey;
    }
    return BenchDataGenerator::DefaultKey();
}

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QCoreApplication app(argc, argv);
    Subject& s = TheSubject();
    QTemporaryDir temp;
    try {
        const QString given = qEnvironmentVariable("TOLVANE_BENCH_DATABASE");
        if (!given.isEmpty()) {
            s.path = given;
            s.key = KeyFor(given);
        } else {
            if (!temp.isValid()) {
                std::fputs("tolvane-bench: cannot make a temporary folder\n", stderr);
                return 1;
            }
            s.key = BenchDataGenerator::DefaultKey();
            s.db = BenchDataGenerator::OpenCopy(temp.path(), BenchDataGenerator::BenchSizes());
            s.path = s.db->Path();
        }
        if (!s.db) {
            s.db = Database::Open(s.path, s.key);
        }
        ChooseSubject(s);
        const DatabaseResult n = s.db->Query(QStringLiteral("SELECT count(*) FROM AttendanceRecords"));
        std::fprintf(stderr, "Database %s: %lld attendance records; year %s, category \"%s\", employee %s, %s (%s)\n",
                     qPrintable(QDir::toNativeSeparators(s.path)), n.rows[0][0].toLongLong(), qPrintable(s.fiscalYear),
                     qPrintable(s.category), qPrintable(s.familyName), qPrintable(s.firstName),
                     qPrintable(s.employeeId));
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "tolvane-bench: %s: %s (%d)\n", qPrintable(e.Operation()), qPrintable(e.Text()), e.Code());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s.db.reset();
    return 0;
}
