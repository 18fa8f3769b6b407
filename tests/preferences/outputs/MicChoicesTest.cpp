// The microphone pop-ups on a fake device list and the play-through they choose for, with a
// recording connection: listing, what is stored, and when a connection starts, is reused,
// stops and restarts.
#include <gtest/gtest.h>

#include <QTest>

#include "OutputsTestHost.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "platform/audio/MicDeviceSource.h"
#include "platform/audio/MicPassThrough.h"
#include "preferences/outputs/DevicePopup.h"
#include "preferences/outputs/MicChoices.h"
#include "preferences/outputs/MicRecord.h"
#include "preferences/outputs/OutputDevicesPage.h"

namespace {

using Menu = MicChoices::Menu;

class FakeMicDevices final : public MicDeviceSource {
  public:
    FakeMicDevices() : seam_(this) {}
    std::vector<MicDevice> inputs() override { return in; }
    std::vector<MicDevice> outputs() override { return out; }
    QString defaultInput() override { return defaultIn; }
    QString defaultOutput() override { return defaultOut; }
    bool listed() override { return answered; }
    std::vector<MicDevice> in, out;
    bool answered = true;
    QString defaultIn, defaultOut;

  private:
    ScopedSeam<MicDeviceSource> seam_;
};

struct RecordingLoop final : MicPassThrough {
    QStringList& log;
    bool on = false;
    explicit RecordingLoop(QStringList& into) : log(into) {}
    void start(const QString& source, const QString& sink, Failed) override {
        log << QStringLiteral("start %1 > %2").arg(source, sink);
        on = true;
    }
    void stop(Failed) override {
        log << QStringLiteral("stop");
        on = false;
    }
    bool running() const override { return on; }
    bool settle(int) override { return true; }
};

class MicChoicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (SettingsIds::Id id : {SettingsIds::MicInputDevice, SettingsIds::MicOutputDevice})
            encodedecode::resWrite(QString(), id, {}, true);
        mics.in = {{"usb-1", "USB Audio"}, {"usb-2", "USB Audio"}, {"blank", ""}};
        mics.out = {{"spk", "Speakers"}, {"usb-1-out", "USB Audio"}};
        mics.defaultIn = "usb-2";
        mics.defaultOut = "usb-1-out";
        MicRecord::instance().setPassThrough(std::make_unique<RecordingLoop>(log));
    }
    void TearDown() override { MicRecord::instance().setPassThrough(nullptr); }
    QStringList rows(Menu menu) const {
        QStringList texts;
        for (int i = 0; i < page.mic().popup(menu)->count(); ++i)
            texts << page.mic().popup(menu)->itemText(i);
        return texts;
    }
    QString row(Menu menu) const { return page.mic().popup(menu)->currentText(); }
    QString setting(SettingsIds::Id id) const { return encodedecode::resRead(id); }

    OutputsSettingsStore settings;
    OutputsFakeDevices devices;
    FakeMicDevices mics;
    OutputsTestHost host;
    QStringList log;
    OutputDevicesPage page{host};
};

TEST_F(MicChoicesTest, ListsInputsAfterNoneAndTakesStoredThenInUseThenDefault) {
    page.load();
    EXPECT_EQ(rows(Menu::Input), (QStringList{"None", "USB Audio", "USB Audio 2", ""}));
    EXPECT_EQ(rows(Menu::Output), (QStringList{"Speakers", "USB Audio"}));
    // Nothing stored, nothing in use: the defaults; the program's selection is not stored.
    EXPECT_EQ(row(Menu::Input), QStringLiteral("USB Audio 2"));
    EXPECT_EQ(row(Menu::Output), QStringLiteral("USB Audio"));
    EXPECT_EQ(host.micIn, QStringLiteral("USB Audio 2"));
    EXPECT_TRUE(setting(SettingsIds::MicInputDevice).isEmpty());

    encodedecode::resWrite(QStringLiteral("usb audio"), SettingsIds::MicInputDevice, {}, true);
    page.mic().MicInOutListDevices(Menu::Input);
    EXPECT_EQ(row(Menu::Input), QStringLiteral("USB Audio"));
    // A stored device that is gone: the name in use.
    encodedecode::resWrite(QStringLiteral("Gone"), SettingsIds::MicInputDevice, {}, true);
    page.mic().MicInOutListDevices(Menu::Input);
    EXPECT_EQ(row(Menu::Input), QStringLiteral("USB Audio"));
    EXPECT_EQ(setting(SettingsIds::MicInputDevice), QStringLiteral("Gone"));

    // No default input: "None".
    mics.defaultIn.clear();
    host.micIn.clear();
    page.mic().MicInOutListDevices(Menu::Input);
    EXPECT_EQ(row(Menu::Input), QStringLiteral("None"));
}

