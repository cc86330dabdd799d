#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "calendar/Calendar.h"
#include "calendar/CalendarCommands.h"
#include "calendar/MenuRules.h"
#include "calendar/SelectionController.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "security/SecurityRights.h"
#include "ui/WindowsToolkit.h"

namespace {

struct MenuHandler {
    const char* name;
    void (Calendar::*handler)();
};

}  // namespace

void Calendar::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("CalendarMenuBar"));
    for (const MenuRules::MenuEntry& item : MenuRules::MenuTree()) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = MenuRules::InitialCaption(item);
        QAction* action = nullptr;
        switch (item.kind) {
            case MenuRules::MenuKind::TopMenu: {
                QMenu* menu = bar->addMenu(caption);
                menu->setObjectName(name);
                action = menu->menuAction();
                mMenus[name] = menu;
                break;
            }
            case MenuRules::MenuKind::Submenu: {
                QMenu* parent = mMenus.at(QString::fromLatin1(item.parent));
                QMenu* menu = parent->addMenu(caption);
                menu->setObjectName(name);
                action = menu->menuAction();
                mMenus[name] = menu;
                break;
            }
            case MenuRules::MenuKind::Command:
                action = mMenus.at(QString::fromLatin1(item.parent))->addAction(caption);
                break;
            case MenuRules::MenuKind::Separator:
                // No caption: the style would draw a separator's text beside its line.
                action = mMenus.at(QString::fromLatin1(item.parent))->addSeparator();
                break;
        }
        action->setObjectName(name);
        mMenuActions[name] = action;
        mMenuTreeActions.push_back(action);
    }
    mMenuActions.at(QStringLiteral("mnuFileExit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    for (const QString& name : MenuRules::InitiallyDisabled()) {
        mMenuActions.at(name)->setEnabled(false);
    }
}

void Calendar::ConnectMenuHandlers() {
    for (const MenuCommand& row : MenuCommands()) {
        QAction* action = mMenuActions.at(QString::fromLatin1(row.name));
        const MenuCommand command = row;
        connect(action, &QAction::triggered, this, [this, command, action] {
            const QString caption = action->text().remove(QLatin1Char('&'));
            Trapped(QString::fromUtf8("running «%1»").arg(caption),
                    QString::fromUtf8("le programme exécutait «%1»").arg(caption), [this, command] {
                        // The disabled or hidden state is not the protection: a shortcut or a
                        // programmatic trigger reaches the command all the same.
                        if (command.administratorOnly && ::RefuseRestrictedUser(*this)) {
                            return;
                        }
                        if (command.command != nullptr) {
                            command.command(*this, this);
                        }
                    });
        });
    }

    const MenuHandler tops[] = {
        {"mnuFile", &Calendar::mnuFile_Click},         {"mnuView", &Calendar::mnuView_Click},
        {"mnuReports", &Calendar::mnuReports_Click},   {"mnuDatabase", &Calendar::mnuDatabase_Click},
        {"mnuSecurity", &Calendar::mnuSecurity_Click}, {"mnuHelp", &Calendar::mnuHelp_Click},
    };
    for (const MenuHandler& h : tops) {
        const auto handler = h.handler;
        connect(mMenus.at(QString::fromLatin1(h.name)), &QMenu::aboutToShow, this, [this, handler] {
            Trapped(QStringLiteral("opening a menu"), QStringLiteral("le programme ouvrait un menu"),
                    [this, handler] { (this->*handler)(); });
        });
    }
}

QAction* Calendar::MenuAction(const QString& name) const {
    const auto it = mMenuActions.find(name);
    return it == mMenuActions.end() ? nullptr : it->second;
}

QString Calendar::MenuCaption(const QString& name) const {
    const QAction* action = MenuAction(name);
    if (action == nullptr) {
        return {};
    }
    // As the user reads it: without the access-key marks.
    QString caption = action->text();
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
    return caption;
}

void Calendar::LoadMenuCaptions() {
    const bool english = IsEnglish();
    const bool securityOn = G().giRestrictWithPassword == -1;
    // Every selection change comes through here: the tree's actions are taken in order, not looked up
    // by name.
    size_t i = 0;
    for (const MenuRules::MenuEntry& item : MenuRules::MenuTree()) {
        QAction* action = mMenuTreeActions[i++];
        if (item.kind != MenuRules::MenuKind::Separator) {
            action->setText(MenuRules::Caption(item, english, securityOn));
        }
    }
}

void Calendar::UpdateMenuProperties() {
    LoadMenuCaptions();
    for (const MenuRules::MenuItemState& state : MenuRules::States(MenuRules::CurrentInputs(mlZoomFirstDate()))) {
        QAction* action = mMenuActions.at(state.name);
        if (state.enabled) {
            action->setEnabled(*state.enabled);
        }
        if (state.visible) {
            action->setVisible(*state.visible);
        }
    }
    mMenusUpdated = true;
}

// Turning the window off turns off every menu in it, and Qt turns each menu's own item on again with
// the window, whatever it was before: a submenu the rules keep closed to the user would open, with
// items in it that only that submenu kept out of reach. The items are kept as they were and put back;
// the top menus only when the window is still in the mode that set them (a command that leaves a
// picking mode on the way has set them itself). Then the rules are applied afresh, for the user, the
// year and the selection the command may have changed. Before the first update the design state
// stands, as it was kept.
void Calendar::KeepMenuItems() {
    mKeptMenuItems.clear();
    size_t i = 0;
    for (const MenuRules::MenuEntry& entry : MenuRules::MenuTree()) {
        QAction* item = mMenuTreeActions[i++];
        if (entry.kind == MenuRules::MenuKind::TopMenu || entry.kind == MenuRules::MenuKind::Submenu) {
            mKeptMenuItems.push_back({item, item->isEnabled(), entry.kind == MenuRules::MenuKind::Submenu});
        }
    }
    mKeptMenuMode = Mode();
}

void Calendar::RestoreMenuItems() {
    const bool sameMode = Mode() == mKeptMenuMode;
    for (const KeptMenuItem& kept : mKeptMenuItems) {
        if (kept.submenu || sameMode) {
            kept.item->setEnabled(kept.enabled);
        }
    }
    mKeptMenuItems.clear();
    if (mMenusUpdated) {
        UpdateMenuProperties();
    }
}

// Opening a top menu hides the date popup, so that it never stands over an open menu.
void Calendar::mnuFile_Click() {
    if (v.miExitAllProcedures != -1) {
        HideDateZoom();
    }
}

void Calendar::mnuView_Click() {
    if (v.miExitAllProcedures != -1) {
        HideDateZoom();
    }
}

// A report may change the hours per working day while it formats durations; they are kept here and
// put back by the report.
void Calendar::mnuReports_Click() {
    if (v.miExitAllProcedures != -1) {
        HideDateZoom();
        v.msngSavedHoursPerDay = G().gsngHoursPerWorkingDay;
    }
}

void Calendar::mnuDatabase_Click() {
    if (v.miExitAllProcedures != -1) {
        HideDateZoom();
    }
}

void Calendar::mnuSecurity_Click() {
    if (v.miExitAllProcedures != -1) {
        HideDateZoom();
    }
}

void Calendar::mnuHelp_Click() {
    if (v.miExitAllProcedures != -1) {
        HideDateZoom();
    }
}

void Calendar::SetMenuCaption(const QString& name, const QString& caption) {
    if (QAction* action = MenuAction(name)) {
        action->setText(caption);
    }
}
