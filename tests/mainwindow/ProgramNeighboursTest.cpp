// What the running program does where its parts meet the window's neighbours: a transition
// that passes over a row reports it and the plays order follows a started track; a stop hides
// the video window unless it is kept open; a removal hides the editors over it; a row whose
// item is on a server waits for its download; a failed open reaches the play log; a playlist
// loaded into the requests shows them; the rules load a queued playlist, and forget one that
// is missing; automatic mode lights
// the DAC-3's lamps; Sound Check keeps automatic gain off; an events list loaded mid-run takes
// the window's segue count and cued categories. All on the real window over the null device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

#include "app/App.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/cat1.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "editor/edit1.h"
#include "events/url/EventDownloads.h"
#include "import/ImportProgressWindow.h"
#include "library/LibraryScanUi.h"
#include "library/events/EventsFile.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/categories/FormCategories.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/rules/FormRules.h"
#include "media/pads/PadPlayer.h"
#include "media/pads/SoundEffects.h"
#include "platform/Seam.h"
#include "platform/system/HeldKeys.h"
#include "platform/video/VideoPresentation.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/files/PlaylistsFolder.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "support/AnsweringAlert.h"
#include "support/ModalWatch.h"
#include "support/OpenedProgram.h"
#include "support/PlayLogLines.h"
#include "support/ScopedFrontWindow.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

class ProgramNeighbours : public ::testing::Test {
  protected:
    void SetUp() override {
        w = opened.window;
        ASSERT_NE(w, nullptr);
        w->nodialogs = true;
    }

    zuDb& db() { return zuDbMod::zuData(); }
    std::vector<std::int64_t> tones(int count) { return opened.addTones(count, 30); }
    // The rows after the cue position, cued.
    void queue(const std::vector<std::int64_t>& records, const std::vector<QString>& metas = {}) {
        w->cPlaylist()->list()->insertRows(
            records, 1, metas.empty() ? std::vector<QString>(records.size()) : metas, false);
        w->cueNext(true);
    }
    static void press(QWidget* button) { OpenedProgram::press(button); }
    bool onAir(std::int64_t record, int ms = 15000) {
        return waitUntil(
            [&] {
                return w->playlistStarted && w->DeckCurrent && w->DeckCurrent->playing &&
                       w->DeckCurrent->dbRecord() == record;
            },
            ms);
    }
    // The window stays the menus' front window for the rest of the test.
    void runMenu(const char* name) {
        Menu& menu = Menu::instance();
        front.emplace(w);
        menu.enableItems();
        QAction* action = menu.item(QString::fromLatin1(name));
        ASSERT_TRUE(action && action->isEnabled()) << name;
        action->trigger();
    }
    QString playLog() { return playLogWritten(); }
    // A playlist file of the records' files in the Playlists folder.
    void writePlaylist(const QString& name, const std::vector<std::int64_t>& records) {
        QFile list(QDir(playlistsFolder()).filePath(name));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        for (const std::int64_t record : records)
            list.write(encodedecode::ZuGetFolderItem(db().filepath(record, 0))
                           .absoluteFilePath()
                           .toUtf8() +
                       '\n');
    }

    OpenedProgram opened;
    form1* w = nullptr;
    std::optional<ScopedFrontWindow> front;
};

TEST_F(ProgramNeighbours, APassedOverRowIsReportedAndThePlaysOrderFollowsTheStartedTrack) {
    constexpr std::int64_t kByPlays = 6;
    const std::vector<std::int64_t> t = tones(3);
    db().sortDatabase(kByPlays);
    ASSERT_NE(db().trackRecord(1, kByPlays), t[2]) << "every count is 0: the last comes last";

    // A category row that never became a track stands between the two tones.
    queue({t[2], -4, t[1]}, {QString(), QStringLiteral("Jingles"), QString()});
    press(w->play());
    ASSERT_TRUE(onAir(t[2]));
    EXPECT_EQ(db().trackRecord(1, kByPlays), t[2]) << "one play puts it first at once";

    // The segue passes over the row and reports it; the tone after it is cued meanwhile and
    // goes on air with the next segue.
    press(w->Segway());
    EXPECT_TRUE(waitUntil(
        [&] {
            return report1::instance().text().contains(QStringLiteral("Passed over playlist row"));
        },
        30000))
        << report1::instance().text().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !w->onAir().cueNextIsDirty(); }, 30000));
    QTest::qWait(600);  // past the Segue button's repeat guard
    press(w->Segway());
    EXPECT_TRUE(onAir(t[1]));
}

