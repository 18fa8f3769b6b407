// The deck on air shows and marks the place heard. The program as main() builds it, under a
// real X server with a window manager and the PulseAudio null sink of run_program.sh, whose
// monitor is recorded: an MP3 of a quiet hum with a loud click at each whole second of the
// track, imported through the Import window, queued and put on air by the Play button. Every
// few hundredths of a second the probe reads the place the deck's clock and waveform show
// (read on the main thread, with the recording's time around it); a cue memory is stored with
// the pointer on the deck's own buttons; the jump ahead is pressed and the readings go on.
// Afterwards the recording tells where in the track each moment was heard: the click of second
// k heard at the recording's time c is the track's second k there, and a reading at time r
// should show k + (r - c). The device keeps a fifth of a second of sound queued: a deck that
// showed what it had given its device, not what was heard, read that much ahead, and a
// memory stored by ear landed as far after the place heard. Exit status 0 when all hold.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/MemButts.h"
#include "controls/ZuButton.h"
#include "controls/ZuMonoLabel.h"
#include "decks/Controler.h"
#include "decks/DeckButtons.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "playback/MyPlayer.h"
#include "support/EncodedKinds.h"
#include "support/ToneStation.h"
#include "xvfb/OnAirSteps.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using onairsteps::press;
using probesteps::onMain;
using tonestation::kRate;

constexpr auto check = probesteps::checkBeside;

constexpr double kTrackSeconds = 40;
// The click: 4 ms of a loud 3 kHz tone at each whole second, over a hum a twentieth as loud.
constexpr double kClickSeconds = 0.004;
constexpr double kClickLevel = 0.6;
constexpr double kHumLevel = 0.03;
// A sample of the recording louder than this (of full scale) is a click's.
constexpr double kClickHeard = 0.2;
// How far a reading may stand from the place heard: the recording's clock is placed on the
// sink's stream to within its latency (20 ms), and a reading is made within kReadingSpan.
// The sound still queued towards the device is ten times this.
constexpr double kHeardWithin = 0.06;
constexpr double kReadingSpan = 0.02;

// A stereo 16-bit WAV of the hum with a click at each whole second from the second on.
bool writeClicks(const QString& path) {
    const int frames = int(kTrackSeconds * kRate);
    QByteArray pcm;
    pcm.reserve(frames * 4);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double intoSecond = t - std::floor(t);
        double v = kHumLevel * std::sin(2 * M_PI * 220 * t);
        if (t >= 1 && intoSecond < kClickSeconds) v = kClickLevel * std::sin(2 * M_PI * 3000 * t);
        const auto s = static_cast<qint16>(v * 32767);
        for (int c = 0; c < 2; ++c) pcm.append(reinterpret_cast<const char*>(&s), 2);
    }
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    const QByteArray wav = "RIFF" + u32(36 + pcm.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
                           u32(kRate) + u32(kRate * 4) + u16(4) + u16(16) + "data" +
                           u32(pcm.size());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav + pcm) == wav.size() + pcm.size();
}

QString writeTheFile(const QString& folder) {
    QDir().mkpath(folder);
    const QString source = QDir(folder).filePath(QStringLiteral("clicks.source"));
    if (!writeClicks(source)) return QStringLiteral("the clicks could not be written");
    const QString made = encodedkinds::encode(
        source, *encodedkinds::named("MP3 CBR 44.1 kHz stereo"),
        QDir(folder).filePath(QStringLiteral("01 Clicks.mp3")), QStringLiteral("Clicks"));
    QFile::remove(source);
    return made;
}

// Where in the recording each click was heard (seconds): the first loud sample after a
// stretch without one.
std::vector<double> clicksHeard(const std::vector<double>& heard) {
    std::vector<double> clicks;
    std::size_t last = 0;
    bool any = false;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (std::fabs(heard[i]) < kClickHeard) continue;
        if (!any || i - last > std::size_t(kRate / 2)) clicks.push_back(double(i) / kRate);
        last = i;
        any = true;
    }
    return clicks;
}

// A place read off the program: what the deck on air gives as heard and the whole seconds
// its clock shows elapsed, and when in the recording.
struct Reading {
    double shown;
    int clock;
    double at;
};

// The seconds of an elapsed time as the deck's clock writes it ("1:05", "1:05.25").
int clockSeconds(const QString& text) {
    const QStringList parts = text.section(u'.', 0, 0).split(u':');
    return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : -1;
}

