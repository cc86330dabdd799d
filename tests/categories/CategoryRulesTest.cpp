/*
 * Pins the decision rules for attendance categories without opening a database: entries and stored
 * rows are built by hand, passed to the rule functions, and the returned values are compared.
 * Stored rows are first read back as a kind and a shown name, then typed entries go through name
 * cutting, validation and confirmation texts, and last the two are combined into an edit plan. The
 * one state shared by the tests is the global language, which selects the wording of the messages.
 */
#include <gtest/gtest.h>

#include "categories/CategoryRules.h"
#include "core/ProgramState.h"

using namespace CategoryRules;

namespace {

class CategoryRulesTest : public ::testing::Test {
protected:
    // Set again before each test, because the confirmations test switches the language to French
    // and leaves it there; without this, a later check on English text could fail depending on
    // test order.
    void SetUp() override { G().gsLanguage = QStringLiteral("English"); }
};

// The two carry-over answers are set as opposites, so an entry built here has always answered that
// question. A test of the unanswered case has to clear both flags itself.
Entry Standard(const QString& name, const QString& hours, bool carryYes = true) {
    Entry e;
    e.name = name;
    e.kind = Kind::Standard;
    e.hoursText = hours;
    e.carryYes = carryYes;
    e.carryNo = !carryYes;
    return e;
}

TEST_F(CategoryRulesTest, StoredRowsReadBackByKindAndShownName) {
    StoredCategory c{"Vacation", "Holidays", true, 0, false, true, false};
    EXPECT_EQ(c.ShownName(), "Holidays");
    EXPECT_TRUE(c.IsBuiltIn());
    EXPECT_EQ(c.EntitlementKind(), Kind::Individual);  // 0 standard hours read back as individual
    c.standardEntitlement = 80;
    EXPECT_EQ(c.EntitlementKind(), Kind::Standard);
    // The monitoring flag outranks the hours: 80 hours are still stored at this point, yet the
    // kind becomes None.
    c.requireMonitoring = false;
    EXPECT_EQ(c.EntitlementKind(), Kind::None);
    // "N/A" marks the absence of a name of its own, so the shown name falls back to the category
    // key.
    EXPECT_EQ((StoredCategory{"Training", "N/A"}).ShownName(), "Training");
}

TEST_F(CategoryRulesTest, StoredNameIsCutThenTrimmed) {
    EXPECT_EQ(StoredName("  vacation "), "vacation");
    // The order matters here: 34 letters, two blanks and "tail" are cut at 35 characters, which
    // leaves the letters and one blank, and the trim then removes that blank. Trimming first would
    // keep it at the end of the stored name.
    EXPECT_EQ(StoredName(QString(34, 'a') + "  tail"), QString(34, 'a'));
    EXPECT_EQ(StoredName(QString(40, 'b')), QString(35, 'b'));
}

TEST_F(CategoryRulesTest, ValidationRefusesInOrder) {
    struct Case {
        const char* what;
        Entry entry;
        const char* startOfText;  // nullptr: passes
        Focus focus;
    };
    Entry noName = Standard("   ", "40");
    // The hours are left empty as well as the kind, so the expected refusal about the kind shows
    // that it is checked before the hours.
    Entry noKind = Standard("Training", "");
    noKind.kind.reset();
    Entry noHours = Standard("Training", "");
    Entry noCarry = Standard("Training", "40");
    noCarry.carryYes = noCarry.carryNo = false;
    // An entry without entitlement passes with empty hours, so hours are demanded according to the
    // kind.
    Entry none;
    none.name = "Meetings";
    none.kind = Kind::None;
    none.carryNo = true;
    const Case cases[] = {
        {"blanks only", noName, "You must specify a Category Name!", Focus::Categories},
        {"no kind", noKind, "You must specify whether or not", Focus::Stay},
        {"no hours", noHours, "The button you have clicked", Focus::Hours},
        {"no carry-over", noCarry, "For categories of attendance involving", Focus::Stay},
        {"200 hours", Standard("Training", "200"), nullptr, Focus::Stay},
        {"no entitlement", none, nullptr, Focus::Stay},
    };
    for (const Case& c : cases) {
        const Validation v = ValidateInformation(c.entry);
        if (c.startOfText) {
            // Asserted rather than expected, since the next lines dereference the refusal and must
            // not run when it is empty.
            ASSERT_TRUE(v.refusal) << c.what;
            EXPECT_TRUE(v.refusal->text.startsWith(c.startOfText)) << c.what;
            EXPECT_EQ(v.refusal->title, "Data entry error!...");
            EXPECT_EQ(v.focus, c.focus) << c.what;
        } else {
            EXPECT_FALSE(v.refusal) << c.what;
            EXPECT_FALSE(v.question) << c.what;
        }
    }
    // The limit is inclusive: 200 hours pass silently in the table above, while 201 bring a
    // question instead of a refusal, so the user can still go on.
    const Validation high = ValidateInformation(Standard("Training", "201"));
    ASSERT_TRUE(high.question);
    EXPECT_EQ(high.question->buttons, 4);
    EXPECT_TRUE(high.question->text.startsWith("You have specified 201 hours"));
}

TEST_F(CategoryRulesTest, ConfirmationsListWhatWillBeWritten) {
    Entry none;
    // The outer blanks are deliberate: the expected text keeps them, so the confirmation shows the
    // name as typed and not its stored form. Its carry-over answer is not mentioned either,
    // because there is no entitlement to carry.
    none.name = " Meetings ";
    none.kind = Kind::None;
    none.carryNo = true;
    EXPECT_EQ(CreateConfirmation(none).text,
              "Do you wish to create the following category of attendance?\r\n\r\nCategory name:   Meetings "
              "\r\nAnnual entitlement:  Not applicable\r\n\r\n");
    EXPECT_EQ(EditConfirmation(Standard("Training", "40", false)).text,
              "Do you wish to proceed with the following modifications?\r\n\r\nCategory name:  Training\r\n"
              "Annual entitlement:  40 hours per year\r\n\r\nBalance at year-end IS NOT TO BE carried over in next "
              "fiscal year");
    // The language is read at each call, so the switch takes effect on the very next message.
    G().gsLanguage = QStringLiteral("French");
    none.name = "Réunions";
    const Notice french = CreateConfirmation(none);
    EXPECT_EQ(french.buttons, 9);
    EXPECT_EQ(french.text, QString::fromUtf8("Voulez-vous créer la catégorie d'absentéisme suivante?\r\n\r\nNom de la "
                                             "catégorie:  Réunions\r\nTemps alloué annuellement: Ne s'applique pas à "
                                             "cette catégorie\r\n\r\n"));
    EXPECT_TRUE(TimeBankConfirmation().text.contains(QString::fromUtf8("  - Temps réclâmé\r\n")));
}

// Stored kind x new kind x rows x rename: the steps the edit runs and the warning it asks.
TEST_F(CategoryRulesTest, EditPlanTable) {
    // Of the three stored rows only the standard one carries over at year-end. The carry-over step
    // in the table depends on how this differs from the entry's answer.
    const StoredCategory none{"Meetings", "N/A", false, 0, false, true, false};
    const StoredCategory individual{"Training", "N/A", true, 0, false, true, false};
    const StoredCategory standard{"Training", "N/A", true, 80, true, true, false};
    Entry toNone;
    toNone.name = "Training";
    toNone.kind = Kind::None;
    toNone.carryNo = true;
    Entry toIndividual;
    toIndividual.name = "Courses";
    toIndividual.kind = Kind::Individual;
    toIndividual.carryYes = true;

    struct Case {
        const char* what;
        StoredCategory stored;
        Entry entry;
        // Whether entitlement rows already exist for the category. With none there is nothing to
        // rename or convert, so the same edit from individual to standard only creates the missing
        // rows.
        bool rows;
        // newStandardHours, purgeDropped, createStandard, changeCarryOver, individualToStandard,
        // missingRowsOnly, purgeToIndividual, renameRows
        std::array<bool, 8> steps;
        Warning warning;
    };
    // Carry-over is a step of its own only when the answer changes and existing rows may need it.
    // Going from individual (no) to standard (yes) sets it when rows exist; without rows, the rows
    // are created with the new answer and the step stays off. Likewise, a purge to individual
    // needs no row rename, since no row is left to bear the old name.
    const Case cases[] = {
        {"80 to 120", standard, Standard("Training", "120"), true, {1, 0, 0, 0, 0, 0, 0, 0}, Warning::None},
        {"80 to 80", standard, Standard("Training", "80"), true, {0, 0, 0, 0, 0, 0, 0, 0}, Warning::None},
        {"standard dropped", standard, toNone, true, {0, 1, 0, 1, 0, 0, 0, 0}, Warning::EntitlementsDropped},
        {"none to standard renamed", none, Standard("Courses", "80"), false, {0, 0, 1, 0, 0, 0, 0, 0}, Warning::None},
        {"individual to standard",
         individual,
         Standard("Courses", "40"),
         true,
         {0, 0, 0, 1, 1, 0, 0, 1},
         Warning::IndividualToStandard},
        {"individual to standard, no rows",
         individual,
         Standard("Courses", "40"),
         false,
         {0, 0, 0, 0, 0, 1, 0, 0},
         Warning::None},
        {"standard to individual renamed",
         standard,
         toIndividual,
         true,
         {0, 0, 0, 0, 0, 0, 1, 0},
         Warning::StandardToIndividual},
        {"individual renamed", individual, toIndividual, true, {0, 0, 0, 1, 0, 0, 0, 1}, Warning::None},
    };
    for (const Case& c : cases) {
        const EditPlan p = PlanEdit(c.stored, "Training", c.entry, c.rows);
        // The order must match the one listed in the Case struct, as the arrays are compared by
        // position. Comparing all eight flags also catches a step that runs when it should not.
        const std::array<bool, 8> steps{
            p.newStandardHours,     p.purgeDropped,    p.createStandard,    p.changeCarryOver,
            p.individualToStandard, p.missingRowsOnly, p.purgeToIndividual, p.renameRows};
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_EQ(p.warning, c.warning) << c.what;
    }
    // A name differing only by outer blanks still runs the checks of a rename.
    EXPECT_TRUE(PlanEdit(standard, "Training", Standard("Training ", "80"), true).renameChecked);
}

}  // namespace
