// The server metadata sender against peers of the test on the loopback: Shoutcast-style GET,
// form POST, refused logins reported without the password, TCP messages with each
// destination's own login answers, a silent TCP peer, the unedited example, the delay, the
// switch turned on again, and the folders the FTP and SFTP uploads take.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "core/UiServicesDouble.h"
#include "logging/server/ServerMetadataSender.h"
#include "logging/server/TcpMetadataLink.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"

using serverlog::ServerDestination;
using serverlog::ServerItemValues;
using serverlog::ServerLoggingSettings;

namespace {

// Stands in for the stored settings. The settings go out as a copy on each call, so a test steers
// the sender by changing `s` between calls, and a switch-off made through `switchOff` shows in the
// next `settings()`.
struct SenderSettings final : ServerLoggingSource {
    ServerLoggingSettings s;
    bool switchedOff = false;
    ServerLoggingSettings settings() override { return s; }
    std::optional<QString> passwords() override { return s.passwords; }
    void switchOff() override {
        switchedOff = true;
        s.on = false;
    }
};

// A peer that records what each connection sent and answers as told.
struct LoopbackPeer {
    // The peer runs in the test's own thread, so it accepts and answers only while events are
    // being run. Its slots hold `this`, so the peer has to stay where it was built.
    QTcpServer server;
    QByteArray received;
    QByteArray reply;           // sent once a request's header has arrived
    QByteArray greeting;        // sent as soon as a connection stands (a login prompt)
    QList<QByteArray> prompts;  // sent one by one as data arrives
    LoopbackPeer() {
        // Without a port number the system picks a free one, so peers never collide; `port()`
        // tells which, and the tests write it into their templates.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            if (!greeting.isEmpty()) socket->write(greeting);
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                received += socket->readAll();
                // A request may come in pieces, so the blank line that ends its header is looked
                // for in all the bytes so far, not in the latest piece.
                if (!reply.isEmpty() && received.contains("\r\n\r\n")) {
                    socket->write(reply);
                    // Closing this way first sends what is still waiting to be written, so the
                    // reply is not cut off.
                    socket->disconnectFromHost();
                }
                // One prompt goes out per arrival of data, whatever that data is: the message
                // draws the first prompt, the answer to it the second.
                if (!prompts.isEmpty()) socket->write(prompts.takeFirst());
            });
        });
    }
    quint16 port() const { return server.serverPort(); }
};

ServerItemValues anaSilva() {
    ServerItemValues v;
    v.record = 3;
    v.title = QStringLiteral("Blue Morning");
    v.artist = QStringLiteral("Ana Silva");
    v.nowPlaying = QStringLiteral("Ana Silva - Blue Morning");
    return v;
}

class ServerMetadataSenderTest : public ::testing::Test {
  protected:
    // The common start is a plain HTTP GET. The mode is held twice, as text and as index, so a
    // test that needs another mode sets both.
    void SetUp() override {
        source.s.on = true;
        source.s.modeText = QStringLiteral("HTTP");
        source.s.method = QStringLiteral("Get");
        source.s.modeIndex = 2;
    }
    // The item is dated one tick back because an item leaves only when more ticks than its delay
    // have passed: with no delay, 1 > 0 makes it due in the very next `tick()`.
    void queueOne() { sender.queue({3, platform::ticks() - 1, {}, anaSilva()}); }
    // The condition is evaluated once more after the wait, so one with side effects, such as
    // reading a socket, must still hold when asked again.
    bool waitFor(const std::function<bool()>& done) {
        runEventsUntil(done, 8000);
        return done();
    }

    // The order matters: the seam needs `source` to exist, and at the end the sender goes first,
    // while the settings and the services double are still there.
    UiServicesDouble ui;
    SenderSettings source;
    ScopedSeam<ServerLoggingSource> seam{&source};
    ServerMetadataSender sender;
};

