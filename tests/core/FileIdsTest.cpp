/*
 * Checks that a file's ID, its inode number, is handed out just for volumes that support it and
 * finds the file again after a rename or move. A fake mount table makes folders inside one
 * temporary directory look like separate volumes of different types. A probe hook counts how often
 * a volume is tested, which shows that the answer is remembered. The mount table, the probe and
 * the indexes are process-wide, so the fixture sets them up and undoes them around each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>

#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "platform/files/FileId.h"
#include "platform/files/Volumes.h"

using namespace encodedecode;
namespace pf = platform::files;

namespace {

void touch(const QString& path) {
    // Creates the parent folders first, since opening a file for writing doesn't make them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

class FileIdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        media = dir.path() + "/media";
        pf::setMediaRoots({media});
        pf::setFakeMountTableForTesting(
            QList<pf::MountEntry>{{"/", "ext4", "/dev/sda1"},
                                  {media + "/Music", "ext4", "/dev/sdb1"},
                                  {media + "/Stick", "vfat", "/dev/sdc1"}});
        // The probe counts the call and then passes the question to the real check, so a test sees
        // both the true answer and the number of tests made.
        setFileIdVolumeProbeForTesting([this](const QString& mount) {
            ++probes;
            return pf::fileIdsUsable(mount);
        });
        // Indexes left by an earlier test could otherwise answer for inode numbers that now belong
        // to other files.
        pf::clearInodeIndexes();
        pf::clearLibraryFolders();
    }
    void TearDown() override {
        // The probe captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        setFileIdVolumeProbeForTesting(nullptr);
        pf::setFakeMountTableForTesting(std::nullopt);
        pf::setMediaRoots({});
        pf::clearInodeIndexes();
        pf::clearLibraryFolders();
    }
    QTemporaryDir dir;
    QString media;
    std::atomic<int> probes{0};
};

}  // namespace

TEST_F(FileIdsTest, MissingFileGivesZeroWithoutATest) {
    EXPECT_EQ(ZuGetFileID(QFileInfo()), 0u);
    EXPECT_EQ(ZuGetFileID(QFileInfo(media + "/Music/missing.mp3")), 0u);
    // A missing file is refused before its volume is looked at, so no test is spent on it.
    EXPECT_EQ(probes, 0);
}

TEST_F(FileIdsTest, VolumeIsTestedOncePerName) {
    touch(media + "/Music/a.mp3");
    touch(media + "/Music/b.mp3");
    touch(media + "/Stick/c.mp3");
    touch(media + "/Stick/d.mp3");
    EXPECT_EQ(ZuGetFileID(QFileInfo(media + "/Music/a.mp3")), pf::inodeOf(media + "/Music/a.mp3"));
    EXPECT_NE(ZuGetFileID(QFileInfo(media + "/Music/b.mp3")), 0u);
    // The second file lies on the same volume and uses the remembered answer. A refusal is
    // remembered too: the two files on Stick add one test together.
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(ZuGetFileID(QFileInfo(media + "/Stick/c.mp3")), 0u);  // FAT: no IDs
    EXPECT_EQ(ZuGetFileID(QFileInfo(media + "/Stick/d.mp3")), 0u);
    EXPECT_EQ(probes, 2);
}

TEST_F(FileIdsTest, ResolveRefusesIdsNotAboveZero) {
    EXPECT_TRUE(isNone(ZuResolveFileID(QFileInfo(media + "/Music"), 0)));
    // The top bit alone is a negative number when read as a signed 64-bit value, so it counts as
    // not above zero.
    EXPECT_TRUE(isNone(ZuResolveFileID(QFileInfo(media + "/Music"), 1ull << 63)));
    EXPECT_TRUE(isNone(ZuResolveFileID(QFileInfo(), 12345)));
}

TEST_F(FileIdsTest, IdFindsTheFileAfterRenameAndMoveOnItsVolume) {
    touch(media + "/Music/Pop/Song.mp3");
    const std::uint64_t id = ZuGetFileID(QFileInfo(media + "/Music/Pop/Song.mp3"));
    ASSERT_NE(id, 0u);
    QDir().mkpath(media + "/Music/Rock");
    // A rename within one file system keeps the inode, so the ID taken before it still names the
    // file under its new folder and name.
    ASSERT_TRUE(QFile::rename(media + "/Music/Pop/Song.mp3", media + "/Music/Rock/New.mp3"));
    const QFileInfo found = ZuResolveFileID(QFileInfo(media + "/Music"), id);
    EXPECT_EQ(found.absoluteFilePath(), media + "/Music/Rock/New.mp3");
    EXPECT_EQ(ZuGetFileID(found), id);
    // Any folder of the volume stands for the volume.
    EXPECT_EQ(ZuResolveFileID(QFileInfo(media + "/Music/Pop"), id).absoluteFilePath(),
              media + "/Music/Rock/New.mp3");
}

TEST_F(FileIdsTest, RootVolumeIsSearchedInTheHomeFolder) {
    // No other entry of the fake table covers the home folder, so it belongs to the volume "/".
    // The file lies outside the temporary directory, which is why the test removes it at the end.
    touch(QDir::homePath() + "/Music/Song.mp3");
    const std::uint64_t id = ZuGetFileID(QFileInfo(QDir::homePath() + "/Music/Song.mp3"));
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(QFile::rename(QDir::homePath() + "/Music/Song.mp3", QDir::homePath() + "/S.mp3"));
    EXPECT_EQ(ZuResolveFileID(QFileInfo("/"), id).absoluteFilePath(), QDir::homePath() + "/S.mp3");
    QFile::remove(QDir::homePath() + "/S.mp3");
}
