#pragma once
// The scheduler's own window: the Scheduler page, opened from the Playlist menu's
// "Scheduler..." and kept for the whole run. Closing it offers to save unsaved changes and
// then only hides it, so the schedule lives on.
#include <QWidget>

class SchedulerHost;
class SchedulerPage;

class SchedulerWindow final : public QWidget {
  public:
    explicit SchedulerWindow(SchedulerHost& host, QWidget* parent = nullptr);
    SchedulerPage& page() const { return *page_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window as its close box does (asking to save unsaved changes).
    void keyPressEvent(QKeyEvent* event) override;

  private:
    SchedulerPage* page_;
};
