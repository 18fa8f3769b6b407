#include "mainwindow/Program.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

#include "app/App.h"
#include "app/ColourRefresh.h"
#include "app/TerminationSignals.h"
#include "app/VideoModes.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCloseWindowCommand.h"
#include "app/scripting/ScriptingBus.h"
#include "controls/ClickTicks.h"
#include "controls/DialogStacking.h"
#include "controls/NoticeOwner.h"
#include "controls/WindowPlaces.h"
#include "controls/ZuListWorker.h"
#include "controls/bigtext.h"
#include "core/FileTypes.h"
#include "core/UiServices.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "devices/MidiRuntime.h"
#include "library/getSongFile_helpers.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/LoggingServices.h"
#include "logging/report1.h"
#include "logging/server/ServerLoggingSource.h"
#include "mainwindow/LibraryBridge.h"
#include "mainwindow/ProgramHooks.h"
#include "mainwindow/ScriptedPlayerWindows.h"
#include "mainwindow/devices/ControllerHardware.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/network/FormErrorReport.h"
#include "mainwindow/network/FormNetwork.h"
#include "mainwindow/playlist/FormPlaylistNeighbours.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/preferences/FormListsLook.h"
#include "mainwindow/scripting/FormScripting.h"
#include "mainwindow/startup/OpenSteps.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "media/pads/PadPlayer.h"
#include "network/GioBusLoss.h"
#include "network/GioVolumeMounter.h"
#include "network/network1.h"
#include "platform/Seam.h"
#include "platform/audio/OutputDeviceSource.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/media/DecoderLog.h"
#include "platform/system/OneAtATimePool.h"
#include "platform/system/SessionBus.h"
#include "platform/system/SpeechOutput.h"
#include "platform/video/VideoPresentation.h"
#include "playback/AVEngine.h"
#include "playback/AVEngineServices.h"
#include "playback/IPCPlayer.h"
#include "playback/WavePeaks.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "preferences/PreferencesShell.h"
#include "preferences/outputs/OutputRerouting.h"
#include "tools/MainWindowShell.h"
#include "tools/Splash1.h"
#include "tools/ToolsServices.h"

namespace {

// Exit status when the AV helper program is missing while the program needs it.
constexpr int kExitHelperMissing = 3;
// The longest the program's end waits for each worker's job under way once asked to stop
// (a measure or a read of a file on a stalled disk, a stalled speech service): the quit never
// hangs on one.
constexpr int kWorkerEndMs = 3000;

// The main window as the shared windows reach it: made by the first show (the splash
// window's launch timer), which runs its opening; closed through its own close path when the
// system asks the program to end. The video modes read its playing deck and whether its
// ambient video playlist runs; the program's notices stand above it; the desktop's switch
// between light and dark recolours it through the preferences window's colour refresh.
class ProgramMainWindow final : public MainWindowShell,
                                public VideoModeWindow,
                                public NoticeOwner,
                                public ColourRefresh {
  public:
    explicit ProgramMainWindow(int& exitStatus) : exitStatus_(exitStatus) {}
    ~ProgramMainWindow() override {
        if (&Seam<encodedecode::MainWindowService>::get() == window_.data())
            Seam<encodedecode::MainWindowService>::install(nullptr);
        delete window_.data();
    }

    QWidget* window() override { return window_.data(); }
    QWidget* noticeOwner() override { return window_.data(); }
    form1* mainWindow() { return window_.data(); }

    // Before the main window is made there is nothing of the program's to recolour.
    void updateColorsRefresh() override {
        if (window_) FormListsLook::attach(*window_).refreshColours();
    }

    // What the video modes read of it.
    std::int64_t playingDeckChannel() override {
        return window_ && window_->DeckCurrent ? window_->DeckCurrent->Channel : -1;
    }
    void showMainWindow() override { show(); }
    bool ambientPlaylistRunning() override {
        FormAmbient* ambient = window_ ? FormAmbient::of(*window_) : nullptr;
        return ambient && ambient->pane().running();
    }

    void show() override {
        if (window_) {
            // Asked for (the program activated) while the splash window still has its time:
            // the hand-over ends now, the main window fading in as it does.
            if (window_->startup.handOverPending) {
                ::showMainWindow(*window_);
                return;
            }
            // A main window on the screen stays where it stands: the activation came with a
            // window of the program taking the keys (a notice, the report, a click into one),
            // which raising the main window would cover.
            if (window_->isVisible() && !window_->isMinimized()) return;
            window_->show();
            window_->raise();
            return;
        }
        if (encodedecode::quitnow()) return;
        window_ = new form1;
        // The window's quit ends the event loop with this program's status; as the loop ends,
        // the windows its close does not close get their close paths (QuitClosings).
        window_->quitApplication = [this](int status) {
            if (exitStatus_ == 0) exitStatus_ = status;
            QCoreApplication::exit(exitStatus_);
        };
        Seam<encodedecode::MainWindowService>::install(window_.data());
        Menu::instance().attachTo(window_.data());
        Splash1* splash = Splash1::existing();
        if (splash) splash->launching = false;
        // The opening hands the screen over from the splash window to the main window.
        window_->Open();
        watchForMissingHelper();
        opened_ = true;
        if (whenOpened_) std::exchange(whenOpened_, {})();
    }

    // Runs `then` once the main window has opened: at once when it has.
    void whenOpened(std::function<void()> then) {
        if (opened_)
            then();
        else
            whenOpened_ = std::move(then);
    }

    // The system asks the program to end (a signal, the end of the session): the main
    // window's own close path; false when it refused (its library could not be saved).
    bool closeForQuit() {
        if (window_) {
            if (!window_->quitProgram(form1::QuitAsker::System)) return false;
        } else {
            encodedecode::setQuitnow(true);
        }
        QCoreApplication::exit(exitStatus_);
        return true;
    }

  private:
    // The player host, hidden until a video shows. Without its AV helper program the
    // out-of-process players cannot play at all: the operator is told and the program ends
    // with a failure status (once, whichever control notices first).
    void watchForMissingHelper() {
        AVEngine& host = avengine::host();
        for (std::int64_t slot = 0; slot < 7; ++slot) {
            if (IPCPlayer* ipc = host.playerIPC(slot)) {
                ipc->setHelperMissingHandler([this](const QString& message) {
                    if (exitStatus_ != 0) return;
                    exitStatus_ = kExitHelperMissing;
                    encodedecode::setQuitnow(true);
                    bigtext::instance().dialog(message);
                    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(kExitHelperMissing); });
                });
            }
        }
    }

    int& exitStatus_;
    QPointer<form1> window_;
    bool opened_ = false;
    std::function<void()> whenOpened_;
};

