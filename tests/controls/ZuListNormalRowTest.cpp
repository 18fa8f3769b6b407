// The two-line row layout painted into an image: the widths kept for the sort key and the
// row label, the sort-key detail by order, the text colours of selected, requested and
// labelled rows, the video sign, special rows, the pinned row's divider, and that a paint
// reads only the rows in view.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "FakeRecords.h"
#include "controls/SkinColor.h"
#include "controls/ZuList.h"
#include "core/TR.h"
#include "platform/Seam.h"

namespace {

using Index = ZuListModel::Index;

// Odd records get an album and even ones none, so record 3 answers "Album 3" and record 4 an empty
// string; a list of rows then has rows both with and without album text.
struct RowRecords : FakeRecords {
    using FakeRecords::FakeRecords;
    QString album(Index r) const override {
        return r % 2 ? QStringLiteral("Album %1").arg(r) : QString();
    }
    QString categories(Index) const override { return QStringLiteral("Rock"); }
};

// The default request 0 matches no record, since rows() numbers records from 1; a test sets
// `request` to light up one row.
struct RequestHost : ZuListHostDefaults {
    Index request = 0;
    bool isHighlightedRequest(Index r) const override { return r == request; }
};

class ZuListNormalRowTest : public ::testing::Test {
  protected:
    ZuListNormalRowTest() : seam(&host) {
        list.library = &records;
        list.mode = 1;
        list.fontface = QStringLiteral("DejaVu Sans");
        list.fontsize = 20;
        list.backColorLow = 0x101010;
        list.backColorHi = 0x202020;
        list.backColorSpacer = 0x000000;
        list.fontcolor = 0xC0C0C0;
        list.requestsColor = 0x00FF00;
        list.resize(600, 300);
    }
    // The magenta fill stands out from the list's own colours, so a pixel that Draw leaves alone
    // cannot pass for a painted one.
    QImage paint() {
        QImage image(list.size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        list.Draw(&p);
        return image;
    }
    // Row r holds record r, so in an unscrolled list slot, row and record numbers are the same;
    // the tests rely on this when they set records.fields[1] or host.request.
    void rows(Index n) {
        for (Index r = 1; r <= n; ++r) list.addRow(r, false);
    }
    // Measures with the image as the paint device, so the point size is converted at the same
    // resolution as in Draw; the screen's resolution could give other widths.
    QFontMetricsF metrics(int size, const QImage& image) const {
        QFont font(list.fontface);
        font.setPointSize(size);
        return QFontMetricsF(font, const_cast<QImage*>(&image));
    }
    // Whether `colour` shows anywhere inside `box`.
    static bool shows(const QImage& image, const QRect& box, const QColor& colour) {
        // The box is clamped to the image, so it may reach past an edge. The match is exact:
        // blended pixels at the rim of a glyph don't count, and at least one pixel must have the
        // full colour.
        for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), image.height() - 1); ++y)
            for (int x = std::max(box.left(), 0); x <= std::min(box.right(), image.width() - 1);
                 ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }
    // The first text line of a slot, from x = 8 to the end of the title column. Slot 3 starts at 2
    // * pitch. It uses the geometry of the last paint, so call it after paint().
    QRect titleBox(int slot) const {
        const int top = (slot - 1) * list.pitch();
        return QRect(8, top, list.columnwidth[1] - 8, list.lineSpace + 2);
    }

    // Members are destroyed in reverse order: the list goes first, while the records it points at
    // and the host behind the seam still exist.
    RowRecords records{100000};
    RequestHost host;
    ScopedSeam<ZuListHost> seam;
    ZuList list;
};

TEST_F(ZuListNormalRowTest, PlaylistKeepsWidthsForTheSortKeyAndTheRowLabel) {
    list.isPlaylist = true;
    rows(3);
    const QImage image = paint();
    const QFontMetricsF main = metrics(20, image);
    // Each label column is the text's advance plus 18 pixels, cut to whole pixels after the
    // addition: an advance of 30.7 gives 48. The first row is labelled NEXT, the last END and the
    // one between by its number; slot 4 has no row and keeps 0.
    EXPECT_EQ(list.column4widths[1], static_cast<int>(main.horizontalAdvance(TR::TRNEXT()) + 18));
    EXPECT_EQ(list.column4widths[2],
              static_cast<int>(main.horizontalAdvance(QStringLiteral("2")) + 18));
    EXPECT_EQ(list.column4widths[3], static_cast<int>(main.horizontalAdvance(TR::TREND()) + 18));
    EXPECT_EQ(list.column4widths[4], 0);
    // No BPM: an empty sort key still keeps its 6 pixels before the label.
    EXPECT_EQ(list.column3widths[2], 6 + list.column4widths[2]);
}

