#pragma once
// The failure run's verdicts, one for each failure of the plan, each told by itself: which
// failure, what was heard at it and what was expected. From the recording: the hole at it
// (the longest run of silence there, measured), audio heard twice or lost (the position code's
// offset across it, less the silence: a track that starts again from 0:00 is heard twice by
// where it stood), the level of the track on air after it against its setting; from the play
// log: the play at it logged once, and nothing logged for what nobody heard; and the notices
// the operator was given there. The files (the play log's lines, the library and the queue)
// are judged at the end against what they held before.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "support/StationChecks.h"
#include "support/StationFailures.h"

namespace failurechecks {

using stationchecks::Play;
using stationchecks::Verdicts;
using stationfailures::Failure;
using stationfailures::Kind;
using stationlistening::dB;
using stationlistening::kWindowSeconds;

// What the run saw of the files and the operator's notices, for the verdicts.
struct FileFacts {
    QList<QStringList> playLogSnapshots;  // the play log's lines before each failure
    double programEndedAt = -1;           // when the program ended by itself, if it did
    QString programOutput;                // what it wrote before the second start
    QList<double> noticesAt;              // the notices answered, on the recording's clock
    double trackSeconds = 0;              // the length of a whole track
    int noticesAfterTheRun = 0;           // those at the second start
    // The library's tracks and the queue's rows at the quit and after the second start.
    QStringList libraryAtQuit, libraryAfter, queueAtQuit, queueAfter;
    QStringList titles;  // every track imported
    // The library file and its backup at the quit, and the half of the file left by the cut.
    QByteArray libraryBytesAtQuit, backupAtQuit, libraryHalf;
    bool secondStart = false;
    QString secondStartSaid;
};

class FailureVerdicts {
  public:
    FailureVerdicts(Verdicts& v, const std::vector<Failure>& plan, const FileFacts& files)
        : v_(v), plan_(plan), files_(files) {}

    void all() {
        std::printf("\nfailures (each with what was heard and what was expected):\n");
        for (const Failure& f : plan_) one(f);
        playLogKeptItsLines();
        programRanThrough();
    }

  private:
    void one(const Failure& f) {
        std::printf("\n  %s%s\n    expected: %s\n", qPrintable(f.name),
                    f.track.isEmpty() ? "" : qPrintable(QStringLiteral(" (on ") + f.track + u')'),
                    qPrintable(f.expected));
        if (!f.skipped.isEmpty()) {
            std::printf("    not done: %s\n", qPrintable(f.skipped));
            std::printf("SKIPPED: %s\n", qPrintable(f.name));
            return;
        }
        if (f.kind == Kind::LibraryCut) return libraryCut(f);
        if (f.kind == Kind::CutFile || f.kind == Kind::NoSound) return damagedFile(f);
        if (f.at < 0) {
            v_.check(false, f.name + QStringLiteral(": its moment never came in the run"));
            return;
        }
        const double from = f.at - 1.0, to = spanEnd(f);
        if (!f.said.isEmpty())
            std::printf("    its step: %s, with %s on air\n", qPrintable(f.said),
                        qPrintable(f.onAir.isEmpty() ? QStringLiteral("no track alone") : f.onAir));
        const double hole = std::max(longestHole(from, to), longestWithoutMusic(from, to));
        std::printf("    %s to %s: the longest hole %.2f s (allowed %.2f s), %d notices\n",
                    v_.clock(from).c_str(), v_.clock(to).c_str(), hole, f.allowedHole,
                    notices(from, to + 5));
        QStringList wrong;
        if (hole > f.allowedHole + 0.05)
            wrong << QStringLiteral("a hole of %1 s").arg(hole, 0, 'f', 2);
        if (f.kind != Kind::RefusedStream && !f.track.isEmpty() && f.onAir != f.track)
            wrong << QStringLiteral("done with %1 on air, not its track").arg(f.onAir);
        const Play* play = playAt(f.at);
        if (f.kind == Kind::RefusedStream) {
            passedOver(f, wrong);
        } else if (!play) {
            wrong << QStringLiteral("no track on air at it");
        } else {
            const bool overASegue = f.kind == Kind::BusStalled || f.kind == Kind::DiskFull;
            const Play* after = overASegue ? playAfter(*play) : play;
            if (!overASegue && play->to < to && !playedToItsEnd(*play, mayLose(f))) {
                const Play* next = playAfter(*play);
                std::printf("    %s stopped %.1f s into the failure's stretch; %s followed\n",
                            qPrintable(title(*play)), play->to - f.at,
                            next ? qPrintable(title(*next)) : "nothing");
                wrong << QStringLiteral("%1 did not play on after it").arg(title(*play));
            }
            if (overASegue && !after) wrong << QStringLiteral("nothing followed the segue");
            // A killed server takes the sound it held with it.
            if (!overASegue) placeAcross(*play, from, to, wrong, mayLose(f));
            if (after) levelAfter(*after, to, wrong);
            loggedOnce(*play, wrong);
            if (after && after != play) loggedOnce(*after, wrong);
        }
        if (f.kind == Kind::ServerKilled && notices(from, to + 5) != 1)
            wrong << QStringLiteral("%1 notices where one tells the operator")
                         .arg(notices(from, to + 5));
        if (f.kind == Kind::MicOffStalled) microphoneGone(f, wrong);
        if (f.kind == Kind::BusStalled) microphoneCameOn(f, wrong);
        verdict(f, wrong);
    }

