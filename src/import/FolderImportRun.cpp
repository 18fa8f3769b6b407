#include "import/FolderImportRun.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>
#include <algorithm>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "import/ImportLibrarySave.h"
#include "import/ImportState.h"
#include "library/zuDb.h"
#include "platform/Seam.h"

namespace autoimport {

namespace {

// Records made per turn of the event loop: the main loop ticks between batches.
constexpr size_t kRecordsPerBatch = 10;
constexpr int kReaders = 4;
constexpr int kPollMs = 100;

// The data folder: the parent of the library folder when that is its "Library".
QString dataFolder() {
    const QString library = encodedecode::libpath();
    if (library.isEmpty()) return {};
    const QFileInfo info(QDir::cleanPath(library));
    return info.fileName() == u"Library" ? info.absolutePath() : info.absoluteFilePath();
}

QString addedDetails(int n) {
    QString text = QString::number(n) + u' ' + TR::TRfilesAdded_();
    if (n == 1) {
        const QString files = TR::TRfiles_lowercase();
        const qsizetype at = text.indexOf(files);
        if (at >= 0) text.replace(at, files.size(), TR::TRfile_lowercase());
    }
    return text;
}

}  // namespace

QString targetCategory(const QString& category, const QString& path) {
    if (category != QLatin1String(kSameAsFolder)) return category;
    const QFileInfo file(path);
    QString folder = file.absoluteDir().dirName();
    if (file.absolutePath() == u"/") folder.clear();
    return folder.replace(u'/', u'-');
}

QString withCategory(const QString& categories, const QString& category) {
    if (category.isEmpty()) return categories;
    if ((u'/' + categories + u'/').contains(u'/' + category + u'/', Qt::CaseInsensitive))
        return categories;
    return categories.isEmpty() ? category : categories + u'/' + category;
}

// A file the library does not hold yet, with bytes to read.
bool FolderImportRun::needsReading(const Slot& slot) { return slot.known <= 0 && !slot.empty; }

QString addedMessage(int added) {
    if (added <= 0) return TR::TRThereWasNothingNewToImport_();
    if (added == 1) return TR::TR1NewFileWasAddedToTheLibrary_();
    return TR::TR_X_newFilesWereAddedToTheLibrary_().replace(QLatin1String("%@"),
                                                             QString::number(added));
}

FolderImportRun::FolderImportRun(zuDb& db, ImportRunHost& host, QObject* parent)
    : QObject(parent), db_(db), host_(host) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this,
            [this] { catchAll("importProgress.update", [&] { pollProgress(); }); });
}

FolderImportRun::~FolderImportRun() {
    cancel_ = true;
    joinWorker();
}

// A step of the run on the main thread. An error in it is reported under `name` and ends
// the run as a failure: left standing, the run would keep its progress window up and every
// request made after it would wait behind it without a word.
template <class Body>
void FolderImportRun::onMain(const char* name, Body body) {
    const bool ok = catchAll(name, [&] {
        body();
        return true;
    });
    if (!ok && current_) finishFailed();
}

void FolderImportRun::AutoImport(ImportRequest request, Done done) {
    catchAll("AutoImportMod.AutoImport",
             [&] { waiting_.emplace_back(std::move(request), std::move(done)); });
    if (!current_) onMain("AutoImportMod.AutoImport", [&] { startNext(); });
}

void FolderImportRun::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

// Runs `body` on the worker; its result comes back to the main thread through the queued
// call it posts. A failure is reported and ends the run.
template <class Body>
void FolderImportRun::onWorker(const char* name, Body body) {
    joinWorker();
    worker_ = std::thread([name, body = std::move(body)]() mutable {
        const bool ok = catchAll(name, [&] {
            body(true);
            return true;
        });
        if (!ok) body(false);
    });
}

