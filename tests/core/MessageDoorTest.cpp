/*
 * Checks the single function through which message boxes are shown, without opening a window. A
 * capturing presenter is installed in place of the real one; it records each request and returns a
 * prepared reply, whose code is worked out from the caption clicked. The tests then compare the
 * request, the returned answer and the values left in the shared program state. That state is
 * reset around each test, and the former presenter is put back when a capture ends.
 */
#include <gtest/gtest.h>

#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "support/Fakes.h"

namespace {

// What the stand-in box does: the button clicked (-1 none) and what was typed.
struct Reply {
    // Counted from 0, so a default Reply clicks the first button.
    int button = 0;
    // Its code is overwritten by the presenter; only the typed values matter.
    MessageAnswer typed;
};

// A presenter that keeps the requests it was given and answers with a prepared reply, the code
// taken from the caption of the button clicked as the window does.
class CapturingPresenter : public MessagePresenter {
public:
    CapturingPresenter(QList<MessageRequest>* seen, Reply reply) : mSeen(seen), mReply(std::move(reply)) {}
    MessageAnswer Present(const MessageRequest& r) override {
        *mSeen << r;
        // Works on a copy, so one prepared reply serves any number of boxes, while the code is
        // worked out anew from each request's captions.
        MessageAnswer a = mReply.typed;
        a.code = AnswerCodeForButton(r, mReply.button);
        return a;
    }

private:
    // Not owned: the list belongs to the Capture and must outlive this presenter.
    QList<MessageRequest>* mSeen;
    Reply mReply;
};

// Installs a capturing presenter for a test's lifetime.
struct Capture {
    explicit Capture(Reply reply = {}) {
        // Done in the body, when the members exist, because the presenter keeps the address of the
        // list.
        previous = InstallMessagePresenter(std::make_unique<CapturingPresenter>(&all, std::move(reply)));
    }
    // Putting the former presenter back also lets go of the capturing one while the list it points
    // to still exists, since members are destroyed after this body.
    ~Capture() { InstallMessagePresenter(std::move(previous)); }
    // The latest request; at least one box must have been shown, as back() needs a non-empty list.
    const MessageRequest& seen() const { return all.back(); }
    QList<MessageRequest> all;
    std::unique_ptr<MessagePresenter> previous;
};

Reply Clicked(int index) {
    Reply r;
    r.button = index;
    return r;
}

class MessageDoorTest : public ::testing::Test {
protected:
    // The program state is shared by the whole process, so it is cleared both before and after,
    // keeping values from leaking in or out.
    void SetUp() override { G().Reset(); }
    void TearDown() override { G().Reset(); }
};

}  // namespace

TEST_F(MessageDoorTest, TheAnswerFollowsTheCaptionClickedNotItsPlace) {
    struct Case {
        int set;
        int clicked;
        QStringList captions;  // for the sets 11 to 14
        qint16 answer;
    };
    // Known captions have fixed codes wherever they stand: "Annuler" in third place gives 2, as
    // Cancel does, and "Non" in first place gives 7, as No does. Any other caption gives 8 plus
    // its position from 0, so "D" in fourth place is 8 + 3 = 11, and "Cancel operation" in second
    // place is 9, not 2.
    const Case cases[] = {
        {0, 0, {}, 1},
        {1, 0, {}, 1},
        {1, 1, {}, 2},
        {2, 0, {}, 3},
        {2, 1, {}, 4},
        {2, 2, {}, 5},
        {3, 0, {}, 6},
        {3, 1, {}, 7},
        {3, 2, {}, 2},
        {4, 1, {}, 7},
        {5, 0, {}, 4},
        {6, 1, {}, 2},
        {7, 0, {}, 3},
        {7, 1, {}, 4},
        {7, 2, {}, 5},
        {8, 0, {}, 6},
        {8, 1, {}, 7},
        {8, 2, {}, 2},
        {9, 0, {}, 6},
        {10, 0, {}, 4},
        {10, 1, {}, 2},
        {11, 0, {"Continue"}, 8},
        {12, 1, {"Yes", "Cancel operation"}, 9},
        {12, 0, {"Yes", "Cancel operation"}, 6},
        {13, 2, {"First", "Second", "Annuler"}, 2},
        {13, 1, {"First", "Second", "Annuler"}, 9},
        {14, 3, {"A", "B", "C", "D"}, 11},
        {14, 0, {"Non", "B", "C", "D"}, 7},
        // Captions are compared exactly: a different case is a caller's own caption.
        {12, 0, {"yes", "no"}, 8},
    };
    for (const Case& c : cases) {
        Capture capture(Clicked(c.clicked));
        // value() gives an empty string past the end of the list, so cases with fewer than four
        // captions need no padding.
        const qint16 answer = ShowMessageBox("Text", "Title!...", c.set, 0, 0, 0, c.captions.value(0),
                                             c.captions.value(1), c.captions.value(2), c.captions.value(3));
        EXPECT_EQ(answer, c.answer) << "set " << c.set << " button " << c.clicked;
        // The code is both returned and left in the program state, and callers may read either.
        EXPECT_EQ(G().giMsgBxAnswer, c.answer);
    }
}

