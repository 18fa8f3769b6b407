// The sound server's device list and events against a real PulseAudio of the test's own
// (a private runtime folder, null sinks, no sound card). Skipped when PulseAudio is not
// installed or does not start here.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

#include "platform/audio/PulseDeviceEvents.h"
#include "support/PrivatePulseServer.h"
#include "support/SignalChild.h"
#include "support/WaitUntil.h"

namespace {

// Runs the event loop until the watch has beaten `count` more times: what it tells of the
// server by then it has judged at each of them.
bool heartbeatsGoOn(const PulseDeviceEvents& events, int count) {
    const int from = events.heartbeats();
    return waitUntil([&] { return events.heartbeats() >= from + count; }, 30000);
}

TEST(PulseDeviceEvents, ListsTheServersSinksAndTellsWhenOneIsAdded) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();

    PulseDeviceEvents events(server.address(), 50);
    ASSERT_TRUE(waitUntil([&] { return events.hasLists(); }, 30000));
    const auto sinks = events.sinks();
    const auto studio = std::find_if(sinks.begin(), sinks.end(), [](const auto& s) {
        return s.name == QLatin1String("kelvara_outputs_a");
    });
    ASSERT_NE(studio, sinks.end());
    EXPECT_EQ(studio->description, QStringLiteral("Studio"));
    EXPECT_EQ(studio->channels, 4);
    EXPECT_EQ(events.defaultSink(), QStringLiteral("kelvara_outputs_a"));

    QSignalSpy changed(&events, &PulseDeviceEvents::changed);
    ASSERT_TRUE(server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              QStringLiteral("sink_name=kelvara_outputs_b")}));
    ASSERT_TRUE(waitUntil([&] { return changed.count() > 0; }, 30000));
    EXPECT_EQ(events.sinks().size(), sinks.size() + 1);
}

// The server dies and is started again on the same socket: the watch is told both, connects
// again by itself and follows the new server's devices as it did the old one's.
TEST(PulseDeviceEvents, AServerThatDiesAndComesBackIsFollowedAgain) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    PulseDeviceEvents events(server.address(), 50);
    ASSERT_TRUE(waitUntil([&] { return events.hasLists(); }, 30000));
    QSignalSpy gone(&events, &PulseDeviceEvents::gone);
    QSignalSpy returned(&events, &PulseDeviceEvents::returned);
    QSignalSpy changed(&events, &PulseDeviceEvents::changed);

    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(waitUntil([&] { return returned.count() == 1 && events.hasLists(); }, 30000));
    EXPECT_EQ(gone.count(), 1);
    EXPECT_EQ(events.defaultSink(), QStringLiteral("kelvara_outputs_a"));
    const int before = int(changed.count());
    ASSERT_TRUE(server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              QStringLiteral("sink_name=kelvara_outputs_b")}));
    EXPECT_TRUE(waitUntil([&] { return changed.count() > before; }, 30000));
    EXPECT_EQ(events.sinks().size(), 2u);
}

// The server held up (stopped by a signal) answers nothing: the watch tells once that it stands
// still and once that it answers again when it goes on; the connection is kept, so nothing is
// told gone. No question asked after the stop is answered until it goes on.
TEST(PulseDeviceEvents, AServerHeldStillIsToldStandingAndGoingOnOnce) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    PulseDeviceEvents events(server.address(), 50);
    ASSERT_TRUE(waitUntil([&] { return events.hasLists(); }, 30000));
    QSignalSpy stillness(&events, &PulseDeviceEvents::stillness);
    QSignalSpy gone(&events, &PulseDeviceEvents::gone);
    // Answers come while it runs: a few heartbeats, each question answered, tell nothing.
    const auto running = std::chrono::steady_clock::now();
    ASSERT_TRUE(heartbeatsGoOn(events, 3));
    ASSERT_TRUE(waitUntil([&] { return events.answeredSince(running); }, 30000));
    EXPECT_FALSE(events.standsStill());

    signalChild(server.processId(), SIGSTOP);
    const auto stopped = std::chrono::steady_clock::now();
    const bool told = waitUntil([&] { return stillness.count() > 0; }, 20000);
    const bool standing = events.standsStill();
    const bool answeredInTheStall = events.answeredSince(stopped);
    // The heartbeats that judge the unanswered question again while the server stands.
    const bool beatOn = heartbeatsGoOn(events, 4);
    const int toldWhileStill = int(stillness.count());
    signalChild(server.processId(), SIGCONT);
    ASSERT_TRUE(told);
    ASSERT_TRUE(beatOn);
    EXPECT_EQ(stillness.first().first().toBool(), true);
    EXPECT_TRUE(standing);
    EXPECT_EQ(toldWhileStill, 1);
    EXPECT_FALSE(answeredInTheStall);

    ASSERT_TRUE(waitUntil([&] { return stillness.count() == 2; }, 30000));
    EXPECT_EQ(stillness.last().first().toBool(), false);
    EXPECT_FALSE(events.standsStill());
    // The first answer may be to the question asked just before the stop; the next is not.
    EXPECT_TRUE(waitUntil([&] { return events.answeredSince(stopped); }, 30000));
    ASSERT_TRUE(heartbeatsGoOn(events, 4));
    EXPECT_EQ(stillness.count(), 2);
    EXPECT_EQ(gone.count(), 0);
}

// A server held still before the watch connects takes the connection and answers nothing: its
// handshake goes unanswered as a question does, so the watch tells once that it stands still and
// lets no open through; once it goes on, the connection is made and it is told answering again.
TEST(PulseDeviceEvents, AServerHeldStillBeforeTheConnectionIsToldStanding) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    std::optional<PrivatePulseServer::HeldStill> held(std::in_place, server);
    PulseDeviceEvents events(server.address(), 50);
    QSignalSpy stillness(&events, &PulseDeviceEvents::stillness);
    const bool told = waitUntil([&] { return stillness.count() > 0; }, 30000);
    const bool standing = events.standsStill();
    const bool answers = events.answersWithin(std::chrono::milliseconds(100));
    const bool listed = events.hasLists();
    held.reset();
    ASSERT_TRUE(told);
    EXPECT_TRUE(stillness.first().first().toBool());
    EXPECT_TRUE(standing);
    EXPECT_FALSE(answers);
    EXPECT_FALSE(listed);

    ASSERT_TRUE(waitUntil([&] { return stillness.count() == 2 && events.hasLists(); }, 30000));
    EXPECT_FALSE(stillness.last().first().toBool());
    EXPECT_FALSE(events.standsStill());
    EXPECT_TRUE(events.answersWithin(std::chrono::milliseconds(30000)));
}

TEST(PulseDeviceEvents, WithoutAServerNothingIsListed) {
    QTemporaryDir nowhere;
    PulseDeviceEvents events(QStringLiteral("unix:") + nowhere.filePath(QStringLiteral("none")));
    EXPECT_FALSE(waitUntil([&] { return events.hasLists(); }, 1000));
    EXPECT_TRUE(events.sinks().empty());
    EXPECT_TRUE(events.defaultSink().isEmpty());
    EXPECT_FALSE(events.connected());
}

}  // namespace
