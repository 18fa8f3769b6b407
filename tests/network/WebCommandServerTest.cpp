// The web command server driven over real sockets: each command's status and body, the
// token, the refusals of oversized, slow, garbage and traversing requests, and the right
// token served whatever wrong tries and idle connections other programs hold.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/UiServices.h"
#include "network/LocalUploadServers.h"
#include "network/WebCommandServer.h"
#include "network/WebCommandTarget.h"
#include "platform/Seam.h"
#include "support/WaitUntil.h"

namespace {

struct FakeStation final : network::WebCommandTarget {
    int segues = 0, breaks = 0;
    bool rules = false, admin = false, events = true;
    QStringList inserted;
    // Set: an insert waits for the operator, and the test gives the outcome through `held`.
    bool ask = false;
    std::optional<network::InsertReply> held;
    // Set: every insert waits for the operator, each kept in `asked` for the test to answer.
    bool askEach = false;
    std::vector<network::InsertReply> asked;
    void segue() override { ++segues; }
    void insertBreak(network::InsertReply reply) override {
        ++breaks;
        answer(std::move(reply), network::InsertOutcome::Inserted);
    }
    void insertSearch(const QString& text, network::InsertReply reply) override {
        if (text != QLatin1String("nothing")) inserted << text;
        answer(std::move(reply), text == QLatin1String("nothing")
                                     ? network::InsertOutcome::NotFound
                                     : network::InsertOutcome::Inserted);
    }
    void insertCategory(const QString& category, network::InsertReply reply) override {
        inserted << QStringLiteral("category:") + category;
        answer(std::move(reply), network::InsertOutcome::Inserted);
    }
    void answer(network::InsertReply reply, network::InsertOutcome outcome) {
        if (askEach) {
            reply.waiting();
            asked.push_back(std::move(reply));
            return;
        }
        if (!ask) return reply.done(outcome);
        reply.waiting();
        held = std::move(reply);
    }
    void setRules(bool on) override { rules = on; }
    bool rulesOn() override { return rules; }
    void setAdminMode(bool on) override { admin = on; }
    void setEventsEnabled(bool on) override { events = on; }
};

struct Answer {
    int status = 0;
    QByteArray type, body;
};

Answer parse(const QByteArray& raw) {
    Answer a;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    const QByteArray head = raw.left(end);
    a.status = head.split(' ').value(1).toInt();
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith("content-type:")) a.type = line.mid(13).trimmed();
    a.body = end < 0 ? QByteArray() : raw.mid(end + 4);
    return a;
}

// Sends `raw` and reads until the server closes (or `ms` pass).
Answer exchange(quint16 port, const QByteArray& raw, int ms = 5000) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(30000)) return {};
    socket.write(raw);
    QByteArray received;
    waitUntil(
        [&] {
            if (socket.isOpen()) received += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        ms);
    if (socket.isOpen()) received += socket.readAll();
    return parse(received);
}

QByteArray get(const QByteArray& path, const QByteArray& token = {}) {
    QByteArray r = "GET " + path + " HTTP/1.1\r\nHost: localhost\r\n";
    if (!token.isEmpty()) r += "X-Kelvara-Token: " + token + "\r\n";
    return r + "\r\n";
}

// A wrong token's answer waits this long, and the peer is refused for as long again after it:
// a second, so that a busy machine's late timer or slow client stays well inside the refusal.
constexpr int kFailureDelayMs = 1000;

class WebCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        uploadservers::writeFile(pages.filePath(QStringLiteral("ComingUp.html")),
                                 "<p>Next &amp; after</p>");
        uploadservers::writeFile(pages.filePath(QStringLiteral("NowPlaying.jpg")), "\xff\xd8jpeg");
        restart(options());
    }
    network::WebCommandServer::Options options() const {
        network::WebCommandServer::Options o;
        o.port = 0;
        o.token = token;
        o.headTimeoutMs = 600;
        o.failureDelayMs = kFailureDelayMs;
        o.maxConnections = 20;
        o.pagesFolder = [dir = pages.path()] { return dir; };
        o.artworkIsCurrent = [this] { return artworkIsCurrent.load(); };
        return o;
    }
    void restart(const network::WebCommandServer::Options& o) {
        QString error;
        ASSERT_TRUE(server.start(o, &error)) << error.toStdString();
    }
    QTemporaryDir pages;
    std::atomic<bool> artworkIsCurrent{true};
    QByteArray token = network::newCommandToken();
    FakeStation station;
    ScopedSeam<network::WebCommandTarget> installed{&station};
    network::WebCommandServer server;
};

TEST_F(WebCommands, AnswerEachCommand) {
    struct Case {
        QByteArray path;
        bool withToken;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"/Segue", true, 200, "Segue complete"},
        {"/InsertBreak", true, 200, "Insert Break complete"},
        {"/insertbreak", true, 200, "Insert Break complete"},  // a second break, at once
        {"/insert/Blue%20Moon", true, 200, "Insert complete"},
        {"/insert?nothing", true, 404, "Not found"},
        {"/InsertCategory/Jazz", true, 200, "Insert Category complete"},
        {"/RulesOn", true, 200, "Rules on"},
        {"/RulesStatus", false, 200, "Rules on"},
        {"/RulesOff", true, 200, "Rules off"},
        {"/AdminOn", true, 200, "Admin on"},
        {"/EventsOff", true, 200, "Events off"},
        {"/comingup", false, 200, "<p>Next &amp; after</p>"},
        {"/comingup/../../etc/passwd", false, 200, "<p>Next &amp; after</p>"},
        {"/artwork", false, 200, "\xff\xd8jpeg"},
        {"/nowplaying", false, 404, "Not available"},
        {"/../../etc/passwd", false, 404, "Unknown command"},
        {"/NoSuchCommand", true, 404, "Unknown command"},
    };
    for (const Case& c : cases) {
        const Answer a = exchange(server.port(), get(c.path, c.withToken ? token : QByteArray()));
        EXPECT_EQ(a.status, c.status) << c.path.constData();
        EXPECT_EQ(a.body, c.body) << c.path.constData();
    }
    EXPECT_EQ(station.segues, 1);
    EXPECT_EQ(station.breaks, 2);
    EXPECT_EQ(station.inserted,
              (QStringList{QStringLiteral("Blue Moon"), QStringLiteral("category:Jazz")}));
    EXPECT_TRUE(station.admin);
    EXPECT_FALSE(station.events);
    EXPECT_EQ(exchange(server.port(), get("/comingup")).type, "text/html; charset=utf-8");
    EXPECT_EQ(exchange(server.port(), get("/artwork")).type, "image/jpeg");
    // The file left by an earlier track, its picture for the track on air not written.
    artworkIsCurrent = false;
    const Answer stale = exchange(server.port(), get("/artwork"));
    EXPECT_EQ(stale.status, 404);
    EXPECT_EQ(stale.body, "Not available");
}

TEST_F(WebCommands, StationCommandsNeedTheToken) {
    for (const QByteArray& path : {QByteArray("/Segue"), QByteArray("/AdminOn"),
                                   QByteArray("/EventsOff"), QByteArray("/RulesOn")}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(exchange(server.port(), get(path, "not-the-token")).status, 401)
            << path.constData();
        EXPECT_GE(clock.elapsed(), kFailureDelayMs - 50);  // a wrong token waits
        // A second wrong try right after is told it is a repeat, after the same wait.
        clock.restart();
        EXPECT_EQ(exchange(server.port(), get(path, "still-not-it")).status, 429)
            << path.constData();
        EXPECT_GE(clock.elapsed(), kFailureDelayMs - 50);
        // Past the repeat's time: a first try again.
        waitUntil([] { return false; }, kFailureDelayMs + 50);
    }
    EXPECT_EQ(exchange(server.port(), get("/Segue")).status, 401);
    EXPECT_EQ(station.segues, 0);
    EXPECT_FALSE(station.admin);
    EXPECT_TRUE(station.events);
    // Every local program comes from the same loopback address: another's wrong try just
    // before never locks the right token out.
    EXPECT_EQ(exchange(server.port(), get("/Segue", token)).status, 200);
    EXPECT_EQ(station.segues, 1);
    // The token also comes as a bearer.
    EXPECT_EQ(exchange(server.port(),
                       "GET /Segue HTTP/1.0\r\nAuthorization: Bearer " + token + "\r\n\r\n")
                  .status,
              200);
    EXPECT_EQ(station.segues, 2);
}

