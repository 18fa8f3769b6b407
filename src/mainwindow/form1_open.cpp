// form1.Open: the main window's opening sequence, as a list of numbered steps. Each step
// runs under its own trap, so that one failing step (reported as "form1.Open Part N") never
// keeps the main loop from starting: a station that restarts at night goes back on air.
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <initializer_list>

#include "categories/CatBrowserControl.h"
#include "controls/Canvas.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/FormHelp.h"
#include "mainwindow/LibraryWindowServices.h"
#include "mainwindow/buttons/FormInterfaceButtons.h"
#include "mainwindow/categories/FormCategories.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/devices/FormMediaKeys.h"
#include "mainwindow/drives/FormKeepDrives.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/events/Form1Scheduler.h"
#include "mainwindow/folderview/FormFolderView.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/logwindow/FormLibraryFiles.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/logwindow/FormMissingFiles.h"
#include "mainwindow/logwindow/FormPlayHistory.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "mainwindow/menus/FormMainMenu.h"
#include "mainwindow/menus/FormPlaylistMenu.h"
#include "mainwindow/mixer/FormMixerHost.h"
#include "mainwindow/mixer/FormWaveViewHost.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"  // the open playlists pane
#include "mainwindow/preferences/FormAdmin.h"
#include "mainwindow/preferences/FormAdvancedOptions.h"
#include "mainwindow/preferences/FormListsLook.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "mainwindow/startup/FormLibraryChoice.h"
#include "mainwindow/startup/OpenSteps.h"
#include "mainwindow/window/FormAnnounce.h"
#include "mainwindow/window/FormThemeColour.h"
#include "mainwindow/window/FormWindowKeys.h"
#include "mainwindow/window/PaneSettle.h"
#include "mainwindow/window/WindowEvents.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "playlists/pane/loadlist1.h"
#include "tools/HideButtonsDialog.h"
#include "tools/folderview/folderViewControl.h"
#include "tools/wait1.h"

// Quiet unless asked for (QT_LOGGING_RULES="kelvara.startup.info=true").
Q_LOGGING_CATEGORY(lcStartup, "kelvara.startup", QtWarningMsg)

int visibleDecks(const form1& window) {
    int shown = 0;
    for (const Controler* deck : {window.ControllerLeft, window.ControllerRight})
        shown += deck && deck->isVisible() ? 1 : 0;
    return shown;
}

