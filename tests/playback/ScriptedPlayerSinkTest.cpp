// Where the scripted player's VLC plays, on a PulseAudio server of the test's own: the media
// application and a document player are started on the server's default sink, the output is
// moved to a second sink, and then each opens a stream of its own (the next track, a
// document's first play). The program keeps the PULSE_SINK it was started with, so each new
// stream must be followed onto the output of now, at the level the player was given.
// Skipped when VLC or PulseAudio is not installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>

#include "VlcScriptPlayers.h"
#include "platform/AudioTestWav.h"
#include "platform/audio/SoundServerRouting.h"
#include "playback/ASSPlayerScript.h"
#include "support/AsUnprivilegedUser.h"
#include "support/PrivateBus.h"
#include "support/PrivatePulseServer.h"
#include "support/WaitUntil.h"

namespace {

struct Stream {
    int index = -1;  // -1: none
    QString sink;
    int volumePercent = -1;
};

class ScriptedPlayerSink : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!vlc.whyNot.isEmpty()) GTEST_SKIP() << vlc.whyNot.toStdString();
        if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
        const QString why = bus.useAsSessionBus();
        if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
        if (!AsUnprivilegedUser::openToOthers(dir.path()))
            GTEST_SKIP() << "the temporary folder's parents are closed to other users";
        ASSERT_TRUE(server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                  QStringLiteral("sink_name=kelvara_outputs_b"),
                                  QStringLiteral("sink_properties=device.description=Booth")}));
        ASSERT_TRUE(server.pactl(
            {QStringLiteral("set-default-sink"), QStringLiteral("kelvara_outputs_a")}));
        savedServer = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", server.address().toUtf8());
        MprisPlayerScript::Program program = MprisPlayerScript::program();
        program.arguments.replaceInStrings(QStringLiteral("--aout=dummy"),
                                           QStringLiteral("--aout=pulse"));
        MprisPlayerScript::setProgramForTesting(program);
        for (const char* name : {"one.wav", "two.wav", "doc.wav"})
            ASSERT_TRUE(audiotest::writeSine(file(name), 440, 0.5f, 20));
    }
    void TearDown() override {
        soundserver::settle(10000);
        if (savedServer.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", savedServer);
    }
    QString file(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    void run(MprisPlayerScript& script, const char* handler, const QVariantList& params) {
        std::optional<ScriptError> error;
        script.run(QString::fromUtf8(handler), params, error);
        ASSERT_FALSE(error) << handler << ": " << error->message.value_or(QString()).toStdString();
    }
    // The newest stream that the player of that process plays.
    Stream newest(std::int64_t pid) {
        QHash<int, QString> sinks;
        for (const QJsonValue& v :
             QJsonDocument::fromJson(
                 server.pactlOutput({"--format=json", "list", "sinks"}).toUtf8())
                 .array())
            sinks[v[QLatin1String("index")].toInt()] = v[QLatin1String("name")].toString();
        Stream found;
        for (const QJsonValue& v :
             QJsonDocument::fromJson(
                 server.pactlOutput({"--format=json", "list", "sink-inputs"}).toUtf8())
                 .array()) {
            const QString owner =
                v[QLatin1String("properties")][QLatin1String("application.process.id")].toString();
            if (owner != QString::number(pid) || v[QLatin1String("index")].toInt() < found.index)
                continue;
            const QJsonObject volume = v[QLatin1String("volume")].toObject();
            const double value =
                volume.isEmpty() ? -1
                                 : volume.begin()->toObject()[QLatin1String("value")].toDouble();
            found = {v[QLatin1String("index")].toInt(),
                     sinks.value(v[QLatin1String("sink")].toInt()), int(value * 100 / 65536 + 0.5)};
        }
        return found;
    }
    // The player's stream newer than `after` comes, and is (or is moved) on the sink, at
    // the level when one is given.
    Stream playsOn(std::int64_t pid, int after, const QString& sink, int volumePercent = -1) {
        Stream now;
        waitUntil(
            [&] {
                now = newest(pid);
                return now.index > after && now.sink == sink &&
                       (volumePercent < 0 || now.volumePercent == volumePercent);
            },
            60000);
        return now;
    }

    PrivateBus bus{PrivateBus::Users::Everyone};
    PrivatePulseServer server{PrivatePulseServer::Users::Everyone};
    QTemporaryDir dir;
    VlcScriptPlayers vlc{dir.path()};
    QByteArray savedServer;
};

TEST_F(ScriptedPlayerSink, StreamsOpenedAfterTheOutputMovedPlayOnItAtTheirLevel) {
    const QString a = QStringLiteral("kelvara_outputs_a"), b = QStringLiteral("kelvara_outputs_b");
    MprisPlayerScript script;
    run(script, "openFileITunes", {file("one.wav")});
    run(script, "playITunes", {});
    run(script, "openFileQT", {file("doc.wav"), 0, 0});  // held paused: no stream yet
    ASSERT_TRUE(waitUntil([&] { return script.runningPlayers().size() == 2; }, 60000));
    const std::int64_t media = script.runningPlayers().front();
    const std::int64_t document = script.runningPlayers().back();
    const Stream first = playsOn(media, -1, a);
    ASSERT_EQ(first.sink.toStdString(), a.toStdString());
    run(script, "setVolumeITunes", {50});  // as the track plays

    script.setOutputDevice(QStringLiteral("Booth"), QString(), {});
    const Stream moved = playsOn(media, first.index - 1, b, 50);
    ASSERT_EQ(moved.index, first.index) << "the stream playing is moved, at its level";

    // The next track is a stream of its own.
    run(script, "openFileITunes", {file("two.wav")});
    const Stream next = playsOn(media, moved.index, b, 50);
    EXPECT_EQ(next.sink.toStdString(), b.toStdString()) << "the next track";
    EXPECT_EQ(next.volumePercent, 50);

    // The document player opens its stream at its first play, at the volume given before.
    const QString name = QStringLiteral("doc.wav (1)");
    ASSERT_TRUE(waitUntil([&] { return script.documentReady(name); }, 60000));
    run(script, "setVolumeQT", {name, 0.5});
    run(script, "setRateQT", {name, 1.0});
    const Stream played = playsOn(document, -1, b, 50);
    EXPECT_EQ(played.sink.toStdString(), b.toStdString()) << "the document";
    EXPECT_EQ(played.volumePercent, 50);
}

}  // namespace
