// Procedures of the main window that later work fills in. Each stands empty here, called where the
// window's life cycle calls it, until its own file takes it over (and removes it from this one).

#include "calendar/Calendar.h"

// ---- Time-bank icons ----
void Calendar::imgTIME_ACCUMULATED_Click() {}
void Calendar::imgTIME_BORROWED_Click() {}
void Calendar::imgTIME_CLAIMED_Click() {}
void Calendar::imgTIME_PAID_Click() {}

// ---- Zoomed month and week ----
void Calendar::LoadZoomOnMonthImages() {}
