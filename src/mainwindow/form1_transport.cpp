// The main window's transport of the deck on air, as the compact deck's buttons, the Playback
// menu and the media keys reach it: pause and resume with a volume ramp (and the turntable
// effect), fast forward and rewind by 5 seconds, play ending, and the compact deck's click.
#include <QCursor>
#include <QElapsedTimer>
#include <QMenu>
#include <cmath>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ClickTicks.h"
#include "controls/MenuChoice.h"
#include "controls/PlaylistPaneHost.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckWindow.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "platform/system/HeldKeys.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace {

// The ramps of a pause and a resume, in seconds.
constexpr double kPauseLong = 1.5, kPauseShort = 0.333;
constexpr double kResumeTurntable = 1.0, kResumeShort = 0.2;
constexpr double kResumeHeadStart = 0.001;
constexpr double kPauseEnd = 0.000153, kPauseFloor = 0.0000763;

double rateOf(const form1& w, const Controler& deck) {
    const std::int64_t n = deck.Channel;
    return n >= 1 && n <= 4 ? w.outpitch[std::size_t(n)] : 1.0;
}

// The compact deck's play/pause icon and the Playback menu's Pause/Play item follow the deck
// on air.
void showOnAirPlaying(bool playing) { Seam<DeckWindow>::get().showCurrentDeckTransport(playing); }

// The deck's buttons show it playing; its stutter stops.
void showDeckPlaying(Controler& deck) {
    if (deck.playbutt && !deck.playbutt->value()) deck.playbutt->setValue(true);
    if (deck.PauseButt && deck.PauseButt->value()) deck.PauseButt->setValue(false);
    if (deck.cuebutt && deck.cuebutt->value()) deck.cuebutt->setValue(false);
    deck.playing = true;
    if (deck.studder) deck.studder->stop();
}

// The deck's player is marked as the one a ramp drives while this lives: the crossfader law,
// which a control handled in the ramp's ticks runs (a MIDI master volume or level control),
// then leaves its volume to the ramp rather than take turns with it at the player.
class RampDrives {
  public:
    RampDrives(std::int64_t& marked, std::int64_t index) : marked_(marked), before_(marked) {
        marked_ = index;
    }
    ~RampDrives() { marked_ = before_; }
    RampDrives(const RampDrives&) = delete;
    RampDrives& operator=(const RampDrives&) = delete;

  private:
    std::int64_t& marked_;
    std::int64_t before_;
};

// One step of a ramp: the main loop keeps playback served while the ramp runs. The clock,
// not a count of steps, fixes the ramp's length, so the steps follow each other at once.
void rampStep(form1& w) { w.mainloop(); }

// The deck on air moved by `seconds` and playing on from there: forward stops 2 s before the
// end, back stops at the start and takes the cue-in mark along.
void stepCurrentDeck(form1& w, double seconds) {
    if (!w.playlistStarted || !w.DeckCurrent || !avengine::exists()) return;
    showOnAirPlaying(true);
    AVEngine& engine = avengine::host();
    const std::int64_t n = w.DeckCurrent->Channel;
    MyPlayer* player = engine.player(n);
    if (!player) return;
    double position = player->GetPosition() + seconds;
    if (seconds > 0 && position >= w.DeckCurrent->Length()) position = w.DeckCurrent->Length() - 2;
    if (seconds < 0) {
        if (position < 0) position = 0;
        if (w.cueinticks > position - 1) w.cueinticks = position - 1;
    }
    engine.playAtSample(position, n);
    player->SetRate(rateOf(w, *w.DeckCurrent));
    w.reapplyMasterVolume();
    if (cControllerMini* mini = w.DeckMini()) mini->timerRemainDelay = -1;
    showDeckPlaying(*w.DeckCurrent);
    w.AutoGainMode = w.autoGainOn;
}

}  // namespace

void form1::reapplyMasterVolume() {
    if (volControl_) volControl_->setValue(static_cast<int>(std::trunc(mastervol)), true);
}

