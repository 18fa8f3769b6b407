#pragma once
// A deck's level strip in the mixer: a narrow canvas that keeps a scrolling history of the
// level the deck puts out. Each main-loop tick (Update) moves the picture down by the rows
// the deck's playback advanced, 170 a second, and fills the new rows with lines whose length
// and colour follow the level. The strip is also a jog control: a vertical drag runs the
// player at a rate set by the distance from the press, and a trackpad scroll (or a
// controller's wheel, through Scrub) moves a target that the tick steers the player to. A
// track dropped on the strip loads its deck.
//
// The picture is ten strip-heights tall: the rows below the visible ones keep history that
// scrolling backwards brings back. Main thread only.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "controls/SkinColor.h"
#include "media/levelstrip/WaveViewerGestures.h"
#include "media/levelstrip/WaveViewerHost.h"

class Controler;
class MyPlayer;

class WaveViewer : public QWidget, public SkinColor::actionNotificationReceiver {
    Q_OBJECT
  public:
    static constexpr int kHistoryHeights = 10;
    // The line colour before the theme gives its own.
    static constexpr QRgb kDefaultColour = 0xB2B7C2;

    explicit WaveViewer(QWidget* parent = nullptr);
    ~WaveViewer() override;

    // The host serves the main window's state; until it is set the strip stays idle.
    void setHost(WaveViewerHost* host) { host_ = host; }

    // Binds the strip to a deck and its player: ends any scrub, wipes the history.
    void linkPlayer(Controler& deck, MyPlayer* player);
    void linkPlayer(WaveViewerDeck* deck, MyPlayer* player);

    // One tick of the main loop: the scrub steps, then the drawing.
    void Update();

    // A scrub step of `delta` milliseconds (trackpad, a controller's jog wheel); the tick
    // then drives the player to the target.
    void Scrub(double delta);
    void ScrollWheelStart();
    void ScrollWheelEnd();
    // The theme's colours changed.
    void PerformAction() override;

    // The strip's mouse handling, in strip coordinates (the events call these).
    bool MouseDown(int y);
    void MouseDrag(int y);
    void MouseUp();

    // ---- State ----
    std::int64_t channel = 0;
    bool drawReverse = false;  // lines grow from the left edge (else from the right)
    QColor waveColor = QColor(0, 0, 0);
    double lastPos = 0;  // seconds
    double lP = 0;       // the position the picture's scroll stands for, seconds
    double lastLev = 0;
    std::int64_t lastDrawTime = 0;
    std::int64_t lastPaintTime = 0;
    int mDownY = 0;
    double MouseWheelPosition = 0;   // milliseconds
    double MouseWheelTimestamp = 0;  // microseconds
    double mpr = 0;
    bool returnToNorm = false;
    bool returnToPause = false;
    bool scrollGenstureInProgress = false;
    bool scrollGestureStarted = false;
    bool startedToReverse = false;
    bool startedToReverseUpdate = false;
    bool TabStop = true;

    const QImage& picture() const { return p_; }
    MyPlayer* player() const { return player_; }
    WaveViewerDeck* deck() const { return deck_; }
    WaveViewerGestures& gestures() { return gestures_; }

    // The microsecond clock of scrub recency (default: the installed steady clock).
    std::function<double()> microseconds;

    // The meter throttle shared by both strips, by side.
    static std::array<std::int64_t, 2> lastMidiTicks;
    static std::array<std::int64_t, 2> lastMidiVU;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    int side() const;
    double nowMicroseconds() const;
    void clearPicture();

    // The scrub steps of a tick; false when the tick ends there.
    bool rampPlayingDeck();
    bool seekPausedDeck();
    // outvol and cuevol scaled by a rate's volume factor, then the crossfader re-applied.
    void applyScrubVolumes(double rate);

    // The drawing step of a tick.
    void drawStep();
    void scrollPicture(int rows);
    void sendMeter(std::int64_t level);
    void drawLines(int rows, double lev, double step);

    WaveViewerHost* host_ = nullptr;
    WaveViewerDeck* deck_ = nullptr;
    std::unique_ptr<WaveViewerDeck> ownedDeck_;
    MyPlayer* player_ = nullptr;
    QImage p_;
    WaveViewerGestures gestures_;
    SkinColor::ColorReceiverScope colours_;
};
