#include "library/SharedFolderSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "platform/TimeSource.h"

namespace {

const QString kCategoryLog = QStringLiteral("Category.log");

bool inSynchronisedFolder(const QString& path) {
    return path.contains(QStringLiteral("/Dropbox"), Qt::CaseInsensitive);
}

// The copies of the log the service made beside it ("Category (conflicted copy).log" and
// the like): every name holding "Category.log" but the log's own.
void removeOtherLogCopies(const QString& changelogs) {
    const QDir folder(changelogs);
    const QStringList names = folder.entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                               QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        if (name.contains(kCategoryLog, Qt::CaseInsensitive) && name.size() > kCategoryLog.size())
            QFile::remove(folder.filePath(name));
}

// The nightly save's target: today, between 02:15:20 and 04:45:40.
QDateTime drawNightTime(const QDateTime& now) {
    encodedecode::Random& random = encodedecode::radman();
    const int hour = static_cast<int>(random.InRange(2, 4));
    const int minute = static_cast<int>(random.InRange(15, 45));
    const int second = static_cast<int>(random.InRange(20, 40));
    return QDateTime(now.date(), QTime(hour, minute, second));
}

}  // namespace

void SharedFolderSync::tick(zuDb& db, SharedFolderSyncWindow& window, const QString& dataFolder,
                            const QString& logsFolder) {
    if (db.loadingDatabase() || dataFolder.isEmpty()) return;
    const QDir library(QDir(dataFolder).filePath(QStringLiteral("Library")));
    const QString changelogs = library.filePath(QStringLiteral("Changelogs"));
    if (!library.exists() || !QFileInfo(changelogs).isDir()) return;
    const QString log = QDir(changelogs).filePath(kCategoryLog);
    if (QFileInfo::exists(log) && inSynchronisedFolder(log)) {
        replayIfChanged(db, window, changelogs);
        sweepIfDue(dataFolder, logsFolder);
    }
    nightlySave(db);
}

void SharedFolderSync::replayIfChanged(zuDb& db, SharedFolderSyncWindow& window,
                                       const QString& changelogs) {
    const QString log = QDir(changelogs).filePath(kCategoryLog);
    // Read as the log's writer reads it after appending: the two are compared for equality.
    const double modified = zuDbData::totalSeconds1904(QFileInfo(log).lastModified());
    if (modified == db.changelogCheckTime()) return;
    // Stored before reading: a log that fails to read is not tried again until it changes.
    db.changelogCheckTime(modified);
    // The changes applied here must not go back into the log.
    db.blockLogging(true);
    struct Unblock {
        zuDb& db;
        ~Unblock() { db.blockLogging(false); }
    } unblock{db};
    if (!replayCategoryLog(db, log)) return;
    window.hideImportProgress();
    db.sortDatabase(-1);
    db.shoeboxRefresh();
    window.refreshTrackLists();
    db.updateCatLists();
    db.libraryChanged(true);
    removeOtherLogCopies(changelogs);
}

bool SharedFolderSync::replayCategoryLog(zuDb& db, const QString& logPath) {
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream lines(&file);
    lines.setEncoding(QStringConverter::Utf8);
    // Every line, first to last: for a record named twice the last line wins.
    while (!lines.atEnd()) {
        const QStringList fields = lines.readLine().split(u'\t');
        if (fields.size() != 3) continue;
        const zuDbData::Index record =
            db.resolvePlaylistRecord(QString(), fields[2], fields[1], true, false, false);
        if (record > 0) db.categories(record, 0, fields[0]);
        // A category new to this library is added even when the track is not in it.
        db.addCategory(fields[0]);
    }
    return true;
}

void SharedFolderSync::sweepIfDue(const QString& dataFolder, const QString& logsFolder) {
    if (locations_.isEmpty()) {
        const QDir data(dataFolder);
        locations_ = {dataFolder,
                      data.filePath(QStringLiteral("Library")),
                      data.filePath(QStringLiteral("Playlists")),
                      logsFolder,
                      data.filePath(QStringLiteral("Downloads")),
                      data.filePath(QStringLiteral("Events")),
                      data.filePath(QStringLiteral("Voice Tracks"))};
    }
    if (++checkCount_ < kTicksPerSweep) return;
    checkCount_ = 0;
    for (const QString& location : locations_)
        if (!location.isEmpty() && QFileInfo(location).isDir()) sweepConflictedCopies(location);
}

int SharedFolderSync::sweepConflictedCopies(const QString& folder) {
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int counted = 0;
    int deleted = 0;
    for (const QFileInfo& entry : entries) {
        if (!entry.exists() ||
            !entry.fileName().contains(QStringLiteral("conflicted copy"), Qt::CaseInsensitive))
            continue;
        if (++counted > kMaxDeletedPerFolder) break;
        // A folder goes only when it is empty: what is inside it may be no copy at all.
        const bool gone = entry.isDir() && !entry.isSymLink() ? dir.rmdir(entry.fileName())
                                                              : QFile::remove(entry.filePath());
        if (gone) ++deleted;
    }
    return deleted;
}

void SharedFolderSync::nightlySave(zuDb& db) {
    const QDateTime now = platform::currentDateTime();
    if (!nextTime_) nextTime_ = drawNightTime(now);
    // Only the target's time of day counts, never its date.
    const QTime target = nextTime_->time();
    const QTime present = now.time();
    const int today = now.date().dayOfYear();
    if (today == lastDay_ || present.hour() != target.hour() ||
        present.minute() != target.minute() || target.second() >= present.second())
        return;
    lastDay_ = today;
    nextTime_.reset();
    if (db.autoSaveLibraryCounter > 0) {
        db.autoSaveLibraryCounter = 1;
        db.saveDatabase();
    }
}
