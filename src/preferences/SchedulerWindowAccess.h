#pragma once
// The one playlist schedule, which the preferences window's Scheduler page holds and shows:
// its page of controls made on first use by the main window's scheduler (the Playlist menu's
// "Scheduler..." opens the preferences window at that page), and the offer to save its
// unsaved changes. The main window's scheduler installs it.
#include "platform/Seam.h"

class SchedulerPage;

class SchedulerWindowAccess {
  public:
    virtual ~SchedulerWindowAccess() = default;
    // The schedule's page of controls, or null when there is none.
    virtual SchedulerPage* schedulePage() = 0;
    // Offers to save the schedule's unsaved changes, the Scheduler page shown in front first
    // (nothing is asked when there are none); true when the operator called off what asked:
    // Cancel, or a save that was abandoned.
    virtual bool saveChanges() = 0;
};

// No main window: no schedule.
class SchedulerWindowAccessDefaults final : public SchedulerWindowAccess {
  public:
    SchedulerPage* schedulePage() override { return nullptr; }
    bool saveChanges() override { return false; }
};

template <>
struct SeamDefault<SchedulerWindowAccess> {
    using type = SchedulerWindowAccessDefaults;
};
