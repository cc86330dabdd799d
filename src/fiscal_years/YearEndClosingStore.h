#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "categories/TimeBank.h"

class Database;

// What the closing of a fiscal year reads and writes. The reads gather, before anything is written,
// the entitlement balances and the time banks of the closed year; WriteClosing then writes every
// carried balance, the time-bank categories and opening records, and the year's closing mark in one
// short transaction, after checking inside it that both years still stand as they were read.
namespace YearEndClosingStore {

// One entitlement row of the closed year that carries over, with its balance.
struct CarryOver {
    QString familyName, firstName, employeeId, department, category;
    float totalEntitlement = 0;
    float used = 0;
    float balance = 0;  // totalEntitlement - used, in single precision, not rounded
};

// The closed year's entitlement rows whose CarryOverAtYearEnd is set (the year compared exactly), in
// table order, each with the time its records used under the same category and identity.
std::vector<CarryOver> CollectCarryOvers(Database& db, const QString& closedYear);

// One active employee of the closed year with his time bank.
struct Bank {
    TimeBank::Identity who;
    QString groupName;  // "" for none (or Null)
    double bank = 0;    // accumulated - (borrowed + claimed + paid), in hours
};

// The active employees of the closed year (exact), in table order, with their banks from one grouped
// read of the year's time-bank records.
std::vector<Bank> CollectBanks(Database& db, const QString& closedYear);

// Whether the year (exact) holds a time-bank category of its own.
bool HasTimeBankCategory(Database& db, const QString& year);

struct Plan {
    QString closedYear;
    std::optional<QString> followingYear;  // none: the year is only marked closed
    qint32 followingStartDate = 0;
    std::vector<CarryOver> carryOvers;  // only the non-zero balances
    std::vector<Bank> banks;            // only the banks to carry (the user said Yes)
    bool english = true;                // the language of categories added to the following year
    QString openingComment;             // the Comment of every opening record
    QDateTime now;                      // stamps the opening records
};

enum class Outcome { Closed, ClosedYearMissing, FollowingYearMissing, AlreadyClosed };

// Writes the plan in one transaction. The closed year's row is read again by its exact name; when it
// is missing, the following year is missing, or the year is already closed, everything is rolled back
// and the outcome says why. beforeCommit runs inside the open transaction, just before the commit
// (a seam for tests that stop the program there). A database failure rolls back and is thrown.
Outcome WriteClosing(Database& db, const Plan& plan, const std::function<void()>& beforeCommit = {});

}  // namespace YearEndClosingStore
