#include "platform/files/FileId.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <vector>

#include "platform/TickClock.h"
#include "platform/files/Volumes.h"

namespace platform::files {
namespace {

constexpr long kMsdosMagic = 0x4d44;
constexpr long kExfatMagic = 0x2011BAB0;

struct InodeIndex {
    std::int64_t builtAt = 0;
    dev_t device = 0;
    QHash<std::uint64_t, QString> paths;  // first path seen for each inode
    std::shared_future<void> ready;       // the walk, on a thread of its own
};

QMutex indexMutex;
QHash<QString, std::shared_ptr<InodeIndex>> indexes;  // by search folder
std::atomic<std::int64_t> indexLifetime{1800};
std::atomic<int> walkBudgetMs{3000};
std::atomic<std::int64_t> entriesWalked{0};
std::atomic_bool handlesOn{true};

QMutex foldersMutex;
QStringList extraFolders;
// Only outermost ones (none lies inside another), with the mount point each lies on.
QHash<QString, QString> libraryFolders;

// Walks the folder on its own device without following symbolic links; regular files only;
// stops after maxEntries entries or when the time budget is spent.
void walk(InodeIndex& index, const QString& folder, int maxEntries,
          std::chrono::steady_clock::time_point deadline) {
    struct stat top {};
    if (stat(QFile::encodeName(folder).constData(), &top) != 0 || !S_ISDIR(top.st_mode)) return;
    index.device = top.st_dev;

    QList<QByteArray> pending = {QFile::encodeName(folder)};
    int seen = 0;
    while (!pending.isEmpty() && seen < maxEntries && std::chrono::steady_clock::now() < deadline) {
        const QByteArray dirPath = pending.takeLast();
        const int dfd = open(dirPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (dfd < 0) continue;
        DIR* dir = fdopendir(dfd);
        if (!dir) {
            close(dfd);
            continue;
        }
        while (dirent* entry = readdir(dir)) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            if (++seen > maxEntries) break;
            if (seen % 256 == 0 && std::chrono::steady_clock::now() >= deadline) break;
            entriesWalked.fetch_add(1, std::memory_order_relaxed);
            struct stat st {};
            if (fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (st.st_dev != index.device) continue;  // another file system mounted here
            const QByteArray child = dirPath + '/' + name;
            if (S_ISDIR(st.st_mode)) {
                pending.append(child);
            } else if (S_ISREG(st.st_mode) && !index.paths.contains(st.st_ino)) {
                index.paths.insert(st.st_ino, QFile::decodeName(child));
            }
        }
        closedir(dir);
    }
}

using Deadline = std::chrono::steady_clock::time_point;

// Starts the walk of a folder off the calling thread.
std::shared_ptr<InodeIndex> startIndex(const QString& folder, int maxEntries, Deadline deadline) {
    auto index = std::make_shared<InodeIndex>();
    index->builtAt = platform::ticks();
    InodeIndex* target = index.get();
    index->ready = std::async(std::launch::async, [target, folder, maxEntries, deadline] {
                       walk(*target, folder, maxEntries, deadline);
                   }).share();
    return index;
}

// The folder's kept index, started afresh when there is none, it expired or `rebuild` asks;
// returned once its walk has ended (at the deadline at the latest).
std::shared_ptr<InodeIndex> indexFor(const QString& folder, int maxEntries, bool rebuild,
                                     Deadline deadline) {
    std::shared_ptr<InodeIndex> index;
    {
        QMutexLocker lock(&indexMutex);
        auto& slot = indexes[folder];
        const std::int64_t now = platform::ticks();
        const std::int64_t lifetime = indexLifetime.load();
        if (!slot || rebuild || lifetime <= 0 || std::abs(now - slot->builtAt) > lifetime)
            slot = startIndex(folder, maxEntries, deadline);
        index = slot;
    }
    index->ready.wait();
    return index;
}

QString mountPointOf(const QString& folder) {
    const auto mount = mountOf(folder);
    return mount ? mount->mountPoint : QStringLiteral("/");
}

bool inside(const QString& folder, const QString& outer) {
    return folder != outer &&
           folder.startsWith(outer == QLatin1String("/") ? outer : outer + QLatin1Char('/'));
}

// True when the folder or one of the folders above it is a library folder.
bool coveredByLibraryFolder(const QString& folder) {
    for (QString f = folder;; f = QFileInfo(f).path()) {
        if (libraryFolders.contains(f)) return true;
        if (f == QLatin1String("/") || f == QLatin1String(".") || f.isEmpty()) return false;
    }
}

bool stillThere(const QString& path, std::uint64_t inode, dev_t device) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_ino == inode && st.st_dev == device;
}

}  // namespace

std::uint64_t inodeOf(const QString& posixPath) {
    struct stat st {};
    if (posixPath.isEmpty() || stat(QFile::encodeName(posixPath).constData(), &st) != 0) return 0;
    return st.st_ino;
}

QByteArray fileHandleOf(const QString& posixPath) {
    if (posixPath.isEmpty() || !handlesOn.load()) return {};
    const QByteArray path = QFile::encodeName(posixPath);
    // A handle is a few bytes (8 on ext4, 12 on tmpfs); one that needs more is asked again
    // with the size the call gives back.
    unsigned int size = 64;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<std::byte> buffer(sizeof(file_handle) + size);
        auto* handle = reinterpret_cast<file_handle*>(buffer.data());
        handle->handle_bytes = size;
        int mountId = 0;
        if (name_to_handle_at(AT_FDCWD, path.constData(), handle, &mountId, AT_SYMLINK_FOLLOW) ==
            0) {
            QByteArray bytes(reinterpret_cast<const char*>(&handle->handle_type),
                             sizeof(handle->handle_type));
            return bytes.append(reinterpret_cast<const char*>(handle->f_handle),
                                qsizetype(handle->handle_bytes));
        }
        if (errno != EOVERFLOW) return {};
        size = handle->handle_bytes;
    }
    return {};
}

