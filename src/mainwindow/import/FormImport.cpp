/*
 * Ties the main window's import commands to the windows and runs that carry them out, each made on
 * first use and then kept. A folder import goes from the Import window through AutoImport() to the
 * folder run. A music library import goes through the preflight, which may load a stale native
 * library first, and on to a run of its own. Both runs are given this object as their host for
 * progress, alerts, the report and the video window.
 */
#include "mainwindow/import/FormImport.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "import/ImportOptionsWindow.h"
#include "import/ImportProgressWindow.h"
#include "import/ImportState.h"
#include "import/ImportWindow.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/FormVideoMenu.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"

// Looks for one already parented to the window before making another, so repeated calls give the
// same object. The plain `new` has its owner in the window, its QObject parent.
FormImport& FormImport::attach(form1& window) {
    FormImport* found = of(window);
    return found ? *found : *new FormImport(window);
}

FormImport* FormImport::of(const form1& window) {
    return window.findChild<FormImport*>(QString(), Qt::FindDirectChildrenOnly);
}

FormImport::FormImport(form1& window) : QObject(&window), w_(window) {
    Seam<DropImportOptions>::install(this);
    // This holds a reference to the `progress_` pointer, not to a window, so it can be installed
    // before one exists and finds it as soon as progressWindow() has made it.
    Seam<ImportProgress>::install(&sharedProgress_);
    // The library side's Import button opens the Import window.
    if (ZuButtonMod::ZuButton* button = window.addsong())
        connect(button, &ZuButtonMod::ZuButton::MouseUp, this, [this] { importCommand(); });
    // File > Import opens it too.
    Menu::instance().commands().addWindowHandler(&window, QStringLiteral("FileImport"), [this] {
        importCommand();
        return false;
    });
}

// Each seam is cleared only while it still points here, so that an object installed there since
// keeps its place.
FormImport::~FormImport() {
    if (&Seam<DropImportOptions>::get() == this) Seam<DropImportOptions>::install(nullptr);
    if (&Seam<ImportProgress>::get() == &sharedProgress_) Seam<ImportProgress>::install(nullptr);
}

bool FormImport::SharedProgress::ImportInProgress() {
    return window_ && window_->ImportInProgress();
}

void FormImport::SharedProgress::hideme() {
    if (window_) window_->hideme();
}

void FormImport::SharedProgress::updateProgressMax(int maximum) {
    if (window_) window_->updateProgressMax(maximum);
}

void FormImport::SharedProgress::updateProgress(int value) {
    if (window_) window_->updateProgress(value);
}

ImportProgressWindow& FormImport::progressWindow() {
    if (!progress_) progress_ = std::make_unique<ImportProgressWindow>();
    return *progress_;
}

// The first call binds the window to zuData(), so importCommand() and showDragnDropOptions() test
// hasZuData() before they come here.
ImportWindow& FormImport::importWindow() {
    if (!importWindow_) {
        importWindow_ = std::make_unique<ImportWindow>(
            zuDbMod::zuData(),
            [this](autoimport::ImportRequest request, autoimport::FolderImportRun::Done done) {
                AutoImport(std::move(request), std::move(done));
            },
            &w_);
        importWindow_->setImportMusicLibrary([this] { ImportiTunesLibPreflight(); });
    }
    return *importWindow_;
}

autoimport::FolderImportRun& FormImport::run() {
    if (!run_) run_ = std::make_unique<autoimport::FolderImportRun>(zuDbMod::zuData(), *this, this);
    return *run_;
}

autoimport::MusicLibraryImportRun& FormImport::musicLibraryRun() {
    if (!musicRun_)
        musicRun_ =
            std::make_unique<autoimport::MusicLibraryImportRun>(zuDbMod::zuData(), *this, this);
    return *musicRun_;
}

void FormImport::ImportiTunesLibPreflight() {
    catchAll("Import.ImportiTunesLibPreflight", [&] {
        if (importWindow_) importWindow_->hide();
        // True means the load has taken the import over as its continuation, false that nothing
        // was loaded and the callback was dropped. So the import starts from one of the two
        // places, never from both.
        if (!loadStaleNativeLibrary([this] { ImportiTunesLib(); })) ImportiTunesLib();
    });
}

bool FormImport::loadStaleNativeLibrary(std::function<void()> then) {
    if (!iTunesLibrary::UseNativeiTunesLibraryAPI(false) || !iTunesLibrary::libraryOutdated())
        return false;
    // A stale native library is loaded on a worker first; Cancel drops that load.
    ImportProgressWindow& progress = progressWindow();
    progress.updateProgressTask(TR::TRScanningiTunes_ell());
    progress.updateProgressMax(0);
    progress.showme();
    iTunesLibrary::startNativeLoad(std::move(then));
    watchNativeLoadCancel();
    return true;
}

