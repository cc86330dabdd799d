// The questions of the upkeep windows (departments, employees, categories, entitlements) that lead
// to a write, and the report export's "Replace existing file?": closed with the window manager
// (answer 2) instead of a button, nothing is written and the window stays as it was; a removal
// confirmed after another workstation added a record is refused all the same.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <functional>

#include "categories/Categories.h"
#include "categories/EmployeeCategories.h"
#include "categories/TimeBank.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "organisation/Departments.h"
#include "organisation/Employees.h"
#include "reports/ReportGrid.h"
#include "reports/Reports.h"
#include "support/Fakes.h"
#include "support/RecordingDoors.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/WindowDriver.h"

namespace {

// Turns a calendar date into the integer day number that the seeded rows, the program state and
// the attendance records share, so the cases can state dates as year, month and day.
qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

constexpr int kYes = 0;      // the first button of a Yes/No box, or OK
// The loop in the first test also finds the box under test by searching a case's answers for this
// value, so each case there must contain it. Without it indexOf gives -1 and no message can be
// picked out.
constexpr int kClosed = -1;  // closed without a button

// One organisation, fresh for every case: Sales with two groups, Admin without, Empty with nobody;
// Jane (Sales, Floor), Rick (Admin) and Ed (Sales, inactive); Training (standard, two rows), Courses
// (individual, one row), Meetings (not monitored) and the built-in Holidays.
struct World {
    // The program state is set before a window can be opened, with the same fiscal year name and
    // bounds as the seeded FiscalYear row. Change them together, because every row below is filed
    // under FY2026.
    World() {
        ProgramState& g = G();
        g.gsLanguage = QStringLiteral("English");
        g.gsFiscalYear = QStringLiteral("FY2026");
        g.glFiscalYearStartDate = D(2026, 1, 1);
        g.glFiscalYearEndDate = D(2026, 12, 31);
        g.giFiscalYearActive = -1;
        g.giRestrictWithPassword = 0;
        Database& db = t.Db();
        Rows::FiscalYear(db, "FY2026", D(2026, 1, 1), D(2026, 12, 31));
        // The order of the groups matters: the case that renames a group types over txtGROUP_2 and
        // expects a question about Floor, the second one here.
        Rows::Department(db, "FY2026", "Sales", {"Cashiers", "Floor"}, {1, 1});
        Rows::Department(db, "FY2026", "Admin");
        // Nobody may be added here: the removal case needs a department without employees, since
        // one employee is enough to have the removal refused, as the second test shows.
        Rows::Department(db, "FY2026", "Empty");
        // Jane sits in Floor so that renaming that group concerns an employee. Her name and number
        // also serve the duplicate check and the entitlement window.
        Employee("Sales", "Doe", "Jane", "17", "Floor");
        Employee("Admin", "Roe", "Rick", "18", "");
        // Ed is inactive because choosing him in the employee window is what raises the
        // reactivation question.
        Employee("Sales", "Poe", "Ed", "19", "Cashiers", false);
        Rows::Category(db, "FY2026", "Vacation", "Holidays");
        // One row object serves both categories, so whatever is not reassigned carries over.
        // Courses keeps the year and the monitoring flag of Training and differs in name, in a
        // standard entitlement of 0 instead of 80, and in carry-over.
        Rows::CategoryRow c;
        c.year = "FY2026";
        c.category = "Training";
        c.requireMonitoring = true;
        c.standardEntitlement = 80;
        c.carryOver = true;
        Rows::Category(db, c);
        c.category = "Courses";
        c.standardEntitlement = 0;
        c.carryOver = false;
        Rows::Category(db, c);
        // Meetings gets no entitlement rows, so editing or removing it leads straight to the plain
        // confirmation, without the question about such rows that Training raises.
        Rows::Category(db, "FY2026", "Meetings");
        // These rows decide which extra questions the category cases meet: two for Training at its
        // standard 80 hours, and one for Courses with an individual 20 hours.
        Rows::Entitlement(db, "FY2026", "Sales", "Doe", "Jane", "17", "Training", 80);
        Rows::Entitlement(db, "FY2026", "Admin", "Roe", "Rick", "18", "Training", 80);
        Rows::Entitlement(db, "FY2026", "Sales", "Doe", "Jane", "17", "Courses", 20);
        auto door = std::make_unique<RecordingEntitlementsDoor>();
        // The plain pointer is taken before the door is moved into the services. It does not own
        // the door, and it lets a test read the recorded calls afterwards.
        entitlements = door.get();
        services.SetEntitlementsDoor(std::move(door));
    }

