// The stream player's web-view side, on a recording view: the address rules, the page's
// script calls, volume and position reading, and unloading. libvlc is made to refuse its
// instance so that every stream falls back to the page.
#include <gtest/gtest.h>

#include <QStringList>

#include "playback/myHTMLAudioPlayer.h"

namespace {

// Takes the place of the real page: it runs nothing, notes what the player asks for and answers at
// once from a table the test fills.
class RecordingView : public StreamWebView {
  public:
    void loadPage(const QString& html) override {
        // Only empty or not is noted, so the tests do not depend on the page's HTML.
        calls << (html.isEmpty() ? QStringLiteral("page:empty") : QStringLiteral("page:player"));
    }
    QString runScript(const QString& script) override {
        calls << script;
        // A script without an entry gives an empty string, which the player has to treat as no
        // answer.
        return answers.value(script);
    }
    // Page loads and scripts share one list, so a test can check their order against each other.
    QStringList calls;
    QHash<QString, QString> answers;
};

class WebViewPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        myHTMLAudioPlayer::resetVlcForTesting();
        // libvlc creates no instance when given an option it does not know. The setting is static,
        // so TearDown has to clear it for later tests.
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting(
            {QStringLiteral("--no-such-option-anywhere")});
        myHTMLAudioPlayer::setReportLine([this](const QString& line) { notices << line; });
    }
    void TearDown() override {
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({});
        myHTMLAudioPlayer::setReportLine({});
        myHTMLAudioPlayer::resetVlcForTesting();
    }
    // Players are local to the test bodies and hold a pointer to this view, which as a fixture
    // member outlives them.
    RecordingView view;
    QStringList notices;
};

TEST_F(WebViewPlayerTest, StreamSuffixRule) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The suffix is added where the address has no path or just "/". A query without a path still
    // counts as no path, so in the last case the suffix lands after the query.
    const Case cases[] = {
        {"http://radio.example:8000", "http://radio.example:8000/;stream/1"},
        {"http://radio.example:8000/", "http://radio.example:8000/;stream/1"},
        {"http://radio.example:8000/live", "http://radio.example:8000/live"},
        {"http://radio.example:8000/;STREAM/1", "http://radio.example:8000/;STREAM/1"},
        {"http://radio.example:8000?type=mp3", "http://radio.example:8000?type=mp3/;stream/1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(myHTMLAudioPlayer::streamSuffixed(QString::fromLatin1(c.in)),
                  QString::fromLatin1(c.out));
}

TEST_F(WebViewPlayerTest, FallsBackToThePageWithAQuotedAddress) {
    myHTMLAudioPlayer p(&view);
    ASSERT_TRUE(p.OpenURL(QStringLiteral("http://h.example:80/it's"), 9));
    EXPECT_FALSE(p.useVLC);
    EXPECT_EQ(notices.count(QStringLiteral(
                  "Failed to initialize VLC library, will use WebKit framework instead.")),
              1);
    // The address goes into a single-quoted script string, so its quote must be escaped, or the
    // string would end after "it". The doubled backslash here is a single one in the script.
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("page:empty"), QStringLiteral("page:player"),
                                       QStringLiteral("load('http://h.example:80/it\\'s');")}));
    EXPECT_EQ(p.dbRecord(), 9);
    EXPECT_EQ(p.GetDuration(), 999999.0);
    EXPECT_EQ(p.GetRate(), 1.0);
    EXPECT_EQ(p.GetSelectionLength(), 0.0);
}

TEST_F(WebViewPlayerTest, CapitalM3u8vIsHlsVideoAndNeverTriesVlc) {
    myHTMLAudioPlayer p(&view);
    ASSERT_TRUE(p.OpenURL(QStringLiteral("https://v.example/index.M3U8V"), 2));
    EXPECT_TRUE(notices.isEmpty());  // libvlc was not asked
    // The ending is matched whatever its case; it is then written in lower case without the final
    // v, which marks video for the player and is no part of the served name.
    EXPECT_EQ(view.calls.last(), QStringLiteral("loadVideo('https://v.example/index.m3u8');"));
    EXPECT_EQ(p.baseWidth(), 1280);
    EXPECT_EQ(p.baseHeight(), 720);
    p.OpenFile(QFileInfo(), 0, false);
    EXPECT_EQ(p.baseHeight(), 720);  // until the next open
    EXPECT_EQ(p.dbRecord(), 0);
}

TEST_F(WebViewPlayerTest, TransportVolumeAndPositionGoThroughThePage) {
    myHTMLAudioPlayer p(&view);
    EXPECT_EQ(p.getVolume(), 0);  // nothing loaded: no answer reads 0
    EXPECT_EQ(p.GetPosition(), 0.0);
    p.OpenURL(QStringLiteral("http://h.example/live"), 1);
    // Drops the page loads and the load script of the opening, so the list compared below starts
    // at Play().
    view.calls.clear();
    p.Play();
    p.Stop();
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    // The page's volume runs from 0 to 1: 300 / 255 would be 1.18 and is held at 1.
    p.setVolume(300);
    p.setVolume(0);
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("play();"), QStringLiteral("pause();"),
                                       QStringLiteral("play();"), QStringLiteral("volumeSet(1);"),
                                       QStringLiteral("volumeSet(0);")}));
    // The keys must equal the player's scripts to the letter, semicolon included. An answer of 0.5
    // gives 0.5 * 255 = 127.5, truncated to 127.
    view.answers[QStringLiteral("getVolume();")] = QStringLiteral("0.5");
    view.answers[QStringLiteral("currentTime();")] = QStringLiteral("90.5");
    EXPECT_EQ(p.getVolume(), 127);
    EXPECT_EQ(p.GetPosition(), 90.5);
    p.OpenFile(QFileInfo(QStringLiteral("/tmp/a.mp3")), 3, false);  // a file: nothing at all
    EXPECT_TRUE(p.isPlaying());
    view.calls.clear();
    // The media is unloaded in the old page before the fresh page replaces it.
    p.OpenFile(QFileInfo(), 0, false);
    EXPECT_EQ(view.calls,
              (QStringList{QStringLiteral("unLoad();"), QStringLiteral("page:player")}));
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(WebViewPlayerTest, AddressesThatAreNotStreamsAreRefused) {
    myHTMLAudioPlayer p(&view);
    for (const char* url : {"file:///etc/passwd", "/home/dj/song.mp3", "v4l2:///dev/video0",
                            "screen://", "dvd:///dev/sr0", "http://", "ftp://h.example/a.mp3"}) {
        // Cleared for each address, so a call found below belongs to the address named in the
        // failure message.
        view.calls.clear();
        EXPECT_FALSE(p.OpenURL(QString::fromLatin1(url), 4)) << url;
        EXPECT_TRUE(view.calls.isEmpty()) << url;
        EXPECT_FALSE(p.useVLC);
        EXPECT_EQ(p.dbRecord(), 0);
    }
}

}  // namespace
