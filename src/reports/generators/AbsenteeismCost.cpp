#include "reports/generators/AbsenteeismCost.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/TextCollation.h"
#include "platform/AmountFormat.h"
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

// The texts of one run's amounts and times, the locale's formats read once. The text of 0, which
// every line without records shows, is made once, and so is each time cell's text: the same totals
// recur from employee to employee.
class RunTexts {
public:
    // leadingBlanks: the blanks before CostTimeText's text in the report's time cells.
    explicit RunTexts(int leadingBlanks)
        : mFormat(Platform::TheRegionalFormats().Amounts()),
          mZero(mFormat.Money(0.0)),
          mTimeLead(leadingBlanks, QLatin1Char(' ')) {}
    QString Money(double amount) const { return mFormat.Money(amount); }
    QString LineCost(double amount) const { return amount == 0 ? mZero : mFormat.Money(amount); }
    // The time cell: the leading blanks, then the hours as CostTimeText writes them.
    QString TimeCell(double hours) const {
        auto found = mTimeCells.constFind(hours);
        if (found == mTimeCells.constEnd()) {
            const QString text =
                hours == 0 ? QString::fromLatin1(kNoCostTime) : QLatin1Char(' ') + mFormat.DecimalHours(hours);
            found = mTimeCells.insert(hours, mTimeLead + text);
        }
        return found.value();
    }

private:
    AmountFormat mFormat;
    QString mZero;
    QString mTimeLead;
    mutable QHash<double, QString> mTimeCells;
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

// The shown names of the categories loaded (at least one).
QStringList CategoryNames(const ReportWorkingStorage& ws) {
    QStringList names;
    for (int c = 0; c < ws.categoryCount; ++c) {
        names << ws.msCategory[c];
    }
    return names;
}

// The year's sums of TotalTime by employee (department, names and ID, whatever group a record was
// written under) and category name, read in one grouped query, and found again as the database's
// collation compares texts. A pair without records sums to 0.
//
// Most look-ups give the names exactly as the records hold them, so the sums are kept by their exact
// names, and the collation's walk serves only to join the spellings that it holds equal (found
// once, over the distinct employees) and the look-ups whose names differ from every record's.
class CostBook {
public:
    struct Filter {
        const ReportInputs* employee = nullptr;  // only this employee of the selection
        QStringList categories;                  // only these category names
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
        // The report's categories only, so the year's other records are never read.
        sql += QStringLiteral(" AND Category IN (?") + QStringLiteral(", ?").repeated(filter.categories.size() - 1) +
               QLatin1Char(')');
        for (const QString& category : filter.categories) {
            params << category;
        }
        sql += QStringLiteral(" GROUP BY Department, FamilyName, FirstName, EmployeeID, Category");
        QHash<Identity, int> spellings;  // each exact spelling of an employee, to its list of sums
        int list = -1;
        QHash<QString, int> categorySpellings;  // each exact spelling of a category met
        int spelling = -1;
        for (const auto& row : db.Query(sql, params).rows) {
            Identity who{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()};
            // A run of rows of one spelling (one employee's read) needs no look-up; the global reads
            // come category by category, each employee once per category.
            if (list < 0 || !(who == mSpellings[static_cast<size_t>(list)])) {
                auto found = spellings.find(who);
                if (found == spellings.end()) {
                    found = spellings.insert(who, static_cast<int>(mLists.size()));
                    mLists.emplace_back().reserve(static_cast<size_t>(filter.categories.size()));
                    mSpellings.push_back(std::move(who));
                }
                list = found.value();
            }
            // The rows come category by category, so a category's spelling is mostly the last one's.
            QString category = row[4].toString();
            if (spelling < 0 || category != mCategorySpellings[static_cast<size_t>(spelling)]) {
                auto known = categorySpellings.find(category);
                if (known == categorySpellings.end()) {
                    known = categorySpellings.insert(category, static_cast<int>(mCategorySpellings.size()));
                    mCategorySpellings.push_back(std::move(category));
                }
                spelling = known.value();
            }
            mLists[static_cast<size_t>(list)].push_back({spelling, row[5].toDouble()});
        }
        // Spellings the collation holds equal are one employee: each of them finds all his sums.
        std::vector<int> order(mSpellings.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = static_cast<int>(i);
        }
        const auto less = [this](int a, int b) {
            return Less(mSpellings[static_cast<size_t>(a)], mSpellings[static_cast<size_t>(b)]);
        };
        // A read of one category (or one employee) gives them in the collation's order already,
        // which one pass confirms.
        if (!std::is_sorted(order.begin(), order.end(), less)) {
            std::sort(order.begin(), order.end(), less);
        }
        for (size_t i = 0; i < order.size();) {
            size_t end = i + 1;
            std::vector<int> members{order[i]};
            while (end < order.size() &&
                   !Less(mSpellings[static_cast<size_t>(order[i])], mSpellings[static_cast<size_t>(order[end])])) {
                members.push_back(order[end++]);
            }
            const int group = static_cast<int>(mGroups.size());
            mGroups.push_back(std::move(members));
            mSorted.push_back(group);
            for (int member : mGroups.back()) {
                mExact.insert(mSpellings[static_cast<size_t>(member)], group);
            }
            i = end;
        }
        FillTotals(filter.categories);
    }

