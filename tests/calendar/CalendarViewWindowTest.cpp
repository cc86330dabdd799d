/*
 * Drives the real Calendar window against a temporary database, a fake platform and scripted
 * message box answers, and checks what a user would see and what was stored. The CalendarView
 * fixture sets the language, clock and fiscal year first, and a test then calls Load, which runs
 * Form_Load. Tests queue their answers before the click that needs them, then compare controls,
 * window variables and table rows. CalendarPopup builds on this fixture with records and marked
 * cells. The tests cover holiday suns, holiday mode, the popup, colours, language, the cancel
 * reset and refused settings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <set>

#include "calendar/CalendarTexts.h"
#include "calendar/DatePopupRules.h"
#include "core/DayNumbers.h"
#include "core/ErrorTexts.h"
#include "core/LanguageRules.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "support/CalendarProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"
#include "ui/WindowsToolkit.h"
#include "views/ZoomedViews.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// Zoomed views that only say which month is shown.
struct ZoomedMonthOf : ZoomedViews {
    // Stands in for a zoomed month that starts at first. The end is first + 30, the last day of a
    // month with 31 days: from March 1 it gives March 31.
    explicit ZoomedMonthOf(qint32 first) : first(first) {}
    ZoomedMonthBounds ZoomedMonth() const override { return {first, first + 30, {}}; }
    qint32 first;
};

const char* const kTopMenus[] = {"mnuFile", "mnuView", "mnuReports", "mnuHelp", "mnuDatabase", "mnuSecurity"};

// Members are built in the order db, platform, answers and destroyed in reverse. A window that a
// test keeps in a local variable is gone before TearDown runs, and so before the database it uses.
class CalendarView : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        platform.clock->Set(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));  // a Tuesday
        Rows::FiscalYear(db.Db(), "2026", D(2026, 1, 1), D(2026, 12, 31));
    }
    // The Qt translation is installed for the whole application and would outlive a test that
    // ended in French, so English is put back here.
    void TearDown() override { LanguageRules::UseQtTranslationFor(QStringLiteral("English")); }

    std::unique_ptr<Calendar> Load() {
        auto w = std::make_unique<Calendar>();
        w->Form_Load();
        return w;
    }

    // The sun marks shown now, by the date of the cell each stands on.
    static std::map<qint32, QString> Suns(const Calendar& w) {
        // Suns are matched to cells by position, since a sun's name carries just its number. A sun
        // is credited to the dated cell that contains its centre. One that covers no such cell is
        // left out of the map, and two on the same date leave one entry, so some tests also check
        // miHolidayPictures.
        std::map<qint32, QString> suns;
        for (int k = 1; k <= CalendarProbe(w).Variables().miHolidayPictures; ++k) {
            const auto* sun = w.findChild<QLabel*>(QStringLiteral("picSUN_%1").arg(k));
            EXPECT_NE(sun, nullptr) << k;
            if (sun == nullptr)
                continue;
            // isVisible() is true in Qt only when the parents are shown too, so this also requires
            // that Form_Load has shown the window.
            EXPECT_TRUE(sun->isVisible());
            for (int i = 0; i < YearGrid::kCells; ++i) {
                // A cell date of 0 means that the cell stands for no day. The comparison needs
                // both rectangles in the same parent's coordinates, which is what geometry() gives
                // for sibling widgets.
                if (w.mlCellDate(i) != 0 && DateCell(w, i)->geometry().contains(sun->geometry().center())) {
                    suns[w.mlCellDate(i)] = sun->toolTip();
                }
            }
        }
        return suns;
    }

    // Returns the names stored for the date joined with '|', so a duplicate row would show as
    // "A|B" rather than pass unnoticed. With no row group_concat gives NULL, which becomes the
    // empty string.
    QString Holiday(qint32 date) {
        return db.Scalar("SELECT group_concat(HolidayName, '|') FROM Holidays WHERE HolidayDate = ?", {date})
            .toString();
    }

    // A click on a date in holiday mode.
    static void ClickInHolidayMode(Calendar& w, qint32 date) {
        // The helper sets the date and calls UpdateHolidays directly instead of sending a mouse
        // click. This ASSERT leaves just the helper, not the calling test, when the mode is wrong.
        // Answers must be queued before the helper is called, because the message boxes are
        // answered while it runs.
        ASSERT_EQ(CalendarProbe(w).Mode(), CalendarMode::Holidays);
        VariablesForTest(w).mlHolidayDate = date;
        w.UpdateHolidays();
    }

    static void Mark(Calendar& w, qint32 date) {
        const int i = CalendarProbe(w).Grid().FirstCellOf(date);
        GridForTest(w).Cell(i).marked = true;
        w.DrawCell(i);
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
};

// ---- Suns ----

TEST_F(CalendarView, TheShownYearsHolidaysCarrySunsNamedInTheirToolTips) {
    // A second fiscal year gives cmdNEXT_YEAR somewhere to go. Of the four holidays two fall in
    // 2026, one before it and one after, which is why two pictures are expected.
    Rows::FiscalYear(db.Db(), "2027", D(2027, 1, 1), D(2027, 12, 31));
    Rows::Holiday(db.Db(), "Christmas 2025", D(2025, 12, 25));
    Rows::Holiday(db.Db(), "Canada Day", D(2026, 7, 1));
    Rows::Holiday(db.Db(), "Noël <b>", D(2026, 12, 25));
    Rows::Holiday(db.Db(), "New Year", D(2027, 1, 1));
    auto w = Load();
    EXPECT_EQ(CalendarProbe(*w).Variables().miHolidayPictures, 2);
    const auto suns = Suns(*w);
    ASSERT_EQ(suns.size(), 2u);
    EXPECT_EQ(suns.at(D(2026, 7, 1)), "Canada Day");
    // A name that looks like markup still reads as typed.
    EXPECT_TRUE(suns.at(D(2026, 12, 25)).contains("Noël &lt;b&gt;"));

    // The sun sits at the top right of its cell.
    const int cell = CalendarProbe(*w).Grid().FirstCellOf(D(2026, 7, 1));
    const QRect c = YearGrid::CellTwips(cell);
    // picSUN_1 is expected on July 1, the earlier of the two holidays. Its right edge lies 10
    // twips beyond the cell's and its top 10 twips below the cell's. The corner alone is compared,
    // so the sun's size is not fixed here.
    const QRect sun = w->findChild<QLabel*>("picSUN_1")->geometry();
    EXPECT_EQ(sun.topRight(), TwipsRect(c.x(), c.y() + 10, c.width() + 10, 150).topRight());

    Click(*w, "cmdNEXT_YEAR");
    EXPECT_EQ(Suns(*w), (std::map<qint32, QString>{{D(2027, 1, 1), "New Year"}}));
}

// The day number as the cell lays it out (its first line), in the cell's parent's coordinates.
QRect DayNumberRect(const QLabel& cell) {
    const QString number = cell.text().section(QLatin1Char('\n'), 0, 0);
    // itemTextRect applies the label's own font and alignment within contentsRect, which is
    // relative to the cell. Translating by pos() moves the result into the coordinates of the
    // sun's geometry.
    const QRect r =
        cell.style()->itemTextRect(QFontMetrics(cell.font()), cell.contentsRect(), cell.alignment(), true, number);
    return r.translated(cell.pos());
}

TEST_F(CalendarView, SunsLeaveTwoDigitDayNumbersReadable) {
    const std::set<qint32> days = {D(2026, 3, 17), D(2026, 3, 28), D(2026, 12, 30)};
    for (const qint32 day : days) {
        Rows::Holiday(db.Db(), "H", day);
    }
    auto w = Load();
    ASSERT_EQ(CalendarProbe(*w).Variables().miHolidayPictures, 3);
    // Collects the dates actually checked. Without the final comparison a sun that stood on no
    // cell would skip the checks in the inner loop and the test would still pass.
    std::set<qint32> seen;
    for (int k = 1; k <= 3; ++k) {
        const QRect sun = w->findChild<QLabel*>(QStringLiteral("picSUN_%1").arg(k))->geometry();
        for (int c = 0; c < YearGrid::kCells; ++c) {
            const QLabel& cell = *DateCell(*w, c);
            if (w->mlCellDate(c) == 0 || !cell.geometry().contains(sun.center())) {
                continue;
            }
            SCOPED_TRACE(cell.text().toStdString());
            seen.insert(w->mlCellDate(c));
            EXPECT_FALSE(sun.intersects(DayNumberRect(cell))) << sun.left() << " " << DayNumberRect(cell).right();
            EXPECT_EQ(sun.width(), sun.height());
            // Still at the cell's top right.
            EXPECT_NEAR(sun.right(), cell.geometry().right(), 1);
            EXPECT_NEAR(sun.top(), cell.geometry().top(), 1);
        }
    }
    EXPECT_EQ(seen, days);
}

// ---- Holiday mode ----

TEST_F(CalendarView, HolidayModeLocksTheWindowUntilTheIconIsClickedAgain) {
    auto w = Load();
    Click(*w, "imgUPDATE_HOLIDAYS");
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::Holidays);
    // These flags hold -1 for on and 0 for off, so a comparison with 1 would fail. Both are set on
    // entering the mode and cleared when it is left, as the end of the test checks.
    EXPECT_EQ(CalendarProbe(*w).Variables().miOperationInProgress, -1);
    EXPECT_EQ(CalendarProbe(*w).Variables().miZoomDisabled, -1);
    EXPECT_TRUE(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->isVisible());
    EXPECT_TRUE(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")
                    ->toPlainText()
                    .startsWith("CLICK ON THE DATES WHERE YOU WISH TO CREATE"));
    EXPECT_TRUE(Button(*w, "cmdCANCEL")->isEnabled());
    for (QWidget* off : std::initializer_list<QWidget*>{
             Button(*w, "cmdPREVIOUS_YEAR"), Button(*w, "cmdNEXT_YEAR"), Button(*w, "cmdCREATE_RECORDS"),
             Button(*w, "cmdMODIFY_RECORDS"), Button(*w, "cmdREMOVE_RECORDS"), Box(*w, "cboDEPARTMENTS"),
             Box(*w, "cboEMPLOYEES"), Box(*w, "cboCATEGORIES")}) {
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    }
    for (const char* menu : kTopMenus) EXPECT_FALSE(w->MenuAction(menu)->isEnabled()) << menu;

    // The menu item does what the icon does; its menu is locked in this mode, so it is run past the lock.
    TriggerPastRules(*w, "mnuFileUpdateHolidays");
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    EXPECT_FALSE(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->isVisible());
    EXPECT_FALSE(Button(*w, "cmdCANCEL")->isEnabled());
    EXPECT_TRUE(Box(*w, "cboDEPARTMENTS")->isEnabled());
    for (const char* menu : kTopMenus) EXPECT_TRUE(w->MenuAction(menu)->isEnabled()) << menu;
    EXPECT_EQ(CalendarProbe(*w).Variables().miOperationInProgress, 0);
    EXPECT_EQ(CalendarProbe(*w).Variables().miZoomDisabled, 0);
}

TEST_F(CalendarView, HolidayModeIsRefusedToARestrictedUserAndInAZoomedMonth) {
    auto w = Load();
    // The first click is refused because the user is restricted. The restriction is then lifted,
    // so the second refusal can come from the zoomed month alone.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JSMITH";
    answers.Click("OK");
    Click(*w, "imgUPDATE_HOLIDAYS");
    G().giRestrictWithPassword = 0;
    G().gsLanguage = "French";
    w->SetZoomedViews(std::make_unique<ZoomedMonthOf>(D(2026, 3, 1)));
    answers.Click("OK");
    Click(*w, "imgUPDATE_HOLIDAYS");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
    EXPECT_EQ(answers.messages[0].picture, kPictureAshamed);
    EXPECT_EQ(answers.messages[1].title, QString::fromUtf8("Cette opération ne peut être effectuée!..."));
    EXPECT_TRUE(answers.messages[1].text.startsWith(
        QString::fromUtf8("Vous ne pouvez pas ajouter, modifier ou retirer des congés fériés")));
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    EXPECT_EQ(CalendarProbe(*w).Variables().miOperationInProgress, 0);
}

TEST_F(CalendarView, TheHolidayIconLeavesARecordModeAndIsOpenToAnyoneWithoutSecurity) {
    auto w = Load();
    G().giRestrictWithPassword = 0;
    G().gsUsername = "JSMITH";
    // Puts the window into a record mode by hand, with the instructions shown and the cancel
    // button enabled. The first click on the icon then just leaves that mode, and it takes a
    // second one to enter holiday mode.
    ModeForTest(*w, CalendarMode::CreateRecords);
    Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->show();
    Button(*w, "cmdCANCEL")->setEnabled(true);
    Click(*w, "imgUPDATE_HOLIDAYS");
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    EXPECT_FALSE(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->isVisible());
    EXPECT_FALSE(Button(*w, "cmdCANCEL")->isEnabled());
    Click(*w, "imgUPDATE_HOLIDAYS");
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::Holidays);
}

TEST_F(CalendarView, CreatingAHolidayAsksThreeTimesAndDrawsItsSun) {
    auto w = Load();
    Click(*w, "imgUPDATE_HOLIDAYS");
    // Queues the answers in the order of the boxes. The spaces around the name are there to be
    // trimmed: the row, the tool tip and the confirmation show "Canada Day" without them.
    answers.Click("Yes").Type("  Canada Day  ", "Create statutory holiday").Click("Yes");
    ClickInHolidayMode(*w, D(2026, 7, 1));
    EXPECT_EQ(Holiday(D(2026, 7, 1)), "Canada Day");
    EXPECT_EQ(Suns(*w), (std::map<qint32, QString>{{D(2026, 7, 1), "Canada Day"}}));
    // The date goes back to 0 after the operation although the mode goes on, so no date is left
    // pending between clicks.
    EXPECT_EQ(CalendarProbe(*w).Variables().mlHolidayDate, 0);
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::Holidays);  // the mode stays for the next date

    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[0].text, "Do you wish to create a new statutory holiday on Wednesday, July 1, 2026?");
    EXPECT_EQ(answers.messages[0].captions, (QStringList{"Yes", "No"}));
    EXPECT_EQ(answers.messages[1].title, "Creation of a new statutory holiday...");
    EXPECT_TRUE(answers.messages[1].inputBox);
    EXPECT_EQ(answers.messages[1].captions, (QStringList{"Create statutory holiday", "Cancel operation"}));
    EXPECT_EQ(answers.messages[2].text,
              "Create the following holiday?\r\n\r\nStatutory holiday name:\tCanada "
              "Day\r\nStatutory holiday date:\tWednesday, July 1, 2026");
}

TEST_F(CalendarView, ACreationAbandonedAtAnyStepWritesNothing) {
    // messages is the number of boxes the step should have shown, which pins down where it
    // stopped: "No" to the question ends after 1, cancelling the name after 2, and a blank name
    // after 3, the third being the refusal.
    struct Step {
        const char* name;
        std::function<void(ScriptedAnswerer&)> script;
        int messages;
    };
    const Step steps[] = {
        {"No to the question", [](ScriptedAnswerer& a) { a.Click("No"); }, 1},
        {"closed question", [](ScriptedAnswerer& a) { a.Click(-1); }, 1},
        {"Cancel operation", [](ScriptedAnswerer& a) { a.Click("Yes").Type("Canada Day", "Cancel operation"); }, 2},
        {"blank name", [](ScriptedAnswerer& a) { a.Click("Yes").Type("   ", "Create statutory holiday").Click("OK"); },
         3},
        {"No to the confirmation",
         [](ScriptedAnswerer& a) { a.Click("Yes").Type("Canada Day", "Create statutory holiday").Click("No"); }, 3},
        {"closed confirmation",
         [](ScriptedAnswerer& a) { a.Click("Yes").Type("Canada Day", "Create statutory holiday").Click(-1); }, 3},
    };
    auto w = Load();
    Click(*w, "imgUPDATE_HOLIDAYS");
    // Each step uses the same date on the same window, so a step that did write a holiday would
    // turn the next one's question into the choice between renaming and removing. Click(-1) closes
    // a box without choosing a button.
    for (const Step& step : steps) {
        answers.messages.clear();
        step.script(answers);
        ClickInHolidayMode(*w, D(2026, 7, 1));
        EXPECT_EQ(answers.messages.size(), step.messages) << step.name;
        EXPECT_TRUE(answers.Done()) << step.name;
        EXPECT_EQ(db.Scalar("SELECT count(*) FROM Holidays").toInt(), 1) << step.name;  // the template only
        EXPECT_EQ(CalendarProbe(*w).Variables().miHolidayPictures, 0) << step.name;
    }
    ASSERT_FALSE(answers.messages.isEmpty());
    // The blank name's refusal names the date.
    answers.messages.clear();
    answers.Click("Yes").Type("   ", "Create statutory holiday").Click("OK");
    ClickInHolidayMode(*w, D(2026, 7, 1));
    EXPECT_EQ(answers.messages.last().text,
              "You did not specify a name for the statutory holiday to be created on Wednesday, July 1, 2026!");
}

TEST_F(CalendarView, RenamingAndRemovingStartFromTheHolidayFound) {
    Rows::Holiday(db.Db(), "Canada Day", D(2026, 7, 1));
    auto w = Load();
    // The language changes after Load, so the window itself was loaded in English. The
    // instructions and boxes still have to come out in French, because they are worded when the
    // mode is used.
    G().gsLanguage = "French";
    Click(*w, "imgUPDATE_HOLIDAYS");
    EXPECT_TRUE(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")
                    ->toPlainText()
                    .startsWith(QString::fromUtf8("CLIQUEZ SUR LES DATES OÙ")));

    // For a date that already has a holiday the first box offers three choices in place of a yes
    // or no question. Renaming then takes the name box and a confirmation, removal just a
    // confirmation.
    answers.Click(QString::fromUtf8("Changer le nom du congé"))
        .Type(QString::fromUtf8(" Fête du Canada "), "Modifier")
        .Click("Oui");
    ClickInHolidayMode(*w, D(2026, 7, 1));
    EXPECT_EQ(Holiday(D(2026, 7, 1)), QString::fromUtf8("Fête du Canada"));
    EXPECT_EQ(Suns(*w).at(D(2026, 7, 1)), QString::fromUtf8("Fête du Canada"));
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[0].title, "Mise en garde!...");
    EXPECT_TRUE(answers.messages[0].text.contains("\r\n\r\n - Canada Day\r\n\r\n"));
    EXPECT_EQ(answers.messages[0].captions, (QStringList{QString::fromUtf8("Changer le nom du congé"),
                                                         "Retirer le congé", QString::fromUtf8("Annuler opération")}));
    EXPECT_EQ(answers.messages[1].title, QString::fromUtf8("Modification d'un congé férié..."));
    EXPECT_EQ(answers.messages[2].captions, (QStringList{"Oui", "Non"}));

    answers.messages.clear();
    answers.Click(QString::fromUtf8("Retirer le congé")).Click("Oui");
    ClickInHolidayMode(*w, D(2026, 7, 1));
    EXPECT_EQ(Holiday(D(2026, 7, 1)), "");
    EXPECT_TRUE(Suns(*w).empty());
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].text,
              QString::fromUtf8("Voulez-vous vraiment retirer ce congé férié de votre base de données?"));
}

TEST_F(CalendarView, ARenameOrRemovalAbandonedAtAnyStepKeepsTheHoliday) {
    Rows::Holiday(db.Db(), "Canada Day", D(2026, 7, 1));
    struct Step {
        const char* name;
        std::function<void(ScriptedAnswerer&)> script;
    };
    const Step steps[] = {
        {"Cancel operation", [](ScriptedAnswerer& a) { a.Click("Cancel operation"); }},
        {"closed", [](ScriptedAnswerer& a) { a.Click(-1); }},
        {"rename cancelled",
         [](ScriptedAnswerer& a) { a.Click("Change holiday name").Type("Other", "Cancel operation"); }},
        {"blank new name", [](ScriptedAnswerer& a) { a.Click("Change holiday name").Type("  ", "Edit").Click("OK"); }},
        {"rename not confirmed",
         [](ScriptedAnswerer& a) { a.Click("Change holiday name").Type("Other", "Edit").Click("No"); }},
        {"removal not confirmed", [](ScriptedAnswerer& a) { a.Click("Remove holiday").Click("No"); }},
    };
    auto w = Load();
    Click(*w, "imgUPDATE_HOLIDAYS");
    // The holiday is still there after each step, so the steps can share one window. messages is
    // not cleared here, which lets the search after the loop find the refusal of the blank name
    // among the boxes of earlier steps.
    for (const Step& step : steps) {
        step.script(answers);
        ClickInHolidayMode(*w, D(2026, 7, 1));
        EXPECT_TRUE(answers.Done()) << step.name;
        EXPECT_EQ(Holiday(D(2026, 7, 1)), "Canada Day") << step.name;
        EXPECT_EQ(Suns(*w).size(), 1u) << step.name;
    }
    EXPECT_TRUE(std::any_of(answers.messages.begin(), answers.messages.end(), [](const ShownMessage& m) {
        return m.text ==
               "You did not specify a new name for the selected statutory holiday! This operation is "
               "therefore cancelled.";
    }));
}

TEST_F(CalendarView, AFailedWriteIsReportedAndTheSunsShowWhatTheTableHolds) {
    Rows::Holiday(db.Db(), "Canada Day", D(2026, 7, 1));
    struct Case {
        const char* trigger;
        qint32 date;
        std::function<void(ScriptedAnswerer&)> script;
    };
    // August 3 has no holiday, so a click there creates one; July 1 has one, so the other two
    // cases rename and remove it. Each script goes through the final confirmation, because the
    // write that fires the trigger comes after that.
    const Case cases[] = {
        {"BEFORE INSERT", D(2026, 8, 3),
         [](ScriptedAnswerer& a) { a.Click("Yes").Type("Civic Day", "Create statutory holiday").Click("Yes"); }},
        {"BEFORE UPDATE", D(2026, 7, 1),
         [](ScriptedAnswerer& a) { a.Click("Change holiday name").Type("Other", "Edit").Click("Yes"); }},
        {"BEFORE DELETE", D(2026, 7, 1), [](ScriptedAnswerer& a) { a.Click("Remove holiday").Click("Yes"); }},
    };
    auto w = Load();
    Click(*w, "imgUPDATE_HOLIDAYS");
    for (const Case& c : cases) {
        // RAISE(ABORT) makes SQLite fail the statement with the given text, which must turn up in
        // the error box. The trigger name is fixed, so it has to be dropped at the end of a round
        // before the next one can be created.
        db.Db().ExecuteScript(QStringLiteral("CREATE TRIGGER refuse %1 ON Holidays BEGIN SELECT RAISE(ABORT, "
                                             "'the file is read-only'); END;")
                                  .arg(c.trigger));
        answers.messages.clear();
        c.script(answers);
        answers.Click("OK");
        ClickInHolidayMode(*w, c.date);
        EXPECT_TRUE(answers.Done()) << c.trigger;
        ASSERT_FALSE(answers.messages.isEmpty());
        EXPECT_EQ(answers.messages.last().title, ErrorTexts::ErrorMessageTitle(true)) << c.trigger;
        EXPECT_TRUE(answers.messages.last().text.contains("the file is read-only")) << c.trigger;
        // The suns must agree with the unchanged table: none on August 3, and July 1 still under
        // its old name after a failed rename or removal.
        EXPECT_EQ(Suns(*w), (std::map<qint32, QString>{{D(2026, 7, 1), "Canada Day"}})) << c.trigger;
        EXPECT_EQ(CalendarProbe(*w).Variables().mlHolidayDate, 0);
        db.Db().ExecuteScript(QStringLiteral("DROP TRIGGER refuse;"));
    }
}

// ---- Date popup ----

class CalendarPopup : public CalendarView {
protected:
    void SetUp() override {
        CalendarView::SetUp();
        G().giDisplayAttendanceRecords = -1;
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.familyName = "Smith";
        r.firstName = "Ann";
        r.employeeId = "1";
        r.category = "Vacation";
        r.wholeDay = true;
        for (qint32 date : {D(2026, 4, 5), D(2026, 6, 8), D(2026, 1, 1)}) {
            r.date = date;
            Rows::Record(db.Db(), r);
        }
        w = Load();
        for (qint32 date : {D(2026, 4, 5), D(2026, 6, 8), D(2026, 1, 1)}) Mark(*w, date);
    }
    void Move(qint32 date) { MoveOver(*w, DateCellName(CalendarProbe(*w).Grid().FirstCellOf(date))); }
    QFrame* Popup() { return Control<QFrame>(*w, "picZoomOnDate"); }
    // Declared in the derived class, so the window is destroyed before the database, platform and
    // answers of the base class. SetUp loads it after the records are stored and marks their cells
    // last, since marking needs the filled grid.
    std::unique_ptr<Calendar> w;
};

TEST_F(CalendarPopup, ShowsTheRecordsBesideTheCellAwayFromTheWindowsEdges) {
    struct Case {
        qint32 date;
        const char* language;
        QRect popupTwips;
        const char* text;
        const char* day;
    };
    // The positions follow from cells of 330 by 210 twips. April 5 stands at 7020, 1635, so 7020 -
    // 2175 = 4845 and 1635 + 210 = 1845. June 8 stands at 2745, 3075, so 2745 + 330 = 3075 and
    // 3075 - 2400 = 675.
    const Case cases[] = {
        // April 5, fourth block column: opens to the left of the cell, below it
        {D(2026, 4, 5),
         "English",
         {4845, 1845, 2175, 2400},
         "Ann Smith\r\nVacation\r\nDuration: Whole day\r\n  ______________\r\n",
         "5"},
        // June 8, second week row of the second block row: opens above, to the right
        {D(2026, 6, 8),
         "French",
         {3075, 675, 2175, 2400},
         "Ann Smith\r\nVacation\r\nDurée: Journée\r\n  ______________\r\n",
         "8"},
        {D(2026, 1, 1),
         "French",
         {1725, 1650, 2175, 2400},
         "Ann Smith\r\nVacation\r\nDurée: Journée\r\n  ______________\r\n",
         "1"},
    };
    for (const Case& c : cases) {
        G().gsLanguage = QString::fromLatin1(c.language);
        // The popup's title is a caption loaded beforehand, so it has to be reloaded after a
        // change of language. The record text is made when the mouse moves over a cell and follows
        // the language by itself.
        Services(*w).LoadCaptionsAndTitles();
        Move(c.date);
        EXPECT_TRUE(Popup()->isVisible());
        EXPECT_EQ(Popup()->geometry(),
                  TwipsRect(c.popupTwips.x(), c.popupTwips.y(), c.popupTwips.width(), c.popupTwips.height()));
        // ListText separates lines with a carriage return and a line feed, while QPlainTextEdit
        // gives them back with a line feed alone, so the expected text is converted.
        EXPECT_EQ(Control<QPlainTextEdit>(*w, "txtListOfAttendanceRecords")->toPlainText(),
                  QString::fromUtf8(c.text).replace("\r\n", "\n"));
        EXPECT_EQ(Control<QLabel>(*w, "lblZoomOnDate")->text(), c.day);
        EXPECT_EQ(Control<QLabel>(*w, "lblZoomOnDateTitle")->text(), G().gsLanguage == "English"
                                                                         ? QString("List of attendance records:")
                                                                         : QString("Liste des absences:"));
    }
}

TEST_F(CalendarPopup, RestingOnAnUnmarkedCellOrDuringAModeHidesIt) {
    Move(D(2026, 4, 5));
    ASSERT_TRUE(Popup()->isVisible());
    Move(D(2026, 4, 6));  // no record
    EXPECT_FALSE(Popup()->isVisible());

    Move(D(2026, 4, 5));
    // With the popup still up, the flag is set and the mouse moves over the same cell again: the
    // cell's mark alone must not keep the popup open during an operation.
    VariablesForTest(*w).miOperationInProgress = -1;
    Move(D(2026, 4, 5));
    EXPECT_FALSE(Popup()->isVisible());
    VariablesForTest(*w).miOperationInProgress = 0;

    // The popup is already hidden by now, so here the flag must keep a marked cell from opening
    // it.
    VariablesForTest(*w).miExitAllProcedures = -1;
    Move(D(2026, 4, 5));
    EXPECT_FALSE(Popup()->isVisible());
    VariablesForTest(*w).miExitAllProcedures = 0;
}

TEST_F(CalendarPopup, SwitchedOffMovesChangeNothing) {
    Move(D(2026, 4, 5));
    G().giDisplayAttendanceRecords = 0;
    // April 6 is unmarked and would hide the popup if the setting were on. With the setting off a
    // move neither hides nor shows it, and the second half checks this starting from a hidden
    // popup.
    Move(D(2026, 4, 6));
    EXPECT_TRUE(Popup()->isVisible());  // turning it off does not hide a shown popup
    Popup()->hide();
    Move(D(2026, 4, 5));
    EXPECT_FALSE(Popup()->isVisible());
}

TEST_F(CalendarPopup, AFailingQueryHidesItWithoutAMessage) {
    Move(D(2026, 4, 5));
    // Without the table the query for June 8 fails. The popup still holds the record of April 5,
    // so it has to go rather than show that text for another date, and no box may interrupt a
    // mouse move.
    db.Db().ExecuteScript(QStringLiteral("DROP TABLE AttendanceRecords;"));
    Move(D(2026, 6, 8));
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(CalendarPopup, OpeningAnyTopMenuHidesIt) {
    for (const char* name : kTopMenus) {
        Move(D(2026, 4, 5));
        ASSERT_TRUE(Popup()->isVisible());
        // Emits the signal that Qt sends just before a menu opens, so the handler runs without a
        // real menu taking over the input.
        emit w->findChild<QMenu*>(name)->aboutToShow();
        EXPECT_FALSE(Popup()->isVisible()) << name;
    }
}

TEST_F(CalendarPopup, MovingOverTheBackgroundTitlesOrHeadersHidesItButNotOverItself) {
    // Sends a move with no button pressed straight to the widget. sendEvent returns after
    // delivery, so the result can be checked on the next line. local is in the target's own
    // coordinates.
    auto moveOver = [](QWidget* target, QPoint local) {
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    QWidget* area = w->centralWidget();
    Move(D(2026, 4, 5));
    // The text edit is a scroll area whose mouse events arrive at its viewport, so the move is
    // aimed there and not at the edit itself.
    moveOver(Control<QPlainTextEdit>(*w, "txtListOfAttendanceRecords")->viewport(), QPoint(5, 5));
    moveOver(Popup(), QPoint(2, 2));
    EXPECT_TRUE(Popup()->isVisible());
    moveOver(DateCell(*w, static_cast<size_t>(CalendarProbe(*w).Grid().FirstCellOf(D(2026, 4, 5)))), QPoint(3, 3));
    EXPECT_TRUE(Popup()->isVisible());  // the cell's own move keeps it up

    for (QWidget* target :
         std::initializer_list<QWidget*>{area, Element<QLabel>(*w, "lblMONTH", 3), WeekdayHeader(*w, 2, 7)}) {
        Move(D(2026, 4, 5));
        ASSERT_TRUE(Popup()->isVisible());
        // For the background a point is chosen above and to the left of the first date cell, which
        // starts at 135, 1440 twips, so that no cell lies under it.
        const QPoint local = target == area ? QPoint(Px(100), Px(1300)) : QPoint(2, 2);
        moveOver(target, local);
        EXPECT_FALSE(Popup()->isVisible()) << target->objectName().toStdString();
    }
}

TEST_F(CalendarPopup, TheSwitchAsksThenStoresTheSetting) {
    answers.Click("No");
    Click(*w, "imgZOOM");
    EXPECT_EQ(G().giDisplayAttendanceRecords, -1);
    // The table holds 0 while the setting in memory is -1, so finding 0 here shows that "No" wrote
    // nothing.
    EXPECT_EQ(db.Scalar("SELECT DisplayAttendanceRecords FROM Configuration").toInt(), 0);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].picture, kPictureAlternate);
    EXPECT_EQ(answers.messages[0].alternatePicture, Services(*w).IconPath("imgZOOM"));
    EXPECT_TRUE(answers.messages[0].text.contains("Do you really want to turn this feature off?"));

    answers.Click("Yes");
    Click(*w, "imgZOOM");
    EXPECT_EQ(G().giDisplayAttendanceRecords, 0);
    EXPECT_EQ(db.Scalar("SELECT DisplayAttendanceRecords FROM Configuration").toInt(), 0);

    G().gsLanguage = "French";
    answers.Click("Oui");
    Click(*w, "imgZOOM");
    EXPECT_EQ(G().giDisplayAttendanceRecords, -1);
    // On is -1 in memory but 1 in the table.
    EXPECT_EQ(db.Scalar("SELECT DisplayAttendanceRecords FROM Configuration").toInt(), 1);
    EXPECT_EQ(answers.messages.last().captions, (QStringList{"Oui", "Non"}));
    EXPECT_TRUE(answers.messages.last().text.contains(QString::fromUtf8("Souhaitez-vous réactiver la fonction")));
}

// ---- Colours ----

QColor Text(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}
QColor Back(const Calendar& w) {
    return w.centralWidget()->palette().color(QPalette::Window);
}

TEST_F(CalendarView, ColoursChangedAreStoredAndShownAtTheNextLoad) {
    auto w = Load();
    EXPECT_EQ(Back(*w), ProgramColor(0xC0FFFF));
    EXPECT_EQ(Text(Control<QLabel>(*w, "lblDEPARTMENT")), ProgramColor(128));

    platform.dialog->colors.push_back(0x00FF8000u);
    EXPECT_TRUE(Trigger(*w, "mnuViewChangeBackcolor"));
    platform.dialog->colors.push_back(0x00008000u);
    EXPECT_TRUE(Trigger(*w, "mnuViewChangeTextColor"));
    EXPECT_EQ(Back(*w), ProgramColor(0x00FF8000u));
    // The list takes in the far ends of the arrays, month 11 and weekday 6 of month 11, as well as
    // zoomed labels, so a loop that stopped short of them would be noticed.
    for (const QLabel* label :
         {Control<QLabel>(*w, "lblDEPARTMENT"), Control<QLabel>(*w, "lblCATEGORY"), Control<QLabel>(*w, "lblEMPLOYEES"),
          Control<QLabel>(*w, "lblANNUAL_TOTAL"), Element<QLabel>(*w, "lblMONTH", 11), WeekdayHeader(*w, 6, 11),
          Element<QLabel>(*w, "lblZoomedDay", 3), Control<QLabel>(*w, "lblZoomedWeek")}) {
        EXPECT_EQ(Text(label), ProgramColor(0x00008000u)) << label->objectName().toStdString();
    }
    EXPECT_EQ(db.Scalar("SELECT Background FROM Configuration").toLongLong(), 0x00FF8000);
    EXPECT_EQ(db.Scalar("SELECT Foreground FROM Configuration").toLongLong(), 0x00008000);

    auto again = Load();
    EXPECT_EQ(Back(*again), ProgramColor(0x00FF8000u));
    EXPECT_EQ(Text(WeekdayHeader(*again, 0, 0)), ProgramColor(0x00008000u));
}

TEST_F(CalendarView, ACancelledDialogOrTheSameColourChangesAndStoresNothing) {
    auto w = Load();
    // This must come after Load, or the window would start with these values instead of the
    // defaults that the picks below repeat.
    db.Db().Execute("UPDATE Configuration SET Background = 1, Foreground = 2");  // shows if anything is written
    EXPECT_TRUE(Trigger(*w, "mnuViewChangeBackcolor"));                          // empty queue: cancelled
    EXPECT_TRUE(Trigger(*w, "mnuViewChangeTextColor"));
    platform.dialog->colors.push_back(0xC0FFFFu);
    EXPECT_TRUE(Trigger(*w, "mnuViewChangeBackcolor"));
    platform.dialog->colors.push_back(128u);
    EXPECT_TRUE(Trigger(*w, "mnuViewChangeTextColor"));
    EXPECT_EQ(db.Scalar("SELECT Background FROM Configuration").toInt(), 1);
    EXPECT_EQ(db.Scalar("SELECT Foreground FROM Configuration").toInt(), 2);
    EXPECT_EQ(Back(*w), ProgramColor(0xC0FFFF));
    EXPECT_EQ(Text(Element<QLabel>(*w, "lblMONTH", 0)), ProgramColor(128));
}

TEST_F(CalendarView, RestoringTheDefaultsLeavesTheHeadersInTheSystemsTextColourUntilTheNextLoad) {
    db.Db().Execute("UPDATE Configuration SET Background = ?, Foreground = ?", {0xFF0000, 0x00FF00});
    auto w = Load();
    EXPECT_EQ(Text(WeekdayHeader(*w, 6, 0)), ProgramColor(0x00FF00));
    EXPECT_TRUE(Trigger(*w, "mnuViewRestoreDefaults"));
    EXPECT_EQ(Back(*w), ProgramColor(0xC0FFFF));
    for (const QLabel* label : {Control<QLabel>(*w, "lblDEPARTMENT"), Control<QLabel>(*w, "lblCATEGORY"),
                                Control<QLabel>(*w, "lblEMPLOYEES"), Control<QLabel>(*w, "lblANNUAL_TOTAL"),
                                Element<QLabel>(*w, "lblMONTH", 0), Element<QLabel>(*w, "lblMONTH", 11)}) {
        EXPECT_EQ(Text(label), ProgramColor(128)) << label->objectName().toStdString();
    }
    // The headers get a different colour from the labels checked above and keep it in this window.
    // A new window reads the 128 just stored, so there the headers match the labels again.
    EXPECT_EQ(Text(WeekdayHeader(*w, 0, 0)), ProgramColor(0x80000008));
    EXPECT_EQ(Text(WeekdayHeader(*w, 6, 11)), ProgramColor(0x80000008));
    EXPECT_EQ(Text(Control<QLabel>(*w, "lblZoomedMonth")), ProgramColor(0x00FF00));  // the zoomed views keep theirs
    EXPECT_EQ(db.Scalar("SELECT Background FROM Configuration").toInt(), 0xC0FFFF);
    EXPECT_EQ(db.Scalar("SELECT Foreground FROM Configuration").toInt(), 128);
    auto again = Load();
    EXPECT_EQ(Text(WeekdayHeader(*again, 0, 0)), ProgramColor(128));
}

// ---- Language ----

TEST_F(CalendarView, AnUnknownStoredLanguageBecomesEnglishAtTheFirstSwitchThenFrenchWithItsNote) {
    Rows::SetConfiguration(db.Db(), "Deutsch", "");
    G().gsLanguage = "Deutsch";
    auto w = Load();
    // A language other than English gets the French captions, hence "Annuler" while "Deutsch" is
    // stored. The switch from it leads to English and shows no note.
    EXPECT_EQ(Button(*w, "cmdCANCEL")->text(), "Annuler");
    EXPECT_TRUE(Trigger(*w, "mnuViewSwitchLanguages"));
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(G().gsLanguage, "English");
    EXPECT_EQ(db.Scalar("SELECT Language FROM Configuration").toString(), "English");
    EXPECT_EQ(Button(*w, "cmdCANCEL")->text(), "Cancel");
    EXPECT_EQ(w->MenuAction("mnuFile")->text(), "&File");

    // Two rounds show that the note comes with each switch to French, not just the first, and that
    // the Qt translation can be put in place and taken away repeatedly.
    for (int round = 0; round < 2; ++round) {
        answers.Click("OK");
        EXPECT_TRUE(Trigger(*w, "mnuViewSwitchLanguages"));
        EXPECT_EQ(G().gsLanguage, "French");
        EXPECT_EQ(db.Scalar("SELECT Language FROM Configuration").toString(), "French");
        EXPECT_EQ(Button(*w, "cmdCANCEL")->text(), "Annuler");
        EXPECT_EQ(w->MenuAction("mnuFile")->text(), "&Fichier");
        // translate() returns the source text when it finds no translation, so a different result
        // means that Qt's French texts are in place.
        EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
        EXPECT_TRUE(Trigger(*w, "mnuViewSwitchLanguages"));
        EXPECT_EQ(G().gsLanguage, "English");
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    }
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, "Pour votre information!...");
    EXPECT_EQ(answers.messages[0].captions, QStringList{"OK"});
    EXPECT_EQ(answers.messages[0].picture, kPictureInforming);
    EXPECT_EQ(answers.messages[1].text, LanguageRules::FrenchNoteText());
}

TEST_F(CalendarView, AWindowLoadedInFrenchHasQtsFrenchTextsFromTheStart) {
    G().gsLanguage = "French";
    auto w = Load();
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    G().gsLanguage = "English";
    auto english = Load();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
}

TEST_F(CalendarView, TheButtonRowShowsEveryCaptionWholeAndNoButtonOverAnother) {
    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        G().gsLanguage = language;
        auto w = Load();
        ASSERT_EQ(Button(*w, "cmdQUIT")->text(), IsEnglish() ? "Quit" : "Quitter");
        const QList<QPushButton*> buttons = w->centralWidget()->findChildren<QPushButton*>();
        // Guards the loops below, which would pass without checking anything if no buttons were
        // found.
        ASSERT_GE(buttons.size(), 7);
        for (const QPushButton* b : buttons) {
            SCOPED_TRACE(b->objectName().toStdString());
            QStyleOptionButton option;
            // initFrom copies the widget's state, size and font metrics but not its caption, so
            // the text is set by hand before the style is asked for the contents rectangle.
            option.initFrom(b);
            option.text = b->text();
            const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
            // The caption and the style's own padding around it.
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) +
                          b->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, b),
                      contents.width())
                << b->text().toStdString();
            for (const QPushButton* other : buttons) {
                if (other != b && other->y() == b->y()) {
                    EXPECT_FALSE(other->geometry().intersects(b->geometry())) << other->objectName().toStdString();
                }
            }
        }
    }
}

TEST_F(CalendarView, ASwitchClearsTheSelectionButARestrictedUserKeepsHisDisabledBoxes) {
    auto w = Load();
    ProgramState& g = G();
    // Fills in a selection, a typed category and the monitoring flag, so the test can tell what
    // the switch clears from what it keeps.
    g.giRestrictWithPassword = -1;
    g.gsUsername = "ASMITH";
    g.gsDepartment = "Sales";
    g.gsFamilyName = "Smith";
    g.gsFirstName = "Ann";
    g.gsEmployeeID = "1";
    g.gsCategory = "Vacation";
    g.giRequireMonitoring = -1;
    VariablesForTest(*w).miCategoryTyped = -1;
    // Answers the French note. The later switch in this test goes back to English, which shows
    // none, so no second answer is queued.
    answers.Click("OK");
    EXPECT_TRUE(Trigger(*w, "mnuViewSwitchLanguages"));
    EXPECT_EQ(g.gsLanguage, "French");
    EXPECT_EQ(g.gsDepartment, "Sales");
    EXPECT_EQ(g.gsFamilyName, "Smith");
    // A restricted user loses the category but keeps the department and employee: those boxes are
    // disabled for him, so he could not choose them again.
    EXPECT_EQ(g.gsCategory, "");
    EXPECT_EQ(g.giRequireMonitoring, 0);
    EXPECT_EQ(CalendarProbe(*w).Variables().miCategoryTyped, 0);
    EXPECT_FALSE(Box(*w, "cboDEPARTMENTS")->isEnabled());
    EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->currentText(), "Sales");
    EXPECT_FALSE(Box(*w, "cboEMPLOYEES")->isEnabled());
    EXPECT_EQ(Box(*w, "cboEMPLOYEES")->currentText(), "Smith,  Ann ..... 1");

    // Unrestricted, the employee goes too.
    g.giRestrictWithPassword = 0;
    EXPECT_TRUE(Trigger(*w, "mnuViewSwitchLanguages"));
    EXPECT_EQ(g.gsDepartment, "");
    EXPECT_EQ(g.gsFamilyName, "");
    EXPECT_EQ(g.gsEmployeeID, "");
}

TEST_F(CalendarView, WithAMonthZoomedTheSwitchReloadsThatMonth) {
    // Counts reloads in an int owned by the test and reports a zoomed month while first is not 0.
    // Since first can be changed, one window can be tested both zoomed and unzoomed.
    struct CountingViews : ZoomedViews {
        int* monthly;
        qint32 first = 0;
        explicit CountingViews(int* m) : monthly(m) {}
        void LoadMonthlyAttendanceRecords() override { ++*monthly; }
        ZoomedMonthBounds ZoomedMonth() const override { return {first, first == 0 ? 0 : first + 30, {}}; }
    };
    int monthly = 0;
    auto w = Load();
    auto views = std::make_unique<CountingViews>(&monthly);
    // Kept so that first can be changed later. The pointer stays valid because the window owns the
    // object once it is moved in and lives to the end of the test.
    CountingViews* counting = views.get();
    w->SetZoomedViews(std::move(views));
    counting->first = D(2026, 3, 1);
    answers.Click("OK");
    EXPECT_TRUE(Trigger(*w, "mnuViewSwitchLanguages"));
    EXPECT_EQ(monthly, 1);
    counting->first = 0;
    EXPECT_TRUE(Trigger(*w, "mnuViewSwitchLanguages"));
    EXPECT_EQ(monthly, 1);
}

TEST_F(CalendarView, WithoutAShownYearTheSwitchEmptiesTheBoxesAndTheTotal) {
    auto w = Load();
    // An empty fiscal year stands for no year on show. Stale text and a total are put in so that
    // their removal can be seen; an absent total reads as dashes.
    G().gsFiscalYear.clear();
    Box(*w, "cboDEPARTMENTS")->setEditText("Stale");
    Label(*w, "lblANNUAL_TOTAL_TIME")->setText("12:00");
    answers.Click("OK");
    EXPECT_TRUE(Trigger(*w, "mnuViewSwitchLanguages"));
    EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->currentText(), "");
    EXPECT_EQ(Box(*w, "cboEMPLOYEES")->currentText(), "");
    EXPECT_EQ(CalendarProbe(*w).TotalText(), "   -------");
}

// ---- Cancel reset ----

TEST_F(CalendarView, TheCancelResetLeavesAnyModeInElevenSteps) {
    // The test sets by hand what a mode could leave behind: a picked cell, a covered one, selected
    // dates, flags, locked boxes and menus, and a taller instruction box. One click on cancel must
    // undo these together.
    auto w = Load();
    ProgramState& g = G();
    g.gsCategory = "Vacation";
    g.gsFamilyName = "Smith";
    Label(*w, "lblANNUAL_TOTAL_TIME")->setText("12:00");
    ModeForTest(*w, CalendarMode::RemoveRecords);
    Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")
        ->resize(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->width(), Px(2000));
    Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->show();
    GridForTest(*w).Cell(10).picked = true;
    GridForTest(*w).Cell(20).covered = true;
    w->DrawAllCells();
    // The cover for cell 20 is named picREMOVE_21, the index plus 1. After the reset it is looked
    // up by name and not through this pointer, which may no longer be valid by then.
    auto* cover = new QWidget(w->centralWidget());
    cover->setObjectName("picREMOVE_21");
    VariablesForTest(*w).miRemoveMarks = 1;
    g.glSelectedDates[0] = D(2026, 1, 8);
    g.glSelectedDates[1] = D(2026, 1, 9);
    VariablesForTest(*w).miOperationInProgress = VariablesForTest(*w).miZoomDisabled =
        VariablesForTest(*w).miGroupWarningShown = -1;
    // The popup setting is off for now but due to be restored: the reset must turn it back to -1
    // and clear the request, as the last two checks show.
    g.giDisplayAttendanceRecords = 0;
    g.giRestoreDisplayAttendanceRecords = -1;
    Button(*w, "cmdCANCEL")->setEnabled(true);
    for (QWidget* off : std::initializer_list<QWidget*>{Button(*w, "cmdNEXT_YEAR"), Button(*w, "cmdPREVIOUS_YEAR"),
                                                        Box(*w, "cboCATEGORIES"), Box(*w, "cboDEPARTMENTS"),
                                                        Box(*w, "cboEMPLOYEES")}) {
        off->setEnabled(false);
    }
    for (const char* menu : kTopMenus) w->MenuAction(menu)->setEnabled(false);

    Click(*w, "cmdCANCEL");
    EXPECT_EQ(CalendarProbe(*w).Mode(), CalendarMode::None);
    EXPECT_FALSE(CalendarProbe(*w).Grid().Cell(10).picked);
    // A picked cell is drawn in italics, so an upright font shows that the cell was redrawn and
    // not just cleared in the grid.
    EXPECT_FALSE(DateCell(*w, 10)->font().italic());
    EXPECT_TRUE(std::all_of(g.glSelectedDates.begin(), g.glSelectedDates.end(), [](qint32 d) { return d == 0; }));
    EXPECT_FALSE(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->isVisible());
    EXPECT_EQ(Control<QPlainTextEdit>(*w, "txtINSTRUCTIONS")->height(), Px(1185));
    EXPECT_FALSE(Button(*w, "cmdCANCEL")->isEnabled());
    for (QWidget* on : std::initializer_list<QWidget*>{
             Button(*w, "cmdNEXT_YEAR"), Button(*w, "cmdPREVIOUS_YEAR"), Box(*w, "cboCATEGORIES"),
             Box(*w, "cboDEPARTMENTS"), Box(*w, "cboEMPLOYEES"), Button(*w, "cmdCREATE_RECORDS"),
             Button(*w, "cmdMODIFY_RECORDS"), Button(*w, "cmdREMOVE_RECORDS")}) {
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    }
    for (const char* menu : kTopMenus) EXPECT_TRUE(w->MenuAction(menu)->isEnabled()) << menu;
    EXPECT_EQ(w->findChild<QWidget*>("picREMOVE_21"), nullptr);
    EXPECT_FALSE(CalendarProbe(*w).Grid().Cell(20).covered);
    EXPECT_TRUE(DateCell(*w, 20)->isEnabled());
    EXPECT_EQ(CalendarProbe(*w).Variables().miRemoveMarks, 0);
    EXPECT_EQ(CalendarProbe(*w).Variables().miOperationInProgress, 0);
    EXPECT_EQ(CalendarProbe(*w).Variables().miZoomDisabled, 0);
    EXPECT_EQ(CalendarProbe(*w).Variables().miGroupWarningShown, 0);
    EXPECT_EQ(g.giDisplayAttendanceRecords, -1);
    EXPECT_EQ(g.giRestoreDisplayAttendanceRecords, 0);
}

TEST_F(CalendarView, AfterTheCancelResetTheRecordButtonsFollowTheSelectionAndTheRights) {
    struct Case {
        const char* name;
        bool restricted;
        const char* category;
        const char* total;
        bool create, modify;
    };
    // The buttons start disabled in each case, so an enabled one was enabled by the reset.
    // Creating needs a category and an unrestricted user; modifying and removing need a total as
    // well, and the dashes mean there is none. Without a category the buttons are left as they
    // were, here disabled.
    const Case cases[] = {
        {"records in the year", false, "Vacation", "12:00", true, true},
        {"no total", false, "Vacation", "   -------", true, false},
        {"no category: buttons keep their state", false, "", "12:00", false, false},
        {"restricted user", true, "Vacation", "12:00", false, false},
    };
    for (const Case& c : cases) {
        auto w = Load();
        ProgramState& g = G();
        g.giRestrictWithPassword = c.restricted ? -1 : 0;
        g.gsUsername = c.restricted ? "ASMITH" : AppSettings().administratorId;
        g.gsFamilyName = "Smith";
        g.gsCategory = QString::fromLatin1(c.category);
        Label(*w, "lblANNUAL_TOTAL_TIME")->setText(QString::fromLatin1(c.total));
        for (QPushButton* b :
             {Button(*w, "cmdCREATE_RECORDS"), Button(*w, "cmdMODIFY_RECORDS"), Button(*w, "cmdREMOVE_RECORDS")})
            b->setEnabled(false);
        ClickPastRules(*w, "cmdCANCEL");  // the reset itself, with no mode to cancel
        EXPECT_EQ(Button(*w, "cmdCREATE_RECORDS")->isEnabled(), c.create) << c.name;
        EXPECT_EQ(Button(*w, "cmdMODIFY_RECORDS")->isEnabled(), c.modify) << c.name;
        EXPECT_EQ(Button(*w, "cmdREMOVE_RECORDS")->isEnabled(), c.modify) << c.name;
        EXPECT_FALSE(Button(*w, "cmdCANCEL")->isEnabled()) << c.name;
        EXPECT_EQ(Box(*w, "cboDEPARTMENTS")->isEnabled(), !c.restricted) << c.name;
        EXPECT_EQ(Box(*w, "cboEMPLOYEES")->isEnabled(), !c.restricted) << c.name;
        g.giRestrictWithPassword = 0;
    }
}

}  // namespace

// ---- Settings the store refuses ----

TEST_F(CalendarView, ASettingTheStoreRefusesShowsTheErrorAndTheWindowKeepsWhatIsStored) {
    // Colours other than the defaults are stored first, so that restoring the defaults would be
    // visible if it got through. DisplayAttendanceRecords = 1 matches the -1 set in memory.
    db.Db().Execute("UPDATE Configuration SET Background = ?, Foreground = ?, DisplayAttendanceRecords = 1",
                    {0xFF0000, 0x00FF00});
    G().giDisplayAttendanceRecords = -1;
    auto w = Load();
    // Kept for comparison because this tool tip follows the popup setting; it must not change when
    // the switch is refused.
    const QString tip = Control<QLabel>(*w, "imgZOOM")->toolTip();
    const QVariant storedLanguage = db.Scalar("SELECT Language FROM Configuration");
    db.Db().ExecuteScript(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Configuration BEGIN SELECT RAISE(ABORT, 'database is locked'); END;");
    // Runs one attempt and checks that it ends in the store's error with language, colours and
    // popup setting as before. The full set is checked after each attempt, so a change in one area
    // shows even when another was being tried. The OK is queued here, after any answers the caller
    // has queued, because the error box comes last.
    const auto refusedOnce = [&](const char* what, const std::function<void()>& act) {
        SCOPED_TRACE(what);
        answers.messages.clear();
        answers.Click("OK");
        act();
        EXPECT_TRUE(answers.Done());
        ASSERT_FALSE(answers.messages.isEmpty());
        EXPECT_EQ(answers.messages.last().title, ErrorTexts::ErrorMessageTitle(true));
        EXPECT_TRUE(answers.messages.last().text.contains("database is locked"));
        EXPECT_EQ(G().gsLanguage, "English");
        EXPECT_EQ(Button(*w, "cmdCANCEL")->text(), "Cancel");
        EXPECT_EQ(w->MenuAction("mnuFile")->text(), "&File");
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
        EXPECT_EQ(Back(*w), ProgramColor(0xFF0000));
        for (const QLabel* label :
             {Control<QLabel>(*w, "lblDEPARTMENT"), Element<QLabel>(*w, "lblMONTH", 0), WeekdayHeader(*w, 0, 0)}) {
            EXPECT_EQ(Text(label), ProgramColor(0x00FF00)) << label->objectName().toStdString();
        }
        EXPECT_EQ(G().giDisplayAttendanceRecords, -1);
        EXPECT_EQ(Control<QLabel>(*w, "imgZOOM")->toolTip(), tip);
    };
    // The French note comes before the store; the error after it, in the language kept.
    answers.Click("OK");
    refusedOnce("language", [&] { Trigger(*w, "mnuViewSwitchLanguages"); });
    platform.dialog->colors.push_back(0x00FF8000u);
    refusedOnce("background", [&] { Trigger(*w, "mnuViewChangeBackcolor"); });
    platform.dialog->colors.push_back(0x00008000u);
    refusedOnce("text colour", [&] { Trigger(*w, "mnuViewChangeTextColor"); });
    refusedOnce("defaults", [&] { Trigger(*w, "mnuViewRestoreDefaults"); });
    answers.Click("Yes");
    refusedOnce("popup switch", [&] { Click(*w, "imgZOOM"); });

    db.Db().ExecuteScript("DROP TRIGGER refuse;");
    EXPECT_EQ(db.Scalar("SELECT Language FROM Configuration"), storedLanguage);
    EXPECT_EQ(db.Scalar("SELECT Background FROM Configuration").toInt(), 0xFF0000);
    EXPECT_EQ(db.Scalar("SELECT DisplayAttendanceRecords FROM Configuration").toInt(), 1);
}
