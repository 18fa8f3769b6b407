// The hover tip's artwork: cut to its centre square, then scaled; read on the worker and
// kept by the list only while the tip still shows the record it was asked for.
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
#include "controls/ZuListArtwork.h"
#include "controls/ZuListWorker.h"
#include "library/tags/AlbumArtThread.h"
#include "platform/Seam.h"
#include "support/WaitUntil.h"

namespace {

using Index = ZuListModel::Index;

// Red | green | blue from the left; its centre square is all green.
QImage stripes(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const bool centre =
                w >= h ? x >= (w - h) / 2 && x < (w + h) / 2 : y >= (h - w) / 2 && y < (h + w) / 2;
            image.setPixelColor(x, y, centre ? Qt::green : (x < w / 2 ? Qt::red : Qt::blue));
        }
    return image;
}

bool allGreen(const QImage& image) {
    for (const QPoint p :
         {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
          QPoint(image.width() - 1, image.height() - 1)}) {
        const QColor c = image.pixelColor(p);
        if (c.green() < 200 || c.red() > 60 || c.blue() > 60) return false;
    }
    return true;
}

TEST(ZuListTipArtwork, ArtIsCutToItsCentreSquareThenScaled) {
    struct Case {
        const char* what;
        QImage art;
        int side;
        bool made;
    };
    const Case cases[] = {
        {"wide", stripes(200, 100), 30, true},  {"tall", stripes(100, 200), 30, true},
        {"square", stripes(60, 60), 96, true},  {"no art", QImage(), 30, false},
        {"no room", stripes(60, 60), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage thumb = ZuListArtwork::squareThumbnail(c.art, c.side);
        ASSERT_EQ(!thumb.isNull(), c.made);
        if (!c.made) continue;
        EXPECT_EQ(thumb.size(), QSize(c.side, c.side));
        EXPECT_TRUE(allGreen(thumb));
    }
}

struct TipHost : ZuListHostDefaults {
    bool enableTagTips() const override { return true; }
    bool showAlbumArt() const override { return true; }
};

struct TipRecords : FakeRecords {
    using FakeRecords::FakeRecords;
    QString file;
    QString filepath(Index) const override { return file; }
};

class ZuListTipArtworkTest : public ::testing::Test {
  protected:
    ZuListTipArtworkTest() : seam(&host) {
        file.open(QIODevice::WriteOnly);
        file.write("no picture in here");
        file.close();
        records.file = file.fileName();
        list.library = &records;
        list.resize(400, 400);
        for (Index r = 1; r <= 10; ++r) list.addRow(r, false);
        QImage image(list.size(), QImage::Format_ARGB32);
        QPainter p(&image);
        list.Draw(&p);
        // The thumbnail is held back until the test lets it go.
        ReadTagsMod::AlbumArtThreads::setThumbnailSourceForTesting(
            [this](const QString&, const std::atomic<bool>&) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!release.load() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return stripes(200, 100);
            });
    }
    ~ZuListTipArtworkTest() override {
        release.store(true);
        ZuListWorker::shared().waitIdle(10000);
        ReadTagsMod::AlbumArtThreads::setThumbnailSourceForTesting(nullptr);
    }
    // Prepares the tip of slot 3 (record 3) and lets its timer show it.
    void showTip() {
        list.DrawTips(nullptr, 100, 3, 3);
        list.myDrawTipsTimer.start(0);
        ASSERT_TRUE(waitUntil([&] { return list.drawTipsNow; }));
    }

    QTemporaryDir dir;
    QFile file{dir.filePath(QStringLiteral("track.bin"))};
    TipRecords records{100};
    TipHost host;
    ScopedSeam<ZuListHost> seam;
    ZuList list;
    std::atomic<bool> release{false};
};

TEST_F(ZuListTipArtworkTest, ArtworkArrivesForTheTipThatAskedForIt) {
    showTip();
    EXPECT_TRUE(list.tipArtwork().isNull());  // the tip shows at once, the art follows
    release.store(true);
    ASSERT_TRUE(ZuListWorker::shared().waitIdle(10000));
    const int side = list.tipArtSide();
    EXPECT_EQ(side, 96);
    EXPECT_EQ(list.tipArtwork().size(), QSize(side, side));
    EXPECT_TRUE(allGreen(list.tipArtwork()));
}

TEST_F(ZuListTipArtworkTest, ArtworkForARecordTheTipHasLeftIsDropped) {
    struct Case {
        const char* what;
        std::function<void(ZuList&)> meanwhile;
    };
    const Case cases[] = {
        {"the pointer moved to another row", [](ZuList& l) { l.DrawTips(nullptr, 100, 4, 4); }},
        {"the rows were replaced",
         [](ZuList& l) {
             l.deleteAllRows(false);
             for (Index r = 20; r <= 30; ++r) l.addRow(r, false);
         }},
        {"the row went away", [](ZuList& l) { l.deleteAllRows(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        release.store(false);
        list.deleteAllRows(false);
        for (Index r = 1; r <= 10; ++r) list.addRow(r, false);
        showTip();
        c.meanwhile(list);
        release.store(true);
        ASSERT_TRUE(ZuListWorker::shared().waitIdle(10000));
        EXPECT_TRUE(list.tipArtwork().isNull());
    }
}

TEST_F(ZuListTipArtworkTest, ArtworkForAListThatWentAwayIsDropped) {
    auto gone = std::make_unique<ZuList>();
    gone->library = &records;
    gone->resize(400, 400);
    gone->addRow(3, false);
    ZuListArtwork::ask(*gone, 3, records.file, 30);
    gone.reset();
    release.store(true);
    EXPECT_TRUE(ZuListWorker::shared().waitIdle(10000));  // delivered to nobody, no crash
}

}  // namespace
