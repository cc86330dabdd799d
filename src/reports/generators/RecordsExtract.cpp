#include "reports/generators/RecordsExtract.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "core/ScopeGuards.h"
#include "core/TextCollation.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/TextMemo.h"
#include "reports/generators/ReportInputs.h"

namespace {

constexpr qint16 kTitleAlignment = 5;  // bottom centre

enum Field {
    kDepartment,
    kGroupName,
    kFamilyName,
    kFirstName,
    kEmployeeID,
    kCategory,
    kRecordDate,
    kTimeEntered,
    kTimeMultiplicator,
    kTotalTime,
    kStartTime,
    kEndTime,
    kComment,
    kJustified,
    kRecordDateTime,
    kRecordNumber,
};

// The fields the report's order and its text columns read: Department to Category.
constexpr int kTextFields = kCategory - kDepartment + 1;
// The report's order, after the department: group, family name, first name, category (not the ID).
constexpr int kOrderFields[] = {kDepartment, kGroupName, kFamilyName, kFirstName, kCategory};
// The page cache while the year is read in the file's order: such a read never comes back to a leaf
// page, so the cache only has to hold the pages in hand and the index's upper levels, which stay in it
// as the most used. Giving the whole cache back every few thousand rows instead dropped those upper
// levels too, and they were read and decrypted again: twice the read's time.
constexpr int kReadPageCacheKiB = 1024;

constexpr int kColumns = 16;

// One record as the extract holds it between its read and its rows: its texts as numbers among each
// column's distinct texts, its figures as read.
struct ExtractRecord {
    std::array<qint32, kTextFields> text{};  // -1 for a Null
    qint64 recordNumber = 0;
    double dateOrder = 0;
    qint64 day = 0;
    std::array<float, 5> numbers{};  // duration, multiplicator, total, start and end time
    quint8 nullNumbers = 0;          // one bit per number, in that order
    bool dateNull = false;
    qint8 justified = -1;  // -1 for a Null
    QString comment;
    QString recordDateTime;
};

// The year's records in the order they are read, and the report's order over them: by department,
// group, family name, first name and category as the TOLVANE collation compares them (a Null first),
// then by date, then as entered.
class YearRecords {
public:
    explicit YearRecords(qint64 expected) { mRecords.reserve(static_cast<size_t>(std::max<qint64>(expected, 0))); }

    void Add(const DatabaseRow& row) {
        ExtractRecord& r = mRecords.emplace_back();
        for (int f = 0; f < kTextFields; ++f) {
            r.text[static_cast<size_t>(f)] = Intern(f, row[static_cast<size_t>(kDepartment + f)]);
        }
        const QVariant& date = row[kRecordDate];
        r.dateNull = date.isNull();
        r.dateOrder = ValueAsDouble(date);
        r.day = date.toLongLong();
        int n = 0;
        for (int f : {kTimeEntered, kTimeMultiplicator, kTotalTime, kStartTime, kEndTime}) {
            const QVariant& v = row[static_cast<size_t>(f)];
            if (v.isNull()) {
                r.nullNumbers |= static_cast<quint8>(1U << n);
            } else {
                r.numbers[static_cast<size_t>(n)] = ValueAsFloat(v);
            }
            ++n;
        }
        r.comment = row[kComment].toString();
        r.justified = row[kJustified].isNull() ? qint8{-1} : static_cast<qint8>(ValueAsBool(row[kJustified]) ? 1 : 0);
        r.recordDateTime = row[kRecordDateTime].toString();
        r.recordNumber = row[kRecordNumber].toLongLong();
    }

    qint64 Count() const { return static_cast<qint64>(mRecords.size()); }

    // The distinct texts of field f (Department to Category) as read, numbered as the records hold them.
    const std::vector<QString>& Texts(int f) const { return mColumns[static_cast<size_t>(f)].texts; }

    std::vector<const ExtractRecord*> InReportOrder() const {
        // Each column's distinct texts are ranked once, texts the collation holds equal alike, so
        // the records are sorted on numbers.
        std::array<std::vector<qint32>, kTextFields> ranks;
        for (int f : kOrderFields) {
            ranks[static_cast<size_t>(f)] = Ranks(mColumns[static_cast<size_t>(f)].texts);
        }
        auto rank = [&ranks](int f, qint32 id) {
            return id < 0 ? -1 : ranks[static_cast<size_t>(f)][static_cast<size_t>(id)];
        };
        std::vector<const ExtractRecord*> order;
        order.reserve(mRecords.size());
        for (const ExtractRecord& r : mRecords) {
            order.push_back(&r);
        }
        std::sort(order.begin(), order.end(), [&rank](const ExtractRecord* a, const ExtractRecord* b) {
            for (int f : kOrderFields) {
                const qint32 ra = rank(f, a->text[static_cast<size_t>(f)]);
                const qint32 rb = rank(f, b->text[static_cast<size_t>(f)]);
                if (ra != rb) {
                    return ra < rb;
                }
            }
            if (a->dateNull != b->dateNull) {
                return a->dateNull;
            }
            if (a->dateOrder != b->dateOrder) {
                return a->dateOrder < b->dateOrder;
            }
            return a->recordNumber < b->recordNumber;
        });
        return order;
    }

private:
    struct Column {
        QHash<QString, qint32> ids;
        std::vector<QString> texts;
    };

