// The preview deck over a simulated preview player: start from the cue-in on the cue output
// with the record's level and pitch, the refusals (no track, missing file), a failed open
// that is stopped and reported and never played, the stop, split-mix, the strip's clock and
// knob, the jumps, the BPM tap and the preview following the selection.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <limits>
#include <map>

#include "mainwindow/preview/PreviewDeck.h"

namespace {

// Player index 5: it plays from where it was cued until told otherwise.
class SimulatedPlayer : public PreviewPlayer {
  public:
    // Record 5 is in the library but absent here, which is how the tests get a track whose file
    // resolves yet fails to open.
    std::map<std::int64_t, double> lengths;  // what opens; others give openFailure
    double openFailure = -43;
    // Calls in the order the deck makes them, so a test can compare the whole sequence. The const
    // queries leave no entry.
    QStringList log;
    bool playing = false;
    double at = 0;
    std::int64_t record = 0;

    // Logs before the lookup, so a failed open still shows as an attempt. On failure the
    // previously loaded record stays as it was.
    double open(std::int64_t r) override {
        log << QStringLiteral("open(%1)").arg(r);
        const auto it = lengths.find(r);
        if (it == lengths.end()) return openFailure;
        record = r;
        return it->second;
    }
    void clear() override {
        log << "clear";
        playing = false;
        record = 0;
    }
    bool isPlaying() const override { return playing; }
    double position() const override { return at; }
    std::int64_t loadedRecord() const override { return record; }
    void setOutput(const QString& role) override { log << "output:" + role; }
    void changeVolume(std::int64_t balance, std::int64_t level) override {
        log << QStringLiteral("volume(%1,%2)").arg(balance).arg(level);
    }
    // Moves the position without touching `playing`, so a following play() starts from the cued
    // point.
    void pauseAt(double s) override {
        at = s;
        log << QStringLiteral("pauseAt(%1)").arg(s);
    }
    void play() override {
        playing = true;
        log << "play";
    }
    void playAt(double s) override {
        at = s;
        playing = true;
        log << QStringLiteral("playAt(%1)").arg(s);
    }
    void setRate(double r) override { log << QStringLiteral("rate(%1)").arg(r); }
};

// The defaults describe an ordinary file that is there, at level 255, with no tempo or pitch text
// and a cue-in at the very start.
struct Track {
    bool stream = false, present = true;
    QString title, bpm, pitch;
    int level = 255;
    double cueIn = 0;
};

Track track(const QString& title, const QString& bpm = {}, const QString& pitch = {}) {
    Track t;
    t.title = title;
    t.bpm = bpm;
    t.pitch = pitch;
    return t;
}

// The getters look records up with at(), which throws for an unknown one, so a deck that asked
// about record 0 or -3 would fail its test instead of reading an empty track.
class FakeLibrary : public PreviewLibrary {
  public:
    std::map<std::int64_t, Track> tracks;
    // Counts file checks, which lets a test tell a refusal made before the library was asked from
    // one made because the file is missing.
    int resolves = 0;
    bool isStream(std::int64_t r) const override { return tracks.at(r).stream; }
    bool resolveFile(std::int64_t r) override {
        ++resolves;
        return tracks.at(r).present;
    }
    QString titleAndArtist(std::int64_t r) const override { return tracks.at(r).title; }
    QString bpm(std::int64_t r) const override { return tracks.at(r).bpm; }
    void setBpm(std::int64_t r, const QString& t) override { tracks[r].bpm = t; }
    int volumeLevel(std::int64_t r) const override { return tracks.at(r).level; }
    double cueInSeconds(std::int64_t r) const override { return tracks.at(r).cueIn; }
    QString pitchOffset(std::int64_t r) const override { return tracks.at(r).pitch; }
};

// One object plays both the strip and the deck's host, so entries from either side land in a
// single log in the order they happened.
class FakeStrip : public PreviewStrip, public PreviewDeckHost {
  public:
    bool shown = false, lock = false;
    QString title, bpmText, time;
    std::int64_t knobMax = 0, knob = 0;
    int volume = 0;
    previewrouting::Inputs route;
    // Holds clock writes, crossfader requests, failure alerts and tempo save requests. Showing the
    // strip idle or previewing adds nothing, so those are checked through `shown` and the texts.
    QStringList log;
    double tapped = 0;

