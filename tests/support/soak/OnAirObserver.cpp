#include "support/soak/OnAirObserver.h"

#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <cmath>

#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/SegueTrigger.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/MyPlayer.h"
#include "support/soak/SoakRecord.h"
#include "support/soak/VirtualClock.h"

namespace soak {

namespace {

constexpr double kRate = 48000;
// A stream that goes on for this long with the position on air standing still is a stuck
// deck; this long with nothing on air (or no device frames) is a stall.
constexpr std::int64_t kStuckFrames = 48000;
constexpr std::int64_t kStallNs = 2'000'000'000;
// A track that became the next row this shortly before a segue's point (an event's insert),
// or after it, has the idle deck cued again, and the segue may wait for that cueing.
constexpr std::int64_t kRecueFrames = 2 * 48000;

// Lapses this long before a track went on air, and at least this long, go into its record.
constexpr std::int64_t kLapseWindowNs = 1'000'000'000;
constexpr std::int64_t kShortestLapseNs = 500'000;

QString threadName(pid_t tid) {
    if (tid == ::getpid()) return QStringLiteral("the main thread");
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
    const QString name = comm.open(QIODevice::ReadOnly)
                             ? QString::fromUtf8(comm.readAll()).trimmed()
                             : QStringLiteral("ended");
    return QStringLiteral("thread %1 (%2)").arg(tid).arg(name);
}

std::int64_t toFrames(double seconds) { return std::llround(seconds * kRate); }

QString uniqueID(std::int64_t record) {
    return zuDbMod::hasZuData() ? zuDbMod::zuData().UniqueID(record, 0) : QString();
}

}  // namespace

OnAirObserver::OnAirObserver(form1& window, NullAudioBackend& device, VirtualClock& clock,
                             RecordWriter& record)
    : window_(window), device_(device), clock_(clock), record_(record) {}

std::int64_t OnAirObserver::virtualMs() const { return clock_.now().toMSecsSinceEpoch(); }

void OnAirObserver::observe() {
    takeLapses();
    const std::int64_t frames = device_.framesRendered(device_.defaultOutputDevice());
    Controler* deck = window_.DeckCurrent;
    MyPlayer* player = deck ? deck->player() : nullptr;
    const std::int64_t record = deck ? deck->dbRecord() : 0;
    const double position = player ? player->GetPosition() : 0;
    const bool playing = player && record >= 1 && deck->playing && position > 0;
    watchForStall(playing, frames);
    watchNextRow(frames);
    if (!playing) return;
    const bool sameTrack = onAir_ && onAir_->deck == deck && onAir_->record == record &&
                           position >= onAir_->lastPosition;
    if (sameTrack)
        watchPosition(position, frames);
    else
        wentOnAir(*deck, record, position, frames);
}

// A new track: its first frame is the frame counter less the frames it has played, and
// the segue from the one before was due where that one's segue point less the look-ahead
// lay in the stream.
void OnAirObserver::wentOnAir(Controler& deck, std::int64_t record, double position,
                              std::int64_t frames) {
    OnAir next;
    next.deck = &deck;
    next.record = record;
    next.lastPosition = position;
    next.firstFrame = frames - toFrames(position);
    next.dueFrame =
        next.firstFrame + toFrames(deck.lengthSegueTime() - onair::SegueTrigger::kLookAhead);
    next.movedAtFrame = frames;
    const QString error =
        onAir_ ? QString::number(next.firstFrame - onAir_->dueFrame) : QStringLiteral("-");
    // The idle deck's file may still be loading when the cueing's own test is clean again;
    // and a track that became the next row shortly before the segue fell due, or after, had
    // to be cued before it could start, however quickly that went.
    const std::int64_t since = nextSince(record, frames);
    const bool waited =
        onAir_ && (onAir_->waitedForCue || (since >= 0 && since > onAir_->dueFrame - kRecueFrames));
    record_.line({QStringLiteral("play"), QString::number(virtualMs()), uniqueID(record),
                  QString::number(next.firstFrame), error,
                  waited ? QStringLiteral("cue") : QString(), recentLapses()});
    onAir_ = next;
}

void OnAirObserver::takeLapses() {
    for (const VirtualClock::Lapse& lapse : clock_.takeLapses())
        if (lapse.toNs - lapse.fromNs >= kShortestLapseNs) lapses_.push_back(lapse);
    const std::int64_t now = clock_.elapsedNs();
    while (!lapses_.empty() && lapses_.front().toNs < now - kLapseWindowNs) lapses_.pop_front();
}

// One text for each lapse: how long, from when, and what let the clock go on (a busy thread,
// or a thread asleep in the kernel with its system call's number).
QString OnAirObserver::recentLapses() const {
    QStringList texts;
    const std::int64_t zero = clock_.now().toMSecsSinceEpoch() - clock_.elapsedNs() / 1'000'000;
    for (const VirtualClock::Lapse& lapse : lapses_) {
        const QString at = QDateTime::fromMSecsSinceEpoch(zero + lapse.fromNs / 1'000'000)
                               .toString(u"HH:mm:ss.zzz");
        const QString what = lapse.why == VirtualClock::Lapse::Why::Busy
                                 ? QStringLiteral("%1 busy").arg(threadName(lapse.tid))
                                 : QStringLiteral("%1 in the kernel (system call %2)")
                                       .arg(threadName(lapse.tid))
                                       .arg(lapse.syscall);
        texts << QStringLiteral("%1 ms at %2: %3")
                     .arg(static_cast<double>(lapse.toNs - lapse.fromNs) / 1e6, 0, 'f', 1)
                     .arg(at, what);
    }
    return texts.join(QStringLiteral("; "));
}

void OnAirObserver::watchNextRow(std::int64_t frames) {
    const std::int64_t row = window_.playQueue().CuedRecord(1);
    if (row == nextRow_) return;
    previousRow_ = nextRow_;
    previousRowSince_ = nextRowSince_;
    nextRowSince_ = nextRow_ >= 0 ? frames : -1;
    nextRow_ = row;
}

// A track that went on air without ever being seen as the next row became it after the last
// look (an insert whose load, cueing and segue all came between two of the main loop's
// ticks): it is as new as a row can be.
std::int64_t OnAirObserver::nextSince(std::int64_t record, std::int64_t frames) const {
    if (record == nextRow_) return nextRowSince_;
    if (record == previousRow_) return previousRowSince_;
    return frames;
}

bool OnAirObserver::cueDirty() {
    Controler* next = window_.DeckNext;
    return window_.cueNextStep != 0 ||
           (next && next->dbRecord() != window_.playQueue().CuedRecord(1));
}

void OnAirObserver::watchPosition(double position, std::int64_t frames) {
    if (frames >= onAir_->dueFrame && cueDirty()) onAir_->waitedForCue = true;
    if (position != onAir_->lastPosition) {
        onAir_->lastPosition = position;
        onAir_->movedAtFrame = frames;
        return;
    }
    if (frames - onAir_->movedAtFrame > kStuckFrames && !onAir_->stuckReported) {
        onAir_->stuckReported = true;
        record_.line({QStringLiteral("stuck"), QString::number(virtualMs()),
                      uniqueID(onAir_->record),
                      QStringLiteral("position %1 s").arg(position, 0, 'f', 3)});
    }
}

// Once the station has played: nothing on air, or device frames that stop, for two seconds.
void OnAirObserver::watchForStall(bool playing, std::int64_t frames) {
    const std::int64_t now = clock_.elapsedNs();
    if (frames != framesSeen_) {
        framesSeen_ = frames;
        framesMovedAtNs_ = now;
    }
    if (playing && now - framesMovedAtNs_ <= kStallNs) {
        playingAtNs_ = now;
        stallReported_ = false;
        return;
    }
    if (playingAtNs_ < 0 || stallReported_ || now - playingAtNs_ <= kStallNs) return;
    stallReported_ = true;
    record_.line({QStringLiteral("stall"), QString::number(virtualMs()),
                  playing ? QStringLiteral("the device's frames stopped")
                          : QStringLiteral("nothing on air")});
}

}  // namespace soak
