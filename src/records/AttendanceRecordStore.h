#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/DatabaseError.h"
#include "core/FiscalYearGuard.h"

class Database;

// The attendance records as the record commands read and write them. Values always enter as bound
// parameters; identity and category match through the columns' own collation, as the year marks
// match them, so every marked date is found again here. "The first row" is the lowest RecordNumber.
// Every command that writes more than one row holds one transaction: it writes all or nothing.
// Every write checks inside its transaction that the record's fiscal year is still open and that each
// of its dates lies within the year's stored dates (FiscalYearGuard); a refusal writes nothing.
namespace AttendanceRecordStore {

// The employee the records belong to.
struct EmployeeKey {
    QString fiscalYear;
    QString department;
    QString familyName, firstName, employeeId;
};
EmployeeKey EmployeeFromProgramState();

// One record of an employee's date, as the other-records question lists it.
struct DateRecord {
    qint64 recordNumber = 0;
    QString category;
    bool wholeDay = false;
    float totalTime = 0;
};
// The employee's records of a date in every category, lowest RecordNumber first.
std::vector<DateRecord> RecordsOnDate(Database& db, const EmployeeKey& employee, qint32 date);
// Deletes those records in one transaction and returns how many went. A failure rolls every
// deletion back and throws DatabaseError; a refusal of the year's check throws FiscalYearGuard::Refused.
int DeleteRecordsOnDate(Database& db, const EmployeeKey& employee, qint32 date);

// The minimum staff of a group: the department's first row of the year, its groups compared exactly
// with the name (a later equal group wins). Nothing when no row or no group matches.
std::optional<int> GroupMinimum(Database& db, const QString& fiscalYear, const QString& department,
                                const QString& group);
// Every employee row of the group in the department and year, active or not.
int GroupHeadCount(Database& db, const QString& fiscalYear, const QString& department, const QString& group);
// The distinct other employees of the group with an absence record on the date.
int AbsentColleagues(Database& db, const EmployeeKey& employee, const QString& group, qint32 date);

// A record as the commands write it; RecordDate, RecordDateTime and RecordNumber are the write's own.
struct NewRecord {
    QString fiscalYear, department, groupName, category;
    bool constitutesAnAbsence = false;
    QString familyName, firstName, employeeId;
    QString comment;
    float timeEntered = 0;
    float timeMultiplicator = 1;
    float totalTime = 0;
    bool wholeDay = false;
    bool justified = false;
    float startTime = 0;
    float endTime = 0;
    bool systemRestricted = false;
};
// Writes one record per date, in the order given, in one transaction; the clock stamps each anew.
// A failure writes none and throws DatabaseError; a refusal of the year's check throws
// FiscalYearGuard::Refused.
void WriteRecords(Database& db, const NewRecord& record, const std::vector<qint32>& dates);

// A stored record loaded for modification.
struct StoredRecord {
    qint64 recordNumber = 0;
    QString comment;
    float timeEntered = 0;
    double timeMultiplicator = 1;
    bool wholeDay = false;
    double startTime = 0;
    double endTime = 0;
    bool justified = false;
};
// The employee's first record of the category on the date; nothing when none. A failed read throws.
std::optional<StoredRecord> LoadRecord(Database& db, const EmployeeKey& employee, const QString& category, qint32 date);

// Replaces a loaded record in one transaction: locates it by its number, date, department,
// employee and the category it was loaded under (no fiscal-year condition), deletes it and writes
// the new record for the date. The located row stays as it was unless the new one is written. The
// year's check comes first: YearRefused says why, in its verdict, and nothing is located or written.
struct Replacement {
    enum class Result { Replaced, NotFound, LocateFailed, WriteFailed, YearRefused };
    Result result = Result::NotFound;
    qint64 newRecordNumber = 0;
    int code = 0;
    QString text;
    FiscalYearGuard::Verdict verdict;
};
Replacement ReplaceRecord(Database& db, qint64 recordNumber, qint32 date, const EmployeeKey& employee,
                          const QString& loadedCategory, const NewRecord& record);

// Deletes the first record of the category on each date, in one transaction, and returns the number
// of dates for which a row went (a date whose row is already gone counts as not removed). A failure
// rolls every deletion back and throws DatabaseError; a refusal of the year's check throws
// FiscalYearGuard::Refused.
int RemoveOnePerDate(Database& db, const EmployeeKey& employee, const QString& category,
                     const std::vector<qint32>& dates);

}  // namespace AttendanceRecordStore