TEST_F(MessageDoorTest, ABoxClosedWithoutAButtonAnswersTwo) {
    // The 2 is also the code of Cancel, and it comes back even from set 0, which has no Cancel
    // button. A caller cannot tell closing a box from cancelling it.
    for (int set : {0, 3, 4, 14}) {
        Capture capture(Clicked(-1));
        EXPECT_EQ(ShowMessageBox("Text", "Title", set, 0, 0, 0, "A", "B", "C", "D"), 2) << set;
    }
}

TEST_F(MessageDoorTest, TheDoorLeavesTheBoxSettingsInTheProgramState) {
    Capture capture(Clicked(0));
    ShowMessageBox("Prompt", "Please confirm!...", 13, 9, 12, 1, "One", "Two", "Three");
    const ProgramState& g = G();
    EXPECT_EQ(g.gsMessageText, "Prompt");
    EXPECT_EQ(g.gsMessageTitle, "Please confirm!...");
    EXPECT_EQ(g.giMsgBxButtonSet, 13);
    EXPECT_EQ(g.gsMsgBxPicture, "Warning");  // 9 is out of range
    EXPECT_EQ(g.giMsgBxSeconds, 12);
    // The flag goes in as 1 and is stored as -1, so comparing the stored value with 1 would fail.
    EXPECT_EQ(g.giMsgBxAutoClose, -1);
    EXPECT_EQ(g.gsMsgBxButton1, "One");
    EXPECT_EQ(g.gsMsgBxButton3, "Three");
    EXPECT_EQ(g.gsMsgBxButton4, "");
    EXPECT_EQ(g.giMsgBxButtonCount, 3);
    EXPECT_EQ(capture.seen().Captions(), QStringList({"One", "Two", "Three"}));
    // The request carries the corrected picture too, not only the program state: 9 has become 0.
    EXPECT_EQ(capture.seen().picture, 0);
}

TEST_F(MessageDoorTest, SecondsOutsideFiveToThreeHundredGiveNoTimeOut) {
    // Both limits are included. A value outside them is dropped to 0 rather than moved to the
    // nearest limit: 301 gives 0, not 300.
    const std::pair<int, int> cases[] = {{4, 0}, {5, 5}, {300, 300}, {301, 0}, {-5, 0}};
    for (const auto& [given, kept] : cases) {
        Capture capture(Clicked(0));
        ShowMessageBox("T", "T", 0, 2, given, 0);
        EXPECT_EQ(capture.seen().seconds, kept) << given;
        EXPECT_EQ(G().giMsgBxSeconds, kept) << given;
        EXPECT_EQ(G().giMsgBxTimeOut, 0) << "the time-out is put back when the box has closed";
    }
}

