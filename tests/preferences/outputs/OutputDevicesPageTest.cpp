// The Devices page's output controls on a fake device list: what a rebuild selects, what is
// stored (only the operator's choices), what the players are told, a device that goes, and the
// line about previews heard on air.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "OutputsTestHost.h"
#include "app/MidiSettingsWindow.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "preferences/outputs/OutputRerouting.h"

namespace {

using Popup = OutputDevicesPage::Popup;
using Output = OutputDevicesPage::Output;

QString setting(SettingsIds::Id id) { return encodedecode::resRead(id); }
void setSetting(SettingsIds::Id id, const QString& value) {
    encodedecode::resWrite(value, id, {}, true);
}

class OutputDevicesPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (SettingsIds::Id id :
             {SettingsIds::PlaylistOutputDevice, SettingsIds::CueOutputDevice,
              SettingsIds::HotKeyOutputDevice, SettingsIds::PlaylistOutputChannel,
              SettingsIds::CueOutputChannel})
            setSetting(id, QString());
        devices.devices = {{1, "hw:0", "Built-in", 2},
                           {2, "hw:1", "USB Box", 8},
                           {3, "hw:2", "USB Box", 2},
                           {4, "mic", "Mic", 0}};
        devices.defaultId = 1;
        host.outHotKeys = TR::TRSameAsCurrentSong();
    }
    QString row(Popup popup) const {
        return page.devicePopup(popup)->currentIndex() < 0 ? QStringLiteral("<none>")
                                                           : page.devicePopup(popup)->currentText();
    }
    QComboBox* device(Popup popup) const { return page.devicePopup(popup); }
    QComboBox* channel(Output output) const { return page.channelPopup(output); }

    OutputsSettingsStore settings;
    OutputsFakeDevices devices;
    OutputsTestHost host;
    OutputDevicesPage page{host};
};

TEST_F(OutputDevicesPageTest, WithNothingStoredTheDefaultDevicePlaysAndNothingIsStored) {
    page.load();
    EXPECT_EQ(device(Popup::Playlist)->count(), 3);  // the microphone is no output
    EXPECT_EQ(row(Popup::Playlist), QStringLiteral("Built-in"));
    EXPECT_EQ(row(Popup::Preview), QStringLiteral("Built-in"));
    EXPECT_EQ(channel(Output::Playlist)->currentText(), QStringLiteral("1+2"));
    EXPECT_EQ(row(Popup::HotKeys), TR::TRSameAsCurrentSong());
    EXPECT_EQ(device(Popup::HotKeys)->itemText(3), QStringLiteral("USB Box"));
    EXPECT_EQ(device(Popup::HotKeys)->itemText(4), QStringLiteral("USB Box 2"));
    EXPECT_EQ(host.outprogram, QStringLiteral("Built-in"));
    EXPECT_EQ(host.outcue, QStringLiteral("Built-in"));
    EXPECT_TRUE(setting(SettingsIds::PlaylistOutputDevice).isEmpty());
    EXPECT_TRUE(setting(SettingsIds::PlaylistOutputChannel).isEmpty());
    EXPECT_TRUE(host.reports.isEmpty());
    // Players 1 to 4 on the playlist output, the preview player on the preview output.
    EXPECT_EQ(host.told,
              (QStringList{"1:outPlay", "2:outPlay", "3:outPlay", "4:outPlay", "5:outCue"}));
}

TEST_F(OutputDevicesPageTest, StoredChoicesComeBackWithTheirPairs) {
    setSetting(SettingsIds::PlaylistOutputDevice, QStringLiteral("usb box 2"));
    setSetting(SettingsIds::CueOutputDevice, QStringLiteral("USB Box"));
    setSetting(SettingsIds::CueOutputChannel, QStringLiteral("2.9"));
    setSetting(SettingsIds::HotKeyOutputDevice, QStringLiteral("USB Box"));
    page.load();
    EXPECT_EQ(row(Popup::Playlist), QStringLiteral("USB Box 2"));
    EXPECT_EQ(channel(Output::Playlist)->count(), 1);
    EXPECT_EQ(row(Popup::Preview), QStringLiteral("USB Box"));
    EXPECT_EQ(channel(Output::Preview)->count(), 4);
    EXPECT_EQ(channel(Output::Preview)->currentText(), QStringLiteral("5+6"));
    EXPECT_EQ(device(Popup::HotKeys)->currentIndex(), 3);
    EXPECT_EQ(host.outprogram, QStringLiteral("USB Box 2"));
    EXPECT_EQ(host.outcue, QStringLiteral("USB Box"));
    // The device in use, unchanged, is not applied again.
    host.told.clear();
    page.PlistOutUpdate(false);
    page.CueOutUpdate(false);
    EXPECT_TRUE(host.told.isEmpty());
}

