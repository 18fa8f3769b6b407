#pragma once
// What the panes and their track lists reach of the main window: its selection state, its
// buttons and views, the state of the track on air and the report window. Made with the
// window and installed while it lives; the panes fall back to their do-nothing defaults
// before and after.
#include "controls/PlaylistPaneHost.h"
#include "controls/ZuListServices.h"

class form1;

class FormPaneHost final : public PlaylistPaneHost {
  public:
    explicit FormPaneHost(form1& window) : w_(window) {}

    PaneSelection& selection() override;
    // The window's buttons follow the new selection, and a loaded preview with them.
    void refreshButtons() override;
    void setListToSort(cPlaylistControl* pane) override;
    bool requestsViewOn() override;
    bool isLeftPane(const cPlaylistControl* pane) override;
    bool popUpSortMenu(cPlaylistControl* pane, bool playlistMenu, QPoint globalAt) override;
    bool warnReplacePlaying() override;
    // The selection blink runs the move when it ends; without one the move runs at once.
    bool flashMove(const QString& action) override;

  private:
    form1& w_;
};

class FormListHost final : public ZuListHost {
  public:
    explicit FormListHost(form1& window) : w_(window) {}

    Index currentPlayingRecord() const override;
    bool playlistStarted() const override;
    double movieticks() const override;
    double currentDeckLengthSegueTime() const override;
    QString sortLib() const override;
    // The open playlists pane's preview (none before the pane is made).
    QString previewPlaylistName() const override;
    bool requestsViewOn() const override;
    bool isHighlightedRequest(Index record) const override;
    void rowsDisplayedIcon(bool playlist, const QString& icon) override;
    void setCurrentSelectedRecord(Index record) override;
    void selectButtFlash(int times, const QString& action, bool queued) override;
    void reportPopover(const QString& warning) override;
    void saveComingUp() override;
    bool enableTagTips() const override;
    bool showAlbumArt() const override;
    // The track menu's items go to the menu commands of their names.
    void runTrackMenuItem(const QString& itemName) override;
    bool trackMenuItemAnswered(const QString& itemName) const override;
    // The lists' keys reach the same window services as the decks' keys (DeckKeyWindow).
    bool keynoteShortcut(const QString& key) override;
    void focusPaneList(int kselIndex) override;
    bool hotKeyHeld() const override;
    void playHotKey(const QString& key) override;

  private:
    form1& w_;
};

// The shared report window (report1) as the panes' warning sign shows and closes it.
class FormReportWindow final : public PaneReportWindow {
  public:
    QString text() override;
    void showReport(const QString& text) override;
    void closeReport() override;
};

// The hosts and the report window, installed for the life of this object; the defaults come
// back when it goes (never an earlier window's hosts, which may be gone by then).
class FormPlaylistHosts {
  public:
    explicit FormPlaylistHosts(form1& window);
    ~FormPlaylistHosts();
    FormPlaylistHosts(const FormPlaylistHosts&) = delete;
    FormPlaylistHosts& operator=(const FormPlaylistHosts&) = delete;

  private:
    FormPaneHost pane_;
    FormListHost list_;
    FormReportWindow report_;
};
