#pragma once
// The controllers the program drives beside MIDI: the DAC-3, opened by the application
// object at start (ControllerDevices), whose reports run the main window's commands, and the
// feedback every deck sends (DeckControllerSink): MIDI lamps and meters through the selected
// preset's codes, the DAC-3's lights and displays. Installed by the program's main.
#include <functional>
#include <memory>

#include "app/ControllerDevices.h"
#include "app/MidiSettingsWindow.h"
#include "decks/DeckControllerSink.h"
#include "devices/Dac3Controller.h"
#include "devices/Dac3Display.h"
#include "platform/hid/HidDevices.h"

class form1;

class ControllerHardware final : public ControllerDevices,
                                 public DeckControllerSink,
                                 public MidiSettingsWindow {
  public:
    // `window` answers the main window once it exists (null before); `hid` null: hidapi.
    explicit ControllerHardware(std::function<form1*()> window,
                                std::unique_ptr<platform::hid::HidDevices> hid = nullptr);
    ~ControllerHardware() override;

    // App.DAC3OpenDevice: the first HID device whose product holds "DAC-3", connected, its
    // reports armed and its display reset. A device that will not open is reported.
    bool DAC3OpenDevice() override;
    // The joystick is the break triggers' own: what its buttons do needs the main window's
    // playlist, so the window opens it with its break triggers when it opens; nothing is
    // opened here.
    void HIDOpenDevice() override {}
    // The application's close: the DAC-3's display reset, then the device closed.
    void close();
    bool dacON() const { return dac_ != nullptr; }

    // encodedecode.DAC3SendHex.
    void DAC3SendHex(const QString& hex);

    // MidiSettingsWindow: the main window's MIDI mapping window.
    void showDialog() override;

    // DeckControllerSink
    void midiLamp(MidiLamp lamp, bool left, bool on) override;
    void midiMeter(bool left, int value) override;
    void dac3Report(const QString& hex) override { DAC3SendHex(hex); }
    void updateTime(bool left, long long intro, long long minutes, long long seconds,
                    long long hundredths, bool hundredthsValid, bool remaining) override;
    void timeLeft(bool left, long long minutes, long long seconds) override;
    void updatePitch(bool left, double percent) override;
    void updateBPM(bool left, double bpm) override;
    void updatePosition(bool left, double seconds, double length) override;
    void trackName(bool left, const QString& title) override;
    void resetDisplay(bool left) override;

    // The report handler, for tests that play reports without a device.
    Dac3Controller& input() { return *input_; }
    // One input report of the DAC-3, as the device delivers it: a failure ends the report in
    // the catch-all under "DAC3HID.ReceivedData".
    void ReceivedData(const QByteArray& report);

  private:
    class WindowCommands;
    std::function<form1*()> window_;
    std::unique_ptr<platform::hid::HidDevices> hid_;
    std::unique_ptr<platform::hid::HidConnection> dac_;
    std::unique_ptr<WindowCommands> commands_;
    std::unique_ptr<Dac3Controller> input_;
    Dac3Display display_;
};
