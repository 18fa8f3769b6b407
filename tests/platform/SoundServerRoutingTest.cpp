// The sound server's side of the outside players' output: which sink stands for an output
// device of the program, and a running program's stream moved onto another sink, on a
// PulseAudio server of the test's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include "platform/audio/SoundServerRouting.h"
#include "support/PrivatePulseServer.h"
#include "support/WaitUntil.h"

namespace {

TEST(SoundServerRouting, TheSinkOfAnOutputDevice) {
    // Each sink gives its server name, its description, then its card and device numbers as text.
    // The last one belongs to no card, so both numbers are empty and only its name or description
    // can find it.
    const std::vector<soundserver::Sink> sinks{
        {"alsa_output.pci-0000_00_1f.3.analog-stereo", "Built-in Audio Analog Stereo", "0", "0"},
        {"alsa_output.usb-desk", "Desk", "1", "0"},
        {"desk_34", "Desk 3+4", "", ""},
    };
    struct Case {
        const char* device;
        const char* sink;
    };
    // In a name ending in "(hw:1,0)" the numbers decide: card 1, device 0 is the second sink. The
    // same "Desk" text with "(hw:2,0)" finds nothing, so the words before the parentheses are not
    // enough for a match. An empty result means no particular sink.
    const Case cases[] = {
        {"alsa_output.usb-desk", "alsa_output.usb-desk"},  // by the server's name
        {"Desk 3+4", "desk_34"},                           // by its description
        {"HDA Intel PCH: ALC892 Analog (hw:0,0)", "alsa_output.pci-0000_00_1f.3.analog-stereo"},
        {"USB Audio: Desk (hw:1,0)", "alsa_output.usb-desk"},
        {"USB Audio: Desk (hw:2,0)", ""},  // no sink for that card: the default
        {"default", ""},
        {"pulse", ""},
        {"", ""},
        {"Speakers", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soundserver::sinkFor(QString::fromUtf8(c.device), sinks),
                  QString::fromUtf8(c.sink))
            << c.device;
}

TEST(SoundServerRouting, APairTakesTheSinkOfItsDescription) {
    const std::vector<soundserver::Sink> sinks{{"desk", "Desk", "1", "0"},
                                               {"desk_34", "Desk 3+4", "", ""}};
    // Both names match a sink here, "Desk" the first and "Desk 3+4" the second; the pair's wins.
    EXPECT_EQ(soundserver::resolve({"Desk", "Desk 3+4"}, sinks).sink, QStringLiteral("desk_34"));
    EXPECT_TRUE(soundserver::resolve({"Desk", "Desk 3+4"}, sinks).pairFound);
    // No sink for the pair: the device's own, and the caller is told.
    EXPECT_EQ(soundserver::resolve({"Desk", "Desk 5+6"}, sinks).sink, QStringLiteral("desk"));
    EXPECT_FALSE(soundserver::resolve({"Desk", "Desk 5+6"}, sinks).pairFound);
    // Asking for no pair also reports pairFound as false, so false alone does not mean that a
    // wanted pair was missing.
    EXPECT_FALSE(soundserver::resolve({"Desk", ""}, sinks).pairFound);
}

// The route is worked out on the worker and told on the main thread, after the call.
TEST(SoundServerRouting, ARouteIsAnsweredOnTheMainThreadAfterTheCall) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    // Only the pair's sink is loaded here; "Studio" is the private server's own kelvara_outputs_a.
    // The inner quotes keep the description's space within one value.
    ASSERT_TRUE(
        server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                      QStringLiteral("sink_name=kelvara_outputs_34"),
                      QStringLiteral("sink_properties='device.description=\"Studio 3+4\"'")}));
    // The variable belongs to the whole process, so the old value is kept and put back for later
    // tests. It has to be set before the first route call, which is given no address of its own.
    const QByteArray savedServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", server.address().toUtf8());
    // Plain bools are enough: the callback writes them on the main thread, the same one that polls
    // them below.
    struct Answer {
        bool told = false;
        bool onMainThread = false;
        soundserver::Routed routed;
    };
    // Returns whether the answer was already there when route() came back, so false shows the
    // callback did not run inside the call. The callback keeps a reference to the Answer, which
    // must therefore outlive it.
    const auto ask = [](const soundserver::Route& route, Answer& answer) {
        soundserver::route(route, {}, [&answer](const soundserver::Routed& r) {
            answer = {true, QThread::currentThread() == QCoreApplication::instance()->thread(), r};
        });
        return answer.told;
    };
    Answer device, pair, none;
    EXPECT_FALSE(ask({QStringLiteral("Studio"), QString()}, device));
    EXPECT_FALSE(ask({QStringLiteral("Studio"), QStringLiteral("Studio 3+4")}, pair));
    EXPECT_FALSE(ask({QStringLiteral("Studio"), QStringLiteral("Studio 5+6")}, none));
    // All three requests are under way together, each with its own Answer, so the order in which
    // they finish does not matter.
    ASSERT_TRUE(waitUntil([&] { return device.told && pair.told && none.told; }, 30000));
    EXPECT_TRUE(device.onMainThread && pair.onMainThread && none.onMainThread);
    EXPECT_EQ(device.routed.sink, QStringLiteral("kelvara_outputs_a"));
    EXPECT_EQ(pair.routed.sink, QStringLiteral("kelvara_outputs_34"));
    EXPECT_TRUE(pair.routed.pairFound);
    EXPECT_EQ(none.routed.sink, QStringLiteral("kelvara_outputs_a"));
    EXPECT_FALSE(none.routed.pairFound);
    if (savedServer.isEmpty())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", savedServer);
}

