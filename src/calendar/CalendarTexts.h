#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "views/RecordMarks.h"

// The main window's fixed texts in both languages, computed from the program state alone, so every
// caption and tool tip can be checked without a window. Each list pairs a control's name with its
// text.
namespace CalendarTexts {

using NamedTexts = QList<QPair<QString, QString>>;

// "«Tolvane»   -   Fiscal year 2024" or "«Tolvane»   -   No fiscal year defined", and French.
QString WindowTitle(bool english, const QString& fiscalYear);

// The twelve month titles "mmm yyyy" from the month of first, with the machine's month
// abbreviations whatever the program's language.
QStringList MonthTitles(qint32 first);

// The weekday headers of a block, Sunday first ("Su" ... "Sa", "Di" ... "Sa").
QStringList WeekdayHeaders(bool english);
// The weekday header arrays' names, Sunday first (lblSunday, lblMONDAY ... lblSATURDAY).
QStringList WeekdayHeaderNames();
// The week view's column titles, Sunday first.
QStringList ZoomedDayNames(bool english);

struct CaptionInputs {
    bool english = false;
    bool monthZoomed = false;     // a month (or a week of it) is zoomed
    bool weekendsHidden = false;  // the week view shows with Sunday and Saturday hidden
};
// The captions of the labels and command buttons.
NamedTexts ControlCaptions(const CaptionInputs& in);

struct ToolTipInputs {
    bool english = false;
    bool dateZoomOn = false;  // the date popup is on
    QString vacation, sick, doctorAppointments, personalTime;
    QString timeAccumulated, timeBorrowed, timeClaimed, timePaid;
};
// Every tool tip of the icons, the selection boxes and the command buttons.
NamedTexts ToolTips(const ToolTipInputs& in);

// The year total's text when no total is shown.
inline QString NoTotalText() {
    return RecordMarks::NoTotalText();
}

}  // namespace CalendarTexts
