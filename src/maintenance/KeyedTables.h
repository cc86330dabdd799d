#pragma once

// The tables whose rows belong to a fiscal year, a holiday or a user, with the field that tells their
// template row ("%%%%%"), in the order an additional database is emptied. A new database holds only
// the template row in each; Configuration and Help are not among them.
struct KeyedTable {
    const char* table;
    const char* key;
};

inline constexpr KeyedTable kKeyedTables[] = {
    {"FiscalYear", "FiscalYear"},
    {"Departments", "FiscalYear"},
    {"Categories", "FiscalYear"},
    {"Employees", "FiscalYear"},
    {"EmployeeCategories", "FiscalYear"},
    {"AttendanceRecords", "FiscalYear"},
    {"ArchivedAttendanceRecords", "FiscalYear"},
    {"Security", "Username"},
    {"Holidays", "HolidayName"},
};