    // What a failure may take of the track on air: a killed server the sound it held.
    static double mayLose(const Failure& f) { return f.kind == Kind::ServerKilled ? 1.0 : 0.3; }

    // A stalled server renders the time it missed at once when it goes on, and the deck on air
    // follows that pace: the rest of its track can fill the stall's time in the recording and
    // end within the failure's stretch, no place of it heard after the stretch. It played on
    // from where it stood when all its sound was heard, once: its file's length, less the
    // silence of the music's channel in it.
    bool playedToItsEnd(const Play& p, double lost) const {
        const double heard = p.to - p.from - musicSilentBetween(p.from, p.to);
        const bool whole =
            heard >= files_.trackSeconds - lost && heard <= files_.trackSeconds + 0.4;
        std::printf(
            "    %s heard for %.2f s of its %.0f s, to its end within the failure's "
            "stretch%s\n",
            qPrintable(title(p)), heard, files_.trackSeconds,
            whole ? "" : ": not its whole sound, once");
        return whole;
    }

    // The end of the stretch where a failure may show: the trouble's own length past its end
    // (a server that renders the time it missed once it goes on), and three seconds.
    static double spanEnd(const Failure& f) {
        const double troubleEnd = f.kind == Kind::RefusedStream ? f.at + f.seconds : f.end;
        return std::max(troubleEnd, f.at + f.seconds) + 3.0;
    }

