#pragma once
// The main window as the scripting interface and the documents opened from the desktop reach
// it: the same operations its buttons and drops run. Installed by the main window while it
// lives (`Seam<ScriptingWindow>`); the defaults have no window: nothing plays and the
// commands do nothing.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Seam.h"

class ZuList;

// What is on air, as the desktop's media widgets show it.
struct OnAirFacts {
    bool started = false;     // the playlist runs
    std::int64_t record = 0;  // the track on air (0: none)
    QString title, artist, album;
    double seconds = 0;   // its length
    double position = 0;  // seconds played of it
};

class ScriptingWindow {
  public:
    virtual ~ScriptingWindow() = default;

    // Transport, as the Segue and Play buttons run it.
    virtual void segway_click() = 0;
    // A media key the desktop hands over, by its media-key code (16 Play, 17 Next, 18
    // Previous): true when the program's media keys are on and took it.
    virtual bool mediaKey(int code) = 0;
    // Enable Media Keys (the Advanced page) is on: the desktop's media keys act only then.
    virtual bool mediaKeysOn() = 0;
    virtual void playstart_click() = 0;
    virtual bool playlistStarted() = 0;
    // The main playlist's track list (null without a window).
    virtual ZuList* playlist() = 0;
    // The idle deck is cued anew (force: even when it holds the next row).
    virtual void cueNext(bool force) = 0;

    // The saved playlist that the next load opens, and the name the playlist pane shows.
    virtual QString loadnext() = 0;
    virtual void setLoadnext(const QString& name) = 0;
    virtual QString playlistName() = 0;
    virtual void setPlaylistName(const QString& name) = 0;
    // Loads the saved playlist named by loadnext() into the playlist (replacing its rows, or
    // before them); `placed` runs once the rows are in (also when the load failed).
    virtual void loadPlaylist(bool clearList, bool insertAtTop, std::function<void()> placed) = 0;

    // Switches the microphone to `on` through the talk-over button's switch, when the button
    // shows the other state; a microphone already in that state is left alone.
    virtual void talkOver(bool on) = 0;

    // What is on air now.
    virtual OnAirFacts onAir() = 0;
    // Brings the main window to the front (it is made and opened when it does not exist).
    virtual void raise() = 0;
    // The quit a remote command asks for: the main window's close request and its close.
    virtual void quit() = 0;

    // Documents: the MIDI mapping window shows and takes the preset; anything the library
    // cannot take goes to the dropped-file import (as a drop on the window).
    virtual void importMidiPreset(const QString& path) = 0;
    virtual void dropImport(const QString& path) = 0;
};

class ScriptingWindowDefaults final : public ScriptingWindow {
  public:
    void segway_click() override {}
    bool mediaKey(int) override { return false; }
    bool mediaKeysOn() override { return false; }
    void playstart_click() override {}
    bool playlistStarted() override { return false; }
    ZuList* playlist() override { return nullptr; }
    void cueNext(bool) override {}
    QString loadnext() override { return {}; }
    void setLoadnext(const QString&) override {}
    QString playlistName() override { return {}; }
    void setPlaylistName(const QString&) override {}
    void loadPlaylist(bool, bool, std::function<void()> placed) override {
        if (placed) placed();
    }
    void talkOver(bool) override {}
    OnAirFacts onAir() override { return {}; }
    void raise() override {}
    void quit() override {}
    void importMidiPreset(const QString&) override {}
    void dropImport(const QString&) override {}
};
template <>
struct SeamDefault<ScriptingWindow> {
    using type = ScriptingWindowDefaults;
};
