/*
 * Runs the out-of-process player against real local sockets, with the test process acting as the
 * helper, and later against real child processes. A connection is first checked by process id,
 * then greeted with "Hello" and the control's ID, and counts as paired only after a "hello" with
 * the right ID and token; commands given earlier wait for that. Keep-alive ticks are called by
 * hand, and they drive listening, launching and the time limits. All players share one listener
 * and one socket file, so a player left open would affect the tests that look at that file.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <functional>

#include "IPCFakeHelper.h"
#include "platform/TickClock.h"
#include "playback/IPCListener.h"
#include "playback/IPCPlayer.h"
#include "support/WaitUntil.h"

namespace {

class IPCPlayerTest : public ipctest::PairedPlayerFixture {};
using ipctest::FakeHelper;

TEST_F(IPCPlayerTest, SocketIsPrivateAndCommandsWaitForThePairing) {
    EXPECT_TRUE(player.socketPath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    // 0x0077 covers the group and other bits of QFile's permissions, so the folder may be open to
    // its owner alone.
    EXPECT_EQ(QFile::permissions(IPCPlayer::socketFolder()) & 0x0077, 0);
    EXPECT_EQ(player.token().size(), 64);

    player.setVolume(300);
    player.Play();
    // One line for the volume and two for Play, which sends the output routing ahead of the play
    // command.
    EXPECT_EQ(player.pendingLines(), 3);
    FakeHelper h;
    pair(h);
    ASSERT_TRUE(h.waitFor("play\t\r"));
    // Matching one unbroken string also proves the order, and that nothing was slipped in between
    // the waiting lines.
    EXPECT_TRUE(h.received.contains("volume\t300\routput\t\t0\rplay\t\r"));
    EXPECT_EQ(player.pendingLines(), 0);
    player.OKTimerAction();
    EXPECT_TRUE(h.waitFor("ok\tVideo\r"));
    EXPECT_TRUE(player.logLines().contains(QStringLiteral("OK!")));
}

TEST_F(IPCPlayerTest, WrongTokenOrIdIsRefused) {
    // The first round sends the player's own ID with a wrong token, the second a wrong ID with the
    // player's own token. Either mismatch alone must be refused.
    for (const auto& [id, token] : {std::pair{QStringLiteral("0"), QStringLiteral("guess")},
                                    std::pair{QStringLiteral("1"), QString()}}) {
        FakeHelper h;
        // The longer form of pair is used because the short one waits for foundHelper(), which
        // must not become true here.
        pair(h, id, token.isEmpty() ? player.token() : token);
        EXPECT_TRUE(h.waitFor("goodbye\t\r"));
        EXPECT_TRUE(waitUntil([&] { return h.socket.state() == QLocalSocket::UnconnectedState; }));
        EXPECT_FALSE(player.foundHelper());
    }
}

TEST_F(IPCPlayerTest, PeerThatIsNotOurHelperIsDropped) {
    // An id other than this process's own makes the fake a stranger. The check comes before the
    // greeting, so no "Hello" with the control's ID goes out.
    player.expectPeerProcess(::getpid() + 100000);
    FakeHelper h;
    ASSERT_TRUE(h.connectTo(player.socketPath()));
    EXPECT_TRUE(waitUntil([&] { return h.socket.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_FALSE(h.received.contains("Hello"));
    EXPECT_FALSE(player.isConnected());
}

TEST_F(IPCPlayerTest, RepliesSplitAcrossReadsAreKeptWhole) {
    FakeHelper h;
    pair(h);
    h.say("posi");
    // The condition is never true, so this just runs the event loop for 30 ms, long enough for
    // "posi" to be read alone. Without its closing "\r" it must be kept and not acted on.
    waitUntil([] { return false; }, 30);
    EXPECT_EQ(player.GetPosition(), 0);
    h.say("tion\t12.5\rvumeter\t100\t90\rEQ\t3\t-2\t1\r");
    ASSERT_TRUE(waitUntil([&] { return player.GetPosition() == 12.5; }));
    // The levels have already been sent, but the getter answers 0 and 0 until the player is
    // playing.
    player.Play();
    ASSERT_TRUE(waitUntil([&] {
        std::int64_t l = 0, r = 0;
        player.GetSoundLevelMeterInfo(l, r);
        return l == 100 && r == 90;
    }));
    std::int64_t b = 0, t = 0, m = 0;
    // The getter does not wait for the helper: it answers with the values last stored, here those
    // from the EQ line above.
    player.getBassAndTreble(b, t, m);
    EXPECT_EQ(std::tuple(b, t, m), std::tuple(3, -2, 1));
    // The end time becomes both duration and position, so a stopped track reads 184.2 of 184.2.
    h.say("trackEnded\t184.2\r");
    ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }));
    EXPECT_DOUBLE_EQ(player.GetDuration(), 184.2);
    EXPECT_DOUBLE_EQ(player.GetPosition(), 184.2);
}

TEST_F(IPCPlayerTest, CallsWhileLoadingReplayInOrder) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.mp3"));
    // The file only has to exist; the fake helper never reads it.
    QFile(file).open(QIODevice::WriteOnly);
    FakeHelper h;
    pair(h);
    player.OpenFile(QFileInfo(file), 0, true);
    ASSERT_TRUE(
        h.waitFor(ipc::buildLine(ipc::cmd::open(QFileInfo(file).absoluteFilePath(), true))));
    EXPECT_TRUE(player.isLoading());
    EXPECT_EQ(player.GetDuration(), 999999);
    // Repeated calls are not merged: two volumes and one play make three entries, replayed as 10
    // and then 20.
    player.setVolume(10);
    player.setVolume(20);
    player.Play();
    // A queued Play does not change the state yet; isPlaying() turns true when the entry is
    // replayed.
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.queuedCommands().size(), 3);
    h.say("loading\tfalse\r");
    ASSERT_TRUE(h.waitFor("play\t\r"));
    EXPECT_TRUE(h.received.contains("volume\t10\rvolume\t20\r"));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.isLoading());

    // Unloading while loading empties the queue; a late "loading false" replays nothing.
    player.OpenFile(QFileInfo(file), 0, false);
    player.Stop();
    // An empty file name unloads. It drops the queued Stop and ends the loading state at once,
    // without an answer from the helper.
    player.OpenFile(QFileInfo(), 0, false);
    EXPECT_TRUE(player.queuedCommands().isEmpty());
    EXPECT_FALSE(player.isLoading());
    ASSERT_TRUE(h.waitFor("close\t\r"));
}

TEST_F(IPCPlayerTest, LoadThatNeverEndsTimesOutAndLostHelperStopsPlaying) {
    platform::ManualTickClock clock;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("b.mp3"));
    QFile(file).open(QIODevice::WriteOnly);
    player.setLoadTimeout(600);
    player.setHelperMissingHandler([](const QString&) {});
    FakeHelper h;
    pair(h);
    player.OpenFile(QFileInfo(file), 0, false);
    player.Play();
    // The limit is 600 ticks, so 601 is the first count past it. Moving the clock does nothing by
    // itself; the keep-alive tick below is what checks the limit.
    clock.advance(601);
    player.OKTimerAction();
    EXPECT_FALSE(player.isLoading());
    EXPECT_TRUE(player.queuedCommands().isEmpty());
    // The Play given during the load was dropped with the queue, not replayed.
    EXPECT_FALSE(player.isPlaying());

    player.Play();
    EXPECT_TRUE(player.isPlaying());
    // The connection breaks off without a goodbye, and the player learns of it through the event
    // loop, hence the wait.
    h.socket.abort();
    EXPECT_TRUE(waitUntil([&] { return !player.isPlaying(); }));
    EXPECT_FALSE(player.foundHelper());
}

// In milliseconds: far longer than a test runs, so the keep-alive timer does not add ticks of its
// own.
constexpr int kHour = 60 * 60 * 1000;

// A socket file with nobody listening on it, as a killed run leaves it.
bool makeStaleSocket(const QString& path) {
    sockaddr_un addr{};
    const QByteArray native = QFile::encodeName(path);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, native.constData(), std::size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the file, and closing the descriptor does not remove it. As listen was never
    // called, a later connect finds the file but is refused.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound;
}

TEST(IPCPlayerSocket, EveryControlListensOnTheOneSocketFile) {
    IPCPlayer a(0, true), b(1, true);
    for (IPCPlayer* p : {&a, &b}) {
        p->expectPeerProcess(::getpid());
        p->setOkInterval(kHour);
        p->setHelperMissingHandler([](const QString&) {});
        p->open();
    }
    const QString path = a.socketPath();
    EXPECT_EQ(b.socketPath(), path);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Kelvara.IPC"));
    a.OKTimerAction();  // each unconnected tick re-opens the control's listener
    b.OKTimerAction();
    EXPECT_TRUE(b.logLines().contains(QStringLiteral("Listen Socket: C")));
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
    // The file taken away: the next unconnected tick makes it again.
    QFile::remove(path);
    a.OKTimerAction();
    EXPECT_TRUE(QFileInfo::exists(path));

    // Each helper that connects reaches a control that waits for it, and pairs with it.
    FakeHelper first, second;
    ASSERT_TRUE(first.connectTo(path));
    // The ID in the greeting tells which control took the connection: 0 is a, 1 is b. The second
    // helper connects only after a has taken the first, so b is the one still waiting.
    ASSERT_TRUE(first.waitFor("Hello\t0\r"));
    first.say(ipc::buildLine(QStringLiteral("hello"), a.myID(), a.token()));
    ASSERT_TRUE(second.connectTo(path));
    ASSERT_TRUE(second.waitFor("Hello\t1\r"));
    second.say(ipc::buildLine(QStringLiteral("hello"), b.myID(), b.token()));
    EXPECT_TRUE(waitUntil([&] { return a.foundHelper() && b.foundHelper(); }));

    // The file lasts as long as one control still uses it; closing the last one removes it.
    a.close();
    EXPECT_TRUE(QFileInfo::exists(path));  // b still listens on it
    b.close();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(IPCPlayerSocket, RefusedConnectionsAreLoggedOnceThenCounted) {
    IPCPlayer p(2, true);
    p.expectPeerProcess(::getpid() + 100000);
    p.setOkInterval(kHour);
    p.open();
    ASSERT_TRUE(p.OpenIPC());
    // The listener outlives single players and may already hold log lines, so the count taken here
    // lets the test look at the new ones alone.
    const std::shared_ptr<IPCListener> listener = IPCListener::shared();
    const qsizetype linesBefore = listener->logLines().size();
    for (int i = 0; i < 50; ++i) {
        QLocalSocket knock;
        knock.connectToServer(p.socketPath());
        ASSERT_TRUE(knock.waitForConnected(2000));
        // Each knock is seen dropped before the next begins, so all 50 are counted one by one.
        ASSERT_TRUE(waitUntil([&] { return knock.state() == QLocalSocket::UnconnectedState; }));
    }
    EXPECT_EQ(listener->refusals(), 50);
    // The first refusal gets a full line and the other 49 are summed up in one later line: 1 + 49
    // = 50 refusals, two lines. The summary is delayed, hence the long wait.
    ASSERT_TRUE(waitUntil(
        [&] {
            return listener->logLines().contains(QStringLiteral("Refused 49 more connections"));
        },
        30000));
    const QStringList lines = listener->logLines().mid(linesBefore);
    EXPECT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.value(0).startsWith(QLatin1String("Refused a connection from process ")));
}

TEST(IPCPlayerSocket, SocketFilesOfAKilledRunAreRemovedAtStart) {
    const QDir folder(IPCPlayer::socketFolder());
    const QString main = folder.filePath(QStringLiteral("Kelvara.IPC"));
    const QString older = folder.filePath(QStringLiteral("Kelvara.IPC.3"));
    ASSERT_TRUE(makeStaleSocket(main));
    ASSERT_TRUE(makeStaleSocket(older));
    QLocalServer live;  // another program's socket that answers stays
    ASSERT_TRUE(live.listen(folder.filePath(QStringLiteral("Kelvara.IPC.live"))));
    IPCPlayer p(1, true);
    // Opening the player does the clean-up but does not listen yet, so the main file is still
    // absent when checked below.
    p.open();
    EXPECT_FALSE(QFileInfo::exists(main));
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_TRUE(QFileInfo::exists(live.fullServerName()));
    p.close();
}

// A helper program that starts and never connects.
QString writeSilentHelper(const QTemporaryDir& dir) {
    const QString script = dir.filePath(QStringLiteral("silent-helper"));
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // With exec the shell becomes the sleep process, so the id the player holds is that of the
    // sleeper and ending it leaves nothing behind. It also ends by itself after 30 s.
    f.write("#!/bin/sh\nexec sleep 30\n");
    // The script must be closed before it is started: its text has to reach the disk, and Linux
    // refuses to run a file that is open for writing.
    f.close();
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// Opens the player with the silent helper as its program and ticks until it has started one
// child; its process id (0 when none started).
qint64 startSilentChild(IPCPlayer& p, const QTemporaryDir& dir) {
    p.setHelperProgram(writeSilentHelper(dir));
    p.setOkInterval(60 * 60 * 1000);
    p.open();
    // Three ticks are more than enough to start a child, and the later ones must not start a
    // second beside it.
    for (int i = 0; i < 3; ++i) p.OKTimerAction();
    EXPECT_EQ(p.launches(), 1);
    return p.helperProcessId();
}

TEST(IPCPlayerHelper, ChildThatNeverPairsIsEndedAndAnotherStarted) {
    QTemporaryDir dir;
    // Made before the player, so the child's start is already measured on this clock, and
    // destroyed after it.
    platform::ManualTickClock clock;
    IPCPlayer p(5, true);
    const qint64 first = startSilentChild(p, dir);
    ASSERT_GT(first, 0);
    // However many keep-alive ticks come, a child is given 10 s to pair.
    for (int i = 0; i < 20; ++i) p.OKTimerAction();
    // At 60 ticks a second this is exactly 10 s, which is still allowed; the single tick added
    // below makes 601 and is past the limit.
    clock.advance(10 * 60);
    p.OKTimerAction();
    EXPECT_EQ(p.launches(), 1);  // still one child, given its time
    EXPECT_EQ(p.helperProcessId(), first);
    clock.advance(1);
    p.OKTimerAction();  // it has had its time: ended
    ASSERT_TRUE(waitUntil([&] { return p.helperProcessId() == 0; }));
    // The next start waits out the back-off, then a fresh child runs.
    ASSERT_TRUE(waitUntil([&] {
        p.OKTimerAction();
        return p.launches() == 2;
    }));
    EXPECT_NE(p.helperProcessId(), first);
    p.close();
}

// A helper that connects and never says its hello is given the same 10 s to pair as one that
// never connects: then its connection is dropped and its process ended.
TEST(IPCPlayerHelper, ConnectedHelperThatNeverSaysHelloIsEnded) {
    QTemporaryDir dir;
    platform::ManualTickClock clock;
    IPCPlayer p(6, true);
    const qint64 child = startSilentChild(p, dir);
    ASSERT_GT(child, 0);
    // This process connects in the child's place and stays silent after the player's hello.
    p.expectPeerProcess(::getpid());
    FakeHelper silent;
    ASSERT_TRUE(silent.connectTo(p.socketPath()));
    ASSERT_TRUE(silent.waitFor("Hello\t" + p.myID().toLatin1() + "\r"));
    ASSERT_TRUE(p.isConnected());
    p.OKTimerAction();
    clock.advance(10 * 60);
    p.OKTimerAction();
    EXPECT_TRUE(p.isConnected()) << "ended before its time";
    EXPECT_EQ(p.helperProcessId(), child);
    clock.advance(1);
    p.OKTimerAction();
    // The player lets go of the connection within the tick itself. The other end and the child's
    // exit are seen only through the event loop, so those two are waited for.
    EXPECT_FALSE(p.isConnected());
    EXPECT_TRUE(waitUntil([&] { return silent.socket.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(waitUntil([&] { return p.helperProcessId() == 0; }));
    p.close();
}

TEST(IPCPlayerHelper, MissingProgramIsReportedOnceAndDisabledControlIsInert) {
    IPCPlayer p(2, true);
    int missing = 0;
    p.setHelperMissingHandler([&](const QString&) { ++missing; });
    p.setHelperProgram(QStringLiteral("/nonexistent/kelvara-av-helper"));
    p.setOkInterval(60 * 60 * 1000);
    p.open();
    // Every tick finds the program missing again, yet the handler runs once and no launch is
    // counted.
    for (int i = 0; i < 6; ++i) p.OKTimerAction();
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(p.launches(), 0);

    // A disabled control opens no socket and holds no lines; on an enabled one that is not
    // connected, Play would leave two waiting.
    IPCPlayer off(3, false);
    off.open();
    off.Play();
    EXPECT_EQ(off.pendingLines(), 0);
    EXPECT_TRUE(off.socketPath().isEmpty());
}

}  // namespace

namespace {

// The real helper program, built beside the program (the tests live one folder below).
TEST(IPCPlayerRealHelper, StartsPairsAndLeavesOnClose) {
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../kelvara-av-helper");
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "helper program not built";
    // Set before the launch, because the child takes its environment from this process when it
    // starts.
    qputenv("KELVARA_AUDIO", "null");
    IPCPlayer p(4, true);
    p.setHelperProgram(program);
    p.setOkInterval(60 * 60 * 1000);
    p.open();
    // The socket has to be listening before the helper starts, or it would have nothing to connect
    // to.
    ASSERT_TRUE(p.OpenIPC());
    p.LaunchNewHelper();
    EXPECT_EQ(p.launches(), 1);
    p.LaunchNewHelper();  // one helper per control while it runs
    EXPECT_EQ(p.launches(), 1);
    ASSERT_TRUE(waitUntil([&] { return p.foundHelper(); }, 30000));
    p.setVolume(100);
    p.OpenFile(QFileInfo(QStringLiteral("/nonexistent.mp3")), 0, false);
    // A file that does not exist never enters the loading state, so this is checked at once,
    // without waiting for the helper.
    EXPECT_FALSE(p.isLoading());
    p.close();
    EXPECT_FALSE(p.isConnected());
}

}  // namespace
