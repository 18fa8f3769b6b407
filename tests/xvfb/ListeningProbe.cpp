// The station on air, heard while the operator works. The program as main() builds it imports
// a folder of steady tones through its Import window, one frequency a track and each track a
// file of another kind a station plays (MP3 of three sorts, AAC, FLAC, WAV, Ogg Vorbis, Opus),
// and plays them as a playlist into the PulseAudio null sink of
// run_program.sh, under a real X server with a window manager, and the sink's monitor is
// recorded while xdotool's pointer and keyboard use the controls whose use must leave the air
// alone: every item of the on-air deck's track menu, the wheel over every part of both decks
// and of the mixer, the headphone buttons on and off, each field of the Playback preferences
// given a value it cannot use, a second volume command inside a glide, a quit the library
// refuses. Each recording is read per channel: the level in 10 ms steps, each track's tone in
// 50 ms windows and the dropouts. Such a control leaves no gap, no step of level and no start
// nobody asked for; a transport control changes only what its label says; and the crossfader
// follows the wheel's direction.
//
// The steps run on a thread of their own and read the program's state on the main thread
// between them: a menu, a dialog or a drag runs its own event loop there, and the steps go on.
// Each waits for the state it needs; the recordings are read against levels and times with
// room for a busy machine, never against the speed of a step.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/volume/VolumeSteps.h"
#include "platform/system/FileReveal.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/outputs/GlobalTrackTimesRows.h"
#include "preferences/outputs/PlaybackTimingPage.h"
#include "preferences/outputs/SecondsBox.h"
#include "support/EncodedKinds.h"
#include "support/ToneStation.h"
#include "xvfb/ControlInPlace.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;
using tonestation::kRate;
using Index = ZuList::Index;

// ---- The station ----

// The playlist, in its order: one tone a track, on a 100 Hz grid, so that 10 ms hold whole
// cycles of each and 50 ms leak none into another's measure. Every track lasts longer than
// the steps it may be on air for, also when a fault put it on air early. Each is a file of
// another kind a station plays, the first (on air while the wheel seeks it) an MP3.
struct Track {
    int hz;
    double seconds;
    const char* kind;
};
constexpr Track kTracks[] = {{500, 420, "MP3 CBR 44.1 kHz stereo"},
                             {700, 150, "MP3 VBR with a Xing header"},
                             {900, 150, "MP3 mono"},
                             {1100, 150, "AAC in M4A"},
                             {1300, 150, "FLAC 16-bit"},
                             {1500, 150, "WAV"},
                             {1700, 150, "Ogg Vorbis"},
                             {1900, 150, "Opus"}};
constexpr int kTrackCount = int(std::size(kTracks));

QString toneName(int track) {
    if (track < 0 || track >= kTrackCount) return QStringLiteral("silence");
    return QStringLiteral("Tone %1").arg(kTracks[track].hz);
}

// The folder of the station's files, to be imported as an operator imports them.
QString tonesFolder() { return QDir::home().filePath(QStringLiteral("Music/Tones")); }

// Each track's file, "Tone <hz>.<extension>" titled "Tone <hz>"; what ffmpeg said when it
// could not make one.
QString writeTheFiles() {
    QDir().mkpath(tonesFolder());
    const QString source = QDir(tonesFolder()).filePath(QStringLiteral("tone.source"));
    for (const Track& t : kTracks) {
        tonestation::writeTone(source, t.hz, t.seconds);
        const encodedkinds::Kind& kind = *encodedkinds::named(t.kind);
        const QString title = QStringLiteral("Tone %1").arg(t.hz);
        const QString made = encodedkinds::encode(
            source, kind,
            QDir(tonesFolder()).filePath(title + u'.' + QLatin1String(kind.extension)), title);
        if (!made.isEmpty()) return title + QStringLiteral(": ") + made;
    }
    QFile::remove(source);
    return {};
}

// ---- What the air held ----

constexpr std::size_t kStep = kRate / 100;     // 10 ms
constexpr std::size_t kToneSpan = kRate / 20;  // 50 ms
constexpr double kStepSeconds = 0.01;
// A level this far from the one before the control was used is a step of level.
constexpr double kLevelToleranceDb = 1.0;
// Another track's tone this far below the air, or louder, for 30 ms is a start.
constexpr double kOtherToneDb = -30;
// From the use of a control to its sound: the device's queue and the sound server's.
constexpr double kHeardAfter = 0.3;

double decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-7)); }

// A recording of the sink read in 10 ms steps, per channel: the sound's level (as a sine's
// peak, in dB of full scale) and the amplitude of each track's tone over the 50 ms from each
// step.
class Heard {
  public:
    explicit Heard(const std::vector<qint16>& stereo) {
        const std::size_t frames = stereo.size() / 2;
        steps_ = frames >= kToneSpan ? (frames - kToneSpan) / kStep : 0;
        for (int c = 0; c < 2; ++c) {
            std::vector<double> x(frames);
            for (std::size_t f = 0; f < frames; ++f) x[f] = stereo[2 * f + c] / 32768.0;
            level_[c].resize(steps_);
            for (std::size_t s = 0; s < steps_; ++s) {
                double sum = 0;
                for (std::size_t f = s * kStep; f < (s + 1) * kStep; ++f) sum += x[f] * x[f];
                level_[c][s] = decibels(std::sqrt(2 * sum / kStep));
            }
            for (int t = 0; t < kTrackCount; ++t) {
                tone_[c][t].resize(steps_);
                for (std::size_t s = 0; s < steps_; ++s)
                    tone_[c][t][s] = windowedToneLevel(x, s * kStep, kTracks[t].hz);
            }
        }
        dropouts_ = tonestation::dropouts(stereo, 0, frames);
    }

