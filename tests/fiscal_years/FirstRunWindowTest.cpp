/*
 * Drives the main window's timer tick by hand and checks what one tick does: the first-run set-up
 * dialogue first of all, then the ordinary upkeep done once no set-up is due. A test usually
 * prepares globals and database rows, builds the window with Load, queues the button captions to
 * click, fires the tick, and then inspects the globals, the recorded messages and the disk.
 * Answers are consumed in the order queued, so they must be in place before the tick, which
 * returns only when the dialogue is over. The program state is global and shared by the window,
 * the fiscal-year door and the assertions, so a test sets the flags it depends on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "calendar/CalendarTexts.h"
#include "core/DatabasePathFile.h"
#include "core/DayNumbers.h"
#include "core/LanguageRules.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "fiscal_years/FiscalYears.h"
#include "fiscal_years/FiscalYearsDoor.h"
#include "fiscal_years/FiscalYearsMenu.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/Utf8.h"
#include "support/WindowDriver.h"

namespace {

// The fiscal-year window as the first run shows it: it creates the year 2026 in whatever database is
// open then.
class CreatingYear2026 : public FiscalYearsDoor {
public:
    // Holds the caller's counter by reference, so the counter must outlive the window that owns
    // this door.
    explicit CreatingYear2026(int& windows) : mWindows(windows) {}
    bool ShowFiscalYears(MainWindowServices&, QWidget*) override {
        ++mWindows;
        const qint32 start = DateSerial(2026, 1, 1), end = DateSerial(2026, 12, 31);
        // The row is written before the date check, so the year exists in the database even when
        // the call returns false.
        Rows::FiscalYear(*G().goDatabase, "2026", start, end, true);
        ProgramState& g = G();
        // A selected date outside the year leaves the current year and its bounds untouched and
        // only names the new year. For example, a selected date of 31 December 2025 is below the
        // start, so the result is false with gsNewFiscalYear at "2026", and adopting the year is
        // left to the caller.
        if (g.glSelectedDate < start || end < g.glSelectedDate) {
            g.gsNewFiscalYear = "2026";
            return false;
        }
        g.gsFiscalYear = "2026";
        g.glFiscalYearStartDate = start;
        g.glFiscalYearEndDate = end;
        return true;
    }

private:
    int& mWindows;
};

// Clicked as the first answer, on the language box, to take the network path instead of choosing a
// language. It carries both languages because none has been chosen at that point.
const QString kNetwork = U("Installation Réseau / Network Installation");

// Shows every box only after running the main window's tick, as the timer does inside a modal loop.
class TickingPresenter : public MessagePresenter {
public:
    // Both pointers are borrowed: the wrapped presenter and the window must stay alive for as long
    // as this presenter is installed.
    TickingPresenter(MessagePresenter* inner, Calendar* window) : mInner(inner), mWindow(window) {}
    MessageAnswer Present(const MessageRequest& r) override {
        // The tick comes before the box is passed on. If the window let a nested tick start the
        // dialogue again, that dialogue's first box would come back through here before the outer
        // one was answered.
        FireTimer(*mWindow, "timTIMER");
        return mInner->Present(r);
    }

private:
    MessagePresenter* mInner;
    Calendar* mWindow;
};

// Gives each test a database, fakes for platform and answers, and a second folder for a database
// located elsewhere. The windows are locals of the test bodies, so they are destroyed before these
// members, including the counter that the door refers to.
class FirstRunWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The flags use -1 for yes and 0 for no. The set-up is therefore due in every test unless
        // the test puts 0 here before loading the window.
        G().giInitialConfiguration = -1;
        ASSERT_TRUE(other.isValid());
        // This is only a path: no file exists there until a test creates one.
        otherPath = QDir(other.path()).filePath("Tolvane.mdb");
    }

    // The main window on the test database; its fiscal-year window creates the year 2026 in whatever
    // database is open then (the first run may have moved to a located one).
    std::unique_ptr<Calendar> Load() {
        auto w = std::make_unique<Calendar>();
        w->SetFiscalYearsDoor(std::make_unique<CreatingYear2026>(fiscalYearWindows));
        w->Form_Load();
        return w;
    }

    // Queues 16 answers: the language, yes to the fiscal year, yes to the categories, three clicks
    // for each of four categories, and no to security. The box that closes the run differs between
    // tests, so its OK is queued by the caller.
    void ScriptWholeEnglishRun() {
        answers.Click("English").Click("Yes").Click("Yes");
        for (int i = 0; i < 4; ++i) answers.Click("Accept").Click(U("«C»")).Click("Accept");
        answers.Click("No");
    }

    // Recognises language boxes by comparing texts with the first message, so it holds only for
    // runs that open with that box. With no messages the loop body never runs and the result is 0.
    int LanguageBoxes() const {
        int n = 0;
        for (const ShownMessage& m : answers.messages) n += m.text == answers.messages[0].text ? 1 : 0;
        return n;
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    QTemporaryDir other;
    QString otherPath;
    int fiscalYearWindows = 0;
};

TEST_F(FirstRunWindow, TicksBeforeTheFirstActivationOrWhileStoppedDoNothing) {
    Calendar w;
    FireTimer(w, "timTIMER");
    EXPECT_EQ(CalendarProbe(w).Variables().miTimerStarted, 0);
    // The window now counts as activated but also as stopped, so this second tick isolates the
    // stop flag as the reason for doing nothing.
    VariablesForTest(w).miFormActivated = -1;
    VariablesForTest(w).miStopProcess = -1;
    FireTimer(w, "timTIMER");
    EXPECT_EQ(CalendarProbe(w).Variables().miTimerStarted, 0);
    EXPECT_EQ(G().giInitialConfiguration, -1);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(FirstRunWindow, ANewDatabaseIsWalkedToTheCalendarOfItsFirstYear) {
    auto w = Load();
    // Position 0 means no calendar has been laid out yet; the check after the tick relies on this
    // starting value to show that the dialogue led to the layout.
    EXPECT_EQ(CalendarProbe(*w).Variables().miCellPosition, 0);
    ScriptWholeEnglishRun();
    answers.Click("OK");  // the welcome

    FireTimer(*w, "timTIMER");

    EXPECT_EQ(G().giInitialConfiguration, 0);
    EXPECT_EQ(G().gsFiscalYear, "2026");
    EXPECT_NE(CalendarProbe(*w).Variables().miCellPosition, 0);
    EXPECT_TRUE(w->windowTitle().contains("2026"));
    EXPECT_EQ(CalendarProbe(*w).Variables().miTimerStarted, -1);
    EXPECT_EQ(w->findChild<QTimer*>("timTIMER")->interval(), 100);
    EXPECT_EQ(answers.messages.last().title, U("Welcome to «Tolvane»..."));
    EXPECT_TRUE(QFileInfo(QDir(db.Folder()).filePath("Reports")).isDir());
    EXPECT_TRUE(QFileInfo(QDir(db.Folder()).filePath("BackUp")).isDir());
    // One row for each of the four rounds of category answers in the script.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Categories WHERE FiscalYear = '2026'").toInt(), 4);
    EXPECT_TRUE(platform.launcher->restarts.isEmpty());

    // Later ticks run no set-up again.
    const int shown = answers.messages.size();
    FireTimer(*w, "timTIMER");
    EXPECT_EQ(answers.messages.size(), shown);
    EXPECT_FALSE(CalendarProbe(*w).IsUnloading());
}

// The whole first run through the real fiscal-year window, shown modally while the main window's
// timer keeps firing in its event loop.
TEST_F(FirstRunWindow, TheRealFiscalYearWindowCreatesTheYearTheCalendarThenShows) {
    auto w = std::make_unique<Calendar>();
    w->SetFiscalYearsDoor(std::make_unique<FiscalYearsWindowDoor>());
    w->Form_Load();
    answers.Click("English").Click("Yes");
    bool driven = false;
    // A zero-delay timer needs a running event loop. The tick below blocks inside the modal
    // fiscal-year window, whose loop then runs this lambda while the window is open.
    QTimer::singleShot(0, [this, &driven] {
        FiscalYears* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* f = qobject_cast<FiscalYears*>(top); f && f->isVisible())
                window = f;
        }
        // A failed assertion here leaves only the lambda, not the test, which is why the flag set
        // next is checked after the tick.
        ASSERT_NE(window, nullptr);
        driven = true;
        auto enter = [window](const char* name, const QString& text) {
            auto* box = window->findChild<QComboBox*>(QString::fromLatin1(name));
            ASSERT_NE(box, nullptr) << name;
            box->lineEdit()->clear();
            TypeText(box->lineEdit(), text);
            // The focus-out event is sent directly, so the box handles the end of the entry
            // without depending on real keyboard focus.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &out);
        };
        enter("cboFISCAL_YEARS", "2026");
        enter("cboSTART_YEAR", "2026");
        enter("cboSTART_MONTH", "1");
        // These must be queued before the click on cmdCREATE, because the confirmation is asked
        // while that click is still being handled.
        answers.Click("Yes").Click("OK");  // the window's confirmation and its success notice
        answers.Click("Yes");              // then the categories question
        for (int i = 0; i < 4; ++i) answers.Click("Accept").Click(U("«C»")).Click("Accept");
        answers.Click("No").Click("OK");  // security, the welcome
        Click(window, "cmdCREATE");
    });

    FireTimer(*w, "timTIMER");

    EXPECT_TRUE(driven);
    EXPECT_EQ(G().gsFiscalYear, "2026");
    EXPECT_TRUE(w->windowTitle().contains("2026"));
    EXPECT_NE(CalendarProbe(*w).Variables().miCellPosition, 0);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Categories WHERE FiscalYear = '2026'").toInt(), 4);
    EXPECT_EQ(G().giInitialConfiguration, 0);
    EXPECT_FALSE(CalendarProbe(*w).IsUnloading());
}

// Laid out before any language was chosen, the window behind the set-up's boxes takes the one chosen
// as soon as it is chosen: caption, weekday letters, buttons, menu captions and Qt's own dialogs.
TEST_F(FirstRunWindow, TheWindowBehindTheSetUpTakesTheChosenLanguageAtOnce) {
    struct Case {
        QString button;
        QStringList answersAfter;  // to the fiscal-year question and its warning
        bool english;
        // Index of the fiscal-year question among the boxes shown, counting from 0. In English the
        // language box is 0 and the question 1; in French the notice takes 1 and pushes the
        // question to 2, which is also why the French answers begin with an extra OK.
        int fiscalYearBox;  // after the language box, and the notice of the French choice
    };
    const Case cases[] = {
        {"English", {"No", "OK"}, true, 1},
        {U("Français"), {"OK", "Non", "OK"}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "French");
        // Both passes share one database and one global state, so the language, the exit flag and
        // the set-up flag are put back to those of a first run before the window is built.
        Rows::SetConfiguration(db.Db(), "", "");
        ProgramState& g = G();
        g.gsLanguage.clear();
        g.giExitProgram = 0;
        g.giInitialConfiguration = -1;
        answers.messages.clear();
        auto w = Load();
        const auto looks = [&w] {
            return QStringList{w->windowTitle(),
                               Label(*w, "lblMONDAY_0")->text(),
                               Button(*w, "cmdQUIT")->text(),
                               w->MenuAction("mnuFile")->text(),
                               w->MenuAction("mnuViewSwitchLanguages")->text(),
                               QCoreApplication::translate("QFileDialog", "Look in:")};
        };
        const QStringList french = looks();
        ASSERT_EQ(french[2], "Quitter");  // laid out in French until a language is chosen
        QList<QStringList> seen;
        // Takes a snapshot while each box is up, so seen[i] is how the window looked behind box i.
        // Checking only after the tick could not show that the language changed at once.
        answers.whileShown = [&](const MessageRequest&) { seen << looks(); };
        answers.Click(c.button);
        for (const QString& answer : c.answersAfter) answers.Click(answer);

        FireTimer(*w, "timTIMER");

        ASSERT_GT(seen.size(), c.fiscalYearBox);
        const QStringList shown = seen[c.fiscalYearBox];
        EXPECT_EQ(shown[0], CalendarTexts::WindowTitle(c.english, QString()));
        EXPECT_EQ(shown[1], CalendarTexts::WeekdayHeaders(c.english)[1]);
        EXPECT_EQ(shown[2], c.english ? "Quit" : "Quitter");
        EXPECT_EQ(shown[3], c.english ? "&File" : "&Fichier");
        EXPECT_EQ(shown[4], c.english ? "Switch to French" : "Affichage en anglais");
        // "Look in:" is Qt's untranslated source text, so it must come back unchanged in English
        // and must differ in French.
        EXPECT_EQ(shown[5] == "Look in:", c.english);
        // The callback refers to this pass's window and snapshots, so it is removed before they go
        // out of scope.
        answers.whileShown = nullptr;
    }
    // Qt translations apply to the whole application and the last case was French, so English is
    // restored for the tests that follow.
    LanguageRules::UseQtTranslationFor("English");
}

TEST_F(FirstRunWindow, AYearCreatedOverACalendarAlreadyLaidOutIsShown) {
    // Only a closed year: the calendar is laid out on it, yet the set-up is due; the year created then
    // does not hold the calendar's selected date, which lies in the closed year.
    Rows::FiscalYear(db.Db(), "2025", DateSerial(2025, 1, 1), DateSerial(2025, 12, 31), false);
    auto w = Load();
    // Confirms the starting point: a calendar is already laid out, on a year other than 2026.
    // Without this the test would repeat the case of the empty window.
    ASSERT_NE(CalendarProbe(*w).Variables().miCellPosition, 0);
    ASSERT_NE(G().gsFiscalYear, "2026");
    ScriptWholeEnglishRun();
    answers.Click("OK");

    FireTimer(*w, "timTIMER");

    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Categories WHERE FiscalYear = '2026'").toInt(), 4);
    EXPECT_EQ(G().gsFiscalYear, "2026");
    EXPECT_TRUE(w->windowTitle().contains("2026"));
    // The door took its false branch and set only gsNewFiscalYear, so these bounds and the new
    // selected date come from the main window adopting the year after the door returned.
    EXPECT_EQ(G().glFiscalYearStartDate, DateSerial(2026, 1, 1));
    EXPECT_EQ(G().glSelectedDate, DateSerial(2026, 12, 21));
}

TEST_F(FirstRunWindow, TicksDuringTheDialoguesBoxesDoNotStartASecondOne) {
    auto w = Load();
    ScriptWholeEnglishRun();
    answers.Click("OK");
    // Installing a null presenter hands back the current one, which can then be wrapped. It is
    // kept in a local because the wrapper does not own it.
    std::unique_ptr<MessagePresenter> forwarder = InstallMessagePresenter(nullptr);
    InstallMessagePresenter(std::make_unique<TickingPresenter>(forwarder.get(), w.get()));

    FireTimer(*w, "timTIMER");

    // Puts the original presenter back before the window is destroyed, so the wrapper with its
    // pointer to that window is no longer installed.
    InstallMessagePresenter(std::move(forwarder));
    EXPECT_EQ(LanguageBoxes(), 1);
    EXPECT_EQ(fiscalYearWindows, 1);
    EXPECT_EQ(G().giInitialConfiguration, 0);
}

TEST_F(FirstRunWindow, ACancelledNetworkInstallationStartsTheDialogueAgainInTheSameTick) {
    auto w = Load();
    // Four answers for four boxes: the network choice, its cancellation, the language box shown
    // again and cancelled, and a last OK. All are used up in one tick.
    answers.Click(kNetwork).Click("Annuler / Cancel").Click("Annuler / Cancel").Click("OK");

    FireTimer(*w, "timTIMER");

    EXPECT_EQ(LanguageBoxes(), 2);
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_EQ(CalendarProbe(*w).Variables().miStopProcess, -1);
    EXPECT_EQ(CalendarProbe(*w).Variables().miTimerStarted, 0);
    // The program is ending: nothing more runs.
    FireTimer(*w, "timTIMER");
    EXPECT_EQ(answers.messages.size(), 4);
}

TEST_F(FirstRunWindow, ANetworkInstallationOnAConfiguredDatabaseRestartsTheProgramOnceOnIt) {
    Database::CreateNew(otherPath, TempDatabase::Key());
    // A stored language is what makes the located database count as configured, so the program can
    // restart on it without asking anything more.
    Rows::SetConfiguration(*Database::Open(otherPath, TempDatabase::Key()), "English", "No");
    auto w = Load();
    platform.dialog->files.push_back(otherPath);
    answers.Click(kNetwork).Click("   OK   ");

    FireTimer(*w, "timTIMER");

    ASSERT_EQ(platform.launcher->restarts.size(), 1);
    // The path file stays in the folder of the original database but now names the located one,
    // which is how the restarted program finds it.
    EXPECT_EQ(ReadDatabasePathFile(db.Folder()).value_or(QString()), otherPath);
    EXPECT_TRUE(CalendarProbe(*w).IsUnloading());
    EXPECT_EQ(answers.messages.size(), 2);
    // The window is already unloading, so a further tick must not launch the program a second
    // time.
    FireTimer(*w, "timTIMER");
    EXPECT_EQ(platform.launcher->restarts.size(), 1);
}

TEST_F(FirstRunWindow, AnEmptyLocatedDatabaseIsConfiguredAtTheNextTickThenStartedOn) {
    // Unlike in the previous test, no language is stored in the new database, so finding it is not
    // enough and the set-up has to continue there.
    Database::CreateNew(otherPath, TempDatabase::Key());
    auto w = Load();
    platform.dialog->files.push_back(otherPath);
    answers.Click(kNetwork).Click("   OK   ").Click("OK");

    FireTimer(*w, "timTIMER");

    EXPECT_TRUE(platform.launcher->restarts.isEmpty());
    EXPECT_TRUE(answers.messages.last().text.startsWith(U("LA CONNEXION À VOTRE BASE DE DONNÉES")));
    EXPECT_EQ(answers.messages.last().title, U("CONFIGURATION INITIALE  -  INITIAL SET-UP"));
    // The set-up remains due after the move, which is what makes the next tick run the dialogue
    // again, this time on the located database. The original file has already been deleted by
    // then.
    EXPECT_EQ(G().giInitialConfiguration, -1);
    EXPECT_FALSE(QFile::exists(db.Path()));

    ScriptWholeEnglishRun();
    answers.Click("OK");  // the success notice
    FireTimer(*w, "timTIMER");

    EXPECT_EQ(answers.messages.last().text,
              U("The connection to your database was successful! You must now restart «Tolvane»..."));
    EXPECT_EQ(answers.messages.last().picture, kPictureCongratulating);
    ASSERT_EQ(platform.launcher->restarts.size(), 1);
    EXPECT_EQ(ReadDatabasePathFile(db.Folder()).value_or(QString()), otherPath);
    auto located = Database::Open(otherPath, TempDatabase::Key());
    EXPECT_EQ(located->Query("SELECT Language FROM Configuration").rows.front().front().toString(), "English");
    EXPECT_TRUE(CalendarProbe(*w).IsUnloading());
}

TEST_F(FirstRunWindow, ALocatedDatabaseWhoseConfigurationCannotBeReadEndsTheProgram) {
    Database::CreateNew(otherPath, TempDatabase::Key());
    // Removes the configuration row itself. This differs from an empty language: there is no
    // record to read, so the run ends with an error instead of continuing the set-up at the next
    // tick.
    Database::Open(otherPath, TempDatabase::Key())->Execute("DELETE FROM Configuration");
    auto w = Load();
    platform.dialog->files.push_back(otherPath);
    answers.Click(kNetwork).Click("   OK   ").Click("OK");

    FireTimer(*w, "timTIMER");

    EXPECT_TRUE(answers.messages.last().text.contains("    Err: No current record."));
    EXPECT_EQ(answers.messages.last().title, U("CONFIGURATION INITIALE  -  INITIAL SET-UP"));
    EXPECT_EQ(G().giExitProgram, -1);
    EXPECT_TRUE(platform.launcher->restarts.isEmpty());
}

TEST_F(FirstRunWindow, TheDatabaseItWasMadeFromIsStartedOnWithoutAMessage) {
    Rows::SetConfiguration(db.Db(), "English", "");
    G().gsLanguage = "English";
    G().gsAlternateDatabasePath = otherPath;
    auto w = Load();
    // The language is already known, so no language box appears and the script starts with the
    // question after it.
    answers.Click("No").Click("Yes");

    FireTimer(*w, "timTIMER");

    ASSERT_EQ(platform.launcher->restarts.size(), 1);
    EXPECT_EQ(ReadDatabasePathFile(db.Folder()).value_or(QString()), otherPath);
    // Two boxes for two answers: the restart follows without a success notice. The database left
    // behind is kept, whereas moving to a located one deletes it.
    EXPECT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(QFile::exists(db.Path()));
}

TEST_F(FirstRunWindow, ARestartThatCannotStartIsReportedAndTheProgramEnds) {
    Rows::SetConfiguration(db.Db(), "English", "");
    G().gsLanguage = "English";
    G().gsAlternateDatabasePath = otherPath;
    platform.launcher->succeed = false;
    auto w = Load();
    // The third answer closes the error box, which appears only because the launcher is set to
    // fail.
    answers.Click("No").Click("Yes").Click("OK");

    FireTimer(*w, "timTIMER");

    EXPECT_TRUE(
        answers.messages.last().text.startsWith(U("L'erreur suivante est survenue\r\n\r\nThe following error")));
    EXPECT_EQ(answers.messages.last().picture, kPicturePaniquing);
    EXPECT_EQ(G().giExitProgram, -1);
}

TEST_F(FirstRunWindow, AnEmptiedEmployeeBoxIsRefilled) {
    // With no set-up due, the tick goes on to its ordinary upkeep, which includes the employee
    // box.
    G().giInitialConfiguration = 0;
    auto w = Load();
    QComboBox* employees = w->findChild<QComboBox*>("cboEMPLOYEES");
    employees->addItem("BROWN,  Ann ..... 7");
    employees->addItem("SMITH,  John ..... 9");

    employees->setEditText(QString());
    FireTimer(*w, "timTIMER");
    // With no employee remembered, the first entry of the list is put back.
    EXPECT_EQ(employees->currentText(), "BROWN,  Ann ..... 7");

    G().gsFamilyName = "SMITH";
    VariablesForTest(*w).msSelectedEmployee = "SMITH,  John ..... 9";
    employees->setEditText(QString());
    FireTimer(*w, "timTIMER");
    EXPECT_EQ(employees->currentText(), "SMITH,  John ..... 9");
    // The remembered entry is used once: after restoring the text the tick clears it.
    EXPECT_EQ(CalendarProbe(*w).Variables().msSelectedEmployee, "");
}

TEST_F(FirstRunWindow, TheUpdatesLeftoversGoByTheirExactNamesAndAStubbornOneIsRetried) {
    G().giInitialConfiguration = 0;
    const QDir folder(db.Folder());
    // Two names are near misses that must survive: Mine.inf shares only its extension with
    // Upgrade.inf, and NewVersn.exe differs from NewVersn.ex_ by one character. Deleting by
    // pattern instead of by exact name would take them too.
    for (const char* name : {"Upgrade.bat", "Upgrade.inf", "Mine.inf", "GetUpgrd.ftc", "OldTolvane.exe", "NewVersn.ex_",
                             "NewVersn.exe", "Expand.exe"}) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder with something in it stands under the name of a leftover file. Removing it as a
    // file fails, which gives a deletion that cannot succeed at the first tick.
    folder.mkpath("Stop.txt/inside");
    G().giDeleteUpgradeFiles = -1;
    G().giDeleteDownloadFiles = -1;
    auto w = Load();

    FireTimer(*w, "timTIMER");

    for (const char* gone :
         {"Upgrade.bat", "Upgrade.inf", "GetUpgrd.ftc", "OldTolvane.exe", "NewVersn.ex_", "Expand.exe"}) {
        EXPECT_FALSE(QFile::exists(folder.filePath(gone))) << gone;
    }
    EXPECT_TRUE(QFile::exists(folder.filePath("Mine.inf")));
    EXPECT_TRUE(QFile::exists(folder.filePath("NewVersn.exe")));
    EXPECT_EQ(G().giDeleteUpgradeFiles, -1);  // Stop.txt could not go
    // The two flags are settled separately: the download flag is cleared although the upgrade one
    // stays set for another try.
    EXPECT_EQ(G().giDeleteDownloadFiles, 0);

    // Removes the inner folder and then the emptied Stop.txt, so the retry finds nothing left in
    // its way and can clear the flag.
    folder.rmpath("Stop.txt/inside");
    FireTimer(*w, "timTIMER");
    EXPECT_EQ(G().giDeleteUpgradeFiles, 0);
}

}  // namespace
