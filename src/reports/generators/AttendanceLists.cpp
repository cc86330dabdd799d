/*
 * Builds the attendance lists through one routine steered by a member description: which
 * employees, which records, which range, which category, which layout and texts. It first asks
 * whether a matching record exists and returns the member's reason if not. Otherwise it prepares
 * the grid, loads employees and categories, and reads the records into entries that refer to both
 * lists by position. The sorted entries are then walked in step with the employees to write
 * headings, rows, totals and time-bank balances. Texts are formatted once per distinct value and
 * reused for the rest of the run.
 */
#include "reports/generators/AttendanceLists.h"

#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "categories/TimeBank.h"
#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/DayNumbers.h"
#include "core/Duration.h"
#include "core/MainWindowServices.h"
#include "reports/EmployeeIndex.h"
#include "reports/ReportGrid.h"
#include "reports/ReportRun.h"
#include "reports/TextMemo.h"
#include "reports/generators/ReportInputs.h"

namespace {

constexpr qint16 kTitleAlignment = 5;  // bottom centre
constexpr qint16 kCentredColumn = 2;
constexpr qint16 kLeftColumn = 0;
// Counted in UTF-16 units, the way QString counts, so a character outside the basic plane takes
// two of the 45.
constexpr int kCommentLength = 45;
constexpr int kDepartmentHeadingHeight = 400;
constexpr int kBlockHeadingHeight = 300;
constexpr int kTotalHeight = 300;

// One employee as the list shows him. His position in the loaded vector is the number by which
// block entries and balances refer to him, so the vector must not be reordered once the records
// are read.
struct ListEmployee {
    QString department, groupName, familyName, firstName, employeeID;
    // Used only to split totals and balances into days; at 0 they stay in hours.
    float hoursPerWorkingDay = 0;
};

// One record as read, before any formatting. The entered time and multiplicator are filled for the
// time-bank lists only, the excused flag for the others only; the unused fields keep their
// defaults.
struct ListRecord {
    qint32 date = 0;
    // Tells a NULL date from a real day number, which the number alone could not.
    bool dateKnown = false;
    float timeEntered = 0;
    float multiplicator = 0;
    // Kept as double so that a block's total is summed without float rounding; it is narrowed only
    // when its text is made.
    double totalTime = 0;
    // A fraction of a day. Exactly 0 counts as no time recorded, and the end time is then not
    // shown either.
    float startTime = 0;
    float endTime = 0;
    bool justified = false;
    QString comment;
};

QString Language(const ReportInputs& in) {
    return in.english ? QStringLiteral("English") : QStringLiteral("French");
}

// Only builds the error, so that the throw stays visible at each caller.
DatabaseError NoCurrentRecord(const QString& operation) {
    return DatabaseError(operation, DatabaseError::kNoCurrentRecord,
                         QString::fromLatin1(DatabaseError::kNoCurrentRecordText));
}

// The optional conditions are fixed fragments; every value is bound.
QString Conditions(const AttendanceListMember& member, const ReportInputs& in, QVariantList& params) {
    // Values are appended to params in the order of their question marks. A caller with
    // placeholders of its own must put them after this text and append their values after this
    // call.
    QString sql;
    if (member.range == ListRange::Month) {
        // The template row's date is 0: in the year view (both bounds 0) it would pass the check.
        sql = QStringLiteral(" WHERE RecordDate BETWEEN ? AND ? AND FiscalYear <> '%%%%%'");
        // BETWEEN includes both bounds, so records of the first and of the last day are in the
        // list.
        params << in.zoomFirstDate << in.zoomLastDate;
    } else {
        sql = QStringLiteral(" WHERE FiscalYear = ?");
        params << in.fiscalYear;
    }
    if (member.employees == ListEmployees::Selected) {
        // All four parts are compared because a name alone need not identify one employee.
        sql += QStringLiteral(" AND Department = ? AND FamilyName = ? AND FirstName = ? AND EmployeeID = ?");
        params << in.department << in.familyName << in.firstName << in.employeeID;
    }
    if (member.records == ListRecords::NotExcused) {
        sql += QStringLiteral(" AND Justified = 0");
    }
    if (member.selectedCategory) {
        sql += QStringLiteral(" AND Category = ?");
        params << in.category;
    }
    return sql;
}

// The time-bank names of both languages, in the order accumulated, borrowed, claimed, paid.
std::array<QString, 8> TimeBankNames() {
    // The order is a contract with LoadRecords, which takes a position modulo 4 as the kind of
    // time: English claimed is at 2 and French claimed at 6, and both give 2.
    const auto english = TimeBank::EnglishNames().InOrder();
    const auto french = TimeBank::FrenchNames().InOrder();
    return {english[0], english[1], english[2], english[3], french[0], french[1], french[2], french[3]};
}

// Asks for a single row under the same conditions LoadRecords uses. A yes means only that such a
// record exists: LoadRecords still drops records whose employee or category is not among those
// loaded.
bool AnyRecord(Database& db, const AttendanceListMember& member, const ReportInputs& in) {
    QVariantList params;
    // The kind narrows this probe alone. The reading of the records is narrowed by the category
    // names instead.
    const QString kind = !member.checkKind ? QString()
                         : member.timeBank ? QStringLiteral(" AND SystemRestricted <> 0")
                                           : QStringLiteral(" AND SystemRestricted = 0");
    const QString sql = QStringLiteral("SELECT 1 FROM AttendanceRecords") + Conditions(member, in, params) + kind +
                        QStringLiteral(" LIMIT 1");
    // LIMIT 1 lets the engine stop at the first match, so the check stays cheap even for a year
    // full of records.
    return !db.Query(sql, params).rows.empty();
}

// Sets up the titles and columns of one of two layouts: eight columns for the time-bank lists,
// seven for the others. The number of widths in the member has to agree with the layout its
// time-bank flag selects.
void PrepareListGrid(ReportRun& run, const AttendanceListMember& member, const ReportInputs& in) {
    ReportGrid& grid = run.Grid();
    grid.portrait = true;
    const QStringList timeBankTitles =
        in.english
            ? QStringList{QStringLiteral("Date"),       QStringLiteral("Weekday"),      QStringLiteral("Start time"),
                          QStringLiteral("End time"),   QStringLiteral("Time entered"), QStringLiteral("Time mult."),
                          QStringLiteral("Total time"), QStringLiteral("Comment")}
            : QStringList{QStringLiteral("Date"),
                          QStringLiteral("Jour"),
                          QString::fromUtf8("Heure de début"),
                          QStringLiteral("Heure de fin"),
                          QString::fromUtf8("Durée"),
                          QStringLiteral("Mult. de temps"),
                          QString::fromUtf8("Durée totale"),
                          QStringLiteral("Commentaire")};
    // The order of the titles must match the cell arrays in DataRows::Add; changing one without
    // the other puts values under the wrong title.
    run.PrepareGrid(member.timeBank ? timeBankTitles
                    : in.english
                        ? QStringList{QStringLiteral("Date"), QStringLiteral("Weekday"), QStringLiteral("Duration"),
                                      QStringLiteral("Start time"), QStringLiteral("End time"),
                                      QStringLiteral("Excused?"), QStringLiteral("Comment")}
                        : QStringList{QStringLiteral("Date"), QStringLiteral("Jour"), QString::fromUtf8("Durée"),
                                      QString::fromUtf8("Heure de début"), QStringLiteral("Heure de fin"),
                                      QString::fromUtf8("Excusée?"), QStringLiteral("Commentaire")});
    run.SetColumnWidths(member.widths, in.letterXWidthTwips);
    grid.SetRow(0);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.SetCol(c);
        grid.SetCellAlignment(kTitleAlignment);
        grid.SetCellFontBold(true);
    }
    // The same indices in both layouts: the time-bank multiplicator and total take the places of
    // the excused and comment columns.
    grid.SetColAlignment(0, kCentredColumn);
    // Column 5 is the multiplicator or the excused flag, and column 6 the total time or the
    // comment.
    grid.SetColAlignment(5, kCentredColumn);
    grid.SetColAlignment(6, kLeftColumn);
}

