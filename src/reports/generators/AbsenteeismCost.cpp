#include "reports/generators/AbsenteeismCost.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "platform/AmountFormat.h"
#include "platform/Platform.h"
#include "reports/EmployeeIndex.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/ReportWorkingStorage.h"
#include "reports/TextMemo.h"
#include "reports/generators/ReportInputs.h"

namespace {

constexpr qint16 kTitleAlignment = 5;  // bottom centre
constexpr int kDepartmentHeadingHeight = 400;
constexpr int kEmployeeHeadingHeight = 300;
constexpr int kEmployeeHeadingFontSize = 10;
constexpr int kTotalFontSize = 8;
constexpr int kTotalHeight = 300;
constexpr int kColumns = 4;

// The texts of one run's amounts and times, the locale's formats read once. The text of 0, which
// every line without records shows, is made once, and so is each time cell's text: the same totals
// recur from employee to employee. The cells' texts are interned in the run's grid as they are made,
// so a data row goes in as ids.
class RunTexts {
public:
    using TextId = ReportGrid::TextId;

    // leadingBlanks: the blanks before CostTimeText's text in the report's time cells.
    RunTexts(ReportGrid& grid, int leadingBlanks)
        : mGrid(grid),
          mFormat(Platform::TheRegionalFormats().Amounts()),
          mZero(grid.Intern(mFormat.Money(0.0))),
          mTimeLead(leadingBlanks, QLatin1Char(' ')) {}
    QString Money(double amount) const { return mFormat.Money(amount); }
    TextId LineCost(double amount) const { return amount == 0 ? mZero : mGrid.Intern(mFormat.Money(amount)); }
    // The time cell: the leading blanks, then the hours as CostTimeText writes them.
    TextId TimeCell(double hours) const {
        return mTimeCells.Of(ValueBits(hours), [this, hours] {
            return mGrid.Intern(mTimeLead + (hours == 0 ? QString::fromLatin1(kNoCostTime)
                                                        : QLatin1Char(' ') + mFormat.DecimalHours(hours)));
        });
    }
    // A category's name, interned the first time its line comes.
    TextId Category(const QString& name, int c) const {
        return mCategories.Of(c, [this, &name] { return mGrid.Intern(name); });
    }
    TextId Text(const QString& text) const { return mGrid.Intern(text); }

private:
    ReportGrid& mGrid;
    AmountFormat mFormat;
    TextId mZero;
    QString mTimeLead;
    mutable TextMemo<quint64, TextId> mTimeCells;
    mutable TextMemo<int, TextId> mCategories;
};

QStringList Titles(bool english, bool employeeRows) {
    if (english) {
        return {employeeRows ? QStringLiteral("Employee") : QStringLiteral("Category"),
                QStringLiteral("Total time recorded"), QStringLiteral("Hourly rate"), QStringLiteral("Total cost")};
    }
    return {employeeRows ? QString::fromUtf8("Employé") : QString::fromUtf8("Catégorie"),
            QString::fromUtf8("Total des heures enregistrées"), QString::fromUtf8("Taux horaire"),
            QString::fromUtf8("Coût total")};
}

QString NoRateReason(bool english) {
    return english ? QString::fromUtf8("«No employee hourly rate specified»")
                   : QString::fromUtf8("«Le tarif horaire d'aucun des employés n'est spécifié»");
}

QString NoRateForEmployeeReason(bool english) {
    return english ? QString::fromUtf8("«No hourly rate specified was specified for this employee!»")
                   : QString::fromUtf8("«Le tarif horaire de cet employé n'a pas été spécifié!»");
}

QString NoCategoryReason(bool english) {
    return english ? QString::fromUtf8("«There are no categories of attendance defined in your database!»")
                   : QString::fromUtf8("«Il n'y a aucune catégorie d'absentéisme définie dans votre base de données!»");
}

// Portrait, four columns, every title cell bottom centre; the cost columns keep the default alignment.
void PrepareCostGrid(ReportRun& run, const ReportInputs& in, bool employeeRows) {
    ReportGrid& grid = run.Grid();
    grid.portrait = true;
    run.PrepareGrid(Titles(in.english, employeeRows));
    run.SetColumnWidths({26, 28, 28, 26}, in.letterXWidthTwips);
    grid.SetRow(0);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.SetCol(c);
        grid.SetCellAlignment(kTitleAlignment);
    }
}