    qint32 Intern(int f, const QVariant& value) {
        if (value.isNull()) {
            return -1;
        }
        Column& column = mColumns[static_cast<size_t>(f)];
        const QString text = value.toString();
        auto found = column.ids.constFind(text);
        if (found == column.ids.constEnd()) {
            found = column.ids.insert(text, static_cast<qint32>(column.texts.size()));
            column.texts.push_back(text);
        }
        return *found;
    }

    static std::vector<qint32> Ranks(const std::vector<QString>& texts) {
        std::vector<qint32> byText(texts.size());
        for (size_t i = 0; i < byText.size(); ++i) {
            byText[i] = static_cast<qint32>(i);
        }
        std::sort(byText.begin(), byText.end(), [&texts](qint32 a, qint32 b) {
            return TextCollation::Compare(texts[static_cast<size_t>(a)], texts[static_cast<size_t>(b)]) < 0;
        });
        std::vector<qint32> ranks(texts.size());
        qint32 rank = -1;
        for (size_t i = 0; i < byText.size(); ++i) {
            const QString& text = texts[static_cast<size_t>(byText[i])];
            if (i == 0 || TextCollation::Compare(texts[static_cast<size_t>(byText[i - 1])], text) != 0) {
                ++rank;
            }
            ranks[static_cast<size_t>(byText[i])] = rank;
        }
        return ranks;
    }

    std::array<Column, kTextFields> mColumns;
    std::vector<ExtractRecord> mRecords;
};

// The rows' cells, as numbers among the grid's texts. A year holds tens of thousands of records but
// few distinct texts: each column's distinct names, each distinct number and day is cleaned and
// interned in the grid once, and every row is a row of those numbers.
class ExtractRows {
public:
    using TextId = ReportGrid::TextId;

    ExtractRows(ReportGrid& grid, const ReportInputs& in, const YearRecords& year)
        : mGrid(grid),
          mFiscalYear(grid.Intern(in.fiscalYear)),
          mYes(grid.Intern(in.english ? QStringLiteral("Yes") : QStringLiteral("Oui"))),
          mNo(grid.Intern(in.english ? QStringLiteral("No") : QStringLiteral("Non"))) {
        for (int f = 0; f < kTextFields; ++f) {
            const std::vector<QString>& texts = year.Texts(f);
            std::vector<TextId>& ids = mNames[static_cast<size_t>(f)];
            ids.reserve(texts.size());
            for (const QString& text : texts) {
                ids.push_back(grid.Intern(text));
            }
        }
    }

    // Appends the record's row just before the spare last row; the current cell is left as it was.
    void Add(const ExtractRecord& r) {
        std::array<TextId, kColumns> cells;
        size_t col = 0;
        cells[col++] = mFiscalYear;
        for (size_t f = 0; f < kTextFields; ++f, ++col) {
            const qint32 id = r.text[f];
            cells[col] = id < 0 ? TextId() : mNames[f][static_cast<size_t>(id)];
        }
        cells[col++] = r.dateNull ? TextId() : mDays.Of(r.day, [&] { return mGrid.Intern(QString::number(r.day)); });
        for (size_t n = 0; n < r.numbers.size(); ++n) {
            const float value = r.numbers[n];
            cells[col++] = (r.nullNumbers & (1U << n)) != 0
                               ? TextId()
                               : mNumbers.Of(ValueBits(value), [&] { return mGrid.Intern(ExtractNumber(value)); });
        }
        cells[col++] = r.comment.isEmpty() ? TextId() : mGrid.Intern(r.comment);
        cells[col++] = r.justified < 0 ? TextId() : r.justified != 0 ? mYes : mNo;
        cells[col] = r.recordDateTime.isEmpty() ? TextId() : mGrid.Intern(r.recordDateTime);
        mGrid.AddItemFromIds(cells, mGrid.Rows() - 1);
    }

private:
    ReportGrid& mGrid;
    const TextId mFiscalYear, mYes, mNo;
    std::array<std::vector<TextId>, kTextFields> mNames;
    TextMemo<quint32, TextId> mNumbers;
    TextMemo<qint64, TextId> mDays;
};

const QString kExtractFields = QStringLiteral(
    "SELECT Department, GroupName, FamilyName, FirstName, EmployeeID, Category, RecordDate, TimeEntered,"
    " TimeMultiplicator, TotalTime, StartTime, EndTime, Comment, Justified, RecordDateTime, RecordNumber"
    " FROM AttendanceRecords");

}  // namespace

