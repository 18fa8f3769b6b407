#pragma once
// The scheduler in the running program: the schedule's page of controls, made on first use
// and kept for the run in the preferences window's Scheduler page, which the Playlist menu's
// "Scheduler..." opens; the page's needs served by the main window, its panes, the library
// and the shared dialogs; and the library's view of the schedule (a renamed category renames
// its rows; a change of the categories refreshes the page).
#include <QObject>
#include <QPointer>
#include <memory>

#include "events/scheduler/SchedulerHost.h"
#include "events/scheduler/SchedulerPage.h"
#include "preferences/SchedulerWindowAccess.h"

class form1;
class SchedulerCategoryUi;

class Form1Scheduler final : public QObject, public SchedulerHost, public SchedulerWindowAccess {
    // The meta-object lets the main window find its scheduler among its children.
    Q_OBJECT

  public:
    // Made once per main window, as its child.
    static Form1Scheduler& attach(form1& window);
    ~Form1Scheduler() override;

    // The main window's quit asks here: true when the operator kept unsaved changes (the
    // quit is called off).
    static bool saveChangesOf(const form1& window);

    // Shows the preferences window at its Scheduler page, which holds the schedule.
    void showScheduler();
    // SchedulerWindowAccess: the schedule's page (made at the first call), and the offer to
    // save its changes with the Scheduler page in front.
    SchedulerPage* schedulePage() override;
    bool saveChanges() override;
    // The schedule's page, or null before it was first asked for.
    SchedulerPage* page() const { return page_; }

    zuDb* library() override;
    QString playlistsFolder() override;
    QString chooseSchedule(QWidget* over, const QString& okCaption) override;
    QString chooseSaveTarget(QWidget* over, const QString& proposedName) override;
    SaveAnswer askSaveChanges(QWidget* over) override;
    void showMessage(QWidget* over, const QString& text) override;
    Index chooseTrack() override;
    QString chooseUrl() override;
    bool adminGate() override;
    void categorySettings() override;
    void tick() override;
    void loadPlaylistNow(const QString& name) override;
    std::vector<Index> paneSelection(bool playlistPane) override;
    void playlistWritten(const QString& fileName) override;
    void showWait() override;
    void hideWait() override;
    void report(const QString& text, bool clear) override;
    QStringList filteredExtensions() override;
    void importFiles(const QStringList& items, std::function<void(Imported)> done) override;

  private:
    class CategoryBridge;
    explicit Form1Scheduler(form1& window);
    void registerMenuItem();

    form1& w_;
    QPointer<SchedulerPage> page_;
};
