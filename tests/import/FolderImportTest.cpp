// A folder of real media files imported into the library: tagged MP3 and FLAC tones made by
// ffmpeg, WAV tones, a text file, a broken file, an empty file, a hidden file, a link loop
// and two albums with a track of the same name. The records, their categories and lengths,
// the report of the files that could not be imported, a second run that adds nothing,
// Cancel, a request made while a run is going, and one made behind a run that an error stops.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "drops/DropsTestMedia.h"
#include "import/FolderImportRun.h"
#include "import/ImportState.h"
#include "import/NewTrackRecord.h"
#include "library/LibrarySearchTestDb.h"
#include "support/ReportedErrors.h"
#include "support/WaitUntil.h"

namespace {

using autoimport::FolderImportRun;
using autoimport::ImportRequest;

struct ImportProgressDouble : autoimport::ImportProgress {
    void showme() override {
        shown = true;
        canceled = cancelOnShow;
    }
    void hideme() override { shown = false; }
    void updateProgressTask(const QString& task) override { tasks << task; }
    void updateProgressDetails(const QString&, const QString& d2) override {
        if (!d2.isEmpty()) lastDetail = d2;
    }
    void updateProgressMax(int m) override {
        // The files are counted: an error here is one inside the run, on the main thread.
        if (m > 0 && failOnceCounted) {
            failOnceCounted = false;
            throw std::runtime_error("the progress window went");
        }
        maximum = m;
    }
    void updateProgress(int) override {}
    bool cancelPressed() override { return canceled; }
    bool shown = false, canceled = false, cancelOnShow = false, failOnceCounted = false;
    int maximum = -1;
    QStringList tasks;
    QString lastDetail;
};

struct ImportHostDouble : autoimport::ImportRunHost {
    autoimport::ImportProgress& progress() override { return bar; }
    void alert(const QString& m) override { alerts << m; }
    void showReport(const QString& t) override { report = t; }
    void hideReport() override { report.clear(); }
    ImportProgressDouble bar;
    QStringList alerts;
    QString report;
};

void writeText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An encoded tone with its tags, as ffmpeg writes them.
bool writeTaggedTone(const QString& path, double seconds, const QStringList& tags) {
    QStringList args = {"-v",
                        "error",
                        "-y",
                        "-f",
                        "lavfi",
                        "-i",
                        QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)};
    for (const QString& tag : tags) args << "-metadata" << tag;
    args << path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

ImportRequest importRequest(const QStringList& items, const QString& category = {},
                            bool suppressDialogs = false, bool listImport = false) {
    ImportRequest request;
    request.items = items;
    request.category = category;
    request.suppressDialogs = suppressDialogs;
    request.listImport = listImport;
    return request;
}

class FolderImport : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) GTEST_SKIP() << "no ffmpeg";
        autoimport::setUserFilteredExts({"jpg"});
        QDir(dir_.path()).mkpath("Data/Library");
        encodedecode::setLibpath(dir_.path() + "/Data/Library");
        root_ = dir_.path() + "/Music";
        QDir(root_).mkpath("Rock/Pop");
        QDir(root_).mkpath("Jazz");
        QDir(root_).mkpath(".hidden");
        ASSERT_TRUE(writeTaggedTone(root_ + "/Rock/Pop/01 Intro.mp3", 1.0,
                                    {"title=Učitel", "artist=Band", "genre=Pop"}));
        ASSERT_TRUE(writeTaggedTone(root_ + "/Jazz/01 Intro.flac", 2.0,
                                    {"title=Blue", "artist=Trio", "genre=Jazz"}));
        // The same name in another album is another file.
        ASSERT_TRUE(writeDropsTone(root_ + "/Jazz/02 Tone.wav", 1.5));
        ASSERT_TRUE(writeDropsTone(root_ + "/Rock/02 Tone.wav", 0.5));
        writeText(root_ + "/Rock/notes.txt", "liner notes");
        writeText(root_ + "/Rock/README", "not media at all\n");
        writeText(root_ + "/Rock/Read Me First", "a document by its type code\n");
        encodedecode::MacType(QFileInfo(root_ + "/Rock/Read Me First"), QStringLiteral("TEXT"));
        writeText(root_ + "/Rock/cover.jpg", "skipped by the operator's list");
        writeText(root_ + "/Rock/broken.mp3", QByteArray(4000, '\x5a'));
        writeText(root_ + "/Jazz/empty.wav", {});
        ASSERT_TRUE(writeDropsTone(root_ + "/.hidden/secret.wav", 0.5));
        ASSERT_TRUE(writeDropsTone(root_ + "/Jazz/.dot.wav", 0.5));
        ASSERT_TRUE(QFile::link(root_, root_ + "/Rock/Pop/loop"));
    }
    void TearDown() override {
        encodedecode::setLibpath({});
        autoimport::resetOptionCache();
    }

    FolderImportRun::Result importNow(FolderImportRun& run, ImportRequest request) {
        FolderImportRun::Result result;
        bool done = false;
        run.AutoImport(std::move(request), [&](const FolderImportRun::Result& r) {
            result = r;
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
        return result;
    }

    QString titleOf(const QString& posix) {
        const auto r = db_.FindRecordByPath(encodedecode::ClassicPath(QFileInfo(posix)));
        return r > 0 ? db_.title(r, 0) : QString("(none)");
    }

    QTemporaryDir dir_;
    QString root_;
    TestDb db_;
    ImportHostDouble host_;
};

TEST_F(FolderImport, RecordsReportAndASecondRunThatAddsNothing) {
    FolderImportRun run(db_, host_);
    const FolderImportRun::Result result =
        importNow(run, importRequest({root_}, autoimport::kSameAsFolder));
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.added, 4);
    EXPECT_EQ(db_.trackCount(), 4);
    EXPECT_EQ(host_.alerts,
              QStringList{TR::TR_X_newFilesWereAddedToTheLibrary_().replace("%@", "4")});
    EXPECT_FALSE(host_.bar.shown);

    const auto pop = db_.FindRecordByPath(
        encodedecode::ClassicPath(QFileInfo(root_ + "/Rock/Pop/01 Intro.mp3")));
    ASSERT_GT(pop, 0);
    EXPECT_EQ(db_.title(pop, 0), "Učitel");  // a "U" before "č" is no header to strip
    EXPECT_EQ(db_.artist(pop, 0), "Band");
    EXPECT_EQ(db_.categories(pop, 0), "Pop");  // the genre, and the folder already is it
    const auto jazz =
        db_.FindRecordByPath(encodedecode::ClassicPath(QFileInfo(root_ + "/Jazz/01 Intro.flac")));
    ASSERT_GT(jazz, 0);
    EXPECT_EQ(db_.categories(jazz, 0), "Jazz");
    EXPECT_TRUE(db_.segueTime(jazz, 0).startsWith("00:02."));
    const auto tone =
        db_.FindRecordByPath(encodedecode::ClassicPath(QFileInfo(root_ + "/Rock/02 Tone.wav")));
    ASSERT_GT(tone, 0);
    EXPECT_EQ(db_.categories(tone, 0), "Rock");
    EXPECT_EQ(titleOf(root_ + "/Jazz/02 Tone.wav") == "(none)", false);
    // Hidden files and folders, documents and links are not imported.
    EXPECT_EQ(titleOf(root_ + "/.hidden/secret.wav"), "(none)");
    EXPECT_EQ(titleOf(root_ + "/Jazz/.dot.wav"), "(none)");

    // The broken and the empty file are reported, and so is a file of no media extension
    // that the probe cannot measure; the text files skipped by extension or type code are not.
    EXPECT_TRUE(host_.report.contains(
        TR::TRTheseFilesCouldNotBeImportedBecauseTheyAreTheWrongTypeOrCorrupt_col()));
    EXPECT_TRUE(host_.report.contains("    broken.mp3"));
    EXPECT_TRUE(host_.report.contains("    empty.wav"));
    EXPECT_TRUE(host_.report.contains("\r" + root_ + "/Rock/\r"));
    EXPECT_FALSE(host_.report.contains("notes.txt"));
    EXPECT_TRUE(host_.report.contains("    README"));
    EXPECT_FALSE(host_.report.contains("Read Me First"));
    EXPECT_FALSE(host_.report.contains("cover.jpg"));

    const FolderImportRun::Result again = importNow(run, importRequest({root_}));
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(db_.trackCount(), 4);
    EXPECT_EQ(host_.alerts.last(), TR::TRThereWasNothingNewToImport_());
}

