// tolvane-bench-calendar-view: the date popup over a marked cell and the language switch of the
// main window, offscreen, on the generated 500-employee database (or on TOLVANE_BENCH_DATABASE).
// The popup is measured for the whole organisation, whose dates carry the most records.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BenchDataGenerator.h"
#include "calendar/Calendar.h"
#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "ui/WindowsToolkit.h"

namespace {

class PinnedClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(BenchDataGenerator::kLastYear, 6, 15), QTime(9, 0)); }
    void Wait(int) override {}
};

// The note shown at each switch to French is answered at once.
class InstantAnswer : public MessagePresenter {
public:
    MessageOutcome Present(const MessageRequest&) override {
        MessageOutcome out;
        out.buttonIndex = 0;
        return out;
    }
};

std::unique_ptr<Calendar> LoadWindow() {
    const std::shared_ptr<Database> db = G().goDatabase;
    G().Reset();
    G().goDatabase = db;
    G().gsDatabasePath = db->Path();
    G().gsLanguage = QStringLiteral("English");
    G().giDisplayAttendanceRecords = -1;
    auto w = std::make_unique<Calendar>();
    w->Form_Load();
    return w;
}

// The first cell with records for the selection; one is marked by hand should the loaders mark none.
int MarkedCell(Calendar& w) {
    const qint32 date = DateSerial(BenchDataGenerator::kLastYear, 3, 10);
    for (int i = 0; i < YearGrid::kCells; ++i) {
        if (w.Grid().Cell(i).marked) {
            return i;
        }
    }
    const int cell = w.Grid().FirstCellOf(date);
    w.Grid().Cell(cell).marked = true;
    w.DrawCell(cell);
    return cell;
}

void BM_DatePopupOverAMarkedCell(benchmark::State& state) {
    auto w = LoadWindow();
    const int cell = MarkedCell(*w);
    for (auto _ : state) {
        w->lblDATE_MouseMove(cell);
    }
    state.counters["lines"] = static_cast<double>(w->txtListOfAttendanceRecords->blockCount());
}
BENCHMARK(BM_DatePopupOverAMarkedCell)->Unit(benchmark::kMillisecond);

// To French and back: the figure is for the pair.
void BM_LanguageSwitchThereAndBack(benchmark::State& state) {
    auto w = LoadWindow();
    for (auto _ : state) {
        w->mnuViewSwitchLanguages_Click();
        w->mnuViewSwitchLanguages_Click();
    }
}
BENCHMARK(BM_LanguageSwitchThereAndBack)->Unit(benchmark::kMillisecond);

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
    InstallMessagePresenter(std::make_unique<InstantAnswer>());
    QTemporaryDir temp;
    try {
        AppSettings().databaseKey = BenchDataGenerator::DefaultKey();
        G().goDatabase = BenchDataGenerator::OpenGivenOrGenerated(temp.path());
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "tolvane-bench-calendar-view: %s: %s (%d)\n", qPrintable(e.Operation()),
                     qPrintable(e.Text()), e.Code());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    G().goDatabase.reset();
    return 0;
}
