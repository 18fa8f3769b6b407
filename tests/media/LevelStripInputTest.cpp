// The strip as a jog control and a drop target: drags set the rate and level, release puts
// the deck back, scroll steps move the target within a gesture, drops go to the deck.
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointingDevice>
#include <QUrl>
#include <QWheelEvent>
#include <cmath>

#include "controls/ZuListDrag.h"
#include "decks/Controler.h"
#include "media/LevelStripFixture.h"

namespace levelstrip {
namespace {

// Starts each test with the deck paused (the fixture's deckPlaying default) and the player
// standing still at 30 s. Scrub targets are in milliseconds, so the expected values below count
// from 30000, with room to move both ways.
class StripInput : public LevelStrip {
  protected:
    void SetUp() override {
        LevelStrip::SetUp();
        player.position = 30;
        player.rate = 0;
    }
};

// A paused deck: 50 points below the press is normal speed forwards; the level follows the
// speed up to rate 1.
TEST_F(StripInput, DragOnAPausedDeckSetsRateAndLevelByDistance) {
    struct Case {
        int below;
        double rate, levelFactor;
    };
    // On a paused deck the rate is the distance divided by 50: 25 below gives 0.5, 80 below gives
    // 1.6. The level uses the rate's magnitude capped at 1, so -50 still gives the full 255, and
    // 25 gives int(127.5) = 127.
    const Case cases[] = {{50, 1.0, 1.0}, {25, 0.5, 0.5}, {-50, -1.0, 1.0}, {80, 1.6, 1.0}};
    for (const Case& c : cases) {
        strip->MouseDown(100);
        strip->MouseDrag(100 + c.below);
        EXPECT_DOUBLE_EQ(player.rate, c.rate) << c.below;
        EXPECT_EQ(outvol(), int(255 * c.levelFactor)) << c.below;
        EXPECT_FALSE(host.s.AutoGainMode);
        strip->MouseUp();
    }
    // HandPlayer's Play() leaves playingNow true and nothing here clears it, so the three later
    // drags find the player already running. The focus count, by contrast, grows by one for each
    // of the four cases.
    EXPECT_EQ(player.plays, 1) << "started once, then playing";
    EXPECT_EQ(deck.focused, 4);
}

TEST_F(StripInput, AMoveAtThePressHeightChangesNothing) {
    strip->MouseDown(60);
    // A drag of zero distance must not count as a scrub: automatic gain stays on, no rate is sent
    // and the player is not started.
    strip->MouseDrag(60);
    EXPECT_TRUE(host.s.AutoGainMode);
    EXPECT_TRUE(player.rates.empty());
    EXPECT_EQ(player.plays, 0);
}

// Small moves near a standstill send nothing; a change of direction must pass the dead band
// (0.1, or 0.4 with pitch lock), and the direction outlives a release.
TEST_F(StripInput, DeadBandHoldsTheLastDirection) {
    struct Step {
        int below;
        bool applied;
    };
    // Each step depends on the one before. With 50 points per unit of rate, -3 is -0.06 and is
    // held, -6 is -0.12 and turns the direction backwards; 3 is then held because it would turn it
    // forwards again. The locked row tests the edge itself: 20 points is exactly 0.4 and is still
    // held, 21 is 0.42 and passes.
    const Step free[] = {{-3, false}, {-6, true}, {3, false}, {6, true}};
    const Step locked[] = {{-20, false}, {-21, true}, {20, false}, {21, true}};
    // Both arrays decay to pointers here, so comparing with locked tells which table is running.
    // Their length is lost too: each table must keep four rows to match the loop below.
    for (const auto* steps : {free, locked}) {
        player.pitchLocked = steps == locked;
        strip->startedToReverse = false;
        for (int i = 0; i < 4; ++i) {
            strip->MouseDown(100);
            // Cleared after the press, so that a rate recorded now can come only from the drag.
            player.rates.clear();
            strip->MouseDrag(100 + steps[i].below);
            EXPECT_EQ(!player.rates.empty(), steps[i].applied)
                << (steps == locked ? "locked " : "free ") << steps[i].below;
            strip->MouseUp();
        }
        EXPECT_FALSE(strip->startedToReverse) << "the last applied rate went forwards";
    }
}

TEST_F(StripInput, PlayingDeckDragAndReleaseRestoreThePitchAndLevel) {
    deck.deckPlaying = true;
    player.rate = 1;
    strip->MouseDown(100);
    // A playing deck is bent away from its pitch, and more finely than a paused one: 30 points
    // above the press takes 0.3 off the rate of 1.
    strip->MouseDrag(70);
    EXPECT_DOUBLE_EQ(player.rate, 0.7);
    EXPECT_EQ(outvol(), int(255 * 0.7));
    strip->MouseUp();
    EXPECT_DOUBLE_EQ(player.rate, 1.0);
    EXPECT_EQ(host.reapplied, std::vector<bool>{true});
    EXPECT_TRUE(host.s.AutoGainMode);
    EXPECT_EQ(strip->mDownY, 0);
}

TEST_F(StripInput, ReleaseOnAPausedDeckCuesItWhereTheScrubLeftIt) {
    strip->MouseDown(100);
    strip->MouseDrag(150);
    // The player does not advance by itself, so the test moves it. A position other than the
    // starting 30 shows that the cue mark and the pause use the place reached at release.
    player.position = 42.5;
    strip->MouseUp();
    EXPECT_DOUBLE_EQ(deck.cueMark, 42.5);
    ASSERT_EQ(host.pauses.size(), 1u);
    EXPECT_DOUBLE_EQ(host.pauses[0].first, 42.5);
    EXPECT_EQ(host.pauses[0].second, 4);
}

TEST_F(StripInput, APressCancelsAScrollScrub) {
    strip->Scrub(100);
    ASSERT_TRUE(strip->returnToPause);
    // Set by hand to a nonzero value, so that the reset by the press can be seen.
    strip->mpr = 0.3;
    strip->MouseDown(10);
    EXPECT_FALSE(strip->returnToPause);
    EXPECT_FALSE(strip->returnToNorm);
    EXPECT_EQ(strip->mpr, 0);
}

TEST_F(StripInput, ScrubTargetStaysInsideTheTrackAndTheLoop) {
    // 30000 - 40000 would be -10000, so the target is held at the start of the track.
    strip->Scrub(-40000);
    EXPECT_DOUBLE_EQ(strip->MouseWheelPosition, 0);
    strip->MouseWheelPosition = 5000;
    // Clearing the flag ends the episode. The next step then ignores the stale 5000 and counts
    // from the player: 30000 + 100.
    strip->returnToPause = false;
    strip->Scrub(100);
    EXPECT_DOUBLE_EQ(strip->MouseWheelPosition, 30100) << "a new episode starts at the player";

    player.looping = true;
    player.loopStart = 10;
    player.position = 15;
    // Needed again so that the target starts from the new position: 15000 - 8000 = 7000, which is
    // raised to the loop start at 10000. Carrying on from 30100 would give 22100 and miss the
    // limit.
    strip->returnToPause = false;
    strip->Scrub(-8000);
    EXPECT_DOUBLE_EQ(strip->MouseWheelPosition, 10000);
}

TEST_F(StripInput, ScrollOutsideAGestureMovesNothingButIsHandled) {
    WaveViewerGestures& g = strip->gestures();
    // The return value says that the scroll was handled, not that it moved anything.
    EXPECT_TRUE(g.scrollWheel(5));
    EXPECT_FALSE(strip->returnToPause);
    EXPECT_FALSE(g.beginGesture());
    EXPECT_TRUE(strip->scrollGenstureInProgress);
    EXPECT_TRUE(g.scrollWheel(5));
    EXPECT_DOUBLE_EQ(strip->MouseWheelPosition, 30040) << "8 ms per unit";
    EXPECT_FALSE(g.endGesture());
    EXPECT_FALSE(strip->scrollGenstureInProgress);
    EXPECT_TRUE(strip->scrollGestureStarted) << "kept until the ramp completes";
}

// Scrolls without phases: a touchpad's first step begins a gesture of its own and scrubs; a
// mouse wheel is no gesture and moves nothing, also over a playing deck.
TEST_F(StripInput, APhaselessTouchpadScrollScrubsAndAMouseWheelDoesNot) {
    const QPointingDevice touchpad(
        QStringLiteral("touchpad"), 9001, QInputDevice::DeviceType::TouchPad,
        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Scroll, 2, 0);
    // Sends one wheel notch (an angle delta of 120) with no scroll phase and reports whether the
    // strip accepted it. Only the device differs between calls.
    const auto notch = [&](const QPointingDevice* device) {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized,
                          device);
        QCoreApplication::sendEvent(strip.get(), &event);
        return event.isAccepted();
    };
    for (const bool onAir : {false, true}) {
        SCOPED_TRACE(onAir);
        deck.deckPlaying = player.playingNow = onAir;
        player.rate = onAir ? 1 : 0;
        EXPECT_TRUE(notch(QPointingDevice::primaryPointingDevice())) << "handled all the same";
        EXPECT_FALSE(strip->gestures().gestureInProgress);
        EXPECT_FALSE(strip->returnToPause);
        EXPECT_FALSE(strip->returnToNorm);
        EXPECT_TRUE(player.rates.empty());
    }
    // Back to a paused deck, so the touchpad step takes the returnToPause path. One notch counts
    // as one unit of 8 ms: 30000 + 8.
    deck.deckPlaying = player.playingNow = false;
    player.rate = 0;
    notch(&touchpad);
    EXPECT_TRUE(strip->gestures().gestureInProgress);
    EXPECT_DOUBLE_EQ(strip->MouseWheelPosition, 30008);
    EXPECT_TRUE(strip->returnToPause);
}

TEST_F(StripInput, DropsGoToTheLinkedDeckAndAnUnlinkedStripRefusesThem) {
    QMimeData data;
    data.setData(ZuListDrag::mimeType(QStringLiteral("avpl")), "12");
    QDragEnterEvent over(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip.get(), &over);
    EXPECT_TRUE(over.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip.get(), &drop);
    ASSERT_EQ(deck.drops.size(), 1u);
    EXPECT_TRUE(deck.drops[0].contains(ZuListDrag::mimeType(QStringLiteral("avpl"))));

    // With neither host nor deck linked, the strip has nowhere to send a drop.
    WaveViewer unlinked;
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&unlinked, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent late(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&unlinked, &late);  // reaches no deck, raises nothing
}

// The entry the strip hands on is the deck's own: the first of its types that the drag offers.
TEST(StripDropEntry, TheFirstOfferedTypeIsHandedOnAlone) {
    // Builds a drag offering the given types, each with the payload "7", plus a file URL if asked,
    // and returns what the deck makes of it.
    const auto entry = [](std::initializer_list<const char*> types, bool file) {
        QMimeData data;
        for (const char* t : types) data.setData(ZuListDrag::mimeType(QString::fromLatin1(t)), "7");
        if (file) data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.mp3"))});
        return Controler::dropItem(data);
    };
    // Comparing the whole key list also proves that the file offered alongside is not passed on.
    EXPECT_EQ(entry({"itun"}, true).keys(), QStringList{QStringLiteral("itun")});
    EXPECT_EQ(entry({"plst", "song"}, false).keys(), QStringList{QStringLiteral("plst")});
    EXPECT_EQ(entry({"avpl"}, false).value(QStringLiteral("avpl")).toString(), QStringLiteral("7"));
    // A plain file arrives under "fold" with its local path as the value. The test creates no file
    // at that path.
    EXPECT_EQ(entry({}, true).value(QStringLiteral("fold")).toString(),
              QStringLiteral("/tmp/a.mp3"));
}

}  // namespace
}  // namespace levelstrip
