/*
 * Checks the entry rules without any window: ValidateInformation gets a scripted asker in place of
 * message boxes, and the parsing, formatting and message functions are called directly. Tests of a
 * whole entry start from one complete entry and spoil or extend it, so a refusal can be traced to
 * that change. The fiscal year and the language of the texts sit in global state behind G(), which
 * the fixture resets before each test.
 */
#include <gtest/gtest.h>

#include <QList>

#include "core/ProgramState.h"
#include "organisation/EmployeeRules.h"

using namespace EmployeeRules;

namespace {

// An entry that passes ValidateInformation without a single message. A table case therefore fails
// only through its own change.
Entry Complete() {
    Entry e;
    e.listDepartment = "Sales";
    e.familyName = "Doe";
    e.firstName = "Jane";
    e.employeeId = "17";
    e.hours = "7";
    e.minutes = "30";
    // The list begins with Sunday: false, five times true, false reads as Monday to Friday, which
    // the confirmation test expects as "Mon, Tue, Wed, Thu, Fri".
    e.days = {false, true, true, true, true, true, false};
    return e;
}

// Answers questions in turn and notes every text shown.
struct Answers {
    QList<qint16> replies;
    QStringList shown;
    // The returned function keeps a pointer to this object, so the Answers must outlive it. The
    // texts collect in shown and can be checked after the call.
    Asker Ask() {
        return [this](const Notice& n) -> qint16 {
            shown << n.text;
            // Once the script is used up the answer is 1, neither Yes (6) nor No (7). Cases whose
            // messages merely inform can thus leave replies empty.
            return replies.isEmpty() ? qint16(1) : replies.takeFirst();
        };
    }
};

class EmployeeRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left behind, such as the French set below. It has to come
        // before the two assignments, which supply the values the rules start from.
        G().Reset();
        G().gsLanguage = QStringLiteral("English");
        G().gsFiscalYear = QStringLiteral("FY2026");
    }
};

