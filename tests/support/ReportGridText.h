#pragma once

#include <QString>

class ReportGrid;

// A report's model as reviewable text, cell by cell: the report's titles, hint and orientation, the
// grid's counts and merge mode, each column's width and alignment, then each row with its kinds (as
// printing and as the export see it), height and merge flag, and each cell with its text and the
// attributes it sets itself (the grid's defaults stay unsaid) and its span on screen when not 1.
// Lines end with LF; texts are quoted, so leading and trailing blanks show.
QString ReportGridText(const ReportGrid& grid);
