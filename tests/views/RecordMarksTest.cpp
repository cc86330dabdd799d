/*
 * Checks the path from a selection to what the year view shows: Read collects the dates and the
 * total of the matching records, Apply marks those dates in a YearGrid, and TotalText writes the
 * total. The fixture lays a 2026 grid and enters a small set of records, and MarkedCells turns the
 * grid back into a list to compare. An empty field in a selection sets no condition. The button
 * rules at the end depend on three flags and need neither database nor grid.
 */
#include <gtest/gtest.h>

#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "views/RecordMarks.h"
#include "views/YearGrid.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// 2026 starts on a Thursday; 1 March 2026 is a Sunday, so cell k of the March block (block 2)
// shows day k + 1.
constexpr int kMarch = 2 * YearGrid::kCellsPerBlock;

// GoogleTest builds a new fixture object for each test, so records and marks added in one test do
// not reach the next.
class Marks : public ::testing::Test {
protected:
    // The last record lies on 7 March 2026 but belongs to year 2027. Its cell, kMarch + 6, is in
    // the grid and would be marked if Read ignored the year.
    Marks() {
        Rows::FiscalYear(db.Db(), QStringLiteral("2026"), D(2026, 1, 1), D(2026, 12, 31));
        Rows::FiscalYear(db.Db(), QStringLiteral("2027"), D(2027, 1, 1), D(2027, 12, 31));
        grid.Lay(D(2026, 1, 1), D(2026, 12, 31));
        // Two records share 5 March: they give one mark, but both count. Ann's vacation is 7.5 +
        // 1.25 + 7.5 = 16.25 hours.
        Record("Sales", "Smith", "Ann", "S1", "Vacation", D(2026, 3, 5), 7.5f);
        Record("Sales", "Smith", "Ann", "S1", "Vacation", D(2026, 3, 5), 1.25f);
        Record("Sales", "Smith", "Ann", "S1", "Vacation", D(2026, 3, 6), 7.5f);
        Record("Sales", "Smith", "Ann", "S1", "Sick", D(2026, 3, 10), 3.5f);
        Record("Sales", "Brown", "Bob", "B1", "Vacation", D(2026, 3, 20), 4.0f);
        Record("Admin", "Adams", "Al", "A1", "Vacation", D(2026, 3, 21), 2.0f);
        // Same employee, other year.
        Record("Sales", "Smith", "Ann", "S1", "Vacation", D(2026, 3, 7), 7.5f, QStringLiteral("2027"));
    }

    void Record(const char* dept, const char* family, const char* first, const char* id, const char* category,
                qint32 date, float hours, const QString& year = QStringLiteral("2026")) {
        Rows::RecordRow r;
        r.year = year;
        r.department = QString::fromUtf8(dept);
        r.familyName = QString::fromUtf8(family);
        r.firstName = QString::fromUtf8(first);
        r.employeeId = QString::fromUtf8(id);
        r.category = QString::fromUtf8(category);
        r.date = date;
        r.timeEntered = hours;
        Rows::Record(db.Db(), r);
    }

    // Walks the cells upwards, so the expected lists must be in ascending order too.
    std::vector<int> MarkedCells() const {
        std::vector<int> cells;
        for (int i = 0; i < YearGrid::kCells; ++i) {
            if (grid.Cell(i).marked) {
                cells.push_back(i);
            }
        }
        return cells;
    }

    TempDatabase db;
    YearGrid grid;
};

TEST_F(Marks, MarksAndTotalFollowTheSelection) {
    struct Case {
        const char* what;
        RecordMarks::Selection selection;
        float hoursPerDay;
        std::vector<int> cells;
        QString total;
    };
    const QString y = QStringLiteral("2026");
    // At 7.5 hours a day, 16.25 hours is 2 days and 1.25 hours, written 2 days 01:15. With 0 hours
    // per day the same total stays in hours, 16:15. The last case finds nothing because Adams is
    // in Admin, not Sales, and gives the dashes even with 6 hours per day.
    const Case cases[] = {
        {"employee and category",
         {y, "Sales", "Vacation", "Smith", "Ann", "S1"},
         7.5f,
         {kMarch + 4, kMarch + 5},
         QStringLiteral("2 days 01:15")},
        {"employee with no hours per day",
         {y, "", "Vacation", "Smith", "Ann", "S1"},
         0.0f,
         {kMarch + 4, kMarch + 5},
         QStringLiteral("16:15")},
        {"employee, every category",
         {y, "", "", "Smith", "Ann", "S1"},
         0.0f,
         {kMarch + 4, kMarch + 5, kMarch + 9},
         QStringLiteral("19:45")},
        {"category, everybody",
         {y, "", "Vacation", "", "", ""},
         0.0f,
         {kMarch + 4, kMarch + 5, kMarch + 19, kMarch + 20},
         QStringLiteral("22:15")},
        {"category and department",
         {y, "Sales", "Vacation", "", "", ""},
         0.0f,
         {kMarch + 4, kMarch + 5, kMarch + 19},
         QStringLiteral("20:15")},
        {"nobody matches", {y, "Sales", "Vacation", "Adams", "Al", "A1"}, 6.0f, {}, QStringLiteral("   -------")},
    };
    for (const Case& c : cases) {
        const RecordMarks::Marks marks = RecordMarks::Read(db.Db(), c.selection);
        // The cases share one grid, so each Apply also has to drop the marks of the case before:
        // the fifth case must lose kMarch + 20, which the fourth one marked.
        RecordMarks::Apply(grid, marks.dates);
        EXPECT_EQ(MarkedCells(), c.cells) << c.what;
        EXPECT_EQ(RecordMarks::TotalText(marks.total, c.hoursPerDay, QStringLiteral("English")), c.total) << c.what;
    }
}

