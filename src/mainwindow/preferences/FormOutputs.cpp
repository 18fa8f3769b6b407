#include "mainwindow/preferences/FormOutputs.h"

#include <QCheckBox>
#include <QTimer>

#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/onair/DeckOutput.h"
#include "mainwindow/preferences/FormAutoGain.h"
#include "mainwindow/preferences/FormDiscreteOutput.h"
#include "mainwindow/preferences/FormTrackTimes.h"
#include "platform/audio/AudioDeviceWatcher.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioOutputWatch.h"
#include "platform/audio/MicDeviceSource.h"
#include "platform/audio/PulseDeviceEvents.h"
#include "platform/system/UsbDeviceMonitor.h"
#include "playback/AVEngine.h"
#include "preferences/outputs/DiscreteOutputSwitch.h"
#include "preferences/outputs/GlobalTrackTimesRows.h"
#include "preferences/outputs/MicChoices.h"
#include "preferences/outputs/MicRecord.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "preferences/outputs/PlaybackTimingPage.h"

FormOutputs::FormOutputs(form1& window) : w_(window) {
    // The microphone's devices come from the sound server (none headless); listed by the
    // Devices page as it is made, and again when the server's lists come after that.
    if (qEnvironmentVariable("KELVARA_AUDIO") != QLatin1String("null"))
        soundServer_ = std::make_unique<PulseDeviceEvents>();
    micDevices_ = std::make_unique<PulseMicDevices>(soundServer_.get());
    Seam<MicDeviceSource>::install(micDevices_.get());
    devices_ = new OutputDevicesPage(*this);
    playback_ = new PlaybackTimingPage(
        {w_.segspeed, w_.globalfadein, w_.autotrim, w_.micatten, w_.fadeinmark});
    services_ = std::make_unique<FormEngineServices>(w_, *this, *devices_);
    Seam<AVEngineServices>::install(services_.get());
    Seam<OutputPagesSource>::install(this);
    // The Playback page takes the window's values when it is shown (its load).
    devices_->load();
    // The discrete-output mode once the outputs are listed: it needs to know whether they
    // differ.
    discrete_ = std::make_unique<FormDiscreteOutput>(w_, *this);
    discreteSwitch_ = new DiscreteOutputSwitch(*devices_, *discrete_);
    catchAll("form1.getGoing", [this] { discreteSwitch_->restoreAtStartUp(); });
    // The global track times, restored through their controls.
    trackTimesHost_ = std::make_unique<FormTrackTimes>(w_);
    trackTimes_ = new GlobalTrackTimesRows(*trackTimesHost_);
    playback_->place(trackTimes_, GlobalTrackTimesRows::kFrame);
    catchAll("form1.getGoing", [this] { trackTimes_->restore(); });
    // Automatic gain, restored through its check box, with Sound Check under it.
    autoGainHost_ = std::make_unique<FormAutoGain>(w_);
    autoGain_ = new AutoGainSwitch(*autoGainHost_, *playback_);
    soundCheck_ = new SoundCheckSwitch(*autoGainHost_, *playback_);
    autoGainHost_->setSwitches(autoGain_, soundCheck_);
    playback_->place(autoGain_->box(), {157, 317, 257, 20});
    playback_->place(soundCheck_->box(), {157, 345, 257, 20});
    // Sound Check first, then automatic gain: both stored on, the gain switches it off.
    catchAll("zaRorur.UseSoundCheck.Open", [this] { soundCheck_->restore(); });
    catchAll("form1.getGoing", [this] { autoGain_->restore(); });
    followSystemDevices();
}

FormOutputs::~FormOutputs() {
    Seam<platform::UsbDeviceMonitor>::get().stop();
    if (&Seam<MicDeviceSource>::get() == micDevices_.get()) Seam<MicDeviceSource>::install(nullptr);
    outputWatch_.reset();
    if (soundServer_) AudioEngine::instance().setServerAnswers({});
    soundServer_.reset();
    listener_.reset();
    // The switch goes with its page; it must not outlive the host it calls.
    delete discreteSwitch_.data();
    delete trackTimes_.data();
    if (autoGain_) delete autoGain_->box()->parentWidget();
    if (&Seam<AVEngineServices>::get() == services_.get()) Seam<AVEngineServices>::install(nullptr);
    if (&Seam<OutputPagesSource>::get() == this) Seam<OutputPagesSource>::install(nullptr);
    // Pages never placed are still ours.
    if (devices_ && !devices_->parent()) delete devices_.data();
    if (playback_ && !playback_->parent()) delete playback_.data();
}

