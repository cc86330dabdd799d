// tolvane-bench-maintenance: the database copies, the archiving of one year, the additional database
// and the connection to another database, on the generated ten-year database, keyed with the
// shipped default key. The backup's figure is its copy under the source's lock, the check and the
// placing; the connection's is the opening, the configured test and the main window's reload,
// answered at once (no dialog, no log-in). The peak resident size of the run is printed as a counter.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BenchDataGenerator.h"
#include "calendar/Calendar.h"
#include "core/Database.h"
#include "core/DatabaseCopier.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "maintenance/AdditionalDatabase.h"
#include "maintenance/Archive.h"
#include "maintenance/ConnectToDatabase.h"
#include "platform/Platform.h"
#include "ui/WindowsToolkit.h"

namespace {

class PinnedClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(BenchDataGenerator::kLastYear, 6, 15), QTime(9, 0)); }
    void Wait(int) override {}
};

// The open dialog answers with the file the benchmark names next.
class ChoosingDialog : public CommonDialog {
public:
    std::optional<QString> ShowOpen(const QString&, const QString&, const QString&) override { return next; }
    std::optional<QString> ShowSave(const QString&, const QString&, const QString&) override { return next; }
    std::optional<quint32> ShowColor(quint32) override { return std::nullopt; }
    bool ShowPrinter() override { return false; }
    QString next;
};

QString gLastMessage;

// Every question answered No at once (the next-start question), every notice OK.
class AnsweringNo : public MessagePresenter {
public:
    MessageAnswer Present(const MessageRequest& request) override {
        gLastMessage = request.title + QStringLiteral(": ") + request.prompt;
        MessageAnswer out;
        const qsizetype no = request.Captions().indexOf(QStringLiteral("No"));
        out.code = AnswerCodeForButton(request, no >= 0 ? static_cast<int>(no) : 0);
        return out;
    }
};

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

QTemporaryDir* gTemp = nullptr;
ChoosingDialog* gDialog = nullptr;
QString gFirstPath;

void BM_BackUpCopyCheckAndPlace(benchmark::State& state) {
    const QString target = QDir(gTemp->path()).filePath(QStringLiteral("backup/Tolvane.mdb"));
    QDir(gTemp->path()).mkpath(QStringLiteral("backup"));
    for (auto _ : state) {
        DatabaseCopier copier(*G().goDatabase, AppSettings().databaseKey);
        copier.CreateTemporary(target);
        copier.LockSource();
        copier.Copy([] { QCoreApplication::processEvents(); });
        copier.ReleaseLock();
        copier.OpenAndCheck();
        copier.PlaceReplacing();
    }
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_BackUpCopyCheckAndPlace)->Unit(benchmark::kMillisecond)->Iterations(3);

// A copy of the generated organisation at path, made once.
std::shared_ptr<Database> CopyOfOrganisation(const QString& path) {
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        std::shared_ptr<Database> source = Database::Open(gFirstPath, AppSettings().databaseKey);
        DatabaseCopier copier(*source, AppSettings().databaseKey);
        copier.CreateTemporary(path);
        copier.Copy([] {});
        copier.PlaceReplacing();
    }
    return Database::Open(path, AppSettings().databaseKey);
}

// Each iteration archives the oldest closed year left: about 25 records of each employee.
void BM_ArchiveOneYear(benchmark::State& state) {
    std::shared_ptr<Database> db =
        CopyOfOrganisation(QDir(gTemp->path()).filePath(QStringLiteral("archive/Tolvane.mdb")));
    int records = 0;
    for (auto _ : state) {
        const std::optional<ArchivePlan> plan = FindYearToArchive(*db, Platform::TheClock().Today());
        if (!plan) {
            state.SkipWithError("no closed year left to archive");
            break;
        }
        int n = 0;
        records = ArchiveYear(*db, plan->fiscalYear, n, [](int, int) { QCoreApplication::processEvents(); });
    }
    state.counters["records"] = records;
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ArchiveOneYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The additional database's work without its dialog and messages: the copy, the emptying to the
// template rows, VACUUM, the integrity check and the placing.
void BM_AdditionalDatabase(benchmark::State& state) {
    const QString target = QDir(gTemp->path()).filePath(QStringLiteral("additional/Tolvane.mdb"));
    QDir(gTemp->path()).mkpath(QStringLiteral("additional"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        DatabaseCopier copier(*G().goDatabase, AppSettings().databaseKey);
        copier.CreateTemporary(target);
        copier.LockSource();
        copier.Copy([] { QCoreApplication::processEvents(); });
        copier.ReleaseLock();
        {
            std::shared_ptr<Database> copy = copier.OpenCopy();
            EmptyToTemplateRows(*copy);
            copy->Execute(QStringLiteral("VACUUM"));
            DatabaseCopier::CheckIntegrity(*copy);
        }
        copier.PlaceNew();
    }
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_AdditionalDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

// Back and forth between two copies of the organisation: each iteration is one connection.
void BM_ConnectToAnotherDatabase(benchmark::State& state) {
    // The benchmark may run more than once: it starts on the generated file each time.
    const QString first = gFirstPath;
    const QString second = QDir(gTemp->path()).filePath(QStringLiteral("other/Tolvane.mdb"));
    QDir(gTemp->path()).mkpath(QStringLiteral("other"));
    G().goDatabase = Database::Open(first, AppSettings().databaseKey);
    G().gsDatabasePath = first;
    if (!QFileInfo::exists(second)) {
        DatabaseCopier copier(*G().goDatabase, AppSettings().databaseKey);
        copier.CreateTemporary(second);
        copier.Copy([] {});
        copier.OpenAndCheck();
        copier.PlaceReplacing();
    }
    Calendar w;
    w.Form_Load();
    bool toSecond = true;
    for (auto _ : state) {
        gDialog->next = toSecond ? second : first;
        const ConnectOutcome outcome = ConnectToAnotherDatabase(w);
        if (outcome != ConnectOutcome::Reloaded) {
            std::fprintf(stderr, "outcome %d, last message: %s\n", static_cast<int>(outcome), qPrintable(gLastMessage));
            state.SkipWithError("the connection did not reload the window");
            break;
        }
        toSecond = !toSecond;
    }
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ConnectToAnotherDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    Platform::InstallClock(std::make_unique<PinnedClock>());
    auto dialog = std::make_unique<ChoosingDialog>();
    gDialog = dialog.get();
    Platform::InstallCommonDialog(std::move(dialog));
    InstallMessagePresenter(std::make_unique<AnsweringNo>());
    QTemporaryDir temp;
    gTemp = &temp;
    ProgramFolder() = temp.path();
    try {
        AppSettings().databaseKey = BenchDataGenerator::DefaultKey();
        G().Reset();
        G().goDatabase = BenchDataGenerator::OpenGivenOrGenerated(temp.path());
        G().gsDatabasePath = G().goDatabase->Path();
        gFirstPath = G().gsDatabasePath;
        G().gsLanguage = QStringLiteral("English");
        // A backup of today: the reminder stays silent.
        G().goDatabase->Execute(QStringLiteral("UPDATE Configuration SET LastBackUpDate = ?"),
                                {Platform::TheClock().Today()});
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "tolvane-bench-maintenance: %s: %s (%d)\n", qPrintable(e.Operation()),
                     qPrintable(e.Text()), e.Code());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    G().goDatabase.reset();
    return 0;
}
