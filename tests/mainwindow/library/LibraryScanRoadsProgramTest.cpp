// The library's full scan in the program as main() builds it, on a library of 150 MP3 files
// imported through the Import window: File > Scan for Missing Files reports the track whose
// file is gone, and the wait window's Cancel stops the scan before it gets there (with no
// word that nothing is missing); an import of a folder after the library's files moved runs
// the full scan in the import's progress window, which says so, relinks every moved track,
// and stops where the operator holds its Cancel down. File > Update Kelvara Tags writes every
// record's values into its file, tells once a file it could not write (made unchangeable,
// chattr +i), and stops there too at the wait window's Cancel.
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <functional>
#include <optional>

#include "../StationProgram.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "controls/ZuPushButtonV2.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "import/ImportProgressWindow.h"
#include "logging/missing/report2.h"
#include "logging/report1.h"
#include "mainwindow/import/FormImport.h"
#include "platform/Seam.h"
#include "support/AnsweringAlert.h"
#include "support/PrivateMounts.h"
#include "support/ProgramOpening.h"
#include "support/WaitCancelClick.h"
#include "support/WatchedClock.h"
#include "tools/wait1.h"

namespace {

constexpr int kTracks = 150;

// A library of kTracks copies of one short MP3, "Scan 001" to "Scan 150", imported from
// `folder` (a folder of the media folder, so that a sibling folder is where they can move).
struct ScanLibrary {
    explicit ScanLibrary(StationProgram& s) : s(s), folder(QDir(s.media.path()).filePath("Music")) {
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString first = QDir(folder).filePath(name(1));
        EXPECT_TRUE(importedtracks::write(folder, {name(1), 0.3}));
        for (int i = 2; i <= kTracks; ++i)
            EXPECT_TRUE(QFile::copy(first, QDir(folder).filePath(name(i))));
        const std::map<QString, std::int64_t> found = importedtracks::importFolder(*s.w, folder);
        for (int i = 1; i <= kTracks; ++i) {
            const auto it = found.find(name(i));
            records.push_back(it == found.end() ? 0 : it->second);
        }
    }
    static QString name(int i) {
        return QStringLiteral("Scan %1.mp3").arg(i, 3, 10, QLatin1Char('0'));
    }
    // The last track in title order, which a scan reaches last.
    std::int64_t last() const { return records.back(); }

