#include "logging/logwindow/LogTrackMenu.h"

#include "controls/ZuListServices.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/Seam.h"

namespace logwindow {

namespace {

enum class Shown { WithFile, Never, Always };

struct LogTrackMenuItem {
    const char* name;
    QString (*caption)(const QString&);
    Shown shown;
};

const LogTrackMenuItem kLogTrackMenu[] = {
    {"TrackEdit", TR::TREdit, Shown::WithFile},
    {"TrackPreview", TR::TRPreview, Shown::WithFile},
    {"TrackNoteRequest", TR::TRNoteRequest, Shown::WithFile},
    {"TrackEditCategories", TR::TREditCategories, Shown::WithFile},
    {"TrackShowHistory", TR::TRShowHistory, Shown::WithFile},
    {"TrackShowFile", TR::TRShowFile, Shown::WithFile},
    {"TrackMenuSeparatorInsertBreak", nullptr, Shown::Never},
    {"TrackInsertBreak", TR::TRInsertBreak, Shown::Never},
    {"TrackMenuSeparator", nullptr, Shown::WithFile},
    {"TrackRemovefromPlaylist", TR::TRRemoveFromPlaylist, Shown::Never},
    {"TrackRemovefromRequests", nullptr, Shown::Always},
    {"TrackRemovefromLibrary", TR::TRRemoveFromLibrary_ell, Shown::Always},
};

}  // namespace

void fillLogTrackMenu(QMenu& menu, bool rowHasFile) {
    for (const LogTrackMenuItem& item : kLogTrackMenu) {
        const QString name = QString::fromLatin1(item.name);
        QAction* action = nullptr;
        if (name.contains(QLatin1String("Separator"))) {
            action = menu.addSeparator();
        } else {
            action = menu.addAction(item.caption ? item.caption(QString())
                                                 : QStringLiteral("Remove from Requests"));
            QObject::connect(action, &QAction::triggered, &menu, [name] {
                catchAll("log1.TrackMenu", [&] { Seam<ZuListHost>::get().runTrackMenuItem(name); });
            });
        }
        action->setObjectName(name);
        action->setVisible(item.shown == Shown::Always ||
                           (item.shown == Shown::WithFile && rowHasFile));
    }
}

}  // namespace logwindow
