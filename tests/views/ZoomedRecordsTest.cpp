/*
 * Checks how attendance records become the text of a zoomed month or week. Read fetches the
 * records of a span of dates that match the selection; BuildMonth then gives each cell its lines
 * and mark and adds up a total, while BuildWeek gives one caption for each of seven days. The
 * selection goes to both steps, first to filter and then to decide which details a line shows.
 * Month reads pass false as Read's last argument and week reads pass true, which makes a
 * department restrict the result even without an employee.
 */
#include <gtest/gtest.h>

#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "views/ZoomedRecords.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

const QString kEnglish = QStringLiteral("English");
const QString kFrench = QStringLiteral("French");

// March 2000: the 1st is a Wednesday, so cell j of its block shows day j - 2.
std::array<qint32, 37> March2000Cells() {
    // Cells left at 0 show no date: 0 to 2 before the 1st and 34 to 36 after the 31st.
    std::array<qint32, 37> cells{};
    for (int day = 1; day <= 31; ++day) {
        cells[static_cast<size_t>(day + 2)] = D(2000, 3, day);
    }
    return cells;
}

// The markup characters in one family name have to come out unchanged, and the two records outside
// March must not reach the month.
class Zoomed : public ::testing::Test {
protected:
    Zoomed() {
        Record("Sales", "Smith", "Ann", "S1", "Vacation", D(2000, 3, 9), 7.5f);
        Record("Sales", "Smith", "Ann", "S1", "Sick", D(2000, 3, 9), 1.25f);
        Record("Sales", "Brown", "Bob", "B1", "Vacation", D(2000, 3, 9), 4.0f, true);
        Record("Admin", "<Adams> & Co", "Al", "A1", "Vacation", D(2000, 3, 10), 2.0f);
        Record("Sales", "Smith", "Ann", "S1", "Vacation", D(2000, 2, 28), 3.0f);  // a neighbouring month
        Record("Sales", "Smith", "Ann", "S1", "Vacation", D(2000, 4, 1), 3.0f);
    }

    void Record(const char* dept, const char* family, const char* first, const char* id, const char* category,
                qint32 date, float hours, bool wholeDay = false) {
        Rows::RecordRow r;
        r.year = QStringLiteral("2000");
        r.department = QString::fromUtf8(dept);
        r.familyName = QString::fromUtf8(family);
        r.firstName = QString::fromUtf8(first);
        r.employeeId = QString::fromUtf8(id);
        r.category = QString::fromUtf8(category);
        r.date = date;
        r.timeEntered = hours;
        r.wholeDay = wholeDay;
        Rows::Record(db.Db(), r);
    }

    ZoomedRecords::Month Month(const RecordMarks::Selection& s, const QString& language = kEnglish) {
        const auto records = ZoomedRecords::Read(db.Db(), D(2000, 3, 1), D(2000, 3, 31), s, false);
        return ZoomedRecords::BuildMonth(March2000Cells(), records, s, language);
    }

    TempDatabase db;
};

// The cell is the day plus 2, as in March2000Cells: 9 + 2 = 11.
constexpr size_t kDay9 = 11;
constexpr size_t kDay10 = 12;

TEST_F(Zoomed, MonthLinesAndTotalFollowTheSelection) {
    struct Case {
        const char* what;
        RecordMarks::Selection selection;
        QString language;
        QStringList day9, day10;
        double total;
    };
    // A line tells what the selection leaves open: the name when no employee is selected, the
    // category when only the employee is, the time when both are. Each record has its own line, so
    // Ann appears twice on the 9th. Bob's whole day shows as a word but still adds its 4 hours:
    // 7.5 + 1.25 + 4 + 2 = 14.75. Once an employee is selected the department counts too, so Smith
    // under Admin finds nothing.
    const Case cases[] = {
        {"nothing selected", {}, kEnglish, {"A. Smith", "A. Smith", "B. Brown"}, {"A. <Adams> & Co"}, 14.75},
        {"a department alone is no condition in the month",
         {"", "Sales", "", "", "", ""},
         kEnglish,
         {"A. Smith", "A. Smith", "B. Brown"},
         {"A. <Adams> & Co"},
         14.75},
        {"a category, nobody", {"", "", "Sick", "", "", ""}, kEnglish, {"A. Smith"}, {}, 1.25},
        {"an employee, every category",
         {"", "Sales", "", "Smith", "Ann", "S1"},
         kEnglish,
         {"Vacation", "Sick"},
         {},
         8.75},
        {"an employee and a category", {"", "Sales", "Vacation", "Smith", "Ann", "S1"}, kEnglish, {"07:30"}, {}, 7.5},
        {"a whole day",
         {"", "Sales", "Vacation", "Brown", "Bob", "B1"},
         kFrench,
         {QString::fromUtf8("Journée")},
         {},
         4},
        {"an employee of another department", {"", "Admin", "", "Smith", "Ann", "S1"}, kEnglish, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const ZoomedRecords::Month m = Month(c.selection, c.language);
        EXPECT_EQ(m.lines[kDay9], c.day9) << c.what;
        EXPECT_EQ(m.lines[kDay10], c.day10) << c.what;
        EXPECT_EQ(m.marked[kDay9], !c.day9.isEmpty()) << c.what;
        EXPECT_DOUBLE_EQ(m.total, c.total) << c.what;
        // This comparison holds only because no case here has records that cancel out to 0.
        EXPECT_EQ(m.found, c.total != 0) << c.what;
        int markedCells = 0;
        for (bool marked : m.marked) {
            markedCells += marked ? 1 : 0;
        }
        // Counting all the marks shows that no cell besides those two days is marked.
        EXPECT_EQ(markedCells, (c.day9.isEmpty() ? 0 : 1) + (c.day10.isEmpty() ? 0 : 1)) << c.what;
    }
}

TEST_F(Zoomed, RowsAnotherWorkstationWroteAreCountedAndShownAsTheyAre) {
    // A TotalTime that is not a number counts 0 and shows 00:00; the record is still listed.
    db.Db().Execute(QStringLiteral("UPDATE AttendanceRecords SET TotalTime = 'abc' WHERE Category = 'Sick'"));
    const RecordMarks::Selection s{"", "Sales", "", "Smith", "Ann", "S1"};
    const auto records = ZoomedRecords::Read(db.Db(), D(2000, 3, 1), D(2000, 3, 31), s, false);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].totalTime, 0);
    // The line comes from the record and not from its hours, so Sick stays listed while the total
    // falls from 8.75 to 7.5.
    const ZoomedRecords::Month m = ZoomedRecords::BuildMonth(March2000Cells(), records, s, kEnglish);
    EXPECT_DOUBLE_EQ(m.total, 7.5);
    EXPECT_EQ(m.lines[kDay9], (QStringList{"Vacation", "Sick"}));
}

