#pragma once
// The main window's library list, drops and dropped-file import: the playlist pane's drop
// registration and handler, the window's own drops (queued for the import), the drop-import
// countdown, and the library pane's refill. Made once as a child of the window; `attach`
// makes it or finds it.
#include <QObject>
#include <QPointer>
#include <vector>

#include "controls/ZuList.h"
#include "import/DroppedFileImport.h"
#include "mainwindow/drops/LibraryListDisplay.h"
#include "mainwindow/drops/PlaylistDrop.h"

class form1;
class ZuList;

class FormDrops final : public QObject,
                        public LibraryListHost,
                        public PlaylistDropHost,
                        public DropImportHost {
    Q_OBJECT

  public:
    static FormDrops& attach(form1& window);
    static FormDrops* of(const form1& window);

    LibraryListDisplay& libraryList() { return libraryList_; }
    PlaylistDrop& playlistDrop() { return playlistDrop_; }
    DroppedFileImport& droppedFiles() { return droppedFiles_; }

    // LibraryListHost.
    cPlaylistControl* libraryPane() override;
    zuDb* library() override;
    CategoryBrowserState categoryBrowser() const override;
    void repeatGlobalFind() override;

    // PlaylistDropHost.
    void mainloop() override;
    bool adminGate() override;
    bool warnReplacePlaying() override;
    void addLibrarySelection() override;
    void insertLibrarySelection() override;
    Index resolveLocation(const QString& location) override;
    Index recordCount() override;
    void flashPlaylist() override;
    void rowsPlacedLater() override;
    void showDropReport(const QString& text, bool importRan) override;
    // Both imports' progress window.
    autoimport::ImportProgress* importProgress() override;

    // DropImportHost.
    void restartCountdown() override;
    void showSummary(const QString& text) override;
    void reportFailed(const QStringList& names) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit FormDrops(form1& window);
    // cPlaylist_Open: what the playlist's two lists send and accept.
    void registerPlaylistPane();
    void connectDrops();
    bool windowDrop(QEvent& event);

    form1& w_;
    int catnumOLD_ = 0;  // the category selection the library list was last filled for
    LibraryListDisplay libraryList_;
    PlaylistDrop playlistDrop_;
    DroppedFileImport droppedFiles_;
    // Where the pointer was in the playlist's main list at the last drop on either list.
    double dropY_ = 0;
    QPointer<ZuList> playlistList_, filteredList_;
    bool paneWired_ = false, windowWired_ = false;
};
