/*
 * Runs the records extract on small hand-made years and compares the grid it leaves in the
 * ReportRun, cell by cell, with the expected texts. The tests store rows through the builders,
 * alter by SQL what the builders are not used for, such as Nulls, and then call RecordsExtract
 * with a fiscal year. Row 0 of the grid holds the column titles, so record loops start at 1. Two
 * tests deal with order: one against a written list, the other against the database engine's own
 * sorted query.
 */
#include <gtest/gtest.h>

#include "core/ProgramState.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/generators/RecordsExtract.h"
#include "reports/generators/ReportInputs.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

// Fixes the year at 2026 and the first name at Ann; fields not set here keep the builder's
// defaults, which is where the 7.5 hours, the multiplicator of 1 and the "-----" comment in the
// expected lines come from.
Rows::RecordRow Record(const QString& department, const QString& family, const QString& id, const QString& category,
                       qint32 date) {
    Rows::RecordRow r;
    r.year = "2026";
    r.department = department;
    r.familyName = family;
    r.firstName = "Ann";
    r.employeeId = id;
    r.category = category;
    r.date = date;
    return r;
}

// Joins all the cells of a row with bars. An empty cell shows as two bars in a row, as the group
// does in "Accounts||Zed".
QString Line(const ReportGrid& grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) {
        cells << grid.CellAt(row, c).text;
    }
    return cells.join(QLatin1Char('|'));
}

// Every test gets a new fixture and so an empty database of its own, while the language is
// program-wide state and is therefore set again before each test.
class RecordsExtractTest : public ::testing::Test {
protected:
    void SetUp() override { G().gsLanguage = "English"; }
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
};

}  // namespace

TEST(ExtractNumbers, ShortestTextThatReadsBackAsTheSameSingle) {
    EXPECT_EQ(ExtractNumber(7.5f), "7.5");
    EXPECT_EQ(ExtractNumber(4), "4");
    // Eight digits are needed here: 0.3333333 would read back as a neighbouring single, while
    // 0.33333334 returns the same one.
    EXPECT_EQ(ExtractNumber(1.0f / 3), "0.33333334");
    EXPECT_EQ(ExtractNumber(0), "0");
    EXPECT_EQ(ExtractNumber(-1.25f), "-1.25");
}

// Every record of the year, time-bank ones included, in the extract's order (the ID not part of
// it), with the stored values nearly raw; the template and other years left out.
TEST_F(RecordsExtractTest, ListsEveryRecordOfTheYearRawInItsOrder) {
    // Entered first but expected last: Accounts comes before Sales, and within Sales, Roy, Ann the
    // category "Sick leave" comes before "Vacation" although its date, 46101, is the later. The
    // total duration is 4 x 1.5 = 6.
    Rows::RecordRow b = Record("Sales", "Roy", "E-9", "Vacation", 46100);
    b.timeEntered = 4;
    b.multiplicator = 1.5f;
    b.justified = false;
    b.comment = QString(60, 'c') + "\tend";
    Rows::Record(db.Db(), b);
    Rows::Record(db.Db(), Record("Sales", "Roy", "E-1", "Sick leave", 46101));
    Rows::RecordRow bank = Record("Accounts", "Zed", "E-3", "Time accumulated", 46000);
    bank.systemRestricted = true;
    Rows::Record(db.Db(), bank);
    // Matches a listed record in all that Record() is given except the date, and belongs to 2025;
    // the row count and the title's count below would both be one higher if it were let in.
    Rows::RecordRow other = Record("Sales", "Roy", "E-1", "Sick leave", 45000);
    other.year = "2025";
    Rows::Record(db.Db(), other);
    // The value stored is the single 1/3 widened to a double. The cell must still read 0.33333334,
    // so the extract has to format it as a single; the shortest text for the double has more
    // digits.
    db.Db().Execute("UPDATE AttendanceRecords SET StartTime = ? WHERE Category = 'Sick leave'",
                    {static_cast<double>(1.0f / 3)});

    ReportRun run(services);
    ReportInputs in;
    in.fiscalYear = "2026";
    in.letterXWidthTwips = 100;
    ASSERT_EQ(RecordsExtract(run, db.Db(), in), "");
    const ReportGrid& grid = run.Grid();
    ASSERT_EQ(grid.Cols(), 16);
    // One row of titles and three records.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(Line(grid, 0),
              "Fiscal year|Department|Group|Family name|First name|Employee ID|Category|Date|Duration|"
              "Time multiplicator|Total duration|Start time|End time|Comment|Excused?|Date entered");
    EXPECT_EQ(Line(grid, 1),
              "2026|Accounts||Zed|Ann|E-3|Time accumulated|46000|7.5|1|7.5|0|0|-----|Yes|"
              "2026-01-01 08:00:00");
    EXPECT_EQ(Line(grid, 2),
              "2026|Sales||Roy|Ann|E-1|Sick leave|46101|7.5|1|7.5|0.33333334|0|-----|Yes|"
              "2026-01-01 08:00:00")
        << "by category before the date, whatever the ID";
    EXPECT_EQ(Line(grid, 3),
              "2026|Sales||Roy|Ann|E-9|Vacation|46100|4|1.5|6|0|0|" + QString(60, 'c') + " end|No|2026-01-01 08:00:00")
        << "the comment whole, its TAB a blank";
    for (int r = 1; r < grid.Rows(); ++r) {
        EXPECT_EQ(grid.KindForPrinting(r), ReportRowKind::Data);
    }
    EXPECT_EQ(grid.title, "Global list of ALL attendance records  -  3 records found");
    EXPECT_EQ(grid.subTitle, "Fiscal year 2026");
    EXPECT_FALSE(grid.portrait);
    // Column 13 is the comment. Its longest text has 64 characters, which at 100 twips each would
    // need 6400, so the width of 2300 shows that the column does not grow with the text, though
    // the cell keeps all of it.
    EXPECT_EQ(grid.ColWidth(13), 2300);
}

