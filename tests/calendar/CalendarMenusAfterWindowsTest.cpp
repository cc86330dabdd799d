// The main window's menus once a window it opened has closed: a report, a list, an export and a print
// from the report window, the upkeep windows and the database commands. The window is turned off while
// most of them run, and turning it back on must not bring back any item the rules keep off.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "calendar/SelectionController.h"
#include "categories/CategoriesWindowDoor.h"
#include "categories/EntitlementsWindowDoor.h"
#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "platform/ReportPrinter.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/RecordingPageSink.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"
#include "ui/WindowsToolkit.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// Prints on a recording sink at once, as a printer dialog answered with OK would.
class RecordingPrinter : public ReportPrinter {
public:
    explicit RecordingPrinter(int* jobs) : mJobs(jobs) {}
    std::unique_ptr<PageSink> BeginJob() override {
        ++*mJobs;
        return std::make_unique<RecordingPageSink>(12240, 15840);
    }

private:
    int* mJobs;
};

// What a user finds in the main window's menus: every named item, its caption, whether it shows,
// and whether it can be chosen through the menus that hold it.
QStringList Menus(const Calendar& w) {
    QStringList states;
    for (const QAction* item : w.findChildren<QAction*>()) {
        if (!item->objectName().isEmpty()) {
            states << QStringLiteral("%1 \"%2\" %3 %4")
                          .arg(item->objectName(), item->text(), item->isVisible() ? "shown" : "hidden",
                               CanTrigger(w, item->objectName()) ? "reachable" : "out of reach");
        }
    }
    states.sort();
    return states;
}

// What changed from one look at the menus to the next, one line per item: "was" then "now".
std::string Changes(const QStringList& before, const QStringList& after) {
    QString changes;
    for (const QString& line : before) {
        if (!after.contains(line)) {
            changes += "was " + line + "\n";
        }
    }
    for (const QString& line : after) {
        if (!before.contains(line)) {
            changes += "now " + line + "\n";
        }
    }
    return changes.toStdString();
}

// Once the first modal window opens over the main window, clicks the named controls in it in turn;
// a window that never opens leaves `clicked` false.
struct ClicksInWindow {
    QStringList controls;
    bool clicked = false;
    QString window;
    QTimer watch;

    explicit ClicksInWindow(QStringList names) : controls(std::move(names)) {
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible()) {
                return;
            }
            watch.stop();
            window = modal->objectName();
            clicked = true;
            for (const QString& name : controls) {
                clicked = Click(*modal, name) && clicked;
            }
        });
        if (!controls.isEmpty()) {
            watch.start();
        }
    }
};

// One window a menu item opens, and the clicks that end it.
struct WindowCase {
    const char* item;
    QStringList clicks;  // empty: the command opens no window of its own (it asks through its doors)
    std::function<void(FakePlatform&, ScriptedAnswerer&, const QString& folder)> script;
};