    std::size_t steps() const { return steps_; }
    double seconds() const { return double(steps_) * kStepSeconds; }
    static std::size_t stepAt(double seconds) {
        return std::size_t(std::max(0.0, seconds) / kStepSeconds);
    }
    double levelDb(int channel, std::size_t step) const { return level_[channel][step]; }
    double louderDb(std::size_t step) const { return std::max(levelDb(0, step), levelDb(1, step)); }
    double tone(int track, std::size_t step) const {
        return std::max(tone_[0][track][step], tone_[1][track][step]);
    }
    const std::vector<tonestation::Dropout>& dropouts() const { return dropouts_; }

  private:
    // The amplitude of one frequency over the 50 ms from `from`, through a Hann window: the
    // edges of a gap or the turn of a seek's phase spread almost nothing into the tones of
    // the other tracks, 200 Hz and more away.
    static double windowedToneLevel(const std::vector<double>& x, std::size_t from, double hz) {
        static const std::vector<double> hann = [] {
            std::vector<double> w(kToneSpan);
            for (std::size_t i = 0; i < kToneSpan; ++i)
                w[i] = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(kToneSpan));
            return w;
        }();
        const double k = 2 * std::cos(2 * M_PI * hz / kRate);
        double s1 = 0, s2 = 0;
        for (std::size_t i = 0; i < kToneSpan && from + i < x.size(); ++i) {
            const double s = x[from + i] * hann[i] + k * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        // The window's mean is a half: a steady sine of amplitude A reads A.
        return 4 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(kToneSpan);
    }

    std::size_t steps_ = 0;
    std::array<std::vector<double>, 2> level_;
    std::array<std::array<std::vector<double>, kTrackCount>, 2> tone_;
    std::vector<tonestation::Dropout> dropouts_;
};

// What was on air over a stretch: the loudest track's tone and each channel's median level.
struct Air {
    int track = -1;
    std::array<double, 2> db{-140, -140};
    bool silent() const { return track < 0; }
    double amplitude() const { return std::pow(10, std::max(db[0], db[1]) / 20); }
    double louderDb() const { return std::max(db[0], db[1]); }
    QString said() const {
        if (silent()) return QStringLiteral("silence");
        return QStringLiteral("%1 at %2/%3 dB")
            .arg(toneName(track))
            .arg(db[0], 0, 'f', 1)
            .arg(db[1], 0, 'f', 1);
    }
};

Air airBetween(const Heard& h, double from, double to) {
    const std::size_t a = Heard::stepAt(from), b = std::min(Heard::stepAt(to), h.steps());
    Air air;
    if (a >= b) return air;
    std::array<double, kTrackCount> sum{};
    for (std::size_t s = a; s < b; ++s)
        for (int t = 0; t < kTrackCount; ++t) sum[t] += h.tone(t, s);
    const auto loudest = std::max_element(sum.begin(), sum.end());
    if (*loudest / double(b - a) < 0.001) return air;  // nothing above -60 dB
    air.track = int(loudest - sum.begin());
    for (int c = 0; c < 2; ++c) {
        std::vector<double> levels;
        for (std::size_t s = a; s < b; ++s) levels.push_back(h.levelDb(c, s));
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        air.db[c] = levels[levels.size() / 2];
    }
    return air;
}

// A channel's level every 50 ms from half a second before a step to a second after it: the
// shape of a fault, for whoever reads the failure.
QString levelTrace(const Heard& h, int channel, std::size_t at) {
    QStringList levels;
    for (std::size_t s = at > 50 ? at - 50 : 0; s < std::min(at + 100, h.steps()); s += 5)
        levels << QString::number(h.levelDb(channel, s), 'f', 1);
    return levels.join(u' ');
}

// One thing a stretch of the air held that the air before it did not, and when (seconds of
// the recording).
struct Departure {
    QString what;
    double at;
    bool gap = false;
};

// The departures of a stretch from `before`: dropouts; a level away from `before`'s on either
// channel (the median of 50 ms, so that the turn of a seek's phase does not count); another
// track's tone; sound where there was silence. The steps beside a dropout are the dropout's.
std::vector<Departure> departures(const Heard& h, const Air& before, double from, double to) {
    std::vector<Departure> found;
    const std::size_t a = Heard::stepAt(from), b = std::min(Heard::stepAt(to), h.steps());
    std::vector<tonestation::Dropout> gaps;
    double gapMs = 0, longest = 0;
    for (const tonestation::Dropout& d : h.dropouts())
        if (d.at >= from && d.at < to) {
            gaps.push_back(d);
            gapMs += d.ms;
            longest = std::max(longest, d.ms);
        }
    if (!gaps.empty())
        found.push_back({QStringLiteral("%1 gaps, %2 ms in all, the longest %3 ms")
                             .arg(gaps.size())
                             .arg(gapMs, 0, 'f', 0)
                             .arg(longest, 0, 'f', 0),
                         gaps.front().at, true});
    const auto nearGap = [&](std::size_t s) {
        const double t = double(s) * kStepSeconds;
        return std::any_of(gaps.begin(), gaps.end(), [&](const tonestation::Dropout& d) {
            return t > d.at - 0.06 && t < d.at + d.ms / 1000 + 0.06;
        });
    };
    if (before.silent()) {
        for (std::size_t s = a; s < b; ++s)
            if (h.louderDb(s) > -50) {
                found.push_back({QStringLiteral("sound at %1 dB").arg(h.louderDb(s), 0, 'f', 1),
                                 s * kStepSeconds});
                break;
            }
        return found;
    }
    for (int c = 0; c < 2; ++c) {
        double worst = 0;
        std::size_t worstAt = 0;
        for (std::size_t s = a; s + 5 <= b; ++s) {
            if (nearGap(s)) continue;
            std::array<double, 5> five;
            for (std::size_t i = 0; i < 5; ++i) five[i] = h.levelDb(c, s + i);
            std::nth_element(five.begin(), five.begin() + 2, five.end());
            const double off = five[2] - before.db[c];
            if (std::abs(off) > std::abs(worst)) worst = off, worstAt = s;
        }
        if (std::abs(worst) > kLevelToleranceDb)
            found.push_back({QStringLiteral("the %1 channel at %2 dB (%3%4 dB) [%5]")
                                 .arg(c == 0 ? QStringLiteral("left") : QStringLiteral("right"))
                                 .arg(before.db[c] + worst, 0, 'f', 1)
                                 .arg(worst > 0 ? QStringLiteral("+") : QString())
                                 .arg(worst, 0, 'f', 1)
                                 .arg(levelTrace(h, c, worstAt)),
                             worstAt * kStepSeconds});
    }
    const double floor = before.amplitude() * std::pow(10, kOtherToneDb / 20);
    for (int t = 0; t < kTrackCount; ++t) {
        if (t == before.track) continue;
        int run = 0;
        for (std::size_t s = a; s < b && run < 3; ++s) {
            run = h.tone(t, s) > floor && !nearGap(s) ? run + 1 : 0;
            if (run == 3)
                found.push_back({QStringLiteral("%1 heard at %2 dB")
                                     .arg(toneName(t))
                                     .arg(decibels(h.tone(t, s)), 0, 'f', 1),
                                 (s - 2) * kStepSeconds});
        }
    }
    return found;
}

