/*
 * Runs the window driver against a plain window and a main window with menus, both built anew for
 * each test, and checks what gets through as well as the wording of each refusal. Controls and
 * menu items append their names to one list, which shows what really ran and in what order.
 * Refusals sit inside EXPECT_NONFATAL_FAILURE, so the driver's failure is expected rather than
 * fatal to the test. The last test needs no fixture and checks the application's start-up
 * settings.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "support/WindowDriver.h"
#include "ui/ClickLabel.h"

namespace {

// A window with a control of each state, never shown unless a test shows it.
class WindowDriver : public ::testing::Test {
protected:
    WindowDriver() {
        window.setObjectName("frmDriven");
        // The names are string literals, so the pointers captured by the lambdas stay valid as
        // long as the buttons do.
        for (const char* name : {"cmdGo", "cmdOff", "cmdHidden"}) {
            auto* button = new QPushButton(name, &window);
            button->setObjectName(name);
            QObject::connect(button, &QPushButton::clicked, [this, name] { clicks << name; });
        }
        window.findChild<QPushButton*>("cmdOff")->setEnabled(false);
        window.findChild<QPushButton*>("cmdHidden")->hide();
        auto* frame = new QFrame(&window);
        frame->setObjectName("fraOff");
        // Only the frame is disabled; cmdInside is never disabled itself, which tests a state
        // taken over from a holder.
        frame->setEnabled(false);
        auto* inside = new QPushButton("inside", frame);
        inside->setObjectName("cmdInside");
        QObject::connect(inside, &QPushButton::clicked, [this] { clicks << "cmdInside"; });
        auto* label = new ClickLabel(&window);
        label->setObjectName("lblCell");
        // No layout places the label, so it gets its size and position by hand; Click and MoveOver
        // aim at its centre.
        label->setGeometry(0, 40, 60, 20);
        QObject::connect(label, &ClickLabel::clicked, [this] { clicks << "lblCell"; });

        QMenu* file = main.menuBar()->addMenu("File");
        file->setObjectName("mnuFile");
        // The driver looks up QActions, so the menu's action needs the name as well as the menu.
        // Failure texts that blame a menu quote this name.
        file->menuAction()->setObjectName("mnuFile");
        QMenu* more = file->addMenu("More");
        more->setObjectName("mnuFileMore");
        more->menuAction()->setObjectName("mnuFileMore");
        // Three items sit directly in File and one in its submenu More, so that a climb through
        // two menus can be tested.
        for (auto [menu, name] : {std::pair{file, "mnuFileGo"}, std::pair{file, "mnuFileOff"},
                                  std::pair{file, "mnuFileHidden"}, std::pair{more, "mnuFileMoreGo"}}) {
            QAction* item = menu->addAction(name);
            item->setObjectName(name);
            QObject::connect(item, &QAction::triggered, [this, name = name] { clicks << name; });
        }
        main.findChild<QAction*>("mnuFileOff")->setEnabled(false);
        main.findChild<QAction*>("mnuFileHidden")->setVisible(false);
    }

    QWidget window;
    QMainWindow main;
    // What was clicked, triggered or picked, in order; an empty list proves that refused actions
    // ran nothing.
    QStringList clicks;
};

}  // namespace

TEST_F(WindowDriver, ClicksWhatAUserCouldClickAlsoInAWindowNotShownYet) {
    // Secures the premise: the first click below happens in a window not shown yet.
    ASSERT_FALSE(window.isVisible());
    EXPECT_TRUE(Click(window, "cmdGo"));
    window.show();
    EXPECT_TRUE(Click(&window, "cmdGo"));
    EXPECT_TRUE(Click(window, "lblCell"));
    EXPECT_EQ(clicks, QStringList({"cmdGo", "cmdGo", "lblCell"}));
}

TEST_F(WindowDriver, AMissingHiddenOrDisabledControlFailsTheTestAndIsNotClicked) {
    const struct {
        const char* name;
        const char* failure;
    } cases[] = {
        {"cmdNone", "Click: no control \"cmdNone\" in \"frmDriven\""},
        {"cmdOff", "Click: control \"cmdOff\" is disabled"},
        {"cmdHidden", "Click: control \"cmdHidden\" is hidden"},
        {"cmdInside", "Click: control \"cmdInside\" is disabled"},  // by its frame
    };
    // Each refusal must read the same before and after the window is shown.
    for (bool shown : {false, true}) {
        window.setVisible(shown);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Starts true, so the false expected below must have come from Click.
            bool clicked = true;
            EXPECT_NONFATAL_FAILURE(clicked = Click(window, c.name), c.failure);
            EXPECT_FALSE(clicked);
        }
    }
    // cmdGo is enabled by itself, so this refusal comes from the window alone.
    window.setEnabled(false);
    EXPECT_NONFATAL_FAILURE(Click(window, "cmdGo"), "Click: control \"cmdGo\" is disabled");
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(WindowDriver, TriggersOnlyAMenuItemAUserCouldReach) {
    EXPECT_TRUE(Trigger(main, "mnuFileGo"));
    EXPECT_TRUE(Trigger(&main, "mnuFileMoreGo"));
    EXPECT_EQ(clicks, QStringList({"mnuFileGo", "mnuFileMoreGo"}));
    // Emptied so that the check at the end covers only the refusals that follow.
    clicks.clear();

    EXPECT_NONFATAL_FAILURE(Trigger(main, "mnuFileNone"), "Trigger: no menu item \"mnuFileNone\"");
    EXPECT_NONFATAL_FAILURE(Trigger(main, "mnuFileOff"), "Trigger: menu item \"mnuFileOff\" is disabled");
    EXPECT_NONFATAL_FAILURE(Trigger(main, "mnuFileHidden"), "Trigger: menu item \"mnuFileHidden\" is hidden");
    // The menu above, mnuFile, is still open here, so the climb stops at mnuFileMore and names
    // that one.
    main.findChild<QAction*>("mnuFileMore")->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(Trigger(main, "mnuFileMoreGo"),
                            "Trigger: menu item \"mnuFileMoreGo\" is disabled by its menu \"mnuFileMore\"");
    main.findChild<QAction*>("mnuFile")->setVisible(false);
    EXPECT_NONFATAL_FAILURE(Trigger(main, "mnuFileGo"),
                            "Trigger: menu item \"mnuFileGo\" is hidden by its menu \"mnuFile\"");
    // Shown again, so that only the disabled window stands in the way of the last attempt.
    main.findChild<QAction*>("mnuFile")->setVisible(true);
    main.setEnabled(false);
    EXPECT_NONFATAL_FAILURE(Trigger(main, "mnuFileGo"), "Trigger: menu item \"mnuFileGo\" is in a disabled window");
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(WindowDriver, TellsWithoutFailingWhetherAMenuItemCanBeReached) {
    EXPECT_TRUE(CanTrigger(main, "mnuFileMoreGo"));
    EXPECT_FALSE(CanTrigger(main, "mnuFileOff"));
    EXPECT_FALSE(CanTrigger(main, "mnuFileHidden"));
    EXPECT_FALSE(CanTrigger(main, "mnuFileNone"));
    // Locks the submenu only: its item goes out of reach, while mnuFileGo, which sits directly in
    // File, stays reachable.
    main.findChild<QAction*>("mnuFileMore")->setEnabled(false);
    EXPECT_FALSE(CanTrigger(main, "mnuFileMoreGo"));
    EXPECT_TRUE(CanTrigger(main, "mnuFileGo"));
    main.setEnabled(false);
    EXPECT_FALSE(CanTrigger(main, "mnuFileGo"));
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(WindowDriver, PicksAListedEntryThroughTheOpenList) {
    auto* box = new QComboBox(&window);
    box->setObjectName("cboNames");
    box->setEditable(true);
    box->addItems({"Adams", "Baker", "Carter"});
    // activated is emitted when the user chooses an entry, not when code sets the current index,
    // so an entry in clicks proves the choice went through the list.
    QObject::connect(box, &QComboBox::activated, [this, box](int row) { clicks << box->itemText(row); });
    window.show();

    EXPECT_TRUE(Pick(window, "cboNames", "Carter"));
    EXPECT_EQ(box->currentText(), "Carter");
    EXPECT_FALSE(box->view()->isVisible()) << "the list closes";
    // Differs from the listed "Carter" only in case, and must not match.
    EXPECT_NONFATAL_FAILURE(Pick(window, "cboNames", "carter"), "Pick: \"carter\" is not listed in \"cboNames\"");
    EXPECT_NONFATAL_FAILURE(Pick(window, "cboNone", "Adams"), "Pick: no combo box \"cboNone\" in \"frmDriven\"");
    box->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(Pick(window, "cboNames", "Adams"), "Pick: combo box \"cboNames\" is disabled");
    // Just the first pick counts; the three refused ones activated nothing.
    EXPECT_EQ(clicks, QStringList{"Carter"});
}

TEST_F(WindowDriver, PastTheRulesTurnsOnOnlyTheControlOrItemNamed) {
    // cmdOff is held back by its own state alone, so turning it on is enough.
    EXPECT_TRUE(ClickPastRules(window, "cmdOff"));
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdOff")->isEnabled());
    // A control kept from the user by something else than its own state stays out of reach.
    EXPECT_NONFATAL_FAILURE(ClickPastRules(window, "cmdHidden"), "Click: control \"cmdHidden\" is hidden");
    EXPECT_NONFATAL_FAILURE(ClickPastRules(window, "cmdNone"), "Click: no control \"cmdNone\" in \"frmDriven\"");
    // mnuFileOff is now locked twice, by itself and by its menu; only its own lock is lifted.
    main.findChild<QAction*>("mnuFile")->setEnabled(false);
    EXPECT_TRUE(TriggerPastRules(main, "mnuFileOff"));
    EXPECT_FALSE(main.findChild<QAction*>("mnuFile")->isEnabled()) << "its menu stays locked";
    EXPECT_NONFATAL_FAILURE(TriggerPastRules(main, "mnuFileNone"), "TriggerPastRules: no menu item \"mnuFileNone\"");
    // Neither the hidden button nor the missing names left a trace.
    EXPECT_EQ(clicks, QStringList({"cmdOff", "mnuFileOff"}));
}

TEST_F(WindowDriver, MovesOverAReachableControlAndFiresANamedTimer) {
    auto* cell = window.findChild<ClickLabel*>("lblCell");
    QList<QPoint> moves;
    // Collects the positions the label reports, in its own coordinates.
    QObject::connect(cell, &ClickLabel::mouseMoved, [&moves](const QPoint& at) { moves << at; });
    EXPECT_TRUE(MoveOver(window, "lblCell"));
    EXPECT_TRUE(MoveOver(window, "lblCell", QPoint(3, 4)));
    // The label is 60 by 20, and QRect rounds its centre down to (29, 9).
    EXPECT_EQ(moves, QList<QPoint>({cell->rect().center(), QPoint(3, 4)}));
    cell->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(MoveOver(window, "lblCell"), "MoveOver: control \"lblCell\" is disabled");
    // Still the two moves from before: the refused one never reached the label.
    EXPECT_EQ(moves.size(), 2);

    auto* timer = new QTimer(&window);
    timer->setObjectName("timTick");
    int ticks = 0;
    // The timer is never started, so each tick counted comes from a FireTimer call. The count is
    // right as soon as the call returns, because the signal is fired directly and not queued.
    QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
    EXPECT_TRUE(FireTimer(window, "timTick"));  // not started: fires all the same
    EXPECT_TRUE(FireTimer(window, "timTick"));
    EXPECT_EQ(ticks, 2);
    EXPECT_NONFATAL_FAILURE(FireTimer(window, "timNone"), "FireTimer: no timer \"timNone\" in \"frmDriven\"");
}

// The windows' test main starts as the program does: its font substitutions, and one pixel for 15
// twips with no scaling.
TEST(WindowsTestMain, RunsWithTheProgramsStartUpSettings) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // An inch has 1440 twips, so 96 dots per inch gives 1440 / 96 = 15 twips for each pixel.
    EXPECT_EQ(screen->logicalDotsPerInch(), 96);
    // A ratio of 1.0 means that one logical pixel is one device pixel.
    EXPECT_EQ(screen->devicePixelRatio(), 1.0);
    // Checks the registered substitution only; the test does not ask whether the font is
    // installed.
    EXPECT_TRUE(QFont::substitutes("MS Sans Serif").contains("Liberation Sans", Qt::CaseInsensitive));
}