// The program's language stays English from SetUp while in.english is false, so the French texts
// show that the extract follows its inputs. The same run is used again after the no-data reason,
// which must not spoil the next report. The title's wording does not change for a count of 1.
TEST_F(RecordsExtractTest, AnEmptyYearGivesTheNoDataReasonAndAFrenchRunItsTexts) {
    ReportInputs in;
    in.fiscalYear = "2026";
    in.english = false;
    ReportRun run(services);
    EXPECT_EQ(RecordsExtract(run, db.Db(), in),
              QString::fromUtf8("«Il n'y a aucune entrée d'absentéisme dans votre base de données!»"));
    Rows::Record(db.Db(), Record("Sales", "Roy", "E-1", "Sick leave", 46101));
    ASSERT_EQ(RecordsExtract(run, db.Db(), in), "");
    EXPECT_EQ(run.Grid().title, QString::fromUtf8("Liste globale de toutes les absences  -  1 absences enregistrées"));
    EXPECT_EQ(run.Grid().CellAt(1, 14).text, "Oui");
    EXPECT_EQ(run.Grid().CellAt(0, 9).text, "Facteur de conversion");
}

// Departments equal under the collation (case apart) are one department, their records in the order
// of the names within it whatever the spelling; an accent makes another department; the records
// without a department come first.
TEST_F(RecordsExtractTest, SpellingsOfOneDepartmentMingleByNameAndNoDepartmentComesFirst) {
    struct Case {
        const char* department;  // nullptr: no department
        const char* group;
        const char* family;
    };
    const Case stored[] = {
        {"Salés", "", "Able"},     {"sales", "", "Baker"}, {nullptr, "", "Nobody"}, {"Sales", "", "Cole"},
        {"ACCOUNTS", "G", "Able"}, {"SALES", "", "Able"},  {"Accounts", "", "Zed"},
    };
    for (const Case& c : stored) {
        // The builder is given a placeholder department, which the UPDATE then turns into a Null
        // by the row id that Rows::Record returned.
        Rows::RecordRow r = Record(c.department ? QString::fromUtf8(c.department) : QStringLiteral("none"), c.family,
                                   "E-1", "Vacation", 46100);
        r.groupName = c.group;
        const qint64 id = Rows::Record(db.Db(), r);
        if (c.department == nullptr) {
            db.Db().Execute("UPDATE AttendanceRecords SET Department = NULL WHERE rowid = ?", {id});
        }
    }
    ReportRun run(services);
    ReportInputs in;
    in.fiscalYear = "2026";
    ASSERT_EQ(RecordsExtract(run, db.Db(), in), "");
    // "Accounts|Zed" precedes "ACCOUNTS|Able" because the group sorts before the family name, and
    // Zed's group is empty while Able's is "G". The three spellings of Sales run Able, Baker,
    // Cole; a sort by character codes would put "Sales" before "sales" and so Cole before Baker. A
    // Null department shows as empty text.
    const QStringList expected = {"|Nobody",
                                  "Accounts|Zed",
                                  "ACCOUNTS|Able",
                                  "SALES|Able",
                                  "sales|Baker",
                                  "Sales|Cole",
                                  QString::fromUtf8("Salés|Able")};
    QStringList shown;
    for (int r = 1; r < run.Grid().Rows(); ++r) {
        shown << run.Grid().CellAt(r, 1).text + "|" + run.Grid().CellAt(r, 3).text;
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(run.Grid().title, "Global list of ALL attendance records  -  7 records found");
}

// The extract reads the year in the order it lies in the file and sorts it itself: its rows are
// those of the engine's own sort of the whole year, whatever order the records were entered in.
// Entered here against that order: later dates first, names that the collation holds equal in
// several spellings, a Null and an empty group, records equal on every sorted field (the ID is not
// one) and a record of another year.
TEST_F(RecordsExtractTest, RowsFollowTheEnginesOrderOfTheYearWhateverOrderTheyWereEntered) {
    struct Case {
        const char* department;
        const char* group;  // nullptr: no group
        const char* family;
        const char* first;
        const char* id;
        const char* category;
        qint32 date;
        const char* year;
    };
    // The first two entries differ only in case and ID, and E-9 and E-8 of Accounts only in ID, so
    // their order rests on the order of entry; a sort that used the ID would put E-8 first. The
    // Null group has the later date, 46150 against 46100 for the empty group, so treating the two
    // as equal would swap them.
    const Case stored[] = {
        {"Sales", "East", "Roy", "Marc", "E-2", "Vacation", 46200, "2026"},
        {"sales", "east", "ROY", "marc", "E-7", "vacation", 46200, "2026"},
        {"Sales", nullptr, "Roy", "Marc", "E-2", "Vacation", 46150, "2026"},
        {"Sales", "", "Roy", "Marc", "E-2", "Vacation", 46100, "2026"},
        {"Sales", "East", "Émond", "Léa", "E-4", "Sick leave", 46120, "2026"},
        {"Sales", "East", "Emond", "Lea", "E-5", "Sick leave", 46110, "2026"},
        {"Sales", "East", "émond", "léa", "E-6", "Doctor", 46300, "2026"},
        {"Accounts", "West", "Zed", "Al", "E-9", "Vacation", 46050, "2026"},
        {"Accounts", "West", "Zed", "Al", "E-8", "Vacation", 46050, "2026"},
        {"Accounts", "West", "Able", "Bo", "E-1", "Personal", 46400, "2026"},
        {"Sales", "East", "Roy", "Marc", "E-2", "Vacation", 45000, "2025"},
    };
    for (const Case& c : stored) {
        Rows::RecordRow r = Record(QString::fromUtf8(c.department), QString::fromUtf8(c.family),
                                   QString::fromUtf8(c.id), QString::fromUtf8(c.category), c.date);
        r.year = c.year;
        r.firstName = QString::fromUtf8(c.first);
        r.groupName = c.group ? QString::fromUtf8(c.group) : QStringLiteral("none");
        const qint64 rowid = Rows::Record(db.Db(), r);
        if (c.group == nullptr) {
            db.Db().Execute("UPDATE AttendanceRecords SET GroupName = NULL WHERE rowid = ?", {rowid});
        }
    }
    // The expected rows come from the engine, so its collation decides what counts as equal. The
    // closing rowid settles ties by order of entry, which the extract must do as well. The seven
    // columns selected are those the extract shows in columns 1 to 7, after the fiscal year.
    QStringList expected;
    for (const DatabaseRow& row :
         db.Db()
             .Query("SELECT Department, GroupName, FamilyName, FirstName, EmployeeID, Category, RecordDate"
                    " FROM AttendanceRecords WHERE FiscalYear = '2026'"
                    " ORDER BY Department, GroupName, FamilyName, FirstName, Category, RecordDate, rowid")
             .rows) {
        QStringList cells;
        for (const QVariant& v : row) {
            cells << v.toString();
        }
        expected << cells.join(QLatin1Char('|'));
    }
    // Eleven records are stored and one is of 2025. The check also stops an empty query from
    // agreeing with an empty extract.
    ASSERT_EQ(expected.size(), 10);

    ReportRun run(services);
    ReportInputs in;
    in.fiscalYear = "2026";
    ASSERT_EQ(RecordsExtract(run, db.Db(), in), "");
    QStringList shown;
    for (int r = 1; r < run.Grid().Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 7; ++c) {
            cells << run.Grid().CellAt(r, c).text;
        }
        shown << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(shown, expected);
    // The order is not the order of entry: the test would prove nothing if it were.
    EXPECT_NE(shown.front(), QString::fromUtf8("Sales|East|Roy|Marc|E-2|Vacation|46200"));
}
