#pragma once

#include <QString>
#include <vector>

// One row of the FiscalYear table as the year lookup reads it.
struct FiscalYearRow {
    QString name;
    qint32 startDate = 0;
    qint32 endDate = 0;
    bool active = false;
};

// The year the main window shows: a defined fiscal year (a name), or an unnamed span of twelve
// months when no defined year holds the shown dates. Both days 0 means no year was ever shown.
struct ShownYear {
    QString fiscalYear;
    qint32 startDate = 0;
    qint32 endDate = 0;
    qint16 active = 0;  // -1 open, 0 closed; kept as it was when no defined year is found
    qint32 selectedDate = 0;
    bool found = false;  // a defined year holds the selected date
};

// The fiscal-year rules of the year view, free of any window.
namespace ShownYearRules {

inline const QString kTemplateKey = QStringLiteral("%%%%%");

// The twelve-month span that begins on first: it ends the day before its start one year later, so a
// year ending on the 28th or 29th of February keeps twelve whole months.
qint32 SpanEnd(qint32 first);

// Looks up the defined year holding current.selectedDate in rows (table order, the template row
// included). When none holds it and nothing was shown yet (both days 0), builds an unnamed span in
// today's calendar year with the start month and day of the row that starts last (the first such row
// on ties); when the table holds no fiscal year the days stay 0. Otherwise an unnamed span keeps the
// days it had. When today lies within the resulting span it becomes the selected date.
ShownYear Identify(const std::vector<FiscalYearRow>& rows, const ShownYear& current, qint32 today);

// The span one calendar year later (direction +1) or earlier (-1): the same month and day, twelve
// whole months long.
void StepSpan(qint32& startDate, qint32& endDate, int direction);

// Whether the year buttons may step further: ">>" stops at a year ending in 2063 or later, "<<" at a
// year starting in 1985 or earlier.
bool CanStepForward(qint32 endDate);
bool CanStepBack(qint32 startDate);

}  // namespace ShownYearRules
