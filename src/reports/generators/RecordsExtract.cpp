#include "reports/generators/RecordsExtract.h"

#include <QCoreApplication>
#include <QHash>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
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
};

quint32 BitsOf(float value) {
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The rows' cells. The year's records repeat few numbers, so each distinct value is written out
// once and every cell that shows it shares the text.
class ExtractRows {
public:
    explicit ExtractRows(const ReportInputs& in)
        : mFiscalYear(ReportCellText(in.fiscalYear)),
          mYes(in.english ? QStringLiteral("Yes") : QStringLiteral("Oui")),
          mNo(in.english ? QStringLiteral("No") : QStringLiteral("Non")) {}

    // Appends the record's row just before the spare last row; the current cell is left as it was.
    void Add(ReportGrid& grid, const DatabaseRow& row) {
        const int currentRow = grid.Row();
        const int currentCol = grid.Col();
        grid.AddItem(QString(), grid.Rows() - 1);
        grid.SetRow(grid.Rows() - 2);
        int col = 0;
        auto put = [&grid, &col](const QString& text) {
            grid.SetCol(col++);
            grid.SetText(text);
        };
        put(mFiscalYear);
        for (int f = kDepartment; f <= kCategory; ++f) {
            put(row[f].toString());
        }
        put(row[kRecordDate].isNull() ? QString() : Day(row[kRecordDate].toLongLong()));
        for (int f : {kTimeEntered, kTimeMultiplicator, kTotalTime, kStartTime, kEndTime}) {
            put(row[f].isNull() ? QString() : Number(row[f].toFloat()));
        }
        put(row[kComment].toString());
        put(row[kJustified].isNull() ? QString() : row[kJustified].toBool() ? mYes : mNo);
        put(row[kRecordDateTime].toString());
        grid.SetRow(currentRow);
        grid.SetCol(currentCol);
    }

private:
    const QString& Number(float value) {
        const quint32 bits = BitsOf(value);
        auto found = mNumbers.constFind(bits);
        if (found == mNumbers.constEnd()) {
            found = mNumbers.insert(bits, ExtractNumber(value));
        }
        return *found;
    }

    const QString& Day(qint64 day) {
        auto found = mDays.constFind(day);
        if (found == mDays.constEnd()) {
            found = mDays.insert(day, QString::number(day));
        }
        return *found;
    }

    const QString mFiscalYear, mYes, mNo;
    QHash<quint32, QString> mNumbers;
    QHash<qint64, QString> mDays;
};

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
    if (db.Query(QStringLiteral("SELECT 1 FROM AttendanceRecords WHERE FiscalYear = ? LIMIT 1"), {in.fiscalYear})
            .rows.empty()) {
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
    QCoreApplication::processEvents();

    const DatabaseResult records =
        db.Query(QStringLiteral("SELECT Department, GroupName, FamilyName, FirstName, EmployeeID, Category, RecordDate,"
                                " TimeEntered, TimeMultiplicator, TotalTime, StartTime, EndTime, Comment, Justified,"
                                " RecordDateTime FROM AttendanceRecords WHERE FiscalYear = ?"
                                " ORDER BY Department, GroupName, FamilyName, FirstName, Category, RecordDate, rowid"),
                 {in.fiscalYear});
    ExtractRows rows(in);
    for (const DatabaseRow& row : records.rows) {
        rows.Add(grid, row);
    }

    const qint64 count = static_cast<qint64>(records.rows.size());
    const QString caption = !in.reportCaption.isEmpty() ? in.reportCaption
                            : in.english                ? QStringLiteral("Global list of ALL attendance records")
                                                        : QStringLiteral("Liste globale de toutes les absences");
    grid.title = caption + QStringLiteral("  -  ") + QString::number(count) +
                 (in.english ? QStringLiteral(" records found") : QString::fromUtf8(" absences enregistrées"));
    grid.subTitle = (in.english ? QStringLiteral("Fiscal year ") : QString::fromUtf8("Année fiscale ")) + in.fiscalYear;
    run.FinishGrid();
    return {};
}