// Media packages are one record each, never walked into, and a category that a genre
// already holds in another letter case is not added a second time.
TEST_F(FolderImport, MediaPackagesAreOneRecordEachAndTheCategoryIgnoresCase) {
    const QString album = dir_.path() + "/Shows/The Artist/The Album";
    const QString show = album + "/01 Song.movpkg";
    QDir().mkpath(show + "/s1");
    writeText(show + "/boot.xml",
              "<Streams><Stream ID=\"1\" Path=\"s1\" Kind=\"a\">"
              "<Complete>YES</Complete></Stream></Streams>");
    writeText(show + "/s1/StreamInfoBoot.xml",
              "<Segs><S Tim=\"0\" Dur=\"200\" /><S Tim=\"200\" Dur=\"5.4\" /></Segs>");
    ASSERT_TRUE(writeDropsTone(show + "/s1/segment.wav", 0.5));  // inside: never a record
    const QString remix = album + "/2010 Remix.MOVPKG";
    QDir().mkpath(remix);
    ASSERT_TRUE(writeTaggedTone(album + "/03 Rock.mp3", 1.0, {"title=R", "genre=rock"}));

    FolderImportRun run(db_, host_);
    const FolderImportRun::Result result =
        importNow(run, importRequest({dir_.path() + "/Shows"}, "Rock"));
    EXPECT_EQ(result.added, 3);
    const auto package = db_.FindRecordByPath(zuDb::locationOf(QFileInfo(show)));
    ASSERT_GT(package, 0);
    EXPECT_FALSE(db_.filepath(package, 0).endsWith(u':'));
    EXPECT_EQ(db_.title(package, 0), "Song");
    EXPECT_EQ(db_.album(package, 0), "The Album");
    EXPECT_EQ(db_.artist(package, 0), "The Artist");
    EXPECT_EQ(db_.segueTime(package, 0), "03:25.40");
    EXPECT_EQ(db_.categories(package, 0), "Rock");
    EXPECT_FALSE(db_.UniqueID(package, 0).isEmpty());
    const auto unknown = db_.FindRecordByPath(zuDb::locationOf(QFileInfo(remix)));
    ASSERT_GT(unknown, 0);
    EXPECT_EQ(db_.title(unknown, 0), "2010 Remix");
    EXPECT_EQ(db_.segueTime(unknown, 0), "native");
    EXPECT_EQ(titleOf(show + "/s1/segment.wav"), "(none)");
    const auto rock =
        db_.FindRecordByPath(encodedecode::ClassicPath(QFileInfo(album + "/03 Rock.mp3")));
    ASSERT_GT(rock, 0);
    EXPECT_EQ(db_.categories(rock, 0), "rock");

    // A second run finds the packages held already.
    EXPECT_EQ(importNow(run, importRequest({dir_.path() + "/Shows"})).added, 0);
}