// Sales, with John Doe (the ordinary user JDOE) and one vacation record of his; the year has the
// time-bank categories, so that their submenu is open to both users.
class MenusAfterWindows : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Database& d = db.Db();
        Rows::FiscalYear(d, "2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::SetConfiguration(d, "English", "Yes");
        Rows::User(d, "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
        Rows::User(d, "JDOE", HashPassword("ABCD"), "Doe", "John", "123", "SALES");
        Rows::Department(d, "2026", "SALES");
        Rows::EmployeeRow doe;
        doe.year = "2026";
        doe.department = "SALES";
        doe.familyName = "Doe";
        doe.firstName = "John";
        doe.employeeId = "123";
        doe.hourlyRate = 20;
        Rows::Employee(d, doe);
        Rows::CategoryRow vacation;
        vacation.year = "2026";
        vacation.category = "Vacation";
        vacation.userDefinedName = "Vacation";
        vacation.requireMonitoring = true;
        Rows::Category(d, vacation);
        for (const char* bank : {"Time accumulated", "Time borrowed", "Time claimed", "Time owed"}) {
            Rows::CategoryRow c;
            c.year = "2026";
            c.category = bank;
            c.systemRestricted = true;
            Rows::Category(d, c);
        }
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "SALES";
        r.familyName = "Doe";
        r.firstName = "John";
        r.employeeId = "123";
        r.category = "Vacation";
        r.date = D(2026, 3, 5);
        Rows::Record(d, r);
        platform.clock->Set(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
        Platform::InstallReportPrinterMaker([this] { return std::make_unique<RecordingPrinter>(&printJobs); });
    }
    void TearDown() override { Platform::InstallReportPrinterMaker(nullptr); }

    // The main window as the user logged in finds it, his own record chosen for him, Vacation chosen.
    // An empty user: security is off.
    std::unique_ptr<Calendar> LogIn(const QString& user) {
        ProgramState& g = G();
        g.giRestrictWithPassword = user.isEmpty() ? 0 : -1;
        g.gsUsername = user;
        if (!user.isEmpty() && user != "ADMIN") {
            g.gsDepartment = "SALES";
            g.gsFamilyName = "Doe";
            g.gsFirstName = "John";
            g.gsEmployeeID = "123";
        }
        auto w = std::make_unique<Calendar>();
        w->SetCategoriesDoor(std::make_unique<CategoriesWindowDoor>(*w));
        w->SetEntitlementsDoor(std::make_unique<EntitlementsWindowDoor>(*w));
        w->Form_Load();
        w->show();
        if (user.isEmpty() || user == "ADMIN") {
            Pick(*w, "cboEMPLOYEES", SelectionController::EmployeeEntry("Doe", "John", "123"));
        }
        Pick(*w, "cboCATEGORIES", "Vacation");
        return w;
    }

    // Runs each case from the main window and checks that the menus afterwards are those before it.
    void ExpectMenusKeptAfter(Calendar& w, const std::vector<WindowCase>& cases) {
        const QStringList before = Menus(w);
        for (const WindowCase& c : cases) {
            SCOPED_TRACE(c.item);
            QTemporaryDir folder;
            ScriptedAnswerer answers;
            if (c.script) {
                c.script(platform, answers, folder.path());
            }
            ClicksInWindow window(c.clicks);
            ASSERT_TRUE(Trigger(w, c.item));
            EXPECT_EQ(window.clicked, !c.clicks.isEmpty()) << window.window.toStdString();
            EXPECT_TRUE(answers.Done());
            EXPECT_TRUE(w.isEnabled());
            EXPECT_EQ(Modal::OpenCount(), 0);
            EXPECT_EQ(Changes(before, Menus(w)), "");
        }
    }

    TempDatabase db;
    FakePlatform platform;
    int printJobs = 0;
};

const QStringList kReportExit{"cmdExit"};

// Export to a new file in the case's folder, then leave the report window.
void ExportAnswer(FakePlatform& platform, ScriptedAnswerer&, const QString& folder) {
    platform.dialog->files.push_back(folder + "/report.txt");
}

}  // namespace

TEST_F(MenusAfterWindows, AnOrdinaryUsersMenusStayAsTheRulesGiveThemAfterEveryWindow) {
    auto w = LogIn("JDOE");
    // What the rules keep from him, and what they leave him, before any window opens.
    for (const char* item :
         {"mnuReportsGlobalYTD", "mnuReportsGlobalListAll", "mnuReportsGlobalAbsenteismCost",
          "mnuReportsIndividualAbsenteismCost", "mnuReportsSpecificCategoryALL", "mnuReportsMonthlyListSpecificEmpl",
          "mnuReportsMtlyListOneEmplOneCateg", "mnuReportsGlobalTimeBankStats", "mnuReportsExtractAll",
          "mnuFileUpdateDepartments", "mnuDatabaseBackUp"}) {
        EXPECT_FALSE(CanTrigger(*w, item)) << item;
    }
    for (const char* item : {"mnuReportsIndividualYTD", "mnuReportsSpecificCategoryEmployee",
                             "mnuReportsIndividualTimeBankStats", "mnuSecurityChangePassword"}) {
        EXPECT_TRUE(CanTrigger(*w, item)) << item;
    }

    const auto noTimeBankRecord = [](FakePlatform&, ScriptedAnswerer& answers, const QString&) { answers.Click("OK"); };
    ExpectMenusKeptAfter(*w, {
                                 {"mnuReportsIndividualYTD", kReportExit, nullptr},
                                 {"mnuReportsIndividualListAll", kReportExit, nullptr},
                                 {"mnuReportsSpecificCategoryEmployee", kReportExit, nullptr},
                                 {"mnuReportsIndividualYTD", {"cmdExportResults", "cmdExit"}, ExportAnswer},
                                 {"mnuReportsIndividualListAll", {"cmdPrintReport", "cmdExit"}, nullptr},
                                 {"mnuReportsIndividualTimeBankStats", {}, noTimeBankRecord},
                                 {"mnuSecurityChangePassword", {"cmdCancel"}, nullptr},
                             });
    EXPECT_EQ(printJobs, 1);
}

