/*
 * Lets a test drive an EventScheduler with no window or audio behind it. SchedulerWorld joins the
 * scheduler to fake ports for playout, library, decks and controls; the test adds rows, moves the
 * clock and runs a pass, and the scheduler's calls on the ports end up in public fields that the
 * test reads or presets. Break insertion is the exception: it runs the real playlistedits code on
 * the in-memory list, with SchedulerEdits answering its questions. Insertions handed to
 * insertWhenFree change nothing until the test calls runLater().
 */
#pragma once
// The scheduler's world in a test: an on-air playlist of plain record numbers, a transport
// that counts what it was asked, a library of named tracks and category picks, decks with
// a settable time left, and a wall clock the test moves.
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "controls/ZuListModel.h"
#include "events/EventScheduler.h"
#include "library/events/EventDueTest.h"
#include "library/events/EventsList.h"
#include "mainwindow/playlist/PlaylistEdits.h"

namespace eventstest {

class SchedulerRecords : public ZuListLibrary {
  public:
    Index recordCount() const override { return 1000; }
};

// Only the report lines are kept. Start-up and quitting are both answered with no, so the list
// behaves as in normal running.
class SchedulerListHost : public events::EventsListHostDefaults {
  public:
    void reportLine(const QString& text) override { reports << text; }
    void playLogLine(const QString&) override {}
    void showSaveError(const QString&) override {}
    bool startingUp() override { return false; }
    bool quitting() override { return false; }
    QStringList reports;
};

struct SchedulerLoad {
    QString name;
    PlaylistLoadOptions options;
};

// The window's answers to its break insertion: the replace question at position 1, while the
// idle deck's track is heard, is asked of the test, which keeps the cued track when told to.
class SchedulerEdits : public EditPorts {
  public:
    bool keepCuedTrack() override {
        // While the idle deck is not heard there is nothing to ask: the answer is false and
        // replaceAsks stays as it was, so the counter holds only real questions.
        if (!heard) return false;
        ++replaceAsks;
        return keepCued;
    }
    bool confirm(const QString&, const QString&) override { return true; }
    void alert(const QString&) override {}
    void flash(int, const QString&) override {}
    void tick() override {}
    void showWait() override {}
    void waitProgress(const QString&) override {}
    void hideWait() override {}
    // The lower bound is returned whatever the upper one is, which makes a choice drawn from a
    // range the same on each run.
    std::int64_t inRange(std::int64_t lo, std::int64_t) override { return lo; }
    bool heard = false, keepCued = false;
    int replaceAsks = 0;
};

// A playlist that counts the redraws asked of it.
struct DrawnList : ZuListModel {
    int draws = 0;

  protected:
    void requestRepaint() override { ++draws; }
};

class SchedulerPlayout : public events::EventPlayout {
  public:
    // The list keeps a pointer to the records member of this same object, so a copied playout
    // would still point into the original. Declaring records before list also keeps them alive
    // until the list is gone.
    SchedulerPlayout() { list.library = &records; }
    // The playing row (row 1, at the cue point) and the rows waiting after it.
    void setRows(std::int64_t playing, const std::vector<std::int64_t>& waiting) {
        list.deleteAllRows(false);
        list.addRow(playing, false);
        for (auto record : waiting) list.addRow(record, false);
        // An offset of 1 makes the first row position 0 and the waiting rows positions 1 onwards.
        // After setRows(7, {8, 9}), currentDeckRecord() gives 7 and upcoming() gives 8, 9.
        list.cueOffset = 1;
    }
    std::vector<std::int64_t> upcoming() const {
        std::vector<std::int64_t> rows;
        // Positions start at 1 because position 0 is the playing row, and cueCount() is the last
        // waiting position, so the bound is inclusive.
        for (int position = 1; position <= list.cueCount(); ++position)
            rows.push_back(list.CuedRecord(position));
        return rows;
    }

