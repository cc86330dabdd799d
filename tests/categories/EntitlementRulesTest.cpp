/*
 * Checks the entitlement arithmetic and texts on their own, and then the store that writes the
 * results. Typed amounts become an Entry, Compute turns that into annual, carried and total hours,
 * and SplitHours takes stored hours back to days, hours and minutes. The texts and the save check
 * work from the same entry, where a blank box and a typed 0 mean different things. The store tests
 * use a temporary database and cover what a save does when the row, category, employee or year is
 * not as the caller assumed.
 */
#include <gtest/gtest.h>

#include "categories/EntitlementRules.h"
#include "categories/EntitlementStore.h"
#include "core/ProgramState.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using namespace EntitlementRules;

namespace {

class EntitlementRulesTest : public ::testing::Test {
protected:
    void SetUp() override { G().gsLanguage = QStringLiteral("English"); }
};

// Builds an entry as the window's boxes would give it, with amounts in the order days, hours,
// minutes. A balance counts as owed to the employee unless owedBy is set, but this looks at the
// balance's hours alone: a balance of days or minutes only leaves both flags false.
Entry Typed(Amounts entitlement, Amounts balance = {}, bool owedBy = false) {
    Entry e;
    e.entitlement = entitlement;
    e.balance = balance;
    e.owedBy = owedBy;
    e.owedTo = !owedBy && !balance.hours.isEmpty();
    return e;
}

TEST_F(EntitlementRulesTest, ConversionTable) {
    struct Case {
        const char* what;
        Entry entry;
        float hoursPerDay;
        // The floats are compared exactly. For 7 h 10 the annual value keeps the full fraction, 7
        // + 100 / 600, while the total is expected rounded to five decimals as 7.16667.
        float annual, carried, total;
        Amounts shown;  // the stored annual entitlement split back into the boxes
    } const cases[] = {
        {"40 h at 7.5 a day", Typed({"", "40", ""}), 7.5f, 40, 0, 40, {"5", "2", "30"}},
        {"5 days at 7.5", Typed({"5", "", ""}), 7.5f, 37.5f, 0, 37.5f, {"5", "0", "0"}},
        {"90 minutes", Typed({"", "", "90"}), 7.5f, 1.5f, 0, 1.5f, {"0", "1", "30"}},
        {"7 h 10", Typed({"", "7", "10"}), 0, 7 + static_cast<float>(10 * 10 / 600.0), 0, 7.16667f, {"0", "7", "10"}},
        {"irregular hours: days add nothing", Typed({"3", "8", ""}), 0, 8, 0, 8, {"0", "8", "0"}},
        {"owed BY 2 h on 40", Typed({"", "40", ""}, {"", "2", ""}, true), 0, 40, -2, 38, {"0", "40", "0"}},
    };
    for (const Case& c : cases) {
        const Computed v = Compute(c.entry, c.hoursPerDay);
        EXPECT_EQ(v.annual, c.annual) << c.what;
        EXPECT_EQ(v.carried, c.carried) << c.what;
        EXPECT_EQ(v.total, c.total) << c.what;
        // The annual value is split, not the total, so 40 hours with 2 owed still come back as 40.
        // At 7.5 a day, 40 hours give 5 days and 2.5 hours, shown as 5, 2 and 30.
        const Amounts back = SplitHours(v.annual, c.hoursPerDay);
        EXPECT_EQ(back.days, c.shown.days) << c.what;
        EXPECT_EQ(back.hours, c.shown.hours) << c.what;
        EXPECT_EQ(back.minutes, c.shown.minutes) << c.what;
    }
    EXPECT_EQ(SplitHours(-2, 0).hours, "2");  // the sign goes to the owed boxes
    // Here the total is split by the working day; without one, as in the next check, 1 - 3 = -2
    // hours is written with a minus sign around parentheses.
    EXPECT_EQ(TotalText(Typed({"", "40", ""}), 7.5f), "5 days 02:30");
    EXPECT_EQ(TotalText(Typed({"", "1", ""}, {"", "3", ""}, true), 0), "-(02:00)");
}

TEST_F(EntitlementRulesTest, ConfirmationTextTable) {
    // The text repeats the boxes as typed: 40 hours are not turned into days, blank boxes are left
    // out, and a typed 0 is listed. The balance line appears when the carried value is not zero,
    // and a negative one puts the amount in -( ).
    struct Case {
        const char* what;
        bool create;
        Entry entry;
        float carried;
        const char* english;
    } const cases[] = {
        {"create, hours only", true, Typed({"", "40", ""}), 0,
         "Add the following record to your database?\r\n\r\nEmployee:   Ann Adams\r\nCategory:   Training\r\n"
         "Annual entitlement:   40 hours"},
        {"modify, hidden 0 days", false, Typed({"0", "7", "10"}), 0,
         "Modify the following record as follows?\r\n\r\nEmployee:   Ann Adams\r\nCategory:   Training\r\n"
         "Annual entitlement:   0 days, 7 hours, 10 minutes"},
        {"balance owed by", true, Typed({"5", "", ""}, {"", "2", ""}, true), -2,
         "Add the following record to your database?\r\n\r\nEmployee:   Ann Adams\r\nCategory:   Training\r\n"
         "Annual entitlement:   5 days\r\nBalance carried forward:   -(2 hours)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfirmationText(c.create, "Ann", "Adams", "Training", c.entry, c.carried), c.english) << c.what;
    }
    // The language is read on each call, so switching it here is enough. SetUp puts English back
    // for the next test.
    G().gsLanguage = QStringLiteral("French");
    EXPECT_EQ(ConfirmationText(true, "Ann", "Adams", "Formation", Typed({"1", "2", "3"}), 0),
              QString::fromUtf8("Voulez-vous créer l'entrée suivante?\r\n\r\nEmployé:   Ann Adams\r\nCatégorie:   "
                                "Formation\r\nTemps alloué annuellement:   1 jours, 2 heures, 3 minutes"));
}

TEST_F(EntitlementRulesTest, SaveChecks) {
    // The balance has its direction set by Typed, so the refusal comes from the blank annual
    // entitlement.
    const Entry balanceOnly = Typed({"", "", ""}, {"", "2", ""});
    EXPECT_TRUE(CheckSave(balanceOnly, Compute(balanceOnly, 0), false, "Ann", "Adams", "Training").refused);
    Entry noOwedChoice = Typed({"", "8", ""}, {"", "2", ""});
    // Typed has marked the balance as owed to the employee, so the flag is taken back to leave
    // neither direction chosen.
    noOwedChoice.owedTo = false;
    const SaveCheck c = CheckSave(noOwedChoice, Compute(noOwedChoice, 0), false, "Ann", "Adams", "Training");
    EXPECT_TRUE(c.refused);
    EXPECT_TRUE(c.notice.text.startsWith("You must specify whether the BALANCE CARRIED FORWARD"));
    // Typed zeros are an answer where blanks are not, so this entry passes although its amounts
    // are nil, like those of the blank one.
    const Entry zeros = Typed({"0", "0", "0"}, {"0", "0", "0"});
    EXPECT_FALSE(CheckSave(zeros, Compute(zeros, 7.5f), true, "Ann", "Adams", "Training").refused);
}

class EntitlementStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        Rows::FiscalYear(t.Db(), "FY2026", 46023, 46387);
        // This year is seeded as closed, with the same employee in it, so the refusal for FY2025
        // is not caused by a missing person.
        Rows::FiscalYear(t.Db(), "FY2025", 45658, 46022, false);
        Rows::Employee(t.Db(), "FY2026", "Sales", "Adams", "Ann", "1");
        Rows::Employee(t.Db(), "FY2025", "Sales", "Adams", "Ann", "1");
        Rows::CategoryRow c;
        c.year = "FY2026";
        c.category = "Vacation";
        // A user-defined name replaces the category name wherever it is shown or saved, so
        // Vacation is addressed as Holidays in these tests. "N/A" stands for no such name, which
        // leaves Training under its own.
        c.userDefinedName = "Holidays";
        c.requireMonitoring = true;
        c.carryOver = true;
        Rows::Category(t.Db(), c);
        c.category = "Training";
        c.userDefinedName = "N/A";
        // The same row object is used again: monitoring stays on from above, while carry-over has
        // to be switched off.
        c.carryOver = false;
        Rows::Category(t.Db(), c);
        Rows::Category(t.Db(), "FY2026", "Meetings");
    }
    // Counts rows, so that a duplicate or a leftover shows up. It shares its name with the helper
    // namespace; Rows::Employee and the like still resolve, because a name before :: is never
    // looked up as a function.
    int Rows(const QString& category) {
        return t
            .Scalar("SELECT count(*) FROM EmployeeCategories WHERE FiscalYear = 'FY2026' AND Category = ?", {category})
            .toInt();
    }
    TempDatabase t;
    const EntitlementStore::Identity ann{"Sales", "Adams", "Ann", "1"};
    // Annual 40 with 2 owed by the employee makes 38. The values are given ready-made, so the
    // store is tested apart from Compute.
    const Computed forty{40, -2, 38};
};

