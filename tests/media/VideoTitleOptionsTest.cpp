// The overlay options window over its own settings store, with a main-window double (the
// playing track, the cover view, the play log, the video window) and a recording page
// view: what each option loads and stores, the overlay's making, fade and poll, and the
// switch.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

#include "controls/SkinColor.h"
#include "controls/ZuImageWell.h"
#include "controls/ZuSlider.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "media/titles/VideoTitleControls.h"
#include "media/titles/VideoTitleOptions.h"
#include "media/titles/VideoTitlesHost.h"

namespace {

using Options = VideoTitleOptions;

// Answers the window's questions from plain fields, which a test changes between two ticks to play
// out a track change, a late log line or a video that goes away.
struct TitlesHostDouble : VideoTitlesHost {
    std::int64_t playing = 0;
    std::map<std::int64_t, TrackTexts> texts;
    std::set<std::int64_t> excluded;
    bool cover = false, pending = false, showing = false;
    std::map<std::int64_t, QString> pictures;  // the picture written for the track on air
    QWidget video;

    std::int64_t currentPlayingRecord() override { return playing; }
    // Indexing the map adds an empty entry for an unknown record, so a track without prepared
    // texts has empty ones instead of failing. nowPlayingPicture() works the same way and gives an
    // empty path.
    TrackTexts trackTexts(std::int64_t r) override { return texts[r]; }
    bool coverShown() override { return cover; }
    bool playLogWritePending() override { return pending; }
    QString nowPlayingPicture(std::int64_t r) override { return pictures[r]; }
    bool excludedFromLogging(std::int64_t r) override { return excluded.count(r) > 0; }
    // The video window stays a member of this double; the caller gets its address and must not
    // delete it.
    QWidget* videoWindow() override { return &video; }
    bool videoShowing() override { return showing; }
};

// Belongs to the fixture and not to the view, so it can still be read after the view is gone, and
// one log collects from every view made.
struct PageLog {
    QStringList scripts;
    QStringList loads;  // the pages loaded, as texts
    // Filled together with loads, so the same index gives a page and its base.
    QList<QUrl> bases;
};

class RecordingView : public TitlePageView {
  public:
    // The widget starts without a parent; whoever gives it one becomes its owner.
    explicit RecordingView(PageLog& log) : log_(log), widget_(new QWidget) {}
    // The overlay window takes the widget over, as it does the program's web view.
    ~RecordingView() override {
        // Deletes the widget only while nobody has taken it over. With a parent it is the parent's
        // to delete, and if that has already happened the pointer is null, so it is never deleted
        // twice.
        if (widget_ && !widget_->parent()) delete widget_.data();
    }
    QWidget* widget() override { return widget_; }
    void loadPage(const QString& html, const QUrl& base) override {
        log_.loads << html;
        log_.bases << base;
    }
    void runScript(const QString& script) override { log_.scripts << script; }

