// The end of a run of the program as main() builds it: File > Quit ends the event loop, and as
// the loop ends the windows whose close keeps something get their close path. The video
// window's frame is stored, the scripted player's track is unloaded and its helpers quit, and
// the events list as the operator sorted it on the Events page, not saved yet, reaches its
// file; a keyring call under way ends before the program does, and so do the workers' jobs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "../playback/AVEngineTestSupport.h"
#include "../playback/ScriptedPlayerSupport.h"
#include "controls/ZuListWorker.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "library/events/EventsFile.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/AudioTestWav.h"
#include "platform/Seam.h"
#include "platform/secrets/KeyringThread.h"
#include "platform/secrets/SecretStore.h"
#include "platform/system/SpeechOutput.h"
#include "playback/AVEngine.h"
#include "playback/WavePeaks.h"
#include "preferences/EventsPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "support/EventRows.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

QStringList eventsIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList events;
    for (const events::EventRow& row : events::parseEventsFile(file.readAll()).rows)
        events << row.event;
    return events;
}

using programopening::quitByTheMenu;

TEST(QuitClosingsProgram, TheQuitKeepsTheVideoFrameAndTheSortedEventsAndEndsTheScriptedPlayer) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    const QString eventsFile = writeOpeningEventsList(
        data.path(),
        {{"12:00", "Segue"}, {"13:00", "Play Category: Jingles"}, {"14:00", "Start Playlist"}});
    ASSERT_FALSE(eventsFile.isEmpty());
    auto program = std::make_unique<Program>();
    form1* window = programopening::openAndShow(*program);
    ASSERT_NE(window, nullptr);

    // A protected track on player 3, which the scripted player plays.
    UseRecordingScript script;
    const QString protectedTrack = data.filePath(QStringLiteral("song.m4p"));
    {
        QFile file(protectedTrack);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("protected");
    }
    AVEngine& video = avengine::host();
    video.openFile(QFileInfo(protectedTrack), 0, 3, false, false);
    ASSERT_EQ(video.playerType[3], AVEngine::ASS);
    video.setGeometry(137, 151, 420, 260);

    // The Events page, opened by the menu, sorted by its Event column: the list changed, and
    // the sort alone saves nothing.
    ASSERT_TRUE(programopening::chooseInTheMainWindow(window, "FilePreferences"));
    auto& shell = dynamic_cast<PreferencesShell&>(Seam<encodedecode::PreferencesService>::get());
    shell.window().showMe(prefs::pageTitle(prefs::Page::Events), false);
    QTreeWidget* list = shell.window().eventsPage().EventList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QHeaderView* header = list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QStringList sorted;
    for (int i = 0; i < list->topLevelItemCount(); ++i) sorted << list->topLevelItem(i)->text(1);
    const QStringList asLoaded = eventsIn(eventsFile);
    ASSERT_EQ(asLoaded.size(), 3);
    ASSERT_NE(sorted, asLoaded) << "the press sorted the list";
    ASSERT_EQ(eventsIn(eventsFile), asLoaded) << "the sort saved nothing";
    const int scriptCallsBefore = int(script.state.calls.size());

    EXPECT_EQ(quitByTheMenu(window), 0) << "File > Quit ended the run";

    const QStringList frame{encodedecode::resRead(SettingsIds::PlayerHostWindowPosition.left),
                            encodedecode::resRead(SettingsIds::PlayerHostWindowPosition.top),
                            encodedecode::resRead(SettingsIds::PlayerHostWindowPosition.width),
                            encodedecode::resRead(SettingsIds::PlayerHostWindowPosition.height)};
    EXPECT_EQ(frame, QStringList({"137", "151", "420", "260"}));
    QStringList atQuit;
    for (std::size_t i = std::size_t(scriptCallsBefore); i < script.state.calls.size(); ++i)
        atQuit << script.state.calls[i].handler;
    EXPECT_TRUE(atQuit.contains(QStringLiteral("quitQT"))) << atQuit.join(u' ').toStdString();
    EXPECT_EQ(eventsIn(eventsFile), sorted);
    program->finish(0);
}

// A list the program mended while the preferences window was never made (the repair that
// follows a list opened mid-run, which saves nothing) reaches its file at the quit.
TEST(QuitClosingsProgram, AMendedEventsListReachesItsFileWithoutThePreferencesWindow) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("Events")));
    const QString week = data.filePath(QStringLiteral("Events/Week.evn"));
    QString error;
    ASSERT_TRUE(
        events::saveEventsFile(week, eventRows({{"10:00", "Insert Category: Rock/Pop"}}), &error))
        << error.toStdString();
    auto program = std::make_unique<Program>();
    form1* window = programopening::openAndShow(*program);
    ASSERT_NE(window, nullptr);
    auto& shell = dynamic_cast<PreferencesShell&>(Seam<encodedecode::PreferencesService>::get());

    // The repair asks which of the two categories the cell means: Pop.
    QTimer pick;
    QObject::connect(&pick, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QLatin1String("Pop")) return button->click();
    });
    pick.start(20);
    shell.eventsLoad(week, false);
    ASSERT_TRUE(waitUntil([&] {
        return !shell.eventList().rows().empty() &&
               shell.eventList().rows()[0].event == QLatin1String("Insert Category: Pop");
    }));
    pick.stop();
    ASSERT_FALSE(shell.windowMade());
    ASSERT_EQ(eventsIn(week), QStringList{"Insert Category: Rock/Pop"})
        << "the repair saved nothing";

    EXPECT_EQ(quitByTheMenu(window), 0) << "File > Quit ended the run";
    EXPECT_FALSE(shell.windowMade());
    EXPECT_EQ(eventsIn(week), QStringList{"Insert Category: Pop"});
    program->finish(0);
}

