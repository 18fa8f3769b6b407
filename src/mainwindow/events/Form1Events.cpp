#include "mainwindow/events/Form1Events.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QTreeWidget>

#include "app/menus/MenuMainWindow.h"
#include "app/zaRorur.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_activity.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "events/EventsRepair.h"
#include "events/editor/EventEditor.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "import/FolderImportRun.h"
#include "import/ImportProgressWindow.h"
#include "import/ImportState.h"
#include "import/ImportWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/playlist/RemoteInsert.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/rules/FormRules.h"
#include "mainwindow/volume/FormTalkOver.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "playback/ASSPlayer.h"
#include "playback/AVEngine.h"
#include "playback/IPCPlayer.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "preferences/EventsPage.h"
#include "preferences/LoggingPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "tools/DebugLog.h"

namespace {

// The preferences window's events list; tests that run the window alone get their own.
events::EventsList* programEventList() {
    auto* preferences = dynamic_cast<zaRorur*>(&Seam<encodedecode::PreferencesService>::get());
    return preferences ? &preferences->eventList() : nullptr;
}

// The list reports to the window from now on.
events::EventsList& listFor(events::EventsListHost& host,
                            std::unique_ptr<events::EventsList>& own) {
    if (events::EventsList* list = programEventList()) {
        list->setHost(&host);
        return *list;
    }
    own = std::make_unique<events::EventsList>(host);
    return *own;
}

}  // namespace

Form1Events::Form1Events(form1& window)
    : w_(window), scheduler_(listFor(listHost_, ownList_), due_, *this, *this, *this, *this) {
    Seam<eventeditor::EventTargetChoosers>::install(&choosers_);
    Seam<events::EventDownloads>::install(&downloads_);
    Seam<eventeditor::EventEditorOpener>::install(this);
    // A loaded list is checked for cells naming several categories, after the load (and any
    // scheduler pass that ran it) has returned.
    scheduler_.list().setAfterLoad(
        [this] { QTimer::singleShot(0, &preDownload_, [this] { eventsBugScan(); }); });
    preDownload_.setInterval(10000);
    QObject::connect(&preDownload_, &QTimer::timeout, [this] {
        // Skipped while the program starts, the rules check runs or a track is being cued;
        // the timer tries again 10 s later.
        if (encodedecode::startingup() || w_.rulesSemaphore || w_.cueNextStep > 0) return;
        catchAll("zaRorur.EventTimerURLPreDownload.Action",
                 [&] { scheduler_.urls().preDownloadPass(); });
    });
}

void Form1Events::eventsBugScan() {
    catchAll("zaRorur.eventsBugScan", [&] {
        events::EventsRepair::scan(scheduler_.list().rows(), events::askWithAlert);
        // The Events page shows the mended cells before an edit can write over them.
        scheduler_.list().rowsReplaced();
    });
}

void Form1Events::eventsSwitched(bool on) {
    // The computer stays awake while events are on.
    encodedecode::updateActivity(encodedecode::Activities::Events, on);
    scheduler_.eventsSwitched(on);
    if (on)
        preDownload_.start();
    else
        preDownload_.stop();
}

void Form1Events::logEventsSwitch(bool on) {
    if (!scheduler_.atStartup())
        Logging::writeLine(on ? TR::TREventsTurnedOn() : TR::TREventsTurnedOff());
}

Form1Events::~Form1Events() {
    scheduler_.list().setAfterLoad({});
    scheduler_.list().setHost(nullptr);
    if (&Seam<eventeditor::EventEditorOpener>::get() == this)
        Seam<eventeditor::EventEditorOpener>::install(nullptr);
    if (&Seam<events::EventDownloads>::get() == &downloads_)
        Seam<events::EventDownloads>::install(nullptr);
    if (&Seam<eventeditor::EventTargetChoosers>::get() == &choosers_)
        Seam<eventeditor::EventTargetChoosers>::install(nullptr);
}

ZuListModel* Form1Events::playlist() { return w_.cPlaylist() ? w_.cPlaylist()->list() : nullptr; }

