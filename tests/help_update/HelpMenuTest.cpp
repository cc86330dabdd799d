#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include "calendar/CalendarCommands.h"
#include "core/HelpTexts.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "help_update/HelpMenu.h"
#include "help_update/HelpTopics.h"
#include "support/Fakes.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/WaitUntil.h"
#include "ui/MessageBox.h"
#include "ui/RealUrlOpener.h"

namespace {

const QColor kRed(255, 0, 0);

// The main window's three selection boxes, real combo boxes in a window, and its holiday icon.
class PaintableCalendar : public StandInCalendar {
public:
    // The window owns the boxes as their parent; the list just points to them. Its order matters,
    // since tests take employees as index 1 and categories as index 2.
    PaintableCalendar() {
        for (const char* name : {"cboDEPARTMENTS", "cboEMPLOYEES", "cboCATEGORIES"}) {
            auto* box = new QComboBox(&window);
            box->setObjectName(QLatin1String(name));
            boxes << box;
        }
        window.show();
    }
    // Returns the real widget, so that a command paints the very box whose palette the tests
    // inspect.
    QWidget* SelectionBoxWidget(const QString& name) override {
        for (QComboBox* box : boxes) {
            if (box->objectName() == name) {
                return box;
            }
        }
        return nullptr;
    }
    // Other names get an empty path, so a topic that asked for the wrong icon would fail the
    // picture check.
    QString IconPath(const QString& name) const override {
        return name == QLatin1String("imgUPDATE_HOLIDAYS")
                   ? QStringLiteral(":/pictures/calendar/imgUPDATE_HOLIDAYS.svg")
                   : QString();
    }
    QWidget window;
    QList<QComboBox*> boxes;
};

// Both roles must be red: a box with just its button or just its background painted does not
// count.
bool IsRed(const QWidget* box) {
    return box->palette().color(QPalette::Active, QPalette::Button) == kRed &&
           box->palette().color(QPalette::Active, QPalette::Base) == kRed;
}

// Goes through the table instead of calling the function directly, so a topic left out of the
// table is noticed as nullptr.
MenuCommandFunction CommandOf(const char* item) {
    for (const MenuCommand& c : MenuCommands()) {
        if (qstrcmp(c.name, item) == 0) {
            return c.command;
        }
    }
    return nullptr;
}

// The services come last and so are destroyed first, taking their widgets away while the platform
// and the database still exist. The database also holds the Help table that the topics read.
class HelpMenu : public ::testing::Test {
protected:
    TempDatabase db;
    FakePlatform platform;
    PaintableCalendar services;
};

TEST_F(HelpMenu, EveryTopicShowsItsTextInTheHelpLayoutWithItsBoxRedMeanwhile) {
    for (const bool english : {true, false}) {
        // "Français" here and "French" in other tests both have to give the French text, since
        // whatever is not English counts as French.
        G().gsLanguage = english ? QStringLiteral("English") : QStringLiteral("Français");
        for (const HelpTopic& topic : HelpTopics()) {
            SCOPED_TRACE(std::string(topic.menuItem) + (english ? " English" : " French"));
            const MenuCommandFunction command = CommandOf(topic.menuItem);
            ASSERT_NE(command, nullptr) << "the command table runs the topic";
            // Taken anew for each topic, so a box left painted by one topic is caught in that
            // topic's own pass.
            QList<QPalette> before;
            for (QComboBox* box : services.boxes) {
                before << box->palette();
            }

            ScriptedAnswerer answers;
            answers.Click(0);
            QStringList redWhileShown;
            // The box is red just while the message is up, so it has to be looked at from inside
            // the message; once the command returns it is too late.
            answers.whileShown = [&](const MessageRequest&) {
                for (QComboBox* box : services.boxes) {
                    if (IsRed(box)) {
                        redWhileShown << box->objectName();
                    }
                }
            };
            command(services, &services.window);

            ASSERT_EQ(answers.messages.size(), 1);
            const ShownMessage& m = answers.messages.front();
            EXPECT_EQ(m.title, HelpTitle(english));
            // The command reads the text from the database, so this also checks that a new
            // database is filled with the shipped texts, under the right column and language.
            EXPECT_EQ(m.text, ShippedHelpText(QLatin1String(topic.column), english));
            EXPECT_EQ(m.buttons, 0);
            EXPECT_EQ(m.captions, QStringList{"OK"});
            EXPECT_TRUE(m.helpTopic);
            EXPECT_TRUE(m.scrollBar);
            EXPECT_FALSE(m.centered);
            if (topic.holidayIcon) {
                EXPECT_EQ(m.picture, kPictureAlternate);
                EXPECT_EQ(m.alternatePicture, ":/pictures/calendar/imgUPDATE_HOLIDAYS.svg");
            } else {
                EXPECT_EQ(m.picture, kPictureInforming);
                EXPECT_TRUE(m.alternatePicture.isEmpty());
            }
            // A topic without a box expects an empty list, and one with a box expects that single
            // name, so a second painted box fails as well.
            const QStringList expectedRed =
                topic.paintedBox != nullptr ? QStringList{QLatin1String(topic.paintedBox)} : QStringList{};
            EXPECT_EQ(redWhileShown, expectedRed);

            for (qsizetype i = 0; i < services.boxes.size(); ++i) {
                EXPECT_EQ(services.boxes[i]->palette(), before[i]) << services.boxes[i]->objectName().toStdString();
                // Equal colours are not enough. Setting the saved palette back would mark the box
                // as having one of its own, which Qt tells by this attribute, although it had
                // merely inherited its colours before.
                EXPECT_FALSE(services.boxes[i]->testAttribute(Qt::WA_SetPalette)) << "the inherited palette again";
            }

            // The next message is laid out as usual.
            answers.Click(0);
            // The help layout belongs to the single request: an ordinary message right afterwards
            // must be centred and without a scroll bar.
            ShowMessageBox("Next", "Title!...", 0, kPictureWarning);
            ASSERT_EQ(answers.messages.size(), 2);
            EXPECT_FALSE(answers.messages[1].helpTopic);
            EXPECT_FALSE(answers.messages[1].scrollBar);
            EXPECT_TRUE(answers.messages[1].centered);
        }
    }
}

// The opposite of the inherited case: a palette the box had set for itself must return in full and
// still count as its own. Closing the message without an answer must restore it just as a click
// does.
TEST_F(HelpMenu, APaintedBoxGetsItsOwnPaletteBackAlsoWhenItHadOne) {
    QComboBox* categories = services.boxes[2];
    QPalette own = categories->palette();
    own.setColor(QPalette::Button, QColor(0, 0, 128));
    categories->setPalette(own);

    ScriptedAnswerer answers;
    answers.Click(-1);  // closed by the window manager
    mnuHelpHowDoIUpdateCategories_Click(services, &services.window);
    EXPECT_EQ(categories->palette(), own);
    EXPECT_TRUE(categories->testAttribute(Qt::WA_SetPalette));
}

TEST_F(HelpMenu, AnEmptyHelpTableStillOpensTheBoxUnderItsTitle) {
    // The title does not come from this table, so with no rows left the message still opens under
    // its title, with an empty text, and the employees box is restored as usual.
    db.Db().Execute("DELETE FROM Help");
    G().gsLanguage = QStringLiteral("");
    ScriptedAnswerer answers;
    answers.Click(0);
    mnuHelpHowDoIUpdateEmployees_Click(services, &services.window);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "«Tolvane»  -  Assistance") << "any language but English is French";
    EXPECT_EQ(answers.messages[0].text, "");
    EXPECT_FALSE(IsRed(services.boxes[1]));
}

