// A music library's exported XML imported into the library: real media files made by
// ffmpeg, named by locations with "localhost" and without, percent escapes and non-ASCII
// names; tracks the rules pass over, a stream, a missing file; the import again (nothing
// doubled), a damaged file refused with a message, no file at all, and Cancel.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>
#include <stdexcept>

#include "../library/LibrarySearchTestDb.h"
#include "MusicLibraryFixture.h"
#include "controls/QuestionBox.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "import/FolderImportRun.h"
#include "import/ImportState.h"
#include "import/MusicLibraryImportRun.h"
#include "import/XMLEnableDialog.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "platform/Seam.h"
#include "support/ReportedErrors.h"
#include "support/ScopedTimeZone.h"
#include "support/WaitUntil.h"
#include "tools/ProductSite.h"

namespace {

using autoimport::MusicLibraryImportRun;

struct MusicImportProgressDouble : autoimport::ImportProgress {
    void showme() override {
        if (failOnceShown) {
            failOnceShown = false;
            throw std::runtime_error("the progress window went");
        }
        shown = true;
        ++shows;
    }
    void hideme() override { shown = false; }
    void updateProgressTask(const QString& task) override { tasks << task; }
    void updateProgressDetails(const QString&, const QString&) override {}
    void updateProgressMax(int m) override { maximum = m; }
    void updateProgress(int v) override { values << v; }
    bool cancelPressed() override { return cancel; }
    bool shown = false, cancel = false, failOnceShown = false;
    int shows = 0, maximum = -1;
    QStringList tasks;
    QList<int> values;
};

struct MusicImportHostDouble : autoimport::ImportRunHost {
    autoimport::ImportProgress& progress() override { return bar; }
    void alert(const QString& m) override { alerts << m; }
    void showReport(const QString& t) override { report = t; }
    void hideReport() override { report.clear(); }
    MusicImportProgressDouble bar;
    QStringList alerts;
    QString report;
};

const QDateTime kAdded = QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC);

