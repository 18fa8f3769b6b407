// System activities: one slot per reason (begin replaces, end without begin does nothing,
// "all" ends everything), and the desktop side against fake logind and screensaver services
// on a private bus: the logind descriptor is held while the activity lasts, the video reason
// also keeps the display on, without logind the screensaver service stands in, and a stalled
// bus holds no caller.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <optional>

#include "platform/system/ActivityInhibitor.h"
#include "platform/system/SystemActivity.h"
#include "support/CountingInhibitor.h"
#include "support/FakeDesktopServices.h"
#include "support/WaitUntil.h"

TEST(SystemActivity, EachReasonHoldsAtMostOneActivity) {
    using platform::SystemActivity;
    CountingInhibitor desktop;
    SystemActivity activity(desktop);

    activity.update(SystemActivity::kEvents, false);  // an end with no begin
    activity.update(9, true);                         // no such reason
    EXPECT_EQ(desktop.reasons.size(), 0);

    activity.update(SystemActivity::kPlayback, true);
    activity.update(SystemActivity::kPlayback, true);  // replaces the first
    EXPECT_EQ(desktop.live, 1);
    activity.update(SystemActivity::kPlayback, false);
    activity.update(SystemActivity::kPlayback, false);
    EXPECT_EQ(desktop.live, 0);
    EXPECT_FALSE(activity.held(SystemActivity::kPlayback));

    activity.update(SystemActivity::kEvents, true);
    activity.update(SystemActivity::kPlaythru, true);
    activity.update(SystemActivity::kVideo, true);
    EXPECT_EQ(desktop.live, 3);
    activity.update(SystemActivity::kAll, true);  // ends all, begins none
    EXPECT_EQ(desktop.live, 0);

    EXPECT_EQ(desktop.reasons, QStringList({"Playlist is playing", "Playlist is playing",
                                            "Playlist Events are enabled", "Mic Play-thru is on",
                                            "Presenting a video"}));
    EXPECT_EQ(desktop.displays, QList<bool>({false, false, false, false, true}));
}

namespace {

// The fake services on a bus of the test's own, logind among them or not, and the program's
// side of them.
class ActivityInhibitor : public ::testing::Test {
  protected:
    void offer(bool withLogind) {
        if (bus.address.isEmpty()) {
            GTEST_SKIP() << "no dbus-daemon here";
        }
        if (withLogind) {
            logind = bus.offerLogind();
            ASSERT_NE(logind, nullptr);
        }
        screensaver = bus.offerScreenSaver();
        ASSERT_NE(screensaver, nullptr);
        desktop.emplace(bus.program(), bus.program());
    }
    ServiceBus bus;
    FakeLogind* logind = nullptr;
    FakeScreenSaver* screensaver = nullptr;
    std::optional<platform::ActivityInhibitor> desktop;
};

}  // namespace

TEST_F(ActivityInhibitor, HoldsTheLogindDescriptorWhileActiveAndKeepsTheDisplayOnForVideo) {
    ASSERT_NO_FATAL_FAILURE(offer(true));
    if (!desktop) return;
    {
        platform::SystemActivity activity(*desktop);
        activity.update(platform::SystemActivity::kPlayback, true);
        ASSERT_TRUE(waitUntil([&] { return logind->blocks() == 1; }, 30000));
        EXPECT_EQ(logind->calls(), QStringList({"sleep:idle|Kelvara|Playlist is playing|block"}));
        EXPECT_FALSE(logind->released(0));

        activity.update(platform::SystemActivity::kVideo, true);
        ASSERT_TRUE(waitUntil([&] { return screensaver->calls().size() == 1; }, 30000));
        EXPECT_EQ(screensaver->calls(), QStringList({"Kelvara|Presenting a video"}));

        activity.update(platform::SystemActivity::kPlayback, false);
        EXPECT_TRUE(waitUntil([&] { return logind->released(0); }, 30000));
        ASSERT_TRUE(waitUntil([&] { return logind->blocks() == 2; }, 30000));
        EXPECT_FALSE(logind->released(1));
    }
    // Ending the video activity (with the slots) gives back its descriptor and its cookie.
    EXPECT_TRUE(waitUntil([&] { return logind->released(1); }, 30000));
    ASSERT_TRUE(waitUntil([&] { return screensaver->released().size() == 1; }, 30000));
    EXPECT_EQ(screensaver->released().front(), 71u);
}

TEST_F(ActivityInhibitor, WithoutLogindTheScreensaverServiceStandsIn) {
    ASSERT_NO_FATAL_FAILURE(offer(false));
    if (!desktop) return;
    std::unique_ptr<platform::HeldActivity> held = desktop->begin("Playlist is playing", false);
    ASSERT_TRUE(waitUntil([&] { return held->settled(); }, 30000));
    EXPECT_FALSE(held->holdsSleepBlock());
    EXPECT_TRUE(held->holdsScreensaverCookie());
    EXPECT_EQ(screensaver->calls(), QStringList({"Kelvara|Playlist is playing"}));
    held.reset();
    ASSERT_TRUE(waitUntil([&] { return screensaver->released().size() == 1; }, 30000));
}

// A bus daemon that stops answering (SIGSTOP) holds no caller: the activities begin and end
// while it stands, and once it goes on, the block that was asked for is held, and the one of
// an activity that ended meanwhile is given back as soon as it comes.
TEST_F(ActivityInhibitor, AStalledBusHoldsNoCallerAndItsLateAnswersAreTakenWhenTheyCome) {
    ASSERT_NO_FATAL_FAILURE(offer(true));
    if (!desktop) return;
    bus.stall();
    std::unique_ptr<platform::HeldActivity> playing = desktop->begin("Playlist is playing", false);
    std::unique_ptr<platform::HeldActivity> video = desktop->begin("Presenting a video", true);
    EXPECT_FALSE(playing->settled());
    video.reset();  // the video ended before any answer came

    bus.goOn();
    ASSERT_TRUE(waitUntil([&] { return playing->settled(); }, 30000));
    EXPECT_TRUE(playing->holdsSleepBlock());
    ASSERT_TRUE(waitUntil([&] { return logind->blocks() == 2; }, 30000));
    EXPECT_FALSE(logind->released(0));
    EXPECT_TRUE(waitUntil([&] { return logind->released(1); }, 30000))
        << "the ended video's block is closed when it comes";
    ASSERT_TRUE(waitUntil([&] { return screensaver->released().size() == 1; }, 30000))
        << "and its cookie given back";
    EXPECT_EQ(screensaver->released().front(), 71u);
}