TEST_F(ProgramNeighbours, StoppingThePlaylistHidesTheVideoWindowUnlessItIsKeptOpen) {
    const std::vector<std::int64_t> t = tones(3);
    queue(t);
    AVEngine& video = avengine::host();
    press(w->play());
    ASSERT_TRUE(onAir(t[0]));
    video.showMe();
    ASSERT_TRUE(video.isVisible());
    press(w->play());
    EXPECT_TRUE(waitUntil([&] { return !w->playlistStarted && !video.isVisible(); }, 30000));

    // Kept open and full screen with the menu bar hidden: the window stays, the bar returns.
    App::instance()->video().VideoAlwaysOnMethod();
    App::instance()->video().videoFullScreenAction();
    ASSERT_TRUE(video.fullScreenSize());
    platform::VideoPresentation& presentation = Seam<platform::VideoPresentation>::get();
    press(w->play());
    ASSERT_TRUE(waitUntil([&] { return w->playlistStarted; }, 30000));
    video.showMe();
    ASSERT_TRUE(waitUntil([&] { return video.isVisible(); }, 30000));
    presentation.setSystemUIMode(3);
    press(w->play());
    ASSERT_TRUE(waitUntil([&] { return !w->playlistStarted; }, 30000));
    EXPECT_TRUE(video.isVisible());
    EXPECT_NE(presentation.systemUIMode(), 3);
}

TEST_F(ProgramNeighbours, RemovingARecordFromTheLibraryHidesTheEditorsOverIt) {
    const std::vector<std::int64_t> t = tones(2);
    edit1& trackEditor = FormEditor::attach(*w).editor();
    cat1& categoryEditor = FormCategories::attach(*w).editor();
    trackEditor.show();
    categoryEditor.show();
    ASSERT_TRUE(trackEditor.isVisible() && categoryEditor.isVisible());
    w->ksel = 1;
    w->currentSelectedRecord = t[0];
    runMenu("FileRemoveFile");
    EXPECT_TRUE(db().filepath(t[0], 0).isEmpty()) << "the record was removed";
    EXPECT_FALSE(trackEditor.isVisible());
    EXPECT_FALSE(categoryEditor.isVisible());
}

TEST_F(ProgramNeighbours, RemovingARecordFromTheLibraryTakesItsPlaylistRowsAway) {
    const std::vector<std::int64_t> t = tones(2);
    ZuList& playlist = *w->cPlaylist()->list();
    playlist.deleteAllRows(false);
    for (std::int64_t record : {t[0], t[1], t[0]}) playlist.addRow(record, false);
    w->ksel = 1;
    w->currentSelectedRecord = t[0];
    runMenu("FileRemoveFile");
    ASSERT_TRUE(db().filepath(t[0], 0).isEmpty()) << "the record was removed";
    ASSERT_EQ(playlist.listCount, 1);
    EXPECT_EQ(playlist.recordAt(1), t[1]);
}

// A removed pad's hot key plays nothing and reports nothing: the key and the pad went with
// the record, while the other pad keeps its key.
TEST_F(ProgramNeighbours, RemovingARecordFromTheLibraryTakesItsHotKeyAndPadAway) {
    const std::vector<std::int64_t> t = tones(2);
    for (const std::int64_t record : t) db().categories(record, 0, TR::TRSoundEffects());
    w->addHotkey(QStringLiteral("q"), t[0]);
    w->addHotkey(QStringLiteral("w"), t[1]);
    SoundEffects& pads = FormSoundEffects::attach(*w).pads();
    pads.RefreshList();
    ASSERT_TRUE(pads.listRecords.contains(t[0]) && pads.listRecords.contains(t[1]));

    w->ksel = 1;
    w->currentSelectedRecord = t[0];
    runMenu("FileRemoveFile");
    ASSERT_TRUE(db().filepath(t[0], 0).isEmpty()) << "the record was removed";
    const QList<QPair<QString, std::int64_t>> left{{QStringLiteral("w"), t[1]}};
    EXPECT_EQ(w->hotkeys(), left);
    EXPECT_FALSE(pads.listRecords.contains(t[0]));
    EXPECT_TRUE(pads.listRecords.contains(t[1]));

    AnsweringAlert alerts;
    const ScopedSeam<encodedecode::AlertService> seam(&alerts);
    platform::HeldKeys::instance();
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyPress(w, Qt::Key_QuoteLeft, Qt::NoModifier);
    const auto typed = [&](int key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QCoreApplication::sendEvent(w, &press);
        return press.isAccepted();
    };
    EXPECT_FALSE(typed(Qt::Key_Q, "q")) << "the removed track's key plays nothing";
    EXPECT_EQ(alerts.shown, QStringList());
    MyPlayer* pad = avengine::host().player(PadPlayer::kIndex);
    EXPECT_FALSE(pad && pad->isPlaying());
    EXPECT_TRUE(typed(Qt::Key_W, "w")) << "the other track's key still plays its pad";
    QTest::keyRelease(w, Qt::Key_QuoteLeft, Qt::NoModifier);
}

