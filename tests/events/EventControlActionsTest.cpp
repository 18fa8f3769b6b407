// The switching and fitting actions, each run by the scheduler on the test's clock: Adjust
// Volume ramps the master volume (its steps driven one tick at a time), Mic Play-Thru
// switches the microphone and the playlist, Net Logging and Rules their check boxes, Import
// starts its imports, and Backtime fits the top of the hour with a library track.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "EventsSchedulerSupport.h"
#include "controls/ZuListServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

using eventstest::SchedulerControls;
using eventstest::SchedulerWorld;

namespace {

// Runs the row at 10:00, then the volume ramp's timer steps until it ends.
void runAtTen(SchedulerWorld& world, const QString& event) {
    world.row(QStringLiteral("10:00"), event);
    world.at(QTime(10, 0, 0));
    // The test stands in for the ramp's timer and steps until step() returns false. The bound of
    // 200 lets a ramp that does not end fail its case instead of hanging; the longest one here, 0
    // to 189, has 48 values.
    for (int tick = 0; tick < 200 && world.scheduler.controlActions().ramp().step(); ++tick) {
    }
}

// The levels a volume ramp is expected to set: the start itself, then moves of 4 that stop before
// passing the target. From 0 to 189 the last value is 188; from 300 to 258 it is 260. Equal ends
// give one value, so a ramp that must not run is checked with an empty list instead.
std::vector<int> ramp(int from, int to) {
    std::vector<int> steps;
    for (int v = from; from > to ? v >= to : v <= to; v += from > to ? -4 : 4) steps.push_back(v);
    return steps;
}

}  // namespace

