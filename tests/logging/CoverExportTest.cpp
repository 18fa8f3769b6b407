// The cover export: forty names handed out in turn, a reused name dropping its holder, the
// track on air also written as NowPlaying.jpg, wide pictures stretched to 600 x 600, and the
// store badge link.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include "LoggingTestFolder.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/CoverExport.h"
#include "logging/playlog/PlayLogHost.h"
#include "platform/Seam.h"

namespace {

struct CoverHost final : PlayLogHostDefaults {
    QImage artwork;
    QImage nowPlayingArtwork() override { return artwork; }
};

class CoverExportTest : public ::testing::Test,
                        protected LoggingTestFolder,
                        protected LoggingTestLibrary {
  protected:
    // A record whose media file has a picture beside it (or none).
    std::int64_t track(int n, QSize picture = {}) {
        const std::int64_t r = db->newRecord();
        const QString media = dir.filePath(QStringLiteral("t%1.mp3").arg(n));
        QFile file(media);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not audio");
        file.close();
        if (picture.isValid()) {
            QImage image(picture, QImage::Format_RGB32);
            image.fill(Qt::red);
            EXPECT_TRUE(image.save(dir.filePath(QStringLiteral("t%1.jpg").arg(n))));
        }
        db->filepath(r, 0, media);
        db->UniqueID(r, 0, QStringLiteral("U%1").arg(n));
        return r;
    }
    QSize sizeOf(const QString& path) {
        platform::waitForBackgroundWrites();
        return QImageReader(path).size();
    }

    UiServicesDouble ui;
    CoverHost host;
    ScopedSeam<PlayLogHost> seam{&host};
    CoverExport covers;
};

TEST_F(CoverExportTest, NamesAreHandedOutInTurnAndAReusedNameDropsItsHolder) {
    const std::int64_t first = track(0, {300, 300});
    EXPECT_EQ(covers.saveCover(*db, first, false), QStringLiteral("cover1.jpg"));
    platform::waitForBackgroundWrites();
    EXPECT_TRUE(QFileInfo::exists(logs + QStringLiteral("/Artwork/cover1.jpg")));
    EXPECT_EQ(covers.saveCover(*db, first, false), QStringLiteral("cover1.jpg"));

    const std::int64_t bare = track(99);  // no picture: the number is given back
    EXPECT_EQ(covers.saveCover(*db, bare, false), QString());
    for (int n = 1; n < CoverExport::kNames; ++n)
        EXPECT_EQ(covers.saveCover(*db, track(n, {10, 10}), false),
                  QStringLiteral("cover%1.jpg").arg(n + 1));
    const std::int64_t fortyFirst = track(41, {10, 10});
    EXPECT_EQ(covers.saveCover(*db, fortyFirst, false), QStringLiteral("cover1.jpg"));
    EXPECT_FALSE(covers.names().contains(QStringLiteral("U0")));
    EXPECT_EQ(covers.saveCover(*db, first, false), QStringLiteral("cover2.jpg"));
    EXPECT_EQ(covers.saveCover(*db, 0, false), QString());
}

TEST_F(CoverExportTest, TheTrackOnAirIsWrittenAsNowPlayingAndWidePicturesAreStretched) {
    host.artwork = QImage(1200, 800, QImage::Format_RGB32);
    host.artwork.fill(Qt::blue);
    const std::int64_t r = track(1);
    EXPECT_EQ(covers.saveCover(*db, r, true), QStringLiteral("cover1.jpg"));
    EXPECT_EQ(sizeOf(logs + QStringLiteral("/NowPlaying.jpg")), QSize(600, 600));
    EXPECT_TRUE(covers.artworkPathForNotification.endsWith(QStringLiteral("NowPlaying.jpg")));

    host.artwork = QImage(500, 2000, QImage::Format_RGB32);
    host.artwork.fill(Qt::green);
    EXPECT_EQ(covers.saveCover(*db, track(2), true), QStringLiteral("cover2.jpg"));
    EXPECT_EQ(sizeOf(logs + QStringLiteral("/NowPlaying.jpg")), QSize(500, 2000));

    host.artwork = QImage();  // nothing shown: a blank picture, the number given back
    EXPECT_EQ(covers.saveCover(*db, track(3), true), QString());
    EXPECT_EQ(sizeOf(logs + QStringLiteral("/NowPlaying.jpg")), QSize(5, 5));
    host.artwork = QImage(20, 20, QImage::Format_RGB32);
    EXPECT_EQ(covers.saveCover(*db, track(4), true), QStringLiteral("cover3.jpg"));
}

// Each track takes the next cover name: a disk that refuses them is told once, not at every
// track, and the first cover written after it says so, once.
TEST_F(CoverExportTest, CoversThatCannotBeWrittenAreToldOnceWhateverTheirNameAndTheirReturnOnce) {
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(QDir().mkpath(logs + QStringLiteral("/Artwork/cover%1.jpg/kept").arg(n)));
    const auto told = [&](const QString& words) {
        platform::waitForBackgroundWrites();
        QCoreApplication::processEvents();
        return ui.logLines.filter(words).filter(logs).size();
    };
    const QString failure = QStringLiteral("There was an error saving the cover image (error ");
    const QString savedAgain = QStringLiteral("The cover image is saved again: ");
    for (int n = 1; n <= 3; ++n) covers.saveCover(*db, track(n, {10, 10}), false);
    EXPECT_EQ(told(failure), 1) << ui.logLines.join(u'|').toStdString();
    EXPECT_EQ(told(savedAgain), 0);

    for (int n = 4; n <= 5; ++n) covers.saveCover(*db, track(n, {10, 10}), false);
    EXPECT_EQ(told(failure), 1);
    EXPECT_EQ(ui.logLines.filter(savedAgain).filter(logs).join(u'|').toStdString(),
              (savedAgain + logs + QStringLiteral("/Artwork/cover4.jpg")).toStdString());
    EXPECT_TRUE(QFileInfo::exists(logs + QStringLiteral("/Artwork/cover5.jpg")));
}

TEST(CoverStoreLink, ArtistAndAlbumAreCutAtTheAmpersandAndLoseTheirSpaces) {
    EXPECT_TRUE(
        Logging::iTunesLinkShareAd(QStringLiteral("Anna & the Owls"), QStringLiteral("Night Songs"))
            .contains(QStringLiteral("?path=Anna/NightSongs&at=7qz2Rk\"")));
    EXPECT_TRUE(Logging::iTunesLinkShareAd(QStringLiteral("Solo"), QString())
                    .contains(QStringLiteral("?path=Solo&at=")));
    EXPECT_TRUE(Logging::iTunesLinkShareAd(QStringLiteral("Solo"), QStringLiteral(" "))
                    .contains(QStringLiteral("?path=Solo/&at=")));
}

}  // namespace