// The program's downloads, finished by the test: the item's file is written where the
// program's own downloads would put it.
class FinishedByHand final : public events::EventDownloads {
  public:
    explicit FinishedByHand(QString folder) : folder_(std::move(folder)) {}
    bool isStreamingURL(const QString&) override { return false; }
    QString downloadFile(const QString& url) override {
        return QDir(folder_).filePath(url.section(u'/', -1));
    }
    void start(int slot, const QString& url, bool, Done done) override {
        ++starts;
        slot_ = slot;
        url_ = url;
        done_ = std::move(done);
    }
    bool running(int slot) override { return done_ && slot == slot_; }
    QString feedTexts(const QString&) override { return {}; }
    void finish(const QString& error) {
        if (error.isEmpty()) tonestation::writeTone(downloadFile(url_), 660, 20);
        Done done = std::move(done_);
        done_ = nullptr;
        done(url_, error);
    }
    int starts = 0;

  private:
    QString folder_;
    int slot_ = -1;
    QString url_;
    Done done_;
};

TEST_F(ProgramNeighbours, ARowOnAServerWaitsForItsDownloadAndPlaysTheFile) {
    w->eventEngine();  // its own downloads are installed first
    FinishedByHand downloads(opened.data.path());
    ScopedSeam<events::EventDownloads> installed{&downloads};
    const std::vector<std::int64_t> t = tones(1);
    const std::int64_t remote = db().newRecord();
    db().title(remote, 0, QStringLiteral("Remote"));
    db().filepath(remote, 0, QStringLiteral("http://example.invalid/show/news.wav"));
    queue({remote, t[0]});
    ASSERT_TRUE(waitUntil([&] { return downloads.starts == 1; }, 30000));
    // While it downloads the row is neither opened nor passed over, cued again as it is: the
    // cue has nothing left to do.
    ASSERT_TRUE(waitUntil([&] { return !w->cueNextIsDirty(); }, 30000));
    EXPECT_EQ(w->cPlaylist()->list()->CuedRecord(1), remote);
    w->cueNext(true);
    ASSERT_TRUE(waitUntil([&] { return !w->cueNextIsDirty(); }, 30000));
    EXPECT_EQ(w->cPlaylist()->list()->CuedRecord(1), remote);
    EXPECT_EQ(downloads.starts, 1) << "one download for the row, however often it is cued";

    downloads.finish(QString());
    const QString file = QDir(opened.data.path()).filePath(QStringLiteral("news.wav"));
    EXPECT_EQ(db().filepath(remote, 0), encodedecode::ClassicPath(QFileInfo(file)));
    press(w->play());
    EXPECT_TRUE(onAir(remote));
}

TEST_F(ProgramNeighbours, AFailedDownloadIsReportedAndItsRowPassedOver) {
    w->eventEngine();
    FinishedByHand downloads(opened.data.path());
    ScopedSeam<events::EventDownloads> installed{&downloads};
    const std::vector<std::int64_t> t = tones(1);
    const std::int64_t remote = db().newRecord();
    db().filepath(remote, 0, QStringLiteral("ftp://example.invalid/gone.wav"));
    queue({remote, t[0]});
    ASSERT_TRUE(waitUntil([&] { return downloads.starts == 1; }, 30000));
    downloads.finish(QStringLiteral("Couldn't connect to server"));
    EXPECT_TRUE(waitUntil([&] { return w->cPlaylist()->list()->CuedRecord(1) == t[0]; }, 30000));
    EXPECT_TRUE(report1::instance().text().contains(QStringLiteral("URL track download error")));
    EXPECT_TRUE(waitUntil([&] { return playLog().contains(QStringLiteral("gone.wav")); }, 30000))
        << playLog().toStdString();
}

