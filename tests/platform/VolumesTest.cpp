#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/files/GvfsShares.h"
#include "platform/files/Volumes.h"

using namespace platform::files;

namespace {

class VolumesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        media = dir.path() + "/media";
        setMediaRoots({media});
        setRootVolumeName("Computer");
        setFakeMountTableForTesting(QList<MountEntry>{
            {"/", "ext4", "/dev/sda1"},
            {"/proc", "proc", "proc"},
            {media + "/Music", "ext4", "/dev/sdb1"},
            {media + "/Stick", "vfat", "/dev/sdc1"},
            {media + "/Share", "nfs4", "server:/share"},
            {media + "/Disc", "iso9660", "/dev/sr0"},
            {media + "/music", "ext4", "/dev/sdd1"},  // same name, other case: first wins
            {media + "/Music/Inner", "xfs", "/dev/sde1"},
            {"/srv/data", "ext4", "/dev/sdf1"},  // not in a media folder: part of the root
        });
    }
    void TearDown() override {
        setFakeMountTableForTesting(std::nullopt);
        setMediaRoots({});
    }
    QTemporaryDir dir;
    QString media;
};

QStringList names(const QList<Volume>& volumes) {
    QStringList out;
    for (const Volume& v : volumes) out << v.name;
    return out;
}

}  // namespace

TEST(MountInfo, ParsesFieldsEscapesAndOptionalTags) {
    const QByteArray text =
        "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "90 28 8:17 / /media/dj/My\\040Disk rw,nosuid shared:5 master:2 - vfat /dev/sdb1 rw\n"
        "garbage line\n"
        "91 28 0:50 / /mnt/share/ rw - cifs //nas/share rw\n";
    const QList<MountEntry> entries = parseMountInfo(text);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[0].fsType, "ext4");
    EXPECT_EQ(entries[1].mountPoint, "/media/dj/My Disk");
    EXPECT_EQ(entries[1].fsType, "vfat");
    EXPECT_EQ(entries[1].source, "/dev/sdb1");
    EXPECT_EQ(entries[2].mountPoint, "/mnt/share");
    EXPECT_EQ(entries[2].source, "//nas/share");
}

TEST(MountInfo, RealTableHoldsTheRoot) {
    bool root = false;
    for (const MountEntry& e : mountTable()) root = root || e.mountPoint == "/";
    EXPECT_TRUE(root);
}

TEST(VolumeKinds, FromTypeAndMountPoint) {
    struct Case {
        const char* type;
        const char* mount;
        VolumeKind kind;
    } cases[] = {
        {"ext4", "/media/dj/Music", VolumeKind::Local},
        {"vfat", "/media/dj/Stick", VolumeKind::Local},
        {"nfs4", "/mnt/nas", VolumeKind::Remote},
        {"cifs", "/mnt/nas", VolumeKind::Remote},
        {"smb3", "/mnt/nas", VolumeKind::Remote},
        {"fuse.sshfs", "/mnt/remote", VolumeKind::Remote},
        {"davfs", "/mnt/web", VolumeKind::Remote},
        {"iso9660", "/media/dj/CD", VolumeKind::Optical},
        {"udf", "/media/dj/DVD", VolumeKind::Optical},
        {"proc", "/proc", VolumeKind::System},
        {"tmpfs", "/run/user/1000", VolumeKind::System},
        {"ext4", "/boot/efi", VolumeKind::System},
        {"ext4", "/run/media/dj/Music", VolumeKind::Local},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kindOf(c.type, c.mount), c.kind) << c.type << " " << c.mount;
}

TEST_F(VolumesTest, RootFirstThenNamedVolumesInTableOrder) {
    const QList<Volume> volumes = mountedVolumes();
    EXPECT_EQ(names(volumes), QStringList({"Computer", "Music", "Stick", "Share", "Disc"}));
    EXPECT_TRUE(volumes[0].isRoot);
    EXPECT_EQ(volumes[0].mountPoint, "/");
    EXPECT_EQ(volumes[1].mountPoint, media + "/Music");
    EXPECT_EQ(volumes[3].kind, VolumeKind::Remote);
    EXPECT_EQ(volumes[4].kind, VolumeKind::Optical);
}

TEST_F(VolumesTest, NamesAndPathsFindTheirVolume) {
    ASSERT_TRUE(volumeNamed("MUSIC"));
    EXPECT_EQ(volumeNamed("MUSIC")->mountPoint, media + "/Music");
    EXPECT_FALSE(volumeNamed("Gone"));
    EXPECT_EQ(volumeOf(media + "/Music/Pop/Song.mp3").name, "Music");
    EXPECT_EQ(volumeOf(media + "/Music").name, "Music");
    EXPECT_EQ(volumeOf(media + "/MusicBox/Song.mp3").name, "Computer");
    EXPECT_EQ(volumeOf("/srv/data/Song.mp3").name, "Computer");
    EXPECT_EQ(volumeOf(media + "/Music/../Stick/a").name, "Stick");
}

