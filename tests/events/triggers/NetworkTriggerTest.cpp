// The TCP and UDP trigger inputs on the loopback: a code sent ends an armed break once, each
// TCP connection is served on its own with its own idle time, a text counts only when one
// sender sent it whole, a sender off the allow-list is refused, the inputs listen only while
// they are used, and a "Port Trigger" text is found once per arrival.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QUdpSocket>

#include "TriggerTestFixture.h"
#include "core/encodedecode_state.h"
#include "support/WaitUntil.h"

using namespace triggertest;
using triggers::addEventInsertBreakSerial;

namespace {

const QString kCode = QStringLiteral("[A430000S0] (GO) {NEXT}");

void sendDatagram(addEventInsertBreakSerial& w, const QByteArray& bytes,
                  const QHostAddress& from = QHostAddress(QHostAddress::LocalHost)) {
    QUdpSocket socket;
    ASSERT_TRUE(socket.bind(from, 0));
    ASSERT_EQ(
        socket.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), w.network().udpPort()),
        bytes.size());
}

// Connects from `from`, writes, and stays connected until the socket goes out of scope.
std::unique_ptr<QTcpSocket> sendTcp(
    addEventInsertBreakSerial& w, const QByteArray& bytes,
    const QHostAddress& from = QHostAddress(QHostAddress::LocalHost)) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(from, 0);
    socket->connectToHost(QHostAddress(QHostAddress::LocalHost), w.network().tcpPort());
    // A refused sender may be connected and dropped again between two looks.
    bool connected = false;
    QObject::connect(socket.get(), &QTcpSocket::connected, [&connected] { connected = true; });
    EXPECT_TRUE(waitUntil([&] { return connected; }));
    socket->write(bytes);
    socket->flush();
    return socket;
}

// Asks as the event engine does until the text has arrived (each check consumes a match).
bool arrives(addEventInsertBreakSerial& w, const QString& text) {
    bool found = false;
    waitUntil([&] { return found = found || w.CheckBuffer(text); });
    return found;
}

}  // namespace

class NetworkTriggerTest : public TriggerWindowTest {};

TEST_F(NetworkTriggerTest, ACodeSentOverTcpEndsTheArmedBreakOnce) {
    addEventInsertBreakSerial& w = make();
    w.armBreak(kCode);
    auto client = sendTcp(w, "NEXT\rNEXT\r");
    ASSERT_TRUE(waitUntil([&] { return host.segues == 1; }));
    EXPECT_EQ(host.failSafeStops, 1);
    // The break has ended: the listener is disarmed and a late code cuts nothing.
    w.endBreak(kCode);
    EXPECT_FALSE(w.inUse());
    client->write("NEXT\r");
    client->flush();
    ASSERT_TRUE(waitUntil([&] { return w.buffers().isEmpty() && client->bytesToWrite() == 0; }));
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(host.segues, 1);
}

TEST_F(NetworkTriggerTest, TheTcpPortTakesTheNextClientAfterOneLeaves) {
    addEventInsertBreakSerial& w = make();
    w.armBreak(kCode);
    {
        auto first = sendTcp(w, "NEX");
        first->disconnectFromHost();
    }
    auto second = sendTcp(w, "NEXT\r");
    ASSERT_TRUE(waitUntil([&] { return host.segues == 1; }));
    EXPECT_TRUE(host.stamped.isEmpty());  // a client leaving is no error
}