  private:
    PageLog& log_;
    // A QPointer turns null by itself when the overlay window deletes the widget, which the
    // destructor depends on.
    QPointer<QWidget> widget_;
};

class VideoTitleOptionsTest : public ::testing::Test {
  protected:
    // Sets up the store but makes no window: the options are read when the window is constructed,
    // so a test must store its texts before it calls open().
    VideoTitleOptionsTest() {
        encodedecode::resetSettingsStoreForTesting();
        prefs_ = std::make_unique<ZuPreferences>(dir.filePath("prefs.ini"));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
        // The temporary directory doubles as the logs folder, which the loaded page gets as its
        // base.
        encodedecode::setLogsFolder(dir.path());
        host.video.setGeometry(100, 120, 640, 360);
    }
    ~VideoTitleOptionsTest() override {
        // The window goes first, while the preferences, the host and the page log it was given
        // still exist.
        window.reset();
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    Options& open() {
        // Each view handed out writes to the fixture's one page log.
        window = std::make_unique<Options>(
            host, [this](QWidget*) { return std::make_unique<RecordingView>(page); });
        return *window;
    }
    // An id with nothing stored reads as an empty text, which tests use to show that a value has
    // not been written yet.
    static QString stored(std::int64_t id) { return encodedecode::resRead(id); }
    static void store(std::int64_t id, const QString& v) {
        encodedecode::resWrite(v, id, QFileInfo(), true);
    }
    // Both are needed: the overlay is made only if the window is visible and the host also says
    // that video is showing.
    void showVideo() {
        host.video.show();
        host.showing = true;
    }
    // The overlay made over showing video, its fade run to the end.
    void makeOverlay() {
        // Needs open() to have run, as it uses the window. The calls recorded while the overlay
        // was made are cleared at the end, but its page load stays in the log.
        showVideo();
        window->ShowNowPlayingOverlay();
        ASSERT_TRUE(window->overlayExists());
        // One tick starts the fade and 100 more carry it to the end.
        for (int i = 0; i < 101; ++i) window->fadeTick();
        page.scripts.clear();
    }

    QTemporaryDir dir;
    std::unique_ptr<ZuPreferences> prefs_;
    TitlesHostDouble host;
    PageLog page;
    std::unique_ptr<Options> window;
};

TEST_F(VideoTitleOptionsTest, FirstRunShowsTheDefaultsAndStoresTheEmptyWells) {
    Options& w = open();
    EXPECT_FALSE(w.isVisible());
    // Its own background, the system's window colour.
    EXPECT_TRUE(w.autoFillBackground());
    EXPECT_EQ(w.palette().color(QPalette::Window), SkinColor::systemWindowBackground());
    EXPECT_FALSE(w.OverlayOn->isChecked());
    EXPECT_EQ(w.logoSize->value(), 15);
    EXPECT_EQ(w.logoPosX->value(), 5);
    EXPECT_EQ(w.logoPosY->value(), 5);
    EXPECT_EQ(w.spinLogoSpeed->value(), 150);
    EXPECT_EQ(w.textSize->value(), 30);
    EXPECT_EQ(w.duration->value(), 10);
    EXPECT_EQ(w.logoAlign->currentText(), "Right");
    EXPECT_EQ(w.textAlign->currentText(), "Left");
    EXPECT_EQ(w.animationStyle->currentText(), "Fade In-Out");
    EXPECT_EQ(w.textSizeLabel->text(), "30 point");
    EXPECT_EQ(w.durationLabel->text(), "10 seconds");
    EXPECT_TRUE(w.includeAlbum->isChecked());
    EXPECT_FALSE(w.includeYear->isChecked());
    EXPECT_FALSE(w.includeCoverArt->isChecked());
    EXPECT_FALSE(w.includeCoverArt->isEnabled());
    EXPECT_EQ(w.textFont, "Helvetica");
    // Just the current font is listed until the menu is first pressed, when the installed families
    // are read.
    EXPECT_EQ(w.typefaceMenu->count(), 1);
    EXPECT_EQ(w.textColor, QColor(255, 255, 255));
    EXPECT_FALSE(w.textColorImage.isNull());
    EXPECT_EQ(stored(Options::kBackgroundFile), "none");
    EXPECT_FALSE(w.NowPlayingOverlayTimerFade.isActive());
    EXPECT_FALSE(w.NowPlayingOverlayTimerUpdate.isActive());
    // The page is filled at once, before anything can show the overlay.
    EXPECT_TRUE(w.html.contains(QLatin1String("font-family: Helvetica;")));
    // Filling the page and loading it are separate steps: the text is ready at once, but a view
    // gets it only when an overlay is made.
    EXPECT_TRUE(page.loads.isEmpty());
    // The option boxes and menus are in the small system font; the overlay's switch is not.
    const qreal system = w.font().pointSizeF();
    // The switch's font equals the window's own, which serves as the measure for the smaller
    // controls below.
    EXPECT_EQ(w.OverlayOn->font().pointSizeF(), system);
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.spinLogoX, w.includeAlbum, w.includeYear, w.logoAlign,
                                         w.textAlign, w.animationStyle, w.typefaceMenu})
        EXPECT_LT(c->font().pointSizeF(), system) << c->objectName().toStdString();
}

// On and off are read as the word "true" in any letter case, so "1" counts as off. A stored
// "False" overrides a default of on, as for the album, and a fraction is cut off: 12.7 gives 12
// seconds.
TEST_F(VideoTitleOptionsTest, StoredTextsLoadByTheirRules) {
    store(Options::kOverlayOn, "TRUE");
    store(Options::kSpinX, "true");
    store(Options::kSpinY, "1");
    store(Options::kIncludeAlbum, "False");
    store(Options::kIncludeYear, "True");
    store(Options::kDuration, "12.7");
    store(Options::kTextSize, "44");
    store(Options::kTextAlign, "2");
    store(Options::kTypeface, "DejaVu Sans");
    // The six digits after "&h00" are red, green and blue: FF, 05 and 00 give 255, 5 and 0.
    store(Options::kTextColor, "&h00FF0500");
    Options& w = open();
    EXPECT_TRUE(w.OverlayOn->isChecked());
    EXPECT_TRUE(w.spinLogoX->isChecked());
    EXPECT_FALSE(w.spinLogoY->isChecked());
    EXPECT_FALSE(w.includeAlbum->isChecked());
    EXPECT_TRUE(w.includeYear->isChecked());
    EXPECT_EQ(w.duration->value(), 12);
    EXPECT_EQ(w.durationLabel->text(), "12 seconds");
    EXPECT_EQ(w.textSizeLabel->text(), "44 point");
    EXPECT_EQ(w.textAlign->currentIndex(), 2);
    EXPECT_EQ(w.typefaceMenu->currentText(), "DejaVu Sans");
    EXPECT_EQ(w.textColor, QColor(255, 5, 0));
    EXPECT_TRUE(w.html.contains(QLatin1String("color: #FF0500;")));
}