// Returns the employees in the order the report shows them. The sort keeps a department and its
// groups together, which DepartmentHeading depends on because it compares each employee only with
// the one before.
std::vector<ListEmployee> LoadEmployees(Database& db, const AttendanceListMember& member, const ReportInputs& in) {
    if (member.employees == ListEmployees::Selected) {
        // The selection already holds everything needed, so no query runs, and an employee who is
        // no longer active can still be listed.
        return {ListEmployee{in.department, in.groupName, in.familyName, in.firstName, in.employeeID,
                             in.hoursPerWorkingDay}};
    }
    const DatabaseResult rows =
        db.Query(QStringLiteral("SELECT Department, COALESCE(GroupName, ''), FamilyName, FirstName, EmployeeID,"
                                " HoursPerWorkingDay FROM Employees WHERE FiscalYear = ? AND Active <> 0"
                                " ORDER BY Department, COALESCE(GroupName, ''), FamilyName, FirstName"),
                 {in.fiscalYear});
    if (rows.rows.empty()) {
        // Having no active employee is treated as a failure and reaches the caller as an
        // exception, unlike having no records, which is an ordinary reason for not showing the
        // list.
        throw NoCurrentRecord(QStringLiteral("Reading the active employees"));
    }
    std::vector<ListEmployee> employees;
    employees.reserve(rows.rows.size());
    for (const auto& row : rows.rows) {
        employees.push_back(ListEmployee{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(),
                                         row[4].toString(), ValueAsFloat(row[5])});
    }
    return employees;
}

// Returns the category names the list has blocks for. A name's position is the category number in
// the entries, so this order is also the order of the blocks under each employee.
QStringList LoadCategories(Database& db, const AttendanceListMember& member, const ReportInputs& in) {
    if (member.selectedCategory) {
        return {in.category};
    }
    if (member.timeBank) {
        // One restricted category of the year is enough to tell which language its time-bank names
        // are in. The four names are then taken from that whole set and not from the table.
        const DatabaseResult first =
            db.Query(QStringLiteral("SELECT Category FROM Categories WHERE FiscalYear = ? AND SystemRestricted <> 0"
                                    " ORDER BY Category LIMIT 1"),
                     {in.fiscalYear});
        if (first.rows.empty()) {
            throw NoCurrentRecord(QStringLiteral("Reading the time-bank categories"));
        }
        QStringList names;
        for (const QString& name :
             TimeBank::NamesOf(TimeBank::IsEnglishSet(first.rows.front()[0].toString())).InOrder()) {
            names << name;
        }
        return names;
    }
    const DatabaseResult rows =
        db.Query(QStringLiteral("SELECT Category, UserDefinedName FROM Categories WHERE FiscalYear = ?"
                                " AND SystemRestricted = 0 ORDER BY Category"),
                 {in.fiscalYear});
    if (rows.rows.empty()) {
        throw NoCurrentRecord(QStringLiteral("Reading the categories"));
    }
    QStringList names;
    for (const auto& row : rows.rows) {
        const QString shown = row[1].toString();
        // A NULL or "N/A" user-defined name means the category was not renamed, so its key is
        // used. The name chosen here is also what the records' Category is matched against, so it
        // is more than a display text.
        names << (row[1].isNull() || shown == QLatin1String("N/A") ? row[0].toString() : shown);
    }
    return names;
}

// One record in one employee's block of one category.
struct BlockEntry {
    // Positions in the employee and category lists given to LoadRecords.
    int employee = 0;
    int category = 0;
    // An index and not a pointer, because the vector may move its elements while records are still
    // being added.
    int record = 0;  // in Blocks::records
};

// The records of each employee and category, in date order, records of one date in table order.
// Only the blocks that hold records take room: an employee without any costs nothing to walk past.
struct Blocks {
    std::vector<ListRecord> records;       // as read
    std::vector<BlockEntry> entries;       // by employee, then category, then as read
    // One element per employee whatever the list; only a time-bank list adds to them.
    std::vector<TimeBank::Sums> balances;  // time-bank lists: [employee]
};

