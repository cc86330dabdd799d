/*
 * Checks that a database file the process may not write to still opens and gives the same reports
 * without its indexes as with them. A year of records is stored and each whole-year report is
 * turned to text through the ordinary connection; the indexes are then dropped and the reports run
 * again through a second connection, opened while ReadOnlyAccess holds the file read-only. The two
 * sets of text are compared by report name, and the file's hash is compared across the read-only
 * stretch. The indexed run must come first, since the drop is not undone.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "reports/ReportRun.h"
#include "reports/generators/AbsenteeismCost.h"
#include "reports/generators/AttendanceLists.h"
#include "reports/generators/RecordsExtract.h"
#include "reports/generators/ReportInputs.h"
#include "reports/generators/TimeBankStatistics.h"
#include "reports/generators/YearToDate.h"
#include "support/Fakes.h"
#include "support/ReportGridText.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

// For its scope the file is one this process may only read: mode 0444, its folder open to all, and,
// for root, whom no mode stops, the effective user switched to nobody. Ok() says whether it holds.
class ReadOnlyAccess {
public:
    // Records the folder's mode, loosens the folder, tightens the file, drops root if need be,
    // then tests the outcome instead of trusting the calls. An early return leaves mOk false, so
    // the caller has to ask Ok() before relying on the object.
    explicit ReadOnlyAccess(const QString& file)
        : mFile(QFile::encodeName(file)), mFolder(QFile::encodeName(QFileInfo(file).absolutePath())) {
        // The folder's mode is read before it is changed, because the destructor puts this saved
        // value back.
        struct stat folder {};
        if (::stat(mFolder.constData(), &folder) != 0) {
            return;
        }
        // st_mode also carries the file type; the mask keeps the permission, set-id and sticky
        // bits, which are what chmod takes.
        mFolderMode = folder.st_mode & 07777;
        ::chmod(mFolder.constData(), 0755);
        ::chmod(mFile.constData(), 0444);
        // Only the effective user changes. The real user stays root, which is what lets the
        // destructor call seteuid(0) later.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || ::seteuid(nobody->pw_uid) != 0) {
                return;
            }
            // Set only after seteuid succeeded, so the destructor never tries to become root in a
            // process that was not root to begin with.
            mSwitched = true;
        }
        // Checked as the effective user, the one the engine opens the file as.
        mOk = ::faccessat(AT_FDCWD, mFile.constData(), R_OK, AT_EACCESS) == 0 &&
              ::faccessat(AT_FDCWD, mFile.constData(), W_OK, AT_EACCESS) != 0;
    }
    // The user is switched back before the modes are restored: nobody does not own the file or
    // folder, so chmod would be refused to it.
    ~ReadOnlyAccess() {
        if (mSwitched && ::seteuid(0) != 0) {
            ADD_FAILURE() << "the effective user could not be switched back";
        }
        ::chmod(mFile.constData(), 0644);
        ::chmod(mFolder.constData(), mFolderMode);
    }
    // A copy would switch the user and restore the modes a second time, possibly while the first
    // object still needs them.
    ReadOnlyAccess(const ReadOnlyAccess&) = delete;
    ReadOnlyAccess& operator=(const ReadOnlyAccess&) = delete;
    bool Ok() const { return mOk; }

private:
    QByteArray mFile, mFolder;
    mode_t mFolderMode = 0700;
    bool mSwitched = false;
    bool mOk = false;
};

// Reads the whole file at once and hashes its bytes, so a change that leaves size and rows alike
// still shows. A file that cannot be opened gives an empty array.
QByteArray FileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A year whose records spell some employees and categories otherwise than their rows do (case and
// blanks the collation joins), with time-bank records under both languages' names and a priced
// absence, so that every whole-year report has figures to sum, group and order.
void MixedSpellingsYear(Database& db) {
    Rows::FiscalYear(db, "2026", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31));
    Rows::Category(db, "2026", "Vacation");
    Rows::Category(db, "2026", "Sick leave", "Illness");
    // Only the English names are added here; the record entered below as "Temps accumulé" gets no
    // category row from this function.
    for (const char* name : {"Time accumulated", "Time paid"}) {
        Rows::CategoryRow c;
        c.year = "2026";
        c.category = name;
        c.systemRestricted = true;
        Rows::Category(db, c);
    }
    struct Person {
        const char *department, *group, *family, *first, *id;
        double rate;
    };
    const Person people[] = {{"Sales", "East", "Doe", "Jane", "E-1", 20},
                             {"Sales", "", "Roy", "Marc", "E-2", 31.25},
                             {"Comptabilité", "", "Bélanger", "Élise", "E-3", 18.5}};
    for (const Person& p : people) {
        Rows::EmployeeRow e;
        e.year = "2026";
        e.department = QString::fromUtf8(p.department);
        e.groupName = p.group;
        e.familyName = QString::fromUtf8(p.family);
        e.firstName = QString::fromUtf8(p.first);
        e.employeeId = p.id;
        e.hourlyRate = p.rate;
        Rows::Employee(db, e);
        Rows::Entitlement(db, "2026", e.department, e.familyName, e.firstName, e.employeeId, "Vacation", 75);
    }
    struct Entry {
        const char *department, *family, *first, *id, *category;
        int month, day;
        float hours;
        bool bank;
    };
    // The entries are out of date order and split figures across spellings: Jane Doe's vacation is
    // 7.5 hours under "Vacation" in July and 7.5 under "vacation" in February, 15 in all. The last
    // entry drops the accents of "Bélanger" and "Élise", a difference that goes beyond case.
    const Entry entries[] = {
        {"Sales", "Doe", "Jane", "E-1", "Vacation", 7, 6, 7.5f, false},
        {"SALES", "doe", "Jane", "E-1", "vacation", 2, 9, 7.5f, false},
        {"Sales", "Doe", "JANE", "e-1", "Illness", 3, 3, 3.25f, false},
        {"Sales", "Roy", "Marc", "E-2", "Illness", 1, 20, 8, false},
        {"Sales", "Roy", "Marc", "E-2", "Vacation", 12, 1, 7.5f, false},
        {"Sales", "ROY", "marc", "E-2", "Time accumulated", 4, 4, 6, true},
        {"Sales", "Roy", "Marc", "E-2", "Temps accumulé", 4, 5, 2, true},
        {"Sales", "Roy", "Marc", "E-2", "Time paid", 5, 5, 1.5f, true},
        {"Comptabilité", "Bélanger", "Élise", "E-3", "Vacation", 8, 17, 7.5f, false},
        {"COMPTABILITÉ", "BÉLANGER", "élise", "E-3", "Illness", 8, 18, 4, false},
        {"Comptabilité", "Belanger", "Elise", "E-3", "Vacation", 8, 19, 7.5f, false},
    };
    for (const Entry& e : entries) {
        Rows::RecordRow r;
        // The group keeps the row builder's default, even for Jane Doe, whose employee row says
        // East.
        r.year = "2026";
        r.department = QString::fromUtf8(e.department);
        r.familyName = QString::fromUtf8(e.family);
        r.firstName = QString::fromUtf8(e.first);
        r.employeeId = e.id;
        r.category = QString::fromUtf8(e.category);
        r.date = DayNumber(QDate(2026, e.month, e.day));
        r.timeEntered = e.hours;
        r.systemRestricted = e.bank;
        Rows::Record(db, r);
    }
}

// The same inputs serve both runs, so a difference can only come from the database read. Today is
// fixed at 15 June, which makes the result independent of the clock and leaves entries on both
// sides of it, such as 9 February and 1 December.
ReportInputs YearInputs() {
    ReportInputs in;
    in.fiscalYear = "2026";
    in.startDate = DateSerial(2026, 1, 1);
    in.endDate = DateSerial(2026, 12, 31);
    in.today = DateSerial(2026, 6, 15);
    in.letterXWidthTwips = 105;
    in.category = "Vacation";
    in.reportCaption = "Whole year";
    return in;
}

using Generator = std::function<QString(ReportRun&, Database&, const ReportInputs&)>;

// The whole-year reports, each read through the connection it is given.
const std::vector<std::pair<const char*, Generator>>& WholeYearReports() {
    // Built once, on the first call, and returned by reference. The lambdas supply the fourth
    // argument that AttendanceList takes, so that each entry has the Generator signature.
    static const std::vector<std::pair<const char*, Generator>> reports = {
        {"year-to-date", GlobalYearToDate},
        {"time bank", GlobalTimeBankStatistics},
        {"absenteeism cost", GlobalAbsenteeismCost},
        {"list of all records", [](ReportRun& run, Database& db,
                                   const ReportInputs& in) { return AttendanceList(run, db, in, GlobalListAll()); }},
        {"list of one category",
         [](ReportRun& run, Database& db, const ReportInputs& in) {
             return AttendanceList(run, db, in, SpecificCategoryALL());
         }},
        {"extract", RecordsExtract},
    };
    return reports;
}

// Gives the text of each report's grid under its name. Each report gets a ReportRun of its own, so
// no grid carries over, and an empty reason means success. EXPECT lets the remaining reports run
// after one fails.
std::map<QString, QString> RunAll(Database& db, StandInCalendar& services) {
    std::map<QString, QString> grids;
    for (const auto& [name, generate] : WholeYearReports()) {
        ReportRun run(services);
        const QString reason = generate(run, db, YearInputs());
        EXPECT_EQ(reason, "") << name;
        grids[name] = ReportGridText(run.Grid());
    }
    return grids;
}

}  // namespace

// A file this workstation may only read, made before the reports' indexes were shipped, still opens
// as it is, and every whole-year report reads from it the very cells it reads with the indexes.
TEST(ReadOnlyFile, OpensUnchangedAndItsReportsShowWhatTheIndexesGive) {
    G().gsLanguage = "English";
    TempDatabase t;
    FakePlatform platform;
    StandInCalendar services;
    MixedSpellingsYear(t.Db());
    const QStringList shipped = TempDatabase::IndexNames(t.Db());
    // Without an index to drop, both runs would read the same file in the same way and the
    // comparison would show nothing.
    ASSERT_FALSE(shipped.isEmpty());
    const std::map<QString, QString> indexed = RunAll(t.Db(), services);

    for (const QString& name : shipped) {
        t.Db().Execute(QStringLiteral("DROP INDEX %1").arg(name));
    }
    // Hashed after the drops, which themselves write to the file, and before the read-only
    // connection opens.
    const QByteArray before = FileHash(t.Path());
    std::map<QString, QString> unindexed;
    {
        ReadOnlyAccess readOnly(t.Path());
        if (!readOnly.Ok()) {
            // The skip returns from the test here, and the destructor of readOnly still restores
            // the user and the modes.
            GTEST_SKIP() << "no user here to whom the file is read-only";
        }
        // A new connection is needed because the system checks permission when a file is opened;
        // the one in t was opened while writing was allowed. Being declared after readOnly, db is
        // also released before the access is restored.
        std::shared_ptr<Database> db = Database::Open(t.Path(), TempDatabase::Key());
        EXPECT_TRUE(TempDatabase::IndexNames(*db).isEmpty());
        // The program-wide database points at the read-only connection during the run, so code
        // that reaches for it does not use the writable one. It is set back before db goes out of
        // scope.
        G().goDatabase = db;
        unindexed = RunAll(*db, services);
        G().goDatabase = t.Shared();
    }
    EXPECT_EQ(FileHash(t.Path()), before) << "a read-only file was written to";
    for (const auto& [name, grid] : indexed) {
        EXPECT_EQ(unindexed[name].toStdString(), grid.toStdString()) << name.toStdString();
    }
}
