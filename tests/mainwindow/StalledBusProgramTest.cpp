// A bus that hangs holds nothing of the program as main() builds it, its MP3 tracks imported
// through the Import window: with the system bus or the session bus stalled (its daemon stopped
// with SIGSTOP), a Segue into a video and one between the tracks leave the window answering
// and the crossfade running. Neither the event loop
// nor the fade of the deck going off air stands still for a second, where a call that waited
// on the main thread for the bus held both for its whole time-out. The buses are private
// daemons with fake logind and screensaver services; the session bus case runs with the
// server logging on, whose passwords live in the keyring on the session bus.
#include <gtest/gtest.h>

#include <optional>

#include "StationProgram.h"
#include "core/SettingsIds.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/FakeDesktopServices.h"
#include "support/ScopedEnv.h"
#include "support/StandWatch.h"
#include "support/VideoClip.h"
#include "support/WaitUntil.h"

namespace {

enum class Bus { System, Session };
enum class Into { Video, Audio };

struct Case;
void PrintTo(const Case& c, std::ostream* out);

struct Case {
    const char* name;
    Bus stalled;
    Into into;
    bool beforePlay;  // stalled before the program's first call on it
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class StalledBusProgram : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        if (system.address.isEmpty() || session.address.isEmpty())
            GTEST_SKIP() << "no dbus-daemon here";
        // The bus library reads both addresses when the process first opens a bus.
        systemAddress.emplace("DBUS_SYSTEM_BUS_ADDRESS", system.address.toUtf8());
        logind = system.offerLogind();
        screensaver = session.offerScreenSaver();
        ASSERT_TRUE(logind && screensaver);
        const QString why = session.bus.useAsSessionBus();
        if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
        OpenedProgram::StoredSettings stored;
        if (GetParam().stalled == Bus::Session) stored = serverLoggingOn();
        station.emplace(2, 30, stored);
        ASSERT_TRUE(station->ready(2));
        station->opened.program.serveScripting(true);
    }
    void TearDown() override {
        system.goOn();
        session.goOn();
    }

    // Server logging to a local address that nobody answers: each new track is sent, with the
    // passwords the keyring holds.
    static OpenedProgram::StoredSettings serverLoggingOn() {
        return {{SettingsIds::ServerMetadataOn, QStringLiteral("1")},
                {SettingsIds::SendToUrlMode, QStringLiteral("2")},
                {SettingsIds::ServerRequestTemplate,
                 QStringLiteral("http://127.0.0.1:9/np?song=%Title%")}};
    }

    ServiceBus& stalledBus() { return GetParam().stalled == Bus::System ? system : session; }

    // The first track on air, then the video or the second track, queued; empty when no
    // video could be made.
    std::vector<std::int64_t> queue(Into into) {
        std::vector<std::int64_t> rows = station->tracks;
        if (into == Into::Video) {
            const QString clip = videoclip::make(station->media.filePath("clip.mp4"), 20, 20);
            if (clip.isEmpty()) return {};
            zuDb& db = zuDbMod::zuData();
            rows[1] = db.newRecord();
            db.UniqueID(rows[1], 0, QStringLiteral("CLIP-1"));
            db.filepath(rows[1], 0, clip);
            db.title(rows[1], 0, QStringLiteral("Clip"));
            db.sortDatabase(-1);
        }
        station->queue(rows);
        return rows;
    }

    ServiceBus system{QStringLiteral("system-bus")};
    ServiceBus session{QStringLiteral("session-bus")};
    FakeLogind* logind = nullptr;
    FakeScreenSaver* screensaver = nullptr;
    std::optional<ScopedEnv> systemAddress;
    std::optional<StationProgram> station;
};

TEST_P(StalledBusProgram, TheWindowAnswersAndTheCrossfadeRuns) {
    const Case c = GetParam();
    const std::vector<std::int64_t> rows = queue(c.into);
    if (rows.empty()) GTEST_SKIP() << "no ffmpeg tool to make a video";
    form1* w = station->w;
    MyPlayer* goingOff = nullptr;
    StandWatch watch(StationProgram::levelOf(goingOff));
    if (c.beforePlay) stalledBus().stall();
    ASSERT_TRUE(station->play());
    if (!c.beforePlay) {
        // The playlist's start has its sleep block from logind: the system bus was reached.
        ASSERT_TRUE(waitUntil(
            [&] { return logind->calls().join('\n').contains("Playlist is playing"); }, 30000));
        stalledBus().stall();
    }
    ASSERT_TRUE(station->cued(rows[1]));

    goingOff = w->DeckCurrent->player();
    OpenedProgram::press(w->Segway());
    ASSERT_TRUE(station->onAir(rows[1]));
    ASSERT_TRUE(waitUntil([&] { return station->fadesOver(); }, 20000));
    if (c.into == Into::Video) {
        EXPECT_TRUE(waitUntil([] { return avengine::host().showing; }, 30000))
            << "the video is shown";
    }
    EXPECT_TRUE(watch.faded()) << "the deck going off air faded out";
    EXPECT_LT(watch.loopStand(), kLongestStandMs) << "the window stood still";
    EXPECT_LT(watch.fadeStand(), kLongestStandMs) << "the crossfade stood still";
}

INSTANTIATE_TEST_SUITE_P(
    , StalledBusProgram,
    ::testing::Values(Case{"SystemBusIntoAVideo", Bus::System, Into::Video, false},
                      Case{"SystemBusFromTheStartBetweenTracks", Bus::System, Into::Audio, true},
                      Case{"SessionBusIntoAVideo", Bus::Session, Into::Video, false},
                      Case{"SessionBusBetweenTracks", Bus::Session, Into::Audio, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