TEST_F(MessageDoorTest, PictureNamesByCode) {
    // The position in this array is the picture code, so the order matters.
    const char* names[] = {"Warning",   "Presenting", "Informing",       "Congratulating",
                           "Paniquing", "Ashamed",    "AlternatePicture"};
    for (int code = 0; code < 7; ++code) {
        Capture capture(Clicked(0));
        ShowMessageBox("T", "T", 0, code);
        EXPECT_EQ(G().gsMsgBxPicture, names[code]);
    }
}

TEST_F(MessageDoorTest, TheBuildersSetTheirOptionAndNothingElse) {
    const MessageRequest plain = Ask("Text", "Title!...", 4, kPictureInforming);
    EXPECT_EQ(plain.prompt, "Text");
    EXPECT_EQ(plain.title, "Title!...");
    EXPECT_EQ(plain.buttons, 4);
    EXPECT_EQ(plain.picture, kPictureInforming);
    EXPECT_EQ(plain.defaultButton, 0);
    EXPECT_FALSE(plain.input || plain.hoursEntry || plain.logIn || plain.scrollBar || plain.helpTopic ||
                 plain.firstRunLayout || plain.equalButtons);
    EXPECT_TRUE(plain.centered) << "every box is centred on the screen";

    const MessageRequest choice = Choose("Text", "T", {"Accept", "Start over", "Cancel operation"});
    // Three captions select set 13; the sets 11 to 14 hold one to four buttons with the caller's
    // own captions.
    EXPECT_EQ(choice.buttons, 13);
    EXPECT_EQ(choice.Captions(), QStringList({"Accept", "Start over", "Cancel operation"}));
    EXPECT_EQ(Inform("T", "T").Captions(), QStringList({"OK"}));

    MessageRequest r = Choose("T", "T", {"A", "B", "C", "D"}, kPictureWarning);
    // The result of the chain is not kept, so each builder has to change r itself and return
    // something the next can be called on. WithPicture replaces the warning picture chosen just
    // above with the alternate one.
    r.WithInput("Vacation", KeyFilterKind::DialogName)
        .WithHours()
        .WithDefaultButton(1)
        .WithTimeOut(30, true)
        .WithScrollBar()
        .WithPicture(":/icons/Vacation.svg")
        .WithFirstRunLayout(true);
    EXPECT_TRUE(r.input);
    EXPECT_EQ(r.initialInputText, "Vacation");
    EXPECT_EQ(r.inputFilter, KeyFilterKind::DialogName);
    EXPECT_TRUE(r.hoursEntry);
    EXPECT_EQ(r.defaultButton, 1);
    EXPECT_EQ(r.seconds, 30);
    EXPECT_TRUE(r.autoClose);
    EXPECT_TRUE(r.scrollBar);
    EXPECT_EQ(r.picture, kPictureAlternate);
    EXPECT_EQ(r.alternatePicture, ":/icons/Vacation.svg");
    EXPECT_TRUE(r.firstRunLayout);
    // The first-run layout switches on equal buttons as well, though no builder was asked for
    // them.
    EXPECT_TRUE(r.equalButtons);

    const MessageRequest help = Inform("T", "T").WithHelpLayout();
    EXPECT_TRUE(help.helpTopic);
    EXPECT_FALSE(help.centered) << "the help layout places itself";
}

