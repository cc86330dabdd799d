/*
 * Drives the entitlement window through its named child widgets and checks both what it shows and
 * what it leaves in the EmployeeCategories table. Each test starts from a seeded temporary
 * database and reset global state, adjusts the request or the globals where needed, and then opens
 * a window, since these settle its mode, language and colours. Message boxes are answered from a
 * script, which has to be queued before the click that raises them. Two tests go through the door
 * class instead, which runs the window in a blocking modal loop and hands back a result.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include "categories/EmployeeCategories.h"
#include "categories/EntitlementsWindowDoor.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "support/EmployeeCategoriesProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/WindowDriver.h"

namespace {

// The pixels between the indicator the style draws for a check box and the first letter of the
// label beside it: a check box that touches its label reads as part of its text.
int RoomBeforeLabel(const QCheckBox& box, const QLabel& label) {
    QStyleOptionButton option;
    option.initFrom(&box);
    // The style gives the indicator in the box's own coordinates, so it is moved by the box's
    // position to compare with the label. This holds only while box and label have the same
    // parent.
    const QRect indicator =
        box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).translated(box.pos());
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. An indicator at x 10
    // that is 13 wide has right() 22; a label whose text starts at 26 then leaves 26 - 23 = 3
    // pixels.
    return label.x() + label.contentsRect().left() - (indicator.right() + 1);
}

// Whether a label's text, wrapped at its width, shows whole in it.
bool ShowsWhole(const QLabel& label) {
    const QRect room = label.contentsRect();
    const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    // The text is laid out from the room but may grow past it when it does not fit, and then
    // contains() fails.
    return room.contains(label.fontMetrics().boundingRect(room, flags, label.text()));
}

// Three monitored categories; Ann has a row in Training: 40 hours, 2 owed by her.
class EmployeeCategoriesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals outlive a test and several tests change them, so each one used here is put
        // back before the window reads it.
        G().gsLanguage = QStringLiteral("English");
        G().gsFiscalYear = QStringLiteral("FY2026");
        G().giFiscalYearActive = -1;
        G().giRestrictWithPassword = 0;
        G().giEntitlementSaved = 0;
        G().gsngEntitlementTotal = 0;
        Database& db = t.Db();
        Rows::FiscalYear(db, "FY2026", 46023, 46387);
        Rows::Employee(db, "FY2026", "Sales", "Adams", "Ann", "1");
        Rows::CategoryRow c;
        c.year = "FY2026";
        c.requireMonitoring = true;
        // The insertion order matters: the walk is expected to show Holidays, Training, Courses at
        // indexes 0, 1 and 2. Only Courses carries over at year end, which lets a test tell the
        // category's own flag from a default.
        for (const char* name : {"Holidays", "Training", "Courses"}) {
            c.category = name;
            c.carryOver = QString(name) == "Courses";
            Rows::Category(db, c);
        }
        // This category is not marked for monitoring, so the walk must end at Courses without
        // reaching it.
        Rows::Category(db, "FY2026", "Meetings");
        Rows::Entitlement(db, "FY2026", "Sales", "Adams", "Ann", "1", "Training", 40, -2);
        // The empty category asks for the walk through the monitored categories; tests that fill
        // it in get a single-category window without the walk buttons. The 7.5 is the hours in a
        // working day, by which hours are split into days.
        request = {"Sales", "Adams", "Ann", "1", "", 7.5f, false};
    }

    // Set the globals and the request before calling this. On a second call the new window is
    // built before the old one is destroyed, because the assignment releases the old pointer last.
    EmployeeCategories& Open() {
        window = std::make_unique<EmployeeCategories>(services, request);
        window->show();
        return *window;
    }
    // Finds a child by object name and type. ASSERT macros cannot be used in a function that
    // returns a value, so a wrong name is reported by a non-fatal check and null is still
    // returned.
    template <typename T>
    T* W(const char* name) {
        auto* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* Box(const char* name) { return W<QLineEdit>(name); }
    void Click(const char* name) { EXPECT_TRUE(::Click(*window, name)) << name; }
    // Sends the focus-out event straight to the widget, so the handling of a finished entry runs
    // before this returns and does not depend on which widget really has the focus.
    void Leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    bool On(const char* name) { return W<QWidget>(name)->isEnabled(); }
    // Gives the FY2026 rows of a category as annual/carried/total/carry-over, for example
    // "40/-2/38/0". No row gives an empty string and two rows give two groups parted by a space,
    // so one comparison also catches duplicates. The employee is not filtered, which works because
    // the fixture seeds just one.
    QString Row(const QString& category) {
        const DatabaseResult r = t.Db().Query(
            "SELECT AnnualEntitlement, CarriedForward, TotalEntitlement, CarryOverAtYearEnd FROM EmployeeCategories "
            "WHERE FiscalYear = 'FY2026' AND Category = ?",
            {category});
        QStringList rows;
        for (const DatabaseRow& row : r.rows) {
            rows << QString("%1/%2/%3/%4")
                        .arg(row[0].toFloat())
                        .arg(row[1].toFloat())
                        .arg(row[2].toFloat())
                        .arg(row[3].toInt());
        }
        return rows.join(" ");
    }

    // Members are destroyed in reverse order, so the window goes before the request, the services
    // and the database. Keep it declared last.
    TempDatabase t;
    StandInCalendar services;
    EntitlementRequest request;
    std::unique_ptr<EmployeeCategories> window;
};

TEST_F(EmployeeCategoriesWindowTest, TheOwedBoxesShowWholeBesideTheirLabels) {
    // Both languages are measured because the label texts differ in length and each must fit the
    // same layout.
    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        G().gsLanguage = language;
        Open();
        for (const char* name : {"OWED_TO_EMPLOYEE", "OWED_BY_EMPLOYEE"}) {
            const auto* box = W<QCheckBox>((std::string("chk") + name).c_str());
            const auto* label = W<QLabel>((std::string("lbl") + name).c_str());
            // The box is as large as the indicator the style draws, and the label starts after it.
            EXPECT_GE(box->width(), box->sizeHint().width()) << name;
            EXPECT_GE(box->height(), box->sizeHint().height()) << name;
            EXPECT_FALSE(box->geometry().intersects(label->geometry())) << name;
            EXPECT_GE(RoomBeforeLabel(*box, *label), 3) << name;
            EXPECT_TRUE(ShowsWhole(*label)) << name;
        }
    }
}

TEST_F(EmployeeCategoriesWindowTest, WalkMovesThroughTheMonitoredCategories) {
    Open();
    EXPECT_EQ(Box("txtCATEGORY")->text(), "Holidays");
    EXPECT_FALSE(On("cmdPREVIOUS_CATEGORY"));
    EXPECT_TRUE(On("cmdNEXT_CATEGORY"));
    // The button tells whether a row exists: Holidays has none and offers Create, while the seeded
    // Training row offers Edit.
    EXPECT_EQ(W<QPushButton>("cmdACCEPT")->text(), "Create");
    Click("cmdNEXT_CATEGORY");
    EXPECT_EQ(Box("txtCATEGORY")->text(), "Training");
    EXPECT_EQ(W<QPushButton>("cmdACCEPT")->text(), "Edit");
    // The stored 40 hours at 7.5 a day are 5 days (37.5 hours) with 2.5 hours left, shown as 5, 2
    // and 30.
    EXPECT_EQ(Box("txtENTITLEMENT_IN_DAYS")->text(), "5");
    EXPECT_EQ(Box("txtENTITLEMENT_IN_HOURS")->text(), "2");
    EXPECT_EQ(Box("txtENTITLEMENT_IN_MINUTES")->text(), "30");
    // The stored balance is -2: the box shows the bare amount and the ticked check box carries the
    // sign. The total is 40 - 2 = 38 hours, or 5 days and half an hour.
    EXPECT_EQ(Box("txtBALANCE_IN_HOURS")->text(), "2");
    EXPECT_TRUE(W<QCheckBox>("chkOWED_BY_EMPLOYEE")->isChecked());
    EXPECT_EQ(Box("txtTOTAL_ENTITLEMENT")->text(), "5 days 00:30");
    EXPECT_TRUE(On("cmdPREVIOUS_CATEGORY"));
    Click("cmdNEXT_CATEGORY");
    EXPECT_EQ(Box("txtCATEGORY")->text(), "Courses");
    EXPECT_FALSE(On("cmdNEXT_CATEGORY"));
    // Courses has no row, so the amounts and the tick shown for Training must have been cleared.
    EXPECT_EQ(Box("txtENTITLEMENT_IN_HOURS")->text(), "");
    EXPECT_FALSE(W<QCheckBox>("chkOWED_BY_EMPLOYEE")->isChecked());
    Click("cmdPREVIOUS_CATEGORY");
    Click("cmdPREVIOUS_CATEGORY");
    EXPECT_EQ(EmployeeCategoriesProbe(*window).ShownCategory(), 0);
    EXPECT_FALSE(On("cmdPREVIOUS_CATEGORY"));
}

TEST_F(EmployeeCategoriesWindowTest, SaveFirstPromptYesSavesNoDrops) {
    Open();
    ScriptedAnswerer answers;
    TypeText(Box("txtENTITLEMENT_IN_HOURS"), "16");
    Leave(Box("txtENTITLEMENT_IN_HOURS"));
    // 16 hours are 2 days of 7.5 with 1 hour left; the total follows once the box is left, before
    // anything is saved.
    EXPECT_EQ(Box("txtTOTAL_ENTITLEMENT")->text(), "2 days 01:00");
    answers.Click("Yes").Click("Yes");  // save first, then the save's confirmation
    Click("cmdNEXT_CATEGORY");
    EXPECT_EQ(Row("Holidays"), "16/0/16/0");
    EXPECT_EQ(EmployeeCategoriesProbe(*window).ShownCategory(), 1);

    // Training already shows 2 in this box, so the key makes the entry differ from the stored row.
    TypeText(Box("txtENTITLEMENT_IN_HOURS"), "9");
    Leave(Box("txtENTITLEMENT_IN_HOURS"));
    // No drops the entry but does not stop the walk: the row stays as seeded and the previous
    // category appears.
    answers.Click("No");
    Click("cmdPREVIOUS_CATEGORY");
    EXPECT_EQ(Row("Training"), "40/-2/38/0");
    EXPECT_EQ(EmployeeCategoriesProbe(*window).ShownCategory(), 0);
    // Two messages come from the first step, the prompt and the confirmation, and one from the
    // second, whose No leads to no confirmation.
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[0].title, "Record changed!...");
    EXPECT_TRUE(answers.messages[1].text.endsWith("Annual entitlement:   16 hours"));
}

TEST_F(EmployeeCategoriesWindowTest, EscapeAfterTypingAsksFirst) {
    Open();
    ScriptedAnswerer answers;
    answers.Click("No");
    auto* minutes = Box("txtENTITLEMENT_IN_MINUTES");
    minutes->setFocus();
    TypeText(minutes, "90");
    // No focus-out is sent first, so the prompt shows that text still being typed in a box already
    // counts as a change.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &escape);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Record changed!...");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Row("Holidays"), "");
}

TEST_F(EmployeeCategoriesWindowTest, OwedBoxesStayExclusiveAndPastesCountAsTyping) {
    Open();
    auto* to = W<QCheckBox>("chkOWED_TO_EMPLOYEE");
    auto* by = W<QCheckBox>("chkOWED_BY_EMPLOYEE");
    Click("chkOWED_TO_EMPLOYEE");
    EXPECT_TRUE(to->isChecked());
    EXPECT_FALSE(by->isChecked());
    Click("chkOWED_TO_EMPLOYEE");  // unticking one ticks the other
    EXPECT_FALSE(to->isChecked());
    EXPECT_TRUE(by->isChecked());
    // Ticking alone counts as a change, although no amount has been typed yet.
    EXPECT_TRUE(EmployeeCategoriesProbe(*window).EntitlementChanged());

    auto* days = Box("txtBALANCE_IN_DAYS");
    // The letter is dropped and the box keeps three digits, so 4 and 5 find no room.
    TypeText(days, "12x345");
    EXPECT_EQ(days->text(), "123");
    auto* hours = Box("txtENTITLEMENT_IN_HOURS");
    hours->insert("4a0");  // as a paste arrives
    // The signal is raised by hand so that whatever listens for user edits sees the text with the
    // letter in it; by the time the box is left, 40 remains.
    emit hours->textEdited(hours->text());
    Leave(hours);
    EXPECT_EQ(hours->text(), "40");
    EXPECT_FALSE(Box("txtTOTAL_ENTITLEMENT")->text().isEmpty());
}

TEST_F(EmployeeCategoriesWindowTest, TwoCreateSavesLeaveOneRowWithTheCategorysCarryOver) {
    G().giCarryOverAtYearEnd = 0;  // the main window's selection is not the category's answer
    request.category = "Courses";
    Open();
    ScriptedAnswerer answers;
    // One Yes for each of the two Accept clicks below, the first window's and the stale one's.
    answers.Click("Yes").Click("Yes");
    Box("txtENTITLEMENT_IN_HOURS")->setText("10");
    Click("cmdACCEPT");
    EXPECT_EQ(window->Result().total, 10);
    window = std::make_unique<EmployeeCategories>(services, request);
    window->show();
    EXPECT_EQ(W<QPushButton>("cmdACCEPT")->text(), "Edit");
    // A create-mode save made from a window opened before the first one saved.
    t.Db().Execute("DELETE FROM EmployeeCategories WHERE Category = 'Courses'");
    // Built while the row is deleted, so it starts in create mode; the insert that follows then
    // puts a row behind its back.
    auto stale = std::make_unique<EmployeeCategories>(services, request);
    t.Db().Execute(
        "INSERT INTO EmployeeCategories (FiscalYear, Department, FamilyName, FirstName, EmployeeID, "
        "Category, AnnualEntitlement, TotalEntitlement, CarryOverAtYearEnd) VALUES ('FY2026', 'Sales', "
        "'Adams', 'Ann', '1', 'Courses', 10, 10, 1)");
    stale->findChild<QLineEdit*>("txtENTITLEMENT_IN_HOURS")->setText("12");
    ::Click(*stale, "cmdACCEPT");
    // A single group shows that the stale create changed the existing row from 10 to 12 hours and
    // added no second one.
    EXPECT_EQ(Row("Courses"), "12/0/12/1");
}

TEST_F(EmployeeCategoriesWindowTest, RefusalsAndAFailedAddWriteNothing) {
    request.category = "Holidays";
    Open();
    Box("txtENTITLEMENT_IN_HOURS")->setText("10");
    ScriptedAnswerer answers;
    // Each refusal is set up alone and undone before the next, so that a message can have just one
    // cause.
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JDOE";
    answers.Click("OK");
    Click("cmdACCEPT");
    G().giRestrictWithPassword = 0;
    G().giFiscalYearActive = 0;
    answers.Click("OK");
    Click("cmdACCEPT");
    G().giFiscalYearActive = -1;
    // Makes the insert itself fail after the confirmation, so the database error path is reached.
    // A temporary trigger belongs to the connection and disappears with it.
    t.Db().Execute(
        "CREATE TEMP TRIGGER fail_add BEFORE INSERT ON EmployeeCategories BEGIN SELECT RAISE(ABORT, "
        "'disk full'); END");
    answers.Click("Yes").Click("OK");
    Click("cmdACCEPT");
    // The four are the authorization refusal, the closed year, the confirmation answered with Yes,
    // and the failure notice.
    ASSERT_EQ(answers.messages.size(), 4);
    EXPECT_EQ(answers.messages[0].title, "Action not authorized!...");
    EXPECT_TRUE(answers.messages[1].text.startsWith("Fiscal year FY2026 has been closed!"));
    EXPECT_EQ(answers.messages[3].text,
              "The entitlement record you just specified could not be added to your database!\r\n\r\nPlease try "
              "again!");
    EXPECT_FALSE(window->Result().saved);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Row("Holidays"), "");
}

TEST_F(EmployeeCategoriesWindowTest, IrregularHoursCrossOutTheDayBoxesAndRedPainting) {
    // With zero hours in a working day there is no day to split into: 40 hours stay 40, the hidden
    // day box holds 0, and the total of 38 is written without days.
    request.hoursPerWorkingDay = 0;
    request.category = "Training";
    request.paintRed = true;
    Open();
    EXPECT_FALSE(Box("txtENTITLEMENT_IN_DAYS")->isVisibleTo(window.get()));
    EXPECT_TRUE(W<QWidget>("Line3")->isVisibleTo(window.get()));
    EXPECT_EQ(Box("txtENTITLEMENT_IN_DAYS")->text(), "0");
    EXPECT_EQ(Box("txtENTITLEMENT_IN_HOURS")->text(), "40");
    EXPECT_EQ(Box("txtTOTAL_ENTITLEMENT")->text(), "38:00");
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(W<QLabel>("lblFISCAL_YEAR")->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // A named category leaves nothing to walk through, so the button is hidden and not merely
    // disabled.
    EXPECT_FALSE(W<QPushButton>("cmdNEXT_CATEGORY")->isVisibleTo(window.get()));
}

// Through the real modal loop: what each way out of a single-category opening reports.
TEST_F(EmployeeCategoriesWindowTest, DoorReportsEachWayOut) {
    EntitlementsWindowDoor door(services);
    request.category = "Training";
    ScriptedAnswerer answers;
    // The cases run in order on one Training row, each starting from what the last one left.
    // Accept stores a balance of -4, so 40 - 4 = 36. The prompt save then gets 37.5 + 20 + 0.5 =
    // 58 hours, less 4, which is 54. Reordering the cases changes these totals.
    struct Case {
        const char* what;
        std::function<void(EmployeeCategories&)> drive;
        int answers;  // "Yes" clicks scripted
        bool saved;
        float total;
    } const cases[] = {
        {"Accept",
         [](EmployeeCategories& w) {
             // The box for time owed by the employee is already ticked from the stored -2, so 4 is
             // taken as -4.
             w.findChild<QLineEdit*>("txtBALANCE_IN_HOURS")->setText("4");
             ::Click(w, "cmdACCEPT");
         },
         1, true, 36},
        {"Exit without change", [](EmployeeCategories& w) { ::Click(w, "cmdEXIT"); }, 0, false, 0},
        {"Exit after a prompt save",
         [](EmployeeCategories& w) {
             auto* box = w.findChild<QLineEdit*>("txtENTITLEMENT_IN_HOURS");
             TypeText(box, "0");  // 5 days 2 h 30 become 5 days 20 h 30, less the 4 owed
             ::Click(w, "cmdEXIT");
         },
         2, true, 54},
        {"No annual entitlement", [](EmployeeCategories& w) { ::Click(w, "cmdNO_ENTITLEMENT"); }, 1, true, 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.answers; ++i) {
            answers.Click("Yes");
        }
        // Cleared for each case, so that a -1 found afterwards was set by this opening.
        G().giEntitlementSaved = 0;
        G().gsngEntitlementTotal = 99;
        QString seen;
        // ShowEntitlements blocks until the window closes, so the driving step is queued
        // beforehand and runs inside the modal loop. Capturing by reference is fine because these
        // locals live until that call returns.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<EmployeeCategories*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // Read while the window is open: the category global is filled for that time and is
            // empty again once the door returns.
            seen = G().gsEntitlementCategory;
            c.drive(*w);
        });
        const EntitlementResult r = door.ShowEntitlements(request);
        EXPECT_EQ(r.saved, c.saved) << c.what;
        EXPECT_EQ(r.total, c.total) << c.what;
        EXPECT_EQ(G().giEntitlementSaved, c.saved ? -1 : 0) << c.what;
        EXPECT_EQ(seen, "Training") << c.what;
        EXPECT_EQ(G().gsEntitlementCategory, "") << c.what;
        EXPECT_TRUE(answers.Done()) << c.what;
    }
    // Choosing no entitlement keeps the row and sets its amounts to zero; it does not delete it.
    EXPECT_EQ(Row("Training"), "0/0/0/0");
}

TEST_F(EmployeeCategoriesWindowTest, WalkWithoutMonitoredCategoriesDoesNotShow) {
    t.Db().Execute("UPDATE Categories SET RequireMonitoring = 0");
    ScriptedAnswerer answers;
    answers.Click("OK");
    EntitlementsWindowDoor door(services);
    // Nothing is queued to drive a window here, so one that did open would keep this call from
    // returning.
    const EntitlementResult r = door.ShowEntitlements(request);
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith("There are no categories of attendance defined"));
}

}  // namespace