namespace {

// The deck level faders' value when the window opens (of 0 to 512).
constexpr int kOpeningDeckLevel = 255;

QString read(SettingsIds::Id id) { return encodedecode::resRead(id); }
void store(const QString& value, SettingsIds::Id id) {
    encodedecode::resWrite(value, id, {}, true);
}

zuDb& library() { return zuDbMod::zuData(); }  // NilObjectException while there is none

// Open part 1: the splash keeps its place, the window hides until the hand-over, and the
// scrolling preferences are read.
void hideUntilHandOver(form1& window) {
    window.hide();
    encodedecode::readScrollingPreferences();
    // Before the library load reads any file name.
    window.readTagReadingSettings();
}

// Open part 4: the library object with its hooks, the decks, the mixer and the panels.
void makeLibraryObject(form1& window) {
    // A new object with an empty queue of tag writes, the earlier one released.
    zuDbMod::setZuData(LibraryWindowServices::makeLibrary(&window));
}

void makeDecksAndPanels(form1& window) {
    window.setAcceptDrops(true);
    // The decks (right, then left) and the mixer start above the visible area, hidden; the
    // layout places and shows them. The mixer is centred, the right deck right of it, the
    // left deck 4 pixels left of it. The left deck starts as the current deck.
    window.decks().makeDecks();
    QWidget* frame = window.designFrame() ? window.designFrame() : &window;
    window.mixerHost = std::make_unique<FormMixerHost>(window);
    window.mixerWin = new Mixer(*window.mixerHost, frame);
    window.mixerWin->adoptWaveViewHost(std::make_unique<FormWaveViewHost>(window));
    window.mixerWin->setObjectName(QStringLiteral("mixerWin"));
    const QSize mixer = window.mixerWin->size();
    const int mixerLeft = frame->width() / 2 - mixer.width() / 2;
    window.mixerWin->move(mixerLeft, -500);
    window.mixerWin->hide();
    window.startup.standIns.mixer = window.mixerWin;
    window.ControllerRight->move(mixerLeft + mixer.width(), -500);
    window.ControllerLeft->move(mixerLeft - (window.ControllerLeft->width() + 4), -500);
    window.DeckNext = window.ControllerRight;
    window.DeckCurrent = window.ControllerLeft;
    // The four panels lie over the pane each replaces when shown.
    const QRect library = window.cLibrary() ? window.cLibrary()->geometry() : QRect(0, 0, 200, 400);
    const QRect playlist = window.cPlaylist() ? window.cPlaylist()->geometry() : library;
    window.CatBrowser = new CatBrowserControl(frame);
    window.CatBrowser->setGeometry(QRect(library.topLeft(), QSize(200, library.height())));
    window.CatBrowser->hide();
    window.startup.standIns.catBrowser = window.CatBrowser;
    // The open playlists pane.
    window.startup.standIns.openPlaylists = makeOpenPlaylists(*frame, library);
    // The ambient video playlist, hidden over the playlist pane's place.
    FormAmbient::attach(window, *frame, playlist.adjusted(0, 0, 1, 16));
    window.startup.standIns.folderView = formfolderview::make(window, *frame, library);
    // The library side and the preview deck work on the panels just made.
    FormLibraryPanes::attach(window);
    FormPreviewDeck::attach(window);
    // The main window's answers to the Playlist menu.
    playlistmenu::registerHandlers(window);
    // Its own answers to the other menus, its enabling routine, and the keys it handles.
    formmainmenu::registerHandlers(window);
    FormWindowKeys::attach(window);
    // Playback > Announce Selection.
    FormAnnounce::attach(window);
    // The playlist's drops, the window's drops and the dropped-file import.
    FormDrops::attach(window);
    // Music import: the Import window (also the drop-import options) and its folder run.
    FormImport::attach(window);
    // The playlist scheduler: its window, the Playlist menu's "Scheduler...", the library's
    // view of the schedule (before the category windows, which keep that view under theirs).
    Form1Scheduler::attach(window);
    // The category editor and the rotation settings window, with their menu commands.
    FormCategories::attach(window);
    // The track editor behind Edit, Edit Info... and the track menu's Edit.
    FormEditor::attach(window);
    // The log window behind the Log button and the Show Log command.
    FormLogWindow::attach(window);
    FormMissingFiles::attach(window);
    FormPlayHistory::attach(window);
    // The window's background follows the theme colours.
    FormThemeColour::attach(window);
    FormLibraryFiles::attach(window);
    // The sound-effect pads window "Hot Keys", made hidden, with its menu item and button.
    FormSoundEffects::attach(window);
    // The now-playing title overlay and Video > Overlay Options....
    FormVideoTitles::attach(window);
    // The media keys, while the operator has them on.
    FormMediaKeys::attach(window);
    // The keep-awake timer and its preference.
    FormKeepDrives::attach(window);
    // Administration mode from password protection, and File > Administration Mode.
    FormAdmin::attach(window);
    // The choice offered for a library read in part from a damaged file, before the load.
    FormLibraryChoice::attach(window);
    // What the preferences' Advanced and Views pages change in the window at once.
    FormAdvancedOptions::attach(window);
    FormListsLook::attach(window);
    // Help > Release Notes and the logo's About box.
    FormHelp::attach(window);
    // The panes settled after every slide, and the window's own events.
    PaneSettle::attach(window);
    WindowEvents::attach(window);
}

void loadLibrary(form1& window) {
    window.startup.ticksAfterGetGoing = platform::ticks();
    Seam<encodedecode::DialogService>::get().showme(false);
    Seam<encodedecode::LibraryService>::get().dbLoad();
}

// Open part 63: the compact deck's intro label waits for a track with an intro.
void hideCompactIntro(form1& window) {
    if (cControllerMini* mini = window.DeckMini()) mini->introtext()->setVisible(false);
}

// Open part 7: the controls of a track that plays wait for one: the compact deck's transport
// and position knob, the preview strip's buttons and texts, the default-segue display.
void hideIdleControls(form1& window) {
    if (cControllerMini* mini = window.DeckMini()) mini->hideTransport();
    for (QWidget* button : std::initializer_list<QWidget*>{window.pmovestop(), window.pmovefoward(),
                                                           window.pmoveback(), window.pplayend()})
        if (button) button->setVisible(false);
    if (window.pcurrenttime()) window.pcurrenttime()->setText(QString());
    if (window.ptext()) window.ptext()->setText(QString());
    if (window.defseg()) window.defseg()->setVisible(false);
}

// Open part 64: automatic mode on its button (the Playlist menu's item comes with the menus).
void showAutomaticMode(form1& window) {
    if (window.autoseg()) window.autoseg()->setValue(window.AutoSegIsOn);
}

// Open part 7: the sort order of setting 3097, the master volume knob and the library pane.
// A preparation that never read the master volume leaves the knob alone, so that its change
// handler never stores the window's creation value over the operator's setting.
void restoreSortOrder(form1& window) {
    window.sortLib = launchchecks::librarySortOrder(read(SettingsIds::LibrarySortOrder));
    hideIdleControls(window);
    if (window.volControl() && window.startup.settings.applied(10))
        window.volControl()->setValue(static_cast<int>(window.mastervol));
    if (FormPreviewDeck* preview = FormPreviewDeck::of(window)) preview->restoreVolume();
    window.displaysongs(false);
    if (window.startup.standIns.catBrowser) window.startup.standIns.catBrowser->setVisible(false);
}

// Open part 62: the playlists the operator had on screen.
void restorePlaylists(form1& window) {
    wait1::instance().setText(QStringLiteral("Loading Playlists..."));
    window.playlistBackupLoad(QString());
    // The ambient video playlist from its backup. The Music library's background load is
    // not started here: Linux has no music application whose library it could load (the
    // program installs no native loader); an exported library XML is read by those that
    // use it (the imports, the playlists pane).
    if (OpenPlaylistControl* pane = openPlaylists()) pane->LoadAmbientPlaylist(QString());
    wait1::instance().setText(TR::TRInitializing_ell());
}

// Open part 11: the events and rules switches and the events list.
void restoreEventsAndRules(form1& window) {
    if (read(SettingsIds::EventsEnabled).isEmpty())
        store(QStringLiteral("1"), SettingsIds::EventsEnabled);
    window.startup.eventsEnabled = settingtext::number(read(SettingsIds::EventsEnabled)) != 0;
    Seam<encodedecode::PreferencesService>::get().eventsLoad(QString(), false);
    window.startup.rulesEnabled = launchchecks::rulesEnabled(
        read(SettingsIds::RulesEnabled),
        {read(SettingsIds::ArtistSeparationOn), read(SettingsIds::TitleSeparationOn),
         read(SettingsIds::AlbumSeparationOn), read(SettingsIds::RulesSameHour),
         read(SettingsIds::VocalistLimitOn)});
}

// Open part 16: full-screen layout, the mixer and the interface buttons.
void restorePlacement(form1& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1280, 800);
    if (read(SettingsIds::FullScreen).isEmpty() && size.height() < 770)
        store(QStringLiteral("1"), SettingsIds::FullScreen);
    window.startup.fullScreen = launchchecks::fullScreenAtOpen(
        read(SettingsIds::FullScreen), encodedecode::windowPositionPrefsRect(window), size);
    window.startup.framePlaced = false;
    encodedecode::MoveWindowWithAutoResetIfOffscreen(window, false);
    if (read(SettingsIds::MixerShown).isEmpty())
        store(QStringLiteral("1"), SettingsIds::MixerShown);
    if (read(SettingsIds::MixerShown) == QStringLiteral("1")) window.mixer_click();
}

