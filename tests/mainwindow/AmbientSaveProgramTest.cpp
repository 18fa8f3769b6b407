// The ambient video playlist saved into the playlists folder on the program as main() builds
// it: while the left pane shows the saved playlists, the new file is listed there at once.

#include "TonesProgram.h"
#include "controls/ZuListBox.h"

namespace {

class AmbientSaveProgram : public TonesProgram {};

TEST_F(AmbientSaveProgram, ASavedAmbientListAppearsInTheShownPlaylistsPane) {
    ZuListBox* files = clickOpenPlaylists();
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(waitUntil([&] { return files->isVisible(); }, 5000))
        << "the left pane shows \"" << w->currentView.toStdString() << '"';
    // Two rows in the ambient list, hidden as it is while the playlist pane shows.
    AmbientPlaylistControl& ambient = FormAmbient::of(*w)->pane();
    ambient.AddRow(tracks[0], false);
    ambient.AddRow(tracks[1], false);
    ASSERT_TRUE(files->findItems(QStringLiteral("Visuals"), Qt::MatchExactly).isEmpty());

    ASSERT_TRUE(ambient.Save(QStringLiteral("Visuals")));
    EXPECT_TRUE(waitUntil(
        [&] { return !files->findItems(QStringLiteral("Visuals"), Qt::MatchExactly).isEmpty(); },
        5000))
        << "the pane (view \"" << w->currentView.toStdString() << "\") lists " << files->RowCount()
        << " files";
}

}  // namespace
