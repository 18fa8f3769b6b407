// The track editor's window and its controls: the window settings, then every control at its
// place in window coordinates (controls on a page or a strip are placed inside it), with its
// caption, its settings and its focus order. The handlers are connected by the connect steps of
// each theme's own file (connectFields in edit1_fields.cpp, connectTimes in edit1_times.cpp...).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>
#include <map>

#include "controls/Canvas.h"
#include "controls/SkinColor.h"
#include "controls/SpellCheck.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuMonoLabel.h"
#include "core/TR.h"
#include "editor/edit1.h"
#include "editor/stext.h"
#include "playback/VideoView.h"

namespace {

// Builds the editor's controls at fixed window coordinates, which place() turns into coordinates
// of the parent while it stamps a focus number on the control. Containers have to exist, and stand
// at their final place, before anything is put inside them, so CreateControls() makes the preview
// area and the stacked pages first and fills the pages afterwards. The page builders leave their
// labels in stext_ and their change boxes in members, which are then gathered into changeBoxes_.
// orderFocus() comes last, because it searches the finished window for the stamped numbers.
constexpr QPoint kPanelAt{20, 14};
// The dynamic property that carries a control's focus number from place() to orderFocus(); a
// control without it is left out of the ordering.
constexpr char kTabIndex[] = "kelvaraTabIndex";

// The small system font of the window's labels, buttons and menus.
QFont smallSystemFont() {
    QFont font = QApplication::font();
    // Scales by 11/13, so 13 points become 11, and never goes below 6. A font sized in pixels
    // reports -1 point here and therefore also ends at 6.
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 11.0 / 13.0));
    return font;
}

void smallFont(QWidget* control) { control->setFont(smallSystemFont()); }

}  // namespace

// Creates a control that its parent owns. The name becomes the object name, by which control()
// finds it later, so it should stay unique within the window.
template <class Control>
Control* edit1::make(QWidget* parent, const char* name, int left, int top, int width, int height,
                     int tabIndex) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    place(control, parent, left, top, width, height, tabIndex);
    return control;
}

// Takes left and top in window coordinates and subtracts where the parent stands in the window.
// The chapter list, given as 450, 296 inside videoControls at 450, 14, lands at 0, 282 of that
// canvas. The parent must already be in place: moving it afterwards carries its children along and
// their window coordinates no longer hold.
void edit1::place(QWidget* control, QWidget* parent, int left, int top, int width, int height,
                  int tabIndex) {
    const QPoint origin = parent == this ? QPoint() : parent->mapTo(this, QPoint());
    control->setGeometry(left - origin.x(), top - origin.y(), width, height);
    control->setProperty(kTabIndex, tabIndex);
}

// Pages count from 1, as in the object names TabPanel1Page1 to TabPanel1Page5. at() throws for 0
// or for a page that has not been added yet.
QWidget* edit1::page(int number) const { return pages_.at(std::size_t(number - 1)); }

QCheckBox* edit1::changeBox(QWidget* parent, const char* name, int left, int top, int tabIndex) {
    // mColor is narrow because UseColor follows closely on the same row: from 228 it ends at 248,
    // before UseColor at 252, while a width of 80 would cover it.
    auto* box = make<QCheckBox>(parent, name, left, top, name == QLatin1String("mColor") ? 20 : 80,
                                20, tabIndex);
    // Hidden from the start, yet still given a focus number, so its place in the Tab order is
    // ready if it is shown.
    box->setVisible(false);
    return box;
}

// The index picks the slot in stext_, so calls may come in any order but no index may be used
// twice. Page 1 holds 0 to 9, page 2 holds 10 to 17, page 3 has 18 and 19, page 4 holds 20 to 25
// and page 5 holds 26 to 29. stext_ must already have room for them, as at() throws otherwise.
QLabel* edit1::rowLabel(int index, int pageNumber, int top, int tabIndex, const QString& text) {
    QWidget* parent = page(pageNumber);
    auto* label = new editor::stext(index, parent);
    place(label, parent, 46, top, 110, 20, tabIndex);
    label->setText(text);
    editor::stext::captionStyle(label);
    stext_.at(std::size_t(index)) = label;
    return label;
}

void edit1::Layout() {
    setWindowTitle(TR::TREditMedia());
    // CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back the
    // bare title, so the window offers no close button there.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Nothing is laid out by Qt layouts, so a fixed size keeps the absolute coordinates below
    // valid.
    setFixedSize(kWideWidth, kHeight);
    setModal(true);
    setAutoFillBackground(true);
}

