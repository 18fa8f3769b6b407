#pragma once
// The compact deck: the small panel of the top strip that shows and drives the deck on air
// while the mixer is hidden. Three scrolling text lines (title, artist, album line), a large
// and a small time with an "intro" caption, the play/pause, rewind, fast-forward and
// play-ending buttons, and a position knob that the transport shows once a track starts. It
// keeps no playback logic: its buttons forward to the main window's transport, its lines are
// written by the now-playing display, its clock by updateTime from the main loop. It paints
// its own rounded plate (bar colours while it holds the keyboard focus) and scales its
// controls with its size from its 600 x 50 design.
#include <QColor>
#include <array>
#include <cstdint>
#include <optional>

#include "controls/ContainerScaler.h"
#include "mainwindow/compactdeck/CompactClock.h"

class CompactDeckHost;
class ZuKnob;
namespace ZuButtonMod {
class ZuButton;
}
namespace SkinColor {
class ZuLabelColor;
}
class ZuMonoLabel;
class ZuTextScroll;

class cControllerMini : public ContainerScaler {
    Q_OBJECT
  public:
    // The text line and clock label kinds (the deck's own).
    using TextLine = ZuTextScroll;
    using ClockLabel = ZuMonoLabel;

    static constexpr int kDesignWidth = 600;
    static constexpr int kDesignHeight = 50;
    // Icons of the play/pause button: the pause icon while the deck on air plays.
    static constexpr const char* kPlayIcon = "iPlay";
    static constexpr const char* kPauseIcon = "iPause";

    explicit cControllerMini(QWidget* parent = nullptr);
    ~cControllerMini() override;

    // The window the deck forwards to (none: its controls do nothing).
    void setHost(CompactDeckHost* host) { host_ = host; }

    // ---- Controls, in creation (and tab) order ----
    TextLine* now_playing() const { return now_playing_; }
    ZuButtonMod::ZuButton* playcurend() const { return playcurend_; }
    ZuButtonMod::ZuButton* playpausecur() const { return playpausecur_; }
    ClockLabel* time() const { return time_; }
    SkinColor::ZuLabelColor* introtext() const { return introtext_; }
    TextLine* now_playing2() const { return now_playing2_; }
    ZuButtonMod::ZuButton* fastforward() const { return fastforward_; }
    ZuButtonMod::ZuButton* rewind() const { return rewind_; }
    TextLine* albumbpm() const { return albumbpm_; }
    ZuKnob* CurrentPos() const { return CurrentPos_; }
    ClockLabel* smalltime() const { return smalltime_; }

    // ---- The clock (from the main loop) and the tips ----
    // Redraws the time labels and the intro caption when what they show has changed.
    void updateTime();
    // The help tag: the playing record's tag tips while track tips are on, else empty.
    void showTips();

    // ---- What the transport and the now-playing display set ----
    // The play/pause icon: pause while the deck on air plays, play otherwise.
    void showPlaying(bool playing);
    bool showsPlaying() const;
    // A track started on air: the clock redraws at its next update, the transport buttons
    // and the knob show, the knob ranging to the segue point in hundredths of a second.
    void trackStarted(double segueSeconds);
    // The playlist stopped: the clocks are emptied and the intro caption hidden; then the
    // transport buttons and the knob are hidden.
    void stopClocks();
    void hideTransport();
    // The three lines.
    void setLines(const QString& title, const QString& artist, const QString& album);
    // The colour of the three lines and, with `clocksToo`, of the two clocks and the intro
    // caption (a break's red notice leaves the clocks as they are). Kept, and given again
    // when the deck shows: a text control that shows for the first time takes the theme's
    // colour.
    void setTextColour(const QColor& colour, bool clocksToo);

    // ---- Handlers (the controls' events) ----
    // A click on either time label swaps what the two show.
    void time_MouseDown();
    // The operator moved the knob: the deck on air moves there, paused or playing as it was.
    void CurrentPos_ValueChanged();

    bool displayTimeElapsedLarge = false;
    // The clock's display keys: the whole seconds remaining and the whole-second intro value
    // drawn last; a value no clock gives (-1 after a click on a time label, 9999 when the
    // next track starts) redraws at the next update.
    std::int64_t timerRemainDelay = 0;
    std::int64_t timerIntroDelay = 0;

  protected:
    int designTextSize(QWidget* child) const override;
    void applyTextSize(QWidget* child, double size) override;
    void Resized() override;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void openControls();
    void connectHandlers();
    void applyClock(const compactclock::Display& display);
    // The play/pause, play-ending, rewind and fast-forward buttons and the position knob, in
    // the order they show.
    std::array<QWidget*, 5> transport() const;

    void applyTextColours();

    CompactDeckHost* host_ = nullptr;
    compactclock::Shown shown_;
    // The colours the now-playing display gave; none until it gave one.
    std::optional<QColor> linesColour_, clocksColour_;

    TextLine* now_playing_ = nullptr;
    ZuButtonMod::ZuButton* playcurend_ = nullptr;
    ZuButtonMod::ZuButton* playpausecur_ = nullptr;
    ClockLabel* time_ = nullptr;
    SkinColor::ZuLabelColor* introtext_ = nullptr;
    TextLine* now_playing2_ = nullptr;
    ZuButtonMod::ZuButton* fastforward_ = nullptr;
    ZuButtonMod::ZuButton* rewind_ = nullptr;
    TextLine* albumbpm_ = nullptr;
    ZuKnob* CurrentPos_ = nullptr;
    ClockLabel* smalltime_ = nullptr;
};
