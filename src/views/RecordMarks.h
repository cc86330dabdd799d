#pragma once

#include <QString>
#include <vector>

class Database;
class YearGrid;

// Which dates of the shown year carry attendance records for the selection, and their total: the
// year view's green marks and lblANNUAL_TOTAL_TIME.
namespace RecordMarks {

// The selection the marks are for; an empty value stands for all.
struct Selection {
    QString fiscalYear;
    QString department;
    QString category;
    QString familyName, firstName, employeeId;  // the employee counts when familyName is not empty
};
// The selection held in the program state.
Selection FromProgramState();

struct Marks {
    std::vector<qint32> dates;  // distinct record dates, ascending
    double total = 0;           // the sum of TotalTime of those records
};

// Reads the selection's records of the year in one query. A failed read throws DatabaseError.
Marks Read(Database& db, const Selection& selection);

// Marks the first cell of each date (unmarking every other); dates no cell shows are skipped.
// Returns the number of cells marked.
int Apply(YearGrid& grid, const std::vector<qint32>& dates);

// The year total's text when no total is shown.
inline QString NoTotalText() {
    return QStringLiteral("   -------");
}

// The total as shown: a duration (with the working days in front when the employee's working day has
// hours), or "   -------" for 0.
QString TotalText(double total, float hoursPerWorkingDay, const QString& language);

struct RecordButtons {
    bool create = false;
    bool modify = false;
    bool remove = false;
    bool disableCancel = false;  // the cancel button is disabled too (otherwise left as it is)
};
// The record buttons after the marking. A total of 0 counts as no record, as the month view and the
// cancel reset count it, so the buttons never depend on what they showed before.
RecordButtons ButtonsAfterMarking(bool totalShown, bool categoryAndEmployeeSelected, bool restrictedUser);

}  // namespace RecordMarks
