#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Database.h"

// Fills a new database with an organisation large enough to measure the program's queries on: fiscal
// years (calendar years, the last ones open), departments with groups and minimum staff, employees
// with their working days, the standard, user-made and time-bank categories of every year, the
// entitlements of the monitored categories, attendance records on working days and a year of
// holidays. Every row goes in through the database layer with bound parameters, one transaction
// per fiscal year. The same sizes always give the same rows: the random numbers come from a fixed
// seed and a generator of our own, not from the standard library's distributions, whose results
// differ between library versions.
class BenchDataGenerator {
public:
    struct Sizes {
        int employees = 500;
        int departments = 20;
        int years = 10;
        int recordsPerEmployee = 25;  // per employee and fiscal year
    };

    // Employees of a department in the scaled organisations.
    static constexpr int kEmployeesPerDepartment = 25;
    // Raised whenever a change here gives other rows for the same sizes: cached files of an older
    // version are then made again.
    static constexpr int kGeneratorVersion = 1;

    // The default organisation at another size: departments of kEmployeesPerDepartment employees
    // (at least one), the default years and records per employee and year.
    static Sizes ScaledTo(int employees);
    // The organisation the benchmarks measure: ScaledTo(TOLVANE_BENCH_EMPLOYEES), 500 employees when
    // the variable is not set. Fails (DatabaseError) on a size CheckSizes refuses.
    static Sizes BenchSizes();

    // The last fiscal year made; the others precede it.
    static constexpr int kLastYear = 2026;
    // How many of the last fiscal years stay open (fewer when fewer years are made).
    static constexpr int kOpenYears = 2;
    // Categories of every year: 12 of the organisation's own (four standard ones among them) plus the
    // four of the time bank.
    static constexpr int kCategoriesPerYear = 16;
    // Monitored categories: each employee has an entitlement row for each of them in every year.
    static constexpr int kMonitoredCategories = 4;
    static constexpr int kMaxRecordsPerEmployee = 150;

    explicit BenchDataGenerator(const Sizes& sizes);

    // Returns an empty text when the sizes can be made, else why not.
    static QString CheckSizes(const Sizes& sizes);

    // Makes a new keyed database at path and fills it. Fails (DatabaseError) when the file exists;
    // a file that fails while being filled is removed.
    static void CreateDatabase(const QString& path, const QString& key, const Sizes& sizes);
    // CreateDatabase, then says on stderr how long the making took.
    static void CreateDatabaseTimed(const QString& path, const QString& key, const Sizes& sizes);
    // Makes Tolvane.mdb of these sizes in folder, keyed with the default key, and opens it.
    static std::shared_ptr<Database> CreateAndOpen(const QString& folder, const Sizes& sizes);
    // The generated organisation of these sizes, made once per size, generator version and schema
    // under TOLVANE_BENCH_CACHE (else tolvane-bench-cache in the temporary folder) and kept there for
    // the next run; returns its path. A file is made under a temporary name and renamed once full,
    // so a killed run leaves no half-made file to be measured later.
    static QString CachedDatabase(const Sizes& sizes);
    // The file a benchmark measures: the one TOLVANE_BENCH_DATABASE names, else
    // CachedDatabase(sizes). Neither is written: the benchmark works on a copy.
    static QString GivenOrCachedDatabase(const Sizes& sizes);
    // A copy of GivenOrCachedDatabase(sizes) as Tolvane.mdb in folder, keyed with the default key,
    // opened. Fails (DatabaseError) as Database::Open and CreateDatabase do.
    static std::shared_ptr<Database> OpenCopy(const QString& folder, const Sizes& sizes);
    // OpenCopy of the organisation of BenchSizes(): what the benchmarks measure unless they need
    // other years or records.
    static std::shared_ptr<Database> OpenGivenOrGenerated(const QString& folder);

    // Fills an open database that holds only the rows of a new file.
    void Fill(Database& db);

    // The key of the shipped default settings, from resources/database.key of the source tree.
    static QString DefaultKey();

private:
    struct Department {
        QString name;
        QStringList groups;
        QList<int> minimums;
    };
    struct Employee {
        QString familyName, firstName, employeeId, department, groupName;
        float hoursPerWorkingDay = 0;  // 0: irregular hours
        double hourlyRate = 0;
        bool days[7] = {};     // Sunday .. Saturday; all false: irregular days
        int vacationDays = 0;  // days of vacation a year
    };

    // SplitMix64: small, fast, and the same sequence on every platform.
    std::uint64_t Next();
    int Below(int n);
    bool Chance(int percent);
    template <typename T>
    const T& Pick(const T* items, int count) {
        return items[Below(count)];
    }

    void MakeOrganisation();
    void WriteSettingsAndYears(Database& db);
    void WriteYear(Database& db, int yearIndex);

    Sizes mSizes;
    std::uint64_t mState;
    std::vector<Department> mDepartments;
    std::vector<Employee> mEmployees;
};
