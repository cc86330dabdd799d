#include "reports/generators/RecordsExtract.h"

#include <QCoreApplication>
#include <charconv>
#include <cmath>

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

QString Number(const QVariant& value) {
    return value.isNull() ? QString() : ExtractNumber(value.toFloat());
}

QString Row(const DatabaseRow& row, const ReportInputs& in) {
    QStringList cells;
    cells << in.fiscalYear;
    for (int f = kDepartment; f <= kCategory; ++f) {
        cells << row[f].toString();
    }
    cells << (row[kRecordDate].isNull() ? QString() : QString::number(row[kRecordDate].toLongLong()));
    for (int f : {kTimeEntered, kTimeMultiplicator, kTotalTime, kStartTime, kEndTime}) {
        cells << Number(row[f]);
    }
    cells << row[kComment].toString();
    if (row[kJustified].isNull()) {
        cells << QString();
    } else {
        const bool yes = row[kJustified].toBool();
        cells << (in.english ? (yes ? QStringLiteral("Yes") : QStringLiteral("No"))
                             : (yes ? QStringLiteral("Oui") : QStringLiteral("Non")));
    }
    cells << row[kRecordDateTime].toString();
    for (QString& cell : cells) {
        cell = ReportCellText(cell);
    }
    return cells.join(QLatin1Char('\t'));
}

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
    for (const DatabaseRow& row : records.rows) {
        grid.AddItem(Row(row, in), grid.Rows() - 1);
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