// The columns read; the time-bank lists show no excused column, the others neither entered time
// nor multiplicator.
enum RecordColumn {
    // The numbering must follow the SELECT in LoadRecords column by column.
    kDepartmentColumn,
    kFamilyNameColumn,
    kFirstNameColumn,
    kEmployeeIDColumn,
    kCategoryColumn,
    kRecordDateColumn,
    kTotalTimeColumn,
    kStartTimeColumn,
    kEndTimeColumn,
    kCommentColumn,
    kJustifiedColumn,
    // Both names stand for position 10: the query ends either in Justified or in TimeEntered and
    // TimeMultiplicator, never in both, and the member's time-bank flag tells which name is valid.
    kTimeEnteredColumn = kJustifiedColumn,
    kMultiplicatorColumn,
};

// Reads the records once and assigns them to employees and categories by name. A time-bank record
// may count in a balance without being shown, so the balances are added up during the reading and
// not from the entries.
Blocks LoadRecords(Database& db, const AttendanceListMember& member, const ReportInputs& in,
                   const std::vector<ListEmployee>& employees, const QStringList& categories) {
    // Filled by Conditions while the query text is being put together, then extended with the
    // time-bank names below. For a time-bank list of the whole year and all employees that makes
    // the fiscal year followed by eight names, nine values in all.
    QVariantList params;
    QString timeBankCondition;
    if (member.timeBank) {
        // Both languages' names, for the balance; the collation's match is wider than the
        // balance's exact one, which is applied below.
        timeBankCondition = QStringLiteral(" AND Category IN (?, ?, ?, ?, ?, ?, ?, ?)");
    }
    const QString sql =
        QStringLiteral(
            "SELECT Department, FamilyName, FirstName, EmployeeID, Category, RecordDate, TotalTime,"
            " StartTime, EndTime, Comment") +
        (member.timeBank ? QStringLiteral(", TimeEntered, TimeMultiplicator") : QStringLiteral(", Justified")) +
        QStringLiteral(" FROM AttendanceRecords") + Conditions(member, in, params) + timeBankCondition +
        QStringLiteral(" ORDER BY RecordDate, rowid");
    const std::array<QString, 8> timeBankNames = TimeBankNames();
    // These values belong to the IN list, which stands after the conditions in the text, so they
    // must be appended only once the query text is complete.
    if (member.timeBank) {
        for (const QString& name : timeBankNames) {
            params << name;
        }
    }
    // The numbers the index answers with are used as positions in employees and categories, so
    // both must be added in list order and without skipping one.
    EmployeeIndex index;
    for (const ListEmployee& e : employees) {
        index.AddEmployee({e.department, e.familyName, e.firstName, e.employeeID});
    }
    for (const QString& category : categories) {
        index.AddCategory(category);
    }

    Blocks blocks;
    // Sized before the reading, since the callback adds to the balances by position.
    blocks.balances.resize(employees.size());
    // Each record is taken as it is read: a year's rows are never held all at once.
    db.ForEachRow(sql, params, [&](const DatabaseRow& row) {
        // It must live as long as category, which may refer to it.
        QString spare;
        const QString& category = ValueAsText(row[kCategoryColumn], spare);
        const std::vector<int>& listed = index.CategoriesNamed(category);
        // Only a time-bank list's balance counts records it does not show.
        if (listed.empty() && !member.timeBank) {
            return;
        }
        // The index is handed the whole row and no column numbers, so the four identifying columns
        // have to stay first in the SELECT. The assertion stops the build if the enumeration is
        // changed.
        static_assert(kDepartmentColumn == 0 && kFamilyNameColumn == 1 && kFirstNameColumn == 2 &&
                      kEmployeeIDColumn == 3);
        const std::vector<int>& matched = index.EmployeesNamedIn(row);
        // A record of someone not on the list, such as an inactive employee in a global list, ends
        // here and touches neither the rows nor a balance.
        if (matched.empty()) {
            return;
        }
        const double totalTime = ValueAsDouble(row[kTotalTimeColumn]);
        if (member.timeBank) {
            // The balance compares the names exactly.
            const auto name = std::find(timeBankNames.cbegin(), timeBankNames.cend(), category);
            if (name != timeBankNames.cend()) {
                // French borrowed is at position 5, and 5 % 4 is 1, so it is added to the same sum
                // as English borrowed at position 1.
                const auto balance = (name - timeBankNames.cbegin()) % 4;
                for (int k : matched) {
                    TimeBank::Sums& sums = blocks.balances[static_cast<size_t>(k)];
                    // The pointers must stand in the order of TimeBankNames, or time would be
                    // added to the wrong sum.
                    double* sumOf[4] = {&sums.accumulated, &sums.borrowed, &sums.claimed, &sums.paid};
                    *sumOf[balance] += totalTime;
                }
            }
        }
        // This check comes after the balance on purpose: a record under the other language's name
        // has been counted by now and is only left out of the rows.
        if (listed.empty()) {
            return;
        }
        ListRecord record;
        // Noted before the conversion to a number, after which a NULL could no longer be told
        // apart.
        record.dateKnown = !row[kRecordDateColumn].isNull();
        record.date = ValueAsInt(row[kRecordDateColumn]);
        record.totalTime = totalTime;
        record.startTime = ValueAsFloat(row[kStartTimeColumn]);
        record.endTime = ValueAsFloat(row[kEndTimeColumn]);
        record.comment = row[kCommentColumn].toString();
        if (member.timeBank) {
            record.timeEntered = ValueAsFloat(row[kTimeEnteredColumn]);
            record.multiplicator = ValueAsFloat(row[kMultiplicatorColumn]);
        } else {
            record.justified = ValueAsBool(row[kJustifiedColumn]);
        }
        // Taken before the record is added, so it is the position the record is about to get.
        const int recordIndex = static_cast<int>(blocks.records.size());
        blocks.records.push_back(std::move(record));
        // The record is stored once, and each matching pair of employee and category gets an entry
        // for it. With one employee and one category matched, the usual case, that is a single
        // entry.
        for (int k : matched) {
            for (int c : listed) {
                blocks.entries.push_back(BlockEntry{k, c, recordIndex});
            }
        }
    });
    // Stable: a block's records keep the order they were read in.
    std::stable_sort(blocks.entries.begin(), blocks.entries.end(), [](const BlockEntry& a, const BlockEntry& b) {
        // The record's position is left out of the comparison, since the query has already put the
        // records in date order.
        return a.employee != b.employee ? a.employee < b.employee : a.category < b.category;
    });
    return blocks;
}

