#include "mainwindow/events/Form1BreakTriggers.h"

#include <QMessageBox>
#include <QRegularExpression>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "events/triggers/BreakTriggerHost.h"
#include "events/triggers/JoystickTrigger.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/transitions/PlaylistQueue.h"
#include "mainwindow/volume/FormTalkOver.h"
#include "platform/system/HeldKeys.h"
#include "tools/DebugLog.h"

namespace triggers {

namespace {

const QString kTriggerKey = QStringLiteral("serialtrigger");

class Form1TriggerHost final : public BreakTriggerHost {
  public:
    void segue() override {
        if (form1* w = form1::live()) w->segway_click();
    }
    void stopFailSafe() override {
        if (form1* w = form1::live())
            if (Timer* t = w->SerialBreakFailSafe()) t->setMode(Timer::Off);
    }
    void reportLine(const QString& text) override {
        report1::instance().displayline(text + QLatin1Char('\r'));
    }
    void reportLineWithTimeStamp(const QString& text) override {
        report1::instance().logLineWithTimeStamp(text);
    }
    void debugLog(const QString& text) override { debuglog::logline(text); }
    void sizeDebugLog(int width, int height) override {
        if (QWidget* log = debuglog::window()) log->resize(width, height);
    }
    void showMessage(const QString& text) override {
        // Not waited for: the check that found the text goes on at once.
        auto* box = new QMessageBox(QMessageBox::Information, QString(), text, QMessageBox::Ok,
                                    form1::live());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    // The main window's own insert at the cue position: an audible idle deck is replaced
    // only when the operator confirms, and a refused insert cues nothing again.
    void addBreak(const QString& code) override {
        form1* w = form1::live();
        ZuListModel* list = w && w->cPlaylist() ? w->cPlaylist()->list() : nullptr;
        if (!list) return;
        const int rows = list->listCount;
        w->insertBreak(true, code);
        if (list->listCount != rows) w->cueNext(true);
    }
    bool optionKeyDown() override { return platform::HeldKeys::optionKey(); }
};

Form1TriggerHost& host() {
    static Form1TriggerHost theHost;
    return theHost;
}

std::unique_ptr<JoystickTrigger> joystick;

QString breakCode(const PlaylistQueue& queue) {
    return queue.rowMeta(queue.cueOffset(), kTriggerKey);
}

void setMic(form1& window, bool on) {
    if (ZuButtonMod::ZuButton* mic = window.playthru(); mic && mic->value() != on)
        formtalkover::playthru_click(window);
}

}  // namespace

addEventInsertBreakSerial& addEventInsertBreakSerial::instance() {
    if (!instance_) {
        Parts parts;
        parts.host = &host();
        parts.ports = programPorts();
        parts.network = networkConfigFromSettings();
        // Deleted by destroyInstance when the main window closes, while the toolkit still runs.
        instance_ = new addEventInsertBreakSerial(parts);
    }
    return *instance_;
}

NetworkTriggerConfig networkConfigFromSettings() {
    NetworkTriggerConfig config;
    const QHostAddress address(encodedecode::resRead(SettingsIds::TriggerListenAddress).trimmed());
    if (!address.isNull()) config.address = address;
    const QStringList senders =
        encodedecode::resRead(SettingsIds::TriggerAllowedSenders)
            .split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    for (const QString& sender : senders) {
        const QHostAddress allowed(sender);
        if (!allowed.isNull()) config.allowed.append(allowed);
    }
    return config;
}

void openBreakTriggers(form1& window) {
    if (Timer* failSafe = window.SerialBreakFailSafe())
        QObject::connect(failSafe, &Timer::Action, &window, [&window] {
            catchAll("form1.SerialBreakFailSafe.Action", [&] { failSafeTimeout(window); });
        });
    joystick = std::make_unique<JoystickTrigger>(
        [&window] { return window.cPlaylist() ? window.cPlaylist()->list() : nullptr; },
        [&window] {
            if (Timer* t = window.SerialBreakFailSafe()) t->setMode(Timer::Off);
            window.segway_click();
        });
    joystick->HIDOpenDevice();
}

void closeBreakTriggers() {
    joystick.reset();
    addEventInsertBreakSerial::destroyInstance();
}

void beginTriggerBreak(form1& window, PlaylistQueue& queue) {
    const QString code = breakCode(queue);
    if (!codeArms(code)) return;
    // A code that does not read is reported; the fail-safe and the microphone still follow it,
    // so the break ends by its timeout even without a trigger.
    catchAll("form1.nextsong", [&] { addEventInsertBreakSerial::instance().armBreak(code); });
    if (Timer* failSafe = window.SerialBreakFailSafe()) {
        const qint64 period = failSafePeriodMs(code);
        failSafe->setMode(Timer::Off);
        if (period > 1) {
            failSafe->setPeriod(static_cast<int>(std::min<qint64>(period, INT_MAX)));
            failSafe->setMode(Timer::Single);
        }
    }
    if (codeWantsMic(code)) setMic(window, true);
}

// The reply goes out whatever this run did before: the break may have been armed by an earlier
// run (the program restarted while it waited) or never (its code arms nothing), and then the
// trigger window is made here to send it.
void leaveTriggerBreak(form1& window, PlaylistQueue& queue) {
    const QString code = breakCode(queue);
    if (Timer* failSafe = window.SerialBreakFailSafe()) failSafe->setMode(Timer::Off);
    addEventInsertBreakSerial* trigger = codeReply(code).isEmpty()
                                             ? addEventInsertBreakSerial::existing()
                                             : &addEventInsertBreakSerial::instance();
    if (trigger) catchAll("form1.nextsong", [&] { trigger->endBreak(code); });
    if (codeWantsMic(code)) setMic(window, false);
}

void failSafeTimeout(form1& window) {
    const QString line = TR::TRSerialBreakFail_safeTimeout();
    Logging::writeLine(line);
    report1::instance().logLineWithTimeStamp(line);
    window.segway_click();
}

}  // namespace triggers