TEST_F(WebCommands, RefuseBadRequests) {
    EXPECT_EQ(exchange(server.port(), "POST /Segue HTTP/1.1\r\n\r\n").status, 405);
    EXPECT_EQ(exchange(server.port(), "HELLO\r\n\r\n").status, 400);
    EXPECT_EQ(exchange(server.port(), "GET /Segue HTTP/2\r\n\r\n").status, 400);
    // A 10 MB request line is cut off at the cap: answered 431 and closed (the client, still
    // sending, may see only the close), and the server answers the next one.
    QElapsedTimer clock;
    clock.start();
    const Answer huge =
        exchange(server.port(), "GET /" + QByteArray(10 * 1024 * 1024, 'a') + " HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(huge.status == 431 || huge.status == 0) << huge.status;
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(exchange(server.port(), get("/RulesStatus")).status, 200);
    // A slow client gets the time-out and is closed.
    clock.restart();
    EXPECT_EQ(exchange(server.port(), "GET /Seg", 5000).status, 408);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(station.segues, 0);
}

// Connects and sends `raw` without waiting for the answer.
std::unique_ptr<QTcpSocket> sendOnly(quint16 port, const QByteArray& raw) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket->waitForConnected(30000));
    if (!raw.isEmpty()) {
        socket->write(raw);
        socket->waitForBytesWritten(30000);
    }
    return socket;
}

// The status of what has arrived on a socket so far (0: nothing yet).
int statusSoFar(QTcpSocket& socket) {
    socket.waitForReadyRead(0);
    return parse(socket.peek(socket.bytesAvailable())).status;
}

// What arrives on a socket until the server closes it (or `ms` pass), read without running
// this thread's events. A reply may have arrived already, and the socket be closed, while
// the request was written.
QByteArray readUntilClosed(QTcpSocket& socket, int ms = 5000) {
    QByteArray received = socket.readAll();
    const QDeadlineTimer limit(ms);
    while (socket.state() != QAbstractSocket::UnconnectedState && !limit.hasExpired()) {
        socket.waitForReadyRead(int(std::max<qint64>(1, limit.remainingTime())));
        received += socket.readAll();
    }
    return received + socket.readAll();
}

