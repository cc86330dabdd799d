/*
 * Moves the attendance records of one closed fiscal year into an archive table once the user has
 * agreed. ArchiveOldRecords drives the run: FindYearToArchive picks the year and the date that
 * decides the wording of the question, CountRecordsOfYear gives the first total, and ArchiveYear
 * does the move inside one transaction. The total n is passed by reference, so after the move it
 * holds what the transaction counted. The outcome is then read by comparing i with n, except that
 * an engine error shows its own message and returns before that comparison.
 */
#include "maintenance/Archive.h"

#include <algorithm>

#include "core/Cursor.h"
#include "core/Database.h"
#include "core/ErrorTexts.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "core/Settings.h"
#include "platform/Platform.h"

namespace {

constexpr qint16 kAnswerYes = 6;
// Both searches on Active keep only fiscal years that start before this value, so a row starting
// on 99999 is neither archived nor used as the fallback reference year.
constexpr qint32 kTemplateStartDate = 99999;
// Records moved between two progress texts.
constexpr int kBatch = 2000;

int YesNoButtons() {
    return IsEnglish() ? 4 : 9;
}

// Warns() picks the wording. Starts of 45000 and 45366 differ by 366 days, as across a leap year,
// and give the warning; 45000 and 45731 differ by 731 and give the plain question. Both boxes
// carry the same buttons, so the caller tests one answer value whichever was shown.
qint16 AskToArchive(const ArchivePlan& plan) {
    const QString& y = plan.fiscalYear;
    if (plan.Warns()) {
        // The single arg(y) fills both %1 markers of the text, since QString::arg replaces every
        // occurrence of the lowest marker.
        return ShowMessageBox(
            Tr2("The only attendance records which could be archived at this point are those from the previous "
                "fiscal year (%1)!\r\n\r\nIf you proceed with the archiving of those records now, you will no "
                "longer have access to this information. Since it is recommended that you only archive records "
                "after TWO years I must ask you: Do you really want to complete this operation and archive all "
                "attendance records from fiscal year %1?\r\n\r\nNOTE: This process is IRREVERSIBLE!",
                "Les seules absences qui puissent être archivées en ce moment sont celles de l'année fiscale "
                "précédente (%1)!\r\n\r\nSi vous complétez cette opération et archivez ces absences maintenant, "
                "vous n'aurez plus accès à cette information. Et puisqu'il est recommandé que vous conserviez "
                "cette information pour au moins DEUX ans je me dois de vous demander: Voulez-vous vraiment "
                "compléter cette opération et archiver les absences de l'année fiscale %1?\r\n\r\nN.B.: Ce "
                "processus est IRRÉVERSIBLE!")
                .arg(y),
            Tr2("Warning!...", "Avertissement!..."), YesNoButtons(), kPictureWarning);
    }
    return ShowMessageBox(
        Tr2("The attendance records which can be archived at this point are those from fiscal year %1.\r\n\r\nDo "
            "you want to proceed with the archiving of those records?\r\n\r\nNOTE: This process is IRREVERSIBLE!",
            "Les absences qui peuvent être archivées à ce stade-ci sont celles de l'année fiscale %1.\r\n\r\n"
            "Voulez-vous compléter cette opération et archiver toutes les absences enregistrées sous cette année "
            "fiscale?\r\n\r\nN.B.: Ce processus est IRRÉVERSIBLE!")
            .arg(y),
        Tr2("Please confirm!...", "Veuillez confirmer!..."), YesNoButtons(), kPictureWarning);
}

void ShowNothingToArchive() {
    ShowMessageBox(Tr2("There are no attendance records ready to be archived in your database!\r\n\r\nAttendance "
                       "records can only be archived after the fiscal year they are associated to has been closed.",
                       "Il n'y a aucune entrée dans votre base de données qui puisse être archivée!\r\n\r\nVous ne "
                       "pouvez archiver des entrées d'absentéisme qu'après avoir fermer l'année fiscale à laquelle "
                       "elles sont associées."),
                   Tr2("Unable to proceed!...", "Cette opération ne peut être effectuée!..."), 0, kPictureWarning);
}

QString ProgressText(int i, int n) {
    return Tr2("%1 attendance records archived out of %2...", "%1 absences archivées sur un total de %2 absences...")
        .arg(i)
        .arg(n);
}

}  // namespace

