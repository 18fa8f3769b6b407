// What scripts and the desktop hand the program as main() builds it with imported MP3
// tracks: a script's Insert Playlist puts the saved playlist's rows before the queued ones
// and leaves the pane's name and the next playlist as they were; a folder opened with the
// program goes to the dropped-file import, which asks its question and fills the library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../StationProgram.h"
#include "app/App.h"
#include "app/scripting/ScriptingSuite.h"
#include "controls/cPlaylistControl.h"
#include "import/ImportWindow.h"
#include "mainwindow/import/FormImport.h"
#include "playlists/files/PlaylistsFolder.h"
#include "support/ThemedButtons.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<std::int64_t> waiting(StationProgram& s) {
    std::vector<std::int64_t> rows;
    for (int p = 1; p <= s.playlist().cueCount(); ++p) rows.push_back(s.playlist().CuedRecord(p));
    return rows;
}

const Case kCases[] = {
    {"AScriptsInsertPlaylistKeepsThePanesNameAndTheNextPlaylist",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         QFile file(QDir(playlistsFolder()).filePath(QStringLiteral("Jingles")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // A playlist saved with the name it had in the pane, as the program's backups are.
         file.write(s.fileOf(t[2]).toUtf8() + "\n:filename Jingles\n");
         file.close();
         s.queue({t[0], t[1]});
         s.w->cPlaylist()->setPlaylistName(QStringLiteral("Morning"));
         s.w->loadnext = QStringLiteral("Afternoon");
         ASSERT_EQ(
             App::instance()->scripting().openPlaylist(QStringLiteral("Jingles"), true, false),
             scripting::Outcome::Done);
         EXPECT_TRUE(waitUntil([&] { return s.playlist().cueCount() == 3; }))
             << s.playlist().cueCount() << " rows";
         EXPECT_EQ(waiting(s), (std::vector<std::int64_t>{t[2], t[0], t[1]}));
         // Once the rows are placed, the script's insert gives back both names.
         EXPECT_TRUE(waitUntil([&] {
             return s.w->cPlaylist()->playlistName() == QLatin1String("Morning") &&
                    s.w->loadnext == QLatin1String("Afternoon");
         })) << s.w->cPlaylist()->playlistName().toStdString()
             << " / " << s.w->loadnext.toStdString();
     }},
    {"AFolderOpenedWithTheProgramIsImportedAsADrop",
     [](StationProgram& s) {
         s.w->adminmode = true;
         QTemporaryDir folder;
         ASSERT_TRUE(importedtracks::write(folder.path(), {QStringLiteral("Opened.mp3"), 5, 990}));
         // The operator: Import for the drop question, Return for the summary.
         ImportWindow& question = FormImport::attach(*s.w).importWindow();
         int asked = 0;
         QTimer operatorAnswers;
         QObject::connect(&operatorAnswers, &QTimer::timeout, [&] {
             if (question.isVisible()) {
                 ++asked;
                 ThemedButtons::click(question.DragDialogOK());
             } else if (QWidget* modal = QApplication::activeModalWidget()) {
                 QTest::keyClick(modal, Qt::Key_Return);
             }
         });
         operatorAnswers.start(20);
         const std::int64_t before = zuDbMod::zuData().recordCount();
         s.opened.program.openDocuments({folder.path()});
         zuDb& db = zuDbMod::zuData();
         EXPECT_TRUE(waitUntil(
             [&] {
                 return db.recordCount() == before + 1 &&
                        db.filename(db.recordCount(), 0) == QLatin1String("Opened.mp3");
             },
             20000))
             << db.recordCount() << " records";
         EXPECT_GE(asked, 1) << "the drop's question was asked";
     }},
};

class ScriptingRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptingRoadsProgram, Case) {
    StationProgram station;
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, ScriptingRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