void edit1::CreateControls() {
    createPreviewArea();
    TabPanel1 = make<QStackedWidget>(this, "TabPanel1", 20, 14, 430, 361, 0);
    for (int i = 0; i < 5; ++i) {
        // Created without a parent: addWidget() makes the stack its parent and owner. The page
        // builders reach it through pages_, so this loop has to run before them.
        auto* p = new QWidget;
        p->setObjectName(QStringLiteral("TabPanel1Page%1").arg(i + 1));
        TabPanel1->addWidget(p);
        pages_.push_back(p);
    }
    TabPanel1->setCurrentIndex(0);
    createInfoPage();
    createOptionsPage();
    createHistoryPage();
    createAdditionalPage();
    createFilePage();
    createBottom();

    // The bar lies over the top of TabPanel1. Siblings made later are stacked above earlier ones,
    // so it is created after the stack and is not covered by it.
    tabs = make<EditorTabs>(this, "tabs", 53, 20, 350, 24, 11);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->setDocumentMode(true);
    // The titles follow the order of the pages, so tab index 0 belongs to page(1) and index 4 to
    // page(5). A title such as "A & B" is stored as "A && B" and drawn with a single "&".
    for (const QString& title :
         {TR::TRInfo(), TR::TROptions(), TR::TRHistory_Dates(), TR::TRAdditional(), TR::TRFile()})
        tabs->addTab(QString(title).replace(u'&', QStringLiteral("&&")));  // "&" is no mnemonic
    tabs->setCurrentIndex(0);
    // Needs the titles in place, since the bar's size hint is worked out from them.
    tabs_Open();

    // Holds pointers the page builders have just set, so it can't be filled sooner. Each box made
    // by changeBox() is listed; the title has none.
    changeBoxes_ = {mArtist1,
                    mArtist2,
                    mAlbum,
                    mCatList,
                    mYear,
                    mNotes,
                    mVocalist,
                    mSetVol,
                    mPitch,
                    mBPM,
                    mIntro,
                    mSegTime,
                    mCuein,
                    mEndingType,
                    mVoiceOver,
                    mPlayCount,
                    mLastPlayed,
                    mRestrictDatesEnabled,
                    mRestrictDaypartEnabled,
                    mRelatedArtist,
                    mComposer,
                    mLyricist,
                    mPublisher,
                    mRecordID,
                    mHighestChart,
                    mPoplarity,
                    mEnergyMood,
                    mColor};
    orderFocus();
}

// Shrinks the bar to its titles and centres it on TabPanel1, whose middle is 20 + 430 / 2 = 235. A
// bar 300 wide starts at 85. Only the horizontal place changes.
void edit1::tabs_Open() {
    tabs->resize(tabs->sizeHint());
    tabs->move(235 - tabs->width() / 2, tabs->y());
}