QString Weekday(qint32 day, bool english) {
    static const char* const kEnglish[] = {" Sunday",   " Monday", " Tuesday", " Wednesday",
                                           " Thursday", " Friday", " Saturday"};
    static const char* const kFrench[] = {" Dimanche", " Lundi",    " Mardi", " Mercredi",
                                          " Jeudi",    " Vendredi", " Samedi"};
    // Days are numbered from 1 for Sunday to 7 for Saturday, hence the minus one for the array.
    // The caller checks that the day is a valid date before asking.
    const int weekday = WeekdayOf(day);
    return QString::fromLatin1((english ? kEnglish : kFrench)[weekday - 1]);
}

// The false and the 0 switch off the splitting into days, so a single record's time stays in hours
// however long it is. Totals and balances go through AmountTexts, which may split.
QString DurationText(float decimalHours, const ReportInputs& in) {
    return QLatin1Char(' ') + FormatDuration(decimalHours, false, 0, Language(in)).text;
}

// The data rows' cells. A year's records share few dates, times and durations, so each distinct
// value is formatted once and interned in the grid once: a row is then a handful of ids.
class DataRows {
public:
    // Interns the fixed texts up front, so that adding a row only picks their ids. The grid, the
    // member and the inputs are held by reference and must outlive this object; the date separator
    // is copied.
    DataRows(ReportGrid& grid, const AttendanceListMember& member, const ReportInputs& in, const QString& dateSeparator)
        : mGrid(grid),
          mMember(member),
          mIn(in),
          mDateSeparator(dateSeparator),
          mNoTime(grid.Intern(QStringLiteral(" ---- "))),
          mExcused(grid.Intern(in.english ? QStringLiteral("  Yes") : QStringLiteral("  Oui"))),
          mNotExcused(grid.Intern(in.english ? QStringLiteral("  No") : QStringLiteral("  Non"))),
          mNoComment(grid.Intern(QStringLiteral(" "))) {}

    // Appends the record's row just before the spare last row, its cells written in one go; the
    // current cell is left as it was.
    void Add(const ListRecord& r) {
        // Refers to an entry of the memo or to mNoDate, and stays valid through the lookups below.
        const DateTexts& date = Date(r);
        // The start time decides for both cells. A start of 0.375 with an end of 0 shows 09:00 and
        // 00:00, while a start of 0 shows dashes in both, whatever end is stored.
        const TextId start = r.startTime != 0 ? Time(r.startTime) : mNoTime;
        const TextId end = r.startTime != 0 ? Time(r.endTime) : mNoTime;
        if (mMember.timeBank) {
            // These are the eight columns of the time-bank titles. The total is narrowed to float
            // so that it shares one memo with the entered time, which often has the same value.
            const std::array<TextId, 8> cells{date.date,
                                              date.weekday,
                                              start,
                                              end,
                                              Hours(r.timeEntered),
                                              Multiplicator(r.multiplicator),
                                              Hours(static_cast<float>(r.totalTime)),
                                              Comment(r.comment)};
            mGrid.AddItemFromIds(cells, mGrid.Rows() - 1);
        } else {
            // The seven columns of the other lists, where the duration comes before the two times.
            const std::array<TextId, 7> cells{date.date,
                                              date.weekday,
                                              Hours(static_cast<float>(r.totalTime)),
                                              start,
                                              end,
                                              r.justified ? mExcused : mNotExcused,
                                              Comment(r.comment)};
            mGrid.AddItemFromIds(cells, mGrid.Rows() - 1);
        }
    }

private:
    using TextId = ReportGrid::TextId;
    // Kept as a pair because both texts come from the same day, so one lookup serves two cells.
    struct DateTexts {
        TextId date, weekday;
    };

    const DateTexts& Date(const ListRecord& r) {
        // Without a date the day number means nothing, so it must not be used as a key, where it
        // could pick up a real day's texts.
        if (!r.dateKnown) {
            return mNoDate;
        }
        return mDates.Of(r.date, [this, &r] {
            // The result for a day number that is not a valid date is remembered too, so the check
            // runs once per distinct number.
            return DateFromDayNumber(r.date).isValid() ? DateTexts{mGrid.Intern(ListDateText(r.date, mDateSeparator)),
                                                                   mGrid.Intern(Weekday(r.date, mIn.english))}
                                                       : DateTexts{};
        });
    }

    // Comments repeat too ("Doctor", "Flu"): each distinct one is cut once.
    TextId Comment(const QString& comment) {
        // This return has to come before the comparison below: mLastComment starts out empty, and
        // an empty comment would match it while mLastCommentId holds no comment's id yet.
        if (comment.isEmpty()) {
            return mNoComment;
        }
        // A block's records often repeat the comment before ("Flu" day after day).
        if (comment != mLastComment) {
            mLastComment = comment;
            // The key is the whole comment, not the cut one. Two comments that differ only after
            // the 45th unit are separate entries with the same visible text.
            mLastCommentId = mComments.Of(
                comment, [this, &comment] { return mGrid.Intern(QLatin1Char(' ') + ListComment(comment)); });
        }
        return mLastCommentId;
    }

    TextId Time(float dayFraction) {
        // The key is the exact fraction and not the minute shown, so two times within one minute
        // are formatted separately and look the same.
        return mTimes.Of(ValueBits(dayFraction),
                         [this, dayFraction] { return mGrid.Intern(QLatin1Char(' ') + ListShortTime(dayFraction)); });
    }

    TextId Hours(float decimalHours) {
        return mHours.Of(ValueBits(decimalHours),
                         [this, decimalHours] { return mGrid.Intern(DurationText(decimalHours, mIn)); });
    }