    StationProgram& s;
    QString folder;
    std::vector<std::int64_t> records;
};

// The face of a push button that takes the clicks (the window's look picks one).
QWidget& face(ZuPushButton& button) {
    if (button.b1() && button.b1()->isVisible()) return *button.b1();
    return *button.b2();
}

struct Case {
    const char* name;
    std::function<void(StationProgram&, ScanLibrary&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// File > Scan for Missing Files with the last track's file gone, Cancel clicked as soon as the
// wait window shows it when `cancel`: the alerts it gave.
QStringList scanForMissingFiles(StationProgram& s, ScanLibrary& library, bool cancel) {
    EXPECT_TRUE(QFile::remove(s.fileOf(library.last())));
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    wait1& wait = wait1::instance();
    bool clicked = false;
    {
        WatchedClock clock([&] {
            if (!cancel || clicked || !wait.isVisible() || !wait.waitcancel()->isVisible()) return;
            clicked = true;
            QWidget& button = face(*wait.waitcancel());
            QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        });
        EXPECT_TRUE(programopening::chooseInTheMainWindow(s.w, "FileScanforMissingFiles"));
        EXPECT_TRUE(waitUntil([&] { return !wait.isVisible(); }, 30000));
    }
    EXPECT_EQ(clicked, cancel);
    return alert.shown;
}

// Import > Folder of a folder with one new track after every library file moved to a sibling
// folder; Cancel held down once the progress window says the full scan runs, when `cancel`.
// Whether the window said so.
bool importAfterTheFilesMoved(StationProgram& s, ScanLibrary& library, bool cancel) {
    // The station has played from the library: the program knows where its files lie.
    s.queue({library.records.front()});
    EXPECT_TRUE(s.cued(library.records.front()));
    const QString moved = QDir(s.media.path()).filePath("Moved");
    EXPECT_TRUE(QDir().rename(library.folder, moved));
    const QString fresh = QDir(s.media.path()).filePath("New");
    EXPECT_TRUE(QDir().mkpath(fresh));
    EXPECT_TRUE(importedtracks::write(fresh, {QStringLiteral("Fresh.mp3"), 0.3}));
    ImportProgressWindow& progress = FormImport::attach(*s.w).progressWindow();
    bool said = false, held = false, released = false;
    const auto cancelAt = [&] {
        QWidget& button = face(*progress.waitcancel());
        return button.mapTo(&progress, button.rect().center());
    };
    {
        // The hand lets go once the window has moved on from the scan to the import.
        WatchedClock clock([&] {
            const bool scanning =
                progress.isVisible() && progress.imptext2()->text() == "(Full scan)";
            said = said || scanning;
            if (cancel && scanning && !held) {
                held = true;
                QCursor::setPos(progress.mapToGlobal(cancelAt()));
                QTest::mousePress(progress.windowHandle(), Qt::LeftButton, {}, cancelAt());
            } else if (held && !released && !scanning) {
                released = true;
                QTest::mouseRelease(progress.windowHandle(), Qt::LeftButton, {}, cancelAt());
            }
        });
        // A cancelled import reports nothing: its window closing is its end.
        importedtracks::importFolder(*s.w, fresh, [&] { return held && !progress.isVisible(); });
    }
    if (held && !released)
        QTest::mouseRelease(progress.windowHandle(), Qt::LeftButton, {}, cancelAt());
    return said;
}

// File > Update Kelvara Tags, confirmed, after every record's notes were edited in the
// library alone (as in a library edited outside the program); Cancel clicked as soon as the
// wait window shows it when `cancel`. Whether each track's file holds its record's notes.
constexpr int kNotes = 20;
QString notesFor(std::int64_t record) { return QStringLiteral("Edited %1").arg(record); }
bool fileHoldsItsNotes(StationProgram& s, std::int64_t record) {
    return encodedecode::resReadBytes(kNotes, QFileInfo(s.fileOf(record))) ==
           notesFor(record).toUtf8();
}
void updateTags(StationProgram& s, ScanLibrary& library, bool cancel) {
    zuDb& db = zuDbMod::zuData();
    for (const std::int64_t r : library.records) {
        db.notes(r, 0, notesFor(r));
        ASSERT_FALSE(fileHoldsItsNotes(s, r)) << "the edit went into the file at once";
    }
    AnsweringAlert alert(2);  // OK
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    std::optional<WaitCancelClick> operatorAtTheWindow;
    if (cancel) operatorAtTheWindow.emplace();
    {
        WatchedClock clock;  // the wait window shows once its delay has gone by
        EXPECT_TRUE(programopening::chooseInTheMainWindow(s.w, "FileUpdateResourceTags"));
    }
    EXPECT_EQ(alert.shown.size(), 1) << "the question before the tags are written";
    if (cancel) {
        EXPECT_TRUE(operatorAtTheWindow->clicked());
    }
    EXPECT_FALSE(wait1::instance().isVisible());
}

bool inMovedFolder(StationProgram& s, std::int64_t record) {
    return QFileInfo(s.fileOf(record)).absolutePath() ==
           QFileInfo(QDir(s.media.path()).filePath("Moved")).absoluteFilePath();
}

const Case kCases[] = {
    {"ScanForMissingFilesReportsTheTrackWhoseFileIsGone",
     [](StationProgram& s, ScanLibrary& library) {
         const QStringList alerts = scanForMissingFiles(s, library, false);
         EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'|').toStdString();
         missingfiles::report2* report = missingfiles::report2::current();
         ASSERT_NE(report, nullptr) << "the missing files are shown";
         EXPECT_EQ(report->rows(), std::vector<std::int64_t>{library.last()});
         report->close();
     }},
    {"CancelStopsTheScanWithNoWordThatNothingIsMissing",
     [](StationProgram& s, ScanLibrary& library) {
         const QStringList alerts = scanForMissingFiles(s, library, true);
         EXPECT_FALSE(alerts.contains(TR::TRThereAreNoMissingFilesInTheLibrary_()))
             << "the scan never reached the track whose file is gone";
         EXPECT_EQ(missingfiles::report2::current(), nullptr);
     }},
    {"AnImportAfterTheFilesMovedRelinksThemInAFullScanFirst",
     [](StationProgram& s, ScanLibrary& library) {
         EXPECT_TRUE(importAfterTheFilesMoved(s, library, false))
             << "the progress window says the full scan runs";
         for (const std::int64_t r : library.records) ASSERT_TRUE(inMovedFolder(s, r)) << r;
     }},
    {"TheImportsFullScanStopsWhereCancelIsHeldDown",
     [](StationProgram& s, ScanLibrary& library) {
         ASSERT_TRUE(importAfterTheFilesMoved(s, library, true));
         EXPECT_TRUE(inMovedFolder(s, library.records.front()));
         EXPECT_FALSE(inMovedFolder(s, library.last())) << "the scan stopped before the last";
     }},
    {"UpdateTagsWritesEveryRecordsValuesIntoItsFile",
     [](StationProgram& s, ScanLibrary& library) {
         updateTags(s, library, false);
         for (const std::int64_t r : library.records) EXPECT_TRUE(fileHoldsItsNotes(s, r)) << r;
     }},
    {"UpdateTagsTellsALockedFileOnceAndWritesTheOthers",
     [](StationProgram& s, ScanLibrary& library) {
         const std::int64_t locked = library.records[5];
         const privatemounts::Unchangeable lock(s.fileOf(locked));
         if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";
         const QString before = report1::instance().text();
         updateTags(s, library, false);
         for (const std::int64_t r : library.records)
             EXPECT_EQ(fileHoldsItsNotes(s, r), r != locked) << r;
         const QString told = report1::instance().text().mid(before.size());
         EXPECT_EQ(told.count(QStringLiteral("its tag was not written")), 1) << told.toStdString();
         EXPECT_TRUE(told.contains(
             QStringLiteral("The track \u201C%1\u201D was saved in the library, but its file "
                            "\u201CScan 006.mp3\u201D is read-only: its tag was not written.")
                 .arg(zuDbMod::zuData().title(locked, 0))))
             << told.toStdString();
     }},
    {"CancelStopsUpdateTagsBeforeTheLastTrack",
     [](StationProgram& s, ScanLibrary& library) {
         updateTags(s, library, true);
         EXPECT_TRUE(fileHoldsItsNotes(s, library.records.front()));
         EXPECT_FALSE(fileHoldsItsNotes(s, library.last())) << "the run stopped before the last";
     }},
};

class LibraryScanRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(LibraryScanRoadsProgram, Case) {
    StationProgram station(0);
    ASSERT_NE(station.w, nullptr);
    ScanLibrary library(station);
    for (const std::int64_t r : library.records) ASSERT_GT(r, 0);
    GetParam().run(station, library);
}

INSTANTIATE_TEST_SUITE_P(Roads, LibraryScanRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
