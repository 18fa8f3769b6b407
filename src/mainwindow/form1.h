#pragma once
// The main window: its window settings, its 67 controls and timers at their design places
// (the design frame of 800 x 580 is the central widget; the menu bar sits above it), the lock
// edges that move them when the window changes size, and the shared state of playback that
// the rest of the program reads and writes. Also what the utility module reaches through the
// window (output device names, the play queue's rows, the play log and the playlists pane).
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/AnchorLayout.h"
#include "controls/PlaylistPaneHost.h"
#include "core/UiServices.h"
#include "decks/PlaybackState.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "mainwindow/startup/StartupState.h"
#include "mainwindow/transitions/NowPlayingDisplay.h"
#include "mainwindow/transitions/PlaylistQueue.h"
#include "mainwindow/transitions/TopOfHour.h"

class Canvas;
class QTimer;
class Timer;
class ZuCheckBox;
class ZuDivider;
class ZuKnob;
class ZualbumArt;
class ZudBSegMeter;
class Zuvu;
class cControllerMini;
class cPlaylistControl;
namespace ZuButtonMod {
class ZuButton;
}
namespace SkinColor {
class ZuLabelColor;
}
// Panels and lists of other parts of the window, made by the Open event once they exist.
class AmbientPlaylistControl;
class CatBrowserControl;
class Mixer;
class MixerHost;
class CompactDeckHost;
class ZuList;
class ZuListBox;
class PlayLogHost;
class folderViewControl;
// The rules and the automation switches.
class FormRules;
class FormOutputs;
class Form1Events;
class RemoteInsert;
// The decks.
class FormDeckWindow;
class DeckTempoWindow;
class FormMenuWindow;
namespace onair {
class MainLoopWindow;
}
// The library object as the quit saves it (quit/QuitLibrary.h).
class QuitLibrary;
// The playlist's commands.
class FormPlaylistCommands;
// MIDI: the mapping window, input queue, dispatcher and lamp output.
class MidiRuntime;

