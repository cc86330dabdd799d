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

QString Line(const ReportGrid& grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) {
        cells << grid.CellAt(row, c).text;
    }
    return cells.join(QLatin1Char('|'));
}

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
    EXPECT_EQ(ExtractNumber(1.0f / 3), "0.33333334");
    EXPECT_EQ(ExtractNumber(0), "0");
    EXPECT_EQ(ExtractNumber(-1.25f), "-1.25");
}

// Every record of the year, time-bank ones included, in the extract's order (the ID not part of
// it), with the stored values nearly raw; the template and other years left out.
TEST_F(RecordsExtractTest, ListsEveryRecordOfTheYearRawInItsOrder) {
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
    Rows::RecordRow other = Record("Sales", "Roy", "E-1", "Sick leave", 45000);
    other.year = "2025";
    Rows::Record(db.Db(), other);
    db.Db().Execute("UPDATE AttendanceRecords SET StartTime = ? WHERE Category = 'Sick leave'",
                    {static_cast<double>(1.0f / 3)});

    ReportRun run(services);
    ReportInputs in;
    in.fiscalYear = "2026";
    in.letterXWidthTwips = 100;
    ASSERT_EQ(RecordsExtract(run, db.Db(), in), "");
    const ReportGrid& grid = run.Grid();
    ASSERT_EQ(grid.Cols(), 16);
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
    EXPECT_EQ(grid.ColWidth(13), 2300);
}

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
