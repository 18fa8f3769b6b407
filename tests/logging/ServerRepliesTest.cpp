// The sender's handling of server answers on the loopback: a refused update reported with
// the server's reason and the visible text of its page, a refused login without the
// password in any form, the logins an empty name falls back on, and the one re-send of an
// Icecast update to "metadata.xsl?" when the mount refuses the plain address.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>
#include <memory>

#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "logging/server/ServerMetadataSender.h"
#include "logging/server/ServerReplyText.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"

namespace {

struct RepliesSettings final : ServerLoggingSource {
    serverlog::ServerLoggingSettings s;
    serverlog::ServerLoggingSettings settings() override { return s; }
    std::optional<QString> passwords() override { return s.passwords; }
    void switchOff() override { s.on = false; }
};

// An HTTP peer that answers every request with the same reply, or with what `answer` gives
// for the request's head, and keeps the request lines.
struct RepliesPeer {
    QTcpServer server;
    QByteArray reply;
    std::function<QByteArray(const QByteArray& head)> answer;
    QList<QByteArray> requestLines;
    RepliesPeer() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            auto* received = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [received] { delete received; });
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, received] {
                *received += socket->readAll();
                if (!received->contains("\r\n\r\n")) return;
                requestLines << received->left(received->indexOf("\r\n"));
                const QByteArray head = *received;
                received->clear();
                socket->write(answer ? answer(head) : reply);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
    quint16 port() const { return server.serverPort(); }
};

class ServerRepliesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        source.s.on = true;
        source.s.modeText = QStringLiteral("HTTP");
        source.s.method = QStringLiteral("Get");
        source.s.modeIndex = 2;
    }
    void sendOne(const QString& templateText) {
        source.s.templateText = templateText;
        serverlog::ServerItemValues v;
        v.record = 3;
        v.title = QStringLiteral("Blue Morning");
        v.nowPlaying = QStringLiteral("Ana Silva - Blue Morning");
        sender->queue({3, platform::ticks() - 1, {}, v});
        sender->tick();
    }

    UiServicesDouble ui;
    RepliesSettings source;
    ScopedSeam<ServerLoggingSource> seam{&source};
    std::unique_ptr<ServerMetadataSender> sender = std::make_unique<ServerMetadataSender>();
};

TEST_F(ServerRepliesTest, ARefusalIsReportedWithTheReasonAndTheVisibleTextOfThePage) {
    RepliesPeer peer;
    const QByteArray page =
        "<html><head><title>x</title></head><body><h1>Page &amp; mount &quot;/live&quot; not "
        "found</h1>\n<p>more</p></body></html>";
    peer.reply = "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " +
                 QByteArray::number(page.size()) + "\r\n\r\n" + page;
    source.s.passwords = QStringLiteral("hush");
    const QString url =
        QStringLiteral("http://127.0.0.1:%1/np?song=%Title%&k=%Password%").arg(peer.port());
    sendOne(url);
    runEventsUntil([&] { return ui.logLines.size() >= 2; }, 30000);
    ASSERT_EQ(ui.logLines.size(), 2);
    EXPECT_TRUE(ui.logLines[0].startsWith(QStringLiteral("Error logging to server 1: ")));
    EXPECT_FALSE(ui.logLines[0].contains(QStringLiteral("hush")));
    EXPECT_EQ(ui.logLines[1],
              QStringLiteral("      Server Responded: 404 - Not Found - Page & mount \"/live\" "
                             "not found"));
}

