// Switching the whole main window between English and French at any time.

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include "calendar/Calendar.h"
#include "calendar/CalendarTexts.h"
#include "core/ConfigurationStore.h"
#include "core/Cursor.h"
#include "core/LanguageRules.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "security/SecurityRights.h"
#include "ui/WindowsToolkit.h"
#include "views/ZoomedViews.h"

void Calendar::mnuViewSwitchLanguages_Click() {
    ProgramState& g = G();
    const QString storedLanguage = g.gsLanguage;
    g.gsLanguage = LanguageRules::NextLanguage(g.gsLanguage);
    LanguageRules::UseQtTranslationFor(g.gsLanguage);
    if (g.gsLanguage == QLatin1String("French")) {
        ShowMessageBox(LanguageRules::FrenchNoteText(), LanguageRules::FrenchNoteTitle(), 0, kPictureInforming);
    }
    LoadCaptionsAndTitles();

    try {
        ConfigurationStore::Write(datTolvane(),
                                  {{QStringLiteral("Language"), LanguageRules::StoredLanguage(g.gsLanguage)}});
    } catch (...) {
        // The window goes back to the stored language before the error shows, so what the user sees
        // is what the next start shows.
        g.gsLanguage = storedLanguage;
        LanguageRules::UseQtTranslationFor(g.gsLanguage);
        LoadCaptionsAndTitles();
        throw;
    }

    // The lists are reloaded in the new language, so nothing of the old selection can stay picked
    // but what a restricted user is fixed to.
    const bool restricted = IsOrdinaryUser();
    ForgetSelection();

    const bool yearShown = !g.gsFiscalYear.isEmpty();
    if (!yearShown) {
        cboDEPARTMENTS->setEditText(QString());
    } else if (!restricted) {
        LoadDepartments();
    } else {
        cboDEPARTMENTS->setEditText(g.gsDepartment);
        cboDEPARTMENTS->setEnabled(false);
    }
    if (yearShown) {
        LoadCategories();
    }
    if (!yearShown) {
        cboEMPLOYEES->setEditText(QString());
    } else if (!restricted) {
        LoadEmployees();
    } else {
        FixSelectionToUser();
    }
    // The entitlements item of an unrestricted user follows his employee choice, which the switch
    // has just cleared; the reloaded list may have chosen its only employee again. A restricted
    // user's item is the menu rules' (always off).
    if (!restricted) {
        if (QAction* entitlements = MenuAction(QStringLiteral("mnuFileUpdateEmployeeEntitlements"))) {
            entitlements->setEnabled(!g.gsFamilyName.isEmpty());
        }
    }
    LoadToolTipText();
    UpdateMenuProperties();

    if (yearShown) {
        HourglassGuard hourglass;
        if (mlZoomFirstDate() != 0) {
            Zoom().LoadMonthlyAttendanceRecords();
        } else {
            LoadAttendanceRecords();
        }
    } else {
        lblANNUAL_TOTAL_TIME->setText(CalendarTexts::NoTotalText());
    }
}
