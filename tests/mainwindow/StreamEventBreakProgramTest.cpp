// An Insert Break event on the program as main() builds it, while a live stream from Debian's
// Icecast on the loopback waits on the idle deck, started there at its cue, and the
// crossfader stands in the middle, so that the replace warning takes the stream for heard. The
// events pass runs inside the main loop: the question must not open there, where it would
// hold the main loop (the deck on air's time, segues, fades, the events) until somebody
// answered. It comes once nothing else is under way; the stream plays on, uncut and not cued
// again, until the operator's answer; Cancel leaves everything as it was, Replace puts the
// break next. The steps run on a thread of their own, beside the main thread's loops.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "events/EventScheduler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/rules/FormRules.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "playback/myHTMLAudioPlayer.h"
#include "support/LocalIcecast.h"
#include "support/ProgramOpening.h"
#include "support/QuestionBeside.h"
#include "support/ToneStation.h"

namespace {

using probesteps::onMain;
using namespace questionbeside;

class StreamEventBreakProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!server.installed()) GTEST_SKIP() << "icecast2 or ffmpeg is not installed";
        // The stream plays on libvlc's silent output, in real time.
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({QStringLiteral("--aout=adummy")});
        ASSERT_TRUE(server.start()) << server.output().toStdString();
        ASSERT_TRUE(data.isValid());
        w = programopening::openOnTheNullDevice(program, data);
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        if (w) program.finish(0);
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({});
    }

    // A long tone on air, the stream next and waiting on the idle deck, a second tone after it.
    void toneOnAirStreamNext() {
        zuDb& db = zuDbMod::zuData();
        const std::vector<std::int64_t> tones = tonestation::addTones(db, data.path(), 2, 300);
        onAir = tones[0];
        after = tones[1];
        stream = db.newRecord();
        db.UniqueID(stream, 0, QStringLiteral("STREAM-1"));
        db.filepath(stream, 0, server.url());
        db.title(stream, 0, QStringLiteral("Test Stream"));
        db.sortDatabase(-1);
        playlist().insertRows({onAir, stream, after}, 1, std::vector<QString>(3), false);
        w->cueNext(true);
        ASSERT_TRUE(LocalIcecast::runUntil(
            [&] { return w->DeckNext->dbRecord() == onAir && !w->cueNextIsDirty(); }, 20000));
        QTest::mouseClick(w->play(), Qt::LeftButton);
        ASSERT_TRUE(LocalIcecast::runUntil(
            [&] {
                return w->DeckCurrent->dbRecord() == onAir && w->DeckCurrent->playing &&
                       !w->nextSongInProgress && w->DeckNext->dbRecord() == stream && streamPlays();
            },
            30000))
            << "the stream does not wait on the idle deck";
        w->mixlevel = 128;
    }

    // An enabled "Insert Break" row at `time`; the events run on the scheduler's clock `now`.
    void breakAt(const QString& time) {
        events::EventRow row;
        row.enabled = true;
        row.time = time;
        row.event = QStringLiteral("Insert Break");
        w->eventEngine().scheduler().list().rows().push_back(row);
    }
    void setNow(QTime time) {
        onMain([&] { now = QDateTime(now.date(), time); });
    }

    ZuList& playlist() const { return *w->cPlaylist()->list(); }
    MyPlayer* idlePlayer() const { return avengine::host().player(w->DeckNext->Channel); }
    // The stream plays on the idle deck: its deck started, its player's time running.
    bool streamPlays() const {
        MyPlayer* p = idlePlayer();
        return w->DeckNext->dbRecord() == stream && w->DeckNext->playing && p &&
               p->GetPosition() > 0;
    }
    // Read on the main thread from the steps' thread.
    double onAirPosition() {
        return onMain([&] { return w->movieticks; });
    }
    double streamPosition() {
        return onMain([&] { return idlePlayer() ? idlePlayer()->GetPosition() : -1.0; });
    }
    std::vector<std::int64_t> upcoming() {
        return onMain([&] {
            std::vector<std::int64_t> rows;
            for (int p = 1; p <= playlist().cueCount(); ++p)
                rows.push_back(playlist().CuedRecord(p));
            return rows;
        });
    }

    LocalIcecast server;
    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* w = nullptr;
    std::int64_t onAir = 0, stream = 0, after = 0;
    QDateTime now{QDate(2026, 12, 14), QTime(9, 59, 59)};
};

TEST_F(StreamEventBreakProgram,
       TheQuestionWaitsOutsideTheMainLoopAndTheStreamPlaysOnUntilAnswered) {
    toneOnAirStreamNext();
    events::EventScheduler& scheduler = w->eventEngine().scheduler();
    scheduler.setClockForTesting([this] { return now; });
    breakAt(QStringLiteral("10:00"));
    breakAt(QStringLiteral("10:01"));
    w->rules().setEventsEnable(true);
    const QString warning = w->DeckNext->isLeftController()
                                ? TR::TRWarning_TheLeftDeckIsPlaying_()
                                : TR::TRWarning_TheRightDeckIsPlaying_();

    ASSERT_TRUE(runBeside([&] {
        setNow(QTime(10, 0, 0));
        ASSERT_TRUE(pollUntil([&] { return alertText().contains(warning); }, 15000))
            << "no question came: " << alertText().toStdString();
        const double from = onAirPosition();
        const double streamFrom = streamPosition();
        EXPECT_TRUE(pollUntil([&] { return onAirPosition() > from + 1.5; }, 60000))
            << "the main loop stood still under the question";
        EXPECT_TRUE(onMain([&] { return streamPlays(); }));
        EXPECT_EQ(upcoming(), (std::vector<std::int64_t>{stream, after}));

        // Cancel: no break, and the stream is neither cut nor cued again. A stream opened
        // again starts over; a cue asked for it shows as cue work until the deck has changed.
        ASSERT_TRUE(clickAlert(TR::TRCancel()));
        double streamAt = streamPosition();
        bool startedOver = false;
        EXPECT_TRUE(pollUntil(
            [&] {
                const double at = streamPosition();
                startedOver = startedOver || at < streamAt - 0.5;
                streamAt = at;
                return at > streamFrom + 3 && onMain([&] { return !w->cueNextIsDirty(); });
            },
            60000))
            << "the stream stands at " << streamAt;
        EXPECT_FALSE(startedOver) << "the kept stream was opened again";
        EXPECT_EQ(upcoming(), (std::vector<std::int64_t>{stream, after}));
        EXPECT_TRUE(onMain([&] { return streamPlays(); }));
        EXPECT_TRUE(alertText().isEmpty()) << "asked twice";

        // Replace: the break is next, before the stream, which stops on the idle deck.
        setNow(QTime(10, 1, 0));
        ASSERT_TRUE(pollUntil([&] { return alertText().contains(warning); }, 15000));
        EXPECT_TRUE(onMain([&] { return streamPlays(); }));
        ASSERT_TRUE(clickAlert(TR::TRReplace()));
        EXPECT_TRUE(pollUntil([&] {
            return upcoming() == std::vector<std::int64_t>{-1, stream, after};
        })) << "the break is not next";
        EXPECT_TRUE(pollUntil([&] { return !onMain([&] { return streamPlays(); }); }))
            << "the stream the operator let go plays on";
        EXPECT_TRUE(alertText().isEmpty());
    }));
    EXPECT_EQ(w->DeckCurrent->dbRecord(), onAir) << "the tone on air was cut";
}

}  // namespace
