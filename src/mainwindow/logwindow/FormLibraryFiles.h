#pragma once
// The main window's library export and import: File > "Export Library as Text..."
// ("FileExportLibrary") writes the library export file the operator names, and File >
// "Import Library as Text..." ("FileImportLibrary") replaces the library with such a file
// after a warning, then refreshes the panes, cues the idle deck again and empties the
// playlist and the requests. Both pass the administration gate first. Each runs a slice at a
// time with the main loop running between slices (the import reads and checks the file on a
// worker first), the wait window up meanwhile; one at a time. Made once as a child of the
// window by `attach`. Main thread.
#include <QHash>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "library/LibraryImportRun.h"

class form1;
class LibraryExportRun;
class QSaveFile;
template <typename T>
class QFutureWatcher;

class FormLibraryFiles final : public QObject {
    Q_OBJECT

  public:
    static FormLibraryFiles& attach(form1& window);
    ~FormLibraryFiles() override;
    // Starts the export or the import of a file already chosen; false with a message when
    // the file cannot be made or opened, false with the error reported when a hot key names
    // no record (the export makes no file then), and false while one runs. `finished` tells
    // the end.
    bool exportTo(const QString& path);
    bool importFrom(const QString& path);
    bool busy() const;
    // The menu commands past the administration gate: question and file dialogs, then the
    // above.
    void exportLibrary();
    void importLibrary();

  signals:
    // The run is over: true when the file was written, or the library replaced.
    void finished(bool ok);

  private:
    explicit FormLibraryFiles(form1& window);
    void nextSlice(void (FormLibraryFiles::*slice)());
    void exportSlice();
    void fileRead(LibraryImportRun::Rows rows);
    void importSlice();
    void finishImport();
    void showProgress(const QString& text);
    void end(bool ok);
    static void markAsUtf8Text(const QString& path);

    form1& w_;
    std::unique_ptr<LibraryExportRun> export_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QFutureWatcher<LibraryImportRun::Rows>> reading_;
    std::unique_ptr<LibraryImportRun> import_;
    QHash<QString, std::int64_t> hotkeys_;
    QString progress_;
};