    void Employee(const QString& department, const QString& family, const QString& first, const QString& id,
                  const QString& group, bool active = true) {
        Rows::EmployeeRow e;
        e.year = "FY2026";
        e.department = department;
        e.familyName = family;
        e.firstName = first;
        e.employeeId = id;
        e.groupName = group;
        // 7.5 hours is the same working day that FillEmployee types as 07 and 30 and that Jane()
        // passes in her request.
        e.hoursPerWorkingDay = 7.5f;
        e.active = active;
        Rows::Employee(t.Db(), e);
    }

    template <typename W, typename... Args>
    W& Open(Args&&... args) {
        // The reference is taken before the pointer is moved; moving a unique_ptr leaves the
        // object where it is, so the reference stays good. It ends with the next Open or with
        // window.reset(), since both destroy the window.
        auto w = std::make_unique<W>(std::forward<Args>(args)...);
        W& shown = *w;
        window = std::move(w);
        window->show();
        return shown;
    }
    template <typename T = QWidget>
    T* Get(const char* name) {
        // The search goes through nested children and matches both object name and type. A miss is
        // recorded as a failure but null is still returned, and the helpers below use the result
        // directly, so they need names that exist in the open window.
        auto* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Press(const char* name) { EXPECT_TRUE(::Click(*window, QString::fromLatin1(name))) << name; }
    void Type(const char* name, const QString& text) {
        QWidget* w = Get(name);
        // An editable combo box takes its keystrokes through its inner line edit, so the typing is
        // aimed there. Any other name given here must belong to a line edit, because the cast
        // below does not check it.
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            w = combo->lineEdit();
        }
        // Clearing first makes the typed text replace the old value: 08 typed over 07 gives 08,
        // not 0708.
        static_cast<QLineEdit*>(w)->clear();
        TypeText(w, text);
    }
    void Leave(const char* name) {
        // The focus-out event is delivered directly, so the field's leaving code runs without
        // depending on which widget really has the focus. sendEvent finishes before it returns,
        // which is why the event can live on the stack.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(Get(name), &out);
    }
    void Choose(const char* combo, const QString& text) {
        auto* box = Get<QComboBox>(combo);
        const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The assertion leaves this helper, not the calling test: the failure is recorded and the
        // case carries on with the selection unchanged.
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so it is emitted by
        // hand after the index is set. Handlers then find the new row already current.
        emit box->activated(i);
    }
    void ChooseRow(const char* list, const QString& text) {
        auto* l = Get<QListWidget>(list);
        const auto items = l->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        l->setCurrentItem(items.first());
        // As with the combo box, setting the current item does not count as a click, so the signal
        // is sent separately, after the selection has moved.
        emit l->itemClicked(items.first());
    }
    void FillEmployee(const char* department, const char* group, const QString& family, const QString& first,
                      const QString& id, const QString& hours = "07") {
        ChooseRow("lstDEPARTMENTS", department);
        // A null group leaves the group list alone. That suits Admin, which has no groups, and in
        // Sales it is what provokes the group question.
        if (group != nullptr) {
            ChooseRow("lstGROUPS", group);
        }
        Type("cboFAMILY_NAME", family);
        Type("txtFIRST_NAME", first);
        Type("txtEMPLOYEE_ID", id);
        Type("txtHOURS", hours);
        // The minutes are fixed at 30, so the default 07 makes 7.5 hours, and the 13 of the
        // long-day case makes 13.5, above the limit of 12.
        Type("txtMINUTES", "30");
    }

