#pragma once
// The event engine in the running program: the main window's playlist, transport, decks and
// the library object behind the engine's ports, the events list of the preferences window,
// and the scheduler that the main loop runs twice a second. While it lives the event
// editor's questions go to the program's windows (EventTargetDialogs).
#include <QTimer>
#include <functional>
#include <memory>

#include "events/EventPorts.h"
#include "events/EventScheduler.h"
#include "events/editor/EventEditorOpener.h"
#include "events/editor/EventTargetChoosers.h"
#include "library/events/EventDueTest.h"
#include "library/events/EventsList.h"
#include "mainwindow/events/Form1EventDownloads.h"
#include "mainwindow/events/Form1EventsListHost.h"

class EventEditor;
class form1;

class Form1Events final : public events::EventPlayout,
                          public events::EventLibrary,
                          public events::ResumeDecks,
                          public events::EventControls,
                          public eventeditor::EventEditorOpener {
  public:
    explicit Form1Events(form1& window);
    ~Form1Events() override;

    events::EventScheduler& scheduler() { return scheduler_; }

    // The Events switch changed: the computer kept awake, the scheduler's guard and pass,
    // and the pre-download timer (every 10 s while the events are on).
    void eventsSwitched(bool on);
    // The play-log line of the switch, except while the program starts.
    void logEventsSwitch(bool on);
    // The repair of the list's cells that name several categories (after every load, and
    // once the program has started, for the list it loaded then).
    void eventsBugScan();
    QTimer& preDownloadTimer() { return preDownload_; }
    Form1EventDownloads& downloads() { return downloads_; }

    // EventPlayout
    ZuListModel* playlist() override;
    bool passMustWait() override;
    bool cueWaitsForMediaApplication();
    bool helperAnswered();
    bool transitionSounding();
    std::int64_t currentDeckRecord() override;
    void cueNext() override;
    bool rulesEnabled() override;
    void rulesRunCheck() override;
    void segue() override;
    bool playbackStopped() override;
    void startPlaylist() override;
    bool eventsEnabled() override;
    void setEventsEnabled(bool on) override;
    bool loadPlaylist(const QString& name, const PlaylistLoadOptions& options) override;
    bool playlistLoadBusy() override;
    QString loadnext() override;
    void setLoadnext(const QString& name) override;
    QString playlistName() override;
    void setPlaylistName(const QString& name) override;
    void startAmbient(const QString& name, bool randomized) override;
    void reportAndLog(const QString& text) override;
    void reportLine(const QString& text) override;
    void scrollPlaylistToTop() override;
    bool insertBreak(bool atCue, const QString& kind) override;
    bool insertAtCueAsks() override;
    void insertWhenFree(std::function<bool()> insert) override;

    // EventControls
    double masterVolume() override;
    void setMasterVolume(int knob) override;
    bool playlistStarted() override;
    void cueNextUnforced() override;
    void playstartClick() override;
    bool micOn() override;
    void micClick() override;
    void setServerLogging(bool on) override;
    void setRulesEnabled(bool on) override;
    void importFolder(const QString& folder, const QString& category) override;
    void importMediaFolder(const QString& category) override;
    void importMediaLibrary(const QString& category) override;
    void playLogLine(const QString& text) override;
    void refreshLibraryPane() override;
    void hideImportWindows() override;
    void debugLine(const QString& text) override;

    // DueSources
    int segueCount() override;
    bool transitionRunning() override;
    std::int64_t cuedRecord(int position) override;
    QString categories(std::int64_t record) override;
    // Break triggers: "Port Trigger" codes are looked for by the break trigger listener.
    bool checkBuffer(const QString& awaited) override;

    // EventLibrary
    std::int64_t findTrack(const QString& identity) override;
    std::int64_t nextOfCategory(const QString& name) override;
    std::int64_t findTrackByPath(const QString& path) override;

    // The event editor, made on first use; it appends to the engine's events list.
    EventEditor& editor();
    // EventEditorOpener: the editor for a new event of the kind.
    void openEventEditor(const QString& kind, std::int64_t record) override;

    // ResumeDecks
    double secondsLeft() override;
    double playPosition() override;
    std::int64_t idleDeckRecord() override;
    QString cueinTime(std::int64_t record) override;
    void setCueinTime(std::int64_t record, const QString& text) override;
    double currentCueMark() override;
    void setCurrentCueMark(double seconds) override;
    bool fadeRunning() override;
    double globalFadeIn() override;
    void setGlobalFadeIn(double ticks) override;
    QString playCount(std::int64_t record) override;
    void setPlayCount(std::int64_t record, const QString& count) override;

  private:
    void importWithCategory(const QString& category, const std::function<void()>& run);

    form1& w_;
    Form1EventsListHost listHost_{*this};
    // Only while the preferences window is not the program's (tests of the window).
    std::unique_ptr<events::EventsList> ownList_;
    events::EventDueTest due_;
    events::EventScheduler scheduler_;
    eventeditor::EventTargetDialogs choosers_;
    // After the scheduler: its downloads stop before the URL events they report to go.
    Form1EventDownloads downloads_;
    std::unique_ptr<EventEditor> editor_;
    QTimer preDownload_;
};
