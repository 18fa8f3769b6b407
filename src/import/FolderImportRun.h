#pragma once
// The folder import run: every new media file of a folder tree, or of a list of dropped
// items, becomes a library record, and the operator is told how many were added. The files
// are counted and read (tags, length, stored values) on a worker thread while the main
// loop keeps ticking from the event loop; the records are made on the main thread in short
// batches, in walk order, the library is sorted and saved once, and the files that could not
// be imported go to the report window. A request made while a run is going waits its turn;
// a run that an error stops ends as a failure, and the next request starts after it.
// Cancel during the count ends the run with nothing changed and no message; during the read,
// what was read until then is still imported. Main thread.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "import/FolderScan.h"
#include "import/ImportRunHost.h"

class zuDb;

namespace autoimport {

struct ImportRequest {
    QStringList items;  // a folder, or files and folders dropped together
    // Empty: no category; "Same as Folder": the name of each file's folder; else names
    // joined by "/".
    QString category;
    bool suppressDialogs = false;  // no closing message (the report still shows)
    bool listImport = false;       // the records of files already held count in `records`
};

class FolderImportRun final : public QObject {
  public:
    struct Result {
        int added = 0;
        // The records of the list's files in list order, new and already held (list
        // imports only).
        std::vector<Index> records;
        QStringList bad;  // files that could not be imported
        bool canceled = false;
        bool failed = false;  // an unexpected error stopped the run (it was reported)
        QString message;      // the closing message; empty when none applies
    };
    using Done = std::function<void(const Result&)>;

    FolderImportRun(zuDb& db, ImportRunHost& host, QObject* parent = nullptr);
    // Cancels a run that is going and waits for its worker; its `done` is not called.
    ~FolderImportRun() override;

    // AutoImport: starts the request, or queues it behind the run that is going.
    void AutoImport(ImportRequest request, Done done = {});
    bool running() const { return current_ != nullptr; }
    int queued() const { return static_cast<int>(waiting_.size()); }

  private:
    struct Slot {
        QString path;
        Index known = -1;  // the record the library holds for the file already
        ReadFile read;
        bool tried = false;  // the worker read it (Cancel may stop it before)
        bool empty = false;  // of length 0: not read, reported unless the library holds it
    };
    static bool needsReading(const Slot& slot);
    struct Run {
        ImportRequest request;
        Done done;
        Result result;
        ScanFilters filters;
        FillOptions options;
        std::vector<Slot> entries;
        size_t nextSlot = 0;
        Index trackCountBefore = 0;
        ScanProgress progress;
        bool reading = false;
    };

    void startNext();
    void onGathered(std::shared_ptr<GatheredFiles> gathered, bool ok);
    void readAll(std::vector<Slot>& entries, ScanProgress& counters, bool useStored);
    void onRead(bool ok);
    void makeRecordBatch();
    void makeRecord(Slot& slot);
    void finish();
    void finishFailed();
    void end();
    void pollProgress();
    void joinWorker();
    template <class Body>
    void onWorker(const char* name, Body body);
    template <class Body>
    void onMain(const char* name, Body body);

    zuDb& db_;
    ImportRunHost& host_;
    std::deque<std::pair<ImportRequest, Done>> waiting_;
    std::unique_ptr<Run> current_;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
    QTimer poll_;
};

// The target category of a file: `category` itself, or for "Same as Folder" the name of the
// folder that holds it with every "/" made "-".
QString targetCategory(const QString& category, const QString& path);
// The record's categories with `category` added when it is not among them yet (letter
// case ignored: the genre "rock" already holds the category "Rock").
QString withCategory(const QString& categories, const QString& category);
// The closing message for `added` new records.
QString addedMessage(int added);

}  // namespace autoimport
