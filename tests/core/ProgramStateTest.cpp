/*
 * Checks that resetting the shared program state clears its language and selected dates, and that
 * texts follow the language; the state outlives the test, so it is reset at both ends.
 */
#include <gtest/gtest.h>

#include "core/ProgramState.h"

TEST(ProgramState, StartsEmptyAndResets) {
    ProgramState& g = G();
    g.Reset();
    EXPECT_TRUE(g.gsLanguage.isEmpty());
    EXPECT_EQ(g.giExitProgram, 0);
    EXPECT_EQ(g.glSelectedDates.size(), 367u);
    EXPECT_EQ(g.SelectedDateCount(), 0);
    g.gsLanguage = "English";
    g.glSelectedDates[0] = 46023;
    g.glSelectedDates[1] = 46024;
    // Two entries are filled and the others still hold nothing, so the count is 2.
    EXPECT_EQ(g.SelectedDateCount(), 2);
    EXPECT_TRUE(IsEnglish());
    EXPECT_EQ(Tr2("Yes", "Oui"), "Yes");
    g.Reset();
    EXPECT_EQ(g.SelectedDateCount(), 0);
    EXPECT_FALSE(IsEnglish());  // an empty language gives the French text
    EXPECT_EQ(Tr2("Yes", "Oui"), "Oui");
    g.gsLanguage = "english";  // only the exact value is English
    EXPECT_EQ(Tr2("Yes", "Oui"), "Oui");
    g.Reset();
}
