#include "playlists/pane/MusicLibraryFileReader.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "core/CatchAll.h"
#include "library/musiclibrary/MusicLibraryAccess.h"

namespace {

// On the worker: the library reader on a copy of the path, nothing shared. A file that fails
// to parse is read once more after `retryMs` (the other program may be writing it).
MusicLibraryFileReader::Result parse(const QString& path, const QDateTime& modified, int retryMs) {
    MusicLibraryFileReader::Result out;
    out.path = path;
    out.modified = modified;
    try {
        iTunesLibrary::XmlRead read = iTunesLibrary::readLibraryXml(QFileInfo(path), retryMs);
        out.library = std::move(read.library);
        out.error = read.error;
        out.detail = read.detail;
    } catch (const std::exception& e) {
        out.error = QString::fromLatin1(iTunesLibrary::kCorruptXml);
        out.detail = QString::fromUtf8(e.what());
    }
    return out;
}

}  // namespace

MusicLibraryFileReader::MusicLibraryFileReader(QObject* owner, Done done)
    : owner_(owner), done_(std::move(done)) {}

// A read still running finishes on its worker; its result goes nowhere.
MusicLibraryFileReader::~MusicLibraryFileReader() = default;

void MusicLibraryFileReader::read(const QString& path, const QDateTime& modified) {
    if (watcher_ && path == path_) return;
    auto watcher = std::make_unique<QFutureWatcher<Result>>();
    QFutureWatcher<Result>* running = watcher.get();
    QObject::connect(running, &QFutureWatcherBase::finished, owner_,
                     [this, running] { finished(running); });
    watcher_ = std::move(watcher);
    path_ = path;
    running->setFuture(QtConcurrent::run(parse, path, modified, retryMs_));
}

void MusicLibraryFileReader::finished(QFutureWatcher<Result>* watcher) {
    if (watcher != watcher_.get()) return;
    Result result = watcher->result();
    // The watcher goes once its signal is over.
    watcher_.release()->deleteLater();
    path_.clear();
    catchAll("OpenPlaylistControl.showiTunesPlaylists", [&] { done_(std::move(result)); });
}