// The channel pop-up takes its stored pair again whatever device the list chose, and the
// players follow it: a pair chosen for the default device lasts over a restart.
TEST_F(OutputDevicesPageTest, TheStoredPairComesBackWhateverDeviceTheListChose) {
    devices.devices[0].channels = 8;
    const struct {
        const char* what;
        const char* device;
        const char* pair;
        const char* shown;
    } cases[] = {
        {"on the default device", "", "1", "3+4"},
        {"while starting up", "", "2.9", "5+6"},
        {"a stored -1 on the default device", "", "-1", "1+2"},
        {"past the device's pairs", "", "4", "1+2"},
        {"a stored -1 on the stored device", "USB Box", "-1", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setSetting(SettingsIds::CueOutputDevice, QLatin1String(c.device));
        setSetting(SettingsIds::CueOutputChannel, QLatin1String(c.pair));
        host.starting = std::string(c.what) == "while starting up";
        host.outcue = QStringLiteral("Mac OS X Audio HAL");
        OutputDevicesPage fresh{host};
        fresh.load();
        QComboBox* pairs = fresh.channelPopup(Output::Preview);
        EXPECT_EQ(pairs->currentIndex() < 0 ? QStringLiteral("<none>") : pairs->currentText(),
                  QLatin1String(c.shown));
        EXPECT_EQ(setting(SettingsIds::CueOutputChannel), QLatin1String(c.pair)) << "not stored";
    }
    // Applied, also while the program opens: the preview player is told again for the pair.
    setSetting(SettingsIds::CueOutputDevice, QString());
    setSetting(SettingsIds::CueOutputChannel, QStringLiteral("1"));
    host.starting = true;
    host.outcue = QStringLiteral("Built-in");  // the device in use: only the pair is new
    host.told.clear();
    OutputDevicesPage fresh{host};
    fresh.load();
    EXPECT_EQ(host.told.filter(QStringLiteral("5:")), QStringList{"5:outCue"});
}

// The output group's controls stand at their places on the page, not moved by the group's.
TEST_F(OutputDevicesPageTest, TheOutputGroupsControlsStandAtTheirPlacesOnThePage) {
    const struct {
        const char* name;
        QRect at;
    } places[] = {
        {"outputGroup", {8, 1, 310, 300}},          {"OutputsStaticText1", {21, 20, 190, 20}},
        {"StaticText2", {225, 20, 67, 20}},         {"plistOutPopChan", {224, 44, 82, 20}},
        {"plistOutPop", {20, 44, 193, 20}},         {"OutputsStaticText2", {21, 82, 190, 20}},
        {"StaticText3", {225, 82, 67, 20}},         {"cueOutPopChan", {224, 106, 82, 20}},
        {"cueOutPop", {20, 106, 193, 20}},          {"dout", {21, 186, 270, 20}},
        {"OutputsStaticText4", {41, 208, 250, 63}}, {"hotkeyOutPop", {329, 208, 246, 20}},
    };
    for (const auto& p : places) {
        const auto* control = page.findChild<QWidget*>(QLatin1String(p.name));
        ASSERT_NE(control, nullptr) << p.name;
        EXPECT_EQ(QRect(control->mapTo(&page, QPoint()), control->size()), p.at) << p.name;
    }
}

TEST_F(OutputDevicesPageTest, TheOperatorsChoicesAreStoredAndRouted) {
    page.load();
    host.told.clear();
    // A key on the pop-up lists the devices again, then moves the choice.
    QTest::keyClick(device(Popup::Playlist), Qt::Key_Down);
    EXPECT_EQ(row(Popup::Playlist), QStringLiteral("USB Box"));
    EXPECT_EQ(setting(SettingsIds::PlaylistOutputDevice), QStringLiteral("USB Box"));
    EXPECT_EQ(host.outprogram, QStringLiteral("USB Box"));
    EXPECT_EQ(channel(Output::Playlist)->count(), 4);
    EXPECT_EQ(host.told, (QStringList{"1:outPlay", "2:outPlay", "3:outPlay", "4:outPlay"}));

    // Only the pair: its row is stored, the device is not written again.
    setSetting(SettingsIds::PlaylistOutputDevice, QStringLiteral("marker"));
    host.told.clear();
    QTest::keyClick(channel(Output::Playlist), Qt::Key_Down);
    EXPECT_EQ(setting(SettingsIds::PlaylistOutputChannel), QStringLiteral("1"));
    EXPECT_EQ(setting(SettingsIds::PlaylistOutputDevice), QStringLiteral("marker"));
    EXPECT_EQ(host.told.size(), 4);

    // A pair the next device lacks falls back to "1+2", which is what is then stored.
    setSetting(SettingsIds::PlaylistOutputDevice, QStringLiteral("USB Box"));
    QTest::keyClick(device(Popup::Playlist), Qt::Key_Down);
    EXPECT_EQ(row(Popup::Playlist), QStringLiteral("USB Box 2"));
    EXPECT_EQ(channel(Output::Playlist)->currentText(), QStringLiteral("1+2"));
    EXPECT_EQ(setting(SettingsIds::PlaylistOutputChannel), QStringLiteral("0"));
}

// While both outputs are one device and one pair, a line says how the preview and the program
// share it.
TEST_F(OutputDevicesPageTest, ALineTellsWhenThePreviewSharesTheProgramsDeviceAndPair) {
    page.load();
    const QLabel* note = page.sharedOutputNote();
    EXPECT_FALSE(note->isHidden()) << "both on the default device, 1+2";
    QTest::keyClick(device(Popup::Preview), Qt::Key_Down);  // USB Box, 1+2
    EXPECT_TRUE(note->isHidden());
    QTest::keyClick(device(Popup::Playlist), Qt::Key_Down);  // USB Box, 1+2
    EXPECT_FALSE(note->isHidden());
    QTest::keyClick(channel(Output::Preview), Qt::Key_Down);  // USB Box, 3+4
    EXPECT_TRUE(note->isHidden()) << "another pair of the same device";
}

TEST_F(OutputDevicesPageTest, TheHotKeysChoiceMovesTheSoundEffectsAndOnlyTheOperatorsIsStored) {
    page.load();
    host.told.clear();
    // The operator's keys: "Same as Next Song", then the first device.
    QTest::keyClick(device(Popup::HotKeys), Qt::Key_Down);
    EXPECT_EQ(host.outHotKeys, TR::TRSameAsNextSong());
    EXPECT_EQ(setting(SettingsIds::HotKeyOutputDevice), TR::TRSameAsNextSong());
    QTest::keyClick(device(Popup::HotKeys), Qt::Key_Down);
    EXPECT_EQ(host.outHotKeys, QStringLiteral("Built-in"));
    EXPECT_EQ(setting(SettingsIds::HotKeyOutputDevice), QStringLiteral("Built-in"));
    EXPECT_EQ(host.told, (QStringList{"6:outHot", "6:outHot"}));

    // The program's own selection (the device in use has gone; the stored one is taken
    // again once it is back) is applied but not stored.
    setSetting(SettingsIds::HotKeyOutputDevice, QStringLiteral("USB Box"));
    host.told.clear();
    page.DeckOutListDevices(Popup::HotKeys);
    EXPECT_EQ(host.outHotKeys, QStringLiteral("USB Box"));
    EXPECT_EQ(host.told, QStringList{"6:outHot"});
    devices.devices.erase(devices.devices.begin() + 1, devices.devices.begin() + 3);
    setSetting(SettingsIds::HotKeyOutputDevice, QStringLiteral("Gone"));
    page.DeckOutListDevices(Popup::HotKeys);
    EXPECT_EQ(setting(SettingsIds::HotKeyOutputDevice), QStringLiteral("Gone"));
    EXPECT_EQ(host.outHotKeys, QStringLiteral("Built-in"));
}

class RecordingMidiWindow final : public MidiSettingsWindow {
  public:
    explicit RecordingMidiWindow(QWidget& preferences) : preferences_(preferences) {}
    void showDialog() override { preferencesShownMeanwhile = preferences_.isVisible(); }
    bool preferencesShownMeanwhile = true;

  private:
    QWidget& preferences_;
};

TEST_F(OutputDevicesPageTest, TheMidiButtonOpensTheMappingWindowInThePreferencesPlace) {
    QWidget preferences;
    page.setParent(&preferences);
    preferences.show();
    RecordingMidiWindow midi(preferences);
    ScopedSeam<MidiSettingsWindow> seam(&midi);
    page.midiButton()->click();
    EXPECT_FALSE(midi.preferencesShownMeanwhile);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preferences.isVisible(); }, 30000));
    page.setParent(nullptr);
}

