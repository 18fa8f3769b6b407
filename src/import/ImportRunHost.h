#pragma once
// What an import run shows: the shared progress window, the closing message and the report
// of the files it could not import. The program's windows serve it; tests give a double.
// Main thread.
#include <QString>

namespace autoimport {

// The shared import progress window: a task line, two detail lines, a bar whose maximum 0
// shows a busy animation, and a Cancel button that stays pressed until the next `showme`.
class ImportProgress {
  public:
    virtual ~ImportProgress() = default;
    virtual void showme() = 0;
    virtual void hideme() = 0;
    virtual void updateProgressTask(const QString& task) = 0;
    virtual void updateProgressDetails(const QString& detail1, const QString& detail2) = 0;
    virtual void updateProgressMax(int maximum) = 0;
    virtual void updateProgress(int value) = 0;
    virtual bool cancelPressed() = 0;
};

class ImportRunHost {
  public:
    virtual ~ImportRunHost() = default;
    virtual ImportProgress& progress() = 0;
    // The closing message in the shared alert.
    virtual void alert(const QString& message) = 0;
    // The report window: shown with the text, or hidden when the run wrote nothing; hidden
    // and emptied as a run starts, so an earlier text does not come back with its report.
    virtual void showReport(const QString& text) = 0;
    virtual void hideReport() = 0;
    virtual void clearReport() { hideReport(); }
    // The video window kept closed while a run goes (true), then put back in the mode the
    // Video menu shows (false).
    virtual void holdVideoWindowClosed(bool held) { (void)held; }
};

}  // namespace autoimport
