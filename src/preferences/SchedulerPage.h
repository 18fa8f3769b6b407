#pragma once
// The Scheduler page's controls: the library's categories beside the playlist schedule, the
// buttons that open, save, run and extend the schedule, loop or auto-load at its end, and
// the labels over the lists and under the schedule. The controls are the one schedule's own
// (its page of controls and handlers, which the main window's scheduler makes): the page
// holds them at its places as soon as there is a schedule, and until then shows stand-ins
// of the same look.
#include <QObject>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class SchedulerPage;

namespace prefs {

class PreferencePage;

class SchedulerPage final : public QObject {
  public:
    explicit SchedulerPage(PreferencePage& page);

    // Takes in the one schedule's controls once there is a schedule (at once when there is);
    // true while they are held.
    bool holdTheSchedule();
    // The schedule held, or null.
    ::SchedulerPage* heldSchedule() const { return held_; }
    // The page is shown: the category list refilled, and the first time the last schedule
    // opened.
    void pageShown();
    // The two lists show their heading rows, or not.
    void showHeadings(bool shown);
    bool headingsShown() const;

    QAbstractItemView* categories() const { return categories_; }
    QAbstractItemView* schedule() const { return schedule_; }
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    PreferencePage& page_;
    ::SchedulerPage* held_ = nullptr;
    QAbstractItemView* categories_ = nullptr;
    QAbstractItemView* schedule_ = nullptr;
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