// The title row bold, then the frame's own finish.
void FinishCostReport(ReportRun& run, const QString& title, const ReportInputs& in) {
    ReportGrid& grid = run.Grid();
    grid.SetRow(0);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.SetCol(c);
        grid.SetCellFontBold(true);
    }
    run.FinishReport(title, in);
}

// The categories of the year that constitute an absence, the time-bank ones aside, by their key,
// into the run's category table under their shown names. Returns their count.
int LoadAbsenceCategories(ReportRun& run, Database& db, const QString& fiscalYear) {
    const DatabaseResult categories = db.Query(QStringLiteral("SELECT Category, UserDefinedName FROM Categories"
                                                              " WHERE FiscalYear = ? AND SystemRestricted = 0"
                                                              " AND ConstitutesAnAbsence <> 0 ORDER BY Category"),
                                               {fiscalYear});
    ReportWorkingStorage& ws = run.ws();
    int c = 0;
    for (const auto& row : categories.rows) {
        const QString userDefined = row[1].toString();
        ws.msCategory[c] = userDefined == QLatin1String("N/A") ? row[0].toString() : userDefined;
        ++c;
    }
    ws.categoryCount = c;
    ws.miCategoryIndex = c;
    return c;
}

// The year's sums of TotalTime by employee of the run (department, names and ID, whatever group a
// record was written under) and category of the run (its shown name), read in one grouped query and
// matched as the database's collation compares texts. A pair without records sums to 0.
//
// The grouped query joins every spelling of one employee and one category that the collation holds
// equal, so one sum at most matches a pair; should two, the one spelled as the category exactly
// wins, else the first read.
class CostBook {
public:
    // employee: only this employee of the selection; null for the whole year.
    CostBook(Database& db, const QString& fiscalYear, const ReportWorkingStorage& ws, const ReportInputs* employee)
        : mCategories(static_cast<size_t>(ws.categoryCount)),
          mTotals(static_cast<size_t>(ws.employeeCount) * mCategories) {
        QString sql = QStringLiteral(
            "SELECT Department, FamilyName, FirstName, EmployeeID, Category, sum(TotalTime) FROM AttendanceRecords"
            " WHERE FiscalYear = ?");
        QVariantList params{fiscalYear};
        if (employee) {
            sql += QStringLiteral(" AND Department = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ?");
            params << employee->department << employee->familyName << employee->firstName << employee->employeeID;
        }
        // The report's categories only, so the year's other records are never read.
        sql += QStringLiteral(" AND Category IN (?") +
               QStringLiteral(", ?").repeated(static_cast<qsizetype>(mCategories) - 1) + QLatin1Char(')');
        for (int c = 0; c < ws.categoryCount; ++c) {
            params << ws.msCategory[c];
        }
        sql += QStringLiteral(" GROUP BY Department, FamilyName, FirstName, EmployeeID, Category");

        const EmployeeIndex index(ws);
        // Each sum is taken as the engine steps, never holding the year's rows at once.
        db.ForEachRow(sql, params, [&](const DatabaseRow& row) {
            const std::vector<int>& employees = index.EmployeesNamedIn(row);
            if (employees.empty()) {
                return;
            }
            QString spare;
            const QString& category = ValueAsText(row[4], spare);
            const std::vector<int>& categories = index.CategoriesNamed(category);
            const double total = ValueAsDouble(row[5]);
            for (int c : categories) {
                const Match match = category == index.Category(c) ? Match::Exact : Match::Equal;
                for (int k : employees) {
                    Figure& figure = mTotals[Slot(k, c)];
                    if (figure.match == Match::None || (figure.match == Match::Equal && match == Match::Exact)) {
                        figure = {total, match};
                    }
                }
            }
        });
    }

    // Employee k's sum of category c of the run; 0 without records.
    double Total(int k, int c) const { return mTotals[Slot(k, c)].total; }

private:
    enum class Match : char { None, Equal, Exact };
    struct Figure {
        double total = 0;
        Match match = Match::None;
    };
    size_t Slot(int k, int c) const { return static_cast<size_t>(k) * mCategories + static_cast<size_t>(c); }

    size_t mCategories;
    std::vector<Figure> mTotals;  // by employee, then category
};

