/*
 * Checks how a cursor reads and changes the rows of a temporary database. The cursor is given a
 * table or a query, and Refresh then runs it before the tests move, read or edit. A change goes
 * through Edit or AddNew, then SetField, then Update, and a step that is not allowed throws a
 * DatabaseError carrying a number and the name of the operation. Several stored results are read
 * with SQL run apart from the cursor, so a wrong write cannot hide behind an equally wrong read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Cursor.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

TEST(Cursor, AnEmptyResultIsOrdinaryAndOnlyAFieldReadFails) {
    TempDatabase t;
    Cursor c(t.Shared());
    c.SetTable("Employees", "FiscalYear = ?", {QString("2026")});
    c.Refresh();
    EXPECT_FALSE(c.MoveFirst());
    EXPECT_TRUE(c.EndOfFile());
    EXPECT_EQ(c.RecordCount(), 0);
    try {
        c.Field("FamilyName");
        FAIL() << "read a field without a current row";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.Code(), DatabaseError::kNoCurrentRecord);
        EXPECT_EQ(e.Text(), "No current record.");
    }
}

TEST(Cursor, ARealErrorIsNotAnEmptyResult) {
    TempDatabase t;
    Cursor c(t.Shared());
    // SetQuery does not throw for the unknown column; Refresh does, when the query runs. SetTable
    // below refuses a bad name at once, including one with a second statement behind it.
    c.SetQuery("SELECT NoSuchColumn FROM Employees");
    EXPECT_THROW(c.Refresh(), DatabaseError);
    EXPECT_THROW(c.SetTable("NoSuchTable"), DatabaseError);
    EXPECT_THROW(c.SetTable("Employees; DROP TABLE Employees"), DatabaseError);
    // A value left out of the filter is a fault of the caller, not a row that is not there.
    c.SetTable("Holidays", "HolidayName = ? AND HolidayDate = ?", {QString("%%%%%")});
    EXPECT_THROW(c.Refresh(), DatabaseError);
}

TEST(Cursor, EachRefusalCarriesItsNumberAndNamesItsOperation) {
    TempDatabase t;
    Rows::Holiday(t.Db(), "New Year", 46023);
    Cursor none(t.Shared());
    none.SetTable("Holidays", "HolidayName = ?", {QString("No such day")});
    none.Refresh();
    Cursor row(t.Shared());
    row.SetTable("Holidays", "HolidayName = ?", {QString("New Year")});
    row.Refresh();
    Cursor query(t.Shared());
    query.SetQuery("SELECT HolidayName FROM Holidays");
    query.Refresh();
    struct Case {
        const char* what;
        // The actions hold their cursors by reference, so what one case does to row is still there
        // for the next. The two cases on row that expect 3020 must stay ahead of those that call
        // Edit on it, or an open edit would already be there.
        std::function<void()> act;
        int code;
        QString operation;
    };
    const Case cases[] = {
        {"edit without a row", [&] { none.Edit(); }, 3021, "Editing a record"},
        {"delete without a row", [&] { none.Delete(); }, 3021, "Deleting a record"},
        {"read without a row", [&] { none.Field("HolidayName"); }, 3021, "Reading the field HolidayName"},
        {"read an unknown field", [&] { row.Field("NoSuchField"); }, 3265, "Reading the field NoSuchField"},
        {"change before an edit", [&] { row.SetField("HolidayName", "x"); }, 3020, "Changing the field HolidayName"},
        {"update before an edit", [&] { row.Update(); }, 3020, "Updating a record"},
        {"change an unknown field",
         [&] {
             row.Edit();
             row.SetField("NoSuchField", 1);
         },
         3265, "Changing the field NoSuchField"},
        {"text into a number",
         [&] {
             // The edit begun by the case before is still open, so Edit must also be accepted
             // then.
             row.Edit();
             row.SetField("HolidayDate", "soon");
         },
         3421, "Changing the field HolidayDate"},
        {"change a query's field", [&] { query.SetField("HolidayName", "x"); }, 3027, "Changing the field HolidayName"},
        {"edit a query", [&] { query.Edit(); }, 3027, "Editing a record"},
        {"add to a query", [&] { query.AddNew(); }, 3027, "Adding a record"},
        {"delete from a query", [&] { query.Delete(); }, 3027, "Deleting a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.act();
            ADD_FAILURE() << "not refused";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_EQ(e.Operation().toStdString(), c.operation.toStdString());
        }
    }
    // The refused changes and deletes left the stored row alone, still under its name.
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Holidays WHERE HolidayName = 'New Year'").toInt(), 1);
}

TEST(Cursor, WalksEditsAddsAndDeletesInTableOrder) {
    TempDatabase t;
    Rows::Holiday(t.Db(), "New Year", 46023);
    Rows::Holiday(t.Db(), "Labour Day", 46271);
    Cursor c(t.Shared());
    // Leaves out the template row that a new database holds in Holidays, so the walk meets only
    // the rows added here.
    c.SetTable("Holidays", "HolidayName <> ?", {QString("%%%%%")});
    c.Refresh();
    ASSERT_TRUE(c.MoveFirst());
    EXPECT_EQ(c.Text("HolidayName"), "New Year");
    c.MoveNext();
    EXPECT_EQ(c.Text("holidayname"), "Labour Day");  // fields are found by name in any case
    c.MoveNext();
    EXPECT_TRUE(c.EndOfFile());
    // From past the end, this makes Labour Day current again and gives Edit a row to change.
    c.MoveLast();
    EXPECT_EQ(c.Long("HolidayDate"), 46271);

    c.Edit();
    c.SetField("HolidayName", "Labor Day");
    c.Update();
    // The edited row stays current after Update, without a Refresh.
    EXPECT_EQ(c.Text("HolidayName"), "Labor Day");

    c.AddNew();
    c.SetField("HolidayName", "Christmas");
    c.SetField("HolidayDate", "46381");  // a number given as text is stored as a number
    c.Update();
    EXPECT_EQ(t.Scalar("SELECT typeof(HolidayDate) FROM Holidays WHERE HolidayName = 'Christmas'").toString(),
              "integer");

    c.MoveFirst();
    c.Delete();
    EXPECT_THROW(c.Field("HolidayName"), DatabaseError);  // the deleted row is no current row
    c.Refresh();
    ASSERT_TRUE(c.MoveFirst());
    EXPECT_EQ(c.Text("HolidayName"), "Labor Day");
    // Three rows less the deleted New Year leave Labor Day and Christmas.
    EXPECT_EQ(c.RecordCount(), 2);
}

TEST(Cursor, WritesConvertToTheColumnType) {
    TempDatabase t;
    Cursor c(t.Shared());
    c.SetTable("Employees");
    c.AddNew();
    c.SetField("FiscalYear", "2026");
    // The value is kept in single precision: the text becomes 7.3f, about 7.30000019 as a double,
    // which the check below compares exactly.
    c.SetField("HoursPerWorkingDay", "07.30000");
    // Rounded to four decimals on the way in: 21.123456 is stored as 21.1235.
    c.SetField("HourlyRate", 21.123456);
    // Both true and -1 are stored as 1, and Flag gives a stored 1 back as -1.
    c.SetField("Active", true);
    c.SetField("Monday", -1);
    c.Update();
    EXPECT_EQ(t.Scalar("SELECT Active FROM Employees WHERE FiscalYear = '2026'").toInt(), 1);
    EXPECT_EQ(t.Scalar("SELECT Monday FROM Employees WHERE FiscalYear = '2026'").toInt(), 1);
    EXPECT_EQ(t.Scalar("SELECT HoursPerWorkingDay FROM Employees WHERE FiscalYear = '2026'").toDouble(),
              static_cast<double>(7.3f));
    EXPECT_DOUBLE_EQ(t.Scalar("SELECT HourlyRate FROM Employees WHERE FiscalYear = '2026'").toDouble(), 21.1235);

    c.Refresh();
    // Without a filter the template row is in the result too; the added row is the last.
    c.MoveLast();
    EXPECT_EQ(c.Flag("Active"), -1);
    EXPECT_EQ(c.Flag("Sunday"), 0);
    c.Edit();
    EXPECT_THROW(c.SetField("HoursPerWorkingDay", "seven"), DatabaseError);
    EXPECT_THROW(c.SetField("NoSuchField", 1), DatabaseError);
}

TEST(Cursor, HostileTextGoesInAndComesBackUnchanged) {
    TempDatabase t;
    const QStringList hostile = {
        "O'Brien",
        "100% \"sure\"",
        "'; DROP TABLE Employees; --",
        "a|b&c#d",
        "Robert'); DELETE FROM Holidays;--",
        QString::fromUtf8("Zoë <b>bold</b>"),
    };
    Cursor w(t.Shared());
    w.SetTable("Holidays");
    for (const QString& s : hostile) {
        w.AddNew();
        // Pasted into a statement, the quote in O'Brien would end the text early, so the value has
        // to travel apart from the SQL.
        w.SetField("HolidayName", s);
        w.SetField("HolidayDate", 1);
        w.Update();
    }
    for (const QString& s : hostile) {
        SCOPED_TRACE(s.toStdString());
        Cursor r(t.Shared());
        r.SetTable("Holidays", "HolidayName = ?", {s});
        r.Refresh();
        ASSERT_TRUE(r.MoveFirst());
        EXPECT_EQ(r.Text("HolidayName"), s);
    }
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Employees").toInt(), 1);
    // The template row and the six texts make 7, so none was lost and the DELETE among them did
    // not run.
    EXPECT_EQ(t.Scalar("SELECT count(*) FROM Holidays").toInt(), 1 + hostile.size());
}
