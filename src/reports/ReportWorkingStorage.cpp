/*
 * Sets up the error that a negative table index throws, and empties a run's lists, counts and
 * figures together, so that no count outlives the entries it covers.
 */
#include "reports/ReportWorkingStorage.h"

ReportStorageError::ReportStorageError()
    : ProgramError(QStringLiteral("Report working storage"), kSubscriptOutOfRange,
                   QString::fromLatin1(kSubscriptOutOfRangeText)) {}

void ReportWorkingStorage::ResetVariables() {
    msDepartment.Clear();
    msFamilyName.Clear();
    msFirstName.Clear();
    msGroupName.Clear();
    msEmployeeID.Clear();
    msngHoursPerWorkingDay.Clear();
    msCategory.Clear();
    msngRequireMonitoring.Clear();
    employeeCount = 0;
    categoryCount = 0;
    miEmployeeIndex = 0;
    miCategoryIndex = 0;
    msngEntitlement = 0;
    msngTimeTaken = 0;
    msngTimeBooked = 0;
}