// A data row of four cells before the spare last row, each text written into its cell (as the
// grid's own row text would, with no TAB to split on), the row's last cell left current.
void AddDataRow(ReportGrid& grid, const std::array<ReportGrid::TextId, kColumns>& cells) {
    const int row = grid.Rows() - 1;
    grid.AddItemFromIds(cells, row);
    grid.SetRow(row);
    grid.SetCol(kColumns - 1);
}

// A total line: the label over the first three columns (8 pt, bold, black, 300 twips), the amount's
// money text in bold italic in the last cell.
void AddTotalLine(ReportRun& run, const RunTexts& texts, const QString& label, double amount) {
    run.AddMergedRow(MergedRowParameters{ReportCellText(label), kColumns - 1, kTotalFontSize, -1, 0, 0, kTotalHeight});
    ReportGrid& grid = run.Grid();
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(kColumns - 1);
    grid.SetText(texts.Money(amount));
    grid.SetCellFontBold(true);
    grid.SetCellFontItalic(true);
}

// Employee k's rows, one per category, then his total line: the lines' unrounded costs summed, and
// rounded only in their text.
void AddEmployeeBlock(ReportRun& run, const CostBook& book, const RunTexts& texts, int k) {
    ReportWorkingStorage& ws = run.ws();
    ReportGrid& grid = run.Grid();
    const float rate = ws.msngHourlyRate[k];
    const ReportGrid::TextId rateText = texts.Text(texts.Money(static_cast<double>(rate)));
    double employeeCost = 0;
    for (int c = 0; c < ws.categoryCount; ++c) {
        ws.miCategoryIndex = c;
        const double total = book.Total(k, c);
        const double lineCost = static_cast<double>(rate) * total;
        employeeCost += lineCost;
        AddDataRow(grid,
                   {texts.Category(ws.msCategory[c], c), texts.TimeCell(total), rateText, texts.LineCost(lineCost)});
    }

    AddTotalLine(run, texts,
                 QStringLiteral("TOTAL  -  ") + ws.msFirstName[k].toUpper() + QLatin1Char(' ') +
                     ws.msFamilyName[k].toUpper() + QStringLiteral(" :"),
                 employeeCost);
}

}  // namespace

QString CostTimeText(double hours) {
    if (hours == 0) {
        return QString::fromLatin1(kNoCostTime);
    }
    return QStringLiteral(" ") + Platform::TheRegionalFormats().DecimalHours(hours);
}

QString GlobalAbsenteeismCost(ReportRun& run, Database& db, const ReportInputs& in) {
    PrepareCostGrid(run, in, /*employeeRows=*/false);
    const int employees = run.LoadActiveEmployees(db, in.fiscalYear, /*withHourlyRate=*/true);
    if (employees == 0) {
        return NoRateReason(in.english);
    }
    if (LoadAbsenceCategories(run, db, in.fiscalYear) == 0) {
        return NoCategoryReason(in.english);
    }
    const CostBook book(db, in.fiscalYear, run.ws(), nullptr);
    const RunTexts texts(run.Grid(), 1);

    ReportWorkingStorage& ws = run.ws();
    // Each employee's heading, lines and total, the departments' headings, the titles and spare row.
    run.Grid().ReserveRows(employees * (ws.categoryCount + 2) + employees + 2);
    for (int k = 0; k < employees; ++k) {
        ws.miEmployeeIndex = k;
        run.ShowEmployeeProgress(k,
                                 in.english ? QStringLiteral("Compiling absenteism cost for  ")
                                            : QString::fromUtf8("Compilation du coût de l'absentéisme pour "),
                                 in.english ? QStringLiteral("...") : QStringLiteral(" en cours."));
        run.AddDepartmentHeading(k, kDepartmentHeadingHeight);
        run.AddMergedRow(
            MergedRowParameters{ReportCellText(ws.msFamilyName[k] + QStringLiteral(", ") + ws.msFirstName[k]), kColumns,
                                kEmployeeHeadingFontSize, -1, -1, ReportGrid::kHeadingColor, kEmployeeHeadingHeight});
        AddEmployeeBlock(run, book, texts, k);
    }
    FinishCostReport(run, in.reportCaption, in);
    return {};
}

