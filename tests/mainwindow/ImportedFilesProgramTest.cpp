// Tracks imported through the Import window in the program as main() builds it: the library
// keeps their locations in its colon form, and every part that reads a track's file finds
// it. The playlist's cueing levels each track by the Sound Check value in its file, the
// Backtime event fits the hour with one of them, the library's three-line rows show their bit
// rates, trashing a file of the data folder asks no question about files from elsewhere and
// tells a file that could not go, and the scan for missing files finds a track's renamed copy but
// never another track instead.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/OutputLevel.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "events/EventScheduler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/missing/report2.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "mainwindow/rules/FormRules.h"
#include "preferences/outputs/SoundCheckSwitch.h"
#include "support/ImportedTracks.h"
#include "support/ModalWatch.h"
#include "support/OpenedProgram.h"
#include "support/PrivateMounts.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

using importedtracks::Track;

class ImportedFilesProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        w = opened.window;
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitUntil([] { return !encodedecode::startingup(); }, 30000));
    }
    // The tracks written into `folder` (the media folder when none is given) and imported
    // from it.
    std::map<QString, std::int64_t> import(const std::vector<Track>& tracks, QString folder = {}) {
        if (folder.isEmpty()) folder = media.path();
        QDir().mkpath(folder);
        for (const Track& t : tracks)
            EXPECT_TRUE(importedtracks::write(folder, t)) << t.file.toStdString();
        std::map<QString, std::int64_t> records = importedtracks::importFolder(*w, folder);
        EXPECT_EQ(records.size(), tracks.size()) << "the import added every file";
        for (const auto& [file, r] : records)
            EXPECT_FALSE(zuDbMod::zuData().filepath(r, 0).startsWith(u'/'))
                << file.toStdString() << " is stored in the colon form";
        return records;
    }

    OpenedProgram opened;
    QTemporaryDir media;
    form1* w = nullptr;
};

// "Use Sound Check" on: each row the playlist cues plays at the level of its file's Sound
// Check value, a file without one at 255, never at the record's own level; so does the row
// the cueing goes on to when the row before it has lost its file.
TEST_F(ImportedFilesProgram, EachTrackThePlaylistCuesTakesItsSoundCheckLevel) {
    const struct Case {
        Track track;
        int level;
    } cases[] = {
        {{QStringLiteral("Loud.mp3"), 30, 440, 0xFA0, QStringLiteral("Loud")}, 180},
        {{QStringLiteral("Quiet.mp3"), 30, 550, 0xFA, QStringLiteral("Quiet")}, 360},
        {{QStringLiteral("Untagged.mp3"), 30, 660}, 255},
        {{QStringLiteral("Tone.wav"), 30, 770}, 255},
    };
    const Track gone{QStringLiteral("Gone.mp3"), 30, 330, 0x2710, QStringLiteral("Gone")};
    std::vector<Track> tracks{gone};
    for (const Case& c : cases) tracks.push_back(c.track);
    const std::map<QString, std::int64_t> records = import(tracks);
    ASSERT_EQ(records.size(), tracks.size());
    ASSERT_TRUE(QFile::remove(media.filePath(gone.file)));
    zuDb& db = zuDbMod::zuData();
    std::vector<std::int64_t> queue;
    for (const Case& c : cases) {
        const std::int64_t r = records.at(c.track.file);
        db.volumeLevel(r, 0, 200);  // the record's own level, which Sound Check stands in for
        queue.push_back(r);
    }

    QCheckBox* soundCheck = w->outputs()->soundCheck()->box();
    ASSERT_FALSE(soundCheck->isChecked());
    soundCheck->click();
    ASSERT_TRUE(SoundCheckSwitch::on());
    std::vector<std::int64_t> rows{records.at(gone.file)};
    rows.insert(rows.end(), queue.begin(), queue.end());
    w->cPlaylist()->list()->insertRows(rows, 1, std::vector<QString>(rows.size()), false);
    w->cueNext(true);
    ASSERT_TRUE(waitUntil(
        [&] { return w->DeckNext->dbRecord() == queue[0] && !w->cueNextIsDirty(); }, 20000));
    OpenedProgram::press(w->play());

    // Each track in turn on air with the next one cued; the Segue button moves on.
    for (std::size_t i = 0; i + 1 < std::size(cases); ++i) {
        ASSERT_TRUE(waitUntil(
            [&] {
                return w->DeckCurrent && w->DeckCurrent->playing &&
                       w->DeckCurrent->dbRecord() == queue[i] && w->DeckNext &&
                       w->DeckNext->dbRecord() == queue[i + 1] && !w->cueNextIsDirty();
            },
            20000))
            << cases[i].track.file.toStdString() << " on air, the next one cued; current "
            << (w->DeckCurrent ? w->DeckCurrent->dbRecord() : -9) << " playing "
            << (w->DeckCurrent && w->DeckCurrent->playing) << ", next "
            << (w->DeckNext ? w->DeckNext->dbRecord() : -9) << ", dirty " << w->cueNextIsDirty()
            << ", queue " << queue[i] << " " << queue[i + 1] << " started " << w->playlistStarted;
        for (std::size_t k : {i, i + 1}) {
            const Controler* deck = k == i ? w->DeckCurrent : w->DeckNext;
            const auto channel = std::size_t(deck->Channel);
            EXPECT_EQ(w->outvolset[channel], cases[k].level) << cases[k].track.file.toStdString();
            EXPECT_EQ(w->outvol[channel],
                      outputlevel::effective(cases[k].level, 1.0, w->masterLimit, w->mastervol));
        }
        OpenedProgram::press(w->Segway());
        ASSERT_TRUE(waitUntil([&] { return w->DeckCurrent->dbRecord() == queue[i + 1]; }, 20000));
    }
    soundCheck->click();
}

