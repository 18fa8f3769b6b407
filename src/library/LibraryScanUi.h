#pragma once
// What the library scans show and ask beyond the shared wait window and alert of
// core/UiServices.h and the library's progress and window seams (wait window text, main-loop tick):
// the import progress window, the wait window's Cancel and height, the missing-files report, the
// question before a long full scan, the application's nested-loop flag and the main window's
// pending playlist name. The windows install an implementation at start-up through
// `Seam<libraryscan::ScanUi>`; until then the default answers as a run without windows
// should (nothing visible, nothing cancelled, the question answered with its default
// button). Main thread only.
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Seam.h"

namespace libraryscan {

class ScanUi {
  public:
    virtual ~ScanUi();

    // App.doEventsLoopRunning: a nested event loop of the application object runs.
    virtual bool doEventsLoopRunning() = 0;

    // The shared import progress window `importProgress`.
    virtual bool importProgressVisible() = 0;
    virtual void importProgressShowme() = 0;
    virtual void importProgressUpdateTask(const QString& task) = 0;
    virtual void importProgressUpdateDetails(const QString& detail1, const QString& detail2) = 0;
    virtual void importProgressUpdateMax(int maximum) = 0;
    virtual void importProgressUpdate(int value) = 0;
    virtual bool importProgressCancelPressed() = 0;

    // The shared wait window `wait1` beyond showing, hiding and its text. With letEventsRun
    // the window first takes the Cancel clicks that are waiting (never a nested event loop).
    virtual bool waitCancelPressed(bool letEventsRun) = 0;
    virtual void waitSetHeight(int height) = 0;

    // report2.showReport: the missing-files report, one row per record; hides the wait
    // window. The default writes the count to the program's log.
    virtual void showMissingReport(const std::vector<std::int64_t>& records) = 0;

    // The note dialog before a foreground full scan of a very large library, modal over the
    // import progress window with App.secondaryModalVisible set while it shows; true when
    // the action button (okCaption) was pressed. The default presses it.
    virtual bool confirmFullScan(const QString& message, const QString& explanation,
                                 const QString& okCaption, const QString& skipCaption) = 0;

    // form1.loadnext: the saved playlist to load when the current one runs out. The default
    // keeps the name itself.
    virtual QString loadnext() = 0;
    virtual void loadnext(const QString& name) = 0;
};

// As a run without windows: nothing visible, nothing cancelled, the full-scan question
// answered with its action button, the missing count written to the program's log and the
// pending playlist name kept here.
class ScanUiDefaults : public ScanUi {
  public:
    bool doEventsLoopRunning() override { return false; }
    bool importProgressVisible() override { return false; }
    void importProgressShowme() override {}
    void importProgressUpdateTask(const QString&) override {}
    void importProgressUpdateDetails(const QString&, const QString&) override {}
    void importProgressUpdateMax(int) override {}
    void importProgressUpdate(int) override {}
    bool importProgressCancelPressed() override { return false; }
    bool waitCancelPressed(bool) override { return false; }
    void waitSetHeight(int) override {}
    void showMissingReport(const std::vector<std::int64_t>& records) override;
    bool confirmFullScan(const QString&, const QString&, const QString&, const QString&) override {
        return true;
    }
    QString loadnext() override { return loadnext_; }
    void loadnext(const QString& name) override { loadnext_ = name; }

  private:
    QString loadnext_;
};

}  // namespace libraryscan

template <>
struct SeamDefault<libraryscan::ScanUi> {
    using type = libraryscan::ScanUiDefaults;
};