std::int64_t Form1Events::findTrackByPath(const QString& path) {
    if (!zuDbMod::hasZuData()) return 0;
    // The key is the record's path as the library stores it.
    const std::int64_t record = zuDbMod::zuData().FindRecordByPath(path);
    return record > 0 ? record : 0;
}

void Form1Events::openEventEditor(const QString& kind, std::int64_t record) {
    // Asked for its track, the event puts the preferences away while it is made, so that the
    // track can be dragged from the main window's lists; then they come back, with the
    // keyboard in the events list.
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    prefs::PreferencesWindow* preferences =
        shell && shell->windowMade() && shell->window().isVisible() ? &shell->window() : nullptr;
    const bool askTrack = preferences && record == -1 && kind == TR::TRInsertTrack();
    if (askTrack) preferences->hide();
    editor().dialog(kind, record);
    if (!askTrack) return;
    preferences->show();
    preferences->raise();
    preferences->activateWindow();
    preferences->eventsPage().EventList()->setFocus(Qt::OtherFocusReason);
}

EventEditor& Form1Events::editor() {
    if (editor_) return *editor_;
    editor_ = std::make_unique<EventEditor>(scheduler_.list());
    // The new row is shown selected on the Events page, which has the focus again.
    QObject::connect(editor_.get(), &EventEditor::eventAdded, editor_.get(), [](int row) {
        catchAll("addEvent.ContinueButt.Action", [row] {
            if (auto* shell =
                    dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get()))
                shell->window().eventsPage().showAddedEvent(row);
        });
    });
    return *editor_;
}

int Form1Events::segueCount() { return w_.segueCount; }

// Break triggers: the listener is made on the first port-trigger check.
bool Form1Events::checkBuffer(const QString& awaited) {
    return triggers::addEventInsertBreakSerial::instance().CheckBuffer(awaited);
}

bool Form1Events::transitionRunning() { return w_.nextSongInProgress; }

std::int64_t Form1Events::cuedRecord(int position) {
    ZuListModel* list = playlist();
    return list ? list->CuedRecord(position) : 0;
}

QString Form1Events::categories(std::int64_t record) {
    if (!zuDbMod::hasZuData() || record < 1 || record > zuDbMod::zuData().recordCount()) return {};
    return zuDbMod::zuData().categories(record, 0);
}

// The cueing's open of a track that waits for the media application, held by the track on
// air, does not hold the events back: they may be what ends that track.
bool Form1Events::cueWaitsForMediaApplication() {
    if (w_.cueNextStep != 2) return false;
    Controler* idle = w_.DeckNext ? w_.DeckNext : w_.ControllerRight;
    if (!idle || !avengine::exists()) return false;
    auto* proxy = dynamic_cast<ASSPlayer*>(avengine::host().player(idle->Channel));
    return proxy && proxy->isiTunesBusy();
}

// Playback through the AV helper waits for its first answer; a held mouse button is an
// operator's click or drag under way, whose rows an event must not move.
bool Form1Events::passMustWait() {
    if (w_.MP3PatchEnabled && !helperAnswered()) return true;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return true;
    if (w_.rulesSemaphore) return true;
    if (w_.cueNextStep > 0 && !cueWaitsForMediaApplication()) return true;
    if (transitionSounding()) return true;
    return encodedecode::startingup();
}

bool Form1Events::helperAnswered() {
    if (!avengine::exists()) return false;
    IPCPlayer* helper = avengine::host().playerIPC(0);
    return helper && helper->foundHelper();
}

// Mid-transition the deck that is not on air still sounds. A live stream plays on the idle
// deck at level 0 from its cue on, for as long as the track on air lasts: that is no
// transition, and the events go on.
bool Form1Events::transitionSounding() {
    if (!w_.DeckNext || !w_.DeckNext->playing) return false;
    return !avengine::exists() || !avengine::host().liveStream(w_.DeckNext->Channel);
}

std::int64_t Form1Events::currentDeckRecord() {
    return w_.DeckCurrent ? w_.DeckCurrent->dbRecord() : 0;
}

void Form1Events::cueNext() { w_.cueNext(true); }
bool Form1Events::rulesEnabled() { return w_.rules().RulesEnabled(); }
void Form1Events::rulesRunCheck() { w_.RulesRunCheck(); }
void Form1Events::segue() { w_.segway_click(); }