TEST(EventControlActions, EachActionWorksThroughItsControl) {
    QTemporaryDir folder;
    const QString path = folder.path();
    // Each case sets up the fake controls, runs one event text at 10:00 and checks what the
    // controls recorded. The event text is the whole input, so the table also fixes which wordings
    // are understood.
    const struct Case {
        const char* name;
        QString event;
        // May be left empty when the controls' starting state will do.
        std::function<void(SchedulerControls&)> before;
        std::function<void(const SchedulerControls&)> expect;
    } cases[] = {
        {"volume up to 50%", "Adjust Volume: 50%", [](auto& c) { c.volume = 0; },
         [](const auto& c) { EXPECT_EQ(c.volumeSteps, ramp(0, 189)); }},
        {"volume down to 80% from a fraction", "Adjust Volume: 80%",
         [](auto& c) { c.volume = 300.7; },
         [](const auto& c) { EXPECT_EQ(c.volumeSteps, ramp(300, 258)); }},
        {"volume already there", "Adjust Volume: 100%", [](auto& c) { c.volume = 298; },
         [](const auto& c) { EXPECT_TRUE(c.volumeSteps.empty()); }},
        {"no level keeps the volume", "Adjust Volume: loud", [](auto& c) { c.volume = 200; },
         [](const auto& c) {
             // A text without a number must not be read as level 0: no step is taken, and the
             // event leaves one line in the play log instead.
             EXPECT_TRUE(c.volumeSteps.empty());
             EXPECT_EQ(c.playLog.size(), 1);
         }},
        {"mic on and start", "Mic Play-Thru: On and Start Playlist",
         [](auto& c) { c.started = false; },
         [](const auto& c) {
             // The order matters as well as the result: the playlist is cued and started first,
             // and the microphone is switched last.
             EXPECT_EQ(c.done, (QStringList{"cue", "start", "mic"}));
             EXPECT_TRUE(c.mic);
         }},
        {"start while running, mic already on", "Mic Play-Thru: On and Start Playlist",
         [](auto& c) { c.mic = true; }, [](const auto& c) { EXPECT_TRUE(c.done.isEmpty()); }},
        {"mic off and stop", "Mic Play-Thru: Off and Stop Playlist", [](auto& c) { c.mic = true; },
         [](const auto& c) {
             // Stopping follows the same order, with the microphone switched after the playlist
             // has stopped.
             EXPECT_EQ(c.done, (QStringList{"cue", "stop", "mic"}));
         }},
        {"toggle", "Mic Play-Thru: Toggle", [](auto& c) { c.mic = true; },
         [](const auto& c) { EXPECT_FALSE(c.mic); }},
        {"start only", "Mic Play-Thru:  and Start Playlist", [](auto& c) { c.started = false; },
         [](const auto& c) {
             // With neither On, Off nor Toggle in the text, the microphone is left alone and no
             // "mic" entry appears.
             EXPECT_EQ(c.done, (QStringList{"cue", "start"}));
         }},
        // Keywords count anywhere, inside other words too, "On" before "Off".
        {"a hand-written on inside a word",
         "Mic Play-Thru: Montreal Off",
         {},
         [](const auto& c) { EXPECT_TRUE(c.mic); }},
        {"rules named inside a word",
         "Rules for the Conference",
         {},
         [](const auto& c) { EXPECT_EQ(c.rules, true); }},
        {"net logging on",
         "Net Logging: URL On",
         {},
         [](const auto& c) { EXPECT_EQ(c.serverLogging, true); }},
        {"net logging off",
         "Net Logging: Shout Off",
         {},
         [](const auto& c) { EXPECT_EQ(c.serverLogging, false); }},
        {"rules on", "Rules On", {}, [](const auto& c) { EXPECT_EQ(c.rules, true); }},
        {"rules off", "Rules Off", {}, [](const auto& c) { EXPECT_EQ(c.rules, false); }},
        {"rules without a word", "Rules", {}, [](const auto& c) { EXPECT_FALSE(c.rules); }},
        {"import a folder into a category",
         QStringLiteral("Import to Category \u201CJazz\u201D from Path: ") + path,
         {},
         [path](const auto& c) {
             // The path is the temporary folder, which exists while the table runs, so the import
             // is accepted; the category comes from between the curly quotes.
             EXPECT_EQ(c.done, QStringList{QStringLiteral("folder %1 into Jazz").arg(path)});
         }},
        {"import from a missing folder",
         "Import Path: /no/such/folder",
         {},
         [](const auto& c) {
             // A missing folder must be caught before an import starts, and it goes to the play
             // log, not to the reports that the loop below expects to be empty.
             EXPECT_TRUE(c.done.isEmpty());
             EXPECT_EQ(c.playLog,
                       QStringList{QStringLiteral("Events: Import Path missing or invalid")});
         }},
        {"import the media library",
         "Import to Category \u201CNew\u201D from Music Library",
         {},
         [](const auto& c) { EXPECT_EQ(c.done, QStringList{"media library into New"}); }},
        {"an older row importing the media library by its search",
         "Import to Category \u201CNew\u201D from iTunes Spotlight",
         {},
         [](const auto& c) { EXPECT_EQ(c.done, QStringList{"media library into New"}); }},
    };
    for (const Case& c : cases) {
        // Names the case in every failure below, including those raised inside its lambdas.
        SCOPED_TRACE(c.name);
        SchedulerWorld world;
        // Calling an empty std::function throws, so cases without a setup are skipped here.
        if (c.before) c.before(world.controls);
        runAtTen(world, c.event);
        c.expect(world.controls);
        // Whatever the action did, the pass has to release its guard, or later passes would be
        // held up.
        EXPECT_FALSE(world.scheduler.guardSet());
        EXPECT_TRUE(world.playout.reports.isEmpty())
            << world.playout.reports.join(' ').toStdString();
    }
}

// An Adjust Volume ramp whose level the operator (or another command) set meanwhile ends
// there: its next step does not take the level back.
TEST(EventControlActions, AVolumeRampEndsWhereAnotherCommandSetTheLevel) {
    SchedulerWorld world;
    world.controls.volume = 0;
    world.row(QStringLiteral("10:00"), QStringLiteral("Adjust Volume: 50%"));
    world.at(QTime(10, 0, 0));
    // The ramp is stepped by hand here, so that the level can be changed between two steps.
    events::VolumeRamp& ramp = world.scheduler.controlActions().ramp();
    ramp.step();
    // The ramp has set 0 and then 4. A level of 250 is not one it set, which is how the next step
    // can tell that something else took over.
    world.controls.volume = 250;
    EXPECT_FALSE(ramp.step());
    EXPECT_EQ(world.controls.volume, 250);
    // The refused step must leave no trace: neither a value near 4 nor one moving from 250 toward
    // the target is added.
    EXPECT_EQ(world.controls.volumeSteps, (std::vector<int>{0, 4}));
}