// The refused address is shown from its parts with the password's places masked, whatever
// characters the password holds and wherever the template puts it.
TEST_F(ServerRepliesTest, ARefusedLoginNeverShowsThePassword) {
    RepliesPeer peer;
    peer.reply = "HTTP/1.0 401 Unauthorized\r\nContent-Length: 6\r\n\r\nno way";
    const struct {
        const char* password;
        const char* templateText;  // %1: the peer's port
        const char* shown;         // what the report line shows after the port
    } cases[] = {
        {"Pw!Secr3t x&y@z", "http://127.0.0.1:%1/np?song=%Title%&pass=%Password%",
         "/np?song=Blue Morning&pass=********"},
        {"p\xC3\xA4ssw\xC3\xB6rt", "http://127.0.0.1:%1/np?pass=%Password%&song=%Title%",
         "/np?pass=********&song=Blue Morning"},
        {"a+b/c?d#e", "http://127.0.0.1:%1/u/%Password%/np?song=%Title%",
         "/u/********/np?song=Blue Morning"},
        {"s p", "http://dj:%Password%@127.0.0.1:%1/np?song=%Title%", "/np?song=Blue Morning"},
    };
    for (const auto& c : cases) {
        const QString password = QString::fromUtf8(c.password);
        SCOPED_TRACE(c.password);
        ui.logLines.clear();
        // A sender of its own: the refusals one server repeats are told once.
        sender = std::make_unique<ServerMetadataSender>();
        source.s.passwords = password;
        sendOne(QString::fromLatin1(c.templateText).arg(peer.port()));
        runEventsUntil([&] { return ui.logLines.size() >= 2; }, 30000);
        ASSERT_EQ(ui.logLines.size(), 2);
        EXPECT_TRUE(ui.logLines[0].startsWith(TR::TRUsernameOrPasswordIsIncorrectForServer() +
                                              QStringLiteral(" 1: http://")))
            << ui.logLines[0].toStdString();
        EXPECT_TRUE(
            ui.logLines[0].endsWith(QString::number(peer.port()) + QString::fromUtf8(c.shown)))
            << ui.logLines[0].toStdString();
        // Neither as it is, encoded, nor partly decoded as an address shows it.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(password));
        for (const QString& line : ui.logLines) {
            const QString decoded = QUrl::fromPercentEncoding(line.toUtf8());
            EXPECT_FALSE(line.contains(password) || line.contains(encoded) ||
                         decoded.contains(password))
                << line.toStdString();
        }
    }
}

// The refusal and the "metadata?" address are matched in any case, and only on status 200.
TEST_F(ServerRepliesTest, AMountThatRefusesThePlainAddressGetsExactlyOneResend) {
    const QByteArray page = "<html><body>MOUNTPOINT will not accept this URL update</body></html>";
    const struct {
        const char* status;
        int requests;
    } cases[] = {{"200 OK", 2}, {"202 Accepted", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        RepliesPeer peer;
        peer.reply = "HTTP/1.0 " + QByteArray(c.status) +
                     "\r\nContent-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page;
        sendOne(QStringLiteral(
                    "http://127.0.0.1:%1/admin/Metadata?mount=/live&mode=updinfo&song=%Title%")
                    .arg(peer.port()));
        runEventsUntil([&] { return peer.requestLines.size() >= c.requests; }, 30000);
        runEventsUntil([] { return false; }, 300);  // a further request would come in this time
        ASSERT_EQ(peer.requestLines.size(), c.requests);
        EXPECT_TRUE(peer.requestLines[0].startsWith("GET /admin/Metadata?mount="));
        if (c.requests == 2) {
            EXPECT_TRUE(peer.requestLines[1].startsWith("GET /admin/metadata.xsl?mount="))
                << peer.requestLines[1].toStdString();
        }
        EXPECT_TRUE(ui.logLines.isEmpty());
    }
}

// The peer asks for a login until it gets `accepted` ("name:password"), keeping the logins
// it was offered.
void askForLogin(RepliesPeer& peer, const QByteArray& accepted, QList<QByteArray>& offered) {
    peer.answer = [accepted, &offered](const QByteArray& head) {
        QByteArray login;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("authorization: basic "))
                login = QByteArray::fromBase64(line.mid(21).trimmed());
        if (!login.isEmpty()) offered << login;
        return !login.isEmpty() && login == accepted
                   ? QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok")
                   : QByteArray(
                         "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic "
                         "realm=\"icecast\"\r\nContent-Length: 2\r\n\r\nno");
    };
}

