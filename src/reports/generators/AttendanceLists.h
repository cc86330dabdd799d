#pragma once

#include <QString>
#include <vector>

class Database;
class ReportRun;
struct ReportInputs;

// The lists of attendance records: per employee and category the records of the shown fiscal year
// or of the zoomed month in date order, one row a record, each block closed by its total. One
// engine serves every list; a member says whom it covers, which days, categories and records it
// keeps, its widths and its texts.

enum class ListEmployees {
    Active,    // every active employee of the year, under department and group headings
    Selected,  // the employee selected on the main window
};

enum class ListRecords {
    All,
    NotExcused,  // Justified False
};

// Which days a list covers.
enum class ListRange {
    Year,   // the shown fiscal year
    Month,  // the zoomed month, both bounds included, whatever year the records are filed under
};

struct AttendanceListMember {
    ListEmployees employees = ListEmployees::Active;
    ListRecords records = ListRecords::All;
    // The four time-bank categories in eight columns, each employee closed by his balance, in place
    // of the year's other categories in seven.
    bool timeBank = false;
    std::vector<int> widths;                // column widths in widths of the letter x
    QString captionEnglish, captionFrench;  // the items' captions, when the main window gives none
    QString noDataEnglish, noDataFrench;
    ListRange range = ListRange::Year;
    // The category selected on the main window alone, in place of the year's categories.
    bool selectedCategory = false;
    // The existence check asks for records of the member's kind (time-bank or not); false: of any kind.
    bool checkKind = true;
    // A title in place of the caption's, for both forms: {category} stands for the listed category
    // and {employee} for the selected employee's first and family names and upper-cased department
    // in brackets.
    QString titleEnglish{};
    QString titleFrench{};
};

// The members.
const AttendanceListMember& GlobalListAll();
const AttendanceListMember& IndividualListAll();
const AttendanceListMember& GlobalAbsencesNotExcused();
const AttendanceListMember& IndividualAbsencesNotExcused();
const AttendanceListMember& GlobalAllTimeBankRecords();
const AttendanceListMember& IndividualAllTimeBankRecords();
const AttendanceListMember& MonthlyListAllEmpl();
const AttendanceListMember& MonthlyListSpecificEmpl();
const AttendanceListMember& MtlyListAllEmplOneCateg();
const AttendanceListMember& SpecificCategoryALL();
const AttendanceListMember& SpecificCategoryEmployee();
const AttendanceListMember& MtlyListOneEmplOneCateg();

// Fills the run's grid with the member's list: the column titles, then, per employee, the blocks
// of the year's categories that are not time-bank ones, in the order of their keys under their
// shown names (time-bank lists: the four time-bank categories under the names of the language the
// year stores them in; category lists: the selected category alone), each with its records and,
// when they add up to something, its total; a global list heads them by department and group
// wherever one of them changes and something is listed under it. A time-bank list closes each
// employee it lists (the individual one: always) with his balance, summed over both names of each
// category. Records match an employee on department, names and ID, whatever his group; the records
// of the year (monthly lists: of the zoomed month, whatever their year, the employees and
// categories still the shown year's) are read once and split in memory. `dateSeparator` replaces
// the slashes of the dates.
//
// Returns "" once the grid is ready for showing, or the member's no-data reason when the year (the
// month) has no record it would list; with no month zoomed a monthly list has none. Throws on any
// database failure, and with "No current record." when there is no active employee (global lists)
// or no category to list; nothing is written.
QString AttendanceList(ReportRun& run, Database& db, const ReportInputs& in, const AttendanceListMember& member,
                       const QString& dateSeparator = QStringLiteral("/"));

// The texts of one record's cells, as the lists show them.
QString ListDateText(qint32 recordDate, const QString& dateSeparator);
QString ListShortTime(float dayFraction);
QString ListComment(const QString& comment);
