#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Database;
class ReportRun;
struct ReportInputs;
struct ReportWorkingStorage;

// The year-to-date statistics: for each employee and category of the shown fiscal year, the annual
// entitlement, the balance carried forward, the total entitlement, the time used to date, the time
// scheduled for the rest of the year, the total used and the balance.

// A figure that is zero or has no row to come from; a figure enters its cell behind one blank, so
// this shows as the same twelve characters as the not-monitored mark.
inline constexpr const char* kEmptyFigure = "    ----   ";
// The three entitlement cells of a category whose entitlement is not monitored.
inline constexpr const char* kNotMonitoredMark = "     ----   ";

// The year's entitlement rows and record sums, read once: the sums only of the year's own records,
// used in [start, min(today, end)] (empty before the start) and scheduled in
// [max(today + 1, start), end]. Records match an employee of the run on department, names and ID
// whatever group they were written under, and a category of the run on its shown name, compared
// as the database's collation compares them; the first row that matches is the one kept. Sums are
// taken in double precision.
class YearToDateBook {
public:
    // For the run's employees and categories (loaded before): the whole year, or only the employee
    // of the inputs' selection.
    YearToDateBook(Database& db, const ReportInputs& in, const ReportWorkingStorage& ws, bool selectedEmployeeOnly);

    struct Entitlement {
        double annual = 0;
        double carried = 0;
        double total = 0;
    };
    struct Sums {
        int usedRecords = 0;
        double used = 0;
        int scheduledRecords = 0;
        double scheduled = 0;
    };
    // The first entitlement row of employee k and category c of the run, if any.
    std::optional<Entitlement> FindEntitlement(int k, int c) const;
    Sums FindSums(int k, int c) const;

    // Whether anything is scheduled at all: false once today is the year's last day or later.
    bool SchedulingOpen() const { return mSchedulingOpen; }

private:
    size_t Slot(int k, int c) const { return static_cast<size_t>(k) * mCategories + static_cast<size_t>(c); }

    size_t mCategories = 0;
    std::vector<std::optional<Entitlement>> mEntitlements;  // by employee, then category
    std::vector<std::optional<Sums>> mSums;
    bool mSchedulingOpen = true;
};

// The categories of the year but the four time-bank ones, by their stored key, into the run's
// category table under their shown names. Returns their count.
int LoadYearToDateCategories(ReportRun& run, Database& db, const QString& fiscalYear);

// The global report: every active employee under department and group headings, an employee
// heading, a row per category, the block's last row 270 twips high. Returns "" once finished, or
// the reason when the year has no active employee or no category; throws on a failure.
QString GlobalYearToDate(ReportRun& run, Database& db, const ReportInputs& in);

// The individual report: the selection as the main window holds it, a row per category. A year
// without category fails with 3021 "No current record.".
QString IndividualYearToDate(ReportRun& run, Database& db, const ReportInputs& in);
