// The microphone talk-over of the program as main() builds it, heard where it matters: the
// controller's Mic On/Off and a scheduled Mic Play-Thru event each load the sound server's
// loopback from the microphone and duck the music, and switch both back; the sound server's
// tool runs beside the main loop, which goes on while the server is slow to answer; a
// loopback the server keeps at a stop leaves the button on until a later stop or the quit
// takes it away; a microphone on air when the server dies is on air again when it comes back.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/UiServices.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "events/EventScheduler.h"
#include "mainwindow/Program.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "mainwindow/rules/FormRules.h"
#include "platform/Seam.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/MicDeviceSource.h"
#include "preferences/outputs/MicChoices.h"
#include "preferences/outputs/MicRecord.h"
#include "support/PrivatePulseServer.h"
#include "support/ProgramOpening.h"
#include "support/ScopedEnv.h"
#include "support/WaitUntil.h"

namespace {

class QuietAlert final : public encodedecode::AlertServiceDefaults {
  public:
    QStringList alerts;
    void dialog(const QString& message) override { alerts << message; }
};

// The program opened on its own data folder, its alert kept quiet.
struct TalkOverProgram {
    TalkOverProgram() {
        programopening::useDataFolder(data);
        w = programopening::openAndShow(program);
        alertSeam = std::make_unique<ScopedSeam<encodedecode::AlertService>>(&alert);
    }
    ~TalkOverProgram() {
        alertSeam.reset();
        devices.reset();
        program.finish(0);
        MIDIcc::reset();
    }
    // The operator has chosen the sound server's microphone `uid`, shown as "Microphone"
    // (the program's audio runs on its null device, which lists no server devices), and the
    // music stands at 300.
    void chooseMicrophone(const QString& uid) {
        microphone.uid = uid;
        devices = std::make_unique<ScopedSeam<MicDeviceSource>>(&microphone);
        w->MicPlayThruInput = QStringLiteral("Microphone");
        w->outputs()->devicesPage()->mic().MicInOutListDevices(MicChoices::Menu::Input);
        w->micatten = 128;
        w->volControl()->setValue(300, true);
    }
    void pressMidi(int note) {
        for (int velocity : {127, 0}) {
            QByteArray packet;
            packet.append(char(velocity ? 0x90 : 0x80)).append(char(note)).append(char(velocity));
            w->midi->queue().appendPacket(packet);
            w->midi->midiInput();
        }
    }

    struct OneMicrophone final : MicDeviceSourceDefaults {
        QString uid;
        std::vector<MicDevice> inputs() override { return {{uid, "Microphone"}}; }
        QString defaultInput() override { return uid; }
    } microphone;
    std::unique_ptr<ScopedSeam<MicDeviceSource>> devices;
    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* w = nullptr;
    QuietAlert alert;
    std::unique_ptr<ScopedSeam<encodedecode::AlertService>> alertSeam;
};

// The loopbacks the server holds from the test's microphone.
int loopbacks(PrivatePulseServer& server) {
    int n = 0;
    for (const QString& line : server.pactlOutput({"list", "short", "modules"}).split('\n'))
        if (line.contains(QLatin1String("module-loopback")) &&
            line.contains(QLatin1String("source=studio_mic")))
            ++n;
    return n;
}

}  // namespace

