// tolvane-bench-lists: the lists of attendance records and the extract on the generated
// organisation; each list and the extract beside every statement it sends, with its parameters, each
// row stepped and each column read (…RawSql); the monthly list on the year's busiest month, the category
// list on its largest category. The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by
// default, departments of 25; BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy
// of that file instead; generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BenchDataGenerator.h"
#include "PairedTiming.h"
#include "categories/TimeBank.h"
#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "reports/ReportRun.h"
#include "reports/generators/AttendanceLists.h"
#include "reports/generators/RecordsExtract.h"
#include "reports/generators/ReportInputs.h"
#include "support/StandInCalendar.h"

#include <sys/resource.h>

namespace {

struct Subject {
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<Database> db;
    ReportInputs in;
};

Subject& TheSubject() {
    static Subject s;
    return s;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// How a report takes a statement's rows: all of them at once, or each as it is read (the lists'
// records).
enum class Read { AllAtOnce, OneRowAtATime };

// One statement a report sends, with its parameters.
struct Statement {
    QString sql;
    QVariantList params;
    Read read = Read::AllAtOnce;
};

// The statements a report sends, in its order, each row stepped and each column read, the rows
// taken as the report takes them; "records" counts the rows of the last one.
size_t RunStatements(const std::vector<Statement>& statements) {
    size_t rows = 0;
    for (const Statement& statement : statements) {
        if (statement.read == Read::AllAtOnce) {
            rows = TheSubject().db->Query(statement.sql, statement.params).rows.size();
        } else {
            rows = 0;
            TheSubject().db->ForEachRow(statement.sql, statement.params, [&rows](const DatabaseRow& row) {
                benchmark::DoNotOptimize(row.data());
                ++rows;
            });
        }
        benchmark::DoNotOptimize(rows);
    }
    return rows;
}

void RawStatements(benchmark::State& state, const std::vector<Statement>& statements) {
    size_t rows = 0;
    try {
        for (auto _ : state) {
            rows = RunStatements(statements);
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["records"] = static_cast<double>(rows);
}

// The lists' read of the year's active employees, in the order they are listed.
Statement ActiveEmployees(const ReportInputs& in) {
    return {QStringLiteral("SELECT Department, COALESCE(GroupName, ''), FamilyName, FirstName, EmployeeID,"
                           " HoursPerWorkingDay FROM Employees WHERE FiscalYear = ? AND Active <> 0"
                           " ORDER BY Department, COALESCE(GroupName, ''), FamilyName, FirstName"),
            {in.fiscalYear}};
}

// The lists' read of the year's categories that are not time-bank ones.
Statement YearCategories(const ReportInputs& in) {
    return {QStringLiteral("SELECT Category, UserDefinedName FROM Categories WHERE FiscalYear = ?"
                           " AND SystemRestricted = 0 ORDER BY Category"),
            {in.fiscalYear}};
}

using Generator = std::function<QString(ReportRun&, Database&, const ReportInputs&)>;

void Model(benchmark::State& state, const Generator& make) {
    Subject& s = TheSubject();
    StandInCalendar services;
    int gridRows = 0;
    try {
        for (auto _ : state) {
            ReportRun run(services);
            const QString reason = make(run, *s.db, s.in);
            if (!reason.isEmpty()) {
                state.SkipWithError(qPrintable(reason));
                break;
            }
            gridRows = run.Grid().Rows();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = gridRows;
    state.counters["peak MB"] = PeakMegabytes();
}

// The global list of all records sends: the check for a record of the year that is not a
// time-bank one, the active employees, the year's other categories, then the year's records in
// date order.
std::vector<Statement> GlobalListAllStatements(const ReportInputs& in) {
    return {{QStringLiteral("SELECT 1 FROM AttendanceRecords WHERE FiscalYear = ?"
                            " AND SystemRestricted = 0 LIMIT 1"),
             {in.fiscalYear}},
            ActiveEmployees(in),
            YearCategories(in),
            {QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category, RecordDate,"
                            " TotalTime, StartTime, EndTime, Comment, Justified FROM AttendanceRecords"
                            " WHERE FiscalYear = ? ORDER BY RecordDate, rowid"),
             {in.fiscalYear},
             Read::OneRowAtATime}};
}

void BM_GlobalListAllRawSql(benchmark::State& state) {
    RawStatements(state, GlobalListAllStatements(TheSubject().in));
}
BENCHMARK(BM_GlobalListAllRawSql)->Unit(benchmark::kMillisecond);

void BM_GlobalListAllModel(benchmark::State& state) {
    Model(state, [](ReportRun& run, Database& db, const ReportInputs& in) {
        return AttendanceList(run, db, in, GlobalListAll());
    });
}
BENCHMARK(BM_GlobalListAllModel)->Unit(benchmark::kMillisecond);

// The global time-bank list sends: the check for a time-bank record of the year, the active
// employees, the year's first time-bank category (which language names them), then the year's
// records under the four names of either language, in date order.
std::vector<Statement> GlobalTimeBankStatements(const ReportInputs& in) {
    QVariantList names{in.fiscalYear};
    for (const QString& name : TimeBank::EnglishNames().InOrder()) {
        names << name;
    }
    for (const QString& name : TimeBank::FrenchNames().InOrder()) {
        names << name;
    }
    return {{QStringLiteral("SELECT 1 FROM AttendanceRecords WHERE FiscalYear = ?"
                            " AND SystemRestricted <> 0 LIMIT 1"),
             {in.fiscalYear}},
            ActiveEmployees(in),
            {QStringLiteral("SELECT Category FROM Categories WHERE FiscalYear = ? AND SystemRestricted <> 0"
                            " ORDER BY Category LIMIT 1"),
             {in.fiscalYear}},
            {QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category, RecordDate,"
                            " TotalTime, StartTime, EndTime, Comment, TimeEntered, TimeMultiplicator"
                            " FROM AttendanceRecords WHERE FiscalYear = ?"
                            " AND Category IN (?, ?, ?, ?, ?, ?, ?, ?) ORDER BY RecordDate, rowid"),
             names, Read::OneRowAtATime}};
}

void BM_GlobalTimeBankRawSql(benchmark::State& state) {
    RawStatements(state, GlobalTimeBankStatements(TheSubject().in));
}
BENCHMARK(BM_GlobalTimeBankRawSql)->Unit(benchmark::kMillisecond);

void BM_GlobalTimeBankModel(benchmark::State& state) {
    Model(state, [](ReportRun& run, Database& db, const ReportInputs& in) {
        return AttendanceList(run, db, in, GlobalAllTimeBankRecords());
    });
}
BENCHMARK(BM_GlobalTimeBankModel)->Unit(benchmark::kMillisecond);

// The extract's own statements, with its parameters, as RecordsExtract sends them: the year's count
// (an empty year stops there), then the year's records in the order they lie in the file, every row
// stepped and every column read, one row held at a time, in the extract's small page cache when
// smallCache is set, as the extract does. Returns the records read.
size_t ReadExtractStatements(Database& db, const QString& year, bool smallCache) {
    if (db.Query(QStringLiteral("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = ?"), {year})
            .rows[0][0]
            .toLongLong() == 0) {
        return 0;
    }
    const QString sql = QStringLiteral(
        "SELECT Department, GroupName, FamilyName, FirstName, EmployeeID, Category, RecordDate, TimeEntered,"
        " TimeMultiplicator, TotalTime, StartTime, EndTime, Comment, Justified, RecordDateTime, RecordNumber"
        " FROM AttendanceRecords WHERE FiscalYear = ? ORDER BY RecordDate");
    size_t records = 0;
    if (smallCache) {
        db.SetPageCacheKiB(1024);
    }
    db.ForEachRow(sql, {year}, [&](const DatabaseRow& row) {
        benchmark::DoNotOptimize(row.data());
        ++records;
    });
    if (smallCache) {
        db.SetPageCacheKiB(Database::kPageCacheKiB);
    }
    return records;
}

void RawExtract(benchmark::State& state, bool smallCache) {
    Subject& s = TheSubject();
    size_t rows = 0;
    try {
        for (auto _ : state) {
            rows = ReadExtractStatements(*s.db, s.in.fiscalYear, smallCache);
            benchmark::DoNotOptimize(rows);
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    state.counters["records"] = static_cast<double>(rows);
    state.counters["peak MB"] = PeakMegabytes();
}

// The floor of BM_ExtractModel: exactly the statements it sends.
void BM_ExtractRawSql(benchmark::State& state) {
    RawExtract(state, true);
}
BENCHMARK(BM_ExtractRawSql)->Unit(benchmark::kMillisecond);

// The same statements in the connection's full page cache: what the small one costs (a read in the
// file's order never comes back to a leaf page, so it should cost next to nothing).
void BM_ExtractRawSqlKeepCache(benchmark::State& state) {
    RawExtract(state, false);
}
BENCHMARK(BM_ExtractRawSqlKeepCache)->Unit(benchmark::kMillisecond);

void BM_ExtractModel(benchmark::State& state) {
    Model(state, RecordsExtract);
}
BENCHMARK(BM_ExtractModel)->Unit(benchmark::kMillisecond);

// The monthly list of everyone on the month of the year with the most records sends: the check
// for a record of the month that is not a time-bank one, the active employees, the year's other
// categories, then the month's records in date order.
std::vector<Statement> MonthlyListAllEmplStatements(const ReportInputs& in) {
    return {{QStringLiteral("SELECT 1 FROM AttendanceRecords WHERE RecordDate BETWEEN ? AND ?"
                            " AND FiscalYear <> '%%%%%' AND SystemRestricted = 0 LIMIT 1"),
             {in.zoomFirstDate, in.zoomLastDate}},
            ActiveEmployees(in),
            YearCategories(in),
            {QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category, RecordDate,"
                            " TotalTime, StartTime, EndTime, Comment, Justified FROM AttendanceRecords"
                            " WHERE RecordDate BETWEEN ? AND ? AND FiscalYear <> '%%%%%'"
                            " ORDER BY RecordDate, rowid"),
             {in.zoomFirstDate, in.zoomLastDate},
             Read::OneRowAtATime}};
}

void BM_MonthlyListAllEmplRawSql(benchmark::State& state) {
    RawStatements(state, MonthlyListAllEmplStatements(TheSubject().in));
}
BENCHMARK(BM_MonthlyListAllEmplRawSql)->Unit(benchmark::kMillisecond);

void BM_MonthlyListAllEmplModel(benchmark::State& state) {
    Model(state, [](ReportRun& run, Database& db, const ReportInputs& in) {
        return AttendanceList(run, db, in, MonthlyListAllEmpl());
    });
}
BENCHMARK(BM_MonthlyListAllEmplModel)->Unit(benchmark::kMillisecond);

// The list of the year's largest category for everyone sends: the check for a record of the
// category, the active employees, then the category's records of the year in date order.
std::vector<Statement> SpecificCategoryAllStatements(const ReportInputs& in) {
    return {{QStringLiteral("SELECT 1 FROM AttendanceRecords WHERE FiscalYear = ? AND Category = ?"
                            " LIMIT 1"),
             {in.fiscalYear, in.category}},
            ActiveEmployees(in),
            {QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category, RecordDate,"
                            " TotalTime, StartTime, EndTime, Comment, Justified FROM AttendanceRecords"
                            " WHERE FiscalYear = ? AND Category = ? ORDER BY RecordDate, rowid"),
             {in.fiscalYear, in.category},
             Read::OneRowAtATime}};
}

void BM_SpecificCategoryAllRawSql(benchmark::State& state) {
    RawStatements(state, SpecificCategoryAllStatements(TheSubject().in));
}
BENCHMARK(BM_SpecificCategoryAllRawSql)->Unit(benchmark::kMillisecond);

void BM_SpecificCategoryAllModel(benchmark::State& state) {
    Model(state, [](ReportRun& run, Database& db, const ReportInputs& in) {
        return AttendanceList(run, db, in, SpecificCategoryALL());
    });
}
BENCHMARK(BM_SpecificCategoryAllModel)->Unit(benchmark::kMillisecond);

// Each list and the extract against its statements alone, in pairs (PairedTiming.h): the ratio that
// holds still on a machine whose speed drifts.
template <typename Engine>
void ModelOverEngine(benchmark::State& state, Engine&& engine, const Generator& make) {
    Subject& s = TheSubject();
    StandInCalendar services;
    QString reason;
    try {
        TimeModelOverEngine(state, engine, [&] {
            ReportRun run(services);
            reason = make(run, *s.db, s.in);
            benchmark::DoNotOptimize(run.Grid().Rows());
        });
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    if (!reason.isEmpty()) {
        state.SkipWithError(qPrintable(reason));
    }
}

// The statements of a list, run alone.
auto StatementsOf(std::vector<Statement> (*statements)(const ReportInputs&)) {
    return [statements] { benchmark::DoNotOptimize(RunStatements(statements(TheSubject().in))); };
}

// A list of the lists' family, by its member.
Generator ListOf(const AttendanceListMember& (*member)()) {
    return [member](ReportRun& run, Database& db, const ReportInputs& in) {
        return AttendanceList(run, db, in, member());
    };
}

void BM_GlobalListAllModelOverEngine(benchmark::State& state) {
    ModelOverEngine(state, StatementsOf(GlobalListAllStatements), ListOf(GlobalListAll));
}
BENCHMARK(BM_GlobalListAllModelOverEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GlobalTimeBankModelOverEngine(benchmark::State& state) {
    ModelOverEngine(state, StatementsOf(GlobalTimeBankStatements), ListOf(GlobalAllTimeBankRecords));
}
BENCHMARK(BM_GlobalTimeBankModelOverEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MonthlyListAllEmplModelOverEngine(benchmark::State& state) {
    ModelOverEngine(state, StatementsOf(MonthlyListAllEmplStatements), ListOf(MonthlyListAllEmpl));
}
BENCHMARK(BM_MonthlyListAllEmplModelOverEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SpecificCategoryAllModelOverEngine(benchmark::State& state) {
    ModelOverEngine(state, StatementsOf(SpecificCategoryAllStatements), ListOf(SpecificCategoryALL));
}
BENCHMARK(BM_SpecificCategoryAllModelOverEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExtractModelOverEngine(benchmark::State& state) {
    ModelOverEngine(
        state,
        [] {
            Subject& s = TheSubject();
            benchmark::DoNotOptimize(ReadExtractStatements(*s.db, s.in.fiscalYear, true));
        },
        RecordsExtract);
}
BENCHMARK(BM_ExtractModelOverEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

// The month of the year with the most records that are not time-bank ones, and the category with
// the most records, by its stored name.
void ChooseMonthAndCategory(Subject& s) {
    std::map<QDate, int> perMonth;
    for (const auto& row : s.db->Query(QStringLiteral("SELECT RecordDate FROM AttendanceRecords"
                                                      " WHERE FiscalYear = ? AND SystemRestricted = 0"),
                                       {s.in.fiscalYear})
                               .rows) {
        const QDate d = DateFromDayNumber(row[0].toInt());
        ++perMonth[QDate(d.year(), d.month(), 1)];
    }
    QDate busiest;
    int most = -1;
    for (const auto& [month, count] : perMonth) {
        if (count > most) {
            most = count;
            busiest = month;
        }
    }
    if (busiest.isValid()) {
        s.in.zoomFirstDate = DayNumber(busiest);
        s.in.zoomLastDate = DayNumber(busiest.addMonths(1).addDays(-1));
        s.in.zoomedMonthCaption = busiest.toString(QStringLiteral("MMM yyyy"));
    }
    const DatabaseResult c = s.db->Query(QStringLiteral("SELECT Category FROM AttendanceRecords WHERE FiscalYear = ?"
                                                        " GROUP BY Category ORDER BY count(*) DESC LIMIT 1"),
                                         {s.in.fiscalYear});
    if (!c.rows.empty()) {
        s.in.category = c.rows[0][0].toString();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Subject& s = TheSubject();
    s.folder = std::make_unique<QTemporaryDir>();
    try {
        s.db = BenchDataGenerator::OpenGivenOrGenerated(s.folder->path());
        // The latest open year: the one the lists are run on most.
        const DatabaseResult y = s.db->Query(QStringLiteral(
            "SELECT FiscalYear FROM FiscalYear WHERE StartDate < 99999 ORDER BY StartDate DESC, rowid LIMIT 1"));
        if (y.rows.empty()) {
            fprintf(stderr, "The database has no fiscal year.\n");
            return 1;
        }
        s.in.fiscalYear = y.rows[0][0].toString();
        s.in.letterXWidthTwips = 105;
        ChooseMonthAndCategory(s);
        fprintf(stderr, "Month from day %d to %d; category %s.\n", s.in.zoomFirstDate, s.in.zoomLastDate,
                qPrintable(s.in.category));
    } catch (const DatabaseError& e) {
        fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