    void verdict(const Failure& f, const QStringList& wrong) {
        v_.check(
            wrong.isEmpty(),
            f.name + (wrong.isEmpty() ? QString()
                                      : QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
    }

    // A damaged track's play: what it holds heard, then the next at once (no dead air), its
    // play logged once; one with no sound passed over within the allowed hole, never logged.
    void damagedFile(const Failure& f) {
        QStringList wrong;
        const int k = trackIndex(f.track);
        const std::vector<Play>& plays = v_.heardPlays();
        const auto mine =
            std::find_if(plays.begin(), plays.end(), [&](const Play& p) { return p.track == k; });
        const bool logged = v_.facts().playLogLines.filter(u'\t' + f.track + u'\t').size() > 0;
        if (f.kind == Kind::NoSound) {
            // The gap it leaves: between the play before its place and the one after (a
            // segue's overlap when there is none).
            const double gap = gapAfter(k - 1);
            const bool reached = gap > -1e9;
            std::printf("    heard: %s; the gap where it stood %.2f s (allowed %.2f s); %s\n",
                        mine == plays.end() ? "nothing" : "a tone", gap, f.allowedHole,
                        logged ? "in the play log" : "not in the play log");
            if (mine != plays.end()) wrong << QStringLiteral("its tone was heard");
            if (!reached) wrong << QStringLiteral("its place in the queue was never reached");
            if (gap > f.allowedHole) wrong << QStringLiteral("a gap of %1 s").arg(gap, 0, 'f', 2);
            if (logged) wrong << QStringLiteral("it is logged as played");
            return verdict(f, wrong);
        }
        if (mine == plays.end()) {
            std::printf("    never heard\n");
            return verdict(f, {QStringLiteral("its half was never heard")});
        }
        const double heardFor = mine->to - mine->from;
        const auto next = std::find_if(plays.begin(), plays.end(), [&](const Play& p) {
            return p.from > mine->from + 0.5 && p.track != k;
        });
        const double hole =
            longestHole(mine->to - 3.0, next == plays.end() ? mine->to + 5 : next->from + 1);
        const double deadAir = next == plays.end() ? -1 : next->from - mine->to;
        std::printf(
            "    heard %s for %.1f s, then %s %+.2f s after its end; the longest hole "
            "there %.2f s (allowed %.2f s)\n",
            v_.clock(mine->from).c_str(), heardFor,
            next == plays.end() ? "nothing" : qPrintable(v_.facts().tracks[next->track].title),
            deadAir, hole, f.allowedHole);
        if (hole > f.allowedHole + 0.05)
            wrong << QStringLiteral("a hole of %1 s").arg(hole, 0, 'f', 2);
        if (deadAir > f.allowedHole)
            wrong << QStringLiteral("%1 s of dead air").arg(deadAir, 0, 'f', 2);
        if (next == plays.end()) wrong << QStringLiteral("nothing followed it");
        levelAfter(*mine, mine->from + 1.0, wrong, mine->to - 1.0);
        loggedOnce(*mine, wrong);
        verdict(f, wrong);
    }

    // The gap between the first play of track k and the play after it.
    double gapAfter(int k) const {
        const std::vector<Play>& plays = v_.heardPlays();
        for (std::size_t i = 0; i + 1 < plays.size(); ++i)
            if (plays[i].track == k) return plays[i + 1].from - plays[i].to;
        return -1e10;
    }

    // The library saved at the quit holds every track imported (the failures before lost
    // none); after the operator's choice at a second start over its file cut at half, the
    // library keeps every track and the queue every row.
    void libraryCut(const Failure& f) {
        QStringList wrong;
        std::printf("    %s; %d notices answered\n", qPrintable(files_.secondStartSaid),
                    files_.noticesAfterTheRun);
        if (!files_.secondStart)
            return verdict(f, {QStringLiteral("the second start was not made")});
        QStringList lostByTheRun, lost;
        for (const QString& title : files_.titles) {
            if (!files_.libraryAtQuit.contains(title)) lostByTheRun << title;
            if (!files_.libraryAfter.contains(title)) lost << title;
        }
        if (!lostByTheRun.isEmpty())
            wrong << QStringLiteral("the library saved at the quit lacks %1")
                         .arg(lostByTheRun.join(QStringLiteral(", ")));
        std::printf("    the library: %lld tracks at the quit, %lld after the second start%s\n",
                    static_cast<long long>(files_.libraryAtQuit.size()),
                    static_cast<long long>(files_.libraryAfter.size()),
                    lost.isEmpty()
                        ? ""
                        : qPrintable(QStringLiteral(", lost: ") + lost.join(QStringLiteral(", "))));
        std::printf("    the queue: %lld rows at the quit, %lld after the second start\n",
                    static_cast<long long>(files_.queueAtQuit.size()),
                    static_cast<long long>(files_.queueAfter.size()));
        if (!lost.isEmpty()) wrong << QStringLiteral("%1 tracks lost").arg(lost.size());
        if (files_.libraryAfter != files_.libraryAtQuit)
            wrong << QStringLiteral("the library is not what it was at the quit");
        // A row whose track's record the file held at the quit only in the half the cut took
        // away, and its backup (the library saved before) never, is named nowhere on disk
        // any more: it may go, with the cue offset moved up by it.
        QStringList expected = files_.queueAtQuit, gone;
        for (const QString& row : files_.queueAtQuit) {
            if (files_.queueAfter.contains(row)) continue;
            const QString where = whereTheRecordIs(row);
            std::printf("      at the quit only: %s%s\n", qPrintable(row.left(160)),
                        qPrintable(where));
            if (where == kNamedNowhere) {
                expected.removeOne(row);
                gone << row;
            }
        }
        for (const QString& row : files_.queueAfter)
            if (!files_.queueAtQuit.contains(row))
                std::printf("      after the second start only: %s\n", qPrintable(row.left(160)));
        if (!gone.isEmpty()) expected = withCueMovedUp(expected, gone);
        if (files_.queueAfter != expected)
            wrong << QStringLiteral("the queue is not what it was at the quit (%1 rows of %2)")
                         .arg(files_.queueAfter.size())
                         .arg(files_.queueAtQuit.size());
        verdict(f, wrong);
    }

    static constexpr const char* kNamedNowhere =
        " (its record was only in the half cut away: the backup never held it)";

    // Where the record of a queue row (its unique ID, the row's first field) was: in the
    // library file at the quit, in the half the cut left, in the backup.
    QString whereTheRecordIs(const QString& row) const {
        const QString id = row.section(u'\t', 0, 0).trimmed();
        if (id.startsWith(u':') || !id.contains(u'-')) return {};
        const QByteArray field = "] " + id.toUtf8() + '\n';
        const bool atQuit = files_.libraryBytesAtQuit.contains(field);
        const bool inHalf = files_.libraryHalf.contains(field);
        const bool inBackup = files_.backupAtQuit.contains(field);
        if (atQuit && !inHalf && !inBackup) return QLatin1String(kNamedNowhere);
        return QStringLiteral(
                   " (its record: %1 the file at the quit, %2 the half kept, %3 the "
                   "backup)")
            .arg(atQuit ? "in" : "not in", inHalf ? "in" : "not in", inBackup ? "in" : "not in");
    }

    // The queue's rows with the cue offset moved up by each of the rows gone that stood
    // before it.
    QStringList withCueMovedUp(QStringList rows, const QStringList& gone) const {
        const QString cue = QStringLiteral(":cueoffset ");
        for (QString& row : rows) {
            if (!row.startsWith(cue)) continue;
            int offset = row.mid(cue.size()).toInt();
            int place = 0;  // the rows before each, counted from the queue's first
            for (const QString& r : files_.queueAtQuit) {
                if (r.startsWith(u':') || r.startsWith(QLatin1String("UniqueID"))) continue;
                if (gone.contains(r) && place < row.mid(cue.size()).toInt()) --offset;
                ++place;
            }
            row = cue + QString::number(offset);
        }
        return rows;
    }

    // Every line the play log held before the failures is still there, in its order.
    void playLogKeptItsLines() {
        const QStringList& now = v_.facts().playLogLines;
        int lost = 0;
        for (const QStringList& before : files_.playLogSnapshots)
            if (now.mid(0, before.size()) != before) ++lost;
        std::printf("\n  the play log: %lld lines at the end; read before each of %lld failures\n",
                    static_cast<long long>(now.size()),
                    static_cast<long long>(files_.playLogSnapshots.size()));
        v_.check(lost == 0, QStringLiteral("no line of the play log was lost across the failures "
                                           "(%1 of the reads before them no longer at its start)")
                                .arg(lost));
    }

    // The program ran through the failures to the run's end.
    void programRanThrough() {
        if (files_.programEndedAt >= 0)
            std::printf("\n  the program ended by itself at %s; its last output:\n%s\n",
                        v_.clock(files_.programEndedAt).c_str(),
                        qPrintable(files_.programOutput.right(3000)));
        v_.check(files_.programEndedAt < 0,
                 QStringLiteral("the program ran through the failures to the run's end"));
    }

    // The position code's offset (the recording's time less the track's place) from the last
    // place heard before `from` to the first heard after `to`, less the silence between: 0
    // for a track that played on from where it stood; more by what was heard twice; less by
    // what was lost.
    void placeAcross(const Play& p, double from, double to, QStringList& wrong,
                     double mayLose = 0.3) {
        const std::vector<Verdicts::Place> places = v_.placesOf(p);
        const Verdicts::Place* before = nullptr;
        const Verdicts::Place* after = nullptr;
        for (const Verdicts::Place& pl : places) {
            if (pl.at < from) before = &pl;
            if (pl.at > to && !after) after = &pl;
        }
        if (!before || !after) {
            std::printf("    no position heard on both sides of it\n");
            return;
        }
        const double silence = musicSilentBetween(before->at, after->at);
        const double moved = after->offset - before->offset - silence;
        std::printf(
            "    the track's place across it: %+.2f s against the %.2f s of silence in the "
            "music's channel (%s)\n",
            after->offset - before->offset, silence,
            moved <= 0.3 && moved >= -mayLose ? "played on from where it stood"
            : moved > 0 ? qPrintable(QStringLiteral("%1 s heard twice").arg(moved, 0, 'f', 2))
                        : qPrintable(QStringLiteral("%1 s lost").arg(-moved, 0, 'f', 2)));
        if (moved > 0.3) wrong << QStringLiteral("%1 s heard twice").arg(moved, 0, 'f', 2);
        if (moved < -mayLose) wrong << QStringLiteral("%1 s lost").arg(-moved, 0, 'f', 2);
    }

    // The seconds between two moments in which the music's channel (the right one: the
    // microphone sounds in the left only) was silent, sample by sample: the hole of a stall,
    // and in the burst a stalled server renders once it goes on, its fill-in between the
    // pieces of the track. Counted by the 50 ms windows in which the track's tone was not
    // heard, a window that held a piece of it counted whole, and the burst's pieces were read
    // as half a second heard twice.
    double musicSilentBetween(double from, double to) const {
        double quiet = 0;
        for (const stationlistening::Hole& h : v_.heard().channelHoles[1]) {
            const double a = std::max(from, h.at), b = std::min(to, h.at + h.ms / 1000.0);
            if (b > a) quiet += b - a;
        }
        return quiet;
    }

    // The track's steady level from `from` to the play's end (or `until`) against what its
    // file and Sound Check give, with the microphone off.
    void levelAfter(const Play& p, double from, QStringList& wrong,
                    std::optional<double> until = std::nullopt) {
        const stationtracks::Track& t = v_.facts().tracks[std::size_t(p.track)];
        std::vector<double> left, right;
        const double end = std::min(p.to - 1.5, until.value_or(p.to - 1.5));
        for (int w = v_.windowAt(from + 0.5); w < v_.windowAt(end); ++w)
            if (v_.alone(w, p.track) && v_.micState(w) == 0) {
                left.push_back(v_.heard().windows[std::size_t(w)].left[std::size_t(p.track)]);
                right.push_back(v_.heard().windows[std::size_t(w)].right[std::size_t(p.track)]);
            }
        if (left.size() < 20) {
            std::printf("    too little of the track alone after it for its level\n");
            return;
        }
        const double gain = t.soundCheckDb.value_or(0.0);
        const double wantL = dB(t.decodedLeft) + gain, wantR = dB(t.decodedRight) + gain;
        const double gotL = dB(median(left)), gotR = dB(median(right));
        const bool ok = std::abs(gotL - wantL) <= stationchecks::kLevelToleranceDb &&
                        std::abs(gotR - wantR) <= stationchecks::kLevelToleranceDb;
        std::printf("    the level after it: %6.2f/%6.2f dB, its setting gives %6.2f/%6.2f\n", gotL,
                    gotR, wantL, wantR);
        if (!ok)
            wrong << QStringLiteral("the level after it is %1/%2 dB where its setting gives %3/%4")
                         .arg(gotL, 0, 'f', 2)
                         .arg(gotR, 0, 'f', 2)
                         .arg(wantL, 0, 'f', 2)
                         .arg(wantR, 0, 'f', 2);
    }

    // The play's track in the play log once, at its start.
    void loggedOnce(const Play& p, QStringList& wrong) {
        const QString& title = v_.facts().tracks[std::size_t(p.track)].title;
        int lines = 0;
        for (const QString& line : v_.facts().playLogLines) {
            const QStringList fields = line.split(u'\t');
            if (fields.size() != 18 || fields[2] != title) continue;
            const QDateTime at(QDate::fromString(fields[0], QStringLiteral("yyyy-MM-dd")),
                               QTime::fromString(fields[1], QStringLiteral("HH:mm:ss")));
            const double t = v_.facts().timeOf(at);
            if (t >= p.from - 3.0 && t <= p.to) ++lines;
        }
        std::printf("    the play log: %d lines for this play of \"%s\"\n", lines,
                    qPrintable(title));
        if (lines != 1) wrong << QStringLiteral("%1 play log lines for its play").arg(lines);
    }

    // The microphone's tone gone, and the talk-over with it, within kMicOffWithin of its
    // switch-off taking hold: the server going on, or the second press when its button stayed
    // lit.
    void microphoneGone(const Failure& f, QStringList& wrong) {
        const int mic = int(v_.facts().tracks.size());
        const double off = f.micOff >= 0 ? f.micOff : f.end;
        double lastHeard = -1;
        for (int w = v_.windowAt(off); w < v_.windowAt(off + f.seconds + 8); ++w) {
            const auto& win = v_.heard().windows[std::size_t(w)];
            if (std::max(win.left[std::size_t(mic)], win.right[std::size_t(mic)]) >
                stationchecks::kHeard)
                lastHeard = w * kWindowSeconds;
        }
        const double silence = silenceBetween(off, off + f.seconds + 8);
        const double lasted = lastHeard < 0 ? 0 : lastHeard - off - silence;
        std::printf("    the microphone heard %.2f s past its switch-off (%s)\n",
                    std::max(0.0, lasted),
                    f.micOff > f.end ? "the second press" : "the server's return");
        if (lasted > stationchecks::kMicOffWithin)
            wrong << QStringLiteral("the microphone heard %1 s after its switch-off")
                         .arg(lasted, 0, 'f', 2);
    }

    // The stream row passed over: a track heard after its time, the program still running.
    void passedOver(const Failure& f, QStringList& wrong) {
        const Play* next = nullptr;
        for (const Play& p : v_.heardPlays())
            if (p.from > f.at && !next) next = &p;
        // A note of the address (a text line) is no play; a track line for it would be one.
        for (const QString& line : v_.facts().playLogLines)
            if (line.split(u'\t').size() == 18 && line.contains(QStringLiteral("127.0.0.1")))
                wrong << QStringLiteral("the stream row is logged as a play");
        const bool ended = files_.programEndedAt >= 0 && files_.programEndedAt < spanEnd(f) + 30;
        std::printf("    after the row's time: %s%s\n",
                    next ? qPrintable(title(*next) + QStringLiteral(" heard from ") +
                                      QString::fromStdString(v_.clock(next->from)))
                         : "no track heard",
                    ended ? ", the program ended" : "");
        if (!next || next->from > spanEnd(f) + f.allowedHole)
            wrong << QStringLiteral("no track followed the row");
        if (ended) wrong << QStringLiteral("the program ended");
        const QString told = QStringLiteral("Error: ") + f.address;
        if (!f.address.isEmpty() && v_.facts().playLogLines.filter(told).isEmpty())
            wrong << QStringLiteral("no line \"%1\" in the play log").arg(told);
    }

    // The microphone switched on within the failure heard as soon as the sound server allows
    // (kMicOnWithin): a stalled system bus holds none of it.
    void microphoneCameOn(const Failure& f, QStringList& wrong) {
        const int mic = int(v_.facts().tracks.size());
        for (const stationchecks::Action& a : v_.facts().actions) {
            if (a.kind != stationchecks::Action::Kind::MicOn || a.at < f.at || a.at > f.end)
                continue;
            double heardAt = -1;
            for (int w = v_.windowAt(a.at); w < v_.windowAt(a.at + 10) && heardAt < 0; ++w) {
                const auto& win = v_.heard().windows[std::size_t(w)];
                if (std::max(win.left[std::size_t(mic)], win.right[std::size_t(mic)]) >
                    stationchecks::kHeard)
                    heardAt = w * kWindowSeconds;
            }
            const double delay = heardAt < 0 ? -1 : heardAt - a.at;
            std::printf(
                "    the microphone heard %s\n",
                delay < 0
                    ? "not at all within 10 s of its button"
                    : qPrintable(QStringLiteral("%1 s after its button").arg(delay, 0, 'f', 2)));
            if (delay < 0 || delay > stationchecks::kMicOnWithin)
                wrong << QStringLiteral("the microphone came on %1")
                             .arg(delay < 0 ? QStringLiteral("not at all")
                                            : QStringLiteral("%1 s after its button")
                                                  .arg(delay, 0, 'f', 2));
            return;
        }
        wrong << QStringLiteral("the microphone was not switched on in it");
    }

    // ---- readings ----

    QString title(const Play& p) const { return v_.facts().tracks[std::size_t(p.track)].title; }
    const Play* playAfter(const Play& p) const {
        for (const Play& q : v_.heardPlays())
            if (q.from > p.from + 0.5 && q.track != p.track) return &q;
        return nullptr;
    }
    // The longest stretch between two moments where no track's tone sounds (the microphone's
    // does not count), in seconds.
    double longestWithoutMusic(double from, double to) const {
        const std::size_t tracks = v_.facts().tracks.size();
        int run = 0, longest = 0;
        for (int w = v_.windowAt(from); w < v_.windowAt(to); ++w) {
            const auto& win = v_.heard().windows[std::size_t(w)];
            bool music = false;
            for (std::size_t k = 0; k < tracks && !music; ++k)
                music = std::max(win.left[k], win.right[k]) > stationchecks::kHeard;
            run = music ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return longest * kWindowSeconds;
    }

    double longestHole(double from, double to) const {
        double longest = 0;
        for (const stationlistening::Hole& h : v_.heard().holes)
            if (h.at + h.ms / 1000.0 >= from && h.at <= to)
                longest = std::max(longest, h.ms / 1000.0);
        return longest;
    }
    // The seconds of silence (both channels quiet) between two moments.
    double silenceBetween(double from, double to) const {
        double quiet = 0;
        for (const stationlistening::Hole& h : v_.heard().holes) {
            const double a = std::max(from, h.at), b = std::min(to, h.at + h.ms / 1000.0);
            if (b > a && h.channels == 3) quiet += b - a;
        }
        return quiet;
    }
    int notices(double from, double to) const {
        int n = 0;
        for (double at : files_.noticesAt)
            if (at >= from && at <= to) ++n;
        return n;
    }
    const Play* playAt(double t) const {
        for (const Play& p : v_.heardPlays())
            if (t >= p.from && t <= p.to) return &p;
        return nullptr;
    }
    int trackIndex(const QString& title) const {
        const auto& tracks = v_.facts().tracks;
        for (std::size_t k = 0; k < tracks.size(); ++k)
            if (tracks[k].title == title) return int(k);
        return -1;
    }
    static double median(std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }

    Verdicts& v_;
    const std::vector<Failure>& plan_;
    const FileFacts& files_;
};

}  // namespace failurechecks