QString IndividualAbsenteeismCost(ReportRun& run, Database& db, const ReportInputs& in) {
    PrepareCostGrid(run, in, /*employeeRows=*/false);
    // His own row of the year, active or not: the selection carries no rate.
    const DatabaseResult employee =
        db.Query(QStringLiteral("SELECT Department, COALESCE(GroupName, ''), FamilyName, FirstName, EmployeeID,"
                                " HoursPerWorkingDay, COALESCE(HourlyRate, 0) FROM Employees WHERE FiscalYear = ?"
                                " AND FirstName = ? AND FamilyName = ? AND EmployeeID = ? AND Department = ?"
                                " ORDER BY rowid LIMIT 1"),
                 {in.fiscalYear, in.firstName, in.familyName, in.employeeID, in.department});
    if (employee.rows.empty()) {
        throw DatabaseError(QStringLiteral("Reading the employee"), DatabaseError::kNoCurrentRecord,
                            QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
    }
    const DatabaseRow& row = employee.rows.front();
    ReportWorkingStorage& ws = run.ws();
    ws.msDepartment[0] = row[0].toString();
    ws.msGroupName[0] = row[1].toString();
    ws.msFamilyName[0] = row[2].toString();
    ws.msFirstName[0] = row[3].toString();
    ws.msEmployeeID[0] = row[4].toString();
    ws.msngHoursPerWorkingDay[0] = row[5].toFloat();
    ws.msngHourlyRate[0] = row[6].toFloat();
    ws.employeeCount = 1;
    ws.miEmployeeIndex = 0;
    if (ws.msngHourlyRate[0] == 0.0f) {
        return NoRateForEmployeeReason(in.english);
    }
    if (LoadAbsenceCategories(run, db, in.fiscalYear) == 0) {
        return NoCategoryReason(in.english);
    }
    const CostBook book(db, in.fiscalYear, ws, &in);
    AddEmployeeBlock(run, book, RunTexts(run.Grid(), 1), 0);
    FinishCostReport(run, ReportRun::IndividualTitle(in.reportCaption, in), in);
    return {};
}

QString GlobalAbsenteeismCostOfCategory(ReportRun& run, Database& db, const ReportInputs& in, const QString& category) {
    PrepareCostGrid(run, in, /*employeeRows=*/true);
    const int employees = run.LoadActiveEmployees(db, in.fiscalYear, /*withHourlyRate=*/true);
    if (employees == 0) {
        return NoRateReason(in.english);
    }
    ReportWorkingStorage& ws = run.ws();
    ws.msCategory[0] = category;
    ws.categoryCount = 1;
    ws.miCategoryIndex = 0;
    const CostBook book(db, in.fiscalYear, ws, nullptr);
    const RunTexts texts(run.Grid(), 0);

    ReportGrid& grid = run.Grid();
    double blockCost = 0;
    for (int k = 0; k < employees; ++k) {
        ws.miEmployeeIndex = k;
        run.ShowEmployeeProgress(k,
                                 in.english ? QStringLiteral("Compiling absenteism cost for ")
                                            : QString::fromUtf8("Compilation du coût de l'absentéisme pour "),
                                 in.english ? QStringLiteral("...") : QStringLiteral(" en cours."));
        run.AddDepartmentHeading(k, kDepartmentHeadingHeight);
        const float rate = ws.msngHourlyRate[k];
        const double total = book.Total(k, 0);
        const double lineCost = static_cast<double>(rate) * total;
        blockCost += lineCost;
        AddDataRow(grid,
                   {texts.Text(ws.msFamilyName[k] + QStringLiteral(", ") + ws.msFirstName[k]), texts.TimeCell(total),
                    texts.Text(texts.Money(static_cast<double>(rate))), texts.LineCost(lineCost)});

        // The block ends where the next employee's department or group differs, or the list does.
        const bool lastOfBlock = k + 1 == employees || ws.msDepartment[k + 1] != ws.msDepartment[k] ||
                                 ws.msGroupName[k + 1] != ws.msGroupName[k];
        if (!lastOfBlock) {
            continue;
        }
        QString label = QStringLiteral("TOTAL  -  ") + ws.msDepartment[k].toUpper();
        if (!ws.msGroupName[k].isEmpty()) {
            label += QStringLiteral(" ... ") + ws.msGroupName[k].toUpper();
        }
        AddTotalLine(run, texts, label, blockCost);
        blockCost = 0;
    }
    FinishCostReport(run, in.reportCaption, in);
    return {};
}
