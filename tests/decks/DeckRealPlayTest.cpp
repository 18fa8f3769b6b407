// A deck plays a real file through the player host on the null device, and its clock moves.
#include <gtest/gtest.h>

#include <QDir>

#include "DeckTestSupport.h"

namespace {

TEST(DeckRealPlay, TheClockAdvancesWhileTheFilePlays) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    UiServicesDouble ui;
    FakeHostServices services;
    FakeDeckWindow window;
    TestLibrary library({DeckTrack{}});
    AVEngine host;
    Controler deck;
    deck.Channel = 4;
    deck.setHost(&host);
    window.left = &deck;

    const QFileInfo file(QDir(QStringLiteral(KELVARA_FIXTURES_DIR)).filePath("tags/eyed3_v24.mp3"));
    deck.setDbRecord(1);
    deck.setLength(host.openFile(file, 0, 4, false, false));
    ASSERT_GT(deck.Length(), 1.0);
    deck.CueMark = 0;
    deck.cuebutt_click();

    deck.play_click();
    ASSERT_TRUE(deck.playing);
    EXPECT_TRUE(deck.playbutt->value());
    // The main loop's clock step, until the elapsed time shows the first whole second.
    runEventsUntil(
        [&] {
            deck.updateTime(false);
            return deck.remain->text() == QStringLiteral("0:01");
        },
        20000);
    EXPECT_EQ(deck.remain->text(), QStringLiteral("0:01"));
    EXPECT_TRUE(ui.alerts.isEmpty());
}

}  // namespace
