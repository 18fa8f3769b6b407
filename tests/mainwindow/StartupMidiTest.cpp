// MIDI at start-up: the client and its two ports, every source present, the preset chosen
// for the stored name and the connected controller; and the ALSA sequencer itself where
// the machine has one.
#include <gtest/gtest.h>

#include "devices/MidiStartup.h"
#include "platform/midi/AlsaSequencer.h"

namespace {

using platform::midi::Endpoint;

class MidiDouble final : public platform::midi::MidiSystem {
  public:
    bool serviceUp = true;
    QString clientName;
    QStringList outPorts, inPorts;
    std::vector<Endpoint> sourceList, destinationList;
    std::vector<Endpoint> connected;

    bool openClient(const QString& name) override {
        clientName = name;
        return open_ = serviceUp;
    }
    bool isOpen() const override { return open_; }
    bool createOutputPort(const QString& name) override { return outPorts << name, true; }
    bool createInputPort(const QString& name) override { return inPorts << name, true; }
    std::vector<Endpoint> sources() override { return sourceList; }
    std::vector<Endpoint> destinations() override { return destinationList; }
    bool connectSource(const Endpoint& e) override {
        connected.push_back(e);
        return true;
    }

  private:
    bool open_ = false;
};

Endpoint port(int client, const char* name, bool hardware) {
    return {client,
            0,
            QStringLiteral("client %1").arg(client),
            QString::fromLatin1(name),
            hardware,
            QString(),
            QString()};
}

MidiPresetList presets() {
    MidiPresetList list;
    list.rows = {QStringLiteral("None"),         QStringLiteral("DJ Console"),
                 QStringLiteral("Mixtrack Pro"), QStringLiteral("Mixtrack Pro (old)"),
                 QStringLiteral("Custom Pads"),  QStringLiteral("3 Deck")};
    list.deviceList = {{QStringLiteral("!!!"), QStringLiteral("!!!")},
                       {QStringLiteral("Hercules"), QStringLiteral("DJ Console")},
                       {QStringLiteral("Numark"), QStringLiteral("Mixtrack")},
                       {QStringLiteral("Numark"), QStringLiteral("Mixtrack")},
                       {QStringLiteral("Akai"), QStringLiteral("MPD")},
                       {QStringLiteral("!!!"), QStringLiteral("!!!")}};
    return list;
}

// A controller that reaches the sequencer through another program (a network MIDI daemon,
// a virtual keyboard) is heard as a device is.
TEST(StartupMidiTest, OpensTheClientAndPortsAndConnectsEverySource) {
    auto owned = std::make_unique<MidiDouble>();
    MidiDouble* midi = owned.get();
    midi->sourceList = {port(20, "Mixtrack", true), port(128, "Virtual Keyboard", false),
                        port(24, "DJ Console", true)};
    QStringList shown;
    const MidiConnection c =
        startMidi(std::move(owned), presets(), QString(), [&](const QString& t) { shown << t; });
    EXPECT_EQ(midi->clientName, QStringLiteral("Kelvara"));
    EXPECT_EQ(midi->outPorts, QStringList{QStringLiteral("Kelvara Out")});
    EXPECT_EQ(midi->inPorts, QStringList{QStringLiteral("Kelvara In")});
    ASSERT_EQ(c.sources.size(), 3u);
    EXPECT_EQ(c.sources[0].client, 20);
    EXPECT_EQ(c.sources[1].client, 128);
    EXPECT_EQ(c.sources[2].client, 24);
    EXPECT_EQ(midi->connected.size(), 3u);
    EXPECT_FALSE(c.clientMissing());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Initializing MIDI..."),
                                  QStringLiteral("MIDI Presets...")}));
}

TEST(StartupMidiTest, AFailedServiceLeavesNoPortsButStillChoosesThePreset) {
    auto owned = std::make_unique<MidiDouble>();
    owned->serviceUp = false;
    MidiDouble* midi = owned.get();
    const MidiConnection c =
        startMidi(std::move(owned), presets(), QStringLiteral("dj console"), [](const QString&) {});
    EXPECT_TRUE(c.clientMissing());
    EXPECT_TRUE(midi->outPorts.isEmpty());
    EXPECT_EQ(c.presetRow, 1);
}