// ---- Listening ----

// The sink's monitor recorded from construction to heard(), with the times the steps used
// their controls, so that a fault is said with what was done just before it was heard.
class Listening {
  public:
    Listening() : recording_(QDir::home().filePath(QStringLiteral("listening.wav"))) {
        pause(200);  // with the recording's own half second: the air before anything is done
        lead_ = now();
    }
    // The time of the recording now, in seconds.
    double now() const { return recording_.seconds(); }
    // The end of the stretch recorded before anything was done.
    double lead() const { return lead_; }
    void mark(const QString& what) { marks_.push_back({now(), what}); }
    Heard heard() { return Heard(recording_.stopStereo()); }
    // What was done in the half second before a sound at `t` was heard, or else the last
    // thing done before it (the wheel over a row of points, for one).
    QString doneBefore(double t) const {
        QStringList done;
        QString last;
        for (const auto& [at, what] : marks_) {
            if (at + kHeardAfter > t + 0.1) break;
            if (at + kHeardAfter > t - 0.5) done << what;
            last = what;
        }
        return done.isEmpty() ? last : done.join(QStringLiteral(", "));
    }

  private:
    sinkrecording::SinkRecording recording_;
    double lead_ = 0;
    std::vector<std::pair<double, QString>> marks_;
};

// ---- The probe ----

class Ear {
  public:
    explicit Ear(form1& w) : w_(w) {}

    void run() {
        if (!importTheStation() || !putTheStationOnAir()) return;
        wheelOverTheDecksAndTheMixer();
        crossfaderFollowsTheWheel();
        headphonesOnAndOff();
        secondVolumeCommandInsideAGlide();
        trackMenuOfTheDeckOnAir();
        transportChangesOnlyWhatItsLabelSays();
        playbackPageValuesItCannotUse();
        refusedQuitLeavesTheAirAlone();
        everyKindOnAir();
    }

  private:
    // ---- checks ----

    // A check, said with its figures when it failed, or when it measured and `measured`.
    void check(bool ok, const QString& what, const QString& figures = {}, bool measured = false) {
        const bool withFigures = !figures.isEmpty() && (!ok || measured);
        const QString said = withFigures ? what + QStringLiteral(": ") + figures : what;
        onMain([&] { probesteps::check(ok, said); });
    }

    // From `from` to `to` (seconds of the recording) the air holds what it held before the
    // control was used; each departure is said with what was done before it was heard. Gaps
    // of a fault still open (`knownGaps` names it) are said, and fail nothing.
    void checkUntouched(const QString& what, const Listening& ear, const Heard& h,
                        const Air& before, double from, double to, const QString& knownGaps = {}) {
        QStringList said, known;
        for (const Departure& d : departures(h, before, from, to)) {
            const QString done = ear.doneBefore(d.at);
            (d.gap && !knownGaps.isEmpty() ? known : said)
                << QStringLiteral("%1 at %2 s").arg(d.what).arg(d.at, 0, 'f', 2) +
                       (done.isEmpty() ? QString() : QStringLiteral(" (after ") + done + u')');
        }
        if (!known.isEmpty())
            std::printf("KNOWN FAULT (%s): %s: %s\n", qPrintable(knownGaps), qPrintable(what),
                        qPrintable(known.join(QStringLiteral("; "))));
        check(said.isEmpty(), what,
              QStringLiteral("before, ") + before.said() + QStringLiteral("; then ") +
                  said.join(QStringLiteral("; ")));
    }
    // The whole recording after its lead holds what the lead held.
    void checkUntouched(const QString& what, const Listening& ear, const Heard& h,
                        const QString& knownGaps = {}) {
        checkUntouched(what, ear, h, airBetween(h, 0.1, ear.lead()), 0.1, h.seconds(), knownGaps);
    }

    // ---- the program's state (each read on the main thread) ----

    Controler& onAirDeck() {
        return *onMain([&] { return w_.DeckCurrent; });
    }
    Controler& nextDeck() {
        return *onMain([&] { return w_.DeckNext; });
    }
    Mixer& mixer() {
        return *onMain([&] { return w_.mixerWin; });
    }

    // The track of a library record, by its title; -1 for none. Main thread.
    static int trackOf(Index record) {
        if (record < 1) return -1;
        const QString title = zuDbMod::zuData().title(record, 0);
        for (int t = 0; t < kTrackCount; ++t)
            if (title == toneName(t)) return t;
        return -1;
    }
    // The library record of a track. Main thread.
    static Index recordOf(int track) {
        zuDb& db = zuDbMod::zuData();
        for (Index r = 1; r <= db.recordCount(); ++r)
            if (db.title(r, 0) == toneName(track)) return r;
        return 0;
    }
    int onAirTrack() {
        return onMain(
            [&] { return w_.DeckCurrent->playing ? trackOf(w_.DeckCurrent->dbRecord()) : -1; });
    }
    int nextTrack() {
        return onMain([&] { return trackOf(w_.DeckNext->dbRecord()); });
    }
    int transitions() {
        return onMain([&] { return w_.segueCount; });
    }
    // No fade runs on any player: a transition's fade-out has ended.
    bool fadesOver() {
        return onMain([&] {
            return std::all_of(w_.fadenow.begin(), w_.fadenow.end(), [](int f) { return f == 0; });
        });
    }
    // The tracks added to the end of the playlist, in that order (the station's setting up,
    // not a control under test).
    void queue(int first, int last) {
        onMain([&] {
            ZuList& playlist = *w_.cPlaylist()->list();
            for (int t = first; t <= last; ++t)
                playlist.addRow(recordOf(t), false, QString(), QString(), false);
            playlist.Draw();
        });
    }

