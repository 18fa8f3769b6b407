// Streams whose open fails, on the program as main() builds it, with libvlc's silent output:
// an address nothing listens on, a server that answers 404, a host name no server has and a
// page that is no sound. Cued as the next row, each is passed over at its cue, told once in
// the report window and the day's log, and the row after it waits cued, so that the segue goes
// on with no wait; started by the transition itself (an event's interrupting insert), the
// wait for its buffer ends as soon as its open fails and the row after it goes on air. A
// stream slow to connect keeps the wait with the track on air playing under it, and goes on
// air once it plays; one that then fails goes the way of a stream that failed at once, also
// when the wait's Cancel had put it on air. A deck the operator starts on a refused stream
// stands cued and tells why, and so does the preview. No stream that failed is ever logged as
// played.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "../playback/AVEngineTestSupport.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "events/EventScheduler.h"
#include "library/events/EventFlags.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/rules/FormRules.h"
#include "playback/AVEngine.h"
#include "playback/myHTMLAudioPlayer.h"
#include "support/AnsweringAlert.h"
#include "support/ButtonPress.h"
#include "support/PlayLogLines.h"
#include "support/ProgramOpening.h"
#include "support/StreamServer.h"
#include "support/ThemedButtons.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"
#include "tools/wait1.h"

namespace {

// The discard port: nothing serves it, and a connection to it is refused.
const QString kRefused = QStringLiteral("http://127.0.0.1:9/live");
const QString kNoSuchHost = QStringLiteral("http://no-such-station.invalid/live");

class StreamOpenFailsProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({QStringLiteral("--aout=adummy")});
        ASSERT_TRUE(data.isValid());
        w = programopening::openOnTheNullDevice(program, data);
        ASSERT_NE(w, nullptr);
        tones = tonestation::addTones(zuDbMod::zuData(), data.path(), 4, 300);
        // Every look at what is on air and at the wait: a stream that failed never goes on
        // air, and a wait never opens for one that failed at its cue.
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (w->DeckCurrent && w->DeckCurrent->playing &&
                avengine::host().liveStream(w->DeckCurrent->Channel))
                streamOnAir = w->DeckCurrent->dbRecord();
            waitShown = waitShown || buffering();
        });
        watch.start(5);
    }
    void TearDown() override {
        watch.stop();
        if (w) program.finish(0);
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({});
    }

    std::int64_t streamRow(const QString& url) {
        zuDb& db = zuDbMod::zuData();
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, db.generateNewUniqueID());
        db.filepath(r, 0, url);
        db.title(r, 0, QStringLiteral("Stream ") + QString::number(r));
        db.sortDatabase(-1);
        return r;
    }
    ZuList& playlist() { return *w->cPlaylist()->list(); }
    void queue(const std::vector<std::int64_t>& rows) {
        for (const std::int64_t r : rows) playlist().addRow(r, false);
        w->cueNext(true);
    }
    bool buffering() {
        return w->nextSongInProgress && w->BufferStreamTimer()->mode() != Timer::Off;
    }
    bool onAir(std::int64_t record) {
        return w->DeckCurrent->dbRecord() == record && w->DeckCurrent->playing &&
               !w->nextSongInProgress;
    }
    bool cuedNext(std::int64_t record) {
        return w->DeckNext->dbRecord() == record && !w->cueNextIsDirty();
    }
    void press(QWidget* button) { pressOnceEnabled(button); }
    // The first tone on air from the Play button, `next` waiting cued after it.
    void firstToneOnAir(std::int64_t next) {
        press(w->play());
        ASSERT_TRUE(waitUntil([&] { return onAir(tones[0]) && cuedNext(next); }, 30000))
            << report().toStdString();
    }
    static QString report() { return report1::instance().text(); }
    static QString told(const QString& url) {
        return TR::TRErrorOpeningURLStream() + QStringLiteral(": ") + url;
    }
    // The report window tells of the address once, the day's log has its line, and nothing
    // of the stream was logged as played.
    void toldOnce(const QString& url, std::int64_t stream) {
        EXPECT_EQ(report().count(told(url)), 1) << report().toStdString();
        EXPECT_TRUE(waitUntil(
            [&] { return playLogHas(TR::TRError() + QStringLiteral(": ") + url); }, 30000))
            << url.toStdString();
        for (const PlayLog::Entry& e : PlayLog::instance().queue())
            EXPECT_NE(e.record, stream) << url.toStdString() << " was logged as played";
        EXPECT_NE(streamOnAir, stream) << url.toStdString() << " went on air";
    }

    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* w = nullptr;
    std::vector<std::int64_t> tones;
    QTimer watch;
    std::int64_t streamOnAir = 0;
    bool waitShown = false;
};

