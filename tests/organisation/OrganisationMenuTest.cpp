/*
 * Checks the File menu commands that open the departments, categories, employees and entitlements
 * windows. The windows are replaced by doors that record what they were handed and can run a step
 * in place of the window, such as setting a change flag. A command goes through its refusals
 * first, then calls the door, then reloads the main window's lists if the flag was set and puts
 * the flag back to 0. All of this passes through the global state and the services object, so the
 * tests reset both before they start.
 */
#include <gtest/gtest.h>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "organisation/OrganisationMenu.h"
#include "support/Fakes.h"
#include "support/RecordingDoors.h"
#include "support/StandInCalendar.h"

namespace {

// The departments window as the File menu sees it: what it was handed, and the step the window does.
class RecordingDepartmentsDoor : public DepartmentsDoor {
public:
    // The call is recorded before the step runs, so a step may already look at it. With no step
    // set the window simply opens and closes without a change.
    void ShowDepartments(MainWindowServices&, QWidget*, const QString& typedName) override {
        calls << typedName;
        if (onShow) {
            onShow();
        }
    }
    QStringList calls;
    std::function<void()> onShow;
};

// All the reloads write to one list, so a comparison checks which of them ran and also in what
// order.
class MenuServices : public StandInCalendar {
public:
    QStringList calls;
    void LoadDepartments() override { calls << "LoadDepartments"; }
    void LoadCategories() override { calls << "LoadCategories"; }
    void LoadToolTipText() override { calls << "LoadToolTipText"; }
    void UpdateMenuProperties() override { calls << "UpdateMenuProperties"; }
};

using Command = void (*)(MainWindowServices&, QWidget*);

// The categories and entitlements doors belong to the services object, while the departments door
// is installed outside it. That one outlives a test and has to be given back.
class OrganisationMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto departments = std::make_unique<RecordingDepartmentsDoor>();
        // As with the two doors below, the pointer is taken before ownership moves away, because
        // the tests go on reading the calls through it.
        departmentsDoor = departments.get();
        // Installing returns the door that was there before. It is kept so that TearDown can
        // restore it for tests that run later.
        previousDoor = InstallDepartmentsDoor(std::move(departments));
        auto categories = std::make_unique<RecordingCategoriesDoor>();
        categoriesDoor = categories.get();
        services.SetCategoriesDoor(std::move(categories));
        auto entitlements = std::make_unique<RecordingEntitlementsDoor>();
        entitlementsDoor = entitlements.get();
        services.SetEntitlementsDoor(std::move(entitlements));
        // Has to come last, because it clears the calls through the three pointers set above.
        ResetState();
    }
    void TearDown() override { InstallDepartmentsDoor(std::move(previousDoor)); }

    // An open year, the administrator, a selected employee; no window shown yet.
    void ResetState() {
        // Called again for each case inside a test, so it starts from empty global values.
        // Whatever a case needs beyond the set below must be assigned after this call.
        G().Reset();
        ProgramState& g = G();
        g.gsLanguage = "English";
        g.gsFiscalYear = "FY2026";
        g.giFiscalYearActive = -1;
        g.gsDepartment = "Sales";
        g.gsFamilyName = "Doe";
        g.gsFirstName = "Jane";
        g.gsEmployeeID = "17";
        g.gsngHoursPerWorkingDay = 7.5f;
        // A count above 0 is what gets a command past the check for at least one department.
        services.departmentListCount = 2;
        services.calls.clear();
        departmentsDoor->calls.clear();
        categoriesDoor->calls.clear();
        entitlementsDoor->calls.clear();
    }

    // Adds up the fixture's three recording doors. The employees window is not among them.
    int WindowsShown() const {
        return departmentsDoor->calls.size() + categoriesDoor->calls.size() + entitlementsDoor->calls.size();
    }

    MenuServices services;
    RecordingDepartmentsDoor* departmentsDoor = nullptr;
    RecordingCategoriesDoor* categoriesDoor = nullptr;
    RecordingEntitlementsDoor* entitlementsDoor = nullptr;
    std::unique_ptr<DepartmentsDoor> previousDoor;
};

