#pragma once
// The station run's verdicts, from its recording (StationListening), what the run did and
// when (the operator's actions on the recording's clock), and the play logs: the plays heard
// (the runs of each track's tone), the holes while a track plays, each play's level per
// channel against what its file, its Sound Check value and the talk-over give, each seek's
// move as the tracks' position codes heard it, the microphone heard exactly while it was on,
// the events list's row run once at its time, and the play log's lines whole, each a play
// that was heard.
// Each check prints its figures; the count of failed checks is kept.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "support/StationListening.h"
#include "support/StationTracks.h"

namespace stationchecks {

using stationlistening::dB;
using stationlistening::kWindowSeconds;
using stationlistening::Listening;
using stationtracks::Track;

// Louder than this (of full scale) is a tone heard; quieter than kAbsent is none at all.
constexpr double kHeard = 0.01;
constexpr double kAbsent = 0.003;
constexpr double kCodeHeard = 0.002;
// How far a play's level may lie from what its setting gives.
constexpr double kLevelToleranceDb = 0.5;
// The talk-over's master volume at the default attenuation (128 of 256) is the master times
// sqrt(1/2), and a level is heard as its square: half the amplitude.
constexpr double kTalkOverDb = -6.02;
// The microphone passes through the sound server, so its button cannot start and stop its
// sound exactly: the program has the server's tool load a loopback (a process started, a
// module loaded, its buffer filled) and unload it (a listing and the unload), and the sink
// plays out what it took from it. It is heard within kMicOnWithin of its switch-on (0.2 s on
// an idle machine, 2 s at a load of 50 on 15 cores) and gone within kMicOffWithin of its
// switch-off (0.5 s at either), and from its first sound to its switch-off it sounds in
// kMicSteadyShare of the windows: a loopback that runs dry for a moment on a busy machine
// (the server raises its latency then) is the server's, not the program's.
constexpr double kMicOnWithin = 3.0;
constexpr double kMicOffWithin = 1.5;
constexpr double kMicSteadyShare = 0.98;

struct Action {
    enum class Kind { WheelBack, WheelAhead, JumpAhead, JumpBack, MicOn, MicOff };
    Kind kind;
    double at = 0, end = 0;  // seconds into the recording: the action's start and end
    QString deck;            // the deck on air it was done on, for the seeks
};

inline const char* nameOf(Action::Kind k) {
    switch (k) {
        case Action::Kind::WheelBack:
            return "ten wheel notches towards the user over the position waveform";
        case Action::Kind::WheelAhead:
            return "ten wheel notches away from the user over the position waveform";
        case Action::Kind::JumpAhead:
            return "the jump ahead button";
        case Action::Kind::JumpBack:
            return "the jump back button";
        case Action::Kind::MicOn:
            return "the microphone on";
        case Action::Kind::MicOff:
            return "the microphone off";
    }
    return "";
}

// A stretch of the recording where a failure was put in the station's way: a hole there is
// the failure's own, told with it.
struct Excused {
    QString name;
    double from = 0, to = 0;
    bool serverSilent = false;  // the sound server took no sound in it (stalled or gone)
};

// What the run did, for the verdicts.
struct RunFacts {
    std::vector<Track> tracks;  // the playlist's, then the inserted one
    double micHz = 0;
    std::vector<Action> actions;
    double playAt = 0;     // the Play button, on the recording's clock
    double eventDue = -1;  // the events list's row, on the recording's clock
    QDateTime recordingStarted;
    QStringList playLogLines;
    bool playLogEndsWhole = true;
    bool seeksPlanned = true;
    std::vector<Excused> excused;
    // Where a moment of the day falls in the recording; the time since its start when unset.
    std::function<double(const QDateTime&)> recordingTimeOf;

    double timeOf(const QDateTime& moment) const {
        return recordingTimeOf ? recordingTimeOf(moment)
                               : recordingStarted.msecsTo(moment) / 1000.0;
    }
};

// One play: a run of a track's tone.
struct Play {
    int track = 0;
    double from = 0, to = 0;  // seconds into the recording
};

class Verdicts {
  public:
    Verdicts(const Listening& heard, const RunFacts& facts) : heard_(heard), facts_(facts) {
        findPlays();
    }

    int failures() const { return failures_; }