    TextId Multiplicator(float value) {
        return mMultiplicators.Of(ValueBits(value), [this, value] {
            // A value of 1.5 shows as " x 1.50". QString::number does not follow the locale, so
            // the separator is a point in French as well.
            return mGrid.Intern(QStringLiteral(" x ") + QString::number(static_cast<double>(value), 'f', 2));
        });
    }

    ReportGrid& mGrid;
    const AttendanceListMember& mMember;
    const ReportInputs& mIn;
    const QString mDateSeparator;
    const TextId mNoTime, mExcused, mNotExcused, mNoComment;
    const DateTexts mNoDate;
    TextMemo<qint32, DateTexts> mDates;
    // One memo for each meaning, because equal bits need different texts: 0.5 is 12:00 as a time,
    // half an hour as a duration and x 0.50 as a multiplicator.
    TextMemo<quint32, TextId> mTimes, mHours, mMultiplicators;
    TextMemo<QString, TextId> mComments;
    QString mLastComment;  // never empty once set
    TextId mLastCommentId;
};

void AddMerged(ReportRun& run, const QString& text, int columns, int fontSize, bool italic, qint32 color, int height) {
    // In these parameters -1 is on and 0 is off, so each merged row is bold and only the italic is
    // chosen. The text passes through ReportCellText so that a TAB stored in a name cannot split
    // the row into columns.
    run.AddMergedRow(MergedRowParameters{ReportCellText(text), columns, fontSize, -1,
                                         static_cast<qint16>(italic ? -1 : 0), color, height});
}

// The heading due before an employee's rows, or "" when he shares the previous one's.
QString DepartmentHeading(const std::vector<ListEmployee>& employees, size_t k) {
    const ListEmployee& e = employees[k];
    // The test for the first employee comes first, since there is nobody before him to compare
    // with. Department "Sales" with group "North" gives "SALES ... North", and without a group
    // just "SALES".
    if (k == 0 || e.department != employees[k - 1].department) {
        return e.groupName.isEmpty() ? e.department.toUpper()
                                     : e.department.toUpper() + QStringLiteral(" ... ") + e.groupName;
    }
    if (e.groupName != employees[k - 1].groupName) {
        // An empty group sorts first within its department, so a change of group inside one
        // department leads to a named group and the dots have something after them.
        return e.department.toUpper() + QStringLiteral(" ... ") + e.groupName;
    }
    return {};
}

// The texts of totals and balances. A month's blocks hold few records each, so the same sums come
// back again and again: each distinct amount at each employee's hours is formatted once.
class AmountTexts {
public:
    explicit AmountTexts(const ReportInputs& in) : mLanguage(Language(in)) {}

    // Days are split off only from at least one of the employee's working days.
    const QString& Of(double amount, float hoursPerWorkingDay) {
        // Narrowed before it is used, so that the key, the comparison with the working day and the
        // printed text all rest on the same value.
        const float single = static_cast<float>(amount);
        // The amount's bits fill the upper half and the hours' bits the lower. An amount of 1 at 8
        // hours a day gives 0x3F80000041000000, so the same amount at other hours has another key.
        const quint64 key = (static_cast<quint64>(ValueBits(single)) << 32) | ValueBits(hoursPerWorkingDay);
        return mTexts.Of(key, [this, single, hoursPerWorkingDay] {
            // At 7.5 hours a day, 7.5 is split into days and 7.25 is not. Hours of 0 rule the
            // split out, which also keeps a zero day length from being passed on as a divisor.
            const bool days = hoursPerWorkingDay != 0 && single >= hoursPerWorkingDay;
            return ReportCellText(FormatDuration(single, days, days ? hoursPerWorkingDay : 0, mLanguage).text);
        });
    }

private:
    const QString mLanguage;
    TextMemo<quint64> mTexts;
};

// A label over all but the last column, then the amount's text in the last.
void AddAmountRow(ReportRun& run, const QString& label, const QString& amountText) {
    ReportGrid& grid = run.Grid();
    const int columns = grid.Cols();
    AddMerged(run, label, columns - 1, 8, false, 0, kTotalHeight);
    // The merged row has just been put above the spare last row. In a grid that now has 12 rows it
    // is row 10 and the spare one is row 11.
    grid.SetRow(grid.Rows() - 2);
    grid.SetCol(columns - 1);
    // No ReportCellText here: AmountTexts has already applied it to the text it keeps.
    grid.SetText(amountText);
    grid.SetCellFontBold(true);
    grid.SetCellFontItalic(true);
}

// The balance line: the label by the balance's sign, the amount in the last column.
void AddBalanceLine(ReportRun& run, const TimeBank::Sums& sums, const ListEmployee& e, const ReportInputs& in,
                    AmountTexts& amounts) {
    const double balance = sums.Available();
    // A balance of exactly 0 counts as time available.
    const bool owed = balance < 0;
    const QString prefix = in.english ? (owed ? QStringLiteral("  >>> TOTAL TIME OWED BY ")
                                              : QStringLiteral("  >>> TOTAL TIME AVAILABLE TO "))
                                      : (owed ? QString::fromUtf8("  >>> TOTAL À ÊTRE REMIS PAR ")
                                              : QStringLiteral("  >>> TOTAL DISPONIBLE POUR "));
    // The label carries the sign, so the amount is shown without it: a balance of -3.5 reads as
    // 3.5 hours owed.
    AddAmountRow(run, prefix + e.firstName.toUpper() + QLatin1Char(' ') + e.familyName.toUpper() + QLatin1Char(':'),
                 amounts.Of(owed ? -balance : balance, e.hoursPerWorkingDay));
}

