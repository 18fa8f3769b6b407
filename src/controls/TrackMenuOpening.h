#pragma once
// A track list's menu, opening: the lists' host hears of it before the right click selects
// the menu's row (ZuListHost::trackMenuOpen(true)) and again once the menu has closed, so
// that what the click found in place of that row (a preview of another track) is known to
// the items it runs. Held on the stack around the row's selection and the menu's loop; main
// thread only.
#include "controls/ZuListServices.h"
#include "platform/Seam.h"

class TrackMenuOpening {
  public:
    // Nothing is told when `open` is false (a click that opens no menu).
    explicit TrackMenuOpening(bool open = true) : open_(open) {
        if (open_) Seam<ZuListHost>::get().trackMenuOpen(true);
    }
    ~TrackMenuOpening() {
        if (open_) Seam<ZuListHost>::get().trackMenuOpen(false);
    }
    TrackMenuOpening(const TrackMenuOpening&) = delete;
    TrackMenuOpening& operator=(const TrackMenuOpening&) = delete;

  private:
    bool open_;
};
