#pragma once
// The player host's view of the outputs (AVEngine.getDivertOutputProxyKey reads it): the
// names in use, the discrete switch and the decks' player indexes from the main window, and
// the Devices page's rows and selections. What it does not answer stays the host's default;
// the main window's implementation builds on it with the rest.
#include "playback/AVEngineServices.h"

class OutputDevicesPage;
class OutputRoutingHost;

class OutputHostServices : public AVEngineServicesDefaults {
  public:
    OutputHostServices(OutputRoutingHost& host, OutputDevicesPage& page)
        : host_(host), page_(page) {}

    bool discreteoutput() override;
    QString outprogram() override;
    QString outcue() override;
    QString outHotKeys() override;
    std::int64_t deckCurrentChannel() override;
    std::int64_t deckNextChannel() override;
    std::int64_t controllerLeftChannel() override;
    std::int64_t controllerRightChannel() override;

    QStringList plistOutPopRows() override;
    std::int64_t plistOutPopIndex() override;
    std::int64_t cueOutPopIndex() override;
    std::int64_t hotkeyOutPopIndex() override;
    std::int64_t plistOutPopChanIndex() override;
    std::int64_t cueOutPopChanIndex() override;
    std::vector<std::int64_t> outDeviceIDs() override;

  private:
    OutputRoutingHost& host_;
    OutputDevicesPage& page_;
};
