// Players on the engine's devices, headless on the null backend: streams run on a clock,
// players are mixed into the device, the channel map decides which device channels sound.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

#include "platform/AudioTestWav.h"
#include "platform/TimeSource.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/AudioRingBuffer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OutputCopy.h"

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>(std::vector<AudioDeviceInfo>{
            {1, QStringLiteral("Speakers"), 2}, {2, QStringLiteral("Interface"), 8}});
        null = backend.get();
        AudioEngine::instance().setBackend(std::move(backend));
        ASSERT_TRUE(audiotest::writeSine(dir.filePath("s.wav"), 440, 0.5f, 5.0));
    }
    void TearDown() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }

    std::unique_ptr<AudioFilePlayer> load() {
        auto p = std::make_unique<AudioFilePlayer>();
        EXPECT_TRUE(p->loadFile(dir.filePath("s.wav"), 2));
        return p;
    }

    // Waits until each device has rendered `seconds` more of sound: what the player does in
    // that time has then been heard there, however slowly a busy machine runs the devices.
    bool rendered(std::initializer_list<std::uint32_t> devices, double seconds) {
        std::vector<std::pair<std::uint32_t, std::int64_t>> due;
        for (const std::uint32_t device : devices)
            due.emplace_back(device, null->framesRendered(device) +
                                         std::int64_t(seconds * AudioFilePlayer::kRate));
        return waitFor(
            [&] {
                return std::all_of(due.begin(), due.end(), [&](const auto& d) {
                    return null->framesRendered(d.first) >= d.second;
                });
            },
            30000);
    }

    QTemporaryDir dir;
    NullAudioBackend* null = nullptr;
};

TEST_F(AudioEngineTest, PlaysOnTheDefaultDeviceInRealTime) {
    auto p = load();
    p->play();
    ASSERT_TRUE(waitFor([&] { return p->currentTime() > 0.3; }));
    EXPECT_GT(null->channelPeak(1, 0), 0.45f);
    EXPECT_GT(null->channelPeak(1, 1), 0.45f);
    // Paused: the position holds, but for a block the device was rendering as the pause came.
    p->pause();
    const double held = p->currentTime();
    ASSERT_TRUE(rendered({1}, 0.15));
    EXPECT_NEAR(p->currentTime(), held, 0.05);
    // Seeking while playing goes on from there.
    p->play();
    p->setCurrentTime(4.0);
    ASSERT_TRUE(waitFor([&] { return p->currentTime() > 4.05; }));
}

TEST_F(AudioEngineTest, ChannelMapRoutesToTheChosenPair) {
    auto p = load();
    p->setCurrentDeviceID(2);
    EXPECT_EQ(p->currentDeviceID(), 2u);
    EXPECT_EQ(p->channelMap(), (std::vector<int>{0, 1, -1, -1, -1, -1, -1, -1}));
    p->setChannelMap({-1, -1, 0, 1, -1, -1, -1, -1});
    p->play();
    // The device's meter takes a block's channels one after another: both are waited for.
    EXPECT_TRUE(waitFor([&] {
        return null->channelPeak(2, 2) > 0.45f && null->channelPeak(2, 3) > 0.45f;
    })) << null->channelPeak(2, 2)
        << " " << null->channelPeak(2, 3);
    for (int ch : {0, 1, 4, 5, 6, 7}) EXPECT_EQ(null->channelPeak(2, ch), 0.0f) << ch;
    EXPECT_EQ(null->channelPeak(1, 0), 0.0f);  // nothing on the other device
}

