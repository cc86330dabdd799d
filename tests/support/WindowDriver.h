#pragma once

#include <QPoint>
#include <QString>
#include <optional>

class QObject;
class QWidget;

// Drives a window by its controls' names as a user would, and fails the test (doing nothing) when
// the user could not: the control is missing, hidden, out of sight or disabled. A window need not be shown: a
// control counts as visible when it would show with its window, since isVisible() is false for
// every control of a window not shown yet.

// Clicks the control named `name` inside `within` (a window or one of its parts). A button is
// clicked as by the mouse (pressed, released, clicked, toggled when checkable); any other control
// gets a left mouse click at its centre. Returns whether it was clicked.
bool Click(QWidget& within, const QString& name);
bool Click(QWidget* within, const QString& name);

// The test-only way to a command the window's rules keep from the user, for a test that proves
// the command refuses by itself: the control is turned on and clicked as Click does. It stays on;
// the command decides what follows. Returns whether it was clicked.
bool ClickPastRules(QWidget& within, const QString& name);
// The same for a menu item whose menus are locked: the item is turned on and triggered as its
// shortcut would, past the locked menus. Fails the test when there is no such item. Returns
// whether it ran.
bool TriggerPastRules(QWidget& window, const QString& menuName);

// Moves the mouse over the control named `name` inside `within`, to `at` in the control's own
// coordinates (its centre by default), as one move of the pointer. It fails like Click. Returns
// whether the move was delivered.
bool MoveOver(QWidget& within, const QString& name, std::optional<QPoint> at = std::nullopt);

// Fires the timer named `name` of `owner` once, as Qt does when its interval has passed: its
// timeout signal runs whatever is connected to it. A timer not started yet fires all the same, for
// a test of what a tick does before the start. Fails the test when there is no such timer. Returns
// whether it fired.
bool FireTimer(QObject& owner, const QString& name);

// Triggers the menu item (the QAction) named `menuName` of `window`. It fails like Click when the
// item, one of the menus it sits in, or the window is hidden or disabled. Returns whether it ran.
bool Trigger(QWidget& window, const QString& menuName);
bool Trigger(QWidget* window, const QString& menuName);

// Whether the user could choose the menu item named `menuName` of `window` now: the item and every
// menu that holds it shown and enabled, in an enabled window. Never fails the test.
bool CanTrigger(const QWidget& window, const QString& menuName);

// Picks `entry` from the list of the combo box named `name` inside `within` as the user does: opens
// its list and clicks the entry there. It fails like Click when the box cannot be reached, and when
// no entry reads exactly `entry`. Returns whether the entry was clicked.
bool Pick(QWidget& within, const QString& name, const QString& entry);

// Whether the user sees the control with its window: shown, and not moved wholly outside one of
// the controls that hold it (which clips it away while it counts as shown).
bool InSight(const QWidget& widget);
