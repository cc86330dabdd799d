// The file dialogs of the maintenance commands speak the language in force, their filters included;
// the locating dialog, which the first run shows before a language is chosen, speaks both.

#include <gtest/gtest.h>

#include <functional>

#include "core/ProgramState.h"
#include "maintenance/AdditionalDatabase.h"
#include "maintenance/BackUp.h"
#include "maintenance/LocateDatabase.h"
#include "maintenance/Relocate.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"

namespace {

TEST(DatabaseFileDialogs, EachSaveDialogOffersTheDatabaseInTheLanguageInForce) {
    // The three commands share one signature, so a single loop can run them all: three commands in
    // two languages make six runs.
    const std::pair<const char*, std::function<void(MainWindowServices&)>> commands[] = {
        {"backup", &MakeBackUp},
        {"relocation", &RelocateDatabase},
        {"additional database", &MakeAdditionalDatabase},
    };
    for (const auto& [command, run] : commands) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(command) + (english ? " in English" : " in French"));
            // Built anew for each run, so the recorded filters start empty and the count of 1
            // below belongs to this command alone.
            TempDatabase db;
            FakePlatform platform;
            StandInCalendar calendar;
            G().gsLanguage = english ? "English" : "French";
            // The configuration gets the same language as the program state, so the two cannot
            // disagree about the language in force.
            Rows::SetConfiguration(db.Db(), G().gsLanguage, "No");
            platform.dialog->files.push_back(std::nullopt);  // cancelled: the command ends silently

            run(calendar);

            ASSERT_EQ(platform.dialog->filters.size(), 1);
            // The text before the bar is what the user reads and changes with the language; the
            // pattern after it stays *.mdb.
            EXPECT_EQ(platform.dialog->filters[0], english
                                                       ? QStringLiteral("Tolvane database (*.mdb)|*.mdb")
                                                       : QString::fromUtf8("Base de données Tolvane (*.mdb)|*.mdb"));
        }
    }
}

TEST(DatabaseFileDialogs, TheLocatingDialogSpeaksBothLanguagesFrenchFirstWhateverTheLanguage) {
    // The empty string is the state before a language is chosen. All three values must give the
    // same texts, so the dialog cannot depend on the setting.
    for (const char* language : {"English", "French", ""}) {
        SCOPED_TRACE(language);
        TempDatabase db;
        FakePlatform platform;
        StandInCalendar calendar;
        G().gsLanguage = language;
        platform.dialog->files.push_back(std::nullopt);

        LocateDatabase(calendar);

        ASSERT_EQ(platform.dialog->filters.size(), 1);
        EXPECT_EQ(platform.dialog->titles[0], "Localisez la base de données / Locate the database");
        // The description names Tolvane.mdb, but the pattern lists every .mdb file.
        EXPECT_EQ(platform.dialog->filters[0],
                  QString::fromUtf8("Base de données Tolvane / Tolvane database (Tolvane.mdb)|*.mdb"));
    }
}

}  // namespace
