#include "mainwindow/scripting/FormScripting.h"

#include <QCoreApplication>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/devices/FormMediaKeys.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/volume/FormTalkOver.h"
#include "platform/Seam.h"
#include "playback/MyPlayer.h"
#include "playlists/pane/loadlist1.h"

namespace {

constexpr int kLoadsCheckMs = 50;
// A load that never ends (a stuck disk) lets its callers go after two minutes.
constexpr int kLoadsChecksMost = 2 * 60 * 1000 / kLoadsCheckMs;

}  // namespace

FormScripting::FormScripting(std::function<form1*()> window, std::function<void()> show)
    : window_(std::move(window)), show_(std::move(show)) {
    loadsCheck_.setInterval(kLoadsCheckMs);
    connect(&loadsCheck_, &QTimer::timeout, this,
            [this] { catchAll("App.HandleAppleEvent", [this] { checkLoads(); }); });
}

void FormScripting::segway_click() {
    if (form1* w = window_()) w->segway_click();
}

bool FormScripting::mediaKey(int code) {
    form1* w = window_();
    FormMediaKeys* keys = w ? FormMediaKeys::of(*w) : nullptr;
    return keys && keys->key(code);
}

bool FormScripting::mediaKeysOn() {
    form1* w = window_();
    FormMediaKeys* keys = w ? FormMediaKeys::of(*w) : nullptr;
    return keys && keys->on();
}

void FormScripting::playstart_click() {
    if (form1* w = window_()) w->playstart_click();
}

bool FormScripting::playlistStarted() {
    form1* w = window_();
    return w && w->playlistStarted;
}

ZuList* FormScripting::playlist() {
    form1* w = window_();
    return w && w->cPlaylist() ? w->cPlaylist()->list() : nullptr;
}

void FormScripting::cueNext(bool force) {
    if (form1* w = window_()) w->cueNext(force);
}

QString FormScripting::loadnext() {
    form1* w = window_();
    return w ? w->loadnext : QString();
}

void FormScripting::setLoadnext(const QString& name) {
    if (form1* w = window_()) w->loadnext = name;
}

QString FormScripting::playlistName() {
    form1* w = window_();
    return w && w->cPlaylist() ? w->cPlaylist()->playlistName() : QString();
}

void FormScripting::setPlaylistName(const QString& name) {
    form1* w = window_();
    if (w && w->cPlaylist()) w->cPlaylist()->setPlaylistName(name);
}

// The open playlists pane reads the playlist on a thread of its own; the caller goes on once
// the pane has placed its rows (every load queued before it has ended too).
void FormScripting::loadPlaylist(bool clearList, bool insertAtTop, std::function<void()> placed) {
    OpenPlaylistControl* pane = window_() ? openPlaylists() : nullptr;
    if (pane) pane->loadWithBlocking(clearList, insertAtTop, false, QString(), QString());
    if (!placed) return;
    waitingForLoads_.push_back(std::move(placed));
    loadsChecks_ = 0;
    loadsCheck_.start();
}

void FormScripting::checkLoads() {
    OpenPlaylistControl* pane = window_() ? openPlaylists() : nullptr;
    if (pane && pane->busy() && ++loadsChecks_ < kLoadsChecksMost) return;
    loadsCheck_.stop();
    std::vector<std::function<void()>> callers;
    callers.swap(waitingForLoads_);
    for (auto& caller : callers) caller();
}

// The talk-over switch runs only when the microphone button shows the other state: a
// microphone already on air is not ducked a second time, nor one already off restored.
void FormScripting::talkOver(bool on) {
    form1* w = window_();
    ZuButtonMod::ZuButton* button = w ? w->playthru() : nullptr;
    if (!button || button->value() == on) return;
    formtalkover::playthru_click(*w);
}

OnAirFacts FormScripting::onAir() {
    OnAirFacts facts;
    form1* w = window_();
    if (!w) return facts;
    facts.started = w->playlistStarted;
    facts.record = w->currentPlayingRecord;
    if (facts.record > 0 && zuDbMod::hasZuData()) {
        const zuDb& library = zuDbMod::zuData();
        facts.title = library.title(facts.record, 0);
        facts.artist = library.artist(facts.record, 0);
        facts.album = library.album(facts.record, 0);
    }
    if (w->DeckCurrent && w->DeckCurrent->hasHost()) {
        if (MyPlayer* player = w->DeckCurrent->player()) {
            facts.seconds = player->GetDuration();
            facts.position = player->GetPosition();
        }
    }
    return facts;
}

void FormScripting::raise() {
    if (show_) show_();
    if (form1* w = window_()) {
        w->raise();
        w->activateWindow();
    }
}

void FormScripting::quit() {
    if (form1* w = window_()) {
        w->quitProgram(form1::QuitAsker::Remote);
        return;
    }
    encodedecode::setQuitnow(true);
    QCoreApplication::exit(0);
}

// The mapping window fades in, then the preset's codes go into it (and a copy into the
// presets folder).
void FormScripting::importMidiPreset(const QString& path) {
    if (MidiRuntime* midi = MidiRuntime::current()) midi->mapping().openPresetDocument(path);
}

// A document opened from the file manager is a drop on the window: it joins the dropped-file
// import's queue as every other feeder's files do.
void FormScripting::dropImport(const QString& path) {
    if (form1* w = window_()) FormDrops::attach(*w).droppedFiles().queueFiles({QFileInfo(path)});
}
