#pragma once

class MainWindowServices;
class QWidget;

// The File menu's item "Create/edit/remove/close fiscal years": an ordinary user under security is
// refused; anyone else gets the fiscal-year window, modally. It is never refused for a closed or a
// missing year, since it is the way to create the first one. When the window changed the year the
// main window shows, the main window identifies and redraws its year once the window has closed; a
// quit request the window left (giExitProgram) is acted on at the main window's next activation.
void mnuFileUpdateFiscalYears_Click(MainWindowServices& services, QWidget* parent);

// The main window after the fiscal-year window changed its year: the year holding glSelectedDate is
// identified again and everything that depends on it is reloaded; with no defined year there, the
// calendar moves to the nearest one.
void RedrawFiscalYear(MainWindowServices& services);

#include "fiscal_years/FiscalYearsDoor.h"

// The fiscal-year window itself, as the first run shows it.
class FiscalYearsWindowDoor : public FiscalYearsDoor {
public:
    bool ShowFiscalYears(MainWindowServices& services, QWidget* parent) override;
};
