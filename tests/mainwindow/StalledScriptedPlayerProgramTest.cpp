// A scripted (protected) track holds nothing of the program as main() builds it, its MP3
// tracks imported through the Import window, when the player that plays it or the session
// bus between them hangs (stopped with SIGSTOP): a Segue out of the protected track and one
// into it leave the window answering and the crossfade running, where each call that waited
// on the main thread for the player held both for its time-out; and what was asked of the
// player meanwhile is done once it answers again: the track segued into plays. The player is
// VLC on a session bus of the test's own; the protected track is a purchase, a document of
// its own.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QTemporaryDir>
#include <optional>

#include "../playback/VlcScriptPlayers.h"
#include "StationProgram.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "platform/AudioTestWav.h"
#include "playback/ASSPlayer.h"
#include "playback/AVEngine.h"
#include "support/AsUnprivilegedUser.h"
#include "support/FakeDesktopServices.h"
#include "support/SignalChild.h"
#include "support/StandWatch.h"
#include "support/WaitUntil.h"

namespace {

enum class Stalled { SessionBus, Player };
enum class Segue { OutOfIt, IntoIt };

struct Case {
    const char* name;
    Stalled stalled;
    Segue segue;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class StalledScriptedPlayer : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        if (!vlc.whyNot.isEmpty()) GTEST_SKIP() << vlc.whyNot.toStdString();
        if (session.address.isEmpty()) GTEST_SKIP() << "no dbus-daemon here";
        const QString why = session.bus.useAsSessionBus();
        if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
        if (!AsUnprivilegedUser::openToOthers(files.path()))
            GTEST_SKIP() << "the temporary folder's parents are closed to other users";
        station.emplace(2, 30);
        ASSERT_TRUE(station->ready(2));
        // The host lives as long as the test program: its scripted player starts afresh.
        avengine::host().scriptedPlayer().inited = false;
    }
    void TearDown() override {
        goOn();
        station.reset();
    }

    // A purchase's protected file (its bit rate is a purchase's: 4 kHz mono), in a record of
    // the library.
    std::int64_t protectedTrack() {
        const QString path = files.filePath(QStringLiteral("purchase.m4p"));
        if (!audiotest::writeSine(path, 440, 0.5f, 120, 4000, 1)) return 0;
        zuDb& db = zuDbMod::zuData();
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("PURCHASE-1"));
        db.filepath(r, 0, path);
        db.title(r, 0, QStringLiteral("Purchase"));
        db.sortDatabase(-1);
        return r;
    }
    MprisPlayerScript* script() {
        return dynamic_cast<MprisPlayerScript*>(avengine::host().scriptedPlayer().script());
    }
    // The deck holds the protected track in a player that has loaded it.
    bool loaded(Controler* deck) {
        auto* player = dynamic_cast<ASSPlayer*>(deck ? deck->player() : nullptr);
        if (!player || !script()) return false;
        return script()->documentReady(player->ASS->myQTDoc[std::size_t(player->setChannel)]);
    }
    static bool playsOn(Controler* deck) {
        MyPlayer* player = deck->player();
        const double from = player->GetPosition();
        return waitUntil([&] { return player->GetPosition() > from + 0.5; }, 20000);
    }

    void stall() {
        if (GetParam().stalled == Stalled::SessionBus) return session.stall();
        for (const std::int64_t pid : script()->runningPlayers())
            if (signalChild(pid, SIGSTOP)) stopped.push_back(pid);
    }
    void goOn() {
        session.goOn();
        for (const std::int64_t pid : stopped) signalChild(pid, SIGCONT);
        stopped.clear();
    }

    QTemporaryDir files;
    VlcScriptPlayers vlc{files.path()};
    ServiceBus session{QStringLiteral("session-bus"), PrivateBus::Users::Everyone};
    std::optional<StationProgram> station;
    std::vector<std::int64_t> stopped;
};

TEST_P(StalledScriptedPlayer, TheWindowAnswersTheCrossfadeRunsAndThePlayerCatchesUp) {
    const Case c = GetParam();
    const std::int64_t purchase = protectedTrack();
    ASSERT_GT(purchase, 0);
    const std::int64_t first = c.segue == Segue::OutOfIt ? purchase : station->tracks[0];
    const std::int64_t second = c.segue == Segue::OutOfIt ? station->tracks[0] : purchase;
    station->queue({first, second});
    ASSERT_TRUE(station->play());
    form1* w = station->w;
    ASSERT_TRUE(station->cued(second));
    Controler* scripted = c.segue == Segue::OutOfIt ? w->DeckCurrent : w->DeckNext;
    ASSERT_TRUE(waitUntil([&] { return loaded(scripted); }, 30000)) << "VLC did not load it";
    if (c.segue == Segue::OutOfIt) {
        ASSERT_TRUE(playsOn(scripted)) << "VLC does not play it";
    }
    report1::instance().logclear();
    MyPlayer* goingOff = nullptr;
    StandWatch watch(StationProgram::levelOf(goingOff));

    stall();
    goingOff = w->DeckCurrent->player();
    OpenedProgram::press(w->Segway());
    ASSERT_TRUE(station->onAir(second));
    ASSERT_TRUE(waitUntil([&] { return station->fadesOver(); }, 20000));
    EXPECT_TRUE(watch.faded()) << "the deck going off air faded out";
    EXPECT_LT(watch.loopStand(), kLongestStandMs) << "the window stood still";
    EXPECT_LT(watch.fadeStand(), kLongestStandMs) << "the crossfade stood still";

    goOn();
    if (c.segue == Segue::IntoIt) {
        EXPECT_TRUE(playsOn(w->DeckCurrent)) << "VLC was not started";
    }
    // A player that did not answer is told once, however many of its calls went unanswered.
    EXPECT_LE(report1::instance().text().count(QStringLiteral("timed out")), 1)
        << report1::instance().text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , StalledScriptedPlayer,
    ::testing::Values(Case{"SessionBusOutOfIt", Stalled::SessionBus, Segue::OutOfIt},
                      Case{"PlayerOutOfIt", Stalled::Player, Segue::OutOfIt},
                      Case{"SessionBusIntoIt", Stalled::SessionBus, Segue::IntoIt}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
