// Painting a track list into an image: the row geometry of each layout against the measured
// text height, bands and selection, the pinned-row divider, in-playlist marks, the insert
// line, the detail texts, and that a paint reads only the rows in view.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "FakeRecords.h"
#include "controls/SkinColor.h"
#include "controls/ZuList.h"
#include "core/TR.h"
#include "support/WaitUntil.h"

namespace {

using Index = ZuListModel::Index;
// No colour set in the fixture equals this one, so an exact match means that the pixel was never
// painted.
const QColor kBlank(255, 0, 255);

class ZuListPaintTest : public ::testing::Test {
  protected:
    ZuListPaintTest() {
        list.library = &records;
        list.fontface = QStringLiteral("DejaVu Sans");
        list.fontsize = 12;
        list.backColorLow = 0x101010;
        list.backColorHi = 0x202020;
        list.backColorSpacer = 0x000000;
        list.fontcolor = 0xC0C0C0;
        list.resize(400, 200);
    }
    QImage paint() {
        QImage image(list.size(), QImage::Format_ARGB32);
        image.fill(kBlank);
        QPainter p(&image);
        list.Draw(&p);
        return image;
    }
    // Follows the list's current font size, and measures on the image so that the height agrees
    // with the one Draw works from.
    double textHeight(const QImage& image) const {
        QFont font(list.fontface);
        font.setPointSize(list.fontsize);
        return QFontMetricsF(font, const_cast<QImage*>(&image)).height();
    }
    void rows(Index n) {
        for (Index r = 1; r <= n; ++r) list.addRow(r, false);
    }
    // The y of the first band pixel of a slot counted from 1: slot 1 gives 1, slot 3 gives 2 *
    // pitch + 1. The pixel above it belongs to the gap.
    int bandTop(int slot) const { return (slot - 1) * list.pitch() + 1; }
    // Run of `colour` from x = 0 at y.
    static int runFromLeft(const QImage& image, int y, const QColor& colour) {
        // x ends as the length of the run: 0 if the first pixel already differs, the image width
        // if the whole line matches.
        int x = 0;
        while (x < image.width() && image.pixelColor(x, y) == colour) ++x;
        return x;
    }

    FakeRecords records{100000};
    ZuList list;
};

TEST_F(ZuListPaintTest, GeometryOfEachLayoutFollowsTheTextHeight) {
    struct Case {
        int mode, lineExtra, lines, space;
        bool minimum;
    };
    for (const Case c :
         {Case{0, 0, 1, 2, true}, Case{1, 1, 2, 5, false}, Case{2, 0, 3, 7, false}}) {
        list.mode = c.mode;
        const QImage image = paint();
        const double h = textHeight(image);
        // The height is cut to whole pixels before it is multiplied by the number of lines. With h
        // = 18.6, mode 1 gives trunc(19.6) = 19 and a row height of 2 * 19 + 2 = 40; multiplying
        // first would give 41.
        const int lineSpace = static_cast<int>(std::trunc(h + c.lineExtra));
        const int rowHeight = c.lines * lineSpace + 2;
        EXPECT_EQ(list.lineSpace, lineSpace) << c.mode;
        EXPECT_EQ(list.rowHeight, rowHeight) << c.mode;
        EXPECT_EQ(list.rowSpace, c.space) << c.mode;
        EXPECT_EQ(list.topmargin, static_cast<int>(std::trunc(5 + h / 1.5))) << c.mode;
        EXPECT_EQ(list.columnwidth[1], 192) << c.mode;
        // The last row needs no gap below it, so one rowSpace is added to the 200 pixels before
        // dividing: with a row height of 40 and a space of 5, floor(205 / 45) = 4 rows. The
        // one-line layout instead gives up 2 pixels: with a row height of 20, floor(198 / 22) = 9.
        const double usable = c.minimum ? 200 - 2 : 200 + c.space;
        EXPECT_EQ(list.rowCount, static_cast<int>(std::floor(usable / (rowHeight + c.space))))
            << c.mode;
        // Slots count from 1, so this size leaves index 0 spare and has room for one slot past
        // rowCount.
        EXPECT_GE(static_cast<int>(list.column3widths.size()), list.rowCount + 2);
    }
}

TEST_F(ZuListPaintTest, ANarrowOrLowListStaysBlankAndKeepsItsMetrics) {
    rows(5);
    // A paint at full size first, so there is a measured rowCount that the small sizes must leave
    // as it is.
    paint();
    const int rowCount = list.rowCount;
    for (QSize size : {QSize(19, 200), QSize(400, 19)}) {
        list.resize(size);
        // The insert line is switched on to show that a list this small leaves out the overlays as
        // well as the rows.
        list.lastLitInsertPoint = 1;
        const QImage image = paint();
        for (int y = 0; y < image.height(); ++y) {
            // ASSERT ends the test at the first painted pixel; EXPECT would report thousands of
            // them.
            for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixelColor(x, y), kBlank);
        }
        EXPECT_EQ(list.rowCount, rowCount);
    }
}

