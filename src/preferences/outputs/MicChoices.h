#pragma once
// The microphone play-through's two pop-ups on the Devices page: the input (`MicInPopup`,
// "None" first, then every capture device) and the output that plays it (`MicOutPopup`).
// Each listing rebuilds both device lists and selects the stored choice again, else the
// device in use, else the system's default (else the first row); every selection updates the
// name in use and restarts a running play-through, and only the operator's own choices
// (`activated`) are stored in settings 3112 and 3113, by their row texts.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class DevicePopup;
class QLabel;
class QWidget;
class OutputRoutingHost;

class MicChoices final : public QObject {
    Q_OBJECT
  public:
    enum class Menu { Input, Output };
    // What the selected row of a pop-up names.
    enum class Pick { None, Device, Stale };

    // The captions and pop-ups are made on the page at their places in its designed area.
    MicChoices(OutputRoutingHost& host, QWidget& page);
    ~MicChoices() override;

    // The pop-ups' Open handling.
    void load();
    // zaRorur.MicInOutListDevices.
    void MicInOutListDevices(Menu menu);

    // The selected row's device (its server name in `uid`): "None", a device of the last
    // listing, or a row the lists no longer match (none selected, or out of their range).
    Pick selected(Menu menu, QString& uid) const;

    DevicePopup* popup(Menu menu) const { return menu == Menu::Input ? MicInPopup_ : MicOutPopup_; }

    // The sound server's devices came or went: 4000 ms after the last such event (a plugged
    // interface settles meanwhile) each pop-up is listed again whose stored device is back or
    // whose selected device has gone. An event while the program opens waits for the pass
    // after the opening rather than being lost.
    void devicesChanged();
    void hotPlugPass();
    // The sound server's lists have come: a pop-up listed while they had not (the server
    // was slow, stalled or gone) is listed again.
    void listsCame();
    static constexpr int kHotPlugDelayMs = 4000;
    bool hotPlugPending() const { return hotPlug_.isActive(); }

  private:
    void changed(Menu menu);
    void chosen(Menu menu);

    OutputRoutingHost& host_;
    DevicePopup* MicInPopup_ = nullptr;
    DevicePopup* MicOutPopup_ = nullptr;
    // The server names of the rows of each pop-up at the last listing; the input's first is
    // the "None" row's empty entry.
    QStringList MicInDeviceIDs_;
    QStringList MicOutDeviceIDs_;
    // Each pop-up's last listing was made before the server's lists had come.
    bool listedWithoutLists_[2] = {false, false};
    QTimer hotPlug_;
};
