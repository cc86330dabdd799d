/*
 * Checks the display texts that CalendarTexts hands to the calendar window, in English and in
 * French, without opening a window. Language, zoom state and category names go in through small
 * input structs or plain arguments, and captions and tool tips come back as a list of control
 * names with their texts. TextOf looks a control up in that list, so the expectations do not
 * depend on the list's order. The tests have no common fixture and can run in any order.
 */
#include <gtest/gtest.h>

#include "calendar/CalendarTexts.h"
#include "core/DayNumbers.h"
#include "support/Fakes.h"

namespace {

// Returns the text of the first entry whose name matches exactly. For an unknown name ADD_FAILURE
// marks the test failed without stopping it, and the caller goes on with an empty string. Nothing
// is kept from texts, so a temporary list made in the same expression can be passed.
QString TextOf(const CalendarTexts::NamedTexts& texts, const QString& name) {
    for (const auto& [n, t] : texts) {
        if (n == name) {
            return t;
        }
    }
    ADD_FAILURE() << "no text for " << name.toStdString();
    return {};
}

TEST(CalendarTexts, WindowTitleNamesTheYearOrSaysNoneIsDefined) {
    EXPECT_EQ(CalendarTexts::WindowTitle(true, "2024"), QString::fromUtf8("«Tolvane»   -   Fiscal year 2024"));
    EXPECT_EQ(CalendarTexts::WindowTitle(false, "2024"), QString::fromUtf8("«Tolvane»   -   Année fiscale 2024"));
    EXPECT_EQ(CalendarTexts::WindowTitle(true, ""), QString::fromUtf8("«Tolvane»   -   No fiscal year defined"));
    EXPECT_EQ(CalendarTexts::WindowTitle(false, ""), QString::fromUtf8("«Tolvane»   -   Aucune année fiscale définie"));
}

TEST(CalendarTexts, MonthTitlesRunTwelveMonthsFromTheStartInTheMachinesAbbreviations) {
    // No call receives this object, so it can only matter by being alive while MonthTitles runs;
    // keep it declared before the first call.
    FakePlatform platform;
    const QStringList october = CalendarTexts::MonthTitles(DateSerial(2000, 10, 1));
    // The size is asserted before the indexing below. Entries 0 to 2 are October to December 2000,
    // entry 3 crosses into 2001, and entry 11 is September 2001.
    ASSERT_EQ(october.size(), 12);
    EXPECT_EQ(october.front(), "Oct 2000");
    EXPECT_EQ(october[2], "Dec 2000");
    EXPECT_EQ(october[3], "Jan 2001");
    EXPECT_EQ(october.back(), "Sep 2001");

    const QStringList january = CalendarTexts::MonthTitles(DateSerial(2024, 1, 1));
    EXPECT_EQ(january.front(), "Jan 2024");
    EXPECT_EQ(january.back(), "Dec 2024");
}

TEST(CalendarTexts, CaptionsInBothLanguages) {
    struct Case {
        const char* control;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {"lblDEPARTMENT", "Department list", "Liste des départements"},
        {"lblEMPLOYEES", "Employee list", "Liste des employés"},
        {"lblANNUAL_TOTAL", "Total for the year", "Total pour l'année"},
        {"lblZoomOnDateTitle", "List of attendance records:", "Liste des absences:"},
        {"lblHideWeekends", "Hide weekends?", "Cacher fin de semaine?"},
        {"cmdCREATE_RECORDS", "Create records", "Créer absence(s)"},
        {"cmdMODIFY_RECORDS", "Modifiy record", "Modifier absence"},
        {"cmdREMOVE_RECORDS", "Remove records", "Enlever absence(s)"},
        {"cmdQUIT", "Quit", "Quitter"},
    };
    CalendarTexts::CaptionInputs en;
    en.english = true;
    // Left at its defaults, which the expected texts show to mean French, a whole year on view and
    // weekends visible: "Total pour l'année" and "Cacher fin de semaine?".
    const CalendarTexts::CaptionInputs fr;
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(CalendarTexts::ControlCaptions(en), c.control), QString::fromUtf8(c.english)) << c.control;
        EXPECT_EQ(TextOf(CalendarTexts::ControlCaptions(fr), c.control), QString::fromUtf8(c.french)) << c.control;
    }
}

