#pragma once
// The main window's outputs: the Devices page's output controls and the Playback page's
// timing rows (made here, placed in the preferences window by whoever builds it), what the
// player host reads of the window (FormEngineServices, installed while this lives), and the
// following of the system's devices (the sound server's events, the kernel's sound devices
// and its USB arrivals and removals), which lists the devices again and re-applies the
// outputs. Made once the window has loaded
// the settings and made its decks.
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>

#include "mainwindow/preferences/FormEngineServices.h"
#include "playback/MyCoreAudioListenerMBS.h"
#include "preferences/OutputPagesPlacement.h"
#include "preferences/outputs/AutoGainSwitch.h"
#include "preferences/outputs/DiscreteOutputSwitch.h"
#include "preferences/outputs/GlobalTrackTimesRows.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "preferences/outputs/OutputRoutingHost.h"
#include "preferences/outputs/PlaybackTimingPage.h"
#include "preferences/outputs/SoundCheckSwitch.h"

class form1;
class AudioOutputWatch;
class PulseDeviceEvents;
class PulseMicDevices;
class FormDiscreteOutput;
class FormTrackTimes;
class FormAutoGain;

class FormOutputs final : public OutputRoutingHost,
                          public OutputPreferences,
                          public OutputPagesSource {
  public:
    explicit FormOutputs(form1& window);
    ~FormOutputs() override;

    // OutputPagesSource: the pages, without a parent until they are placed (their new parent
    // then owns them). Installed while this lives.
    OutputDevicesPage* devicesPage() const override { return devices_; }
    PlaybackTimingPage* playbackPage() const override { return playback_; }
    DiscreteOutputSwitch* discreteSwitch() const { return discreteSwitch_; }
    GlobalTrackTimesRows* trackTimes() const { return trackTimes_; }
    AutoGainSwitch* autoGain() const { return autoGain_; }
    SoundCheckSwitch* soundCheck() const { return soundCheck_; }

    // OutputRoutingHost
    QString nameInUse(Output output) override;
    void setNameInUse(Output output, const QString& name) override;
    QString hotKeysNameInUse() override;
    void setHotKeysNameInUse(const QString& name) override;
    QString micNameInUse(bool input) override;
    void setMicNameInUse(bool input, const QString& name) override;
    bool discreteOutput() override;
    bool startingUp() override;
    std::int64_t leftDeckChannel() override;
    std::int64_t rightDeckChannel() override;
    std::int64_t currentDeckChannel() override;
    std::int64_t nextDeckChannel() override;
    std::int64_t previewedDeckChannel() override;
    void headphonesFollowOutputs() override;
    MyPlayer* player(std::int64_t index) override;
    bool isScriptedPlayer(std::int64_t index) override;
    void reportOutputProblem(const QString& message) override;

    // OutputPreferences (the device-change handler)
    QStringList storedOutputDevices() override { return OutputDevicesPage::storedDevices(); }
    void DeckOutListDevices(Popup popup) override;
    void PlistOutUpdate(bool force) override;
    void CueOutUpdate(bool force) override;
    void HotKeysOutUpdate() override;

    // The sound server ran after `moment`: it answered a question asked later; true while
    // no server is watched, as nothing then holds the sound up.
    bool soundServerRanSince(std::chrono::steady_clock::time_point moment) const;
    // The sound server answers now (asked, and waited for at most the time after which a
    // server that answers nothing is told to stand still); true while no server is watched.
    bool soundServerAnswers() const;
    // The same of the window's outputs; true while the window has none yet.
    static bool soundServerAnswersFor(const form1& window);

    // zaRorur.UpdateUSBDevice: a USB device came (added) or went. Ignored while the program
    // starts; otherwise the outputs and the microphone's devices are listed again and
    // re-applied 4000 ms after the last such event, so that a burst makes one pass.
    void UpdateUSBDevice(bool added, const QString& product, bool fromTimer);
    static constexpr int kUsbSettleMs = 4000;
    bool usbPassPending() const { return usbSettle_.isActive(); }
    int usbPasses() const { return usbPasses_; }

  private:
    void followSystemDevices();
    void followOutputStreams();
    void usbPass();

    form1& w_;
    QPointer<OutputDevicesPage> devices_;
    QPointer<PlaybackTimingPage> playback_;
    std::unique_ptr<FormEngineServices> services_;
    std::unique_ptr<FormDiscreteOutput> discrete_;
    QPointer<DiscreteOutputSwitch> discreteSwitch_;
    std::unique_ptr<FormTrackTimes> trackTimesHost_;
    QPointer<GlobalTrackTimesRows> trackTimes_;
    std::unique_ptr<FormAutoGain> autoGainHost_;
    QPointer<AutoGainSwitch> autoGain_;
    QPointer<SoundCheckSwitch> soundCheck_;
    std::unique_ptr<MyCoreAudioListenerMBS> listener_;
    std::unique_ptr<PulseDeviceEvents> soundServer_;
    std::unique_ptr<AudioOutputWatch> outputWatch_;
    std::unique_ptr<PulseMicDevices> micDevices_;
    QTimer usbSettle_;
    int usbPasses_ = 0;
};