    void all() {
        plays();
        holes();
        levels();
        seeks();
        microphone();
        eventRow();
        playLog();
    }

    // The plays in order, each with its time and length.
    void plays() {
        std::printf("\nplays heard (%zu):\n", plays_.size());
        for (const Play& p : plays_)
            std::printf("  %s  %-15s %6.1f s  %s\n", clock(p.from).c_str(),
                        qPrintable(facts_.tracks[p.track].title), p.to - p.from,
                        qPrintable(facts_.tracks[p.track].kind));
        int segues = 0;
        double closest = 1e9, widest = -1e9;
        for (std::size_t i = 1; i < plays_.size(); ++i) {
            ++segues;
            const double overlap = plays_[i - 1].to - plays_[i].from;
            closest = std::min(closest, overlap);
            widest = std::max(widest, overlap);
        }
        if (segues > 0)
            std::printf("  %d segues; the tracks overlap by %.2f to %.2f s\n", segues, closest,
                        widest);
        check(plays_.size() >= 2,
              QStringLiteral("the playlist went on air and segued (%1 plays)").arg(plays_.size()));
    }

    void holes() {
        std::printf("\nholes (quieter than %d of 32768 for more than %.0f ms, per channel):\n",
                    stationlistening::kQuiet, stationlistening::kHoleMs);
        double all = 0, longest = 0;
        int counted = 0;
        for (const stationlistening::Hole& h : heard_.holes) {
            const Excused* failure = excusedAt(h);
            const char* channels = h.channels == 3 ? "both" : h.channels == 1 ? "left" : "right";
            std::printf("  %s  %6.1f ms in %-5s  during %s%s%s\n", clock(h.at).c_str(), h.ms,
                        channels, qPrintable(playingAt(h.at)), qPrintable(nearestAction(h.at)),
                        failure ? qPrintable(QStringLiteral(" (at %1)").arg(failure->name)) : "");
            if (failure) continue;
            ++counted;
            all += h.ms;
            longest = std::max(longest, h.ms);
        }
        if (heard_.holes.empty()) std::printf("  none\n");
        // A gap between two plays where no track sounds is a hole too, though another sound
        // (the microphone) fills it.
        double heardTo = plays_.empty() ? 0 : plays_.front().to;
        for (std::size_t i = 1; i < plays_.size(); ++i) {
            const double gap = plays_[i].from - heardTo;
            const bool excused = inOneExcused(heardTo - 0.1, plays_[i].from + 0.1);
            if (gap > 0.1 && !silentAcross(heardTo + 0.1, plays_[i].from - 0.1)) {
                std::printf("  %s  %6.1f ms with no track heard, before %s%s\n",
                            clock(heardTo).c_str(), gap * 1000,
                            qPrintable(facts_.tracks[plays_[i].track].title),
                            excused ? " (at a failure)" : "");
                if (!excused) {
                    ++counted;
                    all += gap * 1000;
                    longest = std::max(longest, gap * 1000);
                }
            }
            heardTo = std::max(heardTo, plays_[i].to);
        }
        holesBySeek();
        std::printf("  %.1f min of sound from the first sound to the last\n",
                    (heard_.lastSound - heard_.firstSound) / 60.0);
        check(
            counted == 0,
            QStringLiteral("no hole while a track plays%4 (%1 holes, %2 ms in all, the longest "
                           "%3 ms)")
                .arg(counted)
                .arg(all, 0, 'f', 1)
                .arg(longest, 0, 'f', 1)
                .arg(facts_.excused.empty() ? QString() : QStringLiteral(" but at the failures")));
    }

    // The holes each kind of seek left in each track it was made in: the holes from its
    // start to two seconds past its end.
    void holesBySeek() {
        struct Tally {
            int actions = 0, withHoles = 0, holes = 0;
            double longest = 0;
        };
        std::map<std::pair<int, int>, Tally> tallies;  // (kind, track)
        for (const Action& a : facts_.actions) {
            if (a.kind == Action::Kind::MicOn || a.kind == Action::Kind::MicOff) continue;
            const int track = trackAt(a.at);
            if (track < 0) continue;
            Tally& t = tallies[{int(a.kind), track}];
            ++t.actions;
            int here = 0;
            for (const stationlistening::Hole& h : heard_.holes)
                if (h.at >= a.at && h.at <= a.end + 2.0) {
                    ++here;
                    t.longest = std::max(t.longest, h.ms);
                }
            t.holes += here;
            if (here > 0) ++t.withHoles;
        }
        if (tallies.empty()) return;
        std::printf("  by seek and track:\n");
        for (const auto& [key, t] : tallies)
            std::printf(
                "    %-62s %-15s %-32s %d of %d with holes, %d holes, the longest "
                "%.1f ms\n",
                nameOf(Action::Kind(key.first)), qPrintable(facts_.tracks[key.second].title),
                qPrintable(facts_.tracks[key.second].kind), t.withHoles, t.actions, t.holes,
                t.longest);
    }

