#pragma once
// The track editor `edit1`, "Edit Media": the window in which the operator edits one library
// record, or the fields that several selected records share. It is made once, hidden, and
// serves every edit of the run: a load fills it while it is hidden, shows it modally and
// returns when the modal run ends. Save, Edit Next and Cancel only record their operation and
// start a 50 ms one-shot timer, which runs the save, the main window's edit-next step or the
// cancel once the window has gone.
//
// The window holds five pages (Info, Options, History & Dates, Additional, File) chosen by a
// segmented bar, the preview area (the video, the chapters and the transport with its clock,
// position bar and level meter) and the three buttons along the bottom. Every field a
// multi-track edit can change has a change box, shown only then and ticked by the field's
// change; the multi-track save writes exactly the ticked fields.
//
// The preview plays on the player host's slot 5 (EditorPreviewPlayer); the main window is
// reached through Seam<EditorHost>; records are read and written on the library object.
// Main thread only.
#include <QDialog>
#include <QFileInfo>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/EditorControls.h"
#include "editor/EditorPreviewPlayer.h"
#include "editor/EditorSaveValues.h"
#include "library/zuDbData.h"

class Canvas;
class MultiTrackSave;
class MyPlayer;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QFrame;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTAudioPlayer;
class Timer;
class VideoView;
class ZuKnob;
class ZuListModel;
class ZuMonoLabel;
namespace ZuButtonMod {
class ZuButton;
}

// The location as the File page shows it: the path without its first "/Volumes/".
QString editorLocationText(const QString& path);

class edit1 final : public QDialog {
    // The meta-object carries the class name that the window placement matches.
    Q_OBJECT

  public:
    // The window, hidden, with all its controls. `player` is the preview slot (the player
    // host's when none is given).
    explicit edit1(QWidget* parent = nullptr, std::unique_ptr<EditorPreviewPlayer> player = {});
    ~edit1() override;

    // ---- Working state ----
    // The operation the click timer runs next: "save", "saveMulti", "editnext", "cancel"
    // (a modal run that ended without a button records "Cancel"; names compare ignoring case).
    QString buttonClicked;
    int chapterCuePos = 0;              // the row of the cue chapter
    QFileInfo editFile;                 // the media file of the record; none for a stream, or many
    std::array<int, 2> markVU{};        // the level meter's shown peaks, left and right
    std::int64_t RecordNumber = 0;      // the record edited; 0 for none and in multi-track mode
    QString SegTimeStore;               // the segue text the segue field returns to
    double songpitch = 0;               // the preview's rate from the pitch field
    std::vector<std::int64_t> theList;  // the records of a multi-track edit; empty for one
    zuDbData::Color trackColorStore = 0;  // the label colour held; 0 for none
    // The segue field in use: the first visible of the two-digit, three-digit and unmasked.
    EditorField* segtime() const;
    // The volume the field stands for: its text, or while it is empty the last one it held.
    QString volumeText() const;
    // The selected segment of the page bar (0 when none); writing selects only that one.
    int tabSelected() const;
    // Gives the keyboard focus to `field` when its page shows, else to the window itself.
    void focusOnShownPage(QWidget* field);
    void setTabSelected(int index);

    // ---- Load and save ----
    void dialog(std::int64_t record, ZuListModel* list);
    void dialogMultiSelect(ZuListModel* list);
    // True when the single-record save must not go on (the operator has been told why).
    bool savePreCheck();
    void save_click();
    void saveMultiSelect_click();
    void cancel_click();
    // Whether a multi-track save is still at work, and how its last run went.
    bool multiSaveRunning() const;
    const MultiTrackSave& multiSave() const { return *multiSave_; }
    // How a modal run is made: fadeInAndRunModal in the program; tests show the window instead.
    std::function<void(edit1&)> runModal;
    // Fades the window in with the shared fade, modal from its first frame, and runs it modally
    // until it is hidden.
    static void fadeInAndRunModal(edit1& window);
    // The file chooser of Browse...: the chosen path, empty when cancelled (tests answer).
    std::function<QString(QWidget* parent, const QString& prompt, const QString& folder)>
        chooseFile;

    // ---- Shell ----
    void nextTab();
    void save_Action();
    void editnext_Action();
    void cancel_Action();
    void ButtonClickTimer_Action();

    // ---- Fields ----
    void segtimeSet(const QString& text);
    // Shows a cue-in time text; a time of 100 minutes or more gets three minute places.
    void cueinSet(const QString& text);
    void setcat_click();
    void restrictDateCalculateCount();
    void restrictDaypartCalculateCount();
    void setColorDialog();
    QColorDialog& colorPanel();

