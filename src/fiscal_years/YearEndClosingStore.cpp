/*
 * Gathers what a closing fiscal year hands on and writes it into the year that follows.
 * CollectCarryOvers and CollectBanks only read; their results come back to WriteClosing inside a
 * Plan. WriteClosing opens the transaction, checks both years, then hands the entitlements to
 * CarryEntitlement and the time banks to WriteBanks before it marks the year closed. The years'
 * own rows are matched by exact name, while employees are compared under the collation.
 */
#include "fiscal_years/YearEndClosingStore.h"

#include <map>

#include "core/Database.h"
#include "core/TextCollation.h"

namespace YearEndClosingStore {

namespace {

// Text as stored; Null reads as "".
QString Text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Orders identities through the collation, so that the grouped sums find their employee as the
// database's own comparisons would.
struct IdentityLess {
    // Department, family name, first name and employee ID are compared in that order, and the
    // first difference decides. The pairs hold pointers, so no string is copied during a map
    // lookup.
    bool operator()(const TimeBank::Identity& a, const TimeBank::Identity& b) const {
        for (const auto& [x, y] : {std::pair{&a.department, &b.department}, std::pair{&a.familyName, &b.familyName},
                                   std::pair{&a.firstName, &b.firstName}, std::pair{&a.employeeId, &b.employeeId}}) {
            const int c = TextCollation::Compare(*x, *y);
            if (c != 0) {
                return c < 0;
            }
        }
        // Equal identities must give false both ways, as std::map requires of a strict ordering;
        // names the collation holds equal therefore share one key.
        return false;
    }
};

// What WriteClosing needs of a year: the rowid to mark later, and whether it is still open.
struct YearRow {
    qint64 rowid = 0;
    bool active = false;
};

// The first row of FiscalYear bearing exactly this name.
std::optional<YearRow> ReadYear(Database& db, const QString& name) {
    // The name is bound twice, once under the column's own comparison and once under BINARY. Both
    // must hold, so a name differing only in case, such as "fy24" for "FY24", is not accepted.
    const DatabaseResult r = db.Query(QStringLiteral("SELECT rowid, Active FROM FiscalYear WHERE FiscalYear = ? AND "
                                                     "FiscalYear = ? COLLATE BINARY ORDER BY rowid LIMIT 1"),
                                      {name, name});
    if (r.rows.empty()) {
        return std::nullopt;
    }
    return YearRow{r.rows.front()[0].toLongLong(), r.rows.front()[1].toInt() != 0};
}

// Sets the carried balance and recomputes the total from AnnualEntitlement instead of adding to
// the stored total. With 20 annual, a balance of 3.5 gives 23.5 and a balance of -2 gives 18.
void CarryEntitlement(Database& db, const QString& followingYear, const CarryOver& entry) {
    const DatabaseResult r = db.Query(
        QStringLiteral("SELECT rowid, AnnualEntitlement FROM EmployeeCategories WHERE FiscalYear = ? AND "
                       "FamilyName = ? AND FirstName = ? AND EmployeeID = ? AND Department = ? AND Category = ? "
                       "ORDER BY rowid LIMIT 1"),
        {followingYear, entry.familyName, entry.firstName, entry.employeeId, entry.department, entry.category});
    if (r.rows.empty()) {
        return;  // no such row in the following year: nothing to carry into
    }
    // Single precision, like the balance it is added to; the sum is widened to double only when it
    // is bound.
    const float annual = r.rows.front()[1].toFloat();
    const float total = annual + entry.balance;
    // Addressing the rowid just read limits the change to that one row, even if several rows bear
    // the same identity and category.
    db.Execute(QStringLiteral("UPDATE EmployeeCategories SET CarriedForward = ?, TotalEntitlement = ? WHERE rowid = ?"),
               {static_cast<double>(entry.balance), static_cast<double>(total), r.rows.front()[0]});
}

// The absence flag of the following year's category of that name; without it, the time-bank default.
int AbsenceFlag(Database& db, const QString& year, const QString& category, bool fallback) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT ConstitutesAnAbsence FROM Categories WHERE FiscalYear = ? AND Category = ? "
                                "COLLATE BINARY ORDER BY rowid LIMIT 1"),
                 {year, category});
    // An existing row decides even when its flag is 0; the fallback serves only when the year has
    // no category of that name.
    if (r.rows.empty()) {
        return fallback ? 1 : 0;
    }
    return r.rows.front()[0].toInt() != 0 ? 1 : 0;
}

