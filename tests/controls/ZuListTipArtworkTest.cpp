// The hover tip waits for the artwork it wants: at its first firing when the file carries
// it, else until the thumbnail made aside arrives, and without artwork once 180 ticks have
// gone by with no thumbnail; with artwork off it shows at the first firing.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "FakeRecords.h"
#include "controls/ZuList.h"
#include "library/tags/AlbumArt.h"
#include "library/tags/AlbumArtThread.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "support/WaitUntil.h"

namespace {

using Index = ZuListModel::Index;

struct TipHost : ZuListHostDefaults {
    bool art = true;
    bool enableTagTips() const override { return true; }
    bool showAlbumArt() const override { return art; }
};

struct TipRecords : FakeRecords {
    using FakeRecords::FakeRecords;
    QString file;
    QString songFile(Index) const override { return file; }
};

struct TipList : ZuList {
    using ZuList::tipsTimerAction;
};

class ZuListTipArtworkTest : public ::testing::Test {
  protected:
    ZuListTipArtworkTest() : seam(&host) {
        QFile media(records.file = dir.filePath(QStringLiteral("track.bin")));
        media.open(QIODevice::WriteOnly);
        media.write("no picture in here");
        list.library = &records;
        list.resize(400, 400);
        for (Index r = 1; r <= 10; ++r) list.addRow(r, false);
        // The thumbnail is held back until the test lets it go; `made` is what it makes.
        ReadTagsMod::AlbumArtThreads::setThumbnailSourceForTesting(
            [this](const QString&, const std::atomic<bool>&) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!release.load() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return made;
            });
    }
    ~ZuListTipArtworkTest() override {
        release.store(true);
        ReadTagsMod::killThreads();
        ReadTagsMod::AlbumArtThreads::setThumbnailSourceForTesting(nullptr);
    }
    // The pointer rests on slot 3 (record 3) and the timer fires.
    void restAndFire() {
        list.DrawTips(nullptr, 100, 3, 3);
        list.setTipTimerRecord(3);
        list.tipsTimerAction();
    }
    // A paint of the list with its tip, as the list paints it.
    void paint() {
        QImage image(list.size(), QImage::Format_ARGB32);
        QPainter p(&image);
        list.DrawTips(&p, 0, 0, 0);
    }

    platform::ManualTickClock clock;
    QTemporaryDir dir;
    TipRecords records{100};
    TipHost host;
    ScopedSeam<ZuListHost> seam;
    TipList list;
    std::atomic<bool> release{false};
    QImage made = QImage(40, 40, QImage::Format_RGB32);
};

TEST_F(ZuListTipArtworkTest, ArtworkInTheFileOrNoneWantedShowsAtTheFirstFiring) {
    struct Case {
        const char* what;
        bool wanted, beside;
        bool art;
    };
    const Case cases[] = {
        {"artwork beside the file", true, true, true},
        {"artwork off", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.art = c.wanted;
        QImage(30, 30, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("track.jpg")));
        restAndFire();
        EXPECT_TRUE(list.drawTipsNow);
        EXPECT_EQ(list.myDrawTipsTimer.interval(), ZuList::kTipShownMs);
        EXPECT_TRUE(list.myDrawTipsTimer.isSingleShot());
        paint();
        EXPECT_EQ(!list.tipArtwork().isNull(), c.art);
        list.tipsTimerAction();  // the 12-second firing hides it
        EXPECT_FALSE(list.drawTipsNow);
    }
}

TEST_F(ZuListTipArtworkTest, ATipWaitsForItsThumbnail) {
    restAndFire();
    EXPECT_FALSE(list.drawTipsNow);  // the thumbnail is being made
    EXPECT_EQ(list.myDrawTipsTimer.interval(), ZuList::kTipArtPollMs);
    EXPECT_FALSE(list.myDrawTipsTimer.isSingleShot());
    clock.advance(100);
    list.tipsTimerAction();
    EXPECT_FALSE(list.drawTipsNow);
    release.store(true);
    ASSERT_TRUE(waitUntil(
        [&] { return !ReadTagsMod::albumArtAsPictureArrivedFromShell(records.file).isNull(); }));
    list.tipsTimerAction();
    EXPECT_TRUE(list.drawTipsNow);
    paint();
    EXPECT_EQ(list.tipArtwork().size(), made.size());
}

TEST_F(ZuListTipArtworkTest, AThumbnailThatNeverComesLeavesTheTipWithoutArtworkAfter180Ticks) {
    made = QImage();
    release.store(true);
    restAndFire();
    clock.advance(180);
    list.tipsTimerAction();
    EXPECT_FALSE(list.drawTipsNow);  // 180 ticks: still waiting
    clock.advance(1);
    list.tipsTimerAction();
    EXPECT_TRUE(list.drawTipsNow);
    paint();
    EXPECT_TRUE(list.tipArtwork().isNull());
}

}  // namespace
