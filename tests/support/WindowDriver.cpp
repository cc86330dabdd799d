/*
 * Finds widgets, menu items and timers by object name and works them as user input would. An
 * action looks up its target, asks Unreachable or MenuItemUnreachable for a reason against it, and
 * then either reports that reason as a non-fatal failure and returns false, or delivers the input.
 * ClickPastRules and TriggerPastRules enable the target first, and FireTimer only needs the timer
 * to exist. CanTrigger and InSight use the same checks but only answer.
 */
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

std::string Text(const QString& s) {
    return s.toStdString();
}

// Why a user could not reach the widget, or empty when they could.
bool ClippedAway(const QWidget& widget) {
    // The part still in sight is carried up holder by holder: moved into the parent's coordinates,
    // then cut to the parent's rectangle. A widget 20 wide at x 90 in a parent 100 wide keeps 10
    // pixels and counts as reachable; at x 100 nothing is left.
    QRect inHolder = widget.rect();
    for (const QWidget* w = &widget; !w->isWindow() && w->parentWidget() != nullptr; w = w->parentWidget()) {
        inHolder = inHolder.translated(w->pos()) & w->parentWidget()->rect();
        if (inHolder.isEmpty()) {
            return true;
        }
    }
    return false;
}

QString Unreachable(const QWidget& widget) {
    // The first reason found wins, so a control both hidden and disabled reads "hidden".
    const QWidget* window = widget.window();
    if (!widget.isVisibleTo(window)) {
        return QStringLiteral("hidden");
    }
    if (ClippedAway(widget)) {
        return QStringLiteral("out of sight");
    }
    // isEnabled() is also false when a holder is disabled, so a button in a disabled frame is
    // refused too.
    if (!widget.isEnabled()) {
        return QStringLiteral("disabled");
    }
    return {};
}

// The menu item of the menu that holds `item`, or null when a menu bar (or nothing) holds it.
QAction* HoldingMenuItem(const QAction& item) {
    // A submenu's own action is held by its parent menu, so repeated calls climb the menus. A
    // QMenuBar is no QMenu, which ends the climb.
    for (QObject* holder : item.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            return menu->menuAction();
        }
    }
    return nullptr;
}

}  // namespace

bool Click(QWidget& within, const QString& name) {
    // findChild looks only below `within`, so `within` itself is compared first.
    QWidget* control = within.objectName() == name ? &within : within.findChild<QWidget*>(name);
    if (control == nullptr) {
        ADD_FAILURE() << "Click: no control \"" << Text(name) << "\" in \"" << Text(within.objectName()) << "\"";
        return false;
    }
    const QString why = Unreachable(*control);
    if (!why.isEmpty()) {
        ADD_FAILURE() << "Click: control \"" << Text(name) << "\" is " << Text(why);
        return false;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // click() needs no position and runs directly connected slots before it returns.
        button->click();
    } else {
        QTest::mouseClick(control, Qt::LeftButton);
    }
    return true;
}

bool Click(QWidget* within, const QString& name) {
    if (within == nullptr) {
        ADD_FAILURE() << "Click: no window to find \"" << Text(name) << "\" in";
        return false;
    }
    return Click(*within, name);
}

bool ClickPastRules(QWidget& within, const QString& name) {
    if (auto* control = within.objectName() == name ? &within : within.findChild<QWidget*>(name)) {
        // Changes only the control's own state: inside a disabled holder it stays disabled and
        // Click still refuses it. A missing control is left for Click to report.
        control->setEnabled(true);
    }
    return Click(within, name);
}

bool TriggerPastRules(QWidget& window, const QString& menuName) {
    QAction* item = window.findChild<QAction*>(menuName);
    if (item == nullptr) {
        ADD_FAILURE() << "TriggerPastRules: no menu item \"" << Text(menuName) << "\"";
        return false;
    }
    // An action switched off with setEnabled(false) ignores trigger(), so this must come first.
    item->setEnabled(true);
    item->trigger();
    return true;
}

bool MoveOver(QWidget& within, const QString& name, std::optional<QPoint> at) {
    QWidget* control = within.objectName() == name ? &within : within.findChild<QWidget*>(name);
    if (control == nullptr) {
        ADD_FAILURE() << "MoveOver: no control \"" << Text(name) << "\" in \"" << Text(within.objectName()) << "\"";
        return false;
    }
    const QString why = Unreachable(*control);
    if (!why.isEmpty()) {
        ADD_FAILURE() << "MoveOver: control \"" << Text(name) << "\" is " << Text(why);
        return false;
    }
    const QPoint local = at.value_or(control->rect().center());
    // The event goes straight to the control and the real pointer stays where it is. As no button
    // is held, QApplication passes the move on only to a widget with mouse tracking turned on.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(control->mapToGlobal(local)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    return true;
}

