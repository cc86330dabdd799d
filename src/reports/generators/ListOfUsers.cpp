/*
 * Fills a three-column grid from the Security table and turns a failure into text for the caller.
 * ListOfUsers runs FillList inside a try block; FillList prepares the grid first and queries
 * second, so a failed read leaves a grid with its column titles. The title, sub-title and fixed
 * row are set after the last row is in, on the success path alone.
 */
#include "reports/generators/ListOfUsers.h"

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/ProgramError.h"
#include "core/Settings.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProcedures.h"
#include "reports/ReportRun.h"
#include "reports/generators/ReportInputs.h"

namespace {

// Bottom centre: the titles sit on the row's lower edge, above the values.
constexpr qint16 kTitleAlignment = 5;

void FillList(ReportRun& run, Database& db, const ReportInputs& in) {
    ReportGrid& grid = run.Grid();
    run.PrepareGrid(in.english ? QStringList{QStringLiteral("Department"), QStringLiteral("Employee name"),
                                             QStringLiteral("User ID")}
                               : QStringList{QString::fromUtf8("Département"), QString::fromUtf8("Employé"),
                                             QString::fromUtf8("Nom d'utilisateur")});
    grid.SetRow(0);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.SetCol(c);
        grid.SetCellAlignment(kTitleAlignment);
    }
    run.SetColumnWidths({28, 32, 28}, in.letterXWidthTwips);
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
        // The administrator's row is recognised by its Department, which holds the administrator
        // ID from the settings. Dashes stand for department and name; the user ID is still shown.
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
        // Inserting at Rows() - 1 puts the row just above the spare last row, which keeps the
        // query's order. The TABs of the join are the column separators.
        grid.AddItem(cells.join(QLatin1Char('\t')), grid.Rows() - 1);
    }
}

}  // namespace

QString ListOfUsersQuery() {
    // In a plain inequality the percent signs are ordinary characters, not LIKE wildcards: the row
    // with exactly this user name is dropped and, by SQL's rules, so is a row whose Username is
    // Null.
    return QStringLiteral(
        "SELECT Department, FamilyName, FirstName, Username FROM Security WHERE Username <> '%%%%%' "
        "ORDER BY Department, FamilyName, FirstName");
}

QString ListOfUsers(ReportRun& run, Database& db, const ReportInputs& in) {
    try {
        FillList(run, db, in);
    } catch (const ProgramError& e) {
        return ReportFailureReason(e) + QStringLiteral("\r\n") + ListOfUsersQuery();
    }
    ReportGrid& grid = run.Grid();
    grid.title = in.english ? QStringLiteral("List of employees and their corresponding User IDs and passwords")
                            : QString::fromUtf8("Liste des noms d'utilisateur et des mot-de-passe des employés");
    grid.subTitle.clear();
    grid.subTitleShown = false;
    grid.titlesCustomizable = false;
    grid.SetFixedRows(1);
    return {};
}
