// The microphone button pressed with no microphone to pass through: the program as main()
// builds it, under a real X server with a window manager and the PulseAudio server of
// run_program.sh, whose only source is the null sink's monitor, so that the Devices page's Mic
// Input stands at "None". Each press that switches the microphone on lights the button and
// ducks the music as it always does, loads no loopback, and tells the operator that no Mic
// Input is chosen and where to choose one: one line in the report window and one notice that
// closes itself, once for that press; the press that switches it off tells nothing. Exit
// status 0 when all hold.
#include <QApplication>
#include <string>

#include "controls/ZuButton.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "mainwindow/volume/FormTalkOver.h"
#include "mainwindow/volume/TalkOver.h"
#include "preferences/outputs/DevicePopup.h"
#include "preferences/outputs/MicChoices.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ShownAlert.h"
#include "xvfb/SoundServer.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;

constexpr auto check = probesteps::checkBeside;

// The loopbacks the sound server holds: a microphone on air.
int loopbacks() { return soundserver::modulesHolding(QStringLiteral("module-loopback")); }

class MicWithoutInput {
  public:
    explicit MicWithoutInput(form1& w) : w_(w) {}

    int run() {
        const QString input = onMain([&] {
            return w_.outputs()->devicesPage()->mic().popup(MicChoices::Menu::Input)->currentText();
        });
        check(input == QStringLiteral("None"),
              "the Devices page's Mic Input stands at None: " + input.toStdString());
        full_ = onMain([&] { return w_.mastervol; });
        ducked_ = TalkOver::duckedLevel(full_, int(onMain([&] { return w_.micatten; })));
        check(ducked_ < full_, "the talk-over ducks the music");

        for (int on = 1; on <= 2; ++on) {
            const std::string which = on == 1 ? "the first" : "the second";
            // The report window's text goes with the window when it is closed.
            const int before = reportLines();
            press();
            check(waitFor([&] { return lit() && master() == ducked_; }, 10000, 50),
                  which + " press lights the button and ducks the music");
            check(waitFor([&] { return reportLines() == before + 1 && notices() == 1; }, 10000, 50),
                  which + " press tells that no Mic Input is chosen, in the report and a notice");
            // Told once for the press, not again while the microphone stays switched on.
            pause(2000);
            check(reportLines() == before + 1 && notices() == 1 && lit(),
                  which + " press is told once: " + std::to_string(reportLines() - before) +
                      " report lines, " + std::to_string(notices()) + " notices");
            check(loopbacks() == 0, "no microphone goes on air");
            closeTheNotices();
            const int told = reportLines();

            press();
            check(waitFor([&] { return !lit() && master() == full_; }, 10000, 50),
                  "the next press turns the button off and the music back to its level");
            pause(1000);
            check(reportLines() == told && notices() == 0,
                  "switching the microphone off tells nothing");
            onMain([] { report1::instance().close(); });
        }
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    void press() {
        const ZuButtonMod::ZuButton* mic = onMain([&] { return w_.playthru(); });
        clickOnScreen(probesteps::onScreen(mic, onMain([&] { return mic->rect().center(); })));
    }
    bool lit() {
        return onMain([&] { return w_.playthru()->value(); });
    }
    double master() {
        return onMain([&] { return w_.mastervol; });
    }
    static int reportLines() {
        return int(onMain([] {
                       return report1::instance().text();
                   }).count(formtalkover::noMicInputNotice()));
    }
    // The notices shown that say so.
    static int notices() {
        return onMain([] { return shownalert::noticesSaying(formtalkover::noMicInputNotice()); });
    }
    static void closeTheNotices() {
        onMain([] { shownalert::closeTheNotices(); });
    }

    form1& w_;
    double full_ = 0;
    int ducked_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<MicWithoutInput>(argc, argv);
}
