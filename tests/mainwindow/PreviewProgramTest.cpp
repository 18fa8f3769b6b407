// The preview on the program as main() builds it: where the preview button sends it (the cue
// output, the program output while Alt is held at the click), and the Preview item of a track
// row's menu, in every list that has one, and of the compact deck's menu while a track
// previews, which stops that preview; the preview's Tap, whose taps are the tap tempo window's
// series.
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTableView>
#include <QTreeWidget>
#include <functional>

#include "TonesProgram.h"
#include "controls/ZuButton.h"
#include "controls/ZuCheckBox.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "decks/BPMtap.h"
#include "logging/logwindow/LogRow.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLogLine.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "playback/AUPlayer.h"
#include "playback/AVAudioPlayer.h"
#include "playback/AVEngine.h"
#include "playback/QTAudioPlayer.h"
#include "support/CompactDeckSpot.h"
#include "support/ContextMenuChoice.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/folderViewControl.h"

namespace {

class PreviewProgram : public TonesProgram {
  protected:
    // The preview button clicked as Qt delivers the click, with `mods` held.
    void clickPreviewButton(Qt::KeyboardModifiers mods) {
        QWidget* button = w->previewbutt();
        QTest::mousePress(button, Qt::LeftButton, mods, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, mods, button->rect().center());
        settle();
        releaseModifiers();
    }
    // The role the preview player was last routed to, by the engine that plays it.
    static QString previewRole() {
        const MyPlayer* player = avengine::host().player(5);
        if (const auto* audio = dynamic_cast<const AUPlayer*>(player))
            return audio->lastOutputRole();
        if (const auto* movie = dynamic_cast<const QTAudioPlayer*>(player))
            return movie->outputDeviceName;
        if (const auto* av = dynamic_cast<const AVAudioPlayer*>(player))
            return av->outputDeviceName;
        return QStringLiteral("(an engine that keeps no role)");
    }

    // The selection previewing from the preview button, locked to its track or not; the
    // record it previews.
    void previewSelection(bool locked, std::int64_t& first) {
        first = w->currentSelectedRecord;
        ASSERT_GT(first, 0);
        clickPreviewButton({});
        ASSERT_TRUE(waitUntil([&] { return w->eplay > 0 && w->previewRecord == first; }, 30000))
            << "eplay " << w->eplay << ", previewing " << w->previewRecord;
        w->previewLock()->setValue(locked);
    }
    // After a track menu's Preview, chosen while `first` previewed: the menu's row previews,
    // or nothing does; the strip shows which. Then the lock is off and the preview stopped.
    void expectMenuPreview(bool previews, std::int64_t first) {
        const std::int64_t row = w->currentSelectedRecord;
        if (previews) {
            ASSERT_NE(row, first);
            EXPECT_TRUE(waitUntil([&] { return w->eplay > 0 && w->previewRecord == row; }, 30000))
                << "eplay " << w->eplay << ", previewing " << w->previewRecord << ", the row "
                << row;
        } else {
            EXPECT_TRUE(waitUntil([&] { return w->eplay == 0; }, 30000)) << "eplay " << w->eplay;
        }
        settle();
        EXPECT_EQ(w->previewbutt()->value(), previews) << "the strip shows the preview";
        w->previewLock()->setValue(false);
        if (w->eplay != 0) clickPreviewButton({});
        ASSERT_TRUE(waitUntil([&] { return w->eplay == 0; }, 30000));
    }
};

TEST_F(PreviewProgram, AltHeldAtTheClickSendsThePreviewToTheProgramOutput) {
    focus(library);
    clickRow(library, 1);
    ASSERT_GT(w->currentSelectedRecord, 0);
    struct Case {
        const char* name;
        Qt::KeyboardModifiers mods;
        const char* role;
    };
    for (const Case& c :
         {Case{"a plain click", {}, "outCue"}, Case{"Alt held", Qt::AltModifier, "outPlay"},
          Case{"a plain click after Alt", {}, "outCue"}}) {
        SCOPED_TRACE(c.name);
        clickPreviewButton(c.mods);
        ASSERT_TRUE(waitUntil([&] { return w->eplay > 0; }, 30000)) << "eplay " << w->eplay;
        EXPECT_EQ(previewRole(), QLatin1String(c.role));
        clickPreviewButton({});  // stops it
        ASSERT_TRUE(waitUntil([&] { return w->eplay == 0; }, 30000)) << "eplay " << w->eplay;
    }
}

// Preview in a row's track menu while a track previews stops the preview, in either list,
// with the preview locked to its track too, and on the row already previewing.
TEST_F(PreviewProgram, ATrackMenusPreviewStopsThePreview) {
    struct Case {
        const char* name;
        bool playlistRows;
        bool locked;
        int menuSlot;  // the row the menu is asked for; slot 1 previews first
        bool previews;
    };
    for (const Case& c : {Case{"another library row", false, false, 2, false},
                          Case{"another library row, locked", false, true, 3, false},
                          Case{"another playlist row", true, false, 2, false},
                          Case{"the previewing row", false, false, 1, false}}) {
        SCOPED_TRACE(c.name);
        ZuList* list = c.playlistRows ? playlist : library;
        // A closed menu may leave no window active on this platform.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, 30000));
        focus(list);
        clickRow(list, 1);
        std::int64_t first = 0;
        ASSERT_NO_FATAL_FAILURE(previewSelection(c.locked, first));
        const int y = rowMiddle(list, c.menuSlot);
        ASSERT_GE(y, 0);
        QWidget* shell = w->window();
        ASSERT_NO_FATAL_FAILURE(
            chooseFromMenuAt(shell, list->mapTo(shell, QPoint(40, y)), "TrackPreview"));
        ASSERT_NO_FATAL_FAILURE(expectMenuPreview(c.previews, first));
    }
}

// The same in the lists that Qt's item views draw: the ambient video list, the folder view
// and the log window.
TEST_F(PreviewProgram, TheTrackMenusOfTheOtherListsStopThePreview) {
    struct Case {
        const char* name;
        void (PreviewProgram::*show)(ViewRows&);
        bool locked;
        int menuRow;  // the row the menu is asked for; row 0 previews first
        bool previews;
    };
    for (const Case& c :
         {Case{"another ambient row", &PreviewProgram::showAmbient, false, 1, false},
          Case{"another ambient row, locked", &PreviewProgram::showAmbient, true, 1, false},
          Case{"another folder view row", &PreviewProgram::showFolders, false, 1, false},
          Case{"another folder view row, locked", &PreviewProgram::showFolders, true, 2, false},
          Case{"another log row", &PreviewProgram::showLog, false, 1, false},
          Case{"another log row, locked", &PreviewProgram::showLog, true, 2, false},
          Case{"the previewing log row", &PreviewProgram::showLog, false, 0, false}}) {
        SCOPED_TRACE(c.name);
        ViewRows rows;
        ASSERT_NO_FATAL_FAILURE((this->*c.show)(rows));
        QWidget* shell = rows.view->window();
        shell->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell, 30000));
        QWidget* port = rows.view->viewport();
        // Clicks reach the rows once nothing lies over them (a pane's slide has ended).
        const auto reached = [&](int row) {
            return shell->childAt(port->mapTo(shell, rows.at(row))) == port;
        };
        ASSERT_TRUE(waitUntil([&] { return reached(0) && reached(c.menuRow); }, 30000))
            << "the rows lie under " << shell->childAt(port->mapTo(shell, rows.at(0)));
        QTest::mouseClick(port, Qt::LeftButton, {}, rows.at(0));
        settle();
        std::int64_t first = 0;
        ASSERT_NO_FATAL_FAILURE(previewSelection(c.locked, first));
        ASSERT_NO_FATAL_FAILURE(
            chooseFromMenuAt(shell, port->mapTo(shell, rows.at(c.menuRow)), "TrackPreview"));
        ASSERT_NO_FATAL_FAILURE(expectMenuPreview(c.previews, first));
    }
}

