// Generated report grids compared with reviewed files (tests/fixtures/reports/<case>.txt), rendered
// as text cell by cell. A test run only compares: the files are written only on request, by
// scripts/update-report-fixtures.sh, and then reviewed like code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <functional>
#include <map>

#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "reports/ReportRun.h"
#include "reports/generators/ListOfUsers.h"
#include "reports/generators/ReportInputs.h"
#include "support/Fakes.h"
#include "support/ReportGridText.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

QString FixtureFolder() {
    return QStringLiteral(TOLVANE_SOURCE_PATH "/tests/fixtures/reports");
}

// Every case builds its report on a fresh database, with no window; it gives the finished grid.
using FixtureCase = std::function<ReportGrid(TempDatabase&, StandInCalendar&)>;

void FewUsers(Database& db) {
    Rows::User(db, "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    Rows::User(db, "MROY", HashPassword("WXYZ"), "Roy", "Marc", "E-2", "Sales");
    Rows::User(db, "ATREMBLAY", HashPassword("ABCD"), "Tremblay", "Anne", "E-1", "accounts");
    Rows::User(db, "EBELANGER", HashPassword("ABCD"), QString::fromUtf8("Bélanger"), QString::fromUtf8("Élise"), "E-4",
               QString::fromUtf8("Comptabilité"));
    Rows::User(db, "TAB", HashPassword("ABCD"), "Odd\tName", "Tab", "E-3", "Sales");
}

ReportGrid ListOfUsersCase(TempDatabase& db, StandInCalendar& services, bool english) {
    FewUsers(db.Db());
    ReportRun run(services);
    ReportInputs in;
    in.english = english;
    in.letterXWidthTwips = 105;
    const QString reason = ListOfUsers(run, db.Db(), in);
    EXPECT_EQ(reason, "");
    return run.TakeGrid();
}

// The frame's own rows: a department heading, an employee heading, data rows at two heights and a
// total over all but the last column, then the grid finished for showing.
ReportGrid MergedRowsCase(TempDatabase&, StandInCalendar& services) {
    ReportRun run(services);
    run.PrepareGrid({"Category", "Taken", "Booked", "Balance"});
    run.SetColumnWidths({26, 28, 28, 26}, 105);
    ReportGrid& grid = run.Grid();
    MergedRowParameters& m = run.ws().merged;
    m = MergedRowParameters{"SALES ... EAST", grid.Cols(), 12, -1, 0, ReportGrid::kHeadingColor, 400};
    run.AddMergedRow();
    m = MergedRowParameters{"Doe, Jane", grid.Cols(), 10, -1, -1, ReportGrid::kHeadingColor, 300};
    run.AddMergedRow();
    grid.AddItem("Vacation\t1 day 00:00\t - \t4 days 00:00", grid.Rows() - 1);
    grid.AddItem("Sick leave\t - \t02:30\t - ", grid.Rows() - 1);
    grid.SetRowHeight(grid.Rows() - 2, 270);
    m = MergedRowParameters{"Total", grid.Cols() - 1, 8, -1, 0, 0, 300};
    run.AddMergedRow();
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(grid.Cols() - 1);
    grid.SetText("4 days 00:00");
    grid.title = "Global year-to-date statistics";
    grid.subTitle = "Fiscal year 2026";
    run.FinishGrid();
    return run.TakeGrid();
}

const std::map<QString, FixtureCase>& Cases() {
    static const std::map<QString, FixtureCase> cases = {
        {"list_of_users_english",
         [](TempDatabase& db, StandInCalendar& s) { return ListOfUsersCase(db, s, /*english=*/true); }},
        {"list_of_users_french",
         [](TempDatabase& db, StandInCalendar& s) { return ListOfUsersCase(db, s, /*english=*/false); }},
        {"merged_rows", MergedRowsCase},
    };
    return cases;
}

QString Generated(const FixtureCase& build) {
    G().gsLanguage = QStringLiteral("English");
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
    return ReportGridText(build(db, services));
}

QString FixturePath(const QString& name) {
    return FixtureFolder() + QLatin1Char('/') + name + QStringLiteral(".txt");
}

}  // namespace

// One CTest entry per reviewed file runs this with TOLVANE_REPORT_FIXTURE naming the file.
TEST(ReportFixture, MatchesItsReviewedFile) {
    const QString name = qEnvironmentVariable("TOLVANE_REPORT_FIXTURE");
    ASSERT_FALSE(name.isEmpty()) << "run through CTest, which names the fixture";
    const auto found = Cases().find(name);
    ASSERT_NE(found, Cases().end()) << "no case builds the reviewed file " << name.toStdString();
    QFile file(FixturePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString expected = QString::fromUtf8(file.readAll());
    EXPECT_EQ(Generated(found->second).toStdString(), expected.toStdString())
        << "if the change is meant, run scripts/update-report-fixtures.sh and review the difference";
}

TEST(ReportFixtures, EveryCaseHasAReviewedFile) {
    for (const auto& [name, build] : Cases()) {
        EXPECT_TRUE(QFile::exists(FixturePath(name))) << name.toStdString();
    }
}

// Only scripts/update-report-fixtures.sh sets TOLVANE_UPDATE_REPORT_FIXTURES; CTest clears it.
TEST(ReportFixtures, WrittenOnlyOnRequest) {
    if (qEnvironmentVariable("TOLVANE_UPDATE_REPORT_FIXTURES") != QLatin1String("1")) {
        GTEST_SKIP() << "the reviewed files are written only on request";
    }
    QDir().mkpath(FixtureFolder());
    for (const auto& [name, build] : Cases()) {
        QSaveFile file(FixturePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
        file.write(Generated(build).toUtf8());
        ASSERT_TRUE(file.commit()) << file.fileName().toStdString();
    }
}
