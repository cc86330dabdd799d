/*
 * Checks the list of user accounts that ListOfUsers builds from the database. Each test starts
 * with a fresh fixture, adds accounts through Rows::User, passes a ReportRun to ListOfUsers, then
 * reads the returned string and the run's grid. An empty string means the grid is complete, while
 * any other text is the reason the list was abandoned. One test covers rows, order and layout, the
 * other an empty table and a failing read.
 */
#include <gtest/gtest.h>

#include "core/Passwords.h"
#include "core/ProgramState.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/generators/ListOfUsers.h"
#include "reports/generators/ReportInputs.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/Utf8.h"

namespace {

ReportInputs Inputs(bool english) {
    ReportInputs in;
    in.english = english;
    in.letterXWidthTwips = 100;
    return in;
}

class ListOfUsersReport : public ::testing::Test {
protected:
    // The language sits in program state reached through G(), outside the fixture, so it is set
    // again before each test.
    void SetUp() override { G().gsLanguage = "English"; }
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
};

}  // namespace

TEST_F(ListOfUsersReport, ShowsIdentitiesAndUserIdsOnly) {
    Rows::User(db.Db(), "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    Rows::User(db.Db(), "MROY", HashPassword("WXYZ"), "Roy", "Marc", "E-2", "Sales");
    Rows::User(db.Db(), "ATREMBLAY", HashPassword("ABCD"), "Tremblay", "Anne", "E-1", "accounts");
    // The tab inside the family name must come out as a space: AddItem takes tab-separated cells,
    // so a raw tab would push the rest of the row one column to the right.
    Rows::User(db.Db(), "TAB", HashPassword("ABCD"), "Odd\tName", "Tab", "E-3", "Sales");

    ReportRun run(services);
    // A row already in the grid must be gone afterwards, otherwise the count of six rows below
    // would be seven.
    run.Grid().AddItem("left over\tfrom\tbefore", 0);
    ASSERT_EQ(ListOfUsers(run, db.Db(), Inputs(true)), "");
    const ReportGrid& grid = run.Grid();

    ASSERT_EQ(grid.Cols(), 3);
    // Fatal on mismatch, because the loop further down indexes the five expected rows by r - 1 and
    // relies on there being exactly six grid rows.
    ASSERT_EQ(grid.Rows(), 6) << "titles, four users, the spare row";
    EXPECT_EQ(grid.CellAt(0, 0).text, "Department");
    EXPECT_EQ(grid.CellAt(0, 1).text, "Employee name");
    EXPECT_EQ(grid.CellAt(0, 2).text, "User ID");
    EXPECT_EQ(grid.RowHeight(0), 700);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grid.CellAt(0, c).alignment, 5);
    }
    EXPECT_EQ(grid.ColWidth(0), 2800);
    EXPECT_EQ(grid.ColWidth(1), 3200);
    EXPECT_EQ(grid.ColWidth(2), 2800);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_TRUE(grid.portrait);
    EXPECT_EQ(grid.title, "List of employees and their corresponding User IDs and passwords");
    EXPECT_FALSE(grid.subTitleShown);
    EXPECT_FALSE(grid.titlesCustomizable);
    // By department without regard to case; the administrator's department is its ID.
    const QStringList expected[] = {
        {" accounts", " Tremblay, Anne", " ATREMBLAY"},
        {"   -----", "   -----", " ADMIN"},
        {" Sales", " Odd Name, Tab", " TAB"},
        {" Sales", " Roy, Marc", " MROY"},
        {"", "", ""},
    };
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid.CellAt(r, c).text, expected[r - 1][c]) << r << "," << c;
        }
        EXPECT_EQ(grid.KindForPrinting(r), ReportRowKind::Data);
    }

    ReportRun french(services);
    ASSERT_EQ(ListOfUsers(french, db.Db(), Inputs(false)), "");
    EXPECT_EQ(french.Grid().CellAt(0, 0).text, U("Département"));
    EXPECT_EQ(french.Grid().CellAt(0, 1).text, U("Employé"));
    EXPECT_EQ(french.Grid().CellAt(0, 2).text, "Nom d'utilisateur");
    EXPECT_EQ(french.Grid().title, U("Liste des noms d'utilisateur et des mot-de-passe des employés"));
}

TEST_F(ListOfUsersReport, FailsWhenSecurityWasNeverSwitchedOnOrTheDatabaseFails) {
    ReportRun run(services);
    EXPECT_EQ(ListOfUsers(run, db.Db(), Inputs(true)), "3021: No current record.\r\n" + ListOfUsersQuery());
    EXPECT_NE(run.Grid().FixedRows(), 1) << "an abandoned list is not finished";

    // A failing read gives the engine's number and text.
    Rows::User(db.Db(), "ADMIN", HashPassword("KEY"), "ADMIN", "ADMIN", "ADMIN", "ADMIN");
    // With an account present, the table is no longer empty, so the failure below comes from the
    // missing table and not from the no-record case above.
    db.Db().Execute("ALTER TABLE Security RENAME TO SecurityGone");
    ReportRun failing(services);
    const QString reason = ListOfUsers(failing, db.Db(), Inputs(true));
    EXPECT_TRUE(reason.startsWith("1: ")) << reason.toStdString();
    EXPECT_TRUE(reason.endsWith("\r\n" + ListOfUsersQuery()));
}
