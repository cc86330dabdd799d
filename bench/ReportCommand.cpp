/*
 * Runs one report command from a calendar window kept for the benchmarks, times it up to the first
 * paint of the report's grid and up to its closing, and reads the process's memory from /proc.
 * PrepareReportState points the global program state at a database and its latest year. The
 * calendar is built on first use and shared by later runs. RunReportCommand triggers a menu item
 * while an event filter notes the paint and a timer closes the report window.
 */
#include "ReportCommand.h"

#include <malloc.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include "BenchDataGenerator.h"
#include "calendar/Calendar.h"
#include "core/Database.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"
#include "reports/Reports.h"

namespace {

// Holds the window in a static pointer and not as a static object, so that it can be destroyed
// before the process ends.
std::unique_ptr<BenchMainWindow>& BenchMainWindowOwner() {
    static std::unique_ptr<BenchMainWindow> window;
    return window;
}

}  // namespace

BenchMainWindow& TheBenchMainWindow() {
    std::unique_ptr<BenchMainWindow>& window = BenchMainWindowOwner();
    if (!window) {
        window = std::make_unique<BenchMainWindow>();
    }
    return *window;
}

// Call it while the QApplication still exists, as widgets need it. References handed out before
// are dead afterwards; the next TheBenchMainWindow builds a new window.
void ReleaseBenchMainWindow() {
    BenchMainWindowOwner().reset();
}

// Takes the year with the latest start date below 99999, the lower rowid on a tie. With no such
// year it returns an empty string and leaves the program state as it was, since Reset comes after
// the check.
QString PrepareReportState(const std::shared_ptr<Database>& db) {
    const DatabaseResult y =
        db->Query(QStringLiteral("SELECT FiscalYear, StartDate, EndDate FROM FiscalYear WHERE StartDate < 99999"
                                 " ORDER BY StartDate DESC, rowid LIMIT 1"));
    if (y.rows.empty()) {
        return {};
    }
    ProgramState& g = G();
    g.Reset();
    g.goDatabase = db;
    g.gsDatabasePath = db->Path();
    g.gsLanguage = QStringLiteral("English");
    g.gsFiscalYear = y.rows[0][0].toString();
    g.glFiscalYearStartDate = y.rows[0][1].toInt();
    g.glFiscalYearEndDate = y.rows[0][2].toInt();
    g.giFiscalYearActive = -1;
    return g.gsFiscalYear;
}

namespace {

// Notes the first paint of a report window's grid.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const QElapsedTimer& clock) : mClock(clock) {}
    bool painted = false;
    double mappedMs = 0;  // when the report window showed: the moment a window system maps it

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && mappedMs == 0 && qobject_cast<Reports*>(watched) != nullptr) {
            mappedMs = static_cast<double>(mClock.nsecsElapsed()) / 1e6;
        }
        // A table view paints on its viewport, a child widget, so the viewport's parent is tested
        // for the table. The filter runs before the widget handles the event, so the painting is
        // still to come when the flag is set.
        if (event->type() == QEvent::Paint && !painted) {
            if (auto* viewport = qobject_cast<QWidget*>(watched);
                viewport != nullptr && qobject_cast<QTableView*>(viewport->parentWidget()) != nullptr &&
                qobject_cast<Reports*>(viewport->window()) != nullptr) {
                painted = true;
            }
        }
        // False lets every event go on to its receiver; the filter only watches.
        return false;
    }

private:
    const QElapsedTimer& mClock;
};

Reports* ShownReportWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* r = qobject_cast<Reports*>(top); r != nullptr && r->isVisible()) {
            return r;
        }
    }
    return nullptr;
}

double Ms(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

namespace {

// Fixes the time at 15 June, 9:00, of the generated data's last year, so that results do not
// depend on the day of the run. Waits return at once and add nothing to the times.
class PinnedClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(BenchDataGenerator::kLastYear, 6, 15), QTime(9, 0)); }
    void Wait(int) override {}
};

std::unique_ptr<Calendar>& BenchCalendarOwner() {
    static std::unique_ptr<Calendar> calendar;
    return calendar;
}

}  // namespace

// The category counts only on the call that builds the window; later calls return the kept window
// with its selection as it stands.
Calendar& TheBenchCalendar(const QString& category) {
    std::unique_ptr<Calendar>& calendar = BenchCalendarOwner();
    if (calendar) {
        return *calendar;
    }
    Platform::InstallClock(std::make_unique<PinnedClock>());
    calendar = std::make_unique<Calendar>();
    calendar->Form_Load();
    calendar->show();
    // The progress line paints only on a window the platform has exposed.
    QElapsedTimer exposing;
    // Gives up after five seconds, so a platform that never exposes the window cannot hang the
    // benchmark.
    exposing.start();
    while ((calendar->windowHandle() == nullptr || !calendar->windowHandle()->isExposed()) &&
           exposing.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (!category.isEmpty()) {
        auto* box = calendar->findChild<QComboBox*>(QStringLiteral("cboCATEGORIES"));
        const int row = box != nullptr ? box->findText(category) : -1;
        if (row >= 0) {
            // As a click on the row: Qt puts its text in the box, then reports the choice.
            box->setCurrentIndex(row);
            emit box->activated(row);
        }
    }
    // Handles what the showing and the pick have queued, so that it does not fall into the first
    // timed command.
    QCoreApplication::processEvents();
    return *calendar;
}

void ReleaseBenchCalendar() {
    BenchCalendarOwner().reset();
}

CommandTimes RunReportCommand(Calendar& calendar, const QString& menuItem) {
    CommandTimes times;
    QElapsedTimer clock;
    PaintWatch paints(clock);
    qApp->installEventFilter(&paints);
    // Looks at each turn of the modal loop: the turn after the grid's first paint, the wait is over.
    QTimer watch;
    // An interval of 0 fires on every turn of the event loop, so the grid's paint is noticed on
    // the next turn.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        Reports* w = ShownReportWindow();
        if (w == nullptr || !paints.painted) {
            return;
        }
        times.shown = Ms(clock);
        times.mapped = paints.mappedMs;
        times.windowShown = true;
        // Stopped before the click, so that no further turn overwrites the times or clicks again.
        watch.stop();
        w->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    });
    QAction* item = calendar.MenuAction(menuItem);
    // An item that is absent or disabled gives the times as constructed, with nothing measured.
    if (item == nullptr || !item->isEnabled()) {
        qApp->removeEventFilter(&paints);
        return times;
    }
    // Started before the trigger, which returns only once the modal report window has closed; the
    // timer runs inside that loop and ends it.
    watch.start();
    clock.start();
    item->trigger();
    times.closed = Ms(clock);
    qApp->removeEventFilter(&paints);
    return times;
}

namespace {

// The field is given with its colon. A line "VmRSS: 204800 kB" is cut to "204800" and gives 200
// MB. An unreadable file or an absent field gives 0.
double StatusMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray wanted(field);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(wanted)) {
            return line.mid(wanted.size()).trimmed().split(' ').front().toDouble() / 1024.0;  // kB
        }
    }
    return 0;
}

}  // namespace

double ResidentMegabytes() {
    return StatusMegabytes("VmRSS:");
}

double PeakResidentMegabytes() {
    return StatusMegabytes("VmHWM:");
}

// Hands free heap pages back to the system first, so that the new peak starts from memory in use.
// Writing 5 to clear_refs sets VmHWM back to the present resident size. The returned size is the
// base to compare a later peak with.
double RestartPeakResident() {
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
    return ResidentMegabytes();
}
