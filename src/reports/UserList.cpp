/*
 * Builds the grid of user accounts for the report window: one query reads the Security rows
 * already in display order, and the fill routine writes the titles, the layout and then one row
 * per user. Titles and widths go in before the query runs, so a failing query leaves a titled grid
 * without users.
 */
#include "reports/UserList.h"

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Settings.h"
#include "reports/ReportGrid.h"

namespace {

// Bottom centre: the titles sit on the row's lower edge, above the values.
constexpr qint16 kTitleAlignment = 5;
constexpr int kTitleRowHeight = 700;

}  // namespace

// The comparison is <> and not LIKE, so the percent signs are plain characters: only a Username of
// exactly five of them is left out, or a NULL one.
QString ListOfUsersQuery() {
    return QStringLiteral(
        "SELECT Department, FamilyName, FirstName, Username FROM Security WHERE Username <> '%%%%%' "
        "ORDER BY Department, FamilyName, FirstName");
}

void FillListOfUsers(ReportGrid& grid, Database& db, bool english, int letterXWidthTwips) {
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetRows(1);
    grid.SetCols(3);
    const QStringList titles =
        english ? QStringList{QStringLiteral("Department"), QStringLiteral("Employee name"), QStringLiteral("User ID")}
                : QStringList{QString::fromUtf8("Département"), QString::fromUtf8("Employé"),
                              QString::fromUtf8("Nom d'utilisateur")};
    // Inserting at index 0 pushes the single blank row down; it becomes the spare last row that
    // each user is later inserted before.
    grid.AddItem(titles.join(QLatin1Char('\t')), 0);
    grid.SetRowHeight(0, kTitleRowHeight);
    for (int c = 0; c < 3; ++c) {
        grid.SetRow(0);
        grid.SetCol(c);
        grid.SetCellAlignment(kTitleAlignment);
    }
    const int factors[] = {28, 32, 28};
    for (int c = 0; c < 3; ++c) {
        // With an x 100 twips wide the columns come out 2800, 3200 and 2800 twips wide.
        grid.SetColWidth(c, factors[c] * letterXWidthTwips);
    }
    grid.portrait = true;

    const DatabaseResult users = db.Query(ListOfUsersQuery());
    if (users.rows.empty()) {
        // Nothing to list is a failure of the list: security has never been switched on.
        throw DatabaseError(QStringLiteral("Reading the users"), DatabaseError::kNoCurrentRecord,
                            QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
    }
    const QString admin = AppSettings().administratorId;
    for (const auto& row : users.rows) {
        const QString department = row[0].toString();
        QStringList cells;
        // The administrator's row is known by its Department, which holds his ID.
        if (department == admin) {
            cells << QStringLiteral("   -----") << QStringLiteral("   -----");
        } else {
            cells << QLatin1Char(' ') + department
                  << QLatin1Char(' ') + row[1].toString() + QStringLiteral(", ") + row[2].toString();
        }
        cells << QLatin1Char(' ') + row[3].toString();
        // A stored TAB must not push a value into the next column.
        for (QString& cell : cells) {
            cell = ReportCellText(cell);
        }
        grid.AddItem(cells.join(QLatin1Char('\t')), grid.Rows() - 1);
    }
}