    // Each play's steady level per channel (the median of its windows where it sounds alone,
    // away from its edges, from the seeks and from the microphone's ramps), with the
    // microphone off and, where it was on long enough, under the talk-over.
    void levels() {
        std::printf(
            "\nlevels (dB of full scale, left/right; expected: the file's level as FFmpeg "
            "decodes it, its Sound Check gain and the talk-over):\n");
        int measured = 0, wrong = 0;
        for (const Play& p : plays_) {
            const Track& t = facts_.tracks[p.track];
            const double gain = t.soundCheckDb.value_or(0.0);
            const QString sc = t.soundCheckDb ? QStringLiteral("Sound Check %1 dB").arg(gain)
                                              : QStringLiteral("no Sound Check value");
            for (const bool ducked : {false, true}) {
                std::vector<double> left, right;
                for (int w = windowAt(p.from + 1.5); w < windowAt(p.to - 1.5); ++w)
                    if (alone(w, p.track) && awayFromSeeks(w) && micState(w) == (ducked ? 1 : 0)) {
                        left.push_back(heard_.windows[w].left[p.track]);
                        right.push_back(heard_.windows[w].right[p.track]);
                    }
                if (left.size() < 20) continue;
                const double extra = ducked ? kTalkOverDb : 0.0;
                const double wantL = dB(t.decodedLeft) + gain + extra;
                const double wantR = dB(t.decodedRight) + gain + extra;
                const double gotL = dB(median(left)), gotR = dB(median(right));
                const bool ok = std::abs(gotL - wantL) <= kLevelToleranceDb &&
                                std::abs(gotR - wantR) <= kLevelToleranceDb;
                ++measured;
                if (!ok) ++wrong;
                std::printf(
                    "  %s %s %-15s %-22s %s: %6.2f/%6.2f, expected %6.2f/%6.2f (%+.2f/%+.2f)\n",
                    ok ? "  " : "!!", clock(p.from).c_str(), qPrintable(t.title), qPrintable(sc),
                    ducked ? "under the microphone" : "alone", gotL, gotR, wantL, wantR,
                    gotL - wantL, gotR - wantR);
            }
        }
        check(measured > 0 && wrong == 0,
              QStringLiteral("every play's level is what its setting gives, within %1 dB (%2 of "
                             "%3 off)")
                  .arg(kLevelToleranceDb)
                  .arg(wrong)
                  .arg(measured));
    }

    // Each seek's move: the place in its track the position code gives just before it and
    // just after it, against the time between.
    void seeks() {
        if (!facts_.seeksPlanned) return;
        std::printf("\nseeks of the deck on air (the move as heard in the track's position):\n");
        int done = 0, wrong = 0, unmeasured = 0;
        for (const Action& a : facts_.actions) {
            std::optional<double> want;
            bool magnitudeOnly = false;
            switch (a.kind) {
                case Action::Kind::JumpAhead:
                    want = 2.0;
                    break;
                case Action::Kind::JumpBack:
                    want = -2.0;
                    break;
                case Action::Kind::WheelBack:
                case Action::Kind::WheelAhead:
                    // A notch is 0.03 s, every fifth a hundredth more; which way is the
                    // wheel's own rule.
                    want = 0.32;
                    magnitudeOnly = true;
                    break;
                default:
                    break;
            }
            if (!want) continue;
            ++done;
            const std::optional<double> moved = moveAt(a.at, a.end);
            const double got = moved ? (magnitudeOnly ? std::abs(*moved) : *moved) : 0;
            const bool ok = moved && std::abs(got - *want) <= 0.15;
            if (!moved) ++unmeasured;
            if (moved && !ok) ++wrong;
            std::printf("  %s %s %-62s on the %s deck: ", ok ? "  " : "!!", clock(a.at).c_str(),
                        nameOf(a.kind), qPrintable(a.deck));
            if (moved)
                std::printf("moved %+.2f s (expected %s%.2f)\n", *moved,
                            magnitudeOnly ? "±"
                            : *want > 0   ? "+"
                                          : "",
                            *want);
            else
                std::printf("no position heard around it\n");
        }
        check(done > 0 && wrong == 0 && unmeasured == 0,
              QStringLiteral("each seek moved the deck on air as asked (%1 seeks, %2 wrong, %3 "
                             "not heard)")
                  .arg(done)
                  .arg(wrong)
                  .arg(unmeasured));
    }