// The first destination in the service's order that matches is lit, also a program's port
// that bridges to the controller.
TEST(StartupMidiTest, TheConnectedControllersPresetIsFoundFromItsDestination) {
    auto owned = std::make_unique<MidiDouble>();
    owned->destinationList = {port(128, "Mixtrack", false), port(20, "Mixtrack", true)};
    const MidiConnection c =
        startMidi(std::move(owned), presets(), QStringLiteral("DJ Console"), [](const QString&) {});
    ASSERT_TRUE(c.currentDest.has_value());
    EXPECT_EQ(c.currentDest->client, 128);
    EXPECT_EQ(c.presetRow, 3) << "the last preset naming the model";
}

struct PresetCase {
    const char* stored;
    const char* model;  // nullptr: no destination
    int row;
};

class PresetChoice : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetChoice, PicksTheRow) {
    const PresetCase& c = GetParam();
    std::optional<QString> model;
    if (c.model) model = QString::fromLatin1(c.model);
    EXPECT_EQ(choosePresetRow(QString::fromLatin1(c.stored), model, presets()), c.row)
        << c.stored << " / " << (c.model ? c.model : "(none)");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetChoice,
    ::testing::Values(PresetCase{"", nullptr, 0},               // nothing attached, nothing stored
                      PresetCase{"Custom Pads", nullptr, 4},    // the stored name
                      PresetCase{"Gone", nullptr, 0},           // no row of that name: "None"
                      PresetCase{"DJ Console", "mixtrack", 3},  // the controller wins, last row
                      PresetCase{"None", "Mixtrack", 0},        // "None" turns detection off
                      PresetCase{"Custom", "Mixtrack", 0},      // so does "Custom"
                      PresetCase{"3", "DJ Console", 3},   // a row number, whatever is attached
                      PresetCase{"3 Deck", nullptr, 3},   // a name with a leading number is a row
                      PresetCase{"9", nullptr, 0},        // a row that does not exist
                      PresetCase{"", "Pro", 2},           // a row text containing the model
                      PresetCase{"DJ Console", "", 1}));  // an empty model names nothing

TEST(StartupMidiTest, TheAlsaSequencerMakesTheClientAndItsPorts) {
    if (!platform::midi::AlsaSequencer::deviceAvailable())
        GTEST_SKIP() << "no ALSA sequencer here (/dev/snd/seq is missing)";
    platform::midi::AlsaSequencer seq;
    ASSERT_TRUE(seq.openClient(QStringLiteral("Kelvara")));
    EXPECT_TRUE(seq.createOutputPort(QStringLiteral("Kelvara Out")));
    EXPECT_TRUE(seq.createInputPort(QStringLiteral("Kelvara In")));
    EXPECT_GE(seq.clientId(), 0);
    // A second client sees both ports, named as made, and none of them as hardware.
    platform::midi::AlsaSequencer other;
    ASSERT_TRUE(other.openClient(QStringLiteral("peer")));
    bool sawOut = false, sawIn = false;
    for (const Endpoint& e : other.sources())
        if (e.client == seq.clientId())
            sawOut = e.portName == QStringLiteral("Kelvara Out") && !e.hardware;
    for (const Endpoint& e : other.destinations())
        if (e.client == seq.clientId()) sawIn = e.portName == QStringLiteral("Kelvara In");
    EXPECT_TRUE(sawOut);
    EXPECT_TRUE(sawIn);
}

}  // namespace

namespace {

// Only a DN-HC4500 among the destinations has its lamps switched off at the close, whether
// it is a device's port or a program's bridging to it.
TEST(StartupMidiTest, ADenonHC4500AmongTheDevicesIsNoted) {
    const struct {
        const char* what;
        std::vector<Endpoint> destinations;
        bool noted;
    } cases[] = {
        {"the controller", {port(24, "dn-hc4500", true), port(20, "Mixtrack", true)}, true},
        // The search ends at the destination chosen for the presets' devices.
        {"after the chosen one", {port(20, "Mixtrack", true), port(24, "DN-HC4500", true)}, false},
        {"another controller", {port(20, "Mixtrack", true)}, false},
        {"a program's port", {port(130, "DN-HC4500", false)}, true},
    };
    for (const auto& c : cases) {
        auto owned = std::make_unique<MidiDouble>();
        owned->destinationList = c.destinations;
        const MidiConnection midi =
            startMidi(std::move(owned), presets(), QString(), [](const QString&) {});
        EXPECT_EQ(midi.denonHC4500, c.noted) << c.what;
    }
}

}  // namespace
