// Procedures of the main window that later work fills in. Each stands empty here, called where the
// window's life cycle calls it, until its own file takes it over (and removes it from this one).

#include "calendar/Calendar.h"

// ---- Zoomed month and week ----
void Calendar::LoadZoomOnMonthImages() {}