    // The employee of storage entry k, as the book knows him: -1 when he has no record.
    int EmployeeOf(const ReportWorkingStorage& ws, int k) const {
        const Identity who{ws.msDepartment[k], ws.msFamilyName[k], ws.msFirstName[k], ws.msEmployeeID[k]};
        const auto exact = mExact.constFind(who);
        if (exact != mExact.constEnd()) {
            return exact.value();
        }
        const auto found = std::lower_bound(mSorted.begin(), mSorted.end(), who, [this](int group, const Identity& i) {
            return Less(Representative(group), i);
        });
        return found != mSorted.end() && !Less(who, Representative(*found)) ? *found : -1;
    }

    // The employee's sum of the filter's category c; 0 for an employee without records.
    double Total(int employee, int c) const {
        return employee < 0 ? 0.0 : mTotals[static_cast<size_t>(employee) * mCategoryCount + static_cast<size_t>(c)];
    }

private:
    struct Identity {
        std::array<QString, 4> texts;  // department, family name, first name, ID
        Identity(QString department, QString familyName, QString firstName, QString employeeId)
            : texts{std::move(department), std::move(familyName), std::move(firstName), std::move(employeeId)} {}
        bool operator==(const Identity& other) const { return texts == other.texts; }
        // The family name and ID tell employees apart well enough for a hash; the department and
        // first name are left to the equality, which compares all four, so that each row hashes
        // half the text.
        friend size_t qHash(const Identity& who, size_t seed = 0) {
            return qHashMulti(seed, who.texts[1], who.texts[3]);
        }
    };
    struct Sum {
        int category;  // the spelling's place in mCategorySpellings
        double total;
    };
    // Each employee's sum of each filter category, worked out once. The grouped query joined every
    // spelling of one employee and one category that the collation holds equal, so one sum at most
    // matches: the one spelled as the category exactly, else one the collation holds equal to it.
    void FillTotals(const QStringList& categories) {
        mCategoryCount = static_cast<size_t>(categories.size());
        std::vector<char> exact(mCategorySpellings.size() * mCategoryCount);
        std::vector<char> equal(exact.size());
        for (size_t s = 0; s < mCategorySpellings.size(); ++s) {
            for (size_t c = 0; c < mCategoryCount; ++c) {
                const QString& category = categories[static_cast<qsizetype>(c)];
                exact[s * mCategoryCount + c] = mCategorySpellings[s] == category;
                equal[s * mCategoryCount + c] = TextCollation::Equal(mCategorySpellings[s], category);
            }
        }
        mTotals.assign(mGroups.size() * mCategoryCount, 0.0);
        std::vector<char> found(mCategoryCount);
        for (size_t g = 0; g < mGroups.size(); ++g) {
            double* totals = mTotals.data() + g * mCategoryCount;
            std::fill(found.begin(), found.end(), 0);
            for (const bool exactOnly : {true, false}) {
                for (int member : mGroups[g]) {
                    for (const Sum& sum : mLists[static_cast<size_t>(member)]) {
                        const char* matches =
                            (exactOnly ? exact : equal).data() + static_cast<size_t>(sum.category) * mCategoryCount;
                        for (size_t c = 0; c < mCategoryCount; ++c) {
                            if (matches[c] && !found[c]) {
                                totals[c] = sum.total;
                                found[c] = 1;
                            }
                        }
                    }
                }
            }
        }
    }

