/*
 * Builds a synthetic attendance database for the benchmarks and hands out private copies of it.
 * Opening goes from the requested sizes to a cached file, which is generated only when absent,
 * then to a copy that the caller may change. Generation first makes departments and employees in
 * memory, then writes the settings and each fiscal year from those same lists, oldest year first.
 * Nearly every choice draws on one shared random state, so the order and number of draws are part
 * of the result: adding, skipping or moving one changes the rows after it.
 */
#include "BenchDataGenerator.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "core/DayNumbers.h"

namespace {

// Each generator starts from this state, which is what makes two runs agree. The seed is not part
// of the cached file's name, so a new value also needs a higher kGeneratorVersion.
constexpr std::uint64_t kSeed = 0x746f6c76616e65ULL;

// How a category's time is usually entered.
enum class Entry { MostlyWholeDays, Partial, Accumulated, PaidOut };

// One row of the table below, used three ways: written as a category, turned into entitlements
// when requireMonitoring is set, and picked by weight for attendance records.
struct CategoryDef {
    const char* category;
    const char* userDefinedName;  // "N/A" for all but the four standard categories
    bool requireMonitoring;
    // In hours. On a monitored category, 0 means that the entitlement is worked out from the
    // employee's vacation days instead.
    float standardEntitlement;
    bool carryOver;
    bool absence;
    bool systemRestricted;
    int weight;  // share of the records, in percent
    Entry entry;
};

// The four standard categories (renamed as a site would), eight of the organisation's own, then the
// time bank. The weights add up to 100.
const CategoryDef kCategories[] = {
    {"Vacation", "Annual vacation", true, 0, true, true, false, 22, Entry::MostlyWholeDays},
    {"Sick", "Sick leave", true, 60, false, true, false, 14, Entry::MostlyWholeDays},
    {"Doctor appointments", "Rendez-vous médical", false, 0, false, true, false, 8, Entry::Partial},
    {"Personal time", "Personal leave", true, 15, false, true, false, 8, Entry::Partial},
    {"Training", "N/A", true, 21, false, true, false, 6, Entry::MostlyWholeDays},
    {"Bereavement", "N/A", false, 0, false, true, false, 1, Entry::MostlyWholeDays},
    {"Jury duty", "N/A", false, 0, false, true, false, 1, Entry::MostlyWholeDays},
    {"Unpaid leave", "N/A", false, 0, false, true, false, 2, Entry::MostlyWholeDays},
    {"Congé parental", "N/A", false, 0, false, true, false, 1, Entry::MostlyWholeDays},
    {"Work from home", "N/A", false, 0, false, false, false, 12, Entry::MostlyWholeDays},
    {"Déplacement", "N/A", false, 0, false, false, false, 4, Entry::MostlyWholeDays},
    {"Réunion syndicale", "N/A", false, 0, false, true, false, 3, Entry::Partial},
    {"Time accumulated", "N/A", false, 0, false, false, true, 10, Entry::Accumulated},
    {"Time borrowed", "N/A", false, 0, false, true, true, 2, Entry::Partial},
    {"Time claimed", "N/A", false, 0, false, true, true, 4, Entry::Partial},
    {"Time paid", "N/A", false, 0, false, false, true, 2, Entry::PaidOut},
};
// Ties the table to the count published in the header. The weights are not covered by this check:
// they must still reach 100, or the weighted pick in WriteYear could run past the last row.
static_assert(std::size(kCategories) == BenchDataGenerator::kCategoriesPerYear);

// Entitlements and attendance records carry this name, while the Categories table gets both
// columns as they are. "Vacation" becomes "Annual vacation"; "Training", whose second name is
// "N/A", stays "Training".
QString ShownName(const CategoryDef& c) {
    const QString udn = QString::fromUtf8(c.userDefinedName);
    return udn == QLatin1String("N/A") ? QString::fromUtf8(c.category) : udn;
}

// The order matters: departments take these names in turn, and from the 21st on the names come
// round again with a number added.
const char* const kDepartments[] = {
    "Accounting",
    "Human resources",
    "Sales",
    "Marketing",
    "Production",
    "Shipping",
    "Réception",
    "Maintenance",
    "Engineering",
    "Customer service",
    "Purchasing",
    "Contrôle de la qualité",
    "Recherche et développement",
    "Information technology",
    "Payroll",
    "Entrepôt",
    "Sécurité",
    "Legal",
    "Communications",
    "Administration",
};

// A department takes the first 0 to 8 of these, so the list must keep at least eight entries; the
// Departments table has eight group columns to match.
const char* const kGroups[] = {
    "Day shift", "Evening shift", "Night shift", "Weekend team", "Équipe A", "Équipe B", "Supervisors", "Apprentis",
};

// With 48 family names and 48 first names there are 2304 pairs, so larger organisations contain
// namesakes and only the employee number tells them apart.
const char* const kFamilyNames[] = {
    "Tremblay", "Gagnon",   "Roy",       "Côté",       "Bouchard",   "Gauthier", "Morin",    "Lavoie",
    "Fortin",   "Gagné",    "Ouellet",   "Pelletier",  "Bélanger",   "Lévesque", "Bergeron", "Leblanc",
    "Paquette", "Girard",   "Simard",    "Boucher",    "Caron",      "Beaulieu", "Cloutier", "Dubé",
    "Poirier",  "Fournier", "Lapointe",  "Leclerc",    "Lefèvre",    "Barrière", "Ménard",   "Hébert",
    "Bérubé",   "Gélinas",  "Provençal", "Françoeur",  "Desjardins", "Smith",    "Brown",    "Wilson",
    "Nguyen",   "Thompson", "Martin",    "Lachapelle", "Gravel",     "Lamothe",  "Sévigny",  "Brisebois",
};

const char* const kFirstNames[] = {
    "François", "Françoise", "Hélène",  "Hervé",    "Jérôme",  "Élise",    "Émilie", "Thérèse",   "Gaëlle",   "Ève",
    "Mégane",   "Noémie",    "Léa",     "Zoé",      "Chloé",   "André",    "René",   "Stéphane",  "Frédéric", "Cédric",
    "Benoît",   "Joël",      "Michèle", "Agnès",    "Marie",   "Jean",     "Luc",    "Paul",      "Sophie",   "Julie",
    "Nathalie", "Martin",    "David",   "Sarah",    "Michael", "Jennifer", "Robert", "Linda",     "Kevin",    "Amélie",
    "Mathieu",  "Isabelle",  "Olivier", "Caroline", "Patrick", "Valérie",  "Simon",  "Geneviève",
};

// The first employees always carry é, è and ç, so that even a tiny database exercises the collation.
const char* const kAccentedIdentities[][2] = {
    {"Lefèvre", "François"},
    {"Bélanger", "Hélène"},
    {"Provençal", "Jérôme"},
};

// About 30% of the records get one of these; the others get a row of dashes.
const char* const kComments[] = {
    "Rendez-vous chez le dentiste",
    "Garderie fermée",
    "Formation sur le nouveau logiciel",
    "Approved by the manager",
    "Déménagement",
    "Retour progressif",
    "Réunion du comité de santé et sécurité",
    "Family matter",
    "Tempête de neige",
    "Heures supplémentaires: inventaire",
    "Voyage à Québec",
    "Replaces the entry of last week",
};

// Easter Sunday of a Gregorian year (the anonymous algorithm).
QDate EasterSunday(int y) {
    // For 2026: a = 12, b = 20, c = 26, h = 12, l = 2 and m = 0, so h + l - 7m + 114 = 128; 128 /
    // 31 gives month 4 and 128 % 31 + 1 gives day 5, hence 5 April. The integer divisions must
    // stay integer.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day);
}

// The n-th given weekday (Qt: 1 = Monday) of a month.
QDate NthWeekday(int y, int month, int weekday, int n) {
    // Finds the first such weekday, then adds whole weeks. For the second Monday of October 2026
    // the search goes from Thursday the 1st to Monday the 5th, and one week more gives the 12th.
    // Too large an n would run into the next month.
    QDate d(y, month, 1);
    while (d.dayOfWeek() != weekday) {
        d = d.addDays(1);
    }
    return d.addDays(7 * (n - 1));
}

// Serves two purposes: the last year's list is stored as the Holidays table, and each year's own
// list keeps attendance records off those days.
std::vector<std::pair<QString, qint32>> HolidaysOf(int y) {
    // The Monday on or before 24 May. In 2026 the 24th is a Sunday, so the loop steps back to the
    // 18th.
    QDate patriots(y, 5, 24);
    while (patriots.dayOfWeek() != 1) {
        patriots = patriots.addDays(-1);
    }
    const QDate easter = EasterSunday(y);
    const std::pair<const char*, QDate> list[] = {
        {"Nouvel An", QDate(y, 1, 1)},
        {"Vendredi saint", easter.addDays(-2)},
        {"Lundi de Pâques", easter.addDays(1)},
        {"Journée nationale des patriotes", patriots},
        {"Fête nationale", QDate(y, 6, 24)},
        {"Canada Day", QDate(y, 7, 1)},
        {"Fête du Travail", NthWeekday(y, 9, 1, 1)},
        {"Action de grâces", NthWeekday(y, 10, 1, 2)},
        {"Noël", QDate(y, 12, 25)},
        {"Lendemain de Noël", QDate(y, 12, 26)},
    };
    std::vector<std::pair<QString, qint32>> out;
    for (const auto& [name, date] : list) {
        out.emplace_back(QString::fromUtf8(name), DayNumber(date));
    }
    return out;
}

// Hours in quarters, as the entry boxes give them.
float Quarters(int n) {
    // Quarters(30) is 7.5. Multiples of a quarter are exact in binary floating point, so these
    // hours pick up no rounding.
    return static_cast<float>(n) * 0.25f;
}

// A record held in memory until the whole year is drawn and sorted. The employee and category
// fields are indexes into mEmployees and kCategories, so neither may be reordered between drawing
// and writing.
struct RecordRow {
    QString written;  // RecordDateTime; rows go in in this order, as they would have been entered
    int employee;
    int category;
    qint32 date;
    // Times of day are fractions of 24 hours; both are 0 when no hours were given.
    float timeEntered, multiplicator, startTime, endTime;
    bool wholeDay, justified;
    QString comment;
};

}  // namespace