// A sound server offers 32 channels and down-mixes whatever a stream carries into its stereo
// sink: a stream carries the channels its routing reaches, not every one the device offers.
TEST_F(AudioEngineTest, StreamsCarryTheChannelsTheRoutingNeeds) {
    null->setDevices({{1, QStringLiteral("Speakers"), 2},
                      {2, QStringLiteral("Interface"), 8},
                      {3, QStringLiteral("Sound server"), 32}});
    AudioEngine& engine = AudioEngine::instance();
    auto p = load();
    p->setCurrentDeviceID(3);
    p->play();
    ASSERT_TRUE(waitFor([&] { return null->framesRendered(3) > 0; }));
    EXPECT_EQ(engine.streamChannels(3), 2);
    // Routed to 3+4: the stream grows to reach them, and the pair sounds.
    std::vector<int> map(32, -1);
    map[2] = 0;
    map[3] = 1;
    p->setChannelMap(map);
    EXPECT_EQ(engine.streamChannels(3), 4);
    null->resetPeaks();
    ASSERT_TRUE(waitFor([&] { return null->channelPeak(3, 3) > 0.45f; }));
    EXPECT_EQ(null->channelPeak(3, 0), 0.0f);

    // What the outputs reserve on a device opens its stream from the start. While a player
    // sounds there, a further reservation waits (a reopening would be heard); once nothing
    // plays, it is taken at once.
    engine.reserveChannels(QStringLiteral("Interface"), 6);
    auto q = load();
    q->setCurrentDeviceID(2);
    q->play();
    EXPECT_EQ(engine.streamChannels(2), 6);
    engine.reserveChannels(QStringLiteral("interface"), 8);
    EXPECT_EQ(engine.streamChannels(2), 6);
    q->pause();
    engine.reserveChannels(QStringLiteral("Interface"), 8);
    EXPECT_EQ(engine.streamChannels(2), 8);
    engine.reserveChannels(QStringLiteral("Interface"), 10);
    EXPECT_EQ(engine.streamChannels(2), 8);  // never past what the device offers
}

// The deck on air in the headphones: the player plays on where it plays at its own volume,
// and a copy of its sound plays on another device, or on another pair of its own device, at
// the copy's volume; stopped, the copy leaves the player as it was.
TEST_F(AudioEngineTest, ACopyPlaysElsewhereAtItsOwnVolume) {
    // The copy on the interface's 3+4; the player on the speakers, or on the interface's 1+2.
    for (const std::uint32_t playerDevice : {1u, 2u}) {
        SCOPED_TRACE(playerDevice == 1 ? "another device" : "another pair of the same device");
        auto p = load();
        p->setCurrentDeviceID(playerDevice);
        auto copy = std::make_shared<OutputCopy>();
        p->setOutputCopy(copy);
        p->setOutputVolume(0.8);
        copy->setGain(0.25);
        p->play();
        ASSERT_TRUE(copy->start(2, {-1, -1, 0, 1, -1, -1, -1, -1}));
        ASSERT_TRUE(waitFor([&] { return p->currentTime() > 0.5; }));
        null->resetPeaks();
        ASSERT_TRUE(waitFor([&] {
            return null->channelPeak(2, 2) > 0.12f && null->channelPeak(2, 3) > 0.12f &&
                   null->channelPeak(playerDevice, 0) > 0.39f;
        }));
        ASSERT_TRUE(rendered({playerDevice, 2}, 0.2));
        // The sine of 0.5 at 0.8 on the player's pair, at 0.25 on the copy's.
        EXPECT_NEAR(null->channelPeak(playerDevice, 0), 0.4f, 0.01f);
        EXPECT_NEAR(null->channelPeak(playerDevice, 1), 0.4f, 0.01f);
        EXPECT_NEAR(null->channelPeak(2, 2), 0.125f, 0.005f);
        EXPECT_NEAR(null->channelPeak(2, 3), 0.125f, 0.005f);
        for (int ch : {4, 5, 6, 7}) EXPECT_EQ(null->channelPeak(2, ch), 0.0f) << ch;

        copy->stop();
        null->resetPeaks();
        ASSERT_TRUE(waitFor([&] { return null->channelPeak(playerDevice, 0) > 0.39f; }));
        ASSERT_TRUE(rendered({playerDevice}, 0.1));
        EXPECT_NEAR(null->channelPeak(playerDevice, 0), 0.4f, 0.01f);
        EXPECT_EQ(null->channelPeak(2, 2), 0.0f);
        EXPECT_EQ(null->channelPeak(2, 3), 0.0f);
    }
}

