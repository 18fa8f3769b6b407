/*
 * Connects DJ hardware with the main window in both directions. Input reports from a DAC-3 go
 * through ReceivedData to the Dac3Controller, which calls WindowCommands, and that acts on the
 * window, a deck or the mixer. In the other direction, deck times, pitch, tempo, position and
 * lamps go out to the DAC-3 display, the DN-HC4500 or the MIDI runtime, whichever of them the call
 * serves and is present. DAC3OpenDevice must succeed before anything reaches the DAC-3, and close
 * ends that.
 */
#include "mainwindow/devices/ControllerHardware.h"

#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/hid/HidApiDevices.h"

// The DAC-3's commands on the main window, its decks and its mixer. Before the main window
// exists nothing happens.
class ControllerHardware::WindowCommands final : public Dac3Commands {
  public:
    WindowCommands(ControllerHardware& hardware) : hw_(hardware) {}

    // The hex text takes the same route as other display output, so it is dropped while no device
    // is open.
    void lamp(const char* hex) override { hw_.DAC3SendHex(QString::fromLatin1(hex)); }
    bool mixerShown() override {
        // The window is asked for anew on each command instead of being kept, because this object
        // can exist before the window does.
        form1* w = hw_.window_();
        return w && w->mixerButt() && w->mixerButt()->value();
    }
    void mixerAdvance() override {
        if (form1* w = hw_.window_(); w && w->mixerWin) w->mixerWin->Advance_Click();
    }
    void segue() override {
        if (form1* w = hw_.window_()) w->segway_click();
    }
    void setRate(Deck d, double rate) override {
        form1* w = hw_.window_();
        Controler* c = deck(d);
        // The channel is used as an index into outpitch, so a deck with a negative channel or one
        // past the end is ignored.
        if (!w || !c || c->Channel < 0 || c->Channel >= std::int64_t(w->outpitch.size())) return;
        // The new rate is stored first, so that it is in place when pitchBar_click runs.
        w->outpitch[std::size_t(c->Channel)] = rate;
        c->pitchBar_click();
    }
    bool playing(Deck d) override { return deck(d) && deck(d)->playing; }
    void scrub(Deck d, double milliseconds) override {
        form1* w = hw_.window_();
        if (!w || !w->mixerWin) return;
        // The mixer numbers its wave views 0 for left and 1 for right.
        if (WaveViewer* strip = w->mixerWin->waveView(d == Deck::Left ? 0 : 1))
            strip->Scrub(milliseconds);
    }
    bool isNextDeck(Deck d) override {
        form1* w = hw_.window_();
        // The deck itself must exist, otherwise a missing deck would equal an unset DeckNext and
        // count as next.
        return w && deck(d) && deck(d) == w->DeckNext;
    }
    int ksel() override { return hw_.window_() ? hw_.window_()->ksel : 0; }
    void moveSelectedToTop() override {
        if (form1* w = hw_.window_(); w && w->cPlaylist()) w->cPlaylist()->moveup_click(true, true);
    }
    void insertSelectedAfterCue() override {
        form1* w = hw_.window_();
        if (!w) return;
        // The playlist's first row after the cue, scrolled to the top, takes the insert.
        if (w->cPlaylist() && w->cPlaylist()->list()) {
            ZuList* playlist = w->cPlaylist()->list();
            playlist->listIndex(false, 1);
            playlist->ScrollPosition = 0;
        }
        // The insert is requested even without a playlist pane; only the row selection depends on
        // it.
        w->insert_click(false);
    }
    void showBpmOrPitch(Deck d) override {
        if (Controler* c = deck(d)) {
            // Tempo and pitch are both refreshed, so the call needs no knowledge of which one is
            // now to be shown.
            c->updateBPMDisplay();
            c->pitchBar_click();
        }
    }
    void swapTimeDisplay(Deck d) override {
        if (Controler* c = deck(d)) c->swapTimeDisplay();
    }
    void requestNote() override {
        if (form1* w = hw_.window_()) w->note_Click(false, false);
    }
    void pitchReset(Deck d) override {
        if (Controler* c = deck(d)) c->default_click(false);
    }
    void pitchLock(Deck d) override {
        if (Controler* c = deck(d)) c->pitchLockToggle();
    }
    void bpmMatch(Deck d) override {
        if (Controler* c = deck(d)) c->matchbpm_click();
    }
    void bend(Deck d, bool up) override {
        Controler* c = deck(d);
        if (!c) return;
        // The hardware gives only a direction; the amount is fixed at 0.02 both ways, and
        // bendReturn undoes it.
        if (up)
            c->bump_click(true, 0.02);
        else
            c->dip_click(true, 0.02);
    }
    void bendReturn(Deck d) override {
        if (Controler* c = deck(d)) c->bumpDipReturn();
    }
    void cueMemory(Deck d, int index) override {
        if (Controler* c = deck(d)) c->loc_click(index);
    }
    void loopIn(Deck d) override {
        if (Controler* c = deck(d)) c->LoopInMark();
    }
    void loopOut(Deck d) override {
        if (Controler* c = deck(d)) c->LoopOutMark();
    }
    void loopExit(Deck d) override {
        if (Controler* c = deck(d)) c->LoopExit();
    }
    void autoSegue() override {
        if (form1* w = hw_.window_()) w->autoseg_click();
    }
    void skip(Deck d, double seconds) override {
        if (Controler* c = deck(d)) c->setPosition(seconds);
    }
    void mixPreview(int side) override {
        if (form1* w = hw_.window_(); w && w->mixerWin) w->mixerWin->mixPreview_click(side, true);
    }
    void cue(Deck d) override {
        if (Controler* c = deck(d)) c->cueByOperator();
    }
    // The cue button is tested separately because a deck may exist without one; that counts as
    // off.
    bool cueOn(Deck d) override { return deck(d) && deck(d)->cuebutt && deck(d)->cuebutt->value(); }
    void play(Deck d) override {
        if (Controler* c = deck(d)) c->play_click();
    }
    void pause(Deck d) override {
        if (Controler* c = deck(d)) c->pause_click();
    }

