#include "library/getSongFile_helpers.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <cstdlib>

#include "core/WallClock1904.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_volumes.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "platform/files/FileId.h"
#include "platform/files/Volumes.h"

namespace getsongfile {
namespace {

constexpr std::int64_t kVolumeListLifetime = 1800;  // ticks
constexpr qint64 kBirthAfterRecordSeconds = 300;
QMutex volumesMutex;
QStringList volumesList;
std::int64_t lastVolRefresh = 0;

struct KnownFile {
    std::uint64_t fileID = 0;
    std::int64_t size = -1;
    std::int64_t born = -1;  // ms since the epoch; -1 where the file system keeps no birth time
    QByteArray handle;       // empty where the file system gives none
};
QMutex filesMutex;
QHash<std::int64_t, KnownFile> knownFiles;

std::int64_t bornOf(const QFileInfo& file) {
    const QDateTime born = file.birthTime();
    return born.isValid() ? born.toMSecsSinceEpoch() : -1;
}

QByteArray handleOf(const QFileInfo& file) {
    return platform::files::fileHandleOf(file.absoluteFilePath());
}

}  // namespace

MissingFileActions::~MissingFileActions() = default;

// Removes the record, as every removal does: the emptied record leaves every order, the
// library list and the saved file. The scan is the library's full scan in the foreground.
void LibraryMissingFileActions::removeRecord(std::int64_t record) {
    zuDb& library = zuDbMod::zuData();
    library.clearRecord(record, 0);
    library.clearEmptyRecords();
}
void LibraryMissingFileActions::refreshDatabase() { zuDbMod::zuData().refreshDatabase(nullptr); }

QFileInfo cancelEditDialogFile() { return QFileInfo(QStringLiteral("Cancel Edit Dialog")); }

bool isCancelEditDialog(const QFileInfo& file) {
    return file.filePath() == QLatin1String("Cancel Edit Dialog");
}

QStringList allowedVolumes() {
    QMutexLocker lock(&volumesMutex);
    const std::int64_t now = platform::ticks();
    if (std::abs(lastVolRefresh - now) > kVolumeListLifetime || volumesList.isEmpty()) {
        lastVolRefresh = now;
        volumesList.clear();
        // Network volumes are searched, CD and DVD media are not.
        for (const platform::files::Volume& v : platform::files::mountedVolumes())
            if (encodedecode::isAllowedVolume(QFileInfo(v.mountPoint), false, true))
                volumesList << v.name + QLatin1Char(':');
    }
    return volumesList;
}

void forgetVolumes() {
    QMutexLocker lock(&volumesMutex);
    volumesList.clear();
    lastVolRefresh = 0;
}

void rememberFile(std::int64_t record, std::uint64_t fileID, const QFileInfo& file) {
    const KnownFile known{fileID, file.size(), bornOf(file), handleOf(file)};
    QMutexLocker lock(&filesMutex);
    knownFiles.insert(record, known);
}

Seen seenAs(std::int64_t record, std::uint64_t fileID, const QFileInfo& file) {
    KnownFile known;
    {
        QMutexLocker lock(&filesMutex);
        const auto it = knownFiles.constFind(record);
        if (it == knownFiles.constEnd() || it->fileID != fileID) return Seen::unseen;
        known = *it;
    }
    // Birth times come from a tick of the kernel's clock: two files made a few milliseconds
    // apart may share one. The file's handle tells them apart, and the birth time only where
    // the file system gives no handles.
    const QByteArray handle = handleOf(file);
    if (!known.handle.isEmpty() && !handle.isEmpty()) {
        if (handle != known.handle) return Seen::reborn;
    } else {
        const std::int64_t born = bornOf(file);
        if (known.born >= 0 && born >= 0 && born != known.born) return Seen::reborn;
    }
    return known.size == file.size() ? Seen::same : Seen::changed;
}

bool bornAfterItsRecord(const QFileInfo& file, const QString& uniqueID) {
    const double made = wallclock1904::idSeconds(uniqueID);
    const QDateTime born = file.birthTime();
    if (made <= 0 || !born.isValid()) return false;
    return born > wallclock1904::latestMoment(made).addSecs(kBirthAfterRecordSeconds);
}

}  // namespace getsongfile