TEST_F(Zoomed, AFailedReadIsAnError) {
    db.Db().Execute(QStringLiteral("DROP TABLE AttendanceRecords"));
    EXPECT_THROW(ZoomedRecords::Read(db.Db(), D(2000, 3, 1), D(2000, 3, 31), {}, false), DatabaseError);
}

TEST_F(Zoomed, WeekColumnsListBlocksAndTheDepartmentRestrictsTheWeek) {
    const qint32 first = D(2000, 3, 5);
    auto week = [&](const RecordMarks::Selection& s) {
        return ZoomedRecords::BuildWeek(first, ZoomedRecords::Read(db.Db(), first, first + 6, s, true), s, kEnglish);
    };
    // A column opens with one line break and each record adds a block that starts with another, so
    // a day without records is a single break. Index 4 is 5 + 4 = 9 March.
    const std::array<QString, 7> all = week({});
    EXPECT_EQ(all[4], QStringLiteral("\r\n\r\nAnn Smith\r\nVacation\r\n07:30\r\n\r\nAnn Smith\r\nSick\r\n01:15\r\n"
                                     "\r\nBob Brown\r\nVacation\r\nWhole day\r\n"));
    EXPECT_EQ(all[5], QStringLiteral("\r\n\r\nAl <Adams> & Co\r\nVacation\r\n02:00\r\n"));
    EXPECT_EQ(all[0], QStringLiteral("\r\n"));

    // The department takes out the Admin record of 10 March, which the same selection keeps in the
    // month.
    const std::array<QString, 7> sales = week({"", "Sales", "", "", "", ""});
    EXPECT_EQ(sales[5], QStringLiteral("\r\n"));

    // A selected category is left out of the blocks, and so is a selected employee's name. An
    // employee alone leaves just the categories, without hours.
    EXPECT_EQ(week({"", "Sales", "Vacation", "", "", ""})[4],
              QStringLiteral("\r\n\r\nAnn Smith\r\n07:30\r\n\r\nBob Brown\r\nWhole day\r\n"));
    EXPECT_EQ(week({"", "Sales", "", "Smith", "Ann", "S1"})[4], QStringLiteral("\r\n\r\nVacation\r\n\r\nSick\r\n"));
    EXPECT_EQ(week({"", "Sales", "Sick", "Smith", "Ann", "S1"})[4], QStringLiteral("\r\n\r\n01:15\r\n"));
}

// The week runs from 27 February to 4 March. The record of 28 February, which the month leaves
// out, lands in column 1.
TEST_F(Zoomed, TheFirstWeekListsTheNeighbouringMonthsDaysToo) {
    const qint32 first = D(2000, 2, 27);
    const RecordMarks::Selection s{"", "Sales", "Vacation", "Smith", "Ann", "S1"};
    const auto captions =
        ZoomedRecords::BuildWeek(first, ZoomedRecords::Read(db.Db(), first, first + 6, s, true), s, kEnglish);
    EXPECT_EQ(captions[1], QStringLiteral("\r\n\r\n03:00\r\n"));
}

// Only the first day is passed; the last is six days later, 4 March, because 2000 has a 29
// February. The flag picks the words around the dates, and the month names come from the array,
// with January at index 0.
TEST(WeekTitle, NamesTheFirstAndLastDayInEitherLanguage) {
    const std::array<QString, 12> english = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    EXPECT_EQ(ZoomedRecords::WeekTitle(D(2000, 2, 27), true, english),
              QStringLiteral("Week of 27-Feb-2000 to 04-Mar-2000"));
    std::array<QString, 12> french = english;
    french[1] = QString::fromUtf8("févr.");
    french[2] = QStringLiteral("mars");
    EXPECT_EQ(ZoomedRecords::WeekTitle(D(2000, 2, 27), false, french),
              QString::fromUtf8("Semaine du 27-févr.-2000 au 04-mars-2000"));
}

}  // namespace
