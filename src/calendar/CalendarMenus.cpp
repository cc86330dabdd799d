#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "calendar/Calendar.h"
#include "calendar/MenuRules.h"
#include "calendar/SelectionController.h"
#include "core/ChangePassword.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/WindowsToolkit.h"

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
    }
    mMenuActions.at(QStringLiteral("mnuFileExit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    for (const QString& name : MenuRules::InitiallyDisabled()) {
        mMenuActions.at(name)->setEnabled(false);
    }
}

void Calendar::ConnectMenuHandlers() {
    static const MenuHandler handlers[] = {
        {"mnuFileUpdateFiscalYears", &Calendar::mnuFileUpdateFiscalYears_Click},
        {"mnuFileUpdateDepartments", &Calendar::mnuFileUpdateDepartments_Click},
        {"mnuFileUpdateCategories", &Calendar::mnuFileUpdateCategories_Click},
        {"mnuFileUpdateEmployees", &Calendar::mnuFileUpdateEmployees_Click},
        {"mnuFileUpdateHolidays", &Calendar::mnuFileUpdateHolidays_Click},
        {"mnuFileUpdateEmployeeEntitlements", &Calendar::mnuFileUpdateEmployeeEntitlements_Click},
        {"mnuFilePrint", &Calendar::mnuFilePrint_Click},
        {"mnuFileConnectToDatabase", &Calendar::mnuFileConnectToDatabase_Click},
        {"mnuFileExit", &Calendar::mnuFileExit_Click},
        {"mnuViewChangeBackcolor", &Calendar::mnuViewChangeBackcolor_Click},
        {"mnuViewChangeTextColor", &Calendar::mnuViewChangeTextColor_Click},
        {"mnuViewRestoreDefaults", &Calendar::mnuViewRestoreDefaults_Click},
        {"mnuViewSwitchLanguages", &Calendar::mnuViewSwitchLanguages_Click},
        {"mnuReportsGlobalYTD", &Calendar::mnuReportsGlobalYTD_Click},
        {"mnuReportsGlobalListAll", &Calendar::mnuReportsGlobalListAll_Click},
        {"mnuReportsIndividualYTD", &Calendar::mnuReportsIndividualYTD_Click},
        {"mnuReportsIndividualListAll", &Calendar::mnuReportsIndividualListAll_Click},
        {"mnuReportsGlobalTimeBankStats", &Calendar::mnuReportsGlobalTimeBankStats_Click},
        {"mnuReportsIndividualTimeBankStats", &Calendar::mnuReportsIndividualTimeBankStats_Click},
        {"mnuReportsGlobalAllTimeBankRecords", &Calendar::mnuReportsGlobalAllTimeBankRecords_Click},
        {"mnuReportsIndividualAllTimeBankRecords", &Calendar::mnuReportsIndividualAllTimeBankRecords_Click},
        {"mnuReportsSpecificCategoryALL", &Calendar::mnuReportsSpecificCategoryALL_Click},
        {"mnuReportsSpecificCategoryEmployee", &Calendar::mnuReportsSpecificCategoryEmployee_Click},
        {"mnuReportsMonthlyListAllEmpl", &Calendar::mnuReportsMonthlyListAllEmpl_Click},
        {"mnuReportsMonthlyListSpecificEmpl", &Calendar::mnuReportsMonthlyListSpecificEmpl_Click},
        {"mnuReportsMtlyListAllEmplOneCateg", &Calendar::mnuReportsMtlyListAllEmplOneCateg_Click},
        {"mnuReportsMtlyListOneEmplOneCateg", &Calendar::mnuReportsMtlyListOneEmplOneCateg_Click},
        {"mnuReportsGlobalAbsenteismCost", &Calendar::mnuReportsGlobalAbsenteismCost_Click},
        {"mnuReportsIndividualAbsenteismCost", &Calendar::mnuReportsIndividualAbsenteismCost_Click},
        {"mnuReportsGlobalAbsenteismCostCateg", &Calendar::mnuReportsGlobalAbsenteismCostCateg_Click},
        {"mnuReportsGlobalAbsencesNotExcused", &Calendar::mnuReportsGlobalAbsencesNotExcused_Click},
        {"mnuReportsIndividualAbsencesNotExcused", &Calendar::mnuReportsIndividualAbsencesNotExcused_Click},
        {"mnuReportsExtractAll", &Calendar::mnuReportsExtractAll_Click},
        {"mnuDatabaseBackUp", &Calendar::mnuDatabaseBackUp_Click},
        {"mnuDatabasePurge", &Calendar::mnuDatabasePurge_Click},
        {"mnuDatabaseRelocate", &Calendar::mnuDatabaseRelocate_Click},
        {"mnuDatabaseAdditionalDatabase", &Calendar::mnuDatabaseAdditionalDatabase_Click},
        {"mnuSecurityActivateDeactivate", &Calendar::mnuSecurityActivateDeactivate_Click},
        {"mnuSecurityChangePassword", &Calendar::mnuSecurityChangePassword_Click},
        {"mnuSecurityUserAndPasswordsList", &Calendar::mnuSecurityUserAndPasswordsList_Click},
        {"mnuHelpOverview", &Calendar::mnuHelpOverview_Click},
        {"mnuHelpHowDoIUpdateFiscalYears", &Calendar::mnuHelpHowDoIUpdateFiscalYears_Click},
        {"mnuHelpHowDoIUpdateDepartments", &Calendar::mnuHelpHowDoIUpdateDepartments_Click},
        {"mnuHelpHowDoIUpdateEmployees", &Calendar::mnuHelpHowDoIUpdateEmployees_Click},
        {"mnuHelpHowDoIUpdateCategories", &Calendar::mnuHelpHowDoIUpdateCategories_Click},
        {"mnuHelpHowDoIUpdateEntitlements", &Calendar::mnuHelpHowDoIUpdateEntitlements_Click},
        {"mnuHelpHowDoIUpdateHolidays", &Calendar::mnuHelpHowDoIUpdateHolidays_Click},
        {"mnuHelpHowDoICreateRecords", &Calendar::mnuHelpHowDoICreateRecords_Click},
        {"mnuHelpHowDoIModifyRecords", &Calendar::mnuHelpHowDoIModifyRecords_Click},
        {"mnuHelpHowDoIRemoveRecords", &Calendar::mnuHelpHowDoIRemoveRecords_Click},
        {"mnuHelpHowDoIBackup", &Calendar::mnuHelpHowDoIBackup_Click},
        {"mnuHelpHowDoIAdditionalDatabase", &Calendar::mnuHelpHowDoIAdditionalDatabase_Click},
        {"mnuHelpHowDoIArchiveRecords", &Calendar::mnuHelpHowDoIArchiveRecords_Click},
        {"mnuHelpHowDoIRelocateDatabase", &Calendar::mnuHelpHowDoIRelocateDatabase_Click},
        {"mnuHelpHowDoIOtherDatabase", &Calendar::mnuHelpHowDoIOtherDatabase_Click},
        {"mnuHelpHowDoINetwork", &Calendar::mnuHelpHowDoINetwork_Click},
        {"mnuHelpHowDoIReports", &Calendar::mnuHelpHowDoIReports_Click},
        {"mnuHelpContactUs", &Calendar::mnuHelpContactUs_Click},
    };
    // Items for the administrator (or anyone while security is off). Their disabled or hidden state is
    // not the protection: a shortcut or a programmatic trigger reaches the handler all the same.
    static const QStringList administratorOnly = {
        "mnuFileUpdateFiscalYears",
        "mnuFileUpdateDepartments",
        "mnuFileUpdateCategories",
        "mnuFileUpdateEmployees",
        "mnuFileUpdateHolidays",
        "mnuFileUpdateEmployeeEntitlements",
        "mnuDatabaseBackUp",
        "mnuDatabasePurge",
        "mnuDatabaseRelocate",
        "mnuDatabaseAdditionalDatabase",
        "mnuSecurityActivateDeactivate",
        "mnuSecurityUserAndPasswordsList",
        "mnuReportsGlobalYTD",
        "mnuReportsGlobalListAll",
        "mnuReportsGlobalTimeBankStats",
        "mnuReportsGlobalAllTimeBankRecords",
        "mnuReportsSpecificCategoryALL",
        "mnuReportsMonthlyListAllEmpl",
        "mnuReportsMtlyListAllEmplOneCateg",
        "mnuReportsGlobalAbsenteismCost",
        "mnuReportsGlobalAbsenteismCostCateg",
        "mnuReportsGlobalAbsencesNotExcused",
        "mnuReportsExtractAll",
    };
    for (const MenuHandler& h : handlers) {
        const QString name = QString::fromLatin1(h.name);
        QAction* action = mMenuActions.at(name);
        const auto handler = h.handler;
        const bool restricted = administratorOnly.contains(name);
        connect(action, &QAction::triggered, this, [this, handler, action, restricted] {
            const QString caption = action->text().remove(QLatin1Char('&'));
            Trapped(QString::fromUtf8("running «%1»").arg(caption),
                    QString::fromUtf8("le programme exécutait «%1»").arg(caption), [this, handler, restricted] {
                        if (restricted && RefuseRestrictedUser()) {
                            return;
                        }
                        (this->*handler)();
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

bool Calendar::IsRestrictedUser() {
    return SelectionController::IsRestrictedUser();
}

bool Calendar::RefuseRestrictedUser() {
    if (!IsRestrictedUser()) {
        return false;
    }
    const bool english = IsEnglish();
    ShowMessageBox(english
                       ? QStringLiteral("This action is restricted to the system administrator!")
                       : QString::fromUtf8("L'administrateur du système est la seule personne autorisée à effectuer "
                                           "cette opération!"),
                   english ? QStringLiteral("Action not authorized!...") : QString::fromUtf8("Opération refusée!..."),
                   0, kPictureAshamed);
    return true;
}

void Calendar::UpdateMenuProperties() {
    const bool english = IsEnglish();
    const bool securityOn = G().giRestrictWithPassword == -1;
    for (const MenuRules::MenuEntry& item : MenuRules::MenuTree()) {
        if (item.kind != MenuRules::MenuKind::Separator) {
            mMenuActions.at(QString::fromLatin1(item.name))->setText(MenuRules::Caption(item, english, securityOn));
        }
    }
    for (const MenuRules::MenuItemState& state : MenuRules::States(MenuRules::CurrentInputs(v.mlZoomFirstDate))) {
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

void Calendar::mnuSecurityChangePassword_Click() {
    ChangePassword window(this);
    window.SetUserID(G().gsUsername);
    Modal::Exec(window);
}
