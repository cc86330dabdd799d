/*
 * Drives SelectionController through its three selection boxes against a temporary database and
 * checks what it leaves in the program state, the calendar variables, the boxes and a recording
 * host. Tests insert rows, load the lists, then choose or type in a box as a user would; the
 * handlers run before that call returns, so results can be read at once. One choice can set off
 * another, for instance when an employee picked among all departments moves the department box,
 * and several tests check that the flags guarding this end at 0. Flags in the Visual Basic style
 * use -1 for true and 0 for false.
 */
#include <gtest/gtest.h>

#include <optional>

#include "calendar/CalendarVariables.h"
#include "calendar/SelectionController.h"
#include "core/Cursor.h"
#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "core/SelectionBox.h"
#include "security/SecurityRights.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

namespace {

// Records what the controller asked of the window.
class RecordingHost : public SelectionHost {
public:
    // Takes a share in the test's database, so the controller's reads through this cursor see the
    // rows the tests insert, change or drop through the same database.
    explicit RecordingHost(std::shared_ptr<Database> db) : cursor(std::move(db)) {}
    Cursor& SelectionCursor() override { return cursor; }
    void UpdateMenuProperties() override { ++menuUpdates; }
    void RedrawView() override { ++redraws; }
    // Kept as an optional so that a test can tell "switched off" from "never called": comparing an
    // empty optional with false gives false, and the check fails.
    void SetEntitlementsMenuEnabled(bool enabled) override { entitlementsEnabled = enabled; }
    // Counts nesting instead of storing the last value. A depth of 0 at the end means that busy
    // calls and releases balanced, also when one handler ran inside another; a lost release leaves
    // 1 and a surplus one -1.
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void PlaceIconOutline(const QString& iconName) override {
        outline = iconName;
        ++outlinePlacements;
    }
    void HideDateZoom() override { ++zoomHidden; }
    // Keeps just the English text, which is enough to tell which operation failed; the other
    // arguments are dropped.
    void ReportError(const QString& en, const QString&, int, const QString&) override { errors << en; }