// Takes the sizes as given, without calling CheckSizes. At least one department is required, since
// MakeOrganisation looks one up for every employee.
BenchDataGenerator::BenchDataGenerator(const Sizes& sizes) : mSizes(sizes), mState(kSeed) {}

// Reports only the first size out of range, worded as a command-line option.
QString BenchDataGenerator::CheckSizes(const Sizes& s) {
    if (s.employees < 1 || s.employees > 100000) {
        return QStringLiteral("--employees must be from 1 to 100000");
    }
    if (s.departments < 1 || s.departments > 1000) {
        return QStringLiteral("--departments must be from 1 to 1000");
    }
    if (s.years < 1 || s.years > 50) {
        return QStringLiteral("--years must be from 1 to 50");
    }
    // The maximum of 150 fits every work pattern: the shortest week, four days, gives at least 208
    // days a year, less at most 10 holidays. Every employee therefore gets the full number asked
    // for.
    if (s.recordsPerEmployee < 0 || s.recordsPerEmployee > kMaxRecordsPerEmployee) {
        return QStringLiteral("--records-per-employee must be from 0 to %1").arg(kMaxRecordsPerEmployee);
    }
    return {};
}

QString BenchDataGenerator::DefaultKey() {
    QFile f(QStringLiteral(TOLVANE_DEFAULT_KEY_FILE));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Trimmed so that a line break at the end of the file does not become part of the key.
    return QString::fromUtf8(f.readAll()).trimmed();
}