TEST_F(VideoTitleOptionsTest, ChangesAreStoredAtOnceSlidersIncluded) {
    Options& w = open();
    w.includeYear->click();
    EXPECT_EQ(stored(Options::kIncludeYear), "True");
    // Two clicks bring the box back to off, and "False" is then stored in words; the setting does
    // not return to being empty.
    w.spinLogoZ->click();
    w.spinLogoZ->click();
    EXPECT_EQ(stored(Options::kSpinZ), "False");
    w.animationStyle->setCurrentIndex(3);
    EXPECT_EQ(stored(Options::kAnimation), "3");
    // A slider moved by keyboard or wheel stores at once; while dragged, at the release.
    w.logoSize->setValue(22);
    EXPECT_EQ(stored(Options::kLogoSize), "22");
    // Holding the slider down imitates a drag: the label follows to 40 while the store stays
    // empty.
    w.textSize->setSliderDown(true);
    w.textSize->setValue(40);
    EXPECT_EQ(stored(Options::kTextSize), "");
    EXPECT_EQ(w.textSizeLabel->text(), "40 point");
    w.textSize->setSliderDown(false);
    emit w.textSize->sliderReleased();
    EXPECT_EQ(stored(Options::kTextSize), "40");
    // The overlay takes the changes only at the next apply.
    EXPECT_FALSE(w.html.contains(QLatin1String("font-size: 40px;")));
    // Apply rebuilds the page text from the controls; storing a value does not do that by itself.
    w.Apply->click();
    EXPECT_TRUE(w.html.contains(QLatin1String("font-size: 40px;")));
}

TEST_F(VideoTitleOptionsTest, TheTypefaceListIsBuiltOnceWithTheStoredFontChosen) {
    const QStringList families = QFontDatabase::families();
    if (families.isEmpty()) GTEST_SKIP() << "no fonts installed";
    // The stored name is put in capitals, so finding it at row 0 shows that the match ignores
    // letter case.
    store(Options::kTypeface, families.first().toUpper());
    Options& w = open();
    w.typefaceMenuMouseDown();
    EXPECT_EQ(w.typefaceMenu->count(), families.size());
    EXPECT_EQ(w.typefaceMenu->currentIndex(), 0);
    // Refilling is no choice of the operator: the stored font stays as it was.
    EXPECT_EQ(stored(Options::kTypeface), families.first().toUpper());
    // A second press must keep the row chosen since the first one and not go back to the font
    // stored at the start.
    w.typefaceMenu->setCurrentIndex(families.size() - 1);
    w.typefaceMenuMouseDown();
    EXPECT_EQ(w.typefaceMenu->currentIndex(), families.size() - 1);
}

TEST_F(VideoTitleOptionsTest, ReturnAndEscapeApplyAndHide) {
    Options& w = open();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        w.show();
        // The key's code gives each key its own size, 15 for Return and 11 for Escape. With one
        // size for both, the page left by the first key would satisfy the check for the second.
        w.textSize->setValue(10 + key % 7);
        QTest::keyClick(&w, key);
        EXPECT_TRUE(w.html.contains(QStringLiteral("font-size: %1px;").arg(10 + key % 7)));
        EXPECT_FALSE(w.isVisible());
    }
}

// Tries each half of the condition alone: a visible window with no video showing, then video
// showing with the window hidden.
TEST_F(VideoTitleOptionsTest, NothingIsMadeWhileTheVideoIsNotShowing) {
    Options& w = open();
    host.video.show();  // shown, but the host does not show video
    w.OverlayOn->click();
    EXPECT_FALSE(w.overlayExists());
    // The choice is stored even though no overlay could be made.
    EXPECT_EQ(stored(Options::kOverlayOn), "True");
    host.video.hide();
    host.showing = true;
    w.ShowNowPlayingOverlay();
    EXPECT_FALSE(w.overlayExists());
}

