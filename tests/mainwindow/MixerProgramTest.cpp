// The mixer on the program as main() builds it: its level faders as the opening leaves them;
// the Mixer button's animated switch leaves the window as its layout pass places it, in both
// directions and after a resize; and during a
// slam fade started with the 1 key, the A key typed to the deck cancels the fade instead of
// running an Advance of its own that segues at once. A segue ends the preview of the deck in
// the headphones, whichever deck it is. A narrow window puts the full-size album art outside
// the window. The switch asks the album-art views for the artwork of the records it gives them.
// Opened with the mixer shown on a screen below its size, the program gives its notice too.
#include <QTimer>
#include <optional>

#include "TonesProgram.h"
#include "app/menus/Menu.h"
#include "controls/AnimationKit.h"
#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuDivider.h"
#include "controls/ZualbumArt.h"
#include "controls/bigtextForm.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_windowplacement.h"
#include "decks/Controler.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/Seam.h"
#include "support/WindowInFront.h"

namespace {

// The notice about a screen below the mixer layout's size (the test's screen is smaller)
// waits for no one.
class NoticeDouble final : public encodedecode::AlertServiceDefaults {
  public:
    void dialog(const QString& message) override { notices << message; }
    QStringList notices;
};

class MixerProgram : public TonesProgram {
  protected:
    // Installed over the alert service the opening made.
    void SetUp() override {
        TonesProgram::SetUp();
        noticeSeam.emplace(&notices);
    }
    void TearDown() override {
        noticeSeam.reset();
        TonesProgram::TearDown();
    }
    NoticeDouble notices;
    std::optional<ScopedSeam<encodedecode::AlertService>> noticeSeam;
    // The Mixer item, then the switch's moves to their end (and the relayout that follows).
    void switchMixer() {
        ASSERT_TRUE(enableMenuItemsInFront(w));
        QAction* item = Menu::instance().item(QStringLiteral("PlaybackMixer"));
        ASSERT_TRUE(item && item->isEnabled());
        const bool shown = w->mixerButt()->value();
        item->trigger();
        ASSERT_NE(w->mixerButt()->value(), shown);
        ASSERT_TRUE(waitUntil([&] { return !moving(); }, 30000));
        settle();
    }
    bool moving() const {
        const QWidget* const panels[] = {w->mixerWin,
                                         w->ControllerLeft,
                                         w->ControllerRight,
                                         w->MasterCurrentSongCanvas(),
                                         w->MasterLibPlayCanvas(),
                                         w};
        for (const QWidget* panel : panels)
            if (AnimationKit::runningMove(const_cast<QWidget*>(panel))) return true;
        return false;
    }
    // Where the controls the layout pass places stand, in the window's frame.
    std::vector<QRect> places() const {
        std::vector<QRect> out;
        for (const QWidget* c : std::initializer_list<const QWidget*>{
                 w->MasterLibPlayCanvas(), w->cLibrary(), w->cPlaylist(), w->Segway(), w->play(),
                 w->PL_rew()})
            out.push_back(QRect(c->mapTo(w->designFrame(), QPoint(0, 0)), c->size()));
        return out;
    }
    // The window as its layout pass places it for its size and mixer state.
    void expectLaidOut(const char* when) {
        SCOPED_TRACE(when);
        const std::vector<QRect> found = places();
        w->resized_draw();
        EXPECT_EQ(found, places()) << "the controls stand where no layout pass put them";
        const int bottom = w->designFrame()->height();
        EXPECT_EQ(w->MasterLibPlayCanvas()->geometry().bottom(), bottom - 1);
        EXPECT_LE(w->Segway()->mapTo(w->designFrame(), QPoint(0, w->Segway()->height())).y(),
                  bottom)
            << "the transport row is below the window";
    }
};

// The opening sets both deck level faders to 255, through their change handlers: each deck's
// stored level follows its fader.
TEST_F(MixerProgram, TheDeckLevelFadersOpenAt255) {
    Mixer& mixer = *w->mixerWin;
    EXPECT_EQ(mixer.leftOutLevel()->value(), 255);
    EXPECT_EQ(mixer.rightOutLevel()->value(), 255);
    EXPECT_EQ(w->outvolset[std::size_t(w->ControllerLeft->Channel)], 255);
    EXPECT_EQ(w->outvolset[std::size_t(w->ControllerRight->Channel)], 255);
}

// Opening with the mixer shown (its setting's default) on the test's screen, below the mixer
// layout's size: the notice comes then too, as a notice that holds the opening up for no one,
// and the mixer is shown all the same.
TEST(MixerOpeningProgram, TheScreenSizeNoticeComesWhenTheMixerOpensShown) {
    const auto notices = [] {
        QList<bigtextForm*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<bigtextForm*>(top); form && form->isVisible())
                shown << form;
        return shown;
    };
    const QList<bigtextForm*> before = notices();
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    program.open();
    program.showMainWindow();
    form1* w = program.mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->mixerButt()->value());
    const QString expected = TR::TRTheMixerDisplayRequiestAMinimumScreenSizeOf_().replace(
        QStringLiteral("System Preferences"), QStringLiteral("System Settings"));
    QStringList texts;
    for (bigtextForm* form : notices()) {
        if (before.contains(form)) continue;
        texts << form->Label1->text();
        form->close();
    }
    EXPECT_EQ(texts.count(expected), 1) << texts.join(u'|').toStdString();
    program.finish(0);
}