// A member's own title with its names put in, in one pass, so a name that holds a placeholder's
// text stays as it is.
QString FilledTitle(const QString& pattern, const QString& category, const QString& employee) {
    static const QString kCategory = QStringLiteral("{category}");
    static const QString kEmployee = QStringLiteral("{employee}");
    QString title;
    // The loop has no step of its own. Each branch moves i forward in the pattern, past a whole
    // placeholder or by one character, so each turn makes progress and text outside the
    // placeholders is copied unchanged.
    for (int i = 0; i < pattern.size();) {
        if (QStringView(pattern).mid(i).startsWith(kCategory)) {
            title += category;
            i += kCategory.size();
        } else if (QStringView(pattern).mid(i).startsWith(kEmployee)) {
            title += employee;
            i += kEmployee.size();
        } else {
            title += pattern.at(i++);
        }
    }
    return title;
}

}  // namespace

const AttendanceListMember& GlobalListAll() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // Fields not given here keep the defaults of the structure.
    static const AttendanceListMember m{
        ListEmployees::Active,
        ListRecords::All,
        false,
        {16, 15, 15, 12, 12, 15, 23},
        QStringLiteral("Global list of ALL attendance records"),
        QStringLiteral("Liste globale de toutes les absences"),
        QString::fromUtf8("«There are no attendance records in your database!»"),
        QString::fromUtf8("«Il n'y a aucune entrée d'absentéisme dans votre base de données!»")};
    return m;
}

// The same records and layout as the global list, limited to the selection. The employee is named
// in the report's title, so the block headings show the category alone.
const AttendanceListMember& IndividualListAll() {
    static const AttendanceListMember m{
        ListEmployees::Selected,
        ListRecords::All,
        false,
        {16, 15, 15, 12, 12, 15, 23},
        QStringLiteral("Individual list of ALL attendance records"),
        QStringLiteral("Liste individuelle de toutes les absences"),
        QString::fromUtf8("«No attendance records were found for this employee!»"),
        QString::fromUtf8("«Aucune entrée d'absentéisme n'a pu être trouvée pour cet employé!»")};
    return m;
}

// Only records with Justified = 0 are read, so the block totals are unexcused time and not all the
// time recorded.
const AttendanceListMember& GlobalAbsencesNotExcused() {
    static const AttendanceListMember m{
        ListEmployees::Active,
        ListRecords::NotExcused,
        false,
        {16, 15, 15, 12, 12, 15, 23},
        QStringLiteral("Global list  -  Absences not excused"),
        QString::fromUtf8("Liste globale des absences non-excusées"),
        QString::fromUtf8("«All absences listed in your database are excused!»"),
        QString::fromUtf8("«Toutes les absences contenues dans votre base de données sont excusées!»")};
    return m;
}

const AttendanceListMember& IndividualAbsencesNotExcused() {
    // The two time columns are narrower here, and the date, duration and comment columns wider.
    // The widths still add up to 108, as in the other lists, so the report is equally wide.
    static const AttendanceListMember m{ListEmployees::Selected,
                                        ListRecords::NotExcused,
                                        false,
                                        {18, 15, 16, 9, 9, 15, 26},
                                        QStringLiteral("Individual list  -  Absences not excused"),
                                        QString::fromUtf8("Liste individuelle des absences non-excusées"),
                                        QString::fromUtf8("«All attendance records for this employee are excused!»"),
                                        QString::fromUtf8("«Toutes les absences de cet employé sont excusées!»")};
    return m;
}

const AttendanceListMember& GlobalAllTimeBankRecords() {
    // The true selects the time-bank layout, so there are eight widths in place of seven. It also
    // brings the balance line after each employee who has rows.
    static const AttendanceListMember m{
        ListEmployees::Active,
        ListRecords::All,
        true,
        {16, 15, 11, 11, 15, 10, 13, 17},
        QString::fromUtf8("«Time Bank» details  -  All employees"),
        QString::fromUtf8("«Banques de temps»  -  Liste globale détaillée"),
        QString::fromUtf8("«No records involving one of the four TIME BANK categories (Time accumulated, Time "
                          "borrowed, Time claimed or Time owed) were found!»"),
        QString::fromUtf8("«Aucune entrée impliquant l'une des 4 catégories de la BANQUE DE TEMPS (Temps accumulé, "
                          "Temps emprunté, Temps réclâmé ou Temps payé) n'a pu être trouvée!»")};
    return m;
}

const AttendanceListMember& IndividualAllTimeBankRecords() {
    // Unlike in the global list, the balance line is written even when no row was listed for the
    // employee.
    static const AttendanceListMember m{
        ListEmployees::Selected,
        ListRecords::All,
        true,
        {16, 15, 11, 11, 15, 10, 13, 17},
        QString::fromUtf8("Individual «Time Bank» details"),
        QString::fromUtf8("«Banque de temps»  -  Liste individuelle détaillée"),
        QString::fromUtf8("«No records involving one of the four TIME BANK categories (Time accumulated, Time "
                          "borrowed, Time claimed or Time owed) were found for this employee!»"),
        QString::fromUtf8("«Aucune entrée impliquant l'une des 4 catégories de la BANQUE DE TEMPS (Temps accumulé, "
                          "Temps emprunté, Temps réclâmé ou Temps payé) n'a pu être trouvée pour cet employé!»")};
    return m;
}

// The monthly lists and the lists of one category.
namespace {

// Builds a member field by field, so the fields not mentioned, such as which records to take and
// the time-bank flag, keep their defaults. An empty title tells AttendanceList to make one from
// the caption.
AttendanceListMember Member(ListEmployees employees, const char* captionEnglish, const char* captionFrench,
                            const char* noDataEnglish, const char* noDataFrench, ListRange range, bool selectedCategory,
                            bool checkKind, const char* titleEnglish = "", const char* titleFrench = "") {
    AttendanceListMember m;
    m.employees = employees;
    // Seven widths, for the layout without the time-bank columns.
    m.widths = {16, 15, 15, 12, 12, 15, 23};
    m.captionEnglish = QString::fromUtf8(captionEnglish);
    m.captionFrench = QString::fromUtf8(captionFrench);
    m.noDataEnglish = QString::fromUtf8(noDataEnglish);
    m.noDataFrench = QString::fromUtf8(noDataFrench);
    m.range = range;
    m.selectedCategory = selectedCategory;
    m.checkKind = checkKind;
    m.titleEnglish = QString::fromUtf8(titleEnglish);
    m.titleFrench = QString::fromUtf8(titleFrench);
    return m;
}

}  // namespace