// Runs each item against each state. Of the 16 pairs 12 are checked: NoDepartment applies to the
// employees item alone, and NoYear to all but entitlements.
TEST_F(OrganisationMenuTest, EachItemShowsItsFirstRefusalAndChangesNothing) {
    // The two flags say whether the item has that check at all, and yearSeconds is the display
    // time expected on its message about a missing year.
    struct Item {
        const char* name;
        Command command;
        bool departmentCheck;
        bool yearCheck;
        int yearSeconds;
    };
    const Item items[] = {
        {"departments", &mnuFileUpdateDepartments_Click, false, true, 30},
        {"categories", &mnuFileUpdateCategories_Click, false, true, 0},
        {"employees", &mnuFileUpdateEmployees_Click, true, true, 30},
        {"entitlements", &mnuFileUpdateEmployeeEntitlements_Click, false, false, 0},
    };
    // Listed in the order in which the commands test them. The comparison state >= NoDepartment
    // below relies on it, so a new state must go in its proper place.
    enum State { ClosedYear, RestrictedUser, NoDepartment, NoYear };
    struct Expected {
        State state;
        QString text;
        int picture;
    };
    const QString closed =
        "Fiscal year FY2026 has been closed!\r\n\r\nYou can no longer add, modify or remove records "
        "under that fiscal year.";
    const QString admin = "This action is restricted to the system administrator!";
    const QString noDepartment = "You must first create at least one department!";
    const QString noYear = QString::fromUtf8(
        "You must first define a new fiscal year by selecting the «Create Fiscal "
        "Year» option from the File menu.");
    for (const Item& item : items) {
        for (State state : {ClosedYear, RestrictedUser, NoDepartment, NoYear}) {
            SCOPED_TRACE(std::string(item.name) + " state " + std::to_string(state));
            ResetState();
            ProgramState& g = G();
            // Every later guard applies too, so the first in order must be the one shown.
            g.giRestrictWithPassword = -1;
            g.gsUsername = "JDOE";
            services.departmentListCount = 0;
            if (state == ClosedYear) {
                g.giFiscalYearActive = 0;
            }
            // From here on the user is the administrator, or the restriction would be shown first.
            if (state >= NoDepartment) {
                g.gsUsername = AppSettings().administratorId;
            }
            // The departments have to be back, as otherwise the employees item would stop at the
            // department check before it reached the year.
            if (state == NoYear) {
                services.departmentListCount = 2;
                g.gsFiscalYear.clear();
            }
            // Leaves a typed name waiting in both boxes, to show further down that a refusal does
            // not use it up.
            services.miDepartmentTyped() = -1;
            services.msDepartmentTyped() = "NEW";
            services.miCategoryTyped() = -1;
            services.msCategoryTyped() = "NEW";
            services.departmentBoxText = services.categoryBoxText = "new";

            QString text;
            int picture = 0;
            int seconds = 0;
            switch (state) {
                case ClosedYear:
                    text = closed;
                    break;
                case RestrictedUser:
                    text = admin;
                    // The restriction is the one message here with a picture; the others expect 0.
                    picture = 5;
                    break;
                case NoDepartment:
                    text = item.departmentCheck ? noDepartment : QString();
                    break;
                case NoYear:
                    text = item.yearCheck ? noYear : QString();
                    seconds = item.yearSeconds;
                    break;
            }
            if (text.isEmpty()) {
                continue;  // the item has no such check
            }
            ScriptedAnswerer answers;
            answers.Click("OK");
            item.command(services, nullptr);
            ASSERT_EQ(answers.messages.size(), 1);
            EXPECT_EQ(answers.messages[0].text, text);
            EXPECT_EQ(answers.messages[0].picture, picture);
            EXPECT_EQ(answers.messages[0].seconds, seconds);
            // Refusing means no window, no reload and the typed-name marks still at -1, so the
            // user can try again later without typing the name anew.
            EXPECT_EQ(WindowsShown(), 0);
            EXPECT_TRUE(services.calls.isEmpty());
            EXPECT_EQ(services.miDepartmentTyped(), -1);
            EXPECT_EQ(services.miCategoryTyped(), -1);
        }
    }
}

