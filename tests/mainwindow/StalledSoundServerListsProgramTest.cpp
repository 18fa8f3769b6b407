// A sound server that hangs holds nothing of the program as main() builds it through its
// device lists, its MP3 tracks imported through the Import window: with the server stalled
// (its process stopped with SIGSTOP), the microphone's pop-ups of the Devices page open at
// once, while a Segue's crossfade runs, with the devices the server listed before it
// stalled; and a pop-up opened before the server has ever answered fills in with its devices
// once it does. The decks play on the null device; the program follows a PulseAudio server
// of the test's own for the lists.
#include <gtest/gtest.h>

#include <QTest>
#include <optional>

#include "StationProgram.h"
#include "core/UiServices.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/MicDeviceSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "preferences/outputs/DevicePopup.h"
#include "preferences/outputs/MicChoices.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "support/PrivatePulseServer.h"
#include "support/ScopedEnv.h"
#include "support/StandWatch.h"
#include "support/WaitUntil.h"

namespace {

using Menu = MicChoices::Menu;

// Longer than the program needs to open and to segue; the server goes on by itself then.
constexpr int kHeldMs = 60000;

struct Case {
    const char* name;
    bool beforeFirstAnswer;  // stalled before the program has ever had its lists
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

QStringList rows(const DevicePopup& popup) {
    QStringList texts;
    for (int i = 0; i < popup.count(); ++i) texts << popup.itemText(i);
    return texts;
}

class StalledSoundServerLists : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
        ASSERT_TRUE(server.pactl({"load-module", "module-null-source", "source_name=studio_mic",
                                  "description=Microphone"},
                                 50));
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    void TearDown() override {
        still.reset();
        station.reset();
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    // The microphone's pop-up of the Devices page, shown in the Settings window.
    DevicePopup& microphones() {
        Seam<encodedecode::PreferencesService>::get().showMe(QStringLiteral("Devices"), false);
        return *station->w->outputs()->devicesPage()->mic().popup(Menu::Input);
    }

    PrivatePulseServer server;
    ScopedEnv pulse{"PULSE_SERVER", server.address().toUtf8()};
    std::optional<PrivatePulseServer::HeldStill> still;
    std::optional<StationProgram> station;
};

TEST_P(StalledSoundServerLists, TheMicrophonePopUpOpensAtOnceAndFillsInWhenTheServerAnswers) {
    const Case c = GetParam();
    const auto listsMicrophone = [](const DevicePopup& p) {
        return rows(p).contains(QStringLiteral("Microphone"));
    };
    if (c.beforeFirstAnswer) still.emplace(server, kHeldMs);
    station.emplace(2, 30, OpenedProgram::StoredSettings{},
                    OpenedProgram::Audio::InstalledBackendFollowingServer);
    ASSERT_TRUE(station->ready(2));
    form1* w = station->w;
    if (!c.beforeFirstAnswer) {
        ASSERT_TRUE(waitUntil([] { return Seam<MicDeviceSource>::get().listed(); }, 20000));
        still.emplace(server, kHeldMs);
    }
    station->queue(station->tracks);
    ASSERT_TRUE(station->play());
    ASSERT_TRUE(station->cued(station->tracks[1]));
    MyPlayer* goingOff = nullptr;
    StandWatch watch(StationProgram::levelOf(goingOff));

    goingOff = w->DeckCurrent->player();
    OpenedProgram::press(w->Segway());
    DevicePopup& popup = microphones();
    QTest::mouseClick(&popup, Qt::LeftButton);
    EXPECT_EQ(listsMicrophone(popup), !c.beforeFirstAnswer) << rows(popup).join(u'|').toStdString();
    popup.hidePopup();
    ASSERT_TRUE(station->onAir(station->tracks[1]));
    ASSERT_TRUE(waitUntil([&] { return station->fadesOver(); }, 20000));
    EXPECT_TRUE(watch.faded()) << "the deck going off air faded out";
    EXPECT_LT(watch.loopStand(), kLongestStandMs) << "the window stood still";
    EXPECT_LT(watch.fadeStand(), kLongestStandMs) << "the crossfade stood still";

    still.reset();
    EXPECT_TRUE(waitUntil([&] { return listsMicrophone(popup); }, 20000))
        << rows(popup).join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, StalledSoundServerLists,
                         ::testing::Values(Case{"AfterItListed", false},
                                           Case{"BeforeItEverAnswered", true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