  private:
    // Null when there is no window or the window has no such deck, which is why the commands above
    // test the result.
    Controler* deck(Deck d) {
        form1* w = hw_.window_();
        if (!w) return nullptr;
        return d == Deck::Left ? w->ControllerLeft : w->ControllerRight;
    }
    ControllerHardware& hw_;
};

// The input controller is given a reference to the commands object, so that object has to exist
// first and outlive it. The display writes through a callback that checks the device on each
// report, so display calls made with no device open are discarded.
ControllerHardware::ControllerHardware(std::function<form1*()> window,
                                       std::unique_ptr<platform::hid::HidDevices> hid)
    : window_(std::move(window)),
      hid_(std::move(hid)),
      commands_(std::make_unique<WindowCommands>(*this)),
      input_(std::make_unique<Dac3Controller>(*commands_, &platform::ticks)),
      display_([this](const QByteArray& report) {
          if (dac_) dac_->write(report);
      }) {}

ControllerHardware::~ControllerHardware() = default;

bool ControllerHardware::DAC3OpenDevice() {
    return catchAll("App.DAC3OpenDevice", [this] {
        // A HID backend passed to the constructor is kept; the real one is created only when none
        // was given, on the first attempt to open.
        if (!hid_) hid_ = std::make_unique<platform::hid::HidApiDevices>();
        const std::vector<platform::hid::DeviceInfo> devices = hid_->enumerate();
        const platform::hid::DeviceInfo* found =
            platform::hid::firstWithProduct(devices, QStringLiteral("DAC-3"));
        // No DAC-3 attached is an ordinary case and returns false silently; only a device that is
        // found but cannot be opened brings up the dialog.
        if (found == nullptr) return false;
        dac_ = hid_->open(*found);
        if (!dac_) {
            Seam<encodedecode::AlertService>::get().dialog(
                QStringLiteral("Failed to connect to DAC-3 USB Device."));
            return false;
        }
        // The report handler is in place before the display is reset, so input arriving from then
        // on has somewhere to go.
        dac_->setReportHandler([this](const QByteArray& report) { ReceivedData(report); });
        display_.ResetDisplay();
        return true;
    });
}

void ControllerHardware::ReceivedData(const QByteArray& report) {
    // Reports pass through catchAll because they come in as a callback from the device, where no
    // caller in this class could deal with an exception.
    catchAll("DAC3HID.ReceivedData", [&] { input_->ReceivedData(report); });
}

void ControllerHardware::close() {
    // With no device open there is nothing to do, so a second close is harmless.
    if (!dac_) return;
    // The display is reset while the device is still open, since the reset is itself written
    // through dac_.
    catchAll("DAC3HID.ResetDisplay", [this] { display_.ResetDisplay(); });
    dac_->close();
    // Clearing the pointer is what stops later output: the display callback and the update methods
    // test it before they write.
    dac_.reset();
}

void ControllerHardware::showDialog() {
    MidiRuntime* midi = MidiRuntime::current();
    form1* w = window_();
    if (!midi || !w) return;
    // The dialog is told where the library and playlist area begins, or 0 when that canvas does
    // not exist.
    const int areaTop = w->MasterLibPlayCanvas() ? w->MasterLibPlayCanvas()->y() : 0;
    midi->mapping().showDialog(w, areaTop);
}

void ControllerHardware::DAC3SendHex(const QString& hex) {
    if (dac_) catchAll("encodedecode.DAC3SendHex", [&] { display_.SendHex(hex); });
}

