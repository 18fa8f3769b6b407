#pragma once
// The Devices page's "Discrete Output Mode" check box: each deck on an output of its own
// (the left deck on the playlist output, the right deck on the preview output) for an
// external mixing desk. Every change of the box, the operator's or the program's, stores
// setting 3011 and switches the mode; the box follows the main window's mode when it is made,
// and the start-up restore ticks it only when the two outputs differ.
#include <QObject>

class DiscreteOutputHost;
class OutputDevicesPage;

class DiscreteOutputSwitch final : public QObject {
    Q_OBJECT
  public:
    // Wires the page's check box; its open handling runs here.
    DiscreteOutputSwitch(OutputDevicesPage& page, DiscreteOutputHost& host);

    // At start-up: on when setting 3011 is "1" and the outputs differ (a stored "1" stays for
    // the next start otherwise); off for any other text.
    void restoreAtStartUp();

    // The check box's change handling.
    void changed(bool on);

  private:
    void switchOn();
    void switchOff();

    OutputDevicesPage& page_;
    DiscreteOutputHost& host_;
};
