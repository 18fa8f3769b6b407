#include "mainwindow/events/Form1Scheduler.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "controls/lists/listsSave.h"
#include "controls/lists/listsSelect.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "events/editor/EventActionWindows.h"
#include "events/editor/EventEditor.h"
#include "events/editor/InsertTrackDialog.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "import/FileImport.h"
#include "import/FileImportRun.h"
#include "library/playlistfile/PlaylistNames.h"
#include "library/seams/CategoryEditorUi.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "platform/Seam.h"
#include "playlists/pane/loadlist1.h"
#include "preferences/LoggingPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/RulesPage.h"

// The library's view of the schedule and of the preferences' exclude lists: the rows of the
// living main window's scheduler, and the exclude fields of the Rules and Logging pages once
// the preferences window is made. One object for the run, so that a seam installed over it
// (the category windows keep it as the one before theirs) never holds a destroyed object. The
// exclude texts are read from the stored settings, which the pages show (the defaults'); the
// rotation window's list is added by the category windows' seam over this one.
class Form1Scheduler::CategoryBridge final : public SchedulerCategoryUiDefaults {
  public:
    static CategoryBridge& instance() {
        static CategoryBridge bridge;
        return bridge;
    }
    Form1Scheduler* owner = nullptr;

    int scheduleRowCount() override { return page() ? page()->rows().count() : 0; }
    QString scheduleCategory(int row) override {
        if (!page() || row < 0 || row >= page()->rows().count()) return {};
        const ScheduleRow& r = page()->rows().row(row);
        return r.kind() == ScheduleRow::Kind::Category ? r.text : QString();
    }
    void setScheduleCategory(int row, const QString& name) override {
        if (page() && row >= 0 && row < page()->rows().count()) page()->rows().setEntry(row, name);
    }
    bool schedulerPageShown() override {
        return page() && page()->schedule() && page()->schedule()->isVisible();
    }
    void scheduleCatRefresh() override {
        if (page()) page()->scheduleCatRefresh();
    }
    void scheduleRefresh() override {
        if (page()) page()->scheduleRefresh();
    }
    // A category removed or renamed changes the lists; a preferences window that shows them
    // shows the new text at once.
    void setRulesExcludeCategories(const QString& text) override {
        if (prefs::PreferencesWindow* window = preferencesWindow())
            window->rules().rulesExcludeCategories()->setPlainText(text);
    }
    void setLoggingExcludeCategories(const QString& text) override {
        if (prefs::PreferencesWindow* window = preferencesWindow())
            window->logging().loggingExcludeCategories()->setPlainText(text);
    }

  private:
    SchedulerPage* page() { return owner ? owner->page_.data() : nullptr; }
    static prefs::PreferencesWindow* preferencesWindow() {
        auto* shell =
            dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
        return shell && shell->windowMade() ? &shell->window() : nullptr;
    }
};

