/*
 * Tests the checks made before attendance records are written: whether the annual entitlement
 * covers the time needed, and whether the time bank covers time that is claimed, paid or borrowed.
 * Each check receives a RecordWriteState with the time needed and answers in its miOkToProceed,
 * where -1 means go on. The helpers Entitlement and TimeBank run their two steps in the required
 * order, the first step fetching the figures that the second one judges. Rows come from a
 * temporary database, message answers are queued in advance, and a scripted object takes the place
 * of the entitlements window.
 */
#include <gtest/gtest.h>

#include "categories/EntitlementsDoor.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "records/WriteChecks.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

qint32 D(int m, int d) {
    return DateSerial(2026, m, d);
}

// Takes the place of the entitlements window: it keeps each request for inspection and returns
// whatever result the test has set.
class ScriptedEntitlements : public EntitlementsDoor {
public:
    EntitlementResult ShowEntitlements(const EntitlementRequest& r) override {
        requests.push_back(r);
        return result;
    }
    std::vector<EntitlementRequest> requests;
    // As built by default it stands for a window left without saving. A test that wants a saved
    // total assigns one first.
    EntitlementResult result;
};

class WriteCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramState& g = G();
        g.gsLanguage = "English";
        g.gsFiscalYear = "2026";
        g.gsDepartment = "Sales";
        g.gsFamilyName = "Smith";
        g.gsFirstName = "Ann";
        g.gsEmployeeID = "S1";
        g.gsCategory = "Vacation";
        // With 0 hours per working day the amounts are shown as plain hours and minutes; a value
        // such as 7.5 splits them into days as well.
        g.gsngHoursPerWorkingDay = 0;
        auto door = std::make_unique<ScriptedEntitlements>();
        // The plain pointer is taken before the move, which leaves door empty. From then on
        // services owns the object and the pointer only observes it.
        entitlements = door.get();
        services.SetEntitlementsDoor(std::move(door));
    }
    // The date is March 5, 2026 whatever year is passed, so a row for 2025 differs by its year
    // column and not by its date. The time bank tests pass true for timeBank to mark their rows.
    qint64 Record(const QString& category, float hours, const QString& year = "2026", bool timeBank = false) {
        Rows::RecordRow r;
        r.year = year;
        r.department = "Sales";
        r.familyName = "Smith";
        r.firstName = "Ann";
        r.employeeId = "S1";
        r.category = category;
        r.date = D(3, 5);
        r.timeEntered = hours;
        r.systemRestricted = timeBank;
        r.justified = false;  // unapproved records count too
        return Rows::Record(db.Db(), r);
    }
    // A test that leaves this out has no entitlement row and gets the question about the missing
    // information.
    void Entitled(float hours) { Rows::Entitlement(db.Db(), "2026", "Sales", "Smith", "Ann", "S1", "Vacation", hours); }
    // Record number 0 stands for new records; any other number names the record being modified.
    // The opening category is copied from G(), so a test has to set gsCategory before calling
    // this.
    RecordWriteState State(float needed, qint32 recordNumber = 0) {
        RecordWriteState s;
        s.msngTotalConvertedTime = needed;
        s.mlRecordNumber = recordNumber;
        s.openingCategory = G().gsCategory;
        return s;
    }
    // Runs both entitlement steps as the command does; -1 goes on.
    qint16 Entitlement(RecordWriteState s) {
        // The state is a copy, shared by both steps but not seen by the caller. If the first step
        // leaves the flag at 0 the second is not run, as there is no entitlement to compare with.
        s.miOkToProceed = 0;
        checks.GetEmployeeEntitlement(s);
        if (s.miOkToProceed == 0) {
            return 0;
        }
        // Cleared again so that the -1 from the first step can't pass for the approval of the
        // second.
        s.miOkToProceed = 0;
        checks.WillEntitlementBeExceeded(s);
        return s.miOkToProceed;
    }
    qint16 TimeBank(RecordWriteState s) {
        // The balances have to be brought up to date first, since the verification works from
        // them. The flag is cleared in between, so the result is the verdict of the verification
        // alone.
        checks.UpdateEmployeeTimeBank(s);
        s.miOkToProceed = 0;
        checks.VerifyEmployeeTimeBank(s);
        return s.miOkToProceed;
    }

    TempDatabase db;
    FakePlatform platform;
    ScriptedAnswerer answers;
    StandInCalendar services;
    ScriptedEntitlements* entitlements = nullptr;
    // Built before SetUp registers the scripted window, so the checks reach that window through
    // services at the time they need it.
    WriteChecks checks{services};
};

