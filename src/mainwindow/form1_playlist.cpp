// The main window's playlist transport: the playlist pane's list as the play queue, the
// panes' hosts, the Play button (the row's other buttons: FormTransportButtons), playlist
// start and stop, cue stepping, the replace warning and the inserts that ask it at a free
// moment.
#include <QGraphicsOpacityEffect>
#include <QThread>

#include "app/menus/MenuMainWindow.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZualbumArt.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_activity.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "decks/DeckButtons.h"
#include "decks/DeckWindow.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/buttons/FormTransportButtons.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/CueNext.h"
#include "mainwindow/playlist/CueStep.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "mainwindow/playlist/RemoteInsert.h"
#include "mainwindow/transitions/PlaylistQueueZuList.h"
#include "platform/system/HeldKeys.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "tools/AppEvents.h"

namespace {

ZuList& playlistOf(form1& w) { return *w.cPlaylist()->list(); }

// The system activity is a convenience: a desktop without its service never stops the
// playlist from starting or stopping.
void holdPlaybackActivity(bool begin) {
    catchAll("form1.playstart_click activity",
             [begin] { encodedecode::updateActivity(encodedecode::Activities::Playback, begin); });
}

// "Toggle with Playlist Start-Stop button": the event engine follows the playlist.
bool eventsFollowPlaylist() {
    return encodedecode::resRead(SettingsIds::EventsLinkedToPlaylistStart) == QStringLiteral("1");
}

// False when the start waits for the idle deck: the cueing runs it again once the deck holds
// the next row, unless the playlist was started (a transition) meanwhile: the start queued
// then would stop it again.
bool startPlaylist(form1& w) {
    if (w.cueNextIsDirty()) {
        w.cueNextPostAction.insert(
            0, onair::CueNext::queuedText(QStringLiteral("playstart_click"), w.segueCount));
        return false;
    }
    // Nothing could hear the playlist (the output stands still or ended): it starts once the
    // output takes sound again, unless it was started or stopped meanwhile.
    form1* window = &w;
    if (w.playlistCommands_->waitsForSound(TR::TRPlayWaitsForSound(), [window] {
            if (!window->playlistStarted) window->playstart_click();
        }))
        return false;
    holdPlaybackActivity(true);
    if (playlistOf(w).cueCount() <= 0) return true;
    w.playlistStarted = true;
    if (w.play()) {
        w.play()->setEnabled(false);
        w.play()->setEnabled(true);
    }
    w.nextsong(false);
    Seam<DeckWindow>::get().showCurrentDeckTransport(true);
    AutomationSwitches& events = Seam<AutomationSwitches>::get();
    if (eventsFollowPlaylist() && !events.EventsEnable()) events.setEventsEnable(true);
    return true;
}

// The fade-out starts from where a running fade-in or a pause's ramp got to, not from the full
// level.
void fadeOutDeckOnAir(form1& w) {
    if (!w.DeckCurrent) return;
    const std::int64_t c = w.DeckCurrent->Channel;
    if (c < 1 || c > 4) return;
    const auto i = static_cast<std::size_t>(c);
    if ((w.fadenow[i] == 2 || w.pauseRamp == c) && avengine::exists()) {
        if (MyPlayer* player = avengine::host().player(c))
            w.outvol[i] = static_cast<int>(player->getVolume());
    }
    w.fademark[i] = -1;
    w.fadenow[i] = 1;
}

// The album art of the track on air turns red, at full opacity even when the end-of-track
// blink had dimmed it.
void showStoppedArt(form1& w) {
    const bool rightOnAir = w.mixerButt() && w.mixerButt()->value() && w.ControllerRight &&
                            w.DeckCurrent == w.ControllerRight;
    ZualbumArt* art = rightOnAir ? w.AlbumArtNext() : w.AlbumArt();
    if (!art) return;
    art->status = ZualbumArt::Stopped;
    art->update();
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(art->graphicsEffect());
        effect && art->isVisible())
        effect->setOpacity(1.0);
}

void stopPlaylist(form1& w) {
    w.callOffBufferingWait();
    // A Segue that waits for the sound output would start the stopped playlist again.
    w.playlistCommands_->waitingPress.drop();
    holdPlaybackActivity(false);
    AutomationSwitches& events = Seam<AutomationSwitches>::get();
    if (eventsFollowPlaylist() && events.EventsEnable() && playlistOf(w).CuedRecord(0) > 0)
        events.setEventsEnable(false);
    w.playlistStarted = false;
    if (w.play()) w.play()->setEnabled(false);
    showStoppedArt(w);
    cControllerMini* mini = w.DeckMini();
    if (mini) mini->stopClocks();
    w.AutoGainMode = false;
    fadeOutDeckOnAir(w);
    // No play-log line: the now-playing outputs show the stopped state.
    PlayLog::instance().logSong(-1);
    if (mini) mini->hideTransport();
    PlaylistNeighbours& neighbours = Seam<PlaylistNeighbours>::get();
    Seam<DeckWindow>::get().showCurrentDeckTransport(false);
    if (!neighbours.ambientPlaying()) neighbours.hideVideoUnlessKept();
    if (w.play()) w.play()->setEnabled(true);
}

