#pragma once
// The open playlists pane `OpenPlaylistControl`: the saved playlists of the "Playlists"
// folder and, as a folder tree, the playlists of an exported music library. Selecting one
// previews it in the main window's library pane through the playlist load runner; the
// footer's buttons copy the preview into the playlist (Open, Prefix) or the requests (Req),
// or move a saved playlist to the Trash. Main thread only; the music playlist reader runs
// on a thread of its own and hands its tracks back here.
#include <QWidget>
#include <memory>
#include <vector>

#include "library/playlistfile/zuMetadataItem.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/pane/MusicLibraryFileReader.h"
#include "playlists/pane/OpenPlaylistHost.h"

class ZuListBox;
class ZuPushButton;
class QToolButton;
class ZuBevelHeader;
namespace SkinColor {
class ZuLabelColor;
}
class PlistValue;
class QTimer;
struct MusicPlaylistRow;
class MusicPlaylistReader;
struct MusicPlaylistTracks;

class OpenPlaylistControl : public QWidget {
    Q_OBJECT
  public:
    explicit OpenPlaylistControl(OpenPlaylistHost& host, QWidget* parent = nullptr);
    ~OpenPlaylistControl() override;

    // The pane's state as the rest of the program reads it.
    QString actionWhenThreadsFinish;  // "load", "prefix", "append", "req", "addreq" or ""
    bool DoNotLogOpenedPlaylist = false;
    QString EditPlaylistNameOld;
    bool iTunesRefreshing = false;
    QString jumpmatch;
    std::int64_t jumpmatchClear = 0;
    std::vector<int> lastRowsClicked;
    bool loadingNewPreview = false;
    std::vector<zuMetadataItem> plistMeta;
    QString previewPlaylistID;
    QString previewPlaylistName;

    // The two list boxes: the saved playlists (one shown column) and the music library's
    // playlists as a folder tree (a folder's rows lie below it, indented 14 more; a folder
    // row's tag is its identifier, a playlist row's column 1 is, its column 2 the parent's).
    ZuListBox* files() const { return files_; }
    ZuListBox* files1() const { return files1_; }
    ZuPushButton* load() const { return load_; }
    ZuPushButton* Prefix() const { return prefix_; }
    ZuPushButton* loadtoreq() const { return loadtoreq_; }
    ZuPushButton* deleteButton() const { return delete_; }
    ZuBevelHeader* header() const { return header_; }
    ZuBevelHeader* Footer() const { return footer_; }
    // The last resolved preview (records and their texts, the missing-entries report).
    const PlaylistPreviewRows& preview() const { return preview_; }

    // Saved playlists list.
    void showKelvaraPlaylists(bool setFocus);
    // A saved playlist was written: the list shows the saved playlists again, and a preview
    // of that playlist (its shown name, any case) is read again.
    void savedPlaylistWritten(const QString& name);
    void files_CellClick(int row);
    // Sorts the saved playlists by name, the selected one kept selected.
    void sortDelayTimer_Action();
    // Ends the edit of the row's name (the row edited when -1).
    void files_CellLostFocus(int row = -1);
    void delete_click();

    // Preview.
    void previewPlaylist(const QString& name);
    void displayLoadedPreview();

    // Loads.
    bool busy() const;
    void load_MouseUp();
    void Prefix_MouseUp();
    void loadtoreq_MouseUp();
    void loadWithBlocking(bool clearList, bool insertAtTop, bool randomize,
                          const QString& useMetaKey, const QString& useMetaValue);
    void LoadAmbientPlaylist(const QString& name);

    // Selection, keys and focus.
    void files_Change();
    void files1_Change();
    // The preview emptied, and shown empty while the playlists view shows.
    void showEmptyPreview();
    // Ends an in-place edit of a saved playlist's name, keeping the name typed; false when
    // no name is being edited.
    bool commitNameEdit();
    void files_DoubleClick();
    void files1_DoubleClick();
    // True when the key was used. `key` is the typed character (Return 13, Enter 3,
    // Backspace 8, forward delete 127).
    bool files_KeyDown(QChar key, Qt::KeyboardModifiers modifiers);
    bool files1_KeyDown(QChar key, Qt::KeyboardModifiers modifiers);
    void files_GotFocus();
    void files1_GotFocus();
    void listLostFocus(ZuListBox* list);
    // The selection blink that confirms a load: shown false draws the current row of the
    // focused list (the music tree when it holds the focus, else the saved playlists) without
    // its highlight; shown true draws both lists' highlights again.
    void showCurrentRowSelection(bool shown);

