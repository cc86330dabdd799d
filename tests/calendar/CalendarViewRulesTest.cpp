/*
 * Checks the rules behind the calendar's date popup without a window: where it opens beside a
 * cell, which records it asks for, how it words them, and the question asked before it is switched
 * on or off. The placement and query tests use values alone, while DatePopupList fills a temporary
 * database before each test. There a Selection narrows RecordsOn to some records, and ListText
 * turns the result into the popup's text. An empty field in the selection sets no condition.
 */
#include <gtest/gtest.h>

#include "calendar/DatePopupRules.h"
#include "core/DayNumbers.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// ---- Date popup ----

TEST(DatePopupRules, PlacementBesideTheCellNearTheWindowsEdges) {
    struct Case {
        QRect cell;
        QPoint topLeft;
    };
    // The popup measures 2175 by 2400 twips, as checked below. Opening right and below adds the
    // cell's size: 135 + 330 = 465 and 1440 + 210 = 1650. Opening left or above subtracts the
    // popup's: 7020 - 2175 = 4845 and 3075 - 2400 = 675.
    const Case cases[] = {
        {{135, 1440, 330, 210}, {465, 1650}},     // first cell of the year: right and below
        {{6615, 1440, 330, 210}, {6945, 1650}},   // Saturday of the third block column still opens right
        {{7020, 1440, 330, 210}, {4845, 1650}},   // fourth block column: its right edge on the cell's left
        {{2430, 2880, 330, 210}, {2760, 3090}},   // first week row of the second block row: below
        {{2430, 3075, 330, 210}, {2760, 675}},    // second week row: above
        {{8910, 5295, 330, 210}, {6735, 2895}},   // last cell of the last block: left and above
        {{7650, 3510, 1275, 690}, {5475, 1110}},  // a zoomed month's Saturday of the fourth week
    };
    for (const Case& c : cases) {
        const QRect r = DatePopupRules::PopupTwips(c.cell);
        EXPECT_EQ(r.topLeft(), c.topLeft) << c.cell.x() << "," << c.cell.y();
        EXPECT_EQ(r.size(), QSize(2175, 2400));
    }
    // QRect::right() is x + width - 1, so 1 is added to get the outer edge: 4845 + 2175 = 7020,
    // where the cell begins.
    EXPECT_EQ(DatePopupRules::PopupTwips({7020, 1440, 330, 210}).right() + 1, 7020);
}

TEST(DatePopupRules, TheQueryNarrowsToTheSelectionWithBoundValues) {
    DatePopupRules::Selection employee{"Ventes", "O'Neil", "Anne", "007", "Vacances"};
    const auto q = DatePopupRules::RecordsQuery(46000, employee);
    EXPECT_FALSE(q.sql.contains("O'Neil"));
    // The values must follow the order of the placeholders in the SQL, which is not the order of
    // the fields in Selection: the department is given first but bound after the two names.
    EXPECT_EQ(q.params, (QVariantList{46000, "O'Neil", "Anne", "Ventes", "007", "Vacances"}));
    DatePopupRules::Selection department{"Ventes", "", "", "", ""};
    // Empty fields add no bound value, so a department alone leaves two parameters and an empty
    // selection leaves the date.
    EXPECT_EQ(DatePopupRules::RecordsQuery(46000, department).params, (QVariantList{46000, "Ventes"}));
    EXPECT_EQ(DatePopupRules::RecordsQuery(46000, {}).params, (QVariantList{46000}));
}

class DatePopupList : public ::testing::Test {
protected:
    TempDatabase db;
    FakePlatform platform;
    const qint32 day = D(2026, 3, 10);

