/*
 * Turns a selection into one grouped query, sets a grid's marks from the dates found, and derives
 * the total's text and the state of the record buttons. Read comes first, since its dates feed
 * Apply and its total feeds TotalText. Apply also needs a grid whose dates are already laid.
 */
#include "views/RecordMarks.h"

#include <unordered_map>

#include "core/Database.h"
#include "core/Duration.h"
#include "core/ProgramState.h"
#include "views/YearGrid.h"

namespace RecordMarks {

Selection FromProgramState() {
    const ProgramState& g = G();
    return {g.gsFiscalYear, g.gsDepartment, g.gsCategory, g.gsFamilyName, g.gsFirstName, g.gsEmployeeID};
}

Marks Read(Database& db, const Selection& s) {
    QString sql = QStringLiteral("SELECT RecordDate, SUM(TotalTime) FROM AttendanceRecords WHERE FiscalYear = ?");
    QVariantList params{s.fiscalYear};
    if (!s.department.isEmpty()) {
        sql += QStringLiteral(" AND Department = ?");
        params << s.department;
    }
    if (!s.category.isEmpty()) {
        sql += QStringLiteral(" AND Category = ?");
        params << s.category;
    }
    // Once a family name is set, first name and ID are compared even when they are empty.
    if (!s.familyName.isEmpty()) {
        sql += QStringLiteral(" AND FamilyName = ? AND FirstName = ? AND EmployeeID = ?");
        params << s.familyName << s.firstName << s.employeeId;
    }
    // One row per date: the marks and the total come from the same read.
    sql += QStringLiteral(" GROUP BY RecordDate ORDER BY RecordDate");
    const DatabaseResult result = db.Query(sql, params);
    Marks marks;
    marks.dates.reserve(result.rows.size());
    for (const DatabaseRow& row : result.rows) {
        marks.dates.push_back(row[0].toInt());
        marks.total += row[1].toDouble();
    }
    return marks;
}

int Apply(YearGrid& grid, const std::vector<qint32>& dates) {
    std::unordered_map<qint32, int> firstCell;
    firstCell.reserve(YearGrid::kCells);
    // Going backwards lets the lowest index overwrite later ones: a date in cells 40 and 5 ends up
    // mapped to 5, as FirstCellOf would find it.
    for (int i = YearGrid::kCells - 1; i >= 0; --i) {
        grid.Cell(i).marked = false;
        if (grid.Cell(i).date != 0) {
            firstCell[grid.Cell(i).date] = i;
        }
    }
    int marked = 0;
    for (qint32 date : dates) {
        const auto it = firstCell.find(date);
        if (it != firstCell.end()) {
            grid.Cell(it->second).marked = true;
            ++marked;
        }
    }
    return marked;
}

QString TotalText(double total, float hoursPerWorkingDay, const QString& language) {
    if (total == 0) {
        return NoTotalText();
    }
    return FormatDuration(static_cast<float>(total), hoursPerWorkingDay != 0, hoursPerWorkingDay, language).text;
}

// Without a total, modify and remove stay false, as there is nothing to act on; a restricted user
// loses cancel only when a total is shown.
RecordButtons ButtonsAfterMarking(bool totalShown, bool categoryAndEmployeeSelected, bool restrictedUser) {
    RecordButtons b;
    if (totalShown) {
        b.create = b.modify = b.remove = categoryAndEmployeeSelected;
        if (restrictedUser) {
            b.create = b.modify = b.remove = false;
            b.disableCancel = true;
        }
    } else {
        b.create = categoryAndEmployeeSelected && !restrictedUser;
    }
    return b;
}

}  // namespace RecordMarks
