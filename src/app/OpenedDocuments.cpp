/*
 * Queues the paths handed to the program and opens them in order of arrival once the program can
 * take them. Each new path goes through openWaiting, which either drains the queue or starts the
 * retry timer that calls it again. Opening then depends on the document kind, and files of no
 * special kind go to the playlist first and to the dropped-file import second.
 */
#include "app/OpenedDocuments.h"

#include <QFileInfo>

#include "app/App.h"
#include "app/scripting/ScriptingWindow.h"
#include "controls/ZuList.h"
#include "core/CatchAll.h"
#include "core/FileTypes.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/ImportProgress.h"
#include "tools/MainWindowShell.h"

namespace {

constexpr int kRetryMs = 500;

encodedecode::PreferencesService& preferences() {
    return Seam<encodedecode::PreferencesService>::get();
}

// The library takes the file (importing it when it is new) and it becomes the row after the
// cue point; a stopped playlist starts with it. False when the library could not take it.
bool playNext(const QFileInfo& item) {
    ScriptingWindow& window = Seam<ScriptingWindow>::get();
    // A result of zero or below means that no library record could be had; playNext then answers
    // false and open passes the path to dropImport.
    const zuDb::Index record = zuDbMod::zuData().resolvePlaylistRecord(
        QString(), encodedecode::ClassicPath(item), QString(), true, true, false);
    Seam<ImportProgress>::get().hideme();
    ZuList* list = window.playlist();
    if (record <= 0 || !list) return false;
    list->insertRow(record, 1, true, {}, {}, false);
    if (!window.playlistStarted()) window.segway_click();
    return true;
}

}  // namespace

OpenedDocuments::OpenedDocuments() {
    // The timer fires once per start. openWaiting starts it again while the program is still busy,
    // so polling ends by itself once the queue has been handled.
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this,
            [this] { catchAll("App.OpenDocument", [this] { openWaiting(); }); });
}

void OpenedDocuments::Event_OpenDocument(const QString& path) {
    catchAll("App.OpenDocument", [&] {
        if (encodedecode::quitnow()) return;
        waiting_ << path;
        openWaiting();
    });
}

void OpenedDocuments::openWaiting() {
    if (encodedecode::quitnow()) {
        waiting_.clear();
        return;
    }
    App* app = App::instance();
    // The application object has to be initialised before the checks below and before the main
    // window is shown.
    if (app && !app->appInit) app->Init();
    if (encodedecode::startingup() || (app && app->doEventsLoopRunning)) {
        retry_.start();
        return;
    }
    // A document that launched the program opens the main window at once (its opening runs
    // inside the show) rather than waiting for the splash window.
    Seam<MainWindowShell>::get().show();
    // Showing the main window can run its opening, so the state is tested afresh. If the program
    // began to quit meanwhile, the queue is kept here and the next timer call clears it.
    if (encodedecode::startingup() || encodedecode::quitnow()) {
        retry_.start();
        return;
    }
    while (!waiting_.isEmpty()) open(waiting_.takeFirst());
}

// The path has already left the queue when this runs, so a document that fails is not tried again.
// The error is caught here, inside the loop of openWaiting, which lets the documents behind it
// still open.
void OpenedDocuments::open(const QString& path) {
    catchAll("App.OpenDocument", [&] {
        const QFileInfo item(path);
        switch (
            FileTypes::documentKind(encodedecode::extension(item), encodedecode::MacType(item))) {
            case FileTypes::DocumentKind::MIDIPreset:
                Seam<ScriptingWindow>::get().importMidiPreset(item.absoluteFilePath());
                return;
            case FileTypes::DocumentKind::EventsList:
                if (!preferences().isAdminModeElseShowLogin()) return;
                preferences().showMe(TR::TREvents(), true);
                preferences().eventsLoad(item.absoluteFilePath(), false);
                return;
            case FileTypes::DocumentKind::Other:
                break;
        }
        if (encodedecode::extension(item).compare(QLatin1String("m3u"), Qt::CaseInsensitive) == 0)
            return;
        if (!preferences().isAdminModeElseShowLogin()) return;
        // A folder skips playNext and goes straight to the import. A file gets there only when
        // playNext answers false, for example with record 0.
        if (!item.isDir() && playNext(item)) return;
        Seam<ScriptingWindow>::get().dropImport(item.absoluteFilePath());
    });
}
