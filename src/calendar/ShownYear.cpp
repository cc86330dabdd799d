/*
 * Settles which twelve months the calendar shows, working only on values passed in. Identify picks
 * a defined year or an unnamed span and may move the selection to today, while StepSpan shifts a
 * span by a calendar year. Spans that are computed rather than read from a row get their last day
 * from SpanEnd.
 */
#include "calendar/ShownYear.h"

#include "core/DayNumbers.h"

namespace ShownYearRules {

qint32 SpanEnd(qint32 first) {
    // A span from 1 April 2023 ends on 31 March 2024.
    return DateSerial(YearOf(first) + 1, MonthOf(first), DayOf(first)) - 1;
}

ShownYear Identify(const std::vector<FiscalYearRow>& rows, const ShownYear& current, qint32 today) {
    ShownYear shown = current;
    shown.found = false;
    shown.fiscalYear.clear();
    for (const FiscalYearRow& row : rows) {
        if (row.startDate <= current.selectedDate && current.selectedDate <= row.endDate) {
            shown.fiscalYear = row.name;
            shown.startDate = row.startDate;
            shown.endDate = row.endDate;
            shown.active = row.active ? -1 : 0;
            shown.found = true;
            break;
        }
    }

    if (!shown.found && current.startDate == 0 && current.endDate == 0) {
        const FiscalYearRow* latest = nullptr;
        for (const FiscalYearRow& row : rows) {
            if (row.name == kTemplateKey) {
                continue;
            }
            if (latest == nullptr || row.startDate > latest->startDate) {
                latest = &row;
            }
        }
        if (latest != nullptr) {
            // With today 10 February 2024 and a latest start of 1 April 2022, the span is 1 April
            // 2024 to 31 March 2025; today lies before it, so the selected date stays.
            shown.startDate = DateSerial(YearOf(today), MonthOf(latest->startDate), DayOf(latest->startDate));
            shown.endDate = SpanEnd(shown.startDate);
        }
    }

    if (shown.startDate != 0 && shown.startDate <= today && today <= shown.endDate) {
        shown.selectedDate = today;
    }
    return shown;
}

void StepSpan(qint32& startDate, qint32& endDate, int direction) {
    startDate = DateSerial(YearOf(startDate) + direction, MonthOf(startDate), DayOf(startDate));
    endDate = SpanEnd(startDate);
}

bool CanStepForward(qint32 endDate) {
    return YearOf(endDate) < 2063;
}
bool CanStepBack(qint32 startDate) {
    return YearOf(startDate) > 1985;
}

}  // namespace ShownYearRules
