#pragma once

#include <QString>
#include <array>

#include "core/DatabaseError.h"
#include "reports/ReportGrid.h"

// An entry outside a table of the working storage (more employees or categories than a report can
// hold). A DatabaseError, so a report's error path shows its number and text like any failure.
class ReportStorageError : public DatabaseError {
public:
    static constexpr int kSubscriptOutOfRange = 9;
    static inline const char* kSubscriptOutOfRangeText = "Subscript out of range";
    ReportStorageError();
};

// A table of the working storage: entries 0 to Entries - 1; any other index throws.
template <typename T, int Entries>
class ReportTable {
public:
    static constexpr int kEntries = Entries;
    T& operator[](int k) { return mEntries[Checked(k)]; }
    const T& operator[](int k) const { return mEntries[Checked(k)]; }
    int Size() const { return Entries; }

private:
    static size_t Checked(int k) {
        if (k < 0 || k >= Entries) {
            throw ReportStorageError();
        }
        return static_cast<size_t>(k);
    }
    std::array<T, Entries> mEntries{};
};

// The working storage of one report run: the employees and categories it covers, the figures of
// the year-to-date procedures, the reason shown when it is abandoned, and the parameters of the
// next merged row. Each run starts with an empty one and empties it at its end.
//
// The employee tables hold entries 0 to 1000 and the category tables 0 to 200; the first empty
// department (category) ends a list, so a report serves at most 1000 employees and 200 categories.
struct ReportWorkingStorage {
    static constexpr int kEmployeeEntries = 1001;
    static constexpr int kCategoryEntries = 201;

    ReportTable<QString, kEmployeeEntries> msDepartment;
    ReportTable<QString, kEmployeeEntries> msFamilyName;
    ReportTable<QString, kEmployeeEntries> msFirstName;
    ReportTable<QString, kEmployeeEntries> msGroupName;  // "" when the employee has no group
    ReportTable<QString, kEmployeeEntries> msEmployeeID;
    ReportTable<float, kEmployeeEntries> msngHoursPerWorkingDay;
    ReportTable<float, kEmployeeEntries> msngHourlyRate;  // cost reports only
    qint16 miEmployeeIndex = 0;                           // the count while loading, the cursor while writing

    ReportTable<QString, kCategoryEntries> msCategory;           // shown names
    ReportTable<float, kCategoryEntries> msngRequireMonitoring;  // -1.0 monitored, else 0
    qint16 miCategoryIndex = 0;

    // Figures of the year-to-date procedures, in decimal hours.
    float msngEntitlement = 0;
    float msngTimeTaken = 0;
    float msngTimeBooked = 0;

    QString msCannotGenerateReason;

    // The parameters of AddMergedRow; they keep their values from one call to the next.
    MergedRowParameters merged;

    // Empties the employee and category lists up to their first empty entry, the indexes and the
    // figures. The hourly rates stay (a cost report fills each entry before it reads it), and so do
    // the merged-row parameters and the reason.
    void ResetVariables();
};
