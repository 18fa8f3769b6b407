// The device rows of an output pop-up: unique names, channel pairs and the rebuild's choice.
#include <gtest/gtest.h>

#include "core/TR.h"
#include "preferences/outputs/OutputDeviceRows.h"

using namespace outputdevices;

namespace {

// The uid is made from the id, so a row can be traced back to its device. A channel count of 0
// stands for a device with inputs only.
OutputDevice device(std::uint32_t id, const char* name, int channels = 2) {
    return {id, QStringLiteral("uid-%1").arg(id), QString::fromUtf8(name), channels};
}

TEST(OutputDeviceRows, NamesAreMadeUniqueAndInputsLeftOut) {
    const DeviceRows list =
        listRows({device(1, "Speakers"), device(2, "Speakers"), device(3, "speakers"),
                  device(4, "Mic", 0), device(5, ""), device(6, ""), device(7, "Speakers 2")});
    // Names are compared without letter case and the first free number is added: "speakers" meets
    // "Speakers" and the made-up "Speakers 2", so it becomes "speakers 3". A real "Speakers 2"
    // coming later gets a number too, while empty names are left unnumbered.
    EXPECT_EQ(list.rows,
              (QStringList{"Speakers", "Speakers 2", "speakers 3", "", "", "Speakers 2 2"}));
    // Ids run parallel to the rows. The input-only device 4 is missing from both, so row 3 belongs
    // to device 5.
    EXPECT_EQ(list.ids, (std::vector<std::int64_t>{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(list.uids.front(), QStringLiteral("uid-1"));
    // The hot keys' two leading rows take part.
    const DeviceRows hot = listRows({device(1, "Same as Current Song")},
                                    {TR::TRSameAsCurrentSong(), TR::TRSameAsNextSong()});
    EXPECT_EQ(hot.rows.last(), TR::TRSameAsCurrentSong() + QStringLiteral(" 2"));
    // Entries count devices and rows count lines of the pop-up. Two leading rows put entry 0 at
    // row 2, and a leading row has no entry, which is -1.
    EXPECT_EQ(hot.rowOf(0), 2);
    EXPECT_EQ(hot.entryOf(1), -1);
}

TEST(OutputDeviceRows, ChannelPairsFollowTheChannelCount) {
    const struct {
        int channels;
        QStringList pairs;
    } cases[] = {
        {0, {"1+2"}},
        {2, {"1+2"}},
        {3, {"1+2", "3+4"}},
        {6, {"1+2", "3+4", "5+6"}},
        {24, {"1+2", "3+4", "5+6", "7+8", "9+10", "11+12", "13+14", "15+16"}},
    };
    // An odd channel count rounds up, so 3 channels give two pairs. There is at least one pair,
    // even for 0 channels, and at most eight.
    for (const auto& c : cases) EXPECT_EQ(channelPairs(c.channels), c.pairs) << c.channels;
}

TEST(OutputDeviceRows, StoredChannelRowsReadAsWholeNumbers) {
    const struct {
        const char* text;
        int row;
    } cases[] = {{"2.9", 2}, {"-1", -1}, {"", 0}, {"abc", 0}, {" 3", 3}};
    // Fractions are cut off, not rounded, and text that is no number gives 0. A negative row is
    // kept, so callers must expect -1.
    for (const auto& c : cases)
        EXPECT_EQ(storedChannelRow(QString::fromLatin1(c.text)), c.row) << c.text;
}

TEST(OutputDeviceRows, ARebuildTakesTheStoredThenTheInUseThenTheDefaultDevice) {
    // The rows become "Speakers", "Speakers 2", "USB Box" and the nameless one. Stored names are
    // matched against these numbered names, so "speakers 2" finds device 11 at row 1.
    const DeviceRows list = listRows(
        {device(10, "Speakers"), device(11, "Speakers"), device(12, "USB Box"), device(13, "")});
    using P = Choice::Pass;
    const struct {
        const char *stored, *inUse;
        std::uint32_t defaultId;
        int row;
        P pass;
    } cases[] = {
        {"speakers 2", "USB Box", 10, 1, P::Stored},  // letter case does not count
        {"speakers", "", 0, 0, P::Stored},
        {"Gone", "usb box", 10, 2, P::InUse},
        {"Gone", "Gone too", 11, 1, P::Default},
        {"Gone", "Gone too", 99, -1, P::None},
        {"", "Gone", 12, 3, P::Stored},  // nothing stored: the device without a name
    };
    for (const auto& c : cases) {
        const Choice got =
            choose(list, QString::fromUtf8(c.stored), QString::fromUtf8(c.inUse), c.defaultId);
        // Row and pass are checked together, because different passes can lead to the same row:
        // row 1 is reached once by the stored name and once by the default.
        EXPECT_EQ(got.row, c.row) << c.stored << " / " << c.inUse;
        EXPECT_EQ(got.pass, c.pass) << c.stored << " / " << c.inUse;
    }
    // In the hot keys' list the default device is two rows down, never a leading row.
    const DeviceRows hot = listRows({device(10, "Speakers"), device(12, "USB Box")},
                                    {TR::TRSameAsCurrentSong(), TR::TRSameAsNextSong()});
    // Device 12 is entry 1, and the two leading rows move it to row 3.
    EXPECT_EQ(choose(hot, QStringLiteral("Gone"), QStringLiteral("Gone"), 12).row, 3);
    // A leading row can be chosen by its name: here the text in use matches row 0 before the
    // default device is tried.
    EXPECT_EQ(choose(hot, QString(), TR::TRSameAsCurrentSong(), 12).row, 0);
}

TEST(OutputDeviceRows, SystemRowsApplyUnderTheirStoredNames) {
    EXPECT_EQ(appliedName(QStringLiteral("System Output")), QStringLiteral("Mac OS X Audio HAL"));
    EXPECT_EQ(appliedName(QStringLiteral("alert output")),
              QStringLiteral("Mac OS X Audio HAL (System)"));
    // A name that is no system row passes through unchanged.
    EXPECT_EQ(appliedName(QStringLiteral("USB Box")), QStringLiteral("USB Box"));
}

}  // namespace