TEST(PackageTitle, ALeadingTrackNumberGoes) {
    const std::pair<const char*, const char*> cases[] = {
        {"01 Song.movpkg", "Song"},      {"1-02 Song.movpkg", "Song"},
        {"10 Song.movpkg", "10 Song"},   {"1-10 Song.movpkg", "1-10 Song"},
        {"100 Song.movpkg", "100 Song"}, {"2010 Remix.movpkg", "2010 Remix"},
        {"Song.movpkg", "Song"},         {"7  Spaced .movpkg", "Spaced"},
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(autoimport::packageTitle(name), title) << name;
}

TEST_F(FolderImport, AListImportGivesItsRecordsInListOrder) {
    FolderImportRun run(db_, host_);
    const QString held = root_ + "/Jazz/02 Tone.wav";
    importNow(run, importRequest({held}, {}, true));
    ASSERT_EQ(db_.trackCount(), 1);
    EXPECT_TRUE(host_.alerts.isEmpty());  // suppressed

    const QString fresh = root_ + "/Rock/02 Tone.wav";
    const FolderImportRun::Result result = importNow(
        run, importRequest({fresh, held, fresh, root_ + "/Jazz/.dot.wav"}, "Drop", false, true));
    // The same file twice is one entry; a hidden file dropped by itself is passed over too.
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(db_.filepath(result.records[0], 0), encodedecode::ClassicPath(QFileInfo(fresh)));
    EXPECT_EQ(db_.filepath(result.records[1], 0), encodedecode::ClassicPath(QFileInfo(held)));
    EXPECT_EQ(db_.categories(result.records[0], 0), "Drop");
    EXPECT_EQ(result.added, 1);
}

TEST_F(FolderImport, CancelWhileCountingChangesNothingAndSaysNothing) {
    host_.bar.cancelOnShow = true;
    FolderImportRun run(db_, host_);
    const FolderImportRun::Result result = importNow(run, importRequest({root_}));
    EXPECT_TRUE(result.canceled);
    EXPECT_EQ(db_.trackCount(), 0);
    EXPECT_TRUE(host_.alerts.isEmpty());
    EXPECT_FALSE(host_.bar.shown);
}

TEST_F(FolderImport, ASecondRequestWaitsForTheFirst) {
    FolderImportRun run(db_, host_);
    std::vector<int> order;
    run.AutoImport(importRequest({root_ + "/Jazz"}),
                   [&](const FolderImportRun::Result& r) { order.push_back(r.added); });
    run.AutoImport(importRequest({root_ + "/Rock"}),
                   [&](const FolderImportRun::Result& r) { order.push_back(r.added); });
    EXPECT_TRUE(run.running());
    EXPECT_EQ(run.queued(), 1);
    ASSERT_TRUE(waitUntil([&] { return order.size() == 2; }, 60000));
    EXPECT_EQ(order, (std::vector<int>{2, 2}));
    EXPECT_EQ(db_.trackCount(), 4);
}

// An error inside a run ends it as a failure, with its progress window put away, and the
// request waiting behind it still runs: left standing, the run would turn every later import
// away without a word.
TEST_F(FolderImport, ARequestBehindARunThatAnErrorStopsStillRuns) {
    ReportedErrors errors;
    host_.bar.failOnceCounted = true;
    FolderImportRun run(db_, host_);
    std::vector<FolderImportRun::Result> results;
    for (const char* folder : {"/Jazz", "/Rock"})
        run.AutoImport(importRequest({root_ + folder}),
                       [&](const FolderImportRun::Result& r) { results.push_back(r); });
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }, 60000))
        << "runs ended: " << results.size();
    EXPECT_TRUE(results[0].failed);
    EXPECT_FALSE(results[1].failed);
    EXPECT_EQ(results[1].added, 2);
    EXPECT_EQ(db_.trackCount(), 2);
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(host_.bar.shown);
    EXPECT_TRUE(errors.shown().join(u'\n').contains(QStringLiteral("AutoImportMod.AutoImport")))
        << errors.lines.join(u'\n').toStdString();
}

}  // namespace