bool Form1Events::playbackStopped() {
    return !w_.playlistStarted || !w_.DeckCurrent || !w_.DeckCurrent->playing;
}

void Form1Events::startPlaylist() {
    w_.playlistStarted = false;
    w_.playstart_click();
    if (!w_.AutoSegIsOn) w_.autoseg_click();
}

bool Form1Events::eventsEnabled() { return w_.rules().EventsEnable(); }
void Form1Events::setEventsEnabled(bool on) { w_.rules().setEventsEnable(on); }

bool Form1Events::loadPlaylist(const QString& name, const PlaylistLoadOptions& options) {
    PlaylistLoadRunner& loads = playlistLoads();
    loads.setPlaylistsFolder(playlistsFolder());
    return loads.loadNamed(name, options);
}

bool Form1Events::playlistLoadBusy() { return playlistLoads().busy(); }
QString Form1Events::loadnext() { return w_.loadnext; }
void Form1Events::setLoadnext(const QString& name) { w_.loadnext = name; }

QString Form1Events::playlistName() {
    return w_.cPlaylist() ? w_.cPlaylist()->playlistName() : QString();
}

void Form1Events::setPlaylistName(const QString& name) {
    if (w_.cPlaylist()) w_.cPlaylist()->setPlaylistName(name);
}

void Form1Events::startAmbient(const QString& name, bool randomized) {
    // The ambient video playlist is emptied, takes the rows, shuffles them when asked and
    // plays them; a playlist that does not load leaves it empty and stopped.
    FormAmbient* ambient = FormAmbient::of(w_);
    if (ambient) {
        ambient->pane().ClearPlaylist(true);
        ambient->startWhenLoaded(randomized);
    }
    PlaylistLoadOptions options;
    options.destination = PlaylistDestination::toAmbient;
    options.clearList = true;
    options.randomize = randomized;
    if (loadPlaylist(name, options) || !ambient) return;
    ambient->cancelStartWhenLoaded();
    ambient->pane().PlayStart();
}

void Form1Events::reportAndLog(const QString& text) {
    reportLine(text);
    Logging::writeLine(text);
}

void Form1Events::reportLine(const QString& text) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
}

void Form1Events::hideImportWindows() {
    if (FormImport* import = FormImport::of(w_)) {
        import->hideImportWindows();
        import->progressWindow().hideme();
    }
}

std::int64_t Form1Events::findTrack(const QString& identity) {
    if (!zuDbMod::hasZuData()) return 0;
    std::vector<std::int64_t> results;
    const auto count = zuDbMod::zuData().searchEngine(identity, results, true);
    return count > 0 && results.size() > 1 ? results[1] : 0;
}

std::int64_t Form1Events::nextOfCategory(const QString& name) {
    return zuDbMod::hasZuData() ? zuDbMod::zuData().shoeboxGetNextRecord(name) : -1;
}

double Form1Events::secondsLeft() {
    return w_.DeckCurrent ? w_.DeckCurrent->lengthSegueTime() - w_.movieticks : 0.0;
}

double Form1Events::playPosition() { return w_.movieticks; }

std::int64_t Form1Events::idleDeckRecord() { return w_.DeckNext ? w_.DeckNext->dbRecord() : 0; }

QString Form1Events::cueinTime(std::int64_t record) {
    return zuDbMod::hasZuData() ? zuDbMod::zuData().cueinTime(record, 0) : QString();
}

void Form1Events::setCueinTime(std::int64_t record, const QString& text) {
    if (!zuDbMod::hasZuData()) return;
    zuDbMod::zuData().cueinTime(record, 0, text);
    zuDbMod::zuData().libraryChanged(true);
}

double Form1Events::currentCueMark() { return w_.DeckCurrent ? w_.DeckCurrent->CueMark : 0.0; }

void Form1Events::setCurrentCueMark(double seconds) {
    if (w_.DeckCurrent) w_.DeckCurrent->CueMark = seconds;
    w_.cueinticks = seconds;
}

