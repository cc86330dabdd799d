/*
 * Builds the time-bank reports: one row an employee, with his four amounts and the balance owed
 * one way or the other, for the active employees or the selected one. Both entry points first look
 * for a time-bank record and return a reason text before touching the grid if there is none. Then
 * they prepare the grid, load the employees into the run's working storage and read the sums.
 * AddTimeBankRow joins the two: name and hours per working day from the storage, amounts from the
 * sums.
 */
#include "reports/generators/TimeBankStatistics.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "categories/TimeBank.h"
#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Duration.h"
#include "reports/EmployeeIndex.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/ReportWorkingStorage.h"
#include "reports/TextMemo.h"
#include "reports/generators/ReportInputs.h"

namespace {

constexpr qint16 kTitleAlignment = 5;  // bottom centre
constexpr qint16 kValueAlignment = 1;  // printed flush right
constexpr qint16 kNameAlignment = 8;   // right, bottom
constexpr int kHeadingHeight = 300;
constexpr size_t kColumns = 7;

// The order must match the cells AddTimeBankRow builds and the widths in PrepareTimeBankGrid:
// name, four amounts, owed to, owed by. Both languages need kColumns titles.
QStringList Titles(bool english) {
    if (english) {
        return {QStringLiteral("Employee name"),   QStringLiteral("Time accumulated"),
                QStringLiteral("Time borrowed"),   QStringLiteral("Time claimed"),
                QStringLiteral("Time paid"),       QStringLiteral("Owed TO employee"),
                QStringLiteral("Owed BY employee")};
    }
    return {QString::fromUtf8("Employé"),         QString::fromUtf8("Temps accumulé"),
            QString::fromUtf8("Temps emprunté"),  QString::fromUtf8("Temps réclâmé"),
            QString::fromUtf8("Temps payé"),      QString::fromUtf8("Dû À l'employé"),
            QString::fromUtf8("Dû PAR l'employé")};
}

QString NoRecordsReason(bool english, bool forOneEmployee) {
    if (english) {
        return QString::fromUtf8(
                   "«No records involving one of the four TIME BANK categories (Time accumulated, Time borrowed, "
                   "Time claimed or Time owed) were found") +
               (forOneEmployee ? QString::fromUtf8(" for this employee!»") : QString::fromUtf8("!»"));
    }
    return QString::fromUtf8(
               "«Aucune entrée impliquant l'une des 4 catégories de la BANQUE DE TEMPS (Temps accumulé, Temps "
               "emprunté, Temps réclâmé ou Temps payé) n'a pu être trouvée") +
           (forOneEmployee ? QString::fromUtf8(" pour cet employé!»") : QString::fromUtf8("!»"));
}

// Whether the year (or the selected employee's part of it) holds a record marked as a time-bank
// record; inactive employees' records count too.
bool HasTimeBankRecords(Database& db, const ReportInputs& in, bool selectedEmployeeOnly) {
    QString sql = QStringLiteral("SELECT 1 FROM AttendanceRecords WHERE FiscalYear = ? AND SystemRestricted <> 0");
    QVariantList params{in.fiscalYear};
    if (selectedEmployeeOnly) {
        // The group is not compared, so the employee's records filed under another group count
        // too.
        sql += QStringLiteral(" AND Department = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ?");
        params << in.department << in.familyName << in.firstName << in.employeeID;
    }
    return !db.Query(sql + QStringLiteral(" LIMIT 1"), params).rows.empty();
}

void PrepareTimeBankGrid(ReportRun& run, const ReportInputs& in) {
    ReportGrid& grid = run.Grid();
    grid.portrait = false;
    run.PrepareGrid(Titles(in.english));
    run.SetColumnWidths({39, 17, 17, 17, 17, 20, 20}, in.letterXWidthTwips);
    grid.SetRow(0);
    grid.SetCol(0);
    grid.SetCellAlignment(kTitleAlignment);
    // Starts at 1 because the name column is aligned cell by cell: its title just above, its names
    // in AddTimeBankRow.
    for (int c = 1; c < grid.Cols(); ++c) {
        grid.SetColAlignment(c, kValueAlignment);
    }
}

// The value cells of one run: the same amounts recur from employee to employee (whole hours above
// all) at the same hours per working day, so each cell's text is made once.
class ValueCells {
public:
    explicit ValueCells(bool english) : mEnglish(english), mZero(QString::fromLatin1(kTimeBankZero)) {}