class MusicLibraryImport : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) GTEST_SKIP() << "no ffmpeg";
        QDir(dir_.path()).mkpath("Data/Library");
        encodedecode::setLibpath(dir_.path() + "/Data/Library");
        media_ = dir_.path() + "/Media";
        QDir(media_).mkpath("Jazz Club");
        ASSERT_TRUE(mlTone(media_ + "/Jazz Club/Blue & Green 100%.mp3", 1.0));
        ASSERT_TRUE(mlTone(media_ + "/Učitel.flac", 0.5));
        ASSERT_TRUE(mlTone(media_ + "/Lecture.m4b.mp3", 0.5));
        xml_ = dir_.path() + "/Music Library.xml";
        qputenv("KELVARA_MUSIC_LIBRARY_XML", xml_.toUtf8());
        iTunesLibrary::resetState();
        iTunesLibrary::setiTunesLastImportDate(std::nullopt);
        autoimport::Import() = autoimport::ImportChoices{};
        autoimport::Import().ImportCategories = "New";
        autoimport::useGenreTags(true);
        autoimport::setUserFilteredExts({});
    }
    void TearDown() override {
        qunsetenv("KELVARA_MUSIC_LIBRARY_XML");
        encodedecode::setLibpath({});
        iTunesLibrary::resetState();
        autoimport::resetOptionCache();
    }

    QString path(const QString& name) const { return media_ + '/' + name; }

    std::vector<std::vector<MusicLibKey>> library() const {
        return {
            {mlText("Name", "Blue & Green"), mlText("Artist", "Trio"), mlText("Album", "Live"),
             mlText("Genre", "Jazz"), mlNumber("Year", 1999), mlNumber("BPM", 120),
             mlNumber("Play Count", 7), mlNumber("Rating", 50), mlNumber("Total Time", 200500),
             mlNumber("Volume Adjustment", -100), mlDate("Date Added", kAdded),
             mlText("Kind", "MPEG audio file"),
             mlText("Location", mlLocation(path("Jazz Club/Blue & Green 100%.mp3"), true))},
            {mlText("Name", "Učitel"), mlText("Genre", "Rock/New"), mlText("Comments", "take 2"),
             mlNumber("Stop Time", 30250), mlNumber("Total Time", 60000),
             mlNumber("Start Time", 1500), mlDate("Date Added", kAdded.addDays(1)),
             mlText("Location", mlLocation(path("Učitel.flac"), false))},
            {mlText("Name", "Gone"), mlDate("Date Added", kAdded),
             mlText("Location", mlLocation(path("Gone Away.mp3"), true))},
            {mlText("Name", "Live Stream"), mlText("Location", "http://radio.example.com/live")},
            {mlText("Name", "Episode"), mlFlag("Podcast"),
             mlText("Location", mlLocation(path("Učitel.flac"), true))},
            {mlText("Name", "Film"), mlFlag("Movie"), mlText("Location", "http://example.com/f")},
            {mlText("Name", "Game"), mlText("Kind", "Mobile App"),
             mlText("Location", "http://example.com/g")},
            {mlText("Name", "Video"), mlFlag("Music Video"), mlFlag("Protected"),
             mlText("Location", "http://example.com/v")},
            {mlText("Name", "Book"), mlText("Genre", "audiobooks"),
             mlText("Location", mlLocation(path("Lecture.m4b.mp3"), true))},
            {mlText("Name", "No Location")},
        };
    }

    MusicLibraryImportRun::Result importNow(MusicLibraryImportRun& run) {
        MusicLibraryImportRun::Result result;
        bool done = false;
        run.importNewTracks([&](const MusicLibraryImportRun::Result& r) {
            result = r;
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
        return result;
    }

    std::int64_t recordOf(const QString& name) const {
        return db_.FindRecordByPath(encodedecode::ClassicPath(QFileInfo(path(name))));
    }

    MusicLibSettings settings_;
    QTemporaryDir dir_;
    QString media_, xml_;
    TestDb db_;
    MusicImportHostDouble host_;
};

TEST_F(MusicLibraryImport, TheNewTracksBecomeRecordsAndASecondImportAddsNothing) {
    ASSERT_TRUE(mlWrite(xml_, mlLibraryXml(library())));
    MusicLibraryImportRun run(db_, host_);
    const MusicLibraryImportRun::Result result = importNow(run);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.added, 3);  // two files and the stream
    EXPECT_EQ(db_.trackCount(), 3);
    EXPECT_FALSE(host_.bar.shown);
    EXPECT_EQ(host_.bar.tasks.first(), TR::TRScanningiTunes_ell());
    EXPECT_TRUE(host_.bar.tasks.contains(TR::TRSavingLibrary_ell()));

    // "localhost", "&", "%" and a blank, all decoded from the location.
    const auto blue = recordOf("Jazz Club/Blue & Green 100%.mp3");
    ASSERT_GT(blue, 0);
    EXPECT_EQ(db_.title(blue, 0), "Blue & Green");
    EXPECT_EQ(db_.artist(blue, 0), "Trio");
    EXPECT_EQ(db_.album(blue, 0), "Live");
    EXPECT_EQ(db_.year(blue, 0), "1999");
    EXPECT_EQ(db_.playcount(blue, 0), "7");
    EXPECT_EQ(db_.popularity(blue, 0), "3");
    EXPECT_EQ(db_.categories(blue, 0), "Jazz/New");
    EXPECT_EQ(db_.segueTime(blue, 0), "03:20.50");
    EXPECT_EQ(db_.volumeLevelRaw(blue, 0), 95);  // 255 - 100 on the listening curve
    EXPECT_FALSE(db_.UniqueID(blue, 0).isEmpty());
    EXPECT_GT(db_.fileID(blue, 0), 0u);

    // No host, and a name whose letters are percent-escaped UTF-8.
    const auto ucitel = recordOf("Učitel.flac");
    ASSERT_GT(ucitel, 0);
    EXPECT_EQ(db_.title(ucitel, 0), "Učitel");
    EXPECT_EQ(db_.categories(ucitel, 0), "Rock/New");  // the genre holds the category
    EXPECT_EQ(db_.segueTime(ucitel, 0), "00:30.25");   // the stop time wins
    EXPECT_EQ(db_.cueinTime(ucitel, 0), "00:01.50");
    EXPECT_EQ(db_.notes(ucitel, 0), "take 2");

    const auto stream = db_.FindRecordByPath("http://radio.example.com/live");
    ASSERT_GT(stream, 0);
    EXPECT_EQ(db_.segueTime(stream, 0), "native");
    EXPECT_EQ(db_.categories(stream, 0), "New");
    QStringList categories;
    for (std::int64_t n = 1; n <= db_.catListCount(); ++n) categories << db_.catList(n);
    for (const char* name : {"Jazz", "Rock", "New"}) EXPECT_TRUE(categories.contains(name)) << name;

    // The missing file is reported and passed over.
    EXPECT_TRUE(host_.report.contains(TR::TRTheseFilesCouldNotBeFoundOrImported_col()));
    EXPECT_TRUE(host_.report.contains("    Gone Away.mp3"));
    EXPECT_TRUE(host_.report.contains(media_ + '/'));

    // The mark is the library file's time, to the second.
    const std::optional<QDateTime> mark = iTunesLibrary::iTunesLastImportDate();
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->toSecsSinceEpoch(), QFileInfo(xml_).lastModified().toSecsSinceEpoch());

    // Again, with the mark forgotten so that the date rule cannot hide a duplicate.
    iTunesLibrary::setiTunesLastImportDate(std::nullopt);
    const MusicLibraryImportRun::Result again = importNow(run);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(db_.trackCount(), 3);
    EXPECT_FALSE(iTunesLibrary::iTunesLastImportDate().has_value());  // nothing added
}