    // The microphone's tone heard from each switch-on to its switch-off, within what the
    // sound server allows (kMicOnWithin, kMicOffWithin, kMicSteadyShare), and never else.
    void microphone() {
        std::printf("\nthe microphone (its tone at %.0f Hz):\n", facts_.micHz);
        const int mic = micIndex();
        const auto heardAt = [&](int w) {
            return std::max(heard_.windows[w].left[mic], heard_.windows[w].right[mic]) > kHeard;
        };
        bool ok = true;
        int pairs = 0;
        std::vector<std::pair<double, double>> spans;
        for (std::size_t i = 0; i < facts_.actions.size(); ++i) {
            if (facts_.actions[i].kind != Action::Kind::MicOn) continue;
            const double on = facts_.actions[i].at;
            double off = heard_.seconds;
            for (std::size_t j = i + 1; j < facts_.actions.size(); ++j)
                if (facts_.actions[j].kind == Action::Kind::MicOff) {
                    off = facts_.actions[j].at;
                    break;
                }
            ++pairs;
            spans.push_back({on, off});
            int firstHeard = -1, lastHeard = -1, inside = 0, heardInside = 0;
            for (int w = windowAt(on - 0.5); w < windowAt(off + kMicOffWithin + 3.5); ++w) {
                if (!heardAt(w)) continue;
                if (firstHeard < 0) firstHeard = w;
                lastHeard = w;
            }
            for (int w = firstHeard < 0 ? windowAt(off) : firstHeard + 1; w < windowAt(off); ++w) {
                if (silentAtAFailure(w)) continue;
                ++inside;
                if (heardAt(w)) ++heardInside;
            }
            const double startDelay = firstHeard < 0 ? -1 : firstHeard * kWindowSeconds - on;
            const double endDelay = lastHeard < 0 ? -1 : (lastHeard + 1) * kWindowSeconds - off;
            const double share = inside > 0 ? double(heardInside) / inside : 1;
            const bool pairOk = firstHeard >= 0 && startDelay <= kMicOnWithin &&
                                startDelay >= -0.1 && endDelay <= kMicOffWithin &&
                                share >= kMicSteadyShare;
            ok = ok && pairOk;
            std::printf(
                "  %s on %s, off %s (%.1f s): heard %+.2f s after the switch-on to %+.2f s "
                "after the switch-off, %.1f %% of the time between\n",
                pairOk ? "  " : "!!", clock(on).c_str(), clock(off).c_str(), off - on, startDelay,
                endDelay, 100 * share);
        }
        int stray = 0;
        for (int w = 0; w < int(heard_.windows.size()); ++w) {
            const double t = w * kWindowSeconds;
            const bool inSpan = std::any_of(spans.begin(), spans.end(), [&](const auto& s) {
                return t >= s.first - 0.1 && t <= s.second + kMicOffWithin;
            });
            if (!inSpan && heardAt(w)) ++stray;
        }
        std::printf("  heard while off: %.2f s\n", stray * kWindowSeconds);
        check(pairs > 0 && ok && stray == 0,
              QStringLiteral("the microphone is heard while it is on: within %1 s of each "
                             "switch-on, gone within %2 s of each switch-off, sounding %3 % of "
                             "the time between (%4 times on, %5 s heard while off)")
                  .arg(kMicOnWithin, 0, 'f', 1)
                  .arg(kMicOffWithin, 0, 'f', 1)
                  .arg(kMicSteadyShare * 100, 0, 'f', 0)
                  .arg(pairs)
                  .arg(stray * kWindowSeconds, 0, 'f', 2));
    }

