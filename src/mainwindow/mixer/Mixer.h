#pragma once
// The mixer panel of the main window: a fixed 263 x 247 panel with the crossfader `pan`
// between the decks, a level fader, treble, mid and bass knobs and a preview (cue) button
// per deck, the Advance button, four automatic-fade buttons (hidden: reached from the
// keyboard), the advance prompt timer and the two decks' level strips. It keeps no state of
// its own: every move of its controls, and every `pan_click` of the rest of the program,
// applies the crossfader law to the main window's mix state and hands both decks' balance
// and volume to the player host. The main window creates one and places it.
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "controls/WheelNotches.h"
#include "mainwindow/mixer/MixerHost.h"

class Canvas;
class QPainter;
class ZuRotaryKnob;
class WaveViewer;
class WaveViewerHost;
class Timer;
class ZuKnob;
namespace ZuButtonMod {
class ZuButton;
}

class Mixer : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 263;
    static constexpr int kHeight = 247;

    // Creates the controls at their places, runs their Open handlers, then the mixer's own.
    explicit Mixer(MixerHost& host, QWidget* parent = nullptr);
    ~Mixer() override;

    // ---- Controls ----
    ZuButtonMod::ZuButton* mixPreviewButtRight() const { return mixPreviewButtRight_; }
    ZuButtonMod::ZuButton* advance() const { return advance_; }
    Canvas* Canvas8() const { return Canvas8_; }
    ZuKnob* pan() const { return pan_; }
    ZuButtonMod::ZuButton* autocross() const { return autocross_; }
    ZuButtonMod::ZuButton* autoslamfade() const { return autoslamfade_; }
    ZuButtonMod::ZuButton* autofadecut() const { return autofadecut_; }
    Timer* AdvanceFlash() const { return AdvanceFlash_; }
    ZuKnob* rightOutLevel() const { return rightOutLevel_; }
    ZuKnob* leftOutLevel() const { return leftOutLevel_; }
    ZuButtonMod::ZuButton* mixPreviewButtLeft() const { return mixPreviewButtLeft_; }
    ZuButtonMod::ZuButton* autoslamtoggle() const { return autoslamtoggle_; }
    ZuRotaryKnob* TrebLeft() const { return TrebLeft_; }
    ZuRotaryKnob* BassLeft() const { return BassLeft_; }
    ZuRotaryKnob* TrebRight() const { return TrebRight_; }
    ZuRotaryKnob* BassRight() const { return BassRight_; }
    ZuRotaryKnob* MidLeft() const { return MidLeft_; }
    ZuRotaryKnob* MidRight() const { return MidRight_; }
    // Member 0 is the left deck's strip, 1 the right deck's.
    WaveViewer* waveView(int index) const { return waveView_.at(std::size_t(index)); }
    // The strips reach the main window through this host, which the mixer keeps.
    void adoptWaveViewHost(std::unique_ptr<WaveViewerHost> host);

    // ---- Crossfader and deck output levels ----
    // The crossfader law from the crossfader's value (its ValueChanged).
    void pan_ValueChanged();
    // Re-applies the crossfader law from form1.mixlevel: the crossfader shows it truncated
    // and held in 0..256 (repainted at once when asked), then the law runs once, moved or
    // not. Does nothing before the left deck has its player index.
    void pan_click(bool repaintNow);
    // A wheel over the crossfader: the horizontal delta moves it; always handled.
    bool pan_MouseWheel(int deltaX, int deltaY);
    // The level law of a deck's fader, then the crossfader law.
    void leftOutLevel_ValueChanged();
    void rightOutLevel_ValueChanged();
    // A deck's level set in the stored scale (0-768) from outside its fader: the fader shows
    // its place and the level stays as set, though the fader's upper half has room for every
    // second level only; then the laws run as for a move of the fader.
    void setDeckLevel(bool left, int storedLevel);
    // Re-shows a deck's fader and automatic-gain bar from its stored level; changes no
    // volume.
    void leftOutLevel_click();
    void rightOutLevel_click();
    // A double click on a fader toggles automatic gain (the left one not while SoundCheck
    // levelling is on).
    void leftOutLevel_DoubleClick();
    void rightOutLevel_DoubleClick();

    // ---- Cue and preview routing ----
    // Toggles deck 0's (left) or 1's (right) preview: on routes it to the cue output, off
    // back to the program output; a preview of the other deck is ended first. While the
    // deck is being cued with the next track the call is queued for the cueing to repeat.
    // `interactive` is false when the preferences re-apply the routing.
    void mixPreview_click(int deck, bool interactive);
    // Ends an active preview by toggling the deck whose button is lit: a toggle of the other
    // deck would move the preview to it (and start it) instead of ending it.
    void endPreview();
    void mixPreviewButtLeft_MouseUp();
    void mixPreviewButtRight_MouseUp();
    // The outputs changed (the Devices page): the deck in the headphones takes the route
    // switching it on would give it now, its button, lamp and cue level as they are.
    void outputsChanged();
    // The player index of the deck in the headphones that was moved to the cue output to be
    // heard there (neither on the air with a copy there nor split on a shared output); -1
    // when there is none.
    std::int64_t deckOnCueOutput();

    // ---- Automatic fades, the slam fade and the Advance command ----
    // The sweeps run inside the call, timed by the tick clock at 128 / segspeed crossfader
    // units a tick, the main loop and the pending events served on every pass; a sweep's own
    // key (once seen up) or a fresh click in the fade zone (the crossfader down to the
    // Advance button) stops it. A second sweep asked for while one runs is refused.
    //
    // Starts the next deck and sweeps the crossfader to its end.
    void autocross_click();
    // The fade-and-cut button shows its fade-in icon again: its next use fades in.
    void showFadeInIcon();
    // First use: starts the next deck and sweeps to the centre (the button then shows the
    // cut icon); next use, from the centre or the next deck's side: cuts to the next deck.
    void autofadecut_click();
    // Nudges the crossfader by `step` toward its left or right end, every 2 ticks while Q
    // (left) or W (right) is held.
    void autofadeLeft_click(int step);
    void autofadeRight_click(int step);
    // The slam fade: starts the next deck, throws the crossfader to the centre from the far
    // side, sweeps to the next deck's end. True when the operator cancelled it (A, or a click
    // in the fade zone) or asked to quit; false when it reached its end, was ended with 1,
    // had nothing to do or failed.
    bool autoslamfade_click();
    // The same preparation, then the crossfader jumps to the opposite end.
    void autoslamtoggle_click();
    // The slam fade, then (unless cancelled) the transition to the next track, with no
    // automatic segue of the main loop meanwhile and the Advance button disabled.
    void Advance_Click();
    // The advance prompt's timer: the Advance button lit and dark in turn.
    void AdvanceFlash_Action();
    // Whether one of the sweeps runs now.
    bool sweeping() const { return sweeping_; }

    // ---- The deck equaliser ----
    // A knob's change sends its deck's bass, treble and mid to the deck's player; with
    // Option held and the pointer over it, it links the bands of its deck.
    void TrebLeft_Change();
    void MidLeft_Change();
    void BassLeft_Change();
    void TrebRight_Change();
    void MidRight_Change();
    void BassRight_Change();
    // The left deck's player's values back on the left knobs (the track transition).
    void showLeftEqualiserOfPlayer();
    // Each deck's values sent again (right first), as after the player host opens a file.
    void reapplyTrebleKnobs();

    // ---- Backdrop and pointer input ----
    // The crossfader's plate with its scale.
    void Canvas8_Paint(QPainter& g, const QSize& size);
    // A click on the bare panel keeps the keyboard focus on a deck; a horizontal scroll
    // moves the crossfader.
    bool Event_MouseDown();
    bool Event_MouseWheel(int deltaX, bool naturalScrolling);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    using Side = MixerHost::Side;

    void CreateControls();
    void openControls();
    void Event_Open();
    void connectHandlers();

    // The level law of one deck's fader, and the re-showing of a fader.
    void applyLevelFader(Side side, ZuKnob& fader);
    void applyLevel(Side side, int storedLevel);
    void reshowLevelFader(Side side, ZuKnob& fader);
    // Something other than the crossfader law sets the volume of the player of the index
    // meanwhile, and that volume (`otherwise` without a player).
    bool levelDriven(const MixState& s, std::int64_t index) const;
    int playerVolume(std::int64_t index, int otherwise);
    // The advance prompt flashes at the crossfader's far end and is off elsewhere.
    void showAdvancePrompt(bool farEnd);

    // The two halves of the preview toggle, and the move of a player between outputs.
    void previewOn(Side side, bool interactive);
    void previewOff(Side side, bool interactive);
    // How the deck in the headphones reaches them: the left side of a shared output, a copy of
    // its sound on the cue output (a deck on the air), or the deck moved to the cue output.
    enum class CueRoute { None, Split, Copy, Moved };
    CueRoute routeFor(Side side);
    void applyRoute(std::int64_t index, CueRoute route);
    void undoRoute(std::int64_t index, CueRoute route);
    void routePlayer(std::int64_t index, const QString& role, std::optional<double> rate);
    // The deck on air in the headphones with a cue output of its own: a copy of its sound
    // there (or none, the role empty), the deck staying on the program output.
    void copyToCue(std::int64_t index, const QString& role);
    ZuButtonMod::ZuButton* previewButton(Side side) const;
    void lightPreviewButton(Side side, bool lit, bool interactive);

    // ---- The sweeps (MixerFades.cpp) ----
    enum class SweepEnd { Reached, OwnKey, Cancelled, Quit };
    struct Sweep {
        bool left = false;    // toward 0
        double distance = 0;  // fader units the timing is based on
        double base = 256;    // the position is base - r toward the right
        double goal = 256;    // where the sweep ends
        MixerKey key = MixerKey::Two;
        bool cancelKeyA = false;  // the slam fade's A key cancels it
    };
    // The cue routed back to the program, the target deck started; the target deck.
    Side prepareFade();
    Side fadeTarget();
    bool nothingToFade();
    SweepEnd runSweep(const Sweep& sweep);
    bool inFadeZone(const QPoint& screen) const;
    void nudge(int step, bool left);

    // ---- The equaliser (MixerEqualiser.cpp) ----
    enum class Band { Bass, Treble, Mid };
    void equaliserChanged(Side side, Band band);

    MixerHost& host_;
    bool sweeping_ = false;

    ZuButtonMod::ZuButton* mixPreviewButtRight_ = nullptr;
    ZuButtonMod::ZuButton* advance_ = nullptr;
    Canvas* Canvas8_ = nullptr;
    ZuKnob* pan_ = nullptr;
    ZuButtonMod::ZuButton* autocross_ = nullptr;
    ZuButtonMod::ZuButton* autoslamfade_ = nullptr;
    ZuButtonMod::ZuButton* autofadecut_ = nullptr;
    Timer* AdvanceFlash_ = nullptr;
    ZuKnob* rightOutLevel_ = nullptr;
    ZuKnob* leftOutLevel_ = nullptr;
    ZuButtonMod::ZuButton* mixPreviewButtLeft_ = nullptr;
    ZuButtonMod::ZuButton* autoslamtoggle_ = nullptr;
    ZuRotaryKnob* TrebLeft_ = nullptr;
    ZuRotaryKnob* BassLeft_ = nullptr;
    ZuRotaryKnob* TrebRight_ = nullptr;
    ZuRotaryKnob* BassRight_ = nullptr;
    std::array<WaveViewer*, 2> waveView_{};
    std::unique_ptr<WaveViewerHost> waveViewHost_;
    ZuRotaryKnob* MidLeft_ = nullptr;
    ZuRotaryKnob* MidRight_ = nullptr;
    // The idle deck that the preview switched on started, and whether the playlist ran before
    // that start marked it running, until the preview goes off.
    struct PreviewStart {
        Side side;
        bool playlistStarted;
    };
    std::optional<PreviewStart> startedForPreview_;
    // The deck that was on air when the preview put it in the headphones, until the preview
    // goes off: it stays on the air at its level, and only what the operator hears of it
    // takes the cue level.
    std::optional<Side> onAirInHeadphones_;
    // The route the deck in the headphones took, until the preview goes off.
    CueRoute cueRoute_ = CueRoute::None;
    // Part notches of the wheel over the bare panel and over the crossfader.
    WheelNotches panelWheel_, panWheel_;
};