// Other programs' wrong tries in flight never keep the right token out: each waits its delay
// outside the connections served, however many there are.
TEST_F(WebCommands, WrongTokensInFlightNeverKeepTheRightOneOut) {
    network::WebCommandServer::Options o = options();
    o.failureDelayMs = 8000;  // all of them still waiting while the right one is answered
    o.maxWrongTokenWaits = 160;
    restart(o);
    std::vector<std::unique_ptr<QTcpSocket>> wrong;
    for (int i = 0; i < 150; ++i) wrong.push_back(sendOnly(server.port(), get("/Segue", "wrong")));
    waitUntil([] { return false; }, 500);
    QElapsedTimer clock;
    clock.start();
    const Answer right = exchange(server.port(), get("/Segue", token));
    EXPECT_EQ(right.status, 200);
    EXPECT_EQ(right.body, "Segue complete");
    EXPECT_EQ(station.segues, 1);
    ASSERT_LT(clock.elapsed(), 6000) << "the wrong tries were answered meanwhile";
    for (auto& s : wrong) EXPECT_EQ(statusSoFar(*s), 0) << "a wrong try was answered early";

    // The waits are bounded: past them a wrong try is answered at once.
    std::vector<std::unique_ptr<QTcpSocket>> more;
    for (int i = 0; i < 20; ++i) more.push_back(sendOnly(server.port(), get("/Segue", "wrong")));
    int refusedAtOnce = 0;
    waitUntil([&] {
        refusedAtOnce = int(std::count_if(more.begin(), more.end(),
                                          [](auto& s) { return statusSoFar(*s) == 429; }));
        return refusedAtOnce == 10;
    });
    EXPECT_EQ(refusedAtOnce, 10);
    // The waiting ones are answered after their delay.
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::all_of(wrong.begin(), wrong.end(), [](auto& s) {
                const int status = statusSoFar(*s);
                return status == 401 || status == 429;
            });
        },
        30000));
    EXPECT_EQ(station.segues, 1);
}

// Connections that stay and say nothing cannot fill the server: the one that has waited
// longest for its request head makes room for the next.
TEST_F(WebCommands, IdleConnectionsMakeRoomForANewRequest) {
    network::WebCommandServer::Options o = options();
    o.headTimeoutMs = 60000;
    restart(o);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 25; ++i) {
        idle.push_back(sendOnly(server.port(), {}));
        waitUntil([] { return false; }, 5);  // accepted in turn
    }
    const Answer a = exchange(server.port(), get("/Segue", token));
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(station.segues, 1);
    EXPECT_TRUE(waitUntil([&] { return statusSoFar(*idle.front()) == 408; }));
    EXPECT_EQ(statusSoFar(*idle.back()), 0) << "the newest idle connection is kept";
}

// Only requests whose commands the station has not answered yet fill the server: the next
// one is told it is busy.
TEST_F(WebCommands, CommandsTheStationHasNotAnsweredFillTheServer) {
    // Inserts that wait for the operator's answer: the station holds each once the server has
    // read it and handed it over, so the test knows when all of them fill the server.
    station.askEach = true;
    std::vector<std::unique_ptr<QTcpSocket>> pending;
    for (int i = 0; i < 20; ++i)
        pending.push_back(sendOnly(server.port(), get("/InsertBreak", token)));
    ASSERT_TRUE(waitUntil([&] { return station.asked.size() == 20; }, 30000))
        << station.asked.size() << " of the 20 inserts reached the station";
    auto late = sendOnly(server.port(), get("/RulesStatus"));
    EXPECT_EQ(parse(readUntilClosed(*late)).status, 503);
    for (network::InsertReply& reply : std::exchange(station.asked, {}))
        reply.done(network::InsertOutcome::Inserted);
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(pending.begin(), pending.end(),
                           [](auto& s) { return statusSoFar(*s) == 200; });
    }));
    EXPECT_EQ(station.breaks, 20);
    EXPECT_EQ(exchange(server.port(), get("/RulesStatus")).body, "Rules off");
}