TEST_F(WriteCheck, AnEntitlementReachedExactlyAsksNothingAndOneMinuteMoreAsksWithTheThreeAmounts) {
    Entitled(40);
    Record("Vacation", 32);
    Record("Vacation", 30, "2025");  // another year does not count
    // 32 used and 8 needed make exactly 40, which still fits. The 8.25 hours below make 40.25 and
    // exceed it.
    EXPECT_EQ(Entitlement(State(8)), -1);
    EXPECT_TRUE(answers.messages.empty());
    answers.Click("No");
    EXPECT_EQ(Entitlement(State(8.25f)), 0);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("The amount of time required for the creation of these attendance records exceeds the "
                             "balance still available to Ann Smith!\r\n\r\n - Total annual entitlement:\t40:00\r\n - "
                             "Total time used year-to-date:\t32:00\r\n - Time needed for new entries:\t08:15\r\n\r\n"
                             "Proceed anyway?"));
    EXPECT_EQ(answers.messages[0].picture, kPicturePaniquing);
}

TEST_F(WriteCheck, RegularHoursShowDaysAndANegativeEntitlementAlwaysAsks) {
    G().gsngHoursPerWorkingDay = 7.5f;
    // At 7.5 hours a day this is one day below zero, shown as a minus sign before the bracketed
    // amount. The 22.5 hours needed are 22.5 / 7.5 = 3 days.
    Entitled(-7.5f);
    answers.Click("Yes");
    // A Yes lets the operation go on although the entitlement is exceeded.
    EXPECT_EQ(Entitlement(State(22.5f)), -1);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.contains(" - Total annual entitlement:\t-(1 days 00:00)\r\n"));
    EXPECT_TRUE(answers.messages[0].text.contains(" - Time needed for new entries:\t3 days 00:00\r\n"));
}

TEST_F(WriteCheck, TheModifiedRecordIsLeftOutOfTheUsedTime) {
    Entitled(40);
    Record("Vacation", 30);
    const qint64 modified = Record("Vacation", 8);
    // Without its own 8 hours the record gives 30 + 10 = 40, an exact fit. Counting them would
    // give 48 and raise the question.
    EXPECT_EQ(Entitlement(State(10, static_cast<qint32>(modified))), -1);
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(WriteCheck, AMissingEntitlementIsAskedForInTheRedEntitlementsWindow) {
    answers.Click(-1);  // closed without a button: No
    EXPECT_EQ(Entitlement(State(8)), 0);
    // The window is opened after a Yes, so a refusal leaves no request behind.
    EXPECT_TRUE(entitlements->requests.empty());
    EXPECT_EQ(answers.messages[0].title, "Information missing!...");
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("You did not specify how much time Ann Smith is entitled  to for the category Vacation!"
                             "\r\n\r\nYou will only be able to proceed with the creation of those attendance records "
                             "once you have provided this information.\r\n\r\nDo you wish to do it now?"));

    // Left without saving: the operation is cancelled.
    answers.Click("Yes").Click("OK");
    EXPECT_EQ(Entitlement(State(8)), 0);
    ASSERT_EQ(entitlements->requests.size(), 1u);
    EXPECT_TRUE(entitlements->requests[0].paintRed);
    EXPECT_EQ(entitlements->requests[0].category, "Vacation");
    // Messages add up over the whole test: 0 and 1 are the two questions so far, and 2 reports the
    // cancellation.
    EXPECT_EQ(answers.messages[2].text, QStringLiteral("You did not specify Ann Smith's annual entitlement! The "
                                                       "creation of the attendance records cannot be completed."));

    // Saved: its total counts (0 for no entitlement, so any time asks).
    entitlements->result = EntitlementResult{true, 0};
    answers.Click("Yes").Click("No");
    EXPECT_EQ(Entitlement(State(1)), 0);
    // Message 3 was the question about the missing entitlement. This one comes from the second
    // step, because the saved total of 0 doesn't cover 1 hour.
    EXPECT_TRUE(answers.messages[4].text.startsWith("The amount of time required"));
}