    Cursor cursor;
    int menuUpdates = 0;
    int redraws = 0;
    std::optional<bool> entitlementsEnabled;
    int busyDepth = 0;
    // Starts as a text no icon uses, because an empty name is a real result here: it means the
    // outline was taken away.
    QString outline = QStringLiteral("(never placed)");
    int outlinePlacements = 0;
    int zoomHidden = 0;
    QStringList errors;
};

// Builds expected entries with the controller's own formatter, so these tests don't depend on the
// separators. The exact format is pinned by the EmployeeEntry test at the end.
QString Entry(const QString& family, const QString& first, const QString& id) {
    return SelectionController::EmployeeEntry(family, first, id);
}

// Gives each test a new database, host, set of variables and three empty boxes. The program state
// behind G() is global, so the language and the year are set here before anything is loaded.
// Nothing is loaded by the fixture itself: a test calls LoadAll or the single load it is about.
class Selection : public ::testing::Test {
protected:
    Selection() : host(db.Shared()), controller(host, v, departments, employees, categories) {
        ProgramState& g = G();
        g.gsLanguage = QStringLiteral("English");
        g.gsFiscalYear = QStringLiteral("2026");
        // The rows inserted by the helpers belong to fiscal year 2026, the year chosen in
        // gsFiscalYear above; rows for another year would need their own state.
        Rows::FiscalYear(db.Db(), QStringLiteral("2026"), DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    }

    // Without further arguments the employee has no group, works 7.5 hours a day from Monday to
    // Friday and is active. The days run from Sunday at index 0 to Saturday at index 6, the same
    // order as Weekdays below.
    void Employee(const QString& dept, const QString& family, const QString& first, const QString& id,
                  const QString& group = {}, float hours = 7.5f, bool active = true,
                  std::array<bool, 7> days = {false, true, true, true, true, true, false}) {
        Rows::EmployeeRow e;
        e.year = QStringLiteral("2026");
        e.department = dept;
        e.familyName = family;
        e.firstName = first;
        e.employeeId = id;
        e.groupName = group;
        e.hoursPerWorkingDay = hours;
        e.active = active;
        for (int d = 0; d < 7; ++d) {
            e.days[d] = days[static_cast<size_t>(d)];
        }
        Rows::Employee(db.Db(), e);
    }

    // Two departments: Sales with Brown and Smith, Admin with Adams alone; Young is no longer active.
    void TwoDepartments() {
        Rows::Department(db.Db(), QStringLiteral("2026"), QStringLiteral("Sales"), {QStringLiteral("Floor")}, {1});
        Rows::Department(db.Db(), QStringLiteral("2026"), QStringLiteral("Admin"));
        // The group and the 8 hours differ from the helper's defaults, so a test can see that
        // Smith's own row was read.
        Employee(QStringLiteral("Sales"), QStringLiteral("Smith"), QStringLiteral("Ann"), QStringLiteral("S1"),
                 QStringLiteral("Floor"), 8.0f);
        Employee(QStringLiteral("Sales"), QStringLiteral("Brown"), QStringLiteral("Bob"), QStringLiteral("B1"));
        // Adams works on Tuesday and Thursday, indexes 2 and 4, for 6 hours. Being alone in Admin,
        // he also serves the tests of a list with a single employee.
        Employee(QStringLiteral("Admin"), QStringLiteral("Adams"), QStringLiteral("Al"), QStringLiteral("A1"), {}, 6.0f,
                 true, {false, false, true, false, true, false, false});
        // Inactive, so he must stay out of the lists: Sales shows two employees although it has
        // three rows.
        Employee(QStringLiteral("Sales"), QStringLiteral("Young"), QStringLiteral("Yan"), QStringLiteral("Y1"), {},
                 7.0f, false);
    }

    // Departments come before employees because the employee list is filtered by gsDepartment, and
    // loading a single department sets that value.
    void LoadAll() {
        controller.LoadDepartments();
        controller.LoadCategories();
        controller.LoadEmployees();
    }

    // Gathers the seven separate flags, Sunday first, so that a test can compare a whole week at
    // once: -1 for a working day, 0 for a day off.
    std::array<qint16, 7> Weekdays() const {
        return {v.miWorksSunday,   v.miWorksMonday, v.miWorksTuesday, v.miWorksWednesday,
                v.miWorksThursday, v.miWorksFriday, v.miWorksSaturday};
    }

    // The order of these members matters. They are constructed from top to bottom: the host needs
    // the database, and the controller is handed the host, the variables and the boxes.
    // Destruction runs the other way, so the controller goes first.
    TempDatabase db;
    RecordingHost host;
    CalendarVariables v;
    SelectionBoxModel departments, employees, categories;
    SelectionController controller;
};

// Covers none, one and several departments. A single department is listed without the "all" row
// and becomes gsDepartment at once; with none or several, gsDepartment stays as it was.
TEST_F(Selection, DepartmentListKeepsTheAllRowOnlyWithTwoDepartmentsOrMore) {
    struct Case {
        QStringList departments;
        QStringList rows;
        QString text;
        QString departmentAfter;  // gsDepartment was "Kept" before
    };
    // The last case also fixes the sort order. "Équipe" stands between "Eau" and "sales", so the
    // accented letter sorts with the E's; ordering by character code would put it last.
    const Case cases[] = {
        {{}, {}, QString(), QStringLiteral("Kept")},
        {{QStringLiteral("Sales")}, {QStringLiteral("Sales")}, QStringLiteral("Sales"), QStringLiteral("Sales")},
        {{QStringLiteral("sales"), QStringLiteral("Admin"), QString::fromUtf8("Équipe"), QStringLiteral("Eau")},
         {QStringLiteral("(All departments)"), QStringLiteral("Admin"), QStringLiteral("Eau"),
          QString::fromUtf8("Équipe"), QStringLiteral("sales")},
         QStringLiteral("(All departments)"),
         QStringLiteral("Kept")},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the rows of the case before have to go first. This also
        // shows that a load replaces the box's rows instead of adding to them.
        db.Db().Execute(QStringLiteral("DELETE FROM Departments WHERE FiscalYear = '2026'"));
        for (const QString& d : c.departments) {
            Rows::Department(db.Db(), QStringLiteral("2026"), d);
        }
        // Set again for each case, since the single-department case overwrites it.
        G().gsDepartment = QStringLiteral("Kept");
        // Set to -1 so that the 0 expected below proves that the load cleared it.
        v.miDepartmentTyped = -1;
        controller.LoadDepartments();
        EXPECT_EQ(departments.Rows(), c.rows) << c.departments.join(',').toStdString();
        EXPECT_EQ(departments.Text(), c.text);
        EXPECT_EQ(G().gsDepartment, c.departmentAfter);
        EXPECT_EQ(v.miDepartmentTyped, 0);
    }
}

TEST_F(Selection, FrenchAllRows) {
    TwoDepartments();
    // Two categories are needed, because a category that is alone is listed without the "all" row.
    Rows::Category(db.Db(), QStringLiteral("2026"), QStringLiteral("Maladie"));
    Rows::Category(db.Db(), QStringLiteral("2026"), QStringLiteral("Vacances"));
    // Has to come before LoadAll: the texts of the "all" rows are chosen while the lists load.
    G().gsLanguage = QStringLiteral("French");
    LoadAll();
    EXPECT_EQ(departments.List(0), QString::fromUtf8("(Tous les départements)"));
    EXPECT_EQ(employees.List(0), QString::fromUtf8("(Tous les employés)"));
    EXPECT_EQ(categories.List(0), QString::fromUtf8("(Toutes les catégories)"));
    EXPECT_EQ(employees.Text(), QString::fromUtf8("(Tous les employés)"));
}

TEST_F(Selection, LoadingAYearWithSeveralDepartmentsKeepsTheDepartmentChosenBefore) {
    TwoDepartments();
    G().gsDepartment = QStringLiteral("Admin");
    controller.LoadDepartments();
    // The box shows the "all" row while gsDepartment still holds "Admin". Code that needs the
    // active filter must therefore read the state and not the text of the box.
    EXPECT_EQ(departments.Text(), QStringLiteral("(All departments)"));
    EXPECT_EQ(G().gsDepartment, QStringLiteral("Admin"));
    // The employee list is still filtered by it: Adams alone, chosen at once, which brings the
    // department box to his department.
    controller.LoadEmployees();
    EXPECT_EQ(employees.Rows(), QStringList{Entry("Adams", "Al", "A1")});
    EXPECT_EQ(departments.Text(), QStringLiteral("Admin"));
}

// A list with one employee has no "all" row, and LoadEmployees selects him without a click. It
// runs everything a choice does: names, hours, weekdays, the entitlements menu and a redraw.
TEST_F(Selection, TheOnlyActiveEmployeeOfTheFilterIsChosenAtOnce) {
    TwoDepartments();
    G().gsDepartment = QStringLiteral("Admin");
    controller.LoadEmployees();
    const ProgramState& g = G();
    EXPECT_EQ(employees.Rows(), QStringList{Entry("Adams", "Al", "A1")});
    EXPECT_EQ(employees.Text(), Entry("Adams", "Al", "A1"));
    EXPECT_EQ(g.gsFamilyName, QStringLiteral("Adams"));
    EXPECT_EQ(g.gsFirstName, QStringLiteral("Al"));
    EXPECT_EQ(g.gsEmployeeID, QStringLiteral("A1"));
    EXPECT_EQ(g.gsDepartment, QStringLiteral("Admin"));
    EXPECT_EQ(g.gsngHoursPerWorkingDay, 6.0f);
    // The 6-hour week of Adams: index 2 (Tuesday) and index 4 (Thursday) are -1, the rest 0.
    EXPECT_EQ(Weekdays(), (std::array<qint16, 7>{0, 0, -1, 0, -1, 0, 0}));
    EXPECT_EQ(v.msSelectedEmployee, Entry("Adams", "Al", "A1"));
    EXPECT_EQ(host.entitlementsEnabled, true);
    // At least one redraw is required and no exact number, unlike the tests of a user's choice,
    // which count them.
    EXPECT_GE(host.redraws, 1);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(Selection, AFilterThatMatchesNobodyLeavesTheEmployeeBoxEmpty) {
    TwoDepartments();
    G().gsDepartment = QStringLiteral("Nobody here");
    // Leftovers of an earlier choice. Without them the empty values expected below would prove
    // nothing.
    G().gsFamilyName = QStringLiteral("Smith");
    v.msSelectedEmployee = Entry("Smith", "Ann", "S1");
    controller.LoadEmployees();
    EXPECT_EQ(employees.ListCount(), 0);
    EXPECT_EQ(employees.Text(), QString());
    EXPECT_EQ(G().gsFamilyName, QString());
    EXPECT_EQ(v.msSelectedEmployee, QString());
}

// Sorted by family name, then first name, then ID. The two John Smiths are inserted as 2 and 1 and
// must come out as 1 and 2, so the order of insertion has no part in it.
TEST_F(Selection, EmployeesOfTheSameNameAlwaysComeInTheSameOrder) {
    Rows::Department(db.Db(), QStringLiteral("2026"), QStringLiteral("Sales"));
    Employee(QStringLiteral("Sales"), QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("2"));
    Employee(QStringLiteral("Sales"), QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("1"));
    Employee(QStringLiteral("Sales"), QStringLiteral("Smith"), QStringLiteral("Adam"), QStringLiteral("3"));
    Employee(QStringLiteral("Sales"), QStringLiteral("Abel"), QStringLiteral("Zed"), QStringLiteral("4"));
    controller.LoadEmployees();
    EXPECT_EQ(employees.Rows(),
              (QStringList{QStringLiteral("(All employees)"), Entry("Abel", "Zed", "4"), Entry("Smith", "Adam", "3"),
                           Entry("Smith", "John", "1"), Entry("Smith", "John", "2")}));
}

// Follows the longest chain in these tests. Smith is picked while all departments are listed; the
// controller moves the department box to Sales, which reloads the employee list without Adams, and
// then has to select Smith again in the shorter list. He was row 3 before and is row 2 after, so
// his position can't be used to find him again.
TEST_F(Selection, ChoosingAnEmployeeAmongAllDepartmentsMovesToHisDepartmentAndKeepsHim) {
    TwoDepartments();
    LoadAll();
    ASSERT_EQ(departments.Text(), QStringLiteral("(All departments)"));
    ASSERT_EQ(employees.Rows(), (QStringList{QStringLiteral("(All employees)"), Entry("Adams", "Al", "A1"),
                                             Entry("Brown", "Bob", "B1"), Entry("Smith", "Ann", "S1")}));
    // Loading may already have redrawn the view, so the count starts at 0 just before the choice.
    host.redraws = 0;
    employees.Choose(3);

    const ProgramState& g = G();
    EXPECT_EQ(departments.Text(), QStringLiteral("Sales"));
    EXPECT_EQ(g.gsDepartment, QStringLiteral("Sales"));
    EXPECT_EQ(employees.Rows(), (QStringList{QStringLiteral("(All employees)"), Entry("Brown", "Bob", "B1"),
                                             Entry("Smith", "Ann", "S1")}));
    EXPECT_EQ(employees.Text(), Entry("Smith", "Ann", "S1"));
    EXPECT_EQ(v.msSelectedEmployee, Entry("Smith", "Ann", "S1"));
    EXPECT_EQ(g.gsFamilyName, QStringLiteral("Smith"));
    EXPECT_EQ(g.gsGroupName, QStringLiteral("Floor"));
    EXPECT_EQ(g.gsngHoursPerWorkingDay, 8.0f);
    EXPECT_EQ(Weekdays(), (std::array<qint16, 7>{0, -1, -1, -1, -1, -1, 0}));
    // These four steer the handlers while one choice triggers another. They must read 0 once
    // Choose returns; an ignore flag left set, for example, would swallow the user's next click.
    EXPECT_EQ(v.miSwitchingDepartment, 0);
    EXPECT_EQ(v.miKeepEmployee, 0);
    EXPECT_EQ(v.miStopProcess, 0);
    EXPECT_EQ(v.miIgnoreEmployeeClick, 0);
    EXPECT_EQ(host.entitlementsEnabled, true);
    EXPECT_EQ(host.redraws, 2);  // the employee's choice, then the department's
    EXPECT_EQ(host.busyDepth, 0);
}

// Here the reload leaves Adams alone in the list, so the automatic choice of a single employee
// meets the choice already in progress. The result must be the same as for a plain choice, with no
// flag left over.
TEST_F(Selection, SwitchingToADepartmentWhereHeIsTheOnlyActiveEmployeeChoosesHimAgain) {
    TwoDepartments();
    LoadAll();
    employees.Choose(1);  // Adams
    EXPECT_EQ(departments.Text(), QStringLiteral("Admin"));
    EXPECT_EQ(employees.Rows(), QStringList{Entry("Adams", "Al", "A1")});
    EXPECT_EQ(employees.Text(), Entry("Adams", "Al", "A1"));
    EXPECT_EQ(G().gsFamilyName, QStringLiteral("Adams"));
    EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
    EXPECT_EQ(v.miKeepEmployee, 0);
    EXPECT_EQ(v.miStopProcess, 0);
}

// The counterpart of the test with all departments: the box already names a department, so there
// is nothing to switch or reload, and one redraw is enough instead of two.
TEST_F(Selection, ChoosingAnEmployeeWhileADepartmentIsShownDoesNotReloadTheList) {
    TwoDepartments();
    LoadAll();
    departments.Choose(2);  // Sales
    ASSERT_EQ(G().gsDepartment, QStringLiteral("Sales"));
    ASSERT_EQ(employees.ListCount(), 3);
    host.redraws = 0;
    employees.Choose(1);  // Brown
    EXPECT_EQ(departments.Text(), QStringLiteral("Sales"));
    EXPECT_EQ(G().gsDepartment, QStringLiteral("Sales"));
    EXPECT_EQ(G().gsFamilyName, QStringLiteral("Brown"));
    EXPECT_EQ(employees.Text(), Entry("Brown", "Bob", "B1"));
    EXPECT_EQ(host.redraws, 1);
}

// Choosing the "all" row empties gsDepartment, whereas loading a list that shows this row keeps
// it. The 4 rows are the "all" row plus Adams, Brown and Smith; Young is inactive.
TEST_F(Selection, ChoosingAllDepartmentsDropsTheEmployeeAndListsEveryone) {
    TwoDepartments();
    LoadAll();
    employees.Choose(3);  // Smith, which moves to Sales
    departments.Choose(0);
    EXPECT_EQ(G().gsDepartment, QString());
    EXPECT_EQ(G().gsFamilyName, QString());
    EXPECT_EQ(v.msSelectedEmployee, QString());
    EXPECT_EQ(employees.ListCount(), 4);
    EXPECT_EQ(employees.Text(), QStringLiteral("(All employees)"));
    EXPECT_EQ(host.entitlementsEnabled, false);
}

TEST_F(Selection, ChoosingAllEmployeesClearsTheEmployeeAndTheEntitlementInputs) {
    TwoDepartments();
    LoadAll();
    departments.Choose(2);  // Sales
    employees.Choose(2);    // Smith
    ProgramState& g = G();
    // Filled by hand so that the test can see them emptied. They belong to the choice of the
    // employee and must not outlive it.
    g.gsEntitlementFamilyName = QStringLiteral("Smith");
    g.gsEntitlementCategory = QStringLiteral("Vacation");
    host.redraws = 0;
    employees.Choose(0);
    EXPECT_EQ(g.gsFamilyName, QString());
    EXPECT_EQ(g.gsGroupName, QString());
    EXPECT_EQ(g.gsngHoursPerWorkingDay, 0.0f);
    // With no employee chosen all seven days are 0. This differs from an employee who has no row
    // or no working day, for whom each day reads -1.
    EXPECT_EQ(Weekdays(), (std::array<qint16, 7>{}));
    EXPECT_EQ(v.msSelectedEmployee, QString());
    EXPECT_EQ(g.gsEntitlementFamilyName, QString());
    EXPECT_EQ(g.gsEntitlementCategory, QString());
    EXPECT_EQ(g.gsDepartment, QStringLiteral("Sales"));
    EXPECT_EQ(host.entitlementsEnabled, false);
    EXPECT_EQ(host.redraws, 1);
}

TEST_F(Selection, TheEmployeeBoxNeverKeepsATypedText) {
    TwoDepartments();
    LoadAll();
    // Nobody chosen: the box goes back to its first row, and that row's choice is swallowed.
    employees.Type(QStringLiteral("Smi"));
    EXPECT_EQ(employees.Text(), QStringLiteral("(All employees)"));
    EXPECT_EQ(G().gsFamilyName, QString());
    // The repair selects a row itself, and the flag makes the handler pass over that one event. It
    // must be used up by then, or the next real choice would be lost.
    EXPECT_EQ(v.miIgnoreEmployeeClick, 0);

    employees.Choose(2);  // Brown
    employees.Type(QString::fromUtf8("Bé"));
    EXPECT_EQ(employees.Text(), Entry("Brown", "Bob", "B1"));
    EXPECT_EQ(G().gsFamilyName, QStringLiteral("Brown"));
    EXPECT_EQ(v.miIgnoreEmployeeClick, 0);

    // A user choice after the repair is not swallowed.
    employees.Choose(1);  // the Sales list now: Brown, Smith
    EXPECT_EQ(G().gsFamilyName, QStringLiteral("Brown"));
}

// With no employees there isn't even an "all" row, so the repair has no row to return to and must
// just empty the text.
TEST_F(Selection, AnEmptyEmployeeBoxStaysEmptyWhenTyped) {
    controller.LoadEmployees();
    ASSERT_EQ(employees.ListCount(), 0);
    employees.Type(QStringLiteral("x"));
    EXPECT_EQ(employees.Text(), QString());
}

// Nothing is loaded into the boxes here. They show the user's own department and name as plain
// text, without rows, and are disabled, so there is nothing else to choose.
TEST_F(Selection, ARestrictedUserIsFixedToHimself) {
    TwoDepartments();
    ProgramState& g = G();
    g.giRestrictWithPassword = -1;
    g.gsUsername = QStringLiteral("BROWNB");
    g.gsDepartment = QStringLiteral("Sales");
    g.gsFamilyName = QStringLiteral("Brown");
    g.gsFirstName = QStringLiteral("Bob");
    g.gsEmployeeID = QStringLiteral("B1");
    controller.FixSelectionToUser();
    controller.LoadEmployeeInfo();
    EXPECT_EQ(departments.Text(), QStringLiteral("Sales"));
    EXPECT_EQ(departments.ListCount(), 0);
    EXPECT_FALSE(departments.Enabled());
    EXPECT_EQ(employees.Text(), Entry("Brown", "Bob", "B1"));
    EXPECT_EQ(employees.ListCount(), 0);
    EXPECT_FALSE(employees.Enabled());
    EXPECT_EQ(g.gsngHoursPerWorkingDay, 7.5f);
    EXPECT_EQ(Weekdays(), (std::array<qint16, 7>{0, -1, -1, -1, -1, -1, 0}));
    // The repair leaves the entry the program put there.
    controller.cboEMPLOYEES_Change();
    EXPECT_EQ(employees.Text(), Entry("Brown", "Bob", "B1"));
    EXPECT_TRUE(IsOrdinaryUser());
    // The restriction flag is still -1 at this point; changing the name alone makes the user no
    // longer an ordinary one.
    g.gsUsername = QStringLiteral("ADMIN");
    EXPECT_FALSE(IsOrdinaryUser());
}

// LoadEmployeeInfo looks up the employee named in the program state and fills in his group, hours
// and weekdays. If there is no row, or the row has no working day, all seven days count as worked;
// one marked day is enough to keep the week as stored, as for Gil with Saturday alone.
TEST_F(Selection, EmployeeInfoCountsEveryDayWithoutARowOrWithoutAWorkingDay) {
    Rows::Department(db.Db(), QStringLiteral("2026"), QStringLiteral("Sales"));
    Employee(QStringLiteral("Sales"), QStringLiteral("Gone"), QStringLiteral("Gil"), QStringLiteral("G1"),
             QStringLiteral("Night"), 5.0f, false, {false, false, false, false, false, false, true});
    Employee(QStringLiteral("Sales"), QStringLiteral("Free"), QStringLiteral("Fay"), QStringLiteral("F1"), {}, 0.0f,
             true, {});
    struct Case {
        const char *family, *first, *id;
        QString group;
        float hours;
        std::array<qint16, 7> days;
    };
    const Case cases[] = {
        // A deactivated employee is still found.
        {"Gone", "Gil", "G1", QStringLiteral("Night"), 5.0f, {0, 0, 0, 0, 0, 0, -1}},
        {"Free", "Fay", "F1", QString(), 0.0f, {-1, -1, -1, -1, -1, -1, -1}},
        {"Nobody", "No", "N1", QString(), 0.0f, {-1, -1, -1, -1, -1, -1, -1}},
        // The names compare exactly.
        {"GONE", "Gil", "G1", QString(), 0.0f, {-1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        ProgramState& g = G();
        g.gsFamilyName = QString::fromUtf8(c.family);
        g.gsFirstName = QString::fromUtf8(c.first);
        g.gsEmployeeID = QString::fromUtf8(c.id);
        // A wrong value on purpose: the lookup must replace it even when it finds no employee. The
        // department below is the opposite case and has to stay untouched.
        g.gsGroupName = QStringLiteral("stale");
        g.gsDepartment = QStringLiteral("Untouched");
        controller.LoadEmployeeInfo();
        EXPECT_EQ(g.gsGroupName, c.group) << c.family;
        EXPECT_EQ(g.gsngHoursPerWorkingDay, c.hours) << c.family;
        EXPECT_EQ(Weekdays(), c.days) << c.family;
        EXPECT_EQ(g.gsDepartment, QStringLiteral("Untouched"));
    }
}

// Adds a short way to insert categories for 2026 to the set-up of Selection.
class Categories : public Selection {
protected:
    // A shown name of "N/A" stands for "no name of its own": the list then displays the category's
    // stored name. The timeBank argument is written to the systemRestricted column.
    void Category(const QString& category, const QString& shown, bool monitoring, bool absence, bool carry,
                  bool timeBank = false, float standard = 0) {
        Rows::CategoryRow c;
        c.year = QStringLiteral("2026");
        c.category = category;
        c.userDefinedName = shown;
        c.requireMonitoring = monitoring;
        c.absence = absence;
        c.carryOver = carry;
        c.systemRestricted = timeBank;
        c.standardEntitlement = standard;
        Rows::Category(db.Db(), c);
    }
};

// The list is sorted by the shown name without regard to case, as "doctor" comes before
// "Holidays". The built-in categories are found by their stored name, here even the French one
// under an English interface, and the state then holds the name that is shown.
TEST_F(Categories, ListShowsTheUserDefinedNamesAndFindsTheBuiltInOnes) {
    Category(QStringLiteral("Vacation"), QStringLiteral("Holidays"), true, true, true, false, 75);
    Category(QStringLiteral("Sick"), QStringLiteral("N/A"), false, true, false);
    Category(QStringLiteral("Rendez-vous médical"), QStringLiteral("doctor"), false, true, false);
    Category(QStringLiteral("Training"), QStringLiteral("N/A"), false, false, false);
    // Set beforehand to show that loading the list clears it, although Vacation itself carries
    // over; the flag describes a chosen category, and none is chosen yet.
    G().giCarryOverAtYearEnd = -1;
    controller.LoadCategories();
    const ProgramState& g = G();
    EXPECT_EQ(categories.Rows(),
              (QStringList{QStringLiteral("(All categories)"), QStringLiteral("doctor"), QStringLiteral("Holidays"),
                           QStringLiteral("Sick"), QStringLiteral("Training")}));
    EXPECT_EQ(categories.Text(), QStringLiteral("(All categories)"));
    EXPECT_EQ(g.gsVacation, QStringLiteral("Holidays"));
    EXPECT_EQ(g.gsDoctorAppointments, QStringLiteral("doctor"));
    EXPECT_EQ(g.gsSick, QString());  // listed under its own name, not a user-defined one
    EXPECT_EQ(g.gsPersonalTime, QString());
    // Set because of Vacation, the one category here with a standard entitlement above 0 (75).
    EXPECT_EQ(g.giStandardEntitlementExists, -1);
    EXPECT_EQ(g.giTimeBankCategoriesExist, 0);
    EXPECT_EQ(g.giCarryOverAtYearEnd, 0);
    // Without time-bank categories their names follow the interface.
    EXPECT_EQ(g.gsTimeAccumulated, QStringLiteral("Time accumulated"));
    EXPECT_EQ(g.gsTimePaid, QStringLiteral("Time paid"));
}

// The interface is English, but the stored time bank categories are French, and the stored
// language wins. Two of the four are present, yet all four names come out in French, so the names
// never mix languages.
TEST_F(Categories, TimeBankNamesFollowTheLanguageTheyWereStoredIn) {
    Category(QString::fromUtf8("Temps accumulé"), QStringLiteral("N/A"), false, false, false, true);
    Category(QString::fromUtf8("Temps payé"), QStringLiteral("N/A"), false, false, false, true);
    controller.LoadCategories();
    const ProgramState& g = G();
    EXPECT_EQ(g.giTimeBankCategoriesExist, -1);
    EXPECT_EQ(g.gsTimeAccumulated, QString::fromUtf8("Temps accumulé"));
    EXPECT_EQ(g.gsTimeBorrowed, QString::fromUtf8("Temps emprunté"));
    EXPECT_EQ(g.gsTimeClaimed, QString::fromUtf8("Temps réclâmé"));
    EXPECT_EQ(g.gsTimePaid, QString::fromUtf8("Temps payé"));
}

// Unlike a single department or employee, a single category is displayed but not chosen:
// gsCategory stays empty until the user picks it.
TEST_F(Categories, OneCategoryIsListedAlone) {
    Category(QStringLiteral("Sick"), QStringLiteral("N/A"), false, true, false);
    controller.LoadCategories();
    EXPECT_EQ(categories.Rows(), QStringList{QStringLiteral("Sick")});
    EXPECT_EQ(categories.Text(), QStringLiteral("Sick"));
    EXPECT_EQ(G().gsCategory, QString());  // the list does not choose it
}

TEST_F(Categories, ChoosingACategoryReadsItsFlagsAndAllCategoriesClearsOnlyMonitoring) {
    Category(QStringLiteral("Vacation"), QStringLiteral("Holidays"), true, true, true);
    Category(QStringLiteral("Training"), QStringLiteral("N/A"), false, false, false);
    controller.LoadCategories();
    ProgramState& g = G();
    // The rows are the "all" row, Holidays and Training. The state receives the shown name
    // "Holidays", and the flags come from the row stored as Vacation.
    categories.Choose(1);  // Holidays
    EXPECT_EQ(g.gsCategory, QStringLiteral("Holidays"));
    EXPECT_EQ(g.giRequireMonitoring, -1);
    EXPECT_EQ(g.giConstitutesAnAbsence, -1);
    EXPECT_EQ(g.giCarryOverAtYearEnd, -1);
    EXPECT_EQ(g.giSystemRestricted, 0);
    EXPECT_EQ(host.busyDepth, 0);

    host.redraws = 0;
    categories.Choose(0);
    EXPECT_EQ(g.gsCategory, QString());
    EXPECT_EQ(g.giRequireMonitoring, 0);
    // Still the value of Holidays. Code that reads the absence or carry-over flag has to check
    // first that gsCategory isn't empty.
    EXPECT_EQ(g.giConstitutesAnAbsence, -1);
    EXPECT_EQ(g.giCarryOverAtYearEnd, -1);
    EXPECT_EQ(host.redraws, 1);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(Categories, ChoosingTheSameCategoryAgainRedrawsAndReadsTheFlagsAgain) {
    Category(QStringLiteral("Training"), QStringLiteral("N/A"), false, false, false);
    Category(QStringLiteral("Sick"), QStringLiteral("N/A"), false, true, false);
    controller.LoadCategories();
    categories.Choose(2);  // Training
    ASSERT_EQ(G().giConstitutesAnAbsence, 0);
    // Changes the row behind the controller's back. The flag can turn from 0 to -1 just by reading
    // the database again, so a shortcut for an unchanged selection would break this test.
    db.Db().Execute(QStringLiteral("UPDATE Categories SET ConstitutesAnAbsence = 1 WHERE Category = 'Training'"));
    host.redraws = 0;
    categories.Choose(2);
    EXPECT_EQ(G().gsCategory, QStringLiteral("Training"));
    EXPECT_EQ(G().giConstitutesAnAbsence, -1);
    EXPECT_EQ(host.redraws, 1);
}

TEST_F(Categories, IconsChooseTheirBuiltInCategory) {
    Category(QStringLiteral("Sick"), QStringLiteral("Ill"), false, true, true);
    Category(QStringLiteral("Training"), QStringLiteral("N/A"), true, false, false);
    controller.LoadCategories();
    ProgramState& g = G();
    v.miCategoryTyped = -1;
    // The icon passes the name that LoadCategories stored for the built-in category, here "Ill",
    // and the box finds its row by that text.
    controller.ChooseIconCategory(g.gsSick);
    EXPECT_EQ(categories.Text(), QStringLiteral("Ill"));
    EXPECT_EQ(g.gsCategory, QStringLiteral("Ill"));
    EXPECT_EQ(g.giCarryOverAtYearEnd, -1);
    EXPECT_EQ(v.miCategoryTyped, 0);

    // The year has no vacation category: the box's text empties, the selection stays.
    ASSERT_EQ(g.gsVacation, QString());
    host.redraws = 0;
    // An empty name matches no row, so no choice is made: the text empties, but the category, its
    // flags and the redraw count stay as they were.
    controller.ChooseIconCategory(g.gsVacation);
    EXPECT_EQ(categories.Text(), QString());
    EXPECT_EQ(g.gsCategory, QStringLiteral("Ill"));
    EXPECT_EQ(g.giConstitutesAnAbsence, -1);
    EXPECT_EQ(g.giCarryOverAtYearEnd, -1);
    EXPECT_EQ(host.redraws, 0);
}

TEST_F(Selection, TheOutlineFollowsTheIconsOnTheFirstMoveOnly) {
    controller.Icon_MouseMove(QStringLiteral("imgSICK"));
    EXPECT_EQ(host.outline, QStringLiteral("imgSICK"));
    EXPECT_EQ(host.zoomHidden, 1);
    // A second move over the same icon must change nothing: one placement and one hidden zoom
    // remain. Mouse moves arrive in quick succession, so repeating the work each time would be
    // costly.
    controller.Icon_MouseMove(QStringLiteral("imgSICK"));
    EXPECT_EQ(host.outlinePlacements, 1);
    EXPECT_EQ(host.zoomHidden, 1);
    controller.Icon_MouseMove(QStringLiteral("imgUPDATE_HOLIDAYS"));
    EXPECT_EQ(host.outline, QStringLiteral("imgUPDATE_HOLIDAYS"));
    // The window's own move empties the name: the outline goes.
    v.msHighlightedIcon.clear();
    controller.HighlightSelectedIcon();
    EXPECT_EQ(host.outline, QString());
    // A highlighted name that isn't an icon, such as a date label, gives no outline either.
    v.msHighlightedIcon = QStringLiteral("lblDATE_3");
    controller.HighlightSelectedIcon();
    EXPECT_EQ(host.outline, QString());
}

TEST_F(Selection, AFailedReadOfTheEmployeesIsReportedAndLeavesTheBoxEmpty) {
    // Makes the next read of the employees fail. LoadEmployees handles this itself: it reports the
    // error through the host, and the box and the old name end up empty rather than out of date.
    db.Db().Execute(QStringLiteral("DROP TABLE Employees"));
    G().gsFamilyName = QStringLiteral("Smith");
    controller.LoadEmployees();
    EXPECT_EQ(employees.ListCount(), 0);
    EXPECT_EQ(employees.Text(), QString());
    EXPECT_EQ(G().gsFamilyName, QString());
    EXPECT_EQ(host.errors, QStringList{QStringLiteral("loading the list of employees")});
}

TEST_F(Selection, AFailedReadDuringTheDepartmentSwitchLeavesNoFlagSet) {
    TwoDepartments();
    LoadAll();
    db.Db().Execute(QStringLiteral("DROP TABLE Employees"));
    // Inside a choice the error isn't reported but leaves Choose as an exception. The flags and
    // the busy state must be undone on that way out as well, or later choices would be handled as
    // if the switch were still going on.
    EXPECT_THROW(employees.Choose(3), DatabaseError);
    EXPECT_EQ(v.miSwitchingDepartment, 0);
    EXPECT_EQ(v.miKeepEmployee, 0);
    EXPECT_EQ(v.miStopProcess, 0);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(Selection, HandlersDoNothingWhileEveryProcedureIsHeld) {
    TwoDepartments();
    LoadAll();
    // Set after loading, since it is the handlers that are tested. The boxes still receive both
    // choices, but the program state must not follow them.
    v.miExitAllProcedures = -1;
    employees.Choose(3);
    departments.Choose(1);
    EXPECT_EQ(G().gsFamilyName, QString());
    EXPECT_EQ(G().gsDepartment, QString());
}

// An entry is cut at the first comma with two spaces and then at the first run of five dots with a
// space on either side. Whatever follows belongs to the ID, so "S1 ..... x" stays in one piece,
// and empty parts come back as empty strings.
TEST(EmployeeEntry, SplitsBackIntoItsThreeParts) {
    struct Case {
        QString entry, family, first, id;
    };
    const Case cases[] = {
        {QStringLiteral("Smith,  Ann ..... S1"), "Smith", "Ann", "S1"},
        {QStringLiteral("O`Neil,  Jean-Luc ..... 0042"), "O`Neil", "Jean-Luc", "0042"},
        {QStringLiteral("Smith,  Ann ..... S1 ..... x"), "Smith", "Ann", "S1 ..... x"},
        {QStringLiteral("Smith,   ..... "), "Smith", "", ""},
    };
    for (const Case& c : cases) {
        const auto id = SelectionController::SplitEmployeeEntry(c.entry);
        EXPECT_EQ(id.familyName, c.family) << c.entry.toStdString();
        EXPECT_EQ(id.firstName, c.first) << c.entry.toStdString();
        EXPECT_EQ(id.employeeId, c.id) << c.entry.toStdString();
    }
    // Fixes the format in the other direction. Splitting depends on exactly these separators, so
    // both functions have to change together.
    EXPECT_EQ(SelectionController::EmployeeEntry("Smith", "Ann", "S1"), QStringLiteral("Smith,  Ann ..... S1"));
}

}  // namespace
