// The playlist's row commands on the opened main window: the Insert Break button (Option the
// other way round), the three Insert Break menu items and the row menu's item, Duplicate
// Track, Remove Duplicates, Clear Red Played Marks, Add 5 Random, Randomize and the Random
// button, and Remove from Playlist through the row menu, the Delete key and a drag onto the
// library pane. Every item has its handler, and the menu enables the two that wait for rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <memory>
#include <optional>

#include "../StartupFixture.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/ZuListDrag.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"
#include "library/seams/CategoryEditorUi.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/playcounts/FormPlayCounts.h"
#include "mainwindow/playlist/FormPlaylistNeighbours.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "mainwindow/volume/FormTalkOver.h"
#include "platform/Seam.h"
#include "platform/audio/MicDeviceSource.h"
#include "platform/audio/MicPassThrough.h"
#include "preferences/outputs/MicChoices.h"
#include "support/CountingMicLoop.h"
#include "support/ScopedFrontWindow.h"
#include "support/WaitUntil.h"

namespace {

using Index = std::int64_t;

struct OperatorDouble final : PlaylistOperator {
    bool option = false;
    int questions = 0;
    bool confirm(const QString&, const QString&) override {
        ++questions;
        return true;
    }
    bool confirmRemoval(const QString&, bool&) override { return false; }
    bool optionKey() override { return option; }
};

// The program's main window, opened on the fixture's home, in front for the menu.
struct OpenWindow {
    form1 window;
    ScopedSeam<encodedecode::MainWindowService> seam{&window};
    // The selection flash as the program has it: a removal waits for it.
    FormPlaylistNeighbours neighbours{[this] { return &window; }};
    ScopedSeam<PlaylistNeighbours> neighboursSeam{&neighbours};
    OperatorDouble* ask = nullptr;
    std::vector<Index> records;  // library records 1..8, titled "Song n"
    std::optional<ScopedFrontWindow> front;

    explicit OpenWindow(StartupFixture& f) {
        window.startup.options.prompts = &f.prompts;
        window.startup.options.folders = f.folders();
        window.startup.options.splashMinimumTicks = 0;
        window.startup.options.requestQuit = [] {};
        window.startup.options.midiSystem = [] {
            return std::unique_ptr<platform::midi::MidiSystem>();
        };
        window.Open();
        auto op = std::make_unique<OperatorDouble>();
        ask = op.get();
        window.playlistOperator = std::move(op);
        window.currentViewRight = QStringLiteral("playlist");
        front.emplace(&window);
        zuDb& library = zuDbMod::zuData();
        for (int n = 1; n <= 8; ++n) {
            const Index r = library.newRecord();
            library.title(r, 0, QStringLiteral("Song %1").arg(n));
            records.push_back(r);
        }
    }
    ~OpenWindow() { zuDbMod::setZuData(nullptr); }
    ZuList& playlist() { return *window.cPlaylist()->list(); }
    // Rows of records[i] for each i given (-1 a break), the first `played` of them history.
    void fill(const std::vector<int>& which, int played) {
        playlist().deleteAllRows(false);
        for (int i : which) playlist().addRow(i < 0 ? -1 : records[size_t(i)], false);
        playlist().cueOffset = played;
    }
    std::vector<Index> rows() {
        std::vector<Index> out;
        for (int r = 1; r <= playlist().listCount; ++r) out.push_back(playlist().recordAt(r));
        return out;
    }
    Index rec(int i) const { return records[size_t(i)]; }
    bool run(const char* item) {
        return Menu::instance().commands().dispatch(QString::fromLatin1(item));
    }
};

class PlaylistEditsWindow : public ::testing::Test {
  protected:
    UiServicesDouble ui;
    StartupFixture home;
    void SetUp() override { zuDbMod::setZuData(nullptr); }
};

}  // namespace

