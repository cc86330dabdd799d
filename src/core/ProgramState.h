#pragma once

#include <QString>
#include <array>
#include <memory>

class Database;

// The program state: the variables shared by every window for the whole run, named g + type letter
// + name so that they read apart from a window's own m... variables. Strings start empty, numbers
// at 0; flags hold -1 (true) or 0 (false) and are compared with -1 or 0. One instance lives for the
// run (G()); tests call Reset().
struct ProgramState {
    // Database and language
    QString gsDatabasePath;
    QString gsAlternateDatabasePath;
    QString gsLanguage;
    std::shared_ptr<Database> goDatabase;

    // Current fiscal year
    QString gsFiscalYear;
    QString gsNewFiscalYear;
    qint32 glFiscalYearStartDate = 0;
    qint32 glFiscalYearEndDate = 0;
    qint16 giFiscalYearActive = 0;

    // User and security
    QString gsUsername;
    QString gsPassword;
    qint16 giRestrictWithPassword = 0;
    qint16 giChangePassword = 0;
    QString gsSecurityFamilyName;
    QString gsSecurityFirstName;
    QString gsSecurityEmployeeID;
    QString gsSecurityDepartment;
    qint16 giSingleEmployee = 0;
    QString gsNewUsername;
    QString gsNewPassword;
    QString gsAssignedUsers;

    // Configuration and first run
    qint16 giDisplayAttendanceRecords = 0;
    qint16 giRestoreDisplayAttendanceRecords = 0;
    qint16 giInitialConfiguration = 0;
    qint16 giSecurityConfigured = 0;
    qint16 giActiveFiscalYearExists = 0;
    qint16 giDefaultCategoriesExist = 0;
    QString gsDefaultCategory;
    qint16 giDefaultCategory = 0;
    float gsngStandardEntitlement = 0;

    // The main window's selection
    qint32 glSelectedDate = 0;
    qint16 giSelectedCell = 0;
    QString gsDepartment;
    QString gsCategory;
    QString gsFamilyName;
    QString gsFirstName;
    QString gsEmployeeID;
    QString gsGroupName;
    float gsngHoursPerWorkingDay = 0;
    qint16 giRequireMonitoring = 0;
    qint16 giSystemRestricted = 0;
    qint16 giConstitutesAnAbsence = 0;
    qint16 giCarryOverAtYearEnd = 0;

    // Built-in categories of the shown year
    QString gsVacation;
    QString gsSick;
    QString gsDoctorAppointments;
    QString gsPersonalTime;
    QString gsTimeAccumulated;
    QString gsTimeBorrowed;
    QString gsTimeClaimed;
    QString gsTimePaid;
    qint16 giTimeBankCategoriesExist = 0;
    qint16 giStandardEntitlementExists = 0;

    // Picked dates and the record commands: ascending, ended by the first 0
    std::array<qint32, 367> glSelectedDates{};
    qint16 giRecordsCreated = 0;
    qint16 giCancelOperation = 0;
    qint16 giChangeSelectedDates = 0;

    // Message box
    QString gsMessageTitle;
    QString gsMessageText;
    qint16 giMsgBxAnswer = 0;
    qint16 giMsgBxButtonSet = 0;
    QString gsMsgBxPicture;
    qint16 giMsgBxSeconds = 0;
    qint16 giMsgBxAutoClose = 0;
    qint16 giMsgBxTimeOut = 0;
    qint16 giMsgBxButtonCount = 0;
    QString gsMsgBxButton1;
    QString gsMsgBxButton2;
    QString gsMsgBxButton3;
    QString gsMsgBxButton4;
    QString gsMsgBxInputText;
    qint16 giMsgBxModal = -1;  // every box is modal; no caller clears it
    // A box's options (default button, input line, hours entry, layouts) travel in its request
    // (core/MessageDoor.h), never here, so none of them can outlive the box they were meant for.

    // Duration conversion and formatting
    float gsngHours = 0;
    float gsngMinutes = 0;
    float gsngDecimalHours = 0;
    QString gsDuration;
    qint16 giShowDays = 0;
    float gsngDays = 0;

    // Entitlements window inputs and outputs
    QString gsEntitlementDepartment;
    QString gsEntitlementFamilyName;
    QString gsEntitlementFirstName;
    QString gsEntitlementEmployeeID;
    QString gsEntitlementCategory;
    qint16 giEntitlementSaved = 0;
    float gsngEntitlementTotal = 0;

    // Changed flags
    qint16 giDepartmentsChanged = 0;
    qint16 giCategoriesChanged = 0;
    qint16 giEmployeesChanged = 0;

    // Quitting and updates
    qint16 giExitProgram = 0;
    qint16 giJustUpgraded = 0;
    qint16 giInstallNewVersion = 0;
    qint16 giDeleteUpgradeFiles = 0;
    qint16 giDeleteDownloadFiles = 0;
    QString gsProgramVersion;
    QString gsNewVersion;
    qint32 glDownloadSize = 0;
    qint32 glExpandedSize = 0;

    // The picked dates in order, without the ending 0.
    int SelectedDateCount() const;

    void Reset() { *this = ProgramState(); }
};

// The program state of this run.
ProgramState& G();

// True when the texts are to be English; any other language value, empty included, gives French.
inline bool IsEnglish() {
    return G().gsLanguage == QLatin1String("English");
}

// Picks the English or the French text by the language in force.
inline QString Tr2(const QString& english, const QString& french) {
    return IsEnglish() ? english : french;
}

// The same for two texts written in the source: UTF-8, so that accents and «» come through.
inline QString Tr2(const char* english, const char* french) {
    return Tr2(QString::fromUtf8(english), QString::fromUtf8(french));
}

// The same for a rule that is given its language instead of reading the one in force.
inline QString Tr2(bool english, const char* englishText, const char* frenchText) {
    return QString::fromUtf8(english ? englishText : frenchText);
}
