/*
 * Checks how a drawing callback is held to a pace while its text changes far faster than it should
 * be drawn. Changed() draws at once if a full interval has gone by since the last drawing, and
 * otherwise leaves one drawing waiting for the event loop. The clock is a plain number that the
 * tests set, so no test sleeps; processEvents() stands for a turn of the loop. What reaches the
 * screen late is the newest text, because the callback reads it when it runs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include "core/PacedDrawing.h"

namespace {

// A display whose texts and drawings are recorded, on a clock the test moves.
struct Display {
    QObject owner;
    qint64 now = 0;
    QString text;
    QStringList drawn;
    // Declared last: members are built in order and destroyed in reverse, so the owner, text and
    // list used by the callbacks outlive the drawing.
    PacedDrawing drawing{&owner, [this] { drawn << text; }, [this] { return now; }};

    void Hand(const QString& t) {
        text = t;
        drawing.Changed();
    }
};

}  // namespace

TEST(PacedDrawing, TheFirstTextIsDrawnAtOnceAndLaterOnesOnlyWhenTheIntervalHasPassed) {
    Display d;
    d.Hand("one");
    d.Hand("two");
    d.now = PacedDrawing::kIntervalMs - 1;
    d.Hand("three");
    EXPECT_EQ(d.drawn, QStringList({"one"}));
    EXPECT_TRUE(d.drawing.Waiting());
    d.now = PacedDrawing::kIntervalMs;
    d.Hand("four");
    EXPECT_EQ(d.drawn, QStringList({"one", "four"}));
    EXPECT_FALSE(d.drawing.Waiting());
    // The queued drawing finds nothing waiting: nothing is drawn twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(d.drawn, QStringList({"one", "four"}));
}

TEST(PacedDrawing, ATextLeftWaitingIsDrawnOnceWhenTheEventLoopTurns) {
    Display d;
    for (int i = 0; i < 1000; ++i) {
        d.Hand(QString::number(i));
    }
    // The clock stays at 0, so the 999 texts after the first are too early. They share one waiting
    // drawing, which finds "999" when it runs.
    EXPECT_EQ(d.drawn, QStringList({"0"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.drawn, QStringList({"0", "999"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.drawn.size(), 2);
}

TEST(PacedDrawing, ARestDropsTheWaitingTextAndTheNextTextIsDrawnAtOnce) {
    Display d;
    d.Hand("shown");
    d.Hand("waiting");
    d.drawing.Rest();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.drawn, QStringList({"shown"}));
    d.Hand("after the rest");
    EXPECT_EQ(d.drawn, QStringList({"shown", "after the rest"}));
}

TEST(PacedDrawing, DrawNowDrawsWhetherDueOrNot) {
    Display d;
    d.Hand("first");
    d.text = "before a pause";
    d.drawing.DrawNow();
    EXPECT_EQ(d.drawn, QStringList({"first", "before a pause"}));
    // It counts as a drawing: the next text waits for the interval again.
    d.now = PacedDrawing::kIntervalMs - 1;
    d.Hand("soon after");
    EXPECT_EQ(d.drawn.size(), 2);
}

TEST(PacedDrawing, AWaitingDrawingGoesWithItsOwner) {
    int drawn = 0;
    {
        QObject owner;
        PacedDrawing drawing(
            &owner, [&drawn] { ++drawn; }, [] { return qint64(0); });
        // The first call draws and makes the count 1; the second is left waiting. Its callback
        // refers to objects that are gone once the block ends, so it must not run later.
        drawing.Changed();
        drawing.Changed();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn, 1);
}
