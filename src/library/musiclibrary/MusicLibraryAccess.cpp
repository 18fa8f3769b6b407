/*
 * Keeps the loaded music library in one main-thread state and refreshes it from workers. A load
 * takes a new generation number, runs on a pool thread and returns its result through a
 * QFutureWatcher, whose handler stores it only if the number is still the newest. The XML and the
 * native library have separate counters, so a load of one does not overtake a load of the other.
 * The staleness checks compare the stored file and date with the disk, and the last import date
 * goes straight to the settings without touching the state.
 */
#include "library/musiclibrary/MusicLibraryAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <thread>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "platform/TimeSource.h"

namespace iTunesLibrary {

namespace {

// What the worker hands to the main thread. It is built without touching `State`, so no lock is
// needed; `modified` is set only together with `library`.
struct XmlResult {
    std::shared_ptr<const PlistValue> library;
    QFileInfo file;
    std::optional<QDateTime> modified;
    QString error;
    QString detail;
};

// The bookkeeping of loads under way, read and written without a lock and so only on the main
// thread. With two XML loads numbered 1 and 2, the end of load 1 finds 2 here and is ignored, and
// `running` stays true until load 2 ends.
struct Loads {
    std::uint64_t generation = 0;
    bool running = false;
    std::uint64_t nativeGeneration = 0;
    bool nativeRunning = false;
};

Loads& loads() {
    static Loads l;
    return l;
}

// Dates are compared to the second, as the file systems of the other platform keep them.
bool sameSecond(const std::optional<QDateTime>& a, const QDateTime& b) {
    // An unset date equals nothing, so a library without a known date counts as changed.
    // 10:00:00.100 and 10:00:00.900 are the same second and count as equal.
    return a && a->toSecsSinceEpoch() == b.toSecsSinceEpoch();
}

// An empty QFileInfo stands for "no database file"; callers test for it with isNone.
QFileInfo databaseFile() {
    const QDir music(QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
    const QFileInfo file(music.filePath(QStringLiteral("iTunes/iTunes Library.itl")));
    return file.isFile() ? file : QFileInfo();
}

// Worker: the reader on the library XML this program finds.
XmlResult readXml(int retryMs) {
    XmlResult out;
    // The search for the file runs on the worker too, including the first read of the folder
    // preference, which is why that cache has a lock.
    out.file = getiTunesXMLFolderItem();
    if (encodedecode::isNone(out.file)) {
        out.error = QString::fromLatin1(kMissingXml);
        return out;
    }
    XmlRead read = readLibraryXml(out.file, retryMs);
    out.library = std::move(read.library);
    out.error = read.error;
    out.detail = read.detail;
    if (out.library) out.modified = read.modified;
    return out;
}

// The result used when the reader throws. Its error text is not empty, so `done` receives false.
XmlResult failedRead() {
    XmlResult out;
    out.error = QString::fromLatin1(kCorruptXml);
    return out;
}

// A read that failed leaves the library read before, and its date, as they were.
void takeResult(const XmlResult& r) {
    State& s = state();
    // Error and detail are replaced on success as well, which clears the texts of an earlier
    // failure.
    s.iTunesXMLError = r.error;
    s.parseDetail = r.detail;
    if (r.library) {
        s.iTunesLib = r.library;
        // Library, file and date change together, because iTunesXMLisOutOfDate judges the library
        // by the other two.
        s.xmlFile = r.file;
        s.iTunesXMLdateModified = r.modified;
    }
}

}  // namespace

State& state() {
    static State s;
    return s;
}

void resetState() {
    state() = State{};
    // The counters go up instead of back to zero: a load still on a worker holds an older number,
    // so its result cannot enter the fresh state.
    ++loads().generation;
    loads().running = false;
    ++loads().nativeGeneration;
    loads().nativeRunning = false;
}

// Blocks the calling thread for the parse and, after a first failure, for the sleep and a second
// parse. A missing file returns at once without the wait, and a file that parses but has the wrong
// top value is not tried again.
XmlRead readLibraryXml(const QFileInfo& file, int retryMs) {
    XmlRead out;
    if (!file.isFile()) {
        out.error = QString::fromLatin1(kMissingXml);
        return out;
    }
    PlistDocument doc = PropertyList::readFile(file.absoluteFilePath());
    if (!doc.root) {
        // The wait gives another program time to finish writing the file before the second and
        // last try.
        std::this_thread::sleep_for(std::chrono::milliseconds(retryMs));
        doc = PropertyList::readFile(file.absoluteFilePath());
    }
    if (!doc.root) {
        out.error = QString::fromLatin1(kCorruptXml);
        out.detail = doc.error;
        return out;
    }
    if (!doc.root->isDict()) {
        out.error = QString::fromLatin1(kNoDictionary);
        out.detail =
            QStringLiteral(
                "“%1” holds %2 at its top where a music library holds a "
                "dictionary of its tracks and playlists: it is no music "
                "library XML file.")
                .arg(file.fileName(), doc.root->isArray() ? QStringLiteral("a list (<array>)")
                                                          : QStringLiteral("a single value"));
        return out;
    }
    // The tree is moved, not copied, and then shared as const, so holders of the pointer can keep
    // reading it after a later load replaces it in the state.
    out.library = std::make_shared<const PlistValue>(std::move(*doc.root));
    // A new QFileInfo is made because `file` may still hold a date it cached earlier.
    out.modified = QFileInfo(file.absoluteFilePath()).lastModified();
    return out;
}

QString iTuneAppName() { return QStringLiteral("Music"); }

namespace {

// The database file of a library that loaded, and its date (else the moment of the try).
void takeNativeResult(std::shared_ptr<const NativeMusicLibrary> library) {
    // Both callers set `modifiedDate` to the current time first; that value stays when the load
    // fails or no database file is found.
    State& s = state();
    s.library = std::move(library);
    if (!s.library) return;
    s.libraryFile = databaseFile();
    if (!encodedecode::isNone(s.libraryFile)) s.modifiedDate = s.libraryFile.lastModified();
}

}  // namespace

bool init() {
    return catchAll("iTunesLibrary.init", [] {
        // A pending worker load is dropped first, or its later end would overwrite what is loaded
        // here.
        cancelNativeLoad();
        State& s = state();
        s.modifiedDate = platform::currentDateTime();
        s.library.reset();
        takeNativeResult(Seam<NativeMusicLibraryLoader>::get().load());
        return s.library != nullptr;
    });
}

void startNativeLoad(std::function<void()> followUp) {
    State& s = state();
    s.modifiedDate = platform::currentDateTime();
    // The old library goes before the worker starts, so `State::library` is null for as long as
    // the load runs.
    s.library.reset();
    const std::uint64_t generation = ++loads().nativeGeneration;
    loads().nativeRunning = true;
    using Loaded = std::shared_ptr<const NativeMusicLibrary>;
    auto* watcher = new QFutureWatcher<Loaded>(QCoreApplication::instance());
    // The handler is connected before setFuture so that a load that ends quickly cannot finish
    // unheard.
    QObject::connect(watcher, &QFutureWatcher<Loaded>::finished, watcher,
                     [watcher, generation, followUp = std::move(followUp)] {
                         catchAll("iTunesLibrary.iTunesInitThread.Done", [&] {
                             // This precedes the generation test so that the watcher of an
                             // overtaken load is deleted too.
                             watcher->deleteLater();
                             if (generation != loads().nativeGeneration) return;
                             loads().nativeRunning = false;
                             // The result is stored before the follow-up runs, so the follow-up
                             // sees the new state and may start another load.
                             takeNativeResult(watcher->result());
                             if (followUp) followUp();
                         });
                     });
    watcher->setFuture(QtConcurrent::run([] {
        return catchAll(
            "iTunesLibrary.iTunesInitThread.Run",
            [] { return Seam<NativeMusicLibraryLoader>::get().load(); }, Loaded());
    }));
}

void cancelNativeLoad() {
    if (!loads().nativeRunning) return;
    // The worker is not interrupted. It runs to its end, and the raised number makes its handler
    // discard the result.
    ++loads().nativeGeneration;
    loads().nativeRunning = false;
}

bool nativeLoadRunning() { return loads().nativeRunning; }

bool libraryOutdated() {
    return catchAll(
        "iTunesLibrary.libraryOutdated",
        [] {
            const State& s = state();
            if (encodedecode::isNone(s.libraryFile) || !s.modifiedDate) return true;
            // A fresh QFileInfo reads the disk again, where the stored one may answer from its
            // cache. An error during the check counts as outdated.
            const QFileInfo now(s.libraryFile.absoluteFilePath());
            return !now.exists() || !sameSecond(s.modifiedDate, now.lastModified());
        },
        true);
}

bool UseNativeiTunesLibraryAPI(bool reload) {
    return catchAll("iTunesLibrary.UseNativeiTunesLibraryAPI", [reload] {
        const bool haveNative = state().library != nullptr;
        if (!encodedecode::isNone(getiTunesXMLFolderItem())) {
            // The native load here is only an extra: the answer stays false whether or not it
            // succeeds.
            if (reload && !haveNative) init();
            return false;
        }
        // Loads on the calling thread. A native load running on a worker leaves `library` null, so
        // this call overtakes it.
        if (reload || !haveNative) return init();
        return true;
    });
}

bool iTunesXMLisOutOfDate() {
    return catchAll(
        "iTunesLibrary.iTunesXMLisOutOfDate",
        [] {
            // Without an XML file this may itself load the native library; its date is then
            // checked at once.
            if (UseNativeiTunesLibraryAPI(false)) return libraryOutdated();
            const QFileInfo file = getiTunesXMLFolderItem();
            const State& s = state();
            if (encodedecode::isNone(file) || !s.iTunesXMLdateModified || !s.iTunesLib) return true;
            // The newest candidate can be another file than the one parsed, for instance after a
            // new export elsewhere, and then the dates say nothing.
            if (file.absoluteFilePath() != s.xmlFile.absoluteFilePath()) return true;
            return !sameSecond(s.iTunesXMLdateModified, file.lastModified());
        },
        true);
}

void loadXml(std::function<void(bool ok)> done, int retryMs) {
    // Cleared at the start, so an empty error while loadingXml() is true does not yet mean
    // success.
    state().iTunesXMLError.clear();
    const std::uint64_t generation = ++loads().generation;
    loads().running = true;
    auto* watcher = new QFutureWatcher<XmlResult>(QCoreApplication::instance());
    QObject::connect(watcher, &QFutureWatcher<XmlResult>::finished, watcher,
                     [watcher, generation, done = std::move(done)] {
                         catchAll("iTunesLibrary.iTunesLoadMusicDictonary", [&] {
                             watcher->deleteLater();
                             if (generation != loads().generation) return;
                             loads().running = false;
                             const XmlResult result = watcher->result();
                             takeResult(result);
                             if (done) done(result.error.isEmpty());
                         });
                     });
    // An unexpected error in the reader is reported and counts as a failed read, so that the
    // caller never takes the library read before for the one it asked for.
    watcher->setFuture(QtConcurrent::run([retryMs] {
        return catchAll(
            "MyiTunesXMLThread.Run", [retryMs] { return readXml(retryMs); }, failedRead());
    }));
}

bool loadingXml() { return loads().running; }

std::optional<QDateTime> iTunesLastImportDate() {
    return catchAll("iTunesLibrary.iTunesLastImportDate", []() -> std::optional<QDateTime> {
        const QString text = encodedecode::resRead(SettingsIds::LastITunesImport).trimmed();
        if (text.isEmpty()) return std::nullopt;
        QDateTime date = QDateTime::fromString(text, Qt::ISODate);
        if (!date.isValid())
            date = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Text that neither format can read counts as no import date.
        if (!date.isValid()) return std::nullopt;
        return date;
    });
}

void setiTunesLastImportDate(const std::optional<QDateTime>& date) {
    catchAll("iTunesLibrary.iTunesLastImportDate", [&] {
        // No date is written as empty text, which iTunesLastImportDate reads back as none. The
        // format keeps whole seconds, so milliseconds are lost.
        const QString text =
            date ? date->toUTC().toString(Qt::ISODate) : QString();  // "2026-12-19T11:00:00Z"
        encodedecode::resWrite(text, SettingsIds::LastITunesImport, QFileInfo(), true);
    });
}

}  // namespace iTunesLibrary
