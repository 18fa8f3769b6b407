#pragma once
// The program's scripting suite: its own ten commands (segue, stop, start, open a playlist,
// automatic mode, events, rules, the microphone, insert a track, insert a category) and the
// two standard ones (quit, preferences), as the session bus delivers them (ScriptingBus).
// Every command runs the operations the main window's buttons, menus and the web command
// server run (ScriptingWindow, AutomationSwitches), with no administration check of its own:
// only the preferences open after the check, as from the menu. A command never waits for a
// person (no login window inside a bus call). Main thread; a failing command is reported as
// "App.HandleAppleEvent" and what it did so far stays.
#include <QString>

namespace scripting {

enum class Outcome {
    Done,
    NoMatch,  // insert track or category: nothing to insert
};

class ScriptingSuite {
  public:
    Outcome segue();
    Outcome stop();
    Outcome start();
    // Loads the saved playlist: in place of the playlist's rows, or (insert) before them,
    // leaving the playlist's name and the next load as they were; then starts the playlist
    // or (interrupt) segues to it.
    Outcome openPlaylist(const QString& name, bool insert, bool interrupt);
    Outcome automaticMode(bool on);
    Outcome events(bool on);
    Outcome rules(bool on);
    Outcome microphone(bool on);
    // The first track whose text holds the name as one phrase, as the next row.
    Outcome insertTrack(const QString& name, bool interrupt);
    // The category's next track by rotation, as the next row.
    Outcome insertCategory(const QString& name, bool interrupt);
    Outcome preferences();
    Outcome quit();

    // The text written when insert track finds no match.
    static QString noMatchText(const QString& name);

  private:
    void startOrSegue(bool interrupt);
};

}  // namespace scripting