TEST_F(MenusAfterWindows, TheAdministratorsMenusStayAsTheRulesGiveThemAfterEveryWindow) {
    auto w = LogIn("ADMIN");
    // No month is zoomed: the monthly reports stay out of his reach, whatever else he may run.
    for (const char* item : {"mnuReportsMonthlyListAllEmpl", "mnuReportsMtlyListAllEmplOneCateg"}) {
        EXPECT_FALSE(CanTrigger(*w, item)) << item;
    }
    for (const char* item : {"mnuReportsGlobalYTD", "mnuReportsGlobalAbsenteismCost", "mnuReportsSpecificCategoryALL",
                             "mnuReportsExtractAll", "mnuDatabaseBackUp"}) {
        EXPECT_TRUE(CanTrigger(*w, item)) << item;
    }

    const auto cancelDialog = [](FakePlatform& platform, ScriptedAnswerer&, const QString&) {
        platform.dialog->files.push_back(std::nullopt);
    };
    const auto notConnected = [](FakePlatform& platform, ScriptedAnswerer& answers, const QString&) {
        platform.dialog->files.push_back(std::nullopt);
        answers.Click("OK");  // the connection was not completed
    };
    ExpectMenusKeptAfter(*w, {
                                 {"mnuReportsGlobalYTD", kReportExit, nullptr},
                                 {"mnuReportsGlobalAbsenteismCost", kReportExit, nullptr},
                                 {"mnuReportsGlobalListAll", kReportExit, nullptr},
                                 {"mnuReportsExtractAll", {"cmdExportResults", "cmdExit"}, ExportAnswer},
                                 {"mnuReportsGlobalYTD", {"cmdPrintReport", "cmdExit"}, nullptr},
                                 {"mnuSecurityUserAndPasswordsList", kReportExit, nullptr},
                                 {"mnuFileUpdateFiscalYears", {"cmdEXIT"}, nullptr},
                                 {"mnuFileUpdateDepartments", {"cmdEXIT"}, nullptr},
                                 {"mnuFileUpdateEmployees", {"cmdEXIT"}, nullptr},
                                 {"mnuFileUpdateCategories", {"cmdEXIT"}, nullptr},
                                 {"mnuFileUpdateEmployeeEntitlements", {"cmdEXIT"}, nullptr},
                                 {"mnuDatabaseBackUp", {}, cancelDialog},
                                 {"mnuDatabaseAdditionalDatabase", {}, cancelDialog},
                                 {"mnuFileConnectToDatabase", {}, notConnected},
                             });
    EXPECT_EQ(printJobs, 1);
}