TEST(TalkOverProgram, MidiAndScheduledEventsPassTheMicrophoneAndDuckTheMusic) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    ASSERT_TRUE(server.pactl(
        {"load-module", "module-null-source", "source_name=studio_mic", "description=Microphone"},
        50));
    const auto loopbacks = [&] { return ::loopbacks(server); };
    ScopedEnv pulse("PULSE_SERVER", server.address().toUtf8());
    ScopedEnv audio("KELVARA_AUDIO", "null");
    TalkOverProgram p;
    ASSERT_NE(p.w, nullptr);
    p.chooseMicrophone(QStringLiteral("studio_mic"));
    const auto talking = [&](bool on) {
        return waitUntil([&] {
            return loopbacks() == (on ? 1 : 0) && p.w->mastervol == (on ? 212 : 300) &&
                   p.w->playthru()->value() == on;
        });
    };

    // The controller's Mic On/Off, pressed and released: on, then off.
    p.w->midi->mapping().mapping().SetCode(QStringLiteral("MicOnOff"), QStringLiteral("144"),
                                           QStringLiteral("7"));
    p.w->midi->mapping().updateValues();
    p.pressMidi(7);
    EXPECT_TRUE(talking(true)) << "loopbacks " << loopbacks() << " master " << p.w->mastervol;
    p.pressMidi(7);
    EXPECT_TRUE(talking(false)) << "loopbacks " << loopbacks() << " master " << p.w->mastervol;

    // Scheduled Mic Play-Thru events: On, On again (nothing), then Toggle.
    events::EventScheduler& scheduler = p.w->eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(9, 59, 59));
    scheduler.setClockForTesting([&] { return now; });
    auto& rows = scheduler.list().rows();
    rows.clear();
    for (const char* event : {"On", "On", "Toggle"}) {
        events::EventRow row;
        row.time = QStringLiteral("10:%1").arg(rows.size(), 2, 10, QLatin1Char('0'));
        row.event = QStringLiteral("Mic Play-Thru: ") + QLatin1String(event);
        rows.push_back(row);
    }
    p.w->rules().setEventsEnable(true);
    for (int minute = 0; minute < 3; ++minute) {
        now = QDateTime(QDate(2026, 12, 14), QTime(10, minute, 0));
        scheduler.EventsRun(events::kHeartbeatPass);
        EXPECT_TRUE(talking(minute < 2))
            << "minute " << minute << " loopbacks " << loopbacks() << " master " << p.w->mastervol;
    }
    EXPECT_TRUE(p.alert.alerts.isEmpty()) << p.alert.alerts.join('\n').toStdString();
}

// A sound server that takes its time: the main loop runs on while the tool waits, and the
// refusal that finally comes is told and leaves no pass-through counted as running.
TEST(TalkOverProgram, ASlowSoundServerNeverHoldsTheMainLoop) {
    QTemporaryDir tools;
    const QString started = tools.filePath(QStringLiteral("started"));
    const QString release = tools.filePath(QStringLiteral("release"));
    {
        QFile script(tools.filePath(QStringLiteral("pactl")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n"
                                    "while [ ! -e '%2' ]; do sleep 0.02; done\n"
                                    "echo 'Connection refused' >&2\nexit 1\n")
                         .arg(started, release)
                         .toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }
    ScopedEnv path("PATH", (tools.path() + QLatin1Char(':')).toUtf8() + qgetenv("PATH"));
    ScopedEnv audio("KELVARA_AUDIO", "null");
    TalkOverProgram p;
    ASSERT_NE(p.w, nullptr);
    p.chooseMicrophone(QStringLiteral("mic"));

    emit p.w->playthru()->MouseDown(1, 1);
    EXPECT_TRUE(p.w->playthru()->value());
    // The music ducks while the tool still waits for its server.
    EXPECT_TRUE(waitUntil([&] { return p.w->mastervol == 212; }));
    EXPECT_TRUE(QFile::exists(started));
    EXPECT_TRUE(p.alert.alerts.isEmpty());

    QFile(release).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitUntil([&] { return !p.alert.alerts.isEmpty(); }));
    EXPECT_TRUE(p.alert.alerts.first().contains(QLatin1String("Connection refused")))
        << p.alert.alerts.first().toStdString();
    EXPECT_FALSE(MicRecord::instance().running());
}

