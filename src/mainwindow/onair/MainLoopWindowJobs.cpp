// The main window's slower jobs of the tick: the one-second jobs, the twenty-five-second day
// count, the end-of-track warning, automatic gain, and the stream reconnect and stuck-start
// watchdogs, over the window's decks, mixer and player host.
#include <QGraphicsOpacityEffect>
#include <utility>

#include "controls/Canvas.h"
#include "controls/SkinColor.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZualbumArt.h"
#include "core/encodedecode_paths.h"
#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "devices/MidiRuntime.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/onair/AutoGain.h"
#include "mainwindow/onair/EndCueBlink.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "mainwindow/onair/StreamPlayWhenHeard.h"
#include "mainwindow/onair/StreamTitle.h"
#include "mainwindow/onair/StreamWatchdogs.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "network/StreamMetadata.h"
#include "platform/TickClock.h"
#include "platform/TimeSource.h"
#include "playback/AUPlayer.h"
#include "playback/AVEngine.h"
#include "playback/IPCPlayer.h"
#include "playback/MyPlayer.h"

namespace onair {
namespace {

// The album art of the track on air with its opacity, and the deck's play light.
class WindowEndCueArt final : public EndCueArt {
  public:
    WindowEndCueArt(form1& w, ZualbumArt* art, bool rightOnAir) : w_(w), art_(art) {
        code_ = rightOnAir ? MIDIcc::outRightPlayPause : MIDIcc::outLeftPlayPause;
    }
    bool visible() override { return art_ && art_->isVisible(); }
    double opacity() override {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(art_->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }
    void setOpacity(double value) override {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(art_->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(art_);
            art_->setGraphicsEffect(effect);
        }
        effect->setOpacity(value);
    }
    void setStatus(int status) override {
        if (art_) art_->status = status;
    }
    void light(bool on) override {
        if (w_.midi) w_.midi->ZusendMidiCode(code_, on ? MIDIcc::outLightOn : MIDIcc::outLightOff);
    }
    void redraw() override { art_->update(); }

  private:
    form1& w_;
    ZualbumArt* art_;
    std::int64_t code_;
};

}  // namespace

// ---- The stream reconnect watchdog's view of the window ----

class MainLoopWindow::StreamSide final : public StreamDecks,
                                         public StuckStartDeck,
                                         public StreamTitleSink,
                                         public StreamOnAir {
  public:
    explicit StreamSide(form1& w)
        : w_(w),
          title_(*this, [](const QString& url) { return network::getStreamMetadata(url); }) {}

    AVEngine& engine() { return avengine::host(); }
    Controler& current() { return *w_.DeckCurrent; }
    Controler& next() { return *w_.DeckNext; }
    MyPlayer* player() { return engine().player(current().Channel); }

    // StreamDecks
    bool currentIsStream() override { return engine().liveStream(current().Channel); }
    bool cannotBeHeard() override {
        MyPlayer* p = player();
        return p && p->outputLost();
    }
    void updateStreamMetadata() override {
        const std::int64_t record = current().dbRecord();
        title_.update(platform::ticks(), record, zuDbMod::zuData().filepath(record, 0));
    }
    double position() override { return w_.movieticks; }
    void setPosition(double seconds) override { w_.movieticks = seconds; }
    bool currentPlayButtonOn() override {
        return current().playbutt && current().playbutt->value();
    }
    QString currentTitle() override { return zuDbMod::zuData().title(current().dbRecord(), 0); }
    void crossfaderTo(bool streamSide) override {
        if (!w_.mixerWin || !w_.mixerWin->pan()) return;
        const bool nextLeft = next().isLeftController();
        w_.mixerWin->pan()->setValue(streamSide == nextLeft ? 256 : 0);
    }
    // The idle deck's track is heard from here on, as the crossfader has gone over to it.
    void playIdleDeck() override {
        next().play_click();
        cover = {next().Channel, next().dbRecord(), platform::currentDateTime()};
    }
    void cueIdleDeck() override {
        next().cuebutt_click();
        cover = {};
    }
    void closeStream() override {
        current().cuebutt_click();
        if (MyPlayer* p = player()) p->OpenFile(QFileInfo(), 0, false);
    }
    void reopenStream() override {
        engine().openFile(QFileInfo(), current().dbRecord(), current().Channel, false, false);
        current().play_click();
    }
    std::pair<std::int64_t, std::int64_t> onAir() override {
        return {current().Channel, current().dbRecord()};
    }
    void report(const QString& line) override { report1::instance().logLineWithTimeStamp(line); }
    void segue() override { w_.segway_click(); }

    // StuckStartDeck
    bool cannotBeJudged() override {
        MyPlayer* p = player();
        // A deck whose output has ended, or stands still (the sound server held up), stands
        // because nothing takes its sound: it is heard from where it stands once the output
        // takes sound again, never started again from its cue point nor skipped meanwhile.
        if (!p || p->isLooping() || p->outputLost()) return true;
        if (auto* au = dynamic_cast<AUPlayer*>(p)) {
            const double length = current().Length();
            if ((length <= 0 || length == 999999) && au->isLoading()) return true;
        }
        const auto type = engine().playerType[current().Channel];
        return type == AVEngine::ASS || type == AVEngine::MK;
    }
    double startPoint() override { return w_.cueinticks; }
    bool playButtonOn() override { return currentPlayButtonOn(); }
    void reroute() override {
        const bool cue = w_.discreteoutput && w_.ControllerLeft &&
                         current().Channel != w_.ControllerLeft->Channel;
        if (MyPlayer* p = player())
            p->SetOutput(cue ? QStringLiteral("outCue") : QStringLiteral("outPlay"), 0);
    }
    void reapplyPitch() override { current().pitchBar_click(); }
    void rereadPosition() override { current().curpos_click(); }
    void play() override { current().play_click(); }
    void reapplyCrossfader() override {
        if (w_.mixerWin) w_.mixerWin->pan_click(true);
    }

    // StreamOnAir
    double playedSeconds() override {
        MyPlayer* p = player();
        return p ? p->GetPosition() : 0.0;
    }
    void logHeard(std::int64_t record, const QDateTime& heardAt) override {
        PlayLog::instance().logSong(record, heardAt);
    }

    // StreamTitleSink
    zuDbData& library() override { return zuDbMod::zuData(); }
    void displayCurrent() override { w_.displayCurrent(); }
    void logSong(std::int64_t record) override { PlayLog::instance().logSong(record); }
    bool streamOnAir(std::int64_t record) override {
        // A stream nobody hears (the sound server is gone) logs none of its songs.
        return avengine::exists() && w_.DeckCurrent && currentIsStream() &&
               current().dbRecord() == record && !(player() && player()->outputLost());
    }

  private:
    form1& w_;

  public:
    // The idle deck that covers a stalled stream: its player index, record, and when it began.
    struct Cover {
        std::int64_t index = 0;
        std::int64_t record = 0;
        QDateTime since;
    } cover;
    StreamReconnect reconnect;
    StuckStart stuck;
    StreamPlayWhenHeard playWhenHeard;
    StreamTitle title_;
};

// ---- Automatic gain's view of the window ----

class MainLoopWindow::GainSide final : public AutoGainOutputs {
  public:
    explicit GainSide(form1& w) : w_(w) {}
    void showKnobOffset(int deck, int offset) override {
        Mixer* m = w_.mixerWin;
        if (!m) return;
        ZuKnob* knob = deck == 0 ? m->leftOutLevel() : m->rightOutLevel();
        if (knob) knob->autoGainOffset = offset;
        deck == 0 ? m->leftOutLevel_click() : m->rightOutLevel_click();
    }
    void applyLevels() override {
        if (w_.mixerWin) w_.mixerWin->pan_click(false);
    }
    AutoGain gain;