const AttendanceListMember& MonthlyListAllEmpl() {
    // The closing true sets checkKind: a month whose only records are of the other kind then gives
    // the reason instead of a grid without rows.
    static const AttendanceListMember m =
        Member(ListEmployees::Active, "Monthly attendance records list -  GLOBAL",
               "Liste mensuelle globale de toutes les absences",
               "«There are no attendance records in your database for the selected month!»",
               "«Il n'y a aucune entrée d'absentéisme dans votre base de données au cours du mois sélectionné!»",
               ListRange::Month, false, true);
    return m;
}

const AttendanceListMember& MonthlyListSpecificEmpl() {
    // The title has its own pattern here, so the menu item's caption is not used for it even when
    // the main window supplies one.
    static const AttendanceListMember m =
        Member(ListEmployees::Selected, "Monthly attendance records list  -  INDIVIDUAL",
               "Liste mensuelle indiv. de toutes les absences",
               "«There are no attendance records in your database for the selected employee during this month!»",
               "«Il n'y a aucune entrée d'absentéisme dans votre base de données pour cet employé au cours du mois "
               "sélectionné!»",
               ListRange::Month, false, true, "Monthly attendance records list  -  {employee}",
               "Liste mensuelle des absences  -  {employee}");
    return m;
}

const AttendanceListMember& MtlyListAllEmplOneCateg() {
    // With no pattern of its own the title is the caption alone, and the category is read from the
    // block headings, which name it after each employee.
    static const AttendanceListMember m =
        Member(ListEmployees::Active, "Monthly list - ALL employees - Selected category",
               "Liste mensuelle globale - Catégorie spécifique",
               "«There are no attendance records in your database under this category for the selected month!»",
               "«Il n'y a aucune entrée d'absentéisme dans votre base de données sous cette catégorie au cours du mois "
               "sélectionné!»",
               ListRange::Month, true, true);
    return m;
}

// The category lists of the year check the category alone, time-bank or not.
const AttendanceListMember& SpecificCategoryALL() {
    static const AttendanceListMember m =
        Member(ListEmployees::Active, "Global list of records - Selected category",
               "Liste globale des absences  -  Catégorie spécifique",
               "«No attendance records were found under this category!»",
               "«Aucune entrée d'absentéisme n'a pu être trouvée sous cette catégorie!»", ListRange::Year, true, false);
    return m;
}

const AttendanceListMember& SpecificCategoryEmployee() {
    // Has no title pattern, so the title is the caption followed by the employee. The chosen
    // category appears in the block's heading and in its total line.
    static const AttendanceListMember m =
        Member(ListEmployees::Selected, "Individual list of records - Selected category",
               "Liste individuelle des absences  -  Catégorie spécifique",
               "«No attendance records were found for this employee under this category!»",
               "«Aucune entrée d'absentéisme n'a pu être trouvée pour cet employé sous cette catégorie!»",
               ListRange::Year, true, false);
    return m;
}

const AttendanceListMember& MtlyListOneEmplOneCateg() {
    // The only member whose title pattern holds both placeholders; the category comes from the
    // list's single entry.
    static const AttendanceListMember m =
        Member(ListEmployees::Selected, "Monthly list - One employee - Selected category",
               "Liste mensuelle indiv. - Catégorie spécifique",
               "«There are no attendance records under this category in your database for the selected employee "
               "during this month!»",
               "«Il n'y a aucune entrée d'absentéisme sous cette catégorie dans votre base de données pour cet employé "
               "au cours du mois sélectionné!»",
               ListRange::Month, true, true, "Monthly {category} list -  {employee}",
               "Liste mensuelle  -  {category}  -  {employee}");
    return m;
}

QString ListDateText(qint32 recordDate, const QString& dateSeparator) {
    const QDate date = DateFromDayNumber(recordDate);
    // The separator goes in between single quotes so that QDate copies it as it is and does not
    // read it as a format letter. With "-" the pattern is yyyy'-'MM'-'dd, which gives 2024-03-05.
    // An invalid date gives an empty text.
    return date.toString(QStringLiteral("yyyy'%1'MM'%1'dd").arg(dateSeparator));
}

