#pragma once
// The event scheduler pass, run by the main loop twice a second: it finds the enabled rows
// of the events list that are due at the pass time, hands each to the action its Event cell
// names (by the leading verb), and at the end cues, checks the rules, segues or starts the
// playlist as the actions asked. It waits while playback or the window must not be
// disturbed, reloads the list when another program changed its file, switches the events
// on once for an "At Startup" row, and replays the seconds it missed after a stall of less
// than ten minutes. A failing row, switch scan or end step ends the pass where it stands: the
// error is reported and the guard stays set, so the events are halted until the Events switch
// is turned on again, and the operator is told so (a failure inside a replayed second halts
// nothing: the catch-up clears the guard at its end).
//
// A playlist load runs off the main thread: the pass stops at the row that started it and
// goes on with the next row, at the same pass time, once the load has ended; meanwhile the
// guard stays set, so no other event fires before the rows are in place.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "events/Backtime.h"
#include "events/ControlActions.h"
#include "events/EventPorts.h"
#include "events/InterruptResume.h"
#include "events/PassRequests.h"
#include "events/url/UrlEvents.h"
#include "library/events/EventDueTest.h"
#include "library/events/EventFlags.h"
#include "library/events/EventsList.h"

namespace events {

// The pass time requests: the heartbeat and the Events switch's pass.
inline constexpr double kHeartbeatPass = -1;
inline constexpr double kSwitchOnPass = -69;
inline constexpr int kCatchUpLimitSeconds = 600;

class EventScheduler {
  public:
    using Clock = std::function<QDateTime()>;

    EventScheduler(EventsList& list, EventDueTest& due, EventPlayout& playout,
                   EventLibrary& library, ResumeDecks& decks, EventControls& controls);

    // The wall clock (tests set their own).
    void setClockForTesting(Clock clock) {
        clock_ = clock;
        urls_.setClockForTesting(std::move(clock));
    }

    // One pass: -1 the heartbeat, -69 the switch's pass, above -1 a replayed second (its
    // seconds since the epoch).
    void EventsRun(double when);

    // The Events switch changed: on clears the guard and runs a pass at once; off sets it.
    void eventsSwitched(bool on);
    // Start-up: the guard follows the switch's stored state, and "At Startup" rows are due.
    void startUp(bool eventsOn);

    EventsList& list() { return list_; }
    bool guardSet() const { return semaphore_; }
    bool atStartup() const { return atStartup_; }
    bool waitingForLoad() const { return pending_.has_value(); }
    InterruptResume& resume() { return resume_; }
    UrlEvents& urls() { return urls_; }
    ControlActions& controlActions() { return controls_; }

  private:
    using Requests = PassRequests;
    struct Pass {
        QDateTime time;
        Requests requests;
        int nextRow = 0;
    };
    enum class RowEnd { Next, WaitForLoad, EndPass, Failed };
    enum class SwitchScan { none, switched, failed };

    bool mustWait();
    void watchFile();
    void switchOnForStartupRow();
    bool catchUp(double when, const QDateTime& passTime);
    SwitchScan runSwitchRows(const QDateTime& passTime);
    void trackBreak();
    void runRows(Pass pass);
    RowEnd runRow(Pass& pass, EventRow& row);
    RowEnd dispatch(Pass& pass, const QString& text, const PassFlag& flag, const QString& key);
    void endStep(const Requests& requests);
    void continueAfterLoad();
    // A stage failed and left the guard set: the operator hears that the events are halted.
    void halted(const QString& row = {});
    DueConditions conditions();

    // The actions.
    RowEnd playlistAction(Pass& pass, const QString& text, const PassFlag& flag);
    RowEnd insertTrack(Pass& pass, const QString& text, const PassFlag& flag, const QString& key);
    RowEnd insertCategory(Pass& pass, const QString& text, const PassFlag& flag);
    RowEnd insertRecord(Pass& pass, std::int64_t record, const PassFlag& flag, bool makeCurrent,
                        const QString& category);
    // Break rows, with a trigger code for "Insert Break Serial: " (EventBreakAction.cpp).
    RowEnd insertBreak(Pass& pass, const QString& text, const PassFlag& flag);
    // The break behind the waiting priority rows, with the flag's meta; true once it is in.
    bool placeBreak(const QString& kind, const PassFlag& flag);
    void switchEvents(const QString& text);

    EventsList& list_;
    EventDueTest& due_;
    EventPlayout& playout_;
    EventLibrary& library_;
    InterruptResume resume_;
    UrlEvents urls_;
    ControlActions controls_;
    Backtime backtime_;
    Clock clock_;

    bool semaphore_ = false;
    bool atStartup_ = false;
    bool breakActive_ = false;
    bool checkedForAtStartupEvent_ = false;
    bool replaying_ = false;  // the catch-up's seconds are being run
    std::optional<qint64> lastTime_;
    std::optional<QDateTime> fileCheckedAt_;
    // A pass stopped at a playlist load, and whether its end resumes the playing track.
    struct Pending {
        Pass pass;
        bool resumeAfterLoad = false;
    };
    std::optional<Pending> pending_;
};

}  // namespace events
