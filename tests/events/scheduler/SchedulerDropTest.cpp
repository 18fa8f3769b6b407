// Drops onto the schedule: categories at the pointer's row, a reorder, the panes' selected
// rows (breaks left out), one filtered-list record, a music application's tracks, web
// addresses, files the filter skips, files the library holds, files it lacks imported first
// (with the administration gate), and the report.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include "SchedulerTestSupport.h"
#include "controls/ZuListDrag.h"
#include "core/encodedecode_paths.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "support/MusicAppDrag.h"

namespace {

using schedulertest::Index;

std::unique_ptr<QMimeData> carrying(const char* type, const QByteArray& bytes) {
    auto data = std::make_unique<QMimeData>();
    data->setData(ZuListDrag::mimeType(QString::fromLatin1(type)), bytes);
    return data;
}

class SchedulerDropTest : public ::testing::Test {
  protected:
    void SetUp() override {
        page.scheduleCatRefresh();
        for (int i = 0; i < 4; ++i) {
            page.schedule()->clearSelection();
            page.AddBreak_Action();
        }
        page.setDirty(false);
    }
    QStringList texts() const {
        QStringList t;
        for (const ScheduleRow& r : page.rows().rows()) t << r.text;
        return t;
    }
    QString fileIn(const QString& name, const QByteArray& bytes = "x") {
        const QString path = QDir(files.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    schedulertest::SchedulerLibrary library;
    schedulertest::SchedulerHostDouble host{library.db};
    SchedulerPage page{host};
    QTemporaryDir files;
};

TEST_F(SchedulerDropTest, CategoriesGoInAtTheDropRow) {
    page.schedule_DropObject(*carrying("catt", "Pop\nRock\nPop\n"), 2);
    EXPECT_EQ(texts(), (QStringList{":BREAK", ":BREAK", "Pop", "Rock", "Pop", ":BREAK", ":BREAK"}));
    EXPECT_EQ(page.rows().row(3).kind(), ScheduleRow::Kind::Category);
    EXPECT_EQ(page.rows().row(3).rotation, "0:30");  // 3 tracks x 10 minutes
    EXPECT_EQ(page.rows().row(2).rotation, "0:30");  // Pop twice: 6 x 10 / 2
    EXPECT_TRUE(page.selectedRows().empty());
    EXPECT_TRUE(page.isDirty());
    // Below the last row (or out of range) appends.
    page.schedule_DropObject(*carrying("catt", "Rock\n"), 99);
    EXPECT_EQ(texts().back(), "Rock");
}

TEST_F(SchedulerDropTest, ReorderRenumbersAndAddsNothing) {
    page.rows().editCells([](ScheduleRows& rows) {
        for (size_t i = 0; i < rows.size(); ++i) rows[i].text = QString::number(i);
    });
    page.selectOnly({0, 1});
    page.schedule_DropObject(*carrying("sche", "0"), 3);
    EXPECT_EQ(texts(), (QStringList{"2", "0", "1", "3"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(page.rows().row(i).number, QString::number(i + 1));
    EXPECT_TRUE(page.selectedRows().empty());
    EXPECT_TRUE(page.isDirty());
}

TEST_F(SchedulerDropTest, RowsOfThePanesAndOneRecord) {
    host.playlistSelection = {library.pop[1], -1, -3, library.rock[0]};
    host.librarySelection = {library.pop[5]};
    page.schedule_DropObject(*carrying("play", "7"), 1);
    EXPECT_EQ(texts(),
              (QStringList{":BREAK", "Pop 1 / P1", "Rock 0 / R0", ":BREAK", ":BREAK", ":BREAK"}));
    EXPECT_EQ(page.selectedRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(page.rows().row(1).kind(), ScheduleRow::Kind::Track);
    EXPECT_TRUE(page.rows().row(1).line.contains(QStringLiteral("UID%1").arg(library.pop[1])));

    page.schedule_DropObject(*carrying("song", "1"), 0);
    EXPECT_EQ(texts().front(), "Pop 5 / P5");

    // A filtered list's drag adds the one record it carries; a number outside the library
    // adds nothing.
    page.schedule_DropObject(*carrying("plst", QByteArray::number(library.rock[2])), 0);
    EXPECT_EQ(texts().front(), "Rock 2 / R2");
    const int rows = page.rows().count();
    page.schedule_DropObject(*carrying("plst", "99999"), 0);
    EXPECT_EQ(page.rows().count(), rows);
}

TEST_F(SchedulerDropTest, FilesSkippedImportedAndReported) {
    host.filtered = {"txt"};
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fileIn("notes.txt")), QUrl::fromLocalFile(fileIn("a.mp3")),
                  QUrl::fromLocalFile(QDir(files.path()).filePath("gone.mp3")),
                  QUrl::fromLocalFile(files.path())});
    host.importResult = {{library.rock[1], library.pop[2]}, {"broken.mp3"}};
    host.reportText = "from the import";
    page.schedule_DropObject(data, 4);
    EXPECT_EQ(host.imported, (QStringList{QDir(files.path()).filePath("a.mp3"), files.path()}));
    EXPECT_EQ(texts().mid(4), (QStringList{"Rock 1 / R1", "Pop 2 / P2"}));
    EXPECT_EQ(page.selectedRows(), (std::vector<int>{4, 5}));
    // What the import wrote stays above the sections.
    EXPECT_EQ(host.reportText,
              "from the import\rThese files were skipped because they are in your filter extenions "
              "list:\r\rnotes.txt\r\rThese files could not be imported because they are the "
              "wrong type or corrupt:\r\rbroken.mp3\r");
}

TEST_F(SchedulerDropTest, OnlySkippedFilesStillMarkTheScheduleChanged) {
    host.filtered = {"txt"};
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fileIn("a.txt")), QUrl::fromLocalFile(fileIn("b.TXT"))});
    host.reportText = "old";
    page.schedule_DropObject(data, 0);
    EXPECT_TRUE(host.imported.isEmpty());
    EXPECT_EQ(page.rows().count(), 4);
    EXPECT_TRUE(page.isDirty());
    EXPECT_TRUE(host.reportText.startsWith("\rThese files were skipped"));  // cleared first
    EXPECT_TRUE(host.reportText.contains("a.txt\rb.TXT"));
}

// A file the library holds goes in as its record with no login and no import; a drop that
// also brings a file the library lacks, or a folder, asks for administration mode, and a
// refusal leaves out only what the library lacks: the held file still goes in.
TEST_F(SchedulerDropTest, OnlyAFileTheLibraryLacksAsksForAdministrationMode) {
    host.admin = false;
    const QString known = fileIn("known.mp3", "ID3");
    const Index record = library.track("Pop", 9, "P", "03:00.00");
    library.db->filepath(record, 0, encodedecode::ClassicPath(QFileInfo(known)));
    QMimeData held;
    held.setUrls({QUrl::fromLocalFile(known)});
    page.schedule_DropObject(held, 0);
    EXPECT_EQ(texts().front(), "Pop 9 / P9");
    EXPECT_TRUE(host.imported.isEmpty());
    EXPECT_TRUE(page.isDirty());

    for (const QString& lacking : {fileIn("a.mp3"), files.path()}) {
        page.setDirty(false);
        const int rows = page.rows().count();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(lacking), QUrl::fromLocalFile(known)});
        page.schedule_DropObject(data, 0);
        EXPECT_TRUE(host.imported.isEmpty()) << qPrintable(lacking);
        EXPECT_EQ(page.rows().count(), rows + 1) << qPrintable(lacking);
        EXPECT_EQ(texts().front(), "Pop 9 / P9") << qPrintable(lacking);
        EXPECT_TRUE(page.isDirty()) << qPrintable(lacking);
    }
}