// Headless (the null audio device) nothing comes or goes. Otherwise the sound server's
// events tell of its devices, the kernel's sound devices of cards the server does not own.
void FormOutputs::followSystemDevices() {
    usbSettle_.setSingleShot(true);
    usbSettle_.setInterval(kUsbSettleMs);
    QObject::connect(&usbSettle_, &QTimer::timeout,
                     [this] { catchAll("zaRorur.UpdateUSBDevice", [this] { usbPass(); }); });
    Seam<platform::UsbDeviceMonitor>::get().start(
        [this](bool added, const std::optional<QString>& product) {
            // A device event without properties names nothing to refresh.
            if (!product) return;
            catchAll("App.UnhandledException", [&] { UpdateUSBDevice(added, *product, false); });
        });
    if (qEnvironmentVariable("KELVARA_AUDIO") == QLatin1String("null")) return;
    listener_ = std::make_unique<MyCoreAudioListenerMBS>(*this);
    QObject::connect(soundServer_.get(), &PulseDeviceEvents::listsCame, listener_.get(), [this] {
        catchAll("zaRorur.MicInOutListDevices", [this] {
            if (devices_) devices_->mic().listsCame();
        });
    });
    // Lists that came before this connection are taken up now.
    if (soundServer_->hasLists() && devices_) devices_->mic().listsCame();
    QObject::connect(soundServer_.get(), &PulseDeviceEvents::changed, listener_.get(), [this] {
        catchAll("App.UnhandledException", [this] { listener_->Event_Changed(); });
        catchAll("zaRorur.UpdateUSBDevice", [this] {
            if (devices_) devices_->mic().devicesChanged();
        });
    });
    followOutputStreams();
}

bool FormOutputs::soundServerRanSince(std::chrono::steady_clock::time_point moment) const {
    // A server that is gone runs nothing that could hold the moment up; one whose handshake is
    // under way has run since only by its answers.
    return !soundServer_ || (!soundServer_->connected() && !soundServer_->connecting()) ||
           soundServer_->answeredSince(moment);
}

bool FormOutputs::soundServerAnswers() const {
    return !soundServer_ ||
           soundServer_->answersWithin(std::chrono::milliseconds(PulseDeviceEvents::kStillAfterMs));
}

bool FormOutputs::soundServerAnswersFor(const form1& window) {
    const FormOutputs* outputs = window.outputs();
    return !outputs || outputs->soundServerAnswers();
}

// An output whose stream ended (the sound server went) is opened again as soon as it will
// open, the decks playing on from where they stood; the operator is told once it has not come
// back at once, and again when it has. The server's return is taken as a device that comes
// back is: the outputs open again at once and are routed again, a stream played through
// libvlc is opened again, and the microphone's loopback, which went with the server, is
// loaded again while the microphone is on. An output that stands still (the sound server is
// held up) is waited for: the decks stand, and play on from there once it takes sound again.
// The server's own silence counts as such an output, engine stream or not: what plays through
// it in libvlc and in the outside players is held by the player host until it answers again.
void FormOutputs::followOutputStreams() {
    outputWatch_ = std::make_unique<AudioOutputWatch>(
        [] { return avengine::exists() && avengine::host().outputLostElsewhere(); });
    PulseDeviceEvents* server = soundServer_.get();
    outputWatch_->setStalledElsewhere([server] { return server->standsStill(); });
    // A device stream opened on a server held up would hold the window until it answers: the
    // deck being cued meanwhile waits for its output instead, and is put on it once it answers.
    AudioEngine::instance().setServerAnswers([server] {
        return server->answersWithin(std::chrono::milliseconds(PulseDeviceEvents::kStillAfterMs));
    });
    QObject::connect(server, &PulseDeviceEvents::stillness, listener_.get(), [](bool still) {
        catchAll("AVEngine.soundServerStandsStill", [&] {
            if (avengine::exists()) avengine::host().soundServerStandsStill(still);
        });
    });
    // An output that ended and one that stands still are told alike, each in its own words.
    QObject::connect(outputWatch_.get(), &AudioOutputWatch::lost, outputWatch_.get(), [] {
        catchAll("FormOutputs.outputLost", [] { onair::tellOfOutput(TR::TROutputStopped()); });
    });
    QObject::connect(outputWatch_.get(), &AudioOutputWatch::stalled, outputWatch_.get(), [] {
        catchAll("FormOutputs.outputStalled", [] { onair::tellOfOutput(TR::TROutputStalled()); });
    });
    QObject::connect(outputWatch_.get(), &AudioOutputWatch::back, outputWatch_.get(), [] {
        catchAll("FormOutputs.outputBack", [] {
            const QString told = TR::TROutputBack();
            qCWarning(lcAudio, "%s", qUtf8Printable(told));
            Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(told);
        });
    });
    QObject::connect(soundServer_.get(), &PulseDeviceEvents::gone, listener_.get(), [] {
        catchAll("AVEngine.soundServerGone", [] {
            if (avengine::exists()) avengine::host().soundServerGone(true);
        });
    });
    QObject::connect(soundServer_.get(), &PulseDeviceEvents::returned, listener_.get(), [this] {
        catchAll("App.UnhandledException", [this] {
            outputWatch_->look();
            listener_->Event_Changed();
        });
        catchAll("AVEngine.soundServerGone", [] {
            if (avengine::exists()) avengine::host().soundServerGone(false);
        });
        catchAll("zaRorur.UpdateUSBDevice", [this] {
            if (devices_) devices_->mic().devicesChanged();
        });
        catchAll("MicRecord.SoundServerReturned",
                 [] { MicRecord::instance().SoundServerReturned(); });
    });
}

