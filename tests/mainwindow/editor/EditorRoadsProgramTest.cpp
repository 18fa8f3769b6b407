// The track editor of the program as main() builds it, opened from the File menu on an
// imported MP3 track: its Set BPM button starts the track's preview before the tapping window
// opens, unless a deck has the track on air (heard there already), and takes the tempo tapped
// with the space bar; its preview over a running playlist on the one output is heard hard left
// with the program hard right, and the program goes back to both sides when it stops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../StationProgram.h"
#include "EditorOpened.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "decks/BPMtap.h"
#include "editor/EditorControls.h"
#include "editor/edit1.h"
#include "mainwindow/editor/FormEditor.h"

namespace {

// Taps the space bar `taps` times, 250 ms apart, in the tapping window once it is up, then
// takes its tempo with Return; no taps closes it with Escape.
struct Tapper {
    int taps = 0;
    int done = 0;
    bool opened = false;
    bool previewAtOpen = false;
    std::function<bool()> previewing;
    QTimer timer;
    explicit Tapper(int n, std::function<bool()> isPreviewing)
        : taps(n), previewing(std::move(isPreviewing)) {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            BPMtap* window = dynamic_cast<BPMtap*>(QApplication::activeModalWidget());
            if (!window) return;
            if (!opened) previewAtOpen = previewing();
            opened = true;
            if (done < taps) {
                ++done;
                QTest::keyClick(window, Qt::Key_Space);
            } else {
                QTest::keyClick(window, taps > 0 ? Qt::Key_Return : Qt::Key_Escape);
            }
        });
        timer.start(250);
    }
};

enum class OnAir { Nothing, TheEditedTrack, AnotherTrack };
struct Case {
    const char* name;
    OnAir onAir;
    std::function<void(StationProgram&, edit1&, std::int64_t)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The editor's own Play button, pressed as the pointer does: it acts on the press.
void pressPlay(edit1& editor) {
    QTest::mousePress(editor.movestart, Qt::LeftButton);
    QTest::mouseRelease(editor.movestart, Qt::LeftButton);
}

edit1& openEditor(StationProgram& s, std::int64_t record) {
    edit1& editor = editorOpenedOn(s, record);
    editor.tabs->setCurrentIndex(1);  // Options
    EXPECT_TRUE(waitUntil([&] { return editor.setbpm->isVisible(); }, 30000));
    return editor;
}

const Case kCases[] = {
    {"SetBpmPlaysTheTrackAndTakesTheTappedTempo", OnAir::Nothing,
     [](StationProgram& s, edit1& editor, std::int64_t) {
         editor.bpm->setText(QString());
         Tapper tapper(6, [&] { return s.w->eplay > 0; });
         QTest::mouseClick(editor.setbpm, Qt::LeftButton);
         EXPECT_TRUE(tapper.opened);
         EXPECT_TRUE(tapper.previewAtOpen) << "the tapping began over silence";
         bool ok = false;
         const double tempo = editor.bpm->text().toDouble(&ok);
         EXPECT_TRUE(ok && tempo > 1) << editor.bpm->text().toStdString();
     }},
    {"SetBpmOverTheTrackOnAirLeavesThePreviewOff", OnAir::TheEditedTrack,
     [](StationProgram& s, edit1& editor, std::int64_t record) {
         ASSERT_TRUE(s.onAir(record));
         const QString before = editor.bpm->text();
         Tapper tapper(0, [&] { return s.w->eplay > 0; });
         QTest::mouseClick(editor.setbpm, Qt::LeftButton);
         EXPECT_TRUE(tapper.opened);
         EXPECT_FALSE(tapper.previewAtOpen) << "the track on air was started again in the preview";
         EXPECT_EQ(editor.bpm->text(), before) << "a closed tapping window set a tempo";
     }},
    {"ThePreviewOverTheRunningPlaylistIsHeardApart", OnAir::AnotherTrack,
     [](StationProgram& s, edit1& editor, std::int64_t) {
         ASSERT_TRUE(s.w->playlistStarted);
         ASSERT_FALSE(s.w->splitMixPreviewMode);
         pressPlay(editor);
         ASSERT_TRUE(waitUntil([&] { return s.w->eplay > 0; }, 30000));
         EXPECT_TRUE(s.w->splitMixPreviewMode) << "the preview shares both sides with the program";
         editor.volset->setText(QStringLiteral("50%"));
         EXPECT_TRUE(s.w->splitMixPreviewMode);
         pressPlay(editor);
         EXPECT_TRUE(waitUntil([&] { return !s.w->splitMixPreviewMode; }, 30000))
             << "the program stays on one side after the preview stopped";
     }},
};

class EditorRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(EditorRoadsProgram, Case) {
    StationProgram s(2, 30);
    ASSERT_NE(s.w, nullptr);
    ASSERT_EQ(s.tracks.size(), 2u);
    if (GetParam().onAir != OnAir::Nothing) {
        s.queue({GetParam().onAir == OnAir::TheEditedTrack ? s.tracks[0] : s.tracks[1]});
        ASSERT_TRUE(s.play());
    }
    edit1& editor = openEditor(s, s.tracks[0]);
    if (HasFatalFailure()) return;
    GetParam().run(s, editor, s.tracks[0]);
    editor.cancel_click();
    Menu::instance().commands().setFrontWindowForTesting(
        [] { return QApplication::activeWindow(); });
}

INSTANTIATE_TEST_SUITE_P(Roads, EditorRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