// Runs two lookups, and a third when the second finds nothing. The first picks the year to move,
// with rowid settling equal start dates so that the choice is repeatable; the others only supply
// the date Warns() measures against. Nothing is written here.
std::optional<ArchivePlan> FindYearToArchive(Database& db, qint32 today) {
    const DatabaseResult year = db.Query(
        QStringLiteral("SELECT f.FiscalYear, f.StartDate FROM FiscalYear f WHERE f.Active = 0 AND f.StartDate < ? "
                       "AND EXISTS (SELECT 1 FROM AttendanceRecords a WHERE a.FiscalYear = f.FiscalYear) "
                       "ORDER BY f.StartDate, f.rowid LIMIT 1"),
        {kTemplateStartDate});
    if (year.rows.empty()) {
        return std::nullopt;
    }
    ArchivePlan plan;
    plan.fiscalYear = year.rows.front()[0].toString();
    plan.startDate = year.rows.front()[1].toInt();

    // The year about to be archived is excluded by name, because a closed year may still contain
    // today and would then be measured against itself, giving a difference of 0.
    DatabaseResult reference = db.Query(QStringLiteral("SELECT StartDate FROM FiscalYear WHERE StartDate <= ? AND "
                                                       "EndDate >= ? AND FiscalYear <> ? ORDER BY rowid LIMIT 1"),
                                        {today, today, plan.fiscalYear});
    // Today may fall in no other year, for instance when the next one has not been entered yet;
    // the open year with the latest start then stands in.
    if (reference.rows.empty()) {
        reference = db.Query(QStringLiteral("SELECT StartDate FROM FiscalYear WHERE Active <> 0 AND StartDate < ? "
                                            "ORDER BY StartDate DESC LIMIT 1"),
                             {kTemplateStartDate});
    }
    if (reference.rows.empty()) {
        return std::nullopt;
    }
    plan.referenceStartDate = reference.rows.front()[0].toInt();
    return plan;
}

// A count(*) without grouping yields exactly one row, so front() has something to read even for a
// year without records, and the result is then 0.
int CountRecordsOfYear(Database& db, const QString& fiscalYear) {
    return db.Query(QStringLiteral("SELECT count(*) FROM AttendanceRecords WHERE FiscalYear = ?"), {fiscalYear})
        .rows.front()
        .front()
        .toInt();
}

// Walks the sorted record numbers in steps of kBatch, and copies then deletes each range. With
// 4500 records the index ranges are 0-1999, 2000-3999 and 4000-4499, and progress reports 2000,
// 4000 and 4500. A year without records skips the loop, commits nothing moved and returns 0.
int ArchiveYear(Database& db, const QString& fiscalYear, int& n, const std::function<void(int, int)>& progress) {
    Transaction transaction(db);
    // Counted after the transaction has begun, so the total and the list of numbers below describe
    // the same state. The caller's earlier count is overwritten.
    n = CountRecordsOfYear(db, fiscalYear);
    // The order matters: each batch is addressed by its lowest and highest RecordNumber, which
    // only bound the batch when the list is sorted.
    const DatabaseResult numbers = db.Query(
        QStringLiteral("SELECT RecordNumber FROM AttendanceRecords WHERE FiscalYear = ? ORDER BY RecordNumber"),
        {fiscalYear});
    const int total = static_cast<int>(numbers.rows.size());
    int inserted = 0;
    int removed = 0;
    for (int first = 0; first < total; first += kBatch) {
        const int last = std::min(first + kBatch, total) - 1;
        // The range may have gaps: numbers 10, 15 and 40 give BETWEEN 10 AND 40, and the
        // FiscalYear condition keeps other years' records in that span out of it.
        const qint64 low = numbers.rows[first].front().toLongLong();
        const qint64 high = numbers.rows[last].front().toLongLong();
        // The copy must come before the delete, since it reads the rows the delete removes. The
        // first bound value is the year's name written to the archive, the second the filter on
        // the source.
        inserted += db.Execute(
            QStringLiteral("INSERT INTO ArchivedAttendanceRecords (FiscalYear, RecordDate, FamilyName, FirstName, "
                           "EmployeeID, Department, TimeEntered, TimeMultiplicator, TotalTime, Comment, Justified, "
                           "Category, StartTime, EndTime, RecordDateTime, RecordNumber, WholeDay, GroupName, "
                           "SystemRestricted) SELECT ?, RecordDate, FamilyName, FirstName, EmployeeID, Department, "
                           "TimeEntered, TimeMultiplicator, TotalTime, Comment, Justified, Category, StartTime, "
                           "EndTime, RecordDateTime, RecordNumber, WholeDay, IFNULL(GroupName, ''), SystemRestricted "
                           "FROM AttendanceRecords WHERE FiscalYear = ? AND RecordNumber BETWEEN ? AND ?"),
            {fiscalYear, fiscalYear, low, high});
        removed += db.Execute(
            QStringLiteral("DELETE FROM AttendanceRecords WHERE FiscalYear = ? AND RecordNumber BETWEEN ? AND ?"),
            {fiscalYear, low, high});
        progress(inserted, n);
    }
    // The two sums are checked apart: rows copied but not removed would exist twice, and rows
    // removed but not copied would be lost. Throwing here skips Commit.
    if (inserted != n || removed != n) {
        throw ArchiveCountMismatch(
            QStringLiteral("Archiving the attendance records"), 0,
            QStringLiteral("%1 rows archived and %2 removed out of %3.").arg(inserted).arg(removed).arg(n));
    }
    transaction.Commit();
    return n;
}