TEST_F(ZuListPaintTest, BandsFollowSlotsAndSelectionShowsByFocus) {
    rows(20);
    list.setSelected(2, true);
    QImage image = paint();
    const int x = 395;
    // Odd slots take backColorLow and even ones backColorHi. Slot 2 is left out here because its
    // selection covers the band.
    EXPECT_EQ(image.pixelColor(x, bandTop(1) + 1), SkinColor::toQColor(0x101010));
    EXPECT_EQ(image.pixelColor(x, bandTop(3) + 1), SkinColor::toQColor(0x101010));
    EXPECT_EQ(image.pixelColor(x, bandTop(4) + 1), SkinColor::toQColor(0x202020));
    EXPECT_EQ(image.pixelColor(x, 0), kBlank);  // the canvas between bands
    EXPECT_EQ(image.pixelColor(x, bandTop(3) + list.rowHeight), kBlank);
    // Without focus the selection keeps only the hue of backColorLow, with fixed saturation and
    // value.
    const QColor unfocused =
        SkinColor::toQColor(SkinColor::hsv(SkinColor::hueOf(0x101010), 0.2, 0.3));
    EXPECT_EQ(image.pixelColor(x, bandTop(2) + 1), unfocused);
    EXPECT_EQ(image.pixelColor(x, bandTop(2) - 1), unfocused);  // the whole pitch

    list.focused = true;
    image = paint();
    EXPECT_EQ(image.pixelColor(x, bandTop(2) + 1), SkinColor::toQColor(0xC0C0C0));
    // Row 2 is still selected and the list still has focus, but with drawSelection off the slot
    // falls back to its even band colour.
    list.drawSelection = false;
    image = paint();
    EXPECT_EQ(image.pixelColor(x, bandTop(2) + 1), SkinColor::toQColor(0x202020));
}

TEST_F(ZuListPaintTest, AScrolledPlaylistShowsItsPinnedRowOverADivider) {
    list.isPlaylist = true;
    rows(40);
    // The scroll limit comes from the rowCount of an earlier paint, so the list is painted once
    // before it is scrolled.
    paint();
    list.ScrollPosition = 3;
    const QImage image = paint();
    EXPECT_EQ(list.slotRow(1), 1);
    // Slot 1 stays on row 1, while the others move with the scroll position: slot 2 shows row 2 +
    // 3 = 5, and rows 2 to 4 are out of view.
    EXPECT_EQ(list.slotRow(2), 5);
    EXPECT_EQ(image.pixelColor(395, 2), SkinColor::toQColor(0x000000));  // pinned band
    EXPECT_EQ(image.pixelColor(395, list.rowHeight + 1), QColor(116, 139, 156));
    // 18 pixels are padding, so a greater width means that the label has text.
    EXPECT_GT(list.column4widths[1], 18);  // "NEXT"
}

