// The three-line row layout painted into an image: its geometry at two text sizes, a list
// too small to paint, the widths kept at the right of line 1 (bit rate in a library list,
// row label in a playlist), the pinned row's divider, the bit rate measured by the worker
// and never while painting, and that a paint reads only the rows in view.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "FakeRecords.h"
#include "controls/ZuList.h"
#include "controls/ZuListFileFacts.h"
#include "controls/ZuListWorker.h"
#include "core/TR.h"
#include "platform/Seam.h"
#include "support/WaitUntil.h"

namespace {

using Index = ZuListModel::Index;

// Records with a file and a bit rate that the test stores or the worker measures.
struct ExpandedRecords : FakeRecords {
    using FakeRecords::FakeRecords;
    QHash<Index, QString> paths;
    QHash<Index, double> kept;
    QString categories(Index) const override { return QStringLiteral("Rock"); }
    QString filepath(Index r) const override { return paths.value(r); }
    QString bitrate(Index r) const override {
        return kept.contains(r) ? QString::number(std::lround(kept.value(r))) + " kbps" : QString();
    }
    void keepBitrate(Index r, double kbps) override { kept[r] = kbps; }
};

const QString kFixtureMp3 = QStringLiteral(KELVARA_FIXTURES_DIR "/tags/ffmpeg_v24.mp3");

class ZuListExpandedRowTest : public ::testing::Test {
  protected:
    ZuListExpandedRowTest() : seam(&host) {
        ZuListFileFacts::forgetAsked();
        list.library = &records;
        list.mode = 2;
        list.fontface = QStringLiteral("DejaVu Sans");
        list.fontsize = 12;
        list.backColorLow = 0x101010;
        list.backColorHi = 0x202020;
        list.backColorSpacer = 0x000000;
        list.fontcolor = 0xC0C0C0;
        list.resize(600, 300);
    }
    QImage paint() {
        QImage image(list.size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        list.Draw(&p);
        return image;
    }
    void rows(Index n) {
        for (Index r = 1; r <= n; ++r) list.addRow(r, false);
    }
    double textHeight(int size) const {
        QFont font(list.fontface);
        font.setPointSize(size);
        QImage device(1, 1, QImage::Format_ARGB32);
        return QFontMetricsF(font, &device).height();
    }
    double detailWidth(const QString& text) const {
        QFont font(list.fontface);
        font.setPointSize(10);  // 12 points give the 10-point details
        QImage device(1, 1, QImage::Format_ARGB32);
        return QFontMetricsF(font, &device).horizontalAdvance(text);
    }
    static bool shows(const QImage& image, const QRect& box, const QColor& colour) {
        for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), image.height() - 1); ++y)
            for (int x = std::max(box.left(), 0); x <= std::min(box.right(), image.width() - 1);
                 ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }

    ExpandedRecords records{100000};
    ZuListHostDefaults host;
    ScopedSeam<ZuListHost> seam;
    ZuList list;
};

TEST_F(ZuListExpandedRowTest, GeometryFollowsTheTextHeight) {
    rows(20);
    for (const int size : {12, 20}) {
        SCOPED_TRACE(size);
        list.fontsize = size;
        paint();
        const double h = textHeight(size);
        const int lineSpace = static_cast<int>(h);
        EXPECT_EQ(list.lineSpace, lineSpace);
        EXPECT_EQ(list.rowHeight, 3 * lineSpace + 2);
        EXPECT_EQ(list.topmargin, static_cast<int>(5 + h / 1.5));
        EXPECT_EQ(list.rowSpace, 7);
        EXPECT_EQ(list.columnwidth[1], 292);
        EXPECT_EQ(list.columnwidth[2], 292);
        EXPECT_EQ(list.rowCount, static_cast<int>(std::floor(307.0 / (3 * lineSpace + 9))));
    }
}