TEST(CalendarTexts, ZoomedViewsKeepTheirMeaningInEitherLanguage) {
    CalendarTexts::CaptionInputs in;
    in.monthZoomed = true;
    in.weekendsHidden = true;
    EXPECT_EQ(TextOf(CalendarTexts::ControlCaptions(in), "lblANNUAL_TOTAL"), "Total pour le mois");
    // The caption offers the opposite of the present state: with weekendsHidden set it reads show,
    // while the default inputs in the test above give hide.
    EXPECT_EQ(TextOf(CalendarTexts::ControlCaptions(in), "lblHideWeekends"), "Montrer fin de semaine?");
    in.english = true;
    EXPECT_EQ(TextOf(CalendarTexts::ControlCaptions(in), "lblANNUAL_TOTAL"), "Total for the month");
    EXPECT_EQ(TextOf(CalendarTexts::ControlCaptions(in), "lblHideWeekends"), "Show weekend?");
}

TEST(CalendarTexts, WeekdayHeadersAndDayNames) {
    EXPECT_EQ(CalendarTexts::WeekdayHeaders(true), QStringList({"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"}));
    EXPECT_EQ(CalendarTexts::WeekdayHeaders(false), QStringList({"Di", "Lu", "Ma", "Me", "Je", "Ve", "Sa"}));
    EXPECT_EQ(CalendarTexts::ZoomedDayNames(false).front(), "Dimanche");
    EXPECT_EQ(CalendarTexts::ZoomedDayNames(true).back(), "Saturday");
}

TEST(CalendarTexts, CategoryToolTipsCarryTheNamesBetweenGuillemets) {
    CalendarTexts::ToolTipInputs in;
    in.english = true;
    in.vacation = "Vacation";
    in.sick = "Sick leave";
    in.timePaid = "Time paid";
    const auto en = CalendarTexts::ToolTips(in);
    EXPECT_EQ(TextOf(en, "imgVACATION"),
              QString::fromUtf8("Click this icon to display records under the category «Vacation»"));
    EXPECT_EQ(TextOf(en, "imgSICK"), QString::fromUtf8("Display records under the category «Sick leave»"));
    EXPECT_EQ(TextOf(en, "imgTIME_PAID"), QString::fromUtf8("Display records under the category «Time paid»"));
    // An empty name leaves the guillemets empty.
    EXPECT_EQ(TextOf(en, "imgDOCTOR"), QString::fromUtf8("Display records under the category «»"));

    // The sentence changes with the language but the names are passed through untranslated, so the
    // French tool tip still says «Sick leave».
    in.english = false;
    const auto fr = CalendarTexts::ToolTips(in);
    EXPECT_EQ(TextOf(fr, "imgSICK"), QString::fromUtf8("Afficher absences sous la catégorie «Sick leave»"));
    EXPECT_EQ(TextOf(fr, "imgTIME_PAID"), QString::fromUtf8("Afficher entrées sous la catégorie «Time paid»"));
    EXPECT_EQ(TextOf(fr, "cmdQUIT"), QString::fromUtf8("Quitter «Tolvane»"));
}

TEST(CalendarTexts, ZoomIconToolTipFollowsTheDatePopup) {
    CalendarTexts::ToolTipInputs in;
    in.english = true;
    in.dateZoomOn = true;
    EXPECT_EQ(TextOf(CalendarTexts::ToolTips(in), "imgZOOM"), QString::fromUtf8("Turn «Zoom on Date» feature off"));
    // The tool tip announces what a click would do: while the popup is on it says off, and while
    // it is off it says on.
    in.dateZoomOn = false;
    EXPECT_EQ(TextOf(CalendarTexts::ToolTips(in), "imgZOOM"), QString::fromUtf8("Turn «Zoom on Date» feature on"));
    in.english = false;
    EXPECT_EQ(TextOf(CalendarTexts::ToolTips(in), "imgZOOM"), "Activation de l'affichage des absences");
}

}  // namespace