// Follows the typed name and the change flag over four calls of the same command.
TEST_F(OrganisationMenuTest, TheDepartmentsWindowGetsATypedNameOnceAndReloadsOnlyOnAChange) {
    services.miDepartmentTyped() = -1;
    services.msDepartmentTyped() = "Retail";
    // Differs from the marked name in letter case and by a blank and still counts as the same.
    // What is handed over is the marked form, "Retail".
    services.departmentBoxText = "retail ";
    // Stands for a user who changes something each time, so both of the next calls reload. The
    // second gets an empty name because the first set the mark to 0.
    departmentsDoor->onShow = [] { G().giDepartmentsChanged = -1; };
    mnuFileUpdateDepartments_Click(services, nullptr);
    mnuFileUpdateDepartments_Click(services, nullptr);
    EXPECT_EQ(departmentsDoor->calls, (QStringList{"Retail", ""}));
    EXPECT_EQ(services.miDepartmentTyped(), 0);
    EXPECT_EQ(services.calls, (QStringList{"LoadDepartments", "LoadDepartments"}));
    // Put back to 0 after the reload. Left at -1, it would make the third call below reload
    // without a change.
    EXPECT_EQ(G().giDepartmentsChanged, 0);

    departmentsDoor->onShow = nullptr;
    services.calls.clear();
    mnuFileUpdateDepartments_Click(services, nullptr);
    EXPECT_TRUE(services.calls.isEmpty());

    // A mark with an emptied box hands nothing over.
    services.miDepartmentTyped() = -1;
    services.departmentBoxText.clear();
    mnuFileUpdateDepartments_Click(services, nullptr);
    EXPECT_EQ(departmentsDoor->calls.last(), "");
    // The mark is cleared when a name is handed over. Nothing was, so it stays at -1.
    EXPECT_EQ(services.miDepartmentTyped(), -1);
}

// The first call runs with no time bank categories and the second with some, so wide goes from
// true to false. The typed name is used up by the first.
TEST_F(OrganisationMenuTest, TheCategoriesWindowIsWideUntilTimeBankCategoriesExist) {
    services.miCategoryTyped() = -1;
    services.msCategoryTyped() = "Training";
    services.categoryBoxText = "Training";
    G().giTimeBankCategoriesExist = 0;
    mnuFileUpdateCategories_Click(services, nullptr);
    G().giTimeBankCategoriesExist = -1;
    // Set between the two calls, so the single set of three reloads, in this order, comes from the
    // second one.
    categoriesDoor->onShow = [] { G().giCategoriesChanged = -1; };
    mnuFileUpdateCategories_Click(services, nullptr);
    ASSERT_EQ(categoriesDoor->calls.size(), 2);
    EXPECT_EQ(categoriesDoor->calls[0].typedName, "Training");
    EXPECT_TRUE(categoriesDoor->calls[0].wide);
    EXPECT_EQ(categoriesDoor->calls[1].typedName, "");
    EXPECT_FALSE(categoriesDoor->calls[1].wide);
    EXPECT_EQ(services.calls, (QStringList{"LoadCategories", "LoadToolTipText", "UpdateMenuProperties"}));
    EXPECT_EQ(G().giCategoriesChanged, 0);
}