void setFileHandlesForTesting(bool on) { handlesOn.store(on); }

bool fileIdsUsable(const QString& posixPath) {
    if (const auto mount = mountOf(posixPath)) {
        const QString type = mount->fsType.toLower();
        if (type == QLatin1String("vfat") || type == QLatin1String("msdos") ||
            type == QLatin1String("fat") || type == QLatin1String("umsdos") ||
            type.contains(QLatin1String("exfat")))
            return false;
    }
    struct statfs fs {};
    if (statfs(QFile::encodeName(posixPath).constData(), &fs) == 0 &&
        (long(fs.f_type) == kMsdosMagic || long(fs.f_type) == kExfatMagic))
        return false;
    return true;
}

QStringList fileIdSearchFolders(const QString& mountPoint) {
    {
        QMutexLocker lock(&foldersMutex);
        QStringList library;
        for (auto it = libraryFolders.cbegin(); it != libraryFolders.cend(); ++it)
            if (it.value() == mountPoint) library << it.key();
        if (!library.isEmpty()) {
            library.sort();
            return library;
        }
    }
    if (mountPoint != QLatin1String("/")) return {mountPoint};
    QStringList folders = {QDir::homePath()};
    QMutexLocker lock(&foldersMutex);
    for (const QString& f : extraFolders) {
        bool inside = false;
        for (const QString& g : folders)
            inside = inside || f == g || f.startsWith(g + QLatin1Char('/'));
        if (!inside) folders << f;
    }
    return folders;
}

void addFileIdSearchFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    QMutexLocker lock(&foldersMutex);
    if (!clean.isEmpty() && !extraFolders.contains(clean)) extraFolders << clean;
}

void addLibraryFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    if (clean.isEmpty() || clean == QLatin1String(".")) return;
    QMutexLocker lock(&foldersMutex);
    if (coveredByLibraryFolder(clean)) return;
    libraryFolders.removeIf([&](const auto& entry) { return inside(entry.key(), clean); });
    libraryFolders.insert(clean, mountPointOf(clean));
}

void clearLibraryFolders() {
    QMutexLocker lock(&foldersMutex);
    libraryFolders.clear();
}

void setInodeWalkBudgetMs(int ms) { walkBudgetMs.store(ms); }

std::int64_t inodeWalkEntries() { return entriesWalked.load(); }

QString findByInode(const QStringList& folders, std::uint64_t inode, int maxEntries) {
    if (inode == 0) return {};
    // One budget for the whole look-up: folders not walked in time wait for the next one.
    const Deadline deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(walkBudgetMs.load());
    for (const QString& folder : folders) {
        if (std::chrono::steady_clock::now() >= deadline) break;
        auto index = indexFor(folder, maxEntries, false, deadline);
        auto it = index->paths.constFind(inode);
        if (it == index->paths.constEnd()) continue;  // unknown here until the index expires
        if (stillThere(*it, inode, index->device)) return *it;
        // The kept entry is out of date (the file moved); look once more in a fresh index,
        // unless it is new.
        if (std::abs(platform::ticks() - index->builtAt) > 60) {
            index = indexFor(folder, maxEntries, true, deadline);
            it = index->paths.constFind(inode);
            if (it != index->paths.constEnd() && stillThere(*it, inode, index->device)) return *it;
        }
    }
    return {};
}

void clearInodeIndexes() {
    QMutexLocker lock(&indexMutex);
    indexes.clear();
}

void setInodeIndexLifetime(std::int64_t ticks) { indexLifetime.store(ticks); }

}  // namespace platform::files