// Looks for a pressed Cancel every 50 ms while the worker loads. The poll ends itself once the
// load has stopped running or once Cancel has been handled; it uses deleteLater() because it is
// then still inside the timer's own signal.
void FormImport::watchNativeLoadCancel() {
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        catchAll("importProgress.waitcancel.MouseUp", [&] {
            // Tested before Cancel, so that a press arriving after the load has ended neither
            // cancels nor hides anything here.
            if (!iTunesLibrary::nativeLoadRunning()) {
                poll->deleteLater();
                return;
            }
            if (!progressWindow().cancelPressed()) return;
            iTunesLibrary::cancelNativeLoad();
            progressWindow().hideme();
            poll->deleteLater();
        });
    });
    poll->start(50);
}

void FormImport::ImportiTunesLib() {
    catchAll("Import.ImportiTunesLib", [&] {
        if (!zuDbMod::hasZuData()) return;
        if (importWindow_) importWindow_->hide();
        // Files that moved are relinked first, so that the import does not add them again.
        zuDbMod::zuData().refreshDatabaseQuickScan(false);
        musicLibraryRun().importNewTracks(
            [this](const autoimport::MusicLibraryImportRun::Result& r) {
                // The count is announced unless the shared choices or the result suppress dialogs,
                // or the import failed. An import that added 0 tracks is announced too.
                autoimport::ImportChoices& choices = autoimport::Import();
                // The sharing hint belongs to systems older than the one the program
                // declares: nothing new is said in the shared alert as well.
                if (!choices.suppressDialogs && !r.suppressDialogs && !r.failed)
                    alert(autoimport::addedMessage(r.added));
                // The suppression lasts for one import: it is cleared whatever the result was, so
                // the next one speaks again unless it is set anew.
                choices.suppressDialogs = false;
            });
    });
}

void FormImport::importCommand() {
    catchAll("form1.addsong_click", [&] {
        if (!zuDbMod::hasZuData()) return;
        // A refusal ends the command; nothing here takes it up again after a login.
        if (!Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin()) return;
        importWindow().dialog();
    });
}

void FormImport::AutoImport(autoimport::ImportRequest request,
                            autoimport::FolderImportRun::Done done) {
    // Without library data the request is dropped and `done` is not called.
    if (!zuDbMod::hasZuData()) return;
    run().AutoImport(std::move(request), std::move(done));
}

bool FormImport::showDragnDropOptions(QString& category) {
    if (!zuDbMod::hasZuData()) return false;
    return importWindow().showDragnDropOptions(category);
}

void FormImport::hideImportWindows() {
    // Tests the pointer rather than calling importWindow(), which would make the window just to
    // hide it.
    if (!importWindow_) return;
    importWindow_->options().hide();
    importWindow_->hide();
}

autoimport::ImportProgress& FormImport::progress() { return progressWindow(); }

void FormImport::alert(const QString& message) {
    Seam<encodedecode::AlertService>::get().dialog(message);
}

// The files the import could not take: the report's text, read from the top, faded in.
void FormImport::showReport(const QString& text) {
    report1& window = report1::instance();
    window.hide();
    window.tbox()->clear();
    window.appendText(text);
    window.tbox()->moveCursor(QTextCursor::Start);
    window.fadeIn();
    // Set again after fadeIn(), so that the report is read from its top even if showing the window
    // moved the cursor.
    window.tbox()->moveCursor(QTextCursor::Start);
}

void FormImport::hideReport() { report1::instance().hide(); }

// A run starts with the window hidden and empty: no earlier text comes back with its report.
void FormImport::clearReport() {
    report1& window = report1::instance();
    window.hide();
    window.tbox()->clear();
}

// While held, `vidshow` is 2, the same value as the always-off mode. The release does not restore
// a remembered value but reads the menu's marks, so a mode chosen during the import takes effect.
// With VideoAlwaysOn marked, for example, it goes from 2 to 1 and the window is shown at once;
// with none of the three marked it stays at 2.
void FormImport::holdVideoWindowClosed(bool held) {
    AVEngine& engine = avengine::host();
    if (held) {
        engine.vidshow = 2;
        return;
    }
    // The video modes' own marks: the menu items take them only when the menu is shown.
    const auto checked = [](const char* name) {
        return formvideomenu::checked(QString::fromLatin1(name));
    };
    if (checked("VideoOnWithVideoTrack")) {
        engine.vidshow = 3;
    } else if (checked("VideoAlwaysOn")) {
        engine.vidshow = 1;
        engine.showMe();
    } else if (checked("VideoAlwaysOff")) {
        engine.vidshow = 2;
    }
}
