#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "core/Cursor.h"
#include "core/DayNumbers.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/FiscalYears.h"
#include "fiscal_years/FiscalYearsMenu.h"
#include "fiscal_years/YearEndClosing.h"
#include "support/Fakes.h"
#include "support/FiscalYearsProbe.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/WindowDriver.h"

namespace {

// Dates are stored and compared as day numbers, so a test can check a StartDate column or a global
// date field directly against a calendar date.
qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

// The main window as the fiscal-year window sees it: every call is noted.
class StandInServices : public StandInCalendar {
public:
    // Kept in call order and with repeats, so a test can check both that a call came and that it
    // came before another.
    QStringList calls;
    void LoadDepartments() override { calls << "LoadDepartments"; }
    void LoadEmployees() override { calls << "LoadEmployees"; }
    void LoadCategories() override { calls << "LoadCategories"; }
    void LoadCaptionsAndTitles() override { calls << "LoadCaptionsAndTitles"; }
    void LoadToolTipText() override { calls << "LoadToolTipText"; }
    void UpdateMenuProperties() override { calls << "UpdateMenuProperties"; }
    void ShowProgress(const QString&) override { calls << "ShowProgress"; }
    void HideProgress() override { calls << "HideProgress"; }
    void LoadOnlyExistingFiscalYear() override { calls << "LoadOnlyExistingFiscalYear"; }
    void LoadCalendarDates() override { calls << "LoadCalendarDates"; }
    void IdentifyFiscalYear() override { calls << "IdentifyFiscalYear"; }
    void ClearCalendar() override { calls << "ClearCalendar"; }
    // This method and miStopProcess leave no entry in the list, so an empty list does not tell
    // whether they ran.
    QString CategoryIconPath(int) const override { return {}; }
    qint16& miStopProcess() override { return mFlags[0]; }

private:
    // miStopProcess hands out a reference to this element, so what a caller writes there is still
    // there at the next call.
    qint16 mFlags[1] = {0};
};

// Each test gets a new object of this class, and with it its own database, services and window.
// Only the helpers below depend on the window, and they need Open() to have run first.
class FiscalYearsWindowTest : public ::testing::Test {
protected:
    // Runs before the body of each test. A test that needs French sets the language again before
    // Open(). The selected date lies in calendar year 2026, which decides whether a newly created
    // year becomes the shown one.
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        G().glSelectedDate = D(2026, 12, 21);
    }

    // Builds and shows the window on the database as it is now.
    FiscalYears& Open() {
        // The new window is built before the assignment destroys the one from an earlier Open(),
        // so tests may call this again in a loop. Widget pointers taken from the earlier window
        // are invalid afterwards.
        window = std::make_unique<FiscalYears>(services);
        window->show();
        return *window;
    }

    // EXPECT is used because ASSERT cannot leave a function that returns a value. The name is
    // added to the failure text, since the line number alone would point here and not at the
    // caller.
    QComboBox* Box(const char* name) {
        auto* b = window->findChild<QComboBox*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QPushButton* Button(const char* name) {
        auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QString Text(const char* name) { return Box(name)->currentText(); }
    // Asks for the state relative to the window, so the result does not depend on whether the
    // window itself is enabled. A name that is not found also gives false, so a check for a
    // disabled widget relies on the name being spelled right.
    bool Enabled(const char* name) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isEnabledTo(window.get());
    }

    // Types into a box as the user would and leaves it.
    void Enter(const char* name, const QString& text) {
        // Goes through the line edit with typed characters, so the box's input filter acts on the
        // text, and then leaves the box, because the checks and the derived end date hang on
        // losing focus.
        QComboBox* b = Box(name);
        b->lineEdit()->clear();
        TypeText(b->lineEdit(), text);
        Leave(name);
    }
    // The event is sent straight to the combo box and handled before sendEvent returns. No real
    // keyboard focus is needed, and the results can be checked on the next line.
    void Leave(const char* name) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(Box(name), &out);
    }
    // Picks a year as a user would from the list. The match respects case, so FY2026 and fy2026
    // count as different entries here. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void Choose(const QString& year) {
        QComboBox* b = Box("cboFISCAL_YEARS");
        const int index = b->findText(year, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << year.toStdString();
        b->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal has
        // to be raised by hand.
        emit b->activated(index);
    }
    // The leading :: is required: inside the class the plain name would find this member and not
    // the free function.
    void Click(const char* name) { ::Click(*window, name); }

    // The new year's boxes: name, start year and month, leaving each.
    void EnterYear(const QString& name, int year, int month) {
        // The name goes in first and the month last, so that when the month box is left both start
        // boxes are filled and the end date can be derived.
        Enter("cboFISCAL_YEARS", name);
        Enter("cboSTART_YEAR", QString::number(year));
        Enter("cboSTART_MONTH", QString::number(month));
    }

    // Hidden alone is not enough, since the dialog must also have finished with Accepted. Tests
    // that expect only the disappearance check isVisible() themselves.
    bool Closed() { return !window->isVisible() && window->result() == QDialog::Accepted; }

    // COLLATE BINARY makes the comparison case-sensitive whatever the column's own collation is;
    // the rename from FY2026 to fy2026 could not be proved without it. The table name is put in as
    // text because SQL cannot bind an identifier, while the year is bound.
    int RowsOf(const char* table, const QString& year) {
        return t
            .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE FiscalYear = ? COLLATE BINARY").arg(table), {year})
            .toInt();
    }

