#include "reports/generators/AbsenteeismCost.h"

#include <array>
#include <map>

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/TextCollation.h"
#include "platform/Platform.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/ReportWorkingStorage.h"
#include "reports/generators/ReportInputs.h"

namespace {

constexpr qint16 kTitleAlignment = 5;  // bottom centre
constexpr int kDepartmentHeadingHeight = 400;
constexpr int kEmployeeHeadingHeight = 300;
constexpr int kEmployeeHeadingFontSize = 10;
constexpr int kTotalFontSize = 8;
constexpr int kTotalHeight = 300;
constexpr int kColumns = 4;

QString U(const char* text) {
    return QString::fromUtf8(text);
}

QString Money(double amount) {
    return Platform::TheRegionalFormats().Money(amount);
}

QStringList Titles(bool english, bool employeeRows) {
    if (english) {
        return {employeeRows ? QStringLiteral("Employee") : QStringLiteral("Category"),
                QStringLiteral("Total time recorded"), QStringLiteral("Hourly rate"), QStringLiteral("Total cost")};
    }
    return {employeeRows ? U("Employé") : U("Catégorie"), U("Total des heures enregistrées"), U("Taux horaire"),
            U("Coût total")};
}

QString NoRateReason(bool english) {
    return english ? U("«No employee hourly rate specified»")
                   : U("«Le tarif horaire d'aucun des employés n'est spécifié»");
}

QString NoRateForEmployeeReason(bool english) {
    return english ? U("«No hourly rate specified was specified for this employee!»")
                   : U("«Le tarif horaire de cet employé n'a pas été spécifié!»");
}

QString NoCategoryReason(bool english) {
    return english ? U("«There are no categories of attendance defined in your database!»")
                   : U("«Il n'y a aucune catégorie d'absentéisme définie dans votre base de données!»");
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

// The year's sums of TotalTime by employee (department, names and ID, whatever group a record was
// written under) and category name, read in one grouped query, and found again as the database's
// collation compares texts. A pair without records sums to 0.
class CostBook {
public:
    struct Filter {
        const ReportInputs* employee = nullptr;  // only this employee of the selection
        const QString* category = nullptr;       // only this category name
    };

    CostBook(Database& db, const QString& fiscalYear, const Filter& filter) {
        QString sql = QStringLiteral(
            "SELECT Department, FamilyName, FirstName, EmployeeID, Category, sum(TotalTime) FROM AttendanceRecords"
            " WHERE FiscalYear = ?");
        QVariantList params{fiscalYear};
        if (filter.employee) {
            sql += QStringLiteral(" AND Department = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ?");
            params << filter.employee->department << filter.employee->familyName << filter.employee->firstName
                   << filter.employee->employeeID;
        }
        if (filter.category) {
            sql += QStringLiteral(" AND Category = ?");
            params << *filter.category;
        }
        sql += QStringLiteral(" GROUP BY Department, FamilyName, FirstName, EmployeeID, Category");
        for (const auto& row : db.Query(sql, params).rows) {
            mSums.emplace(
                Key{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString()},
                row[5].toDouble());
        }
    }

    double Total(const ReportWorkingStorage& ws, int k, const QString& category) const {
        const auto found =
            mSums.find(Key{ws.msDepartment[k], ws.msFamilyName[k], ws.msFirstName[k], ws.msEmployeeID[k], category});
        return found == mSums.end() ? 0.0 : found->second;
    }

private:
    using Key = std::array<QString, 5>;
    struct KeyLess {
        bool operator()(const Key& a, const Key& b) const {
            for (size_t i = 0; i < a.size(); ++i) {
                const int order = TextCollation::Compare(a[i], b[i]);
                if (order != 0) {
                    return order < 0;
                }
            }
            return false;
        }
    };
    std::map<Key, double, KeyLess> mSums;
};

// A total line: the label over the first three columns (8 pt, bold, black, 300 twips), the amount's
// money text in bold italic in the last cell.
void AddTotalLine(ReportRun& run, const QString& label, double amount) {
    MergedRowParameters& m = run.ws().merged;
    m = MergedRowParameters{ReportCellText(label), kColumns - 1, kTotalFontSize, -1, 0, 0, kTotalHeight};
    run.AddMergedRow();
    m.miMergedColumns = kColumns;
    ReportGrid& grid = run.Grid();
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(kColumns - 1);
    grid.SetText(Money(amount));
    grid.SetCellFontBold(true);
    grid.SetCellFontItalic(true);
}

// Employee k's rows, one per category, then his total line: the lines' unrounded costs summed, and
// rounded only in their text.
void AddEmployeeBlock(ReportRun& run, const CostBook& book, int k) {
    ReportWorkingStorage& ws = run.ws();
    ReportGrid& grid = run.Grid();
    const float rate = ws.msngHourlyRate[k];
    double employeeCost = 0;
    for (int c = 0; c < ws.categoryCount; ++c) {
        ws.miCategoryIndex = c;
        const double total = book.Total(ws, k, ws.msCategory[c]);
        const double lineCost = static_cast<double>(rate) * total;
        employeeCost += lineCost;
        const QStringList cells{ReportCellText(ws.msCategory[c]), QStringLiteral(" ") + CostTimeText(total),
                                Money(static_cast<double>(rate)), Money(lineCost)};
        grid.AddItem(cells.join(QLatin1Char('\t')), grid.Rows() - 1);
    }

    AddTotalLine(run,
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
    const CostBook book(db, in.fiscalYear, {});

    ReportWorkingStorage& ws = run.ws();
    for (int k = 0; k < employees; ++k) {
        ws.miEmployeeIndex = k;
        run.ShowEmployeeProgress(k,
                                 in.english ? QStringLiteral("Compiling absenteism cost for  ")
                                            : U("Compilation du coût de l'absentéisme pour "),
                                 in.english ? QStringLiteral("...") : QStringLiteral(" en cours."));
        run.AddDepartmentHeading(k, kDepartmentHeadingHeight);
        ws.merged = MergedRowParameters{ReportCellText(ws.msFamilyName[k] + QStringLiteral(", ") + ws.msFirstName[k]),
                                        kColumns,
                                        kEmployeeHeadingFontSize,
                                        -1,
                                        -1,
                                        ReportGrid::kHeadingColor,
                                        kEmployeeHeadingHeight};
        run.AddMergedRow();
        AddEmployeeBlock(run, book, k);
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
    CostBook::Filter only;
    only.employee = &in;
    const CostBook book(db, in.fiscalYear, only);
    AddEmployeeBlock(run, book, 0);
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
    CostBook::Filter only;
    only.category = &category;
    const CostBook book(db, in.fiscalYear, only);

    ReportGrid& grid = run.Grid();
    double blockCost = 0;
    for (int k = 0; k < employees; ++k) {
        ws.miEmployeeIndex = k;
        run.ShowEmployeeProgress(k,
                                 in.english ? QStringLiteral("Compiling absenteism cost for ")
                                            : U("Compilation du coût de l'absentéisme pour "),
                                 in.english ? QStringLiteral("...") : QStringLiteral(" en cours."));
        run.AddDepartmentHeading(k, kDepartmentHeadingHeight);
        const float rate = ws.msngHourlyRate[k];
        const double total = book.Total(ws, k, category);
        const double lineCost = static_cast<double>(rate) * total;
        blockCost += lineCost;
        const QStringList cells{ReportCellText(ws.msFamilyName[k] + QStringLiteral(", ") + ws.msFirstName[k]),
                                CostTimeText(total), Money(static_cast<double>(rate)), Money(lineCost)};
        grid.AddItem(cells.join(QLatin1Char('\t')), grid.Rows() - 1);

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
        AddTotalLine(run, label, blockCost);
        blockCost = 0;
    }
    FinishCostReport(run, in.reportCaption, in);
    return {};
}
