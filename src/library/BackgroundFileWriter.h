#pragma once
// A DurableFile written a run behind its producer: each run of bytes handed over goes to the
// file on a thread of its own while the producer makes the next one, so that formatting
// and the disk's copying overlap. One run is in flight at a time; a failure of the write
// comes back to the producer at its next hand-over or at finish().
#include <QByteArray>
#include <exception>
#include <thread>
#include <utility>

#include "core/CatchAll.h"
#include "library/DurableFile.h"

namespace libraryfile {

class BackgroundFileWriter {
  public:
    explicit BackgroundFileWriter(DurableFile& file) : file_(file) {}
    // A run still in flight is waited for (its failure, if any, no longer matters).
    ~BackgroundFileWriter() { wait(); }
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Takes the bytes of `run` for writing after those handed over before, and gives back
    // in `run` an empty array with the room of an earlier run.
    void write(QByteArray& run) {
        waitAndRethrow();
        std::swap(run, inFlight_);
        run.truncate(0);
        writer_ = std::thread([this] {
            catchAll("zuDb.saveDatabase", [this] {
                try {
                    file_.write(inFlight_);
                } catch (...) {
                    failure_ = std::current_exception();
                }
            });
        });
    }
    // Every run written, then the file synced and closed (DurableFile::finish).
    void finish() {
        waitAndRethrow();
        file_.finish();
    }

  private:
    void wait() {
        if (writer_.joinable()) writer_.join();
    }
    void waitAndRethrow() {
        wait();
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

    DurableFile& file_;
    QByteArray inFlight_;
    std::thread writer_;
    std::exception_ptr failure_;
};

}  // namespace libraryfile