TEST_F(ProgramNeighbours, AMissingFileReachesThePlayLog) {
    const std::vector<std::int64_t> t = tones(1);
    const std::int64_t missing = db().newRecord();
    db().filepath(
        missing, 0,
        encodedecode::ClassicPath(QFileInfo(opened.data.filePath(QStringLiteral("gone.wav")))));
    queue({missing, t[0]});
    ASSERT_TRUE(waitUntil([&] { return w->cPlaylist()->list()->CuedRecord(1) == t[0]; }, 30000));
    EXPECT_TRUE(waitUntil([&] { return playLog().contains(QStringLiteral("Missing: ")); }, 30000))
        << playLog().toStdString();
}

TEST_F(ProgramNeighbours, APlaylistLoadedIntoTheRequestsShowsThem) {
    const std::vector<std::int64_t> t = tones(2);
    writePlaylist(QStringLiteral("Asked For.m3u"), t);
    ASSERT_FALSE(w->Requests2()->value());
    PlaylistLoadOptions options;
    options.destination = PlaylistDestination::toRequests;
    options.clearList = true;
    PlaylistLoadRunner& loads = playlistLoads();
    loads.setPlaylistsFolder(playlistsFolder());
    ASSERT_TRUE(loads.loadNamed(QStringLiteral("Asked For.m3u"), options))
        << report1::instance().text().toStdString();
    EXPECT_TRUE(waitUntil([&] { return w->Requests2()->value(); }, 30000));
    EXPECT_EQ(w->requests().size(), 2u);
    EXPECT_EQ(w->cLibrary()->list()->listCount, 2);
}

TEST_F(ProgramNeighbours, AtTheEndOfThePlaylistTheRulesLoadTheQueuedOne) {
    const std::vector<std::int64_t> t = tones(2);
    writePlaylist(QStringLiteral("Next Hour.m3u"), t);
    ASSERT_EQ(w->cPlaylist()->list()->cueCount(), 0);
    w->loadnext = QStringLiteral("Next Hour.m3u");
    press(w->rulesToggle());  // the rules switched on run their check
    ASSERT_TRUE(w->rules().RulesEnabled());
    EXPECT_TRUE(waitUntil([&] { return w->cPlaylist()->list()->cueCount() == 2; }, 30000));
}

// A playlist queued to follow that is missing is reported as missing, in the report window
// and the play log, once: it is forgotten, and the next end of the playlist loops it.
TEST_F(ProgramNeighbours, AMissingQueuedPlaylistIsReportedOnceAndTheLoopTakesOver) {
    const std::vector<std::int64_t> t = tones(2);
    ZuList* list = w->cPlaylist()->list();
    list->insertRows(t, 1, std::vector<QString>(t.size()), false);
    // The loop switched on while rows are cued (the button takes presses only then).
    if (!w->looppl()->value()) press(w->looppl());
    ASSERT_TRUE(w->looppl()->value());
    list->cueOffset = list->listCount;  // both rows played
    ASSERT_EQ(list->cueCount(), 0);
    w->loadnext = QStringLiteral("Gone");
    const QString missing = QStringLiteral("Error: The Playlist file \u201CGone\u201D is missing.");
    const qsizetype before = report1::instance().text().count(missing);
    press(w->rulesToggle());  // the rules switched on run their check
    ASSERT_TRUE(w->rules().RulesEnabled());
    EXPECT_TRUE(waitUntil([&] { return w->loadnext.isEmpty(); }, 30000));
    EXPECT_TRUE(report1::instance().text().contains(missing))
        << report1::instance().text().toStdString();
    EXPECT_TRUE(waitUntil([&] { return playLog().contains(missing); }, 30000))
        << playLog().toStdString();
    EXPECT_EQ(list->cueCount(), 0) << "the playlist stays as it was";

    press(w->rulesToggle());
    press(w->rulesToggle());  // the next check finds nothing queued: the loop
    EXPECT_TRUE(waitUntil([&] { return list->cueCount() == 2; }, 30000));
    EXPECT_EQ(report1::instance().text().count(missing) - before, 1);
}

// The DAC-3's lamp reports as the decks' controllers receive them.
class LampReports final : public DeckControllerSinkDefaults {
  public:
    void dac3Report(const QString& hex) override { sent << hex; }
    QStringList sent;
};

TEST_F(ProgramNeighbours, TheAutoButtonLightsTheDac3AutomaticModeLamps) {
    LampReports lamps;
    ScopedSeam<DeckControllerSink> installed{&lamps};
    const bool was = w->AutoSegIsOn;
    press(w->autoseg());
    ASSERT_NE(w->AutoSegIsOn, was);
    EXPECT_FALSE(lamps.sent.isEmpty());
    const QStringList first = lamps.sent;
    lamps.sent.clear();
    press(w->autoseg());
    EXPECT_FALSE(lamps.sent.isEmpty());
    EXPECT_NE(lamps.sent, first) << "on and off light different lamps";
}

