// Dropping tracks on the pad list: the program's dragged rows with the main window's
// selection, files from the desktop (imported or refused by name), add and replace modes, a
// pad dropped again.
#include <QMimeData>
#include <QUrl>

#include "SoundEffectsFixture.h"
#include "controls/ZuListDrag.h"
#include "support/WaitUntil.h"
#include "tools/ImportProgress.h"

namespace {

using PadDrop = SoundEffectsTest;

std::unique_ptr<QMimeData> dragged(std::int64_t record) {
    return ZuListDrag::rowData(QStringLiteral("song"), record);
}

TEST_F(PadDrop, DraggedRowsAndTheSelectionBecomePadsOfTheCategory) {
    choose(0);
    host.selection = {drum, soul};
    pads->ListBox1_DropObject(*dragged(drum));  // dragged and selected: one row
    EXPECT_EQ(column(0), (QStringList{"Bell", "Drum", "Horn", "Soul"}));
    EXPECT_EQ(db.categories(drum, 0), QStringLiteral("Hard Rock/Sound Effects"));
    EXPECT_EQ(db.categories(soul, 0), QStringLiteral("R&B/Sound Effects"));
    EXPECT_EQ(pads->rowRecord(pads->ListBox1()->ListIndex()), soul);  // the last added
    EXPECT_TRUE(db.libraryChanged());
    for (int r = 0; r < pads->ListBox1()->RowCount(); ++r)
        EXPECT_EQ(pads->listRecords.value(pads->rowRecord(r), -1), r);
    // The drop starts the tag worker: both tracks' files get their new categories now.
    for (const Index r : {drum, soul}) {
        const QFileInfo file = db.getSongFile(r, 0, false);
        EXPECT_TRUE(waitUntil([&] {
            return encodedecode::resRead(6, file) == db.categories(r, 0);
        })) << db.title(r, 0).toStdString();
    }
    // The worker takes a request off its queue once the file is written, a moment after the
    // file reads the new categories.
    EXPECT_TRUE(waitUntil([&] { return db.updateTagsPending() == 0; }));
}

// The library pane is listed again after a drop or a removal while it shows the library or a
// category (named as the main window stores them, in lower case), and only redrawn else.
TEST_F(PadDrop, TheLibraryPaneIsListedAgainWhileItShowsTheLibraryOrACategory) {
    struct Case {
        const char* view;
        int refills;
    };
    for (const Case c : {Case{"library", 2}, Case{"category", 2}, Case{"Category", 2},
                         Case{"playlists", 0}, Case{"folders", 0}}) {
        SCOPED_TRACE(c.view);
        host.view = QString::fromLatin1(c.view);
        host.refills = 0;
        choose(0);
        pads->ListBox1_DropObject(*dragged(drum));
        select(drum);
        EXPECT_TRUE(pads->ListBox1_KeyDown(QString(QChar(8))));
        EXPECT_EQ(host.refills, c.refills);
    }
}

TEST_F(PadDrop, ReplaceModeMakesThePadCategoryTheOnlyOne) {
    choose(3);  // R&B, written with one ampersand
    host.replace = true;
    pads->ListBox1_DropObject(*dragged(bell));
    EXPECT_EQ(db.categories(bell, 0), QStringLiteral("R&B"));
    // A pad dropped again: in add mode nothing changes, in replace mode its categories do.
    db.categories(bell, 0, QStringLiteral("R&B/Rock"));
    host.replace = false;
    db.libraryChanged(false);
    pads->ListBox1_DropObject(*dragged(bell));
    EXPECT_EQ(db.categories(bell, 0), QStringLiteral("R&B/Rock"));
    EXPECT_FALSE(db.libraryChanged());
    EXPECT_EQ(column(0), (QStringList{"Bell", "Soul"}));
    host.replace = true;
    pads->ListBox1_DropObject(*dragged(bell));
    EXPECT_EQ(db.categories(bell, 0), QStringLiteral("R&B"));

    // The spacer row's empty text is the category: replace mode leaves the track with none,
    // and it is a pad of that row.
    choose(1);
    pads->ListBox1_DropObject(*dragged(bell));
    EXPECT_TRUE(db.categories(bell, 0).isEmpty());
    EXPECT_TRUE(column(0).contains(QStringLiteral("Bell")));
}

// The import progress window a file's import shows is taken away after each file.
struct CountingProgress final : ImportProgress {
    int hides = 0;
    bool ImportInProgress() override { return false; }
    void hideme() override { ++hides; }
    void updateProgressMax(int) override {}
    void updateProgress(int) override {}
};

TEST_F(PadDrop, FilesAddOnlyThemselvesAndAFileTheLibraryRefusesIsLeftOut) {
    choose(0);
    host.selection = {drum};  // a desktop drop never brings the main window's selection
    CountingProgress progress;
    const ScopedSeam<ImportProgress> progressSeam(&progress);
    QMimeData data;
    const QString missing = dir.filePath(QStringLiteral("gone.wav"));
    data.setUrls({QUrl::fromLocalFile(dir.path()), QUrl::fromLocalFile(missing)});
    pads->ListBox1_DropObject(data);
    EXPECT_EQ(column(0), (QStringList{"Bell", "Horn"}));
    EXPECT_TRUE(alerts.messages.isEmpty());
    EXPECT_EQ(progress.hides, 1);  // the file, not the folder
}

}  // namespace
