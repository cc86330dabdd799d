#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Database.h"

struct ReportWorkingStorage;

// An employee as the records name him: department, family name, first name and ID (never his
// group, which a record may have been written under differently).
struct EmployeeName {
    QString department;
    QString familyName;
    QString firstName;
    QString employeeId;
};

// The employees and categories a report lists, found again from the names a record carries, as the
// database's collation compares texts: case folded, accents kept, every blank counted. Each listed
// text is folded once into a hash bucket; a look-up folds the record's texts, and the collation's
// own equality confirms each candidate of the bucket, so a collision costs one comparison and never
// a wrong match. The listed spellings are kept exactly as given, for the report to print.
//
// Two listed employees (or categories) the collation holds equal both match the same records: a
// look-up gives every one of them, in the order they were added. Everything is added before the
// first look-up: adding moves the groups that look-ups hand out.
class EmployeeIndex {
public:
    EmployeeIndex() = default;
    // The run's employees (entries 0 to employeeCount - 1) and categories (0 to categoryCount - 1).
    explicit EmployeeIndex(const ReportWorkingStorage& ws);

    // Adds the next employee or category; returns its entry.
    int AddEmployee(EmployeeName name);
    int AddCategory(QString name);

    int EmployeeCount() const { return static_cast<int>(mEmployees.size()); }
    int CategoryCount() const { return static_cast<int>(mCategories.size()); }
    // The spellings as they were added.
    const EmployeeName& Employee(int k) const { return mEmployees[static_cast<size_t>(k)]; }
    const QString& Category(int c) const { return mCategories[static_cast<size_t>(c)]; }

    // The listed employees the collation holds equal to the record's names, in the order added; empty
    // when none is. Records mostly come spelled as the employees are listed and often in one order,
    // an employee at a time or the same employees again for each category: names spelled exactly as
    // the last employee found, as the one found after him the time before, or as the one listed
    // after him, give that employee's answer at once, and names spelled exactly as any listed
    // employee give his answer after a plain hash of the texts, without folding them.
    const std::vector<int>& EmployeesNamed(QStringView department, QStringView familyName, QStringView firstName,
                                           QStringView employeeId) const;
    // The same for a read row whose first four columns are the department, family name, first name
    // and ID, as the reports' reads of the records give them.
    const std::vector<int>& EmployeesNamedIn(const DatabaseRow& row) const;
    // The listed categories the collation holds equal to the record's category, in the order added.
    // A record's category is one of a few spellings met again and again: each is matched once.
    const std::vector<int>& CategoriesNamed(const QString& category) const;

private:
    struct SpellingHash {
        size_t operator()(const QString& s) const { return qHash(s); }
    };
    static size_t HashOf(QStringView department, QStringView familyName, QStringView firstName, QStringView employeeId);
    static quint64 SignatureOf(QStringView department, QStringView familyName, QStringView firstName,
                               QStringView employeeId);
    static size_t ExactHashOf(QStringView department, QStringView familyName, QStringView firstName,
                              QStringView employeeId);

    std::vector<EmployeeName> mEmployees;
    std::vector<QString> mCategories;
    // By hash: the groups of listed entries the collation holds equal, each group in the order added.
    QHash<size_t, std::vector<std::vector<int>>> mEmployeeBuckets;
    QHash<size_t, std::vector<std::vector<int>>> mCategoryBuckets;
    // By listed employee: his group, as its bucket's hash and its place in the bucket (groups are
    // only ever added at a bucket's end), so that his answer is found again without folding.
    struct Place {
        size_t hash;
        size_t position;
    };
    std::vector<Place> mPlaces;
    // By the hash of the exact spelling: each listed employee, so that a record spelled as one of
    // them (records in date order name the employees in no order) is found without folding. Kept
    // as one sorted array (sorted again at the first look-up after an addition): a look-up touches
    // a few neighbouring entries rather than a chain of separate nodes.
    mutable std::vector<std::pair<size_t, int>> mExactSpellings;
    mutable bool mExactSpellingsSorted = true;
    // By listed employee: the lengths and first letters of his texts, compared before his texts.
    std::vector<quint64> mSignatures;
    // Node-based, so the matches handed out stay valid while later spellings are added.
    mutable std::unordered_map<QString, std::vector<int>, SpellingHash> mCategorySpellings;
    // The answer of the names of each listed employee, found on first use (null until then); stale
    // once an employee is added.
    const std::vector<int>& GroupOf(int k) const;
    // Whether the names are spelled exactly as listed employee k's.
    bool SpelledAs(int k, QStringView department, QStringView familyName, QStringView firstName,
                   QStringView employeeId) const;
    // Notes listed employee k as the one just found, after the one found before; returns his answer.
    const std::vector<int>& Found(int k) const;
    const std::vector<int>& FindEmployees(QStringView department, QStringView familyName, QStringView firstName,
                                          QStringView employeeId) const;
    mutable std::vector<const std::vector<int>*> mGroupOf;
    mutable bool mGroupsStale = true;
    mutable int mLastFound = -1;           // the listed employee whose spelling the last look-up matched
    mutable std::vector<int> mFoundAfter;  // by listed employee: the one found next the last time, or -1
};