QString ListShortTime(float dayFraction) {
    constexpr qint64 kSecondsPerDay = 86400;
    // Rounding a NaN or an infinity to an integer has no usable result, so these are answered
    // before the arithmetic.
    if (!std::isfinite(dayFraction)) {
        return QStringLiteral("00:00");
    }
    // Rounding to whole seconds first keeps a float slightly below 09:00 from showing as 08:59.
    // 0.375 gives 32400 seconds, thus 09:00; 1.25 keeps only its fraction and gives 06:00; a value
    // that rounds up to a full day wraps to 00:00.
    qint64 seconds = std::llround(static_cast<double>(dayFraction) * kSecondsPerDay) % kSecondsPerDay;
    // The remainder keeps the sign of a negative value: -0.25 gives -21600, which becomes 64800
    // and shows as 18:00.
    if (seconds < 0) {
        seconds += kSecondsPerDay;
    }
    // Leftover seconds are dropped and not rounded, so 32459 seconds still shows 09:00.
    return QStringLiteral("%1:%2")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QString ListComment(const QString& comment) {
    if (comment.size() <= kCommentLength) {
        return comment;
    }
    // When the 45th unit opens a pair, the cut moves back to 44 and the whole character is left
    // out.
    int length = kCommentLength;
    // Never half of a surrogate pair.
    if (comment.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return comment.left(length);
}

QString AttendanceList(ReportRun& run, Database& db, const ReportInputs& in, const AttendanceListMember& member,
                       const QString& dateSeparator) {
    // Asked before the grid is touched, so a list without records does no layout and loads neither
    // employees nor categories.
    if (!AnyRecord(db, member, in)) {
        return in.english ? member.noDataEnglish : member.noDataFrench;
    }
    PrepareListGrid(run, member, in);
    // Employees and categories must be loaded before the records, whose entries are positions in
    // these two lists. Neither list may change from here on.
    const std::vector<ListEmployee> employees = LoadEmployees(db, member, in);
    const QStringList categories = LoadCategories(db, member, in);
    const Blocks blocks = LoadRecords(db, member, in, employees, categories);
    const bool global = member.employees == ListEmployees::Active;

    ReportGrid& grid = run.Grid();
    // Room for every row at once: a record's row, and per block a heading and a total, per employee
    // a department heading and a balance at most. Growing the grid row by row would copy it again and
    // again, the more often the larger the organisation.
    size_t blockCount = 0;
    // The entries are sorted, so a block starts wherever the employee or the category differs from
    // the entry before. Entries (0,0), (0,0), (0,2), (1,0) make three blocks.
    for (size_t i = 0; i < blocks.entries.size(); ++i) {
        if (i == 0 || blocks.entries[i].employee != blocks.entries[i - 1].employee ||
            blocks.entries[i].category != blocks.entries[i - 1].category) {
            ++blockCount;
        }
    }
    // Four entries in three blocks for two employees reserve 4 + 6 + 4 = 14 rows beyond those
    // present. This is an upper bound, since headings, totals and balances may be left out.
    grid.ReserveRows(grid.Rows() + static_cast<int>(blocks.entries.size() + 2 * blockCount + 2 * employees.size()));
    DataRows dataRows(grid, member, in, dateSeparator);
    AmountTexts amounts(in);
    // One label per category, made when its first total is written. The same label serves each
    // later employee, which saves converting the name to capitals again.
    std::vector<QString> totalLabels(static_cast<size_t>(categories.size()));
    const QString opening = in.english ? QStringLiteral("Preparing list of attendance records for ")
                                       : QString::fromUtf8("Préparation de la liste des absences de ");
    const QString ending = in.english ? QStringLiteral("...") : QStringLiteral(" en cours.");
    QString pendingHeading;  // added only once a row follows it
    // Moves forward only. Employees and entries are both in ascending employee order, so a single
    // pass over the entries serves the whole loop.
    auto entry = blocks.entries.cbegin();
    const auto entriesEnd = blocks.entries.cend();
    for (size_t k = 0; k < employees.size(); ++k) {
        const ListEmployee& e = employees[k];
        const int employee = static_cast<int>(k);
        bool listed = false;
        if (global) {
            run.Services().ShowProgress(opening % e.firstName % QLatin1Char(' ') % e.familyName % ending);
            const QString due = DepartmentHeading(employees, k);
            // A new heading replaces one still waiting, so a department without rows leaves no
            // heading behind. If the employee shares the previous heading, the waiting one is kept
            // for the first colleague who has rows. A group's heading repeats its department, so
            // replacing loses nothing.
            if (!due.isEmpty()) {
                pendingHeading = due;
            }
        }
        // Each turn writes one block. An employee without entries does not enter the loop at all.
        while (entry != entriesEnd && entry->employee == employee) {
            const int c = entry->category;
            if (!pendingHeading.isEmpty()) {
                AddMerged(run, pendingHeading, grid.Cols(), 12, false, ReportGrid::kHeadingColor,
                          kDepartmentHeadingHeight);
                pendingHeading.clear();
            }
            AddMerged(run,
                      global ? QString(e.familyName % QStringLiteral(", ") % e.firstName % QStringLiteral(" .... ") %
                                       categories[c])
                             : categories[c],
                      grid.Cols(), 10, true, ReportGrid::kHeadingColor, kBlockHeadingHeight);
            double total = 0;
            // Advances the same iterator as the outer loop, which then finds itself at the next
            // block or the next employee. The test for the end comes first because the others read
            // the entry.
            for (; entry != entriesEnd && entry->employee == employee && entry->category == c; ++entry) {
                const ListRecord& r = blocks.records[static_cast<size_t>(entry->record)];
                total += r.totalTime;
                dataRows.Add(r);
            }
            // A block whose times sum to exactly 0 gets no total line.
            if (total != 0) {
                QString& label = totalLabels[static_cast<size_t>(c)];
                if (label.isEmpty()) {
                    label = QStringLiteral("TOTAL  -  ") % categories[c].toUpper() % QLatin1Char(':');
                }
                AddAmountRow(run, label, amounts.Of(total, e.hoursPerWorkingDay));
            }
            listed = true;
        }
        // In a global list an employee without listed rows gets no balance line either, even if
        // records under the other language's names were counted for him.
        if (member.timeBank && (listed || !global)) {
            AddBalanceLine(run, blocks.balances[k], e, in, amounts);
        }
    }

    // The menu item's caption as shown at the click, when the main window gave it.
    const QString caption = !in.reportCaption.isEmpty() ? in.reportCaption
                            : in.english                ? member.captionEnglish
                                                        : member.captionFrench;
    // Gives the first name, the family name and the department in capitals within parentheses; a
    // global list does not use it.
    const QString employee = in.firstName + QLatin1Char(' ') + in.familyName + QStringLiteral(" (") +
                             in.department.toUpper() + QLatin1Char(')');
    const QString fixedTitle = in.english ? member.titleEnglish : member.titleFrench;
    // A member's own pattern comes first, then the bare caption for a global list, then the
    // caption with the employee. value(0) gives an empty text if there is no category, and is the
    // chosen one in a list limited to a single category.
    grid.title = !fixedTitle.isEmpty() ? FilledTitle(fixedTitle, categories.value(0), employee)
                 : global              ? caption
                                       : caption + QStringLiteral("  -  ") + employee;
    // The month as the main window titles it, in the system's month names whatever the language.
    grid.subTitle =
        member.range == ListRange::Month
            ? (in.english ? QStringLiteral("Month: ") : QStringLiteral("Mois: ")) + in.zoomedMonthCaption
            : (in.english ? QStringLiteral("Fiscal year ") : QString::fromUtf8("Année fiscale ")) + in.fiscalYear;
    // Called once the rows and both titles are in place; the empty text returned after it tells
    // the caller that the grid can be shown.
    run.FinishGrid();
    return {};
}
