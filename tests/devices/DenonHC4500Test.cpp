// The DN-HC4500's display messages as byte triples: titles and BPM texts in 4-bit halves on
// their controllers, pitch, time, the position sent on change, and a section blanked.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "devices/DenonHC4500.h"

namespace {

using Message = std::array<int, 3>;

struct Recorder {
    std::vector<Message> sent;
    DenonHC4500 display{[this](int s, int c, int v) { sent.push_back({s, c, v}); }};
};

// The text the messages on the given high and low controllers spell.
std::string spelled(const std::vector<Message>& sent, int status, bool title) {
    std::string text(12, '\0');
    for (int i = 1; i <= 12; ++i) {
        const int high = title ? (i <= 4 ? i : i + 1) : 13 + i;
        int h = -1, l = -1;
        for (const Message& m : sent) {
            if (m[0] != status) continue;
            if (m[1] == high) h = m[2];
            if (m[1] == high + 32) l = m[2];
        }
        text[std::size_t(i - 1)] = char(h * 16 + l);
    }
    return text;
}

}  // namespace

TEST(DenonHC4500, TitlesGoOutAsHalvesOnTheirControllers) {
    Recorder r;
    r.display.UpdateTrackName(true, QStringLiteral("Hello"));
    ASSERT_EQ(r.sent.size(), 24u);
    EXPECT_EQ(r.sent[0], (Message{0xB0, 1, 4}));
    EXPECT_EQ(r.sent[1], (Message{0xB0, 33, 8}));
    EXPECT_EQ(r.sent[2], (Message{0xB0, 2, 6}));
    EXPECT_EQ(r.sent[3], (Message{0xB0, 34, 5}));
    EXPECT_EQ(r.sent[8], (Message{0xB0, 6, 6}));  // "o", past the skipped controller 5
    EXPECT_EQ(r.sent[23], (Message{0xB0, 45, 0}));
    EXPECT_EQ(spelled(r.sent, 0xB0, true), "Hello       ");

    r.sent.clear();
    r.display.UpdateTrackName(false, QStringLiteral("A Much Longer Title") + QChar(0xE9));
    EXPECT_EQ(spelled(r.sent, 0xB1, true), "A Much Longe");
    r.sent.clear();
    r.display.UpdateTrackName(false, QStringLiteral("Caf") + QChar(0xE9));
    EXPECT_EQ(spelled(r.sent, 0xB1, true), "Caf?        ");
    // A tag's escape sequence and line break would reach the display as codes it acts on.
    r.sent.clear();
    r.display.UpdateTrackName(false, QStringLiteral("A\x1b[1mB\tC\r\nD"));
    EXPECT_EQ(spelled(r.sent, 0xB1, true), "AB C D      ");
}

TEST(DenonHC4500, BpmTextsFillTheirTwelvePlaces) {
    const struct {
        double bpm;
        const char* text;
    } cases[] = {{128.26, "128.3 bpm   "},
                 {96.04, "96.0 bpm    "},
                 {0.5, "            "},
                 {1234.5, "1234.5 bpm  "}};
    for (const auto& c : cases) {
        Recorder r;
        r.display.UpdateBPM(false, c.bpm);
        ASSERT_EQ(r.sent.size(), 24u);
        EXPECT_EQ(spelled(r.sent, 0xB1, false), c.text) << c.bpm;
    }
}

TEST(DenonHC4500, PitchAndTime) {
    const struct {
        double pitch;
        std::vector<Message> sent;
    } pitches[] = {
        {5.25, {{0xB0, 70, 5}, {0xB0, 71, 25}, {0xB0, 69, 1}, {0xB0, 77, 11}}},
        {-12.5, {{0xB0, 70, 12}, {0xB0, 71, 50}, {0xB0, 69, 2}, {0xB0, 77, 11}}},
        {150, {{0xB0, 70, 99}, {0xB0, 71, 99}, {0xB0, 69, 1}, {0xB0, 77, 11}}},
        {0, {{0xB0, 70, 0}, {0xB0, 71, 0}, {0xB0, 69, 0}, {0xB0, 77, 11}}},
    };
    for (const auto& c : pitches) {
        Recorder r;
        r.display.UpdatePitch(true, c.pitch);
        EXPECT_EQ(r.sent, c.sent) << c.pitch;
    }
    Recorder r;
    r.display.UpdateTime(true, 0, 3, 7, 0, false, true);
    EXPECT_EQ(r.sent,
              (std::vector<Message>{
                  {0xB0, 65, 111}, {0xB0, 66, 3}, {0xB0, 67, 7}, {0xB0, 68, 111}, {0xB0, 77, 2}}));
    r.sent.clear();
    r.display.UpdateTime(false, 12, 1, 59, 42, true, false);
    EXPECT_EQ(r.sent,
              (std::vector<Message>{
                  {0xB1, 65, 12}, {0xB1, 66, 1}, {0xB1, 67, 59}, {0xB1, 68, 42}, {0xB1, 78, 2}}));
    // A stream's minutes do not fit in a control change: the value stays in seven bits.
    r.sent.clear();
    r.display.UpdateTime(false, 0, 600, 0, 0, false, true);
    EXPECT_EQ(r.sent[1], (Message{0xB1, 66, 127}));
}

TEST(DenonHC4500, ThePositionMovesAlongTheTrackAndIsSentOnChange) {
    Recorder r;
    r.display.UpdatePosition(true, 0, 200);  // 0 is where the bar starts: nothing to send
    EXPECT_TRUE(r.sent.empty());
    r.display.UpdatePosition(true, 100, 200);
    r.display.UpdatePosition(true, 100.5, 200);  // the same step
    r.display.UpdatePosition(true, 200, 200);
    r.display.UpdatePosition(false, 50, 0.5);  // under a second: 0, not sent
    EXPECT_EQ(r.sent, (std::vector<Message>{{0xB0, 72, 49}, {0xB0, 72, 99}}));
}

TEST(DenonHC4500, ResettingASectionBlanksEverything) {
    Recorder r;
    r.display.UpdatePosition(false, 100, 200);
    r.sent.clear();
    r.display.ResetDisplay(false);
    ASSERT_EQ(r.sent.size(), 58u);
    EXPECT_EQ(spelled(r.sent, 0xB1, true), std::string(12, ' '));
    EXPECT_EQ(spelled(r.sent, 0xB1, false), std::string(12, ' '));
    const std::vector<Message> tail(r.sent.end() - 10, r.sent.end());
    EXPECT_EQ(tail, (std::vector<Message>{{0xB1, 65, 111},
                                          {0xB1, 66, 111},
                                          {0xB1, 67, 111},
                                          {0xB1, 68, 111},
                                          {0xB1, 78, 2},
                                          {0xB1, 69, 0},
                                          {0xB1, 70, 111},
                                          {0xB1, 71, 111},
                                          {0xB1, 78, 11},
                                          {0xB1, 72, 0}}));
    for (const Message& m : r.sent) EXPECT_EQ(m[0], 0xB1);
    // The bar went back to 0, so the old position is news again.
    r.sent.clear();
    r.display.UpdatePosition(false, 100, 200);
    EXPECT_EQ(r.sent, (std::vector<Message>{{0xB1, 72, 49}}));
}
