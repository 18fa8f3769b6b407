// The MIDI control codes: a mapping row's code (status with or without its channel, shifted
// and two-message forms), the status read back from a code, the jog sensitivity, the table of
// mappable codes, the lamp values, and the lamp messages dispatched to a MIDI port double.
#include <gtest/gtest.h>

#include <QSet>
#include <vector>

#include "MixerTestSupport.h"
#include "devices/MIDIcc.h"
#include "devices/MidiLampMessage.h"

namespace {

// The tests call the static functions of MIDIcc without a device. Its codes, lamp values and data
// byte order are static members, so a value written by one test would still stand when the next
// one runs.
class MidiCodesTest : public ::testing::Test {
  protected:
    // gtest calls this even when an ASSERT has left the test body early, so a failed test does not
    // pass its values on.
    void TearDown() override { MIDIcc::reset(); }
};

// The plain form is status * 256 + number: 144 * 256 + 36 = 36900. An s in either case adds 65536,
// giving 102436. Without channels the low four bits of the status are dropped, so 146 counts as
// 144 and 177 as 176. The slash form holds two numbers and moves the status up a byte. An empty
// status leaves the bare number.
TEST_F(MidiCodesTest, MappingRowsEncodeTheirCode) {
    struct Case {
        const char* status;
        const char* code;
        bool channels;
        std::int64_t encoded;
    };
    const Case cases[] = {
        {"144", "36", false, 36900},
        {"144", "36s", false, 102436},
        {"144", "36S", false, 102436},
        {"144", "36L", false, 36900},  // the pad-mode letter changes nothing
        {"146", "36", false, 36900},   // a note on channel 3 answers on every channel
        {"146", "36", true, 37412},
        {"177", "7", false, 45063},
        {"177", "7", true, 45319},
        {"176", "16/48", false, 176 * 65536 + 16 * 256 + 48},
        {"", "127", false, 127},
        {"", "1", false, 1},
        {"", "1s", false, 65537},
        {"", "", false, 0},
        {"144", "", false, 144 * 256},  // a code without a number reads as 0
        {"144", "x", false, 144 * 256},
        {"x", "x", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.code << " channels " << c.channels);
        EXPECT_EQ(MIDIcc::codeFromRow(QString::fromLatin1(c.status), QString::fromLatin1(c.code),
                                      c.channels),
                  c.encoded);
    }
}

// The result is bits 8 to 15 of the code. 102436 is 65536 + 144 * 256 + 36, so the shift mark
// falls away and 144 remains. In the two-message form those bits hold the first number, hence 16
// and not 176.
TEST_F(MidiCodesTest, StatusComesBackFromTheThirdByte) {
    EXPECT_EQ(MIDIcc::GetStatusFromEncodedStatusAndCode(36900), 144);
    EXPECT_EQ(MIDIcc::GetStatusFromEncodedStatusAndCode(102436), 144);
    EXPECT_EQ(MIDIcc::GetStatusFromEncodedStatusAndCode(0), 0);
    EXPECT_EQ(MIDIcc::GetStatusFromEncodedStatusAndCode(176 * 65536 + 16 * 256 + 48), 16);
}

// The points fit two straight lines meeting at 1000: slider / 1000 below, and 1 + (slider - 1000)
// / 250 above, so 1500 gives 1 + 2 = 3.
TEST_F(MidiCodesTest, JogSensitivityFromTheSlider) {
    for (const auto& [slider, sensitivity] :
         std::vector<std::pair<int, double>>{{100, 0.1}, {1000, 1.0}, {1500, 3.0}, {1900, 4.6}}) {
        SCOPED_TRACE(slider);
        EXPECT_NEAR(MIDIcc::jogSensitivityFromSlider(slider), sensitivity, 1e-12);
    }
}

TEST_F(MidiCodesTest, EveryMappableCodeHasOneNameAndLabel) {
    const auto& codes = MIDIcc::codes();
    ASSERT_EQ(codes.size(), 108u);
    QSet<QString> names, labels;
    for (const MIDIcc::Code& code : codes) {
        names.insert(QString::fromLatin1(code.name));
        labels.insert(QString::fromLatin1(code.label));
        EXPECT_EQ(*code.value, 0) << code.name;  // unassigned until a preset is applied
    }
    // A set drops repeats, so two codes sharing a name or a label would leave fewer than 108
    // entries.
    EXPECT_EQ(names.size(), 108);
    EXPECT_EQ(labels.size(), 108);
    const std::pair<const char*, const char*> samples[] = {
        {"LeftSeekWheel", "Left Needle Drop"},     {"RightGain", "Right Volume"},
        {"RightCueMem5", "Right Cue Memory 5"},    {"AutoSegToggle", "Auto Toggle"},
        {"outRightVUMeter", "Out Right VU Meter"}, {"outLeftPreview", "Out Left Preview"},
    };
    for (const auto& sample : samples) {
        const char* const name = sample.first;
        const char* const label = sample.second;
        const auto found = std::find_if(codes.begin(), codes.end(), [&](const MIDIcc::Code& c) {
            return QLatin1String(c.name) == QLatin1String(name);
        });
        // Has to be an ASSERT: the next line dereferences the iterator, which must not be the end.
        ASSERT_NE(found, codes.end()) << name;
        EXPECT_STREQ(found->label, label);
    }
    // The lookup returns the address of the static member itself, or null for an unknown name.
    EXPECT_EQ(MIDIcc::codeNamed("RightPreviewMode"), &MIDIcc::RightPreviewMode);
    EXPECT_EQ(MIDIcc::codeNamed("NoSuchFunction"), nullptr);
}

// An "on" value of 0 counts as not given and becomes 127; any other, like 100 here, is kept.
TEST_F(MidiCodesTest, APresetWithoutALightOnRowStillLightsItsLamps) {
    MIDIcc::setLampValues(0, 0);
    EXPECT_EQ(MIDIcc::outLightOn, 127);
    MIDIcc::setLampValues(100, 5);
    EXPECT_EQ(MIDIcc::outLightOn, 100);
    EXPECT_EQ(MIDIcc::outLightOff, 5);
}

// Records every message it is asked to send.
class RecordingMidiOut final : public MidiOut {
  public:
    std::vector<MidiMessage> sent;
    void send(const MidiMessage& message) override { sent.push_back(message); }
};

TEST_F(MidiCodesTest, LampCodesDispatchAsOneMessageOrNone) {
    struct Case {
        const char* name;
        std::int64_t code, value;
        const char* preset;
        bool reversed;
        std::vector<MidiMessage> sent;
    };
    // In the three-byte form the second data byte comes from the code, so the value 99 is not
    // sent. Code 36 has no status byte and goes out on 176, unless a console preset selects
    // another status.
    const Case cases[] = {
        {"unassigned sends nothing", 0, 127, "", false, {}},
        {"a negative code sends nothing", -5, 127, "", false, {}},
        {"a controller number on channel 1", 36, 127, "", false, {{176, 36, 127}}},
        {"status and number", 36900, 127, "", false, {{144, 36, 127}}},
        {"value before number", 36900, 127, "", true, {{144, 127, 36}}},
        {"three bytes as they stand", 176 * 65536 + 16 * 256 + 48, 99, "", false, {{176, 16, 48}}},
        {"console on status 177", 36, 127, "Hercules DJ Console", false, {{177, 36, 127}}},
        {"console on status 176", 36, 0, "Hercules DJ Console Rmx", false, {{176, 36, 0}}},
        {"console MK2", 36, 127, "Hercules DJ Console MK2", false, {{176, 36, 127}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMidiOut port;
        // Set anew for each row, because the flag is static and the reversed row would otherwise
        // change the rows after it.
        MIDIcc::outDataOrderReversed = c.reversed;
        ZusendMidiCode(port, c.code, c.value, QString::fromLatin1(c.preset));
        EXPECT_EQ(port.sent, c.sent);
    }
}

}  // namespace