    // A complete 2026 year: a department, an employee with an entitlement, a category.
    void CompleteYear2026() {
        // The window offers to copy a preceding year only when nothing in it is missing. Leaving
        // out the category, as the incomplete-year test does, leads to a warning instead of the
        // offer.
        Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::Department(t.Db(), "FY2026", "Sales");
        Rows::Employee(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17");
        Rows::Category(t.Db(), "FY2026", "Vacation");
        // The 75 comes back in the copy test, which expects 76 from the total entitlement plus a
        // clone mark of 1.
        Rows::Entitlement(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17", "Vacation", 75.0f, 5.0f);
    }

    // Members are destroyed in reverse order, so the window goes first, while the services, the
    // database and the platform it was opened on still exist. Keep it last.
    FakePlatform platform;
    TempDatabase t;
    StandInServices services;
    std::unique_ptr<FiscalYears> window;
};

// The starting state matters beyond this test, because cancelling, a declined edit and a finished
// edit all have to lead back to it.
TEST_F(FiscalYearsWindowTest, LoadsInItsStartingState) {
    // The later year is inserted first on purpose: sorting by date or by name would put Earlier on
    // top, so the expected order can only come from the table.
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    // The final false stores the year as closed. It is still listed, although choosing it allows
    // neither editing nor removal.
    Rows::FiscalYear(t.Db(), "Earlier", D(2025, 1, 1), D(2025, 12, 31), false);
    FiscalYears& w = Open();
    EXPECT_EQ(w.windowTitle(), "Create, modify, remove fiscal years");
    QComboBox* years = Box("cboFISCAL_YEARS");
    ASSERT_EQ(years->count(), 2);
    EXPECT_EQ(years->itemText(0), "FY2026");  // table order, no template row
    EXPECT_EQ(years->itemText(1), "Earlier");
    EXPECT_EQ(Text("cboFISCAL_YEARS"), "");
    EXPECT_EQ(Box("cboSTART_YEAR")->itemText(0), "2026");
    // The ten entries are suggestions and not a limit, as other tests type years far outside them,
    // such as 2063.
    EXPECT_EQ(Box("cboSTART_YEAR")->count(), 10);
    EXPECT_EQ(Box("cboSTART_MONTH")->count(), 12);
    EXPECT_EQ(Text("cboSTART_YEAR"), "");
    EXPECT_EQ(Text("cboSTART_DAY"), "1");
    for (const char* on : {"cboFISCAL_YEARS", "cboSTART_YEAR", "cboSTART_MONTH", "cmdCREATE", "cmdEXIT"}) {
        EXPECT_TRUE(Enabled(on)) << on;
    }
    for (const char* off :
         {"cboSTART_DAY", "cboEND_YEAR", "cmdEDIT", "cmdREMOVE", "cmdCANCEL", "cmdCLOSE_FISCAL_YEAR"}) {
        EXPECT_FALSE(Enabled(off)) << off;
    }
    // isVisibleTo asks whether the widget would show if the window did, so the answer reflects the
    // widget's own state and not that of the window.
    EXPECT_FALSE(w.findChild<QTextEdit*>("txtEDIT_INSTRUCTIONS")->isVisibleTo(&w));
    EXPECT_FALSE(w.findChild<QGroupBox*>("fraCLONING_FISCAL_YEAR")->isVisibleTo(&w));
    EXPECT_EQ(Button("cmdCLOSE_FISCAL_YEAR")->text(), "Close fiscal year");
}

TEST_F(FiscalYearsWindowTest, CaptionsInFrench) {
    // Replaces the English set in SetUp, and must come before Open() so that the window is built
    // with French captions.
    G().gsLanguage = QStringLiteral("Français");
    Open();
    EXPECT_EQ(window->windowTitle(), "Création, modification, annulation d'années fiscales");
    EXPECT_EQ(Button("cmdEXIT")->text(), "Quitter");
    // The runs of spaces belong to the caption, which is one label spread over three boxes, so the
    // comparison includes them.
    EXPECT_EQ(window->findChild<QLabel*>("lblSTART_YMD")->text(), "      Année        Mois        Jour");
}

TEST_F(FiscalYearsWindowTest, LeavingTheStartBoxesDerivesTheEndDate) {
    ScriptedAnswerer answers;
    Open();
    // A year that starts on March 1, 2063 ends one day before March 1, 2064. As 2064 is a leap
    // year, that is February 29, which a fixed table of month lengths would miss.
    Enter("cboSTART_YEAR", "2063");
    Enter("cboSTART_MONTH", "3");
    EXPECT_EQ(Text("cboEND_YEAR"), "2064");
    EXPECT_EQ(Text("cboEND_MONTH"), "2");
    EXPECT_EQ(Text("cboEND_DAY"), "29");

    // Queued before the box is left, because the message appears while the focus event is still
    // being handled.
    answers.Click("OK");
    Enter("cboSTART_YEAR", "1984");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, "The fiscal year start year cannot be prior to 1985!");
    EXPECT_EQ(Text("cboSTART_YEAR"), "");
    EXPECT_EQ(Text("cboEND_YEAR"), "2064");  // nothing derived from a refused year

    // Only digits reach the number boxes.
    Box("cboSTART_MONTH")->lineEdit()->clear();
    // The letter is dropped by itself and the digits around it stay, so the entry becomes 12 and
    // is not rejected as a whole.
    TypeText(Box("cboSTART_MONTH")->lineEdit(), "1a2");
    EXPECT_EQ(Text("cboSTART_MONTH"), "12");
}

TEST_F(FiscalYearsWindowTest, NameBoxFiltersQuotesAndSigns) {
    Open();
    QLineEdit* name = Box("cboFISCAL_YEARS")->lineEdit();
    // The apostrophe turns into a backquote, while the double quotes, #, &, % and | disappear and
    // the accented letter stays. Two spaces remain between 1 and 50 because only the & between
    // them is removed.
    TypeText(name, "L'an \"2027\" #1 & 50%|é");
    EXPECT_EQ(name->text(), "L`an 2027 1  50é");
    // Pasted text passes the same filter.
    name->clear();
    // insert() delivers the whole string in a single change without key presses, so a filter that
    // looked only at typed keys would let it through.
    name->insert(QStringLiteral("A'\"B\"%C|D&E#F"));
    EXPECT_EQ(name->text(), "A`BCDEF");
}

TEST_F(FiscalYearsWindowTest, CreatesTheFirstYearAfterConfirmation) {
    ScriptedAnswerer answers;
    Open();
    // The spaces around the name test where it is trimmed. The confirmation quotes it as typed,
    // whereas the stored row and gsFiscalYear hold plain FY2026.
    EnterYear("  FY2026 ", 2026, 1);
    // Yes answers the confirmation and OK the closing note. With no other year in the list there
    // is neither a gap to warn about nor a year to copy, so just two messages come.
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "Please confirm!...");
    EXPECT_EQ(answers.messages[0].text,
              "Do you wish to create the following fiscal year?\r\n\r\nFiscal year:  FY2026 \r\nStart date:  Thursday, "
              "January 1, 2026\r\nEnd date:       Thursday, December 31, 2026");
    EXPECT_EQ(answers.messages[0].picture, kPicturePresenting);
    EXPECT_TRUE(answers.messages[1].text.startsWith(
        "The new fiscal year has been added to your database!\r\n\r\nYou must now create your lists of departments"));
    // This message has lost the trailing space of the typed name but still carries the two leading
    // ones, hence three spaces before FY2026.
    EXPECT_TRUE(answers.messages[1].text.contains("during the course of fiscal year   FY2026 so that you can rely"));
    EXPECT_EQ(answers.messages[1].picture, kPictureCongratulating);
    EXPECT_EQ(RowsOf("FiscalYear", "FY2026"), 1);
    EXPECT_TRUE(Closed());
    // The calendar's selected date lies in the new year: it becomes the shown year.
    EXPECT_EQ(G().gsFiscalYear, "FY2026");
    EXPECT_EQ(G().glFiscalYearStartDate, D(2026, 1, 1));
    EXPECT_EQ(G().glFiscalYearEndDate, D(2026, 12, 31));
    // These integer flags use -1 for true and 0 for false, so compare with -1 and not with 1.
    EXPECT_EQ(G().giFiscalYearActive, -1);
    EXPECT_TRUE(window->ShownYearChanged());
}