    // Music library tree.
    void showiTunesPlaylists();
    void files1_ExpandRow(int row);
    void files1_CollapseRow(int row);
    void files1_CellClick(int row);
    // The music tree's playlist identifier of a row: its tag when it has one, else column 1.
    QString musicRowID(int row) const;
    void iTunesRefresh_MouseUp();
    void setITunesProgressVisible(bool visible);
    bool musicReaderRunning() const;

    void HideMe();

    // The two sections (loadlist1_sections.cpp): open or closed by their triangles or their
    // headings, the state stored as settings 3206 and 3207 ("0" closed, anything else open).
    // A closed section's list is parked out of sight at the left, its rows kept.
    QToolButton* DisclosureKelv() const { return disclosureKelv_; }
    QToolButton* DisclosureiTunes() const { return disclosureITunes_; }
    SkinColor::ZuLabelColor* StaticText1() const { return kelvaraLabel_; }
    SkinColor::ZuLabelColor* StaticText2() const { return musicLabel_; }
    SkinColor::ZuLabelColor* iTunesRefresh() const { return iTunesRefresh_; }
    void resizeDraw();
    void DisclosureKelv_Action();
    void DisclosureiTunes_Action();
    // The stored states applied to the triangles (each change runs its action).
    void restoreSections();
    static constexpr int kParkedLeft = -9999;
    // How long a failed read of the library XML waits for its second try (3 s; tests).
    void setLibraryRetryMsForTesting(int ms);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void createControls();
    // The handlers of the events both lists raise.
    struct ListEvents {
        void (OpenPlaylistControl::*change)();
        void (OpenPlaylistControl::*doubleClick)();
        void (OpenPlaylistControl::*cellClick)(int row);
        bool (OpenPlaylistControl::*keyDown)(QChar key, Qt::KeyboardModifiers modifiers);
        void (OpenPlaylistControl::*gotFocus)();
    };
    void createLists();
    void wireList(ZuListBox* list, const ListEvents& on);
    void showScrollBars();
    void createDisclosures();
    void layoutControls();
    void setButtonStates(bool fromMusicTree);
    void startPreviewLoad();
    void previewLoadEnded(PlaylistDestination destination);
    void performPendingAction();
    void deferOrRun(const char* action, void (OpenPlaylistControl::*run)());
    bool listKeyDown(bool musicTree, QChar key, Qt::KeyboardModifiers modifiers);
    bool typeAhead(bool musicTree, QChar key);
    void doubleClick(bool musicTree);
    void loadToRequests(bool clearList);
    void replaceWithPreview();
    void prefixPreview();
    void musicTracksRead(MusicPlaylistTracks tracks);
    void musicLibraryRead(MusicLibraryFileReader::Result read);
    void musicLibraryFailed(const QString& error);
    void closeMusicSection();
    void fillMusicTree();
    void addMusicRow(int at, const MusicPlaylistRow& playlist, int indent);
    QStringList fileRows() const;
    QString ambientBackupName() const;

    OpenPlaylistHost& host_;
    ZuBevelHeader* header_ = nullptr;
    SkinColor::ZuLabelColor* kelvaraLabel_ = nullptr;
    SkinColor::ZuLabelColor* musicLabel_ = nullptr;
    QToolButton* disclosureKelv_ = nullptr;
    QToolButton* disclosureITunes_ = nullptr;
    SkinColor::ZuLabelColor* iTunesRefresh_ = nullptr;
    QWidget* iTunesProgress_ = nullptr;
    ZuListBox* files_ = nullptr;
    ZuListBox* files1_ = nullptr;
    ZuBevelHeader* footer_ = nullptr;
    QTimer* sortDelayTimer_ = nullptr;
    ZuPushButton* delete_ = nullptr;
    ZuPushButton* load_ = nullptr;
    ZuPushButton* prefix_ = nullptr;
    ZuPushButton* loadtoreq_ = nullptr;
    int footerHeight_ = 24;  // one row of buttons, or two where one does not fit the width

    PlaylistPreviewRows preview_;
    int pendingPreviews_ = 0;  // preview loads asked of the runner and not yet ended
    int lastRowClicked_ = -1;
    double lastClickTicks_ = 0;    // when the last click on a saved playlist was made (clickticks)
    int editRow_ = -1;             // the row whose name is being edited
    bool refreshPressed_ = false;  // the refresh glyph is held down

    std::shared_ptr<const PlistValue> musicLibrary_;
    bool skippedFirstLibraryFailure_ = false;  // the run's first failed read said nothing
    QString musicLibraryPath_;
    QDateTime musicLibraryModified_;
    std::unique_ptr<MusicPlaylistReader> reader_;
    std::unique_ptr<MusicLibraryFileReader> libraryReader_;
};