void ControllerHardware::midiLamp(MidiLamp lamp, bool left, bool on) {
    MidiRuntime* midi = MidiRuntime::current();
    if (!midi) return;
    std::int64_t code = 0;
    // Lamp and side together choose the code, and the on or off value is sent with it: PlayPause
    // with left true and on false sends outLeftPlayPause with outLightOff. Blinking has a code of
    // its own and is not a third value of the play/pause lamp.
    switch (lamp) {
        case MidiLamp::VUMeter:
            code = left ? MIDIcc::outLeftVUMeter : MIDIcc::outRightVUMeter;
            break;
        case MidiLamp::PlayPause:
            code = left ? MIDIcc::outLeftPlayPause : MIDIcc::outRightPlayPause;
            break;
        case MidiLamp::PlayPauseBlink:
            code = left ? MIDIcc::outLeftPlayPauseBlink : MIDIcc::outRightPlayPauseBlink;
            break;
        case MidiLamp::Cue:
            code = left ? MIDIcc::outLeftCue : MIDIcc::outRightCue;
            break;
        case MidiLamp::PitchLock:
            code = left ? MIDIcc::outLeftPitchLock : MIDIcc::outRightPitchLock;
            break;
    }
    midi->ZusendMidiCode(code, on ? MIDIcc::outLightOn : MIDIcc::outLightOff);
}

void ControllerHardware::midiMeter(bool left, int value) {
    // The meter uses the same codes as the VUMeter lamp, but sends the level itself in place of
    // the on or off value. A code below 1 is not sent.
    const std::int64_t code = left ? MIDIcc::outLeftVUMeter : MIDIcc::outRightVUMeter;
    if (MidiRuntime* midi = MidiRuntime::current(); midi && code >= 1)
        midi->ZusendMidiCode(code, value);
}

namespace {

// The DN-HC4500's displays, while one was found at start-up.
DenonHC4500* denonDisplay() {
    MidiRuntime* midi = MidiRuntime::current();
    // Callers fetch this pointer for each update and do not store it, so they follow the MIDI
    // runtime as it comes and goes.
    return midi && midi->denonHC4500() ? &midi->denonDisplay() : nullptr;
}

}  // namespace

void ControllerHardware::updateTime(bool left, long long intro, long long minutes,
                                    long long seconds, long long hundredths, bool hundredthsValid,
                                    bool remaining) {
    // Only the DN-HC4500 is served here, with the time just as the deck's label shows it; the
    // DAC-3 gets its time from timeLeft.
    if (DenonHC4500* denon = denonDisplay())
        catchAll("DenonHC4500.UpdateTime", [&] {
            denon->UpdateTime(left, intro, minutes, seconds, hundredths, hundredthsValid,
                              remaining);
        });
}

// The DAC-3 shows the time left whichever label of the deck shows it.
void ControllerHardware::timeLeft(bool left, long long minutes, long long seconds) {
    // The display call takes more than is known here, so the intro is passed as 0, the hundredths
    // as 0 and marked not valid, and the time as remaining: 3 minutes 25 seconds goes out as 0, 3,
    // 25, 0, false, true after the side.
    if (dac_)
        catchAll("DAC3HID.UpdateTime",
                 [&] { display_.UpdateTime(left, 0, minutes, seconds, 0, false, true); });
}

void ControllerHardware::trackName(bool left, const QString& title) {
    if (DenonHC4500* denon = denonDisplay())
        catchAll("DenonHC4500.UpdateTrackName", [&] { denon->UpdateTrackName(left, title); });
}

void ControllerHardware::resetDisplay(bool left) {
    if (DenonHC4500* denon = denonDisplay())
        catchAll("DenonHC4500.ResetDisplay", [&] { denon->ResetDisplay(left); });
}

void ControllerHardware::updatePitch(bool left, double percent) {
    // The input controller holds the choice between tempo and pitch, and the display has its own
    // copy. It is copied before each pitch or tempo update so that the display draws by the
    // current choice.
    display_.showBPM = input_->showBPM;
    if (dac_) catchAll("DAC3HID.UpdatePitch", [&] { display_.UpdatePitch(left, percent); });
    if (DenonHC4500* denon = denonDisplay())
        catchAll("DenonHC4500.UpdatePitch", [&] { denon->UpdatePitch(left, percent); });
}

void ControllerHardware::updateBPM(bool left, double bpm) {
    // Copied here as well, because a tempo update can come without a pitch update before it.
    display_.showBPM = input_->showBPM;
    if (dac_) catchAll("DAC3HID.UpdateBPM", [&] { display_.UpdateBPM(left, bpm); });
    if (DenonHC4500* denon = denonDisplay())
        catchAll("DenonHC4500.UpdateBPM", [&] { denon->UpdateBPM(left, bpm); });
}

void ControllerHardware::updatePosition(bool left, double seconds, double length) {
    // The two devices are written in separate catchAll calls, and either may be absent without
    // affecting the other.
    if (dac_)
        catchAll("DAC3HID.UpdatePosition", [&] { display_.UpdatePosition(left, seconds, length); });
    if (DenonHC4500* denon = denonDisplay())
        catchAll("DenonHC4500.UpdatePosition",
                 [&] { denon->UpdatePosition(left, seconds, length); });
}
