#pragma once
// The log window: a floating window over the main window that lists one day's play log or
// a range of days, with the day-start popup of the single-day view, the Save As button that
// writes a report of the listed rows (options first, then the file, written on a worker),
// Open as Playlist (Add to Playlist while Alt is held) and Open Log... Closing it, File >
// Close Window, OK, Return, Enter, Escape and Ctrl+. fade it out. Its frame and column
// widths are kept in the settings.
// Main thread only.
#include <QDateTime>
#include <QHash>
#include <QWidget>
#include <memory>

#include "controls/AnchorLayout.h"
#include "logging/logwindow/LogListView.h"
#include "logging/logwindow/LogRow.h"
#include "logging/reports/ReportOptions.h"

class QComboBox;
class QLabel;
class ZuPushButton;
class QTableView;
class QMouseEvent;
class QTimer;

namespace reports {
class LogSaveDialog;
class ReportRun;
}  // namespace reports

namespace logwindow {

class LogListModel;

class LogRangeDialog;

class log1 final : public QWidget {
    Q_OBJECT
  public:
    explicit log1(QWidget* parent = nullptr);
    ~log1() override;

    // The recent view: the newest plays of today (and of yesterday before 04:00), newest
    // first; the popup is rebuilt with the newest logs of the Logs folder.
    void displaylog();
    // The popup's fixed rows ("Recently Played", "Open Log...", "Open Range...", "-") and the
    // newest logs of the Logs folder.
    void buildLogMenu();

    // Reads `file` as the main log (empty: the last one read again) with the day-start
    // hour of the popup.
    void openLog(const QString& file);
    // Lists every dated line between the two moments (both inclusive).
    void openRange(const QDateTime& start, const QDateTime& end);
    // Starts writing a report of the listed rows to `path` with the current report options
    // on a worker, with the wait window and its Cancel; false when one is running already.
    // A failure is shown, never passed over.
    bool saveReportTo(const QString& path);
    bool reportRunning() const;
    // The report options window, made on first use and kept for the run.
    reports::LogSaveDialog& saveDialog();

    // Open as Playlist: the listed rows replace the program's playlist, or are added to it
    // when the button reads "Add to Playlist".
    void OpenAsPlaylistButt_MouseUp();
    // Open Log...: any log file of the Logs folder or its archive, chosen in the log chooser.
    void OpenLogButt_MouseUp();
    // Twice a second while shown: the button's caption follows the Alt key.
    void optionCheck_Action();
    // The selected row's track becomes the main window's current record.
    void setCurrentSelectedRecord();
    // The Date and Time columns as wide as a sample date and time in the list's font.
    void FixDateTimeWidth();
    // The frame and the column widths into the settings (when the program quits).
    void saveFrameAndWidths();

    void setReportOptions(const reports::ReportOptions& options) { reportOptions_ = options; }
    const reports::ReportOptions& reportOptions() const { return reportOptions_; }
    QString suggestedReportName() const;

    LogListModel* model() const { return model_; }
    LogListView* logbox() const { return logbox_; }
    QComboBox* dayStart() const { return dayStart_; }
    QComboBox* logname() const { return logname_; }
    ZuPushButton* saveAsButton() const { return saveAsButt_; }
    ZuPushButton* openAsPlaylistButton() const { return openAsPlaylistButt_; }
    ZuPushButton* okButton() const { return okButt_; }
    ZuPushButton* openLogButton() const { return openLogButt_; }
    QTimer* optionCheck() const { return optionCheck_; }
    QLabel* dayStartLabel() const { return staticText1_; }
    const QString& lastFile() const { return lastFile_; }

  signals:
    // A report run ended: written, or cancelled or failed (already shown).
    void reportFinished(bool saved);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The grave accent key held down now: typed keys are sound-effect hot keys.
    static bool graveHeld();
    void buildControls();
    void showRows(std::vector<LogRow> rows, bool singleDay);
    void selectEntry(const QString& text);
    void fitLognameToEntry();
    void lognameChanged(int index);
    void openRangeAction();
    void dayStartChanged(int index);
    void saveAsClicked();
    void showReadError(const QString& message);
    void restoreColumnWidths();
    void hideWindow();
    void reportEnded(bool saved, bool canceled, const QString& error);
    void showTrackMenu(const QPoint& at);
    std::int64_t rowRecord(int row) const;

    LogListModel* model_ = nullptr;
    LogListView* logbox_ = nullptr;
    QComboBox* logname_ = nullptr;
    QComboBox* dayStart_ = nullptr;
    QLabel* staticText1_ = nullptr;
    ZuPushButton* saveAsButt_ = nullptr;
    ZuPushButton* openAsPlaylistButt_ = nullptr;
    ZuPushButton* okButt_ = nullptr;
    ZuPushButton* openLogButt_ = nullptr;
    AnchorLayout anchors_;
    std::optional<QDateTime> lastCheck_;  // the log files' last housekeeping
    QTimer* optionCheck_ = nullptr;
    QTimer* cancelCheck_ = nullptr;  // the wait window's Cancel while a report runs
    reports::LogSaveDialog* saveDialog_ = nullptr;
    std::unique_ptr<reports::ReportRun> reportRun_;
    QString lastFile_;
    LogRangeDialog* rangeSheet_ = nullptr;
    bool logNameNoChangeEvent_ = false;
    int previousEntry_ = 0;
    QHash<QString, QString> rememberFiles_;                           // added entry -> log file
    QHash<QString, std::pair<QDateTime, QDateTime>> rememberRanges_;  // added entry -> range
    std::optional<QDate> rangeFirst_, rangeLast_;
    reports::ReportOptions reportOptions_;
};

}  // namespace logwindow
