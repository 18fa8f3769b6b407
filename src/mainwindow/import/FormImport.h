#pragma once
// The import windows of the main window: the Import window, its options, the shared progress
// window and the one folder import run they start. Made once as a child of the window by
// `attach`; it serves the dropped-file import as its options dialog (installed while it
// lives). Main thread.
#include <QObject>
#include <functional>
#include <memory>

#include "import/DroppedFileImport.h"
#include "import/FolderImportRun.h"
#include "import/ImportRunHost.h"
#include "import/MusicLibraryImportRun.h"
#include "tools/ImportProgress.h"

class form1;
class ImportProgressWindow;
class ImportWindow;

class FormImport final : public QObject,
                         public DropImportOptions,
                         public autoimport::ImportRunHost {
    Q_OBJECT

  public:
    static FormImport& attach(form1& window);
    static FormImport* of(const form1& window);
    ~FormImport() override;

    // The main window's import command: the Import window, then the chosen source's import.
    void importCommand();
    // Starts a folder import (queued behind a run that is going).
    void AutoImport(autoimport::ImportRequest request, autoimport::FolderImportRun::Done done = {});

    // The Import window's Music Library source: the new tracks of the music library, then
    // how many were added (ImportiTunesLibPreflight loads a stale native library on a worker
    // first; there is none on this platform, so it imports at once).
    void ImportiTunesLibPreflight();
    void ImportiTunesLib();
    // Where the native library must be loaded (again) first, loads it on a worker behind the
    // progress window and runs `then` once it has loaded; false when no load was needed
    // (`then` is not run).
    bool loadStaleNativeLibrary(std::function<void()> then);
    autoimport::MusicLibraryImportRun& musicLibraryRun();

    ImportWindow& importWindow();
    ImportProgressWindow& progressWindow();

    // DropImportOptions
    bool showDragnDropOptions(QString& category) override;
    void hideImportWindows() override;

    // ImportRunHost
    autoimport::ImportProgress& progress() override;
    void alert(const QString& message) override;
    void showReport(const QString& text) override;
    void hideReport() override;
    void clearReport() override;
    void holdVideoWindowClosed(bool held) override;

  private:
    // The progress window as the wait window hands an import's percentages to it
    // (installed while this lives); before the window is made no import is in progress.
    class SharedProgress final : public ImportProgress {
      public:
        explicit SharedProgress(const std::unique_ptr<ImportProgressWindow>& window)
            : window_(window) {}
        bool ImportInProgress() override;
        void hideme() override;
        void updateProgressMax(int maximum) override;
        void updateProgress(int value) override;

      private:
        const std::unique_ptr<ImportProgressWindow>& window_;
    };

    explicit FormImport(form1& window);
    autoimport::FolderImportRun& run();
    void watchNativeLoadCancel();

    form1& w_;
    std::unique_ptr<ImportProgressWindow> progress_;
    std::unique_ptr<ImportWindow> importWindow_;
    std::unique_ptr<autoimport::FolderImportRun> run_;
    std::unique_ptr<autoimport::MusicLibraryImportRun> musicRun_;
    SharedProgress sharedProgress_{progress_};
};
