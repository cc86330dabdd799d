/*
 * Stores statutory holidays, places the suns that mark them, and words the dialogue about them in
 * English or French. The query functions share no state but the Holidays table; where one date
 * could have several rows, lookup, rename and removal all settle on the lowest rowid, so they act
 * on the same holiday. The placing functions are plain arithmetic in twips. The message functions
 * only fill in a HolidayMessage or a text; showing it and acting on the answer is left to the
 * caller.
 */
#include "views/HolidayRules.h"

#include <algorithm>

#include "core/Database.h"
#include "core/ProgramState.h"

namespace HolidayRules {

namespace {

// The yes/no sets: "Yes"/"No" in English, "Oui"/"Non" in French.
int YesNo(bool english) {
    return english ? 4 : 9;
}

// Used once to end a line and twice in a row to leave a blank line between paragraphs.
const QString kBreak = QStringLiteral("\r\n");

// Two lines of label, tab and value, with no break at the end. Both confirmations, for creating
// and for renaming, use it, so a change of layout here shows in both.
QString NameAndDate(bool english, const QString& name, const QString& longDate) {
    return Tr2(english, "Statutory holiday name:", "Nom du congé férié:") + QLatin1Char('\t') + name + kBreak +
           Tr2(english, "Statutory holiday date:", "Date du congé férié:") + QLatin1Char('\t') + longDate;
}

}  // namespace

// Table order is rowid order, not date order, so a caller must not take the result as sorted by
// date. When first is later than last, BETWEEN matches nothing and the vector is empty.
std::vector<Holiday> HolidaysBetween(Database& db, qint32 first, qint32 last) {
    const auto rows = db.Query(QStringLiteral("SELECT HolidayDate, HolidayName FROM Holidays "
                                              "WHERE HolidayDate BETWEEN ? AND ? ORDER BY rowid"),
                               {first, last});
    std::vector<Holiday> holidays;
    holidays.reserve(rows.rows.size());
    for (const auto& row : rows.rows) {
        // The positions follow the SELECT list: 0 is the date, 1 the name. Change the two
        // together.
        holidays.push_back({row.at(0).toInt(), row.at(1).toString()});
    }
    return holidays;
}

// The optional keeps two cases apart: no row gives nullopt, while a row with an empty name gives
// an empty string.
std::optional<QString> HolidayOn(Database& db, qint32 date) {
    const auto rows = db.Query(
        QStringLiteral("SELECT HolidayName FROM Holidays WHERE HolidayDate = ? ORDER BY rowid LIMIT 1"), {date});
    if (rows.rows.empty()) {
        return std::nullopt;
    }
    return rows.rows.front().at(0).toString();
}

// Nothing here looks for a row already on the date, so the rule of one row per date has to be kept
// before the call, for instance by asking HolidayOn. The values are bound in column order, name
// then date, the reverse of the parameters.
void AddHoliday(Database& db, qint32 date, const QString& name) {
    db.Execute(QStringLiteral("INSERT INTO Holidays (HolidayName, HolidayDate) VALUES (?, ?)"), {name, date});
}

// Without a row for the date the subquery gives NULL, and rowid = NULL matches no row, so the
// result is 0. It is never more than 1, since the subquery picks a single rowid.
int RenameHoliday(Database& db, qint32 date, const QString& name) {
    // One row per date is the rule; should a second ever exist, the first in table order is the one shown.
    return static_cast<int>(db.Execute(QStringLiteral("UPDATE Holidays SET HolidayName = ? WHERE rowid = "
                                                      "(SELECT rowid FROM Holidays WHERE HolidayDate = ? "
                                                      "ORDER BY rowid LIMIT 1)"),
                                       {name, date}));
}

// Deletes the row HolidayOn reads, by the same subquery as RenameHoliday. If a second row existed
// for the date, it would remain and become the one shown.
int RemoveHoliday(Database& db, qint32 date) {
    return static_cast<int>(db.Execute(QStringLiteral("DELETE FROM Holidays WHERE rowid = "
                                                      "(SELECT rowid FROM Holidays WHERE HolidayDate = ? "
                                                      "ORDER BY rowid LIMIT 1)"),
                                       {date}));
}

// The edge is taken as x plus width because QRect::right() is one less. For a cell at 135, 1440
// that is 330 wide and a sun 150 wide, x is 135 + 330 - 150 + 10 = 325, so the sun ends at 475, 10
// past the cell's edge at 465.
QRect SunTwips(const QRect& cellTwips, const QSize& sunTwips) {
    return QRect(cellTwips.x() + cellTwips.width() - sunTwips.width() + 10, cellTwips.y() + 10, sunTwips.width(),
                 sunTwips.height());
}

QRect WeekSunTwips(const QRect& columnTwips, const QSize& sunTwips) {
    // One pixel for the border and one for the gap, 30 twips in all. In a column from 0 to 1500, a
    // sun 300 wide starts at 1170 and ends at 1470.
    constexpr int kBorderAndGap = 2 * 15;
    return QRect(columnTwips.x() + columnTwips.width() - sunTwips.width() - kBorderAndGap, columnTwips.y() + 10,
                 sunTwips.width(), sunTwips.height());
}

int SunSideTwips(int designedTwips, int cellWidthTwips, int numberRightTwips) {
    constexpr int kOnePixel = 15;
    // The 10 is the overhang SunTwips gives the sun, so the two must change together. With a cell
    // of 330 and a designed side of 195, a number ending at 220 leaves 120, one ending at 100
    // leaves 240 and is held to 195, and one ending at 335 leaves 5 and is raised to 15.
    // designedTwips must be at least 15, because std::clamp is undefined when its lower bound
    // exceeds the upper.
    return std::clamp(cellWidthTwips + 10 - numberRightTwips, kOnePixel, designedTwips);
}

// A notice rather than a question, so buttons keeps its default of 0.
HolidayMessage NotAuthorized(bool english) {
    HolidayMessage m;
    m.title = Tr2(english, "Action not authorized!...", "Opération refusée!...");
    m.text = Tr2(english, "This action is restricted to the system administrator!",
                 "L'administrateur du système est la seule personne autorisée à effectuer cette opération!");
    m.picture = kPictureAshamed;
    return m;
}

HolidayMessage MonthIsZoomed(bool english) {
    HolidayMessage m;
    m.title = Tr2(english, "Unable to proceed!...", "Cette opération ne peut être effectuée!...");
    // The + binds tighter than ?:, so each language's branch carries its own blank line and second
    // sentence. The picture stays at the struct's default.
    m.text = english ? QStringLiteral(
                           "You cannot add, edit, or remove holidays from the calendar while zooming in on "
                           "a month!") +
                           kBreak + kBreak + QStringLiteral("Restore the annual calendar and try again.")
                     : QString::fromUtf8(
                           "Vous ne pouvez pas ajouter, modifier ou retirer des congés fériés alors qu'un "
                           "seul mois de l'année est affiché à l'écran!") +
                           kBreak + kBreak +
                           QString::fromUtf8("Retournez d'abord au calendrier annuel et essayez de nouveau.");
    return m;
}

// Returns bare text instead of a HolidayMessage, as there is no title, picture or answer to go
// with it.
QString Instructions(bool english) {
    return Tr2(english,
               "CLICK ON THE DATES WHERE YOU WISH TO CREATE, EDIT OR REMOVE A STATUTORY HOLIDAY. CLICK ON THE "
               "«CANCEL» BUTTON WHEN FINISHED.",
               "CLIQUEZ SUR LES DATES OÙ VOUS SOUHAITEZ CRÉER, MODIFIER OU ANNULER UN CONGÉ FÉRIÉ. CLIQUEZ ENSUITE "
               "SUR «ANNULER»  UNE FOIS QUE VOUS AUREZ TERMINÉ...");
}

HolidayMessage AskCreate(bool english, const QString& longDate) {
    HolidayMessage m;
    m.title = Tr2(english, "Please confirm!...", "Veuillez confirmer!...");
    // Both phrases end in a space because the date is appended directly after them.
    m.text = Tr2(english, "Do you wish to create a new statutory holiday on ",
                 "Souhaitez-vous créer un congé férié en date du ") +
             longDate + QLatin1Char('?');
    m.buttons = YesNo(english);
    m.picture = kPicturePresenting;
    return m;
}

HolidayMessage FoundHoliday(bool english, const QString& longDate, const QString& name) {
    HolidayMessage m;
    m.title = Tr2(english, "Warning!...", "Mise en garde!...");
    m.text = Tr2(english, "The following statutory holiday was found on ",
                 "Le congé férié suivant existe déjà en date du ") +
             longDate + QLatin1Char(':') + kBreak + kBreak + QStringLiteral(" - ") + name + kBreak + kBreak +
             Tr2(english, "Select one of the following options.", "Sélectionnez l'une des options suivantes.");
    // This set goes with three captions, where the name prompts use set 12 with two. The order of
    // the captions decides what each button says, so code that acts on the pressed button must
    // follow it.
    m.buttons = 13;
    m.picture = kPictureWarning;
    m.caption1 = Tr2(english, "Change holiday name", "Changer le nom du congé");
    m.caption2 = Tr2(english, "Remove holiday", "Retirer le congé");
    m.caption3 = Tr2(english, "Cancel operation", "Annuler opération");
    return m;
}

// inputBox asks for a field to type the name in; caption3 stays empty because only two buttons are
// captioned.
HolidayMessage AskNewName(bool english) {
    HolidayMessage m;
    m.title = Tr2(english, "Creation of a new statutory holiday...", "Création d'un nouveau congé férié...");
    m.text = Tr2(english, "Please specify the name of the statutory holiday to be created and click on «CREATE».",
                 "Veuillez spécifier le nom du congé férié et cliquer sur «CRÉER».");
    m.buttons = 12;
    m.picture = kPictureInforming;
    m.caption1 = Tr2(english, "Create statutory holiday", "Créer congé férié");
    m.caption2 = Tr2(english, "Cancel operation", "Annuler opération");
    m.inputBox = true;
    return m;
}

// The answer to an AskNewName that brought no name. Buttons and picture keep their defaults.
HolidayMessage NoNewName(bool english, const QString& longDate) {
    HolidayMessage m;
    m.title = Tr2(english, "Unable to proceed!...", "Cette opération ne peut être complétée!...");
    m.text = Tr2(english, "You did not specify a name for the statutory holiday to be created on ",
                 "Vous n'avez pas spécifié le nom devant être assigné au congé férié du ") +
             longDate + QLatin1Char('!');
    return m;
}

// Name and date are shown exactly as passed, so pass the name that will be stored.
HolidayMessage ConfirmCreate(bool english, const QString& name, const QString& longDate) {
    HolidayMessage m;
    m.title = Tr2(english, "Please confirm!...", "Veuillez confirmer!...");
    m.text = Tr2(english, "Create the following holiday?", "Voulez-vous créer le congé férié suivant?") + kBreak +
             kBreak + NameAndDate(english, name, longDate);
    m.buttons = YesNo(english);
    m.picture = kPicturePresenting;
    return m;
}

// The current name does not appear here; FoundHoliday is the message that carries it.
HolidayMessage AskRename(bool english) {
    HolidayMessage m;
    m.title = Tr2(english, "Modification of a statutory holiday...", "Modification d'un congé férié...");
    m.text = Tr2(english, "Please specify the new name for the statutory holiday and click on «EDIT».",
                 "Veuillez spécifier le nouveau nom du congé férié et cliquer sur «MODIFIER».");
    m.buttons = 12;
    m.picture = kPictureInforming;
    m.caption1 = Tr2(english, "Edit", "Modifier");
    m.caption2 = Tr2(english, "Cancel operation", "Annuler opération");
    m.inputBox = true;
    return m;
}

// Unlike NoNewName, it names no date and so needs no longDate.
HolidayMessage NoRename(bool english) {
    HolidayMessage m;
    m.title = Tr2(english, "Unable to proceed!...", "Cette opération ne peut être complétée!...");
    m.text = Tr2(english,
                 "You did not specify a new name for the selected statutory holiday! This operation is therefore "
                 "cancelled.",
                 "Vous n'avez pas spécifié le nouveau nom du congé férié sélectionné! Cette opération est par "
                 "conséquent annulée.!");
    return m;
}

// The name shown has to be the new one, since the text presents it as the result of the change.
HolidayMessage ConfirmRename(bool english, const QString& name, const QString& longDate) {
    HolidayMessage m;
    m.title = Tr2(english, "Please confirm!...", "Veuillez confirmer!...");
    m.text = Tr2(english, "Modify the selected statutory holiday as follows?",
                 "Voulez-vous modifier le congé férié come suit?") +
             kBreak + kBreak + NameAndDate(english, name, longDate);
    m.buttons = YesNo(english);
    m.picture = kPicturePresenting;
    return m;
}

// Shows neither name nor date, so it relies on the user having just seen them in FoundHoliday.
HolidayMessage ConfirmRemove(bool english) {
    HolidayMessage m;
    m.title = Tr2(english, "Please confirm!...", "Veuillez confirmer!...");
    m.text = Tr2(english, "Do you really want to remove this statutory holiday?",
                 "Voulez-vous vraiment retirer ce congé férié de votre base de données?");
    m.buttons = YesNo(english);
    m.picture = kPictureWarning;
    return m;
}

}  // namespace HolidayRules