TEST_F(PlaylistEditsWindow, BreakButtonAndMenuItemsPutTheBreakInTheirPlaces) {
    OpenWindow w(home);
    w.fill({0, 1, 2, 3}, 1);
    w.playlist().listIndex(true, 3);  // C

    emit w.window.insertBreakButt()->MouseUp();  // the next position, whatever the selection
    EXPECT_EQ(w.rows(), (std::vector<Index>{w.rec(0), -1, w.rec(1), w.rec(2), w.rec(3)}));

    w.fill({0, 1, 2, 3}, 1);
    w.playlist().listIndex(true, 2);
    w.ask->option = true;  // with Option: the selected row
    emit w.window.insertBreakButt()->MouseUp();
    EXPECT_EQ(w.rows(), (std::vector<Index>{w.rec(0), w.rec(1), -1, w.rec(2), w.rec(3)}));

    struct Case {
        const char* item;
        int selected;  // position, 0 none
        bool option;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"InsertBreakCurrentSelection", 2, false, {0, 1, -1, 2, 3}},
        {"InsertBreakCurrentSelection", 0, false, {0, -1, 1, 2, 3}},
        {"InsertBreakNextPosition", 3, false, {0, -1, 1, 2, 3}},
        {"InsertBreakLastPosition", 2, false, {0, 1, 2, 3, -1}},
        {"TrackInsertBreak", 3, false, {0, 1, 2, -1, 3}},
        {"TrackInsertBreak", 3, true, {0, -1, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        w.fill({0, 1, 2, 3}, 1);
        if (c.selected > 0) w.playlist().listIndex(true, c.selected);
        w.ask->option = c.option;
        EXPECT_TRUE(w.run(c.item)) << c.item;
        std::vector<Index> expected;
        for (int i : c.expected) expected.push_back(i < 0 ? -1 : w.rec(i));
        EXPECT_EQ(w.rows(), expected) << c.item << " selected " << c.selected;
        EXPECT_EQ(w.playlist().selectedRecord, 0) << "the break row is the selection";
    }
}

TEST_F(PlaylistEditsWindow, DuplicateDedupeAndPlayedMarks) {
    OpenWindow w(home);
    zuDb& library = zuDbMod::zuData();
    w.fill({0, 1, 2}, 1);
    w.playlist().listIndex(true, 1);
    Menu::instance().enableItems();
    EXPECT_TRUE(Menu::instance().item(QStringLiteral("PlaylistDuplicateTrack"))->isEnabled());
    EXPECT_TRUE(Menu::instance().item(QStringLiteral("PlaylistRandomize"))->isEnabled());
    EXPECT_TRUE(w.run("PlaylistDuplicateTrack"));
    EXPECT_EQ(w.rows(), (std::vector<Index>{w.rec(0), w.rec(1), w.rec(1), w.rec(2)}));

    // The row on air repeats a played track: it stays at the cue offset.
    w.fill({0, 1, 0, 1, 2, 2}, 3);
    w.window.nodialogs = false;
    EXPECT_TRUE(w.run("PlaylistRemoveDuplicates"));
    EXPECT_EQ(w.ask->questions, 1);
    EXPECT_EQ(w.rows(), (std::vector<Index>{w.rec(0), w.rec(1), w.rec(0), w.rec(2)}));
    EXPECT_EQ(w.playlist().cueOffset, 3);
    EXPECT_EQ(w.playlist().CuedRecord(0), w.rec(0));

    library.inPlaylistMark(w.rec(0), 0, 2);
    library.inPlaylistMark(w.rec(5), 0, 2);
    EXPECT_TRUE(w.run("PlaylistClearRedPlayedMarks"));
    EXPECT_EQ(library.inPlaylistMark(w.rec(0), 0), 0);
    EXPECT_EQ(library.inPlaylistMark(w.rec(5), 0), 0);
    EXPECT_EQ(library.inPlaylistMark(w.rec(2), 0), 1);
}

TEST_F(PlaylistEditsWindow, AddRandomAndShuffle) {
    OpenWindow w(home);
    ApplicationAddMenuHandlers(Menu::instance());
    ZuList& left = *w.window.cLibrary()->list();
    left.deleteAllRows(false);
    for (Index r : w.records) left.addRow(r, false);
    w.fill({0}, 1);
    w.run("PlaylistAdd5Random");
    ASSERT_EQ(w.playlist().listCount, 6);
    QSet<QString> titles;
    for (int row = 2; row <= 6; ++row)
        titles.insert(zuDbMod::zuData().title(w.playlist().recordAt(row), 0));
    EXPECT_EQ(titles.size(), 5) << "five different titles";

    const std::vector<Index> before = w.rows();
    auto sorted = [](std::vector<Index> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w.run("PlaylistRandomize"));
        emit w.window.randomButt()->MouseUp();
    }
    EXPECT_EQ(sorted(w.rows()), sorted(before));
    EXPECT_EQ(w.playlist().recordAt(1), w.rec(0)) << "the row on air stays";
    EXPECT_EQ(w.ask->questions, 6);
}