    ZuListModel* playlist() override { return &list; }
    // The segue and category triggers see no transitions and no cued rows; nothing arrives
    // on the ports.
    int segueCount() override { return 0; }
    bool transitionRunning() override { return false; }
    std::int64_t cuedRecord(int) override { return 0; }
    QString categories(std::int64_t) override { return {}; }
    bool checkBuffer(const QString&) override { return false; }
    bool passMustWait() override { return wait; }
    std::int64_t currentDeckRecord() override { return list.CuedRecord(0); }
    void cueNext() override { ++cueNexts; }
    bool rulesEnabled() override { return rules; }
    void rulesRunCheck() override { ++rulesChecks; }
    void segue() override { ++segues; }
    bool playbackStopped() override { return stopped; }
    void startPlaylist() override {
        ++starts;
        stopped = false;
    }
    bool eventsEnabled() override { return eventsOn; }
    void setEventsEnabled(bool on) override {
        eventsOn = on;
        // The flag is stored before the scheduler hears of the switch, so a call back to
        // eventsEnabled() already sees the new value. A playout with no scheduler attached just
        // keeps the flag.
        if (scheduler) scheduler->eventsSwitched(on);
    }
    bool loadPlaylist(const QString& name, const PlaylistLoadOptions& options) override {
        loads.push_back({name, options});
        // The load is accepted and then stays busy, since nothing here ends it. A test that wants
        // the load finished must set loadBusy to false itself.
        loadBusy = true;
        return true;
    }
    bool playlistLoadBusy() override { return loadBusy; }
    QString loadnext() override { return loadnextName; }
    void setLoadnext(const QString& name) override { loadnextName = name; }
    QString playlistName() override { return caption; }
    void setPlaylistName(const QString& name) override { caption = name; }
    void startAmbient(const QString& name, bool randomized) override {
        // The shuffled choice is folded into the recorded text, so one string comparison checks
        // both the name and the mode.
        ambient << name + (randomized ? QStringLiteral(" shuffled") : QString());
    }
    void reportAndLog(const QString& text) override { reports << text; }
    void reportLine(const QString& text) override { reportOnly << text; }
    void scrollPlaylistToTop() override { ++scrolls; }
    bool insertBreak(bool atCue, const QString& kind) override {
        return playlistedits::insertBreak(list, atCue, kind, edits);
    }
    // This reads the same flag that makes keepCuedTrack() ask, so the forecast of a question and
    // the question itself can't disagree.
    bool insertAtCueAsks() override { return edits.heard; }
    // Kept until the test runs them, as the window runs them at a free moment.
    void insertWhenFree(std::function<bool()> insert) override {
        later.push_back(std::move(insert));
    }
    void runLater() {
        // The queue is emptied before the first insertion runs. One that queues another therefore
        // doesn't disturb this loop, and the new one waits for the next runLater(). The results
        // are ignored, so a refused insertion is not tried again.
        for (auto insert : std::exchange(later, {})) insert();
    }

    SchedulerRecords records;
    SchedulerEdits edits;
    DrawnList list;
    // Not owned, and null until SchedulerWorld sets it.
    events::EventScheduler* scheduler = nullptr;
    bool wait = false, rules = false, stopped = false, eventsOn = true, loadBusy = false;
    int cueNexts = 0, rulesChecks = 0, segues = 0, starts = 0, scrolls = 0;
    std::vector<SchedulerLoad> loads;
    std::vector<std::function<bool()>> later;
    QString loadnextName = QStringLiteral("Next"), caption = QStringLiteral("Main");
    QStringList ambient, reports, reportOnly;
};

class SchedulerLibrary : public events::EventLibrary {
  public:
    std::int64_t findTrack(const QString& identity) override {
        // This one name makes the lookup throw, so a test can see how a pass copes with a failing
        // library. An unknown name is no failure and gives 0.
        if (identity == QLatin1String("Broken Song")) throw std::runtime_error("library gone");
        const auto it = tracks.find(identity);
        return it == tracks.end() ? 0 : it->second;
    }
    std::int64_t nextOfCategory(const QString& name) override {
        ++categoryAsks;
        // Indexing creates an empty entry for an unknown name, so an unknown category and a
        // used-up one both give -1. Picks are handed out in order and removed: {5, 6} gives 5,
        // then 6, then -1.
        auto& picks = categories[name];
        if (picks.empty()) return -1;
        const auto record = picks.front();
        picks.erase(picks.begin());
        return record;
    }
    std::map<QString, std::int64_t> tracks;
    std::map<QString, std::vector<std::int64_t>> categories;
    int categoryAsks = 0;
};

class SchedulerDecks : public events::ResumeDecks {
  public:
    double secondsLeft() override { return left; }
    double playPosition() override { return position; }
    std::int64_t idleDeckRecord() override { return idle; }
    // A record with no stored text gets an empty string, which is also added to the map; the same
    // goes for playCount(). A test that checks the size of either map must allow for reads.
    QString cueinTime(std::int64_t record) override { return cueins[record]; }
    void setCueinTime(std::int64_t record, const QString& text) override { cueins[record] = text; }
    double currentCueMark() override { return cueMark; }
    void setCurrentCueMark(double seconds) override { cueMark = seconds; }
    bool fadeRunning() override { return fading; }
    double globalFadeIn() override { return fadeIn; }
    void setGlobalFadeIn(double ticks) override { fadeIn = ticks; }
    QString playCount(std::int64_t record) override { return counts[record]; }
    void setPlayCount(std::int64_t record, const QString& count) override {
        counts[record] = count;
    }

