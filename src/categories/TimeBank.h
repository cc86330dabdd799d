#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

class Database;

// The four time-bank categories of a fiscal year: their names in both languages, the set a year
// uses, the balance sums over an employee's records and the writing of the four rows. The balance
// is never stored: it is always summed from the records, over both names of each category, since
// the stored names of a year may be in either language.
namespace TimeBank {

// The four names in the order they are written: accumulated, borrowed, claimed, paid.
struct Names {
    QString accumulated, borrowed, claimed, paid;
    std::array<QString, 4> InOrder() const { return {accumulated, borrowed, claimed, paid}; }
};
const Names& EnglishNames();
const Names& FrenchNames();
inline const Names& NamesOf(bool english) {
    return english ? EnglishNames() : FrenchNames();
}

// The language of a stored time-bank row's Category: a name beginning with "Time" is of the English
// set, any other of the French one.
bool IsEnglishSet(const QString& storedCategory);

// Whether each of the four counts as an absence: borrowed and claimed do, accumulated and paid not.
constexpr std::array<bool, 4> kConstitutesAnAbsence = {false, true, true, false};

// An employee of a fiscal year, as stored (compared through the TOLVANE collation).
struct Identity {
    QString department, familyName, firstName, employeeId;
};

// The four sums of TotalTime, in hours; a category without records gives 0.
struct Sums {
    double accumulated = 0, borrowed = 0, claimed = 0, paid = 0;
    double Available() const { return accumulated - (borrowed + claimed + paid); }
};

struct SumOptions {
    bool onlySystemRestricted = false;     // only records marked as time-bank records
    std::optional<qint64> leaveOutRecord;  // the RecordNumber of a record being modified
};

// The sums of one employee's records of the year. Names are compared exactly (case and accents
// count), the identity through the collation; the group is not a condition.
Sums TimeBankSums(Database& db, const QString& fiscalYear, const Identity& who, const SumOptions& options = {});

struct EmployeeSums {
    Identity who;  // as one of the employee's records stores it
    Sums sums;
};
// The same sums for every employee with time-bank records in the year, in one read, ordered by
// department, family name, first name and employee ID.
std::vector<EmployeeSums> TimeBankSumsByEmployee(Database& db, const QString& fiscalYear,
                                                 const SumOptions& options = {});

// Writes the four Categories rows of the year in the given language: UserDefinedName "N/A", no
// entitlement, SystemRestricted, the absence flags above. The caller holds the transaction.
void AddTimeBankCategories(Database& db, const QString& fiscalYear, bool english);

// Whether the year holds a time-bank category; the first one's stored Category when it does.
std::optional<QString> FirstTimeBankCategory(Database& db, const QString& fiscalYear);

}  // namespace TimeBank