TEST_F(ServerMetadataSenderTest, AShoutcastServerGetsTheUpdatePageWithTheOldUserAgent) {
    LoopbackPeer peer;
    peer.reply = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok";
    source.s.modeIndex = 0;
    source.s.modeText = QStringLiteral("Shoutcast");
    // The template gives host and port only; the page and its query are the sender's to add.
    source.s.templateText = QStringLiteral("127.0.0.1:%1").arg(peer.port());
    // The ampersand has to arrive as %26. Sent as it is, it would end the pass field after "p" and
    // begin a new one.
    source.s.passwords = QStringLiteral("p&ss");
    queueOne();
    sender.tick();
    ASSERT_TRUE(waitFor([&] { return peer.received.contains("\r\n\r\n"); }));
    EXPECT_TRUE(peer.received.startsWith(
        "GET /admin.cgi?mode=updinfo&pass=p%26ss&song=Ana%20Silva%20-%20Blue%20Morning "))
        << peer.received.toStdString();
    EXPECT_TRUE(peer.received.contains("User-Agent: Mozilla/4.0"));
    EXPECT_TRUE(sender.items().empty());
}

TEST_F(ServerMetadataSenderTest, AFormPostCarriesTheDecodedFieldsAndARefusalHidesThePassword) {
    LoopbackPeer peer;
    peer.reply = "HTTP/1.0 500 Broken\r\nContent-Length: 6\r\n\r\nbroken";
    source.s.method = QStringLiteral("Post");
    // `arg` replaces only the numbered marker %1; %Title% and %Password% have no digit after the
    // percent sign and stay for the sender to fill.
    source.s.templateText =
        QStringLiteral("http://127.0.0.1:%1/np?title=%Title%&key=%Password%").arg(peer.port());
    source.s.passwords = QStringLiteral("s3cret");
    queueOne();
    sender.tick();
    // Both log lines are awaited, since the loop below has to search the whole report of the
    // refusal for the password, not just its first line.
    ASSERT_TRUE(waitFor([&] { return ui.logLines.size() >= 2; }));
    EXPECT_TRUE(peer.received.startsWith("POST /np "));
    // The address is split at the question mark: /np stays in the request line and the query
    // becomes the body.
    EXPECT_TRUE(peer.received.endsWith("title=Blue%20Morning&key=s3cret"))
        << peer.received.toStdString();
    // The address is logged without its query, which is where the password stood.
    EXPECT_EQ(ui.logLines[0],
              QStringLiteral("Error logging to server 1: http://127.0.0.1:%1/np").arg(peer.port()));
    for (const QString& line : ui.logLines) EXPECT_FALSE(line.contains(QStringLiteral("s3cret")));
}

TEST_F(ServerMetadataSenderTest, EachTcpDestinationAnswersItsLoginWithItsOwnAccountOnly) {
    // Each device prompts for the name once the message came, and for the password once the
    // name came.
    LoopbackPeer first, second;
    first.prompts = {"login: ", "password: "};
    second.prompts = {"login: ", "password: "};
    source.s.templateText =
        QStringLiteral("telnet://127.0.0.1:%1/%NowPlaying%\\r, tcp://127.0.0.1:%2/x\\CR")
            .arg(first.port())
            .arg(second.port());
    // Users and passwords are lists matched to the destinations by position: ann with pa for the
    // first, bob with pb for the second.
    source.s.users = QStringLiteral("ann,bob");
    source.s.passwords = QStringLiteral("pa,pb");
    queueOne();
    sender.tick();
    // The password is the last thing each login asks for, so once both have come the checks for
    // the other account's words look at complete exchanges.
    ASSERT_TRUE(waitFor(
        [&] { return first.received.contains("pa\r\n") && second.received.contains("pb\r\n"); }));
    // The \r written in the template leaves as a carriage return and a line feed.
    EXPECT_TRUE(first.received.startsWith("Ana Silva - Blue Morning\r\n"));
    EXPECT_TRUE(first.received.contains("ann\r\n"));
    EXPECT_FALSE(first.received.contains("bob") || first.received.contains("pb"));
    EXPECT_TRUE(second.received.startsWith("x\r"));
    EXPECT_FALSE(second.received.contains("ann") || second.received.contains("pa\r"));
}

