#pragma once
// The application object's nested event processing (`App.DoEvents`), as the shared windows
// reach it: lets pending events run for up to the given milliseconds (-1: what is pending).
// The application object installs its own, which refuses a quit asked for meanwhile; the
// default only lets the events run.
#include "platform/Seam.h"

class AppEvents {
  public:
    virtual ~AppEvents() = default;
    virtual void DoEvents(int milliseconds) = 0;
};

// Lets the pending events run for up to `milliseconds` (-1: what is pending), nothing more:
// the default's answer, and the application object's own once it has noted the loop.
void processPendingEvents(int milliseconds);
// True while processPendingEvents runs: a long operation lets events run from inside its own
// work, and whatever they do meanwhile holds that work until it returns.
bool pendingEventsRunning();

class AppEventsDefaults final : public AppEvents {
  public:
    void DoEvents(int milliseconds) override { processPendingEvents(milliseconds); }
};
template <>
struct SeamDefault<AppEvents> {
    using type = AppEventsDefaults;
};
