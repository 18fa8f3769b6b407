// A speech service that hangs holds nothing of the program as main() builds it, its MP3
// tracks imported through the Import window: Announce Selection, asked while the speech
// service does not answer (the program's first announcement, whose engine must first reach
// the service), leaves the window answering and the crossfade of a Segue running, and the
// announcement is spoken once the service answers again. The service is a fake of the test's
// own that answers as speech-dispatcher does.
#include <gtest/gtest.h>

#include <QAction>

#include "StationProgram.h"
#include "app/menus/Menu.h"
#include "core/UiServices.h"
#include "support/FakeSpeechServer.h"
#include "support/ScopedEnv.h"
#include "support/StandWatch.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

class QuietAlert final : public encodedecode::AlertServiceDefaults {
  public:
    QStringList alerts;
    void dialog(const QString& message) override { alerts << message; }
};

TEST(StalledSpeechProgram, AnAnnouncementWaitsForTheServiceWithoutHoldingTheWindow) {
    FakeSpeechServer speech;
    ASSERT_FALSE(speech.address().isEmpty());
    ScopedEnv address("SPEECHD_ADDRESS", speech.address().toUtf8());
    StationProgram station(2, 30);
    ASSERT_TRUE(station.ready(2));
    QuietAlert alert;
    ScopedSeam<encodedecode::AlertService> alertSeam(&alert);
    station.queue(station.tracks);
    ASSERT_TRUE(station.play());
    ASSERT_TRUE(station.cued(station.tracks[1]));
    form1* w = station.w;
    MyPlayer* goingOff = nullptr;
    StandWatch watch(StationProgram::levelOf(goingOff));

    speech.holdFor(4000);
    goingOff = w->DeckCurrent->player();
    OpenedProgram::press(w->Segway());
    ASSERT_TRUE(enableMenuItemsInFront(w));
    QAction* announce = Menu::instance().item(QStringLiteral("PlaybackAnnounceSelection"));
    ASSERT_TRUE(announce && announce->isEnabled());
    announce->trigger();
    ASSERT_TRUE(station.onAir(station.tracks[1]));
    ASSERT_TRUE(waitUntil([&] { return station.fadesOver(); }, 20000));

    EXPECT_TRUE(waitUntil([&] { return !speech.spoken().isEmpty(); }, 20000))
        << "not spoken once the service answered";
    EXPECT_EQ(speech.spoken().size(), 1) << speech.spoken().join(u'|').toStdString();
    EXPECT_FALSE(speech.spoken().value(0).trimmed().isEmpty());
    EXPECT_TRUE(alert.alerts.isEmpty()) << alert.alerts.join(u'\n').toStdString();
    EXPECT_TRUE(watch.faded()) << "the deck going off air faded out";
    EXPECT_LT(watch.loopStand(), kLongestStandMs) << "the window stood still";
    EXPECT_LT(watch.fadeStand(), kLongestStandMs) << "the crossfade stood still";
}

}  // namespace
