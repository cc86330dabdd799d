/*
 * Decides whether a write may go into a fiscal year, from the year's row as the current
 * transaction sees it. Check returns a Verdict, and Require turns one that does not pass into a
 * Refused exception carrying both the message and the verdict. A caller must therefore begin its
 * transaction before calling either.
 */
#include "core/FiscalYearGuard.h"

#include "core/Database.h"
#include "core/ProgramState.h"

namespace FiscalYearGuard {

namespace {

// Every value but DateOutside gets the closed-year text; Require builds a Refused only for a
// verdict that did not pass.
QString RefusalText(Refusal refusal) {
    return refusal == Refusal::DateOutside ? Tr2(QStringLiteral("A date lies outside the fiscal year."),
                                                 QString::fromUtf8("Une date ne fait pas partie de l'année fiscale."))
                                           : Tr2(QStringLiteral("The fiscal year has been closed."),
                                                 QString::fromUtf8("L'année fiscale est fermée."));
}

}  // namespace

Verdict Check(Database& db, const QString& fiscalYear, const std::vector<qint32>& dates) {
    if (!db.InTransaction()) {
        throw DatabaseError(QStringLiteral("Checking the fiscal year"), 0,
                            QStringLiteral("The check was made outside the write's transaction."));
    }
    // The exact name: the year's closing, renaming and removal find its rows by it, so a row filed
    // under another spelling would escape them.
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT Active, StartDate, EndDate FROM FiscalYear WHERE FiscalYear = ? COLLATE "
                                "BINARY ORDER BY rowid LIMIT 1"),
                 {fiscalYear});
    Verdict v;
    // A year that is not found is refused as closed, with both stored dates left at 0.
    if (r.rows.empty()) {
        v.refusal = Refusal::YearClosed;
        return v;
    }
    const DatabaseRow& row = r.rows.front();
    // The dates are filled in before the closed test, so a refusal for a closed year carries them
    // too.
    v.startDate = row[1].toInt();
    v.endDate = row[2].toInt();
    if (row[0].toLongLong() == 0) {
        v.refusal = Refusal::YearClosed;
        return v;
    }
    // Both bounds belong to the year: with 36526 to 36891 stored, 36891 passes and 36892 is
    // refused. The first date outside ends the loop, and an empty list passes.
    for (const qint32 date : dates) {
        if (date < v.startDate || date > v.endDate) {
            v.refusal = Refusal::DateOutside;
            v.outsideDate = date;
            return v;
        }
    }
    return v;
}

Refused::Refused(const Verdict& verdict)
    : DatabaseError(QStringLiteral("Writing into the fiscal year"), 0, RefusalText(verdict.refusal)),
      mVerdict(verdict) {}

void Require(Database& db, const QString& fiscalYear, const std::vector<qint32>& dates) {
    const Verdict v = Check(db, fiscalYear, dates);
    if (!v.Passed()) {
        throw Refused(v);
    }
}

}  // namespace FiscalYearGuard
