#include "mainwindow/onair/MainLoopWindow.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "controls/Timer.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/ZudBSegMeter.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_playback.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "devices/MidiRuntime.h"
#include "editor/edit1.h"
#include "library/SoundCheckLevel.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/LevelStripLink.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "mainwindow/requests/DisplayNote.h"
#include "mainwindow/transitions/PlaylistQueue.h"
#include "mainwindow/window/ReportAppend.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "playback/ASSPlayer.h"
#include "playback/AUPlayer.h"
#include "playback/AVEngine.h"
#include "playback/AVEngineServices.h"
#include "playback/IPCPlayer.h"
#include "playback/MyPlayer.h"
#include "playback/OpenFailureMessage.h"
#include "preferences/outputs/SoundCheckSwitch.h"
#include "tools/AppEvents.h"
#include "tools/wait1.h"

namespace onair {
namespace {

template <class F>
auto readLibrary(F&& f) {
    zuDb& library = zuDbMod::zuData();
    zuDbData::ReadLock lock(library);
    return f(library);
}

}  // namespace

MainLoopWindow::MainLoopWindow(form1& window)
    : w_(window),
      queue_(window),
      cueState_{w_.cueNextStep,
                w_.cueNextForceRecue,
                w_.cueNextBypassFadeDelay,
                w_.cueNextLastCued,
                w_.cueNextPostAction,
                w_.nextSongInProgress,
                w_.discreteoutput,
                w_.cueactive,
                w_.fadenow,
                w_.outvolset,
                w_.outvol,
                w_.outpitch,
                w_.autoGainLev,
                w_.masterLimit,
                w_.mastervol,
                w_.segueCount,
                w_.loadnext,
                w_.requestNotes},
      cue_(cueState_, CuePorts{*this, *this, *this, *this, queue_}),
      loop_(MainLoopFlags{w_.mainLoopInProgress, w_.mainloopSegueInProgress, w_.nextSongInProgress,
                          w_.playlistStarted, w_.AutoSegIsOn, w_.splitMixPreviewMode, w_.movieticks,
                          w_.cueNextStep, w_.cueNextBypassFadeDelay, w_.pauseRamp},
            *this) {
    makeJobSides();
    dueTimer_.setSingleShot(true);
    dueTimer_.setTimerType(Qt::PreciseTimer);
    // The extra tick runs only while the main loop's timer does: a main loop switched off
    // (a transition, the quit) is never ticked behind its back.
    QObject::connect(&dueTimer_, &QTimer::timeout, &dueTimer_, [this] {
        catchAll("form1.segueDueTimer.Action", [this] {
            Timer* timer = w_.mainLoopTimer2();
            if (timer && timer->mode() != Timer::Off) loop_.dueTick(platform::ticks());
        });
    });
}

AVEngine* MainLoopWindow::host() {
    Controler* deck = w_.ControllerLeft ? w_.ControllerLeft : w_.ControllerRight;
    return deck && deck->hasHost() ? &deck->host() : nullptr;
}

CueNextDeck& MainLoopWindow::adapter(Controler* deck) {
    auto& slot = deck == w_.ControllerLeft ? left_ : right_;
    if (!slot || &slot->control() != deck) slot = std::make_unique<CueNextDeck>(*deck);
    return *slot;
}

// ---- The tick ----

bool MainLoopWindow::quitting() { return encodedecode::quitnow(); }

void MainLoopWindow::showDelayCheck() { wait1::instance().ShowDelayCheck(); }

void MainLoopWindow::settleRoles() {
    if (!w_.DeckNext) w_.DeckNext = w_.ControllerRight;
    if (!w_.DeckCurrent) w_.DeckCurrent = w_.ControllerLeft;
}

void MainLoopWindow::stepFades(std::int64_t now, int pan) {
    if (!host() || !w_.DeckCurrent) return;
    FadeState state{w_.fadenow,  w_.fademark,    w_.fadeinmark, w_.fadeInDuration,
                    w_.outvol,   w_.outvolset,   w_.mlvol,      w_.AutoGainMode,
                    w_.segspeed, w_.masterLimit, w_.mastervol,  w_.micatten};
    stepOutputFades(state, *this, now, pan);
}

SegueReading MainLoopWindow::readDecks() {
    SegueReading r;
    AVEngine* engine = host();
    Controler* current = w_.DeckCurrent;
    Controler* next = w_.DeckNext;
    if (!engine || !current || !next) return r;
    MyPlayer* player = engine->player(current->Channel);
    r.position = player->GetPosition();
    r.duration = player->GetDuration();
    r.rate = player->GetRate();
    r.segueTime = current->lengthSegueTime();
    r.autoTrim = current->isAutoTrimActive();
    r.currentPlaying = current->playing;
    r.channel = current->Channel;
    r.record = current->dbRecord();
    r.statedWhenCut = current->statedLengthWhenCut();
    r.cueMark = current->CueMark;
    r.readStopped = player->readStopped();
    // The play log's line, written a few seconds after the start, takes the length heard as
    // soon as the data is known to stop, while the sound before that point still plays.
    if (r.readStopped) PlayLog::instance().soundStopped(r.record, r.duration);
    r.nextPlaying = next->playing;
    if (r.nextPlaying && !r.currentPlaying) {
        MyPlayer* nextPlayer = engine->player(next->Channel);
        r.nextPosition = nextPlayer->GetPosition();
        r.rate = nextPlayer->GetRate();
        r.nextSegueTime = next->lengthSegueTime();
    }
    return r;
}

bool MainLoopWindow::cueNextIsDirty() { return w_.cueNextIsDirty(); }

// Told as a row that gives no sound is at its cueing (the code of an open that found no
// sound); its play, queued for the play log seconds after its start, leaves the queue, and its
// play count goes back to what it was. No record plays now: the segue that follows takes no
// early skip off the count again.
void MainLoopWindow::passOverSoundlessStart(const SegueReading& reading) {
    constexpr double kNoSoundCode = -1;
    CueNext::tellFailedOpen(*this, kNoSoundCode, reading.record, filepath(reading.record), false);
    PlayLog::instance().withdrawPlay(reading.record);
    if (reading.record <= 0 || w_.currentPlayingRecord != reading.record) return;
    w_.currentPlayingRecord = 0;
    if (!zuDbMod::hasZuData()) return;
    zuDb& library = zuDbMod::zuData();
    const auto plays = library.playcount(reading.record, 0).toLongLong();
    library.playcount(reading.record, 0, QString::number(std::max<qint64>(0, plays - 1)));
    library.libraryChanged(true);
}

// As the cue timer's action: nothing while the program starts or quits, or before the decks
// and the player host exist.
void MainLoopWindow::hurryCue() {
    if (encodedecode::quitnow() || encodedecode::startingup()) return;
    if (!w_.ControllerLeft || !w_.ControllerRight || !w_.ControllerLeft->hasHost()) return;
    cue_.hurry(platform::ticks());
}

// The main loop's segue at the segue point is the Segue command itself.
void MainLoopWindow::segway_click() { w_.segway_click(); }

void MainLoopWindow::tickIn(int ms) { dueTimer_.start(ms); }

void MainLoopWindow::everyTickJobs() {
    w_.decks().tick();
    // The preview player is the player host's: nothing to follow before it is made. While
    // the track editor is shown, its own transport follows the preview.
    if (!avengine::exists()) return;
    pollHelpers();
    if (FormEditor* editor = FormEditor::of(w_); editor && editor->editorOpen()) {
        if (w_.eplay > 0) editor->editor().edittimer();
    } else if (FormPreviewDeck* preview = FormPreviewDeck::of(w_)) {
        preview->deck().previewTimer();
    }
}

// The out-of-process players' sockets are read on every call, also when a long operation runs
// the main loop from inside its own loop and the event loop does not come round.
void MainLoopWindow::pollHelpers() {
    if (!w_.MP3PatchEnabled) return;
    AVEngine& engine = avengine::host();
    for (std::int64_t slot = 0; slot <= 4; ++slot)
        if (IPCPlayer* player = engine.playerIPC(slot)) player->Poll();
}

void MainLoopWindow::twelfthSecondJobs() {
    failedStreamOnAir();
    cControllerMini* mini = w_.DeckMini();
    if (!mini || !w_.playlistStarted) return;
    // Raises no change: only the operator's moves reposition the player.
    mini->CurrentPos()->updateValue(static_cast<int>(std::trunc(100 * w_.movieticks)), true);
}

void MainLoopWindow::midiInput() {
    if (w_.midi) w_.midi->midiInput();
}

// The playlist's time caption counts down with the track on air: worked out afresh, but not
// while a mouse button is held (a drag or a click under way); the next turn catches up.
void MainLoopWindow::fiveSecondJob() {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    catchAll("zaRorur.TotalTimeDisplay", [this] {
        if (cPlaylistControl* playlist = w_.cPlaylist())
            playlist->list()->TotalTimeDisplay(-1, true);
    });
}

void MainLoopWindow::halfSecondJobs() {
    catchAll("zaRorur.EventsRun",
             [this] { w_.eventEngine().scheduler().EventsRun(events::kHeartbeatPass); });
    catchAll("form1.mainloop", [this] { cueSheets_.halfSecond(); });
}

// ---- Segue sources ----

std::pair<std::int64_t, std::int64_t> MainLoopWindow::meter() {
    std::int64_t left = 0, right = 0;
    if (AVEngine* engine = host(); engine && w_.DeckCurrent)
        engine->player(w_.DeckCurrent->Channel)->GetSoundLevelMeterInfo(left, right);
    return {left, right};
}

StallInputs MainLoopWindow::stallFacts() {
    StallInputs in;
    AVEngine* engine = host();
    if (!engine || !w_.DeckCurrent) return in;
    MyPlayer* player = engine->player(w_.DeckCurrent->Channel);
    if (auto* au = dynamic_cast<AUPlayer*>(player)) in.playerLoading = au->isLoading();
    in.playerPlaying = player->isPlaying();
    in.outputLost = player->outputLost();
    in.scriptedPlayer = engine->playerType[w_.DeckCurrent->Channel] == AVEngine::ASS;
    in.record = w_.DeckCurrent->dbRecord();
    return in;
}

void MainLoopWindow::reportStall(const StallInputs& facts) {
    tellStalled(facts.record, facts.segueTime, facts.position);
}

// In the stall's words, with the length the file states and where its sound stopped; a file
// that stopped decoding while it played says so, as its cause.
void MainLoopWindow::reportCutShort(const SegueReading& reading) {
    if (reading.readStopped) PlayLog::instance().soundStopped(reading.record, reading.duration);
    tellStalled(reading.record, reading.statedWhenCut, reading.duration,
                reading.readStopped ? StallWatch::unreadableFromThere() : QString());
}

void MainLoopWindow::tellStalled(std::int64_t record, double length, double at,
                                 const QString& cause) {
    const auto [title, location] = readLibrary([&](zuDb& l) {
        return std::make_pair(l.displayTitleAndArtist(record, 0, false),
                              l.filepathDisplayed(record, 0));
    });
    QStringList lines = StallWatch::reportLines(title, length, at, location);
    if (!cause.isEmpty()) lines << cause;
    report1::instance().logLineWithTimeStamp(lines.join(QLatin1Char('\n')));
}

void MainLoopWindow::showLevels(int slow, int longer, int medium, int fast) {
    if (ZudBSegMeter* meter = w_.dBSeg()) {
        // Three bars: long - slow, medium - long and fast - long, offsets at 0.
        meter->dB = slow;
        meter->dBLong = longer;
        meter->dbMed = medium;
        meter->dBMicro = fast;
        meter->dBLongTrig = meter->dBMedTrig = meter->dBMicroTrig = 0;
        meter->update();
    }
}

// ---- Players ----

void MainLoopWindow::changeVolume(std::int64_t pan, std::int64_t level, std::int64_t index) {
    if (AVEngine* engine = host()) engine->changeVolume(pan, level, index);
}

void MainLoopWindow::clearPlayer(std::int64_t index) {
    if (AVEngine* engine = host()) engine->clearPlayer(index);
}

std::int64_t MainLoopWindow::currentDeckChannel() {
    return w_.DeckCurrent ? w_.DeckCurrent->Channel : 0;
}

void MainLoopWindow::cueCurrentDeck() {
    if (w_.DeckCurrent && w_.DeckCurrent->hasHost()) w_.DeckCurrent->cuebutt_click();
}

double MainLoopWindow::openFile(std::int64_t record, std::int64_t index, bool pitchLock) {
    AVEngine* engine = host();
    if (!engine) return -43;
    return engine->openFile(encodedecode::ZuGetFolderItem(filepath(record)), record, index,
                            pitchLock, false);
}

std::int64_t MainLoopWindow::playerRecord(std::int64_t index) {
    AVEngine* engine = host();
    return engine ? engine->player(index)->dbRecord() : 0;
}

double MainLoopWindow::playerDuration(std::int64_t index) {
    AVEngine* engine = host();
    return engine ? engine->player(index)->GetDuration() : 0.0;
}

bool MainLoopWindow::playerLoading(std::int64_t index) {
    AVEngine* engine = host();
    if (!engine) return false;
    MyPlayer* player = engine->player(index);
    if (auto* au = dynamic_cast<AUPlayer*>(player)) return au->isLoading();
    // The AV helper's load ends with its length, or with the code of an open that failed.
    auto* helper = dynamic_cast<IPCPlayer*>(player);
    return helper && helper->isLoading();
}

bool MainLoopWindow::fileChangedSinceOpen(std::int64_t index) {
    AVEngine* engine = host();
    return engine && engine->fileChangedSinceOpen(index);
}

bool MainLoopWindow::streamOpenFailed(std::int64_t index) {
    AVEngine* engine = host();
    return engine && engine->streamOpenFailed(index);
}

void MainLoopWindow::setOutput(std::int64_t index, const QString& role) {
    if (AVEngine* engine = host()) engine->player(index)->SetOutput(role, 0);
}

bool MainLoopWindow::scriptedPlayer(std::int64_t index) {
    AVEngine* engine = host();
    return engine && dynamic_cast<ASSPlayer*>(engine->player(index));
}

bool MainLoopWindow::playsInMediaApplication(std::int64_t index) {
    AVEngine* engine = host();
    auto* proxy = engine ? dynamic_cast<ASSPlayer*>(engine->player(index)) : nullptr;
    return proxy && proxy->usingiTunes();
}

// The volume falls linearly to 1 over the segue fade time; the events, the main loop's timer
// and the cue timer run between the steps. A quit asked for meanwhile cuts the fade short:
// the track stops at once and the quit follows through the window's own close.
void MainLoopWindow::endMediaApplicationTrack(std::int64_t index) {
    AVEngine* engine = host();
    auto* proxy = engine ? dynamic_cast<ASSPlayer*>(engine->player(index)) : nullptr;
    if (!proxy) return;
    const double from = double(proxy->getVolume());
    const std::int64_t fade = std::max<std::int64_t>(w_.segspeed, 1);
    const std::int64_t end = platform::ticks() + fade;
    bool quitAsked = false;
    for (std::int64_t level = 255; level >= 2;) {
        level = std::max<std::int64_t>(
            1, std::int64_t(std::trunc(from / double(fade) * double(end - platform::ticks()))));
        proxy->setVolume(level);
        App* app = App::instance();
        quitAsked = (app ? app->DoEventsQuit(40) : (processPendingEvents(40), false)) || quitAsked;
        if (quitAsked || encodedecode::quitnow()) break;
    }
    proxy->Stop();
    proxy->setClose();
    if (quitAsked) w_.quitProgramLater(form1::QuitAsker::Operator);
}

// ---- Roles ----

CueDeck& MainLoopWindow::nextDeck() {
    settleRoles();
    return adapter(w_.DeckNext);
}

bool MainLoopWindow::nextIsLeft() { return w_.DeckNext == w_.ControllerLeft; }

std::int64_t MainLoopWindow::currentChannel() {
    settleRoles();
    return w_.DeckCurrent ? w_.DeckCurrent->Channel : 4;
}

std::int64_t MainLoopWindow::leftChannel() {
    return w_.ControllerLeft ? w_.ControllerLeft->Channel : 4;
}

// ---- The window ----

void MainLoopWindow::stopCueTimer() {
    if (Timer* timer = w_.CueNextDelay()) timer->setMode(Timer::Off);
}

int MainLoopWindow::cueTimerPeriod() {
    Timer* timer = w_.CueNextDelay();
    return timer ? timer->Period() : CueNext::kPeriod;
}

void MainLoopWindow::setCueTimerPeriod(int ms) {
    if (Timer* timer = w_.CueNextDelay()) timer->setPeriod(ms);
}

// The deferred commands whose owners are on this window.
void MainLoopWindow::runAction(const CueAction& action) {
    switch (action.kind) {
        case CueAction::NextSong:
            queuedTransition(action.mixerAdvance);
            break;
        case CueAction::Segue:
            segway_click();
            break;
        case CueAction::PlayStart:
            w_.playstart_click();
            break;
        case CueAction::PlayDeck:
            nextDeck().play();
            break;
        case CueAction::MixPreview:
            if (w_.mixerWin) w_.mixerWin->mixPreview_click(action.index, action.on);
            break;
        default:
            break;
    }
}

// A transition that met a dirty cue comes back here once the idle deck holds its row. The
// output may have stood still meanwhile: the transition then waits for it as a Segue pressed
// now would, in the same one waiting press, rather than being refused and lost.
void MainLoopWindow::queuedTransition(bool mixerAdvance) {
    form1* w = &w_;
    const auto transition = [w, mixerAdvance] { w->nextsong(mixerAdvance); };
    if (w->playlistCommands_ &&
        w->playlistCommands_->waitsForSound(TR::TRSegueWaitsForSound(), transition))
        return;
    transition();
}

bool MainLoopWindow::bufferingStream() { return w_.bufferingStream(); }
void MainLoopWindow::endBufferingForFailedStream() { w_.endBufferingForFailedStream(); }

// The cue position steps past the marker as Cue Position Forward steps it: the playlist then
// selects the row now next and is drawn again, so that it never shows the marker as next
// while the idle deck holds the row after it. A transition never sees the marker as its next
// row once this has passed it, so the top-of-hour memory learns of the marker here.
void MainLoopWindow::skipMarker() {
    w_.markerComesNext(queue_);
    w_.pl_ff_click();
}

void MainLoopWindow::logLine(const QString& line) { Logging::writeLine(line); }

void MainLoopWindow::reportOnce(const QString& message) {
    report1& report = report1::instance();
    if (report.text().contains(message)) return;
    reportwindow::appendAndFadeIn(message + QStringLiteral("\n\n"));
}

QString MainLoopWindow::playbackErrorMessage(double code, std::int64_t record, bool stream) {
    const QStringList lines =
        encodedecode::PlaybackErrorMessage(static_cast<std::int64_t>(code), record,
                                           encodedecode::ZuGetFolderItem(filepath(record)), stream);
    return openfailure::oneLine(lines);
}

void MainLoopWindow::loadPlaylist(const QString& name) { loadNextPlaylist(name); }
void MainLoopWindow::loopPlaylistNowIfSet() { w_.loopPlaylistNowIfSet(); }

void MainLoopWindow::mixerLevels() {
    if (!w_.mixerWin) return;
    w_.mixerWin->rightOutLevel_click();
    w_.mixerWin->leftOutLevel_click();
}

// In the discrete mode the crossfader goes back to the centre: a hardware crossfader left
// elsewhere no longer matches it until it is moved across the centre.
void MainLoopWindow::mixerAfterCue(bool discrete, bool cueactive) {
    if (!w_.mixerWin) return;
    if (!discrete && cueactive) w_.mixerWin->endPreview();
    if (discrete) {
        w_.midiCrossFaderOutOfSync = true;
        w_.mixlevel = 128;
        w_.mixerWin->pan_click(true);
    }
}

void MainLoopWindow::linkLevelStrip(CueDeck& deck) {
    for (const auto* slot : {&left_, &right_})
        if (slot->get() == &deck) levelstrip::link(w_, (*slot)->control());
}

void MainLoopWindow::showFadeIn() {
    if (w_.mixerWin) w_.mixerWin->showFadeInIcon();
}

bool MainLoopWindow::mouseButtonDown() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

bool MainLoopWindow::clearPlaylistForMissingFiles() {
    const std::int64_t answer = Seam<encodedecode::AlertService>::get().dialog(
        QStringLiteral("There appears to be many missing files in the playist. Do you want to "
                       "stop trying to load tracks and clear the playlist?"),
        0, QStringLiteral("Clear"), QStringLiteral("Continue"), false);
    if (answer != 2) return false;
    w_.clearplaylist(true, false);
    return true;
}

void MainLoopWindow::showNote(std::int64_t record) { showRequestNote(w_, record); }

void MainLoopWindow::rearmRulesCheck() {
    Timer* timer = w_.RulesCheck();
    if (!timer) return;
    timer->setMode(Timer::Off);
    timer->setPeriod(6000);
    timer->setMode(Timer::Single);
}

bool MainLoopWindow::downloadRow(std::int64_t record, const QString& path) {
    return download_.downloadRow(record, path);
}

// The global track times restored at start-up.
bool MainLoopWindow::restrictSongLength(double& seconds) {
    const GlobalTrackTimes& times = w_.startup.preferences.times;
    // A limit of no time (an empty or unreadable field) would end every track at once.
    const double limit = GlobalTrackTimes::seconds(times.endTime);
    if (!times.endOn || limit <= 0) return false;
    seconds = limit;
    return true;
}

bool MainLoopWindow::globalCuein(double& seconds) {
    const GlobalTrackTimes& times = w_.startup.preferences.times;
    if (!times.startOn) return false;
    seconds = GlobalTrackTimes::seconds(times.startTime);
    return true;
}

// ---- Library ----

bool MainLoopWindow::soundCheckLevel(std::int64_t record, int& level) {
    if (!SoundCheckSwitch::on()) return false;
    // A track held only by the music service has no file of its own to read.
    if (readLibrary([&](zuDb& l) { return l.needsASS(record, 0); }) == 1) return false;
    const std::optional<int> found =
        soundchecklevel::ofRecord(zuDbMod::zuData(), record, soundchecklevel::Read::Quick);
    if (!found) return false;
    level = *found;
    return true;
}

QString MainLoopWindow::filepath(std::int64_t record) {
    if (record <= 0) return {};
    return readLibrary([&](zuDb& l) { return l.filepath(record, 0); });
}

CueTrack MainLoopWindow::track(std::int64_t record) {
    CueTrack t;
    if (record <= 0) return t;
    return readLibrary([&](zuDb& l) {
        t.path = l.filepath(record, 0);
        t.volumeLevel = static_cast<int>(l.volumeLevel(record, 0));
        t.pitchOffset = l.pitchOffset(record, 0).remove(QLatin1Char('%')).toDouble();
        t.cueinTimeSeconds = l.cueinTimeSeconds(record, 0);
        t.fadeOverride = static_cast<int>(l.fadeOverride(record, 0));
        t.lengthSeconds = l.lengthSeconds(record, 0);
        return t;
    });
}

bool MainLoopWindow::isStreamingURL(const QString& path) {
    return Seam<AVEngineServices>::get().isStreamingURL(path);
}

}  // namespace onair