// The same from the compact deck's menu, whose Preview stops another track's preview.
TEST_F(PreviewProgram, TheCompactDecksPreviewStopsThePreview) {
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->currentPlayingRecord > 0; }, 20000));
    const std::int64_t playing = w->currentPlayingRecord;
    QPoint spot;  // found first: hiding the mixer moves the focus
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));
    focus(library);
    clickRow(library, 1);
    if (w->currentSelectedRecord == playing) clickRow(library, 2);
    ASSERT_GT(w->currentSelectedRecord, 0);
    ASSERT_NE(w->currentSelectedRecord, playing);
    clickPreviewButton({});
    ASSERT_TRUE(waitUntil([&] { return w->eplay > 0; }, 30000)) << "eplay " << w->eplay;
    ASSERT_NE(w->previewRecord, playing);
    w->doubleClickTicks = 0;
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));  // where the strip left it
    ASSERT_NO_FATAL_FAILURE(chooseFromMenuAt(w->window(), spot, "TrackPreview"));
    EXPECT_TRUE(waitUntil([&] { return w->eplay == 0; }, 30000))
        << "eplay " << w->eplay << ", previewing " << w->previewRecord << ", playing " << playing;
}

TEST_F(PreviewProgram, ThePreviewsTapsAreTheTapTempoWindowsSeries) {
    focus(library);
    clickRow(library, 1);
    std::int64_t first = 0;
    previewSelection(false, first);
    BPMtap::resetForTesting();
    double micros = 1e9;
    BPMtap::setMicrosecondSourceForTesting([&] { return micros; });
    const auto unsetSource = qScopeGuard([] { BPMtap::setMicrosecondSourceForTesting(nullptr); });
    // Half a second apart, then a bounce 50 ms after the last, which does not count.
    for (double step : {0.0, 0.5, 0.05}) {
        micros += step * 1e6;
        OpenedProgram::press(w->PreviewBPMTap());
    }
    ASSERT_NE(BPMtap::existing(), nullptr);
    EXPECT_EQ(BPMtap::existing()->bpmcount, 2);
    EXPECT_FALSE(BPMtap::existing()->isVisible());
    EXPECT_EQ(zuDbMod::zuData().bpm(first, 0), QStringLiteral("120.0"));
    BPMtap::resetForTesting();
    clickPreviewButton({});  // stops it
}

}  // namespace
