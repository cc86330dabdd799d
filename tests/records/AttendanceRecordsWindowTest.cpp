/*
 * Drives the real attendance-record window over a temporary database: controls are filled, buttons
 * pressed, and then the messages, the stored rows and the program-wide flags are compared. Answers
 * to message boxes are queued before the press that raises them, and the messages are read back by
 * position afterwards. The window takes its employee, category and language from the shared
 * program state and reports its outcome there, with -1 for yes and 0 for no. Further tests change
 * the database from a second connection or a child process to check that a write is refused
 * without losing anything.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "maintenance/Relocate.h"
#include "records/AttendanceRecordRules.h"
#include "support/AttendanceRecordsProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/WindowDriver.h"

using namespace AttendanceRecordRules;

namespace {

qint32 D(int m, int d) {
    return DateSerial(2026, m, d);
}

// Records the order in which the write checks ran and can refuse at one of them.
class WatchedChecks : public RecordWriteChecks {
public:
    // These two steps, like the verify step, go through Run and can refuse the write.
    void GetEmployeeEntitlement(RecordWriteState& s) override { Run("entitlement", s); }
    void WillEntitlementBeExceeded(RecordWriteState& s) override { Run("exceeded", s); }
    // This step is logged but leaves the go-ahead flag alone, so it cannot refuse, and naming it
    // in refuseAt has no effect.
    void UpdateEmployeeTimeBank(RecordWriteState& s) override {
        log << "timebank";
        seen = s;
    }
    void VerifyEmployeeTimeBank(RecordWriteState& s) override {
        Run("verify", s);
        // The switch happens after Run and whatever Run decided, so a test can have the category
        // changed and the write refused in the same step.
        if (!switchTo.isEmpty()) {
            G().gsCategory = switchTo;
        }
    }
    // Category put into the program state during the verify step; empty means no switch.
    QString switchTo;
    QStringList log;
    // Name of the step that refuses, spelled as in the log; empty lets each step pass.
    QString refuseAt;
    // Copy of the state as the latest step received it, taken before Run sets the go-ahead flag.
    RecordWriteState seen;

private:
    // Logs the step, copies the state, then answers with 0 to stop or -1 to go on.
    void Run(const char* step, RecordWriteState& s) {
        log << QString::fromLatin1(step);
        seen = s;
        s.miOkToProceed = refuseAt == QLatin1String(step) ? 0 : -1;
    }
};

class RecordWindow : public ::testing::Test {
protected:
    // The program state is shared by the whole process, so the values the window reads are set
    // again here for each test. The fiscal year must stand in the database as well, since writes
    // are checked against it.
    void SetUp() override {
        ProgramState& g = G();
        g.gsLanguage = "English";
        g.gsFiscalYear = "2026";
        g.gsDepartment = "Sales";
        g.gsGroupName = "";
        g.gsFamilyName = "Smith";
        g.gsFirstName = "Ann";
        g.gsEmployeeID = "S1";
        g.gsCategory = "Vacation";
        g.giConstitutesAnAbsence = -1;
        g.gsngHoursPerWorkingDay = 7.5f;
        Rows::FiscalYear(db.Db(), "2026", D(1, 1), D(12, 31));
    }
    // Shows the window without blocking, so the test goes on driving it. Nothing here waits for an
    // answer, but a modification already loads its record while the window is being built.
    std::unique_ptr<AttendanceRecords> Open(bool modify, std::vector<qint32> dates) {
        auto w = std::make_unique<AttendanceRecords>(services, checks, modify, std::move(dates));
        w->show();
        return w;
    }
    template <typename T>
    static T* Find(AttendanceRecords& w, const char* name) {
        // The lookup goes by object name and type, so renaming a control in the window breaks
        // these tests; the name is printed when nothing matches.
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Sends real key presses instead of setting the text, so that the box judges each character as
    // it would for a user.
    static void Type(AttendanceRecords& w, const char* box, const QString& text) {
        QLineEdit* b = Find<QLineEdit>(w, box);
        b->clear();
        QTest::keyClicks(b, text);
    }
    // Picks a row in the window's list. Inside the fixture this name hides the function of the
    // same name in the rules.
    static void Factor(AttendanceRecords& w, int index) {
        Find<QListWidget>(w, "lstTIME_MULTIPLICATORS")->setCurrentRow(index);
    }
    // Through the driver: a hidden or disabled button fails the test instead of running its handler.
    static void Press(AttendanceRecords& w, const char* button) { Click(w, QString::fromLatin1(button)); }
    int Count() { return db.Scalar("SELECT count(*) FROM AttendanceRecords WHERE FamilyName = 'Smith'").toInt(); }
    // Stores a record directly, as if written earlier, and returns its number. The two times are
    // set by a second statement, and the total is not recomputed from the hours and factor passed
    // in.
    qint64 Stored(qint32 date, float hours, float factor, double start, double end, const QString& comment = "-----") {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.familyName = "Smith";
        r.firstName = "Ann";
        r.employeeId = "S1";
        r.category = "Vacation";
        r.date = date;
        r.timeEntered = hours;
        r.multiplicator = factor;
        r.comment = comment;
        const qint64 n = Rows::Record(db.Db(), r);
        db.Db().Execute("UPDATE AttendanceRecords SET StartTime = ?, EndTime = ? WHERE RecordNumber = ?",
                        {start, end, n});
        return n;
    }

    TempDatabase db;
    FakePlatform platform;
    // Queues the button to press for each coming message and keeps the messages shown. The list
    // grows over the whole test, so positions continue from one press to the next.
    ScriptedAnswerer answers;
    StandInCalendar services;
    // The window works on this very object, which is how a test can read the log, or change
    // refuseAt, between two presses.
    WatchedChecks checks;
};

TEST_F(RecordWindow, OpensCentredOnTheScreenThoughItsParentIsElsewhere) {
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 320, 200);
    mainWindow.show();
    // The parent is small and sits in the screen's corner, so a window centred on its parent would
    // land clearly away from the expected point.
    AttendanceRecords w(services, checks, false, {D(3, 5)}, &mainWindow);
    w.show();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Within the window frame's own margins, which the platform adds around the window.
    const int margin = (w.frameGeometry().width() - w.width()) / 2 + 1;
    EXPECT_NEAR(w.geometry().center().x(), centre.x(), margin);
    EXPECT_NEAR(w.geometry().center().y(), centre.y(), margin);
}

TEST_F(RecordWindow, CaptionsReadOnTheLineOfTheirValuesWhole) {
    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        G().gsLanguage = language;
        // The group is empty by default; a name gives that row a value to line up with its
        // caption.
        G().gsGroupName = "North";
        auto w = Open(false, {D(3, 5)});
        // Returns the height at which the text's baseline falls within the window: the label's
        // top, plus where the style places the text inside it, plus the font's ascent. Comparing
        // baselines instead of label tops still works when two labels differ in height, font or
        // alignment.
        const auto baseline = [&](const char* name) {
            const QLabel* l = Find<QLabel>(*w, name);
            const QFontMetrics metrics(l->font());
            // One line, whole, where the label draws it.
            EXPECT_LE(metrics.horizontalAdvance(l->text()), l->contentsRect().width()) << name;
            const QRect r = l->style()->itemTextRect(metrics, l->contentsRect(), l->alignment(), true, l->text());
            return l->y() + r.top() + metrics.ascent();
        };
        const std::pair<const char*, const char*> rows[] = {
            {"lblDEPARTMENT", "lblDepartmentName"}, {"lblGROUP", "lblGroupName"},
            {"lblEMPLOYEE", "lblEmployeeName"},     {"lblEmployeeID", "lblEmployeeIDName"},
            {"lblCATEGORY", "lblCategoryName"},     {"lblDATES", "lblGeneralInformation"}};
        for (const auto& [caption, value] : rows) {
            EXPECT_EQ(baseline(caption), baseline(value)) << caption;
        }
    }
}

TEST_F(RecordWindow, FiveDatesOfSevenAndAHalfHoursAtOneAndAHalfAreWrittenAfterTheConfirmation) {
    // The dates are picked out of order on purpose. The list and the confirmation show them
    // sorted, while the rows are written as picked, so 9 March gets the first record number.
    auto w = Open(false, {D(3, 9), D(3, 5), D(3, 6), D(3, 10), D(3, 11)});
    EXPECT_EQ(w->windowTitle(), "Create or edit attendance records");
    EXPECT_EQ(Find<QPushButton>(*w, "cmdCREATE_OR_MODIFY")->text(), "Create");
    EXPECT_EQ(Find<QListWidget>(*w, "lstRECORDS_DATES")->item(0)->text(), "2026/03/05");  // date order
    Type(*w, "txtHOURS", "7");
    Type(*w, "txtMINUTES", "30");
    // The row for 1.5: 7.5 hours become 11.25 for each date and 56.25 for the five.
    Factor(*w, 3);
    EXPECT_EQ(Find<QLineEdit>(*w, "txtCONVERTED_TIME")->text(), "56:15");
    EXPECT_FLOAT_EQ(AttendanceRecordsProbe(*w).RecordTotalTime(), 11.25f);

    // First the confirmation, then the closing message; both come up inside the press below.
    answers.Click("Yes").Click("OK");
    Press(*w, "cmdCREATE_OR_MODIFY");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("Add the following record(s) to your database?\r\n\r\nEmployee: Ann Smith\r\nCategory: "
                             "Vacation\r\nTotal duration: 56:15\r\nAttendance record date(s):\r\n2026/03/05, "
                             "2026/03/06, 2026/03/09, 2026/03/10, 2026/03/11"));
    EXPECT_EQ(answers.messages[0].picture, kPicturePresenting);
    EXPECT_EQ(answers.messages[1].text, "5 new attendance records were added to your database!.");
    EXPECT_EQ(G().giRecordsCreated, -1);
    EXPECT_EQ(G().giCancelOperation, 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Count(), 5);
    EXPECT_FLOAT_EQ(db.Scalar("SELECT sum(TotalTime) FROM AttendanceRecords WHERE FamilyName = 'Smith'").toFloat(),
                    56.25f);
    // The records are written in the order of the picked list.
    EXPECT_EQ(
        db.Scalar("SELECT RecordDate FROM AttendanceRecords WHERE FamilyName = 'Smith' ORDER BY RecordNumber").toInt(),
        D(3, 9));
}

TEST_F(RecordWindow, TheBarsFillTheBoxesAndGiveTheStoredTimes) {
    auto w = Open(false, {D(3, 5)});
    QScrollBar* start = Find<QScrollBar>(*w, "hscSPECIFY_START_TIME");
    QScrollBar* end = Find<QScrollBar>(*w, "hscSPECIFY_END_TIME");
    // An untouched bar has its own starting caption, which differs from the 12:00 AM that position
    // 0 gives once a bar is moved.
    EXPECT_EQ(Find<QLabel>(*w, "lblSCROLLED_END_TIME")->text(), "00:00am");
    start->setValue(SmallestBarForMinute(510));
    // Start moved, end untouched: the end counts as midnight and the boxes empty.
    EXPECT_TRUE(Find<QLineEdit>(*w, "txtHOURS")->text().isEmpty());
    // 1020 less 510 is 510 minutes, which fills the boxes with 8 and 30.
    end->setValue(SmallestBarForMinute(1020));
    EXPECT_EQ(Find<QLabel>(*w, "lblSCROLLED_START_TIME")->text(), "08:30 AM");
    EXPECT_EQ(Find<QLabel>(*w, "lblSCROLLED_END_TIME")->text(), "05:00 PM");
    EXPECT_EQ(Find<QLineEdit>(*w, "txtHOURS")->text(), "8");
    EXPECT_EQ(Find<QLineEdit>(*w, "txtMINUTES")->text(), "30");

    // 8 h 30 is longer than the working day of 7.5 hours: asked, and Yes goes on.
    answers.Click("Yes").Click("Yes").Click("OK");
    Press(*w, "cmdCREATE_OR_MODIFY");
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("The duration of the attendance records you are about to create exceed the duration of "
                             "Ann Smith's working day (7.5 hours)!\r\n\r\nProceed anyway?"));
    EXPECT_EQ(answers.messages[2].text, "The new attendance record was added to your database!");
    // The stored times are fractions of a day, 510 / 1440 and 1020 / 1440, while the entered time
    // is in hours.
    EXPECT_FLOAT_EQ(db.Scalar("SELECT StartTime FROM AttendanceRecords WHERE FamilyName = 'Smith'").toFloat(),
                    0.354167f);
    EXPECT_FLOAT_EQ(db.Scalar("SELECT EndTime FROM AttendanceRecords WHERE FamilyName = 'Smith'").toFloat(), 0.708333f);
    EXPECT_FLOAT_EQ(db.Scalar("SELECT TimeEntered FROM AttendanceRecords WHERE FamilyName = 'Smith'").toFloat(), 8.5f);
}

TEST_F(RecordWindow, AWholeDayAtFactorOneIsStoredAsWholeDayWithoutTimes) {
    auto w = Open(false, {D(3, 5), D(3, 6)});
    // The start bar is moved before the whole day is ticked, to show that the tick wins: both
    // stored times must come out as 0.
    Find<QScrollBar>(*w, "hscSPECIFY_START_TIME")->setValue(100);
    Click(*w, "chkWHOLE_DAY");
    EXPECT_FALSE(Find<QLineEdit>(*w, "txtHOURS")->isEnabled());
    // The working day of 7.5 hours counted for two dates; the duration boxes are disabled and play
    // no part.
    EXPECT_EQ(Find<QLineEdit>(*w, "txtCONVERTED_TIME")->text(), "15:00");
    Find<QPlainTextEdit>(*w, "txtCOMMENT")->setPlainText("Trip <abroad>");
    Find<QRadioButton>(*w, "optJUSTIFIED_NO")->setChecked(true);
    answers.Click("Yes").Click("OK");
    Press(*w, "cmdCREATE_OR_MODIFY");
    const DatabaseResult r = db.Db().Query(
        "SELECT TimeEntered, TimeMultiplicator, TotalTime, WholeDay, Justified, StartTime, EndTime, Comment FROM "
        "AttendanceRecords WHERE FamilyName = 'Smith'");
    ASSERT_EQ(r.rows.size(), 2u);
    // A whole day is stored with the hours it stood for, so the total does not have to be worked
    // out again from the mark.
    EXPECT_FLOAT_EQ(r.rows[0][0].toFloat(), 7.5f);
    EXPECT_FLOAT_EQ(r.rows[0][1].toFloat(), 1.0f);
    EXPECT_FLOAT_EQ(r.rows[0][2].toFloat(), 7.5f);
    EXPECT_EQ(r.rows[0][3].toInt(), 1);
    EXPECT_EQ(r.rows[0][4].toInt(), 0);
    EXPECT_EQ(r.rows[0][5].toDouble(), 0.0);
    EXPECT_EQ(r.rows[0][6].toDouble(), 0.0);
    EXPECT_EQ(r.rows[0][7].toString(), "Trip <abroad>");
}

TEST_F(RecordWindow, DurationBoxesRefuseWhatIsNotAWholeNumber) {
    auto w = Open(false, {D(3, 5)});
    // The letter and the minus sign are dropped one by one, and the digits around them stay.
    Type(*w, "txtHOURS", "1a-2");
    EXPECT_EQ(Find<QLineEdit>(*w, "txtHOURS")->text(), "12");
    Type(*w, "txtMINUTES", "327680");
    // The 8 would take the number past 32767 and is refused; the 0 after it is not.
    EXPECT_EQ(Find<QLineEdit>(*w, "txtMINUTES")->text(), "32760");
    // The pasted line break turns into a space, and the Return key adds nothing, so the comment
    // stays on one line.
    QApplication::clipboard()->setText("line one\nline two");
    QPlainTextEdit* comment = Find<QPlainTextEdit>(*w, "txtCOMMENT");
    comment->paste();
    QTest::keyClick(comment, Qt::Key_Return);
    EXPECT_EQ(comment->toPlainText(), "line one line two");
}

TEST_F(RecordWindow, AMissingDurationIsRefusedAndNothingIsWritten) {
    auto w = Open(false, {D(3, 5)});
    // One answer is enough, because the missing duration is reported before any confirmation is
    // asked.
    answers.Click("OK");
    Press(*w, "cmdCREATE_OR_MODIFY");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Data entry error!...");
    EXPECT_TRUE(w->isVisible());
    // Only minutes: the hours box gets 0; No at the confirmation writes nothing.
    Type(*w, "txtMINUTES", "45");
    // The hours box is completed with 0 before the question comes, so its text has changed even
    // though the answer is No.
    answers.Click("No");
    Press(*w, "cmdCREATE_OR_MODIFY");
    EXPECT_EQ(Find<QLineEdit>(*w, "txtHOURS")->text(), "0");
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(G().giRecordsCreated, 0);
}

TEST_F(RecordWindow, AFailedWriteKeepsTheWindowOpenWithNoRowAndTheNextPressWritesEachDateOnce) {
    db.Db().Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AttendanceRecords WHEN NEW.RecordDate = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(D(3, 12)));
    auto w = Open(false, {D(3, 9), D(3, 10), D(3, 11), D(3, 12), D(3, 13), D(3, 16)});
    Type(*w, "txtHOURS", "4");
    // Yes to the confirmation, then OK to the error message that takes the place of the closing
    // one.
    answers.Click("Yes").Click("OK");
    Press(*w, "cmdCREATE_OR_MODIFY");
    EXPECT_EQ(answers.messages[1].title, "An error has occurred!...");
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(G().giRecordsCreated, 0);
    db.Db().Execute("DROP TRIGGER refuse");
    answers.Click("Yes").Click("OK");
    Press(*w, "cmdCREATE_OR_MODIFY");
    // Had the three rows before the refused date survived the first press, this would be 9.
    EXPECT_EQ(Count(), 6);
}

TEST_F(RecordWindow, ExitReselectAndTheChecksLeaveOneFlagEach) {
    {
        auto w = Open(false, {D(3, 5)});
        // One answer for each attempt to leave: No, the message closed without a choice, and Yes.
        // Just the last one closes the window.
        answers.Click("No").Click(-1).Click("Yes");
        Press(*w, "cmdQUIT");
        QTest::keyClick(w.get(), Qt::Key_Escape);  // Escape runs Exit too; closed counts as No
        EXPECT_TRUE(w->isVisible());
        Press(*w, "cmdQUIT");
        EXPECT_EQ(answers.messages[0].text, "No attendance records have been created! Exit anyway?");
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(G().giCancelOperation, -1);
        EXPECT_EQ(G().giChangeSelectedDates, 0);
    }
    // The flag stays set in the shared state after the window is gone, and the next block expects
    // it to be 0.
    G().giCancelOperation = 0;
    {
        auto w = Open(false, {D(3, 5)});
        // No answer is queued, as picking other dates leaves without the exit question. It sets
        // its own flag, so the caller can tell it from a cancellation.
        Press(*w, "cmdCHANGE_SELECTED_DATES");
        EXPECT_EQ(G().giChangeSelectedDates, -1);
        EXPECT_EQ(G().giCancelOperation, 0);
    }
    G().giChangeSelectedDates = 0;
    {
        // A monitored time-bank category: the four steps in order, then the confirmation.
        G().giRequireMonitoring = -1;
        G().giSystemRestricted = -1;
        auto w = Open(false, {D(3, 5), D(3, 6)});
        Type(*w, "txtHOURS", "2");
        // No at the confirmation keeps the window open, which lets the same window be pressed
        // again below.
        answers.Click("No");
        Press(*w, "cmdCREATE_OR_MODIFY");
        // The order matters to the checks, because each receives the state after the ones before
        // it. They all run before the confirmation is asked.
        EXPECT_EQ(checks.log, (QStringList{"entitlement", "exceeded", "timebank", "verify"}));
        // 2 hours for each of two dates at factor one: the checks judge the whole command, not a
        // single record.
        EXPECT_FLOAT_EQ(checks.seen.msngTotalConvertedTime, 4.0f);
        EXPECT_EQ(checks.seen.openingCategory, "Vacation");
        // A refused entitlement ends the window as cancelled without the exit question.
        checks.refuseAt = "exceeded";
        Press(*w, "cmdCREATE_OR_MODIFY");
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(G().giCancelOperation, -1);
    }
}

TEST_F(RecordWindow, ARestrictedUserIsRefusedAtTheWriteEvenWithTheWindowOpen) {
    // The restriction is on and the user is named before the window opens, yet opening still
    // succeeds; the refusal comes at the press and replaces the confirmation.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "CLERK";
    auto w = Open(false, {D(3, 5)});
    Type(*w, "txtHOURS", "4");
    answers.Click("OK");
    Press(*w, "cmdCREATE_OR_MODIFY");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
    EXPECT_EQ(Count(), 0);
}

TEST_F(RecordWindow, AModificationLoadsTheStoredRecordAndReplacesItWithANewNumber) {
    // With a working day of 8 hours, the stored 8 hours are not longer than the day, so no extra
    // question comes before the confirmation.
    G().gsngHoursPerWorkingDay = 8.0f;
    const qint64 old = Stored(D(3, 5), 8.0f, 1.33f, 0.354167, 0.708333, "-----");
    auto w = Open(true, {D(3, 5)});
    EXPECT_EQ(Find<QPushButton>(*w, "cmdCREATE_OR_MODIFY")->text(), "Modify");
    EXPECT_EQ(AttendanceRecordsProbe(*w).RecordNumber(), old);
    EXPECT_EQ(Find<QLineEdit>(*w, "txtHOURS")->text(), "8");
    EXPECT_EQ(Find<QLineEdit>(*w, "txtMINUTES")->text(), "0");
    EXPECT_EQ(Find<QLabel>(*w, "lblSCROLLED_START_TIME")->text(), "08:30 AM");
    EXPECT_EQ(Find<QLabel>(*w, "lblSCROLLED_END_TIME")->text(), "05:00 PM");
    EXPECT_EQ(Find<QListWidget>(*w, "lstTIME_MULTIPLICATORS")->currentItem()->text(), " x 1.33");
    EXPECT_EQ(Find<QPlainTextEdit>(*w, "txtCOMMENT")->toPlainText(), "-----");

    // The clock moves on after loading, so the time stamp in the new row shows that it was taken
    // at the write.
    platform.clock->Set(QDateTime(QDate(2026, 4, 1), QTime(14, 0, 0)));
    answers.Click("Yes").Click("OK");
    Press(*w, "cmdCREATE_OR_MODIFY");
    // 8 hours at 1.33 is 10.64 hours, and 0.64 of an hour is 38.4 minutes, hence 10:38.
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("Proceed with the following modification?\r\n\r\nEmployee: Ann Smith\r\nCategory: "
                             "Vacation\r\nTotal duration: 10:38\r\nAttendance record date: 2026/03/05"));
    EXPECT_EQ(answers.messages[1].text, "The requested modification has been processed!");
    EXPECT_EQ(G().giRecordsCreated, -1);
    const DatabaseResult r = db.Db().Query(
        "SELECT RecordNumber, TimeEntered, TimeMultiplicator, StartTime, EndTime, RecordDateTime FROM "
        "AttendanceRecords WHERE FamilyName = 'Smith'");
    ASSERT_EQ(r.rows.size(), 1u);
    // The record comes back under a higher number, so a number remembered from before the change
    // no longer leads to it.
    EXPECT_GT(r.rows[0][0].toLongLong(), old);
    EXPECT_FLOAT_EQ(r.rows[0][1].toFloat(), 8.0f);
    EXPECT_FLOAT_EQ(r.rows[0][2].toFloat(), 1.33f);
    // The times were not touched, yet they passed from fraction to bar and back; they must return
    // as the same minute.
    EXPECT_FLOAT_EQ(r.rows[0][3].toFloat(), 0.354167f);
    EXPECT_FLOAT_EQ(r.rows[0][4].toFloat(), 0.708333f);
    EXPECT_EQ(r.rows[0][5].toString(), "2026-04-01 14:00:00");
}

TEST_F(RecordWindow, AModificationWhoseInsertFailsLeavesTheOldRowAndAsksToExit) {
    const qint64 old = Stored(D(3, 5), 7.5f, 1.0f, 0, 0);
    auto w = Open(true, {D(3, 5)});
    // Stored times of 0 load as an untouched bar, with the starting caption and not midnight.
    EXPECT_EQ(Find<QLabel>(*w, "lblSCROLLED_END_TIME")->text(), "00:00am");
    db.Db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON AttendanceRecords BEGIN SELECT RAISE(ABORT, 'no'); END");
    Type(*w, "txtHOURS", "6");
    // The confirmation, the failure message, then the exit question, where No keeps the window and
    // what was typed.
    answers.Click("Yes").Click("OK").Click("No");
    Press(*w, "cmdCREATE_OR_MODIFY");
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[1].text,
              "The requested modification could not be processed! The original record is unchanged.");
    EXPECT_EQ(answers.messages[2].text, "No modification has been processed! Exit anyway?");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FLOAT_EQ(db.Scalar("SELECT TimeEntered FROM AttendanceRecords WHERE RecordNumber = ?", {old}).toFloat(),
                    7.5f);

    // Deleted meanwhile elsewhere: both messages, nothing written.
    db.Db().Execute("DROP TRIGGER refuse");
    db.Db().Execute("DELETE FROM AttendanceRecords");
    // One message more than before: the confirmation, the record not found, the modification not
    // processed, and the exit question. These are positions 3 to 6 in the list of messages.
    answers.Click("Yes").Click("OK").Click("OK").Click("Yes");
    Press(*w, "cmdCREATE_OR_MODIFY");
    ASSERT_EQ(answers.messages.size(), 7);
    EXPECT_TRUE(answers.messages[4].text.startsWith("The attendance record you were trying to modify could not be"));
    EXPECT_TRUE(answers.messages[5].text.startsWith("The requested modification could not be processed!"));
    // Yes at the exit question counts as a cancellation, although a modification had been
    // confirmed.
    EXPECT_EQ(G().giCancelOperation, -1);
    EXPECT_EQ(Count(), 0);
}

TEST_F(RecordWindow, ACreateIntoAYearAnotherWorkstationClosedOrMovedIsRefusedAndEndsTheCommand) {
    struct Case {
        const char* what;
        const char* language;
        const char* sql;
        QString title, text;
    };
    // Moving both ends by 31 days turns 1 January to 31 December 2026 into 1 February 2026 to 31
    // January 2027. 10 January 2026 then lies outside, while 9 March stays inside, so the message
    // must name the January date although it comes second in the list.
    const Case cases[] = {
        {"closed", "English", "UPDATE FiscalYear SET Active = 0", "Unable to proceed!...",
         "Fiscal year 2026 has been closed!\r\n\r\nYou can no longer add, modify or remove records under that "
         "fiscal year."},
        {"closed", "French", "UPDATE FiscalYear SET Active = 0", QString::fromUtf8("Opération refusée!..."),
         QString::fromUtf8("L'année fiscale 2026 est fermée!\r\n\r\nVous ne pouvez par conséquent effectuer aucun "
                           "changement à l'information contenue dans cette année fiscale.")},
        {"moved to February", "English", "UPDATE FiscalYear SET StartDate = StartDate + 31, EndDate = EndDate + 31",
         "Unable to proceed!...",
         "Fiscal year 2026 runs from 2026/02/01 to 2027/01/31!\r\n\r\n2026/01/10 lies outside that fiscal year: no "
         "attendance record can be added, modified or removed on that date under it."},
        {"moved to February", "French", "UPDATE FiscalYear SET StartDate = StartDate + 31, EndDate = EndDate + 31",
         QString::fromUtf8("Opération refusée!..."),
         QString::fromUtf8(
             "L'année fiscale 2026 s'étend du 2026/02/01 au 2027/01/31!\r\n\r\nLe 2026/01/10 ne fait pas "
             "partie de cette année fiscale: aucune entrée d'absentéisme ne peut y être créée, modifiée ou annulée.")},
    };
    // The other workstation's connection on the same file.
    std::shared_ptr<Database> other = Database::Open(db.Path(), TempDatabase::Key());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.language);
        ProgramState& g = G();
        g.gsLanguage = c.language;
        // Cleared for each case, since the previous one ended with a cancellation and the checks
        // below would otherwise pass on its leftover flag.
        g.giCancelOperation = g.giRecordsCreated = 0;
        other->Execute("UPDATE FiscalYear SET Active = 1, StartDate = ?, EndDate = ?", {D(1, 1), D(12, 31)});
        // Opened while the year stood as the calendar laid it out; changed before the button is pressed.
        auto w = Open(false, {D(3, 9), D(1, 10)});
        Type(*w, "txtHOURS", "4");
        other->Execute(c.sql);
        // A fresh answerer for each case hides the fixture's own, so the messages count from 0
        // again.
        ScriptedAnswerer answers;
        answers.Click(0).Click(0);  // the confirmation's "Yes", then the refusal's "OK"
        Press(*w, "cmdCREATE_OR_MODIFY");
        EXPECT_TRUE(answers.Done());
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[1].title, c.title);
        EXPECT_EQ(answers.messages[1].text, c.text);
        EXPECT_EQ(answers.messages[1].captions, QStringList{"OK"});
        EXPECT_EQ(answers.messages[1].picture, kPictureWarning);
        // The refusal closes the window and cancels the command without an exit question, because
        // trying again in this year could not succeed.
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(g.giCancelOperation, -1);
        EXPECT_EQ(g.giRecordsCreated, 0);
        // The busy count must be back at 0 on this path too, even though the write was cut short
        // by an exception.
        EXPECT_EQ(AttendanceRecordsProbe(*w).Busy(), 0);
        EXPECT_EQ(Count(), 0);
    }
}

TEST_F(RecordWindow, AModificationInAYearAnotherWorkstationClosedOrMovedLeavesTheRecordAndEndsTheCommand) {
    struct Case {
        const char* what;
        const char* sql;
        QString text;
    };
    const Case cases[] = {
        {"closed", "UPDATE FiscalYear SET Active = 0",
         "Fiscal year 2026 has been closed!\r\n\r\nYou can no longer add, modify or remove records under that "
         "fiscal year."},
        {"moved to February", "UPDATE FiscalYear SET StartDate = StartDate + 31, EndDate = EndDate + 31",
         "Fiscal year 2026 runs from 2026/02/01 to 2027/01/31!\r\n\r\n2026/01/12 lies outside that fiscal year: no "
         "attendance record can be added, modified or removed on that date under it."},
    };
    // One stored record serves both cases, because a refused modification leaves it in place under
    // the same number.
    const qint64 stored = Stored(D(1, 12), 7.5f, 1.0f, 0, 0);
    std::shared_ptr<Database> other = Database::Open(db.Path(), TempDatabase::Key());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState& g = G();
        g.giCancelOperation = g.giRecordsCreated = 0;
        other->Execute("UPDATE FiscalYear SET Active = 1, StartDate = ?, EndDate = ?", {D(1, 1), D(12, 31)});
        auto w = Open(true, {D(1, 12)});
        ASSERT_EQ(AttendanceRecordsProbe(*w).RecordNumber(), stored);
        // Differs from the stored 7.5 hours, so a write that slipped through would show in the
        // last check.
        Type(*w, "txtHOURS", "6");
        other->Execute(c.sql);
        ScriptedAnswerer answers;
        answers.Click("Yes").Click("OK");
        Press(*w, "cmdCREATE_OR_MODIFY");
        EXPECT_TRUE(answers.Done());
        ASSERT_EQ(answers.messages.size(), 2) << "no failure message and no exit question";
        EXPECT_EQ(answers.messages[1].title, "Unable to proceed!...");
        EXPECT_EQ(answers.messages[1].text, c.text);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(g.giCancelOperation, -1);
        EXPECT_EQ(g.giRecordsCreated, 0);
        EXPECT_EQ(Count(), 1);
        EXPECT_FLOAT_EQ(
            db.Scalar("SELECT TimeEntered FROM AttendanceRecords WHERE RecordNumber = ?", {stored}).toFloat(), 7.5f);
    }
}

TEST_F(RecordWindow, ARecordThatCannotBeLoadedEndsTheWindowBeforeItShows) {
    // Both messages appear while the window is being constructed, so their answers have to be
    // waiting beforehand. No record is stored for the date, which is what makes the load fail.
    answers.Click("OK").Click("Yes");
    // Built directly and not through Open, which would show it; the caller is meant to ask
    // EndedAtLoad first.
    AttendanceRecords w(services, checks, true, {D(3, 5)});
    EXPECT_TRUE(w.EndedAtLoad());
    EXPECT_EQ(G().giCancelOperation, -1);
    EXPECT_EQ(answers.messages[0].picture, kPicturePaniquing);
}

TEST_F(RecordWindow, FrenchCaptionsAndAStoredFactorNoneOfTheEighteenLoadsAsOne) {
    // This spelling selects French just as the plain French of the other tests does.
    G().gsLanguage = "Français";
    const qint64 n = Stored(D(3, 5), 7.5f, 1.0f, 0, 0);
    // A factor of 1.1 matches no row of the list, so the window falls back to 1.00. The whole-day
    // mark then yields the 7.5-hour working day as 07:30.
    db.Db().Execute("UPDATE AttendanceRecords SET TimeMultiplicator = 1.1, WholeDay = 1 WHERE RecordNumber = ?", {n});
    auto w = Open(true, {D(3, 5)});
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Création ou modification d'absences"));
    EXPECT_EQ(Find<QPushButton>(*w, "cmdCREATE_OR_MODIFY")->text(), "Modifier");
    EXPECT_EQ(Find<QListWidget>(*w, "lstTIME_MULTIPLICATORS")->currentItem()->text(), " x 1.00");
    EXPECT_TRUE(Find<QCheckBox>(*w, "chkWHOLE_DAY")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(*w, "txtCONVERTED_TIME")->text(), "07:30");
}

TEST_F(RecordWindow, ACategorySwitchedByTheChecksHoldsOnlyForWhatTheCommandWrites) {
    G().gsCategory = "Time borrowed";
    G().giSystemRestricted = -1;
    // The verify step changes the category in the shared state in the middle of the command,
    // before the confirmation is asked.
    checks.switchTo = "Time claimed";
    auto w = Open(false, {D(3, 5)});
    Type(*w, "txtHOURS", "3");
    answers.Click("No");
    Press(*w, "cmdCREATE_OR_MODIFY");
    EXPECT_EQ(G().gsCategory, "Time borrowed");  // No at the confirmation: the next run offers again
    // The same window is pressed again and the checks switch once more; after Yes the new category
    // stays in the state and goes into the row.
    answers.Click("Yes").Click("OK");
    Press(*w, "cmdCREATE_OR_MODIFY");
    EXPECT_EQ(G().gsCategory, "Time claimed");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(db.Scalar("SELECT Category FROM AttendanceRecords WHERE FamilyName = 'Smith'").toString(),
              "Time claimed");
    // The flag is -1 in the program state but 1 in the table.
    EXPECT_EQ(db.Scalar("SELECT SystemRestricted FROM AttendanceRecords WHERE FamilyName = 'Smith'").toInt(), 1);
}

TEST_F(RecordWindow, ARefusedTimeBankPutsTheCategoryBackAtTheExitQuestionEitherWay) {
    G().gsCategory = "Time borrowed";
    G().giSystemRestricted = -1;
    checks.switchTo = "Time claimed";
    // The step that refuses also switches the category, so there is a change to undo although
    // nothing is written.
    checks.refuseAt = "verify";
    auto w = Open(false, {D(3, 5)});
    Type(*w, "txtHOURS", "3");
    // One exit question for each of the two presses: No keeps the window, Yes closes it. The
    // category must be back in both cases.
    answers.Click("No").Click("Yes");
    Press(*w, "cmdCREATE_OR_MODIFY");
    EXPECT_EQ(G().gsCategory, "Time borrowed");
    EXPECT_TRUE(w->isVisible());
    Press(*w, "cmdCREATE_OR_MODIFY");
    EXPECT_EQ(G().gsCategory, "Time borrowed");
    EXPECT_EQ(G().giCancelOperation, -1);
    EXPECT_EQ(Count(), 0);
}

TEST_F(RecordWindow, AFailedCheckKeepsTheWindowOpenAndWritesNothing) {
    class FailingChecks : public RecordWriteChecks {
    public:
        // Stops the write as a refusal does, but marks it as a failure. A refused entitlement
        // closes the window as cancelled; a failed check leaves it open so that the user can try
        // again.
        void GetEmployeeEntitlement(RecordWriteState& s) override {
            s.miOkToProceed = 0;
            s.failed = true;
        }
    } failing;
    G().giRequireMonitoring = -1;
    // Constructed here because Open passes the fixture's own checks.
    AttendanceRecords w(services, failing, false, {D(3, 5)});
    w.show();
    Type(w, "txtHOURS", "3");
    Press(w, "cmdCREATE_OR_MODIFY");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(G().giCancelOperation, 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(AttendanceRecordsProbe(w).Busy(), 0);
}

}  // namespace

// Run only as the relocation test's child: another workstation moves the database to another folder.
TEST(RecordWindowRelocationChild, MovesTheDatabase) {
    // The parent test passes both paths through the environment. In an ordinary run they are
    // missing and the test skips itself, so it can stay in the same program.
    const QString path = qEnvironmentVariable("TOLVANE_RELOCATION_CHILD_DB");
    const QString target = qEnvironmentVariable("TOLVANE_RELOCATION_CHILD_TARGET");
    if (path.isEmpty()) {
        GTEST_SKIP() << "runs only as the relocation test's child";
    }
    TempDatabase own;  // this workstation's own program folder and settings
    ProgramState& g = G();
    g.gsLanguage = "English";
    // Set after the child's own temporary database exists, so that the shared state ends up
    // pointing at the parent's file, which is the one to move.
    g.goDatabase = Database::Open(path, TempDatabase::Key());
    g.gsDatabasePath = path;
    FakePlatform platform;
    // The answer the file dialog will give: where the database is to go.
    platform.dialog->files.push_back(target);
    StandInCalendar calendar;
    ScriptedAnswerer answers;
    answers.Click("OK");
    RelocateDatabase(calendar);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Operation completed!...") << answers.messages[0].text.toStdString();
    // The move leaves no copy at the old place; the parent relies on this.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(RecordWindow, AWriteAfterAnotherWorkstationMovedTheDatabaseIsRefusedAndNothingIsLost) {
    Rows::SetConfiguration(db.Db(), "English", "No");
    // One record written before the move; it must turn up in the moved file at the end.
    Stored(D(3, 2), 7.5f, 1, 0, 0);
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath("Tolvane.mdb");
    // The window is open on this workstation, its connection on the file, while the other one moves it.
    auto w = Open(false, {D(3, 9), D(3, 10)});
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOLVANE_RELOCATION_CHILD_DB", db.Path());
    env.insert("TOLVANE_RELOCATION_CHILD_TARGET", target);
    child.setProcessEnvironment(env);
    // Starts this same test program again, limited to the child test, so the move comes from a
    // separate process with its own connection and program state.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=RecordWindowRelocationChild.MovesTheDatabase"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray childOutput = child.readAll();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0) << childOutput.toStdString();
    // An exit code of 0 is not enough: a run that skipped the child test, or found none by that
    // name, also ends with 0. This text appears when one test really ran and passed.
    ASSERT_TRUE(childOutput.contains("[  PASSED  ] 1 test")) << childOutput.toStdString();
    ASSERT_FALSE(QFileInfo::exists(db.Path()));

    struct Case {
        const char* language;
        QString title, text;
    };
    const Case cases[] = {
        {"English", "Unable to proceed!...",
         QString::fromUtf8("The database you are working with has been moved to another folder by another "
                           "workstation!\r\n\r\nPlease quit and start «Tolvane» again. If it cannot find the "
                           "database, show it the database's new place.")},
        {"French", QString::fromUtf8("Opération refusée!..."),
         QString::fromUtf8("La base de données que vous utilisez a été déplacée dans un autre dossier par un autre "
                           "poste de travail!\r\n\r\nQuittez et redémarrez «Tolvane». S'il ne trouve pas la base "
                           "de données, indiquez-lui son nouvel emplacement.")},
    };
    // Both languages go through the same window, which is possible because this refusal does not
    // close it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        G().gsLanguage = c.language;
        Type(*w, "txtHOURS", "4");
        ScriptedAnswerer answers;
        // Chosen by position, as the captions change with the language.
        answers.Click(0).Click(0);  // the confirmation's "Yes", then the refusal's "OK"
        Press(*w, "cmdCREATE_OR_MODIFY");
        EXPECT_TRUE(answers.Done());
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[1].title, c.title);
        EXPECT_EQ(answers.messages[1].text, c.text);
        EXPECT_EQ(answers.messages[1].captions, QStringList{"OK"});
        EXPECT_TRUE(w->isVisible()) << "the window stays, its entries with it";
        EXPECT_EQ(G().giRecordsCreated, 0);
        // Counted through the fixture's connection, which was opened before the move: the one
        // record from before is all it may show.
        EXPECT_EQ(Count(), 1) << "nothing went into the deleted file either";
    }
    // SQLite can create a missing file when it opens or writes, so the refused attempts must not
    // have left an empty database or a journal at the old place.
    EXPECT_FALSE(QFileInfo::exists(db.Path()));
    EXPECT_FALSE(QFileInfo::exists(db.Path() + "-journal"));

    // The moved file is whole and holds what was written before the move.
    std::shared_ptr<Database> moved = Database::Open(target, TempDatabase::Key());
    // SQLite answers this with the single word ok when it finds the file sound.
    EXPECT_EQ(moved->Query("PRAGMA integrity_check").rows[0][0].toString(), "ok");
    EXPECT_EQ(
        moved->Query("SELECT count(*) FROM AttendanceRecords WHERE FamilyName = 'Smith' AND RecordDate = ?", {D(3, 2)})
            .rows[0][0]
            .toInt(),
        1);
    // The total is checked as well as the row of 2 March, so a record of 9 or 10 March that had
    // reached the moved file would be noticed.
    EXPECT_EQ(moved->Query("SELECT count(*) FROM AttendanceRecords WHERE FamilyName = 'Smith'").rows[0][0].toInt(), 1);
}