// A sound server held still when the microphone is switched off keeps the loopback: the
// microphone is still on air, so the operator is told, the button stays on, the music goes back
// under it, and the next press takes the loopback away and brings the music back to its level;
// one the server kept at a later stop goes at the quit.
TEST(TalkOverProgram, ALoopbackTheServerKeepsStaysOnTheButtonUntilAStopOrTheQuitTakesIt) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    ASSERT_TRUE(server.pactl(
        {"load-module", "module-null-source", "source_name=studio_mic", "description=Microphone"},
        50));
    ScopedEnv pulse("PULSE_SERVER", server.address().toUtf8());
    ScopedEnv audio("KELVARA_AUDIO", "null");
    TalkOverProgram p;
    ASSERT_NE(p.w, nullptr);
    p.chooseMicrophone(QStringLiteral("studio_mic"));
    const auto press = [&] { emit p.w->playthru()->MouseDown(1, 1); };
    const auto talking = [&](bool on) {
        return waitUntil([&] {
            return loopbacks(server) == (on ? 1 : 0) && p.w->mastervol == (on ? 212 : 300) &&
                   p.w->playthru()->value() == on;
        });
    };
    const QString keptAtStop =
        QStringLiteral("Error stopping mic play-thru (The sound server did not answer.).");
    const auto toldTimes = [&](int n) {
        return waitUntil([&] { return p.alert.alerts.count(keptAtStop) == n; }, 30000);
    };

    press();
    ASSERT_TRUE(talking(true));
    {
        PrivatePulseServer::HeldStill still(server);
        press();
        ASSERT_TRUE(toldTimes(1)) << p.alert.alerts.join('\n').toStdString();
        EXPECT_TRUE(p.w->playthru()->value()) << "the button shows the microphone live";
        EXPECT_TRUE(MicRecord::instance().running());
        EXPECT_TRUE(waitUntil([&] { return p.w->mastervol == 212; }))
            << "the music stands at " << p.w->mastervol << " under the live microphone";
    }
    EXPECT_EQ(loopbacks(server), 1) << "the microphone is still on air";
    press();
    EXPECT_TRUE(talking(false)) << "loopbacks " << loopbacks(server);
    EXPECT_FALSE(MicRecord::instance().running());

    // Kept once more at a stop; the quit then takes it away.
    press();
    ASSERT_TRUE(talking(true));
    {
        PrivatePulseServer::HeldStill still(server);
        press();
        ASSERT_TRUE(toldTimes(2)) << p.alert.alerts.join('\n').toStdString();
    }
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    EXPECT_EQ(loopbacks(server), 0) << "the quit leaves the microphone on air";
    EXPECT_EQ(p.alert.alerts.size(), 2) << p.alert.alerts.join('\n').toStdString();
}

// The sound server dies while the microphone is on air and is started again on the same
// socket: its loopbacks went with it, and the program, which follows the server's return, loads
// the microphone's again while the button is on.
TEST(TalkOverProgram, AMicrophoneOnAirIsOnAirAgainWhenTheSoundServerComesBack) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    const QStringList microphone{"load-module", "module-null-source", "source_name=studio_mic",
                                 "description=Microphone"};
    ASSERT_TRUE(server.pactl(microphone, 50));
    ScopedEnv pulse("PULSE_SERVER", server.address().toUtf8());
    // The program's own audio plays to the server, which it follows.
    ScopedEnv audio("KELVARA_AUDIO");
    {
        TalkOverProgram p;
        ASSERT_NE(p.w, nullptr);
        p.chooseMicrophone(QStringLiteral("studio_mic"));
        emit p.w->playthru()->MouseDown(1, 1);
        ASSERT_TRUE(waitUntil([&] { return loopbacks(server) == 1; }));

        ASSERT_TRUE(server.restart());
        ASSERT_TRUE(server.pactl(microphone, 50));
        EXPECT_TRUE(waitUntil([&] { return loopbacks(server) == 1; }, 20000))
            << "the microphone is not on air on the server that came back";
        EXPECT_TRUE(p.w->playthru()->value());
        EXPECT_TRUE(MicRecord::instance().running());
        emit p.w->playthru()->MouseDown(1, 1);
        EXPECT_TRUE(waitUntil([&] { return loopbacks(server) == 0; }));
    }
    // The next test of this process starts on the engine's own choice of device again.
    AudioEngine::instance().setBackend(nullptr);
}
