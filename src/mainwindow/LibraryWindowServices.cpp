#include "mainwindow/LibraryWindowServices.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <atomic>

#include "app/App.h"
#include "controls/PlaylistPaneHost.h"
#include "controls/QuestionBox.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "import/FileImport.h"
#include "import/ImportProgressWindow.h"
#include "import/NewTrackRecord.h"
#include "library/LibraryScanUi.h"
#include "library/MaintenanceServices.h"
#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryHost.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/missing/report2.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "network/StreamURLs.h"
#include "tools/wait1.h"

namespace LibraryWindowServices {

namespace {

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

QString cappedPercent(const QString& text) {
    if (!text.endsWith(u'%')) return text;
    // A percentage text ends in "%" after any prefix ("Saving Library: 45%").
    qsizetype start = text.size() - 1;
    while (start > 0 && text[start - 1].isDigit()) --start;
    bool ok = false;
    const int value = QStringView(text).sliced(start, text.size() - 1 - start).toInt(&ok);
    if (ok && value > 100) return text.left(start) + QStringLiteral("100%");
    return text;
}

// The wait window shows the task title above the percentage; both belong to the main
// thread, and a text from a worker is dropped as wait1.updateProgressTask does.
class WaitWindowProgress : public LibraryProgressUi {
  public:
    void updateProgress(const QString& text) override {
        if (!onMainThread()) return;
        progress_ = cappedPercent(text);
        show();
    }
    void updateProgressTask(const QString& text) override {
        if (!onMainThread()) return;
        task_ = text;
        show();
    }
    bool waitActive() override { return onMainThread() && wait1::instance().shown(); }

  private:
    void show() const {
        QString text = task_;
        if (!task_.isEmpty() && !progress_.isEmpty()) text += u'\n';
        wait1::instance().setText(text + progress_);
    }
    QString task_;
    QString progress_;
};

// The library may outlive the window (its threads finish during the quit): once the window
// has closed or gone, the lists and hot keys answer as without one.
class LiveWindow {
  public:
    LiveWindow() = default;
    explicit LiveWindow(form1* window) : window_(window) {}
    void watch(form1* window) { window_ = window; }
    form1* open() const {
        return window_ && form1::live() == window_.data() ? window_.data() : nullptr;
    }