    // The inserted track heard once, from the row's time on, after the segue's fade.
    void eventRow() {
        const int ident = int(facts_.tracks.size()) - 1;
        std::printf("\nthe events list's row (insert \"%s\" at %s):\n",
                    qPrintable(facts_.tracks[ident].title), clock(facts_.eventDue).c_str());
        int runs = 0;
        double delay = -1;
        for (const Play& p : plays_)
            if (p.track == ident) {
                ++runs;
                if (runs == 1) delay = p.from - facts_.eventDue;
                std::printf("  heard from %s (%+.1f s after the row's time) for %.1f s\n",
                            clock(p.from).c_str(), p.from - facts_.eventDue, p.to - p.from);
            }
        if (runs == 0) std::printf("  never heard\n");
        check(facts_.eventDue >= 0 && runs == 1 && delay >= -0.5 && delay <= 12,
              QStringLiteral("the events list opened from another folder runs its row once at "
                             "its time (%1 times)")
                  .arg(runs));
    }

    // Every line whole (a track line of the date, the time and 16 values; a text line of the
    // date, the time and "> " with its text); each track line a play heard at its time, and
    // each play heard in the log.
    void playLog() {
        std::printf("\nthe play log (%lld lines):\n",
                    static_cast<long long>(facts_.playLogLines.size()));
        int broken = 0, tracks = 0, unheard = 0;
        std::vector<bool> logged(plays_.size(), false);
        for (const QString& line : facts_.playLogLines) {
            const QStringList f = line.split(u'\t');
            const QDateTime at(QDate::fromString(f.value(0), QStringLiteral("yyyy-MM-dd")),
                               QTime::fromString(f.value(1), QStringLiteral("HH:mm:ss")));
            const bool text = f.size() == 3 && f[2].startsWith(QLatin1String("> "));
            const bool track = f.size() == 18;
            if (!at.isValid() || (!text && !track)) {
                ++broken;
                std::printf("  !! broken line: %s\n", qPrintable(line.left(120)));
                continue;
            }
            if (text) {
                std::printf("     %s %s\n", qPrintable(f[1]), qPrintable(f[2]));
                continue;
            }
            const double t = facts_.timeOf(at);
            // A play that began as the recording ended was not heard in it.
            if (t > heard_.seconds - 2.0) {
                std::printf("     %s %s (as the recording ended)\n", qPrintable(f[1]),
                            qPrintable(f[2]));
                continue;
            }
            ++tracks;
            int found = -1;
            for (std::size_t i = 0; i < plays_.size(); ++i)
                if (facts_.tracks[plays_[i].track].title == f[2] &&
                    std::abs(plays_[i].from - t) <= 3.0 && !logged[i]) {
                    found = int(i);
                    break;
                }
            if (found >= 0) logged[std::size_t(found)] = true;
            if (found < 0) ++unheard;
            std::printf("  %s %s %s%s\n", found >= 0 ? "  " : "!!", qPrintable(f[1]),
                        qPrintable(f[2]),
                        found >= 0 ? ""
                                   : qPrintable(QStringLiteral(" (not heard then: %1 on the "
                                                               "recording's clock)")
                                                    .arg(QString::fromStdString(clock(t)))));
        }
        int unlogged = 0;
        for (std::size_t i = 0; i < plays_.size(); ++i)
            if (!logged[i] && plays_[i].to - plays_[i].from >= 2.0) {
                ++unlogged;
                std::printf("  !! heard but not logged: %s at %s\n",
                            qPrintable(facts_.tracks[plays_[i].track].title),
                            clock(plays_[i].from).c_str());
            }
        if (!facts_.playLogEndsWhole) ++broken;
        check(broken == 0 && unheard == 0 && unlogged == 0 && tracks > 0,
              QStringLiteral("the play log's lines are whole, each a play heard at its time (%1 "
                             "track lines, %2 broken, %3 not heard, %4 plays not logged)")
                  .arg(tracks)
                  .arg(broken)
                  .arg(unheard)
                  .arg(unlogged));
    }

    // The readings below are shared with the failure verdicts, which count into the same
    // failures.
    const std::vector<Play>& heardPlays() const { return plays_; }
    const Listening& heard() const { return heard_; }
    const RunFacts& facts() const { return facts_; }

