/*
 * Checks which paths count as allowed volumes and how a colon-separated path finds its mounted
 * volume. The fixture makes real folders in a temporary directory and lays a fake mount table over
 * them, so the disks of the machine do not matter. The table and the media roots are global, so
 * they are set up anew before each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/encodedecode_volumes.h"
#include "platform/files/Volumes.h"

using namespace encodedecode;
namespace pf = platform::files;

namespace {

class AllowedVolumesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        media = dir.path() + "/media";
        pf::setMediaRoots({media});
        pf::setRootVolumeName("Computer");
        pf::setFakeMountTableForTesting(
            QList<pf::MountEntry>{{"/", "ext4", "/dev/sda1"},
                                  {media + "/Music", "ext4", "/dev/sdb1"},
                                  {media + "/Share", "cifs", "//nas/share"},
                                  {media + "/Audio CD", "iso9660", "/dev/sr0"},
                                  {media + "/Films", "udf", "/dev/sr1"}});
        // The mount points need real folders as well, since a path that does not exist is refused.
        for (const char* v : {"Music", "Share", "Audio CD", "Films"})
            QDir().mkpath(media + "/" + v);
    }
    void TearDown() override {
        pf::setFakeMountTableForTesting(std::nullopt);
        pf::setMediaRoots({});
    }
    // Folders made here have no mount entry of their own and fall under the ordinary "/" disk, so
    // a refusal comes from the name or path.
    QString make(const QString& relative) {
        QDir().mkpath(dir.path() + "/" + relative);
        return dir.path() + "/" + relative;
    }
    QTemporaryDir dir;
    QString media;
};

}  // namespace

TEST_F(AllowedVolumesTest, RootAndOwnDisksAreAllowed) {
    EXPECT_TRUE(isAllowedVolume(QFileInfo("/"), true, true));
    EXPECT_TRUE(isAllowedVolume(QFileInfo(media + "/Music"), true, true));
    EXPECT_TRUE(isAllowedVolume(QFileInfo(make("Recovery 2")), true, true));
}

// Both flags are off, so network and optical rules play no part in these refusals.
TEST_F(AllowedVolumesTest, SystemSnapshotAndBackupLocationsAreRefused) {
    for (const char* p :
         {"System/Volumes/Data", "System/Volumes/Preboot/x", "private/var/vm", "My backup of Music",
          "Backups of Studio", "TIME MACHINE disk", "Time Capsule", "disk/.timemachine",
          "disk/.localsnapshots/a", "disk@snap-2024", "MobileBackups"})
        EXPECT_FALSE(isAllowedVolume(QFileInfo(make(p)), false, false)) << p;
    // Not every machine has /home. It is refused itself, but a home folder below it is not.
    if (QFileInfo("/home").isDir()) {
        EXPECT_FALSE(isAllowedVolume(QFileInfo("/home"), false, false));  // the whole path
        EXPECT_TRUE(isAllowedVolume(QFileInfo(QDir::homePath()), false, false));
    }
}

// The first flag refuses network shares, the second optical discs; neither affects the other kind.
TEST_F(AllowedVolumesTest, NetworkAndOpticalByFlag) {
    const QFileInfo share(media + "/Share");
    EXPECT_TRUE(isAllowedVolume(share, false, true));
    EXPECT_FALSE(isAllowedVolume(share, true, true));
    for (const char* disc : {"/Audio CD", "/Films"}) {
        EXPECT_TRUE(isAllowedVolume(QFileInfo(media + disc), true, false));
        EXPECT_FALSE(isAllowedVolume(QFileInfo(media + disc), false, true));
    }
}

TEST_F(AllowedVolumesTest, NoneOrMissingIsRefused) {
    EXPECT_FALSE(isAllowedVolume(QFileInfo(), false, false));
    EXPECT_FALSE(isAllowedVolume(QFileInfo(media + "/Gone"), false, false));
}

TEST_F(AllowedVolumesTest, MountedVolumeOfAPath) {
    // The part before the first colon is the volume's name, matched regardless of case: "music"
    // finds Music. "Computer" is the name given to "/" in SetUp.
    EXPECT_EQ(isVolumeMounted("music:Pop:Song.mp3").absoluteFilePath(), media + "/Music");
    EXPECT_EQ(isVolumeMounted("Computer:home:dj:Song.mp3").absoluteFilePath(), "/");
    // An unmounted name, an empty text and a path with slashes all give an empty QFileInfo.
    EXPECT_TRUE(isVolumeMounted("Gone:Song.mp3").filePath().isEmpty());
    EXPECT_TRUE(isVolumeMounted("").filePath().isEmpty());
    EXPECT_TRUE(isVolumeMounted("/home/dj/Song.mp3").filePath().isEmpty());
    QString explanation;
    EXPECT_FALSE(MountServer("Gone:Song.mp3", explanation));
    EXPECT_TRUE(explanation.contains("Gone"));
}
