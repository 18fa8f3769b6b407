#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/TickClock.h"
#include "platform/files/FileId.h"
#include "platform/files/Volumes.h"

using namespace platform::files;

namespace {

void touch(const QString& path, const QByteArray& data = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class FileIdTest : public ::testing::Test {
protected:
    void SetUp() override { clearInodeIndexes(); }
    void TearDown() override {
        setFakeMountTable(std::nullopt);
        clearInodeIndexes();
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(FileIdTest, InodeOfMatchesStat) {
    const QString path = dir.path() + "/a.mp3";
    touch(path);
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(inodeOf(path), st.st_ino);
    EXPECT_EQ(inodeOf(dir.path() + "/missing.mp3"), 0u);
    EXPECT_EQ(inodeOf(""), 0u);
}

TEST_F(FileIdTest, FatVolumesHaveNoUsableIds) {
    const QString stick = dir.path() + "/Stick";
    QDir().mkpath(stick);
    setFakeMountTable(QList<MountEntry>{{"/", "ext4", "/dev/sda1"},
                                        {stick, "vfat", "/dev/sdb1"},
                                        {dir.path() + "/Ex", "exfat", "/dev/sdc1"},
                                        {dir.path() + "/FuseEx", "fuse.exfat", "/dev/sdd1"}});
    EXPECT_FALSE(fileIdsUsable(stick + "/a.mp3"));
    EXPECT_FALSE(fileIdsUsable(dir.path() + "/Ex"));
    EXPECT_FALSE(fileIdsUsable(dir.path() + "/FuseEx/b"));
    EXPECT_TRUE(fileIdsUsable(dir.path()));
}

TEST_F(FileIdTest, FindsAFileAfterItWasRenamedOrMoved) {
    const QString path = dir.path() + "/Music/Pop/Song.mp3";
    touch(path);
    const std::uint64_t id = inodeOf(path);
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Music/Rock/Deep"));
    const QString moved = dir.path() + "/Music/Rock/Deep/Renamed.mp3";
    ASSERT_TRUE(QFile::rename(path, moved));
    EXPECT_EQ(findByInode({dir.path()}, id), moved);
    EXPECT_EQ(findByInode({dir.path()}, 0), "");
}

TEST_F(FileIdTest, OnlyRegularFilesAndNoSymbolicLinks) {
    const QString folder = dir.path() + "/Folder";
    QDir().mkpath(folder);
    const std::uint64_t folderId = inodeOf(folder);
    QTemporaryDir outside;
    touch(outside.path() + "/Target.mp3");
    QFile::link(outside.path(), dir.path() + "/Link");
    EXPECT_EQ(findByInode({dir.path()}, folderId), "");
    EXPECT_EQ(findByInode({dir.path()}, inodeOf(outside.path() + "/Target.mp3")), "");
}

TEST_F(FileIdTest, KeptIndexIsCheckedAndRebuiltWhenStale) {
    platform::ManualTickClock clock;
    const QString a = dir.path() + "/a.mp3";
    touch(a);
    const std::uint64_t id = inodeOf(a);
    EXPECT_EQ(findByInode({dir.path()}, id), a);
    // Renamed after the index was built: the kept entry fails its check, a fresh walk finds it.
    const QString b = dir.path() + "/sub/b.mp3";
    QDir().mkpath(dir.path() + "/sub");
    ASSERT_TRUE(QFile::rename(a, b));
    clock.advance(120);
    EXPECT_EQ(findByInode({dir.path()}, id), b);
    // Deleted: nothing comes back, even though the kept index still names it.
    QFile::remove(b);
    EXPECT_EQ(findByInode({dir.path()}, id), "");
}

TEST_F(FileIdTest, SearchIsBounded) {
    for (int i = 0; i < 30; ++i) touch(dir.path() + QString("/f%1.mp3").arg(i));
    touch(dir.path() + "/z/deep.mp3");
    const std::uint64_t id = inodeOf(dir.path() + "/z/deep.mp3");
    EXPECT_EQ(findByInode({dir.path()}, id, 5), "");
    clearInodeIndexes();
    EXPECT_EQ(findByInode({dir.path()}, id), dir.path() + "/z/deep.mp3");
}

TEST(FileIdFolders, RootVolumeSearchesHomeAndAddedFolders) {
    EXPECT_EQ(fileIdSearchFolders("/media/dj/Music"), QStringList({"/media/dj/Music"}));
    addFileIdSearchFolder(QDir::homePath() + "/Music");  // inside home: not searched twice
    addFileIdSearchFolder("/srv/media/");
    EXPECT_EQ(fileIdSearchFolders("/"), QStringList({QDir::homePath(), "/srv/media"}));
}