TEST_F(EmployeeRulesTest, ChecksRunInTheirOrderAndStopAtTheFirstRefusal) {
    struct Case {
        const char* label;
        std::function<void(Entry&)> change;
        QList<qint16> replies;
        bool passed;
        QString firstText;  // prefix of the first message, "" for none
        // Where the caller should put the cursor. Stay goes with a pass as well as with refusals
        // that point to no box, so passed has to be checked too.
        Focus focus;
    };
    const QList<Case> cases = {
        {"no department, whatever else is missing",
         [](Entry& e) { e = Entry{}; },
         {},
         false,
         QString::fromUtf8("You must select a department"),
         Focus::Stay},
        {"group question, Yes goes back",
         [](Entry& e) {
             // Two groups are listed and none is chosen, which raises the question. The family
             // name is emptied as well: ending with Stay instead of FamilyName proves that the
             // group question comes first and that Yes stops there.
             e.groupsListed = 2;
             e.familyName.clear();
         },
         {6},
         false,
         "The selected department (Sales) is divided into groups.",
         Focus::Stay},
        {"group question, No goes on to the names",
         [](Entry& e) {
             // Here No (7) lets the check go on, and the blank name is refused next, taking the
             // reply 1. A name of blanks counts as missing.
             e.groupsListed = 2;
             e.familyName = "  ";
         },
         {7, 1},
         false,
         "The selected department",
         Focus::FamilyName},
        {"first name of blanks",
         [](Entry& e) { e.firstName = " "; },
         {},
         false,
         "You must specify a first name!",
         Focus::FirstName},
        {"ID",
         [](Entry& e) { e.employeeId.clear(); },
         {},
         false,
         "You must specify an employee ID!",
         Focus::EmployeeId},
        {"no hours",
         [](Entry& e) {
             // Both boxes must be empty for this refusal. If one is filled, the other is completed
             // with "00", as the next test shows.
             e.hours.clear();
             e.minutes.clear();
         },
         {},
         false,
         "You did not specify the number of hours",
         Focus::Hours},
        {"irregular hours need no boxes",
         [](Entry& e) {
             e.hours.clear();
             e.minutes.clear();
             e.irregularHours = true;
         },
         {},
         true,
         "",
         Focus::Stay},
        {"12 hours pass", [](Entry& e) { e.hours = "12"; }, {}, true, "", Focus::Stay},
        {"13 hours ask, No goes back",
         [](Entry& e) { e.hours = "13"; },
         {7},
         false,
         "This is none of my business",
         Focus::Stay},
        {"13 hours ask, Yes goes on",
         [](Entry& e) { e.hours = "13"; },
         {6},
         true,
         "This is none of my business",
         Focus::Stay},
        {"no working day",
         [](Entry& e) { e.days = {}; },
         {},
         false,
         "You did not specify the days of the week",
         Focus::Stay},
        {"irregular days",
         [](Entry& e) {
             e.days = {};
             e.irregularWeeks = true;
         },
         {},
         true,
         "",
         Focus::Stay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Entry e = Complete();
        c.change(e);
        Answers answers;
        answers.replies = c.replies;
        const Validation v = ValidateInformation(e, answers.Ask());
        EXPECT_EQ(v.passed, c.passed);
        EXPECT_EQ(v.focus, c.focus);
        // An empty prefix demands silence, so a passing case also proves that no question was
        // asked.
        if (c.firstText.isEmpty()) {
            EXPECT_TRUE(answers.shown.isEmpty());
        } else {
            // Must be an ASSERT: it leaves the test before shown[0] is read from an empty list.
            ASSERT_FALSE(answers.shown.isEmpty());
            EXPECT_TRUE(answers.shown[0].startsWith(c.firstText)) << answers.shown[0].toStdString();
        }
    }
}

// ValidateInformation changes the entry it is given. An empty box beside a filled one becomes "00"
// and a single digit gets a leading zero, but "0" and "0" stay as typed and pass as zero hours.
TEST_F(EmployeeRulesTest, HoursAndMinutesAreCompletedBeforeTheQuestionsAndStored) {
    struct Case {
        QString hours, minutes;
        QString shownHours, shownMinutes;
        float stored;
    };
    // Minutes are stored as a fraction of an hour: "7" and "5" become 7 + 5/60 = 7.08333, "10" and
    // "45" become 10.75.
    const QList<Case> cases = {
        {"8", "", "08", "00", 8.0f},      {"", "30", "00", "30", 0.5f},     {"0", "0", "0", "0", 0.0f},
        {"7", "5", "07", "05", 7.08333f}, {"10", "45", "10", "45", 10.75f},
    };
    for (const Case& c : cases) {
        Entry e = Complete();
        e.hours = c.hours;
        e.minutes = c.minutes;
        Answers answers;
        ASSERT_TRUE(ValidateInformation(e, answers.Ask()).passed);
        EXPECT_EQ(e.hours, c.shownHours);
        EXPECT_EQ(e.minutes, c.shownMinutes);
        EXPECT_NEAR(HoursPerWorkingDay(e), c.stored, 0.00001f);
    }
    Entry irregular = Complete();
    irregular.irregularHours = true;
    // The flag outweighs the boxes, which still hold 7 and 30.
    EXPECT_EQ(HoursPerWorkingDay(irregular), 0.0f);
    // These limits are separate from the question asked at 13 hours: 23 and 59 are the largest
    // values let through, and an empty minutes box is not too large.
    EXPECT_TRUE(HoursTooLarge("24"));
    EXPECT_FALSE(HoursTooLarge("23"));
    EXPECT_TRUE(MinutesTooLarge("60"));
    EXPECT_FALSE(MinutesTooLarge("59"));
    EXPECT_FALSE(MinutesTooLarge(""));
}

TEST_F(EmployeeRulesTest, TheRateIsANumberOrNothingIsWritten) {
    EXPECT_EQ(ParseHourlyRate("", false), 0.0);
    EXPECT_EQ(ParseHourlyRate("12.5", false), 12.5);
    EXPECT_EQ(ParseHourlyRate(".5", false), 0.5);
    // The second argument decides whether the text "$0.00" is read as zero or refused. An empty
    // box gives zero even with false.
    EXPECT_EQ(ParseHourlyRate("$0.00", true), 0.0);
    EXPECT_FALSE(ParseHourlyRate("$0.00", false));
    for (const char* bad : {"1.2.3", "12a", "-1", "99999999999999999999"}) {
        EXPECT_FALSE(ParseHourlyRate(bad, true)) << bad;
    }
    EXPECT_EQ(FormatRate(12.5), "$12.50");
    // Two digits before the point are a minimum, not a limit: 7 becomes "$07.00", while 123.456
    // keeps its three digits and is rounded to "$123.46".
    EXPECT_EQ(FormatRate(7), "$07.00");
    EXPECT_EQ(FormatRate(0), "$00.00");
    EXPECT_EQ(FormatRate(123.456), "$123.46");
}

TEST_F(EmployeeRulesTest, TheConfirmationSummarisesTheEntries) {
    Entry e = Complete();
    e.listGroup = "Cashiers";
    // Already padded, as ValidateInformation would leave it, because that step is not run here and
    // the text shows 07:30.
    e.hours = "07";
    e.hourlyRate = "12.5";
    EXPECT_EQ(CreateConfirmation(e).text,
              "Add the following employee to your database?\r\n\r\nEmployee name and ID:   Jane Doe, 17\r\n"
              "Department:   Sales\r\nGroup:   Cashiers\r\nHours per working day:   07:30\r\n"
              "Weekly schedule:   Mon, Tue, Wed, Thu, Fri\r\nHourly rate:   $12.50");
    // Without a group its line disappears altogether, whereas an empty rate keeps its line with a
    // text of its own. The two irregular flags replace the hours and days although both are still
    // filled in.
    e.listGroup.clear();
    e.irregularHours = true;
    e.irregularWeeks = true;
    e.hourlyRate.clear();
    G().gsLanguage = "French";
    EXPECT_EQ(
        EditConfirmation(e).text,
        QString::fromUtf8("Souhaitez-vous conclure les modifications suivantes?\r\n\r\nNom de l'employé et No.:   "
                          "Jane Doe, 17\r\nDépartement:   Sales\r\nHeures de travail par jour:   CET EMPLOYÉ "
                          "TRAVAILLE DES HEURES IRRÉGULIÈRES\r\nSemaine de travail:   CET EMPLOYÉ A UN HORAIRE "
                          "IRRÉGULIER\r\nTarif horaire:   AUCUN TARIF HORAIRE SPÉCIFIÉ"));
    EXPECT_EQ(EditConfirmation(e).title, "Veuillez confirmer:");
}

TEST_F(EmployeeRulesTest, TheCreationsReportNamesTheAccountWhenOneWasMade) {
    EXPECT_EQ(EmployeeAdded({}, {}).text, "The new employee record has been added to your database!");
    EXPECT_EQ(EmployeeAdded("JDOE", "X7K2P9QA").text,
              "The new employee record has been added to your database!\r\n\r\nPlease note that the following user ID "
              "and password have been assigned to this employee:\r\n\r\nUser ID: JDOE   Password: X7K2P9QA");
    EXPECT_EQ(AccountNotAssigned(19, "constraint failed").text,
              "The new employee record has been added to your database, but no user ID and password could be "
              "assigned to this employee:\r\n\r\n19: constraint failed");
    EXPECT_EQ(StopEntitlements(2, Complete()).seconds, 0);
}

}  // namespace
