/*
 * Prepares what the popup over a date shows and where it opens, along with the question asked
 * before the feature is switched on or off. RecordsOn runs the query built by RecordsQuery and
 * turns its rows into PopupRecord values; ListText then writes these out in English or French,
 * with TimeOfDay converting the stored times. Nothing is remembered between calls: date,
 * selection, language and sizes come from the caller.
 */
#include "calendar/DatePopupRules.h"

#include <QTime>
#include <cmath>

#include "core/Database.h"
#include "core/Duration.h"
#include "platform/Platform.h"

namespace DatePopupRules {

namespace {
const QString kBreak = QStringLiteral("\r\n");
}

// Each condition is appended together with its values, because the question marks are filled by
// position. A family name narrows to one employee and takes precedence over the department alone;
// without it, the first name and employee ID are ignored. A selection of only a department and a
// category gives three marks: date, department, category.
Query RecordsQuery(qint32 date, const Selection& selection) {
    Query q;
    q.sql = QStringLiteral(
        "SELECT FirstName, FamilyName, Category, WholeDay, TotalTime, StartTime, EndTime "
        "FROM AttendanceRecords WHERE RecordDate = ?");
    q.params << date;
    if (!selection.familyName.isEmpty()) {
        q.sql += QStringLiteral(" AND FamilyName = ? AND FirstName = ? AND Department = ? AND EmployeeID = ?");
        q.params << selection.familyName << selection.firstName << selection.department << selection.employeeId;
    } else if (!selection.department.isEmpty()) {
        q.sql += QStringLiteral(" AND Department = ?");
        q.params << selection.department;
    }
    if (!selection.category.isEmpty()) {
        q.sql += QStringLiteral(" AND Category = ?");
        q.params << selection.category;
    }
    return q;
}

std::vector<PopupRecord> RecordsOn(Database& db, qint32 date, const Selection& selection) {
    const Query q = RecordsQuery(date, selection);
    const auto result = db.Query(q.sql, q.params);
    std::vector<PopupRecord> records;
    records.reserve(result.rows.size());
    // The positions 0 to 6 follow the column order of the SELECT in RecordsQuery, so the two must
    // be changed together.
    for (const auto& row : result.rows) {
        PopupRecord r;
        r.firstName = row.at(0).toString();
        r.familyName = row.at(1).toString();
        r.category = row.at(2).toString();
        // Any non-zero value counts as a whole day, whether the flag is stored as -1 or 1.
        r.wholeDay = row.at(3).toLongLong() != 0;
        r.totalTime = row.at(4).toFloat();
        r.startTime = row.at(5).toFloat();
        r.endTime = row.at(6).toFloat();
        records.push_back(r);
    }
    return records;
}

// Turns a fraction of a day into a clock time, so 0.5 becomes 43200 seconds, or 12:00. Rounding
// makes up for the float's limited precision: 0.3472222 gives about 29999.998 seconds, which would
// be cut to 08:19:59 instead of 08:20:00. The remainder drops whole days, so 1.0 is midnight and
// 1.25 is 06:00.
QTime TimeOfDay(float fractionOfDay) {
    const double seconds = std::round(static_cast<double>(fractionOfDay) * 86400.0);
    return QTime(0, 0).addSecs(static_cast<int>(std::fmod(seconds, 86400.0)));
}

// Writes one block per record, each closed by a ruled line; no records give an empty text.
QString ListText(const std::vector<PopupRecord>& records, bool english) {
    const QString language = english ? QStringLiteral("English") : QStringLiteral("French");
    const RegionalFormats& formats = Platform::TheRegionalFormats();
    QString text;
    for (const PopupRecord& r : records) {
        text += r.firstName + QLatin1Char(' ') + r.familyName + kBreak;
        text += r.category + kBreak;
        if (r.wholeDay) {
            text += (english ? QStringLiteral("Duration: Whole day") : QString::fromUtf8("Durée: Journée")) + kBreak;
        } else {
            // The total is handed over as "000.00000" text, as every duration shown from a stored value.
            const QString total = QString::asprintf("%09.5f", static_cast<double>(r.totalTime));
            // A stored total of 0.3125, for example, reaches FormatDuration as "000.31250".
            text += (english ? QStringLiteral("Duration: ") : QString::fromUtf8("Durée: ")) +
                    FormatDuration(total, false, 0, language).text + kBreak;
            // A start of 0 leaves out the whole line, whatever the end time holds.
            if (r.startTime != 0) {
                text += (english ? QStringLiteral("From: ") : QStringLiteral("De: ")) +
                        formats.ShortTime(TimeOfDay(r.startTime)) +
                        (english ? QStringLiteral("  To: ") : QString::fromUtf8("  à: ")) +
                        formats.ShortTime(TimeOfDay(r.endTime)) + kBreak;
            }
        }
        text += QStringLiteral("  ______________") + kBreak;
    }
    return text;
}

// Places the popup diagonally off the cell, touching it at a corner so that the date stays
// visible. It opens to the right and below up to and including the two limits, and to the left or
// above beyond them. For a cell at x 3000, 300 wide, and a popup 2400 wide, the left edge is 3300
// when opening right and 600 when opening left.
QRect PopupTwips(const QRect& cellTwips, const QSize& popupTwips) {
    const int left =
        cellTwips.x() <= kOpensRightUpToLeft ? cellTwips.x() + cellTwips.width() : cellTwips.x() - popupTwips.width();
    const int top =
        cellTwips.y() <= kOpensBelowUpToTop ? cellTwips.y() + cellTwips.height() : cellTwips.y() - popupTwips.height();
    return QRect(QPoint(left, top), popupTwips);
}

QString SwitchTitle(bool english) {
    return english ? QStringLiteral("Please confirm!...") : QStringLiteral("Veuillez confirmer!...");
}

// featureOn is the state before the answer: true asks whether to turn the feature off and adds how
// to get it back, false asks whether to reactivate it.
QString SwitchQuestion(bool english, bool featureOn) {
    if (english) {
        const QString first = QString::fromUtf8(
            "The «Zoom on Date» feature is what allows you to see the list of attendance records under any given "
            "date simply by placing the mouse pointer over it.");
        if (featureOn) {
            return first + kBreak + kBreak + QStringLiteral("Do you really want to turn this feature off?") + kBreak +
                   kBreak +
                   QStringLiteral(
                       "N.B.: To re-activate this feature, just click on the icon shown in this window "
                       "again.");
        }
        return first + kBreak + kBreak + QStringLiteral("Do you wish to reactivate this feature?");
    }
    const QString first = QString::fromUtf8(
        "Pour voir la liste des absences enregistrées sous une date donnée, vous n'avez qu'à placer la flèche de la "
        "souris sur la date désiré.");
    if (featureOn) {
        return first + kBreak + kBreak + QString::fromUtf8("Voulez-vous vraiment désactiver cette fonction?") + kBreak +
               kBreak +
               QString::fromUtf8(
                   "N.B.: Vous pourrez réactiver cette fonction en tout temps simplement en cliquant "
                   "sur l'icône affiché dans cette fenêtre.");
    }
    return first + kBreak + kBreak +
           QString::fromUtf8(
               "Souhaitez-vous réactiver la fonction permettant de voir la liste des absences "
               "enregistrées sous une date donnée par déplacement de la souris?");
}

}  // namespace DatePopupRules
