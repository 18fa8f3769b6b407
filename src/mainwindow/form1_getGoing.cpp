// form1.getGoing: the start-up preparation, one numbered section after another. A failing
// section is reported as "form1.getGoing part N" and ends the preparation; the settings of
// the sections that did not run stay unapplied, so nothing writes their defaults back.
#include <QApplication>
#include <QTimer>

#include "controls/ZuKnob.h"
#include "controls/Zuvu.h"
#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "devices/MidiRuntime.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/devices/FormMidiFunctions.h"
#include "mainwindow/form1.h"
#include "platform/midi/AlsaSequencer.h"
#include "tools/wait1.h"

namespace {

void progress(const QString& text) { wait1::instance().setText(text); }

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
        w.previewToProgram = s.previewToProgram;
    }
    if (s.applied(7)) {
        w.nodialogs = s.nodialogs;
        w.nobreakeffect = s.nobreakeffect;
        // The level meters show and are fed while switched on.
        w.displayVU = s.displayVU;
        if (w.vuMeter()) w.vuMeter()->setVisible(s.displayVU);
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
    if (s.applied(10)) {
        w.mastervol = s.mastervol;
        w.masterLimit = static_cast<int>(s.masterLimit);
        w.catnum = static_cast<int>(s.catnum);
        w.sortLib = s.sortLib;
        w.outpitch[1] = 1.0;
        w.outpitch[4] = 1.0;
    }
}

// The preview (cue) volume: its knob from the stored setting through the knob's change, and
// the window's cue level with it; unity (256) when none is stored.
void restorePreviewVolume(form1& w) {
    const QString stored = encodedecode::resRead(SettingsIds::PreviewVolume);
    const int volume = stored.isEmpty() ? 256 : static_cast<int>(settingtext::whole(stored));
    ZuKnob* knob = w.previewVol();
    if (!knob) {
        w.mastercuevol = volume;
        return;
    }
    knob->setValue(volume, true);
    w.mastercuevol = knob->value();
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
        auto system = options.midiSystem ? options.midiSystem()
                                         : std::make_unique<platform::midi::AlsaSequencer>();
        // The mapping window is built hidden first: its preset files name the controllers.
        midi = std::make_shared<MidiRuntime>(
            [this](MidiRuntime& runtime) { return makeFormMidiFunctions(*this, runtime); });
        startup.midi = startMidi(std::move(system), midiPresetList(midi->mapping()),
                                 encodedecode::resRead(SettingsIds::MidiPreset), progress);
        midi->connect(startup.midi, startup.midi.presetRow);
    });
    section(13, [] { progress(QStringLiteral("Settings...")); });
    // Section 15 restores the preview volume; section 14 (start and end limits), the rest of
    // section 15 (automatic gain, discrete outputs, presentation keys, track numbers) and
    // section 16 (hiding the preferences window) fill windows not built yet.
    section(15, [this] { restorePreviewVolume(*this); });
    section(17, [this] {
        raise();
        activateWindow();
    });
    startup.preparation = sections.run();
    copyIntoWindow(*this, settings);
    startup.preparationCompleted =
        !startup.preparation.stopped && startup.preparation.failed.empty();
    if (startup.preparation.quit) {
        // No data folder, or the end-of-program exception unwound a section: the program
        // quits as soon as its event loop runs.
        encodedecode::setQuitnow(true);
        if (options.requestQuit) {
            options.requestQuit();
        } else {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
    }
}
