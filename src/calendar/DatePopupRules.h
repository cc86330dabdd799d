#pragma once

#include <QRect>
#include <QString>
#include <QTime>
#include <QVariantList>
#include <vector>

class Database;

// The «Zoom on Date» popup: the records of one date for the selection, as short text blocks, shown
// beside the cell under the pointer. Nothing is cached: each move over a marked cell asks again.
namespace DatePopupRules {

// The popup's size and the limits past which it opens to the left and above, in twips.
constexpr int kPopupWidth = 2175;
constexpr int kPopupHeight = 2400;
constexpr int kOpensRightUpToLeft = 6615;
constexpr int kOpensBelowUpToTop = 3030;

// The selection that restricts the list; an empty family name means no employee, an empty
// department or category means all.
struct Selection {
    QString department, familyName, firstName, employeeId, category;
};

// One record as the popup shows it.
struct PopupRecord {
    QString firstName, familyName, category;
    bool wholeDay = false;
    float totalTime = 0;  // hours after the time multiplicator
    float startTime = 0;  // fractions of a day; 0 when no time was given
    float endTime = 0;
};

// The one query by RecordDate (indexed) with the selection's conditions; values go in params.
struct Query {
    QString sql;
    QVariantList params;
};
Query RecordsQuery(qint32 date, const Selection& selection);
// Runs the query; a failure throws DatabaseError.
std::vector<PopupRecord> RecordsOn(Database& db, qint32 date, const Selection& selection);

// The list text: per record the name, the category, the duration (and the times when a start time
// was given), and the separator line. Times use the regional short time format.
QString ListText(const std::vector<PopupRecord>& records, bool english);
// A fraction of a day as a time of day, to the nearest second.
QTime TimeOfDay(float fractionOfDay);

// The popup's rectangle for a cell, both in the window's twips: to the right of the cell up to
// the left limit, else to its left; below up to the top limit, else above.
QRect PopupTwips(const QRect& cellTwips, const QSize& popupTwips = QSize(kPopupWidth, kPopupHeight));

// The question of the on/off switch (title, then text), for the feature's present state.
QString SwitchTitle(bool english);
QString SwitchQuestion(bool english, bool featureOn);

}  // namespace DatePopupRules
