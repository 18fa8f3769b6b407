// The album-art view: loading a record's artwork (shared by the views), clearing, polling
// for a thumbnail (and dropping one for a record the view has left), the square cut, the
// placeholder detector and the disc it paints in each play state.
#include <gtest/gtest.h>

#include <QPainter>

#include "controls/ZualbumArt.h"
#include "support/WaitUntil.h"

namespace {

// The constructor leaves the pixels uninitialised, so the fill has to run before anything reads
// the image.
QImage filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Stands in for the song files and the thumbnailer. The functions handed to the view capture this
// object, so it has to outlive the view; each test declares the source before its views.
struct ArtSource {
    int reads = 0;
    QImage art = filled(300, 300, QColor(40, 90, 200));
    QImage thumbnail;
    void attach(ZualbumArt& view) {
        // Record 5 becomes /music/5.mp3, while record 99 has no file at all and gives an empty
        // name.
        view.songFile = [](std::int64_t record) {
            return record == 99 ? QString() : QStringLiteral("/music/%1.mp3").arg(record);
        };
        // The count goes up before the file is looked at, so a read that finds no picture, as for
        // record 7, counts too.
        view.artOf = [this](const QString& file) {
            ++reads;
            return file.endsWith(QLatin1String("7.mp3")) ? QImage() : art;
        };
        // The member is read at each call, so a test can set the thumbnail after attaching and the
        // next poll finds it.
        view.thumbnailOf = [this](const QString&) { return thumbnail; };
        view.showArtwork = [] { return true; };
    }
};

struct AlbumArt : testing::Test {
    // The shared artwork outlives the views. Without the reset, a record loaded by an earlier test
    // would be taken from there and the read counts would be too low.
    void SetUp() override { ZualbumArt::resetSharedCache(); }
};

}  // namespace

TEST_F(AlbumArt, LoadsARecordsArtworkOnceAndSharesItWithTheOtherView) {
    ArtSource source;
    ZualbumArt next, playing;
    source.attach(next);
    source.attach(playing);
    next.record = 5;
    next.Update(QImage(), -1);
    EXPECT_EQ(next.recordDisplayed, 5);
    EXPECT_TRUE(next.picAvailable);
    EXPECT_EQ(next.picImage().size(), QSize(300, 300));
    EXPECT_EQ(source.reads, 1);
    // Update sets the percent back to 0 even when the record is already loaded and nothing is
    // read.
    next.percent = 40;
    next.Update(QImage(), -1);
    EXPECT_EQ(source.reads, 1) << "a loaded record is not read again";
    EXPECT_EQ(next.percent, 0);

    playing.record = 5;
    playing.Update(QImage(), -1);
    EXPECT_EQ(source.reads, 1) << "taken from the shared artwork";
    EXPECT_EQ(playing.recordDisplayed, 5);

    // Record -1 clears the view: a 250 x 250 picture replaces the artwork and no poll is started.
    playing.record = -1;
    playing.Update(QImage(), -1);
    EXPECT_EQ(playing.recordDisplayed, -1);
    EXPECT_FALSE(playing.picAvailable);
    EXPECT_EQ(playing.picImage().size(), QSize(250, 250));
    EXPECT_FALSE(playing.thumbnailPollRunning());
    next.record = 5;
    // Makes the view differ from its record again. Otherwise Update would take record 5 as loaded
    // and the emptied shared artwork would go unnoticed.
    next.recordDisplayed = 0;
    next.Update(QImage(), -1);
    EXPECT_EQ(source.reads, 2) << "clearing emptied the shared artwork";
}

