// The station run's reading of the plays in its recording, fed made-up windows: where the sound
// server took no sound, the burst it renders as it goes on brings the track on air back in
// pieces, and the click at each piece's edge spills its tone into the other tracks'
// frequencies. A spill is no play, nor a part of one; a track's own sound there is.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/StationChecks.h"

namespace {

using stationchecks::Play;
using stationlistening::kWindowSeconds;

constexpr int kTracks = 2;  // 0 the track on air at the stall, 1 the next
constexpr double kLoud = 0.3, kSpill = 0.05;

int windowOf(double seconds) { return int(std::lround(seconds / kWindowSeconds)); }

// A recording of `seconds` in which nothing sounds.
stationlistening::Listening silence(double seconds) {
    stationlistening::Listening heard;
    // Each window's tones: the tracks', then the microphone's.
    heard.windows.resize(std::size_t(windowOf(seconds)),
                         {std::vector<float>(kTracks + 1), std::vector<float>(kTracks + 1), {}});
    heard.seconds = seconds;
    heard.read = true;
    return heard;
}

// A track's tone from `from` to `to` seconds, in both channels of every `every`th window: a
// burst's pieces, or the clicks at their edges.
struct Tone {
    int track;
    double from, to, level;
    int every = 1;
};

std::vector<Play> playsHeard(const std::vector<Tone>& tones) {
    stationlistening::Listening heard = silence(70);
    for (const Tone& t : tones)
        for (int w = windowOf(t.from); w < windowOf(t.to); w += t.every) {
            heard.windows[std::size_t(w)].left[std::size_t(t.track)] = float(t.level);
            heard.windows[std::size_t(w)].right[std::size_t(t.track)] = float(t.level);
        }
    stationchecks::RunFacts facts;
    for (const char* title : {"On Air", "Next"}) {
        stationtracks::Track track;
        track.title = QLatin1String(title);
        facts.tracks.push_back(track);
    }
    // The stall and the burst after it: the server took no sound from 10 s to 40 s.
    facts.excused.push_back({QStringLiteral("the sound server stalled"), 10, 40, true});
    return stationchecks::Verdicts(heard, facts).heardPlays();
}

TEST(StationRunPlays, BurstSpillsAreNoPlayNorPartOfOne) {
    struct Case {
        const char* what;
        std::vector<Tone> tones;
        std::vector<Play> plays;
    } cases[] = {
        {"a track heard across the stall, played on from where it stood",
         {{0, 0, 12, kLoud}, {0, 14, 18, kLoud, 2}, {0, 20, 60, kLoud}},
         {{0, 0, 60}}},
        {"a spill of the next track in the burst, wholly inside the stretch",
         {{0, 0, 12, kLoud}, {0, 14, 18, kLoud, 2}, {0, 20, 60, kLoud}, {1, 14.5, 16.5, kSpill, 2}},
         {{0, 0, 60}}},
        {"the next track's own sound wholly inside the stretch",
         {{0, 0, 12, kLoud}, {0, 14, 18, kLoud, 2}, {1, 20, 25, kLoud}},
         {{0, 0, 18}, {1, 20, 25}}},
        // The next track begins inside the stretch: its play begins where it was heard, not
        // at the spill 20 s before it nor at the stretch's end.
        {"a spill of the next track in the burst, then its play",
         {{0, 0, 12, kLoud},
          {0, 14, 18, kLoud, 2},
          {0, 20, 35, kLoud},
          {1, 14.5, 16.5, kSpill, 2},
          {1, 35, 65, kLoud}},
         {{0, 0, 35}, {1, 35, 65}}},
        // The burst carries the track on air to its end and the next one begins in it: the
        // next one's pieces spill into the first one's tone after its end.
        {"a track ending in the burst, then a spill of it in the next one's sound",
         {{0, 0, 12, kLoud},
          {0, 14, 18, kLoud, 2},
          {1, 18, 22, kLoud, 2},
          {1, 22, 60, kLoud},
          {0, 24, 26, kSpill, 2}},
         {{0, 0, 18}, {1, 18, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Play> plays = playsHeard(c.tones);
        ASSERT_EQ(plays.size(), c.plays.size());
        for (std::size_t i = 0; i < plays.size(); ++i) {
            EXPECT_EQ(plays[i].track, c.plays[i].track) << "play " << i;
            EXPECT_NEAR(plays[i].from, c.plays[i].from, 0.06) << "play " << i;
            EXPECT_NEAR(plays[i].to, c.plays[i].to, 0.06) << "play " << i;
        }
    }
}

}  // namespace
