#pragma once
// The video-window side of the player host: the one window that shows the visible player's
// pictures, windowed or full screen. The player host derives from it and answers which
// player serves an index, which view belongs to a player and which players are the
// out-of-process ones; everything else of the video window lives here:
//   size modes and the remembered size (AVEngineWindow_size.cpp),
//   showing and hiding, the menu bar and the ambient hand-back (AVEngineWindow_show.cpp),
//   the visible player's view and the full-screen display (AVEngineWindow_placement.cpp),
//   the title and the full-screen exit warning (AVEngineWindow_title.cpp),
//   keys, canvas clicks, the Close Window command and the MusicKit events
//   (AVEngineWindow_input.cpp).
// Main thread only.
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class MyPlayer;
class QAction;
class VideoExitWarning;

class AVEngineWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AVEngineWindow(QWidget* parent = nullptr);
    ~AVEngineWindow() override;

    // The player that serves a player index now.
    virtual MyPlayer* player(std::int64_t index) = 0;

    // Video window state, read and written by the host and the out-of-process player.
    bool showing = false;                // the video window is shown
    std::int64_t vidshow = 0;            // 1 always open, 2 always closed, 3 open with video
    std::int64_t lastPlayerVisible = 0;  // the player index shown, -1 for none
    std::int64_t viewerLeft = 20, viewerTop = 40, viewerWidth = 0, viewerHeight = 0;

    // Size modes: 0 normal, 1 half, 2 double, 3 full screen letterbox, 4 fixed window,
    // 5 no change, 6 full screen stretch, 7 full screen zoom and crop. An argument of -1
    // keeps its remembered value; then the remembered mode is applied.
    void ChangeVidSize(std::int64_t mode, std::int64_t width, std::int64_t height);
    std::int64_t vidsize() const { return vidsize_; }
    // The size mode is one of the three full-screen fits.
    bool fullScreenSize() const;
    std::int64_t fixedwidth() const { return fixedwidth_; }
    std::int64_t fixedheight() const { return fixedheight_; }
    // The window's moved and resized events.
    void Event_Moved();
    void Event_Resized();

    // Showing and hiding.
    void showMe();
    void hideMe();
    // Shows the window once where nobody sees it (far off every screen, fully transparent)
    // for one pass of the event loop, then hides it and puts it back; a window already shown
    // is left as it is.
    void showUnseenForOnePass();
    // Whether the platform puts a window where the program places it (X11 does; Wayland and
    // the offscreen platform do not); tests may say either (nullopt: the platform's own).
    static void setPlacesWindowsForTesting(std::optional<bool> places);
    void showMenuBar(bool show);
    void hideMainVideoOrRestartAmbient(bool force);
    bool playerHasVideo(std::int64_t index);

    // The visible player's view, and the display that full screen uses.
    void showPlayerView(std::int64_t index);
    std::int64_t zoomOnScreen();
    bool shownFirstESCwarning() const { return shownFirstESCwarning_; }

    // Title and the full-screen exit warning.
    void updateTitle();
    void videoFullExitWarning();
    // The overlay of the latest warning (nullptr before the first).
    VideoExitWarning* exitWarning() const;
    // The viewer bounds in this window's coordinates.
    QRect viewerInWindow() const;

    // Input. key is the typed text (one character, "\x1b" for Escape); true when taken.
    bool Event_KeyDown(const QString& key);
    bool Canvas1_MouseDown(int x, int y);
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    bool _FileCloseWindow_Action();
    // Runs the handler bound to a menu item name; false when none is bound.
    bool runMenuHandler(const QString& itemName);
    // A new MusicKit sign-in window per request; its page (none without a web player).
    virtual QObject* playerMK_NewWindow(const QString& url);
    void playerMK_Error(std::int64_t code, const QString& message);

    // The surface under the player views: fills the window, never parked.
    QWidget* Canvas1() const { return canvas_; }

    // The parked place of a view out of sight.
    static constexpr int kParked = 9999;

  protected:
    // ---- What the host answers (neutral defaults) ----
    // The view (widget in this window) of a player; nullptr for players without one.
    virtual QWidget* playerView(MyPlayer* player);
    // The window's controls in their list order; default: the child widgets of the window.
    virtual QList<QWidget*> windowControls();
    // The out-of-process player and its controls by slot 0..6.
    virtual bool isOutOfProcessPlayer(MyPlayer* player);
    virtual MyPlayer* outOfProcessPlayer(int slot);
    virtual bool outOfProcessFoundHelper(MyPlayer* player);
    virtual void outOfProcessChangeVidSize(MyPlayer* player, std::int64_t mode, std::int64_t width,
                                           std::int64_t height);
    virtual void outOfProcessShowMe(MyPlayer* player);
    virtual void outOfProcessHideMe(MyPlayer* player, bool force);
    virtual void outOfProcessSetTrackTitle(MyPlayer* player, const QString& title);
    // form1.MP3PatchEnabled, and the Channel of form1.DeckCurrent (nullopt: no current deck).
    virtual bool MP3PatchEnabled();
    virtual std::optional<std::int64_t> currentDeckChannel();
    // The displays in screen points, the main display first.
    virtual QList<QRect> displays();
    // The held keys that the key map reads: the grave-accent key and Control (Command), as
    // the key being handled was typed.
    struct HeldKeys {
        bool grave = false;
        bool command = false;
    };
    virtual HeldKeys heldKeys();

    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the unseen show changes, as it was before: the window's place, the viewer's place,
    // its opacity; and whether the platform placed it.
    struct UnseenShow {
        QPoint place;
        std::int64_t viewerLeft, viewerTop;
        qreal opacity;
        bool placed;
    };
    UnseenShow showUnseen();
    void putBackAfter(const UnseenShow& shown);
    // The window past the window manager (X11's override-redirect) or back under it.
    void setBypassWindowManager(bool bypass);
    bool offEveryScreen() const;
    // The view that stands for a player: its own, else the view of player(0).
    QWidget* viewFor(MyPlayer* player);
    // Title bar with close and minimise buttons (windowed), or none (full screen); a shown
    // window keeps its place.
    void setBorderless(bool borderless);
    void setViewScaling(QWidget* view, int mode);
    // The window's display, the room it leaves for the window, and the window kept inside it.
    QRect windowDisplay();
    QSize roomOnDisplay();
    void keepOnDisplay(std::optional<QPoint> back = std::nullopt);
    // The place a windowed mode gave the window, while the window system may still answer the
    // change with a place it asked for before.
    std::optional<QPoint> placeWhileSettling() const;
    QMargins windowedFrame() const;
    void leaveFullScreen();
    void collapse(QWidget* view);
    void park(QWidget* view);
    void collapseAndParkAllBut(QWidget* keep);
    int windowLeft() const { return geometry().x(); }
    int windowTop() const { return geometry().y(); }
    void setWindowTopLeft(int left, int top);
    void keepExitWarningOverTheViewer();

    // The place the window goes back to after the unseen show, while the window system may
    // still report the far one.
    std::optional<QPoint> unseenPlace_;
    std::int64_t vidsize_ = 0, fixedwidth_ = 0, fixedheight_ = 0;
    int sizeDepth_ = 0;  // ChangeVidSize runs in progress (our own resizes re-enter it)
    // Until then the window system may still answer a size mode chosen last with a place it
    // asked for before (a busy machine answers late, and out of order).
    QDeadlineTimer settleUntil_{0};
    QRect kept_;  // where the size mode last put the window, whole on its display
    bool shownFirstESCwarning_ = false;
    bool graveDown_ = false;
    bool controlWithKey_ = false;  // Control held with the key being handled
    QWidget* canvas_ = nullptr;
    QPointer<VideoExitWarning> warning_;
    QAction* closeAction_ = nullptr;
    QHash<QString, std::function<bool()>> menuHandlers_;
};