Form1Scheduler& Form1Scheduler::attach(form1& window) {
    if (auto* existing = window.findChild<Form1Scheduler*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto* scheduler = new Form1Scheduler(window);
    scheduler->registerMenuItem();
    return *scheduler;
}

// The bridge goes in under whatever the category windows install over it; it is taken out
// again only while nothing lies over it.
Form1Scheduler::Form1Scheduler(form1& window) : QObject(&window), w_(window) {
    CategoryBridge& bridge = CategoryBridge::instance();
    bridge.owner = this;
    if (!Seam<SchedulerCategoryUi>::isInstalled()) Seam<SchedulerCategoryUi>::install(&bridge);
    Seam<SchedulerWindowAccess>::install(this);
}

Form1Scheduler::~Form1Scheduler() {
    CategoryBridge& bridge = CategoryBridge::instance();
    if (bridge.owner == this) bridge.owner = nullptr;
    if (&Seam<SchedulerCategoryUi>::get() == &bridge) Seam<SchedulerCategoryUi>::install(nullptr);
    if (&Seam<SchedulerWindowAccess>::get() == this) Seam<SchedulerWindowAccess>::install(nullptr);
    // A page the preferences window never took in is the scheduler's own.
    if (page_ && !page_->parent()) delete page_;
}

bool Form1Scheduler::saveChangesOf(const form1& window) {
    auto* scheduler = window.findChild<Form1Scheduler*>(QString(), Qt::FindDirectChildrenOnly);
    return scheduler && scheduler->saveChanges();
}

// The Scheduler page is brought in front before its question, which stands over it: asked
// while another window (the main window at a quit) covers it, the question would otherwise
// open behind and hold the program unseen.
bool Form1Scheduler::saveChanges() {
    if (!page_) return false;
    if (page_->isDirty()) showScheduler();
    return page_->saveChanges();
}

void Form1Scheduler::registerMenuItem() {
    Menu::instance().commands().addWindowHandler(&w_, QStringLiteral("PlaylistPlaylistScheduler"),
                                                 [this] {
                                                     showScheduler();
                                                     return true;
                                                 });
}

SchedulerPage* Form1Scheduler::schedulePage() {
    if (!page_) page_ = new SchedulerPage(*this);
    return page_;
}

void Form1Scheduler::showScheduler() {
    catchAll("zaRorur.showMe", [&] {
        schedulePage();
        Seam<encodedecode::PreferencesService>::get().showMe(TR::TRScheduler(), true);
    });
}

zuDb* Form1Scheduler::library() { return zuDbMod::hasZuData() ? &zuDbMod::zuData() : nullptr; }

QString Form1Scheduler::playlistsFolder() { return ::playlistsFolder(); }

QString Form1Scheduler::chooseSchedule(QWidget* over, const QString& okCaption) {
    return savedlists::listsSelect::dialog(over, QStringLiteral("schedules"), okCaption);
}

QString Form1Scheduler::chooseSaveTarget(QWidget* over, const QString& proposedName) {
    return savedlists::listsSave::dialog(over, QStringLiteral("playlists"), proposedName);
}

SchedulerHost::SaveAnswer Form1Scheduler::askSaveChanges(QWidget* over) {
    QMessageBox box(QMessageBox::Information, TR::TRPlaylistSchedule(),
                    TR::TRDoYouWantToSaveChangesToThisPlaylistScheduleBeforeClosing_(),
                    QMessageBox::NoButton, over);
    box.setInformativeText(TR::TRIfYouDontSave_YourChangesWillBeLost_());
    box.setWindowModality(Qt::WindowModal);
    QPushButton* save = box.addButton(TR::TRSave(), QMessageBox::AcceptRole);
    QPushButton* dontSave = box.addButton(TR::TRDontSave(), QMessageBox::DestructiveRole);
    box.addButton(TR::TRCancel(), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) return SaveAnswer::Save;
    if (box.clickedButton() == dontSave) return SaveAnswer::DontSave;
    return SaveAnswer::Cancel;
}

void Form1Scheduler::showMessage(QWidget* over, const QString& text) {
    Seam<encodedecode::DialogService>::get().OKDialogSheet(over, text);
}

// The event editor's Insert Track window.
SchedulerHost::Index Form1Scheduler::chooseTrack() {
    InsertTrackDialog window;
    return window.dialog(QString());
}

// The one Insert URL window serves the event editor and the scheduler alike, so its field
// holds the last address either of them was given.
QString Form1Scheduler::chooseUrl() {
    return w_.eventEngine().editor().actionWindows().insertUrl();
}

bool Form1Scheduler::adminGate() {
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

void Form1Scheduler::categorySettings() { Seam<CategoryEditorUi>::get().categorySettingsDialog(); }

void Form1Scheduler::tick() { w_.mainloop(); }

void Form1Scheduler::loadPlaylistNow(const QString& name) {
    w_.loadnext = name;
    if (OpenPlaylistControl* pane = openPlaylists())
        pane->loadWithBlocking(true, false, false, QString(), QString());
}

std::vector<SchedulerHost::Index> Form1Scheduler::paneSelection(bool playlistPane) {
    std::vector<Index> records;
    cPlaylistControl* pane = playlistPane ? w_.cPlaylist() : w_.cLibrary();
    ZuList* list = pane ? pane->listVisible() : nullptr;
    if (!list) return records;
    for (int row = 1; row <= list->listCount; ++row) {
        if (list->Selected(row) && list->recordAt(row) > 0) records.push_back(list->recordAt(row));
    }
    return records;
}

// While the left pane lists the saved playlists, the new file shows at once, and a preview
// of that same playlist is read again.
void Form1Scheduler::playlistWritten(const QString& fileName) {
    if (w_.currentView.compare(QLatin1String("playlists"), Qt::CaseInsensitive) != 0) return;
    if (OpenPlaylistControl* pane = openPlaylists())
        pane->savedPlaylistWritten(PlaylistNames::displayNameFor(fileName));
}

void Form1Scheduler::showWait() { Seam<encodedecode::DialogService>::get().showme(false); }

void Form1Scheduler::hideWait() { Seam<encodedecode::DialogService>::get().hideme(); }

// The drop's sections go in as they are (they bring their own line ends), and the window
// fades in.
void Form1Scheduler::report(const QString& text, bool clear) {
    report1& window = report1::instance();
    window.hide();
    if (clear) window.tbox()->clear();
    window.appendText(text);
    window.fadeIn();
}

QStringList Form1Scheduler::filteredExtensions() { return fileimport::userFilteredExtensions(); }

// The run goes once it has told its records; a run that cannot start tells none, from the
// event loop.
void Form1Scheduler::importFiles(const QStringList& items, std::function<void(Imported)> done) {
    struct Call {
        QPointer<FileImportRun> run;
    };
    auto call = std::make_shared<Call>();
    auto* run = new FileImportRun(
        items, QString(),
        [done, call](const FileImportRun::Result& result) {
            if (done) done({result.records, result.failed});
            if (call->run) call->run->deleteLater();
        },
        this);
    call->run = run;
}
