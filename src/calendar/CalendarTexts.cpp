/*
 * Builds the main window's wording in English or French from its arguments, without touching a
 * widget. Captions and tool tips come back as pairs of control name and text, to be matched by
 * name, while the weekday lists are matched by position. Month titles take no language flag, since
 * their abbreviations come from the platform's regional formats. No text is kept between calls, so
 * after a change of language, zoom or category name the caller must ask again.
 */
#include "calendar/CalendarTexts.h"

#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"

namespace CalendarTexts {

// The year's name is appended as it stands, which is why both prefixes end in a space. An empty
// name selects the other title.
QString WindowTitle(bool english, const QString& fiscalYear) {
    if (fiscalYear.isEmpty()) {
        return Tr2(english, "«Tolvane»   -   No fiscal year defined", "«Tolvane»   -   Aucune année fiscale définie");
    }
    return Tr2(english, "«Tolvane»   -   Fiscal year ", "«Tolvane»   -   Année fiscale ") + fiscalYear;
}

// Only the month and year of first count, not its day. A date in November 2023 gives November and
// December 2023, then January 2024, and ends with October 2024.
QStringList MonthTitles(qint32 first) {
    QStringList titles;
    int year = YearOf(first);
    int month = MonthOf(first);
    for (int m = 0; m < 12; ++m) {
        // The year is padded with zeros to four digits and gets no thousands separator: 987 would
        // become 0987.
        titles << Platform::TheRegionalFormats().MonthAbbreviation(month) + QLatin1Char(' ') +
                      QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
        // After December the month reaches 13, so it goes back to 1 and the year moves on.
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return titles;
}

// The order must match WeekdayHeaderNames: index 1 is "Mo" here and lblMONDAY there.
QStringList WeekdayHeaders(bool english) {
    if (english) {
        return {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    }
    return {"Di", "Lu", "Ma", "Me", "Je", "Ve", "Sa"};
}

// The uneven capitals belong to the names. Qt compares object names with regard to case, so
// lblSUNDAY would not find lblSunday.
QStringList WeekdayHeaderNames() {
    return {"lblSunday", "lblMONDAY", "lblTUESDAY", "lblWEDNESDAY", "lblTHURSDAY", "lblFRIDAY", "lblSATURDAY"};
}

QStringList ZoomedDayNames(bool english) {
    if (english) {
        return {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    }
    return {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
}

NamedTexts ControlCaptions(const CaptionInputs& in) {
    const bool e = in.english;
    NamedTexts t;
    t.append({"lblDEPARTMENT", Tr2(e, "Department list", "Liste des départements")});
    t.append({"lblEMPLOYEES", Tr2(e, "Employee list", "Liste des employés")});
    t.append({"lblCATEGORY", Tr2(e, "Category list", "Liste des catégories")});
    // One label serves both totals, so its caption must be recomputed when the zoom changes.
    t.append({"lblANNUAL_TOTAL", in.monthZoomed ? Tr2(e, "Total for the month", "Total pour le mois")
                                                : Tr2(e, "Total for the year", "Total pour l'année")});
    t.append({"lblZoomOnDateTitle", Tr2(e, "List of attendance records:", "Liste des absences:")});
    // The caption offers the next action, not the present state: with weekends hidden it asks
    // whether to show them.
    t.append({"lblHideWeekends", in.weekendsHidden ? Tr2(e, "Show weekend?", "Montrer fin de semaine?")
                                                   : Tr2(e, "Hide weekends?", "Cacher fin de semaine?")});
    t.append({"cmdCREATE_RECORDS", Tr2(e, "Create records", "Créer absence(s)")});
    t.append({"cmdMODIFY_RECORDS", Tr2(e, "Modifiy record", "Modifier absence")});
    t.append({"cmdREMOVE_RECORDS", Tr2(e, "Remove records", "Enlever absence(s)")});
    t.append({"cmdCANCEL", Tr2(e, "Cancel", "Annuler")});
    t.append({"cmdQUIT", Tr2(e, "Quit", "Quitter")});
    return t;
}

NamedTexts ToolTips(const ToolTipInputs& in) {
    const bool e = in.english;
    // Closes the quotation after the category name; the opening mark is at the end of each prefix.
    const QString close = QString::fromUtf8("»");
    const QString absence = Tr2(e, "Display records under the category «", "Afficher absences sous la catégorie «");
    // The English wording equals the one above, but the French speaks of entries instead of
    // absences, for the four time-bank icons.
    const QString entry = Tr2(e, "Display records under the category «", "Afficher entrées sous la catégorie «");
    NamedTexts t;
    // Only the English differs from the shared prefix; the French is the same as for the other
    // absence icons.
    t.append({"imgVACATION", Tr2(e, "Click this icon to display records under the category «",
                                 "Afficher absences sous la catégorie «") +
                                 in.vacation + close});
    t.append({"imgSICK", absence + in.sick + close});
    t.append({"imgDOCTOR", absence + in.doctorAppointments + close});
    t.append({"imgPERSONAL_TIME", absence + in.personalTime + close});
    t.append({"imgTIME_ACCUMULATED", entry + in.timeAccumulated + close});
    t.append({"imgTIME_BORROWED", entry + in.timeBorrowed + close});
    t.append({"imgTIME_CLAIMED", entry + in.timeClaimed + close});
    t.append({"imgTIME_PAID", entry + in.timePaid + close});
    t.append({"imgUPDATE_HOLIDAYS",
              Tr2(e, "Create/edit/remove list of annual holidays", "Mise à jour de la liste des congés fériés")});
    // Like the weekend caption, this names what a click will do, so the text for "off" appears
    // while the popup is on.
    t.append({"imgZOOM", in.dateZoomOn
                             ? Tr2(e, "Turn «Zoom on Date» feature off", "Désactivation de l'affichage des absences")
                             : Tr2(e, "Turn «Zoom on Date» feature on", "Activation de l'affichage des absences")});
    t.append({"cboDEPARTMENTS", Tr2(e, "Show all attendance records for a selected department",
                                    "Afficher entrées sous un département spécifique")});
    t.append({"cboCATEGORIES", Tr2(e, "Show all attendance records for a selected category of attendance",
                                   "Afficher entrées sous une catégorie spécifique")});
    t.append({"cboEMPLOYEES", Tr2(e, "Show attendance records for a selected employee",
                                  "Afficher entrées pour un employé spécifique")});
    t.append({"cmdCANCEL", Tr2(e, "Cancel operation and restore screen display",
                               "Annuler opération en cours et restaurer affichage")});
    t.append({"cmdCREATE_RECORDS", Tr2(e, "Create new attendance records", "Création de nouvelles absences")});
    t.append({"cmdMODIFY_RECORDS", Tr2(e, "Modify existing attendance record", "Modification d'absences existentes")});
    t.append({"cmdREMOVE_RECORDS", Tr2(e, "Remove existing attendance records", "Annulation d'absences existentes")});
    t.append({"cmdNEXT_YEAR", Tr2(e, "Load next fiscal year", "Afficher prochaine année fiscale")});
    t.append({"cmdPREVIOUS_YEAR", Tr2(e, "Load previous fiscal year", "Afficher année fiscale précédente")});
    t.append({"cmdQUIT", Tr2(e, "Exit «Tolvane»", "Quitter «Tolvane»")});
    return t;
}

}  // namespace CalendarTexts
