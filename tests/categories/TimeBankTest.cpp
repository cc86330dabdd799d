/*
 * Checks the time bank, which is kept as four attendance categories with English and French names.
 * The tests cover the names, the category rows added for a year, and the sums of recorded hours
 * for one employee or for all employees of a year. Records of both languages count toward the same
 * four sums, matched by exact name, while the employee is matched without regard to case. The
 * grouped sums must equal those computed one employee at a time, so a change to one query has to
 * be made in the other.
 */
#include <gtest/gtest.h>

#include "categories/TimeBank.h"
#include "core/ProgramState.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using namespace TimeBank;

namespace {

class TimeBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        Rows::FiscalYear(t.Db(), "FY2026", 46023, 46387);
        Rows::FiscalYear(t.Db(), "FY2025", 45658, 46022);
    }

    // One record of the year's employee Smith unless told otherwise.
    qint64 Record(const QString& category, float total, bool systemRestricted = true, const QString& family = "Smith",
                  const QString& year = "FY2026") {
        Rows::RecordRow r;
        r.year = year;
        r.department = "Sales";
        r.groupName = "North";
        r.familyName = family;
        r.firstName = "Ann";
        r.employeeId = "7";
        r.category = category;
        // The date is the same whatever year is passed, so it is the year field that keeps the
        // records of two years apart.
        r.date = 46100;
        r.timeEntered = total;
        r.systemRestricted = systemRestricted;
        const qint64 id = Rows::Record(t.Db(), r);
        // The total is written separately through the row id. That id is also returned, so that a
        // test can name the record to be left out of a sum.
        t.Db().Execute("UPDATE AttendanceRecords SET TotalTime = ? WHERE rowid = ?", {total, id});
        return id;
    }

    TempDatabase t;
    // Matches the defaults of Record; the group name is not part of the identity.
    const Identity smith{"Sales", "Smith", "Ann", "7"};
};

TEST_F(TimeBankTest, NamesOfBothLanguagesAndTheStoredSetsLanguage) {
    // The order accumulated, borrowed, claimed, paid is relied on where names and absence flags
    // are matched by index. The accents are part of the stored names and must stay as written. The
    // extra parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(FrenchNames().InOrder(),
              (std::array<QString, 4>{QString::fromUtf8("Temps accumulé"), QString::fromUtf8("Temps emprunté"),
                                      QString::fromUtf8("Temps réclâmé"), QString::fromUtf8("Temps payé")}));
    EXPECT_EQ(EnglishNames().claimed, "Time claimed");
    EXPECT_TRUE(IsEnglishSet("Time paid"));
    EXPECT_FALSE(IsEnglishSet(QString::fromUtf8("Temps payé")));
}

TEST_F(TimeBankTest, AddedCategoriesCarryTheirFlagsInTheChosenLanguage) {
    for (const bool english : {true, false}) {
        // Each language gets its own year, so that exactly four rows are found for each.
        const QString year = english ? "FY2026" : "FY2025";
        AddTimeBankCategories(t.Db(), year, english);
        const DatabaseResult r = t.Db().Query(
            "SELECT Category, UserDefinedName, RequireMonitoring, StandardEntitlement, CarryOverAtYearEnd, "
            "ConstitutesAnAbsence, SystemRestricted, RecordWasCloned FROM Categories WHERE FiscalYear = ? "
            "ORDER BY rowid",
            {year});
        ASSERT_EQ(r.rows.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(r.rows[i][0].toString(), NamesOf(english).InOrder()[i]);
            EXPECT_EQ(r.rows[i][1].toString(), "N/A");
            EXPECT_EQ(r.rows[i][2].toInt(), 0);
            EXPECT_EQ(r.rows[i][3].toDouble(), 0.0);
            EXPECT_EQ(r.rows[i][4].toInt(), 0);
            // The absence flag is the one that can differ between the four categories; it is taken
            // from the table at the same index as the name.
            EXPECT_EQ(r.rows[i][5].toInt(), kConstitutesAnAbsence[i] ? 1 : 0) << i;
            EXPECT_EQ(r.rows[i][6].toInt(), 1);
            EXPECT_EQ(r.rows[i][7].toInt(), 0);
        }
        EXPECT_EQ(FirstTimeBankCategory(t.Db(), year), NamesOf(english).accumulated);
    }
    // A year without time-bank categories gives an empty result, not an empty name.
    EXPECT_FALSE(FirstTimeBankCategory(t.Db(), "FY2024"));
}