    void showIdle() override {
        shown = false;
        title.clear();
        time.clear();
    }
    void showPreviewing(const QString& t, const QString& b, int v) override {
        shown = true;
        title = t;
        bpmText = b;
        volume = v;
        time = "0:00";
    }
    bool idle() const override { return !shown; }
    QString timeText() const override { return time; }
    void setTimeText(const QString& t) override {
        time = t;
        log << "time:" + t;
    }
    void setKnobMaximum(std::int64_t m) override { knobMax = m; }
    void setKnobPosition(std::int64_t p) override { knob = p; }
    // The suffix tells a tempo shown by a tap from one shown when the preview started.
    void showTappedBpm(const QString& b) override { bpmText = b + " (tapped)"; }
    bool locked() const override { return lock; }

    previewrouting::Inputs routing() const override { return route; }
    void reapplyCrossfader() override { log << "crossfader"; }
    void tellSoundStopped(std::int64_t, const stoppedsound::Stop&) override {}
    void reportOpenFailure(std::int64_t r, double code) override {
        log << QStringLiteral("alert(%1,%2)").arg(r).arg(code);
    }
    double tapBpm() override { return tapped; }
    void restartBpmSave() override { log << "bpmSave"; }
};

// The deck reads and writes the fixture's own variables, so a test steers it by setting `selected`
// or `cueVolume` and sees its state in `eplay` and `previewRecord`. `deck` is declared last
// because it is built from the members above it, and it is destroyed before them.
class PreviewDeckTest : public ::testing::Test {
  protected:
    // Some tests call this again inside their loops. It restores the five tracks and the lengths,
    // but leaves the logs, the strip and the deck's variables alone, so those loops clear what
    // they compare.
    void SetUp() override {
        library.tracks[1] = track("Rock & Roll", "120", "-2.5%");
        library.tracks[2] = track("Intro", {}, "0.0%");
        library.tracks[2].cueIn = 10;
        library.tracks[3] = track("Stream");
        library.tracks[3].stream = true;
        library.tracks[4] = track("Gone");
        library.tracks[4].present = false;
        library.tracks[5] = track("Broken");
        player.lengths = {{1, 9.5}, {2, 180}, {3, 3600}};
    }
    void select(std::int64_t record) { selected = record; }
    // Goes through the toggle, so it starts a preview only when none is running; with one running
    // the same call would stop it.
    void start(std::int64_t record) {
        select(record);
        deck.previewToggle();
    }