// A music application's drag asks for administration mode; when its last track is found,
// its tracks found in the library become rows (the files the drag also carries are the same
// tracks), and those it could not find are reported.
TEST_F(SchedulerDropTest, AMusicApplicationsTracksAskForAdministrationAndReportTheMissing) {
    const QString known = fileIn("known.mp3", "ID3");
    const Index record = library.track("Pop", 9, "P", "03:00.00");
    library.db->filepath(record, 0, encodedecode::ClassicPath(QFileInfo(known)));
    const QString gone = QDir(files.path()).filePath("gone.mp3");
    const QByteArray plist = musicAppDrag(
        {QUrl::fromLocalFile(known).toString(), QUrl::fromLocalFile(gone).toString()}, {2, 1});
    auto data = carrying("itun", plist);
    data->setUrls({QUrl::fromLocalFile(known)});

    host.admin = false;
    page.schedule_DropObject(*data, 0);
    EXPECT_EQ(page.rows().count(), 4);
    EXPECT_FALSE(page.isDirty());
    EXPECT_TRUE(host.reportText.isEmpty());

    host.admin = true;
    page.schedule_DropObject(*data, 0);
    EXPECT_EQ(texts(), (QStringList{"Pop 9 / P9", ":BREAK", ":BREAK", ":BREAK", ":BREAK"}));
    EXPECT_TRUE(host.imported.isEmpty());
    EXPECT_TRUE(page.isDirty());
    EXPECT_TRUE(host.reportText.contains(gone));
}

// A web address becomes the library's stream record, and a track row of it.
TEST_F(SchedulerDropTest, LocationsBecomeStreamRecords) {
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://radio.example/shows/Morning%20Show.mp3"))});
    page.schedule_DropObject(data, 0);
    ASSERT_EQ(page.rows().count(), 5);
    EXPECT_EQ(page.rows().row(0).kind(), ScheduleRow::Kind::Track);
    EXPECT_TRUE(page.rows().row(0).line.contains("https://radio.example/shows/Morning"));
    EXPECT_TRUE(host.reportText.isEmpty());
}

}  // namespace
