#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <atomic>

#include "library/zuDb.h"
#include "mainwindow/onair/EndCueBlink.h"
#include "mainwindow/onair/StreamTitle.h"
#include "support/WaitUntil.h"

namespace onair {
namespace {

class SimArt final : public EndCueArt {
  public:
    bool shown = true;
    double alpha = 1;
    int status = 0;
    QStringList lights;
    bool visible() override { return shown; }
    double opacity() override { return alpha; }
    void setOpacity(double value) override { alpha = value; }
    void setStatus(int s) override { status = s; }
    void light(bool on) override { lights << (on ? "on" : "off"); }
    void redraw() override {}
};

TEST(EndCueBlinkTest, TheWarningWindowFollowsTheSeguePoint) {
    const std::pair<double, double> cases[] = {{60, 12}, {20, 6}, {200, 30}, {149, 29.8}};
    for (const auto& [segue, window] : cases) EXPECT_DOUBLE_EQ(EndCueBlink::window(segue), window);
}

TEST(EndCueBlinkTest, TheArtBlinksInTheWindowAndComesBackAfterIt) {
    SimArt art;
    std::int64_t mark = 0;
    EndCueBlink::step(40, 60, 1000, false, mark, art);  // before the 12 s window
    EXPECT_TRUE(art.lights.isEmpty());
    EndCueBlink::step(50, 60, 1000, false, mark, art);
    EXPECT_EQ(art.alpha, EndCueBlink::kDimmed);
    EndCueBlink::step(50, 60, 1020, false, mark, art);  // within 30 ticks: no step
    EndCueBlink::step(50, 60, 1031, false, mark, art);
    EXPECT_EQ(art.alpha, 1);
    EXPECT_EQ(art.lights, (QStringList{"off", "on"}));
    EndCueBlink::step(61, 60, 1062, true, mark, art);  // with the mixer: 60 ticks
    EXPECT_EQ(art.status, 0);
    EndCueBlink::step(61, 60, 1092, true, mark, art);
    EXPECT_EQ(art.status, 1);  // past the segue point
    EXPECT_EQ(art.alpha, EndCueBlink::kDimmed);
    EndCueBlink::step(10, 60, 1100, false, mark, art);  // a new track: restored at once
    EXPECT_EQ(art.alpha, 1);
    // A hidden art neither blinks nor lights, but the mark moves on.
    SimArt hidden;
    hidden.shown = false;
    std::int64_t hiddenMark = 0;
    EndCueBlink::step(50, 60, 500, false, hiddenMark, hidden);
    EXPECT_EQ(hiddenMark, 500);
    EXPECT_TRUE(hidden.lights.isEmpty());
}

class RecordingTitleSink final : public StreamTitleSink {
  public:
    zuDb db;
    std::int64_t onAir = 0;  // the stream record on air; 0: every record
    int displays = 0;
    std::vector<std::int64_t> logged;
    QStringList artists;
    zuDbData& library() override { return db; }
    void displayCurrent() override { ++displays; }
    void logSong(std::int64_t record) override {
        logged.push_back(record);
        artists << db.artist(0, 0);
    }
    bool streamOnAir(std::int64_t record) override { return onAir == 0 || onAir == record; }
};

TEST(StreamTitleTest, ANewAnswerIsTheAlbumLineAndALoggedSongAtMostEvery30Seconds) {
    RecordingTitleSink sink;
    const auto stream = sink.db.newRecord();
    QStringList answers{"Artist - Title", "Artist - Title", "Solo"};
    int requests = 0;
    StreamTitle title(sink, [&](const QString& url) {
        ++requests;
        EXPECT_EQ(url, "http://127.0.0.1:8000/live");
        return answers.value(requests - 1);
    });
    const QString url = QStringLiteral("http://127.0.0.1:8000/live");
    title.update(0, stream, url);  // the first call always asks
    ASSERT_TRUE(waitUntil([&] { return !sink.logged.empty(); }, 30000));
    EXPECT_EQ(sink.db.album(stream, 0), "Artist - Title");
    EXPECT_EQ(sink.db.title(0, 0), "Title");
    EXPECT_EQ(sink.db.categories(0, 0), "URLevents");
    EXPECT_EQ(sink.db.segueTime(0, 0), "04:00.00");
    EXPECT_EQ(sink.displays, 1);

    title.update(1000, stream, url);  // within 30 s: no request
    title.update(1801, stream, url);  // the same answer: logged once
    title.waitForRequest();
    QCoreApplication::processEvents();
    title.update(3602, stream, url);  // no " - ": all of it is the artist
    ASSERT_TRUE(waitUntil([&] { return sink.logged.size() == 2; }, 30000));
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(sink.artists, (QStringList{"Artist", "Solo"}));
    EXPECT_EQ(sink.db.title(0, 0), "");
}

// A slow server answers after its stream has left the air: the answer changes nothing and
// logs nothing, and the stream on air next is asked and logged as ever.
TEST(StreamTitleTest, AnAnswerForAStreamThatLeftTheAirIsDropped) {
    RecordingTitleSink sink;
    const auto first = sink.db.newRecord();
    const auto second = sink.db.newRecord();
    std::atomic_bool answer{false};
    StreamTitle title(sink, [&](const QString& url) {
        while (!answer.load()) QThread::msleep(5);
        return url.endsWith(u'1') ? QStringLiteral("Late - Song") : QStringLiteral("Next - Song");
    });
    sink.onAir = first;
    title.update(0, first, QStringLiteral("http://127.0.0.1:8000/1"));
    sink.onAir = second;  // the next track started while the server took its time
    answer = true;
    title.waitForRequest();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sink.logged.empty());
    EXPECT_EQ(sink.db.album(first, 0), "");
    EXPECT_EQ(sink.displays, 0);

    title.update(1801, second, QStringLiteral("http://127.0.0.1:8000/2"));
    ASSERT_TRUE(waitUntil([&] { return sink.logged.size() == 1; }, 30000));
    EXPECT_EQ(sink.artists, QStringList{"Next"});
    EXPECT_EQ(sink.db.album(second, 0), "Next - Song");
}

}  // namespace
}  // namespace onair