TEST_F(Marks, ReadingAgainRemovesTheMarksOfTheEarlierSelection) {
    RecordMarks::Apply(grid, RecordMarks::Read(db.Db(), {"2026", "", "Sick", "", "", ""}).dates);
    ASSERT_EQ(MarkedCells(), std::vector<int>{kMarch + 9});
    RecordMarks::Apply(grid, RecordMarks::Read(db.Db(), {"2026", "Admin", "", "", "", ""}).dates);
    EXPECT_EQ(MarkedCells(), std::vector<int>{kMarch + 20});
}

// 2 and -2 hours cancel out, so the total reads like no records at all while both dates are still
// marked. Dashes therefore do not prove that nothing was found.
TEST_F(Marks, RecordsThatAddUpToZeroAreMarkedWithoutATotal) {
    Record("Sales", "Zero", "Zoe", "Z1", "Time paid", D(2026, 4, 1), 2.0f);
    Record("Sales", "Zero", "Zoe", "Z1", "Time paid", D(2026, 4, 2), -2.0f);
    const RecordMarks::Marks marks = RecordMarks::Read(db.Db(), {"2026", "", "Time paid", "Zero", "Zoe", "Z1"});
    EXPECT_EQ(RecordMarks::Apply(grid, marks.dates), 2);
    EXPECT_EQ(RecordMarks::TotalText(marks.total, 7.5f, QStringLiteral("English")), QStringLiteral("   -------"));
}

// This grid starts on 6 March, so Ann's 5 March has no cell. Apply passes over it and returns the
// number it marked: 1, for 6 March.
TEST_F(Marks, DatesNoCellShowsAreSkipped) {
    YearGrid shortYear;
    shortYear.Lay(D(2026, 3, 6), D(2026, 3, 31));
    const RecordMarks::Marks marks = RecordMarks::Read(db.Db(), {"2026", "", "Vacation", "Smith", "Ann", "S1"});
    EXPECT_EQ(RecordMarks::Apply(shortYear, marks.dates), 1);
}

// An empty result would look like a selection without records and hide the failure.
TEST_F(Marks, AFailedReadIsAnErrorNotAnEmptyResult) {
    db.Db().Execute(QStringLiteral("DROP TABLE AttendanceRecords"));
    EXPECT_THROW(RecordMarks::Read(db.Db(), {"2026", "", "", "", "", ""}), DatabaseError);
}

TEST(RecordButtons, FollowTheTotalTheSelectionAndTheRights) {
    struct Case {
        bool totalShown, categoryAndEmployee, restricted;
        bool create, modify, remove, disableCancel;
    };
    // Create needs category and employee without the restriction; modify and remove need a shown
    // total as well. Cancel is disabled only in the case where all three flags are set.
    const Case cases[] = {
        {true, true, false, true, true, true, false},      {true, false, false, false, false, false, false},
        {true, true, true, false, false, false, true},     {false, true, false, true, false, false, false},
        {false, false, false, false, false, false, false}, {false, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        const auto b = RecordMarks::ButtonsAfterMarking(c.totalShown, c.categoryAndEmployee, c.restricted);
        const std::string at =
            std::to_string(c.totalShown) + std::to_string(c.categoryAndEmployee) + std::to_string(c.restricted);
        EXPECT_EQ(b.create, c.create) << at;
        EXPECT_EQ(b.modify, c.modify) << at;
        EXPECT_EQ(b.remove, c.remove) << at;
        EXPECT_EQ(b.disableCancel, c.disableCancel) << at;
    }
}

}  // namespace
