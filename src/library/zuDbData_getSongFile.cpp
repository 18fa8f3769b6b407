// The search that turns a record into its media file: the stored path, then the places a
// moved file is looked for, in a fixed order; the first file accepted is written back
// into the record and returned. Only an interactive caller on the main thread may end in
// the missing-file prompt.
//
// Threads: the main thread writes what it finds into the record at once. A worker reads
// the record under a ReadLock and hands its write-back to the main thread, which applies
// it only while the record still holds the path the worker started from.
#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <array>
#include <optional>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_volumes.h"
#include "library/MainThreadWriteBack.h"
#include "library/getSongFile_helpers.h"
#include "library/zuDb.h"
#include "library/zuDbData.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "platform/files/FileId.h"

using namespace encodedecode;

namespace {

// The library's files bound the search by file ID: the folder around the file's own folder,
// so that a file moved to a sibling folder is still found, but never the whole root.
void noteLibraryFolder(const QFileInfo& file) {
    const QString folder = file.absolutePath();
    const QString around = QFileInfo(folder).path();
    platform::files::addLibraryFolder(around == QLatin1String("/") ? folder : around);
}

// Display names of the localized media folder "Media.localized".
const std::array<QString, 12> kMediaFolderNames = {
    QStringLiteral("Media"),       QStringLiteral("Medien"),
    QStringLiteral("Contenido"),   QStringLiteral("Multimédia"),
    QStringLiteral("File multimediali"), QStringLiteral("媒体"),
    QStringLiteral("メディア"),    QStringLiteral("미디어"),
    QStringLiteral("Mídia"),       QStringLiteral("Медиафайлы"),
    QStringLiteral("Ortamlar"),    QStringLiteral("สื่อ")};
const QString kLocalizedMedia = QStringLiteral(":Media.localized:");

// Places a file found by its ID is never taken from (the first two also for other volumes).
const std::array<QString, 20> kExcludedFragments = {
    QStringLiteral(":.Trash"),     QStringLiteral(":.tmp:"),     QStringLiteral(":Applications:"),
    QStringLiteral(":Developer:"), QStringLiteral(":Documents:"), QStringLiteral(":Library:"),
    QStringLiteral(":Network:"),   QStringLiteral(":System:"),
    QStringLiteral(":TheVolumeSettingsFolder:"), QStringLiteral(":Volumes:"),
    QStringLiteral(":bin:"),       QStringLiteral(":cores:"),    QStringLiteral(":dev:"),
    QStringLiteral(":etc:"),       QStringLiteral(":home:"),     QStringLiteral(":net:"),
    QStringLiteral(":private:"),   QStringLiteral(":sbin:"),     QStringLiteral(":usr:"),
    QStringLiteral(":var:")};

constexpr std::int64_t kMountWaitTicks = 180;
constexpr int kAliasWalkLimit = 256;

bool equalsCI(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool exists(const QFileInfo& item) { return !isNone(item) && item.exists(); }

bool usable(const QFileInfo& item) { return exists(item) && !item.isDir(); }

// What the stored path may name: a file, or a movie package (a folder).
bool acceptableAtStoredPath(const QFileInfo& item) {
    return exists(item) &&
           (!item.isDir() || item.fileName().endsWith(QLatin1String(".movpkg"), Qt::CaseInsensitive));
}

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// The n-th field (from 1) of the text split at sep, ignoring case; empty when absent.
QString nthField(const QString& text, const QString& sep, int n) {
    return text.split(sep, Qt::KeepEmptyParts, Qt::CaseInsensitive).value(n - 1);
}

QString replaceFirstCI(const QString& text, const QString& what, const QString& with) {
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at < 0) return text;
    return text.left(at) + with + text.mid(at + what.size());
}

// The name without its extension, as pathPart's "displayname" reads a bare file name.
QString displayNameOfName(const QString& name) {
    QString probe = name;
    probe.replace(QLatin1Char(':'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString ext = pathPart(probe, QStringLiteral("ext"));
    return ext.isEmpty() ? name : name.left(name.size() - ext.size() - 1);
}

// Without a final space and digit 1 to 9 ("Song 2" -> "Song").
QString cutCopyNumber(const QString& text) {
    const qsizetype n = text.size();
    if (n >= 2 && text.at(n - 2) == QLatin1Char(' ') && text.at(n - 1) >= QLatin1Char('1') &&
        text.at(n - 1) <= QLatin1Char('9'))
        return text.left(n - 2);
    return text;
}

// Canonically equivalent texts compare equal; letter case counts.
bool equalNonLiteral(const QString& a, const QString& b) {
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

QString posixName(const QString& colonName) {
    QString name = colonName;
    return name.replace(QLatin1Char('/'), QLatin1Char(':'));
}

QFileInfo parentOf(const QFileInfo& item) {
    const QString path = item.absoluteFilePath();
    if (path == QLatin1String("/") || path.isEmpty()) return {};
    return QFileInfo(item.absolutePath());
}

// Colon paths of the folder that holds the users' home folders and of the user's own.
struct HomeFolders {
    QString sfh, sfuh;
};

HomeFolders homeFolders() {
    static QMutex mutex;
    static HomeFolders kept;
    const QFileInfo home(QDir::homePath());
    QMutexLocker lock(&mutex);
    if (home.isDir()) {
        kept.sfuh = ClassicPath(home);
        const QFileInfo users = parentOf(home);
        if (users.isDir()) kept.sfh = ClassicPath(users);
    }
    return kept;
}

}  // namespace

QFileInfo zuDbData::getSongFile(Index index, std::int64_t sortMode, bool askUser) {
    return catchAll(
        "zuDbData.getSongFile",
        [&]() -> QFileInfo {
            const bool mainThread = onMainThread();

            // 1. The record, its stored path and file ID.
            Index record = index;
            QString stored;
            std::uint64_t fileId = 0;
            {
                std::optional<ReadLock> lock;
                if (!mainThread) lock.emplace(*this);
                if (index < 0 || index > songMaxRecordSpace()) return QFileInfo();
                if (!resolve(record, sortMode)) return QFileInfo();
                stored = filepath(record, 0);
                fileId = fileID(record, 0);
            }
            if (stored.isEmpty()) return QFileInfo();
            const QString startedFrom = stored;

            // Writing back: at once on the main thread, else queued to it.
            auto writeBack = [&](std::optional<QString> path, std::optional<std::uint64_t> id,
                                 bool changed) {
                if (path) stored = *path;
                if (id) fileId = *id;
                if (mainThread) {
                    if (path) filepath(record, 0, *path);
                    if (id) fileID(record, 0, *id);
                    if (changed) libraryChanged(true);
                    return;
                }
                zuDbData* store = this;
                writeback::postToMain(
                    "zuDbData.getSongFile", store, nullptr,
                    [store, record, startedFrom, path, id, changed] {
                        // Only while the record still holds the path the search started from.
                        if (store->filepath(record, 0) != startedFrom) return;
                        if (path) store->filepath(record, 0, *path);
                        if (id) store->fileID(record, 0, *id);
                        if (changed) store->libraryChanged(true);
                    });
            };
            // Write back in full: the path, the file's ID, and the change flag.
            auto acceptFull = [&](const QString& path, const QFileInfo& file) {
                writeBack(path, ZuGetFileID(file), true);
                noteLibraryFolder(file);
                return file;
            };
            // At the stored path: the ID is refreshed when it changed.
            auto acceptStored = [&](const QFileInfo& file) {
                const std::uint64_t id = ZuGetFileID(file);
                if (id != fileId) writeBack(std::nullopt, id, true);
                if (!file.isDir()) getsongfile::rememberSize(record, id, file.size());
                noteLibraryFolder(file);
                return file;
            };

            // 2. Streams have no file.
            if (stored.left(6).compare(QLatin1String("icy://"), Qt::CaseInsensitive) == 0 ||
                stored.left(4).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
                return QFileInfo();

            // 3. A file URL becomes the file's colon path.
            if (stored.left(7).compare(QLatin1String("file://"), Qt::CaseInsensitive) == 0) {
                const QFileInfo file = ZuGetFolderItem(stored);
                if (exists(file)) writeBack(ClassicPath(file), std::nullopt, false);
            }

            // 4. The stored path.
            QFileInfo item = ZuGetFolderItem(stored);
            if (acceptableAtStoredPath(item)) return acceptStored(item);

            // 5. A server volume that is not mounted: ask for it and wait a little.
            QFileInfo volume = isVolumeMounted(stored);
            if (isNone(volume)) {
                QString explanation;
                if (MountServer(stored, explanation)) {
                    const std::int64_t t0 = platform::ticks();
                    for (;;) {
                        const std::int64_t now = platform::ticks();
                        if (now > t0 + kMountWaitTicks || now < t0) break;
                        volume = isVolumeMounted(stored);
                        QThread::msleep(20);  // lets the other threads run
                        if (!isNone(volume)) break;
                    }
                    QThread::sleep(1);
                }
            }

            // 6. The stored path again.
            item = ZuGetFolderItem(stored);
            if (acceptableAtStoredPath(item)) return acceptStored(item);

            // 7. The localized media folder under its other names. A plain folder found this
            // way is no media file and is not returned.
            for (const QString& name : kMediaFolderNames) {
                QString candidate;
                const QString shown = QLatin1Char(':') + name + QLatin1Char(':');
                if (stored.contains(kLocalizedMedia, Qt::CaseInsensitive))
                    candidate = replaceFirstCI(stored, kLocalizedMedia, shown);
                else if (stored.contains(shown, Qt::CaseInsensitive))
                    candidate = replaceFirstCI(stored, shown, kLocalizedMedia);
                else
                    continue;
                item = ZuGetFolderItem(candidate);
                if (acceptableAtStoredPath(item)) return item;
                if (exists(item)) item = QFileInfo();
            }

            // 8. The allowed volumes, and the stored file name.
            const QStringList volumes = getsongfile::allowedVolumes();
            const QString fname = pathPart(stored, QStringLiteral("file"));
            auto searching = [&] { return !exists(item); };

            // 9. The same path, or the same file ID, on the other volumes.
            if (searching()) {
                const qsizetype colon = stored.indexOf(QLatin1Char(':'));
                const QString rest = colon < 0 ? stored : stored.mid(colon + 1);
                for (const QString& v : volumes) {
                    item = ZuGetFolderItem(v + rest);
                    if (usable(item)) return acceptFull(v + rest, item);
                    if (fileId == 0) {
                        item = QFileInfo();
                        continue;
                    }
                    const QFileInfo volumeFile = ZuGetFolderItem(v);
                    item = isNone(volumeFile) ? QFileInfo() : ZuResolveFileID(volumeFile, fileId);
                    if (!isNone(item)) {
                        const QString cp = ClassicPath(item);
                        if (!cp.contains(QLatin1String(":.Trash"), Qt::CaseInsensitive) &&
                            !cp.contains(QLatin1String(":.tmp:"), Qt::CaseInsensitive) &&
                            equalsCI(pathPart(cp, QStringLiteral("file")), fname) &&
                            !item.isDir() && !equalsCI(cp, stored)) {
                            writeBack(cp, std::nullopt, true);
                            return item;
                        }
                    }
                    item = QFileInfo();
                }
            }

            // 10. The same place in the current user's home folder, for a library brought
            // from another user.
            const HomeFolders homes = homeFolders();
            if (searching() && !homes.sfh.isEmpty() &&
                stored.startsWith(homes.sfh, Qt::CaseInsensitive)) {
                const QString after = nthField(stored, homes.sfh, 2);
                const QString user = after.section(QLatin1Char(':'), 0, 0);
                const QString tail = nthField(after, user + QLatin1Char(':'), 2);
                const QString candidate = homes.sfuh + tail;
                item = ZuGetFolderItem(candidate);
                if (usable(item)) return acceptFull(candidate, item);
                item = QFileInfo();
            }

            // 11. Ever shorter tails of the path, below the home folder and on the volumes.
            if (searching()) {
                const qsizetype n = stored.count(QLatin1Char(':')) + 1;
                QString rem = stored;
                for (qsizetype i = 1; i <= n - 1; ++i) {
                    rem = rem.mid(rem.indexOf(QLatin1Char(':')) + 1);
                    item = ZuGetFolderItem(homes.sfuh + rem);
                    if (usable(item)) return acceptFull(homes.sfuh + rem, item);
                    item = QFileInfo();
                    if (i < 2) continue;
                    for (const QString& v : volumes) {
                        item = ZuGetFolderItem(v + rem);
                        if (usable(item)) return acceptFull(v + rem, item);
                        item = QFileInfo();
                    }
                }
            }

            // 12. The file ID on the record's own volume. Inode numbers are reused, so a file
            // under another name is taken only when its size is the one last seen for it.
            if (searching() && !isNone(volume)) {
                item = fileId == 0 ? QFileInfo() : ZuResolveFileID(volume, fileId);
                if (!isNone(item)) {
                    const QString cp = ClassicPath(item);
                    bool excluded = false;
                    for (const QString& fragment : kExcludedFragments)
                        excluded = excluded || cp.contains(fragment, Qt::CaseInsensitive);
                    const bool sameFile =
                        equalsCI(pathPart(cp, QStringLiteral("file")), fname) ||
                        getsongfile::sizeMatches(record, fileId, item.size());
                    if (!excluded && sameFile && !item.isDir() && !equalsCI(cp, stored) &&
                        equalsCI(pathPart(stored, QStringLiteral("ext")),
                                 pathPart(cp, QStringLiteral("ext")))) {
                        writeBack(cp, std::nullopt, true);
                        return item;
                    }
                    item = QFileInfo();
                }
            }

            // 13. A folder on the way that became a link to a folder elsewhere.
            if (searching()) {
                item = ZuGetFolderItem(stored);
                if (!isNone(item)) {
                    QStringList names;
                    for (int pass = 0; pass < kAliasWalkLimit; ++pass) {
                        const QFileInfo parent = parentOf(item);
                        if (isNone(parent)) break;
                        item = parent;
                        const QFileInfo above = parentOf(item);
                        if (item.isSymLink() && !isNone(above)) {
                            item = childResolved(above, item.fileName());
                            while (!names.isEmpty() && !isNone(item))
                                item = childResolved(item, names.takeLast());
                            if (isNone(item)) break;
                            if (item.exists()) {
                                item = childResolved(item, posixName(fname));
                                if (usable(item)) return acceptFull(ClassicPath(item), item);
                                item = QFileInfo();
                                break;
                            }
                        }
                        names << item.fileName();
                    }
                    if (!isNone(item) && (item.isSymLink() || item.isDir())) item = QFileInfo();
                }
            }

            // 14. A similar name in the stored folder: another apostrophe, a track number in
            // front, a copy number behind, another extension.
            if (searching()) {
                item = ZuGetFolderItem(stored);
                if (!isNone(item) && !item.exists()) {
                    item = parentOf(item);
                    if (!isNone(item)) {
                        const QString w = pathPart(fname, QStringLiteral("displayname"));
                        const QString tStd = getSongStandardizeFilename(w);
                        const QString tNum = getSongRemoveTrackNum(tStd);
                        const QString tCut = cutCopyNumber(tStd);
                        if (item.isSymLink()) {
                            const QFileInfo above = parentOf(item);
                            item = isNone(above) ? QFileInfo() : childResolved(above, item.fileName());
                        }
                        if (exists(item) && item.isDir()) {
                            const QFileInfoList children = QDir(item.absoluteFilePath())
                                .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot,
                                               QDir::Name | QDir::IgnoreCase);
                            for (const QFileInfo& child : children) {
                                if (child.isDir()) continue;
                                const QString cStd =
                                    getSongStandardizeFilename(displayNameOfName(child.fileName()));
                                const QString cNum = getSongRemoveTrackNum(cStd);
                                const QString cCut = cutCopyNumber(cStd);
                                if (equalsCI(cStd, tStd) || equalsCI(cNum, tNum) ||
                                    (!tCut.isEmpty() && equalNonLiteral(cCut, tCut)))
                                    return acceptFull(ClassicPath(child), child);
                            }
                        }
                    }
                }
            }

            // 15. The missing-file prompt, for an interactive caller on the main thread.
            if (askUser && mainThread && (!exists(item) || item.isDir())) {
                findfile = QFileInfo();
                AlertService& alert = Seam<AlertService>::get();
                alert.setMissingfile(fname);
                const QString message = TR::TRMissingFile_col() + QLatin1Char(' ') +
                                        displayTitleAndArtist(record, 0, false) +
                                        QStringLiteral("\r\r") + filepathDisplayed(record, 0);
                const std::int64_t answer = alert.dialog(message, 2, QString(), QString(), false);
                switch (answer) {
                    case 1:
                        Seam<getsongfile::MissingFileActions>::get().removeRecord(record);
                        return QFileInfo();
                    case 3:
                        Seam<getsongfile::MissingFileActions>::get().refreshDatabase();
                        return getsongfile::cancelEditDialogFile();
                    case 5: {
                        findfile = alert.pickedFile();
                        if (!isNone(findfile)) {
                            const QFileInfo file = findfile;
                            filepath(record, 0, ClassicPath(file));
                            fileID(record, 0, ZuGetFileID(file));
                            findfile = QFileInfo(file.absolutePath());
                            libraryChanged(true);
                        }
                        return QFileInfo();
                    }
                    default:
                        return QFileInfo();
                }
            }

            // 16. Only an existing file is a result.
            return usable(item) ? item : QFileInfo();
        },
        QFileInfo());
}
