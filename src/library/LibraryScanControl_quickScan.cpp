// The quick library scan: a small random sample of the title order tells whether files
// have moved or been replaced, and so whether the full scan must run. At start-up it looks
// at 17 to 25 tracks and leaves the full scan to a background thread; before an import it
// looks at 175 to 250 and runs the full scan at once, asking first in a very large library.
#include <cmath>

#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/LibraryScanControl.h"
#include "library/LibraryScanUi.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"
#include "library/zuDb_scanSupport.h"

namespace {

constexpr LibraryScanControl::Index kAskAbove = 25000;  // tracks; a larger library asks first

}  // namespace

void LibraryScanControl::quickScan(bool background) {
    libraryscan::ScanUi& ui = Seam<libraryscan::ScanUi>::get();
    if (ui.doEventsLoopRunning()) return;

    if (background) {
        Seam<encodedecode::DialogService>::get().showme(false);
    } else {
        ui.importProgressShowme();
        ui.importProgressUpdateTask(TR::TRCheckingFiles() + QStringLiteral("..."));
        ui.importProgressUpdateMax(100);
    }
    const bool changed = sampleShowsChanges(background);
    if (background) Seam<encodedecode::DialogService>::get().hideme();
    if (!changed) return;

    if (background) {
        startBackgroundScan();
        return;
    }
    if (db_.trackCount() > kAskAbove) {
        const QStringList parts =
            TR::TRAQuickLibraryScanHasDetectedSomeFilesHaveChangeLocations_().split(
                QStringLiteral(". "));
        if (!ui.confirmFullScan(parts.value(0) + u'.', parts.value(1), TR::TROK(),
                                QStringLiteral("Skip full scan")))
            return;
    }
    showReport(false);
    db_.refreshDatabase(nullptr);
}

bool LibraryScanControl::sampleShowsChanges(bool background) {
    using namespace encodedecode;
    libraryscan::ScanUi& ui = Seam<libraryscan::ScanUi>::get();
    // Evenly spaced samples from a random start.
    const std::int64_t base = background ? 25 : 250;
    const std::int64_t samples =
        radman().InRange(static_cast<std::int64_t>(std::trunc(base * 0.7)), base);
    std::int64_t step = static_cast<std::int64_t>(
        std::trunc(static_cast<double>(db_.trackCount()) / static_cast<double>(samples)));
    if (step < 2) step = 2;
    Index position = radman().InRange(0, step);

    std::int64_t shownPercent = -1;
    while (position < db_.trackCount()) {
        const Index total = db_.trackCount();
        position += step;
        if (position > total) position = total;
        const auto percent = static_cast<std::int64_t>(
            std::trunc(static_cast<double>(position) / static_cast<double>(total) * 100));
        if (percent != shownPercent) {
            shownPercent = percent;
            if (background) {
                Seam<LibraryProgressUi>::get().updateProgress(
                    TR::TRCheckingFiles() + QStringLiteral(": ") + QString::number(percent) + u'%');
            } else {
                ui.importProgressUpdate(static_cast<int>(percent));
                Seam<LibraryWindowUi>::get().mainloop();
            }
        }

        const Index record = db_.dissort(position, 1);
        const QString location = db_.filepath(record, 0);
        if (libraryscan::isStreamLocation(location)) continue;
        const QFileInfo file = ZuGetFolderItem(location);
        if (isNone(file) || !file.exists()) {
            // Found elsewhere: the track has moved. Not found at all: merely missing.
            if (!isNone(db_.getSongFile(record, 0, false))) return true;
            continue;
        }
        // At start-up a file at its stored path whose ID changed was replaced (an ID of 0
        // means the volume has none).
        if (background) {
            const std::uint64_t id = ZuGetFileID(file);
            if (id != 0 && id != db_.fileID(record, 0)) return true;
        }
    }
    return false;
}