TEST_F(AlbumArt, ArtworkWithoutPictureWaitsForTheThumbnail) {
    ArtSource source;
    ZualbumArt view;
    source.attach(view);
    view.record = 7;
    view.Update(QImage(), -1);
    EXPECT_EQ(view.recordDisplayed, -1);
    ASSERT_TRUE(view.thumbnailPollRunning());
    // Called by hand to have one poll at once; the source's thumbnail is still null here.
    view.pollThumbnail();
    EXPECT_TRUE(view.thumbnailPollRunning()) << "nothing yet: it keeps polling";
    source.thumbnail = filled(256, 256, QColor(200, 30, 30));
    // No poll is called by hand this time: the view's own timer has to pick up the thumbnail.
    ASSERT_TRUE(waitUntil([&] { return view.recordDisplayed == 7; }));
    EXPECT_TRUE(view.picAvailable);
    EXPECT_FALSE(view.thumbnailPollRunning());

    // A file without a record's file: no poll.
    view.record = 99;
    view.Update(QImage(), -1);
    EXPECT_FALSE(view.thumbnailPollRunning());
}

TEST_F(AlbumArt, AThumbnailForARecordTheViewHasLeftIsDropped) {
    ArtSource source;
    ZualbumArt view;
    source.attach(view);
    view.record = 7;
    view.Update(QImage(), -1);
    ASSERT_TRUE(view.thumbnailPollRunning());
    view.record = 5;
    view.Update(QImage(), -1);
    // The thumbnail turns up only after the move to record 5, and the poll by hand plays a late
    // tick. The blue pixel checked below shows that the red thumbnail did not replace the artwork.
    source.thumbnail = filled(256, 256, QColor(200, 30, 30));
    view.pollThumbnail();
    EXPECT_EQ(view.recordDisplayed, 5);
    EXPECT_EQ(view.picImage().pixelColor(10, 10), QColor(40, 90, 200));
    EXPECT_FALSE(view.thumbnailPollRunning());
}

TEST_F(AlbumArt, ArtworkIsCutSquareAroundItsMiddle) {
    // The second size is the final one, after any reduction: 1000 x 600 just loses its sides and
    // stays at 600, while 1000 x 1600 ends at 700, below its shorter side of 1000.
    struct Case {
        QSize size;
        QSize cut;
    };
    // Very large artwork keeps its proportions: it is cut first, then reduced.
    const Case cases[] = {{{1000, 600}, {600, 600}},
                          {{600, 1000}, {600, 600}},
                          {{1000, 1600}, {700, 700}},
                          {{300, 5000}, {90, 90}},
                          {{256, 256}, {256, 256}}};
    for (const Case& c : cases) {
        QImage art = filled(c.size.width(), c.size.height(), Qt::blue);
        // A red middle band: the cut keeps it in the middle.
        QPainter(&art).fillRect(QRect(c.size.width() / 2 - 5, c.size.height() / 2 - 5, 10, 10),
                                Qt::red);
        // The temporary painter above ends with its statement, so the image is finished before it
        // is cut.
        const QImage square = ZualbumArt::squareArtwork(art);
        EXPECT_EQ(square.size(), c.cut) << c.size.width() << "x" << c.size.height();
        // In the 300 x 5000 case the 10 pixel mark shrinks to about 3 in a square of 90, so a cut
        // only slightly off the middle misses it.
        EXPECT_EQ(square.pixelColor(square.width() / 2, square.height() / 2).red(), 255);
    }
    // Taller than 5000 pixels: not drawn, a cleared 250 x 250 picture instead.
    const QImage tall = ZualbumArt::drawableArtwork(filled(300, 5001, Qt::blue));
    EXPECT_EQ(tall.size(), QSize(250, 250));
    EXPECT_EQ(tall.pixelColor(125, 125).alpha(), 0);
    // The bound itself is still drawn: 5000 rows keep their size, one more row does not.
    EXPECT_EQ(ZualbumArt::drawableArtwork(filled(300, 5000, Qt::blue)).size(), QSize(300, 5000));
}