// Uses the real message box, prepared and shown without waiting for an answer, because a scripted
// answerer records a request but gives no layout to measure.
TEST_F(HelpMenu, ALongTopicScrollsAndMarkupShowsAsTyped) {
    MessageRequest r;
    // The text is repeated three times to be taller than the message area, whatever the font.
    r.prompt = QStringLiteral("<b>Bold</b> & co\n") + ShippedHelpText("NetworkingTolvane", true).repeated(3);
    r.title = HelpTitle(true);
    r.buttons = 0;  // "OK"
    r.helpTopic = true;
    r.scrollBar = true;
    MessageBox box;
    box.PrepareMessageBox(r);
    box.show();
    // Looked up as a plain widget and cast afterwards, so the test accepts either kind of text
    // editor.
    auto* text = box.findChild<QWidget*>("txtMsgBxMessage");
    ASSERT_NE(text, nullptr);
    QAbstractScrollArea* area = qobject_cast<QAbstractScrollArea*>(text);
    ASSERT_NE(area, nullptr);
    QString shown;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(text)) {
        shown = plain->toPlainText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(text)) {
        shown = rich->toPlainText();
    }
    // Had the text been read as markup, the tags would be gone and it would begin with "Bold &
    // co".
    EXPECT_TRUE(shown.startsWith("<b>Bold</b> & co")) << shown.left(40).toStdString();
    // A maximum above zero means that part of the text lies outside the visible area. It depends
    // on the layout, hence the show() above.
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
}

