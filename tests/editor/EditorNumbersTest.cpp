// The editor's number texts and the scales of its volume and pitch rows.
#include <gtest/gtest.h>

#include "editor/EditorNumbers.h"
#include "editor/PreviewMeter.h"

using namespace editornumbers;

TEST(EditorNumbers, MasksWriteAPointAndRoundHalvesAway) {
    struct Case {
        QString text, expected;
    };
    const Case cases[] = {
        {percentOfFraction(1.5), "150%"}, {percentOfFraction(128.0 / 255), "50%"},
        {percentOfFraction(0), "0%"},     {wholePercent(99.6), "100%"},
        {signedPercent(0.025), "+2.5%"},  {signedPercent(-0.99), "-99.0%"},
        {signedPercent(1), "+100.0%"},    {oneDecimal(122.46), "122.5"},
        {oneDecimal(0.5), ".5"},          {introText(7.5), ":07.5"},
        {introText(125), ":125.0"},       {introText(0), ":00.0"},
        {megabytes(4321000), "4.3 MB"},   {megabytes(999999), "1.0 MB"},
        {megabytes(500000), ".5 MB"},     {megabytes(0), ".0 MB"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(EditorNumbers, VolumeScaleFoldsAboveUnityAndASaveNeverPassesTheSlidersEnd) {
    // 100 x 2.55 lies just below 255 and is cut; the right half holds 100 % to 300 %.
    EXPECT_EQ(volumePosition(100), 254);
    EXPECT_EQ(volumePosition(101), 256);
    EXPECT_EQ(volumePosition(150), 318);
    EXPECT_EQ(volumePosition(200), 382);
    EXPECT_EQ(volumePosition(300), 510);
    EXPECT_EQ(volumePosition(0), 0);
    EXPECT_EQ(wholePercent(volumePercent(510)), "300%");
    EXPECT_EQ(wholePercent(volumePercent(256)), "101%");
    EXPECT_EQ(storedVolumeLevel(100), 255);
    EXPECT_EQ(storedVolumeLevel(50), 127);  // 127.4999... in double precision
    EXPECT_EQ(storedVolumeLevel(10), 26);
    EXPECT_EQ(storedVolumeLevel(250), 638);  // the right half of the slider is saved whole
    EXPECT_EQ(storedVolumeLevel(300), 765);
    EXPECT_EQ(storedVolumeLevel(999), 765);  // a typo is no ten-fold gain on air
    EXPECT_EQ(storedVolumeLevel(-5), 0);
}

TEST(EditorNumbers, PitchIsClampedAndFollowsItsSlider) {
    double offset = 0;
    EXPECT_EQ(clampedPitchText("150", &offset), "+100.0%");
    EXPECT_EQ(offset, 100);
    EXPECT_EQ(clampedPitchText("-120", &offset), "-99.0%");
    EXPECT_DOUBLE_EQ(pitchRate(offset), 0.01);
    EXPECT_EQ(clampedPitchText("5", &offset), "5");  // an entry in range stays as typed
    EXPECT_DOUBLE_EQ(pitchRate(offset), 1.05);
    EXPECT_EQ(pitchPosition(pitchRate(5)), 10500);
    EXPECT_EQ(normalisedPitchText("0.05"), "0.0%");
    EXPECT_EQ(normalisedPitchText("5"), "+5.0%");
    EXPECT_EQ(normalisedPitchText("-0.1"), "-0.1%");
    for (int p : {9991, 10000, 10009}) EXPECT_EQ(pitchTextOfPosition(p), "0.0%") << p;
    EXPECT_EQ(pitchTextOfPosition(12000), "+20.0%");
}

TEST(PreviewMeter, FullScaleAtUnityLightsAllButTheRedSegment) {
    const double units = previewmeter::meterUnits(255, 1.0);
    const int mark = previewmeter::nextMark(0, units);
    EXPECT_EQ(mark, 45);
    int lit = 0;
    for (int y = 0; y <= 44; y += previewmeter::kSegmentStep) lit += previewmeter::lit(y, mark);
    EXPECT_EQ(lit, 11);
    EXPECT_FALSE(previewmeter::lit(0, mark));
    EXPECT_TRUE(
        previewmeter::lit(0, previewmeter::nextMark(0, previewmeter::meterUnits(255, 1.2))));
    // The peak falls 4 a paint; silence holds it at 0 or just below.
    EXPECT_EQ(previewmeter::nextMark(45, 0), 41);
    EXPECT_EQ(previewmeter::nextMark(0, 0), -4);
    EXPECT_EQ(previewmeter::nextMark(-4, 0), 0);
    EXPECT_EQ(previewmeter::segmentColour(4, true), QColor(135, 229, 248));
    EXPECT_EQ(previewmeter::segmentColour(44, true), QColor(15, 109, 128));
}
