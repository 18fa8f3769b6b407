/*
 * Answers which volume or mount a path belongs to, and of what kind it is, from a cached snapshot
 * of the mount table. Questions go through current(), which fetches the table, rebuilds the volume
 * list if a source changed, and hands out a shared immutable snapshot. Setters and the table
 * reader only raise sourcesChanged; the next question does the work. Three mutexes guard the
 * settings, the snapshot and the real table. A rebuild takes stateMutex while it holds
 * snapshotMutex, so code holding stateMutex must not call current().
 */
#include "platform/files/Volumes.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/files/CanonicalPath.h"
#include "platform/files/GvfsShares.h"

namespace platform::files {
namespace {

// Guards the fake table, the root name and the media folder override below. It is not recursive,
// so its holders must not call mountTable(), rootVolumeName() or mediaRoots().
QMutex stateMutex;
std::optional<QList<MountEntry>> fakeTable;
QString rootName = QStringLiteral("Computer");
QStringList mediaRootsOverride;

// The mount table and the volumes made from it, rebuilt only when one of their sources
// changed: the table itself, the media folders or the root volume's name. The GVfs shares
// come and go inside a mount that stays, so with a GVfs mount in the table the volumes are
// also rebuilt once they are a second old, or at once after noteMountsChanged.
struct Snapshot {
    QList<MountEntry> table;
    QList<Volume> volumes;
    bool hasGvfs = false;
    qint64 builtAt = 0;
};
constexpr qint64 kGvfsRereadMs = 1000;
QMutex snapshotMutex;
// Replaced as a whole and never changed after publication, so a caller can go on reading its copy
// of the pointer without a lock.
std::shared_ptr<const Snapshot> snapshot;
// Starts true, and is atomic because it is set under different mutexes or under none.
std::atomic<bool> sourcesChanged{true};

// The real table is re-read only when the kernel says it changed: /proc/self/mountinfo
// reports POLLPRI after every mount or unmount since the last read.
QMutex realMutex;
int mountInfoFd = -1;
QList<MountEntry> realTable;

QByteArray readWhole(int fd) {
    QByteArray data;
    // The descriptor is used again for each re-read, so reading has to start over from the
    // beginning.
    if (lseek(fd, 0, SEEK_SET) < 0) return data;
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, n);
    }
    return data;
}

QList<MountEntry> readRealTable() {
    QMutexLocker lock(&realMutex);
    if (mountInfoFd < 0) {
        // The descriptor stays open for the life of the program, since the kernel reports changes
        // relative to this open file. If opening fails it stays -1, and the next call tries again.
        mountInfoFd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        if (mountInfoFd < 0) return {};
        realTable = parseMountInfo(readWhole(mountInfoFd));
        return realTable;
    }
    pollfd p{mountInfoFd, POLLPRI, 0};
    // The zero timeout makes this a mere look that never waits. Without a change the table parsed
    // last is returned.
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLPRI | POLLERR))) {
        realTable = parseMountInfo(readWhole(mountInfoFd));
        sourcesChanged.store(true);
    }
    return realTable;
}

QString decodeOctal(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        // A backslash counts as an escape only if three characters follow it and they form an
        // octal number; otherwise it is kept as it is. "\040" gives 32, a space.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = false;
            const int code = digits.toInt(&ok, 8);
            if (ok && digits.size() == 3) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    // Decoded from UTF-8 only after the escapes are resolved, so a character whose bytes were
    // escaped one by one comes out whole.
    return QString::fromUtf8(out);
}

QString userName() {
    passwd pw{};
    passwd* result = nullptr;
    std::vector<char> buffer(16384);
    // Asks for the effective user and falls back to USER, which may be empty; mediaRoots() then
    // leaves out the per-user folders.
    if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &result) == 0 && result)
        return QString::fromLocal8Bit(result->pw_name);
    return qEnvironmentVariable("USER");
}

QString cleanAbsolute(const QString& path) { return cleanAbsolutePath(path); }

bool holds(const QString& mountPoint, const QString& path) {
    // The root needs its own case: the test below would look for a slash at index 1, and "/home"
    // has an "h" there.
    if (mountPoint == QLatin1String("/")) return true;
    // The slash test keeps "/media/a" from holding "/media/ab". The index is valid because a path
    // that starts with the mount point but differs from it must be longer.
    return path == mountPoint ||
           (path.startsWith(mountPoint) && path.at(mountPoint.size()) == QLatin1Char('/'));
}

const QSet<QString>& remoteTypes() {
    static const QSet<QString> types = {"nfs",
                                        "nfs4",
                                        "cifs",
                                        "smb3",
                                        "smbfs",
                                        "ncpfs",
                                        "afs",
                                        "9p",
                                        "ceph",
                                        "glusterfs",
                                        "davfs",
                                        "sshfs",
                                        "afpfs",
                                        "fuse.sshfs",
                                        "fuse.davfs2",
                                        "fuse.rclone",
                                        "fuse.s3fs",
                                        "fuse.afpfs",
                                        "fuse.gvfsd-fuse",
                                        "fuse.glusterfs",
                                        "fuse.cephfs",
                                        "lustre",
                                        "beegfs",
                                        "gpfs"};
    return types;
}

