/*
 * Runs the department, employee and category boxes of the calendar: it fills them from the
 * database and turns a choice in one of them into program state, menu updates and a redraw. The
 * loaders read through the host's cursor, and the click handlers write the selection to the global
 * state and to the calendar variables. The boxes depend on each other: choosing a department
 * reloads the employees, and choosing an employee among all departments moves the department box
 * and reloads the list in turn. The flags in the calendar variables, with -1 for on, keep these
 * nested calls from undoing the choice that started them, so the order in which they are set and
 * reset matters.
 */
#include "calendar/SelectionController.h"
#include "security/SecurityRights.h"

#include <algorithm>

#include "calendar/CalendarIcons.h"
#include "calendar/CalendarVariables.h"
#include "categories/TimeBank.h"
#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/ProgramState.h"
#include "core/SelectionBox.h"
#include "core/Settings.h"
#include "core/TextCollation.h"

SelectionHost::~SelectionHost() = default;

namespace {

// An employee row is composed and taken apart with these two separators, so both directions change
// together. The comma is followed by two spaces, so a family name with an ordinary comma and one
// space in it is not cut there.
const QString kEntrySeparator = QStringLiteral(",  ");
const QString kIdSeparator = QStringLiteral(" ..... ");

// The busy pointer for the span of a choice, put back on every way out.
class Busy {
public:
    // Shows the busy pointer at once, so the object is created after the early returns that do no
    // work.
    explicit Busy(SelectionHost& host) : mHost(host) { mHost.SetBusy(true); }
    ~Busy() { End(); }
    // May be called early, before the menus are updated, and again by the destructor. The flag is
    // lowered before the host is called, so each object sends one false for its one true.
    void End() {
        if (mOn) {
            mOn = false;
            mHost.SetBusy(false);
        }
    }
    // A copy would switch the busy pointer off a second time, possibly in the middle of another
    // choice.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    SelectionHost& mHost;
    bool mOn = true;
};

// Treats a database null and an empty text alike as no value.
bool HasValue(const QVariant& value) {
    return !value.isNull() && !value.toString().isEmpty();
}

// Rows that compare as equal keep the order in which the query returned them, because the sort is
// stable.
void SortLikeTheList(QStringList& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QString& a, const QString& b) { return TextCollation::Compare(a, b) < 0; });
}

// Adds rows, sorted like a sorted list box, below the box's all-row, which goes when fewer than two
// rows came; the box then shows its first row. rows is left sorted.
void FillBelowAllRow(SelectionBox& box, QStringList& rows) {
    // Sorts the caller's own list, not a copy; LoadDepartments reads its first element afterwards.
    SortLikeTheList(rows);
    for (const QString& row : rows) {
        box.AddItem(row);
    }
    // The box must hold the all-row at index 0 when this runs. With no rows the box ends up empty,
    // with one row just that row is left, and with three rows there are four entries, the all-row
    // first.
    if (rows.size() < 2) {
        box.RemoveItem(0);
    }
    // Row 0 is read only if there is one; an empty box gets an empty text.
    box.SetText(box.ListCount() > 0 ? box.List(0) : QString());
}

}  // namespace

// Connects the boxes to the handlers. The callbacks hold this object's address, so it must stay in
// place for as long as the boxes can still call them. The host, the variables and the boxes are
// kept by reference and must outlive it too.
SelectionController::SelectionController(SelectionHost& host, CalendarVariables& vars, SelectionBox& departments,
                                         SelectionBox& employees, SelectionBox& categories)
    : mHost(host), v(vars), mDepartments(departments), mEmployees(employees), mCategories(categories) {
    mEmployees.onChange = [this] { cboEMPLOYEES_Change(); };
    mEmployees.onClick = [this] { cboEMPLOYEES_Click(); };
    mDepartments.onClick = [this] { cboDEPARTMENTS_Click(); };
    mCategories.onClick = [this] { cboCATEGORIES_Click(); };
}