    // ---- the pointer and the keys ----

    static QPoint centreOf(const QWidget* control) {
        return onMain([&] { return control->mapToGlobal(control->rect().center()); });
    }
    static QRect screenRect(const QWidget* w) {
        return onMain([&] { return QRect(w->mapToGlobal(QPoint()), w->size()); });
    }
    // A click at a place of the screen. The pointer moves without waiting for the move to be
    // reported, which never comes when it is already there.
    static void clickAt(QPoint at, int button = 1) {
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.3",
                 "click", QString::number(button)});
    }
    void click(const QWidget* control, int button = 1) { clickAt(centreOf(control), button); }
    ZuButtonMod::ZuButton* advanceButton() {
        return onMain([&] { return w_.Segway(); });
    }

    // Advance pressed; true once the next track is on air and the fades are over.
    bool advance() {
        const int before = transitions();
        click(advanceButton());
        return waitFor([&] { return transitions() > before && fadesOver(); }, 30000, 100);
    }

    // ---- the station on air ----

    // The station's files imported through the Import window.
    bool importTheStation() {
        const bool imported = probeprogram::importFolder(w_, tonesFolder(), kTrackCount);
        check(imported, QStringLiteral("the Import window imports the station's files"));
        const bool titled = onMain([&] {
            for (int t = 0; t < kTrackCount; ++t)
                if (recordOf(t) == 0) return false;
            return true;
        });
        check(titled, QStringLiteral("the library holds each track under its title"));
        return imported && titled;
    }

    // The tracks queued, the mixer shown and the big Play button pressed: the first track
    // on air, and its automatic gain settled (it lifts a steady tone for some seconds).
    bool putTheStationOnAir() {
        std::printf("-- the station on air\n");
        queue(0, kTrackCount - 1);
        onMain([&] {
            if (!w_.mixerButt()->value()) w_.mixer_click();
        });
        const bool ready = waitFor(
            [&] {
                return onMain([&] {
                           return w_.mixerWin && w_.mixerWin->isVisible() &&
                                  probesteps::inPlace(w_.play());
                       }) &&
                       nextTrack() == 0;
            },
            20000, 100);
        check(ready, QStringLiteral("the playlist's first track is cued and the mixer shows"));
        if (!ready) return false;
        // The main window in front with the keys first, as it stands once the operator has
        // closed the import's report over it: on a busy machine the closed report was once
        // still the active window when Play was clicked, and the click did nothing.
        focusTheMainWindow();
        click(onMain([&] { return w_.play(); }));
        if (!waitFor([&] { return onAirTrack() == 0; }, 20000)) {
            check(false, QStringLiteral("the Play button puts the first track on air"));
            return false;
        }
        settleTheGain();
        Listening ear;
        pause(1500);
        const Heard h = ear.heard();
        const Air air = airBetween(h, 0.1, h.seconds());
        check(air.track == 0 && departures(h, air, 0.1, h.seconds()).empty(),
              QStringLiteral("the first track is on air, steady, alone"), air.said());
        return air.track == 0;
    }

    // The automatic gain of the deck on air settled on its track: no change over a second
    // and a half, some seconds in (it lifts a steady tone for some seconds).
    void settleTheGain() {
        pause(3000);
        double gain = -1;
        waitFor(
            [&] {
                const double now = onMain(
                    [&] { return w_.autoGainLev[w_.DeckCurrent == w_.ControllerLeft ? 0 : 1]; });
                return std::abs(std::exchange(gain, now) - now) < 0.0005;
            },
            60000, 1500);
    }

    // The main window given the keyboard by the window manager, for the keys after it.
    void focusTheMainWindow() {
        xdotool({"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
    }

    // ---- the wheel ----

    // The wheel turned a notch each way at every point of a grid over `area` (a place of the
    // screen), a row of points at a time: down, up, and with `horizontal` right and left, so
    // that whatever a notch moves goes back. `changed` is asked after each row and puts back
    // what it finds; the rows after which it found something are said.
    QStringList wheelOver(Listening& ear, const QString& name, QRect area, bool horizontal,
                          const std::function<QString()>& changed) {
        constexpr int kPitch = 24;
        const auto notch = [](QStringList& args, int button) {
            args << "sleep"
                 << "0.03"
                 << "click"
                 << "--delay"
                 << "1" << QString::number(button);
        };
        QStringList rows;
        for (int y = area.top() + kPitch / 2; y < area.bottom(); y += kPitch) {
            QStringList args;
            for (int x = area.left() + kPitch / 2; x < area.right(); x += kPitch) {
                args << "mousemove" << QString::number(x) << QString::number(y);
                notch(args, 5);
                notch(args, 4);
                if (horizontal) {
                    notch(args, 7);
                    notch(args, 6);
                }
            }
            const QString row =
                QStringLiteral("the %1's row at y %2").arg(name).arg(y - area.top());
            ear.mark(QStringLiteral("the wheel over ") + row);
            xdotool(args);
            pause(100);
            if (const QString what = changed(); !what.isEmpty()) rows << row + u' ' + what;
        }
        return rows;
    }

    // The wheel over every part of both decks and of the mixer. What it seeks (the waveforms,
    // the time row, the level strips) keeps the air going, what it turns (the pitch knobs)
    // comes back, and nothing else follows it. The mixer's horizontal wheel is its
    // crossfader's, checked below.
    void wheelOverTheDecksAndTheMixer() {
        std::printf("-- the wheel over the decks and the mixer\n");
        const std::vector<std::tuple<QString, QWidget*, bool>> areas = {
            {QStringLiteral("deck on air"), &onAirDeck(), true},
            {QStringLiteral("next deck"), &nextDeck(), true},
            {QStringLiteral("mixer"), &mixer(), false},
        };
        for (const auto& [name, widget, horizontal] : areas) {
            const Index onAir = onMain([&] { return w_.DeckCurrent->dbRecord(); });
            const auto changed = [&] {
                return onMain([&] {
                    QStringList what;
                    if (w_.DeckCurrent->dbRecord() != onAir || !w_.DeckCurrent->playing)
                        what << QStringLiteral("stopped or changed the track on air");
                    if (w_.DeckNext->playing) {
                        what << QStringLiteral("started the next deck");
                        w_.DeckNext->cuebutt_click();
                    }
                    if (w_.mixlevel != 0) {
                        what << QStringLiteral("left the crossfader at %1").arg(w_.mixlevel);
                        w_.mixlevel = 0;
                        w_.mixerWin->pan_click(true);
                    }
                    return what.join(QStringLiteral(", "));
                });
            };
            Listening ear;
            const QRect area = screenRect(widget);
            const QStringList rows = wheelOver(ear, name, area, horizontal, changed);
            std::printf("  the wheel over the %s (%dx%d) took %.1f s\n", qPrintable(name),
                        area.width(), area.height(), ear.now() - ear.lead());
            pause(1200);
            const Heard h = ear.heard();
            checkUntouched(QStringLiteral("the wheel over the %1 leaves the air alone").arg(name),
                           ear, h);
            check(rows.isEmpty(),
                  QStringLiteral("the wheel over the %1 leaves the decks and the crossfader")
                      .arg(name),
                  rows.join(QStringLiteral("; ")));
        }
    }

    // A place of the mixer's own backdrop, where none of its controls lies.
    QPoint mixerBackdrop() {
        return onMain([&] {
            Mixer& m = *w_.mixerWin;
            for (int y = m.height() / 2; y < m.height(); y += 4)
                for (int x = 4; x < m.width(); x += 4)
                    if (!m.childAt(x, y)) return m.mapToGlobal(QPoint(x, y));
            return m.mapToGlobal(QPoint(2, 2));
        });
    }

    // The wheel turned to the right moves the crossfader toward the right deck, from its knob,
    // from the mixer's backdrop and from the window's top strip: the deck on air (the left
    // one, the crossfader at its left end) is lowered once the crossfader passes the middle,
    // and comes back to its level when the wheel turns back as far.
    void crossfaderFollowsTheWheel() {
        std::printf("-- the crossfader's wheel\n");
        const std::vector<std::pair<QString, QPoint>> places = {
            {QStringLiteral("the crossfader knob"), centreOf(mixer().pan())},
            {QStringLiteral("the mixer's backdrop"), mixerBackdrop()},
            {QStringLiteral("the window's top strip"),
             onMain([&] { return w_.mapToGlobal(QPoint(40, 80)); })},
        };
        for (const auto& [name, at] : places) {
            const auto turn = [&](int button, int notches) {
                xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep",
                         "0.2", "click", "--repeat", QString::number(notches), "--delay", "10",
                         QString::number(button)});
            };
            const auto crossfader = [&] { return onMain([&] { return w_.mixlevel; }); };
            Listening ear;
            // To the right until the crossfader is well past the middle, or plainly stays.
            int notches = 0;
            for (; notches < 400 && crossfader() < 170; notches += 10) turn(7, 10);
            const double moved = crossfader();
            ear.mark(name + QStringLiteral(": the wheel turned right"));
            pause(1500);
            const double right = ear.now();
            turn(6, notches);
            ear.mark(name + QStringLiteral(": the wheel turned back left"));
            pause(2500);
            const Heard h = ear.heard();
            const Air before = airBetween(h, 0.1, ear.lead());
            const Air lowered = airBetween(h, right - 0.8, right);
            check(before.louderDb() - lowered.louderDb() >= 3,
                  name + QStringLiteral(": the wheel to the right lowers the deck on air"),
                  QStringLiteral("%1 notches, the crossfader at %2; before %3, then %4")
                      .arg(notches)
                      .arg(moved)
                      .arg(before.said(), lowered.said()),
                  true);
            checkUntouched(name + QStringLiteral(": turned back as far, the deck on air is back"),
                           ear, h, before, h.seconds() - 1.0, h.seconds());
            // Whatever the wheel did, the next place starts at the crossfader's left end.
            onMain([&] {
                w_.mixlevel = 0;
                w_.mixerWin->pan_click(true);
            });
            pause(1500);
        }
    }

    // ---- the headphones ----

    // Each deck's headphone button on for some seconds and off: the deck on air comes back
    // as it was (in the headphones it keeps its level on air, the operator hearing it at the
    // cue level), and the next deck heard in the headphones goes back to waiting, unheard.
    void headphonesOnAndOff() {
        std::printf("-- the headphones\n");
        for (const bool ofTheDeckOnAir : {true, false}) {
            const QString name = ofTheDeckOnAir ? QStringLiteral("the deck on air's headphone")
                                                : QStringLiteral("the next deck's headphone");
            ZuButtonMod::ZuButton* button = onMain([&] {
                Controler* deck = ofTheDeckOnAir ? w_.DeckCurrent : w_.DeckNext;
                return deck == w_.ControllerLeft ? w_.mixerWin->mixPreviewButtLeft()
                                                 : w_.mixerWin->mixPreviewButtRight();
            });
            const auto lit = [&] { return onMain([&] { return button->value(); }); };
            Listening ear;
            ear.mark(name + QStringLiteral(" on"));
            click(button);
            check(waitFor(lit, 30000), name + QStringLiteral(" lights"));
            pause(6000);
            ear.mark(name + QStringLiteral(" off"));
            const double off = ear.now();
            click(button);
            check(waitFor([&] { return !lit(); }, 30000), name + QStringLiteral(" goes out"));
            pause(4000);
            const Heard h = ear.heard();
            checkUntouched(name + QStringLiteral(" off: the air is back as it was"), ear, h,
                           airBetween(h, 0.1, ear.lead()), off + 0.6, h.seconds());
            check(onMain([&] { return w_.DeckCurrent->playing && !w_.DeckNext->playing; }),
                  name + QStringLiteral(" off: the deck on air plays, the next deck waits"));
        }
    }

    // ---- the master volume ----

    // The master volume once its glide is over.
    double settledVolume() {
        double last = -1;
        waitFor(
            [&] {
                const double now = onMain([&] { return w_.mastervol; });
                return std::exchange(last, now) == now;
            },
            30000, 300);
        return last;
    }

    // Volume Down twice, each glide let end: the air is lowered by what the master volume
    // lost (the gain goes with its square), and stays there.
    void volumeDownHolds() {
        const double from = onMain([&] { return w_.mastervol; });
        Listening ear;
        for (int i = 0; i < 2; ++i) {
            ear.mark(QStringLiteral("Volume Down"));
            key(QStringLiteral("ctrl+minus"));
            settledVolume();
        }
        const double to = onMain([&] { return w_.mastervol; });
        const double settled = ear.now() + kHeardAfter;
        pause(6000);
        const Heard h = ear.heard();
        const Air before = airBetween(h, 0.1, ear.lead());
        const Air lowered = airBetween(h, settled, settled + 0.5);
        const Air later = airBetween(h, h.seconds() - 0.5, h.seconds());
        const double expected = 40 * std::log10(to / from);
        const double fell = lowered.louderDb() - before.louderDb();
        const double drift = later.louderDb() - lowered.louderDb();
        check(std::abs(fell - expected) < 0.7 && std::abs(drift) < 0.5,
              QStringLiteral("Volume Down lowers the air by what the master lost, and it stays"),
              QStringLiteral("master %1 -> %2 (%3 dB); the air from %4 to %5 dB (%6 dB), %7 dB "
                             "more 6 s later")
                  .arg(from)
                  .arg(to)
                  .arg(expected, 0, 'f', 1)
                  .arg(before.louderDb(), 0, 'f', 1)
                  .arg(lowered.louderDb(), 0, 'f', 1)
                  .arg(fell, 0, 'f', 1)
                  .arg(drift, 0, 'f', 1),
              true);
    }

    // Volume Down glides the master volume down; Volume Up pressed inside that glide ends it
    // and glides up from where the level is: the air stops falling well short of Volume
    // Down's target and rises from there in steps, no 20 ms taking most of the rise (a busy
    // machine may bring two of the glide's steps together, never the whole glide).
    void secondVolumeCommandInsideAGlide() {
        std::printf("-- a second volume command inside a glide\n");
        focusTheMainWindow();
        volumeDownHolds();
        const double from = onMain([&] { return w_.mastervol; });
        Listening ear;
        ear.mark(QStringLiteral("Volume Down, then Volume Up"));
        xdotool({"key", "--clearmodifiers", "--delay", "30", "ctrl+minus", "ctrl+plus"});
        const double to = settledVolume();
        pause(1500);
        const Heard h = ear.heard();
        const std::size_t a = Heard::stepAt(ear.lead());
        std::vector<double> level;
        for (std::size_t s = a; s < h.steps(); ++s) level.push_back(h.louderDb(s));
        if (level.empty()) return check(false, QStringLiteral("the volume commands are heard"));
        // The gain goes with the square of the volume.
        const double downsTarget = 40 * std::log10((from - VolumeSteps::kChange) / from);
        const auto lowest = std::min_element(level.begin(), level.end());
        const double fell = level.front() - *lowest;
        const double rose = *std::max_element(lowest, level.end()) - *lowest;
        double rise = 0;
        std::size_t riseAt = 0;
        for (std::size_t i = 2; i < level.size(); ++i)
            if (level[i] - level[i - 2] > rise) rise = level[i] - level[i - 2], riseAt = i;
        check(
            fell < -0.6 * downsTarget && rose > 1.0 && rise < 0.6 * rose && h.dropouts().empty(),
            QStringLiteral("Volume Up inside a Volume Down glide turns the glide up, with no step"),
            QStringLiteral("master %1 -> %2; the air fell %3 dB (Volume Down alone: %4 dB), then "
                           "rose %5 dB, by %6 dB at most within 20 ms, at %7 s; %8 gaps")
                .arg(from)
                .arg(to)
                .arg(fell, 0, 'f', 1)
                .arg(-downsTarget, 0, 'f', 1)
                .arg(rose, 0, 'f', 1)
                .arg(rise, 0, 'f', 1)
                .arg(double(a + riseAt) * kStepSeconds, 0, 'f', 2)
                .arg(h.dropouts().size()),
            true);
    }

    // ---- the track menu ----

    static QMenu* shownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // The items the shown menu offers enabled, by name.
    QStringList enabledMenuItems() {
        return onMain([&] {
            QStringList names;
            if (QMenu* menu = shownMenu())
                for (QAction* a : menu->actions())
                    if (!a->isSeparator() && a->isVisible() && a->isEnabled())
                        names << a->objectName();
            return names;
        });
    }
    QPoint menuItemAt(const QString& name) {
        return onMain([&] {
            if (QMenu* menu = shownMenu())
                for (QAction* a : menu->actions())
                    if (a->objectName() == name)
                        return menu->mapToGlobal(menu->actionGeometry(a).center());
            return QPoint();
        });
    }
    bool openTrackMenu(Controler& deck) {
        click(deck.trackTitle, 3);
        return waitFor([&] { return onMain([&] { return shownMenu() != nullptr; }); }, 30000);
    }
    // Every window but the main one closed, and every menu; the main window in front.
    void closeOtherWindows() {
        onMain([&] {
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &w_ && top->isVisible() && !top->inherits("QTipLabel")) top->close();
        });
        windowkeys::giveTo(w_);
    }
    // Return to the dialog that asks, once it has the keyboard.
    void answerWithReturn() {
        waitFor(
            [&] {
                return onMain([&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    return modal && QApplication::activeWindow() == modal;
                });
            },
            30000);
        key(QStringLiteral("Return"));
    }

    // Every item the on-air deck's track menu offers, chosen by the pointer, Remove from
    // Library last with Return to its question: the track plays on, alone and at its level,
    // through each and after (a track gone from the library plays to its end).
    void trackMenuOfTheDeckOnAir() {
        std::printf("-- the on-air deck's track menu\n");
        Controler& deck = onAirDeck();
        const Index record = onMain([&] { return deck.dbRecord(); });
        // A request, so that Remove from Requests is offered too.
        onMain([&] { w_.addRequest(record); });
        if (!openTrackMenu(deck)) {
            check(false, QStringLiteral("a right click on the deck's title opens its track menu"));
            return;
        }
        QStringList items = enabledMenuItems();
        closeOtherWindows();
        const QString removal = QStringLiteral("TrackRemovefromLibrary");
        check(items.contains(removal), QStringLiteral("the track menu offers Remove from Library"),
              items.join(u','));
        items.removeAll(removal);
        items << removal;
        const auto gone = [&] {
            return onMain([&] { return zuDbMod::zuData().filepath(record, 0).isEmpty(); });
        };
        for (const QString& item : items) {
            const int transitionsBefore = transitions();
            Listening ear;
            if (!openTrackMenu(deck)) {
                check(false, item + QStringLiteral(": the track menu opens"));
                continue;
            }
            ear.mark(item);
            clickAt(menuItemAt(item));
            if (item == removal) {
                answerWithReturn();
                ear.mark(QStringLiteral("Return to the removal's question"));
                check(waitFor(gone, 30000),
                      QStringLiteral("Remove from Library takes the track out"));
                pause(4000);  // the main loop's ticks: a cut came within 1.2 s
            } else {
                pause(2000);
            }
            closeOtherWindows();
            pause(1000);
            const Heard h = ear.heard();
            checkUntouched(item + QStringLiteral(" on the deck on air leaves the air alone"), ear,
                           h);
            check(transitions() == transitionsBefore &&
                      onMain([&] { return deck.playing && !w_.DeckNext->playing; }),
                  item + QStringLiteral(": the track on air plays on, the next one waits"));
        }
    }

    // ---- the transport ----

    // `control` pressed by the pointer. A control that leaves the track on air leaves the air
    // as it was throughout and puts no other track on air; otherwise, from a second after it
    // (and after the fades it started), the air holds `afterTrack` alone, or silence.
    void pressAndListen(const QString& what, QWidget* control, int afterTrack) {
        const int transitionsBefore = transitions();
        Listening ear;
        ear.mark(what);
        click(control);
        waitFor([&] { return fadesOver(); }, 30000, 100);
        const double settled = ear.now();
        pause(2500);
        const Heard h = ear.heard();
        const Air before = airBetween(h, 0.1, ear.lead());
        if (afterTrack == before.track) {
            checkUntouched(what + QStringLiteral(" leaves the air as it was"), ear, h);
            check(transitions() == transitionsBefore,
                  what + QStringLiteral(" puts no other track on air"));
            return;
        }
        const Air after = airBetween(h, settled + 1.0, h.seconds());
        check(after.track == afterTrack, what + QStringLiteral(": then ") + toneName(afterTrack),
              QStringLiteral("before, %1; after, %2").arg(before.said(), after.said()));
        if (after.track == afterTrack)
            checkUntouched(what + QStringLiteral(": and nothing else"), ear, h, after,
                           settled + 1.0, h.seconds());
    }

    // Advance puts the next track on air; the deck on air's seek buttons move it on without
    // a gap; Pause and Cue silence it and start nothing else; Play brings it back at its level.
    void transportChangesOnlyWhatItsLabelSays() {
        std::printf("-- the transport\n");
        const int next = nextTrack();
        pressAndListen(QStringLiteral("Advance"), advanceButton(), next);
        Controler& deck = onAirDeck();
        const std::vector<std::tuple<QString, QWidget*, int>> presses = {
            {QStringLiteral("the deck's rewind"), deck.REW, next},
            {QStringLiteral("the deck's fast forward"), deck.FF, next},
            {QStringLiteral("the deck's step back"), deck.Back, next},
            {QStringLiteral("the deck's step forward"), deck.Forward, next},
            {QStringLiteral("the deck's Pause"), deck.PauseButt, -1},
            {QStringLiteral("the deck's Play after Pause"), deck.playbutt, next},
            {QStringLiteral("the deck's Cue"), deck.cuebutt, -1},
            {QStringLiteral("the deck's Play after Cue"), deck.playbutt, next},
        };
        for (const auto& [what, control, after] : presses) pressAndListen(what, control, after);
    }

    // ---- the Playback page ----

    prefs::PreferencesWindow* shownPreferences() {
        return onMain([&]() -> prefs::PreferencesWindow* {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* p = dynamic_cast<prefs::PreferencesWindow*>(top); p && p->isVisible())
                    return p;
            return nullptr;
        });
    }

    // Each field of the Playback page given a value it cannot use, typed there by the
    // keyboard while a track plays (a time field's box ticked first): the air holds. The
    // idle deck was cued before the values and the track after it is cued with them: each
    // goes on air by Advance, heard and steady, one transition each, none burnt through.
    void playbackPageValuesItCannotUse() {
        std::printf("-- the Playback page's fields\n");
        click(onMain([&] { return w_.settings(); }));
        if (!waitFor([&] { return shownPreferences() != nullptr; }, 10000)) {
            check(false, QStringLiteral("the Settings button opens the preferences"));
            return;
        }
        prefs::PreferencesWindow* window = shownPreferences();
        auto* timing = onMain([&] { return window->findChild<PlaybackTimingPage*>(); });
        auto* times = onMain([&] { return window->findChild<GlobalTrackTimesRows*>(); });
        if (!timing || !times ||
            !waitFor([&] { return onMain([&] { return timing->isVisible(); }); }, 30000)) {
            check(false, QStringLiteral("the preferences open at the Playback page"));
            return;
        }
        const std::vector<std::tuple<QString, QCheckBox*, QWidget*, QString>> fields = {
            {QStringLiteral("the fade-out length"), nullptr, timing->fadetimebox(), "-5"},
            {QStringLiteral("the fade-in length"), nullptr, timing->fadeinbox(), "-5"},
            {QStringLiteral("the auto-trim"), nullptr, timing->autotrimbox(), "-5"},
            {QStringLiteral("the global end time"), times->endBox(), times->endField(), "00:00"},
            {QStringLiteral("the global start time"), times->startBox(), times->startField(),
             "99:99"},
        };
        for (const auto& [what, box, field, text] : fields) {
            Listening ear;
            ear.mark(what);
            if (box && !onMain([&] { return box->isChecked(); })) click(box);
            click(field);
            key(QStringLiteral("ctrl+a"));
            type(text);
            key(QStringLiteral("Return"));
            pause(2500);
            const Heard h = ear.heard();
            checkUntouched(QStringLiteral("%1 given \"%2\" leaves the air alone").arg(what, text),
                           ear, h);
        }
        closeOtherWindows();
        for (int i = 0; i < 2; ++i) {
            const int next = nextTrack();
            const int before = transitions();
            Listening ear;
            ear.mark(QStringLiteral("Advance"));
            advance();
            const double settled = ear.now();
            pause(5000);
            const Heard h = ear.heard();
            const Air after = airBetween(h, settled + 0.5, h.seconds());
            check(after.track == next && next >= 0,
                  QStringLiteral("Advance puts %1 on air, heard").arg(toneName(next)),
                  after.said());
            if (after.track == next)
                checkUntouched(toneName(next) + QStringLiteral(" plays on, alone"), ear, h, after,
                               settled + 0.5, h.seconds());
            check(transitions() == before + 1,
                  QStringLiteral("Advance puts one track on air, not more"),
                  QStringLiteral("%1 transitions").arg(transitions() - before));
        }
        // The global times off again, for the steps after these.
        onMain([&] {
            times->startBox()->setChecked(false);
            times->endBox()->setChecked(false);
        });
    }

    // ---- the refused quit ----

    // Ctrl+Q while the library cannot be saved (a folder where its new file is written), the
    // track on air just cued by Advance: each question and alert of the quit is answered with
    // Return, the quit is refused, and the track on air plays on unbroken, at its level.
    void refusedQuitLeavesTheAirAlone() {
        std::printf("-- a quit the library refuses\n");
        if (nextTrack() < 0) queue(0, kTrackCount - 1);
        waitFor([&] { return nextTrack() >= 0; }, 10000);
        if (onAirTrack() < 0) click(onMain([&] { return w_.play(); }));
        const QString blocker = QDir::homePath() + QStringLiteral("/Music/Kelvara/Library/_temp");
        QDir().mkpath(blocker + QStringLiteral("/kept"));
        advance();
        settleTheGain();
        focusTheMainWindow();
        Listening ear;
        ear.mark(QStringLiteral("Ctrl+Q"));
        key(QStringLiteral("ctrl+q"));
        QStringList asked;
        // Refused: asked, and the main loop the quit stopped while it saved runs again.
        const bool refused = waitFor(
            [&] {
                const QString modal = onMain([&] {
                    QWidget* m = QApplication::activeModalWidget();
                    return m && QApplication::activeWindow() == m ? m->windowTitle() : QString();
                });
                if (!modal.isNull()) {
                    asked << modal;
                    key(QStringLiteral("Return"));
                    pause(500);
                    return false;
                }
                return !asked.isEmpty() &&
                       onMain([&] { return w_.mainLoopTimer2()->mode() != Timer::Off; });
            },
            30000, 200);
        ear.mark(QStringLiteral("the quit refused"));
        pause(2000);
        const Heard h = ear.heard();
        QDir(blocker).removeRecursively();
        check(refused, QStringLiteral("Ctrl+Q with the library unsaved asks, and is refused"),
              asked.join(QStringLiteral(", ")));
        checkUntouched(QStringLiteral("the refused quit leaves the air alone"), ear, h);
    }

    // ---- every kind ----

    // The tracks after the one on air, each a file of another kind, put on air by Advance in
    // turn to the playlist's last: each is heard on air, alone and steady.
    void everyKindOnAir() {
        std::printf("-- every kind of file on air\n");
        for (int onAir = onAirTrack(); onAir >= 0 && onAir < kTrackCount - 1;) {
            const int next = nextTrack();
            Listening ear;
            ear.mark(QStringLiteral("Advance"));
            advance();
            const double settled = ear.now();
            pause(3000);
            const Heard h = ear.heard();
            const Air after = airBetween(h, settled + 0.5, h.seconds());
            const QString kind = QLatin1String(next >= 0 ? kTracks[next].kind : "nothing");
            check(
                after.track == next && next == onAir + 1,
                QStringLiteral("Advance puts %1 (%2) on air, heard").arg(toneName(onAir + 1), kind),
                after.said());
            if (after.track != next || next != onAir + 1) return;
            checkUntouched(
                toneName(next) + QStringLiteral(" (") + kind + QStringLiteral(") plays on, alone"),
                ear, h, after, settled + 0.5, h.seconds());
            onAir = next;
        }
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (const QString made = writeTheFiles(); !made.isEmpty()) {
        std::printf("FAILED: ffmpeg makes the station's files: %s\n", qPrintable(made));
        return 1;
    }
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    // The desktop is not asked to show a file.
    platform::setRevealActionForTesting([](const QString&) { return true; });
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    const int status = probeprogram::runStepsBeside(app, program, [&] {
        Ear(*window).run();
        return probesteps::failures() == 0 ? 0 : 1;
    });
    std::printf("%d checks failed\n", probesteps::failures());
    return status;
}
