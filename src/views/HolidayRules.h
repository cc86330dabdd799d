#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "core/MessageDoor.h"

class Database;

// The statutory holidays: one row per date in Holidays, valid for every year. The queries here are
// the only SQL on that table; dates always enter as bound parameters. The template row carries day 0,
// which no calendar cell ever shows, so it needs no exclusion by name.
namespace HolidayRules {

struct Holiday {
    qint32 date = 0;
    QString name;
};

// The holidays whose date lies from first to last, both included, in table order.
std::vector<Holiday> HolidaysBetween(Database& db, qint32 first, qint32 last);
// The name of the holiday on a date; nothing when the date has none.
std::optional<QString> HolidayOn(Database& db, qint32 date);
// Writes a new holiday. A failure throws DatabaseError.
void AddHoliday(Database& db, qint32 date, const QString& name);
// Renames the holiday of a date; a date without a holiday writes nothing. Returns the rows changed.
int RenameHoliday(Database& db, qint32 date, const QString& name);
// Removes the holiday of a date; a date without a holiday removes nothing. Returns the rows removed.
int RemoveHoliday(Database& db, qint32 date);

// Where a cell's sun goes, in twips: 10 below the cell's top, its right edge 10 past the cell's.
QRect SunTwips(const QRect& cellTwips, const QSize& sunTwips);
// Where a week column's sun goes, in twips: 10 below the column's top, and wholly inside the
// column's one-pixel border with a pixel to spare. The columns stand edge to edge, and a sun that
// passed the border would draw its rays over the next day's number.
QRect WeekSunTwips(const QRect& columnTwips, const QSize& sunTwips);
// The side of a square sun that leaves the day number readable: the designed side, or less when the
// room between the number's right edge (numberRightTwips from the cell's left) and the sun's right
// edge is smaller; never below one pixel.
int SunSideTwips(int designedTwips, int cellWidthTwips, int numberRightTwips);

// One message of the holiday dialogue, ready for the door.
struct HolidayMessage {
    QString title, text;
    int buttons = 0;
    int picture = kPictureWarning;
    QString caption1, caption2, caption3;  // the caller's own buttons (sets 11 to 14)
    bool inputBox = false;
};

// The refusals.
HolidayMessage NotAuthorized(bool english);  // a restricted user
HolidayMessage MonthIsZoomed(bool english);  // holidays are kept in the year view only
// The instructions shown while holiday mode runs.
QString Instructions(bool english);
// The questions and notes of one date's dialogue; longDate is the date in the system's long format.
HolidayMessage AskCreate(bool english, const QString& longDate);
HolidayMessage FoundHoliday(bool english, const QString& longDate, const QString& name);
HolidayMessage AskNewName(bool english);
HolidayMessage NoNewName(bool english, const QString& longDate);
HolidayMessage ConfirmCreate(bool english, const QString& name, const QString& longDate);
HolidayMessage AskRename(bool english);
HolidayMessage NoRename(bool english);
HolidayMessage ConfirmRename(bool english, const QString& name, const QString& longDate);
HolidayMessage ConfirmRemove(bool english);

}  // namespace HolidayRules
