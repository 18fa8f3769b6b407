// The main loop's display refresh: which deck each level meter shows (the playing deck in
// discrete output with the mixer panel hidden, else the left deck; the second meter the right
// deck while its layout uses it), meters left alone while switched off, and the deck texts
// crawling only while the mixer panel shows the decks.
#include <gtest/gtest.h>

#include "controls/ZuButton.h"
#include "controls/ZuTextScroll.h"
#include "controls/Zuvu.h"
#include "decks/Controler.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "platform/TickClock.h"

namespace {

struct Window {
    Window() {
        window.decks().makeDecks();
        window.displayVU = true;
    }
    // One tick of the main loop at the next tick count.
    void tick() {
        clock.advance(1);
        window.mainloop();
    }
    platform::ManualTickClock clock;
    form1 window;
};

TEST(MainLoopDisplay, EachMeterShowsItsDeck) {
    struct Case {
        const char* what;
        bool discrete, mixerShown, rightPlaying, nextInUse;
        std::int64_t meter, next;
    };
    const Case cases[] = {
        {"the left deck", false, false, true, false, 4, 0},
        {"discrete, mixer hidden: the playing deck", true, false, true, false, 1, 0},
        {"discrete, mixer shown: the left deck", true, true, true, true, 4, 1},
        {"the second meter in use: the right deck", false, true, false, true, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.window.discreteoutput = c.discrete;
        w.window.mixerButt()->setValue(c.mixerShown);
        w.window.DeckCurrent = c.rightPlaying ? w.window.ControllerRight : w.window.ControllerLeft;
        w.window.vuMeterNext()->mode = c.nextInUse;
        w.tick();
        EXPECT_EQ(w.window.vuMeter()->channel, c.meter);
        EXPECT_EQ(w.window.vuMeterNext()->channel, c.next);
    }
    Window off;  // switched off: the meters are not touched
    off.window.displayVU = false;
    off.tick();
    EXPECT_EQ(off.window.vuMeter()->channel, 0);
}

TEST(MainLoopDisplay, DeckTextsCrawlWhileTheMixerShowsTheDecks) {
    for (bool mixerShown : {true, false}) {
        SCOPED_TRACE(mixerShown ? "mixer shown" : "mixer hidden");
        Window w;
        w.window.mixerButt()->setValue(mixerShown);
        ZuTextScroll& title = *w.window.ControllerLeft->trackTitle;
        title.setText(
            QStringLiteral("A title far too long for the deck's line, so that it crawls "
                           "through the label from its start to its end"));
        title.grab();  // measured at its first paint
        ASSERT_TRUE(title.scrollOn);
        for (int i = 0; i < 260; ++i) w.tick();  // past the 4 s rest
        EXPECT_EQ(title.scrollpos > 0, mixerShown);
    }
}

}  // namespace
