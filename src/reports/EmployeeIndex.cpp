/*
 * Finds the employees and categories of a report by name, returning the indexes of all entries
 * whose texts are equal under TextCollation. Entries are grouped into hash buckets as they are
 * added. EmployeesNamed tries cheap guesses around the last hit, then exact spellings, and only
 * then the collated search of FindEmployees. The lookups are const but update shared caches, so
 * concurrent calls need outside locking. Adding an entry resets the affected caches, and
 * references returned earlier must not be used after it.
 */
#include "reports/EmployeeIndex.h"

#include <algorithm>

#include "core/TextCollation.h"
#include "reports/ReportWorkingStorage.h"

namespace {

// Identical texts, by far the commonest case, need no walk.
bool SameText(QStringView a, QStringView b) {
    return a == b || TextCollation::Equal(a, b);
}

bool SameEmployee(const EmployeeName& e, QStringView department, QStringView familyName, QStringView firstName,
                  QStringView employeeId) {
    return SameText(e.familyName, familyName) && SameText(e.employeeId, employeeId) &&
           SameText(e.firstName, firstName) && SameText(e.department, department);
}

// Lookups return references, so a miss needs an empty list that outlives the call.
const std::vector<int>& NoEntry() {
    static const std::vector<int> none;
    return none;
}

}  // namespace

// Entries are added in the order of the working storage, so an index returned by a lookup also
// indexes its arrays.
EmployeeIndex::EmployeeIndex(const ReportWorkingStorage& ws) {
    mEmployees.reserve(static_cast<size_t>(ws.employeeCount));
    for (int k = 0; k < ws.employeeCount; ++k) {
        AddEmployee({ws.msDepartment[k], ws.msFamilyName[k], ws.msFirstName[k], ws.msEmployeeID[k]});
    }
    for (int c = 0; c < ws.categoryCount; ++c) {
        AddCategory(ws.msCategory[c]);
    }
}

// Each hash seeds the next, so the order of the fields matters. Texts equal under TextCollation
// must hash alike, or a differently spelled name would land in another bucket and never be found.
size_t EmployeeIndex::HashOf(QStringView department, QStringView familyName, QStringView firstName,
                             QStringView employeeId) {
    size_t h = TextCollation::Hash(department);
    h = TextCollation::Hash(familyName, h);
    h = TextCollation::Hash(firstName, h);
    return TextCollation::Hash(employeeId, h);
}

size_t EmployeeIndex::ExactHashOf(QStringView department, QStringView familyName, QStringView firstName,
                                  QStringView employeeId) {
    size_t h = qHash(department);
    h = qHash(familyName, h);
    h = qHash(firstName, h);
    return qHash(employeeId, h);
}

quint64 EmployeeIndex::SignatureOf(QStringView department, QStringView familyName, QStringView firstName,
                                   QStringView employeeId) {
    // Lengths wrap at 256; a first letter of an empty text counts as 0. Equal spellings always
    // have equal signatures, which is all a signature is for.
    auto first = [](QStringView text) { return text.isEmpty() ? quint64{0} : quint64{text.front().unicode()}; };
    // Department "Sales", family name "Roy", first name "Ann" and ID "12" give lengths 5, 3, 3, 2
    // and the letters R and A: 0x0503030200520041. Different names can share a signature, so a
    // match still needs SpelledAs.
    return (quint64{static_cast<quint8>(department.size())} << 56) |
           (quint64{static_cast<quint8>(familyName.size())} << 48) |
           (quint64{static_cast<quint8>(firstName.size())} << 40) |
           (quint64{static_cast<quint8>(employeeId.size())} << 32) | (first(familyName) << 16) | first(firstName);
}

// Registers the employee under his exact spelling and under his collated group, joining an
// existing group if one is equal. Indexes within a group ascend, since each new one is appended.
int EmployeeIndex::AddEmployee(EmployeeName name) {
    const int k = EmployeeCount();
    const size_t exact = ExactHashOf(name.department, name.familyName, name.firstName, name.employeeId);
    mExactSpellings.emplace_back(exact, k);
    mExactSpellingsSorted = false;
    mSignatures.push_back(SignatureOf(name.department, name.familyName, name.firstName, name.employeeId));
    const size_t hash = HashOf(name.department, name.familyName, name.firstName, name.employeeId);
    std::vector<std::vector<int>>& bucket = mEmployeeBuckets[hash];
    size_t position = 0;
    // Different names can share a hash, so the bucket is searched for the right group. Comparing
    // with a group's first member is enough, as its members are equal to one another.
    while (position < bucket.size() && !SameEmployee(Employee(bucket[position].front()), name.department,
                                                     name.familyName, name.firstName, name.employeeId)) {
        ++position;
    }
    if (position < bucket.size()) {
        bucket[position].push_back(k);
    } else {
        bucket.push_back({k});
    }
    // The position stays valid because groups are only appended to a bucket. A pointer to the
    // group would not, since growing the containers can move it.
    mPlaces.push_back({hash, position});
    // Moved last, because the hashes and comparisons above still read the texts.
    mEmployees.push_back(std::move(name));
    mGroupsStale = true;  // the groups may have moved, and an answer may have grown
    // Also keeps EmployeesNamed away from mFoundAfter until GroupOf has resized it for the new
    // count.
    mLastFound = -1;
    return k;
}