// A Backtime event at 10:48:10 before three rows starting at 10:48:10, 10:52:40 and 11:01:30:
// the hour falls 90 s into the second, which an imported track of about 440 s replaces.
TEST_F(ImportedFilesProgram, BacktimeFitsTheHourWithAnImportedTrack) {
    const auto tone = [](const char* file, double seconds) {
        Track t{QString::fromLatin1(file), seconds};
        t.title = t.file.chopped(4);
        return t;
    };
    const std::map<QString, std::int64_t> records =
        import({tone("First.mp3", 270), tone("Straddling.mp3", 530), tone("Last.mp3", 200),
                tone("Fits.mp3", 445), tone("Too Long.mp3", 600)});
    ASSERT_EQ(records.size(), 5u);
    const std::vector<std::int64_t> queue{records.at("First.mp3"), records.at("Straddling.mp3"),
                                          records.at("Last.mp3")};
    ZuList* playlist = w->cPlaylist()->list();
    playlist->insertRows(queue, 1, std::vector<QString>(queue.size()), false);

    events::EventScheduler& scheduler = w->eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(10, 48, 9));
    scheduler.setClockForTesting([&] { return now; });
    w->rules().setEventsEnable(false);
    scheduler.list().rows().push_back(
        {true, QStringLiteral("10:48:10"), QStringLiteral("Backtime"), {}, {}, {}, {}, {}});
    w->rules().setEventsEnable(true);
    now = QDateTime(now.date(), QTime(10, 48, 10));
    scheduler.EventsRun(events::kHeartbeatPass);

    std::vector<std::int64_t> rows;
    for (int position = 1; position <= playlist->cueCount(); ++position)
        rows.push_back(playlist->CuedRecord(position));
    EXPECT_EQ(rows, (std::vector<std::int64_t>{queue[0], records.at("Fits.mp3"), queue[2]}));
    w->rules().setEventsEnable(false);
}

