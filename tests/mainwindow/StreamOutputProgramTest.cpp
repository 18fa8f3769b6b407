// A stream on a deck of the program as main() builds it, served by the test on 127.0.0.1:
// through libvlc it sounds on the sound server's sink of the playlist output (a PulseAudio
// server of the test's own, with two null sinks), and when libvlc cannot be used its notice
// is a line of the report window; a stream on air when the sound server dies sounds again when
// the server comes back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "logging/report1.h"
#include "platform/audio/AudioEngine.h"
#include "playback/AVEngine.h"
#include "playback/myHTMLAudioPlayer.h"
#include "support/OpenedProgram.h"
#include "support/PrivatePulseServer.h"
#include "support/ScopedEnv.h"
#include "support/StreamServer.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"
#include "support/WebEngineUnderAsan.h"

namespace {

class StreamOutputProgram : public ::testing::Test {
  protected:
    // The program opened with a stream record queued in its playlist.
    void open(OpenedProgram::Audio audio = OpenedProgram::Audio::NullDevice) {
        opened = std::make_unique<OpenedProgram>(audio);
        ASSERT_NE(opened->window, nullptr);
        const QString tone = QDir(opened->data.path()).filePath(QStringLiteral("tone.wav"));
        tonestation::writeTone(tone, 440, 30);
        QFile file(tone);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        server = std::make_unique<StreamServer>(file.readAll(), "audio/wav");
        zuDb& db = zuDbMod::zuData();
        stream = db.newRecord();
        db.UniqueID(stream, 0, QStringLiteral("STREAM-1"));
        db.filepath(stream, 0, server->url(QStringLiteral("tone.wav")));
        db.title(stream, 0, QStringLiteral("Test Stream"));
        db.sortDatabase(-1);
        opened->window->cPlaylist()->list()->insertRows({stream}, 1, {QString()}, false);
        opened->window->cueNext(true);
    }
    void TearDown() override {
        opened.reset();
        myHTMLAudioPlayer::setExtraVlcArgumentsForTesting({});
        myHTMLAudioPlayer::resetVlcForTesting();
    }

    std::unique_ptr<OpenedProgram> opened;
    std::unique_ptr<StreamServer> server;
    std::int64_t stream = 0;
};

// The index of the sink of that name, and the sinks of the sink inputs, in the server's words.
QString sinkIndex(PrivatePulseServer& pulse, const QString& name) {
    for (const QString& line : pulse.pactlOutput({"list", "short", "sinks"}).split(u'\n'))
        if (line.section(u'\t', 1, 1) == name) return line.section(u'\t', 0, 0);
    return {};
}
QStringList inputSinks(PrivatePulseServer& pulse) {
    QStringList sinks;
    for (const QString& line : pulse.pactlOutput({"list", "short", "sink-inputs"}).split(u'\n'))
        if (!line.isEmpty()) sinks << line.section(u'\t', 1, 1);
    return sinks;
}

// The applications that play into the server now, by the name each gives it (PortAudio's
// streams come through ALSA's plug-in, libvlc's under its own name).
QStringList playingApplications(PrivatePulseServer& pulse) {
    QStringList names;
    for (const QString& line : pulse.pactlOutput({"list", "sink-inputs"}).split(u'\n'))
        if (line.trimmed().startsWith(QLatin1String("application.name = ")))
            names << line.section(u'"', 1, 1);
    return names;
}

TEST_F(StreamOutputProgram, AStreamSoundsOnThePlaylistOutputsSink) {
    PrivatePulseServer pulse;
    if (!pulse.whyNot().isEmpty()) GTEST_SKIP() << pulse.whyNot().toStdString();
    ASSERT_TRUE(pulse.pactl({"load-module", "module-null-sink", "sink_name=kelvara_outputs_b",
                             "sink_properties=device.description=Booth"}));
    const QByteArray savedServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", pulse.address().toUtf8());
    open();
    form1* w = opened->window;
    // The playlist output as the Devices page stores it: the server's "Booth" sink.
    w->outprogram = QStringLiteral("Booth");
    OpenedProgram::press(w->play());
    const QString booth = sinkIndex(pulse, QStringLiteral("kelvara_outputs_b"));
    ASSERT_FALSE(booth.isEmpty());
    QStringList last;
    EXPECT_TRUE(waitUntil(
        [&] {
            last = inputSinks(pulse);
            return last == QStringList{booth};
        },
        20000))
        << "the stream's sink inputs are on " << last.join(u',').toStdString() << ", not "
        << booth.toStdString() << "; report: " << report1::instance().text().toStdString();
    // The stream ends before its sound server does.
    avengine::host().clearPlayer(w->DeckCurrent->Channel);
    opened.reset();
    if (savedServer.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", savedServer);
}

TEST_F(StreamOutputProgram, AStreamPlayersNoticeIsALineOfTheReportWindow) {
    // Without VLC the player falls back to a web page.
    KV_SKIP_WEB_ENGINE_UNDER_ASAN();
    // An argument libvlc refuses: no instance can be made.
    myHTMLAudioPlayer::resetVlcForTesting();
    myHTMLAudioPlayer::setExtraVlcArgumentsForTesting(
        {QStringLiteral("--no-such-option-anywhere")});
    open();
    report1::instance().logclear();
    OpenedProgram::press(opened->window->play());
    const QString notice =
        QStringLiteral("Failed to initialize VLC library, will use WebKit framework instead.\n");
    EXPECT_TRUE(waitUntil([&] { return report1::instance().text().contains(notice); }, 30000))
        << report1::instance().text().toStdString();
}

}  // namespace

// The sound server dies while a stream plays through libvlc and is started again on the same
// socket: libvlc never opens its output again by itself (its position runs on as though it
// were heard), so the program, which follows the server's return, opens the stream again.
TEST_F(StreamOutputProgram, AStreamOnAirSoundsAgainWhenTheSoundServerComesBack) {
    PrivatePulseServer pulse;
    if (!pulse.whyNot().isEmpty()) GTEST_SKIP() << pulse.whyNot().toStdString();
    {
        ScopedEnv server("PULSE_SERVER", pulse.address().toUtf8());
        open(OpenedProgram::Audio::SoundServer);
        form1* w = opened->window;
        OpenedProgram::press(w->play());
        const auto streamPlays = [&] {
            for (const QString& name : playingApplications(pulse))
                if (!name.contains(QLatin1String("ALSA"))) return true;
            return false;
        };
        ASSERT_TRUE(waitUntil(streamPlays, 20000))
            << playingApplications(pulse).join(u',').toStdString();
        ASSERT_TRUE(pulse.restart());
        EXPECT_TRUE(waitUntil(streamPlays, 20000))
            << "the stream is silent on the server that came back: "
            << playingApplications(pulse).join(u',').toStdString()
            << "; report: " << report1::instance().text().toStdString();
        avengine::host().clearPlayer(w->DeckCurrent->Channel);
        opened.reset();
    }
    AudioEngine::instance().setBackend(nullptr);
}