// Platform owns the recording opener; the pointer kept here is good until another opener is
// installed.
class ContactUs : public HelpMenu {
protected:
    void SetUp() override {
        auto opener = std::make_unique<RecordingUrlOpener>();
        recorder = opener.get();
        Platform::InstallUrlOpener(std::move(opener));
    }
    // Removes the opener after each test, including one that a test put in place itself, so that
    // none is carried into the next.
    void TearDown() override { Platform::InstallUrlOpener(nullptr); }
    RecordingUrlOpener* recorder = nullptr;
};

TEST_F(ContactUs, OpensTheMailProgramOnTheSupportAddressWithNoMessageOfItsOwn) {
    AppSettings().supportAddress = QStringLiteral("help@example.com");
    for (const bool english : {true, false}) {
        G().gsLanguage = english ? QStringLiteral("English") : QStringLiteral("French");
        // No click is queued, since a mail program that takes the address must bring up no
        // message.
        ScriptedAnswerer answers;
        CommandOf("mnuHelpContactUs")(services, &services.window);
        EXPECT_TRUE(answers.messages.isEmpty());
    }
    ASSERT_EQ(recorder->opened.size(), 2);
    // The quotation marks are percent-encoded as UTF-8, « as %C2%AB and » as %C2%BB, and the
    // spaces as %20; the address itself stays readable.
    EXPECT_EQ(recorder->opened[0].toEncoded(),
              "mailto:help@example.com?subject=Assistance%20needed%20for%20%C2%ABTolvane%C2%BB");
    EXPECT_EQ(recorder->opened[1].toEncoded(),
              "mailto:help@example.com?subject=Besoin%20d%27assistance%20pour%20%C2%ABTolvane%C2%BB");
}

// A question mark or an ampersand in the address would run into the mailto syntax, where they
// introduce further fields such as cc or body. Such an address is refused before a link is opened,
// and the user gets the usual failure message.
TEST_F(ContactUs, ARefusedAddressNeverReachesTheOpenerAndShowsTheFailureOnce) {
    G().gsLanguage = QStringLiteral("English");
    for (const char* bad : {"support@example.com?cc=x@y", "a@b&body=hi", "a b@c", "a@@b", ""}) {
        SCOPED_TRACE(bad);
        AppSettings().supportAddress = QString::fromUtf8(bad);
        ScriptedAnswerer answers;
        answers.Click(0);
        mnuHelpContactUs_Click(services, &services.window);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
        EXPECT_EQ(answers.messages[0].text, SupportMailFailureText(true));
        EXPECT_EQ(answers.messages[0].picture, kPictureWarning);
        EXPECT_EQ(answers.messages[0].buttons, 0);
    }
    // Checked after the loop, so it covers all the addresses together.
    EXPECT_TRUE(recorder->opened.isEmpty());
}