    // ---- Preview ----
    void previewToggle();
    void previewEnding();
    void previewForward();
    void previewRewind();
    // The position bar and clock follow the playing preview (from the main loop).
    void edittimer();
    void resizeForVideo(std::int64_t record);
    // The main window's own preview stopped: the play icon and the Play captions again.
    void showPreviewStopped();
    // The editor's own movie player, which the player host uses as slot 5 while it runs the
    // slot on its movie engine, so that a video shows in the editor.
    MyPlayer* moviePlayer() const;

    // ---- Chapters ----
    void chaptersAdd(bool add);
    void ChaptersPlay(bool toggle);
    void chaptersRemove();
    void chaptersSort();

    // ---- Controls (named as the window's layout names them) ----
    QLabel* stext(int index) const;
    // Any control by its name; null for none.
    QWidget* control(const QString& name) const;
    // The 28 change boxes, in the order the multi-track load shows and clears them.
    const std::vector<QCheckBox*>& changeBoxes() const { return changeBoxes_; }

    // Preview area
    Canvas* videoControls = nullptr;
    ChapterList* chapters = nullptr;
    VideoView* mp = nullptr;  // the movie player's picture
    QPushButton* chapterRemoveButt = nullptr;
    QPushButton* chapterPlayButt = nullptr;
    QPushButton* chapterAddButt = nullptr;
    QPushButton* chapterSetButt = nullptr;
    QCheckBox* chapterCycleAsTrack = nullptr;
    QPushButton* chapterSetCue = nullptr;
    UpDownArrows* chapterSetArrows = nullptr;
    Canvas* transport = nullptr;
    Canvas* VUMeter = nullptr;
    ZuMonoLabel* currenttime = nullptr;
    ZuButtonMod::ZuButton* playend = nullptr;
    ZuButtonMod::ZuButton* moveforward = nullptr;
    ZuButtonMod::ZuButton* moveback = nullptr;
    ZuKnob* CurrentPos = nullptr;
    ZuButtonMod::ZuButton* movestart = nullptr;
    // Pages and bottom
    QStackedWidget* TabPanel1 = nullptr;
    QTabBar* tabs = nullptr;
    QPushButton* editnext = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* save = nullptr;
    Timer* EditVU = nullptr;
    Timer* ButtonClickTimer = nullptr;
    // Info page
    EditorField* title1 = nullptr;
    QCheckBox* mArtist1 = nullptr;
    EditorField* artist1 = nullptr;
    QCheckBox* mArtist2 = nullptr;
    EditorField* artist2 = nullptr;
    QCheckBox* mAlbum = nullptr;
    EditorField* album = nullptr;
    QCheckBox* mCatList = nullptr;
    EditorField* catlist = nullptr;
    QPushButton* setcat = nullptr;
    ZuButtonMod::ZuButton* swapta = nullptr;
    QCheckBox* mYear = nullptr;
    EditorField* year = nullptr;
    QCheckBox* mHighestChart = nullptr;
    EditorField* highestChart = nullptr;
    QCheckBox* mPoplarity = nullptr;
    QComboBox* popularity = nullptr;
    QCheckBox* mEnergyMood = nullptr;
    QComboBox* energyMood = nullptr;
    QCheckBox* mVocalist = nullptr;
    QComboBox* vocalist = nullptr;
    ImageWell* tColor = nullptr;
    QCheckBox* UseColor = nullptr;
    QCheckBox* mColor = nullptr;
    // Options page
    QCheckBox* mSetVol = nullptr;
    EditorField* volset = nullptr;
    ZuSlider* volbar = nullptr;
    QCheckBox* mPitch = nullptr;
    EditorField* pitch = nullptr;
    ZuSlider* pitchbar = nullptr;
    QCheckBox* mBPM = nullptr;
    EditorField* bpm = nullptr;
    QPushButton* setbpm = nullptr;
    QCheckBox* mIntro = nullptr;
    EditorField* intro = nullptr;
    UpDownArrows* introArrows = nullptr;
    QPushButton* imark = nullptr;
    QPushButton* introcheck = nullptr;
    QCheckBox* mCuein = nullptr;
    EditorField* cuein = nullptr;
    UpDownArrows* cueinarrows = nullptr;
    QPushButton* cuemark = nullptr;
    QPushButton* cuecheck = nullptr;
    QCheckBox* mSegTime = nullptr;
    EditorField* segtime2DigitMask = nullptr;
    UpDownArrows* segtimeArrows = nullptr;
    QPushButton* segmark = nullptr;
    QPushButton* endSmall = nullptr;
    QCheckBox* nativeLength = nullptr;
    QCheckBox* mEndingType = nullptr;
    QComboBox* endingType = nullptr;
    QCheckBox* voiceOver = nullptr;
    QCheckBox* mVoiceOver = nullptr;
    QCheckBox* fadeOverride = nullptr;
    EditorField* segtimeNoMask = nullptr;
    EditorField* segtime3DigitMask = nullptr;
    // History & Dates page
    EditorField* playcount = nullptr;
    EditorField* lastplayed = nullptr;
    QPushButton* showhistorybutt = nullptr;
    QCheckBox* mPlayCount = nullptr;
    QCheckBox* mLastPlayed = nullptr;
    QLabel* restrictDateStartLabel = nullptr;
    QLabel* restrictDateStopLabel = nullptr;
    QCheckBox* mRestrictDatesEnabled = nullptr;
    QCheckBox* restrictDateEnabled = nullptr;
    QFrame* Separator1 = nullptr;
    QPushButton* restrictDateToday = nullptr;
    QLabel* restrictDatesCount = nullptr;
    QLabel* restrictDaypartStartLabel = nullptr;
    QLabel* restrictDaypartStopLabel = nullptr;
    QLabel* restrictDaypartCount = nullptr;
    QCheckBox* mRestrictDaypartEnabled = nullptr;
    QCheckBox* restrictDaypartEnabled = nullptr;
    QPushButton* restrictDaypartNow = nullptr;
    EditorDatePicker* restrictDaypartStart = nullptr;
    EditorDatePicker* restrictDaypartStop = nullptr;
    EditorDatePicker* restrictDateStart = nullptr;
    EditorDatePicker* restrictDateStop = nullptr;
    // Additional page
    QCheckBox* mRelatedArtist = nullptr;
    EditorField* relatedArtist = nullptr;
    QCheckBox* mComposer = nullptr;
    EditorField* composer = nullptr;
    QCheckBox* mLyricist = nullptr;
    EditorField* lyricist = nullptr;
    QCheckBox* mPublisher = nullptr;
    EditorField* publisher = nullptr;
    QCheckBox* mRecordID = nullptr;
    EditorField* recordID = nullptr;
    QCheckBox* mNotes = nullptr;
    EditorArea* notes = nullptr;
    // File page
    QLabel* thepath = nullptr;
    QPushButton* showFile = nullptr;
    QPushButton* setFile = nullptr;
    QCheckBox* rname = nullptr;
    QLabel* size = nullptr;
    QLabel* bitrate = nullptr;
    QLabel* samplerate = nullptr;
    QPushButton* useFormat = nullptr;