TEST_F(WriteCheck, TheEntitlementRowIsMatchedExactly) {
    // Only the small s differs from the employee's family name, yet the row must not be found, so
    // the question about missing information appears.
    Rows::Entitlement(db.Db(), "2026", "Sales", "smith", "Ann", "S1", "Vacation", 40);
    answers.Click("No");
    EXPECT_EQ(Entitlement(State(8)), 0);
    EXPECT_EQ(answers.messages[0].title, "Information missing!...");
}

TEST_F(WriteCheck, AFailedReadStopsWithTheWriteFailureAndTheError) {
    db.Db().Execute("DROP TABLE EmployeeCategories");
    answers.Click("OK");
    RecordWriteState s = State(8);
    // Called directly and not through Entitlement, which works on a copy, so that the failed flag
    // can be read afterwards.
    checks.GetEmployeeEntitlement(s);
    EXPECT_EQ(s.miOkToProceed, 0);
    EXPECT_TRUE(s.failed);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith("The attendance records you were trying to process could not be"));
    EXPECT_TRUE(answers.messages[0].text.contains("EmployeeCategories"));
}

TEST_F(WriteCheck, ClaimsBeyondTheBankAreRefusedWithTheFigures) {
    G().gsCategory = "Time claimed";
    Record("Time accumulated", 10, "2026", true);
    Record(QString::fromUtf8("Temps emprunté"), 4, "2026", true);  // French names count under English
    Record("time borrowed", 1, "2026", true);                      // another spelling counts nowhere
    // Available are 10 - 4 = 6 hours, and a claim of exactly 6 passes. Had the row in small
    // letters counted, 5 would remain and this claim would be refused.
    EXPECT_EQ(TimeBank(State(6)), -1);
    EXPECT_TRUE(answers.messages.empty());
    answers.Click("OK");
    EXPECT_EQ(TimeBank(State(6.25f)), 0);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Unable to proceed!...");
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("Ann Smith DID NOT accumulate enough hours to cover the time required for this(these) "
                             "attendance record(s)!\r\n\r\nTime accumulated year-to-date:\t10:00\r\nTime borrowed "
                             "year-to-date:\t\t04:00\r\nTime claimed year-to-date:\t\t00:00\r\nTime paid "
                             "year-to-date:\t\t00:00\r\nTime available:\t\t\t06:00\r\nTime required:\t\t\t06:15\r\n"
                             "\r\nYou may use this employee's remaining accumulated time (06:00) and record the "
                             "balance of the required time under a different category."));
}

TEST_F(WriteCheck, FrenchRefusalAndOfferKeepTheirOwnTabLayout) {
    G().gsLanguage = QString::fromUtf8("Français");
    G().gsCategory = QString::fromUtf8("Temps payé");
    answers.Click("OK");
    // The bank has no rows, so 0 hours are available for the 1 hour required.
    EXPECT_EQ(TimeBank(State(1)), 0);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QString::fromUtf8("Cette opération ne peut être complétée!..."));
    EXPECT_EQ(answers.messages[0].text,
              QString::fromUtf8("Ann Smith n'a pas accumulé suffisamment d'heures pour couvrir le temps nécessaire à "
                                "cette(ces) entrée(s) d'absentéisme!\r\n\r\nTemps accumulé jusqu'à présent:\t00:00\r\n"
                                "Temps emprunté jusqu'à présent:\t00:00\r\nTemps réclâmé jusqu'à présent:\t00:00\r\n"
                                "Temps payé jusqu'à présent:\t\t00:00\r\nTemps disponible:\t\t\t00:00\r\nTemps "
                                "nécessaire:\t\t\t01:00\r\n\r\nAfin de pouvoir réclamer du temps dû, un employé doit "
                                "d'abord accumuler des heures sous la catégorie «Temps accumulé par l'employé»."));
    G().gsCategory = QString::fromUtf8("Temps emprunté");
    answers.Click("Non");
    // An empty bank covers a need of 0 hours, which is enough to bring up the offer to claim
    // instead of borrow. Declining it stops the operation.
    EXPECT_EQ(TimeBank(State(0)), 0);
    EXPECT_TRUE(answers.messages[1].text.endsWith(
        QString::fromUtf8("Souhaitez-vous soumettre cette(ces) entrée(s) d'absentéisme sous la catégorie <<Temps "
                          "réclâmé» plutôt que «Temps emprunté»?")));
    EXPECT_EQ(answers.messages[1].buttons, 9);
}

