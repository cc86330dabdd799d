#include "views/ZoomedRecords.h"

#include <unordered_map>

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/Duration.h"

namespace ZoomedRecords {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Duration(const Record& r, const QString& language) {
    if (r.wholeDay) {
        return language == QLatin1String("English") ? QStringLiteral("Whole day") : QString::fromUtf8("Journée");
    }
    return FormatDuration(static_cast<float>(r.totalTime), false, 0, language).text;
}

}  // namespace

std::vector<Record> Read(Database& db, qint32 first, qint32 last, const RecordMarks::Selection& s,
                         bool restrictByDepartment) {
    QString sql = QStringLiteral(
        "SELECT RecordDate, FamilyName, FirstName, Category, WholeDay, TotalTime FROM AttendanceRecords "
        "WHERE RecordDate BETWEEN ? AND ?");
    QVariantList params{first, last};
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

QString MonthLine(const Record& r, const RecordMarks::Selection& s, const QString& language) {
    if (s.familyName.isEmpty()) {
        return r.firstName.left(1) + QStringLiteral(". ") + r.familyName;
    }
    if (s.category.isEmpty()) {
        return r.category;
    }
    return Duration(r, language);
}

QStringList WeekLines(const Record& r, const RecordMarks::Selection& s, const QString& language) {
    const QString name = r.firstName + QLatin1Char(' ') + r.familyName;
    if (s.familyName.isEmpty()) {
        if (s.category.isEmpty()) {
            return {name, r.category, Duration(r, language)};
        }
        return {name, Duration(r, language)};
    }
    if (s.category.isEmpty()) {
        return {r.category};
    }
    return {Duration(r, language)};
}

Month BuildMonth(const std::array<qint32, 37>& cellDates, const std::vector<Record>& records,
                 const RecordMarks::Selection& selection, const QString& language) {
    Month m;
    std::unordered_map<qint32, int> cellOf;
    for (int j = static_cast<int>(cellDates.size()) - 1; j >= 0; --j) {
        if (cellDates[static_cast<size_t>(j)] != 0) {
            cellOf[cellDates[static_cast<size_t>(j)]] = j;
        }
    }
    for (const Record& r : records) {
        const auto it = cellOf.find(r.date);
        if (it == cellOf.end()) {
            continue;
        }
        const auto j = static_cast<size_t>(it->second);
        m.lines[j].append(MonthLine(r, selection, language));
        m.marked[j] = true;
        m.total += r.totalTime;
        m.found = true;
    }
    return m;
}

std::array<QString, 7> BuildWeek(qint32 firstDay, const std::vector<Record>& records,
                                 const RecordMarks::Selection& selection, const QString& language) {
    std::array<QString, 7> captions;
    captions.fill(kCrLf);
    for (const Record& r : records) {
        const qint32 k = r.date - firstDay;
        if (k < 0 || k > 6) {
            continue;
        }
        captions[static_cast<size_t>(k)] += kCrLf + WeekLines(r, selection, language).join(kCrLf) + kCrLf;
    }
    return captions;
}

QString WeekTitle(qint32 first, bool english, const std::array<QString, 12>& months) {
    auto format = [&months](qint32 day) {
        const QDate d = DateFromDayNumber(day);
        return QStringLiteral("%1-%2-%3")
            .arg(d.day(), 2, 10, QLatin1Char('0'))
            .arg(months[static_cast<size_t>(d.month() - 1)])
            .arg(d.year(), 4, 10, QLatin1Char('0'));
    };
    return english ? QStringLiteral("Week of %1 to %2").arg(format(first), format(first + 6))
                   : QStringLiteral("Semaine du %1 au %2").arg(format(first), format(first + 6));
}

}  // namespace ZoomedRecords