TEST_F(EntitlementStoreTest, MonitoredCategoriesInTableOrderUnderTheirShownNames) {
    const auto all = EntitlementStore::ReadMonitoredCategories(t.Db(), "FY2026");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].shownName, "Holidays");
    EXPECT_TRUE(all[0].carryOver);
    EXPECT_EQ(all[1].shownName, "Training");
}

TEST_F(EntitlementStoreTest, CreateTakesTheCategorysCarryOverAndASecondCreateModifies) {
    using EntitlementStore::SaveResult;
    EXPECT_EQ(EntitlementStore::SaveEntitlement(t.Db(), "FY2026", ann, "Holidays", true, forty), SaveResult::Written);
    // The create flag is still set although the row now exists. The save has to succeed by
    // changing that row, which the count of 1 and the annual value of 16 confirm.
    EXPECT_EQ(EntitlementStore::SaveEntitlement(t.Db(), "FY2026", ann, "Holidays", true, {16, 0, 16}),
              SaveResult::Written);
    EXPECT_EQ(Rows("Holidays"), 1);
    // Identity and category are spelled in another case on purpose: the lookup must ignore case.
    const auto row = EntitlementStore::FindRow(t.Db(), "FY2026", {"SALES", "adams", "ann", "1"}, "holidays");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->annual, 16);
    EXPECT_EQ(t.Scalar("SELECT CarryOverAtYearEnd FROM EmployeeCategories WHERE Category = 'Holidays'").toInt(), 1);
    EXPECT_EQ(EntitlementStore::SaveEntitlement(t.Db(), "FY2026", ann, "Training", true, forty), SaveResult::Written);
    EXPECT_EQ(t.Scalar("SELECT CarryOverAtYearEnd FROM EmployeeCategories WHERE Category = 'Training'").toInt(), 0);
}

