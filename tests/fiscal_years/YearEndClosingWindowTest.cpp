/*
 * Drives the fiscal-years window through a year-end closing with scripted answers, then compares
 * the messages, the database and the buttons with what is expected. A test puts rows in a
 * temporary database, sets the day on the fake clock, queues its answers, opens the window on
 * FY2025 and clicks the close command. The clock's pauses are the moments in which a test can look
 * at the progress frame or change the database while the closing is under way. The language, the
 * shown year and its active flag are global, so Fill sets them again for each database. Tests that
 * loop over cases build a new database per case and drop the window before that database goes.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "fiscal_years/FiscalYearClosing.h"
#include "fiscal_years/FiscalYears.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"

namespace {

// The row builders and SetToday work in day numbers, so days can be added directly: D(2025, 12,
// 31) + 1 is 1 January 2026.
qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

// A still clock whose pauses let the test look at the window (or change the database) meanwhile.
class WatchingClock : public FakeClock {
public:
    using FakeClock::FakeClock;
    // The base class handles the pause first, then the hook runs inside the closing itself. The
    // check is needed because calling an empty std::function throws, and several tests set no
    // hook.
    void Wait(int milliseconds) override {
        FakeClock::Wait(milliseconds);
        if (onWait) {
            onWait();
        }
    }
    // Tests store lambdas here that capture their locals by reference, so the hook must not run
    // once those locals are gone. The looping tests set it back to nullptr right after the click.
    std::function<void()> onWait;
};

// Object names, not captions: Enabled finds the buttons by them, so they hold in both languages.
const char* const kButtons[] = {"cmdCREATE", "cmdCANCEL", "cmdREMOVE", "cmdCLOSE_FISCAL_YEAR", "cmdEDIT", "cmdEXIT"};

// FY2025 (to be closed) and, unless left out, FY2026 after it; Jane carries a Vacation balance.
class YearEndClosingWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Fill(t.Db(), true); }

    // Jane's FY2025 row holds 75 and 5, which add up to the 80 expected as CarriedForward in
    // FY2026 after a closing. Her FY2026 row starts with nothing carried, so a refused closing can
    // be told from a completed one. The shown year's flag starts at -1 and becomes 0 when that
    // year is closed.
    void Fill(Database& db, bool withFollowing) {
        G().gsLanguage = "English";
        G().gsFiscalYear = "FY2025";
        G().giFiscalYearActive = -1;
        Rows::FiscalYear(db, "FY2025", D(2025, 1, 1), D(2025, 12, 31));
        if (withFollowing) {
            Rows::FiscalYear(db, "FY2026", D(2026, 1, 1), D(2026, 12, 31));
            Rows::Entitlement(db, "FY2026", "Sales", "Doe", "Jane", "17", "Vacation", 75.0f);
        }
        Rows::Employee(db, "FY2025", "Sales", "Doe", "Jane", "17");
        Rows::Entitlement(db, "FY2025", "Sales", "Doe", "Jane", "17", "Vacation", 75.0f, 5.0f);
        // Without a WHERE this marks the rows present at this moment, in both years. A test that
        // adds an entitlement afterwards must run it again, or the new row would not take part in
        // the carry-over.
        db.Execute("UPDATE EmployeeCategories SET CarryOverAtYearEnd = 1");
    }

    void SetToday(qint32 day) { clock->Set(QDateTime(DateFromDayNumber(day), QTime(9, 0))); }

    FiscalYears& OpenOn(const QString& year) {
        services.SetYearEndClosing(std::make_unique<FiscalYearClosing>(services));
        window = std::make_unique<FiscalYears>(services);
        window->show();
        QComboBox* box = window->findChild<QComboBox*>("cboFISCAL_YEARS");
        const int index = box->findText(year, Qt::MatchExactly | Qt::MatchCaseSensitive);
        EXPECT_GE(index, 0);
        box->setCurrentIndex(index);
        // Qt sends activated for a choice made by the user, not for setCurrentIndex, so the signal
        // is emitted by hand to make the window react to the year.
        emit box->activated(index);
        return *window;
    }

    // Asks about the button relative to the window, so the answer does not depend on whether the
    // window itself is enabled. A button that cannot be found counts as disabled.
    bool Enabled(const char* name) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isEnabledTo(window.get());
    }
    QString Label(const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // Relative to the window as well: the frame counts as shown if it would be visible whenever
    // the window is.
    bool FrameShown() { return window->findChild<QGroupBox*>("fraCLONING_FISCAL_YEAR")->isVisibleTo(window.get()); }
    // Reads the fixture's own database. The tests that build a fresh one per case query that one
    // directly instead.
    bool Active(const QString& year) {
        return t.Scalar("SELECT Active FROM FiscalYear WHERE FiscalYear = ?", {year}).toInt() != 0;
    }
    // As after a No: «Create» disabled, the other five enabled.
    void ExpectChosenYearCommands() {
        for (const char* b : kButtons) {
            EXPECT_EQ(Enabled(b), QString(b) != "cmdCREATE") << b;
        }
    }
    // Adds the employee along with one system-restricted record, so each call gives the time bank
    // question one more line. The hours are decimal: 1.5 is shown as 01:30.
    void AddBank(Database& db, const QString& family, const QString& id, float hours) {
        Rows::Employee(db, "FY2025", "Sales", family, "Pat", id);
        Rows::RecordRow r;
        r.year = "FY2025";
        r.department = "Sales";
        r.familyName = family;
        r.firstName = "Pat";
        r.employeeId = id;
        r.category = "Time accumulated";
        r.timeEntered = hours;
        r.systemRestricted = true;
        r.date = D(2025, 3, 3);
        Rows::Record(db, r);
    }
    // Needed once per database, however many employees AddBank then adds to it.
    void AddBankCategory(Database& db) {
        Rows::CategoryRow c;
        c.year = "FY2025";
        c.category = "Time accumulated";
        c.systemRestricted = true;
        Rows::Category(db, c);
    }

    FakePlatform platform;
    // Members are built in the order of declaration, so this clock is installed after the fake
    // platform exists. Platform owns it; the raw pointer kept here is for setting the day and the
    // hook.
    WatchingClock* clock = [] {
        auto c = std::make_unique<WatchingClock>();
        WatchingClock* raw = c.get();
        Platform::InstallClock(std::move(c));
        return raw;
    }();
    TempDatabase t;
    StandInCalendar services;
    // Declared last and so destroyed first, while the services and the database it was opened on
    // still exist.
    std::unique_ptr<FiscalYears> window;
};

// Up to the last day itself the closing asks whether to go on although the year has not ended;
// without a following year it asks about that too, so both questions can come in a row. When
// neither applies, a general question is asked instead, so at least one Yes is needed in each
// case. The success message comes last.
TEST_F(YearEndClosingWindowTest, TheQuestionsBeforeOnAndAfterTheLastDayWithOrWithoutAFollowingYear) {
    const QString m1 = "The fiscal year you are about to close (FY2025) only ends on";
    const QString m2 = "You should not close a fiscal year until";
    const QString m3 = "Before you proceed with the closing";
    const QString m4 = "Fiscal year FY2025 is now closed!";
    struct Case {
        const char* name;
        int daysAfterEnd;
        bool following;
        std::vector<int> answers;  // 0 Yes, 1 No, in order
        QStringList shown;         // the beginning of each message, in order
        bool closed;
    } cases[] = {
        {"after, following, Yes", 1, true, {0}, {m3, m4}, true},
        {"after, following, No", 1, true, {1}, {m3}, false},
        {"before, following, Yes", -1, true, {0}, {m1, m4}, true},
        {"before, following, No", -1, true, {1}, {m1}, false},
        {"last day, following, Yes", 0, true, {0}, {m1, m4}, true},
        {"before, none, Yes Yes", -1, false, {0, 0}, {m1, m2, m4}, true},
        {"before, none, Yes No", -1, false, {0, 1}, {m1, m2}, false},
        {"after, none, Yes", 1, false, {0}, {m2, m4}, true},
        {"after, none, No", 1, false, {1}, {m2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDatabase fresh;
        Fill(fresh.Db(), c.following);
        // An offset of -1 gives 30 December 2025, 0 the last day and 1 the first day of 2026.
        SetToday(D(2025, 12, 31) + c.daysAfterEnd);
        const QStringList before = fresh.Contents();
        bool framed = false;
        // Overwritten at each pause, so it keeps what was seen at the last one, and it stays false
        // if the closing never pauses.
        clock->onWait = [&] { framed = FrameShown(); };
        // Set after the fresh database is made, because that brings settings without pauses, and
        // the hook would then have no pause to run in.
        AppSettings().closingPauseMs = 1;

        ScriptedAnswerer answers;
        for (int a : c.answers) {
            answers.Click(a);
        }
        // The success message needs its own answer; after a No there is no further message to
        // answer.
        if (c.closed) {
            answers.Click("OK");
        }
        OpenOn("FY2025");
        Click(*window, "cmdCLOSE_FISCAL_YEAR");
        // Cleared before the assertions: a failing ASSERT leaves the test at once, and the hook
        // refers to a local of this pass.
        clock->onWait = nullptr;

        // An ASSERT, since the loop below indexes the messages by the expected count.
        ASSERT_EQ(answers.messages.size(), c.shown.size());
        for (int i = 0; i < c.shown.size(); ++i) {
            EXPECT_TRUE(answers.messages[i].text.startsWith(c.shown[i])) << answers.messages[i].text.toStdString();
        }
        const bool closed = fresh.Scalar("SELECT Active FROM FiscalYear WHERE FiscalYear = 'FY2025'").toInt() == 0;
        EXPECT_EQ(closed, c.closed);
        if (!c.closed) {
            // Compares the whole database, so a No must leave every table as it was before the
            // window opened, not just the year's flag.
            EXPECT_EQ(fresh.Contents(), before);
            ExpectChosenYearCommands();
        }
        // The frame (and the carry-over) only with a following year.
        EXPECT_EQ(framed, c.closed && c.following);
        EXPECT_FALSE(FrameShown());
        if (c.closed && c.following) {
            EXPECT_FLOAT_EQ(
                fresh.Scalar("SELECT CarriedForward FROM EmployeeCategories WHERE FiscalYear = 'FY2026'").toFloat(),
                80.0f);
        }
        // The window goes before the database of this pass, which is destroyed at the closing
        // brace.
        window.reset();
    }
}

// The day is not set here: with a following year one question precedes the closing whichever side
// of the year's end the clock is on, so one Yes and one OK are enough.
TEST_F(YearEndClosingWindowTest, TheFrameShowsEachStepThenTheWindowIsResetAndTheYearShowsClosed) {
    // Costs no real time; the fake clock records the pauses, and the list is checked below.
    AppSettings().closingPauseMs = 3000;
    Rows::Employee(t.Db(), "FY2025", "Sales", "Roe", "Rick", "18");
    Rows::Entitlement(t.Db(), "FY2025", "Sales", "Roe", "Rick", "18", "Vacation", 0.0f);  // nothing to carry
    // Repeated because Rick's row came after Fill. With his category marked too, his absence from
    // the steps is due to his zero balance and not to a missing mark.
    t.Db().Execute("UPDATE EmployeeCategories SET CarryOverAtYearEnd = 1");
    QStringList steps;
    clock->onWait = [&] {
        EXPECT_FALSE(Enabled("cmdEXIT"));
        steps << Label("lblCURRENT_PROCESS");
    };
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    OpenOn("FY2025");
    Click(*window, "cmdCLOSE_FISCAL_YEAR");

    // One pause for the search and one for Jane's balance, hence two waits of 3000. The space at
    // the end of the second text is part of what is compared.
    EXPECT_EQ(steps, QStringList({"Looking for categories of attendance involving a balance carryover at the end of "
                                  "fiscal year FY2025...",
                                  "Transferring balance of annual entitlement under the category Vacation for Jane "
                                  "Doe, Sales into fiscal year FY2026... "}));
    EXPECT_EQ(clock->waits, QList<int>({3000, 3000}));
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "Operation successful!...");
    EXPECT_EQ(answers.messages[1].picture, kPictureCongratulating);
    EXPECT_FALSE(FrameShown());
    EXPECT_FALSE(Active("FY2025"));
    EXPECT_EQ(G().giFiscalYearActive, 0);
    // The window is back to its start; the closed year stays in the list.
    for (const char* b : kButtons) {
        // Unlike after a No, no year is chosen any more, so just «Create» and «Exit» remain
        // usable.
        EXPECT_EQ(Enabled(b), QString(b) == "cmdCREATE" || QString(b) == "cmdEXIT") << b;
    }
    QComboBox* box = window->findChild<QComboBox*>("cboFISCAL_YEARS");
    EXPECT_EQ(box->currentText(), "");
    EXPECT_GE(box->findText("FY2025"), 0);

    // Queued on the same answerer, so the refusal to edit the closed year arrives as the third
    // message.
    answers.Click("OK");
    box->setCurrentIndex(box->findText("FY2025"));
    emit box->activated(box->currentIndex());
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[2].text, "The selected fiscal year has been closed! You cannot edit it or remove it.");
}

// The global flag describes the shown year. With FY2026 shown, closing FY2025 changes the database
// but must leave the flag at -1.
TEST_F(YearEndClosingWindowTest, ClosingAnotherYearThanTheShownOneLeavesTheFlag) {
    G().gsFiscalYear = "FY2026";
    SetToday(D(2026, 2, 1));
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    OpenOn("FY2025");
    Click(*window, "cmdCLOSE_FISCAL_YEAR");
    EXPECT_FALSE(Active("FY2025"));
    EXPECT_EQ(G().giFiscalYearActive, -1);
}

// Yes copies one record per employee into FY2026; No closes the year without copying any. Shutting
// the question without an answer is not a No: it gives up the whole closing.
TEST_F(YearEndClosingWindowTest, TheTimeBankQuestionScrollsFromSevenLinesAndItsAnswerDecides) {
    struct Case {
        int employees;
        int answer;  // 0 Yes, 1 No, -1 closed without an answer
        bool scrolls;
        int records;
        bool closed;
    } cases[] = {{6, 0, false, 6, true}, {7, 0, true, 7, true}, {7, 1, true, 0, true}, {2, -1, false, 0, false}};
    SetToday(D(2026, 2, 1));
    for (const Case& c : cases) {
        // Gives each case its own number in a failure: 60, 70, 71 and 19.
        SCOPED_TRACE(c.employees * 10 + c.answer);
        TempDatabase fresh;
        Fill(fresh.Db(), true);
        AddBankCategory(fresh.Db());
        for (int i = 0; i < c.employees; ++i) {
            AddBank(fresh.Db(), QString("Bank%1").arg(i), QString::number(100 + i), 1.5f + i);
        }
        const QStringList before = fresh.Contents();
        ScriptedAnswerer answers;
        // The first answer is for the general question, as the day lies after the year's end and
        // FY2026 exists; the second is for the time bank.
        answers.Click("Yes");
        answers.Click(c.answer);
        if (c.closed) {
            answers.Click("OK");
        }
        OpenOn("FY2025");
        Click(*window, "cmdCLOSE_FISCAL_YEAR");

        ASSERT_EQ(answers.messages.size(), c.closed ? 3 : 2);
        const ShownMessage& question = answers.messages[1];
        EXPECT_EQ(question.title, "Warning!...");
        EXPECT_EQ(question.buttons, 4);
        EXPECT_EQ(question.scrollBar, c.scrolls);
        EXPECT_TRUE(
            question.text.contains("?\r\n\r\nPat Bank0, Sales ...... 01:30\r\nPat Bank1, Sales ...... 02:30\r\n"));
        // One line break per employee and four others, two of them after the question mark: six
        // employees give 10, seven give 11.
        EXPECT_EQ(question.text.count("\r\n"), 4 + c.employees);
        if (c.closed) {
            EXPECT_FALSE(answers.messages[2].scrollBar);
        } else {
            EXPECT_EQ(fresh.Contents(), before);
            ExpectChosenYearCommands();
        }
        EXPECT_EQ(fresh.Scalar("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = 'FY2026'").toInt(),
                  c.records);
        window.reset();
    }
}

// The year's update is made to fail, and the error must undo the carry-over as well. The window
// stays on the chosen year, so the user can try again.
TEST_F(YearEndClosingWindowTest, AFailedWriteShowsTheErrorWritesNothingAndShowsNoSuccess) {
    SetToday(D(2026, 2, 1));
    const QStringList before = t.Contents();
    // A temporary trigger belongs to the connection that made it, so the closing has to write
    // through this same connection for it to fire. Its text is looked for in the message below.
    t.Db().Execute(
        "CREATE TEMP TRIGGER FailClosing BEFORE UPDATE ON FiscalYear BEGIN SELECT RAISE(ABORT, 'injected'); END");
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    OpenOn("FY2025");
    Click(*window, "cmdCLOSE_FISCAL_YEAR");
    t.Db().Execute("DROP TRIGGER FailClosing");

    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "An error has occured!...");
    EXPECT_TRUE(answers.messages[1].text.contains("injected"));
    EXPECT_EQ(t.Contents(), before);
    EXPECT_FALSE(FrameShown());
    EXPECT_EQ(G().giFiscalYearActive, -1);
    ExpectChosenYearCommands();
}

// The state is checked again after the pauses, so a change made since the question was answered
// stops the closing before anything is carried over.
TEST_F(YearEndClosingWindowTest, AYearRemovedOrClosedElsewhereDuringThePausesIsRefused) {
    struct Case {
        const char* change;
        QString title, text;
    } cases[] = {
        {"DELETE FROM FiscalYear WHERE FiscalYear = 'FY2026'", "Unable to proceed!...",
         "Fiscal year FY2026 could not be found in your database! Nothing has been changed."},
        {"UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = 'FY2025'", "Unable to proceed!...",
         "Fiscal year FY2025 has been closed!"},
    };
    SetToday(D(2026, 2, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TempDatabase fresh;  // its settings have no pauses
        AppSettings().closingPauseMs = 1;
        Fill(fresh.Db(), true);
        bool changed = false;
        clock->onWait = [&] {
            // The hook runs at each pause, but the change is made just once, at the first.
            if (!changed) {
                fresh.Db().Execute(c.change);  // another workstation, during the first pause
                changed = true;
            }
        };
        ScriptedAnswerer answers;
        answers.Click("Yes").Click("OK");
        OpenOn("FY2025");
        Click(*window, "cmdCLOSE_FISCAL_YEAR");
        clock->onWait = nullptr;
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[1].title, c.title);
        EXPECT_EQ(answers.messages[1].text, c.text);
        EXPECT_FLOAT_EQ(
            fresh.Scalar("SELECT CarriedForward FROM EmployeeCategories WHERE FiscalYear = 'FY2026'").toFloat(), 0.0f);
        EXPECT_EQ(G().giFiscalYearActive, -1);
        // «Create» is usable again, so the window has gone back to its start, unlike after a No or
        // a failed write.
        EXPECT_TRUE(Enabled("cmdCREATE"));
        window.reset();
    }
}

TEST_F(YearEndClosingWindowTest, AnOrdinaryUserIsRefused) {
    ScriptedAnswerer answers;
    OpenOn("FY2025");
    // Set after the window is open, so the refusal has to come from the click itself. It also
    // comes before any question: the one message is the refusal.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JOE";
    const QStringList before = t.Contents();
    answers.Click("OK");
    Click(*window, "cmdCLOSE_FISCAL_YEAR");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
    EXPECT_EQ(t.Contents(), before);
}

TEST_F(YearEndClosingWindowTest, InFrenchTheQuestionsAndTheSuccessAreFrench) {
    // Overrides the English set by Fill, and has to precede OpenOn so that the window is built in
    // French.
    G().gsLanguage = "French";
    SetToday(D(2026, 2, 1));
    AddBankCategory(t.Db());
    AddBank(t.Db(), "Roe", "18", 2.0f);
    ScriptedAnswerer answers;
    answers.Click("Oui").Click("Oui").Click("OK");
    OpenOn("FY2025");
    Click(*window, "cmdCLOSE_FISCAL_YEAR");
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[0].title, "Mise en garde!...");
    EXPECT_EQ(answers.messages[1].buttons, 9);
    EXPECT_EQ(answers.messages[2].text, "L'année fiscale FY2025 est maintenant fermée!");
    // The FY2025 record was stored as "Time accumulated"; its copy in the new year takes the
    // category's name in the current language.
    EXPECT_EQ(t.Scalar("SELECT Category FROM AttendanceRecords WHERE FiscalYear = 'FY2026'").toString(),
              "Temps accumulé");
}

}  // namespace