// Builds the row text that SplitEmployeeEntry takes apart again. Family name A, first name B and
// number 7 give "A,  B ..... 7".
QString SelectionController::EmployeeEntry(const QString& familyName, const QString& firstName,
                                           const QString& employeeId) {
    return familyName + kEntrySeparator + firstName + kIdSeparator + employeeId;
}

// Recovers the three parts from a row's text. "A,  B ..... 7" gives A, B and 7; "A,  B" gives an
// empty number. Missing parts stay empty and no error is raised.
SelectionController::EmployeeIdentity SelectionController::SplitEmployeeEntry(const QString& entry) {
    EmployeeIdentity id;
    const qsizetype comma = entry.indexOf(kEntrySeparator);
    if (comma < 0) {
        // Not an entry at all: nothing in it names an employee but the text itself.
        id.familyName = entry;
    } else {
        id.familyName = entry.left(comma);
        const QString rest = entry.mid(comma + kEntrySeparator.size());
        const qsizetype dots = rest.indexOf(kIdSeparator);
        id.firstName = dots < 0 ? rest : rest.left(dots);
    }
    // The number is looked for in the whole text, not just after the comma, so a text without the
    // comma separator still yields one: "A ..... 7" gives the number 7, with the whole text as the
    // family name.
    const qsizetype dots = entry.indexOf(kIdSeparator);
    if (dots >= 0) {
        id.employeeId = entry.mid(dots + kIdSeparator.size());
    }
    return id;
}

// The opening parenthesis is part of the contract: LoadEmployees and cboEMPLOYEES_Click recognize
// an all-row by it, without comparing the words.
QString SelectionController::AllDepartmentsText(bool english) {
    return english ? QStringLiteral("(All departments)") : QString::fromUtf8("(Tous les départements)");
}

QString SelectionController::AllEmployeesText(bool english) {
    return english ? QStringLiteral("(All employees)") : QString::fromUtf8("(Tous les employés)");
}

// Unlike the other two, this text is recognized by comparing it in full, in both languages.
QString SelectionController::AllCategoriesText(bool english) {
    return english ? QStringLiteral("(All categories)") : QString::fromUtf8("(Toutes les catégories)");
}

bool SelectionController::IsIconName(const QString& name) {
    return CalendarIcons::IsIcon(name);
}

void SelectionController::ClearEmployee() {
    ClearEmployee(v);
}

// Forgets the employee together with what was read from his record: group, hours and weekdays. The
// remembered row text in msSelectedEmployee is not touched, so callers that drop the choice clear
// it themselves. All weekday flags go to 0 here, whereas SetWorkingDays sets them all to -1 when
// it has no record.
void SelectionController::ClearEmployee(CalendarVariables& vars) {
    ProgramState& g = G();
    g.gsFamilyName.clear();
    g.gsFirstName.clear();
    g.gsEmployeeID.clear();
    g.gsGroupName.clear();
    g.gsngHoursPerWorkingDay = 0;
    vars.miWorksSunday = vars.miWorksMonday = vars.miWorksTuesday = vars.miWorksWednesday = 0;
    vars.miWorksThursday = vars.miWorksFriday = vars.miWorksSaturday = 0;
}

// ---- Loaders ----

void SelectionController::LoadDepartments() {
    ProgramState& g = G();
    mDepartments.Clear();
    // The all-row goes in first because FillBelowAllRow expects it at index 0.
    mDepartments.AddItem(AllDepartmentsText(IsEnglish()));

    Cursor& cursor = mHost.SelectionCursor();
    cursor.SetQuery(QStringLiteral("SELECT Department FROM Departments WHERE FiscalYear = ? ORDER BY rowid"),
                    {g.gsFiscalYear});
    cursor.Refresh();
    QStringList departments;
    for (cursor.MoveFirst(); !cursor.EndOfFile(); cursor.MoveNext()) {
        departments << cursor.Text(QStringLiteral("Department"));
    }
    // The list is sorted like a sorted list box, the all-departments row staying first.
    FillBelowAllRow(mDepartments, departments);
    // With a single department the all-row is gone and the box shows that department, so the state
    // has to name it as well. With none or several, the state keeps the department it had.
    if (departments.size() == 1) {
        g.gsDepartment = departments.first();
    }
    v.miDepartmentTyped = 0;
}