TEST_F(EntitlementStoreTest, SavesRefusedByWhatChangedMeanwhile) {
    using EntitlementStore::SaveResult;
    // With the create flag off a row must already exist, and Training has none yet.
    EXPECT_EQ(EntitlementStore::SaveEntitlement(t.Db(), "FY2026", ann, "Training", false, forty), SaveResult::RowGone);
    // A create needs both its category and its employee in the year; the two calls here each lack
    // one of them.
    EXPECT_EQ(EntitlementStore::SaveEntitlement(t.Db(), "FY2026", ann, "Gone", true, forty), SaveResult::SourceGone);
    EXPECT_EQ(
        EntitlementStore::SaveEntitlement(t.Db(), "FY2026", {"Sales", "Nobody", "N", "9"}, "Training", true, forty),
        SaveResult::SourceGone);
    // FY2025 has no Training category either, so this also fixes the order of the checks: the
    // closed year is reported first.
    EXPECT_EQ(EntitlementStore::SaveEntitlement(t.Db(), "FY2025", ann, "Training", true, forty),
              SaveResult::YearClosed);
    t.Db().Execute(
        "CREATE TEMP TRIGGER fail_add BEFORE INSERT ON EmployeeCategories BEGIN SELECT RAISE(ABORT, "
        "'disk full'); END");
    // A failing insert is thrown, not returned as a SaveResult, so callers have to handle both.
    // The trigger is created last, after the refusals that are told by their return value.
    EXPECT_THROW(EntitlementStore::SaveEntitlement(t.Db(), "FY2026", ann, "Training", true, forty), DatabaseError);
    // Neither the refusals nor the failed insert may leave a row behind.
    EXPECT_EQ(Rows("Training"), 0);
}

}  // namespace