TEST_F(MixerProgram, TheAnimatedSwitchEndsLaidOutBothWaysAndAfterAResize) {
    // From the compact layout (the opening may show the mixer at once).
    if (w->mixerButt()->value()) switchMixer();
    ASSERT_FALSE(w->mixerButt()->value());
    switchMixer();
    expectLaidOut("mixer shown");
    // The test's screen is below the mixer layout's size: the notice names the system's
    // settings as this system version does.
    ASSERT_FALSE(notices.notices.isEmpty());
    EXPECT_TRUE(notices.notices.last().contains(QStringLiteral("System Settings")))
        << notices.notices.last().toStdString();
    switchMixer();
    expectLaidOut("mixer hidden");
    // The top strip's grip dragged 20 pixels up, then the mixer and back.
    ZuDivider* strip = w->MasterCurrentSongCanvas();
    const int stripHeight = strip->height();
    const QPoint grip(40, stripHeight - 5);
    QTest::mousePress(strip, Qt::LeftButton, {}, grip);
    QTest::mouseMove(strip, grip - QPoint(0, 20));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, grip - QPoint(0, 20));
    settle();
    ASSERT_LT(strip->height(), stripHeight);
    expectLaidOut("the strip dragged");
    switchMixer();
    switchMixer();
    expectLaidOut("mixer hidden after the drag");
    // A resize in the mixer layout, then back to the compact layout.
    switchMixer();
    ASSERT_TRUE(w->mixerButt()->value());
    w->resize(w->width() + 60, w->height() + 80);
    ASSERT_TRUE(waitUntil([&] { return w->designFrame()->height() > 720; }, 30000));
    settle();
    expectLaidOut("mixer shown, resized");
    switchMixer();
    expectLaidOut("mixer hidden after the resize");
}

// With the meters shown, the narrowest mixer layout leaves less than a 50-point square of art
// beside the decks: the views take their full 226 points and the layout places them wholly
// outside the window, so that they never lie over the decks or the meters.
TEST_F(MixerProgram, ANarrowWindowPutsTheFullSizeAlbumArtOutsideTheWindow) {
    if (!w->mixerButt()->value()) switchMixer();
    w->displayVU = true;
    w->resize(w->minimumWidth(), w->height());
    ASSERT_TRUE(waitUntil([&] { return w->designFrame()->width() < 1000; }, 30000))
        << w->designFrame()->width();
    settle();
    w->resized_draw();
    const int width = w->designFrame()->width();
    const auto place = [&](QWidget* c) {
        return QRect(c->mapTo(w->designFrame(), QPoint(0, 0)), c->size());
    };
    SCOPED_TRACE(width);
    for (QWidget* art : std::initializer_list<QWidget*>{w->AlbumArt(), w->AlbumArtNext()}) {
        EXPECT_EQ(art->size(), QSize(226, 226));
        const QRect at = place(art);
        EXPECT_TRUE(at.right() < 0 || at.left() >= width) << at.x() << " " << at.right();
    }
    // A wide window shows them in the top strip again. The offscreen window system answers a
    // resize later, in its own event: the layout is waited for at the width it settles at.
    w->resize(1900, w->height());
    const auto inTheStrip = [&] {
        w->resized_draw();
        return w->designFrame()->width() >= 1800 && place(w->AlbumArt()).left() >= 0 &&
               place(w->AlbumArtNext()).right() < w->designFrame()->width();
    };
    EXPECT_TRUE(waitUntil(inTheStrip, 30000))
        << "frame " << w->designFrame()->width() << " wide, art from "
        << place(w->AlbumArt()).left() << " to " << place(w->AlbumArtNext()).right();
    EXPECT_EQ(w->albumArtSize(), 226);
}

// On a platform with no window manager no frame ever comes: the shown window counts as
// placed at once, so a size given to it keeps (no placement comes seconds later to put the
// stored frame back over it) and is stored as the operator's frame.
TEST_F(MixerProgram, WithoutAWindowManagerTheShownWindowIsPlacedAtOnce) {
    ASSERT_TRUE(waitUntil([&] { return w->startup.framePlaced; }, 30000));
    const QSize size(w->width() + 120, w->height() + 40);
    w->resize(size);
    EXPECT_TRUE(waitUntil(
        [&] { return encodedecode::windowPositionPrefsRect(*w).size() == w->geometry().size(); },
        30000))
        << encodedecode::windowPositionPrefsRect(*w).width() << " " << w->width();
    EXPECT_EQ(w->size(), size);
}

