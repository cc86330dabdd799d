#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "views/RecordMarks.h"

class Database;

// The attendance records and holidays written into the zoomed month's cells and the week's columns.
namespace ZoomedRecords {

struct Record {
    qint32 date = 0;
    QString familyName, firstName, category;
    bool wholeDay = false;
    double totalTime = 0;  // 0 for a value that is not a number
};

// The records of the days first..last for the selection, in table order, in one read. The month
// takes the employee and the category as conditions; the week also the department chosen alone
// (restrictByDepartment). The fiscal year is no condition. A failed read throws DatabaseError.
std::vector<Record> Read(Database& db, qint32 first, qint32 last, const RecordMarks::Selection& selection,
                         bool restrictByDepartment);

// What the month view shows for the records of its block.
struct Month {
    std::array<QStringList, 37> lines;  // the lines under each cell's day number
    std::array<bool, 37> marked{};      // the cell lists at least one record
    double total = 0;                   // every record of the block's dates counted
    bool found = false;                 // at least one record was read
};
// cellDates holds the day number of each cell of the block, 0 for an empty one.
Month BuildMonth(const std::array<qint32, 37>& cellDates, const std::vector<Record>& records,
                 const RecordMarks::Selection& selection, const QString& language);

// The week's column captions, Sunday first: an empty line for the day number, then one block per
// record separated by empty lines.
std::array<QString, 7> BuildWeek(qint32 firstDay, const std::vector<Record>& records,
                                 const RecordMarks::Selection& selection, const QString& language);

// "Week of 27-Feb-2000 to 04-Mar-2000" / "Semaine du ... au ...", with the month abbreviations given.
QString WeekTitle(qint32 first, bool english, const std::array<QString, 12>& monthAbbreviations);

}  // namespace ZoomedRecords
