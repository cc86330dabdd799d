#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <vector>

#include "reports/ReportGrid.h"
#include "reports/ReportWorkingStorage.h"

class Database;
class MainWindowServices;
struct ReportInputs;

// Whom a report covers: every active employee of the shown year, or the selected employee.
enum class ReportScope { Global, Individual };

// The rights of a report, one rule for all of them. Under security an ordinary user is refused every
// global report, and every individual report whose selection (department, names and ID) is not his
// own Security row, read by his user ID; both show "Action not authorized!..." and read nothing
// else. Returns true when the report is refused.
bool RefuseReport(MainWindowServices& services, Database& db, const ReportInputs& in, ReportScope scope);

// One run of a report, from its menu click to the closing of the report window: the working storage
// it fills, the grid it builds, and the main window it reports progress through. A generator fills
// the run with no window; the menu command then hands the finished grid to the report window. Each
// run starts from an empty storage and a fresh grid, so nothing of an abandoned report survives it.
//
// How a report uses it (the statistics and cost reports follow the same steps): the menu command
// checks the rights (RefuseReport), calls Begin, then the generator, a free function
// `QString Generator(ReportRun&, Database&, const ReportInputs&)` which
//   - prepares the grid (PrepareGrid, SetColumnWidths, its alignments and orientation),
//   - loads its employees (LoadActiveEmployees, or LoadSelectedEmployee for an individual report),
//   - loads what else it needs (categories, figures) from the database and its inputs,
//   - walks the employees to their count, with ShowEmployeeProgress and AddDepartmentHeading for a
//     global report, adding data rows before the spare row and merged rows through AddMergedRow,
//   - finishes with FinishReport,
// and returns "" when the grid is ready, the reason (in guillemets) when there is nothing to report,
// or throws on a failure. The command then ends the run one of three ways: the grid shown in the
// report window and End once it has closed; EndWithoutData with the reason; EndWithFailure on the
// error path. Each end puts back the pointer, the progress line and the main window, and empties
// the storage. Durations are formatted with each employee's own hours per working day: no report
// writes the program's gsngHoursPerWorkingDay.
class ReportRun {
public:
    explicit ReportRun(MainWindowServices& services);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    MainWindowServices& Services() { return mServices; }
    ReportWorkingStorage& ws() { return *mStorage; }
    const ReportWorkingStorage& ws() const { return *mStorage; }
    ReportGrid& Grid() { return mGrid; }
    const ReportGrid& Grid() const { return mGrid; }
    // The finished grid, for the report window to show; the run's own grid is empty afterwards.
    ReportGrid TakeGrid();

    // Appends a merged heading or total row before the spare last row, as the parameters say; nothing
    // of them is kept for the next row.
    void AddMergedRow(const MergedRowParameters& p);
    // Abandons the report with ws().msCannotGenerateReason (see the free CannotGenerateReport).
    void CannotGenerateReport();
    // Sets the reason, then abandons the report with it.
    void CannotGenerate(const QString& reason);
    // Empties the working storage.
    void ResetVariables();

    // ---- The frame every generator follows ----
    // The hourglass on, the main window disabled.
    void Begin();
    // Discards whatever the grid held and leaves the column titles as row 0, 700 twips high, above
    // the empty spare row; the department headings span all the title columns.
    void PrepareGrid(const QStringList& titles);
    // Each column's width: its factor times the width of the letter x, in twips.
    void SetColumnWidths(const std::vector<int>& factors, int letterXWidthTwips);
    // The grid finished for showing: the title row fixed and the spare row removed.
    void FinishGrid();

    // ---- Steps of the statistics and cost reports ----
    // The active employees of the year (with an hourly rate, for the cost reports), by department,
    // group, family name and first name, from entry 0 on; a missing group is stored as "". Returns
    // their count.
    int LoadActiveEmployees(Database& db, const QString& fiscalYear, bool withHourlyRate);
    // The selected employee in entry 0, as the main window holds him.
    void LoadSelectedEmployee(const ReportInputs& in);
    // The progress line: the opening, the employee's first and family names, the ending ("..." or
    // " en cours."); the event loop then runs at the pace above so the line is drawn.
    void ShowEmployeeProgress(int k, const QString& opening, const QString& ending);
    // Before employee k's rows: the department heading when k is 0 or the department or the group
    // differs from employee k-1's (compared exactly); the upper-cased department, then " ... " and
    // the group when he has one; 12 pt, bold, red, all the grid's columns, `height` twips high.
    void AddDepartmentHeading(int k, int height);
    // Title and sub-title ("Fiscal year " or "Année fiscale " and the year), the normal pointer, and
    // the grid finished for showing.
    void FinishReport(const QString& title, const ReportInputs& in);
    // An individual report's title: the caption, "  -  ", first name, family name and the upper-cased
    // department in brackets.
    static QString IndividualTitle(const QString& caption, const ReportInputs& in);
    // After the report window has closed: the storage emptied, the normal pointer, the progress line
    // hidden and the main window enabled.
    void End();
    // The no-data path: the report abandoned with the reason, the storage emptied.
    void EndWithoutData(const QString& reason);
    // The error path: the failure's number and description as the reason, the storage emptied, and
    // the main window put back as End() does. Nothing of the grid is shown.
    void EndWithFailure(const std::exception& failure);

private:
    MainWindowServices& mServices;
    std::unique_ptr<ReportWorkingStorage> mStorage;
    ReportGrid mGrid;
};
