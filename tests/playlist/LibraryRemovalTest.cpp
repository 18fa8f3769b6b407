// Remove from Library on the window: the records a selection gives, the question's forms,
// and the media files that go to the desktop's Trash only when the operator says so in this
// removal.
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>

#include "../decks/DeckTestSupport.h"
#include "PlaylistWindowSupport.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "mainwindow/playlist/LibraryRemoval.h"

namespace {

// A window on a library of three records, with a scripted operator who notes each question in
// `asked` and replies from preset fields. Members are built in the order written, and some
// initialisers use earlier ones: `answers` needs `window`, and `dataHomeMade` needs `dataHome`.
struct LibraryRemovalFixture : ::testing::Test {
    UiServicesDouble ui;
    PlaylistDataFolder data;
    TestLibrary library{{DeckTrack{QStringLiteral("One")}, DeckTrack{QStringLiteral("Two")},
                         DeckTrack{QStringLiteral("Three")}}};
    form1 window;
    ScriptedPlaylistOperator& answers = scriptOperator(window);
    // The desktop's Trash lives under the data home, which the test's home starts without.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // A member only so that the folder is made while the fixture is constructed, before a test
    // body runs.
    const bool dataHomeMade = QDir().mkpath(dataHome);

    // A media file for the record in the data folder (or in `folder`).
    QString giveFile(std::int64_t record, const QString& folder = {}) {
        // Files in the data folder can be trashed with the removal's own question; a file in
        // another `folder` needs a second one.
        const QString dir = folder.isEmpty() ? data.dir.path() : folder;
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(QStringLiteral("track%1.mp3").arg(record));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("ID3");
        // With a third argument the call stores the path in the record, which is how the removal
        // finds the file.
        library.db().filepath(record, 0, path);
        return path;
    }
    // A record counts as removed once its title differs from the one it was given, so `titles`
    // must match the names passed to `library`.
    bool removed(std::int64_t record) { return library.db().title(record, 0) != titles[record]; }
    QHash<std::int64_t, QString> titles{{1, "One"}, {2, "Two"}, {3, "Three"}};
};

TEST_F(LibraryRemovalFixture, SelectedPlaylistRowsBelowTheCuePointGoAndTheBreakStays) {
    ZuList& list = playlistList(window);
    // Rows 1 to 3 hold record 1, record 2 and a break (-1), with the cue offset at 1. Of the three
    // rows selected, only row 2 is both below the cue point and a record.
    fillList(list, {1, 2, -1}, 1);
    list.setSelected(1, true);  // at the cue point: kept
    list.setSelected(2, true);
    list.setSelected(3, true);
    list.updateSelectionCount();
    window.delsong_click(0, &list);
    EXPECT_EQ(answers.asked,
              QStringList{"Are you sure you want to remove 2 files from the Library? [Remove]"});
    EXPECT_TRUE(removed(2));
    EXPECT_FALSE(removed(1));
}

TEST_F(LibraryRemovalFixture, OneRecordIsNamedAndCancelKeepsIt) {
    // Without a list in the click, the record to remove is taken from this field.
    window.currentSelectedRecord = 3;
    answers.answer = false;
    window.delsong_click(0, nullptr);
    EXPECT_EQ(answers.asked,
              QStringList{"Are you sure you want to remove “Three” from the Library? [Remove]"});
    EXPECT_FALSE(removed(3));
    // The guard was released: the next removal asks again and goes.
    answers.answer = true;
    window.delsong_click(0, nullptr);
    EXPECT_TRUE(removed(3));
}

TEST_F(LibraryRemovalFixture, OutsideAdministrationModeNothingIsRemoved) {
    ui.adminMode = false;
    window.currentSelectedRecord = 1;
    window.delsong_click(0, nullptr);
    // The mode is checked before the operator is asked, so not even a question appears.
    EXPECT_TRUE(answers.asked.isEmpty());
    EXPECT_FALSE(removed(1));
}

TEST_F(LibraryRemovalFixture, TheOptionFormAsksBeforeTrashingEvenWithConfirmationsOff) {
    const QString path = giveFile(1);
    // This turns confirmations off, yet the question must still come, because with `option` set
    // the file goes to the Trash as well.
    window.nodialogs = true;
    answers.option = true;
    window.currentSelectedRecord = 1;
    answers.answer = false;
    window.delsong_click(0, nullptr);
    EXPECT_EQ(answers.asked,
              QStringList{"Are you sure you want to remove “One” and put it in the Trash? [" +
                          TR::TRTrash() + "]"});
    // Cancel has to keep both file and record; the same click is then repeated with a yes.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(removed(1));
    answers.answer = true;
    window.delsong_click(0, nullptr);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(
        QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                      "/Trash/files/track1.mp3"));
    EXPECT_TRUE(removed(1));
}

TEST_F(LibraryRemovalFixture, ATickedTrashBoxAppliesToItsOwnRemovalOnly) {
    const QString first = giveFile(1);
    const QString second = giveFile(2);
    answers.tickTrash = true;
    window.currentSelectedRecord = 1;
    window.delsong_click(0, nullptr);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(removed(1));
    // With confirmations off the next removal never trashes on the old tick.
    window.nodialogs = true;
    // `tickTrash` is still true here and the file lies in the data folder, so its survival shows
    // that the earlier tick was not carried over.
    window.currentSelectedRecord = 2;
    window.delsong_click(0, nullptr);
    EXPECT_TRUE(removed(2));
    EXPECT_TRUE(QFile::exists(second));
}

TEST_F(LibraryRemovalFixture, AFileOutsideTheDataFolderIsTrashedOnlyAfterItsOwnQuestion) {
    QTemporaryDir elsewhere;
    const QString path = giveFile(1, elsewhere.path());
    answers.tickTrash = true;
    window.currentSelectedRecord = 1;
    window.delsong_click(0, nullptr);
    // Fatal on purpose: the next check reads index 1, which exists only if the second question was
    // asked.
    ASSERT_EQ(answers.asked.size(), 2);
    EXPECT_EQ(answers.asked[1],
              TR::TRYouAreAboutToTrashTheSelectedFiles_AreYouSure_() + " [" + TR::TRTrash() + "]");
    EXPECT_FALSE(QFile::exists(path));
}

TEST(LibraryRemovalTrash, FilesInATrashAreNotTrashedAgain) {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_TRUE(libraryremoval::inTrash(home + "/Trash/files/a.mp3"));
    // On other volumes the desktop keeps its Trash at the top of the volume, as .Trash-<uid> or
    // .Trash/<uid>; here the user id is 0.
    EXPECT_TRUE(libraryremoval::inTrash("/media/usb/.Trash-0/files/a.mp3"));
    EXPECT_TRUE(libraryremoval::inTrash("/media/usb/.Trash/0/files/a.mp3"));
    // Neither a file name that begins with "Trash" nor an ordinary folder of that name outside the
    // data home makes a path part of a Trash.
    EXPECT_FALSE(libraryremoval::inTrash(home + "/Music/Trash talk.mp3"));
    EXPECT_FALSE(libraryremoval::inTrash("/music/Trash/a.mp3"));
}

}  // namespace
