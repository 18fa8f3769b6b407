#include "mainwindow/import/FormImport.h"

#include <QPlainTextEdit>

#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/ImportOptionsWindow.h"
#include "mainwindow/import/ImportProgressWindow.h"
#include "mainwindow/import/ImportState.h"
#include "mainwindow/import/ImportWindow.h"
#include "platform/Seam.h"

FormImport& FormImport::attach(form1& window) {
    FormImport* found = of(window);
    return found ? *found : *new FormImport(window);
}

FormImport* FormImport::of(const form1& window) {
    return window.findChild<FormImport*>(QString(), Qt::FindDirectChildrenOnly);
}

FormImport::FormImport(form1& window)
    : QObject(&window),
      w_(window),
      dropOptionsSeam_(std::make_unique<ScopedSeam<DropImportOptions>>(this)) {
    // The library side's Import button opens the Import window.
    if (ZuButtonMod::ZuButton* button = window.addsong())
        connect(button, &ZuButtonMod::ZuButton::MouseUp, this, [this] { importCommand(); });
    // File > Import opens it too.
    Menu::instance().commands().addWindowHandler(&window, QStringLiteral("FileImport"), [this] {
        importCommand();
        return false;
    });
}

FormImport::~FormImport() = default;

ImportProgressWindow& FormImport::progressWindow() {
    if (!progress_) progress_ = std::make_unique<ImportProgressWindow>();
    return *progress_;
}

ImportWindow& FormImport::importWindow() {
    if (!importWindow_) {
        importWindow_ = std::make_unique<ImportWindow>(
            zuDbMod::zuData(),
            [this](autoimport::ImportRequest request) { AutoImport(std::move(request)); }, &w_);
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
        // A stale native library would be loaded on a thread first; this platform has none.
        ImportiTunesLib();
    });
}

void FormImport::ImportiTunesLib() {
    catchAll("Import.ImportiTunesLib", [&] {
        if (!zuDbMod::hasZuData()) return;
        if (importWindow_) importWindow_->hide();
        musicLibraryRun().importNewTracks(
            [this](const autoimport::MusicLibraryImportRun::Result& r) {
                autoimport::ImportChoices& choices = autoimport::Import();
                if (!choices.suppressDialogs && !r.suppressDialogs && !r.failed)
                    alert(autoimport::addedMessage(r.added));
                choices.suppressDialogs = false;
            });
    });
}

void FormImport::importCommand() {
    catchAll("form1.importCommand", [&] {
        if (!zuDbMod::hasZuData()) return;
        if (!Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin()) return;
        importWindow().dialog();
    });
}

void FormImport::AutoImport(autoimport::ImportRequest request,
                            autoimport::FolderImportRun::Done done) {
    if (!zuDbMod::hasZuData()) return;
    run().AutoImport(std::move(request), std::move(done));
}

bool FormImport::showDragnDropOptions(QString& category) {
    if (!zuDbMod::hasZuData()) return false;
    return importWindow().showDragnDropOptions(category);
}

void FormImport::hideImportWindows() {
    if (!importWindow_) return;
    importWindow_->options().hide();
    importWindow_->hide();
}

autoimport::ImportProgress& FormImport::progress() { return progressWindow(); }

void FormImport::alert(const QString& message) {
    Seam<encodedecode::AlertService>::get().dialog(message);
}

void FormImport::showReport(const QString& text) {
    report1& window = report1::instance();
    window.hide();
    window.tbox()->clear();
    window.displayline(text);
}

void FormImport::hideReport() { report1::instance().hide(); }