TEST_F(PlaylistEditsWindow, RemoveFromPlaylistByMenuKeyAndDrag) {
    OpenWindow w(home);
    w.fill({0, 1, 2, 3, 4}, 1);
    // The rows go once their flash has shown them. The songs have no files: the cueing, which
    // would pass over them meanwhile, stays off.
    w.window.CueNextDelay()->setMode(Timer::Off);
    const auto rowsBecome = [&](const std::vector<Index>& rows) {
        return waitUntil([&] { return w.rows() == rows; }, 30000);
    };
    w.playlist().listIndex(true, 2);
    EXPECT_TRUE(w.run("TrackRemovefromPlaylist"));
    EXPECT_TRUE(rowsBecome({w.rec(0), w.rec(1), w.rec(3), w.rec(4)}));

    w.playlist().listIndex(true, 2);
    w.window.ksel = 2;
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&w.playlist(), &del);
    EXPECT_TRUE(rowsBecome({w.rec(0), w.rec(1), w.rec(4)}));

    // A row selected before it went on air keeps its flag: a drag of the selection onto the
    // library pane takes the upcoming rows only.
    w.playlist().listIndex(true, 2);
    w.playlist().selectedRows[1] = 1;
    auto data = std::make_unique<QMimeData>();
    data->setData(ZuListDrag::mimeType(QStringLiteral("play")), QByteArray::number(w.rec(4)));
    emit w.window.cLibrary()->DropObject(data.get(), w.window.cLibrary()->list());
    EXPECT_TRUE(rowsBecome({w.rec(0), w.rec(1)}));
    EXPECT_EQ(w.playlist().cueOffset, 1);
}

TEST_F(PlaylistEditsWindow, RequestsButtonAndMenuShowTheRequestsAndGoBack) {
    OpenWindow w(home);
    w.window.addRequest(w.rec(2));
    w.window.addRequest(w.rec(0));
    emit w.window.Requests2()->MouseUp();
    ASSERT_TRUE(w.window.Requests2()->value());
    ZuList& left = *w.window.cLibrary()->list();
    ASSERT_EQ(left.listCount, 2);
    EXPECT_EQ(left.recordAt(1), w.rec(2));
    EXPECT_EQ(left.recordAt(2), w.rec(0));
    EXPECT_TRUE(w.run("FileRequests"));
    EXPECT_FALSE(w.window.Requests2()->value());
    EXPECT_EQ(w.window.currentView.toLower(), QStringLiteral("library"));
}

TEST_F(PlaylistEditsWindow, SaveAsCategoryAndVolumeSteps) {
    OpenWindow w(home);
    struct ChooseB final : CategoryEditorUiDefaults {
        QString catdialog(const QString&, std::int64_t, const QString&) override {
            return QStringLiteral("B");
        }
    } choose;
    ScopedSeam<CategoryEditorUi> chooser(&choose);
    zuDb& library = zuDbMod::zuData();
    library.categories(w.rec(1), 0, QStringLiteral("A"));
    library.categories(w.rec(2), 0, QStringLiteral("A/B"));
    w.fill({0, 1, 2, -1, 3, 1}, 1);
    library.libraryChanged(false);
    EXPECT_TRUE(w.run("PlaylistSaveasCategory"));
    EXPECT_EQ(library.categories(w.rec(0), 0), QString()) << "the row on air is no upcoming row";
    EXPECT_EQ(library.categories(w.rec(1), 0), QStringLiteral("A/B"));
    EXPECT_EQ(library.categories(w.rec(2), 0), QStringLiteral("A/B"));
    EXPECT_EQ(library.categories(w.rec(3), 0), QStringLiteral("B"));
    EXPECT_TRUE(library.libraryChanged());

    w.window.volControl()->setValue(150, true);
    ASSERT_EQ(w.window.mastervol, 150);
    w.run("PlaybackVolumeUp");
    EXPECT_TRUE(waitUntil([&] { return w.window.mastervol == 180; }, 30000));
    w.run("PlaybackVolumeDown");
    EXPECT_TRUE(waitUntil([&] { return w.window.mastervol == 150; }, 30000));
}

