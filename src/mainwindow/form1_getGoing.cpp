// form1.getGoing: the start-up preparation, one numbered section after another. A failing
// section is reported as "form1.getGoing part N" and ends the preparation; the settings of
// the sections that did not run stay unapplied, so nothing writes their defaults back.
#include <QApplication>
#include <QTimer>

#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/Zuvu.h"
#include "controls/cPlaylistControl.h"
#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "devices/MidiRuntime.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/devices/FormMidiFunctions.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/mixer/MixerHost.h"
#include "mainwindow/preferences/FormListsLook.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/audio/SystemOutputVolume.h"
#include "platform/midi/MidiSystemChoice.h"
#include "preferences/views/ListTextSizes.h"
#include "tools/Splash1.h"
#include "tools/wait1.h"

namespace {

void progress(const QString& text) { wait1::instance().setText(text); }

// Both panes' lists draw in the stored font and size, and the list boxes of the other panes
// and windows take them as the Views page gives them, before that page is ever opened.
void applyListFonts(form1& w, const StartupSettings& s) {
    const int size = static_cast<int>(s.listFontSize);
    for (cPlaylistControl* pane : {w.cLibrary(), w.cPlaylist()}) {
        if (!pane) continue;
        for (ZuList* list : {pane->list(), pane->listFiltered()}) {
            list->fontface = s.listFontFace;
            list->fontsize = size;
        }
        pane->updateColors();
    }
    FormListsLook& look = FormListsLook::attach(w);
    look.setListFont(s.listFontFace);
    look.setListTextSize(
        prefs::listTextSizesFor(size, prefs::measuredTextHeight(s.listFontFace, size)));
}

// Each pane's rows in the stored form (0 minimum, 1 normal, 2 expanded), with its button's
// icon showing that form.
void applyListModes(form1& w, const StartupSettings& s) {
    const std::pair<cPlaylistControl*, std::int64_t> panes[] = {
        {w.cLibrary(), s.libraryListMode}, {w.cPlaylist(), s.playlistListMode}};
    for (const auto& [pane, mode] : panes) {
        if (!pane) continue;
        pane->list()->mode = static_cast<int>(mode);
        pane->listFiltered()->mode = static_cast<int>(mode);
        if (pane->rowsDisplayedPlist()) {
            pane->rowsDisplayedPlist()->pdf = cPlaylistControl::rowsIconOf(static_cast<int>(mode));
            pane->rowsDisplayedPlist()->update();
        }
    }
}

// "Maximize system volume": the system's output volume is noted and raised to its maximum;
// the quit gives the noted volume back. -69 marks that nothing was noted.
void maximiseSystemVolume(const StartupOptions& options, bool on) {
    encodedecode::setOriginalOutputVolume(-69);
    if (!on) return;
    const platform::SystemOutputVolume system(options.systemVolumeServer);
    const std::optional<double> before = system.read();
    if (before && system.set(1.0)) encodedecode::setOriginalOutputVolume(*before);
}

// The window's own fields take the values of the sections that ran; the others keep what
// the window was created with.
void copyIntoWindow(form1& w, const StartupSettings& s) {
    if (s.applied(2)) w.MP3PatchEnabled = s.MP3PatchEnabled;
    if (s.applied(4)) w.pw = s.pw;
    if (s.applied(6)) {
        w.segspeed = static_cast<int>(s.segspeed);
        w.globalfadein = s.globalfadein;
        w.AutoSegIsOn = s.AutoSegIsOn;
        w.outprogram = s.outprogram;
        w.outcue = s.outcue;
        w.outHotKeys = s.outHotKeys;
        w.MicPlayThruInput = s.MicPlayThruInput;
        w.MicPlayThruOutput = s.MicPlayThruOutput;
    }
    if (s.applied(7)) {
        w.nodialogs = s.nodialogs;
        w.nobreakeffect = s.nobreakeffect;
        // The level meters show and are fed while switched on.
        w.displayVU = s.displayVU;
        if (w.vuMeter()) w.vuMeter()->setVisible(s.displayVU);
        // The mixer's level strips show and are updated unless the preference hides them.
        w.displayWaveView = encodedecode::resRead(SettingsIds::WaveViewerOff) != QLatin1String("1");
        if (w.mixerWin)
            for (int i = 0; i < 2; ++i) w.mixerWin->waveView(i)->setVisible(w.displayWaveView);
        w.micatten = static_cast<int>(s.micatten);
        w.autotrim = s.autotrim;
        // The play log's page templates (the Logging page changes them later).
        NowPlayingOutputs& outputs = PlayLog::instance().outputs();
        outputs.templateNowPlaying = s.templateNowPlaying;
        PlayLog::instance().comingUp().templateComingUp = s.templateComingUp;
        const QFileInfo recent = encodedecode::ZuGetFolderItem(s.templateRecentlyPlayed);
        outputs.templateRecentlyPlayed =
            s.templateRecentlyPlayed.isEmpty() || encodedecode::isNone(recent)
                ? QString()
                : recent.absoluteFilePath();
    }
    if (s.applied(8)) {
        if (zuDbMod::hasZuData())
            zuDbMod::zuData().autoSaveLibraryCounter = s.autoSaveLibrary ? 1 : 0;
        applyListFonts(w, s);
    }
    if (s.applied(9)) applyListModes(w, s);
    if (s.applied(10)) {
        maximiseSystemVolume(w.startup.options, s.maximiseSystemVolume);
        if (zuDbMod::hasZuData()) {
            zuDbMod::zuData().useFinderColorLabels(s.ListUseColorLabels);
            zuDbMod::zuData().useCategoryColors(s.ListUseCatColors);
        }
        w.mastervol = s.mastervol;
        w.masterLimit = static_cast<int>(s.masterLimit);
        w.catnum = static_cast<int>(s.catnum);
        w.sortLib = s.sortLib;
        w.outpitch[1] = 1.0;
        w.outpitch[4] = 1.0;
    }
}

// The playback preferences of sections 14 and 15 (after the window's settings: automatic
// volume control raises the master volume's limit).
void copyPreferencesIntoWindow(form1& w, const StartupPreferences& p) {
    if (!p.applied(15)) return;
    // The knob keeps the volume within its range; the window's cue level follows it.
    w.mastercuevol = p.previewVolume;
    if (ZuKnob* knob = w.previewVol()) {
        knob->setValue(p.previewVolume, true);
        w.mastercuevol = knob->value();
    }
    if (w.mixerHost)
        w.mixerHost->setAutoGain(p.autoGain);
    else
        w.autoGainOn = p.autoGain;
    // Discrete output is restored once the outputs are listed (FormOutputs).
    if (p.keynoteShortcuts && Menu::exists() &&
        Menu::instance().item(QStringLiteral("PlaybackUseKeynoteShorcuts")))
        Menu::instance().setChecked(QStringLiteral("PlaybackUseKeynoteShorcuts"), true);
}

}  // namespace