void FolderImportRun::startNext() {
    if (waiting_.empty()) return;
    current_ = std::make_unique<Run>();
    current_->request = std::move(waiting_.front().first);
    current_->done = std::move(waiting_.front().second);
    waiting_.pop_front();
    // The settings are read here, on the main thread; the worker gets copies.
    current_->filters = {userFilteredExts(), dataFolder()};
    current_->options = currentFillOptions();
    cancel_ = false;

    ImportProgress& progress = host_.progress();
    progress.showme();
    progress.updateProgressMax(0);
    host_.holdVideoWindowClosed(true);
    poll_.start();

    const QStringList items = current_->request.items;
    const ScanFilters filters = current_->filters;
    ScanProgress* counters = &current_->progress;
    auto gathered = std::make_shared<GatheredFiles>();
    onWorker("AutoImportMod.countFiles", [this, items, filters, counters, gathered](bool ok) {
        if (ok) *gathered = gatherFiles(items, filters, cancel_, *counters);
        QMetaObject::invokeMethod(
            this,
            [this, gathered, ok] {
                onMain("AutoImportMod.AutoImport", [&] { onGathered(gathered, ok); });
            },
            Qt::QueuedConnection);
    });
}

void FolderImportRun::onGathered(std::shared_ptr<GatheredFiles> gathered, bool ok) {
    joinWorker();
    Run& run = *current_;
    if (!ok) return finishFailed();
    // A count quicker than the progress poll still sees a Cancel pressed during it.
    if (host_.progress().cancelPressed()) cancel_ = true;
    if (cancel_) {
        // Cancel while counting: nothing is imported and nothing is said.
        run.result.canceled = true;
        host_.progress().hideme();
        return end();
    }
    run.trackCountBefore = db_.trackCount();
    host_.clearReport();
    // What the library holds already is known by path, here where the store is read.
    for (const QString& path : gathered->files) {
        Slot slot;
        slot.path = path;
        if (db_.trackCount() > 0) slot.known = db_.recordOfFile(QFileInfo(path));
        slot.empty = gathered->emptyFiles.contains(path);
        run.entries.push_back(std::move(slot));
    }
    int toRead = 0;
    for (const Slot& slot : run.entries) toRead += needsReading(slot) ? 1 : 0;
    host_.progress().updateProgressDetails({}, {});
    host_.progress().updateProgressMax(toRead);
    run.reading = true;

    std::vector<Slot>* entries = &run.entries;
    ScanProgress* counters = &run.progress;
    const bool useStored = run.options.useKelvTags;
    onWorker("AutoImportMod.scanfolder", [this, entries, counters, useStored](bool ok) {
        if (ok) readAll(*entries, *counters, useStored);
        QMetaObject::invokeMethod(
            this, [this, ok] { onMain("AutoImportMod.scanfolder", [&] { onRead(ok); }); },
            Qt::QueuedConnection);
    });
}

// Worker thread: the files are read by a few readers at once (the length probe waits on
// the disk more than on the processor); each reader takes the next unread entry and writes
// only that entry, so the walk order is kept for the records.
void FolderImportRun::readAll(std::vector<Slot>& entries, ScanProgress& counters, bool useStored) {
    std::atomic<size_t> next{0};
    auto reader = [&] {
        catchAll("AutoImportMod.scanfolder", [&] {
            for (size_t i = next++; i < entries.size() && !cancel_; i = next++) {
                Slot& slot = entries[i];
                if (!needsReading(slot)) continue;
                slot.read = readForImport(slot.path, useStored);
                slot.tried = true;
                ++counters.filesRead;
            }
        });
    };
    const int count = std::clamp(QThread::idealThreadCount() / 2, 1, kReaders);
    std::vector<std::thread> readers;
    for (int n = 1; n < count; ++n) readers.emplace_back(reader);
    reader();
    for (std::thread& t : readers) t.join();
}

void FolderImportRun::onRead(bool ok) {
    joinWorker();
    current_->reading = false;
    if (!ok) return finishFailed();
    if (host_.progress().cancelPressed()) cancel_ = true;
    current_->result.canceled = cancel_.load();
    makeRecordBatch();
}

void FolderImportRun::makeRecordBatch() {
    Run& run = *current_;
    const bool ok = catchAll("AutoImportMod.scanfolder", [&] {
        for (size_t n = 0; n < kRecordsPerBatch && run.nextSlot < run.entries.size(); ++n)
            makeRecord(run.entries[run.nextSlot++]);
        return true;
    });
    if (!ok) return finishFailed();
    const int added = static_cast<int>(db_.trackCount() - run.trackCountBefore);
    if (added > 0 && !run.entries.empty()) {
        const Slot& last = run.entries[run.nextSlot - 1];
        host_.progress().updateProgressDetails(QFileInfo(last.path).fileName(),
                                               addedDetails(added));
    }
    if (run.nextSlot < run.entries.size()) {
        QMetaObject::invokeMethod(
            this, [this] { onMain("AutoImportMod.scanfolder", [&] { makeRecordBatch(); }); },
            Qt::QueuedConnection);
        return;
    }
    finish();
}

