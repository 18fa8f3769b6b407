#pragma once
// The dropped-file import: files handed to the main window outside the playlist (dropped on
// the window, opened from the file manager, dropped on a deck) wait in the window's queue;
// each feeder restarts the 200 ms countdown, and its end imports the whole queue into the
// library in one batch after the operator confirmed the drop-import options. Files handed
// over while a batch is asked for or runs wait without a question; the batch's end starts
// the countdown for them, and the next batch asks. The batch fills the library only; it adds
// nothing to the playlist. Main thread.
#include <QFileInfo>
#include <QList>
#include <QString>
#include <memory>

#include "import/FileImportRun.h"
#include "platform/Seam.h"

// The import window in its drop layout, installed by the main window's import windows.
class DropImportOptions {
  public:
    virtual ~DropImportOptions() = default;
    // Asks the category for the dropped files; false when the operator cancelled.
    virtual bool showDragnDropOptions(QString& category) = 0;
    // The import and import options windows out of the way.
    virtual void hideImportWindows() = 0;
};

// No import windows: nothing is asked, the drop is confirmed without a category. Also the
// base of options that only answer the question.
class DropImportOptionsDefaults : public DropImportOptions {
  public:
    bool showDragnDropOptions(QString& category) override {
        category.clear();
        return true;
    }
    void hideImportWindows() override {}
};
template <>
struct SeamDefault<DropImportOptions> {
    using type = DropImportOptionsDefaults;
};

class DropImportHost {
  public:
    virtual ~DropImportHost() = default;
    virtual bool adminGate() = 0;         // isAdminModeElseShowLogin
    virtual void restartCountdown() = 0;  // DropImportTimer.Reset
    // The summary alert after the batch, and the files it could not import.
    virtual void showSummary(const QString& text) = 0;
    virtual void reportFailed(const QStringList& names) = 0;
    // The shared progress window, with its Cancel, that the batch shows while it counts and
    // reads the files; none: the batch runs unseen.
    virtual autoimport::ImportProgress* importProgress() = 0;
};

class DroppedFileImport {
  public:
    DroppedFileImport(DropImportHost& host, QList<QFileInfo>& queue);
    ~DroppedFileImport();

    // A feeder's two steps: append to the queue, restart the countdown.
    void queueFiles(const QList<QFileInfo>& files);
    // DropImportTimer.Action. Errors are reported as "form1.DropImportTimer.Action", leave the
    // queue as it was and end the batch.
    void DropImportTimer_Action();
    // A batch is counting or importing, or its summary waits for an answer.
    bool processing() const { return processing_; }

  private:
    void startBatch();
    void finish(const FileImportRun::Result& result);

    DropImportHost& host_;
    QList<QFileInfo>& queue_;
    bool asking_ = false;  // the lock or the drop-import options are being asked
    bool processing_ = false;
    std::unique_ptr<FileImportRun> run_;
};
