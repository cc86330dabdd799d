/*
 * Reads and writes the AttendanceRecords table for the record commands, and answers three
 * questions about a group's staffing. The queries by full employee identity share one WHERE
 * fragment and one parameter builder, which must stay in the same order, with further values
 * appended after the five identity ones. The four writing functions open a transaction, run the
 * fiscal-year check inside it before touching a row, and commit last. Three of them let a refusal
 * or a database error reach the caller, while ReplaceRecord turns both into a result value.
 */
#include "records/AttendanceRecordStore.h"

#include <QDateTime>

#include "core/Database.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"

namespace AttendanceRecordStore {

namespace {

// Holds five placeholders that EmployeeParams fills in this order. Queries append their own
// conditions after it, so their extra values must follow the five in the parameter list too.
const QString kEmployeeCondition =
    QStringLiteral("FiscalYear = ? AND Department = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ?");

// Placeholders are bound by position: a reordering here without the same change in
// kEmployeeCondition would search for the wrong person and raise no error.
QVariantList EmployeeParams(const EmployeeKey& e) {
    return {e.fiscalYear, e.department, e.familyName, e.firstName, e.employeeId};
}

// Reads the clock at each call, so the records of one batch may carry stamps a second apart. The
// zero-padded, year-first text sorts in time order.
QString Stamp() {
    return Platform::TheClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Opens no transaction and checks no fiscal year; the caller must have done both. Nineteen columns
// face nineteen values by position, so a new column needs its name, its question mark and its
// value at the same place. The date is a separate parameter because one NewRecord may be written
// for several dates.
void Insert(Database& db, const NewRecord& r, qint32 date) {
    db.Execute(
        QStringLiteral("INSERT INTO AttendanceRecords (FiscalYear, Department, GroupName, Category, "
                       "ConstitutesAnAbsence, FamilyName, FirstName, EmployeeID, RecordDate, Comment, "
                       "TimeEntered, TimeMultiplicator, TotalTime, WholeDay, Justified, StartTime, EndTime, "
                       "RecordDateTime, SystemRestricted) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {r.fiscalYear, r.department, r.groupName, r.category, r.constitutesAnAbsence ? 1 : 0, r.familyName, r.firstName,
         r.employeeId, date, r.comment, static_cast<double>(r.timeEntered), static_cast<double>(r.timeMultiplicator),
         static_cast<double>(r.totalTime), r.wholeDay ? 1 : 0, r.justified ? 1 : 0, static_cast<double>(r.startTime),
         static_cast<double>(r.endTime), Stamp(), r.systemRestricted ? 1 : 0});
}

}  // namespace

EmployeeKey EmployeeFromProgramState() {
    const ProgramState& g = G();
    return EmployeeKey{g.gsFiscalYear, g.gsDepartment, g.gsFamilyName, g.gsFirstName, g.gsEmployeeID};
}

std::vector<DateRecord> RecordsOnDate(Database& db, const EmployeeKey& employee, qint32 date) {
    QVariantList params = EmployeeParams(employee);
    params << date;
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT RecordNumber, Category, WholeDay, TotalTime FROM "
                                "AttendanceRecords WHERE ") +
                     kEmployeeCondition + QStringLiteral(" AND RecordDate = ? ORDER BY RecordNumber"),
                 params);
    std::vector<DateRecord> out;
    out.reserve(r.rows.size());
    for (const DatabaseRow& row : r.rows) {
        out.push_back(DateRecord{row[0].toLongLong(), row[1].toString(), row[2].toInt() != 0, row[3].toFloat()});
    }
    return out;
}

int DeleteRecordsOnDate(Database& db, const EmployeeKey& employee, qint32 date) {
    QVariantList params = EmployeeParams(employee);
    params << date;
    Transaction t(db);
    // Runs after the transaction has opened, so that the check and the deletion belong to one unit
    // of work. A refusal throws before a row is touched.
    FiscalYearGuard::Require(db, employee.fiscalYear, {date});
    const int removed = db.Execute(QStringLiteral("DELETE FROM AttendanceRecords WHERE ") + kEmployeeCondition +
                                       QStringLiteral(" AND RecordDate = ?"),
                                   params);
    t.Commit();
    return removed;
}

std::optional<int> GroupMinimum(Database& db, const QString& fiscalYear, const QString& department,
                                const QString& group) {
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT Group1, Group2, Group3, Group4, Group5, Group6, Group7, Group8, MinimumGroup1, "
                       "MinimumGroup2, MinimumGroup3, MinimumGroup4, MinimumGroup5, MinimumGroup6, MinimumGroup7, "
                       "MinimumGroup8 FROM Departments WHERE Department = ? AND FiscalYear = ? ORDER BY rowid LIMIT 1"),
        {department, fiscalYear});
    if (r.rows.empty()) {
        return std::nullopt;
    }
    const DatabaseRow& row = r.rows.front();
    std::optional<int> minimum;
    // Slot k pairs with column 8 + k: a match in Group3 is row[2], and its MinimumGroup3 is
    // row[10]. A NULL minimum of a matching group reads as 0, which is not the same answer as
    // nullopt.
    for (int k = 0; k < 8; ++k) {
        // The group's own spelling counts: a name that differs in case is another group.
        if (!row[static_cast<size_t>(k)].isNull() && row[static_cast<size_t>(k)].toString() == group) {
            minimum = row[static_cast<size_t>(8 + k)].toInt();
        }
    }
    return minimum;
}

int GroupHeadCount(Database& db, const QString& fiscalYear, const QString& department, const QString& group) {
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT count(*) FROM Employees WHERE FiscalYear = ? AND Department = ? AND GroupName = ?"),
        {fiscalYear, department, group});
    // A count gives one row even when nothing matches; the test keeps front() from being called on
    // an empty result.
    return r.rows.empty() ? 0 : r.rows.front().front().toInt();
}