// The window gets the employee in each case, but the category only when it is monitored: Vacation
// with -1 is passed on, Sick with 0 becomes empty.
TEST_F(OrganisationMenuTest, TheEntitlementsWindowGetsTheEmployeeAndAMonitoredCategoryOnly) {
    struct Case {
        QString category;
        qint16 monitored;
        QString handed;
    };
    const Case cases[] = {{"Vacation", -1, "Vacation"}, {"Sick", 0, ""}, {"", 0, ""}};
    for (const Case& c : cases) {
        G().gsCategory = c.category;
        G().giRequireMonitoring = c.monitored;
        entitlementsDoor->onShow = [](const EntitlementRequest& r) {
            // The door fills what the window reads; the File item empties it after.
            G().gsEntitlementFamilyName = r.familyName;
            G().gsEntitlementCategory = r.category;
            return EntitlementResult{};
        };
        mnuFileUpdateEmployeeEntitlements_Click(services, nullptr);
        // Refers to an entry in the door's list, so it is taken anew in each round after the call.
        const EntitlementRequest& r = entitlementsDoor->calls.last();
        EXPECT_EQ(r.category, c.handed);
        EXPECT_EQ(r.department, "Sales");
        EXPECT_EQ(r.familyName, "Doe");
        EXPECT_EQ(r.firstName, "Jane");
        EXPECT_EQ(r.employeeId, "17");
        EXPECT_FLOAT_EQ(r.hoursPerWorkingDay, 7.5f);
        EXPECT_FALSE(r.paintRed);
        // The step above filled both values, so finding them empty shows that the command cleared
        // them after the window closed.
        EXPECT_TRUE(G().gsEntitlementFamilyName.isEmpty());
        EXPECT_TRUE(G().gsEntitlementCategory.isEmpty());
    }
    EXPECT_EQ(entitlementsDoor->calls.size(), 3);

    // No employee selected: nothing at all, not even a refusal.
    G().gsFamilyName.clear();
    // The year is closed as well, so a refusal would show up if the command looked at the year
    // before it looked for an employee.
    G().giFiscalYearActive = 0;
    ScriptedAnswerer answers;
    mnuFileUpdateEmployeeEntitlements_Click(services, nullptr);
    EXPECT_EQ(entitlementsDoor->calls.size(), 3);
    EXPECT_TRUE(answers.messages.isEmpty());
}

}  // namespace

namespace {

// The window is handed no name to record, so a count of the calls is enough.
class RecordingEmployeesDoor : public EmployeesDoor {
public:
    void ShowEmployees(MainWindowServices&, QWidget*) override {
        ++shown;
        if (onShow) {
            onShow();
        }
    }
    int shown = 0;
    std::function<void()> onShow;
};

// Adds the two calls made after an employee change to the list it inherits, so their order is
// checked too.
class EmployeesItemServices : public MenuServices {
public:
    void LoadEmployees() override { calls << "LoadEmployees"; }
    void DisableEmployeeCommands() override { calls << "DisableEmployeeCommands"; }
};

// Stands outside the fixture, so it resets the global state and installs and restores the
// employees door by itself.
TEST(OrganisationMenuEmployeesTest, TheEmployeesWindowReloadsOnlyAfterAChange) {
    G().Reset();
    G().gsLanguage = "English";
    G().gsFiscalYear = "FY2026";
    G().giFiscalYearActive = -1;
    EmployeesItemServices services;
    // The employees item refuses when there are no departments, so one is the least that lets it
    // through.
    services.departmentListCount = 1;
    auto door = std::make_unique<RecordingEmployeesDoor>();
    RecordingEmployeesDoor* employees = door.get();
    auto previous = InstallEmployeesDoor(std::move(door));

    mnuFileUpdateEmployees_Click(services, nullptr);
    EXPECT_EQ(employees->shown, 1);
    // The door had no step to run, so no change was flagged and nothing is reloaded.
    EXPECT_TRUE(services.calls.isEmpty());

    // Leaves behind what the real window could: a change flag and an entitlement category. The
    // command has to act on the first and clear both.
    employees->onShow = [] {
        G().giEmployeesChanged = -1;
        G().gsEntitlementCategory = "Vacation";
    };
    mnuFileUpdateEmployees_Click(services, nullptr);
    // The list is loaded first and the employee commands are disabled after it.
    EXPECT_EQ(services.calls, (QStringList{"LoadEmployees", "DisableEmployeeCommands"}));
    EXPECT_EQ(G().giEmployeesChanged, 0);
    EXPECT_TRUE(G().gsEntitlementCategory.isEmpty());
    // Gives back the door found at the start, since the installed one would otherwise stay in
    // place for later tests.
    InstallEmployeesDoor(std::move(previous));
}

}  // namespace
