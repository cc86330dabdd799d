#include <gtest/gtest.h>

#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "support/Fakes.h"

namespace {

// A presenter that keeps the request it was given and answers with a prepared outcome.
class CapturingPresenter : public MessagePresenter {
public:
    explicit CapturingPresenter(MessageRequest* seen, MessageOutcome answer)
        : mSeen(seen), mAnswer(std::move(answer)) {}
    MessageOutcome Present(const MessageRequest& r) override {
        *mSeen = r;
        return mAnswer;
    }

private:
    MessageRequest* mSeen;
    MessageOutcome mAnswer;
};

// Installs a capturing presenter for a test's lifetime.
struct Capture {
    explicit Capture(MessageOutcome answer = {}) {
        previous = InstallMessagePresenter(std::make_unique<CapturingPresenter>(&seen, std::move(answer)));
    }
    ~Capture() { InstallMessagePresenter(std::move(previous)); }
    MessageRequest seen;
    std::unique_ptr<MessagePresenter> previous;
};

MessageOutcome Clicked(int index) {
    MessageOutcome o;
    o.buttonIndex = index;
    return o;
}

class MessageDoorTest : public ::testing::Test {
protected:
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
        const qint16 answer = ShowMessageBox("Text", "Title!...", c.set, 0, 0, 0, c.captions.value(0),
                                             c.captions.value(1), c.captions.value(2), c.captions.value(3));
        EXPECT_EQ(answer, c.answer) << "set " << c.set << " button " << c.clicked;
        EXPECT_EQ(G().giMsgBxAnswer, c.answer);
    }
}

TEST_F(MessageDoorTest, ABoxClosedWithoutAButtonAnswersTwo) {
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
    EXPECT_EQ(g.giMsgBxAutoClose, -1);
    EXPECT_EQ(g.gsMsgBxButton1, "One");
    EXPECT_EQ(g.gsMsgBxButton3, "Three");
    EXPECT_EQ(g.gsMsgBxButton4, "");
    EXPECT_EQ(g.giMsgBxButtonCount, 3);
    EXPECT_EQ(capture.seen.captions, QStringList({"One", "Two", "Three"}));
    EXPECT_EQ(capture.seen.picture, 0);
}

TEST_F(MessageDoorTest, SecondsOutsideFiveToThreeHundredGiveNoTimeOut) {
    const std::pair<int, int> cases[] = {{4, 0}, {5, 5}, {300, 300}, {301, 0}, {-5, 0}};
    for (const auto& [given, kept] : cases) {
        Capture capture(Clicked(0));
        ShowMessageBox("T", "T", 0, 2, given, 0);
        EXPECT_EQ(capture.seen.seconds, kept) << given;
        EXPECT_EQ(G().giMsgBxSeconds, kept) << given;
        EXPECT_EQ(G().giMsgBxTimeOut, 0) << "the time-out is put back when the box has closed";
    }
}

TEST_F(MessageDoorTest, PictureNamesByCode) {
    const char* names[] = {"Warning",   "Presenting", "Informing",       "Congratulating",
                           "Paniquing", "Ashamed",    "AlternatePicture"};
    for (int code = 0; code < 7; ++code) {
        Capture capture(Clicked(0));
        ShowMessageBox("T", "T", 0, code);
        EXPECT_EQ(G().gsMsgBxPicture, names[code]);
    }
}

TEST_F(MessageDoorTest, TheCallersSettingsReachTheWindowThroughTheRequest) {
    ProgramState& g = G();
    g.giMsgBxDefaultButton = 2;
    g.giMsgBxHoursEntry = -1;
    g.giMsgBxScrollBar = -1;
    g.giMsgBxCentered = -1;
    g.giMsgBxEqualButtons = -1;
    g.giInitialConfiguration = -1;
    g.gsUsername = "JDOE";
    Capture capture(Clicked(0));
    ShowMessageBox("T", "T", 3);
    EXPECT_EQ(capture.seen.defaultButton, 2);
    EXPECT_TRUE(capture.seen.hoursEntry);
    EXPECT_TRUE(capture.seen.scrollBar);
    EXPECT_FALSE(capture.seen.helpTopic);
    EXPECT_TRUE(capture.seen.centered);
    EXPECT_TRUE(capture.seen.equalButtons);
    EXPECT_TRUE(capture.seen.initialConfiguration);
    EXPECT_EQ(capture.seen.initialUsername, "JDOE");
    // The caller puts its settings back itself.
    EXPECT_EQ(g.giMsgBxDefaultButton, 2);
    EXPECT_EQ(g.giMsgBxHoursEntry, -1);
}

