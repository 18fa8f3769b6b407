#pragma once
// The log window: a floating window over the main window that lists one day's play log or
// a range of days, with the day-start popup of the single-day view and the Save As button
// that writes a report of the listed rows. Closing it hides it. Main thread only.
#include <QDateTime>
#include <QHash>
#include <QWidget>

#include "logging/logwindow/LogRow.h"
#include "logging/reports/ReportOptions.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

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
    // Writes a report of the listed rows to `path` with the current report options; a
    // failure is shown, never passed over.
    bool saveReportTo(const QString& path);

    void setReportOptions(const reports::ReportOptions& options) { reportOptions_ = options; }
    const reports::ReportOptions& reportOptions() const { return reportOptions_; }
    QString suggestedReportName() const;

    LogListModel* model() const { return model_; }
    QTableView* logbox() const { return logbox_; }
    QComboBox* dayStart() const { return dayStart_; }
    QComboBox* logname() const { return logname_; }
    QPushButton* saveAsButton() const { return saveAsButt_; }
    QLabel* dayStartLabel() const { return staticText1_; }
    const QString& lastFile() const { return lastFile_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void showRows(std::vector<LogRow> rows, bool singleDay);
    void selectEntry(const QString& text);
    void lognameChanged(int index);
    void openLogAction();
    void openRangeAction();
    void dayStartChanged(int index);
    void saveAsClicked();
    void showReadError(const QString& file, const QString& error);

    LogListModel* model_ = nullptr;
    QTableView* logbox_ = nullptr;
    QComboBox* logname_ = nullptr;
    QComboBox* dayStart_ = nullptr;
    QLabel* staticText1_ = nullptr;
    QPushButton* saveAsButt_ = nullptr;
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