    // What the user sees of the window: every named control's value, and whether it shows and is enabled.
    QStringList Looks() {
        // Each control becomes one line of text, such as "txtHOURS=07 shown on". Two snapshots can
        // then be compared as lists, and a failure prints the control that differs.
        QStringList looks;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            // Unnamed widgets and those with the qt_ prefix are left out, since they are not
            // controls the window has named. A new control must have an object name to be covered
            // by the comparison.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
                continue;
            }
            QString value;
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                value = e->text();
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                // Text and index are both kept because an editable box can show typed text while
                // its index still points to another row. The count reveals entries added or
                // removed.
                value = QStringLiteral("%1 #%2 of %3").arg(c->currentText()).arg(c->currentIndex()).arg(c->count());
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                value = b->isChecked() ? QStringLiteral("ticked") : QStringLiteral("-");
            } else if (auto* l = qobject_cast<QListWidget*>(w)) {
                // For a list, the snapshot holds the selected row and the number of rows, not the
                // texts of the items.
                value = QStringLiteral("row %1 of %2").arg(l->currentRow()).arg(l->count());
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                value = label->text();
            }
            // Visibility and enabled state are taken relative to the window, so the state of the
            // window itself does not affect the result. The four values go in with a single arg
            // call, so a percent sign inside a control's text is not taken for a placeholder.
            looks << QStringLiteral("%1=%2 %3 %4")
                         .arg(name, value, w->isVisibleTo(window.get()) ? "shown" : "hidden",
                              w->isEnabledTo(window.get()) ? "on" : "off");
        }
        // Sorting makes the comparison independent of the order in which the child widgets are
        // found.
        looks.sort();
        return looks;
    }

    FakePlatform platform;
    TempDatabase t;
    StandInCalendar services;
    RecordingEntitlementsDoor* entitlements = nullptr;
    // Members are destroyed in reverse order, so the window goes before the services it was opened
    // with and before the database. Keep it declared after both.
    std::unique_ptr<QWidget> window;
    QTemporaryDir dir;
};

// The cases fill this struct by position, so the order of the fields matters. writtenBefore comes
// last with a default, so that cases which write nothing before the question can leave it out.
struct Case {
    const char* name;
    std::function<void(World&)> prepare;  // opens the window and brings it to the action
    std::function<void(World&)> act;      // the click that asks the closed question
    QList<int> answers;                   // in turn; kClosed is the box under test
    const char* asked;                    // a part of the closed box's text
    bool writtenBefore = false;           // the command wrote before it asked: compare from the question on
};

// Names, department and number must match the seeded Jane, whose entitlement rows the window is to
// work on.
EntitlementRequest Jane() {
    return {"Sales", "Doe", "Jane", "17", "", 7.5f, false};
}

const QString kExistingFile = QStringLiteral("old contents");

