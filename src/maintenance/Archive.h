#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/DatabaseError.h"

class Database;
class MainWindowServices;

// The fiscal year an archiving takes: the closed year with the earliest start among those that still
// hold attendance records, and the start of the year its question is measured against (the year
// holding today other than this one, else the open year with the latest start).
struct ArchivePlan {
    QString fiscalYear;
    qint32 startDate = 0;
    qint32 referenceStartDate = 0;
    // Less than 367 days between the two starts (a negative difference included): the warning
    // question, else the plain confirmation.
    bool Warns() const { return referenceStartDate - startDate < 367; }
};

// Nothing when no closed year holds records or no reference year exists. A failed read throws
// DatabaseError: only empty results mean "nothing to archive".
std::optional<ArchivePlan> FindYearToArchive(Database& db, qint32 today);

// The number of attendance records of a fiscal year.
int CountRecordsOfYear(Database& db, const QString& fiscalYear);

// The rows an archiving wrote or removed differ from the count it took: nothing was kept.
class ArchiveCountMismatch : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Moves every attendance record of the year into ArchivedAttendanceRecords in one write transaction,
// in batches, calling progress(moved, n) after each (the transaction stays open meanwhile; nothing
// modal runs there). Each archive row carries the record's fields and RecordNumber, the year's name
// and "" for a NULL GroupName. Both the rows written and the rows removed must equal n, the count
// taken in the transaction (left in n), else ArchiveCountMismatch is thrown and nothing is kept.
// Returns the number committed; a write the engine refuses throws its DatabaseError; every failure
// leaves the year as it was.
int ArchiveYear(Database& db, const QString& fiscalYear, int& n, const std::function<void(int, int)>& progress);

// "Archive old records": finds the year, asks once (only Yes goes on: the move is irreversible),
// moves its records with the progress line, pauses archivePauseMs (the window repaints) and reports
// success, or the count mismatch with 0 when the counts differed. A write the engine refuses (a
// read-only or locked file, a full disk) ends it at once with the main window's error message, its
// number and the engine's text, and no count is compared. A failed read before the question goes to
// the caller's error trap. The main window is disabled and miOperationInProgress -1 meanwhile.
void ArchiveOldRecords(MainWindowServices& services);
