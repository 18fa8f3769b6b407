#pragma once
// The Scheduler page: the playlist schedule being edited (its rows, its end-of-schedule
// choice, its title and unsaved state), the category palette beside it, and the buttons
// that open, save, start over, add rows and turn the schedule into the playing playlist.
//
// The document lives here for the program's whole run; closing the window only hides it,
// after offering to save changes. Everything runs on the main thread; each handler runs
// inside the catch-all under its own name.
#include <QWidget>

#include "events/scheduler/SchedulerHost.h"
#include "library/schedule/ScheduleCategories.h"
#include "library/schedule/ScheduleEndOptions.h"

class QCheckBox;
class QLabel;
class QMimeData;
class QPushButton;
class ScheduleListModel;
class ScheduleListView;
class SchedulerCategoryModel;
class SchedulerCategoryView;

class SchedulerPage final : public QWidget {
  public:
    using Index = SchedulerHost::Index;

    explicit SchedulerPage(SchedulerHost& host, QWidget* parent = nullptr);
    ~SchedulerPage() override;

    // ---- The document: file, title, unsaved changes ----
    // Writes the schedule to `path`; true when it could not (the operator was told).
    bool saveScheduleFile(const QString& path);
    // "*dialog" asks for the file; otherwise a file name of the "Playlists" folder.
    void scheduleOpen(const QString& name);
    // Offers to save unsaved changes; true means the caller abandons what it was doing.
    bool saveChanges();
    void setDirty(bool dirty);
    bool isDirty() const { return isDirty_; }
    void setScheduleTitle(const QString& title);
    const QString& scheduleTitle() const { return scheduleTitle_; }
    void openSchedule_Action();
    void saveSchedule_Action();
    void schedulerNew_Action();
    // Each showing of the page: the palette, and the first time the schedule last opened.
    void pageShown();
    // The lists' columns at their shares of the lists' widths.
    void fitColumns();

    // ---- The list ----
    void scheduleRefresh();
    void scheduleDeleteRow();

    // ---- The category palette ----
    void scheduleCatRefresh();
    void categories_DoubleClick();
    // Renames the category rows of `oldName` (a category renamed in the library).
    void renameCategoryRows(const QString& oldName, const QString& newName);

    // ---- Adding rows ----
    void AddTrack_Action();
    void AddURL_Action();
    void AddBreak_Action();
    // A drop of `data` at insertion row `row`.
    void schedule_DropObject(const QMimeData& data, int row);

    // ---- Playing the schedule, loop and autoload ----
    void ScheduleNow_Action();
    void LoopPlaylist_Action(bool on);
    void autoloadenable_Action(bool on);
    void autoloadPlaylistSet_click();
    void AutoloadPlaylistDisplayUpdate(const QString& name);
    const ScheduleEndOptions& endOptions() const { return options_; }

    // ---- Controls ----
    ScheduleListModel& rows() const { return *rows_; }
    SchedulerCategoryModel& categoryRows() const { return *categoryRows_; }
    ScheduleListView* schedule() const { return schedule_; }
    SchedulerCategoryView* categories() const { return categories_; }
    QLabel* Approxlength() const { return approxLength_; }
    QLabel* ScheduleHeading() const { return heading_; }
    QLabel* autoloadplaylistdisplay() const { return autoloadDisplay_; }
    QPushButton* ScheduleNow() const { return scheduleNow_; }
    QPushButton* openSchedule() const { return open_; }
    QPushButton* saveSchedule() const { return save_; }
    QPushButton* schedulerNew() const { return new_; }
    QPushButton* AddTrack() const { return addTrack_; }
    QPushButton* AddURL() const { return addUrl_; }
    QPushButton* AddBreak() const { return addBreak_; }
    QPushButton* autoloadplaylistSet() const { return autoloadSet_; }
    QPushButton* CategorySettingsButt() const { return categorySettings_; }
    QCheckBox* LoopPlaylist() const { return loop_; }
    QCheckBox* autoloadenable() const { return autoload_; }

    // The selected schedule rows, in order.
    std::vector<int> selectedRows() const;
    void selectOnly(const std::vector<int>& rows);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Drop;

    void createControls();
    void connectControls();
    void setHeadings();
    void showEndOptions();
    void emptyDocument();
    QString chooseAutoloadPlaylist();
    int insertionPoint() const;
    void insertAndSelect(int at, const ScheduleRow& row);
    ScheduleRow trackRow(Index record) const;
    // False when a music application's drag is refused at the administration login: the
    // drop then ends with nothing added.
    bool gatherDropRecords(const QMimeData& data, Drop& drop);
    void gatherDropFiles(const QMimeData& data, Drop& drop);
    Index heldRecord(const QString& path);
    bool takeHeldFiles(Drop& drop);
    void takeHeldFilesOnly(Drop& drop);
    void finishDrop(Drop& drop);
    void reportDrop(const Drop& drop);

    SchedulerHost& host_;
    ScheduleListModel* rows_ = nullptr;
    SchedulerCategoryModel* categoryRows_ = nullptr;
    ScheduleListView* schedule_ = nullptr;
    SchedulerCategoryView* categories_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* approxLength_ = nullptr;
    QLabel* autoloadDisplay_ = nullptr;
    QPushButton* scheduleNow_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* addTrack_ = nullptr;
    QPushButton* addUrl_ = nullptr;
    QPushButton* addBreak_ = nullptr;
    QPushButton* autoloadSet_ = nullptr;
    QPushButton* categorySettings_ = nullptr;
    QCheckBox* loop_ = nullptr;
    QCheckBox* autoload_ = nullptr;

    ScheduleEndOptions options_;
    ScheduleCategoryRebuild catRebuild_;
    QString scheduleTitle_;
    bool isDirty_ = false;
    bool shownBefore_ = false;
};