TEST_F(FiscalYearsWindowTest, CreatesInFrenchWithOuiNon) {
    G().gsLanguage = QStringLiteral("Français");
    // With this flag set, the closing note is the short one. The preceding test leaves it alone
    // and gets the long text about the lists still to be created.
    G().giActiveFiscalYearExists = -1;
    ScriptedAnswerer answers;
    Open();
    EnterYear("AF2026", 2026, 1);
    answers.Click("Oui").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "Veuillez confirmer!...");
    // Only the fixed wording is translated; the weekday and month names in the dates stay English
    // even in French.
    EXPECT_EQ(answers.messages[0].text,
              "Voulez-vous créer l'année fiscale suivante?\r\n\r\nAnnée fiscale:AF2026\r\nDate de début:  Thursday, "
              "January 1, 2026\r\nDate de fin:  Thursday, December 31, 2026");
    EXPECT_EQ(answers.messages[1].title, "Opération complétée!...");
    EXPECT_EQ(answers.messages[1].text, "La nouvelle année fiscale a été ajoutée à votre base de données!");
    EXPECT_EQ(RowsOf("FiscalYear", "AF2026"), 1);
}

// A later attempt forgets the preceding year an earlier attempt found.
TEST_F(FiscalYearsWindowTest, EachAttemptLooksForThePrecedingYearAgain) {
    CompleteYear2026();
    ScriptedAnswerer answers;
    Open();
    EnterYear("FY2027", 2027, 1);
    // The first No declines the copy of FY2026, the second answers the question whether to go on
    // without it, and the attempt stops there.
    answers.Click("No").Click("No");
    Click("cmdCREATE");
    EXPECT_EQ(FiscalYearsProbe(*window).PreviousFiscalYear(), "FY2026");
    // The name and month are still in their boxes, so this moves the attempt to January through
    // December 2020. No year comes before that one, and the name found by the first attempt must
    // not linger, or it could be taken as the source of a copy.
    Enter("cboSTART_YEAR", "2020");
    answers.Click("No");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_TRUE(answers.messages[2].text.startsWith("There is a time gap of"));
    EXPECT_EQ(FiscalYearsProbe(*window).PreviousFiscalYear(), "");
}

TEST_F(FiscalYearsWindowTest, YearOutsideTheSelectedDateOnlyBecomesTheNewYear) {
    ScriptedAnswerer answers;
    G().giActiveFiscalYearExists = -1;
    Open();
    // Runs from April 2030 to March 2031 and so does not hold the selected date of December 21,
    // 2026. The year is stored and noted in gsNewFiscalYear, but the shown year stays as it was.
    EnterYear("FY2030", 2030, 4);
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].text, "The new fiscal year has been added to your database!");
    EXPECT_EQ(G().gsFiscalYear, "");
    EXPECT_EQ(G().gsNewFiscalYear, "FY2030");
    EXPECT_FALSE(window->ShownYearChanged());
}

// Each refused entry shows its check's message, writes nothing and keeps the boxes as typed.
TEST_F(FiscalYearsWindowTest, RefusedEntriesWriteNothing) {
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    struct Case {
        QString name;
        int year, month;
        QString text;
    };
    // Each entry breaks one rule. The first two use 2027, which follows directly on FY2026, so
    // only the name can be refused; fy2026 shows that names are compared without regard to case.
    // The third has a free name, but June 2026 to May 2027 overlaps FY2026.
    const Case cases[] = {
        {"   ", 2027, 1, "You must specify a Fiscal Year Name!"},
        {"fy2026", 2027, 1,
         "The fiscal year name ou have specified has already been used!\r\n\r\nPlease change it and try again. "},
        {"Overlap", 2026, 6,
         "The dates you have specified for fiscal year Overlap are conflicting with the start date and end date for "
         "fiscal year FY2026!\r\n\r\nPlease perform the required corrections and try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A new answerer for each case starts with an empty message list, so the count of one
        // holds in each round.
        ScriptedAnswerer answers;
        Open();
        EnterYear(c.name, c.year, c.month);
        answers.Click("OK");
        Click("cmdCREATE");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, c.text);
        EXPECT_EQ(Text("cboFISCAL_YEARS"), c.name);
        EXPECT_EQ(Text("cboSTART_YEAR"), QString::number(c.year));
        EXPECT_TRUE(Enabled("cmdEXIT"));
        EXPECT_TRUE(window->isVisible());
        // Two rows are the template row, which the window does not list, and FY2026.
        EXPECT_EQ(t.Scalar("SELECT count(*) FROM FiscalYear").toInt(), 2);
    }
}

