// The MusicKit web player and its sign-in window on Qt WebEngine, against a page of the
// test's own on 127.0.0.1 that implements the calls the player makes and notes what reaches
// it: duration and volume answers, text and numbers that reach the page unchanged, the seek
// limit that keeps the latest seek, and the sign-in window that opens, takes its title and
// closes with its page. (The real service cannot be reached here.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "playback/MKLogin.h"
#include "playback/MKPlayer.h"
#include "support/WaitUntil.h"
#include "support/WebEngineUnderAsan.h"

namespace {

const char* kPlayerPage = R"(<html><head><title>MusicKit</title><script>
var s = {duration: 0, position: 0, rate: 1, volume: 0.5, playing: false, calls: [], search: null};
function note(c) { s.calls.push(c); }
function play() { note('play'); s.playing = true; }
function pause() { note('pause'); s.playing = false; }
function stop() { note('stop'); s.playing = false; }
function getDuration() { return s.duration; }
function getPosition() { return s.position; }
function getRate() { return s.rate; }
function getVolume() { return s.volume; }
function isPlaying() { return s.playing; }
function setPosition(p) { note('seek ' + p); s.position = p; }
function setRate(r) { note('rate ' + r); s.rate = r; }
function setVolume(v) { note('volume ' + v); s.volume = v; }
function queueBySearch(text, kind) { note('search ' + kind); s.search = text; }
function openSignIn(path) { window.open(path); }
</script></head><body></body></html>)";

const char* kSignInPage =
    "<html><head><title>Sign In</title></head><body>sign in here</body></html>";
const char* kClosingPage =
    "<html><head><title>Done</title><script>setTimeout(function(){ window.close(); }, 50);"
    "</script></head><body></body></html>";

// Serves the three pages by path.
class PageServer {
  public:
    PageServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    const QByteArray request = s->readAll();
                    const QByteArray path = request.split(' ').value(1);
                    const QByteArray body = path.startsWith("/signin")  ? kSignInPage
                                            : path.startsWith("/close") ? kClosingPage
                                                                        : kPlayerPage;
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const char* path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

  private:
    QTcpServer server_;
};

// Runs a script in the page and waits for its answer.
QVariant evaluate(QWebEnginePage* page, const QString& script) {
    QVariant answer;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& v) {
        answer = v;
        done = true;
    });
    waitUntil([&] { return done; }, 30000);
    return answer;
}

class MKPlayerOnAPage : public ::testing::Test {
  protected:
    void SetUp() override {
        MKPlayer::setPageAddressForTesting([this] { return server.url("/musickit/"); });
        MKLogin::setAllowedOriginsForTesting({QStringLiteral("http://127.0.0.1")});
    }
    void TearDown() override {
        MKPlayer::setPageAddressForTesting(nullptr);
        MKLogin::setAllowedOriginsForTesting({QStringLiteral("https://idmsa.apple.com"),
                                              QStringLiteral("https://appleid.apple.com"),
                                              QStringLiteral("https://authorize.music.apple.com")});
        zuDbMod::setZuData(nullptr);
    }
    QString calls() { return evaluate(mk.page(), QStringLiteral("s.calls.join('|')")).toString(); }
    bool loaded() {
        return waitUntil([&] { return mk.inited && !mk.loading(); }, 15000);
    }

    PageServer server;
    platform::ManualTickClock clock{5000};
    MKPlayer mk;
};

TEST_F(MKPlayerOnAPage, ARecordIsQueuedByItsTextUnchangedAndAnswersItsDuration) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    auto db = std::make_unique<zuDb>();
    db->newRecord();
    const QString title = QStringLiteral("It's a \\ line\nbreak\u2028and more");
    db->title(1, 0, title);
    db->artist(1, 0, QStringLiteral("O'Brien"));
    zuDbMod::setZuData(std::move(db));

    EXPECT_EQ(mk.GetDuration(), 999999.0);  // fresh, nothing answered yet
    mk.OpenRec(1);
    EXPECT_EQ(mk.dbRecord(), 1);
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(
        waitUntil([&] { return !evaluate(mk.page(), QStringLiteral("s.search")).isNull(); }));
    EXPECT_EQ(evaluate(mk.page(), QStringLiteral("s.search")).toString(),
              QStringLiteral("O'Brien ") + title);
    EXPECT_EQ(calls(), QStringLiteral("search songs"));

    // No duration yet (0 or less): 999999; then the page's own.
    EXPECT_FALSE(waitUntil([&] { return mk.GetDuration() != 999999.0; }, 300));
    evaluate(mk.page(), QStringLiteral("s.duration = 212.5"));
    EXPECT_TRUE(waitUntil([&] { return mk.GetDuration() == 212.5; }));

    // Play and Stop: play() and pause(), never stop(); the playing state as the page says.
    mk.Play();
    EXPECT_TRUE(waitUntil([&] { return mk.isPlaying(); }));
    mk.Stop();
    EXPECT_TRUE(waitUntil([&] { return !mk.isPlaying(); }));
    // Unloaded: stop() reaches the page, and the duration reads as none whatever it says.
    mk.OpenFile(QFileInfo(), 0, false);
    EXPECT_EQ(mk.GetDuration(), 999999.0);
    EXPECT_EQ(mk.dbRecord(), 0);
    EXPECT_TRUE(waitUntil([&] { return calls().endsWith(QLatin1String("play|pause|stop")); }));
    mk.OpenFile(QFileInfo(QStringLiteral("/music/a.mp3")), 3, false);  // a file: nothing
    EXPECT_EQ(mk.dbRecord(), 0);
}