// Every prompt is answered each time it comes, one per arrival, the name before the password;
// a prompt in pieces is found, a long banner is let go.
TEST_F(ServerMetadataSenderTest, TcpLoginPromptsAreAnsweredEachTimeTheyCome) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    TcpMetadataLink link(QStringLiteral("127.0.0.1"), server.serverPort(), QStringLiteral("ann"),
                         QStringLiteral("pa"));
    link.send("hello\r");
    ASSERT_TRUE(waitFor([&] { return server.hasPendingConnections(); }));
    QTcpSocket* device = server.nextPendingConnection();
    QByteArray heard;
    // Gives a condition that gathers what has arrived and compares the whole of it, so a surplus
    // answer fails as a missing one does. `what` is copied because the condition outlives the
    // call.
    const auto hears = [&](const QByteArray& what) {
        return [&, what] {
            heard += device->readAll();
            return heard == what;
        };
    };
    // The message is read off first, so that it cannot mix with the answer to the first prompt.
    ASSERT_TRUE(waitFor(hears("hello\r")));
    // The steps share one connection, so what one leaves behind could disturb the next. After
    // "login: password: " gets the name, "log" draws nothing: the password prompt was dropped with
    // it. "log" and "in: " then make one prompt across two arrivals. In the last step LOGIN has no
    // colon and the password is sent.
    const struct {
        const char* arrives;
        const char* answer;  // what the link writes back, "" for nothing
    } steps[] = {
        {"Login: ", "ann\r\n"},
        {"User name: ", ""},
        {"login: ", "ann\r\n"},  // again, without limit
        {"login: password: ", "ann\r\n"},
        {"log", ""},
        {"in: ", "ann\r\n"},
        {"Password: ", "pa\r\n"},
        {"LOGIN PASSWORD ", "pa\r\n"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.arrives);
        heard.clear();
        device->write(step.arrives);
        device->flush();
        if (*step.answer) {
            EXPECT_TRUE(waitFor(hears(step.answer))) << heard.toStdString();
        } else {
            // The link never writes "-", so this condition stays false and the wait runs its full
            // length, gathering any answer that should not have come.
            runEventsUntil(hears("-"), 100);
            EXPECT_TRUE(heard.isEmpty()) << heard.toStdString();
        }
    }
    // 3000 bytes without a prompt are let go; the prompt after them is still seen.
    heard.clear();
    device->write(QByteArray(3000, 'x'));
    device->flush();
    runEventsUntil(hears("-"), 100);
    // `heard` is not cleared after the 3000 bytes, so the exact comparison also proves that they
    // drew no answer.
    device->write("password:");
    EXPECT_TRUE(waitFor(hears("pa\r\n"))) << heard.toStdString();
}

TEST_F(ServerMetadataSenderTest, ASilentTcpPeerIsReportedAndTheNextItemTriesAgain) {
    quint16 closedPort = 0;
    {
        // The probe obtains a port that is free and closes it at the end of the block, so that a
        // connection to it finds nobody listening.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    source.s.templateText = QStringLiteral("tcp://127.0.0.1:%1/x").arg(closedPort);
    queueOne();
    sender.tick();
    ASSERT_TRUE(waitFor([&] { return !ui.logLines.isEmpty(); }));
    EXPECT_EQ(
        ui.logLines[0],
        QStringLiteral("Logging via TCP/Telnet not responding: 127.0.0.1:%1").arg(closedPort));
    // A plain line of the report window, without a time stamp.
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("report1.logline")));
    EXPECT_FALSE(ui.calls.contains(QStringLiteral("report1.logLineWithTimeStamp")));
}

TEST_F(ServerMetadataSenderTest, TheUneditedExampleTurnsServerLoggingOffOnce) {
    source.s.templateText = QStringLiteral("http://ADDRESS:8000/admin.cgi?pass=%Password%");
    // Two items show that the sender stops at the first: that one is used up with a single log
    // line, and the second is not tried.
    queueOne();
    queueOne();
    sender.tick();
    EXPECT_TRUE(source.switchedOff);
    EXPECT_EQ(ui.logLines.size(), 1);
    EXPECT_EQ(sender.items().size(), 1u) << "the next item stays queued";
    EXPECT_FALSE(sender.running());
}

TEST_F(ServerMetadataSenderTest, AnItemWaitsForItsDelay) {
    platform::ManualTickClock clock;
    // A delay of 10 comes to 600 ticks, and the item waits until more than that have passed: at
    // 600 it is still queued, at 601 it goes.
    source.s.templateText = QStringLiteral("%Delay=10%tcp://127.0.0.1:1/x");
    sender.queue({3, clock.now(), {}, anaSilva()});
    clock.advance(600);
    sender.tick();
    EXPECT_EQ(sender.items().size(), 1u);
    clock.advance(1);
    sender.tick();
    // The item leaves the queue in the same `tick()`, before any events have run for its
    // connection.
    EXPECT_TRUE(sender.items().empty());
}