// A track's Date Added (a moment in UTC in the file) becomes its record's ID as the local
// clock showed that moment, so that the library's playlists give it as its local time: 09:30
// UTC on 1 March is 10:30 in Amsterdam.
TEST_F(MusicLibraryImport, TheDateAddedBecomesTheIDAtItsLocalTime) {
    ScopedTimeZone zone("Europe/Amsterdam");
    ASSERT_TRUE(mlWrite(xml_, mlLibraryXml(library())));
    MusicLibraryImportRun run(db_, host_);
    importNow(run);
    const auto blue = recordOf("Jazz Club/Blue & Green 100%.mp3");
    ASSERT_GT(blue, 0);
    const QString seconds = db_.UniqueID(blue, 0).section(u'-', 0, 0);
    const QDateTime local(QDate(2024, 3, 1), QTime(10, 30), Qt::UTC);
    EXPECT_EQ(seconds.toStdString(),
              QString::number(QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC).secsTo(local))
                  .toStdString());
}

TEST_F(MusicLibraryImport, TracksAddedBeforeTheMarkArePassedOver) {
    ASSERT_TRUE(mlWrite(xml_, mlLibraryXml(library())));
    // The first track was added at the mark itself, the second a day later: only tracks
    // added before it are old.
    iTunesLibrary::setiTunesLastImportDate(kAdded.addSecs(1));
    MusicLibraryImportRun run(db_, host_);
    const MusicLibraryImportRun::Result result = importNow(run);
    EXPECT_GT(recordOf("Učitel.flac"), 0);
    EXPECT_LE(recordOf("Jazz Club/Blue & Green 100%.mp3"), 0);
    EXPECT_FALSE(host_.report.contains("Gone Away.mp3"));  // old: not looked at
    EXPECT_EQ(result.added, 2);                            // with the stream (no date)
}

TEST_F(MusicLibraryImport, ADamagedLibraryFileIsRefusedWithAMessageAndKept) {
    const QByteArray damaged = mlLibraryXml(library()).left(900);
    ASSERT_TRUE(mlWrite(xml_, damaged));
    MusicLibraryImportRun run(db_, host_);
    run.setRetryMs(0);
    const MusicLibraryImportRun::Result result = importNow(run);
    EXPECT_TRUE(result.notLoaded);
    EXPECT_TRUE(result.suppressDialogs);
    EXPECT_EQ(db_.trackCount(), 0);
    ASSERT_EQ(host_.alerts.size(), 1);
    // The message is the text and the reader's own words; the parser's detail goes to stderr.
    EXPECT_EQ(host_.alerts[0], TR::TRThereWasAProblemOpeningTheiTunesLibraryFile_() + ' ' +
                                   iTunesLibrary::kCorruptXml);
    EXPECT_FALSE(host_.bar.shown);
    // The other program's file is left as it was.
    QFile kept(xml_);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    EXPECT_FALSE(iTunesLibrary::iTunesLastImportDate().has_value());
}

