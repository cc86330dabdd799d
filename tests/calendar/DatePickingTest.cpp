#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "calendar/CalendarVariables.h"
#include "calendar/DatePicking.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "records/AttendanceRecordChecks.h"
#include "views/YearGrid.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// Counts the checks in the order they ran and refuses the dates it is told to, at the check named.
class ScriptedChecks : public AttendanceRecordChecks {
public:
    ScriptedChecks(CalendarVariables& v, const YearGrid& grid) : v(v), grid(grid) {}
    void AreThereOtherRecordsOnThisDate() override { Run("others"); }
    void DoesEmployeeWorkOnThatDay() override { Run("works"); }
    void IsThisAHoliday() override { Run("holiday"); }
    void WillItAffectTheGroup() override { Run("group"); }

    QStringList log;
    QString refuseAt;
    qint32 refuseDate = 0;
    std::function<void()> during;

private:
    void Run(const char* check) {
        log << QString::fromLatin1(check);
        if (during) {
            during();
        }
        if (refuseAt == QLatin1String(check) && grid.Date(v.miClickedCell) == refuseDate) {
            v.miStopProcess = -1;
        }
    }
    CalendarVariables& v;
    const YearGrid& grid;
};

class Picking : public ::testing::Test {
protected:
    Picking() : checks(v, grid), picker(grid, v, dates, checks) {
        G().Reset();
        grid.Lay(D(2026, 1, 1), D(2026, 12, 31));
    }
    int Cell(qint32 date) const { return grid.FirstCellOf(date); }
    std::vector<qint32> List() const {
        std::vector<qint32> list;
        for (qint32 d : dates) {
            if (d == 0) {
                break;
            }
            list.push_back(d);
        }
        return list;
    }
    bool EndedByZeros() const {
        bool ended = false;
        for (qint32 d : dates) {
            if (d == 0) {
                ended = true;
            } else if (ended) {
                return false;
            }
        }
        return ended;
    }

    YearGrid grid;
    CalendarVariables v;
    DatePicker::SelectedDates dates{};
    ScriptedChecks checks;
    DatePicker picker;
};

TEST_F(Picking, CreateModeKeepsThePickedDatesAscending) {
    EXPECT_EQ(picker.Click(Cell(D(2026, 3, 5)), PickingMode::CreateRecords).outcome, DatePicker::Outcome::Picked);
    EXPECT_EQ(picker.Click(Cell(D(2026, 2, 2)), PickingMode::CreateRecords).outcome, DatePicker::Outcome::Picked);
    EXPECT_EQ(List(), (std::vector<qint32>{D(2026, 2, 2), D(2026, 3, 5)}));
    EXPECT_TRUE(EndedByZeros());
    EXPECT_TRUE(grid.Cell(Cell(D(2026, 3, 5))).picked);
    EXPECT_EQ(v.miDateClickRunning, 0);
    // Without a group the group check is not asked.
    EXPECT_EQ(checks.log, (QStringList{"others", "works", "holiday", "others", "works", "holiday"}));
}

TEST_F(Picking, ClickingAPickedDateUnpicksItWithoutAnyCheck) {
    picker.Click(Cell(D(2026, 3, 5)), PickingMode::CreateRecords);
    picker.Click(Cell(D(2026, 3, 9)), PickingMode::CreateRecords);
    checks.log.clear();
    const auto r = picker.Click(Cell(D(2026, 3, 5)), PickingMode::CreateRecords);
    EXPECT_EQ(r.outcome, DatePicker::Outcome::Unpicked);
    EXPECT_EQ(r.changedCells, std::vector<int>{Cell(D(2026, 3, 5))});
    EXPECT_TRUE(checks.log.isEmpty());
    EXPECT_EQ(List(), std::vector<qint32>{D(2026, 3, 9)});
    EXPECT_FALSE(grid.Cell(Cell(D(2026, 3, 5))).picked);
}

TEST_F(Picking, ARefusedDateStaysUnpickedAndTheEarlierPicksStay) {
    G().gsGroupName = QStringLiteral("Floor");
    G().giConstitutesAnAbsence = -1;
    picker.Click(Cell(D(2026, 1, 12)), PickingMode::CreateRecords);
    struct Case {
        const char* at;
        QStringList ran;
    };
    const Case cases[] = {
        {"others", {"others"}},
        {"works", {"others", "works"}},
        {"holiday", {"others", "works", "holiday"}},
        {"group", {"others", "works", "holiday", "group"}},
    };
    for (const Case& c : cases) {
        checks.log.clear();
        checks.refuseAt = QString::fromLatin1(c.at);
        checks.refuseDate = D(2026, 6, 1);
        const auto r = picker.Click(Cell(D(2026, 6, 1)), PickingMode::CreateRecords);
        EXPECT_EQ(r.outcome, DatePicker::Outcome::Refused) << c.at;
        EXPECT_EQ(checks.log, c.ran) << c.at;
        EXPECT_FALSE(grid.Cell(Cell(D(2026, 6, 1))).picked) << c.at;
        EXPECT_EQ(List(), std::vector<qint32>{D(2026, 1, 12)}) << c.at;
        EXPECT_EQ(v.miStopProcess, 0) << c.at;
        EXPECT_EQ(v.miDateClickRunning, 0) << c.at;
    }
}

TEST_F(Picking, TheGroupCheckRunsOnlyForAnAbsenceOfAnEmployeeInAGroup) {
    struct Case {
        QString group;
        qint16 absence;
        bool asked;
    };
    const Case cases[] = {{"Floor", -1, true}, {"Floor", 0, false}, {"", -1, false}};
    for (const Case& c : cases) {
        G().gsGroupName = c.group;
        G().giConstitutesAnAbsence = c.absence;
        checks.log.clear();
        const int cell = Cell(D(2026, 7, 1));
        picker.Click(cell, PickingMode::CreateRecords);
        EXPECT_EQ(checks.log.contains("group"), c.asked) << c.group.toStdString() << c.absence;
        picker.Click(cell, PickingMode::CreateRecords);  // unpick again
    }
}

