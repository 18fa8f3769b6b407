#pragma once
// One playback deck of the main window: a fixed 280 x 242 panel that shows the loaded
// track and carries its transport, clock, pitch, tempo, loop and cue-memory controls. The
// right deck plays on player index 1, the left on 4 (`Channel`, set by the main window's
// start-up). The deck reaches the main window through Seam<DeckWindow>, the controllers
// through Seam<DeckControllerSink> and its player through the player host.
//
// The deck's behaviour is split by concern: Controler.cpp (the face and its events),
// Controler_state.cpp (record, length, segue point), Controler_clock.cpp,
// Controler_play.cpp, Controler_cue.cpp, Controler_transport.cpp (seek buttons, waveform,
// wheel, stutter), Controler_pitch.cpp and Controler_bpm.cpp. Main thread only.
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>

#include "controls/MemButts.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuMonoLabel.h"
#include "controls/ZuTextScroll.h"
#include "controls/ZuWaveform.h"
#include "decks/DeckButtons.h"

class AVEngine;
class MyPlayer;

class Controler : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 242;

    explicit Controler(QWidget* parent = nullptr);
    ~Controler() override;

    // The player host the deck plays through; the program's own host unless set (tests).
    void setHost(AVEngine* host) { host_ = host; }
    // Whether there is a host to play through yet (the program makes its own after the
    // main window; nothing may make it early).
    bool hasHost() const;
    AVEngine& host();
    MyPlayer* player();

    // ---- Public state ----
    std::int64_t Channel = 0;
    double CueMark = 0;
    double LengthSegueTimeOverride = 0;
    double LoopIn = 0;
    double LoopOut = 0;
    double MemMark = 0;
    bool playing = false;
    std::int64_t updateTimeDelay = 0;
    bool updateTimeDisplayCentisecs = false;
    double FinePitch = 0;
    std::int64_t lastBumpDipTicks = 0;
    QVariantMap processDropItem;
    bool keyBlockAutoRepeate = false;

    // ---- Record and timing (Controler_state.cpp) ----
    // The loaded record, followed by its unique ID; below 1 for none. A record that can no
    // longer be found leaves the deck with no track.
    std::int64_t dbRecord();
    void setDbRecord(std::int64_t record);
    // The track length; a negative value is a failed open (-43, -403, -1) and stays until
    // the next assignment, which shows the operator why the track did not open.
    double Length();
    void setLength(double seconds);
    // The segue point; never below 0 (0 with no track or a failed open).
    double lengthSegueTime();
    bool isAutoTrimActive();
    double LoopDuration();
    void setLoopDuration(double seconds);
    bool isCurrentDeck();
    bool isLeftController();

    // ---- Transport (Controler_play.cpp, Controler_cue.cpp) ----
    void play_click();
    void pause_click();
    void cuebutt_click();
    // The operation CueMark: the player's current position becomes the cue point.
    void CueMarkHere();
    void cueplay_click();
    // A start asked for while the idle deck was still being cued is waiting (one, however
    // often it was asked). The operator's cue or pause cancels it, and so does the cueing
    // when it starts the deck's cue afresh.
    bool playPending() const { return playPending_; }
    void cancelPendingPlay();

    // ---- Seeking (Controler_transport.cpp) ----
    void setPosition(double delta);

    // ---- Clock (Controler_clock.cpp) ----
    void updateTime(bool force);
    void updateTimeDraw(double position, bool force);
    void swapTimeDisplay();
    bool timeRemainDisplaySmall() const { return updateTimeRemainDisplaySmall; }
    // The play position on the waveform (the main loop's position step, every few ticks).
    void followPosition();

    // ---- Loops ----
    // Starts the remembered loop (LoopIn, LoopOut) again, as after the loop view moved it.
    void LoopReloop();

    // ---- Pitch and BPM (Controler_pitch.cpp, Controler_bpm.cpp) ----
    void pitchBar_click();
    void pitchBar_click2();
    void pitchFineBar_Click();
    void updateBPMDisplay();
    void matchbpm_click();
    bool keyLock() const { return pitchLockMode; }
    void setKeyLock(bool on) { pitchLockMode = on; }

    // The readout of a rate (1.0123 reads "1.23%"), and of a heard BPM ("128.0").
    static QString pitchReadout(double rate);
    static QString bpmReadout(double bpm);

    // ---- Controls ----
    QWidget* selectionBox = nullptr;
    ZuTextScroll* trackAlbum = nullptr;
    QWidget* pbars = nullptr;
    ZuTextScroll* trackArtist = nullptr;
    ZuTextScroll* trackTitle = nullptr;
    ZuButtonMod::ZuButton* loopButt = nullptr;
    decks::ZuButton* pitchLock = nullptr;
    decks::ZuButton* pitchup = nullptr;
    decks::ZuButton* pitchdown = nullptr;
    decks::ZuButton* matchbpm = nullptr;
    decks::ZuButton* default_ = nullptr;  // `default`
    decks::ZuButton* bump = nullptr;
    decks::ZuButton* dip = nullptr;
    decks::ZuButton* cuebutt = nullptr;
    decks::ZuButton* REW = nullptr;
    decks::ZuButton* PauseButt = nullptr;
    decks::ZuButton* Back = nullptr;
    decks::ZuButton* Forward = nullptr;
    decks::ZuButton* playbutt = nullptr;
    decks::ZuButton* FF = nullptr;
    MemButts* mem(int index) const;
    ZuButtonMod::ZuButton* memSet = nullptr;
    ZuKnob* pitchBar = nullptr;
    ZuKnob* pitchFineBar = nullptr;
    SkinColor::ZuLabelColor* bpm = nullptr;
    SkinColor::ZuLabelColor* pitchTB = nullptr;
    ZuWaveform* CurPos = nullptr;
    decks::ZuButton* tap = nullptr;
    decks::ZuButton* searchBPM = nullptr;
    ZuWaveform* loopWave = nullptr;
    ZuMonoLabel* display = nullptr;
    ZuMonoLabel* remain = nullptr;
    QTimer* studder = nullptr;
    QTimer* ControlPitchTimer = nullptr;
    QTimer* bumpHoldTimer = nullptr;
    QTimer* dipHoldTimer = nullptr;
    QTimer* BPMAutoSave = nullptr;

    // ---- Event handlers of the deck's controls ----
    void cuebutt_MouseDown();
    void PauseButt_MouseDown();
    void playbutt_MouseDown();
    void REW_MouseDown();
    void REW_MouseDrag();
    void REW_MouseUp();
    void FF_MouseDown();
    void FF_MouseDrag();
    void FF_MouseUp();
    void Back_MouseDown();
    void Back_MouseDrag();
    void Back_MouseUp();
    void Forward_MouseDown();
    void Forward_MouseDrag();
    void Forward_MouseUp();
    void CurPos_ValueChanged();
    bool CurPos_MouseWheel(int x, int y, int deltaX, int deltaY);
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    void display_MouseDown();
    void remain_MouseDown();
    void studder_Action();
    void pitchBar_ValueChanged();
    void pitchFineBar_ValueChanged();
    bool pitchBar_MouseWheel(int x, int y, int deltaX, int deltaY);
    bool pitchFineBar_MouseWheel(int x, int y, int deltaX, int deltaY);
    bool matchbpm_MouseDown();

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void buildControls();
    void bindEvents();
    void Open();
    void pitchBar_Open();
    void pitchFineBar_Open();
    // The lamps of a transport state on the controllers, MIDI first, then the DAC-3.
    enum class Lamps { Playing, Paused, NoTrack, Cued };
    void sendLamps(Lamps state);
    void showTransport(bool playingShown);
    void darkenTransport();
    bool startPlayer(double from);
    void checkStart();
    // `code`: the open's failure code (-43, -403), or -1 for an engine that did not start.
    void showFailedStart(std::int64_t code);
    void playFromCueMark();
    void endGesture();
    void startStutter();
    void applyRate(double rate);
    void sendHeldRate();
    QString recordSegueField();

    AVEngine* host_ = nullptr;
    std::int64_t dbRecordVal = 0;
    QString dbUID;
    double LengthVal = 0;
    bool updateTimeRemainDisplaySmall = false;
    bool pitchLockMode = false;
    bool pitchFineBarDrag = false;
    double bumpDipOriginalPitch = 0;
    double controlPitchTimerPitch = 0;
    double controlPitchTimerAdjust = 0;
    std::int64_t blockKeyboardTicks = 0;
    bool keyDownSemaphore = false;
    int mouseClickX = 0, mouseClickY = 0;
    std::array<MemButts*, 5> mem_{};
    bool playPending_ = false;
    // The last rate that key lock's throttle held back, sent when the throttle's window ends.
    double heldRate_ = 0;
    bool rateHeld_ = false;
    QTimer heldRateTimer_;
    // Looks again at a player that was not yet playing right after its start (an engine
    // still loading carries the start out once loaded).
    QTimer startCheck_;
};
