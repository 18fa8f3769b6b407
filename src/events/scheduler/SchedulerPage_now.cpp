// Schedule Now: the schedule becomes the playing playlist. A schedule with unsaved changes,
// or one never saved, is written to the temporary schedule ".tempfile" first, which stays
// only while the schedule loops (the loop reads it again by name).
#include <QDir>
#include <QFile>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "events/scheduler/SchedulerPage.h"
#include "library/playlistfile/PlaylistNames.h"
#include "platform/files/FolderMaking.h"
#include "tools/WindowEffects.h"

void SchedulerPage::ScheduleNow_Action() {
    catchAll("zaRorur.ScheduleNow.Action", [&] {
        QString name = scheduleTitle_;
        QString temporary;
        if (isDirty_ || scheduleTitle_.isEmpty()) {
            const QString folder = host_.playlistsFolder();
            if (folder.isEmpty()) return;
            if (!platform::makeFolders(folder)) {
                host_.showMessage(this, TR::TRAnErrorOccurredCreatingTemporaryScheduleFile_());
                return;
            }
            temporary = QDir(folder).filePath(QLatin1String(PlaylistNames::kTemporarySchedule));
            if (saveScheduleFile(temporary)) return;
            name = QLatin1String(PlaylistNames::kTemporarySchedule);
        }
        host_.loadPlaylistNow(name);
        if (!temporary.isEmpty() && !options_.loop()) QFile::remove(temporary);
        encodedecode::fadeMe(window(), true);
    });
}
