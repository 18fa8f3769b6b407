#include "mainwindow/mixer/Mixer.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/Canvas.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuRotaryKnob.h"
#include "core/CatchAll.h"
#include "core/OutputLevel.h"
#include "core/TR.h"
#include "devices/MIDIcc.h"
#include "mainwindow/mixer/CrossfaderLaw.h"
#include "media/levelstrip/WaveViewer.h"
#include "playback/MyPlayer.h"

using ZuButtonMod::ZuButton;

namespace {

template <class Control>
Control* place(QWidget* parent, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setGeometry(left, top, width, height);
    return control;
}

ZuButton* iconButton(QWidget* parent, int left, int top, int width, int height, const char* icon) {
    auto* button = place<ZuButton>(parent, left, top, width, height);
    button->drawCaption = false;
    button->pdf = QString::fromLatin1(icon);
    return button;
}

ZuRotaryKnob* eqKnob(QWidget* parent, int left, int top, QColor knob, QColor border) {
    auto* eq = place<ZuRotaryKnob>(parent, left, top, 30, 30);
    eq->KnobColor = knob;
    eq->KnobBorderColor = border;
    eq->updateValue(eq->InitValue);
    return eq;
}

// The deck's preview lamp code on the controller.
std::int64_t previewLamp(MixerHost::Side side) {
    return side == MixerHost::Left ? MIDIcc::outLeftPreview : MIDIcc::outRightPreview;
}

}  // namespace

Mixer::Mixer(MixerHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    CreateControls();
    openControls();
    connectHandlers();
    Event_Open();
}

Mixer::~Mixer() = default;

void Mixer::adoptWaveViewHost(std::unique_ptr<WaveViewerHost> host) {
    waveViewHost_ = std::move(host);
    for (WaveViewer* strip : waveView_) strip->setHost(waveViewHost_.get());
}

// The controls in their creation order: a later one lies above an earlier one.
void Mixer::CreateControls() {
    mixPreviewButtRight_ = iconButton(this, 225, 11, 35, 35, "iPreview");
    advance_ = iconButton(this, 89, 215, 84, 29, "iSegue");
    advance_->setCaption(TR::TRAdvance());
    advance_->Bold = true;
    advance_->drawCaption = true;
    Canvas8_ = place<Canvas>(this, 44, 147, 175, 45);
    pan_ = place<ZuKnob>(Canvas8_, 1, 0, 173, 44);  // 45, 147 in the mixer
    autocross_ = iconButton(this, 91, 192, 40, 20, "iCrossfade");
    autoslamfade_ = iconButton(this, 51, 192, 40, 20, "iSlamFade");
    autofadecut_ = iconButton(this, 131, 192, 40, 20, "iFadeIn");
    AdvanceFlash_ = new Timer(this);
    AdvanceFlash_->setPeriod(500);
    AdvanceFlash_->setMode(Timer::Off);
    rightOutLevel_ = place<ZuKnob>(this, 232, 53, 21, 98);
    leftOutLevel_ = place<ZuKnob>(this, 10, 53, 21, 98);
    mixPreviewButtLeft_ = iconButton(this, 3, 11, 35, 35, "iPreview");
    autoslamtoggle_ = iconButton(this, 171, 192, 40, 20, "iSlam");
    const QColor black(0x00, 0x00, 0x00), grey(0xB2, 0xB7, 0xC2);
    TrebLeft_ = eqKnob(this, 5, 157, black, grey);
    BassLeft_ = eqKnob(this, 5, 215, black, grey);
    TrebRight_ = eqKnob(this, 228, 157, black, grey);
    BassRight_ = eqKnob(this, 228, 215, black, grey);
    waveView_[0] = place<WaveViewer>(this, 45, 0, 86, 147);
    waveView_[1] = place<WaveViewer>(this, 132, 0, 86, 147);
    const QColor blue(0x3C, 0x3E, 0xBD), pale(0xAE, 0xE8, 0xF6);
    MidLeft_ = eqKnob(this, 5, 186, blue, pale);
    MidRight_ = eqKnob(this, 228, 186, blue, pale);
}

// The controls' own Open handlers: ranges and looks that the designer leaves open.
void Mixer::openControls() {
    advance_->drawIconFlipped = *host_.state().discreteoutput;  // decided once, at creation
    pan_->pdf = QStringLiteral("iCrossfader");
    pan_->mode = 2;  // a click takes hold of the knob without moving it
    pan_->setMaximum(256);
    for (ZuKnob* fader : {rightOutLevel_, leftOutLevel_}) {
        fader->pdf = QStringLiteral("iStop");
        fader->reverse = true;
        fader->hasBorder = true;
        fader->drawGainMeter = true;
        fader->showAutoGain = true;
        fader->showProgress = true;
        fader->setMaximum(512);
    }
    waveView_[1]->drawReverse = true;
}

