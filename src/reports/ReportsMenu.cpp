/*
 * Runs the reports behind the menu items. The year-to-date, time bank and cost handlers hand
 * RunReport an item name, a scope and a generator; it lets RefuseReport turn the request down, has
 * the generator fill the run's grid, then moves that grid into a modal window. A generator returns
 * an empty string on success, otherwise the reason no report can be shown. The user list bypasses
 * RunReport and does its own refusal check and restoring.
 */
#include "reports/ReportsMenu.h"

#include <exception>
#include <functional>

#include "core/Cursor.h"
#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "reports/ReportRun.h"
#include "reports/Reports.h"
#include "reports/generators/AbsenteeismCost.h"
#include "reports/generators/ListOfUsers.h"
#include "reports/generators/ReportInputs.h"
#include "reports/generators/TimeBankStatistics.h"
#include "reports/generators/YearToDate.h"
#include "security/SecurityRights.h"

void mnuReportsGlobalYTD_Click(MainWindowServices& services, QWidget* parent) {
    RunReport(services, parent, QStringLiteral("mnuReportsGlobalYTD"), ReportScope::Global, GlobalYearToDate);
}

void mnuReportsIndividualYTD_Click(MainWindowServices& services, QWidget* parent) {
    // The scope only feeds the refusal check in RunReport; which report is built depends on the
    // generator alone.
    RunReport(services, parent, QStringLiteral("mnuReportsIndividualYTD"), ReportScope::Individual,
              IndividualYearToDate);
}

void mnuReportsGlobalTimeBankStats_Click(MainWindowServices& services, QWidget* parent) {
    RunReport(services, parent, QStringLiteral("mnuReportsGlobalTimeBankStats"), ReportScope::Global,
              GlobalTimeBankStatistics);
}

void mnuReportsIndividualTimeBankStats_Click(MainWindowServices& services, QWidget* parent) {
    RunReport(services, parent, QStringLiteral("mnuReportsIndividualTimeBankStats"), ReportScope::Individual,
              IndividualTimeBankStatistics);
}

// Both cost reports take the global reports' rule: an ordinary user is refused, his own selection too.
void mnuReportsGlobalAbsenteismCost_Click(MainWindowServices& services, QWidget* parent) {
    RunReport(services, parent, QStringLiteral("mnuReportsGlobalAbsenteismCost"), ReportScope::Global,
              GlobalAbsenteeismCost);
}

void mnuReportsIndividualAbsenteismCost_Click(MainWindowServices& services, QWidget* parent) {
    RunReport(services, parent, QStringLiteral("mnuReportsIndividualAbsenteismCost"), ReportScope::Global,
              IndividualAbsenteeismCost);
}

// The item's own rule is checked again here: a direct call with no absence selected does nothing.
void mnuReportsGlobalAbsenteismCostCateg_Click(MainWindowServices& services, QWidget* parent) {
    // Comes before the selection test, so a restricted user is refused even with nothing selected.
    if (RefuseRestrictedUser(services)) {
        return;
    }
    const ProgramState& g = G();
    // Only a flag of exactly -1 goes on: 0 and 1 both return here without a message.
    if (g.gsCategory.isEmpty() || g.giConstitutesAnAbsence != -1) {
        return;
    }
    // The lambda keeps its own copy, so the report stays on this category even if the program
    // state changes while it runs.
    const QString category = g.gsCategory;
    RunReport(services, parent, QStringLiteral("mnuReportsGlobalAbsenteismCostCateg"), ReportScope::Global,
              [category](ReportRun& run, Database& db, const ReportInputs& in) {
                  return GlobalAbsenteeismCostOfCategory(run, db, in, category);
              });
}

void mnuSecurityUserAndPasswordsList_Click(MainWindowServices& services, QWidget* parent) {
    if (RefuseRestrictedUser(services)) {
        return;
    }
    ReportRun run(services);
    run.Begin();
    // Whatever way the list ends, the main window is usable again.
    ScopeExit restore([&services] {
        services.SetBusyPointer(false);
        services.SetMainWindowEnabled(true);
    });

    const QString reason = ListOfUsers(run, services.datTolvane().Db(), CurrentReportInputs(services));
    if (!reason.isEmpty()) {
        run.CannotGenerate(reason);
        return;
    }
    // The guard acts only when the function returns, after the modal window has closed; both calls
    // are therefore made here first, and the guard then repeats them.
    services.SetBusyPointer(false);
    services.SetMainWindowEnabled(true);
    Reports window(parent);
    window.ShowGrid(run.TakeGrid());
    window.ShowModal();
}

// The main window is enabled just before the report window shows: a disabled parent would disable
// the report window too, and the window's modality keeps input from it.
void RunReport(MainWindowServices& services, QWidget* parent, const QString& menuItem, ReportScope scope,
               const ReportGenerator& generate) {
    const ReportInputs in = CurrentReportInputs(services, menuItem);
    Database& db = services.datTolvane().Db();
    ReportRun run(services);
    try {
        // A refusal returns before Begin, so no end call is needed. The check is inside the try:
        // an exception from it goes to EndWithFailure, like one from the generator.
        if (RefuseReport(services, db, in, scope)) {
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
        // The inner block destroys the window before the run is ended below.
        Reports window(parent);
        window.ShowGrid(run.TakeGrid());
        window.ShowModal();
    }
    run.End();
}
