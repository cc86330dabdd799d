#include "reports/generators/YearToDate.h"

#include <algorithm>
#include <array>
#include <cmath>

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

constexpr qint16 kTitleAlignment = 5;     // bottom centre
constexpr qint16 kValueAlignment = 1;     // printed flush right
constexpr qint16 kCategoryAlignment = 8;  // right, bottom
constexpr int kDepartmentHeadingHeight = 400;
constexpr int kEmployeeHeadingHeight = 300;
constexpr int kEmployeeHeadingFontSize = 10;
constexpr int kLastRowOfBlockHeight = 270;
constexpr size_t kColumns = 8;

QStringList Titles(bool english) {
    if (english) {
        return {QStringLiteral("Category"),        QStringLiteral("Annual Entitlement"),
                QStringLiteral("Carried Forward"), QStringLiteral("Total Entitlement"),
                QStringLiteral("Time Used"),       QStringLiteral("Time scheduled"),
                QStringLiteral("Total Used"),      QStringLiteral("Balance")};
    }
    return {QString::fromUtf8("Catégorie"),     QString::fromUtf8("Alloué annuellement"),
            QString::fromUtf8("Solde reporté"), QString::fromUtf8("Total alloué"),
            QString::fromUtf8("Temps utilisé"), QString::fromUtf8("Temps cédulé"),
            QString::fromUtf8("Total utilisé"), QString::fromUtf8("Solde actuel")};
}

// A value shown at five decimals, as the formatter takes it: anything below that is zero.
bool IsZero(double hours) {
    return std::abs(hours) < 0.000005;
}

// The figures' cells of one run, each behind one blank: a report repeats the same figures at the
// same hours per working day (entitlements above all), so each is formatted and interned in the grid
// once.
class FigureCells {
public:
    using TextId = ReportGrid::TextId;

    FigureCells(ReportGrid& grid, bool english)
        : mGrid(grid),
          mLanguage(english ? QStringLiteral("English") : QStringLiteral("French")),
          mEmpty(grid.Intern(QLatin1Char(' ') + QString::fromLatin1(kEmptyFigure))),
          mNotAvailable(grid.Intern(english ? QStringLiteral("   N/A") : QStringLiteral("  Non disp."))),
          mNotMonitored(grid.Intern(QString::fromLatin1(kNotMonitoredMark))) {}

    // The days form, as the formatter takes the figure: in single precision.
    TextId Days(double hours, float hoursPerWorkingDay) {
        const float single = static_cast<float>(hours);
        const quint64 key = (static_cast<quint64>(ValueBits(single)) << 32) | ValueBits(hoursPerWorkingDay);
        return mDays.Of(key, [&] {
            return mGrid.Intern(QLatin1Char(' ') +
                                FormatDuration(single, /*showDays=*/true, hoursPerWorkingDay, mLanguage).text);
        });
    }
    TextId FigureOrEmpty(double hours, float hoursPerWorkingDay) {
        return IsZero(hours) ? mEmpty : Days(hours, hoursPerWorkingDay);
    }
    TextId Empty() const { return mEmpty; }
    TextId NotAvailable() const { return mNotAvailable; }
    TextId NotMonitored() const { return mNotMonitored; }
    // A category's name, interned the first time its row comes.
    TextId Category(const QString& name, int c) {
        const auto slot = static_cast<size_t>(c);
        if (slot >= mCategories.size()) {
            mCategories.resize(slot + 1);
        }
        if (!mCategories[slot]) {
            mCategories[slot] = mGrid.Intern(name);
        }
        return *mCategories[slot];
    }

private:
    ReportGrid& mGrid;
    const QString mLanguage;
    const TextId mEmpty, mNotAvailable, mNotMonitored;
    TextMemo<quint64, TextId> mDays;
    std::vector<std::optional<TextId>> mCategories;
};

// Puts the row's value in the slot of every employee and category of the run that its names match,
// unless an earlier row filled it.
template <typename Value>
void Fill(std::vector<std::optional<Value>>& table, size_t categories, const EmployeeIndex& index,
          const DatabaseRow& row, const Value& value) {
    const std::vector<int>& employees = index.EmployeesNamedIn(row);
    if (employees.empty()) {
        return;
    }
    QString spare;
    const std::vector<int>& matched = index.CategoriesNamed(ValueAsText(row[4], spare));
    for (int k : employees) {
        for (int c : matched) {
            std::optional<Value>& slot = table[static_cast<size_t>(k) * categories + static_cast<size_t>(c)];
            if (!slot) {
                slot = value;
            }
        }
    }
}

// Prepares the grid of both reports: eight columns, landscape.
void PrepareYearToDateGrid(ReportRun& run, const ReportInputs& in) {
    ReportGrid& grid = run.Grid();
    grid.portrait = false;
    run.PrepareGrid(Titles(in.english));
    run.SetColumnWidths({21, 18, 18, 18, 18, 18, 18, 18}, in.letterXWidthTwips);
    grid.SetRow(0);
    grid.SetCol(0);
    grid.SetCellAlignment(kTitleAlignment);
    for (int c = 1; c < grid.Cols(); ++c) {
        grid.SetColAlignment(c, kValueAlignment);
    }
}

