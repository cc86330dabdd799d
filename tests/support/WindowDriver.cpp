#include "support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QRect>
#include <QTest>
#include <QWidget>

namespace {

std::string Text(const QString& s) {
    return s.toStdString();
}

// Why a user could not reach the widget, or empty when they could.
bool ClippedAway(const QWidget& widget) {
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
    const QWidget* window = widget.window();
    if (!widget.isVisibleTo(window)) {
        return QStringLiteral("hidden");
    }
    if (ClippedAway(widget)) {
        return QStringLiteral("out of sight");
    }
    if (!widget.isEnabled()) {
        return QStringLiteral("disabled");
    }
    return {};
}

// The menu item of the menu that holds `item`, or null when a menu bar (or nothing) holds it.
QAction* HoldingMenuItem(const QAction& item) {
    for (QObject* holder : item.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            return menu->menuAction();
        }
    }
    return nullptr;
}

}  // namespace

bool Click(QWidget& within, const QString& name) {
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

bool InSight(const QWidget& widget) {
    return widget.isVisibleTo(widget.window()) && !ClippedAway(widget);
}

bool Trigger(QWidget& window, const QString& menuName) {
    QAction* item = window.findChild<QAction*>(menuName);
    if (item == nullptr) {
        ADD_FAILURE() << "Trigger: no menu item \"" << Text(menuName) << "\"";
        return false;
    }
    if (!window.isEnabled()) {
        ADD_FAILURE() << "Trigger: menu item \"" << Text(menuName) << "\" is in a disabled window";
        return false;
    }
    // The item, then each menu that holds it up to the menu bar: a user reaches the item only
    // through all of them.
    QAction* step = item;
    while (step != nullptr) {
        if (!step->isVisible() || !step->isEnabled()) {
            ADD_FAILURE() << "Trigger: menu item \"" << Text(menuName) << "\" is "
                          << (step->isVisible() ? "disabled" : "hidden")
                          << (step == item ? "" : " by its menu \"" + Text(step->objectName()) + "\"");
            return false;
        }
        step = HoldingMenuItem(*step);
    }
    item->trigger();
    return true;
}

bool Trigger(QWidget* window, const QString& menuName) {
    if (window == nullptr) {
        ADD_FAILURE() << "Trigger: no window to find \"" << Text(menuName) << "\" in";
        return false;
    }
    return Trigger(*window, menuName);
}
