/*
 * Checks how a file is found again by its inode number after its path has changed. The search
 * walks a list of folders and keeps an index of what it saw, and a separate function chooses which
 * folders to walk for a volume. Indexes, library folders, mount table and time budget are all held
 * outside the fixture, so it resets them around each test. A test that needs a fresh walk has to
 * clear the indexes itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/TickClock.h"
#include "platform/files/FileId.h"
#include "platform/files/Volumes.h"

using namespace platform::files;

namespace {

// Creates missing parent folders and empties a file that already exists. The assertion returns
// only from this helper, so the calling test goes on after a failure.
void touch(const QString& path, const QByteArray& data = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class FileIdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearInodeIndexes();
        clearLibraryFolders();
    }
    void TearDown() override {
        setFakeMountTableForTesting(std::nullopt);
        clearInodeIndexes();
        clearLibraryFolders();
        // Puts the budget back after the test that sets it to 0; otherwise later walks would end
        // at once.
        setInodeWalkBudgetMs(3000);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(FileIdTest, InodeOfMatchesStat) {
    const QString path = dir.path() + "/a.mp3";
    touch(path);
    // The struct keyword is needed because stat also names the function called on the next line.
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(inodeOf(path), st.st_ino);
    // Zero stands for "no ID", both for a missing file and for an empty path. A search for ID 0
    // accordingly finds nothing.
    EXPECT_EQ(inodeOf(dir.path() + "/missing.mp3"), 0u);
    EXPECT_EQ(inodeOf(""), 0u);
}

TEST_F(FileIdTest, FatVolumesHaveNoUsableIds) {
    const QString stick = dir.path() + "/Stick";
    QDir().mkpath(stick);
    // The mount nearest above a path decides. The temporary folder itself falls to the ext4 root
    // and keeps usable IDs, although FAT volumes are listed below it.
    setFakeMountTableForTesting(
        QList<MountEntry>{{"/", "ext4", "/dev/sda1"},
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
    // Read before the move, since a rename within one file system keeps the inode number.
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
    // The link is the only way from the searched folder to the target, so finding the target would
    // mean that the walk had followed it.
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
    // The clock is moved by hand, so the test need not sleep before the index is rebuilt.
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
    // The limit of 5 is far below the 32 entries here: 30 files, the folder z and the file in it.
    // The index is cleared afterwards so that the unlimited search starts afresh.
    EXPECT_EQ(findByInode({dir.path()}, id, 5), "");
    clearInodeIndexes();
    EXPECT_EQ(findByInode({dir.path()}, id), dir.path() + "/z/deep.mp3");
}

TEST(FileIdFolders, RootVolumeSearchesHomeAndAddedFolders) {
    // A volume other than the root is searched from its own top folder.
    EXPECT_EQ(fileIdSearchFolders("/media/dj/Music"), QStringList({"/media/dj/Music"}));
    addFileIdSearchFolder(QDir::homePath() + "/Music");  // inside home: not searched twice
    addFileIdSearchFolder("/srv/media/");
    EXPECT_EQ(fileIdSearchFolders("/"), QStringList({QDir::homePath(), "/srv/media"}));
}

// Damaged IDs of a whole library: the volume's search is the library's folders only, walked
// once, and each further unknown ID is a look-up in the kept index.
TEST_F(FileIdTest, UnknownIdsAreLookedForOnlyInTheLibraryFoldersAndOnce) {
    const QString volume = dir.path() + "/Volume";
    setFakeMountTableForTesting(
        QList<MountEntry>{{"/", "ext4", "/dev/sda1"}, {volume, "ext4", "/dev/sdb1"}});
    for (int i = 0; i < 3; ++i) touch(volume + QString("/Library/Artist/Album/%1.mp3").arg(i));
    for (int i = 0; i < 300; ++i) touch(volume + QString("/Elsewhere/%1.dat").arg(i));
    EXPECT_EQ(fileIdSearchFolders(volume), QStringList({volume}));  // no library folder yet
    addLibraryFolder(volume + "/Library/Artist/Album");
    addLibraryFolder(volume + "/Library/Artist");  // takes the place of the folder inside it
    // Adding a folder that lies inside a listed one changes nothing, so the list still holds one
    // entry.
    addLibraryFolder(volume + "/Library/Artist/Album");
    const QStringList folders = fileIdSearchFolders(volume);
    EXPECT_EQ(folders, QStringList({volume + "/Library/Artist"}));
    EXPECT_EQ(fileIdSearchFolders("/"), QStringList({QDir::homePath()}));  // not on that volume

    // The counter is not reset between searches, so the test compares it with its value from
    // before.
    const std::int64_t before = inodeWalkEntries();
    // This file exists on the volume but outside the library folder, so its ID is valid and still
    // must not be found.
    const std::uint64_t unknown = inodeOf(volume + "/Elsewhere/7.dat");
    // The first search walks the folder; the other 18 are answered from the index and add nothing
    // to the count.
    for (int record = 0; record < 19; ++record) EXPECT_EQ(findByInode(folders, unknown), "");
    EXPECT_EQ(inodeWalkEntries() - before, 4);  // the album folder and its three files
    const std::uint64_t known = inodeOf(volume + "/Library/Artist/Album/2.mp3");
    EXPECT_EQ(findByInode(folders, known), volume + "/Library/Artist/Album/2.mp3");
}

TEST_F(FileIdTest, WalkEndsWhenItsTimeBudgetIsSpent) {
    for (int i = 0; i < 50; ++i) touch(dir.path() + QString("/d%1/f.mp3").arg(i));
    const std::uint64_t id = inodeOf(dir.path() + "/d49/f.mp3");
    // With no time at all the walk stops before it counts a single entry, hence the unchanged
    // counter.
    setInodeWalkBudgetMs(0);
    const std::int64_t before = inodeWalkEntries();
    EXPECT_EQ(findByInode({dir.path()}, id), "");
    EXPECT_EQ(inodeWalkEntries(), before);
    setInodeWalkBudgetMs(3000);
    // Needed because a miss can be answered from a kept index without a new walk, as the library
    // test shows. The index left by the cut-off walk could hide the file.
    clearInodeIndexes();
    EXPECT_EQ(findByInode({dir.path()}, id), dir.path() + "/d49/f.mp3");
}