void Mixer::connectHandlers() {
    connect(pan_, &ZuKnob::ValueChanged, this, &Mixer::pan_ValueChanged);
    connect(leftOutLevel_, &ZuKnob::ValueChanged, this, &Mixer::leftOutLevel_ValueChanged);
    connect(rightOutLevel_, &ZuKnob::ValueChanged, this, &Mixer::rightOutLevel_ValueChanged);
    connect(mixPreviewButtLeft_, &ZuButton::MouseUp, this, &Mixer::mixPreviewButtLeft_MouseUp);
    connect(mixPreviewButtRight_, &ZuButton::MouseUp, this, &Mixer::mixPreviewButtRight_MouseUp);
    connect(advance_, &ZuButton::MouseDown, this,
            [this] { catchAll("Mixer.advance.MouseDown", [this] { Advance_Click(); }); });
    const auto eq = [this](ZuRotaryKnob* knob, const char* name, void (Mixer::*handler)()) {
        connect(knob, &ZuRotaryKnob::Change, this,
                [this, name, handler] { catchAll(name, [&] { (this->*handler)(); }); });
    };
    eq(TrebLeft_, "Mixer.TrebLeft.Change", &Mixer::TrebLeft_Change);
    eq(MidLeft_, "Mixer.MidLeft.Change", &Mixer::MidLeft_Change);
    eq(BassLeft_, "Mixer.BassLeft.Change", &Mixer::BassLeft_Change);
    eq(TrebRight_, "Mixer.TrebRight.Change", &Mixer::TrebRight_Change);
    eq(MidRight_, "Mixer.MidRight.Change", &Mixer::MidRight_Change);
    eq(BassRight_, "Mixer.BassRight.Change", &Mixer::BassRight_Change);
    connect(Canvas8_, &Canvas::Paint, this, [this](QPainter* g) {
        catchAll("Mixer.Canvas8.Paint", [&] { Canvas8_Paint(*g, Canvas8_->size()); });
    });
    connect(AdvanceFlash_, &Timer::Action, this,
            [this] { catchAll("Mixer.AdvanceFlash.Action", [this] { AdvanceFlash_Action(); }); });
    // The knob reports neither wheel nor double click: the mixer watches for them.
    pan_->installEventFilter(this);
    leftOutLevel_->installEventFilter(this);
    rightOutLevel_->installEventFilter(this);
}

void Mixer::Event_Open() {
    catchAll("Mixer.Open", [this] {
        for (ZuButton* fade : {autoslamfade_, autocross_, autofadecut_, autoslamtoggle_})
            fade->setVisible(false);
        advance_->move(advance_->x(), advance_->y() - 10);
    });
}

