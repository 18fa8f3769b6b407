// The main window's track transition, now-playing display and Loop Playlist button: the
// window's decks, player host, mixer and timers put behind the transition's interfaces.
#include "controls/SkinColor.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZualbumArt.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/events/Form1BreakTriggers.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/LevelStripLink.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/onair/CueSheetWindow.h"
#include "mainwindow/onair/DeckOutput.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "mainwindow/playlist/SegueCommand.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "mainwindow/transitions/LoopPlaylist.h"
#include "mainwindow/transitions/NowPlayingDisplay.h"
#include "mainwindow/transitions/SegueOverrides.h"
#include "mainwindow/transitions/TopOfHour.h"
#include "mainwindow/transitions/TrackStartDisplay.h"
#include "mainwindow/transitions/TrackTransition.h"
#include "mainwindow/transitions/TrackTransitionControlerDeck.h"
#include "mainwindow/transitions/TransitionLights.h"
#include "platform/TimeSource.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "preferences/outputs/MicRecord.h"
#include "tools/wait1.h"

namespace {

// The player host; a transition without one ends silently.
AVEngine& engine() {
    if (!avengine::exists()) throw NilObjectException(QStringLiteral("AVEngine"));
    return avengine::host();
}

class EngineOutputs final : public TransitionOutputs {
  public:
    explicit EngineOutputs(form1& window) : w_(window) {}

    void changeVolume(std::int64_t pan, std::int64_t level, std::int64_t index) override {
        engine().changeVolume(pan, level, index);
    }
    void clearPlayer(std::int64_t index) override { engine().clearPlayer(index); }
    int playerVolume(std::int64_t index) override {
        MyPlayer* player = engine().player(index);
        return player ? static_cast<int>(player->getVolume()) : 0;
    }
    double playerPosition(std::int64_t index) override {
        MyPlayer* player = engine().player(index);
        return player ? player->GetPosition() : 0.0;
    }
    bool liveStream(std::int64_t index) override { return engine().liveStream(index); }
    bool soundServerAnswers() override { return FormOutputs::soundServerAnswersFor(w_); }

  private:
    form1& w_;
};

class WindowSide final : public TransitionWindow {
  public:
    explicit WindowSide(form1& window) : w_(window) {}

    bool cueNextIsDirty() override { return Seam<DeckWindow>::get().cueNextIsDirty(); }
    void queueCueAction(const QString& action) override { w_.cueNextPostAction.insert(0, action); }
    void queueSegue() override { queueCueAction(SegueCommand::queuedText(w_.segueCount)); }
    void mainloop() override { w_.mainloop(); }
    void playstart_click() override { w_.playstart_click(); }
    void setMainLoopTimerOn(bool on) override {
        if (Timer* timer = w_.mainLoopTimer2()) timer->setMode(on ? 2 : 0);
    }
    void startBufferStreamTimer() override {
        if (Timer* timer = w_.BufferStreamTimer()) timer->setMode(2);
    }
    void displayCurrent() override { w_.displayCurrent(); }
    void setPlayEnabled(bool on) override {
        if (auto* play = w_.play()) play->setEnabled(on);
    }
    void showCompactDeckPlaying(double segueSeconds) override {
        if (cControllerMini* mini = w_.DeckMini()) mini->trackStarted(segueSeconds);
        Seam<DeckWindow>::get().showCurrentDeckTransport(true);
    }
    void dropRequests(std::int64_t record) override {
        w_.removeRequests([record](std::int64_t r) { return r == record; });
    }
    void redrawLists() override {
        w_.playQueue().draw();
        if (w_.cLibrary()) w_.cLibrary()->list()->Draw();
    }
    bool loadNextPlaylist(const QString& name) override { return ::loadNextPlaylist(name); }
    void loopPlaylistNowIfSet() override { w_.loopPlaylistNowIfSet(); }
    bool waitCancelled() override { return wait1::instance().cancel; }
    void showBuffering() override {
        wait1::instance().ShowMeWithCancel();
        wait1::instance().updateProgress(TR::TRBuffering_ell());
        // A load or a save that shows its own wait meanwhile calls the transition off.
        wait1::instance().endWhenTakenOver([w = &w_] { w->callOffBufferingWait(); });
    }
    // The Cancel, or the end of the wait, answered this transition's wait alone: a later
    // stream's transition waits for its own buffer.
    void hideWait() override {
        wait1::instance().hideme();
        wait1::instance().cancel = false;
    }

    // The requests view shown in the left pane holds the requests still open, in order.
    void refillRequestsView() override {
        if (!w_.Requests2() || !w_.Requests2()->value() || !w_.cLibrary()) return;
        ZuList& list = *w_.cLibrary()->list();
        list.deleteAllRows(false);
        for (const std::int64_t request : w_.requests()) list.addRow(request, false);
    }

