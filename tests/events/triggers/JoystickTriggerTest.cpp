// The joystick trigger without a device: the button a code names, the report bits, a press
// that ends only a cued trigger break, and the message of a device that cannot be opened.
#include <gtest/gtest.h>

#include "controls/ZuListModel.h"
#include "events/triggers/JoystickTrigger.h"
#include "platform/triggers/HidJoystick.h"

using triggers::JoystickTrigger;

TEST(JoystickTriggerTest, ReportBitsAreButtonsOneTo24) {
    // Button n is bit (n - 1) % 8 of byte (n - 1) / 8, lowest bit first: button 16 is 0x80 of the
    // second byte, button 19 is 0x04 of the third. The fourth byte is all ones, so button 25 would
    // read as pressed if the limit of 24 were lost.
    const QByteArray report("\x01\x80\x04\xFF", 4);
    struct Case {
        int button;
        bool pressed;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{16, true}, Case{19, true},
                         Case{24, false}, Case{25, false}, Case{0, false}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(triggers::hidButtonPressed(report, c.button), c.pressed);
    }
    EXPECT_FALSE(triggers::hidButtonPressed(QByteArray(), 1));
}

TEST(JoystickTriggerTest, TheCodeNamesTheButtonByItsEighthCharacter) {
    // The digit counts from zero: 0 is button 1 and 9 is button 10. A character that is no digit,
    // or a code too short to have it, gives button 1.
    EXPECT_EQ(JoystickTrigger::buttonOfCode(QStringLiteral("[K430000S0] (a) {b}")), 1);
    EXPECT_EQ(JoystickTrigger::buttonOfCode(QStringLiteral("[K430009S0] (a) {b}")), 10);
    EXPECT_EQ(JoystickTrigger::buttonOfCode(QStringLiteral("[K43000xS0] (a) {b}")), 1);
    EXPECT_EQ(JoystickTrigger::buttonOfCode(QStringLiteral("[K43")), 1);
}

TEST(JoystickTriggerTest, APressEndsACuedTriggerBreakOnce) {
    ZuListModel list;
    int ended = 0;
    JoystickTrigger joystick([&] { return &list; }, [&] { ++ended; });
    // The length is passed because the bytes hold zeros, at which a plain C string would end.
    const QByteArray button3("\x04\x00\x00", 3), none("\x00\x00\x00", 3);
    list.addRow(5, false);
    // The eighth character is 2, so this break waits for button 3, bit 0x04 of the first byte.
    list.addRow(-1, false, QStringLiteral("serialtrigger"), QStringLiteral("[K430002S0] (a) {b}"));
    list.cueOffset = 1;
    joystick.ReceivedData(button3);  // a track is cued: nothing
    EXPECT_EQ(ended, 0);
    // A release, so that the next report with the button down counts as a new press.
    joystick.ReceivedData(none);
    list.cueOffset = 2;
    ASSERT_EQ(list.CuedRecord(0), -1);
    joystick.ReceivedData(none);
    joystick.ReceivedData(QByteArray("\x01\x00\x00", 3));  // another button
    EXPECT_EQ(ended, 0);
    joystick.ReceivedData(button3);
    joystick.ReceivedData(button3);  // held: still the same press
    EXPECT_EQ(ended, 1);
    joystick.ReceivedData(none);
    joystick.ReceivedData(button3);
    // The callback only counts and the break row stays cued, so a press after a release ends it
    // again.
    EXPECT_EQ(ended, 2);
}

TEST(JoystickTriggerTest, ADeviceThatCannotBeOpenedIsReported) {
    QStringList told;
    JoystickTrigger joystick([] { return nullptr; }, [] {},
                             [&](const QString& text) { told << text; });
    EXPECT_FALSE(joystick.openDevice(QStringLiteral("/dev/kelvara-no-such-hidraw")));
    EXPECT_FALSE(joystick.isOpen());
    // The whole list is compared, so a second message for the one failure would fail the test too.
    EXPECT_EQ(told, QStringList{"Failed to connect to HID USB Device."});
}