TEST_F(ZuListNormalRowTest, SortKeyFollowsTheOrder) {
    struct Case {
        QString order, year, bpm, expected;
    };
    // By year, the year wins over the BPM, and a missing year falls back to the BPM. A BPM of
    // "0.0" counts as none, which leaves the key empty. With no order the year is ignored and the
    // BPM shown.
    const Case cases[] = {
        {TR::TRbyYear(), QStringLiteral("1999"), QStringLiteral("120.0"), QStringLiteral("1999")},
        {TR::TRbyYear(), {}, QStringLiteral("120.0"), QStringLiteral("120.0")},
        {TR::TRbyYear(), {}, QStringLiteral("0.0"), {}},
        {TR::TRbyPlays(), {}, QStringLiteral("0.0"), QStringLiteral("7 plays")},
        {{}, QStringLiteral("1999"), QStringLiteral("98.5"), QStringLiteral("98.5")},
    };
    for (const Case& c : cases) {
        // Both fields are set for each case because record 4 is reused; a year left from the case
        // before would change the result.
        records.fields[4].year = c.year;
        records.fields[4].bpm = c.bpm;
        EXPECT_EQ(list.normalSortKey(4, c.order), c.expected) << c.order.toStdString();
    }
}

TEST_F(ZuListNormalRowTest, TextColoursFollowSelectionRequestsAndFocus) {
    rows(4);
    host.request = 3;
    list.setSelected(2, true);
    QImage image = paint();
    EXPECT_TRUE(shows(image, titleBox(1), SkinColor::toQColor(0xC0C0C0)));
    EXPECT_TRUE(shows(image, titleBox(3), SkinColor::toQColor(0x00FF00)));
    EXPECT_TRUE(shows(image, titleBox(2), SkinColor::toQColor(0xC0C0C0)));  // unfocused
    // A selected row keeps the normal text colour until the list has focus, so the same row is
    // painted again with focus and only then must show black.
    list.focused = true;
    image = paint();
    EXPECT_TRUE(shows(image, titleBox(2), SkinColor::toQColor(0x000000)));
}

TEST_F(ZuListNormalRowTest, AVideoRowShowsItsSignAtTheEndOfTheTitleColumn) {
    records.fields[1].title = QStringLiteral("Clip");
    records.fields[1].video = true;
    rows(2);
    const QImage image = paint();
    const int y1 = list.topmargin;
    // The box spans the column's right edge, from 7 pixels before it to 5 after it. Moved down by
    // one pitch it covers the same place in row 2, which has no video, so the colour must be
    // absent there.
    const QRect sign(list.columnwidth[1] - 7, y1 - 10, 13, 11);
    EXPECT_TRUE(shows(image, sign, SkinColor::toQColor(0xC0C0C0)));
    EXPECT_FALSE(shows(image, sign.translated(0, list.pitch()), SkinColor::toQColor(0xC0C0C0)));
}

TEST_F(ZuListNormalRowTest, SpecialRowsDrawOneColouredText) {
    list.isPlaylist = true;
    list.addRow(-1, false);
    list.addRow(-3, false, QStringLiteral("note"), QStringLiteral("x"));
    const QImage image = paint();
    EXPECT_EQ(list.column3widths[1], 0);
    EXPECT_TRUE(shows(image, titleBox(1), QColor(255, 0, 0)));
    // This green equals requestsColor, but the request highlight cannot cause it: host.request is
    // still 0 here.
    EXPECT_TRUE(shows(image, titleBox(2), QColor(0, 255, 0)));
}

TEST_F(ZuListNormalRowTest, AScrolledPlaylistDividesThePinnedRow) {
    list.isPlaylist = true;
    rows(40);
    // This first paint sets the row count by which the next one limits ScrollPosition.
    paint();
    list.ScrollPosition = 3;
    const QImage image = paint();
    EXPECT_EQ(image.pixelColor(590, 2), SkinColor::toQColor(0x000000));
    // The first band ends at y = rowHeight, so the gap that holds the divider starts one pixel
    // lower and is rowSpace high. Both tones of the divider must show within it.
    const QRect divider(590, list.rowHeight + 1, 1, list.rowSpace);
    EXPECT_TRUE(shows(image, divider, QColor(0x74, 0x8B, 0x9C)));
    EXPECT_TRUE(shows(image, divider, QColor(0x3A, 0x45, 0x4E)));
}

TEST_F(ZuListNormalRowTest, APaintReadsOnlyTheRowsInView) {
    rows(100);
    paint();
    // Counting starts after one full paint, so reads made only the first time don't enter the
    // comparison.
    records.reads = 0;
    paint();
    const int fewReads = records.reads;
    list.setRows(std::vector<Index>(100000, 5));
    // The rows get the records 1, 2, 3 and so on again, so the rows in view show the same records
    // as in the short list and the two read counts can be compared.
    for (Index r = 1; r <= 100000; ++r) list.listRecords[static_cast<size_t>(r)] = r;
    paint();
    records.reads = 0;
    paint();
    EXPECT_EQ(records.reads, fewReads);
    // Without this check, two paints that read nothing would pass as equal.
    EXPECT_GT(fewReads, 0);
}

}  // namespace
