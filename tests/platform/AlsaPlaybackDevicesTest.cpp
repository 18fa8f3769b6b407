// Telling from ALSA's playback devices, without opening any, whether a PortAudio output listed
// at its start is still there, and whether one named by a stored choice has come since.
#include <gtest/gtest.h>

#include "platform/audio/AlsaPlaybackDevices.h"

namespace {

using alsadevices::PlaybackDevice;

const PlaybackDevice kBuiltIn{0, 0, QStringLiteral("HDA Intel PCH")};
const PlaybackDevice kUsb{1, 0, QStringLiteral("USB Audio CODEC")};
// Shares card 1, device 0 with kUsb, so only the name tells the two apart.
const PlaybackDevice kOtherAtOne{1, 0, QStringLiteral("Scarlett 2i2 USB")};
// The prefix is kUsb's name and the hw:1,0 at the end is its card and device number, so a match
// can be checked on both.
const QString kUsbName = QStringLiteral("USB Audio CODEC: - (hw:1,0)");

struct Case {
    const char* what;
    QString name;
    std::vector<PlaybackDevice> listed, now;
    // The answers are not opposites. Here stillThere is false only when a device that was listed
    // is now gone or replaced, so an output the old list lacked still counts as there. cameSince
    // needs the named device absent from listed and present in now.
    bool stillThere, cameSince;
};

TEST(AlsaPlaybackDevices, ACardOutputIsThereWhileItsCardIsAndHasComeWhenTheListLackedIt) {
    const std::vector<Case> cases{
        {"plugged in throughout", kUsbName, {kBuiltIn, kUsb}, {kBuiltIn, kUsb}, true, false},
        {"unplugged", kUsbName, {kBuiltIn, kUsb}, {kBuiltIn}, false, false},
        {"missing when listed, back now", kUsbName, {kBuiltIn}, {kBuiltIn, kUsb}, true, true},
        {"the name in other letter case",
         QStringLiteral("usb audio codec: - (hw:1,0)"),
         {kBuiltIn},
         {kBuiltIn, kUsb},
         true,
         true},
        {"another card took its place",
         kUsbName,
         {kBuiltIn, kUsb},
         {kBuiltIn, kOtherAtOne},
         false,
         false},
        {"another card came where it was",
         kUsbName,
         {kBuiltIn},
         {kBuiltIn, kOtherAtOne},
         true,
         false},
        {"a plug-in", QStringLiteral("pulse"), {kBuiltIn}, {kBuiltIn, kUsb}, true, false},
        {"a suffix telling two names apart",
         kUsbName + QStringLiteral(" 2"),
         {kBuiltIn},
         {kBuiltIn, kUsb},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists have the same type, so swapped arguments would compile: "unplugged" would
        // then look like a device plugged in.
        EXPECT_EQ(alsadevices::stillThere(c.name, c.listed, c.now), c.stillThere);
        EXPECT_EQ(alsadevices::cameSince(c.name, c.listed, c.now), c.cameSince);
    }
}

}  // namespace
