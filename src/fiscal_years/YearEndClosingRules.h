#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "fiscal_years/FiscalYearRules.h"

// The rules of closing a fiscal year, free of any window: which questions are asked and when, which
// year receives the balances, when a time-bank balance counts as nothing, and every text the closing
// shows, in the language in force.
namespace YearEndClosingRules {

// The year that receives the balances: the row (template left out) with the smallest StartDate after
// endDate, open or closed, a gap allowed; the first of equal candidates wins.
std::optional<FiscalYearRules::StoredYear> FindFollowingYear(const std::vector<FiscalYearRules::StoredYear>& rows,
                                                             qint32 endDate);

// The year has not ended yet: asked up to and including its last day, so that no closing ever runs
// without a confirmation.
inline bool AskNotYetEnded(qint32 today, qint32 endDate) {
    return endDate >= today;
}
// The year has ended (and a following year exists): the last confirmation before the stages.
inline bool AskReadyToClose(qint32 today, qint32 endDate) {
    return today > endDate;
}

FiscalYearRules::Notice NotYetEndedWarning(const QString& closedYear, qint32 endDate);
FiscalYearRules::Notice NoFollowingYearWarning(const QString& closedYear);
FiscalYearRules::Notice ReadyToCloseWarning(const QString& closedYear);
FiscalYearRules::Notice ClosedNotice(const QString& closedYear);

// Refusals found inside the write: a year renamed or removed meanwhile, or closed by another workstation.
FiscalYearRules::Notice YearNotFoundRefusal(const QString& name);
FiscalYearRules::Notice AlreadyClosedRefusal(const QString& closedYear);

// The progress texts: the search, then one per entitlement balance carried.
QString SearchText(const QString& closedYear);
QString TransferText(const QString& firstName, const QString& familyName, const QString& department,
                     const QString& category, const QString& followingYear);

// A time-bank balance that shows as 00:00 (nearest minute) is nothing to carry: sums compared to the
// minute leave residues such as 0.00001 h that must not become an opening record.
bool IsZeroToTheMinute(double hours);

// One line of the time-bank question, ended by a line break: "{first} {family}, {department} ...... {hh:mm}".
QString BankLine(const QString& firstName, const QString& familyName, const QString& department, double bank);

// The time-bank question over the lines of the banks to carry; Yes/No of the language in force.
FiscalYearRules::Notice BankQuestion(const QString& closedYear, const QString& followingYear, const QString& lines);
// More than six lines show with the box's scroll bar.
inline bool BankQuestionScrolls(int lineCount) {
    return lineCount > 6;
}

// The comment of an opening record.
QString OpeningComment(const QString& closedYear);

}  // namespace YearEndClosingRules