// Refills the category box and derives from the same rows the names and flags that the rest of the
// program uses. Everything derived is reset first, so nothing from the previous fiscal year
// survives when a category is absent from the new one.
void SelectionController::LoadCategories() {
    ProgramState& g = G();
    g.gsVacation.clear();
    g.gsSick.clear();
    g.gsDoctorAppointments.clear();
    g.gsPersonalTime.clear();
    g.gsTimeAccumulated.clear();
    g.gsTimeBorrowed.clear();
    g.gsTimeClaimed.clear();
    g.gsTimePaid.clear();
    g.giTimeBankCategoriesExist = 0;
    g.giStandardEntitlementExists = 0;
    g.giCarryOverAtYearEnd = 0;

    mCategories.Clear();
    mCategories.AddItem(AllCategoriesText(IsEnglish()));

    Cursor& cursor = mHost.SelectionCursor();
    cursor.SetQuery(QStringLiteral("SELECT Category, UserDefinedName, SystemRestricted, StandardEntitlement "
                                   "FROM Categories WHERE FiscalYear = ? ORDER BY rowid"),
                    {g.gsFiscalYear});
    cursor.Refresh();

    // Sets the four names in one go, so they come from the same language.
    auto setTimeBankNames = [&g](bool english) {
        const TimeBank::Names& names = TimeBank::NamesOf(english);
        g.gsTimeAccumulated = names.accumulated;
        g.gsTimeBorrowed = names.borrowed;
        g.gsTimeClaimed = names.claimed;
        g.gsTimePaid = names.paid;
    };

    QStringList shown;
    for (cursor.MoveFirst(); !cursor.EndOfFile(); cursor.MoveNext()) {
        const QString category = cursor.Text(QStringLiteral("Category"));
        const QVariant userDefined = cursor.Field(QStringLiteral("UserDefinedName"));
        // A user-defined name replaces the stored one unless it is empty or "N/A". A category
        // "Sick" renamed "Illness" is shown as "Illness", and gsSick becomes "Illness"; with "N/A"
        // it is shown as "Sick" and gsSick stays empty.
        if (HasValue(userDefined) && userDefined.toString() != QLatin1String("N/A")) {
            const QString name = userDefined.toString();
            shown << name;
            // The stored name may be in either language whatever the display language is, so both
            // spellings are tested.
            if (category == QLatin1String("Vacation") || category == QLatin1String("Vacances")) {
                g.gsVacation = name;
            } else if (category == QLatin1String("Sick") || category == QLatin1String("Maladie")) {
                g.gsSick = name;
            } else if (category == QLatin1String("Doctor appointments") ||
                       category == QString::fromUtf8("Rendez-vous médical")) {
                g.gsDoctorAppointments = name;
            } else if (category == QLatin1String("Personal time") || category == QLatin1String("Temps personnel")) {
                g.gsPersonalTime = name;
            }
        } else {
            shown << category;
        }
        // This flag and the entitlement flag below are only raised in the loop, so one matching
        // category is enough and later rows cannot lower them.
        if (cursor.Flag(QStringLiteral("SystemRestricted")) == -1) {
            g.giTimeBankCategoriesExist = -1;
            // The names follow the language the time-bank categories were stored in.
            setTimeBankNames(TimeBank::IsEnglishSet(category));
        }
        if (cursor.Single(QStringLiteral("StandardEntitlement")) != 0) {
            g.giStandardEntitlementExists = -1;
        }
    }
    // Without time-bank categories there is no stored language to follow, so the names take the
    // display language.
    if (g.giTimeBankCategoriesExist != -1) {
        setTimeBankNames(IsEnglish());
    }

    FillBelowAllRow(mCategories, shown);
    v.miCategoryTyped = 0;
}

