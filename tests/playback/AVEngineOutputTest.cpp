// Output routing: roles into device name, channel pair and device ID, with a fake device list.
#include <gtest/gtest.h>

#include "AVEngineTestSupport.h"
#include "core/TR.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"

namespace {

// Holds the four values that getDivertOutputProxyKey takes by reference: key goes in as the role
// and may come back as another one, the rest are filled in or left alone.
struct Routed {
    QString key, device;
    std::int64_t channel;
    std::uint32_t id;
};

class AVEngineOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
        // Rows count from 0 and match the IDs by position: program row 1 is ID 22, cue row 3 is ID
        // 44. "Cue Out" is listed twice so that a lookup by name has two rows to choose from.
        s.devices = {QStringLiteral("Built-in"), QStringLiteral("Program Out"),
                     QStringLiteral("Cue Out"), QStringLiteral("Cue Out")};
        s.ids = {11, 22, 33, 44};
        s.programRow = 1;
        s.programPair = 2;
        s.cueRow = 3;
        s.cuePair = 1;
        s.current = 4;
        s.next = 1;
    }
    // The outputs start with values that no case expects from a lookup ("unset", -5 and 7), so a
    // result that still shows one of them was not written by the call.
    Routed route(const QString& role, std::uint32_t idBefore = 7) {
        Routed r{role, QStringLiteral("unset"), -5, idBefore};
        host.getDivertOutputProxyKey(r.key, r.device, r.channel, r.id);
        return r;
    }
    // Declared before host, so the fake is installed before the host is built and removed only
    // after the host is gone.
    FakeHostServices s;
    AVEngine host;
};

// Evaluates r once, into got, so a route() call passed in runs a single time. k and d must be
// string literals because QStringLiteral takes nothing else; the do/while makes the macro one
// statement, usable after an if without braces.
#define EXPECT_ROUTED(r, k, d, c, i)              \
    do {                                          \
        const Routed got = (r);                   \
        EXPECT_EQ(got.key, QStringLiteral(k));    \
        EXPECT_EQ(got.device, QStringLiteral(d)); \
        EXPECT_EQ(got.channel, (c));              \
        EXPECT_EQ(got.id, std::uint32_t(i));      \
    } while (0)

TEST_F(AVEngineOutput, ProgramAndCueRoles) {
    EXPECT_ROUTED(route(QStringLiteral("outPlay")), "outPlay", "Program Out", 2, 22);
    EXPECT_ROUTED(route(QStringLiteral("outCue")), "outCue", "Cue Out", 1, 44);
    // No cue device selected: the program output's device; none there either: unchanged.
    s.cueRow = -1;
    // Only the device ID falls back: program row 1 gives 22, while the name and the pair stay
    // those of the cue output.
    EXPECT_ROUTED(route(QStringLiteral("outCue")), "outCue", "Cue Out", 1, 22);
    s.programRow = -1;
    // With both rows at -1 there is no device to take an ID from, so the 7 that route() passed in
    // comes back.
    EXPECT_ROUTED(route(QStringLiteral("outCue")), "outCue", "Cue Out", 1, 7);
}

TEST_F(AVEngineOutput, HotKeysFollowTheCurrentOrNextSong) {
    // The key is the role that outHot should turn into. With discrete off, the song choice alone
    // decides it; with discrete on, the deck channel does, where 1 is the right deck and 4 the
    // left, as in the fake's defaults.
    struct Case {
        QString hot;
        bool discrete;
        std::int64_t current, next;
        const char* key;
    };
    const QString currentCode = AVEngineServices::sameAsCurrentSongCode();
    const QString nextCode = AVEngineServices::sameAsNextSongCode();
    const Case cases[] = {
        {currentCode, false, 1, 4, "outPlay"},
        {currentCode, true, 1, 4, "outCue"},    // the right deck plays now
        {currentCode, true, 4, 1, "outPlay"},   // the left deck plays now
        {currentCode, true, -1, 1, "outPlay"},  // no current deck
        {nextCode, false, 1, 4, "outCue"},
        {nextCode, true, 1, 4, "outPlay"},  // the next song is on the left deck
        {nextCode, true, 4, 1, "outCue"},
        {TR::TRSameAsCurrentSong(), false, 1, 4, "outPlay"},  // the row text as stored before
        {TR::TRSameAsNextSong(), false, 1, 4, "outCue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        s.hot = c.hot;
        s.discrete = c.discrete;
        s.current = c.current;
        s.next = c.next;
        const Routed r = route(QStringLiteral("outHot"));
        EXPECT_EQ(r.key, QString::fromLatin1(c.key));
        // The macro needs literals, so the expected device is picked by the key: whichever role
        // the hot keys turn into, they must take over that role's device, pair and ID as well.
        if (r.key == QLatin1String("outPlay")) EXPECT_ROUTED(r, "outPlay", "Program Out", 2, 22);
        if (r.key == QLatin1String("outCue")) EXPECT_ROUTED(r, "outCue", "Cue Out", 1, 44);
    }
}

TEST_F(AVEngineOutput, HotKeysOnADeviceOfTheirOwn) {
    s.hot = QStringLiteral("Built-in");
    // Two rows come before the devices in this list, so row 2 less 2 is device row 0, with ID 11.
    s.hotRow = 2;  // the first device row
    EXPECT_ROUTED(route(QStringLiteral("outHot")), "outHot", "Built-in", 0, 11);
    // A stored value matching neither row text: on the second row R is -1 (the program
    // output's device), on the first row -2 (left as the caller set it).
    s.hot = QStringLiteral("Identique au morceau actuel");
    s.hotRow = 1;
    EXPECT_ROUTED(route(QStringLiteral("outHot")), "outHot", "Identique au morceau actuel", 0, 22);
    s.hotRow = 0;
    EXPECT_ROUTED(route(QStringLiteral("outHot")), "outHot", "Identique au morceau actuel", 0, 7);
}

// "Cue Out" stands on rows 2 and 3 and gives 44, the ID of row 3. A name that is not listed keeps
// its text but gets the program output's ID, 22.
TEST_F(AVEngineOutput, ADeviceNameResolvesToItsLastListedRow) {
    EXPECT_ROUTED(route(QStringLiteral("Built-in")), "Built-in", "Built-in", 0, 11);
    EXPECT_ROUTED(route(QStringLiteral("Cue Out")), "Cue Out", "Cue Out", 0, 44);
    EXPECT_ROUTED(route(QStringLiteral("USB Box")), "USB Box", "USB Box", 0, 22);
}

TEST_F(AVEngineOutput, DefaultsReadTheSettingsAndTheAudioEngine) {
    // Takes the fixture's fake out, so that the host is answered by the defaults for the rest of
    // this test.
    Seam<AVEngineServices>::install(nullptr);
    AVEngineServicesDefaults defaults;
    const auto devices = AudioEngine::instance().outputDevices();
    // An ASSERT, since front() on an empty list below would be undefined.
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(defaults.plistOutPopRows().size(), qsizetype(devices.size()));
    EXPECT_EQ(defaults.outDeviceIDs().front(), std::int64_t(devices.front().id));
    EXPECT_EQ(defaults.plistOutPopIndex(), -1);  // nothing chosen
    Routed r{QStringLiteral("outPlay"), {}, 0, 0};
    host.getDivertOutputProxyKey(r.key, r.device, r.channel, r.id);
    // No output row is chosen, so the ID is still the 0 that was passed in.
    EXPECT_EQ(r.id, 0u);
    Seam<AVEngineServices>::install(&s);
}

}  // namespace