// Each kind of failed open between two tones, and two in a row: the row after is cued while
// the tone before plays, and the Segue goes straight on to it.
TEST_F(StreamOpenFailsProgram, AStreamThatCannotOpenIsPassedOverAtItsCue) {
    StreamServer missing("<html>No such mount</html>", "text/html", "404 Not Found");
    StreamServer page("<html><body>Our station</body></html>", "text/html");
    struct Case {
        const char* kind;
        QString url;
    };
    const std::vector<Case> cases{{"refused", kRefused},
                                  {"404", missing.url(QStringLiteral("live"))},
                                  {"no such host", kNoSuchHost},
                                  {"a page, no sound", page.url(QStringLiteral("index.html"))}};
    std::vector<std::int64_t> streams;
    for (const Case& c : cases) streams.push_back(streamRow(c.url));
    // Tone 0, refused, tone 1, 404, tone 2, no such host, the page, tone 3.
    queue({tones[0], streams[0], tones[1], streams[1], tones[2], streams[2], streams[3], tones[3]});
    ASSERT_NO_FATAL_FAILURE(firstToneOnAir(tones[1]));
    for (const std::int64_t tone : {tones[1], tones[2], tones[3]}) {
        ASSERT_TRUE(waitUntil([&] { return cuedNext(tone); }, 30000)) << report().toStdString();
        w->segway_click();
        EXPECT_TRUE(waitUntil([&] { return onAir(tone); }, 20000)) << report().toStdString();
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].kind);
        toldOnce(cases[i].url, streams[i]);
    }
    EXPECT_FALSE(waitShown) << "a transition waited for a stream that had failed";
}

// An event's interrupting insert of a refused stream: the segue starts the stream itself and
// waits for its buffer; the failed open ends the wait, and the row after goes on air.
TEST_F(StreamOpenFailsProgram, AnInsertedStreamThatFailsInTheWaitForItsBufferIsPassedOver) {
    queue({tones[0], tones[1]});
    ASSERT_NO_FATAL_FAILURE(firstToneOnAir(tones[1]));
    events::EventScheduler& scheduler = w->eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(9, 59, 59));
    scheduler.setClockForTesting([&] { return now; });
    events::EventRow row;
    row.time = QStringLiteral("10:00");
    row.event = QStringLiteral("Insert URL: ") + kRefused;
    row.options = events::kInterruptGlyph;
    scheduler.list().rows().push_back(row);
    w->rules().setEventsEnable(true);
    now = QDateTime(now.date(), QTime(10, 0, 0));
    EXPECT_TRUE(waitUntil([&] { return onAir(tones[1]); }, 30000)) << report().toStdString();
    EXPECT_FALSE(wait1::instance().isActive || buffering());
    std::int64_t stream = 0;
    zuDb& db = zuDbMod::zuData();
    for (std::int64_t r = 1; r <= db.recordCount(); ++r)
        if (db.filepath(r, 0) == kRefused) stream = r;
    ASSERT_GT(stream, 0) << "the event made no record of the address";
    toldOnce(kRefused, stream);
}

// A stream whose server takes the request and is slow to answer: the segue waits for its
// buffer while the tone on air plays on; the answer then decides. An error passes the stream
// over for the row after it, which goes on air once, whoever asked for the segue (the end of
// the tone on air here), and the row after that waits its turn; sound puts the stream on air.
TEST_F(StreamOpenFailsProgram, AStreamSlowToConnectKeepsTheWaitUntilItsAnswer) {
    QFile wav(QDir(data.path()).filePath(QStringLiteral("tone0.wav")));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray sound = wav.readAll();
    const auto waitsWithTheToneOnAir = [&](StreamServer& server) {
        const std::int64_t tone = w->DeckCurrent->dbRecord();
        ASSERT_TRUE(waitUntil([&] { return buffering() && wait1::instance().isActive; }, 30000));
        const double heard = w->movieticks;
        EXPECT_TRUE(waitUntil([&] { return w->movieticks > heard + 1.5; }, 20000))
            << "the track on air plays on under the wait";
        EXPECT_TRUE(w->DeckCurrent->dbRecord() == tone && w->DeckCurrent->playing);
        EXPECT_GT(server.waiting(), 0);
    };

    StreamServer failing(sound, "audio/wav");
    failing.hold();
    const QString url = failing.url(QStringLiteral("live"));
    const std::int64_t stream = streamRow(url);
    zuDbMod::zuData().segueTime(tones[0], 0, QStringLiteral("00:06.00"));
    queue({tones[0], stream, tones[1], tones[2]});
    ASSERT_NO_FATAL_FAILURE(firstToneOnAir(stream));
    ASSERT_NO_FATAL_FAILURE(waitsWithTheToneOnAir(failing));
    failing.letGo("404 Not Found");
    EXPECT_TRUE(waitUntil([&] { return onAir(tones[1]); }, 30000)) << report().toStdString();
    EXPECT_FALSE(buffering() || wait1::instance().isActive);
    toldOnce(url, stream);
    const int segues = w->segueCount;
    ASSERT_TRUE(waitUntil(
        [&] { return cuedNext(tones[2]) && w->cueNextPostAction.isEmpty() && w->cueNextStep == 0; },
        30000));
    EXPECT_EQ(w->segueCount, segues) << "a second segue came after the one the failure let through";
    EXPECT_TRUE(onAir(tones[1]));

    StreamServer slow(sound, "audio/wav");
    slow.hold();
    const std::int64_t live = streamRow(slow.url(QStringLiteral("live")));
    queue({live});
    w->segway_click();
    ASSERT_TRUE(waitUntil([&] { return onAir(tones[2]) && cuedNext(live); }, 30000));
    w->segway_click();
    ASSERT_NO_FATAL_FAILURE(waitsWithTheToneOnAir(slow));
    slow.letGo();
    EXPECT_TRUE(waitUntil([&] { return onAir(live); }, 30000)) << report().toStdString();
    EXPECT_FALSE(buffering() || wait1::instance().isActive);
}