  private:
    QPointer<form1> window_;
};

class MainWindowLists : public LibraryWindowUi {
  public:
    LiveWindow window;
    void mainloop() override {
        if (form1* w = window.open()) w->mainloop();
    }
    void doEvents(int milliseconds) override {
        if (App* app = App::instance(); app && window.open()) app->DoEvents(milliseconds);
    }
    void removeRequests(const std::function<bool(Index)>& gone) override {
        if (form1* w = window.open()) w->removeRequests(gone);
    }
    // The library pane's rows of records that lost their file go, as the play queue's do.
    void cleanLibraryList() override {
        ZuListRows* rows = libraryList();
        if (rows == nullptr) return;
        std::vector<Index> kept;
        bool dropped = false;
        for (int row = 1; row <= rows->listCount; ++row) {
            const Index record = rows->rowRecord(row);
            if (record > 0 &&
                Seam<encodedecode::LibraryService>::get().filepath(record, 0).isEmpty()) {
                dropped = true;
                continue;
            }
            kept.push_back(record);
        }
        if (!dropped) return;
        rows->setRows(kept);
        rows->Draw();
    }
    // The play queue's rows of records that lost their file go (break and marker rows
    // stay): the playlist pane's list, redrawn.
    void cleanPlaylistList() override {
        if (form1* w = window.open()) w->queueRemoveSelectedRows(true, true);
    }
    // The playlist pane's list, the library pane's list, then the now-playing display.
    void redraw() override {
        form1* w = window.open();
        if (w == nullptr) return;
        for (cPlaylistControl* pane : {w->cPlaylist(), w->cLibrary()}) {
            if (pane && pane->list()) pane->list()->Draw(nullptr);
        }
        w->displayCurrent();
    }
    // The library pane named "Library" (not the duplicates, a search result or a playlist's
    // preview, which name the pane otherwise) with no rows left.
    bool libraryPaneEmptyLibraryView() override {
        form1* w = window.open();
        ZuListRows* rows = libraryList();
        return w && w->cLibrary() && rows && rows->listCount == 0 &&
               w->cLibrary()->ViewName().compare(TR::TRLibrary(), Qt::CaseInsensitive) == 0;
    }
    QString sortLib() override {
        form1* w = window.open();
        return w ? w->sortLib : QString();
    }
    ZuListRows* libraryList() override {
        form1* w = window.open();
        return w && w->cLibrary() ? w->cLibrary()->list() : nullptr;
    }
    PlaylistSortPane* mainPlaylistPane() override {
        form1* w = window.open();
        return w ? w->cPlaylist() : nullptr;
    }
    std::int64_t catnum() override {
        form1* w = window.open();
        return w ? w->catnum : 1;
    }
    void setCatnum(std::int64_t category) override {
        if (form1* w = window.open()) w->catnum = static_cast<int>(category);
    }
    void categoriesRenumbered(const std::function<Index(Index)>& entryNow) override {
        form1* w = window.open();
        if (!w) return;
        FormDrops::attach(*w).libraryList().categoriesRenumbered(entryNow);
    }
    void displaysongs(bool refresh) override {
        if (form1* w = window.open()) w->displaysongs(refresh);
    }
    bool categoryViewShown() override {
        form1* w = window.open();
        return w && w->currentView.compare(QLatin1String("category"), Qt::CaseInsensitive) == 0;
    }
    void buildCatList() override {
        form1* w = window.open();
        if (FormLibraryPanes* panes = w ? FormLibraryPanes::of(*w) : nullptr)
            panes->rebuildCategoryBrowser();
    }
    // The shared report window shows the text.
    void setReportText(const QString& text) override {
        if (window.open()) Seam<PaneReportWindow>::get().showReport(text);
    }
};

// The play log and the import of a file's tags; the clock, the event queue, the report line
// and the message box are the library's own defaults.
class ProgramLibraryHost : public LibraryHostDefaults {
  public:
    void playLogLine(const QString& text) override { Logging::writeLine(text); }
    // A record rebuilt from its file, as an import fills a new one.
    bool importAndAssignTags(Index record, const QFileInfo& file, double seconds) override {
        if (!zuDbMod::hasZuData()) return false;
        const auto facts = autoimport::readImportFacts(file.absoluteFilePath());
        if (!facts) return false;
        autoimport::importAndAssignTags(zuDbMod::zuData(), record, *facts, seconds,
                                        autoimport::currentFillOptions());
        return true;
    }
};

// The library scans' windows: the import progress window, the wait window, the application's
// nested loop, the window's pending playlist, the missing-files window and the question before
// a long full scan.
class WindowScanUi : public libraryscan::ScanUi {
  public:
    LiveWindow window;
    bool doEventsLoopRunning() override {
        const App* app = App::instance();
        return app != nullptr && app->doEventsLoopRunning;
    }
    bool importProgressVisible() override {
        ImportProgressWindow* progress = importProgress(false);
        return progress != nullptr && progress->isVisible();
    }
    void importProgressShowme() override {
        if (ImportProgressWindow* progress = importProgress(true)) progress->showme();
    }
    void importProgressUpdateTask(const QString& task) override {
        if (ImportProgressWindow* progress = importProgress(true))
            progress->updateProgressTask(task);
    }
    void importProgressUpdateDetails(const QString& detail1, const QString& detail2) override {
        if (ImportProgressWindow* progress = importProgress(true))
            progress->updateProgressDetails(detail1, detail2);
    }
    void importProgressUpdateMax(int maximum) override {
        if (ImportProgressWindow* progress = importProgress(true))
            progress->updateProgressMax(maximum);
    }
    void importProgressUpdate(int value) override {
        if (ImportProgressWindow* progress = importProgress(true)) progress->updateProgress(value);
    }
    bool importProgressCancelPressed() override {
        ImportProgressWindow* progress = importProgress(false);
        return progress != nullptr && progress->cancelPressed();
    }
    bool waitCancelPressed(bool letEventsRun) override {
        return wait1::instance().cancelPressed(letEventsRun);
    }
    void waitSetHeight(int height) override {
        wait1& wait = wait1::instance();
        wait.resize(wait.width(), height);
    }
    void showMissingReport(const std::vector<std::int64_t>& records) override {
        missingfiles::report2::showReport(records);
    }
    // A note over the import progress window, modal within it, with the action button the
    // default; the main window's close handling leaves it up while it shows.
    bool confirmFullScan(const QString& message, const QString& explanation,
                         const QString& okCaption, const QString& skipCaption) override {
        QuestionBox box(QMessageBox::Information, message, explanation, okCaption, skipCaption,
                        importProgress(false));
        box.setWindowModality(Qt::WindowModal);
        App* app = App::instance();
        if (app) app->secondaryModalVisible = true;
        box.exec();
        if (app) app->secondaryModalVisible = false;
        return box.answeredYes();
    }
    // Without a window the name is kept here.
    QString loadnext() override {
        form1* w = window.open();
        return w ? w->loadnext : loadnext_;
    }
    void loadnext(const QString& name) override {
        if (form1* w = window.open())
            w->loadnext = name;
        else
            loadnext_ = name;
    }

