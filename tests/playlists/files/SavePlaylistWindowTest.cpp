// The Save Playlist window offscreen: name rules, the listing of saved playlists, type-ahead,
// keys, the save into the playlists folder (played rows, breaks, markers), the replace
// question, refused names, the CSV export's file name, and the frames and colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "PlaylistLoadFakes.h"
#include "controls/SkinColor.h"
#include "controls/ZuListBox.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "playlists/files/SavePlaylistServices.h"
#include "playlists/files/savelist1.h"
#include "support/ThemedButtons.h"

namespace {

// Drives a real savelist1 against two doubles: one plays the program whose playlist is saved, the
// other answers the window's questions and keeps its messages as text. The fixture gives them a
// temporary folder, three library records and a five-row playlist whose first row counts as
// played. A test sets flags on the doubles, calls dialog() or save_click(), then reads the files
// on disk and the strings collected. The window refers to the doubles rather than copying them, so
// a flag changed between two calls counts at the next one.
struct SaveSourceDouble : SavePlaylistSource {
    // Declared ahead of the list, which keeps a pointer to it: members are destroyed in reverse
    // order, so the records outlive the list.
    FakeRecords records{1000};
    ZuListModel list;
    QString folder, pane = QStringLiteral("Morning/Drive");
    bool admin = true, ambient = false, nodialogs = false;
    QStringList changed;
    SaveSourceDouble() {
        list.library = &records;
        list.isPlaylist = true;
    }
    bool adminAllows() override { return admin; }
    bool ambientShown() override { return ambient; }
    ZuListModel* playlistRows() override { return &list; }
    int ambientRows = 0;
    QStringList ambientSaves;
    bool ambientSaveFails = false;
    int ambientRowCount() override { return ambientRows; }
    bool saveAmbient(const QString& fileName) override {
        // Noted before the result is decided, so a save that fails is recorded as well.
        ambientSaves << fileName;
        return !ambientSaveFails;
    }
    QString paneName() override { return pane; }
    void setPaneName(const QString& name) override { pane = name; }
    bool noDialogs() override { return nodialogs; }
    QString playlistsFolder() override { return folder; }
    void playlistsChanged(const QString& name) override { changed << name; }
};

// Nothing here opens a real dialog, which would block the test run. Refused names arrive as
// sheets, a failed ambient save as a box.
struct SaveMessagesDouble : SavePlaylistMessages {
    QStringList sheets, boxes, asked;
    // The default answer is Cancel; a test that wants the file overwritten must set this first.
    bool replace = false;
    QString csvAnswer;
    void sheet(QWidget*, const QString& text, bool) override { sheets << text; }
    void box(const QString& text) override { boxes << text; }
    bool askReplace(QWidget*, const QString& name) override {
        asked << name;
        return replace;
    }
    QString csvFileName(QWidget*, const QString&) override { return csvAnswer; }
};

class SavePlaylistWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto db = std::make_unique<zuDb>();
        for (int i = 1; i <= 3; ++i) {
            const auto r = db->newRecord();
            db->title(r, 0, QStringLiteral("Song %1").arg(i));
            db->filepath(r, 0, QStringLiteral("/music/%1.mp3").arg(i));
        }
        // Ownership moves to zuDbMod here, so the records have to be filled in before this line;
        // db is null afterwards.
        zuDbMod::setZuData(std::move(db));
        // The window member is built before SetUp runs, while this folder is still unset, so the
        // folder has to be asked for at each use and not kept from construction.
        source.folder = dir.filePath("Playlists");
        QDir().mkpath(source.folder);
        // Played: record 1; waiting: 2, a break, a marker, 3.
        for (std::int64_t r : {1, 2, -1, -3, 3}) source.list.addRow(r, false);
        // One row is behind the cue, so with "include played" off the save starts at the second
        // row, record 2.
        source.list.cueOffset = 1;
        // Set outright so that the tests do not depend on the state the window starts with.
        window.saveall()->setChecked(false);
    }
    // The fixture's members are destroyed after this, so the window and the list must be able to
    // go without a database.
    void TearDown() override { zuDbMod::setZuData(nullptr); }
    // Gives the same empty result for a missing file and an empty one, which is enough for the
    // tests that ask whether anything was written.
    QByteArray saved(const QString& file) {
        QFile f(QDir(source.folder).filePath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs that; a failure ends this helper but not the test
    // that called it.
    void touch(const QString& file) {
        QFile f(QDir(source.folder).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\n");
    }

    QTemporaryDir dir;
    SaveSourceDouble source;
    SaveMessagesDouble messages;
    // Comes last because it refers to the two doubles: it is built after them and destroyed before
    // them.
    savelist1 window{source, messages};
};

TEST_F(SavePlaylistWindowTest, NameRules) {
    EXPECT_FALSE(window.save()->isEnabled());
    // setText does not emit textEdited, so the rules have to act on any change of the text and not
    // just on typing.
    window.listname()->setText("News: Morning");
    EXPECT_EQ(window.listname()->text(), "News- Morning");
    EXPECT_TRUE(window.save()->isEnabled());
    // The check works as long as kMaxNameLength is below 300; a higher limit would need a longer
    // string here.
    window.listname()->setText(QString(300, u'x'));
    EXPECT_EQ(window.listname()->text().size(), savelist1::kMaxNameLength);
    window.listname()->clear();
    EXPECT_FALSE(window.save()->isEnabled());
}

TEST_F(SavePlaylistWindowTest, SavesTheUnplayedRowsUnderTheTypedName) {
    // The window's buttons are the themed ones; Cancel closes it without saving.
    EXPECT_EQ(ThemedButtons::plainButtons(window), QStringList());
    window.dialog();
    ThemedButtons::click(window.cancel());
    EXPECT_FALSE(window.isVisible());
    // The slash of the shown name is a colon on disk. Looking for "Morning/Drive" would mean a
    // file Drive in a subfolder Morning, and would pass whatever the window did.
    EXPECT_FALSE(QFile::exists(QDir(source.folder).filePath("Morning:Drive")));

    window.dialog();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.listname()->text(), "Morning/Drive");  // the pane's name is offered
    ThemedButtons::click(window.save());
    // Four line ends split into five pieces, the last one empty. The marker row (-3) has no line
    // of its own, and the played Song 1 is missing.
    const QList<QByteArray> lines = saved("Morning:Drive").split('\n');
    ASSERT_EQ(lines.size(), 5);  // header, song 2, break, song 3, end
    EXPECT_TRUE(lines[1].startsWith("Song 2\t"));
    EXPECT_EQ(lines[2], ":break");
    EXPECT_TRUE(lines[3].startsWith("Song 3\t"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(source.pane, "Morning/Drive");
    // The listener is told the shown name with its slash, not the file name with the colon, and
    // just once for the save.
    EXPECT_EQ(source.changed, QStringList{"Morning/Drive"});

    // Include played tracks; the existing file is replaced only after the question.
    window.saveall()->setChecked(true);
    window.save_click(false);
    EXPECT_EQ(messages.asked, QStringList{"Morning/Drive"});
    // With the played row included the file would have five line ends, so four proves that the
    // first version is still there.
    EXPECT_EQ(saved("Morning:Drive").count('\n'), 4);  // Cancel: unchanged
    messages.replace = true;
    window.save_click(false);
    EXPECT_TRUE(saved("Morning:Drive").split('\n')[1].startsWith("Song 1\t"));
    source.nodialogs = true;
    window.save_click(false);
    // Still the two questions from the cancelled and the confirmed save: with dialogs turned off
    // the file is replaced without asking.
    EXPECT_EQ(messages.asked.size(), 2);
}

TEST_F(SavePlaylistWindowTest, RefusedNames) {
    // Gives the last case a file whose name differs from "EVENING" in its capitals alone.
    touch("Evening");
    const std::pair<QString, const char*> cases[] = {
        {"", "Please enter a filename."},
        {".tempfile", "cannot start with a period"},
        {"..", "cannot start with a period"},
        {"EVENING", "already exists with other capital letters"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name.toStdString());
        // Emptied for each case, so that the count of one below means this name's message and not
        // an earlier one's.
        messages.sheets.clear();
        window.listname()->setText(name);
        // Called directly because the Save button is disabled for an empty name; the handler has
        // to refuse it by itself too.
        window.save_click(false);
        ASSERT_EQ(messages.sheets.size(), 1);
        EXPECT_TRUE(messages.sheets[0].contains(QLatin1String(message)));
    }
    // Without QDir::Hidden a ".tempfile" written by mistake would not be listed and the check
    // would pass.
    EXPECT_EQ(QDir(source.folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Evening"});
    // This folder is never created, so a name that passes every rule still fails when the file is
    // written.
    source.folder = dir.filePath("gone");
    window.listname()->setText("Show");
    messages.sheets.clear();
    window.save_click(false);
    EXPECT_EQ(messages.sheets, QStringList{"Could not save the file because of an error."});
}

TEST_F(SavePlaylistWindowTest, ListingTypeAheadAndKeys) {
    touch("Charlie");
    touch("alpha");
    touch("Bravo:Side");
    touch(".Playlist Backup");
    // macOS keeps a folder's custom icon in a file of this name, so it can turn up among the
    // playlists and must not be listed as one.
    touch("Icon\r");
    QDir(source.folder).mkdir("Sub");
    // The files were put on disk without the window's knowledge, so the list has to be read again.
    window.displaysaves();
    QStringList shown;
    for (int i = 0; i < window.files()->RowCount(); ++i) shown << window.files()->Cell(i, 0);
    // The order ignores case, or "alpha" would come last; the colon on disk is shown as a slash.
    EXPECT_EQ(shown, (QStringList{"alpha", "Bravo/Side", "Charlie"}));

    window.show();
    window.files()->setFocus();
    // This letter and the next form one prefix, so the second key must arrive while the first is
    // still remembered.
    QTest::keyClick(window.files(), Qt::Key_B);
    EXPECT_EQ(window.files()->Cell(window.files()->ListIndex(), 0), "Bravo/Side");
    QTest::keyClick(window.files(), Qt::Key_Z);  // "bz" sorts after Bravo: Charlie
    EXPECT_EQ(window.files()->Cell(window.files()->ListIndex(), 0), "Charlie");

    // A double click on a listed name takes it as the name and saves over it after asking.
    const QPoint alpha = window.files()->visualRect(window.files()->model()->index(0, 0)).center();
    QTest::mouseClick(window.files()->viewport(), Qt::LeftButton, {}, alpha);
    QTest::mouseDClick(window.files()->viewport(), Qt::LeftButton, {}, alpha);
    EXPECT_EQ(window.listname()->text(), "alpha");
    // The answer is Cancel by default, so the question is recorded and the old file stays.
    EXPECT_EQ(messages.asked, QStringList{"alpha"});

    window.listname()->setText("Keyed");
    QTest::keyClick(window.listname(), Qt::Key_Return);
    EXPECT_FALSE(saved("Keyed").isEmpty());
    // The save by Return closed the window, so it is shown again for the Escape key.
    window.show();
    QTest::keyClick(window.listname(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// The name field and the list stand in frames of their own, the names indented by 14; the
// colours follow the appearance: the system's from 10.14 on, the theme's before.
TEST_F(SavePlaylistWindowTest, FramesIndentAndColoursOfTheAppearance) {
    auto* nameFrame = window.findChild<QFrame*>("listnameborder");
    auto* listFrame = window.findChild<QFrame*>("filesborder");
    ASSERT_TRUE(nameFrame && listFrame);
    EXPECT_TRUE(nameFrame->isAncestorOf(window.listname()));
    EXPECT_TRUE(listFrame->isAncestorOf(window.files()));
    // The surrounding QFrame draws the border; a frame of the field's own would double it.
    EXPECT_FALSE(window.listname()->hasFrame());
    touch("Morning");
    window.displaysaves();
    EXPECT_EQ(window.files()->ColumnAlignmentOffset(0), savelist1::kNameIndent);

    // The version is shared by the whole program and is put back at the end. The checks in between
    // are EXPECTs, since a failing ASSERT would return early and leave the changed version to
    // later tests.
    const double version = encodedecode::macOSVersion();
    // Asked of the application, so the colours the window sets on itself do not enter into it.
    const QPalette system = QApplication::palette(&window);
    encodedecode::setmacOSVersion(15.0);
    // A new version number recolours nothing by itself; this call applies the colours again.
    window.PerformAction();
    EXPECT_EQ(listFrame->palette().color(QPalette::WindowText), system.color(QPalette::Mid));
    EXPECT_EQ(listFrame->palette().color(QPalette::Window), system.color(QPalette::Base));
    EXPECT_EQ(window.listname()->palette().color(QPalette::Base), system.color(QPalette::Base));
    encodedecode::setmacOSVersion(10.13);
    window.PerformAction();
    const QColor low = SkinColor::toQColor(SkinColor::ListBarColorLow());
    EXPECT_EQ(window.palette().color(QPalette::Window),
              SkinColor::toQColor(SkinColor::GlobalBarColor()));
    EXPECT_EQ(window.listname()->palette().color(QPalette::Base), low);
    EXPECT_EQ(nameFrame->palette().color(QPalette::WindowText),
              SkinColor::toQColor(SkinColor::GlobalBorderColor()));
    EXPECT_EQ(nameFrame->palette().color(QPalette::Window), low);
    encodedecode::setmacOSVersion(version);
}

TEST_F(SavePlaylistWindowTest, NothingToSaveOpensNothing) {
    // With the cue at 5 of 5 rows and played rows left out, nothing remains to be saved.
    source.list.cueOffset = source.list.listCount;
    window.dialog();
    EXPECT_FALSE(window.isVisible());
    source.list.cueOffset = 1;
    source.admin = false;
    window.dialog();
    EXPECT_FALSE(window.isVisible());
    source.admin = true;
    source.pane = ".Playlist Backup";
    // A backup's name is not offered for saving, so the text already in the field must survive
    // dialog().
    window.listname()->setText("Kept");
    window.dialog();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.listname()->text(), "Kept");
}

// While the ambient video playlist is shown, the window saves that list as a playlist of the
// program's own: the location stays on the program's playlists, the name is the playlist
// pane's, and the list writes itself under the file name.
TEST_F(SavePlaylistWindowTest, TheAmbientPlaylistIsSavedUnderTheTypedName) {
    source.ambient = true;
    // The playlist itself still has rows waiting, so it is the ambient row count of 0 that keeps
    // the window shut.
    window.dialog();
    EXPECT_FALSE(window.isVisible()) << "an empty ambient list opens nothing";
    source.ambientRows = 2;
    // Chosen beforehand to show that dialog() moves the location back to the first entry.
    window.savelocation()->setCurrentText(savelist1::csvLocation());
    window.dialog();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.saveFromAmbient());
    EXPECT_EQ(window.savelocation()->currentIndex(), 0);
    EXPECT_FALSE(window.savelocation()->isEnabled());
    EXPECT_EQ(window.listname()->text(), "Morning/Drive");
    window.save_click(false);
    // The list gets the name already in its file form, with the colon.
    EXPECT_EQ(source.ambientSaves, QStringList{"Morning:Drive"});
    EXPECT_FALSE(window.isVisible());
    // The double writes no file, so one found here would have come from the window saving the
    // playlist's own rows.
    EXPECT_TRUE(saved("Morning:Drive").isEmpty()) << "the on-air playlist is not written";
    EXPECT_EQ(source.pane, "Morning/Drive");
    EXPECT_TRUE(messages.boxes.isEmpty());

    // A list that cannot be written says so.
    source.ambientSaveFails = true;
    window.dialog();
    window.save_click(false);
    EXPECT_EQ(messages.boxes, QStringList{TR::TRCouldNotSaveTheFileBecauseOfAnError_()});

    // Back on the playlist, the location can be chosen again.
    source.ambient = false;
    window.dialog();
    EXPECT_FALSE(window.saveFromAmbient());
    EXPECT_TRUE(window.savelocation()->isEnabled());
}

TEST_F(SavePlaylistWindowTest, CsvExportAddsItsExtension) {
    window.savelocation()->setCurrentText(savelist1::csvLocation());
    window.listname()->setText("010523");
    messages.csvAnswer = dir.filePath("show");
    window.save_click(false);
    QFile f(dir.filePath("show.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray csv = f.readAll();
    // The six digits of the name are read as a date in the order typed: 01, 05, 23 become
    // 01/05/2023.
    EXPECT_TRUE(csv.startsWith("0,01/05/2023,00:00:00:00,"));
    // The export ends its lines with CR LF, unlike the saved playlist with its plain LF.
    EXPECT_TRUE(csv.contains("\r\n:break\r\n"));
    EXPECT_EQ(source.pane, "Morning/Drive");  // an export leaves the pane's name alone
    messages.csvAnswer.clear();               // the save dialog cancelled: nothing more
    window.save_click(false);
    EXPECT_TRUE(messages.sheets.isEmpty());

    // A folder the operator picks takes a name that starts with "." like any other.
    window.listname()->setText(".late show");
    messages.csvAnswer = dir.filePath(".late show");
    window.save_click(false);
    EXPECT_TRUE(messages.sheets.isEmpty()) << messages.sheets.join(" | ").toStdString();
    // QFileInfo takes "late show" for the suffix of this name, so a test for just any suffix would
    // leave ".csv" off.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(".late show.csv")));
}

}  // namespace
