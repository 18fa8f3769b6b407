// The quit sequence of the main window in two halves. The first saves what the operator would
// otherwise lose and brings the station to a quiet stop; the second writes the window's live
// values back to the settings. Every step runs under its own trap, so that one failing step
// never skips the library save.
#include <QDate>
#include <QEventLoop>
#include <QTimer>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/bigtext.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_activity.h"
#include "core/encodedecode_quitreport.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/devices/HotKeyMethods.h"
#include "mainwindow/drives/FormKeepDrives.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/quit/IsolatedSteps.h"
#include "mainwindow/quit/QuitLibrary.h"
#include "mainwindow/quit/QuitPause.h"
#include "mainwindow/quit/QuitSettings.h"
#include "mainwindow/quit/UnkeptSettings.h"
#include "mainwindow/volume/FormTalkOver.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "platform/audio/SystemOutputVolume.h"
#include "playback/MyPlayer.h"
#include "tools/WindowEffects.h"

namespace {

// Timer modes before the quit stopped them, to be put back when the quit is refused: the
// rules check the last cue armed and the Advance button's flash among them.
struct TimerModes {
    int mainLoop = Timer::Off;
    int cueNext = Timer::Off;
    int keepAwake = Timer::Off;
    int rulesCheck = Timer::Off;
    int advanceFlash = Timer::Off;
};

Timer* advanceFlash(form1& w) { return w.mixerWin ? w.mixerWin->AdvanceFlash() : nullptr; }

// The settings file could not be written as the program ends: said with its reason and what
// was not kept in the report window and on the error output, in a notice that closes itself
// (none for a quit nobody may be there for), and once more at the next start. The quit goes
// on.
void tellSettingsNotKept(ZuPreferences& prefs) {
    const unkeptsettings::Unkept unkept{platform::currentDateTime(), prefs.syncFailureReason(),
                                        prefs.unwrittenSettings()};
    const QString text = unkeptsettings::atQuit(unkept);
    encodedecode::reportFailureAtQuit(text);
    unkeptsettings::keepForNextStart(unkept);
    if (!encodedecode::unattendedQuit()) bigtext::instance().noticeAtTheEnd(text);
}

int modeOf(const Timer* timer) { return timer ? timer->mode() : Timer::Off; }

}  // namespace

bool form1::QuitSequence1() {
    if (quitAlready_) return true;
    quitAlready_ = true;
    const TimerModes modes{mainLoopTimer2_->mode(), CueNextDelay_->mode(), KeepHDSpinning_->mode(),
                           RulesCheck_->mode(), modeOf(advanceFlash(*this))};
    bool librarySaved = false;
    bool backupChecksWere = false;

    IsolatedSteps saving(QStringLiteral("form1.QuitSequence1"));
    saving.add(QStringLiteral("playlist backup"), [this] {
        encodedecode::DialogService& wait = Seam<encodedecode::DialogService>::get();
        wait.showme(false);
        playlistBackupSaveChanges();
        wait.hideme();
    });
    saving.add(QStringLiteral("ambient backup"), [this] {
        if (FormAmbient* ambient = FormAmbient::of(*this)) ambient->pane().Save();
    });
    saving.add(QStringLiteral("timers"), [this, &backupChecksWere] {
        mainLoopTimer2_->setMode(Timer::Off);
        backupChecksWere = playlistBackupChecks(false);
        RulesCheck_->setMode(Timer::Off);
        CueNextDelay_->setMode(Timer::Off);
        if (Timer* flash = advanceFlash(*this)) flash->setMode(Timer::Off);
    });
    saving.add(QStringLiteral("keep-awake files"), [this] {
        if (FormKeepDrives* drives = FormKeepDrives::of(*this)) drives->stopForQuit();
    });
    // A track interrupted by an event and not yet resumed gets its own cue-in and the
    // global fade-in back before either is saved.
    saving.add(QStringLiteral("resume watch"), [this] {
        if (eventEngine_) eventEngine_->scheduler().resume().setAside();
    });
    saving.add(QStringLiteral("library"), [this, &librarySaved] {
        const encodedecode::QuitUnderWay quitting;
        librarySaved = saveLibraryForQuit(quitLibrary ? *quitLibrary : QuitLibrary::standard());
    });
    saving.run();

    if (!librarySaved && encodedecode::unattendedQuit()) {
        // Nobody may be there to answer: the quit goes on, with the library kept elsewhere.
        keepLibraryNotSaved(quitLibrary ? *quitLibrary : QuitLibrary::standard());
    } else if (!librarySaved) {
        // Nothing is lost: the program goes on exactly as it was, and the next quit tries
        // again.
        IsolatedSteps goingOn(QStringLiteral("form1.QuitSequence1"));
        goingOn.add(QStringLiteral("timers"), [&] {
            mainLoopTimer2_->setMode(modes.mainLoop);
            CueNextDelay_->setMode(modes.cueNext);
            KeepHDSpinning_->setMode(modes.keepAwake);
            RulesCheck_->setMode(modes.rulesCheck);
            if (Timer* flash = advanceFlash(*this)) flash->setMode(modes.advanceFlash);
            if (backupChecksWere) playlistBackupChecks(true);
        });
        goingOn.add(QStringLiteral("resume watch"), [this] {
            if (eventEngine_) eventEngine_->scheduler().resume().takeUp();
        });
        goingOn.add(QStringLiteral("library"), [this] {
            (quitLibrary ? *quitLibrary : QuitLibrary::standard()).resumeBackgroundWork();
        });
        goingOn.run();
        quitAlready_ = false;
        return false;
    }

    IsolatedSteps stopping(QStringLiteral("form1.QuitSequence1"));
    stopping.add(QStringLiteral("pause"), [this] {
        if (!onAirNow()) return;
        // The event loop runs on while the level ramps down (timers, the bus, the players'
        // sockets); the operator's input waits for the end of the quit.
        const auto wait = quitPauseWait ? quitPauseWait : [](int ms) {
            QEventLoop pause;
            QTimer::singleShot(ms, &pause, &QEventLoop::quit);
            pause.exec(QEventLoop::ExcludeUserInputEvents);
        };
        quitpause::rampToSilenceAndPause(*DeckCurrent->player(), wait);
    });
    stopping.add(QStringLiteral("activity"),
                 [] { encodedecode::updateActivity(encodedecode::Activities::All, false); });
    stopping.run();
    return true;
}