TEST_F(OutputDevicesPageTest, APairChosenWhileTheWindowOpensIsStoredNotApplied) {
    setSetting(SettingsIds::CueOutputDevice, QStringLiteral("USB Box"));
    page.load();
    host.starting = true;
    host.told.clear();
    QTest::keyClick(channel(Output::Preview), Qt::Key_Down);
    EXPECT_EQ(setting(SettingsIds::CueOutputChannel), QStringLiteral("1"));
    EXPECT_TRUE(host.told.isEmpty());
}

TEST_F(OutputDevicesPageTest, AMissingDeviceKeepsItsChoiceAndTheDeckPlaysOnTheDefault) {
    setSetting(SettingsIds::PlaylistOutputDevice, QStringLiteral("USB Box"));
    setSetting(SettingsIds::PlaylistOutputChannel, QStringLiteral("2"));
    page.load();
    ASSERT_EQ(host.outprogram, QStringLiteral("USB Box"));

    // Unplugged: the device event lists again and applies with force.
    auto unplug = [&] {
        page.DeckOutListDevices(Popup::Playlist);
        page.PlistOutUpdate(true);
    };
    devices.devices = {{1, "hw:0", "Built-in", 2}};
    host.told.clear();
    unplug();
    EXPECT_EQ(host.outprogram, QStringLiteral("Built-in"));
    EXPECT_EQ(channel(Output::Playlist)->currentText(), QStringLiteral("1+2"));
    EXPECT_EQ(setting(SettingsIds::PlaylistOutputDevice), QStringLiteral("USB Box"));
    EXPECT_EQ(setting(SettingsIds::PlaylistOutputChannel), QStringLiteral("2"));
    ASSERT_EQ(host.reports.size(), 1);
    EXPECT_TRUE(host.reports[0].contains(QStringLiteral("USB Box")));
    EXPECT_TRUE(host.reports[0].contains(QStringLiteral("Built-in")));
    EXPECT_TRUE(host.told.contains(QStringLiteral("4:outPlay")));
    unplug();  // said once
    EXPECT_EQ(host.reports.size(), 1);

    // Nothing at all left: no device is in use, and the operator is told.
    devices.devices.clear();
    unplug();
    EXPECT_TRUE(host.outprogram.isEmpty());
    ASSERT_EQ(host.reports.size(), 2);
    EXPECT_EQ(host.reports[1],
              TR::fill(TR::TROutputDeviceNoneLeft(), {"USB Box", TR::TRPlaylistOutput()}));

    // Back again: the stored choice and its pair are taken again.
    devices.devices = {{1, "hw:0", "Built-in", 2}, {5, "hw:1", "USB Box", 8}};
    unplug();
    EXPECT_EQ(host.outprogram, QStringLiteral("USB Box"));
    EXPECT_EQ(channel(Output::Playlist)->currentText(), QStringLiteral("5+6"));
    EXPECT_EQ(host.reports.size(), 2);
}