void form1::getGoing() {
    StartupOptions& options = startup.options;
    StepSequence sections(StepSequence::AfterFailure::Stop, getGoingPartReport);
    auto section = [&](std::int64_t number, std::function<void()> body) {
        sections.add(number, [&options, number, body = std::move(body)] {
            if (options.beforeSection) options.beforeSection(number);
            body();
        });
    };
    DataFolderSetup folder(startup.prompts(),
                           options.folders ? *options.folders : UserFolders::fromDesktop());
    StartupSettings& settings = startup.settings;

    section(23, [&] { folder.storedLocation(); });
    section(24, [&] { folder.musicFolder(); });
    section(18, [&] { folder.defaultLocation(); });
    section(25, [&] { folder.writeTest(); });
    section(26, [&] { folder.createDataFolder(); });
    section(19, [&] { folder.libraryLogsPlaylists(); });
    section(20, [&] { folder.eventsFolder(); });
    section(21, [&] { folder.downloadsLocation(); });
    section(27, [&] { folder.downloadsFolder(); });
    section(2, [&] { settings.outOfProcessPlayer(); });
    section(4, [&] { settings.adminPassword(); });
    section(6, [&] { settings.timesAndDevices(); });
    section(7, [&] { settings.dialogsAndTrim(); });
    section(8, [&] { settings.listsAndFonts(); });
    section(9, [&] { settings.listModes(); });
    section(10, [&] {
        settings.volumeAndSorting();
        // The deck wiring: the right deck plays on player index 1, the left on 4. The mixer's
        // wave views link to them once the mixer is built.
        if (!ControllerRight || !ControllerLeft) throw NilObjectException(QStringLiteral("a deck"));
        ControllerRight->Channel = 1;
        ControllerLeft->Channel = 4;
    });
    section(11, [&] { settings.fileNameFormat(); });
    section(12, [&] {
        auto system =
            options.midiSystem ? options.midiSystem() : platform::midi::systemOfThisMachine();
        // The mapping window is built hidden first: its preset files name the controllers.
        midi = std::make_shared<MidiRuntime>(
            [this](MidiRuntime& runtime) { return makeFormMidiFunctions(*this, runtime); });
        startup.midi = startMidi(std::move(system), midiPresetList(midi->mapping()),
                                 encodedecode::resRead(SettingsIds::MidiPreset), progress);
        midi->connect(startup.midi, startup.midi.presetRow);
    });
    section(13, [] { progress(QStringLiteral("Settings...")); });
    section(14, [this] {
        startup.preferences.globalTimes();
        if (startup.preferences.warningDue())
            startup.prompts().notice(StartupPreferences::globalTimesWarning());
    });
    section(15, [this] { startup.preferences.playbackSwitches(); });
    // Section 16 hides the preferences window, which is made hidden when first asked for.
    // Section 17: the splash window drawn again, and the program in front of the others.
    section(17, [] {
        if (Splash1* splash = Splash1::existing()) {
            splash->repaint();
            splash->raise();
            splash->activateWindow();
        }
    });
    startup.preparation = sections.run();
    copyIntoWindow(*this, settings);
    copyPreferencesIntoWindow(*this, startup.preferences);
    startup.preparationCompleted =
        !startup.preparation.stopped && startup.preparation.failed.empty();
    if (startup.preparation.quit) {
        // No data folder, or the end-of-program exception unwound a section: the program
        // quits as soon as its event loop runs, a start without a data folder with a failure
        // status (a service manager or a script sees that it did not start).
        encodedecode::setQuitnow(true);
        const int status = folder.endsTheProgram() ? DataFolderSetup::kExitNoDataFolder : 0;
        if (options.requestQuit) {
            options.requestQuit();
        } else {
            QTimer::singleShot(0, qApp, [status] { QCoreApplication::exit(status); });
        }
    }
}