bool Form1Events::fadeRunning() {
    if (!w_.DeckCurrent) return false;
    const auto channel = static_cast<std::size_t>(w_.DeckCurrent->Channel);
    return channel < w_.fadenow.size() && w_.fadenow[channel] != 0;
}

double Form1Events::globalFadeIn() { return w_.globalfadein; }
void Form1Events::setGlobalFadeIn(double ticks) { w_.globalfadein = ticks; }

QString Form1Events::playCount(std::int64_t record) {
    return zuDbMod::hasZuData() ? zuDbMod::zuData().playcount(record, 0) : QString();
}

void Form1Events::setPlayCount(std::int64_t record, const QString& count) {
    if (zuDbMod::hasZuData()) zuDbMod::zuData().playcount(record, 0, count);
}

void Form1Events::scrollPlaylistToTop() {
    if (w_.cPlaylist() && w_.cPlaylist()->list()) w_.cPlaylist()->list()->scrollBarMoved(0, false);
}

bool Form1Events::insertBreak(bool atCue, const QString& kind) {
    return w_.insertBreak(atCue, kind);
}

bool Form1Events::insertAtCueAsks() { return w_.DeckNext && w_.deckAudible(*w_.DeckNext); }

// An event is nobody at the screen: its insert takes its turn among the window's remote
// inserts, and nobody is told what became of it.
void Form1Events::insertWhenFree(std::function<bool()> insert) {
    RemoteInsert::Request request;
    request.insert = [insert = std::move(insert)] {
        return insert() ? network::InsertOutcome::Inserted : network::InsertOutcome::Kept;
    };
    request.takesItsTurn = true;
    w_.remoteInsert().request(std::move(request));
}

double Form1Events::masterVolume() { return w_.mastervol; }

void Form1Events::setMasterVolume(int knob) {
    // The knob's change handler applies the level to the players and keeps it in mastervol.
    if (w_.volControl())
        w_.volControl()->setValue(knob, true);
    else
        w_.mastervol = knob;
}

bool Form1Events::playlistStarted() { return w_.playlistStarted; }
void Form1Events::cueNextUnforced() { w_.cueNext(false); }
void Form1Events::playstartClick() { w_.playstart_click(); }

bool Form1Events::micOn() { return formtalkover::micOn(w_); }

// The microphone button's own press: the pass-through, the ducked music and the lamp.
void Form1Events::micClick() { formtalkover::playthru_click(w_); }

void Form1Events::setServerLogging(bool on) {
    if (auto* shell =
            dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get())) {
        shell->window().logging().LoggingShoutcastUpdate()->setChecked(on);
        return;
    }
    encodedecode::resWrite(on ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::ServerMetadataOn, {}, true);
}

void Form1Events::setRulesEnabled(bool on) { w_.rules().setRulesEnabled(on); }

// Every source imports into the event's category with no closing message; the Import window
// is put away and its own category choice comes back afterwards (each run takes its copy
// when it starts).
void Form1Events::importWithCategory(const QString& category, const std::function<void()>& run) {
    autoimport::ImportChoices& choices = autoimport::Import();
    const QString held = choices.ImportCategories;
    choices.ImportCategories = category;
    FormImport::attach(w_).importWindow().hide();
    run();
    choices.ImportCategories = held;
}

void Form1Events::importFolder(const QString& folder, const QString& category) {
    importWithCategory(category, [&] {
        autoimport::ImportRequest request;
        request.items = {folder};
        request.category = category;
        request.suppressDialogs = true;
        FormImport::attach(w_).AutoImport(std::move(request));
    });
}

void Form1Events::importMediaFolder(const QString& category) {
    importWithCategory(category, [&] {
        autoimport::Import().suppressDialogs = true;
        FormImport::attach(w_).importWindow().ImportiTunesFolder();
    });
}

void Form1Events::importMediaLibrary(const QString& category) {
    importWithCategory(category, [&] {
        autoimport::Import().suppressDialogs = true;
        FormImport::attach(w_).ImportiTunesLib();
    });
}

void Form1Events::playLogLine(const QString& text) { Logging::writeLine(text); }
void Form1Events::refreshLibraryPane() { w_.displaysongs(false); }
void Form1Events::debugLine(const QString& text) { debuglog::logline(text); }