TEST_F(AudioEngineTest, UnknownDeviceLeavesThePlayerWhereItWas) {
    auto p = load();
    p->setCurrentDeviceID(2);
    p->setCurrentDeviceID(99);
    EXPECT_EQ(p->currentDeviceID(), 2u);
}

TEST_F(AudioEngineTest, PlayersOnOneDeviceAreMixed) {
    auto a = load();
    auto b = load();
    a->setOutputVolume(0.5);
    b->setOutputVolume(0.5);
    a->play();
    b->play();
    ASSERT_TRUE(waitFor([&] { return a->currentTime() > 0.3 && b->currentTime() > 0.3; }));
    // Two sines of 0.25 each: how high their sum goes depends on the phase between the two
    // starts (a loaded machine can put blocks between them), but it never passes 0.5.
    EXPECT_GT(null->channelPeak(1, 0), 0.2f);
    EXPECT_LE(null->channelPeak(1, 0), 0.5001f);
    // A player destroyed while its device plays is taken off first.
    a.reset();
    null->resetPeaks();
    ASSERT_TRUE(waitFor([&] { return null->channelPeak(1, 0) > 0.2f; }));
    EXPECT_LE(null->channelPeak(1, 0), 0.2501f);
}

TEST_F(AudioEngineTest, DevicesReopenAfterAChange) {
    auto p = load();
    p->setCurrentDeviceID(2);
    p->play();
    ASSERT_TRUE(waitFor([&] { return null->framesRendered(2) > 0; }));
    // The interface comes back under a new ID; the player follows it by name.
    null->setDevices({{1, QStringLiteral("Speakers"), 2}, {7, QStringLiteral("Interface"), 8}});
    AudioEngine::instance().reopenDevices();
    ASSERT_TRUE(waitFor([&] { return null->framesRendered(7) > 0; }));
    const double before = p->currentTime();
    ASSERT_TRUE(waitFor([&] { return p->currentTime() > before + 0.1; }));
}

// A change that leaves the outputs as they were (an input device plugged in, a device routed
// again to where it plays) reopens nothing: the stream on air plays on.
TEST_F(AudioEngineTest, NothingReopensWhenTheOutputsStay) {
    auto p = load();
    p->setCurrentDeviceID(2);
    p->play();
    ASSERT_TRUE(waitFor([&] { return null->framesRendered(2) > 0; }));
    const int opened = null->streamsOpened(2);
    EXPECT_TRUE(AudioEngine::instance().reopenDevices());
    p->setCurrentDeviceID(2);
    EXPECT_EQ(null->streamsOpened(2), opened);
    EXPECT_EQ(null->rescans(), 0);
    const std::int64_t frames = null->framesRendered(2);
    ASSERT_TRUE(waitFor([&] { return null->framesRendered(2) > frames + 4096; }));
    EXPECT_EQ(null->streamsOpened(2), opened);
}

