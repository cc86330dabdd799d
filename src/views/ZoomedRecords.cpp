/*
 * Fetches attendance records with one query and turns them into the text of the month's cells and
 * the week's columns. The rows from Read go to BuildMonth or BuildWeek, which sort them into days
 * by date and keep their order within a day. What a record's text says depends on the selection:
 * an employee or category already chosen is left out, since it would be the same for each record.
 * Nothing is kept between calls.
 */
#include "views/ZoomedRecords.h"

#include <cmath>
#include <deque>
#include <unordered_map>

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/Duration.h"

namespace ZoomedRecords {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// An organisation's records repeat a few lengths of absence: each length's text is written once
// per view rather than once per record.
class DurationTexts {
public:
    explicit DurationTexts(const QString& language)
        : mLanguage(language),
          mWholeDay(language == QLatin1String("English") ? QStringLiteral("Whole day") : QString::fromUtf8("Journée")) {
    }

    // The reference returned stays valid as long as this object lives, also after later calls add
    // texts.
    const QString& Of(const Record& r) {
        if (r.wholeDay) {
            return mWholeDay;
        }
        // The float is both the search key and the value formatted, so totals that round to the
        // same float share one text.
        const auto hours = static_cast<float>(r.totalTime);
        for (const auto& [seen, text] : mTexts) {
            // NaN never equals itself; without the second test each NaN would add another entry.
            if (seen == hours || (std::isnan(seen) && std::isnan(hours))) {
                return text;
            }
        }
        return mTexts.emplace_back(hours, FormatDuration(hours, false, 0, mLanguage).text).second;
    }

private:
    QString mLanguage;
    QString mWholeDay;
    std::deque<std::pair<float, QString>> mTexts;  // a deque keeps the texts handed out in place
};

// Gives the first thing the selection leaves open: "J. Doe" with no employee chosen, the category
// with only an employee chosen, the duration with both.
QString MonthLine(const Record& r, const RecordMarks::Selection& s, DurationTexts& durations) {
    if (s.familyName.isEmpty()) {
        QString line;
        line.reserve(r.familyName.size() + 3);
        line.append(QStringView(r.firstName).left(1)).append(u". ").append(r.familyName);
        return line;
    }
    if (s.category.isEmpty()) {
        return r.category;
    }
    return durations.Of(r);
}

// One record's block in a week column: its lines, each followed by CR LF.
void AppendWeekLines(QString& out, const Record& r, const RecordMarks::Selection& s, DurationTexts& durations) {
    if (s.familyName.isEmpty()) {
        out.append(r.firstName).append(u' ').append(r.familyName).append(kCrLf);
        // With nothing chosen a block has three lines, such as John Doe, Vacation, Whole day; a
        // chosen category drops the middle one.
        if (s.category.isEmpty()) {
            out.append(r.category).append(kCrLf);
        }
        out.append(durations.Of(r)).append(kCrLf);
        return;
    }
    out.append(s.category.isEmpty() ? r.category : durations.Of(r)).append(kCrLf);
}

}  // namespace

std::vector<Record> Read(Database& db, qint32 first, qint32 last, const RecordMarks::Selection& s,
                         bool restrictByDepartment) {
    QString sql = QStringLiteral(
        "SELECT RecordDate, FamilyName, FirstName, Category, WholeDay, TotalTime FROM AttendanceRecords "
        "WHERE RecordDate BETWEEN ? AND ?");
    // Values are bound in the order their placeholders are added, so each condition and its
    // parameters must stay together and in step. Both end days are included.
    QVariantList params{first, last};
    // The family name alone decides whether an employee is chosen; the other three values are then
    // compared even when empty. The department is already among them, so the branch below applies
    // only without an employee.
    if (!s.familyName.isEmpty()) {
        sql += QStringLiteral(" AND FamilyName = ? AND FirstName = ? AND Department = ? AND EmployeeID = ?");
        params << s.familyName << s.firstName << s.department << s.employeeId;
    } else if (restrictByDepartment && !s.department.isEmpty()) {
        sql += QStringLiteral(" AND Department = ?");
        params << s.department;
    }
    if (!s.category.isEmpty()) {
        sql += QStringLiteral(" AND Category = ?");
        params << s.category;
    }
    // Each day's records in the order the table holds them.
    sql += QStringLiteral(" ORDER BY rowid");
    const DatabaseResult result = db.Query(sql, params);
    std::vector<Record> records;
    records.reserve(result.rows.size());
    for (const DatabaseRow& row : result.rows) {
        Record r;
        // The indexes follow the column order of the SELECT above; change both together.
        r.date = row[0].toInt();
        r.familyName = row[1].toString();
        r.firstName = row[2].toString();
        r.category = row[3].toString();
        r.wholeDay = row[4].toInt() != 0;
        bool isNumber = false;
        r.totalTime = row[5].toDouble(&isNumber);
        if (!isNumber) {
            r.totalTime = 0;
        }
        records.push_back(std::move(r));
    }
    return records;
}