TEST_F(ZuListPaintTest, ScrollPositionIsLimitedToTheRowsLeft) {
    rows(30);
    paint();  // the limit uses the rows of the paint before
    list.ScrollPosition = 25;
    paint();
    // If 9 rows fit, the limit is 30 - 9 = 21 and the 25 is cut to 21.
    EXPECT_EQ(list.ScrollPosition, 30 - list.rowCount);
    // Now there are fewer rows than fit, so the subtraction would go below zero (3 - 9 = -6); the
    // position and the scroll bar's maximum must stop at 0.
    list.listCount = 3;
    paint();
    EXPECT_EQ(list.ScrollPosition, 0);
    EXPECT_EQ(list.FloatScroll->maximum(), 0);
}

TEST_F(ZuListPaintTest, MarkWidthsFollowTheFontSize) {
    struct Case {
        int fontsize;
        bool selected;
        int width;
    };
    // The mark is one pixel wider at size 20 than at 12, and again at 28; a selected row adds one
    // more. At size 20 that makes 5, or 6 when selected.
    const Case cases[] = {{12, false, 4}, {12, true, 5},  {20, false, 5},
                          {20, true, 6},  {28, false, 6}, {28, true, 7}};
    list.isPlaylist = true;
    rows(5);
    records.marks[1] = 2;  // queued in the playlist: red
    for (const Case& c : cases) {
        list.fontsize = c.fontsize;
        list.setSelected(1, c.selected);
        const QImage image = paint();
        // The count stops at the first pixel that is not the mark's red, so it gives the mark's
        // width whatever band colour follows.
        EXPECT_EQ(runFromLeft(image, bandTop(1) + 2, QColor(238, 0, 0)), c.width)
            << c.fontsize << (c.selected ? " selected" : "");
    }
}

TEST_F(ZuListPaintTest, LibraryListsMarkEveryRecordInThePlaylist) {
    rows(5);
    records.marks[2] = 1;
    records.marks[3] = 2;
    QImage image = paint();
    // In a library list, mark 1 shows in the text colour and mark 2 in red, one pixel wider.
    EXPECT_EQ(runFromLeft(image, bandTop(2) + 2, SkinColor::toQColor(0xC0C0C0)), 3);
    EXPECT_EQ(runFromLeft(image, bandTop(3) + 2, QColor(238, 0, 0)), 4);
    list.focused = true;
    list.setSelected(2, true);
    image = paint();
    // A selected row in a focused list has a band of 0xC0C0C0, in which a mark of the same colour
    // would vanish. The mark switches to the even band colour 0x202020 and grows from 3 to 4
    // pixels.
    EXPECT_EQ(runFromLeft(image, bandTop(2) + 2, SkinColor::toQColor(0x202020)), 4);
}

TEST_F(ZuListPaintTest, AnUnknownModePaintsOnlyTheOverlays) {
    rows(5);
    list.mode = 3;
    // No layout sets the row geometry in this mode, so the test does. The pitch is 15 + 2 = 17,
    // which puts the line for insert point 2 at y = 2 * 17 = 34, two pixels thick.
    list.rowHeight = 15;
    list.rowSpace = 2;
    list.lastLitInsertPoint = 2;
    const QImage image = paint();
    EXPECT_EQ(image.pixelColor(200, 5), kBlank);
    EXPECT_EQ(image.pixelColor(200, 34), SkinColor::toQColor(0xC0C0C0));
    EXPECT_EQ(image.pixelColor(200, 35), SkinColor::toQColor(0xC0C0C0));
}

