// An Insert URL event due now, on the main window as the program builds it: the item is
// downloaded from a local HTTP server, filed in the library under URLevents, put into the
// playlist and played on the null device.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "events/url/UrlEvents.h"
#include "import/FileImport.h"
#include "library/MaintenanceServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/rules/FormRules.h"
#include "network/LocalHttpServer.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "support/WaitUntil.h"

namespace {

class FileImports final : public MaintenanceServicesDefaults {
  public:
    void scanfolder(const QFileInfo& item, bool, bool) override {
        zuDb::lastRecordImported(-1);
        const auto facts = fileimport::readTrack(item.absoluteFilePath());
        if (!facts) return;
        const auto made = fileimport::makeRecord(zuDbMod::zuData(), *facts, QString());
        if (made.record > 0) zuDb::lastRecordImported(made.record);
    }
};

}  // namespace

TEST(UrlEventPlays, ADownloadedItemDueNowIsInsertedAndPlays) {
    LocalHttpServer server;
    if (!server.why.isEmpty()) GTEST_SKIP() << server.why.toStdString();
    QFile mp3(QStringLiteral(KELVARA_FIXTURES_DIR "/tags/eyed3_v24.mp3"));
    ASSERT_TRUE(mp3.open(QIODevice::ReadOnly));
    server.put(QStringLiteral("news.mp3"), mp3.readAll());
    QTemporaryDir downloads;
    const QString savedDownloads = encodedecode::DownloadsFolder();
    encodedecode::setDownloadsFolder(downloads.path());
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    FakeHostServices services;
    FileImports imports;
    ScopedSeam<MaintenanceServices> importing(&imports);
    zuDbMod::setZuData(std::make_unique<zuDb>());
    {
        AVEngine& host = avengine::host();
        form1 window;
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&host);
        window.ControllerRight->setHost(&host);
        window.mastervol = 300;
        ZuList& playlist = *window.cPlaylist()->list();
        playlist.deleteAllRows(false);

        events::EventScheduler& scheduler = window.eventEngine().scheduler();
        QDateTime now(QDate(2026, 12, 14), QTime(10, 0, 0));
        scheduler.setClockForTesting([&] { return now; });
        // A login in the address keeps the local server's port from reading as a stream's.
        const QString url = server.url(QStringLiteral("news.mp3"))
                                .replace(QLatin1String("http://"), QLatin1String("http://dj@"));
        scheduler.list().rows().push_back({true,
                                           QStringLiteral("10:00"),
                                           QStringLiteral("Insert URL: ") + url,
                                           {},
                                           {},
                                           {},
                                           {},
                                           {}});
        window.rules().setEventsEnable(true);  // runs a pass at once

        // The track is the library's new record, the only one.
        ASSERT_TRUE(waitUntil([&] { return zuDbMod::zuData().recordCount() == 1; }, 30000));
        const std::int64_t record = 1;
        // The file's genre stays a category beside URLevents.
        EXPECT_TRUE(zuDbMod::zuData().categories(record, 0).split(u'/').contains(
            events::kUrlEventsCategory));
        EXPECT_TRUE(waitUntil(
            [&] {
                return window.DeckCurrent && window.DeckCurrent->playing &&
                       window.DeckCurrent->dbRecord() == record;
            },
            30000))
            << "the inserted track plays";
        window.rules().setEventsEnable(false);
        if (window.playlistStarted) window.playstart_click();
    }
    zuDbMod::setZuData(nullptr);
    encodedecode::setDownloadsFolder(savedDownloads);
}
