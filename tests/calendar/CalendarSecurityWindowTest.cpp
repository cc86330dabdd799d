/*
 * Drives the main calendar window through its security commands: the switch that turns password
 * protection on and off, the list of users, and the refusal an ordinary user gets. A test writes
 * its rows, calls Load, queues the answers to the coming message boxes and only then triggers a
 * command, because the boxes are answered while the command runs. Outcomes are read from the menu
 * items, the Configuration table and the global state behind G(). Several tests also check that
 * the window is enabled again and no override cursor is left behind.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "calendar/CalendarCommands.h"
#include "core/DayNumbers.h"
#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "reports/ReportGrid.h"
#include "reports/generators/ListOfUsers.h"
#include "security/SecurityRights.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/ReportsProbe.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"
#include "ui/WindowsToolkit.h"

namespace {

class CalendarSecurityWindow : public ::testing::Test {
protected:
    // No Configuration row is written here. Each test adds the one it needs, and the test of the
    // list before security was ever on depends on there being none. The clock stands inside the
    // fiscal year.
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Rows::FiscalYear(db.Db(), "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
        platform.clock->Set(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
    }

    // Form_Load is called by hand, so whatever the window is to read at start must be in the
    // database and in G() before this call.
    std::unique_ptr<Calendar> Load() {
        auto w = std::make_unique<Calendar>();
        w->Form_Load();
        return w;
    }

    // Reads the stored value, so a test can tell a setting that was saved from one that changed
    // only in G().
    QString Restrict() { return db.Scalar("SELECT RestrictWithPassword FROM Configuration").toString(); }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
};

}  // namespace

TEST_F(CalendarSecurityWindow, TheItemSwitchesSecurityOnAndOffAndItsCaptionFollows) {
    Rows::SetConfiguration(db.Db(), "English", "No");
    auto w = Load();
    // The same QAction is kept for the whole test; its caption is rewritten in place at each
    // switch.
    QAction* item = w->MenuAction("mnuSecurityActivateDeactivate");
    ASSERT_EQ(item->text(), "Activate");

    answers.Click("Yes").Click("OK");  // the first-time warning, the administrator's ID and password
    Trigger(*w, "mnuSecurityActivateDeactivate");
    EXPECT_EQ(item->text(), "Deactivate");
    EXPECT_EQ(Restrict(), "Yes");
    EXPECT_TRUE(w->MenuAction("mnuSecurityChangePassword")->isEnabled()) << "the menus follow";
    // Zero here and an enabled window show that the command released what it held while its
    // dialogs were open.
    EXPECT_EQ(CalendarProbe(*w).Variables().miOperationInProgress, 0);
    EXPECT_TRUE(w->isEnabled());

    // Answering No to the question must leave both the caption and the stored value as they were.
    answers.Click("No");
    Trigger(*w, "mnuSecurityActivateDeactivate");
    EXPECT_EQ(item->text(), "Deactivate");
    EXPECT_EQ(Restrict(), "Yes");

    answers.Click("Yes");
    Trigger(*w, "mnuSecurityActivateDeactivate");
    EXPECT_EQ(item->text(), "Activate");
    EXPECT_EQ(Restrict(), "No");
    EXPECT_EQ(G().giRestrictWithPassword, 0);

    // In French the next activation asks the administrator's password, and a wrong one changes nothing.
    G().gsLanguage = "French";
    // Setting the language in G() does not touch the captions by itself; this call rewrites them,
    // and the assertion makes sure the French part starts from the switched-off state.
    Services(*w).UpdateMenuProperties();
    ASSERT_EQ(item->text(), "Activer");
    // The wrong password is followed by a refusal box, which takes the extra OK. The accepted one
    // below needs no further answer.
    answers.LogIn("", "WRONG").Click("OK");
    Trigger(*w, "mnuSecurityActivateDeactivate");
    EXPECT_EQ(answers.messages.last().title, QString::fromUtf8("Opération refusée!..."));
    EXPECT_EQ(item->text(), "Activer");
    answers.LogIn("", "initial123");
    Trigger(*w, "mnuSecurityActivateDeactivate");
    EXPECT_EQ(item->text(), QString::fromUtf8("Désactiver"));
    EXPECT_EQ(Restrict(), "Yes");
}

TEST_F(CalendarSecurityWindow, TheListOfUsersShowsInTheReportWindowWithoutSubTitleOrHint) {
    Rows::SetConfiguration(db.Db(), "English", "Yes");
    Rows::User(db.Db(), "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    Rows::User(db.Db(), "ATREMBLAY", HashPassword("ABCD"), "Tremblay", "Anne", "E-1", "Sales");
    auto w = Load();

    // Set inside the timer's callback, so that the test can tell afterwards that the checks in
    // there really ran.
    bool shown = false;
    // The report is modal, so Trigger returns only once it is closed. The zero timer is queued
    // first and fires in the report's own event loop, where it inspects the window and then clicks
    // cmdExit to let Trigger go on.
    QTimer::singleShot(0, qApp, [&] {
        auto* report = qobject_cast<Reports*>(QApplication::activeModalWidget());
        ASSERT_NE(report, nullptr);
        shown = true;
        EXPECT_EQ(report->findChild<QLineEdit*>("txtTitle")->text(),
                  "List of employees and their corresponding User IDs and passwords");
        EXPECT_FALSE(report->findChild<QLineEdit*>("txtSubTitle")->isVisible());
        EXPECT_FALSE(report->findChild<QLabel*>("lblCustomizeTitles")->isVisible());
        EXPECT_FALSE(report->findChild<QLabel*>("imgCustomizeTitles")->isVisible());
        const ReportGrid& grid = ReportsProbe(*report).Grid();
        EXPECT_EQ(grid.FixedRows(), 1);
        EXPECT_EQ(grid.Rows(), 4);
        // Rows and columns count from 0 and row 0 is the fixed one. The leading space is part of
        // the cell's text.
        EXPECT_EQ(grid.CellAt(2, 2).text, " ATREMBLAY");
        // Encoded Argon2 hashes start with this prefix, so searching every cell, the fixed row
        // included, finds a hash in whatever column it might appear.
        for (int r = 0; r < grid.Rows(); ++r) {
            for (int c = 0; c < grid.Cols(); ++c) {
                EXPECT_FALSE(grid.CellAt(r, c).text.contains("$argon2")) << "never a hash";
            }
        }
        Click(report, "cmdExit");
    });
    Trigger(*w, "mnuSecurityUserAndPasswordsList");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CalendarSecurityWindow, TheListOfUsersBeforeSecurityWasEverOnCannotBeGenerated) {
    // With neither a configuration nor a user stored, the command finds no record and reports
    // error 3021 instead of opening the report.
    auto w = Load();
    answers.Click("OK");
    Trigger(*w, "mnuSecurityUserAndPasswordsList");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Sorry!...");
    // The message ends with the query itself. Taking it from ListOfUsersQuery keeps this
    // expectation in step when the query changes.
    EXPECT_EQ(answers.messages[0].text,
              "The selected report cannot be generated for the following reason:\r\n\r\n3021: No current record.\r\n" +
                  ListOfUsersQuery());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {

// What a user sees of the main window's menus: each item's caption, whether it shows and whether it
// can be chosen.
QStringList MenuStates(const Calendar& w) {
    // One line per named action, the two flags written as 0 or 1: a visible but disabled item ends
    // in "1 0". Actions without an object name are left out because a difference in them could not
    // be traced to an item. Sorting makes two snapshots comparable whatever order findChildren
    // returns.
    QStringList states;
    for (const QAction* item : w.findChildren<QAction*>()) {
        if (!item->objectName().isEmpty()) {
            states << QStringLiteral("%1 %2 %3 %4")
                          .arg(item->objectName(), item->text())
                          .arg(item->isVisible())
                          .arg(item->isEnabled());
        }
    }
    states.sort();
    return states;
}

}  // namespace

// Each command for the administrator, called directly and not through its menu item, refuses an
// ordinary user with the one refusal message and does nothing else: no window opens, nothing is
// written, the menus, the window and the pointer stay as they were.
TEST_F(CalendarSecurityWindow, EveryAdministratorCommandCalledDirectlyRefusesAnOrdinaryUser) {
    Rows::SetConfiguration(db.Db(), "English", "Yes");
    Rows::User(db.Db(), "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    Rows::User(db.Db(), "JDOE", HashPassword("ABCD"), "Doe", "John", "123", "SALES");
    // The user is in place before Load, so the window starts as it would for him. The assertion
    // below guards the premise: without an ordinary user the refusals would prove nothing.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JDOE";
    auto w = Load();
    ASSERT_TRUE(IsOrdinaryUser());

    int commands = 0;
    // The commands come from the program's own table, so a row newly flagged administratorOnly is
    // covered without a change here.
    for (const MenuCommand& row : MenuCommands()) {
        if (row.command == nullptr || !row.administratorOnly) {
            continue;
        }
        SCOPED_TRACE(row.name);
        ++commands;
        // The snapshots are taken anew for each command, so a difference is charged to the command
        // named in the trace and not to an earlier one.
        const QStringList contents = db.Contents();
        const QStringList menus = MenuStates(*w);
        const CalendarVariables before = CalendarProbe(*w).Variables();
        // A window the command opens ends the test's wait on it at once, and fails the test.
        QTimer opened;
        // A local timer dies with its round of the loop. If the command returns without running an
        // event loop, the timer never fires and cannot close something in the next round.
        opened.setSingleShot(true);
        QObject::connect(&opened, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a window opened: " << modal->objectName().toStdString();
                modal->close();
            }
        });
        opened.start(0);

        // A new answerer for each command starts with an empty message list, so the size of 1
        // below means exactly one box from this command.
        ScriptedAnswerer box;
        box.Click("OK");
        row.command(*w, w.get());

        ASSERT_EQ(box.messages.size(), 1);
        EXPECT_EQ(box.messages[0].title, "Action not authorized!...");
        EXPECT_EQ(box.messages[0].text, "This action is restricted to the system administrator!");
        EXPECT_EQ(box.messages[0].picture, kPictureAshamed);
        EXPECT_EQ(Modal::OpenCount(), 0);
        EXPECT_EQ(db.Contents(), contents);
        EXPECT_EQ(MenuStates(*w), menus);
        EXPECT_EQ(CalendarProbe(*w).Variables().miOperationInProgress, before.miOperationInProgress);
        EXPECT_EQ(Services(*w).mlZoomFirstDate(), 0);
        EXPECT_EQ(CalendarProbe(*w).Variables().miZoomDisabled, before.miZoomDisabled);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(G().giRestrictWithPassword, -1);
        EXPECT_EQ(G().gsUsername, "JDOE");
    }
    // Guards against a loop that skipped every row, which would otherwise pass without checking
    // anything.
    EXPECT_GE(commands, 4) << "the fiscal years, the holidays, the security switch and the list of users";
}
