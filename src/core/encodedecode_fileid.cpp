#include "core/encodedecode_fileid.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "platform/files/FileId.h"
#include "platform/files/Volumes.h"

namespace encodedecode {
namespace {

// Whether IDs are usable, by volume name (case folded). Entries are only added.
QMutex cacheMutex;
QHash<QString, bool> usableByVolume;
std::function<bool(const QString&)> probeOverride;

bool probeVolume(const QString& mountPoint) {
    std::function<bool(const QString&)> probe;
    {
        QMutexLocker lock(&cacheMutex);
        probe = probeOverride;
    }
    return probe ? probe(mountPoint) : platform::files::fileIdsUsable(mountPoint);
}

}  // namespace

std::uint64_t ZuGetFileID(const QFileInfo& file) {
    try {
        if (isNone(file)) return 0;
        // The caller has usually just asked whether the file exists: that answer is kept by
        // the QFileInfo, and a file gone since then has no inode to read.
        if (!file.exists()) return 0;
        const QString posix = file.absoluteFilePath();
        // The colon path's first component, without building the whole colon path.
        const QString volume = platform::files::volumeOf(posix).name;
        if (volume.isEmpty()) return 0;
        const QString key = volume.toCaseFolded();

        std::optional<bool> usable;
        {
            QMutexLocker lock(&cacheMutex);
            const auto it = usableByVolume.constFind(key);
            if (it != usableByVolume.constEnd()) usable = *it;
        }
        if (!usable) {
            // Tested on the file system that holds the file, once per volume name. Two
            // threads may both test a new name; they store the same answer.
            const auto mount = platform::files::mountOf(posix);
            const bool answer = probeVolume(mount ? mount->mountPoint : posix);
            QMutexLocker lock(&cacheMutex);
            usable = *usableByVolume.insert(key, answer);
        }
        return *usable ? platform::files::inodeOf(posix) : 0;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("encodedecode.ZuGetFileID"), &e, false);
        return 0;
    }
}

QFileInfo ZuResolveFileID(const QFileInfo& volume, std::uint64_t id) {
    if (static_cast<std::int64_t>(id) <= 0) return {};
    try {
        if (isNone(volume)) return {};
        const platform::files::Volume v = platform::files::volumeOf(volume.absoluteFilePath());
        const QString found =
            platform::files::findByInode(platform::files::fileIdSearchFolders(v.mountPoint), id);
        return found.isEmpty() ? QFileInfo() : QFileInfo(found);
    } catch (...) {
        return {};
    }
}

void setFileIdVolumeProbeForTesting(std::function<bool(const QString& mountPoint)> probe) {
    QMutexLocker lock(&cacheMutex);
    probeOverride = std::move(probe);
    usableByVolume.clear();
}

}  // namespace encodedecode
