/*
 * Copies the program state, the clock's day and the main window's figures into one ReportInputs
 * value, so that a generator given it works from the copy.
 */
#include "reports/generators/ReportInputs.h"

#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"

ReportInputs CurrentReportInputs(const MainWindowServices& services, const QString& menuItem) {
    const auto& g = G();
    ReportInputs in;
    in.fiscalYear = g.gsFiscalYear;
    in.startDate = g.glFiscalYearStartDate;
    in.endDate = g.glFiscalYearEndDate;
    in.today = Platform::TheClock().Today();
    in.english = IsEnglish();
    in.department = g.gsDepartment;
    in.groupName = g.gsGroupName;
    in.familyName = g.gsFamilyName;
    in.firstName = g.gsFirstName;
    in.employeeID = g.gsEmployeeID;
    in.hoursPerWorkingDay = g.gsngHoursPerWorkingDay;
    in.category = g.gsCategory;
    const ZoomedMonthBounds zoom = services.ZoomedMonth();
    in.zoomFirstDate = zoom.firstDate;
    in.zoomLastDate = zoom.lastDate;
    in.zoomedMonthCaption = zoom.caption;
    in.letterXWidthTwips = services.TextWidthTwips(QStringLiteral("x"));
    // Without a menu item's name the caption stays empty; RecordsExtract, for one, then uses a
    // title of its own.
    if (!menuItem.isEmpty()) {
        in.reportCaption = services.MenuCaption(menuItem);
    }
    return in;
}