TEST_F(MessageDoorTest, NoOptionOfOneBoxReachesTheNext) {
    Reply typed = Clicked(0);
    typed.typed.inputText = "Night shift";
    typed.typed.decimalHours = 7.5f;
    // One capture covers all three boxes, so its list holds them in order. It offers "Night shift"
    // and 7.5 hours to each of them, including the two that ask for neither, which shows that the
    // door drops what was not asked for.
    Capture capture(typed);
    const MessageAnswer first = ShowMessageBox(Choose("Name?", "T", {"Accept", "Cancel operation"})
                                                   .WithInput("Day shift")
                                                   .WithHours()
                                                   .WithDefaultButton(1)
                                                   .WithScrollBar()
                                                   .WithFirstRunLayout(true));
    // "Accept" is not a known caption, so the first place gives 8.
    EXPECT_EQ(first.code, 8);
    EXPECT_EQ(first.inputText, "Night shift");
    EXPECT_EQ(G().gsMsgBxInputText, "Night shift");
    EXPECT_FLOAT_EQ(G().gsngStandardEntitlement, 7.5f);

    // The positional shortcut and a plain request alike start from a box with nothing of the last one.
    ShowMessageBox("Plain", "T", 0, kPictureWarning);
    ShowMessageBox(Inform("Plain", "T"));
    ASSERT_EQ(capture.all.size(), 3);
    for (int i : {1, 2}) {
        const MessageRequest& r = capture.all[i];
        EXPECT_FALSE(r.input) << i;
        EXPECT_TRUE(r.initialInputText.isEmpty()) << i;
        EXPECT_FALSE(r.hoursEntry) << i;
        EXPECT_EQ(r.defaultButton, 0) << i;
        EXPECT_FALSE(r.scrollBar) << i;
        EXPECT_FALSE(r.firstRunLayout || r.equalButtons) << i;
    }
    // What a box without the line or the entry answers never reaches the program state.
    EXPECT_EQ(G().gsMsgBxInputText, "");
    // The two values are treated differently: a box without an input line empties the stored text,
    // but one without an hours entry leaves the entitlement of the first box standing.
    EXPECT_FLOAT_EQ(G().gsngStandardEntitlement, 7.5f) << "only an hours entry writes the entitlement";
}

TEST_F(MessageDoorTest, TheInputLineTextComesBackOnlyWhenTheLineShows) {
    Reply typed = Clicked(0);
    typed.typed.inputText = "Night shift";
    {
        Capture capture(typed);
        // The last argument, -1, asks for the input line; the empty captions before it only fill
        // the places.
        ShowMessageBox("Name?", "T", 1, 1, 0, 0, {}, {}, {}, {}, -1);
        EXPECT_TRUE(capture.seen().input);
        EXPECT_EQ(G().gsMsgBxInputText, "Night shift");
    }
    {
        Capture capture(typed);
        // The presenter still answers with "Night shift" here, so it is the door that empties the
        // text, in the returned answer as well as in the state.
        EXPECT_EQ(ShowMessageBox(Inform("No input", "T")).inputText, "");
        EXPECT_FALSE(capture.seen().input);
        EXPECT_EQ(G().gsMsgBxInputText, "");
    }
}

TEST_F(MessageDoorTest, TheHoursEntryBecomesDecimalHours) {
    struct Case {
        QString hours, minutes;
        float expected;
    };
    // Empty fields count as 0, and minutes are not limited to 59: "0" and "90" give 0 + 90 / 60 =
    // 1.5.
    const Case cases[] = {{"7", "30", 7.5f}, {"", "", 0.0f}, {"0", "90", 1.5f}, {"0", "0", 0.0f}, {"", "45", 0.75f}};
    for (const Case& c : cases) {
        // Starting from 99 makes a missing write visible, above all in the cases that expect 0.
        G().gsngStandardEntitlement = 99;
        Reply o = Clicked(0);
        o.typed.decimalHours = EnteredHours(c.hours, c.minutes);
        Capture capture(o);
        EXPECT_FLOAT_EQ(ShowMessageBox(Ask("Hours?", "T", 1).WithHours()).decimalHours, c.expected);
        EXPECT_FLOAT_EQ(G().gsngStandardEntitlement, c.expected)
            << c.hours.toStdString() << ":" << c.minutes.toStdString();
        // The entry writes only the entitlement; these two keep the zero they had after the reset.
        EXPECT_EQ(G().gsngHours, 0.0f);
        EXPECT_EQ(G().gsngDecimalHours, 0.0f);
    }
}