  private:
    QString loadnext_;
    // The window's import progress window; made when `make` asks for it.
    ImportProgressWindow* importProgress(bool make) {
        form1* w = window.open();
        if (w == nullptr) return nullptr;
        FormImport* import = make ? &FormImport::attach(*w) : FormImport::of(*w);
        return import ? &import->progressWindow() : nullptr;
    }
};

// The import, the import and wait windows and the window's request notes. The cancel flag is
// cleared before each playlist entry's import, and nothing here sets it: the import of an
// entry (one file, or a folder's files) runs to its end. Downloads go to the downloads
// folder's file named after the address; the relocation clock is the defaults' monotonic one.
class WindowMaintenance : public MaintenanceServicesDefaults {
  public:
    LiveWindow window;
    // The file, or every importable file of the folder, becomes a record.
    void scanfolder(const QFileInfo& item, bool, bool) override {
        zuDb::lastRecordImported(-1);
        if (!zuDbMod::hasZuData()) return;
        zuDb& db = zuDbMod::zuData();
        const QStringList files = fileimport::countFiles(
            item.absoluteFilePath(), fileimport::userFilteredExtensions(), canceled_);
        for (const QString& path : files) {
            if (canceled_) break;
            const auto facts = fileimport::readTrack(path);
            if (!facts) continue;
            const fileimport::MadeRecord made = fileimport::makeRecord(db, *facts, QString());
            if (made.record > 0) zuDb::lastRecordImported(made.record);
        }
    }
    void setImportCanceledByUser(bool on) override { canceled_ = on; }
    void hideImportWindows() override {
        form1* w = window.open();
        if (FormImport* import = w ? FormImport::of(*w) : nullptr) import->hideImportWindows();
    }
    void showImportProgress() override {
        if (form1* w = window.open()) FormImport::attach(*w).progressWindow().showme();
    }
    QFileInfo ConvertURLToDownloadFolderItem(const QString& url) override {
        return network::ConvertURLToDownloadFolderItem(url, encodedecode::DownloadsFolder());
    }
    void waitUpdateProgress(const QString& message) override {
        wait1::instance().updateProgress(message);
    }
    std::optional<QString> requestNotes(std::int64_t record) override {
        form1* w = window.open();
        if (w == nullptr) return std::nullopt;
        const auto found = w->requestNotes.constFind(record);
        if (found == w->requestNotes.constEnd()) return std::nullopt;
        return *found;
    }

  private:
    std::atomic<bool> canceled_{false};
};

class MainWindowHotkeys : public HotkeyTable {
  public:
    LiveWindow window;
    QList<QPair<QString, Index>> hotkeys() override {
        form1* w = window.open();
        return w ? w->hotkeys() : QList<QPair<QString, Index>>{};
    }
    void clearHotkeys() override {
        if (form1* w = window.open()) w->clearHotkeys();
    }
    void addHotkey(const QString& key, Index record) override {
        if (form1* w = window.open()) w->addHotkey(key, record);
    }
};

}  // namespace

void install(form1* window) {
    static WaitWindowProgress progress;
    static ProgramLibraryHost host;
    static MainWindowLists lists;
    static MainWindowHotkeys hotkeys;
    static WindowScanUi scans;
    static WindowMaintenance maintenance;
    Seam<LibraryProgressUi>::install(&progress);
    Seam<LibraryHost>::install(&host);
    if (window == nullptr) return;
    lists.window.watch(window);
    hotkeys.window.watch(window);
    scans.window.watch(window);
    maintenance.window.watch(window);
    Seam<LibraryWindowUi>::install(&lists);
    Seam<HotkeyTable>::install(&hotkeys);
    Seam<libraryscan::ScanUi>::install(&scans);
    Seam<MaintenanceServices>::install(&maintenance);
}

std::unique_ptr<zuDb> makeLibrary(form1* window) {
    install(window);
    auto library = std::make_unique<zuDb>();
    // A record taken out of the library plays no more: its hot keys leave the window's
    // table and its pad the sound-effects window's list, so that a key that played it does
    // nothing rather than report a missing file.
    library->setRecordClearedHandler([live = LiveWindow(window)](zuDb::Index record) {
        form1* w = live.open();
        if (w == nullptr) return;
        w->removeHotkeysOf(record);
        if (FormSoundEffects* pads = FormSoundEffects::of(*w)) pads->forgetRecord(record);
    });
    return library;
}

}  // namespace LibraryWindowServices