TEST_F(TimeBankTest, SumsCountBothLanguagesExactNamesOnly) {
    Record("Time accumulated", 10);
    Record(QString::fromUtf8("Temps accumulé"), 2.5f);
    Record("Time borrowed", 1);
    Record(QString::fromUtf8("Temps réclâmé"), 3);
    Record("Time paid", 0.25f);
    // The 100s and 50s are far larger than the amounts that count, so a record let in by mistake
    // changes a sum plainly.
    Record("time paid", 100);                                 // another case: not a time-bank name
    Record(QString::fromUtf8("Temps reclame"), 100);          // accents count
    Record("Time accumulated", 50, true, "Jones");            // another employee
    Record("Time accumulated", 50, true, "Smith", "FY2025");  // another year
    Record("Vacation", 7.5f);

    const Sums s = TimeBankSums(t.Db(), "FY2026", smith);
    EXPECT_DOUBLE_EQ(s.accumulated, 12.5);
    EXPECT_DOUBLE_EQ(s.borrowed, 1);
    EXPECT_DOUBLE_EQ(s.claimed, 3);
    EXPECT_DOUBLE_EQ(s.paid, 0.25);
    // What is available is the accumulated time less the other three: 12.5 - 1 - 3 - 0.25 = 8.25.
    EXPECT_DOUBLE_EQ(s.Available(), 8.25);
    // The identity folds case through the collation.
    EXPECT_DOUBLE_EQ(TimeBankSums(t.Db(), "FY2026", {"SALES", "smith", "ann", "7"}).accumulated, 12.5);
    // An employee without records gives zero sums, not an error.
    EXPECT_DOUBLE_EQ(TimeBankSums(t.Db(), "FY2026", {"Sales", "Nobody", "Ann", "7"}).Available(), 0);
}

TEST_F(TimeBankTest, OptionsKeepOnlyMarkedRecordsAndLeaveOneOut) {
    Record("Time accumulated", 10);
    Record("Time accumulated", 4, false);
    const qint64 modified = Record("Time claimed", 3);
    Record("Time claimed", 1);

    // Without options both accumulated records count, 10 + 4. With them the unmarked 4 drops out,
    // and of the claimed 3 and 1 just the 1 remains.
    EXPECT_DOUBLE_EQ(TimeBankSums(t.Db(), "FY2026", smith).accumulated, 14);
    SumOptions options;
    options.onlySystemRestricted = true;
    options.leaveOutRecord = modified;
    const Sums s = TimeBankSums(t.Db(), "FY2026", smith, options);
    EXPECT_DOUBLE_EQ(s.accumulated, 10);
    EXPECT_DOUBLE_EQ(s.claimed, 1);
}

TEST_F(TimeBankTest, GroupedSumsEqualThePerEmployeeSums) {
    Record("Time accumulated", 10);
    Record("Time claimed", 0.33333f);
    Record(QString::fromUtf8("Temps payé"), 2, true, "Jones");
    Record("Time borrowed", 1, false, "Jones");
    Record("Time accumulated", 3, true, "Adams");
    // If the grouped query let in this other year, Adams would differ from the single sum of 3.
    Record("Time accumulated", 99, true, "Adams", "FY2025");

    for (const bool onlyMarked : {false, true}) {
        SumOptions options;
        options.onlySystemRestricted = onlyMarked;
        const std::vector<EmployeeSums> all = TimeBankSumsByEmployee(t.Db(), "FY2026", options);
        // All three employees have at least one marked record, so the count is the same in both
        // passes.
        ASSERT_EQ(all.size(), 3u);
        // Adams was recorded last but comes first, so the list is not in the order of recording.
        EXPECT_EQ(all[0].who.familyName, "Adams");
        for (const EmployeeSums& e : all) {
            const Sums one = TimeBankSums(t.Db(), "FY2026", e.who, options);
            // Compared exactly, without a tolerance: both ways must add up the same values, even
            // for 0.33333, which has no exact binary form.
            EXPECT_EQ(e.sums.accumulated, one.accumulated) << e.who.familyName.toStdString();
            EXPECT_EQ(e.sums.borrowed, one.borrowed);
            EXPECT_EQ(e.sums.claimed, one.claimed);
            EXPECT_EQ(e.sums.paid, one.paid);
        }
    }
}

}  // namespace
