/*
 * Questions the user about a picked date and records a refusal by setting the pick's stopProcess
 * to -1. Each check works out the date from the clicked cell, reads what it needs from the
 * database or the pick's state, and returns silently when there is nothing to ask. Nothing here
 * sets stopProcess or groupWarningShown back to 0, so both must be reset outside before a new
 * pick. Failed reads go through one common path that shows the error and then stops the pick.
 */
#include "records/PickedDateChecks.h"

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/ErrorTexts.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"
#include "records/AttendanceRecordRules.h"
#include "records/AttendanceRecordStore.h"
#include "security/SecurityRights.h"
#include "views/HolidayRules.h"
#include "views/YearGrid.h"

using namespace AttendanceRecordRules;

namespace {

// The answers of the three-button question: its own captions, then "closed" (counted as cancel).
constexpr qint16 kRemoveThoseRecords = 8;
constexpr qint16 kAddRecordAnyway = 9;

}  // namespace

// The state is copied, but its members are references and pointers: the flags set here are the
// caller's own, and what they refer to must outlive this object.
PickedDateChecks::PickedDateChecks(MainWindowServices& services, const PickedDateState& pick)
    : mServices(services), mPick(pick) {}

Database& PickedDateChecks::Db() {
    // Throwing here gives a closed database the same handling as a failed query, provided Db() is
    // called inside the caller's try block.
    if (!G().goDatabase) {
        throw DatabaseError(QStringLiteral("Reading the attendance records"), 0,
                            QStringLiteral("No database is open."));
    }
    return *G().goDatabase;
}

qint32 PickedDateChecks::PickedDate() const {
    return mPick.grid.Date(mPick.clickedCell);
}

void PickedDateChecks::Stop() {
    mPick.stopProcess = -1;
}

// This only shows the error and sets the flag, so a check must still return after calling it.
void PickedDateChecks::StopOnError(const QString& operationEnglish, const QString& operationFrench, int code,
                                   const QString& text) {
    const bool english = IsEnglish();
    ShowMessageBox(ErrorTexts::ErrorMessageText(english, english ? operationEnglish : operationFrench, code, text),
                   ErrorTexts::ErrorMessageTitle(english), 0, kPicturePaniquing);
    Stop();
}

void PickedDateChecks::AreThereOtherRecordsOnThisDate() {
    const ProgramState& g = G();
    const bool english = IsEnglish();
    const qint32 date = PickedDate();
    const AttendanceRecordStore::EmployeeKey employee = AttendanceRecordStore::EmployeeFromProgramState();
    std::vector<AttendanceRecordStore::DateRecord> rows;
    try {
        rows = AttendanceRecordStore::RecordsOnDate(Db(), employee, date);
    } catch (const DatabaseError& e) {
        StopOnError(QStringLiteral("looking for the employee's records of the date"),
                    QString::fromUtf8("le programme cherchait les absences de l'employé à cette date"), e.Code(),
                    e.Text());
        return;
    }
    if (rows.empty()) {
        return;
    }
    std::vector<ListedRecord> listed;
    for (const auto& r : rows) {
        listed.push_back(ListedRecord{r.category, r.wholeDay, r.totalTime});
    }
    const qint16 answer = Show(OtherRecordsOnDate(english, g.gsFirstName, g.gsFamilyName,
                                                  Platform::TheRegionalFormats().LongDate(date), listed));
    // Adding anyway keeps the existing records and lets the pick go on; cancelling or closing the
    // question falls to the next test and stops it.
    if (answer == kAddRecordAnyway) {
        return;
    }
    if (answer != kRemoveThoseRecords) {
        Stop();
        return;
    }
    const int listedCount = static_cast<int>(rows.size());
    // The deletion is the administrator's, like every other change of records.
    if (RefuseRestrictedUser(mServices)) {
        Stop();
        return;
    }
    try {
        // The deletion goes by employee and date, not by the rows listed in the question, so its
        // count can differ if the records changed while the question was open. A difference is
        // reported, but the pick goes on.
        const int removed = AttendanceRecordStore::DeleteRecordsOnDate(Db(), employee, date);
        if (removed != listedCount) {
            Show(IncompleteRemoval(english, removed, listedCount));
        }
    } catch (const FiscalYearGuard::Refused& refused) {
        // Nothing was removed, and no record can be written on that date either: the pick stops.
        Show(YearRefusal(english, g.gsFiscalYear, refused.TheVerdict()));
        Stop();
    } catch (const DatabaseError& e) {
        // A failed deletion is reported as 0 removed out of the number listed, with the database's
        // code and text appended; it does not stop the pick.
        Notice n = IncompleteRemoval(english, 0, listedCount);
        n.text += QStringLiteral("\r\n\r\n%1 - %2").arg(e.Code()).arg(e.Text());
        Show(n);
    }
}