TEST_F(ContactUs, AMailProgramThatCannotBeReachedGivesTheFailureInFrench) {
    G().gsLanguage = QStringLiteral("French");
    AppSettings().supportAddress = QStringLiteral("help@example.com");
    // The opener still records the address but reports failure, so one entry below means one
    // attempt and no second try.
    recorder->succeed = false;
    ScriptedAnswerer answers;
    answers.Click(0);
    mnuHelpContactUs_Click(services, &services.window);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Cette opération ne peut être complétée!...");
    EXPECT_TRUE(answers.messages[0].text.startsWith(
        "«Tolvane» est incapable de mettre en marche votre gestionnaire! de courrier électronique! Ceci peut"));
    EXPECT_TRUE(answers.messages[0].text.endsWith("temporairement interrompue."));
    EXPECT_EQ(recorder->opened.size(), 1);
}

// A mail program that took the address and then gave up, before its window opened, is told with
// the same message as none at all, once, when the opener says so (in the language then in force).
TEST_F(ContactUs, AMailProgramThatGivesUpAfterTakingTheAddressGivesTheFailureThen) {
    G().gsLanguage = QStringLiteral("English");
    AppSettings().supportAddress = QStringLiteral("help@example.com");
    {
        // Kept in its own scope so that it is gone before the next answerer takes over. It has no
        // clicks queued: taking the address counts as success for now.
        ScriptedAnswerer quiet;
        mnuHelpContactUs_Click(services, &services.window);
        EXPECT_TRUE(quiet.messages.isEmpty());
    }
    ASSERT_EQ(recorder->failures.size(), 1);
    // Changed between the command and the failure, to show that the text is chosen when the
    // failure is reported and not when the command ran.
    G().gsLanguage = QStringLiteral("French");
    ScriptedAnswerer answers;
    answers.Click(0);
    // Plays the opener's part: the command handed this callback over together with the address.
    recorder->failures[0]();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Cette opération ne peut être complétée!...");
    EXPECT_EQ(answers.messages[0].text, SupportMailFailureText(false));
    EXPECT_EQ(answers.messages[0].picture, kPictureWarning);
    EXPECT_EQ(answers.messages[0].buttons, 0);
}

// The whole way, with a stand-in for the desktop's opener that finds no mail program: the command
// returns at once, and the message follows from the event loop.
TEST_F(ContactUs, AnOpenerThatExitsWithAnErrorShowsTheFailureWithoutHoldingTheWindow) {
    QTemporaryDir dir;
    const QString opener = dir.filePath(QStringLiteral("opener"));
    {
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 4\n");
        // Closed before it is run, because Linux refuses to execute a file that is still open for
        // writing. The permissions then make it executable for its owner.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    auto real = std::make_unique<RealUrlOpener>(opener);
    const RealUrlOpener* watching = real.get();
    // Replaces the recording opener, so the fixture's recorder must not be used from here on; the
    // new one is followed through the pointer taken before it was handed over.
    Platform::InstallUrlOpener(std::move(real));
    G().gsLanguage = QStringLiteral("English");
    AppSettings().supportAddress = QStringLiteral("help@example.com");

    ScriptedAnswerer answers;
    answers.Click(0);
    CommandOf("mnuHelpContactUs")(services, &services.window);
    // Nothing has processed events since the command, so the script's exit cannot have been
    // reported yet.
    EXPECT_TRUE(answers.messages.isEmpty()) << "the command waits for nothing";
    WaitUntil([&] { return answers.messages.size() == 1; }, "the failure's message");
    EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
    EXPECT_EQ(answers.messages[0].text, SupportMailFailureText(true));
    // The finished script must no longer be counted as running once its failure has been told.
    EXPECT_EQ(watching->Running(), 0);
    // Gives a second message the chance to arrive before the count is checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.Done());
}

}  // namespace
