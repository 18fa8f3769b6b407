/*
 * Checks what happens when the row after the one on air is not a track but a break (record -1) or
 * a marker (record -3), and which lamp reports the decks send out. The break cases put a track on
 * air, call nextsong() and read the effects from the fixture's queue, decks, mixer, window and
 * log. The top-of-hour cases need no decks: they give TopOfHour an hour through reach(), then ask
 * it about an in-memory queue with afterNext() or markerNext(). Its remembered hour decides
 * whether the cue may jump, so the order of these calls matters. The lamp cases record every
 * report in one list and compare it whole.
 */
#include "OnAirFixture.h"
#include "decks/DeckControllerSink.h"
#include "mainwindow/transitions/TopOfHour.h"
#include "mainwindow/transitions/TransitionLights.h"

namespace {

class BreakRowTest : public OnAirFixture {
  protected:
    // A track on air on the left deck, a break row next, then a track.
    void breakNext(bool rowAfter = true) {
        queue.append(track(100));
        queue.append(-1);
        if (rowAfter) queue.append(track(100));
        // Set before CuedRecord(0) is read below, so that the record loaded and marked as playing
        // is the track on row 1 and the break on row 2 comes next.
        queue.setCueOffset(1);
        decks.current = &left;
        decks.next = &right;
        left.load(queue.CuedRecord(0), 100);
        left.play();
        currentPlayingRecord = queue.CuedRecord(0);
    }
};

TEST_F(BreakRowTest, ABreakIsLoggedStopsThePlaylistAndParksOnTheBreakRow) {
    breakNext();
    nextsong();
    EXPECT_EQ(neighbours.logLines, QStringList{"-- Break --"});
    EXPECT_EQ(left.dbRecord(), 0);
    EXPECT_EQ(window.playstarts, 1);
    // The cue moves from row 1 to the break's own row and stops there, not on the track in row 3.
    EXPECT_EQ(queue.cueOffset(), 2);
    EXPECT_EQ(neighbours.breaksBegun, 1);
    // Without a mixer advance no deck or mixer is touched.
    EXPECT_EQ(left.cuedToMark, 0);
    EXPECT_EQ(mixer.slamFades, 0);
    EXPECT_EQ(mixer.crossfaderApplied, 0);
    EXPECT_EQ(decks.current, &left);
}

TEST_F(BreakRowTest, AMixerAdvanceCuesTheDeckBackAndBringsTheCrossfaderHome) {
    breakNext();
    // Starts away from 0 so that the 0 below shows a real move of the crossfader.
    mixlevel = 200;
    nextsong(true);
    EXPECT_EQ(mixer.slamFades, 1);
    EXPECT_EQ(left.cuedToMark, 1);
    EXPECT_TRUE(midiCrossFaderOutOfSync);
    EXPECT_EQ(mixlevel, 0);
    EXPECT_EQ(mixer.crossfaderApplied, 1);
    EXPECT_EQ(decks.current, &left);
}

TEST_F(BreakRowTest, WithDiscreteOutputsTheRolesSwapBeforeThePlaylistStops) {
    breakNext();
    discreteoutput = true;
    nextsong(true);
    // Without discrete outputs the same advance leaves the left deck current, as the case above
    // shows.
    EXPECT_EQ(decks.current, &right);
    EXPECT_EQ(decks.next, &left);
    EXPECT_EQ(window.playstarts, 1);
}

TEST_F(BreakRowTest, ABreakAsTheLastRowLoadsTheNextPlaylistOrLoops) {
    breakNext(false);
    loadnext = "Evening";
    nextsong();
    EXPECT_EQ(window.loadedPlaylists, QStringList{"Evening"});

    // breakNext appends, so without this the queue would be track, break, track, break, and the
    // break on row 2 would no longer be the last row.
    queue.clear();
    breakNext(false);
    // A name still set here would load that playlist again instead of looping.
    loadnext.clear();
    int loops = 0;
    window.loop = [&] { ++loops; };
    nextsong();
    EXPECT_EQ(loops, 1);
}

// ---- Markers and the top of the hour ----

class TopOfHourTest : public ::testing::Test {
  protected:
    // Rows: the row on air (1), then tracks, with a "Top of Hour" marker at `markerRow`.
    void rows(int count, int markerRow) {
        // Parallel lists, one entry for each row. A track's record equals its row number, and a
        // marker is told by record -3 plus its text: rows(10, 7) gives 1 to 6, -3, 8 to 10.
        std::vector<std::int64_t> records;
        std::vector<QString> metas;
        for (int row = 1; row <= count; ++row) {
            records.push_back(row == markerRow ? -3 : row);
            metas.push_back(row == markerRow ? QStringLiteral("Top of Hour") : QString());
        }
        queue.replaceRows(records, metas, 1);
    }
    InMemoryPlaylistQueue queue;
    TopOfHour top;
};

TEST_F(TopOfHourTest, TheFirstTransitionSetsTheHourAndNoJumpComesWithinIt) {
    rows(10, 7);
    // With no hour remembered yet, the first reach stores 14 as handled. That is why the marker on
    // row 7 causes no jump, although it is within range.
    top.reach(14);
    EXPECT_FALSE(top.afterNext(queue));
    EXPECT_EQ(top.lastMarkerHour(), 14);
    EXPECT_EQ(queue.cueOffset(), 1);
}

TEST_F(TopOfHourTest, AtANewHourTheCueJumpsToAMarkerWithin39Rows) {
    struct Case {
        int markerRow;
        int cueAfter;
        int memory;
    };
    // Row 1 is on air: the marker 6 rows below is row 7; 39 rows below is row 40 (not searched).
    for (const Case c : {Case{7, 7, 15}, Case{39, 39, 15}, Case{40, 1, 14}, Case{1, 1, 15}}) {
        TopOfHour fresh;
        // 45 rows keep row 40 inside the list, so that miss comes from the search range and not
        // from the end of the queue. A miss leaves the memory at 14, while a marker on row 1
        // itself counts as found: the cue stays and the memory moves to 15.
        rows(45, c.markerRow);
        fresh.reach(14);
        fresh.reach(15);
        fresh.afterNext(queue);
        EXPECT_EQ(queue.cueOffset(), c.cueAfter) << c.markerRow;
        EXPECT_EQ(fresh.lastMarkerHour(), c.memory) << c.markerRow;
    }
}

TEST_F(TopOfHourTest, AMarkerMetInNormalPlayMovesTheMemoryOn) {
    rows(10, 2);
    top.reach(14);
    top.markerNext(queue);  // at 14:58, the hour already handled
    // The marker stands for the coming hour, so meeting it early moves 14 on to 15. Met late,
    // below, it also gives 15 and not 16.
    EXPECT_EQ(top.lastMarkerHour(), 15);
    top.reach(15);
    queue.setCueOffset(2);
    EXPECT_FALSE(top.afterNext(queue));  // no jump at 15:00

    TopOfHour late;
    rows(10, 2);
    late.reach(14);
    late.reach(15);
    late.markerNext(queue);  // at 15:03 with 14 remembered
    EXPECT_EQ(late.lastMarkerHour(), 15);
}

TEST_F(TopOfHourTest, OtherMarkersAndMidnightMakeNoJump) {
    queue.replaceRows({1, -3, 3}, {QString(), QStringLiteral("News"), QString()}, 1);
    top.reach(14);
    top.markerNext(queue);
    // Record -3 alone is not enough; the text "News" leaves the memory unchanged.
    EXPECT_EQ(top.lastMarkerHour(), 14);
    top.reach(15);
    EXPECT_FALSE(top.afterNext(queue));

    TopOfHour night;
    rows(10, 5);
    night.reach(23);
    night.markerNext(queue);  // not next: nothing
    // From row 4 the marker on row 5 is the next row; from row 1 it was not.
    queue.setCueOffset(4);
    night.markerNext(queue);  // the marker at 23:58: the memory is 24
    EXPECT_EQ(night.lastMarkerHour(), 24);
    // Back on row 1 the marker is within search range again, so only the remembered 24 can prevent
    // the jump at hour 0.
    queue.setCueOffset(1);
    night.reach(0);
    EXPECT_FALSE(night.afterNext(queue));
}

// ---- Controller lamps ----

class RecordingSink final : public DeckControllerSinkDefaults {
  public:
    // Both kinds of report go into one list, so the order between them is checked too.
    QStringList sent;
    void dac3Report(const QString& hex) override { sent << hex; }
    void midiLamp(MidiLamp lamp, bool left, bool on) override {
        // The flags are written as 1 or 0: first left deck, then lit.
        sent << QStringLiteral("midi %1 %2 %3").arg(int(lamp)).arg(left).arg(on);
    }
};

TEST(TransitionLightsTest, LoopCaptionsPickTheirReportsAndPlayingLightsTheLeftDeck) {
    const struct {
        const char* caption;
        QStringList reports;
    } cases[] = {
        {"Out", {"90 0C 0B", "70 1A 06", "70 0A 05", "70 0A 04"}},
        {"exit", {"90 1C 0B", "70 0A 06", "70 1A 05", "70 0A 04"}},
        {"Loop", {"90 0C 0B", "70 0A 06", "70 0A 05", "70 0A 04"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        // An empty caption sends nothing, while "Loop" still sends a full set of four reports.
        TransitionLights::leftLoop(sink, QString::fromLatin1(c.caption));
        EXPECT_EQ(sink.sent, c.reports) << c.caption;
    }
    RecordingSink sink;
    TransitionLights::playing(sink);
    using Lamp = DeckControllerSink::MidiLamp;
    // The cue and blink lamps go off before the play lamp goes on, and the controller reports
    // follow; a change in this order fails the comparison.
    EXPECT_EQ(sink.sent, (QStringList{QStringLiteral("midi %1 1 0").arg(int(Lamp::Cue)),
                                      QStringLiteral("midi %1 1 0").arg(int(Lamp::PlayPauseBlink)),
                                      QStringLiteral("midi %1 1 1").arg(int(Lamp::PlayPause)),
                                      "90 1C 00", "90 0C 01", "70 0A 0A", "70 1A 0B"}));
}

}  // namespace
