// The stream player's web view on Qt WebEngine (offscreen, Chromium's fake audio sink): the
// page's scripts run in order after the page has loaded, answers are cached, a WAV stream
// served by the test on 127.0.0.1 plays, pauses and unloads through the player page, and an
// HLS video's pictures reach the player's video window.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "platform/AudioTestWav.h"
#include "playback/StreamWebViewPage.h"
#include "playback/VideoView.h"
#include "playback/myHTMLAudioPlayer.h"
#include "support/StreamServer.h"
#include "support/WaitUntil.h"
#include "support/WebEngineUnderAsan.h"

TEST(StreamWebViewPage, ScriptsWaitForThePageAndAnswersAreCached) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    StreamWebViewPage view;
    view.loadPage(myHTMLAudioPlayer::playerPage());
    EXPECT_TRUE(view.loading());
    // Given while the page loads: runs once it has loaded, in order.
    EXPECT_EQ(view.runScript(QStringLiteral("var order = 'a';")), QString());
    view.runScript(QStringLiteral("order += 'b';"));
    EXPECT_EQ(view.runScript(QStringLiteral("typeof currentTime + order;")), QString());
    ASSERT_TRUE(waitUntil([&] {
        return view.runScript(QStringLiteral("typeof currentTime + order;")) ==
               QLatin1String("functionab");
    }));
    // A page function on no media fails inside the page: no answer.
    EXPECT_TRUE(waitUntil([&] { return !view.loading(); }));
    view.runScript(QStringLiteral("currentTime();"));
    ASSERT_FALSE(waitUntil(
        [&] { return !view.runScript(QStringLiteral("currentTime();")).isEmpty(); }, 300));
    // A volume set is what the page answers next, before the page has said so.
    view.runScript(QStringLiteral("load('http://127.0.0.1:9/none');"));
    view.runScript(QStringLiteral("volumeSet(0.25);"));
    EXPECT_EQ(view.runScript(QStringLiteral("getVolume();")), QStringLiteral("0.25"));
    EXPECT_TRUE(waitUntil(
        [&] { return view.runScript(QStringLiteral("getVolume();")) == QLatin1String("0.25"); }));
    // A new page forgets the old answers.
    view.loadPage(myHTMLAudioPlayer::playerPage());
    EXPECT_EQ(view.runScript(QStringLiteral("getVolume();")), QString());
}

TEST(StreamWebViewPage, PlayerPlaysALocalStreamInThePage) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("a.wav"));
    ASSERT_TRUE(audiotest::writeSine(wav, 440, 0.5f, 20.0));
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    StreamServer server(file.readAll(), "audio/wav");

    // libvlc refuses its instance, so the stream falls back to the player's own page.
    myHTMLAudioPlayer::resetVlcForTesting();
    myHTMLAudioPlayer::setExtraVlcArgumentsForTesting(
        {QStringLiteral("--no-such-option-anywhere")});
    myHTMLAudioPlayer::setReportLine([](const QString&) {});
    const auto unsetVlc = qScopeGuard([] {
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({});
        myHTMLAudioPlayer::setReportLine({});
        myHTMLAudioPlayer::resetVlcForTesting();
    });
    {
        myHTMLAudioPlayer p;
        EXPECT_EQ(p.GetPosition(), 0.0);  // no page yet: nothing to ask
        ASSERT_TRUE(p.OpenURL(server.url(QStringLiteral("live.wav")), 5));
        EXPECT_FALSE(p.useVLC);
        p.Play();
        EXPECT_TRUE(p.isPlaying());
        ASSERT_TRUE(waitUntil([&] { return p.GetPosition() > 0.6; }, 30000))
            << "position " << p.GetPosition() << ", requests " << server.requests;
        EXPECT_GE(server.requests, 1);

        p.setVolume(0);
        EXPECT_EQ(p.getVolume(), 0);
        p.setVolume(255);
        EXPECT_EQ(p.getVolume(), 255);
        EXPECT_TRUE(waitUntil([&] { return p.getVolume() == 255; }));

        // Paused: the position stands, once the page has taken the pause and answered since
        // (a busy machine holds the page up for a while). It is read every 100 ms, as the
        // window's clocks read it, and must stand for half a second.
        p.Stop();
        EXPECT_FALSE(p.isPlaying());
        double paused = 0;
        ASSERT_TRUE(waitUntilStill([&] { return p.GetPosition(); }, paused))
            << "the paused page's position still moves: " << paused;
        p.Play();
        EXPECT_TRUE(waitUntil([&] { return p.GetPosition() > paused + 0.3; }, 30000));

        // Unloaded: a fresh page, no media, position none.
        p.OpenFile(QFileInfo(), 0, false);
        EXPECT_FALSE(p.isPlaying());
        EXPECT_EQ(p.dbRecord(), 0);
        EXPECT_EQ(p.GetPosition(), 0.0);
        waitUntil([&] { return false; }, 300);
        EXPECT_EQ(p.GetPosition(), 0.0);
    }
}

namespace {

// The files of an HLS stream served on 127.0.0.1 by name, as a station's HLS server serves
// them to web players (other origins allowed).
class HlsServer {
  public:
    explicit HlsServer(const QString& folder) {
        for (const char* name : {"clip.m3u8", "clip0.ts"}) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            if (file.open(QIODevice::ReadOnly)) files_.insert(QByteArray(name), file.readAll());
        }
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }
    QString url(const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(name);
    }

  private:
    void answer(QTcpSocket* s) {
        const QByteArray request = s->property("request").toByteArray() + s->readAll();
        s->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) return;
        const QByteArray name = request.split(' ').value(1).mid(1);
        const QByteArray body = files_.value(name);
        const QByteArray type =
            name.endsWith(".m3u8") ? "application/vnd.apple.mpegurl" : "video/mp2t";
        s->write((body.isEmpty() ? "HTTP/1.0 404 Not Found\r\n" : "HTTP/1.0 200 OK\r\n") +
                 QByteArray("Access-Control-Allow-Origin: *\r\nContent-Type: ") + type +
                 "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QByteArray, QByteArray> files_;
};

}  // namespace

// An HLS video ("m3u8v") plays in the page (libvlc is not asked), and its pictures are shown
// in the player's video window: the clip is a red picture, never a black window.
TEST(StreamWebViewPage, AnHlsVideosPicturesReachTheVideoWindow) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    HlsServer server(QStringLiteral(KELVARA_FIXTURES_DIR "/hls"));
    myHTMLAudioPlayer::setReportLine([](const QString&) {});
    const auto unsetReport = qScopeGuard([] { myHTMLAudioPlayer::setReportLine({}); });
    {
        VideoView window;
        myHTMLAudioPlayer p;
        p.setFrameSink(&window);
        ASSERT_TRUE(p.OpenURL(server.url(QStringLiteral("clip.M3U8V")), 4));
        EXPECT_FALSE(p.useVLC);
        EXPECT_TRUE(p.isVideo);
        EXPECT_EQ(p.baseWidth(), 1280);
        p.Play();
        const auto red = [&] {
            const QImage picture = window.currentFrame();
            if (picture.isNull()) return false;
            const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            return c.red() > 150 && c.green() < 100 && c.blue() < 100;
        };
        ASSERT_TRUE(waitUntil(red, 30000)) << "no picture in the window";
        EXPECT_TRUE(waitUntil([&] { return p.GetPosition() > 0; }));  // it plays

        // Unloaded: the window holds no picture any more.
        p.OpenFile(QFileInfo(), 0, false);
        EXPECT_TRUE(waitUntil([&] { return window.currentFrame().isNull(); }));
    }
}