// As the event loop ends, however the run ends, the windows whose close keeps something and
// that nothing else closes get their close path, the program quitting: the preferences window
// (the events list, the fields being typed in), then the player host (the video window's
// frame, the scripted players). Made before the player host, so that this runs before the
// host goes (ProgramHooks.h lists every window's close path).
class QuitClosings {
  public:
    explicit QuitClosings(PreferencesShell& preferences) {
        connection_ = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&preferences] {
            encodedecode::setQuitnow(true);
            preferences.closeForQuit();
            avengine::closeForQuit();
        });
    }
    ~QuitClosings() { QObject::disconnect(connection_); }
    QuitClosings(const QuitClosings&) = delete;
    QuitClosings& operator=(const QuitClosings&) = delete;

  private:
    QMetaObject::Connection connection_;
};

// Start-up steps that come between the program's parts.
struct DecoderMessagesRouted {
    DecoderMessagesRouted() { decoderlog::install(); }
};
struct FileTypesKnown {
    FileTypesKnown() { FileTypes::_Initialize(); }
};
struct MenuHandlersAdded {
    MenuHandlersAdded() { ApplicationAddMenuHandlers(Menu::instance()); }
};
// The controls that hear of a press through a child's signal judge a quick second click by
// the press's own time stamp, noted from the first press on.
struct PressesWatched {
    PressesWatched() { clickticks::watchPresses(); }
};

// A bus whose daemon ended under GIO's connection to it (the desktop's session ended, or was
// restarted) is told once, in the report window and the error output, on the main thread:
// the program plays on, and what needs that bus fails with its own error from then on.
void tellLostBus(const QString& bus) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app,
        [bus] {
            const QString text =
                QStringLiteral(
                    "The %1 is not reachable: its daemon ended, and Kelvara runs without it.")
                    .arg(bus);
            qWarning().noquote() << text;
            Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
        },
        Qt::QueuedConnection);
}

// Before anything of the program opens a bus: the buses that do not answer are refused, and
// GIO's connections are kept from ending the process when their bus ends.
void prepareBuses() {
    platform::sessionbus::refuseWhereNoneAnswers();
    network::giobus::keepTheProcessWhenABusEnds(tellLostBus);
}

}  // namespace

// In the order of construction; they go in the reverse order.
struct Program::Parts {
    explicit Parts(int& exitStatus) : mainWindow(exitStatus) {}