TEST_F(Picking, AClickWhileTheChecksOfAnotherWaitIsDropped) {
    const int other = Cell(D(2026, 5, 2));
    DatePicker::Outcome nested = DatePicker::Outcome::Picked;
    checks.during = [&] {
        nested = picker.Click(other, PickingMode::CreateRecords).outcome;
        checks.during = nullptr;
    };
    picker.Click(Cell(D(2026, 5, 1)), PickingMode::CreateRecords);
    EXPECT_EQ(nested, DatePicker::Outcome::Ignored);
    EXPECT_EQ(List(), std::vector<qint32>{D(2026, 5, 1)});
}

TEST_F(Picking, ModifyModePicksOneMarkedDate) {
    const int marked1 = Cell(D(2026, 4, 14));
    const int marked2 = Cell(D(2026, 4, 20));
    grid.Cell(marked1).marked = true;
    grid.Cell(marked2).marked = true;

    EXPECT_EQ(picker.Click(Cell(D(2026, 4, 15)), PickingMode::ModifyRecords).outcome, DatePicker::Outcome::Ignored);
    EXPECT_EQ(dates[0], 0);

    picker.Click(marked1, PickingMode::ModifyRecords);
    EXPECT_EQ(dates[0], D(2026, 4, 14));
    const auto moved = picker.Click(marked2, PickingMode::ModifyRecords);
    EXPECT_EQ(dates[0], D(2026, 4, 20));
    EXPECT_FALSE(grid.Cell(marked1).picked);
    EXPECT_TRUE(grid.Cell(marked2).picked);
    EXPECT_EQ(moved.changedCells, (std::vector<int>{marked1, marked2}));

    EXPECT_EQ(picker.Click(marked2, PickingMode::ModifyRecords).outcome, DatePicker::Outcome::Unpicked);
    EXPECT_EQ(dates[0], 0);
    EXPECT_FALSE(grid.Cell(marked2).picked);
    EXPECT_TRUE(checks.log.isEmpty());
}

TEST_F(Picking, RemoveModeCoversAMarkedDateOnce) {
    const int marked = Cell(D(2026, 9, 9));
    grid.Cell(marked).marked = true;
    EXPECT_EQ(picker.Click(Cell(D(2026, 9, 10)), PickingMode::RemoveRecords).outcome, DatePicker::Outcome::Ignored);
    EXPECT_EQ(picker.Click(marked, PickingMode::RemoveRecords).outcome, DatePicker::Outcome::Covered);
    EXPECT_TRUE(grid.Cell(marked).covered);
    EXPECT_EQ(picker.Click(marked, PickingMode::RemoveRecords).outcome, DatePicker::Outcome::Ignored);
    EXPECT_EQ(v.miRemoveMarks, 1);
}

TEST_F(Picking, PlainSelectionAndHolidayMode) {
    const int cell = Cell(D(2026, 10, 31));
    EXPECT_EQ(picker.Click(cell, PickingMode::None).outcome, DatePicker::Outcome::Selected);
    EXPECT_EQ(G().glSelectedDate, D(2026, 10, 31));
    EXPECT_EQ(G().giSelectedCell, cell);
    const auto holiday = picker.Click(Cell(D(2026, 12, 25)), PickingMode::Holidays);
    EXPECT_EQ(holiday.outcome, DatePicker::Outcome::Holiday);
    EXPECT_EQ(holiday.date, D(2026, 12, 25));
    EXPECT_EQ(G().glSelectedDate, D(2026, 10, 31));
}

TEST_F(Picking, ACellWithoutADateIgnoresTheClickInEveryMode) {
    const int empty = 0;  // January 2026 starts on a Thursday: cells 0 to 3 are empty
    ASSERT_EQ(grid.Date(empty), 0);
    grid.Cell(empty).marked = true;
    for (PickingMode mode : {PickingMode::None, PickingMode::CreateRecords, PickingMode::ModifyRecords,
                             PickingMode::RemoveRecords, PickingMode::Holidays}) {
        EXPECT_EQ(picker.Click(empty, mode).outcome, DatePicker::Outcome::Ignored);
    }
    EXPECT_EQ(G().glSelectedDate, 0);
    EXPECT_EQ(v.miRemoveMarks, 0);
    EXPECT_TRUE(checks.log.isEmpty());
}

TEST_F(Picking, EveryClickIsHeldWhileAllProceduresAre) {
    v.miExitAllProcedures = -1;
    EXPECT_EQ(picker.Click(Cell(D(2026, 3, 3)), PickingMode::CreateRecords).outcome, DatePicker::Outcome::Ignored);
    EXPECT_TRUE(List().empty());
}

TEST(PickedDates, AFullLeapYearStillEndsWithZero) {
    YearGrid grid;
    grid.Lay(DateSerial(2028, 1, 1), DateSerial(2028, 12, 31));
    for (int i = 0; i < YearGrid::kCells; ++i) {
        grid.Cell(i).picked = grid.Cell(i).date != 0;
    }
    DatePicker::SelectedDates dates{};
    dates.fill(7);
    DatePicker::RebuildSelectedDates(grid, dates);
    EXPECT_EQ(dates[0], DateSerial(2028, 1, 1));
    EXPECT_EQ(dates[365], DateSerial(2028, 12, 31));
    EXPECT_EQ(dates[366], 0);
}

}  // namespace