TEST_F(ZuListPaintTest, DetailsFollowTheSortOrder) {
    struct Case {
        const char* what;
        QString sort;
        FakeRecords::Fields fields;
        QString detail;
    };
    // The defaults, an empty text and -1 seconds, stand for a track without an intro.
    auto f = [](double length, QString intro = {}, double introSeconds = -1) {
        FakeRecords::Fields x;
        x.length = length;
        x.intro = intro;
        x.intro_seconds = introSeconds;
        return x;
    };
    // A native segue replaces the time: the 200 seconds don't appear, and the ending "Fade" is cut
    // to its first letter.
    FakeRecords::Fields native = f(200);
    native.segue = QStringLiteral("native");
    native.ending = QStringLiteral("Fade");
    FakeRecords::Fields bpm = f(225);
    bpm.bpm = QStringLiteral("128.0");
    FakeRecords::Fields noYear = f(225);
    // Times are minutes and two-digit seconds: 725 = 12 * 60 + 5 gives 12:05, and 45 gives 0:45.
    // An intro goes before the time. A sort by BPM or year shows the time when the record lacks
    // that value, so the detail is not left empty.
    const Case cases[] = {
        {"time", {}, f(225), QStringLiteral("3:45")},
        {"short", {}, f(45), QStringLiteral("0:45")},
        {"long", {}, f(725), QStringLiteral("12:05")},
        {"intro", {}, f(225, QStringLiteral(":07"), 7), QStringLiteral(":07/3:45")},
        {"native", {}, native, QStringLiteral("Native/F")},
        {"bpm", TR::TRbyBPM(), bpm, QStringLiteral("128.0")},
        {"no bpm", TR::TRbyBPM(), f(225), QStringLiteral("3:45")},
        {"no year", TR::TRbyYear(), noYear, QStringLiteral("3:45")},
        {"plays", TR::TRbyPlays(), f(225), QStringLiteral("7 plays")},
    };
    for (const Case& c : cases) {
        // The whole entry is replaced, so no field of the case before remains.
        records.fields[9] = c.fields;
        EXPECT_EQ(list.minimumDetail(9, c.sort), c.detail) << c.what;
    }
}

TEST_F(ZuListPaintTest, SpecialRowsReserveNoDetailWidth) {
    list.isPlaylist = true;
    list.addRow(1, false);
    list.addRow(-1, false);
    list.addRow(-3, false);
    list.rowMetaRaw[3] = QStringLiteral("<b>top of hour</b>");  // drawn as it is
    paint();
    // The ordinary row shows that widths are reserved at all; without it the zeros below could
    // also come from a paint that measured nothing.
    EXPECT_GT(list.column3widths[1], 0);
    EXPECT_EQ(list.column3widths[2], 0);
    EXPECT_EQ(list.column3widths[3], 0);
    EXPECT_EQ(list.column4widths[5], 0);  // slots without a row
}

TEST_F(ZuListPaintTest, APaintReadsOnlyTheRowsInView) {
    rows(100);
    paint();
    records.reads = 0;
    paint();
    const int fewReads = records.reads;
    list.setRows(std::vector<Index>(100000, 5));
    // Visible rows hold the same records as in the list of 100, so only the length of the list
    // differs between the two counts.
    for (Index r = 1; r <= 100000; ++r) list.listRecords[static_cast<size_t>(r)] = r;
    paint();
    records.reads = 0;
    paint();
    EXPECT_EQ(records.reads, fewReads);
    EXPECT_GT(fewReads, 0);
}

TEST_F(ZuListPaintTest, APauseInPaintingBringsOneFinalPaintWithFreshColours) {
    rows(5);
    paint();
    EXPECT_EQ(records.freshColourReads, 0);
    // The flag is set once painting has paused, so the test has to wait for it; a paint before
    // that would still use the label colours already known.
    ASSERT_TRUE(waitUntil([&] { return list.trackColorRefresh; }));
    paint();  // the final paint: label colours recomputed, the countdown not restarted
    EXPECT_GT(records.freshColourReads, 0);
    ASSERT_TRUE(waitUntil([&] { return !list.trackColorRefresh; }));
    // If the final paint restarted the countdown, each one would bring another and an idle list
    // would go on repainting.
    EXPECT_FALSE(list.FinalDrawTimer.isActive());
}

TEST_F(ZuListPaintTest, TheBottomFadesToTheThemeColour) {
    rows(20);
    // With the three backgrounds equal, a difference in lightness can't come from odd and even
    // bands.
    list.backColorLow = list.backColorHi = list.backColorSpacer = 0xFFFFFF;
    // grab() renders the widget through its paint event, whereas paint() above calls Draw
    // directly.
    const QImage image = list.grab().toImage();
    const QColor bottom = image.pixelColor(395, image.height() - 1);
    const QColor above = image.pixelColor(395, image.height() - 25);
    EXPECT_LT(bottom.lightness(), above.lightness());
}

}  // namespace