// Refresh Play Counts on the window: with no log file every count becomes 0; with one the
// counts follow its lines once the scan has run to its end.
TEST_F(PlaylistEditsWindow, PlayCountsFromTheLogs) {
    OpenWindow w(home);
    zuDb& library = zuDbMod::zuData();
    library.UniqueID(w.rec(1), 0, QStringLiteral("UID-1"));
    library.playcount(w.rec(1), 0, QStringLiteral("7"));
    const QString logs = encodedecode::logsFolder();
    ASSERT_FALSE(logs.isEmpty());
    QDir(logs).removeRecursively();
    const auto runEnded = [&] {
        return waitUntil([&] { return !w.window.findChild<QObject*>("PlayCountRun"); });
    };
    formplaycounts::updatePlayCounts(w.window, false);
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(library.playcount(w.rec(1), 0), QStringLiteral("0")) << "no logs: no plays";

    QDir().mkpath(logs);
    QFile log(logs + QStringLiteral("/Log 2026-01-02"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    QStringList fields(17);
    fields[0] = QStringLiteral("2026-01-02");
    fields[1] = QStringLiteral("10:00:00");
    fields[16] = QStringLiteral("UID-1");
    log.write((fields.join(u'\t') + u'\n' + fields.join(u'\t') + u'\n').toUtf8());
    log.close();
    library.playcount(w.rec(2), 0, QStringLiteral("4"));
    formplaycounts::updatePlayCounts(w.window, false);
    EXPECT_TRUE(waitUntil([&] { return library.playcount(w.rec(1), 0) == QLatin1String("2"); }));
    EXPECT_TRUE(library.playcount(w.rec(2), 0).isEmpty() ||
                library.playcount(w.rec(2), 0) == QLatin1String("0"));
    EXPECT_FALSE(library.lastPlay(w.rec(1), 0).isEmpty());
}

// The microphone button ducks the master volume with the pass-through running and Mic On/Off
// brings it back and stops the pass-through.
TEST_F(PlaylistEditsWindow, MicrophoneTalkOver) {
    OpenWindow w(home);
    auto loop = std::make_unique<CountingMicLoop>();
    CountingMicLoop* pass = loop.get();
    formtalkover::setPassThrough(w.window, std::move(loop));
    // A microphone to pass through (headless the sound server lists none).
    struct OneMicrophone final : MicDeviceSourceDefaults {
        std::vector<MicDevice> inputs() override { return {{"mic", "Microphone"}}; }
        QString defaultInput() override { return QStringLiteral("mic"); }
    } microphone;
    ScopedSeam<MicDeviceSource> devices(&microphone);
    // The listing at the opening chose "None"; the operator has chosen the microphone since.
    w.window.MicPlayThruInput = QStringLiteral("Microphone");
    if (w.window.outputs())
        w.window.outputs()->devicesPage()->mic().MicInOutListDevices(MicChoices::Menu::Input);
    w.window.micatten = 128;
    w.window.volControl()->setValue(300, true);
    emit w.window.playthru()->MouseDown(1, 1);
    EXPECT_TRUE(w.window.playthru()->value());
    EXPECT_TRUE(waitUntil([&] { return w.window.mastervol == 212; }, 30000));
    EXPECT_EQ(pass->starts, 1);
    w.run("PlaybackMicOnOff");
    EXPECT_TRUE(waitUntil([&] { return !w.window.playthru()->value(); }, 30000));
    EXPECT_EQ(w.window.mastervol, 300);
    EXPECT_EQ(pass->stops, 1);
}