// Fills the box with the active employees of the year, limited to the selected department if there
// is one. The outcome depends on how many come: none leaves the box empty, one is chosen at once,
// and several leave the all-row on top.
void SelectionController::LoadEmployees() {
    ProgramState& g = G();
    // During a department switch started by an employee choice the flag is -1, and the selection
    // must survive the reload.
    if (v.miKeepEmployee != -1) {
        v.msSelectedEmployee.clear();
        ClearEmployee();
    }
    mEmployees.Clear();
    mEmployees.AddItem(AllEmployeesText(IsEnglish()));

    QStringList entries;
    // The rows are collected before the box is filled, so a read that fails halfway leaves no
    // partial list. A DatabaseError ends here, while LoadDepartments and LoadCategories let it
    // pass to their caller.
    try {
        Cursor& cursor = mHost.SelectionCursor();
        QString sql = QStringLiteral(
            "SELECT FamilyName, FirstName, EmployeeID FROM Employees "
            "WHERE FiscalYear = ? AND Active <> 0");
        QVariantList params{g.gsFiscalYear};
        // An empty department, or an all-row text in either language, means no filter.
        if (!g.gsDepartment.isEmpty() && !g.gsDepartment.startsWith(QLatin1Char('('))) {
            sql += QStringLiteral(" AND Department = ?");
            params << g.gsDepartment;
        }
        // Two people of the same name always come in the same order.
        sql += QStringLiteral(" ORDER BY FamilyName, FirstName, EmployeeID, rowid");
        cursor.SetQuery(sql, params);
        cursor.Refresh();
        for (cursor.MoveFirst(); !cursor.EndOfFile(); cursor.MoveNext()) {
            entries << EmployeeEntry(cursor.Text(QStringLiteral("FamilyName")),
                                     cursor.Text(QStringLiteral("FirstName")),
                                     cursor.Text(QStringLiteral("EmployeeID")));
        }
    } catch (const DatabaseError& e) {
        // A failed read is reported, and the box stays empty until the timer refills it.
        mEmployees.Clear();
        mHost.ReportError(QStringLiteral("loading the list of employees"),
                          QString::fromUtf8("le programme chargeait la liste des employés"), e.Code(), e.Text());
        return;
    }

    for (const QString& entry : entries) {
        mEmployees.AddItem(entry);
    }
    // Clearing also removes the all-row, which would otherwise offer a choice among nobody.
    if (entries.isEmpty()) {
        mEmployees.Clear();
        return;
    }
    if (entries.size() == 1) {
        mEmployees.RemoveItem(0);
        mEmployees.SetText(entries.first());
        // The identity is put into the state before the click handler is called, which then does
        // the rest of a normal choice: department, working days, redraw and menus.
        const EmployeeIdentity id = SplitEmployeeEntry(entries.first());
        g.gsFamilyName = id.familyName;
        g.gsFirstName = id.firstName;
        g.gsEmployeeID = id.employeeId;
        mHost.SetEntitlementsMenuEnabled(true);
        cboEMPLOYEES_Click();
        return;
    }
    mEmployees.SetText(mEmployees.List(0));
}