    static constexpr int kWideWidth = 940;
    static constexpr int kNarrowWidth = 470;
    static constexpr int kHeight = 506;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

  private:
    friend class MultiTrackSave;

    // ---- Construction (edit1_layout*.cpp) ----
    void Layout();
    void CreateControls();
    void createPreviewArea();
    void createInfoPage();
    void createOptionsPage();
    void createHistoryPage();
    void createAdditionalPage();
    void createFilePage();
    void createBottom();
    void orderFocus();
    void connectShell();
    void connectPreviewArea();
    void connectFields();
    void connectTimes();
    void connectEnding();
    void connectLevels();
    void connectChapters();
    void connectRestrictions();
    void connectColour();
    void connectFilePage();
    // A control at window coordinates on `parent` (the window, a page or a strip), with its
    // focus order and name.
    template <class Control>
    Control* make(QWidget* parent, const char* name, int left, int top, int width, int height,
                  int tabIndex);
    void place(QWidget* control, QWidget* parent, int left, int top, int width, int height,
               int tabIndex);
    QWidget* page(int number) const;  // 1..5
    QCheckBox* changeBox(QWidget* parent, const char* name, int left, int top, int tabIndex);
    QLabel* rowLabel(int index, int page, int top, int tabIndex, const QString& text);
    void placeBottom();

    // ---- Shell (edit1.cpp) ----
    void tabs_Open();
    void fadeOut();
    void showWaitWindow();
    void endOfModalRun();
    // A load that comes while a button's operation still waits on its timer (File > Edit typed
    // straight after a close, a Save or an Edit Next) runs that operation at once, on the edit it
    // was chosen for: left to its timer it would run on the editor reopened meanwhile, where the
    // cancel that follows every close would hide it as it opens and a save would write its freshly
    // loaded fields. True when the operation opened the editor itself (Edit Next).
    bool runPendingButton();
    void tick(QCheckBox* box);  // ticks a change box while it is shown

    // ---- Fields (edit1_fields.cpp) ----
    bool catlist_KeyDown(const QString& key);
    void catlist_MouseEnter();
    void swapta_MouseUp();

