#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>

#include "calendar/Calendar.h"
#include "calendar/CalendarTexts.h"

// What a test may read of the main window beside what the user sees: the picking mode, the cell
// model, what each cell was last drawn from, the total's text and the window's variables. It reads
// only; a test changes the window through the driver (Click, Trigger) as the user does. The tests
// include the window through this header.
class CalendarProbe {
public:
    explicit CalendarProbe(const Calendar& window) : w(window) {}

    CalendarMode Mode() const { return w.Mode(); }
    const YearGrid& Grid() const { return w.Grid(); }
    const DateCellState& Cell(int index) const { return w.Grid().Cell(index); }
    // What cell index was last drawn from: its looks follow this state.
    const DateCellState& Drawn(int index) const { return w.mDrawn[static_cast<size_t>(index)]; }
    // The year's or the zoomed month's total, as the label beside "Total" shows it.
    QString TotalText() const { return w.lblANNUAL_TOTAL_TIME->text(); }
    const CalendarVariables& Variables() const { return w.v; }
    // The window is unloading: its timer is stopped and it closes; its load and activation stop there.
    bool IsUnloading() const { return w.mUnloading; }

private:
    const Calendar& w;
};

// The window as the dialogs, generators and commands see it: its services are reached through it.
inline MainWindowServices& Services(Calendar& window) {
    return window;
}

// The window's controls by their names, as the user sees them; nullptr when none has the name.
template <class T = QWidget>
T* Control(const QWidget& window, const QString& name) {
    return window.findChild<T*>(name);
}
inline QComboBox* Box(const QWidget& window, const QString& name) {
    return Control<QComboBox>(window, name);
}
inline QPushButton* Button(const QWidget& window, const QString& name) {
    return Control<QPushButton>(window, name);
}
inline QLabel* Label(const QWidget& window, const QString& name) {
    return Control<QLabel>(window, name);
}
// Date cell index of the year view (lblDATE_index).
inline QString DateCellName(int index) {
    return QStringLiteral("lblDATE_%1").arg(index);
}
inline QLabel* DateCell(const QWidget& window, int index) {
    return Label(window, DateCellName(index));
}

// Element index of a control array (name_index: lblMONTH_3, lblWeeklySchedule_2).
template <class T = QLabel>
T* Element(const QWidget& window, const char* name, int index) {
    return Control<T>(window, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
}
// The header of weekday (0 Sunday) over month block `block`.
inline QLabel* WeekdayHeader(const QWidget& window, int weekday, int block) {
    return Label(window, QStringLiteral("%1_%2").arg(CalendarTexts::WeekdayHeaderNames()[weekday]).arg(block));
}

// The test-only way into the window's variables, for a test that puts the window in a state the
// rules would not let the user reach (an item enabled past the rules, to prove its command still
// refuses; a flag raised to prove the tick waits for it). Nothing else writes them from outside.
inline CalendarVariables& VariablesForTest(Calendar& window) {
    return window.v;
}
// The same for the cell model: a test that sets a cell's state to see how it is drawn.
inline YearGrid& GridForTest(Calendar& window) {
    return window.mGrid;
}
// The same for the picking mode, for a test that needs a mode without the selection its button asks for.
inline void ModeForTest(Calendar& window, CalendarMode mode) {
    window.SetMode(mode);
}
// Runs work under the window's error trap, as its handlers run theirs.
inline void TrappedForTest(Calendar& window, const QString& operationEnglish, const QString& operationFrench,
                           const std::function<void()>& work) {
    window.Trapped(operationEnglish, operationFrench, work);
}
