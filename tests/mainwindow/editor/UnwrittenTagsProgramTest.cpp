// Saves that write the tags of several files, on the program as main() builds it with MP3
// tracks imported through the Import window, one of whose files is made unchangeable
// (chattr +i): the track editor's save of the three tracks, driven with the pointer and keys,
// gives every record the new Album and Year and every other file its tag, and tells the locked
// file once in the report window, in the words of the single-track save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "../StationProgram.h"
#include "EditorOpened.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "editor/EditorControls.h"
#include "library/UpdateTagsThread.h"
#include "logging/report1.h"
#include "support/MessageBoxes.h"
#include "support/PrivateMounts.h"

namespace {

constexpr int kAlbumTag = 9, kYearTag = 10;

QByteArray tagValue(StationProgram& s, std::int64_t record, int id) {
    return encodedecode::resReadBytes(id, QFileInfo(s.fileOf(record)));
}

// The tag writer has written every request the save queued, and its lines are in.
bool tagsWritten() {
    zuDb& db = zuDbMod::zuData();
    const bool done = waitUntil(
        [&] {
            return db.updateTagsPending() == 0 &&
                   (!db.updateTagsThread() || !db.updateTagsThread()->isRunning());
        },
        20000);
    QCoreApplication::processEvents();
    return done;
}

// The field clicked, emptied and typed into, as the operator types into it.
void typeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

TEST(UnwrittenTagsProgram, TheMultiTrackSaveTellsTheLockedFileOnceAndWritesTheOthers) {
    StationProgram s(3, 5);
    ASSERT_TRUE(s.ready(3));
    zuDb& db = zuDbMod::zuData();
    const std::int64_t locked = s.tracks[1];
    const QByteArray lockedAlbum = tagValue(s, locked, kAlbumTag);
    const QByteArray lockedYear = tagValue(s, locked, kYearTag);
    const privatemounts::Unchangeable lock(s.fileOf(locked));
    if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";

    selectLibraryRows(s, 1, 3);
    if (HasFatalFailure()) return;
    Menu::instance().commands().setFrontWindowForTesting([&s]() -> QWidget* { return s.w; });
    edit1& editor = FormEditor::of(*s.w)->editor();
    editor.runModal = [](edit1& e) { e.show(); };
    ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileEdit")));
    ASSERT_TRUE(waitUntil([&] { return editor.isVisible() && editor.theList.size() == 3; }, 30000));
    editor.activateWindow();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(waitUntil([&] { return editor.isActiveWindow(); }, 30000));
    typeInto(editor.album, QStringLiteral("Shared Album"));
    typeInto(editor.year, QStringLiteral("2024"));
    ASSERT_TRUE(editor.mAlbum->isChecked() && editor.mYear->isChecked());
    const QString before = report1::instance().text();
    QTest::mouseClick(editor.save, Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return editor.theList.empty() && !editor.multiSaveRunning(); }, 20000))
        << "the save of the three tracks did not end";
    ASSERT_TRUE(tagsWritten());

    for (const std::int64_t r : s.tracks) {
        EXPECT_EQ(db.album(r, 0), QStringLiteral("Shared Album")) << r;
        EXPECT_EQ(db.year(r, 0), QStringLiteral("2024")) << r;
    }
    for (const std::int64_t r : {s.tracks[0], s.tracks[2]}) {
        EXPECT_EQ(tagValue(s, r, kAlbumTag), "Shared Album") << r;
        EXPECT_EQ(tagValue(s, r, kYearTag), "2024") << r;
    }
    EXPECT_EQ(tagValue(s, locked, kAlbumTag), lockedAlbum) << "the locked file took a tag";
    EXPECT_EQ(tagValue(s, locked, kYearTag), lockedYear);

    const QString told = report1::instance().text().mid(before.size());
    const QString line = QStringLiteral(
        "The track \u201CTrack 02\u201D was saved in the library, but its file "
        "\u201CTrack 02.mp3\u201D is read-only: its tag was not written.");
    EXPECT_EQ(told.count(line), 1) << "the report window: " << told.toStdString();
    EXPECT_EQ(told.count(QStringLiteral("its tag was not written")), 1) << told.toStdString();
    Menu::instance().commands().setFrontWindowForTesting(
        [] { return QApplication::activeWindow(); });
}

// The segue-and-set button on a track whose file is locked: the new segue time is answered
// OK and kept in the record, the file keeps its tag, and the report window says so once.
TEST(UnwrittenTagsProgram, TheSegueTimeSetOnALockedFileIsToldAndKeptInTheRecord) {
    StationProgram s(2, 30);
    ASSERT_TRUE(s.ready(2));
    zuDb& db = zuDbMod::zuData();
    const std::int64_t first = s.tracks[0];
    constexpr int kSegueTag = 5;
    const QByteArray segueTag = tagValue(s, first, kSegueTag);
    const QString segueTime = db.segueTime(first, 0);
    const privatemounts::Unchangeable lock(s.fileOf(first));
    if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";
    s.queue({first, s.tracks[1]});
    ASSERT_TRUE(s.play());
    ASSERT_TRUE(waitUntil([&] { return s.w->movieticks > 1; }, 20000));
    ASSERT_TRUE(s.cued(s.tracks[1]));  // a segue before the next track is cued sets no time
    const QString before = report1::instance().text();
    MessageBoxes boxes([](const QString& text) {
        return text.contains(QStringLiteral("Track 01")) ? TR::TROK() : QString();
    });
    OpenedProgram::press(s.w->segandset());
    ASSERT_TRUE(boxes.waitFor(QStringLiteral("Track 01"))) << boxes.shown.join(u'|').toStdString();
    ASSERT_TRUE(waitUntil([&] { return db.segueTime(first, 0) != segueTime; }, 30000))
        << db.segueTime(first, 0).toStdString();
    EXPECT_EQ(tagValue(s, first, kSegueTag), segueTag) << "the locked file took a tag";
    const QString told = report1::instance().text().mid(before.size());
    const QString line = QStringLiteral(
        "The track \u201CTrack 01\u201D was saved in the library, but its file "
        "\u201CTrack 01.mp3\u201D is read-only: its tag was not written.");
    EXPECT_EQ(told.count(line), 1) << told.toStdString();
}

}  // namespace