bool Mixer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pan_ && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // One step per notch, a touchpad's part notches adding up; the crossfader follows
        // the wheel itself.
        const QPoint steps = panWheel_.take(*wheel, wheelsteps::Direction::AsTurned);
        return catchAll(
            "Mixer.pan.MouseWheel", [&] { return pan_MouseWheel(steps.x(), steps.y()); }, true);
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == leftOutLevel_) {
            catchAll("Mixer.leftOutLevel.DoubleClick", [this] { leftOutLevel_DoubleClick(); });
            return true;
        }
        if (watched == rightOutLevel_) {
            catchAll("Mixer.rightOutLevel.DoubleClick", [this] { rightOutLevel_DoubleClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Crossfader and deck output levels ----

void Mixer::pan_ValueChanged() {
    catchAll("Mixer.pan.ValueChanged", [this] {
        const MixState s = host_.state();
        *s.mixlevel = pan_->value();
        const std::int64_t ln = host_.deckChannel(Side::Left);
        const std::int64_t rn = host_.deckChannel(Side::Right);
        if (ln < 1 || rn < 1) return;  // decks without players yet: nothing to apply

        crossfader::Inputs in;
        in.position = *s.mixlevel;
        in.split = *s.splitMixPreviewMode;
        in.cue = *s.cueactive;
        in.leftCued = mixPreviewButtLeft_->value();
        in.cuedOnAir = onAirInHeadphones_ == (in.leftCued ? Side::Left : Side::Right);
        in.discrete = *s.discreteoutput;
        in.leftIsNext = host_.deckIsNext(Side::Left);
        in.leftLevel = s.outvol->at(std::size_t(ln));
        in.rightLevel = s.outvol->at(std::size_t(rn));
        in.leftCueLevel = s.cuevol->at(std::size_t(ln));
        in.rightCueLevel = s.cuevol->at(std::size_t(rn));
        in.leftFading = levelDriven(s, ln);
        if (in.leftFading) in.leftPlayerVolume = playerVolume(ln, in.leftLevel);
        in.rightFading = levelDriven(s, rn);
        if (in.rightFading) in.rightPlayerVolume = playerVolume(rn, in.rightLevel);

        const crossfader::Result mix = crossfader::apply(in);
        showAdvancePrompt(mix.farEnd);
        host_.changeVolume(mix.left.balance, mix.left.level, ln);
        host_.changeVolume(mix.right.balance, mix.right.level, rn);
        if (in.cuedOnAir && !in.split && !in.discrete) {
            if (MyPlayer* cued = host_.player(in.leftCued ? ln : rn))
                cued->setCopyVolume(mix.cueCopyLevel);
        }
    });
}

// A fade of the main loop or a pause's ramp sets the player's volume step by step.
bool Mixer::levelDriven(const MixState& s, std::int64_t index) const {
    return s.fadenow->at(std::size_t(index)) != 0 || *s.pauseRamp == index;
}

int Mixer::playerVolume(std::int64_t index, int otherwise) {
    MyPlayer* player = host_.player(index);
    return player ? int(player->getVolume()) : otherwise;
}

void Mixer::showAdvancePrompt(bool farEnd) {
    if (farEnd) {
        if (AdvanceFlash_->mode() != Timer::Multiple) AdvanceFlash_->setMode(Timer::Multiple);
        return;
    }
    AdvanceFlash_->setMode(Timer::Off);
    if (advance_->value()) advance_->setValue(false);
}

void Mixer::pan_click(bool repaintNow) {
    catchAll("Mixer.pan_click", [&] {
        if (host_.deckChannel(Side::Left) == 0) return;
        const double level = *host_.state().mixlevel;
        const double held = std::isfinite(level) ? std::clamp(std::trunc(level), 0.0, 256.0) : 0;
        // The knob raises ValueChanged on every set, moved or not: the law runs once there.
        pan_->setValue(int(held));
        if (repaintNow) pan_->repaint();
    });
}

bool Mixer::pan_MouseWheel(int deltaX, int /*deltaY*/) {
    if (deltaX != 0) {
        pan_->setValue(std::clamp(pan_->value() + deltaX, 0, 256));
        pan_->repaint();
    }
    return true;
}

void Mixer::leftOutLevel_ValueChanged() {
    catchAll("Mixer.leftOutLevel.ValueChanged",
             [this] { applyLevelFader(Side::Left, *leftOutLevel_); });
}

void Mixer::rightOutLevel_ValueChanged() {
    catchAll("Mixer.rightOutLevel.ValueChanged",
             [this] { applyLevelFader(Side::Right, *rightOutLevel_); });
}

void Mixer::setDeckLevel(bool left, int storedLevel) {
    catchAll(left ? "Mixer.leftOutLevel.ValueChanged" : "Mixer.rightOutLevel.ValueChanged", [&] {
        ZuKnob& fader = left ? *leftOutLevel_ : *rightOutLevel_;
        {
            const QSignalBlocker quiet(&fader);
            fader.setValue(crossfader::faderFromLevel(storedLevel), true);
        }
        applyLevel(left ? Side::Left : Side::Right, storedLevel);
    });
}

void Mixer::applyLevelFader(Side side, ZuKnob& fader) {
    applyLevel(side, crossfader::levelFromFader(fader.value()));
}

void Mixer::applyLevel(Side side, int stored) {
    const std::int64_t n = host_.deckChannel(side);
    if (n < 1) return;
    const MixState s = host_.state();
    s.outvolset->at(std::size_t(n)) = stored;
    s.outvol->at(std::size_t(n)) = outputlevel::effective(
        stored, s.autoGainLev->at(std::size_t(side)), *s.masterLimit, *s.mastervol);
    pan_click(false);
}

void Mixer::leftOutLevel_click() {
    catchAll("Mixer.leftOutLevel_click", [this] { reshowLevelFader(Side::Left, *leftOutLevel_); });
}

void Mixer::rightOutLevel_click() {
    catchAll("Mixer.rightOutLevel_click",
             [this] { reshowLevelFader(Side::Right, *rightOutLevel_); });
}

void Mixer::reshowLevelFader(Side side, ZuKnob& fader) {
    const MixState s = host_.state();
    const std::int64_t n = std::max<std::int64_t>(0, host_.deckChannel(side));
    const int stored = s.outvolset->at(std::size_t(n));
    fader.autoGainOffset = crossfader::autoGainBar(stored, s.autoGainLev->at(std::size_t(side)));
    const QSignalBlocker quiet(&fader);  // moves the fader, changes no volume
    fader.setValue(crossfader::faderFromLevel(stored));
    fader.repaint();
}

void Mixer::rightOutLevel_DoubleClick() { host_.setAutoGain(!host_.autoGain()); }

void Mixer::leftOutLevel_DoubleClick() {
    if (!host_.useSoundCheck()) host_.setAutoGain(!host_.autoGain());
}

// ---- Cue and preview routing ----

ZuButton* Mixer::previewButton(Side side) const {
    return side == Side::Left ? mixPreviewButtLeft_ : mixPreviewButtRight_;
}

void Mixer::mixPreviewButtLeft_MouseUp() {
    catchAll("Mixer.mixPreviewButtLeft.MouseUp", [this] {
        host_.focusDeck(Side::Left);
        mixPreview_click(0, true);
    });
}

void Mixer::mixPreviewButtRight_MouseUp() {
    catchAll("Mixer.mixPreviewButtRight.MouseUp", [this] {
        host_.focusDeck(Side::Right);
        mixPreview_click(1, true);
    });
}

void Mixer::mixPreview_click(int deck, bool interactive) {
    catchAll("Mixer.mixPreview_click", [&] {
        if (deck != 0 && deck != 1)
            throw OutOfBoundsException(QStringLiteral("no deck %1 to preview").arg(deck));
        const Side side = deck == 0 ? Side::Left : Side::Right;
        const Side other = deck == 0 ? Side::Right : Side::Left;
        if (previewButton(other)->value()) mixPreview_click(int(other), true);
        previewButton(side)->setEnabled(true);

        // The deck being cued with the next track is routed once the cueing has finished.
        if (host_.deckIsNext(side) && host_.cueNextIsDirty()) {
            host_.state().cueNextPostAction->insert(
                0, QStringLiteral("mixPreview_click-%1,%2")
                       .arg(deck)
                       .arg(interactive ? QLatin1String("true") : QLatin1String("false")));
            return;
        }
        if (*host_.state().cueactive)
            previewOff(side, interactive);
        else
            previewOn(side, interactive);
    });
}

void Mixer::endPreview() {
    if (*host_.state().cueactive) mixPreview_click(mixPreviewButtLeft_->value() ? 0 : 1, true);
}

void Mixer::lightPreviewButton(Side side, bool lit, bool interactive) {
    ZuButton* button = previewButton(side);
    if (button->value() == lit) return;  // no second lamp message
    button->setValue(lit);
    if (interactive) button->repaint();
    host_.sendMidiCode(previewLamp(side), lit ? MIDIcc::outLightOn : MIDIcc::outLightOff);
}

void Mixer::previewOn(Side side, bool interactive) {
    const MixState s = host_.state();
    host_.setPreviewVolume(*s.mastercuevol);
    if (interactive) host_.showPreviewVolume(true);
    *s.cueactive = true;
    lightPreviewButton(side, true, interactive);
    const std::int64_t n = host_.deckChannel(side);
    if (!*s.discreteoutput && n >= 1) {
        s.cuevol->at(std::size_t(n)) =
            crossfader::cueLevel(*s.mastercuevol, s.outvolset->at(std::size_t(n)));
        // A deck heard on the air is not taken off it to be heard in the headphones, whichever
        // deck holds the next track (a deck started by hand holds it). A deck that waits, or
        // plays where the crossfader keeps it off the air, is heard in the headphones alone.
        onAirInHeadphones_.reset();
        if (host_.deckHeardOnAir(side)) onAirInHeadphones_ = side;
        cueRoute_ = routeFor(side);
        applyRoute(n, cueRoute_);
        pan_click(true);
    }
    if (interactive && !host_.deckPlaying(side)) {
        const bool playlistStarted = *s.playlistStarted;
        host_.playDeck(side);
        // The idle deck plays only to be heard on the cue output: see previewOff.
        startedForPreview_.reset();
        if (host_.deckIsNext(side)) startedForPreview_ = PreviewStart{side, playlistStarted};
    }
}

void Mixer::previewOff(Side side, bool interactive) {
    const MixState s = host_.state();
    // The cue volume controls also serve the preview deck: they stay while it is in use.
    if (*s.eplay == 0 && interactive) host_.showPreviewVolume(false);
    *s.cueactive = false;
    lightPreviewButton(side, false, interactive);
    const std::int64_t n = host_.deckChannel(side);
    onAirInHeadphones_.reset();
    const CueRoute route = std::exchange(cueRoute_, CueRoute::None);
    if (!*s.discreteoutput && n >= 1) {
        undoRoute(n, route);
        pan_click(true);
    }
    // The preferences take the preview off only to put it back after an output change.
    if (!interactive) return;
    const std::optional<PreviewStart> started = std::exchange(startedForPreview_, std::nullopt);
    if (!started || started->side != side || !host_.deckIsNext(side) || !host_.deckPlaying(side))
        return;
    // An idle deck that its preview started goes back to its cue point, so that the segue
    // puts its track on the air from there and not from wherever the preview left it; and
    // the playlist runs as before, for having been heard in the headphones is no start: the
    // Play button starts it rather than stopping it.
    host_.cueDeck(side);
    *s.playlistStarted = started->playlistStarted;
}

void Mixer::outputsChanged() {
    catchAll("Mixer.outputsChanged", [this] {
        const MixState s = host_.state();
        if (!*s.cueactive || *s.discreteoutput) return;
        const Side side = mixPreviewButtLeft_->value() ? Side::Left : Side::Right;
        const std::int64_t n = host_.deckChannel(side);
        if (n < 1) return;
        const CueRoute route = routeFor(side);
        if (route == cueRoute_) {
            // The copy follows the cue output to where it plays now; a deck moved there is
            // told its output with the other players.
            if (route == CueRoute::Copy) copyToCue(n, QStringLiteral("outCue"));
            return;
        }
        undoRoute(n, std::exchange(cueRoute_, route));
        applyRoute(n, route);
        pan_click(true);
    });
}

std::int64_t Mixer::deckOnCueOutput() {
    if (!*host_.state().cueactive || cueRoute_ != CueRoute::Moved) return -1;
    return host_.deckChannel(mixPreviewButtLeft_->value() ? Side::Left : Side::Right);
}

// A shared output parts the cue from the program by side; a deck on the air stays where it
// plays with a copy of its sound on the cue output; any other deck moves there.
Mixer::CueRoute Mixer::routeFor(Side side) {
    if (host_.bothDecksUsingSameOutputAndChannel()) return CueRoute::Split;
    return onAirInHeadphones_ == side ? CueRoute::Copy : CueRoute::Moved;
}

void Mixer::applyRoute(std::int64_t index, CueRoute route) {
    const MixState s = host_.state();
    switch (route) {
        case CueRoute::Split:
            *s.splitMixPreviewMode = true;  // the law puts the cue on the left side
            break;
        case CueRoute::Copy:
            copyToCue(index, QStringLiteral("outCue"));
            break;
        case CueRoute::Moved:
            routePlayer(index, QStringLiteral("outCue"), s.outpitch->at(std::size_t(index)));
            break;
        case CueRoute::None:
            break;
    }
}

// What the route did is undone, whatever the outputs are now: a split ended after the outputs
// were parted would otherwise stay on, and a deck on air be stopped and started to be moved
// where it already plays.
void Mixer::undoRoute(std::int64_t index, CueRoute route) {
    switch (route) {
        case CueRoute::Split:
            *host_.state().splitMixPreviewMode = false;
            break;
        case CueRoute::Copy:
            copyToCue(index, QString());
            break;
        case CueRoute::Moved:
            routePlayer(index, QStringLiteral("outPlay"), std::nullopt);
            break;
        case CueRoute::None:
            break;
    }
}

// Moves a player to an output. A playing player is stopped around the change and started
// again at `rate` (on the way to the cue) or at the rate it had (on the way back, when it is
// first set silent so that nothing is heard on the program output before the law levels
// it). The scripted player changes output while it plays.
void Mixer::routePlayer(std::int64_t index, const QString& role, std::optional<double> rate) {
    MyPlayer* player = host_.player(index);
    if (!player) return;
    const bool restart = !host_.isScriptedPlayer(index);
    bool wasPlaying = false;
    if (restart) {
        wasPlaying = player->isPlaying();
        if (!rate) rate = player->GetRate();
        player->Stop();
    }
    if (role == QLatin1String("outPlay")) host_.changeVolume(0, 0, index);
    player->SetOutput(role, 0);
    if (restart && wasPlaying) {
        player->Play();
        player->SetRate(*rate);
    }
}

// The copy goes where the cue output plays; the player itself plays on where it plays. An
// engine that cannot play on two outputs leaves the deck on the air alone.
void Mixer::copyToCue(std::int64_t index, const QString& role) {
    if (MyPlayer* player = host_.player(index)) player->SetCopyOutput(role, 0);
}