TEST_F(FiscalYearsWindowTest, GapWarningAnsweredNoStopsTheCreation) {
    // The new year ends on December 31, 2028 and this one starts on January 3, 2029. The message
    // gives the difference of the two day numbers, 3, and not the two free days in between.
    Rows::FiscalYear(t.Db(), "FY2029", D(2029, 1, 3), D(2030, 1, 2));
    ScriptedAnswerer answers;
    Open();
    EnterYear("FY2028", 2028, 1);
    answers.Click("No");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith("There is a time gap of 3 days between the end date"));
    EXPECT_EQ(RowsOf("FiscalYear", "FY2028"), 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FiscalYearsWindowTest, CreationCopiesACompletePrecedingYear) {
    CompleteYear2026();
    // The pause is asked of the fake clock, which notes each wait, so the pacing can be checked
    // below.
    AppSettings().cloneRowPauseMs = 350;
    ScriptedAnswerer answers;
    Open();
    // The trailing space shows up in the copy question as a double space after FY2027, but is gone
    // from the stored rows and the closing note.
    EnterYear("FY2027 ", 2027, 1);
    // Yes to the copy also stands for the confirmation, so no separate question follows and only
    // the closing note is left.
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "Warning!...");
    EXPECT_EQ(answers.messages[0].picture, kPictureInforming);
    EXPECT_TRUE(answers.messages[0].text.contains(
        "Do you want me to copy all the records from fiscal year FY2026 into fiscal year FY2027  for you?"));
    EXPECT_TRUE(answers.messages[1].text.contains("which were just copied from fiscal year FY2026 (e.g. employee"));
    EXPECT_TRUE(answers.messages[1].text.contains("during the course of fiscal year FY2027 so that you can rely"));
    for (const char* table : {"Departments", "Employees", "Categories", "EmployeeCategories", "FiscalYear"}) {
        EXPECT_EQ(RowsOf(table, "FY2027"), 1) << table;
    }
    // Adds two columns to check both at once: a clone mark of 1 and the entitlement of 75 give 76.
    EXPECT_EQ(t.Scalar("SELECT RecordWasCloned + TotalEntitlement FROM EmployeeCategories WHERE FiscalYear = "
                       "'FY2027' COLLATE BINARY")
                  .toDouble(),
              76.0);
    // Four rows shown and paced; the frame shows the last one.
    EXPECT_EQ(platform.clock->waits, QList<int>(4, 350));
    // The window has closed by now, so isVisible() would be false for everything in it. The
    // frame's state is therefore asked relative to the window.
    auto* frame = window->findChild<QGroupBox*>("fraCLONING_FISCAL_YEAR");
    EXPECT_TRUE(frame->isVisibleTo(window.get()));
    EXPECT_EQ(frame->title(), "Transferring information into new fiscal year...");
    EXPECT_EQ(window->findChild<QLabel*>("lblCURRENT_PROCESS")->text(),
              "Reproducing employee entitlement records from fiscal year FY2026:\n\n");
    EXPECT_EQ(window->findChild<QLabel*>("lblCLONING_FISCAL_YEAR")->text(), " - Jane Doe, 17 ... Vacation\n");
    EXPECT_TRUE(Closed());
}

TEST_F(FiscalYearsWindowTest, DecliningTheCopyTwiceCreatesNothing) {
    CompleteYear2026();
    ScriptedAnswerer answers;
    Open();
    EnterYear("FY2027", 2027, 1);
    // Declining the copy does not yet stop the creation; it leads to a second question, and only
    // No to that one does. The window then stays open with the entries kept.
    answers.Click("No").Click("No");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[1].text.startsWith("Are you sure you want to do this?"));
    EXPECT_EQ(answers.messages[1].picture, kPictureInforming);
    EXPECT_EQ(RowsOf("FiscalYear", "FY2027"), 0);
    EXPECT_EQ(Text("cboFISCAL_YEARS"), "FY2027");
    EXPECT_EQ(Text("cboSTART_MONTH"), "1");
    EXPECT_TRUE(Enabled("cmdEXIT"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FiscalYearsWindowTest, DecliningTheCopyThenGoingOnCreatesAnEmptyYear) {
    CompleteYear2026();
    G().giActiveFiscalYearExists = -1;
    ScriptedAnswerer answers;
    Open();
    EnterYear("FY2027", 2027, 1);
    // In order: no copy, go on without it, confirm the new year, acknowledge the result. Once the
    // copy is declined, the ordinary confirmation comes back.
    answers.Click("No").Click("Yes").Click("Yes").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 4);
    EXPECT_EQ(answers.messages[2].title, "Please confirm!...");
    EXPECT_EQ(answers.messages[3].text, "The new fiscal year has been added to your database!");
    EXPECT_EQ(RowsOf("FiscalYear", "FY2027"), 1);
    EXPECT_EQ(RowsOf("Departments", "FY2027"), 0);
    EXPECT_TRUE(Closed());
}

