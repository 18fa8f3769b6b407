// Playlist entry resolution: a playlist, event, log or drop entry (title and artist,
// location, unique ID) as the library record that holds it. The stored location first,
// then the unique ID, then the location moved onto the volumes and user folders the
// library uses, then title and artist; on request the entry's file is imported or a
// stream record is made.
//
// Threads: any thread may resolve. A worker reads the store under a ReadLock, one look-up
// at a time, and hands every write (import, stream record, refresh) to the main thread,
// waiting for it there; the main thread reads and writes directly.
#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_volumes.h"
#include "library/MaintenanceServices.h"
#include "library/zuDb.h"
#include "platform/files/Volumes.h"

using namespace encodedecode;

namespace {

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Runs `work` on the main thread and waits for it (directly when already there).
template <class F>
void onMain(F&& work) {
    if (onMainThread()) {
        work();
        return;
    }
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
}

bool beginsWith(const QString& text, QLatin1StringView prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool equalsCI(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The volume-less form: the text after the first ":", or the whole path without one.
QString volumeLessForm(const QString& path) {
    const qsizetype colon = path.indexOf(u':');
    return colon < 0 ? path : path.mid(colon + 1);
}

// Where the fourth ":"-field starts; -1 when the path has fewer than four fields.
qsizetype fourthFieldAt(const QString& path) {
    qsizetype at = -1;
    for (int n = 0; n < 3; ++n) {
        at = path.indexOf(u':', at + 1);
        if (at < 0) return -1;
    }
    return at + 1;
}

// The user-relative form: from the fourth field on; empty (absent) for fewer than four
// fields or an empty rest.
QString userRelativeForm(const QString& path) {
    const qsizetype at = fourthFieldAt(path);
    return at < 0 ? QString() : path.mid(at);
}

// "://" at one of the first six characters, not a file URL.
bool isStreamURL(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1String("://"));
    return at >= 0 && at <= 5 && !beginsWith(text, QLatin1String("file"));
}

bool existsItem(const QFileInfo& item) { return !isNone(item) && item.exists(); }

// The item a colon path (or other path text) names; none for the empty text, which
// ZuGetFolderItem would take as the application's folder.
QFileInfo itemAt(const QString& path) {
    if (path.isEmpty()) return {};
    return ZuGetFolderItem(path);
}

// A file, or a movie package; never a plain folder.
bool importable(const QFileInfo& item) {
    return existsItem(item) && (!item.isDir() || item.suffix().compare(QLatin1String("movpkg"),
                                                                       Qt::CaseInsensitive) == 0);
}

// A set of texts compared ignoring letter case; the exact text is remembered too, so that
// the many locations on one volume cost one look-up each.
class SeenTexts {
  public:
    // True when the text was not seen before (it is now).
    bool add(const QString& text) {
        if (exact_.contains(text)) return false;
        exact_.insert(text);
        const QString folded = text.toCaseFolded();
        if (folded_.contains(folded)) return false;
        folded_.insert(folded);
        return true;
    }

  private:
    QSet<QString> exact_, folded_;
};

// The volume name of a location: for a plain colon path (no "/" at all) the first field,
// which is what pathPart gives it without the cost of splitting the whole text.
QString volumeOf(const QString& location) {
    if (!location.contains(u'/')) return location.left(location.indexOf(u':'));
    return pathPart(location, QStringLiteral("vol"));
}

// The prefix list from the library's locations in title order: every volume name (stream
// schemes left out) and every user home folder ("Disk:Users:name:" on the original's
// disks, "Disk:home:name:" on Linux ones), each once, in the order first met.
QStringList relocationPrefixes(const std::vector<QString>& locations) {
    QStringList prefixes;
    SeenTexts volumes, users;
    for (const QString& L : locations) {
        const QString N = volumeOf(L);
        if (!N.isEmpty() && volumes.add(N) && !equalsCI(N, QStringLiteral("http")) &&
            !equalsCI(N, QStringLiteral("https")) && !equalsCI(N, QStringLiteral("icy")))
            prefixes.append(N + u':');
        if (L.contains(QLatin1String(":Users:")) || L.contains(QLatin1String(":home:"))) {
            const qsizetype at = fourthFieldAt(L);
            if (at > 0) {
                const QString U = L.left(at);
                if (users.add(U)) prefixes.append(U);
            }
        }
    }
    return prefixes;
}

// The relocation prefix list, shared by every call on every thread. A rebuild makes the
// new list aside and then swaps it in, so a reader never sees a half-built list.
struct RelocationPrefixes {
    QMutex mutex;
    std::shared_ptr<const QStringList> vols = std::make_shared<const QStringList>();
    double lastRebuildTime = 0;  // rebuilt when the clock is past this
    bool used = false;
};

RelocationPrefixes& prefixes() {
    static RelocationPrefixes p;
    return p;
}

}  // namespace

void zuDb::resetRelocationPrefixes() {
    RelocationPrefixes& p = prefixes();
    QMutexLocker lock(&p.mutex);
    p.vols = std::make_shared<const QStringList>();
    p.lastRebuildTime = 0;
    p.used = false;
}

zuDb::Index zuDb::resolvePlaylistRecordByFilepath(const QString& p) {
    return catchAll(
        "zuDb.resolvePlaylistRecordByFilepath",
        [&]() -> Index {
            if (p.isEmpty()) return -1;
            QString key;
            bool downloadFallback = false;
            if (beginsWith(p, QLatin1String("file://"))) {
                const QFileInfo file = ZuGetFolderItem(p);
                if (existsItem(file)) {
                    key = ClassicPath(file);
                    const qsizetype at =
                        key.indexOf(QLatin1String(".movpkg:"), 0, Qt::CaseInsensitive);
                    if (at >= 0) key.remove(at + 7, 1);
                } else {
                    key = p;
                }
            } else if (beginsWith(p, QLatin1String("http://")) ||
                       beginsWith(p, QLatin1String("https://"))) {
                key = p;
                downloadFallback = true;
            } else if (beginsWith(p, QLatin1String("icy://")) || p.contains(QLatin1String("://"))) {
                key = p;
            } else if (p.count(u':') >= p.count(u'/')) {
                key = p;
            } else {
                const QFileInfo file(p);
                key = file.exists() ? ClassicPath(file) : QString();
                if (key.isEmpty()) key = QString(p).replace(u'/', u':');
            }

            Index found;
            {
                std::optional<ReadLock> lock;
                if (!onMainThread()) lock.emplace(*this);
                found = FindRecordByPath(key);
            }
            if (found < 1 && downloadFallback) {
                const QFileInfo download =
                    Seam<MaintenanceServices>::get().ConvertURLToDownloadFolderItem(p);
                found = resolvePlaylistRecordByFilepath(isNone(download) ? QString()
                                                                         : ClassicPath(download));
            }
            return found;
        },
        Index{0});
}

zuDb::Index zuDb::resolvePlaylistRecord(const QString& titleArtist, const QString& entryPath,
                                        const QString& uniqueID, bool importMissing,
                                        bool withProgress, bool probeOnly) {
    int stage = 0;
    try {
        const bool mainThread = onMainThread();
        QString path = entryPath;
        bool foundOnDisk = false;
        bool created = false;
        const bool searchDisk = importMissing || probeOnly;

        auto readLocked = [&](auto&& read) {
            std::optional<ReadLock> lock;
            if (!mainThread) lock.emplace(*this);
            return read();
        };

        // [1] The location as given.
        stage = 1;
        Index d = -1;
        if (!path.isEmpty()) d = resolvePlaylistRecordByFilepath(path);

        // [2] The unique ID.
        stage = 2;
        if (d == -1 && !uniqueID.isEmpty())
            d = readLocked([&] { return recordFromUniqueID(uniqueID); });

        // [3] The location moved onto the library's volumes and user folders.
        stage = 3;
        const QString V = volumeLessForm(path);
        const QString R = userRelativeForm(path);
        // The first of the forms whose item exists on disk, tested in order.
        auto anyOnDisk = [&](const QString& prefix) {
            for (const QString* form : std::initializer_list<const QString*>{&path, &V, &R}) {
                if (form->isEmpty()) continue;
                if (existsItem(itemAt(prefix + *form))) return true;
            }
            return false;
        };
        if (d == -1 && !path.isEmpty()) {
            stage = 31;
            std::shared_ptr<const QStringList> vols;
            {
                RelocationPrefixes& p = prefixes();
                const double now = Seam<MaintenanceServices>::get().nowSeconds();
                bool rebuild = false;
                {
                    QMutexLocker lock(&p.mutex);
                    if (!p.used || now > p.lastRebuildTime) {
                        p.used = true;
                        p.lastRebuildTime = now + 600;
                        rebuild = true;
                    }
                    vols = p.vols;
                }
                if (rebuild) {
                    // The locations in title order, copied under one short hold (the
                    // texts are shared, not copied); the list is built outside it.
                    std::vector<QString> locations;
                    readLocked([&] {
                        const Index n = trackCount();
                        locations.reserve(static_cast<size_t>(std::max<Index>(n, 0)));
                        for (Index j = 1; j <= n; ++j)
                            locations.push_back(filepath(dissort(j, 1), 0));
                        return 0;
                    });
                    auto built = std::make_shared<const QStringList>(relocationPrefixes(locations));
                    QMutexLocker lock(&p.mutex);
                    p.vols = built;
                    vols = built;
                }
            }

            stage = 32;
            for (const QString& X : *vols) {
                d = resolvePlaylistRecordByFilepath(X + path);
                if (d == -1) d = resolvePlaylistRecordByFilepath(X + V);
                if (d == -1 && !R.isEmpty()) d = resolvePlaylistRecordByFilepath(X + R);
                if (d != -1) break;
                if (searchDisk && anyOnDisk(X)) {
                    foundOnDisk = true;
                    break;
                }
            }

            stage = 33;
            if (d == -1) d = resolvePlaylistRecordByFilepath(V);
            stage = 34;
            if (d == -1 && !R.isEmpty()) d = resolvePlaylistRecordByFilepath(R);
            if (d == -1 && searchDisk && !foundOnDisk && anyOnDisk(QString())) foundOnDisk = true;
        }

        // [4] Title and artist.
        stage = 4;
        bool byTitleArtist = false;
        if (!foundOnDisk && d == -1) {
            d = readLocked([&] { return resolvePlaylistRecordByTitleArtist(titleArtist); });
            byTitleArtist = true;
        }
        stage = 41;
        if (byTitleArtist && d >= 1 && !path.isEmpty()) {
            // The match stands only when the entry's own file is missing or is the
            // matched record's file.
            stage = 42;
            const QFileInfo own = ZuGetFolderItem(path);
            if (existsItem(own)) {
                stage = 43;
                const QFileInfo matched = getSongFile(d, 0, false);
                if (!existsItem(matched)) {
                    d = -1;
                } else {
                    stage = 44;
                    const bool same =
                        equalsCI(ClassicPath(matched), path) ||
                        equalsCI(QUrl::fromLocalFile(matched.absoluteFilePath()).toString(),
                                 path) ||
                        matched.canonicalFilePath() == own.canonicalFilePath();
                    if (!same) d = -1;
                }
            }
        }

        // [5] Import the entry's file or make a stream record.
        stage = 5;
        if (searchDisk && d == -1 && !path.isEmpty()) {
            if (isStreamURL(path) || isStreamURL(titleArtist)) {
                if (!isStreamURL(path)) path = titleArtist.section(u'\t', 0, 0).trimmed();
                if (probeOnly) return 0;
                stage = 51;
                onMain([&] { d = resetOrNewURLRecord(path, -1); });
                created = true;
                stage = 52;
                // The title field names the entry unless it is the address itself (blanks
                // around it do not count: the address was taken from it trimmed).
                const QString T = titleArtist.section(u'\t', 0, 0);
                if (d >= 1 && !equalsCI(T.trimmed(), path)) {
                    const QString A = titleArtist.section(u'\t', 1, 1);
                    onMain([&] {
                        if (!T.isEmpty()) {
                            if (equalsCI(title(d, 0), path)) title(d, 0, T);
                            if (!A.isEmpty() && artist(d, 0).isEmpty()) artist(d, 0, A);
                        } else if (artist(d, 0).isEmpty()) {
                            artist(d, 0, A);
                        }
                    });
                }
            } else {
                stage = 53;
                if (mainThread && !probeOnly) {
                    Seam<MaintenanceServices>::get().hideImportWindows();
                    if (withProgress) Seam<MaintenanceServices>::get().showImportProgress();
                }
                Seam<MaintenanceServices>::get().setImportCanceledByUser(false);

                // Imports the item when it can be imported; true when the call must end
                // (probeOnly found something importable).
                auto tryImport = [&](const QFileInfo& item) {
                    if (!importable(item)) return false;
                    if (probeOnly) return true;
                    onMain([&] {
                        Seam<MaintenanceServices>::get().scanfolder(item, true, true);
                        d = lastRecordImported();
                    });
                    created = true;
                    return false;
                };

                stage = 54;
                bool probeHit = false;
                try {
                    QFileInfo item;
                    if (beginsWith(path, QLatin1String("file://"))) {
                        item = ZuGetFolderItem(path);
                    } else if (path.count(u':') < path.count(u'/')) {
                        // A shell path (backslash escapes), a plain POSIX path, or the
                        // colon path the slashes stand for: the first that exists.
                        QString unescaped = path;
                        unescaped.replace(QRegularExpression(QStringLiteral(R"(\\(.))")),
                                          QStringLiteral("\\1"));
                        for (const QFileInfo& candidate :
                             {QFileInfo(unescaped), QFileInfo(path),
                              itemAt(QString(path).replace(u'/', u':'))}) {
                            if (existsItem(candidate)) {
                                item = candidate;
                                break;
                            }
                        }
                    } else {
                        item = itemAt(path);
                    }
                    stage = 55;
                    probeHit = tryImport(item);
                } catch (const EndException&) {
                    throw;
                } catch (const ThreadEndException&) {
                    throw;
                } catch (...) {
                    // The entry's own file is optional: go on with the relocations.
                }
                if (probeHit) return 0;

                stage = 56;
                if (d == -1 && !beginsWith(path, QLatin1String("file://"))) {
                    stage = 57;
                    if (!R.isEmpty() && tryImport(itemAt(R))) return 0;
                    stage = 58;
                    if (d == -1 && tryImport(itemAt(V))) return 0;
                    if (d == -1) {
                        stage = 59;
                        QStringList roots;
                        const QFileInfo home(QDir::homePath());
                        if (home.isDir()) roots << ClassicPath(home);
                        for (const platform::files::Volume& v : platform::files::mountedVolumes()) {
                            const QFileInfo mount(v.mountPoint);
                            if (isAllowedVolume(mount, false, true)) roots << ClassicPath(mount);
                        }
                        stage = 590;
                        for (const QString& X : roots) {
                            for (const QString* form :
                                 std::initializer_list<const QString*>{&path, &V, &R}) {
                                if (d != -1) break;
                                if (form->isEmpty()) continue;
                                if (tryImport(itemAt(X + *form))) return 0;
                            }
                            if (d != -1) break;
                        }
                    }
                }
            }
        } else {
            stage = 6;
        }

        // The library views after an import attempt or a new stream record.
        if (created && withProgress) {
            onMain([&] {
                shoeboxRefreshAll();
                libraryChanged(true);
                Seam<DialogService>::get().showme(false);
                sortDatabase(-1);
                Seam<MainWindowService>::get().displaysongs(false);
                updateCatLists();
                Seam<DialogService>::get().hideme();
            });
        }

        stage = 7;
        return d;
    } catch (const EndException&) {
        throw;
    } catch (const ThreadEndException&) {
        throw;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("zuDb.resolvePlaylistRecord Part %1").arg(stage), &e, false);
    } catch (...) {
        ReportError(
            QStringLiteral("zuDb.resolvePlaylistRecord Part %1: unknown exception").arg(stage),
            nullptr, false);
    }
    return 0;
}
