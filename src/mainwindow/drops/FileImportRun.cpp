/*
 * Imports dropped items in two phases: a worker thread lists and reads the files, then a queued
 * call makes the records on this object's own thread. The file facts cross over once, in a shared
 * ReadFiles that the worker no longer touches after posting it. The cancel flag, set by the
 * destructor, is what stops the worker early.
 */
#include "mainwindow/drops/FileImportRun.h"

#include <QFileInfo>
#include <QMetaObject>
#include <memory>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"

FileImportRun::FileImportRun(const QStringList& items, const QString& category, Done done,
                             QObject* parent)
    : QObject(parent), category_(category), done_(std::move(done)) {
    // The settings are read here, on the main thread; the worker gets a copy.
    const QStringList userList = fileimport::userFilteredExtensions();
    // Started last in the constructor, when the members it uses through `this` are already set up.
    worker_ = std::thread([this, items, userList] {
        auto read = std::make_shared<ReadFiles>();
        catchAll("AutoImportMod.countFiles", [&] { readAll(items, userList, *read); });
        if (cancel_) return;
        // What failed before the end is still imported: the run always finishes.
        QMetaObject::invokeMethod(
            this, [this, read] { makeRecords(*read); }, Qt::QueuedConnection);
    });
}

FileImportRun::~FileImportRun() {
    cancel_ = true;
    // The join keeps the worker from using a destroyed object. It may wait for the file being
    // read, as the flag is tested between files.
    if (worker_.joinable()) worker_.join();
}

// Worker thread: the file system and the tag reader only, never the record store.
void FileImportRun::readAll(const QStringList& items, const QStringList& userList, ReadFiles& out) {
    for (const QString& item : items) {
        for (const QString& file : fileimport::countFiles(item, userList, cancel_)) {
            // Tested again for each file, because countFiles can return a long list before a
            // cancel arrives.
            if (cancel_) return;
            if (auto read = fileimport::readTrack(file)) {
                out.facts.push_back(std::move(*read));
            } else {
                out.failed << QFileInfo(file).fileName();
            }
        }
    }
}

void FileImportRun::makeRecords(const ReadFiles& read) {
    const std::vector<fileimport::TrackFacts>& facts = read.facts;
    Result result;
    result.failed = read.failed;
    catchAll("AutoImportMod.AutoImport", [&] {
        if (!zuDbMod::hasZuData()) return;
        zuDb& db = zuDbMod::zuData();
        for (const fileimport::TrackFacts& track : facts) {
            const fileimport::MadeRecord made = fileimport::makeRecord(db, track, category_);
            if (made.record <= 0) continue;
            // Tracks already in the library are reported too: three files of which one is known
            // give three records but an added count of 2.
            result.records.push_back(made.record);
            if (made.isNew) ++result.added;
        }
        // With nothing new, the sort and the list refreshes are skipped.
        if (result.added == 0) return;
        db.sortDatabase(-1);
        db.shoeboxRefresh();
        db.updateCatLists();
        Seam<encodedecode::MainWindowService>::get().displaysongs(false);
    });
    finished_ = true;
    // Runs even without a database or after a failure above, with whatever the result holds by
    // then; finished_ is already true when the callback looks.
    if (done_) catchAll("AutoImportMod.importedRecs", [&] { done_(result); });
}