QString ExtractNumber(float value) {
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QString RecordsExtract(ReportRun& run, Database& db, const ReportInputs& in) {
    // The year's count, read from an index alone, tells an empty year and gives the grid its size at
    // once: tens of thousands of rows added one by one would otherwise grow its cells by doubling,
    // holding up to twice the memory the grid needs and copying it as it grows.
    const qint64 total =
        db.Query(QStringLiteral("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = ?"), {in.fiscalYear})
            .rows[0][0]
            .toLongLong();
    if (total == 0) {
        return in.english ? QString::fromUtf8("«There are no attendance records in your database!»")
                          : QString::fromUtf8("«Il n'y a aucune entrée d'absentéisme dans votre base de données!»");
    }
    ReportGrid& grid = run.Grid();
    grid.portrait = false;
    run.PrepareGrid(
        in.english
            ? QStringList{QStringLiteral("Fiscal year"), QStringLiteral("Department"), QStringLiteral("Group"),
                          QStringLiteral("Family name"), QStringLiteral("First name"), QStringLiteral("Employee ID"),
                          QStringLiteral("Category"), QStringLiteral("Date"), QStringLiteral("Duration"),
                          QStringLiteral("Time multiplicator"), QStringLiteral("Total duration"),
                          QStringLiteral("Start time"), QStringLiteral("End time"), QStringLiteral("Comment"),
                          QStringLiteral("Excused?"), QStringLiteral("Date entered")}
            : QStringList{QString::fromUtf8("Année fiscale"), QString::fromUtf8("Département"),
                          QStringLiteral("Groupe"), QStringLiteral("Nom de famille"), QString::fromUtf8("Prénom"),
                          QStringLiteral("No. d'identification"), QString::fromUtf8("Catégorie"),
                          QStringLiteral("Date"), QString::fromUtf8("Durée"), QStringLiteral("Facteur de conversion"),
                          QString::fromUtf8("Durée totale"), QString::fromUtf8("Heure de début"),
                          QStringLiteral("Heure de fin"), QStringLiteral("Commentaire"), QString::fromUtf8("Excusée?"),
                          QString::fromUtf8("Date de l'entrée")});
    run.SetColumnWidths({15, 20, 20, 20, 20, 12, 12, 20, 12, 20, 18, 16, 20, 23, 12, 15}, in.letterXWidthTwips);
    grid.ReserveRows(static_cast<int>(std::min<qint64>(total, std::numeric_limits<int>::max() - 2)) + 2);
    grid.SetRow(0);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.SetCol(c);
        grid.SetCellAlignment(kTitleAlignment);
        grid.SetCellFontBold(true);
    }

    run.Services().ShowProgress(in.english ? QStringLiteral("Extracting ALL attendance records from fiscal year ") +
                                                 in.fiscalYear + QStringLiteral("...")
                                           : QString::fromUtf8("Extraction de TOUTES les entrées d'absentéisme de "
                                                               "l'année fiscale ") +
                                                 in.fiscalYear + QStringLiteral(" en cours..."));

    // The year is read in the order it lies in the file (by date, about the order records are
    // entered), so that every page of the file is read once, and put in the report's order here:
    // read in the report's order instead, by department and employee, the records of one page
    // scatter over the whole read, and each page is read and decrypted again and again, or held in
    // the cache for the whole read.
    YearRecords year(total);
    {
        db.SetPageCacheKiB(kReadPageCacheKiB);
        const ScopeExit fullCache([&db] { db.SetPageCacheKiB(Database::kPageCacheKiB); });
        db.ForEachRow(kExtractFields + QStringLiteral(" WHERE FiscalYear = ? ORDER BY RecordDate"), {in.fiscalYear},
                      [&year](const DatabaseRow& row) { year.Add(row); });
    }
    db.ReleaseCacheMemory();
    ExtractRows rows(grid, in, year);
    for (const ExtractRecord* record : year.InReportOrder()) {
        rows.Add(*record);
    }
    const qint64 count = year.Count();

    const QString caption = !in.reportCaption.isEmpty() ? in.reportCaption
                            : in.english                ? QStringLiteral("Global list of ALL attendance records")
                                                        : QStringLiteral("Liste globale de toutes les absences");
    grid.title = caption + QStringLiteral("  -  ") + QString::number(count) +
                 (in.english ? QStringLiteral(" records found") : QString::fromUtf8(" absences enregistrées"));
    grid.subTitle = (in.english ? QStringLiteral("Fiscal year ") : QString::fromUtf8("Année fiscale ")) + in.fiscalYear;
    run.FinishGrid();
    return {};
}