TEST_F(FiscalYearsWindowTest, IncompletePrecedingYearWarnsTwiceAndNoClosesTheWindow) {
    // The year has a department and an employee but no category, which is enough to count as
    // incomplete.
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    Rows::Department(t.Db(), "FY2026", "Sales");
    Rows::Employee(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17");
    {
        ScriptedAnswerer answers;
        Open();
        EnterYear("FY2027", 2027, 1);
        answers.Click("No");
        Click("cmdCREATE");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].text.contains("from the latest fiscal year (FY2026) is missing!"));
        // No at this first warning closes the window, unlike No in the copy dialogue, which leaves
        // it open for another try.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(RowsOf("FiscalYear", "FY2027"), 0);
    }
    {
        // The first attempt wrote nothing, so the same rows serve again with a new window. The two
        // blocks also keep the answerers apart, the first being gone before the second exists.
        ScriptedAnswerer answers;
        G().giActiveFiscalYearExists = -1;
        Open();
        EnterYear("FY2027", 2027, 1);
        // The first two answers pass the warning about missing information and its repeat, the
        // third confirms the year, and the fourth acknowledges the result.
        answers.Click("Yes").Click("Yes").Click("Yes").Click("OK");
        Click("cmdCREATE");
        ASSERT_EQ(answers.messages.size(), 4);
        EXPECT_TRUE(answers.messages[1].text.startsWith("Are you sure you want to do this?"));
        EXPECT_EQ(answers.messages[1].picture, kPictureWarning);
        EXPECT_EQ(answers.messages[2].title, "Please confirm!...");  // no copy offered
        EXPECT_EQ(RowsOf("FiscalYear", "FY2027"), 1);
        EXPECT_EQ(RowsOf("Departments", "FY2027"), 0);
    }
}

TEST_F(FiscalYearsWindowTest, FailedCopyLeavesTheDatabaseAsItWas) {
    CompleteYear2026();
    // Makes only the insert of the year row fail, while the copied tables still accept writes.
    // Finding no FY2027 row in any of the five tables shows that the copy and the year row stand
    // or fall together.
    t.Db().Execute("CREATE TRIGGER fail_year BEFORE INSERT ON FiscalYear BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ScriptedAnswerer answers;
    Open();
    EnterYear("FY2027", 2027, 1);
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "An error has occured!...");
    EXPECT_EQ(answers.messages[1].text,
              "The fiscal year you just specified could not be added to your database!\r\n\r\nPlease try again!");
    for (const char* table : {"Departments", "Employees", "Categories", "EmployeeCategories", "FiscalYear"}) {
        EXPECT_EQ(RowsOf(table, "FY2027"), 0) << table;
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Enabled("cmdEXIT"));
    EXPECT_FALSE(window->findChild<QGroupBox*>("fraCLONING_FISCAL_YEAR")->isVisibleTo(window.get()));
    // The passed check must not survive the failure; back at 0, the next click starts the checks
    // again and offers the copy anew.
    EXPECT_EQ(FiscalYearsProbe(*window).CheckPassed(), 0);

    // A new attempt offers the copy again and succeeds once the file accepts writes.
    t.Db().Execute("DROP TRIGGER fail_year");
    // The boxes still hold the year, so clicking again is enough. The same answerer is used, which
    // puts the new messages at positions 2 and 3.
    answers.Click("Yes").Click("OK");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 4);
    EXPECT_TRUE(answers.messages[2].text.contains("Do you want me to copy"));
    EXPECT_EQ(RowsOf("Departments", "FY2027"), 1);
    EXPECT_EQ(RowsOf("FiscalYear", "FY2027"), 1);
}

TEST_F(FiscalYearsWindowTest, ChoosingYearsAndCancel) {
    Rows::FiscalYear(t.Db(), "Closed", D(2025, 1, 1), D(2025, 12, 31), false);
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    ScriptedAnswerer answers;
    Open();
    // The message for a closed year appears during the choice itself, so its answer must be
    // waiting beforehand.
    answers.Click("OK");
    Choose("Closed");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, "The selected fiscal year has been closed! You cannot edit it or remove it.");
    EXPECT_EQ(Text("cboSTART_YEAR"), "2025");
    EXPECT_EQ(Text("cboEND_MONTH"), "12");
    EXPECT_EQ(Text("cboEND_DAY"), "31");
    EXPECT_FALSE(Enabled("cmdEDIT"));
    EXPECT_FALSE(Enabled("cmdREMOVE"));
    EXPECT_FALSE(Enabled("cmdCLOSE_FISCAL_YEAR"));
    EXPECT_FALSE(Enabled("cmdCREATE"));
    EXPECT_TRUE(Enabled("cboFISCAL_YEARS"));  // another year can be chosen at once

    // An open year locks the name and date boxes until Edit or Cancel, so the entries keep
    // matching the chosen year. A closed year leaves the name box usable, as there is nothing to
    // do with it.
    Choose("FY2026");
    EXPECT_TRUE(Enabled("cmdEDIT"));
    EXPECT_TRUE(Enabled("cmdREMOVE"));
    EXPECT_TRUE(Enabled("cmdCLOSE_FISCAL_YEAR"));
    EXPECT_FALSE(Enabled("cboFISCAL_YEARS"));
    EXPECT_FALSE(Enabled("cboSTART_YEAR"));
    EXPECT_EQ(FiscalYearsProbe(*window).SelectedFiscalYear(), "FY2026");

    Click("cmdCANCEL");
    for (const char* box : {"cboFISCAL_YEARS", "cboSTART_YEAR", "cboSTART_MONTH", "cboEND_YEAR", "cboEND_DAY"}) {
        EXPECT_EQ(Text(box), "") << box;
    }
    // The start day goes back to 1 and not to blank, because its box is disabled and a year begins
    // on the first of a month.
    EXPECT_EQ(Text("cboSTART_DAY"), "1");
    EXPECT_TRUE(Enabled("cmdCREATE"));
    EXPECT_FALSE(Enabled("cmdCANCEL"));
    EXPECT_EQ(FiscalYearsProbe(*window).SelectedFiscalYear(), "");
}

