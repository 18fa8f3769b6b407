#pragma once
// The station run's microphone: a capture source of the sound server that carries a steady
// tone, as a microphone on the first input of a two-channel interface carries a voice: in the
// left channel only, so that the recording's right channel holds the music alone and its
// silences can be measured sample by sample while the microphone talks over them. ffmpeg
// plays the tone into a null sink of its own ("voice"), and the source ("microphone") passes
// that sink's monitor on (the program takes no monitor of a sink for a microphone). Like a
// capture device it hands its sound on with the latency its listener asks for; PulseAudio's
// sine source hands it out in blocks of two seconds, and a loopback from it ran dry once, two
// seconds after each start.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "xvfb/XDriver.h"

namespace stationmicrophone {

class StationMicrophone {
  public:
    // The tone's level in the recording, of full scale: a voice clear of the music's level.
    static constexpr double kLevel = 0.17;

    StationMicrophone(double hz, QProcessEnvironment env) : hz_(hz), env_(std::move(env)) {}
    ~StationMicrophone() { stopTone(); }

    // The microphone on the server that runs now, as its default input; false when the server
    // would not take it. After the server was killed and started again, makes it anew there
    // (its null sink and its tone went with the old server).
    bool make() {
        stopTone();
        int made = -1, passed = -1, chosen = -1;
        pactl({"load-module", "module-null-sink", "sink_name=voice", "rate=48000",
               "sink_properties=device.description=Voice"},
              &made);
        pactl({"load-module", "module-remap-source", "master=voice.monitor",
               "source_name=microphone", "source_properties=device.description=Microphone"},
              &passed);
        if (made != 0 || passed != 0) return false;
        tone_.setProcessEnvironment(env_);
        // It ends with the server it plays to, saying so: the run says what its failures do.
        tone_.setStandardOutputFile(QProcess::nullDevice());
        tone_.setStandardErrorFile(QProcess::nullDevice());
        // Written as fast as the server takes it: the null sink plays it at the pace of a
        // device. ffmpeg's sine sounds at an eighth of full scale.
        tone_.start(QStringLiteral("ffmpeg"),
                    {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                     QStringLiteral("sine=frequency=%1:sample_rate=48000").arg(hz_), "-af",
                     QStringLiteral("pan=stereo|c0=c0|c1=0*c0,volume=%1").arg(kLevel / 0.125), "-f",
                     "pulse", "-device", "voice", "Station microphone"});
        if (!tone_.waitForStarted(10000)) return false;
        pactl({"set-default-source", "microphone"}, &chosen);
        return chosen == 0;
    }

  private:
    void pactl(const QStringList& args, int* code) {
        xdriver::run(QStringLiteral("pactl"), args, code);
    }
    void stopTone() {
        if (tone_.state() == QProcess::NotRunning) return;
        tone_.kill();
        tone_.waitForFinished(5000);
    }

    double hz_;
    QProcessEnvironment env_;
    QProcess tone_;
};

}  // namespace stationmicrophone
