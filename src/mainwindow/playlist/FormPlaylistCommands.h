#pragma once
// The state the main window's playlist commands keep between calls, with the segue
// command on the window's values and the panes' hosts, made once the panes exist.
#include "mainwindow/playlist/FormListKeys.h"
#include "mainwindow/playlist/FormPlaylistHosts.h"
#include "mainwindow/playlist/FormVideoWindowServices.h"
#include "mainwindow/playlist/PressWaitingForSound.h"
#include "mainwindow/playlist/SegueCommand.h"
#include "mainwindow/requests/FormRequestsView.h"

class form1;

class FormSeguePorts final : public SeguePorts {
  public:
    explicit FormSeguePorts(form1& window) : w_(window) {}

    double mixlevel() override;
    bool cueNextIsDirty() override;
    void queueAction(const QString& action) override;
    void clearQueuedActions() override;
    int segueCount() override;
    bool playlistStarted() override;
    void nextsong(bool mixerAdvance) override;
    void playstart_click() override;
    void flushEvents() override;
    std::int64_t ticks() override;
    std::int64_t currentPlayingRecord() override;
    double movieticks() override;
    void offerSegueTime(std::int64_t record, double position) override;
    bool segueWaitsForSound() override;

  private:
    form1& w_;
};

class FormPlaylistCommands {
  public:
    explicit FormPlaylistCommands(form1& window);

    // Nothing could hear the next track (the sound output stands still or has ended): the
    // press is kept until the output takes sound again, then `carryOut` runs (true). The
    // operator is told `told` when it is kept; a second press adds nothing and tells nothing.
    // A transition that comes before it drops it.
    bool waitsForSound(const QString& told, std::function<void()> carryOut);

    FormPlaylistHosts hosts;
    FormVideoWindowServices video;
    FormSeguePorts seguePorts;
    SegueCommand segue;
    FormListKeys keys;
    // The last cue step given (+1 or -1), repeated by a step of 0.
    int lastCueDelta = 0;
    // A removal from the library is under way (its question open or records going).
    bool noDelNow = false;
    // The requests view of the left pane, with the view it replaced.
    FormRequestsView requestsView;
    // The Segue or Play that waits for the sound output.
    PressWaitingForSound waitingPress;

  private:
    bool nextTrackUnheard() const;

    form1& w_;
};
