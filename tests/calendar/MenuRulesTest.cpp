/*
 * Compares the menu rules with tables of expected results, without building a window or a menu.
 * The rule cases each feed seven flags into MenuRules::States, index the result by item name and
 * check it against three-valued expectations, so that "off" and "left alone" remain different
 * outcomes. The tree tests walk MenuTree once from top to bottom, which makes the order of its
 * entries part of what they check. They also tie the names used by the state rules and by the
 * initially disabled list back to that tree, and compare captions per language. No state is shared
 * between the tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "calendar/MenuRules.h"

namespace {

using MenuRules::MenuInputs;

// Turns the list from States into a map so that an expectation can look up its item by name. A
// name that comes twice is reported as a failure, and the map keeps the first of the two states,
// because emplace doesn't overwrite.
std::map<QString, MenuRules::MenuItemState> StatesByName(const MenuInputs& in) {
    std::map<QString, MenuRules::MenuItemState> m;
    for (const auto& s : MenuRules::States(in)) {
        // The emplace inside the macro is what fills the map, so this line can't be dropped as a
        // mere check. It has to be EXPECT_TRUE: the ASSERT macros return without a value, which
        // doesn't compile in a function that returns a map.
        EXPECT_TRUE(m.emplace(s.name, s).second) << "twice: " << s.name.toStdString();
    }
    return m;
}

// Expected state of one item: 1 on (enabled or shown), 0 off, -1 left alone.
struct Expect {
    // Converted with fromLatin1 before the lookup, so it has to match the rule's item name
    // exactly, case included.
    const char* item;
    // With -1 the state's optional must be empty. A rule that sets the item to false therefore
    // fails here, although both could look alike in a menu.
    int enabled;
    int visible;
};

// One call of the rules with the items to check afterwards. The list is partial: an item returned
// by States but not named here isn't checked, so a new rule needs its own rows. The text in "what"
// starts each failure message, which is how a failing case is found in the table.
struct RuleCase {
    const char* what;
    MenuInputs in;
    std::vector<Expect> expect;
};

// The flags are passed on by position, and all seven are bool, so swapping two of them still
// compiles and silently tests another case. Keep this order in step with the fields of MenuInputs.
MenuInputs Inputs(bool security, bool restricted, bool employee, bool category, bool absence, bool timeBanks,
                  bool zoomed) {
    return MenuInputs{security, restricted, employee, category, absence, timeBanks, zoomed};
}

// Empty because the cases need no set-up; the class just gives TEST_P its parameter type and the
// suite its name.
class MenuRule : public ::testing::TestWithParam<RuleCase> {};

// Runs once per RuleCase. Each expectation takes one of two routes: both columns at -1 mean the
// item must be missing from the result, otherwise it must be present and each column is compared
// by itself.
TEST_P(MenuRule, SetsEachItemFromRightsSelectionAndView) {
    const RuleCase& c = GetParam();
    const auto states = StatesByName(c.in);
    for (const Expect& e : c.expect) {
        const auto it = states.find(QString::fromLatin1(e.item));
        // Two -1 values ask for more than two empty optionals: States must not return the item at
        // all. The continue is needed because the code below dereferences the iterator, which is
        // the end iterator here.
        if (e.enabled == -1 && e.visible == -1) {
            EXPECT_TRUE(it == states.end()) << c.what << ": " << e.item << " should be left alone";
            continue;
        }
        // An ASSERT, since the next lines read through the iterator. A missing item ends this case
        // and skips its remaining rows, while the other cases still run as tests of their own.
        ASSERT_TRUE(it != states.end()) << c.what << ": " << e.item;
        // Reached with -1 when the rule sets just the other property. For example, mnuDatabase
        // with {-1, 1} must be present, have no enabled value and be visible.
        if (e.enabled == -1) {
            EXPECT_FALSE(it->second.enabled.has_value()) << c.what << ": " << e.item;
        } else {
            // Checked before the value is read, because dereferencing an empty optional is
            // undefined behaviour.
            ASSERT_TRUE(it->second.enabled.has_value()) << c.what << ": " << e.item;
            // The column is turned into a bool by comparing it with 1. For
            // mnuSecurityChangePassword with 0 in the first case, 0 == 1 gives false, so the
            // stored value must be false.
            EXPECT_EQ(*it->second.enabled, e.enabled == 1) << c.what << ": " << e.item;
        }
        // Same three-way check for visibility, independent of the enabled column, so one row can
        // state both.
        if (e.visible == -1) {
            EXPECT_FALSE(it->second.visible.has_value()) << c.what << ": " << e.item;
        } else {
            ASSERT_TRUE(it->second.visible.has_value()) << c.what << ": " << e.item;
            EXPECT_EQ(*it->second.visible, e.visible == 1) << c.what << ": " << e.item;
        }
    }
}

// Read the flags in the order security, restricted, employee, category, absence, timeBanks,
// zoomed. The administrator case has just the first and sixth set: time banks exist but no
// employee is chosen, so the global time bank statistics are on and the individual ones off. The
// restricted cases reverse this: items covering all employees go off and those for one employee
// stay on. In "category that is not an absence" the fifth flag is false, which turns off the
// absenteism cost by category but not the general one.
INSTANTIATE_TEST_SUITE_P(Cases, MenuRule,
                         ::testing::Values(RuleCase{"security off, nothing selected",
                                                    Inputs(false, false, false, false, false, false, false),
                                                    {{"mnuDatabase", -1, 1},
                                                     {"mnuFileUpdateFiscalYears", 1, -1},
                                                     {"mnuFileUpdateHolidays", 1, -1},
                                                     {"mnuFileUpdateEmployeeEntitlements", -1, -1},
                                                     {"mnuSecurityActivateDeactivate", 1, -1},
                                                     {"mnuSecurityChangePassword", 0, -1},
                                                     {"mnuSecurityUserAndPasswordsList", 1, -1},
                                                     {"mnuReportsGlobalReports", 1, -1},
                                                     {"mnuReportsIndividualReports", 0, -1},
                                                     {"mnuReportsEmployeeTimeBanks", 0, -1},
                                                     {"mnuReportsListsByCategory", 0, -1},
                                                     {"mnuReportsMonthlyReports", 0, -1},
                                                     {"mnuReportsExtractAll", 1, -1},
                                                     {"mnuHelpHowDoINetwork", -1, 1},
                                                     {"mnuHelpOverview", -1, -1},
                                                     {"mnuFileExit", -1, -1},
                                                     {"mnuReportsGlobalYTD", -1, -1}}},
                                           RuleCase{"administrator under security",
                                                    Inputs(true, false, false, false, false, true, false),
                                                    {{"mnuDatabase", -1, 1},
                                                     {"mnuFileUpdateCategories", 1, -1},
                                                     {"mnuSecurityActivateDeactivate", 1, -1},
                                                     {"mnuSecurityChangePassword", 1, -1},
                                                     {"mnuReportsEmployeeTimeBanks", 1, -1},
                                                     {"mnuReportsGlobalTimeBankStats", 1, -1},
                                                     {"mnuReportsIndividualTimeBankStats", 0, -1}}},
                                           RuleCase{"restricted user with his own employee",
                                                    Inputs(true, true, true, false, false, true, false),
                                                    {{"mnuDatabase", -1, 0},
                                                     {"mnuFileUpdateFiscalYears", 0, -1},
                                                     {"mnuFileUpdateDepartments", 0, -1},
                                                     {"mnuFileUpdateCategories", 0, -1},
                                                     {"mnuFileUpdateEmployees", 0, -1},
                                                     {"mnuFileUpdateHolidays", 0, -1},
                                                     {"mnuFileUpdateEmployeeEntitlements", 0, -1},
                                                     {"mnuSecurityActivateDeactivate", 0, -1},
                                                     {"mnuSecurityChangePassword", 1, -1},
                                                     {"mnuSecurityUserAndPasswordsList", 0, -1},
                                                     {"mnuReportsGlobalReports", 0, -1},
                                                     {"mnuReportsAbsenteismCost", 0, -1},
                                                     {"mnuReportsGlobalTimeBankStats", 0, -1},
                                                     {"mnuReportsGlobalAllTimeBankRecords", 0, -1},
                                                     {"mnuReportsGlobalAbsencesNotExcused", 0, -1},
                                                     {"mnuReportsExtractAll", 0, -1},
                                                     {"mnuReportsIndividualReports", 1, -1},
                                                     {"mnuReportsIndividualYTD", 1, -1},
                                                     {"mnuReportsIndividualTimeBankStats", 1, -1},
                                                     {"mnuReportsIndividualAbsenteismCost", 1, -1},
                                                     {"mnuReportsIndividualAbsencesNotExcused", 1, -1},
                                                     {"mnuHelpHowDoIUpdateFiscalYears", -1, 0},
                                                     {"mnuHelpHowDoIOtherDatabase", -1, 0},
                                                     {"mnuHelpHowDoIReports", -1, -1},
                                                     {"mnuHelpContactUs", -1, -1}}},
                                           RuleCase{"restricted user, category and month zoomed",
                                                    Inputs(true, true, true, true, true, false, true),
                                                    {{"mnuReportsListsByCategory", 1, -1},
                                                     {"mnuReportsSpecificCategoryALL", 0, -1},
                                                     {"mnuReportsSpecificCategoryEmployee", 1, -1},
                                                     {"mnuReportsMonthlyReports", 1, -1},
                                                     {"mnuReportsMonthlyListAllEmpl", 0, -1},
                                                     {"mnuReportsMonthlyListSpecificEmpl", 1, -1},
                                                     {"mnuReportsMtlyListAllEmplOneCateg", 0, -1},
                                                     {"mnuReportsMtlyListOneEmplOneCateg", 1, -1},
                                                     {"mnuReportsGlobalAbsenteismCostCateg", 0, -1}}},
                                           RuleCase{"unrestricted, category without employee",
                                                    Inputs(false, false, false, true, true, false, false),
                                                    {{"mnuReportsListsByCategory", 1, -1},
                                                     {"mnuReportsSpecificCategoryALL", 1, -1},
                                                     {"mnuReportsSpecificCategoryEmployee", 0, -1},
                                                     {"mnuReportsMtlyListAllEmplOneCateg", 1, -1},
                                                     {"mnuReportsMtlyListOneEmplOneCateg", 0, -1},
                                                     {"mnuReportsGlobalAbsenteismCostCateg", 1, -1},
                                                     {"mnuReportsMonthlyReports", 0, -1}}},
                                           RuleCase{"category that is not an absence",
                                                    Inputs(false, false, true, true, false, false, false),
                                                    {{"mnuReportsGlobalAbsenteismCostCateg", 0, -1},
                                                     {"mnuReportsAbsenteismCost", 1, -1},
                                                     {"mnuReportsIndividualAbsenteismCost", 1, -1}}},
                                           RuleCase{"month zoomed, unrestricted",
                                                    Inputs(false, false, false, false, false, false, true),
                                                    {{"mnuReportsMonthlyReports", 1, -1},
                                                     {"mnuReportsMonthlyListAllEmpl", 1, -1},
                                                     {"mnuReportsMonthlyListSpecificEmpl", 0, -1}}}));

// Walks the tree once and collects menus on the way, so a menu has to be listed before the items
// under it. Names go into one set for all levels: two items under different menus may not share a
// name either.
TEST(MenuTree, EveryItemHasAKnownParentAndAUniqueName) {
    std::set<std::string> names;
    std::set<std::string> menus;
    for (const auto& item : MenuRules::MenuTree()) {
        EXPECT_TRUE(names.insert(item.name).second) << item.name;
        if (item.kind == MenuRules::MenuKind::TopMenu) {
            // A top menu marks its missing parent with an empty string, not with null.
            // EXPECT_STREQ compares the characters; comparing the pointers would depend on how the
            // literals are stored.
            EXPECT_STREQ(item.parent, "");
            menus.insert(item.name);
        } else {
            // Just the menus met so far count as parents. An item listed ahead of its parent
            // fails, and so does one placed under a plain item, since plain items aren't added to
            // the set.
            EXPECT_TRUE(menus.count(item.parent) == 1) << item.name << " under " << item.parent;
            // Added after its own parent has been checked, so a submenu that names itself as
            // parent fails.
            if (item.kind == MenuRules::MenuKind::Submenu) {
                menus.insert(item.name);
            }
        }
    }
    // A rule for a misspelt item would otherwise go unnoticed, as it matches nothing in the tree.
    // Just the names returned for default inputs are covered here.
    for (const auto& s : MenuRules::States(MenuInputs{})) {
        EXPECT_TRUE(names.count(s.name.toStdString()) == 1) << s.name.toStdString();
    }
    // The same name check for the items that start out disabled; a name unknown to the tree would
    // disable nothing.
    for (const QString& n : MenuRules::InitiallyDisabled()) {
        EXPECT_TRUE(names.count(n.toStdString()) == 1) << n.toStdString();
    }
}

TEST(MenuTree, CaptionsInBothLanguagesAndBeforeTheFirstUpdate) {
    // The pointers are used after the loop that collects them, so MenuTree has to hand out entries
    // that stay in place. If it returned a temporary, they would dangle as soon as the loop ended.
    std::map<std::string, const MenuRules::MenuEntry*> byName;
    for (const auto& item : MenuRules::MenuTree()) {
        byName[item.name] = &item;
    }
    // The lookup uses at(), which throws for an unknown name and so fails the test, where
    // operator[] would insert a null pointer and dereference it. Security defaults to off, so just
    // the activate/deactivate checks pass it.
    auto caption = [&](const char* name, bool english, bool security = false) {
        return MenuRules::Caption(*byName.at(name), english, security);
    };
    EXPECT_EQ(caption("mnuFileExit", true), "&Quit");
    EXPECT_EQ(caption("mnuFileExit", false), "&Quitter");
    // The initial caption is a text of its own and not the English one: "E&xit" before the first
    // update, "&Quit" after it in English. The ampersand marks the shortcut letter, so its
    // position is part of the expected text.
    EXPECT_EQ(MenuRules::InitialCaption(*byName.at("mnuFileExit")), "E&xit");
    EXPECT_EQ(caption("mnuHelp", false), "A&ide");
    EXPECT_EQ(caption("mnuFilePrint", false), "Im&primer calendrier");
    EXPECT_EQ(caption("mnuHelpOverview", false), "Overview");
    // The two spaces before GLOBAL belong to the caption; the comparison is exact.
    EXPECT_EQ(caption("mnuReportsMonthlyListAllEmpl", true), "Monthly attendance records list -  GLOBAL");
    EXPECT_EQ(caption("mnuReportsEmployeeTimeBanks", false), QString::fromUtf8("«Banques de temps»"));
    EXPECT_EQ(caption("mnuViewSwitchLanguages", false), "Affichage en anglais");
    // The caption names what a click would do, not the present state: with security off it reads
    // "Activate", with security on "Deactivate".
    EXPECT_EQ(caption("mnuSecurityActivateDeactivate", true), "Activate");
    EXPECT_EQ(caption("mnuSecurityActivateDeactivate", true, true), "Deactivate");
    EXPECT_EQ(caption("mnuSecurityActivateDeactivate", false, true), QString::fromUtf8("Désactiver"));
    EXPECT_EQ(MenuRules::InitialCaption(*byName.at("mnuSecurityActivateDeactivate")), "Activate security");
    EXPECT_EQ(MenuRules::InitialCaption(*byName.at("mnuReportsGlobalTimeBankStats")),
              "Global <<Time Bank>> statistics");
    EXPECT_EQ(MenuRules::InitialCaption(*byName.at("mnuFileUpdateFiscalYears")),
              "Create/edit/remove/close fiscal years");
}

}  // namespace
