#pragma once
// The one scheduler window, which the preferences window's Scheduler page reaches as the
// Playlist menu's "Scheduler..." does: shown (made on first use), its page returned for the
// page's buttons to act on. The main window's scheduler installs it.
#include "platform/Seam.h"

class SchedulerPage;

class SchedulerWindowAccess {
  public:
    virtual ~SchedulerWindowAccess() = default;
    // The scheduler window shown and raised; its page, or null when there is none.
    virtual SchedulerPage* showSchedulerWindow() = 0;
    // Offers to save the schedule's unsaved changes (nothing is asked when there are none or
    // the window was never made); true when the operator called off what asked: Cancel, or a
    // save that was abandoned.
    virtual bool saveChanges() = 0;
};

// No main window: no scheduler window.
class SchedulerWindowAccessDefaults final : public SchedulerWindowAccess {
  public:
    SchedulerPage* showSchedulerWindow() override { return nullptr; }
    bool saveChanges() override { return false; }
};

template <>
struct SeamDefault<SchedulerWindowAccess> {
    using type = SchedulerWindowAccessDefaults;
};
