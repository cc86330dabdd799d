/*
 * Decides whether a user may run a report, then carries one run from the busy pointer to the
 * restored main window. The loading steps fill parallel arrays in the working storage, where one
 * index means one employee, and the heading and progress steps read them back by that index. Rows
 * go into a grid that keeps one spare last row while it is being built; finishing removes it. Each
 * ending empties the storage, after the message when there is one, because the reason is kept
 * there.
 */
#include "reports/ReportRun.h"

#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "reports/ReportProcedures.h"
#include "reports/generators/ReportInputs.h"
#include "security/SecurityRights.h"

namespace {

constexpr int kTitleRowHeight = 700;
constexpr int kHeadingFontSize = 12;

void ShowNotAuthorized() {
    ShowMessageBox(Tr2(QStringLiteral("This action is restricted to the system administrator!"),
                       QString::fromUtf8("L'administrateur du système est la seule personne autorisée à effectuer "
                                         "cette opération!")),
                   Tr2(QStringLiteral("Action not authorized!..."), QString::fromUtf8("Opération refusée!...")), 0,
                   kPictureAshamed);
}

}  // namespace

bool RefuseReport(MainWindowServices& services, Database& db, const ReportInputs& in, ReportScope scope) {
    if (scope == ReportScope::Global) {
        return RefuseRestrictedUser(services);
    }
    // Users who are not ordinary pass here without a query; from this point on the selection has
    // to match the user's own row.
    if (!IsOrdinaryUser()) {
        return false;
    }
    // His own row, by his user ID: the selection must be he.
    const DatabaseResult own =
        db.Query(QStringLiteral("SELECT count(*) FROM Security WHERE Username = ? AND Department = ? AND FamilyName = ?"
                                " AND FirstName = ? AND EmployeeID = ?"),
                 {G().gsUsername, in.department, in.familyName, in.firstName, in.employeeID});
    // The match must be exact in all five fields; a count of 0, or no result row, falls through to
    // the refusal.
    if (!own.rows.empty() && own.rows.front()[0].toLongLong() > 0) {
        return false;
    }
    ShowNotAuthorized();
    return true;
}

ReportRun::ReportRun(MainWindowServices& services)
    : mServices(services), mStorage(std::make_unique<ReportWorkingStorage>()) {}

ReportRun::~ReportRun() = default;

ReportGrid ReportRun::TakeGrid() {
    ReportGrid finished = std::move(mGrid);
    // A moved-from grid has no dependable content, so a fresh one takes its place.
    mGrid = ReportGrid();
    return finished;
}

void ReportRun::AddMergedRow(const MergedRowParameters& p) {
    ::AddMergedRow(mGrid, p);
}

void ReportRun::CannotGenerateReport() {
    ::CannotGenerateReport(mServices, mStorage->msCannotGenerateReason);
}

void ReportRun::CannotGenerate(const QString& reason) {
    mStorage->msCannotGenerateReason = reason;
    CannotGenerateReport();
}

void ReportRun::ResetVariables() {
    mStorage->ResetVariables();
}

void ReportRun::Begin() {
    mServices.SetBusyPointer(true);
    mServices.SetMainWindowEnabled(false);
}

void ReportRun::PrepareGrid(const QStringList& titles) {
    // The fixed counts go to 0 before the grid shrinks to a single cell. The titles are then
    // inserted at index 0, which pushes the remaining row down to become the spare one: five
    // titles give 5 columns and 2 rows.
    mGrid.SetFixedCols(0);
    mGrid.SetFixedRows(0);
    mGrid.SetCols(1);
    mGrid.SetRows(1);
    mGrid.SetCols(static_cast<int>(titles.size()));
    mGrid.AddItem(titles.join(QLatin1Char('\t')), 0);
    mGrid.SetRowHeight(0, kTitleRowHeight);
}

void ReportRun::SetColumnWidths(const std::vector<int>& factors, int letterXWidthTwips) {
    for (size_t c = 0; c < factors.size(); ++c) {
        // A factor of 12 with a letter 105 twips wide gives a column of 1260 twips.
        mGrid.SetColWidth(static_cast<int>(c), factors[c] * letterXWidthTwips);
    }
}

void ReportRun::FinishGrid() {
    mGrid.SetFixedRows(1);
    // Drops the last row whatever it holds, so this runs once, after all the rows are in.
    mGrid.RemoveItem(mGrid.Rows() - 1);
}