// Needs plan.followingYear to be set, as it is dereferenced without a test; WriteClosing calls it
// only in that case.
void WriteBanks(Database& db, const Plan& plan) {
    // Leaving here also keeps the time-bank categories from being added to a year that receives no
    // opening record.
    if (plan.banks.empty()) {
        return;
    }
    const QString& year = *plan.followingYear;
    TimeBank::Names names;
    if (const auto first = TimeBank::FirstTimeBankCategory(db, year)) {
        // One stored time-bank category decides the language of the names the records are filed under.
        names = TimeBank::NamesOf(first->left(2) == QLatin1String("Ti"));
    } else {
        // plan.english counts only here, where the following year has no time-bank category yet.
        // The call has to come before the two flag lookups below, which read the year's
        // categories.
        TimeBank::AddTimeBankCategories(db, year, plan.english);
        names = TimeBank::NamesOf(plan.english);
    }
    // Entry 0 of the defaults belongs to the accumulated category and entry 1 to the borrowed one.
    // Both flags are read once, before the loop, and serve every record.
    const int accumulatedAbsence = AbsenceFlag(db, year, names.accumulated, TimeBank::kConstitutesAnAbsence[0]);
    const int borrowedAbsence = AbsenceFlag(db, year, names.borrowed, TimeBank::kConstitutesAnAbsence[1]);
    const QString stamp = plan.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const Bank& b : plan.banks) {
        // The sign chooses the category and the amount is stored without it: a bank of 3 becomes 3
        // under the accumulated name, a bank of -7.5 becomes 7.5 under the borrowed name. Nothing
        // is filtered here, so a bank of 0 in the plan would get a record too.
        const bool owed = b.bank > 0;
        // Rounds to single precision before widening again, so 0.1 is stored as about
        // 0.1000000015.
        const double amount = static_cast<double>(static_cast<float>(owed ? b.bank : -b.bank));
        // The multiplicator is fixed at 1, which is why the same amount is bound for both
        // TimeEntered and TotalTime. The bound values must follow the order of the question marks,
        // which skip the columns given as literals.
        db.Execute(QStringLiteral("INSERT INTO AttendanceRecords (FiscalYear, Department, GroupName, FamilyName, "
                                  "FirstName, EmployeeID, Category, ConstitutesAnAbsence, RecordDate, Comment, "
                                  "TimeEntered, TimeMultiplicator, TotalTime, WholeDay, Justified, StartTime, EndTime, "
                                  "RecordDateTime, SystemRestricted) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, 1, 0, 0, ?, 1)"),
                   {year, b.who.department, b.groupName, b.who.familyName, b.who.firstName, b.who.employeeId,
                    owed ? names.accumulated : names.borrowed, owed ? accumulatedAbsence : borrowedAbsence,
                    plan.followingStartDate, plan.openingComment, amount, amount, stamp});
    }
}

}  // namespace