// Switched off, the sender rests with its items; switched on again, it sends them without
// waiting for the next play.
TEST_F(ServerMetadataSenderTest, ServerLoggingSwitchedOnAgainSendsTheItemsStillQueued) {
    source.s.on = false;
    queueOne();
    sender.tick();
    EXPECT_FALSE(sender.running());
    ASSERT_EQ(sender.items().size(), 1u);
    // The source is switched on before the sender is told, so that the settings agree with the
    // call.
    source.s.on = true;
    sender.serverLoggingSwitched(true);
    EXPECT_TRUE(sender.running());
    // The test makes no further `tick()` call; the sender has to empty the queue by itself.
    ASSERT_TRUE(waitFor([&] { return sender.items().empty(); }));
    sender.serverLoggingSwitched(false);
    EXPECT_FALSE(sender.running());
}

// Every folder ends in exactly one slash. For sftp, /~/ is put after the host, so /www/np becomes
// /~/www/np/, unless the path already starts with ~, has a second slash that marks it as absolute,
// or is empty. An ftp path is taken as it stands.
TEST(ServerUploadFolder, SftpFoldersStartAtTheHomeFolderUnlessAbsolute) {
    const struct {
        const char* scheme;
        const char* address;
        const char* folder;
    } cases[] = {
        {"ftp", "192.0.2.10/np", "192.0.2.10/np/"},
        {"ftp", "192.0.2.10/np/", "192.0.2.10/np/"},
        {"sftp", "192.0.2.10/www/np", "192.0.2.10/~/www/np/"},
        {"sftp", "192.0.2.10/~/np/", "192.0.2.10/~/np/"},
        {"sftp", "192.0.2.10//srv/np", "192.0.2.10//srv/np/"},
        {"sftp", "192.0.2.10/", "192.0.2.10/"},
        {"sftp", "192.0.2.10", "192.0.2.10/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerMetadataSender::uploadFolder(QString::fromLatin1(c.scheme),
                                                     QString::fromLatin1(c.address)),
                  QString::fromLatin1(c.folder))
            << c.scheme << "://" << c.address;
}

TEST(ServerHttpRequest, MethodSchemeAndBodyFollowTheDestination) {
    ServerLoggingSettings s;
    s.modeText = QStringLiteral("HTTP");
    s.method = QStringLiteral("Post");
    s.modeIndex = 2;
    int counter = 0;
    ServerDestination icecast{QStringLiteral("192.0.2.10:8000/admin/metadata?mount=/live&mode="
                                             "updinfo&song=x"),
                              QStringLiteral("https"),
                              8000,
                              {},
                              {}};
    const auto ice =
        ServerMetadataSender::buildHttpRequest(icecast, icecast.address, s, anaSilva(), counter);
    // The settings ask for Post and the destination for https, yet this metadata address is
    // fetched by GET over plain http.
    EXPECT_FALSE(ice.post);
    EXPECT_TRUE(ice.url.startsWith(QStringLiteral("http://192.0.2.10:8000/")));

    ServerDestination captions{QStringLiteral("upload.zoom.us/closedcaption?id=1&Content=Hello\\n"
                                              "World"),
                               QStringLiteral("https"),
                               0,
                               {},
                               {}};
    const auto first =
        ServerMetadataSender::buildHttpRequest(captions, captions.address, s, anaSilva(), counter);
    // The Content value leaves the address and becomes the body, its written \n turned into a
    // carriage return.
    EXPECT_TRUE(first.post);
    EXPECT_EQ(first.body, QByteArray("Hello\rWorld"));
    // The Icecast request used the same counter and left it at 0, so the first caption is number
    // 1. Each caption request advances the caller's counter, and an identical second one gets 2.
    EXPECT_TRUE(first.url.endsWith(QStringLiteral("&seq=1&lang=en-US")));
    const auto second =
        ServerMetadataSender::buildHttpRequest(captions, captions.address, s, anaSilva(), counter);
    EXPECT_TRUE(second.url.endsWith(QStringLiteral("&seq=2&lang=en-US")));

    // The password is hidden both as typed and percent-encoded. Three or five characters alike
    // become eight stars, so its length does not show either.
    EXPECT_EQ(
        ServerMetadataSender::masked(QStringLiteral("h/?pass=a%20b&x=a b"), QStringLiteral("a b")),
        QStringLiteral("h/?pass=********&x=********"));
}

}  // namespace
