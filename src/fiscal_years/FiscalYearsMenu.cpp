#include "fiscal_years/FiscalYearsMenu.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/WindowsToolkit.h"
#include "fiscal_years/FiscalYears.h"

bool IsOrdinaryUser() {
    return G().giRestrictWithPassword == -1 && G().gsUsername != AppSettings().administratorId;
}

void mnuFileUpdateFiscalYears(CalendarServices& services, QWidget* parent) {
    if (IsOrdinaryUser()) {
        ShowMessageBox(Tr2(QStringLiteral("This action is restricted to the system administrator!"),
                           QStringLiteral("L'administrateur du système est la seule personne autorisée à effectuer "
                                          "cette opération!")),
                       Tr2(QStringLiteral("Action not authorized!..."), QStringLiteral("Opération refusée!...")), 0,
                       kPictureAshamed);
        return;
    }
    bool shownYearChanged = false;
    {
        FiscalYears window(services, parent);
        Modal::Exec(window);
        shownYearChanged = window.ShownYearChanged();
    }
    if (shownYearChanged) {
        RedrawFiscalYear(services);
    }
}

void RedrawFiscalYear(CalendarServices& services) {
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
    if (G().gsFiscalYear.isEmpty()) {
        services.LoadOnlyExistingFiscalYear();
    } else {
        services.LoadAttendanceRecords();
    }
}

void Calendar::mnuFileUpdateFiscalYears_Click() {
    mnuFileUpdateFiscalYears(*this, this);
}