void edit1::createPreviewArea() {
    videoControls = make<Canvas>(this, "videoControls", 450, 14, 477, 361, 21);
    videoControls->setFocusPolicy(Qt::NoFocus);
    chapters = make<ChapterList>(videoControls, "chapters", 450, 296, 135, 56, 0);
    smallFont(chapters);
    // The list begins with one chapter at the very start, written in the hours form that column 1
    // uses and with the number chaptersSort() would give it.
    chapters->addRow(QStringLiteral("1"), QStringLiteral("00:00:00.00"));
    mp = make<VideoView>(videoControls, "mp", 450, 20, 470, 264, 1);
    mp->setFocusPolicy(Qt::NoFocus);
    mp->setScaling(VideoView::Scaling::Fit);
    auto button = [&](const char* name, int left, int top, int width, const QString& caption,
                      int tab) {
        auto* b = make<QPushButton>(videoControls, name, left, top, width, 20, tab);
        b->setText(caption);
        smallFont(b);
        // Inside a QDialog a push button is auto-default unless told otherwise, and would take
        // Enter away from the save button while it has the focus. The other builders switch it off
        // for the same reason.
        b->setAutoDefault(false);
        return b;
    };
    chapterRemoveButt = button("chapterRemoveButt", 667, 328, 47, QStringLiteral("\u2013"), 2);
    chapterPlayButt = button("chapterPlayButt", 667, 296, 47, TR::TRPlay(), 3);
    chapterAddButt = button("chapterAddButt", 612, 328, 47, QStringLiteral("+"), 4);
    chapterSetButt = button("chapterSetButt", 612, 296, 47, TR::TRSet(), 5);
    chapterCycleAsTrack =
        make<QCheckBox>(videoControls, "chapterCycleAsTrack", 726, 296, 183, 20, 6);
    chapterCycleAsTrack->setText(QStringLiteral("Cycle chapters as single track"));
    chapterCycleAsTrack->setToolTip(QStringLiteral(
        "Each time the track is played, it only plays the next chapter in the queue."));
    smallFont(chapterCycleAsTrack);
    chapterSetCue = button("chapterSetCue", 726, 328, 61, TR::TRSetCue(), 7);
    chapterSetArrows = make<UpDownArrows>(videoControls, "chapterSetArrows", 592, 296, 13, 23, 8);
    // These wait for chapters_Change(), which enables them according to the selection, the cue
    // chapter and the number of chapters. chapterAddButt is left out because adding needs no
    // selected row.
    for (QWidget* w :
         std::initializer_list<QWidget*>{chapterRemoveButt, chapterPlayButt, chapterSetButt,
                                         chapterCycleAsTrack, chapterSetCue, chapterSetArrows})
        w->setEnabled(false);

    transport = make<Canvas>(this, "transport", 98, 387, 284, 67, 13);
    transport->setFocusPolicy(Qt::NoFocus);
    VUMeter = make<Canvas>(transport, "VUMeter", 345, 398, 25, 44, 0);
    VUMeter->setFocusPolicy(Qt::NoFocus);
    currenttime = make<ZuMonoLabel>(transport, "currenttime", 260, 401, 70, 24, 1);
    currenttime->setTextColor(QColor(0x46, 0x46, 0x46));
    // The layout's dark grey is for the light appearance; on the dark one it could hardly
    // be read, so the clock takes the secondary label colour there.
    if (palette().color(QPalette::Window).lightness() < 128)
        currenttime->setTextColor(SkinColor::secondaryLabelColor());
    currenttime->setTextSize(20);
    currenttime->rightAlign = true;
    currenttime->setFocusPolicy(Qt::NoFocus);
    currenttime->setText(QStringLiteral("00:00"));
    // The transport buttons take no focus, so a click on one leaves the keyboard where it was, and
    // orderFocus() passes them over whatever their numbers.
    auto iconButton = [&](const char* name, int left, int top, int width, int height, int tab) {
        auto* b = make<ZuButtonMod::ZuButton>(transport, name, left, top, width, height, tab);
        b->setFocusPolicy(Qt::NoFocus);
        b->drawCaption = false;
        b->Font = QStringLiteral("System");
        return b;
    };
    playend = iconButton("playend", 231, 400, 25, 18, 2);
    moveforward = iconButton("moveforward", 184, 395, 40, 28, 3);
    moveback = iconButton("moveback", 143, 395, 40, 28, 4);
    CurrentPos = make<ZuKnob>(transport, "CurrentPos", 111, 428, 219, 15, 5);
    CurrentPos->setFocusPolicy(Qt::NoFocus);
    CurrentPos->showProgress = true;
    CurrentPos->drawCaption = false;
    CurrentPos->setRange(0, 0);
    movestart = iconButton("movestart", 112, 400, 25, 18, 6);
}