TEST_F(ProgramNeighbours, WithSoundCheckOnTheLeftLevelsDoubleClickLeavesAutomaticGain) {
    ZuKnob* left = w->mixerWin->leftOutLevel();
    ZuKnob* right = w->mixerWin->rightOutLevel();
    ASSERT_TRUE(left && right);
    const bool gain = w->autoGainOn;
    encodedecode::resWrite(QStringLiteral("1"), SettingsIds::SoundCheckOn, {}, true);
    QTest::mouseDClick(left, Qt::LeftButton, {}, left->rect().center());
    EXPECT_EQ(w->autoGainOn, gain);
    QTest::mouseDClick(right, Qt::LeftButton, {}, right->rect().center());
    EXPECT_NE(w->autoGainOn, gain) << "the right level's double click switches it all the same";

    encodedecode::resWrite(QStringLiteral("0"), SettingsIds::SoundCheckOn, {}, true);
    QTest::mouseDClick(left, Qt::LeftButton, {}, left->rect().center());
    EXPECT_EQ(w->autoGainOn, gain);
}

TEST_F(ProgramNeighbours, AnEventsListLoadedMidRunTakesTheWindowsSegueCountAndCuedCategories) {
    const std::vector<std::int64_t> t = tones(2);
    db().categories(t[0], 0, QStringLiteral("Jingles"));
    queue(t);
    w->segueCount = 12;
    const QString file = QDir(encodedecode::libpath()).filePath(QStringLiteral("Events/Evening"));
    std::vector<events::EventRow> rows(3);
    rows[0].time = QStringLiteral("After Category: Jingles");
    rows[1].time = QStringLiteral("Before Category: Jingles");
    rows[2].time = QStringLiteral("Every 4 segues");
    for (events::EventRow& row : rows) row.event = QStringLiteral("Insert Break");
    QString error;
    ASSERT_TRUE(events::saveEventsFile(file, rows, &error)) << error.toStdString();

    encodedecode::PreferencesService& preferences = Seam<encodedecode::PreferencesService>::get();
    preferences.eventsLoad(file, false);
    auto& shell = dynamic_cast<PreferencesShell&>(preferences);
    const std::vector<events::EventRow>& loaded = shell.eventList().rows();
    ASSERT_EQ(loaded.size(), 3u);
    // The track cued next is in Jingles: its "Before" trigger is one transition ahead.
    EXPECT_EQ(loaded[0].tag, QStringLiteral("12"));
    EXPECT_EQ(loaded[1].tag, QStringLiteral("13"));
    EXPECT_EQ(loaded[2].tag, QStringLiteral("12"));

    // A list that cannot be read takes the preferences window off the screen.
    preferences.showMe(QStringLiteral("Events"), false);
    ASSERT_TRUE(shell.window().isVisible());
    preferences.eventsLoad(QDir(encodedecode::libpath()).filePath(QStringLiteral("Events/No Such")),
                           false);
    EXPECT_FALSE(shell.window().isVisible());
}

// A library of more than 25,000 tracks whose files moved is asked before the full scan.
TEST_F(ProgramNeighbours, ALargeLibraryIsAskedBeforeAFullScan) {
    zuDb& library = db();
    // Every record names an MP3 that is now a WAV beside it: the files have moved.
    const QString wav = QDir(opened.data.path()).filePath(QStringLiteral("Tone.wav"));
    tonestation::writeTone(wav, 440, 1);
    const QString moved = encodedecode::ClassicPath(QFileInfo(wav))
                              .replace(QStringLiteral(".wav"), QStringLiteral(".mp3"));
    for (int i = 0; i < 25001; ++i) library.filepath(library.newRecord(), 0, moved);
    ModalWatch skip;  // Escape is "Skip full scan"
    library.refreshDatabaseQuickScan(false);
    ASSERT_EQ(skip.seen, QStringList{QStringLiteral(
                             "A quick scan has detected some files have changed locations.")});
    EXPECT_NE(dynamic_cast<ImportProgressWindow*>(skip.over.value(0)), nullptr)
        << "the question stands over the import progress";
    EXPECT_FALSE(App::instance()->secondaryModalVisible);
}

}  // namespace