int EmployeeIndex::AddCategory(QString name) {
    const int c = CategoryCount();
    const size_t hash = TextCollation::Hash(name);
    std::vector<std::vector<int>>& bucket = mCategoryBuckets[hash];
    bool grouped = false;
    for (std::vector<int>& group : bucket) {
        if (SameText(Category(group.front()), name)) {
            group.push_back(c);
            grouped = true;
            break;
        }
    }
    if (!grouped) {
        bucket.push_back({c});
    }
    mCategories.push_back(std::move(name));
    mCategorySpellings.clear();  // a spelling matched before may match the new category too
    return c;
}

const std::vector<int>& EmployeeIndex::FindEmployees(QStringView department, QStringView familyName,
                                                     QStringView firstName, QStringView employeeId) const {
    const auto bucket = mEmployeeBuckets.constFind(HashOf(department, familyName, firstName, employeeId));
    if (bucket == mEmployeeBuckets.constEnd()) {
        return NoEntry();
    }
    for (const std::vector<int>& group : *bucket) {
        if (SameEmployee(Employee(group.front()), department, familyName, firstName, employeeId)) {
            return group;
        }
    }
    return NoEntry();
}

bool EmployeeIndex::SpelledAs(int k, QStringView department, QStringView familyName, QStringView firstName,
                              QStringView employeeId) const {
    const EmployeeName& e = Employee(k);
    return familyName == e.familyName && firstName == e.firstName && employeeId == e.employeeId &&
           department == e.department;
}

// Turns the stored place into a pointer on the first request and reuses it until an employee is
// added. The follower table is reset along with the pointers, so both match the employee count.
const std::vector<int>& EmployeeIndex::GroupOf(int k) const {
    if (mGroupsStale) {
        mGroupOf.assign(mEmployees.size(), nullptr);
        mFoundAfter.assign(mEmployees.size(), -1);
        mGroupsStale = false;
    }
    const std::vector<int>*& group = mGroupOf[static_cast<size_t>(k)];
    if (!group) {
        const Place& place = mPlaces[static_cast<size_t>(k)];
        group = &(*mEmployeeBuckets.constFind(place.hash))[place.position];
    }
    return *group;
}

const std::vector<int>& EmployeeIndex::EmployeesNamed(QStringView department, QStringView familyName,
                                                      QStringView firstName, QStringView employeeId) const {
    // A neighbour's texts are only read once his lengths and first letters agree: a record naming
    // someone else (records in date order, or a category's employees after another's) costs no
    // walk through the texts of those it does not name, nor a hash.
    if (mLastFound >= 0) {
        const quint64 signature = SignatureOf(department, familyName, firstName, employeeId);
        // The guesses are the last employee found, the one found after him last time, and the next
        // in index order. The follower may be -1 and the next may lie past the end, hence the
        // range check.
        for (const int k : {mLastFound, mFoundAfter[static_cast<size_t>(mLastFound)], mLastFound + 1}) {
            if (k >= 0 && k < EmployeeCount() && mSignatures[static_cast<size_t>(k)] == signature &&
                SpelledAs(k, department, familyName, firstName, employeeId)) {
                return Found(k);
            }
        }
    }
    const size_t exact = ExactHashOf(department, familyName, firstName, employeeId);
    // Sorting waits for the first search that needs it, so a run of additions costs a single sort.
    if (!mExactSpellingsSorted) {
        std::sort(mExactSpellings.begin(), mExactSpellings.end());  // by hash, then in the order added
        mExactSpellingsSorted = true;
    }
    // The comparison looks at the hash alone, so the 0 in the key plays no part and the range
    // holds every employee with that hash.
    const auto [first, last] = std::equal_range(
        mExactSpellings.cbegin(), mExactSpellings.cend(), std::pair<size_t, int>{exact, 0},
        [](const std::pair<size_t, int>& a, const std::pair<size_t, int>& b) { return a.first < b.first; });
    for (auto listed = first; listed != last; ++listed) {
        if (SpelledAs(listed->second, department, familyName, firstName, employeeId)) {
            return Found(listed->second);
        }
    }
    // Reached when nobody is spelled exactly so. A hit here is not remembered, so the guesses
    // still start from the last exact match.
    return FindEmployees(department, familyName, firstName, employeeId);
}

// The row must begin with department, family name, first name and employee ID, in that order. The
// spares live until the lookup returns, so texts placed in them stay readable throughout.
const std::vector<int>& EmployeeIndex::EmployeesNamedIn(const DatabaseRow& row) const {
    QString spares[4];
    return EmployeesNamed(ValueAsText(row[0], spares[0]), ValueAsText(row[1], spares[1]),
                          ValueAsText(row[2], spares[2]), ValueAsText(row[3], spares[3]));
}

const std::vector<int>& EmployeeIndex::Found(int k) const {
    const std::vector<int>& group = GroupOf(k);  // first, so that the tables are fresh
    // Records who followed the previous hit, so that a later pass through the records in the same
    // order finds him by the second guess.
    if (mLastFound >= 0 && mLastFound != k) {
        mFoundAfter[static_cast<size_t>(mLastFound)] = k;
    }
    mLastFound = k;
    return group;
}

// Remembers the answer for each exact spelling, empty answers included, so an unknown category is
// searched only once until AddCategory clears the memory.
const std::vector<int>& EmployeeIndex::CategoriesNamed(const QString& category) const {
    auto known = mCategorySpellings.find(category);
    if (known == mCategorySpellings.end()) {
        std::vector<int> found;
        const auto bucket = mCategoryBuckets.constFind(TextCollation::Hash(category));
        if (bucket != mCategoryBuckets.constEnd()) {
            for (const std::vector<int>& group : *bucket) {
                if (SameText(Category(group.front()), category)) {
                    found = group;
                    break;
                }
            }
        }
        known = mCategorySpellings.emplace(category, std::move(found)).first;
    }
    return known->second;
}
