/*
 * Hands the drag to the library's resolver, lists the paths that failed in the report window and
 * returns the resolver's record.
 */
#include "events/editor/MusicAppDropRecord.h"

#include "core/TR.h"
#include "library/musiclibrary/MusicAppDrop.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "platform/Seam.h"
#include "tools/ImportProgress.h"
#include "tools/WindowEffects.h"

namespace eventeditor {

std::int64_t musicAppDropRecord(const QByteArray& drag) {
    const musiclibrary::MusicAppDrop drop =
        musiclibrary::resolveiTunesDrop(zuDbMod::zuData(), drag);
    // The progress is put away whether or not any track failed, and before the report comes up.
    Seam<ImportProgress>::get().hideme();
    if (!drop.failed.isEmpty()) {
        report1& report = report1::instance();
        // Read before the first line is logged: afterwards an already open report could not be
        // told from one that the logging opened.
        const bool shown = report.isVisible();
        report.logline(TR::TRTheseFilesCouldNotBeFoundOrImported_col(), false, false, false);
        for (const QString& path : drop.failed) report.logline(path, false, false, false);
        // Faded in from hidden when the lines made it show at once.
        if (!shown) report.hide();
        encodedecode::fadeMe(&report, false);
    }
    return drop.result;
}

}  // namespace eventeditor