// Looks up the record for the identity in the program state, not for the text in the box, so the
// state must be set first. The values are copied out, so the result doesn't depend on the cursor
// afterwards. Without a match, found keeps its initial value.
SelectionController::EmployeeRow SelectionController::FindSelectedEmployee() {
    const ProgramState& g = G();
    Cursor& cursor = mHost.SelectionCursor();
    // The index finds the candidates without regard to case; the names must match exactly.
    cursor.SetQuery(QStringLiteral("SELECT FamilyName, FirstName, EmployeeID, FiscalYear, Department, GroupName, "
                                   "HoursPerWorkingDay, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, "
                                   "Saturday FROM Employees WHERE FiscalYear = ? AND FamilyName = ? AND "
                                   "FirstName = ? AND EmployeeID = ? ORDER BY rowid"),
                    {g.gsFiscalYear, g.gsFamilyName, g.gsFirstName, g.gsEmployeeID});
    cursor.Refresh();
    // The order fixes the indexes of the days array: 0 is Sunday and 6 is Saturday, as
    // SetWorkingDays expects.
    static const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    EmployeeRow row;
    for (cursor.MoveFirst(); !cursor.EndOfFile(); cursor.MoveNext()) {
        if (cursor.Text(QStringLiteral("FamilyName")) != g.gsFamilyName ||
            cursor.Text(QStringLiteral("FirstName")) != g.gsFirstName ||
            cursor.Text(QStringLiteral("EmployeeID")) != g.gsEmployeeID ||
            cursor.Text(QStringLiteral("FiscalYear")) != g.gsFiscalYear) {
            continue;
        }
        row.found = true;
        row.department = cursor.Text(QStringLiteral("Department"));
        row.groupName = cursor.Text(QStringLiteral("GroupName"));
        row.hoursPerWorkingDay = cursor.Single(QStringLiteral("HoursPerWorkingDay"));
        for (int d = 0; d < 7; ++d) {
            row.days[d] = cursor.Flag(QString::fromLatin1(kDays[d])) == -1;
        }
        // The query is ordered by rowid, so among several exact matches the earliest row wins.
        break;
    }
    return row;
}

// Writes the seven weekday flags from a record. With Monday to Friday marked, Sunday and Saturday
// get 0 and the other five -1; with no day marked, or no record, all seven get -1.
void SelectionController::SetWorkingDays(const EmployeeRow& row) {
    const bool any = row.found && std::any_of(std::begin(row.days), std::end(row.days), [](bool d) { return d; });
    // Without a row, or without any working weekday, every day counts as a working day.
    auto flag = [any, &row](int d) -> qint16 { return !any || row.days[d] ? -1 : 0; };
    v.miWorksSunday = flag(0);
    v.miWorksMonday = flag(1);
    v.miWorksTuesday = flag(2);
    v.miWorksWednesday = flag(3);
    v.miWorksThursday = flag(4);
    v.miWorksFriday = flag(5);
    v.miWorksSaturday = flag(6);
}

// Rereads the employee's details without touching the boxes, the menus or the view. The old values
// are cleared before the query, so if it throws, the previous employee's hours and weekdays aren't
// left behind.
void SelectionController::LoadEmployeeInfo() {
    ProgramState& g = G();
    g.gsGroupName.clear();
    g.gsngHoursPerWorkingDay = 0;
    v.miWorksSunday = v.miWorksMonday = v.miWorksTuesday = v.miWorksWednesday = 0;
    v.miWorksThursday = v.miWorksFriday = v.miWorksSaturday = 0;
    const EmployeeRow row = FindSelectedEmployee();
    if (row.found) {
        g.gsGroupName = row.groupName;
        g.gsngHoursPerWorkingDay = row.hoursPerWorkingDay;
    }
    SetWorkingDays(row);
}

// Shows the user's own department and entry and locks both boxes. The state must already hold
// them; the category box is left alone.
void SelectionController::FixSelectionToUser() {
    const ProgramState& g = G();
    mDepartments.SetText(g.gsDepartment);
    mDepartments.SetEnabled(false);
    mEmployees.SetText(EmployeeEntry(g.gsFamilyName, g.gsFirstName, g.gsEmployeeID));
    mEmployees.SetEnabled(false);
}

// ---- Choices ----

void SelectionController::cboDEPARTMENTS_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    ProgramState& g = G();
    // The entitlements item goes off before the reload, because LoadEmployees may switch it on
    // again when the department has a single employee.
    mHost.SetEntitlementsMenuEnabled(false);
    mHost.UpdateMenuProperties();
    Busy busy(mHost);
    const QString text = mDepartments.Text();
    // An empty or unchanged text leaves the department as it is, but the employees are reloaded
    // and the view redrawn all the same.
    if (!text.isEmpty() && text != g.gsDepartment) {
        // Both languages are tested, so a row added before a language switch is still recognized.
        if (text == AllDepartmentsText(true) || text == AllDepartmentsText(false)) {
            g.gsDepartment.clear();
        } else {
            g.gsDepartment = text;
        }
    }
    if (v.miKeepEmployee != -1) {
        v.msSelectedEmployee.clear();
        ClearEmployee();
    }
    LoadEmployees();
    RunViewRedraw();
}

