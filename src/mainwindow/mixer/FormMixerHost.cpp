/*
 * Answers the mixer's questions and carries out its requests on the main window, its decks, the
 * audio engine and the keyboard and mouse. It stores nothing but the window reference: decks and
 * controls are looked up anew at each call, and the mix state is handed out as addresses of the
 * window's own members, so the mixer works on them in place. A missing deck makes the deck
 * questions answer false or 0 and the deck requests do nothing.
 */
#include "mainwindow/mixer/FormMixerHost.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include "app/App.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_repeat.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "decks/DeckWindow.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/system/HeldKeys.h"
#include "playback/AVEngine.h"
#include "preferences/outputs/SoundCheckSwitch.h"
#include "tools/AppEvents.h"

MixState FormMixerHost::state() {
    form1& w = window_;
    // The addresses are matched to MixState's fields by position alone. The order must follow that
    // struct: swapping two members of the same type would compile and cross their values. They
    // hold only while the window lives.
    return {&w.mixlevel,
            &w.outvolset,
            &w.outvol,
            &w.cuevol,
            &w.fadenow,
            &w.pauseRamp,
            &w.outpitch,
            &w.autoGainLev,
            &w.masterLimit,
            &w.mastervol,
            &w.mastercuevol,
            &w.cueactive,
            &w.splitMixPreviewMode,
            &w.discreteoutput,
            &w.eplay,
            &w.cueNextPostAction,
            &w.segspeed,
            &w.mainloopSegueInProgress,
            &w.playlistStarted};
}

Controler* FormMixerHost::deck(Side side) const {
    // Anything other than Left means the right deck. The result can be null, which the callers
    // test.
    return side == Left ? window_.ControllerLeft : window_.ControllerRight;
}

std::int64_t FormMixerHost::deckChannel(Side side) {
    Controler* d = deck(side);
    return d ? d->Channel : 0;
}

bool FormMixerHost::deckPlaying(Side side) {
    Controler* d = deck(side);
    return d && d->playing;
}

bool FormMixerHost::deckIsNext(Side side) {
    Controler* d = deck(side);
    // The null test does more than guard: with no deck on this side and no next deck, the bare
    // comparison of two null pointers would report a match.
    return d && d == window_.DeckNext;
}

bool FormMixerHost::deckHeardOnAir(Side side) {
    Controler* d = deck(side);
    // deckAudible takes the deck itself rather than a pointer, so a missing deck has to be ruled
    // out first.
    return d && window_.deckAudible(*d);
}

bool FormMixerHost::cueNextIsDirty() { return Seam<DeckWindow>::get().cueNextIsDirty(); }

void FormMixerHost::focusDeck(Side side) {
    Controler* d = deck(side);
    if (d && d->selectionBox) d->selectionBox->setFocus();
}

void FormMixerHost::playDeck(Side side) {
    if (Controler* d = deck(side)) d->play_click();
}

void FormMixerHost::cueDeck(Side side) {
    // Uses the cue button's mouse-down handler, whereas playDeck goes through the play button's
    // click handler.
    if (Controler* d = deck(side)) d->cuebutt_MouseDown();
}

bool FormMixerHost::deckPlayButtonLit(Side side) {
    Controler* d = deck(side);
    // Reads the button's lamp value, which is separate from the playing flag that deckPlaying
    // reports.
    return d && d->playbutt && d->playbutt->value();
}

int FormMixerHost::queuedRows() {
    const PlaylistQueue& queue = window_.playQueue();
    // Counts the rows from the cue offset on: 10 rows with an offset of 3 leave 7.
    return queue.rowCount() - queue.cueOffset();
}

void FormMixerHost::nextsong(bool mixerAdvance, const QDateTime& heardAt) {
    window_.nextsong(mixerAdvance, heardAt);
}

bool FormMixerHost::advanceWaitsForSound(std::function<void()> advance) {
    // Without the playlist commands the answer is false and the callback is neither kept nor run.
    // Otherwise it is moved on, and the caller's function object is not to be used again.
    return window_.playlistCommands_ &&
           window_.playlistCommands_->waitsForSound(TR::TRSegueWaitsForSound(), std::move(advance));
}

MyPlayer* FormMixerHost::player(std::int64_t index) {
    // Asks whether the engine exists before touching it, so a query made too early yields null.
    return avengine::exists() ? avengine::host().player(index) : nullptr;
}

