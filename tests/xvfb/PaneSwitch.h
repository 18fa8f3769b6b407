#pragma once
// The panes' guard as a probe meets it: either pane refuses a view switch asked within a
// moment of the last switch of either, so a probe that switches waits for the guard to let
// the next one through, then asks once.
#include <algorithm>
#include <cstdint>

#include "mainwindow/form1.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "platform/TickClock.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace paneswitch {

// Either pane takes the next switch now: the longer of the two panes' guards has passed since
// the last switch's stamp. Read on the main thread, where the switches stamp it.
inline bool nextSwitchTaken(const form1& w) {
    constexpr std::int64_t guard =
        std::max(LeftPaneViews::kGuardTicks, RightPaneViews::kGuardTicks);
    return probesteps::onMain([&] { return platform::ticks() - w.swappingDisplay >= guard; });
}

// Waits (30 s at the most, scaled) until either pane takes the next switch.
inline bool waitForTheNextSwitch(const form1& w) {
    return xdriver::waitFor([&] { return nextSwitchTaken(w); }, 30000, 20);
}

}  // namespace paneswitch