TEST_F(FiscalYearsWindowTest, CloseFiscalYearGoesToTheClosing) {
    // Stands in for the real closing and copies what the window reports at the moment of the
    // click, since the window's contents may change later.
    struct RecordingClosing : YearEndClosing {
        QString year;
        qint32 end = 0;
        void cmdCLOSE_FISCAL_YEAR_Click(FiscalYears& w) override {
            year = w.FiscalYearText();
            end = w.SelectedEndDate();
        }
    };
    auto closing = std::make_unique<RecordingClosing>();
    // The pointer has to be taken before the move, which leaves closing empty. The object itself
    // now belongs to services, and the pointer is good as long as it is kept there.
    RecordingClosing* seen = closing.get();
    services.SetYearEndClosing(std::move(closing));
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    Open();
    Choose("FY2026");
    Click("cmdCLOSE_FISCAL_YEAR");
    EXPECT_EQ(seen->year, "FY2026");
    EXPECT_EQ(seen->end, D(2026, 12, 31));
}

TEST_F(FiscalYearsWindowTest, EditRenamesAndMovesTheYearEverywhere) {
    CompleteYear2026();
    // The attendance record of June 1 lies in both the old and the new date range, so the move is
    // allowed, and it must receive the new name like the other rows.
    Rows::RecordRow rec;
    rec.year = "FY2026";
    rec.date = D(2026, 6, 1);
    Rows::Record(t.Db(), rec);
    // Makes the edited year the shown one, so that the commit has to carry its new name and dates
    // into these fields too.
    G().gsFiscalYear = "FY2026";
    G().glFiscalYearStartDate = D(2026, 1, 1);
    G().glFiscalYearEndDate = D(2026, 12, 31);
    ScriptedAnswerer answers;
    Open();
    Choose("FY2026");
    // The button has two roles: the first click opens the boxes for editing, and the second one,
    // below, checks the entries and commits them.
    Click("cmdEDIT");
    EXPECT_TRUE(window->findChild<QTextEdit*>("txtEDIT_INSTRUCTIONS")->isVisibleTo(window.get()));
    EXPECT_FALSE(Enabled("cmdREMOVE"));
    EXPECT_TRUE(Enabled("cboFISCAL_YEARS"));
    EXPECT_FALSE(Enabled("cboEND_YEAR"));

    // The leading space is kept in the stored name here, whereas creating a year removes it. In
    // the question it looks like the gap after the colon.
    Enter("cboFISCAL_YEARS", " Year 2026");
    // Only the month changes. The end date follows from it: February 1, 2026 gives January 31,
    // 2027.
    Enter("cboSTART_MONTH", "2");
    answers.Click("Yes").Click("OK");
    Click("cmdEDIT");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(
        answers.messages[0].text,
        "Commit changes?\r\n\r\nFiscal year: Year 2026\r\nStart date:  Sunday, February 1, 2026\r\nEnd date:       "
        "Sunday, January 31, 2027");
    EXPECT_EQ(answers.messages[0].seconds, 30);
    EXPECT_EQ(answers.messages[1].text, "The revised fiscal year has been updated in your database!");
    // Looking for both names tells a rename from a copy: one row under the new name and none under
    // the old, in each table that names the year.
    for (const char* table :
         {"FiscalYear", "Departments", "Employees", "Categories", "EmployeeCategories", "AttendanceRecords"}) {
        EXPECT_EQ(RowsOf(table, " Year 2026"), 1) << table;
        EXPECT_EQ(RowsOf(table, "FY2026"), 0) << table;
    }
    EXPECT_EQ(t.Scalar("SELECT StartDate FROM FiscalYear WHERE FiscalYear = ' Year 2026'").toInt(), D(2026, 2, 1));
    EXPECT_EQ(G().gsFiscalYear, " Year 2026");
    EXPECT_EQ(G().glFiscalYearEndDate, D(2027, 1, 31));
    EXPECT_TRUE(window->ShownYearChanged());
    // Back to the starting state with the list refreshed.
    EXPECT_TRUE(Enabled("cmdCREATE"));
    EXPECT_FALSE(window->findChild<QTextEdit*>("txtEDIT_INSTRUCTIONS")->isVisibleTo(window.get()));
    EXPECT_EQ(Box("cboFISCAL_YEARS")->itemText(0), " Year 2026");
}

TEST_F(FiscalYearsWindowTest, EditCannotCutOffDaysThatCarryRecords) {
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    Rows::RecordRow rec;
    rec.year = "Elsewhere";  // counted by its date alone
    struct Case {
        qint32 recordDate;
        int newMonth, newYear;
        QString text;
    };
    // Moving the start to February 1, 2026 would leave out the record of January 1. Starting on
    // December 1, 2025 moves the end to November 30, 2026 and would leave out the one of December
    // 15. The message names the stretch between the old and the new boundary, with the day before
    // the month.
    const Case cases[] = {
        {D(2026, 1, 1), 2, 2026,
         "You cannot change the start date for fiscal year FY2026 because there are currently 1 attendance records in "
         "your database between 01/01/2026 and 01/02/2026!"},
        {D(2026, 12, 15), 12, 2025,
         "You cannot change the end date for fiscal year FY2026 because there are currently 1 attendance records in "
         "your "
         "database between 30/11/2026 and 31/12/2026!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Clears the record of the round before, so that the count in the message is 1 each time.
        t.Db().Execute("DELETE FROM AttendanceRecords WHERE FiscalYear = 'Elsewhere'");
        rec.date = c.recordDate;
        Rows::Record(t.Db(), rec);
        ScriptedAnswerer answers;
        Open();
        Choose("FY2026");
        Click("cmdEDIT");
        Enter("cboSTART_YEAR", QString::number(c.newYear));
        Enter("cboSTART_MONTH", QString::number(c.newMonth));
        answers.Click("OK");
        Click("cmdEDIT");
        // The single message shows that the refusal comes before the question to commit.
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
        EXPECT_EQ(answers.messages[0].text, c.text);
        EXPECT_EQ(t.Scalar("SELECT StartDate FROM FiscalYear WHERE FiscalYear = 'FY2026'").toInt(), D(2026, 1, 1));
        // Still in edit mode with the typed dates.
        EXPECT_TRUE(window->findChild<QTextEdit*>("txtEDIT_INSTRUCTIONS")->isVisibleTo(window.get()));
        EXPECT_EQ(Text("cboSTART_MONTH"), QString::number(c.newMonth));
    }
}

TEST_F(FiscalYearsWindowTest, EditAcceptsACaseChangeOfItsOwnNameOnly) {
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    Rows::FiscalYear(t.Db(), "FY2025", D(2025, 1, 1), D(2025, 12, 31));
    ScriptedAnswerer answers;
    Open();
    Choose("FY2026");
    Click("cmdEDIT");
    // Differs only in case from the other year, so it counts as taken. The edited year has to be
    // left out of that comparison, or fy2026 further down would be refused as well.
    Enter("cboFISCAL_YEARS", "fy2025");
    answers.Click("OK");
    Click("cmdEDIT");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith("The fiscal year name ou have specified has already been used!"));

    Enter("cboFISCAL_YEARS", "fy2026");
    // The refusal left the window in edit mode, so the next click commits at once, and its
    // question and note bring the total to three.
    answers.Click("Yes").Click("OK");
    Click("cmdEDIT");
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(RowsOf("FiscalYear", "fy2026"), 1);
}