TEST(SoundServerRouting, APlayingStreamMovesToTheNewSink) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    ASSERT_TRUE(server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              QStringLiteral("sink_name=kelvara_outputs_b"),
                              QStringLiteral("sink_properties=device.description=Booth")}));
    const QByteArray savedServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", server.address().toUtf8());
    // Read from the live server, so PULSE_SERVER must already point to it. Both sinks are found by
    // description.
    const std::vector<soundserver::Sink> listed = soundserver::sinks();
    EXPECT_EQ(soundserver::sinkFor(QStringLiteral("Studio"), listed),
              QStringLiteral("kelvara_outputs_a"));
    EXPECT_EQ(soundserver::sinkFor(QStringLiteral("Booth"), listed),
              QStringLiteral("kelvara_outputs_b"));

    // A program playing on the first sink, as a media player started with PULSE_SINK.
    QProcess player;
    // Starts from the whole environment so that the child keeps what it needs to run, such as the
    // PATH that finds pacat, and adds the server and the starting sink.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), server.address());
    env.insert(QStringLiteral("PULSE_SINK"), QStringLiteral("kelvara_outputs_a"));
    player.setProcessEnvironment(env);
    // An endless source of zero bytes keeps the silent stream open until the player is killed.
    player.setStandardInputFile(QStringLiteral("/dev/zero"));
    player.start(QStringLiteral("pacat"), {QStringLiteral("--playback")});
    ASSERT_TRUE(player.waitForStarted(10000));
    // Turns the sink's name into its index, then compares that with the sink column of the first
    // stream. For example, a sink row "2, kelvara_outputs_b" matches a stream row "0, 2", its
    // fields being separated by tabs. One row is enough because the player is the only program
    // playing on this server. The check for an empty index matters: with no streams the column is
    // empty too, and the two would compare equal.
    const auto streamOn = [&](const QString& sink) {
        const QString sinks = server.pactlOutput({"list", "short", "sinks"});
        QString index;
        for (const QString& line : sinks.split(u'\n'))
            if (line.section(u'\t', 1, 1) == sink) index = line.section(u'\t', 0, 0);
        const QString inputs = server.pactlOutput({"list", "short", "sink-inputs"});
        return !index.isEmpty() && inputs.split(u'\n').first().section(u'\t', 1, 1) == index;
    };
    // waitForStarted only tells that the process runs; its stream appears later, and until then
    // there is nothing to move.
    ASSERT_TRUE(waitUntil([&] { return streamOn(QStringLiteral("kelvara_outputs_a")); }, 30000));

    soundserver::moveStreams({player.processId()}, QStringLiteral("kelvara_outputs_b"));
    soundserver::settle(10000);
    EXPECT_TRUE(waitUntil([&] { return streamOn(QStringLiteral("kelvara_outputs_b")); }, 30000));
    // Another program's stream stays where it is: only the players' own are moved.
    soundserver::moveStreams({player.processId() + 100000}, QStringLiteral("kelvara_outputs_a"));
    // The next check expects no change, so polling would prove nothing: it would pass at once,
    // before a wrong move had time to show. Settling comes first for that reason.
    soundserver::settle(10000);
    EXPECT_TRUE(streamOn(QStringLiteral("kelvara_outputs_b")));

    // The player never reaches the end of its input, so it has to be killed, and it is waited for
    // before its QProcess is destroyed.
    player.kill();
    player.waitForFinished(5000);
    if (savedServer.isEmpty())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", savedServer);
}

}  // namespace
