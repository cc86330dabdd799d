#include "reports/generators/RecordsExtract.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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

constexpr int kColumns = 16;

// The rows' cells. A year holds tens of thousands of records but few distinct texts: records come
// by department, group and employee, so a text equal to the one above it shares that one's storage,
// and each distinct number, day and comment is written out once and shared by every cell that shows
// it. Without that, every cell would own its copy of the read value, and the extract of a large
// organisation would hold several times the memory of its grid.
class ExtractRows {
public:
    explicit ExtractRows(const ReportInputs& in)
        : mFiscalYear(ReportCellText(in.fiscalYear)),
          mYes(in.english ? QStringLiteral("Yes") : QStringLiteral("Oui")),
          mNo(in.english ? QStringLiteral("No") : QStringLiteral("Non")) {}

    // Appends the record's row just before the spare last row; the current cell is left as it was.
    void Add(ReportGrid& grid, const DatabaseRow& row) {
        QString cells[kColumns];
        int col = 0;
        cells[col++] = mFiscalYear;
        for (int f = kDepartment; f <= kCategory; ++f, ++col) {
            cells[col] = AsAbove(col, row[f].toString());
        }
        cells[col++] = row[kRecordDate].isNull() ? QString() : Day(row[kRecordDate].toLongLong());
        for (int f : {kTimeEntered, kTimeMultiplicator, kTotalTime, kStartTime, kEndTime}) {
            cells[col++] = row[f].isNull() ? QString() : Number(row[f].toFloat());
        }
        cells[col++] = Shared(mComments, row[kComment].toString());
        cells[col++] = row[kJustified].isNull() ? QString() : row[kJustified].toBool() ? mYes : mNo;
        cells[col] = AsAbove(col, row[kRecordDateTime].toString());
        grid.AddItemFrom(cells, grid.Rows() - 1);
    }

private:
    // The text of column col, sharing the row above's when it is the same.
    QString AsAbove(int col, QString text) {
        QString& above = mAbove[col];
        if (text != above) {
            above = std::move(text);
        }
        return above;
    }

    static QString Shared(QHash<QString, QString>& texts, const QString& text) {
        if (text.isEmpty()) {
            return text;
        }
        auto found = texts.constFind(text);
        if (found == texts.constEnd()) {
            found = texts.insert(text, text);
        }
        return *found;
    }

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
    QString mAbove[kColumns];
    QHash<QString, QString> mComments;
    QHash<quint32, QString> mNumbers;
    QHash<qint64, QString> mDays;
};

const QString kExtractFields = QStringLiteral(
    "SELECT Department, GroupName, FamilyName, FirstName, EmployeeID, Category, RecordDate, TimeEntered,"
    " TimeMultiplicator, TotalTime, StartTime, EndTime, Comment, Justified, RecordDateTime FROM AttendanceRecords");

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
    QCoreApplication::processEvents();

    // The year is read a department at a time, in the departments' order, so that only one
    // department's records are held as read values beside the grid. The records of one department
    // in order, one department after the other, are the year's records in the order of the whole
    // sort: a department's records are those equal to it under the collation, spelt as they are, and
    // the records without a department sort first.
    const DatabaseResult departments =
        db.Query(QStringLiteral("SELECT DISTINCT Department FROM AttendanceRecords WHERE FiscalYear = ?"
                                " ORDER BY Department"),
                 {in.fiscalYear});
    const QString order = QStringLiteral(" ORDER BY GroupName, FamilyName, FirstName, Category, RecordDate, rowid");
    ExtractRows rows(in);
    qint64 count = 0;
    for (const DatabaseRow& department : departments.rows) {
        const DatabaseResult records =
            department[0].isNull()
                ? db.Query(kExtractFields + QStringLiteral(" WHERE FiscalYear = ? AND Department IS NULL") + order,
                           {in.fiscalYear})
                : db.Query(kExtractFields + QStringLiteral(" WHERE FiscalYear = ? AND Department = ?") + order,
                           {in.fiscalYear, department[0]});
        for (const DatabaseRow& row : records.rows) {
            rows.Add(grid, row);
        }
        count += static_cast<qint64>(records.rows.size());
        db.ReleaseCacheMemory();
    }

    const QString caption = !in.reportCaption.isEmpty() ? in.reportCaption
                            : in.english                ? QStringLiteral("Global list of ALL attendance records")
                                                        : QStringLiteral("Liste globale de toutes les absences");
    grid.title = caption + QStringLiteral("  -  ") + QString::number(count) +
                 (in.english ? QStringLiteral(" records found") : QString::fromUtf8(" absences enregistrées"));
    grid.subTitle = (in.english ? QStringLiteral("Fiscal year ") : QString::fromUtf8("Année fiscale ")) + in.fiscalYear;
    run.FinishGrid();
    return {};
}
