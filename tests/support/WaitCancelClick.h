#pragma once
// The operator at the wait window while a long run on the main thread goes on: once the
// window has come up, they click its Cancel. The click is taken in at a later pass of the
// events than the one that drew the window, as a click of the mouse comes: a run that lets
// no events run meanwhile never sees it. Watches while it lives.
#include <QTimer>

#include "support/ThemedButtons.h"
#include "tools/wait1.h"

class WaitCancelClick {
  public:
    WaitCancelClick() {
        QObject::connect(&passes_, &QTimer::timeout, [this] { pass(); });
        passes_.start(0);  // at every pass of the events
    }
    bool clicked() const { return clicked_; }

  private:
    void pass() {
        wait1& wait = wait1::instance();
        if (clicked_ || !wait.isVisible() || !wait.waitcancel()->isVisible()) return;
        if (!seen_) {
            seen_ = true;
            return;
        }
        clicked_ = true;
        ThemedButtons::click(wait.waitcancel());
    }

    QTimer passes_;
    bool seen_ = false;
    bool clicked_ = false;
};