void FormOutputs::UpdateUSBDevice(bool, const QString&, bool) {
    if (encodedecode::startingup()) return;
    usbSettle_.start();
}

// Every selection is listed again: one whose device came back takes it up, one whose device
// went falls back as the lists decide.
void FormOutputs::usbPass() {
    ++usbPasses_;
    if (listener_) listener_->Event_Changed();
    if (devices_) devices_->mic().hotPlugPass();
}

QString FormOutputs::nameInUse(Output output) {
    return output == Output::Playlist ? w_.outprogram : w_.outcue;
}

void FormOutputs::setNameInUse(Output output, const QString& name) {
    (output == Output::Playlist ? w_.outprogram : w_.outcue) = name;
}

QString FormOutputs::hotKeysNameInUse() { return w_.outHotKeys; }
void FormOutputs::setHotKeysNameInUse(const QString& name) { w_.outHotKeys = name; }
QString FormOutputs::micNameInUse(bool input) {
    return input ? w_.MicPlayThruInput : w_.MicPlayThruOutput;
}
void FormOutputs::setMicNameInUse(bool input, const QString& name) {
    (input ? w_.MicPlayThruInput : w_.MicPlayThruOutput) = name;
}
bool FormOutputs::discreteOutput() { return w_.discreteoutput; }
bool FormOutputs::startingUp() { return encodedecode::startingup(); }
std::int64_t FormOutputs::leftDeckChannel() {
    return w_.ControllerLeft ? w_.ControllerLeft->Channel : 0;
}
std::int64_t FormOutputs::rightDeckChannel() {
    return w_.ControllerRight ? w_.ControllerRight->Channel : 0;
}

std::int64_t FormOutputs::currentDeckChannel() {
    return w_.DeckCurrent ? w_.DeckCurrent->Channel : -1;
}
std::int64_t FormOutputs::nextDeckChannel() { return w_.DeckNext ? w_.DeckNext->Channel : -1; }

std::int64_t FormOutputs::previewedDeckChannel() {
    return w_.mixerWin ? w_.mixerWin->deckOnCueOutput() : -1;
}

// Once the choice's handling has finished and left the outputs as they stay: a channel pair
// refitted to the new device is applied by an update nested in the first.
void FormOutputs::headphonesFollowOutputs() {
    if (Mixer* mixer = w_.mixerWin)
        QTimer::singleShot(0, mixer, [mixer] { mixer->outputsChanged(); });
}

MyPlayer* FormOutputs::player(std::int64_t index) {
    return avengine::exists() ? avengine::host().player(index) : nullptr;
}

bool FormOutputs::isScriptedPlayer(std::int64_t index) {
    if (!avengine::exists()) return false;
    const auto& types = avengine::host().playerType;
    return index >= 0 && index < std::int64_t(types.size()) &&
           types[std::size_t(index)] == AVEngine::ASS;
}

// Said after the handling that found it has finished: the device event or the opening goes
// on, and the deck plays on the output named in the message meanwhile.
void FormOutputs::reportOutputProblem(const QString& message) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(message);
    QTimer::singleShot(0, devices_.data(), [message] {
        catchAll("zaRorur.DeckOutListDevices",
                 [&] { Seam<encodedecode::AlertService>::get().dialog(message); });
    });
}

void FormOutputs::DeckOutListDevices(Popup popup) {
    if (devices_)
        devices_->DeckOutListDevices(popup == Popup::PlaylistOutput
                                         ? OutputDevicesPage::Popup::Playlist
                                         : OutputDevicesPage::Popup::Preview);
}
void FormOutputs::PlistOutUpdate(bool force) {
    if (devices_) devices_->PlistOutUpdate(force);
}
void FormOutputs::CueOutUpdate(bool force) {
    if (devices_) devices_->CueOutUpdate(force);
}
// The device rows have just been listed again for the playlist output: the hot keys' list
// follows them, so that its rows name the same devices, and the sound effects are told
// their output again.
void FormOutputs::HotKeysOutUpdate() {
    if (!devices_) return;
    devices_->DeckOutListDevices(OutputDevicesPage::Popup::HotKeys);
    devices_->HotKeysOutUpdate(true);
}
