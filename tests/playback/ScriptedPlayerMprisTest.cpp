// The scripted player against a real desktop player: VLC with its bus control, on a session
// bus of the test's own, sound to VLC's own silent output (it plays in real time). A track
// opened through the player is really played: its position advances in VLC, pauses, seeks
// and ends with its document. The open returns before VLC has come up: what is asked
// meanwhile is made once it has, and a file it cannot open ends as a track that did not
// open. Skipped when VLC is not installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "AVEngineTestSupport.h"
#include "ScriptedPlayerSupport.h"
#include "VlcScriptPlayers.h"
#include "platform/AudioTestWav.h"
#include "platform/TickClock.h"
#include "playback/ASSPlayer.h"
#include "support/AsUnprivilegedUser.h"
#include "support/PrivateBus.h"
#include "support/WaitUntil.h"

namespace {

class ScriptedPlayerOnVlc : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!vlc.whyNot.isEmpty()) GTEST_SKIP() << vlc.whyNot.toStdString();
        const QString why = bus.useAsSessionBus();
        if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
        if (!AsUnprivilegedUser::openToOthers(dir.path()))
            GTEST_SKIP() << "the temporary folder's parents are closed to other users";
        QDir(dir.path()).mkpath(QStringLiteral("Apple Music"));
        ASSERT_TRUE(audiotest::writeSine(dir.filePath(QStringLiteral("tone.wav")), 440, 0.5f, 8));
        ASSERT_TRUE(audiotest::writeSine(dir.filePath(QStringLiteral("Apple Music/sub.m4p")), 440,
                                         0.5f, 8));
        QFile junk(dir.filePath(QStringLiteral("junk.m4p")));  // nothing VLC can play
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(64 * 1024, '\x5a'));
        junk.close();
        QFile::setPermissions(junk.fileName(), QFileDevice::Permissions(0x4444));
        services.length = 8;
    }
    QFileInfo file(const char* name) const {
        return QFileInfo(dir.filePath(QString::fromUtf8(name)));
    }
    // The position as the player reads it when it next asks VLC.
    double positionNow(MyPlayer& p) {
        clock.advance(31);
        return p.GetPosition();
    }
    // Counts the passes of the event loop from now on.
    void countPasses() {
        QObject::connect(&pass, &QTimer::timeout, [this] { ++passes; });
        pass.start(0);
    }

    PrivateBus bus{PrivateBus::Users::Everyone};
    QTemporaryDir dir;
    VlcScriptPlayers vlc{dir.path()};
    TestSettings settings;
    FakeHostServices services;
    FakeScriptedHost host;
    ScopedSeam<ASSPlayerHost> hosted{&host};
    platform::ManualTickClock clock{1000};
    QTimer pass;
    int passes = 0;
};

TEST_F(ScriptedPlayerOnVlc, ADocumentPlaysPausesSeeksAndCloses) {
    ASSPlayerSingleton ass;
    ASSPlayer deck(&ass, 0);
    deck.OpenFile(file("tone.wav"), 3, false);
    ASSERT_FALSE(ass.myQTDoc[0].isEmpty());
    ASSERT_NE(ass.myQTDoc[0], QStringLiteral("1")) << host.report.toStdString();
    auto* script = dynamic_cast<MprisPlayerScript*>(ass.script());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->openDocuments(), 1);
    EXPECT_NEAR(deck.GetDuration(), 8.0, 0.05);
    EXPECT_FALSE(deck.isPlaying());

    deck.Play();
    EXPECT_TRUE(deck.isPlaying());
    ASSERT_TRUE(waitUntil([&] { return positionNow(deck) > 0.5; }, 30000))
        << host.report.toStdString();
    deck.Stop();
    // Asked of VLC itself, the position stands once VLC has taken the pause, however late a
    // busy machine lets it.
    ass.playing[0] = true;
    double at = 0;
    EXPECT_TRUE(waitUntilStill([&] { return positionNow(deck); }, at, 0.05))
        << "VLC's position still moves: " << at;
    ass.playing[0] = false;

    deck.SetPosition(5.0);
    ass.playing[0] = true;
    EXPECT_TRUE(waitUntil([&] { return std::abs(positionNow(deck) - 5.0) < 0.3; }));
    ass.playing[0] = false;
    deck.setVolume(128);

    deck.setClose();
    EXPECT_TRUE(waitUntil([&] { return script->openDocuments() == 0; }, 30000));
    EXPECT_TRUE(host.lines.empty()) << host.report.toStdString();
}

