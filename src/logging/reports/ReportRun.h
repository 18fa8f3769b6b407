#pragma once
// One report written on a worker thread: the rows are a snapshot taken at the start, the
// file is replaced in one step at the end, and a cancel stops the worker before anything is
// written, so a cancelled report leaves no file and an existing one as it was. `finished`
// comes on the owner's (main) thread; destroying the run cancels it and waits for the worker.
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>
#include <vector>

#include "logging/logwindow/LogRow.h"
#include "logging/reports/ReportWriter.h"

namespace reports {

class ReportRun final : public QObject {
    Q_OBJECT
  public:
    ReportRun(std::vector<logwindow::LogRow> rows, ReportOptions options, ReportContext context,
              QString path, QObject* parent = nullptr);
    ~ReportRun() override;
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    void start();
    void cancel() { cancel_.store(true); }
    bool running() const { return running_; }
    // Read after `finished`: a syndicated report's last program (see writeReport).
    const QStringList& lastProgram() const { return lastProgram_; }

  signals:
    // saved: the file is written; canceled: stopped before it was; otherwise `error` says why.
    void finished(bool saved, bool canceled, const QString& error);

  private:
    void work();
    void done(bool saved, const QString& error);

    std::vector<logwindow::LogRow> rows_;
    ReportOptions options_;
    ReportContext context_;
    QString path_;
    QStringList lastProgram_;  // written by the worker before it posts its end
    std::atomic<bool> cancel_{false};
    bool running_ = false;
    std::thread worker_;
};

}  // namespace reports