// An error as the import begins ends it as a failure, and the next import runs: left
// standing, the run would turn every later import away without a word.
TEST_F(MusicLibraryImport, AnImportThatAnErrorStopsAsItBeginsLetsTheNextOneRun) {
    ASSERT_TRUE(mlWrite(xml_, mlLibraryXml(library())));
    ReportedErrors errors;
    host_.bar.failOnceShown = true;
    MusicLibraryImportRun run(db_, host_);
    const MusicLibraryImportRun::Result stopped = importNow(run);
    EXPECT_TRUE(stopped.failed);
    EXPECT_FALSE(run.running());
    EXPECT_TRUE(
        errors.shown().join(u'\n').contains(QStringLiteral("iTunesLibrary.importNewTracks")))
        << errors.lines.join(u'\n').toStdString();

    const MusicLibraryImportRun::Result next = importNow(run);
    EXPECT_FALSE(next.failed);
    EXPECT_GT(next.added, 0);
    EXPECT_EQ(db_.trackCount(), next.added);
}

// No library file: the sharing dialog asks for one until OK is pressed ("More Help..." opens
// the help page and shows it again), then the file is looked for once more.
TEST_F(MusicLibraryImport, NoLibraryFileAsksForOneAndLooksAgain) {
    struct Showing {
        QString title, message, steps, yes, no;
        QMessageBox::Icon icon;
    };
    QList<Showing> showings;
    autoimport::setSharingAnswerForTesting([&](QuestionBox& box) {
        showings.append({box.windowTitle(), box.text(), box.informativeText(), box.yes()->text(),
                         box.no()->text(), box.icon()});
        return showings.size() == 2;  // "More Help..." first, then OK
    });
    QList<QUrl> pages;
    productsite::setPageOpenerForTesting([&](const QUrl& page) { pages << page; });
    qputenv("KELVARA_MUSIC_LIBRARY_XML", (dir_.path() + "/none.xml").toUtf8());
    MusicLibraryImportRun run(db_, host_);
    const MusicLibraryImportRun::Result result = importNow(run);
    autoimport::setSharingAnswerForTesting(nullptr);
    productsite::setPageOpenerForTesting(nullptr);
    EXPECT_TRUE(result.notLoaded);
    ASSERT_EQ(showings.size(), 2);
    for (const Showing& showing : showings) {
        EXPECT_EQ(showing.title, "Share iTunes Library");
        EXPECT_EQ(showing.message, "Please allow iTunes to share its library.");
        EXPECT_EQ(showing.steps, QStringLiteral("➊ Open iTunes Preferences\r➋ Click the Advanced "
                                                "tab\r➌ Check the ‘Share iTunes Library XML...’ "
                                                "checkbox\r➍ Close the iTunes Preferences window"));
        EXPECT_EQ(showing.yes, "OK");
        EXPECT_EQ(showing.no, "More Help...");
        EXPECT_EQ(showing.icon, QMessageBox::Critical);
    }
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0], productsite::page("/faq-library-xml"));
    EXPECT_TRUE(host_.alerts.isEmpty());
    EXPECT_EQ(host_.bar.shows, 2);  // shown again for the second look
}

TEST_F(MusicLibraryImport, CancelAtTheFirstTrackAddsNothingAndKeepsTheMark) {
    ASSERT_TRUE(mlWrite(xml_, mlLibraryXml(library())));
    host_.bar.cancel = true;
    MusicLibraryImportRun run(db_, host_);
    const MusicLibraryImportRun::Result result = importNow(run);
    EXPECT_TRUE(result.canceled);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(host_.bar.values, QList<int>{0});
    EXPECT_EQ(host_.bar.maximum, 9);
    EXPECT_FALSE(iTunesLibrary::iTunesLastImportDate().has_value());
}

}  // namespace
