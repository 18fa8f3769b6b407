#pragma once
// The Scheduler page's controls: the library's categories beside the playlist schedule, the
// buttons that open, save, run and extend the schedule, loop or auto-load at its end, and
// the labels over the lists and under the schedule. The schedule has one window: the page's
// buttons open it and act there as its own buttons do.
#include <QObject>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace prefs {

class PreferencePage;

class SchedulerPage final : public QObject {
  public:
    explicit SchedulerPage(PreferencePage& page);

    QTreeWidget* categories() const { return categories_; }
    QTreeWidget* schedule() const { return schedule_; }
    QPushButton* CategorySettingsButt() const { return categorySettings_; }
    QCheckBox* LoopPlaylist() const { return loop_; }
    QCheckBox* autoloadenable() const { return autoload_; }
    QPushButton* autoloadplaylistSet() const { return autoloadSet_; }
    QPushButton* ScheduleNow() const { return scheduleNow_; }
    QPushButton* openSchedule() const { return open_; }
    QPushButton* saveSchedule() const { return save_; }
    QPushButton* schedulerNew() const { return new_; }
    QPushButton* AddURL() const { return addUrl_; }
    QPushButton* AddTrack() const { return addTrack_; }
    QPushButton* AddBreak() const { return addBreak_; }
    QLabel* ScheduleHeading() const { return heading_; }
    QLabel* Approxlength() const { return length_; }
    QLabel* autoloadplaylistdisplay() const { return autoloadDisplay_; }

    // A fixed sample schedule in the two lists and the length label, for pictures of the
    // page: shown only, nothing is saved and the scheduler's own schedule is untouched.
    void showSampleRows();

  private:
    void connectToSchedulerWindow();

    QTreeWidget* categories_ = nullptr;
    QTreeWidget* schedule_ = nullptr;
    QPushButton* categorySettings_ = nullptr;
    QCheckBox* loop_ = nullptr;
    QCheckBox* autoload_ = nullptr;
    QPushButton* autoloadSet_ = nullptr;
    QPushButton* scheduleNow_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* addUrl_ = nullptr;
    QPushButton* addTrack_ = nullptr;
    QPushButton* addBreak_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* length_ = nullptr;
    QLabel* autoloadDisplay_ = nullptr;
};

}  // namespace prefs