namespace {

// A library of tracks with lengths and files, and a stopped playlist of some of them.
struct BacktimeWorld : SchedulerWorld {
    // The library is reached through a global, so it has to be installed before the first track is
    // added, and the playlist is pointed at the same standard library.
    BacktimeWorld() {
        zuDbMod::setZuData(std::make_unique<zuDb>());
        playout.list.library = &ZuListLibrary::standard();
    }
    // Takes the global library away again, so that the next test does not find this one's tracks.
    ~BacktimeWorld() { zuDbMod::setZuData(nullptr); }
    // Adds a track with a title, a length and a file, and returns its record for use in the
    // playlist. The length is stored as minutes and seconds: 530 becomes "08:50.00".
    std::int64_t track(const QString& title, int seconds) {
        zuDb& db = zuDbMod::zuData();
        const auto record = db.newRecord();
        db.title(record, 0, title);
        db.segueTime(record, 0,
                     QStringLiteral("%1:%2.00")
                         .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                         .arg(seconds % 60, 2, 10, QLatin1Char('0')));
        const QString file = folder.filePath(title + QStringLiteral(".mp3"));
        // Creates an empty file, closed at the end of this statement, so that the stored path
        // leads to something that exists.
        QFile(file).open(QIODevice::WriteOnly);
        db.filepath(record, 0, file);
        return record;
    }
    // Call this after the last track is added, since it sorts the library before filling the
    // playlist. Record 1 becomes the playing row, which is why both tests create "Playing" first.
    void queue(const std::vector<std::int64_t>& upcoming) {
        zuDbMod::zuData().sortDatabase(-1);
        playout.setRows(1, upcoming);
    }
    QTemporaryDir folder;
};

}  // namespace

TEST(EventControlActions, BacktimeShortensTheTrackThatStraddlesTheHour) {
    BacktimeWorld world;
    world.track(QStringLiteral("Playing"), 100);
    const auto first = world.track(QStringLiteral("First"), 270);
    const auto straddling = world.track(QStringLiteral("Straddling"), 530);
    const auto last = world.track(QStringLiteral("Last"), 200);
    // A decoy beyond the wanted length: at 600 s it is even longer than the track to be replaced.
    world.track(QStringLiteral("Too long"), 600);
    const auto fits = world.track(QStringLiteral("Fits"), 445);
    world.queue({first, straddling, last});
    // Positions start at 10:48:10, 10:52:40 and 11:01:30: the hour falls 90 s into the
    // straddling track, which is to be 440 s long.
    world.now = QDateTime(world.now.date(), QTime(10, 48, 9));
    // The clock stands one second earlier, so the event comes due on the next tick. From 10:52:40
    // to 11:00:00 is 440 s, while the straddling track runs 530 s and ends 90 s past the hour.
    world.row(QStringLiteral("10:48:10"), QStringLiteral("Backtime"));
    world.at(QTime(10, 48, 10));
    // Only the middle record changes. The replacement runs 445 s, 5 s more than wanted, so an
    // exact length is not required.
    EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{first, fits, last}));
    ASSERT_EQ(world.controls.debug.size(), 6);
    EXPECT_EQ(world.controls.debug[0], QStringLiteral("tracks: 2"));
    // The 90 s overrun written in minutes.
    EXPECT_EQ(world.controls.debug[2], QStringLiteral("difference 1: 1.5"));
    EXPECT_EQ(world.controls.debug[4], QStringLiteral("DIF #1 used: Straddling"));
}

TEST(EventControlActions, BacktimeNeverReplacesThePlayingTrack) {
    BacktimeWorld world;
    const auto playing = world.track(QStringLiteral("Playing"), 100);
    const auto straddling = world.track(QStringLiteral("Straddling"), 600);
    world.track(QStringLiteral("Would fit"), 660);
    // The playing record is also queued again as the last row, so an unchanged result still has
    // two waiting records.
    world.queue({straddling, playing});
    // Position 2 starts at 11:08:00, far past the hour: the track before the straddling one,
    // the playing row, would be the one to lengthen.
    world.now = QDateTime(world.now.date(), QTime(10, 57, 59));
    // The first waiting track would run from 10:58:00 to 11:08:00. The hour is 120 s after its
    // start but 480 s before its end, so here the start is the nearer side; in the test above it
    // was the end.
    world.row(QStringLiteral("10:58"), QStringLiteral("Backtime"));
    world.at(QTime(10, 58, 0));
    EXPECT_EQ(world.playout.list.CuedRecord(0), 1);
    EXPECT_EQ(world.playout.upcoming(), (std::vector<std::int64_t>{straddling, playing}));
    // The log shows that the second choice was taken and fell on the playing row, so the unchanged
    // list comes from sparing that row, not from finding nothing to do. value() gives an empty
    // string if the entry is absent, so a short log fails the check without an invalid read.
    EXPECT_EQ(world.controls.debug.value(4), QStringLiteral("DIF #2 used: Playing"));
}
