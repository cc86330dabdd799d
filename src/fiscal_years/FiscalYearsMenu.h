#pragma once

class CalendarServices;
class QWidget;

// The File menu's item "Create/edit/remove/close fiscal years": an ordinary user under security is
// refused; anyone else gets the fiscal-year window, modally. It is never refused for a closed or a
// missing year, since it is the way to create the first one. When the window changed the year the
// main window shows, the main window identifies and redraws its year once the window has closed; a
// quit request the window left (giExitProgram) is acted on at the main window's next activation.
void mnuFileUpdateFiscalYears(CalendarServices& services, QWidget* parent);

// The main window after the fiscal-year window changed its year: the year holding glSelectedDate is
// identified again and everything that depends on it is reloaded; with no defined year there, the
// calendar moves to the nearest one.
void RedrawFiscalYear(CalendarServices& services);

// Whether the logged-in user is an ordinary user: security is on and he is not the administrator.
bool IsOrdinaryUser();
