/*
 * Drives the message box window by building a MessageRequest, passing it to PrepareMessageBox and
 * checking the child controls found by object name. Clicks and keys are then simulated, and the
 * result is read from Answer(). Most tests own the box and show it without blocking. The tests
 * that go through ShowMessageBox block in a modal loop, so they queue their user action beforehand
 * and install the real presenter for the length of the test. The program state G() and the fake
 * platform's clock are shared between test and box, which is why the fixture resets the state
 * around each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/ProgramState.h"
#include "support/Fakes.h"
#include "support/MessageBoxProbe.h"
#include "support/TypeText.h"
#include "support/WaitUntil.h"
#include "ui/MessageBox.h"
#include "ui/WindowsToolkit.h"

namespace {

// Finds a child by object name and type, at whatever depth it sits in the box. A missing control
// is recorded as a failure under its name, and the null pointer is still returned: ASSERT_NE
// cannot be used in a function that returns a value.
template <typename T>
T* Control(QWidget& box, const char* name) {
    T* w = box.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Button numbers here are one-based, as in the object names, while a request's defaultButton
// counts from zero: defaultButton 2 is ButtonOf(box, 3). The Latin-1 bytes are a temporary that
// lives until the whole call ends, so the pointer passed on stays valid long enough.
QPushButton* ButtonOf(QWidget& box, int number) {
    return Control<QPushButton>(box, QStringLiteral("cmdMsgBxButton%1").arg(number).toLatin1().constData());
}

// The request as the door makes it.
MessageRequest Request(int set, const QStringList& callerCaptions = {}) {
    // With no caller captions the box uses the standard ones of the set, for example "Yes", "No",
    // "Cancel" for set 3.
    MessageRequest r;
    r.prompt = "Text";
    r.title = "Title!...";
    r.buttons = static_cast<qint16>(set);
    r.ownCaptions = callerCaptions;
    return r;
}

// Asks isHidden() and not isVisible(), because a child of a box that has not been shown yet is
// never visible, whereas isHidden() tells whether the button itself was hidden. The count
// therefore works straight after PrepareMessageBox.
int VisibleButtons(QWidget& box) {
    int n = 0;
    for (int i = 1; i <= 4; ++i) {
        if (!ButtonOf(box, i)->isHidden())
            ++n;
    }
    return n;
}

// Runs the action once the next modal box is up (through the real modal helper).
void WhenTheBoxShows(std::function<void(MessageBox&)> action) {
    // Must be queued before the call that opens the box: that call blocks in its own event loop,
    // and the timer fires inside it. The action has to lead to the box closing, by a click, a
    // close or a time-out, or the blocked call does not return. The ASSERT leaves just this
    // lambda, so without a box the action is skipped.
    QTimer::singleShot(0, qApp, [action] {
        auto* box = dynamic_cast<MessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        action(*box);
    });
}

// The real window as the door's presenter, for the few tests that go through Modal::Exec.
struct RealPresenter {
    // Installing a presenter hands back the one it replaces. Keeping that one and putting it back
    // in the destructor means that the next test again meets the presenter that was there before,
    // even when an assertion ends this test early.
    RealPresenter() { previous = InstallMessagePresenter(MakeMessageBoxPresenter()); }
    ~RealPresenter() { InstallMessagePresenter(std::move(previous)); }
    std::unique_ptr<MessagePresenter> previous;
};

// GoogleTest builds a new fixture for each test, so each one also gets its own FakePlatform and a
// clock that no earlier test has moved.
class MessageBoxTest : public ::testing::Test {
protected:
    // The language is set after the reset, which would otherwise undo it. Labels depend on it: the
    // hours label reads "Hours" in English and "Heures" in French.
    void SetUp() override {
        G().Reset();
        G().gsLanguage = "English";
    }
    // Tests change the language, the time-out and the input text in the shared state; clearing it
    // here keeps those values from reaching whatever test runs next.
    void TearDown() override { G().Reset(); }
    FakePlatform platform;
};

}  // namespace

// Checks the box as constructed, before any request is prepared: sizes and places, the controls
// that start hidden, the limits of the log-in fields and the picture resources.
TEST_F(MessageBoxTest, ControlsStandAtTheirDesignedPlaces) {
    MessageBox box;
    EXPECT_EQ(box.size(), QSize(Px(8685), Px(2955)));
    struct Place {
        const char* name;
        int l, t, w, h;
    };
    // Left, top, width and height in twips, at 15 to the pixel: cmdMsgBxButton1 at 765, 2610,
    // 1635, 285 must stand at 51, 174, 109, 19. Geometry is relative to a control's parent widget,
    // so a control placed in a frame is measured from that frame and not from the box.
    const Place places[] = {
        {"txtHideScrollBar", 8370, 90, 240, 2400},
        {"shpOutlineMessage", 2430, 45, 6225, 2490},
        {"txtMsgBxInputBox", 2520, 2205, 5880, 285},
        {"fraStandardEntitlement", 3285, 1575, 4335, 510},
        {"fraLogIn", 2700, 675, 5730, 1725},
        {"txtUsername", 5220, 855, 2445, 375},
        {"txtPassword", 5220, 1305, 2445, 375},
        {"chkChangePassword", 3240, 1890, 240, 240},
        {"cmdMsgBxButton1", 765, 2610, 1635, 285},
        {"cmdMsgBxButton4", 6030, 2610, 1635, 285},
        {"imgWarning", 45, 45, 2355, 2400},
        {"imgAshamed", 45, 45, 2355, 2400},
        {"imgAlternatePicture", 315, 315, 1815, 1905},
        {"txtHours", 1125, 180, 915, 285},
        {"txtMinutes", 3060, 180, 915, 285},
    };
    for (const Place& p : places) {
        QWidget* w = Control<QWidget>(box, p.name);
        // Stops the test here, since the next line dereferences the pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), TwipsRect(p.l, p.t, p.w, p.h)) << p.name;
    }
    // These start hidden, and preparing a request reveals the ones it needs. One left visible
    // would show up in boxes that never asked for it.
    for (const char* hidden :
         {"shpOutlineMessage", "txtMsgBxInputBox", "fraStandardEntitlement", "fraLogIn", "txtUsername", "txtPassword",
          "chkChangePassword", "cmdMsgBxButton1", "imgWarning", "imgPresenting", "imgInforming", "imgCongratulating",
          "imgPaniquing", "imgAshamed", "imgAlternatePicture"}) {
        EXPECT_TRUE(Control<QWidget>(box, hidden)->isHidden()) << hidden;
    }
    EXPECT_NE(box.findChild<QTimer*>("timMessageBoxTimer"), nullptr);
    EXPECT_EQ(Control<QLineEdit>(box, "txtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Control<QLineEdit>(box, "txtUsername")->maxLength(), 15);
    EXPECT_EQ(Control<QLineEdit>(box, "txtPassword")->maxLength(), 15);
    // The pictures are read from the resources built into the program, so a file missing from them
    // fails here by name and not as an empty picture in a box.
    for (const char* picture : {"Warning", "Presenting", "Informing", "Congratulating", "Paniquing", "Ashamed"}) {
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/pictures/%1.svg").arg(picture))) << picture;
    }
}

TEST_F(MessageBoxTest, EachButtonSetShowsItsButtonsWithTheirCaptions) {
    // Indexed by button set: set 0 has one button, set 3 has three and set 14 has four. A new set
    // needs its count here and a higher loop limit.
    const int counts[15] = {1, 2, 3, 3, 2, 2, 2, 3, 3, 2, 2, 1, 2, 3, 4};
    for (int set = 0; set < 15; ++set) {
        MessageBox box;
        // Four captions are supplied for each set, enough for the largest. The expected texts come
        // from the request's own Captions(), so the check is that button i + 1 carries caption i.
        const MessageRequest r = Request(set, {"Un", "Deux", "Trois", "Quatre"});
        box.PrepareMessageBox(r);
        EXPECT_EQ(VisibleButtons(box), counts[set]) << "set " << set;
        for (int i = 0; i < counts[set]; ++i) {
            EXPECT_EQ(ButtonOf(box, i + 1)->text(), r.Captions()[i]) << "set " << set;
        }
    }
}

TEST_F(MessageBoxTest, ButtonsAreCentredWithHalvesRoundedToEven) {
    using P = MessageBox::ButtonPlace;
    // Turns the result into plain left and width pairs, which GoogleTest can compare and print.
    // The box width is fixed at 8685 twips, the designed width.
    auto places = [](std::vector<int> widths, bool firstRun = false, bool equal = false) {
        std::vector<std::pair<int, int>> out;
        for (const P& p : MessageBox::ArrangeMessageBoxButtons(8685, widths, firstRun, equal)) {
            out.emplace_back(p.left, p.width);
        }
        return out;
    };
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(places({1635}), (V{{3525, 1635}}));
    // The gap between buttons is 150 twips, so the pair takes 1635 + 150 + 1635 = 3420 and the
    // left margin is (8685 - 3420) / 2 = 2632.5. The second left is counted from the rounded first
    // one: 2632 + 1635 + 150 = 4417. Rounding 4417.5 by itself would give 4418, so the order of
    // rounding and adding matters.
    EXPECT_EQ(places({1635, 1635}), (V{{2632, 1635}, {4417, 1635}}));  // 2632.5 down to even
    // Three buttons and two gaps take 5205, which leaves a margin of 1740 with nothing to round;
    // each next left is 1785 further on.
    EXPECT_EQ(places({1635, 1635, 1635}), (V{{1740, 1635}, {3525, 1635}, {5310, 1635}}));
    // Two captions of 20 characters: 1567.5 rounds up to the even 1568 ...
    EXPECT_EQ(places({2700, 2700}), (V{{1568, 2700}, {4418, 2700}}));
    // ... and two one-character captions: 4132.5 rounds down to the even 4132.
    EXPECT_EQ(places({135, 135}), (V{{4132, 135}, {4417, 135}}));
    // Four buttons: the first run's layouts, or the fixed lefts with their own widths.
    EXPECT_EQ(places({405, 405, 405, 405}, true, false), (V{{45, 1320}, {1440, 1320}, {2835, 4020}, {6930, 1725}}));
    // Both first-run layouts replace the widths passed in: 405 goes in, 1320 and 1725 come out.
    // Here the lefts are 1755 apart, from 765 to 6030, the same lefts as in the ordinary
    // four-button case below.
    EXPECT_EQ(places({405, 405, 405, 405}, true, true), (V{{765, 1320}, {2520, 1320}, {4275, 1320}, {6030, 1725}}));
    EXPECT_EQ(places({405, 540, 675, 810}, false, true), (V{{765, 405}, {2520, 540}, {4275, 675}, {6030, 810}}));
}

// A caption from the caller counts 135 twips a character, so 20 characters give a button 2700
// wide. The lefts 1568 and 4418 are those worked out in the arrangement test for two such widths.
TEST_F(MessageBoxTest, CallerCaptionsSizeTheirButtons) {
    MessageBox box;
    const QString twenty = "Twenty characters!!!";
    ASSERT_EQ(twenty.size(), 20);
    box.PrepareMessageBox(Request(12, {twenty, twenty}));
    EXPECT_EQ(ButtonOf(box, 1)->geometry(), TwipsRect(1568, 2610, 2700, 285));
    EXPECT_EQ(ButtonOf(box, 2)->geometry(), TwipsRect(4418, 2610, 2700, 285));

    MessageBox standard;
    standard.PrepareMessageBox(Request(3));
    // Standard captions keep the designed width of 1635 twips, however short the text is.
    EXPECT_EQ(ButtonOf(standard, 1)->width(), Px(1635));
}

// The first-run flag replaces the widths that the captions would give: the third button is 4020
// wide to hold the longest text. With equalButtons set as well, that same button shrinks to 1320
// and moves to 4275.
TEST_F(MessageBoxTest, TheFirstRunQuestionTakesItsFourButtonLayout) {
    MessageRequest r = Request(14, {"English", "Français", "Another database (network)", "Quit"});
    r.firstRunLayout = true;
    MessageBox box;
    box.PrepareMessageBox(r);
    EXPECT_EQ(ButtonOf(box, 3)->geometry(), TwipsRect(2835, 2610, 4020, 285));
    EXPECT_EQ(ButtonOf(box, 4)->geometry(), TwipsRect(6930, 2610, 1725, 285));
    r.equalButtons = true;
    MessageBox equal;
    equal.PrepareMessageBox(r);
    EXPECT_EQ(ButtonOf(equal, 3)->geometry(), TwipsRect(4275, 2610, 1320, 285));
}

TEST_F(MessageBoxTest, TextAndTitleShowAsPlainText) {
    MessageRequest r = Request(0);
    // Holds markup characters and a Windows line end on purpose. The tags and the ampersand must
    // come back as typed, and the \r\n as a single line break.
    r.prompt = "Department <b>R&D</b>\r\nsecond line";
    r.title = "Warning!...";
    MessageBox box;
    box.PrepareMessageBox(r);
    EXPECT_EQ(Control<QPlainTextEdit>(box, "txtMsgBxMessage")->toPlainText(), "Department <b>R&D</b>\nsecond line");
    EXPECT_TRUE(Control<QPlainTextEdit>(box, "txtMsgBxMessage")->isReadOnly());
    EXPECT_EQ(box.windowTitle(), "Warning!...");
}

// The code follows the caption and not the position: in set 3 the third button, "Cancel", gives 2.
// A new box is made for each click because answering closes it.
TEST_F(MessageBoxTest, ClickingAButtonAnswersByItsCaption) {
    const qint16 codes[] = {6, 7, 2};  // "Yes", "No", "Cancel"
    for (int clicked = 1; clicked <= 3; ++clicked) {
        MessageBox box;
        box.PrepareMessageBox(Request(3));
        box.show();
        QTest::mouseClick(ButtonOf(box, clicked), Qt::LeftButton);
        EXPECT_EQ(box.Answer().code, codes[clicked - 1]);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(MessageBoxTest, EnterClicksTheDefaultButtonWhereverTheFocusIs) {
    MessageRequest withInput = Request(3);
    withInput.input = true;
    // Counted from zero, so the default is the second button, "No". Enter in the input line must
    // answer with that one and not with the first.
    withInput.defaultButton = 1;
    MessageRequest logIn = Request(1);
    logIn.logIn = true;
    logIn.defaultButton = 0;
    const std::pair<MessageRequest, const char*> cases[] = {
        {withInput, "txtMsgBxInputBox"}, {withInput, "txtMsgBxMessage"}, {logIn, "txtUsername"},
        {logIn, "txtPassword"},          {logIn, "chkChangePassword"},
    };
    for (const auto& [request, focus] : cases) {
        MessageBox box;
        box.PrepareMessageBox(request);
        box.show();
        // The key is sent straight to the named control, whichever has the focus at that moment.
        // This covers the read-only message text and the check box as well as the entry fields.
        QTest::keyClick(Control<QWidget>(box, focus), Qt::Key_Return);
        EXPECT_EQ(box.Answer().code, AnswerCodeForButton(request, request.defaultButton)) << focus;
    }
}

TEST_F(MessageBoxTest, TheDefaultButtonHoldsTheFocusAndAnUnusedNumberFallsBackToTheFirst) {
    MessageRequest r = Request(3);
    r.defaultButton = 2;
    MessageBox box;
    box.PrepareMessageBox(r);
    // A window's focusWidget() names the child that will have the focus once the window is active,
    // so it can be checked before the box is shown.
    EXPECT_EQ(box.focusWidget(), ButtonOf(box, 3));
    // Every shown button is a tab stop; the default one merely starts with the focus.
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(ButtonOf(box, number)->focusPolicy(), Qt::StrongFocus) << number;
    }

    r = Request(0);
    r.defaultButton = 3;  // the box has one button
    MessageBox single;
    single.PrepareMessageBox(r);
    // Number 3 would mean the fourth button, which set 0 does not show, so the default becomes 0,
    // the first button.
    EXPECT_EQ(MessageBoxProbe(single).DefaultButton(), 0);
}

// The box shown and active, as the user meets it: only then is the focus, and its frame, real.
void ShowActive(MessageBox& box) {
    // QApplication::focusWidget() stays null until a window is active, hence the wait after the
    // activation request. A failed wait leaves this helper only; the calling test carries on with
    // its own checks.
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
}

// Returns an empty name when nothing has the focus, so a comparison fails with a readable
// difference.
QString FocusedName() {
    return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
}

TEST_F(MessageBoxTest, TabAndTheArrowsGoRoundTheShownButtonsFromTheDefaultOne) {
    MessageRequest r = Request(3);  // "Yes", "No", "Cancel"
    r.defaultButton = 1;
    MessageBox box;
    box.PrepareMessageBox(r);
    ShowActive(box);
    EXPECT_EQ(FocusedName(), "cmdMsgBxButton2");
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* then;
    };
    // Each step starts where the one before ended, so their order matters. From button 2, Tab goes
    // to 3 and then round to 1; Shift+Tab goes back to 3; Left and Up step back to 2 and 1; Left
    // goes round to 3, and Right round to 1; Down ends on 2. The hidden fourth button and the
    // message text are passed over.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, "cmdMsgBxButton3"},
        {Qt::Key_Tab, Qt::NoModifier, "cmdMsgBxButton1"},  // past the last shown button, round to the first
        {Qt::Key_Tab, Qt::ShiftModifier, "cmdMsgBxButton3"},
        {Qt::Key_Left, Qt::NoModifier, "cmdMsgBxButton2"},
        {Qt::Key_Up, Qt::NoModifier, "cmdMsgBxButton1"},
        {Qt::Key_Left, Qt::NoModifier, "cmdMsgBxButton3"},
        {Qt::Key_Right, Qt::NoModifier, "cmdMsgBxButton1"},
        {Qt::Key_Down, Qt::NoModifier, "cmdMsgBxButton2"},
    };
    for (const Step& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key, s.modifiers);
        EXPECT_EQ(FocusedName(), s.then);
    }
    // Moving answers nothing and leaves the default as it was prepared.
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(MessageBoxProbe(box).DefaultButton(), 1);
}

// Enter on a button means that button. The box opens on "Yes", whose code is 6, so the 7 shows
// that the moved focus decides and not the default.
TEST_F(MessageBoxTest, EnterOnAButtonTheUserMovedToAnswersWithThatButton) {
    MessageRequest r = Request(4);  // "Yes", "No"
    MessageBox box;
    box.PrepareMessageBox(r);
    ShowActive(box);
    QTest::keyClick(ButtonOf(box, 1), Qt::Key_Right);
    ASSERT_EQ(FocusedName(), "cmdMsgBxButton2");
    QTest::keyClick(ButtonOf(box, 2), Qt::Key_Return);
    EXPECT_EQ(box.Answer().code, 7);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(MessageBoxTest, TheFocusedButtonShowsItsFocusFrameFromTheStart) {
    MessageBox box;
    box.PrepareMessageBox(Request(4));  // "Yes", "No"
    ShowActive(box);
    QPushButton* yes = ButtonOf(box, 1);
    QPushButton* no = ButtonOf(box, 2);
    ASSERT_TRUE(yes->hasFocus());
    // No key pressed yet: the default button already looks focused, unlike what it looks without the focus.
    const QImage yesFocused = yes->grab().toImage();
    const QImage noPlain = no->grab().toImage();
    QTest::keyClick(yes, Qt::Key_Right);
    ASSERT_TRUE(no->hasFocus());
    EXPECT_NE(yes->grab().toImage(), yesFocused);
    EXPECT_NE(no->grab().toImage(), noPlain);
}

TEST_F(MessageBoxTest, EscapeDoesNothingAndAWindowManagerCloseAnswersNoButton) {
    MessageBox box;
    box.PrepareMessageBox(Request(1));
    box.show();
    // A QDialog closes on Escape by default, so the box has to hold the key back. It is sent to
    // the box itself and to the message text, from where an unused key travels up to the box.
    QTest::keyClick(&box, Qt::Key_Escape);
    QTest::keyClick(Control<QWidget>(box, "txtMsgBxMessage"), Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    box.close();
    EXPECT_FALSE(box.isVisible());
    // Closing the window answers 2, the same code as "Cancel".
    EXPECT_EQ(box.Answer().code, 2);
}

// PrepareMessageBox leaves the focus on the default button; the timer's first tick then shows the
// picture and moves the focus to the input line. Both can be checked only after that tick, hence
// the wait.
TEST_F(MessageBoxTest, TheFirstTickShowsThePictureAndMovesTheFocus) {
    MessageRequest r = Request(1);
    r.picture = kPictureCongratulating;
    r.input = true;
    MessageBox box;
    box.PrepareMessageBox(r);
    box.show();
    WaitUntil([&] { return MessageBoxProbe(box).FirstTickDone(); }, "the box's first tick");
    EXPECT_EQ(MessageBoxProbe(box).ShownPicture(), "Congratulating");
    EXPECT_FALSE(Control<QLabel>(box, "imgCongratulating")->isHidden());
    EXPECT_TRUE(Control<QLabel>(box, "imgWarning")->isHidden());
    EXPECT_EQ(box.focusWidget(), Control<QWidget>(box, "txtMsgBxInputBox"));
}

TEST_F(MessageBoxTest, ATimeOutWithoutSelfClosingBeepsEveryPeriodUntilAnswered) {
    MessageRequest r = Request(0);
    r.seconds = 30;
    MessageBox box;
    box.PrepareMessageBox(r);
    box.show();
    // The time-out in seconds is also kept in the program state while the box is up, and goes back
    // to 0 once the box is answered.
    EXPECT_EQ(G().giMsgBxTimeOut, 30);
    const QDateTime start = platform.clock->Now();
    platform.clock->Set(start.addSecs(29));
    // Calls the timer's handler directly, so no real time has to pass. The limit is inclusive:
    // nothing at 29 seconds, a beep at exactly 30.
    box.timMessageBoxTimer_Timer();
    EXPECT_EQ(MessageBoxProbe(box).BeepCount(), 0);
    platform.clock->Set(start.addSecs(30));
    box.timMessageBoxTimer_Timer();
    EXPECT_EQ(MessageBoxProbe(box).BeepCount(), 1);
    // The beep starts the time-out again.
    platform.clock->Set(start.addSecs(59));
    box.timMessageBoxTimer_Timer();
    EXPECT_EQ(MessageBoxProbe(box).BeepCount(), 1);
    platform.clock->Set(start.addSecs(60));
    box.timMessageBoxTimer_Timer();
    EXPECT_EQ(MessageBoxProbe(box).BeepCount(), 2);
    EXPECT_TRUE(box.isVisible());
    QTest::mouseClick(ButtonOf(box, 1), Qt::LeftButton);
    EXPECT_EQ(G().giMsgBxTimeOut, 0);
}

// With autoClose set, reaching the time-out closes the box without a beep. The clock is put
// forward five seconds and the box's own timer then has to notice it. The set is "Yes" and "No",
// with codes 6 and 7, so the answer 2 cannot have come from a button.
TEST_F(MessageBoxTest, ASelfClosingBoxClosesWhenItsTimeIsUp) {
    MessageRequest r = Request(4);
    r.seconds = 5;
    r.autoClose = 1;
    MessageBox box;
    box.PrepareMessageBox(r);
    box.show();
    platform.clock->Set(platform.clock->Now().addSecs(5));
    WaitUntil([&] { return !box.isVisible(); }, "the box has closed");
    EXPECT_EQ(box.Answer().code, 2);
    EXPECT_EQ(MessageBoxProbe(box).BeepCount(), 0);
}

TEST_F(MessageBoxTest, WithoutATimeOutSelfClosingHasNoEffect) {
    MessageRequest r = Request(0);
    // Zero seconds means no time-out at all, not one that is already over: an hour later two ticks
    // still neither close the box nor beep.
    r.seconds = 0;
    r.autoClose = 1;
    MessageBox box;
    box.PrepareMessageBox(r);
    box.show();
    platform.clock->Set(platform.clock->Now().addSecs(3600));
    box.timMessageBoxTimer_Timer();
    box.timMessageBoxTimer_Timer();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(MessageBoxProbe(box).BeepCount(), 0);
}

TEST_F(MessageBoxTest, TheInputLineFiltersWhatIsTyped) {
    MessageRequest r = Request(1);
    r.WithInput("Team ");
    MessageBox box;
    box.PrepareMessageBox(r);
    auto* input = Control<QLineEdit>(box, "txtMsgBxInputBox");
    EXPECT_FALSE(input->isHidden());
    // The text is 2085 twips high here and not the usual 2385. It ends at 90 + 2085 = 2175, above
    // the input line, which starts at 2205.
    EXPECT_EQ(Control<QWidget>(box, "txtMsgBxMessage")->geometry(), TwipsRect(2475, 90, 6135, 2085));
    // Puts the cursor after "Team " with nothing selected, so that typing adds to the text and
    // does not replace it.
    input->end(false);
    TypeText(input, QString::fromUtf8("l'été\"%|&#"));
    QTest::mouseClick(ButtonOf(box, 1), Qt::LeftButton);
    // The apostrophe becomes a backquote; the double quote, percent sign, bar and ampersand are
    // dropped; the accents and the # stay.
    EXPECT_EQ(box.Answer().inputText, QString::fromUtf8("Team l`été#"));
}

TEST_F(MessageBoxTest, NothingLiesOverTheInputLine) {
    for (const bool longText : {false, true}) {
        SCOPED_TRACE(longText ? "long-text layout" : "ordinary layout");
        MessageRequest r = Request(12, {"Create statutory holiday", "Cancel operation"});
        // An empty starting text still asks for the input line; it does not switch it off.
        r.WithInput(QString());
        r.scrollBar = longText;
        MessageBox box;
        box.PrepareMessageBox(r);
        box.show();
        const auto* input = Control<QLineEdit>(box, "txtMsgBxInputBox");
        ASSERT_TRUE(input->isVisible());
        EXPECT_TRUE(box.rect().contains(input->geometry()));
        // A child later in the list (made later, or raised since) is drawn over the ones before it.
        const QObjectList children = box.children();
        for (qsizetype i = children.indexOf(input) + 1; i < children.size(); ++i) {
            // The list of children also holds objects that are not widgets, such as the timer; the
            // cast gives null for those and they are skipped. Hidden widgets cover nothing, so the
            // box must be shown before this loop for isVisible() to mean anything.
            const auto* over = qobject_cast<const QWidget*>(children[i]);
            if (over != nullptr && over->isVisible()) {
                EXPECT_FALSE(over->geometry().intersects(input->geometry())) << over->objectName().toStdString();
            }
        }
    }
}

TEST_F(MessageBoxTest, TheHoursEntryTakesDigitsOnlyAndFillsEmptyBoxesWithZero) {
    MessageRequest r = Request(1);
    r.hoursEntry = true;
    MessageBox box;
    box.PrepareMessageBox(r);
    EXPECT_FALSE(Control<QWidget>(box, "fraStandardEntitlement")->isHidden());
    EXPECT_EQ(Control<QLabel>(box, "lblHours")->text(), "Hours");
    // Only the digits get through, so the hours read 75. The minutes stay empty, and the OK click
    // fills in "0": 75 + 0 / 60 = 75.0 hours.
    TypeText(Control<QLineEdit>(box, "txtHours"), "7h.5");
    QTest::mouseClick(ButtonOf(box, 1), Qt::LeftButton);
    EXPECT_FLOAT_EQ(box.Answer().decimalHours, 75.0f);
    EXPECT_EQ(Control<QLineEdit>(box, "txtMinutes")->text(), "0");

    // The label is chosen for the language in force when the box is made and prepared, so a second
    // box is needed to see the French one.
    G().gsLanguage = "French";
    MessageBox french;
    french.PrepareMessageBox(r);
    EXPECT_EQ(Control<QLabel>(french, "lblHours")->text(), "Heures");
}

// The first tick puts the focus on the field still to be filled: the password when a user id is
// already there, the user id when it is empty. The second box repeats the request with no user id
// to check the other case.
TEST_F(MessageBoxTest, LogInModePreFillsTheUserIdAndFocusesTheFieldToFill) {
    MessageRequest r = Request(1);
    r.logIn = true;
    r.lblUsername = "Username";
    r.lblPassword = "Password";
    r.lblChangePassword = "Change password";
    r.messageRedLargeBold = true;
    r.initialUsername = "JDOE";
    MessageBox box;
    box.PrepareMessageBox(r);
    box.show();
    WaitUntil([&] { return MessageBoxProbe(box).FirstTickDone(); }, "the box's first tick");
    EXPECT_EQ(Control<QLineEdit>(box, "txtUsername")->text(), "JDOE");
    EXPECT_EQ(box.focusWidget(), Control<QWidget>(box, "txtPassword"));
    EXPECT_EQ(Control<QLabel>(box, "lblChangePassword")->text(), "Change password");
    EXPECT_FALSE(Control<QWidget>(box, "fraLogIn")->isHidden());
    EXPECT_EQ(Control<QPlainTextEdit>(box, "txtMsgBxMessage")->palette().color(QPalette::Text), QColor(255, 0, 0));

    r.initialUsername.clear();
    MessageBox empty;
    empty.PrepareMessageBox(r);
    empty.show();
    WaitUntil([&] { return MessageBoxProbe(empty).FirstTickDone(); }, "the empty box's first tick");
    EXPECT_EQ(empty.focusWidget(), Control<QWidget>(empty, "txtUsername"));
}

// Both a locked and an initial user id are given; the locked one wins and cannot be edited.
// Checking after the first tick also catches an initial value filled in late.
TEST_F(MessageBoxTest, AUserIdLockedByTheCallerIsNotOverwritten) {
    MessageRequest r = Request(0);
    r.logIn = true;
    r.lockUsername = true;
    r.lockedUsername = "ADMIN";
    r.initialUsername = "JDOE";
    MessageBox box;
    box.PrepareMessageBox(r);
    box.show();
    WaitUntil([&] { return MessageBoxProbe(box).FirstTickDone(); }, "the box's first tick");
    auto* user = Control<QLineEdit>(box, "txtUsername");
    EXPECT_EQ(user->text(), "ADMIN");
    EXPECT_TRUE(user->isReadOnly());
    EXPECT_EQ(box.focusWidget(), Control<QWidget>(box, "txtPassword"));
}

TEST_F(MessageBoxTest, LogInOkCopiesTheFieldsAndTheCheckBoxReportsEachClick) {
    MessageRequest r = Request(1);
    r.logIn = true;
    MessageBox box;
    box.PrepareMessageBox(r);
    box.show();
    TypeText(Control<QLineEdit>(box, "txtUsername"), "jdoe");
    TypeText(Control<QLineEdit>(box, "txtPassword"), "secret");
    auto* check = Control<QCheckBox>(box, "chkChangePassword");
    QTest::mouseClick(check, Qt::LeftButton);
    // The check box reports at each click, before any button is pressed: the first click gives
    // true, the second false. The user id and password are read only after OK.
    EXPECT_EQ(box.Answer().changePassword, std::optional<bool>(true));
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(box.Answer().changePassword, std::optional<bool>(false));
    QTest::mouseClick(ButtonOf(box, 1), Qt::LeftButton);
    EXPECT_EQ(box.Answer().username, "jdoe");
    EXPECT_EQ(box.Answer().password, "secret");

    // The same request in a second box, this time left with its second button: the typed user id
    // must not reach the answer.
    MessageBox cancelled;
    cancelled.PrepareMessageBox(r);
    cancelled.show();
    TypeText(Control<QLineEdit>(cancelled, "txtUsername"), "jdoe");
    QTest::mouseClick(ButtonOf(cancelled, 2), Qt::LeftButton);
    EXPECT_EQ(cancelled.Answer().username, "") << "Cancel copies nothing";
}

// Compares three layouts. With scrollBar set, the outline shows and txtHideScrollBar is hidden; an
// ordinary box has it the other way round; the help layout is the taller version.
TEST_F(MessageBoxTest, TheLongTextAndHelpLayouts) {
    MessageRequest r = Request(1);
    r.scrollBar = true;
    MessageBox longText;
    longText.PrepareMessageBox(r);
    EXPECT_TRUE(Control<QWidget>(longText, "txtHideScrollBar")->isHidden());
    EXPECT_FALSE(Control<QWidget>(longText, "shpOutlineMessage")->isHidden());

    MessageBox plain;
    plain.PrepareMessageBox(Request(1));
    EXPECT_FALSE(Control<QWidget>(plain, "txtHideScrollBar")->isHidden());
    EXPECT_TRUE(Control<QWidget>(plain, "shpOutlineMessage")->isHidden());
    EXPECT_EQ(Control<QWidget>(plain, "txtMsgBxMessage")->geometry(), TwipsRect(2475, 90, 6135, 2385));

    r = Request(1);
    r.helpTopic = true;
    r.scrollBar = true;
    MessageBox help;
    help.PrepareMessageBox(r);
    EXPECT_EQ(help.height(), Px(4145));
    EXPECT_EQ(Control<QWidget>(help, "txtMsgBxMessage")->height(), Px(3200));
    // Against the ordinary design the outline grows by 800 twips, from 2490 to 3290, and the
    // buttons go down by the same 800, from 2610 to 3410. Changing one of these means changing the
    // other.
    EXPECT_EQ(Control<QWidget>(help, "shpOutlineMessage")->height(), Px(3290));
    EXPECT_EQ(ButtonOf(help, 1)->y(), Px(3410));
    EXPECT_EQ(ButtonOf(help, 2)->y(), Px(3410));
}

TEST_F(MessageBoxTest, ThroughTheDoorAClickAnswersByItsCaption) {
    RealPresenter real;
    WhenTheBoxShows([](MessageBox& box) { QTest::mouseClick(ButtonOf(box, 2), Qt::LeftButton); });
    // The answer 9 belongs to the caption "Cancel operation"; plain "Cancel" in the same kind of
    // place gives 2.
    EXPECT_EQ(ShowMessageBox("Stop?", "Please confirm!...", 12, 2, 0, 0, "Go on", "Cancel operation"), 9);
    // The count must be back at zero once the call returns, or later code would believe that a
    // modal window is still open.
    EXPECT_EQ(Modal::OpenCount(), 0);

    WhenTheBoxShows([](MessageBox& box) { box.close(); });
    EXPECT_EQ(ShowMessageBox("Stop?", "Please confirm!...", 3), 2) << "closed by the window manager";
}

// Here the results are read from the program state, where the call leaves them for its caller, and
// not from the box, which is finished by then.
TEST_F(MessageBoxTest, ThroughTheDoorTheHoursEntryAndInputLineReachTheProgramState) {
    RealPresenter real;
    WhenTheBoxShows([](MessageBox& box) {
        TypeText(Control<QLineEdit>(box, "txtHours"), "0");
        TypeText(Control<QLineEdit>(box, "txtMinutes"), "90");
        // Key_Enter is the key of the numeric keypad, a different code from the Key_Return used in
        // the other tests; both must press the default button.
        QTest::keyClick(Control<QWidget>(box, "txtMinutes"), Qt::Key_Enter);
    });
    EXPECT_EQ(ShowMessageBox(Ask("Entitlement?", "Input", 1, 1).WithHours()).code, 1);
    // Zero hours and 90 minutes make 0 + 90 / 60 = 1.5.
    EXPECT_FLOAT_EQ(G().gsngStandardEntitlement, 1.5f);

    WhenTheBoxShows([](MessageBox& box) {
        TypeText(Control<QLineEdit>(box, "txtMsgBxInputBox"), "O'Brien\"");
        QTest::mouseClick(ButtonOf(box, 1), Qt::LeftButton);
    });
    // The four empty arguments are the button captions; the -1 after them asks for the input line.
    ShowMessageBox("Name?", "Input", 1, 1, 0, 0, {}, {}, {}, {}, -1);
    EXPECT_EQ(G().gsMsgBxInputText, "O`Brien");
}

TEST_F(MessageBoxTest, AnInputBoxFollowedByAPlainBoxLeavesTheSecondWithoutTheLine) {
    RealPresenter real;
    // Starts with the value that fails the check, so an action that never ran cannot pass for a
    // good result. The flags for the second box start as true for the same reason.
    bool lineInFirst = false;
    WhenTheBoxShows([&](MessageBox& box) {
        lineInFirst = !Control<QLineEdit>(box, "txtMsgBxInputBox")->isHidden();
        TypeText(Control<QLineEdit>(box, "txtMsgBxInputBox"), "Night shift");
        QTest::mouseClick(ButtonOf(box, 1), Qt::LeftButton);
    });
    // Asks for the input line, the hours entry and the scroll bar together, so that the plain box
    // after it would show whichever of them was carried over.
    EXPECT_EQ(ShowMessageBox(Ask("Name?", "Input", 1, 1).WithInput().WithHours().WithScrollBar()).inputText,
              "Night shift");
    EXPECT_TRUE(lineInFirst);

    bool lineInSecond = true, hoursInSecond = true, scrollBarInSecond = true;
    QRect textInSecond;
    WhenTheBoxShows([&](MessageBox& box) {
        lineInSecond = !Control<QLineEdit>(box, "txtMsgBxInputBox")->isHidden();
        hoursInSecond = !Control<QWidget>(box, "fraStandardEntitlement")->isHidden();
        scrollBarInSecond = MessageBoxProbe(box).ScrollBarShown();
        textInSecond = Control<QWidget>(box, "txtMsgBxMessage")->geometry();
        QTest::mouseClick(ButtonOf(box, 1), Qt::LeftButton);
    });
    EXPECT_EQ(ShowMessageBox("Saved.", "Information", 0, 2), 1);
    EXPECT_FALSE(lineInSecond);
    EXPECT_FALSE(hoursInSecond);
    EXPECT_FALSE(scrollBarInSecond);
    EXPECT_EQ(textInSecond, TwipsRect(2475, 90, 6135, 2385)) << "the text takes the whole height again";
    // The plain box must also clear the stored text, or a caller would read "Night shift" as the
    // answer to the wrong box.
    EXPECT_EQ(G().gsMsgBxInputText, "");
}

TEST_F(MessageBoxTest, ThroughTheDoorASelfClosingBoxAnswersTwo) {
    RealPresenter real;
    // Moves the clock once the box is up and presses nothing, so the closing comes from the
    // time-out. The one button of set 0 answers 1, which tells it apart from the 2 expected here.
    WhenTheBoxShows([this](MessageBox&) { platform.clock->Set(platform.clock->Now().addSecs(10)); });
    EXPECT_EQ(ShowMessageBox("Saved.", "Information", 0, 2, 10, -1), 2);
}

TEST_F(MessageBoxTest, TheAlternatePictureShowsTheIconTheCallerLent) {
    MessageRequest r = Request(0);
    r.picture = kPictureAlternate;
    r.alternatePicture = ":/pictures/Informing.svg";
    MessageBox box;
    box.PrepareMessageBox(r);
    box.show();
    WaitUntil([&] { return MessageBoxProbe(box).FirstTickDone(); }, "the box's first tick");
    auto* alternate = Control<QLabel>(box, "imgAlternatePicture");
    EXPECT_FALSE(alternate->isHidden());
    // A visible label could still be empty; the pixmap shows that the lent path was really loaded.
    EXPECT_FALSE(alternate->pixmap().isNull());
    EXPECT_EQ(MessageBoxProbe(box).ShownPicture(), "AlternatePicture");
    for (const char* other : {"imgWarning", "imgInforming"}) {
        EXPECT_TRUE(Control<QLabel>(box, other)->isHidden()) << other;
    }
}

// The place is set while preparing, so the box need not be shown. The middle is that of the whole
// screen, with whole-pixel division: the box is 579 pixels wide, so on a screen of 800 its left
// would be 221 / 2 = 110.
TEST_F(MessageBoxTest, ACentredBoxStandsInTheMiddleOfTheScreen) {
    MessageRequest r = Request(0);
    r.centered = true;
    MessageBox box;
    box.PrepareMessageBox(r);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(box.pos(),
              QPoint(screen.left() + (screen.width() - Px(8685)) / 2, screen.top() + (screen.height() - Px(2955)) / 2));
}

TEST_F(MessageBoxTest, TheBoxBelongsToTheProgramsVisibleWindow) {
    RealPresenter real;
    QWidget owner;
    owner.setObjectName("SplashScreen");
    owner.show();
    QWidget* parentSeen = nullptr;
    WhenTheBoxShows([&](MessageBox& box) {
        // The parent has to be read while the box is up; after the call returns there is no box
        // left to ask. The owner window is shown first because the box looks for a visible one.
        parentSeen = box.parentWidget();
        QTest::mouseClick(ButtonOf(box, 1), Qt::LeftButton);
    });
    ShowMessageBox("Text", "Title", 0);
    EXPECT_EQ(parentSeen, &owner);
}

TEST_F(MessageBoxTest, TheMovedDatabaseRefusalShowsWholeInBothLanguages) {
    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        // Set before DatabaseMovedMessage() is called, so that both the box and the title compared
        // below are made in the language under test.
        G().gsLanguage = language;
        MessageBox box;
        box.PrepareMessageBox(DatabaseMovedMessage());
        box.show();
        // Lets the pending show and layout events through, so that TextFits() measures the text as
        // it is laid out on the screen.
        QCoreApplication::processEvents();
        EXPECT_TRUE(box.TextFits());
        EXPECT_FALSE(MessageBoxProbe(box).ScrollBarShown());
        EXPECT_EQ(box.windowTitle(), DatabaseMovedMessage().title);
    }
}
