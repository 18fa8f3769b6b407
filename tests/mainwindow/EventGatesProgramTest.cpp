// The scheduler's start gates in the program as main() builds it: a mouse button held over
// the playlist holds every event back, and the seconds it held are replayed once it is let
// go; a transition holds them back too, but a live stream that waits on the idle deck does
// not; playback through the AV helper waits for the helper's first answer.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <functional>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "events/EventScheduler.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/rules/FormRules.h"
#include "playback/AVEngine.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

struct GatedProgram : OpenedProgram {
    GatedProgram() : scheduler(window->eventEngine().scheduler()) {
        // The window lies in its shell, whose top level takes the window system's events;
        // the start is over.
        EXPECT_TRUE(waitUntil([&] {
            return window->window()->isVisible() && window->window()->windowHandle() &&
                   !encodedecode::startingup();
        }));
        scheduler.setClockForTesting([this] { return now; });
        window->rules().setRulesEnabled(false);
        window->rules().setEventsEnable(false);
        // Twenty seconds past, every hour: the rules go on.
        scheduler.list().rows().push_back({true,
                                           QStringLiteral(":00:20 Past the hour"),
                                           QStringLiteral("Rules On"),
                                           {},
                                           {},
                                           {},
                                           {},
                                           {}});
        // Switched on, the events run a pass at once: the seconds after it count.
        window->rules().setEventsEnable(true);
    }
    // The clock moves on, and one heartbeat pass runs at the new time.
    void passAt(const QTime& time) {
        now = QDateTime(now.date(), time);
        scheduler.EventsRun(events::kHeartbeatPass);
    }
    bool fired() { return window->rules().RulesEnabled(); }

    QDateTime now{QDate(2026, 12, 14), QTime(10, 0, 0)};
    events::EventScheduler& scheduler;
};

// The left button pressed or let go over the middle of the playlist, as the window system
// hands it to the program's window.
void mouseOnPlaylist(form1& window, bool press) {
    ZuList* list = window.cPlaylist()->list();
    QWidget* top = list->window();
    const QPoint at = list->mapTo(top, list->rect().center());
    if (press)
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
    else
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
}

}  // namespace

TEST(EventGatesProgram, AHeldMouseButtonHoldsEventsBackAndItsSecondsAreReplayedAfter) {
    GatedProgram p;
    mouseOnPlaylist(*p.window, true);
    ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
    for (int s : {10, 20, 30, 40}) {
        p.passAt(QTime(10, 0, s));
        EXPECT_FALSE(p.fired()) << "an event fired with the button held, at second " << s;
    }
    mouseOnPlaylist(*p.window, false);
    p.passAt(QTime(10, 0, 41));
    EXPECT_TRUE(p.fired()) << "the second the button held back was not replayed";
}

TEST(EventGatesProgram, ASoundingIdleDeckHoldsEventsBackUnlessItIsALiveStream) {
    struct Case {
        const char* name;
        AVEngine::playerTypes idleEngine;
        bool fires;
    };
    const Case cases[] = {
        {"a track fading in on the idle deck", AVEngine::AU, false},
        {"a live stream waiting on the idle deck", AVEngine::Stream, true},
    };
    for (const Case& c : cases) {
        GatedProgram p;
        Controler* idle = p.window->DeckNext;
        ASSERT_NE(idle, nullptr);
        AVEngine& engine = avengine::host();
        const auto channel = static_cast<std::size_t>(idle->Channel);
        const auto engineBefore = engine.playerType[channel];
        engine.playerType[channel] = c.idleEngine;
        idle->playing = true;
        p.passAt(QTime(10, 0, 20));
        idle->playing = false;
        engine.playerType[channel] = engineBefore;
        EXPECT_EQ(p.fired(), c.fires) << c.name;
    }
}

TEST(EventGatesProgram, PlaybackThroughTheHelperWaitsForItsFirstAnswer) {
    GatedProgram p;
    const bool before = p.window->MP3PatchEnabled;
    p.window->MP3PatchEnabled = true;  // no helper has answered this run
    p.passAt(QTime(10, 0, 20));
    p.window->MP3PatchEnabled = before;
    EXPECT_FALSE(p.fired());
    p.passAt(QTime(10, 0, 21));
    EXPECT_TRUE(p.fired()) << "the second the helper's wait held back was not replayed";
}