// The state only moves on by a fixed step and the mixing works on a copy, so the n-th number
// depends on nothing but the seed and n. Unsigned overflow wraps by definition, which the
// arithmetic relies on.
std::uint64_t BenchDataGenerator::Next() {
    std::uint64_t z = (mState += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, so such a call leaves the
// sequence where it was.
int BenchDataGenerator::Below(int n) {
    return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

// Below(100) gives 0 to 99, so Chance(85) holds for 0 to 84. It uses up one draw whatever the
// outcome.
bool BenchDataGenerator::Chance(int percent) {
    return Below(100) < percent;
}

void BenchDataGenerator::CreateDatabase(const QString& path, const QString& key, const Sizes& sizes) {
    // Kept outside the try block: if creation fails because a file is already there, the handler
    // below must not delete that file.
    Database::CreateNew(path, key);
    // A half-filled file would measure the wrong thing: it goes if any step fails.
    try {
        // Declared inside the try block so that this reference is dropped before the handler
        // removes the file; Windows refuses to delete a file that is still open.
        auto db = Database::Open(path, key);
        BenchDataGenerator(sizes).Fill(*db);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void BenchDataGenerator::CreateDatabaseTimed(const QString& path, const QString& key, const Sizes& sizes) {
    QElapsedTimer clock;
    clock.start();
    CreateDatabase(path, key, sizes);
    std::fprintf(stderr, "Generated in %.1f s\n", clock.elapsed() / 1000.0);
}

std::shared_ptr<Database> BenchDataGenerator::CreateAndOpen(const QString& folder, const Sizes& sizes) {
    const QString path = QDir(folder).filePath(QStringLiteral("Tolvane.mdb"));
    const QString key = DefaultKey();
    CreateDatabase(path, key, sizes);
    return Database::Open(path, key);
}

// Integer division rounds down: 510 employees make 20 departments, and 10 would make 0 but for the
// minimum of 1.
BenchDataGenerator::Sizes BenchDataGenerator::ScaledTo(int employees) {
    Sizes sizes;
    sizes.employees = employees;
    sizes.departments = std::max(1, employees / kEmployeesPerDepartment);
    return sizes;
}

BenchDataGenerator::Sizes BenchDataGenerator::BenchSizes() {
    // An empty variable counts as unset.
    const QString given = qEnvironmentVariable("TOLVANE_BENCH_EMPLOYEES");
    if (given.isEmpty()) {
        return Sizes{};
    }
    bool ok = false;
    const int employees = given.toInt(&ok);
    // Departments grow with employees, so their limit is reached first: 25024 employees make 1000
    // departments and pass, while 25025 make 1001 and are refused.
    const Sizes sizes = ScaledTo(ok ? employees : 0);
    // Text that is no number, or one too large for an int, is scaled as 0 employees; the message
    // then says so instead of quoting the range that 0 breaks.
    if (const QString why = CheckSizes(sizes); !ok || !why.isEmpty()) {
        throw DatabaseError(QStringLiteral("TOLVANE_BENCH_EMPLOYEES=%1").arg(given), 0,
                            ok ? why : QStringLiteral("not a whole number"));
    }
    return sizes;
}

// A hit is decided by file name alone, without looking at the contents. Whatever affects the rows
// must therefore be in the name, directly or through kGeneratorVersion.
QString BenchDataGenerator::CachedDatabase(const Sizes& sizes) {
    QString folder = qEnvironmentVariable("TOLVANE_BENCH_CACHE");
    if (folder.isEmpty()) {
        folder = QDir(QDir::tempPath()).filePath(QStringLiteral("tolvane-bench-cache"));
    }
    QDir().mkpath(folder);
    // The schema's text is part of the name: a file made before a change of the schema is not reused.
    QFile schema(QStringLiteral(":/schema.sql"));
    schema.open(QIODevice::ReadOnly);
    const QString schemaHash =
        QString::fromLatin1(QCryptographicHash::hash(schema.readAll(), QCryptographicHash::Sha1).toHex().left(10));
    // The default sizes give org-e500-d20-y10-r25-v1- followed by ten hexadecimal digits of the
    // schema's hash.
    const QString name = QStringLiteral("org-e%1-d%2-y%3-r%4-v%5-%6.mdb")
                             .arg(sizes.employees)
                             .arg(sizes.departments)
                             .arg(sizes.years)
                             .arg(sizes.recordsPerEmployee)
                             .arg(kGeneratorVersion)
                             .arg(schemaHash);
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path)) {
        return path;
    }
    // The process number keeps two simultaneous runs from writing the same file. Staying in the
    // cache folder makes the later move a plain rename on one volume.
    const QString making = path + QStringLiteral(".%1.making").arg(QCoreApplication::applicationPid());
    // A killed run with the same process number may have left this file, and CreateDatabase fails
    // on an existing one.
    QFile::remove(making);
    std::fprintf(stderr, "Generating %d employees in %d departments over %d fiscal years into %s...\n", sizes.employees,
                 sizes.departments, sizes.years, qPrintable(QDir::toNativeSeparators(path)));
    CreateDatabaseTimed(making, DefaultKey(), sizes);
    // Another run may have made the same file meanwhile: both hold the same rows.
    QFile::remove(path);
    // QFile::rename does not replace an existing file, hence the removal just before. If it still
    // fails, the temporary file is deleted so that leftovers do not pile up.
    if (!QFile::rename(making, path)) {
        QFile::remove(making);
        throw DatabaseError(QStringLiteral("Keeping the generated database"), 0, path);
    }
    return path;
}

// A file named by the variable wins and is returned as it is; the sizes then have no effect on
// what is measured.
QString BenchDataGenerator::GivenOrCachedDatabase(const Sizes& sizes) {
    const QString given = qEnvironmentVariable("TOLVANE_BENCH_DATABASE");
    return given.isEmpty() ? CachedDatabase(sizes) : given;
}

std::shared_ptr<Database> BenchDataGenerator::OpenCopy(const QString& folder, const Sizes& sizes) {
    const QString source = GivenOrCachedDatabase(sizes);
    const QString path = QDir(folder).filePath(QStringLiteral("Tolvane.mdb"));
    // QFile::copy refuses to overwrite, so a copy from an earlier call in the same folder has to
    // go first.
    QFile::remove(path);
    if (!QFile::copy(source, path)) {
        throw DatabaseError(QStringLiteral("Copying %1").arg(source), 0, path);
    }
    // QFile::copy carries the permissions over, so a read-only source would give a copy that the
    // benchmarks cannot write to.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A file given through the environment must be keyed with the default key too, as no other key
    // is tried.
    return Database::Open(path, DefaultKey());
}

// BenchSizes runs even when a database file is given, so an invalid employee count still throws.
std::shared_ptr<Database> BenchDataGenerator::OpenGivenOrGenerated(const QString& folder) {
    return OpenCopy(folder, BenchSizes());
}

// The settings and each year commit separately, so a failure midway leaves the earlier years in
// the file; that is why CreateDatabase discards the whole file.
void BenchDataGenerator::Fill(Database& db) {
    MakeOrganisation();
    WriteSettingsAndYears(db);
    for (int y = 0; y < mSizes.years; ++y) {
        WriteYear(db, y);
    }
}

// Runs once for all years, which keeps the same people, departments and hours throughout. Calling
// it again would give other people, since clearing the lists does not rewind the random state.
void BenchDataGenerator::MakeOrganisation() {
    mDepartments.clear();
    mEmployees.clear();
    const int nDepartments = static_cast<int>(std::size(kDepartments));
    for (int d = 0; d < mSizes.departments; ++d) {
        Department dep;
        dep.name = QString::fromUtf8(kDepartments[d % nDepartments]);
        // The 21st department (d = 20) becomes "Accounting 2" and the 41st "Accounting 3". Names
        // must stay unique because employees are tied to their department by name.
        if (d >= nDepartments) {
            dep.name += QStringLiteral(" %1").arg(d / nDepartments + 1);
        }
        const int groups = Below(9);  // 0 to 8
        for (int g = 0; g < groups; ++g) {
            dep.groups << QString::fromUtf8(kGroups[g]);
        }
        mDepartments.push_back(dep);
    }

    for (int i = 0; i < mSizes.employees; ++i) {
        Employee e;
        if (i < static_cast<int>(std::size(kAccentedIdentities))) {
            e.familyName = QString::fromUtf8(kAccentedIdentities[i][0]);
            e.firstName = QString::fromUtf8(kAccentedIdentities[i][1]);
        } else {
            e.familyName = QString::fromUtf8(Pick(kFamilyNames, static_cast<int>(std::size(kFamilyNames))));
            e.firstName = QString::fromUtf8(Pick(kFirstNames, static_cast<int>(std::size(kFirstNames))));
        }
        e.employeeId = QString::number(10001 + i);
        // Every department gets someone before the rest are spread at random.
        const int d = i < mSizes.departments ? i : Below(mSizes.departments);
        e.department = mDepartments[d].name;
        const QStringList& groups = mDepartments[d].groups;
        // About 15% stay without a group even where the department has some. A department without
        // groups uses no draw here.
        if (!groups.isEmpty() && Chance(85)) {
            e.groupName = groups[Below(static_cast<int>(groups.size()))];
        }
        // The bounds below are cumulative: 0 to 79 work Monday to Friday, 80 to 87 Tuesday to
        // Saturday, 88 to 93 four longer days, 94 to 96 a week with Sunday, and 97 to 99
        // irregularly. Day indexes start at 0 for Sunday.
        const int pattern = Below(100);
        auto workDays = [&e](std::initializer_list<int> days) {
            for (int day : days) {
                e.days[day] = true;
            }
        };
        if (pattern < 80) {
            workDays({1, 2, 3, 4, 5});
            // 7.5 is listed twice to make it twice as likely as 7 or 8; the vacation list below
            // does the same with 15.
            const float usual[] = {7.0f, 7.5f, 7.5f, 8.0f};
            e.hoursPerWorkingDay = usual[Below(4)];
        } else if (pattern < 88) {
            workDays({2, 3, 4, 5, 6});
            e.hoursPerWorkingDay = 8.0f;
        } else if (pattern < 94) {
            workDays({1, 2, 3, 4});
            e.hoursPerWorkingDay = 9.0f;
        } else if (pattern < 97) {
            workDays({0, 3, 4, 5, 6});
            e.hoursPerWorkingDay = 7.5f;
        }  // else irregular days and hours: all days false, 0 hours
        // From 18.00 to 45.99 an hour.
        e.hourlyRate = (1800 + Below(2800)) / 100.0;
        const int vacation[] = {10, 15, 15, 20, 25};
        e.vacationDays = vacation[Below(5)];
        mEmployees.push_back(e);
    }

    // Minimum staff where a group has people to spare.
    for (Department& dep : mDepartments) {
        // Appends one minimum per group, in group order, since WriteYear pairs the two lists by
        // position. The minimum stays below the headcount: two members give 1, three give 1 or 2,
        // five give 1 to 3, and fewer than two give 0.
        for (const QString& g : dep.groups) {
            int members = 0;
            for (const Employee& e : mEmployees) {
                members += (e.department == dep.name && e.groupName == g) ? 1 : 0;
            }
            dep.minimums << (members >= 2 ? 1 + Below(std::min(3, members - 1)) : 0);
        }
    }
}

void BenchDataGenerator::WriteSettingsAndYears(Database& db) {
    Transaction t(db);
    // A configured database: the program starts on it without its first-run questions.
    db.Execute(QStringLiteral("UPDATE Configuration SET Language = ?, RestrictWithPassword = ?"),
               {QStringLiteral("English"), QStringLiteral("No")});
    // Ten years give 2017 to 2026, of which y = 8 and 9, that is 2025 and 2026, are active. A
    // single year is active itself.
    const int firstYear = kLastYear - mSizes.years + 1;
    const int open = std::min(kOpenYears, mSizes.years);
    for (int y = 0; y < mSizes.years; ++y) {
        const int year = firstYear + y;
        db.Execute(
            QStringLiteral("INSERT INTO FiscalYear (FiscalYear, StartDate, EndDate, Active) VALUES (?, ?, ?, ?)"),
            {QString::number(year), DayNumber(QDate(year, 1, 1)), DayNumber(QDate(year, 12, 31)),
             y >= mSizes.years - open ? 1 : 0});
    }
    for (const auto& [name, date] : HolidaysOf(kLastYear)) {
        db.Execute(QStringLiteral("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES (?, ?)"), {name, date});
    }
    t.Commit();
}

void BenchDataGenerator::WriteYear(Database& db, int yearIndex) {
    const int year = kLastYear - mSizes.years + 1 + yearIndex;
    const QString fy = QString::number(year);
    // Rows of every year but the first are marked as carried over from the year before.
    const int cloned = yearIndex > 0 ? 1 : 0;
    Transaction t(db);

    for (const Department& dep : mDepartments) {
        QVariantList v{fy, dep.name};
        // All eight places are always bound, null for a missing group and 0 for its minimum,
        // because the statement has a fixed number of parameters. Active is a literal 1 in the
        // SQL, so the last value goes to RecordWasCloned.
        for (int g = 0; g < 8; ++g) {
            v << (g < dep.groups.size() ? QVariant(dep.groups[g]) : QVariant());
        }
        for (int g = 0; g < 8; ++g) {
            v << (g < dep.minimums.size() ? dep.minimums[g] : 0);
        }
        v << cloned;
        db.Execute(
            QStringLiteral(
                "INSERT INTO Departments (FiscalYear, Department, Group1, Group2, Group3, Group4, Group5, Group6,"
                " Group7, Group8, MinimumGroup1, MinimumGroup2, MinimumGroup3, MinimumGroup4, MinimumGroup5,"
                " MinimumGroup6, MinimumGroup7, MinimumGroup8, Active, RecordWasCloned)"
                " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,?)"),
            v);
    }

    for (const Employee& e : mEmployees) {
        QVariantList v{fy,           e.familyName,         e.firstName, e.employeeId,
                       e.department, e.hoursPerWorkingDay, e.groupName, e.hourlyRate};
        for (bool d : e.days) {
            v << (d ? 1 : 0);
        }
        v << cloned;
        db.Execute(
            QStringLiteral("INSERT INTO Employees (FiscalYear, FamilyName, FirstName, EmployeeID, Department,"
                           " HoursPerWorkingDay, GroupName, HourlyRate, Active, Sunday, Monday, Tuesday, Wednesday,"
                           " Thursday, Friday, Saturday, RecordWasCloned) VALUES (?,?,?,?,?,?,?,?,1,?,?,?,?,?,?,?,?)"),
            v);
    }

    for (const CategoryDef& c : kCategories) {
        db.Execute(
            QStringLiteral("INSERT INTO Categories (FiscalYear, Category, UserDefinedName, RequireMonitoring,"
                           " StandardEntitlement, CarryOverAtYearEnd, ConstitutesAnAbsence, SystemRestricted,"
                           " RecordWasCloned) VALUES (?,?,?,?,?,?,?,?,?)"),
            {fy, QString::fromUtf8(c.category), QString::fromUtf8(c.userDefinedName), c.requireMonitoring ? 1 : 0,
             c.standardEntitlement, c.carryOver ? 1 : 0, c.absence ? 1 : 0, c.systemRestricted ? 1 : 0, cloned});
    }

    for (const Employee& e : mEmployees) {
        // Irregular employees have 0 hours a day; without this fallback their vacation entitlement
        // would be 0.
        const float dayHours = e.hoursPerWorkingDay > 0 ? e.hoursPerWorkingDay : 7.5f;
        for (const CategoryDef& c : kCategories) {
            if (!c.requireMonitoring) {
                continue;
            }
            // Fifteen vacation days of 7.5 hours give 112.5 hours, whereas sick leave takes its
            // fixed 60.
            const float annual =
                c.standardEntitlement > 0 ? c.standardEntitlement : dayHours * static_cast<float>(e.vacationDays);
            // A balance comes forward from the closing of the year before; negative when time is owed.
            const float carried = (c.carryOver && yearIndex > 0) ? Quarters(Below(4 * 60) - 4 * 12) : 0.0f;
            // The carried balance runs from -12 to 47.75 hours and is drawn at random, not
            // computed from the previous year's records. Only the vacation row carries over, and
            // in the first year nothing is drawn for it.
            db.Execute(QStringLiteral("INSERT INTO EmployeeCategories (FiscalYear, Department, FamilyName, FirstName,"
                                      " EmployeeID, Category, AnnualEntitlement, CarriedForward, TotalEntitlement,"
                                      " CarryOverAtYearEnd, RecordWasCloned) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                       {fy, e.department, e.familyName, e.firstName, e.employeeId, ShownName(c), annual, carried,
                        annual + carried, c.carryOver ? 1 : 0, cloned});
        }
    }

    std::set<qint32> holidays;
    for (const auto& h : HolidaysOf(year)) {
        holidays.insert(h.second);
    }
    const qint32 first = DayNumber(QDate(year, 1, 1));
    const qint32 last = DayNumber(QDate(year, 12, 31));
    std::vector<RecordRow> rows;
    rows.reserve(static_cast<size_t>(mEmployees.size()) * static_cast<size_t>(mSizes.recordsPerEmployee));
    for (int ei = 0; ei < static_cast<int>(mEmployees.size()); ++ei) {
        const Employee& e = mEmployees[ei];
        const bool irregular = std::none_of(std::begin(e.days), std::end(e.days), [](bool d) { return d; });
        std::vector<qint32> workingDays;
        for (qint32 day = first; day <= last; ++day) {
            const int wd = WeekdayOf(day) - 1;  // 0 = Sunday
            // Irregular employees have no day set, so they are treated as working Monday to
            // Friday; otherwise they would get no records at all.
            const bool works = irregular ? (wd >= 1 && wd <= 5) : e.days[wd];
            if (works && holidays.count(day) == 0) {
                workingDays.push_back(day);
            }
        }
        const int n = std::min(mSizes.recordsPerEmployee, static_cast<int>(workingDays.size()));
        // The first n of a partial shuffle: n distinct working days.
        for (int k = 0; k < n; ++k) {
            // Swaps in a day from position k or later, never one already chosen, so an employee
            // has at most one record a day.
            std::swap(workingDays[k], workingDays[k + Below(static_cast<int>(workingDays.size()) - k)]);
        }
        for (int k = 0; k < n; ++k) {
            RecordRow r;
            r.employee = ei;
            r.date = workingDays[k];
            int pick = Below(100);
            r.category = 0;
            // Walks the weights until the pick falls inside one: 40 less 22 is 18, less 14 is 4,
            // which is below 8, so category 2 is taken. The largest pick, 99, still ends inside
            // the table because the weights add up to 100.
            while (pick >= kCategories[r.category].weight) {
                pick -= kCategories[r.category].weight;
                ++r.category;
            }
            const CategoryDef& c = kCategories[r.category];
            const float h = e.hoursPerWorkingDay;
            bool whole = false;
            r.multiplicator = 1.0f;
            switch (c.entry) {
                case Entry::MostlyWholeDays:
                    whole = h > 0 && Chance(80);
                    // A part day stays shorter than a full one: for 7.5 hours it is 2 to 29
                    // quarters, or 0.5 to 7.25 hours. Without fixed hours there is no whole day,
                    // and the range is 0.5 to 6.25.
                    r.timeEntered = whole ? h : Quarters(2 + Below(h > 0 ? static_cast<int>(h * 4) - 2 : 24));
                    break;
                case Entry::Partial:
                    r.timeEntered = Quarters(2 + Below(14));
                    break;
                case Entry::Accumulated: {
                    r.timeEntered = Quarters(2 + Below(12));
                    const int m = Below(10);
                    // Half of the accumulated time counts one and a half times, a tenth double and
                    // the rest once.
                    r.multiplicator = m < 5 ? 1.5f : (m == 5 ? 2.0f : 1.0f);
                    break;
                }
                case Entry::PaidOut:
                    r.timeEntered = Quarters(4 + Below(29));
                    break;
            }
            r.wholeDay = whole && r.multiplicator == 1.0f;
            r.startTime = r.endTime = 0;
            if (!whole && Chance(60)) {
                // Starts fall on a quarter hour from 8:00 to 14:00. Starting at 8:00 with 3.75
                // hours gives 480 / 1440 and 705 / 1440, that is 8:00 to 11:45. The longest part
                // day, 8.75 hours, ends at 22:45 at the latest, so the end stays below 1.
                const int startMinutes = 8 * 60 + 15 * Below(25);
                r.startTime = static_cast<float>(startMinutes) / 1440.0f;
                r.endTime = (static_cast<float>(startMinutes) + r.timeEntered * 60.0f) / 1440.0f;
            }
            r.justified = Chance(92);
            r.comment = Chance(70) ? QStringLiteral("-----")
                                   : QString::fromUtf8(Pick(kComments, static_cast<int>(std::size(kComments))));
            // Entered on the day or up to two weeks ahead, during office hours.
            const QDate writtenOn = DateFromDayNumber(r.date - Below(15));
            // From 07:30:00 to 17:29:59. The zero-padded format, year first, makes text order the
            // same as time order, which the sort below needs. A record of early January can be
            // written in the December before, yet still belongs to this fiscal year.
            r.written = QDateTime(writtenOn, QTime(7, 30).addSecs(Below(10 * 3600)))
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            rows.push_back(std::move(r));
        }
    }
    // Stable, because two records may share the same second: an ordinary sort could order them
    // differently from one standard library to another, and the rows would no longer be
    // reproducible.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RecordRow& a, const RecordRow& b) { return a.written < b.written; });

    for (const RecordRow& r : rows) {
        const Employee& e = mEmployees[r.employee];
        const CategoryDef& c = kCategories[r.category];
        // Three hours at 1.5 are stored as 4.5.
        const float total = r.timeEntered * r.multiplicator;
        // The employee's and category's details are repeated in each record, and the category name
        // must be the shown one, as in EmployeeCategories, for the two tables to match.
        db.Execute(QStringLiteral("INSERT INTO AttendanceRecords (FiscalYear, Department, GroupName, FamilyName,"
                                  " FirstName, EmployeeID, Category, ConstitutesAnAbsence, RecordDate, Comment,"
                                  " TimeEntered, TimeMultiplicator, TotalTime, WholeDay, Justified, StartTime, EndTime,"
                                  " RecordDateTime, SystemRestricted) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {fy, e.department, e.groupName, e.familyName, e.firstName, e.employeeId, ShownName(c),
                    c.absence ? 1 : 0, r.date, r.comment, r.timeEntered, r.multiplicator, total, r.wholeDay ? 1 : 0,
                    r.justified ? 1 : 0, r.startTime, r.endTime, r.written, c.systemRestricted ? 1 : 0});
    }
    t.Commit();
}