// An insert whose question waits for the station's operator is replied to once the operator
// has answered, however long after the server's reply time, with what became of it; other
// requests are answered meanwhile.
TEST_F(WebCommands, AnInsertWaitingForTheOperatorIsToldWhatBecameOfIt) {
    network::WebCommandServer::Options o = options();
    o.replyTimeoutMs = 300;
    restart(o);
    station.ask = true;
    using network::InsertOutcome;
    struct Case {
        QByteArray path;
        InsertOutcome outcome;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"/InsertBreak", InsertOutcome::Inserted, 200, "Insert Break complete"},
        {"/InsertBreak", InsertOutcome::Kept, 409,
         "Insert Break cancelled: the track that is playing was kept"},
        {"/InsertBreak", InsertOutcome::AlreadyAsking, 409,
         "Insert Break not done: another one waits for the operator's answer"},
        {"/InsertBreak", InsertOutcome::NoPlaylist, 503, "No playlist"},
        {"/InsertBreak", InsertOutcome::Quitting, 503,
         "Insert Break not done: the station is quitting"},
        {"/insert/Blue%20Moon", InsertOutcome::Inserted, 200, "Insert complete"},
        {"/insert/Blue%20Moon", InsertOutcome::Kept, 409,
         "Insert cancelled: the track that is playing was kept"},
        {"/insert/Blue%20Moon", InsertOutcome::NotFound, 404, "Not found"},
        {"/insert/Blue%20Moon", InsertOutcome::Failed, 503, "Server Error"},
        {"/InsertCategory/Jazz", InsertOutcome::Inserted, 200, "Insert Category complete"},
        {"/InsertCategory/Jazz", InsertOutcome::Kept, 409,
         "Insert Category cancelled: the track that is playing was kept"},
        {"/InsertCategory/Jazz", InsertOutcome::AlreadyAsking, 409,
         "Insert Category not done: another one waits for the operator's answer"},
        {"/InsertCategory/Jazz", InsertOutcome::Quitting, 503,
         "Insert Category not done: the station is quitting"},
    };
    for (const Case& c : cases) {
        auto waiting = sendOnly(server.port(), get(c.path, token));
        ASSERT_TRUE(waitUntil([&] { return station.held.has_value(); }));
        waitUntil([] { return false; }, 3 * o.replyTimeoutMs);
        EXPECT_EQ(statusSoFar(*waiting), 0) << "answered before the operator was";
        EXPECT_EQ(exchange(server.port(), get("/RulesStatus")).body, "Rules off");
        EXPECT_EQ(exchange(server.port(), get("/Segue", token)).status, 200);
        std::exchange(station.held, std::nullopt)->done(c.outcome);
        const Answer a = parse(readUntilClosed(*waiting));
        EXPECT_EQ(a.status, c.status) << c.body.constData();
        EXPECT_EQ(a.body, c.body);
    }
}

// A server that cannot listen says so in the report window, with the socket's error code;
// an address in use is left to the caller, which is told why.
TEST(WebCommandServerErrors, GoToTheReportWindowWithTheirCode) {
    struct Lines final : encodedecode::ErrorReportServiceDefaults {
        QStringList lines;
        void logLineWithTimeStamp(const QString& text) override { lines << text; }
    } report;
    const ScopedSeam<encodedecode::ErrorReportService> seam(&report);
    network::WebCommandServer::Options o;
    o.address = QHostAddress(QStringLiteral("192.0.2.1"));  // no interface of this machine
    o.port = 0;
    network::WebCommandServer server;
    QString error;
    ASSERT_FALSE(server.start(o, &error));
    ASSERT_TRUE(waitUntil([&] { return !report.lines.isEmpty(); }, 30000));
    EXPECT_EQ(report.lines,
              QStringList{QStringLiteral("Server Error: %1")
                              .arg(int(QAbstractSocket::SocketAddressNotAvailableError))});

    network::WebCommandServer first, second;
    o.address = QHostAddress(QHostAddress::LocalHost);
    ASSERT_TRUE(first.start(o, &error)) << error.toStdString();
    o.port = first.port();
    report.lines.clear();
    EXPECT_FALSE(second.start(o, &error));
    EXPECT_FALSE(error.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(report.lines.isEmpty()) << report.lines.join('|').toStdString();
}

TEST(WebCommandToken, ComparesWholeTokens) {
    EXPECT_TRUE(network::sameToken("abc", "abc"));
    EXPECT_FALSE(network::sameToken("abd", "abc"));
    EXPECT_FALSE(network::sameToken("ab", "abc"));
    EXPECT_FALSE(network::sameToken("abcd", "abc"));
    EXPECT_FALSE(network::sameToken("", ""));
    EXPECT_EQ(network::newCommandToken().size(), 64);
}

}  // namespace