TEST_F(AlbumArt, ThePlaceholderDetectorKnowsThePlainGreyPicture) {
    // The thumbnailer's picture: light grey of the expected brightness in most areas.
    QImage placeholder = filled(256, 256, QColor(242, 242, 242));
    // A slightly darker patch over columns 113 to 173 and rows 103 to 150; the detector has to
    // accept the picture with both greys.
    QPainter(&placeholder).fillRect(QRect(113, 103, 61, 48), QColor(235, 235, 235));
    EXPECT_TRUE(ZualbumArt::looksLikeQuickLookMissingArtwork(placeholder));
    EXPECT_FALSE(ZualbumArt::looksLikeQuickLookMissingArtwork(filled(256, 256, Qt::darkGray)));
    // About as bright as the placeholder, but faintly red: its saturation is 10 / 240, about 0.04,
    // where a grey has 0.
    EXPECT_FALSE(
        ZualbumArt::looksLikeQuickLookMissingArtwork(filled(256, 256, QColor(240, 230, 230))));
    // A null image answers black. QColor compares the colour model as well, so this has to be an
    // RGB black.
    EXPECT_EQ(ZualbumArt::getHSVaverageForArea(QImage(), 0, 0, 100, 100), QColor(0, 0, 0));
    // The last area reads up to the last column and row.
    QImage edge = filled(100, 100, Qt::black);
    // The area starting at 99, 99 holds no other pixel of this image, so the brightness gets near
    // 1 only if the last column and row are read.
    edge.setPixelColor(99, 99, Qt::white);
    EXPECT_GT(ZualbumArt::getHSVaverageForArea(edge, 99, 99, 100, 100).valueF(), 0.9);

    ArtSource source;
    source.art = placeholder;
    ZualbumArt view;
    source.attach(view);
    view.record = 3;
    view.Update(QImage(), -1);
    EXPECT_EQ(view.recordDisplayed, 3) << "shown all the same";
    EXPECT_FALSE(view.picAvailable);
}

TEST_F(AlbumArt, TheDiscInEachPlayState) {
    ArtSource source;
    source.art = filled(300, 300, QColor(0, 200, 0));
    ZualbumArt view;
    source.attach(view);
    view.resize(100, 100);
    // A grab has the screen's pixel ratio, 200 x 200 at a ratio of 2. Scaling it back keeps the
    // coordinates below valid on every screen.
    const auto look = [&] { return view.grab().toImage().scaled(100, 100); };
    EXPECT_EQ(qAlpha(look().pixel(50, 50)), 0) << "nothing while empty";
    view.record = 4;
    view.Update(QImage(), -1);
    QImage disc = look();
    EXPECT_EQ(qAlpha(disc.pixel(1, 1)), 0) << "nothing outside the disc";
    EXPECT_GT(qGreen(disc.pixel(50, 50)), 150) << "the artwork in the middle";
    view.status = ZualbumArt::Stopped;
    disc = look();
    // This point lies 42 pixels above the centre, inside the ring band and clear of the artwork.
    EXPECT_GT(qRed(disc.pixel(50, 8)), 200) << "red band when stopped";
    EXPECT_GT(qGreen(disc.pixel(50, 50)), 150) << "the artwork stays on top";
    view.status = ZualbumArt::PastSegue;
    // Strong red and strong green together make a yellowish band.
    EXPECT_GT(qRed(look().pixel(50, 8)), 200);
    EXPECT_GT(qGreen(look().pixel(50, 8)), 150);

    // A new percent draws from the pictures built before.
    view.status = ZualbumArt::Playing;
    // The first paint in a new state may build its pictures, so it is done before the count is
    // taken.
    look();
    const int built = view.rebuildCount();
    view.percent = 50;
    look();
    EXPECT_EQ(view.rebuildCount(), built);

    // Artwork hidden: only the ring band is drawn.
    view.showArtwork = [] { return false; };
    disc = look();
    EXPECT_EQ(qAlpha(disc.pixel(50, 50)), 0);
    EXPECT_GT(qAlpha(disc.pixel(50, 6)), 0);
}