void edit1::createInfoPage() {
    QWidget* p = page(1);
    // The fields of this page share one left edge and height, so a row is given by its top, width
    // and focus number. The row's label sits one pixel lower than the field.
    auto field = [&](const char* name, int top, int width, int tab) {
        return make<EditorField>(p, name, 166, top, width, 22, tab);
    };
    title1 = field("title1", 63, 250, 0);
    mArtist1 = changeBox(p, "mArtist1", 30, 93, 3);
    artist1 = field("artist1", 93, 250, 5);
    mArtist2 = changeBox(p, "mArtist2", 30, 123, 6);
    artist2 = field("artist2", 123, 250, 8);
    mAlbum = changeBox(p, "mAlbum", 30, 153, 9);
    album = field("album", 153, 250, 11);
    mCatList = changeBox(p, "mCatList", 30, 183, 12);
    catlist = field("catlist", 183, 205, 14);
    // Read-only blocks typing but not setText(), by which setcat_click() enters the chosen
    // categories.
    catlist->setReadOnly(true);
    // ClickFocus doesn't include TabFocus, so orderFocus() leaves this field out and its number 14
    // has no effect. A click still gives it the focus, and with it the key presses that open the
    // chooser.
    catlist->setFocusPolicy(Qt::ClickFocus);
    catlist->setContextMenuPolicy(Qt::NoContextMenu);
    setcat = make<QPushButton>(p, "setcat", 375, 183, 40, 20, 15);
    setcat->setText(TR::TRSet());
    setcat->setAutoDefault(false);
    smallFont(setcat);
    rowLabel(0, 1, 64, 1, TR::TRTitle());
    rowLabel(1, 1, 94, 4, TR::TRArtist());
    rowLabel(2, 1, 124, 7, TR::TRArtistLastName());
    rowLabel(3, 1, 154, 10, TR::TRAlbum());
    rowLabel(4, 1, 184, 13, TR::TRCategories());
    swapta = make<ZuButtonMod::ZuButton>(p, "swapta", 421, 69, 40, 40, 34);
    swapta->setFocusPolicy(Qt::NoFocus);
    swapta->drawCaption = false;

    mYear = changeBox(p, "mYear", 30, 213, 16);
    year = field("year", 213, 42, 18);
    year->setMaxLength(4);
    // The pattern also matches an empty field and a part of a year such as "19", so a year can be
    // typed digit by digit or cleared.
    year->setEntryPattern(QStringLiteral(R"(^\d{0,4}$)"));
    mHighestChart = changeBox(p, "mHighestChart", 30, 243, 19);
    highestChart = field("highestChart", 243, 33, 21);
    highestChart->setMaxLength(3);
    // A chart position: the deck reads it as a number ("Top 5"), so words are refused.
    highestChart->setEntryPattern(QStringLiteral(R"(^\d{0,3}$)"));
    // Rows go in first and row 0 is chosen before connectFields() can listen, so filling a menu
    // here ticks no change box.
    auto menu = [&](const char* name, int top, int width, const QStringList& rows, int tab) {
        auto* m = make<QComboBox>(p, name, 166, top, width, 20, tab);
        m->addItems(rows);
        m->setCurrentIndex(0);
        smallFont(m);
        return m;
    };
    mPoplarity = changeBox(p, "mPoplarity", 30, 273, 25);
    // A row's index equals the number it starts with: "3" stands at index 3 and "0 (n/a)" at index
    // 0. The energy menu below keeps the same rule, so rows must not be reordered or inserted
    // between.
    popularity = menu("popularity", 274, 80,
                      {QStringLiteral("0 (n/a)"), QStringLiteral("1"), QStringLiteral("2"),
                       QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                      27);
    mEnergyMood = changeBox(p, "mEnergyMood", 30, 303, 28);
    energyMood =
        menu("energyMood", 304, 160,
             {TR::TR0_n_a(), TR::TR1_ballad_mellow_(), TR::TR2_light_laidBack_(),
              TR::TR3_medium_groove_(), TR::TR4_uptempo_driving_(), TR::TR5_heavy_intense_()},
             30);
    mVocalist = changeBox(p, "mVocalist", 30, 333, 31);
    vocalist =
        menu("vocalist", 334, 105,
             {TR::TRn_a(), TR::TRMale(), TR::TRFemale(), TR::TRDuet(), TR::TRInstrumental()}, 33);
    rowLabel(5, 1, 214, 17, TR::TRYear());
    rowLabel(6, 1, 244, 20, TR::TRHighestChart());
    rowLabel(7, 1, 274, 26, TR::TRPopularity());
    rowLabel(8, 1, 304, 29, TR::TREnergy_Mood());
    rowLabel(9, 1, 334, 32, TR::TRVocalist());
    // Creation order and focus order are separate: the swatch is made first but has number 24,
    // after mColor with 22 and UseColor with 23, which is their order from left to right.
    tColor = make<ImageWell>(p, "tColor", 384, 237, 32, 32, 24);
    UseColor = make<QCheckBox>(p, "UseColor", 252, 243, 129, 20, 23);
    UseColor->setText(TR::TRUseDisplayColor_col());
    mColor = changeBox(p, "mColor", 228, 243, 22);
}

void edit1::createOptionsPage() {
    QWidget* p = page(2);
    auto field = [&](const char* name, int left, int top, int tab) {
        return make<EditorField>(p, name, left, top, 80, 22, tab);
    };
    auto button = [&](const char* name, int left, int top, const QString& caption, int tab) {
        auto* b = make<QPushButton>(p, name, left, top, 47, 20, tab);
        b->setText(caption);
        b->setAutoDefault(false);
        smallFont(b);
        return b;
    };
    mSetVol = changeBox(p, "mSetVol", 30, 63, 0);
    volset = field("volset", 166, 63, 2);
    volset->setFixedMask(QStringLiteral("000%"));
    volbar = make<ZuSlider>(p, "volbar", 276, 70, 113, 17, 3);
    // 255 is the exact middle of 0 to 510, so the slider starts centred with equal travel to both
    // sides.
    volbar->setRange(0, 510);
    volbar->setSingleStep(1);
    volbar->setPageStep(20);
    volbar->setTracking(true);
    volbar->setValue(255);
    mPitch = changeBox(p, "mPitch", 30, 93, 4);
    pitch = field("pitch", 166, 93, 6);
    // Eight characters fit the longest text the pattern accepts: a sign, three digits, a point,
    // two decimals and the percent sign, as in "+100.00%".
    pitch->setMaxLength(8);
    // A signed percentage (+5.0%): the rate is read from it, so words are refused.
    pitch->setEntryPattern(QStringLiteral(R"(^[+-]?\d{0,3}(\.\d{0,2})?%?$)"));
    pitchbar = make<ZuSlider>(p, "pitchbar", 276, 100, 113, 17, 7);
    // The slider starts in the middle at 10000, with 2000 to either side: twenty single steps of
    // 100 or four page steps of 500.
    pitchbar->setRange(8000, 12000);
    pitchbar->setSingleStep(100);
    pitchbar->setPageStep(500);
    pitchbar->setTracking(true);
    pitchbar->setValue(10000);
    mBPM = changeBox(p, "mBPM", 30, 123, 8);
    bpm = field("bpm", 166, 123, 10);
    // Three digits, a point and one decimal, as in "128.0", make five characters.
    bpm->setMaxLength(5);
    // A tempo (128.0): the decks and the library's order read it as a number.
    bpm->setEntryPattern(QStringLiteral(R"(^\d{0,3}(\.\d?)?$)"));
    setbpm = button("setbpm", 277, 123, TR::TRSet(), 11);
    rowLabel(10, 2, 64, 1, TR::TRVolume());
    rowLabel(11, 2, 94, 5, TR::TRPitch());
    rowLabel(12, 2, 124, 9, TR::TRBPM());

    // Shared by the start time and the two-digit end time, so both accept the same form with two
    // minute digits; longer times need segtime3DigitMask.
    const QString twoDigits = QStringLiteral("00:00.00");
    mIntro = changeBox(p, "mIntro", 30, 153, 12);
    intro = field("intro", 166, 153, 14);
    // ":07.50" and "123.45" both just fit. The pattern alone would allow a seventh character, for
    // a colon together with three digits and two decimals.
    intro->setMaxLength(6);
    // Seconds after an optional ":" (":07.5"), or the minutes form the save explains: a word
    // would be saved as an intro of no seconds.
    intro->setEntryPattern(QStringLiteral(R"(^:?\d{0,3}([.,:]\d{0,2})?$)"));
    introArrows = make<UpDownArrows>(p, "introArrows", 252, 153, 13, 23, 15);
    imark = button("imark", 277, 153, TR::TRSet(), 16);
    introcheck = button("introcheck", 341, 153, TR::TRPlay(), 17);
    mCuein = changeBox(p, "mCuein", 30, 183, 18);
    cuein = field("cuein", 166, 183, 20);
    // The mask is set before the text, so the starting zero time is entered under the form the
    // field keeps from then on.
    cuein->setFixedMask(twoDigits);
    cuein->setText(QStringLiteral("00:00.00"));
    cueinarrows = make<UpDownArrows>(p, "cueinarrows", 252, 183, 13, 23, 21);
    cuemark = button("cuemark", 277, 183, TR::TRSet(), 22);
    cuecheck = button("cuecheck", 341, 183, TR::TRPlay(), 23);
    mSegTime = changeBox(p, "mSegTime", 30, 213, 24);
    segtime2DigitMask = field("segtime2DigitMask", 166, 213, 26);
    segtime2DigitMask->setFixedMask(twoDigits);
    segtimeArrows = make<UpDownArrows>(p, "segtimeArrows", 252, 213, 13, 23, 37);
    segmark = button("segmark", 277, 213, TR::TRSet(), 27);
    endSmall = button("endSmall", 341, 213, TR::TRPlay(), 28);
    nativeLength = make<QCheckBox>(p, "nativeLength", 166, 243, 250, 20, 29);
    nativeLength->setText(TR::TRUseNativeLengthForEndTime());
    nativeLength->setToolTip(TR::TRUseNativeHelp());
    mEndingType = changeBox(p, "mEndingType", 30, 273, 30);
    endingType = make<QComboBox>(p, "endingType", 166, 274, 80, 20, 32);
    endingType->addItems({TR::TRn_a(), TR::TRFade(), TR::TRCold(), TR::TRSustain()});
    smallFont(endingType);
    voiceOver = make<QCheckBox>(p, "voiceOver", 166, 305, 250, 20, 34);
    voiceOver->setText(TR::TRVoice_Over_PlayOverNextTrack_());
    voiceOver->setToolTip(TR::TRVoiceOverHelp());
    // One change box serves both options. It stands on the fade-override row, and
    // fadeOverride_Action() ticks it; voice-over reaches it by switching fadeOverride.
    mVoiceOver = changeBox(p, "mVoiceOver", 30, 334, 35);
    fadeOverride = make<QCheckBox>(p, "fadeOverride", 166, 334, 250, 20, 36);
    // backtimeCaption() takes any other caption than this one, case aside, for the backtime kind.
    // Starting with a different text would make an untouched box count as backtime.
    fadeOverride->setText(TR::TRSegueFade_Override());
    fadeOverride->setToolTip(TR::TRSegueFadeOverrideHelp());
    rowLabel(13, 2, 154, 13, TR::TRIntro_ramp());
    rowLabel(14, 2, 184, 19, TR::TRStartTime_Cue_In_());
    rowLabel(15, 2, 214, 25, TR::TREndTime_Segue_());
    rowLabel(17, 2, 304, 33, TR::TRSegueOptions());
    rowLabel(16, 2, 274, 31, TR::TREndingType());
    // The other two segue fields wait outside the page until segtimeSet chooses one.
    segtimeNoMask = field("segtimeNoMask", -100, 233, 38);
    // At -100 and 80 wide the field ends 20 pixels left of the window's edge, so the page clips it
    // completely while it still exists and can hold text.
    segtime3DigitMask = field("segtime3DigitMask", -100, 275, 39);
    segtime3DigitMask->setFixedMask(QStringLiteral("000:00.00"));
}

void edit1::createHistoryPage() {
    QWidget* p = page(3);
    // Styled like the row labels but kept out of stext_, so these captions are reached through
    // their own members. They start disabled, as do the spans and buttons below, matching
    // restriction boxes that start unticked.
    auto caption = [&](const char* name, int top, const QString& text, int tab) {
        auto* label = make<QLabel>(p, name, 46, top, 110, 20, tab);
        label->setText(text);
        editor::stext::captionStyle(label);
        label->setEnabled(false);
        return label;
    };
    auto span = [&](const char* name, int left, int top, const QString& text, int tab) {
        auto* label = make<QLabel>(p, name, left, top, 100, 20, tab);
        label->setText(text);
        smallFont(label);
        label->setEnabled(false);
        return label;
    };
    auto button = [&](const char* name, int top, const QString& text, int tab) {
        auto* b = make<QPushButton>(p, name, 277, top, 47, 20, tab);
        b->setText(text);
        b->setAutoDefault(false);
        b->setEnabled(false);
        smallFont(b);
        return b;
    };
    rowLabel(18, 3, 64, 1, TR::TRPlayCount());
    playcount = make<EditorField>(p, "playcount", 166, 63, 64, 22, 2);
    playcount->setMaxLength(8);
    // Digits only, up to the eight the field can hold; an empty field is accepted as well.
    playcount->setEntryPattern(QStringLiteral(R"(^\d{0,8}$)"));
    lastplayed = make<EditorField>(p, "lastplayed", 166, 93, 165, 22, 5);
    rowLabel(19, 3, 94, 4, TR::TRLastPlayed());
    showhistorybutt = make<QPushButton>(p, "showhistorybutt", 166, 127, 165, 20, 6);
    showhistorybutt->setText(TR::TRShowLoggedHistory());
    showhistorybutt->setAutoDefault(false);
    mPlayCount = changeBox(p, "mPlayCount", 30, 63, 0);
    mLastPlayed = changeBox(p, "mLastPlayed", 30, 93, 3);
    restrictDateStartLabel = caption("restrictDateStartLabel", 214, QStringLiteral("from"), 10);
    restrictDateStopLabel = caption("restrictDateStopLabel", 244, QStringLiteral("to"), 12);
    mRestrictDatesEnabled = changeBox(p, "mRestrictDatesEnabled", 30, 185, 6);
    restrictDateEnabled = make<QCheckBox>(p, "restrictDateEnabled", 74, 185, 250, 20, 7);
    restrictDateEnabled->setText(TR::TRRestrictPlayDates());
    Separator1 = make<QFrame>(p, "Separator1", 35, 168, 400, 4, 7);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    restrictDateToday = button("restrictDateToday", 213, TR::TRToday(), 14);
    restrictDatesCount = span("restrictDatesCount", 281, 244, QStringLiteral("(1 day)"), 15);
    restrictDaypartStartLabel =
        caption("restrictDaypartStartLabel", 304, QStringLiteral("from"), 18);
    restrictDaypartStopLabel = caption("restrictDaypartStopLabel", 334, QStringLiteral("to"), 19);
    restrictDaypartCount = span("restrictDaypartCount", 278, 334, QStringLiteral("(0 hours)"), 21);
    mRestrictDaypartEnabled = changeBox(p, "mRestrictDaypartEnabled", 30, 275, 10);
    restrictDaypartEnabled = make<QCheckBox>(p, "restrictDaypartEnabled", 74, 275, 250, 20, 11);
    restrictDaypartEnabled->setText(TR::TRRestrictDayparts());
    restrictDaypartNow = button("restrictDaypartNow", 303, TR::TRNow(), 26);
    // These can't go through make(), because the picker's constructor takes what it shows ahead of
    // the parent, so name, place and focus number are set by hand.
    auto picker = [&](const char* name, int top, EditorDatePicker::Shows shows, int tab) {
        auto* d = new EditorDatePicker(shows, p);
        d->setObjectName(QString::fromLatin1(name));
        // Does the work of place() with a constant: 166, 213 becomes 146, 199 on the page.
        // kPanelAt repeats the corner given to TabPanel1, so both must change together or the
        // pickers drift away from their rows.
        d->setGeometry(166 - kPanelAt.x(), top - kPanelAt.y(), 106, 23);
        d->setProperty(kTabIndex, tab);
        return d;
    };
    restrictDaypartStart =
        picker("restrictDaypartStart", 303, EditorDatePicker::Shows::TimeOfDay, 12);
    restrictDaypartStop =
        picker("restrictDaypartStop", 333, EditorDatePicker::Shows::TimeOfDay, 13);
    restrictDateStart = picker("restrictDateStart", 213, EditorDatePicker::Shows::Day, 8);
    restrictDateStop = picker("restrictDateStop", 243, EditorDatePicker::Shows::Day, 9);
}

void edit1::createAdditionalPage() {
    QWidget* p = page(4);
    // Makes the change box and the field of one row, returning the field and handing the box out
    // through boxOut. The field takes tab + 2 because tab + 1 is the label's: for the composer the
    // box has 3, the label 4 and the field 5.
    auto row = [&](const char* box, const char* name, int top, int tab, QCheckBox*& boxOut) {
        boxOut = changeBox(p, box, 30, top, tab);
        return make<EditorField>(p, name, 166, top, 250, 22, tab + 2);
    };
    relatedArtist = row("mRelatedArtist", "relatedArtist", 63, 0, mRelatedArtist);
    composer = row("mComposer", "composer", 93, 3, mComposer);
    lyricist = row("mLyricist", "lyricist", 123, 6, mLyricist);
    publisher = row("mPublisher", "publisher", 153, 9, mPublisher);
    recordID = row("mRecordID", "recordID", 183, 12, mRecordID);
    mNotes = changeBox(p, "mNotes", 30, 213, 15);
    notes = make<EditorArea>(p, "notes", 166, 213, 250, 140, 17);
    smallFont(notes);
    spellcheck::attach(*notes);
    rowLabel(25, 4, 214, 16, TR::TRNotes());
    rowLabel(21, 4, 94, 4, TR::TRComposer());
    rowLabel(22, 4, 124, 7, TR::TRLyricist());
    rowLabel(23, 4, 154, 10, TR::TRPublisher());
    rowLabel(24, 4, 184, 13, TR::TRRecordID());
    rowLabel(20, 4, 64, 1, TR::TRRelatedArtist());
}

void edit1::createFilePage() {
    QWidget* p = page(5);
    auto value = [&](const char* name, int top, int height, const QString& text, int tab) {
        auto* label = make<QLabel>(p, name, 166, top, 258, height, tab);
        label->setText(text);
        label->setTextFormat(Qt::PlainText);  // a path is never markup
        smallFont(label);
        return label;
    };
    // More than a display: showFile_Action() reads the location back from this label, so its text
    // must stay the bare location, without captions or shortening.
    thepath = value("thepath", 157, 85, QStringLiteral("Macintosh HD"), 7);
    thepath->setWordWrap(true);
    thepath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the operator mark the path with the mouse and copy it, though the label can't be
    // edited.
    thepath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    showFile = make<QPushButton>(p, "showFile", 165, 254, 110, 20, 8);
    showFile->setText(TR::TRShowFile());
    showFile->setAutoDefault(false);
    setFile = make<QPushButton>(p, "setFile", 287, 254, 86, 20, 9);
    setFile->setText(TR::TRBrowse());
    setFile->setAutoDefault(false);
    rname = make<QCheckBox>(p, "rname", 164, 293, 252, 20, 10);
    rname->setText(TR::TRAuto_RenameFileWhenSaved());
    rowLabel(29, 5, 154, 6, TR::TRFileLocation());
    size = value("size", 64, 20, QStringLiteral("3.4 MB"), 1);
    rowLabel(26, 5, 64, 0, TR::TRSize());
    bitrate = value("bitrate", 94, 20, QStringLiteral("128 kbps"), 3);
    rowLabel(27, 5, 94, 2, TR::TRDataRate());
    samplerate = value("samplerate", 124, 20, QStringLiteral("44.100 kHz"), 5);
    rowLabel(28, 5, 124, 4, TR::TRSampleRate());
    useFormat = make<QPushButton>(p, "useFormat", 165, 328, 86, 20, 11);
    useFormat->setText(TR::TRUseFormat_ell());
    useFormat->setAutoDefault(false);
    // Agrees with rname, which starts unticked; rname_Action() enables the button whenever the box
    // is ticked.
    useFormat->setEnabled(false);
}

void edit1::createBottom() {
    editnext = make<QPushButton>(this, "editnext", 20, 466, 90, 20, 1);
    editnext->setText(TR::TREditNext());
    editnext->setAutoDefault(false);
    cancel = make<QPushButton>(this, "cancel", 748, 466, 80, 20, 2);
    cancel->setText(TR::TRCancel());
    cancel->setAutoDefault(false);
    save = make<QPushButton>(this, "save", 840, 466, 80, 20, 3);
    save->setText(TR::TRSave());
    // Enter saves, as long as no other button claims it; the auto-default switched off throughout
    // this window keeps it so.
    save->setDefault(true);
    EditVU = new Timer(this);
    EditVU->setObjectName(QStringLiteral("EditVU"));
    EditVU->setPeriod(10);
    // Both timers are created switched off, so neither fires while the window is still being
    // built.
    EditVU->setMode(Timer::Off);
    ButtonClickTimer = new Timer(this);
    ButtonClickTimer->setObjectName(QStringLiteral("ButtonClickTimer"));
    ButtonClickTimer->setPeriod(50);
    ButtonClickTimer->setMode(Timer::Off);
}

// The buttons keep their distance from the right edge; editnext stays at the left.
void edit1::placeBottom() {
    if (!cancel || !save) return;
    // At a width of 940 the two offsets give 748 and 840, the places used in createBottom(). The
    // buttons are 80 wide, which leaves 12 between them and 20 to the edge.
    cancel->move(width() - 192, cancel->y());
    save->move(width() - 100, save->y());
}

// Tab visits the controls of each parent in their focus order; controls without a stop take
// no keyboard focus.
void edit1::orderFocus() {
    // Focus numbers start again within each parent, so they can be compared only between siblings.
    // The groups come out in pointer order, which fixes no order from one group to the next.
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> byParent;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant tab = w->property(kTabIndex);
        // Tests the TabFocus bit, which StrongFocus includes while ClickFocus and NoFocus do not.
        // Focus policies must therefore be settled before this runs.
        if (tab.isValid() && w->focusPolicy() & Qt::TabFocus)
            byParent[w->parentWidget()].emplace_back(tab.toInt(), w);
    }
    for (auto& [parent, controls] : byParent) {
        // Stable, so equal numbers keep the order of findChildren(): showhistorybutt and
        // mRestrictDatesEnabled both have 6, and the one made first comes first.
        std::stable_sort(controls.begin(), controls.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Links neighbours in pairs, so sorted controls A, B and C give A to B and then B to C.
        // Starting at 1 leaves a group of one without a link.
        for (std::size_t i = 1; i < controls.size(); ++i)
            QWidget::setTabOrder(controls[i - 1].second, controls[i].second);
    }
}

// Unlike rowLabel(), which throws, this answers an index outside the array with a null pointer, so
// callers have to check the result.
QLabel* edit1::stext(int index) const {
    return index >= 0 && index < int(stext_.size()) ? stext_[std::size_t(index)] : nullptr;
}

QWidget* edit1::control(const QString& name) const {
    if (name == QLatin1String("stext")) return nullptr;  // an array: stext(index)
    // Searches children at any depth by the object name given at creation, so the name strings
    // above have to be kept when a control is changed. An unknown name gives a null pointer.
    return findChild<QWidget*>(name);
}
