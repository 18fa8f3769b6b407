// The full library scan: every track's file resolved once (which relinks moved files), file
// IDs brought up to date, categories the tracks name put back into the category list, and
// the tracks whose files cannot be found collected for the report.
//
// The background scan reads the store under a ReadLock and posts every write to the main
// thread, which applies it only while the same library object is installed, the run is
// still live and the record still holds what the scan read.
#include <cmath>

#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/LibraryScanControl.h"
#include "library/LibraryScanUi.h"
#include "library/MainThreadWriteBack.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"
#include "library/zuDb_scanSupport.h"

namespace {

using Index = LibraryScanControl::Index;

constexpr Index kProgressEvery = 100;  // progress, Cancel and the background pause
constexpr Index kMainloopEvery = 20;
constexpr int kBackgroundPauseMs = 500;
constexpr int kWaitHeightWithoutCancel = 100;

// Present: a file, or a movie package (a folder that counts as one file).
bool isPresent(const QFileInfo& file) {
    if (encodedecode::isNone(file) || !file.exists()) return false;
    return !file.isDir() ||
           encodedecode::extension(file).compare(QLatin1String("movpkg"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void LibraryScanControl::startBackgroundScan() {
    startBackground([this](LibraryWorkerThread& thread) { db_.refreshDatabase(&thread); });
}

void LibraryScanControl::fullScan(LibraryWorkerThread* thread) {
    if (thread != nullptr) {
        scanInBackground(*thread);
    } else {
        scanInForeground();
    }
}

void LibraryScanControl::scanInBackground(LibraryWorkerThread& thread) {
    using namespace encodedecode;
    // Silent, paced, and every write handed to the main thread. Only the library's own
    // scan thread, started with the scan guard held, may run it.
    if (&thread != &thread_) return;
    const std::shared_ptr<const std::atomic<bool>> live = backgroundLive();
    zuDb* store = &db_;
    auto post = [store, live](auto apply) {
        if (!live) return;  // not a run that the scan started
        writeback::postToMain("zuDb.refreshDatabase", store, live,
                              [store, apply] { apply(*store); });
    };
    for (Index i = 1;; ++i) {
        if (thread.cancelRequested()) return;
        if (i % kProgressEvery == 0 && !thread.sleepFor(kBackgroundPauseMs)) return;
        Index record = 0;
        QString location, categoryText;
        std::uint64_t storedID = 0;
        {
            zuDb::ReadLock lock(db_);
            if (i > db_.trackCount()) break;
            record = db_.dissort(i, 1);
            location = db_.filepath(record, 0);
            categoryText = db_.categories(record, 0);
            storedID = db_.fileID(record, 0);
        }
        if (libraryscan::isStreamLocation(location)) continue;
        if (!categoryText.isEmpty()) {
            post([record, categoryText](zuDb& db) {
                if (db.categories(record, 0) == categoryText) db.addCategory(categoryText);
            });
        }
        // A file found elsewhere is relinked by getSongFile's own write-back.
        const QFileInfo file = db_.getSongFile(record, 0, false);
        if (!isPresent(file)) continue;
        const std::uint64_t id = ZuGetFileID(file);
        if (id == storedID) continue;
        post([record, location, storedID, id](zuDb& db) {
            if (db.filepath(record, 0) != location || db.fileID(record, 0) != storedID) return;
            db.fileID(record, 0, id);
            db.libraryChanged(true);
        });
    }
    showReport(true);
}

void LibraryScanControl::scanInForeground() {
    // On the main thread: it replaces a background scan still at work.
    stopBackground();
    std::vector<Index> missing;
    bool viaImport = false, cancelled = false;
    {
        const Claim claim(*this);
        if (!claim.held()) return;  // already scanning
        viaImport = Seam<libraryscan::ScanUi>::get().importProgressVisible();
        missing = checkEveryTrack(viaImport, cancelled);
    }
    if (!viaImport) reportMissing(missing, cancelled);
    showReport(true);
}

std::vector<Index> LibraryScanControl::checkEveryTrack(bool viaImport, bool& cancelled) {
    using namespace encodedecode;
    libraryscan::ScanUi& ui = Seam<libraryscan::ScanUi>::get();
    if (viaImport) {
        ui.importProgressUpdateTask(TR::TRCheckingFiles() + QStringLiteral("..."));
        ui.importProgressUpdateDetails(QStringLiteral("(Full scan)"), QString());
        ui.importProgressUpdateMax(static_cast<int>(db_.trackCount()));
    } else {
        Seam<encodedecode::DialogService>::get().showme(true);
    }
    std::vector<Index> missing;
    for (Index i = 1; i <= db_.trackCount(); ++i) {
        if (i % kProgressEvery == 0) {
            if (viaImport) {
                ui.importProgressUpdate(static_cast<int>(i));
                cancelled = ui.importProgressCancelPressed();
                if (cancelled) break;
            } else {
                const double share = static_cast<double>(i) / static_cast<double>(db_.trackCount());
                Seam<LibraryProgressUi>::get().updateProgress(
                    TR::TRCheckingFiles() + QStringLiteral(": ") +
                    QString::number(std::llround(share * 100)) + u'%');
                cancelled = ui.waitCancelPressed(true);
                if (cancelled) break;
            }
        }
        if (i % kMainloopEvery == 0 && !startingup()) Seam<LibraryWindowUi>::get().mainloop();

        const Index record = db_.dissort(i, 1);
        if (libraryscan::isStreamLocation(db_.filepath(record, 0))) continue;
        db_.addCategory(db_.categories(record, 0));
        const QFileInfo file = db_.getSongFile(record, 0, false);
        if (isPresent(file)) {
            const std::uint64_t id = ZuGetFileID(file);
            if (id != db_.fileID(record, 0)) {
                db_.fileID(record, 0, id);
                db_.libraryChanged(true);
            }
        } else {
            missing.push_back(record);
        }
    }
    return missing;
}

// A check the operator stopped lists the missing tracks it found; when it found none it says
// nothing, since the tracks it never reached may be missing too.
void LibraryScanControl::reportMissing(const std::vector<Index>& missing, bool cancelled) {
    libraryscan::ScanUi& ui = Seam<libraryscan::ScanUi>::get();
    ui.waitSetHeight(kWaitHeightWithoutCancel);
    if (showReport()) {
        if (!missing.empty()) {
            ui.showMissingReport(missing);
        } else if (!cancelled) {
            Seam<encodedecode::DialogService>::get().hideme();
            Seam<encodedecode::AlertService>::get().dialog(
                TR::TRThereAreNoMissingFilesInTheLibrary_());
        }
    }
    Seam<encodedecode::DialogService>::get().hideme();
}