void FormMixerHost::changeVolume(std::int64_t balance, std::int64_t level, std::int64_t index) {
    // Unlike player(), this expects the engine to exist. All three arguments have the same type,
    // so a mix-up of balance, level and index would pass the compiler.
    avengine::host().changeVolume(balance, level, index);
}

bool FormMixerHost::isScriptedPlayer(std::int64_t index) {
    const auto& types = avengine::host().playerType;
    // Both bounds are tested before the cast: an index of -1 would turn into a huge unsigned
    // number, and here it simply gives false.
    return index >= 0 && index < std::int64_t(types.size()) &&
           types[std::size_t(index)] == AVEngine::ASS;
}

bool FormMixerHost::bothDecksUsingSameOutputAndChannel() {
    return encodedecode::BothDecksUsingSameOutputAndChannel();
}

void FormMixerHost::setPreviewVolume(int value) {
    if (ZuKnob* knob = window_.previewVol()) knob->setValue(value);
}

void FormMixerHost::showPreviewVolume(bool visible) {
    // Knob and label are tested separately, so one of them is still switched when the other is
    // missing.
    if (ZuKnob* knob = window_.previewVol()) knob->setVisible(visible);
    if (SkinColor::ZuLabelColor* label = window_.previewVolLabel()) label->setVisible(visible);
}

bool FormMixerHost::autoGain() { return window_.autoGainOn; }

bool FormMixerHost::useSoundCheck() { return SoundCheckSwitch::on(); }

// The choice is stored at once (setting 3037), so that the next start restores it.
void FormMixerHost::setAutoGain(bool on) {
    // The preferences' check box switches it when it exists (its change handling levels the
    // decks again); the window alone keeps the plain switch.
    if (FormOutputs* outputs = window_.outputs(); outputs && outputs->autoGain()) {
        // Qt signals a toggle only when the state really changes, so asking for the state already
        // shown sets off no new handling. The direct writes below are skipped on this path.
        outputs->autoGain()->box()->setChecked(on);
        return;
    }
    window_.autoGainOn = on;
    // The master limit moves with the switch, 325 with automatic gain and 300 without; changing
    // the flag alone would leave the two out of step.
    window_.masterLimit = on ? 325 : 300;
    encodedecode::resWrite(on ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::AutomaticGain, {}, true);
}

void FormMixerHost::sendMidiCode(std::int64_t code, std::int64_t value) {
    // Before the MIDI runtime is made, or after it is gone, the message is dropped.
    if (MidiRuntime* midi = MidiRuntime::current()) midi->ZusendMidiCode(code, value);
}

int FormMixerHost::focusCode() { return window_.ksel; }

std::int64_t FormMixerHost::ticks() { return platform::ticks(); }

bool FormMixerHost::keyDown(MixerKey key) {
    // Indexed by the numeric value of MixerKey without a range check, so the order and number of
    // entries must stay in step with that enumeration.
    static constexpr int keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3,
                                   Qt::Key_A, Qt::Key_Q, Qt::Key_W};
    return platform::HeldKeys::instance().isDown(keys[int(key)]);
}

bool FormMixerHost::optionKey() { return platform::HeldKeys::optionKey(); }

// Other buttons are masked out. Qt updates this state as it processes events, so a loop that waits
// for the release has to keep processing them.
bool FormMixerHost::mouseButtonDown() { return QGuiApplication::mouseButtons() & Qt::LeftButton; }

QPoint FormMixerHost::pointer() { return QCursor::pos(); }

void FormMixerHost::mainloop() { window_.mainloop(); }

bool FormMixerHost::doEventsQuit() {
    // With an application object its answer decides whether to quit. Without one the pending
    // events are still processed, and the answer is always false.
    if (App* app = App::instance()) return app->DoEventsQuit(-1);
    processPendingEvents(-1);
    return false;
}

// The close asked for during the sweep, once it has ended: the window's own close, with its
// question and quit sequence, so that the playlist, the library and the settings are saved.
void FormMixerHost::quitAfterSweep() { window_.quitProgramLater(form1::QuitAsker::Operator); }

void FormMixerHost::flushEvents() { encodedecode::FlushEvents(); }

// A short rest: the sweeps are timed by the clock, and a core is left to the rest.
void FormMixerHost::yieldToOthers() { QThread::msleep(2); }
