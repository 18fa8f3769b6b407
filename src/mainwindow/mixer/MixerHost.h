#pragma once
// What the mixer reaches of the main window: the shared mix state it reads and writes (the
// mixer keeps none of its own), the two decks by side, the player host, and the few window
// controls and settings it drives. The main window passes its implementation to the mixer
// it creates; tests pass a double.
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class MyPlayer;

// The main window's mix properties. Arrays of five are by player index (1 right deck, 4 left
// deck); autoGainLev is by deck side (0 left, 1 right).
struct MixState {
    double* mixlevel;
    std::array<int, 5>* outvolset;
    std::array<int, 5>* outvol;
    std::array<int, 5>* cuevol;
    std::array<int, 5>* fadenow;
    std::int64_t* pauseRamp;  // the player index a pause's or a resume's ramp drives, or 0
    std::array<double, 5>* outpitch;
    std::array<double, 2>* autoGainLev;
    int* masterLimit;
    double* mastervol;
    int* mastercuevol;
    bool* cueactive;
    bool* splitMixPreviewMode;
    bool* discreteoutput;
    double* eplay;
    QStringList* cueNextPostAction;
    int* segspeed;                  // the segue fade time in ticks: the rate of every sweep
    bool* mainloopSegueInProgress;  // no automatic segue starts while it is set
    bool* playlistStarted;          // the playlist runs: a deck's start sets it
};

// The keys the mixer's sweeps watch: 1 ends a slam fade, A cancels it, 2 and 3 stop the
// automatic crossfade and the fade-and-cut, Q and W hold the nudges.
enum class MixerKey { One, Two, Three, A, Q, W };

class MixerHost {
  public:
    enum Side { Left = 0, Right = 1 };

    virtual ~MixerHost() = default;

    virtual MixState state() = 0;

    // ---- The decks ----
    // The deck's player index (its Channel), 0 until the start-up assigns it.
    virtual std::int64_t deckChannel(Side side) = 0;
    virtual bool deckPlaying(Side side) = 0;
    // The deck holds the next track (it is form1.DeckNext); false for both while none does.
    virtual bool deckIsNext(Side side) = 0;
    // The deck can be heard on the air now (the main window's replace warning's test: it
    // plays short of its end, its cue button dark, on its side of the crossfader's audible
    // range), whichever deck holds the next track.
    virtual bool deckHeardOnAir(Side side) = 0;
    // The next-track cueing has not yet finished preparing the idle deck.
    virtual bool cueNextIsDirty() = 0;
    // Keyboard focus to the deck's track box.
    virtual void focusDeck(Side side) = 0;
    // The deck's play button, as the operator pressing it.
    virtual void playDeck(Side side) = 0;
    // The deck's cue button, as the operator pressing it: the deck waits at its cue point.
    virtual void cueDeck(Side side) = 0;
    // The deck's play button is lit.
    virtual bool deckPlayButtonLit(Side side) = 0;
    // The rows of the play queue from the cue position on.
    virtual int queuedRows() = 0;
    // The track transition (form1.nextsong); `mixerAdvance` for the Advance command's, with
    // the moment its fade brought the next track in.
    virtual void nextsong(bool mixerAdvance, const QDateTime& heardAt) = 0;
    // Nothing could hear the next track (the sound output stands still or ended): `advance` is
    // kept until it can, then run (true).
    virtual bool advanceWaitsForSound(std::function<void()> advance) = 0;

    // ---- The player host ----
    virtual MyPlayer* player(std::int64_t index) = 0;
    // Hands balance and level to a player when they differ from the last ones it applied.
    virtual void changeVolume(std::int64_t balance, std::int64_t level, std::int64_t index) = 0;
    // The player of the index is the scripted player, which is not stopped and restarted.
    virtual bool isScriptedPlayer(std::int64_t index) = 0;
    // The program and cue outputs are the same device and channel.
    virtual bool bothDecksUsingSameOutputAndChannel() = 0;

    // ---- Window controls, settings and the controller ----
    // form1.ksel: which control has the keyboard focus (6 the left deck's track box).
    virtual int focusCode() = 0;
    // The cue volume knob set to a value with its change handler run, and its visibility
    // (knob and label together).
    virtual void setPreviewVolume(int value) = 0;
    virtual void showPreviewVolume(bool visible) = 0;
    // The preferences' automatic gain and SoundCheck check boxes.
    virtual bool autoGain() = 0;
    virtual void setAutoGain(bool on) = 0;
    virtual bool useSoundCheck() = 0;
    // One lamp message to the MIDI controller (encodedecode.ZusendMidiCode).
    virtual void sendMidiCode(std::int64_t code, std::int64_t value) = 0;

    // ---- The operator and the clock, as the sweeps' loops read them ----
    // The tick counter (sixtieths of a second).
    virtual std::int64_t ticks() = 0;
    // Whether a key, the Option key or the mouse button is held now, and where the pointer
    // is on the screen.
    virtual bool keyDown(MixerKey key) = 0;
    virtual bool optionKey() = 0;
    virtual bool mouseButtonDown() = 0;
    virtual QPoint pointer() = 0;
    // One tick of the main loop (form1.mainloop).
    virtual void mainloop() = 0;
    // Lets pending events run; true when the operator asked to quit meanwhile.
    virtual bool doEventsQuit() = 0;
    // The quit the operator asked for during a sweep, once the sweep has ended: the main
    // window's close with its quit sequence.
    virtual void quitAfterSweep() = 0;
    // Input still queued reaches nothing.
    virtual void flushEvents() = 0;
    // Gives the other threads a moment.
    virtual void yieldToOthers() = 0;
};