  private:
    form1& w_;
};

class MixerSide final : public TransitionMixer {
  public:
    explicit MixerSide(form1& window) : w_(window), m_(window.mixerWin) {}
    void endCuePreview() override {
        if (m_) m_->endPreview();
    }
    void autoslamfade() override {
        if (m_) m_->autoslamfade_click();
    }
    void resetAdvance(bool flip) override {
        if (!m_) return;
        if (Timer* flash = m_->AdvanceFlash()) flash->setMode(0);
        if (auto* advance = m_->advance()) {
            advance->setValue(false);
            advance->drawIconFlipped = flip;
            advance->update();
        }
    }
    void applyCrossfader() override {
        if (m_) m_->pan_click(true);
    }
    // The level strips take the decks' players at their new indexes, the left deck's
    // first; then the left knobs show the equaliser of the left deck's player.
    void followDecks() override {
        for (Controler* deck : {w_.ControllerLeft, w_.ControllerRight})
            if (deck) levelstrip::link(w_, *deck);
        if (m_) m_->showLeftEqualiserOfPlayer();
    }
    void refreshLevelKnobs() override {
        if (!m_) return;
        m_->rightOutLevel_click();
        m_->leftOutLevel_click();
    }

  private:
    form1& w_;
    Mixer* m_;
};

Controler* controlerOf(TransitionDeck* deck) {
    auto* adapted = dynamic_cast<ControlerDeck*>(deck);
    return adapted ? &adapted->controler() : nullptr;
}

// The window's steps at their places in the transition: the play log, break triggers, the
// top of the hour, chapters and segue overrides, the video and displays, and the lamps.
class Neighbours final : public TransitionNeighbours {
  public:
    static constexpr std::int64_t kSortByPlays = 6;

    explicit Neighbours(form1& window) : w_(window) {}
    // The line waits for the play's sound to go out of the deck's output, which may have
    // stood still before it did.
    void logSong(std::int64_t record, const QDateTime& heardAt, double soundEnd,
                 TransitionDeck& onAir) override {
        const Controler* deck = controlerOf(&onAir);
        PlayLog::instance().logSong(record, heardAt, soundEnd,
                                    deck ? onair::deckSoundOut(*deck) : PlayLog::SoundOut());
    }
    void logSongOnceHeard(std::int64_t record, std::int64_t index) override {
        w_.onAir().logStreamOnceHeard(index, record);
    }
    QDateTime heardBeforeStart(TransitionDeck& next) override {
        const QDateTime since = w_.onAir().takeCoverHeardSince(next.channel(), next.dbRecord());
        return next.playing() ? since : QDateTime();
    }
    void logLine(const QString& line) override { Logging::writeLine(line); }
    void armBreak(PlaylistQueue& queue) override {
        w_.topOfHour.reach(clockHour());
        triggers::beginTriggerBreak(w_, queue);
    }
    void topOfHour(PlaylistQueue& queue) override {
        w_.topOfHour.reach(clockHour());
        w_.topOfHour.afterNext(queue);
    }
    void leaveBreak() override { triggers::leaveTriggerBreak(w_, w_.playQueue()); }
    void leftLoopLamps(const QString& caption) override {
        TransitionLights::leftLoop(Seam<DeckControllerSink>::get(), caption);
    }
    void rightLoopLamps() override {
        TransitionLights::rightLoopReset(Seam<DeckControllerSink>::get());
    }
    void playingLamps() override { TransitionLights::playing(Seam<DeckControllerSink>::get()); }
    void videoAtStart(TransitionDeck& next) override {
        if (Controler* deck = controlerOf(&next)) TrackStartDisplay::video(w_, *deck);
    }
    void segueDisplayAtStart(TransitionDeck& next) override {
        if (Controler* deck = controlerOf(&next)) TrackStartDisplay::defaultSegue(w_, *deck);
    }
    void displayAtStart(TransitionDeck& next) override {
        if (Controler* deck = controlerOf(&next)) TrackStartDisplay::display(w_, *deck);
    }
    void chapterCycle(TransitionDeck& next) override {
        SegueOverrides::chapterCycle(next, zuDbMod::zuData(), w_.playQueue().CuedRecord(1));
    }
    void segueOverrides(TransitionDeck& next) override {
        SegueOverrides::apply(next, zuDbMod::zuData(), w_.playQueue(), longestPlay());
    }
    // Category and load rows are turned into tracks or loads when they are copied into the
    // playlist (Add All, the playlist reader), so one that reaches the playlist stands for
    // nothing a transition could play: it is passed over and reported.
    bool resolveRow(PlaylistQueue&, int) override { return false; }
    void reportLine(const QString& line) override {
        report1::instance().logLineWithTimeStamp(line);
    }
    void recorderStartedNextTrack() override { MicRecord::instance().StartedNextTrack(); }
    // The library's play-count order follows the new count at once, so a pane sorted by
    // plays shows the record in its new place.
    void playCountChanged(std::int64_t) override {
        if (zuDbMod::hasZuData()) zuDbMod::zuData().sortDatabase(kSortByPlays);
    }