// The program as main() builds it, opened on the null device, for a quit with a job under
// way.
struct OpenProgram {
    TestSettings settings;
    QTemporaryDir data;
    std::unique_ptr<Program> program = std::make_unique<Program>();
    form1* window = data.isValid() ? programopening::openOnTheNullDevice(*program, data) : nullptr;
};

// The keyring's call still under way at the quit (the sender's first read of the passwords,
// the preferences never opened) ends before the program: left running, it went on while the
// process's statics, the bus connections among them, were destroyed at the exit, which
// crashed.
TEST(QuitClosingsProgram, AKeyringCallUnderWayEndsBeforeTheProgram) {
    OpenProgram run;
    ASSERT_NE(run.window, nullptr);
    // A keyring that holds the call its whole time-out.
    struct Call {
        QSemaphore started, answer;
        std::atomic<bool> ended = false;
    };
    auto call = std::make_shared<Call>();
    platform::keyringthread::post([call] {
        call->started.release();
        call->answer.tryAcquire(1, platform::SecretStore::kTimeoutMs);
        call->ended = true;
    });
    ASSERT_TRUE(call->started.tryAcquire(1, 30000));

    EXPECT_EQ(quitByTheMenu(run.window), 0) << "File > Quit ended the run";
    run.program->finish(0);
    EXPECT_TRUE(call->ended) << "the program ended with the keyring's call still under way";
    run.program.reset();
}

// A worker's job that holds until it is asked to stop (a generous outer limit aside), as a
// file on a stalled disk holds it.
struct HeldJob {
    std::atomic<bool> started = false, ended = false;
    void holdUntil(const std::atomic<bool>& stop) {
        started = true;
        const QDeadlineTimer limit(60000);
        while (!stop && !limit.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ended = true;
    }
};

// The workers kept for the process end their jobs under way before the program does: a
// list's bit rate measure, a waveform's read (each asked to stop) and the speech engine on its
// thread. Left running, they went on while the process's statics were destroyed at the exit.
// Each takes jobs again after the end.
TEST(QuitClosingsProgram, TheListsMeasureTheWaveformsReadAndTheSpeechEndBeforeTheProgram) {
    OpenProgram run;
    ASSERT_NE(run.window, nullptr);

    auto measure = std::make_shared<HeldJob>();
    ZuListWorker& lists = ZuListWorker::shared();
    QObject receiver;
    lists.run<int>(
        &receiver,
        [measure, &lists] {
            measure->holdUntil(lists.stopAsked());
            return 0;
        },
        [](const int&) {});

    auto read = std::make_shared<HeldJob>();
    WavePeaks& peaks = WavePeaks::shared();
    peaks.setReaderForTesting([read](const QString&, const std::atomic<bool>* cancel) {
        read->holdUntil(*cancel);
        return std::shared_ptr<PeakSummary>();
    });
    const QString track = run.data.filePath(QStringLiteral("track.mp3"));
    {
        QFile file(track);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("sound");
    }
    EXPECT_EQ(peaks.find(track), nullptr);

    auto engineGone = std::make_shared<std::atomic<bool>>(false);
    platform::setSpeechEngineForTesting([engineGone] {
        // No engine of that name: the text is not spoken, and the engine object stays.
        auto engine = std::make_unique<QTextToSpeech>(QStringLiteral("none"));
        QObject::connect(engine.get(), &QObject::destroyed, [engineGone] { *engineGone = true; });
        return engine;
    });
    bool unspoken = false;
    platform::speakInterrupting(QStringLiteral("Now on air"), [&] { unspoken = true; });
    ASSERT_TRUE(waitUntil([&] { return measure->started && read->started && unspoken; }));

    EXPECT_EQ(quitByTheMenu(run.window), 0) << "File > Quit ended the run";
    run.program->finish(0);
    EXPECT_TRUE(measure->ended) << "the program ended with a list's measure under way";
    EXPECT_TRUE(read->ended) << "the program ended with a waveform's read under way";
    EXPECT_TRUE(*engineGone) << "the program ended with the speech engine still made";
    EXPECT_FALSE(platform::speechThreadRunning());
    run.program.reset();

    // Each worker takes jobs again after the end, as a program made after it asks them.
    int measured = 0;
    lists.run<int>(
        &receiver, [&lists] { return lists.stopAsked() ? -1 : 1; },
        [&measured](const int& result) { measured = result; });
    peaks.setReaderForTesting(nullptr);
    const QString tone = run.data.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(audiotest::writeSine(tone, 440, 0.5f, 1.0));
    EXPECT_TRUE(waitUntil([&] { return measured != 0 && peaks.find(tone) != nullptr; }));
    EXPECT_EQ(measured, 1) << "a list's measure after the end was stopped";
    unspoken = false;
    platform::speakInterrupting(QStringLiteral("Next"), [&] { unspoken = true; });
    EXPECT_TRUE(waitUntil([&] { return unspoken; })) << "a text after the end found no thread";
    EXPECT_TRUE(platform::endSpeech(30000));
    platform::setSpeechEngineForTesting(nullptr);
}

}  // namespace
