#pragma once
// What the main window's opening sequence works with and leaves behind: the choices a test
// or the benchmark may make for it, the settings applied, the MIDI connection, the switches
// restored, and the outcome of the opening and of the start-up preparation.
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

#include "devices/MidiStartup.h"
#include "mainwindow/startup/DataFolderSetup.h"
#include "mainwindow/startup/LaunchChecks.h"
#include "mainwindow/startup/StartupPreferences.h"
#include "mainwindow/startup/StartupPrompts.h"
#include "mainwindow/startup/StartupSettings.h"
#include "mainwindow/startup/StepSequence.h"

struct StartupOptions {
    // Where the prompts go; null: notices that close themselves (TimedStartupPrompts).
    StartupPrompts* prompts = nullptr;
    // The MIDI service; null: the ALSA sequencer.
    std::function<std::unique_ptr<platform::midi::MidiSystem>()> midiSystem;
    // The user's Music and Documents folders; nullopt: the desktop's.
    std::optional<UserFolders> folders;
    // The splash window stays this many ticks after the preparation (the benchmark: 0).
    std::int64_t splashMinimumTicks = 90;
    // Asks the application to quit once its event loop runs (the preparation found no data
    // folder); null: QCoreApplication::exit from the event loop, with the status of a start
    // without a data folder (DataFolderSetup::kExitNoDataFolder) or 0.
    std::function<void()> requestQuit;
    // Runs before every step with its number; a test makes a step fail by throwing here.
    std::function<void(std::int64_t part)> beforeOpenPart;
    // The sound server whose default output "Maximize system volume" raises; empty: the
    // session's own.
    QString systemVolumeServer;
    // The folders of the last run's crash reports; nullopt: this user's reports folder.
    std::optional<QStringList> crashReportFolders;
    std::function<void(std::int64_t section)> beforeSection;
};

// The panels the opening makes and places as children of the main window: the mixer, the
// category browser, the open playlists pane, the ambient video playlist and the folder view,
// kept here for the layout and the left pane's switches.
struct StartupStandIns {
    QWidget* mixer = nullptr;
    QWidget* catBrowser = nullptr;
    QWidget* openPlaylists = nullptr;
    QWidget* ambientPlaylist = nullptr;
    QWidget* folderView = nullptr;
};

struct StartupState {
    StartupOptions options;
    StartupStandIns standIns;
    StartupSettings settings;
    StartupPreferences preferences;
    MidiConnection midi;
    StepSequence::Outcome opening;
    StepSequence::Outcome preparation;
    bool preparationCompleted = false;  // every section of the preparation ran

    std::int64_t ticksAfterGetGoing = 0;
    bool handOverPending = false;  // the main window shows when the splash's time is up
    // The main window's frame is not stored from the opening's first placement, before the
    // window shows, until the shown window has been placed in the window manager's frame:
    // meanwhile the frame is the window system's first guess, not the operator's.
    bool framePlaced = true;
    bool fullScreen = false;
    // Switches restored from the settings; the preferences window's boxes take them when
    // it is built.
    bool eventsEnabled = false;
    std::optional<bool> rulesEnabled;
    bool hideInterfaceButtons = false;
    bool mediaKeys = false;
    bool appleRemote = false;
    bool centerFadeIn = false;

    StartupPrompts& prompts() {
        if (options.prompts) return *options.prompts;
        if (!ownPrompts) ownPrompts = std::make_unique<TimedStartupPrompts>();
        return *ownPrompts;
    }

  private:
    std::unique_ptr<TimedStartupPrompts> ownPrompts;
};