class form1 final : public QMainWindow,
                    public encodedecode::MainWindowService,
                    public PlaybackState,
                    public PlaybackStateView {
    // The meta-object carries the class name that the window placement matches.
    Q_OBJECT

  public:
    // Builds the window with its controls (hidden until shown) and registers it as the one
    // main window, before any control's Open handler runs.
    form1();
    ~form1() override;

    // The main window: the live one; built, shown and opened on the first call of the
    // program; null once it has closed (late timers, posted messages and commands check).
    static form1* instance();
    // The live main window, or null before it is built and once it has closed; never builds.
    static form1* live();

    // PlaybackStateView: this window's playback state, installed while the window lives.
    const PlaybackState& playbackState() const override { return *this; }

    // ---- The window, its layout and its controls (form1.cpp, form1_controls*.cpp) ----

    // The design frame: the content area whose coordinates the controls' places are in.
    QWidget* designFrame() const { return frame_; }
    // The lock edges of the controls, applied on every change of the frame's size before
    // the layout pass.
    const AnchorLayout& anchors() const { return anchors_; }

    // ---- Window layout (form1_layout*.cpp) ----

    // The layout pass of the window's size, views and mixer state. Until the Open event has
    // made the panels it has nothing to place and returns.
    void resized_draw();
    // The window's resize events: during a live resize, and once it has ended (also after
    // full screen is entered or left).
    void Event_Resizing();
    void Event_Resized();
    // The ended resize's event once the frame has stayed still for a moment, asked again by
    // every resize of the frame and by entering or leaving full screen.
    void endResizeSoon();
    void resizePass(bool ended);
    // The two-deck layout at once, as the opening shows it when the mixer was shown last
    // time: the button on, the window at least 840 x 720, the top strip out of sight, the
    // main canvas below the mixer, then a layout pass. The mixer switch with its animations
    // builds on it.
    void showMixerWithoutAnimation();
    // The mixer layout's minimum, and the window grown to it within its screen's free area
    // (moved over the seconds given, or at once); gives the growth.
    QSize growForMixer(double seconds);
    // The mixer panel centred at the top, the right deck 4 pixels right of it, the left deck
    // 4 pixels left of it, all three shown.
    void moveMixerWindows();
    // The Mixer button: from the compact layout to the mixer layout and back, every move
    // animated (form1_mixerSwitch.cpp); while the program starts, placed at once.
    void mixer_click();
    // The end of an animated move, as the panes' settling (PaneSettle) passes it on first:
    // once the mixer switch's moves have all ended, the window is laid out for the new state
    // and the lists' floating scroll bars come back.
    void mixerSwitchMoveEnded();
    // Puts the lists' floating scroll bars back over their lists: all of them, or those of
    // the lists the current views show.
    void ResizeFloatingScrollbars(bool all);
    // Saves the window's frame as the operator's (not while it is still being opened).
    void storeWindowFrame();
    // Hides the main lists' bars at once (minimise, maximise, full screen).
    void HideFloatingScrollbars();
    // The panels that take a pane's place (null before the opening made them).
    enum class LayoutPanel { CategoryBrowser, FolderView, OpenPlaylists, Ambient };
    QWidget* layoutPanel(LayoutPanel which) const;
    // The album-art frame of the two-deck layout, from the current geometry.
    int albumArtSize() const;
    int albumArtTop() const;
    int albumArtLeft() const;
    int albumArtNextLeft() const;

    ZuDivider* MasterCurrentSongCanvas() const { return MasterCurrentSongCanvas_; }
    Zuvu* vuMeter() const { return vuMeter_; }
    Zuvu* vuMeterNext() const { return vuMeterNext_; }
    Canvas* defseg() const { return defseg_; }
    SkinColor::ZuLabelColor* defsegLabel1() const { return defsegLabel1_; }
    SkinColor::ZuLabelColor* defsegLabel2() const { return defsegLabel2_; }
    Canvas* MasterLibPlayCanvas() const { return MasterLibPlayCanvas_; }
    ZuButtonMod::ZuButton* autoseg() const { return autoseg_; }
    ZuButtonMod::ZuButton* mixerButt() const { return mixerButt_; }
    ZuButtonMod::ZuButton* randomButt() const { return randomButt_; }
    ZuButtonMod::ZuButton* loadlist() const { return loadlist_; }
    ZuButtonMod::ZuButton* save() const { return save_; }
    ZuButtonMod::ZuButton* clearpl() const { return clearpl_; }
    ZuButtonMod::ZuButton* playthru() const { return playthru_; }
    ZuButtonMod::ZuButton* looppl() const { return looppl_; }
    ZuButtonMod::ZuButton* jumpto() const { return jumpto_; }
    ZuButtonMod::ZuButton* PL_rew() const { return PL_rew_; }
    ZuButtonMod::ZuButton* Segway() const { return Segway_; }
    ZuButtonMod::ZuButton* segandset() const { return segandset_; }
    ZuButtonMod::ZuButton* play() const { return play_; }
    ZuButtonMod::ZuButton* Logbutt() const { return Logbutt_; }
    ZuKnob* volControl() const { return volControl_; }
    ZuButtonMod::ZuButton* eventsToggle() const { return eventsToggle_; }
    ZuButtonMod::ZuButton* avViewButt() const { return avViewButt_; }
    ZuButtonMod::ZuButton* insertBreakButt() const { return insertBreakButt_; }
    ZuButtonMod::ZuButton* settings() const { return settings_; }
    ZuButtonMod::ZuButton* Note() const { return Note_; }
    ZuButtonMod::ZuButton* previewbutt() const { return previewbutt_; }
    ZuButtonMod::ZuButton* edit() const { return edit_; }
    ZuButtonMod::ZuButton* hotkeysbutt() const { return hotkeysbutt_; }
    ZuButtonMod::ZuButton* addsong() const { return addsong_; }
    ZuButtonMod::ZuButton* browseCategories() const { return browseCategories_; }
    ZuKnob* previewVol() const { return previewVol_; }
    ZuButtonMod::ZuButton* pmovestop() const { return pmovestop_; }
    ZuButtonMod::ZuButton* pmoveback() const { return pmoveback_; }
    ZuButtonMod::ZuButton* pmovefoward() const { return pmovefoward_; }
    ZuButtonMod::ZuButton* pplayend() const { return pplayend_; }
    ZuKnob* pCurrentPos() const { return pCurrentPos_; }
    SkinColor::ZuLabelColor* pcurrenttime() const { return pcurrenttime_; }
    ZuCheckBox* previewLock() const { return previewLock_; }
    SkinColor::ZuLabelColor* ptext() const { return ptext_; }
    Canvas* Logo() const { return Logo_; }
    ZuButtonMod::ZuButton* rulesToggle() const { return rulesToggle_; }
    SkinColor::ZuLabelColor* previewVolLabel() const { return previewVolLabel_; }
    SkinColor::ZuLabelColor* VolLabel() const { return VolLabel_; }
    ZuButtonMod::ZuButton* addnext() const { return addnext_; }
    ZuButtonMod::ZuButton* addall() const { return addall_; }
    ZudBSegMeter* dBSeg() const { return dBSeg_; }
    cPlaylistControl* cPlaylist() const { return cPlaylist_; }
    cPlaylistControl* cLibrary() const { return cLibrary_; }
    ZuButtonMod::ZuButton* Requests2() const { return Requests2_; }
    ZuButtonMod::ZuButton* PreviewBPMTap() const { return PreviewBPMTap_; }
    SkinColor::ZuLabelColor* previewBPM() const { return previewBPM_; }
    Timer* jumpSearchTimer() const { return jumpSearchTimer_; }
    Timer* CueNextDelay() const { return CueNextDelay_; }
    Timer* KeepHDSpinning() const { return KeepHDSpinning_; }
    Timer* RulesCheck() const { return RulesCheck_; }
    Timer* mainLoopTimer2() const { return mainLoopTimer2_; }
    Timer* SerialBreakFailSafe() const { return SerialBreakFailSafe_; }
    ZualbumArt* AlbumArtNext() const { return AlbumArtNext_; }
    Timer* DropImportTimer() const { return DropImportTimer_; }
    Timer* mydeltimer() const { return mydeltimer_; }
    Timer* BufferStreamTimer() const { return BufferStreamTimer_; }
    Timer* AutoSyncTimer() const { return AutoSyncTimer_; }
    cControllerMini* DeckMini() const { return DeckMini_; }
    Timer* previewBPMSave() const { return previewBPMSave_; }
    ZualbumArt* AlbumArt() const { return AlbumArt_; }

    // ---- The window's own state: read and written directly (the playback state is in
    // PlaybackState, the base above) ----
    // The selection state the panes keep up to date; ksel, currentSelectedRecord,
    // currentSelectedRecordRaw and multiSelectList below are its fields.
    PaneSelection paneSelection;
    bool adminmode = false;
    AmbientPlaylistControl* AmbientPlaylist = nullptr;
    bool blockDoubleResizeDraw = false;
    // A resize event (or the end of a resize) came while a pass of the resize events ran.
    bool resizeArrivedDuringPass = false;
    bool resizeEndedDuringPass = false;
    CatBrowserControl* CatBrowser = nullptr;
    bool CatBrowserMutliSelMatchAll = false;
    int catnum = 0;
    std::int64_t& currentSelectedRecord = paneSelection.currentSelectedRecord;
    std::int64_t& currentSelectedRecordRaw = paneSelection.currentSelectedRecordRaw;
    QString currentView;
    QString currentViewRight;
    double deckMiniRatio = 0.0;
    bool dialogdisplayed = false;
    bool displayVU = false;
    bool displayWaveView = false;
    double doubleClickTicks = 0.0;
    QList<QFileInfo> DropFolderItemsList;
    folderViewControl* folderView = nullptr;
    bool isResizing = false;
    QString jumpSearch;
    int& ksel = paneSelection.ksel;
    QString lastSearchView;
    cPlaylistControl* listToSort = nullptr;
    Mixer* mixerWin = nullptr;
    // What the mixer panel reads and does of this window, made with the panel.
    std::unique_ptr<MixerHost> mixerHost;
    // What the compact deck reaches of this window, made with it.
    std::unique_ptr<CompactDeckHost> deckMiniHost;
    ZuList*& multiSelectList = paneSelection.multiSelectList;
    bool nodialogs = false;
    int noteRequestTextSize = 13;
    double playlistBackupMod = 0.0;
    QString pw;
    QHash<std::int64_t, QString> requestNotes;
    QString sortLib;
    QString sortReturnAfterMatchBPM;
    bool TrashFileWhenRemoved = false;

    // ---- The decks (the deck controls live in src/decks; which is which is in PlaybackState) ----
    // What the decks reach of this window (installed while the window lives); it makes the
    // decks and runs their part of each main-loop pass.
    FormDeckWindow& decks() { return *decks_; }
    std::shared_ptr<FormDeckWindow> decks_ = makeDeckWindow(*this);
    static std::shared_ptr<FormDeckWindow> makeDeckWindow(form1& window);
    // What the decks' tempo tools reach of this window: the cue preview, the redraw after a
    // tapped BPM is saved, the library search by BPM (FormDeckTempo.cpp).
    std::shared_ptr<DeckTempoWindow> deckTempo_ = makeDeckTempo(*this);
    static std::shared_ptr<DeckTempoWindow> makeDeckTempo(form1& window);

    // ---- The play log: its ticks and outputs reach this window (form1_playlog.cpp) ----
    std::shared_ptr<PlayLogHost> playLogHost_ = makePlayLogHost(*this);
    static std::shared_ptr<PlayLogHost> makePlayLogHost(form1& window);

    // ---- On air: the main loop's state and the cueing of the idle deck (form1_mainloop.cpp) ----

    // The main-loop timer's action: a tick unless one runs or the program quits.
    void mainLoopTimer2_Action();
    // The cue timer's action: one cueing step, unless the program starts up or quits.
    void CueNextDelay_Action();
    // The buffering wait of a transition that starts a stream (onair/BufferStreamWait.cpp).
    void BufferStreamTimer_Action();
    // A press that changes the decks while a transition waits for a stream's buffer (a stop
    // of the playlist, a deck's Cue or Pause) or another wait taking the wait window over (a
    // playlist load, a removal, the quit's saving) calls the transition off at once: the
    // stream would otherwise be put on air once it played, after the operator had stopped.
    void callOffBufferingWait();
    // The wait for a stream's buffer ends with nothing started: the stream's open failed, and
    // the cueing passes it over (the segue comes again for the row after it).
    void endBufferingForFailedStream();
    // A transition waits for the idle deck's stream to buffer.
    bool bufferingStream() const;
    // One step of the cueing of the idle deck.
    void cueNextTasks();
    // The idle deck does not hold the play queue's next row, fully cued; pushes the cueing
    // on when so.
    bool cueNextIsDirty();
    // Asks for the idle deck to be cued again; `force` even when it holds the next row.
    void cueNext(bool force);
    // The tick and the step machine over this window (made on first use).
    onair::MainLoopWindow& onAir();
    std::shared_ptr<onair::MainLoopWindow> onAir_;

    // ---- Opening sequence and start-up (form1_open.cpp, form1_getGoing.cpp, ...) ----

    // The Open event: with startingup set, the library object, the decks, the mixer and the
    // hidden panels; the start-up preparation; the library load and the day's play log; the
    // restored switches and placement; the launch checks; the hand-over from the splash
    // window; and last the main loop. Every step is isolated: a failing one is reported
    // under its open part number and the steps after it still run.
    void Open();
    // The start-up preparation: the data folder and its tree, the stored settings, MIDI.
    // A failing section is reported and ends the preparation.
    void getGoing();

    // What the opening works with and leaves behind (startup/StartupState.h).
    StartupState startup;
    // MIDI: made by the start-up preparation, lives for the window's life.
    std::shared_ptr<MidiRuntime> midi;
    // The tag reader's file-name fallback, from the settings: the file-name format of
    // setting 3087 ("0" written when it is empty), and leading track numbers trimmed unless
    // setting 3387 reads "True" in any letter case. Part of Open.
    void readTagReadingSettings();

    // One tick of the playback main loop (form1_mainloop.cpp); returns at once while a tick
    // runs or the program quits.
    void mainloop();

    // ---- Track transitions and the now-playing display (form1_transitions.cpp) ----

    // The track transition: moves the play queue on by one row and puts the cued track on
    // air; mixerAdvance when the crossfade is made on the mixer.
    // `heardAt`: when a mixer fade brought the next track in before the transition.
    void nextsong(bool mixerAdvance, const QDateTime& heardAt = {});
    // Brings the now-playing displays up to date (both decks, the compact deck, album art).
    void displayCurrent();
    // With Loop Playlist on, the queue starts again from its first row.
    void loopPlaylistNowIfSet();
    // The Loop Playlist button: restored from its setting; a click toggles and stores it.
    void looppl_Open();
    void looppl_MouseUp();
    // The rows to play: the playlist pane's list (tests may give rows held in memory).
    PlaylistQueue& playQueue() { return *playQueue_; }
    void setPlayQueue(std::unique_ptr<PlaylistQueue> queue) { playQueue_ = std::move(queue); }
    // What the compact deck's three lines show now (its texts are drawn from here).
    NowPlayingDisplay::Lines nowPlaying;
    // The hour whose top the transitions have handled: it lives as long as the window, the
    // program's run.
    TopOfHour topOfHour;
    // A marker comes up as the next row: a "Top of Hour" one moves that memory on, at the
    // hour of the program's clock (form1_transitions.cpp).
    void markerComesNext(const PlaylistQueue& queue);

    // ---- Transport of the deck on air (form1_transport.cpp) ----

    // Pauses the deck (the deck on air when null) along a volume ramp of a third of a second,
    // or 1.5 s with `slow` or the turntable effect (the rate falls with the volume), or
    // resumes it along a rising ramp; returns once the ramp has ended, the main loop served
    // meanwhile.
    void PlayPauseBreak(Controler* deck, bool slow);
    // Once a playlist runs: the deck on air 5 s on (2 s before the end at most) or back (not
    // before 0), or to 15 s before its segue point, playing on at its rate.
    void fastforward_click();
    void rewind_click();
    void playcurend_click();
    // A click on the compact deck, made at `clickTicks` (clickticks of its press): it takes the
    // focus; a second click within 30 ticks opens the track editor, a contextual one pops up
    // the track menu.
    void DeckMiniMouseClick(bool contextual, double clickTicks);
    // The master volume knob set to the master volume again, which applies it.
    void reapplyMasterVolume();
    // The master volume knob moved (or was set): both decks' levels follow (form1_volume.cpp).
    void volControl_ValueChanged();

    // ---- Playlist backup (form1_backup.cpp, backup/) ----

    // This machine's name for a backup file of that base (".Playlist Backup"): base, one
    // space and a digest of the machine's identity; empty on an error.
    QString playlistBackupFilename(const QString& base);
    // Writes the play queue to the backup file `name` in the "Playlists" folder (empty:
    // this machine's backup), compact (unique IDs) or in full; false when it could not.
    bool PlaylistBackupSave(const QString& name, bool uniqueIDsOnly);
    // Replaces the play queue by the backup file `name` (empty: this machine's, else the
    // newest of any machine).
    void playlistBackupLoad(const QString& name);
    // The play queue kept in a backup of its own around a reload of the shared library.
    void keepPlaylistAcrossReload(const std::function<void()>& reload);
    // The rows a restore held while the library was read in part, put back with their
    // tracks now that the library is whole (the operator's choice).
    void takeUpHeldPlaylistRows();
    // From the end of the opening: the queue is written to its backup within a second of any
    // change, and read again when another machine made this machine's backup newer.
    void startPlaylistBackup();
    // The change check off (at quit) or on again (a refused quit); whether it was on.
    bool playlistBackupChecks(bool on);
    // Writes this machine's backup when the queue changed since it was last written or read
    // (never before the library is loaded whole); false when it could not be written.
    bool playlistBackupSaveChanges();
    // The shared data-folder check (every 15 s): reloads the backup when it turned newer.
    void AutoSyncTimer_Action();
    class PlaylistBackupKeeper;
    std::shared_ptr<PlaylistBackupKeeper> playlistBackup_;
    PlaylistBackupKeeper& playlistBackupKeeper();

    // ---- Quit: the close request, the close and the quit sequence (form1_quit*.cpp) ----

    // Who asks the program to end: the operator (window close, menu), a remote command (a
    // script, the web server), or the system (SIGTERM, SIGINT, the end of the session).
    enum class QuitAsker { Operator, Remote, System };
    // The close request: true refuses (the program goes on as it was), false lets the window
    // close. The operator and remote commands are asked to confirm (a question that quits by
    // itself after 7 seconds when nobody answers); the system is not.
    bool Event_CancelClose(QuitAsker asker);
    // The close: the second half of the quit sequence (the first when it has not run).
    void Event_Close();
    // The program is asked to end: the close request, then the window's close; false when
    // the quit was refused.
    bool quitProgram(QuitAsker asker);
    // The same, once the event loop is back from the work that asked for it (a loop of its
    // own that ended on a quit key).
    void quitProgramLater(QuitAsker asker);
    // First half: saves the playlist backup, stops the timers, the keep-awake files, the
    // library's background work, saves the library (or its rotation cache), pauses the track
    // on air. Each step is isolated; the library save always runs. False when the library
    // could not be saved: the timers then run again and a later quit tries once more.
    bool QuitSequence1();
    // Second half: the window's position, the live settings written back and flushed.
    void QuitSequence2();
    // The wait between the steps of the pause ramp at quit (tests wait for nothing).
    std::function<void(int ms)> quitPauseWait;
    // Ends the event loop with the status (the application's own exit by default).
    std::function<void(int status)> quitApplication;
    // The status a quit that went ahead without its library saved ends the program with.
    static constexpr int kExitLibraryNotSaved = 4;
    // The library object as the quit saves it.
    QuitLibrary* quitLibrary = nullptr;

    // ---- Menu bar and preview routing (FormMenuWindow.cpp) ----

    // What the menu bar's enabling and handlers reach of this window, installed while it lives.
    std::shared_ptr<FormMenuWindow> menuWindow_ = makeMenuWindow(*this);
    static std::shared_ptr<FormMenuWindow> makeMenuWindow(form1& window);

    // ---- The playlist's transport and editing commands (form1_playlist*.cpp) ----

    // The playlist pane's list becomes the play queue, the panes' hosts are installed and
    // the transport and editing buttons are connected. Part of the construction.
    void wirePlaylistPane();
    // Segue now, from every segue source, and the operator's Segue with its repeat guard.
    void segway_click();
    void segway_clicked();
    // Starts a stopped playlist (the cued deck goes on air) or stops a running one (the
    // deck on air fades out).
    void playstart_click();
    // Cue stepping: +1 forward, -1 back, 0 the last step again. The buttons' forms ask the
    // replace warning first.
    void pl_CuePos(int delta);
    void pl_ff_click();
    void pl_rew_click();
    // Asks before a command replaces the track of a deck that can be heard (the deck on
    // air, or the idle deck); true when the operator chose to keep it.
    bool WarnReplacePlaying(bool currentDeck);
    // The same warning before a row goes in at the next position, about the idle deck's
    // track. The question goes by itself once that track is no longer heard there (a segue
    // took it on air, it ended or was stopped), and the insert then goes in as for an idle
    // deck: false whenever the track is not heard when the answer comes.
    bool WarnReplaceBeforeInsert();
    // Whether the deck can be heard on the air now, as the replace warning judges it: it
    // plays short of its track's end, its cue button dark, on its side of the crossfader's
    // audible range.
    bool deckAudible(Controler& deck);
    // The inserts nobody at the station's screen started (web commands, events), each asked
    // at a free moment; made on first use.
    RemoteInsert& remoteInsert();
    // Clear (its button and menu item): the playlist, the requests list or the ambient
    // video playlist, as the views decide.
    void clearpl_MouseUp();
    void clearplaylist(bool noConfirm, bool followRequestsView);
    void clearRequestList(bool noConfirm, bool clearMarks);
    // Remove from Library: the list's selected rows or one record; the delete timer's form.
    void delsong_click(std::int64_t record, ZuList* list);
    void mydeltimer_Action();
    // Add (the selection, at the end), Add All, Add Next and the playlist's double click.
    void add_click();
    void addAll_click();
    void addnext_MouseUp();
    void cPlaylist_DoubleClick();
    // A break row at the next position (atCue), at the selected position or after the last
    // row; a trigger text goes into its "serialtrigger" meta line (playlist/FormPlaylistEdits.cpp).
    // False when nothing was inserted (the operator kept the cued track).
    bool insertBreak(bool atCue, const QString& trigger);
    // Add 5 Random: five tracks of the left pane's list appended to the playlist.
    void addrnd();
    // The shuffle of the playlist's upcoming rows (the selected ones when two or more are).
    void rndplst();
    // The left pane's requests view on, or off again to the view it replaced
    // (requests/FormRequestsView.cpp).
    void requests_click();
    // The questions these commands ask; tests give their own.
    std::unique_ptr<PlaylistOperator> playlistOperator;
    // The commands' own state and the panes' hosts (made by wirePlaylistPane).
    std::shared_ptr<FormPlaylistCommands> playlistCommands_;

    // ---- Rules and automatic mode (form1_rules.cpp) ----

    // Flips automatic mode; every way of switching it comes here (the Auto button, the
    // Playlist menu, controllers, scripts, the event engine).
    void autoseg_click();
    // The Rules button: flips the rules switch, whose change does the rest.
    void rulesToggle_MouseUp();
    // The rules timer (restarted 6 s after each cue): a check while the rules are on.
    void RulesCheck_Action();
    // One rules check over the next rows of the playlist pane's list.
    void RulesRunCheck();
    // The rules, the automatic mode buttons and the automation switches; made with the
    // controls.
    FormRules& rules() { return *rules_; }
    // Output devices and playback timing: the preferences' output controls (null until the
    // opening has made them).
    FormOutputs* outputs() const { return outputs_.get(); }

    // ---- Events ----
    // The event engine (its scheduler, the ports it reaches the window through); made on
    // first use.
    Form1Events& eventEngine();

    // ---- Shared with the utility module and the library ----

    // The sound-effect hot keys (key text -> record), in the order they were added.
    QList<QPair<QString, std::int64_t>> hotkeys() const { return hotkeys_; }
    void clearHotkeys() { hotkeys_.clear(); }
    void addHotkey(const QString& key, std::int64_t record);
    // Drops the key (letter case ignored).
    void removeHotkey(const QString& key);
    // Drops every key that plays the record.
    void removeHotkeysOf(std::int64_t record);
    // The listener-request list (record indexes); drops the records `gone` names.
    const std::vector<std::int64_t>& requests() const { return requests_; }
    void addRequest(std::int64_t record) { requests_.push_back(record); }
    void removeRequests(const std::function<bool(std::int64_t)>& gone);

    QString playOutputDevice() override;
    QString cueOutputDevice() override;
    void displaysongs(bool refresh) override;
    int queueRowCount() override;
    std::int64_t queueRowRecord(int row) override;
    void setQueueRowRecord(int row, std::int64_t record) override;
    void queueRemoveSelectedRows(bool byFilePath, bool redraw) override;
    ZuList* queueList() const;
    void resetLogFiles() override;
    void createLogFile() override;
    void showKelvaraPlaylists(bool focus) override;

    // ---- Listener requests, notes and inserting tracks (form1_requests*.cpp) ----

    // The note command: with removeSelected false notes the track selected last as a
    // request (or changes a request's note) through the note and request dialog; with it
    // true takes the left pane's selected tracks off the requests list, with clearNote also
    // dropping their notes and request colour.
    void note_Click(bool removeSelected, bool clearNote);
    // Takes one track off the requests list with its note and request colour, whatever the
    // left pane selects (the ambient list's menu names its own row's track).
    void removeTrackFromRequests(std::int64_t record);
    // The Note button's Open handler: its click runs the note command.
    void Note_Open();
    // Insert: the left pane's selected rows go into the play queue above the playlist's
    // selected row (above the cued row when none is selected), then leave the requests list.
    void insert_click(bool fromEvent);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Construction: the window settings, then the three batches of controls in order (a
    // failing batch ends the construction), then the controls' Open handlers.
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void openControls();
    // The Auto and Rules buttons and the rules timer wired, the switches installed; and at
    // the opening the switches restored from the settings.
    void rules_Open();
    void restoreAutomationSwitches();
    std::shared_ptr<FormRules> rules_;
    // Output devices and playback timing, made once the settings are loaded.
    void outputs_Open();
    std::shared_ptr<FormOutputs> outputs_;
    // Events.
    std::unique_ptr<Form1Events> eventEngine_;
    // Goes before the event engine, whose inserts may still wait in it.
    std::unique_ptr<RemoteInsert> remoteInsert_;

    // Puts a control at its place in window coordinates, under its parent (the design frame
    // when none), and registers its lock edges.
    template <class Control>
    Control* make(QWidget* parent, const char* name, int left, int top, int width, int height,
                  AnchorLayout::Locks locks, bool visible = true) {
        auto* control = new Control(parent ? parent : frame_);
        place(control, name, QRect(left, top, width, height), locks, visible);
        return control;
    }
    void place(QWidget* control, const char* name, const QRect& window, AnchorLayout::Locks locks,
               bool visible);
    Timer* makeTimer(const char* name, int period, int mode);
    // The frame changed size: the locks first, then the layout pass.
    void frameResized();
    // The two directions of the mixer switch, their moves over `seconds` (0: at once), and
    // a move of a control to a place in window coordinates.
    void hideMixer(double seconds);
    void showMixer(double seconds);
    void moveInWindow(QWidget* control, const QRect& place, double seconds);
    void showFloatingScrollbars();
    bool switchPending_ = false;
    // The steps of the layout pass (form1_layout.cpp).
    bool cuePositionShown() const;
    int layOutTopStrip(bool twoDecks);
    int layOutRightTransport();
    int makeRoomForCuePosition(int x);
    void layOutPaneFrames(int paneTop, int paneHeight, int rightWidth);
    void layOutCentre(int half, int paneTop);
    void layOutLeftPane(int paneTop, int paneHeight, int leftWidth);
    void layOutRightPane(int paneTop, int paneHeight, int rightLeft, int rightWidth);
    void layOutMetersAndArtCompact();
    void layOutMetersAndArtForTwoDecks();
    void layOutKnobs();
    // The floating scroll bars of a pane's two lists back over their lists.
    static void moveListBars(QWidget* pane);
    static void moveListBoxBar(ZuListBox* list);
    // The drag of the top strip's grip sets the strip's share of the window's height
    // (form1_layoutStripDrag.cpp).
    void wireTopStrip();
    // A resize has ended once the frame's size has stayed still this long.
    static constexpr int kResizeEndedMs = 250;
    // At most this many passes for one resize event and those arriving during its passes.
    static constexpr int kResizeRepeats = 4;
    QTimer* resizeEnded_ = nullptr;
    // Every timer off: nothing fires into a window that is closing.
    void stopTimers();

    QWidget* frame_ = nullptr;
    AnchorLayout anchors_;
    std::vector<Timer*> timers_;

    ZuDivider* MasterCurrentSongCanvas_ = nullptr;
    Zuvu* vuMeter_ = nullptr;
    Zuvu* vuMeterNext_ = nullptr;
    Canvas* defseg_ = nullptr;
    SkinColor::ZuLabelColor* defsegLabel1_ = nullptr;
    SkinColor::ZuLabelColor* defsegLabel2_ = nullptr;
    Canvas* MasterLibPlayCanvas_ = nullptr;
    ZuButtonMod::ZuButton* autoseg_ = nullptr;
    ZuButtonMod::ZuButton* mixerButt_ = nullptr;
    ZuButtonMod::ZuButton* randomButt_ = nullptr;
    ZuButtonMod::ZuButton* loadlist_ = nullptr;
    ZuButtonMod::ZuButton* save_ = nullptr;
    ZuButtonMod::ZuButton* clearpl_ = nullptr;
    ZuButtonMod::ZuButton* playthru_ = nullptr;
    ZuButtonMod::ZuButton* looppl_ = nullptr;
    ZuButtonMod::ZuButton* jumpto_ = nullptr;
    ZuButtonMod::ZuButton* PL_rew_ = nullptr;
    ZuButtonMod::ZuButton* Segway_ = nullptr;
    ZuButtonMod::ZuButton* segandset_ = nullptr;
    ZuButtonMod::ZuButton* play_ = nullptr;
    ZuButtonMod::ZuButton* Logbutt_ = nullptr;
    ZuKnob* volControl_ = nullptr;
    ZuButtonMod::ZuButton* eventsToggle_ = nullptr;
    ZuButtonMod::ZuButton* avViewButt_ = nullptr;
    ZuButtonMod::ZuButton* insertBreakButt_ = nullptr;
    ZuButtonMod::ZuButton* settings_ = nullptr;
    ZuButtonMod::ZuButton* Note_ = nullptr;
    ZuButtonMod::ZuButton* previewbutt_ = nullptr;
    ZuButtonMod::ZuButton* edit_ = nullptr;
    ZuButtonMod::ZuButton* hotkeysbutt_ = nullptr;
    ZuButtonMod::ZuButton* addsong_ = nullptr;
    ZuButtonMod::ZuButton* browseCategories_ = nullptr;
    ZuKnob* previewVol_ = nullptr;
    ZuButtonMod::ZuButton* pmovestop_ = nullptr;
    ZuButtonMod::ZuButton* pmoveback_ = nullptr;
    ZuButtonMod::ZuButton* pmovefoward_ = nullptr;
    ZuButtonMod::ZuButton* pplayend_ = nullptr;
    ZuKnob* pCurrentPos_ = nullptr;
    SkinColor::ZuLabelColor* pcurrenttime_ = nullptr;
    ZuCheckBox* previewLock_ = nullptr;
    SkinColor::ZuLabelColor* ptext_ = nullptr;
    Canvas* Logo_ = nullptr;
    ZuButtonMod::ZuButton* rulesToggle_ = nullptr;
    SkinColor::ZuLabelColor* previewVolLabel_ = nullptr;
    SkinColor::ZuLabelColor* VolLabel_ = nullptr;
    ZuButtonMod::ZuButton* addnext_ = nullptr;
    ZuButtonMod::ZuButton* addall_ = nullptr;
    ZudBSegMeter* dBSeg_ = nullptr;
    cPlaylistControl* cPlaylist_ = nullptr;
    cPlaylistControl* cLibrary_ = nullptr;
    ZuButtonMod::ZuButton* Requests2_ = nullptr;
    ZuButtonMod::ZuButton* PreviewBPMTap_ = nullptr;
    SkinColor::ZuLabelColor* previewBPM_ = nullptr;
    Timer* jumpSearchTimer_ = nullptr;
    Timer* CueNextDelay_ = nullptr;
    Timer* KeepHDSpinning_ = nullptr;
    Timer* RulesCheck_ = nullptr;
    Timer* mainLoopTimer2_ = nullptr;
    Timer* SerialBreakFailSafe_ = nullptr;
    ZualbumArt* AlbumArtNext_ = nullptr;
    Timer* DropImportTimer_ = nullptr;
    Timer* mydeltimer_ = nullptr;
    Timer* BufferStreamTimer_ = nullptr;
    Timer* AutoSyncTimer_ = nullptr;
    cControllerMini* DeckMini_ = nullptr;
    Timer* previewBPMSave_ = nullptr;
    ZualbumArt* AlbumArt_ = nullptr;

    QList<QPair<QString, std::int64_t>> hotkeys_;
    std::vector<std::int64_t> requests_;
    std::unique_ptr<PlaylistQueue> playQueue_ = std::make_unique<InMemoryPlaylistQueue>();
    // The quit sequence's first half has run to its end (once per run).
    bool quitAlready_ = false;
    // A quit nobody may answer went ahead with the library not saved in its file.
    bool librarySaveFailedAtQuit_ = false;
    // The library kept elsewhere for such a quit, and the operator and the log told.
    void keepLibraryNotSaved(QuitLibrary& library);
    // The track on air plays: the quit question then never confirms itself for a remote asker.
    bool onAirNow();
};