// The library pane's three-line rows measure the bit rate the import did not store, from the
// file itself, and show it.
TEST_F(ImportedFilesProgram, TheThreeLineRowsShowAnImportedTracksBitRate) {
    const std::map<QString, std::int64_t> records = import({{QStringLiteral("Rate.mp3"), 10}});
    ASSERT_EQ(records.size(), 1u);
    const std::int64_t r = records.at("Rate.mp3");
    ZuList* library = w->cLibrary()->list();
    ASSERT_TRUE(library->library->bitrate(r).isEmpty()) << "the import stores no bit rate";
    w->displaysongs(true);
    while (library->mode != 2) OpenedProgram::press(w->cLibrary()->rowsDisplayedPlist());
    library->update();
    EXPECT_TRUE(waitUntil([&] { return !library->library->bitrate(r).isEmpty(); }, 20000));
    EXPECT_EQ(library->library->bitrate(r), QStringLiteral("128 kbps"));
    while (library->mode != 0) OpenedProgram::press(w->cLibrary()->rowsDisplayedPlist());
}

// The shared alert as the operator answers Remove from Library with "Trash File" ticked.
struct TrashingAlert final : encodedecode::AlertServiceDefaults {
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        asked << message;
        return 2;
    }
    bool trashFile() const override { return true; }
    QStringList asked;
};

// Remove from Library with "Trash File" ticked: a file of the data folder goes to the Trash
// after the one question; the question about files from elsewhere is not asked.
TEST_F(ImportedFilesProgram, TrashingAFileOfTheDataFolderAsksOnlyTheRemovalQuestion) {
    const std::map<QString, std::int64_t> records = import(
        {{QStringLiteral("Jingle.mp3"), 5}}, opened.data.filePath(QStringLiteral("Jingles")));
    ASSERT_EQ(records.size(), 1u);
    const std::int64_t r = records.at("Jingle.mp3");
    const QString file = opened.data.filePath(QStringLiteral("Jingles/Jingle.mp3"));
    ASSERT_TRUE(QFileInfo::exists(file));
    // The desktop's Trash lies under the data home, which the test's home starts without.
    ASSERT_TRUE(
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    TrashingAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    w->delsong_click(r, nullptr);
    EXPECT_EQ(alert.asked.size(), 1) << alert.asked.join(u'|').toStdString();
    EXPECT_FALSE(alert.asked.contains(TR::TRYouAreAboutToTrashTheSelectedFiles_AreYouSure_()));
    EXPECT_FALSE(QFileInfo::exists(file)) << "the file went to the Trash";
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 0);
}

// Remove from Library of two tracks with "Trash File" ticked, one file locked (chattr +i): the
// other goes to the Trash, both records go, and the file that stayed is told once.
TEST_F(ImportedFilesProgram, AFileThatCannotGoToTheTrashIsToldOnce) {
    const QString folder = opened.data.filePath(QStringLiteral("Jingles"));
    const std::map<QString, std::int64_t> records =
        import({{QStringLiteral("Bell.mp3"), 5}, {QStringLiteral("Horn.mp3"), 5}}, folder);
    ASSERT_EQ(records.size(), 2u);
    const QString bell = QDir(folder).filePath(QStringLiteral("Bell.mp3"));
    const QString horn = QDir(folder).filePath(QStringLiteral("Horn.mp3"));
    ASSERT_TRUE(
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    const privatemounts::Unchangeable lock(horn);
    if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";
    w->displaysongs(true);
    ZuList& library = *w->cLibrary()->list();
    ASSERT_TRUE(waitUntil([&] { return library.listCount == 2; }, 30000));
    for (int row = 1; row <= 2; ++row) library.setSelected(row, true);
    library.updateSelectionCount();
    TrashingAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    const QString hornTitle = zuDbMod::zuData().title(records.at("Horn.mp3"), 0);
    const QString before = report1::instance().text();
    w->delsong_click(0, &library);
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(bell)) << "the other file went to the Trash";
    EXPECT_TRUE(QFileInfo::exists(horn));
    const QString told = report1::instance().text().mid(before.size());
    EXPECT_EQ(told.count(QStringLiteral("could not be put in the Trash")), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("The track \u201C%1\u201D was removed from the "
                                             "library, but its file \u201CHorn.mp3\u201D "
                                             "could not be put in the Trash: ")
                                  .arg(hornTitle)))
        << told.toStdString();
}

