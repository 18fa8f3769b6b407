// The mapping list and the live mapping: the 111 rows, the encoded codes of status and code
// texts, SetCode with the older presets' encoded form, and updateValues into MIDIcc.
#include <gtest/gtest.h>

#include "devices/MIDIcc.h"
#include "devices/MidiFunctionList.h"
#include "devices/MidiMapping.h"

namespace {

class MidiMappingTest : public ::testing::Test {
  protected:
    // updateValues writes into MIDIcc's static values, which outlive the test's own mapping.
    // Without the reset, codes set by one test would still be live in the next.
    void TearDown() override { MIDIcc::reset(); }
};

TEST_F(MidiMappingTest, TheListHasItsRowsInOrderAndAResetRebuildsThem) {
    MidiMapping m;
    // Asserted, because the lines below index rows up to 110.
    ASSERT_EQ(m.rows.size(), 111u);
    EXPECT_EQ(m.rows[0].key, QStringLiteral("LeftPlayPause"));
    EXPECT_EQ(m.rows[38].key, QStringLiteral("RightPlayPause"));
    EXPECT_EQ(m.rows[47].label, QStringLiteral("Right Needle Drop"));
    EXPECT_EQ(m.rows[76].key, QStringLiteral("Crossfader"));
    EXPECT_EQ(m.rows[76].label, QStringLiteral("Crossfader"));
    EXPECT_EQ(m.rows[110].key, QStringLiteral("outDataOrderReversed"));
    m.rows[5].status = QStringLiteral("144");
    m.jogSensitivity = 1500;
    m.gainMode = 2;
    // Rebuilding the list clears the row texts and puts the jog sensitivity back to 1000, but
    // leaves the modes alone, so a caller who wants those reset must do it separately.
    m.InitMidiList();
    ASSERT_EQ(m.rows.size(), 111u);
    EXPECT_EQ(m.rows[5].status, QStringLiteral("0"));
    EXPECT_EQ(m.jogSensitivity, 1000);
    EXPECT_EQ(m.gainMode, 2) << "the modes are not the list's";
    // Output keys are recognised whatever their case.
    EXPECT_TRUE(isOutputKey(QStringLiteral("OUTLeftCue")));
}

TEST_F(MidiMappingTest, RowsEncodeTheirCodes) {
    struct Case {
        const char* status;
        const char* code;
        bool channels;
        std::int64_t encoded;
    };
    // One-part codes are status * 256 + number, with 65536 added for shift: 144 and 36s give 65536
    // + 36864 + 36 = 102436. Two-part codes are status * 65536 + first * 256 + second. Without
    // channels 177 counts as 176. The pad letter L adds nothing, a third part is dropped, and 300
    // as a number wraps to 44. In S36 the shift counts but the number is lost, and in 36s/37 the
    // shift is lost.
    const Case cases[] = {
        {"177", "7", false, 45063},
        {"177", "7", true, 45319},
        {"144", "36s", false, 102436},
        {"144", "36L", false, 36900},
        {"176", "20/52", false, 11539508},
        {"177", "20/52", true, 0xB11434},
        {"9", "0", false, 144 * 256},
        {"144", "300", false, 144 * 256 + 44},
        {"&hB0", "&h10", false, 0xB010},
        {"0", "0", false, 0},
        {"", "", false, 0},
        {"300", "1", true, 44 * 256 + 1},
        {"300", "1", false, 16 * 256 + 1},
        {"144", "S36", false, 65536 + 144 * 256},
        {"144", "36/37/38", false, 144 * 65536 + 36 * 256 + 37},
        {"144", "36s/37", false, 144 * 65536 + 36 * 256 + 37},
        {"abc", "x", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " / " << c.code);
        MidiMapping m;
        m.useSpecificChannels = c.channels;
        m.rows[1].status = QString::fromLatin1(c.status);
        m.rows[1].code = QString::fromLatin1(c.code);
        // The row is filled by index and read by key in another case, so the lookup has to ignore
        // case.
        EXPECT_EQ(m.GetCode(QStringLiteral("leftplay")), c.encoded);
    }
    // An unknown key gives the same 0 as an unassigned row, so callers cannot tell them apart by
    // the result.
    EXPECT_EQ(MidiMapping().GetCode(QStringLiteral("NoSuchKey")), 0);
}

TEST_F(MidiMappingTest, SetCodeDecodesTheOlderEncodedForm) {
    struct Case {
        const char* status;
        const char* code;
        const char* shownStatus;
        const char* shownCode;
    };
    // An empty status marks the encoded form, which is split back into bytes: 45057 is 176 * 256 +
    // 1, and 9440290 is 144 * 65536 + 12 * 256 + 34. With a status given, both texts are stored as
    // they are, and two empty texts become 0 and 0.
    const Case cases[] = {
        {"", "45057", "176", "1"},
        {"", "9440290", "144", "12/34"},
        {"", "36924", "144", "60"},
        {"", "11536192", "176", "7/64"},
        {"", "&hB00740", "176", "7/64"},
        // A second byte of 1 is the shift mark, never a status "1".
        {"", "102436", "144", "36s"},
        {"176", "20/52", "176", "20/52"},
        {"", "", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        MidiMapping m;
        m.SetCode(QStringLiteral("LEFTCUE"), QString::fromLatin1(c.status),
                  QString::fromLatin1(c.code));
        const MidiMappingRow* row = m.row(QStringLiteral("LeftCue"));
        EXPECT_EQ(row->status, QString::fromLatin1(c.shownStatus));
        EXPECT_EQ(row->code, QString::fromLatin1(c.shownCode));
    }
    MidiMapping m;
    m.SetCode(QStringLiteral("NoSuchKey"), QStringLiteral("144"), QStringLiteral("1"));
    // A key that matches no row must leave the whole list untouched.
    for (const MidiMappingRow& r : m.rows) EXPECT_EQ(r.status, QStringLiteral("0"));
    // The shifted code read back encodes to what it was.
    m.SetCode(QStringLiteral("LeftCue"), QString(), QStringLiteral("102436"));
    EXPECT_EQ(m.GetCode(QStringLiteral("LeftCue")), 102436);
}

TEST_F(MidiMappingTest, UpdateValuesMakesTheMappingLive) {
    MidiMapping m;
    m.SetCode(QStringLiteral("LeftPlay"), QStringLiteral("144"), QStringLiteral("36"));
    m.SetCode(QStringLiteral("outLightOn"), QStringLiteral("0"), QStringLiteral("100"));
    m.SetCode(QStringLiteral("outDataOrderReversed"), QStringLiteral("0"), QStringLiteral("1"));
    m.pitchMode = 3;
    m.inversePitch = true;
    // Up to 1000 the slider is divided by 1000, so 100 gives 0.1. Above that the scale is steeper,
    // 1 + (slider - 1000) / 250, so 1500 gives 3 and 1900 gives 4.6.
    for (const auto& [slider, sensitivity] :
         std::vector<std::pair<int, double>>{{100, 0.1}, {1000, 1.0}, {1500, 3.0}, {1900, 4.6}}) {
        m.jogSensitivity = slider;
        m.updateValues();
        EXPECT_NEAR(MIDIcc::jogSensitivity, sensitivity, 1e-12);
    }
    EXPECT_EQ(MIDIcc::LeftPlay, 36900);
    // With status 0 the encoded code is the bare number, here 100.
    EXPECT_EQ(MIDIcc::outLightOn, 100);
    EXPECT_TRUE(MIDIcc::outDataOrderReversed);
    EXPECT_EQ(MIDIcc::pitchMode, 3);
    EXPECT_TRUE(MIDIcc::InversePitch);

    // "1s" or a status: not the data-order switch.
    m.SetCode(QStringLiteral("outDataOrderReversed"), QStringLiteral("0"), QStringLiteral("1s"));
    m.updateValues();
    // The switch was on from the first part of the test, so this also shows that updateValues
    // turns it off again. It needs status 0 and code 1 exactly; the shift mark is enough to miss.
    EXPECT_FALSE(MIDIcc::outDataOrderReversed);

    // Every function unassigned: nothing live is left.
    m.InitMidiList();
    // Unassigned rows have to write their zeros as well. If they were skipped, LeftPlay would keep
    // 36900 from before and still answer its old key.
    m.updateValues();
    for (const MIDIcc::Code& code : MIDIcc::codes()) EXPECT_EQ(*code.value, 0) << code.name;
    EXPECT_EQ(MIDIcc::outLightOff, 0);
}

}  // namespace