TEST_F(VideoTitleOptionsTest, TheOverlayIsMadeOnTheVideoAndFadesInOnce) {
    host.playing = 7;
    host.texts[7].title = QStringLiteral("Blue Moon");
    Options& w = open();
    showVideo();
    w.ShowNowPlayingOverlay();
    ASSERT_TRUE(w.overlayExists());
    // The overlay is a window of its own, so the video's position has to be turned into screen
    // coordinates.
    EXPECT_EQ(w.winOverlay->geometry(), QRect(host.video.mapToGlobal(QPoint()), QSize(640, 360)));
    EXPECT_EQ(w.winOverlay->windowTitle(), "Blue Moon");
    EXPECT_TRUE(w.winOverlay->windowFlags() & Qt::FramelessWindowHint);
    // Lets mouse input through to the video window underneath.
    EXPECT_TRUE(w.winOverlay->windowFlags() & Qt::WindowTransparentForInput);
    // Making the overlay by this call also sets the switch, without a click.
    EXPECT_TRUE(w.OverlayOn->isChecked());
    EXPECT_TRUE(w.NowPlayingOverlayTimerFade.isActive());
    EXPECT_TRUE(w.NowPlayingOverlayTimerUpdate.isActive());
    // The stored page is what the view loads, as a text whose base is the logs folder; no
    // file is written for it.
    ASSERT_EQ(page.loads.size(), 1);
    EXPECT_EQ(page.loads.first(), w.html);
    // The trailing slash marks the base as a folder; without it a relative address would be
    // resolved against the folder above.
    EXPECT_EQ(page.bases.first(),
              QUrl::fromLocalFile(QFileInfo(dir.path()).absoluteFilePath() + u'/'));
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("NowPlayingOverlay.html")));

    w.fadeTick();  // the fade's first tick only starts it
    EXPECT_FALSE(w.winOverlay->isVisible());
    int ticks = 1;
    // The limit of 200 ends the loop if the fade never stops; the check below then fails instead
    // of the test hanging.
    while (w.NowPlayingOverlayTimerFade.isActive() && ticks < 200) {
        w.fadeTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 101);
    EXPECT_TRUE(w.winOverlay->isVisible());
    // Moving the video window moves the overlay; nothing new is made.
    QWidget* overlay = w.winOverlay;
    host.video.setGeometry(200, 220, 800, 450);
    // With an overlay already there, the same call only fits it to the video: same widget, new
    // size, no second page load.
    w.ShowNowPlayingOverlay();
    EXPECT_EQ(w.winOverlay.data(), overlay);
    EXPECT_EQ(w.winOverlay->size(), QSize(800, 450));
    EXPECT_EQ(page.loads.size(), 1);
}

TEST_F(VideoTitleOptionsTest, AFadeStopsWhereItIsWhenTheVideoGoes) {
    Options& w = open();
    showVideo();
    w.ShowNowPlayingOverlay();
    // The first tick starts the fade and the other 30 add a hundredth each, which gives an opacity
    // of 0.30. The tolerance leaves room for rounding.
    for (int i = 0; i < 31; ++i) w.fadeTick();
    host.showing = false;
    // The tick that finds the video gone stops the timer and leaves the opacity as it is, neither
    // finishing the fade nor undoing it.
    w.fadeTick();
    EXPECT_FALSE(w.NowPlayingOverlayTimerFade.isActive());
    EXPECT_NEAR(w.winOverlay->windowOpacity(), 0.30, 0.02);
}

TEST_F(VideoTitleOptionsTest, ThePollSendsANewTrackOnceInOrder) {
    // The fields are title, artist, album and year, and the first three hold characters that have
    // to be escaped in a script.
    host.texts[5] = {QStringLiteral("It's \"Here\""), QStringLiteral("A\\B"),
                     QStringLiteral("Line\nTwo"), QStringLiteral("2001")};
    Options& w = open();
    makeOverlay();
    w.pollTick();  // nothing plays yet
    EXPECT_TRUE(page.scripts.isEmpty());
    host.playing = 5;
    // A pending log line only puts the track off: it is not marked as sent, so the first poll
    // after the line is written still sends it.
    host.pending = true;
    w.pollTick();  // a play-log line is still due
    EXPECT_TRUE(page.scripts.isEmpty());
    host.pending = false;
    host.cover = true;
    w.pollTick();
    const QStringList expected = {
        "setTitle('It\\'s \"Here\"');",
        "setArtist('A\\\\B');",
        "setAlbum('Line\\nTwo');",
        "setYear('2001');",
        "setArtwork('');",  // shown in the window, but no picture was written for it
        "setArtworkImg('');",
        "display();",
        "display();",
    };
    // The order matters: every text and both picture calls come before display(), so the page
    // never shows a new title beside an old artist.
    EXPECT_EQ(page.scripts, expected);
    EXPECT_EQ(w.winOverlay->size(), QSize(640, 360));  // back on the video after the nudge
    page.scripts.clear();
    // The last record sent is remembered, so polling again during the same track sends nothing.
    w.pollTick();  // same track: nothing
    EXPECT_TRUE(page.scripts.isEmpty());
}