TEST_F(MessageDoorTest, LogInOkStoresUpperCaseValuesAndCancelStoresNothing) {
    ProgramState& g = G();
    MessageRequest r;
    r.logIn = true;
    // Set 1 has OK at position 0 and Cancel at position 1, which the replies below rely on.
    r.buttons = 1;

    Reply ok = Clicked(0);
    ok.typed.username = "jdoe";
    ok.typed.password = "s3cret";
    {
        Capture capture(ok);
        ShowMessageBox(r);
    }
    // Both values were typed in lower case, so the door raises them before storing and later
    // comparisons must expect upper case.
    EXPECT_EQ(g.gsUsername, "JDOE");
    EXPECT_EQ(g.gsPassword, "S3CRET");

    Reply cancel = Clicked(1);
    cancel.typed.username = "other";
    cancel.typed.password = "typed";
    {
        Capture capture(cancel);
        const MessageAnswer a = ShowMessageBox(r);
        EXPECT_EQ(a.code, 2);
        // Cancelling also empties the returned answer, so what was typed does not reach the
        // caller.
        EXPECT_EQ(a.username, "");
        EXPECT_EQ(a.password, "");
    }
    // Still the values from the OK above: a cancelled log-in does not clear them.
    EXPECT_EQ(g.gsUsername, "JDOE");
    EXPECT_EQ(g.gsPassword, "S3CRET");

    // Clearing the pre-filled user ID and clicking OK stores an empty user ID.
    Reply cleared = Clicked(0);
    {
        Capture capture(cleared);
        ShowMessageBox(r);
    }
    EXPECT_EQ(g.gsUsername, "");
    EXPECT_EQ(g.gsPassword, "");
}

TEST_F(MessageDoorTest, TheChangePasswordFlagFollowsTheLastClickOnly) {
    ProgramState& g = G();
    MessageRequest r;
    r.logIn = true;
    r.buttons = 1;
    // This reply clicks Cancel, and the flag is stored all the same. Unlike the log-in values, it
    // does not depend on OK.
    Reply ticked = Clicked(1);
    ticked.typed.changePassword = true;
    {
        Capture capture(ticked);
        ShowMessageBox(r);
    }
    EXPECT_EQ(g.giChangePassword, -1);
    // A box whose check box was never clicked leaves the flag as it was.
    {
        // A default reply leaves changePassword unset, which differs from false: unset keeps the
        // stored -1, while the false given further down writes 0.
        Capture capture(Clicked(0));
        ShowMessageBox(r);
    }
    EXPECT_EQ(g.giChangePassword, -1);
    Reply unticked = Clicked(0);
    unticked.typed.changePassword = false;
    {
        Capture capture(unticked);
        ShowMessageBox(r);
    }
    EXPECT_EQ(g.giChangePassword, 0);
}

TEST_F(MessageDoorTest, TheScriptedAnswererRecordsAndAnswersInTurn) {
    ScriptedAnswerer answers;
    // The replies are queued before any box opens and used in this order, one for each box, so the
    // boxes below must follow the same sequence.
    answers.Click("No").Type("l'équipe").Hours("7", "30");
    ShowMessageBox("Delete?", "Please confirm!...", 4, 0);
    EXPECT_EQ(G().giMsgBxAnswer, 7);
    // The apostrophe in the scripted text comes back as a backtick, so scripted typing goes
    // through the name filter too.
    EXPECT_EQ(ShowMessageBox(Ask("Name?", "Input", 1, 1).WithInput()).inputText, QString::fromUtf8("l`équipe"));
    EXPECT_EQ(G().gsMsgBxInputText, QString::fromUtf8("l`équipe"));
    EXPECT_FLOAT_EQ(ShowMessageBox(Ask("Hours?", "Input", 1, 1).WithHours()).decimalHours, 7.5f);
    EXPECT_FLOAT_EQ(G().gsngStandardEntitlement, 7.5f);
    ASSERT_EQ(answers.messages.size(), 3);
    // The captions are recorded as shown: set 4 was asked for by number, yet the record holds
    // "Yes" and "No".
    EXPECT_EQ(answers.messages[0].captions, QStringList({"Yes", "No"}));
    EXPECT_EQ(answers.messages[1].title, "Input");
    EXPECT_TRUE(answers.messages[1].inputBox);
    EXPECT_TRUE(answers.messages[2].request.hoursEntry) << "the request is recorded as it is";
    EXPECT_TRUE(answers.Done());
}