// The rows are captured three times: before the action, while the box under test is open, and at
// the end. The first two show whether anything was written on the way to the question, the last
// two whether closing it wrote anything.
TEST(ClosedConfirmationTest, NoQuestionClosedWithoutAButtonWritesOrChangesTheWindow) {
    const Case cases[] = {
        // ---- Employees ----
        {"employee: the group question",
         [](World& w) {
             w.Open<Employees>(w.services);
             w.FillEmployee("Sales", nullptr, "Smith", "Al", "30");
         },
         [](World& w) { w.Press("cmdCREATE"); },
         {kClosed},
         "is divided into groups"},
        {"employee: more than 12 hours",
         [](World& w) {
             w.Open<Employees>(w.services);
             w.FillEmployee("Admin", nullptr, "Smith", "Al", "30", "13");
         },
         [](World& w) { w.Press("cmdCREATE"); },
         {kClosed},
         "seems a little high"},
        {"employee: the same person elsewhere",
         [](World& w) {
             w.Open<Employees>(w.services);
             // The seeded Jane Doe, 17, belongs to Sales. Entering the same person under Admin
             // gives the duplicate that this question is about.
             w.FillEmployee("Admin", nullptr, "Doe", "Jane", "17");
         },
         [](World& w) { w.Press("cmdCREATE"); },
         {kClosed},
         "There is already an employee with the same name"},
        {"employee: the creation",
         [](World& w) {
             w.Open<Employees>(w.services);
             // A department without groups, an ordinary working day and a new name avoid the three
             // earlier questions, so the confirmation is the first box.
             w.FillEmployee("Admin", nullptr, "Smith", "Al", "30");
         },
         [](World& w) { w.Press("cmdCREATE"); },
         {kClosed},
         "Add the following employee"},
        {"employee: the individual entitlements' offer",
         [](World& w) {
             w.Open<Employees>(w.services);
             // The first answer confirms the creation, so the employee is written before the offer
             // appears. Hence the true at the end of this case: rows are compared from the second
             // box on. The third answer is for a further box that follows the closed one.
             w.FillEmployee("Admin", nullptr, "Smith", "Al", "30");
         },
         [](World& w) { w.Press("cmdCREATE"); },
         {kYes, kClosed, kYes},
         "for which an annual entitlement",
         true},
        {"employee: the reactivation",
         [](World& w) {
             w.Open<Employees>(w.services);
             // The action here is the choice of Ed in the combo box, which by itself changes how
             // the window looks. The flag at the end of this case therefore skips the comparison
             // with the state before the action.
             w.ChooseRow("lstDEPARTMENTS", "Sales");
         },
         [](World& w) { w.Choose("cboFAMILY_NAME", "Poe"); },
         {kClosed},
         "is no longer an ACTIVE employee",
         true},
        {"employee: the edit",
         [](World& w) {
             w.Open<Employees>(w.services);
             w.ChooseRow("lstDEPARTMENTS", "Sales");
             w.Choose("cboFAMILY_NAME", "Doe");
             // The first press opens the record for editing, and the second, in the action,
             // submits it. Because the snapshot is taken in between, a closed question must leave
             // the window in editing with the typed 08 still there.
             w.Press("cmdEDIT");
             w.Type("txtHOURS", "08");
         },
         [](World& w) { w.Press("cmdEDIT"); },
         {kClosed},
         "Jane Doe, 17"},
        {"employee: the deactivation",
         [](World& w) {
             w.Open<Employees>(w.services);
             w.ChooseRow("lstDEPARTMENTS", "Sales");
             w.Choose("cboFAMILY_NAME", "Doe");
         },
         [](World& w) { w.Press("cmdDEACTIVATE"); },
         {kClosed},
         "you will no longer be able to create"},
        {"employee: the removal",
         [](World& w) {
             w.Open<Employees>(w.services);
             w.ChooseRow("lstDEPARTMENTS", "Admin");
             w.Choose("cboFAMILY_NAME", "Roe");
         },
         [](World& w) { w.Press("cmdREMOVE"); },
         {kClosed},
         "Do you really want to remove the following employee"},

        // ---- Departments ----
        {"department: the creation",
         [](World& w) {
             w.Open<Departments>(w.services);
             w.Type("cboDEPARTMENTS", "Shipping");
             w.Type("txtGROUP_1", "Dock");
             w.Type("txtMINIMUM_STAFF_1", "1");
         },
         [](World& w) { w.Press("cmdCREATE"); },
         {kClosed},
         "Do you wish to create the following department"},
        {"department: the removal",
         [](World& w) {
             w.Open<Departments>(w.services);
             w.Choose("cboDEPARTMENTS", "Empty");
         },
         [](World& w) { w.Press("cmdREMOVE"); },
         {kClosed},
         "Do you really wish to remove Empty"},
        {"department: a group's employees renamed",
         [](World& w) {
             w.Open<Departments>(w.services);
             w.Choose("cboDEPARTMENTS", "Sales");
             w.Press("cmdEDIT");
             // Jane belongs to Floor, so replacing that name affects an employee and raises the
             // renaming question ahead of the general confirmation.
             w.Type("txtGROUP_2", "Shop");
         },
         [](World& w) { w.Press("cmdEDIT"); },
         {kClosed},
         "under the following group: Floor"},
        {"department: its employees renamed",
         [](World& w) {
             w.Open<Departments>(w.services);
             w.Choose("cboDEPARTMENTS", "Admin");
             w.Press("cmdEDIT");
             w.Type("cboDEPARTMENTS", "Office");
         },
         [](World& w) { w.Press("cmdEDIT"); },
         {kClosed},
         "under the following department: Admin"},
        {"department: the edit",
         [](World& w) {
             w.Open<Departments>(w.services);
             // With no employees there is nobody to rename, so the added group leads directly to
             // the general confirmation.
             w.Choose("cboDEPARTMENTS", "Empty");
             w.Press("cmdEDIT");
             w.Type("txtGROUP_1", "Desk");
             w.Type("txtMINIMUM_STAFF_1", "2");
         },
         [](World& w) { w.Press("cmdEDIT"); },
         {kClosed},
         "Proceed with the following modification(s)?"},

        // ---- Categories ----
        {"category: many hours",
         [](World& w) {
             w.Open<Categories>(w.services);
             w.Type("cboCATEGORIES", "Trips");
             w.Press("optSTANDARD_ENTITLEMENT");
             // 250 hours is enough to draw the question about the size; the next case enters 40
             // and goes straight to the confirmation.
             w.Type("txtENTITLEMENT", "250");
             w.Press("chkCARRY_OVER_NO");
         },
         [](World& w) { w.Press("cmdCREATE"); },
         {kClosed},
         "This seems a little high"},
        {"category: the creation",
         [](World& w) {
             w.Open<Categories>(w.services);
             w.Type("cboCATEGORIES", "Trips");
             w.Press("optSTANDARD_ENTITLEMENT");
             w.Type("txtENTITLEMENT", "40");
             w.Press("chkCARRY_OVER_NO");
         },
         [](World& w) { w.Press("cmdCREATE"); },
         {kClosed},
         "Do you wish to create the following category"},
        {"category: not an absence",
         [](World& w) {
             w.Open<Categories>(w.services);
             // Clicking a checkable button switches it before its clicked handlers run. The
             // snapshot precedes the click, so equal looks afterwards mean that the tick was put
             // back when the question was closed.
             w.Type("cboCATEGORIES", "Trips");
         },
         [](World& w) { w.Press("chkConstitutesAnAbsence"); },
         {kClosed},
         "are not to be handled as absences"},
        {"category: the edit",
         [](World& w) {
             w.Open<Categories>(w.services);
             w.Choose("cboCATEGORIES", "Meetings");
             // Nothing is altered between the two presses: the confirmation is asked even for an
             // unchanged record.
             w.Press("cmdEDIT");
         },
         [](World& w) { w.Press("cmdEDIT"); },
         {kClosed},
         "Do you wish to proceed with the following modifications?"},
        {"category: individual to standard",
         [](World& w) {
             w.Open<Categories>(w.services);
             w.Choose("cboCATEGORIES", "Courses");
             w.Press("cmdEDIT");
             // Two boxes come in this case and the two after it: the edit's confirmation, answered
             // yes, then the warning about existing entitlements, closed. The rows must still
             // equal those from before the action, so the first yes may not write anything by
             // itself.
             w.Press("optSTANDARD_ENTITLEMENT");
             w.Type("txtENTITLEMENT", "40");
             w.Press("chkCARRY_OVER_NO");
         },
         [](World& w) { w.Press("cmdEDIT"); },
         {kYes, kClosed},
         "You have already specified an INDIVIDUAL"},
        {"category: standard to individual",
         [](World& w) {
             w.Open<Categories>(w.services);
             w.Choose("cboCATEGORIES", "Training");
             w.Press("cmdEDIT");
             w.Press("optINDIVIDUAL_ENTITLEMENT");
             w.Press("chkCARRY_OVER_YES");
         },
         [](World& w) { w.Press("cmdEDIT"); },
         {kYes, kClosed},
         "You have already specified a STANDARD"},
        {"category: standard to none",
         [](World& w) {
             w.Open<Categories>(w.services);
             w.Choose("cboCATEGORIES", "Training");
             w.Press("cmdEDIT");
             w.Press("optNO_ENTITLEMENT");
         },
         [](World& w) { w.Press("cmdEDIT"); },
         {kYes, kClosed},
         "modification, all of those «employee/entitlement» records will have to be removed permanently"},
        {"category: the removal's entitlement rows",
         [](World& w) {
             w.Open<Categories>(w.services);
             // Training has entitlement rows, so the removal asks about them first; Meetings, in
             // the next case, has none and gets the plain question.
             w.Choose("cboCATEGORIES", "Training");
         },
         [](World& w) { w.Press("cmdREMOVE"); },
         {kClosed},
         "If you proceed with this cancellation"},
        {"category: the removal",
         [](World& w) {
             w.Open<Categories>(w.services);
             w.Choose("cboCATEGORIES", "Meetings");
         },
         [](World& w) { w.Press("cmdREMOVE"); },
         {kClosed},
         "Do you really wish to remove this category"},
        {"category: the time bank's removal",
         [](World& w) {
             // The special categories are added before the window opens, so that it can offer
             // them, and before the snapshot, so that they count as existing rows.
             TimeBank::AddTimeBankCategories(w.t.Db(), "FY2026", true);
             w.Open<Categories>(w.services).SetWide(false);
             w.Choose("cboCATEGORIES", "Time paid");
         },
         [](World& w) { w.Press("cmdREMOVE"); },
         {kClosed},
         "is one of the four special categories"},
        {"category: the time bank",
         [](World& w) { w.Open<Categories>(w.services); },
         [](World& w) { w.Press("chkINCLUDE_TIME_BANK"); },
         {kClosed},
         "Add the following special categories"},

        // ---- Entitlements ----
        {"entitlement: the save",
         [](World& w) {
             w.Open<EmployeeCategories>(w.services, Jane());
             w.Type("txtENTITLEMENT_IN_HOURS", "16");
             // Leaving the field runs its focus-out code, as tabbing away would, before a button
             // is pressed. The next case does the same but moves to another category with the
             // change unsaved.
             w.Leave("txtENTITLEMENT_IN_HOURS");
         },
         [](World& w) { w.Press("cmdACCEPT"); },
         {kClosed},
         "Modify the following record as follows?"},
        {"entitlement: save first",
         [](World& w) {
             w.Open<EmployeeCategories>(w.services, Jane());
             w.Type("txtENTITLEMENT_IN_HOURS", "16");
             w.Leave("txtENTITLEMENT_IN_HOURS");
         },
         [](World& w) { w.Press("cmdNEXT_CATEGORY"); },
         {kClosed},
         "Do you wish to save it first?"},
        {"entitlement: none at all",
         [](World& w) { w.Open<EmployeeCategories>(w.services, Jane()); },
         [](World& w) { w.Press("cmdNO_ENTITLEMENT"); },
         {kClosed},
         "is not entitled to any time"},

        // ---- The report's export ----
        {"export: replace the file",
         [](World& w) {
             QFile f(w.dir.filePath("old.txt"));
             // An assertion inside a lambda ends just that lambda. If the file cannot be opened,
             // no window is created, and the window check in the loop then stops the test.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(kExistingFile.toUtf8());
             f.close();
             ReportGrid grid;
             grid.SetCols(2);
             grid.AddItem("Category\tHours", 0);
             grid.AddItem("Vacation\t12.00", 1);
             grid.title = "Costs";
             w.Open<Reports>().ShowGrid(grid);
             // The fake file dialog is given the path of the file just written, so the export
             // lands on an existing name and has to ask.
             w.platform.dialog->files.push_back(w.dir.filePath("old.txt"));
         },
         [](World& w) { w.Press("cmdExportResults"); },
         {kClosed},
         "Replace existing file?"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        c.prepare(w);
        ASSERT_NE(w.window, nullptr);
        // Both snapshots come after prepare, because preparing may itself add rows and always
        // changes the window.
        const QStringList rowsBefore = w.t.Contents();
        const QStringList looksBefore = w.Looks();

        ScriptedAnswerer answers;
        for (int a : c.answers) {
            answers.Click(a);
        }
        // The position of the closed box among the answers: 0 for a single closed question, 1 for
        // yes followed by closed.
        const int closedAt = static_cast<int>(c.answers.indexOf(kClosed));
        QStringList rowsAsked;
        answers.whileShown = [&](const MessageRequest&) {
            // The message is already in the list when this hook runs, so the box under test is
            // open once the size is one more than its index. With yes, closed, yes the index is 1
            // and the rows are captured at size 2.
            if (answers.messages.size() == closedAt + 1) {
                rowsAsked = w.t.Contents();
            }
        };
        c.act(w);

        // This guards the indexing below: if the expected question never came, the test stops here
        // instead of reading past the end.
        ASSERT_GT(answers.messages.size(), closedAt);
        EXPECT_TRUE(answers.messages[closedAt].text.contains(QString::fromUtf8(c.asked)))
            << answers.messages[closedAt].text.toStdString();
        EXPECT_TRUE(answers.Done());
        EXPECT_EQ(w.t.Contents(), rowsAsked) << "written after the closed question";
        if (!c.writtenBefore) {
            EXPECT_EQ(rowsAsked, rowsBefore);
            EXPECT_EQ(w.Looks(), looksBefore);
        }
        // No case may reach the entitlements door, not even the one where the employee has been
        // created and the offer is then closed.
        EXPECT_TRUE(w.entitlements->calls.isEmpty());
        QFile old(w.dir.filePath("old.txt"));
        // The file exists in the export case alone; elsewhere opening it fails and the check is
        // passed over.
        if (old.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(QString::fromUtf8(old.readAll()), kExistingFile);
        }
        // The answerer is declared after the world and so would be destroyed first. Closing the
        // window here keeps the scripted answers in place while it goes.
        w.window.reset();
    }
}

// While the removal's question is up, another workstation (a second connection on the same file)
// adds what forbids it; the confirmed removal is refused with the window's own message and removes
// nothing.
TEST(ConcurrentRemovalTest, ARemovalConfirmedAfterAnotherWorkstationAddedARecordIsRefused) {
    struct Removal {
        const char* name;
        std::function<void(World&)> prepare;
        std::function<void(Database&)> meanwhile;
        const char* refusal;
    };
    auto record = [](const QString& department, const QString& family, const QString& first, const QString& id,
                     const QString& category) {
        // The returned function runs long after this call has ended, so it captures the strings by
        // copy; references to the temporary arguments would dangle.
        return [=](Database& other) {
            Rows::RecordRow r;
            r.year = "FY2026";
            r.department = department;
            r.familyName = family;
            r.firstName = first;
            r.employeeId = id;
            r.category = category;
            r.date = D(2026, 3, 2);
            Rows::Record(other, r);
        };
    };
    const Removal removals[] = {
        {"an employee",
         [](World& w) {
             w.Open<Employees>(w.services);
             w.ChooseRow("lstDEPARTMENTS", "Admin");
             w.Choose("cboFAMILY_NAME", "Roe");
         },
         record("Admin", "Roe", "Rick", "18", "Meetings"),
         "There are presently 1 attendance records in your database under Rick Roe"},
        {"a department with a record",
         [](World& w) {
             w.Open<Departments>(w.services);
             // The record added for this case names Rick under Empty although he belongs to Admin:
             // it is the department on the record that has to block the removal.
             w.Choose("cboDEPARTMENTS", "Empty");
         },
         record("Empty", "Roe", "Rick", "18", "Meetings"),
         "There are presently 1 attendance records in your database under the department «Empty»"},
        {"a department with an employee",
         [](World& w) {
             w.Open<Departments>(w.services);
             w.Choose("cboDEPARTMENTS", "Empty");
         },
         [](Database& other) { Rows::Employee(other, "FY2026", "Empty", "New", "Nell", "40"); },
         "There are presently 1 employees in your database under the department to be removed"},
        {"a category",
         [](World& w) {
             w.Open<Categories>(w.services);
             w.Choose("cboCATEGORIES", "Meetings");
         },
         record("Admin", "Roe", "Rick", "18", "Meetings"),
         "There are presently 1 attendance records in your database under the category «Meetings»"},
    };
    for (const Removal& c : removals) {
        SCOPED_TRACE(c.name);
        World w;
        c.prepare(w);
        // The second connection is opened on the same file with the same key, after the window has
        // loaded its data, so the window cannot have seen the new row when the removal is pressed.
        const std::shared_ptr<Database> other = Database::Open(w.t.Path(), TempDatabase::Key());
        ScriptedAnswerer answers;
        answers.Click(kYes).Click(kYes);  // the removal's question, then its refusal
        bool added = false;
        answers.whileShown = [&](const MessageRequest&) {
            // The hook runs for both boxes, the question and the refusal. The flag limits the
            // insertion to the first; a second row would spoil the count of 1 in the message and
            // in the final check.
            if (!added) {
                c.meanwhile(*other);
                added = true;
            }
        };
        // The engine's own counter of AUTOINCREMENT keys moves with the other workstation's row.
        auto rows = [&w] {
            QStringList r = w.t.Contents();
            r.removeIf([](const QString& line) { return line.startsWith(QLatin1String("sqlite_sequence")); });
            return r;
        };
        const QStringList before = rows();
        w.Press("cmdREMOVE");

        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_TRUE(answers.messages[1].text.contains(QString::fromUtf8(c.refusal)))
            << answers.messages[1].text.toStdString();
        // Nothing but the other workstation's own row has changed.
        QStringList after = rows();
        // Each earlier row strikes out one matching line, so duplicates are counted properly.
        // Starting from 20 rows, for instance, there must be 21 afterwards, and the one left over
        // is the other workstation's.
        for (const QString& row : before) {
            EXPECT_TRUE(after.removeOne(row)) << "removed: " << row.toStdString();
        }
        EXPECT_EQ(after.size(), 1) << after.join("\n").toStdString();
        w.window.reset();
    }
}

}  // namespace
