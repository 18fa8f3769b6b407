#include "mainwindow/volume/FormTalkOver.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/CatchAll.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/DeckOutput.h"
#include "mainwindow/volume/TalkOver.h"
#include "platform/audio/MicPassThrough.h"
#include "preferences/outputs/MicRecord.h"

namespace {

// Three ticks of 1/60 s between steps.
constexpr int kStepMs = 50;
const QString kName = QStringLiteral("FormTalkOver");

// The button lights and the music ducks at every switch-on, whatever the outcome; with "None"
// chosen as the input no microphone goes on air, and nothing else would tell a presenter
// talking over the ducked music that nobody hears them.
void startPassThrough() {
    MicRecord& record = MicRecord::instance();
    record.CAPlayThruStart();
    if (record.noMicrophoneChosen()) onair::tellOfOutput(formtalkover::noMicInputNotice());
}

class FormTalkOver final : public QObject {
  public:
    explicit FormTalkOver(form1& window)
        : QObject(&window),
          w_(window),
          talk_({[this] { return w_.mastervol; },
                 [this](int level) {
                     if (ZuKnob* knob = w_.volControl()) knob->setValue(level, true);
                 },
                 [this] { return static_cast<int>(w_.micatten); },
                 [this] { return w_.playthru() && w_.playthru()->value(); },
                 [this](bool on) {
                     if (w_.playthru()) w_.playthru()->setValue(on);
                 },
                 [] { startPassThrough(); }, [] { MicRecord::instance().CAPlayThruStop(); }}) {
        setObjectName(kName);
        timer_.setInterval(kStepMs);
        connect(&timer_, &QTimer::timeout, this, [this] {
            catchAll("form1.playthru_click", [this] {
                if (!talk_.step()) timer_.stop();
            });
        });
        // The button and the music show the microphone as it is: still live when the sound
        // server kept the loopback at a stop, the music ducked under it again, and the next
        // press stops it.
        MicRecord::instance().setStillLive([talk = QPointer<FormTalkOver>(this)] {
            if (talk) talk->stillLive();
        });
    }
    ~FormTalkOver() override { MicRecord::instance().setStillLive({}); }

    void toggle() {
        catchAll("form1.playthru_click", [this] {
            talk_.toggle();
            ramp();
        });
    }

    void stillLive() {
        catchAll("form1.playthru_click", [this] {
            talk_.stillLive();
            ramp();
        });
    }

    double levelWithout(double master) const { return talk_.levelWithout(master); }

  private:
    void ramp() {
        if (talk_.ramping() && !timer_.isActive()) timer_.start();
    }

    form1& w_;
    TalkOver talk_;
    QTimer timer_;
};

FormTalkOver* of(form1& window) {
    return static_cast<FormTalkOver*>(
        window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
}

}  // namespace

namespace formtalkover {

QString noMicInputNotice() {
    return QStringLiteral(
        "The microphone is not on the air: no Mic Input is chosen. Choose the microphone under "
        "Mic Input on the Devices page of the Settings (Help > Settings...).");
}

void attach(form1& window) {
    if (of(window)) return;
    auto* talk = new FormTalkOver(window);
    if (ZuButtonMod::ZuButton* button = window.playthru())
        QObject::connect(button, &ZuButtonMod::ZuButton::MouseDown, talk,
                         [talk] { talk->toggle(); });
    // A command of the application: it answers whichever window is in front.
    Menu::instance().commands().addApplicationHandler(QStringLiteral("PlaybackMicOnOff"), talk,
                                                      [talk] {
                                                          talk->toggle();
                                                          return false;
                                                      });
}

void playthru_click(form1& window) {
    // A window that was not opened (a part of the program alone) gets its talk-over here.
    if (!of(window)) attach(window);
    if (FormTalkOver* talk = of(window)) talk->toggle();
}

bool micOn(form1& window) { return window.playthru() && window.playthru()->value(); }

double masterVolumeWithoutTalkOver(form1& window) {
    const FormTalkOver* talk = of(window);
    return talk ? talk->levelWithout(window.mastervol) : window.mastervol;
}

void setPassThrough(form1& window, std::unique_ptr<MicPassThrough> passThrough) {
    (void)window;
    MicRecord::instance().setPassThrough(std::move(passThrough));
}

}  // namespace formtalkover