// The open neither waits for VLC nor runs the event loop itself: the document is still
// loading when it returns. The seek, volume and start asked meanwhile are made once it has
// loaded, and VLC's own length comes later (the file's length serves until then).
TEST_F(ScriptedPlayerOnVlc, TheOpenReturnsAtOnceAndWhatIsAskedWhileItLoadsIsMadeLater) {
    services.length = 30;  // the file's length as the library measures it
    ASSPlayerSingleton ass;
    ASSPlayer deck(&ass, 0);
    countPasses();
    deck.OpenFile(file("tone.wav"), 3, false);
    auto* script = dynamic_cast<MprisPlayerScript*>(ass.script());
    ASSERT_NE(script, nullptr);
    const QString doc = ass.myQTDoc[0];
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_FALSE(script->documentReady(doc));
    EXPECT_EQ(passes, 0);
    EXPECT_DOUBLE_EQ(deck.GetDuration(), 30.0);
    deck.SetPosition(5.0);
    deck.setVolume(200);
    deck.Play();
    EXPECT_DOUBLE_EQ(deck.GetPosition(), 5.0);

    ASSERT_TRUE(waitUntil([&] { return script->documentReady(doc); }, 30000))
        << host.report.toStdString();
    EXPECT_GT(passes, 0);  // the main loop ran while VLC loaded the file
    ASSERT_TRUE(waitUntil([&] { return positionNow(deck) > 5.2; }, 30000))
        << host.report.toStdString();
    clock.advance(3600);  // the next fresh reading asks VLC
    EXPECT_NEAR(deck.GetDuration(), 8.0, 0.05);
    deck.Stop();
    deck.setClose();
    EXPECT_TRUE(host.lines.empty()) << host.report.toStdString();
}

// A file the document player refuses, and a player program that does not start: the open
// returns at once, and later the track's length reads 0 (a track that did not open), the
// failure is reported once, the steps after it ask no player, and no player is left.
TEST_F(ScriptedPlayerOnVlc, ARefusedFileEndsAsATrackThatDidNotOpen) {
    struct Case {
        const char* what;
        bool playerStarts;
    };
    for (const Case c : {Case{"VLC cannot play the file", true}, Case{"no player", false}}) {
        SCOPED_TRACE(c.what);
        host.report.clear();
        host.lines.clear();
        MprisPlayerScript::Program program = MprisPlayerScript::program();
        program.loadLimitMs = 1500;  // the junk never shows a length, however long it is given
        if (!c.playerStarts) program.program = dir.filePath(QStringLiteral("no-such-player"));
        MprisPlayerScript::setProgramForTesting(program);
        ASSPlayerSingleton ass;
        ass.bitRateProbe = [](const QString&) -> std::int64_t { return 128000; };  // a purchase
        ASSPlayer deck(&ass, 0);
        deck.OpenFile(file("junk.m4p"), 3, false);
        auto* script = dynamic_cast<MprisPlayerScript*>(ass.script());
        ASSERT_NE(script, nullptr);
        EXPECT_DOUBLE_EQ(deck.GetDuration(), 8.0);  // the file's length while it loads
        ASSERT_TRUE(waitUntil(
            [&] { return host.report.contains(QStringLiteral("couldn’t be opened")); }, 30000))
            << host.report.toStdString();
        EXPECT_EQ(host.lines.size(), 1u) << host.report.toStdString();
        EXPECT_TRUE(host.report.contains(QStringLiteral("DRM Playback error: ")));
        EXPECT_EQ(deck.GetDuration(), 0.0);
        deck.Play();
        EXPECT_EQ(positionNow(deck), 0.0);
        deck.Stop();
        EXPECT_EQ(host.lines.size(), 1u) << host.report.toStdString();
        EXPECT_TRUE(waitUntil([&] { return script->openDocuments() == 0; }));
        deck.setClose();
    }
}

TEST_F(ScriptedPlayerOnVlc, TheMediaApplicationPlaysOneSubscriptionTrack) {
    ASSPlayerSingleton ass;
    ASSPlayer right(&ass, 0), left(&ass, 3);
    right.OpenFile(file("Apple Music/sub.m4p"), 4, false);
    ASSERT_TRUE(right.usingiTunes()) << host.report.toStdString();
    EXPECT_FALSE(right.isPlaying());  // paused after the open
    right.Play();
    ASSERT_TRUE(waitUntil([&] { return positionNow(right) > 0.5; }, 30000))
        << host.report.toStdString();
    EXPECT_NEAR(right.GetDuration(), 7.0, 0.05);  // a second under the file's length

    left.OpenFile(file("Apple Music/sub.m4p"), 5, false);  // refused: the app is taken
    EXPECT_FALSE(left.usingiTunes());
    EXPECT_TRUE(left.isiTunesBusy());
    right.Stop();
    right.setClose();
}

}  // namespace