    void check(bool ok, const QString& what) {
        std::printf("%s: %s\n", ok ? "ok" : "FAILED", qPrintable(what));
        std::fflush(stdout);
        if (!ok) ++failures_;
    }

    // Whether a window lies in the stretch of a failure in which the sound server took no
    // sound: a server stalled or gone plays neither the tracks nor the microphone, and the
    // burst it renders once it goes on brings each back in pieces; the failure's verdict
    // tells the microphone there.
    bool silentAtAFailure(int w) const {
        const double t = w * kWindowSeconds;
        return std::any_of(facts_.excused.begin(), facts_.excused.end(), [&](const Excused& e) {
            return e.serverSilent && t >= e.from && t <= e.to;
        });
    }

    const Excused* excusedAt(const stationlistening::Hole& h) const {
        for (const Excused& e : facts_.excused)
            if (h.at >= e.from && h.at <= e.to) return &e;
        return nullptr;
    }

    int micIndex() const { return int(facts_.tracks.size()); }
    int windowAt(double seconds) const {
        return std::clamp(int(std::floor(seconds / kWindowSeconds)), 0, int(heard_.windows.size()));
    }
    double level(int w, int tone) const {
        return std::max(heard_.windows[w].left[tone], heard_.windows[w].right[tone]);
    }
    // Only this track sounds in the window.
    bool alone(int w, int track) const {
        if (level(w, track) <= kHeard) return false;
        for (int k = 0; k < int(facts_.tracks.size()); ++k)
            if (k != track && level(w, k) > kAbsent) return false;
        return true;
    }
    bool awayFromSeeks(int w) const {
        const double t = w * kWindowSeconds;
        return std::none_of(facts_.actions.begin(), facts_.actions.end(), [&](const Action& a) {
            return a.kind != Action::Kind::MicOn && a.kind != Action::Kind::MicOff &&
                   t > a.at - 0.5 && t < a.at + 1.0;
        });
    }
    // 0 with the microphone off (and its ramps past), 1 with it on (its ramp down past), -1
    // between.
    int micState(int w) const {
        const double t = w * kWindowSeconds;
        double on = -1;
        for (const Action& a : facts_.actions) {
            if (a.kind == Action::Kind::MicOn) on = a.at;
            if (a.kind != Action::Kind::MicOff || on < 0) continue;
            if (t > on - 0.2 && t < on + 1.0) return -1;
            if (t >= on + 1.0 && t < a.at - 0.1) return 1;
            if (t >= a.at - 0.1 && t < a.at + 2.0) return -1;
            on = -1;
        }
        if (on >= 0 && t > on - 0.2) return t < on + 1.0 ? -1 : 1;
        return 0;
    }

    static double median(std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }

    // One silent hole (told already) spans both moments.
    bool silentAcross(double from, double to) const {
        return std::any_of(heard_.holes.begin(), heard_.holes.end(),
                           [&](const auto& h) { return h.at <= from && h.at + h.ms / 1000 >= to; });
    }

    // Both moments lie in the stretch of one failure.
    bool inOneExcused(double from, double to) const {
        return std::any_of(facts_.excused.begin(), facts_.excused.end(),
                           [&](const Excused& e) { return from >= e.from && to <= e.to; });
    }

    // A stretch of windows [from, to) in which a track's tone is heard, gaps of up to a second
    // bridged (a hole's silence).
    struct Piece {
        int from = 0, to = 0;
    };
    // A run shorter than this (seconds) is no play, and is not joined across a failure's gap:
    // the click at a hole's edge spreads a little of a tone into its neighbours' frequencies
    // for a moment.
    static constexpr double kShortestPlay = 1.5;

    // The plays of each track: its pieces joined across a gap inside the stretch of a failure
    // (the failure's own, told by its verdict), the spills of a burst taken off, in order of
    // their start.
    void findPlays() {
        for (int k = 0; k < int(facts_.tracks.size()); ++k)
            for (std::vector<Piece>& run : runsOf(piecesOf(k))) {
                trimSpills(k, run);
                const Play p{k, run.front().from * kWindowSeconds, run.back().to * kWindowSeconds};
                if (p.to - p.from >= kShortestPlay && !spilledInABurst(p)) plays_.push_back(p);
            }
        std::sort(plays_.begin(), plays_.end(),
                  [](const Play& a, const Play& b) { return a.from < b.from; });
    }