    // One row struct is reused, so a field keeps its last value until it is set again: the records
    // of Jones inherit wholeDay = false from Ann's second one.
    void SetUp() override {
        Rows::RecordRow r;
        r.year = "2026";
        r.department = "Sales";
        r.familyName = "Smith";
        r.firstName = "Ann";
        r.employeeId = "1";
        r.category = "Vacation";
        r.date = day;
        r.wholeDay = true;
        Rows::Record(db.Db(), r);
        r.category = "Sick";
        r.wholeDay = false;
        r.timeEntered = 2.5f;
        // 2.5 hours times 1.5 is 3.75, the 03:45 expected in the list; the start and end times
        // stored next span the same 3 hours 45 minutes.
        r.multiplicator = 1.5f;
        const qint64 timed = Rows::Record(db.Db(), r);
        // 13:30 to 17:15, as fractions of a day
        db.Db().Execute("UPDATE AttendanceRecords SET StartTime = ?, EndTime = ? WHERE RecordNumber = ?",
                        {13.5 / 24.0, 17.25 / 24.0, timed});
        r.familyName = "Jones";
        r.firstName = "Bob";
        r.employeeId = "2";
        r.department = "Plant";
        r.category = "Sick";
        r.timeEntered = 1.0f;
        r.multiplicator = 1.0f;
        Rows::Record(db.Db(), r);
        // A record on the following day, which must stay out of the counts taken for day.
        r.date = day + 1;
        Rows::Record(db.Db(), r);
    }
};

TEST_F(DatePopupList, OneBlockPerRecordOfTheSelectionInBothLanguages) {
    const DatePopupRules::Selection ann{"Sales", "Smith", "Ann", "1", ""};
    const auto records = DatePopupRules::RecordsOn(db.Db(), day, ann);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(DatePopupRules::ListText(records, true),
              "Ann Smith\r\nVacation\r\nDuration: Whole day\r\n  ______________\r\n"
              "Ann Smith\r\nSick\r\nDuration: 03:45\r\nFrom: 13:30  To: 17:15\r\n  ______________\r\n");
    EXPECT_EQ(DatePopupRules::ListText(records, false),
              QString::fromUtf8("Ann Smith\r\nVacation\r\nDurée: Journée\r\n  ______________\r\n"
                                "Ann Smith\r\nSick\r\nDurée: 03:45\r\nDe: 13:30  à: 17:15\r\n  ______________\r\n"));
}

TEST_F(DatePopupList, TheSelectionDecidesWhoseRecordsShow) {
    struct Case {
        DatePopupRules::Selection selection;
        size_t count;
    };
    // Three records lie on this date: Ann's Vacation and Sick, and Bob's Sick. The last case pairs
    // Ann's name with Bob's id and so finds none.
    const Case cases[] = {
        {{"", "", "", "", ""}, 3},                // everybody on that date
        {{"", "", "", "", "Sick"}, 2},            // one category, all departments
        {{"Plant", "", "", "", ""}, 1},           // one department
        {{"Sales", "Smith", "Ann", "2", ""}, 0},  // the employee's identity must match whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DatePopupRules::RecordsOn(db.Db(), day, c.selection).size(), c.count)
            << c.selection.department.toStdString() << c.selection.category.toStdString();
    }
    // A record without a start time has no times line.
    const auto bob = DatePopupRules::RecordsOn(db.Db(), day, {"Plant", "Jones", "Bob", "2", "Sick"});
    EXPECT_EQ(DatePopupRules::ListText(bob, true), "Bob Jones\r\nSick\r\nDuration: 01:00\r\n  ______________\r\n");
}

TEST(DatePopupRules, SwitchQuestionFollowsTheState) {
    EXPECT_TRUE(DatePopupRules::SwitchQuestion(true, true).contains("Do you really want to turn this feature off?"));
    EXPECT_TRUE(
        DatePopupRules::SwitchQuestion(true, false).endsWith("\r\n\r\nDo you wish to reactivate this feature?"));
    EXPECT_TRUE(DatePopupRules::SwitchQuestion(false, true)
                    .contains(QString::fromUtf8("Voulez-vous vraiment désactiver cette fonction?")));
    EXPECT_EQ(DatePopupRules::SwitchTitle(false), "Veuillez confirmer!...");
}

}  // namespace