    // FFmpeg's messages go to the program's log before anything opens a media file.
    DecoderMessagesRouted decoderMessages;
    PressesWatched presses;
    // The windows and services that the utility module reaches upward for.
    LoggingServices logging;
    ToolsServices tools;
    LibraryBridge library;
    // The stored server logging settings, which the sender and the play log read until the
    // preferences' Logging page exists (it installs itself over them while it lives).
    ServerLoggingSourceDefaults storedServerLogging;
    ScopedSeam<ServerLoggingSource> serverLogging{&storedServerLogging};
    // The player host's answers from the settings, the audio engine and the library, until
    // the main window's outputs install the window's own (at its opening).
    AVEngineServicesDefaults storedEngineServices;
    ScopedSeam<AVEngineServices> engineServices{&storedEngineServices};
    PreferencesShell preferences;  // the preferences window, made when first asked for
    QuitClosings quitClosings{preferences};
    ScopedSeam<encodedecode::AlertService> alert{&bigtext::instance()};
    ScopedSeam<encodedecode::ErrorReportService> errorReport{&logging};
    ScopedSeam<encodedecode::DialogService> dialogs{&tools};
    ScopedSeam<encodedecode::LibraryService> libraryService{&library};
    ScopedSeam<encodedecode::PreferencesService> preferencesService{&preferences};
    // The audio engine's devices for the output choices, the desktop's side of video
    // presentation, and the missing-file prompt's actions on the library object.
    OutputDeviceSourceDefaults outputDevices;
    platform::VideoPresentationDefaults videoPresentation;
    getsongfile::LibraryMissingFileActions missingFileActions;
    ScopedSeam<OutputDeviceSource> outputDeviceSource{&outputDevices};
    ScopedSeam<platform::VideoPresentation> presentation{&videoPresentation};
    ScopedSeam<getsongfile::MissingFileActions> missingFiles{&missingFileActions};

    // File > Close Window of the windows below the menus (the About box, the missing-files
    // window), before the application object makes the splash window.
    MenuCloseWindowCommand closeWindowCommand;
    ScopedSeam<CloseWindowCommand> closeWindow{&closeWindowCommand};

    FileTypesKnown fileTypes;  // before the application object
    App app;                   // random generator, system version, dark appearance
    MenuHandlersAdded menuHandlers;

    ProgramMainWindow mainWindow;
    ScopedSeam<MainWindowShell> mainWindowShell{&mainWindow};
    ScopedSeam<NoticeOwner> noticeOwner{&mainWindow};
    // Every window opened while the preferences are kept above the others opens over them.
    dialogstacking::ShowRule showRule;
    // Every window opens whole on its screen, and where it stood when it was last hidden.
    WindowPlaces windowPlaces;
    ScopedSeam<VideoModeWindow> videoModeWindow{&mainWindow};
    ScopedSeam<ColourRefresh> colourRefresh{&mainWindow};
    TerminationSignals endSignals{[this] { return mainWindow.closeForQuit(); }};
    // The USB controllers the application object opens, and the decks' controller feedback.
    ControllerHardware controllers{[this] { return mainWindow.mainWindow(); }};
    ScopedSeam<ControllerDevices> controllerDevices{&controllers};
    ScopedSeam<DeckControllerSink> deckControllers{&controllers};
    ScopedSeam<MidiSettingsWindow> midiSettings{&controllers};
    // The hooks the program holds itself (ProgramHooks.h lists every hook of the tree).
    ProgramHooks hooks;
    // The selection blink that confirms playlist edits and carries out removals and moves.
    FormPlaylistNeighbours playlistNeighbours{[this] { return mainWindow.mainWindow(); }};
    ScopedSeam<PlaylistNeighbours> neighbours{&playlistNeighbours};
    // What scripts, media keys and opened documents reach of the main window, and the session
    // bus they arrive by (made when the program serves it).
    FormScripting scripting{[this] { return mainWindow.mainWindow(); },
                            [this] { mainWindow.show(); }};
    ScopedSeam<ScriptingWindow> scriptingWindow{&scripting};
    std::unique_ptr<scripting::ScriptingBus> bus;
    // The report window and the main window as the scripted player reaches them.
    ScriptedPlayerWindows scriptedPlayerWindows{[this] { return mainWindow.mainWindow(); }};
    ScopedSeam<ASSPlayerHost> scriptedPlayerHost{&scriptedPlayerWindows};
    // The web commands on the main window and the server logging's file uploads.
    FormNetwork network{[this] { return mainWindow.mainWindow(); }};
    ScopedSeam<network::WebCommandTarget> webCommands{&network};
    ScopedSeam<ServerFileUploads> fileUploads{&network};
    ScopedSeam<network::LibraryReloadTarget> libraryReload{&network};
    ScopedSeam<LibrarySyncGroup> librarySyncGroup{&network};
    // The problem report's figures of the main window and its post.
    FormErrorReport errorReports{[this] { return mainWindow.mainWindow(); }};
    ScopedSeam<errorreport::ErrorReportHost> errorReportHost{&errorReports};
    // Server volumes mounted again through the desktop's mount service.
    network::GioVolumeMounter volumeMounter;
    ScopedSeam<ServerVolumeMounter> serverVolumes{&volumeMounter};
};

