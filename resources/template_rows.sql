-- The rows every new database starts with: one template row "%%%%%" per keyed table,
-- and the configuration row. The two help rows are added from the shipped help texts.
INSERT INTO Configuration (Language, RestrictWithPassword, DisplayAttendanceRecords, Background, Foreground,
    LastBackUpDate, FileIsBeingRelocated, AlternateDatabasePath)
    VALUES ('', '', 0, 12648447, 128, 0, 0, '');
INSERT INTO FiscalYear (FiscalYear, StartDate, EndDate, Active) VALUES ('%%%%%', 99999, 99999, 0);
INSERT INTO Departments (FiscalYear, Department) VALUES ('%%%%%', '%%%%%');
INSERT INTO Employees (FiscalYear, FamilyName, FirstName, EmployeeID, Department, GroupName, Active)
    VALUES ('%%%%%', '%%%%%', '%%%%%', '%%%%%', '%%%%%', '', 0);
INSERT INTO Categories (FiscalYear, Category, UserDefinedName) VALUES ('%%%%%', '%%%%%', '%%%%%');
INSERT INTO EmployeeCategories (FiscalYear, Department, FamilyName, FirstName, EmployeeID, Category)
    VALUES ('%%%%%', '%%%%%', '%%%%%', '%%%%%', '%%%%%', '%%%%%');
INSERT INTO AttendanceRecords (FiscalYear, Department, GroupName, FamilyName, FirstName, EmployeeID, Category,
    Comment, RecordDateTime) VALUES ('%%%%%', '%%%%%', '', '%%%%%', '%%%%%', '%%%%%', '%%%%%', '-----', '');
INSERT INTO ArchivedAttendanceRecords (FiscalYear, FamilyName, FirstName, EmployeeID, Department, Category,
    Comment, GroupName, RecordDateTime) VALUES ('%%%%%', '%%%%%', '%%%%%', '%%%%%', '%%%%%', '%%%%%', '-----', '', '');
INSERT INTO Holidays (HolidayName, HolidayDate) VALUES ('%%%%%', 0);
INSERT INTO Security (Username, Password, FamilyName, FirstName, EmployeeID, Department, LastLogIn)
    VALUES ('%%%%%', '', '', '', '', '', '');
