// The application's handlers of the File menu and its Library Tools: closing, saving,
// quitting, the missing-file and duplicate scans, the tag re-import, the file renamer, the text
// cleaner, the data folder, the log merge and the writing of the program's own tags into every
// media file. The maintenance commands open only in administration mode: with the mode closed
// the login shows and the handler answers true without doing anything else.
#include <QAction>
#include <QString>
#include <QWidget>

#include "app/ReviewWindow.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_datafolder.h"
#include "library/TagWriteResult.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/logmerge/logMerge.h"
#include "platform/Seam.h"
#include "tools/cleaner/TextCleaner.h"
#include "tools/libtools/FileRenamer.h"
#include "tools/libtools/ScanForDupesDialog.h"
#include "tools/tagimport/tagImport.h"
#include "tools/wait1.h"

namespace AppMenuHandlers {
namespace {

bool adminModeOpen() {
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

// OK of the shared alert's OK-and-Cancel type.
constexpr std::int64_t kAlertOK = 2;

bool confirmTagUpdate() {
    const QString cr(QChar(13));
    const QString message =
        TR::TRUpdatingKelvaraTagsIsOnlyUsefulIfYouveEditedTheLibraryExternally_() + cr + cr +
        TR::TRAreYouSureYouWantToContinue_();
    return Seam<encodedecode::AlertService>::get().dialog(message, 0, QString(), QString(),
                                                          false) == kAlertOK;
}

QString percentText(zuDb::Index done, zuDb::Index total) {
    return TR::TRUpdatingTags() + QStringLiteral(": ") +
           QString::number(qRound(100.0 * double(done) / double(total))) + QLatin1Char('%');
}

// The i-th record in title order, the count read again at every step: the main loop runs
// between the writes, and a library that shrinks meanwhile ends the run early. Each file
// whose tag could not be written is told in the report window.
void writeTagsWithProgress(zuDb& db) {
    wait1& wait = wait1::instance();
    for (zuDb::Index i = 1; i <= db.trackCount(); ++i) {
        Seam<MenuMainWindow>::get().mainloop();
        if (wait.cancelPressed(true)) break;
        if (i % 10 == 0) wait.updateProgress(percentText(i, db.trackCount()));
        tagwrite::tellUnwritten(db.updateTag(i, 1, false, {}));
    }
}

}  // namespace

// Close Window belongs to the windows that can be closed so; they answer it themselves.
bool FileCloseWindow_Action() { return false; }

bool FileSaveLibrary_Action() {
    if (zuDbMod::hasZuData()) zuDbMod::zuData().saveDatabase();
    return false;
}

// Closing the main window runs the quit sequence, which may ask and may keep the program on.
// An open web dialog (the user guide, the release notes, the rating page) is closed first and
// the program goes on: a second Quit quits. A dialog whose page never loaded was never shown:
// it goes without taking the Quit.
bool FileQuit_Action(Menu& menu) {
    if (ReviewWindow* web = ReviewWindow::instance()) {
        const bool shown = web->isVisible();
        web->close();
        if (shown) return true;
    }
    const QAction* quit = menu.item(QStringLiteral("FileQuit"));
    if (!quit || !quit->isEnabled()) return false;
    if (QWidget* window = Seam<MenuMainWindow>::get().window()) window->close();
    return true;
}

bool FileScanforMissingFiles_Action() {
    if (!adminModeOpen()) return true;
    if (zuDbMod::hasZuData()) zuDbMod::zuData().refreshDatabase(nullptr);
    return false;
}

bool FileSelectUserDataFolder_Action() {
    if (!adminModeOpen()) return true;
    encodedecode::selectUserFolder(nullptr);
    return false;
}

// The wait window goes on every way out, an error in a write included.
bool FileUpdateResourceTags_Action() {
    if (!adminModeOpen()) return true;
    if (!zuDbMod::hasZuData() || !confirmTagUpdate()) return false;
    zuDb& db = zuDbMod::zuData();
    wait1& wait = wait1::instance();
    wait.ShowMeWithCancel();
    struct HideWait {
        wait1& w;
        ~HideWait() { w.hideme(); }
    } hide{wait};
    writeTagsWithProgress(db);
    return false;
}

// The duplicate scan's window, modal; its Scan fills the left list.
bool FileScanforDuplicateFiles_Action() {
    if (!adminModeOpen()) return true;
    ScanForDupesDialog::instance().dialog();
    return false;
}

// The tag re-import window, modal; Process reads the chosen tags again from the files of the
// left list's tracks and writes them into the records, under the wait window's Cancel.
bool LibraryToolsReImportTags_Action() {
    if (!adminModeOpen()) return true;
    tagImport::instance().dialog();
    return false;
}

// The file renamer's window, modal; it opens without the administration login.
bool LibraryToolsLibraryFileRenamer_Action() {
    FileRenamer::instance().dialog();
    return true;
}

// The text cleaner: a fresh window each time, run when confirmed.
bool LibraryToolsLibraryTextCleaner_Action() {
    if (!adminModeOpen()) return true;
    TextCleaner::openAndRun();
    return false;
}

// The log-merge window, modal until the operator closes it.
bool LibraryToolsLogMerge_Action() {
    logmerge::logMerge::showWindow();
    return true;
}

}  // namespace AppMenuHandlers
