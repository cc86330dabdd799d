/*
 * Opens the fiscal-year window modally, from the menu behind a check on the user's rights or
 * through the door without one, and passes on whether the shown year changed, which the menu path
 * answers with a redraw.
 */
#include "fiscal_years/FiscalYearsMenu.h"

#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "fiscal_years/FiscalYears.h"
#include "security/SecurityRights.h"
#include "ui/WindowsToolkit.h"

void mnuFileUpdateFiscalYears_Click(MainWindowServices& services, QWidget* parent) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    bool shownYearChanged = false;
    {
        // The flag is copied out because the window is destroyed at this brace, before the redraw
        // starts.
        FiscalYears window(services, parent);
        Modal::Exec(window);
        shownYearChanged = window.ShownYearChanged();
    }
    if (shownYearChanged) {
        RedrawFiscalYear(services);
    }
}

void RedrawFiscalYear(MainWindowServices& services) {
    services.ClearCalendar();
    services.IdentifyFiscalYear();
    services.LoadCaptionsAndTitles();
    services.LoadCalendarDates();
    services.LoadDepartments();
    services.LoadCategories();
    services.LoadEmployees();
    services.LoadHolidays();
    services.LoadToolTipText();
    services.UpdateMenuProperties();
    // Tested after IdentifyFiscalYear has run; an empty name means no year holds the selected
    // date, so there are no attendance records to load.
    if (G().gsFiscalYear.isEmpty()) {
        services.LoadOnlyExistingFiscalYear();
    } else {
        services.LoadAttendanceRecords();
    }
}

bool FiscalYearsWindowDoor::ShowFiscalYears(MainWindowServices& services, QWidget* parent) {
    FiscalYears window(services, parent);
    Modal::Exec(window);
    return window.ShownYearChanged();
}
