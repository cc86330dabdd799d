/*
 * Puts the window's texts into the language in force: month titles, weekday headers, control
 * captions, window title and tooltips. CalendarTexts supplies the wording from the program's
 * state, and the controls are then found by object name, so a name without a matching control is
 * passed over silently.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "calendar/Calendar.h"
#include "calendar/CalendarTexts.h"
#include "core/ProgramState.h"
#include "ui/ClickLabel.h"
#include "ui/WindowsToolkit.h"
#include "views/ZoomedViews.h"

void Calendar::LoadCaptionsAndTitles() {
    const ProgramState& g = G();
    const bool english = IsEnglish();

    // With no fiscal year start (0) there are no months to name, and the titles keep their present
    // text.
    if (g.glFiscalYearStartDate != 0) {
        const QStringList titles = CalendarTexts::MonthTitles(g.glFiscalYearStartDate);
        for (int m = 0; m < 12; ++m) {
            lblMONTH[static_cast<size_t>(m)]->setText(titles[m]);
        }
    }

    const QStringList headers = CalendarTexts::WeekdayHeaders(english);
    for (int d = 0; d < 7; ++d) {
        for (QLabel* header : lblWeekday[static_cast<size_t>(d)]) {
            header->setText(headers[d]);
        }
    }
    Zoom().LoadCaptions(english);

    CalendarTexts::CaptionInputs in;
    in.english = english;
    // The first date is 0 unless a month is zoomed, so it serves as the test.
    in.monthZoomed = mlZoomFirstDate() != 0;
    in.weekendsHidden = v.mbWeekendsHidden;
    for (const auto& [name, text] : CalendarTexts::ControlCaptions(in)) {
        // Buttons are tried before labels, since setText belongs to each class and not to QWidget.
        if (auto* button = findChild<QPushButton*>(name)) {
            button->setText(text);
        } else if (auto* label = findChild<QLabel*>(name)) {
            label->setText(text);
        }
    }

    setWindowTitle(CalendarTexts::WindowTitle(english, g.gsFiscalYear));
}

void Calendar::LoadToolTipText() {
    const ProgramState& g = G();
    CalendarTexts::ToolTipInputs in;
    in.english = IsEnglish();
    // Only -1 counts as on.
    in.dateZoomOn = g.giDisplayAttendanceRecords == -1;
    in.vacation = g.gsVacation;
    in.sick = g.gsSick;
    in.doctorAppointments = g.gsDoctorAppointments;
    in.personalTime = g.gsPersonalTime;
    in.timeAccumulated = g.gsTimeAccumulated;
    in.timeBorrowed = g.gsTimeBorrowed;
    in.timeClaimed = g.gsTimeClaimed;
    in.timePaid = g.gsTimePaid;
    for (const auto& [name, text] : CalendarTexts::ToolTips(in)) {
        if (auto* widget = findChild<QWidget*>(name)) {
            SetPlainToolTip(widget, text);
        }
    }
}
