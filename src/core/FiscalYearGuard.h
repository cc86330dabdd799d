#pragma once

#include <QString>
#include <vector>

#include "core/DatabaseError.h"

class Database;

// The one check every write into a fiscal year makes inside its own write transaction: the year's
// row, read there by the year's exact name, still says the year is open and, for attendance records,
// every date lies between its stored first and last day. What a window read when it opened is no
// check at the write: another workstation may have closed the year, or moved its dates, since. A
// record written into a closed year spoils the balances the closing carried into the next one, and a
// record dated outside its year shows in no calendar cell, so it can be neither seen nor removed
// while the year's totals count it.
namespace FiscalYearGuard {

enum class Refusal {
    None,
    YearClosed,   // the year is closed, or no year stands under that name any more
    DateOutside,  // a date lies outside the year's stored dates
};

struct Verdict {
    Refusal refusal = Refusal::None;
    qint32 startDate = 0;    // the year's stored first and last day; 0 when no year was found
    qint32 endDate = 0;      //
    qint32 outsideDate = 0;  // DateOutside: the first of the dates given that lies outside them
    bool Passed() const { return refusal == Refusal::None; }
};

// Reads the year's row and checks the dates given (none for a write that files no dated row). It
// must run inside the write's transaction, whose lock keeps the row as read until the commit: called
// outside one it throws DatabaseError, since a check made there proves nothing at the write.
Verdict Check(Database& db, const QString& fiscalYear, const std::vector<qint32>& dates = {});

// A write the check refused. Thrown inside the store's transaction, which rolls back as it leaves:
// nothing of the write stays. It is a DatabaseError, so an error trap that does not tell it apart
// still reports a failure and writes nothing; the windows catch it first and show the refusal.
class Refused : public DatabaseError {
public:
    explicit Refused(const Verdict& verdict);
    const Verdict& TheVerdict() const { return mVerdict; }

private:
    Verdict mVerdict;
};

// Check, throwing Refused when the verdict does not pass.
void Require(Database& db, const QString& fiscalYear, const std::vector<qint32>& dates = {});

}  // namespace FiscalYearGuard
