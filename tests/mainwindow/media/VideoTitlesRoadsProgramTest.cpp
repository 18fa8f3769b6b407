// The now-playing title overlay of the program as main() builds it, over its video window
// always on, with an imported MP3 track on air: the overlay switched on in Overlay Options is
// made with the track's title, and its poll hands the page the track's title and artist once
// the play log has the play; a track whose category is kept out of the logs is kept off the
// page too. The web page itself is read back under a real X server by the overlay probe;
// here the page records the scripts the overlay runs in it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPointer>
#include <QTest>
#include <functional>

#include "../StationProgram.h"
#include "core/SettingsIds.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "media/titles/TitlePage.h"
#include "media/titles/TitlePageView.h"
#include "media/titles/VideoTitleOptions.h"
#include "playback/AVEngine.h"
#include "support/ProgramOpening.h"

namespace {

class RecordedPage final : public TitlePageView {
  public:
    explicit RecordedPage(QStringList& scripts) : scripts_(scripts), widget_(new QWidget) {}
    ~RecordedPage() override {
        if (widget_ && !widget_->parent()) delete widget_;
    }
    QWidget* widget() override { return widget_; }
    void loadPage(const QString&, const QUrl&) override {}
    void runScript(const QString& script) override { scripts_ << script; }

  private:
    QStringList& scripts_;
    QPointer<QWidget> widget_;
};

struct Case {
    const char* name;
    // The category of the track on air; whether the page is to show it.
    QString category;
    bool shown;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"ThePageShowsTheTrackOnAir", QStringLiteral("Music"), true},
    {"ATrackKeptOutOfTheLogsIsKeptOffThePage", QStringLiteral("Jingles"), false},
};

class VideoTitlesRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(VideoTitlesRoadsProgram, Case) {
    StationProgram s(0, 30, {{SettingsIds::LoggingExcludedCategories, QStringLiteral("Jingles")}});
    ASSERT_NE(s.w, nullptr);
    importedtracks::Track t{QStringLiteral("Blue Moon.mp3"), 30, 440};
    t.title = QStringLiteral("Blue Moon");
    t.artist = QStringLiteral("Ora Veld");
    const std::int64_t track = s.importTracks({t}).front();
    ASSERT_GT(track, 0);
    zuDbMod::zuData().categories(track, 0, GetParam().category);

    ASSERT_TRUE(programopening::chooseInTheMainWindow(s.w, "VideoAlwaysOn"));
    AVEngine& video = avengine::host();
    ASSERT_TRUE(waitUntil([&] { return video.isVisible() && video.showing; }, 30000));
    s.queue({track});
    ASSERT_TRUE(s.play());

    VideoTitleOptions& options = FormVideoTitles::of(*s.w)->options();
    QStringList scripts;
    options.webView = std::make_unique<RecordedPage>(scripts);
    ASSERT_TRUE(programopening::chooseInTheMainWindow(s.w, "VideoOverlayOptions"));
    ASSERT_TRUE(waitUntil([&] { return options.isVisible(); }, 30000));
    // On the box itself: the switch's frame is wider than its box and caption.
    const QPoint box(6, options.OverlayOn->height() / 2);
    QTest::mouseClick(options.OverlayOn, Qt::LeftButton, {}, box);
    ASSERT_TRUE(options.overlayExists());
    EXPECT_EQ(options.winOverlay->windowTitle(), "Blue Moon");

    const QString title =
        videotitles::pageCall(QStringLiteral("setTitle"), QStringLiteral("Blue Moon"));
    const QString artist =
        videotitles::pageCall(QStringLiteral("setArtist"), QStringLiteral("Ora Veld"));
    if (GetParam().shown) {
        ASSERT_TRUE(waitUntil([&] { return scripts.contains(title); }, 20000))
            << scripts.join(u'|').toStdString();
        EXPECT_TRUE(scripts.contains(artist));
        EXPECT_TRUE(scripts.contains(videotitles::pageCall(QStringLiteral("setArtwork"), {})))
            << "the track has no cover";
    } else {
        // The poll has taken the track (and passed over it) once it is the one it knows.
        ASSERT_TRUE(waitUntil([&] { return options.rec == track; }, 20000));
        EXPECT_FALSE(scripts.contains(title)) << scripts.join(u'|').toStdString();
    }
    QTest::mouseClick(options.OverlayOn, Qt::LeftButton, {}, box);
}

INSTANTIATE_TEST_SUITE_P(Roads, VideoTitlesRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
