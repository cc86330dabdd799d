#pragma once

#include <QString>
#include <optional>
#include <vector>

// The main window's menu tree and the rules that enable, disable, show or hide its items. The tree
// is fixed; each item is known by its name, which is also the name of its QAction.
namespace MenuRules {

enum class MenuKind { TopMenu, Submenu, Command, Separator };

struct MenuEntry {
    const char* name;
    const char* parent;  // "" for a top menu
    MenuKind kind;
    const char* english;
    const char* french;
    const char* initial;  // the caption before the first update, when it differs from the English one
};

// Every item in menu order, top menus first in their own group.
const std::vector<MenuEntry>& MenuTree();

// The caption an update writes, in the language given. Security decides the activation item's word.
QString Caption(const MenuEntry& item, bool english, bool securityOn);
// The caption the window carries before its first update.
QString InitialCaption(const MenuEntry& item);

// The inputs of the rules, from the program state and the window.
struct MenuInputs {
    bool securityOn = false;        // giRestrictWithPassword = -1
    bool restricted = false;        // security on and a user other than the administrator
    bool employeeSelected = false;  // gsFamilyName not empty
    bool categorySelected = false;  // gsCategory not empty
    bool absenceCategory = false;   // giConstitutesAnAbsence = -1
    bool timeBanksPresent = false;  // giTimeBankCategoriesExist = -1
    bool monthZoomed = false;       // mlZoomFirstDate not 0
};

// The inputs as the program state holds them now.
MenuInputs CurrentInputs(qint32 zoomFirstDate);

// What one rule sets; an empty part leaves that property as it is.
struct MenuItemState {
    QString name;
    std::optional<bool> enabled;
    std::optional<bool> visible;
};

// Every rule's outcome for the inputs; items not listed are never changed by the rules.
std::vector<MenuItemState> States(const MenuInputs& in);

// The items disabled before the first update (all others enabled, every item visible).
const std::vector<QString>& InitiallyDisabled();

}  // namespace MenuRules