TEST_F(FiscalYearsWindowTest, EditDeclinedResetsTheWindow) {
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    ScriptedAnswerer answers;
    Open();
    Choose("FY2026");
    Click("cmdEDIT");
    Enter("cboFISCAL_YEARS", "Renamed");
    // Declining the commit drops the edit and brings back the starting state. A refused entry, in
    // contrast, keeps edit mode and what was typed.
    answers.Click("No");
    Click("cmdEDIT");
    EXPECT_EQ(RowsOf("FiscalYear", "FY2026"), 1);
    EXPECT_EQ(Text("cboFISCAL_YEARS"), "");
    EXPECT_TRUE(Enabled("cmdCREATE"));
}

TEST_F(FiscalYearsWindowTest, RemovalRefusalsInOrder) {
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    Rows::RecordRow rec;
    // The record carries another year's name, yet it blocks the removal because its date, March 3,
    // 2026, lies within FY2026.
    rec.year = "Another";
    rec.date = D(2026, 3, 3);
    Rows::Record(t.Db(), rec);
    Rows::Department(t.Db(), "FY2026", "Sales");
    Rows::Department(t.Db(), "FY2026", "Support");
    Rows::Employee(t.Db(), "FY2026", "Sales", "Doe", "Jane", "17");
    Rows::Category(t.Db(), "FY2026", "Vacation");
    // All four obstacles exist at the start, so the sequence of the rounds proves the order of the
    // checks: records, departments, employees, categories.
    const QString recordText =
        "You CANNOT remove this fiscal year because there are 1 attendance records currently in "
        "your database under that fiscal year!";
    const QString departmentText =
        "You CANNOT remove this fiscal year because there are 2 departments currently "
        "defined in your database under it!";
    const QString employeeText =
        "You CANNOT remove this fiscal year because there are 1 employees currently defined "
        "in your database under it!";
    const QString categoryText =
        "You CANNOT remove this fiscal year because there are 1 categories of attendance "
        "currently defined in your database under it!";
    // Each round removes what the last refusal named.
    const std::pair<QString, const char*> rounds[] = {
        {recordText, "DELETE FROM AttendanceRecords WHERE FiscalYear = 'Another'"},
        {departmentText, "UPDATE Departments SET Active = 0 WHERE FiscalYear = 'FY2026'"},
        {employeeText, "UPDATE Employees SET Active = 0 WHERE FiscalYear = 'FY2026'"},
        {categoryText, "DELETE FROM Categories WHERE FiscalYear = 'FY2026'"},
    };
    ScriptedAnswerer answers;
    Open();
    Choose("FY2026");
    for (const auto& [text, fix] : rounds) {
        SCOPED_TRACE(text.toStdString());
        answers.messages.clear();
        answers.Click("OK");
        Click("cmdREMOVE");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, text);
        EXPECT_EQ(answers.messages[0].picture, kPicturePaniquing);
        EXPECT_EQ(FiscalYearsProbe(*window).SelectedFiscalYear(), "FY2026");  // the year stays chosen
        t.Db().Execute(QString::fromLatin1(fix));
    }
    // Nothing left: the confirmation, then every row naming the year goes.
    answers.messages.clear();
    // Unlike a declined edit, a declined removal keeps the year chosen, so the button can be
    // clicked again directly.
    answers.Click("No");
    Click("cmdREMOVE");
    EXPECT_EQ(answers.messages[0].text,
              "Do you really want to remove the following fiscal year?\r\n\r\nFiscal year:   "
              "FY2026\r\nStart date:     Thursday, January 1, 2026\r\nEnd date:        "
              "Thursday, December 31, 2026");
    EXPECT_EQ(RowsOf("FiscalYear", "FY2026"), 1);
    EXPECT_EQ(FiscalYearsProbe(*window).SelectedFiscalYear(), "FY2026");
    answers.Click("Yes").Click("OK");
    Click("cmdREMOVE");
    // The list was not cleared after the declined question, so the last message is taken and not a
    // fixed position.
    EXPECT_EQ(answers.messages.back().text, "The selected fiscal year has been removed!");
    for (const char* table : {"FiscalYear", "Departments", "Employees"}) {
        EXPECT_EQ(RowsOf(table, "FY2026"), 0) << table;
    }
    EXPECT_EQ(Box("cboFISCAL_YEARS")->count(), 0);
    EXPECT_EQ(FiscalYearsProbe(*window).SelectedFiscalYear(), "");
}