// The seven figures' cells of one row (cells 1 to 7), for employee k of the run's storage and
// category c. The run's three numbers hold the row's entitlement and sums afterwards; the caller
// clears them before the next row.
void FillFigureCells(std::array<ReportGrid::TextId, kColumns>& cells, ReportWorkingStorage& ws,
                     const YearToDateBook& book, FigureCells& texts, int k, int c) {
    const float hours = ws.msngHoursPerWorkingDay[k];

    // The entitlement, only where it is monitored.
    if (ws.msngRequireMonitoring[c] == -1.0f) {
        const auto e = book.FindEntitlement(k, c);
        if (!e) {
            ws.msngEntitlement = 0;
            cells[1] = cells[2] = cells[3] = texts.NotAvailable();
        } else {
            ws.msngEntitlement = e->total;
            cells[1] = texts.FigureOrEmpty(e->annual, hours);
            cells[2] = texts.FigureOrEmpty(e->carried, hours);
            cells[3] = texts.FigureOrEmpty(e->total, hours);
        }
    } else {
        cells[1] = cells[2] = cells[3] = texts.NotMonitored();
    }

    // Time used and scheduled: the presence of records counts, not their sum.
    const YearToDateBook::Sums sums = book.FindSums(k, c);
    if (sums.usedRecords > 0) {
        ws.msngTimeTaken += sums.used;
        cells[4] = texts.Days(ws.msngTimeTaken, hours);
    } else {
        cells[4] = texts.Empty();
    }
    if (book.SchedulingOpen() && sums.scheduledRecords > 0) {
        ws.msngTimeBooked += sums.scheduled;
        cells[5] = texts.Days(ws.msngTimeBooked, hours);
    } else {
        cells[5] = texts.Empty();
    }

    // Total used, then the balance: shown only against an entitlement other than 0.
    const double used = ws.msngTimeTaken + ws.msngTimeBooked;
    cells[6] = texts.FigureOrEmpty(used, hours);
    cells[7] = IsZero(ws.msngEntitlement) ? texts.Empty() : texts.Days(ws.msngEntitlement - used, hours);
}

void AddDataRow(ReportRun& run, const YearToDateBook& book, FigureCells& texts, int k, int c) {
    ReportWorkingStorage& ws = run.ws();
    std::array<ReportGrid::TextId, kColumns> cells;
    cells[0] = texts.Category(ws.msCategory[c], c);
    FillFigureCells(cells, ws, book, texts, k, c);
    ReportGrid& grid = run.Grid();
    grid.AddItemFromIds(cells, grid.Rows() - 1);
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(0);
    grid.SetCellAlignment(kCategoryAlignment);
    ws.msngEntitlement = 0;
    ws.msngTimeTaken = 0;
    ws.msngTimeBooked = 0;
}

QString NoCategoryReason(bool english) {
    return english ? QString::fromUtf8("«There are no categories of attendance defined in your database!»")
                   : QString::fromUtf8("«Il n'y a aucune catégorie d'absentéisme définie dans votre base de données!»");
}

}  // namespace

YearToDateBook::YearToDateBook(Database& db, const ReportInputs& in, const ReportWorkingStorage& ws,
                               bool selectedEmployeeOnly)
    : mCategories(static_cast<size_t>(ws.categoryCount)) {
    const EmployeeIndex index(ws);
    mEntitlements.resize(static_cast<size_t>(ws.employeeCount) * mCategories);
    mSums.resize(mEntitlements.size());
    QString who;
    QVariantList whoParams;
    if (selectedEmployeeOnly) {
        who = QStringLiteral(" AND Department = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ?");
        whoParams = {in.department, in.familyName, in.firstName, in.employeeID};
    }

    // The first row of each employee and category, in table order.
    // Both reads take each row as the engine steps, never holding the year's rows at once.
    db.ForEachRow(QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category, AnnualEntitlement,"
                                 " CarriedForward, TotalEntitlement FROM EmployeeCategories WHERE FiscalYear = ?") +
                      who + QStringLiteral(" ORDER BY rowid"),
                  QVariantList{in.fiscalYear} + whoParams, [&](const DatabaseRow& row) {
                      Fill(mEntitlements, mCategories, index, row,
                           Entitlement{ValueAsDouble(row[5]), ValueAsDouble(row[6]), ValueAsDouble(row[7])});
                  });

    // Both ranges clamped to the year; an empty range has its first day after its last.
    const qint32 usedFrom = in.startDate;
    const qint32 usedTo = std::min(in.today, in.endDate);
    const qint32 scheduledFrom = std::max(in.today + 1, in.startDate);
    const qint32 scheduledTo = in.endDate;
    mSchedulingOpen = in.today < in.endDate;
    db.ForEachRow(QStringLiteral("SELECT Department, FamilyName, FirstName, EmployeeID, Category,"
                                 " sum(CASE WHEN RecordDate BETWEEN ? AND ? THEN 1 ELSE 0 END),"
                                 " sum(CASE WHEN RecordDate BETWEEN ? AND ? THEN TotalTime ELSE 0 END),"
                                 " sum(CASE WHEN RecordDate BETWEEN ? AND ? THEN 1 ELSE 0 END),"
                                 " sum(CASE WHEN RecordDate BETWEEN ? AND ? THEN TotalTime ELSE 0 END)"
                                 " FROM AttendanceRecords WHERE FiscalYear = ?") +
                      who + QStringLiteral(" GROUP BY Department, FamilyName, FirstName, EmployeeID, Category"),
                  QVariantList{usedFrom, usedTo, usedFrom, usedTo, scheduledFrom, scheduledTo, scheduledFrom,
                               scheduledTo, in.fiscalYear} +
                      whoParams,
                  [&](const DatabaseRow& row) {
                      Fill(mSums, mCategories, index, row,
                           Sums{ValueAsInt(row[5]), ValueAsDouble(row[6]), ValueAsInt(row[7]), ValueAsDouble(row[8])});
                  });
}

