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
// wheel, stutter), Controler_position.cpp, Controler_pitch.cpp, Controler_bpm.cpp,
// Controler_trackBox.cpp, Controler_trackMenu.cpp, Controler_keys.cpp, Controler_drag.cpp,
// Controler_drops.cpp, Controler_load.cpp, Controler_display.cpp, Controler_pitchButtons.cpp,
// Controler_bend.cpp, Controler_tap.cpp (tapped BPM, search by BPM), Controler_loops.cpp and
// Controler_memories.cpp. Main thread only.
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/MemButts.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuMonoLabel.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuTextScroll.h"
#include "controls/ZuWaveform.h"
#include "decks/CueMemoryButton.h"
#include "decks/DeckButtons.h"

class AVEngine;
class MyPlayer;
class QKeyEvent;
class QMimeData;
class QPainter;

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
    // The whole second the clock shows; kRedrawClock (a second no position has) has the next
    // tick draw it, the first one too, so an empty deck's labels read as every later empty
    // deck's; -1 holds the redraw off.
    static constexpr std::int64_t kRedrawClock = -69;
    std::int64_t updateTimeDelay = kRedrawClock;
    bool updateTimeDisplayCentisecs = false;
    double FinePitch = 0;
    std::int64_t lastBumpDipTicks = 0;
    QVariantMap processDropItem;
    bool keyBlockAutoRepeate = false;

    // ---- Record and timing (Controler_state.cpp) ----
    // The loaded record, followed by its unique ID; below 1 for none. A record that can no
    // longer be found leaves the deck with no record; its track plays on to its end.
    std::int64_t dbRecord();
    void setDbRecord(std::int64_t record);
    // The deck plays on a track whose record left the library (until it is given a record):
    // its segue point is the track's end, whatever overrides come and go.
    void holdTrackWithoutRecord();
    bool recordLeftLibrary() const { return recordLeftLibrary_; }
    // The track length; a negative value is a failed open (-43, -403, -1) and stays until
    // the next assignment, which shows the operator why the track did not open.
    double Length();
    void setLength(double seconds);
    // The length the track was to last when its file was cut short, 0 when it was not: the
    // length the file states, or, for a file that states none beyond where its data ends (an
    // Ogg file's is read from its last page), the length its record holds from the import,
    // when its sound ends more than a second before it.
    double statedLengthWhenCut();
    // The segue point; never below 0 (0 with no track or a failed open).
    double lengthSegueTime();
    bool isAutoTrimActive();
    double LoopDuration();
    void setLoopDuration(double seconds);
    bool isCurrentDeck();
    bool isLeftController();

    // ---- Transport (Controler_play.cpp, Controler_cue.cpp) ----
    void play_click();
    // The cueing's start of a stream on the idle deck, at level 0: the stream fills its buffer
    // unheard and the playlist is not started by it, so that a Play pressed next starts the
    // playlist rather than stopping one that never ran.
    void startStreamToBuffer();
    // A start that did not take: the deck stands cued where it was to start, and the operator
    // is told why. `code`: the open's failure code (-43, -403), or -1 for an engine that did
    // not start.
    void showFailedStart(std::int64_t code);
    void pause_click();
    void cuebutt_click();
    // The operator's Cue (the button, its key, a controller's): a start waiting for the deck's
    // cueing is cancelled first, then the deck stands at its cue point. The cueing's own
    // cuebutt_click leaves that start waiting.
    void cueByOperator();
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

    // ---- Position following (Controler_position.cpp) ----
    // The waveforms' marker, the album-art progress and (at most every half second for both
    // decks) the controllers' position bars brought to the player's position.
    void curpos_click();

    // ---- Track box (Controler_trackBox.cpp) ----
    // form1.ksel names a deck's box: 6 for the left deck, 5 for the right deck.
    static constexpr int kKselLeft = 6;
    static constexpr int kKselRight = 5;
    // How long the deck on air ignores keys after a focus it did not ask for (ticks).
    static constexpr std::int64_t kKeyLockTicks = 120;
    void selectionBox_GotFocus(bool byTab);
    void selectionBox_LostFocus();
    void selectionBox_Paint(QPainter& g);
    // `global`: the pointer on the screen; `contextual`: the right button, or Control held.
    bool selectionBox_MouseDown(int x, int y, QPoint global, bool contextual);
    void selectionBox_MouseMove(int x, int y);
    void selectionBox_MouseExit();
    // A press on trackTitle, trackArtist or trackAlbum.
    bool trackText_MouseDown(QPoint global, bool contextual);
    // The pitch scale behind the two pitch knobs, for a canvas of w x h.
    static void pbars_Paint(QPainter& g, int w, int h);

    // ---- Track menu (Controler_trackMenu.cpp) ----
    // A press the track box or a track-text line took, made at `clickTicks` (clickticks):
    // selection, double click, menu.
    void SelectionBoxMouseClick(QPoint global, bool contextual, double clickTicks);
    // The track menu's items by name, in menu order, with whether a deck shows them.
    struct TrackMenuItem {
        const char* name;
        bool shownOnDeck;
    };
    static const std::vector<TrackMenuItem>& trackMenuItems();

    // ---- Keyboard (Controler_keys.cpp) ----
    // The key as text (Data model of the deck keys): "p", control characters for Meta+letter
    // and the special keys, the characters a Mac keyboard gives for Option with a key for Alt+key;
    // empty for a key that is none (a modifier alone).
    static QString keyText(const QKeyEvent& event);
    // True when the key was consumed. `withKey`: the modifiers that came with the key.
    bool selectionBox_KeyDown(const QString& key, Qt::KeyboardModifiers withKey);
    void selectionBox_KeyUp(const QString& key);

    // ---- Drag and drop (Controler_drag.cpp) ----
    // A drop on the deck: the first accepted item is kept in processDropItem, and processDrop
    // runs 100 ms later (a later drop on either deck takes its place).
    void Event_DropObject(const QMimeData& data);
    // What processDropItem would hold for these drag data (empty when none is accepted).
    static QVariantMap dropItem(const QMimeData& data);
    // A press that none of the deck's controls took.
    bool Event_MouseDown();
    // A drag on the track box after a press it took; `global` the pointer on the screen.
    void selectionBox_MouseDrag(QPoint global);
    // The card a drag of the loaded track shows, and its detail line.
    QImage dragCard(std::int64_t record);
    static QString dragDetailLine(std::int64_t record);
    // A drag from a track box is running (one for both decks).
    static bool dragRunning();

    // ---- Drops and loading (Controler_drops.cpp, Controler_load.cpp) ----
    // The pending drop's work: a direct load into this deck, or the playlist's next row.
    void processDrop();
    // The MIDI load command: the record into this deck, or as the playlist's next row.
    void Load(std::int64_t record);

    // ---- Track display (Controler_display.cpp) ----
    // The track texts, BPM, memory marks, album art and the controls that need a track.
    void updateTrackDisplay();

  private:
    // The track box's and the deck's own Open: drops accepted, the track lines' presses.
    void openTrackBox();
    // The direct load of a record (Load and drops share it); false when it stopped early.
    struct DirectLoad {
        bool fromDrop = false;
        QFileInfo file;  // the record's media file, none for a stream
    };
    void loadDirect(std::int64_t record, const DirectLoad& how);
    // The discrete-output hand-over before the playlist way: false when the operator keeps
    // the track.
    bool takeNextRole();
    // Whether the record is a stream or its media file is there (which `file` gets).
    bool mediaFileFound(std::int64_t record, QFileInfo& file);
    std::int64_t resolveDirectDrop();
    bool playlistDrop();
    void showTrackMenu(QPoint global);
    void showRecordDisplay(std::int64_t record);
    void showEmptyDisplay();
    void showBreakDisplay();
    void enableTrackControls(bool on);
    void setLineColour(const QColor& colour);
    decks::ZuButton* shownTransportButton() const;
    Controler* otherDeck();
    Controler* targetDeck();
    bool keyCommand(Controler& target, const QString& lowered, int code);
    bool loopKey(Controler& target, const QString& key, int code);
    void keepTagTip(int y);

  public:
    // ---- Clock (Controler_clock.cpp) ----
    void updateTime(bool force);
    void updateTimeDraw(double position, bool force);
    void swapTimeDisplay();
    bool timeRemainDisplaySmall() const { return updateTimeRemainDisplaySmall; }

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

    // ---- Pitch buttons, key lock and the glide (Controler_pitchButtons.cpp) ----
    // One step up or down; further steps about every 4 ticks while the mouse button or the
    // step's arrow keys stay down (the held step runs on a timer, playback goes on).
    void pitchup_click();
    void pitchdown_click();
    // Back to normal speed: by a glide, or at once (immediate, Option, a second press while
    // a glide runs, a protected track).
    void default_click(bool immediate);
    void pitchLockToggle();
    void ControlPitchTimer_Action();
    // The held pitch button's timer: a further step when its time has come and it is held.
    void pitchHeld_Action();
    bool pitchStepHeld() const;

    // ---- Pitch bend (Controler_bend.cpp) ----
    void bump_click(bool releaseByCaller, double amount);
    void dip_click(bool releaseByCaller, double amount);
    // Back to the pitch from before the bend; nothing when no bend is held.
    void bumpDipReturn();
    void bumpHoldTimer_Action();
    void dipHoldTimer_Action();
    // The pitch a bend returns to, 0 while none is held.
    double bendReturnPitch() const { return bumpDipOriginalPitch; }

    // ---- Tapped BPM and the search by BPM (Controler_tap.cpp) ----
    void mixsetbpm_click();
    void BPMAutoSave_Action();
    void searchBPM_MouseUp();

    // ---- Loops (Controler_loops.cpp) ----
    void LoopButt_click();
    void LoopInMark();
    void LoopOutMark();
    void LoopReloop();
    void LoopOutHalfDouble(double factor);
    void LoopExit();
    void loopWave_ValueChanged();
    bool loopWave_MouseWheel(int x, int y, int deltaX, int deltaY);

    // ---- Cue memories (Controler_memories.cpp) ----
    // Recall, store or delete memory `index` by the mode and the button's look, then back
    // to "Mem".
    void loc_click(int index);
    // Writes memory `index` of the loaded record (store nonzero: the play position, 0:
    // empty), in the record and in its media file.
    void mem_click(int index, int store);
    // "Mem" -> "Set" -> "Del" -> "Mem".
    void memMode_click();
    // The memory buttons' resting looks from the loaded record, and the mode "Mem" (the
    // track display calls it for every record it shows).
    void showRecordMemories();
    // What the memories do with memory button `index` (0 to 4).
    decks::CueMemoryButton& memButton(int index);

    // ---- Controls ----
    QWidget* selectionBox = nullptr;
    ZuTextScroll* trackAlbum = nullptr;
    QWidget* pbars = nullptr;
    ZuTextScroll* trackArtist = nullptr;
    ZuTextScroll* trackTitle = nullptr;
    ZuPushButton* loopButt = nullptr;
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
    ZuPushButton* memSet = nullptr;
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
    bool pitchup_MouseDown();
    bool pitchdown_MouseDown();
    bool default_MouseDown();
    void pitchLock_MouseUp();
    bool bump_MouseDown();
    bool dip_MouseDown();
    bool tap_MouseDown();
    bool loopButt_MouseDown();
    bool mem_MouseDown(int index);
    bool memSet_MouseDown();

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // play_click's start; `startsPlaylist`: the first start of a deck starts the playlist.
    void start(bool startsPlaylist);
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
    void playFromCueMark();
    void endGesture();
    void startStutter();
    void applyRate(double rate);
    void sendHeldRate();
    QString recordSegueField();
    // The track is a voice-over whose transition moved its segue point: it plays on, unfaded,
    // under the following track.
    bool seguesUnderNext();
    // The selection follows the deck's record while its track box holds the keys.
    void followedBySelection();

    AVEngine* host_ = nullptr;
    std::int64_t dbRecordVal = 0;
    QString dbUID;
    bool recordLeftLibrary_ = false;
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

    // The tempo controls' own events and state (pitch buttons, bends, tap, loops, memories).
    void bindTempoEvents();
    void stepPitch(int direction, double step);
    void startPitchStep(int direction);
    void startGlide(double target, double step);
    static double glideStep();
    void bend(int direction, bool releaseByCaller, double amount);
    bool bendHeld(int arrowKey);
    void sendLoopLamps(int operation);
    bool loopUnavailable();
    void openSelectionAt(MyPlayer& p, double start);
    void showLooping(MyPlayer& p, double length);
    QTimer pitchHeld_;
    int pitchHeldDirection_ = 0;
    double pitchHeldStep_ = 0;
    std::int64_t pitchHeldSince_ = 0;
    // The records tapped BPMs were stored in since the last save (each with its unique ID),
    // which the save writes: another track loaded and tapped within the 3 s keeps the first.
    struct TappedRecord {
        std::int64_t record = 0;
        QString uid;
    };
    std::vector<TappedRecord> bpmTapped_;
    std::array<std::unique_ptr<decks::CueMemoryButton>, 5> memButtons_;
};