// A backend that lists devices only at its start: a device that came waits to be listed
// until nothing sounds (reading the list again stops every stream); a device that went
// hands its players to the default device at once, the other streams untouched.
TEST_F(AudioEngineTest, ANewListWaitsForQuietAndAGoneDeviceMovesAtOnce) {
    auto onSpeakers = load();
    auto onInterface = load();
    onSpeakers->setOutputVolume(0.25);  // peaks of an eighth: the sound card's player is louder
    onInterface->setCurrentDeviceID(2);
    onSpeakers->play();
    onInterface->play();
    ASSERT_TRUE(
        waitFor([&] { return null->framesRendered(1) > 0 && null->framesRendered(2) > 0; }));
    const int speakerStreams = null->streamsOpened(1);

    // A headset comes: nothing reopens while both play.
    null->setDevicesAtRescan({{1, QStringLiteral("Speakers"), 2},
                              {2, QStringLiteral("Interface"), 8},
                              {3, QStringLiteral("Headset"), 2}});
    EXPECT_FALSE(AudioEngine::instance().reopenDevices());
    EXPECT_TRUE(AudioEngine::instance().relistPending());
    EXPECT_EQ(AudioEngine::instance().outputDevices().size(), 2u);
    EXPECT_EQ(null->streamsOpened(1), speakerStreams);

    // The interface goes meanwhile: its player moves to the speakers' stream, which plays on.
    null->setDevicesAtRescan(
        {{1, QStringLiteral("Speakers"), 2}, {3, QStringLiteral("Headset"), 2}});
    null->resetPeaks();
    EXPECT_FALSE(AudioEngine::instance().reopenDevices());
    ASSERT_TRUE(waitFor([&] { return null->channelPeak(1, 0) > 0.4f; }))
        << "the interface's player is heard on the speakers";
    EXPECT_EQ(null->streamsOpened(1), speakerStreams);
    EXPECT_EQ(null->rescans(), 0);
    // The interface is no longer offered, and a player routed to it again stays where it is
    // heard: it would not open.
    ASSERT_EQ(AudioEngine::instance().outputDevices().size(), 1u);
    onInterface->setCurrentDeviceID(2);
    null->resetPeaks();
    ASSERT_TRUE(waitFor([&] { return null->channelPeak(1, 0) > 0.4f; }))
        << "the interface's player is still heard on the speakers";

    // Nothing sounds: the list is read again, and the players are back on their devices.
    onSpeakers->pause();
    onInterface->pause();
    EXPECT_TRUE(AudioEngine::instance().reopenDevices());
    EXPECT_FALSE(AudioEngine::instance().relistPending());
    EXPECT_EQ(null->rescans(), 1);
    ASSERT_EQ(AudioEngine::instance().outputDevices().size(), 2u);
    EXPECT_EQ(AudioEngine::instance().outputDevices()[1].name, QStringLiteral("Headset"));
    onInterface->play();
    const std::int64_t frames = null->framesRendered(1);
    EXPECT_TRUE(waitFor([&] { return null->framesRendered(1) > frames; }));
}

// The device an output is set to comes while a player sounds: the list is read at once, and
// the player plays on. Any other device waits for a quiet moment.
TEST_F(AudioEngineTest, ADeviceAnOutputIsSetToIsListedAsSoonAsItComes) {
    AudioEngine& engine = AudioEngine::instance();
    auto p = load();
    p->play();
    ASSERT_TRUE(waitFor([&] { return null->framesRendered(1) > 0; }));
    null->setDevicesAtRescan({{1, QStringLiteral("Speakers"), 2},
                              {2, QStringLiteral("Interface"), 8},
                              {3, QStringLiteral("Studio"), 2}});
    const QStringList notComing[] = {{},
                                     {QStringLiteral("Headset")},
                                     {QStringLiteral("Interface")},
                                     {QStringLiteral("Studio 2")}};
    for (const QStringList& wanted : notComing) {
        SCOPED_TRACE(wanted.join(QLatin1Char(',')).toStdString());
        EXPECT_FALSE(engine.reopenDevices(wanted));
        EXPECT_EQ(null->rescans(), 0);
    }
    EXPECT_TRUE(engine.reopenDevices({QStringLiteral("Speakers"), QStringLiteral("STUDIO")}));
    EXPECT_EQ(null->rescans(), 1);
    EXPECT_FALSE(engine.relistPending());
    ASSERT_EQ(engine.outputDevices().size(), 3u);
    const std::int64_t frames = null->framesRendered(1);
    ASSERT_TRUE(waitFor([&] { return null->framesRendered(1) > frames + 4096; }));
    p->setCurrentDeviceID(3);
    EXPECT_TRUE(waitFor([&] { return null->channelPeak(3, 0) > 0.45f; }));
}

