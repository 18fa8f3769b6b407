// The ambient video playlist saved into the playlists folder on the program as main() builds
// it: while the left pane shows the saved playlists, the new file is listed there at once; its
// backup, written at every change, is told once while the folder takes no file.
#include <sys/stat.h>
#include <unistd.h>

#include "TonesProgram.h"
#include "controls/ZuListBox.h"
#include "logging/report1.h"
#include "playlists/backup/PlaylistBackup.h"
#include "support/PrivateMounts.h"

namespace {

class AmbientSaveProgram : public TonesProgram {};

TEST_F(AmbientSaveProgram, ASavedAmbientListAppearsInTheShownPlaylistsPane) {
    ZuListBox* files = clickOpenPlaylists();
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(waitUntil([&] { return files->isVisible(); }, 30000))
        << "the left pane shows \"" << w->currentView.toStdString() << '"';
    // Two rows in the ambient list, hidden as it is while the playlist pane shows.
    AmbientPlaylistControl& ambient = FormAmbient::of(*w)->pane();
    ambient.AddRow(tracks[0], false);
    ambient.AddRow(tracks[1], false);
    ASSERT_TRUE(files->findItems(QStringLiteral("Visuals"), Qt::MatchExactly).isEmpty());

    ASSERT_TRUE(ambient.Save(QStringLiteral("Visuals")));
    EXPECT_TRUE(waitUntil(
        [&] { return !files->findItems(QStringLiteral("Visuals"), Qt::MatchExactly).isEmpty(); },
        30000))
        << "the pane (view \"" << w->currentView.toStdString() << "\") lists " << files->RowCount()
        << " files";
}

// The Playlists folder made to take no new file (marked unchangeable by root, closed to any
// other user, as on a disk remounted read-only) while rows are added: one line in the report
// window for every save that failed alike, the backup written once it can be and that said,
// and told again when it fails after that.
TEST_F(AmbientSaveProgram, ABackupThatCannotBeWrittenIsToldOnceUntilItIsWritten) {
    AmbientPlaylistControl& ambient = FormAmbient::of(*w)->pane();
    const QString folder = PlaylistBackup::playlistsFolder();
    const QString said = QStringLiteral("The ambient playlist backup could not be saved");
    const qsizetype before = report1::instance().text().count(said);
    const auto told = [&] { return report1::instance().text().count(said) - before; };
    const auto close = [&](bool closed) {
        if (::geteuid() == 0) return privatemounts::setImmutable(folder, closed);
        return ::chmod(QFile::encodeName(folder).constData(), closed ? 0555 : 0755) == 0;
    };
    ASSERT_TRUE(close(true));
    for (std::size_t k = 0; k < 3; ++k) {
        ambient.AddRow(tracks[k], false);
        EXPECT_FALSE(ambient.Save());
    }
    EXPECT_EQ(told(), 1) << report1::instance().text().toStdString();
    ASSERT_TRUE(close(false));
    EXPECT_TRUE(ambient.Save());
    EXPECT_EQ(report1::instance().text().count(
                  QStringLiteral("The ambient playlist backup is saved again")),
              1)
        << "the failure's end is said";
    ASSERT_TRUE(close(true));
    ambient.AddRow(tracks[3], false);
    EXPECT_FALSE(ambient.Save());
    ASSERT_TRUE(close(false));
    EXPECT_EQ(told(), 2) << report1::instance().text().toStdString();
}

}  // namespace
