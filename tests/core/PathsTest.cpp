/*
 * Checks how file locations are read from text and written back: colon paths, slash paths, "~" and
 * file URLs, plus the library folder and the making of folders. The fixture sets up a small
 * pretend computer, with a temporary media folder, a mount table of two entries and a root volume
 * called "Computer", so that results do not depend on the real disks. These settings and the
 * library path belong to the whole process, not to one test. SetUp therefore has to run before any
 * path is resolved, and TearDown clears the table, the media roots and the library path for the
 * next test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "platform/files/Volumes.h"

using namespace encodedecode;
namespace pf = platform::files;

namespace {

// Creates the missing parent folders first, since opening a QFile for writing makes only the file
// itself. Several tests use this to bring a folder into being together with its file.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

class PathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        media = dir.path() + "/media";
        pf::setMediaRoots({media});
        pf::setRootVolumeName("Computer");
        // The table only claims that a volume is mounted at media + "/Media". The folder of that
        // name still has to be made for the tests that look at real files below it.
        pf::setFakeMountTableForTesting(QList<pf::MountEntry>{
            {"/", "ext4", "/dev/sda1"}, {media + "/Media", "ext4", "/dev/sdb1"}});
        QDir().mkpath(media + "/Media");
    }
    void TearDown() override {
        pf::setFakeMountTableForTesting(std::nullopt);
        pf::setMediaRoots({});
        setLibpath({});
    }
    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder,
    // which is deleted with the object.
    QTemporaryDir dir;
    QString media;
};

}  // namespace

// The volume is the text before the first colon, so a bare "Song.mp3" is its own volume, while an
// absolute slash path has none. Not every tail after a dot is an extension: "01", "2023", "mp3
// copy" and "verylongext" stay part of the name. Where there is an extension, the display name is
// the file name without it and its dot.
TEST(PathPart, PartsOfEveryForm) {
    struct Case {
        const char* text;
        const char* vol;
        const char* file;
        const char* ext;
        const char* displayname;
    } cases[] = {
        {"Media:Music:Song.mp3", "Media", "Song.mp3", "mp3", "Song"},
        {"Macintosh HD:Users:dj:Music:", "Macintosh HD", "", "", ""},
        {"/Users/dj/Music/Song.MP3", "", "Song.MP3", "MP3", "Song"},
        {"~/Music/Song.mp3", "~", "Song.mp3", "mp3", "Song"},
        {"Song.mp3", "Song.mp3", "Song.mp3", "mp3", "Song"},
        {"Media:Mixes:Live 01.02.2023", "Media", "Live 01.02.2023", "", "Live 01.02.2023"},
        {"Media:Mixes:Song.mp3 copy", "Media", "Song.mp3 copy", "", "Song.mp3 copy"},
        {"Media:Mixes:Set.verylongext", "Media", "Set.verylongext", "", "Set.verylongext"},
        {"Media:X / Y / Z.mp3", "Media", "X / Y / Z.mp3", "mp3", "X / Y / Z"},
        {"icy://server/live/show.mp3", "icy", "server/live/show.mp3", "mp3", "server/live/show"},
        {"Media:Album:Track.01", "Media", "Track.01", "", "Track.01"},
        {"Media:NoDot", "Media", "NoDot", "", "NoDot"},
        // Only the last component holds an extension.
        {"Media:a.bc:Song", "Media", "Song", "", "Song"},
        {"/home/dj/v1.2/Song", "", "Song", "", "Song"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pathPart(c.text, "vol"), c.vol);
        // The parts are asked for as "FILE" and "displayName" on purpose: the name of a part is
        // matched without regard to case.
        EXPECT_EQ(pathPart(c.text, "FILE"), c.file);
        EXPECT_EQ(pathPart(c.text, "ext"), c.ext);
        EXPECT_EQ(pathPart(c.text, "displayName"), c.displayname);
        EXPECT_EQ(filename(c.text), c.file);
    }
    // An unknown part name gives empty text, not the whole path.
    EXPECT_EQ(pathPart("Media:Song.mp3", "other"), "");
}

// The mount point is replaced by its volume's name and the slashes below it become colons. A
// folder ends in a colon and a file does not, which is how later readers tell the two apart
// without touching the disk.
TEST_F(PathsTest, ClassicPathOfFilesFoldersAndPackages) {
    EXPECT_EQ(ClassicPath(QFileInfo()), "");
    touch(media + "/Media/Music/Song.mp3");
    QDir().mkpath(media + "/Media/Video/Clip.movpkg");
    EXPECT_EQ(ClassicPath(QFileInfo(media + "/Media/Music/Song.mp3")), "Media:Music:Song.mp3");
    EXPECT_EQ(ClassicPath(QFileInfo(media + "/Media/Music")), "Media:Music:");
    EXPECT_EQ(ClassicPath(QFileInfo(media + "/Media")), "Media:");
    // A package is a folder on disk, so its path ends in a colon too, and filename, which takes
    // what follows the last colon, finds nothing.
    const QString package = ClassicPath(QFileInfo(media + "/Media/Video/Clip.movpkg"));
    EXPECT_EQ(package, "Media:Video:Clip.movpkg:");
    EXPECT_EQ(filename(package), "");
    // What lies on no other mounted volume belongs to "/", whose name comes from setRootVolumeName
    // and not from its mount point.
    EXPECT_EQ(ClassicPath(QFileInfo("/")), "Computer:");
    EXPECT_EQ(ClassicPath(QFileInfo("/etc")), "Computer:etc:");
}

TEST_F(PathsTest, FolderItemOfEachForm) {
    EXPECT_EQ(ZuGetFolderItem("").absoluteFilePath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(ZuGetFolderItem("FILE:///tmp/a.mp3").absoluteFilePath(), "/tmp/a.mp3");
    EXPECT_EQ(ZuGetFolderItem("file:///tmp/Song%20One.mp3").absoluteFilePath(),
              "/tmp/Song One.mp3");
    // Other programs name this machine's files with the host "localhost".
    EXPECT_EQ(ZuGetFolderItem("file://localhost/tmp/Song%20One.mp3").absoluteFilePath(),
              "/tmp/Song One.mp3");
    // The host is compared without regard to case. A different host names another machine's file,
    // which gives no item at all instead of a local path that happens to match.
    EXPECT_EQ(ZuGetFolderItem("file://LocalHost/tmp/a.mp3").absoluteFilePath(), "/tmp/a.mp3");
    EXPECT_TRUE(isNone(ZuGetFolderItem("file://server.example/tmp/a.mp3")));
    EXPECT_EQ(ZuGetFolderItem("~/Music").absoluteFilePath(), QDir::homePath() + "/Music");
    EXPECT_EQ(ZuGetFolderItem("/tmp/x.mp3").absoluteFilePath(), "/tmp/x.mp3");
    touch(media + "/Media/Music/Song.mp3");
    // The volume is written in lower case here, yet resolves to the mounted "Media" with the
    // spelling found on disk.
    const QFileInfo song = ZuGetFolderItem("media:Music:Song.mp3");
    EXPECT_TRUE(song.isFile());
    EXPECT_EQ(song.absoluteFilePath(), media + "/Media/Music/Song.mp3");
    EXPECT_TRUE(ZuGetFolderItem("Computer:tmp:").isDir());
}

TEST_F(PathsTest, ColonPathOnAVolumeNotMountedIsRetriedAsAMediaFolderVolume) {
    // "Gone" is in no mount table entry, so the path is built below the media root:
    // Gone:Pop:Song.mp3 becomes media/Gone/Pop/Song.mp3. The item is a usable path to a missing
    // file, which callers must keep apart from no item.
    const QFileInfo gone = ZuGetFolderItem("Gone:Pop:Song.mp3");
    EXPECT_FALSE(isNone(gone));
    EXPECT_FALSE(gone.exists());
    EXPECT_EQ(gone.absoluteFilePath(), media + "/Gone/Pop/Song.mp3");
    // Present in the media folder without being mounted: found by the retry.
    touch(media + "/Stale/Song.mp3");
    EXPECT_TRUE(ZuGetFolderItem("Stale:Song.mp3").isFile());
    // The root volume's name is never retried.
    EXPECT_EQ(ZuGetFolderItem("Computer:nothing:here.mp3").absoluteFilePath(), "/nothing/here.mp3");
    // An empty volume name leaves nothing to look up, so there is no item.
    EXPECT_TRUE(isNone(ZuGetFolderItem(":relative:Song.mp3")));
    EXPECT_FALSE(ZuGetFolderItem("icy://server/live/show.mp3").exists());
}

TEST_F(PathsTest, ExtensionNeedsAnExistingFile) {
    EXPECT_EQ(extension(QFileInfo()), "");
    EXPECT_EQ(extension(QFileInfo(dir.path() + "/missing.mp3")), "");
    // The dot in the folder "v1.5" must not be taken for the start of an extension, which "Plain"
    // would otherwise show.
    touch(dir.path() + "/v1.5/Song.MP3");
    touch(dir.path() + "/v1.5/Plain");
    EXPECT_EQ(extension(QFileInfo(dir.path() + "/v1.5/Song.MP3")), "MP3");
    EXPECT_EQ(extension(QFileInfo(dir.path() + "/v1.5/Plain")), "");
}

TEST_F(PathsTest, LibFileItemWithAndWithoutLibraryFolder) {
    // No library path set and a path to a missing folder both give no item; the folder is not
    // created.
    EXPECT_TRUE(isNone(libFileItem("Kelvara Database")));
    setLibpath(dir.path() + "/missing");
    EXPECT_TRUE(isNone(libFileItem("Kelvara Database")));

    const QString data = dir.path() + "/Data";
    setLibpath(data);
    // Looking up a library file has a side effect: these two leftovers are deleted from the folder
    // that is used.
    touch(data + "/lastfileimported");
    touch(data + "/*backup");
    EXPECT_EQ(libFileItem("Kelvara Database").absoluteFilePath(), data + "/Kelvara Database");
    EXPECT_FALSE(QFile::exists(data + "/lastfileimported"));
    EXPECT_FALSE(QFile::exists(data + "/*backup"));

    touch(data + "/*backup");
    // Creating this file also creates the Library folder, and from then on libFileItem prefers it
    // to the folder above. Only the folder in use is tidied, so the "*backup" one level up
    // survives.
    touch(data + "/Library/lastfileimported");
    EXPECT_EQ(libFileItem("Kelvara Database").absoluteFilePath(),
              data + "/Library/Kelvara Database");
    EXPECT_FALSE(QFile::exists(data + "/Library/lastfileimported"));
    EXPECT_TRUE(QFile::exists(data + "/*backup"));
}

TEST_F(PathsTest, LibraryMayBeALinkToAFolderElsewhere) {
    const QString data = dir.path() + "/Data";
    QDir().mkpath(data);
    QDir().mkpath(dir.path() + "/Elsewhere");
    ASSERT_TRUE(QFile::link(dir.path() + "/Elsewhere", data + "/Library"));
    setLibpath(data);
    // The path comes back with the link resolved, so it names the target folder and not
    // Data/Library.
    EXPECT_EQ(libFileItem("Kelvara Categories").absoluteFilePath(),
              dir.path() + "/Elsewhere/Kelvara Categories");
}

TEST_F(PathsTest, FoldersAreCreatedNeverWorldWritable) {
    // With the usual mask of 022 even a folder requested as 0777 would come out as 0755 and the
    // check would prove nothing. The old mask is put back before the ASSERT, which could otherwise
    // leave the whole process without one.
    const mode_t old = umask(0);
    const bool made = makeFolder(dir.path() + "/Data/Logs");
    umask(old);
    ASSERT_TRUE(made);
    for (const QString& path : {dir.path() + "/Data", dir.path() + "/Data/Logs"}) {
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0755u) << path.toStdString();
    }
    // A folder that is already there counts as success; a plain file in the place of a parent is a
    // failure.
    EXPECT_TRUE(makeFolder(dir.path() + "/Data/Logs"));
    touch(dir.path() + "/file");
    EXPECT_FALSE(makeFolder(dir.path() + "/file/sub"));
}