void FolderImportRun::makeRecord(Slot& slot) {
    Run& run = *current_;
    const bool list = run.request.listImport;
    // The library test comes first: a file the library holds goes in as its record, emptied
    // since or not. The files that cannot be imported are reported in the walk's order, so
    // each folder's files stand together under its path.
    if (slot.known > 0) {
        if (list) run.result.records.push_back(slot.known);
        return;
    }
    if (slot.empty) {
        run.result.bad << slot.path;
        return;
    }
    if (!slot.read.facts) {
        // Read without a measurable length: reported. Not reached before Cancel: left alone.
        if (slot.tried) run.result.bad << slot.path;
        return;
    }
    const ImportFacts& facts = *slot.read.facts;
    // The same file may have come in by another way since it was counted.
    const Index held = db_.trackCount() > 0 ? db_.recordOfFile(QFileInfo(facts.track.path)) : -1;
    if (held > 0) {
        if (list) run.result.records.push_back(held);
        return;
    }
    const Index r = db_.newRecord();
    if (r <= 0) return;
    zuDb::lastRecordImported(r);
    if (slot.read.package) {
        importMediaPackage(db_, r, facts);
    } else if (slot.read.fromStoredValues) {
        importFromStoredValues(db_, r, facts);
    } else {
        importAndAssignTags(db_, r, facts, facts.track.seconds, run.options);
    }
    const QString category = targetCategory(run.request.category, facts.track.path);
    db_.categories(r, 0, withCategory(db_.categories(r, 0), category));
    db_.addCategory(db_.categories(r, 0));
    if (list) run.result.records.push_back(r);
    ++run.result.added;
}

void FolderImportRun::finish() {
    Run& run = *current_;
    poll_.stop();
    ImportProgress& progress = host_.progress();
    const int added = run.result.added;
    saveLibraryAfterImport(db_, progress, added);
    run.result.message = addedMessage(added);
    progress.hideme();
    if (!run.request.suppressDialogs) host_.alert(run.result.message);
    const QString report = badFileReport(run.result.bad);
    if (report.isEmpty()) {
        host_.hideReport();
    } else {
        host_.showReport(report);
    }
    end();
}

// An unexpected error was reported where it happened; the run ends as a failure, never with
// a count of added files. Its own steps may fail too (the error may be in the library or the
// window): the run ends all the same.
void FolderImportRun::finishFailed() {
    poll_.stop();
    current_->result.failed = true;
    catchAll("AutoImportMod.AutoImport", [&] {
        if (current_->result.added > 0) {
            db_.sortDatabase(-1);
            db_.libraryChanged(true);
        }
    });
    catchAll("importProgress.hideme", [&] { host_.progress().hideme(); });
    end();
}

void FolderImportRun::end() {
    poll_.stop();
    std::unique_ptr<Run> run = std::move(current_);
    catchAll("AutoImportMod.AutoImport", [&] { host_.holdVideoWindowClosed(false); });
    if (run->done) catchAll("AutoImportMod.importedRecs", [&] { run->done(run->result); });
    // The next request starts from the event loop, after the caller's own steps.
    if (!waiting_.empty())
        QMetaObject::invokeMethod(
            this, [this] { onMain("AutoImportMod.AutoImport", [&] { startNext(); }); },
            Qt::QueuedConnection);
}

void FolderImportRun::pollProgress() {
    if (!current_) return;
    ImportProgress& progress = host_.progress();
    if (progress.cancelPressed()) cancel_ = true;
    const Run& run = *current_;
    if (run.reading) {
        progress.updateProgress(run.progress.filesRead.load());
    } else {
        const int met = run.progress.foldersMet.load();
        progress.updateProgressDetails(
            TR::TRCounting_X_folders_ell().replace(QLatin1String("%@"), QString::number(met)), {});
    }
}

}  // namespace autoimport
