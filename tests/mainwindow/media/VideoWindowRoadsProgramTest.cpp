// The video window of the program as main() builds it, always on, with imported MP3 tracks:
// with the grave-accent key held, a key typed to the video window plays the sound-effect pad
// of its hot key; and the now-playing overlay switched on in Overlay Options hides with the
// video window closed with Escape and shows again with the window switched on again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPointer>
#include <QTest>
#include <functional>

#include "../StationProgram.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "media/pads/PadPlayer.h"
#include "media/titles/TitlePageView.h"
#include "media/titles/VideoTitleOptions.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/ProgramOpening.h"

namespace {

// A page that shows nothing: the overlay's window is what is looked at here.
class BlankPage final : public TitlePageView {
  public:
    BlankPage() : widget_(new QWidget) {}
    ~BlankPage() override {
        if (widget_ && !widget_->parent()) delete widget_;
    }
    QWidget* widget() override { return widget_; }
    void loadPage(const QString&, const QUrl&) override {}
    void runScript(const QString&) override {}

  private:
    QPointer<QWidget> widget_;
};

struct Case {
    const char* name;
    std::function<void(StationProgram&, AVEngine&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"TheGraveKeyInTheVideoWindowPlaysAPad",
     [](StationProgram& s, AVEngine& video) {
         s.w->addHotkey(QStringLiteral("A"), s.tracks[1]);
         typeHotKey(&video, 'a');
         MyPlayer* pad = avengine::host().player(PadPlayer::kIndex);
         ASSERT_TRUE(pad && waitUntil([&] { return pad->isPlaying(); }))
             << "the hot key did not reach the pads";
         EXPECT_TRUE(video.isVisible()) << "a hot key closed the video window";
         typeHotKey(&video, 'a');
         EXPECT_TRUE(waitUntil([&] { return !pad->isPlaying(); }, 30000));
     }},
    {"TheOverlayHidesAndShowsWithTheVideoWindow",
     [](StationProgram& s, AVEngine& video) {
         VideoTitleOptions& options = FormVideoTitles::of(*s.w)->options();
         options.webView = std::make_unique<BlankPage>();
         ASSERT_TRUE(programopening::chooseInTheMainWindow(s.w, "VideoOverlayOptions"));
         ASSERT_TRUE(waitUntil([&] { return options.isVisible(); }, 30000));
         const QPoint box(6, options.OverlayOn->height() / 2);
         QTest::mouseClick(options.OverlayOn, Qt::LeftButton, {}, box);
         ASSERT_TRUE(options.overlayExists());
         QWidget* overlay = options.winOverlay;
         ASSERT_TRUE(waitUntil([&] { return overlay->isVisible(); }, 30000));

         // Escape closes the video window (its mode becomes "open when a video plays").
         QTest::keyClick(&video, Qt::Key_Escape);
         ASSERT_TRUE(waitUntil([&] { return !video.isVisible(); }, 30000));
         EXPECT_TRUE(waitUntil([&] { return !overlay->isVisible(); }, 30000))
             << "the overlay stayed up over no video";
         ASSERT_TRUE(programopening::chooseInTheMainWindow(s.w, "VideoAlwaysOn"));
         ASSERT_TRUE(waitUntil([&] { return video.isVisible(); }, 30000));
         EXPECT_TRUE(waitUntil([&] { return overlay->isVisible(); }, 30000))
             << "the overlay did not come back with the video";
         QTest::mouseClick(options.OverlayOn, Qt::LeftButton, {}, box);
     }},
};

class VideoWindowRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(VideoWindowRoadsProgram, Case) {
    StationProgram s(2);
    ASSERT_NE(s.w, nullptr);
    ASSERT_EQ(s.tracks.size(), 2u);
    ASSERT_TRUE(programopening::chooseInTheMainWindow(s.w, "VideoAlwaysOn"));
    AVEngine& video = avengine::host();
    ASSERT_TRUE(waitUntil([&] { return video.isVisible() && video.showing; }, 30000));
    GetParam().run(s, video);
}

INSTANTIATE_TEST_SUITE_P(Roads, VideoWindowRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