    static bool Less(const Identity& a, const Identity& b) {
        for (size_t i = 0; i < a.texts.size(); ++i) {
            if (a.texts[i] == b.texts[i]) {
                continue;  // identical texts, the commonest case, need no walk
            }
            const int order = TextCollation::Compare(a.texts[i], b.texts[i]);
            if (order != 0) {
                return order < 0;
            }
        }
        return false;
    }
    const Identity& Representative(int group) const {
        return mSpellings[static_cast<size_t>(mGroups[static_cast<size_t>(group)].front())];
    }

    std::vector<Identity> mSpellings;         // each exact spelling met
    std::vector<std::vector<Sum>> mLists;     // its sums, by spelling
    std::vector<std::vector<int>> mGroups;    // the spellings of one employee
    std::vector<int> mSorted;                 // the employees in the collation's order
    QHash<Identity, int> mExact;              // every spelling, to its employee
    std::vector<QString> mCategorySpellings;  // each spelling of a category met
    size_t mCategoryCount = 0;
    std::vector<double> mTotals;  // by employee, then filter category
};

// A data row of four cells before the spare last row, each text written into its cell (as the
// grid's own row text would, with no TAB to split on), the row's last cell left current.
void AddDataRow(ReportGrid& grid, std::array<QString, kColumns>&& cells) {
    const int row = grid.Rows() - 1;
    grid.AddItemFrom(cells, row);
    grid.SetRow(row);
    grid.SetCol(kColumns - 1);
}

// A total line: the label over the first three columns (8 pt, bold, black, 300 twips), the amount's
// money text in bold italic in the last cell.
void AddTotalLine(ReportRun& run, const RunTexts& texts, const QString& label, double amount) {
    MergedRowParameters& m = run.ws().merged;
    m = MergedRowParameters{ReportCellText(label), kColumns - 1, kTotalFontSize, -1, 0, 0, kTotalHeight};
    run.AddMergedRow();
    m.miMergedColumns = kColumns;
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
    const QString rateText = texts.Money(static_cast<double>(rate));
    const int employee = book.EmployeeOf(ws, k);
    double employeeCost = 0;
    for (int c = 0; c < ws.categoryCount; ++c) {
        ws.miCategoryIndex = c;
        const double total = book.Total(employee, c);
        const double lineCost = static_cast<double>(rate) * total;
        employeeCost += lineCost;
        AddDataRow(grid, {ws.msCategory[c], texts.TimeCell(total), rateText, texts.LineCost(lineCost)});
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
    const CostBook book(db, in.fiscalYear, {nullptr, CategoryNames(run.ws())});
    const RunTexts texts(1);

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
        ws.merged = MergedRowParameters{ReportCellText(ws.msFamilyName[k] + QStringLiteral(", ") + ws.msFirstName[k]),
                                        kColumns,
                                        kEmployeeHeadingFontSize,
                                        -1,
                                        -1,
                                        ReportGrid::kHeadingColor,
                                        kEmployeeHeadingHeight};
        run.AddMergedRow();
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
    const CostBook book(db, in.fiscalYear, {&in, CategoryNames(ws)});
    AddEmployeeBlock(run, book, RunTexts(1), 0);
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
    const CostBook book(db, in.fiscalYear, {nullptr, {category}});
    const RunTexts texts(0);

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
        const double total = book.Total(book.EmployeeOf(ws, k), 0);
        const double lineCost = static_cast<double>(rate) * total;
        blockCost += lineCost;
        AddDataRow(grid, {ws.msFamilyName[k] + QStringLiteral(", ") + ws.msFirstName[k], texts.TimeCell(total),
                          texts.Money(static_cast<double>(rate)), texts.LineCost(lineCost)});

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