TEST_F(ZuListExpandedRowTest, AListBelowTwentyPixelsStaysBlank) {
    rows(5);
    for (const QSize size : {QSize(19, 300), QSize(600, 19)}) {
        list.rowCount = 0;
        list.resize(size);
        const QImage image = paint();
        EXPECT_EQ(list.rowCount, 0);
        EXPECT_FALSE(shows(image, image.rect(), QColor(0x10, 0x10, 0x10)));
    }
}

TEST_F(ZuListExpandedRowTest, LineOneKeepsRoomForTheBitRateOrTheRowLabel) {
    rows(3);
    records.kept[1] = 128;
    paint();
    EXPECT_EQ(list.column3widths[1],
              static_cast<int>(detailWidth(QStringLiteral("128 kbps")) + 18));
    EXPECT_EQ(list.column3widths[2], 0);  // no rate: the categories may run to the edge

    list.isPlaylist = true;
    paint();
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(list.column3widths[size_t(s)], list.column4widths[size_t(s)]);
    EXPECT_GT(list.column4widths[1], 18);  // "NEXT"
    EXPECT_EQ(list.column4widths[4], 0);   // no row
}

TEST_F(ZuListExpandedRowTest, AScrolledPlaylistDividesThePinnedRowWithThreeLines) {
    list.isPlaylist = true;
    rows(30);
    paint();
    list.ScrollPosition = 3;
    const QImage image = paint();
    const QRect divider(590, list.rowHeight + 2, 1, 5);
    EXPECT_TRUE(shows(image, divider, QColor(116, 139, 156)));
    EXPECT_TRUE(shows(image, divider, QColor(58, 69, 78)));
    EXPECT_EQ(image.pixelColor(590, 5), QColor(0, 0, 0));  // the pinned row on the spacer colour
}

TEST_F(ZuListExpandedRowTest, AMissingBitRateIsMeasuredByTheWorkerNotByThePaint) {
    ASSERT_TRUE(QFileInfo::exists(kFixtureMp3));
    rows(3);
    records.paths[1] = kFixtureMp3;
    records.paths[2] = kFixtureMp3 + QStringLiteral(".gone");

    list.trackColorRefresh = false;  // an ordinary repaint never asks
    paint();
    EXPECT_TRUE(ZuListWorker::shared().waitIdle(10000));
    EXPECT_TRUE(records.kept.isEmpty());

    list.trackColorRefresh = true;
    paint();
    EXPECT_TRUE(records.kept.isEmpty());  // the paint itself measured nothing
    EXPECT_TRUE(waitUntil([&] { return records.kept.contains(1); }));
    EXPECT_GT(records.kept.value(1), 0);
    EXPECT_TRUE(ZuListWorker::shared().waitIdle(10000));
    EXPECT_FALSE(records.kept.contains(2));  // a missing file gives no rate
    paint();
    EXPECT_GT(list.column3widths[1], 0);
}

TEST_F(ZuListExpandedRowTest, ARateForAFileTheRowNoLongerHoldsIsDropped) {
    rows(1);
    records.paths[1] = kFixtureMp3;
    list.trackColorRefresh = true;
    paint();
    records.paths[1] = QStringLiteral("/elsewhere/other.mp3");  // relinked meanwhile
    EXPECT_TRUE(ZuListWorker::shared().waitIdle(10000));
    EXPECT_FALSE(records.kept.contains(1));
}

TEST_F(ZuListExpandedRowTest, APaintReadsOnlyTheRowsInView) {
    rows(100);
    paint();
    records.reads = 0;
    paint();
    const int fewReads = records.reads;
    list.setRows(std::vector<Index>(100000, 5));
    for (Index r = 1; r <= 100000; ++r) list.listRecords[static_cast<size_t>(r)] = r;
    paint();
    records.reads = 0;
    paint();
    EXPECT_EQ(records.reads, fewReads);
    EXPECT_GT(fewReads, 0);
}

}  // namespace