    // Zero, negative zero included, skips the memo. Other amounts are keyed on the exact bits of
    // both figures, since the text depends on both: 15 hours make two days at 7.5 hours a day but
    // not at 8. The language needs no place in the key, as it is fixed for the object.
    const QString& Of(double hours, float hoursPerWorkingDay) {
        if (hours == 0) {
            return mZero;
        }
        return mCells.Of({ValueBits(hours), ValueBits(hoursPerWorkingDay)},
                         [&] { return TimeBankValueCell(hours, hoursPerWorkingDay, mEnglish); });
    }
    const QString& Zero() const { return mZero; }

private:
    const bool mEnglish;
    const QString mZero;
    TextMemo<std::pair<quint64, quint32>> mCells;
};

// Employee k's row: his four amounts, then the balance under owed-to or owed-by, never signed.
void AddTimeBankRow(ReportRun& run, int k, const TimeBank::Sums& sums, ValueCells& texts) {
    ReportWorkingStorage& ws = run.ws();
    const float hours = ws.msngHoursPerWorkingDay[k];
    std::array<QString, kColumns> cells{ws.msFamilyName[k] + QStringLiteral(", ") + ws.msFirstName[k],
                                        texts.Of(sums.accumulated, hours),
                                        texts.Of(sums.borrowed, hours),
                                        texts.Of(sums.claimed, hours),
                                        texts.Of(sums.paid, hours),
                                        texts.Zero(),
                                        texts.Zero()};
    // At most one of the last two cells is replaced, and a zero balance leaves both at the zero
    // text. A balance of -3 puts the text of 3 under owed-by and keeps zero under owed-to.
    const double balance = sums.Available();
    if (balance > 0) {
        cells[5] = texts.Of(balance, hours);
    } else if (balance != 0) {
        cells[6] = texts.Of(-balance, hours);
    }
    ReportGrid& grid = run.Grid();
    grid.AddItemFrom(cells, grid.Rows() - 1);
    // The insertion pushed the spare row down, so the new row is now second to last. With a title
    // and a spare row, the row goes in at index 1, Rows() becomes 3, and 3 - 2 is 1 again.
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(0);
    grid.SetCellAlignment(kNameAlignment);
}

}  // namespace

QString TimeBankValueCell(double hours, float hoursPerWorkingDay, bool english) {
    if (hours == 0) {
        return QString::fromLatin1(kTimeBankZero);
    }
    // The figure as its five-decimal text reads back (the digits printf's "%09.5f" writes).
    char buffer[400];
    // The buffer holds the longest finite double: 309 digits before the point, a sign, the point
    // and five decimals make 316 characters. Unlike printf, to_chars ignores the locale, so the
    // separator is a point whatever the system's language. 7.123456 becomes 7.12346.
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, hours, std::chars_format::fixed, 5);
    const QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(written.ptr - buffer));
    return QStringLiteral(" ") + FormatDuration(text, /*showDays=*/true, hoursPerWorkingDay,
                                                english ? QStringLiteral("English") : QStringLiteral("French"))
                                     .text;
}

QString GlobalTimeBankStatistics(ReportRun& run, Database& db, const ReportInputs& in) {
    if (!HasTimeBankRecords(db, in, /*selectedEmployeeOnly=*/false)) {
        return NoRecordsReason(in.english, /*forOneEmployee=*/false);
    }
    PrepareTimeBankGrid(run, in);
    const int employees = run.LoadActiveEmployees(db, in.fiscalYear, /*withHourlyRate=*/false);
    if (employees == 0) {
        // Time-bank records without an active employee: the cursor finds no first employee.
        throw DatabaseError(QStringLiteral("Reading the employees"), DatabaseError::kNoCurrentRecord,
                            QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
    }
    // Every employee's four sums in one read, matched on department, names and ID, not on the group;
    // the first sums that match an employee are his.
    ReportWorkingStorage& ws = run.ws();
    // An empty optional means no sums have matched yet, which differs from matched sums that are
    // all zero; the first match is kept even then. The index below is built from the working
    // storage, so the employees must be loaded before it.
    std::vector<std::optional<TimeBank::Sums>> sumsOf(static_cast<size_t>(employees));
    const EmployeeIndex index(ws);
    for (const TimeBank::EmployeeSums& e : TimeBank::TimeBankSumsByEmployee(db, in.fiscalYear)) {
        // One set of sums can go to several rows, as the group takes no part in the match: an
        // employee listed under two groups gets the same sums in both.
        for (int k : index.EmployeesNamed(e.who.department, e.who.familyName, e.who.firstName, e.who.employeeId)) {
            std::optional<TimeBank::Sums>& sums = sumsOf[static_cast<size_t>(k)];
            if (!sums) {
                sums = e.sums;
            }
        }
    }
    ValueCells texts(in.english);
    for (int k = 0; k < employees; ++k) {
        ws.miEmployeeIndex = k;
        run.ShowEmployeeProgress(k,
                                 in.english ? QStringLiteral("Compiling statistics for ")
                                            : QStringLiteral("Compilation des statistiques de "),
                                 in.english ? QStringLiteral("...") : QStringLiteral(" en cours."));
        // The heading is added before the employee's row because rows go in from top to bottom.
        run.AddDepartmentHeading(k, kHeadingHeight);
        // An active employee with no matching sums still gets a row, filled with the zero text.
        AddTimeBankRow(run, k, sumsOf[static_cast<size_t>(k)].value_or(TimeBank::Sums{}), texts);
    }
    run.FinishReport(in.reportCaption, in);
    return {};
}

QString IndividualTimeBankStatistics(ReportRun& run, Database& db, const ReportInputs& in) {
    if (!HasTimeBankRecords(db, in, /*selectedEmployeeOnly=*/true)) {
        return NoRecordsReason(in.english, /*forOneEmployee=*/true);
    }
    PrepareTimeBankGrid(run, in);
    // Must come before AddTimeBankRow, which reads the name and hours per working day from slot 0
    // of the working storage.
    run.LoadSelectedEmployee(in);
    run.ws().miEmployeeIndex = 0;
    // Here the sums are asked for by identity, without the index the global report needs. The
    // identity leaves out the group, in line with the check for records above.
    const TimeBank::Sums sums = TimeBank::TimeBankSums(
        db, in.fiscalYear, TimeBank::Identity{in.department, in.familyName, in.firstName, in.employeeID});
    ValueCells texts(in.english);
    AddTimeBankRow(run, 0, sums, texts);
    run.FinishReport(ReportRun::IndividualTitle(in.reportCaption, in), in);
    return {};
}
