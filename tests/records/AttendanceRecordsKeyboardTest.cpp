// The attendance-record window from the keyboard alone: the order Tab follows, the time bars moved by
// their keys, and the focus shown on every control that takes it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "records/AttendanceRecordRules.h"
#include "records/AttendanceRecords.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

qint32 D(int m, int d) {
    return DateSerial(2026, m, d);
}

QString FocusedName() {
    return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

class RecordWindowKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramState& g = G();
        g.gsLanguage = "English";
        g.gsFiscalYear = "2026";
        g.gsDepartment = "Sales";
        g.gsFamilyName = "Smith";
        g.gsFirstName = "Ann";
        g.gsEmployeeID = "S1";
        g.gsCategory = "Vacation";
        g.gsngHoursPerWorkingDay = 7.5f;  // the whole-day box is on, and takes its place in the order
        Rows::FiscalYear(db.Db(), "2026", D(1, 1), D(12, 31));
    }

    // The window shown and active, as the user meets it: only then is the focus real.
    std::unique_ptr<AttendanceRecords> OpenActive() {
        auto w = std::make_unique<AttendanceRecords>(services, checks, false, std::vector<qint32>{D(3, 5)});
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    StandInCalendar services;
    RecordWriteChecks checks;
};

// Every control that takes the focus, from the top of the window to its bottom.
const QStringList kTabOrder = {"chkWHOLE_DAY",
                               "txtHOURS",
                               "txtMINUTES",
                               "lstTIME_MULTIPLICATORS",
                               "txtCOMMENT",
                               "optJUSTIFIED_YES",
                               "hscSPECIFY_START_TIME",
                               "hscSPECIFY_END_TIME",
                               "cmdCHANGE_SELECTED_DATES",
                               "cmdCREATE_OR_MODIFY",
                               "cmdQUIT"};

TEST_F(RecordWindowKeyboard, TabFollowsTheWindowFromTopToBottomAndComesRound) {
    auto w = OpenActive();
    EXPECT_EQ(FocusedName(), kTabOrder.first());
    QStringList forward;
    for (qsizetype i = 0; i < kTabOrder.size(); ++i) {
        Press(Qt::Key_Tab);
        forward << FocusedName();
    }
    EXPECT_EQ(forward, kTabOrder.mid(1) + QStringList{kTabOrder.first()});

    QStringList backward;
    for (qsizetype i = 0; i < kTabOrder.size(); ++i) {
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        backward << FocusedName();
    }
    QStringList reversed(kTabOrder.rbegin(), kTabOrder.rend());
    EXPECT_EQ(backward, reversed);

    // The approval is one stop, as every group of options: the arrows choose within it.
    while (FocusedName() != "optJUSTIFIED_YES") {
        Press(Qt::Key_Tab);
    }
    Press(Qt::Key_Down);
    EXPECT_EQ(FocusedName(), "optJUSTIFIED_NO");
    EXPECT_TRUE(w->findChild<QRadioButton*>("optJUSTIFIED_NO")->isChecked());
}

TEST_F(RecordWindowKeyboard, TheTimeBarsAreSetWithTheirKeysAndFillTheDuration) {
    auto w = OpenActive();
    while (FocusedName() != "hscSPECIFY_START_TIME") {
        Press(Qt::Key_Tab);
        ASSERT_NE(FocusedName(), kTabOrder.first()) << "the start bar is never reached";
    }
    auto* start = w->findChild<QScrollBar*>("hscSPECIFY_START_TIME");
    auto* end = w->findChild<QScrollBar*>("hscSPECIFY_END_TIME");
    // 8:30 is bar value 3541.67: the nearest small step above it, from the morning's first step.
    start->setValue(AttendanceRecordRules::SmallestBarForMinute(510) - 5);
    Press(Qt::Key_Right);
    EXPECT_EQ(w->findChild<QLabel*>("lblSCROLLED_START_TIME")->text(), "08:30 AM");
    Press(Qt::Key_Left);
    Press(Qt::Key_Right);
    EXPECT_EQ(start->value(), AttendanceRecordRules::SmallestBarForMinute(510));

    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusedName(), "hscSPECIFY_END_TIME");
    Press(Qt::Key_End);
    EXPECT_EQ(end->value(), end->maximum());
    EXPECT_EQ(w->findChild<QLabel*>("lblSCROLLED_END_TIME")->text(), "11:59 PM");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtHOURS")->text(), "15");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtMINUTES")->text(), "29");
    Press(Qt::Key_PageDown);
    EXPECT_EQ(end->value(), end->maximum() - end->pageStep());
    Press(Qt::Key_Home);
    EXPECT_EQ(end->value(), 0);
    EXPECT_TRUE(w->findChild<QLineEdit*>("txtHOURS")->text().isEmpty());
}

TEST_F(RecordWindowKeyboard, EveryControlThatTakesTheFocusShowsIt) {
    auto w = OpenActive();
    // The comment box's caret alone would tell it apart: its focus frame must.
    w->findChild<QPlainTextEdit*>("txtCOMMENT")->setCursorWidth(0);
    auto around = [&w](const QString& name) {
        const QWidget* control = w->findChild<QWidget*>(name);
        return control->geometry().adjusted(-3, -3, 3, 3);
    };
    // The factor list's current row is highlighted with or without the focus, and the faint mark the
    // style puts on that row is no frame: the list's edge must show it (the bottom edge, away from
    // the current row).
    const QWidget* list = w->findChild<QWidget*>("lstTIME_MULTIPLICATORS");
    const QRect listEdge(list->x(), list->geometry().bottom() - 1, list->width(), 2);
    const QImage listEdgeUnfocused = w->grab(listEdge).toImage();
    std::map<QString, QImage> unfocused;
    for (const QString& name : kTabOrder) {
        if (name != FocusedName()) {
            unfocused[name] = w->grab(around(name)).toImage();
        }
    }
    // The first control has the focus at the start: it is taken once the focus has left it.
    Press(Qt::Key_Tab);
    unfocused[kTabOrder.first()] = w->grab(around(kTabOrder.first())).toImage();

    for (qsizetype i = 0; i < kTabOrder.size(); ++i) {
        const QString name = FocusedName();
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(unfocused.count(name), 1u);
        EXPECT_NE(w->grab(around(name)).toImage(), unfocused[name]);
        if (name == "lstTIME_MULTIPLICATORS") {
            EXPECT_NE(w->grab(listEdge).toImage(), listEdgeUnfocused);
        }
        Press(Qt::Key_Tab);
    }
}

}  // namespace
