#pragma once
// The main window's outputs: the Devices page's output controls and the Playback page's
// timing rows (made here, placed in the preferences window by whoever builds it), the
// player host's view of the outputs, and the following of the system's devices (the sound
// server's events, the kernel's sound devices), which lists the devices again and re-applies
// the outputs. Made once the window has loaded the settings and made its decks.
#include <QPointer>
#include <memory>

#include "mainwindow/outputs/OutputDevicesPage.h"
#include "mainwindow/outputs/OutputHostServices.h"
#include "mainwindow/outputs/OutputRoutingHost.h"
#include "mainwindow/outputs/PlaybackTimingPage.h"
#include "playback/MyCoreAudioListenerMBS.h"

class form1;
class PulseDeviceEvents;

class FormOutputs final : public OutputRoutingHost, public OutputPreferences {
  public:
    explicit FormOutputs(form1& window);
    ~FormOutputs() override;

    // The pages, without a parent until they are placed (their new parent then owns them).
    OutputDevicesPage* devicesPage() const { return devices_; }
    PlaybackTimingPage* playbackPage() const { return playback_; }

    // OutputRoutingHost
    QString nameInUse(Output output) override;
    void setNameInUse(Output output, const QString& name) override;
    QString hotKeysNameInUse() override;
    bool discreteOutput() override;
    bool startingUp() override;
    std::int64_t leftDeckChannel() override;
    std::int64_t rightDeckChannel() override;
    std::int64_t currentDeckChannel() override;
    std::int64_t nextDeckChannel() override;
    std::int64_t previewedDeckChannel() override;
    MyPlayer* player(std::int64_t index) override;
    bool isScriptedPlayer(std::int64_t index) override;
    void reportOutputProblem(const QString& message) override;

    // OutputPreferences (the device-change handler)
    void DeckOutListDevices(Popup popup) override;
    void PlistOutUpdate(bool force) override;
    void CueOutUpdate(bool force) override;
    void HotKeysOutUpdate() override;

  private:
    void followSystemDevices();

    form1& w_;
    QPointer<OutputDevicesPage> devices_;
    QPointer<PlaybackTimingPage> playback_;
    std::unique_ptr<OutputHostServices> services_;
    std::unique_ptr<MyCoreAudioListenerMBS> listener_;
    std::unique_ptr<PulseDeviceEvents> soundServer_;
};