// Held, the G of the Start/Stop shortcut (Ctrl+Alt+G) would repeat it: while it is down the
// main loop runs, and the events only tell the held-key table when it goes up: the input
// made meanwhile (its repeats among it) acts on nothing, and what still waits at its release
// is dropped too.
void waitForStartStopKey(form1& w) {
    const platform::HeldKeys& keys = platform::HeldKeys::instance();
    if (!keys.isDown(Qt::Key_G)) return;
    const encodedecode::InputHold hold;
    while (keys.isDown(Qt::Key_G) && !encodedecode::quitnow()) {
        w.mainloop();
        processPendingEvents(-1);
        QThread::msleep(1);
    }
}

cuestep::DeckSound soundOf(Controler& deck) {
    cuestep::DeckSound sound;
    sound.playing = deck.playing;
    sound.cueLit = deck.cuebutt && deck.cuebutt->value();
    sound.left = deck.isLeftController();
    if (avengine::exists()) {
        if (MyPlayer* player = avengine::host().player(deck.Channel)) {
            sound.position = player->GetPosition();
            sound.duration = player->GetDuration();
        }
    }
    return sound;
}

}  // namespace

void form1::wirePlaylistPane() {
    ZuList& list = *cPlaylist_->list();
    list.isPlaylist = true;
    playQueue_ = std::make_unique<ZuListPlaylistQueue>(list);
    playlistOperator = std::make_unique<PlaylistOperator>();
    playlistCommands_ = std::make_shared<FormPlaylistCommands>(*this);

    // Segue, segue and set, Jump To, the cue position button and the default-segue box.
    FormTransportButtons::attach(*this);
    connect(play_, &ZuButtonMod::ZuButton::MouseDown, this, [this] { playstart_click(); });
    connect(clearpl_, &ZuButtonMod::ZuButton::MouseUp, this, [this] { clearpl_MouseUp(); });
    connect(addnext_, &ZuButtonMod::ZuButton::MouseUp, this, [this] { addnext_MouseUp(); });
    connect(addall_, &ZuButtonMod::ZuButton::MouseUp, this, [this] { addAll_click(); });
    connect(cPlaylist_, &cPlaylistControl::DoubleClick, this, [this] { cPlaylist_DoubleClick(); });
    connect(mydeltimer_, &Timer::Action, this, [this] { mydeltimer_Action(); });
}

void form1::segway_click() {
    if (playlistCommands_) playlistCommands_->segue.segway_click();
}

void form1::segway_clicked() {
    if (playlistCommands_) playlistCommands_->segue.segway_clicked();
}

void form1::playstart_click() {
    catchAll("form1.playstart_click", [this] {
        if (!cPlaylist_) return;
        if (playlistStarted)
            stopPlaylist(*this);
        else if (!startPlaylist(*this))
            return;
        waitForStartStopKey(*this);
        // The transport buttons for the new state: Play stays pressable while rows are left.
        buttonstates::refreshButtons(*this);
    });
}

void form1::pl_CuePos(int delta) {
    catchAll("form1.pl_CuePos",
             [&] { cuestep::step(playlistOf(*this), delta, playlistCommands_->lastCueDelta); });
}

void form1::pl_ff_click() {
    if (!WarnReplacePlaying(false)) pl_CuePos(1);
}

void form1::pl_rew_click() {
    if (!WarnReplacePlaying(false)) pl_CuePos(-1);
}

bool form1::deckAudible(Controler& deck) { return cuestep::audible(soundOf(deck), mixlevel); }

namespace {

QString replaceWarning(Controler& deck) {
    return (deck.isLeftController() ? TR::TRWarning_TheLeftDeckIsPlaying_()
                                    : TR::TRWarning_TheRightDeckIsPlaying_()) +
           QLatin1Char(' ') + TR::TRAreYouSureYouWantToStopAndReplaceThisTrack_();
}

}  // namespace

bool form1::WarnReplacePlaying(bool currentDeck) {
    return catchAll("form1.WarnReplacePlaying", [&] {
        Controler* deck = currentDeck ? DeckCurrent : DeckNext;
        if (!deck || !deckAudible(*deck)) return false;
        return !playlistOperator->confirm(replaceWarning(*deck), TR::TRReplace());
    });
}

bool form1::WarnReplaceBeforeInsert() {
    return catchAll("form1.WarnReplacePlaying", [&] {
        Controler* const deck = DeckNext;
        const auto heard = [this, deck] { return deck && DeckNext == deck && deckAudible(*deck); };
        if (!heard()) return false;
        const bool replace =
            playlistOperator->confirmWhile(replaceWarning(*deck), TR::TRReplace(), heard);
        // Kept only while there is still a heard track to keep.
        return !replace && heard();
    });
}

RemoteInsert& form1::remoteInsert() {
    if (!remoteInsert_) remoteInsert_ = std::make_unique<RemoteInsert>(*this);
    return *remoteInsert_;
}
