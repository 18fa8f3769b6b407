#pragma once
// The player host's view of the outputs (AVEngine.getDivertOutputProxyKey reads it): the
// names in use and the discrete switch on the main window, the decks' player indexes, and
// the Devices page's rows and selections. What it does not answer stays the host's default.
#include "playback/AVEngineServices.h"

class form1;
class OutputDevicesPage;

class FormOutputServices final : public AVEngineServices {
  public:
    FormOutputServices(form1& window, OutputDevicesPage& page) : w_(window), page_(page) {}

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
    form1& w_;
    OutputDevicesPage& page_;
};
