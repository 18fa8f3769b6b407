// The Save Playlist window's questions and messages on the program as main() builds it with
// imported MP3 tracks queued, answered as the operator answers them: an empty name is asked
// for, an existing playlist is replaced only on Replace, a CSV export goes where the save
// dialog puts it, and an ambient video list that cannot be written is told.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "../StationProgram.h"
#include "controls/ZuPushButton.h"
#include "core/TR.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/playlists/Form1SavePlaylist.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/files/savelist1.h"
#include "support/FileDialogAnswer.h"
#include "support/MessageBoxes.h"
#include "support/ThemedButtons.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

QString playlistPath(const QString& name) { return QDir(playlistsFolder()).filePath(name); }

QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window as the main window's Save button opens it, with `name` typed in.
savelist1& openSaveWindow(StationProgram& s, const QString& name) {
    EXPECT_TRUE(windowInFront(s.w));
    savelist1& window = savePlaylistWindow();
    // The button comes on once the window's button states have seen the queued rows.
    EXPECT_TRUE(waitUntil([&] { return s.w->save()->isEnabled(); }, 30000));
    OpenedProgram::press(s.w->save());
    EXPECT_TRUE(waitUntil([&] { return window.isVisible(); }, 30000));
    window.listname()->setText(name);
    return window;
}

const Case kCases[] = {
    {"AnEmptyNameIsAskedForAndNothingIsSaved",
     [](StationProgram& s) {
         const QStringList before = QDir(playlistsFolder()).entryList(QDir::Files);
         savelist1& window = openSaveWindow(s, QString());
         MessageBoxes boxes;
         // Return in the empty name field (the Save button is off while it is empty).
         QTest::keyClick(window.listname(), Qt::Key_Return);
         EXPECT_TRUE(boxes.waitFor(TR::TRPleaseEnterAFilename_()))
             << boxes.shown.join(u'|').toStdString();
         EXPECT_TRUE(window.isVisible()) << "the window stays for the name";
         EXPECT_EQ(QDir(playlistsFolder()).entryList(QDir::Files), before);
         ThemedButtons::click(window.cancel());
     }},
    {"AnExistingPlaylistIsReplacedOnlyOnReplace",
     [](StationProgram& s) {
         QFile old(playlistPath(QStringLiteral("Evening")));
         ASSERT_TRUE(old.open(QIODevice::WriteOnly));
         old.write(s.fileOf(s.tracks[2]).toUtf8() + '\n');
         old.close();
         const QByteArray kept = fileText(old.fileName());
         int asked = 0;
         MessageBoxes boxes(
             [&](const QString&) { return ++asked == 1 ? TR::TRCancel() : TR::TRReplace(); });
         for (int round = 1; round <= 2; ++round) {
             savelist1& window = openSaveWindow(s, QStringLiteral("Evening"));
             ThemedButtons::click(window.save());
             ASSERT_TRUE(waitUntil([&] { return boxes.shown.size() == round; }))
                 << boxes.shown.join(u'|').toStdString();
             EXPECT_TRUE(boxes.shown.last().contains(QStringLiteral("\"Evening\"")))
                 << boxes.shown.last().toStdString();
             if (round == 1) {
                 EXPECT_EQ(fileText(old.fileName()), kept) << "kept on Cancel";
                 ThemedButtons::click(window.cancel());
             }
         }
         EXPECT_TRUE(waitUntil([&] {
             const QByteArray text = fileText(old.fileName());
             return text.contains(QFileInfo(s.fileOf(s.tracks[0])).fileName().toUtf8()) &&
                    text.contains(QFileInfo(s.fileOf(s.tracks[1])).fileName().toUtf8());
         })) << fileText(old.fileName()).toStdString();
     }},
    {"ACsvExportGoesWhereTheSaveDialogPutsIt",
     [](StationProgram& s) {
         QTemporaryDir desk;
         const QString target = QDir(desk.path()).filePath(QStringLiteral("Hour Export"));
         savelist1& window = openSaveWindow(s, QStringLiteral("Hour"));
         window.savelocation()->setCurrentIndex(
             window.savelocation()->findText(savelist1::csvLocation()));
         ASSERT_EQ(window.savelocation()->currentText(), savelist1::csvLocation());
         // The save dialog runs its own loop inside the click: it is answered from there, with
         // a name of the operator's own typed over the suggested one.
         FileDialogAnswer answer(target);
         ThemedButtons::click(window.save());
         ASSERT_TRUE(waitUntil([&] { return answer.asked; }, 30000));
         // The export is named as a CSV file even where the operator left the extension off.
         EXPECT_TRUE(waitUntil([&] { return QFile::exists(target + QStringLiteral(".csv")); }));
         EXPECT_TRUE(fileText(target + QStringLiteral(".csv")).contains("Track 01"))
             << fileText(target + QStringLiteral(".csv")).toStdString();
         EXPECT_FALSE(QFile::exists(playlistPath(QStringLiteral("Hour"))));
     }},
    {"AnAmbientListThatCannotBeWrittenIsTold",
     [](StationProgram& s) {
         // The Ambient button shows the ambient video list in the playlist's place (again while
         // a switch too soon after the last one is refused); Save then saves that list.
         ASSERT_TRUE(waitUntil(
             [&] {
                 if (s.w->currentViewRight.compare(QLatin1String("ambient"), Qt::CaseInsensitive) !=
                     0)
                     OpenedProgram::press(s.w->avViewButt());
                 return s.w->currentViewRight.compare(QLatin1String("ambient"),
                                                      Qt::CaseInsensitive) == 0;
             },
             30000));
         FormAmbient::of(*s.w)->pane().AddRow(s.tracks[2], false);
         // A folder stands where the list's file would go.
         ASSERT_TRUE(QDir().mkpath(playlistPath(QStringLiteral("Busy"))));
         MessageBoxes boxes([](const QString&) { return TR::TRReplace(); });
         savelist1& window = openSaveWindow(s, QStringLiteral("Busy"));
         ThemedButtons::click(window.save());
         EXPECT_TRUE(boxes.waitFor(TR::TRCouldNotSaveTheFileBecauseOfAnError_()))
             << boxes.shown.join(u'|').toStdString();
         EXPECT_TRUE(QFileInfo(playlistPath(QStringLiteral("Busy"))).isDir());
     }},
};

class SavePlaylistRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(SavePlaylistRoadsProgram, Case) {
    StationProgram station;
    ASSERT_TRUE(station.ready(3));
    station.w->adminmode = true;
    station.queue({station.tracks[0], station.tracks[1]});
    ASSERT_TRUE(QDir().mkpath(playlistsFolder()));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, SavePlaylistRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
