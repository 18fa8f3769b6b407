#include "playlists/pane/MusicLibraryFileReader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "core/CatchAll.h"
#include "library/musiclibrary/PropertyList.h"

namespace {

// On the worker: the parse of a copy of the path, nothing shared.
MusicLibraryFileReader::Result parse(const QString& path, const QDateTime& modified) {
    MusicLibraryFileReader::Result out;
    out.path = path;
    out.modified = modified;
    try {
        PlistDocument doc = PropertyList::readFile(path);
        if (doc.root)
            out.library = std::make_shared<const PlistValue>(std::move(*doc.root));
        else
            out.error = doc.error;
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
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
    running->setFuture(QtConcurrent::run(parse, path, modified));
}

void MusicLibraryFileReader::finished(QFutureWatcher<Result>* watcher) {
    if (watcher != watcher_.get()) return;
    Result result = watcher->result();
    // The watcher goes once its signal is over.
    watcher_.release()->deleteLater();
    path_.clear();
    catchAll("OpenPlaylistControl.showiTunesPlaylists", [&] { done_(std::move(result)); });
}