    // The pieces of a track's tone, in order.
    std::vector<Piece> piecesOf(int track) const {
        std::vector<Piece> pieces;
        for (int w = 0; w < int(heard_.windows.size()); ++w) {
            if (level(w, track) <= kHeard) continue;
            if (!pieces.empty() && (w - pieces.back().to) * kWindowSeconds <= 1.0)
                pieces.back().to = w + 1;
            else
                pieces.push_back({w, w + 1});
        }
        return pieces;
    }

    // The pieces in runs: a piece joins the run before it across a gap that lies inside the
    // stretch of one failure, once that run has been heard for a while.
    std::vector<std::vector<Piece>> runsOf(const std::vector<Piece>& pieces) const {
        std::vector<std::vector<Piece>> runs;
        for (const Piece& piece : pieces) {
            if (!runs.empty()) {
                const std::vector<Piece>& run = runs.back();
                const bool heardAWhile =
                    (run.back().to - run.front().from) * kWindowSeconds >= kShortestPlay;
                if (heardAWhile && inOneExcused((run.back().to - 1) * kWindowSeconds,
                                                (piece.from - 1) * kWindowSeconds)) {
                    runs.back().push_back(piece);
                    continue;
                }
            }
            runs.push_back({piece});
        }
        return runs;
    }

    // Where the sound server took no sound (a stall, its end) the sound comes back in pieces,
    // the burst the server renders as it goes on, and the click at each piece's edges spreads
    // the loud tone into the other tracks' frequencies, at times within 5 dB of it: bridged
    // across the pieces, such spills read as a play of a track that did not sound (at a 30 s
    // stall, 3 s of the track before). A run wholly inside such a stretch is a play only where
    // its tone is the loudest of the tracks' in most of the windows it is heard in.
    bool spilledInABurst(const Play& p) const {
        return inABurst(p.from, p.to) && !ownSoundIn(p.track, windowAt(p.from), windowAt(p.to));
    }

    // A run that goes on out of such a stretch can hold a spill there too, joined to it across
    // the failure's gap: at a 10 s stall a spill of the next track's tone in the burst, joined
    // to that track's play, began it 15.5 s before the track did. The pieces at either end of
    // such a run that lie inside the stretch count by the same rule, from the run's ends
    // inwards: the run begins with its first piece that passes it or reaches out of the
    // stretch, and ends with its last such piece. A track that truly begins in the stretch
    // (after one the burst carried to its end) so begins where its own sound was heard, not
    // where the stretch ends, and a track the burst carried to its end ends there, not at a
    // spill of its tone in the next one's pieces.
    void trimSpills(int track, std::vector<Piece>& run) const {
        if (inABurst(run.front().from * kWindowSeconds, run.back().to * kWindowSeconds)) return;
        const auto spill = [&](const Piece& p) {
            return inABurst(p.from * kWindowSeconds, p.to * kWindowSeconds) &&
                   !ownSoundIn(track, p.from, p.to);
        };
        while (run.size() > 1 && spill(run.front())) run.erase(run.begin());
        while (run.size() > 1 && spill(run.back())) run.pop_back();
    }

    // Both moments lie in the stretch of one failure in which the sound server took no sound.
    bool inABurst(double from, double to) const {
        return std::any_of(facts_.excused.begin(), facts_.excused.end(), [&](const Excused& e) {
            return e.serverSilent && from >= e.from && to <= e.to;
        });
    }

    // The track's tone is the loudest of the tracks' in most of the windows from `from` to
    // `to` it is heard in.
    bool ownSoundIn(int track, int from, int to) const {
        int heard = 0, loudest = 0;
        for (int w = from; w < to; ++w) {
            if (level(w, track) <= kHeard) continue;
            ++heard;
            bool louder = true;
            for (int k = 0; k < int(facts_.tracks.size()); ++k)
                if (k != track && level(w, k) > level(w, track)) louder = false;
            if (louder) ++loudest;
        }
        return 2 * loudest >= heard;
    }