class HeardClock {
  public:
    explicit HeardClock(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Clicks"));
        if (!probeprogram::writeAndImport(w_, folder, 1, writeTheFile,
                                          "ffmpeg makes the MP3 of clicks",
                                          "the Import window imports it"))
            return 1;
        const std::int64_t record =
            probeprogram::recordsOfFiles(1, [](int) { return QStringLiteral("01 Clicks.mp3"); })[0];
        check(record > 0, "the library holds the clicks");
        if (record <= 0) return 1;
        probeprogram::queue(w_, {record});
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("clock.wav")));
        recording_ = &recording;
        const bool on = onairsteps::showTheMixerAndPlay(w_) &&
                        waitFor([&] { return onairsteps::position(w_) > 2; }, 30000);
        check(on, "the Play button puts the clicks on air");
        if (!on) return 1;

        read(4.0);
        storeAMemory();
        read(2.0);
        press(onMain([&] { return w_.DeckCurrent->FF; }));
        const double jumped = recording.seconds();
        read(4.0);
        const std::vector<double> clicks = clicksHeard(recording.stop());
        check(clicks.size() >= 8,
              "the recording holds the clicks (" + std::to_string(clicks.size()) + " heard)");
        judgeTheReadings(clicks, jumped);
        judgeTheMemory(clicks);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The place the deck on air shows, read on the main thread, with the recording's time
    // before and after it; none when the two stand further apart than a reading may take.
    std::optional<Reading> readOnce() {
        const double before = recording_->seconds();
        const auto [shown, clock] = onMain([&] {
            Controler& d = *w_.DeckCurrent;
            const ZuMonoLabel* elapsed = d.timeRemainDisplaySmall() ? d.display : d.remain;
            return std::pair(d.player()->HeardPosition(), clockSeconds(elapsed->text()));
        });
        const double after = recording_->seconds();
        if (after - before > kReadingSpan) return std::nullopt;
        return Reading{shown, clock, (before + after) / 2};
    }

    void read(double seconds) {
        const double until = recording_->seconds() + seconds;
        while (recording_->seconds() < until) {
            if (const std::optional<Reading> r = readOnce()) readings_.push_back(*r);
            pause(30);
        }
    }

    // Memory 1 stored by the deck's own buttons: the set button, then the memory, while the
    // deck plays on. The place it took lies between what was heard just before the memory's
    // button was pressed and once its mark was stored.
    void storeAMemory() {
        Controler* d = onairsteps::deck(w_);
        const std::int64_t record = onMain([&] { return d->dbRecord(); });
        press(onMain([&] { return d->memSet; }));
        // The pointer goes to the memory first, so that the press alone falls between the
        // two times.
        xdotool(onairsteps::moveTo(onairsteps::centreOf(onMain([&] { return d->mem(0); }))));
        pause(200);
        memoryFrom_ = recording_->seconds();
        xdotool({"click", "1"});
        const auto stored = [&] {
            return onMain([&] { return zuDbMod::zuData().mixMemory(record, 0, 0); });
        };
        check(waitFor([&] { return stored() > 0; }, 10000), "the memory is stored");
        memoryTo_ = recording_->seconds();
        memory_ = double(stored()) / 100;
    }

    // The place heard at `at` (seconds of the recording): from the last click heard before
    // it, within a second; none where no click was heard in that second or a jump lies
    // between.
    static std::optional<double> heardAt(const std::vector<double>& clicks, double at,
                                         double shownNear) {
        const auto after = std::upper_bound(clicks.begin(), clicks.end(), at);
        if (after == clicks.begin()) return std::nullopt;
        const double click = *(after - 1);
        if (at - click >= 0.98) return std::nullopt;
        // Which second's click it was: the whole second nearest to what the deck showed, less
        // the time since the click (the deck is nowhere near half a second out).
        const double second = std::round(shownNear - (at - click));
        return second + (at - click);
    }

    void judgeTheReadings(const std::vector<double>& clicks, double jumped) {
        std::vector<double> off;
        int clockAhead = 0;
        std::string aheadAt;
        for (const Reading& r : readings_) {
            // The jump is heard once the sound queued before it has gone out.
            if (r.at > jumped - 0.1 && r.at < jumped + 1.0) continue;
            const std::optional<double> heard = heardAt(clicks, r.at, r.shown);
            if (!heard) continue;
            off.push_back(r.shown - *heard);
            // The clock is redrawn at the main loop's next tick after a second is heard, so
            // it may show the second before for a moment, but never one not heard yet.
            if (r.clock > int(std::floor(*heard + kHeardWithin))) {
                if (clockAhead++ == 0)
                    aheadAt = std::to_string(r.clock) + " s shown with " + std::to_string(*heard) +
                              " s heard";
            }
        }
        check(clockAhead == 0, "the deck's clock never shows a second not heard yet (" +
                                   std::to_string(clockAhead) + " readings did, first " + aheadAt +
                                   ")");
        check(off.size() >= 50, "the recording places most readings (" +
                                    std::to_string(off.size()) + " of " +
                                    std::to_string(readings_.size()) + ")");
        if (off.empty()) return;
        std::sort(off.begin(), off.end());
        const double median = off[off.size() / 2];
        const double late = off[off.size() / 10], early = off[off.size() * 9 / 10];
        check(std::fabs(median) < kHeardWithin,
              "the deck shows the place heard, before and after the jump ahead: it stood " +
                  std::to_string(median) + " s from it (most readings " + std::to_string(late) +
                  " to " + std::to_string(early) + " s)");
    }

    void judgeTheMemory(const std::vector<double>& clicks) {
        const double near = memory_;
        const std::optional<double> from = heardAt(clicks, memoryFrom_, near);
        const std::optional<double> to = heardAt(clicks, memoryTo_, near);
        check(from && to, "the recording places the memory's press");
        if (!from || !to) return;
        check(memory_ > *from - kHeardWithin && memory_ < *to + kHeardWithin,
              "the memory is stored where it was heard: " + std::to_string(memory_) +
                  " s, heard from " + std::to_string(*from) + " s to " + std::to_string(*to) +
                  " s as it was stored");
    }

    form1& w_;
    sinkrecording::SinkRecording* recording_ = nullptr;
    std::vector<Reading> readings_;
    double memory_ = 0, memoryFrom_ = 0, memoryTo_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<HeardClock>(argc, argv);
}
