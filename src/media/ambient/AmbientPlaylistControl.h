#pragma once
// The ambient video playlist pane: a list of library records that plays silently on player
// index 8 under the music, each row as many times as its repeat count, the list again from
// the top after its last row. The pane holds the list `avList`, its filtered twin
// `avListFiltered` shown while the search header holds text, the search header `header`, and
// a footer with the start/stop switch `playmode` and the overlay options button.
//
// A row is six text cells: record number (hidden), position ("3", "3>" on the playing row),
// title, artist, length, repeat count ("1x" ... "100x"). The record number is the row's
// identity; the position links a filtered row to its row of `avList`.
//
// The rows survive a restart in the backup file ".Ambient Backup <machine>" in the saved
// playlists folder: written at quit and, a little after every change, so that a crash loses
// nothing. Main thread only.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/RepeatedFailure.h"

class AmbientHost;
class AmbientListBox;
struct PlaylistSaveResult;
class QMenu;
class QMimeData;
class ZuBevelHeader;
class ZuListBox;
class ZuPushButton;
class ZuSearchHeader;

class AmbientPlaylistControl final : public QWidget {
    Q_OBJECT
  public:
    using Index = std::int64_t;
    static constexpr int kPlayer = 8;
    // Cell indexes of a row.
    enum Cell { RecordCell = 0, PositionCell, TitleCell, ArtistCell, TimeCell, RepeatCell };
    static constexpr int kCells = 6;

    AmbientPlaylistControl(AmbientHost& host, QWidget* parent = nullptr);
    ~AmbientPlaylistControl() override;

    // ---- Controls ----
    ZuBevelHeader* Footer() const { return footer_; }
    ZuPushButton* NowPlayingOptions() const { return nowPlayingOptions_; }
    ZuPushButton* playmode() const { return playmode_; }
    AmbientListBox* avList() const { return avList_; }
    ZuSearchHeader* header() const { return header_; }
    AmbientListBox* avListFiltered() const { return avListFiltered_; }
    // The list that shows: `avList`, or the filtered list while a search shows it.
    AmbientListBox* listVisible() const;
    // The whole seconds of the rows of the list that shows.
    Index lengthTotalSeconds() const;
    // Takes the playlist's font and the theme's background; the main window calls it each
    // time it shows the pane.
    void updateDisplay();

    // ---- Rows ----
    void AddRow(Index record, bool select);
    // Row index -1: before the selected row.
    void InsertRow(Index record, int row, bool select);
    // Rewrites every position; the playing row keeps its text unless `clearMarks`.
    void renumberRows(bool clearMarks);
    void DeleteSelected();
    void ClearPlaylist(bool skipConfirmation);
    void Shuffle(bool skipConfirmation);
    // Writes the backup file (an empty name: this machine's backup); false when nothing
    // could be written. The backup is not written while the library is known to be short
    // (not loaded whole), which would leave out the rows of the tracks it lacks.
    bool Save(const QString& fileName = QString());
    // The record numbers of the rows, in list order.
    std::vector<Index> records() const;

    // ---- Playback ----
    void PlayStart();
    void NextTrack();
    void PlayStop();
    // The main loop's test on every tick: the item under way has reached its end point.
    void checkEnd();
    bool running();

    // ---- Search ----
    // Filters `avList` into the filtered list by mode ("Titles", "Artists", anything else:
    // every shown cell); an empty text shows `avList` again.
    void Find(const QString& text, const QString& mode);

    // ---- Read by the main window and tests ----
    int cuePos = 0;
    Index playRecord = 0;
    double length = 0;
    double lengthSegueTime = 0;
    int loopTrackCount = 0;
    QString jumpmatch;
    std::int64_t jumpmatchClear = 0;
    QMenu* m() const { return repeatMenu_; }
    // The chosen repeat count of the menu's pop-up, or nothing when it was dismissed (tests
    // replace the pop-up).
    std::function<std::optional<QString>(QMenu& menu)> popUpRepeatMenu;
    // Shows the track menu (tests replace it).
    std::function<void(QMenu& menu)> popUpTrackMenu;

    // The leading whole number of a text ("12>" is 12, "10x" 10, "x" 0).
    static Index leadingNumber(const QString& text);
    // The list's own order of two cells of a column: numeric for the position and the time
    // columns, nothing (text order) for the others.
    static std::optional<int> compareCells(const QString& a, const QString& b, int column);
    static const QStringList& repeatCounts();

    // ---- List handlers (both lists) ----
    void list_DropObject(AmbientListBox& list, const QMimeData& data);
    bool list_KeyDown(AmbientListBox& list, const QString& key);
    bool list_CellClick(AmbientListBox& list, int row, int column);
    void list_DoubleClick(AmbientListBox& list);
    void list_Change(AmbientListBox& list);
    void list_GotFocus(AmbientListBox& list);
    void list_LostFocus(AmbientListBox& list);
    bool list_DragRow(AmbientListBox& list, QMimeData& data, int row);
    bool list_ConstructContextualMenu(AmbientListBox& list);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void createControls();
    void setUpList(AmbientListBox& list, bool filtered);
    void wireList(AmbientListBox& list);
    void setUpHeader();
    void placeControls();
    void playmode_MouseUp();
    void setRunning(bool on);
    // Where the item under way starts: its cue-in, unless that leaves nothing to play
    // before its segue point (then its beginning).
    double startPoint() const;
    bool openAtCue();
    void reportFailure(double result);
    void tellBackupSave(const QString& path, const PlaylistSaveResult& saved);
    void insertCells(ZuListBox& list, int row, Index record);
    // The row of `avList` a row of the filtered list stands for (-1 for none).
    int mainRow(int filteredRow) const;
    int cueRowOf(AmbientListBox& list) const;
    void mirrorSelection();
    void showFiltered();
    // After a change of `avList`: the filtered view found again, the backup saved soon.
    void rowsChanged();
    void typeAhead(AmbientListBox& list, const QString& key);
    void publishSelection(AmbientListBox& list);

    AmbientHost& host_;
    ZuBevelHeader* footer_ = nullptr;
    ZuPushButton* nowPlayingOptions_ = nullptr;
    ZuPushButton* playmode_ = nullptr;
    AmbientListBox* avList_ = nullptr;
    ZuSearchHeader* header_ = nullptr;
    AmbientListBox* avListFiltered_ = nullptr;
    QMenu* repeatMenu_ = nullptr;
    QMenu* searchModes_ = nullptr;
    QTimer saveSoon_;
    // The backup's failures told, until it is written again.
    RepeatedFailure backupFailures_;
    bool running_ = false;
    bool finding_ = false;
};