// Runs one query for the rows and then one sum for each of them. Zero balances stay in the result;
// WriteClosing passes over them.
std::vector<CarryOver> CollectCarryOvers(Database& db, const QString& closedYear) {
    const DatabaseResult rows =
        db.Query(QStringLiteral("SELECT FamilyName, FirstName, EmployeeID, Department, Category, TotalEntitlement "
                                "FROM EmployeeCategories WHERE FiscalYear = ? AND FiscalYear = ? COLLATE BINARY "
                                "AND CarryOverAtYearEnd <> 0 ORDER BY rowid"),
                 {closedYear, closedYear});
    std::vector<CarryOver> result;
    result.reserve(rows.rows.size());
    for (const DatabaseRow& row : rows.rows) {
        CarryOver c{Text(row[0]), Text(row[1]), Text(row[2]), Text(row[3]), Text(row[4]), row[5].toFloat(), 0, 0};
        const DatabaseResult used = db.Query(
            QStringLiteral("SELECT SUM(TotalTime) FROM AttendanceRecords WHERE FiscalYear = ? AND FamilyName = ? AND "
                           "FirstName = ? AND EmployeeID = ? AND Category = ? AND Department = ?"),
            {closedYear, c.familyName, c.firstName, c.employeeId, c.category, c.department});
        // SUM over no records yields NULL, in which case used keeps its initial 0 and the whole
        // entitlement is the balance.
        if (!used.rows.empty() && !used.rows.front()[0].isNull()) {
            c.used = used.rows.front()[0].toFloat();
        }
        // 20 entitled and 16.5 used leave 3.5; 10 entitled and 12 used leave -2, which is carried
        // as a debt.
        c.balance = c.totalEntitlement - c.used;
        result.push_back(std::move(c));
    }
    return result;
}

// Reads the sums once into a map and looks each active employee up in it, instead of running a
// query per employee.
std::vector<Bank> CollectBanks(Database& db, const QString& closedYear) {
    std::map<TimeBank::Identity, TimeBank::Sums, IdentityLess> sums;
    for (const auto& e : TimeBank::TimeBankSumsByEmployee(db, closedYear)) {
        // emplace keeps the first entry when two identities compare equal under the collation.
        sums.emplace(e.who, e.sums);
    }
    const DatabaseResult rows = db.Query(
        QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, GroupName FROM Employees "
                       "WHERE FiscalYear = ? AND FiscalYear = ? COLLATE BINARY AND Active <> 0 ORDER BY rowid"),
        {closedYear, closedYear});
    std::vector<Bank> result;
    result.reserve(rows.rows.size());
    for (const DatabaseRow& row : rows.rows) {
        // The bank starts at 0, so an employee without time-bank records is still listed.
        Bank b{{Text(row[0]), Text(row[1]), Text(row[2]), Text(row[3])}, Text(row[4]), 0};
        const auto found = sums.find(b.who);
        if (found != sums.end()) {
            b.bank = found->second.Available();
        }
        result.push_back(std::move(b));
    }
    return result;
}

bool HasTimeBankCategory(Database& db, const QString& year) {
    return !db.Query(QStringLiteral("SELECT 1 FROM Categories WHERE FiscalYear = ? AND FiscalYear = ? COLLATE BINARY "
                                    "AND SystemRestricted <> 0 LIMIT 1"),
                     {year, year})
                .rows.empty();
}

// Each early return leaves before any write and without Commit. The order of the tests decides the
// outcome: a missing following year is reported even if the closed year is already inactive.
Outcome WriteClosing(Database& db, const Plan& plan, const std::function<void()>& beforeCommit) {
    // Opened before the years are read, so that the checks and the writes belong to the same
    // transaction.
    Transaction transaction(db);
    const auto closed = ReadYear(db, plan.closedYear);
    if (!closed) {
        return Outcome::ClosedYearMissing;
    }
    if (plan.followingYear && !ReadYear(db, *plan.followingYear)) {
        return Outcome::FollowingYearMissing;
    }
    if (!closed->active) {
        return Outcome::AlreadyClosed;
    }
    if (plan.followingYear) {
        for (const CarryOver& entry : plan.carryOvers) {
            // A zero balance leaves the following year's row untouched, including any
            // CarriedForward it already holds.
            if (entry.balance != 0) {
                CarryEntitlement(db, *plan.followingYear, entry);
            }
        }
        WriteBanks(db, plan);
    }
    db.Execute(QStringLiteral("UPDATE FiscalYear SET Active = 0 WHERE rowid = ?"), {closed->rowid});
    // Calling an empty std::function would throw, hence the test. An exception from the hook
    // itself skips the Commit.
    if (beforeCommit) {
        beforeCommit();
    }
    transaction.Commit();
    return Outcome::Closed;
}

}  // namespace YearEndClosingStore
