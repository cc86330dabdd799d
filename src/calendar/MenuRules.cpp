/*
 * Holds the main window's menu as a fixed bilingual table and works out, from seven yes/no inputs,
 * which items are to be enabled or visible. No menu object is touched here: captions, states and
 * the starting list are returned as plain data for the caller to apply. CurrentInputs reduces the
 * program state to the inputs, and States turns them into a list of changes keyed by item name.
 * That name is the one link between the table, the rules and the starting list, and nothing here
 * compares the three, so an item renamed in one has to be renamed in the others.
 */
#include "calendar/MenuRules.h"

#include "core/ProgramState.h"
#include "core/Settings.h"

namespace MenuRules {

namespace {
// One-letter aliases for the kind column of the table below. The unnamed namespace keeps such
// short names from clashing with other source files.
constexpr MenuKind T = MenuKind::TopMenu;
constexpr MenuKind S = MenuKind::Submenu;
constexpr MenuKind C = MenuKind::Command;
constexpr MenuKind D = MenuKind::Separator;
}  // namespace

// Builds the table on the first call and hands out the same one afterwards. A parent's row stands
// before the rows that name it, so a single pass from top to bottom can create a menu before its
// children. Keep that order when adding rows: the separator mnuReportsDash3, for example, belongs
// inside mnuReportsEmployeeTimeBanks, not in the Reports menu itself.
const std::vector<MenuEntry>& MenuTree() {
    // The columns are name, parent, kind, English, French and initial caption. The rows hold bare
    // pointers to string literals, so copying an entry is cheap and its text lives as long as the
    // program. Accents and guillemets are read back as UTF-8 by the caption functions. An empty
    // last column means that the English caption serves from the start.
    static const std::vector<MenuEntry> tree = {
        // File
        {"mnuFile", "", T, "&File", "&Fichier", ""},
        {"mnuFileUpdateFiscalYears", "mnuFile", C, "Create/edit/remove/close fiscal years",
         "Création/modification/annulation/fermeture d'années fiscales", ""},
        {"mnuFileUpdateDepartments", "mnuFile", C, "Create/edit/remove departments",
         "Création/modification/annulation de départements", ""},
        {"mnuFileUpdateCategories", "mnuFile", C, "Create/edit/remove categories",
         "Création/modification/annulation de catégories", "Create/edit/remove categories of attendance"},
        {"mnuFileUpdateEmployees", "mnuFile", C, "Create/edit/remove/deactivate employees",
         "Création/modification/annulation/désactivation d'employés", ""},
        {"mnuFileUpdateHolidays", "mnuFile", C, "Create/edit/remove statutory holidays",
         "Création/modification/annulation de congés fériés", ""},
        {"mnuFileDash1", "mnuFile", D, "-", "-", ""},
        {"mnuFileUpdateEmployeeEntitlements", "mnuFile", C, "Create/edit employee entitlements",
         "Mise à jour du temps alloué aux employés", ""},
        {"mnuFileDash2", "mnuFile", D, "-", "-", ""},
        {"mnuFilePrint", "mnuFile", C, "&Print calendar", "Im&primer calendrier", ""},
        {"mnuFileDash3", "mnuFile", D, "-", "-", ""},
        {"mnuFileConnectToDatabase", "mnuFile", C, "Connect to another database", "Exploiter une autre base de données",
         "Connect to a different database"},
        {"mnuFileDash4", "mnuFile", D, "-", "-", ""},
        {"mnuFileExit", "mnuFile", C, "&Quit", "&Quitter", "E&xit"},
        // View
        {"mnuView", "", T, "&View", "&Affichage", ""},
        {"mnuViewChangeBackcolor", "mnuView", C, "Change Background Color", "Couleur de l'arrière-plan",
         "Change background color"},
        {"mnuViewChangeTextColor", "mnuView", C, "Change Foreground Color", "Couleur du texte", "Change text color"},
        {"mnuViewRestoreDefaults", "mnuView", C, "Restore default colors", "Rétablir les couleurs initiales",
         "Restore defaults"},
        {"mnuViewDash1", "mnuView", D, "-", "-", ""},
        {"mnuViewSwitchLanguages", "mnuView", C, "Switch to French", "Affichage en anglais", ""},
        // Reports
        {"mnuReports", "", T, "&Reports", "&Rapports", ""},
        {"mnuReportsGlobalReports", "mnuReports", S, "Global Reports", "Rapports Globaux", ""},
        {"mnuReportsGlobalYTD", "mnuReportsGlobalReports", C, "Global year-to-date statistics",
         "Statistiques annuelles globales", ""},
        {"mnuReportsGlobalListAll", "mnuReportsGlobalReports", C, "Global list of ALL attendance records",
         "Liste globale de toutes les absences", "List of ALL attendance records"},
        {"mnuReportsDash1", "mnuReports", D, "-", "-", ""},
        {"mnuReportsIndividualReports", "mnuReports", S, "Individual Reports", "Rapports individuels", ""},
        {"mnuReportsIndividualYTD", "mnuReportsIndividualReports", C, "Individual year-to-date statistics",
         "Statistiques annuelles individuelles", ""},
        {"mnuReportsIndividualListAll", "mnuReportsIndividualReports", C, "Individual list of ALL attendance records",
         "Liste individuelle de toutes les absences", ""},
        {"mnuReportsDash2", "mnuReports", D, "-", "-", ""},
        {"mnuReportsEmployeeTimeBanks", "mnuReports", S, "Employee «Time Banks»", "«Banques de temps»",
         "Employee Time Banks"},
        {"mnuReportsGlobalTimeBankStats", "mnuReportsEmployeeTimeBanks", C, "«Time Bank» statistics  -  All employees",
         "«Banques de temps»  -  Statistiques globales", "Global <<Time Bank>> statistics"},
        {"mnuReportsIndividualTimeBankStats", "mnuReportsEmployeeTimeBanks", C, "Individual «Time Bank» statistics",
         "«Banque de temps»  -  Statistiques individuelles", "Individual <<Time Bank>> statistics"},
        {"mnuReportsDash3", "mnuReportsEmployeeTimeBanks", D, "-", "-", ""},
        {"mnuReportsGlobalAllTimeBankRecords", "mnuReportsEmployeeTimeBanks", C,
         "«Time Bank» details  -  All employees", "«Banques de temps»  -  Liste globale détaillée",
         "Global list of all <<Time Bank>> records"},
        {"mnuReportsIndividualAllTimeBankRecords", "mnuReportsEmployeeTimeBanks", C, "Individual «Time Bank» details",
         "«Banque de temps»  -  Liste individuelle détaillée", "Individual list of all <<Time Bank>> records"},
        {"mnuReportsDash4", "mnuReports", D, "-", "-", ""},
        {"mnuReportsListsByCategory", "mnuReports", S, "Attendance record lists by category",
         "Liste des absences  -  Catégorie spécifique", "List of all records  -  Specific Category"},
        {"mnuReportsSpecificCategoryALL", "mnuReportsListsByCategory", C, "Global list of records - Selected category",
         "Liste globale des absences  -  Catégorie spécifique", "ALL employees  -  SPECIFIC category"},
        {"mnuReportsSpecificCategoryEmployee", "mnuReportsListsByCategory", C,
         "Individual list of records - Selected category", "Liste individuelle des absences  -  Catégorie spécifique",
         "SPECIFIC employee  -  SPECIFIC category"},
        {"mnuReportsDash5", "mnuReports", D, "-", "-", ""},
        {"mnuReportsMonthlyReports", "mnuReports", S, "Monthly Reports", "Rapports mensuels", ""},
        {"mnuReportsMonthlyListAllEmpl", "mnuReportsMonthlyReports", C, "Monthly attendance records list -  GLOBAL",
         "Liste mensuelle globale de toutes les absences", "Monthly list of records  -  ALL employees"},
        {"mnuReportsMonthlyListSpecificEmpl", "mnuReportsMonthlyReports", C,
         "Monthly attendance records list  -  INDIVIDUAL", "Liste mensuelle indiv. de toutes les absences",
         "Monthly list of records  -  SPECIFIC employees"},
        {"mnuReportsDash6", "mnuReportsMonthlyReports", D, "-", "-", ""},
        {"mnuReportsMtlyListAllEmplOneCateg", "mnuReportsMonthlyReports", C,
         "Monthly list - ALL employees - Selected category", "Liste mensuelle globale - Catégorie spécifique",
         "Monthly list  -  ALL employees  -  One category"},
        {"mnuReportsMtlyListOneEmplOneCateg", "mnuReportsMonthlyReports", C,
         "Monthly list - One employee - Selected category", "Liste mensuelle indiv. - Catégorie spécifique",
         "Monthly list  -  ONE employee  -  One category"},
        {"mnuReportsDash7", "mnuReports", D, "-", "-", ""},
        {"mnuReportsAbsenteismCost", "mnuReports", S, "Absenteism Cost Reports", "Rapports des coûts de l'absentéisme",
         ""},
        {"mnuReportsGlobalAbsenteismCost", "mnuReportsAbsenteismCost", C, "Global absenteism cost report",
         "Rapport global des coûts de l'absentéisme", ""},
        {"mnuReportsIndividualAbsenteismCost", "mnuReportsAbsenteismCost", C, "Individual absenteism cost report",
         "Rapport individuel des coûts de l'absentéisme", ""},
        {"mnuReportsGlobalAbsenteismCostCateg", "mnuReportsAbsenteismCost", C,
         "Global absenteism cost - Selected category", "Coût global de l'absentéisme  -  Catégorie spécifique",
         "Global absenteism cost  -  SPECIFIC category"},
        {"mnuReportsDash8", "mnuReports", D, "-", "-", ""},
        {"mnuReportsSpecialReports", "mnuReports", S, "Special Reports", "Rapports Spéciaux", ""},
        {"mnuReportsGlobalAbsencesNotExcused", "mnuReportsSpecialReports", C, "Global list  -  Absences not excused",
         "Liste globale des absences non-excusées", "Global list  -  Absences NOT excused"},
        {"mnuReportsIndividualAbsencesNotExcused", "mnuReportsSpecialReports", C,
         "Individual list  -  Absences not excused", "Liste individuelle des absences non-excusées",
         "Individual list  -  Absences NOT excused"},
        {"mnuReportsDash9", "mnuReports", D, "-", "-", ""},
        {"mnuReportsExtractAll", "mnuReports", C, "Extract ALL attendance records from database",
         "Extraction du contenu de la base de données", "Extract ALL attendance records"},
        // Database
        {"mnuDatabase", "", T, "&Database", "&Base de données", ""},
        {"mnuDatabaseBackUp", "mnuDatabase", C, "Make backup", "Copie de réserve", ""},
        {"mnuDatabasePurge", "mnuDatabase", C, "Archive old records", "Archiver absences passées", ""},
        {"mnuDatabaseRelocate", "mnuDatabase", C, "Relocate database", "Relocalisation de la base de données", ""},
        {"mnuDatabaseAdditionalDatabase", "mnuDatabase", C, "Create additional database",
         "Créer base de données additionnelle", ""},
        // Security
        {"mnuSecurity", "", T, "&Security", "&Sécurité", ""},
        {"mnuSecurityActivateDeactivate", "mnuSecurity", C, "Activate", "Activer", "Activate security"},
        {"mnuSecurityChangePassword", "mnuSecurity", C, "Change password", "Changer mot-de-passe", ""},
        {"mnuSecurityDash1", "mnuSecurity", D, "-", "-", ""},
        {"mnuSecurityUserAndPasswordsList", "mnuSecurity", C, "Show list of users and passwords",
         "Liste des utilisateurs et mot-de-passe", ""},
        // Help
        {"mnuHelp", "", T, "&Help", "A&ide", ""},
        {"mnuHelpOverview", "mnuHelp", C, "Overview", "Overview", ""},
        {"mnuHelpDash1", "mnuHelp", D, "-", "-", ""},
        {"mnuHelpHowDoIUpdateFiscalYears", "mnuHelp", C, "How do I update my list of fiscal years?",
         "Comment met-on à jour la liste des années fiscales?", ""},
        {"mnuHelpHowDoIUpdateDepartments", "mnuHelp", C, "How do I update my list of departments?",
         "Comment met-on à jour la liste des départements?", ""},
        {"mnuHelpHowDoIUpdateEmployees", "mnuHelp", C, "How do I update my list of employees?",
         "Comment met-on à jour la liste des employés?", ""},
        {"mnuHelpHowDoIUpdateCategories", "mnuHelp", C, "How do I update my list of categories?",
         "Comment met-on à jour la liste des catégories?", ""},
        {"mnuHelpHowDoIUpdateEntitlements", "mnuHelp", C, "How do I update annual entitlements?",
         "Comment met-on à jour le temps alloué annuellement?", "How do I update employee entitlements?"},
        {"mnuHelpHowDoIUpdateHolidays", "mnuHelp", C, "How do I show holidays on the calendar?",
         "Comment affiche-t-on les congés fériés sur le calendrier?", ""},
        {"mnuHelpHowDoICreateRecords", "mnuHelp", C, "How do I create attendance records?",
         "Comment fait-on pour enregistrer des absences?", ""},
        {"mnuHelpHowDoIModifyRecords", "mnuHelp", C, "How do I modify attendance records?",
         "Comment fait-on pour modifier des absences?", ""},
        {"mnuHelpHowDoIRemoveRecords", "mnuHelp", C, "How do I remove attendance records?",
         "Comment fait-on pour annuler des absences?", ""},
        {"mnuHelpHowDoIBackup", "mnuHelp", C, "How do I make a backup copy of my database?",
         "Comment fait-on une copie de réserve de la base de données?", ""},
        {"mnuHelpHowDoIAdditionalDatabase", "mnuHelp", C, "How do I create an additional database?",
         "Comment crée-t-on une base de données additionnelle?", ""},
        {"mnuHelpHowDoIArchiveRecords", "mnuHelp", C, "How do I archive old records?",
         "Comment fait-on pour archiver les données?", ""},
        {"mnuHelpHowDoIRelocateDatabase", "mnuHelp", C, "How do I relocate the database?",
         "Comment relocalise-t-on la base de données?", "How do I relocate my database?"},
        {"mnuHelpHowDoIOtherDatabase", "mnuHelp", C, "How do I connect to another database?",
         "Comment exploite-t-on une autre base de données?", ""},
        {"mnuHelpHowDoINetwork", "mnuHelp", C, "How do I install «Tolvane» on a network?",
         "Comment installe-t-on «Tolvane» en réseau?", "How do I install Tolvane on a network?"},
        {"mnuHelpHowDoIReports", "mnuHelp", C, "How do I generate reports?",
         "Comment fait-on pour générer les rapports?", ""},
        {"mnuHelpDash2", "mnuHelp", D, "-", "-", ""},
        {"mnuHelpContactUs", "mnuHelp", C, "Contact us", "Contactez-nous", ""},
    };
    // The table has static storage, so a caller may keep references to its rows after the call.
    return tree;
}

// Picks the column for the language, except for the activation item, whose word depends on the
// security state as well. The language item needs no such case, because its two columns already
// name the opposite language: "Switch to French" in English, "Affichage en anglais" in French.
QString Caption(const MenuEntry& item, bool english, bool securityOn) {
    // Wrapping both sides in QLatin1String compares the characters; comparing the bare pointers
    // would depend on where the literals are stored.
    if (QLatin1String(item.name) == QLatin1String("mnuSecurityActivateDeactivate")) {
        if (securityOn) {
            return english ? QStringLiteral("Deactivate") : QString::fromUtf8("Désactiver");
        }
        // With security off, the words equal the ones in the item's table row. In French the item
        // thus reads "Activer" while security is off and "Désactiver" while it is on.
        return english ? QStringLiteral("Activate") : QStringLiteral("Activer");
    }
    // Separators come through here too and yield "-" in both languages.
    return QString::fromUtf8(english ? item.english : item.french);
}

// Falls back to the English caption when the initial column is empty. The exit item starts as
// "E&xit" and becomes "&Quit" once Caption is applied in English, while the File menu reads
// "&File" both times. The column must be "" and not null, since its first character is read
// without a check.
QString InitialCaption(const MenuEntry& item) {
    return QString::fromUtf8(item.initial[0] != '\0' ? item.initial : item.english);
}

// Takes a snapshot of the program state; later changes to the state don't reach it, so it has to
// be taken again after a selection or security change. The zoom date comes in as an argument
// because the window holds it, not the program state.
MenuInputs CurrentInputs(qint32 zoomFirstDate) {
    const ProgramState& g = G();
    MenuInputs in;
    // These flags use -1 for true, and the test is for exactly -1: another nonzero value would
    // count as off.
    in.securityOn = g.giRestrictWithPassword == -1;
    // Restriction requires security to be on. With security off nobody is restricted, whatever
    // user name the state holds.
    in.restricted = in.securityOn && g.gsUsername != AppSettings().administratorId;
    // The family name alone stands for a chosen employee, which is why clearing a selection has to
    // empty it.
    in.employeeSelected = !g.gsFamilyName.isEmpty();
    in.categorySelected = !g.gsCategory.isEmpty();
    in.absenceCategory = g.giConstitutesAnAbsence == -1;
    in.timeBanksPresent = g.giTimeBankCategoriesExist == -1;
    // Zero means that no month is zoomed, that is, the year view.
    in.monthZoomed = zoomFirstDate != 0;
    return in;
}

// Turns the inputs into a list of changes without applying them. An item name occurs at most once
// in the list, so the entries can be applied in whatever order. The length varies: 47 entries for
// an unrestricted user in the year view, and 49 for a restricted user in a zoomed month, because
// two rules speak only in those cases. An item left out keeps the state it had, which is different
// from being disabled.
std::vector<MenuItemState> States(const MenuInputs& in) {
    const bool unrestricted = !in.restricted;
    const bool employee = in.employeeSelected;
    const bool category = in.categorySelected;
    std::vector<MenuItemState> s;
    // Leaves the visible part empty, so a rule that disables an item doesn't also hide it.
    auto enable = [&s](const char* name, bool on) { s.push_back({QString::fromLatin1(name), on, std::nullopt}); };
    // The counterpart for visibility; the enabled part stays empty and the item's present enabling
    // is kept.
    auto show = [&s](const char* name, bool on) { s.push_back({QString::fromLatin1(name), std::nullopt, on}); };

    // The commands that maintain the lists are greyed for a restricted user but stay in the menu.
    for (const char* name : {"mnuFileUpdateFiscalYears", "mnuFileUpdateDepartments", "mnuFileUpdateCategories",
                             "mnuFileUpdateEmployees", "mnuFileUpdateHolidays"}) {
        enable(name, unrestricted);
    }
    // An unrestricted user's entitlements item follows the employee selection, not these rules.
    if (in.restricted) {
        enable("mnuFileUpdateEmployeeEntitlements", false);
    }
    // Another database is connected from the year view only; the year view's return enables the
    // item again itself.
    if (in.monthZoomed) {
        enable("mnuFileConnectToDatabase", false);
    }
    // The Database menu is hidden as a whole. Its four commands have no rules of their own, so a
    // new command added under it is covered by this line.
    show("mnuDatabase", unrestricted);
    // While security is off every user counts as unrestricted, so the item is available to switch
    // security on; once it is on, only the administrator can switch it off here.
    enable("mnuSecurityActivateDeactivate", unrestricted);
    // Follows security itself and not the user's rights: a restricted user can still reach the
    // password change, and with security off the item is disabled for everyone.
    enable("mnuSecurityChangePassword", in.securityOn);
    enable("mnuSecurityUserAndPasswordsList", unrestricted);
    // The two commands inside this submenu have no rules of their own; disabling the submenu is
    // what keeps a restricted user from the global reports.
    enable("mnuReportsGlobalReports", unrestricted);
    // The submenu and both of its commands carry the same condition, so they change together.
    enable("mnuReportsIndividualReports", employee);
    enable("mnuReportsIndividualYTD", employee);
    enable("mnuReportsIndividualListAll", employee);
    // The submenu depends on time-bank categories existing, and its commands do not repeat that
    // test. An item inside can therefore be listed as enabled while the submenu around it is
    // disabled.
    enable("mnuReportsEmployeeTimeBanks", in.timeBanksPresent);
    // From here on, reports over all employees ask for an unrestricted user, and reports on one
    // person ask for a selected employee.
    enable("mnuReportsGlobalTimeBankStats", unrestricted);
    enable("mnuReportsGlobalAllTimeBankRecords", unrestricted);
    enable("mnuReportsIndividualTimeBankStats", employee);
    enable("mnuReportsIndividualAllTimeBankRecords", employee);
    enable("mnuReportsListsByCategory", category);
    // A restricted user with an employee and a category selected gets this item disabled and the
    // individual one below enabled. The submenu around both needs just the category.
    enable("mnuReportsSpecificCategoryALL", category && unrestricted);
    enable("mnuReportsSpecificCategoryEmployee", category && employee);
    // Monthly reports need a zoomed month to report on, so the submenu closes in the year view.
    enable("mnuReportsMonthlyReports", in.monthZoomed);
    enable("mnuReportsMonthlyListAllEmpl", in.monthZoomed && unrestricted);
    enable("mnuReportsMonthlyListSpecificEmpl", in.monthZoomed && employee);
    // This rule and the next do not test the month; they rely on the submenu's rule above for
    // that. Moving either item out of the submenu would mean adding the month condition here.
    enable("mnuReportsMtlyListAllEmplOneCateg", category && unrestricted);
    enable("mnuReportsMtlyListOneEmplOneCateg", category && employee);
    // The submenu follows the user's rights alone; the items inside add the employee or the
    // category.
    enable("mnuReportsAbsenteismCost", unrestricted);
    enable("mnuReportsIndividualAbsenteismCost", employee);
    // The category is tested as well as the absence flag because the flag keeps its last value
    // when the all-categories row is chosen. For a selected category that doesn't count as an
    // absence, the item is off even for the administrator.
    enable("mnuReportsGlobalAbsenteismCostCateg", category && in.absenceCategory && unrestricted);
    // The Special Reports submenu itself has no rule and stays as it is; just its two commands are
    // switched.
    enable("mnuReportsGlobalAbsencesNotExcused", unrestricted);
    enable("mnuReportsIndividualAbsencesNotExcused", employee);
    enable("mnuReportsExtractAll", unrestricted);
    // These help topics are hidden, not greyed. The overview, the reports topic and the contact
    // item are not in the list, so a restricted user still sees them.
    for (const char* name :
         {"mnuHelpHowDoIUpdateFiscalYears", "mnuHelpHowDoIUpdateDepartments", "mnuHelpHowDoIUpdateEmployees",
          "mnuHelpHowDoIUpdateCategories", "mnuHelpHowDoIUpdateEntitlements", "mnuHelpHowDoIUpdateHolidays",
          "mnuHelpHowDoICreateRecords", "mnuHelpHowDoIModifyRecords", "mnuHelpHowDoIRemoveRecords",
          "mnuHelpHowDoIBackup", "mnuHelpHowDoIAdditionalDatabase", "mnuHelpHowDoIArchiveRecords",
          "mnuHelpHowDoIRelocateDatabase", "mnuHelpHowDoIOtherDatabase", "mnuHelpHowDoINetwork"}) {
        show(name, unrestricted);
    }
    return s;
}

// Gives the state to set once, before the rules have run. Every item here is given a value by the
// first pass of States, except the entitlements item: for an unrestricted user it stays disabled
// until an employee is chosen.
const std::vector<QString>& InitiallyDisabled() {
    // Several commands that have rules are missing here because their submenu is listed and covers
    // them, such as the individual year-to-date report. The extraction command sits directly in
    // the Reports menu and starts enabled.
    static const std::vector<QString> names = {
        "mnuFileUpdateEmployeeEntitlements",
        "mnuReportsGlobalReports",
        "mnuReportsIndividualReports",
        "mnuReportsEmployeeTimeBanks",
        "mnuReportsListsByCategory",
        "mnuReportsMonthlyReports",
        "mnuReportsAbsenteismCost",
        "mnuReportsIndividualTimeBankStats",
        "mnuReportsIndividualAllTimeBankRecords",
        "mnuReportsSpecificCategoryEmployee",
        "mnuReportsMonthlyListSpecificEmpl",
        "mnuReportsMtlyListAllEmplOneCateg",
        "mnuReportsMtlyListOneEmplOneCateg",
        "mnuReportsIndividualAbsenteismCost",
        "mnuReportsGlobalAbsenteismCostCateg",
        "mnuReportsGlobalAbsencesNotExcused",
        "mnuReportsIndividualAbsencesNotExcused",
        "mnuSecurityActivateDeactivate",
        "mnuSecurityChangePassword",
        "mnuSecurityUserAndPasswordsList",
    };
    return names;
}

}  // namespace MenuRules
