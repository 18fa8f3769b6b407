// The missing-files window on the program as main() builds it: a full scan opens it with the
// tracks it did not find, its selection becomes the main window's current record, its Edit
// and Show History items reach the main window's own handlers, and File > Show History... is
// handled by the main window, as is the track editor's Show History Chart.
#include <gtest/gtest.h>

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "editor/EditorHost.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/missing/MissingFilesHost.h"
#include "logging/missing/report2.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLibraryFiles.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

TEST(MissingFilesMainWindow, AFullScanOpensTheListAndItsItemsReachTheMainWindow) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* window = programopening::openAndShow(program);
    ASSERT_NE(window, nullptr);
    zuDb& db = zuDbMod::zuData();
    const zuDb::Index gone = db.newRecord();
    db.title(gone, 0, QStringLiteral("Gone"));
    db.filepath(gone, 0, data.filePath(QStringLiteral("gone.mp3")));

    db.refreshDatabase(nullptr);
    missingfiles::report2* list = missingfiles::report2::current();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->rows(), std::vector<zuDb::Index>{gone});
    EXPECT_EQ(window->currentSelectedRecord, gone);

    missingfiles::MissingFilesHost& host = Seam<missingfiles::MissingFilesHost>::get();
    EXPECT_TRUE(host.hasTrackCommand(QStringLiteral("TrackEdit")));
    EXPECT_TRUE(host.hasTrackCommand(QStringLiteral("TrackShowHistory")));
    EXPECT_TRUE(
        Menu::instance().commands().hasWindowHandler(window, QStringLiteral("FileShowHistory")));
    // The track editor's Show History Chart opens the play history window.
    EXPECT_TRUE(Seam<EditorHost>::get().hasPlayHistory());
    list->close();

    // The library export and import: the menu commands are the application's, and an import
    // of a cut-off export leaves the library as it was.
    MenuCommands& commands = Menu::instance().commands();
    EXPECT_TRUE(commands.hasHandler(window, QStringLiteral("FileExportLibrary")));
    EXPECT_TRUE(commands.hasHandler(window, QStringLiteral("FileImportLibrary")));
    FormLibraryFiles& files = FormLibraryFiles::attach(*window);
    struct QuietAlert final : encodedecode::AlertServiceDefaults {
        QStringList messages;
        void dialog(const QString& message) override { messages << message; }
        std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                            bool) override {
            messages << message;
            return 2;
        }
    } alert;
    ScopedSeam<encodedecode::AlertService> quiet(&alert);
    // Each run goes on a slice at a time: its end is awaited.
    bool ended = false, ok = false;
    QObject::connect(&files, &FormLibraryFiles::finished, [&](bool done) {
        ended = true;
        ok = done;
    });
    const auto run = [&](bool started) {
        ended = false;
        if (!started) return false;
        EXPECT_TRUE(waitUntil([&] { return ended; }, 30000));
        return ok;
    };
    const QString exported = data.filePath(QStringLiteral("export.tsv"));
    ASSERT_TRUE(run(files.exportTo(exported)));
    QFile whole(exported);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const auto written = [&](const char* name, const QByteArray& content) {
        QFile file(data.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    // Cut off a few fields into its last track.
    const QString cut =
        written("cut.tsv", bytes.left(bytes.lastIndexOf('\n', bytes.size() - 2) + 30));
    const auto tracks = db.trackCount();
    EXPECT_FALSE(run(files.importFrom(cut)));
    ASSERT_FALSE(alert.messages.isEmpty());
    EXPECT_TRUE(alert.messages.last().contains(QStringLiteral("cut off")));
    EXPECT_EQ(zuDbMod::zuData().trackCount(), tracks);
    EXPECT_TRUE(run(files.importFrom(exported)));
    EXPECT_EQ(zuDbMod::zuData().trackCount(), tracks);
    // Without the line end after its last track, the file reads whole to its end.
    EXPECT_TRUE(run(files.importFrom(written("nolf.tsv", bytes.chopped(1)))));
    EXPECT_EQ(zuDbMod::zuData().trackCount(), tracks);
    program.finish(0);
}

}  // namespace