int ReportRun::LoadActiveEmployees(Database& db, const QString& fiscalYear, bool withHourlyRate) {
    QString sql = QStringLiteral(
        "SELECT Department, COALESCE(GroupName, '') AS GroupName, FamilyName, FirstName, EmployeeID,"
        " HoursPerWorkingDay, HourlyRate FROM Employees WHERE FiscalYear = ? AND Active <> 0");
    if (withHourlyRate) {
        sql += QStringLiteral(" AND COALESCE(HourlyRate, 0) <> 0");
    }
    // This order keeps the employees of one department and group next to each other, which
    // AddDepartmentHeading needs to print each heading once.
    sql += QStringLiteral(" ORDER BY Department, COALESCE(GroupName, ''), FamilyName, FirstName");
    const DatabaseResult employees = db.Query(sql, {fiscalYear});
    ReportWorkingStorage& w = ws();
    int k = 0;
    for (const auto& row : employees.rows) {
        w.msDepartment[k] = row[0].toString();
        w.msGroupName[k] = row[1].toString();
        w.msFamilyName[k] = row[2].toString();
        w.msFirstName[k] = row[3].toString();
        w.msEmployeeID[k] = row[4].toString();
        w.msngHoursPerWorkingDay[k] = ValueAsFloat(row[5]);
        if (withHourlyRate) {
            w.msngHourlyRate[k] = ValueAsFloat(row[6]);
        }
        ++k;
    }
    // Both hold the count, not the last index: three employees fill entries 0 to 2 and leave 3
    // here. With no employees both are 0.
    w.employeeCount = k;
    w.miEmployeeIndex = k;
    return k;
}

void ReportRun::LoadSelectedEmployee(const ReportInputs& in) {
    ReportWorkingStorage& w = ws();
    w.msDepartment[0] = in.department;
    w.msGroupName[0] = in.groupName;
    w.msFamilyName[0] = in.familyName;
    w.msFirstName[0] = in.firstName;
    w.msEmployeeID[0] = in.employeeID;
    w.msngHoursPerWorkingDay[0] = in.hoursPerWorkingDay;
    w.employeeCount = 1;
    w.miEmployeeIndex = 1;
}

void ReportRun::ShowEmployeeProgress(int k, const QString& opening, const QString& ending) {
    mServices.ShowProgress(opening + ws().msFirstName[k] + QLatin1Char(' ') + ws().msFamilyName[k] + ending);
}

void ReportRun::AddDepartmentHeading(int k, int height) {
    const ReportWorkingStorage& w = ws();
    // Testing k first keeps entry -1 from being read for the first employee.
    if (k > 0 && w.msDepartment[k] == w.msDepartment[k - 1] && w.msGroupName[k] == w.msGroupName[k - 1]) {
        return;
    }
    // Only the department is upper-cased: "Sales" with the group "North" gives "SALES ... North".
    QString text = w.msDepartment[k].toUpper();
    if (!w.msGroupName[k].isEmpty()) {
        text += QStringLiteral(" ... ") + w.msGroupName[k];
    }
    AddMergedRow(MergedRowParameters{ReportCellText(text), mGrid.Cols(), kHeadingFontSize, -1, 0,
                                     ReportGrid::kHeadingColor, height});
}

void ReportRun::FinishReport(const QString& title, const ReportInputs& in) {
    mGrid.title = title;
    mGrid.subTitle = (in.english ? QStringLiteral("Fiscal year ") : QStringLiteral("Année fiscale ")) + in.fiscalYear;
    mServices.SetBusyPointer(false);
    FinishGrid();
}

QString ReportRun::IndividualTitle(const QString& caption, const ReportInputs& in) {
    return caption + QStringLiteral("  -  ") + in.firstName + QLatin1Char(' ') + in.familyName + QStringLiteral(" (") +
           in.department.toUpper() + QLatin1Char(')');
}

void ReportRun::End() {
    ResetVariables();
    mServices.SetBusyPointer(false);
    mServices.HideProgress();
    mServices.SetMainWindowEnabled(true);
}

void ReportRun::EndWithoutData(const QString& reason) {
    // This already restores the pointer, the progress line and the window, so only the storage is
    // left to empty.
    CannotGenerate(reason);
    ResetVariables();
}

void ReportRun::EndWithFailure(const std::exception& failure) {
    // The message comes first, since End empties the storage that holds its reason; End's other
    // steps merely repeat what was already restored.
    CannotGenerate(ReportFailureReason(failure));
    End();
}