void PickedDateChecks::DoesEmployeeWorkOnThatDay() {
    const ProgramState& g = G();
    const int weekday = WeekdayOf(PickedDate());
    // Weekdays count from 1 for Sunday, so 4 (Wednesday) reads worksOn[3]. The range tests come
    // first to protect the index, and a weekday outside 1 to 7 passes without a question.
    if (weekday < 1 || weekday > 7 || *mPick.worksOn[static_cast<size_t>(weekday - 1)] == -1) {
        return;
    }
    if (!IsYes(Show(NotAWorkingDay(IsEnglish(), weekday, g.gsFirstName, g.gsFamilyName)))) {
        Stop();
    }
}

void PickedDateChecks::IsThisAHoliday() {
    const qint32 date = PickedDate();
    std::optional<QString> holiday;
    try {
        holiday = HolidayRules::HolidayOn(Db(), date);
    } catch (const DatabaseError& e) {
        StopOnError(QStringLiteral("looking up a statutory holiday"),
                    QString::fromUtf8("le programme cherchait un congé férié"), e.Code(), e.Text());
        return;
    }
    // An empty result means the date was read and is no holiday; a failed read has already stopped
    // the pick above.
    if (!holiday) {
        return;
    }
    if (!IsYes(Show(HolidayQuestion(IsEnglish(), Platform::TheRegionalFormats().LongDate(date), *holiday)))) {
        Stop();
    }
}

void PickedDateChecks::WillItAffectTheGroup() {
    const ProgramState& g = G();
    const bool english = IsEnglish();
    // The category is compared as exact text, so both language forms are listed; a match skips the
    // group check before any query.
    static const char* const kNoGroupCheck[] = {"Time accumulated", "Time paid", "Temps accumulé", "Temps payé"};
    for (const char* name : kNoGroupCheck) {
        if (g.gsCategory == QString::fromUtf8(name)) {
            return;
        }
    }
    const qint32 date = PickedDate();
    const AttendanceRecordStore::EmployeeKey employee = AttendanceRecordStore::EmployeeFromProgramState();
    std::optional<int> minimum;
    int size = 0;
    int absent = 0;
    try {
        minimum = AttendanceRecordStore::GroupMinimum(Db(), g.gsFiscalYear, g.gsDepartment, g.gsGroupName);
        // An unknown group is reported without refusing the date, while a minimum of 0 ends the
        // check silently before the head count is read.
        if (!minimum) {
            Show(GroupNotFound(english, g.gsFirstName, g.gsFamilyName, g.gsGroupName));
            return;
        }
        if (*minimum == 0) {
            return;
        }
        size = AttendanceRecordStore::GroupHeadCount(Db(), g.gsFiscalYear, g.gsDepartment, g.gsGroupName);
        // A group below its minimum even with nobody absent gets a warning instead of the yes/no
        // question. The flag set here makes later calls return at the next test, until it is reset
        // outside.
        if (size < *minimum && mPick.groupWarningShown == 0) {
            Show(SmallGroup(english, g.gsGroupName, *minimum, size));
            mPick.groupWarningShown = -1;
            return;
        }
        if (mPick.groupWarningShown == -1) {
            return;
        }
        absent = AttendanceRecordStore::AbsentColleagues(Db(), employee, g.gsGroupName, date);
    } catch (const DatabaseError& e) {
        StopOnError(QStringLiteral("checking the minimum staff of the employee's group"),
                    QString::fromUtf8("le programme vérifiait le personnel minimum du groupe de l'employé"), e.Code(),
                    e.Text());
        return;
    }
    // Equality is not enough to pass: with a minimum of 3 and a group of 5, one absence leaves 4
    // and passes, while two leave 3 and bring up the question.
    if (size - absent > *minimum) {
        return;
    }
    if (!IsYes(Show(MinimumStaffNotMet(english, absent, g.gsGroupName, Platform::TheRegionalFormats().LongDate(date),
                                       g.gsFirstName, g.gsFamilyName, *minimum)))) {
        Stop();
    }
}