// Before anything of the program, or of the toolkit, opens the session bus.
Program::Program() : parts_((prepareBuses(), std::make_unique<Parts>(exitStatus_))) {}

// The quit flag is the process's: a program made after this one in the same process (a test
// run, a second program) would otherwise find the quit already asked for and open no window.
Program::~Program() {
    endRun();
    parts_.reset();
    encodedecode::setQuitnow(false);
}

void Program::open() { parts_->app.Event_Open(); }

void Program::showMainWindow() { parts_->mainWindow.show(); }

form1* Program::mainWindow() { return parts_->mainWindow.mainWindow(); }

// Scripts and media widgets are served once the main window has opened: the window is made
// and opened from the event loop after the splash window's time, and its opening lets events
// run, so a command taken before it had ended would find no playlist to act on and be lost,
// though answered as done.
void Program::serveScripting(bool claimMpris) {
    if (!parts_->bus)
        parts_->bus = std::make_unique<scripting::ScriptingBus>(parts_->app.scripting(),
                                                                parts_->app.documents());
    parts_->mainWindow.whenOpened([this, claimMpris] { parts_->bus->serve(claimMpris); });
}

void Program::openDocuments(const QStringList& paths) {
    for (const QString& path : paths) {
        QTimer::singleShot(0, qApp, [this, path] { parts_->app.Event_OpenDocument(path); });
    }
}

int Program::finish(int loopResult) {
    // A notice of the quit's end (settings it could not write) is seen before the program goes.
    bigtext::instance().waitForEndNotices();
    // The controllers' lamps go dark and the DAC-3's display is reset before the program ends.
    if (MidiRuntime* midi = MidiRuntime::current()) midi->close();
    parts_->controllers.close();
    if (network::network1::exists()) network::network1::instance().closeNetwork();
    // The report window closes with the program, hidden or not: its text goes with it.
    report1::instance().close();
    endRun();
    // Input a flush still drops belongs to this run, not to a program opened after it.
    encodedecode::EndFlushEvents();
    return exitStatus_ != 0 ? exitStatus_ : loopResult;
}

// A program that goes without finish() (one whose event loop never ran) ends its run here:
// otherwise the library object outlived it with its tag writes still queued, and wrote them
// when the process's statics were destroyed at exit, reaching objects already gone.
void Program::endRun() {
    if (runEnded_) return;
    runEnded_ = true;
    // Tag writes still queued reach their files before the library object goes.
    if (zuDbMod::hasZuData()) zuDbMod::zuData().updateTagsDrain();
    // The players of the decks, the preview and the pads hold this run's library records, and
    // the preview and a pad may still sound (their windows' closing leaves them playing): a
    // program opened after it in the same process would take its own record of the same number
    // for a file already opened, and hear this run's preview or pad. After the application's
    // event loop the host is gone already, with everything it played.
    const std::int64_t runsPlayers[] = {
        1, 2, 3, 4, outputrouting::kPreviewPlayer, PadPlayer::kIndex};
    if (avengine::exists())
        for (const std::int64_t index : runsPlayers) avengine::host().clearPlayer(index);
    // A playlist load still running waits for the main thread to place its rows, which it no
    // longer does: cancelled, its thread ends, and the process's thread pool can be let go.
    playlistLoads().cancel();
    // The library's hooks reach the window: the library (and its refresh thread) goes first.
    zuDbMod::releaseAtExit();
    // The jobs under way end with the run, not among the process's statics at its exit.
    endWorkers();
}

void Program::endWorkers() {
    platform::endOneAtATimePools();
    platform::waitForBackgroundWrites();
    ZuListWorker::endShared(kWorkerEndMs);
    WavePeaks::endShared(kWorkerEndMs);
    platform::endSpeech(kWorkerEndMs);
}