TEST_F(MessageDoorTest, TheInputLineTextComesBackOnlyWhenTheLineShows) {
    MessageOutcome typed = Clicked(0);
    typed.inputText = "Night shift";
    {
        Capture capture(typed);
        ShowMessageBox("Name?", "T", 1, 1, 0, 0, {}, {}, {}, {}, -1);
        EXPECT_EQ(capture.seen.inputBox, -1);
        EXPECT_EQ(G().giMsgBxInputBox, -1) << "the caller sets it back";
        EXPECT_EQ(G().gsMsgBxInputText, "Night shift");
    }
    G().giMsgBxInputBox = 0;
    {
        Capture capture(typed);
        ShowMessageBox("No input", "T", 0);
        EXPECT_EQ(capture.seen.inputBox, 0);
        EXPECT_EQ(G().gsMsgBxInputText, "");
    }
}

TEST_F(MessageDoorTest, TheHoursEntryBecomesDecimalHours) {
    struct Case {
        QString hours, minutes;
        float expected;
    };
    const Case cases[] = {{"7", "30", 7.5f}, {"", "", 0.0f}, {"0", "90", 1.5f}, {"0", "0", 0.0f}, {"", "45", 0.75f}};
    G().giMsgBxHoursEntry = -1;
    for (const Case& c : cases) {
        G().gsngStandardEntitlement = 99;
        MessageOutcome o = Clicked(0);
        o.hoursText = c.hours;
        o.minutesText = c.minutes;
        Capture capture(o);
        ShowMessageBox("Hours?", "T", 1);
        EXPECT_FLOAT_EQ(G().gsngStandardEntitlement, c.expected)
            << c.hours.toStdString() << ":" << c.minutes.toStdString();
        EXPECT_EQ(G().gsngHours, 0.0f);
        EXPECT_EQ(G().gsngDecimalHours, 0.0f);
    }
}

TEST_F(MessageDoorTest, LogInOkStoresUpperCaseValuesAndCancelStoresNothing) {
    ProgramState& g = G();
    MessageRequest r;
    r.logIn = true;
    r.buttons = 1;

    MessageOutcome ok = Clicked(0);
    ok.username = "jdoe";
    ok.password = "s3cret";
    {
        Capture capture(ok);
        ShowMessageBox(r);
    }
    EXPECT_EQ(g.gsUsername, "JDOE");
    EXPECT_EQ(g.gsPassword, "S3CRET");

    MessageOutcome cancel = Clicked(1);
    cancel.username = "other";
    cancel.password = "typed";
    {
        Capture capture(cancel);
        EXPECT_EQ(ShowMessageBox(r), 2);
    }
    EXPECT_EQ(g.gsUsername, "JDOE");
    EXPECT_EQ(g.gsPassword, "S3CRET");

    // Clearing the pre-filled user ID and clicking OK stores an empty user ID.
    MessageOutcome cleared = Clicked(0);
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
    MessageOutcome ticked = Clicked(1);
    ticked.changePassword = true;
    {
        Capture capture(ticked);
        ShowMessageBox(r);
    }
    EXPECT_EQ(g.giChangePassword, -1);
    // A box whose check box was never clicked leaves the flag as it was.
    {
        Capture capture(Clicked(0));
        ShowMessageBox(r);
    }
    EXPECT_EQ(g.giChangePassword, -1);
    MessageOutcome unticked = Clicked(0);
    unticked.changePassword = false;
    {
        Capture capture(unticked);
        ShowMessageBox(r);
    }
    EXPECT_EQ(g.giChangePassword, 0);
}

TEST_F(MessageDoorTest, TheScriptedAnswererRecordsAndAnswersInTurn) {
    ScriptedAnswerer answers;
    answers.Click("No").Type("l'équipe").Hours("7", "30");
    ShowMessageBox("Delete?", "Please confirm!...", 4, 0);
    EXPECT_EQ(G().giMsgBxAnswer, 7);
    G().giMsgBxInputBox = -1;
    ShowMessageBox("Name?", "Input", 1, 1);
    EXPECT_EQ(G().gsMsgBxInputText, QString::fromUtf8("l`équipe"));
    G().giMsgBxInputBox = 0;
    G().giMsgBxHoursEntry = -1;
    ShowMessageBox("Hours?", "Input", 1, 1);
    EXPECT_FLOAT_EQ(G().gsngStandardEntitlement, 7.5f);
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[0].captions, QStringList({"Yes", "No"}));
    EXPECT_EQ(answers.messages[1].title, "Input");
    EXPECT_TRUE(answers.messages[1].inputBox);
    EXPECT_TRUE(answers.Done());
}