// Undoes a change of the text in the box: it goes back to the remembered employee, or to the first
// row if there is none. An ordinary user's box without a remembered entry is left as it is.
void SelectionController::cboEMPLOYEES_Change() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    // Setting the text or index below may raise a click, which must not count as a choice; the
    // flag is lowered again at the end.
    v.miIgnoreEmployeeClick = -1;
    if (!v.msSelectedEmployee.isEmpty()) {
        mEmployees.SetText(v.msSelectedEmployee);
    } else if (!IsOrdinaryUser()) {
        // An empty list has no row 0 to select.
        if (mEmployees.ListCount() == 0) {
            mEmployees.SetText(QString());
        } else {
            mEmployees.SetListIndex(0);
        }
    }
    v.miIgnoreEmployeeClick = 0;
}

void SelectionController::cboEMPLOYEES_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    // The flag swallows one click and is then reset, so the next real click goes through.
    if (v.miIgnoreEmployeeClick == -1) {
        v.miIgnoreEmployeeClick = 0;
        return;
    }
    ProgramState& g = G();
    Busy busy(mHost);
    const QString text = mEmployees.Text();
    // A text without the parenthesis names an employee. On the all-row the selection is dropped
    // and the method ends early, unless a department switch is under way, when it goes on with the
    // employee in the state.
    if (!text.startsWith(QLatin1Char('('))) {
        const EmployeeIdentity id = SplitEmployeeEntry(text);
        g.gsFamilyName = id.familyName;
        g.gsFirstName = id.firstName;
        g.gsEmployeeID = id.employeeId;
        v.msSelectedEmployee = text;
        v.miWorksSunday = v.miWorksMonday = v.miWorksTuesday = v.miWorksWednesday = 0;
        v.miWorksThursday = v.miWorksFriday = v.miWorksSaturday = 0;
    } else if (v.miSwitchingDepartment == 0) {
        v.msSelectedEmployee.clear();
        ClearEmployee();
        mHost.SetEntitlementsMenuEnabled(false);
        mHost.UpdateMenuProperties();
        // The entitlement selection is dropped too, so it can't go on naming the employee who was
        // just deselected.
        g.gsEntitlementDepartment.clear();
        g.gsEntitlementFamilyName.clear();
        g.gsEntitlementFirstName.clear();
        g.gsEntitlementEmployeeID.clear();
        g.gsEntitlementCategory.clear();
        RunViewRedraw();
        mHost.UpdateMenuProperties();
        return;
    }

    // Records that this call raised the switching flags, so the handler below resets them only in
    // that case.
    bool switching = false;
    try {
        // Chosen among all departments: the department box moves to his, and the employee list is
        // reloaded for it, keeping him chosen.
        if (mDepartments.Text().startsWith(QLatin1Char('(')) && mDepartments.ListCount() > 1 &&
            !g.gsFamilyName.isEmpty()) {
            // More than one row in the department box means the all-row is still there, so there
            // are several departments to switch between.
            switching = true;
            v.miSwitchingDepartment = -1;
            v.miKeepEmployee = -1;
            v.miStopProcess = -1;
        }
        const EmployeeRow row = FindSelectedEmployee();
        if (row.found) {
            // The box and the state get the same department here, so cboDEPARTMENTS_Click later
            // finds no change and just reloads the employees.
            mDepartments.SetText(row.department);
            g.gsDepartment = row.department;
            g.gsGroupName = row.groupName;
            g.gsngHoursPerWorkingDay = row.hoursPerWorkingDay;
            v.miDepartmentTyped = 0;
        }
        SetWorkingDays(row);
        RunViewRedraw();
        if (v.miSwitchingDepartment == -1) {
            // The switching flag is lowered before the department handler runs, but miKeepEmployee
            // has to stay at -1 until it returns, or the handler and LoadEmployees would clear the
            // employee just chosen.
            v.miSwitchingDepartment = 0;
            cboDEPARTMENTS_Click();
            v.miKeepEmployee = 0;
            v.miStopProcess = 0;
        }
    } catch (...) {
        // A failure part-way must not leave the timer stopped or the next choices keeping him.
        if (switching) {
            v.miSwitchingDepartment = 0;
            v.miKeepEmployee = 0;
            v.miStopProcess = 0;
        }
        throw;
    }
    busy.End();
    mHost.UpdateMenuProperties();
    // Comes last because the department handler switches this item off at its start.
    mHost.SetEntitlementsMenuEnabled(!g.gsFamilyName.isEmpty());
}

