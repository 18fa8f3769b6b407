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
#include <utility>
#include <vector>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_volumes.h"
#include "library/MaintenanceServices.h"
#include "library/PathPresenceCache.h"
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

// At least as many ":" as "/" (the colon form), counted in one pass.
bool atLeastAsManyColonsAsSlashes(const QString& path) {
    qsizetype balance = 0;
    for (const QChar c : path) {
        if (c == u':') {
            ++balance;
        } else if (c == u'/') {
            --balance;
        }
    }
    return balance >= 0;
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
// schemes left out) and every user home folder ("Disk:Users:name:" on macOS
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
            // Every scheme form holds "://": a plain location is told from them by one search.
            const bool hasScheme = p.contains(QLatin1String("://"));
            if (hasScheme && beginsWith(p, QLatin1String("file://"))) {
                const QFileInfo file = ZuGetFolderItem(p);
                if (existsItem(file)) {
                    key = ClassicPath(file);
                    const qsizetype at =
                        key.indexOf(QLatin1String(".movpkg:"), 0, Qt::CaseInsensitive);
                    if (at >= 0) key.remove(at + 7, 1);
                } else {
                    key = p;
                }
            } else if (hasScheme && (beginsWith(p, QLatin1String("http://")) ||
                                     beginsWith(p, QLatin1String("https://")))) {
                key = p;
                downloadFallback = true;
            } else if (hasScheme) {  // "icy://" and every other scheme
                key = p;
            } else if (atLeastAsManyColonsAsSlashes(p)) {
                key = p;
            } else {
                key = pathExists(p) ? ClassicPath(QFileInfo(p)) : QString();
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

namespace {

// What becomes of an entry the library does not hold: nothing, a probe that answers 0 when
// the entry's file could be imported or a stream record made, or the import itself.
enum class WhenMissing { Leave, Probe, Import };

// One resolution of an entry, step by step. Each step either settles the record (found_ is
// no longer -1, or the entry's file was seen on disk) or leaves it to the next. `stage`
// names the step at work for the error report.
class EntryResolver {
  public:
    using Index = zuDb::Index;

    EntryResolver(zuDb& db, const QString& titleArtist, const QString& path,
                  const QString& uniqueID, WhenMissing missing, bool withProgress, int& stage)
        : db_(db),
          titleArtist_(titleArtist),
          path_(path),
          uniqueID_(uniqueID),
          missing_(missing),
          withProgress_(withProgress),
          stage_(stage) {}

    // The record, -1 when none, 0 for a probe that would import or create.
    Index run();
    // The look-ups by location and unique ID alone (the steps every run starts with).
    Index lookUp();

  private:
    bool searchDisk() const { return missing_ != WhenMissing::Leave; }
    bool probeOnly() const { return missing_ == WhenMissing::Probe; }
    template <class F>
    auto readLocked(F&& read) {
        std::optional<zuDb::ReadLock> lock;
        if (!mainThread_) lock.emplace(db_);
        return read();
    }

    // The location as given, then the unique ID.
    void byLocation();
    void byUniqueID();
    // The entry's own file under its one spelling (see byOneSpelling).
    void byOneSpelling();
    // The location moved onto the library's volumes and user folders.
    void byRelocatedLocation();
    std::shared_ptr<const QStringList> relocationVolumes();
    // True when one of the entry's forms names an item on disk below `prefix`.
    bool anyOnDisk(const QString& prefix) const;
    // Title and artist; the match stands only when the entry's own file is missing or is
    // the matched record's file.
    void byTitleArtist();
    // The entry as a new stream record; 0 for a probe.
    std::optional<Index> makeStreamRecord();
    // The entry's file imported, or its file moved onto the home folder and volumes; 0 for a
    // probe that found something to import.
    std::optional<Index> importEntryFile();
    QFileInfo entryItem() const;
    bool tryImport(const QFileInfo& item);
    // The library views after an import attempt or a new stream record.
    void refreshViews();

    zuDb& db_;
    const QString titleArtist_;
    QString path_;
    // A "file://" entry has no relocation candidates imported, also once its location is
    // taken in the library's form.
    const bool fileURL_ = beginsWith(path_, QLatin1String("file://"));
    const QString uniqueID_;
    const WhenMissing missing_;
    const bool withProgress_;
    int& stage_;
    const bool mainThread_ = onMainThread();
    // The other forms of the location, made once the location as given has missed (most
    // entries are found by it or their unique ID and never need them).
    void deriveForms();
    bool formsDerived_ = false;
    QString V_;  // the volume-less form of the location
    QString R_;  // the user-relative form, empty when absent
    Index found_ = -1;
    bool foundOnDisk_ = false;
    bool created_ = false;
};

EntryResolver::Index EntryResolver::lookUp() {
    stage_ = 1;
    byLocation();
    stage_ = 2;
    byUniqueID();
    return found_;
}

EntryResolver::Index EntryResolver::run() {
    lookUp();
    stage_ = 1;
    byOneSpelling();
    stage_ = 3;
    if (found_ == -1 && !path_.isEmpty()) byRelocatedLocation();
    stage_ = 4;
    byTitleArtist();
    stage_ = 5;
    if (searchDisk() && found_ == -1 && !path_.isEmpty()) {
        const bool stream = isStreamURL(path_) || isStreamURL(titleArtist_);
        if (const std::optional<Index> early = stream ? makeStreamRecord() : importEntryFile())
            return *early;
    } else {
        stage_ = 6;
    }
    if (created_ && withProgress_) refreshViews();
    stage_ = 7;
    return found_;
}

void EntryResolver::byLocation() {
    if (!path_.isEmpty()) found_ = db_.resolvePlaylistRecordByFilepath(path_);
}

void EntryResolver::byUniqueID() {
    if (found_ == -1 && !uniqueID_.isEmpty())
        found_ = readLocked([&] { return db_.recordFromUniqueID(uniqueID_); });
}

// An entry's path may spell a file the library holds another way: climbing above the root,
// with "." parts or doubled "/", or through a link. Once the keyed look-ups missed, the file
// the entry names is looked up by its location made clean and with its links resolved; a
// file the library holds under neither is taken on in the resolved form, so that the
// relocations and the import work from it and the record an import makes keeps it.
void EntryResolver::byOneSpelling() {
    if (found_ != -1 || path_.isEmpty() || isStreamURL(path_)) return;
    const QFileInfo own = entryItem();
    if (!existsItem(own)) return;
    found_ = readLocked([&] { return db_.recordOfFile(own); });
    if (found_ == -1) path_ = zuDb::locationOf(CanonicalItem(own));
}

bool EntryResolver::anyOnDisk(const QString& prefix) const {
    for (const QString* form : std::initializer_list<const QString*>{&path_, &V_, &R_}) {
        if (form->isEmpty()) continue;
        if (existsItem(itemAt(prefix + *form))) return true;
    }
    return false;
}

std::shared_ptr<const QStringList> EntryResolver::relocationVolumes() {
    RelocationPrefixes& p = prefixes();
    const double now = Seam<MaintenanceServices>::get().nowSeconds();
    std::shared_ptr<const QStringList> vols;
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
    if (!rebuild) return vols;
    // The locations in title order, copied under one short hold (the texts are shared, not
    // copied); the list is built outside it.
    std::vector<QString> locations;
    readLocked([&] {
        const Index n = db_.trackCount();
        locations.reserve(static_cast<size_t>(std::max<Index>(n, 0)));
        for (Index j = 1; j <= n; ++j) locations.push_back(db_.filepath(db_.dissort(j, 1), 0));
        return 0;
    });
    auto built = std::make_shared<const QStringList>(relocationPrefixes(locations));
    QMutexLocker lock(&p.mutex);
    p.vols = built;
    return built;
}

void EntryResolver::deriveForms() {
    if (std::exchange(formsDerived_, true)) return;
    V_ = volumeLessForm(path_);
    R_ = userRelativeForm(path_);
}

void EntryResolver::byRelocatedLocation() {
    deriveForms();
    stage_ = 31;
    const std::shared_ptr<const QStringList> vols = relocationVolumes();
    stage_ = 32;
    for (const QString& X : *vols) {
        found_ = db_.resolvePlaylistRecordByFilepath(X + path_);
        if (found_ == -1) found_ = db_.resolvePlaylistRecordByFilepath(X + V_);
        if (found_ == -1 && !R_.isEmpty()) found_ = db_.resolvePlaylistRecordByFilepath(X + R_);
        if (found_ != -1) break;
        if (searchDisk() && anyOnDisk(X)) {
            foundOnDisk_ = true;
            break;
        }
    }
    stage_ = 33;
    if (found_ == -1) found_ = db_.resolvePlaylistRecordByFilepath(V_);
    stage_ = 34;
    if (found_ == -1 && !R_.isEmpty()) found_ = db_.resolvePlaylistRecordByFilepath(R_);
    if (found_ == -1 && searchDisk() && !foundOnDisk_ && anyOnDisk(QString())) foundOnDisk_ = true;
}

void EntryResolver::byTitleArtist() {
    if (foundOnDisk_ || found_ != -1) return;
    found_ = readLocked([&] { return db_.resolvePlaylistRecordByTitleArtist(titleArtist_); });
    stage_ = 41;
    if (found_ < 1 || path_.isEmpty()) return;
    stage_ = 42;
    const QFileInfo own = ZuGetFolderItem(path_);
    if (!existsItem(own)) return;
    stage_ = 43;
    const QFileInfo matched = db_.getSongFile(found_, 0, false);
    if (!existsItem(matched)) {
        found_ = -1;
        return;
    }
    stage_ = 44;
    const bool same = equalsCI(ClassicPath(matched), path_) ||
                      equalsCI(QUrl::fromLocalFile(matched.absoluteFilePath()).toString(), path_) ||
                      matched.canonicalFilePath() == own.canonicalFilePath();
    if (!same) found_ = -1;
}

std::optional<EntryResolver::Index> EntryResolver::makeStreamRecord() {
    if (!isStreamURL(path_)) path_ = titleArtist_.section(u'\t', 0, 0).trimmed();
    if (probeOnly()) return 0;
    stage_ = 51;
    onMain([&] { found_ = db_.resetOrNewURLRecord(path_, -1); });
    created_ = true;
    stage_ = 52;
    // The title field names the entry unless it is the address itself (blanks around it do
    // not count: the address was taken from it trimmed).
    const QString T = titleArtist_.section(u'\t', 0, 0);
    if (found_ >= 1 && !equalsCI(T.trimmed(), path_)) {
        const QString A = titleArtist_.section(u'\t', 1, 1);
        const Index d = found_;
        onMain([&] {
            if (!T.isEmpty()) {
                if (equalsCI(db_.title(d, 0), path_)) db_.title(d, 0, T);
                if (!A.isEmpty() && db_.artist(d, 0).isEmpty()) db_.artist(d, 0, A);
            } else if (db_.artist(d, 0).isEmpty()) {
                db_.artist(d, 0, A);
            }
        });
    }
    return std::nullopt;
}

bool EntryResolver::tryImport(const QFileInfo& item) {
    if (!importable(item)) return false;
    if (probeOnly()) return true;
    onMain([&] {
        Seam<MaintenanceServices>::get().scanfolder(item, true, true);
        found_ = zuDb::lastRecordImported();
    });
    created_ = true;
    return false;
}

QFileInfo EntryResolver::entryItem() const {
    if (beginsWith(path_, QLatin1String("file://"))) return ZuGetFolderItem(path_);
    if (atLeastAsManyColonsAsSlashes(path_)) return itemAt(path_);
    // A shell path (backslash escapes), a plain POSIX path, or the colon path the slashes
    // stand for: the first that exists.
    QString unescaped = path_;
    unescaped.replace(QRegularExpression(QStringLiteral(R"(\\(.))")), QStringLiteral("\\1"));
    for (const QFileInfo& candidate :
         {QFileInfo(unescaped), QFileInfo(path_), itemAt(QString(path_).replace(u'/', u':'))}) {
        if (existsItem(candidate)) return candidate;
    }
    return {};
}

std::optional<EntryResolver::Index> EntryResolver::importEntryFile() {
    deriveForms();
    stage_ = 53;
    MaintenanceServices& services = Seam<MaintenanceServices>::get();
    if (mainThread_ && !probeOnly()) {
        services.hideImportWindows();
        if (withProgress_) services.showImportProgress();
    }
    services.setImportCanceledByUser(false);

    stage_ = 54;
    bool probeHit = false;
    try {
        const QFileInfo item = entryItem();
        stage_ = 55;
        probeHit = tryImport(item);
    } catch (const EndException&) {
        throw;
    } catch (const ThreadEndException&) {
        throw;
    } catch (...) {
        // The entry's own file is optional: go on with the relocations.
    }
    if (probeHit) return 0;

    stage_ = 56;
    if (found_ != -1 || fileURL_) return std::nullopt;
    stage_ = 57;
    if (!R_.isEmpty() && tryImport(itemAt(R_))) return 0;
    stage_ = 58;
    if (found_ == -1 && tryImport(itemAt(V_))) return 0;
    if (found_ != -1) return std::nullopt;
    stage_ = 59;
    QStringList roots;
    const QFileInfo home(QDir::homePath());
    if (home.isDir()) roots << ClassicPath(home);
    for (const platform::files::Volume& v : platform::files::mountedVolumes()) {
        const QFileInfo mount(v.mountPoint);
        if (isAllowedVolume(mount, false, true)) roots << ClassicPath(mount);
    }
    stage_ = 590;
    for (const QString& X : roots) {
        for (const QString* form : std::initializer_list<const QString*>{&path_, &V_, &R_}) {
            if (found_ != -1) break;
            if (form->isEmpty()) continue;
            if (tryImport(itemAt(X + *form))) return 0;
        }
        if (found_ != -1) break;
    }
    return std::nullopt;
}

void EntryResolver::refreshViews() {
    onMain([&] {
        db_.shoeboxRefresh();
        db_.libraryChanged(true);
        Seam<DialogService>::get().showme(false);
        db_.sortDatabase(-1);
        Seam<MainWindowService>::get().displaysongs(false);
        db_.updateCatLists();
        Seam<DialogService>::get().hideme();
    });
}

// Runs one resolution step by step, reporting a failure with the step it happened in.
template <class F>
zuDb::Index reportingStage(F&& steps) {
    int stage = 0;
    try {
        return steps(stage);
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

}  // namespace

zuDb::Index zuDb::resolvePlaylistRecord(const QString& titleArtist, const QString& entryPath,
                                        const QString& uniqueID, bool importMissing,
                                        bool withProgress, bool probeOnly) {
    const WhenMissing missing = probeOnly       ? WhenMissing::Probe
                                : importMissing ? WhenMissing::Import
                                                : WhenMissing::Leave;
    return reportingStage([&](int& stage) {
        return EntryResolver(*this, titleArtist, entryPath, uniqueID, missing, withProgress, stage)
            .run();
    });
}

zuDb::Index zuDb::lookUpPlaylistRecord(const QString& path, const QString& uniqueID) {
    return reportingStage([&](int& stage) {
        return EntryResolver(*this, QString(), path, uniqueID, WhenMissing::Leave, false, stage)
            .lookUp();
    });
}
