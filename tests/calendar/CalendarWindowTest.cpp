/*
 * Drives a Calendar window through its life cycle and buttons, and checks what the user would see
 * and what the program's shared state holds. Each test first puts fiscal years into a temporary
 * database, sets a fake clock and fills the G() globals, because loading the window reads all
 * three. Load() then runs Form_Load, after which clicks and menu triggers are followed by reads of
 * labels, menu actions and G(), with probes for the window's inner variables. Message boxes are
 * answered by scripted replies, so a reply must be queued before the action that opens the box.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "security/SecurityRights.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/WaitUntil.h"
#include "support/WindowDriver.h"
#include "ui/ClickLabel.h"
#include "ui/OutlineShape.h"
#include "ui/WindowPrinter.h"
#include "ui/WindowsToolkit.h"

namespace {

// Gives dates in the same day-number form as G().glSelectedDate and the cells' dates, so they can
// be compared directly.
qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// Keeps the order in which the life cycle ran the later subsystems' duties, with the flags they saw.
class RecordingDuties : public CalendarDuties {
public:
    // The log is borrowed, not owned. It has to outlive the window that owns this object, which
    // holds here because the list belongs to the fixture and the windows are local to each test.
    explicit RecordingDuties(QStringList* log) : mLog(log) {}
    void WhenWasLastBackUp(MainWindowServices& c) override {
        *mLog << QStringLiteral("backup %1").arg(c.miStopProcess());
    }
    void CheckForNewerVersion(MainWindowServices& c) override {
        *mLog << QStringLiteral("check %1").arg(c.miExitAllProcedures());
        // Clearing the flag is how the check reports that it has finished. The value is logged
        // first, so the log shows the -1 that the check was started with.
        c.miExitAllProcedures() = 0;
    }
    void InstallNewVersion(MainWindowServices& c) override {
        *mLog << QStringLiteral("install %1").arg(c.miStopProcess());
    }

private:
    QStringList* mLog;
};

class FakeWindowPrinter : public WindowPrinter {
public:
    // The list of printed sizes stays with the test, which can therefore read it after the printer
    // itself has been replaced.
    explicit FakeWindowPrinter(bool available, QList<QSize>* printed) : mAvailable(available), mPrinted(printed) {}
    // With no printer available it returns false and records nothing, so the list's length counts
    // only the images that were really accepted.
    bool PrintImage(const QImage& image) override {
        if (!mAvailable) {
            return false;
        }
        *mPrinted << image.size();
        return true;
    }

private:
    bool mAvailable;
    QList<QSize>* mPrinted;
};

// Gives every test its own database, platform, scripted answers and duty log, and the helpers that
// load a window and read it back. G() lives outside the fixture, so a test sets the globals it
// depends on before it calls Load().
class CalendarWindow : public ::testing::Test {
protected:
    // The expected captions are mostly English, so the language is fixed here. Tests of French
    // change it afterwards.
    void SetUp() override { G().gsLanguage = QStringLiteral("English"); }
    // The installed printer belongs to the platform and not to the test. Without this step a fake
    // holding a pointer to a finished test's local list would stay installed for the next test.
    void TearDown() override { Platform::InstallWindowPrinter(Platform::MakeRealWindowPrinter()); }

    // The hour is always 9:00, so tests differ only in the date. The weekday matters too, since
    // the version check depends on it.
    void Today(int y, int m, int d) { platform.clock->Set(QDateTime(QDate(y, m, d), QTime(9, 0))); }

    // SetDuties must come before Form_Load, because the load itself runs the duties. The caller
    // owns the window and decides when it is destroyed.
    std::unique_ptr<Calendar> Load() {
        auto w = std::make_unique<Calendar>();
        w->SetDuties(std::make_unique<RecordingDuties>(&duties));
        w->Form_Load();
        return w;
    }

    // Looks for a button of that name first and then for a label. A missing control is recorded as
    // a failure before the empty string is returned, so a test that expects empty text cannot pass
    // on a misspelt name.
    static QString Text(const Calendar& w, const QString& name) {
        if (auto* b = w.findChild<QPushButton*>(name))
            return b->text();
        if (auto* l = w.findChild<QLabel*>(name))
            return l->text();
        ADD_FAILURE() << "no control " << name.toStdString();
        return {};
    }

    // Counts the cells that carry a caption and, on the way, checks for each one that the caption
    // is empty exactly when the cell's day number is 0. A full ordinary year gives 365, a cleared
    // grid 0.
    static int LaidCells(const Calendar& w) {
        int n = 0;
        for (int i = 0; i < YearGrid::kCells; ++i) {
            const QString caption = w.findChild<QLabel*>(QStringLiteral("lblDATE_%1").arg(i))->text();
            EXPECT_EQ(caption.isEmpty(), w.mlCellDate(i) == 0) << i;
            n += caption.isEmpty() ? 0 : 1;
        }
        return n;
    }

    // pos() is relative to the parent widget, so comparing this with CellPos relies on the outline
    // and the date labels having the same parent.
    static QPoint OutlinePos(const Calendar& w) { return w.findChild<OutlineShape*>("shpOUTLINE_DATE")->pos(); }
    // Goes from the date to its cell index through the grid, then to the label whose name ends in
    // that index.
    static QPoint CellPos(const Calendar& w, qint32 date) {
        return w.findChild<QLabel*>(QStringLiteral("lblDATE_%1").arg(CalendarProbe(w).Grid().FirstCellOf(date)))->pos();
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    QStringList duties;
};

// No row is added, so nothing can be found for today. The date is a Wednesday on purpose: the
// check would run on that day if a missing year did not hold the duties back.
TEST_F(CalendarWindow, WithoutAnyFiscalYearShowsAnEmptyGridAndRunsNoLaterDuty) {
    Today(2026, 12, 23);  // a Wednesday
    auto w = Load();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("«Tolvane»   -   No fiscal year defined"));
    EXPECT_EQ(LaidCells(*w), 0);
    EXPECT_EQ(Text(*w, "lblMONTH_0"), "");
    EXPECT_EQ(Text(*w, "lblSunday_0"), "Su");
    EXPECT_EQ(Text(*w, "cmdQUIT"), "Quit");
    // These flags hold -1 for on and 0 for off. The window counts as activated even though no year
    // was found, while a cell position of 0 means that no date is selected.
    EXPECT_EQ(CalendarProbe(*w).Variables().miFormActivated, -1);
    EXPECT_EQ(CalendarProbe(*w).Variables().miCellPosition, 0);
    EXPECT_TRUE(duties.isEmpty()) << duties.join(", ").toStdString();
    // The menus keep their design state until the first-run set-up ends.
    EXPECT_EQ(w->MenuAction("mnuFileExit")->text(), "E&xit");
}

// Two adjoining years are defined, so the test also shows that the one holding today is chosen and
// not simply the first row.
TEST_F(CalendarWindow, LoadsTheYearHoldingTodayThenRunsTheDutiesInOrder) {
    Rows::FiscalYear(db.Db(), "2025", D(2025, 1, 1), D(2025, 12, 31));
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    Today(2026, 12, 23);  // a Wednesday
    G().giChangePassword = -1;
    G().gsUsername = "JDOE";
    // The change-password window opens modally in the life cycle's place for it: logged with the
    // main window's flag and the user ID it was given, then cancelled.
    QTimer answerChangePassword;
    // Load() does not return while the password window is open, so the test cannot cancel it in
    // line. A zero-interval timer fires on every turn of the event loop, including the modal
    // window's own, and acts once that window is there.
    QObject::connect(&answerChangePassword, &QTimer::timeout, [this] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The timer also fires before the window opens and after it closes. Those calls must do
        // nothing.
        if (window == nullptr || window->objectName() != "ChangePassword") {
            return;
        }
        auto* calendar = qobject_cast<Calendar*>(window->parentWidget());
        // Inside the lambda a failed ASSERT leaves only the lambda. It still protects the next
        // statement from using a null window.
        ASSERT_NE(calendar, nullptr);
        duties << QStringLiteral("password %1 %2")
                      .arg(Services(*calendar).miStopProcess())
                      .arg(window->findChild<QLineEdit*>("txtUserID")->text());
        Click(window, "cmdCancel");
    });
    answerChangePassword.start(0);
    auto w = Load();
    answerChangePassword.stop();

    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("«Tolvane»   -   Fiscal year 2026"));
    EXPECT_EQ(G().gsFiscalYear, "2026");
    EXPECT_EQ(G().giFiscalYearActive, -1);
    EXPECT_EQ(G().glSelectedDate, D(2026, 12, 23));
    // 2026 is not a leap year, so a full grid has 365 dated cells.
    EXPECT_EQ(LaidCells(*w), 365);
    EXPECT_NE(CalendarProbe(*w).Variables().miCellPosition, 0);
    EXPECT_EQ(OutlinePos(*w), CellPos(*w, D(2026, 12, 23)));
    EXPECT_EQ(Text(*w, "lblMONTH_0"), "Jan 2026");
    EXPECT_EQ(Text(*w, "lblMONTH_11"), "Dec 2026");
    EXPECT_EQ(w->MenuAction("mnuFileExit")->text(), "&Quit");
    // The log proves both the order and the flags at each moment: the backup reminder sees
    // miStopProcess at 0, the password window sees it at -1, and the check sees
    // miExitAllProcedures at -1. Both flags must be 0 again when the load ends.
    EXPECT_EQ(duties, QStringList({"backup 0", "password -1 JDOE", "check -1"}));
    EXPECT_EQ(CalendarProbe(*w).Variables().miExitAllProcedures, 0);
    EXPECT_EQ(CalendarProbe(*w).Variables().miStopProcess, 0);
}

// The first load is on a Wednesday but marked as an initial configuration, so neither duty runs.
// The second is an ordinary run on a Tuesday, where the reminder runs and the check does not.
TEST_F(CalendarWindow, FirstRunOrAnotherWeekdaySkipsTheReminderOrTheCheck) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    Today(2026, 12, 23);
    G().giInitialConfiguration = -1;
    auto first = Load();
    EXPECT_TRUE(duties.isEmpty()) << duties.join(", ").toStdString();
    // The first window is destroyed before the second is loaded, so only one window at a time
    // works on the shared globals.
    first.reset();

    G().giInitialConfiguration = 0;
    Today(2026, 12, 22);  // a Tuesday
    auto tuesday = Load();
    EXPECT_EQ(duties, QStringList({"backup 0"}));
}

// A flag left at -1 would make the year buttons and Quit ignore every click. The window therefore
// has to clear it itself, whether the check forgets to or throws.
TEST_F(CalendarWindow, TheWeeklyCheckNeverLeavesTheWindowDead) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    Today(2026, 12, 23);  // a Wednesday
    // A check that returns without clearing the flag, and one that fails.
    class Forgetful : public CalendarDuties {};
    class Failing : public CalendarDuties {
        // The override is private here but is still reached, because the window calls it through
        // the public CalendarDuties interface.
        void CheckForNewerVersion(MainWindowServices&) override {
            throw DatabaseError("reading", 5, "database is locked");
        }
    };
    Calendar quiet;
    quiet.SetDuties(std::make_unique<Forgetful>());
    quiet.Form_Load();
    EXPECT_EQ(CalendarProbe(quiet).Variables().miExitAllProcedures, 0);

    // Queued before the load because the error box opens inside Form_Load. Finding exactly one
    // message afterwards also shows that the first window, whose check merely returned, reported
    // nothing.
    answers.Click("OK");
    Calendar failing;
    failing.SetDuties(std::make_unique<Failing>());
    failing.Form_Load();
    EXPECT_EQ(CalendarProbe(failing).Variables().miExitAllProcedures, 0);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              "The following error has occurred while loading the main window:\n\n5: database is locked\n\nPlease try "
              "again.");
    EXPECT_TRUE(failing.isVisible());
}

// The only defined year starts four years before the span the window settles on, April 2023, and
// the search goes three years each way. April 2020 is the furthest start it reaches, so it returns
// to the unnamed span.
TEST_F(CalendarWindow, BetweenYearsTheSearchComesBackToTheUnnamedSpanWhenNoYearIsNear) {
    Rows::FiscalYear(db.Db(), "2019-2020", D(2019, 4, 1), D(2020, 3, 31));
    Today(2024, 2, 10);
    auto w = Load();
    // Built as April 2024 to March 2025, moved back once because it starts after today.
    EXPECT_EQ(G().gsFiscalYear, "");
    EXPECT_EQ(G().glFiscalYearStartDate, D(2023, 4, 1));
    EXPECT_EQ(G().glFiscalYearEndDate, D(2024, 3, 31));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("«Tolvane»   -   No fiscal year defined"));
    EXPECT_EQ(Text(*w, "lblANNUAL_TOTAL_TIME"), "   -------");
    EXPECT_EQ(Text(*w, "lblMONTH_0"), "Apr 2023");
    // The span from April 2023 to March 2024 contains 29 February 2024, hence 366 cells and not
    // 365.
    EXPECT_EQ(LaidCells(*w), 366);
    // A widget whose updates are off no longer repaints, so they must be on again whatever way the
    // search ended.
    EXPECT_TRUE(w->updatesEnabled());
}

// Today is in 2024 and the only defined year is two years earlier, within the search's reach. The
// window ends on that year although it does not hold today.
TEST_F(CalendarWindow, BetweenYearsTheSearchFindsTheNearestDefinedYear) {
    Rows::FiscalYear(db.Db(), "2022", D(2022, 1, 1), D(2022, 12, 31));
    Today(2024, 6, 1);
    auto w = Load();
    EXPECT_EQ(G().gsFiscalYear, "2022");
    EXPECT_EQ(G().glFiscalYearStartDate, D(2022, 1, 1));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("«Tolvane»   -   Fiscal year 2022"));
    EXPECT_EQ(LaidCells(*w), 365);
}

// Checks both edges of the search from 2024. The years 2021 and 2027 are three away and are found;
// 2020 and 2028 are four away, so the window falls back to an unnamed 2024.
TEST_F(CalendarWindow, TheSearchTriesThreeYearsEachWay) {
    struct Case {
        int definedYear;  // the only defined year; today is in 2024
        QString shown;    // what the window ends on
        int shownStartYear;
    };
    for (const Case& c :
         {Case{2027, "2027", 2027}, Case{2021, "2021", 2021}, Case{2028, "", 2024}, Case{2020, "", 2024}}) {
        // A new database for each case keeps the years of earlier cases from being found. The
        // language is set again after it, so the window loads in English whatever state the new
        // database leaves.
        TempDatabase fresh;
        G().gsLanguage = QStringLiteral("English");
        Rows::FiscalYear(fresh.Db(), QString::number(c.definedYear), D(c.definedYear, 1, 1), D(c.definedYear, 12, 31));
        Today(2024, 6, 1);
        auto w = Load();
        EXPECT_EQ(G().gsFiscalYear, c.shown) << c.definedYear;
        EXPECT_EQ(G().glFiscalYearStartDate, D(c.shownStartYear, 1, 1)) << c.definedYear;
        EXPECT_EQ(G().glFiscalYearEndDate, D(c.shownStartYear, 12, 31)) << c.definedYear;
    }
}

// Steps from a defined year into a span that has no row, then back. The unnamed span keeps the
// length and start month of the year it was reached from.
TEST_F(CalendarWindow, YearButtonsStepIntoUnnamedSpansAndBack) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    Today(2026, 12, 21);
    auto w = Load();
    // The entries are added by hand so that a count of 0 after the step shows that the step
    // emptied the lists, and not that they were empty all along.
    Box(*w, "cboDEPARTMENTS")->addItem("(All departments)");
    Box(*w, "cboEMPLOYEES")->addItem("(All employees)");

    Click(*w, "cmdNEXT_YEAR");
    EXPECT_EQ(G().gsFiscalYear, "");
    EXPECT_EQ(G().glFiscalYearStartDate, D(2027, 1, 1));
    EXPECT_EQ(G().glFiscalYearEndDate, D(2027, 12, 31));
    // 2027 does not hold today, so its first day becomes the selected date and the outline moves
    // to that cell.
    EXPECT_EQ(G().glSelectedDate, D(2027, 1, 1));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("«Tolvane»   -   No fiscal year defined"));
    EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->count(), 0);
    EXPECT_EQ(Box(*w, "cboEMPLOYEES")->count(), 0);
    EXPECT_EQ(Text(*w, "lblANNUAL_TOTAL_TIME"), "   -------");
    EXPECT_EQ(Text(*w, "lblMONTH_0"), "Jan 2027");
    EXPECT_EQ(OutlinePos(*w), CellPos(*w, D(2027, 1, 1)));
    EXPECT_FALSE(w->MenuAction("mnuFileUpdateEmployeeEntitlements")->isEnabled());

    Click(*w, "cmdPREVIOUS_YEAR");
    EXPECT_EQ(G().gsFiscalYear, "2026");
    // The year holding today selects today rather than its first day.
    EXPECT_EQ(G().glSelectedDate, D(2026, 12, 21));
    EXPECT_EQ(OutlinePos(*w), CellPos(*w, D(2026, 12, 21)));
    EXPECT_TRUE(Button(*w, "cmdNEXT_YEAR")->isEnabled());
    EXPECT_TRUE(Button(*w, "cmdPREVIOUS_YEAR")->isEnabled());
}

// From 2020 the first step looks at 1 January 2021, which the April 2021 year does not hold, so an
// unnamed 2021 is shown. The second looks at 1 January 2022, which that year does hold, and the
// window jumps to its real start in April 2021.
TEST_F(CalendarWindow, StepReachesADefinedYearOfAnotherStartMonthOnlyWhenItHoldsTheFirstDay) {
    Rows::FiscalYear(db.Db(), "2020", D(2020, 1, 1), D(2020, 12, 31));
    Rows::FiscalYear(db.Db(), "2021-2022", D(2021, 4, 1), D(2022, 3, 31));
    Today(2020, 5, 5);
    auto w = Load();
    Click(*w, "cmdNEXT_YEAR");
    EXPECT_EQ(G().gsFiscalYear, "");
    EXPECT_EQ(G().glFiscalYearStartDate, D(2021, 1, 1));
    Click(*w, "cmdNEXT_YEAR");
    EXPECT_EQ(G().gsFiscalYear, "2021-2022");
    EXPECT_EQ(G().glFiscalYearStartDate, D(2021, 4, 1));
    EXPECT_EQ(Text(*w, "lblMONTH_0"), "Apr 2021");
}

// Each case starts one year inside a limit and steps onto it: 2062 forward to 2063, and 1986 back
// to 1985. At the limit only the button leading further out is disabled, so the user can still go
// back.
TEST_F(CalendarWindow, YearButtonsStopAtTheirLimits) {
    struct Case {
        int year;
        bool forward;
    };
    for (const Case c : {Case{2062, true}, Case{1986, false}}) {
        TempDatabase fresh;
        G().gsLanguage = QStringLiteral("English");
        Rows::FiscalYear(fresh.Db(), QString::number(c.year), D(c.year, 1, 1), D(c.year, 12, 31));
        Today(c.year, 6, 1);
        auto w = Load();
        if (c.forward) {
            Click(*w, "cmdNEXT_YEAR");
            EXPECT_EQ(YearOf(G().glFiscalYearEndDate), 2063);
            EXPECT_FALSE(Button(*w, "cmdNEXT_YEAR")->isEnabled());
            EXPECT_TRUE(Button(*w, "cmdPREVIOUS_YEAR")->isEnabled());
        } else {
            Click(*w, "cmdPREVIOUS_YEAR");
            EXPECT_EQ(YearOf(G().glFiscalYearStartDate), 1985);
            EXPECT_FALSE(Button(*w, "cmdPREVIOUS_YEAR")->isEnabled());
            EXPECT_TRUE(Button(*w, "cmdNEXT_YEAR")->isEnabled());
        }
    }
}

TEST_F(CalendarWindow, YearButtonsDoNothingWhileTheWeeklyCheckRuns) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    Today(2026, 12, 21);
    auto w = Load();
    // Set by hand because the load has already put the flag back to 0. It brings back the state
    // the window is in while a check is running.
    VariablesForTest(*w).miExitAllProcedures = -1;
    Click(*w, "cmdNEXT_YEAR");
    // No reply is queued here. A question to quit would be recorded, so the empty message list
    // below proves that none was asked.
    Click(*w, "cmdQUIT");  // no question either
    EXPECT_EQ(G().gsFiscalYear, "2026");
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(CalendarWindow, AFailingYearStepShowsTheErrorAndTheWindowGoesOn) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    Today(2026, 12, 21);
    auto w = Load();
    // The table is dropped only after the load has succeeded, so the first thing to fail is the
    // query made by the year step.
    db.Db().Execute("DROP TABLE FiscalYear");
    answers.Click("OK");
    Click(*w, "cmdNEXT_YEAR");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "An error has occured!...");
    // Only the opening of the text is compared, because what follows is the database's own reason.
    EXPECT_TRUE(
        answers.messages[0].text.startsWith("The following error has occurred while loading the next fiscal year:\n\n"))
        << answers.messages[0].text.toStdString();
    EXPECT_EQ(answers.messages[0].picture, kPicturePaniquing);
    EXPECT_TRUE(w->isVisible());
    // A trapped error must not count as a reason to close, so the window is neither hidden nor
    // unloading.
    EXPECT_FALSE(CalendarProbe(*w).IsUnloading());
}

// Whatever a handler throws stops at the window's trap with the error message: a database error,
// any standard exception, and anything else.
TEST_F(CalendarWindow, TheErrorTrapStopsEveryKindOfThrow) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    Today(2026, 12, 21);
    auto w = Load();
    // Each reason is a number, a colon and a text. A database error gives its own code and
    // message, a standard exception gives 0 and its what() text, and any other thrown value gives
    // 0 with nothing after it.
    const std::vector<std::pair<std::function<void()>, QString>> throws = {
        {[] { throw DatabaseError("Reading a field", 5, "database is locked"); }, "5: database is locked"},
        {[] { throw std::runtime_error("out of room"); }, "0: out of room"},
        {[] { throw 42; }, "0: "},
    };
    for (const auto& [work, reason] : throws) {
        SCOPED_TRACE(reason.toStdString());
        // A separate answerer for each throw starts with an empty message list, so the count of
        // one applies to this throw alone.
        ScriptedAnswerer box;
        box.Click("OK");
        // The action is passed in English and in French, and the window's language decides which
        // one goes into the message. English is active here.
        TrappedForTest(*w, "changing the selection", QString::fromUtf8("le programme changeait la sélection"), work);
        ASSERT_EQ(box.messages.size(), 1);
        EXPECT_EQ(box.messages[0].title, "An error has occured!...");
        EXPECT_EQ(box.messages[0].text, "The following error has occurred while changing the selection:\n\n" + reason +
                                            "\n\nPlease try again.");
        EXPECT_EQ(box.messages[0].picture, kPicturePaniquing);
    }
    EXPECT_TRUE(w->isVisible());
}

TEST_F(CalendarWindow, QuitAsksAndOnlyNoKeepsTheWindow) {
    struct Case {
        const char* language;
        ScriptedAnswer answer;
        bool closes;
    };
    ScriptedAnswer no;
    no.caption = "No";
    ScriptedAnswer yes;
    yes.caption = "Yes";
    ScriptedAnswer closed;
    // An index of -1 stands for a box closed without pressing a button. The window treats that as
    // agreement, and only an explicit No or Non keeps it open.
    closed.buttonIndex = -1;
    ScriptedAnswer non;
    non.caption = "Non";
    for (const Case& c : {Case{"English", no, false}, Case{"English", yes, true}, Case{"English", closed, true},
                          Case{"French", non, false}}) {
        G().gsLanguage = QString::fromLatin1(c.language);
        auto w = Load();
        // The answerer is shared by all the cases, so messages from earlier ones and from the load
        // are dropped before the click that is being checked.
        answers.messages.clear();
        answers.Answer(c.answer);
        Click(*w, "cmdQUIT");
        ASSERT_EQ(answers.messages.size(), 1);
        const bool english = G().gsLanguage == "English";
        EXPECT_EQ(answers.messages[0].title, english ? "Please confirm!..." : "Veuillez confirmer!...");
        EXPECT_EQ(answers.messages[0].text, english ? QString::fromUtf8("Do you really want to exit «Tolvane»?")
                                                    : QString::fromUtf8("Voulez-vous vraiment quitter «Tolvane»?"));
        EXPECT_EQ(answers.messages[0].buttons, english ? 4 : 9);
        EXPECT_EQ(answers.messages[0].picture, kPictureWarning);
        EXPECT_EQ(CalendarProbe(*w).IsUnloading(), c.closes) << c.language;
        EXPECT_EQ(w->isVisible(), !c.closes) << c.language;
    }
}

// close() can return before the question has been asked, so the test waits for the message and
// later for the unloading. The refused first attempt must leave a window that can be closed again.
TEST_F(CalendarWindow, ClosingTheWindowAsksLikeQuit) {
    auto w = Load();
    answers.Click("No");
    w->close();
    WaitUntil([&] { return answers.messages.size() == 1; }, "the question to quit");
    EXPECT_TRUE(w->isVisible());
    answers.Click("Yes");
    w->close();
    WaitUntil([&] { return CalendarProbe(*w).IsUnloading(); }, "the window unloading");
    EXPECT_FALSE(w->isVisible());
}

// The menu item goes straight to the question, so the window is already unloading when Trigger
// returns and no waiting is needed.
TEST_F(CalendarWindow, FileExitAsksLikeQuitAndCarriesCtrlX) {
    auto w = Load();
    QAction* exit = w->MenuAction("mnuFileExit");
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    answers.Click("Yes");
    Trigger(*w, "mnuFileExit");
    EXPECT_TRUE(CalendarProbe(*w).IsUnloading());
}

TEST_F(CalendarWindow, AQuitRequestTakesEffectWhenTheLastModalWindowCloses) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    auto w = Load();
    ASSERT_FALSE(CalendarProbe(*w).IsUnloading());

    // A dialog that opens a box of its own, and asks to end the program only after that box has
    // closed: the window stays until the dialog itself has closed too.
    QDialog dialog(w.get());
    QDialog box(&dialog);
    // Starts as true so that the test fails if the inner lambda never runs. Only a real reading
    // taken while the dialog is open can turn it to false.
    bool unloadingWhileDialogOpen = true;
    // Modal::Exec blocks, so the work is queued first and starts once the dialog's own event loop
    // is turning. The inner box is closed in the same way from within its loop.
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, &box, [&box] { box.accept(); });
        Modal::Exec(box);
        G().giExitProgram = -1;
        QCoreApplication::processEvents();  // the posted hook finds the dialog still open
        unloadingWhileDialogOpen = CalendarProbe(*w).IsUnloading();
        dialog.accept();
    });
    Modal::Exec(dialog);
    EXPECT_FALSE(unloadingWhileDialogOpen);
    // The hook is queued: the window closes once control is back in the event loop.
    EXPECT_FALSE(CalendarProbe(*w).IsUnloading());
    WaitUntil([&] { return CalendarProbe(*w).IsUnloading(); }, "the window unloading");
    EXPECT_FALSE(w->isVisible());
    // Only quitting was requested and giInstallNewVersion was not set, so no installation may have
    // been handed over.
    EXPECT_TRUE(duties.filter("install").isEmpty());
}

TEST_F(CalendarWindow, ADownloadedVersionIsHandedOverBeforeTheWindowCloses) {
    auto w = Load();
    G().giExitProgram = -1;
    G().giInstallNewVersion = -1;
    // Form_Activate is called directly and acts on the two flags at once, unlike the queued path
    // after a modal window. The logged -1 shows that miStopProcess was already set when the
    // installation was handed over.
    w->Form_Activate();
    EXPECT_EQ(duties.filter("install"), QStringList({"install -1"}));
    EXPECT_TRUE(CalendarProbe(*w).IsUnloading());
}

TEST_F(CalendarWindow, PrintSendsTheWindowImageAndIgnoresAMissingPrinter) {
    QList<QSize> printed;
    Platform::InstallWindowPrinter(std::make_unique<FakeWindowPrinter>(true, &printed));
    auto w = Load();
    Trigger(*w, "mnuFilePrint");
    ASSERT_EQ(printed.size(), 1);
    // Comparing with a fresh grab of the window shows that the whole window was sent, without
    // fixing a size that depends on the screen or font.
    EXPECT_EQ(printed[0], w->grab().size());

    // The second printer writes to the same list but refuses the image. The count therefore stays
    // at 1, and the refusal brings up no message.
    Platform::InstallWindowPrinter(std::make_unique<FakeWindowPrinter>(false, &printed));
    Trigger(*w, "mnuFilePrint");
    EXPECT_EQ(printed.size(), 1);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_TRUE(w->isVisible());
}

// Every text of the window that the language decides: captions, tool tips, title and menus.
QStringList AllTexts(const Calendar& w) {
    QStringList texts{w.windowTitle()};
    for (const QLabel* l : w.findChildren<QLabel*>()) texts << l->objectName() + "=" + l->text() + "|" + l->toolTip();
    for (const QPushButton* b : w.findChildren<QPushButton*>())
        texts << b->objectName() + "=" + b->text() + "|" + b->toolTip();
    // Only the tool tip is taken from a combo box, because its entries are data and not translated
    // text.
    for (const QComboBox* c : w.findChildren<QComboBox*>()) texts << c->objectName() + "|" + c->toolTip();
    for (const QAction* a : w.findChildren<QAction*>()) texts << a->objectName() + "=" + a->text();
    return texts;
}

TEST_F(CalendarWindow, SwitchingTheLanguageTwiceGivesTheFirstTextsBack) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    Rows::Category(db.Db(), "2026", "Vacation", "Vacation");
    auto w = Load();
    // All three calls are needed for a complete change: captions and title, tool tips, and menus
    // are each filled by a different service.
    auto relabel = [&w](const char* language) {
        G().gsLanguage = QString::fromLatin1(language);
        Services(*w).LoadCaptionsAndTitles();
        Services(*w).LoadToolTipText();
        Services(*w).UpdateMenuProperties();
    };
    // The tool tips read the names the category list left; pinned here whatever the list holds.
    G().gsVacation = "Vacation";
    relabel("English");
    const QStringList english = AllTexts(*w);
    relabel("French");
    const QStringList french = AllTexts(*w);
    EXPECT_NE(french, english);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("«Tolvane»   -   Année fiscale 2026"));
    EXPECT_EQ(Text(*w, "cmdCANCEL"), "Annuler");
    EXPECT_EQ(Text(*w, "lblTHURSDAY_4"), "Je");
    EXPECT_EQ(Text(*w, "lblZoomedDay_1"), "Lundi");
    EXPECT_EQ(Control<QLabel>(*w, "imgVACATION")->toolTip(),
              QString::fromUtf8("Afficher absences sous la catégorie «Vacation»"));
    // This item keeps the English word under French, while the File menu is translated.
    EXPECT_EQ(w->MenuAction("mnuHelpOverview")->text(), "Overview");
    EXPECT_EQ(w->MenuAction("mnuFile")->text(), "&Fichier");
    EXPECT_EQ(Services(*w).MenuCaption("mnuFilePrint"), "Imprimer calendrier");
    EXPECT_EQ(Services(*w).MenuCaption("mnuReportsGlobalListAll"), "Liste globale de toutes les absences");
    // Going back and forth catches a text that one language sets and the other leaves alone, as
    // well as one that grows with each change.
    relabel("English");
    EXPECT_EQ(AllTexts(*w), english);
    relabel("French");
    EXPECT_EQ(AllTexts(*w), french);
}

// An empty language is not an error: the window takes it as French, both for the title and for the
// captions.
TEST_F(CalendarWindow, EmptyLanguageGivesFrench) {
    G().gsLanguage.clear();
    auto w = Load();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("«Tolvane»   -   Aucune année fiscale définie"));
    EXPECT_EQ(Text(*w, "lblCATEGORY"), QString::fromUtf8("Liste des catégories"));
}

TEST_F(CalendarWindow, AnOrdinaryUserIsFixedToHimselfAndLosesTheAdministratorsMenus) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    Today(2026, 12, 21);
    // The restriction flag together with an ordinary user name makes this a restricted session.
    // His department, names and ID must be in G() before the load, since the two fixed boxes are
    // filled from them.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JDOE";
    G().gsDepartment = "SALES";
    G().gsFamilyName = "Doe";
    G().gsFirstName = "John";
    G().gsEmployeeID = "123";
    auto w = Load();
    EXPECT_FALSE(Box(*w, "cboDEPARTMENTS")->isEnabled());
    EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->currentText(), "SALES");
    EXPECT_FALSE(Box(*w, "cboEMPLOYEES")->isEnabled());
    // The entry is built as family name, comma, two spaces, first name, a row of dots and the
    // employee ID.
    EXPECT_EQ(Box(*w, "cboEMPLOYEES")->currentText(), "Doe,  John ..... 123");
    EXPECT_FALSE(w->MenuAction("mnuDatabase")->isVisible());
    EXPECT_FALSE(w->MenuAction("mnuFileUpdateEmployees")->isEnabled());
    EXPECT_TRUE(w->MenuAction("mnuSecurityChangePassword")->isEnabled());
    EXPECT_EQ(w->MenuAction("mnuSecurityActivateDeactivate")->text(), "Deactivate");
    EXPECT_TRUE(w->MenuAction("mnuReportsIndividualReports")->isEnabled());
    EXPECT_FALSE(w->MenuAction("mnuHelpHowDoIBackup")->isVisible());
    EXPECT_TRUE(w->MenuAction("mnuHelpOverview")->isVisible());
    // The administrator's items refuse him even when something else has enabled them.
    for (const char* item : {"mnuFileUpdateFiscalYears", "mnuReportsExtractAll"}) {
        // Each refused item opens a box of its own, so one reply is queued per item. The two
        // recorded messages show that both were refused and not just disabled.
        answers.Click("OK");
        TriggerPastRules(*w, item);
    }
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "Action not authorized!...");
    answers.messages.clear();
    answers.Click("OK");
    // True means that the user was refused and the message has already been shown, so a caller
    // only has to stop.
    EXPECT_TRUE(RefuseRestrictedUser(*w));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
    EXPECT_EQ(answers.messages[0].text, "This action is restricted to the system administrator!");
    EXPECT_EQ(answers.messages[0].picture, kPictureAshamed);

    // A year step keeps him and his identity.
    Click(*w, "cmdNEXT_YEAR");
    EXPECT_EQ(G().gsFamilyName, "Doe");
    EXPECT_EQ(G().gsDepartment, "SALES");
}

TEST_F(CalendarWindow, MenuUpdatesLeaveWhatOtherProceduresSetAndFollowNewRights) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    auto w = Load();
    // A picking mode locks the top menus, a zoomed month the connection, a chosen employee enables
    // the entitlements: the rules' update keeps all three.
    w->MenuAction("mnuFile")->setEnabled(false);
    w->MenuAction("mnuFileConnectToDatabase")->setEnabled(false);
    w->MenuAction("mnuFileUpdateEmployeeEntitlements")->setEnabled(true);
    Services(*w).UpdateMenuProperties();
    EXPECT_FALSE(w->MenuAction("mnuFile")->isEnabled());
    EXPECT_FALSE(w->MenuAction("mnuFileConnectToDatabase")->isEnabled());
    EXPECT_TRUE(w->MenuAction("mnuFileUpdateEmployeeEntitlements")->isEnabled());

    // Restricted, then on a database without security again.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JDOE";
    Services(*w).UpdateMenuProperties();
    EXPECT_FALSE(w->MenuAction("mnuDatabase")->isVisible());
    EXPECT_FALSE(w->MenuAction("mnuHelpHowDoINetwork")->isVisible());
    // The restriction overrides the state that was kept a moment ago: the item was enabled above
    // and is now turned off.
    EXPECT_FALSE(w->MenuAction("mnuFileUpdateEmployeeEntitlements")->isEnabled());
    G().giRestrictWithPassword = 0;
    Services(*w).UpdateMenuProperties();
    EXPECT_TRUE(w->MenuAction("mnuDatabase")->isVisible());
    EXPECT_TRUE(w->MenuAction("mnuHelpHowDoINetwork")->isVisible());
    EXPECT_TRUE(w->MenuAction("mnuFileUpdateDepartments")->isEnabled());
    // The caption names the action on offer and not the current state, so it reads Activate with
    // security off and Deactivate for a restricted session.
    EXPECT_EQ(w->MenuAction("mnuSecurityActivateDeactivate")->text(), "Activate");
}

TEST_F(CalendarWindow, BeforeTheFirstUpdateTheMenusHaveTheirDesignState) {
    // Form_Load is deliberately not called, so these are the texts and states that the constructor
    // alone gives.
    Calendar w;
    EXPECT_EQ(w.MenuAction("mnuFileUpdateCategories")->text(), "Create/edit/remove categories of attendance");
    EXPECT_EQ(w.MenuAction("mnuHelpHowDoINetwork")->text(), "How do I install Tolvane on a network?");
    EXPECT_FALSE(w.MenuAction("mnuReportsGlobalReports")->isEnabled());
    EXPECT_FALSE(w.MenuAction("mnuSecurityChangePassword")->isEnabled());
    EXPECT_TRUE(w.MenuAction("mnuReportsGlobalYTD")->isEnabled());
    EXPECT_TRUE(w.MenuAction("mnuDatabase")->isVisible());
    EXPECT_EQ(w.windowTitle(), " ");
    // Every named item is reachable by its name, separators included.
    EXPECT_NE(w.findChild<QAction*>("mnuReportsDash6"), nullptr);
    EXPECT_NE(w.findChild<QMenu*>("mnuReportsMonthlyReports"), nullptr);
}

TEST_F(CalendarWindow, TheProgressLineShowsAtTheHeightAskedAndRestsAfter) {
    auto w = Load();
    MainWindowServices& services = *w;
    QPlainTextEdit* progress = Control<QPlainTextEdit>(*w, "txtProgress");
    EXPECT_FALSE(progress->isVisible());
    services.SetProgressHeight(920);
    services.ShowProgress("Copying...");
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->toPlainText(), "Copying...");
    // The height is asked for in the program's own units and Px turns it into pixels, which is
    // what the widget reports.
    EXPECT_EQ(progress->height(), Px(920));
    services.HideProgress();
    EXPECT_FALSE(progress->isVisible());
    // Hiding also puts back the resting height of 465, so a later caller that asks for no height
    // does not inherit 920.
    EXPECT_EQ(progress->height(), Px(465));
    // Measured in the window's font: a longer text is wider.
    EXPECT_GT(services.TextWidthTwips("xx"), services.TextWidthTwips("x"));
    EXPECT_EQ(services.DialogParent(), w.get());
    EXPECT_EQ(services.CategoryIconPath(1), ":/pictures/calendar/imgVACATION.svg");
    // A null pixmap would mean that the path leads to no readable picture, so this checks the
    // resource as well as the name.
    EXPECT_FALSE(QPixmap(services.IconPath("imgUPDATE_HOLIDAYS")).isNull());
}

// Counts the paints of a widget and keeps the text it showed at the last one.
class PaintCount : public QObject {
public:
    // The text box draws on its viewport, and paint events are delivered there. A filter on the
    // box itself would miss them.
    explicit PaintCount(QPlainTextEdit* box) : mBox(box) { box->viewport()->installEventFilter(this); }
    int paints = 0;
    QString lastPainted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // The filter runs before the viewport handles the event, so this is the text about to
            // be drawn. Returning false afterwards lets the drawing go ahead.
            lastPainted = mBox->toPlainText();
        }
        return false;
    }

private:
    QPlainTextEdit* mBox;
};

TEST_F(CalendarWindow, TheProgressLineIsDrawnAsOftenAsItCanBeReadAndShowsTheLastTextOnceTheProgramWaits) {
    auto w = Load();
    MainWindowServices& services = *w;
    QPlainTextEdit* progress = Control<QPlainTextEdit>(*w, "txtProgress");
    // A window that is not yet exposed on the screen gets no paint events, and the counts below
    // would then mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    PaintCount count(progress);
    QElapsedTimer clock;
    clock.start();
    // The loop never returns to the event loop, so any drawing seen during it was made by
    // ShowProgress itself.
    for (int i = 0; i < 1000; ++i) {
        services.ShowProgress(QStringLiteral("Compiling statistics for Employee %1...").arg(i));
    }
    const qint64 handing = clock.elapsed();
    // The first text at once, then one drawing per interval at most: never one per text.
    EXPECT_GE(count.paints, 1);
    // The limit is one drawing for the first text, one per full interval, and one to spare. If the
    // loop took three and a half intervals, the division gives 3 and at most 5 paints are allowed.
    EXPECT_LE(count.paints, 2 + handing / PacedDrawing::kIntervalMs) << handing << " ms";
    EXPECT_TRUE(progress->isVisible());
    // Waiting for the user turns the event loop: the last text handed over is what the box shows.
    EXPECT_TRUE(WaitUntil([&] { return count.lastPainted == "Compiling statistics for Employee 999..."; },
                          "the last text painted"));

    // A text still waiting when the line is put away does not bring it back.
    services.HideProgress();
    // The first text is drawn at once, and the second, coming right after it, is left waiting.
    // HideProgress has to drop it, or the late drawing would show the line again.
    services.ShowProgress("first");
    services.ShowProgress("second");
    services.HideProgress();
    QCoreApplication::processEvents();
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(CalendarWindow, ClearCalendarEmptiesCellsAndTheChangeableSelection) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    auto w = Load();
    // Each value is first set to something other than its cleared state, and only after the load,
    // so the checks below can only pass if ClearCalendar reset them.
    G().gsCategory = "Vacation";
    G().giRequireMonitoring = -1;
    G().gsFamilyName = "Doe";
    G().gsngHoursPerWorkingDay = 7.5f;
    VariablesForTest(*w).miWorksMonday = -1;
    GridForTest(*w).Cell(10).marked = true;
    Button(*w, "cmdCANCEL")->setEnabled(true);
    Services(*w).ClearCalendar();
    EXPECT_EQ(LaidCells(*w), 0);
    EXPECT_FALSE(CalendarProbe(*w).Grid().Cell(10).marked);
    EXPECT_EQ(CalendarProbe(*w).Variables().miCellPosition, 0);
    EXPECT_EQ(G().gsCategory, "");
    EXPECT_EQ(G().giRequireMonitoring, 0);
    EXPECT_EQ(G().gsFamilyName, "");
    EXPECT_EQ(G().gsngHoursPerWorkingDay, 0.0f);
    EXPECT_EQ(CalendarProbe(*w).Variables().miWorksMonday, 0);
    EXPECT_FALSE(Button(*w, "cmdCANCEL")->isEnabled());
}

TEST_F(CalendarWindow, CellLooksFollowTheirState) {
    Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    auto w = Load();
    // The cell index depends on how the year is laid out, so it is looked up from the date and not
    // written as a number.
    const int cell = CalendarProbe(*w).Grid().FirstCellOf(D(2026, 3, 2));
    GridForTest(*w).Cell(cell).marked = true;
    GridForTest(*w).Cell(cell).picked = true;
    // Changing the state in the grid does not touch the label. DrawCell carries it over, so it is
    // called again after each change.
    w->DrawCell(cell);
    QLabel* label = w->findChild<QLabel*>(QStringLiteral("lblDATE_%1").arg(cell));
    EXPECT_EQ(label->text(), "2");
    EXPECT_EQ(label->palette().color(QPalette::Window), ProgramColor(0x80FF80));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ProgramColor(0x0000FF));
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());
    // Replacing the whole state with one that has only a date drops both marks together. The
    // redraw must then take away the earlier colour and italics, and not just add new ones.
    GridForTest(*w).Cell(cell) = DateCellState{D(2026, 3, 2)};
    w->DrawCell(cell);
    EXPECT_EQ(label->palette().color(QPalette::Window), ProgramColor(0x80000005));
    EXPECT_FALSE(label->font().italic());
}

}  // namespace