// A device that will not open (another program holds it): a player sent there plays on where
// it was, its stream never stopped, and goes once the device opens.
TEST_F(AudioEngineTest, APlayerStaysWhereItPlaysWhenItsNewDeviceWillNotOpen) {
    class HeldDevices final : public NullAudioBackend {
      public:
        using NullAudioBackend::NullAudioBackend;
        std::uint32_t held = 0;
        std::unique_ptr<AudioStream> openOutput(std::uint32_t id, int channels, int rate,
                                                AudioRenderCallback callback) override {
            if (id == held) return nullptr;
            return NullAudioBackend::openOutput(id, channels, rate, std::move(callback));
        }
    };
    auto backend = std::make_unique<HeldDevices>(std::vector<AudioDeviceInfo>{
        {1, QStringLiteral("Speakers"), 2}, {2, QStringLiteral("Interface"), 8}});
    HeldDevices* devices = backend.get();
    AudioEngine::instance().setBackend(std::move(backend));
    auto p = load();
    p->setCurrentDeviceID(2);
    p->play();
    ASSERT_TRUE(waitFor([&] { return devices->channelPeak(2, 0) > 0.45f; }));
    const int opened = devices->streamsOpened(2);
    devices->held = 1;
    p->setCurrentDeviceID(1);
    devices->resetPeaks();
    EXPECT_TRUE(waitFor([&] { return devices->channelPeak(2, 0) > 0.45f; }));
    EXPECT_EQ(devices->streamsOpened(2), opened) << "the stream on air was reopened";
    devices->held = 0;
    p->setCurrentDeviceID(1);
    EXPECT_TRUE(waitFor([&] { return devices->channelPeak(1, 0) > 0.45f; }));
}

// A device held still (its sound server stopped): its player cannot be heard and stands where
// it was, the stream is waited for, not opened again, and the player goes on from there once the
// device takes sound again.
TEST_F(AudioEngineTest, APlayerOnADeviceHeldStillStandsAndGoesOnFromThere) {
    AudioEngine& engine = AudioEngine::instance();
    auto p = load();
    p->play();
    ASSERT_TRUE(waitFor([&] { return p->currentTime() > 0.3; }));
    const int opened = null->streamsOpened(1);
    null->holdStill(1, true);
    ASSERT_TRUE(waitFor([&] { return p->outputLost(); }));
    EXPECT_TRUE(engine.streamsStalled());
    EXPECT_FALSE(engine.streamsStopped());
    const double stood = p->currentTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(engine.restoreOutputs());
    EXPECT_EQ(p->currentTime(), stood);
    EXPECT_EQ(null->streamsOpened(1), opened) << "the stream held still was opened again";
    null->holdStill(1, false);
    EXPECT_TRUE(waitFor([&] { return !p->outputLost() && p->currentTime() > stood + 0.1; }));
    EXPECT_LT(p->currentTime(), stood + 1.0) << "it went on from where it stood";
    EXPECT_FALSE(engine.streamsStalled());
}

// A sound server that answers nothing would take an open and hold it: no stream is opened on
// it. A player waits for its device meanwhile, and goes on it once the server answers again; the
// stream on air plays on untouched, with the channels it has, when its routing grows meanwhile.
TEST_F(AudioEngineTest, NoStreamOpensOnASoundServerThatAnswersNothing) {
    class ServerDevices final : public NullAudioBackend {
      public:
        using NullAudioBackend::NullAudioBackend;
        bool playsThroughSoundServer() const override { return true; }
    };
    auto backend = std::make_unique<ServerDevices>(std::vector<AudioDeviceInfo>{
        {1, QStringLiteral("Speakers"), 2}, {2, QStringLiteral("Interface"), 8}});
    null = backend.get();
    AudioEngine& engine = AudioEngine::instance();
    engine.setBackend(std::move(backend));
    std::atomic_bool answers{true};
    engine.setServerAnswers([&] { return answers.load(); });
    auto onAir = load();
    onAir->setCurrentDeviceID(2);
    onAir->play();
    ASSERT_TRUE(waitFor([&] { return onAir->currentTime() > 0.2; }));
    answers = false;
    auto cued = load();
    cued->play();
    EXPECT_TRUE(cued->outputLost()) << "it waits for its device";
    EXPECT_EQ(null->streamsOpened(1), 0);
    onAir->setChannelMap({-1, -1, 0, 1, -1, -1, -1, -1});
    EXPECT_EQ(engine.streamChannels(2), 2);
    EXPECT_EQ(null->streamsOpened(2), 1) << "the stream on air was opened again";
    const double before = onAir->currentTime();
    EXPECT_TRUE(
        waitFor([&] { return !onAir->outputLost() && onAir->currentTime() > before + 0.1; }));
    EXPECT_FALSE(engine.restoreOutputs());
    answers = true;
    EXPECT_TRUE(engine.restoreOutputs());
    EXPECT_EQ(null->streamsOpened(1), 1);
    EXPECT_TRUE(waitFor([&] { return !cued->outputLost() && cued->currentTime() > 0.2; }));
    engine.setServerAnswers({});
}