TEST_F(FiscalYearsWindowTest, RemovingTheShownYearClearsIt) {
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    // Marks the year as the shown one; its removal must then empty the name, the dates and the
    // active flag, so that nothing refers to a year that is gone.
    G().gsFiscalYear = "FY2026";
    G().glFiscalYearStartDate = D(2026, 1, 1);
    G().glFiscalYearEndDate = D(2026, 12, 31);
    G().giFiscalYearActive = -1;
    ScriptedAnswerer answers;
    Open();
    Choose("FY2026");
    answers.Click("Yes").Click("OK");
    Click("cmdREMOVE");
    EXPECT_EQ(G().gsFiscalYear, "");
    EXPECT_EQ(G().glFiscalYearStartDate, 0);
    EXPECT_EQ(G().giFiscalYearActive, 0);
    EXPECT_TRUE(window->ShownYearChanged());
}

TEST_F(FiscalYearsWindowTest, FailedCountRefusesTheRemoval) {
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    ScriptedAnswerer answers;
    Open();
    Choose("FY2026");
    // Without its table the department count fails. A failed count must refuse the removal and not
    // pass for zero departments.
    t.Db().Execute("ALTER TABLE Departments RENAME TO DepartmentsAway");
    answers.Click("OK");
    Click("cmdREMOVE");
    // The name is put back before the checks, so that they run on the usual set of tables.
    t.Db().Execute("ALTER TABLE DepartmentsAway RENAME TO Departments");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "An error has occurred!...");
    EXPECT_EQ(answers.messages[0].text, "The selected fiscal year could not be removed! Please try again!");
    EXPECT_EQ(RowsOf("FiscalYear", "FY2026"), 1);
    EXPECT_EQ(FiscalYearsProbe(*window).SelectedFiscalYear(), "FY2026");
}

TEST_F(FiscalYearsWindowTest, LeavingWithoutAnOpenYearEndsTheProgramOnYes) {
    // A closed year does not count as one to work with, so leaving the window means ending the
    // program, which is asked first.
    Rows::FiscalYear(t.Db(), "Closed", D(2025, 1, 1), D(2025, 12, 31), false);
    ScriptedAnswerer answers;
    Open();
    // No keeps the window open and the exit flag at 0. The second round has to start from that
    // state to show that Yes alone sets it.
    answers.Click("No");
    Click("cmdEXIT");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Warning!...");
    EXPECT_TRUE(answers.messages[0].text.endsWith("\r\n\r\nExit anyway?"));
    EXPECT_EQ(answers.messages[0].seconds, 20);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(G().giExitProgram, 0);

    // Escape runs the same handler.
    answers.Click("Yes");
    // QDialog calls reject() when Escape is pressed. Closed() expects Accepted all the same, so
    // this path must not end as an ordinary rejection.
    window->reject();
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_TRUE(Closed());
}

TEST_F(FiscalYearsWindowTest, LeavingWithAnOpenYearAsksNothing) {
    // One open year is enough to skip the question, and leaving then closes only the window, not
    // the program.
    Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
    ScriptedAnswerer answers;
    Open();
    Click("cmdEXIT");
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_TRUE(Closed());
    EXPECT_EQ(G().giExitProgram, 0);
}

TEST_F(FiscalYearsWindowTest, MenuItemIsForTheAdministratorOnly) {
    // The restriction is switched on here, and the name is not the administrator's, so the handler
    // must stop at the message. The empty call list shows that the main window was not touched.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JDOE";
    ScriptedAnswerer answers;
    answers.Click("OK");
    mnuFileUpdateFiscalYears_Click(services, nullptr);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
    EXPECT_EQ(answers.messages[0].text, "This action is restricted to the system administrator!");
    EXPECT_EQ(answers.messages[0].picture, kPictureAshamed);
    EXPECT_TRUE(services.calls.isEmpty());
}

// Through the real modal loop: the administrator creates the year that holds the selected date, and
// the main window redraws its year once the window has closed.
TEST_F(FiscalYearsWindowTest, MenuItemOpensTheWindowAndRedrawsTheChangedYear) {
    G().giRestrictWithPassword = -1;
    G().gsUsername = AppSettings().administratorId;
    ScriptedAnswerer answers;
    // These wait for the two messages raised inside the timer callback, so they have to be queued
    // before the loop starts.
    answers.Click("Yes").Click("OK");
    bool driven = false;
    // The menu handler blocks until the window closes, so the driving code is queued first and
    // runs from the window's own event loop. The fixture's window is not used; the one opened by
    // the handler is found as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<FiscalYears*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, so driven stays false and the check after the
        // handler reports it as well.
        ASSERT_NE(w, nullptr);
        auto box = [&](const char* name) { return w->findChild<QComboBox*>(QString::fromLatin1(name)); };
        // Sets the texts directly without typing, so one focus event on the month box, after all
        // three are filled, is enough to derive the end date.
        box("cboFISCAL_YEARS")->setEditText("FY2026");
        box("cboSTART_YEAR")->setEditText("2026");
        box("cboSTART_MONTH")->setEditText("1");
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box("cboSTART_MONTH"), &out);
        ::Click(w, "cmdCREATE");
        driven = true;
    });
    mnuFileUpdateFiscalYears_Click(services, nullptr);
    EXPECT_TRUE(driven);
    EXPECT_EQ(RowsOf("FiscalYear", "FY2026"), 1);
    EXPECT_TRUE(services.calls.contains("IdentifyFiscalYear"));
    EXPECT_TRUE(services.calls.contains("LoadCalendarDates"));
    // The year must be identified before the dates are loaded, or the calendar would still be
    // drawn for the former one.
    EXPECT_LT(services.calls.indexOf("IdentifyFiscalYear"), services.calls.indexOf("LoadCalendarDates"));
    EXPECT_FALSE(services.calls.contains("LoadOnlyExistingFiscalYear"));
}

}  // namespace
