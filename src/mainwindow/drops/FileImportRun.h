#pragma once
// One import of dropped files and folders: the files are counted and read (tags, length) on
// a worker thread, so that the main loop keeps ticking from the event loop however large
// the drop; the records are then made on the main thread in one pass, the library's orders
// and rotations brought up to date, and `done` told the records in drop order (existing
// records of files the library already held included). Destroying the run cancels the
// worker and waits for it; `done` is then never called.
#include <QObject>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "mainwindow/drops/FileImport.h"

class FileImportRun final : public QObject {
  public:
    struct Result {
        std::vector<fileimport::Index> records;  // in the order of the dropped items
        int added = 0;                           // records made by this run
        QStringList failed;                      // names of files that could not be read
    };
    using Done = std::function<void(const Result&)>;

    // `items` are files and folders (POSIX paths); `category` goes to every new record.
    FileImportRun(const QStringList& items, const QString& category, Done done,
                  QObject* parent = nullptr);
    ~FileImportRun() override;

    bool finished() const { return finished_; }

  private:
    struct ReadFiles {
        std::vector<fileimport::TrackFacts> facts;
        QStringList failed;
    };
    void readAll(const QStringList& items, const QStringList& userList, ReadFiles& out);
    void makeRecords(const ReadFiles& read);

    QString category_;
    Done done_;
    std::atomic<bool> cancel_{false};
    bool finished_ = false;
    std::thread worker_;
};
