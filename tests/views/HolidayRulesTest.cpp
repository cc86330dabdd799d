/*
 * Checks the holiday functions against a temporary database, and the sun placement and message
 * builders as plain calculations. The database tests enter rows through Rows::Holiday or
 * AddHoliday and read them back with HolidaysBetween or HolidayOn, each on a TempDatabase of its
 * own. Dates travel as day numbers, except in the messages, which take a date already written out
 * as text.
 */
#include <gtest/gtest.h>

#include "core/DayNumbers.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"
#include "views/HolidayRules.h"

namespace {

qint32 D(int y, int m, int d) {
    return DateSerial(y, m, d);
}

// The rows sit on both bounds and one day outside each. A strict comparison would lose a row on a
// bound, and a loose one would let in 2025-12-31 or 2027-01-01.
TEST(HolidayRules, OnlyTheHolidaysOfTheSpanAreReturnedBothEndsIncluded) {
    TempDatabase db;
    Rows::Holiday(db.Db(), "Before", D(2025, 12, 31));
    Rows::Holiday(db.Db(), "First day", D(2026, 1, 1));
    Rows::Holiday(db.Db(), "Last day", D(2026, 12, 31));
    Rows::Holiday(db.Db(), "After", D(2027, 1, 1));
    const auto holidays = HolidayRules::HolidaysBetween(db.Db(), D(2026, 1, 1), D(2026, 12, 31));
    // This is an ASSERT because the lines below index the result and must not run on a shorter
    // one.
    ASSERT_EQ(holidays.size(), 2u);
    EXPECT_EQ(holidays[0].name, "First day");
    EXPECT_EQ(holidays[0].date, D(2026, 1, 1));
    EXPECT_EQ(holidays[1].name, "Last day");
}

// A new database already holds one Holidays row, the template. Even a span from 1 to 99999 must
// leave it out.
TEST(HolidayRules, TheTemplateRowIsNeverAHolidayOfAShownYear) {
    TempDatabase db;
    EXPECT_TRUE(HolidayRules::HolidaysBetween(db.Db(), 1, 99999).empty());
    EXPECT_FALSE(HolidayRules::HolidayOn(db.Db(), D(2026, 7, 1)).has_value());
}

TEST(HolidayRules, AddRenameAndRemoveActOnTheDateOnly) {
    TempDatabase db;
    Rows::Holiday(db.Db(), "Canada Day", D(2026, 7, 1));
    Rows::Holiday(db.Db(), "Labour Day", D(2026, 9, 7));
    // Quotes and markup in a name are only text.
    HolidayRules::AddHoliday(db.Db(), D(2026, 12, 25), "Noël <'x'>; DROP TABLE Holidays");
    EXPECT_EQ(HolidayRules::HolidayOn(db.Db(), D(2026, 12, 25)).value(), "Noël <'x'>; DROP TABLE Holidays");

    // Rename and remove return the number of rows they touched: 1 for a date with a holiday, 0 for
    // 2 July, which has none, and 0 for a second removal.
    EXPECT_EQ(HolidayRules::RenameHoliday(db.Db(), D(2026, 7, 1), "Fête du Canada"), 1);
    EXPECT_EQ(HolidayRules::HolidayOn(db.Db(), D(2026, 7, 1)).value(), QString::fromUtf8("Fête du Canada"));
    EXPECT_EQ(HolidayRules::HolidayOn(db.Db(), D(2026, 9, 7)).value(), "Labour Day");
    EXPECT_EQ(HolidayRules::RenameHoliday(db.Db(), D(2026, 7, 2), "Nothing"), 0);

    EXPECT_EQ(HolidayRules::RemoveHoliday(db.Db(), D(2026, 9, 7)), 1);
    EXPECT_EQ(HolidayRules::RemoveHoliday(db.Db(), D(2026, 9, 7)), 0);
    // The raw count sees the template too: 1 template + 2 entered + 1 added - 1 removed = 3.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Holidays").toInt(), 3);  // template, Canada Day, Noël
}

// The left edge is the cell's right edge less the picture's width, plus 10: 7020 + 330 - 150 + 10
// = 7210. The top is 10 below the cell's: 2880 + 10 = 2890.
TEST(HolidayRules, TheSunSitsAtTheTopRightOfItsCell) {
    EXPECT_EQ(HolidayRules::SunTwips(QRect(7020, 2880, 330, 210), QSize(150, 150)), QRect(7210, 2890, 150, 150));
}

// Here the picture ends 30 twips inside the column's right edge: 2610 + 1275 - 375 - 30 = 3480.
// The top is again 10 lower, 1530 + 10 = 1540.
TEST(HolidayRules, AWeekColumnsSunStaysInsideItsBorder) {
    EXPECT_EQ(HolidayRules::WeekSunTwips(QRect(2610, 1530, 1275, 3645), QSize(375, 375)), QRect(3480, 1540, 375, 375));
}

TEST(HolidayRules, MessagesInBothLanguages) {
    const QString date = "Wednesday, July 1, 2026";
    struct Case {
        HolidayRules::HolidayMessage m;
        const char* title;
        const char* text;
        int buttons;
        int picture;
    };
    // The date is inserted exactly as given, so the French texts carry the English date. The
    // button value may differ by language, 4 against 9 for AskCreate, or be the same, 13 for
    // FoundHoliday.
    const Case cases[] = {
        {HolidayRules::AskCreate(true, date), "Please confirm!...",
         "Do you wish to create a new statutory holiday on Wednesday, July 1, 2026?", 4, kPicturePresenting},
        {HolidayRules::AskCreate(false, date), "Veuillez confirmer!...",
         "Souhaitez-vous créer un congé férié en date du Wednesday, July 1, 2026?", 9, kPicturePresenting},
        {HolidayRules::FoundHoliday(true, date, "Canada Day"), "Warning!...",
         "The following statutory holiday was found on Wednesday, July 1, 2026:\r\n\r\n - Canada Day\r\n\r\n"
         "Select one of the following options.",
         13, kPictureWarning},
        {HolidayRules::FoundHoliday(false, date, "Canada Day"), "Mise en garde!...",
         "Le congé férié suivant existe déjà en date du Wednesday, July 1, 2026:\r\n\r\n - Canada Day\r\n\r\n"
         "Sélectionnez l'une des options suivantes.",
         13, kPictureWarning},
        {HolidayRules::ConfirmCreate(true, "Canada Day", date), "Please confirm!...",
         "Create the following holiday?\r\n\r\nStatutory holiday name:\tCanada Day\r\nStatutory holiday "
         "date:\tWednesday, July 1, 2026",
         4, kPicturePresenting},
        {HolidayRules::ConfirmRename(false, "Canada Day", date), "Veuillez confirmer!...",
         "Voulez-vous modifier le congé férié come suit?\r\n\r\nNom du congé férié:\tCanada Day\r\nDate du congé "
         "férié:\tWednesday, July 1, 2026",
         9, kPicturePresenting},
        {HolidayRules::NoRename(false), "Cette opération ne peut être complétée!...",
         "Vous n'avez pas spécifié le nouveau nom du congé férié sélectionné! Cette opération est par conséquent "
         "annulée.!",
         0, kPictureWarning},
        {HolidayRules::MonthIsZoomed(true), "Unable to proceed!...",
         "You cannot add, edit, or remove holidays from the calendar while zooming in on a month!\r\n\r\n"
         "Restore the annual calendar and try again.",
         0, kPictureWarning},
        {HolidayRules::ConfirmRemove(true), "Please confirm!...",
         "Do you really want to remove this statutory holiday?", 4, kPictureWarning},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.m.title, QString::fromUtf8(c.title));
        EXPECT_EQ(c.m.text, QString::fromUtf8(c.text));
        EXPECT_EQ(c.m.buttons, c.buttons) << c.title;
        EXPECT_EQ(c.m.picture, c.picture) << c.title;
    }
    // The comparison is exact, down to the two spaces after «ANNULER».
    EXPECT_EQ(HolidayRules::Instructions(false),
              QString::fromUtf8("CLIQUEZ SUR LES DATES OÙ VOUS SOUHAITEZ CRÉER, MODIFIER OU ANNULER UN CONGÉ FÉRIÉ. "
                                "CLIQUEZ ENSUITE SUR «ANNULER»  UNE FOIS QUE VOUS AUREZ TERMINÉ..."));
    const auto ask = HolidayRules::AskNewName(false);
    EXPECT_TRUE(ask.inputBox);
    EXPECT_EQ(ask.caption1, QString::fromUtf8("Créer congé férié"));
    EXPECT_EQ(ask.caption2, QString::fromUtf8("Annuler opération"));
}

}  // namespace
