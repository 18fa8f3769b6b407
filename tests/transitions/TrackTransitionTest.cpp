#include "OnAirFixture.h"
#include "core/UiServicesDouble.h"
#include "mainwindow/transitions/DeckHandOver.h"
#include "mainwindow/transitions/TrackTransitionCompletion.h"
#include "platform/TimeSource.h"

namespace {

class TrackTransitionTest : public OnAirFixture {
  protected:
    // A queue of tracks, the first on air on the left deck, the second cued on the right.
    void onAirWith(std::initializer_list<double> seconds) {
        for (double s : seconds) queue.append(track(s));
        decks.current = &left;
        decks.next = &right;
        queue.setCueOffset(1);
        left.load(queue.CuedRecord(0), lengths[queue.CuedRecord(0)]);
        left.play();
        currentPlayingRecord = queue.CuedRecord(0);
        cueNext();
    }
};

TEST_F(TrackTransitionTest, UnsetRolesDefaultToLeftOnAirAndRightIdle) {
    DeckRoles none{&left, &right, nullptr, nullptr};
    TrackTransition::settleRoles(none);
    EXPECT_EQ(none.current, &left);
    EXPECT_EQ(none.next, &right);
    DeckRoles same{&left, &right, &left, &left};
    TrackTransition::settleRoles(same);
    EXPECT_EQ(same.current, &right);
    EXPECT_EQ(same.next, &left);
}

TEST_F(TrackTransitionTest, NoRowBelowTheRowOnAirOnlyStopsThePlaylist) {
    onAirWith({100});
    nextsong();
    EXPECT_EQ(window.playstarts, 1);
    EXPECT_FALSE(nextSongInProgress);
    EXPECT_EQ(queue.cueOffset(), 1);
    EXPECT_EQ(segueCount, 0);
}

// Each queued at the count of transitions so far: one that comes first makes it stale.
TEST_F(TrackTransitionTest, ADirtyCueQueuesOneActionPerCallOldestLast) {
    onAirWith({100, 100});
    window.dirty = [] { return true; };
    segueCount = 4;
    nextsong(false);
    nextsong(true);
    EXPECT_EQ(window.postActions, (QStringList{"nextsongMixerAdvance\t4", "nextsong\t4"}));
    discreteoutput = true;  // a discrete output makes every call a mixer advance
    nextsong(false);
    EXPECT_EQ(window.postActions.first(), "nextsongMixerAdvance\t4");
    EXPECT_EQ(queue.cueOffset(), 1);
    EXPECT_FALSE(nextSongInProgress);
}

TEST_F(TrackTransitionTest, ATrackStartsOnTheIdleDeckAndMovesIntoTheLeftDeck) {
    onAirWith({100, 120, 90});
    const auto first = queue.CuedRecord(0), second = queue.CuedRecord(1);
    queue.setLengthInSeconds(210);
    queue.setScrollPosition(2);
    right.lit = {.cue = true, .play = false, .pause = true};
    outpitch[2] = 0.9;  // left by the track that last played on the right deck's next index
    clock.advance(60 * 100);
    movieticks = 100;
    nextsong();

    EXPECT_EQ(queue.cueOffset(), 2);
    EXPECT_EQ(queue.scrollPosition(), 1);
    EXPECT_EQ(currentPlayingRecord, second);
    EXPECT_EQ(db.playcount(second, 0), "1");
    EXPECT_EQ(db.inPlaylistMark(second, 0), 2);
    // The started track plays on under the left deck, on the player it started on.
    EXPECT_EQ(left.dbRecord(), second);
    EXPECT_EQ(left.channel(), 1);
    EXPECT_TRUE(outputs.players[1].playing);
    EXPECT_TRUE(left.lit.play);
    EXPECT_FALSE(left.lit.cue || left.lit.pause);
    // The outgoing track fades out on its own player.
    EXPECT_EQ(fadenow[4], 1);
    EXPECT_EQ(fademark[4], -1);
    // The right deck is empty for the next cue, on the next player index.
    EXPECT_EQ(right.dbRecord(), 0);
    EXPECT_EQ(right.channel(), 2);
    EXPECT_TRUE(right.lit.cue);
    EXPECT_FALSE(right.lit.play);
    EXPECT_EQ(outvolset[2], 255);
    EXPECT_EQ(right.shownPitch, 1.0);
    // Completion.
    EXPECT_EQ(neighbours.logged, std::vector<std::int64_t>{second});
    EXPECT_EQ(window.mainloops, 9);
    EXPECT_TRUE(window.mainLoopTimerOn);
    EXPECT_TRUE(window.playEnabled);
    EXPECT_EQ(segueCount, 1);
    EXPECT_EQ(AutoGainMode, autoGainOn);
    EXPECT_FALSE(nextSongInProgress);
    EXPECT_NE(first, second);
}

TEST_F(TrackTransitionTest, AssemblyLineRotatesTheRightDecksPlayerIndex) {
    const std::int64_t expected[] = {2, 3, 4, 1, 2};
    onAirWith({10, 10, 10, 10, 10, 10, 10});
    for (std::int64_t index : expected) {
        cueNext();
        nextsong();
        EXPECT_EQ(right.channel(), index);
    }
    EXPECT_EQ(DeckHandOver::nextPlayerIndex(0), 1);
}

TEST_F(TrackTransitionTest, TheOutgoingTracksFadeFollowsItsStateAndOverrides) {
    struct Case {
        const char* name;
        std::int64_t outgoingOverride;
        bool mainloopSegue;
        int fadeBefore;
        std::int64_t incomingOverride;
        const char* incomingCuein;
        int fadeAfter;
        int markAfter;  // relative to now for state 4
        int outvolAfter;
    };
    const Case cases[] = {
        {"plain fade out", 0, false, 0, 0, "", 1, -1, 255},
        {"marked track left playing by the main loop", 1, true, 0, 0, "", 0, 0, 255},
        {"marked track faded by the operator", 3, false, 0, 0, "", 1, -1, 255},
        {"a running fade out is not restarted", 0, false, 1, 0, "", 1, 77, 255},
        {"fading in: fades out from the level heard", 0, false, 2, 0, "", 1, -1, 90},
        {"early start holds the outgoing track", 0, false, 0, 4, "00:02.50", 4, 150, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue.clear();
        const auto out = track(100, c.outgoingOverride), in = track(100, c.incomingOverride);
        if (*c.incomingCuein) db.cueinTime(in, 0, QString::fromLatin1(c.incomingCuein));
        queue.append(out);
        queue.append(in);
        queue.append(track(100));
        queue.setCueOffset(1);
        left.setChannel(4);
        right.setChannel(1);
        decks.current = &left;
        decks.next = &right;
        left.load(out, 100);
        right.load(in, 100);
        mainloopSegueInProgress = c.mainloopSegue;
        fadenow[4] = c.fadeBefore;
        fademark[4] = 77;
        outvol[4] = 255;
        outputs.players[4].volume = 90;
        nextsong();
        EXPECT_EQ(fadenow[4], c.fadeAfter);
        EXPECT_EQ(fademark[4],
                  c.fadeAfter == 4 ? clock.now() + c.markAfter : (c.fadeAfter ? c.markAfter : 77));
        EXPECT_EQ(outvol[4], c.outvolAfter);
    }
}

TEST_F(TrackTransitionTest, TheNewTrackFadesInAsTheSettingsAndTheVoiceOverSay) {
    struct Case {
        const char* name;
        double fadeTicks;
        std::int64_t incomingOverride;
        bool voiceOverOnAir;
        double voiceOverLeft;  // seconds
        bool autoSegue;
        int state;
        int duration;
        int level;  // level applied at the start
    };
    const Case cases[] = {
        {"no fade-in", 0, 0, false, 0, true, 0, 0, 255},
        {"fade override starts at full level", 180, 1, false, 0, true, 0, 0, 255},
        {"default fade-in", 180, 0, false, 0, true, 2, 180, 0},
        {"voice-over with 10 s left holds the new track", 180, 0, true, 10, true, 3, 570, 0},
        {"voice-over with 1.2 s left: default fade-in", 180, 0, true, 1.2, true, 2, 180, 0},
        {"voice-over without automatic segue", 180, 0, true, 10, false, 2, 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue.clear();
        const auto out = track(100, c.voiceOverOnAir ? 2 : 0), in = track(100, c.incomingOverride);
        queue.append(out);
        queue.append(in);
        queue.setCueOffset(1);
        left.setChannel(4);
        right.setChannel(1);
        decks.current = &left;
        decks.next = &right;
        left.load(out, 100);
        left.play();
        outputs.players[4].fixedPosition = 100 - c.voiceOverLeft;
        right.load(in, 100);
        globalfadein = c.fadeTicks;
        AutoSegIsOn = c.autoSegue;
        fadeInDuration[1] = 0;
        nextsong();
        EXPECT_EQ(fadenow[1], c.state);
        EXPECT_EQ(fadeInDuration[1], c.duration);
        if (c.duration) {
            EXPECT_EQ(fadeinmark[1], clock.now() + c.duration);
        }
        EXPECT_EQ(outputs.calls.last(), QStringLiteral("changeVolume(0,%1,1)").arg(c.level));
        outputs.players[4].fixedPosition = -1;
    }
}

TEST_F(TrackTransitionTest, ALiveStreamStillBufferingHoldsTheTransition) {
    onAirWith({100, 100, 100});
    outputs.players[1].live = true;
    outputs.players[1].fixedPosition = 0.4;
    globalfadein = 180;
    nextsong();
    EXPECT_TRUE(nextSongInProgress);
    EXPECT_TRUE(window.buffering);
    EXPECT_TRUE(window.bufferTimerOn);
    EXPECT_TRUE(window.mainLoopTimerOn);
    EXPECT_TRUE(right.playing());
    EXPECT_EQ(queue.cueOffset(), 1);  // nothing of the hand-over happened

    // Played its second while the sound server stands still, before that is known: the
    // transition waits still.
    outputs.players[1].fixedPosition = 1.2;
    outputs.serverAnswers = false;
    nextSongInProgress = false;
    nextsong();
    EXPECT_TRUE(window.buffering);
    EXPECT_EQ(queue.cueOffset(), 1);

    // Once it has played a second, heard, the transition goes on with a five-second fade-in.
    outputs.serverAnswers = true;
    nextSongInProgress = false;
    nextsong();
    EXPECT_FALSE(window.buffering);
    EXPECT_EQ(fadeInDuration[1], 300);
    EXPECT_EQ(queue.cueOffset(), 2);
}

// A live stream that goes on air before it has played is logged only once it is heard: the
// buffering wait cancelled, and the mixer advancing onto a stream, put it on air unheard. A
// stream that has played its second is logged as it goes on air.
TEST_F(TrackTransitionTest, AStreamOnAirBeforeItPlayedIsLoggedOnceHeard) {
    onAirWith({100, 100, 100, 100});
    const struct {
        const char* road;
        bool mixerAdvance;
        double played;
    } roads[] = {{"the buffering wait cancelled", false, 0.0},
                 {"the mixer advancing onto it", true, 0.0},
                 {"a stream that has played", false, 1.2}};
    for (const auto& road : roads) {
        const std::int64_t stream = queue.CuedRecord(1), index = right.channel();
        outputs.players[index].live = true;
        outputs.players[index].fixedPosition = road.played;
        window.cancelled = !road.mixerAdvance;
        neighbours.logged.clear();
        neighbours.onceHeard.clear();
        nextsong(road.mixerAdvance);
        ASSERT_EQ(queue.CuedRecord(0), stream) << road.road << ": the stream is on air";
        using Logged = std::vector<std::int64_t>;
        using Waiting = std::vector<std::pair<std::int64_t, std::int64_t>>;
        const bool heard = road.played >= 1;
        const Logged logged = heard ? Logged{stream} : Logged{};
        const Waiting waiting = heard ? Waiting{} : Waiting{{stream, index}};
        EXPECT_EQ(neighbours.logged, logged) << road.road;
        EXPECT_EQ(neighbours.onceHeard, waiting) << road.road;
        cueNext();
    }
}

TEST_F(TrackTransitionTest, AMixerAdvanceLeavesTheLevelsToTheMixer) {
    onAirWith({100, 100, 100});
    playlistStarted = false;
    mixlevel = 256;
    right.c.CueMark = 3;
    globalfadein = 180;
    nextsong(true);
    EXPECT_TRUE(playlistStarted);
    EXPECT_TRUE(window.playEnabled);
    EXPECT_EQ(mixer.slamFades, 0);
    EXPECT_EQ(cueinticks, 0);
    EXPECT_EQ(fadenow[1], 0);  // no fade-in set up
    EXPECT_EQ(fadenow[4], 0);  // the outgoing left player is cleared at once
    EXPECT_TRUE(outputs.calls.contains("clearPlayer(4)"));
    EXPECT_FALSE(outputs.calls.join(' ').contains("changeVolume"));
    EXPECT_EQ(mixlevel, 0);
    EXPECT_EQ(mixer.crossfaderApplied, 1);
    EXPECT_TRUE(midiCrossFaderOutOfSync);
}

TEST_F(TrackTransitionTest, DiscreteOutputsSwapTheRolesAndStopTheOutgoingDeckAtItsCue) {
    onAirWith({100, 100, 100});
    discreteoutput = true;
    outpitch[4] = 1.05;  // the outgoing track played faster
    nextsong(false);
    EXPECT_EQ(decks.current, &right);
    EXPECT_EQ(decks.next, &left);
    EXPECT_EQ(left.cuedToMark, 1);
    EXPECT_EQ(left.dbRecord(), 0);
    EXPECT_EQ(right.channel(), 1);
    EXPECT_EQ(left.channel(), 4);
    EXPECT_EQ(mixlevel, 128);
    EXPECT_EQ(autoGainLev[0], 1.0);
    EXPECT_EQ(outpitch[4], 1.0);
    EXPECT_EQ(left.shownPitch, 1.0) << "the emptied deck's pitch knobs show normal speed";
}

TEST_F(TrackTransitionTest, AnEarlySkipTakesBackThePlayItsStartCounted) {
    struct Case {
        double played;
        const char* before;
        const char* after;
    };
    const Case cases[] = {{20, "5", "4"}, {25, "5", "5"}, {20, "0", "0"}};
    for (const Case& c : cases) {
        queue.clear();
        onAirWith({100, 100});
        db.playcount(currentPlayingRecord, 0, QString::fromLatin1(c.before));
        db.libraryChanged(false);
        cueinticks = 0;
        movieticks = c.played;
        TrackTransition::correctEarlySkip(ctx);
        EXPECT_EQ(db.playcount(currentPlayingRecord, 0), c.after) << c.played;
    }
}

TEST_F(TrackTransitionTest, BreakRowsAndRowsThatAreNoTracks) {
    // A break row next: the break begins and nothing starts.
    onAirWith({100});
    queue.append(-1);
    queue.append(track(100));
    int drawn = queue.drawCount();
    nextsong();
    EXPECT_EQ(neighbours.breaksBegun, 1);
    EXPECT_EQ(queue.cueOffset(), 2);
    EXPECT_FALSE(nextSongInProgress);
    // Each time the cue moves and the transition ends early, the list shows the new next row.
    EXPECT_GT(queue.drawCount(), drawn) << "the list is drawn with the break on air";

    // A break with a trigger is left as the transition goes on, before anything moves the cue
    // position off it: here a row that is no track is passed over and the cue is dirty.
    queue.clear();
    queue.append(-1, {{"serialtrigger", "[T015]"}});
    queue.append(-4);
    queue.append(track(100));
    queue.setCueOffset(1);
    // Rows that are no tracks need no deck; a track next must be on the idle deck.
    window.dirty = [this] {
        return queue.CuedRecord(1) > 0 && queue.CuedRecord(1) != right.dbRecord();
    };
    drawn = queue.drawCount();
    nextsong();  // the category row is passed over and reported; the cue is dirty now
    EXPECT_EQ(neighbours.breaksLeft, 1);
    EXPECT_EQ(queue.cueOffset(), 2);
    EXPECT_GT(queue.drawCount(), drawn) << "the list is drawn past the passed-over row";
    EXPECT_EQ(neighbours.reports.size(), 1);
    EXPECT_EQ(window.postActions, QStringList{SegueCommand::queuedText(0)})
        << "the segue goes on once cued";
}

TEST_F(TrackTransitionTest, AfterABreakTheDeviceIsAnsweredOnce) {
    queue.append(-1, {{"serialtrigger", "[T015]"}});
    queue.append(track(100));
    queue.setCueOffset(1);
    decks.current = &left;
    decks.next = &right;
    cueNext();
    window.dirty = [] { return true; };
    nextsong();  // refused for a dirty cue: the break stays on air
    EXPECT_EQ(neighbours.breaksLeft, 0);
    window.dirty = [] { return false; };
    outputs.players[1].live = true;
    outputs.players[1].fixedPosition = 0.4;
    nextsong();  // the stream on the idle deck buffers: the transition runs again later
    EXPECT_EQ(neighbours.breaksLeft, 1);
    outputs.players[1].fixedPosition = 1.5;
    nextsong();
    EXPECT_EQ(neighbours.breaksLeft, 1);
    EXPECT_EQ(queue.cueOffset(), 2);
    EXPECT_FALSE(breakLeft) << "the next break is left afresh";
}

TEST_F(TrackTransitionTest, CompletionDropsRequestsAndCountsVocalists) {
    onAirWith({100, 100, 100});
    const auto next = queue.CuedRecord(1);
    window.requests = {next, 7, next};
    requestNotes.insert(next, "for Ann");
    db.vocalist(next, 0, "female");
    vocalistCountMale = 2;
    nextsong();
    EXPECT_EQ(window.requests, std::vector<std::int64_t>{7});
    EXPECT_FALSE(requestNotes.contains(next));
    ASSERT_FALSE(window.refills.empty());
    EXPECT_EQ(window.refills.back().first, std::vector<std::int64_t>{7});
    EXPECT_EQ(vocalistCountFemale, 1);
    EXPECT_EQ(vocalistCountMale, 0);

    struct Case {
        const char* vocalist;
        int male, female;
    };
    const Case runs[] = {{"Male", 1, 0}, {"Male", 2, 0}, {"Female", 0, 1}, {"", 0, 0}};
    for (const Case& c : runs) {
        TrackTransitionCompletion::countVocalist(state, QString::fromLatin1(c.vocalist));
        EXPECT_EQ(vocalistCountMale, c.male) << c.vocalist;
        EXPECT_EQ(vocalistCountFemale, c.female) << c.vocalist;
    }
}

// The completion keeps fades and meters going with nine main-loop turns between its steps;
// the requests view is filled again after the turn that follows the removal.
TEST_F(TrackTransitionTest, CompletionTurnsTheMainLoopNineTimes) {
    onAirWith({100, 100, 100});
    window.requests = {queue.CuedRecord(0)};
    const int before = window.mainloops;
    TrackTransitionCompletion::run(ctx, QDateTime());
    EXPECT_EQ(window.mainloops - before, 9);
    ASSERT_EQ(window.refills.size(), 1u);
    EXPECT_TRUE(window.refills[0].first.empty());
    EXPECT_EQ(window.refills[0].second - before, 4);
}

// The play is logged at the moment the track became audible: the one a mixer fade gave, or
// the start of the next deck by the transition itself.
TEST_F(TrackTransitionTest, ThePlayIsLoggedWhenTheTrackWasHeard) {
    onAirWith({100, 100, 100});
    const QDateTime fadeBegan(QDate(2024, 5, 6), QTime(9, 0, 1));
    TrackTransition::nextsong(ctx, true, fadeBegan);
    ASSERT_EQ(neighbours.heard.size(), 1u);
    EXPECT_EQ(neighbours.heard.back(), fadeBegan);

    cueNext();
    const QDateTime before = platform::currentDateTime();
    nextsong();
    ASSERT_EQ(neighbours.heard.size(), 2u);
    EXPECT_GE(neighbours.heard.back(), before);
    EXPECT_LE(neighbours.heard.back(), platform::currentDateTime());
}

TEST_F(TrackTransitionTest, TheLastRowStartsTheNextPlaylistOrTheLoop) {
    onAirWith({100, 100});
    bool looped = false;
    window.loop = [&] { looped = true; };
    loadnext = "Evening";
    window.nextPlaylistLoads = true;
    right.c.dbRecord = queue.CuedRecord(1);
    nextsong();
    EXPECT_EQ(window.loadedPlaylists, QStringList{"Evening"});
    EXPECT_FALSE(looped);

    queue.clear();
    loadnext.clear();
    onAirWith({100, 100});
    nextsong();
    EXPECT_TRUE(looped);
    EXPECT_EQ(right.dbRecord(), 0);
}

TEST_F(TrackTransitionTest, AFailureEndsTheTransitionWithTheMainLoopRunning) {
    UiServicesDouble ui;
    letReporterRun();
    onAirWith({100, 100});
    right.failOnPlay = true;
    nextsong();
    EXPECT_FALSE(nextSongInProgress);
    EXPECT_TRUE(window.mainLoopTimerOn);
    letReporterRun();
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_TRUE(ui.reports[0].line.contains("form1.nextsong"));

    ui.reports.clear();
    right.failOnPlay = false;
    right.nilOnPlay = true;
    nextsong();
    letReporterRun();
    EXPECT_FALSE(nextSongInProgress);
    EXPECT_TRUE(ui.reports.empty());
}

}  // namespace
