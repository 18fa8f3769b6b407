#pragma once
// The main window's ambient video playlist: the pane, made hidden at the opening over the
// playlist pane's place, and its host, which reaches the player host, the Video menu and the
// window's selection, play log, report window and saved playlists for it. The window's other
// sides reach the pane through `of(window)`. Main thread.
#include <QObject>
#include <optional>

#include "media/ambient/AmbientHost.h"
#include "playlists/backup/HeldRows.h"

class form1;
class AmbientPlaylistControl;
class QRect;
class QWidget;
struct PlaylistPreviewRows;

class FormAmbient final : public QObject, public AmbientHost {
    Q_OBJECT
  public:
    // Makes the pane in `frame` at `place`, hidden.
    static FormAmbient& attach(form1& window, QWidget& frame, const QRect& place);
    static FormAmbient* of(const form1& window);
    // The pane of the live main window; null without one.
    static AmbientPlaylistControl* livePane();
    ~FormAmbient() override;

    AmbientPlaylistControl& pane() { return *pane_; }
    // A playlist file read for the ambient list: its rows replace the list's; a start asked
    // for with the load (the event engine's) then shuffles when asked and plays.
    void rowsLoaded(const PlaylistPreviewRows& rows);
    void startWhenLoaded(bool randomized) { pendingStart_ = randomized; }
    // The entries a load found no track for while the library was short (read in part and
    // waiting for the operator's choice, or not loaded): once it is whole, each is resolved
    // again and goes back after the loaded row that stood before it. Until then the list's
    // backup is not written, so its file keeps them.
    void takeUpHeldRows();
    void cancelStartWhenLoaded() { pendingStart_.reset(); }

    // AmbientHost
    double openItem(Index record, int player) override;
    void playAt(double seconds, int player) override;
    void silence(int player) override;
    double position(int player) override;
    void clearPlayer(int player) override;
    bool playerHasVideo(int player) override;
    void showPlayerView(int player) override;
    void showMenuBar(bool show) override;
    bool videoWindowVisible() override;
    bool videoWindowFullScreen() override;
    bool videoMenuChecked(const QString& item) override;
    void videoAlwaysOn() override;
    void videoOnWithVideoTrack() override;
    Index currentDeckChannel() override;
    void playLogLine(const QString& line) override;
    void report(const QString& text) override;
    bool noDialogs() override;
    void setCurrentSelectedRecord(Index record) override;
    void ambientListFocused() override;
    std::vector<Index> multiSelectRecords() override;
    void previewToggle() override;
    QFont playlistFont() override;
    void showPlaylistPane() override;
    void showOverlayOptions() override;
    QString playlistsFolder() override;
    QString backupName() override;
    void playlistsFolderChanged() override;
    Index resolveLocation(const QString& location) override;

  private:
    FormAmbient(form1& window, QWidget& frame, const QRect& place);
    // Keeps the entries of a load into a short library that found no track (takeUpHeldRows).
    void holdUnresolved(const PlaylistPreviewRows& rows);

    form1& w_;
    AmbientPlaylistControl* pane_ = nullptr;
    std::optional<bool> pendingStart_;
    std::optional<playlistbackup::HeldRows> held_;
};
