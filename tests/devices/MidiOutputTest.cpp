// MIDI output: the destination chosen for the presets' devices, the DN-HC4500 noticed, and the
// messages that reach a double of the MIDI service.
#include <gtest/gtest.h>

#include "MidiSystemDouble.h"
#include "devices/MIDIcc.h"
#include "devices/MidiOutput.h"

namespace {

using platform::midi::Endpoint;

// Builds an endpoint on port 0. The tests recognise the chosen destination by its client number,
// so destinations in one list need different ones. Passing false for hardware stands for a port
// opened by another program.
Endpoint destination(int client, const char* maker, const char* model, bool hardware = true) {
    Endpoint e;
    e.client = client;
    e.port = 0;
    e.clientName = QStringLiteral("client");
    e.portName = QString::fromLatin1(model);
    e.manufacturer = QString::fromLatin1(maker);
    e.hardware = hardware;
    return e;
}

// Table test of chooseDestination: each case lists destinations in scan order and states which
// client is chosen and whether the DN-HC4500 was noticed on the way.
TEST(MidiOutputTest, TheFirstDestinationMatchingAPairIsTheControllers) {
    const QList<QPair<QString, QString>> devices{
        {QStringLiteral("!!!"), QStringLiteral("!!!")},
        {QString(), QString()},  // a preset that never learned its device
        {QStringLiteral("Numark"), QStringLiteral("Mixtrack")}};
    struct Case {
        const char* name;
        std::vector<Endpoint> destinations;
        int chosen;  // -1: none
        bool denon;
    };
    // One half of a pair is enough to match, and the earlier destination wins: client 20 shares
    // only the maker "Numark" yet beats client 24, which matches both halves. An empty maker in a
    // pair equals an empty maker on a port, which is how client 18 is chosen.
    const Case cases[] = {
        {"a partial match before a full one",
         {destination(20, "Numark", "Other"), destination(24, "Numark", "Mixtrack")},
         20,
         false},
        {"the model alone", {destination(20, "Akai", "Mixtrack")}, 20, false},
        {"no match first",
         {destination(18, "Akai", "Keys"), destination(24, "Numark", "")},
         24,
         false},
        {"a preset that never learned its device names one without a maker",
         {destination(18, "", "Keys"), destination(24, "Numark", "Mixtrack")},
         18,
         false},
        {"another program's port", {destination(130, "Numark", "Mixtrack", false)}, 130, false},
        {"the Denon before the choice",
         {destination(28, "Denon", "dn-hc4500"), destination(20, "Numark", "Mixtrack")},
         20,
         true},
        {"the Denon after the choice is not looked at",
         {destination(20, "Numark", "Mixtrack"), destination(28, "Denon", "DN-HC4500")},
         20,
         false},
        {"nothing", {}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiDestinationChoice choice = chooseDestination(c.destinations, devices);
        EXPECT_EQ(choice.destination ? choice.destination->client : -1, c.chosen);
        EXPECT_EQ(choice.denonHC4500, c.denon);
    }
    // With no device pairs nothing can be chosen, yet the model name alone still raises the flag.
    EXPECT_TRUE(chooseDestination({destination(28, "", "DN-HC4500")}, {}).denonHC4500);
    EXPECT_TRUE(chooseDestination({destination(130, "", "DN-HC4500", false)}, {}).denonHC4500)
        << "another program's port";
}

TEST(MidiOutputTest, LampCodesReachTheChosenDestination) {
    MidiSystemDouble midi;
    midi.openClient(QStringLiteral("Kelvara"));
    MidiOutput out;
    // No destination: nothing is sent, nothing fails.
    out.attach(&midi, std::nullopt);
    ZusendMidiCode(out, 12, 127, QString());
    EXPECT_TRUE(midi.sent.empty());

    out.attach(&midi, destination(20, "Numark", "Mixtrack"));
    // A code below 256 carries no status byte; with this device name it goes out under 0xB1, with
    // 12 as 0x0C.
    ZusendMidiCode(out, 12, 127, QStringLiteral("hercules dj console"));
    // 144 * 256 + 60 is 0x903C: status 0x90, note 0x3C, then the value 127.
    ZusendMidiCode(out, 144 * 256 + 60, 127, QString());
    ZusendMidiCode(out, 0, 127, QString());  // unmapped: no Bank Select goes out
    // A three-byte code brings its own value, so 0x64 is sent and the 5 is ignored.
    ZusendMidiCode(out, 0x903C64, 5, QString());
    // The switch is static and outlives this test, so it is set back right after the one send that
    // needs it. It swaps the last two bytes.
    MIDIcc::outDataOrderReversed = true;
    ZusendMidiCode(out, 144 * 256 + 60, 127, QString());
    MIDIcc::outDataOrderReversed = false;
    out.midiSendNote(0x1B0, 0x107, 0x17F);  // each number's low byte
    // Six calls follow the attach, but code 0 sends nothing, leaving five messages. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(midi.sent.size(), 5u);
    EXPECT_EQ(midi.sent[0].second, QByteArray("\xB1\x0C\x7F"));
    EXPECT_EQ(midi.sent[1].second, QByteArray("\x90\x3C\x7F"));
    EXPECT_EQ(midi.sent[2].second, QByteArray("\x90\x3C\x64"));
    EXPECT_EQ(midi.sent[3].second, QByteArray("\x90\x7F\x3C"));
    EXPECT_EQ(midi.sent[4].second, QByteArray("\xB0\x07\x7F"));
    EXPECT_EQ(midi.sent[0].first.client, 20);
}

}  // namespace
