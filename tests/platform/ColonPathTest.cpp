/*
 * Checks the conversion between POSIX paths and colon-separated paths in both directions. A fake
 * mount table, a media root and a fixed root volume name make the results independent of what the
 * machine has mounted. A colon path starts with a volume name, and a colon inside a file name
 * trades places with a slash. No test creates the files it names.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/files/ColonPath.h"
#include "platform/files/Volumes.h"

using namespace platform::files;

namespace {

class ColonPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        media = dir.path() + "/media";
        setMediaRoots({media});
        setRootVolumeName("Computer");
        setFakeMountTableForTesting(
            QList<MountEntry>{{"/", "ext4", "/dev/sda1"}, {media + "/Media", "ext4", "/dev/sdb1"}});
    }
    // The mount table and media roots are set through free functions and would outlast the
    // fixture, so they are dropped here.
    void TearDown() override {
        setFakeMountTableForTesting(std::nullopt);
        setMediaRoots({});
    }
    QTemporaryDir dir;
    QString media;
};

}  // namespace

TEST_F(ColonPathTest, PosixToColon) {
    // The folder flag decides the closing colon, not a trailing slash in the input. Dot-dot and
    // doubled slashes are resolved first, so Pop/../Rock//Song.mp3 becomes Rock:Song.mp3. A folder
    // below the media root that is not in the mount table belongs to the root volume and is
    // spelled out from there.
    struct Case {
        QString posix;
        bool folder;
        QString colon;
    } cases[] = {
        {"/home/dj/Music/Song.mp3", false, "Computer:home:dj:Music:Song.mp3"},
        {"/home/dj/Music", true, "Computer:home:dj:Music:"},
        {"/home/dj/Music/", true, "Computer:home:dj:Music:"},
        {"/", true, "Computer:"},
        {media + "/Media/Music/Song.mp3", false, "Media:Music:Song.mp3"},
        {media + "/Media", true, "Media:"},
        {media + "/Media/Video/Clip.movpkg", true, "Media:Video:Clip.movpkg:"},
        {media + "/Media/AC:DC.mp3", false, "Media:AC/DC.mp3"},
        {media + "/Media/Pop/../Rock//Song.mp3", false, "Media:Rock:Song.mp3"},
        {media + "/Other/Song.mp3", false,
         "Computer:" + media.mid(1).replace('/', ':') + ":Other:Song.mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colonPathOf(c.posix, c.folder), c.colon) << c.posix.toStdString();
}

TEST_F(ColonPathTest, ColonToPosix) {
    EXPECT_EQ(posixPathOf("Computer:home:dj:Song.mp3"), "/home/dj/Song.mp3");
    // Volume names match regardless of case, and the closing colon of a folder leaves no trailing
    // slash.
    EXPECT_EQ(posixPathOf("computer:home:dj:"), "/home/dj");
    EXPECT_EQ(posixPathOf("Computer:"), "/");
    EXPECT_EQ(posixPathOf("MEDIA:Music:AC/DC.mp3"), media + "/Media/Music/AC:DC.mp3");
    EXPECT_EQ(posixPathOf("Media:"), media + "/Media");
    // A volume that is not mounted reads as a folder of the root, or of the media folder.
    EXPECT_EQ(posixPathOf("Gone:Song.mp3"), "/Gone/Song.mp3");
    EXPECT_EQ(posixPathInMediaRoot("Gone:Pop:Song.mp3"), media + "/Gone/Pop/Song.mp3");
    // An empty path and an empty volume name both give no result, rather than the root folder.
    EXPECT_FALSE(posixPathOf(""));
    EXPECT_FALSE(posixPathOf(":Pop:Song.mp3"));
    EXPECT_FALSE(posixPathInMediaRoot(""));
}

TEST_F(ColonPathTest, RoundTripKeepsColonsInNames) {
    const QString posix = media + "/Media/AC:DC/Back: In Black.flac";
    const QString colon = colonPathOf(posix, false);
    EXPECT_EQ(colon, "Media:AC/DC:Back/ In Black.flac");
    EXPECT_EQ(posixPathOf(colon), posix);
}
