#pragma once
// The main window's library export and import: File > "Export Library as Text..."
// ("FileExportLibrary") writes the library export file the operator names, and File >
// "Import Library as Text..." ("FileImportLibrary") replaces the library with such a file
// after a warning, then refreshes the panes and empties the playlist and the requests. Both
// pass the administration gate first. Made once as a child of the window by `attach`.
// Main thread.
#include <QObject>

class form1;

class FormLibraryFiles final : public QObject {
    Q_OBJECT

  public:
    static FormLibraryFiles& attach(form1& window);
    // The whole export or import of a file already chosen; false with a message when the
    // file cannot be written or is refused.
    bool exportTo(const QString& path);
    bool importFrom(const QString& path);
    // The menu commands: gate, question and file dialogs, then the above.
    void exportLibrary();
    void importLibrary();

  private:
    explicit FormLibraryFiles(form1& window);
    form1& w_;
};
