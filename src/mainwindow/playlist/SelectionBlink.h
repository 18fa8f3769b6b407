#pragma once
// form1.selectButtFlash: confirms an edit by blinking the selection of the lists concerned
// (hidden, shown, hidden, shown, about 19 ticks in all), then carries out the edit that waits
// for the blink: the selected playlist rows moved to the top or the bottom, or the selected
// request or playlist rows removed. A 16 ms timer steps the phases, so the caller returns at
// once; requests that arrive during a blink are queued and run after it, first in, first out
// (or dropped when the caller does not want to wait). Main thread only.
//
// Modes: 0 the left pane's list, 1 the playlist pane's list, 2 and 4 both, 3 the playlist
// pane's list and the current row of the open playlists pane (a playlist load).
// Actions (letter case ignored): "moveTop", "moveBottom", "removeFromRequests",
// "removeFromPlaylist" (the rows selected when the blink started are the rows removed).
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTimer;
class ZuList;
class form1;

class SelectionBlink {
  public:
    // `window` answers the main window (null before it exists or after it closed).
    explicit SelectionBlink(std::function<form1*()> window);
    ~SelectionBlink();

    void selectButtFlash(int mode, const QString& action, bool queueWhenBusy);
    // A blink is running (new requests wait or are dropped).
    bool busy() const { return i_ > 0; }
    std::size_t queued() const { return flashStack_.size(); }
    // Nothing blinks, waits for a blink or waits for its phase's time to come.
    bool idle() const;

    // Ticks between the phases: after a hidden phase, after a shown one.
    static constexpr std::int64_t kHiddenTicks = 7;
    static constexpr std::int64_t kShownTicks = 5;
    static constexpr int kTimerMs = 16;

  private:
    void flash(int mode, const QString& action, bool queueWhenBusy);
    void blink(form1& w, bool show);
    void carryOut(form1& w);
    void runTimer();

    std::function<form1*()> window_;
    int i_ = 0;
    int myLastMode_ = 0;
    QString myLastAction_;
    std::int64_t delay_ = 0;
    std::unique_ptr<QTimer> flashButtTimer_;
    std::deque<std::pair<int, QString>> flashStack_;  // oldest at the back
    std::vector<char> mySelected_;
};
