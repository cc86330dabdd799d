#pragma once

#include <QString>

// The main window's own variables, named m + type letter + name so that they read apart from the
// program state's g... variables. Flags hold -1 (true) or 0.
struct CalendarVariables {
    // Life cycle
    qint16 miExitAllProcedures = 0;       // while -1 the window's handlers return at once (weekly check)
    qint16 miFormActivated = 0;           // -1 from the first activation on; the timer waits for it
    qint16 miStopProcess = 0;             // while -1 the timer does nothing
    qint16 miSkipIdentifyFiscalYear = 0;  // -1 around the automatic one-year moves
    qint16 miOperationInProgress = 0;     // -1 while a picking mode or a long command runs
    // -1 once a run of the set-up handed over to another database: it stays raised, so the set-up that
    // the next tick runs on an empty located database ends in the hand-over too.
    qint16 miNetworkDatabase = 0;
    qint16 miTimerStarted = 0;      // -1 after the timer's first complete pass
    QString msLocatedDatabasePath;  // the file chosen when locating a database

    // The grid
    qint16 miCellPosition = 0;  // 0 until the grid has been laid out

    // Selection (filled by the selection's loaders and handlers)
    QString msSelectedEmployee;
    qint16 miIgnoreEmployeeClick = 0;
    qint16 miSwitchingDepartment = 0;
    qint16 miKeepEmployee = 0;
    qint16 miWorksSunday = 0;  // the selected employee works on that weekday; all -1 for irregular days
    qint16 miWorksMonday = 0;
    qint16 miWorksTuesday = 0;
    qint16 miWorksWednesday = 0;
    qint16 miWorksThursday = 0;
    qint16 miWorksFriday = 0;
    qint16 miWorksSaturday = 0;
    QString msHighlightedIcon;
    qint16 miDepartmentTyped = 0;
    QString msDepartmentTyped;
    qint16 miCategoryTyped = 0;
    QString msCategoryTyped;

    // Date picking and record commands
    qint16 miDateClickRunning = 0;
    qint16 miClickedCell = 0;
    qint16 miRemoveMarks = 0;
    qint16 miGroupWarningShown = 0;
    qint16 miZoomDisabled = 0;

    // Holiday marks and zoom
    qint32 mlHolidayDate = 0;  // the date clicked in holiday mode; 0 when no step is under way
    QString msHolidayName;     // the holiday found on mlHolidayDate, or the name typed for it
    qint16 miHolidayPictures = 0;
    bool mbWeekendsHidden = false;
};