// When a sound a player began to give went out of the device, for the play log: at once
// while the device plays; none while it is held still after the sound was given (still
// queued towards it) and until a stand could have shown; the moment the device took sound
// again for a sound it held, and a sound heard before the stand stays as it was.
TEST_F(AudioEngineTest, ASoundHeldByADeviceHeldStillGoesOutWhenTheDeviceTakesSoundAgain) {
    auto p = load();
    p->play();
    ASSERT_TRUE(waitFor([&] { return p->currentTime() > 0.3; }));
    const AudioStream::Steady heard = platform::steadyNow();
    EXPECT_FALSE(p->soundOutFrom(heard)) << "too soon to tell";
    ASSERT_TRUE(waitFor([&] { return p->soundOutFrom(heard).has_value(); }));
    EXPECT_EQ(p->soundOutFrom(heard), heard);

    null->holdStill(1, true);
    ASSERT_TRUE(waitFor([&] { return p->outputLost(); }));
    const AudioStream::Steady held = platform::steadyNow();
    std::this_thread::sleep_for(2 * AudioStream::kStandsAfter);
    EXPECT_FALSE(p->soundOutFrom(held)) << "the sound is still held";
    EXPECT_EQ(p->soundOutFrom(heard), heard);
    const AudioStream::Steady let = platform::steadyNow();
    const std::int64_t framesHeld = null->framesRendered(1);
    null->holdStill(1, false);
    // The device takes sound again at its first block after it was let go, however late a
    // busy machine runs it: by the time that block shows, the sound has gone out.
    ASSERT_TRUE(waitFor([&] { return null->framesRendered(1) > framesHeld; }));
    const AudioStream::Steady taken = platform::steadyNow();
    ASSERT_TRUE(waitFor([&] { return p->soundOutFrom(held).has_value(); }));
    const AudioStream::Steady out = *p->soundOutFrom(held);
    EXPECT_GE(out, let);
    EXPECT_LE(out, taken);
    EXPECT_EQ(p->soundOutFrom(heard), heard);
}

// The sound server's device, 32 channels, whose streams the test ends as a server that dies
// ends them, and whose next opens it refuses as a server not back yet refuses them.
class RestartingServer final : public NullAudioBackend {
  public:
    RestartingServer() : NullAudioBackend({{1, QStringLiteral("Sound server"), 32}}) {}
    std::atomic<bool> ended{false};
    AudioStream::Steady endedAt{};  // an ended stream calls back no more after it
    int refuse = 0;
    std::vector<int> asked;  // the channels of each open
    std::unique_ptr<AudioStream> openOutput(std::uint32_t id, int channels, int rate,
                                            AudioRenderCallback callback) override {
        asked.push_back(channels);
        if (refuse > 0) {
            --refuse;
            return nullptr;
        }
        ended = false;
        return std::make_unique<Ending>(
            NullAudioBackend::openOutput(id, channels, rate, std::move(callback)), *this);
    }

  private:
    struct Ending final : AudioStream {
        Ending(std::unique_ptr<AudioStream> stream, const RestartingServer& server)
            : stream(std::move(stream)), server(server) {}
        bool stopped() const override { return server.ended.load(); }
        std::optional<Steady> lastCallback() const override {
            return server.ended.load() ? server.endedAt : stream->lastCallback();
        }
        std::chrono::nanoseconds queued() const override { return stream->queued(); }
        std::unique_ptr<AudioStream> stream;
        const RestartingServer& server;
    };
};

