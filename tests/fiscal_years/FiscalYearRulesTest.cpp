/*
 * Checks the rules that decide whether a fiscal year may be saved: its derived end date, one-year
 * span, start-year limits, overlaps, name clashes and gaps beside its neighbours. The rules take
 * typed text, day numbers or an in-memory list of stored years, and answer with a verdict or
 * notice that the tests compare word for word. Just the count of a preceding year's contents needs
 * a database. Notices follow the language held in the global program state, which the fixture
 * resets to English before a test, so a French test switches it first and needs no clean-up.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/DayNumbers.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "fiscal_years/FiscalYearRules.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

using namespace FiscalYearRules;

namespace {

// Turns a calendar date into the integer the rules work with. Consecutive days differ by one, so
// adjacency and gaps come down to a subtraction.
qint32 D(int y, int m, int d) {
    return DayNumber(QDate(y, m, d));
}

StoredYear Year(const QString& name, qint32 start, qint32 end, bool active = true) {
    return StoredYear{name, start, end, active};
}

// The row stored under the template key sits in the same list as real years. The rules must not
// take it for a neighbour or a conflict, yet its name stays reserved: typing "%%%%%" is refused in
// the name test.
StoredYear TemplateRow() {
    return Year(kTemplateKey, 99999, 99999, false);
}

class FiscalYearRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The global state outlives a test, so a language left by a French test would otherwise
        // leak into the next one. The language is set after the reset, so that the reset cannot
        // undo it.
        G().Reset();
        G().gsLanguage = QStringLiteral("English");
    }
    // Built with the fixture object, so it is in place before SetUp runs and is new for each test.
    FakePlatform platform;
};

// ---- End date derivation and the one-year span ----

struct EndCase {
    // Kept as text because DeriveEndDate takes what was typed, and so has to cope with empty and
    // out-of-range values.
    QString year, month;
    QDate expected;  // invalid: nothing derived
};

// The start day is taken to be the 1st, and the end is one year later less a day. For 1987/3 that
// is March 1, 1988 less a day, so February 29, 1988, while 1988/3 ends on February 28, 1989. Month
// 0, month 13, year 0 or an empty part must derive nothing.
TEST_F(FiscalYearRulesTest, EndDateIsTheDayBeforeTheAnniversary) {
    const EndCase cases[] = {
        {"2001", "1", QDate(2001, 12, 31)},
        {"2000", "1", QDate(2000, 12, 31)},
        {"1987", "3", QDate(1988, 2, 29)},
        {"1988", "3", QDate(1989, 2, 28)},
        {"1988", "2", QDate(1989, 1, 31)},
        {"1988", "1", QDate(1988, 12, 31)},
        {"1999", "12", QDate(2000, 11, 30)},
        {"2063", "1", QDate(2063, 12, 31)},
        {"2063", "2", QDate(2064, 1, 31)},
        {"2063", "3", QDate(2064, 2, 29)},
        {"2063", "12", QDate(2064, 11, 30)},
        {"1985", "1", QDate(1985, 12, 31)},
        {"2025", "0", QDate()},
        {"2025", "13", QDate()},
        {"", "5", QDate()},
        {"2025", "", QDate()},
        {"0", "1", QDate()},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE((c.year + "/" + c.month).toStdString());
        const std::optional<qint32> end = DeriveEndDate(c.year, c.month);
        if (!c.expected.isValid()) {
            EXPECT_FALSE(end.has_value());
        } else {
            // Stops the test here on an empty result, since the next line dereferences it.
            ASSERT_TRUE(end.has_value());
            EXPECT_EQ(DateFromDayNumber(*end), c.expected);
        }
    }
}

// Every start month of every allowed year derives an end that the span rule accepts: the leap years
// are the calendar's own, 2064 included, so no start month is unusable.
TEST_F(FiscalYearRulesTest, EveryAllowedStartGivesAnAcceptedYear) {
    // The bounds are the rules' own constants, so moving a start-year limit moves this sweep with
    // it.
    for (int y = kFirstStartYear; y <= kLastStartYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const std::optional<qint32> end = DeriveEndDate(QString::number(y), QString::number(m));
            ASSERT_TRUE(end.has_value()) << y << "/" << m;
            const QDate start(y, m, 1);
            // The year is added before the day is taken off. The other order would lose a leap
            // day: March 1, 1987 less a day is February 28, and a year on from that is February
            // 28, 1988 instead of the 29th.
            ASSERT_EQ(DateFromDayNumber(*end), start.addYears(1).addDays(-1)) << y << "/" << m;
            EXPECT_TRUE(CheckSpan(DayNumber(start), *end).passed) << y << "/" << m;
        }
    }
}

struct SpanCase {
    QDate start, end;
    bool passed;
};

// A fixed count of 365 days would not do. January 1 to December 30, 2000 is 365 days with both
// ends counted, yet it is refused because that year has 366. March 1, 2063 to February 29, 2064 is
// 366 days and passes. The start in 2100 passes too: the span rule does not apply the start-year
// limits.
TEST_F(FiscalYearRulesTest, SpanMustBeOneYearCountingRealLeapDays) {
    const SpanCase cases[] = {
        {QDate(2001, 1, 1), QDate(2001, 12, 31), true},  {QDate(2000, 1, 1), QDate(2000, 12, 31), true},
        {QDate(2000, 1, 1), QDate(2000, 12, 30), false}, {QDate(2001, 1, 1), QDate(2002, 1, 1), false},
        {QDate(1987, 3, 1), QDate(1988, 2, 29), true},   {QDate(2063, 3, 1), QDate(2064, 2, 29), true},
        {QDate(2063, 3, 1), QDate(2064, 3, 1), false},   {QDate(2100, 3, 1), QDate(2101, 2, 28), true},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(CheckSpan(DayNumber(c.start), DayNumber(c.end)).passed, c.passed);
    }
}

TEST_F(FiscalYearRulesTest, SpanRefusalQuotesBothLongDates) {
    // One day short of a full leap year. The message must give both dates with weekday and month
    // name, and its line breaks as CR LF pairs.
    const Verdict v = CheckSpan(D(2000, 1, 1), D(2000, 12, 30));
    ASSERT_TRUE(v.notice);
    EXPECT_EQ(v.notice->title, "Unable to proceed!...");
    EXPECT_EQ(v.notice->text,
              "The duration of the fiscal year you are about to create does not add up to one "
              "year!\r\n\r\nPlease review the start date (Saturday, January 1, 2000) and the end date "
              "(Saturday, December 30, 2000) and try again.");
    EXPECT_EQ(v.notice->picture, kPictureAshamed);
    EXPECT_EQ(v.notice->seconds, 20);
}

// ---- Start-year limits ----

TEST_F(FiscalYearRulesTest, StartYearLimits) {
    struct Case {
        QString year;
        QString text;  // empty: accepted
    };
    const QString early = "The fiscal year start year cannot be prior to 1985!";
    const QString late = "The fiscal year start year cannot be greater than 2063!";
    // An empty year passes this check, so a missing start date has to be caught elsewhere. The
    // twenty nines exceed a 64-bit integer. A plain conversion to int would fail and give 0, which
    // would be reported as too early instead of too late.
    const Case cases[] = {{"", ""},        {"1985", ""}, {"2063", ""},   {"2026", ""},
                          {"1984", early}, {"0", early}, {"2064", late}, {"99999999999999999999", late}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year.toStdString());
        const Verdict v = CheckStartYear(c.year);
        // The empty text doubles as the mark of an accepted year, so one column states both the
        // outcome and the message.
        EXPECT_EQ(v.passed, c.text.isEmpty());
        if (!c.text.isEmpty()) {
            ASSERT_TRUE(v.notice);
            EXPECT_EQ(v.notice->text, c.text);
            EXPECT_EQ(v.notice->title, "Unable to proceed!...");
            EXPECT_EQ(v.notice->picture, kPicturePaniquing);
            EXPECT_EQ(v.notice->seconds, 0);
            EXPECT_EQ(v.focus, Focus::StartYear);
        }
    }
    // The language is read when the check runs, so switching it in mid-test is enough to get the
    // French notice.
    G().gsLanguage = QStringLiteral("Français");
    EXPECT_EQ(CheckStartYear("1984").notice->text,
              "L'année où débute votre année fiscale ne peut être antérieure à 1985!");
    EXPECT_EQ(CheckStartYear("1984").notice->title, "Opération refusée!...");
}

// ---- The first check of an entry ----

TEST_F(FiscalYearRulesTest, ValidateInformationRefusesInOrder) {
    // The texts of an entry are, in order, the name, then the start year, month and day, then the
    // end year, month and day.
    struct Case {
        Entry entry;
        QString title, text;  // empty text: passes
        Focus focus;
    };
    // The first failing check decides the notice. With month 13 and no end date, the start date is
    // the one reported. A missing end date has no message of its own: it gets the same refusal as
    // an end equal to the start. A name made of blanks counts as missing.
    const Case cases[] = {
        {{"   ", "2025", "1", "1", "2025", "12", "31"},
         "Data entry error!...",
         "You must specify a Fiscal Year Name!",
         Focus::FiscalYears},
        {{"FY", "2025", "", "1", "", "", ""},
         "Data entry error!...",
         "You must specify a start date for the fiscal year!",
         Focus::StartYear},
        {{"FY", "2025", "13", "1", "", "", ""},
         "Data entry error!...",
         "The start date you specified (2025/13/1) is not a valid date!\r\n\r\nPlease review it and try again!",
         Focus::StartYear},
        {{"FY", "1980", "1", "1", "1980", "12", "31"},
         "Unable to proceed!...",
         "The fiscal year start year cannot be prior to 1985!",
         Focus::StartYear},
        {{"FY", "2025", "6", "1", "", "", ""},
         "Data entry error!...",
         "The end date CANNOT be prior or the same as the start date!",
         Focus::Stay},
        {{"FY", "2025", "6", "1", "2025", "6", "1"},
         "Data entry error!...",
         "The end date CANNOT be prior or the same as the start date!",
         Focus::Stay},
        {{"FY", "2025", "6", "1", "2026", "5", "31"}, "", "", Focus::Stay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Validation v = ValidateInformation(c.entry);
        EXPECT_EQ(v.verdict.passed, c.text.isEmpty());
        if (c.text.isEmpty()) {
            // The accepted entry hands back its dates as day numbers. They are written out here
            // for the single passing case, so another passing case with other dates would need its
            // own expected values.
            EXPECT_EQ(v.startDate, D(2025, 6, 1));
            EXPECT_EQ(v.endDate, D(2026, 5, 31));
            // A passing case has no notice to compare, so it must leave before the assertion
            // below.
            continue;
        }
        ASSERT_TRUE(v.verdict.notice);
        EXPECT_EQ(v.verdict.notice->title, c.title);
        EXPECT_EQ(v.verdict.notice->text, c.text);
        EXPECT_EQ(v.verdict.focus, c.focus);
    }
}

TEST_F(FiscalYearRulesTest, ValidateInformationInFrench) {
    G().gsLanguage = QStringLiteral("Français");
    // The date is quoted as typed, without padding or correction: month "0" appears as 2025/0/1.
    const Validation v = ValidateInformation({"FY", "2025", "0", "1", "", "", ""});
    ASSERT_TRUE(v.verdict.notice);
    EXPECT_EQ(v.verdict.notice->title, "Erreur détectée!...");
    EXPECT_EQ(v.verdict.notice->text,
              "La date de commencement que vous avez spécifiée (2025/0/1) n'est pas "
              "valide!\r\n\r\nCorrigez-la et essayez de nouveau!");
    // In French a missing entry has a different title from an invalid date, whereas the English
    // cases above share one title for both.
    EXPECT_EQ(ValidateInformation({"", "", "", "", "", "", ""}).verdict.notice->title, "Information manquante!...");
}

// ---- Overlaps ----

TEST_F(FiscalYearRulesTest, OverlapOfEveryKindIsRefused) {
    // "Short" lasts just March 2025, so that a new year can enclose it completely.
    const std::vector<StoredYear> rows = {TemplateRow(), Year("FY2024", D(2024, 1, 1), D(2024, 12, 31)),
                                          Year("Short", D(2025, 3, 1), D(2025, 3, 31))};
    struct Case {
        const char* what;
        qint32 start, end;
        QString selected;
        QString conflict;  // empty: none
    };
    // Both ends of a year belong to it, so sharing the single day January 1, 2024 is a conflict,
    // while ending on December 31, 2023 is not. "encloses" has neither of its own ends inside
    // "Short", so testing the new dates against the stored year alone would miss it. "start
    // inside" meets both FY2024 and "Short", and the first of them in the list is named.
    const Case cases[] = {
        {"start inside", D(2024, 6, 1), D(2025, 5, 31), "", "FY2024"},
        {"end inside", D(2023, 2, 1), D(2024, 1, 31), "", "FY2024"},
        {"ends on the other's first day", D(2023, 1, 2), D(2024, 1, 1), "", "FY2024"},
        {"encloses", D(2025, 2, 1), D(2026, 1, 31), "", "Short"},
        {"adjacent", D(2023, 1, 1), D(2023, 12, 31), "", ""},
        {"the edited year itself", D(2024, 2, 1), D(2025, 1, 31), "FY2024", ""},
        {"edited year still meets another", D(2024, 4, 1), D(2025, 3, 31), "FY2024", "Short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The blanks around the new name show that the message quotes it untrimmed. The selected
        // name leaves the edited year out of the comparison, but the other years still count.
        const Verdict v = CheckOverlap(rows, c.start, c.end, c.selected, QStringLiteral(" New "));
        EXPECT_EQ(v.passed, c.conflict.isEmpty());
        if (!c.conflict.isEmpty()) {
            ASSERT_TRUE(v.notice);
            EXPECT_EQ(
                v.notice->text,
                QStringLiteral("The dates you have specified for fiscal year  New  are conflicting with the start "
                               "date and end date for fiscal year %1!\r\n\r\nPlease perform the required "
                               "corrections and try again.")
                    .arg(c.conflict));
            EXPECT_EQ(v.notice->title, "Unable to proceed!...");
        }
    }
}

// ---- Names ----

TEST_F(FiscalYearRulesTest, NamesAreUniqueWithoutRegardToCaseAndBlanks) {
    // The stored " Spaced " has blanks of its own, so trimming just the typed name would not find
    // it.
    const std::vector<StoredYear> rows = {TemplateRow(), Year("FY2024", D(2024, 1, 1), D(2024, 12, 31)),
                                          Year("Année 2025", D(2025, 1, 1), D(2025, 12, 31)),
                                          Year(" Spaced ", D(2026, 1, 1), D(2026, 12, 31))};
    struct Case {
        QString typed, selected;
        bool passed;
    };
    // Case is folded for accented letters too, so "ANNÉE 2025" clashes with "Année 2025", but
    // accents count, so "Annee 2025" is free. While FY2024 is edited it may keep its own name in
    // another case or with blanks, yet it may not take the name of another year.
    const Case cases[] = {
        {"FY2023", "", true},        {"fy2024", "", false},
        {"  FY2024 ", "", false},    {"ANNÉE 2025", "", false},
        {"Annee 2025", "", true},    {"spaced", "", false},
        {"FY2024", "FY2024", true},  {"fy2024", "FY2024", true},
        {" FY2024", "FY2024", true}, {"année 2025", "FY2024", false},
        {"%%%%%", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.typed + " / " + c.selected).toStdString());
        const Verdict v = CheckNameUnique(rows, c.typed, c.selected);
        EXPECT_EQ(v.passed, c.passed);
        if (!c.passed) {
            ASSERT_TRUE(v.notice);
            EXPECT_EQ(v.notice->text,
                      "The fiscal year name ou have specified has already been used!\r\n\r\nPlease "
                      "change it and try again. ");
            EXPECT_EQ(v.focus, Focus::FiscalYears);
        }
    }
}

// ---- Gaps and the preceding year ----

TEST_F(FiscalYearRulesTest, GapWarningsNameTheFollowingYearFirst) {
    struct Case {
        const char* what;
        std::vector<StoredYear> rows;
        QString previous;
        QString warning;  // empty: none
    };
    const qint32 s = D(2024, 1, 1);
    const qint32 e = D(2024, 12, 31);
    // The gap is the difference between day numbers, not the number of uncovered days. December 31
    // to January 3 gives 3 although two days lie between, and November 30 to January 1 gives 32.
    // Adjacent years differ by 1 and bring no warning. When both sides have a gap, the one to the
    // following year is reported.
    const Case cases[] = {
        {"both adjacent",
         {TemplateRow(), Year("FY2023", D(2023, 1, 1), D(2023, 12, 31)),
          Year("FY2025", D(2025, 1, 1), D(2025, 12, 31))},
         "FY2023",
         ""},
        {"following starts on the 3rd, preceding leaves a gap too",
         {Year("FY2023", D(2022, 12, 1), D(2023, 11, 30)), Year("FY2025", D(2025, 1, 3), D(2026, 1, 2))},
         "FY2023",
         "There is a time gap of 3 days between the end date of your new fiscal year (Tuesday, December 31, 2024) and "
         "the start date (Friday, January 3, 2025) of the fiscal year which succeeds it!\r\n\r\nAre you sure your end "
         "date is right?"},
        {"preceding leaves a gap, no following",
         {TemplateRow(), Year("FY2023", D(2022, 12, 1), D(2023, 11, 30))},
         "FY2023",
         "There is a time gap of 32 days between the start date of your new fiscal year (Monday, January 1, 2024) and "
         "the "
         "end date (Thursday, November 30, 2023) of the fiscal year which preceeds it!\r\n\r\nAre you sure your start "
         "date is right?"},
        {"nearest preceding wins",
         {Year("Old", D(2021, 1, 1), D(2021, 12, 31)), Year("FY2023", D(2023, 1, 1), D(2023, 12, 31))},
         "FY2023",
         ""},
        {"only the template row", {TemplateRow()}, "", ""},
        {"before every year", {Year("FY2025", D(2025, 1, 1), D(2025, 12, 31))}, "", ""},
        {"the edited year is left out",
         {Year("FY2023", D(2023, 1, 1), D(2023, 12, 31)), Year("Edited", D(2024, 1, 1), D(2024, 12, 31))},
         "FY2023",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same edited name goes into all the cases, but just the last has a row called
        // "Edited". If it were not left out, that row would be compared with its own dates.
        const Neighbours n = FindNeighbours(c.rows, s, e, QStringLiteral("Edited"));
        // A missing preceding year is turned into an empty name, which the cases use for "none".
        EXPECT_EQ(n.preceding ? n.preceding->name : QString(), c.previous);
        const std::optional<Notice> w = TimeGapWarning(n, s, e);
        EXPECT_EQ(w.has_value(), !c.warning.isEmpty());
        if (w) {
            EXPECT_EQ(w->text, c.warning);
            EXPECT_EQ(w->title, "Warning!...");
            EXPECT_EQ(w->buttons, 4);
            EXPECT_EQ(w->picture, kPicturePaniquing);
        }
    }
}

TEST_F(FiscalYearRulesTest, GapWarningInFrench) {
    G().gsLanguage = QStringLiteral("Français");
    // The list is a temporary that is gone after this statement, while the result is read on the
    // next line. Neighbours therefore has to own the rows it returns, not point into the list. The
    // empty last argument means no year is being edited.
    const Neighbours n = FindNeighbours({Year("A", D(2025, 1, 3), D(2026, 1, 2))}, D(2024, 1, 1), D(2024, 12, 31), {});
    const std::optional<Notice> w = TimeGapWarning(n, D(2024, 1, 1), D(2024, 12, 31));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title, "Mise en garde!...");
    // The button value depends on the language: the same question carries 4 in English and 9 in
    // French.
    EXPECT_EQ(w->buttons, 9);
    // Just the beginning and the end are compared, so the form of the French dates between them is
    // not fixed here.
    EXPECT_TRUE(
        w->text.startsWith("Il y a un écart de 3 jours entre la date de fin de votre nouvelle année fiscale ("));
    EXPECT_TRUE(w->text.endsWith("Êtes-vous sûr que votre date de fin est exacte?"));
}

TEST_F(FiscalYearRulesTest, PrecedingYearContentsAreCountedByExactName) {
    TempDatabase t;
    Database& db = t.Db();
    Rows::Department(db, "FY2024", "Sales");
    // Differs from FY2024 by case alone and must not be counted, and the same holds for the
    // category added under this name below.
    Rows::Department(db, "fy2024", "Other case");
    Rows::Employee(db, "FY2024", "Sales", "Doe", "Jane", "1");
    db.Execute("UPDATE Employees SET Active = 0 WHERE FamilyName = 'Doe'");  // deactivated still counts
    Rows::Category(db, "fy2024", "Vacation");
    YearContents c = CountYearContents(db, "FY2024");
    EXPECT_EQ(c.departments, 1);
    EXPECT_EQ(c.employees, 1);
    EXPECT_EQ(c.categories, 0);
    // One department and one employee are not enough while there is no category. Adding a single
    // category for the exact name completes the year, so one row of each kind will do.
    EXPECT_FALSE(c.Complete());
    Rows::Category(db, "FY2024", "Vacation");
    EXPECT_TRUE(CountYearContents(db, "FY2024").Complete());
}

TEST_F(FiscalYearRulesTest, IncompletePreviousYearWarningNamesBothYears) {
    // The new name is inserted with its blanks, which is why the expected text has two spaces on
    // either side of FY2025.
    const Notice n = IncompletePreviousYearWarning(QStringLiteral(" FY2025 "), QStringLiteral("FY2024"));
    EXPECT_TRUE(
        n.text.contains("you CANNOT use this feature to create fiscal year  FY2025  because some of the required "
                        "information from the latest fiscal year (FY2024) is missing!\r\n"));
    EXPECT_TRUE(n.text.endsWith("\r\nProceed anyway?"));
    EXPECT_EQ(n.buttons, 4);
    EXPECT_EQ(n.seconds, 20);
}

}  // namespace
