#include "reports/ReportWorkingStorage.h"

ReportStorageError::ReportStorageError()
    : DatabaseError(QStringLiteral("Report working storage"), kSubscriptOutOfRange,
                    QString::fromLatin1(kSubscriptOutOfRangeText)) {}

void ReportWorkingStorage::ResetVariables() {
    for (int k = 0; k < kEmployeeEntries && !msDepartment[k].isEmpty(); ++k) {
        msDepartment[k].clear();
        msFamilyName[k].clear();
        msFirstName[k].clear();
        msGroupName[k].clear();
        msEmployeeID[k].clear();
        msngHoursPerWorkingDay[k] = 0;
    }
    for (int k = 0; k < kCategoryEntries && !msCategory[k].isEmpty(); ++k) {
        msCategory[k].clear();
        msngRequireMonitoring[k] = 0;
    }
    miEmployeeIndex = 0;
    miCategoryIndex = 0;
    msngEntitlement = 0;
    msngTimeTaken = 0;
    msngTimeBooked = 0;
}
