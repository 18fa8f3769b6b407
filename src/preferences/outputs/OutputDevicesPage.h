#pragma once
// The output controls of the preferences' Devices page: the playlist output (the decks) and
// the preview output, each a device and a channel pair, and the hot keys output's device
// list. Every list rebuild selects the stored choice again, else the device in use, else
// the system's default output, and applies it; only the operator's own choices are stored
// (a pop-up's `activated`), so a device that is gone keeps its stored choice and is taken
// again once it is back. The players are told through OutputRerouting. While the two
// outputs are one device and channel pair, a line says that previews are heard on air.
#include <QString>
#include <QWidget>
#include <array>

class QPushButton;

#include "preferences/outputs/OutputDeviceRows.h"
#include "preferences/outputs/OutputRoutingHost.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class DevicePopup;
class MicChoices;

class OutputDevicesPage : public QWidget {
    Q_OBJECT
  public:
    using Output = OutputRoutingHost::Output;
    enum class Popup { Playlist, Preview, HotKeys };

    explicit OutputDevicesPage(OutputRoutingHost& host, QWidget* parent = nullptr);

    // The pop-ups' Open handling: lists the devices into the three pop-ups and applies the
    // playlist and preview choices.
    void load();

    // Rebuilds one device pop-up and the device lists, and selects its choice again.
    void DeckOutListDevices(Popup popup);
    // Fits an output's channel pairs to its selected device.
    void listChannels(Output output);
    // Applies an output's selection: with force false only when it differs from the one in
    // use.
    void PlistOutUpdate(bool force) { outputUpdate(Output::Playlist, force); }
    void CueOutUpdate(bool force) { outputUpdate(Output::Preview, force); }
    // Applies the hot keys' row to the sound-effects player (player 6, role "outHot"): with
    // force false only when its text differs from the one in use.
    void HotKeysOutUpdate(bool force);

    // The "MIDI Settings..." button: the preferences window gives way to the MIDI mapping
    // window and comes back when that is left.
    void MIDIeditcodes_Action();
    QPushButton* midiButton() const { return MIDIeditcodes_; }
    MicChoices& mic() const { return *mic_; }

    // The devices the playlist, preview and hot keys outputs are set to, as stored (the
    // operator's choices, kept while a device is missing).
    static QStringList storedDevices();

    // The devices of the last rebuild (the rows without the hot keys' two leading rows).
    const outputdevices::DeviceRows& devices() const { return devices_; }
    // Selected rows (-1: none).
    int selectedRow(Popup popup) const;
    int selectedChannelRow(Output output) const;

    QComboBox* devicePopup(Popup popup) const;
    QComboBox* channelPopup(Output output) const;

    // The "Discrete Output Mode" check box (`dout`), switched by DiscreteOutputSwitch.
    QCheckBox* discreteBox() const { return dout_; }
    // The two outputs' captions: the decks' own outputs in discrete mode, else the playlist
    // and preview outputs.
    void setDiscreteLabels(bool discrete);
    QString caption(Output output) const;
    // The line that tells the operator the preview is heard on air: shown while the two
    // outputs are one device and one channel pair.
    QLabel* sharedOutputNote() const { return sharedOutputNote_; }

  private:
    struct Side {
        DevicePopup* device = nullptr;
        QComboBox* channel = nullptr;
        QLabel* caption = nullptr;
        int lastAppliedChannel = 0;
        QString missingNoted;  // the missing device and where it plays instead, last said
    };
    Side& side(Output output) { return sides_[std::size_t(output)]; }
    const Side& side(Output output) const { return sides_[std::size_t(output)]; }

    void build();
    void wire(Output output);
    void outputUpdate(Output output, bool force);
    void restoreChannelRow(Output output);
    void openChannels(Output output);
    // Refills the channel pop-up for the selected device without applying; true when the
    // selected pair changed.
    bool fitChannels(Output output);
    void noteMissingDevice(Output output, const QString& stored, const outputdevices::Choice& c);
    // The operator's choices.
    void hotKeysChosen();
    void deviceChosen(Output output);
    void channelChosen(Output output);
    void channelChanged(Output output);
    void showSharedOutputNote();

    OutputRoutingHost& host_;
    std::array<Side, 2> sides_;
    DevicePopup* hotkeyOutPop_ = nullptr;
    QCheckBox* dout_ = nullptr;
    QPushButton* MIDIeditcodes_ = nullptr;
    QLabel* sharedOutputNote_ = nullptr;
    MicChoices* mic_ = nullptr;
    outputdevices::DeviceRows devices_;
};