  private:
    // The global longest play, when it is on and holds a time.
    std::optional<double> longestPlay() const {
        const GlobalTrackTimes& times = w_.startup.preferences.times;
        const double limit = GlobalTrackTimes::seconds(times.endTime);
        if (!times.endOn || limit <= 0) return std::nullopt;
        return limit;
    }

    // The hour of the program's clock (the system's unless another source is installed).
    static int clockHour() { return platform::currentDateTime().time().hour(); }

    form1& w_;
};

TransitionDeck* roleOf(Controler* deck, ControlerDeck& left, ControlerDeck& right) {
    if (deck == &left.controler()) return &left;
    if (deck == &right.controler()) return &right;
    return nullptr;
}

}  // namespace

void form1::nextsong(bool mixerAdvance, const QDateTime& heardAt) {
    if (!ControllerLeft || !ControllerRight || !zuDbMod::hasZuData()) {
        // Nothing to hand over between: a transition that finds no decks ends silently.
        nextSongInProgress = false;
        return;
    }
    // Nothing can play the next track (the output ended): it is not started and not logged;
    // the deck on air stands where it is and plays on once the output is back.
    if (onair::deckOutputLost(DeckNext ? DeckNext : ControllerRight)) {
        nextSongInProgress = false;
        return;
    }
    ControlerDeck left(*ControllerLeft);
    ControlerDeck right(*ControllerRight);
    DeckRoles roles{&left, &right, roleOf(DeckCurrent, left, right), roleOf(DeckNext, left, right)};
    OnAirState state = OnAirState::over(*this, requestNotes);
    EngineOutputs outputs(*this);
    WindowSide window(*this);
    MixerSide mixer(*this);
    Neighbours neighbours(*this);
    TransitionContext ctx{state,   roles,  playQueue(), zuDbMod::zuData(),
                          outputs, window, mixer,       neighbours};
    TrackTransition::nextsong(ctx, mixerAdvance, heardAt);
    DeckCurrent = controlerOf(roles.current);
    DeckNext = controlerOf(roles.next);
}

void form1::displayCurrent() {
    catchAll("form1.displayCurrent", [&] {
        if (!zuDbMod::hasZuData()) return;
        // Each deck shows its own track first: a segue moves the track on air into the left
        // deck, whose lines and track controls follow it here.
        for (Controler* deck : {ControllerLeft, ControllerRight})
            if (deck) deck->updateTrackDisplay();
        NowPlayingDisplay::Context context;
        context.currentPlayingRecord = currentPlayingRecord;
        context.discreteoutput = discreteoutput;
        context.currentOnLeftOutput =
            DeckCurrent && ControllerLeft && DeckCurrent->Channel == ControllerLeft->Channel;
        context.mixerShown = mixerButt() && mixerButt()->value();
        context.foreground = SkinColor::toQColor(SkinColor::GlobalForeColor());
        context.albumShown = onAir().cueSheets().albumShown(currentPlayingRecord);
        nowPlaying = NowPlayingDisplay::compose(playQueue(), zuDbMod::zuData(), context);
        if (nowPlaying.atBreak) {
            if (DeckCurrent) ControlerDeck(*DeckCurrent).showBreakNotice(nowPlaying.artist);
        } else {
            if (ksel == 3) currentSelectedRecord = currentPlayingRecord;
            // The video window's title follows the track on air (a title edited while it
            // plays included).
            if (avengine::exists()) avengine::host().updateTitle();
        }
        if (nowPlaying.albumArtRecord && AlbumArt()) {
            AlbumArt()->record = *nowPlaying.albumArtRecord;
            AlbumArt()->Update(QImage(), -1);
        }
        if (cControllerMini* mini = DeckMini()) {
            mini->setTextColour(nowPlaying.color, !nowPlaying.atBreak);
            mini->setLines(nowPlaying.title, nowPlaying.artist, nowPlaying.info);
            mini->update();
        }
    });
}

void form1::markerComesNext(const PlaylistQueue& queue) {
    topOfHour.reach(platform::currentDateTime().time().hour());
    topOfHour.markerNext(queue);
}

void form1::loopPlaylistNowIfSet() {
    catchAll("form1.loopPlaylistNowIfSet",
             [&] { LoopPlaylist::loopNowIfSet(looppl() && looppl()->value(), playQueue()); });
}

void form1::looppl_Open() {
    if (!looppl()) return;
    looppl()->setValue(LoopPlaylist::storedOn());
    connect(looppl(), &ZuButtonMod::ZuButton::MouseUp, this, [this] { looppl_MouseUp(); });
}

void form1::looppl_MouseUp() {
    catchAll("form1.looppl.MouseUp",
             [&] { looppl()->setValue(LoopPlaylist::toggle(looppl()->value())); });
}