TEST_F(WriteCheck, AnEmptyOrOwedBankRefusesWithTheClosingForNoBalance) {
    G().gsCategory = "Time paid";
    Record("Time accumulated", 2, "2026", true);
    Record("Time borrowed", 5, "2026", true);
    answers.Click("OK");
    // The bank stands at 2 - 5 = -3 hours, shown as -(03:00). With nothing left to use up, the
    // message ends with the advice to accumulate time first.
    EXPECT_EQ(TimeBank(State(0.5f)), 0);
    EXPECT_TRUE(answers.messages[0].text.contains("Time available:\t\t\t-(03:00)\r\n"));
    EXPECT_TRUE(answers.messages[0].text.endsWith(
        QString::fromUtf8("In order to claim time owed, an employee must first accumulate it under the category «Time "
                          "Accumulated by Employee».")));
}

TEST_F(WriteCheck, ThreeRecordsOfTwentyMinutesMakeAnHourThatAClaimOfOneHourMayTake) {
    G().gsCategory = "Time claimed";
    for (int i = 0; i < 3; ++i) {
        // The raw sum is 0.99999, just under the hour claimed below. The claim passes because time
        // is compared in minutes, so small fractions must not decide the outcome.
        Record("Time accumulated", 0.33333f, "2026", true);
    }
    EXPECT_EQ(TimeBank(State(1)), -1);
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(WriteCheck, ACoveredBorrowingIsOfferedAsAClaimInTheStoredLanguage) {
    G().gsCategory = QString::fromUtf8("Temps emprunté");
    Record(QString::fromUtf8("Temps accumulé"), 8, "2026", true);
    // This is the record being modified, so its 8 borrowed hours are left out and the full 8
    // accumulated hours are available.
    const qint64 modified = Record(QString::fromUtf8("Temps emprunté"), 8, "2026", true);
    answers.Click("No").Click("Yes");
    // 3 hours fit into the 8 available, so a claim is offered. No cancels the operation and leaves
    // the category alone.
    EXPECT_EQ(TimeBank(State(3, static_cast<qint32>(modified))), 0);
    EXPECT_EQ(G().gsCategory, QString::fromUtf8("Temps emprunté"));
    EXPECT_EQ(TimeBank(State(3, static_cast<qint32>(modified))), -1);
    // Accepting rewrites the category in the program state. The new name is French like the one it
    // replaces, although the messages are in English.
    EXPECT_EQ(G().gsCategory, QString::fromUtf8("Temps réclâmé"));
    EXPECT_TRUE(answers.messages[0].text.endsWith(
        QString::fromUtf8("Do you wish to submit this(these) attendance record(s) as «Time claimed» instead of «Time "
                          "borrowed»?")));
    EXPECT_EQ(answers.messages[0].title, "Warning!...");
    // A borrowing the bank does not cover is written as it is, without a message.
    G().gsCategory = "Time borrowed";
    // 9 hours exceed the 8 available, so no claim can be offered, and the message count stays at
    // the two offers made above.
    EXPECT_EQ(TimeBank(State(9, static_cast<qint32>(modified))), -1);
    EXPECT_EQ(answers.messages.size(), 2);
}

}  // namespace