// An empty name logs in to a streaming server as its administrator, then as its source once
// the administrator was refused; elsewhere it, and an empty password, are the first of the
// page's lists.
TEST_F(ServerRepliesTest, AnEmptyNameLogsInWithTheServersDefaultOrTheFirstEntry) {
    struct Case {
        const char* name;
        const char* mode;
        const char* accepted;
        QList<QByteArray> offered;
    };
    const Case cases[] = {
        {"an Icecast server", "Icecast", "admin:pw", {"admin:pw"}},
        {"a server wanting its source login", "Icecast", "source:pw", {"admin:pw", "source:pw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerMetadataSender fresh;
        RepliesPeer peer;
        QList<QByteArray> offered;
        askForLogin(peer, c.accepted, offered);
        source.s.modeText = QString::fromLatin1(c.mode);
        source.s.modeIndex = 1;
        source.s.users.clear();
        source.s.passwords = QStringLiteral("pw");
        source.s.templateText =
            QStringLiteral("http://127.0.0.1:%1/admin/metadata?mount=/live&song=%Title%")
                .arg(peer.port());
        serverlog::ServerItemValues v;
        v.title = QStringLiteral("Blue Morning");
        ui.logLines.clear();
        fresh.queue({3, platform::ticks() - 1, {}, v});
        fresh.tick();
        runEventsUntil([&] { return offered.size() >= c.offered.size(); }, 30000);
        runEventsUntil([] { return false; }, 300);
        EXPECT_EQ(offered, c.offered);
        EXPECT_TRUE(ui.logLines.isEmpty()) << ui.logLines.value(0).toStdString();
    }

    // Two servers of the plain HTTP kind: the second has neither name nor password.
    RepliesPeer first, second;
    QList<QByteArray> offeredFirst, offeredSecond;
    askForLogin(first, "dj:pw", offeredFirst);
    askForLogin(second, "dj:pw", offeredSecond);
    source.s.modeText = QStringLiteral("HTTP");
    source.s.modeIndex = 2;
    source.s.users = QStringLiteral("dj");
    source.s.passwords = QStringLiteral("pw");
    sendOne(QStringLiteral("http://127.0.0.1:%1/np?song=%Title%,http://127.0.0.1:%2/np?s=%Title%")
                .arg(first.port())
                .arg(second.port()));
    runEventsUntil([&] { return !offeredSecond.isEmpty(); }, 30000);
    EXPECT_EQ(offeredSecond, QList<QByteArray>{"dj:pw"});
}

// The re-send to "metadata.xsl?" logs in as the first request would: an empty name is the
// streaming server's administrator.
TEST_F(ServerRepliesTest, TheResendLogsInWithTheSameFallbacks) {
    RepliesPeer peer;
    QList<QByteArray> offered;
    askForLogin(peer, "admin:pw", offered);
    const auto login = peer.answer;
    const QByteArray page = "<html><body>Mountpoint will not accept this URL update</body></html>";
    peer.answer = [&](const QByteArray& head) {
        if (head.contains("metadata.xsl?")) return login(head);
        return "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(page.size()) +
               "\r\n\r\n" + page;
    };
    source.s.modeText = QStringLiteral("Icecast");
    source.s.modeIndex = 1;
    source.s.passwords = QStringLiteral("pw");
    sendOne(QStringLiteral("http://127.0.0.1:%1/admin/metadata?mount=/live&song=%Title%")
                .arg(peer.port()));
    runEventsUntil([&] { return !offered.isEmpty(); }, 30000);
    EXPECT_EQ(offered, QList<QByteArray>{"admin:pw"});
}

TEST(ServerReplyText, VisibleTextOfAnswerPages) {
    struct Case {
        const char* page;
        const char* text;
    } cases[] = {
        {"", ""},
        {"plain first line\nsecond", "plain first line"},
        {"<head>skip</head><BODY> <b>Bad</b> &lt;login&gt; &#233;t&#xE9;</BODY>",
         "Bad  été"},  // decoded first, so "<login>" goes as a tag
        {"<body>one<body>two", "one"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serverlog::serverText(QByteArray(c.page)), QString::fromUtf8(c.text)) << c.page;
    EXPECT_EQ(serverlog::serverText(QByteArray(300, 'x')).size(), 100);
    EXPECT_EQ(serverlog::serverRespondedLine(500, QStringLiteral("Internal"), {}),
              QStringLiteral("      Server Responded: 500 - Internal - "));
}

}  // namespace