// Every connection is served on its own: a sender that stays connected and says nothing
// holds no other, and is closed once it has been idle for its time.
TEST_F(NetworkTriggerTest, AnIdleConnectionHoldsNoOtherSender) {
    // Seconds apart, so that a busy machine keeps them apart: the idle sender is closed at 4 s,
    // the second sender, which comes at 2 s, is served before that and closed at 6 s.
    network.clientIdleMs = 4000;
    addEventInsertBreakSerial& w = make();
    w.armBreak(kCode);
    auto idle = sendTcp(w, "");
    waitUntil([] { return false; }, 2000);
    auto second = sendTcp(w, "NEXT\r");
    int connectedWhenServed = 0;
    ASSERT_TRUE(waitUntil([&] {
        if (host.segues == 1) connectedWhenServed = w.network().clientCount();
        return host.segues == 1;
    }));
    EXPECT_EQ(connectedWhenServed, 2)
        << "the second sender was not served while the idle one held its connection";
    // Each connection's time runs from its own last data.
    ASSERT_TRUE(waitUntil([&] { return idle->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(second->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(waitUntil([&] { return second->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(host.stamped.isEmpty());  // closing an idle connection is no error
}

// Connections that stay and say nothing cannot fill the port: the one idle longest makes
// room for the next.
TEST_F(NetworkTriggerTest, AFullPortMakesRoomForANewSender) {
    addEventInsertBreakSerial& w = make();
    w.armBreak(kCode);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < triggers::NetworkTriggerInputs::kMaxClients; ++i)
        idle.push_back(sendTcp(w, ""));
    ASSERT_TRUE(waitUntil(
        [&] { return w.network().clientCount() == triggers::NetworkTriggerInputs::kMaxClients; }));
    auto sender = sendTcp(w, "NEXT\r");
    ASSERT_TRUE(waitUntil([&] { return host.segues == 1; }));
    EXPECT_EQ(w.network().clientCount(), triggers::NetworkTriggerInputs::kMaxClients);
    EXPECT_TRUE(
        waitUntil([&] { return idle.front()->state() == QAbstractSocket::UnconnectedState; }));
}

// A text counts only where one sender sent it whole: pieces from two TCP connections, or
// from two datagram sockets, end no break, while one sender's own pieces still join up.
TEST_F(NetworkTriggerTest, ATextPiecedFromTwoSendersEndsNoBreak) {
    addEventInsertBreakSerial& w = make();
    w.armBreak(kCode);
    auto first = sendTcp(w, "NE");
    auto second = sendTcp(w, "XT\r");
    QUdpSocket one, other;
    ASSERT_TRUE(one.bind(QHostAddress(QHostAddress::LocalHost), 0));
    ASSERT_TRUE(other.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const auto datagram = [&](QUdpSocket& from, const QByteArray& bytes) {
        from.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), w.network().udpPort());
    };
    datagram(one, "NE");
    datagram(other, "XT\r");
    // All four pieces read, each into its sender's buffer.
    ASSERT_TRUE(waitUntil([&] { return w.buffers().held().size() == 10; }))
        << w.buffers().held().toStdString();
    w.CheckBuffer({});
    EXPECT_EQ(host.segues, 0) << "a text pieced from two senders ended the break";

    first->write("XT\r");
    first->flush();
    ASSERT_TRUE(waitUntil([&] { return host.segues == 1; })) << "the connection's own text";
    datagram(one, "XT\r");
    ASSERT_TRUE(waitUntil([&] { return host.segues == 2; })) << "the datagram socket's own text";
}

TEST_F(NetworkTriggerTest, ACodeSentOverUdpEndsTheArmedBreakOnce) {
    addEventInsertBreakSerial& w = make();
    w.armBreak(kCode);
    sendDatagram(w, "NEXT\r");
    ASSERT_TRUE(waitUntil([&] { return host.segues == 1; }));
    EXPECT_EQ(host.failSafeStops, 1);
}

TEST_F(NetworkTriggerTest, SendersOffTheAllowListAreRefused) {
    network.allowed = {QHostAddress(QStringLiteral("127.0.0.2"))};
    addEventInsertBreakSerial& w = make();
    w.armBreak(kCode);
    // Each refused twice: told once per input and sender in the report window.
    for (int i = 0; i < 2; ++i) {
        auto refused = sendTcp(w, "NEXT\r");
        ASSERT_TRUE(
            waitUntil([&] { return refused->state() == QAbstractSocket::UnconnectedState; }));
        sendDatagram(w, "NEXT\r");
        waitUntil([] { return false; }, 200);
        w.CheckBuffer({});
    }
    EXPECT_EQ(host.segues, 0);
    EXPECT_TRUE(w.buffers().isEmpty());
    EXPECT_EQ(host.stamped,
              QStringList({QStringLiteral("TCP Trigger Port: refused what 127.0.0.1 sent: the "
                                          "allowed senders (setting 3421) do not name it"),
                           QStringLiteral("UDP Trigger Port: refused what 127.0.0.1 sent: the "
                                          "allowed senders (setting 3421) do not name it")}));
    // The allowed sender is heard.
    sendDatagram(w, "NEXT\r", QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(waitUntil([&] { return host.segues == 1; }));
}

TEST_F(NetworkTriggerTest, TheInputsListenOnlyWhileTheyAreUsed) {
    networkIdleMs = 50;
    addEventInsertBreakSerial& w = make();
    EXPECT_FALSE(w.network().isOpen());
    w.armBreak(kCode);
    EXPECT_TRUE(w.network().isOpen());
    waitUntil([] { return false; }, 100);
    EXPECT_TRUE(w.network().isOpen());  // a break waits
    w.endBreak(kCode);
    ASSERT_TRUE(waitUntil([&] { return !w.network().isOpen(); }));
    // A port-trigger check opens them for a while.
    EXPECT_FALSE(w.CheckBuffer(QStringLiteral("READY")));
    EXPECT_TRUE(w.network().isOpen());
    ASSERT_TRUE(waitUntil([&] { return !w.network().isOpen(); }));
}

TEST_F(NetworkTriggerTest, APortTriggerTextIsFoundOncePerArrival) {
    addEventInsertBreakSerial& w = make();
    EXPECT_FALSE(w.CheckBuffer(QStringLiteral("READY")));
    sendDatagram(w, "xxREADYyy");
    ASSERT_TRUE(arrives(w, QStringLiteral("READY")));
    EXPECT_EQ(w.buffers().held(), "yy");
    EXPECT_FALSE(w.CheckBuffer(QStringLiteral("READY")));
    // Literal: an escape in a port-trigger text is those characters.
    sendDatagram(w, "%41");
    ASSERT_TRUE(arrives(w, QStringLiteral("%41")));
    EXPECT_EQ(host.segues, 0);
}

TEST_F(NetworkTriggerTest, AllPendingDatagramsAreRead) {
    addEventInsertBreakSerial& w = make();
    w.CheckBuffer(QStringLiteral("x"));  // opens the inputs
    for (int i = 0; i < 100; ++i) sendDatagram(w, QByteArray::number(i) + ",");
    sendDatagram(w, "END");
    ASSERT_TRUE(arrives(w, QStringLiteral("END")));
}

TEST_F(NetworkTriggerTest, AMatchWhileIdleIsConsumedAndBlocked) {
    encodedecode::setSerialConsoleMode(true);
    addEventInsertBreakSerial& w = make();
    w.CheckBuffer(QStringLiteral("x"));
    sendDatagram(w, "*010\r");  // the window's own awaited text
    ASSERT_TRUE(waitUntil([&] {
        return host.debug.contains(QStringLiteral("Segue Blocked: Not waiting for trigger"));
    }));
    EXPECT_EQ(host.segues, 0);
    EXPECT_TRUE(w.buffers().isEmpty());
    // The next break does not end on the old arrival.
    w.armBreak(kCode);
    w.CheckBuffer({});
    EXPECT_EQ(host.segues, 0);
}

TEST_F(NetworkTriggerTest, TheSegueDelayWaitsAndStopsWhenTheBreakEnds) {
    const QString delayed = QStringLiteral("[A430000S0D0.2] (GO) {NEXT}");
    addEventInsertBreakSerial& w = make();
    w.armBreak(delayed);
    sendDatagram(w, "NEXT\r");
    ASSERT_TRUE(waitUntil([&] { return host.failSafeStops == 1; }));
    EXPECT_EQ(host.segues, 0);
    EXPECT_TRUE(w.segueDelayTimer().isActive());
    ASSERT_TRUE(waitUntil([&] { return host.segues == 1; }));
    // A break ended another way while the delay runs: the delay is stopped with it.
    w.armBreak(delayed);
    sendDatagram(w, "NEXT\r");
    ASSERT_TRUE(waitUntil([&] { return w.segueDelayTimer().isActive(); }));
    w.endBreak(delayed);
    EXPECT_FALSE(w.segueDelayTimer().isActive());
    EXPECT_EQ(host.segues, 1);
}

TEST_F(NetworkTriggerTest, APortInUseIsReported) {
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::LocalHost), 0));
    network.udpPort = holder.localPort();
    addEventInsertBreakSerial& w = make();
    w.CheckBuffer(QStringLiteral("x"));
    ASSERT_EQ(host.stamped.size(), 1);
    EXPECT_EQ(host.stamped[0], "UDP Socket Error: Port is already in use");
}
