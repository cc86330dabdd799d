/*
 * Takes a ReportRun through the life of a report: preparing and filling its grid, handing the grid
 * over, and ending as shown, without data or with a failure. The tests of the endings dirty the
 * storage with FillSome, end the run and check with ExpectEmptied that nothing of it stays.
 * WatchedServices notes the calls on the main window together with the number of messages the
 * fixture's answerer holds by then, which gives their order. The language and the hours per
 * working day are globals, so SetUp sets them before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/DatabaseError.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/ReportWorkingStorage.h"
#include "support/Fakes.h"
#include "support/StandInCalendar.h"

namespace {

// The main window as a run sees it: each call noted with the number of messages shown by then.
class WatchedServices : public StandInCalendar {
public:
    explicit WatchedServices(const ScriptedAnswerer& answers) : mAnswers(answers) {}
    QStringList calls;

    void SetBusyPointer(bool busy) override { Note(busy ? "hourglass" : "normal pointer"); }
    void HideProgress() override { Note("progress hidden"); }
    void SetMainWindowEnabled(bool enabled) override { Note(enabled ? "enabled" : "disabled"); }

private:
    // Gives texts such as "hourglass after 0", where the number is the count of messages at the
    // moment of the call.
    void Note(const char* what) {
        calls << QStringLiteral("%1 after %2").arg(QLatin1String(what)).arg(mAnswers.messages.size());
    }
    const ScriptedAnswerer& mAnswers;
};

class ReportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other tests change this global, and the messages expected here are the English ones.
        G().gsLanguage = QStringLiteral("English");
        // The last employee the report formatted; the hours the Reports menu kept are the main
        // window's own, out of the run's reach.
        G().gsngHoursPerWorkingDay = 6.0f;
    }

    // Some of the storage filled, as a report leaves it part-way.
    static void FillSome(ReportRun& run) {
        run.ws().msDepartment[0] = QStringLiteral("Sales");
        run.ws().msCategory[0] = QStringLiteral("Vacation");
        run.ws().miEmployeeIndex = 1;
        run.ws().msngTimeTaken = 3;
    }
    static void ExpectEmptied(const ReportRun& run) {
        EXPECT_TRUE(run.ws().msDepartment[0].isEmpty());
        EXPECT_TRUE(run.ws().msCategory[0].isEmpty());
        EXPECT_EQ(run.ws().miEmployeeIndex, 0);
        EXPECT_EQ(run.ws().msngTimeTaken, 0);
    }

    // The answerer stands before the services, which hold a reference to it: members are built in
    // this order and destroyed in reverse, so the reference stays valid throughout.
    ScriptedAnswerer answers;
    WatchedServices services{answers};
};

}  // namespace

TEST_F(ReportRunTest, PreparesTheGridOverAnythingLeftAndFinishesItForShowing) {
    ReportRun run(services);
    // What is left over differs from the prepared grid on purpose: five columns against three, an
    // added row with text, and one fixed row against none.
    run.Grid().SetCols(5);
    run.Grid().AddItem("left\tover", 0);
    run.Grid().SetFixedRows(1);

    run.PrepareGrid({"Category", "Taken", "Booked"});
    // The widths are the units times the factor: 26 x 105 = 2730, 28 x 105 = 2940 and 10 x 105 =
    // 1050.
    run.SetColumnWidths({26, 28, 10}, 105);
    // A reference to the run's own grid, so the checks further down see the rows added after this
    // point.
    const ReportGrid& grid = run.Grid();
    ASSERT_EQ(grid.Rows(), 2) << "the titles and the spare row";
    ASSERT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.CellAt(0, 2).text, "Booked");
    EXPECT_EQ(grid.RowHeight(0), 700);
    EXPECT_TRUE(grid.CellAt(1, 0).text.isEmpty());
    EXPECT_EQ(grid.ColWidth(0), 2730);
    EXPECT_EQ(grid.ColWidth(1), 2940);
    EXPECT_EQ(grid.ColWidth(2), 1050);

    // The heading goes in above the spare row, which makes three rows: titles, heading, spare.
    run.AddMergedRow(MergedRowParameters{"SALES", 3, 12, -1, 0, ReportGrid::kHeadingColor, 400});
    // Rows() - 1 is 2 here, the place of the spare row, so the item lands after the heading and
    // pushes the spare row to the end. FinishGrid then drops that row, going from four rows to
    // three, and fixes the title row.
    run.Grid().AddItem("Vacation\t1\t2", run.Grid().Rows() - 1);
    run.FinishGrid();
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.KindForPrinting(1), ReportRowKind::Heading);
    EXPECT_EQ(grid.CellAt(2, 0).text, "Vacation");

    // From here on the reference above shows the run's emptied grid of one row and one column, so
    // the contents have to be read from the grid that was taken.
    const ReportGrid taken = run.TakeGrid();
    EXPECT_EQ(taken.Rows(), 3);
    EXPECT_EQ(run.Grid().Rows(), 1) << "the run keeps nothing of a grid it handed over";
    EXPECT_EQ(run.Grid().Cols(), 1);
}

// A department heading spans all the title columns, however narrow the merged row before it was:
// nothing of one merged row carries over to the next. One heading per department and group.
TEST_F(ReportRunTest, DepartmentHeadingsSpanTheTitleColumnsWhateverMergedRowCameBefore) {
    ReportRun run(services);
    run.PrepareGrid({"Category", "Taken", "Booked"});
    ReportWorkingStorage& ws = run.ws();
    // Entries 1 and 2 are alike and differ from entry 0 in the group alone, so three calls give
    // two headings. Without a group the heading is just the department in capitals.
    const char* groups[] = {"", "Night shift", "Night shift"};
    for (int k = 0; k < 3; ++k) {
        ws.msDepartment[k] = "Sales";
        ws.msGroupName[k] = groups[k];
    }
    run.AddDepartmentHeading(0, 400);
    // Two columns, a smaller font and another colour: if any of these carried over, the next
    // heading would not match its expected row.
    run.AddMergedRow(MergedRowParameters{"TOTAL :", 2, 8, -1, 0, 0, 300});
    run.AddDepartmentHeading(1, 300);
    run.AddDepartmentHeading(2, 300);  // the same department and group: no heading

    const ReportGrid& grid = run.Grid();
    struct Expected {
        QString text;
        int span;
        int height;
        float fontSize;
        qint32 color;
    };
    const Expected expected[] = {
        {"SALES", 3, 400, 12, ReportGrid::kHeadingColor},
        {"TOTAL :", 2, 300, 8, 0},
        {"SALES ... Night shift", 3, 300, 12, ReportGrid::kHeadingColor},
    };
    // The titles, the spare row and three merged rows make 5; a heading for the repeated group
    // would make 6. The count is asserted because the loop below reads rows 1 to 3, row 0 being
    // the titles.
    ASSERT_EQ(grid.Rows(), 2 + static_cast<int>(std::size(expected)));
    for (int r = 1; r <= static_cast<int>(std::size(expected)); ++r) {
        const Expected& e = expected[r - 1];
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.CellAt(r, 0).text, e.text);
        EXPECT_EQ(grid.MergedSpan(r, 0), e.span);
        EXPECT_EQ(grid.RowHeight(r), e.height);
        EXPECT_EQ(grid.CellAt(r, 0).fontSize, e.fontSize);
        EXPECT_EQ(grid.CellAt(r, 0).foreColor, e.color);
        EXPECT_TRUE(grid.CellAt(r, 0).bold);
    }
}

// Reports never write the hours per working day (each employee's hours go to the formatter), so no
// end copies the saved value back: it may be stale.
TEST_F(ReportRunTest, EndingShownPutsTheMainWindowBackAndEmptiesTheStorageAndLeavesTheHours) {
    ReportRun run(services);
    run.Begin();
    // Filled after Begin, so the emptying checked below can only be the work of End.
    FillSome(run);
    run.End();
    // The first two calls come from Begin and the last three from End, which undoes them and hides
    // the progress as well.
    EXPECT_EQ(services.calls, QStringList({"hourglass after 0", "disabled after 0", "normal pointer after 0",
                                           "progress hidden after 0", "enabled after 0"}));
    EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f);
    ExpectEmptied(run);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(ReportRunTest, EndingWithoutDataOrWithAFailureShowsTheReasonAfterPuttingTheMainWindowBack) {
    struct Case {
        const char* name;
        std::function<void(ReportRun&)> end;
        QString reason;
    };
    const DatabaseError failure("Reading the employees", 11, "database disk image is malformed");
    // An error's kind decides its number: a database error brings its own, a grid error gives
    // 30010, a storage error 9 and any other exception here 0. The reason given to EndWithoutData
    // is shown as it is, with no number in front.
    const Case cases[] = {
        {"no data", [](ReportRun& r) { r.EndWithoutData(QStringLiteral("«No employee hourly rate specified»")); },
         QStringLiteral("«No employee hourly rate specified»")},
        {"database failure", [&](ReportRun& r) { r.EndWithFailure(failure); }, "11: database disk image is malformed"},
        {"grid failure", [](ReportRun& r) { r.EndWithFailure(ReportGridError::InvalidCol()); },
         "30010: Invalid Col value"},
        {"working storage failure", [](ReportRun& r) { r.EndWithFailure(ReportStorageError()); },
         "9: Subscript out of range"},
        {"other failure", [](ReportRun& r) { r.EndWithFailure(std::runtime_error("out of memory")); },
         "0: out of memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G().gsngHoursPerWorkingDay = 6.0f;
        // The cases share the answerer and the services. Without clearing both, the second case
        // would find two messages, and its calls would be noted as "after 1".
        answers.messages.clear();
        services.calls.clear();
        answers.Click(0);
        ReportRun run(services);
        // Begin is not called, so the first calls noted are those of the ending itself.
        FillSome(run);
        c.end(run);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, "Sorry!...");
        EXPECT_EQ(answers.messages[0].text,
                  "The selected report cannot be generated for the following reason:\r\n\r\n" + c.reason);
        EXPECT_EQ(answers.messages[0].picture, kPictureWarning);
        // Only the first three calls are compared; the zeros show that they came before the
        // message.
        EXPECT_EQ(services.calls.mid(0, 3),
                  QStringList({"normal pointer after 0", "progress hidden after 0", "enabled after 0"}));
        // The reason can still be read although the rest was emptied, because resetting the
        // storage leaves it alone.
        EXPECT_EQ(run.ws().msCannotGenerateReason, c.reason);
        EXPECT_EQ(G().gsngHoursPerWorkingDay, 6.0f) << "the hours are never written";
        ExpectEmptied(run);
    }
}