    // The units differ: left is in seconds, so 1200 is twenty minutes, while fadeIn is in ticks.
    double left = 1200, position = 300, cueMark = 0, fadeIn = 30;
    std::int64_t idle = 0;
    bool fading = false;
    std::map<std::int64_t, QString> counts;
    std::map<std::int64_t, QString> cueins;
};

// The operator's controls, recording what the switching actions did.
class SchedulerControls : public events::EventControls {
  public:
    double masterVolume() override { return volume; }
    void setMasterVolume(int knob) override {
        volume = knob;
        // Each step is kept as well as the final value, so a test can check the course of a
        // gradual change.
        volumeSteps.push_back(knob);
    }
    bool playlistStarted() override { return started; }
    void cueNextUnforced() override { done << QStringLiteral("cue"); }
    void playstartClick() override {
        // A click toggles, and the word recorded is the state reached. As started begins as true,
        // the first click records "stop".
        started = !started;
        done << (started ? QStringLiteral("start") : QStringLiteral("stop"));
    }
    bool micOn() override { return mic; }
    void micClick() override {
        mic = !mic;
        done << QStringLiteral("mic");
    }
    void setServerLogging(bool on) override { serverLogging = on; }
    void setRulesEnabled(bool on) override { rules = on; }
    void importFolder(const QString& folder, const QString& category) override {
        done << QStringLiteral("folder %1 into %2").arg(folder, category);
    }
    void importMediaFolder(const QString& category) override {
        done << QStringLiteral("media folder into ") + category;
    }
    void importMediaLibrary(const QString& category) override {
        done << QStringLiteral("media library into ") + category;
    }
    void playLogLine(const QString& text) override { playLog << text; }
    void refreshLibraryPane() override { ++paneRefreshes; }
    void hideImportWindows() override { ++importHides; }
    void debugLine(const QString& text) override { debug << text; }

    double volume = 0;
    std::vector<int> volumeSteps;
    bool started = true, mic = false;
    // Empty means the switch was not touched, which a plain bool could not tell from being
    // switched off.
    std::optional<bool> serverLogging, rules;
    QStringList done, playLog, debug;
    int paneRefreshes = 0, importHides = 0;
};

// The whole world with a scheduler on it; the clock starts at 09:59:50 on a Monday.
struct SchedulerWorld {
    SchedulerWorld() {
        // The clock function captures this world's address, so the world must stay where it was
        // built and not be copied or moved.
        scheduler.setClockForTesting([this] { return now; });
        playout.scheduler = &scheduler;
        playout.setRows(7, {8, 9});
        // Start-up comes last, so it already meets the test's clock, the playout's link back to
        // the scheduler and the filled playlist.
        scheduler.startUp(true);
    }
    void row(const QString& time, const QString& event, const QString& options = {}) {
        list.rows().push_back({true, time, event, options, {}, {}, {}, {}});
    }
    // One heartbeat pass at the clock's time.
    void beat() { scheduler.EventsRun(events::kHeartbeatPass); }
    void at(const QTime& time) {
        // Only the time of day changes, and one pass runs however far the clock jumps: going from
        // 09:59:50 to 10:00 gives one pass, not ten. For another day, set now directly.
        now = QDateTime(now.date(), time);
        beat();
    }

    QDateTime now{QDate(2026, 12, 14), QTime(9, 59, 50)};
    SchedulerListHost listHost;
    events::EventsList list{listHost};
    events::EventDueTest due;
    SchedulerPlayout playout;
    SchedulerLibrary library;
    SchedulerDecks decks;
    SchedulerControls controls;
    // The scheduler is declared last because it is built from references to the members above. It
    // is therefore also destroyed first, while they still exist.
    events::EventScheduler scheduler{list, due, playout, library, decks, controls};
};

}  // namespace eventstest