int AbsentColleagues(Database& db, const EmployeeKey& employee, const QString& group, qint32 date) {
    // The inner DISTINCT counts people, not records: a colleague with two absence rows on the date
    // adds 1. NOT covers the three identity parts together, so someone who merely shares the
    // family name still counts. The fiscal year is not a condition here.
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT FamilyName, FirstName, EmployeeID FROM "
                       "AttendanceRecords WHERE RecordDate = ? AND GroupName = ? AND Department = ? AND "
                       "ConstitutesAnAbsence <> 0 AND NOT (FamilyName = ? AND FirstName = ? AND EmployeeID = ?))"),
        {date, group, employee.department, employee.familyName, employee.firstName, employee.employeeId});
    return r.rows.empty() ? 0 : r.rows.front().front().toInt();
}

void WriteRecords(Database& db, const NewRecord& record, const std::vector<qint32>& dates) {
    Transaction t(db);
    FiscalYearGuard::Require(db, record.fiscalYear, dates);
    for (qint32 date : dates) {
        Insert(db, record, date);
    }
    t.Commit();
}

std::optional<StoredRecord> LoadRecord(Database& db, const EmployeeKey& employee, const QString& category,
                                       qint32 date) {
    QVariantList params = EmployeeParams(employee);
    params << category << date;
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT RecordNumber, Comment, TimeEntered, TimeMultiplicator, WholeDay, StartTime, EndTime, "
                       "Justified FROM AttendanceRecords WHERE ") +
            kEmployeeCondition + QStringLiteral(" AND Category = ? AND RecordDate = ? ORDER BY RecordNumber LIMIT 1"),
        params);
    if (r.rows.empty()) {
        return std::nullopt;
    }
    const DatabaseRow& row = r.rows.front();
    StoredRecord s;
    s.recordNumber = row[0].toLongLong();
    s.comment = row[1].toString();
    s.timeEntered = row[2].toFloat();
    bool ok = false;
    // A value that does not convert, such as text that is no number, falls back to a factor of 1,
    // which leaves the time unscaled. The two times of day below fall back to 0 in the same way.
    s.timeMultiplicator = row[3].toDouble(&ok);
    if (!ok) {
        s.timeMultiplicator = 1;
    }
    s.wholeDay = row[4].toInt() != 0;
    s.startTime = row[5].toDouble(&ok);
    if (!ok) {
        s.startTime = 0;
    }
    s.endTime = row[6].toDouble(&ok);
    if (!ok) {
        s.endTime = 0;
    }
    s.justified = row[7].toInt() != 0;
    return s;
}

Replacement ReplaceRecord(Database& db, qint64 recordNumber, qint32 date, const EmployeeKey& employee,
                          const QString& loadedCategory, const NewRecord& record) {
    Replacement out;
    // Declared outside both try blocks so that it stays open from the locating query to the
    // Commit. Creating it inside the first try makes a failure to begin come back as LocateFailed
    // rather than as an exception.
    std::optional<Transaction> t;
    try {
        t.emplace(db);
        out.verdict = FiscalYearGuard::Check(db, record.fiscalYear, {date});
        if (!out.verdict.Passed()) {
            out.result = Replacement::Result::YearRefused;
            return out;
        }
        // The other conditions beside the number make sure that the row is still the record the
        // user loaded.
        const DatabaseResult located = db.Query(
            QStringLiteral("SELECT RecordNumber FROM AttendanceRecords WHERE RecordNumber = ? AND RecordDate = ? AND "
                           "Department = ? AND Category = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ?"),
            {recordNumber, date, employee.department, loadedCategory, employee.familyName, employee.firstName,
             employee.employeeId});
        if (located.rows.empty()) {
            out.result = Replacement::Result::NotFound;
            return out;
        }
    } catch (const DatabaseError& e) {
        out.result = Replacement::Result::LocateFailed;
        out.code = e.Code();
        out.text = e.Text();
        return out;
    }
    try {
        // The number alone is enough here, since the query above has matched the rest within the
        // same transaction.
        db.Execute(QStringLiteral("DELETE FROM AttendanceRecords WHERE RecordNumber = ?"), {recordNumber});
        Insert(db, record, date);
        // Read straight after the insertion, because a later insertion on the connection would
        // change it. If Commit then throws, the number is already set although the result is
        // WriteFailed, so it counts only together with Replaced.
        out.newRecordNumber = db.LastInsertRowId();
        t->Commit();
        out.result = Replacement::Result::Replaced;
    } catch (const DatabaseError& e) {
        out.result = Replacement::Result::WriteFailed;
        out.code = e.Code();
        out.text = e.Text();
    }
    return out;
}

int RemoveOnePerDate(Database& db, const EmployeeKey& employee, const QString& category,
                     const std::vector<qint32>& dates) {
    Transaction t(db);
    FiscalYearGuard::Require(db, employee.fiscalYear, dates);
    int removed = 0;
    for (qint32 date : dates) {
        QVariantList params = EmployeeParams(employee);
        params << category << date;
        // Without a matching row min() gives NULL, the comparison with it is never true, and the
        // date adds 0. With rows 12 and 15 for a date, 12 goes and 15 stays.
        removed +=
            db.Execute(QStringLiteral("DELETE FROM AttendanceRecords WHERE RecordNumber = (SELECT min(RecordNumber) "
                                      "FROM AttendanceRecords WHERE ") +
                           kEmployeeCondition + QStringLiteral(" AND Category = ? AND RecordDate = ?)"),
                       params) > 0
                ? 1
                : 0;
    }
    t.Commit();
    return removed;
}

}  // namespace AttendanceRecordStore
