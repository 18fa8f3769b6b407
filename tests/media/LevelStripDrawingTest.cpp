// The strip's tick as far as it draws: what moves the picture, the lines drawn into the new
// rows, the controller's meter messages, and the colour of a line.
#include <cmath>

#include "media/LevelStripFixture.h"
#include "media/levelstrip/LevelLines.h"

namespace levelstrip {
namespace {

bool opaque(const QImage& p, int x, int y) { return qAlpha(p.pixel(x, y)) == 255; }
// Some row of rows first..last is drawn at column x.
bool drawnIn(const QImage& p, int x, int first, int last) {
    for (int y = first; y <= last; ++y)
        if (opaque(p, x, y)) return true;
    return false;
}

TEST_F(LevelStrip, ATickBeforeAnyLinkTouchesNothing) {
    WaveViewer fresh;
    fresh.resize(86, 147);
    fresh.setHost(&host);
    fresh.Update();
    EXPECT_EQ(fresh.lastPaintTime, 0);
    EXPECT_EQ(fresh.lastDrawTime, 0);
    EXPECT_EQ(strip->picture().size(), QSize(86, 1470)) << "a linked strip: ten heights";
}

TEST_F(LevelStrip, StandingPlayerAndPartRowsMoveNothingButTheRemainderCounts) {
    deck.deckPlaying = true;
    tickAt(0);
    EXPECT_EQ(strip->lastPaintTime, clock.now()) << "the same position: only the paint time";
    EXPECT_EQ(strip->lastDrawTime, 0);
    tickAt(0.002);  // 0.34 of a row
    EXPECT_EQ(strip->lastDrawTime, 0);
    EXPECT_NEAR(strip->lP, 0, 1e-12);
    tickAt(0.004);  // 0.68 with the remainder: one row
    EXPECT_EQ(strip->lastDrawTime, clock.now());
    EXPECT_NEAR(strip->lP, 0.004 + (1 - 0.68) / 170, 1e-12);
}

// Rows scrolled for 0.12 s of track: a playing deck moves in real time, whatever its pitch; a
// paused deck scrubbed by the tick follows the track.
TEST_F(LevelStrip, RowsFollowRealTimeWhilePlayingAndTrackTimeWhileScrubbed) {
    struct Case {
        bool deckPlaying;
        double pitch, playerRate;
        int mouseY;
        double rows;
    };
    const Case cases[] = {
        {true, 1.0, 1.0, 0, 20.4},  {true, 2.0, 2.0, 0, 10.2},   {false, 2.0, 1.5, 0, 20.4},
        {false, 2.0, 0.0, 0, 10.2}, {false, 2.0, 1.5, 30, 10.2},
    };
    for (const Case& c : cases) {
        strip->linkPlayer(&deck, &player);
        strip->lastPos = strip->lP = 10;
        deck.deckPlaying = c.deckPlaying;
        host.s.outpitch[4] = c.pitch;
        player.rate = c.playerRate;
        strip->mDownY = c.mouseY;
        tickAt(10.12);
        // The row moved counts: what it carried over is the rest.
        const double carried = (strip->lP - 10.12) * 170;
        EXPECT_NEAR(std::round(c.rows) - c.rows, carried, 1e-9)
            << "playing " << c.deckPlaying << " pitch " << c.pitch << " rate " << c.playerRate;
    }
}

TEST_F(LevelStrip, LinesGrowFromTheStripsOuterEdgeWithTheLevel) {
    deck.deckPlaying = true;
    player.meter = 255;
    tickAt(0.1);  // 17 rows at level 1: 71 pixels long, from the right edge
    const QImage& p = strip->picture();
    EXPECT_TRUE(opaque(p, 85, 0));
    EXPECT_TRUE(drawnIn(p, 86 - 68, 0, 18));
    EXPECT_FALSE(drawnIn(p, 86 - 74, 0, 18)) << "beyond 71 pixels";
    EXPECT_FALSE(drawnIn(p, 85, 20, 100)) << "below the new rows";

    strip->drawReverse = true;
    strip->linkPlayer(&deck, &player);
    EXPECT_FALSE(opaque(strip->picture(), 85, 0)) << "linking wipes the history";
    strip->lastLev = 0.5;
    host.s.outvolset[4] = 180;  // gain 0.706: level 0.498 of full scale
    tickAt(0.2);
    EXPECT_TRUE(drawnIn(strip->picture(), 33, 0, 18));
    EXPECT_FALSE(drawnIn(strip->picture(), 38, 0, 18));
    EXPECT_NEAR(strip->lastLev, std::trunc(255 * std::pow(180 / 255.0, 2)) / 255, 1e-12);
}

TEST_F(LevelStrip, AJumpLeavesItsRowsEmptyAndBackwardsUncoversHistory) {
    deck.deckPlaying = true;
    player.meter = 255;
    tickAt(0.05);  // 9 rows (8.5 rounded away) of lines
    ASSERT_TRUE(opaque(strip->picture(), 85, 0));
    tickAt(5.05);  // 850 rows: the lines go down out of the shown part, none are drawn
    EXPECT_FALSE(opaque(strip->picture(), 85, 0));
    EXPECT_TRUE(opaque(strip->picture(), 85, 850));
    EXPECT_EQ(strip->lastDrawTime, clock.now()) << "invalidated all the same";

    tickAt(0.05);  // back to where the lines were drawn: they come up again, nothing drawn
    EXPECT_TRUE(drawnIn(strip->picture(), 85, 0, 3));
    EXPECT_FALSE(opaque(strip->picture(), 85, 1469)) << "the bottom rows are cleared";
}

// One message a side in any 4 ticks, only for a changed value and only while scrolling.
TEST_F(LevelStrip, ControllerMeterIsThrottledAndSkipsRepeats) {
    deck.deckPlaying = true;
    host.vuCode = 0xB00F;
    player.meter = 200;
    double pos = 0;
    std::vector<std::int64_t> ticksSent;
    for (int i = 0; i < 12; ++i) {
        player.meter = 100 + i;  // a new value every tick
        pos += 0.05;
        const std::size_t before = host.sent.size();
        tickAt(pos);
        if (host.sent.size() > before) ticksSent.push_back(clock.now());
    }
    ASSERT_GE(ticksSent.size(), 2u);
    for (std::size_t i = 1; i < ticksSent.size(); ++i)
        EXPECT_EQ(ticksSent[i] - ticksSent[i - 1], 4);
    EXPECT_EQ(host.sent.front().second, 100 / 2);

    const std::size_t sent = host.sent.size();
    for (int i = 0; i < 8; ++i) tickAt(pos);  // standing: no scroll, no message
    EXPECT_EQ(host.sent.size(), sent);

    host.vuCode = 0;  // unmapped: nothing goes, the throttle still moves on
    player.meter = 40;
    tickAt(pos += 0.05);
    EXPECT_EQ(host.sent.size(), sent);
    EXPECT_EQ(WaveViewer::lastMidiVU[0], 20);
}

TEST(LevelLines, OutputLevelScalesByTheSquareOfTheGainAndTheLimit) {
    EXPECT_EQ(levellines::outputLevel(255, 1.0, 255, 300), 255);
    EXPECT_EQ(levellines::outputLevel(255, 1.0, 255, 325), 235);  // 255 x 300 / 325
    EXPECT_EQ(levellines::outputLevel(200, 0.5, 255, 300), 50);
    EXPECT_EQ(levellines::outputLevel(100, 1.0, 0, 300), 0);
}

TEST(LevelLines, ColourFollowsTheLevelAndStaysAValidColour) {
    struct Case {
        double lev, hue, saturation, value;
    };
    const Case cases[] = {{0, -0.0154, 1.0101, 0.336},
                          {0.5, -0.0332, 0.9628, 0.575},
                          {0.75, -0.0509, 0.916, 0.8105},
                          {0.96, -0.0946, 0.8, 1.3847}};
    for (const Case& c : cases) {
        const levellines::Hsv hsv = levellines::lineHsv(c.lev);
        EXPECT_NEAR(hsv.hueOffset, c.hue, 1e-3) << c.lev;
        EXPECT_NEAR(hsv.saturation, c.saturation, 1e-3) << c.lev;
        EXPECT_NEAR(hsv.value, c.value, 1e-3) << c.lev;
    }
    const QColor base = QColor::fromRgb(WaveViewer::kDefaultColour);
    const QColor quiet = levellines::lineColour(0, base), loud = levellines::lineColour(2, base);
    ASSERT_TRUE(quiet.isValid());
    ASSERT_TRUE(loud.isValid());
    EXPECT_NEAR(loud.hsvHueF(), base.hsvHueF() - 0.0946, 0.01) << "the loud end near hue 0.52";
    EXPECT_FLOAT_EQ(loud.valueF(), 1.0f);
    EXPECT_LT(quiet.valueF(), 0.4f);
    // A hue turned below 0 wraps round the circle.
    EXPECT_GT(levellines::lineColour(1, QColor(255, 0, 0)).hsvHueF(), 0.8f);
}

}  // namespace
}  // namespace levelstrip
