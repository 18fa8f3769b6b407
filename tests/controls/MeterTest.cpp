// The level meter (its gain, ballistics, lit segments and row colours, the 20 ms pacing and
// the bars it draws from a player's levels) and the dB segue meter's three bars.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>

#include "controls/VuMeterModel.h"
#include "controls/ZudBSegMeter.h"
#include "controls/Zuvu.h"
#include "support/IdlePlayer.h"

namespace {

TEST(VuMeterLaw, AJumpTakesElevenPassesUpAndDown) {
    int shown = 0, passes = 0;
    while (shown != 255) {
        shown = vumeter::ballistic(shown, 255);
        ++passes;
    }
    EXPECT_EQ(passes, 11);
    for (passes = 0; shown != 0; ++passes) shown = vumeter::ballistic(shown, 0);
    EXPECT_EQ(passes, 11);
    EXPECT_EQ(vumeter::ballistic(100, 110), 110);  // never past the target
    EXPECT_EQ(vumeter::ballistic(100, 90), 90);
}

TEST(VuMeterLaw, TheGainScalesTheLevelsBySquare) {
    struct Case {
        const char* what;
        vumeter::GainInputs in;
        std::int64_t level;
        int scaled;
    };
    const Case cases[] = {
        {"unity", {300, 300, 255, 255, 1}, 200, 200},
        {"half the master volume doubles the factor", {150, 300, 255, 255, 1}, 50, 200},
        {"a player at half volume", {300, 300, 128, 255, 1}, 200, 50},
        {"no master volume: automatic gain's factor", {0, 300, 0, 255, 0.5}, 200, 50},
        {"above full scale is kept", {150, 300, 255, 255, 1}, 255, 1020},
        {"a limit of 0 counts as the normal one", {0, 0, 0, 255, 1}, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double f = vumeter::gainFactor(c.in);
        EXPECT_EQ(vumeter::scaledLevel(c.level, f, c.in.masterLimit), c.scaled);
    }
    EXPECT_EQ(vumeter::scaledLevel(200, std::nan(""), 300), 0);
}

TEST(VuMeterLaw, AMonoLevelLooksStereoByASmallRandomDifference) {
    encodedecode::Random random;
    random.Seed(7);
    struct Case {
        std::int64_t level;
        double rate;
        std::int64_t most;  // the largest difference the level allows
    };
    const Case cases[] = {{255, 1.0, 14}, {255, 2.0, 14}, {100, 1.0, 7}, {0, 1.0, 0}, {255, 0, 0}};
    for (const Case& c : cases) {
        bool lowered[2] = {false, false};
        for (int i = 0; i < 200; ++i) {
            std::int64_t left = c.level, right = c.level;
            vumeter::pseudoStereo(left, right, c.rate, random);
            ASSERT_TRUE(left == c.level || right == c.level) << "one side only";
            const std::int64_t d = c.level - std::min(left, right);
            ASSERT_GE(d, 0);
            ASSERT_LE(d, c.most) << c.level << " at rate " << c.rate;
            lowered[0] = lowered[0] || left < c.level;
            lowered[1] = lowered[1] || right < c.level;
        }
        EXPECT_EQ(lowered[0] && lowered[1], c.most > 0) << c.level << " at rate " << c.rate;
    }
}

TEST(VuMeterLaw, SegmentsLightFromTheBottom) {
    // A 52-row bar: rows 0, 4, .., 52.
    EXPECT_TRUE(vumeter::lit(52, 52, 0));  // at 0 only a segment on the lower edge
    EXPECT_FALSE(vumeter::lit(48, 52, 0));
    for (int y = 0; y <= 52; y += 4) EXPECT_TRUE(vumeter::lit(y, 52, 255)) << y;
    EXPECT_TRUE(vumeter::lit(28, 52, 128));
    EXPECT_FALSE(vumeter::lit(24, 52, 128));
    EXPECT_TRUE(vumeter::lit(0, 52, 1000));
}

TEST(VuMeterLaw, RowColoursFromDarkAndSaturatedToBright) {
    struct Row {
        double t, hue, saturation, value;
    };
    const Row rows[] = {{0, -0.0154, 1.0101, 0.3360},
                        {0.25, -0.0228, 0.9904, 0.4355},
                        {0.5, -0.0332, 0.9628, 0.5750},
                        {0.75, -0.0509, 0.9160, 0.8105},
                        {1, -0.0946, 0.8000, 1.9344}};
    for (const Row& r : rows) {
        const int h = 400;
        const vumeter::Hsv c = vumeter::rowColour(int(std::lround((1 - r.t) * h)), h, 0.5);
        EXPECT_NEAR(c.hue - 0.5, r.hue, 1e-3) << r.t;
        EXPECT_NEAR(c.saturation, r.saturation, 1e-3) << r.t;
        EXPECT_NEAR(c.value, r.value, 1e-3) << r.t;
    }
}

class LevelPlayer : public IdlePlayer {
  public:
    void GetSoundLevelMeterInfo(std::int64_t& l, std::int64_t& r) override {
        l = left;
        r = right;
    }
    std::int64_t left = 0, right = 0;
};

struct MeterRig {
    MeterRig() {
        meter.resize(40, 52);
        meter.playerSource = [this](std::int64_t) { return &player; };
        meter.microseconds = [this] { return now; };
    }
    // One pass 20 ms after the last.
    void pass(bool force = false) {
        now += 20000;
        meter.Update(force);
    }
    LevelPlayer player;
    std::int64_t now = 1'000'000;
    Zuvu meter;
};

TEST(ZuvuTest, UpdatesArePacedAndFollowThePlayer) {
    MeterRig rig;
    rig.player.left = 255;
    rig.player.right = 100;
    rig.pass();
    EXPECT_EQ(rig.meter.markL, 25);
    EXPECT_EQ(rig.meter.markR, 25);
    rig.now += 5000;
    rig.meter.Update(true);  // within 20 ms of the last pass: nothing, even forced
    EXPECT_EQ(rig.meter.markL, 25);
    for (int i = 0; i < 10; ++i) rig.pass();
    EXPECT_EQ(rig.meter.markL, 255);
    EXPECT_EQ(rig.meter.markR, 100);
    rig.meter.playerSource = [](std::int64_t) { return nullptr; };  // no player: silence
    rig.pass();
    EXPECT_EQ(rig.meter.markL, 230);
}

TEST(ZuvuTest, TheBarsLightToTheShownLevels) {
    MeterRig rig;
    rig.player.left = 255;  // left full, right silent
    for (int i = 0; i < 11; ++i) rig.pass();
    const QImage& p = rig.meter.picture();
    ASSERT_EQ(p.size(), QSize(40, 52));
    const int half = 18;  // trunc(40 / 2 - 2)
    const auto alpha = [&](int x, int y) { return qAlpha(p.pixel(x, y)); };
    const QRgb leftTop = p.pixel(5, 0), leftBottom = p.pixel(5, 48), rightBottom = p.pixel(28, 48);
    EXPECT_EQ(alpha(5, 0), 255);
    EXPECT_NE(leftTop, leftBottom);      // the gradient: the top differs from the bottom
    EXPECT_NE(leftBottom, rightBottom);  // the right bar is unlit
    EXPECT_EQ(alpha(half + 2, 8), 0);    // the gap between the bars
    EXPECT_EQ(alpha(5, 2), 0);           // the rows between segments
    // A meter with no width keeps its levels and draws nothing.
    MeterRig narrow;
    narrow.meter.resize(0, 52);
    narrow.player.left = 200;
    narrow.pass();
    EXPECT_EQ(narrow.meter.markL, 25);
    EXPECT_TRUE(narrow.meter.picture().isNull());
}

// The bars as painted into a picture of the meter's size.
QImage painted(ZudBSegMeter& meter) {
    QImage image(meter.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    meter.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(ZudBSegMeterTest, ThreeSignedBarsAboutTheTriggerLine) {
    ZudBSegMeter meter;
    meter.resize(21, 149);  // bars 7 wide at 0, 7 and 14; the line at y 74
    EXPECT_EQ(meter.longBar(), 0);
    QImage at0 = painted(meter);
    EXPECT_EQ(at0.pixel(3, 74) & 0xFFFFFF, 0x999999u);
    EXPECT_EQ(qAlpha(at0.pixel(3, 60)), 0);

    meter.dB = 120;
    meter.dBLong = 100;  // the long bar 20 pixels up; the others 100 down, from dBLong
    EXPECT_EQ(meter.longBar(), -20);
    EXPECT_EQ(meter.mediumBar(), -100);
    meter.dbMed = 100;
    meter.dBMicro = 130;
    EXPECT_EQ(meter.mediumBar(), 0);
    EXPECT_EQ(meter.shortBar(), 30);
    const QImage image = painted(meter);
    EXPECT_EQ(image.pixel(3, 60) & 0xFFFFFF, 0xFF0000u);  // long: y 54 .. 73
    EXPECT_EQ(qAlpha(image.pixel(3, 30)), 0);
    EXPECT_EQ(image.pixel(17, 90) & 0xFFFFFF, 0x0000FFu);  // short: y 74 .. 103
    EXPECT_EQ(qAlpha(image.pixel(17, 130)), 0);
    EXPECT_EQ(qAlpha(image.pixel(10, 60)), 0);  // medium: empty
}

}  // namespace
