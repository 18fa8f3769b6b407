#pragma once
// One import of dropped files and folders, run by the folder import as a list import: the
// files are counted and read (tags, length) on worker threads, so that the main loop keeps
// ticking from the event loop however large the drop; the records are made on the main
// thread, the library's orders and rotations brought up to date and the library saved, and
// `done` told the records in drop order (existing records of files the library already held
// included). A run that cannot start (no library, an error reported where it happened) or
// that an error stops tells `done` so, from the event loop, with what it made until then.
// Destroying the run cancels its workers and waits for them; `done` is then never called.
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "import/FileImport.h"

namespace autoimport {
class FolderImportRun;
class ImportProgress;
}  // namespace autoimport

class FileImportRun final : public QObject {
  public:
    struct Result {
        std::vector<fileimport::Index> records;  // in the order of the dropped items
        int added = 0;                           // records made by this run
        QStringList failed;                      // names of files that could not be read
        bool canceled = false;                   // Cancel pressed while the files were counted
        bool stopped = false;  // no library, or an unexpected error (reported) stopped the run
    };
    using Done = std::function<void(const Result&)>;

    // `items` are files and folders (POSIX paths); `category` goes to every new record.
    // With `progress` the run shows its count and reading there and stops at its Cancel
    // (a Cancel while counting imports nothing); without it the run shows nothing.
    FileImportRun(const QStringList& items, const QString& category, Done done,
                  QObject* parent = nullptr, autoimport::ImportProgress* progress = nullptr);
    ~FileImportRun() override;

    bool finished() const { return finished_; }

  private:
    struct QuietHost;
    void tell(const Result& result);

    Done done_;
    bool finished_ = false;
    std::unique_ptr<QuietHost> host_;
    std::unique_ptr<autoimport::FolderImportRun> run_;
};
