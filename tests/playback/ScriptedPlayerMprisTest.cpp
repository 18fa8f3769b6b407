// The scripted player against a real desktop player: VLC with its bus control, on a session
// bus of the test's own, sound to VLC's own silent output (it plays in real time). A track
// opened through the player is really played: its position advances in VLC, pauses, seeks
// and ends with its document. Skipped when VLC is not installed. Run as root (as in CI) VLC
// refuses to start, so the test runs it as the user "nobody".
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "AVEngineTestSupport.h"
#include "ScriptedPlayerSupport.h"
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
        vlc = QStandardPaths::findExecutable(QStringLiteral("vlc"));
        if (vlc.isEmpty()) GTEST_SKIP() << "VLC is not installed";
        const QString why = bus.useAsSessionBus();
        if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
        if (!AsUnprivilegedUser::openToOthers(dir.path()))
            GTEST_SKIP() << "the temporary folder's parents are closed to other users";
        QDir(dir.path()).mkpath(QStringLiteral("home"));
        QDir(dir.path()).mkpath(QStringLiteral("Apple Music"));
        QFile::setPermissions(dir.filePath(QStringLiteral("home")),
                              QFileDevice::Permissions(0x7777));
        ASSERT_TRUE(audiotest::writeSine(dir.filePath(QStringLiteral("tone.wav")), 440, 0.5f, 8));
        ASSERT_TRUE(audiotest::writeSine(dir.filePath(QStringLiteral("Apple Music/sub.m4p")), 440,
                                         0.5f, 8));
        MprisPlayerScript::Program program;
        saved = MprisPlayerScript::program();
        program.arguments << QStringLiteral("--aout=dummy");
        if (::geteuid() == 0) {
            program.arguments.prepend(vlc);
            program.arguments =
                QStringList{
                    QStringLiteral("--reuid=nobody"),
                    QStringLiteral("--regid=nogroup"),
                    QStringLiteral("--clear-groups"),
                    QStringLiteral("env"),
                    QStringLiteral("HOME=") + dir.filePath(QStringLiteral("home")),
                    QStringLiteral("XDG_CONFIG_HOME=") + dir.filePath(QStringLiteral("home")),
                    QStringLiteral("XDG_CACHE_HOME=") + dir.filePath(QStringLiteral("home")),
                    QStringLiteral("XDG_DATA_HOME=") + dir.filePath(QStringLiteral("home"))} +
                program.arguments;
            program.program = QStringLiteral("setpriv");
        } else {
            program.program = vlc;
        }
        MprisPlayerScript::setProgramForTesting(program);
        services.length = 8;
    }
    void TearDown() override {
        if (!vlc.isEmpty()) MprisPlayerScript::setProgramForTesting(saved);
    }
    QFileInfo file(const char* name) const {
        return QFileInfo(dir.filePath(QString::fromUtf8(name)));
    }
    // The position as the player reads it when it next asks VLC.
    double positionNow(MyPlayer& p) {
        clock.advance(31);
        return p.GetPosition();
    }

    QString vlc;
    PrivateBus bus{PrivateBus::Users::Everyone};
    QTemporaryDir dir;
    MprisPlayerScript::Program saved;
    TestSettings settings;
    FakeHostServices services;
    FakeScriptedHost host;
    ScopedSeam<ASSPlayerHost> hosted{&host};
    platform::ManualTickClock clock{1000};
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
    ASSERT_TRUE(waitUntil([&] { return positionNow(deck) > 0.5; }, 8000))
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
    EXPECT_TRUE(waitUntil([&] { return script->openDocuments() == 0; }, 5000));
    EXPECT_TRUE(host.lines.empty()) << host.report.toStdString();
}

TEST_F(ScriptedPlayerOnVlc, TheMediaApplicationPlaysOneSubscriptionTrack) {
    ASSPlayerSingleton ass;
    ASSPlayer right(&ass, 0), left(&ass, 3);
    right.OpenFile(file("Apple Music/sub.m4p"), 4, false);
    ASSERT_TRUE(right.usingiTunes()) << host.report.toStdString();
    EXPECT_FALSE(right.isPlaying());  // paused after the open
    right.Play();
    ASSERT_TRUE(waitUntil([&] { return positionNow(right) > 0.5; }, 8000))
        << host.report.toStdString();
    EXPECT_NEAR(right.GetDuration(), 7.0, 0.05);  // a second under the file's length

    left.OpenFile(file("Apple Music/sub.m4p"), 5, false);  // refused: the app is taken
    EXPECT_FALSE(left.usingiTunes());
    EXPECT_TRUE(left.isiTunesBusy());
    right.Stop();
    right.setClose();
}

}  // namespace
