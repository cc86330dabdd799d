-- Tolvane database, schema version 1.
-- Declared types carry the kind of value: TEXT columns compare through the TOLVANE collation
-- (case folded, accents significant); YESNO INTEGER holds 0/1; SINGLE REAL holds single-precision
-- hours or fractions of a day; CURRENCY REAL is rounded to four decimals; DAYNUMBER INTEGER counts
-- days since 30 December 1899; DATETIME TEXT holds "yyyy-MM-dd HH:mm:ss".

CREATE TABLE Configuration (
    Language TEXT COLLATE TOLVANE,
    RestrictWithPassword TEXT COLLATE TOLVANE,
    DisplayAttendanceRecords YESNO INTEGER NOT NULL DEFAULT 0,
    Background INTEGER NOT NULL DEFAULT 0,
    Foreground INTEGER NOT NULL DEFAULT 0,
    LastBackUpDate DAYNUMBER INTEGER NOT NULL DEFAULT 0,
    FileIsBeingRelocated YESNO INTEGER NOT NULL DEFAULT 0,
    AlternateDatabasePath TEXT COLLATE TOLVANE
);

CREATE TABLE FiscalYear (
    FiscalYear TEXT COLLATE TOLVANE,
    StartDate DAYNUMBER INTEGER NOT NULL DEFAULT 0,
    EndDate DAYNUMBER INTEGER NOT NULL DEFAULT 0,
    Active YESNO INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX FiscalYearByName ON FiscalYear (FiscalYear);
CREATE INDEX FiscalYearByStart ON FiscalYear (StartDate);

CREATE TABLE Departments (
    FiscalYear TEXT COLLATE TOLVANE,
    Department TEXT COLLATE TOLVANE,
    Group1 TEXT COLLATE TOLVANE, Group2 TEXT COLLATE TOLVANE, Group3 TEXT COLLATE TOLVANE,
    Group4 TEXT COLLATE TOLVANE, Group5 TEXT COLLATE TOLVANE, Group6 TEXT COLLATE TOLVANE,
    Group7 TEXT COLLATE TOLVANE, Group8 TEXT COLLATE TOLVANE,
    MinimumGroup1 SMALLINT NOT NULL DEFAULT 0, MinimumGroup2 SMALLINT NOT NULL DEFAULT 0,
    MinimumGroup3 SMALLINT NOT NULL DEFAULT 0, MinimumGroup4 SMALLINT NOT NULL DEFAULT 0,
    MinimumGroup5 SMALLINT NOT NULL DEFAULT 0, MinimumGroup6 SMALLINT NOT NULL DEFAULT 0,
    MinimumGroup7 SMALLINT NOT NULL DEFAULT 0, MinimumGroup8 SMALLINT NOT NULL DEFAULT 0,
    Active YESNO INTEGER NOT NULL DEFAULT 0,
    RecordWasCloned YESNO INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX DepartmentsByYear ON Departments (FiscalYear, Department);

CREATE TABLE Employees (
    FiscalYear TEXT COLLATE TOLVANE,
    FamilyName TEXT COLLATE TOLVANE,
    FirstName TEXT COLLATE TOLVANE,
    EmployeeID TEXT COLLATE TOLVANE,
    Department TEXT COLLATE TOLVANE,
    HoursPerWorkingDay SINGLE REAL NOT NULL DEFAULT 0,
    GroupName TEXT COLLATE TOLVANE,
    HourlyRate CURRENCY REAL NOT NULL DEFAULT 0,
    Active YESNO INTEGER NOT NULL DEFAULT 0,
    Sunday YESNO INTEGER NOT NULL DEFAULT 0,
    Monday YESNO INTEGER NOT NULL DEFAULT 0,
    Tuesday YESNO INTEGER NOT NULL DEFAULT 0,
    Wednesday YESNO INTEGER NOT NULL DEFAULT 0,
    Thursday YESNO INTEGER NOT NULL DEFAULT 0,
    Friday YESNO INTEGER NOT NULL DEFAULT 0,
    Saturday YESNO INTEGER NOT NULL DEFAULT 0,
    RecordWasCloned YESNO INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX EmployeesByIdentity ON Employees (FiscalYear, Department, FamilyName, FirstName, EmployeeID);

CREATE TABLE Categories (
    FiscalYear TEXT COLLATE TOLVANE,
    Category TEXT COLLATE TOLVANE,
    UserDefinedName TEXT COLLATE TOLVANE,
    RequireMonitoring YESNO INTEGER NOT NULL DEFAULT 0,
    StandardEntitlement SINGLE REAL NOT NULL DEFAULT 0,
    CarryOverAtYearEnd YESNO INTEGER NOT NULL DEFAULT 0,
    ConstitutesAnAbsence YESNO INTEGER NOT NULL DEFAULT 0,
    SystemRestricted YESNO INTEGER NOT NULL DEFAULT 0,
    RecordWasCloned YESNO INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX CategoriesByYear ON Categories (FiscalYear, Category);
CREATE INDEX CategoriesByKey ON Categories (Category);

CREATE TABLE EmployeeCategories (
    FiscalYear TEXT COLLATE TOLVANE,
    Department TEXT COLLATE TOLVANE,
    FamilyName TEXT COLLATE TOLVANE,
    FirstName TEXT COLLATE TOLVANE,
    EmployeeID TEXT COLLATE TOLVANE,
    Category TEXT COLLATE TOLVANE,
    AnnualEntitlement SINGLE REAL NOT NULL DEFAULT 0,
    CarriedForward SINGLE REAL NOT NULL DEFAULT 0,
    TotalEntitlement SINGLE REAL NOT NULL DEFAULT 0,
    CarryOverAtYearEnd YESNO INTEGER NOT NULL DEFAULT 0,
    RecordWasCloned YESNO INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX EmployeeCategoriesByIdentity ON EmployeeCategories (FiscalYear, Department, FamilyName, FirstName, EmployeeID, Category);
CREATE INDEX EmployeeCategoriesByCategory ON EmployeeCategories (FiscalYear, Category);
-- The year alone: a year's rows come in table order, the order the reports read them in, unsorted.
CREATE INDEX EmployeeCategoriesByYear ON EmployeeCategories (FiscalYear);

CREATE TABLE AttendanceRecords (
    RecordNumber INTEGER PRIMARY KEY AUTOINCREMENT,
    FiscalYear TEXT COLLATE TOLVANE,
    Department TEXT COLLATE TOLVANE,
    GroupName TEXT COLLATE TOLVANE,
    FamilyName TEXT COLLATE TOLVANE,
    FirstName TEXT COLLATE TOLVANE,
    EmployeeID TEXT COLLATE TOLVANE,
    Category TEXT COLLATE TOLVANE,
    ConstitutesAnAbsence YESNO INTEGER NOT NULL DEFAULT 0,
    RecordDate DAYNUMBER INTEGER NOT NULL DEFAULT 0,
    Comment TEXT COLLATE TOLVANE,
    TimeEntered SINGLE REAL NOT NULL DEFAULT 0,
    TimeMultiplicator SINGLE REAL NOT NULL DEFAULT 0,
    TotalTime SINGLE REAL NOT NULL DEFAULT 0,
    WholeDay YESNO INTEGER NOT NULL DEFAULT 0,
    Justified YESNO INTEGER NOT NULL DEFAULT 0,
    StartTime SINGLE REAL NOT NULL DEFAULT 0,
    EndTime SINGLE REAL NOT NULL DEFAULT 0,
    RecordDateTime DATETIME TEXT,
    SystemRestricted YESNO INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX AttendanceRecordsByEmployee ON AttendanceRecords (FiscalYear, FamilyName, FirstName, EmployeeID, Category, RecordDate);
CREATE INDEX AttendanceRecordsByCategory ON AttendanceRecords (FiscalYear, Category, RecordDate);
-- Covering and in the reports' grouping order: a category's time summed per employee reads the
-- index alone, already grouped, instead of the year's rows of every category.
CREATE INDEX AttendanceRecordsByCategoryEmployee ON AttendanceRecords (FiscalYear, Category, Department, FamilyName, FirstName, EmployeeID, TotalTime);
CREATE INDEX AttendanceRecordsByDate ON AttendanceRecords (RecordDate);
-- Covering, so the year view's marks of a department read no table row.
CREATE INDEX AttendanceRecordsByDepartment ON AttendanceRecords (FiscalYear, Department, Category, RecordDate, TotalTime);
-- A department's records between two dates, whatever year they are filed under (before a department
-- is renamed or removed).
CREATE INDEX AttendanceRecordsByDepartmentDate ON AttendanceRecords (Department, RecordDate);
-- The whole-year reports read a year's records in one order each; these give the order without a
-- sort of the whole year. By date (the table order of equal dates follows): the lists of records.
CREATE INDEX AttendanceRecordsByYearDate ON AttendanceRecords (FiscalYear, RecordDate);
-- Covering and in the order of the sums per employee and category: the year-to-date figures, the
-- time bank and the costs read the index alone, already grouped.
CREATE INDEX AttendanceRecordsByYearEmployee ON AttendanceRecords (FiscalYear, Department, FamilyName, FirstName, EmployeeID, Category, RecordDate, TotalTime);
-- The extract's order.
CREATE INDEX AttendanceRecordsByYearListOrder ON AttendanceRecords (FiscalYear, Department, GroupName, FamilyName, FirstName, Category, RecordDate);

CREATE TABLE ArchivedAttendanceRecords (
    FiscalYear TEXT COLLATE TOLVANE,
    RecordDate DAYNUMBER INTEGER NOT NULL DEFAULT 0,
    FamilyName TEXT COLLATE TOLVANE,
    FirstName TEXT COLLATE TOLVANE,
    EmployeeID TEXT COLLATE TOLVANE,
    Department TEXT COLLATE TOLVANE,
    TimeEntered SINGLE REAL NOT NULL DEFAULT 0,
    TimeMultiplicator SINGLE REAL NOT NULL DEFAULT 0,
    TotalTime SINGLE REAL NOT NULL DEFAULT 0,
    Comment TEXT COLLATE TOLVANE,
    Justified YESNO INTEGER NOT NULL DEFAULT 0,
    Category TEXT COLLATE TOLVANE,
    StartTime SINGLE REAL NOT NULL DEFAULT 0,
    EndTime SINGLE REAL NOT NULL DEFAULT 0,
    RecordDateTime DATETIME TEXT,
    RecordNumber INTEGER NOT NULL DEFAULT 0,
    WholeDay YESNO INTEGER NOT NULL DEFAULT 0,
    GroupName TEXT COLLATE TOLVANE,
    SystemRestricted YESNO INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ArchivedAttendanceRecordsByYear ON ArchivedAttendanceRecords (FiscalYear);

CREATE TABLE Holidays (
    HolidayName TEXT COLLATE TOLVANE,
    HolidayDate DAYNUMBER INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX HolidaysByDate ON Holidays (HolidayDate);

CREATE TABLE Security (
    Username TEXT COLLATE TOLVANE,
    Password TEXT COLLATE BINARY,
    FamilyName TEXT COLLATE TOLVANE,
    FirstName TEXT COLLATE TOLVANE,
    EmployeeID TEXT COLLATE TOLVANE,
    Department TEXT COLLATE TOLVANE,
    LastLogIn DATETIME TEXT
);
CREATE INDEX SecurityByUsername ON Security (Username);

CREATE TABLE Help (
    Overview MEMO TEXT, UpdatingFiscalYears MEMO TEXT, UpdatingDepartments MEMO TEXT,
    UpdatingEmployees MEMO TEXT, UpdatingCategories MEMO TEXT, UpdatingEntitlements MEMO TEXT,
    UpdatingHolidays MEMO TEXT, CreatingRecords MEMO TEXT, ModifyingRecords MEMO TEXT,
    RemovingRecords MEMO TEXT, MakingBackups MEMO TEXT, CreatingDatabase MEMO TEXT,
    PurgingDatabase MEMO TEXT, RelocatingDatabase MEMO TEXT, ConnectingToDatabase MEMO TEXT,
    NetworkingTolvane MEMO TEXT, GeneratingReports MEMO TEXT
);

PRAGMA user_version = 1;
