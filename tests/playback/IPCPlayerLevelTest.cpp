// Level, equaliser, loop, selection and output of the out-of-process player: what goes to the
// helper, what is stored, and what waits while the helper loads.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "IPCFakeHelper.h"
#include "playback/AUPlayerHost.h"

namespace {

using ipctest::FakeHelper;

class RoutingHost : public AUPlayerHostDefaults {
  public:
    void getDivertOutputProxyKey(QString& role, QString& deviceName, std::int64_t& channel,
                                 std::uint32_t&) override {
        // The sound effects follow the next song: the cue output, on its channel pair.
        if (role == QLatin1String("outHot")) role = QStringLiteral("outCue");
        deviceName = role == QLatin1String("outCue") ? QStringLiteral("Cue Out")
                                                     : QStringLiteral("Main Out");
        channel = role == QLatin1String("outCue") ? 2 : 0;
    }
};

class IPCLevelTest : public ipctest::PairedPlayerFixture {
  protected:
    void SetUp() override {
        PairedPlayerFixture::SetUp();
        Seam<AUPlayerHost>::install(&routing);
        pair(helper);
        helper.say("duration\t200\r");
        ASSERT_TRUE(waitUntil([&] { return player.GetDuration() == 200; }));
        helper.received.clear();
    }
    void TearDown() override { Seam<AUPlayerHost>::install(nullptr); }
    void startLoading() {
        QFile(dir.filePath(QStringLiteral("a.mp3"))).open(QIODevice::WriteOnly);
        player.OpenFile(QFileInfo(dir.filePath(QStringLiteral("a.mp3"))), 0, false);
        ASSERT_TRUE(helper.waitFor("open\t"));
        helper.received.clear();
    }

    RoutingHost routing;
    FakeHelper helper;
    QTemporaryDir dir;
};

TEST_F(IPCLevelTest, SelectionFollowsTheDeckRules) {
    // A new player: the length starts at 0, so the end follows the start.
    player.SetSelectionStart(5);
    EXPECT_EQ(player.GetSelectionStart(), 5);
    EXPECT_EQ(player.GetSelectionLength(), 0);
    player.SetSelectionLength(998);
    EXPECT_EQ(player.GetSelectionLength(), 998);
    player.SetSelectionLength(998.5);  // above 998: to the end of the track
    EXPECT_EQ(player.GetSelectionLength(), 195);
    EXPECT_EQ(helper.take("selStart\t5\rselLength\t998\rselLength\t998.5\r"),
              "selStart\t5\rselLength\t998\rselLength\t998.5\r");

    player.SetLooping(true);
    player.SetSelectionNone();  // clears the loop flag here, without a "looping" command
    EXPECT_FALSE(player.isLooping());
    EXPECT_EQ(player.GetSelectionStart(), 0);
    EXPECT_EQ(player.GetSelectionLength(), 200);
    player.SetSelectionStart(12);  // no selection: the end stays at the track's end
    EXPECT_EQ(player.GetSelectionLength(), 188);
    EXPECT_EQ(helper.take("looping\ttrue\rselectionNone\t\rselStart\t12\r"),
              "looping\ttrue\rselectionNone\t\rselStart\t12\r");

    player.SetSelectionLength(999);
    player.SetSelectionStart(30);  // the length is kept, even past a shorter track
    EXPECT_EQ(player.GetSelectionStart(), 30);
    EXPECT_EQ(player.GetSelectionLength(), 999);
}

TEST_F(IPCLevelTest, SettersSendTheirValuesUnchangedAndStoreWhatGettersAnswer) {
    player.setBassAndTreble(3, -2, 1);
    std::int64_t b = 0, t = 0, m = 0;
    player.getBassAndTreble(b, t, m);
    EXPECT_EQ(std::tuple(b, t, m), std::tuple(3, -2, 1));
    player.setVolume(300);
    EXPECT_EQ(player.getVolume(), 300);
    player.setBalance(-200);
    player.setPitchLock(true);
    EXPECT_TRUE(player.isPitchLocked());
    player.SetPlaySelection(true);  // accepted and ignored
    player.SetOutput(QStringLiteral("outHot"), 0);
    EXPECT_EQ(helper.take("EQ\t3\t-2\t1\rgetEQ\t\rvolume\t300\rbalance\t-200\r"
                          "setPitchLock\tTrue\routput\tCue Out\t2\r"),
              "EQ\t3\t-2\t1\rgetEQ\t\rvolume\t300\rbalance\t-200\r"
              "setPitchLock\tTrue\routput\tCue Out\t2\r");

    // Levels count only while playing; the helper's loop and output answers are taken.
    helper.say("vumeter\t120\t80\rlooping\ttrue\routputSet\ttrue\r");
    ASSERT_TRUE(waitUntil([&] { return player.isLooping() && player.isOutputSet(); }));
    std::int64_t l = 1, r = 1;
    player.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(std::tuple(l, r), std::tuple(0, 0));
    player.Play();  // the output is confirmed: no new routing
    player.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(std::tuple(l, r), std::tuple(120, 80));
    EXPECT_EQ(helper.take("play\t\r"), "play\t\r");
}

TEST_F(IPCLevelTest, CallsWhileLoadingWaitAndReplayInOrder) {
    player.setVolume(100);
    startLoading();
    player.setVolume(200);
    player.setBalance(-20);
    player.setBassAndTreble(4, 5, 6);
    player.SetLooping(true);
    player.setPitchLock(true);
    player.SetSelectionStart(10);
    player.SetSelectionLength(20);
    player.SetSelectionNone();
    player.SetOutput(QStringLiteral("outHot"), 1);
    std::int64_t b = 0, t = 0, m = 0;
    player.getBassAndTreble(b, t, m);  // a request goes out even while loading
    EXPECT_EQ(std::tuple(b, t, m), std::tuple(0, 0, 0));
    EXPECT_EQ(player.getVolume(), 100);
    EXPECT_FALSE(player.isLooping());
    EXPECT_EQ(player.queuedCommands(),
              (QStringList{"setVolume\t200", "setBalance\t-20", "setBassAndTreb\t4\t5\t6",
                           "setLooping\tTrue", "setPitchLock\tTrue", "setSelectionStart\t10",
                           "setSelectionLength\t20", "setSelectionNone", "setOutput\toutHot\t1"}));
    EXPECT_EQ(helper.take("getEQ\t\r"), "getEQ\t\r");

    helper.say("duration\t100\rloading\tfalse\r");
    const QByteArray replay =
        "volume\t200\rbalance\t-20\rEQ\t4\t5\t6\rlooping\ttrue\rsetPitchLock\tTrue\r"
        "selStart\t10\rselLength\t20\rselectionNone\t\routput\tCue Out\t2\r";
    EXPECT_EQ(helper.take(replay), replay);
    EXPECT_EQ(player.getVolume(), 200);
    EXPECT_FALSE(player.isLooping());
    EXPECT_EQ(player.GetSelectionLength(), 100);
    EXPECT_TRUE(player.queuedCommands().isEmpty());
}

}  // namespace