    // The place in its track (seconds) each second's boundary of the play was heard at: the
    // recording's time of a step of the position code to the next, alone in its window.
    struct Place {
        double at = 0, offset = 0;  // the recording's time less the track's place
    };
    // The code tells the second only modulo its 16 steps: each place is the one nearest the
    // last place moved on by the time the track was heard since. A deck stands while its tone
    // is gone (a stalled or lost output), so a silence of more than 8 s read on the wall's
    // time would land a step of 16 s away.
    std::vector<Place> placesOf(const Play& p) const {
        std::vector<Place> places;
        double offset = p.from;  // a play starts at its track's start
        int last = -1;
        int unheard = 0;  // windows without the track's tone since the last place
        for (int w = windowAt(p.from); w < windowAt(p.to); ++w) {
            const stationlistening::Window& win = heard_.windows[std::size_t(w)];
            if (std::max(win.left[std::size_t(p.track)], win.right[std::size_t(p.track)]) <= kHeard)
                ++unheard;
            if (!alone(w, p.track)) {
                last = -1;
                continue;
            }
            const std::vector<float>& codes = heard_.windows[w].codes;
            const auto top = std::max_element(codes.begin(), codes.end());
            if (*top < kCodeHeard) {
                last = -1;
                continue;
            }
            const int code = int(top - codes.begin());
            if (last >= 0 && code == (last + 1) % stationtracks::kCodes) {
                const double at = w * kWindowSeconds;
                const double guess = at - offset - unheard * kWindowSeconds;
                const double place =
                    code + stationtracks::kCodes *
                               std::round((guess - code) / double(stationtracks::kCodes));
                offset = at - place;
                unheard = 0;
                places.push_back({at, offset});
            }
            last = code;
        }
        return places;
    }

    // The move of the deck on air by an action from `at` to `end`: the change of its offset
    // between the last place heard before it and the first heard after.
    std::optional<double> moveAt(double at, double end) const {
        for (const Play& p : plays_) {
            if (at < p.from || at > p.to) continue;
            const std::vector<Place> places = placesOf(p);
            const Place* before = nullptr;
            const Place* after = nullptr;
            for (const Place& pl : places) {
                if (pl.at < at) before = &pl;
                if (pl.at > end + 0.2 && !after) after = &pl;
            }
            if (!before || !after || after->at - end > 2.4) continue;
            return before->offset - after->offset;
        }
        return std::nullopt;
    }

    // The track of the play under way at a moment (the later one in a segue), or -1.
    int trackAt(double t) const {
        int track = -1;
        for (const Play& p : plays_)
            if (t >= p.from && t <= p.to) track = p.track;
        return track;
    }

    QString playingAt(double t) const {
        QStringList titles;
        for (const Play& p : plays_)
            if (t >= p.from - 0.2 && t <= p.to + 0.2) titles << facts_.tracks[p.track].title;
        return titles.isEmpty() ? QStringLiteral("nothing") : titles.join(QStringLiteral(" and "));
    }

    QString nearestAction(double t) const {
        const Action* nearest = nullptr;
        for (const Action& a : facts_.actions)
            if (std::abs(a.at - t) < 3 &&
                (!nearest || std::abs(a.at - t) < std::abs(nearest->at - t)))
                nearest = &a;
        QString said;
        if (nearest)
            said = QStringLiteral(", %1 s after %2")
                       .arg(t - nearest->at, 0, 'f', 2)
                       .arg(QLatin1String(nameOf(nearest->kind)));
        for (std::size_t i = 1; i < plays_.size(); ++i)
            if (std::abs(plays_[i].from - t) < 3)
                said += QStringLiteral(", %1 s after the start of %2")
                            .arg(t - plays_[i].from, 0, 'f', 2)
                            .arg(facts_.tracks[plays_[i].track].title);
        return said;
    }

    // A moment of the recording as the time of day and the minutes since Play.
    std::string clock(double t) const {
        const QTime time = facts_.recordingStarted.addMSecs(qint64(t * 1000)).time();
        const double since = t - facts_.playAt;
        const long centis = std::lround(std::abs(since) * 100);
        char text[64];
        std::snprintf(text, sizeof text, "%s (%s%02ld:%02ld.%02ld)",
                      qPrintable(time.toString(QStringLiteral("HH:mm:ss"))), since < 0 ? "-" : "+",
                      centis / 6000, centis / 100 % 60, centis % 100);
        return text;
    }

  private:
    const Listening& heard_;
    const RunFacts& facts_;
    std::vector<Play> plays_;
    int failures_ = 0;
};

}  // namespace stationchecks
