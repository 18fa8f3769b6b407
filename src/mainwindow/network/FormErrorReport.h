#pragma once
// The problem report as the program serves it: the main window's figures for the report,
// and the post through the transfers on a worker thread, so the window never waits on the
// network. Installed by the program for its run.
#include <functional>

#include "logging/ErrorReportHost.h"

class form1;

class FormErrorReport final : public errorreport::ErrorReportHost {
  public:
    explicit FormErrorReport(std::function<form1*()> window);
    ~FormErrorReport() override;

    errorreport::WindowFigures windowFigures() override;
    void post(const QString& url, const QByteArray& formBody) override;
    // Waits for posts still running (the program's end, tests).
    void waitForPosts();

  private:
    std::function<form1*()> window_;
};
