#pragma once
// The main window as the scripting interface and the opened documents reach it
// (ScriptingWindow): its transport buttons' methods, its playlist, the open playlists pane's
// load, the talk-over button, what is on air, its MIDI mapping window and its dropped-file
// import. The program installs it for its whole run; before the main window exists (and
// after it closed) the transport does nothing and nothing is on air.
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/scripting/ScriptingWindow.h"

class form1;

class FormScripting final : public QObject, public ScriptingWindow {
  public:
    // `window` answers the live main window, or null; `show` shows it (making and opening it
    // when it does not exist yet).
    FormScripting(std::function<form1*()> window, std::function<void()> show);

    void segway_click() override;
    bool mediaKey(int code) override;
    bool mediaKeysOn() override;
    void playstart_click() override;
    bool playlistStarted() override;
    ZuList* playlist() override;
    void cueNext(bool force) override;
    QString loadnext() override;
    void setLoadnext(const QString& name) override;
    QString playlistName() override;
    void setPlaylistName(const QString& name) override;
    void loadPlaylist(bool clearList, bool insertAtTop, std::function<void()> placed) override;
    void talkOver(bool on) override;
    OnAirFacts onAir() override;
    void raise() override;
    void quit() override;
    void importMidiPreset(const QString& path) override;
    void dropImport(const QString& path) override;

  private:
    void checkLoads();

    std::function<form1*()> window_;
    std::function<void()> show_;
    // Callers waiting for the playlist loads to end, checked every 50 ms.
    std::vector<std::function<void()>> waitingForLoads_;
    QTimer loadsCheck_;
    int loadsChecks_ = 0;
};