  private:
    form1& w_;
};

MainLoopWindow::~MainLoopWindow() = default;

void MainLoopWindow::makeJobSides() {
    streams_ = std::make_shared<StreamSide>(w_);
    gainSide_ = std::make_shared<GainSide>(w_);
}

bool MainLoopWindow::decksReady() {
    return avengine::exists() && w_.DeckCurrent && w_.DeckNext && w_.DeckCurrent->hasHost();
}

// ---- Per tick ----

void MainLoopWindow::perTickDisplay() {
    if (cControllerMini* mini = w_.DeckMini()) mini->updateTime();
    if (!w_.DeckCurrent) return;
    const bool mixerShown = w_.mixerButt() && w_.mixerButt()->value();
    const bool rightOnAir = w_.ControllerRight && w_.DeckCurrent == w_.ControllerRight;
    ZualbumArt* art = mixerShown && rightOnAir ? w_.AlbumArtNext() : w_.AlbumArt();
    if (!art) return;
    WindowEndCueArt endCue(w_, art, rightOnAir);
    EndCueBlink::step(w_.movieticks, w_.DeckCurrent->lengthSegueTime(), platform::ticks(),
                      mixerShown, w_.endcueflash, endCue);
}

// The ambient video playlist moves on when its item has reached its end point.
void MainLoopWindow::ambientAdvance() {
    if (FormAmbient* ambient = FormAmbient::of(w_)) ambient->pane().checkEnd();
}

// The day count of the play log; the background update check it paced has no counterpart
// here, so a due check is dropped.
void MainLoopWindow::twentyFiveSecondJob() {
    const QString name = PlayLog::instance().logFile();
    if (name.isEmpty() || !QFileInfo::exists(name) || name == daycheck_) return;
    daycheck_ = name;
    ++daycount_;
}

void MainLoopWindow::oneSecondJobs() {
    // A pad that ended by itself: the pads' Play button goes back to "Play".
    if (FormSoundEffects* pads = FormSoundEffects::of(w_)) pads->checkPadEnded();
    autoTrimIndicator();
    videoEndOfTrack();
    recueWhenHelperFound();
    if (decksReady()) streams_->playWhenHeard.look(*streams_, platform::currentDateTime());
}

void MainLoopWindow::logStreamOnceHeard(std::int64_t index, std::int64_t record) {
    streams_->playWhenHeard.await(index, record);
}

QDateTime MainLoopWindow::takeCoverHeardSince(std::int64_t index, std::int64_t record) {
    const StreamSide::Cover cover = std::exchange(streams_->cover, {});
    if (cover.index != index || cover.record != record) return {};
    return cover.since;
}

void MainLoopWindow::autoTrimIndicator() {
    Canvas* defseg = w_.defseg();
    if (!defseg || !w_.DeckCurrent) return;
    defseg->setVisible(w_.DeckCurrent->isAutoTrimActive());
    SkinColor::ZuLabelColor* label = w_.defsegLabel2();
    if (!defseg->isVisible() || !label) return;
    const QColor fore = SkinColor::toQColor(SkinColor::GlobalForeColor());
    const QColor border = SkinColor::toQColor(SkinColor::GlobalBorderColor());
    label->setTextColor(label->TextColor() == fore ? border : fore);
}

void MainLoopWindow::videoEndOfTrack() {
    if (w_.AutoSegIsOn || !avengine::exists() || !w_.DeckCurrent) return;
    AVEngine& engine = avengine::host();
    if (engine.vidshow == 2) return;
    if (!engine.TrackHasEnded(w_.DeckCurrent->Channel)) {
        reachedEndReset_ = false;
    } else if (!reachedEndReset_) {
        reachedEndReset_ = true;
        engine.hideMainVideoOrRestartAmbient(true);
    }
}

void MainLoopWindow::recueWhenHelperFound() {
    if (IPCRecued_ || !w_.MP3PatchEnabled || !avengine::exists()) return;
    IPCPlayer* helper = avengine::host().playerIPC(0);
    if (!helper || !helper->foundHelper()) return;
    IPCRecued_ = true;
    w_.cueNext(true);
}

// ---- Automatic gain ----

bool MainLoopWindow::autoGainRuns() { return w_.AutoGainMode; }

void MainLoopWindow::autoGainProcess() {
    if (!avengine::exists() || !w_.ControllerLeft || !w_.ControllerRight) return;
    AVEngine& engine = avengine::host();
    const auto read = [&](Controler* deck) {
        AutoGainDeck d;
        d.channel = deck->Channel;
        d.playing = deck->playing;
        if (d.channel < 1 || d.channel > 4) return d;
        d.liveStream = engine.liveStream(d.channel);
        if (MyPlayer* p = engine.player(d.channel))
            p->GetSoundLevelMeterInfo(d.meterLeft, d.meterRight);
        return d;
    };
    std::array<AutoGainDeck, 2> decks{read(w_.ControllerLeft), read(w_.ControllerRight)};
    if (Mixer* m = w_.mixerWin) {
        if (m->leftOutLevel()) decks[0].outputKnob = m->leftOutLevel()->value();
        if (m->rightOutLevel()) decks[1].outputKnob = m->rightOutLevel()->value();
    }
    AutoGainLevels levels{w_.autoGainLev,
                          w_.fadenow,
                          w_.outvolset,
                          w_.outvol,
                          double(w_.masterLimit),
                          w_.mastervol,
                          w_.DeckCurrent ? w_.DeckCurrent->Channel : 0,
                          w_.DeckNext ? w_.DeckNext->Channel : 0};
    gainSide_->gain.process(decks, levels, *gainSide_);
}

// ---- Watchdogs ----

// A stream on air whose open failed before it was ever heard there will never be heard (a
// Cancel of its buffering wait put it there while it still connected, or the operator started
// its deck). With the playlist running it is passed over at once, told as the cueing tells it,
// and the next row goes on air; a deck started while the playlist stands stays cued and the
// operator is told, as for a track whose start did not take. A stream that was heard and then
// failed is one that stalled: the reconnect watchdog opens it again at its own times.
void MainLoopWindow::failedStreamOnAir() {
    if (!decksReady() || w_.nextSongInProgress) return;
    Controler& deck = *w_.DeckCurrent;
    AVEngine& engine = avengine::host();
    const std::pair<std::int64_t, std::int64_t> onAir{deck.Channel, deck.dbRecord()};
    if (std::exchange(onAirStream_.deck, onAir) != onAir) onAirStream_.heard = false;
    if (!engine.liveStream(deck.Channel)) return;
    if (MyPlayer* p = engine.player(deck.Channel); p && p->GetPosition() > 0)
        onAirStream_.heard = true;
    if (onAirStream_.heard || !deck.playing || !engine.streamOpenFailed(deck.Channel)) {
        onAirStream_.passedOver = false;
        return;
    }
    if (!w_.playlistStarted) {
        deck.showFailedStart(-43);
        return;
    }
    if (std::exchange(onAirStream_.passedOver, true)) return;  // its segue is on its way
    CueNext::tellFailedOpen(*this, -43, onAir.second, filepath(onAir.second), true);
    segway_click();
}

std::int64_t MainLoopWindow::streamWatchdog() {
    if (!decksReady()) return StreamReconnect::kBase + 60;
    return streams_->reconnect.check(*streams_);
}

void MainLoopWindow::stuckStartWatchdog() {
    if (!decksReady()) return;
    streams_->stuck.check(w_.AutoSegIsOn, *streams_);
}

StreamTitle& MainLoopWindow::streamTitle() { return streams_->title_; }

const StreamReconnect& MainLoopWindow::streamReconnect() const { return streams_->reconnect; }

}  // namespace onair