std::optional<YearToDateBook::Entitlement> YearToDateBook::FindEntitlement(int k, int c) const {
    return mEntitlements[Slot(k, c)];
}

YearToDateBook::Sums YearToDateBook::FindSums(int k, int c) const {
    return mSums[Slot(k, c)].value_or(Sums{});
}

int LoadYearToDateCategories(ReportRun& run, Database& db, const QString& fiscalYear) {
    const DatabaseResult categories =
        db.Query(QStringLiteral("SELECT Category, UserDefinedName, RequireMonitoring FROM Categories"
                                " WHERE FiscalYear = ? AND SystemRestricted = 0 ORDER BY Category"),
                 {fiscalYear});
    ReportWorkingStorage& ws = run.ws();
    int c = 0;
    for (const auto& row : categories.rows) {
        const QString userDefined = row[1].toString();
        ws.msCategory[c] = userDefined == QLatin1String("N/A") ? row[0].toString() : userDefined;
        ws.msngRequireMonitoring[c] = row[2].toInt() != 0 ? -1.0f : 0.0f;
        ++c;
    }
    ws.categoryCount = c;
    ws.miCategoryIndex = c;
    return c;
}

QString GlobalYearToDate(ReportRun& run, Database& db, const ReportInputs& in) {
    PrepareYearToDateGrid(run, in);
    const int employees = run.LoadActiveEmployees(db, in.fiscalYear, /*withHourlyRate=*/false);
    if (employees == 0) {
        return in.english ? QString::fromUtf8("«There are no employees listed in your database!»")
                          : QString::fromUtf8("«Il n'y a aucun employé dans votre base de données!»");
    }
    const int categories = LoadYearToDateCategories(run, db, in.fiscalYear);
    if (categories == 0) {
        return NoCategoryReason(in.english);
    }
    const YearToDateBook book(db, in, run.ws(), /*selectedEmployeeOnly=*/false);
    FigureCells texts(run.Grid(), in.english);

    ReportGrid& grid = run.Grid();
    ReportWorkingStorage& ws = run.ws();
    // Each employee's heading and rows, the departments' headings, the titles and the spare row.
    grid.ReserveRows(employees * (categories + 2) + 2);
    for (int k = 0; k < employees; ++k) {
        ws.miEmployeeIndex = k;
        run.ShowEmployeeProgress(k,
                                 in.english ? QStringLiteral("Compiling statistics for ")
                                            : QStringLiteral("Compilation des statistiques de "),
                                 in.english ? QStringLiteral("...") : QStringLiteral(" en cours."));
        run.AddDepartmentHeading(k, kDepartmentHeadingHeight);
        run.AddMergedRow(MergedRowParameters{
            ReportCellText(ws.msFamilyName[k] + QStringLiteral(", ") + ws.msFirstName[k]), grid.Cols(),
            kEmployeeHeadingFontSize, -1, -1, ReportGrid::kHeadingColor, kEmployeeHeadingHeight});
        for (int c = 0; c < categories; ++c) {
            ws.miCategoryIndex = c;
            AddDataRow(run, book, texts, k, c);
        }
        grid.SetRowHeight(grid.Rows() - 2, kLastRowOfBlockHeight);
    }
    run.FinishReport(in.reportCaption, in);
    return {};
}

QString IndividualYearToDate(ReportRun& run, Database& db, const ReportInputs& in) {
    PrepareYearToDateGrid(run, in);
    run.LoadSelectedEmployee(in);
    const int categories = LoadYearToDateCategories(run, db, in.fiscalYear);
    if (categories == 0) {
        throw DatabaseError(QStringLiteral("Reading the categories"), DatabaseError::kNoCurrentRecord,
                            QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
    }
    const YearToDateBook book(db, in, run.ws(), /*selectedEmployeeOnly=*/true);
    FigureCells texts(run.Grid(), in.english);
    for (int c = 0; c < categories; ++c) {
        run.ws().miCategoryIndex = c;
        AddDataRow(run, book, texts, 0, c);
    }
    run.FinishReport(ReportRun::IndividualTitle(in.reportCaption, in), in);
    return {};
}