TEST_F(VideoTitleOptionsTest, TheCoverFileGoesWithTheTrackAndExcludedTracksAreSkipped) {
    QFile cover(dir.filePath("NowPlaying.jpg"));
    ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
    cover.write("JPG");
    cover.close();
    Options& w = open();
    makeOverlay();
    host.playing = 3;
    // An excluded track is marked as dealt with when it is first seen, unlike one held back by a
    // pending log line, so lifting the exclusion while it plays changes nothing.
    host.excluded = {3};
    w.pollTick();
    EXPECT_TRUE(page.scripts.isEmpty());
    host.excluded.clear();
    w.pollTick();  // not tried again
    EXPECT_TRUE(page.scripts.isEmpty());
    // The picture goes with the track only when it was written for it: a file left by an
    // earlier track (its own write failed) is not shown.
    const struct {
        bool shown, written;
        const char *artwork, *image;
    } cases[] = {
        {false, true, "setArtwork('');", "setArtworkImg('data:image/jpeg;base64,SlBH');"},
        {true, true, "setArtwork('true');", "setArtworkImg('data:image/jpeg;base64,SlBH');"},
        {true, false, "setArtwork('');", "setArtworkImg('');"},
    };
    std::int64_t record = 4;
    // setArtworkImg() depends only on whether a picture was written for the record, while
    // setArtwork() also needs the cover to be shown. In the last case the file is still on disk,
    // but the host names no picture for that record, so both calls are empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(record);
        // Counting up first makes the tracks 5, 6 and 7. Each is new to the poll, which would
        // otherwise skip it.
        host.playing = ++record;
        host.cover = c.shown;
        if (c.written) host.pictures[record] = cover.fileName();
        page.scripts.clear();
        w.pollTick();
        EXPECT_TRUE(page.scripts.contains(QLatin1String(c.artwork)))
            << page.scripts.join(u'|').toStdString();
        EXPECT_TRUE(page.scripts.contains(QLatin1String(c.image)));
    }
}

TEST_F(VideoTitleOptionsTest, SwitchingOffAndOnAgainKeepsThePollGoing) {
    Options& w = open();
    makeOverlay();
    // Switching off hides the overlay and stops the poll but keeps the overlay itself, so
    // switching on shows it again with no new fade.
    w.OverlayOn->click();
    EXPECT_FALSE(w.winOverlay->isVisible());
    EXPECT_FALSE(w.NowPlayingOverlayTimerUpdate.isActive());
    EXPECT_EQ(stored(Options::kOverlayOn), "False");
    w.OverlayOn->click();
    EXPECT_TRUE(w.winOverlay->isVisible());
    EXPECT_TRUE(w.NowPlayingOverlayTimerUpdate.isActive());
    EXPECT_FALSE(w.NowPlayingOverlayTimerFade.isActive());  // one fade per overlay
    EXPECT_EQ(stored(Options::kOverlayOn), "True");
}

TEST_F(VideoTitleOptionsTest, ApplyingReloadsAMadeOverlayAndPreviewsTheBand) {
    Options& w = open();
    // With no overlay made there is no view to load into, so Apply only rebuilds the page text.
    w.Apply->click();
    EXPECT_TRUE(page.loads.isEmpty());
    makeOverlay();
    w.Apply->click();
    // One load comes from making the overlay and one from Apply.
    EXPECT_EQ(page.loads.size(), 2);
    EXPECT_TRUE(page.scripts.isEmpty());
    // The preview call comes some time after the reload, so the test has to run the event loop;
    // the 30 seconds are an upper limit, and the wait ends at the first script.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.scripts.isEmpty(); }, 30000));
    EXPECT_EQ(page.scripts, QStringList{"display();"});
}

TEST_F(VideoTitleOptionsTest, QuittingStoresTheSlidersAndHidesTheOverlay) {
    Options& w = open();
    makeOverlay();
    // Held down, the slider has not stored its 200 yet. Without the store in closeForQuit(), a
    // drag still going on at quit would be lost.
    w.spinLogoSpeed->setSliderDown(true);
    w.spinLogoSpeed->setValue(200);
    w.closeForQuit();
    EXPECT_EQ(stored(Options::kSpinSpeed), "200");
    EXPECT_FALSE(w.winOverlay->isVisible());
}

}  // namespace
