// Insert with the ambient video playlist in the right pane, on the program as main() builds
// it: the library's selected tracks go in before the ambient list's selected row, in the
// library's order, or at its top while Option is held; the first of them is then the
// list's selected row. The playlist is left as it was. The saved playlists pane's Prefix puts
// its preview ahead of the ambient list's rows. A dropped file the library lacks is imported
// with the shared import progress window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <algorithm>

#include "TonesProgram.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "import/ImportProgressWindow.h"
#include "library/playlistfile/PlaylistFileWriter.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/import/FormImport.h"
#include "media/ambient/AmbientListBox.h"
#include "playlists/files/PlaylistsFolder.h"
#include "support/ThemedButtons.h"
#include "support/ToneStation.h"

namespace {

class AmbientInsertProgram : public TonesProgram {
  protected:
    bool queueTracks() const override { return false; }
    std::vector<std::int64_t> ambientRecords() {
        AmbientListBox& rows = *FormAmbient::of(*w)->pane().avList();
        std::vector<std::int64_t> records;
        for (int row = 0; row < rows.RowCount(); ++row)
            records.push_back(rows.Cell(row, 0).toLongLong());
        return records;
    }
    void selectLibraryTracks(int first, int last) {
        for (int row = 1; row <= library->listCount; ++row) library->setSelected(row, false);
        for (int row = first; row <= last; ++row) library->setSelected(row, true);
        library->updateSelectionCount();
    }
    int rowOfTrack(int track) {
        for (int row = 1; row <= library->listCount; ++row)
            if (library->recordAt(row) == tracks[std::size_t(track)]) return row;
        return 0;
    }
};

TEST_F(AmbientInsertProgram, TracksGoBeforeTheSelectedRowOrAtTheTopWithOption) {
    ASSERT_TRUE(showAmbientRows());
    AmbientListBox& rows = *FormAmbient::of(*w)->pane().avList();
    rows.setListIndex(1);
    // The library lists the tones in title order: tracks 2 and 3 are neighbours.
    const int third = rowOfTrack(2);
    ASSERT_EQ(rowOfTrack(3), third + 1);
    selectLibraryTracks(third, third + 1);

    w->insert_click(false);
    EXPECT_EQ(ambientRecords(),
              (std::vector<std::int64_t>{tracks[0], tracks[2], tracks[3], tracks[1]}));
    EXPECT_EQ(rows.ListIndex(), 1) << "the first inserted row is selected";

    selectLibraryTracks(third, third);
    QTest::keyPress(w->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    w->insert_click(false);
    QTest::keyRelease(w->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(ambientRecords(),
              (std::vector<std::int64_t>{tracks[2], tracks[0], tracks[2], tracks[3], tracks[1]}));
    EXPECT_EQ(rows.ListIndex(), 0);
    EXPECT_EQ(playlist->listCount, 0);
}

// Counts the showings of a window.
struct Showings final : QObject {
    explicit Showings(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++count;
        return false;
    }
    int count = 0;
};

TEST_F(AmbientInsertProgram, ADroppedFileTheLibraryLacksIsImportedWithTheProgressWindow) {
    ASSERT_TRUE(showAmbientRows());
    AmbientListBox& rows = *FormAmbient::of(*w)->pane().avList();
    const int before = rows.RowCount();
    QWidget& progress = FormImport::attach(*w).progressWindow();
    Showings shown(progress);
    const QString file = QDir(opened->data.path()).filePath(QStringLiteral("dropped.wav"));
    tonestation::writeTone(file, 880, 5);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    FormAmbient::of(*w)->pane().list_DropObject(rows, data);
    ASSERT_EQ(rows.RowCount(), before + 1);
    const std::vector<std::int64_t> records = ambientRecords();
    const auto added = std::find_if(records.begin(), records.end(), [&](std::int64_t r) {
        return std::find(tracks.begin(), tracks.end(), r) == tracks.end();
    });
    ASSERT_NE(added, records.end()) << "the dropped file is a track of its own";
    EXPECT_TRUE(zuDbMod::zuData().filepath(*added, 0).endsWith(QStringLiteral("dropped.wav")));
    EXPECT_GE(shown.count, 1) << "the import showed its progress";
    EXPECT_FALSE(progress.isVisible()) << "and took it away again";
}

TEST_F(AmbientInsertProgram, PrefixPutsThePreviewAheadOfTheAmbientRows) {
    ASSERT_TRUE(showAmbientRows());
    {
        QFile file(QDir(playlistsFolder()).filePath(QStringLiteral("Jingles")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PlaylistFileWriter::ownFileBytes(zuDbMod::zuData(), {tracks[2], tracks[3]}));
    }
    // Asked again until it switches: a pane switch too soon after the last one is refused.
    ZuListBox* files = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (w->currentView != QLatin1String("playlists")) files = clickOpenPlaylists();
            return files && files->isVisible() && files->RowCount() > 0;
        },
        30000));
    files->setListIndex(0);
    ASSERT_TRUE(waitUntil([&] { return library->listCount == 2; }, 30000))
        << "the preview shows " << library->listCount << " rows";
    ThemedButtons::click(openPlaylists()->Prefix());
    const std::vector<std::int64_t> expected{tracks[2], tracks[3], tracks[0], tracks[1]};
    EXPECT_TRUE(waitUntil([&] { return ambientRecords() == expected; }))
        << testing::PrintToString(ambientRecords()) << " for " << testing::PrintToString(expected);
    EXPECT_EQ(playlist->listCount, 0);
}

// Add All with the ambient list in the right pane: every library row goes to its end, its
// last row becomes the current one, and its floating scroll bar shows.
TEST_F(AmbientInsertProgram, AddAllFillsTheAmbientListAndShowsItsBar) {
    ASSERT_TRUE(showAmbientRows());
    AmbientListBox& rows = *FormAmbient::of(*w)->pane().avList();
    ASSERT_NE(rows.FloatScroll, nullptr);
    rows.FloatScroll->setOpacity(0);
    w->addAll_click();
    ASSERT_EQ(rows.RowCount(), 2 + library->listCount);
    EXPECT_EQ(ambientRecords().back(), library->recordAt(library->listCount));
    EXPECT_EQ(rows.ListIndex(), rows.RowCount() - 1);
    EXPECT_TRUE(waitUntil([&] { return rows.FloatScroll->opacity() > 0; }, 30000));
}

}  // namespace
