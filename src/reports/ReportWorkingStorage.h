#pragma once

#include <QString>
#include <vector>

#include "core/ProgramError.h"
#include "reports/ReportGrid.h"

// A negative entry of a table of the working storage. A ProgramError, so a report's error path
// shows its number and text like any failure.
class ReportStorageError : public ProgramError {
public:
    static constexpr int kSubscriptOutOfRange = 9;
    static inline const char* kSubscriptOutOfRangeText = "Subscript out of range";
    ReportStorageError();
};

// A table of the working storage. It grows with what a report loads: writing entry k makes entries
// 0 to k exist; reading an entry never written gives an empty value. A negative entry throws.
template <typename T>
class ReportTable {
public:
    T& operator[](int k) {
        const size_t i = Checked(k);
        if (i >= mEntries.size()) {
            mEntries.resize(i + 1);
        }
        return mEntries[i];
    }
    const T& operator[](int k) const {
        const size_t i = Checked(k);
        static const T empty{};
        return i < mEntries.size() ? mEntries[i] : empty;
    }
    // The entries written so far (up to the highest one).
    int Size() const { return static_cast<int>(mEntries.size()); }
    void Clear() { mEntries.clear(); }

private:
    static size_t Checked(int k) {
        if (k < 0) {
            throw ReportStorageError();
        }
        return static_cast<size_t>(k);
    }
    std::vector<T> mEntries;
};

// The working storage of one report run: the employees and categories it covers, the figures of
// the year-to-date procedures and the reason shown when it is abandoned. Each run starts with an
// empty one and empties it at its end.
//
// The tables have no fixed size: a report serves every employee and category it loads. Walks go to
// the count of what was loaded (an employee without a department is an entry like any other).
struct ReportWorkingStorage {
    ReportTable<QString> msDepartment;
    ReportTable<QString> msFamilyName;
    ReportTable<QString> msFirstName;
    ReportTable<QString> msGroupName;  // "" when the employee has no group
    ReportTable<QString> msEmployeeID;
    ReportTable<float> msngHoursPerWorkingDay;
    ReportTable<float> msngHourlyRate;  // cost reports only
    int miEmployeeIndex = 0;            // the count while loading, the cursor while writing

    ReportTable<QString> msCategory;           // shown names
    ReportTable<float> msngRequireMonitoring;  // -1.0 monitored, else 0
    int miCategoryIndex = 0;

    // Figures of the year-to-date procedures, in decimal hours, summed in double precision and
    // rounded only for display.
    double msngEntitlement = 0;
    double msngTimeTaken = 0;
    double msngTimeBooked = 0;

    QString msCannotGenerateReason;

    // How many employees and categories the report loaded: its walks go to these counts, whatever
    // the tables' sizes (reading an entry with the tables' non-const access makes it exist).
    int employeeCount = 0;
    int categoryCount = 0;

    // Empties the employee and category lists and their counts, the indexes and the figures. The
    // hourly rates stay (a cost report fills each entry before it reads it), and so does the reason.
    void ResetVariables();
};
