// tolvane-bench-records: the record commands' database work on the generated
// organisation, pauses 0: the four checks of one picked date for an employee whose group has a
// minimum staff, under an absence category (his records of the date, the date's absences of his
// group, the group's head count, the holiday), with every question answered at once; and the writing
// of 30 picked dates in one transaction, commit included, with (argument 1) and without (0) the check
// that the open file is still the one its path names, which every write makes under its lock. Then the write command's
// steps before its confirmation: the entitlement row and the used time of a monitored category, and the time-bank sums
// of a time-bank category.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "BenchDataGenerator.h"
#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "records/AttendanceRecordStore.h"
#include "records/PickedDateChecks.h"
#include "records/WriteChecks.h"
#include "support/StandInCalendar.h"
#include "views/YearGrid.h"

namespace {

// Every question answered by its second button when it has three ("Add record anyway"), else by its
// first (Yes, OK), so that every check runs to its end.
class InstantAnswers : public MessagePresenter {
public:
    MessageAnswer Present(const MessageRequest& request) override {
        MessageAnswer a;
        a.code = AnswerCodeForButton(request, request.Captions().size() == 3 ? 1 : 0);
        return a;
    }
};

struct Subject {
    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<Database> db;
    QString year, department, group, familyName, firstName, employeeId, category;
    qint32 date = 0;
    QString monitoredCategory;  // one with an entitlement row for the employee
};

Subject& TheSubject() {
    static Subject s;
    return s;
}

void SelectSubject() {
    const Subject& s = TheSubject();
    ProgramState& g = G();
    g.goDatabase = s.db;
    g.gsLanguage = QStringLiteral("English");
    g.gsFiscalYear = s.year;
    g.gsDepartment = s.department;
    g.gsGroupName = s.group;
    g.gsFamilyName = s.familyName;
    g.gsFirstName = s.firstName;
    g.gsEmployeeID = s.employeeId;
    g.gsCategory = s.category;
    g.giConstitutesAnAbsence = -1;
}

void BM_FourChecksOfOnePick(benchmark::State& state) {
    SelectSubject();
    YearGrid grid;
    grid.Lay(DayNumber(QDate(BenchDataGenerator::kLastYear, 1, 1)),
             DayNumber(QDate(BenchDataGenerator::kLastYear, 12, 31)));
    const qint16 clickedCell = static_cast<qint16>(grid.FirstCellOf(TheSubject().date));
    const qint16 noDay = 0;  // as a fresh window holds them: no weekday marked as worked
    qint16 stopProcess = 0;
    qint16 groupWarningShown = 0;
    StandInCalendar services;
    PickedDateChecks checks(
        services,
        {grid, clickedCell, {&noDay, &noDay, &noDay, &noDay, &noDay, &noDay, &noDay}, stopProcess, groupWarningShown});
    for (auto _ : state) {
        stopProcess = 0;
        checks.AreThereOtherRecordsOnThisDate();
        checks.DoesEmployeeWorkOnThatDay();
        checks.IsThisAHoliday();
        checks.WillItAffectTheGroup();
        benchmark::DoNotOptimize(stopProcess);
    }
}
BENCHMARK(BM_FourChecksOfOnePick)->Unit(benchmark::kMillisecond);

void BM_WriteThirtyPickedDates(benchmark::State& state) {
    SelectSubject();
    const Subject& s = TheSubject();
    AttendanceRecordStore::NewRecord r;
    r.fiscalYear = s.year;
    r.department = s.department;
    r.groupName = s.group;
    r.category = s.category;
    r.constitutesAnAbsence = true;
    r.familyName = s.familyName;
    r.firstName = s.firstName;
    r.employeeId = s.employeeId;
    r.comment = QStringLiteral("-----");
    r.timeEntered = r.totalTime = 7.5f;
    r.justified = true;
    std::vector<qint32> dates;
    const qint32 first = DayNumber(QDate(BenchDataGenerator::kLastYear, 6, 1));
    for (int i = 0; i < 30; ++i) {
        dates.push_back(first + i);
    }
    s.db->SetMoveCheck(state.range(0) != 0);
    try {
        for (auto _ : state) {
            AttendanceRecordStore::WriteRecords(*s.db, r, dates);
            state.PauseTiming();
            s.db->Execute(
                QStringLiteral("DELETE FROM AttendanceRecords WHERE Comment = '-----' AND RecordDate >= ? AND "
                               "RecordDate < ? AND EmployeeID = ? AND FamilyName = ?"),
                {first, first + 30, s.employeeId, s.familyName});
            state.ResumeTiming();
        }
    } catch (const DatabaseError& e) {
        state.SkipWithError(e.what());
    }
    s.db->SetMoveCheck(true);
}
BENCHMARK(BM_WriteThirtyPickedDates)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_EntitlementStepsOfAMonitoredCategory(benchmark::State& state) {
    SelectSubject();
    G().gsCategory = TheSubject().monitoredCategory;
    StandInCalendar services;
    WriteChecks checks(services);
    for (auto _ : state) {
        RecordWriteState s;
        s.msngTotalConvertedTime = 0;  // never exceeded: no question
        checks.GetEmployeeEntitlement(s);
        s.miOkToProceed = 0;
        checks.WillEntitlementBeExceeded(s);
        benchmark::DoNotOptimize(s.miOkToProceed);
    }
}
BENCHMARK(BM_EntitlementStepsOfAMonitoredCategory)->Unit(benchmark::kMillisecond);

void BM_TimeBankStepsOfATimeBankCategory(benchmark::State& state) {
    SelectSubject();
    G().gsCategory = QStringLiteral("Time accumulated");
    StandInCalendar services;
    WriteChecks checks(services);
    for (auto _ : state) {
        RecordWriteState s;
        s.msngTotalConvertedTime = 1;
        checks.UpdateEmployeeTimeBank(s);
        s.miOkToProceed = 0;
        checks.VerifyEmployeeTimeBank(s);
        benchmark::DoNotOptimize(s.miOkToProceed);
    }
}
BENCHMARK(BM_TimeBankStepsOfATimeBankCategory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    InstallMessagePresenter(std::make_unique<InstantAnswers>());
    Subject& s = TheSubject();
    s.dir = std::make_unique<QTemporaryDir>();
    BenchDataGenerator::Sizes sizes = BenchDataGenerator::BenchSizes();
    sizes.years = 2;
    sizes.recordsPerEmployee = 60;
    s.db = BenchDataGenerator::OpenCopy(s.dir->path(), sizes);
    s.year = QString::number(BenchDataGenerator::kLastYear);

    // An employee of a group with a minimum staff, his busiest absence category and one of its dates.
    const DatabaseResult subject = s.db->Query(
        QStringLiteral("SELECT a.Department, a.GroupName, a.FamilyName, a.FirstName, a.EmployeeID, a.Category, "
                       "a.RecordDate FROM AttendanceRecords a JOIN Departments d ON d.FiscalYear = a.FiscalYear AND "
                       "d.Department = a.Department WHERE a.FiscalYear = ? AND a.ConstitutesAnAbsence <> 0 AND "
                       "a.GroupName <> '' AND ((d.Group1 = a.GroupName AND d.MinimumGroup1 > 0) OR (d.Group2 = "
                       "a.GroupName AND d.MinimumGroup2 > 0) OR (d.Group3 = a.GroupName AND d.MinimumGroup3 > 0)) "
                       "ORDER BY a.RecordNumber LIMIT 1"),
        {s.year});
    if (subject.rows.empty()) {
        return 1;
    }
    const DatabaseRow& row = subject.rows.front();
    s.department = row[0].toString();
    s.group = row[1].toString();
    s.familyName = row[2].toString();
    s.firstName = row[3].toString();
    s.employeeId = row[4].toString();
    s.category = row[5].toString();
    s.date = row[6].toInt();
    const DatabaseResult monitored = s.db->Query(
        QStringLiteral("SELECT Category FROM EmployeeCategories WHERE FiscalYear = ? AND Department = ? AND "
                       "FamilyName = ? AND FirstName = ? AND EmployeeID = ? ORDER BY rowid LIMIT 1"),
        {s.year, s.department, s.familyName, s.firstName, s.employeeId});
    if (monitored.rows.empty()) {
        return 1;
    }
    s.monitoredCategory = monitored.rows.front().front().toString();

    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    G().goDatabase.reset();
    s.db.reset();
    return 0;
}