void form1::keepLibraryNotSaved(QuitLibrary& library) {
    librarySaveFailedAtQuit_ = true;
    const QString copy = keepUnsavedLibrary(library, platform::currentDateTime());
    const QString message =
        copy.isEmpty() ? QStringLiteral(
                             "Kelvara quit without saving the library: its file could not be "
                             "written, and no copy of the library could be written elsewhere. "
                             "The library file was left as it was.")
                       : QStringLiteral(
                             "Kelvara quit without saving the library: its file could not be "
                             "written and was left as it was. The library as it was at the quit "
                             "is in \u201C%1\u201D.")
                             .arg(copy);
    encodedecode::reportFailureAtQuit(message);
}

bool form1::onAirNow() {
    return catchAll("form1.onAirNow", [this] {
        if (!DeckCurrent || !DeckCurrent->hasHost()) return false;
        MyPlayer* player = DeckCurrent->player();
        return player && player->isPlaying();
    });
}

void form1::QuitSequence2() {
    IsolatedSteps steps(QStringLiteral("form1.QuitSequence2"));
    // The frame is read while the window still shows; the fade then takes it away.
    steps.add(QStringLiteral("window position"), [this] { storeWindowFrame(); });
    steps.add(QStringLiteral("fade"), [this] { encodedecode::fadeMe(this, true, 20); });
    steps.add(QStringLiteral("main loop"), [this] { mainLoopTimer2_->setMode(Timer::Off); });
    // The system's output volume that "Maximize system volume" raised at start-up goes back
    // to what it was, while the preference is still on.
    steps.add(QStringLiteral("system volume"), [this] {
        const double original = encodedecode::originalOutputVolume();
        if (original < 0 ||
            settingtext::number(encodedecode::resRead(SettingsIds::MaximiseSystemVolume)) != 1)
            return;
        platform::SystemOutputVolume(startup.options.systemVolumeServer).set(original);
    });
    steps.add(QStringLiteral("settings"), [this] {
        QuitSettingValues values;
        values.mixerShown = mixerButt_ && mixerButt_->value();
        values.segspeed = segspeed;
        values.globalfadein = globalfadein;
        values.micatten = micatten;
        values.autotrim = autotrim;
        if (cLibrary_ && cLibrary_->list()) values.libraryRowMode = cLibrary_->list()->mode;
        if (cPlaylist_ && cPlaylist_->list()) values.playlistRowMode = cPlaylist_->list()->mode;
        values.sortLib = sortLib;
        if (previewVol_) values.previewVolume = previewVol_->value();
        values.autoSegue = AutoSegIsOn;
        // The microphone goes off with the program: its ducking is not kept for the next run.
        values.mastervol = formtalkover::masterVolumeWithoutTalkOver(*this);
        for (const auto& [id, text] : quitSettings(values))
            encodedecode::resWrite(text, id, QFileInfo(), true);
    });
    steps.add(QStringLiteral("flush"), [] {
        ZuPreferences* prefs = encodedecode::ZuPrefs();
        if (prefs && !prefs->Synchronize()) tellSettingsNotKept(*prefs);
    });
    // The now-playing outputs announce the talk break; what the play log still holds is
    // written now rather than lost with the delay.
    steps.add(QStringLiteral("play log"), [] {
        PlayLog::instance().logSong(-1);
        PlayLog::instance().flushAtQuit();
    });
    // The desktop-wide segue key goes once the settings are written and the break announced.
    steps.add(QStringLiteral("segue hot key"), [] { HotKeyMethods::UnregisterHotKey(); });
    // The desktop leaves the full-screen state the video window may have put it in.
    steps.add(QStringLiteral("system UI"), [] { encodedecode::setSystemUIMode(0); });
    steps.run();
}