TEST_F(VolumesTest, MountOfIsTheInnermostFileSystem) {
    EXPECT_EQ(mountOf(media + "/Music/Inner/a.mp3")->fsType, "xfs");
    EXPECT_EQ(mountOf(media + "/Music/a.mp3")->fsType, "ext4");
    EXPECT_TRUE(isOnRemoteVolume(media + "/Share/x"));
    EXPECT_FALSE(isOnRemoteVolume(media + "/Music/x"));
    EXPECT_TRUE(isOnOpticalVolume(media + "/Disc"));
    EXPECT_FALSE(isOnOpticalVolume("/etc"));
}

TEST_F(VolumesTest, RootNameIsASettingWithADefault) {
    setRootVolumeName("Studio");
    EXPECT_EQ(mountedVolumes().first().name, "Studio");
    setRootVolumeName("");
    EXPECT_EQ(rootVolumeName(), "Computer");
}

// GVfs names its share folders after their addresses; each is a volume named after its share
// with the address to mount it again. A folder that is no address is none.
TEST(GvfsShares, FolderNamesGiveTheVolumeAndItsAddress) {
    struct Case {
        const char* folder;
        const char* name;  // nullptr: no volume
        const char* url;
    };
    const Case cases[] = {
        {"smb-share:port=14450,server=127.0.0.1,share=music", "music",
         "smb://127.0.0.1:14450/music"},
        {"smb-share:server=nas.local,share=on%20air", "on air", "smb://nas.local/on air"},
        {"afp-volume:host=mac,volume=Media", "Media", "afp://mac/Media"},
        {"nfs:host=nas,prefix=%2Fexport%2Fmusic", "music", "nfs://nas/export/music"},
        {"sftp:host=studio", "studio", ""},
        {"smb-share:server=nas,share=a%3Ab", "a/b", "smb://nas/a:b"},
        {"notes", nullptr, nullptr},
        {"smb-share:share=x", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto v = gvfsShareVolume("/run/user/1000/gvfs", QString::fromLatin1(c.folder));
        ASSERT_EQ(v.has_value(), c.name != nullptr);
        if (!v) continue;
        EXPECT_EQ(v->name, QString::fromUtf8(c.name));
        EXPECT_EQ(v->serverUrl, QString::fromUtf8(c.url));
        EXPECT_EQ(v->mountPoint, "/run/user/1000/gvfs/" + QString::fromLatin1(c.folder));
        EXPECT_EQ(v->kind, VolumeKind::Remote);
    }
}

// The shares of a GVfs mount in the table are volumes beside the named ones, found by name
// and holding their paths; a share that goes is gone at the next question after a change.
TEST_F(VolumesTest, GvfsSharesAreVolumes) {
    QTemporaryDir gvfs;
    const QString music = gvfs.filePath("smb-share:server=nas,share=Studio");
    QDir().mkpath(music);
    QList<MountEntry> table = mountTable();
    table.append({gvfs.path(), "fuse.gvfsd-fuse", "gvfsd-fuse"});
    setFakeMountTableForTesting(table);
    const auto v = volumeNamed("studio");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->mountPoint, music);
    EXPECT_EQ(v->serverUrl, "smb://nas/Studio");
    EXPECT_EQ(volumeOf(music + "/a.mp3").name, "Studio");
    EXPECT_TRUE(isOnRemoteVolume(music + "/a.mp3"));
    QDir(music).removeRecursively();
    noteMountsChanged();
    EXPECT_FALSE(volumeNamed("studio").has_value());
}

// Another session's GVfs folder may hold a share of the same name: the volume of that name is
// this session's share, the other one's only when this session has no GVfs folder mounted.
TEST_F(VolumesTest, GvfsSharesOfThisSessionComeBeforeOthersOfTheSameName) {
    QTemporaryDir otherRuntime, ownRuntime;
    const QString other = otherRuntime.filePath("gvfs/smb-share:server=nas,share=Studio");
    const QString own = ownRuntime.filePath("gvfs/smb-share:server=box,share=Studio");
    QDir().mkpath(other);
    QDir().mkpath(own);
    const QList<MountEntry> base = mountTable();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", ownRuntime.path().toUtf8());
    struct Case {
        bool ownMounted;
        QString expected;
    };
    for (const Case& c : {Case{true, own}, Case{false, other}}) {
        QList<MountEntry> table = base;
        table.append({otherRuntime.filePath("gvfs"), "fuse.gvfsd-fuse", "gvfsd-fuse"});
        if (c.ownMounted)
            table.append({ownRuntime.filePath("gvfs"), "fuse.gvfsd-fuse", "gvfsd-fuse"});
        setFakeMountTableForTesting(table);
        const auto v = volumeNamed("studio");
        ASSERT_TRUE(v.has_value()) << c.ownMounted;
        EXPECT_EQ(v->mountPoint.toStdString(), c.expected.toStdString()) << c.ownMounted;
    }
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
}