// The page listed before the sound server's first answer (no devices, no default): the row it
// shows is no choice. The microphone switched on once the answer has come plays through the
// default input, and the server's later answer lists the devices whichever comes first.
TEST_F(MicChoicesTest, ListsMadeBeforeTheServersAnswerChooseNothing) {
    const auto in = mics.in;
    const auto out = mics.out;
    const QString defaultIn = mics.defaultIn, defaultOut = mics.defaultOut;
    for (bool switchedOnFirst : {true, false}) {
        SCOPED_TRACE(switchedOnFirst);
        mics.in.clear();
        mics.out.clear();
        mics.defaultIn.clear();
        mics.defaultOut.clear();
        mics.answered = false;
        host.micIn.clear();
        host.micOut.clear();
        log.clear();
        page.load();
        EXPECT_TRUE(host.micIn.isEmpty());
        mics.in = in;
        mics.out = out;
        mics.defaultIn = defaultIn;
        mics.defaultOut = defaultOut;
        mics.answered = true;
        if (!switchedOnFirst) page.mic().listsCame();
        MicRecord::instance().CAPlayThruStart();
        EXPECT_EQ(row(Menu::Input), QStringLiteral("USB Audio 2"));
        EXPECT_EQ(host.micIn, QStringLiteral("USB Audio 2"));
        EXPECT_EQ(log.value(log.size() - 1), QStringLiteral("start usb-2 > usb-1-out"));
        MicRecord::instance().CAPlayThruStop();
    }
}

TEST_F(MicChoicesTest, TheOperatorsChoiceIsStoredAndMovesARunningPlayThrough) {
    page.load();
    MicRecord& mic = MicRecord::instance();
    mic.CAPlayThruStart();
    mic.CAPlayThruStart();  // running already
    EXPECT_EQ(log, QStringList{"start usb-2 > usb-1-out"});

    log.clear();
    QTest::keyClick(page.mic().popup(Menu::Input), Qt::Key_Up);
    EXPECT_EQ(row(Menu::Input), QStringLiteral("USB Audio"));
    EXPECT_EQ(setting(SettingsIds::MicInputDevice), QStringLiteral("USB Audio"));
    EXPECT_EQ(log, (QStringList{"stop", "start usb-1 > usb-1-out"}));

    // Stopped: a change only stores; the next start makes the new pair's connection.
    mic.CAPlayThruStop();
    log.clear();
    QTest::keyClick(page.mic().popup(Menu::Output), Qt::Key_Up);
    EXPECT_EQ(setting(SettingsIds::MicOutputDevice), QStringLiteral("Speakers"));
    EXPECT_TRUE(log.isEmpty());
    mic.CAPlayThruStart();
    EXPECT_EQ(log, QStringList{"start usb-1 > spk"});

    // "None": a start stops the running connection and makes none.
    log.clear();
    QTest::keyClick(page.mic().popup(Menu::Input), Qt::Key_Up);
    EXPECT_EQ(row(Menu::Input), QStringLiteral("None"));
    EXPECT_EQ(log, QStringList{"stop"});
    mic.CAPlayThruStart();
    EXPECT_EQ(log, QStringList{"stop"});
    mic.CAPlayThruStop();
}

TEST_F(MicChoicesTest, AfterDevicesChangeTheStoredMicrophoneIsTakenBackAndAGoneOneLeft) {
    encodedecode::resWrite(QStringLiteral("Headset"), SettingsIds::MicInputDevice, {}, true);
    page.load();
    EXPECT_EQ(row(Menu::Input), QStringLiteral("USB Audio 2"));  // the headset is not here

    // Plugged in: a pass after the delay lists the inputs again and takes it.
    mics.in.push_back({"headset", "Headset"});
    page.mic().devicesChanged();
    EXPECT_TRUE(page.mic().hotPlugPending());
    page.mic().hotPlugPass();
    EXPECT_EQ(row(Menu::Input), QStringLiteral("Headset"));
    EXPECT_EQ(host.micIn, QStringLiteral("Headset"));

    // Unplugged: the default again; the stored choice stays for its return.
    mics.in.pop_back();
    page.mic().hotPlugPass();
    EXPECT_EQ(row(Menu::Input), QStringLiteral("USB Audio 2"));
    EXPECT_EQ(setting(SettingsIds::MicInputDevice), QStringLiteral("Headset"));

    // While the program opens the pass waits rather than being lost.
    host.starting = true;
    mics.in.push_back({"headset", "Headset"});
    page.mic().hotPlugPass();
    EXPECT_TRUE(page.mic().hotPlugPending());
    EXPECT_EQ(row(Menu::Input), QStringLiteral("USB Audio 2"));
}

}  // namespace