bool FireTimer(QObject& owner, const QString& name) {
    auto* timer = owner.findChild<QTimer*>(name);
    if (timer == nullptr) {
        ADD_FAILURE() << "FireTimer: no timer \"" << Text(name) << "\" in \"" << Text(owner.objectName()) << "\"";
        return false;
    }
    // timeout() is a private signal: only its meta-method lets code outside QTimer emit it.
    if (!QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection)) {
        ADD_FAILURE() << "FireTimer: the timeout of \"" << Text(name) << "\" could not be fired";
        return false;
    }
    return true;
}

// Being enabled plays no part here: a disabled control can be in sight.
bool InSight(const QWidget& widget) {
    return widget.isVisibleTo(widget.window()) && !ClippedAway(widget);
}

namespace {

// Why the user could not choose the menu item, or empty when they could.
std::string MenuItemUnreachable(const QWidget& window, const QString& menuName) {
    QAction* item = window.findChild<QAction*>(menuName);
    if (item == nullptr) {
        return "no menu item \"" + Text(menuName) + "\"";
    }
    // An action's own state does not show that its window is disabled, so the window is asked
    // separately.
    if (!window.isEnabled()) {
        return "menu item \"" + Text(menuName) + "\" is in a disabled window";
    }
    // The item, then each menu that holds it up to the menu bar: a user reaches the item only
    // through all of them.
    for (QAction* step = item; step != nullptr; step = HoldingMenuItem(*step)) {
        // The step nearest the item is blamed. With the menu "mnuFile" hidden, its item
        // "mnuFileGo" reads: is hidden by its menu "mnuFile".
        if (!step->isVisible() || !step->isEnabled()) {
            return "menu item \"" + Text(menuName) + "\" is " + (step->isVisible() ? "disabled" : "hidden") +
                   (step == item ? "" : " by its menu \"" + Text(step->objectName()) + "\"");
        }
    }
    return {};
}

}  // namespace

bool CanTrigger(const QWidget& window, const QString& menuName) {
    return MenuItemUnreachable(window, menuName).empty();
}

bool Trigger(QWidget& window, const QString& menuName) {
    const std::string why = MenuItemUnreachable(window, menuName);
    if (!why.empty()) {
        ADD_FAILURE() << "Trigger: " << why;
        return false;
    }
    // Cannot be null: an empty reason means the same lookup has just found the item.
    window.findChild<QAction*>(menuName)->trigger();
    return true;
}

bool Trigger(QWidget* window, const QString& menuName) {
    if (window == nullptr) {
        ADD_FAILURE() << "Trigger: no window to find \"" << Text(menuName) << "\" in";
        return false;
    }
    return Trigger(*window, menuName);
}

bool Pick(QWidget& within, const QString& name, const QString& entry) {
    // A control of another type with this name counts as missing.
    auto* box = within.objectName() == name ? qobject_cast<QComboBox*>(&within) : within.findChild<QComboBox*>(name);
    if (box == nullptr) {
        ADD_FAILURE() << "Pick: no combo box \"" << Text(name) << "\" in \"" << Text(within.objectName()) << "\"";
        return false;
    }
    const QString why = Unreachable(*box);
    if (!why.isEmpty()) {
        ADD_FAILURE() << "Pick: combo box \"" << Text(name) << "\" is " << Text(why);
        return false;
    }
    // Case matters: "carter" does not find "Carter".
    const int row = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        ADD_FAILURE() << "Pick: \"" << Text(entry) << "\" is not listed in \"" << Text(name) << "\"";
        return false;
    }
    // The list is opened before its rows are measured, since the click position depends on the
    // layout of the open list.
    box->showPopup();
    QAbstractItemView* list = box->view();
    const QModelIndex index = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
    // Brings a row further down into view; visualRect() then gives its place in viewport
    // coordinates, which is why the click goes to viewport().
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // A click that is taken closes the list, so a list still open means nothing was picked. It is
    // closed here so that it does not stay up for later steps.
    if (list->isVisible()) {
        ADD_FAILURE() << "Pick: the list of \"" << Text(name) << "\" did not take the click";
        box->hidePopup();
        return false;
    }
    return true;
}
