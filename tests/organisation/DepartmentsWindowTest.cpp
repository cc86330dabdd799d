/*
 * Works the Departments window through its real widgets, found by object name, on a temporary
 * database. Message boxes are answered from a queue in ScriptedAnswerer, which must be filled
 * before the click that needs it, because a command runs to its end inside that click. Removal
 * acts on the picked department. Editing takes two clicks on cmdEDIT: the first opens edit mode,
 * the second checks, asks and commits. The tests compare the texts shown, the stored rows and
 * G().giDepartmentsChanged, which is -1 after a stored change and stays 0 when nothing was
 * written.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "organisation/Departments.h"
#include "support/DepartmentsProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/WindowDriver.h"

namespace {

qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

class DepartmentsWindowTest : public ::testing::Test {
protected:
    // The window takes its fiscal year from these globals, so they have to agree with the FY2026
    // row stored below. The flags use -1 for true: giFiscalYearActive is -1 for an open year and 0
    // for a closed one.
    void SetUp() override {
        ProgramState& g = G();
        g.gsLanguage = QStringLiteral("English");
        g.gsFiscalYear = QStringLiteral("FY2026");
        g.glFiscalYearStartDate = D(2026, 1, 1);
        g.glFiscalYearEndDate = D(2026, 12, 31);
        g.giFiscalYearActive = -1;
        Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::FiscalYear(t.Db(), "FY2025", D(2025, 1, 1), D(2025, 12, 31));
    }

    // Not part of SetUp, because the window reads the department list while it opens. A test first
    // plants its rows and chooses the language, then calls this.
    Departments& Open() {
        window = std::make_unique<Departments>(services);
        window->show();
        return *window;
    }

    // Reports a missing widget with EXPECT, since ASSERT can be used only in functions that return
    // void, and this one returns the pointer.
    template <typename T = QWidget>
    T* Get(const QString& name) {
        auto* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QComboBox* Box() { return Get<QComboBox>("cboDEPARTMENTS"); }
    QLineEdit* Group(int k) { return Get<QLineEdit>(QStringLiteral("txtGROUP_%1").arg(k)); }
    QLineEdit* Minimum(int k) { return Get<QLineEdit>(QStringLiteral("txtMINIMUM_STAFF_%1").arg(k)); }
    // Asks for the state relative to the window, so the answer concerns the control and the
    // containers between them and does not change if the window itself is disabled.
    bool Enabled(const char* name) { return Get(QString::fromLatin1(name))->isEnabledTo(window.get()); }
    bool InstructionsShown() { return Get(QStringLiteral("txtEDIT_INSTRUCTIONS"))->isVisibleTo(window.get()); }
    // Through the driver: a hidden or disabled button fails the test instead of running its handler.
    void Click(const char* name) { ::Click(*window, QString::fromLatin1(name)); }
    // Setting the index in code does not emit activated(), which Qt keeps for a choice made by the
    // user, so the signal is sent by hand. The search is exact in case and fails the test when the
    // name is not listed, instead of selecting index -1.
    void Pick(const QString& name) {
        const int index = Box()->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << name.toStdString();
        Box()->setCurrentIndex(index);
        emit Box()->activated(index);
    }
    // Empties the box first, so what it holds afterwards comes from the typed text alone.
    void Type(QLineEdit* box, const QString& text) {
        box->clear();
        TypeText(box, text);
    }
    void SetGroup(int k, const QString& name, const QString& minimum) {
        Group(k)->setText(name);
        Minimum(k)->setText(minimum);
    }
    // The binary collation makes the name match letter for letter, so a row stored in another case
    // is not mistaken for the expected one. The column name is put into the text because SQL
    // cannot bind it.
    QString Stored(const QString& field, const QString& department) {
        return t
            .Scalar(QStringLiteral("SELECT %1 FROM Departments WHERE FiscalYear = 'FY2026' AND Department = ? "
                                   "COLLATE BINARY")
                        .arg(field),
                    {department})
            .toString();
    }
    int DepartmentRows() { return t.Scalar("SELECT count(*) FROM Departments WHERE FiscalYear = 'FY2026'").toInt(); }

    FakePlatform platform;
    TempDatabase t;
    StandInCalendar services;
    // Declared last and so destroyed first, while the services, the database and the platform it
    // was built on still exist.
    std::unique_ptr<Departments> window;
};

TEST_F(DepartmentsWindowTest, OpensOnTheYearsDepartmentsAndLoadsAPick) {
    Rows::Department(t.Db(), "FY2026", "Sales", {"Cashiers", "Stock", "Floor"}, {2, 1, 3});
    Rows::Department(t.Db(), "FY2025", "Archive");
    Rows::Department(t.Db(), "FY2026", "Shipping", {"Drivers"}, {4});
    Departments& w = Open();
    EXPECT_EQ(w.windowTitle(), "Create, modify, remove departments");
    EXPECT_EQ(Get<QLabel>("lblFISCAL_YEAR")->text(), "Fiscal Year: FY2026");
    EXPECT_TRUE(Get("lblGROUPS_ENGLISH")->isVisibleTo(&w));
    EXPECT_FALSE(Get("lblGROUPS_FRENCH")->isVisibleTo(&w));
    ASSERT_EQ(Box()->count(), 2);
    EXPECT_EQ(Box()->itemText(0), "Sales");
    EXPECT_EQ(Box()->itemText(1), "Shipping");
    // With nothing picked the window can create but not edit or remove; a pick turns all three
    // round.
    EXPECT_TRUE(Enabled("cmdCREATE"));
    EXPECT_FALSE(Enabled("cmdEDIT"));
    EXPECT_FALSE(Enabled("cmdREMOVE"));

    Pick("Sales");
    EXPECT_EQ(Group(3)->text(), "Floor");
    EXPECT_EQ(Minimum(3)->text(), "3");
    EXPECT_EQ(Group(4)->text(), "");
    EXPECT_FALSE(Enabled("cmdCREATE"));
    EXPECT_TRUE(Enabled("cmdEDIT"));
    EXPECT_TRUE(Enabled("cmdREMOVE"));

    // Unsaved text must not survive the next pick.
    Group(1)->setText("changed");
    Pick("Shipping");  // only the second department's stored values
    EXPECT_EQ(Group(1)->text(), "Drivers");
    // Shipping has one group, so the second box must be emptied and not keep "Stock" from Sales.
    EXPECT_EQ(Group(2)->text(), "");
    EXPECT_EQ(DepartmentsProbe(w).SelectedDepartment(), "Shipping");

    // Cancel empties the boxes and drops the pick, but the list keeps both departments.
    Click("cmdCANCEL");
    EXPECT_EQ(Box()->currentText(), "");
    EXPECT_EQ(Group(1)->text(), "");
    EXPECT_EQ(Box()->count(), 2);
    EXPECT_TRUE(Enabled("cmdCREATE"));
    EXPECT_FALSE(Enabled("cmdEDIT"));
}

TEST_F(DepartmentsWindowTest, FrenchCaptionsAndTheFrenchExplanation) {
    // Set before the window opens, so the captions are already chosen in French.
    G().gsLanguage = QStringLiteral("French");
    Departments& w = Open();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Création, modification, annulation de départements"));
    EXPECT_EQ(Get<QLabel>("lblFISCAL_YEAR")->text(), QString::fromUtf8("Année fiscale: FY2026"));
    EXPECT_EQ(Get<QPushButton>("cmdEXIT")->text(), "Quitter");
    EXPECT_TRUE(Get("lblGROUPS_FRENCH")->isVisibleTo(&w));
    EXPECT_FALSE(Get("lblGROUPS_ENGLISH")->isVisibleTo(&w));
}

TEST_F(DepartmentsWindowTest, BoxesFilterTypedAndPastedText) {
    Open();
    // The apostrophe becomes a backquote, and the double quote, percent sign, bar, ampersand and
    // number sign are dropped, which leaves O`Neils.
    Type(Box()->lineEdit(), "O'Neil\"%|&#s");
    EXPECT_EQ(Box()->currentText(), "O`Neils");
    Type(Group(2), "A'b#");
    EXPECT_EQ(Group(2)->text(), "A`b");
    // Minimums take digits only: "1a2" ends as "12".
    for (int k : {1, 5, 6, 8}) {
        Type(Minimum(k), "1a2");
        EXPECT_EQ(Minimum(k)->text(), "12") << k;
    }
    // Arrives in one piece and not key by key, so the filter has to clean whole strings as well.
    Group(3)->insert("x%y");  // pasted
    EXPECT_EQ(Group(3)->text(), "xy");
}

TEST_F(DepartmentsWindowTest, CreateConfirmsStoresPackedAndReloads) {
    ScriptedAnswerer answers;
    Open();
    Box()->setEditText("  Retail ");
    // Boxes 2 and 5 are filled on purpose with gaps: they must be stored as Group1 and Group2.
    SetGroup(2, " Cashiers ", "2");
    SetGroup(5, "Stock", "1");
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 2);
    // The question repeats the boxes as typed, blanks included, while the stored values checked
    // below are trimmed.
    EXPECT_EQ(answers.messages[0].text,
              "Do you wish to create the following department and groups?\r\n\r\nDepartment:   Retail \r\n"
              " -  Cashiers  .... 2 min. staff\r\n - Stock .... 1 min. staff\r\n");
    EXPECT_EQ(answers.messages[1].text, "The new department has been added to your database!");
    EXPECT_EQ(Stored("Group1", "Retail"), "Cashiers");
    EXPECT_EQ(Stored("Group2", "Retail"), "Stock");
    EXPECT_EQ(Stored("MinimumGroup2", "Retail"), "1");
    EXPECT_EQ(Stored("Group3", "Retail"), "");
    EXPECT_EQ(Stored("Active", "Retail"), "1");
    EXPECT_EQ(G().giDepartmentsChanged, -1);
    // The list was read again and holds the new department, but nothing is selected and the boxes
    // are empty for the next entry.
    EXPECT_EQ(Box()->count(), 1);
    EXPECT_EQ(Box()->currentText(), "");
    EXPECT_EQ(Group(2)->text(), "");
}

TEST_F(DepartmentsWindowTest, CreateRefusalsWriteNothing) {
    Rows::Department(t.Db(), "FY2026", "SALES");
    Rows::Department(t.Db(), "FY2025", "Stock");
    ScriptedAnswerer answers;
    Open();

    // A name used in the year but for case and blanks.
    Box()->setEditText(" sales ");
    answers.Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
    EXPECT_EQ(DepartmentRows(), 1);
    EXPECT_EQ(Box()->currentText(), " sales ");  // the window keeps what was typed

    // No to the confirmation: nothing written, the boxes kept.
    Box()->setEditText("Stock");  // another year's name is free
    // The group is there to show that a No keeps everything that was typed, not just the name.
    SetGroup(1, "A", "1");
    answers.Click("No");
    Click("cmdCREATE");
    EXPECT_EQ(DepartmentRows(), 1);
    EXPECT_EQ(Group(1)->text(), "A");

    // A minimum beyond the field: the write's failure, nothing stored, the window emptied.
    Minimum(1)->setText("40000");
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    EXPECT_EQ(answers.messages.last().text,
              "The department you just specified could not be added to your database!\r\n\r\nPlease try again!");
    EXPECT_EQ(DepartmentRows(), 1);
    EXPECT_EQ(Box()->currentText(), "");
    EXPECT_EQ(G().giDepartmentsChanged, 0);
}

TEST_F(DepartmentsWindowTest, RemovalRefusesRecordsFirstThenEmployees) {
    Rows::Department(t.Db(), "FY2026", "Sales");
    Rows::EmployeeRow e;
    e.year = "FY2026";
    e.department = "Sales";
    e.familyName = "Doe";
    // An employee who is no longer active still blocks the removal.
    e.active = false;
    Rows::Employee(t.Db(), e);
    Rows::RecordRow r;
    r.year = "FY2026";
    r.department = "Sales";
    r.date = D(2026, 5, 4);
    Rows::Record(t.Db(), r);
    ScriptedAnswerer answers;
    Open();
    Pick("Sales");
    Box()->setEditText("overtyped");  // the picked department is the one removed

    // A record and an employee both stand in the way at this point; the message about the record
    // must come first.
    answers.Click("OK");
    Click("cmdREMOVE");
    EXPECT_EQ(answers.messages.last().text,
              QString::fromUtf8("There are presently 1 attendance records in your database under the department "
                                "«Sales» and the current fiscal year! As a result you will not be able to "
                                "modify/remove this department until all those records have been removed!"));
    // Leaves the employee as the one remaining obstacle, so the same click now gets past the
    // records check.
    t.Db().Execute("DELETE FROM AttendanceRecords");
    answers.Click("OK");
    Click("cmdREMOVE");
    EXPECT_TRUE(
        answers.messages.last().text.startsWith("There are presently 1 employees in your database under the "
                                                "department to be removed!"));
    t.Db().Execute("DELETE FROM Employees WHERE FamilyName = 'Doe'");
    answers.Click("Yes").Click("OK");
    Click("cmdREMOVE");
    // The question names the picked Sales, although the box still reads "overtyped".
    EXPECT_EQ(answers.messages[answers.messages.size() - 2].text,
              "Do you really wish to remove Sales from your database?");
    EXPECT_EQ(answers.messages.last().text, "The selected department has been removed!");
    EXPECT_EQ(DepartmentRows(), 0);
    EXPECT_EQ(Box()->count(), 0);
    EXPECT_EQ(G().giDepartmentsChanged, -1);
}

TEST_F(DepartmentsWindowTest, ADepartmentGoneSincePickIsNotRemoved) {
    Rows::Department(t.Db(), "FY2026", "Sales");
    ScriptedAnswerer answers;
    Open();
    Pick("Sales");
    // Changes the row behind the window's back. The window still holds "Sales", so the question is
    // asked as usual, and the delete then finds no such row.
    t.Db().Execute("UPDATE Departments SET Department = 'Renamed' WHERE FiscalYear = 'FY2026'");
    answers.Click("Yes").Click("OK");
    Click("cmdREMOVE");
    EXPECT_EQ(answers.messages.last().title, "An error has occured!...");
    // The renamed department must still be there.
    EXPECT_EQ(DepartmentRows(), 1);
    EXPECT_EQ(G().giDepartmentsChanged, 0);
}

TEST_F(DepartmentsWindowTest, EditAsksInOrderAndCommitsTheBoxes) {
    Rows::Department(t.Db(), "FY2026", "Sales", {"A", "B", "C"}, {1, 2, 3});
    Rows::Department(t.Db(), "FY2026", "Shipping");
    Rows::EmployeeRow e;
    e.year = "FY2026";
    e.department = "Sales";
    e.familyName = "Doe";
    // Of the three groups only B is carried by an employee. The refusal and the group question
    // below depend on that, while A and C can change without either.
    e.groupName = "B";
    Rows::Employee(t.Db(), e);
    ScriptedAnswerer answers;
    Departments& w = Open();
    Pick("Sales");

    // Opens edit mode without a question or a write. Removal is blocked until the edit is over.
    Click("cmdEDIT");  // first click
    EXPECT_TRUE(DepartmentsProbe(w).EditMode());
    EXPECT_TRUE(InstructionsShown());
    EXPECT_FALSE(Enabled("cmdREMOVE"));
    EXPECT_TRUE(answers.messages.isEmpty());

    // Removing B, which an employee carries: refused, the stored boxes come back.
    Group(2)->clear();
    // A second change beside the refused one. It has to be taken back as well, which the check of
    // box 3 shows.
    Group(3)->setText("C2");
    answers.Click("OK");
    Click("cmdEDIT");
    EXPECT_TRUE(answers.messages.last().text.startsWith(
        "There are presently 1 employees in your database under the following group: B!"));
    EXPECT_EQ(Group(2)->text(), "B");
    EXPECT_EQ(Group(3)->text(), "C");
    EXPECT_TRUE(InstructionsShown());
    EXPECT_TRUE(Enabled("cmdREMOVE"));  // the next click is a first one
    EXPECT_EQ(Stored("Group2", "Sales"), "B");

    // A duplicate rename is refused right after the records check.
    Click("cmdEDIT");
    // Differs from the listed Shipping in case only, which is enough for a refusal. Unlike the
    // refusal before it, this one keeps edit mode, so the next click is again a second one.
    Box()->setEditText("shipping");
    answers.Click("OK");
    Click("cmdEDIT");
    EXPECT_EQ(answers.messages.last().title, "Unable to proceed!...");
    EXPECT_TRUE(DepartmentsProbe(w).EditMode());

    // Group question, then the department question, then the confirmation; No stops it all.
    Box()->setEditText("Retail");
    Group(1)->setText("A2");  // no employee: no question
    Group(2)->setText("B2");
    const int before = answers.messages.size();
    // Yes to the group question and No to the department question. Two messages and no more prove
    // that the confirmation was never reached.
    answers.Click("Yes").Click("No");
    Click("cmdEDIT");
    ASSERT_EQ(answers.messages.size(), before + 2);
    EXPECT_TRUE(answers.messages[before].text.contains("under the following group: B!"));
    EXPECT_TRUE(answers.messages[before].text.contains("new GROUP name: B2"));
    EXPECT_TRUE(answers.messages[before + 1].text.contains("new DEPARTMENT name: Retail"));
    EXPECT_EQ(Stored("Group1", "Sales"), "A");

    // Edit mode has outlasted the No, so this click goes straight to the questions: group,
    // department, confirmation, and then the OK for the result.
    answers.Click("Yes").Click("Yes").Click("Yes").Click("OK");
    Click("cmdEDIT");
    EXPECT_TRUE(answers.messages[answers.messages.size() - 2].text.startsWith(
        "Proceed with the following modification(s)?\r\n\r\nDepartment: Retail\r\n - A2 .... 1 min. staff\r\n"));
    EXPECT_EQ(answers.messages.last().text, "The modifications to the selected department/groups have been processed!");
    EXPECT_EQ(Stored("Group2", "Retail"), "B2");
    EXPECT_EQ(Stored("Group3", "Retail"), "C");
    // Joins both columns, so one comparison shows that the employee got the new group and the new
    // department together.
    EXPECT_EQ(t.Scalar("SELECT GroupName || '/' || Department FROM Employees WHERE FamilyName = 'Doe'").toString(),
              "B2/Retail");
    EXPECT_EQ(G().giDepartmentsChanged, -1);
    EXPECT_FALSE(DepartmentsProbe(w).EditMode());
    EXPECT_FALSE(InstructionsShown());
}

TEST_F(DepartmentsWindowTest, AFailedEditCommitLeavesEverythingAndShowsItsFailure) {
    Rows::Department(t.Db(), "FY2026", "Sales", {"A"}, {1});
    ScriptedAnswerer answers;
    Open();
    Pick("Sales");
    Click("cmdEDIT");
    Minimum(1)->setText("7");
    // The commit replaces the department's row, so a trigger that aborts the delete makes it fail
    // after the user has agreed.
    t.Db().Execute("CREATE TRIGGER fail BEFORE DELETE ON Departments BEGIN SELECT RAISE(ABORT, 'locked'); END");
    answers.Click("Yes").Click("OK");
    Click("cmdEDIT");
    EXPECT_EQ(answers.messages.last().text,
              "The modifications to the selected department COULD NOT be processed!\r\n\r\nPlease try again!");
    // The old minimum is still stored: the typed 7 went nowhere.
    EXPECT_EQ(Stored("MinimumGroup1", "Sales"), "1");
    EXPECT_EQ(G().giDepartmentsChanged, 0);
    // A failed commit empties the window, so the user has to pick the department again before
    // another try.
    EXPECT_EQ(Box()->currentText(), "");
}

TEST_F(DepartmentsWindowTest, CommandsRecheckRightsAndTheOpenYear) {
    ScriptedAnswerer answers;
    Open();
    Box()->setEditText("Retail");
    // Changes the program's own flag and leaves the database alone. The command checks the flag
    // before asking anything, so a single OK is enough.
    G().giFiscalYearActive = 0;
    answers.Click("OK");
    Click("cmdCREATE");
    EXPECT_TRUE(answers.messages.last().text.startsWith("Fiscal year FY2026 has been closed!"));
    G().giFiscalYearActive = -1;
    // The year is open again, so the refusal that follows can come only from the user's rights:
    // passwords are in force and the user is JDOE.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JDOE";
    answers.Click("OK");
    Click("cmdCREATE");
    EXPECT_EQ(answers.messages.last().text, "This action is restricted to the system administrator!");
    EXPECT_EQ(DepartmentRows(), 0);
}

TEST_F(DepartmentsWindowTest, AFailedReadOfTheListIsShown) {
    // With the table under another name, reading the list fails.
    t.Db().Execute("ALTER TABLE Departments RENAME TO Gone");
    ScriptedAnswerer answers;
    // Queued before Open(), because the message appears while the window is being built and shown.
    answers.Click("OK");
    Open();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(
        answers.messages[0].text.startsWith("The following error has occurred while reading the list of departments:"));
    EXPECT_EQ(Box()->count(), 0);
}

// A name typed like a listed one, in any letter case or accent form, and left is no pick: the groups
// typed beside it stay, and the creation refuses the name. Only accents make another name.
TEST_F(DepartmentsWindowTest, ANameTypedLikeAListedOneKeepsTheTypedGroupsAndIsRefused) {
    Rows::Department(t.Db(), "FY2026", "Sales", {"Cashiers"}, {1});
    Rows::Department(t.Db(), "FY2026", QString::fromUtf8("Études"));
    Open();
    ScriptedAnswerer answers;
    for (const char* typed : {"Sales", "sales", "SALES", "Études", "études", "ÉTUDES", "Etudes"}) {
        SCOPED_TRACE(typed);
        const QString name = QString::fromUtf8(typed);
        Type(Box()->lineEdit(), name);
        SetGroup(1, "Dock", "2");
        // Sends the event itself instead of moving the focus, so the box reacts as if the user had
        // tabbed away, whether or not the test's window is the active one.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(Box()->lineEdit(), &out);
        EXPECT_EQ(Box()->currentText(), name);
        EXPECT_EQ(Group(1)->text(), "Dock");
        EXPECT_TRUE(Enabled("cmdCREATE"));
        EXPECT_FALSE(Enabled("cmdREMOVE"));

        // Counted in each round, because a creation that succeeds changes the number.
        const int rows = DepartmentRows();
        const qsizetype shown = answers.messages.size();
        // "Etudes" without the accent is a new name and is created after a Yes. It stands last in
        // the list, so the rounds before it see just the two planted departments.
        const bool distinct = name == "Etudes";
        if (distinct) {
            answers.Click("Yes").Click("OK");
        } else {
            answers.Click("OK");
        }
        Click("cmdCREATE");
        ASSERT_GT(answers.messages.size(), shown);
        if (distinct) {
            EXPECT_EQ(DepartmentRows(), rows + 1);
            EXPECT_EQ(Stored("Group1", "Etudes"), "Dock");
        } else {
            // Looks at the first message of this round. The refusal must come at once, with no
            // confirmation before it.
            EXPECT_TRUE(answers.messages[shown].text.startsWith("The department name ou have specified has already"));
            EXPECT_EQ(DepartmentRows(), rows);
        }
    }
    EXPECT_TRUE(answers.Done());
}

TEST_F(DepartmentsWindowTest, EveryCommandRefusesAYearAnotherWorkstationClosedWhileTheWindowWasOpen) {
    Rows::Department(t.Db(), "FY2026", "Sales", {"A"}, {1});
    std::shared_ptr<Database> other = Database::Open(t.Path(), TempDatabase::Key());
    ScriptedAnswerer answers;
    Open();
    // The window opened on an open year; the other workstation closes it before any command.
    other->Execute("UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = 'FY2026'");
    const QStringList before = t.Contents();
    const QString english =
        "Fiscal year FY2026 has been closed!\r\n\r\nYou can no longer add, modify or remove records under that "
        "fiscal year.";

    Box()->setEditText("Retail");
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    // The confirmation comes first and the refusal second, since the closing is noticed only when
    // the write is tried.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "Unable to proceed!...");
    EXPECT_EQ(answers.messages[1].text, english);
    EXPECT_EQ(answers.messages[1].picture, kPictureWarning);
    EXPECT_EQ(Box()->currentText(), "");

    Pick("Sales");
    Click("cmdEDIT");
    // The edit needs a real change to reach its commit; 7 replaces the stored 1.
    Minimum(1)->setText("7");
    answers.Click("Yes").Click("OK");
    Click("cmdEDIT");
    ASSERT_EQ(answers.messages.size(), 4);
    EXPECT_EQ(answers.messages[3].text, english);
    EXPECT_FALSE(InstructionsShown());

    G().gsLanguage = "French";
    Pick("Sales");
    // The captions are French from here on, so the buttons are chosen by position: the first click
    // answers the question, the second closes the refusal.
    answers.Click(0).Click(0);
    Click("cmdREMOVE");
    ASSERT_EQ(answers.messages.size(), 6);
    EXPECT_EQ(answers.messages[5].title, QString::fromUtf8("Opération refusée!..."));
    EXPECT_EQ(answers.messages[5].text,
              QString::fromUtf8("L'année fiscale FY2026 est fermée!\r\n\r\nVous ne pouvez par conséquent effectuer "
                                "aucun changement à l'information contenue dans cette année fiscale."));
    // One comparison covers the three refused commands. The state was saved after the closing, so
    // even that row must be the same.
    EXPECT_EQ(t.Contents(), before);
    EXPECT_EQ(G().giDepartmentsChanged, 0);
}

}  // namespace