void ArchiveOldRecords(MainWindowServices& services) {
    // Declared before putBack and therefore destroyed after it: the window is enabled again first,
    // and the flag returns to 0 last.
    ScopedFlag<qint16> busy(services.miOperationInProgress(), -1, 0);
    services.SetMainWindowEnabled(false);
    // Also covers an exception from the two reads before the question, which lie outside the try
    // block and leave this function.
    ScopeExit putBack([&services] {
        services.HideProgress();
        services.SetBusyPointer(false);
        services.SetMainWindowEnabled(true);
    });
    services.SetBusyPointer(true);

    Database& db = services.datTolvane().Db();
    const std::optional<ArchivePlan> plan = FindYearToArchive(db, Platform::TheClock().Today());
    services.SetBusyPointer(false);
    if (!plan) {
        ShowNothingToArchive();
        return;
    }
    // This count serves the question and the first progress text; ArchiveYear replaces it through
    // the reference.
    int n = CountRecordsOfYear(db, plan->fiscalYear);
    if (n == 0) {
        ShowNothingToArchive();
        return;
    }
    // Irreversible: only Yes goes on, a box closed without a button does nothing.
    if (AskToArchive(*plan) != kAnswerYes) {
        return;
    }

    services.SetBusyPointer(true);
    services.ShowProgress(ProgressText(0, n));
    int i = 0;
    // ArchiveCountMismatch derives from DatabaseError, so its handler has to stand first;
    // otherwise a mismatch would be shown as an engine error with code 0.
    try {
        i = ArchiveYear(db, plan->fiscalYear, n,
                        [&services](int moved, int count) { services.ShowProgress(ProgressText(moved, count)); });
    } catch (const ArchiveCountMismatch&) {
        // Rolled back: nothing of the year has moved.
        i = 0;
    } catch (const DatabaseError& e) {
        // Rolled back as well, but the engine named its cause (the file cannot be written, it is
        // locked, the disk is full): that is what the user must see, not a count.
        services.HideProgress();
        // Done by hand because putBack runs only when the function returns, which is after the
        // user has closed the message box.
        services.SetBusyPointer(false);
        const bool english = IsEnglish();
        ShowMessageBox(ErrorTexts::ErrorMessageText(english,
                                                    Tr2("archiving the attendance records of fiscal year %1",
                                                        "le programme archivait les absences de l'année fiscale %1")
                                                        .arg(plan->fiscalYear),
                                                    e.Code(), e.Text()),
                       ErrorTexts::ErrorMessageTitle(english), 0, kPicturePaniquing);
        // Leaves before the comparison of i and n, so that a second message about counts does not
        // follow this one.
        return;
    } catch (const std::exception&) {
        i = 0;
    }
    services.HideProgress();
    Platform::TheClock().Wait(AppSettings().archivePauseMs);
    services.SetBusyPointer(false);

    // After a commit the two are equal, because ArchiveYear returns the same total it left in n.
    if (i == n) {
        ShowMessageBox(Tr2("All attendance records from fiscal year %1 have been archived!",
                           "Toutes les absences de l'année fiscale %1 ont été archivées!")
                           .arg(plan->fiscalYear),
                       Tr2("Operation successful!...", "Opération complétée avec succès!..."), 0,
                       kPictureCongratulating);
        return;
    }
    // Reached only through a handler that set i to 0, so the text reads, for example, 0 archived
    // out of 4500.
    ShowMessageBox(Tr2("The number of records which were successfully archived (%1) is not equal to the number of "
                       "records which should have been archived (%2)!\r\n\r\nPlease initiate the record archiving "
                       "procedure again and if the problem persists, communicate with the software creator.",
                       "Le nombre des absences ayant été archivées avec succès (%1) ne concorde pas avec le nombre "
                       "des absences qui auraient dû être archivées (%2)!\r\n\r\nVeuillez ré-exécuter la fonction "
                       "d'archivage des absences passées à nouveau et si le problème persiste, communiquez avec le "
                       "fabriquantde ce logiciel.")
                       .arg(i)
                       .arg(n),
                   Tr2("An error has occured!...", "Une erreur est survenue!..."), 0, kPicturePaniquing);
}