void SelectionController::cboCATEGORIES_Click() {
    if (v.miExitAllProcedures == -1) {
        return;
    }
    ProgramState& g = G();
    Busy busy(mHost);
    const QString text = mCategories.Text();
    if (!text.isEmpty()) {
        if (text != g.gsCategory) {
            // The all-row ends the choice early: there is no category whose flags could be read.
            // Just the monitoring flag is reset; the other category flags keep their last values.
            if (text == AllCategoriesText(true) || text == AllCategoriesText(false)) {
                g.gsCategory.clear();
                g.giRequireMonitoring = 0;
                RunViewRedraw();
                busy.End();
                mHost.UpdateMenuProperties();
                return;
            }
            g.gsCategory = text;
        }
        // Also runs when the same category is picked again.
        RunViewRedraw();
    }

    // The box may show a user-defined or a stored name, so the query accepts either, and the
    // lowest rowid wins. If no row matches, the four flags keep their previous values.
    Cursor& cursor = mHost.SelectionCursor();
    cursor.SetQuery(QStringLiteral("SELECT RequireMonitoring, SystemRestricted, ConstitutesAnAbsence, "
                                   "CarryOverAtYearEnd FROM Categories WHERE FiscalYear = ? AND "
                                   "(UserDefinedName = ? OR Category = ?) ORDER BY rowid LIMIT 1"),
                    {g.gsFiscalYear, g.gsCategory, g.gsCategory});
    cursor.Refresh();
    if (cursor.MoveFirst()) {
        g.giRequireMonitoring = cursor.Flag(QStringLiteral("RequireMonitoring"));
        g.giSystemRestricted = cursor.Flag(QStringLiteral("SystemRestricted"));
        g.giConstitutesAnAbsence = cursor.Flag(QStringLiteral("ConstitutesAnAbsence"));
        g.giCarryOverAtYearEnd = cursor.Flag(QStringLiteral("CarryOverAtYearEnd"));
    }
    // Follows the flag assignments because the menu rules read giConstitutesAnAbsence.
    mHost.UpdateMenuProperties();
    busy.End();
}

// Makes an icon act like a choice in the category box. The handler reads the box, so the text is
// set first; the name must be the one shown in the list.
void SelectionController::ChooseIconCategory(const QString& shownName) {
    mCategories.SetText(shownName);
    cboCATEGORIES_Click();
    v.miCategoryTyped = 0;
}

// ---- Icon outline ----

void SelectionController::Icon_MouseMove(const QString& iconName) {
    // Repeated moves over the same icon stop here, so the outline isn't placed again each time.
    if (v.msHighlightedIcon == iconName) {
        return;
    }
    // Stored before the outline is placed, because HighlightSelectedIcon reads the name from here.
    v.msHighlightedIcon = iconName;
    HighlightSelectedIcon();
    mHost.HideDateZoom();
}

// A name that isn't an icon's is passed on as an empty string, so the host never receives an
// unknown icon name.
void SelectionController::HighlightSelectedIcon() {
    mHost.PlaceIconOutline(IsIconName(v.msHighlightedIcon) ? v.msHighlightedIcon : QString());
}