// The wait's Cancel puts the stream on air while it still connects; when its open then fails
// the playlist goes on past it at once, told once. The Cancel answered that wait alone: the
// next stream slow to connect is waited for again.
TEST_F(StreamOpenFailsProgram, AStreamPutOnAirByCancelThatThenFailsIsPassedOver) {
    StreamServer slow("<html>gone</html>", "text/html");
    slow.hold();
    const std::int64_t stream = streamRow(slow.url(QStringLiteral("live")));
    queue({tones[0], stream, tones[1]});
    ASSERT_NO_FATAL_FAILURE(firstToneOnAir(stream));
    ASSERT_TRUE(waitUntil([&] { return slow.waiting() > 0; }, 20000));
    w->segway_click();
    ASSERT_TRUE(waitUntil([&] { return buffering() && wait1::instance().isActive; }, 20000));
    ThemedButtons::click(wait1::instance().waitcancel());
    ASSERT_TRUE(waitUntil([&] { return onAir(stream); }, 20000)) << "Cancel puts it on air";
    slow.letGo("503 Service Unavailable");
    EXPECT_TRUE(waitUntil([&] { return onAir(tones[1]); }, 20000)) << report().toStdString();
    EXPECT_EQ(report().count(told(slow.url(QStringLiteral("live")))), 1) << report().toStdString();
    for (const PlayLog::Entry& e : PlayLog::instance().queue()) EXPECT_NE(e.record, stream);

    StreamServer later("<html>later</html>", "text/html");
    later.hold();
    const std::int64_t next = streamRow(later.url(QStringLiteral("live")));
    queue({next});
    ASSERT_TRUE(waitUntil([&] { return cuedNext(next) && later.waiting() > 0; }, 20000));
    w->segway_click();
    EXPECT_TRUE(waitUntil([&] { return buffering() && wait1::instance().isActive; }, 20000))
        << "the next slow stream is waited for";
    EXPECT_FALSE(onAir(next));
}

// A refused stream started by the operator's own hand, away from the playlist: on the left
// deck (loaded there and its Play pressed, the playlist stopped) the deck stands cued, and in
// the preview (its row selected in the library, the Preview button pressed) the preview
// stops; each tells once which stream did not open.
TEST_F(StreamOpenFailsProgram, AStreamStartedByHandThatIsRefusedStandsAndTells) {
    const std::int64_t stream = streamRow(kRefused);
    struct Road {
        const char* name;
        std::function<void()> start;
        std::function<bool()> stands;
    };
    Controler& deck = *w->ControllerLeft;
    const std::vector<Road> roads{
        {"the left deck's Play",
         [&] {
             deck.Load(stream);
             ASSERT_EQ(deck.dbRecord(), stream);
             press(deck.playbutt);
         },
         [&] { return !deck.playing && deck.cuebutt->value(); }},
        {"the Preview button",
         [&] {
             w->displaysongs(true);
             ZuList& list = *w->cLibrary()->list();
             ASSERT_TRUE(waitUntil([&] { return list.listCount >= 1; }, 30000));
             for (int row = 1; row <= list.listCount; ++row)
                 if (list.recordAt(row) == stream) list.listIndex(true, row - list.cueOffset);
             w->multiSelectList = &list;
             w->currentSelectedRecord = stream;
             emit w->previewbutt()->MouseUp();
             ASSERT_TRUE(w->previewRecord == stream || !w->previewbutt()->value());
         },
         [&] { return w->eplay == 0 && w->previewRecord == 0; }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        AnsweringAlert alert;
        const ScopedSeam<encodedecode::AlertService> alerts(&alert);
        ASSERT_NO_FATAL_FAILURE(road.start());
        EXPECT_TRUE(waitUntil([&] { return !alert.shown.isEmpty(); }, 20000));
        EXPECT_TRUE(waitUntil(road.stands, 30000));
        EXPECT_EQ(alert.shown.size(), 1) << alert.shown.join(u'|').toStdString();
        EXPECT_TRUE(alert.shown.join(u'|').contains(kRefused))
            << alert.shown.join(u'|').toStdString();
    }
}

}  // namespace
