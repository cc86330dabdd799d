// tolvane-bench-calendar-view: the date popup over a marked cell and the language switch of the
// main window, offscreen, on the generated database.
// The organisation: TOLVANE_BENCH_EMPLOYEES=N scales it (500 employees by default, departments of 25;
// BenchDataGenerator::BenchSizes), TOLVANE_BENCH_DATABASE=FILE measures a copy of that file instead;
// generated files are cached per size (BenchDataGenerator::CachedDatabase).
// The popup is measured for the whole organisation, whose dates carry the most records. The zoomed
// month and week are measured beside one read of their records and holidays, for the whole
// organisation (argument 0) and for one employee and category (argument 1).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "../tests/support/CalendarProbe.h"
#include "BenchDataGenerator.h"
#include "calendar/Calendar.h"
#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "ui/WindowsToolkit.h"
#include "views/HolidayRules.h"
#include "views/RecordMarks.h"
#include "views/ZoomModel.h"
#include "views/ZoomedRecords.h"

namespace {

class PinnedClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(BenchDataGenerator::kLastYear, 6, 15), QTime(9, 0)); }
    void Wait(int) override {}
};

// The note shown at each switch to French is answered at once.
class InstantAnswer : public MessagePresenter {
public:
    MessageAnswer Present(const MessageRequest& request) override {
        MessageAnswer out;
        out.code = AnswerCodeForButton(request, 0);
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

// The control named `name` of the window, looked up once, before the timing: a search by name walks
// the whole window.
QWidget* Named(Calendar& w, const QString& name) {
    return w.findChild<QWidget*>(name);
}

// A left click on the control as the mouse gives it: pressed and released at its centre.
void ClickOn(QWidget* control) {
    const QPointF at = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

// The zoom icon of month block `block` (0..11) or of week row r (12 + r).
QWidget* ZoomIcon(Calendar& w, int index) {
    return Named(w, QStringLiteral("imgZoomOnMonth_%1").arg(index));
}

// Between two clicks the program's event loop delivers what the last one posted (repaints, the
// dropped marks' deletion); the benchmark runs no loop, so it does the same itself, untimed.
// Without it, every iteration starts behind all the earlier ones' pending events and marks. The
// deletions go first: only a delivery of every kind of event clears Qt's queue of the delivered
// entries, which each later event posted would otherwise be compared with, as the loop never lets
// them stand.
void DeliverPostedEvents() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
}

// Argument 1 selects the employee and category of the organisation's first record in March.
void SelectFor(const benchmark::State& state) {
    ProgramState& g = G();
    g.gsDepartment = g.gsCategory = g.gsFamilyName = g.gsFirstName = g.gsEmployeeID = QString();
    if (state.range(0) == 0) {
        return;
    }
    const DatabaseResult r = g.goDatabase->Query(
        QStringLiteral("SELECT Department, Category, FamilyName, FirstName, EmployeeID FROM AttendanceRecords "
                       "WHERE RecordDate >= ? ORDER BY rowid LIMIT 1"),
        {DateSerial(BenchDataGenerator::kLastYear, 3, 1)});
    if (!r.rows.empty()) {
        g.gsDepartment = r.rows[0][0].toString();
        g.gsCategory = r.rows[0][1].toString();
        g.gsFamilyName = r.rows[0][2].toString();
        g.gsFirstName = r.rows[0][3].toString();
        g.gsEmployeeID = r.rows[0][4].toString();
    }
}

// The block that shows March of the shown year.
int MarchBlock(const Calendar& w) {
    return w.Grid().FirstCellOf(DateSerial(BenchDataGenerator::kLastYear, 3, 1)) / YearGrid::kCellsPerBlock;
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
    GridForTest(w).Cell(cell).marked = true;
    w.DrawCell(cell);
    return cell;
}

void BM_DatePopupOverAMarkedCell(benchmark::State& state) {
    auto w = LoadWindow();
    const int cell = MarkedCell(*w);
    QWidget* label = w->findChild<QWidget*>(QStringLiteral("lblDATE_%1").arg(cell));
    const QPoint at = label->rect().center();
    for (auto _ : state) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(label->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(label, &move);
    }
    state.counters["lines"] =
        static_cast<double>(w->findChild<QPlainTextEdit*>(QStringLiteral("txtListOfAttendanceRecords"))->blockCount());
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

void BM_ReadMonthRecordsAndHolidays(benchmark::State& state) {
    auto w = LoadWindow();
    SelectFor(state);
    const qint32 first = DateSerial(BenchDataGenerator::kLastYear, 3, 1);
    size_t records = 0;
    for (auto _ : state) {
        records =
            ZoomedRecords::Read(*G().goDatabase, first, first + 30, RecordMarks::FromProgramState(), false).size();
        benchmark::DoNotOptimize(HolidayRules::HolidaysBetween(*G().goDatabase, first, first + 30));
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ReadMonthRecordsAndHolidays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The zoom alone; the way back to the year is not timed.
void BM_ZoomIntoAMonth(benchmark::State& state) {
    auto w = LoadWindow();
    SelectFor(state);
    QWidget* zoom = ZoomIcon(*w, MarchBlock(*w));
    QWidget* restore = Named(*w, QStringLiteral("imgRestoreCalendar"));
    for (auto _ : state) {
        ClickOn(zoom);
        state.PauseTiming();
        ClickOn(restore);
        DeliverPostedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomIntoAMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadWeekRecordsAndHolidays(benchmark::State& state) {
    auto w = LoadWindow();
    SelectFor(state);
    ClickOn(ZoomIcon(*w, MarchBlock(*w)));
    // The Sunday of the month view's second row, as the zoom lays the month out.
    ZoomModel month;
    month.ZoomInto(w->Grid(), MarchBlock(*w), QString());
    const qint32 sunday = month.WeekTag(1);
    size_t records = 0;
    for (auto _ : state) {
        records =
            ZoomedRecords::Read(*G().goDatabase, sunday, sunday + 6, RecordMarks::FromProgramState(), true).size();
        benchmark::DoNotOptimize(HolidayRules::HolidaysBetween(*G().goDatabase, sunday, sunday + 6));
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ReadWeekRecordsAndHolidays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening the second week of the zoomed month; the way back to the month is not timed.
void BM_OpenAWeek(benchmark::State& state) {
    auto w = LoadWindow();
    SelectFor(state);
    ClickOn(ZoomIcon(*w, MarchBlock(*w)));
    QWidget* week = ZoomIcon(*w, 13);
    QWidget* restore = Named(*w, QStringLiteral("imgRestoreMonth"));
    for (auto _ : state) {
        ClickOn(week);
        state.PauseTiming();
        ClickOn(restore);
        DeliverPostedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAWeek)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ToggleTheWeekend(benchmark::State& state) {
    auto w = LoadWindow();
    SelectFor(state);
    ClickOn(ZoomIcon(*w, MarchBlock(*w)));
    ClickOn(ZoomIcon(*w, 13));
    QWidget* toggle = Named(*w, QStringLiteral("lblHideWeekends"));
    for (auto _ : state) {
        ClickOn(toggle);
    }
}
BENCHMARK(BM_ToggleTheWeekend)->Arg(0)->Unit(benchmark::kMillisecond);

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