TEST_F(MKPlayerOnAPage, VolumeRateAndTheSeekLimit) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    mk.ResetBrowsr();
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(waitUntil([&] { return mk.getVolume() == 127; }));  // 0.5 of 255, truncated
    mk.setVolume(300);
    mk.setVolume(0);
    mk.SetRate(1.06);
    mk.SetRate(std::nan(""));  // never sent
    EXPECT_TRUE(waitUntil([&] { return calls() == QLatin1String("volume 1|volume 0|rate 1.06"); }));
    EXPECT_TRUE(mk.isPitchLocked());
    EXPECT_FALSE(mk.isLooping());
    std::int64_t l = -7, r = -7;
    mk.GetSoundLevelMeterInfo(l, r);
    EXPECT_EQ(l, -7);  // no meters: the outputs stay as they were
    EXPECT_EQ(r, -7);

    // Seeks: one per 20 ticks; the latest of a quick series goes when the window opens.
    mk.SetPosition(10);
    clock.advance(10);
    mk.SetPosition(15);
    mk.SetPosition(20);
    EXPECT_TRUE(waitUntil([&] { return calls().endsWith(QLatin1String("seek 10")); }));
    EXPECT_FALSE(waitUntil([&] { return calls().contains(QLatin1String("seek 20")); }, 200));
    clock.advance(10);
    EXPECT_TRUE(waitUntil([&] { return calls().endsWith(QLatin1String("seek 10|seek 20")); }));
    EXPECT_FALSE(calls().contains(QLatin1String("seek 15")));
    clock.advance(20);
    mk.SetPosition(30);
    EXPECT_TRUE(waitUntil([&] { return calls().endsWith(QLatin1String("seek 20|seek 30")); }));
}

TEST_F(MKPlayerOnAPage, TheSignInWindowShowsTakesItsTitleAndClosesWithItsPage) {
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    std::vector<QPointer<MKLogin>> windows;
    mk.setNewWindowHandler([&](QWebEngineProfile* profile) {
        auto* w = new MKLogin(profile);
        windows.emplace_back(w);
        return w->page();
    });
    mk.ResetBrowsr();
    ASSERT_TRUE(loaded());
    evaluate(mk.page(), QStringLiteral("openSignIn('/signin')"));
    ASSERT_TRUE(
        waitUntil([&] { return !windows.empty() && windows[0] && windows[0]->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return windows[0]->windowTitle() == QLatin1String("Sign In"); }));
    EXPECT_EQ(windows[0]->size(), QSize(574, 556));
    windows[0]->resize(10, 10);
    EXPECT_EQ(windows[0]->size(), QSize(64, 64));          // its smallest
    EXPECT_EQ(windows[0]->HTML()->size(), QSize(64, 64));  // the view fills it

    // A page that closes itself closes its window.
    evaluate(mk.page(), QStringLiteral("openSignIn('/close')"));
    ASSERT_TRUE(waitUntil([&] { return windows.size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return windows[1].isNull(); }, 30000))
        << (windows[1] ? windows[1]->windowTitle().toStdString() + " visible " +
                             std::to_string(windows[1]->isVisible()) + " " +
                             windows[1]->page()->url().toString().toStdString()
                       : std::string("gone"));

    // A page of an origin outside the sign-in's is never shown: its window closes.
    MKLogin::setAllowedOriginsForTesting({QStringLiteral("https://idmsa.apple.com")});
    evaluate(mk.page(), QStringLiteral("openSignIn('/signin?again')"));
    ASSERT_TRUE(waitUntil([&] { return windows.size() == 3; }));
    bool everShown = false;
    EXPECT_TRUE(waitUntil(
        [&] {
            everShown = everShown || (windows[2] && windows[2]->isVisible());
            return windows[2].isNull();
        },
        30000));
    EXPECT_FALSE(everShown);
    for (auto& w : windows)
        if (w) delete w.data();
}

}  // namespace