const QSet<QString>& systemTypes() {
    static const QSet<QString> types = {
        "proc",       "sysfs",   "devtmpfs",  "devpts",      "cgroup",  "cgroup2",
        "securityfs", "debugfs", "tracefs",   "configfs",    "fusectl", "mqueue",
        "hugetlbfs",  "pstore",  "bpf",       "binfmt_misc", "autofs",  "efivarfs",
        "rpc_pipefs", "nsfs",    "selinuxfs", "ramfs"};
    return types;
}

}  // namespace

QList<MountEntry> parseMountInfo(const QByteArray& text) {
    QList<MountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // id parent major:minor root mountpoint options [optional...] - fstype source super
        const qsizetype dash = fields.indexOf(QByteArray("-"));
        // The number of optional fields varies, so type and source are found from the dash. In "36
        // 35 98:0 / /mnt/data rw shared:1 - ext4 /dev/sda1 rw" the dash is field 7, the type 8 and
        // the source 9. Short lines, such as the empty one after the last newline, are skipped.
        if (fields.size() < 5 || dash < 5 || dash + 2 >= fields.size()) continue;
        MountEntry e;
        e.mountPoint = decodeOctal(fields[4]);
        if (e.mountPoint.size() > 1 && e.mountPoint.endsWith(QLatin1Char('/')))
            e.mountPoint.chop(1);
        e.fsType = decodeOctal(fields[dash + 1]);
        e.source = decodeOctal(fields[dash + 2]);
        entries.append(e);
    }
    return entries;
}

QList<MountEntry> mountTable() {
    {
        QMutexLocker lock(&stateMutex);
        // The inner block releases stateMutex before the real table is read, so it is never held
        // together with realMutex.
        if (fakeTable) return *fakeTable;
    }
    return readRealTable();
}

void noteMountsChanged() { sourcesChanged.store(true); }

void setFakeMountTableForTesting(std::optional<QList<MountEntry>> table) {
    QMutexLocker lock(&stateMutex);
    fakeTable = std::move(table);
    sourcesChanged.store(true);
}

VolumeKind kindOf(const QString& fsType, const QString& mountPoint) {
    const QString type = fsType.toLower();
    // The type is judged before the mount point, so a network file system mounted below /run is
    // still Remote.
    if (remoteTypes().contains(type)) return VolumeKind::Remote;
    if (type == QLatin1String("iso9660") || type == QLatin1String("udf"))
        return VolumeKind::Optical;
    if (systemTypes().contains(type)) return VolumeKind::System;
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot"}) {
        const QString p = QString::fromLatin1(prefix);
        // /run/media lies below /run but holds users' disks: vfat on /run/media/ann/USB is Local,
        // tmpfs on /run/lock is System.
        if (holds(p, mountPoint) && !holds(QStringLiteral("/run/media"), mountPoint))
            return VolumeKind::System;
    }
    return VolumeKind::Local;
}