void form1::PlayPauseBreak(Controler* given, bool slow) {
    catchAll("form1.PlayPauseBreak", [&] {
        Controler* deck = given ? given : DeckCurrent;
        if (!deck || !avengine::exists()) return;
        const std::int64_t n = deck->Channel;
        if (n < 1 || n > 4) return;
        AVEngine& engine = avengine::host();
        const double r0 = rateOf(*this, *deck);
        double v0 = outvol[std::size_t(n)];
        if (deck->dbRecord() < 1) return;
        // Every volume of the ramp is in proportion to the ramp value: V0 at the deck's rate.
        const auto volumeOf = [&](double r) {
            const double scale = r0 / v0;
            return std::isfinite(scale) && scale > 0 ? std::int64_t(std::trunc(r / scale)) : 0;
        };
        const bool onAir = deck == DeckCurrent;
        // Holding Option inverts the setting for this one action; a video deck never gets it.
        const auto turntable = [&] {
            return platform::HeldKeys::optionKey() == nobreakeffect && !engine.playerHasVideo(n);
        };
        MyPlayer* player = engine.player(n);
        if (!player) return;
        // A command handled in the ramp's ticks (a MIDI Segue or Stop, an event's) that takes
        // the deck meanwhile, by a transition or a fade of its own, ends the ramp there: the
        // later command has the deck, which the ramp would otherwise take turns with at its
        // volume and then pause (after a transition, the track just started on it).
        const std::int64_t record = deck->dbRecord();
        const auto taken = [&] {
            return deck->Channel != n || deck->dbRecord() != record ||
                   fadenow[std::size_t(n)] != 0 || (onAir && deck != DeckCurrent);
        };
        // One step of either ramp at ramp value `value`: the rate too with the turntable
        // effect, the volume in proportion. True when a later command took the deck: the
        // effect's rate is put back to `rate` and the ramp ends.
        const auto rampedTo = [&](double value, bool effect, double rate) {
            if (effect) player->SetRate(value);
            engine.changeVolume(0, volumeOf(value), n);
            rampStep(*this);
            if (!taken()) return false;
            if (effect) player->SetRate(rate);
            return true;
        };
        QElapsedTimer clock;
        if (deck->playbutt && deck->playbutt->value()) {
            if (onAir) showOnAirPlaying(false);
            AutoGainMode = false;
            // A fade running on the deck's output (a fade-in, a fade-out, a talk-over hold)
            // hands the level to the ramp, which falls from the level heard now: left to
            // run, the fade's steps and the ramp's would take turns at the player's volume.
            if (fadenow[std::size_t(n)] != 0) {
                fadenow[std::size_t(n)] = 0;
                v0 = double(player->getVolume());
            }
            const double s = rateOf(*this, *deck);
            const bool effect = turntable();
            const double w = effect || slow ? kPauseLong : kPauseShort;
            clock.start();
            double r = s;
            {
                const RampDrives ramp(pauseRamp, n);
                while (!(r < kPauseEnd)) {
                    r = (w - clock.nsecsElapsed() / 1e9) / w * s;
                    if (r < kPauseFloor) r = kPauseFloor;
                    if (rampedTo(r, effect, s)) return;
                }
            }
            deck->pause_click();
            AutoGainMode = autoGainOn;
            return;
        }
        if (onAir) showOnAirPlaying(true);
        AutoGainMode = false;
        if (deck->studder) deck->studder->stop();
        engine.changeVolume(0, 0, n);
        engine.playAtSample(player->GetPosition(), n);
        clock.start();
        const double l = rateOf(*this, *deck);
        const bool effect = turntable();
        const double d = effect ? kResumeTurntable : kResumeShort;
        // A deck at rate 0 would never reach its rate: the ramp then ends with its length.
        {
            const RampDrives ramp(pauseRamp, n);
            for (double h = 0;
                 !(rateOf(*this, *deck) < h) && clock.nsecsElapsed() / 1e9 < d + 0.1;) {
                h = (clock.nsecsElapsed() / 1e9 + kResumeHeadStart) / d * l;
                if (rampedTo(h, effect, l)) return;
            }
        }
        reapplyMasterVolume();
        player->SetRate(rateOf(*this, *deck));
        showDeckPlaying(*deck);
        AutoGainMode = autoGainOn;
    });
}

void form1::fastforward_click() {
    catchAll("form1.fastforward_click", [&] { stepCurrentDeck(*this, 5); });
}

void form1::rewind_click() {
    catchAll("form1.rewind_click", [&] { stepCurrentDeck(*this, -5); });
}

void form1::playcurend_click() {
    catchAll("form1.playcurend_click", [&] {
        reapplyMasterVolume();
        if (!playlistStarted || !DeckCurrent || !avengine::exists()) return;
        showOnAirPlaying(true);
        AVEngine& engine = avengine::host();
        const std::int64_t n = DeckCurrent->Channel;
        const double segue = DeckCurrent->lengthSegueTime();
        // Past the segue point: the end of the track (the host stops just before it).
        const double target = movieticks > segue ? 99999999.0 : std::max(0.0, segue - 15);
        engine.playAtSample(target, n);
        if (MyPlayer* player = engine.player(n)) player->SetRate(rateOf(*this, *DeckCurrent));
        showDeckPlaying(*DeckCurrent);
        AutoGainMode = autoGainOn;
    });
}

void form1::DeckMiniMouseClick(bool contextual, double clickTicks) {
    catchAll("form1.DeckMiniMouseClick", [&] {
        const bool control = platform::HeldKeys::controlKey();
        if (DeckMini_) DeckMini_->setFocus(Qt::MouseFocusReason);
        Seam<PlaylistPaneHost>::get().refreshButtons();
        if (clickticks::quick(doubleClickTicks, clickTicks) && !control) {
            // A double click, with either button: the track editor on the selection (the
            // playing record). Only Control held keeps a quick second click a menu click.
            Menu::instance().commands().dispatchFor(this, QStringLiteral("TrackEdit"));
            doubleClickTicks -= clickticks::kDoubleClickTicks;
            return;
        }
        doubleClickTicks = clickTicks;
        if (!(contextual || control) || currentSelectedRecord <= 0 || !cLibrary_) return;
        // The track menu without its break and playlist items.
        QMenu menu(this);
        cLibrary_->list()->fillTrackMenu(menu);
        const std::int64_t playing = currentSelectedRecord;
        for (QAction* action : menu.actions()) {
            const QString name = action->objectName();
            action->setVisible(name != QLatin1String("TrackMenuSeparatorInsertBreak") &&
                               name != QLatin1String("TrackInsertBreak") &&
                               name != QLatin1String("TrackRemovefromPlaylist"));
            // The playing track leaves the requests, not the rows the left pane has chosen.
            if (name == QLatin1String("TrackRemovefromRequests")) {
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                menuchoice::onChosen(action, this, [this, playing] {
                    catchAll("form1.TrackRemovefromRequests",
                             [&] { removeTrackFromRequests(playing); });
                });
            }
        }
        menuchoice::exec(menu, QCursor::pos());
    });
}
