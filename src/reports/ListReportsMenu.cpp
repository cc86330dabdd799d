/*
 * Starts the report that each list item of the Reports menu asks for. A click handler pairs its
 * menu item's name with the AttendanceListMember describing its list and hands both to RunList,
 * which derives the report's scope and passes RunReport a callback. The callback receives the run,
 * the database and the inputs, and gives them to AttendanceList with the member. The extract has
 * no member, so its handler calls RunReport directly.
 */
#include "reports/ListReportsMenu.h"

#include <exception>
#include <functional>

#include "core/Cursor.h"
#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "platform/Platform.h"
#include "reports/ReportRun.h"
#include "reports/Reports.h"
#include "reports/ReportsMenu.h"
#include "reports/generators/AttendanceLists.h"
#include "reports/generators/RecordsExtract.h"
#include "reports/generators/ReportInputs.h"

namespace {

void RunList(MainWindowServices& services, QWidget* parent, const QString& menuItem,
             const AttendanceListMember& member) {
    // The scope comes from the member itself: Selected employees make the run Individual, any
    // other value Global. A handler therefore cannot ask for one scope and list the other, and a
    // new list needs only its member set right.
    RunReport(services, parent, menuItem,
              member.employees == ListEmployees::Selected ? ReportScope::Individual : ReportScope::Global,
              [&member](ReportRun& run, Database& db, const ReportInputs& in) {
                  // The member is held by reference and is only sure to live until RunList
                  // returns, so RunReport has to call this before it returns. The date separator
                  // is read when the list is made, not when the menu is clicked.
                  return AttendanceList(run, db, in, member, Platform::TheRegionalFormats().DateSeparator());
              });
}

}  // namespace

void mnuReportsGlobalListAll_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsGlobalListAll"), GlobalListAll());
}

void mnuReportsIndividualListAll_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsIndividualListAll"), IndividualListAll());
}

void mnuReportsGlobalAbsencesNotExcused_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsGlobalAbsencesNotExcused"), GlobalAbsencesNotExcused());
}

void mnuReportsIndividualAbsencesNotExcused_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsIndividualAbsencesNotExcused"), IndividualAbsencesNotExcused());
}

void mnuReportsGlobalAllTimeBankRecords_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsGlobalAllTimeBankRecords"), GlobalAllTimeBankRecords());
}

void mnuReportsIndividualAllTimeBankRecords_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsIndividualAllTimeBankRecords"), IndividualAllTimeBankRecords());
}

void mnuReportsMonthlyListAllEmpl_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsMonthlyListAllEmpl"), MonthlyListAllEmpl());
}

void mnuReportsMonthlyListSpecificEmpl_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsMonthlyListSpecificEmpl"), MonthlyListSpecificEmpl());
}

void mnuReportsMtlyListAllEmplOneCateg_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsMtlyListAllEmplOneCateg"), MtlyListAllEmplOneCateg());
}

void mnuReportsMtlyListOneEmplOneCateg_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsMtlyListOneEmplOneCateg"), MtlyListOneEmplOneCateg());
}

void mnuReportsSpecificCategoryALL_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsSpecificCategoryALL"), SpecificCategoryALL());
}

void mnuReportsSpecificCategoryEmployee_Click(MainWindowServices& services, QWidget* parent) {
    RunList(services, parent, QStringLiteral("mnuReportsSpecificCategoryEmployee"), SpecificCategoryEmployee());
}

// With no member to derive the scope from, Global is stated here, and RecordsExtract is itself the
// callback.
void mnuReportsExtractAll_Click(MainWindowServices& services, QWidget* parent) {
    // The extract's title begins with the caption of the global list of all records.
    RunReport(services, parent, QStringLiteral("mnuReportsGlobalListAll"), ReportScope::Global, RecordsExtract);
}