namespace {

QList<Volume> buildVolumes(const QList<MountEntry>& table) {
    const QStringList roots = mediaRoots();
    QList<Volume> volumes;

    Volume root;
    root.name = rootVolumeName();
    root.mountPoint = QStringLiteral("/");
    root.isRoot = true;
    for (const MountEntry& e : table)
        if (e.mountPoint == QLatin1String("/")) root.fsType = e.fsType;  // the last mount wins
    root.kind = kindOf(root.fsType, root.mountPoint);
    // Appended without conditions, even for an empty table; volumeOf relies on the list having a
    // first element.
    volumes.append(root);

    // The root's name is reserved from the start, so a disk with the same label cannot take it
    // over.
    QSet<QString> taken = {root.name.toCaseFolded()};
    const auto add = [&](Volume v) {
        if (v.name.isEmpty() || taken.contains(v.name.toCaseFolded())) return;
        taken.insert(v.name.toCaseFolded());
        volumes.append(std::move(v));
    };
    for (const MountEntry& e : table) {
        const int slash = e.mountPoint.lastIndexOf(QLatin1Char('/'));
        // Skips "/" and mounts directly below it, such as "/mnt", which have no parent folder that
        // could be a media folder.
        if (slash <= 0) continue;
        // Only direct children count: "/media/ann/USB" has the parent "/media/ann" and the name
        // "USB", while a mount deeper inside USB is not a volume.
        if (!roots.contains(e.mountPoint.left(slash))) continue;
        const VolumeKind kind = kindOf(e.fsType, e.mountPoint);
        if (kind == VolumeKind::System) continue;
        Volume v;
        v.name = e.mountPoint.mid(slash + 1);
        // A colon separates the components of a colon path, so one in the name is shown as a
        // slash, which a folder name cannot contain.
        v.name.replace(QLatin1Char(':'), QLatin1Char('/'));
        v.mountPoint = e.mountPoint;
        v.fsType = e.fsType;
        v.kind = kind;
        add(std::move(v));
    }
    // Shares come last, so a mounted volume of the same name keeps it.
    for (Volume& v : gvfsShares(table)) add(std::move(v));
    return volumes;
}

bool hasGvfsMount(const QList<MountEntry>& table) {
    for (const MountEntry& e : table)
        if (e.fsType == kGvfsFuseType) return true;
    return false;
}

qint64 nowMs() {
    // Only differences between readings matter, so the clock may start at the first call. It does
    // not follow changes of the system time.
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

std::shared_ptr<const Snapshot> current() {
    // Fetched before the flag is tested below, because reading the real table is what raises it
    // after a mount or unmount.
    QList<MountEntry> table = mountTable();  // notes a change of the real table
    QMutexLocker lock(&snapshotMutex);
    const bool stale =
        snapshot && snapshot->hasGvfs && nowMs() - snapshot->builtAt >= kGvfsRereadMs;
    // With a snapshot in place, exchange clears the flag before the rebuild, so a change reported
    // during the rebuild causes another one at the next question. With a GVfs snapshot built at
    // 5000, a question at 5999 reuses it and one at 6000 rebuilds.
    if (!snapshot || sourcesChanged.exchange(false) || stale) {
        auto fresh = std::make_shared<Snapshot>();
        fresh->volumes = buildVolumes(table);
        fresh->hasGvfs = hasGvfsMount(table);
        fresh->builtAt = nowMs();
        // Moved last, since the calls above still read the table.
        fresh->table = std::move(table);
        snapshot = std::move(fresh);
    }
    return snapshot;
}

}  // namespace

QList<Volume> mountedVolumes() { return current()->volumes; }

std::optional<Volume> volumeNamed(const QString& name) {
    const auto snap = current();
    for (const Volume& v : snap->volumes)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

Volume volumeOf(const QString& posixPath) {
    const QString path = cleanAbsolute(posixPath);
    // Holding the snapshot keeps the list alive while best points into it, even if another thread
    // publishes a new one.
    const auto snap = current();
    const QList<Volume>& volumes = snap->volumes;
    const Volume* best = &volumes.first();
    for (const Volume& v : volumes)
        if (!v.isRoot && holds(v.mountPoint, path) &&
            (best->isRoot || v.mountPoint.size() > best->mountPoint.size()))
            best = &v;
    return *best;
}

std::optional<MountEntry> mountOf(const QString& posixPath) {
    const QString path = cleanAbsolute(posixPath);
    std::optional<MountEntry> best;
    const auto snap = current();
    for (const MountEntry& e : snap->table)
        if (holds(e.mountPoint, path) && (!best || e.mountPoint.size() >= best->mountPoint.size()))
            best = e;
    return best;
}

bool isOnRemoteVolume(const QString& posixPath) {
    // Asks the mount and not the volume: an NFS mount on /home/ann/nas belongs to the root volume
    // but is still remote.
    const auto m = mountOf(posixPath);
    return m && kindOf(m->fsType, m->mountPoint) == VolumeKind::Remote;
}

bool isOnOpticalVolume(const QString& posixPath) {
    const auto m = mountOf(posixPath);
    return m && kindOf(m->fsType, m->mountPoint) == VolumeKind::Optical;
}

QString rootVolumeName() {
    QMutexLocker lock(&stateMutex);
    return rootName;
}

void setRootVolumeName(const QString& name) {
    QMutexLocker lock(&stateMutex);
    rootName = name.isEmpty() ? QStringLiteral("Computer") : name;
    sourcesChanged.store(true);
}

QStringList mediaRoots() {
    {
        QMutexLocker lock(&stateMutex);
        if (!mediaRootsOverride.isEmpty()) return mediaRootsOverride;
    }
    // Worked out once, at the first call without an override. The per-user folders come first
    // because callers may take the first entry as the default place.
    static const QStringList defaults = [] {
        const QString user = userName();
        QStringList roots;
        if (!user.isEmpty())
            roots << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user;
        roots << QStringLiteral("/media") << QStringLiteral("/mnt");
        return roots;
    }();
    return defaults;
}

void setMediaRoots(const QStringList& roots) {
    QMutexLocker lock(&stateMutex);
    mediaRootsOverride.clear();
    // Cleaned because buildVolumes compares these with the parents of mount points as exact
    // strings.
    for (const QString& r : roots) mediaRootsOverride << cleanAbsolute(r);
    sourcesChanged.store(true);
}

}  // namespace platform::files