    SimulatedPlayer player;
    FakeLibrary library;
    FakeStrip strip;
    double eplay = 0, pitch = 0;
    std::int64_t previewRecord = 0, selected = 0;
    bool split = false;
    // 256 is unity: a record level of 255 gives 255 * 256 / 256 = 255.
    int cueVolume = 256;
    PreviewDeck deck{
        player, library, strip, strip, {eplay, previewRecord, pitch, split, selected, cueVolume}};
};

TEST_F(PreviewDeckTest, StartPlaysTheSelectionFromItsCueInOnTheCueOutput) {
    start(1);
    // The order matters as much as the calls: output, level and position are set before play, so
    // nothing is heard on the wrong output or from the wrong place. The pitch of -2.5% becomes the
    // rate 1 - 0.025 = 0.975.
    EXPECT_EQ(player.log, (QStringList{"open(1)", "output:outCue", "volume(0,255)", "pauseAt(0)",
                                       "play", "rate(0.975)"}));
    EXPECT_DOUBLE_EQ(eplay, 9.5);
    EXPECT_EQ(previewRecord, 1);
    EXPECT_DOUBLE_EQ(pitch, 0.975);
    // The knob counts hundredths of a second, so 9.5 s gives 950.
    EXPECT_EQ(strip.knobMax, 950);
    EXPECT_TRUE(strip.shown);
    EXPECT_EQ(strip.title, "Rock & Roll");  // labels draw plain text
    EXPECT_EQ(strip.bpmText, "120");
    EXPECT_EQ(strip.time, "0:00");
}

TEST_F(PreviewDeckTest, LevelIsTheRecordLevelScaledByTheCueVolume) {
    cueVolume = 128;
    start(1);
    // 255 * 128 / 256 = 127.5, and the fraction is dropped.
    EXPECT_TRUE(player.log.contains("volume(0,127)"));
    // The strip is given the cue volume itself, not the level scaled by the record.
    EXPECT_EQ(strip.volume, 128);
}

TEST_F(PreviewDeckTest, NothingStartsWithoutATrackOrItsFile) {
    struct Case {
        const char* name;
        std::int64_t record;
        int resolves;
    };
    // The first two are refused on the record number alone, with no file check. The third costs
    // one check and stops there.
    const Case cases[] = {{"a break row", -3, 0}, {"no selection", 0, 0}, {"missing file", 4, 1}};
    for (const Case& c : cases) {
        SetUp();
        player.log.clear();
        library.resolves = 0;
        start(c.record);
        EXPECT_FALSE(player.log.contains(QStringLiteral("open(%1)").arg(c.record))) << c.name;
        EXPECT_EQ(eplay, 0) << c.name;
        EXPECT_FALSE(strip.shown) << c.name;
        EXPECT_EQ(library.resolves, c.resolves) << c.name;
    }
}

TEST_F(PreviewDeckTest, StreamPreviewsWithoutAFileTest) {
    start(3);
    EXPECT_EQ(library.resolves, 0);
    EXPECT_DOUBLE_EQ(eplay, 3600);
}

// A failed open is stopped and reported; one the player host has reported itself (0)
// leaves the strip up with nothing loaded. Neither plays.
TEST_F(PreviewDeckTest, FailedOpenIsNeverPlayed) {
    // `result` is what open() returns, and `reported` says whether the deck itself must clear the
    // player and raise the alert.
    struct Case {
        double result;
        bool reported;
    };
    for (const Case c : {Case{-43, true}, Case{0, false}}) {
        SetUp();
        player.log.clear();
        strip.log.clear();
        player.openFailure = c.result;
        start(5);
        // contains() matches a whole entry, while filter() on the next line matches part of one
        // and so catches any output role.
        EXPECT_FALSE(player.log.contains("play")) << c.result;
        EXPECT_FALSE(player.log.filter("output:").size()) << c.result;
        EXPECT_EQ(player.log.contains("clear"), c.reported) << c.result;
        EXPECT_EQ(eplay, 0) << c.result;
        EXPECT_EQ(previewRecord, 0) << c.result;
        EXPECT_EQ(strip.shown, !c.reported) << c.result;
        EXPECT_EQ(strip.log.contains("alert(5,-43)"), c.reported) << c.result;
        // The next toggle starts again rather than stopping a preview that never was.
        player.log.clear();
        // With a result of 0 the strip is still showing, so this holds only if the toggle decides
        // by what is loaded and not by what the strip shows.
        deck.previewToggle();
        EXPECT_TRUE(player.log.contains("open(5)")) << c.result;
    }
}

// The toggle's stop empties the player; the release (the track editor's own stop) leaves the
// player its track, and both leave the strip idle and the split mix.
TEST_F(PreviewDeckTest, ToggleStopsAndReleaseStandsDownLeavingSplitMix) {
    for (const bool release : {false, true}) {
        // Preview and playlist share an output and channel while the playlist runs, the case that
        // calls for split-mix. The preview then goes out at balance -128 instead of 0.
        strip.route.sameOutputAndChannel = true;
        strip.route.playlistStarted = true;
        start(1);
        EXPECT_TRUE(split);
        EXPECT_TRUE(player.log.contains("volume(-128,255)"));
        strip.log.clear();
        player.log.clear();
        if (release) {
            deck.release();
        } else {
            deck.previewToggle();
        }
        EXPECT_EQ(eplay, 0) << release;
        EXPECT_EQ(previewRecord, 0) << release;
        EXPECT_FALSE(split) << release;
        EXPECT_EQ(player.log, release ? QStringList{} : QStringList{"clear"});
        // The crossfader is applied again because the split has ended. An exact match also shows
        // that no clock text was written on the way to idle.
        EXPECT_EQ(strip.log, QStringList{"crossfader"}) << release;
        EXPECT_FALSE(strip.shown) << release;
    }
}

// Seconds are rounded down, not towards zero: -4.98 becomes -5, and -75.3 becomes -76, shown as
// -1:16. Rounding down keeps each second equally long across the cue-in.
TEST(PreviewClock, CountsFromTheCueIn) {
    const std::pair<double, const char*> cases[] = {
        {187.4, "3:07"},  {612, "10:12"},   {0.5, "0:00"}, {-0.5, "-0:01"},
        {-4.98, "-0:05"}, {-75.3, "-1:16"}, {0, "0:00"}};
    for (const auto& [d, text] : cases) EXPECT_EQ(previewClockText(d), text) << d;
}

TEST_F(PreviewDeckTest, TimerMovesTheKnobAndClockWhilePlaying) {
    start(2);  // cue-in at 10 s
    // The knob follows the position in the file, 13.456 s cut to 1345 hundredths, while the clock
    // counts from the cue-in: 13.456 - 10 = 3.456, shown as 0:03.
    player.at = 13.456;
    deck.previewTimer();
    EXPECT_EQ(strip.knob, 1345);
    EXPECT_EQ(strip.time, "0:03");
    // Paused: knob and clock stay.
    player.playing = false;
    // Moved well away, so an update made while paused would show in both readings.
    player.at = 40;
    deck.previewTimer();
    EXPECT_EQ(strip.knob, 1345);
    EXPECT_EQ(strip.time, "0:03");
}

// Steps are 5 s, held between 0 and 2 s before the end: 177 + 5 = 182 is cut to 178 in a 180 s
// track. The ending jump goes to 15 s before the end, or to 0 when the track is shorter than that.
TEST_F(PreviewDeckTest, JumpsStayInsideTheTrack) {
    struct Case {
        const char* name;
        std::int64_t record;
        double at;
        void (PreviewDeck::*jump)();
        QString target;
    };
    const Case cases[] = {
        {"back from the cue-in", 2, 10, &PreviewDeck::previewRewind, "playAt(5)"},
        {"back within the first 5 s", 2, 3, &PreviewDeck::previewRewind, "playAt(0)"},
        {"forward within 5 s of the end", 2, 177, &PreviewDeck::previewForward, "playAt(178)"},
        {"forward", 2, 50, &PreviewDeck::previewForward, "playAt(55)"},
        {"ending of a 180 s track", 2, 0, &PreviewDeck::previewEnding, "playAt(165)"},
        {"ending of a 9.5 s track", 1, 0, &PreviewDeck::previewEnding, "playAt(0)"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Zero means nothing is previewing, so the toggle inside start() begins a preview.
        eplay = 0;
        start(c.record);
        player.log.clear();
        player.at = c.at;
        (deck.*c.jump)();
        ASSERT_GE(player.log.size(), 2) << c.name;
        EXPECT_EQ(player.log[0], c.target) << c.name;
        // The rate is set again after each jump, so the record's pitch carries on from the new
        // position.
        EXPECT_EQ(player.log[1], QStringLiteral("rate(%1)").arg(pitch)) << c.name;
        deck.previewToggle();
    }
    // Two steps back from the cue-in count -0:05 then up to 0:00 at the cue-in.
    start(2);
    // The start cued the player at 10 s, so one step back lands on 5 s, five seconds before the
    // cue-in. The clock changes at once, without waiting for the timer.
    deck.previewRewind();
    EXPECT_EQ(strip.time, "-0:05");
}

TEST_F(PreviewDeckTest, EndingWithNothingLoadedStartsAtTheCueIn) {
    select(2);
    // With nothing to jump in, the ending button acts as a start and makes no jump of its own.
    deck.previewEnding();
    EXPECT_DOUBLE_EQ(eplay, 180);
    EXPECT_TRUE(player.log.contains("pauseAt(10)"));
    EXPECT_TRUE(player.log.filter("playAt").isEmpty());
    // Steps do nothing while nothing is loaded.
    deck.previewToggle();
    player.log.clear();
    deck.previewForward();
    deck.previewRewind();
    EXPECT_EQ(player.log, QStringList{});
}

TEST_F(PreviewDeckTest, TapStoresOneDecimalWithAPoint) {
    start(1);
    strip.tapped = 120.46;
    deck.previewSetBPM();
    // 120.46 is rounded to one decimal, and the stored text is the plain number without the
    // strip's suffix.
    EXPECT_EQ(library.tracks[1].bpm, "120.5");
    EXPECT_EQ(strip.bpmText, "120.5 (tapped)");
    EXPECT_TRUE(strip.log.contains("bpmSave"));
    // No tempo yet (a lone tap, a pause), or taps of one instant: nothing is stored.
    for (double none : {1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        // A result of 1.0 stands for no tempo just as the non-finite ones do, so the deck has to
        // test for it separately.
        strip.tapped = none;
        deck.previewSetBPM();
        EXPECT_EQ(library.tracks[1].bpm, "120.5") << none;
    }
}

TEST_F(PreviewDeckTest, PreviewFollowsTheSelectionUnlessLocked) {
    start(1);
    select(2);
    strip.lock = true;
    // The selection has already moved to track 2, so the lock alone keeps track 1 previewing.
    deck.followSelection(2, false);
    EXPECT_EQ(previewRecord, 1);
    strip.lock = false;
    deck.followSelection(-1, false);  // a break row
    EXPECT_EQ(previewRecord, 1);
    deck.followSelection(2, true);  // the track editor is open
    EXPECT_EQ(previewRecord, 1);
    deck.followSelection(2, false);
    EXPECT_EQ(previewRecord, 2);
    EXPECT_DOUBLE_EQ(eplay, 180);
    // An empty selection ends the preview, unlike the break row above, which left it running.
    select(0);
    deck.followSelection(0, false);
    EXPECT_EQ(previewRecord, 0);
    EXPECT_EQ(eplay, 0);
}

}  // namespace
