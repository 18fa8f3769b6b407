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
#include "logging/playlog/ComingUpPage.h"
#include "logging/playlog/CoverExport.h"
#include "logging/playlog/NowPlayingOutputs.h"
#include "logging/playlog/PlayLogHost.h"
#include "platform/Seam.h"

namespace {

struct CoverHost final : PlayLogHostDefaults {
    QImage artwork;
    QImage nowPlayingArtwork() override { return artwork; }
};

// A record whose media file "<id>.mp3" has the picture beside it (none when null), under the
// unique ID `id`.
std::int64_t recordBeside(zuDb& db, const QTemporaryDir& dir, const QString& id,
                          const QImage& picture) {
    const std::int64_t r = db.newRecord();
    const QString media = dir.filePath(id + QStringLiteral(".mp3"));
    QFile file(media);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not audio");
    file.close();
    if (!picture.isNull()) {
        EXPECT_TRUE(picture.save(dir.filePath(id + QStringLiteral(".jpg"))));
    }
    db.filepath(r, 0, media);
    db.UniqueID(r, 0, id);
    return r;
}

class CoverExportTest : public ::testing::Test,
                        protected LoggingTestFolder,
                        protected LoggingTestLibrary {
  protected:
    // A record whose media file has a picture beside it (or none).
    std::int64_t track(int n, QSize picture = {}) {
        QImage image;
        if (picture.isValid()) {
            image = QImage(picture, QImage::Format_RGB32);
            image.fill(Qt::red);
        }
        return recordBeside(*db, dir, QStringLiteral("U%1").arg(n), image);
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
    QCoreApplication::processEvents();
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

// The pages as the play log writes them at each track: the now-playing page, the
// recently-played page and the coming-up page, each naming the track's picture.
struct NamingHost final : PlayLogHostDefaults {
    QImage artwork;
    std::vector<std::int64_t> rows;
    QImage nowPlayingArtwork() override { return artwork; }
    std::vector<std::int64_t> upcomingRecords(int) override { return rows; }
};

class CoverNaming : public ::testing::Test,
                    protected LoggingTestFolder,
                    protected LoggingTestLibrary {
  protected:
    void SetUp() override {
        outputs.templateNowPlaying =
            templateFile("np.html", "<!--Kelvara ArtworkTrueFalse-->|<!--Kelvara ArtworkFile-->");
        outputs.templateRecentlyPlayed = templateFile("rp.html", "<!--Kelvara ArtworkFile 1-->");
        comingUp.templateComingUp = templateFile("cu.html", "<!--Kelvara ArtworkFile 1-->");
    }
    QString templateFile(const char* name, const char* text) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // A record with a picture of its own size beside its media file.
    std::int64_t track(int n) {
        const std::int64_t r =
            recordBeside(*db, dir, QStringLiteral("naming-%1").arg(n), picture(n));
        db->title(r, 0, QStringLiteral("Song %1").arg(n));
        return r;
    }
    static QImage picture(int n) {
        QImage image(20 + n, 20 + n, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }
    // The track goes on air: the outputs are written, and made again as far as a failed
    // picture asks.
    void play(int n, std::int64_t r) {
        host.artwork = picture(n);
        host.rows = {r};
        outputs.recentlyPlayedAdd(r, db->title(r, 0), {}, {});
        outputs.writeNowPlaying(*db, r);
        outputs.writeRecentlyPlayed(*db);
        comingUp.write();
        for (int round = 0; round < 5; ++round) {
            platform::waitForBackgroundWrites();
            QCoreApplication::processEvents();
        }
    }
    // Every page names the track's own picture, on disk, or (`named` false) no picture.
    void expectPages(int n, bool nowPlayingNamed, bool listedNamed) {
        const QSize size = picture(n).size();
        const auto onDisk = [&](const QString& address) {
            return QImageReader(QDir(logs).filePath(address)).size() == size;
        };
        const QString nowPlaying = readLog(QStringLiteral("NowPlaying.html"));
        if (nowPlayingNamed) {
            EXPECT_EQ(nowPlaying, QStringLiteral("true|NowPlaying.jpg"));
            EXPECT_TRUE(onDisk(QStringLiteral("NowPlaying.jpg")));
            EXPECT_TRUE(Logging::coverExport().artworkPathForNotification.endsWith(
                QStringLiteral("/NowPlaying.jpg")));
        } else {
            EXPECT_EQ(nowPlaying, QStringLiteral("false|"));
            EXPECT_EQ(Logging::coverExport().artworkPathForNotification, QString());
        }
        // What the web command server and the title overlay show of the track on air.
        EXPECT_EQ(Logging::nowPlayingPictureIsCurrent(), nowPlayingNamed);
        EXPECT_EQ(
            Logging::coverExport().nowPlayingPictureOf(QStringLiteral("naming-%1").arg(n)),
            nowPlayingNamed ? QDir(logs).filePath(QStringLiteral("NowPlaying.jpg")) : QString());
        for (const char* page : {"RecentlyPlayed.html", "ComingUp.html"}) {
            SCOPED_TRACE(page);
            const QString address = readLog(QLatin1String(page));
            if (!listedNamed) {
                EXPECT_EQ(address, QString());
                continue;
            }
            EXPECT_TRUE(address.startsWith(QStringLiteral("Artwork/cover")))
                << address.toStdString();
            EXPECT_TRUE(onDisk(address)) << address.toStdString();
        }
    }
    int told(const QString& words) { return ui.logLines.filter(words).filter(logs).size(); }

    UiServicesDouble ui;
    NamingHost host;
    ScopedSeam<PlayLogHost> seam{&host};
    NowPlayingOutputs outputs;
    ComingUpPage comingUp;
};

// A picture whose write fails, or whose file is gone or written over, is named by no page
// (the failure told once); the next write that goes through names it again.
TEST_F(CoverNaming, APageNamesOnlyTheTracksPictureOnDisk) {
    const QString artwork = logs + QStringLiteral("/Artwork/");
    const QString nowPlayingJpg = logs + QStringLiteral("/NowPlaying.jpg");
    const auto blockCovers = [&](bool on) {
        for (int n = 1; n <= CoverExport::kNames; ++n) {
            const QString name = artwork + QStringLiteral("cover%1.jpg").arg(n);
            if (on) {
                QFile::remove(name);
                ASSERT_TRUE(QDir().mkpath(name + QStringLiteral("/kept")));
            } else {
                QDir(name).removeRecursively();
            }
        }
    };
    const auto blockNowPlaying = [&](bool on) {
        if (on) {
            QFile::remove(nowPlayingJpg);
            ASSERT_TRUE(QDir().mkpath(nowPlayingJpg + QStringLiteral("/kept")));
        } else {
            QDir(nowPlayingJpg).removeRecursively();
        }
    };
    // The track's cover file, once its pages were written.
    const auto coverOf = [&] {
        return QDir(logs).filePath(readLog(QStringLiteral("ComingUp.html")));
    };
    const struct {
        const char* kind;
        std::function<void(bool)> block;    // on around the first play, off after it
        std::function<void()> between;      // between the first play and the second
        bool nowPlayingNamed, listedNamed;  // at the first play, or the second when between
        bool told;
    } cases[] = {
        {"the covers cannot be written", blockCovers, {}, true, false, true},
        {"NowPlaying.jpg cannot be written", blockNowPlaying, {}, false, true, true},
        {"the cover file is gone", {}, [&] { QFile::remove(coverOf()); }, true, true, false},
        {"the cover file is written over",
         {},
         [&] { EXPECT_TRUE(picture(90).save(coverOf())); },
         true,
         true,
         false},
    };
    const QString failure = QStringLiteral("There was an error saving the cover image (error ");
    const QString savedAgain = QStringLiteral("The cover image is saved again: ");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ++n;
        const std::int64_t r = track(n);
        const int failures = told(failure), returns = told(savedAgain);
        if (c.block) c.block(true);
        play(n, r);
        if (c.between) {
            expectPages(n, true, true);
            c.between();
            play(n, r);
        }
        expectPages(n, c.nowPlayingNamed, c.listedNamed);
        EXPECT_EQ(told(failure) - failures, c.told ? 1 : 0) << ui.logLines.join(u'|').toStdString();

        if (c.block) c.block(false);
        play(n, r);
        expectPages(n, true, true);
        EXPECT_EQ(told(savedAgain) - returns, c.told ? 1 : 0);
    }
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
