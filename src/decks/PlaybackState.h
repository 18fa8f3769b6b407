#pragma once
// The playback state: what is on air and how the program plays it, kept by the main window
// and read and written by the window, its decks and its on-air steps. The areas below the
// main window read it through PlaybackStateView, so that they need no window to know what
// is on air; without a main window it is the still state (nothing on air).
//
// Arrays with indexes 0 to 4 are indexed by player index 1 to 4 (1 the right deck, 4 the
// left); element 0 stays 0. Ticks are the 1/60 s clock; records are library indexes.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "platform/Seam.h"

class Controler;

struct PlaybackState {
    // The decks: the right deck plays on player index 1, the left on 4; DeckCurrent is the
    // deck that plays now, DeckNext the one cued to play next (swapped at each transition).
    // Null until the window has made them.
    Controler* ControllerLeft = nullptr;
    Controler* ControllerRight = nullptr;
    Controler* DeckCurrent = nullptr;
    Controler* DeckNext = nullptr;

    // A main-loop tick is running.
    bool mainLoopInProgress = false;
    // A hardware crossfader no longer matches mixlevel (set at each hand-over).
    bool midiCrossFaderOutOfSync = false;
    // Tracks in a row, up to the one on air, with a male or a female vocalist.
    int vocalistCountMale = 0;
    int vocalistCountFemale = 0;

    // Automatic mode, segues and transitions.
    bool AutoSegIsOn = false;
    double autotrim = 0.0;
    int segspeed = 0;
    int segueCount = 0;
    bool setSegFlag = false;
    std::int64_t segueClickedTicks = 0;
    bool mainloopSegueInProgress = false;
    bool nextSongInProgress = false;
    // The break row on air has been left (its fail-safe stopped, its device answered, its
    // microphone off); cleared when a break begins and when the track after it starts, so
    // that a transition run again meanwhile (a stream still buffering) leaves it only once.
    bool breakLeft = false;
    bool playlistStarted = false;
    bool disableCommandSpaceSegue = false;
    QString loadnext;
    bool noAddNow = false;
    bool nobreakeffect = false;
    bool rulesSemaphore = false;
    std::int64_t swappingDisplay = 0;

    // What is on air and previewed, and the marks of the track on air.
    std::int64_t currentPlayingRecord = 0;
    std::int64_t previewRecord = 0;
    bool cueactive = false;
    double cueinticks = 0.0;
    double introticks = 0.0;
    double eplay = 0.0;
    double movieticks = 0.0;
    std::int64_t endcueflash = 0;
    std::int64_t centerFadeTicks = 0;

    // The cueing of the idle deck.
    bool cueNextBypassFadeDelay = false;
    bool cueNextForceRecue = false;
    QString cueNextLastCued;
    QStringList cueNextPostAction;
    int cueNextStep = 0;

    // Levels, pitch and automatic gain.
    double mastervol = 0.0;
    int mastercuevol = 0;
    int masterLimit = 300;
    int mlvol = 0;
    double mixlevel = 0.0;
    std::array<int, 5> cuevol{};
    std::array<int, 5> outvol{};
    std::array<int, 5> outvolset{};
    std::array<double, 5> outpitch{};
    double previewpitch = 0.0;
    int micatten = 0;
    std::array<double, 2> autoGainLev{};
    bool AutoGainMode = false;
    bool autoGainOn = false;
    bool splitMixPreviewMode = false;

    // Fades.
    std::array<int, 5> fadeInDuration{};
    std::array<int, 5> fadeinmark{};
    std::array<int, 5> fademark{};
    std::array<int, 5> fadenow{};
    // The player index whose volume a pause's or a resume's ramp sets, 0 while none runs.
    std::int64_t pauseRamp = 0;
    double globalfadein = 0.0;

    // The outputs: device names, discrete output, the microphone's play-through.
    QString outprogram;
    QString outcue;
    QString outHotKeys;
    bool discreteoutput = false;
    QString MicPlayThruInput;
    QString MicPlayThruOutput;
    bool MP3PatchEnabled = false;
};

// How the areas below the main window read the playback state.
class PlaybackStateView {
  public:
    virtual ~PlaybackStateView() = default;
    virtual const PlaybackState& playbackState() const = 0;
};

// No main window: nothing on air.
class PlaybackStateViewDefaults final : public PlaybackStateView {
  public:
    const PlaybackState& playbackState() const override { return still_; }

  private:
    PlaybackState still_;
};
template <>
struct SeamDefault<PlaybackStateView> {
    using type = PlaybackStateViewDefaults;
};
