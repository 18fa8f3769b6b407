// The full library scan: every track's file resolved once (which relinks moved files),
// file IDs brought up to date, categories the tracks name put back into the category list,
// and the tracks whose files cannot be found collected for the report.
//
// One scan relinks at a time (LibraryScanControl). A foreground scan first stops the
// background one (a cancel flag, then a join) and drops the write-backs it has not yet had
// applied. The background scan reads the store under a ReadLock and posts
// every write to the main thread, which applies it only while the same library object is
// installed, the run is still live and the record still holds what the scan read.
#include <QCoreApplication>
#include <QThread>
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/LibraryScanUi.h"
#include "library/MainThreadWriteBack.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "library/zuDb_scanSupport.h"

namespace {

constexpr zuDb::Index kProgressEvery = 100;  // progress, Cancel and the background pause
constexpr zuDb::Index kMainloopEvery = 20;
constexpr int kBackgroundPauseMs = 500;
constexpr int kWaitHeightWithoutCancel = 100;

// Present: a file, or a movie package (a folder that counts as one file).
bool isPresent(const QFileInfo& file) {
    if (encodedecode::isNone(file) || !file.exists()) return false;
    return !file.isDir() ||
           encodedecode::extension(file).compare(QLatin1String("movpkg"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void zuDb::startBackgroundScan() {
    scans_.startBackground([this](LibraryWorkerThread& thread) { refreshDatabase(&thread); });
}

void zuDb::refreshDatabase(LibraryWorkerThread* thread) {
    catchAll("zuDb.refreshDatabase", [&] {
        using namespace encodedecode;
        if (thread != nullptr) {
            // Background: silent, paced, and every write handed to the main thread. Only the
            // library's own scan thread, started with the scan guard held, may run it.
            if (thread != &scans_.backgroundThread()) return;
            const std::shared_ptr<const std::atomic<bool>> live = scans_.backgroundLive();
            zuDb* store = this;
            auto post = [store, live](auto apply) {
                if (!live) return;  // not a run that the scan started
                writeback::postToMain("zuDb.refreshDatabase", store, live,
                                      [store, apply] { apply(*store); });
            };
            for (Index i = 1;; ++i) {
                if (thread->cancelRequested()) return;
                if (i % kProgressEvery == 0 && !thread->sleepFor(kBackgroundPauseMs)) return;
                Index record = 0;
                QString location, categoryText;
                std::uint64_t storedID = 0;
                {
                    ReadLock lock(*this);
                    if (i > trackCount()) break;
                    record = dissort(i, 1);
                    location = filepath(record, 0);
                    categoryText = categories(record, 0);
                    storedID = fileID(record, 0);
                }
                if (libraryscan::isStreamLocation(location)) continue;
                if (!categoryText.isEmpty()) {
                    post([record, categoryText](zuDb& db) {
                        if (db.categories(record, 0) == categoryText) db.addCategory(categoryText);
                    });
                }
                // A file found elsewhere is relinked by getSongFile's own write-back.
                const QFileInfo file = getSongFile(record, 0, false);
                if (!isPresent(file)) continue;
                const std::uint64_t id = ZuGetFileID(file);
                if (id == storedID) continue;
                post([record, location, storedID, id](zuDb& db) {
                    if (db.filepath(record, 0) != location || db.fileID(record, 0) != storedID)
                        return;
                    db.fileID(record, 0, id);
                    db.libraryChanged(true);
                });
            }
            scans_.showReport(true);
            return;
        }

        // Foreground, on the main thread: it replaces a background scan still at work.
        scans_.stopBackground();
        std::vector<Index> missing;
        bool viaImport = false;
        {
            const LibraryScanControl::Claim claim(scans_);
            if (!claim.held()) return;  // already scanning
            libraryscan::ScanUi& ui = Seam<libraryscan::ScanUi>::get();
            viaImport = ui.importProgressVisible();
            if (viaImport) {
                ui.importProgressUpdateTask(TR::TRCheckingFiles() + QStringLiteral("..."));
                ui.importProgressUpdateDetails(QStringLiteral("(Full scan)"), QString());
                ui.importProgressUpdateMax(static_cast<int>(trackCount()));
            } else {
                Seam<DialogService>::get().showme(true);
            }
            for (Index i = 1; i <= trackCount(); ++i) {
                if (i % kProgressEvery == 0) {
                    if (viaImport) {
                        ui.importProgressUpdate(static_cast<int>(i));
                        if (ui.importProgressCancelPressed()) break;
                    } else {
                        const double share =
                            static_cast<double>(i) / static_cast<double>(trackCount());
                        Seam<LibraryProgressUi>::get().updateProgress(
                            TR::TRCheckingFiles() + QStringLiteral(": ") +
                            QString::number(std::llround(share * 100)) + u'%');
                        if (ui.waitCancelPressed(true)) break;
                    }
                }
                if (i % kMainloopEvery == 0 && !startingup())
                    Seam<LibraryWindowUi>::get().mainloop();

                const Index record = dissort(i, 1);
                if (libraryscan::isStreamLocation(filepath(record, 0))) continue;
                addCategory(categories(record, 0));
                const QFileInfo file = getSongFile(record, 0, false);
                if (isPresent(file)) {
                    const std::uint64_t id = ZuGetFileID(file);
                    if (id != fileID(record, 0)) {
                        fileID(record, 0, id);
                        libraryChanged(true);
                    }
                } else {
                    missing.push_back(record);
                }
            }
        }

        if (!viaImport) {
            libraryscan::ScanUi& ui = Seam<libraryscan::ScanUi>::get();
            ui.waitSetHeight(kWaitHeightWithoutCancel);
            if (scans_.showReport()) {
                if (!missing.empty()) {
                    ui.showMissingReport(missing);
                } else {
                    Seam<DialogService>::get().hideme();
                    Seam<AlertService>::get().dialog(TR::TRThereAreNoMissingFilesInTheLibrary_());
                }
            }
            Seam<DialogService>::get().hideme();
        }
        scans_.showReport(true);
    });
}
