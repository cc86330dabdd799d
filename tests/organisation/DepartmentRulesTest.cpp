/*
 * Checks the department rules on plain values, without a database or a window. An Entry holds the
 * texts of the boxes as typed; ValidateInformation judges it, Pack turns it into a Department with
 * trimmed names and numeric minimums, and the confirmation functions word it for the user. Names
 * and edits are compared by separate functions that differ in strictness: NameTaken ignores case
 * and outer blanks, while CompareWithLoaded notices both in a department name. The shared state is
 * G(), whose language selects the texts.
 */
#include <gtest/gtest.h>

#include <QList>

#include "core/ProgramState.h"
#include "organisation/DepartmentRules.h"

using namespace DepartmentRules;

namespace {

// Fills the boxes from position 0. Rows beyond kGroups are dropped, and boxes without a row keep
// the value a new Entry gives them.
Entry Boxes(const QString& department, const QList<std::pair<QString, QString>>& rows) {
    Entry e;
    e.department = department;
    for (int k = 0; k < rows.size() && k < kGroups; ++k) {
        e.groups[k] = rows[k].first;
        e.minimums[k] = rows[k].second;
    }
    return e;
}

class DepartmentRulesTest : public ::testing::Test {
protected:
    // The language is set after the reset, so the reset cannot undo it.
    void SetUp() override {
        G().Reset();
        G().gsLanguage = QStringLiteral("English");
    }
};

TEST_F(DepartmentRulesTest, ValidationRefusesAMissingNameOrMinimum) {
    struct Case {
        const char* label;
        Entry entry;
        bool passed;
        QString text;
        bool focusDepartment;
        int groupCount;
    };
    // A missing name is reported before the groups are looked at, so the first row expects a count
    // of 0 although "Cashiers" is filled in. Once the name is there, filled groups count even when
    // the entry is refused: A, B and C give 3 with two minimums missing.
    const QList<Case> cases = {
        {"empty name", Boxes("", {{"Cashiers", "2"}}), false, "You must specify a department name!", true, 0},
        {"blanks-only name", Boxes("   ", {}), false, "You must specify a department name!", true, 0},
        {"several minimums missing, one message", Boxes("Sales", {{"A", ""}, {"B", "1"}, {"C", ""}}), false,
         "You must specify a minimum number of employees required for each group!", false, 3},
        {"minimum beside an empty group plays no part", Boxes("Sales", {{"", "4"}, {"B", "1"}}), true, {}, false, 1},
        {"a blanks-only group is no group", Boxes("Sales", {{"   ", ""}, {"B", "1"}}), true, {}, false, 1},
        {"no group at all", Boxes("Sales", {}), true, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Validation v = ValidateInformation(c.entry);
        EXPECT_EQ(v.passed, c.passed);
        EXPECT_EQ(v.focusDepartment, c.focusDepartment);
        EXPECT_EQ(v.groupCount, c.groupCount);
        if (!c.passed) {
            ASSERT_TRUE(v.notice);
            EXPECT_EQ(v.notice->text, c.text);
            EXPECT_EQ(v.notice->title, "Data entry error!...");
            EXPECT_EQ(v.notice->seconds, 30);
        }
    }
}

TEST_F(DepartmentRulesTest, PackingStoresFilledGroupsFromTheFirstPositionTrimmed) {
    Entry e;
    e.department = "  Sales ";
    // The filled positions 1 and 4 must end up at 0 and 1, each with its own minimum.
    e.groups[1] = " Cashiers ";
    e.minimums[1] = "2";
    e.groups[4] = "Stock";
    // Seven digits, but the value is 32767, the largest a signed 16-bit field holds: the limit
    // applies to the value and not to the length of the text.
    e.minimums[4] = "0032767";
    e.groups[6] = "   ";  // blanks only: no group
    e.minimums[6] = "9";
    e.minimums[7] = "5";  // beside an empty group
    const std::optional<Department> d = Pack(e);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "Sales");
    EXPECT_EQ(d->groups[0], "Cashiers");
    EXPECT_EQ(d->minimums[0], 2);
    EXPECT_EQ(d->groups[1], "Stock");
    EXPECT_EQ(d->minimums[1], 32767);
    // The 9 and the 5 typed beside empty groups must not turn up in the unused positions.
    for (int k = 2; k < kGroups; ++k) {
        EXPECT_TRUE(d->groups[k].isEmpty()) << k;
        EXPECT_EQ(d->minimums[k], 0) << k;
    }
    EXPECT_EQ(d->GroupCount(), 2);
}

TEST_F(DepartmentRulesTest, MinimumsBeyondTheFieldAreCaughtBeforeAnyWrite) {
    // 32768 is one more than the field holds, and the twenty nines exceed even an unsigned 64-bit
    // integer, so a conversion that overflows must also end in a refusal.
    for (const char* bad : {"32768", "99999999999999999999", "12a", "-1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Pack(Boxes("Sales", {{"A", bad}})));
    }
    EXPECT_TRUE(Pack(Boxes("Sales", {{"A", "0"}})));
    EXPECT_TRUE(Pack(Boxes("Sales", {{"", "32768"}})));  // beside no group: never stored
}

TEST_F(DepartmentRulesTest, NamesAreUniqueWithoutRegardToCaseOrBlanks) {
    const std::vector<QString> year = {"SALES", "Shipping", "Émile"};
    EXPECT_TRUE(NameTaken(year, "  Sales "));
    EXPECT_TRUE(NameTaken(year, "émile"));
    EXPECT_FALSE(NameTaken(year, "Emile"));  // accents count
    EXPECT_FALSE(NameTaken(year, "Stock"));
    // A rename may keep its own name in another case; another department's name is refused.
    EXPECT_FALSE(NameTaken(year, "Sales", "SALES"));
    // The third argument exempts just the department's own entry in the list.
    EXPECT_TRUE(NameTaken(year, "shipping ", "SALES"));
}

TEST_F(DepartmentRulesTest, CreateConfirmationCountsTheGroupsOfTheClick) {
    struct Case {
        Entry entry;
        int count;
        QString english;
        QString french;
    };
    // The count passed in selects the wording: none, one group, or several. The texts show the
    // boxes untrimmed, so " Sales" gives two blanks after the colon, and an empty box gets no
    // line.
    const QList<Case> cases = {
        {Boxes("Sales", {}), 0, "Do you wish to create the following department?\r\n\r\nDepartment: Sales\r\n",
         QString::fromUtf8("Voulez-vous créer le département suivant?\r\n\r\nDépartement: Sales\r\n")},
        {Boxes(" Sales", {{"", ""}, {" Cashiers", "2"}}), 1,
         "Do you wish to create the following department and group?\r\n\r\nDepartment:  Sales\r\n"
         " -  Cashiers .... 2 min. staff\r\n",
         QString::fromUtf8("Voulez-vous créer le département et le groupe suivants?\r\n\r\nDépartement:  Sales\r\n"
                           " -  Cashiers .... 2 personnel min.\r\n")},
        {Boxes("Sales", {{"A", "1"}, {"B", "2"}}), 2,
         "Do you wish to create the following department and groups?\r\n\r\nDepartment: Sales\r\n"
         " - A .... 1 min. staff\r\n - B .... 2 min. staff\r\n",
         QString::fromUtf8("Voulez-vous créer le département et les groupes suivants?\r\n\r\nDépartement: Sales\r\n"
                           " - A .... 1 personnel min.\r\n - B .... 2 personnel min.\r\n")},
    };
    for (const Case& c : cases) {
        G().gsLanguage = "English";
        const Notice en = CreateConfirmation(c.entry, c.count);
        EXPECT_EQ(en.text, c.english);
        EXPECT_EQ(en.title, "Please confirm!...");
        EXPECT_EQ(en.buttons, 4);
        G().gsLanguage = "French";
        const Notice fr = CreateConfirmation(c.entry, c.count);
        EXPECT_EQ(fr.text, c.french);
        // The button set differs by language: 4 in English, 9 in French.
        EXPECT_EQ(fr.buttons, 9);
    }
}

TEST_F(DepartmentRulesTest, EditComparesEachBoxWithTheGroupLoadedAtItsPosition) {
    const std::array<QString, kGroups> loaded = {"A", "B", "C", "", "", "", "", ""};
    // Box by box against the loaded names: A is unchanged, blanks over B remove it, c over C
    // renames it, and New stands where nothing was loaded.
    Entry e = Boxes("Sales", {{"A", "1"}, {"  ", "1"}, {"c", "1"}, {"New", "1"}});
    const EditChanges c = CompareWithLoaded(e, "Sales", loaded);
    EXPECT_EQ(c.removed, std::vector<int>{1});  // blanks only: removed
    EXPECT_EQ(c.renamed, std::vector<int>{2});  // case counts; a new group at an empty position is neither
    EXPECT_FALSE(c.departmentRenamed);
    // One trailing blank makes it a rename, because the department name is compared as typed.
    e.department = "Sales ";
    EXPECT_TRUE(CompareWithLoaded(e, "Sales", loaded).departmentRenamed);
}

TEST_F(DepartmentRulesTest, EditConfirmationListsTheBoxesInBoxOrder) {
    // The empty second box is skipped without closing the gap in the Entry itself.
    const Notice n = EditConfirmation(Boxes("Sales", {{"A", "1"}, {"", ""}, {"C", "3"}}));
    EXPECT_EQ(n.text,
              "Proceed with the following modification(s)?\r\n\r\nDepartment: Sales\r\n - A .... 1 min. staff\r\n"
              " - C .... 3 min. staff\r\n");
    EXPECT_EQ(n.picture, 1);
}

}  // namespace
