#include "reports/ListReportsMenu.h"

#include <exception>
#include <functional>

#include "core/Cursor.h"
#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "reports/ReportRun.h"
#include "reports/Reports.h"
#include "reports/generators/AttendanceLists.h"
#include "reports/generators/RecordsExtract.h"
#include "reports/generators/ReportInputs.h"
#include "security/SecurityRights.h"

namespace {

// Whether the selection is the ordinary user's own Security row, read by his user ID.
bool SelectionIsOwn(Database& db, const ReportInputs& in) {
    const DatabaseResult own =
        db.Query(QStringLiteral("SELECT count(*) FROM Security WHERE Username = ? AND Department = ? AND FamilyName = ?"
                                " AND FirstName = ? AND EmployeeID = ?"),
                 {G().gsUsername, in.department, in.familyName, in.firstName, in.employeeID});
    return !own.rows.empty() && own.rows.front()[0].toLongLong() > 0;
}

using Generator = std::function<QString(ReportRun&, Database&, const ReportInputs&)>;

// Rights first, before anything is read; then the report, and one of its three ends. The main
// window is enabled just before the report window shows: a disabled parent would disable it too.
void RunReport(MainWindowServices& services, QWidget* parent, bool individual, const Generator& generate) {
    if (!individual && RefuseRestrictedUser(services)) {
        return;
    }
    const ReportInputs in = CurrentReportInputs(services);
    Database& db = services.datTolvane().Db();
    ReportRun run(services);
    try {
        if (individual && IsOrdinaryUser() && !SelectionIsOwn(db, in)) {
            RefuseRestrictedUser(services);
            return;
        }
        run.Begin();
        const QString reason = generate(run, db, in);
        if (!reason.isEmpty()) {
            run.EndWithoutData(reason);
            return;
        }
    } catch (const std::exception& failure) {
        run.EndWithFailure(failure);
        return;
    }
    services.SetBusyPointer(false);
    services.HideProgress();
    services.SetMainWindowEnabled(true);
    {
        Reports window(parent);
        window.ShowGrid(run.TakeGrid());
        window.ShowModal();
    }
    run.End();
}

void RunList(MainWindowServices& services, QWidget* parent, const AttendanceListMember& member) {
    RunReport(services, parent, member.employees == ListEmployees::Selected,
              [&member](ReportRun& run, Database& db, const ReportInputs& in) {
                  return AttendanceList(run, db, in, member);
              });
}

}  // namespace

void mnuReportsGlobalListAll_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, GlobalListAll());
}

void mnuReportsIndividualListAll_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, IndividualListAll());
}

void mnuReportsGlobalAbsencesNotExcused_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, GlobalAbsencesNotExcused());
}

void mnuReportsIndividualAbsencesNotExcused_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, IndividualAbsencesNotExcused());
}

void mnuReportsGlobalAllTimeBankRecords_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, GlobalAllTimeBankRecords());
}

void mnuReportsIndividualAllTimeBankRecords_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, IndividualAllTimeBankRecords());
}

void mnuReportsExtractAll_Click(MainWindowServices& services, QWidget* parent) {
    RunReport(services, parent, /*individual=*/false, RecordsExtract);
}
