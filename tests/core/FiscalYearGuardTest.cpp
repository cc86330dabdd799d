/*
 * Checks the guard that lets a write through only if its fiscal year is open and its dates lie
 * within the year's stored days. The fixture stores an open 2024 and a closed 2023, and its helper
 * runs each check inside a short transaction of its own. A second connection changes the year
 * between checks to show that the guard reads the stored row each time. Require is the throwing
 * form, and its exception carries the same verdict.
 */
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/FiscalYearGuard.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using FiscalYearGuard::Refusal;
using FiscalYearGuard::Verdict;

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

class YearGuard : public ::testing::Test {
protected:
    void SetUp() override {
        Rows::FiscalYear(db.Db(), "FY2024", D(2024, 1, 1), D(2024, 12, 31));
        // The trailing false stores this year as closed, so its refusals below come from its state
        // and not from a missing row.
        Rows::FiscalYear(db.Db(), "FY2023", D(2023, 1, 1), D(2023, 12, 31), false);
    }
    Verdict CheckInTransaction(const QString& year, const std::vector<qint32>& dates) {
        // Check throws when no transaction is open. This one is not committed and ends on return,
        // once the verdict has been built, so the other connection can write between two checks.
        Transaction t(db.Db());
        return FiscalYearGuard::Check(db.Db(), year, dates);
    }

    // The test framework builds a new fixture for each test, so changes made to a year in one test
    // do not reach the next.
    TempDatabase db;
};

TEST_F(YearGuard, PassesAnOpenYearAndDatesWithinItsStoredDaysOnly) {
    struct Case {
        const char* what;
        QString year;
        std::vector<qint32> dates;
        Refusal refusal;
        qint32 outside;
    };
    // The year's state is judged before its dates, so a closed year with a stray date reports
    // YearClosed and leaves outsideDate at 0. An unknown name, or one in another case, is also
    // refused as closed. Among several stray dates the first in list order is reported: 1 January
    // 2025 comes before 1 June 2023 in the list and wins, though it is the later day.
    const Case cases[] = {
        {"open, no date", "FY2024", {}, Refusal::None, 0},
        {"its first and last day", "FY2024", {D(2024, 1, 1), D(2024, 12, 31)}, Refusal::None, 0},
        {"the day before its start", "FY2024", {D(2024, 3, 5), D(2023, 12, 31)}, Refusal::DateOutside, D(2023, 12, 31)},
        {"after its end", "FY2024", {D(2024, 6, 1), D(2025, 1, 1), D(2023, 6, 1)}, Refusal::DateOutside, D(2025, 1, 1)},
        {"closed, its dates fine", "FY2023", {D(2023, 5, 5)}, Refusal::YearClosed, 0},
        {"closed, with a date outside too", "FY2023", {D(2024, 5, 5)}, Refusal::YearClosed, 0},
        {"no such year", "FY2022", {}, Refusal::YearClosed, 0},
        {"the name in another case", "fy2024", {D(2024, 5, 5)}, Refusal::YearClosed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Verdict v = CheckInTransaction(c.year, c.dates);
        EXPECT_EQ(v.refusal, c.refusal);
        EXPECT_EQ(v.Passed(), c.refusal == Refusal::None);
        EXPECT_EQ(v.outsideDate, c.outside);
    }
    const Verdict outside = CheckInTransaction("FY2024", {D(2025, 2, 1)});
    EXPECT_EQ(outside.startDate, D(2024, 1, 1));
    EXPECT_EQ(outside.endDate, D(2024, 12, 31));
}

TEST_F(YearGuard, ReadsTheYearAsAnotherWorkstationLeftItAtTheWrite) {
    std::shared_ptr<Database> other = Database::Open(db.Path(), TempDatabase::Key());
    // Passing once before the change matters: a guard that kept this first reading would fail the
    // checks below.
    EXPECT_TRUE(CheckInTransaction("FY2024", {D(2024, 1, 10)}).Passed());

    other->Execute("UPDATE FiscalYear SET StartDate = ?, EndDate = ? WHERE FiscalYear = 'FY2024'",
                   {D(2024, 2, 1), D(2025, 1, 31)});
    // The same 10 January that has just passed now falls before the new start of 1 February.
    const Verdict moved = CheckInTransaction("FY2024", {D(2024, 1, 10)});
    EXPECT_EQ(moved.refusal, Refusal::DateOutside);
    EXPECT_EQ(moved.startDate, D(2024, 2, 1));
    EXPECT_EQ(moved.endDate, D(2025, 1, 31));
    EXPECT_TRUE(CheckInTransaction("FY2024", {D(2025, 1, 10)}).Passed());

    other->Execute("UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = 'FY2024'");
    // With no dates given, only the year's state can cause the refusal.
    EXPECT_EQ(CheckInTransaction("FY2024", {}).refusal, Refusal::YearClosed);
}

TEST_F(YearGuard, RequireThrowsTheVerdictAndACheckOutsideATransactionIsAFault) {
    {
        Transaction t(db.Db());
        EXPECT_NO_THROW(FiscalYearGuard::Require(db.Db(), "FY2024", {D(2024, 7, 1)}));
        try {
            FiscalYearGuard::Require(db.Db(), "FY2024", {D(2024, 7, 1), D(2025, 7, 1)});
            ADD_FAILURE() << "a date outside the year passed";
        } catch (const FiscalYearGuard::Refused& e) {
            EXPECT_EQ(e.TheVerdict().refusal, Refusal::DateOutside);
            EXPECT_EQ(e.TheVerdict().outsideDate, D(2025, 7, 1));
        }
    }
    // The block above has ended its transaction; were it still open, the next line would not test
    // a check made outside one.
    EXPECT_FALSE(db.Db().InTransaction());
    EXPECT_THROW(FiscalYearGuard::Check(db.Db(), "FY2024"), DatabaseError);
}

}  // namespace