TEST_F(MixerProgram, TheAKeyCancelsASlamFadeStartedWithTheOneKeyAndTheAdvanceButtonStartsNoSegue) {
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->playlistStarted && !w->cueNextIsDirty(); }, 20000));
    Controler* onAir = w->DeckCurrent;
    Controler* next = w->DeckNext;
    ASSERT_NE(next->dbRecord(), 0) << "the next track is cued";
    const std::int64_t playing = w->currentPlayingRecord;
    // A long sweep: the keys below come well before its end.
    w->segspeed = 1800;
    w->mixlevel = onAir == w->ControllerLeft ? 0 : 256;
    w->mixerWin->pan_click(true);
    next->selectionBox->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return next->selectionBox->hasFocus(); }, 30000));

    // While the 1 key's sweep runs: 1 comes up and the Advance button is clicked (the click
    // belongs to the fade: it starts no segue of its own), then A goes down and stays down
    // until the sweep has ended, so that the sweep sees it however late the events come. A
    // goes down once the sweep has taken the 1 key as up (it has moved the crossfader since
    // the release: its keys are read before each move), which a sweep counts a key from, and
    // once the deck no longer takes a key for the 1 key's repeat.
    QWidget* box = next->selectionBox;
    QWidget* advance = w->mixerWin->advance();
    ASSERT_NE(advance, nullptr);
    double levelAtRelease = 0;
    QTimer steps;
    int step = 0;
    std::int64_t playingAfterClick = 0;
    QObject::connect(&steps, &QTimer::timeout, box, [&] {
        if (step == 0 && w->mixerWin->sweeping()) {
            QTest::keyRelease(box, Qt::Key_1);
            levelAtRelease = w->mixlevel;
            QTest::mouseClick(advance, Qt::LeftButton, {}, advance->rect().center());
            playingAfterClick = w->currentPlayingRecord;
            step = 1;
        } else if (step == 1 && w->mixlevel != levelAtRelease && !next->keyBlockAutoRepeate) {
            QTest::keyPress(box, Qt::Key_A);
            step = 2;
        } else if (step == 2 && !w->mixerWin->sweeping()) {
            QTest::keyRelease(box, Qt::Key_A);
            step = 3;
        }
    });
    steps.start(20);
    QTest::keyPress(box, Qt::Key_1);  // returns once the sweep has ended
    ASSERT_TRUE(waitUntil([&] { return step == 3; }, 30000)) << "the sweep ended at step " << step;
    steps.stop();
    settle();
    EXPECT_EQ(playingAfterClick, playing) << "the Advance button segued during the fade";
    // No transition runs, neither at once nor queued behind the cueing: the cue is done with
    // nothing queued.
    EXPECT_TRUE(waitUntil(
        [&] {
            return !w->cueNextIsDirty() && w->cueNextPostAction.isEmpty() && !w->nextSongInProgress;
        },
        30000));
    EXPECT_EQ(w->DeckCurrent, onAir) << "an Advance segued during the fade";
    EXPECT_TRUE(w->mixlevel > 0 && w->mixlevel < 256)
        << "the fade was not cancelled mid-way, " << w->mixlevel;
    EXPECT_FALSE(w->mixerWin->sweeping());
}

TEST_F(MixerProgram, ASegueEndsThePreviewOfTheLeftDeckWithoutPuttingTheRightOneInTheHeadphones) {
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->playlistStarted && !w->cueNextIsDirty(); }, 20000));
    const std::int64_t playing = w->currentPlayingRecord;
    ZuButtonMod::ZuButton* left = w->mixerWin->mixPreviewButtLeft();
    ZuButtonMod::ZuButton* right = w->mixerWin->mixPreviewButtRight();
    QTest::mouseClick(left, Qt::LeftButton, {}, left->rect().center());
    ASSERT_TRUE(waitUntil([&] { return left->value() && w->cueactive; }, 30000))
        << "the left deck is in the headphones";

    QTest::mouseClick(w->Segway(), Qt::LeftButton, {}, w->Segway()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return w->currentPlayingRecord != playing; }, 20000))
        << "the segue put the next track on the air";
    settle();
    EXPECT_FALSE(w->cueactive) << "the preview outlived the segue";
    EXPECT_FALSE(left->value());
    EXPECT_FALSE(right->value()) << "the preview moved to the right deck";
}

// Each switch asks the album-art view for the artwork of the record it gives it (the left
// deck's, or the track on air's): for a track without a cover the view looks again for a
// thumbnail that may have come since its last look.
TEST_F(MixerProgram, TheSwitchAsksTheAlbumArtViewForItsRecordsArtwork) {
    if (w->mixerButt()->value()) switchMixer();
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->playlistStarted && !w->cueNextIsDirty(); }, 20000));
    ZualbumArt& art = *w->AlbumArt();
    ASSERT_EQ(w->ControllerLeft->dbRecord(), w->currentPlayingRecord);
    ASSERT_TRUE(waitUntil([&] { return art.record == w->currentPlayingRecord; }, 30000));
    for (const char* layout : {"mixer shown", "mixer hidden"}) {
        SCOPED_TRACE(layout);
        // The last look has given up (a thumbnail is looked for for 5 s).
        ASSERT_TRUE(waitUntil([&] { return !art.thumbnailPollRunning(); }, 30000));
        switchMixer();
        EXPECT_EQ(art.record, w->currentPlayingRecord);
        EXPECT_TRUE(art.thumbnailPollRunning()) << "the view was only repainted";
    }
}

}  // namespace