// A RestartingServer made the engine's device; the server, for the test's hand on it.
RestartingServer* installRestartingServer() {
    auto backend = std::make_unique<RestartingServer>();
    RestartingServer* server = backend.get();
    AudioEngine::instance().setBackend(std::move(backend));
    return server;
}

// An open the device refuses, the first one of a player or the reopen of a stream whose
// server went, is tried again later with the same channels: never with every channel the
// device offers, which a sound server down-mixes, lower, into its sink.
TEST_F(AudioEngineTest, AnOpenTheDeviceRefusesIsTriedAgainWithTheSameChannels) {
    RestartingServer* server = installRestartingServer();
    AudioEngine& engine = AudioEngine::instance();
    auto p = load();
    server->refuse = 1;
    p->play();
    EXPECT_TRUE(p->outputLost()) << "the refused player waits for the device";
    EXPECT_EQ(engine.streamChannels(1), 0);
    EXPECT_TRUE(engine.restoreOutputs());
    EXPECT_EQ(engine.streamChannels(1), 2);
    ASSERT_TRUE(waitFor([&] { return p->currentTime() > 0.2; }));

    server->ended = true;  // the server went and comes back, slowly
    server->refuse = 1;
    ASSERT_TRUE(p->outputLost());
    EXPECT_FALSE(engine.restoreOutputs());
    EXPECT_EQ(engine.streamChannels(1), 0);
    EXPECT_TRUE(engine.restoreOutputs());
    EXPECT_EQ(engine.streamChannels(1), 2);
    const double stood = p->currentTime();
    EXPECT_TRUE(waitFor([&] { return p->currentTime() > stood + 0.2; }));
    EXPECT_EQ(server->asked, (std::vector<int>{2, 2, 2, 2}));
}

// A sound given just before the stream ended with its server goes out when the stream is
// opened again: what the old one held queued was never heard.
TEST_F(AudioEngineTest, ASoundGivenAsTheStreamEndedGoesOutWhenItIsOpenedAgain) {
    RestartingServer* server = installRestartingServer();
    AudioEngine& engine = AudioEngine::instance();
    auto p = load();
    p->play();
    ASSERT_TRUE(waitFor([&] { return p->currentTime() > 0.2; }));
    const AudioStream::Steady started = platform::steadyNow();
    server->endedAt = platform::steadyNow();
    server->ended = true;
    ASSERT_TRUE(p->outputLost());
    std::this_thread::sleep_for(2 * AudioStream::kStandsAfter);
    EXPECT_FALSE(p->soundOutFrom(started)) << "its sound went with the stream";
    const AudioStream::Steady reopened = platform::steadyNow();
    ASSERT_TRUE(engine.restoreOutputs());
    // The new stream takes sound from its open, within the restore, however long a busy
    // machine takes for it.
    const AudioStream::Steady restored = platform::steadyNow();
    ASSERT_TRUE(waitFor([&] { return p->soundOutFrom(started).has_value(); }));
    const AudioStream::Steady out = *p->soundOutFrom(started);
    EXPECT_GE(out, reopened);
    EXPECT_LE(out, restored);
}

TEST(AudioRingBufferTest, WrapsAndSkips) {
    AudioRingBuffer ring(8, 2);
    float in[20], out[20];
    for (int i = 0; i < 20; ++i) in[i] = float(i);
    EXPECT_EQ(ring.write(in, 6), 6u);
    EXPECT_EQ(ring.read(out, 4), 4u);
    EXPECT_EQ(ring.write(in, 10), 6u);  // full at 8 frames
    EXPECT_EQ(ring.readableFrames(), 8u);
    ring.skipTo(ring.readPos() + 2);
    EXPECT_EQ(ring.read(out, 8), 6u);
    EXPECT_EQ(out[0], 0.0f);  // frame 0 of the second write
    EXPECT_EQ(out[11], 11.0f);
    ring.skipTo(ring.writePos() + 100);  // never past what was written
    EXPECT_EQ(ring.readPos(), ring.writePos());
}

}  // namespace
