/*
 * Holds two tables that describe the running program and one object that installs a hook itself. A
 * row of the hook table pairs its texts with a probe that asks the live program whether the hook
 * is in place, or with null where there is no probe; the table of close paths is text alone.
 * Probes about the host's players go through two helpers that turn a missing host into false. The
 * object at the end sets the stream player's report line while it lives, the state that the second
 * row's probe reads.
 */
#include "mainwindow/ProgramHooks.h"

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "events/EventScheduler.h"
#include "library/events/EventsList.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "platform/audio/AudioErrors.h"
#include "platform/audio/PlainFilePlayer.h"
#include "playback/AVEngine.h"
#include "playback/IPCPlayer.h"
#include "playback/MKPlayer.h"
#include "playback/myHTMLAudioPlayer.h"
#include "preferences/outputs/MicRecord.h"

namespace programhooks {

namespace {

// The order in the && matters: host() is reached only after exists() has answered true. A false
// result has two meanings, no host yet or a host that fails the test, and the caller cannot tell
// which.
bool hostHas(const std::function<bool(AVEngine&)>& test) {
    return avengine::exists() && test(avengine::host());
}

// Stops at the first slot that fails. An empty slot counts as a failure and is not skipped: with
// slots 0 and 1 passing and slot 2 null, the answer is false, so one incomplete player makes the
// whole row read as not installed.
bool everyHelperPlayer(const std::function<bool(const IPCPlayer&)>& test) {
    return hostHas([&](AVEngine& host) {
        for (int slot = 0; slot < AVEngine::kSlots; ++slot) {
            const IPCPlayer* player = host.playerIPC(slot);
            if (player == nullptr || !test(*player)) return false;
        }
        return true;
    });
}

}  // namespace

// The table is built at the first call, once even if threads race there, and the reference stays
// good until static destruction. Its lambdas capture nothing and get the window as an argument, so
// the table can be built before a main window exists and holds no pointer to one. Where the probe
// is nullptr, `installed` is an empty std::function, and calling it throws std::bad_function_call:
// a reader must test it first.
const std::vector<Hook>& list() {
    static const std::vector<Hook> hooks = {
        {"zuDb::setRecordClearedHandler", "LibraryWindowServices::makeLibrary",
         "whenever the main window makes a library object (its opening, a data folder switch)",
         [](form1&) {
             // The library object may not have been made yet; the row then reads as not installed
             // and zuData() is not called.
             return zuDbMod::hasZuData() && zuDbMod::zuData().hasRecordClearedHandler();
         }},
        {"myHTMLAudioPlayer::setReportLine", "Program (ProgramHooks)", "when the program is made",
         [](form1&) { return myHTMLAudioPlayer::hasReportLine(); }},
        {"myHTMLAudioPlayer::setPlayOutputDevice", "the player host (AVEngine)",
         "when the host is made, as the main window opens",
         [](form1&) { return myHTMLAudioPlayer::hasPlayOutputDevice(); }},
        {"SimpleAudioPlayer::setEndListener", "the player host's open handler",
         "when the host is made", [](form1&) { return SimpleAudioPlayer::hasEndListener(); }},
        {"IPCPlayer::setMoviePlayerProvider", "the player host", "as it makes its players",
         [](form1&) {
             return everyHelperPlayer(
                 [](const IPCPlayer& p) { return p.hasMoviePlayerProvider(); });
         }},
        {"IPCPlayer::setHelperMissingHandler", "Program's main window", "as the main window opens",
         [](form1&) {
             return everyHelperPlayer(
                 [](const IPCPlayer& p) { return p.hasHelperMissingHandler(); });
         }},
        {"MKPlayer::setNewWindowHandler", "the player host", "as it makes its players",
         [](form1&) {
             // The host can be there without this player, so the pointer is tested before its
             // handler is asked for.
             return hostHas([](AVEngine& host) {
                 return host.playerMK() && host.playerMK()->hasNewWindowHandler();
             });
         }},
        {"audioerrors::setReporter", "the Audio Unit player",
         "when the first is made (the player host makes seven as the main window opens)",
         [](form1&) { return audioerrors::hasReporter(); }},
        {"MenuCommands::setApplicationEnabling", "ApplicationAddMenuHandlers, called by Program",
         "when the program is made",
         [](form1&) { return Menu::instance().commands().hasApplicationEnabling(); }},
        {"MenuCommands::setWindowEnabling", "each window with menu items of its own",
         "as the window is made", nullptr},
        {"EventsList::setAfterLoad", "the main window's event engine (Form1Events)",
         "when the opening starts the events",
         [](form1& w) { return w.eventEngine().scheduler().list().hasAfterLoad(); }},
        {"EventsList::setRowsReplacedViewer", "the preferences window's Events page",
         "when the preferences window is made, at its first showing",
         [](form1& w) { return w.eventEngine().scheduler().list().hasRowsReplacedViewer(); }},
        {"ScheduleListModel::setDropHandler", "the Scheduler page", "as the page is made", nullptr},
        {"SchedulerCategoryModel::setScheduleDropHandler", "the Scheduler page",
         "as the page is made", nullptr},
        {"SchedulerListViews::setDeleteAction", "the Scheduler page", "as the page is made",
         nullptr},
        {"ImportWindow::setImportMusicLibrary", "the main window's import side (FormImport)",
         "as it makes the import window", nullptr},
        {"PlaylistLoadRunner::setEndListener", "the playlist load window (loadlist1)",
         "while it shows a load", nullptr},
        {"HidDevices::setReportHandler", "the controller hardware (ControllerHardware)",
         "when it opens a DAC-3", nullptr},
        {"MidiSystem::setInputHandler", "the MIDI runtime", "when it connects an input", nullptr},
        {"ASSPlayerSingleton::setWarningStamp", "the player host",
         "when it makes the scripted player", nullptr},
        {"PlayerScript::setLateFailures", "the scripted player (ASSPlayerSingleton)",
         "when it makes its script", nullptr},
        {"MicRecord::setStillLive", "the main window's talk-over (FormTalkOver)",
         "as the main window makes its talk-over",
         [](form1&) { return MicRecord::instance().hasStillLive(); }},
        {"AudioOutputWatch::setStalledElsewhere", "the main window's outputs (FormOutputs)",
         "as the main window follows its output streams", nullptr},
        {"AudioEngine::setServerAnswers", "the main window's outputs (FormOutputs)",
         "as the main window follows its output streams", nullptr},
    };
    return hooks;
}

// Nothing here runs a close path, so a change in how a window closes has to be carried into its
// row by hand. Keeping something does not mean that the quit reaches it: cat1 keeps its frame, yet
// its last field says that nothing runs that close.
const std::vector<ClosePath>& closePaths() {
    static const std::vector<ClosePath> paths = {
        {"form1", "the quit sequence: the library, the play queue, the settings and its frame",
         "its own close, which every quit goes through"},
        {"PreferencesWindow", "the events list and the fields still being typed in",
         "Program, at the end of the event loop"},
        {"AVEngine", "the video window's frame; the scripted players unloaded, their helpers quit",
         "Program, at the end of the event loop"},
        {"SoundEffects", "the pads' volume and frame",
         "FormSoundEffects, at the end of the event loop"},
        {"VideoTitleOptions", "the options being edited",
         "FormVideoTitles, at the end of the event loop"},
        {"log1", "its frame and column widths", "FormLogWindow, at the end of the event loop"},
        {"MIDIcontrolCodes", "the mapping's edits", "Program::finish, through the MIDI runtime"},
        {"report2", "the library, when a removal or relink changed it",
         "the main window's quit sequence, which saves the library"},
        {"cat1", "its frame", "nothing: a modal dialog, which the quit hides first"},
        {"edit1", "", ""},
        {"ReviewWindow", "", ""},
        {"DisplayNote", "", ""},
        {"CategorySettings", "", ""},
        {"BPMtap", "", ""},
        {"EventEditor", "", ""},
        {"Splash1", "", ""},
        {"wait1", "", ""},
        {"PrintFrame", "", ""},
        {"report1", "", ""},
    };
    return paths;
}

}  // namespace programhooks

// The lambda fetches the report window at each notice, not at the installation, and ends the text
// with a carriage return: "abc" is passed on as "abc\r".
ProgramHooks::ProgramHooks() {
    // The stream player's notices are lines of the report window.
    myHTMLAudioPlayer::setReportLine(
        [](const QString& line) { report1::instance().displayline(line + u'\r'); });
}

// An empty handler takes the lambda's place. The setter is static, so the hook belongs to the
// whole program: with two of these objects, the end of either would clear the line for both.
ProgramHooks::~ProgramHooks() { myHTMLAudioPlayer::setReportLine({}); }
