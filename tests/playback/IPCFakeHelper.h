#pragma once
// A helper played by the tests: a socket client that records the lines it receives, and a
// fixture with an out-of-process player listening for it (keep-alive ticks driven by hand).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QObject>

#include "playback/IPCPlayer.h"
#include "support/WaitUntil.h"

namespace ipctest {

struct FakeHelper {
    QLocalSocket socket;
    QByteArray received;

    bool connectTo(const QString& path) {
        QObject::connect(&socket, &QLocalSocket::readyRead,
                         [this] { received += socket.readAll(); });
        socket.connectToServer(path);
        return socket.waitForConnected(2000);
    }
    void say(const QByteArray& bytes) {
        socket.write(bytes);
        socket.flush();
    }
    bool waitFor(const QByteArray& line) {
        return waitUntil([&] { return received.contains(line); });
    }
    // Waits until at least as many bytes as `expected` have come, then hands them over.
    QByteArray take(const QByteArray& expected) {
        waitUntil([&] { return received.size() >= expected.size(); });
        waitUntil([] { return false; }, 20);  // anything sent behind them shows too
        return std::exchange(received, {});
    }
};

class PairedPlayerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        player.expectPeerProcess(::getpid());
        player.setOkInterval(60 * 60 * 1000);
        player.open();
        ASSERT_TRUE(player.OpenIPC());
    }
    // Connects the fake and answers its "Hello" with the given ID and token.
    void pair(FakeHelper& h, const QString& id, const QString& token) {
        ASSERT_TRUE(h.connectTo(player.socketPath()));
        ASSERT_TRUE(h.waitFor("Hello\t" + player.myID().toLatin1() + "\r"));
        h.say(ipc::buildLine(QStringLiteral("hello"), id, token));
    }
    void pair(FakeHelper& h) {
        pair(h, player.myID(), player.token());
        ASSERT_TRUE(waitUntil([&] { return player.foundHelper(); }));
    }

    IPCPlayer player{0, true};
};

}  // namespace ipctest
