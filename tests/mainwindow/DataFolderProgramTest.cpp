// File > Select User Data Folder on the program as main() builds it: the playlist's rows are
// found again in the new folder's library by their unique IDs, and a row whose track that
// library lacks goes. The recently-played list, which names records of the old library,
// starts empty.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "app/menus/Menu.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "platform/Seam.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

// The folder chooser answers with one folder, once; the wait window is not drawn.
class ChoosesFolder final : public encodedecode::DialogServiceDefaults {
  public:
    explicit ChoosesFolder(QString folder) : folder_(std::move(folder)) {}
    QString selectFolder(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override {
        return std::exchange(folder_, QString());
    }

  private:
    QString folder_;
};

// A data folder whose library holds tones 3, 2 and 1 of `tones` (their IDs, paths and
// titles), in that order: each has another record number than in the program's library.
void writeOtherLibrary(const QString& folder, const std::vector<std::int64_t>& tones) {
    zuDb& own = zuDbMod::zuData();
    const QString ownFolder = encodedecode::libpath();
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("Library"))));
    encodedecode::setLibpath(folder);
    {
        zuDb other;
        for (std::size_t i = 3; i >= 1; --i) {
            const std::int64_t r = other.newRecord();
            other.UniqueID(r, 0, own.UniqueID(tones[i], 0));
            other.filepath(r, 0, own.filepath(tones[i], 0));
            other.title(r, 0, own.title(tones[i], 0));
        }
        other.saveDatabase();
    }
    encodedecode::setLibpath(ownFolder);
}

TEST(DataFolderProgram, TheQueuedTracksAreFoundAgainInTheNewFoldersLibrary) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    const std::vector<std::int64_t> tones = opened.addTones(4, 5);
    ZuList& playlist = *opened.window->cPlaylist()->list();
    for (std::int64_t r : tones) playlist.insertRow(r, playlist.cueCount() + 1, false);
    ASSERT_EQ(playlist.listCount, 4);
    NowPlayingOutputs& outputs = PlayLog::instance().outputs();
    outputs.recentlyPlayedAdd(tones[0], QStringLiteral("Tone 0"), QString(), QString());

    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    writeOtherLibrary(other.path(), tones);
    const QString before = encodedecode::libpath();
    ChoosesFolder chooser(other.path());
    const ScopedSeam<encodedecode::DialogService> dialogs{&chooser};
    Menu::instance().commands().dispatch(QStringLiteral("FileSelectUserDataFolder"));

    ASSERT_TRUE(waitUntil([&] { return encodedecode::libpath() != before; }, 30000));
    zuDb& db = zuDbMod::zuData();
    QStringList titles;
    for (int row = 1; row <= playlist.listCount; ++row)
        titles << db.title(playlist.rowRecord(row), 0);
    EXPECT_EQ(titles, (QStringList{"Tone 1", "Tone 2", "Tone 3"}))
        << "Tone 0 is not in the new library; the others keep their order";
    EXPECT_TRUE(outputs.recentlyPlayed().empty())
        << "record " << outputs.recentlyPlayed().front().record << " is another track now";
}

}  // namespace