// File > Scan for Missing Files after the files changed on disk: a file replaced by its copy
// under a numbered name ("Jingle 2.mp3", as a file manager names a copy) or under its name
// without the number is found again and written into the record; a file that is gone is never
// taken to be another numbered file of its name ("Track 1" for "Track 2", "01 Intro" for
// "02 Intro", another track that would go on air in its place): it is listed as missing.
TEST_F(ImportedFilesProgram, TheScanFindsARenamedCopyButNeverAnotherNumberOfTheName) {
    const struct Case {
        const char* imported;
        const char* copy;   // the name it has now; empty: the file is gone
        const char* found;  // the file the record names after the scan; empty: missing
    } cases[] = {
        {"Jingle.mp3", "Jingle 2.mp3", "Jingle 2.mp3"},
        {"Promo 2.mp3", "Promo.mp3", "Promo.mp3"},
        {"Track 2.mp3", "", ""},
        {"02 Intro.mp3", "", ""},
        {"Track 1.mp3", "Track 1.mp3", "Track 1.mp3"},
        {"01 Intro.mp3", "01 Intro.mp3", "01 Intro.mp3"},
    };
    // Each of its own length, so that no two files have one size.
    std::vector<Track> tracks;
    for (const Case& c : cases) {
        Track t;
        t.file = QString::fromLatin1(c.imported);
        t.seconds = 3.0 + 0.5 * double(tracks.size());
        t.frequency = 440 + 110 * int(tracks.size());
        tracks.push_back(t);
    }
    const std::map<QString, std::int64_t> records = import(tracks);
    ASSERT_EQ(records.size(), tracks.size());
    zuDb& db = zuDbMod::zuData();
    std::map<QString, QString> stored;
    for (const auto& [file, r] : records) stored[file] = db.filepath(r, 0);
    // The copies are made before the originals go, so none takes a freed file's number.
    for (const Case& c : cases) {
        if (*c.copy && QLatin1String(c.copy) != QLatin1String(c.imported)) {
            ASSERT_TRUE(QFile::copy(media.filePath(c.imported), media.filePath(c.copy)));
        }
    }
    for (const Case& c : cases) {
        if (QLatin1String(c.copy) != QLatin1String(c.imported)) {
            ASSERT_TRUE(QFile::remove(media.filePath(c.imported)));
        }
    }

    // A notice that nothing is missing is read and closed.
    ModalWatch notices;
    ASSERT_TRUE(programopening::chooseInTheMainWindow(w, "FileScanforMissingFiles"));
    missingfiles::report2* missing = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (missing = missingfiles::report2::current()) && missing->isVisible(); },
        20000))
        << notices.seen.join(u'|').toStdString();
    const std::vector<zuDb::Index> listed = missing->rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imported);
        const std::int64_t r = records.at(QString::fromLatin1(c.imported));
        const bool listedMissing = std::find(listed.begin(), listed.end(), r) != listed.end();
        if (*c.found) {
            EXPECT_EQ(QFileInfo(encodedecode::ZuGetFolderItem(db.filepath(r, 0))).fileName(),
                      QString::fromLatin1(c.found));
            EXPECT_FALSE(listedMissing);
        } else {
            EXPECT_EQ(db.filepath(r, 0), stored.at(QString::fromLatin1(c.imported)))
                << "relinked to " << db.filepath(r, 0).toStdString();
            EXPECT_TRUE(listedMissing);
        }
    }
    missing->close();
}

}  // namespace
