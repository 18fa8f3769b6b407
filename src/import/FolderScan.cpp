#include "import/FolderScan.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <set>
#include <utility>

#include "core/TR.h"
#include "core/encodedecode_fileid.h"
#include "import/ImportFilters.h"
#include "library/musiclibrary/MediaPackage.h"

namespace autoimport {

namespace {

using FolderKey = std::pair<dev_t, ino_t>;

// True when the file holds no bytes. A file of a synced Dropbox folder that is kept only
// online shows length 0 until it is read: one byte is read first, so that it is fetched.
bool isEmptyFile(const QFileInfo& entry) {
    if (entry.size() != 0) return false;
    const QString path = entry.absoluteFilePath();
    if (!path.contains(QLatin1String("/Dropbox"), Qt::CaseInsensitive)) return true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        char byte = 0;
        (void)file.read(&byte, 1);
    }
    return QFileInfo(path).size() == 0;
}

bool folderKey(const QString& path, FolderKey& key) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    key = {st.st_dev, st.st_ino};
    return true;
}

// One walk over the items of an import, with what it has seen so far.
class Walk {
  public:
    Walk(const ScanFilters& filters, const std::atomic<bool>& cancel, ScanProgress& progress)
        : filters_(filters), cancel_(cancel), progress_(progress) {}

    void item(const QString& path) {
        const QFileInfo info(path);
        if (!info.exists()) return;
        if (info.isDir() && musiclibrary::isMediaPackage(info.fileName())) {
            package(info);
        } else if (info.isDir()) {
            folder(info.absoluteFilePath());
        } else if (info.isFile()) {
            file(info);
        }
    }

    GatheredFiles result;

  private:
    // One folder's listing, in the order the file system gives it, and how far it is read.
    struct Level {
        QFileInfoList entries;
        qsizetype next = 0;
    };

    // Depth first: a sub-folder is walked as soon as it is met, before the entries that
    // follow it. The levels are kept on a list of their own, so a deep tree cannot exhaust
    // the stack.
    void folder(const QString& root) {
        std::vector<Level> levels;
        enter(root, levels);
        while (!levels.empty() && !cancel_.load()) {
            Level& level = levels.back();
            if (level.next >= level.entries.size()) {
                levels.pop_back();
                continue;
            }
            const QFileInfo entry = level.entries[level.next++];
            const QString name = entry.fileName();
            if (isExcludedName(name)) continue;
            if (entry.isDir() && musiclibrary::isMediaPackage(name)) {
                package(entry);
            } else if (entry.isDir()) {
                if (isFilteredExtension(extensionOf(name), true, filters_.userExts)) continue;
                if (isAllowedFolder(entry.absoluteFilePath(), filters_.dataFolder))
                    enter(entry.absoluteFilePath(), levels);
            } else if (entry.isFile()) {
                file(entry);
            }
        }
    }

    void enter(const QString& folderPath, std::vector<Level>& levels) {
        if (!enterOnce(folderPath)) return;
        ++progress_.foldersMet;
        levels.push_back({QDir(folderPath)
                              .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                 QDir::Hidden | QDir::System | QDir::NoSymLinks,
                                             QDir::Unsorted),
                          0});
    }

    bool enterOnce(const QString& folderPath) {
        FolderKey key;
        if (!folderKey(folderPath, key)) return false;
        return entered_.insert(key).second;
    }

    // A media package is one candidate, never walked into.
    void package(const QFileInfo& entry) {
        const QString path = entry.absoluteFilePath();
        if (seen_.contains(path)) return;
        seen_.insert(path);
        if (isFilteredExtension(extensionOf(entry.fileName()), true, filters_.userExts)) return;
        result.files << path;
    }

    void file(const QFileInfo& entry) {
        const QString path = entry.absoluteFilePath();
        // Seen by full path: two albums' "01 Intro.mp3" are two files.
        if (seen_.contains(path)) return;
        seen_.insert(path);
        const QString name = entry.fileName();
        const QString extension = extensionOf(name);
        if (isExcludedName(name)) return;
        if (isFilteredExtension(extension, true, filters_.userExts)) return;
        // A file outside the media extensions goes to the length probe too, unless its Mac
        // type names a document or an application; what the probe cannot measure is
        // reported.
        if (!isMediaExtension(extension) && isFilteredMacType(path)) return;
        if (isEmptyFile(entry)) result.emptyFiles.insert(path);
        result.files << path;
    }

    const ScanFilters& filters_;
    const std::atomic<bool>& cancel_;
    ScanProgress& progress_;
    std::set<FolderKey> entered_;
    QSet<QString> seen_;
};

}  // namespace

GatheredFiles gatherFiles(const QStringList& items, const ScanFilters& filters,
                          const std::atomic<bool>& cancel, ScanProgress& progress) {
    Walk walk(filters, cancel, progress);
    for (const QString& item : items) {
        if (cancel.load()) break;
        walk.item(item);
    }
    return std::move(walk.result);
}

ReadFile readForImport(const QString& path, bool useStoredValues) {
    const QFileInfo item(path);
    if (item.isDir() && musiclibrary::isMediaPackage(item.fileName())) {
        fileimport::TrackFacts track;
        track.path = item.absoluteFilePath();
        track.fileId = encodedecode::ZuGetFileID(item);
        track.seconds = musiclibrary::getMovPkgDuration(track.path);
        ReadFile read{ImportFacts{std::move(track), {}}, false, true};
        return read;
    }
    StoredValues stored = readStoredValues(path);
    if (useStoredValues && !stored.raw(1).isEmpty()) {
        const QFileInfo file(path);
        fileimport::TrackFacts track;
        track.path = file.absoluteFilePath();
        track.fileId = encodedecode::ZuGetFileID(file);
        return {ImportFacts{std::move(track), std::move(stored)}, true};
    }
    std::optional<fileimport::TrackFacts> track = fileimport::readTrack(path);
    if (!track) return {};
    return {ImportFacts{std::move(*track), std::move(stored)}, false};
}

QString badFileReport(const QStringList& paths) {
    if (paths.isEmpty()) return {};
    const QChar cr(u'\r');
    QStringList lines;
    lines << cr + TR::TRTheseFilesCouldNotBeImportedBecauseTheyAreTheWrongTypeOrCorrupt_col() + cr;
    QString lastFolder;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        const QString folder = file.absolutePath();
        if (folder != lastFolder) {
            lines << cr + folder + u'/';
            lastFolder = folder;
        }
        lines << QStringLiteral("    ") + file.fileName();
    }
    return lines.join(cr);
}

}  // namespace autoimport
