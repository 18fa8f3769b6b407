/*
 * Drives the choice of a data folder, from the dialog to the reload of the library, against a
 * temporary directory and a double that records user-interface calls as text. A test lays out
 * folders with the fixture's helpers, queues the dialog's answers, calls selectUserFolder and then
 * compares the recorded calls, the library and logs paths and the stored setting. Those paths and
 * the preferences pointer are process-wide, so the fixture resets them before and after each test.
 * Classification, the folder label and the file manager call are also tested directly. Errors
 * surface through the event loop, which a test must run before looking for one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "UiServicesDouble.h"
#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_datafolder.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "platform/system/FileReveal.h"

using encodedecode::classifyDataFolder;
using encodedecode::DataFolderLayout;
using encodedecode::selectUserFolder;

namespace {

// Gives the permission bits of a path, or 0 when stat fails, so a missing folder can't pass for
// one with the expected mode. The mask drops the file type bits that st_mode also carries; without
// it a directory with mode 0755 would not compare equal to 0755.
unsigned mode(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

class DataFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        letReporterRun();  // nothing left pending by an earlier test
        // These lists are cleared after the reporter has run, since a report left pending by an
        // earlier test lands in this double.
        ui.reports.clear();
        ui.calls.clear();
        ui.alerts.clear();
        root = QDir(tmp.path());
        // The settings file lies in the temporary directory, so each test starts with no stored
        // data folder.
        prefs = std::make_unique<ZuPreferences>(root.filePath("defaults.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        encodedecode::setLibpath({});
        encodedecode::setLogsFolder({});
    }
    void TearDown() override {
        // The global pointer is reset here because prefs is destroyed with the fixture right after
        // TearDown, and the pointer would then dangle.
        encodedecode::setZuPrefs(nullptr);
        encodedecode::setLibpath({});
        encodedecode::setLogsFolder({});
    }

    QString mk(const QString& rel) {
        EXPECT_TRUE(root.mkpath(rel));
        return root.filePath(rel);
    }
    // ASSERT_TRUE needs a function returning void, and a failure leaves this helper but not the
    // test that called it.
    void touch(const QString& rel) {
        QFile f(root.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The dialog answers these folders in turn, then cancels.
    void answer(QStringList folders) {
        // The lambda owns a copy of the list and shortens it by one at each call, which is why it
        // is mutable. An empty string stands for Cancel, so every queue ends by cancelling and a
        // loop that asks again can't run forever.
        ui.folderAnswer = [folders]() mutable {
            return folders.isEmpty() ? QString() : folders.takeFirst();
        };
    }
    bool exists(const QString& rel) { return QFileInfo::exists(root.filePath(rel)); }

    // Members are destroyed in reverse order, so the directory is removed after the preferences
    // and the double are gone.
    QTemporaryDir tmp;
    QDir root;
    std::unique_ptr<ZuPreferences> prefs;
    UiServicesDouble ui;
};

TEST_F(DataFolder, CancelOrClosedGateChangesNothing) {
    ui.adminMode = false;
    selectUserFolder(nullptr);
    // Comparing the whole list shows that a closed gate stops the run before the folder dialog is
    // opened.
    EXPECT_EQ(ui.calls, QStringList{"isAdminModeElseShowLogin"});

    ui.adminMode = true;
    ui.calls.clear();
    answer({});
    selectUserFolder(nullptr);
    EXPECT_EQ(ui.calls, (QStringList{"isAdminModeElseShowLogin", "selectFolder"}));
    EXPECT_EQ(ui.folderPrompts.at(0),
              "Select|Select a Kelvara data folder.|Select a Kelvara data folder.|special/any");
    // Cancelling must leave both the path in memory and the stored setting empty.
    EXPECT_TRUE(encodedecode::libpath().isEmpty());
    EXPECT_TRUE(encodedecode::resRead(SettingsIds::UserDataFolder).isEmpty());
}

TEST_F(DataFolder, EmptyFolderBecomesANestedDataFolderAndEverythingReloads) {
    // The space in the name matters further down, where the label must show it as a no-break
    // space.
    const QString data = mk("New Data");
    answer({data});
    selectUserFolder(nullptr);

    EXPECT_EQ(encodedecode::libpath(), data);
    EXPECT_EQ(encodedecode::logsFolder(), data + "/Logs");
    for (const char* sub : {"New Data/Library", "New Data/Logs", "New Data/Playlists"})
        EXPECT_TRUE(QFileInfo(root.filePath(sub)).isDir()) << sub;
    // The mode is compared exactly, so extra write permission for the group or others fails as
    // well.
    EXPECT_EQ(mode(data + "/Logs"), 0755u) << "never world-writable";
    // The setting holds the folder in the form ClassicPath gives, while libpath holds the plain
    // path.
    EXPECT_EQ(encodedecode::resRead(SettingsIds::UserDataFolder),
              encodedecode::ClassicPath(QFileInfo(data)));
    EXPECT_EQ(ui.folderLabel, QString(data + "/").replace(' ', QChar(0x00A0)));
    // The full list fixes the order as well as the set of calls: the wait window opens before the
    // database is loaded and closes after the songs are displayed, and the views that depend on
    // the new library are refreshed after that.
    EXPECT_EQ(ui.calls,
              (QStringList{"isAdminModeElseShowLogin", "selectFolder", "setUserDataFolderPath",
                           "wait1.showme(0)", "zuDb.dbLoad", "Logging.resetLogFiles",
                           "Logging.createLogFile", "form1.displaysongs(0)", "wait1.hideme",
                           "removeSelectedRows(1,1)", "eventsLoad(,0)", "zuDb.updateCatLists",
                           "showKelvaraPlaylists(1)", "SendMessageToGroup(1,)"}));
}

TEST_F(DataFolder, RejectedFolderIsExplainedAndAskedAgain) {
    // A "Library" without the database is refused even with a database beside it.
    mk("Bad/Library");
    touch("Bad/Kelvara Database");
    mk("NoDb");
    touch("NoDb/notes.txt");
    // Two refused folders and then the implied Cancel give three dialog calls but two refusals.
    answer({root.filePath("Bad"), root.filePath("NoDb")});
    selectUserFolder(nullptr);
    const QString refusal =
        "That folder does not contain the correct files to be a Kelvara data folder.";
    EXPECT_EQ(ui.alerts, (QStringList{refusal, refusal}));
    EXPECT_EQ(ui.calls.count("selectFolder"), 3);
    EXPECT_EQ(ui.calls.count("bigtext.dialog"), 2);
    EXPECT_TRUE(encodedecode::libpath().isEmpty());

    // With a parent window the message is a sheet on it.
    QWidget window;
    // The calls are cleared so that the counts below cover the second run alone.
    ui.calls.clear();
    answer({root.filePath("NoDb")});
    selectUserFolder(&window);
    EXPECT_EQ(ui.calls.count("OKDialogSheet"), 1);
    EXPECT_EQ(ui.calls.count("bigtext.dialog"), 0);
}

// Covers how the chosen path maps to a layout and a folder. Choosing Nested/Library yields Nested,
// because that parent has Library, Playlists and Logs. Choosing Half/Library stays with the chosen
// folder, because Half has no Playlists, and the database directly inside makes it Flat.
TEST_F(DataFolder, ClassifiesTheLayouts) {
    mk("Nested/Library");
    touch("Nested/Library/Kelvara Database");
    mk("Nested/Playlists");
    mk("Nested/Logs");
    mk("Flat");
    touch("Flat/Kelvara Database");
    mk("Half/Library");
    touch("Half/Library/Kelvara Database");
    mk("Half/Logs");
    mk("Hidden");
    // The dot file is the sole entry, so the folder would look empty to a listing that skips
    // hidden files and would then not be rejected.
    touch("Hidden/.keep");

    struct Case {
        const char* chosen;
        DataFolderLayout layout;
        const char* folder;
    } cases[] = {
        {"Nested", DataFolderLayout::Nested, "Nested"},
        {"Nested/Library", DataFolderLayout::Nested, "Nested"},  // the parent is taken
        {"Flat", DataFolderLayout::Flat, "Flat"},
        {"Half/Library", DataFolderLayout::Flat, "Half/Library"},  // parent lacks Playlists
        {"Hidden", DataFolderLayout::Rejected, ""},                // a hidden file is an item
    };
    for (const auto& c : cases) {
        const auto choice = classifyDataFolder(root.filePath(c.chosen));
        EXPECT_EQ(choice.layout, c.layout) << c.chosen;
        // The folder is compared just for accepted layouts; what a rejected choice carries there
        // is left open.
        if (c.layout != DataFolderLayout::Rejected) {
            EXPECT_EQ(choice.folder, root.filePath(c.folder)) << c.chosen;
        }
    }
}

TEST_F(DataFolder, FlatLayoutGetsNoLibraryAndExistingLogsKeepTheirMode) {
    mk("Half/Library/Logs");
    touch("Half/Library/Kelvara Database");
    // 0700 differs from the 0755 a newly made Logs folder gets, so a run that reset the mode of an
    // existing folder would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(root.filePath("Half/Library/Logs")).constData(), 0700), 0);
    answer({root.filePath("Half/Library")});
    selectUserFolder(nullptr);
    EXPECT_EQ(encodedecode::libpath(), root.filePath("Half/Library"));
    // In a flat layout the chosen folder is itself the library, so a second Library inside it
    // would be wrong, while the missing Playlists folder is still created.
    EXPECT_FALSE(exists("Half/Library/Library"));
    EXPECT_TRUE(exists("Half/Library/Playlists"));
    EXPECT_EQ(mode(root.filePath("Half/Library/Logs")), 0700u);
}

TEST_F(DataFolder, PlayQueueFollowsTheNewLibrary) {
    const QString data = mk("Data");
    auto& rec = ui.records;
    rec[1] = {"A", "", "Music:a.mp3", "", "", "ID-A", {}};
    rec[2] = {"B", "", "Music:b.mp3", "", "", "ID-B", {}};
    rec[3] = {"C", "", "Music:c.mp3", "", "", "ID-C", {}};
    // Positive entries are record numbers. Against the new library 1 stays, 2 becomes 7, 3 has no
    // match and is dropped, and so is 0. The negative entries -1 and -3 pass through unchanged,
    // which gives 1, -1, 7, -3.
    ui.queue = {1, -1, 2, 3, -3, 0};
    // The records are swapped in the middle of the load, so the IDs and paths of the queued songs
    // must be taken before it. Looked up afterwards, record 2 would give ID-X instead of ID-B.
    ui.onDbLoad = [&rec] {
        // The new library: A stays record 1, B moved to record 7, C is gone, 2 and 3 are others.
        rec.clear();
        rec[1] = {"A", "", "Music:a.mp3", "", "", "ID-A", {}};
        rec[2] = {"X", "", "Music:x.mp3", "", "", "ID-X", {}};
        rec[3] = {"Y", "", "", "", "", "ID-Y", {}};
        rec[7] = {"B", "", "Music:b.mp3", "", "", "ID-B", {}};
    };
    answer({data});
    selectUserFolder(nullptr);
    EXPECT_EQ(ui.queue, (std::vector<std::int64_t>{1, -1, 7, -3}));
    EXPECT_EQ(ui.calls.count("resolvePlaylistRecord(,Music:b.mp3,ID-B,000)"), 1);
    EXPECT_EQ(ui.calls.count("resolvePlaylistRecord(,Music:c.mp3,ID-C,000)"), 1);
    EXPECT_EQ(ui.calls.filter("resolvePlaylistRecord").size(), 2) << "record 1 kept its ID";
}

TEST_F(DataFolder, FailedReloadIsReportedAndHidesTheWaitWindow) {
    const QString data = mk("Data");
    // The exception leaves the load after the wait window has opened, so the window has to be
    // hidden on the failure path too.
    ui.onDbLoad = [] { throw IOException("disk gone"); };
    answer({data});
    selectUserFolder(nullptr);
    EXPECT_EQ(ui.calls.filter("wait1").join(","), "wait1.showme(0),wait1.hideme");
    EXPECT_FALSE(ui.calls.contains("form1.displaysongs(0)"));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::UserDataFolder),
              encodedecode::ClassicPath(QFileInfo(data)))
        << "what was done before the failure stays done";
    // The report isn't shown by the failing call itself; it reaches the double when the event loop
    // runs.
    letReporterRun();
    ASSERT_FALSE(ui.reports.empty());
    EXPECT_EQ(ui.reports.back().line, "IO: disk gone (encodedecode.selectUserFolder)");
}

TEST(DataFolderLabel, VolumesRemovedSpacesUnbrokenAmpersandsDoubled) {
    const QChar nb(0x00A0);
    // The ampersand is doubled because Qt labels and menus take a single one as the mark of a
    // shortcut letter.
    EXPECT_EQ(encodedecode::dataFolderLabel("/Volumes/Show Drive/R&B Data"),
              QString("Show") + nb + "Drive/R&&B" + nb + "Data/");
    EXPECT_EQ(encodedecode::dataFolderLabel("/home/dj/Kelvara"), "/home/dj/Kelvara/");
}

TEST(Reveal, AsksTheFileManagerForTheAbsolutePath) {
    UiServicesDouble ui;
    QStringList asked;
    platform::setRevealActionForTesting([&asked](const QString& p) {
        asked << p;
        return true;
    });
    encodedecode::Reveal(QFileInfo("/tmp/some file.mp3"));
    // The action refers to the local list, so it is removed before that list goes out of scope.
    platform::setRevealActionForTesting(nullptr);
    EXPECT_EQ(asked, QStringList{"/tmp/some file.mp3"});
}

}  // namespace