TEST_F(OutputDevicesPageTest, SettingsNamingTheMacSystemOutputAreTheDefault) {
    setSetting(SettingsIds::PlaylistOutputDevice, QStringLiteral("Mac OS X Audio HAL"));
    page.load();
    EXPECT_EQ(row(Popup::Playlist), QStringLiteral("Built-in"));
    EXPECT_TRUE(host.reports.isEmpty());
}

// Who is told what when an output changes. Players 1 (right deck) and 4 (left deck) are
// the decks, 5 the preview player.
TEST(OutputRerouting, EachPlayerIsToldItsRoleOnceAndThePrelistenedDeckStaysOnPreview) {
    using O = OutputRoutingHost::Output;
    const struct {
        const char* what;
        O changed;
        bool discrete;
        std::int64_t previewed;
        QList<std::int64_t> scripted;
        QStringList told;
    } cases[] = {
        {"playlist",
         O::Playlist,
         false,
         -1,
         {},
         {"1:outPlay", "2:outPlay", "3:outPlay", "4:outPlay"}},
        {"playlist, right deck pre-listened",
         O::Playlist,
         false,
         1,
         {},
         {"2:outPlay", "3:outPlay", "4:outPlay"}},
        {"preview", O::Preview, false, -1, {}, {"5:outCue"}},
        {"preview, left deck pre-listened", O::Preview, false, 4, {}, {"5:outCue", "4:outCue"}},
        {"discrete", O::Playlist, true, -1, {}, {"4:outPlay", "1:outCue"}},
        {"discrete, scripted left deck", O::Preview, true, -1, {4}, {"1:outCue"}},
        {"scripted players told once",
         O::Playlist,
         false,
         -1,
         {2, 3},
         {"1:outPlay", "2:outPlay", "4:outPlay"}},
        {"scripted, a deck pre-listened", O::Playlist, false, 4, {2, 3}, {"1:outPlay"}},
        {"preview, scripted right deck", O::Preview, false, -1, {1}, {}},
        {"preview, scripted right deck pre-listened", O::Preview, false, 1, {1}, {"1:outCue"}},
    };
    for (const auto& c : cases) {
        OutputsTestHost host;
        host.discrete = c.discrete;
        host.previewed = c.previewed;
        host.scripted = c.scripted;
        outputrouting::reroute(c.changed, host);
        EXPECT_EQ(host.told, c.told) << c.what;
        // Then the deck in the headphones follows the outputs, which discrete ones have not.
        EXPECT_EQ(host.headphonesFollowed, c.discrete ? 0 : 1) << c.what;
    }
}

}  // namespace
