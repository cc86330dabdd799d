/*
 * Drives the Employees window against a temporary database and checks what it shows, asks and
 * writes. The fixture seeds one fiscal year, two departments and three employees, and each test
 * adds its own rows, sets the global state the window reads and then opens it. Answers to message
 * boxes are queued before the click that raises them, and the messages recorded are compared
 * afterwards by position. Tests then read the widgets, the private state through EmployeesProbe,
 * the tables through SQL and the change flag in the global state. The order matters: global values
 * and rows have to be in place before Open for the window to start from them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "organisation/Employees.h"
#include "support/EmployeesProbe.h"
#include "support/Fakes.h"
#include "support/RecordingDoors.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/WindowDriver.h"

namespace {

// Dates are handed to the row builders as day numbers, so the conversion is kept in one place.
qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

// The members at the end are destroyed in reverse order, so the window goes first, while the
// services it was built on and the database are still there.
class EmployeesWindowTest : public ::testing::Test {
protected:
    // The three employees differ on purpose. Jane has a group and 7.5 hours, John has no group and
    // 0 hours, which the window shows as irregular hours, and Al has 8 hours but no group in a
    // department that has groups. Changing one of them shifts list positions and counts in many
    // tests below.
    void SetUp() override {
        ProgramState& g = G();
        g.gsLanguage = "English";
        g.gsFiscalYear = "FY2026";
        // Flags in the global state hold -1 for true and 0 for false, so this is an open year.
        g.giFiscalYearActive = -1;
        g.gsngHoursPerWorkingDay = 6.0f;  // the main window's employee
        Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::Department(t.Db(), "FY2026", "Sales", {"Cashiers", "Floor"}, {1, 1});
        Rows::Department(t.Db(), "FY2026", "Admin");
        // A department of another year, there to prove that the list is limited to FY2026: the
        // opening test expects just Admin and Sales.
        Rows::Department(t.Db(), "FY2025", "Archive");
        Add("Sales", "Doe", "Jane", "17", "Floor", 7.5f);
        Add("Admin", "Doe", "John", "18", "", 0);
        Add("Sales", "Adams", "Al", "19", "", 8.0f);
        auto door = std::make_unique<RecordingEntitlementsDoor>();
        // The raw pointer has to be taken before the move, because the services own the door
        // afterwards and the tests still need to read its calls.
        entitlements = door.get();
        services.SetEntitlementsDoor(std::move(door));
    }

    // Writes the row straight to the table, past the window and its checks. The year is fixed to
    // FY2026, and a window that is already open does not learn of the row from here.
    void Add(const QString& department, const QString& family, const QString& first, const QString& id,
             const QString& group, float hours, bool active = true) {
        Rows::EmployeeRow e;
        e.year = "FY2026";
        e.department = department;
        e.familyName = family;
        e.firstName = first;
        e.employeeId = id;
        e.groupName = group;
        e.hoursPerWorkingDay = hours;
        e.active = active;
        Rows::Employee(t.Db(), e);
    }

    // Calling this again builds a second window and then destroys the first, so a reference
    // returned earlier is good only until the next call. Tests that open more than once go through
    // the window member instead.
    Employees& Open() {
        window = std::make_unique<Employees>(services);
        window->show();
        return *window;
    }

    // The lookup matches both the object name and the type T, so a right name with a wrong type
    // also gives null. The failure message prints the name, since the line reported is this one
    // and not the caller's.
    template <typename T = QWidget>
    T* Get(const char* name) {
        auto* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Text(const char* name) { return Get<QLineEdit>(name)->text(); }
    bool Checked(const char* name) { return Get<QCheckBox>(name)->isChecked(); }
    // Asks for the state relative to the window, so a control counts as disabled when it or a
    // parent inside the window is disabled, whatever the state of the window itself.
    bool Enabled(const char* name) { return Get(name)->isEnabledTo(window.get()); }
    // Through the driver: a hidden or disabled button fails the test instead of running its handler.
    void Click(const char* name) { ::Click(*window, QString::fromLatin1(name)); }
    // Keeps the order on screen, so comparing with an expected list checks the sorting as well as
    // the content.
    QStringList Items(const char* list) {
        QStringList out;
        for (int i = 0; i < Get<QListWidget>(list)->count(); ++i) {
            out << Get<QListWidget>(list)->item(i)->text();
        }
        return out;
    }
    // One entry per employee and not per name: two people called Doe give two equal entries, which
    // is why tests pick by position and not by text.
    QStringList Families() {
        QStringList out;
        for (int i = 0; i < Get<QComboBox>("cboFAMILY_NAME")->count(); ++i) {
            out << Get<QComboBox>("cboFAMILY_NAME")->itemText(i);
        }
        return out;
    }
    // The assertion leaves this helper only, not the test that called it, so a missing entry is
    // reported and the test runs on with the old selection.
    void ChooseInList(const char* list, const QString& text) {
        auto* l = Get<QListWidget>(list);
        const auto items = l->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        l->setCurrentItem(items.first());
        // Setting the current item from code does not emit itemClicked, so the signal of a real
        // click is sent by hand.
        emit l->itemClicked(items.first());
    }
    // Picks the n-th entry of the family-name list as the user does.
    void Pick(int index) {
        auto* box = Get<QComboBox>("cboFAMILY_NAME");
        box->setCurrentIndex(index);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so without
        // this line a handler on that signal would not run. The index depends on the department
        // shown: under Sales 0 is Adams and 1 is Jane Doe, while with no department chosen 2 is
        // John Doe.
        emit box->activated(index);
    }
    // Replaces the whole text at once, without key events or a loss of focus. Tests about typing
    // or leaving a box use TypeText and a focus event instead.
    void Type(const char* name, const QString& text) { Get<QLineEdit>(name)->setText(text); }
    // Fills in the name, the ID and 7 hours 30 minutes. The department and the group are left to
    // the caller, and setEditText changes the text of the box without choosing a listed entry.
    void FillNew(const QString& family, const QString& first, const QString& id) {
        Get<QComboBox>("cboFAMILY_NAME")->setEditText(family);
        Type("txtFIRST_NAME", first);
        Type("txtEMPLOYEE_ID", id);
        Type("txtHOURS", "7");
        Type("txtMINUTES", "30");
    }
    // Gives the first value of the query as text, so counts and flags are compared with strings
    // such as "1".
    QString Scalar(const QString& sql) { return t.Scalar(sql).toString(); }

    FakePlatform platform;
    TempDatabase t;
    StandInCalendar services;
    // Not owned: the door belongs to the services and lives as long as they do.
    RecordingEntitlementsDoor* entitlements = nullptr;
    std::unique_ptr<Employees> window;
};

// Opens the window three times in one test, each time with one more global value changed: no
// department, then Sales, then French. The order counts, because the later openings keep what the
// earlier steps set.
TEST_F(EmployeesWindowTest, OpensOnTheYearsEmployeesAndTheMainWindowsDepartment) {
    Employees& w = Open();
    EXPECT_EQ(w.windowTitle(), "Create, modify, remove, deactivate employee records");
    EXPECT_EQ(Get<QLabel>("lblFISCAL_YEAR")->text(), "Fiscal year: FY2026");
    EXPECT_EQ(Items("lstDEPARTMENTS"), (QStringList{"Admin", "Sales"}));
    EXPECT_EQ(Families(), (QStringList{"Adams", "Doe", "Doe"}));
    // Groups belong to a department, so the list stays empty until one is chosen.
    EXPECT_TRUE(Items("lstGROUPS").isEmpty());
    EXPECT_TRUE(Checked("chkMONDAY"));
    EXPECT_FALSE(Checked("chkSUNDAY"));
    EXPECT_TRUE(Enabled("cmdCREATE"));
    EXPECT_FALSE(Enabled("cmdEDIT"));

    // The department chosen in the main window is read at opening. It narrows the names from three
    // to two, leaving out John of Admin, and fills the groups.
    G().gsDepartment = "Sales";
    Open();
    EXPECT_EQ(EmployeesProbe(*window).ListDepartment(), "Sales");
    EXPECT_EQ(Get<QListWidget>("lstDEPARTMENTS")->currentItem()->text(), "Sales");
    EXPECT_EQ(Families(), (QStringList{"Adams", "Doe"}));
    EXPECT_EQ(Items("lstGROUPS"), (QStringList{"Cashiers", "Floor"}));

    G().gsLanguage = "French";
    Open();
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Création, modification, annulation désactivation d'employés"));
    EXPECT_EQ(Get<QLabel>("lblSATURDAY")->text(), "Samedi");
}

TEST_F(EmployeesWindowTest, PickingLoadsTheEmployeeAndHisDepartment) {
    // Must run before the window opens and Jane is picked. John's rate is left alone, so the two
    // picks show both forms of the rate box.
    t.Db().Execute("UPDATE Employees SET HourlyRate = 12.5 WHERE FirstName = 'Jane'");
    Employees& w = Open();
    Pick(2);  // the second Doe: John, Admin, irregular hours
    EXPECT_EQ(Text("txtFIRST_NAME"), "John");
    // The list shows both departments' people here, so the pick itself has to move the department
    // selection to John's.
    EXPECT_EQ(EmployeesProbe(w).ListDepartment(), "Admin");
    EXPECT_TRUE(Checked("chkIRREGULAR_HOURS"));
    EXPECT_EQ(Text("txtHOURS"), "");
    EXPECT_EQ(Text("txtHOURLY_RATE"), "$0.00");
    EXPECT_EQ(Get<QComboBox>("cboFAMILY_NAME")->currentText(), "Doe");

    // Drops John and then narrows the list to Sales, which moves Jane to position 1.
    Click("cmdCLEAR");
    ChooseInList("lstDEPARTMENTS", "Sales");
    Pick(1);  // Jane
    // Her 7.5 hours are split into 7 whole hours, padded to two digits, and 0.5 x 60 = 30 minutes.
    EXPECT_EQ(Text("txtHOURS"), "07");
    EXPECT_EQ(Text("txtMINUTES"), "30");
    EXPECT_EQ(Text("txtHOURLY_RATE"), "12.5");
    EXPECT_EQ(EmployeesProbe(w).ListGroup(), "Floor");
    // While the window is open the shared hours value follows the picked employee. It is the same
    // variable that held the main window's 6.0, hence the check after the exit below.
    EXPECT_FLOAT_EQ(G().gsngHoursPerWorkingDay, 7.5f);
    // A pick turns the commands round: creating is off, editing and deactivating are on, and the
    // name boxes are locked until edit mode.
    EXPECT_FALSE(Enabled("cmdCREATE"));
    EXPECT_TRUE(Enabled("cmdEDIT"));
    EXPECT_TRUE(Enabled("cmdDEACTIVATE"));
    EXPECT_FALSE(Enabled("txtFIRST_NAME"));
    EXPECT_TRUE(Checked("chkACTIVE"));

    Pick(0);  // Adams has no group: no group stays picked from Jane
    EXPECT_EQ(EmployeesProbe(w).ListGroup(), "");
    // Leaving puts back the 6.0 set in SetUp, although Jane and then Al were picked in between.
    // Without that the main window would go on with another employee's hours.
    Click("cmdEXIT");
    EXPECT_FLOAT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
}

// The offer comes with the pick, one message for each. Refusing it still loads the employee as
// inactive, and accepting it writes Active = 1 at once, without an edit.
TEST_F(EmployeesWindowTest, AnInactiveEmployeeIsOfferedReactivationOnce) {
    Add("Sales", "Ruiz", "Ana", "20", "", 7.5f, false);
    ScriptedAnswerer answers;
    G().gsDepartment = "Sales";
    Open();
    answers.Click("No");
    // Position 2 under Sales, after Adams and Doe.
    Pick(2);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              "Ana Ruiz is no longer an ACTIVE employee in your database! Do you wish to change the status of this "
              "employee back to ACTIVE?");
    EXPECT_FALSE(Enabled("cmdDEACTIVATE"));
    EXPECT_TRUE(Checked("chkINACTIVE"));
    answers.Click("Yes");
    // The first answer was No, so the same pick asks again and the total reaches two messages, not
    // three.
    Pick(2);
    EXPECT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(Enabled("cmdDEACTIVATE"));
    EXPECT_EQ(Scalar("SELECT Active FROM Employees WHERE FamilyName = 'Ruiz'"), "1");
    EXPECT_EQ(G().giEmployeesChanged, -1);
}

// Follows one creation through all of its dialogs: confirmation, offer of entitlements, stop
// question and final notice. Vacation has a standard entitlement of 75 and is not offered, while
// Training and Study have 0 and are the 2 categories the message counts.
TEST_F(EmployeesWindowTest, CreationWritesTheEmployeeAndOffersHisEntitlements) {
    Rows::CategoryRow vacation;
    vacation.year = "FY2026";
    vacation.category = "Vacation";
    vacation.requireMonitoring = true;
    vacation.standardEntitlement = 75;
    Rows::Category(t.Db(), vacation);
    Rows::CategoryRow training = vacation;
    training.category = "Training";
    training.standardEntitlement = 0;
    Rows::Category(t.Db(), training);
    Rows::CategoryRow study = training;
    study.category = "Study";
    Rows::Category(t.Db(), study);

    ScriptedAnswerer answers;
    G().gsDepartment = "Sales";
    Open();
    ChooseInList("lstGROUPS", "Cashiers");
    // The blanks round the name are there to be trimmed: the door and the table both get "Lee".
    FillNew(" Lee ", "Kim", "21");
    Type("txtHOURS", "8");
    // Empty minutes count as zero, so 8 and nothing give 08:00 in the confirmation and 8.0 in the
    // table.
    Type("txtMINUTES", "");
    Type("txtHOURLY_RATE", "12.5");
    int offers = 0;
    entitlements->onShow = [&](const EntitlementRequest&) {
        ++offers;
        // The first field says whether the offer was saved. Calls 1, 2 and 3 give true, false and
        // true, so Study is saved, Training is refused once and then saved when offered again.
        return EntitlementResult{offers != 2, 0};  // the second offer is left unsaved
    };
    // In order: Yes to the confirmation, Yes to entering entitlements, No to stopping after the
    // unsaved offer, OK to the final notice. One answer too few or in another place would send the
    // creation down a different path.
    answers.Click("Yes").Click("Yes").Click("No").Click("OK");
    Click("cmdCREATE");
    // An assertion and not an expectation, because the lines below index the messages by position.
    ASSERT_EQ(answers.messages.size(), 4);
    EXPECT_TRUE(answers.messages[0].text.contains("Hours per working day:   08:00"));
    EXPECT_TRUE(answers.messages[0].text.contains("Hourly rate:   $12.50"));
    EXPECT_TRUE(answers.messages[1].text.startsWith("There are presently 2 categories of attendance"));
    EXPECT_TRUE(answers.messages[2].text.startsWith("There are still 1 categories"));
    EXPECT_EQ(answers.messages[3].text, "The new employee record has been added to your database!");

    // Offered from the last read to the first; No to the stop question offers the same again.
    ASSERT_EQ(entitlements->calls.size(), 3);
    EXPECT_EQ(entitlements->calls[0].category, "Study");
    EXPECT_EQ(entitlements->calls[1].category, "Training");
    EXPECT_EQ(entitlements->calls[2].category, "Training");
    EXPECT_EQ(entitlements->calls[0].familyName, "Lee");
    EXPECT_FLOAT_EQ(entitlements->calls[0].hoursPerWorkingDay, 8.0f);
    EXPECT_TRUE(entitlements->calls[0].paintRed);

    EXPECT_EQ(Scalar("SELECT GroupName || '/' || HoursPerWorkingDay || '/' || HourlyRate FROM Employees WHERE "
                     "FamilyName = 'Lee'"),
              "Cashiers/8.0/12.5");
    // Three offers were made but one row exists, which fits Vacation being the one category with a
    // standard entitlement; the lambda above writes no rows.
    EXPECT_EQ(Scalar("SELECT count(*) FROM EmployeeCategories WHERE FamilyName = 'Lee'"), "1");
    EXPECT_EQ(G().giEmployeesChanged, -1);
    // After a creation the form is emptied and the name list is read again, with Lee in its sorted
    // place.
    EXPECT_EQ(Text("txtFIRST_NAME"), "");
    EXPECT_EQ(Families(), (QStringList{"Adams", "Doe", "Lee"}));
}

// Identity is name plus ID. Inside the same department a match is a refusal with just OK, while in
// another department it is a question, and No leaves the table as it was.
TEST_F(EmployeesWindowTest, TheSamePersonIsRefusedInHisDepartmentAndAskedAboutElsewhere) {
    ScriptedAnswerer answers;
    G().gsDepartment = "Sales";
    Open();
    ChooseInList("lstGROUPS", "Floor");
    // Differs from the stored Jane Doe in letter case and by a trailing blank, and still has to
    // match. The message repeats the text as typed, blank included, which is why it reads "jane
    // DOE , ID # 17".
    FillNew("DOE ", "jane", "17");
    answers.Click("OK");
    Click("cmdCREATE");
    EXPECT_EQ(answers.messages.last().text,
              QString::fromUtf8("The employee record you are about to create (jane DOE , ID # 17) already exists in "
                                "«Sales»!"));
    ChooseInList("lstDEPARTMENTS", "Admin");
    FillNew("Doe", "Jane", "17");
    answers.Click("No");
    Click("cmdCREATE");
    EXPECT_EQ(
        answers.messages.last().text,
        QString::fromUtf8("There is already an employee with the same name and ID number in «Sales»!\r\n\r\nProceed "
                          "anyway?"));
    // Still the three rows of SetUp, so neither attempt added one.
    EXPECT_EQ(Scalar("SELECT count(*) FROM Employees WHERE FiscalYear = 'FY2026'"), "3");
}

// With passwords switched on, a creation also writes a row to Security. The user name is the first
// letter of the first name plus the family name in capitals: Kim Lee becomes KLEE.
TEST_F(EmployeesWindowTest, UnderSecurityTheNewEmployeeGetsAnAccountShownOnce) {
    G().giRestrictWithPassword = -1;
    // The user is the administrator, so that the restriction just switched on does not apply to
    // this session.
    G().gsUsername = AppSettings().administratorId;
    ScriptedAnswerer answers;
    G().gsDepartment = "Admin";
    Open();
    FillNew("Lee", "Kim", "21");
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    EXPECT_EQ(Scalar("SELECT Department || '/' || FamilyName FROM Security WHERE Username = 'KLEE'"), "Admin/LEE");
    EXPECT_TRUE(answers.messages.last().text.contains("User ID: KLEE   Password: "));
    // The message is where the password is shown; afterwards both global values have to be empty
    // so that it does not linger in shared state.
    EXPECT_TRUE(G().gsNewUsername.isEmpty());
    EXPECT_TRUE(G().gsNewPassword.isEmpty());

    // The account fails: the employee stays, with the account's own message.
    t.Db().Execute("CREATE TRIGGER fail BEFORE INSERT ON Security BEGIN SELECT RAISE(ABORT, 'locked'); END");
    FillNew("Moe", "Max", "22");
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    EXPECT_TRUE(answers.messages.last().text.startsWith(
        "The new employee record has been added to your database, but no user ID and password could be assigned"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM Employees WHERE FamilyName = 'Moe'"), "1");
}

// The first click on cmdEDIT enters edit mode and the second one saves. A new name is refused
// while attendance records exist under the old one, but a change of department is allowed and
// takes those records along.
TEST_F(EmployeesWindowTest, AnEditRefusesANewIdentityWhileRecordsExistAndCarriesADepartment) {
    Rows::RecordRow r;
    r.year = "FY2026";
    r.department = "Sales";
    r.groupName = "Floor";
    r.familyName = "Doe";
    r.firstName = "Jane";
    r.employeeId = "17";
    r.date = D(2026, 4, 1);
    Rows::Record(t.Db(), r);
    ScriptedAnswerer answers;
    G().gsDepartment = "Sales";
    Employees& w = Open();
    Pick(1);
    Click("cmdEDIT");
    EXPECT_TRUE(EmployeesProbe(w).EditMode());
    EXPECT_TRUE(Enabled("txtFIRST_NAME"));
    EXPECT_FALSE(Enabled("cmdREMOVE"));
    // This box, and not the combo box, holds the family name during an edit.
    Get<QLineEdit>("txtFamilyName")->setText("Doe-Smith");
    answers.Click("OK");
    Click("cmdEDIT");
    EXPECT_TRUE(
        answers.messages.last().text.startsWith("There are presently 1 attendance records in your database "
                                                "under Jane Doe"));
    // A refused save keeps edit mode on, so the user can correct the name; the next click on
    // cmdEDIT is therefore another save.
    EXPECT_TRUE(EmployeesProbe(w).EditMode());

    Get<QLineEdit>("txtFamilyName")->setText(" Doe ");  // blanks alone are no new identity
    ChooseInList("lstDEPARTMENTS", "Admin");
    answers.Click("Yes").Click("OK");
    Click("cmdEDIT");
    EXPECT_EQ(answers.messages.last().text, "The selected employee record has been modified!");
    // Admin has no groups, so Jane's Floor is dropped with the move. The coalesce is needed
    // because joining text to a NULL in SQL gives NULL, which would hide the department too.
    EXPECT_EQ(Scalar("SELECT Department || '/' || coalesce(GroupName, '') FROM Employees WHERE FirstName = 'Jane'"),
              "Admin/");
    EXPECT_EQ(Scalar("SELECT Department FROM AttendanceRecords WHERE FamilyName = 'Doe'"), "Admin");
    EXPECT_FALSE(EmployeesProbe(w).EditMode());
}

// The two commands end differently: deactivation keeps Al loaded with his commands usable, which
// lets the removal follow without a new pick, and removal also deletes his entitlement row.
TEST_F(EmployeesWindowTest, DeactivationKeepsThePickAndRemovalTakesHisRows) {
    Rows::Entitlement(t.Db(), "FY2026", "Sales", "Adams", "Al", "19", "Vacation", 75);
    ScriptedAnswerer answers;
    G().gsDepartment = "Sales";
    Employees& w = Open();
    Pick(0);
    answers.Click("Yes").Click("OK");
    Click("cmdDEACTIVATE");
    EXPECT_EQ(Scalar("SELECT Active FROM Employees WHERE FamilyName = 'Adams'"), "0");
    EXPECT_EQ(EmployeesProbe(w).Picked().familyName, "Adams");
    EXPECT_TRUE(Enabled("cmdEDIT"));
    answers.Click("Yes").Click("OK");
    Click("cmdREMOVE");
    // Two messages were raised by the removal, the question and the notice, so the question is the
    // last but one.
    EXPECT_EQ(answers.messages[answers.messages.size() - 2].text,
              "Do you really want to remove the following employee from your database?\r\n\r\nEmployee name and ID:  "
              "   Al Adams, 19\r\nDepartment:                        Sales");
    EXPECT_EQ(Scalar("SELECT count(*) FROM Employees WHERE FamilyName = 'Adams'"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM EmployeeCategories WHERE FamilyName = 'Adams'"), "0");
    EXPECT_EQ(Families(), QStringList{"Doe"});
}

// Tests both sides of the hour limit: 24 is emptied and 23 stays. For minutes the first value
// beyond the limit, 60, is used.
TEST_F(EmployeesWindowTest, HoursAndMinutesBeyondTheirLimitsAreEmptied) {
    Open();
    Type("txtHOURS", "24");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // sendEvent delivers at once and does not take ownership, so the text can be checked on the
    // next line and the same event on the stack can be sent again.
    QApplication::sendEvent(Get("txtHOURS"), &out);
    EXPECT_EQ(Text("txtHOURS"), "");
    Type("txtHOURS", "23");
    QApplication::sendEvent(Get("txtHOURS"), &out);
    EXPECT_EQ(Text("txtHOURS"), "23");
    Type("txtMINUTES", "60");
    // A command started without leaving the box stops at the limit too.
    ScriptedAnswerer answers;
    // No answers are queued, since the command has to stop at the minutes before it asks anything.
    Click("cmdCREATE");
    EXPECT_EQ(Text("txtMINUTES"), "");
    EXPECT_TRUE(answers.messages.isEmpty());
}

}  // namespace

namespace {

// The counterpart of the No answer tested earlier. Both categories are monitored, the door is
// given no onShow, and its first offer counts as unsaved, so the stop question still speaks of 2.
TEST_F(EmployeesWindowTest, YesToTheStopQuestionEndsTheOfferAndTheCreationGoesOn) {
    for (const char* category : {"Training", "Study"}) {
        Rows::CategoryRow c;
        c.year = "FY2026";
        c.category = category;
        c.requireMonitoring = true;
        Rows::Category(t.Db(), c);
    }
    ScriptedAnswerer answers;
    G().gsDepartment = "Admin";
    Open();
    FillNew("Lee", "Kim", "21");
    answers.Click("Yes").Click("Yes").Click("Yes").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 4);
    EXPECT_TRUE(answers.messages[2].text.startsWith("There are still 2 categories"));
    EXPECT_EQ(answers.messages[3].text, "The new employee record has been added to your database!");
    // Yes ended the offers after the first, so the second category was not shown, yet the final
    // notice proves the employee was created.
    EXPECT_EQ(entitlements->calls.size(), 1);
}

// This test sets no department itself. With Admin inactive just Sales is left, and the window
// selects it without a click, which also fills the groups and leaves John out of the names.
TEST_F(EmployeesWindowTest, TheOnlyActiveDepartmentIsSelectedAtOpening) {
    t.Db().Execute("UPDATE Departments SET Active = 0 WHERE Department = 'Admin'");
    Employees& w = Open();
    EXPECT_EQ(Items("lstDEPARTMENTS"), QStringList{"Sales"});
    EXPECT_EQ(EmployeesProbe(w).ListDepartment(), "Sales");
    EXPECT_EQ(Items("lstGROUPS"), (QStringList{"Cashiers", "Floor"}));
    EXPECT_EQ(Families(), (QStringList{"Adams", "Doe"}));
}

// Leaving a box as the user does: the focus moves on.
void LeaveBox(QWidget* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// The family-name box lists names; a typed one equal to a listed name (in any letter case or accent
// form) is the name of a new employee, and leaving the box loads nobody. Only a choice from the
// list loads one.
TEST_F(EmployeesWindowTest, AFamilyNameTypedLikeAListedOneLoadsNobodyAndMakesANewEmployee) {
    Add("Sales", QString::fromUtf8("Émond"), "Eve", "20", "", 7.5f);
    G().gsDepartment = "Sales";
    Open();
    // The pointer is used for the rest of the test, which is fine because the window is opened
    // once.
    auto* box = Get<QComboBox>("cboFAMILY_NAME");
    // Covers the exact name, other letter cases and a form without the accent. After each one
    // nobody may be picked and the form has to stay ready for a new employee.
    for (const char* typed : {"Doe", "doe", "DOE", "Émond", "émond", "ÉMOND", "Emond"}) {
        SCOPED_TRACE(typed);
        box->lineEdit()->clear();
        TypeText(box->lineEdit(), QString::fromUtf8(typed));
        LeaveBox(box->lineEdit());
        EXPECT_EQ(box->currentText(), QString::fromUtf8(typed));
        EXPECT_TRUE(EmployeesProbe(*window).Picked().familyName.isEmpty());
        EXPECT_TRUE(Enabled("cmdCREATE"));
        EXPECT_FALSE(Enabled("cmdEDIT"));
        EXPECT_TRUE(Text("txtFIRST_NAME").isEmpty());
        EXPECT_TRUE(Enabled("txtFIRST_NAME"));
    }
    box->lineEdit()->clear();
    QTest::keyClick(box, Qt::Key_Down);  // the list's first entry, chosen with the keyboard
    EXPECT_EQ(EmployeesProbe(*window).Picked().familyName, "Adams");
    EXPECT_EQ(Text("txtFIRST_NAME"), "Al");
    Click("cmdCLEAR");

    // A second Doe of Sales, typed and left, then created.
    ScriptedAnswerer answers;
    struct Creation {
        const char* family;
        const char* first;
        const char* id;
        bool created;
    } const creations[] = {
        {"Doe", "Mary", "21", true},   // another first name and ID: another employee of the family
        {"DOE", "Jane", "17", false},  // Jane herself in other letters: already in Sales
        {"émond", "Eve", "20", false},
        {"Emond", "Eve", "20", true},  // accents count: another name
    };
    // The cases share one database, so a row created in one round is there in the next. The
    // expected results depend on this order and on Émond, who was added at the start.
    for (const Creation& c : creations) {
        SCOPED_TRACE(c.family);
        ChooseInList("lstGROUPS", "Floor");
        box->lineEdit()->clear();
        TypeText(box->lineEdit(), QString::fromUtf8(c.family));
        LeaveBox(box->lineEdit());
        Type("txtFIRST_NAME", c.first);
        Type("txtEMPLOYEE_ID", c.id);
        Type("txtHOURS", "07");
        Type("txtMINUTES", "30");
        const int before = t.Scalar("SELECT count(*) FROM Employees").toInt();
        // Remembers where this round's messages begin, since the recorder keeps those of earlier
        // rounds.
        const qsizetype shown = answers.messages.size();
        if (c.created) {
            // A creation raises two messages, the question and the notice; a refusal raises one.
            answers.Click("Yes").Click("OK");
        } else {
            answers.Click("OK");
        }
        Click("cmdCREATE");
        ASSERT_GT(answers.messages.size(), shown);
        if (c.created) {
            EXPECT_TRUE(answers.messages[shown].text.startsWith("Add the following employee to your database?"));
            EXPECT_EQ(answers.messages.last().text, "The new employee record has been added to your database!");
            // The binary collation compares letter for letter whatever the column would do by
            // itself, so "Emond" cannot be satisfied by the row of "Émond", nor "Doe" by "DOE".
            EXPECT_EQ(t.Scalar("SELECT count(*) FROM Employees WHERE FiscalYear = 'FY2026' AND Department = 'Sales' "
                               "AND FamilyName = ? COLLATE BINARY AND FirstName = ? COLLATE BINARY",
                               {QString::fromUtf8(c.family), QString::fromLatin1(c.first)})
                          .toInt(),
                      1);
        } else {
            EXPECT_TRUE(answers.messages[shown].text.contains("already exists in «Sales»"))
                << answers.messages[shown].text.toStdString();
            EXPECT_EQ(t.Scalar("SELECT count(*) FROM Employees").toInt(), before);
            // A refusal leaves the typed data in the form, so it is emptied before the next round.
            Click("cmdCLEAR");
        }
    }
    // Jane from SetUp and Mary from the first round. The refused "DOE" added no third.
    EXPECT_EQ(Scalar("SELECT count(*) FROM Employees WHERE Department = 'Sales' AND FamilyName = 'Doe'"), "2");
    EXPECT_TRUE(answers.Done());
}

// In edit mode the family name is typed into the box laid over the list, which takes the focus like
// any other box; the change of identity then follows: refused while he has records in the year,
// otherwise his row and his entitlement rows take the new name.
TEST_F(EmployeesWindowTest, EditModeTakesATypedFamilyNameAndTheIdentityChangeFollows) {
    Rows::Entitlement(t.Db(), "FY2026", "Sales", "Adams", "Al", "19", "Training", 40);
    Rows::RecordRow r;
    r.year = "FY2026";
    r.department = "Sales";
    r.familyName = "Doe";
    r.firstName = "Jane";
    r.employeeId = "17";
    r.category = "Training";
    r.date = D(2026, 3, 2);
    Rows::Record(t.Db(), r);
    G().gsDepartment = "Sales";
    Employees& w = Open();
    w.activateWindow();
    // Qt reports a focus widget just for the active window, so the focus check further down would
    // fail if the test went on before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* familyName = Get<QLineEdit>("txtFamilyName");
    ScriptedAnswerer answers;

    struct Change {
        int listed;  // the entry chosen in the family-name list
        const char* newName;
        const char* firstMessage;
    } const changes[] = {
        {1, "Doer", "There are presently 1 attendance records in your database under Jane Doe"},
        {0, "Adamson", "Employee name and ID:   Al Adamson, 19"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.newName);
        Pick(c.listed);
        Click("cmdEDIT");
        ASSERT_TRUE(familyName->isVisibleTo(&w));
        // Puts the focus on another box first, so that the check below proves the click moved it
        // and not that it was there from the start.
        QTest::mouseClick(Get<QLineEdit>("txtEMPLOYEE_ID"), Qt::LeftButton);
        QTest::mouseClick(familyName, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), familyName) << "the box takes no focus";
        // With the old name selected, the typed one replaces it instead of being added to it.
        familyName->selectAll();
        TypeText(familyName, c.newName);
        EXPECT_EQ(familyName->text(), c.newName);
        const qsizetype shown = answers.messages.size();
        if (QString(c.newName) == "Adamson") {
            // He has no group in a department of groups: kept without one, then confirmed.
            answers.Click("No").Click("Yes").Click("OK");
        } else {
            answers.Click("OK");
        }
        Click("cmdEDIT");
        // The message looked for is not the first one in each case: for Al the question about the
        // missing group comes before it. All texts of the round are therefore joined and searched.
        QStringList texts;
        for (qsizetype i = shown; i < answers.messages.size(); ++i) {
            texts << answers.messages[i].text;
        }
        EXPECT_TRUE(texts.join("|").contains(c.firstMessage)) << texts.join("|").toStdString();
        // Ends edit mode as well, which the refused round leaves on. Otherwise the next click on
        // cmdEDIT would save instead of opening an edit.
        Click("cmdCLEAR");
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM Employees WHERE FamilyName = 'Doer'"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM Employees WHERE FamilyName = 'Doe' AND FirstName = 'Jane'"), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM Employees WHERE FamilyName = 'Adamson' AND FirstName = 'Al'"), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM Employees WHERE FamilyName = 'Adams'"), "0");
    // Looked up by ID, which did not change, so the query finds the row under either name and
    // shows that the entitlement took the new one.
    EXPECT_EQ(Scalar("SELECT FamilyName FROM EmployeeCategories WHERE EmployeeID = '19'"), "Adamson");
    EXPECT_TRUE(answers.Done());
}

// The window was opened on an open year and the global flag still says so. The closing exists just
// in the database, so each command has to look there again before it writes.
TEST_F(EmployeesWindowTest, EveryCommandRefusesAYearAnotherWorkstationClosedWhileTheWindowWasOpen) {
    // A second connection to the same file plays the other workstation.
    std::shared_ptr<Database> other = Database::Open(t.Path(), TempDatabase::Key());
    ScriptedAnswerer answers;
    G().gsDepartment = "Sales";
    Open();
    other->Execute("UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = 'FY2026'");
    // Taken after the year was closed, so that the comparison at the end shows changes made by the
    // commands and not the closing itself.
    const QStringList before = t.Contents();
    const QString refusal =
        "Fiscal year FY2026 has been closed!\r\n\r\nYou can no longer add, modify or remove records under that "
        "fiscal year.";

    ChooseInList("lstGROUPS", "Cashiers");
    FillNew("Lee", "Kim", "21");
    // Yes answers the usual confirmation and OK the refusal: the closed year is reported after the
    // user has confirmed, not before.
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "Unable to proceed!...");
    EXPECT_EQ(answers.messages[1].text, refusal);
    EXPECT_EQ(Text("txtFIRST_NAME"), "");
    EXPECT_TRUE(entitlements->calls.empty());

    for (const char* command : {"cmdDEACTIVATE", "cmdREMOVE"}) {
        SCOPED_TRACE(command);
        // A refusal empties the form, so each command needs a pick of its own.
        Pick(0);
        // Starts the count again, so that index 1 is this command's refusal and not the
        // creation's.
        answers.messages.clear();
        answers.Click("Yes").Click("OK");
        Click(command);
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[1].text, refusal);
        EXPECT_EQ(Text("txtFIRST_NAME"), "");
    }
    EXPECT_EQ(t.Contents(), before);
    // Nothing was written, so the main window must not be told to reload.
    EXPECT_EQ(G().giEmployeesChanged, 0);
}

}  // namespace
