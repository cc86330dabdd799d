/*
 * Sums time-bank hours from AttendanceRecords, and writes or finds the time-bank rows of
 * Categories. Both summing functions take their shared conditions from OptionConditions, let the
 * database group by exact category name, and hand each group to AddTo, which brings the English
 * and French names of a category together in one slot. One function sums a single employee; the
 * other cuts an ordered stream of groups wherever the employee changes.
 */
#include "categories/TimeBank.h"

#include "core/Database.h"
#include "core/TextCollation.h"

namespace TimeBank {

namespace {

// The eight names, bound in this order wherever records are summed.
QVariantList AllNames() {
    QVariantList names;
    for (const Names* set : {&EnglishNames(), &FrenchNames()}) {
        for (const QString& name : set->InOrder()) {
            names << name;
        }
    }
    return names;
}

// Adds one grouped row's sum to the slot of its category; the name is compared exactly.
void AddTo(Sums& sums, const QString& category, double sum) {
    // Both sets are tried, and the sums are added rather than assigned, because a category can
    // arrive as two groups: 3 hours under "Time claimed" and 2 under its French name give claimed
    // = 5.
    for (const Names* set : {&EnglishNames(), &FrenchNames()}) {
        if (category == set->accumulated) {
            sums.accumulated += sum;
        } else if (category == set->borrowed) {
            sums.borrowed += sum;
        } else if (category == set->claimed) {
            sums.claimed += sum;
        } else if (category == set->paid) {
            sums.paid += sum;
        }
    }
}

// The conditions every sum shares after the year and the identity; params get their values.
QString OptionConditions(const SumOptions& options, QVariantList& params) {
    // Eight marks for the eight values AllNames supplies. COLLATE BINARY makes the database
    // compare as exactly as AddTo does, so no group is selected that AddTo would then fail to
    // place.
    QString sql = QStringLiteral(" AND Category COLLATE BINARY IN (?, ?, ?, ?, ?, ?, ?, ?)");
    params << AllNames();
    if (options.onlySystemRestricted) {
        sql += QStringLiteral(" AND SystemRestricted <> 0");
    }
    // The condition and its value are appended together, after the names, which keeps the marks
    // and params in step.
    if (options.leaveOutRecord) {
        sql += QStringLiteral(" AND RecordNumber <> ?");
        params << *options.leaveOutRecord;
    }
    return sql;
}

bool SameEmployee(const Identity& a, const Identity& b) {
    return TextCollation::Equal(a.department, b.department) && TextCollation::Equal(a.familyName, b.familyName) &&
           TextCollation::Equal(a.firstName, b.firstName) && TextCollation::Equal(a.employeeId, b.employeeId);
}

}  // namespace

const Names& EnglishNames() {
    static const Names names{QStringLiteral("Time accumulated"), QStringLiteral("Time borrowed"),
                             QStringLiteral("Time claimed"), QStringLiteral("Time paid")};
    return names;
}

const Names& FrenchNames() {
    // Records are matched to these spellings exactly, so changing one letter or accent would drop
    // the records already stored under that name from the sums.
    static const Names names{QString::fromUtf8("Temps accumulé"), QString::fromUtf8("Temps emprunté"),
                             QString::fromUtf8("Temps réclâmé"), QString::fromUtf8("Temps payé")};
    return names;
}

bool IsEnglishSet(const QString& storedCategory) {
    return storedCategory.left(4) == QLatin1String("Time");
}

Sums TimeBankSums(Database& db, const QString& fiscalYear, const Identity& who, const SumOptions& options) {
    QVariantList params{fiscalYear, who.department, who.familyName, who.firstName, who.employeeId};
    // Built in a statement of its own because OptionConditions also completes params; the query
    // must not be given the list before that.
    const QString sql = QStringLiteral(
                            "SELECT Category COLLATE BINARY, SUM(TotalTime) FROM AttendanceRecords "
                            "WHERE FiscalYear = ? AND Department = ? AND FamilyName = ? AND FirstName = ? "
                            "AND EmployeeID = ?") +
                        OptionConditions(options, params) + QStringLiteral(" GROUP BY Category COLLATE BINARY");
    // A category without records yields no group at all, so its slot keeps the 0 it starts with.
    Sums sums;
    for (const DatabaseRow& row : db.Query(sql, params).rows) {
        AddTo(sums, row[0].toString(), row[1].toDouble());
    }
    return sums;
}

std::vector<EmployeeSums> TimeBankSumsByEmployee(Database& db, const QString& fiscalYear, const SumOptions& options) {
    QVariantList params{fiscalYear};
    const QString sql =
        QStringLiteral(
            "SELECT Department, FamilyName, FirstName, EmployeeID, Category COLLATE BINARY, SUM(TotalTime) "
            "FROM AttendanceRecords WHERE FiscalYear = ?") +
        OptionConditions(options, params) +
        QStringLiteral(
            " GROUP BY Department, FamilyName, FirstName, EmployeeID, Category COLLATE BINARY "
            "ORDER BY Department, FamilyName, FirstName, EmployeeID");
    std::vector<EmployeeSums> result;
    db.ForEachRow(sql, params, [&result](const DatabaseRow& row) {
        const Identity who{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()};
        // Rows of one employee arrive together; the collation decides who is the same employee.
        const bool same = !result.empty() && SameEmployee(result.back().who, who);
        // An employee with records under three of the names gives three rows: the first opens an
        // entry, the other two add to it. This relies on the ORDER BY above; without it one
        // employee could be split over several entries.
        if (!same) {
            result.push_back({who, {}});
        }
        AddTo(result.back().sums, row[4].toString(), row[5].toDouble());
    });
    return result;
}

void AddTimeBankCategories(Database& db, const QString& fiscalYear, bool english) {
    const auto names = NamesOf(english).InOrder();
    // The names and kConstitutesAnAbsence share the index, so their orders must agree: i = 1 is
    // the borrowed name and its flag is true, stored as 1.
    for (size_t i = 0; i < names.size(); ++i) {
        db.Execute(QStringLiteral("INSERT INTO Categories (FiscalYear, Category, ConstitutesAnAbsence, "
                                  "UserDefinedName, StandardEntitlement, SystemRestricted) "
                                  "VALUES (?, ?, ?, 'N/A', 0, 1)"),
                   {fiscalYear, names[i], kConstitutesAnAbsence[i] ? 1 : 0});
    }
}

std::optional<QString> FirstTimeBankCategory(Database& db, const QString& fiscalYear) {
    // The lowest rowid decides which row is returned when the year holds several restricted
    // categories.
    const DatabaseResult r = db.Query(QStringLiteral("SELECT Category FROM Categories WHERE FiscalYear = ? "
                                                     "AND SystemRestricted <> 0 ORDER BY rowid LIMIT 1"),
                                      {fiscalYear});
    if (r.rows.empty()) {
        return std::nullopt;
    }
    return r.rows.front().front().toString();
}

}  // namespace TimeBank