    // ---- Time fields (edit1_times.cpp) ----
    void stepTime(int row, double step);
    void imark_Action();
    void introcheck_Action();
    void cuemark_Action();
    void cuecheck_Action();
    void segmark_Action();
    void endSmall_Action();
    void keepOneCharacterSelected(EditorField* field);
    bool timeField_KeyDown(EditorField* field, const QString& key);
    void timeField_KeyUp(EditorField* field, const QString& key);
    void moveTo(double seconds);  // the preview at a time, at the edited rate

    // ---- Ending, voice-over and fade override (edit1_ending.cpp) ----
    void nativeLength_Action();
    void voiceOver_Action();
    void fadeOverride_Action();
    bool backtimeCaption() const;

    // ---- Levels (edit1_levels.cpp) ----
    void volset_TextChange();
    void volset_LostFocus();
    void volbar_ValueChanged();
    void writeVolumeOfSlider();
    bool volbar_MouseWheel(int deltaX, bool natural);
    void pitch_TextChange();
    void pitch_LostFocus();
    void pitchbar_ValueChanged();
    bool pitchbar_MouseWheel(int deltaX, bool natural);
    void setbpm_Action();
    void applyPreviewVolume(int level);

    // ---- Preview (edit1_preview.cpp) ----
    void startPreview();
    void stopPreview();
    void endIfItsFileGaveOut();
    void previewFailed();
    void setPlayButtons(bool playing);
    void routePreview(int level);
    void leavePreview();  // the slot cleared, the preview state 0, the program's pan back
    // A playing preview stopped as the main window stops it, then the slot left.
    void releasePreview();
    void CurrentPos_ValueChanged();
    void DrawVU(QPainter& g);
    void EditVU_Action();
    int previewLevel() const;  // the volume field as a preview level
    void seekStep(int direction);

    // ---- Chapters (edit1_chapters.cpp) ----
    void chapters_Change();
    void chapterSetCue_Action();
    void chapterArrow(double step);
    void chapterCycleAsTrack_Action();
    QColor chapterBackground(int row, bool selected) const;

    // ---- Restrictions (edit1_restrictions.cpp) ----
    void restrictionEnabled(bool dates);
    void restrictionNow(bool dates);
    void restrictDate_Changed(bool startEdited, bool byOperator);

    // ---- Colour (edit1_colour.cpp) ----
    void UseColor_Clicked();
    void showSwatch(zuDbData::Color colour);

    // ---- File page (edit1_file.cpp) ----
    void showFile_Action();
    void setFile_Action();
    void rname_Action();
    void showhistorybutt_Action();
    void useFormat_Action();

    // ---- Loads (edit1_load*.cpp) ----
    void loadRecord(std::int64_t record);
    void loadPopups(const QString& vocalistText, const QString& endingText);
    void showSingleRecordControls(bool single);
    void loadChapters(std::int64_t record);
    void showModally();

    // ---- Saves (edit1_save*.cpp) ----
    bool recordStillEdited() const;
    void refuseStaleSave();
    void writeSingleRecord(zuDbData& db, std::int64_t record);
    void writeTag(std::int64_t record);

    std::unique_ptr<EditorPreviewPlayer> player_;
    std::unique_ptr<QTAudioPlayer> moviePlayer_;
    std::unique_ptr<MultiTrackSave> multiSave_;
    QColorDialog* colorPanel_ = nullptr;
    std::array<QLabel*, 30> stext_{};
    std::vector<QCheckBox*> changeBoxes_;
    std::vector<QWidget*> pages_;
    // What the loaded record was, so that a save never writes to a record that was removed
    // or given to another item meanwhile.
    struct Identity {
        std::int64_t record = 0;
        QString uniqueID;
        QString path;
    };
    Identity loaded_;
    // The fields as the load filled them: a save writes only those that differ.
    editorsave::Values loadedValues_;
    std::vector<Identity> loadedMany_;
    // The preview's opening memory: what slot 5 was given last by this editor.
    QString openedKey_;
    double lastEplay_ = 0;
    double previewFrom_ = 0;  // where the preview last started or was moved to, in seconds
    std::int64_t lastTwelfth_ = -1;
    bool splitMix_ = false;                            // this preview panned the program hard right
    bool sliderWritesVolume_ = false;                  // the volume slider writes its percentage
    bool fieldMovesSlider_ = false;                    // the volume field moves the slider
    QString lastVolumeText_ = QStringLiteral("100%");  // the field's last readable text
    bool loading_ = false;                             // a load fills the controls
    bool historyShowing_ = false;                      // the play-history window runs
    bool inTimeSelection_ = false;
};