Month BuildMonth(const std::array<qint32, 37>& cellDates, const std::vector<Record>& records,
                 const RecordMarks::Selection& selection, const QString& language) {
    Month m;
    DurationTexts durations(language);
    std::unordered_map<qint32, int> cellOf;
    // Runs backwards so that, should a date appear in two cells, the lower cell is written last
    // and gets the records.
    for (int j = static_cast<int>(cellDates.size()) - 1; j >= 0; --j) {
        if (cellDates[static_cast<size_t>(j)] != 0) {
            cellOf[cellDates[static_cast<size_t>(j)]] = j;
        }
    }
    for (const Record& r : records) {
        const auto it = cellOf.find(r.date);
        // A record dated outside the block's cells adds neither a line nor hours to the total.
        if (it == cellOf.end()) {
            continue;
        }
        const auto j = static_cast<size_t>(it->second);
        m.lines[j].append(MonthLine(r, selection, durations));
        m.marked[j] = true;
        m.total += r.totalTime;
        m.found = true;
    }
    return m;
}

std::array<QString, 7> BuildWeek(qint32 firstDay, const std::vector<Record>& records,
                                 const RecordMarks::Selection& selection, const QString& language) {
    // Each column's text is reserved at once: a busy day holds dozens of blocks.
    std::array<qsizetype, 7> lengths{};
    for (const Record& r : records) {
        const qint32 k = r.date - firstDay;
        if (k >= 0 && k <= 6) {
            // The 24 covers the separators, 9 characters at most, and leaves 15 for the duration.
            // It is only an estimate: a longer text makes the string grow.
            lengths[static_cast<size_t>(k)] += r.firstName.size() + r.familyName.size() + r.category.size() + 24;
        }
    }
    std::array<QString, 7> captions;
    for (size_t k = 0; k < captions.size(); ++k) {
        captions[k].reserve(kCrLf.size() + lengths[k]);
        // Keeps the day number's line free. A day without records holds just this CR LF, and each
        // record then adds an empty line before its own block.
        captions[k].append(kCrLf);
    }
    DurationTexts durations(language);
    for (const Record& r : records) {
        const qint32 k = r.date - firstDay;
        if (k < 0 || k > 6) {
            continue;
        }
        QString& caption = captions[static_cast<size_t>(k)];
        caption.append(kCrLf);
        AppendWeekLines(caption, r, selection, durations);
    }
    return captions;
}

// Each end is converted on its own, so month and year may differ: 31-Dec-2000 to 06-Jan-2001. The
// day number must give a valid date, because its month indexes the abbreviations.
QString WeekTitle(qint32 first, bool english, const std::array<QString, 12>& months) {
    auto format = [&months](qint32 day) {
        const QDate d = DateFromDayNumber(day);
        return QStringLiteral("%1-%2-%3")
            .arg(d.day(), 2, 10, QLatin1Char('0'))
            .arg(months[static_cast<size_t>(d.month() - 1)])
            .arg(d.year(), 4, 10, QLatin1Char('0'));
    };
    // Both dates go into one arg call, which fills the two places in a single pass and does not
    // search the inserted text for further place markers.
    return english ? QStringLiteral("Week of %1 to %2").arg(format(first), format(first + 6))
                   : QStringLiteral("Semaine du %1 au %2").arg(format(first), format(first + 6));
}

}  // namespace ZoomedRecords