// Picking dates for new records locks the File, View, Reports and Help menus; a command of the menus
// left open turns the window off and on again, and the lock stays until the picking ends.
TEST_F(MenusAfterWindows, APickingModeKeepsItsMenusLockedAfterACommandOfTheOthers) {
    auto w = LogIn("ADMIN");
    ASSERT_TRUE(Click(*w, "cmdCREATE_RECORDS"));
    ASSERT_FALSE(CanTrigger(*w, "mnuReportsGlobalYTD"));
    const auto cancelDialog = [](FakePlatform& platform, ScriptedAnswerer&, const QString&) {
        platform.dialog->files.push_back(std::nullopt);
    };
    ExpectMenusKeptAfter(*w, {
                                 {"mnuDatabaseBackUp", {}, cancelDialog},
                                 {"mnuSecurityChangePassword", {"cmdCancel"}, nullptr},
                             });
    ASSERT_TRUE(Click(*w, "cmdCANCEL"));
    EXPECT_TRUE(CanTrigger(*w, "mnuReportsGlobalYTD"));
}

// With security off nothing is kept from the user but what the selection and the view decide: no
// month zoomed, no monthly report; a month zoomed, the monthly reports and no other database.
TEST_F(MenusAfterWindows, WithSecurityOffTheMonthlyReportsFollowTheZoomAfterEveryWindow) {
    db.Db().Execute(QStringLiteral("UPDATE Configuration SET RestrictWithPassword = 'No'"));
    auto w = LogIn("");
    EXPECT_FALSE(CanTrigger(*w, "mnuReportsMonthlyListAllEmpl"));
    EXPECT_FALSE(CanTrigger(*w, "mnuReportsMtlyListOneEmplOneCateg"));
    EXPECT_FALSE(CanTrigger(*w, "mnuSecurityChangePassword"));
    EXPECT_TRUE(CanTrigger(*w, "mnuReportsSpecificCategoryALL"));
    ExpectMenusKeptAfter(*w, {
                                 {"mnuReportsGlobalYTD", kReportExit, nullptr},
                                 {"mnuReportsSpecificCategoryALL", {"cmdPrintReport", "cmdExit"}, nullptr},
                                 {"mnuFileUpdateDepartments", {"cmdEXIT"}, nullptr},
                             });

    ASSERT_TRUE(Click(*w, "imgZoomOnMonth_2"));
    for (const char* item : {"mnuReportsMonthlyListAllEmpl", "mnuReportsMonthlyListSpecificEmpl",
                             "mnuReportsMtlyListAllEmplOneCateg", "mnuReportsMtlyListOneEmplOneCateg"}) {
        EXPECT_TRUE(CanTrigger(*w, item)) << item;
    }
    EXPECT_FALSE(CanTrigger(*w, "mnuFileConnectToDatabase"));
    ExpectMenusKeptAfter(*w, {
                                 {"mnuReportsMonthlyListAllEmpl", kReportExit, nullptr},
                                 {"mnuReportsMtlyListOneEmplOneCateg", {"cmdExportResults", "cmdExit"}, ExportAnswer},
                                 {"mnuReportsIndividualYTD", kReportExit, nullptr},
                             });
    EXPECT_EQ(printJobs, 1);
}

// A database without any fiscal year: the menus keep the state they were built with, the connection
// to another database answered No included.
TEST(MenusWithoutAFiscalYear, StayAsBuiltAfterAConnectionLeftUnmade) {
    TempDatabase db;
    FakePlatform platform;
    G().gsLanguage = QStringLiteral("English");
    G().giRestrictWithPassword = 0;
    Rows::SetConfiguration(db.Db(), "English", "No");
    platform.clock->Set(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
    Calendar w;
    w.Form_Load();
    w.show();
    ASSERT_TRUE(G().gsFiscalYear.isEmpty());
    const QStringList before = Menus(w);
    EXPECT_FALSE(CanTrigger(w, "mnuReportsMonthlyListAllEmpl"));
    EXPECT_FALSE(CanTrigger(w, "mnuReportsGlobalYTD"));

    ScriptedAnswerer answers;
    platform.dialog->files.push_back(std::nullopt);
    answers.Click("OK");  // the connection was not completed
    ASSERT_TRUE(Trigger(w, "mnuFileConnectToDatabase"));
    EXPECT_TRUE(answers.Done());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(Changes(before, Menus(w)), "");
}
