/*
 * Checks the rules, texts and database write that close one fiscal year and carry its balances
 * into the next. The store tests seed a temporary database, read the balances with
 * CollectCarryOvers and CollectBanks, pack them into a Plan and hand it to WriteClosing, which
 * applies it in one transaction. A Plan can go stale between its computation and the write, so
 * WriteClosing has to look at the years again itself. A refusal, a failed insert or a killed
 * process must leave the tables as they were. The language in G() is global and picks the texts,
 * so it is set before texts or Plans are built.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "fiscal_years/YearEndClosingRules.h"
#include "fiscal_years/YearEndClosingStore.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using namespace YearEndClosingRules;
using namespace YearEndClosingStore;
using FiscalYearRules::StoredYear;

namespace {

// Day numbers are plain integers, so a test can step over a boundary with end - 1 or end + 1 and
// compare the result with what the database stores.
qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

// The order of the list does not decide: FY2028 is listed before FY2026 and also starts after the
// end of 2024, yet the earlier start wins. List order only settles a tie, as between the two rows
// that start on 1 March 2026.
TEST(YearEndClosingRulesTest, TheFollowingYearStartsFirstAfterTheEndWhateverItsGapOrState) {
    const std::vector<StoredYear> rows = {
        {"%%%%%", 99999, 99999, false},
        {"FY2024", D(2024, 1, 1), D(2024, 12, 31), true},
        {"FY2028", D(2028, 1, 1), D(2028, 12, 31), true},
        {"FY2026", D(2026, 3, 1), D(2027, 2, 28), false},
        {"Same start", D(2026, 3, 1), D(2027, 2, 28), true},
    };
    const auto following = FindFollowingYear(rows, D(2024, 12, 31));
    ASSERT_TRUE(following);
    EXPECT_EQ(following->name, "FY2026");  // closed, after a gap, and first of two equal starts
    // No named year starts after the end of FY2028, so the result is empty. The %%%%% row must not
    // be returned in its place, even when it is the only row there is, as the next check shows.
    EXPECT_FALSE(FindFollowingYear(rows, D(2028, 12, 31)));
    EXPECT_FALSE(FindFollowingYear({{"%%%%%", 99999, 99999, false}}, D(2028, 12, 31)));
}

// Exactly one of the two questions applies on each day tried. The last day still belongs to the
// year: on 31 December 2025 the year counts as not yet ended, and from 1 January 2026 it is ready
// to close.
TEST(YearEndClosingRulesTest, WhichConfirmationTheDayAsks) {
    const qint32 end = D(2025, 12, 31);
    struct Case {
        qint32 today;
        bool notYetEnded, readyToClose;
    } cases[] = {{end - 1, true, false}, {end, true, false}, {end + 1, false, true}};
    for (const Case& c : cases) {
        // The offset from the year's end is printed on failure, since the raw day number would not
        // tell which of the three cases broke.
        EXPECT_EQ(AskNotYetEnded(c.today, end), c.notYetEnded) << c.today - end;
        EXPECT_EQ(AskReadyToClose(c.today, end), c.readyToClose) << c.today - end;
    }
}

// The limit is half a minute, 1/120 of an hour or about 0.00833. So 0.008 h is 0.48 minute and
// rounds to nothing, while 0.0084 h is 0.504 minute and counts as one. The sign makes no
// difference.
TEST(YearEndClosingRulesTest, ABalanceCountsToTheNearestMinute) {
    G().gsLanguage = "English";
    for (double zero : {0.0, 0.00001, -0.00001, 0.008, -0.008}) {
        EXPECT_TRUE(IsZeroToTheMinute(zero)) << zero;
    }
    for (double some : {0.0084, -0.0084, 1.0, -5.0}) {
        EXPECT_FALSE(IsZeroToTheMinute(some)) << some;
    }
    EXPECT_EQ(BankLine("Jane", "Doe", "Sales", 8.5), "Jane Doe, Sales ...... 08:30\r\n");
    // A negative bank is time the employee owes: it is shown as the positive duration in
    // parentheses behind a minus sign, not as a negative hour count.
    EXPECT_EQ(BankLine("Rick", "Roe", "Sales", -5), "Rick Roe, Sales ...... -(05:00)\r\n");
}

// Whole texts are compared, line breaks included, because names, years and lists are spliced into
// them and a lost space or a swapped argument would otherwise go unnoticed. Buttons and pictures
// are checked with them, since they belong to the same message.
TEST(YearEndClosingRulesTest, TextsInBothLanguages) {
    FakePlatform platform;
    G().gsLanguage = "English";
    const auto m4 = ClosedNotice("FY2025");
    EXPECT_EQ(m4.title, "Operation successful!...");
    EXPECT_EQ(m4.text, "Fiscal year FY2025 is now closed!");
    EXPECT_EQ(m4.buttons, 0);
    EXPECT_EQ(m4.picture, kPictureCongratulating);
    const auto m1 = NotYetEndedWarning("FY2025", D(2025, 12, 31));
    EXPECT_TRUE(
        m1.text.startsWith("The fiscal year you are about to close (FY2025) only ends on Wednesday, December "
                           "31, 2025!\r\n\r\nIf you complete"));
    EXPECT_EQ(m1.picture, kPicturePaniquing);
    EXPECT_EQ(m1.buttons, 4);
    EXPECT_EQ(ReadyToCloseWarning("FY2025").picture, kPictureWarning);
    EXPECT_EQ(TransferText("Jane", "Doe", "Sales", "Vacation", "FY2026"),
              "Transferring balance of annual entitlement under the category Vacation for Jane Doe, Sales into fiscal "
              "year FY2026... ");
    // The list goes in as ready-made lines, in the form BankLine gives, each with its own line
    // break; the question only appends it after its last paragraph.
    EXPECT_EQ(BankQuestion("FY2025", "FY2026", "Jane Doe, Sales ...... 08:00\r\n").text,
              "The following employees either have a remaining balance of accumulated time or owe you time they have "
              "borrowed during fiscal year FY2025.\r\n\r\nDo you wish to transfer those outstanding balances into "
              "fiscal year FY2026?\r\n\r\nJane Doe, Sales ...... 08:00\r\n");
    EXPECT_EQ(YearNotFoundRefusal("FY2026").text,
              "Fiscal year FY2026 could not be found in your database! Nothing has been changed.");

    // The texts read the language when they are called, so changing it here is enough for the
    // calls below. The button value changes with it: 4 for the English question above, 9 for the
    // French one.
    G().gsLanguage = "French";
    EXPECT_EQ(ClosedNotice("FY2025").title, "Opération complétée avec succès!...");
    EXPECT_EQ(ClosedNotice("FY2025").text, "L'année fiscale FY2025 est maintenant fermée!");
    EXPECT_EQ(NoFollowingYearWarning("FY2025").buttons, 9);
    EXPECT_EQ(TransferText("Jane", "Doe", "Sales", "Vacances", "FY2026"),
              "Transfert du solde du temps alloué annuellement à Jane Doe, Sales sous la catégorie Vacances dans "
              "l'année fiscale FY2026... ");
    EXPECT_EQ(BankQuestion("FY2025", "FY2026", "L\r\n").text,
              "Les employés suivants ont soit un surplus d'heures accumulées ou vous doivent des heures qu'ils vous "
              "ont empruntées durant l'année fiscale FY2025.\r\n\r\nSouhaitez-vous transférer ces soldes de temps "
              "dans l'année fiscale FY2026?\r\n\r\nL\r\n");
    EXPECT_EQ(BankQuestion("FY2025", "FY2026", "L\r\n").title, "Mise en garde!...");
    EXPECT_EQ(AlreadyClosedRefusal("FY2025").title, "Opération refusée!...");
    EXPECT_EQ(AlreadyClosedRefusal("FY2025").text, "L'année fiscale FY2025 est fermée!");
    EXPECT_EQ(OpeningComment("FY2025"), "Solde reporté de l'année fiscale FY2025.");
    EXPECT_EQ(SearchText("FY2025"),
              "Recherche des catégories d'absentéisme dont toute balance est transférable à la fin de l'année fiscale "
              "FY2025...");

    // Six is the last count that does without scrolling and seven the first that needs it, so this
    // pair pins the boundary.
    EXPECT_FALSE(BankQuestionScrolls(6));
    EXPECT_TRUE(BankQuestionScrolls(7));
}

// FY2025 closes into FY2026; FY2027 starts later. Jane and Rick carry Vacation balances; Jane's
// Sick row does not carry over.
class YearEndClosingStoreTest : public ::testing::Test {
protected:
    // Vacation in FY2025 is built to give one balance of each sign. Jane has 75 + 9 = 84 hours and
    // used 30, which leaves 54; Rick has 37.5 + 1 = 38.5 and used 40 + 10 = 50, which leaves
    // -11.5. Many expected values below rest on these figures, so a change here moves them too.
    void SetUp() override {
        G().gsLanguage = "English";
        Database& db = t.Db();
        Rows::FiscalYear(db, "FY2025", D(2025, 1, 1), D(2025, 12, 31));
        Rows::FiscalYear(db, "FY2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::FiscalYear(db, "FY2027", D(2027, 1, 1), D(2027, 12, 31));
        Rows::Employee(db, "FY2025", "Sales", "Doe", "Jane", "17");
        Rows::Employee(db, "FY2025", "Sales", "Roe", "Rick", "18");
        // FY2026 gets the same rows, with carried-forward amounts of 9 and 1 already in them. That
        // lets the tests tell a closing that replaces the amount from one that adds to it.
        for (const char* year : {"FY2025", "FY2026"}) {
            Rows::Entitlement(db, year, "Sales", "Doe", "Jane", "17", "Vacation", 75.0f, 9.0f);
            Rows::Entitlement(db, year, "Sales", "Roe", "Rick", "18", "Vacation", 37.5f, 1.0f);
            Rows::Entitlement(db, year, "Sales", "Doe", "Jane", "17", "Sick", 20.0f);
        }
        // The flag is set on the Vacation rows of both employees and both years; Sick keeps it
        // off, so its unused hours must never move.
        db.Execute("UPDATE EmployeeCategories SET CarryOverAtYearEnd = 1 WHERE Category = 'Vacation'");
        Record("FY2025", "Doe", "Jane", "17", "Vacation", 30.0f);
        Record("FY2025", "Roe", "Rick", "18", "Vacation", 40.0f);
        Record("FY2025", "Roe", "Rick", "18", "Vacation", 10.0f);
        Record("FY2026", "Doe", "Jane", "17", "Vacation", 7.5f);  // a later year's record never counts
    }

    // The date is 1 June 2025 whatever the year passed in. A record of FY2026 therefore carries a
    // date inside FY2025, and only its year name keeps it out of the sums: counted by date, Jane's
    // 7.5 hours would bring her balance from 54 down to 46.5.
    void Record(const QString& year, const QString& family, const QString& first, const QString& id,
                const QString& category, float hours, const QString& group = {}, bool timeBank = false) {
        Rows::RecordRow r;
        r.year = year;
        r.department = "Sales";
        r.familyName = family;
        r.firstName = first;
        r.employeeId = id;
        r.category = category;
        r.timeEntered = hours;
        r.groupName = group;
        r.systemRestricted = timeBank;
        r.date = D(2025, 6, 1);
        Rows::Record(t.Db(), r);
    }

    // Computes a Plan from what the given connection sees at this moment; WriteClosing later works
    // from these figures. The dates and names are those SetUp gave FY2025 and FY2026, and the time
    // is fixed so that written values can be compared. The language must be set before the call,
    // since both the english flag and the comment depend on it.
    Plan PlanFor(Database& db, bool withBanks) {
        Plan p;
        p.closedYear = "FY2025";
        p.followingYear = "FY2026";
        p.followingStartDate = D(2026, 1, 1);
        for (auto& c : CollectCarryOvers(db, "FY2025")) {
            // Entitlement balances are dropped only when exactly zero, whereas the banks below are
            // dropped when they round to zero minutes.
            if (c.balance != 0) {
                p.carryOvers.push_back(c);
            }
        }
        if (withBanks) {
            for (auto& b : CollectBanks(db, "FY2025")) {
                if (!IsZeroToTheMinute(b.bank)) {
                    p.banks.push_back(b);
                }
            }
        }
        p.english = G().gsLanguage == "English";
        p.openingComment = OpeningComment("FY2025");
        p.now = QDateTime(QDate(2026, 1, 5), QTime(10, 15, 30));
        return p;
    }

    // The column name is spliced into the SQL because a placeholder can stand for a value only,
    // not for a column; the values themselves are bound. The family name is enough to pick the
    // employee, as the two seeded employees have different ones.
    QVariant Entitled(const char* column, const QString& year, const QString& family, const QString& category) {
        return t.Scalar(QStringLiteral("SELECT %1 FROM EmployeeCategories WHERE FiscalYear = ? AND FamilyName = ? "
                                       "AND Category = ? ORDER BY rowid")
                            .arg(column),
                        {year, family, category});
    }

    bool Active(const QString& year) {
        return t.Scalar("SELECT Active FROM FiscalYear WHERE FiscalYear = ?", {year}).toInt() != 0;
    }

    // Gives FY2025 a time-bank category and leaves FY2026 without one, so a closing that carries
    // banks also has to add categories to FY2026. The bank hours themselves come from the records
    // each test adds.
    void AddBanks() {
        Rows::CategoryRow c;
        c.year = "FY2025";
        c.category = "Time accumulated";
        c.systemRestricted = true;
        Rows::Category(t.Db(), c);
    }

    // Google Test builds a new fixture object for each test, so each one starts from its own
    // database and nothing written by one reaches the next.
    TempDatabase t;
};

TEST_F(YearEndClosingStoreTest, BalancesArePositiveNegativeOrNothingAndOnlyCarryOverRowsCount) {
    const auto entries = CollectCarryOvers(t.Db(), "FY2025");
    // Two entries, not three: Jane's Sick row has 20 unused hours but lacks the carry-over flag.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].familyName, "Doe");
    EXPECT_FLOAT_EQ(entries[0].totalEntitlement, 84.0f);
    EXPECT_FLOAT_EQ(entries[0].used, 30.0f);
    EXPECT_FLOAT_EQ(entries[0].balance, 54.0f);
    EXPECT_FLOAT_EQ(entries[1].balance, -11.5f);  // used beyond the entitlement

    // A year whose name differs only by case is another year.
    EXPECT_TRUE(CollectCarryOvers(t.Db(), "fy2025").empty());
}

TEST_F(YearEndClosingStoreTest, TheWriteCarriesBalancesIntoTheFollowingYearAndClosesTheYear) {
    // Rick still has a balance of -11.5 to carry but no longer has a row in FY2026 to receive it.
    // The closing must go through all the same and not stop at the missing row.
    t.Db().Execute("DELETE FROM EmployeeCategories WHERE FiscalYear = 'FY2026' AND FamilyName = 'Roe'");
    Record("FY2025", "Doe", "Jane", "17", "Sick", 4.0f);
    // Taken before the write, to show at the end that only the year named in the Plan receives
    // balances, not each later year.
    const QString fy2027 = t.Contents().filter("FY2027").join("\n");
    ASSERT_EQ(WriteClosing(t.Db(), PlanFor(t.Db(), false)), Outcome::Closed);

    // The 54 hours replace the 9 that were there, and the total is worked out again as 75 + 54 =
    // 129. Adding to the old amount would give 138. The annual entitlement stays at 75, and FY2025
    // keeps its own 9.
    EXPECT_FLOAT_EQ(Entitled("CarriedForward", "FY2026", "Doe", "Vacation").toFloat(), 54.0f);
    EXPECT_FLOAT_EQ(Entitled("TotalEntitlement", "FY2026", "Doe", "Vacation").toFloat(), 129.0f);
    EXPECT_FLOAT_EQ(Entitled("AnnualEntitlement", "FY2026", "Doe", "Vacation").toFloat(), 75.0f);
    EXPECT_FLOAT_EQ(Entitled("TotalEntitlement", "FY2026", "Doe", "Sick").toFloat(), 20.0f);
    EXPECT_FLOAT_EQ(Entitled("CarriedForward", "FY2025", "Doe", "Vacation").toFloat(), 9.0f);
    EXPECT_FALSE(Active("FY2025"));
    EXPECT_TRUE(Active("FY2026"));
    EXPECT_EQ(t.Contents().filter("FY2027").join("\n"), fy2027);
}

TEST_F(YearEndClosingStoreTest, ANegativeBalanceLowersTheTotalBelowTheAnnualEntitlement) {
    ASSERT_EQ(WriteClosing(t.Db(), PlanFor(t.Db(), false)), Outcome::Closed);
    EXPECT_FLOAT_EQ(Entitled("CarriedForward", "FY2026", "Roe", "Vacation").toFloat(), -11.5f);
    // 37.5 - 11.5 = 26: hours used beyond the entitlement are taken from the next year's total,
    // which is not held at the annual figure.
    EXPECT_FLOAT_EQ(Entitled("TotalEntitlement", "FY2026", "Roe", "Vacation").toFloat(), 26.0f);
}

TEST_F(YearEndClosingStoreTest, WithoutAFollowingYearTheYearIsOnlyMarkedClosed) {
    const QStringList before = t.Contents().filter("EmployeeCategories");
    // Only the closed year is filled in. With no following year named, WriteClosing must skip the
    // carry-over and the search for that year, and still succeed.
    Plan p;
    p.closedYear = "FY2025";
    ASSERT_EQ(WriteClosing(t.Db(), p), Outcome::Closed);
    EXPECT_FALSE(Active("FY2025"));
    EXPECT_EQ(t.Contents().filter("EmployeeCategories"), before);
}

// A bank is the accumulated time less what was claimed or borrowed, summed over English and French
// category names alike. Jane has 12 - 4 = 8; Rick only borrowed, so he stands at -5. Gary has 3
// hours but is inactive and is left out.
TEST_F(YearEndClosingStoreTest, BanksOfActiveEmployeesFromBothNamesAndTheirGroups) {
    Rows::EmployeeRow gone;
    gone.year = "FY2025";
    gone.department = "Sales";
    gone.familyName = "Gone";
    gone.firstName = "Gary";
    gone.employeeId = "19";
    gone.active = false;
    Rows::Employee(t.Db(), gone);
    t.Db().Execute("UPDATE Employees SET GroupName = 'North' WHERE FamilyName = 'Roe'");
    Record("FY2025", "Doe", "Jane", "17", "Time accumulated", 12.0f, "South", true);
    Record("FY2025", "Doe", "Jane", "17", QString::fromUtf8("Temps réclâmé"), 4.0f, "North", true);
    Record("FY2025", "Doe", "Jane", "17", "Temps reclame", 1.0f, "", true);  // not a time-bank name
    Record("FY2025", "Roe", "Rick", "18", QString::fromUtf8("Temps emprunté"), 5.0f, "North", true);
    Record("FY2025", "Gone", "Gary", "19", "Time accumulated", 3.0f, "", true);

    const auto banks = CollectBanks(t.Db(), "FY2025");
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_EQ(banks[0].who.familyName, "Doe");
    EXPECT_DOUBLE_EQ(banks[0].bank, 8.0);
    // Jane's records name the groups South and North, yet her bank has none: the group comes from
    // the employee's row, not from the records. Rick's North was set on his row above.
    EXPECT_EQ(banks[0].groupName, "");
    EXPECT_EQ(banks[1].who.familyName, "Roe");
    EXPECT_DOUBLE_EQ(banks[1].bank, -5.0);
    EXPECT_EQ(banks[1].groupName, "North");
}

// Three entries of 0.33333 h add up to 0.99999, so claiming one hour leaves about -0.00001. That
// is not zero as a number, but it is to the minute, and PlanFor leaves such a bank out.
TEST_F(YearEndClosingStoreTest, AClaimToTheMinuteLeavesNothingToCarry) {
    for (int i = 0; i < 3; ++i) {
        Record("FY2025", "Doe", "Jane", "17", "Time accumulated", 0.33333f, "", true);
    }
    Record("FY2025", "Doe", "Jane", "17", "Time claimed", 1.0f, "", true);
    const auto banks = CollectBanks(t.Db(), "FY2025");
    ASSERT_FALSE(banks.empty());
    EXPECT_NE(banks[0].bank, 0.0);
    EXPECT_TRUE(IsZeroToTheMinute(banks[0].bank));
}

// When FY2026 has no time-bank category, four are added under names in the program's language.
// When it has even one, none is added and the opening records take the language of that category,
// whatever the program's: French with an existing "Time paid" files under "Time accumulated".
TEST_F(YearEndClosingStoreTest, OpeningRecordsAndTheCategoriesTheyAreFiledUnder) {
    struct Case {
        const char* language;
        const char* existing;  // a time-bank category already in FY2026, or none
        const char* accumulated;
        const char* borrowed;
        int categoriesAdded;
    } cases[] = {
        {"English", nullptr, "Time accumulated", "Time borrowed", 4},
        {"French", nullptr, "Temps accumulé", "Temps emprunté", 4},
        {"French", "Time paid", "Time accumulated", "Time borrowed", 0},
        {"English", "Temps payé", "Temps accumulé", "Temps emprunté", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + (c.existing ? c.existing : "none"));
        // Each case needs a database of its own, since the categories and records written by one
        // case would change what the next one finds in FY2026. The fixture's database is not used
        // here.
        TempDatabase fresh;
        Database& db = fresh.Db();
        G().gsLanguage = c.language;
        Rows::FiscalYear(db, "FY2025", D(2025, 1, 1), D(2025, 12, 31));
        Rows::FiscalYear(db, "FY2026", D(2026, 1, 1), D(2026, 12, 31));
        Rows::CategoryRow bankCategory;
        bankCategory.year = "FY2025";
        bankCategory.category = "Time accumulated";
        bankCategory.systemRestricted = true;
        Rows::Category(db, bankCategory);
        if (c.existing) {
            bankCategory.year = "FY2026";
            bankCategory.category = QString::fromUtf8(c.existing);
            Rows::Category(db, bankCategory);
        }
        Rows::Employee(db, "FY2025", "Sales", "Doe", "Jane", "17");
        Rows::Employee(db, "FY2025", "Sales", "Roe", "Rick", "18");
        db.Execute("UPDATE Employees SET GroupName = 'North' WHERE FamilyName = 'Roe'");
        Rows::RecordRow r;
        r.year = "FY2025";
        r.department = "Sales";
        r.familyName = "Doe";
        r.firstName = "Jane";
        r.employeeId = "17";
        r.category = "Time accumulated";
        r.timeEntered = 12.0f;
        r.systemRestricted = true;
        Rows::Record(db, r);
        // The same row is reused, so the employee and the time-bank flag carry over from the
        // insert before. Jane ends at 12 - 4 = 8 hours, and Rick, below, at -5.
        r.category = "Time claimed";
        r.timeEntered = 4.0f;
        Rows::Record(db, r);
        r.familyName = "Roe";
        r.firstName = "Rick";
        r.employeeId = "18";
        r.groupName = "North";
        r.category = "Time borrowed";
        r.timeEntered = 5.0f;
        Rows::Record(db, r);

        Plan p;
        p.closedYear = "FY2025";
        p.followingYear = "FY2026";
        p.followingStartDate = D(2026, 1, 1);
        // The banks go in without PlanFor's filter, which would read the fixture's dates but also
        // its carry-overs; here both banks are well away from zero and no entitlement is involved.
        p.banks = CollectBanks(db, "FY2025");
        p.english = G().gsLanguage == "English";
        p.openingComment = OpeningComment("FY2025");
        p.now = QDateTime(QDate(2026, 1, 5), QTime(10, 15, 30));
        ASSERT_EQ(WriteClosing(db, p), Outcome::Closed);

        EXPECT_EQ(fresh.Scalar("SELECT count(*) FROM Categories WHERE FiscalYear = 'FY2026' AND SystemRestricted <> 0")
                      .toInt(),
                  c.categoriesAdded + (c.existing ? 1 : 0));
        if (c.categoriesAdded) {
            const auto added = db.Query(
                "SELECT Category, UserDefinedName, StandardEntitlement, ConstitutesAnAbsence, "
                "RequireMonitoring, CarryOverAtYearEnd, RecordWasCloned FROM Categories "
                "WHERE FiscalYear = 'FY2026' ORDER BY rowid");
            ASSERT_EQ(added.rows.size(), 4u);
            EXPECT_EQ(added.rows[0][0].toString(), QString::fromUtf8(c.accumulated));
            EXPECT_EQ(added.rows[1][0].toString(), QString::fromUtf8(c.borrowed));
            // The flags follow the order of insertion: accumulated 0, borrowed 1, then 1 and 0 for
            // the two categories whose names are not compared here.
            const int absence[] = {0, 1, 1, 0};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(added.rows[i][1].toString(), "N/A");
                EXPECT_EQ(added.rows[i][2].toDouble(), 0.0);
                EXPECT_EQ(added.rows[i][3].toInt(), absence[i]);
                for (int column : {4, 5, 6}) {
                    EXPECT_EQ(added.rows[i][column].toInt(), 0);
                }
            }
        }

        const auto records = db.Query(
            "SELECT Department, GroupName, Category, FamilyName, FirstName, EmployeeID, RecordDate, Comment, "
            "TimeEntered, TotalTime, TimeMultiplicator, WholeDay, Justified, StartTime, EndTime, RecordDateTime, "
            "SystemRestricted, ConstitutesAnAbsence FROM AttendanceRecords WHERE FiscalYear = 'FY2026' ORDER BY rowid");
        // One opening record for each bank, in the order of the Plan, so Jane's comes first and
        // Rick's second.
        ASSERT_EQ(records.rows.size(), 2u);
        const DatabaseRow& jane = records.rows[0];
        EXPECT_EQ(jane[0].toString(), "Sales");
        EXPECT_EQ(jane[1].toString(), "");
        EXPECT_EQ(jane[2].toString(), QString::fromUtf8(c.accumulated));
        EXPECT_EQ(jane[3].toString(), "Doe");
        EXPECT_EQ(jane[6].toInt(), D(2026, 1, 1));
        EXPECT_EQ(jane[7].toString(), p.english ? "Balance carried over from fiscal year FY2025."
                                                : QString::fromUtf8("Solde reporté de l'année fiscale FY2025."));
        // Entered and total time are equal because the multiplier is 1; any other multiplier would
        // change the balance on its way into the new year.
        EXPECT_FLOAT_EQ(jane[8].toFloat(), 8.0f);
        EXPECT_FLOAT_EQ(jane[9].toFloat(), 8.0f);
        EXPECT_FLOAT_EQ(jane[10].toFloat(), 1.0f);
        EXPECT_EQ(jane[11].toInt(), 0);
        EXPECT_EQ(jane[12].toInt(), 1);
        EXPECT_EQ(jane[13].toDouble(), 0.0);
        EXPECT_EQ(jane[14].toDouble(), 0.0);
        EXPECT_EQ(jane[15].toString(), "2026-01-05 10:15:30");
        EXPECT_EQ(jane[16].toInt(), 1);
        const DatabaseRow& rick = records.rows[1];
        EXPECT_EQ(rick[1].toString(), "North");
        EXPECT_EQ(rick[2].toString(), QString::fromUtf8(c.borrowed));
        EXPECT_FLOAT_EQ(rick[8].toFloat(), 5.0f);  // the debt's amount, positive
        EXPECT_FLOAT_EQ(rick[9].toFloat(), 5.0f);
        // The flag of the following year's category; without one, accumulated No and borrowed Yes.
        EXPECT_EQ(jane[17].toInt(), 0);
        // Rick's debt is told from a credit by its category and this flag, not by the sign of its
        // hours.
        EXPECT_EQ(rick[17].toInt(), 1);
    }
}

TEST_F(YearEndClosingStoreTest, AnOpeningRecordCopiesTheAbsenceFlagOfItsCategory) {
    AddBanks();
    Rows::CategoryRow c;
    c.year = "FY2026";
    c.category = "Time accumulated";
    c.systemRestricted = true;
    c.absence = true;  // set so, unlike the usual value
    Rows::Category(t.Db(), c);
    Record("FY2025", "Doe", "Jane", "17", "Time accumulated", 2.0f, "", true);
    ASSERT_EQ(WriteClosing(t.Db(), PlanFor(t.Db(), true)), Outcome::Closed);
    EXPECT_EQ(t.Scalar("SELECT ConstitutesAnAbsence FROM AttendanceRecords WHERE FiscalYear = 'FY2026' AND "
                       "SystemRestricted <> 0")
                  .toInt(),
              1);
}

TEST_F(YearEndClosingStoreTest, AMissingOrClosedYearIsRefusedInsideTheWriteAndNothingChanges) {
    AddBanks();
    Record("FY2025", "Doe", "Jane", "17", "Time accumulated", 2.0f, "", true);
    // Computed once, while both years are present and open, so that each refusal below comes from
    // the check inside WriteClosing and not from an empty Plan.
    const Plan plan = PlanFor(t.Db(), true);
    struct Case {
        const char* change;
        Outcome outcome;
    } cases[] = {
        {"UPDATE FiscalYear SET FiscalYear = 'fy2025' WHERE FiscalYear = 'FY2025'", Outcome::ClosedYearMissing},
        {"DELETE FROM FiscalYear WHERE FiscalYear = 'FY2026'", Outcome::FollowingYearMissing},
        {"UPDATE FiscalYear SET Active = 0 WHERE FiscalYear = 'FY2025'", Outcome::AlreadyClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        t.Db().Execute(c.change);
        // Taken after the change and not before it, since the comparison must show what
        // WriteClosing did, not what the case itself altered.
        const QStringList before = t.Contents();
        EXPECT_EQ(WriteClosing(t.Db(), plan), c.outcome);
        EXPECT_EQ(t.Contents(), before);
        // Put the years back for the next case.
        t.Db().Execute(
            "UPDATE FiscalYear SET FiscalYear = 'FY2025', Active = 1 WHERE FiscalYear = 'fy2025' OR "
            "FiscalYear = 'FY2025'");
        // Only the second case deletes FY2026. The insert is conditional so that the other cases
        // do not end up with the year twice.
        if (t.Scalar("SELECT count(*) FROM FiscalYear WHERE FiscalYear = 'FY2026'").toInt() == 0) {
            Rows::FiscalYear(t.Db(), "FY2026", D(2026, 1, 1), D(2026, 12, 31));
        }
    }
}

TEST_F(YearEndClosingStoreTest, AFailureMidWriteLeavesEveryTableUnchanged) {
    AddBanks();
    Record("FY2025", "Doe", "Jane", "17", "Time accumulated", 2.0f, "", true);
    Record("FY2025", "Roe", "Rick", "18", "Time borrowed", 3.0f, "", true);
    const Plan plan = PlanFor(t.Db(), true);
    // The trigger below lets the first opening record through and stops the second, so the test
    // proves nothing unless the Plan holds two banks.
    ASSERT_EQ(plan.banks.size(), 2u);
    const QStringList before = t.Contents();
    // The second opening record fails, after the entitlements, the categories and the first record.
    t.Db().Execute(
        "CREATE TEMP TRIGGER FailSecondOpening BEFORE INSERT ON AttendanceRecords "
        "WHEN (SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = 'FY2026' AND SystemRestricted <> 0) >= 1 "
        "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open with its
    // earlier changes. The unchanged tables therefore depend on WriteClosing rolling back before
    // the error leaves it, which the InTransaction check below confirms.
    EXPECT_THROW(WriteClosing(t.Db(), plan), DatabaseError);
    t.Db().Execute("DROP TRIGGER FailSecondOpening");
    EXPECT_EQ(t.Contents(), before);
    EXPECT_FALSE(t.Db().InTransaction());
}

TEST_F(YearEndClosingStoreTest, ASecondClosingFromAStaleComputationIsRefusedAndBalancesStaySingle) {
    // A second connection to the same file stands for another running copy of the program, with
    // its own view of the data and its own transaction.
    auto other = Database::Open(t.Path(), TempDatabase::Key());
    const Plan stale = PlanFor(*other, false);  // computed before the first closing commits
    ASSERT_EQ(WriteClosing(t.Db(), PlanFor(t.Db(), false)), Outcome::Closed);
    const QStringList after = t.Contents();
    // The stale Plan still holds Jane's 54 hours. The refusal has to come from the year's state as
    // read during the write; had the balance been added again, her total would be 75 + 54 + 54 =
    // 183 and not 129.
    EXPECT_EQ(WriteClosing(*other, stale), Outcome::AlreadyClosed);
    EXPECT_EQ(t.Contents(), after);
    EXPECT_FLOAT_EQ(Entitled("TotalEntitlement", "FY2026", "Doe", "Vacation").toFloat(), 129.0f);
}

// The child's half of the kill test: closes FY2025 of the database named in the environment and is
// killed while its write transaction is open. Skipped unless the kill test started it.
TEST(YearEndClosingKillChild, HoldsTheWriteOpenUntilKilled) {
    const QString path = qEnvironmentVariable("TOLVANE_CLOSING_CHILD_DB");
    if (path.isEmpty()) {
        GTEST_SKIP() << "runs only as the kill test's child";
    }
    auto db = Database::Open(path, TempDatabase::Key());
    G().gsLanguage = "English";
    Plan p;
    p.closedYear = "FY2025";
    p.followingYear = "FY2026";
    p.followingStartDate = D(2026, 1, 1);
    // This test has no fixture, as a fixture would create another database, so the Plan is filled
    // by hand instead of through PlanFor. The file already holds the rows its parent seeded.
    p.carryOvers = CollectCarryOvers(*db, "FY2025");
    p.banks = CollectBanks(*db, "FY2025");
    p.openingComment = OpeningComment("FY2025");
    p.now = QDateTime(QDate(2026, 1, 5), QTime(10, 0));
    // SIGKILL cannot be caught, so no destructor or rollback runs in this process and the
    // half-done write stays on disk as a crash would leave it. The line after is reached only if
    // the callback never ran.
    WriteClosing(*db, p, [] { std::raise(SIGKILL); });
    FAIL() << "the write committed instead of being killed";
}

TEST_F(YearEndClosingStoreTest, AKilledClosingLeavesTheYearOpenAndOneClosingThenSucceeds) {
    AddBanks();
    Record("FY2025", "Doe", "Jane", "17", "Time accumulated", 2.0f, "", true);
    const QStringList before = t.Contents();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOLVANE_CLOSING_CHILD_DB", t.Path());
    child.setProcessEnvironment(env);
    // Starts this same test program again, with a filter that runs the child test alone. The
    // variable set above tells it which database to open and keeps it from skipping.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=YearEndClosingKillChild.HoldsTheWriteOpenUntilKilled"});
    ASSERT_TRUE(child.waitForFinished(60000));
    // Qt reports a process ended by a signal as CrashExit. A child that skipped, failed or
    // finished its write would exit normally, and the checks below would then prove nothing about
    // a killed write.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();

    // A new connection, as the next start of the program opens it: the journal rolls the write back.
    auto reopened = Database::Open(t.Path(), TempDatabase::Key());
    EXPECT_EQ(reopened->Query("PRAGMA integrity_check").rows.front().front().toString(), "ok");
    EXPECT_EQ(reopened->Query("SELECT Active FROM FiscalYear WHERE FiscalYear = 'FY2025'").rows.front().front().toInt(),
              1);
    EXPECT_EQ(t.Contents(), before);

    ASSERT_EQ(WriteClosing(*reopened, PlanFor(*reopened, true)), Outcome::Closed);
    // This Plan is computed afresh after the closing, so the refusal does not depend on stale
    // figures: a closed year is refused whatever the Plan holds.
    EXPECT_EQ(WriteClosing(*reopened, PlanFor(*reopened, true)), Outcome::AlreadyClosed);
    EXPECT_FLOAT_EQ(Entitled("TotalEntitlement", "FY2026", "Doe", "Vacation").toFloat(), 129.0f);
    // Jane's 2 hours are the only bank, so one opening record is expected. A second one would mean
    // that the killed write left its own behind or that the refused closing wrote again.
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = 'FY2026' AND SystemRestricted <> 0")
                  .toInt(),
              1);
}

}  // namespace
