#include "core/encodedecode_activity.h"

#include <QCoreApplication>
#include <memory>

namespace encodedecode {
namespace {

struct ActivityState {
    std::unique_ptr<platform::ActivityInhibitor> desktop;  // made on first use
    platform::ActivityInhibitor* installed = nullptr;
    std::unique_ptr<platform::SystemActivity> activities;
};

ActivityState& state() {
    static ActivityState s;
    return s;
}

platform::SystemActivity& activities() {
    ActivityState& s = state();
    if (!s.activities) {
        platform::ActivityInhibitor* inhibitor = s.installed;
        if (!inhibitor) {
            if (!s.desktop) {
                s.desktop = std::make_unique<platform::ActivityInhibitor>();
                // The desktop's thread and its bus connections end with the application,
                // while the bus layer still runs, not among the process's last destructors.
                qAddPostRoutine([] {
                    state().activities.reset();
                    state().desktop.reset();
                });
            }
            inhibitor = s.desktop.get();
        }
        s.activities = std::make_unique<platform::SystemActivity>(*inhibitor);
    }
    return *s.activities;
}

}  // namespace

void updateActivity(Activities reason, bool begin) {
    activities().update(static_cast<int>(reason), begin);
}

bool activityHeld(Activities reason) { return activities().held(static_cast<int>(reason)); }

void setActivityInhibitorForTesting(platform::ActivityInhibitor* inhibitor) {
    ActivityState& s = state();
    s.activities.reset();  // the held activities end with the service that granted them
    s.installed = inhibitor;
}

}  // namespace encodedecode