// Open part 16, shown mixer or not: both deck level faders at 255, each with its change
// handler, so the decks start at the level the faders show.
void setDeckLevelFaders(form1& window) {
    if (!window.mixerWin) return;
    for (ZuKnob* fader : {window.mixerWin->leftOutLevel(), window.mixerWin->rightOutLevel()})
        if (fader) fader->setValue(kOpeningDeckLevel, true);
}

// Open part 16, its own step so that a failure of the placement leaves it to run: the
// interface buttons.
void restoreInterfaceButtons(form1& window) {
    window.startup.hideInterfaceButtons =
        read(SettingsIds::HideInterfaceButtons) == QStringLiteral("1");
    // The stored choice of shown buttons takes effect at launch while the preference hides
    // buttons; with it off the buttons keep what the window gave them.
    FormInterfaceButtons::attach(window);
    if (window.startup.hideInterfaceButtons) HideButtonsDialog::instance().updateButtons();
}

}  // namespace

void form1::Open() {
    encodedecode::setStartingup(true);
    reportFirstPaint(*this);
    StepSequence steps(StepSequence::AfterFailure::GoOn, openPartReport);
    auto step = [&](std::int64_t part, std::function<void()> body) {
        steps.add(part, [this, part, body = std::move(body)] {
            if (startup.options.beforeOpenPart) startup.options.beforeOpenPart(part);
            body();
        });
    };
    step(1, [this] { hideUntilHandOver(*this); });
    step(4, [this] { makeLibraryObject(*this); });
    step(4, [this] { makeDecksAndPanels(*this); });
    step(4, [this] { getGoing(); });
    // Output devices: the stored choices listed, applied and followed.
    step(4, [this] { outputs_Open(); });
    step(4, [this] { loadLibrary(*this); });
    step(5, [this] { createLogFile(); });
    step(6, [] { Seam<encodedecode::DialogService>::get().hideme(); });
    step(63, [this] { hideCompactIntro(*this); });
    step(64, [this] { showAutomaticMode(*this); });
    step(7, [this] { restoreSortOrder(*this); });
    step(62, [this] { restorePlaylists(*this); });
    // Open part 10: the request notes start empty. The sound-effects window was made, hidden,
    // with the window's other parts in open part 4 (FormSoundEffects::attach).
    step(10, [this] { requestNotes.clear(); });
    step(11, [this] { restoreEventsAndRules(*this); });
    step(11, [this] { restoreAutomationSwitches(); });
    step(16, [this] { restorePlacement(*this); });
    step(16, [this] { setDeckLevelFaders(*this); });
    step(16, [this] { restoreInterfaceButtons(*this); });
    addLaunchSteps(*this, step);
    startup.opening = steps.run();
    // The play queue is kept in its backup file from now on.
    if (!startup.opening.quit) startPlaylistBackup();
    // A step that failed before the start-up flag was cleared leaves it to this trap.
    encodedecode::setStartingup(false);
    if (!startup.opening.quit && !startup.handOverPending && !isVisible()) showMainWindow(*this);
    qCInfo(lcStartup).noquote() << "opened: failed parts" << startup.opening.failed.size()
                                << "records"
                                << (zuDbMod::hasZuData() ? library().recordCount() : -1)
                                << "main loop" << (mainLoopTimer2()->mode() == Timer::Multiple);
}
